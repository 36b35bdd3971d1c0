#pragma once
// A kept result checked against every change of its inputs: for each case, a
// game that works the result out for the first time after the change and one
// that worked it out before the change (with the roster marked as the writer
// marks it) must agree, and the change must matter to the result.

#include <gtest/gtest.h>

#include <type_traits>

#include "engine/GameState.h"

namespace kvx::test {

// Each case has `name`, `change(Fixture&)` and `marked`: the side whose roster
// the writer marks, -1 none, 0 both. `then(again, expected)`, when given, makes
// further checks on the game that kept the result.
template <class Fixture, class Cases, class Prepare, class Compute, class Then = void (*)(Fixture&, const void*)>
void ExpectKeptResultFollowsChanges(const Cases& cases, Prepare prepare, Compute compute, Then then = nullptr) {
  Fixture plain;
  prepare(plain);
  const auto before = compute(plain);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture fresh;
    prepare(fresh);
    c.change(fresh);
    const auto expected = compute(fresh);
    ASSERT_NE(expected, before);  // the change matters to the result
    Fixture again;
    prepare(again);
    compute(again);
    c.change(again);
    if (c.marked > 0) again.state->WatchRoster(c.marked);
    if (c.marked == 0) again.state->WatchAllRosters();
    EXPECT_EQ(compute(again), expected);
    if constexpr (!std::is_same_v<Then, void (*)(Fixture&, const void*)>) then(again, expected);
  }
}

}  // namespace kvx::test
