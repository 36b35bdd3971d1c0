#pragma once
// Zeroes every element of a fixed-size table (VbArray, VbArray2) with 16-byte
// stores written out one by one. A fill of a few hundred bytes otherwise
// becomes a block store that steps eight bytes at a time; the tables cleared
// at every faceoff are cleared this way.

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <utility>

#if defined(__x86_64__) && defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kvx {

#if defined(__x86_64__) && defined(__SSE2__)
namespace zero_items_detail {
template <std::size_t... Block>
[[gnu::always_inline]] inline void StoreZeroBlocks(unsigned char* first, std::index_sequence<Block...>) {
  const __m128i zero = _mm_setzero_si128();
  (_mm_storeu_si128(reinterpret_cast<__m128i*>(first + 16 * Block), zero), ...);
}
}  // namespace zero_items_detail
#endif

// The same as table.Fill(T{}) for a table of whole numbers.
template <class Table>
[[gnu::always_inline]] inline void ZeroItems(Table& table) {
  auto& items = table.items;
  using T = typename std::remove_reference_t<decltype(items)>::value_type;
  static_assert(std::is_integral_v<T>, "all-zero bytes are the value 0 only for whole numbers");
#if defined(__x86_64__) && defined(__SSE2__)
  constexpr std::size_t bytes = sizeof(items);
  static_assert(bytes >= 16);
  auto* first = reinterpret_cast<unsigned char*>(items.data());
  zero_items_detail::StoreZeroBlocks(first, std::make_index_sequence<bytes / 16>{});
  // The last bytes: one more store ending at the table's end, overlapping the last block.
  if constexpr (bytes % 16 != 0)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(first + bytes - 16), _mm_setzero_si128());
#else
  std::fill(items.begin(), items.end(), T{});
#endif
}

}  // namespace kvx
