#pragma once
// Setting a text in the buffer it already has. A library assignment is a call
// that checks the capacity and aliasing every time, several times the cost of
// the few word moves a short line needs.

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/text/ShortText.h"
#include "platform/text/TextLength.h"

namespace kvx {

// The room a text buffer is given when it must grow: most play lines and state
// texts fit in it.
inline constexpr std::size_t kTextRoom = 64;

// Sets `to` to `text`: shorter texts are moved over it and the rest cut off,
// longer ones within its capacity lengthen it first (the characters it had
// stay in place, so a text viewing them is still read right); only a text
// longer than the buffer goes through the library, which then grows the
// buffer to at least `room`, so the next longer text that lands in it does
// not grow it again.
[[gnu::always_inline]] inline void PutText(std::string& to, std::string_view text, std::size_t room = kTextRoom) {
  const std::size_t n = text.size();
  if (n <= to.size()) {
    MoveShort(to.data(), text.data(), n);
    to.erase(n);
  } else if (n <= to.capacity()) {
    SetLengthUnfilled(to, n);
    MoveShort(to.data(), text.data(), n);
  } else {
    to.reserve(std::max(n, room));
    to.assign(text.data(), n);
  }
}

// PutText with no look at the text it replaces: a text that fits the buffer
// (as a short one does from the first time on) is written over it with its
// length. PutText's test of the lengths goes either way when the texts before
// were of different lengths; the test of the room does not.
[[gnu::always_inline]] inline void OverwriteText(std::string& to, std::string_view text, std::size_t room = kTextRoom) {
  const std::size_t n = text.size();
  if (n > to.capacity()) [[unlikely]] {
    to.reserve(std::max(n, room));
    to.assign(text.data(), n);
    return;
  }
  MoveShort(to.data(), text.data(), n);
  SetLengthUnfilled(to, n);
}

// Moves a whole string's text into another's buffer, which must have the room
// (n up to its capacity); the length is the caller's to set. The buffer of
// every string of this library holds at least 16 bytes (the room for a short
// text within the string, or an allocation for a longer one), so the first 16
// bytes move as one word whatever the length, the closing zero and the bytes
// after it included: the length picks no word size, a pick that went either
// way for the names and states moved at every play. Only a text of more than
// 16 characters is moved again, whole.
[[gnu::always_inline]] inline void MoveStringText(std::string& to, const std::string& text) {
  const std::size_t n = text.size();
#if defined(__GLIBCXX__) && _GLIBCXX_USE_CXX11_ABI
  char word[16];
  std::memcpy(word, text.data(), 16);
  std::memcpy(to.data(), word, 16);
  if (n > 16) [[unlikely]] MoveShort(to.data(), text.data(), n);
#else
  MoveShort(to.data(), text.data(), n);
#endif
}

// PutText of a whole other string (or of the text itself), in MoveStringText's
// one word; a text given as a view, which may end anywhere, goes the way above.
template <class Text>
  requires std::same_as<Text, std::string>
[[gnu::always_inline]] inline void PutText(std::string& to, const Text& text, std::size_t room = kTextRoom) {
  const std::size_t n = text.size();
  if (n > to.capacity()) [[unlikely]] {
    to.reserve(std::max(n, room));
    to.assign(text);
    return;
  }
  MoveStringText(to, text);
  SetLengthUnfilled(to, n);
}

}  // namespace kvx
