#pragma once
// The shot kinds the shot texts name ("slap shot", " one-timer", ...), told
// from the kind's text in one look-up. The kind is set by many routines and
// is often empty; a chain of compares with each kind tested the text's length
// again and again, with jumps that went either way from one shot to the next.
// The look-up reads the text's first 16 bytes as two words with no jump: its
// length and first letter pick the one kind it can be, and one compare of the
// words and the length says whether it is.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace kvx {

enum class ShotKind : std::uint8_t { Other, Rebound, ReboundShot, Deflection, OneTimer, Long, Wrist, Slap, Weak, Breakaway, Rush };

namespace shot_kinds {

// The words are compared as the bytes lie in memory, lowest first.
static_assert(std::endian::native == std::endian::little);

inline constexpr std::size_t kKindCount = 11;
// The texts of the kinds, by number (Other has none).
inline constexpr std::array<std::string_view, kKindCount> kTexts = {
    "", "REBOUND", "REBOUND-SHOT", "DEFLECTION", "ONETIMER", "LONG", "WRIST", "SLAP", "WEAK", "BREAKAWAY", "RUSH"};

// The place a text of length n and first letter c may hold: every kind has a
// place of its own (checked below), any other text is told apart by the compare.
constexpr std::size_t PlaceOf(unsigned char first, std::size_t n) { return (first - n) & 15; }

// A text's first 16 bytes as two words, and masks of the bytes it fills.
struct Words {
  std::uint64_t low = 0, high = 0;
};
constexpr Words WordsOf(std::string_view text) {
  Words w;
  for (std::size_t i = 0; i < text.size() && i < 16; ++i) {
    const std::uint64_t byte = static_cast<unsigned char>(text[i]);
    if (i < 8) w.low |= byte << (8 * i);
    else w.high |= byte << (8 * (i - 8));
  }
  return w;
}
constexpr Words MaskOf(std::size_t n) { return WordsOf(std::string_view("\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff", n < 16 ? n : 16)); }

// A place of the look-up: the kind's text as words, the bytes of them its text
// fills, its length. A place with no kind has length 0 and masks of nothing, so
// only the empty text matches it, as Other.
struct Place {
  Words words;
  Words mask;
  std::size_t size = 0;
  ShotKind kind = ShotKind::Other;
};
constexpr std::array<Place, 16> MakePlaces() {
  std::array<Place, 16> places{};
  for (std::size_t k = 1; k < kKindCount; ++k) {
    const std::string_view text = kTexts[k];
    Place& p = places[PlaceOf(static_cast<unsigned char>(text.front()), text.size())];
    if (p.kind != ShotKind::Other) throw "two shot kinds share a place";  // stops the build
    p = {WordsOf(text), MaskOf(text.size()), text.size(), static_cast<ShotKind>(k)};
  }
  return places;
}
inline constexpr std::array<Place, 16> kPlaces = MakePlaces();

}  // namespace shot_kinds

// The kind a shot-kind text names; Other for any other text, the empty one
// among them.
[[gnu::always_inline]] inline ShotKind ShotKindOf(const std::string& kind) {
  using namespace shot_kinds;
  const std::size_t n = kind.size();
  std::uint64_t low, high;
#if defined(__GLIBCXX__) && _GLIBCXX_USE_CXX11_ABI
  // Every string holds at least 16 bytes (its own room for a short text, or an
  // allocation for a longer one): the two words are read whatever the length.
  std::memcpy(&low, kind.data(), 8);
  std::memcpy(&high, kind.data() + 8, 8);
#else
  char bytes[16] = {};
  std::memcpy(bytes, kind.data(), n < 16 ? n : 16);
  std::memcpy(&low, bytes, 8);
  std::memcpy(&high, bytes + 8, 8);
#endif
  // Only the bytes of the place's text are compared: a text of its length
  // has those bytes and no others, and any other length fails.
  const Place& p = kPlaces[PlaceOf(static_cast<unsigned char>(low), n)];
  const bool same = (((low ^ p.words.low) & p.mask.low) | ((high ^ p.words.high) & p.mask.high) | (n ^ p.size)) == 0;
  return same ? p.kind : ShotKind::Other;
}

}  // namespace kvx
