#pragma once
// Small helpers shared by the play-by-play writer's files: names, teams and the
// counting of a statistic into the replay season and the current game.

#include <algorithm>
#include <concepts>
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
#include "engine/PlayCall.h"
#include "engine/PlayResult.h"
#include "engine/PlayState.h"
#include "engine/PlayStates.h"
#include "platform/text/Basic.h"
#include "platform/text/PutText.h"
#include "platform/text/SameText.h"
#include "platform/text/TextLength.h"

namespace kvx::writer {

// The side a number names: 2, or else 1. Which side has the puck is even odds
// at each play, so the side is hidden from the compiler, which would otherwise
// copy what follows once for each side behind a branch that goes either way;
// it is still told the side is 1 or 2, so the tables it indexes need no range
// test, and a side given as a constant still folds.
[[gnu::always_inline]] inline int ValidSide(int side) {
  // One more than whether it is 2: the compiler keeps a flag as a flag, where
  // it would pick between two numbers with a branch.
  int second = side == 2 ? 1 : 0;
  if (!__builtin_constant_p(side)) asm("" : "+r"(second));
  if (second != 0 && second != 1) __builtin_unreachable();
  return 1 + second;
}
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
// The bytes of a record's text field as masks, bit i for byte i: the bytes
// kept (neither a blank nor the zero byte of a never-written record) and the
// bytes that are no blank. The names' lengths vary from one name to the next,
// so a search byte by byte for the ends would leave its loop at a different
// turn each time; both ends are read off the masks instead, with no branch.
struct FieldMasks {
  std::uint64_t kept;
  std::uint64_t notBlank;
};
template <std::size_t N>
inline constexpr bool kFieldMasked = N >= 8 && N <= 32;
#if defined(__SSE2__)
template <std::size_t N>
  requires kFieldMasked<N>
[[gnu::always_inline]] inline FieldMasks MasksOf(const FixedString<N>& f) {
  const char* b = f.bytes.data();
  const __m128i blanks = _mm_set1_epi8(' ');
  const __m128i zeros = _mm_setzero_si128();
  const auto blankBits = [&](__m128i v) { return static_cast<std::uint64_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, blanks))); };
  const auto zeroBits = [&](__m128i v) { return static_cast<std::uint64_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, zeros))); };
  std::uint64_t blank, zero;
  if constexpr (N <= 16) {
    // The first eight bytes and the last eight (overlapping for N < 16) in
    // one register: no load reads past the field.
    const __m128i v = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(b)),
                                         _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b + N - 8)));
    const std::uint64_t bl = blankBits(v), ze = zeroBits(v);
    blank = (bl & 0xFF) | (bl >> 8) << (N - 8);
    zero = (ze & 0xFF) | (ze >> 8) << (N - 8);
  } else {
    const __m128i v0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
    const __m128i v1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + N - 16));
    blank = blankBits(v0) | blankBits(v1) << (N - 16);
    zero = zeroBits(v0) | zeroBits(v1) << (N - 16);
  }
  constexpr std::uint64_t kAll = (std::uint64_t{1} << N) - 1;
  return {~(blank | zero) & kAll, ~blank & kAll};
}
#endif
// One past the last kept byte (0 when none is): the highest bit of the mask
// moved up one over a bit 0 that is always set, so the scan never sees zero.
[[gnu::always_inline]] inline std::size_t KeptEnd(std::uint64_t kept) {
  return static_cast<std::size_t>(63 - __builtin_clzll(kept << 1 | 1));
}
// The first byte that is no blank, at most `end`: when a byte is kept, the
// first of them is no blank and comes before end; when none is, end is 0.
[[gnu::always_inline]] inline std::size_t FirstNotBlank(std::uint64_t notBlank, std::size_t end) {
  return static_cast<std::size_t>(__builtin_ctzll(notBlank | std::uint64_t{1} << end));
}

// A record's text field without its trailing blanks (as Text() gives it) and
// the whole field (as Raw() gives it), both without a copy.
template <std::size_t N>
std::string_view FieldText(const FixedString<N>& f) {
#if defined(__SSE2__)
  if constexpr (kFieldMasked<N>) return {f.bytes.data(), KeptEnd(MasksOf(f).kept)};
#endif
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
// The field's text without its blanks at either end (LTrimView of FieldText).
template <std::size_t N>
std::string_view TrimmedField(const FixedString<N>& f) {
#if defined(__SSE2__)
  if constexpr (kFieldMasked<N>) {
    const FieldMasks m = MasksOf(f);
    const std::size_t end = KeptEnd(m.kept);
    const std::size_t first = FirstNotBlank(m.notBlank, end);
    return {f.bytes.data() + first, end - first};
  }
#endif
  return LTrimView(FieldText(f));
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
inline std::string_view CityView(const Game& game, int side) { return TrimmedField(TeamOf(game, side).City); }
inline std::string City(const Game& game, int side) { return std::string(CityView(game, side)); }
using kvx::kTextRoom;
// Sets a text to the count parts joined, in the buffer it already has. No part
// may view the text itself. The length is settled first, so the text is sized
// once and each part moved in place: an append per part checks the room and
// moves the end every time, and a library copy per part costs a call for a few
// bytes.
[[gnu::always_inline]] inline std::size_t PartsLength(const std::string_view* parts, std::size_t count) {
  std::size_t total = 0;
#pragma GCC unroll 8
  for (std::size_t k = 0; k < count; ++k) total += parts[k].size();
  return total;
}
// JoinParts for parts whose length (total) the text's capacity already holds.
[[gnu::always_inline]] inline void JoinWithin(std::string& text, const std::string_view* parts, std::size_t count,
                                              std::size_t total) {
  // Within the capacity, shorter or longer alike: only the end moves, and the
  // moves write every character up to it.
  SetLengthUnfilled(text, total);
  char* out = text.data();
#pragma GCC unroll 8
  for (std::size_t k = 0; k < count; ++k) {
    MoveShort(out, parts[k].data(), parts[k].size());
    out += parts[k].size();
  }
}
[[gnu::always_inline]] inline void JoinParts(std::string& text, const std::string_view* parts, std::size_t count) {
  const std::size_t total = PartsLength(parts, count);
  if (total > text.capacity()) [[unlikely]] {
    text.clear();
    text.reserve(std::max(total, kTextRoom));
  }
  JoinWithin(text, parts, count, total);
}
inline void JoinInto(std::string& text, std::initializer_list<std::string_view> parts) {
  JoinParts(text, parts.begin(), parts.size());
}
// The place the next line of a list takes: one past the last, or the last
// again once the list is full. The count moves with it.
inline int NextLinePlace(int& count, int capacity) {
  count = count < capacity ? std::max(count + 1, 1) : count;
  return count;
}
// AddPbpLine of the parts joined, appended in the line's own buffer: a city
// and a fixed phrase would otherwise build a string on the heap first. No part
// may view the play's lines.
inline int AddJoinedLine(GameState& s, int side, std::initializer_list<std::string_view> parts) {
  const int next = NextLinePlace(s.PbpLineCount, kPbpLineCapacity);
  JoinInto(s.PbpLines(next), parts);
  s.PbpLineSide(next) = side;
  return next;
}

// AddSummaryLine of the parts joined, appended in the line's own buffer.
inline int AddJoinedSummaryLine(GameState& s, std::initializer_list<std::string_view> parts) {
  const int next = NextLinePlace(s.SummaryLineCount, kSummaryLineCapacity);
  JoinInto(s.SummaryLines(next), parts);
  return next;
}

// A state text equals a code. Always inline, so the code's length and bytes
// are constants the compiler compares directly, with no call.
[[gnu::always_inline]] inline bool Is(std::string_view text, std::string_view code) {
  return coded_text::SameCode(text, code);
}
template <class... Codes>
[[gnu::always_inline]] inline bool IsOneOf(std::string_view text, const Codes&... codes) {
  return (Is(text, codes) || ...);
}
// A one-letter text holds the letter exactly when it is one byte long and
// that byte is the letter (an empty text's closing zero is no letter): both
// read together, with no jump, for a text whose letter changes from play to
// play or a test among many jumps of a play.
[[gnu::always_inline]] inline bool HoldsOneLetter(const std::string& text, char letter) {
  return (int{text.size() == 1} & int{text.c_str()[0] == letter}) != 0;
}

// Whether anything reads this play's summary texts. Their one reader is the
// game screen's presentation (the box log, the summary view), which drops the
// summaries of a play of two computer coaches unless computer games are shown
// (no internet peer is sent them: a play's summaries are cleared before its
// update goes out). Tested from the coaches and the setup themselves, as the
// presentation does, since AllComputer is cleared while a play is set up and
// set again only when its play-by-play is written. A play nobody reads still
// counts its summary lines (CountSummaryLine), so that each keeps its place.
inline bool SummariesRead(const Game& game) {
  const GameState& s = game.State;
  return !(Is(s.SideCoach(1), play::kComputerCoach) && Is(s.SideCoach(2), play::kComputerCoach) &&
           game.Setup.Computer == 0);
}
inline int CountSummaryLine(GameState& s) { return NextLinePlace(s.SummaryLineCount, kSummaryLineCapacity); }

// The play results as small numbers (engine/PlayResult.h), so a routine that
// tests one result against many codes works the text out once and then tests
// bits.
using kvx::Result;
using kvx::ResultOf;
// A kept result or state text is tested by its kept number: one compare for a
// code, one test of a mask for a list of codes.
template <class Codes>
[[gnu::always_inline]] inline bool Is(const CodedText<Codes>& text, std::string_view code) {
  return text.Is(code);
}
template <class Codes, class... Texts>
[[gnu::always_inline]] inline bool IsOneOf(const CodedText<Codes>& text, const Texts&... codes) {
  return text.IsOneOf(codes...);
}
// Whether the result is one of the listed ones: one test of a mask.
template <class... Results>
[[gnu::always_inline]] constexpr bool IsOneOf(Result r, Results... set) {
  const std::uint64_t mask = ((std::uint64_t{1} << static_cast<unsigned>(set)) | ...);
  return ((std::uint64_t{1} << static_cast<unsigned>(r)) & mask) != 0;
}
// Whether a kept result left the puck loose (play::IsLoosePuckResult): for a
// result code one test of a mask; only a text that is no code is read.
inline bool LeavesPuckLoose(const PlayResultText& r) {
  if (ResultOf(r) == Result::Other) [[unlikely]]
    return play::IsLoosePuckResult(r.Text());
  return IsOneOf(r, play::kResultClear, play::kTurnoverClear, play::kTurnover, play::kTurnoverDefense,
                 play::kTurnoverNeutral, play::kTurnoverRush);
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
inline void SetFaceoffState(PlayStateText& state, std::string_view prefix, int side, int step) {
  state.AssignFaceoff(prefix, side, step);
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
// Copies a text only when it differs: the same name set again costs a compare.
// Otherwise it is set as PutText sets it; a text longer than the buffer grows
// it to its own length only, as an assignment would.
[[gnu::always_inline]] inline void SetText(std::string& to, std::string_view text) {
  if (SameText(to, text)) return;
  PutText(to, text, 0);
}
// Room a goal's scoring-summary line is given: the time, the strength, the team
// and three names with their tallies.
inline constexpr std::size_t kScoringLineRoom = 128;
// Sets a text in the buffer it already has (see PutText); a buffer that must
// grow grows to a whole line's room at once.
[[gnu::always_inline]] inline void Put(std::string& to, std::string_view text) { PutText(to, text); }
template <class Text>
  requires std::same_as<Text, std::string>
[[gnu::always_inline]] inline void Put(std::string& to, const Text& text) {
  PutText(to, text);
}
// A copy of a text kept on the stack while it is short, as every play state is,
// so that holding it while the original is rewritten costs no allocation; a
// longer text is copied to the heap.
template <std::size_t N = 48>
class ShortCopy {
 public:
  explicit ShortCopy(std::string_view text) {
    if (text.size() <= sizeof(buffer_)) {
      std::memcpy(buffer_, text.data(), text.size());
      view_ = {buffer_, text.size()};
    } else {
      long_.assign(text);
      view_ = long_;
    }
  }
  ShortCopy(const ShortCopy&) = delete;
  ShortCopy& operator=(const ShortCopy&) = delete;
  std::string_view View() const { return view_; }

 private:
  char buffer_[N];
  std::string long_;
  std::string_view view_;
};
// The same from another string, without the compare: PutText of a whole
// string moves it in MoveStringText's word, shorter or longer alike.
[[gnu::always_inline]] inline void SetText(std::string& to, const std::string& text) { PutText(to, text, 0); }

// A kept result text is set with its number.
[[gnu::always_inline]] inline void Put(PlayResultText& to, std::string_view text) { to.assign(text); }
[[gnu::always_inline]] inline void SetText(PlayResultText& to, std::string_view text) { to.assign(text); }
[[gnu::always_inline]] inline void SetText(PlayResultText& to, const PlayResultText& text) { to.assign(text); }
// And a kept state text.
[[gnu::always_inline]] inline void Put(PlayStateText& to, std::string_view text) { to.assign(text); }
[[gnu::always_inline]] inline void SetText(PlayStateText& to, std::string_view text) { to.assign(text); }
[[gnu::always_inline]] inline void SetText(PlayStateText& to, const PlayStateText& text) { to.assign(text); }
// And a kept call text.
[[gnu::always_inline]] inline void Put(PlayCallText& to, std::string_view text) { to.assign(text); }
[[gnu::always_inline]] inline void SetText(PlayCallText& to, std::string_view text) { to.assign(text); }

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
