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
// One record's bytes, the blank record's, as 16-byte blocks stored one by one.
template <std::size_t... Block>
[[gnu::always_inline]] inline void StoreBlankRecord(unsigned char* record, std::index_sequence<Block...>) {
  const auto* blank = reinterpret_cast<const unsigned char*>(&kBlankPlayer);
  (_mm_storeu_si128(reinterpret_cast<__m128i*>(record + 16 * Block),
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(blank + 16 * Block))),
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
