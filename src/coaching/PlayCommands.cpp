// The game logic of the play commands. The game screen's buttons, the keyboard
// and the computer coach all come through here, so a call takes the same road
// whoever makes it. Panels, captions and messages are the game screen's.

#include "coaching/PlayCommands.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "coaching/Manpower.h"
#include "coaching/PlayBox.h"
#include "engine/Faceoff.h"
#include "engine/Game.h"
#include "engine/GameClock.h"
#include "engine/GamePreparation.h"
#include "engine/PlayResolution.h"
#include "engine/PlayStates.h"
#include "engine/WriterHelpers.h"
#include "platform/text/Basic.h"

namespace kvx {

using writer::Is;

namespace {

// Bound on the steps of one faceoff sequence (at most a first and a second step).
constexpr int kFaceoffSequenceSteps = 4;

void RunPlay(Game& game) {
  ++game.State.PlaysStarted;
  FindResult(game);
}

// The lineup check before a human side plays; a computer side's lines are its own.
bool LineupValid(Game& game, int side) {
  GameState& s = game.State;
  s.OffenseSide = side;
  s.DefenseSide = GameState::OtherSide(side);
  s.Side = side;
  if (!Is(s.SideCoach(side), play::kHumanCoach)) return true;
  s.UserLinesSet = 1;
  ValidateHumanLineup(game);
  s.Side = side;
  return s.UserLinesSet == 1;
}

std::string_view City(Game& game, int side) {
  return TrimView(game.League.Teams(std::clamp(game.State.SideTeam(side), 1, kMaxTeams)).City.View());
}

// The closing sentence of a game decided by a penalty shot or the shootout.
void AddGameOverLines(Game& game) {
  GameState& s = game.State;
  if (!Is(s.GameOver, "Y") || (s.PbpLineCount > 0 && Is(s.LastPbpLine(), "Game Over"))) return;
  const int line = s.AddPbpLine("Game Over", 0);
  s.PbpLineShown(line) = 1;
  std::string_view opening = " the final score , ";
  if (s.Score(1) == s.Score(2)) {
    opening = " at the end of regulation , the score , ";
    if (s.Period > game.League.Rules.Periods) opening = " at the end of overtime , the score , ";
  }
  int extra[3] = {0, 0, 0};
  if (s.ShootoutGoals(1) + s.ShootoutGoals(2) > 0) extra[s.ShootoutGoals(1) >= s.ShootoutGoals(2) ? 1 : 2] = 1;
  s.SummarySide1 = s.Score(1) + s.ShootoutGoals(1) < s.Score(2) + s.ShootoutGoals(2) ? 2 : 1;
  s.SummarySide2 = GameState::OtherSide(s.SummarySide1);
  writer::Put(s.PeriodSummary, opening);
  for (int side : {s.SummarySide1, s.SummarySide2})
    s.PeriodSummary.append(" ").append(City(game, side)).append(" ").append(Str(s.Score(side) + extra[side])).append(" , ");
}

void ClearAttemptLines(GameState& s) {
  s.ClearPbpLines();
  s.SummaryLines.Fill({});
  s.SummaryLineCount = 0;
  s.PbpDisplayCount = 0;
  s.PlayTime = 0;
}

template <typename F>
void CountBothScopes(PlayerRecord& p, F add) {
  add(p.Stats(2));
  add(p.Stats(3));
}

}  // namespace

double PenaltyShotGoalChance(int penShot, int goalieRating) {
  const double chance = 300 + (penShot - 6.2) * 45 + (6.5 - goalieRating / 10.0) * 20;
  return std::clamp(chance, 100.0, 600.0);
}

namespace {

// The checking build's comparison of the line change shown before the call
// with one worked out afresh. Every build compiles it, so it keeps up with the
// code it checks; only the checking build calls it.
[[maybe_unused]] void CheckLineChangeShown(Game& game) {
  GameState& s = game.State;
  const int shown = s.LineChangeShown, made = s.LineChangeMade;
  const std::string mark = s.LineChangeMark;
  const double strength = s.PlayStrength;
  ShowLineChangeMade(game);
  if (s.LineChangeShown != shown || s.LineChangeMade != made || s.LineChangeMark != mark ||
      std::bit_cast<std::uint64_t>(s.PlayStrength) != std::bit_cast<std::uint64_t>(strength)) {
    std::fprintf(stderr, "line change: the places or strengths changed after it was shown\n");
    std::abort();
  }
}

void RunOffenseCommand(Game& game, bool lineChangeShown) {
  GameState& s = game.State;
  s.PauseAfterPlay = 0;
  const int side = s.OffenseSide == 2 ? 2 : 1;
  s.Side = side;
  s.TeamNo = s.SideTeam(side);
  game.Services.CountActivePlayersForGame(game);
  if (!LineupValid(game, side)) return;

  const int other = GameState::OtherSide(side);
  // The short-handed "Clear" against an empty net is a shot by a random skater
  // (the panel offering it is shown whenever someone watches).
  if (s.AllComputer == 0 && s.Skaters(side) < s.Skaters(other) && Is(s.CurrentPlayCall, play::kClear) &&
      s.GoaliePulled(other) == 1) {
    s.CallEntry = game.RandomInt(5);
    if (s.OnIce(side, s.CallEntry) == 0) s.CallEntry = game.RandomInt(2) + 3;
    s.AssistSlot1 = 0;
    s.AssistSlot2 = 0;
    writer::Put(s.CurrentPlayCall, play::kShoot);
  }
  // The call stands in the current call; the texts that remember it are set in
  // the buffers they have.
  const std::string& call = s.CurrentPlayCall;
  writer::Put(s.PrevCall, call);
  // The computer coach showed the change just before choosing the call. For a
  // computer side nothing since touches what it is worked out from (the
  // state, the side, its places before and now, the strengths, the saved
  // strength): the call, the side's counts and the lineup check write none of
  // them, so it stands. A human side's lineup check may move its places.
  if (!lineChangeShown || Is(s.SideCoach(side), play::kHumanCoach)) ShowLineChangeMade(game);
  else if constexpr (kChecksWatches) CheckLineChangeShown(game);
  writer::Put(s.LastStrategy(side), call);

  if (play::IsFaceoffState(s.CurrentPlayState)) {
    s.LineChangeMark.clear();
    ContinueRoutine(game);
    return;
  }
  s.LastFaceoffState.clear();
  bool pause = Is(s.LineChangeMark, "LINE-CHANGE-MADE");
  if (s.Skaters(other) < s.Skaters(side)) pause = Is(s.CurrentPlayState, play::kDefenseZone);
  if (pause) {
    // The other side may answer the line change before the play runs.
    s.ResumeState = s.CurrentPlayState;
    s.SavedPlayCall = call;
    s.SavedOffenseSide = side;
    s.LastOffenseSide = side;
    writer::Put(s.CurrentPlayState, play::kContinueBox);
    if (s.AllComputer == 0 && Is(s.PlayUntil, play::kPlayUntilNone)) SetPlayBox(game);
    return;
  }
  RunPlay(game);
}

}  // namespace

void OffenseCommandClicked(Game& game) { RunOffenseCommand(game, false); }

void OffenseCommandAfterLineChangeShown(Game& game) { RunOffenseCommand(game, true); }

void ContinueRoutine(Game& game) {
  GameState& s = game.State;
  if (Is(s.InternetClient, "Y")) return;
  s.OffenseSide = s.DefenseSide == 2 ? 2 : 1;
  s.DefenseSide = GameState::OtherSide(s.OffenseSide);
  if (play::IsFaceoffState(s.CurrentPlayState) && Is(s.PlayUntil, play::kPlayUntilNone)) {
    s.Side = s.OffenseSide;
    game.Services.UpdateManpowerState(game);
  }

  for (int step = 1; step <= kFaceoffSequenceSteps; ++step) {
    PlayStateText& state = s.CurrentPlayState;
    if (!play::IsFaceoffState(state)) {
      // Resume the play that waited for the other side's line change.
      state = s.ResumeState;
      s.CurrentPlayCall = s.SavedPlayCall;
      s.OffenseSide = s.SavedOffenseSide == 2 ? 2 : 1;
      s.DefenseSide = GameState::OtherSide(s.OffenseSide);
      RunPlay(game);
      return;
    }
    const bool firstStep = Is(state, play::kFaceoffCenter1) || std::string_view(state).ends_with("-1");
    if (firstStep) {
      // The visitors set their lines first.
      if (Is(state, play::kFaceoffCenter1)) {
        s.OffenseSide = 1;
        s.DefenseSide = 2;
        if (Is(s.SideCoach(1), play::kComputerCoach)) {
          s.Side = 1;
          game.Services.SelectNextShiftUnits(game);
        }
        LineupValid(game, 1);
        writer::Put(state, play::kFaceoffCenter2);
      } else {
        if (!LineupValid(game, 1)) return;
        state.SetLastChar('2');
      }
      s.ClockSide = 2;
      s.OffenseSide = 2;
      s.DefenseSide = 1;
      // The home side has the last change.
      if (!Is(s.SideCoach(2), play::kComputerCoach)) return;
      s.Side = 2;
      game.Services.SelectNextShiftUnits(game);
      continue;
    }
    // The second step: the home lineup, then the draw.
    if (!LineupValid(game, 2)) return;
    const bool clearsMark = play::StartsWith(state, "FACEOFF-DEFENSE-1") || play::StartsWith(state, "FACEOFF-NEUTRAL-1");
    if (clearsMark) s.LineChangeMark.clear();
    if (!play::StartsWith(state, "FACEOFF-DEFENSE-2")) writer::Put(s.LastStrategy(s.OffenseSide), s.CurrentPlayCall.Text());
    RunFaceoff(game);
    RunPlay(game);
    if (!Is(s.PlayUntil, play::kPlayUntilNone)) SetPlayBox(game);
    return;
  }
}

void PenetrateCalled(Game& game) {
  GameState& s = game.State;
  s.CurrentPlayCall = play::kPenetrate;
  s.AfterFaceoff = 0;
  s.ZoneFaceoff = 0;
  RunPlay(game);
}

void OffenseCalledRetreat(Game& game) {
  game.State.CurrentPlayCall = play::kRetreat;
  RunPlay(game);
}

void PlayCallListDoubleClickCalled(Game& game) {
  GameState& s = game.State;
  const int side = s.OffenseSide == 2 ? 2 : 1;
  const int chosen = s.ChosenEntry;
  const int carrierEntry = s.CallEntry;
  const int prevCarrier = s.CarrierSlot;
  s.LastAssistName.clear();
  s.LastNamed.clear();
  std::string_view call = play::kPlayTo;
  int target = 0;
  if (chosen == carrierEntry) target = chosen;
  const int pos = chosen >= 1 && chosen <= 6 ? s.SetPlayPosition(chosen) : 0;
  if (target == 0 && pos >= 3 && pos <= 5) {
    const int r = game.RandomInt(100);
    static constexpr int kChance[4] = {1, 30, 60, 90};
    if (r <= kChance[std::clamp(s.ShotTag(chosen), 0, 3)]) {
      target = chosen;
      call = play::kPlayShoot;
    }
  }
  if (target > 0 && target == carrierEntry) call = play::kShoot;
  if (target > 0 && (target > 6 || s.OnIce(side, target) == 0)) target = 0;
  if (target == 0) {
    call = play::kPlayTo;
  } else {
    if (chosen == carrierEntry) call = play::kPlayShoot;
    s.CallEntry = target;
    s.CarrierSlot = s.OnIce(side, target);
    s.CarrierName = Trim(s.SidePlayers(side, s.CarrierSlot).LastName.Text());
    if (s.CarrierSlot != prevCarrier) {
      s.AssistSlot2 = s.AssistSlot1;
      s.AssistSlot1 = prevCarrier;
    }
  }
  if (s.CarrierSlot == s.AssistSlot2) {
    s.AssistSlot2 = 0;
    s.AssistName2.clear();
  }
  if (s.CarrierSlot == s.AssistSlot1) {
    s.AssistSlot1 = 0;
    s.AssistName1.clear();
  }
  if (s.AssistSlot1 == s.AssistSlot2) {
    s.AssistSlot2 = 0;
    s.AssistName2.clear();
  }
  writer::Put(s.CurrentPlayCall, call);
  RunPlay(game);
}

void PenaltyShotCommandClicked(Game& game) {
  GameState& s = game.State;
  if (Is(s.InternetClient, "Y")) return;
  const int off = s.OffenseSide == 2 ? 2 : 1;
  const int def = GameState::OtherSide(off);
  s.DefenseSide = def;
  ++s.PlaysStarted;
  NotePlayLinePrefix(game);
  const int shooterSlot = std::clamp(s.CarrierSlot, 0, kRosterSlots);
  const int goalieSlot = std::clamp(s.OnIce(def, 6), 0, kRosterSlots);
  PlayerRecord& shooter = s.SidePlayers(off, shooterSlot);
  PlayerRecord& goalie = s.SidePlayers(def, goalieSlot);
  s.GoalChance = PenaltyShotGoalChance(shooter.PenShot, goalie.Goalie);
  writer::Put(s.CurrentPlayResult, play::kSave);
  if (game.RandomInt(1000) <= s.GoalChance) writer::Put(s.CurrentPlayResult, play::kGoal);
  if (game.RandomInt(100) == 1) writer::Put(s.CurrentPlayResult, play::kNoShot);
  // Without a shooter there is no shot to count (the draws above keep their order).
  if (shooterSlot < 1) writer::Put(s.CurrentPlayResult, play::kNoShot);
  ClearAttemptLines(s);
  FormatGoalTime(game);
  if (s.PenaltySummaryCount >= 1) {
    std::string& entry = s.PenaltySummary(std::min(s.PenaltySummaryCount, kPenaltySummaryCapacity));
    entry = Str(s.Period) + " " + Right("    " + s.ClockText, 5) + " " + entry;
  }
  const int period = GameState::PeriodSlot(s.Period);
  if (Is(s.CurrentPlayResult, play::kSave)) {
    s.Shots(off) += 1;
    s.PeriodShots(off, period) += 1;
    CountBothScopes(shooter, [](StatLine& l) { l.PenShotAtt += 1; l.SOG += 1; });
    CountBothScopes(goalie, [](StatLine& l) { l.Saves += 1; l.PenShotsFaced += 1; });
    goalie.SaveStreak += 1;
    s.GameCounterE(def) += 1;
  } else if (Is(s.CurrentPlayResult, play::kGoal)) {
    s.Score(off) += 1;
    s.PeriodGoals(period, off) += 1;
    s.Shots(off) += 1;
    s.PeriodShots(off, period) += 1;
    CountBothScopes(shooter, [](StatLine& l) { l.PenShotAtt += 1; l.PenShotGoals += 1; l.Goals += 1; l.SOG += 1; });
    CountBothScopes(goalie, [](StatLine& l) { l.GA += 1; l.PenShotsFaced += 1; l.PenShotSaves += 1; });
    game.League.Teams(std::clamp(s.SideTeam(off), 1, kMaxTeams)).StrengthGoalsPenaltyShot(3) += 1;
    s.GoalScorers(std::clamp(s.Score(off), 0, kGoalCapacity), off) = shooterSlot;
    goalie.SaveStreak = 0;
    s.GameCounterE(def) = 0;
    const TeamRecord& team = game.League.Teams(std::clamp(s.SideTeam(off), 1, kMaxTeams));
    s.AddScoringSummary(Str(s.Period) + " " + Right("     " + s.ClockText, 5) + " " + " PN  " + Trim(team.Abbrev.Text()) +
                        " " + Trim(shooter.FirstName.Text()) + " " + Trim(shooter.LastName.Text()) + "(" +
                        Trim(Str(shooter.Stats(2).Goals)) + ") - Penalty Shot");
  }
  // PLACEHOLDER (attempt lines): one line until the game screen's own lines land.
  s.AddPbpLine(Trim(shooter.LastName.Text()) + (Is(s.CurrentPlayResult, play::kGoal) ? " scores on the penalty shot!"
                                                : " is stopped on the penalty shot"), off);
  AddGameOverLines(game);
  game.Display.ShowPlayByPlay();
  if (s.AllComputer != 1) game.Display.RefreshGameScreen();
  if (Is(s.GameOver, "Y")) {
    EndGame(game);
    return;
  }
  s.CurrentPlayState = Is(s.CurrentPlayResult, play::kGoal) ? std::string(play::kFaceoffCenter1)
                                                           : play::FaceoffState(play::kFaceoffDefensePrefix, def, 1);
  SetPlayBox(game);
}

void ShootoutCommandClicked(Game& game) {
  GameState& s = game.State;
  if (s.CarrierSlot <= 0) {
    game.Display.MessageBox("You must select a shooter!", "You must select a shooter!");
    return;
  }
  if (Is(s.InternetClient, "Y")) return;
  const LeagueRules& rules = game.League.Rules;
  const int off = s.OffenseSide == 2 ? 2 : 1;
  const int def = GameState::OtherSide(off);
  ++s.PlaysStarted;
  ClearAttemptLines(s);
  s.ShootoutStarted = 1;
  s.DefenseSide = def;
  const int round = std::clamp(s.ShootoutRound, 1, kShootoutRoundCapacity);
  const int shooterSlot = std::clamp(s.CarrierSlot, 0, kRosterSlots);
  const int goalieSlot = std::clamp(s.OnIce(def, 6), 0, kRosterSlots);
  PlayerRecord& shooter = s.SidePlayers(off, shooterSlot);
  PlayerRecord& goalie = s.SidePlayers(def, goalieSlot);
  double chance = PenaltyShotGoalChance(shooter.PenShot, goalie.Goalie);
  if (s.ShootoutRound >= game.RandomInt(3) + 2) chance *= off == 1 ? 0.5 : 1.5;
  if (off == 2 && s.ShootoutRound >= game.RandomInt(3) + 4) chance = s.ShootoutGoals(1) == s.ShootoutGoals(2) ? 1000 : 0;
  if (s.ShootoutRound >= game.RandomInt(3) && s.PlayLogCount > game.RandomInt(20) + 230)
    chance = off == s.ShootoutFavouredSide ? 1000 : 0;
  s.GoalChance = chance;
  const bool goal = game.RandomInt(1000) <= chance;
  s.CurrentPlayResult = goal ? "SHOOTOUT-GOAL" : "SHOOTOUT-MISS";
  s.ShotFlag(off, shooterSlot) = 1;
  CountBothScopes(shooter, [](StatLine& l) { l.PenShotAtt += 1; });
  CountBothScopes(goalie, [](StatLine& l) { l.PenShotsFaced += 1; });
  const TeamRecord& team = game.League.Teams(std::clamp(s.SideTeam(off), 1, kMaxTeams));
  // The round's line of the shootout table, written in its own text: the team,
  // the shooter and the goalie in fifteen columns each, then the mark.
  std::string& names = s.ShootoutNames(round, off);
  names.reserve(writer::kTextRoom);
  names.assign(TrimView(team.Abbrev.View()));
  for (const PlayerRecord* p : {&shooter, &goalie}) {
    const std::string_view name = p->ShortName.View().substr(0, 15);
    names.append(" ").append(name).append(15 - name.size(), ' ');
  }
  if (goal) {
    s.BoxFlag4 = 0;
    s.ShootoutMarks(round, off) = "G";
    s.ShootoutGoals(off) += 1;
    s.GoalScorers(std::clamp(s.Score(off) + s.ShootoutGoals(off), 0, kGoalCapacity), off) = shooterSlot;
    CountBothScopes(shooter, [](StatLine& l) { l.PenShotGoals += 1; });
    CountBothScopes(goalie, [](StatLine& l) { l.PenShotSaves += 1; });
    names.append(" G");
  } else {
    s.ShootoutRound = std::min(s.ShootoutRound, kShootoutRoundCapacity);
    s.ShootoutMarks(round, off) = "X";
    names.append(" X");
  }
  if (s.ShootoutGoals(1) != s.ShootoutGoals(2)) {
    const int leader = s.ShootoutGoals(1) > s.ShootoutGoals(2) ? 1 : 2;
    s.Goalie1Slot = s.GoalieSlot(leader);
    s.Goalie2Slot = s.GoalieSlot(GameState::OtherSide(leader));
  } else {
    s.Goalie1Slot = 0;
    s.Goalie2Slot = 0;
  }

  // Over when one side cannot catch up with the shots it has left.
  const int rounds = (Is(s.PlayoffGame, "Y") ? rules.PlayoffShootout : rules.ShootOut) + 2;
  const int left = std::max(0, rounds - s.ShootoutRound);
  const int leftVisitors = left;
  const int leftHome = off == 1 ? left + 1 : left;
  s.GameOver = "N";
  if (s.ShootoutGoals(1) + leftVisitors < s.ShootoutGoals(2) || s.ShootoutGoals(2) + leftHome < s.ShootoutGoals(1))
    s.GameOver = "Y";

  // PLACEHOLDER (attempt lines): one line until the game screen's own lines land.
  writer::AddJoinedLine(s, off, {TrimView(shooter.LastName.View()), goal ? " scores in the shootout!" : " is stopped in the shootout"});
  AddGameOverLines(game);
  game.Display.ShowPlayByPlay();
  if (s.AllComputer != 1) game.Display.RefreshGameScreen();
  if (Is(s.GameOver, "Y")) {
    EndGame(game);
    return;
  }
  if (off == 2) s.ShootoutRound = std::min(s.ShootoutRound + 1, kShootoutRoundCapacity);
  s.OffenseSide = def;
  s.DefenseSide = off;
  s.ShootoutWinnerSide = def;
  SetPlayBox(game);
}

}  // namespace kvx
