// Faceoffs: takers, the draw, statistics, lines and the winner's first play.

#include "engine/Faceoff.h"

#include <algorithm>
#include <cmath>

#include "engine/Game.h"
#include "engine/GameClock.h"
#include "engine/PlayStates.h"
#include "engine/ShooterChoice.h"
#include "engine/WriterHelpers.h"
#include "platform/text/Basic.h"

namespace kvx {
namespace {

using writer::AddJoinedLine;
using writer::Is;

// Trim() of a fixed field's text, viewed in place: the field's text has no
// trailing blank left, so only the leading blanks go.
std::string_view TrimmedField(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  return text.substr(i);
}

const PlayerRecord& OnIcePlayer(const GameState& s, int side, int k) {
  return s.SidePlayers(side, std::clamp(s.OnIce(side, std::clamp(k, 0, 6)), 0, kRosterSlots));
}
std::string CityOf(Game& game, int side) {
  return std::string(TrimmedField(game.League.Teams(std::clamp(game.State.SideTeam(side), 1, kMaxTeams)).City.View()));
}
// The trimmed city of a side's team, viewed in the league's record.
std::string_view CityView(const Game& game, int side) {
  return TrimmedField(game.League.Teams(std::clamp(game.State.SideTeam(side), 1, kMaxTeams)).City.View());
}
const std::string& NameRef(const Game& game, int side) {
  return game.State.PlayerNames(side, std::clamp(game.State.FaceoffTakerSlot(side), 0, kRosterSlots));
}
std::string_view PhraseOf(Game& game, int number) {
  const int variant = game.RandomInt(20);
  return game.Services.Phrase(game, variant, number);
}
// A zone faceoff's state read once: its zone ('D' for "FACEOFF-DEFENSE-",
// 'N' for "FACEOFF-NEUTRAL-"), its side and its step (1 or 2 each); no zone
// for any other state. The faceoff's tests of the exact states are tests of
// these, and each would otherwise compare the whole text again.
struct FaceoffSpot {
  char zone = 0;
  int side = 0;
  int step = 0;
};
FaceoffSpot FaceoffSpotOf(std::string_view state) {
  static_assert(play::kFaceoffDefensePrefix.size() == 16 && play::kFaceoffNeutralPrefix.size() == 16);
  FaceoffSpot at;
  if (state.size() != 19 || state[17] != '-') return at;
  const char side = state[16], step = state[18];
  if ((side != '1' && side != '2') || (step != '1' && step != '2')) return at;
  const std::string_view prefix = state.substr(0, 16);
  if (prefix == play::kFaceoffDefensePrefix) at.zone = 'D';
  else if (prefix == play::kFaceoffNeutralPrefix) at.zone = 'N';
  else return at;
  at.side = side - '0';
  at.step = step - '0';
  return at;
}

// The better wing of a side: left wing, or the right wing when his faceoff rating is higher.
// Worked out, not a jump: which wing rates higher is a guess.
int BetterWing(const GameState& s, int side) {
  int right = int{OnIcePlayer(s, side, 3).Faceoff > OnIcePlayer(s, side, 1).Faceoff};
  asm("" : "+r"(right));
  return 1 + 2 * right;
}

}  // namespace

void ChooseFaceoffTakers(Game& game) {
  GameState& s = game.State;
  s.FaceoffTaker(1) = s.FaceoffTaker(2) = 2;
  const bool bothThree = s.Skaters(1) == 3 && s.Skaters(2) == 3;
  for (int side = 1; side <= 2; ++side)
    if (s.Skaters(side) == 4 || bothThree) s.FaceoffTaker(side) = BetterWing(s, side);
  // Most plans always use the centre: both plans are read first, and the
  // loop runs only for a side whose plan picks the better taker.
  const auto planOf = [&](int side) -> const GamePlan& {
    return game.League.GamePlans(std::clamp(s.SideTeam(side), 1, kMaxTeams));
  };
  if ((int{planOf(1).FaceoffTaker == 1} | int{planOf(2).FaceoffTaker == 1}) == 0) return;
  for (int side = 1; side <= 2; ++side) {
    const GamePlan& plan = planOf(side);
    if (plan.FaceoffTaker != 1) continue;  // "Always Use Center"
    const int keep = game.RandomInt(2);
    const int bar = game.RandomInt(3);
    const PlayerRecord& current = OnIcePlayer(s, side, s.FaceoffTaker(side));
    if (keep == 1 || current.Faceoff <= bar + 4) continue;
    int x = current.Faceoff + (current.Position(2) == 1 ? 1 : 0);
    if (current.Position(1) != 1 && current.Position(3) != 1) {
      if (game.RandomInt(10) <= 7) x += game.RandomInt(3);
    }
    for (int k = 1; k <= 3; ++k) {
      if (s.OnIce(side, k) == 0) continue;
      const PlayerRecord& p = OnIcePlayer(s, side, k);
      const int value = p.Faceoff + (p.Position(2) == 1 ? 1 : 0);
      if (x < value) {
        x = value + game.RandomInt(3);
        s.FaceoffTaker(side) = k;
      }
    }
  }
}

void FaceoffStrengths(const Game& game, double rel[3]) {
  const GameState& s = game.State;
  double st[3] = {0, 0, 0};
  for (int side = 1; side <= 2; ++side)
    st[side] = 50 + (s.SidePlayers(side, std::clamp(s.FaceoffTakerSlot(side), 0, kRosterSlots)).Faceoff - 5) * 2.7;
  rel[0] = 0;
  for (int side = 1; side <= 2; ++side) {
    const int other = GameState::OtherSide(side);
    rel[side] = st[side] - st[other] + 50;
    if (s.Skaters(side) > s.Skaters(other)) rel[side] *= 1.05;
    if (s.Skaters(side) < s.Skaters(other)) rel[side] *= 0.95;
    if (s.SideCoach(side) == play::kHumanCoach && s.SideCoach(other) == play::kComputerCoach) rel[side] *= 1.1;
  }
}

void RunFaceoff(Game& game) {
  GameState& s = game.State;
  const LeagueRules& rules = game.League.Rules;
  const writer::ShortCopy<> stateCopy(s.CurrentPlayState);  // the play's state is rewritten below
  const std::string_view state = stateCopy.View();

  // Traces of the last play.
  s.PrevResult.clear();
  s.StartedWithFaceoff = 1;
  s.ZoneEntryOffside = s.FaceoffZonePass = s.PassReceiverSlot = s.CarrierSlot = 0;
  s.LastHitSlot = s.LastHitSide = s.DelayedPenaltyState = s.CallEntry = 0;
  if (s.ClockSeconds == 1200) {
    s.ExtraAttacker.Fill(0);
    s.GoaliePulled.Fill(0);
  }
  if (Is(s.GameOver, "Y")) {
    // The last play's per-line notes and faceoff marks go; its lines stay.
    GameState::ClearTexts(s.PbpNote);
    GameState::ClearTexts(s.FaceoffWords);
    s.ClearPbpLineNumbers(&GameState::PbpLineRow::FaceoffCodes, &GameState::PbpLineRow::FaceoffCodes2, &GameState::PbpLineRow::FaceoffPlayers);
    GameState::ClearTexts(s.PbpZoneLetter);
    return;
  }

  // Lines (with their notes and faceoff marks), welcome, takers, a goalie entering the game.
  s.ClearPbpLines();
  const long periodStart = rules.Minutes * 60L;
  // The tests of the period and the clock are and-ed as whole numbers, one
  // jump each: the faceoffs of a game come at every period and clock, and a
  // jump at each test is a guess.
  if ((int{s.Period == 1} & int{s.ClockSeconds == periodStart}) != 0) [[unlikely]]
    DescribeGameWelcome(game);
  ChooseFaceoffTakers(game);
  s.ComputerCalling = s.SummaryLineCount = s.PbpDisplayCount = 0;
  if ((int{s.Period < rules.Periods} & int{s.ClockSeconds < periodStart}) != 0) {
    for (int side = 1; side <= 2; ++side) {
      const int g = s.OnIce(side, 6);
      // Or-ed with one jump; a slot off the roster reads slot 0's time, which
      // the test then leaves out.
      const bool onRoster = static_cast<unsigned>(g) - 1u < static_cast<unsigned>(kRosterSlots);
      int seen = int{s.GoaliePulled(side) == 1} | int{!onRoster} | int{s.TimeOnIce(side, onRoster ? g : 0) != 0};
      asm("" : "+r"(seen));
      if (seen != 0) continue;
      const PlayerRecord& p = s.SidePlayers(side, g);
      s.AddPbpLine(s.PlayerNames(side, g) + " now in goal for " + CityOf(game, side), side);
      s.GoalieChangeText = CityOf(game, side) + " goalie change , now in goal ";
      const std::string number = Trim(p.UniformNumber.Text());
      if (!number.empty() && (Val(number) > 0 || number == "0" || number == "00"))
        s.GoalieChangeText += "  number " + number + " , ";
      s.GoalieChangeText += " " + Trim(p.FirstName.Text()) + " " + Trim(p.LastName.Text()) + " , ";
    }
  }

  // Names and marks of the play; the takers.
  writer::SetText(s.FaceoffLabel, std::string_view("FACEOFF"));
  writer::Put(s.FaceoffState, state);
  s.LastAssistName.clear();
  s.LastNamed.clear();
  s.DescName.clear();
  s.CarrierName.clear();
  s.CarrierSlot = s.AssistSlot1 = s.AssistSlot2 = s.HitOnPlay = s.SkipCarrierLine = s.ZonePassPlay = 0;
  s.ClearPbpLineNumbers(&GameState::PbpLineRow::Kind2);
  s.DescState2 = 1;
  for (int side = 1; side <= 2; ++side) s.FaceoffTakerSlot(side) = s.OnIce(side, std::clamp(s.FaceoffTaker(side), 0, 6));

  // A centre thrown out of the circle.
  {
    const int side = game.RandomInt(2);
    const int chance = game.RandomInt(100);
    const int anywhere = game.RandomInt(50);
    // The tests of whole numbers and-ed with one jump (hidden from the
    // compiler, which otherwise makes a jump of each); the state's text is
    // read only when they hold.
    int thrownOut = int{s.ManualEntry != 1} & int{chance <= 8} & int{s.Skaters(1) == 5} & int{s.Skaters(2) == 5} &
                    int{s.FaceoffTakerSlot(side) == s.OnIce(side, 2)} & int{s.OnIce(side, 2) != 0};
    asm("" : "+r"(thrownOut));
    if (thrownOut != 0 && (anywhere == 1 || !play::IsCenterFaceoff(state))) {
      AddJoinedLine(s, 0, {s.PlayerNames(side, s.OnIce(side, 2)), " is removed from the circle"});
      const int wing = BetterWing(s, side);
      s.FaceoffTaker(side) = wing;
      s.FaceoffTakerSlot(side) = s.OnIce(side, wing);
      AddJoinedLine(s, 0, {NameRef(game, side), " will take the draw"});
      s.AddPbpLine("..", 0);
      if (s.AllComputer != 1) {
        game.Display.SwapOnIceNameLabels(side, 2, wing);
        game.Display.RefreshGameScreen();
      }
    }
  }

  // Strengths and the draw.
  double rel[3] = {0, 0, 0};
  FaceoffStrengths(game, rel);
  writer::SetText(s.FaceoffStrategy, std::string_view("COMPUTER"));
  if (play::IsDefenseZoneFaceoff(state)) {
    s.FaceoffWinnerIdx = play::FaceoffStateSide(state) == 1 ? 2 : 1;
    const int a = s.FaceoffWinnerIdx;
    if (s.SideCoach(a) == play::kHumanCoach) {
      rel[a] += s.LastStrategy(a) == play::kBalanced ? 1 : -4;
      s.FaceoffStrategy = s.LastStrategy(a);
    }
  }
  int winner;
  if (s.ManualEntry == 1) {
    winner = game.Display.ManualEntryFaceoffWinner() == 2 ? 2 : 1;
  } else {
    const int total = std::max(1, static_cast<int>(RoundHalfEven(rel[1] + rel[2])));
    winner = game.RandomInt(total) <= rel[1] ? 1 : 2;
  }
  const int loser = GameState::OtherSide(winner);
  s.OffenseSide = winner;
  s.DefenseSide = loser;

  // Statistics.
  s.FaceoffWins(winner) += 1;
  {
    PlayerRecord& w = s.SidePlayers(winner, std::clamp(s.FaceoffTakerSlot(winner), 0, kRosterSlots));
    PlayerRecord& l = s.SidePlayers(loser, std::clamp(s.FaceoffTakerSlot(loser), 0, kRosterSlots));
    for (int scope = 2; scope <= 3; ++scope) {
      w.Stats(scope).FOW += 1;
      l.Stats(scope).FOL += 1;
    }
  }

  // Lines, zone letter, state.
  DescribeFaceoff(game);
  const int lastLine = std::clamp(s.PbpLineCount, 0, kPbpLineCapacity);
  // "FACEOFF-DEFENSE-1-2" or "FACEOFF-NEUTRAL-1-2" won by side 1, and the
  // same of side 2, mark the last line with the zone's letter.
  const FaceoffSpot spot = FaceoffSpotOf(state);
  if (spot.zone != 0 && spot.step == 2 && spot.side == winner)
    writer::Put(s.PbpLineZone(lastLine), std::string_view(&spot.zone, 1));
  writer::Put(s.LastFaceoffState, state);
  // A draw in a side's own zone ("FACEOFF-DEFENSE-1-1" or "-1-2" of side 1)
  // won by the other side.
  const bool wonInZone = spot.zone == 'D' && spot.side != winner;
  s.FaceoffWonInZone = wonInZone ? 1 : 0;
  if (wonInZone) s.DescState2 = 999;
  const int t = play::FaceoffStateSide(state);
  writer::Put(s.CurrentPlayState, play::kDefenseZone);
  const PlayResultText& r = s.CurrentPlayResult;
  s.ShotOnEmptyNet = (s.GoaliePulled(loser) == 1 && s.ExtraAttacker(loser) == 1 &&
                      writer::IsOneOf(r, play::kGoal, play::kSave, play::kMiss, play::kBlock)) ? 1 : 0;

  // The winner's first play.
  const bool listShown = s.AllComputer != 1 && Is(s.PlayUntil, play::kPlayUntilNone);
  game.Services.FindShooter(game);
  // In a game nobody watches and no target stops, a computer coach calls one
  // of the team calls, and the play in the defensive zone that follows picks
  // the carrier and the assists again before anything reads the assists: the
  // search's draws are only passed over.
  if (s.AllComputer == 1 && Is(s.PlayUntil, play::kPlayUntilNone) && Is(s.SideCoach(winner), play::kComputerCoach))
    PassOverAssists(game);
  else
    game.Services.FindAssists(game);
  if (listShown) game.Services.BuildPlayCallList(game);
  if (winner == s.FaceoffWinnerIdx && writer::IsOneOf(s.FaceoffStrategy, play::kDrawForward, play::kDrawBack)) {
    s.AfterFaceoff = 1;
    game.Services.FindShooter(game);
    game.Services.FindAssists(game);
    game.Services.BuildPlayCallList(game);
    s.CarrierName = Trim(s.SidePlayers(winner, std::clamp(s.CarrierSlot, 0, kRosterSlots)).ShortName.Text());
  }
  game.Services.DescribeAttackerPositions(game);
  if (s.SideCoach(winner) == play::kComputerCoach) {
    game.Services.ChooseComputerStrategy(game);
    writer::SetText(s.LastStrategy(winner), s.CurrentPlayCall.Text());
  }
  writer::SetText(s.CurrentPlayCall, s.LastStrategy(winner));
  s.PlaySide = winner;
  s.FaceoffDone = loser;

  // Play log.
  {
    PlayLogEntry& e = s.NextPlayLogEntry();
    s.PlayTime = 0;
    FormatPlayClock(game);
    e.Period = static_cast<std::uint8_t>(std::clamp(s.Period, 0, 255));
    {
      // The clock right-aligned in the five places of its column.
      const std::string_view clock = s.ClockText;
      const std::size_t shown = std::min<std::size_t>(clock.size(), 5);
      e.SetTime({std::string_view("     ", 5 - shown), clock.substr(clock.size() - shown)});
    }
    e.SetTeam(game.League.Teams(std::clamp(s.SideTeam(winner), 1, kMaxTeams)).Abbrev.Raw());
    e.SetEvent("Faceoff");
    {
      const std::string_view last =
          TrimmedField(s.SidePlayers(winner, std::clamp(s.FaceoffTakerSlot(winner), 0, kRosterSlots)).LastName.View());
      e.SetDetail({"Win(", last, ")"});
    }
    e.SetStrengthTag(s.Skaters(winner) > s.Skaters(loser) ? "PP" : s.Skaters(winner) < s.Skaters(loser) ? "PK" : "EV");
  }

  game.Services.UpdateManpowerState(game);
  if (s.Skaters(winner) < s.Skaters(loser) && loser == t && s.CurrentPlayCall == play::kClear)
    writer::Put(s.CurrentPlayCall, play::kBalanced);
  NotePlayLinePrefix(game);
  game.Services.RatePlayQuality(game);
  s.ComputerCalling = (!Is(s.PlayUntil, play::kPlayUntilNone) && !Is(s.InternetHost, "Y") && !Is(s.InternetClient, "Y")) ? 1 : 0;
  writer::SetText(s.FaceoffLabel, std::string_view("FACEOFF"));
  writer::SetText(s.FaceoffState, s.CurrentPlayState.Text());

  // A quick play after a won offensive-zone draw; a long game gets none.
  if (!Is(s.GameOver, "Y") && !Is(s.GameDone, "Y")) {
    s.ZoneFaceoff = 0;
    if (play::IsDefenseZoneFaceoff(s.LastFaceoffState) && s.CurrentPlayCall != play::kClear && loser == t &&
        s.Skaters(winner) >= s.Skaters(loser)) {
      if (game.RandomInt(100) <= 20) s.ZoneFaceoff = 1;
    }
    if (s.SideCoach(winner) == play::kHumanCoach && s.SideCoach(loser) == play::kComputerCoach && game.RandomInt(10) == 1)
      s.ZoneFaceoff = 0;
    // Limits of 61..80 plays a period and 201..240 a game: below both lowest
    // limits the two draws settle nothing and are passed over.
    if (s.PlayLogCount / std::max(1, s.Period) < 61 && s.PlayLogCount <= 201) {
      game.Random.Skip(2);
    } else {
      const int perPeriod = game.RandomInt(20) + 60;
      const int perGame = game.RandomInt(40) + 200;
      if (s.PlayLogCount / std::max(1, s.Period) >= perPeriod || s.PlayLogCount > perGame) s.ZoneFaceoff = 0;
    }
  }
}

void DescribeGameWelcome(Game& game) {
  GameState& s = game.State;
  if (game.Setup.NarratorMaster == 1 && game.Setup.NarratorFullPbp == 1 && s.AllComputer != 1) return;
  const std::string arena = Trim(game.League.Teams(std::clamp(s.SideTeam(2), 1, kMaxTeams)).Arena.Text());
  if (arena.size() < 5) {
    s.AddPbpLine("welcome to tonight's game");
  } else {
    s.AddPbpLine("welcome to " + arena);
    s.AddPbpLine("for tonight's game");
  }
  const bool playoff = s.PlayoffGame == "Y";
  const PlayoffRecord& po = game.League.Playoffs;
  const int n = std::clamp(s.SeriesNo, 0, 15);
  const int round = std::clamp(s.SeriesRound, 0, 5);
  const int wins[3] = {0, po.SeriesRoadWins(n), po.SeriesHomeWins(n)};
  const int g = wins[1] + wins[2] + 1;
  const int need = po.SeriesLength(round);
  const bool deciding = g == 2 * need - 1;
  if (playoff) {
    const int r = game.RandomInt(10);
    std::string line = r <= 3 ? "for game " : r <= 6 ? "it's game " : "game ";
    line += std::to_string(g);
    if (deciding) line += "!";
    s.AddPbpLine(line);
  }
  s.AddPbpLine("between " + CityOf(game, 1) + " and " + " " + CityOf(game, 2));
  if (playoff) {
    // Cities of the series' road (1) and home (2) teams, by the game side that holds each.
    const auto seriesCity = [&](int seriesSide) {
      const int team = seriesSide == 1 ? po.SeriesRoadTeam(n) : po.SeriesHomeTeam(n);
      return CityOf(game, s.SideTeam(1) == team ? 1 : 2);
    };
    if (deciding && round == 4)
      s.AddPbpLine(game.RandomInt(10) <= 2 ? "the cup is on the line!" : "this one is for the championship!");
    bool written = false;
    if (wins[1] != wins[2] && !deciding) {
      const int leader = wins[1] > wins[2] ? 1 : 2;
      if (wins[leader] == need - 1) {
        const std::string lc = seriesCity(leader), tc = seriesCity(3 - leader);
        const int r = game.RandomInt(10);
        if (r == 1) s.AddPbpLine(lc + " can send " + tc + " home");
        else if (r <= 4) s.AddPbpLine(lc + " is one win from moving on");
        else if (r <= 6) s.AddPbpLine(tc + " is a loss away from elimination");
        else s.AddPbpLine(lc + " can eliminate " + tc);
        written = true;
      }
    }
    if (!written && g > 1 && (wins[1] == wins[2] || !deciding)) {
      if (wins[1] == wins[2]) {
        s.AddPbpLine("all tied at " + std::to_string(wins[1]));
      } else {
        const int leader = wins[1] > wins[2] ? 1 : 2;
        s.AddPbpLine(seriesCity(leader) + " leads the series " + std::to_string(wins[leader]) + "-" +
                     std::to_string(wins[3 - leader]));
      }
    }
  }
  s.AddPbpLine("..");
}

void DescribeFaceoff(Game& game) {
  GameState& s = game.State;
  const int off = s.OffenseSide == 2 ? 2 : 1;
  const int lose = GameState::OtherSide(off);
  const PlayStateText& state = s.CurrentPlayState;
  // Views of the league's city and the game's name: neither changes while the lines are written.
  const std::string_view cityOff = CityView(game, off);
  const std::string_view nameOff = NameRef(game, off);

  GameState::ClearTexts(s.SummaryLines);
  s.SummaryLineCount = 1;
  {
    std::string& summary = s.SummaryLines(1);
    writer::JoinInto(summary, {nameOff, " wins the faceoff for ", cityOff});
  }

  // Spot line (empty when the state names no spot), written straight into its
  // line when a draw picks it.
  enum class Spot { None, Centre, Zone, Neutral };
  // "FACEOFF-DEFENSE-1-2" and "-2-2" name the zone, "FACEOFF-NEUTRAL-1-2"
  // and "-2-2" the neutral zone.
  const FaceoffSpot at = FaceoffSpotOf(state);
  const bool named = at.step == 2;
  const Spot spotKind = Is(state, play::kFaceoffCenter2) ? Spot::Centre
                        : named && at.zone == 'D'        ? Spot::Zone
                        : named && at.zone == 'N'        ? Spot::Neutral
                                                         : Spot::None;
  const int spotSide = spotKind == Spot::Zone ? at.side : 0;
  const auto addSpot = [&] {
    switch (spotKind) {
      case Spot::Centre: AddJoinedLine(s, 0, {"faceoff upcoming at center ice"}); break;
      case Spot::Zone: AddJoinedLine(s, 0, {"faceoff in the ", CityView(game, spotSide), " zone"}); break;
      case Spot::Neutral: AddJoinedLine(s, 0, {"faceoff in the neutral zone"}); break;
      case Spot::None: AddJoinedLine(s, 0, {}); break;
    }
  };
  if (game.RandomInt(4) == 1) addSpot();

  // Tension. Each side's penalty minutes must pass a drawn bar of at least
  // 1 + 3 a period, and only the first three periods count: when the minutes
  // or the period settle the test for every draw, the seven draws are passed over.
  const int lowestBar = 1 + 3 * s.Period;
  if (s.Period >= 4 || (s.Period >= 1 && (s.PenaltyMinutes(1) <= lowestBar || s.PenaltyMinutes(2) <= lowestBar))) {
    game.Random.Skip(7);
  } else {
    const int a = game.RandomInt(3), b = game.RandomInt(5), c = game.RandomInt(3), d = game.RandomInt(5);
    const int e = game.RandomInt(3), f = game.RandomInt(3), g = game.RandomInt(3);
    if (s.PenaltyMinutes(1) > b + (a + 2) * s.Period && s.PenaltyMinutes(2) > d + (c + 2) * s.Period &&
        (e == 1 || s.ClockSeconds == 1200) && std::abs(s.Score(1) - s.Score(2)) <= f && s.Period >= g && s.Period < 4) {
      const auto qualifies = [&](int side) {
        bool any = false;
        for (int k = 1; k <= 5; ++k) {
          const double limit = 1 + 3 * game.Rnd();
          if (s.FightRates(1, side, std::clamp(s.OnIce(side, k), 0, kRosterSlots)) > limit) any = true;
        }
        return any;
      };
      if (qualifies(1) && qualifies(2)) {
        s.Grudge = 1;
        s.FaceoffTension = 1;
        const int r = game.RandomInt(10);
        if (s.ClockSeconds == 1200)
          s.AddPbpLine(r == 1 ? "angry faces to start the period" : (r == 3 || r == 4) ? "chippy skaters take the ice"
                                                                                        : "tension on the ice to start the period");
        else
          s.AddPbpLine(r == 1 ? "angry faces for the faceoff" : (r == 3 || r == 4) ? "chippy skaters take the ice" : "tension on the ice");
      }
    }
  }

  // Takers and puck drop; at least one opening line.
  // The takers' line is written only when a draw picks it.
  // The takers' line, written in its own buffer.
  const auto addTakers = [&] {
    std::string& text = s.PbpLines(AddJoinedLine(s, 0, {}));
    for (int side = 1; side <= 2; ++side) {
      const PlayerRecord& p = s.SidePlayers(side, std::clamp(s.FaceoffTakerSlot(side), 0, kRosterSlots));
      if (side == 2) text += " vs. ";
      text.append(TrimmedField(p.LastName.View())).append("(").append(std::to_string(p.Faceoff)).append(")");
    }
  };
  if (game.RandomInt(6) == 1) addTakers();
  // The drop line is the phrase as the table holds it (viewed, not copied),
  // told of the linesman away from centre ice.
  std::string_view drop;
  const auto dropLine = [&]() -> std::string_view {
    const std::string_view text = PhraseOf(game, 159);
    if (!play::IsCenterFaceoff(state) && TrimView(text) == "The ref drops the puck") return "the linesman drops the puck";
    return text;
  };
  if (game.RandomInt(3) == 1) {
    drop = dropLine();
    s.AddPbpLine(drop, 0);
  }
  if (s.PbpLineCount == 0) {
    const int r = game.RandomInt(10);
    if (r == 2 && drop.empty()) drop = dropLine();
    if (r == 1)
      addTakers();
    else if (r == 2)
      s.AddPbpLine(drop, 0);
    else
      addSpot();
  }
  s.FaceoffCodes2(s.PbpLineCount) = 1;
  s.FaceoffPlayers(s.PbpLineCount) = off;

  // The win.
  if (game.RandomInt(10) <= 8) {
    const int v = game.RandomInt(113);
    switch (v) {
      case 1: AddJoinedLine(s, off, {cityOff, " ", PhraseOf(game, 160)}); break;
      case 2: AddJoinedLine(s, off, {cityOff, " wins the draw cleanly"}); break;
      case 3: AddJoinedLine(s, off, {cityOff, " wins it cleanly"}); break;
      case 4: AddJoinedLine(s, off, {cityOff, " gets possession"}); break;
      case 5: AddJoinedLine(s, off, {cityOff, " ", PhraseOf(game, 161)}); break;
      case 6: AddJoinedLine(s, off, {cityOff, " wins the draw"}); break;
      case 7: AddJoinedLine(s, off, {nameOff, " ", PhraseOf(game, 160)}); break;
      case 8: AddJoinedLine(s, off, {nameOff, " wins the faceoff"}); break;
      case 9: AddJoinedLine(s, off, {nameOff, " controls the draw"}); break;
      case 10: AddJoinedLine(s, off, {nameOff, " wins it cleanly"}); break;
      case 11: AddJoinedLine(s, off, {nameOff, " wins it for ", cityOff}); break;
      case 12: AddJoinedLine(s, off, {nameOff, " draws it back"}); break;
      default: AddJoinedLine(s, off, {nameOff, " wins the faceoff"}); break;
    }
  } else {
    static constexpr const char* kBattle[] = {"", "tied up", "battling in the faceoff circle", "tied up in the faceoff circle",
                                              "still battling for possession", "battling for possession"};
    s.AddPbpLine(kBattle[game.RandomInt(5)], 0);
    static constexpr const char* kComesAway[] = {"", " comes away with it", " has it now", " gets possession", " gets the puck",
                                                 " wins it"};
    const int r = game.RandomInt(8);
    if (r <= 5) AddJoinedLine(s, off, {cityOff, kComesAway[r]});
    else if (r == 6) AddJoinedLine(s, off, {nameOff, " kicks it out"});
    else if (r == 7) {
      AddJoinedLine(s, lose, {NameRef(game, lose), " kicks it out"});
      AddJoinedLine(s, off, {"but ", cityOff, " comes away with it"});
    } else {
      AddJoinedLine(s, off, {cityOff, " wins the draw"});
    }
  }

  s.OutletReceiverSlot = s.FaceoffTakerSlot(off);
  s.PbpLineSide(s.PbpLineCount) = off;
  s.ZonePassPlay = 0;
  if (game.Setup.NarratorFaceoffs == 1) {
    std::string note = s.LastPbpLine();
    const auto endsWith = [&](std::string_view w) { return note.size() >= w.size() && note.compare(note.size() - w.size(), w.size(), w) == 0; };
    if (play::StartsWith(note, "but") || endsWith("out") || endsWith("draw") || endsWith("it") || endsWith("now")) {
      const int r = game.RandomInt(10);
      if (r <= 5) note.assign(nameOff).append(" wins it for ").append(cityOff);
      else if (r <= 7) note.assign(nameOff).append(" ").append(PhraseOf(game, 160));
      else note.assign(cityOff).append(" ").append(PhraseOf(game, 160));
    }
    s.PbpNote(s.PbpLineCount) = note;
  }
  s.AddPbpLine("..", off);
  // The opening lines above always leave at least one line, and the line
  // marked there stays among the play's lines (lines are only added since):
  // a marked line is always found, and none needs to be marked again.
  s.FaceoffLineIndex = std::clamp(s.PbpLineCount - 1, 1, 3);
}

}  // namespace kvx
