#pragma once
// Small helpers shared by the play-by-play writer's files: names, teams and the
// counting of a statistic into the replay season and the current game.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/Game.h"
#include "engine/PlayStates.h"
#include "platform/text/Basic.h"

namespace kvx::writer {

inline int ValidSide(int side) { return side == 2 ? 2 : 1; }
inline int ValidSlot(int slot) { return std::clamp(slot, 0, kRosterSlots); }

// Display name of a roster slot of a side; empty for slot 0.
[[gnu::always_inline]] inline const std::string& NameOf(const GameState& s, int side, int slot) {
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
  // Eight padding bytes at a time: a byte is a blank or a zero exactly when it
  // has no bit but the blank's.
  constexpr std::uint64_t kNotPad = 0xDFDFDFDFDFDFDFDFull;
  while (n >= 8) {
    std::uint64_t word;
    std::memcpy(&word, f.bytes.data() + n - 8, 8);
    if ((word & kNotPad) != 0) break;
    n -= 8;
  }
  while (n > 0 && (static_cast<unsigned char>(f.bytes[n - 1]) & 0xDFu) == 0) --n;
  return {f.bytes.data(), n};
}
// The text without its trailing blanks (spaces only, as RTrimView), eight at a
// time: a column of the play log is mostly blanks.
inline std::string_view RTrimBlanks(std::string_view text) {
  std::size_t n = text.size();
  constexpr std::uint64_t kBlanks = 0x2020202020202020ull;
  while (n >= 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + n - 8, 8);
    if (word != kBlanks) break;
    n -= 8;
  }
  while (n > 0 && text[n - 1] == ' ') --n;
  return text.substr(0, n);
}
template <std::size_t N>
std::string_view FieldRaw(const FixedString<N>& f) {
  return {f.bytes.data(), N};
}
inline std::string_view CityView(const Game& game, int side) { return TrimView(FieldText(TeamOf(game, side).City)); }
inline std::string City(const Game& game, int side) { return std::string(CityView(game, side)); }
// AddPbpLine of the parts joined, appended in the line's own buffer: a city
// and a fixed phrase would otherwise build a string on the heap first. No part
// may view the play's lines.
inline int AddJoinedLine(GameState& s, int side, std::initializer_list<std::string_view> parts) {
  const int n = s.PbpLineCount;
  const int next = n < kPbpLineCapacity ? std::max(n + 1, 1) : n;
  s.PbpLineCount = next;
  std::string& line = s.PbpLines(next);
  line.clear();
  for (std::string_view part : parts) line.append(part);
  s.PbpLineSide(next) = side;
  return next;
}

// A state text equals a code. Always inline, so the code's length and bytes
// are constants the compiler compares directly, with no call.
[[gnu::always_inline]] inline bool Is(std::string_view text, std::string_view code) {
  return text.size() == code.size() && std::memcmp(text.data(), code.data(), code.size()) == 0;
}
template <class... Codes>
[[gnu::always_inline]] inline bool IsOneOf(std::string_view text, const Codes&... codes) {
  return (Is(text, codes) || ...);
}
// The play results (play::k... in PlayStates.h) as small numbers, so a routine
// that tests one result against many codes works the text out once and then
// tests bits; any other text is Other.
enum class Result : std::uint8_t {
  Other, None, OffenseZone, OffenseShooter, Pass, Retreat, MoveUp, Goal, Save, Miss, Block, Clear, Offsides,
  Icing, Turnover, TurnoverDefense, TurnoverNeutral, TurnoverRush, TurnoverClear, Penalty, PenaltyShot, Delay,
  PuckFrozen, ClearGoal, ClearSave, NoShot, NoPlay, Hold, End, ShootoutGoal, ShootoutMiss, Injury,
};
inline Result ResultOf(std::string_view r) {
  using namespace play;
  // By length first: each length holds at most six codes.
  switch (r.size()) {
    case 2: return Is(r, kTurnover) ? Result::Turnover : Result::Other;
    case 3: return Is(r, kEnd) ? Result::End : Result::Other;
    case 4:
      return Is(r, kNone)   ? Result::None
             : Is(r, kResultPass) ? Result::Pass
             : Is(r, kGoal)       ? Result::Goal
             : Is(r, kSave)       ? Result::Save
             : Is(r, kMiss)       ? Result::Miss
             : Is(r, kHold)       ? Result::Hold
                                  : Result::Other;
    case 5:
      return Is(r, kBlock)         ? Result::Block
             : Is(r, kResultClear) ? Result::Clear
             : Is(r, kIcing)       ? Result::Icing
             : Is(r, kDelay)       ? Result::Delay
                                   : Result::Other;
    case 6: return Is(r, kInjury) ? Result::Injury : Result::Other;
    case 7:
      return Is(r, kResultRetreat)  ? Result::Retreat
             : Is(r, kMoveUp)       ? Result::MoveUp
             : Is(r, kPenalty)      ? Result::Penalty
             : Is(r, kTurnoverRush) ? Result::TurnoverRush
             : Is(r, kNoShot)       ? Result::NoShot
             : Is(r, kNoPlay)       ? Result::NoPlay
                                    : Result::Other;
    case 8:
      return Is(r, kOffsides) ? Result::Offsides : Is(r, kTurnoverClear) ? Result::TurnoverClear : Result::Other;
    case 10:
      return Is(r, kTurnoverDefense)   ? Result::TurnoverDefense
             : Is(r, kTurnoverNeutral) ? Result::TurnoverNeutral
             : Is(r, kClearGoal)       ? Result::ClearGoal
             : Is(r, kClearSave)       ? Result::ClearSave
                                       : Result::Other;
    case 11: return Is(r, kPuckFrozen) ? Result::PuckFrozen : Result::Other;
    case 12:
      return Is(r, kResultOffenseZone)    ? Result::OffenseZone
             : Is(r, kResultPenaltyShot) ? Result::PenaltyShot
                                         : Result::Other;
    case 13:
      return Is(r, kShootoutGoal) ? Result::ShootoutGoal : Is(r, kShootoutMiss) ? Result::ShootoutMiss : Result::Other;
    case 15: return Is(r, kResultOffenseShooter) ? Result::OffenseShooter : Result::Other;
    default: return Result::Other;
  }
}
// Whether the result is one of the listed ones: one test of a mask.
template <class... Results>
[[gnu::always_inline]] constexpr bool IsOneOf(Result r, Results... set) {
  const std::uint64_t mask = ((std::uint64_t{1} << static_cast<unsigned>(set)) | ...);
  return ((std::uint64_t{1} << static_cast<unsigned>(r)) & mask) != 0;
}
// The text equals play::FaceoffState(prefix, side, step), without building it.
inline bool IsFaceoffStateOf(std::string_view text, std::string_view prefix, int side, int step) {
  const std::size_t n = prefix.size();
  return text.size() == n + 3 && text.substr(0, n) == prefix && text[n] == static_cast<char>('0' + side) &&
         text[n + 1] == '-' && text[n + 2] == static_cast<char>('0' + step);
}
// Writes play::FaceoffState(prefix, side, step) into `state`, keeping its buffer.
inline void SetFaceoffState(std::string& state, std::string_view prefix, int side, int step) {
  state.assign(prefix);
  state += static_cast<char>('0' + side);
  state += '-';
  state += static_cast<char>('0' + step);
}
// Zeroes a table of whole numbers in 16-byte stores (a fill stores each
// element; a memset of a few hundred bytes becomes a slow-starting string
// store). Tables are cleared at every play.
template <class Table>
void ZeroFill(Table& table) {
  static_assert(std::is_trivially_copyable_v<Table>);
  auto* bytes = reinterpret_cast<unsigned char*>(&table.items);
  constexpr std::size_t size = sizeof table.items;
  std::size_t done = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
#pragma GCC unroll 64
  for (; done + 16 <= size; done += 16) _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes + done), zero);
#endif
  std::memset(bytes + done, 0, size - done);
}
// A move past 32 bytes, kept out of line: few texts are that long, and the
// inlined callers stay small.
[[gnu::noinline]] inline void MoveLong(char* to, const char* from, std::size_t n) { std::memmove(to, from, n); }
// Moves n bytes in a few word moves, every load made before the first store
// (so `to` may overlap `from`); the names and short texts of a line are mostly
// shorter than 33 bytes, which a library call would cost several times over.
[[gnu::always_inline]] inline void MoveShort(char* to, const char* from, std::size_t n) {
  if (n >= 16) {
#if defined(__SSE2__)
    if (n <= 32) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + n - 16));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to), a);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + n - 16), b);
      return;
    }
#endif
    MoveLong(to, from, n);
  } else if (n >= 8) {
    std::uint64_t a, b;
    std::memcpy(&a, from, 8);
    std::memcpy(&b, from + n - 8, 8);
    std::memcpy(to, &a, 8);
    std::memcpy(to + n - 8, &b, 8);
  } else if (n >= 4) {
    std::uint32_t a, b;
    std::memcpy(&a, from, 4);
    std::memcpy(&b, from + n - 4, 4);
    std::memcpy(to, &a, 4);
    std::memcpy(to + n - 4, &b, 4);
  } else if (n > 0) {
    const char a = from[0], b = from[n / 2], c = from[n - 1];
    to[0] = a;
    to[n / 2] = b;
    to[n - 1] = c;
  }
}
// Whether n bytes at a and b are the same, in the same few overlapping word
// loads as MoveShort for the short texts (a library compare costs a call).
[[gnu::always_inline]] inline bool SameShort(const char* a, const char* b, std::size_t n) {
  if (n > 16) return std::memcmp(a, b, n) == 0;
  if (n >= 8) {
    std::uint64_t a0, a1, b0, b1;
    std::memcpy(&a0, a, 8);
    std::memcpy(&a1, a + n - 8, 8);
    std::memcpy(&b0, b, 8);
    std::memcpy(&b1, b + n - 8, 8);
    return ((a0 ^ b0) | (a1 ^ b1)) == 0;
  }
  if (n >= 4) {
    std::uint32_t a0, a1, b0, b1;
    std::memcpy(&a0, a, 4);
    std::memcpy(&a1, a + n - 4, 4);
    std::memcpy(&b0, b, 4);
    std::memcpy(&b1, b + n - 4, 4);
    return ((a0 ^ b0) | (a1 ^ b1)) == 0;
  }
  // Up to three bytes: the first, middle and last are all of them.
  return n == 0 || (a[0] == b[0] && a[n / 2] == b[n / 2] && a[n - 1] == b[n - 1]);
}
// Writes n blanks in a few overlapping word stores.
[[gnu::always_inline]] inline void FillBlanks(char* to, std::size_t n) {
  if (n >= 16) {
#if defined(__SSE2__)
    const __m128i blanks = _mm_set1_epi8(' ');
    for (std::size_t at = 0; at + 16 < n; at += 16) _mm_storeu_si128(reinterpret_cast<__m128i*>(to + at), blanks);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + n - 16), blanks);
#else
    std::memset(to, ' ', n);
#endif
  } else if (n >= 8) {
    constexpr std::uint64_t kBlanks = 0x2020202020202020ull;
    std::memcpy(to, &kBlanks, 8);
    std::memcpy(to + n - 8, &kBlanks, 8);
  } else if (n >= 4) {
    constexpr std::uint32_t kBlanks = 0x20202020u;
    std::memcpy(to, &kBlanks, 4);
    std::memcpy(to + n - 4, &kBlanks, 4);
  } else if (n > 0) {
    to[0] = to[n / 2] = to[n - 1] = ' ';
  }
}
// The play log's columns as PlayLogEntry lays out its 80 characters.
struct LogColumn {
  std::size_t from, width;
};
inline constexpr LogColumn kLogTime{0, 5}, kLogTeam{5, 3}, kLogTag{8, 2}, kLogEvent{10, 10}, kLogDetail{20, 60};
static_assert(sizeof(PlayLogEntry::Text) == 80);
// Sets a play-log column to the pieces one after another, cut at the column's
// end and blank after them, exactly as the entry's own setters do. The
// setters pay a library call for every piece and one for the blanks; the
// writer sets a few columns at most plays, with pieces that are short names.
[[gnu::always_inline]] inline void SetLogColumn(PlayLogEntry& e, LogColumn c,
                                                std::initializer_list<std::string_view> parts) {
  char* out = e.Text.bytes.data() + c.from;
  FillBlanks(out, c.width);
  std::size_t used = 0;
  for (std::string_view part : parts) {
    const std::size_t n = std::min(part.size(), c.width - used);
    MoveShort(out + used, part.data(), n);
    used += n;
  }
}

// Copies a text only when it differs: the same name set again costs a compare.
// A text no longer than the one it replaces is moved over it and the rest cut
// off, which costs far less than an assignment (a library call that checks
// capacity and aliasing every time).
[[gnu::always_inline]] inline void SetText(std::string& to, std::string_view text) {
  const std::size_t n = text.size();
  if (to.size() == n && SameShort(to.data(), text.data(), n)) return;
  if (n <= to.size()) {
    MoveShort(to.data(), text.data(), n);
    to.erase(n);
  } else {
    to.assign(text);
  }
}
// Sets a text in the buffer it already has: shorter texts are moved over it and
// the rest cut off, longer ones within its capacity lengthen it first (the
// characters it had stay in place, so a text viewing them is still read
// right); only a text longer than the buffer goes through the library.
[[gnu::always_inline]] inline void Put(std::string& to, std::string_view text) {
  const std::size_t n = text.size();
  if (n <= to.size()) {
    MoveShort(to.data(), text.data(), n);
    to.erase(n);
  } else if (n <= to.capacity()) {
    to.resize(n);
    MoveShort(to.data(), text.data(), n);
  } else {
    to.assign(text.data(), n);
  }
}
// The same from another string, without the compare.
[[gnu::always_inline]] inline void SetText(std::string& to, const std::string& text) {
  const std::size_t n = text.size();
  if (n <= to.size()) {
    MoveShort(to.data(), text.data(), n);
    to.erase(n);
  } else {
    to.assign(text);
  }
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
