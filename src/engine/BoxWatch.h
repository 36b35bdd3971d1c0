#pragma once
// The penalty box's who-is-in table, watched: every access that could change it
// is noted, so the set of boxed slots worked out from it is kept between plays
// and worked out again only after a possible change. Most plays nobody sits in
// the box, and several steps of every play ask who does.

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#ifdef KVX_CHECK_WATCHES
#include <cstdio>
#include <cstdlib>
#endif

#include "league/LeagueState.h"

namespace kvx {

// A per-player table (side, slot) that notes every access that could change it
// (a writable element handed out, a fill, a copy over it). Reading through a
// const view notes nothing. A writable reference counts when it is handed out:
// write through it at once, never keep it for later.
template <class T>
class WatchedPerPlayer {
 public:
  using Table = PerPlayer<T>;
  static constexpr std::size_t Count = Table::Count;
  static constexpr std::size_t Index(int side, int slot) { return Table::Index(side, slot); }

  WatchedPerPlayer() = default;
  WatchedPerPlayer(const WatchedPerPlayer& other) : table_(other.table_) {}
  WatchedPerPlayer& operator=(const WatchedPerPlayer& other) {
    table_ = other.table_;
    touched_ = true;
    return *this;
  }

  T& operator()(int side, int slot) {
    touched_ = true;
    return table_(side, slot);
  }
  const T& operator()(int side, int slot) const { return table_(side, slot); }
  void Fill(const T& value) {
    touched_ = true;
    table_.Fill(value);
  }
  // The whole table, for reading.
  const Table& View() const { return table_; }

  // True when the table may have changed since the last call (always at first).
  bool TakeTouched() { return std::exchange(touched_, false); }

 private:
  Table table_;
  bool touched_ = true;
};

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
  // table may have changed. In the checking build a change that bypassed the
  // marks stops the program here instead of leaving a stale set in use.
  const BoxedSlotBits& Boxed() {
    if (TakeTouched()) {
      boxed_ = SlotsHolding(View(), 1);
    } else {
#ifdef KVX_CHECK_WATCHES
      if (SlotsHolding(View(), 1) != boxed_) {
        std::fprintf(stderr, "box watch: the in-box table changed without a mark\n");
        std::abort();
      }
#endif
    }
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
