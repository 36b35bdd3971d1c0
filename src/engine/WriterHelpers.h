#pragma once
// Small helpers shared by the play-by-play writer's files: names, teams and the
// counting of a statistic into the replay season and the current game.

#include <algorithm>
#include <limits>
#include <string>

#include "engine/Game.h"
#include "platform/text/Basic.h"

namespace kvx::writer {

inline int ValidSide(int side) { return side == 2 ? 2 : 1; }
inline int ValidSlot(int slot) { return std::clamp(slot, 0, kRosterSlots); }

// Display name of a roster slot of a side; empty for slot 0.
inline const std::string& NameOf(const GameState& s, int side, int slot) {
  return s.PlayerNames(ValidSide(side), ValidSlot(slot));
}
inline PlayerRecord& PlayerOf(GameState& s, int side, int slot) {
  return s.SidePlayers(ValidSide(side), ValidSlot(slot));
}
inline const TeamRecord& TeamOf(const Game& game, int side) {
  return game.League.Teams(std::clamp(game.State.SideTeam(ValidSide(side)), 0, kMaxTeams));
}
inline TeamRecord& TeamOf(Game& game, int side) {
  return game.League.Teams(std::clamp(game.State.SideTeam(ValidSide(side)), 0, kMaxTeams));
}
inline std::string City(const Game& game, int side) { return Trim(TeamOf(game, side).City.Text()); }

// Adds n to a counter of a record field, stopping at the field's limits
// instead of wrapping round.
template <class T>
void Bump(T& field, int n = 1) {
  const long long v = static_cast<long long>(field) + n;
  field = static_cast<T>(std::clamp<long long>(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// Counts into scope 2 (replay season), then scope 3 (current game); slot 0 counts nothing.
template <class F>
void CountBothScopes(GameState& s, int side, int slot, F add) {
  if (slot < 1 || slot > kRosterSlots) return;
  PlayerRecord& p = PlayerOf(s, side, slot);
  add(p.Stats(2), p, 2);
  add(p.Stats(3), p, 3);
}

// The defending side plays with its goalie pulled for an extra attacker.
inline bool EmptyNetFor(const GameState& s, int side) {
  return s.GoaliePulled(ValidSide(side)) == 1 && s.ExtraAttacker(ValidSide(side)) == 1;
}

}  // namespace kvx::writer
