#include "descriptions/DescriptionServices.h"

#include <array>
#include <cstddef>

#include "descriptions/Carrier.h"
#include "descriptions/Dumps.h"
#include "descriptions/Goals.h"
#include "descriptions/Hits.h"
#include "descriptions/Turnovers.h"
#include "descriptions/ShotOutcomes.h"
#include "descriptions/Shots.h"
#include "descriptions/NeutralZone.h"
#include "descriptions/Rush.h"
#include "descriptions/Stoppages.h"
#include "descriptions/ZonePasses.h"

namespace kvx {

// The phrase table does not change while a game is played: the view stays valid.
std::string_view DescriptionServices::Phrase(Game&, int variant, int number) { return Phrases().Phrases(variant, number); }

namespace {

// Each description code's routine for a teller, placed by its code, so that a
// call is one look-up and one call, not a jump to a case that makes it.
template <AnyTeller T>
using Routine = void (*)(T&);
constexpr std::size_t kRoutineCount = static_cast<std::size_t>(Description::DescribePuckBattle) + 1;
template <AnyTeller T>
constexpr std::array<Routine<T>, kRoutineCount> RoutinesFor() {
  using Routine = Routine<T>;
  std::array<Routine, kRoutineCount> r{};
  // Filled places are counted apart: comparing a function's address with null
  // is not a constant expression under every build (the sanitizer's is not).
  std::array<bool, kRoutineCount> filled{};
  const auto put = [&r, &filled](Description code, Routine routine) {
    r[static_cast<std::size_t>(code)] = routine;
    filled[static_cast<std::size_t>(code)] = true;
  };
  put(Description::DescribeWhistle, DescribeWhistle);
  put(Description::DescribeIcing, DescribeIcing);
  put(Description::DescribeOffside, DescribeOffside);
  put(Description::DescribeAfterWhistle, DescribeAfterWhistle);
  put(Description::DescribeLineChange, DescribeLineChange);
  put(Description::DescribeGameSituation, DescribeGameSituation);
  put(Description::DescribeRunOutClock, DescribeRunOutClock);
  put(Description::DescribeShotAttempt, DescribeShotAttempt);
  put(Description::PickBrokenStickSkater, PickBrokenStickSkater);
  put(Description::DescribeSave, DescribeSave);
  put(Description::DescribeRebound, DescribeRebound);
  put(Description::DescribeLooseBoardBattle, DescribeLooseBoardBattle);
  put(Description::DescribeMissedShot, DescribeMissedShot);
  put(Description::DescribeBlockedShot, DescribeBlockedShot);
  put(Description::DescribePossessionAfterShot, DescribePossessionAfterShot);
  put(Description::DescribePassAfterShot, DescribePassAfterShot);
  put(Description::DescribeGoaliePlaysPuck, DescribeGoaliePlaysPuck);
  put(Description::DescribeGoalScored, DescribeGoalScored);
  put(Description::DescribeGoalReview, DescribeGoalReview);
  put(Description::DescribeDisallowedGoal, DescribeDisallowedGoal);
  put(Description::DescribeGoalDetail, DescribeGoalDetail);
  put(Description::DescribeZonePassPlay, DescribeZonePassPlay);
  put(Description::DescribePenetration, DescribePenetration);
  put(Description::DescribeHit, DescribeHit);
  put(Description::DescribeCenteringPass, DescribeCenteringPass);
  put(Description::DescribePassToPoint, DescribePassToPoint);
  put(Description::DescribePuckCarrier, DescribePuckCarrier);
  put(Description::DescribeSimplePass, DescribeSimplePass);
  put(Description::PickOutletReceiver, PickOutletReceiver);
  put(Description::DescribePassReceived, DescribePassReceived);
  put(Description::DescribeBreakoutSetup, DescribeBreakoutSetup);
  put(Description::DescribeBreakoutPass, DescribeBreakoutPass);
  put(Description::DescribeCarryUpIce, DescribeCarryUpIce);
  put(Description::DescribeNeutralZoneAdvance, DescribeNeutralZoneAdvance);
  put(Description::DescribeSkateToNeutralZone, DescribeSkateToNeutralZone);
  put(Description::DescribeDefensiveClear, DescribeDefensiveClear);
  put(Description::DescribeRushStart, DescribeRushStart);
  put(Description::DescribeRushAdvance, DescribeRushAdvance);
  put(Description::DescribeRetreat, DescribeRetreat);
  put(Description::DescribeDumpOrClear, DescribeDumpOrClear);
  put(Description::DescribeForecheckRecovery, DescribeForecheckRecovery);
  put(Description::DescribeTurnover, DescribeTurnover);
  put(Description::DescribePuckBattle, DescribePuckBattle);
  for (const bool placed : filled)
    if (!placed) throw "a description code without its routine";  // stops the build
  return r;
}
constexpr std::array<Routine<PlainTeller>, kRoutineCount> kRoutines = RoutinesFor<PlainTeller>();
constexpr std::array<Routine<Teller>, kRoutineCount> kScriptedRoutines = RoutinesFor<Teller>();

// A description begun while a script waits, out of the instant game's way.
[[gnu::noinline, gnu::cold]] void DescribeScripted(Game& game, const PhraseTable& table, std::size_t n) {
  Teller t(game, table);
  kScriptedRoutines[n](t);
}

}  // namespace

// Whether a script waits is settled once for the whole description (see
// PlainTeller).
void DescriptionServices::DescribeEndOfPeriod(Game& game) {
  if (game.Random.Scripting()) {
    Teller t(game, Phrases());
    kvx::DescribeEndOfPeriod(t);
  } else {
    PlainTeller t(game, Phrases());
    kvx::DescribeEndOfPeriod(t);
  }
}

bool DescriptionServices::Describe(Game& game, Description routine) {
  const auto n = static_cast<std::size_t>(routine);
  if (n >= kRoutineCount) return false;
  if (game.Random.Scripting()) [[unlikely]] {
    DescribeScripted(game, Phrases(), n);
    return true;
  }
  PlainTeller t(game, Phrases());
  kRoutines[n](t);
  return true;
}

}  // namespace kvx
