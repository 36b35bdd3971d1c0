#pragma once
// A text kept together with a small number telling which code it is. The
// routines of a play test a few texts (the play's result, its state) against
// their codes hundreds of times; with the number kept beside the text, a test
// against a code is one compare of a byte, and a test against a list of codes
// one test of a mask. The text stays the truth (saved games and internet
// updates carry it); the number only follows it, set by the same calls that set
// the text.
//
// `Codes` tells the kind of text: its number type `Code` (at most 32 values),
// `Other` (the number of any text that is no code, the empty text among them),
// `OfText` (the number of a text, always inline so that a code the compiler
// knows folds to a constant), `IsExact` (whether a number stands for one text
// only) and `kWhat` (what the text is, for the checking build's message).

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#ifdef KVX_CHECK_WATCHES
#include <cstdio>
#include <cstdlib>
#endif

#include "platform/text/PutText.h"

namespace kvx {

namespace coded_text {

// Whether a text equals a code. Always inline, so that for a code's length and
// bytes the compiler knows the compare folds. GCC may look at a compare of a
// known text with a longer code in a length's arm it then drops as never taken,
// and warn of reading past the text first.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overread"
#endif
[[gnu::always_inline]] inline bool SameCode(std::string_view text, std::string_view code) {
  return text.size() == code.size() && std::memcmp(text.data(), code.data(), code.size()) == 0;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

}  // namespace coded_text

template <class Codes>
class CodedText {
 public:
  using Number = typename Codes::Code;

  CodedText() = default;

  // The number of a text the compiler knows (a code written in the source), as
  // a constant; Other when the text is not known before the game runs.
  [[gnu::always_inline]] static Number CodeOfConstant(std::string_view code) {
    const Number c = Codes::OfText(code);
    return __builtin_constant_p(c) ? c : Codes::Other;
  }
  // The number of any text: folded for a known code, worked out otherwise.
  [[gnu::always_inline]] static Number CodeOf(std::string_view text) {
    const Number c = Codes::OfText(text);
    return __builtin_constant_p(c) ? c : Codes::Of(text);
  }

  const std::string& Text() const { return text_; }
  operator const std::string&() const { return text_; }
  operator std::string_view() const { return text_; }
  // The number of the text, one load.
  Number Code() const {
#ifdef KVX_CHECK_WATCHES
    if (Codes::Of(text_) != code_) {
      std::fprintf(stderr, "%s text \"%s\" kept with a stale number\n", Codes::kWhat, text_.c_str());
      std::abort();
    }
#endif
    return code_;
  }
  // Whether the number is one of a mask's (bit n for number n).
  bool In(std::uint32_t mask) const { return ((std::uint32_t{1} << static_cast<unsigned>(Code())) & mask) != 0; }

  // Sets the text in the buffer it has (as PutText), and its number.
  [[gnu::always_inline]] void assign(std::string_view text) {
    PutText(text_, text);
    code_ = CodeOf(text);
  }
  // Sets a text the caller picked at run time among codes it holds by number:
  // the number is taken as given, where working it out of the text would test
  // its length and characters, and the text is written over the one before
  // with no look at its length.
  [[gnu::always_inline]] void AssignCoded(std::string_view text, Number code) {
    OverwriteText(text_, text);
    code_ = code;
  }
  [[gnu::always_inline]] void assign(const CodedText& other) {
    if (&other == this) return;
    PutText(text_, other.text_);
    code_ = other.code_;
  }
  [[gnu::always_inline]] CodedText& operator=(std::string_view text) {
    assign(text);
    return *this;
  }
  [[gnu::always_inline]] CodedText& operator=(const char* text) {
    assign(std::string_view(text));
    return *this;
  }
  [[gnu::always_inline]] CodedText& operator=(const std::string& text) {
    assign(std::string_view(text));
    return *this;
  }
  void clear() {
    text_.clear();
    code_ = Codes::Other;
  }

  bool empty() const { return text_.empty(); }
  std::size_t size() const { return text_.size(); }
  const char* data() const { return text_.data(); }
  const char* c_str() const { return text_.c_str(); }
  char operator[](std::size_t i) const { return text_[i]; }
  char back() const { return text_.back(); }
  std::size_t capacity() const { return text_.capacity(); }
  void reserve(std::size_t n) { text_.reserve(n); }
  // The string that holds the text, emptied: a renewed text takes its buffer
  // over, and it stays empty, as the number tells.
  std::string& EmptiedBuffer() {
    clear();
    return text_;
  }

  // Whether the text equals a code. A code written in the source is compared
  // by its number; any other text by its characters.
  [[gnu::always_inline]] bool Is(std::string_view code) const {
    const Number c = CodeOfConstant(code);
    if (Codes::IsExact(c)) return Code() == c;
    return coded_text::SameCode(text_, code);
  }
  // Whether the text is one of the codes: one test of a mask when every code is
  // written in the source and stands for one text only.
  template <class... Texts>
  [[gnu::always_inline]] bool IsOneOf(const Texts&... codes) const {
    if ((Codes::IsExact(CodeOfConstant(codes)) && ...))
      return In(((std::uint32_t{1} << static_cast<unsigned>(CodeOfConstant(codes))) | ...));
    return (Is(codes) || ...);
  }
  friend bool operator==(const CodedText& a, const CodedText& b) { return a.text_ == b.text_; }
  [[gnu::always_inline]] friend bool operator==(const CodedText& a, std::string_view code) { return a.Is(code); }
  [[gnu::always_inline]] friend bool operator==(const CodedText& a, const char* code) {
    return a.Is(std::string_view(code));
  }
  [[gnu::always_inline]] friend bool operator==(const CodedText& a, const std::string& code) {
    return a.Is(std::string_view(code));
  }

 protected:
  std::string text_;
  Number code_ = Codes::Other;
};

}  // namespace kvx
