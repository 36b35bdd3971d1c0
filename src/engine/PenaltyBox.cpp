// The penalty-box clock and the returns from the box.

#include "engine/PenaltyBox.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <span>
#include <string>
#include <utility>

#include "engine/Game.h"
#include "engine/PlayStates.h"
#include "engine/WriterHelpers.h"

namespace kvx {

using namespace writer;

namespace {

// The seconds of a minor under the league's rules.
int MinorSeconds(const Game& game) { return game.League.Rules.MinorLength * 60 + 60; }

void ClearBox(GameState& s, int side, int slot) {
  s.PenaltySeconds(side, slot) = 0;
  s.MisconductSeconds(side, slot) = 0;
  s.InBox(side, slot) = 0;
  s.PenaltyState(side, slot) = 0;
  s.CoincidentalPenalty(side, slot) = 0;
  s.MajorMark(side, slot) = 0;
}

void Rest(GameState& s, int side, int slot) {
  s.ShiftLoad(side, slot) = 0;
  s.Energy(side, slot) = s.Stamina(side, slot);
}

void EligibleNotice(Game& game, int side, int slot) {
  GameState& s = game.State;
  if (s.InjuryLine.size() > 10) s.InjuryLine += '\r';
  s.InjuryLine += " " + Trim(s.SidePlayers(side, slot).ShortName.Text()) + " is eligible for " +
                  Trim(TeamOf(game, side).Abbrev.Text());
}

bool Counting(const GameState& s, int side, int slot) {
  return s.InBox(side, slot) == 1 && s.PenaltyState(side, slot) == 0 && s.NewPenaltyThisPlay(side, slot) == 0;
}

// The game players of each side who have anything to do with the box this
// play: in it, or carrying the served-penalty mark. Everyone else is left
// untouched by every step of the clock, so the steps walk only these few
// instead of the whole roster. Nobody joins during a play (the steps only
// take players out of the box), so one gathering at the start is enough.
struct BoxPlayers {
  std::array<std::array<int, kRosterSlots>, 3> slots{};
  std::array<int, 3> count{};

  std::span<const int> Of(int side) const {
    return {slots[static_cast<std::size_t>(side)].data(), static_cast<std::size_t>(count[static_cast<std::size_t>(side)])};
  }
};

// True when some element of the box tables (every side and slot, the unused
// element 0 included) is in the box or marked: a quick look, done before the
// careful gathering below, as on most plays nobody has anything to do with the
// box. Who is in the box is kept by its table between changes.
bool AnyBoxBusiness(GameState& s) {
  if (s.InBox.AnyBoxed()) return true;
  // The marks are emptied at every faceoff: with none written since, none is
  // 99 and the search below is passed over.
  if (s.PenaltyFlag2.AllAre(0)) return false;
  const auto& mark = s.PenaltyFlag2.View().items;
  // An element of 99 holds a byte of that value: with no such byte (the
  // library's block search), nobody is marked.
  if (std::memchr(mark.data(), 99, sizeof mark) == nullptr) return false;
  // A whole number of four-element blocks first (which the compiler turns into
  // block compares), then the rest one by one.
  constexpr std::size_t kCount = PerPlayer<int>::Count;
  constexpr std::size_t kBlocked = kCount - kCount % 4;
  int any = 0;
#pragma GCC unroll 4
  for (std::size_t i = 0; i < kBlocked; ++i) any |= static_cast<int>(mark[i] == 99);
  for (std::size_t i = kBlocked; i < kCount; ++i) any |= static_cast<int>(mark[i] == 99);
  return any != 0;
}

BoxPlayers GatherBoxPlayers(const GameState& s) {
  BoxPlayers b;
  for (int side = 1; side <= 2; ++side) {
    auto& list = b.slots[static_cast<std::size_t>(side)];
    int& n = b.count[static_cast<std::size_t>(side)];
    for (int slot = 1; slot <= kRosterSlots; ++slot)
      if ((s.InBox(side, slot) == 1 || s.PenaltyFlag2(side, slot) == 99) && s.IsGamePlayer(side, slot))
        list[static_cast<std::size_t>(n++)] = slot;
  }
  return b;
}

// Penalties of equal length on both sides that run out in this play end together.
void CoincidentalExpiry(GameState& s, const BoxPlayers& box) {
  auto qualifies = [&](int side, int slot) {
    return s.IsGamePlayer(side, slot) && Counting(s, side, slot) && s.PenaltyKind(side, slot) >= 1 &&
           s.MisconductSeconds(side, slot) == 0 && s.PenaltySeconds(side, slot) > 0 &&
           s.PenaltySeconds(side, slot) - s.PlayTime <= 0;
  };
  for (const int a : box.Of(1)) {
    if (!qualifies(1, a)) continue;
    for (const int b : box.Of(2)) {
      if (!qualifies(2, b) || s.PenaltySeconds(2, b) != s.PenaltySeconds(1, a)) continue;
      ClearBox(s, 1, a);
      ClearBox(s, 2, b);
      break;
    }
  }
}

void CountDown(Game& game, int side, int slot, bool faceoff) {
  GameState& s = game.State;
  if (s.PenaltyFlag2(side, slot) == 99 && s.PenaltySeconds(side, slot) < 1 && s.MisconductSeconds(side, slot) < 1)
    s.PenaltyFlag2(side, slot) = 1;
  if (!Counting(s, side, slot)) return;
  double rem = s.PlayTime;
  if (s.PenaltySeconds(side, slot) > 0) {
    s.PenaltySeconds(side, slot) = static_cast<int>(RoundHalfEven(s.PenaltySeconds(side, slot) - s.PlayTime));
    rem = s.PenaltySeconds(side, slot) < 0 ? -s.PenaltySeconds(side, slot) : 0;
    if (faceoff && s.PenaltySeconds(side, slot) < 1 && s.PenaltyFlag2(side, slot) == 1) s.PenaltyFlag2(side, slot) = 0;
  }
  // The instigator's two minutes are over: the major goes on with a substitute.
  if (s.InstigatorMinor(side, slot) == 1 && s.PenaltySeconds(side, slot) < 301) {
    s.SubstituteServes(side, slot) = 1;
    s.InstigatorMinor(side, slot) = 0;
  }
  // The penalty is served: the misconduct behind it runs with a substitute.
  if (s.PenaltySeconds(side, slot) < 1 && s.MisconductSeconds(side, slot) > 0) {
    s.MisconductSeconds(side, slot) = static_cast<int>(RoundHalfEven(s.MisconductSeconds(side, slot) - rem));
    if (s.MisconductSeconds(side, slot) < 1 && s.PenaltyFlag2(side, slot) == 99) s.PenaltyFlag2(side, slot) = 1;
    s.PenaltySeconds(side, slot) = 0;
    s.SubstituteServes(side, slot) = 1;
    s.PlayBoxRepeat = 1;
  }
  // The second half of a double minor is a new power play.
  const int m = MinorSeconds(game);
  if (s.PenaltyKind(side, slot) == 5 && s.PenaltySeconds(side, slot) <= m) {
    s.PenaltyKind(side, slot) = 1;
    const int other = GameState::OtherSide(side);
    if (s.Skaters(side) < s.Skaters(other) && s.DelayedPenaltyState == 0) {
      s.AdvantageSide = other;
      if (s.CurrentPowerPlayGoals <= 1) {
        s.PowerPlays(other) += 1;
        s.PeriodPowerPlays(other, GameState::PeriodSlot(s.Period)) += 1;
      }
    }
  }
}

void ReleaseAtStoppage(Game& game, int side, int slot) {
  GameState& s = game.State;
  if (s.InBox(side, slot) != 1 || s.PenaltyState(side, slot) != 0 || s.PenaltySeconds(side, slot) >= 1 ||
      s.MisconductFlag(side, slot) != 0)
    return;
  s.PenaltySeconds(side, slot) = 0;
  s.InBox(side, slot) = 0;
  s.PenaltyState(side, slot) = 0;
  s.MajorMark(side, slot) = 0;
  s.CoincidentalPenalty(side, slot) = 0;
  s.ServedBy(side, slot) = 0;
  s.ServedFor(side, slot) = 0;
  if (s.MisconductSeconds(side, slot) == 0 && s.SidePlayers(side, slot).Position(5) != 1)
    EligibleNotice(game, side, slot);
  if (s.MisconductSeconds(side, slot) > 0) {
    s.InBox(side, slot) = 1;
    s.PenaltySeconds(side, slot) = s.MisconductSeconds(side, slot);
    s.MisconductSeconds(side, slot) = 0;
    s.PenaltyState(side, slot) = 1;
    s.WatchFatigue(side, slot);
    s.MajorMark(side, slot) = 1;
    s.SubstituteServes(side, slot) = 1;
  }
  Rest(s, side, slot);
}

bool EndsWith(const std::string& text, std::string_view tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool OnIceNow(const GameState& s, int side, int slot) {
  for (int k = 1; k <= 6; ++k)
    if (s.OnIce(side, k) == slot) return true;
  return false;
}

// A penalty that left the side short is over: the player comes back at once.
void ReturnToIce(Game& game, int side, int slot, int& skaters) {
  GameState& s = game.State;
  if (s.InBox(side, slot) != 1 || s.PenaltyState(side, slot) != 0 || s.PenaltySeconds(side, slot) >= 1 ||
      s.SubstituteServes(side, slot) != 0 || s.MisconductSeconds(side, slot) != 0 || s.MisconductFlag(side, slot) != 0 ||
      s.PenaltyFlag2(side, slot) != 0)
    return;
  if (s.Period > game.League.Rules.Periods && s.SkatersOnUnit < 5) s.ManpowerTable(side) = 1;
  s.ReturnedFromBox(side) = 1;
  ClearBox(s, side, slot);
  s.ServedBy(side, slot) = 0;
  s.ServedFor(side, slot) = 0;
  const bool quiet = s.OffenseSide == side && s.CurrentPlayState == play::kDefenseZone && s.Skaters(1) == s.Skaters(2);
  bool lineWritten = false;
  if (!(s.ShiftLoad(side, slot) > 0 || quiet)) {
    s.AddPbpLine(Trim(s.SidePlayers(side, slot).ShortName.Text()) + " is back on the ice (" +
                     Trim(TeamOf(game, side).Abbrev.Text()) + ")",
                 side);
    lineWritten = true;
  }
  Rest(s, side, slot);
  if (OnIceNow(s, side, slot)) return;
  // Onto the ice in the gap his penalty left; two returns in one play each
  // take their own gap.
  if (skaters == 3) {
    s.OnIce(side, 3) = s.OnIce(side, 2);
    s.OnIce(side, 1) = slot;
    s.OnIce(side, 2) = 0;
    ++skaters;
  } else if (skaters == 4 && s.OnIce(side, 2) == 0) {
    s.OnIce(side, 2) = slot;
    ++skaters;
    const int n = GameState::ClampIndex(s.PbpLineCount, kPbpLineCapacity);
    writer::JoinInto(s.PbpNote(n), {TrimView(TeamOf(game, side).City.View()), " returns to full strength , "});
    if (side == 2 && lineWritten && n >= 2 && EndsWith(s.PbpNote(n - 1), "strength , ")) {
      s.PbpNote(n - 1).clear();
      s.PbpNote(n) = "both teams at full strength";
    }
  }
}

// A power-play goal ends the penalty of the short side with the least time left.
void PowerPlayGoalRelease(Game& game, const BoxPlayers& box) {
  GameState& s = game.State;
  const auto& rules = game.League.Rules;
  const int sh = ValidSide(s.ConcedingSide), t = GameState::OtherSide(sh);
  if (s.Skaters(sh) >= s.Skaters(t)) return;
  const int m = MinorSeconds(game);
  int chosen = 0;
  long best = 99999;
  for (const int slot : box.Of(sh)) {
    if (!s.IsGamePlayer(sh, slot) || s.InBox(sh, slot) != 1) continue;
    const int kind = s.PenaltyKind(sh, slot);
    const int instigator = s.InstigatorMinor(sh, slot);
    bool eligible = !(s.CoincidentalPenalty(sh, slot) == 1 ||
                      (s.MajorMark(sh, slot) != 0 && s.PenaltySeconds(sh, slot) > 0) ||
                      s.MisconductSeconds(sh, slot) != 0);
    if (instigator == 1 || kind == 4) eligible = true;
    if (s.MisconductFlag(sh, slot) == 1) eligible = false;
    if (!eligible) continue;
    const bool candidate = (rules.MinorGoal != 0 && (kind == 1 || kind == 4 || kind == 5 || instigator == 1)) ||
                           (kind == 2 && (rules.MajorGoal != 0 || s.PenaltySeconds(sh, slot) < 1));
    if (!candidate) continue;
    long key = s.PenaltySeconds(sh, slot) - 300L * instigator;
    if (kind == 5) key = s.PenaltySeconds(sh, slot) - m;
    if (key < best) {
      best = key;
      chosen = slot;
    }
  }
  if (chosen == 0) return;
  switch (s.PenaltyKind(sh, chosen)) {
    case 1:
      s.PenaltySeconds(sh, chosen) = 0;
      s.MisconductSeconds(sh, chosen) = 0;
      s.InBox(sh, chosen) = 0;
      s.PenaltyState(sh, chosen) = 0;
      s.MajorMark(sh, chosen) = 0;
      break;
    case 3:
      if (s.InstigatorMinor(sh, chosen) == 1) {
        s.PenaltySeconds(sh, chosen) = 300;
        s.InstigatorMinor(sh, chosen) = 0;
      }
      s.SubstituteServes(sh, chosen) = 1;
      break;
    case 4:
      s.PenaltySeconds(sh, chosen) = 0;
      s.SubstituteServes(sh, chosen) = 1;
      s.PenaltyKind(sh, chosen) = 3;
      break;
    case 5:
      s.PenaltySeconds(sh, chosen) = m;
      s.PenaltyKind(sh, chosen) = 1;
      break;
    default:
      break;
  }
  if (s.PenaltySeconds(sh, chosen) == 0) {
    s.ServedBy(sh, chosen) = 0;
    s.ServedFor(sh, chosen) = 0;
    EligibleNotice(game, sh, chosen);
  }
  Rest(s, sh, chosen);
}

void FinalSweep(GameState& s, int side, int slot) {
  if (s.InBox(side, slot) != 1 || s.PenaltySeconds(side, slot) >= 1 || s.MisconductSeconds(side, slot) >= 1 ||
      s.MisconductFlag(side, slot) != 0 || std::as_const(s).NewPenaltyThisPlay(side, slot) == 1)
    return;
  if (s.PenaltyFlag2(side, slot) == 99) s.PenaltyFlag2(side, slot) = 1;
  if (s.PenaltyKind(side, slot) == 2 || s.CoincidentalPenalty(side, slot) == 1) {
    ClearBox(s, side, slot);
    s.PenaltyFlag2(side, slot) = 99;
  }
}

}  // namespace

void RunPenaltyBoxClock(Game& game) {
  GameState& s = game.State;
  const bool faceoff = play::IsFaceoffState(s.CurrentPlayState);
  const PlayResultText& r = s.CurrentPlayResult;
  const bool goal = r == play::kGoal;
  // Every step below works only on the gathered players: with nobody in the
  // box or marked, the clock has nothing to do.
  if (!AnyBoxBusiness(s)) return;
  const BoxPlayers box = GatherBoxPlayers(s);

  if (faceoff || goal) CoincidentalExpiry(s, box);
  for (int side = 1; side <= 2; ++side)
    for (const int slot : box.Of(side)) CountDown(game, side, slot, faceoff);
  if (faceoff && !goal)
    for (int side = 1; side <= 2; ++side)
      for (const int slot : box.Of(side)) ReleaseAtStoppage(game, side, slot);
  if (!goal && r != play::kResultOffenseShooter) {
    for (int side = 1; side <= 2; ++side) {
      int skaters = s.Skaters(side);
      for (const int slot : box.Of(side)) ReturnToIce(game, side, slot, skaters);
    }
  }
  if (goal) PowerPlayGoalRelease(game, box);
  for (int side = 1; side <= 2; ++side)
    for (const int slot : box.Of(side)) FinalSweep(s, side, slot);
}

}  // namespace kvx
