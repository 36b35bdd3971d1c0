#include "engine/Calibration.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#ifdef KVX_CHECK_WATCHES
#include <cstdio>
#endif

#include "engine/Game.h"
#include "engine/PlayStates.h"
#include "engine/SeasonMatch.h"
#include "engine/SettledDraws.h"
#include "engine/WriterHelpers.h"
#include "platform/text/Basic.h"

namespace kvx {

namespace {

using writer::Is;

int RoundW(double value) { return static_cast<int>(RoundHalfEvenToLong(value)); }
void Mul(int& w, double f) { w = RoundW(w * f); }

const TeamRecord* TeamOf(const Game& game, int side) {
  const int t = game.State.SideTeam(side);
  return t >= 1 && t <= kMaxTeams ? &game.League.Teams(t) : nullptr;
}

// A one-letter field reads as that letter exactly when its one byte is it (a
// blank or zero byte reads as no text): one byte compared, not a trimmed text.
bool HoldsLetter(const FixedString<1>& field, char letter) { return field.bytes[0] == letter; }

bool ExhibitionOrPlayoff(const GameState& s) {
  return Is(s.CurrentGameKind, play::kExhibitionGame) || Is(s.PlayoffGame, "Y");
}

int ReplayGames(const TeamRecord& t) { return t.Wins + t.Losses + t.Ties + t.OverTimeLosses; }

// The close-game test's outcome when no value of its two draws (1 or 2) can
// change it: a gap of at most one or the first period passes, a gap of three
// or more after the second period fails; -1 otherwise.
signed char SettledCloseGame(const GameState& s) {
  const int gap = std::abs(s.Score(1) - s.Score(2));
  if (gap <= 1 || s.Period <= 1) return 1;
  if (gap > 2 && s.Period > 2) return 0;
  return -1;
}

// The roster slot at on-ice position `pos` of `side` when it holds a player of the game.
int PlayerAt(const GameState& s, int side, int pos) {
  const int slot = s.OnIce(side, pos);
  return slot > 0 && s.IsGamePlayer(side, slot) ? slot : 0;
}

// Usage of a player: (replay games + 1) / real games, 0 without real games.
double Usage(const PlayerRecord& p) {
  return p.Stats(1).GP > 0 ? (p.Stats(2).GP + 1.0) / p.Stats(1).GP : 0;
}

// The highest usage level 1..3 whose threshold the usage exceeds; a level holds
// a list index k meaning k + 1 percent of real-life usage.
int UsageLevel(double usage, const VbArray<std::uint8_t, 0, 2>& levels) {
  int level = 0;
  for (int k = 1; k <= 3; ++k)
    if (usage > (levels(k - 1) + 1) / 100.0) level = k;
  return level;
}

// The first test of a chain that holds picks its factor; each test draws its
// own uniform value. `above` tests q >= base + spread r, otherwise q <= base - spread r.
// A ratio outside a step's band settles its test, whose draw is then passed over.
struct ChainStep {
  bool above;
  double base;
  double spread;
  double factor;
};

template <std::size_t N>
double FirstThatHolds(Game& game, double q, const ChainStep (&steps)[N], double none) {
  for (const ChainStep& c : steps) {
    const auto holds = [&](double r) { return c.above ? q >= c.base + c.spread * r : q <= c.base - c.spread * r; };
    if (UniformDrawTest(game.Random, holds)) return c.factor;
  }
  return none;
}

}  // namespace

CalibrationTeams CalibrationTeamsOf(Game& game) {
  const int withPuckSide = game.State.OffenseSide;
  if (withPuckSide == 1 || withPuckSide == 2) {
    if (const GameState::SeasonMatchKeep* facts = KeptSeasonMatch(game.State, game.League)) {
      return {facts->SameSeason, facts->Draft[static_cast<std::size_t>(withPuckSide)],
              ExhibitionOrPlayoff(game.State), SettledCloseGame(game.State)};
    }
  }
  // Each team is looked up once (the side with the puck is one of the two).
  const TeamRecord* a = TeamOf(game, 1);
  const TeamRecord* b = TeamOf(game, 2);
  const GameState& s = game.State;
  const int O = s.OffenseSide;
  const TeamRecord* withPuck = O == 1 ? a : O == 2 ? b : TeamOf(game, O);
  return {a != nullptr && b != nullptr && a->SeasonYear == b->SeasonYear,
          withPuck != nullptr && HoldsLetter(withPuck->TeamType, 'D'), ExhibitionOrPlayoff(s), SettledCloseGame(s)};
}

int TeamShortHandedGoals(GameState& s) {
  const int side = s.ShortHandedTotalSide;
  if (side == 0) return s.TeamShortHandedTotal;
  s.ShortHandedTotalSide = 0;
  int total = 0;
  const int team = side >= 1 && side <= 2 ? s.SideTeam(side) : 0;
  for (int slot = 1; team != 0 && slot <= kRosterSlots; ++slot) {
    const PlayerRecord& p = s.SidePlayers(side, slot);
    if (p.Team == team) total += p.Stats(1).SHG;
  }
  s.TeamShortHandedTotal = total;
  return total;
}

bool CloseGameTest(Game& game) {
  GameState& s = game.State;
  // Both whole numbers are drawn; a figure outside 2 settles its test, and the
  // draw is then passed over.
  const bool scoreClose = IntDrawAtLeast(game.Random, 2, std::abs(s.Score(1) - s.Score(2)));
  const bool early = IntDrawAtLeast(game.Random, 2, s.Period);
  return scoreClose || early;
}

bool CloseGameTest(Game& game, const CalibrationTeams& teams) {
#ifdef KVX_CHECK_WATCHES
  if (teams.CloseGame != SettledCloseGame(game.State)) {
    std::fprintf(stderr, "close-game test: the score or the period changed since the teams were read\n");
    std::abort();
  }
#endif
  if (teams.CloseGame < 0) return CloseGameTest(game);
  game.Random.Skip(2);
  return teams.CloseGame == 1;
}

void CalibratePowerPlayShooters(Game& game, const CalibrationTeams& teams) {
  GameState& s = game.State;
  if (!(s.ShotWeight > 100 && s.ShotWeight < 900) || s.PreviewMode == 1 || game.League.Rules.GameEra >= 2) return;
  if (!CloseGameTest(game, teams)) return;
  const int O = s.OffenseSide;
  const int D = s.DefenseSide;
  static constexpr ChainStep kRate[] = {{true, 1.2, 0.2, 0.2}, {true, 1, 0.2, 0.5}, {false, 1, 0.2, 1.5}};
  // Few forwards have the real power-play goals and games: their record is
  // read before the slot is checked as a player of the game. The three are
  // looked at first, each test at a place of its own (the turn of a loop of
  // three went one way twice, then the other, at every call), and only those
  // with the goals and games go on, in their order on the ice.
  const auto hasRecord = [&](int pos) __attribute__((always_inline)) {
    const int slot = s.OnIce(O, pos);
    if (slot <= 0 || slot > kRosterSlots) return 0u;
    const StatLine& real = s.SidePlayers(O, slot).Stats(1);
    return real.PPG >= 3 && real.GP >= 20 && s.IsGamePlayer(O, slot) ? 1u : 0u;
  };
  const unsigned shooters = hasRecord(1) | hasRecord(2) << 1 | hasRecord(3) << 2;
  for (unsigned left = shooters; left != 0; left &= left - 1) {
    const int slot = s.OnIce(O, std::countr_zero(left) + 1);
    const PlayerRecord& p = s.SidePlayers(O, slot);
    const StatLine& real = p.Stats(1);
    const StatLine& replay = p.Stats(2);
    const double r1 = real.PPG / (real.Goals + 1.0);
    const double r2 = replay.PPG / (replay.Goals + 1.0);
    const double f = std::clamp(r1 / (58.0 / 267.0), 0.1, 1.9);
    double q = 0;
    if (s.Skaters(O) == s.Skaters(D)) {
      s.ShotWeight = RoundW(s.ShotWeight - 20 * (f - 1));
      continue;
    }
    if (s.Skaters(D) < s.Skaters(O)) {
      s.ShotWeight = RoundW(s.ShotWeight + 40 * (f - 1));
      int teamPpg = 0;
      const int team = O >= 1 && O <= 2 ? s.SideTeam(O) : 0;
      for (int k = 1; team != 0 && k <= kRosterSlots; ++k)
        if (s.SidePlayers(O, k).Team == team) teamPpg += s.SidePlayers(O, k).Stats(1).PPG;
      if (IntDrawTest(game.Random, 6, [teamPpg](int k) { return teamPpg < k; })) continue;
      q = r2 / r1;
    } else {
      Mul(s.ShotWeight, 0.93);
      const int year = p.Year;
      if (IntDrawTest(game.Random, 25, [year](int k) { return year <= k + 1960; })) Mul(s.ShotWeight, 0.5);
      const int teamShg = TeamShortHandedGoals(s);
      if (IntDrawTest(game.Random, 3, [teamShg](int k) { return teamShg < k; })) continue;
      const double s1 = real.SHG / (real.GP + 1.0);
      const double s2 = replay.SHG / (replay.GP + 1.0);
      const double g = std::clamp(s1 / (8.0 / 267.0), 0.1, 1.9);
      s.ShotWeight = RoundW(s.ShotWeight + 30 * (g - 1));
      const int shg = real.SHG;
      if (IntDrawTest(game.Random, 2, [shg](int k) { return shg < k; })) Mul(s.ShotWeight, 0.2);
      if (real.SHG == 0) Mul(s.ShotWeight, 0.01);
      if (s1 <= 0) continue;
      q = s2 / s1;
    }
    Mul(s.ShotWeight, FirstThatHolds(game, q, kRate, 1));
  }
}

void ApplyUsagePenalties(Game& game) {
  GameState& s = game.State;
  const LeagueRules& rules = game.League.Rules;
  const bool college = rules.CollegeLeague == 1;
  const bool goalieSwitch = (college ? rules.CollegeGoalieGameUsagePenalties : rules.GoalieGameUsagePenalties) != 0;
  const bool skaterSwitch = (college ? rules.CollegeSkaterGameUsagePenalties : rules.SkaterGameUsagePenalties) != 0;
  const auto& goalieLevels = college ? rules.CollegeGoalieUsage : rules.GoalieUsage;
  const auto& skaterLevels = college ? rules.CollegeSkaterUsage : rules.SkaterUsage;
  const int O = s.OffenseSide;
  const int D = s.DefenseSide;
  const auto exemptSkater = [&](const PlayerRecord& p) {
    return p.Offense / 10.0 < rules.ReplacementLevel(0) && p.Defense / 10.0 < rules.ReplacementLevel(1);
  };

  // Each switch is read before any player is looked up: a league that uses
  // neither (the usual case) looks up nobody.
  // The defending goalie.
  if (goalieSwitch && s.GoaliePulled(D) == 0) {
    if (const int goalie = PlayerAt(s, D, 6); goalie > 0) {
      const PlayerRecord& g = s.SidePlayers(D, goalie);
      s.GoalieUsageLevel = UsageLevel(Usage(g), goalieLevels);
      if (g.Goalie / 10.0 < rules.ReplacementLevel(2)) s.GoalieUsageLevel = 0;
      if (s.GoalieUsageLevel == 1) s.GoalChance = s.GoalChance * 1.15 + 0.005;
      if (s.GoalieUsageLevel == 2) s.GoalChance = s.GoalChance * 1.25 + 0.01;
      if (s.GoalieUsageLevel == 3) s.GoalChance = s.GoalChance * 1.35 + 0.015;
    }
  }
  if (!skaterSwitch) return;
  // The puck carrier.
  if (s.CarrierSlot > 0 && s.IsGamePlayer(O, s.CarrierSlot)) {
    const PlayerRecord& c = s.SidePlayers(O, s.CarrierSlot);
    s.CarrierUsageLevel = exemptSkater(c) ? 0 : UsageLevel(Usage(c), skaterLevels);
    if (s.CarrierUsageLevel > 0) {
      const double f = 1 - 0.1 * s.CarrierUsageLevel;
      s.GoalChance *= f;
      Mul(s.ShotWeight, f);
    }
  }
  // The defending skaters: the last one over a level decides.
  s.DefenderOveruse = 0;
  for (int pos = 1; pos <= 5; ++pos) {
    const int slot = PlayerAt(s, D, pos);
    if (slot == 0) continue;
    const PlayerRecord& p = s.SidePlayers(D, slot);
    if (exemptSkater(p)) continue;
    const int level = UsageLevel(Usage(p), skaterLevels);
    if (level > 0) s.DefenderOveruse = pos <= 3 ? level : 3 * level;
  }
  if (s.DefenderOveruse > 0) {
    const double f = 1 + 0.02 * s.DefenderOveruse;
    s.GoalChance *= f;
    Mul(s.ShotWeight, f);
  }
}

void CalibrateSkaterShotRates(Game& game, const CalibrationTeams& teams) {
  GameState& s = game.State;
  const int O = s.OffenseSide;
  if ((int{teams.ExhibitionOrPlayoff} | int{s.PreviewMode == 1} | int{!(s.ShotWeight > 50 && s.ShotWeight < 900)} |
       int{s.CarrierUsageLevel != 0}) != 0)
    return;
  const TeamRecord* team = TeamOf(game, O);
  if (team == nullptr || teams.DraftWithPuck || !teams.SameEra ||
      game.League.Rules.AlternateReality != 0 || s.GoalieUsageLevel != 0)
    return;
  const int replayGames = ReplayGames(*team);
  if (IntDrawTest(game.Random, 5, [replayGames](int k) { return replayGames < k; })) return;
  static constexpr ChainStep kRate[] = {{true, 1.05, 0.05, -60}, {true, 1.03, 0.05, -40}, {true, 1, 0.05, -20},
                                        {false, 0.95, 0.05, 60}, {false, 0.97, 0.05, 40}, {false, 1, 0.05, 20}};
  for (int pos = 1; pos <= 5; ++pos) {
    const int slot = PlayerAt(s, O, pos);
    if (slot == 0) continue;
    const PlayerRecord& p = s.SidePlayers(O, slot);
    // Each figure against its draw's whole range settles most of these tests.
    const int realShots = p.Stats(1).SOG, replayShots = p.Stats(2).SOG;
    if (!IntDrawTest(game.Random, 50, [realShots](int k) { return realShots > k + 100; })) continue;
    if (!IntDrawTest(game.Random, 3, [replayShots](int k) { return replayShots > k + 3; })) continue;
    const double real = s.ShotRates(1, O, slot);
    if (!AtLeastDraw(game.Random, real, [](double r) { return 1 + r; })) continue;
    const double t = FirstThatHolds(game, s.ShotRates(2, O, slot) / real, kRate, 0);
    s.ShotWeight = RoundW(s.ShotWeight + t);
    s.ZoneEntryWeight = RoundW(s.ZoneEntryWeight + t);
  }
  if (s.ShotWeight > 950) s.ShotWeight = 950;
}

void CalibrateRandomSkaterShots(Game& game, const CalibrationTeams& teams) {
  GameState& s = game.State;
  const int O = s.OffenseSide;
  if ((int{s.PreviewMode == 1} | int{teams.ExhibitionOrPlayoff} | int{s.CarrierUsageLevel != 0} |
       int{!(s.ShotWeight > 50 && s.ShotWeight < 800)} | int{teams.DraftWithPuck} | int{!teams.SameEra} |
       int{s.Skaters(O) <= 3}) != 0)
    return;
  // A side and a position are drawn until they hold a player; the search is
  // bounded, and an ice with nobody found leaves the weights alone.
  int side = 0, slot = 0;
  for (int tries = 0; tries < 200 && slot == 0; ++tries) {
    side = game.RandomInt(2);
    slot = PlayerAt(s, side, game.RandomInt(5));
  }
  if (slot == 0) return;
  const PlayerRecord& p = s.SidePlayers(side, slot);
  const StatLine& real = p.Stats(1);
  const StatLine& replay = p.Stats(2);
  if (!(real.SOG > 10 && replay.SOG > 10 && real.GP > 3 && replay.GP > 3)) return;
  const double q = (static_cast<double>(replay.SOG) / replay.GP) / (static_cast<double>(real.SOG) / real.GP);
  static constexpr ChainStep kRate[] = {{true, 1.05, 0.15, 0.7}, {true, 1.01, 0.07, 0.9}, {false, 0.95, 0.15, 1.3},
                                        {false, 0.99, 0.07, 1.1}};
  const double t = FirstThatHolds(game, q, kRate, 1);
  Mul(s.ShotWeight, t);
  Mul(s.ZoneEntryWeight, t);
}

void CalibrateEraPowerPlay(Game& game) {
  GameState& s = game.State;
  const int O = s.OffenseSide;
  if (!(s.Skaters(s.DefenseSide) < s.Skaters(O)) || s.ShotWeight >= 850 || s.ZoneEntryWeight >= 850 ||
      Is(s.CurrentPlayState, play::kRush))
    return;
  int goalie = s.GoalieSlot(O);
  if (goalie <= 0) goalie = s.OnIce(O, 6);
  if (goalie <= 0 || goalie > kRosterSlots) return;
  const PlayerRecord& g = s.SidePlayers(O, goalie);
  const int y = g.Year;
  if (!(y > 1930 && y < 2100) || HoldsLetter(g.LeagueKind, 'C')) return;
  double ppp = game.League.EraTable(std::clamp(y, kEraFirstYear, kEraLastYear)).PowerPlayPct;
  if (ppp == 0) ppp = 16;
  double t = 1;
  if (ppp >= 17.9) t = (17.8 / ppp) * (17.8 / ppp);
  else if (ppp <= 17.7) t = (ppp / 17.8) * (ppp / 17.8);
  t = std::clamp(t, 0.7, 1.3);
  Mul(s.ShotWeight, t);
  Mul(s.ZoneEntryWeight, t);
  s.GoalChance *= (t + 1) / 2;
  Mul(s.ShotWeight, s.PowerPlayFactor);
  Mul(s.ZoneEntryWeight, s.PowerPlayFactor);
}

void CalibrateCarrierScoring(Game& game, const CalibrationTeams& teams) {
  GameState& s = game.State;
  const int O = s.OffenseSide;
  if ((int{teams.DraftWithPuck} | int{teams.ExhibitionOrPlayoff} | int{!teams.SameEra} |
       int{game.League.Rules.AlternateReality != 0} | int{s.GoalieUsageLevel != 0} | int{s.CarrierUsageLevel != 0} |
       int{s.PreviewMode == 1}) != 0)
    return;
  if (!CloseGameTest(game, teams)) return;
  const int c = s.CarrierSlot;
  if (c <= 0 || !s.IsGamePlayer(O, c) || s.GoalChance <= 0.02) return;
  const StatLine& real = s.SidePlayers(O, c).Stats(1);
  const StatLine& replay = s.SidePlayers(O, c).Stats(2);
  // The shots and goals against their draws' whole ranges settle most tests.
  const int realShots = real.SOG, realGoals = real.Goals;
  if (!IntDrawTest(game.Random, 20, [realShots](int k) { return realShots > k + 10; })) return;
  if (!(replay.SOG > 3)) return;
  if (!IntDrawTest(game.Random, 3, [realGoals](int k) { return realGoals >= k + 5; })) return;
  if (!(replay.Goals > 2)) return;
  const double realRate = static_cast<double>(real.Goals) / real.SOG * s.ShotQuality(O, c);
  if (realRate <= 0) return;
  const double q = (static_cast<double>(replay.Goals) / replay.SOG) / realRate;
  static constexpr ChainStep kRate[] = {{true, 1, 0.09, 0.5},  {true, 1, 0.05, 0.7},  {true, 1, 0.01, 0.9},
                                        {false, 1, 0.09, 1.5}, {false, 1, 0.05, 1.3}, {false, 1, 0.01, 1.1}};
  s.GoalChance *= FirstThatHolds(game, q, kRate, 1);
}

void CalibrateTeamRecords(Game& game, const CalibrationTeams& teams) {
  GameState& s = game.State;
  if (s.PreviewMode == 1) return;
  if (!CloseGameTest(game, teams)) return;
  if (!(s.ShotWeight > 100 && s.ShotWeight < 900) || !teams.SameEra) return;
  double real[3] = {0, 0, 0}, replay[3] = {0, 0, 0};
  for (int side = 1; side <= 2; ++side) {
    const TeamRecord& t = *TeamOf(game, side);
    if (!(t.RealWins + t.RealLosses > 30 && t.Wins + t.Losses > 5)) return;
    // The goalie and the left defenceman must have played their real season for this team.
    const std::string abbrev = UCase(Trim(t.Abbrev.Text()));
    for (int pos : {6, 4}) {
      const int slot = PlayerAt(s, side, pos);
      if (slot == 0 || UCase(Trim(s.SidePlayers(side, slot).RealLifeTeam.Text())) != abbrev) return;
    }
    real[side] = static_cast<double>(t.RealWins) / (t.RealWins + t.RealLosses);
    replay[side] = static_cast<double>(t.Wins) / (t.Wins + t.Losses);
  }
  const int O = s.OffenseSide;
  const int D = s.DefenseSide;
  double t = 1;
  // A side that wins less than it did in real life is helped, one that wins more held back.
  const auto step = [&](int side, bool below, double first, double second) {
    if (below ? replay[side] < real[side] + 0.01 * game.Rnd() : replay[side] > real[side] + 0.01 * game.Rnd()) {
      t *= first;
      if (below ? replay[side] < real[side] + 0.05 * game.Rnd() : replay[side] > real[side] + 0.05 * game.Rnd())
        t *= second;
    }
  };
  step(O, true, 1.05, 1.1);
  step(O, false, 0.95, 0.9);
  step(D, true, 0.95, 0.9);
  step(D, false, 1.05, 1.1);
  Mul(s.ShotWeight, t);
  s.GoalChance *= t;
}

void CalibrateCarrierGoalRate(Game& game, const CalibrationTeams& teams) {
  GameState& s = game.State;
  const int O = s.OffenseSide;
  const int c = s.CarrierSlot;
  if (s.PreviewMode == 1 || c <= 0 || !s.IsGamePlayer(O, c)) return;
  if (!CloseGameTest(game, teams)) return;
  const StatLine& real = s.SidePlayers(O, c).Stats(1);
  const StatLine& replay = s.SidePlayers(O, c).Stats(2);
  // The games and goals against their draws' whole ranges settle most tests.
  if (!IntDrawAtMost(game.Random, 10, real.GP)) return;
  if (!IntDrawAtMost(game.Random, 5, replay.GP)) return;
  if (!UniformDrawTest(game.Random, [&](double r) { return replay.GP > (0.1 + 0.2 * r) * real.GP; })) return;
  const double g1 = real.Goals / (real.GP + 0.1);
  const double g2 = replay.Goals / (replay.GP + 0.1);
  if (UniformDrawTest(game.Random, [g1, g2](double r) { return g2 > g1 * (1.1 + 0.2 * r); })) Mul(s.GoalWeight, 0.7);
}

void RegulatePenaltyRecord(Game& game, int& defPenaltyWeight) {
  GameState& s = game.State;
  const LeagueData& league = game.League;
  const LeagueRules& rules = league.Rules;
  // The tests are or-ed as whole numbers, and whether the teams play one
  // season is read from what is kept of their records, where each was a jump
  // and the teams were looked up again at every play.
  const GameState::SeasonMatchKeep* match = KeptSeasonMatch(s, league);
  const bool sameEra = match != nullptr && match->SameSeason;
  if ((int{s.PreviewMode == 1} | int{rules.AlternateReality != 0} | int{s.Skaters(1) != 5} |
       int{s.Skaters(2) != 5} | int{!sameEra} | int{rules.FightFrequency != 3}) != 0)
    return;
  if (!IntDrawAtMost(game.Random, 2, s.Period)) return;
  if (Is(s.PlayoffGame, "Y") || league.OldTeamFormat == 1 || rules.GameEra >= 2) return;
  if (!CloseGameTest(game)) return;
  const int D = s.DefenseSide;
  const int p = PlayerAt(s, D, game.RandomInt(5));
  if (p == 0) return;
  const StatLine& real = s.SidePlayers(D, p).Stats(1);
  const StatLine& replay = s.SidePlayers(D, p).Stats(2);
  if (!(real.PIM > 25 && replay.PIM > 4 && s.RealRates(1, D, p) * real.GP > 200 &&
        s.RealRates(2, D, p) * replay.GP > 25 && real.GP > 5 && replay.GP > 2))
    return;
  const double realRate = s.SportsmanshipRates(1, D, p);
  if (realRate <= 0) return;
  const double q = s.SportsmanshipRates(2, D, p) / realRate;
  static constexpr ChainStep kRate[] = {{true, 1.03, 0.11, 0.5},  {true, 1.01, 0.11, 0.7},  {true, 1, 0.01, 0.9},
                                        {false, 0.97, 0.11, 1.5}, {false, 0.99, 0.11, 1.3}, {false, 1, 0.01, 1.1}};
  Mul(defPenaltyWeight, FirstThatHolds(game, q, kRate, 1));
}

void ApplyRivalryBoost(Game& game) {
  GameState& s = game.State;
  const LeagueData& league = game.League;
  if (league.Rules.AllowRivals == 0) return;
  const int diff = std::abs(s.Score(1) - s.Score(2));
  const bool early = diff < game.RandomInt(3) + 3 && s.Period <= 2;
  const bool close = diff <= game.RandomInt(3) + 2;
  if (!early && !close) return;
  const int offenseTeam = s.SideTeam(s.OffenseSide);
  const int defenseTeam = s.SideTeam(s.DefenseSide);
  if (offenseTeam < 1 || offenseTeam > kMaxTeams || defenseTeam < 1 || defenseTeam > kMaxTeams) return;
  if (league.GamePlans(defenseTeam).Rival != offenseTeam) return;
  const int ratio = league.RivalRatio(offenseTeam);
  if (ratio < 1) return;
  const double f = 1.05 * ratio;
  Mul(s.DefPenaltyWeight, f);
  Mul(s.OwnPenaltyWeight, f);
  Mul(s.CoincidentalWeight, f);
  s.FightWeight = RoundHalfEvenToLong(static_cast<double>(s.FightWeight) * f);
}

}  // namespace kvx
