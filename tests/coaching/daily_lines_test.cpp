#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CoachGame.h"
#include "ShiftsFixture.h"
#include "coaching/DailyLines.h"
#include "coaching/OnIce.h"
#include "coaching/Shifts.h"
#include "coaching/Units.h"

namespace kvx {
namespace {

using test::CoachGame;
using test::ShiftsGame;

int Holder(GameState& s, int unit, int code) {
  for (int slot = 1; slot <= kRosterSlots; ++slot)
    if (s.ForwardUnits(unit, 1, slot) == code) return slot;
  return 0;
}

// Unit codes of side 1, as (defence table?, unit, slot, code).
struct Place {
  bool defence;
  int unit, slot, code;
};

TEST(CloseUnitGaps, PlayersMoveUpToTheEmptyPositionsOfTheirGroup) {
  constexpr int kLW = 1, kC = 2, kRW = 3, kLeft = 1, kRight = 2;
  struct Case {
    const char* name;
    std::vector<Place> before, after;
  } cases[] = {
      {"three centres follow one another up, the last line left without",
       {{false, 2, 5, kC}, {false, 3, 6, kC}, {false, 4, 7, kC}},
       {{false, 1, 5, kC}, {false, 2, 6, kC}, {false, 3, 7, kC}}},
      {"only the gap moves: a held position stays",
       {{false, 1, 4, kLW}, {false, 2, 5, kLW}, {false, 2, 6, kRW}},
       {{false, 1, 4, kLW}, {false, 1, 6, kRW}, {false, 2, 5, kLW}}},
      {"a player moving up gives up his other place above, which the next round fills",
       {{false, 1, 5, kLW}, {false, 2, 5, kC}, {false, 2, 8, kLW}},
       {{false, 1, 5, kC}, {false, 1, 8, kLW}}},
      {"two players of one position below both move up",
       {{false, 2, 5, kRW}, {false, 2, 9, kRW}},
       {{false, 1, 5, kRW}, {false, 1, 9, kRW}}},
      {"units outside the groups stay as they are: 5 and 6 keep theirs, 8 fills 7",
       {{false, 6, 5, kC}, {false, 8, 6, kC}, {false, 5, 7, kLW}},
       {{false, 6, 5, kC}, {false, 7, 6, kC}, {false, 5, 7, kLW}}},
      {"the defence table closes its own gaps, apart from the forwards'",
       {{true, 8, 30, kLeft}, {true, 7, 31, kRight}, {false, 8, 30, kLW}},
       {{true, 7, 30, kLeft}, {true, 7, 31, kRight}, {false, 7, 30, kLW}}},
      {"pairs move up within 15-16 and within 17-18",
       {{true, 18, 33, kRight}, {true, 16, 34, kLeft}},
       {{true, 17, 33, kRight}, {true, 15, 34, kLeft}}},
      {"the first and the last roster slot move up like any other",
       {{false, 2, 1, kC}, {false, 2, 50, kLW}, {true, 12, 50, kRight}, {true, 8, 1, kLeft}},
       {{false, 1, 1, kC}, {false, 1, 50, kLW}, {true, 11, 50, kRight}, {true, 7, 1, kLeft}}},
      {"a code past the table's positions holds no position and stays where it is",
       {{false, 2, 10, 4}, {true, 2, 11, 3}, {false, 2, 12, kRW}},
       {{false, 2, 10, 4}, {true, 2, 11, 3}, {false, 1, 12, kRW}}},
  };
  // Each side's places lie between the other side's in the tables: either side
  // closes its own gaps and leaves the other's alone.
  for (const int side : {1, 2})
    for (const Case& c : cases) {
      const int other = 3 - side;
      auto sides = std::make_unique<GameSides>();
      const auto code = [&](const Place& at) -> std::uint8_t& {
        return at.defence ? sides->DefenseUnits(at.unit, side, at.slot) : sides->ForwardUnits(at.unit, side, at.slot);
      };
      for (const Place& at : c.before) code(at) = static_cast<std::uint8_t>(at.code);
      sides->ForwardUnits(2, other, 5) = kC;
      sides->DefenseUnits(2, other, 50) = kLeft;
      CloseUnitGaps(*sides, side);
      for (const bool defence : {false, true})
        for (int unit = 1; unit <= kUnitCount; ++unit)
          for (int slot = 1; slot <= kRosterSlots; ++slot) {
            int expected = 0;
            for (const Place& at : c.after)
              if (at.defence == defence && at.unit == unit && at.slot == slot) expected = at.code;
            EXPECT_EQ(code({defence, unit, slot, 0}), expected) << c.name << ": side " << side << ", "
                                                                 << (defence ? "defence" : "forward") << " unit "
                                                                 << unit << " slot " << slot;
          }
      EXPECT_EQ(sides->ForwardUnits(2, other, 5), kC) << c.name << ": side " << side;
      EXPECT_EQ(sides->DefenseUnits(2, other, 50), kLeft) << c.name << ": side " << side;
    }
}

// The masked take-out against the plain one: each listed player's codes are
// cleared in every unit of both tables, and nothing else changes (the other
// side's codes, side 0's, the codes of the players who stay). The slots near
// 44..50 lie where the masked blocks meet and in the last, overlapping block.
TEST(TakeOutOfUnits, ClearsExactlyTheListedPlayersCodes) {
  const auto bit = [](int slot) { return std::uint64_t{1} << slot; };
  std::uint64_t everySlot = 0;
  for (int slot = 1; slot <= kRosterSlots; ++slot) everySlot |= bit(slot);
  struct Case {
    const char* name;
    std::uint64_t slots;
  } cases[] = {
      {"nobody", 0},
      {"the first slot", bit(1)},
      {"the last slot", bit(50)},
      {"the slots where the blocks meet", bit(42) | bit(43) | bit(45) | bit(47) | bit(48)},
      {"every other slot", 0x5555555555555554ull & everySlot},
      {"every slot", everySlot},
      {"slot 0 and bits beyond the roster are no players", bit(0) | bit(51) | bit(63) | bit(7)},
  };
  // A code in every place of all three sides, different from place to place.
  const auto filled = [] {
    auto sides = std::make_unique<GameSides>();
    for (int u = 1; u <= kUnitCount; ++u)
      for (int side = 0; side <= 2; ++side)
        for (int slot = 0; slot <= kRosterSlots; ++slot) {
          sides->ForwardUnits(u, side, slot) = static_cast<std::uint8_t>(1 + (u + side + slot) % 4);
          sides->DefenseUnits(u, side, slot) = static_cast<std::uint8_t>(1 + (u * 7 + side + slot) % 3);
        }
    return sides;
  };
  for (const int side : {0, 1, 2, 3})
    for (const Case& c : cases) {
      auto fast = filled();
      auto plain = filled();
      TakeOutOfUnits(*fast, side, c.slots);
      if (side >= 1 && side <= 2)
        for (int u = 1; u <= kUnitCount; ++u)
          for (int slot = 1; slot <= kRosterSlots; ++slot)
            if ((c.slots >> slot & 1) != 0) plain->ForwardUnits(u, side, slot) = plain->DefenseUnits(u, side, slot) = 0;
      for (int u = 1; u <= kUnitCount; ++u) {
        EXPECT_EQ(fast->ForwardUnitsStore(u), plain->ForwardUnitsStore(u)) << c.name << ": side " << side << " unit " << u;
        EXPECT_EQ(fast->DefenseUnitsStore(u), plain->DefenseUnitsStore(u)) << c.name << ": side " << side << " unit " << u;
      }
    }
}

TEST(ApplyDailyLineSet, TheDaysSetWithDuplicatesResolvedToTheLowerSlot) {
  ShiftsGame g("daily-set");
  GameState& s = *g.state;
  GamePlan& plan = g.league.League().GamePlans(1);
  plan.UseDailyDressedList = 1;
  s.SeasonMonth = 2;
  s.SeasonDay = 5;
  plan.DailyLinePreference(GamePlan::DateElement(2, 5)) = 3;
  // Set 3: slots 20 and 23 both saved at LW of line 2; slot 21 at C of line 1.
  s.SidePlayers(1, 20).SavedForwardUnits(3, 2) = 1;
  s.SidePlayers(1, 23).SavedForwardUnits(3, 2) = 1;
  s.SidePlayers(1, 21).SavedForwardUnits(3, 1) = 2;
  s.Side = 1;
  ApplyDailyLineSet(g.game);
  // Line 1 has no LW in the set: the lower slot moves up from line 2.
  EXPECT_EQ(s.ForwardUnits(1, 1, 20), 1);
  EXPECT_EQ(s.SidePlayers(1, 23).SavedForwardUnits(3, 2), 0);
  EXPECT_EQ(Holder(s, 1, 2), 21);
  EXPECT_EQ(s.BuildingDailyLines, 0);
  EXPECT_EQ(s.Skaters(1), 5);
  EXPECT_EQ(s.Skaters(2), 5);
}

TEST(ApplyDailyLineSet, InjuredCentreLeavesAndTheCentresMoveUp) {
  ShiftsGame g("daily-injured");
  GameState& s = *g.state;
  // The fixture's centres of lines 1..4 are slots 12, 15, 18, 21.
  s.SidePlayers(1, 12).InjuredUntilMonth = 5;
  s.Energy(1, 15) = 10;
  s.Side = 1;
  ApplyDailyLineSet(g.game);
  for (int u = 1; u <= 30; ++u) EXPECT_EQ(s.ForwardUnits(u, 1, 12), 0) << u;
  EXPECT_EQ(Holder(s, 1, 2), 15);
  EXPECT_EQ(Holder(s, 2, 2), 18);
  EXPECT_EQ(Holder(s, 3, 2), 21);
  EXPECT_NE(Holder(s, 4, 2), 0);  // the gap at the end is filled
  EXPECT_EQ(s.Energy(1, 15), s.Stamina(1, 15));
  // Every manpower state's units were written back: the three-man kill has its centre.
  EXPECT_NE(Holder(s, 15, 2), 0);
}

// The daily line build leaves every unit's places written into the unit codes
// of their players, also when later placings find the codes already holding
// them and write nothing, and when a second build starts from the first's codes.
// The places it keeps as worked out from the codes are those the codes give
// afresh, and those the tables hold.
TEST(ApplyDailyLineSet, EveryPlaceEndsWrittenIntoItsPlayersCode) {
  struct Case {
    const char* name;
    void (*change)(GameState&);  // before each build of side 1
  };
  const Case cases[] = {
      {"the fixture's lines", [](GameState&) {}},
      {"a centre injured", [](GameState& s) { s.SidePlayers(1, 12).InjuredUntilMonth = 5; }},
      {"a power-play forward who never plays there",
       [](GameState& s) {
         s.SidePlayers(1, 11).NeverPP = 1;
         s.WatchRoster(1);
       }},
      {"a pair's player taken out of the defence",
       [](GameState& s) {
         for (int u = 1; u <= kUnitCount; ++u) s.DefenseUnits(u, 1, s.PairSlots(1, 1, 1)) = 0;
       }},
  };
  for (const Case& c : cases) {
    ShiftsGame g(std::string("daily-written-") + c.name, 0);
    GameState& s = *g.state;
    for (int build = 1; build <= 2; ++build) {
      c.change(s);
      for (int side = 1; side <= 2; ++side) {
        s.Side = side;
        ApplyDailyLineSet(g.game);
        for (int u = 1; u <= kUnitCount; ++u) {
          for (int k = 1; k <= 3; ++k) {
            const int slot = s.LineSlots(u, side, k);
            if (slot != 0) {
              EXPECT_EQ(s.ForwardUnits(u, side, slot), k)
                  << c.name << ": build " << build << ", side " << side << ", unit " << u << " forward " << k;
            }
          }
          for (int k = 1; k <= 2; ++k) {
            const int slot = s.PairSlots(u, side, k);
            if (slot != 0) {
              EXPECT_EQ(s.DefenseUnits(u, side, slot), k)
                  << c.name << ": build " << build << ", side " << side << ", unit " << u << " defence " << k;
            }
          }
        }
        const auto at = static_cast<std::size_t>(side);
        ASSERT_TRUE(s.UnitPlaces.Valid[at]) << c.name;
        EXPECT_TRUE(KeptPlacesAreFromCodes(s, side)) << c.name << ": build " << build << ", side " << side;
        for (int u = 1; u <= kUnitCount; ++u) {
          const auto& kept = s.UnitPlaces.Places[at][static_cast<std::size_t>(u)];
          for (int k = 1; k <= 3; ++k) EXPECT_EQ(kept[static_cast<std::size_t>(k - 1)], s.LineSlots(u, side, k)) << c.name;
          for (int k = 1; k <= 2; ++k) EXPECT_EQ(kept[static_cast<std::size_t>(k + 2)], s.PairSlots(u, side, k)) << c.name;
        }
      }
    }
  }
}


// The daily line build as nine whole shift decisions, the straightforward form
// the build is held to: every decision places every manpower state in full (no
// placing is kept from one decision to the next) and afterwards every place is
// written into its player's code.
void NineFullDecisions(Game& game) {
  GameState& s = game.State;
  const int side = s.Side;
  const int other = GameState::OtherSide(side);
  BuildEligibleSkaterList(game);
  s.TeamNo = s.SideTeam(side);
  const GamePlan& plan = game.League.GamePlans(s.TeamNo);
  const bool dated = s.SeasonMonth >= 1 && s.SeasonMonth <= 12 && s.SeasonDay >= 1 && s.SeasonDay <= 31;
  const int k = dated ? plan.DailyLinePreference(GamePlan::DateElement(s.SeasonMonth, s.SeasonDay)) : 0;
  if (plan.UseDailyDressedList == 1 && k >= 1 && k <= 5)
    for (int u = 1; u <= kUnitCount; ++u) {
      bool forwardHeld[4] = {};
      bool defenceHeld[3] = {};
      for (int slot = 1; slot <= kRosterSlots; ++slot) {
        std::uint8_t& fc = s.SidePlayers(side, slot).SavedForwardUnits(k, u);
        std::uint8_t& dc = s.SidePlayers(side, slot).SavedDefenseUnits(k, u);
        s.ForwardUnits(u, side, slot) = s.DefenseUnits(u, side, slot) = 0;
        // Of two players saved at one place, the lower slot keeps it.
        if (fc >= 1 && fc <= 3) {
          if (forwardHeld[fc]) {
            fc = 0;
          } else {
            forwardHeld[fc] = true;
            s.ForwardUnits(u, side, slot) = fc;
          }
        }
        if (dc >= 1 && dc <= 2) {
          if (defenceHeld[dc]) {
            dc = 0;
          } else {
            defenceHeld[dc] = true;
            s.DefenseUnits(u, side, slot) = dc;
          }
        }
      }
    }
  for (int slot = 1; slot <= kRosterSlots; ++slot)
    if (s.SkaterEligible(slot) == 0)
      for (int u = 1; u <= kUnitCount; ++u) s.ForwardUnits(u, side, slot) = s.DefenseUnits(u, side, slot) = 0;
  CloseUnitGaps(s, side);
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    s.ShiftLoad(side, slot) = 0;
    s.Energy(side, slot) = s.Stamina(side, slot);
  }
  s.BuildingDailyLines = 1;
  for (int own = 3; own <= 5; ++own)
    for (int opp = 3; opp <= 5; ++opp) {
      s.Skaters(side) = own;
      s.Skaters(other) = opp;
      s.Side = side;
      s.UnitPlacesKept.AllStatesPlaced = {};
      s.UnitPlacesKept.LeftNothingToPlace = {};
      SelectNextShiftUnits(game);
      for (int u = 1; u <= kUnitCount; ++u) {
        for (int p = 1; p <= 3; ++p)
          if (const int slot = std::as_const(s).LineSlots(u, side, p); slot != 0)
            s.SetForwardUnit(u, side, slot, static_cast<std::uint8_t>(p));
        for (int p = 1; p <= 2; ++p)
          if (const int slot = std::as_const(s).PairSlots(u, side, p); slot != 0)
            s.SetDefenseUnit(u, side, slot, static_cast<std::uint8_t>(p));
      }
    }
  s.BuildingDailyLines = 0;
}

// What the opening lines leave that the game reads on, as named figures: each
// side's unit places and codes, the units' use counts and scores, the players
// on the ice, who may play, energies, the saved line sets the build cleans, the
// shadow marks, the manpower figures and the generator's place.
using Figures = std::vector<std::pair<std::string, long long>>;
Figures LinesFigures(const GameState& s, const RandomState& random) {
  Figures f;
  const auto put = [&f](const std::string& name, long long value) { f.emplace_back(name, value); };
  put("draws", static_cast<long long>(random.Draws()));
  for (int side = 1; side <= 2; ++side) {
    const std::string at = "side " + std::to_string(side) + " ";
    for (int u = 1; u <= kUnitCount; ++u) {
      const std::string unit = at + "unit " + std::to_string(u) + " ";
      for (int k = 1; k <= 3; ++k) put(unit + "forward " + std::to_string(k), s.LineSlots(u, side, k));
      for (int k = 1; k <= 2; ++k) put(unit + "defence " + std::to_string(k), s.PairSlots(u, side, k));
      put(unit + "line uses", s.UnitUseCount(u, side));
      put(unit + "pair uses", s.UnitUseCountB(u, side));
      put(unit + "line score", s.ForwardUnitScore(u, side));
      put(unit + "pair score", s.PairUnitScore(u, side));
      for (int slot = 1; slot <= kRosterSlots; ++slot) {
        put(unit + "forward code of " + std::to_string(slot), s.ForwardUnits(u, side, slot));
        put(unit + "pair code of " + std::to_string(slot), s.DefenseUnits(u, side, slot));
        for (int set = 1; set <= 5; ++set) {
          put(unit + "saved forward code of " + std::to_string(slot), s.SidePlayers(side, slot).SavedForwardUnits(set, u));
          put(unit + "saved pair code of " + std::to_string(slot), s.SidePlayers(side, slot).SavedDefenseUnits(set, u));
        }
      }
    }
    for (int p = 1; p <= 6; ++p) put(at + "on the ice at " + std::to_string(p), s.OnIce(side, p));
    for (int slot = 0; slot <= kRosterSlots; ++slot) {
      put(at + "energy of " + std::to_string(slot), s.Energy(side, slot));
      put(at + "shift load of " + std::to_string(slot), s.ShiftLoad(side, slot));
      put(at + "penalty over mark of " + std::to_string(slot), s.PenaltyFlag2(side, slot));
    }
    put(at + "goalie pulled", s.GoaliePulled(side));
    put(at + "extra attacker", s.ExtraAttacker(side));
    put(at + "line mode", s.LineMode(side));
    put(at + "goalie", s.GoalieSlot(side));
    put(at + "skaters", s.Skaters(side));
  }
  for (int slot = 0; slot <= kRosterSlots; ++slot) {
    const std::string of = " of " + std::to_string(slot);
    put("eligible" + of, s.SkaterEligible(slot));
    put("held back" + of, s.SkaterHeldBack(slot));
    put("plays defence" + of, s.PlaysDefence(slot));
    put("shadow mark" + of, s.ShadowState(slot));
  }
  for (int u = 1; u <= kUnitCount; ++u)
    for (int p = 1; p <= 5; ++p) put("unit " + std::to_string(u) + " uses place " + std::to_string(p), s.UnitUsable(p, u));
  put("units to build", s.UnitsToBuild);
  put("units min", s.UnitsMin);
  put("state's first unit", s.StateFirstUnit);
  put("late special teams", s.LateSpecialTeams);
  put("blow-out", s.BlowOut);
  put("shift factor", s.ShiftFactor);
  put("late close game", s.LateCloseGame);
  put("team", s.TeamNo);
  put("side", s.Side);
  put("building daily lines", s.BuildingDailyLines);
  return f;
}

// What a whole game leaves: the box score's figures, each player's ice time,
// the play log and the generator's place.
Figures GameFigures(const GameState& s, const RandomState& random) {
  Figures f{{"draws", static_cast<long long>(random.Draws())}, {"plays", s.PlaysStarted}};
  for (int side = 1; side <= 2; ++side) {
    const std::string at = "side " + std::to_string(side) + " ";
    f.emplace_back(at + "score", s.Score(side));
    f.emplace_back(at + "shots", s.Shots(side));
    f.emplace_back(at + "penalty minutes", s.PenaltyMinutes(side));
    f.emplace_back(at + "power plays", s.PowerPlays(side));
    for (int slot = 1; slot <= kRosterSlots; ++slot) f.emplace_back(at + "ice time of " + std::to_string(slot), s.TimeOnIce(side, slot));
  }
  for (int i = 1; i <= s.PlayLogCount; ++i) f.emplace_back(s.PlayLog(i).Text.Text(), s.PlayLog(i).Period);
  return f;
}

std::string FirstDifference(const Figures& a, const Figures& b) {
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
    if (a[i] != b[i])
      return a[i].first + " = " + std::to_string(a[i].second) + ", nine full decisions: " + b[i].first + " = " +
             std::to_string(b[i].second);
  return a.size() == b.size() ? "" : "a different count of figures";
}

// Leaves side `side` with only the listed roster slots on its team.
void KeepOnly(GameState& s, int side, std::initializer_list<int> keep) {
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    bool kept = false;
    for (const int k : keep) kept = kept || k == slot;
    if (!kept && s.SidePlayers(side, slot).Team == s.SideTeam(side)) s.SidePlayers(side, slot).Team = 0;
  }
  s.WatchRoster(side);
}

// Coaching services that build the daily lines by the build itself or by nine
// full decisions, and note the lines both sides' builds leave.
struct DailyRoadServices : CoachingServices {
  bool full = false;
  Figures afterBuild;
  void ApplyDailyLineSet(Game& game) override {
    if (full)
      NineFullDecisions(game);
    else
      kvx::ApplyDailyLineSet(game);
    if (game.State.Side == 2) afterBuild = LinesFigures(game.State, game.Random);
  }
};

// The build keeps a placing of every state that left no place empty as having
// nothing to place, once its places are written into the codes, and the
// decisions after it only score. Played both ways, the opening lines and the
// whole game that follows must be the same, over seeds and rosters that leave
// places to fill in the first decision, places no decision can fill (a short
// bench), a gap only a power play's decision can fill (a forward who plays
// defence there), players out (injured, unavailable, serving a penalty), marks
// that clear places, a day's saved set, rotated lines and the late special
// teams of a two-minute game, whose units are built afresh.
TEST(ApplyDailyLineSet, EndsAsNineFullDecisionsDo) {
  struct Case {
    const char* name;
    void (*change)(CoachGame& g);
  };
  // The fixture's roster: goalies in slots 1 and 2, defencemen in 3..10,
  // forwards in 11..24 (left wing, centre, right wing in turn).
  const Case cases[] = {
      {"the fixture's teams", [](CoachGame&) {}},
      {"injured players",
       [](CoachGame& g) {
         GameState& s = *g.state;
         for (const int slot : {3, 12, 15}) s.SidePlayers(1, slot).InjuredUntilMonth = 5;
         s.SidePlayers(2, 11).InjuredUntilMonth = 5;
         s.WatchRoster(1);
         s.WatchRoster(2);
       }},
      {"a short bench of five skaters", [](CoachGame& g) { KeepOnly(*g.state, 1, {1, 3, 4, 11, 12, 13}); }},
      {"one defenceman, a forward who plays defence on the power play",
       [](CoachGame& g) {
         GameState& s = *g.state;
         KeepOnly(s, 2, {1, 2, 3, 11, 12, 13, 14, 15, 16, 17, 18, 19});
         s.SidePlayers(2, 14).PPDDepth = 3;
         s.WatchRoster(2);
       }},
      {"the starting goalies unavailable, a defenceman serving a penalty",
       [](CoachGame& g) {
         GameState& s = *g.state;
         s.Unavailable(1, 1) = 1;
         s.Unavailable(2, 1) = 1;
         s.PenaltySeconds(2, 4) = 90;
         s.InBox(2, 4) = 1;
         s.PenaltyFlag2(1, 6) = 1;  // a penalty over, cleared at the faceoff
       }},
      {"forwards who never play on the power play or kill a penalty",
       [](CoachGame& g) {
         GameState& s = *g.state;
         s.SidePlayers(1, 11).NeverPP = 1;
         s.SidePlayers(1, 12).NeverPK = 1;
         s.SidePlayers(1, 4).NeverPK = 1;
         s.WatchRoster(1);
       }},
      {"a day's saved line set, two players saved at one place",
       [](CoachGame& g) {
         GameState& s = *g.state;
         GamePlan& plan = g.fixture.League().GamePlans(s.SideTeam(1));
         plan.UseDailyDressedList = 1;
         s.SeasonMonth = 2;
         s.SeasonDay = 5;
         plan.DailyLinePreference(GamePlan::DateElement(2, 5)) = 2;
         for (const int slot : {11, 14, 17}) s.SidePlayers(1, slot).SavedForwardUnits(2, 1) = 1;
         s.SidePlayers(1, 12).SavedForwardUnits(2, 2) = 2;
         s.SidePlayers(1, 5).SavedDefenseUnits(2, 1) = 2;
       }},
      {"rotated lines with a gap", [](CoachGame& g) {
         GameState& s = *g.state;
         g.fixture.League().GamePlans(s.SideTeam(2)).RotateLines = 1;
         s.SidePlayers(2, 15).InjuredUntilMonth = 5;
         s.WatchRoster(2);
       }},
      {"a single period of two minutes, a short bench", [](CoachGame& g) {
         GameState& s = *g.state;
         g.fixture.League().Rules.Periods = 1;
         g.fixture.League().Rules.Minutes = 2;
         s.ClockSeconds = 120;
         KeepOnly(s, 1, {1, 3, 4, 11, 12, 13, 14});
       }},
  };
  for (const Case& c : cases)
    for (const std::uint64_t seed : {1u, 2u}) {
      SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
      Figures lines[2], played[2];
      for (const bool full : {false, true}) {
        CoachGame g(std::string("daily-road-") + (full ? "full-" : "kept-") + std::to_string(seed), seed);
        c.change(g);
        DailyRoadServices services;
        services.full = full;
        Game game{*g.state, g.fixture.League(), g.random, g.fixture.Files(), *g.setup, g.display, services};
        StartGameFromCenterIce(game);
        ASSERT_EQ(g.state->GameError, "");
        ASSERT_EQ(g.state->GameDone, "Y");
        lines[full] = services.afterBuild;
        played[full] = GameFigures(*g.state, g.random);
      }
      ASSERT_FALSE(lines[0].empty());
      EXPECT_EQ(FirstDifference(lines[0], lines[1]), "");
      EXPECT_EQ(FirstDifference(played[0], played[1]), "");
    }
}

// Each side's build writes only its own codes, so the other side's fill from
// the codes is kept through it; a build's own writes (the day's saved set, the
// players taken out, the gaps closed) leave its side's fill to be worked out
// again. Two days of opening lines, each side's build and shift decision in
// turn, end as they do by nine full decisions, after which every fill is
// worked out afresh.
TEST(ApplyDailyLineSet, TwoDaysEndAsNineFullDecisionsDo) {
  struct Case {
    const char* name;
    void (*nextDay)(ShiftsGame& g);
  };
  const Case cases[] = {
      {"the same lines", [](ShiftsGame&) {}},
      {"a day's saved set",
       [](ShiftsGame& g) {
         GameState& s = *g.state;
         GamePlan& plan = g.league.League().GamePlans(s.SideTeam(1));
         plan.UseDailyDressedList = 1;
         s.SeasonMonth = 3;
         s.SeasonDay = 9;
         plan.DailyLinePreference(GamePlan::DateElement(3, 9)) = 4;
         s.SidePlayers(1, 20).SavedForwardUnits(4, 1) = 1;
         s.SidePlayers(1, 21).SavedForwardUnits(4, 2) = 2;
         s.SidePlayers(1, 6).SavedDefenseUnits(4, 2) = 1;
       }},
      // (Unit 5 is in no group whose gaps the build closes, nor in a unit range
      // a placing fills.)
      {"a new left wing in the other side's codes of unit 5",
       [](ShiftsGame& g) {
         // The highest eligible forward of the side, who then holds the place.
         GameState& s = *g.state;
         s.Side = 2;
         BuildEligibleSkaterList(g.game);
         int wing = 0;
         for (int slot = 1; slot <= kRosterSlots; ++slot)
           if (s.SkaterEligible(slot) == 1 && PlaysForward(s.SidePlayers(2, slot))) wing = slot;
         ASSERT_NE(std::as_const(s).LineSlots(5, 2, 1), wing);
         s.ForwardUnits(5, 2, wing) = 1;
       }},
      {"a centre injured", [](ShiftsGame& g) {
         g.state->SidePlayers(1, 12).InjuredUntilMonth = 5;
         g.state->WatchRoster(1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Figures figures[2];
    for (const bool full : {false, true}) {
      ShiftsGame g(std::string("daily-two-days-") + (full ? "full-" : "kept-") + c.name, 0);
      GameState& s = *g.state;
      for (int day = 1; day <= 2; ++day) {
        if (day == 2) c.nextDay(g);
        s.CurrentPlayState = "FACEOFF-CENTER-1";
        for (int side = 1; side <= 2; ++side) {
          s.Side = side;
          if (full)
            NineFullDecisions(g.game);
          else
            ApplyDailyLineSet(g.game);
        }
        for (int side = 1; side <= 2; ++side) {
          s.Side = side;
          s.Skaters(1) = s.Skaters(2) = 5;
          SelectNextShiftUnits(g.game);
        }
      }
      figures[full] = LinesFigures(s, g.random);
    }
    EXPECT_EQ(FirstDifference(figures[0], figures[1]), "");
  }
}

// Before the first play, a placing of every state passes over placing a state
// nobody reads whose forward places its first pass surely fills. It must draw
// what the placing would have drawn, score the read state alike, and leave
// nothing that the next placing finds otherwise than after the full placing.
TEST(SetPlayersOnIce, TheOpeningPassesOverUnreadStatesAsTheirPlacingWould) {
  // Side 1's units 13, 14 and 19 as the daily line build leaves them in the
  // fixture: no codes, to be placed at the opening.
  struct Case {
    const char* name;
    bool passesOver;  // the opening leaves unit 13 otherwise than the placing
    void (*before)(ShiftsGame&);
  };
  const Case cases[] = {
      {"the teams as loaded", true, [](ShiftsGame&) {}},
      {"a forward held in the four-on-three unit that the never-play mark takes out", true,
       [](ShiftsGame& g) {
         GameState& s = *g.state;
         const int forward = s.LineSlots(1, 1, 1);
         s.SidePlayers(1, forward).NeverPP = 1;
         s.WatchRoster(1);
         s.SetForwardUnit(19, 1, forward, 1);
       }},
      {"a shadow mark that may be set", false, [](ShiftsGame& g) { g.state->ShadowMarksMayBeSet = true; }},
      {"too few forwards for the places", false,
       [](ShiftsGame& g) {
         // One unit's forwards and the defence: the other units' forward places
         // find none untaken, and some are left empty.
         GameState& s = *g.state;
         std::vector<int> keep;
         for (int u : {11})
           for (int k = 1; k <= 3; ++k) keep.push_back(s.LineSlots(u, 1, k));
         for (int slot = 1; slot <= kRosterSlots; ++slot)
           if (s.SidePlayers(1, slot).Position(4) == 1 || s.SidePlayers(1, slot).Position(5) == 1) keep.push_back(slot);
         for (int slot = 1; slot <= kRosterSlots; ++slot) {
           bool kept = false;
           for (int k : keep) kept = kept || k == slot;
           if (!kept) s.SidePlayers(1, slot).Team = 0;
         }
         s.WatchRoster(1);
       }},
  };
  for (const Case& c : cases) {
    // The same daily build in both games; one places at the opening, the other
    // as a started game does.
    ShiftsGame opening(std::string("opening-pass-over-") + c.name, 0);
    ShiftsGame started(std::string("opening-placed-") + c.name, 0);
    for (ShiftsGame* g : {&opening, &started}) {
      GameState& s = *g->state;
      s.CurrentPlayState = "FACEOFF-CENTER-1";
      for (int side = 1; side <= 2; ++side) {
        s.Side = side;
        ApplyDailyLineSet(g->game);
      }
      s.Skaters(1) = s.Skaters(2) = 5;
      s.Side = 1;
      c.before(*g);
      if (g == &started) s.GameStarted = "Y";
      SetPlayersOnIce(g->game, true);
    }
    GameState& a = *opening.state;
    GameState& b = *started.state;
    EXPECT_EQ(a.LineSlots(13, 1, 1) != b.LineSlots(13, 1, 1), c.passesOver) << c.name;
    EXPECT_EQ(opening.random.Draws(), started.random.Draws()) << c.name;
    for (int u = 1; u <= kUnitCount; ++u) {
      EXPECT_EQ(a.ForwardUnitScore(u, 1), b.ForwardUnitScore(u, 1)) << c.name << ": unit " << u;
      EXPECT_EQ(a.PairUnitScore(u, 1), b.PairUnitScore(u, 1)) << c.name << ": unit " << u;
    }
    for (int slot = 0; slot <= kRosterSlots; ++slot) EXPECT_EQ(a.ShadowState(slot), b.ShadowState(slot)) << c.name;
    // The first shift change of the game writes every place from the codes again.
    a.GameStarted = "Y";
    for (ShiftsGame* g : {&opening, &started}) SetPlayersOnIce(g->game, true);
    EXPECT_EQ(opening.random.Draws(), started.random.Draws()) << c.name;
    for (int u = 1; u <= kUnitCount; ++u)
      for (int k = 1; k <= 5; ++k) {
        const int x = k <= 3 ? a.LineSlots(u, 1, k) : a.PairSlots(u, 1, k - 3);
        const int y = k <= 3 ? b.LineSlots(u, 1, k) : b.PairSlots(u, 1, k - 3);
        EXPECT_EQ(x, y) << c.name << ": unit " << u << " place " << k;
      }
  }
}

}  // namespace
}  // namespace kvx
