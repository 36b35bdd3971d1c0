#pragma once
// Lengthening a text within its capacity without blanking the new characters.
// std::string::resize fills them (a library memset), which the play's line
// writers pay thousands of times a game only to overwrite the fill at once;
// C++20 gives no standard way to set the length alone.

#include <cstddef>
#include <string>

namespace kvx {

#if defined(__GLIBCXX__) && _GLIBCXX_USE_CXX11_ABI
namespace text_length_detail {
// The library's own length setter (it stores the length and the closing zero).
// An explicit instantiation is the one place the language lets a private
// member be named; the friend hands its address out. The definition that goes
// with this declaration is in TextLength.cpp.
struct SetterTag {
  using Setter = void (std::string::*)(std::string::size_type);
  friend constexpr Setter LengthSetter(SetterTag);
};
template <class Tag, typename Tag::Setter Member>
struct GrantSetter {
  friend constexpr typename Tag::Setter LengthSetter(Tag) { return Member; }
};
extern template struct GrantSetter<SetterTag, &std::string::_M_set_length>;
}  // namespace text_length_detail

// Sets the text's length to n, which must not be above its capacity. The
// characters up to the old length stay; the ones after it are whatever the
// buffer held, for the caller to overwrite at once.
[[gnu::always_inline]] inline void SetLengthUnfilled(std::string& text, std::size_t n) {
  constexpr auto setter = LengthSetter(text_length_detail::SetterTag{});
  (text.*setter)(n);
}
#else
// Another library: the standard way, with the fill.
inline void SetLengthUnfilled(std::string& text, std::size_t n) { text.resize(n); }
#endif

}  // namespace kvx
