#include "management/GeneralManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#ifdef KVX_CHECK_WATCHES
#include <cstdio>
#include <cstdlib>
#endif

#include "platform/text/Basic.h"

namespace kvx {

namespace {

constexpr int kScratched = 99;

// A one-letter mark of the state ("Y", "C", "E", ...) tested without a library
// compare: the availability and dressing passes test several per player.
bool IsMark(const std::string& text, char mark) { return text.size() == 1 && text[0] == mark; }

bool InGame(const GameSides& g) { return IsMark(g.GameInProgress, 'Y'); }
int TodayKey(const GameSides& g) { return g.SeasonMonth * 100 + g.SeasonDay; }

const GamePlan* PlanOf(const LeagueData& league, const GameSides& g) {
  const int t = g.SideTeam(g.Side);
  return t >= 1 && t <= kMaxTeams ? &league.GamePlans(t) : nullptr;
}

const TeamRecord* TeamOf(const LeagueData& league, const GameSides& g) {
  const int t = g.SideTeam(g.Side);
  return t >= 1 && t <= kMaxTeams ? &league.Teams(t) : nullptr;
}

bool OfTeam(const GameSides& g, int slot) {
  return g.SideTeam(g.Side) != 0 && g.SidePlayers(g.Side, slot).Team == g.SideTeam(g.Side);
}

bool Goalie(const PlayerRecord& p) { return p.Position(5) == 1; }
bool Injured(const PlayerRecord& p) { return p.InjuredUntilMonth != 0; }

// The era's games per team of a season year; a year without a figure counts 82.
int EraGames(const LeagueData& league, int year) {
  const int g = league.EraTable(std::clamp(year, kEraFirstYear, kEraLastYear)).g;
  return g > 0 ? g : 82;
}

int TeamGamesPlayed(const TeamRecord* t) {
  return t == nullptr ? 0 : t->Wins + t->Losses + t->Ties + t->OverTimeLosses;
}

// Outside the player's availability window on the side's date.
bool OutsideWindow(const PlayerRecord& p, const GameSides& g) {
  const int m = g.SeasonMonth, d = g.SeasonDay;
  return m < p.AvailStartMonth || (m == p.AvailStartMonth && d < p.AvailStartDay) || p.AvailEndMonth < m ||
         (m == p.AvailEndMonth && p.AvailEndDay < d);
}

bool DressDateListed(const PlayerRecord& p, int key) {
  for (int k = 1; k <= 100; ++k)
    if (p.DressDates(k) == key) return true;
  return false;
}

// The day's dressed list names the player to sit out (only during a game).
bool ListedToday(const LeagueData& league, const GameSides& g, int slot) {
  const GamePlan* plan = PlanOf(league, g);
  return plan != nullptr && plan->UseDailyDressedList == 1 && InGame(g) &&
         DressDateListed(g.SidePlayers(g.Side, slot), TodayKey(g));
}

// The day's starting goalie of the team's daily goalie grid, during a game.
bool DayStartingGoalie(const LeagueData& league, const GameSides& g, int slot) {
  const GamePlan* plan = PlanOf(league, g);
  if (plan == nullptr || !InGame(g) || g.SeasonMonth < 1 || g.SeasonMonth > 12 || g.SeasonDay < 1) return false;
  const int element = (g.SeasonDay - 1) * 12 + (g.SeasonMonth - 1);
  return element >= 0 && element <= 371 && plan->DailyStartingGoalie(element) == slot;
}

double RealMinutesPerGame(const PlayerRecord& p) { return p.Stats(1).TOI / 60.0 / (p.Stats(1).GP + 1); }

// The values the passes share: the side's scheduled games (at least 10), the
// team's games played (at least 1), the games left and the number of this game.
struct TeamGameValues {
  int Scheduled = 10;
  int Played = 1;
  int PaceGames = 9;
  int GameNumber = 1;
};

TeamGameValues GameValues(const LeagueData& league, const GameSides& g) {
  TeamGameValues v;
  v.Scheduled = std::max(g.ScheduledGames(g.Side), 10);
  const int played = TeamGamesPlayed(TeamOf(league, g));
  v.Played = std::max(played, 1);
  v.PaceGames = v.Scheduled - v.Played;
  v.GameNumber = played + 1;
  return v;
}

int Round(double v) { return static_cast<int>(RoundHalfEven(v)); }

enum class Pick { ScratchForward, ScratchDefence, DressForward, DressDefence };

void ApplyPick(GameSides& g, int slot, Pick kind) {
  const int side = g.Side;
  const bool scratch = kind == Pick::ScratchForward || kind == Pick::ScratchDefence;
  const bool forward = kind == Pick::ScratchForward || kind == Pick::DressForward;
  g.Unavailable(side, slot) = scratch ? 1 : 0;
  g.SidePlayers(side, slot).Status = static_cast<std::uint8_t>(scratch ? kScratched : 0);
  g.WatchRoster(side);
  const int step = scratch ? -1 : 1;
  g.ActiveCount(side) += step;
  (forward ? g.ActiveForwardCount(side) : g.ActiveDefenceCount(side)) += step;
}

// False when no skater passed the filters: nothing was drawn or changed.
// `picked` (when given) tells whether a player was scratched or dressed.
bool PickSkater(const LeagueData& league, GameSides& g, RandomState& random, Pick kind, bool* picked = nullptr) {
  if (picked != nullptr) *picked = false;
  const int side = g.Side;
  if (side < 1 || side > 2) return false;
  const bool scratch = kind == Pick::ScratchForward || kind == Pick::ScratchDefence;
  const bool forward = kind == Pick::ScratchForward || kind == Pick::DressForward;
  const TeamGameValues v = GameValues(league, g);
  const double dressLimit = g.DressLimit(side);
  const int centres = g.ActiveCentreCount(side);
  const auto rnd = [&] { return random.Rnd(); };
  const auto ri = [&](int n) { return RandomInt(random, n); };
  double best = 0;
  int bestSlot = 0;
  bool candidate = false;
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    if (!OfTeam(g, slot)) continue;
    const PlayerRecord& p = g.SidePlayers(side, slot);
    if (Goalie(p)) continue;
    if (scratch) {
      if (!(p.Status == 0 && g.Unavailable(side, slot) == 0 && g.AvailableToday(side, slot) == 1)) continue;
    } else {
      if (!((p.Status == kScratched || g.Unavailable(side, slot) == 1) && g.AvailableToday(side, slot) == 1 &&
            !Injured(p) && p.Suspension == 0))
        continue;
      if (kind == Pick::DressDefence && league.Rules.Transaction == 1 && InGame(g) && IsMark(g.CurrentGameKind, 'L') &&
          OutsideWindow(p, g))
        continue;
    }
    candidate = true;
    if ((ClassifySkater(g, random, slot) == 'F') != forward) continue;

    const bool core = g.CorePlayer(side, slot) == 1;
    const int realGp = p.Stats(1).GP;
    const int replayGp = p.Stats(2).GP;
    const double mpg = RealMinutesPerGame(p);
    const bool centre = p.Position(2) == 1;
    const bool listed = ListedToday(league, g, slot);
    double score = 0;
    // Base: games and ratings.
    if (scratch) {
      score = 10000 - 10.0 * std::max(realGp, 15) - (3 * p.Offense + p.Defense);
      if (kind == Pick::ScratchDefence && realGp <= ri(5)) score += 10000;
    } else if (forward) {
      score = 10.0 * std::max(realGp, 15) + 3 * p.Offense + p.Defense;
    } else {
      score = 10.0 * std::max(realGp, 15) + p.Offense + 3 * p.Defense;
    }
    // The season year of the pace values.
    int year = p.Year;
    if (kind == Pick::ScratchForward && year == 0) return true;  // gives up without a change
    if (kind == Pick::DressForward && year < 1920) year = 2022;
    const int G = EraGames(league, year);
    const double rateReal = static_cast<double>(realGp) / v.Scheduled;
    const double rateReplay = static_cast<double>(replayGp) / v.Played;
    const PlayerPace pace = ComputePlayerPace(league, g, slot, year);
    // Usage pace.
    if (scratch) {
      if (!core && p.AlwaysActive != 1 && rateReal > 0 && rateReplay < 1) {
        const int least = kind == Pick::ScratchDefence ? ri(20) + 60 : ri(25) + 50;
        if (ri(10) <= 9 && realGp >= least && pace.Missed >= pace.ToMiss) score *= 0.1;
        if (pace.ToPlay >= v.PaceGames) score *= 0.5;
        if (pace.ToPlay < 1) score *= 5;
        if (pace.Diff > (0.1 + 0.3 * rnd()) * v.PaceGames) score *= 5;
        if (rateReplay > rateReal) score *= 5;
        if (rateReplay > rateReal * (1 + 0.2 * rnd())) score *= 5;
        if (replayGp > 1.05 * realGp + ri(3)) score *= 0.1;
      }
    } else if ((forward ? !core : true) && rateReal > 0 && rateReal < 1) {
      if (ri(10) <= 9 && realGp >= ri(25) + 50 && pace.Missed >= pace.ToMiss) score += 10000;
      if (rateReplay < rateReal) {
        score *= 2;
        if (ri(2) == 1 || pace.ToPlay >= (1 - 0.5 * rnd()) * v.PaceGames) score *= 5;
        if (pace.ToPlay >= 0.3 * rnd() * v.PaceGames) score *= 5;
        if (replayGp < ri(30) + 10 && v.PaceGames < ri(40) + 10) score *= 5;
      }
      if (rateReplay > rateReal * (1 - 0.1 * rnd()) && (forward || !core)) {
        if (pace.ToPlay < 1) score *= 0.5;
        if (pace.Diff > (0.1 + 0.3 * rnd()) * v.PaceGames) score *= 0.5;
        score *= 0.25;
        if (rateReplay > rateReal + 0.1 * rnd()) score *= 0.3;
        if (rateReal < 1 && v.Played > ri(30) + 30) score *= 0.5;
        if (rateReal > 0.9 + 0.1 * rnd() && ri(5) == 1) score *= 0.1;
        if (replayGp > realGp + ri(10)) score *= 0.1;
      }
    }
    // Usage settings, full seasons, centres, the daily list and core players.
    const bool fullSeason = realGp >= 0.9 * G;
    const bool bigMinutes = mpg > 18 && realGp >= 0.8 * G;
    switch (kind) {
      case Pick::ScratchForward:
        if (p.AlwaysActive == 0) score += 10000;
        if (p.EmergencyOnly == 1) score += 10000;
        // A regular of the real season is kept in the line-up: adding to his
        // score, as the dress routines do, would scratch him first.
        if (fullSeason) score *= 0.01;
        if (bigMinutes) score *= 0.01;
        if (!core) {
          if (centres > 0.35 * dressLimit && centre) score *= 1.5;
          if (centres > 0.45 * dressLimit && centre) score *= 1.5;
        }
        if (listed) score = 99999999;
        if (core) score *= 0.001;
        else score += 10000;
        if (!core && realGp < ri(40) && replayGp > 1.2 * realGp) score += 1000;
        break;
      case Pick::ScratchDefence:
        if (p.AlwaysActive == 0) score += 10000;
        if (p.EmergencyOnly == 1) score += 10000;
        if (fullSeason) score *= 0.01;
        if (bigMinutes) score *= 0.01;
        if (listed) score = 9999999;
        if (core) score *= 0.001;
        break;
      case Pick::DressForward:
        if (centres < 0.35 * dressLimit && centre) score *= 1.5;
        if (centres > 0.45 * dressLimit && !centre && !core) score *= 0.5;
        if (p.AlwaysActive == 1) score += 10000;
        if (p.EmergencyOnly == 1) score *= 0.01;
        if (fullSeason) score += 100000;
        if (bigMinutes) score += 100000;
        if (listed) score = 0;
        score += 1000 + 3 * p.Offense + p.Defense;
        if (core) score += 10000;
        if (!core && realGp < ri(40) && replayGp > 1.2 * realGp) score = 0;
        break;
      case Pick::DressDefence:
        if (g.RealRates(1, side, slot) < 5) score *= 0.9;
        if (listed) score = 0;
        if (p.AlwaysActive == 1 || core) score += 10000;
        if (p.EmergencyOnly == 1) score *= 0.01;
        if (fullSeason) score += 100000;
        if (bigMinutes) score += 100000;
        if (listed) score = 0;
        score += 1000 + p.Offense + 3 * p.Defense;
        if (core) score += 100000;
        break;
    }
    score += ri(10);
    if (score > best) {
      best = score;
      bestSlot = slot;
    }
  }
  if (bestSlot > 0) {
    ApplyPick(g, bestSlot, kind);
    if (picked != nullptr) *picked = true;
  }
  return candidate;
}

// Up to `times` picks of one kind, until one finds no candidate. A pick that
// drew nothing and moved nobody left the side and the generator as they were,
// so every further pick would end the same way: the picks stop there too
// (without a limit, a side with a scratched skater of the other kind would
// otherwise look at its whole roster some eighty times for nothing).
void RepeatPick(const LeagueData& league, GameSides& g, RandomState& random, Pick kind, int times) {
  for (int k = 0; k < times; ++k) {
    const std::uint64_t drawsBefore = random.Draws();
    bool picked = false;
    if (!PickSkater(league, g, random, kind, &picked)) return;
    if (!picked && random.Draws() == drawsBefore) return;
  }
}

// Scratchable skaters of the side by kind: dressed, available, healthy and not
// always active.
struct Scratchable {
  int Forwards = 0;
  int Defence = 0;
  int& Of(char kind) { return kind == 'D' ? Defence : Forwards; }
};

bool ScratchableSkater(const GameSides& g, int slot) {
  const PlayerRecord& p = g.SidePlayers(g.Side, slot);
  return OfTeam(g, slot) && !Goalie(p) && p.Status == 0 && g.Unavailable(g.Side, slot) == 0 &&
         g.AvailableToday(g.Side, slot) == 1 && !Injured(p) && p.AlwaysActive != 1;
}

void Scratch(GameSides& g, int slot) {
  g.Unavailable(g.Side, slot) = 1;
  g.SidePlayers(g.Side, slot).Status = kScratched;
  g.WatchRoster(g.Side);
}

// Core players: regulars by games and minutes, the top of the depth charts and
// the first two units, unless they played too little of the real season.
void MarkCorePlayers(const LeagueData& league, GameSides& g) {
  const int side = g.Side;
  const LeagueRules& rules = league.Rules;
  const GamePlan* plan = PlanOf(league, g);
  const std::string& coach = g.SideCoach(side);
  const bool dressCore = (IsMark(coach, 'H') && g.GmActive == 1) ||
                         (IsMark(coach, 'C') && rules.AllowComputerGeneralManagerRosterChanges == 1 && plan != nullptr &&
                          plan->AllowComputerGM == 1);
  for (int slot = 0; slot <= kRosterSlots; ++slot) g.CorePlayer(side, slot) = 0;
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    if (!OfTeam(g, slot)) continue;
    PlayerRecord& p = g.SidePlayers(side, slot);
    const int year = p.Year < 1920 || p.Year > 2100 ? 2020 : p.Year;
    const double G = EraGames(league, year);
    const double gp = p.Stats(1).GP;
    const double mpg = RealMinutesPerGame(p);
    const auto unit = [&](int u) {
      return p.ForwardUnits(u) != 0 || p.DefenseUnits(u) != 0 || g.ForwardUnits(u, side, slot) != 0 ||
             g.DefenseUnits(u, side, slot) != 0;
    };
    bool core = gp >= 0.95 * G || (mpg > 19 && gp >= 0.3 * G) || (mpg > 18 && gp >= 0.4 * G) ||
                (mpg > 17 && gp >= 0.5 * G) || (mpg > 16 && gp >= 0.6 * G) || (mpg > 15 && gp >= 0.7 * G) ||
                p.GDepth > 8 || p.CDepth > 8 || p.LWDepth > 8 || p.RWDepth > 8 || p.PPCDepth > 8 ||
                p.PPLWDepth > 8 || p.PPRWDepth > 8 || p.DDepth > 7 || p.PPDDepth > 7 || p.PKRWDepth > 7 || unit(1) ||
                unit(2);
    if ((mpg < 19 && gp < 0.3 * G) || (mpg < 18 && gp < 0.4 * G) || (mpg < 16 && gp < 0.5 * G) ||
        (mpg < 15 && gp < 0.6 * G))
      core = false;
    if (!core) continue;
    g.CorePlayer(side, slot) = 1;
    if (dressCore) {
      p.Status = 0;
      g.WatchRoster(side);
    }
  }
}

// Players whose real season had games off sit out at the same pace.
void PaceScratches(const LeagueData& league, GameSides& g, RandomState& random, Scratchable& scratchable) {
  const int side = g.Side;
  const TeamGameValues v = GameValues(league, g);
  const auto rnd = [&] { return random.Rnd(); };
  const auto ri = [&](int n) { return RandomInt(random, n); };
  const auto yearOf = [](const PlayerRecord& p) { return p.Year < 1900 || p.Year > 2100 ? 2018 : p.Year; };
  PerPlayer<int> picked;
  picked.Fill(0);
  int tally = 0;
  const int cap = ri(3) + 5;
  for (int round = 1; round <= 15; ++round) {
    double best = 0;
    int bestSlot = 0;
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      if (!OfTeam(g, slot) || picked(side, slot) == 1 || g.CorePlayer(side, slot) == 1) continue;
      const PlayerRecord& p = g.SidePlayers(side, slot);
      const int year = yearOf(p);
      const int L = std::max(EraGames(league, year), 70);
      const int realGp = p.Stats(1).GP;
      const double realShare = static_cast<double>(realGp) / L;
      const double replayShare = static_cast<double>(p.Stats(2).GP) / v.GameNumber;
      if (realShare >= 1) continue;
      const PlayerPace pace = ComputePlayerPace(league, g, slot, year);
      double score = 0;
      if (pace.Diff < 1) {
        if (realGp <= ri(5)) score = 20000 - 100.0 * realGp;
      } else {
        score = 10 + ri(2 * pace.Diff);
        if (replayShare > realShare) score *= 1 + rnd();
        if (pace.Diff >= v.PaceGames * (0.4 + 0.6 * rnd())) score += 1000;
        if (ri(3) == 1 && realGp >= ri(20) + 50 && pace.Diff >= ri(10) && v.PaceGames < ri(80)) score += 1000;
        if (g.RealRates(1, side, slot) >= 15 + 3 * rnd() && realGp >= ri(20) + 50 &&
            p.Stats(1).SOG > ri(100) + 150 && pace.Diff >= v.PaceGames * (0.4 + 0.6 * rnd()))
          score += 10000;
      }
      if (score > 0) score += ri(10);
      if (score > best) {
        best = score;
        bestSlot = slot;
      }
    }
    if (bestSlot == 0) continue;
    picked(side, bestSlot) = 1;
    const PlayerRecord& p = g.SidePlayers(side, bestSlot);
    if (!OfTeam(g, bestSlot) || Goalie(p) || g.Unavailable(side, bestSlot) != 0 ||
        g.AvailableToday(side, bestSlot) != 1 || p.AlwaysActive == 1)
      continue;
    int& count = scratchable.Of(ClassifySkater(g, random, bestSlot));
    if (count <= 0) continue;
    Scratch(g, bestSlot);
    --count;
    if (++tally >= cap) return;
  }
  // Second pass: players who have missed fewer games than their real season had.
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    if (!OfTeam(g, slot) || picked(side, slot) == 1 || g.CorePlayer(side, slot) == 1) continue;
    const PlayerRecord& p = g.SidePlayers(side, slot);
    if (Goalie(p)) continue;
    const int L2 = std::max(EraGames(league, yearOf(p)), 30);
    const int realGp = p.Stats(1).GP;
    const double realMissed = L2 - realGp;
    const double replayMissed = v.GameNumber - p.Stats(2).GP;
    if (!(realGp <= ri(60))) continue;
    const int a = ri(3);
    const int b = ri(3);
    if (!(realMissed >= 1.2 * replayMissed - a + b)) continue;
    int& count = scratchable.Of(ClassifySkater(g, random, slot));
    if (count <= 0) continue;
    Scratch(g, slot);
    --count;
  }
}

// Goalies rest so that their starts follow their target share, then the
// dressed goalies are brought to the limit.
void GoalieStep(const LeagueData& league, GameSides& g, RandomState& random) {
  const int side = g.Side;
  const TeamRecord* team = TeamOf(league, g);
  if (league.Rules.AllowComputerGeneralManagerRosterChanges == 1 && (!InGame(g) || IsMark(g.SideCoach(side), 'C'))) {
    const int gameNumber = TeamGamesPlayed(team) + 1;
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      if (!OfTeam(g, slot)) continue;
      PlayerRecord& p = g.SidePlayers(side, slot);
      if (!Goalie(p) || g.Unavailable(side, slot) != 0 || p.AlwaysActive == 1) continue;
      const double target = p.TargetStarts / 82.0;
      const double replayShare = static_cast<double>(p.Stats(2).GP) / gameNumber;
      const int season = std::max(EraGames(league, p.Year), 30);
      const int missedDifference = (season - p.Stats(1).GP) - (gameNumber - p.Stats(2).GP);
      const bool rest = replayShare > target || missedDifference >= 1 || random.Rnd() > target;
      if (!rest || DayStartingGoalie(league, g, slot)) continue;
      g.Unavailable(side, slot) = 1;
      p.Status = kScratched;
      g.WatchRoster(side);
      --g.ActiveGoalieCount(side);
    }
  }
  // With no limit (99) the dress loop would run far past the last candidate.
  const int excess = g.ActiveGoalieCount(side) - g.ActiveCount2(side);
  for (int k = 0; k < excess && ScratchOneGoalie(league, g, random); ++k) {
  }
  for (int k = 0; k < -excess && DressOneGoalie(league, g, random); ++k) {
  }
}

}  // namespace

void SetGameRosterLimits(const LeagueData& league, GameSides& g) {
  const int side = g.Side;
  if (side < 1 || side > 2) return;
  const LeagueRules& rules = league.Rules;
  g.ActiveCount2(side) = rules.GoalieLimit == 0 ? 99 : rules.GoalieLimit;
  const int skaters = rules.SkaterLimit;
  int limit = 99;
  if (skaters >= 10 && skaters <= 13) limit = skaters + 1;
  else if (skaters == 14) limit = side == 1 ? 15 : 16;
  else if (skaters >= 15 && skaters <= 26) limit = skaters;
  g.DressLimit(side) = limit;
  if (InGame(g) && IsMark(g.CurrentGameKind, 'E') && rules.ExhibitionRosterLimits != 1) {
    g.DressLimit(side) = 99;
    g.ActiveCount2(side) = 99;
  }
}

char ClassifySkater(const GameSides& g, RandomState& random, int slot) {
  const PlayerRecord& p = g.SidePlayers(g.Side, slot);
  if (p.Position(4) != 1) return 'F';
  if (p.Position(1) + p.Position(2) + p.Position(3) == 0) return 'D';
  const float r1 = static_cast<float>(random.Rnd());
  const float r2 = static_cast<float>(random.Rnd());
  return static_cast<float>(p.Offense + 10 * r1) > static_cast<float>(p.Defense + 10 * r2) ? 'F' : 'D';
}

namespace {

// Whether any byte of the player's five inactive periods is set.
bool HasInactivePeriods(const PlayerRecord& p) {
  const auto word = [](const VbArray<std::uint8_t, 1, 5>& days) {
    std::uint64_t w = 0;
    std::memcpy(&w, days.items.data(), days.items.size());
    return w;
  };
  return (word(p.InactiveStartMonth) | word(p.InactiveStartDay) | word(p.InactiveStopMonth) | word(p.InactiveStopDay)) != 0;
}

}  // namespace

void UpdatePlayerAvailabilityForDate(const LeagueData& league, GameSides& g, int slot) {
  const int side = g.Side;
  if (side < 1 || side > 2 || slot < 1 || slot > kRosterSlots) return;
  // Whether a game runs is read once: nothing here writes it.
  const bool inGame = InGame(g);
  if (inGame && g.DressedCount(side) == 1) return;
  g.Found = 0;
  g.WatchRoster(side);
  PlayerRecord& p = g.SidePlayers(side, slot);
  int& unavailable = g.Unavailable(side, slot);
  int& today = g.AvailableToday(side, slot);
  // A resumed game keeps the dressed marks it was saved with.
  if (inGame && IsMark(g.ResumedGame, 'Y')) {
    if (unavailable == 1) {
      p.Status = kScratched;
      today = 0;
    } else {
      p.Status = 0;
      today = 1;
    }
    return;
  }
  const LeagueRules& rules = league.Rules;
  const bool exhibition = IsMark(g.CurrentGameKind, 'E');
  // Repairs of the availability window, faceoff rating and injury date.
  const auto inRange = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
  if (!(inRange(p.AvailStartMonth, 1, 12) && inRange(p.AvailEndMonth, 1, 12) && inRange(p.AvailStartDay, 1, 31) &&
        inRange(p.AvailEndDay, 1, 31))) {
    p.AvailStartMonth = 1;
    p.AvailStartDay = 1;
    p.AvailEndMonth = 12;
    p.AvailEndDay = 31;
  }
  if (p.AvailStartMonth == 2 && p.AvailStartDay == 1) p.AvailStartMonth = 1;
  if (p.Faceoff > 10) p.Faceoff = 10;
  if (p.InjuredUntilMonth > 12) p.InjuredUntilMonth = p.InjuredUntilDay = 0;
  // An injury that has run out is over.
  if (inGame && Injured(p)) {
    if (p.InjuredUntilMonth < g.SeasonMonth) p.InjuredUntilMonth = p.InjuredUntilDay = 0;
    else if (p.InjuredUntilMonth == g.SeasonMonth && g.SeasonDay >= p.InjuredUntilDay) p.InjuredUntilMonth = 0;
  }
  if (inGame && exhibition) p.InjuredUntilMonth = p.InjuredUntilDay = 0;
  unavailable = 0;
  if (inGame && g.SeasonMonth >= 1 && g.SeasonMonth <= 12 && DayStartingGoalie(league, g, slot)) {
    p.Status = 0;
    unavailable = 0;
  }
  if (inGame && exhibition && rules.ExhibitionRosterLimits == 0) {
    p.Status = 0;
    unavailable = 0;
    p.InjuredUntilMonth = p.InjuredUntilDay = 0;
  }
  if (p.Team != g.SideTeam(side)) unavailable = 1;
  today = 1;
  // Availability window and inactive periods.
  if (!inGame || IsMark(g.CurrentGameKind, 'L')) {
    if (rules.Transaction == 1 && OutsideWindow(p, g)) {
      unavailable = 1;
      today = 0;
    }
    const int key = TodayKey(g);
    // Most players have no inactive period: all of its bytes are zero, which
    // leaves nothing to repair or to test.
    for (int k = 1; k <= (HasInactivePeriods(p) ? 5 : 0); ++k) {
      std::uint8_t& sm = p.InactiveStartMonth(k);
      std::uint8_t& sd = p.InactiveStartDay(k);
      std::uint8_t& em = p.InactiveStopMonth(k);
      std::uint8_t& ed = p.InactiveStopDay(k);
      if (sm == 0 || sd == 0 || em == 0 || ed == 0 || sm > 12 || em > 12 || sd > 31 || ed > 31) {
        sm = sd = em = ed = 0;
        continue;
      }
      const int start = sm * 100 + sd;
      const int stop = em * 100 + ed;
      if (start <= stop && start <= key && key <= stop) {
        unavailable = 1;
        today = 0;
      }
    }
  }
  const int team = g.SideTeam(side);
  if (team >= 1 && team <= kMaxTeams && league.GamePlans(team).UseDailyDressedList == 1 && inGame && !exhibition &&
      DressDateListed(p, TodayKey(g)))
    unavailable = 1;
  if ((!inGame || !exhibition) && p.Suspension > 0) {
    unavailable = 1;
    today = 1;
  }
  if (Injured(p)) unavailable = 1;
  if (today == 0) unavailable = 1;
}

namespace {

// The count of a settled game from the roster alone: everyone who may play
// now, the defencemen who also play up front listed rather than drawn for.
// `unmarked` tells whether a scratched player is still to be marked
// unavailable, as the count does. Changes nothing.
GameSides::ActiveTally TallyRoster(const GameSides& g, int side, int team, bool resumed, bool& unmarked) {
  GameSides::ActiveTally t;
  t.Kept = true;
  t.Resumed = resumed;
  t.Team = team;
  unmarked = false;
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    const PlayerRecord& p = g.SidePlayers(side, slot);
    if (p.Team != team) continue;
    const int unavailable = g.Unavailable(side, slot);
    if (!resumed && p.Status == kScratched && unavailable != 1) unmarked = true;
    if (!(p.Status == 0 && unavailable == 0 && g.AvailableToday(side, slot) == 1 && !Injured(p) && p.Suspension == 0))
      continue;
    if (Goalie(p)) {
      ++t.Goalies;
      continue;
    }
    ++t.Skaters;
    if (p.Position(4) != 1) {
      ++t.Forwards;
      if (p.Position(2) == 1) ++t.Centres;
    } else if (p.Position(1) + p.Position(2) + p.Position(3) == 0) {
      ++t.Defence;
    } else {
      t.TwoWay[static_cast<std::size_t>(t.TwoWayCount++)] = static_cast<std::uint8_t>(slot);
    }
  }
  return t;
}

#ifdef KVX_CHECK_WATCHES
bool SameTally(const GameSides::ActiveTally& a, const GameSides::ActiveTally& b) {
  return a.Team == b.Team && a.Resumed == b.Resumed && a.Skaters == b.Skaters && a.Goalies == b.Goalies &&
         a.Forwards == b.Forwards && a.Defence == b.Defence && a.Centres == b.Centres &&
         a.TwoWayCount == b.TwoWayCount &&
         std::equal(a.TwoWay.begin(), a.TwoWay.begin() + a.TwoWayCount, b.TwoWay.begin());
}
#endif

// The count of a settled game, from the kept tally while no roster change was
// marked since it was made: the same counts, marks and draws as a pass over
// the roster (its only write, a scratched player marked unavailable, is made
// when the tally is made and holds until a marked change).
void CountSettledSide(GameSides& g, RandomState& random, int side, int team, bool resumed) {
  GameSides::ActiveTally& kept = g.ActiveTallies(side);
  if (!kept.Kept || kept.Team != team || kept.Resumed != resumed) {
    bool unmarked = false;
    kept = TallyRoster(g, side, team, resumed, unmarked);
    if (unmarked)
      for (int slot = 1; slot <= kRosterSlots; ++slot)
        if (g.SidePlayers(side, slot).Team == team && g.SidePlayers(side, slot).Status == kScratched)
          g.Unavailable(side, slot) = 1;
  } else {
#ifdef KVX_CHECK_WATCHES
    bool unmarked = false;
    if (!SameTally(TallyRoster(g, side, team, resumed, unmarked), kept) || unmarked) {
      std::fprintf(stderr, "active tally: side %d roster changed without WatchRoster\n", side);
      std::abort();
    }
#endif
  }
  g.ActiveCount(side) = kept.Skaters;
  g.ActiveGoalieCount(side) = kept.Goalies;
  int forwards = kept.Forwards;
  int defence = kept.Defence;
  int centres = kept.Centres;
  for (int k = 0; k < kept.TwoWayCount; ++k) {
    const int slot = kept.TwoWay[static_cast<std::size_t>(k)];
    if (ClassifySkater(g, random, slot) == 'D') {
      ++defence;
    } else {
      ++forwards;
      if (g.SidePlayers(side, slot).Position(2) == 1) ++centres;
    }
  }
  g.ActiveForwardCount(side) = forwards;
  g.ActiveDefenceCount(side) = defence;
  g.ActiveCentreCount(side) = centres;
}

}  // namespace

void CountActivePlayersForGame(const LeagueData& league, GameSides& g, RandomState& random) {
  const int side = g.Side;
  if (side < 1 || side > 2 || g.SideTeam(side) > kMaxTeams) return;
  // During a game this runs before every play: the game's flags are read once,
  // since nothing in the loop changes them.
  const int team = g.SideTeam(side);
  const bool inGame = InGame(g);
  const bool resumed = IsMark(g.ResumedGame, 'Y');
  const bool settled = inGame && g.DressedCount(side) != 0;
  // A settled game's count sets all five counts from the kept tally, and the
  // day's list and the game's other flags play no part in it.
  if (settled && team != 0) {
    CountSettledSide(g, random, side, team, resumed);
    g.DressedCount(side) = 1;
    return;
  }
  g.ActiveCount(side) = g.ActiveGoalieCount(side) = g.ActiveForwardCount(side) = g.ActiveDefenceCount(side) =
      g.ActiveCentreCount(side) = 0;
  const auto finish = [&] {
    if (inGame) g.DressedCount(side) = 1;
  };
  const GamePlan* plan = PlanOf(league, g);
  const bool dailyList = plan != nullptr && plan->UseDailyDressedList == 1;
  const int key = TodayKey(g);
  const bool started = IsMark(g.GameStarted, 'Y');
  // The day's list and today's availability are checked only before a game starts.
  const bool checkDay = !resumed && (!inGame || (!started && dailyList));
  if (team == 0) return finish();
  // The pass below may change the roster's marks: the next settled count looks afresh.
  g.WatchRoster(side);
  // The side's slots lie a fixed stride apart in the per-player tables.
  PlayerRecord* const players = &g.SidePlayers(side, 1);
  int* const unavailableAt = &g.Unavailable(side, 1);
  const int* const todayAt = &g.AvailableToday(side, 1);
  constexpr std::size_t kStride = PerPlayer<int>::Count1;
  static_assert(PerPlayer<PlayerRecord>::Count1 == kStride);
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    const std::size_t at = static_cast<std::size_t>(slot - 1) * kStride;
    PlayerRecord& p = players[at];
    if (p.Team != team) continue;
    UpdatePlayerAvailabilityForDate(league, g, slot);
    int& unavailable = unavailableAt[at];
    const int today = todayAt[at];
    bool counts = p.Status == 0 && unavailable == 0 && today == 1 && !Injured(p) && p.Suspension == 0;
    if (checkDay && ((dailyList && DressDateListed(p, key)) || today == 0)) {
      counts = false;
      unavailable = 1;
    }
    // An injured, suspended or scratched player, or one not available today,
    // already fails the test above; a scratched one is also marked unavailable.
    if (!resumed && p.Status == kScratched) unavailable = 1;
    if (!counts) continue;
    if (Goalie(p)) {
      ++g.ActiveGoalieCount(side);
      continue;
    }
    ++g.ActiveCount(side);
    // Only a defenceman who also plays up front is drawn either way: any other
    // defenceman counts as one, anyone else as a forward.
    if (p.Position(4) == 1 &&
        (p.Position(1) + p.Position(2) + p.Position(3) == 0 || ClassifySkater(g, random, slot) == 'D')) {
      ++g.ActiveDefenceCount(side);
    } else {
      ++g.ActiveForwardCount(side);
      if (p.Position(2) == 1) ++g.ActiveCentreCount(side);
    }
  }
  finish();
}

PlayerPace ComputePlayerPace(const LeagueData& league, const GameSides& g, int slot, int year) {
  PlayerPace pace;
  const PlayerRecord& p = g.SidePlayers(g.Side, slot);
  const int G = EraGames(league, year);
  const int realGp = p.Stats(1).GP;
  const int replayGp = p.Stats(2).GP;
  pace.Missed = TeamGamesPlayed(TeamOf(league, g)) - replayGp;
  pace.Ratio = static_cast<double>(g.ScheduledGames(g.Side)) / G;
  pace.PlayTarget = Round(realGp * pace.Ratio);
  pace.ToMiss = Round((G - realGp) * pace.Ratio);
  pace.Diff = pace.ToMiss - pace.Missed;
  pace.ToPlay = Round((pace.PlayTarget - replayGp) * pace.Ratio);
  return pace;
}

bool ScratchOneForward(const LeagueData& league, GameSides& g, RandomState& random) {
  return PickSkater(league, g, random, Pick::ScratchForward);
}
bool ScratchOneDefenceman(const LeagueData& league, GameSides& g, RandomState& random) {
  return PickSkater(league, g, random, Pick::ScratchDefence);
}
bool DressOneForward(const LeagueData& league, GameSides& g, RandomState& random) {
  return PickSkater(league, g, random, Pick::DressForward);
}
bool DressOneDefenceman(const LeagueData& league, GameSides& g, RandomState& random) {
  return PickSkater(league, g, random, Pick::DressDefence);
}

bool ScratchOneGoalie(const LeagueData& league, GameSides& g, RandomState& random) {
  const int side = g.Side;
  if (side < 1 || side > 2) return false;
  const double C = TeamGamesPlayed(TeamOf(league, g)) + 3;
  double best = 0;
  int bestSlot = 0;
  bool candidate = false;
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    if (!OfTeam(g, slot)) continue;
    const PlayerRecord& p = g.SidePlayers(side, slot);
    if (!Goalie(p) || g.Unavailable(side, slot) != 0 || g.AvailableToday(side, slot) != 1) continue;
    candidate = true;
    const double target = p.TargetStarts / 82.0;
    const double replayShare = p.Stats(2).GP / C;
    double score = 1000 + RandomInt(random, 10) + 10.0 * (500 - p.TargetStarts - p.Stats(2).GP);
    if (replayShare > target) score *= 1.5;
    if (replayShare < 0.8 + 0.1 * random.Rnd() * target && C > RandomInt(random, 10) + 5) score *= 0.5;
    if (replayShare < 0.6 + 0.2 * random.Rnd() * target && C > RandomInt(random, 10) + 10) score *= 0.5;
    if (replayShare < 0.4 + 0.3 * random.Rnd() * target && C > RandomInt(random, 10) + 15) score *= 0.5;
    if (DayStartingGoalie(league, g, slot)) score = 0;
    if (p.AlwaysActive == 0) score += 10000;
    if (p.AlwaysActive == 1) score *= 0.01;
    if (score > best) {
      best = score;
      bestSlot = slot;
    }
  }
  if (bestSlot == 0) return candidate;
  g.Unavailable(side, bestSlot) = 1;
  g.SidePlayers(side, bestSlot).Status = kScratched;
  g.WatchRoster(side);
  return true;
}

bool DressOneGoalie(const LeagueData& league, GameSides& g, RandomState& random) {
  const int side = g.Side;
  if (side < 1 || side > 2) return false;
  const double C = TeamGamesPlayed(TeamOf(league, g)) + 3;
  double best = 0;
  int bestSlot = 0;
  bool candidate = false;
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    if (!OfTeam(g, slot)) continue;
    const PlayerRecord& p = g.SidePlayers(side, slot);
    if (!Goalie(p) || g.Unavailable(side, slot) != 1 || g.AvailableToday(side, slot) != 1 || Injured(p) ||
        p.Suspension != 0)
      continue;
    candidate = true;
    const double target = p.TargetStarts / 82.0;
    const double replayShare = p.Stats(2).GP / C;
    const int realGp = p.Stats(1).GP;
    const int replayGp = p.Stats(2).GP;
    double score = 1000 + RandomInt(random, 10);
    if (replayGp >= p.TargetStarts) score += realGp * 100000.0;
    else score += RandomInt(random, std::max(p.TargetStarts - replayGp, 1)) * 100000.0;
    score += 100.0 * p.GDepth + 10.0 * p.Goalie;
    // Rest after consecutive games, sooner for a goalie with fewer real games.
    int restFrom = 0;
    if (realGp <= RandomInt(random, 15) + 10) restFrom = 1;
    else if (realGp < RandomInt(random, 15) + 20) restFrom = 2;
    else if (realGp < RandomInt(random, 15) + 40) restFrom = 3;
    else if (realGp < RandomInt(random, 15) + 60) restFrom = 4;
    else if (realGp < RandomInt(random, 10) + 70) restFrom = 5;
    if (restFrom > 0 && p.GoalieStreak(1) >= restFrom) score *= 0.3;
    if (p.AlwaysActive == 1) score += 100000;
    if (p.EmergencyOnly == 1) score *= 0.01;
    if (target < replayShare) score *= 0.5;
    if (league.Rules.Transaction == 1 && InGame(g) && IsMark(g.CurrentGameKind, 'L') && OutsideWindow(p, g)) score = 0;
    if (DayStartingGoalie(league, g, slot)) score = 9999999;
    if (score > best) {
      best = score;
      bestSlot = slot;
    }
  }
  if (bestSlot == 0) return candidate;
  g.AvailableToday(side, bestSlot) = 1;
  g.Unavailable(side, bestSlot) = 0;
  g.SidePlayers(side, bestSlot).Status = 0;
  g.WatchRoster(side);
  return true;
}

void ComputerGmSetDressedRoster(const LeagueData& league, GameSides& g, RandomState& random) {
  const int side = g.Side;
  if (side < 1 || side > 2) return;
  // Gate: the client of an internet game, a resumed game and a human's roster
  // during a game stay as they are.
  if (IsMark(g.InternetClient, 'Y')) return;
  if (InGame(g) && (IsMark(g.ResumedGame, 'Y') || (IsMark(g.SideCoach(side), 'H') && g.GmActive != 1))) return;
  const int team = g.SideTeam(side);
  if (team < 1 || team > kMaxTeams) return;
  g.TeamNo = team;
  const LeagueRules& rules = league.Rules;
  const GamePlan& plan = league.GamePlans(team);
  const bool ruleOn = rules.AllowComputerGeneralManagerRosterChanges == 1;

  MarkCorePlayers(league, g);
  CountActivePlayersForGame(league, g, random);

  Scratchable scratchable;
  for (int slot = 1; slot <= kRosterSlots; ++slot)
    if (ScratchableSkater(g, slot)) ++scratchable.Of(ClassifySkater(g, random, slot));

  const int dressLimit = g.DressLimit(side);
  if (g.GmActive != 1) {
    const int active = g.ActiveCount(side);
    const bool listShortcut =
        plan.UseDailyDressedList == 1 &&
        ((!InGame(g) && active == dressLimit) ||
         (InGame(g) && (active == dressLimit ||
                        (plan.AllowComputerGM == 0 && active <= dressLimit && active > 9 && active > 0.7 * dressLimit))));
    if (listShortcut) {
      GoalieStep(league, g, random);
      return;
    }
    if (scratchable.Forwards + scratchable.Defence >= 3 && plan.UseDailyDressedList == 0 && ruleOn &&
        (!InGame(g) || IsMark(g.SideCoach(side), 'C')))
      PaceScratches(league, g, random, scratchable);
  }

  CountActivePlayersForGame(league, g, random);

  // Defence target.
  int target = static_cast<int>(dressLimit * 0.33 + 0.5);
  if (plan.ActiveDefencemen <= 3) target = 4 + plan.ActiveDefencemen;
  int excess = g.ActiveDefenceCount(side) - target;
  const int active = g.ActiveCount(side);
  if (active <= dressLimit && active > 9 && active >= 0.7 * dressLimit && (plan.AllowComputerGM == 0 || !ruleOn))
    excess = 0;
  RepeatPick(league, g, random, Pick::ScratchDefence, excess);
  RepeatPick(league, g, random, Pick::DressDefence, -excess);

  // Skater limit.
  if (g.ActiveCount(side) != dressLimit) {
    const int over = g.ActiveDefenceCount(side) + g.ActiveForwardCount(side) - dressLimit;
    RepeatPick(league, g, random, Pick::ScratchForward, over);
    RepeatPick(league, g, random, Pick::DressForward, -over);
  }

  GoalieStep(league, g, random);
}

}  // namespace kvx
