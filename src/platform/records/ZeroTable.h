#pragma once
// Empties a table of whole numbers with ZeroItems' written-out 16-byte stores
// where it is a plain fixed table (VbArray, VbArray2), and through its own Fill
// otherwise (a watched or marked table notes the fill). A game's preparation
// and a team load empty dozens of small tables, each of which Fill turns into a
// block store or a library call whose end is a mispredicted jump.

#include <type_traits>

#include "platform/records/FixedTypes.h"
#include "platform/records/ZeroItems.h"

namespace kvx {

namespace zero_table_detail {
template <class Table>
struct PlainTable : std::false_type {};
template <class T, int Lo, int Hi>
struct PlainTable<VbArray<T, Lo, Hi>> : std::bool_constant<std::is_integral_v<T> && sizeof(T) * (Hi - Lo + 1) >= 16> {};
template <class T, int Lo1, int Hi1, int Lo2, int Hi2>
struct PlainTable<VbArray2<T, Lo1, Hi1, Lo2, Hi2>>
    : std::bool_constant<std::is_integral_v<T> && sizeof(T) * (Hi1 - Lo1 + 1) * (Hi2 - Lo2 + 1) >= 16> {};
}  // namespace zero_table_detail

// The same as table.Fill(0). (A table of less than 16 bytes is filled.)
template <class Table>
[[gnu::always_inline]] inline void ZeroTable(Table& table) {
  if constexpr (zero_table_detail::PlainTable<Table>::value)
    ZeroItems(table);
  else
    table.Fill(0);
}

}  // namespace kvx
