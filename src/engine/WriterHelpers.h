#pragma once
// Small helpers shared by the play-by-play writer's files: names, teams and the
// counting of a statistic into the replay season and the current game.

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>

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
// A record's text field without its trailing blanks (as Text() gives it) and
// the whole field (as Raw() gives it), both without a copy.
template <std::size_t N>
std::string_view FieldText(const FixedString<N>& f) {
  std::size_t n = N;
  while (n > 0 && (f.bytes[n - 1] == ' ' || f.bytes[n - 1] == '\0')) --n;
  return {f.bytes.data(), n};
}
template <std::size_t N>
std::string_view FieldRaw(const FixedString<N>& f) {
  return {f.bytes.data(), N};
}
inline std::string City(const Game& game, int side) {
  return std::string(TrimView(FieldText(TeamOf(game, side).City)));
}

// A state text equals a code. Inline with the lengths compared first, so most
// codes are turned down without a call.
inline bool Is(std::string_view text, std::string_view code) {
  return text.size() == code.size() && std::memcmp(text.data(), code.data(), code.size()) == 0;
}
inline bool IsOneOf(std::string_view text, std::initializer_list<std::string_view> codes) {
  for (std::string_view code : codes)
    if (Is(text, code)) return true;
  return false;
}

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
