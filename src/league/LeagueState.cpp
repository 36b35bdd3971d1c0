#include "league/LeagueState.h"

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#if defined(__x86_64__) && defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kvx {

namespace {

// Known to the compiler: its blocks are constants, most of them zero.
constexpr PlayerRecord kBlankPlayer{};

#if defined(__x86_64__) && defined(__SSE2__)
// Stores one block, with clang through a value it no longer sees through. Seen
// as known zeros, clang makes the runs of zero blocks of every record calls to
// memset, and loads the other blocks again for every record; the hidden values
// are worked out once (the same block of every record is the same value) and
// held in registers through the loop. GCC holds the constants in registers by
// itself, and with the hidden values would copy some of them for every record.
[[gnu::always_inline]] inline void StoreOpaqueBlock(unsigned char* to, __m128i block) {
#if defined(__clang__)
  asm("" : "+x"(block));
#endif
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to), block);
}

// One record's bytes, the blank record's, as 16-byte blocks stored one by one.
template <std::size_t... Block>
[[gnu::always_inline]] inline void StoreBlankRecord(unsigned char* record, std::index_sequence<Block...>) {
  const auto* blank = reinterpret_cast<const unsigned char*>(&kBlankPlayer);
  (StoreOpaqueBlock(record + 16 * Block, _mm_loadu_si128(reinterpret_cast<const __m128i*>(blank + 16 * Block))),
   ...);
}
#endif

}  // namespace

LeagueData::~LeagueData() = default;

std::unique_ptr<LeagueData> NewLeagueData() { return std::make_unique<LeagueData>(); }

GameSides::GameSides() {
  using Table = PerPlayer<PlayerRecord>;
  // The table's storage begins its life as bytes, with no write; a record holds
  // whole numbers and characters only, so the bytes stored below make the records.
  static_assert(std::is_trivially_copyable_v<PlayerRecord> && std::is_trivially_destructible_v<Table>);
  auto* const bytes = ::new (static_cast<void*>(&SidePlayers)) unsigned char[sizeof(Table)];
#if defined(__x86_64__) && defined(__SSE2__)
  static_assert(sizeof(PlayerRecord) % 16 == 0);
  for (std::size_t k = 0; k < Table::Count; ++k)
    StoreBlankRecord(bytes + k * sizeof(PlayerRecord), std::make_index_sequence<sizeof(PlayerRecord) / 16>{});
#else
  for (std::size_t k = 0; k < Table::Count; ++k)
    std::memcpy(bytes + k * sizeof(PlayerRecord), &kBlankPlayer, sizeof(PlayerRecord));
#endif
}

}  // namespace kvx
