#pragma once
// One side's column of a per-player table, read without the bounds check of
// every access: the loops over a side's slots at each shift change use these.
// The side must be 1 or 2 and every slot 0..kRosterSlots; callers check a slot
// that does not come from their own loop with CheckedSlot.

#include <cstddef>

#include "league/LeagueState.h"
#include "platform/records/FixedTypes.h"

namespace kvx {

template <class T>
class SideColumn {
 public:
  explicit SideColumn(T* first) : first_(first) {}
  T& operator[](int slot) const { return first_[static_cast<std::size_t>(slot) * kSides]; }

 private:
  static constexpr std::size_t kSides = 3;  // per-player tables run side 0..2 fastest
  T* first_;
};

template <class T>
SideColumn<T> ColumnOf(PerPlayer<T>& table, int side) {
  static_assert(PerPlayer<T>::Count1 == 3);
  return SideColumn<T>(&table.items[static_cast<std::size_t>(side)]);
}
template <class T>
SideColumn<const T> ColumnOf(const PerPlayer<T>& table, int side) {
  static_assert(PerPlayer<T>::Count1 == 3);
  return SideColumn<const T>(&table.items[static_cast<std::size_t>(side)]);
}

template <class T>
SideColumn<const T> ColumnOf(const SlotWatched<T>& table, int side) {
  return ColumnOf(table.View(), side);
}
// A writable column notes every slot of the side.
template <class T>
SideColumn<T> ColumnOf(SlotWatched<T>& table, int side) {
  return ColumnOf(table.ForWritingSide(side), side);
}

// A slot read from a table (a unit place, an on-ice position): out of the roster
// it fails as the checked access would.
inline int CheckedSlot(int slot) {
  if (static_cast<unsigned>(slot) > static_cast<unsigned>(kRosterSlots)) [[unlikely]] ThrowIndexOutOfRange();
  return slot;
}

}  // namespace kvx
