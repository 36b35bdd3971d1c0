#pragma once
// The text and number conventions every file, report and play line of the game
// follows: how numbers turn into text and back, rounding into whole numbers, the
// Format patterns, and the column rules of printed lines and quoted item lists.
// Strings are byte strings in code page 1252 throughout; they become UTF-8 only
// for display (Cp1252ToUtf8).

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#if defined(__x86_64__) && defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kvx {

// ---- numbers to text and back ----

// Str: a number as text with a leading blank when it is 0 or more (" 5", "-5",
// " .5", " 12.25"); doubles keep 15 significant digits, singles 7.
std::string Str(double value);
std::string Str(float value);
std::string Str(int value);
std::string Str(long value);
std::string Str(long long value);
// The same text without the leading blank (what CStr and Write # give).
std::string NumberText(double value);
std::string NumberText(float value);
// Val: the leading number of a text (blanks are skipped, "&H" hex allowed); 0 when none.
double Val(std::string_view text);

// Int: the greatest whole number not above the value (Int(-2.5) = -3). Fix truncates.
// Both take any double: infinities and NaN pass through unchanged.
inline double Int(double value) { return std::floor(value); }
inline double Fix(double value) { return std::trunc(value); }
// A real as an int where it may come from a file: NaN gives 0, values beyond the
// int range give its ends (a plain conversion would be undefined).
inline int ToInt(double value) {
  if (!(value == value)) return 0;
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(value);
}
// A real stored into a whole number: nearest, halves to the even neighbour (the
// default rounding mode of the floating-point unit, which nothing here changes).
inline double RoundHalfEven(double value) { return std::nearbyint(value); }
// The same rounding straight to a whole number, for values well inside long's
// range: on x86-64 one conversion instruction instead of a library call.
inline long RoundHalfEvenToLong(double value) {
#if defined(__x86_64__) && defined(__SSE2__)
  return _mm_cvtsd_si64(_mm_set_sd(value));
#else
  return static_cast<long>(std::nearbyint(value));
#endif
}
// Stores into Integer, Long and Byte fields: rounded half to even and kept in range
// (the old program stopped with an overflow error instead).
std::int16_t CInt(double value);
std::int32_t CLng(double value);
std::uint8_t CByte(double value);

// Format(value, pattern) for the numeric patterns the game uses: digit places "0"
// and "#", a decimal point, "," grouping, "%" (scales by 100) and literal text.
// Halves round away from zero. Example: Format(0.25, "#.000") = ".250".
std::string Format(double value, std::string_view pattern);

// ---- strings ----
// The views drop the outer blanks (spaces only) without copying.
inline std::string_view LTrimView(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return s.substr(i);
}
inline std::string_view RTrimView(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return s.substr(0, n);
}
inline std::string_view TrimView(std::string_view s) { return LTrimView(RTrimView(s)); }
inline std::string Trim(std::string_view s) { return std::string(TrimView(s)); }
inline std::string LTrim(std::string_view s) { return std::string(LTrimView(s)); }
inline std::string RTrim(std::string_view s) { return std::string(RTrimView(s)); }
std::string Left(std::string_view s, long n);
std::string Right(std::string_view s, long n);
// Mid(s, start, length) with start counted from 1; length < 0 means to the end.
std::string Mid(std::string_view s, long start, long length = -1);
std::string UCase(std::string_view s);
std::string LCase(std::string_view s);
// InStr: 1-based position of find in s at or after start, 0 when absent.
long InStr(long start, std::string_view s, std::string_view find);
inline long InStr(std::string_view s, std::string_view find) { return InStr(1, s, find); }
std::string Space(long n);
std::string Replace(std::string_view s, std::string_view find, std::string_view with);
bool EqualsNoCase(std::string_view a, std::string_view b);

// ---- code page 1252 ----
std::string Cp1252ToUtf8(std::string_view bytes);
// Characters outside code page 1252 become "?".
std::string Utf8ToCp1252(std::string_view utf8);

// ---- printed lines (Print #) ----
// Builds printed text with the column rules of Print #: Tab(n) moves to column n
// (to the next line first when already past it), Spc(n) prints n blanks, a comma
// moves to the next 14-column zone, numbers print with a sign blank before and a
// blank after. Lines end in CR LF.
class PrintWriter {
 public:
  PrintWriter& Text(std::string_view s);
  PrintWriter& Number(double value);       // " 5 " as Print shows a Double
  PrintWriter& Number(long long value);    // " 5 " as Print shows an Integer or Long
  PrintWriter& Tab(int column);
  PrintWriter& Spc(int count);
  PrintWriter& Zone();                     // the "," separator
  PrintWriter& EndLine();                  // end of a Print # statement without ";"
  int Column() const { return column_; }   // 1-based column of the next character
  const std::string& Contents() const { return text_; }
  std::string Take();

 private:
  std::string text_;
  int column_ = 1;
};

// ---- quoted item lists (Write # / Input #) ----
struct WriteItem {
  enum class Kind { Text, Number, Boolean } kind;
  std::string text;
  double number = 0;
  static WriteItem Str(std::string_view s) { return {Kind::Text, std::string(s), 0}; }
  static WriteItem Num(double v) { return {Kind::Number, {}, v}; }
  static WriteItem Bool(bool v) { return {Kind::Boolean, {}, v ? 1.0 : 0.0}; }
};
// One Write # line: "text",5,.5,#TRUE# followed by CR LF.
std::string WriteLine(const std::vector<WriteItem>& items);

// Reads Input # items and Line Input lines from text.
class InputReader {
 public:
  explicit InputReader(std::string text) : text_(std::move(text)) {}
  bool Eof() const;
  // The next item: a quoted string up to its closing quote, or bare text up to the
  // next comma or line end with blanks trimmed.
  std::string NextItem();
  double NextNumber() { return Val(NextItem()); }
  std::string LineInput();

 private:
  void SkipBlanks();
  std::string text_;
  std::size_t pos_ = 0;
};

}  // namespace kvx
