// The closing steps of the play-by-play writer: the state, side and carrier of
// the next play, the end of the period, the stoppage momentum and the notes.

#include "engine/NextState.h"

#include <algorithm>
#include <array>
#ifdef KVX_CHECK_WATCHES
#include <cstdio>
#include <cstdlib>
#endif
#include <string>

#include "engine/DefendingPlayers.h"
#include "engine/FixedTexts.h"
#include "engine/Penalties.h"
#include "engine/PlayStates.h"
#include "engine/SettledDraws.h"
#include "engine/ShooterChoice.h"
#include "engine/WriterHelpers.h"
#include "platform/text/SameText.h"

namespace kvx {
namespace {

using namespace writer;

bool BeginsOrEndsWith(const std::string& line, const std::string& name) {
  if (name.empty()) return false;
  const std::string_view t = TrimView(line);
  return BeginsWithText(t, name) || EndsWithText(t, name);
}

bool HoldsStick(const GameState& s, int side, int position) {
  const int slot = s.OnIce(side, position);
  return slot > 0 && s.NoStick(side, slot) == 0;
}

// A possession phrase (100 to 102) of a random variant; the group is drawn first.
std::string_view PossessionPhrase(Game& game) {
  const int group = 99 + game.RandomInt(3);
  return game.Services.Phrase(game, game.RandomInt(20), group);
}

std::string_view PassPhrase(Game& game) { return TrimView(game.Services.Phrase(game, game.RandomInt(20), 64)); }

void OffensiveZoneSetUp(Game& game) {
  GameState& s = game.State;
  const int o = s.OffenseSide;
  s.OutletReceiverSlot = 0;
  s.PassFromSlot = 0;
  if (s.CurrentRebound == play::kReboundOffenseZone) {
    s.OutletReceiverSlot = 0;
    s.CarrierSlot = 0;
  } else if (s.CurrentPlayCall != play::kClear) {
    // The pass that put the puck on the new carrier's stick.
    game.Services.Describe(game, Description::DescribePassAfterShot);
  }
  if (s.AllComputer != 1 && s.PlayUntil == play::kPlayUntilNone) game.Services.BuildPlayCallList(game);
  s.PassFromSlot = 0;
  game.Services.FindShooter(game);
  s.CallEntry = std::clamp(s.CallEntry, 0, 6);
  writer::Put(s.CarrierName, NameOf(s, o, s.CarrierSlot));
  FindCoveringDefender(game);
  game.Services.DescribeAttackerPositions(game);
  s.SetPlayPosition(s.CallEntry) = s.CallEntry <= 3 ? 1 : 5;

  if (s.PbpLineCount <= 0 || s.CurrentPlayCall == play::kPenetrate) return;
  const int last = std::min(s.PbpLineCount, kPbpLineCapacity);
  if (BeginsOrEndsWith(s.PbpLines(last), s.CarrierName) && s.CurrentPlayResult != play::kResultPass) return;
  if ((last < 2 || s.PbpLines(last - 1) != "..") && s.CurrentPlayResult != play::kSave) {
    writer::Put(s.PbpLines(last), ".. ");
    s.PbpLineSide(last) = o;
    if (s.PbpLineCount < kPbpLineCapacity) s.PbpLineCount += 1;
  }
  const int at = std::min(s.PbpLineCount, kPbpLineCapacity);
  const std::string_view phrase = PossessionPhrase(game);
  const bool named = at >= 2 && BeginsOrEndsWith(s.PbpLines(at - 1), s.CarrierName);
  // The line is written in its own buffer, part by part.
  std::string& line = s.PbpLines(at);
  Put(line, named ? std::string_view("back to ") : std::string_view(s.CarrierName));
  if (named) line += s.CarrierName;
  else line.append(" ").append(phrase);
  s.PbpLineSide(at) = o;
  writer::Put(s.DescName, s.CarrierName);
}

void ShooterSetUp(Game& game) {
  GameState& s = game.State;
  const int o = s.OffenseSide;
  if (s.CurrentPlayResult == play::kMoveUp) game.Services.FindShooter(game);
  game.Services.FindAssists(game);
  s.CallEntry = std::clamp(s.CallEntry, 0, 6);
  writer::Put(s.CarrierName, NameOf(s, o, s.CarrierSlot));
  writer::Put(s.AssistName1, NameOf(s, o, s.AssistSlot1));
  writer::Put(s.AssistName2, NameOf(s, o, s.AssistSlot2));
  if (s.AssistSlot1 > 0 && s.AssistSlot2 > 0) {
    const int k = game.RandomInt(10);
    if (k <= 5) {
      writer::AddJoinedLine(s, o, {s.AssistName2, " ", PossessionPhrase(game)});
      const int line = writer::AddJoinedLine(s, o, {"to ", s.AssistName1});
      const std::string_view phrase = PassPhrase(game);
      if (game.RandomInt(2) == 1) s.PbpLines(line).assign(phrase).append(" ").append(s.AssistName1);
    } else if (k <= 7) {
      writer::AddJoinedLine(s, o, {s.AssistName2, " ", PassPhrase(game), " ", s.AssistName1});
    } else {
      writer::AddJoinedLine(s, o, {s.AssistName2, " to ", s.AssistName1});
    }
  } else if (s.AssistSlot1 > 0 || s.AssistSlot2 > 0) {
    const std::string& name = s.AssistSlot1 > 0 ? s.AssistName1 : s.AssistName2;
    writer::AddJoinedLine(s, o, {name, " ", PossessionPhrase(game)});
  }
  int spot = game.RandomInt(2) + 3;
  if (game.RandomInt(100) <= 95 && s.CallEntry < 4) spot = 4;
  s.SetPlayPosition(s.CallEntry) = spot;
  FindCoveringDefender(game);
  game.Services.DescribeAttackerPositions(game);
  writer::AddJoinedLine(s, o, {PassPhrase(game), " ", s.CarrierName});
  s.OutletReceiverSlot = s.CarrierSlot;
}

// The penalty shot is awarded: fouler, infraction, summary and lines. The
// fouler gets no statistic and no box time.
void AwardPenaltyShot(Game& game) {
  GameState& s = game.State;
  const int o = s.OffenseSide, d = s.DefenseSide;
  const bool threeOnThree = s.Skaters(1) == 3 && s.Skaters(2) == 3;
  const int position = game.RandomInt(2) + 3;
  s.PenaltyShotFouler = s.OnIce(d, threeOnThree ? 4 : position);
  const int x = game.RandomInt(100);
  writer::Put(s.PenaltyName, x <= 5 ? "checking from behind" : x <= 9 ? "high sticking" : x <= 40 ? "slashing" : x <= 70 ? "tripping" : "hooking");
  s.PenaltyMinutesCalled = 2;
  const std::string fouler = NameOf(s, d, s.PenaltyShotFouler);
  s.AddPenaltySummary(TeamOf(game, d).Abbrev.Raw() + " " + fouler + " - " + s.PenaltyName + " (penalty shot)");
  writer::AddJoinedLine(s, d, {TrimView(game.Services.Phrase(game, game.RandomInt(20), 199)), " ", fouler});
  s.AddPbpLine(s.CarrierName + " will get a penalty shot!", o);
  s.AddSummaryLine(s.CarrierName + " is awarded a penalty shot");
}

void EndDelayedPenalty(Game& game) {
  GameState& s = game.State;
  if (s.DelayedPenaltyState <= 0) return;
  const PlayResultText& r = s.CurrentPlayResult;
  const bool ends = r == play::kTurnover || r == play::kTurnoverDefense || r == play::kTurnoverNeutral ||
                    s.OffenseSide != s.DelayedPenaltyPuckSide || r == play::kGoal ||
                    play::IsFaceoffState(s.CurrentPlayState);
  if (!ends) return;
  if (r != play::kGoal && r != play::kSave) writer::Put(s.CurrentPlayResult, play::kPenalty);
  DescribePenalty(game);
  s.DelayedPenaltyState = 0;
  const int keeper = ValidSide(s.DelayedPenaltyPuckSide);
  s.GoaliePulled(keeper) = 0;
  if (PlayerOf(s, keeper, s.OnIce(keeper, 6)).Position(5) == 0) s.OnIce(keeper, 6) = s.StartingGoalieSlot(keeper);
  for (int side = 1; side <= 2; ++side) {
    s.GoaliePulled(side) = 0;
    s.ExtraAttacker(side) = 0;
    s.LineMode(side) = 0;
    if (PlayerOf(s, side, s.OnIce(side, 6)).Position(5) == 0 && s.StartingGoalieSlot(side) != 0)
      s.OnIce(side, 6) = s.StartingGoalieSlot(side);
  }
}

}  // namespace

namespace {

// The side's skater slots at positions 1..5.
std::array<int, 5> SlotsOnIce(const GameState& s, int side) {
  const int v = ValidSide(side);
  const auto& onIce = s.OnIce;
  return {onIce.items[onIce.Index(v, 1)], onIce.items[onIce.Index(v, 2)], onIce.items[onIce.Index(v, 3)],
          onIce.items[onIce.Index(v, 4)], onIce.items[onIce.Index(v, 5)]};
}

}  // namespace

void StoreLineupSignature(Game& game, int side) {
  GameState& s = game.State;
  s.LineupSignature(ValidSide(side)) = {SlotsOnIce(s, side), true};
}

bool LineupSignatureIs(const Game& game, int side) {
  const GameState& s = game.State;
  const GameState::LineupSignatureSlots& signature = s.LineupSignature(ValidSide(side));
  return signature.stored && signature.slots == SlotsOnIce(s, side);
}

void PickZoneCarrier(Game& game) {
  GameState& s = game.State;
  const int o = s.OffenseSide;
  const int prev = s.CallEntry;
  const bool threeOnThree = s.Skaters(1) == 3 && s.Skaters(2) == 3;
  // Nothing below changes these during the draws.
  const int lastSpot = s.SetPlayPosition(std::clamp(s.LastCallEntry, 0, 6));
  const bool afterTurnover = s.CurrentPlayResult == play::kTurnover && s.LastCallEntry > 3;
  s.CarrierSlot = 0;
  const int places = std::clamp(s.GoaliePulled(o), 0, 1) + 5;
  // The search draws on a run of the generator (its state kept in a register)
  // and keeps the entry and the carrier in locals: nothing it reads changes
  // while it draws.
  int entry = s.CallEntry, carrier = 0;
  WithLocalRandom(game.Random, [&](auto& random) __attribute__((always_inline)) {
    for (int t = 1; carrier == 0 && t <= 1000; ++t) {
      entry = RandomInt(random, places);
      if (RandomIntIsOne(random, 4) || s.OnIce(o, entry) == 0) entry = threeOnThree ? 4 : RandomInt(random, 2) + 3;
      // The spot against 3..5, then 1 chance in 10 against the move; a draw
      // whose value cannot matter is passed over.
      const bool deepSpot =
          SettledOrDrawn(random, lastSpot >= 5, lastSpot <= 2, [&] { return lastSpot >= RandomInt(random, 3) + 2; });
      if (SettledOrDrawn(random, false, !deepSpot, [&] { return RandomInt(random, 10) <= 7; }))
        entry = RandomInt(random, 3);
      if (SettledOrDrawn(random, false, !afterTurnover, [&] { return RandomInt(random, 10) <= 9; }))
        entry = RandomInt(random, 3);
      if (RandomIntIsOne(random, 5)) entry = RandomInt(random, 3);
      if (entry != prev && HoldsStick(s, o, entry)) carrier = s.OnIce(o, entry);
      if (t > 100) {
        // The preferences are given up: a defenceman with a stick, drawn afresh.
        entry = RandomInt(random, 2) + 3;
        carrier = HoldsStick(s, o, entry) ? s.OnIce(o, entry) : 0;
      }
    }
  });
  s.CallEntry = entry;
  s.CarrierSlot = carrier;
  if (s.CarrierSlot == 0) {
    // Nobody qualifies (every skater without a stick or an empty line): any skater on the ice.
    for (int k = 1; k <= 5 && s.CarrierSlot == 0; ++k)
      if (s.OnIce(o, k) > 0) s.CallEntry = k, s.CarrierSlot = s.OnIce(o, k);
  }
  if (s.TakeawaySlot > 0) {
    s.CallEntry = std::clamp(s.TakeawaySlot, 0, 6);
    s.CarrierSlot = s.OnIce(o, s.CallEntry);
  }
  writer::Put(s.CarrierName, NameOf(s, o, s.CarrierSlot));
  s.OutletReceiverSlot = 0;
  // Where someone watches or coaches, a shot called from the zone at an empty
  // net plays with these assists. In a game nobody watches and no target
  // stops, the next play in the zone picks the carrier and the assists again,
  // and a faceoff its own, before anything reads them: the search's draws are
  // only passed over.
  if (s.AllComputer == 1 && s.PlayUntil == play::kPlayUntilNone)
    PassOverAssists(game);
  else
    game.Services.FindAssists(game);
}

void ApplyStoppageMomentum(Game& game) {
  GameState& s = game.State;
  // Tested together: whether the play ended in a stoppage goes either way.
  if ((int{s.CurrentPlayResult == play::kGoal} | int{!play::IsFaceoffState(s.CurrentPlayState)} |
       int{s.ClockSeconds >= 1100} | int{s.FightOnPlay != 0} | int{s.DelayedPenaltyState != 0}) != 0)
    return;
  // The ten places are laid out whole, with no count to test (the jump back
  // over five places was mispredicted at most stoppages), and the draws are
  // made on a run of the generator.
  WithLocalRandom(game.Random, [&](auto& random) __attribute__((always_inline)) {
#pragma GCC unroll 2
    for (int side = 1; side <= 2; ++side) {
      const double step = side == 1 ? 0.1 : -0.1;
#pragma GCC unroll 5
      for (int k = 1; k <= 5; ++k) {
        const int slot = s.OnIce(side, k);
        if (slot <= 0) continue;
        const PlayerRecord& p = PlayerOf(s, side, slot);
        // Each draw is read only for a player it can concern.
        if (p.Sports < 7) {
          if (RandomInt(random, 25) <= 7 - p.Sports) s.Momentum += step;
        } else {
          random.Skip(1);
        }
        if (p.Enforcer != 0) {
          if (RandomInt(random, 100) <= 3) s.Momentum += step;
        } else {
          random.Skip(1);
        }
      }
    }
  });
  s.Momentum = std::clamp(s.Momentum, -0.5, 0.5);
}

void AddOneMinuteNote(Game& game) {
  GameState& s = game.State;
  const double after = s.ClockSeconds - s.PlayTime;
  if (!(s.ClockSeconds > 60 && after <= 60) || s.PbpLineCount < 1) return;
  static constexpr const char* kWords[] = {"", " first ", " second ", " third ", " fourth ", " fifth "};
  const std::string_view w = s.Period >= 1 && s.Period <= 5 ? kWords[s.Period] : "";
  const int count = std::min(s.PbpLineCount, kPbpLineCapacity);
  int i = count;
  if (count > 1 && s.PlayTime > 10 && after <= 55) i = count - 1;
  if (count > 2 && s.PlayTime > 15 && after <= 50) i = count - 2;
  std::string& note = s.PbpNote(i);
  note.reserve(writer::kTextRoom);  // the note is written in two steps: one growth at most
  if (s.Period > game.League.Rules.Periods) note.assign(" one minute remaining in overtime ");
  else note.assign(" one minute remaining in the ").append(w).append(" period , ");
  s.VideoFlag2(i) = 1;
}

void CloseNextPlayState(Game& game) {
  GameState& s = game.State;
  s.OffenseSide = ValidSide(s.OffenseSide);
  s.DefenseSide = GameState::OtherSide(s.OffenseSide);
  const int o = s.OffenseSide;
  if (s.CurrentPlayResult == play::kGoal) {
    s.PrevCarrierSlot = s.CarrierSlot;
    s.LastAssist1 = s.AssistSlot1;
    s.LastAssist2 = s.AssistSlot2;
  }
  s.DisplayChoice = 0;
  s.DescState2 = 0;
  s.LineChangeMark.clear();
  s.GoalieChange = 0;
  if (s.ClockRunsOut == 1) {
    s.GoalieChange = s.GameOver == "Y" ? 0 : 1;
    if (s.PeriodEndDescribed == 0) {
      game.Services.DescribeEndOfPeriod(game);
      s.PeriodEndDescribed = 1;
    }
    writer::Put(s.CurrentPlayState, play::kFaceoffCenter1);
  }

  const PlayStateText& st = s.CurrentPlayState;
  if (st == play::kRush) {
    // the rush chose its carrier
  } else if (st == play::kDefenseZoneRetreat) {
    writer::Put(s.CurrentPlayState, play::kDefenseZone);
  } else if (st == play::kNeutralZoneRetreat) {
    writer::Put(s.CurrentPlayState, play::kNeutralZone);
  } else if (st == play::kDefenseZone || st == play::kNeutralZone) {
    if (!(s.CurrentPlayResult == play::kSave && s.CurrentRebound == play::kGoaliePass)) PickZoneCarrier(game);
  } else if (st == play::kOffenseZone) {
    OffensiveZoneSetUp(game);
  } else if (st == play::kOffenseShooter) {
    ShooterSetUp(game);
  } else if (st == play::kPenaltyShot) {
    AwardPenaltyShot(game);
  } else {
    s.OutletReceiverSlot = 0;
    s.CarrierSlot = 0;
    s.AssistSlot1 = s.AssistSlot2 = 0;
    s.AssistPick = s.SecondAssistPick = 0;
  }
  {
    // Where the carrier and both assistants are set, an assistant who is the
    // carrier is cleared. The three are tested together and the slots kept or
    // cleared by selection: who is set went either way from play to play.
    const int c = s.CarrierSlot;
    const bool all = (int{c > 0} & int{s.AssistSlot1 > 0} & int{s.AssistSlot2 > 0}) != 0;
    s.AssistSlot1 = (int{all} & int{s.AssistSlot1 == c}) != 0 ? 0 : s.AssistSlot1;
    s.AssistSlot2 = (int{all} & int{s.AssistSlot2 == c}) != 0 ? 0 : s.AssistSlot2;
  }
  s.LastOffenseSide = o;
  for (int side = 1; side <= 2; ++side) StoreLineupSignature(game, side);

  if (s.CurrentPlayResult == play::kPenalty) {
    for (int side = 1; side <= 2; ++side)
      for (int k = 1; k <= 6; ++k)
        if (s.OnIce(side, k) > 0 && s.InBox(side, s.OnIce(side, k)) == 1) s.OnIce(side, k) = 0;
  }
  EndDelayedPenalty(game);
  const double momentumBefore = s.Momentum;
  ApplyStoppageMomentum(game);
  CallRoughingAfterWhistle(game, s.Momentum != momentumBefore);

  if (s.BrokenStickPending == 0 && !play::IsFaceoffState(s.CurrentPlayState)) {
    if (game.RandomInt(1000) == 1) game.Services.Describe(game, Description::PickBrokenStickSkater);
  }
  if (s.BrokenStickPending == 1 && s.NoBrokenStick == 0 && s.ClockRunsOut != 1 && s.GameOver != "Y")
    writer::AddJoinedLine(s, s.BrokenStickSide, {s.BrokenStickName, " broke his stick"});
}

void WriteClosingLines(Game& game) {
  GameState& s = game.State;
  if (s.CurrentPlayState != play::kOffenseZone && s.CurrentPlayState != play::kOffenseShooter) return;
  const int o = ValidSide(s.OffenseSide);
  s.PbpLineSide(GameState::ClampIndex(s.PbpLineCount, kPbpLineCapacity)) = o;

  // The carrier in possession: after a pause line, or in place of a line that
  // names him right after one.
  if (s.CurrentPlayCall != play::kPenetrate && s.PbpLineCount >= 1) {
    const int last = std::min(s.PbpLineCount, kPbpLineCapacity);
    if (s.PbpLines(last) == "..") {
      writer::AddJoinedLine(s, o, {s.CarrierName, " ", PossessionPhrase(game)});
    } else if (last >= 2 && s.PbpLines(last - 1) == ".." && BeginsOrEndsWith(s.PbpLines(last), s.CarrierName)) {
      s.PbpLines(last).assign(s.CarrierName).append(" ").append(PossessionPhrase(game));
      s.PbpLineSide(last) = o;
    }
  }

  // The pass to the receiver, 1 time in 4; both draws are made in any case.
  if (s.ManualEntry == 1 || s.CurrentPlayResult == play::kMoveUp) return;
  const bool oneInFour = game.RandomInt(4) == 1;
  const bool timeLeft = s.ClockSeconds >= game.RandomInt(60);
  if (!oneInFour || !timeLeft) return;
  s.PbpLineSide(GameState::ClampIndex(s.PbpLineCount, kPbpLineCapacity)) = o;
  const bool notPass = s.CurrentPlayCall != play::kPass;
  const bool third = game.RandomInt(3) == 1;
  if (notPass || third) DescribePassReceiver(game);
}

}  // namespace kvx
