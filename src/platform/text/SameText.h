#pragma once
// Text comparisons in SameShort's word loads: the names a play line is checked
// against are mostly shorter than 17 bytes, where a library compare costs a
// call.

#include <string_view>

#include "platform/text/ShortText.h"

namespace kvx {

// Whether two texts are the same.
[[gnu::always_inline]] inline bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && SameShort(a.data(), b.data(), a.size());
}
// Whether a text begins, or ends, with another.
[[gnu::always_inline]] inline bool BeginsWithText(std::string_view text, std::string_view part) {
  return text.size() >= part.size() && SameShort(text.data(), part.data(), part.size());
}
[[gnu::always_inline]] inline bool EndsWithText(std::string_view text, std::string_view part) {
  return text.size() >= part.size() && SameShort(text.data() + text.size() - part.size(), part.data(), part.size());
}

}  // namespace kvx
