/*
 * Reproduces the text and number functions of an old Basic runtime on plain byte strings: numbers
 * to text and back, pattern formatting, string functions with positions counted from 1, and the
 * layout of printed and comma-separated records. NumberText is the base of number output; Str adds
 * the sign column, and PrintWriter and WriteLine build their lines on these. InputReader goes the
 * other way and walks a text with a single position that its reading methods share and advance.
 * Conversion between code page 1252 and UTF-8 uses one table in both directions.
 */
#include "platform/text/Basic.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace kvx {

namespace {

// Text of a number with `digits` significant digits in the style of the old
// runtime: no leading zero before the point, no trailing zeros, and E notation
// outside [1E-4, 10^digits).
std::string NumberTextDigits(double value, int digits) {
  // Zero has to leave here, as it would otherwise fall under the 1E-4 limit and come out in E
  // notation. Negative zero and NaN also read "0".
  if (value == 0 || std::isnan(value)) return "0";
  const double mag = std::fabs(value);
  char buffer[64];
  if (mag >= std::pow(10.0, digits) || mag < 1e-4) {
    // One digit stands before the point, hence digits - 1 decimals. With 15 digits, 1.5E+20 is
    // first printed as 1.50000000000000E+20 and then cut back to 1.5E+20; 0.00001 becomes 1E-05.
    std::snprintf(buffer, sizeof buffer, "%.*E", digits - 1, value);
    // Mantissa without trailing zeros; exponent with sign and at least two digits.
    std::string s(buffer);
    const auto e = s.find('E');
    std::string mant = s.substr(0, e);
    std::string expo = s.substr(e + 1);
    if (mant.find('.') != std::string::npos) {
      while (!mant.empty() && mant.back() == '0') mant.pop_back();
      if (!mant.empty() && mant.back() == '.') mant.pop_back();
    }
    const char sign = expo[0];
    std::string expDigits = expo.substr(1);
    while (expDigits.size() > 2 && expDigits[0] == '0') expDigits.erase(0, 1);
    return mant + "E" + sign + expDigits;
  }
  std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
  std::string s(buffer);
  // Happens when rounding lifts a value just under the upper limit onto it: 999999999999999.875
  // passes the range test above, but at 15 digits %g makes it 1e+15. Printed fixed it is
  // 1000000000000000.
  if (s.find('e') != std::string::npos) {
    // %g chose exponent form for a value we show in full: print it fixed.
    const int decimals = std::max(0, digits - 1 - static_cast<int>(std::floor(std::log10(mag))));
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    s = buffer;
  }
  // Zeros are cut only behind a point; without this test 100 would shrink to 1.
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  // 0.5 becomes ".5" and -0.5 becomes "-.5"; in the second case the zero sits behind the sign, so
  // position 1 is erased.
  if (s.rfind("0.", 0) == 0) s.erase(0, 1);
  else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
  return s;
}

// Keeps a column for the sign: 5 gives " 5" and -5 gives "-5", so both take the same width.
std::string WithSignBlank(std::string text) {
  if (!text.empty() && text[0] == '-') return text;
  return " " + text;
}

// The digits of mag rounded to `decimals` places, halves away from zero, taken
// from its 15-digit decimal form so that 1.005 rounds as written, not as stored.
// The result holds at least decimals + 1 digits and no point.
std::string RoundDecimal(double mag, int decimals) {
  // Example with mag 1.005 and 2 decimals: the mantissa is 100500000000000 and the exponent 0, so
  // 3 digits are kept. The next digit is 5, which turns "100" into "101", read as 1.01.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.14e", mag);
  std::string s(buffer);
  const auto e = s.find('e');
  const int exponent = std::atoi(s.c_str() + e + 1);
  std::string mantissa;
  for (std::size_t i = 0; i < e; ++i) {
    if (std::isdigit(static_cast<unsigned char>(s[i]))) mantissa.push_back(s[i]);
  }
  // mantissa holds d.ddd... x 10^exponent; the digit count kept is exponent + 1 + decimals.
  const int keep = exponent + 1 + decimals;
  std::string kept;
  bool roundUp = false;
  // The value lies wholly behind the last place kept. Only with keep == 0 is its first digit the
  // one that decides: for 0 decimals, 0.5 has keep 0 and rounds to 1, while 0.05 has keep -1 and
  // gives 0.
  if (keep <= 0) {
    roundUp = (keep == 0 && mantissa[0] >= '5');
    kept = "0";
  } else {
    if (keep < static_cast<int>(mantissa.size())) {
      roundUp = mantissa[static_cast<std::size_t>(keep)] >= '5';
      kept = mantissa.substr(0, static_cast<std::size_t>(keep));
    } else {
      // More places are asked for than the 15 digits hold, so the rest is filled with zeros.
      kept = mantissa + std::string(static_cast<std::size_t>(keep) - mantissa.size(), '0');
    }
  }
  if (roundUp) {
    // The carry runs left through the nines. 9.99 to 1 decimal keeps "99", which turns into "00"
    // and gets a 1 in front: "100", read as 10.0.
    int i = static_cast<int>(kept.size()) - 1;
    while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') kept[static_cast<std::size_t>(i--)] = '0';
    if (i < 0) kept.insert(0, "1");
    else ++kept[static_cast<std::size_t>(i)];
    if (keep <= 0) kept = "1";
  }
  // Zeros in front then bring short results to decimals + 1 digits: 0.05 with 2 decimals keeps "5"
  // and returns "005". Format relies on this length when it splits the digits.
  if (mag == 0) kept = "0";
  while (static_cast<int>(kept.size()) < decimals + 1) kept.insert(0, "0");
  return kept;
}

}  // namespace

std::string NumberText(double value) { return NumberTextDigits(value, 15); }
// Seven digits, because widening alone would expose the float's storage error: 0.1f at 15 digits
// reads .100000001490116, at 7 it reads .1.
std::string NumberText(float value) { return NumberTextDigits(static_cast<double>(value), 7); }
std::string Str(double value) { return WithSignBlank(NumberText(value)); }
std::string Str(float value) { return WithSignBlank(NumberText(value)); }
std::string Str(int value) { return Str(static_cast<long long>(value)); }
std::string Str(long value) { return Str(static_cast<long long>(value)); }
// Whole numbers are written straight from the integer, so large values lose no digits to a double.
std::string Str(long long value) { return WithSignBlank(std::to_string(value)); }

// Reads the longest number at the start and ignores what follows; text without one gives 0. "1 2
// 3abc" becomes 123, since blanks are removed first.
double Val(std::string_view text) {
  // Blanks, tabs and line feeds are skipped anywhere, as the old runtime did.
  std::string clean;
  clean.reserve(text.size());
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') clean.push_back(c);
  }
  if (clean.size() >= 2 && clean[0] == '&' && (clean[1] == 'H' || clean[1] == 'h' || clean[1] == 'O' ||
                                                 clean[1] == 'o')) {
    const int base = (clean[1] == 'H' || clean[1] == 'h') ? 16 : 8;
    long long v = 0;
    for (std::size_t i = 2; i < clean.size(); ++i) {
      const int d = std::isdigit(static_cast<unsigned char>(clean[i]))
                        ? clean[i] - '0'
                        : (base == 16 && std::isxdigit(static_cast<unsigned char>(clean[i]))
                               ? std::tolower(static_cast<unsigned char>(clean[i])) - 'a' + 10
                               : -1);
      // Stops at the first character that is no digit of the base: "&H1F" gives 31, and "&O18"
      // gives 1 because 8 is not octal.
      if (d < 0 || d >= base) break;
      v = v * base + d;
    }
    return static_cast<double>(v);
  }
  // The number is copied piece by piece instead of passing the text to strtod, which would also
  // accept words such as "inf" and hexadecimal forms such as "0x10". Here "0x10" gives 0.
  std::size_t i = 0;
  std::string num;
  if (i < clean.size() && (clean[i] == '+' || clean[i] == '-')) num.push_back(clean[i++]);
  bool digits = false;
  while (i < clean.size() && std::isdigit(static_cast<unsigned char>(clean[i]))) {
    num.push_back(clean[i++]);
    digits = true;
  }
  if (i < clean.size() && clean[i] == '.') {
    num.push_back(clean[i++]);
    while (i < clean.size() && std::isdigit(static_cast<unsigned char>(clean[i]))) {
      num.push_back(clean[i++]);
      digits = true;
    }
  }
  // A lone sign or point is not a number.
  if (!digits) return 0;
  // D marks an exponent just as E does: "1.5D3" is 1500. The letter counts only when digits
  // follow, so "3EUR" is still 3.
  if (i < clean.size() && (clean[i] == 'E' || clean[i] == 'e' || clean[i] == 'D' || clean[i] == 'd')) {
    std::size_t j = i + 1;
    std::string expo = "e";
    if (j < clean.size() && (clean[j] == '+' || clean[j] == '-')) expo.push_back(clean[j++]);
    bool expDigits = false;
    while (j < clean.size() && std::isdigit(static_cast<unsigned char>(clean[j]))) {
      expo.push_back(clean[j++]);
      expDigits = true;
    }
    if (expDigits) num += expo;
  }
  return std::strtod(num.c_str(), nullptr);
}

namespace {
// Values outside the target type are held at its nearest limit: CInt(40000) gives 32767 and
// CByte(-3) gives 0. The limits are tested after rounding, so the final cast is always in range.
// NaN is caught first, because it would pass both comparisons and reach the cast.
template <class T>
T StoreWhole(double value) {
  if (std::isnan(value)) return 0;
  const double r = RoundHalfEven(value);
  if (r < static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  if (r > static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  return static_cast<T>(r);
}
}  // namespace

std::int16_t CInt(double value) { return StoreWhole<std::int16_t>(value); }
std::int32_t CLng(double value) { return StoreWhole<std::int32_t>(value); }
std::uint8_t CByte(double value) { return StoreWhole<std::uint8_t>(value); }

// Example: 1234.5 with "#,##0.00" has one required whole digit and two decimals. RoundDecimal
// gives "123450", which splits into "1234" and "50"; grouping makes the result "1,234.50".
std::string Format(double value, std::string_view pattern) {
  // Split the pattern into literal prefix, number part and literal suffix.
  std::size_t first = pattern.find_first_of("0#.,");
  // A pattern with no number places is plain text and comes back unchanged, without the value.
  if (first == std::string_view::npos) return std::string(pattern);
  std::size_t last = pattern.find_last_of("0#.,");
  const std::string prefix(pattern.substr(0, first));
  std::string numberPart(pattern.substr(first, last - first + 1));
  std::string suffix(pattern.substr(last + 1));
  // Scaled before rounding, so the decimals apply to the percentage: 0.256 with "0.0%" gives
  // "25.6%". The sign itself stays in the prefix or suffix as text.
  if (prefix.find('%') != std::string::npos || suffix.find('%') != std::string::npos) value *= 100;

  const auto point = numberPart.find('.');
  const std::string intPattern = numberPart.substr(0, point);
  const std::string fracPattern = point == std::string::npos ? "" : numberPart.substr(point + 1);
  const bool grouping = intPattern.find(',') != std::string::npos;
  int minInt = 0;
  for (char c : intPattern) minInt += (c == '0');
  int minFrac = 0, maxFrac = 0;
  // Both marks allow a decimal, but only "0" forces one. With "0.0#", 1.5 stays "1.5" and 1.256
  // becomes "1.26".
  for (char c : fracPattern) {
    if (c == '0') ++minFrac, ++maxFrac;
    else if (c == '#') ++maxFrac;
  }

  const bool negative = value < 0;
  const std::string digits = RoundDecimal(std::fabs(value), maxFrac);
  // The last maxFrac digits are the decimals. RoundDecimal returns at least one digit more, so the
  // whole part is never empty here.
  std::string intDigits = digits.substr(0, digits.size() - static_cast<std::size_t>(maxFrac));
  std::string fracDigits = digits.substr(digits.size() - static_cast<std::size_t>(maxFrac));
  while (static_cast<int>(fracDigits.size()) > minFrac && !fracDigits.empty() && fracDigits.back() == '0') {
    fracDigits.pop_back();
  }
  // Leading zeros only as far as the "0" places ask.
  while (intDigits.size() > 1 && intDigits[0] == '0') intDigits.erase(0, 1);
  // Without a "0" before the point a zero whole part disappears: 0.5 with "#.00" gives ".50".
  if (intDigits == "0" && minInt == 0) intDigits.clear();
  while (static_cast<int>(intDigits.size()) < minInt) intDigits.insert(0, "0");
  if (grouping && intDigits.size() > 3) {
    std::string grouped;
    const int n = static_cast<int>(intDigits.size());
    for (int i = 0; i < n; ++i) {
      grouped.push_back(intDigits[static_cast<std::size_t>(i)]);
      // A comma follows a digit when the count of digits after it is a multiple of three. In
      // 1234567 that is after the 1 (six left) and the 4 (three left): 1,234,567.
      const int remaining = n - 1 - i;
      if (remaining > 0 && remaining % 3 == 0) grouped.push_back(',');
    }
    intDigits = grouped;
  }
  std::string out = intDigits;
  // The point belongs to the pattern and stays even when all decimals were dropped: 5 with "0.##"
  // gives "5.".
  if (point != std::string::npos) out += "." + fracDigits;
  // A negative value that rounds to zero loses its sign: -0.001 with "0.00" gives "0.00".
  const bool allZero = out.find_first_of("123456789") == std::string::npos;
  if (negative && !allZero) out.insert(0, "-");
  return prefix + out + suffix;
}

std::string Left(std::string_view s, long n) {
  if (n <= 0) return {};
  return std::string(s.substr(0, static_cast<std::size_t>(n)));
}
std::string Right(std::string_view s, long n) {
  if (n <= 0) return {};
  // Must come before the subtraction below, which would wrap around for an n larger than the text.
  if (static_cast<std::size_t>(n) >= s.size()) return std::string(s);
  return std::string(s.substr(s.size() - static_cast<std::size_t>(n)));
}
// Positions count from 1, and a negative length means the rest of the text. Mid("league", 3, 2) is
// "ag". A start behind the end returns early, because substr would throw.
std::string Mid(std::string_view s, long start, long length) {
  if (start < 1) start = 1;
  const auto from = static_cast<std::size_t>(start - 1);
  if (from >= s.size()) return {};
  if (length < 0) return std::string(s.substr(from));
  return std::string(s.substr(from, static_cast<std::size_t>(length)));
}
std::string UCase(std::string_view s) {
  std::string out(s);
  // toupper takes only unsigned char values, and bytes from 0x80 up may be negative as plain char;
  // hence the cast, here and in LCase.
  for (auto& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}
std::string LCase(std::string_view s) {
  std::string out(s);
  for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
// Returns a position counted from 1, or 0 when nothing is found. A start just behind the last
// character is still allowed, so an empty search text is found at start itself.
long InStr(long start, std::string_view s, std::string_view find) {
  if (start < 1) start = 1;
  if (static_cast<std::size_t>(start - 1) > s.size()) return 0;
  const auto pos = s.find(find, static_cast<std::size_t>(start - 1));
  return pos == std::string_view::npos ? 0 : static_cast<long>(pos) + 1;
}
std::string Space(long n) { return n > 0 ? std::string(static_cast<std::size_t>(n), ' ') : std::string(); }
std::string Replace(std::string_view s, std::string_view find, std::string_view with) {
  // An empty search text would match at the same place forever.
  if (find.empty()) return std::string(s);
  std::string out;
  std::size_t pos = 0;
  for (;;) {
    const auto hit = s.find(find, pos);
    if (hit == std::string_view::npos) break;
    out.append(s.substr(pos, hit - pos));
    out.append(with);
    // Continues behind the match in the source, so inserted text is not searched again and matches
    // do not overlap: "aaa" with "aa" replaced by "b" gives "ba".
    pos = hit + find.size();
  }
  out.append(s.substr(pos));
  return out;
}
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

namespace {
// Code points of bytes 0x80..0x9F in code page 1252 (0 = unassigned).
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Writes one to three bytes, which covers code points up to 0xFFFF; callers must not pass larger
// ones. 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}
}  // namespace

// Bytes from 0xA0 up equal their code points, so only 0x80 to 0x9F need the table. Unassigned
// bytes there keep their own number as code point: 0x81 becomes C2 81.
std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) out.push_back(c);
    else if (b < 0xA0) AppendUtf8(out, kCp1252High[b - 0x80] ? kCp1252High[b - 0x80] : b);
    else AppendUtf8(out, b);
  }
  return out;
}

std::string Utf8ToCp1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    char32_t cp = 0;
    int len = 1;
    // Each longer form is decoded only if its remaining bytes lie within the text. A sequence cut
    // off at the end falls through to 0xFFFD and is consumed one byte at a time, each giving "?".
    // A four-byte character has no place in the code page and gives a single "?".
    if (b < 0x80) cp = b;
    else if ((b >> 5) == 0x6 && i + 1 < utf8.size()) cp = ((b & 0x1F) << 6) | (utf8[i + 1] & 0x3F), len = 2;
    else if ((b >> 4) == 0xE && i + 2 < utf8.size())
      cp = ((b & 0x0F) << 12) | ((utf8[i + 1] & 0x3F) << 6) | (utf8[i + 2] & 0x3F), len = 3;
    else if ((b >> 3) == 0x1E) cp = 0xFFFD, len = 4;
    else cp = 0xFFFD;
    i += static_cast<std::size_t>(len);
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
      out.push_back(static_cast<char>(cp));
      continue;
    }
    char mapped = '?';
    // The table index gives the byte: 0x20AC is entry 0 and becomes 0x80. Code points that are not
    // in it stay "?".
    for (int k = 0; k < 32; ++k) {
      if (kCp1252High[k] == cp) mapped = static_cast<char>(0x80 + k);
    }
    out.push_back(mapped);
  }
  return out;
}

PrintWriter& PrintWriter::Text(std::string_view s) {
  text_.append(s);
  // The column counts bytes from 1. Line breaks inside s would count as columns too, so lines are
  // ended with EndLine.
  column_ += static_cast<int>(s.size());
  return *this;
}
PrintWriter& PrintWriter::Number(double value) { return Text(Str(value) + " "); }
PrintWriter& PrintWriter::Number(long long value) { return Text(Str(value) + " "); }
// Moves to a column counted from 1, going to a new line if that column is already passed: from
// column 10, Tab(5) writes a line break and four blanks. After that step column - column_ cannot
// be negative, which the cast below needs.
PrintWriter& PrintWriter::Tab(int column) {
  if (column < 1) column = 1;
  if (column_ > column) {
    text_ += "\r\n";
    column_ = 1;
  }
  text_.append(static_cast<std::size_t>(column - column_), ' ');
  column_ = column;
  return *this;
}
PrintWriter& PrintWriter::Spc(int count) { return Text(Space(count)); }
PrintWriter& PrintWriter::Zone() {
  // Print zones are 14 columns wide and start at 1, 15, 29. Columns 1 to 14 lead to 15, and 15
  // leads to 29; the target is always ahead, so Tab starts no new line here.
  const int next = ((column_ - 1) / 14 + 1) * 14 + 1;
  return Tab(next);
}
PrintWriter& PrintWriter::EndLine() {
  text_ += "\r\n";
  column_ = 1;
  return *this;
}
std::string PrintWriter::Take() {
  std::string out = std::move(text_);
  // A moved-from string has no guaranteed content, so it is cleared before the writer is used
  // again.
  text_.clear();
  column_ = 1;
  return out;
}

// Texts get quotes and numbers go without the sign blank, so a text Cup and the number 0.5 give
// "Cup",.5 and a line break. InputReader::NextItem takes such a line apart again.
std::string WriteLine(const std::vector<WriteItem>& items) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out.push_back(',');
    const auto& it = items[i];
    switch (it.kind) {
      case WriteItem::Kind::Text: out += "\"" + it.text + "\""; break;
      case WriteItem::Kind::Number: out += NumberText(it.number); break;
      case WriteItem::Kind::Boolean: out += it.number != 0 ? "#TRUE#" : "#FALSE#"; break;
    }
  }
  out += "\r\n";
  return out;
}

bool InputReader::Eof() const {
  // Looks ahead on a copy of the position, so asking changes nothing. Trailing blanks and empty
  // lines already count as the end.
  std::size_t p = pos_;
  while (p < text_.size() && (text_[p] == ' ' || text_[p] == '\r' || text_[p] == '\n' || text_[p] == '\t')) ++p;
  return p >= text_.size();
}

void InputReader::SkipBlanks() {
  while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
}

// Returns an empty text both for an empty item, as between two commas, and at the end of the
// input; callers tell them apart by asking Eof first.
std::string InputReader::NextItem() {
  // Items start on the next line when the current one is used up.
  SkipBlanks();
  while (pos_ < text_.size() && (text_[pos_] == '\r' || text_[pos_] == '\n')) {
    ++pos_;
    SkipBlanks();
  }
  std::string item;
  if (pos_ < text_.size() && text_[pos_] == '"') {
    // Inside quotes commas, blanks and line breaks are part of the item. If the closing quote is
    // missing, the item runs to the end of the text.
    ++pos_;
    while (pos_ < text_.size() && text_[pos_] != '"') item.push_back(text_[pos_++]);
    if (pos_ < text_.size()) ++pos_;
    // Skip anything up to the separator.
    while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\r' && text_[pos_] != '\n') ++pos_;
  } else {
    while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\r' && text_[pos_] != '\n') {
      item.push_back(text_[pos_++]);
    }
    item = Trim(item);
  }
  // Takes just one separator, so the second of two commas in a row still yields its empty item. CR
  // LF counts as one line end; otherwise a LineInput after this would return an empty line.
  if (pos_ < text_.size() && text_[pos_] == ',') {
    ++pos_;
  } else if (pos_ < text_.size() && text_[pos_] == '\r') {
    ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
  } else if (pos_ < text_.size() && text_[pos_] == '\n') {
    ++pos_;
  }
  return item;
}

// Returns the rest of the current line as it stands, quotes, commas and blanks included. After a
// NextItem that used up the line, this is the whole next line. CR, LF and CR LF each end a line.
std::string InputReader::LineInput() {
  std::string line;
  while (pos_ < text_.size() && text_[pos_] != '\r' && text_[pos_] != '\n') line.push_back(text_[pos_++]);
  if (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
  if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
  return line;
}

}  // namespace kvx
