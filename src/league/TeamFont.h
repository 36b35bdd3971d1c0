#pragma once
// The font of a team's game plan for the generic photo window.

#include <functional>
#include <string_view>

#include "league/LeagueState.h"

namespace kvx {

// Applies the trimmed font name of team teamNo's game plan through `setFont`,
// which sets the photo window's font and returns false when the font cannot be
// set; the game plan then keeps "Arial" instead. A team outside 1..288 does nothing.
void LoadTeamFont(LeagueData& league, int teamNo, const std::function<bool(std::string_view)>& setFont);

}  // namespace kvx
