#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/Basic.h"
#include "platform/text/PutText.h"
#include "platform/text/TextLength.h"
#include "platform/text/TextPart.h"

namespace kvx {
namespace {

TEST(Text, StrGivesTheSignBlankAndNoLeadingZero) {
  struct Case {
    double value;
    const char* expected;
  };
  const Case cases[] = {
      {5, " 5"},        {-5, "-5"},          {0, " 0"},          {0.5, " .5"},
      {-0.25, "-.25"},  {12.25, " 12.25"},   {1e15, " 1E+15"},   {123456789012345.0, " 123456789012345"},
      {0.0001, " .0001"}, {0.00001, " 1E-05"}, {1.0 / 3.0, " .333333333333333"},
  };
  for (const auto& c : cases) EXPECT_EQ(Str(c.value), c.expected) << c.value;
  EXPECT_EQ(Str(0.1f), " .1");
  EXPECT_EQ(Str(1.0f / 3.0f), " .3333333");
  EXPECT_EQ(Str(42), " 42");
  EXPECT_EQ(Str(-7L), "-7");
}

TEST(Text, ValReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    double expected;
  };
  const Case cases[] = {
      {"42", 42},   {" 42abc", 42}, {"1 2", 12},   {"-3.5", -3.5}, {".5", 0.5},   {"abc", 0},
      {"", 0},      {"&HFF", 255},  {"1E3", 1000}, {"2e", 2},      {"+7", 7},     {"12,5", 12},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.expected) << c.text;
}

TEST(Text, WholeNumbersRoundHalvesToEvenAndIntFloors) {
  struct Case {
    double value;
    double rounded;
    double floored;
  };
  const Case cases[] = {
      {12.5, 12, 12}, {13.5, 14, 13}, {-2.5, -2, -3}, {2.4999, 2, 2}, {-0.5, 0, -1}, {7, 7, 7},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
    EXPECT_EQ(RoundHalfEvenToLong(c.value), static_cast<long>(c.rounded)) << c.value;
    EXPECT_EQ(Int(c.value), c.floored) << c.value;
  }
  // Values read from files may be no number at all: Int passes them through, ToInt
  // makes a whole number of them without undefined behaviour.
  const double nan = std::nan("");
  const double inf = HUGE_VAL;
  EXPECT_TRUE(std::isnan(Int(nan)));
  EXPECT_EQ(Int(inf), inf);
  EXPECT_EQ(Int(-1e300), -1e300);
  EXPECT_EQ(Fix(-2.5), -2);
  EXPECT_EQ(ToInt(nan), 0);
  EXPECT_EQ(ToInt(inf), 2147483647);
  EXPECT_EQ(ToInt(-1e300), -2147483647 - 1);
  EXPECT_EQ(ToInt(-2.9), -2);
  EXPECT_EQ(CInt(nan), 0);
  EXPECT_EQ(CInt(40000.0), 32767) << "kept in range instead of overflowing";
  EXPECT_EQ(CByte(-3.0), 0);
  EXPECT_EQ(CLng(2.5), 2);
}

TEST(Text, FormatPatterns) {
  struct Case {
    double value;
    const char* pattern;
    const char* expected;
  };
  const Case cases[] = {
      {5, "#0.0", "5.0"},
      {0.25, "#.000", ".250"},
      {0.9064, "#.000", ".906"},
      {1, "#.000", "1.000"},
      {3.14159, "##0.00", "3.14"},
      {1234567, "###,###,##0", "1,234,567"},
      {0, "###,###,##0", "0"},
      {2.5, "0", "3"},
      {1.005, "0.00", "1.01"},
      {-1.25, "0.0", "-1.3"},
      {-0.01, "0.0", "0.0"},
      {0.456, "0.0%", "45.6%"},
      {7, "00", "07"},
      {12.345, "$#,##0.00", "$12.35"},
  };
  for (const auto& c : cases) EXPECT_EQ(Format(c.value, c.pattern), c.expected) << c.value << " " << c.pattern;
}

// Lengthening without the fill keeps what the text held, gives the new length
// and closes the text with a zero, in the string's own small buffer and in a
// heap buffer; shortening cuts it.
TEST(Text, SetLengthUnfilledKeepsTheTextAndClosesIt) {
  const struct {
    std::size_t room, before, after;
  } cases[] = {{0, 0, 15}, {0, 3, 9}, {40, 0, 40}, {40, 12, 33}, {40, 20, 5}, {100, 64, 64}};
  for (const auto& c : cases) {
    std::string text;
    text.reserve(c.room);
    text.assign(std::string("abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ+-").substr(0, c.before));
    const std::string kept = text.substr(0, std::min(c.before, c.after));
    const char* buffer = text.data();
    SetLengthUnfilled(text, c.after);
    EXPECT_EQ(text.size(), c.after) << c.before << " -> " << c.after;
    EXPECT_EQ(text.data(), buffer) << "the buffer stays";
    EXPECT_EQ(text.substr(0, kept.size()), kept) << c.before << " -> " << c.after;
    EXPECT_EQ(text.c_str()[c.after], '\0') << c.before << " -> " << c.after;
  }
}

// A whole string put over another gives exactly its text, closed with a zero,
// at the lengths around the one-word move (16) and the short room (15), into
// a buffer in the string itself and on the heap, from a longer or a shorter
// text, and from the text itself; a text past the capacity grows the buffer.
TEST(Text, PutTextOfAWholeStringGivesItsText) {
  const std::string letters = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ+-";
  const struct {
    std::size_t room, before, length;
  } cases[] = {{0, 0, 0},   {0, 15, 1},   {0, 3, 15},   {0, 0, 16},   {0, 9, 17},  {40, 30, 0},
               {40, 0, 16}, {40, 20, 17}, {40, 12, 33}, {40, 40, 40}, {20, 5, 50}, {100, 64, 64}};
  for (const auto& c : cases) {
    std::string to;
    to.reserve(c.room);
    to.assign(letters.substr(0, c.before));
    const std::string text = letters.substr(letters.size() - c.length);
    PutText(to, text);
    EXPECT_EQ(to, text) << c.before << " <- " << c.length << " in " << c.room;
    EXPECT_EQ(to.c_str()[c.length], '\0') << c.before << " <- " << c.length << " in " << c.room;
    EXPECT_GE(to.capacity(), c.length);
    std::string self = text;
    PutText(self, self);
    EXPECT_EQ(self, text) << c.length;
  }
}

// Held parts joined in whole words read as themselves at the lengths the word
// moves split on, from the ends of their buffers: a string whose heap buffer
// holds just its text, a view ending at the last byte of an allocation of its
// own length, a literal. The text joined into has just the room the moves
// write past the parts (an empty last part has its word written to the
// buffer's last byte), or a byte less, which grows it. Under the sanitizer
// build a move past any buffer stops here.
TEST(Text, HeldPartsJoinAsThemselvesFromTheEndsOfTheirBuffers) {
  const std::string letters = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const std::size_t lengths[] = {0, 1, 3, 4, 7, 8, 15, 16, 17, 31, 32, 33, 48};
  for (const std::size_t a : lengths) {
    for (const std::size_t b : lengths) {
      const std::string first(letters.begin(), letters.begin() + static_cast<std::ptrdiff_t>(a));
      const std::vector<char> owned(letters.begin() + 10, letters.begin() + 10 + static_cast<std::ptrdiff_t>(b));
      const std::string_view second(owned.data(), owned.size());
      const std::string joined = first + "-" + std::string(second);
      for (const std::size_t less : {std::size_t{0}, std::size_t{1}}) {
        const std::size_t room = joined.size() + kJoinSlack;
        std::string text(room - std::min(less, room), '#');
        const TextPart parts[] = {first, "-", second};
        JoinParts(text, parts, std::size(parts));
        EXPECT_EQ(text, joined) << a << "+" << b << " less " << less;
        EXPECT_EQ(text.c_str()[text.size()], '\0') << a << "+" << b << " less " << less;
      }
    }
  }
}

// A held part put over a string gives exactly its text, into a buffer with
// just the room a word move writes past it or a byte less, and when the part
// is the string itself or a view of its own head or tail.
TEST(Text, PutPartGivesExactlyThePart) {
  const std::string letters = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (const std::size_t n : {0, 1, 4, 8, 15, 16, 17, 32, 33, 50}) {
    const std::string text(letters.begin(), letters.begin() + static_cast<std::ptrdiff_t>(n));
    for (const std::size_t less : {std::size_t{0}, std::size_t{1}}) {
      const std::size_t room = n + kJoinSlack;
      std::string to(room - std::min(less, room), '#');
      PutPart(to, text);
      EXPECT_EQ(to, text) << n << " less " << less;
      EXPECT_EQ(to.c_str()[n], '\0') << n << " less " << less;
      PutPart(to, to);
      EXPECT_EQ(to, text) << n << " from itself";
    }
    std::string own = letters;
    PutPart(own, std::string_view(own).substr(letters.size() - n));
    EXPECT_EQ(own, letters.substr(letters.size() - n)) << "own tail " << n;
    own = letters;
    PutPart(own, std::string_view(own).substr(0, n));
    EXPECT_EQ(own, text) << "own head " << n;
  }
}

TEST(Text, StringHelpers) {
  EXPECT_EQ(Mid("Montreal", 2, 3), "ont");
  EXPECT_EQ(Mid("Montreal", 5), "real");
  EXPECT_EQ(Mid("abc", 9, 2), "");
  EXPECT_EQ(Left("abc", 5), "abc");
  EXPECT_EQ(Right("abc", 2), "bc");
  EXPECT_EQ(Trim("  a b  "), "a b");
  EXPECT_EQ(InStr("hello", "l"), 3);
  EXPECT_EQ(InStr(4, "hello", "l"), 4);
  EXPECT_EQ(InStr("hello", "z"), 0);
  EXPECT_EQ(Replace("a-b-c", "-", "--"), "a--b--c");
}

TEST(Text, PrintColumnsTabsAndZones) {
  PrintWriter p;
  p.Text("Name").Tab(10).Text("G").Zone().Number(5LL).EndLine();
  p.Text("A very long name here").Tab(10).Text("x").EndLine();
  p.Spc(2).Number(-3.5).EndLine();
  EXPECT_EQ(p.Contents(),
            "Name     G     5 \r\n"
            "A very long name here\r\n         x\r\n"
            "  -3.5 \r\n");
}

TEST(Text, WriteAndInputItemsRoundTrip) {
  const std::string line = WriteLine({WriteItem::Str("C:\\velmora-data\\Hockey\\"), WriteItem::Num(5),
                                      WriteItem::Num(0.5), WriteItem::Bool(true)});
  EXPECT_EQ(line, "\"C:\\velmora-data\\Hockey\\\",5,.5,#TRUE#\r\n");
  InputReader in(line + "\"with, comma\" , 7\r\nplain text\r\n");
  EXPECT_EQ(in.NextItem(), "C:\\velmora-data\\Hockey\\");
  EXPECT_EQ(in.NextNumber(), 5);
  EXPECT_EQ(in.NextNumber(), 0.5);
  EXPECT_EQ(in.NextItem(), "#TRUE#");
  EXPECT_EQ(in.NextItem(), "with, comma");
  EXPECT_EQ(in.NextNumber(), 7);
  EXPECT_EQ(in.LineInput(), "plain text");
  EXPECT_TRUE(in.Eof());
}

TEST(Text, CodePage1252ToUtf8AndBack) {
  const std::string cp = "Mo\xEFse \x80";  // i with diaeresis, euro sign
  const std::string utf8 = Cp1252ToUtf8(cp);
  EXPECT_EQ(utf8, "Mo\xC3\xAFse \xE2\x82\xAC");
  EXPECT_EQ(Utf8ToCp1252(utf8), cp);
  EXPECT_EQ(Utf8ToCp1252("\xE6\x97\xA5"), "?");
}

}  // namespace
}  // namespace kvx
