#pragma once
// The penalty box's who-is-in table, watched: every access that could change it
// is noted, so the set of boxed slots worked out from it is kept between plays
// and worked out again only after a possible change. Most plays nobody sits in
// the box, and several steps of every play ask who does.

#include <array>
#include <cstddef>
#include <cstdint>

#include "league/LeagueState.h"

namespace kvx {

// Per side (0..2) a bit per slot (0..50) whose entry is 1.
using BoxedSlotBits = std::array<std::uint64_t, 3>;

template <class T>
BoxedSlotBits SlotsHolding(const PerPlayer<T>& table, T value) {
  BoxedSlotBits bits{};
  for (int side = 0; side <= 2; ++side) {
    std::uint64_t b = 0;
    for (int slot = 0; slot <= kRosterSlots; ++slot)
      if (table.items[PerPlayer<T>::Index(side, slot)] == value) b |= std::uint64_t{1} << slot;
    bits[static_cast<std::size_t>(side)] = b;
  }
  return bits;
}

// The in-box table with its boxed slots kept.
class BoxTable : public WatchedPerPlayer<int> {
 public:
  // Per side a bit per slot whose entry is 1, worked out again only after the
  // table may have changed (in the checking build a change that bypassed the
  // marks stops the program at the take).
  const BoxedSlotBits& Boxed() {
    if (TakeTouched()) boxed_ = SlotsHolding(View(), 1);
    return boxed_;
  }
  // True when some side and slot (element 0 included) holds a 1.
  bool AnyBoxed() {
    const BoxedSlotBits& b = Boxed();
    return (b[0] | b[1] | b[2]) != 0;
  }

 private:
  BoxedSlotBits boxed_{};
};

}  // namespace kvx
