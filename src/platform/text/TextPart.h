#pragma once
// Joining and setting short texts in whole 16-byte words, with no pick of a
// word size by the length. The names and phrases of the play lines vary in
// length from one line to the next, in no order a predictor learns, so the
// length tests of a move sized to each text went either way at every part;
// a join instead moves every part in the same two words and writes up to 15
// bytes past the joined text, which the text's buffer must have room for.

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/text/PutText.h"
#include "platform/text/ShortText.h"
#include "platform/text/TextLength.h"

namespace kvx {

// Moves n bytes (n up to 32) in two 16-byte words: the first 16 and the 16
// that end the text, the same word twice when it is shorter. 16 bytes are
// read from `from` and written at `to` whatever n is: the caller proves both
// have the room. Every load is made before the first store.
[[gnu::always_inline]] inline void MoveUpTo32(char* to, const char* from, std::size_t n) {
  const std::size_t tail = (n > 16 ? n : 16) - 16;
#if defined(__SSE2__)
  const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
  const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + tail));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to), a);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to + tail), b);
#else
  char a[16], b[16];
  std::memcpy(a, from, 16);
  std::memcpy(b, from + tail, 16);
  std::memcpy(to, a, 16);
  std::memcpy(to + tail, b, 16);
#endif
}

// Whether the library's length setter leaves alone what lies past the new
// length (see SetLengthUnfilled): a join may then write whole words past each
// part, up to kJoinSlack bytes past the joined text, and set the length last.
// Elsewhere the parts are moved as MoveShort moves them.
#if defined(__GLIBCXX__) && _GLIBCXX_USE_CXX11_ABI
inline constexpr bool kWordJoins = true;
#else
inline constexpr bool kWordJoins = false;
#endif
inline constexpr std::size_t kJoinSlack = kWordJoins ? 15 : 0;

// One part of a joined text, held so that 16 bytes can be read from its start
// whatever its length: a string's own buffer always holds 16 (see
// MoveStringText); any other text of up to 32 characters is copied into the
// part itself, which for a literal is a constant store or two; a longer one is
// read where it is, and moved as a whole. Parts are made where the join is
// written and read through a reference, never copied (a held text points into
// its own part).
class TextPart {
 public:
  static constexpr std::size_t kHeld = 32;

  [[gnu::always_inline]] TextPart(const std::string& text) : data_(text.data()), size_(text.size()) {}
  [[gnu::always_inline]] TextPart(std::string_view text) : data_(text.data()), size_(text.size()) {
    if (size_ <= kHeld) {
      // The first word is read whole: its bytes past the text are zeros.
      std::memset(held_, 0, 16);
      MoveShort(held_, text.data(), size_);
      data_ = held_;
    }
  }
  [[gnu::always_inline]] TextPart(const char* text) : TextPart(std::string_view(text)) {}
  // Any other text that reads as a view (a kept code's text).
  template <class Text>
    requires(std::is_class_v<Text> && !std::same_as<Text, std::string> && !std::same_as<Text, std::string_view> &&
             std::convertible_to<const Text&, std::string_view>)
  [[gnu::always_inline]] TextPart(const Text& text) : TextPart(std::string_view(text)) {}
  TextPart(const TextPart&) = delete;
  TextPart& operator=(const TextPart&) = delete;

  const char* data() const { return data_; }
  std::size_t size() const { return size_; }
  // The part moved to `to`, which has room for 16 bytes whatever its length;
  // the bytes written past its end are the next part's to write over. A text
  // the part views may overlap `to`.
  [[gnu::always_inline]] void MoveTo(char* to) const {
    if constexpr (kWordJoins) {
      if (size_ > kHeld) [[unlikely]] {
        MoveLong(to, data_, size_);
        return;
      }
      MoveUpTo32(to, data_, size_);
    } else {
      MoveShort(to, data_, size_);
    }
  }

 private:
  const char* data_;
  std::size_t size_;
  char held_[kHeld];
};

// Sets a text to the count parts joined, for a text whose capacity holds
// their length (total) and kJoinSlack more: the words written past a part are
// written over by the next one, or lie past the end of the text, whose length
// is set last. No part may view the text.
[[gnu::always_inline]] inline void JoinPartsWithin(std::string& text, const TextPart* parts, std::size_t count,
                                                   std::size_t total) {
  if constexpr (!kWordJoins) SetLengthUnfilled(text, total);
  char* out = text.data();
#pragma GCC unroll 8
  for (std::size_t k = 0; k < count; ++k) {
    parts[k].MoveTo(out);
    out += parts[k].size();
  }
  if constexpr (kWordJoins) SetLengthUnfilled(text, total);
}
[[gnu::always_inline]] inline std::size_t PartsLength(const TextPart* parts, std::size_t count) {
  std::size_t total = 0;
#pragma GCC unroll 8
  for (std::size_t k = 0; k < count; ++k) total += parts[k].size();
  return total;
}
// The same for any text: one without the room grows to it first (to kTextRoom
// at least, so that the next lines that land in it fit).
[[gnu::always_inline]] inline void JoinParts(std::string& text, const TextPart* parts, std::size_t count) {
  const std::size_t total = PartsLength(parts, count);
  if (total + kJoinSlack > text.capacity()) [[unlikely]] {
    text.clear();
    text.reserve(std::max(total + kJoinSlack, kTextRoom));
  }
  JoinPartsWithin(text, parts, count, total);
}
// Sets a text to a part: in whole words when its buffer has the room they
// write past the part, with no pick by the part's length or by the length the
// text had; otherwise as PutText sets it. The part may view the text.
[[gnu::always_inline]] inline void PutPart(std::string& to, const TextPart& text) {
  const std::size_t n = text.size();
  if constexpr (kWordJoins) {
    if (n + kJoinSlack <= to.capacity()) [[likely]] {
      text.MoveTo(to.data());
      SetLengthUnfilled(to, n);
      return;
    }
  }
  PutText(to, std::string_view(text.data(), n));
}

}  // namespace kvx
