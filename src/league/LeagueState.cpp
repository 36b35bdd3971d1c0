#include "league/LeagueState.h"

#include <type_traits>
#include <utility>

namespace kvx {

namespace {

template <std::size_t... I>
PerPlayer<PlayerRecord> CopiesOfBlankPlayer(std::index_sequence<I...>) {
  static_assert(std::is_trivially_copyable_v<PlayerRecord>);
  const PlayerRecord blank{};
  return PerPlayer<PlayerRecord>{{{((void)I, blank)...}}};
}

}  // namespace

LeagueData::~LeagueData() = default;

std::unique_ptr<LeagueData> NewLeagueData() { return std::make_unique<LeagueData>(); }

PerPlayer<PlayerRecord> BlankSidePlayers() {
  return CopiesOfBlankPlayer(std::make_index_sequence<PerPlayer<PlayerRecord>::Count>{});
}

}  // namespace kvx
