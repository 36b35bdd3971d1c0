#pragma once
// Setting a text in the buffer it already has. A library assignment is a call
// that checks the capacity and aliasing every time, several times the cost of
// the few word moves a short line needs.

#include <algorithm>
#include <cstddef>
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

}  // namespace kvx
