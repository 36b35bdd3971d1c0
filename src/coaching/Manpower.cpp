#include "coaching/Manpower.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "coaching/Shifts.h"
#include "engine/Game.h"
#include "engine/PlayStates.h"
#include "engine/WriterHelpers.h"
#include "platform/text/Basic.h"

namespace kvx {

int OvertimeUnitShape(const GameState& s, const LeagueData& league, int side) {
  const int team = s.SideTeam(std::clamp(side, 0, 2));
  if (team < 1 || team > kMaxTeams) return 0;
  return league.GamePlans(team).OvertimeUnitShape;
}

bool PositionInShape(int own, int other, int shape, int p) {
  if (p < 1 || p > 5) return false;
  if (own >= 5) return true;
  if (own == 4) return p != 2;
  if (other >= 4) return p == 2 || p == 4 || p == 5;  // three killing a penalty
  if (shape == 1) return p == 1 || p == 3 || p == 4;
  if (shape == 2) return p == 1 || p == 4 || p == 5;
  return true;
}

namespace {

// The strengths written out, `a`-`b`, for a text that does not show them yet.
[[gnu::noinline]] void WriteStrengthText(GameState& s, int a, int b) {
  if (a >= 0 && a <= 9 && b >= 0 && b <= 9) {
    const char text[3] = {static_cast<char>('0' + a), '-', static_cast<char>('0' + b)};
    s.StrengthText.assign(text, 3);
  } else {
    s.StrengthText = std::to_string(a) + "-" + std::to_string(b);
  }
}

// Whether the text reads `a`-`b` (each 0..9): its three characters compared in place.
[[gnu::always_inline]] inline bool StrengthTextReads(const std::string& now, int a, int b) {
  if (now.size() != 3) return false;
  if constexpr (std::endian::native == std::endian::little) {
    // The characters and the terminator a string keeps after them, as one word.
    std::uint32_t held;
    std::memcpy(&held, now.data(), sizeof held);
    return held == (static_cast<std::uint32_t>('0' + a) | std::uint32_t{'-'} << 8 |
                    static_cast<std::uint32_t>('0' + b) << 16);
  } else {
    return now[0] == '0' + a && now[1] == '-' && now[2] == '0' + b;
  }
}

// This runs several times a play and nearly always finds the text as it should
// be: only a change is written.
[[gnu::always_inline]] inline void SetStrengthText(GameState& s) {
  const int a = s.Skaters(1) + s.GoaliePulled(1);
  const int b = s.Skaters(2) + s.GoaliePulled(2);
  if (static_cast<unsigned>(a) <= 9 && static_cast<unsigned>(b) <= 9 && StrengthTextReads(s.StrengthText, a, b)) return;
  WriteStrengthText(s, a, b);
}

// Everything but the usual case: somebody in the box, or overtime.
[[gnu::noinline]] void UpdateManpowerWithPenaltiesOrOvertime(Game& game) {
  GameState& s = game.State;
  const LeagueRules& rules = game.League.Rules;
  const int previous[3] = {0, s.Skaters(1), s.Skaters(2)};
  const bool overtime = s.Period > rules.Periods;
  const bool faceoff = play::IsFaceoffState(s.CurrentPlayState);

  s.SkatersOnUnit = 5;
  if (overtime) {
    if (faceoff) s.ManpowerTable.Fill(0);
    const bool playoff = writer::Is(s.PlayoffGame, "Y");
    // The rules loader stores 1 for a chosen option and the rules editor 255:
    // any nonzero byte means chosen (counting only 255 kept every modern league
    // from playing three on three).
    if ((playoff ? rules.PlayoffFour : rules.Four) != 0) s.SkatersOnUnit = 4;
    if ((playoff ? rules.PlayoffThree : rules.Three) != 0) s.SkatersOnUnit = 3;
  }

  // Most of the time nobody is in the box: only the boxed slots, kept by the
  // table between its changes, are looked at.
  const BoxedSlotBits& boxed = s.InBox.Boxed();
  for (int side = 1; side <= 2; ++side) {
    int counted = 0;
    // Slot 0 is never a player.
    for (std::uint64_t bits = boxed[static_cast<std::size_t>(side)] & ~std::uint64_t{1}; bits != 0; bits &= bits - 1) {
      const int slot = std::countr_zero(bits);
      if (s.SidePlayers(side, slot).Team != s.SideTeam(side)) continue;
      // A player whose penalty another serves, or who serves for another, or
      // whose side is not left short by it, does not take a skater off.
      if (s.ServedBy(side, slot) != 1 && s.ServedFor(side, slot) == 0 && s.SubstituteServes(side, slot) == 0)
        ++counted;
    }
    s.SideCounterF(side) = counted;
    s.Skaters(side) = std::max(s.SkatersOnUnit - counted, 3);
  }

  if (overtime) {
    if (s.SkatersOnUnit == 3 || s.SkatersOnUnit == 4) {
      // A penalised side keeps the overtime unit size; its opponent gains one
      // skater per penalty, and a side whose penalty just ended gains one.
      int counts[3] = {0, 0, 0};
      for (int side = 1; side <= 2; ++side)
        counts[side] = std::min(s.SkatersOnUnit + s.SideCounterF(GameState::OtherSide(side)) + s.ManpowerTable(side), 5);
      s.Skaters(1) = counts[1];
      s.Skaters(2) = counts[2];
    }
    if (s.SkatersOnUnit < 5 && s.SideCounterF(1) == 0 && s.SideCounterF(2) == 0) {
      if (faceoff) {
        const int larger = std::max(s.Skaters(1), s.Skaters(2));
        s.Skaters(1) = s.Skaters(2) = larger;
      } else {
        // Extra skaters stay on until the next faceoff.
        for (int side = 1; side <= 2; ++side) s.Skaters(side) = std::max(s.Skaters(side), previous[side]);
      }
    }
    if (s.SkatersOnUnit == 4) {
      // A five-on-four in four-on-four overtime is played four-on-three.
      for (int side = 1; side <= 2; ++side) {
        const int other = GameState::OtherSide(side);
        if (s.Skaters(side) == 5 && s.Skaters(other) == 4) {
          s.Skaters(side) = 4;
          s.Skaters(other) = 3;
          break;
        }
      }
    }
    for (int side = 1; side <= 2; ++side)
      if (s.SideCounterF(side) == 0 && s.Skaters(side) < s.SkatersOnUnit) s.Skaters(side) = s.SkatersOnUnit;
  }

  SetStrengthText(s);

  for (int side = 1; side <= 2; ++side) {
    // A side of five uses every position (nearly always, so the shape is not looked up).
    const int own = s.Skaters(side);
    if (own >= 5) continue;
    const int shape = OvertimeUnitShape(s, game.League, side);
    for (int p = 1; p <= 5; ++p)
      if (!PositionInShape(own, s.Skaters(GameState::OtherSide(side)), shape, p)) s.OnIce(side, p) = 0;
  }
}

}  // namespace

void UpdateManpowerState(Game& game) {
  GameState& s = game.State;
  // A started game is nearly always in progress: GameStarted is compared first.
  if (s.PreviewMode == 1 || (!writer::Is(s.GameStarted, "Y") && writer::Is(s.GameInProgress, "Y")) || s.BuildingDailyLines == 1) return;
  // Nearly every call finds regulation time and nobody in the box (slot 0 is
  // never a player): five skaters a side, and every position in use.
  const BoxedSlotBits& boxed = s.InBox.Boxed();
  if (s.Period <= game.League.Rules.Periods && ((boxed[1] | boxed[2]) & ~std::uint64_t{1}) == 0) {
    s.SkatersOnUnit = 5;
    for (int side = 1; side <= 2; ++side) {
      s.SideCounterF(side) = 0;
      s.Skaters(side) = 5;
    }
    // Nearly always neither goalie is pulled, and the text then reads 5-5: a
    // word known in advance, compared with no sums or bounds worked out.
    if ((s.GoaliePulled(1) | s.GoaliePulled(2)) == 0 && StrengthTextReads(s.StrengthText, 5, 5)) return;
    SetStrengthText(s);
    return;
  }
  UpdateManpowerWithPenaltiesOrOvertime(game);
}

void ValidateHumanLineup(Game& game) {
  GameState& s = game.State;
  std::string detail;
  s.Side = s.OffenseSide;
  if (s.ManualEntry == 1 && s.ManualSideLoop > 0) s.Side = s.ManualSideLoop;
  const int side = std::clamp(s.Side, 1, 2);
  s.Side = side;
  s.UserLinesSet = 1;
  UpdateManpowerState(game);

  const int own = s.Skaters(side);
  const int other = s.Skaters(GameState::OtherSide(side));
  const int shape = OvertimeUnitShape(s, game.League, side);
  for (int p = 1; p <= 5; ++p)
    if (!PositionInShape(own, other, shape, p)) s.OnIce(side, p) = 0;

  static constexpr const char* kNames[6] = {"", "Left Wing", "Center", "Right Wing", "Left Defenseman", "Right Defenseman"};
  auto require = [&](int p, bool named) {
    if (s.OnIce(side, p) != 0) return;
    s.UserLinesSet = 0;
    if (named) detail = kNames[p];
  };
  if (own >= 5) {
    for (int p = 1; p <= 5; ++p) require(p, true);
  } else if (own == 4) {
    require(1, true);
    require(3, true);
    require(4, false);
    require(5, false);
  } else if (other >= 4) {
    require(2, true);
    require(4, false);
    require(5, false);
  } else if (shape == 1) {
    require(1, false);
    require(3, false);
    require(4, false);
  } else if (shape == 2) {
    require(1, false);
    require(4, false);
    require(5, false);
  } else {
    require(4, false);
  }
  if (s.OnIce(side, 6) == 0) s.UserLinesSet = 0;

  if (s.AllComputer != 1) {
    for (int p = 1; p <= 6; ++p) {
      const int slot = s.OnIce(side, p);
      if (slot == 0) continue;
      for (int q = 1; q < p; ++q)
        if (s.OnIce(side, q) == slot) {
          s.UserLinesSet = 0;
          detail = "Duplicate Player";
        }
    }
  }

  if (s.UserLinesSet == 1 || s.AllComputer == 1 || !game.Display.GameScreenVisible()) return;
  if (!writer::Is(s.PlayUntil, "NONE") || writer::Is(s.SideCoach(side), "C")) {
    // The computer sets this side's lineup; the play waits for the next call.
    SelectNextShiftUnits(game);
    return;
  }
  const int team = s.SideTeam(side);
  const std::string city = team >= 1 && team <= kMaxTeams ? Trim(game.League.Teams(team).City.Text()) : std::string();
  if (s.OnIce(side, 6) == 0)
    detail = s.GoaliePulled(side) != 1 ? "You are missing a goalie!" : "You are missing an extra attacker!";
  s.TempText = city + " lineup is invalid!" + "\r\r" + detail;
  s.UserLinesSet = 0;
  s.LinesConfirmed = 0;
  game.Display.MessageBox(s.TempText, city + " Lineup Is Invalid!");
}

}  // namespace kvx
