// The strategy call mixes a random start, the promise of the coming play, the
// team's breakout settings, the score and the clock. The aggressive and safe
// chances are real numbers compared directly with RandomInt(100).

#include "coaching/Strategy.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/PlayCall.h"
#include "engine/PlayStates.h"
#include "engine/SettledDraws.h"
#include "engine/WriterHelpers.h"

namespace kvx {

using writer::Is;

namespace {

// The periods of a game played to its end in regulation time.
constexpr int kRegulationPeriods = 3;
// The bounds of a lead not known beforehand.
constexpr int kLeastLead = std::numeric_limits<int>::min();
constexpr int kMostLead = std::numeric_limits<int>::max();

// The calls the routine makes, by number, and their texts.
constexpr std::string_view CallText(CallKind call) {
  switch (call) {
    case CallKind::Safe: return play::kSafe;
    case CallKind::Aggressive: return play::kAggressive;
    case CallKind::Clear: return play::kClear;
    case CallKind::DumpChase: return play::kDumpChase;
    case CallKind::SkatePass: return play::kSkatePass;
    default: return play::kBalanced;
  }
}
constexpr auto kCallTexts = [] {
  std::array<std::string_view, static_cast<std::size_t>(CallKind::Clear) + 1> texts{};
  for (std::size_t k = 0; k < texts.size(); ++k) texts[k] = CallText(static_cast<CallKind>(k));
  return texts;
}();
// A call as the neutral zone plays it: safe is dump and chase, aggressive is
// skate and pass.
constexpr auto kNeutralZoneCalls = [] {
  std::array<CallKind, kCallTexts.size()> calls{};
  for (std::size_t k = 0; k < calls.size(); ++k) calls[k] = static_cast<CallKind>(k);
  calls[static_cast<std::size_t>(CallKind::Safe)] = CallKind::DumpChase;
  calls[static_cast<std::size_t>(CallKind::Aggressive)] = CallKind::SkatePass;
  return calls;
}();
// The opening draw's call: 1 safe, 2 aggressive, else balanced.
constexpr std::array<CallKind, 11> kOpeningCalls = {CallKind::Balanced, CallKind::Safe, CallKind::Aggressive,
                                                    CallKind::Balanced, CallKind::Balanced, CallKind::Balanced,
                                                    CallKind::Balanced, CallKind::Balanced, CallKind::Balanced,
                                                    CallKind::Balanced, CallKind::Balanced};

// After tests whose draws vary in number: a run counting its draws from its
// start counts from a constant again (the generator and other runs hold no count).
template <class Gen>
[[gnu::always_inline]] inline void Settle(Gen& random) {
  if constexpr (requires { random.Settle(); }) random.Settle();
}

// The call, drawn through `random`: every draw of the routine goes through it, in
// the order written. Tests whose draw cannot change their outcome pass the draw
// over (see DrawTests.h).
//
// A short-handed side's call is set afresh once the opening draw and the
// aggressive and safe chances are made, so none of them is read: with
// `kChancesUnread` the draws that only feed them are passed over. The draws that decide whether other draws
// are made are still made, so the generator ends where the full routine leaves it.
//
// `kPeriod`, when not 0, is the period being played in a game of three, known
// beforehand: the tests of the period and of the last period are then settled
// where the routine is compiled, and only the score and the clock are tested.
// `kLeastLead` and `kMostLead` bound the side's lead in goals, known beforehand
// as well: the score's tests are settled where the bounds settle them, and at
// a lead known exactly all of them are.
template <bool kChancesUnread, int kPeriod, int kLeastLead, int kMostLead, class Gen>
[[gnu::always_inline]] inline void ChooseStrategyWith(Game& game, Gen& random, int side) {
  static_assert(kPeriod >= 0 && kPeriod <= kRegulationPeriods);
  GameState& s = game.State;
  const LeagueRules& rules = game.League.Rules;
  const int other = GameState::OtherSide(side);
  const GamePlan& plan = game.League.GamePlans(std::clamp(s.SideTeam(side), 1, kMaxTeams));
  // The call is kept as its number and its text stored once at the end: the
  // picks between calls are then picks of small numbers, and the kept call's
  // number is not worked out again from its text.
  CallKind call = CallKind::Balanced;
  if constexpr (kChancesUnread) {
    random.Skip(1);
  } else {
    call = kOpeningCalls[static_cast<std::size_t>(RandomInt(random, 10))];
  }
  const bool last = kPeriod != 0 ? kPeriod == kRegulationPeriods : s.Period == rules.Periods;
  const double strength = s.PlayStrength;
  const double offence = s.OffenseRating(side);
  const double defence = s.DefenseRating(other);
  const long clock = s.ClockSeconds;
  const int period = kPeriod != 0 ? kPeriod : s.Period;
  // The score is read only as the lead: S > O + 1 is lead > 1.
  const long lead = kLeastLead == kMostLead ? kLeastLead : s.Score(side) - s.Score(other);
  if (lead < kLeastLead || lead > kMostLead) __builtin_unreachable();
  const auto adjust = [&](int k) { return static_cast<double>(plan.BreakoutAdjust(k)); };
  // The whole-number tests are thresholds on the draw: S > O + 3 + k is
  // k <= lead - 4, clock < 180 + k is k >= clock - 179.
  const auto gate = [&]() __attribute__((always_inline)) {
    if (IntDrawAtMost(random, 4, lead - 4)) return true;
    if (period == 3 && IntDrawAtLeast(random, 360, clock - 179)) return true;
    return IntDrawAtMost(random, 2, period - 1);
  };
  // A test whose outcome only feeds a chance: where no chance is read, its draw
  // is passed over.
  const auto chance = [&](auto test) __attribute__((always_inline)) {
    if constexpr (kChancesUnread) {
      random.Skip(1);
      return false;
    } else {
      return test();
    }
  };
  const auto chanceTest = [&](int n, auto test) __attribute__((always_inline)) {
    return chance([&]() __attribute__((always_inline)) { return IntDrawTest(random, n, test); });
  };
  const auto chanceAtMost = [&](int n, long bar) __attribute__((always_inline)) {
    return chance([&]() __attribute__((always_inline)) { return IntDrawAtMost(random, n, bar); });
  };
  const auto chanceAtLeast = [&](int n, long bar) __attribute__((always_inline)) {
    return chance([&]() __attribute__((always_inline)) { return IntDrawAtLeast(random, n, bar); });
  };
  const auto chanceUniform = [&](auto test) __attribute__((always_inline)) {
    return chance([&]() __attribute__((always_inline)) { return UniformDrawTest(random, test); });
  };

  // The strength's tests lie on either side of 5: a strength above 5 fails
  // every test of a bar from 1 to 5 at any draw (2 + 3 U is below 5), and one
  // below it every test of a bar from 5 up; exactly 5 fails them all. Which
  // side the strength lies goes either way from play to play: it is tested
  // once for the aggressive chance and once, the same way, for the safe one,
  // and the draws of the tests it fails are passed over, where each test
  // looked at both ends of its bar.
  const int strengthSide = static_cast<int>(strength > 5) - static_cast<int>(strength < 5);

  // The aggressive chance.
  double A = 30 + (plan.BreakoutAggressiveness * 2.0 - 8);
  if (strengthSide > 0) {
    if (chanceUniform([&](double r) { return strength > 5 + 5 * r; })) A = adjust(1) * 2 + 42;
    if (chanceUniform([&](double r) { return strength > 7 + 3 * r; })) A = 80;
    random.Skip(2);
  } else if (strengthSide < 0) {
    random.Skip(2);
    if (chanceUniform([&](double r) { return 2 + 3 * r > strength; })) A = adjust(2) * 2 + 2;
    if (chanceUniform([&](double r) { return 1 + 2 * r > strength; })) A = 0;
  } else {
    random.Skip(4);
  }
  const auto scoreTurn = [&]() __attribute__((always_inline)) {
    if (chanceAtMost(3, lead)) A += (adjust(3) - 4) * 1.5;
    if (chanceAtMost(3, -lead)) A += (adjust(4) - 4) * 1.5;
  };
  scoreTurn();
  if (IntDrawAtMost(random, 2, period - 1)) scoreTurn();
  Settle(random);
  // The ratings' tests: the margin drawn from 1..20 falls with k in the first
  // and rises in the second, so where the first fails at 1 it fails at every
  // draw and where the second passes at 1 it passes at every draw. With the
  // ratings within about ten of each other (nearly every play) both are
  // settled so: one test for the four, with their draws passed over.
  const auto overmatched = [&](int k) { return offence > defence + 10 + k; };
  const auto undermatched = [&](int k) { return offence > defence - 10 - k; };
  const bool ratingsClose = !overmatched(1) && undermatched(1);
  if (ratingsClose) {
    random.Skip(2);
    if constexpr (!kChancesUnread) A += adjust(6) * 2 - 8;
  } else {
    if (chanceTest(20, overmatched)) A += adjust(5) * 2 - 8;
    if (chanceTest(20, undermatched)) A += adjust(6) * 2 - 8;
  }
  if (gate()) {
    if (chanceAtMost(3, lead - 4)) A *= 0.8;
    if (period > 1 && chanceAtMost(3, lead - 2)) A *= 0.8;
    if (lead > 1 && last && chanceAtLeast(360, clock - 240)) A *= 0.7;
    if (IntDrawAtMost(random, 2, lead - 2) && last && chanceAtLeast(360, clock - 180)) A = 0;
    if (lead > 1 && last && chanceAtLeast(60, clock - 120)) A = 0;
  }
  Settle(random);
  if (gate()) {
    if (chanceAtMost(3, -lead - 2)) A = 1.1 * (A + 3);
    if (chanceAtMost(2, -lead - 1)) A = 1.1 * (A + 3);
    if (lead < 0 && period > 2 && chanceAtLeast(180, clock - 179)) A = 1.1 * (A + 3);
    if (lead < -1 && last && chanceAtLeast(90, clock - 90)) A += 20;
    if (lead < 0 && last && chanceAtLeast(60, clock - 60)) A = 100;
  }
  Settle(random);
  // k <= A is k <= the whole part of A (A is finite; below 1 nothing passes).
  // The chance is rarely settled (below 1 or from 100), and whether it was
  // went either way: its draw is always compared.
  if (chance([&] { return RandomInt(random, 100) <= static_cast<long>(A); })) call = CallKind::Aggressive;

  // The safe chance; a safe call overrides an aggressive one.
  double B = 15;
  if (strengthSide > 0) {
    if (chanceUniform([&](double r) { return strength > 5 + 5 * r; })) B = 15 - adjust(1) * 2;
    if (chanceUniform([&](double r) { return strength > 7 + 3 * r; })) B = 2;
    random.Skip(1);
    if (chanceUniform([&](double r) { return strength > 5 + 2 * r; })) B = 0;
  } else if (strengthSide < 0) {
    random.Skip(2);
    if (chanceUniform([&](double r) { return 2 + 3 * r > strength; })) B = 1.5 * B - (adjust(2) * 2 - 8);
    random.Skip(1);
  } else {
    random.Skip(4);
  }
  if (lead > 0) B -= adjust(3) * 2 - 8;
  if (lead < 0) B -= adjust(4) * 2 - 8;
  if (ratingsClose) {
    random.Skip(2);
    if constexpr (!kChancesUnread) B += adjust(6) * 2 - 8;
  } else {
    if (chanceTest(20, overmatched)) B -= adjust(5) * 2 - 8;
    if (chanceTest(20, undermatched)) B += adjust(6) * 2 - 8;
  }
  if (gate()) {
    if (chanceAtMost(3, -lead - 3)) B = 0;
    if (chanceAtMost(3, -lead - 2)) B *= 0.5;
    if (lead < -1 && last) B *= 0.5;
    if (lead < -1 && last && chanceAtLeast(360, clock - 360)) B = 0;
  }
  Settle(random);
  if (gate()) {
    if (chanceAtMost(3, lead - 3)) B = 50;
    if (chanceAtMost(3, lead - 2)) B = 1.5 * (B + 5);
    if (lead > 1) B = 1.5 * (B + 5);
    if (lead > 0) B = 1.5 * (B + 5);
    if (lead > 0 && last && chanceAtLeast(360, clock - 360)) B *= 2;
    if (lead > 0 && last && clock < 181) B *= 2;
    if (lead > 1 && last && clock < 181) B = 100;
  }
  Settle(random);
  if (chance([&] { return RandomInt(random, 100) <= static_cast<long>(B); })) call = CallKind::Safe;

  // Short-handed.
  if constexpr (kChancesUnread) {
    call = CallKind::Safe;
    if (RandomInt(random, 100) <= 50) call = CallKind::Clear;
    if (s.GoaliePulled(side) == 1) call = CallKind::Safe;
    if (lead < 0 && last) {
      if (clock < 360 && RandomIntIsOne(random, 2)) call = CallKind::Safe;
      if (clock < 120) call = CallKind::Safe;
    }
  }

  // A big lead plays it safe. The literal third period stands for the last one.
  {
    bool early = false;
    bool third = false;
    if constexpr (requires { random.BitsAhead(1); }) {
      // On a run the coin that decides whether the clock's draw is made goes
      // either way, and outside a big lead only the number of draws made
      // counts: the draws are read ahead and the run moves past those made by
      // masks of the outcomes, with no jump. The clock's draw is compared
      // whatever the clock (outside the draw's range every value settles the
      // test the same way).
      const unsigned coin = WholeIsOne(random.BitsAhead(1), 2);
      early = (coin & static_cast<unsigned>(WholeFromBits(random.BitsAhead(2), 600) >= clock - 299)) != 0;
      random.Skip(1);
      random.SkipIf(coin != 0, 1);
      if (period == 3) {
        third = (static_cast<unsigned>(!early) & static_cast<unsigned>(WholeIsOne(random.BitsAhead(1), 2))) != 0;
        random.SkipIf(!early, 1);
      }
      Settle(random);
    } else {
      early = RandomIntIsOne(random, 2) && IntDrawAtLeast(random, 600, clock - 299);
      third = !early && period == 3 && RandomIntIsOne(random, 2);
    }
    if ((early || third) && lead >= 3 && (call == CallKind::Aggressive || call == CallKind::Balanced))
      call = CallKind::Safe;
  }
  if (period == 3 && RandomIntIsOne(random, 2) && lead > 4) call = CallKind::Safe;

  // The call texts are short and differ in length: each is written over the
  // one before with no look at its length, which went either way.
  OverwriteText(s.PrevCall, kCallTexts[static_cast<std::size_t>(call)]);
  // Whether the play starts in the neutral zone goes either way from play to
  // play: the call is read from a table and picked by the test's value.
  const CallKind neutralCall = kNeutralZoneCalls[static_cast<std::size_t>(call)];
  call = Is(s.CurrentPlayState, play::kNeutralZone) ? neutralCall : call;

  // An empty net or a late deficit: attack.
  if (s.GoaliePulled(other) == 1) call = CallKind::Aggressive;
  if (lead < 0 && last) {
    if (IntDrawAtLeast(random, 30, clock - 59)) call = CallKind::Aggressive;
    if (lead < -1 && IntDrawAtLeast(random, 60, clock - 119)) call = CallKind::Aggressive;
  }
  s.CurrentPlayCall.AssignCoded(kCallTexts[static_cast<std::size_t>(call)], call);
}

// The routine is long and runs at every play: the common case, a side at even
// strength or better drawing on a run of the generator, is the only copy on
// the hot path; the short-handed call and a scripted generator (tests) are
// worked out out of line, so their code does not crowd the common one's.
template <bool kChancesUnread>
[[gnu::noinline]] void ChooseStrategyOutOfLine(Game& game, int side) {
  WithLocalRandom(game.Random, [&](auto& random) __attribute__((always_inline)) {
    ChooseStrategyWith<kChancesUnread, 0, kLeastLead, kMostLead>(game, random, side);
  });
}

// The common case on a run of the generator, for one period of a game of three
// (or any period, with `kPeriod` 0), and a lead between the bounds.
template <int kPeriod, int kLeastLead, int kMostLead>
[[gnu::noinline]] void ChooseStrategyOnRun(Game& game, int side) {
  WithLocalRandom<HeldConstants::kMultipliers, RunSteps::kFromStart>(
      game.Random, [&](auto& random) __attribute__((always_inline)) {
        ChooseStrategyWith<false, kPeriod, kLeastLead, kMostLead>(game, random, side);
      });
}

// Most calls come in a close game, whose lead is known here: its copy of the
// routine tests only the clock, the strength and the ratings. A side two or
// more goals ahead, or behind, has a copy too: the two sides of one game take
// them in turn, and in one copy the score's tests went one way for one side
// and the other way for the other.
template <int kPeriod>
void ChooseStrategyInPeriod(Game& game, int side) {
  const GameState& s = game.State;
  const int lead = s.Score(side) - s.Score(GameState::OtherSide(side));
  switch (lead) {
    case -1:
      ChooseStrategyOnRun<kPeriod, -1, -1>(game, side);
      break;
    case 0:
      ChooseStrategyOnRun<kPeriod, 0, 0>(game, side);
      break;
    case 1:
      ChooseStrategyOnRun<kPeriod, 1, 1>(game, side);
      break;
    default:
      if (lead > 0)
        ChooseStrategyOnRun<kPeriod, 2, kMostLead>(game, side);
      else
        ChooseStrategyOnRun<kPeriod, kLeastLead, -2>(game, side);
  }
}

}  // namespace

void ChooseComputerStrategy(Game& game) {
  GameState& s = game.State;
  const int side = s.OffenseSide == 2 ? 2 : 1;

  // A human side keeps its own call unless a play-until target runs.
  if (Is(s.PlayUntil, play::kPlayUntilNone) && Is(s.SideCoach(side), play::kHumanCoach)) return;

  s.Side = side;
  s.TeamIndex = s.SideTeam(side);
  const bool shortHanded = s.Skaters(side) < s.Skaters(GameState::OtherSide(side));
  if (shortHanded) [[unlikely]] {
    ChooseStrategyOutOfLine<true>(game, side);
  } else if (game.Random.Scripting()) [[unlikely]] {
    ChooseStrategyOutOfLine<false>(game, side);
  } else if (game.League.Rules.Periods != kRegulationPeriods) [[unlikely]] {
    ChooseStrategyOnRun<0, kLeastLead, kMostLead>(game, side);
  } else if (s.Period == 1) {
    ChooseStrategyInPeriod<1>(game, side);
  } else if (s.Period == 2) {
    ChooseStrategyInPeriod<2>(game, side);
  } else if (s.Period == 3) {
    ChooseStrategyInPeriod<3>(game, side);
  } else {
    ChooseStrategyOnRun<0, kLeastLead, kMostLead>(game, side);
  }
}

void SetDefaultCoachStrategy(GamePlan& plan) {
  for (int u = 1; u <= 30; ++u) {
    plan.LineStrategyA(u) = 0;
    plan.LineStrategyB(u) = (u >= 11 && u <= 14) ? 0 : 4;
    plan.LineStrategyValue(u) = 0;
  }
  plan.Forecheck = 4;
  plan.PKForecheck = 1;
  plan.DZDepth = 3;
  plan.PKDZDepth = 3;
  plan.DZAggressiveness = 3;
  plan.PKDZAggressiveness = 2;
  plan.OffenseSystem = 0;
  plan.ZoneEntry = 3;
  plan.NoAutoPullWhenHuman = 1;
  plan.PullTrailingByTwo = 100;
  plan.WaitPossessionByTwo = 1;
  plan.PullTrailingByOne = 80;
  plan.WaitPossessionByOne = 1;
  static constexpr int kLineUsage[5] = {0, 6, 5, 4, 3};
  static constexpr int kPairUsage[4] = {0, 5, 4, 3};
  for (int i = 1; i <= 4; ++i) plan.LineUsage(i) = kLineUsage[i];
  for (int i = 1; i <= 3; ++i) plan.PairUsage(i) = kPairUsage[i];
  plan.PPUsage(1) = 5;
  plan.PPUsage(2) = 3;
  plan.PKUsage(1) = 5;
  plan.PKUsage(2) = 3;
  plan.LineMatchBalanced = 1;
  plan.LineMatchDefVsScoring = 0;
  plan.StartPeriodLine = 1;
  plan.StartPeriodPair = 1;
  plan.RotateLines = 1;
  plan.FillFromDepth = 0;
  plan.BreakoutAggressiveness = 4;
  static constexpr int kBreakout[9] = {0, 5, 3, 2, 6, 3, 5, 4, 4};
  for (int i = 1; i <= 8; ++i) plan.BreakoutAdjust(i) = kBreakout[i];
  plan.Byte52 = 1;
  plan.MaxTwoForecheckers = 0;
  plan.MinOneForechecker = 0;
  plan.MaxPresetChangeOne = 0;
  for (int i = 1; i <= 3; ++i) {
    plan.RaiseTrailingByOne(i) = i == 1 ? 1 : 0;
    plan.RaiseTrailingByTwo(i) = i <= 2 ? 1 : 0;
    plan.LowerLeadingByOne(i) = 0;
    plan.LowerLeadingByTwo(i) = 0;
  }
  plan.Byte68 = 0;
}

}  // namespace kvx
