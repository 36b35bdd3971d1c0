// A side's tactics start from its game plan, take the line-specific strategy of
// the forward unit on the ice, react to the score when the computer coaches,
// and follow the game plan's late-game options.

#include "coaching/Tactics.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>

#include "engine/Game.h"
#include "engine/PlayStates.h"
#include "engine/SettledDraws.h"

namespace kvx {

namespace {

// The forward unit on the ice among `units` (tried in order, the last match
// wins); 0 when none matches. `needWings` asks for a penalty-kill unit: both
// wings filled, the centre may be empty.
int UnitOnIce(const GameState& s, int side, std::initializer_list<int> units, bool needWings) {
  // The forwards on the ice are the same for every unit tried, so they are read
  // once; the last match wins, so the units are tried from the back and the
  // first match found is the answer.
  const int slots[3] = {s.OnIce(side, 1), s.OnIce(side, 2), s.OnIce(side, 3)};
  if (needWings ? (slots[0] == 0 || slots[2] == 0) : (slots[0] == 0 || slots[1] == 0 || slots[2] == 0)) return 0;
  for (auto u = units.end(); u != units.begin();) {
    --u;
    bool match = true;
    for (int k = 1; k <= 3 && match; ++k) {
      const int slot = slots[k - 1];
      if (slot != 0 && s.ForwardUnits(*u, side, slot) != k) match = false;
    }
    if (match) return *u;
  }
  return 0;
}

// The line (1..4) on the ice at even strength, as UnitOnIce(s, side, {4, 3, 2,
// 1}, false) finds it: the lowest line whose codes give the three forwards
// their positions. Whether a line matches is hard to foresee, so all four are
// tested and the matches kept as bits. A forward's slot outside the roster is
// left to UnitOnIce, which fails as the checked read does.
int EvenStrengthLineOnIce(const GameState& s, int side) {
  const int slots[3] = {s.OnIce(side, 1), s.OnIce(side, 2), s.OnIce(side, 3)};
  if (slots[0] == 0 || slots[1] == 0 || slots[2] == 0) return 0;
  if ((static_cast<unsigned>(slots[0]) | static_cast<unsigned>(slots[1]) | static_cast<unsigned>(slots[2])) >
      static_cast<unsigned>(kRosterSlots)) [[unlikely]]
    return UnitOnIce(s, side, {4, 3, 2, 1}, false);
  // The lines' code tables lie side by side.
  const auto* codes = &s.ForwardUnitsStore(1);
  const std::size_t at[3] = {codes->Index(side, slots[0]), codes->Index(side, slots[1]), codes->Index(side, slots[2])};
  unsigned matches = 0;
  for (int u = 1; u <= 4; ++u) {
    const auto& c = codes[u - 1].items;
    // Bitwise, not logical: all three are read, with no jump between them.
    const unsigned match = static_cast<unsigned>(c[at[0]] == 1) & static_cast<unsigned>(c[at[1]] == 2) &
                           static_cast<unsigned>(c[at[2]] == 3);
    matches |= match << u;
  }
  const int line = matches == 0 ? 0 : std::countr_zero(matches);
  if (kChecksWatches && line != UnitOnIce(s, side, {4, 3, 2, 1}, false)) {
    std::fprintf(stderr, "computer lines: the line on the ice found from its bits differs\n");
    std::abort();
  }
  return line;
}

// RandomIntIsOne(3) && test(RandomInt(n)), where `test` changes at most once
// over 1..n: the whole number is drawn only after a one. On a run the coin
// goes either way, and the run moves past the draws made by a mask of it,
// with no jump; the whole number is read ahead and compared whatever it is
// (a settled test gives the same outcome at every value).
template <class Gen, class Test>
[[gnu::always_inline]] inline bool OneInThreeThen(Gen& random, int n, Test test) {
  if constexpr (requires { random.BitsAhead(1); }) {
    const unsigned coin = WholeIsOne(random.BitsAhead(1), 3);
    const bool low = test(1);
    const bool pass = low == test(n) ? (coin & static_cast<unsigned>(low)) != 0
                                     : (coin & static_cast<unsigned>(test(WholeFromBits(random.BitsAhead(2), n)))) != 0;
    random.Skip(1);
    random.SkipIf(coin != 0, 1);
    return pass;
  } else {
    return RandomIntIsOne(random, 3) && IntDrawTest(random, n, test);
  }
}

// A computer coach's answer to the score: the change of the side's
// forecheckers for its lead, whose sign is `kSign`.
template <int kSign, class Gen>
[[gnu::always_inline]] inline int ScoreReaction(Gen& random, int lead, int period, bool last, long clock) {
  if ((kSign > 0 && lead < 1) || (kSign < 0 && lead > -1) || (kSign == 0 && lead != 0)) __builtin_unreachable();
  // A one-in-three draw that the score and the clock already fail is passed
  // over: its value would decide nothing, nor whether a second draw follows.
  const auto oneInThree = [&](bool possible) __attribute__((always_inline)) {
    if (!possible) {
      random.Skip(1);
      return false;
    }
    return RandomIntIsOne(random, 3);
  };
  // A one of three and then the clock at most a draw of 241..480.
  const auto lateClock = [&](bool possible) __attribute__((always_inline)) {
    if (!possible) {
      random.Skip(1);
      return false;
    }
    return OneInThreeThen(random, 240, [clock](int k) { return clock <= 240 + k; });
  };
  int zone = 0;
  // A lead (or deficit) of one or less never passes the margin drawn from 1..4
  // and one above four always does.
  if (OneInThreeThen(random, 4, [lead](int k) { return lead > k; })) zone -= 1;
  if (oneInThree(lead > 0 && period > 1)) zone -= 1;
  if (lateClock(lead > 0 && last)) zone -= 1;
  if (oneInThree(lead > 1 && last && clock < 181)) zone -= 1;
  if (OneInThreeThen(random, 4, [lead](int k) { return lead + k < 0; })) zone += 1;
  if (oneInThree(lead < 0 && period > 1)) zone += 1;
  if (lateClock(lead < 0 && last)) zone += 1;
  if (oneInThree(lead < -1 && last && clock < 181)) zone += 1;
  return zone;
}

// Every draw goes through `random`, in the order written.
template <class Gen>
[[gnu::always_inline]] inline void ChooseComputerLinesWith(Game& game, Gen& random) {
  GameState& s = game.State;
  const LeagueRules& rules = game.League.Rules;
  const int side = s.Side;
  if (side < 1 || side > 2) return;
  const int other = GameState::OtherSide(side);
  const bool human = s.SideCoach(side) == play::kHumanCoach;
  const bool computer = s.SideCoach(side) == play::kComputerCoach;

  if (human && s.ChangesThisShift(side) == 0) return;
  s.DefenseSide = GameState::OtherSide(s.OffenseSide);
  s.TeamIndex = s.SideTeam(side);
  const GamePlan& plan = game.League.GamePlans(std::clamp(s.SideTeam(side), 1, kMaxTeams));
  if (human && s.Period >= rules.Periods && plan.Byte52 == 1) return;

  const int S = s.Score(side);
  const int O = s.Score(other);
  const int ownEffective = s.Skaters(side) + s.GoaliePulled(side) * s.ExtraAttacker(side);
  const int otherEffective = s.Skaters(other) + s.GoaliePulled(other) * s.ExtraAttacker(other);
  const bool shortHanded = ownEffective < otherEffective;

  // The forward unit on the ice. A power-play unit is not looked for, so its
  // shift keeps the game plan's tactics.
  int unit = 0;
  if (plan.IgnoreLineStrategy != 1) {
    if (s.Skaters(side) == s.Skaters(other)) unit = EvenStrengthLineOnIce(s, side);
    else if (s.Skaters(side) < s.Skaters(other)) unit = UnitOnIce(s, side, {12, 11}, true);
  }

  // Base values.
  s.OffenseZone(side) = plan.ZoneEntry;
  s.DefDepth1(side) = plan.DZDepth;
  s.DefDepth2(side) = plan.PKDZDepth;
  s.Forecheck2(side) = std::clamp<int>(plan.Forecheck, 1, 7);
  s.Forecheck1(side) = std::clamp<int>(plan.PKForecheck, 1, 3);

  // Forecheckers from the forecheck; a weak play makes a side forecheck harder.
  int& zone = s.ZoneRating(side);
  if (shortHanded) {
    zone = 0;
  } else {
    static constexpr int kForecheckers[8] = {0, 0, 0, 1, 1, 2, 2, 3};
    const int f = s.Forecheck2(side);
    zone = kForecheckers[f];
    if ((f == 2 || f == 4 || f == 6) && RandomInt(random, 100) <= 5 + (5 - s.PlayStrength) * 1.5) zone += 1;
  }

  // A computer coach reacts to the score.
  if (computer) {
    const int lead = S - O;
    const bool last = s.Period == rules.Periods;
    // The two sides are chosen for in turn and their leads have opposite
    // signs: each sign takes a copy of its own, whose tests of the score are
    // settled where it is compiled.
    if (lead > 0) zone += ScoreReaction<1>(random, lead, s.Period, last, s.ClockSeconds);
    else if (lead < 0) zone += ScoreReaction<-1>(random, lead, s.Period, last, s.ClockSeconds);
    else zone += ScoreReaction<0>(random, lead, s.Period, last, s.ClockSeconds);
  }

  if (zone < 0) zone = 0;
  zone = std::min(zone, s.Skaters(side) < s.Skaters(other) ? 2 : 3);

  // The line-specific strategy of the unit on the ice.
  if (unit > 0) {
    s.Forecheck2(side) = std::clamp<int>(plan.LineStrategyB(unit), 1, 7);
    s.Forecheck1(side) = plan.LineStrategyB(unit);
    s.OffenseSystem(side) = plan.LineStrategyA(unit);
    if (s.Skaters(side) >= s.Skaters(other))
      s.Aggressiveness1(side) = std::clamp(plan.DZAggressiveness + plan.LineStrategyValue(unit), 1, 5);
  }

  // Late-game options of the game plan.
  const int z0 = zone;
  bool lateRan = false;
  if (s.Period >= 3 && s.ClockSeconds <= 899 && !(plan.Byte52 == 1 && !computer)) {
    lateRan = true;
    const int j = std::clamp(static_cast<int>(s.ClockSeconds / 300) + 1, 1, 3);
    const int d = S - O;
    int flag = 0;
    int direction = 0;  // -1 lower, +1 raise
    if (d >= 2 && d <= 5) flag = plan.LowerLeadingByTwo(j), direction = -1;
    else if (d == 1) flag = plan.LowerLeadingByOne(j), direction = -1;
    else if (d <= -2 && d >= -5) flag = plan.RaiseTrailingByTwo(j), direction = 1;
    else if (d == -1) flag = plan.RaiseTrailingByOne(j), direction = 1;
    if (flag == 1) {
      zone += direction;
      s.Forecheck2(side) += 2 * direction;
      s.Forecheck1(side) += 2 * direction;
      int& a = s.Skaters(side) < s.Skaters(other) ? s.Aggressiveness2(side) : s.Aggressiveness1(side);
      if (direction < 0 && a > 0) a -= 1;
      if (direction > 0 && a < 5) a += 1;
    }
  }

  // The game plan's limits.
  if (plan.MaxTwoForecheckers == 1) zone = std::min(zone, 2);
  if (plan.MinOneForechecker == 1) zone = std::max(zone, 1);
  if (plan.MaxPresetChangeOne == 1 && lateRan) zone = std::clamp(zone, z0 - 1, z0 + 1);
  zone = std::clamp(zone, 0, 3);
  s.Forecheck2(side) = std::clamp(s.Forecheck2(side), 1, 7);
  s.Forecheck1(side) = std::clamp(s.Forecheck1(side), 1, 3);
}

}  // namespace

void ChooseComputerLines(Game& game) {
  WithLocalRandom(game.Random, [&](auto& random) __attribute__((always_inline)) { ChooseComputerLinesWith(game, random); });
}

}  // namespace kvx
