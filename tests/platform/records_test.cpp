#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "platform/records/RecordLayout.h"
#include "platform/records/ZeroItems.h"
#include "platform/records/ZeroTable.h"

namespace kvx {
namespace {

struct Inner {
  std::uint8_t a = 0;
  std::int16_t b = 0;
  static const RecordLayout<Inner>& Layout() {
    static const RecordLayout<Inner> layout{3, {{0, 1, "a", &Inner::a}, {1, 2, "b", &Inner::b}}};
    return layout;
  }
};

struct Sample {
  std::uint8_t byteField = 0;
  std::int16_t integerField = 0;
  std::int32_t longField = 0;
  float singleField = 0;
  double doubleField = 0;
  FixedString<5> name;
  VbArray2<std::uint8_t, 1, 2, 2, 3> grid;
  VbArray<Inner, 1, 2> inner;
  RawBytes<3> reserved;
  std::uint8_t marker = 0;
  std::int16_t later = 0;

  static const RecordLayout<Sample>& Layout() {
    static const RecordLayout<Sample> layout{40, {
        {0, 1, "byteField", &Sample::byteField},
        {1, 2, "integerField", &Sample::integerField},
        {3, 4, "longField", &Sample::longField},
        {7, 4, "singleField", &Sample::singleField},
        {11, 8, "doubleField", &Sample::doubleField},
        {19, 5, "name", &Sample::name},
        {24, 4, "grid", &Sample::grid},
        {28, 6, "inner", &Sample::inner},
        {34, 3, "reserved", &Sample::reserved},
        {37, 1, "marker", &Sample::marker},
        {38, 2, "later", &Sample::later},
    }};
    return layout;
  }
};

TEST(RecordLayout, WritesLittleEndianFieldsAtTheirOffsets) {
  Sample s;
  s.byteField = 0xAB;
  s.integerField = -2;
  s.longField = 0x01020304;
  s.singleField = 1.0f;
  s.doubleField = -2.0;
  s.name = "Bob";
  s.grid(2, 2) = 7;  // first index varies fastest: element 1
  s.grid(1, 3) = 9;  // element 2
  s.inner(2).b = 0x0102;
  s.reserved.bytes = {1, 2, 3};
  const auto image = Sample::Layout().Encode(s);
  ASSERT_EQ(image.size(), 40u);
  EXPECT_EQ(image[0], 0xAB);
  EXPECT_EQ(image[1], 0xFE);
  EXPECT_EQ(image[2], 0xFF);
  EXPECT_EQ((std::vector<std::uint8_t>{image.begin() + 3, image.begin() + 7}),
            (std::vector<std::uint8_t>{4, 3, 2, 1}));
  EXPECT_EQ((std::vector<std::uint8_t>{image.begin() + 7, image.begin() + 11}),
            (std::vector<std::uint8_t>{0, 0, 0x80, 0x3F}));
  EXPECT_EQ(image[18], 0xC0);
  EXPECT_EQ(std::string(image.begin() + 19, image.begin() + 24), "Bob  ");
  EXPECT_EQ((std::vector<std::uint8_t>{image.begin() + 24, image.begin() + 28}),
            (std::vector<std::uint8_t>{0, 7, 9, 0}));
  EXPECT_EQ(image[32], 0x02);
  EXPECT_EQ(image[33], 0x01);
  EXPECT_EQ(image[35], 2);
}

// Arrays of numbers: each element in its own width, little-endian, first index
// fastest, and read back to the same values.
struct NumberArrays {
  VbArray<std::int16_t, 0, 2> shorts;
  VbArray2<std::int32_t, 1, 2, 1, 2> longs;
  VbArray<float, 1, 2> singles;
  VbArray<double, 1, 1> doubles;

  static const RecordLayout<NumberArrays>& Layout() {
    static const RecordLayout<NumberArrays> layout{38, {
        {0, 6, "shorts", &NumberArrays::shorts},
        {6, 16, "longs", &NumberArrays::longs},
        {22, 8, "singles", &NumberArrays::singles},
        {30, 8, "doubles", &NumberArrays::doubles},
    }};
    return layout;
  }
};

TEST(RecordLayout, NumberArraysAreLittleEndianElementByElement) {
  NumberArrays a;
  a.shorts(0) = -2;
  a.shorts(2) = 0x0102;
  a.longs(2, 1) = 0x01020304;  // element 2
  a.longs(1, 2) = -1;          // element 3
  a.singles(2) = 1.0f;
  a.doubles(1) = -2.0;
  const auto image = NumberArrays::Layout().Encode(a);
  const std::vector<std::uint8_t> expected{
      0xFE, 0xFF, 0, 0, 0x02, 0x01,                                     // shorts
      0, 0, 0, 0, 4, 3, 2, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0,       // longs
      0, 0, 0, 0, 0, 0, 0x80, 0x3F,                                     // singles
      0, 0, 0, 0, 0, 0, 0, 0xC0};                                       // doubles
  EXPECT_EQ(image, expected);
  const NumberArrays back = NumberArrays::Layout().Decode(image);
  EXPECT_EQ(back.shorts(0), -2);
  EXPECT_EQ(back.shorts(2), 0x0102);
  EXPECT_EQ(back.longs(2, 1), 0x01020304);
  EXPECT_EQ(back.longs(1, 2), -1);
  EXPECT_EQ(back.singles(2), 1.0f);
  EXPECT_EQ(back.doubles(1), -2.0);
  EXPECT_EQ(NumberArrays::Layout().Encode(back), image);
}

TEST(RecordLayout, RoundTripsEveryByteIncludingUnknownOnes) {
  std::vector<std::uint8_t> image(40);
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 37 + 11);
  const Sample s = Sample::Layout().Decode(image);
  EXPECT_EQ(Sample::Layout().Encode(s), image);
}

// Read copies runs of fields that lie alike on disk and in memory and flattens
// nested records; it must give exactly what the table's field-by-field walk gives.
TEST(RecordLayout, ReadAgreesWithTheFieldByFieldWalk) {
  struct Shuffled {
    std::uint8_t a = 0, b = 0, c = 0;
    std::int16_t d = 0;
    static const RecordLayout<Shuffled>& Layout() {
      static const RecordLayout<Shuffled> layout{7, {
          {0, 1, "b", &Shuffled::b},
          {1, 1, "c", &Shuffled::c},
          {2, 1, "a", &Shuffled::a},
          {5, 2, "d", &Shuffled::d},
      }};
      return layout;
    }
  };
  for (const unsigned step : {37u, 101u, 1u}) {
    std::vector<std::uint8_t> image(40);
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * step + 11);
    Sample fast, walked;
    Sample::Layout().Read(image, fast);
    Sample::Layout().ReadEachField(image, walked);
    EXPECT_EQ(Sample::Layout().Encode(fast), Sample::Layout().Encode(walked)) << step;
    EXPECT_EQ(fast.inner(2).b, walked.inner(2).b) << step;
    Shuffled s, w;
    Shuffled::Layout().Read(std::span<const std::uint8_t>(image.data(), 7), s);
    Shuffled::Layout().ReadEachField(std::span<const std::uint8_t>(image.data(), 7), w);
    EXPECT_EQ(s.a, w.a);
    EXPECT_EQ(s.b, w.b);
    EXPECT_EQ(s.c, w.c);
    EXPECT_EQ(s.d, w.d);
  }
}

// A plan's runs are copied as two overlapping moves of a width class: every width
// must land exactly its own bytes, none before or after the run.
TEST(RecordLayout, ShortCopiesWriteExactlyTheirWidth) {
  std::array<std::uint8_t, 48> from{};
  for (std::size_t i = 0; i < from.size(); ++i) from[i] = static_cast<std::uint8_t>(i * 7 + 1);
  for (std::size_t n = 0; n <= 40; ++n) {
    std::array<unsigned char, 48> to{};
    to.fill(0xEE);
    detail::CopyBytes(to.data() + 4, from.data() + 2, n);
    for (std::size_t i = 0; i < to.size(); ++i) {
      const bool inRun = i >= 4 && i < 4 + n;
      EXPECT_EQ(to[i], inRun ? from[i - 2] : 0xEE) << "width " << n << " byte " << i;
    }
  }
}

// Read moves the runs of a plan class by class, each as two moves of its class's
// width: a run of any width must land its own bytes and none around it, here
// bytes of members the table does not name.
struct Guarded {
  std::uint8_t g0 = 0xEE;
  RawBytes<1> w1{};
  std::uint8_t g1 = 0xEE;
  RawBytes<2> w2{};
  std::uint8_t g2 = 0xEE;
  RawBytes<3> w3{};
  std::uint8_t g3 = 0xEE;
  RawBytes<4> w4{};
  std::uint8_t g4 = 0xEE;
  RawBytes<7> w7{};
  std::uint8_t g7 = 0xEE;
  RawBytes<8> w8{};
  std::uint8_t g8 = 0xEE;
  RawBytes<9> w9{};
  std::uint8_t g9 = 0xEE;
  RawBytes<16> w16{};
  std::uint8_t g16 = 0xEE;
  RawBytes<17> w17{};
  std::uint8_t g17 = 0xEE;
  RawBytes<32> w32{};
  std::uint8_t g32 = 0xEE;
  RawBytes<33> w33{};
  std::uint8_t g33 = 0xEE;
  static const RecordLayout<Guarded>& Layout() {
    static const RecordLayout<Guarded> layout{132, {
        {0, 1, "w1", &Guarded::w1},
        {1, 2, "w2", &Guarded::w2},
        {3, 3, "w3", &Guarded::w3},
        {6, 4, "w4", &Guarded::w4},
        {10, 7, "w7", &Guarded::w7},
        {17, 8, "w8", &Guarded::w8},
        {25, 9, "w9", &Guarded::w9},
        {34, 16, "w16", &Guarded::w16},
        {50, 17, "w17", &Guarded::w17},
        {67, 32, "w32", &Guarded::w32},
        {99, 33, "w33", &Guarded::w33},
    }};
    return layout;
  }
};

TEST(RecordLayout, ReadLandsEveryRunExactlyWhateverItsWidth) {
  std::vector<std::uint8_t> image(132);
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 7 + 1);
  Guarded r;
  Guarded::Layout().Read(image, r);
  for (const std::uint8_t guard : {r.g0, r.g1, r.g2, r.g3, r.g4, r.g7, r.g8, r.g9, r.g16, r.g17, r.g32, r.g33})
    EXPECT_EQ(guard, 0xEE);
  EXPECT_EQ(Guarded::Layout().Encode(r), image);
  // Runs of any width may come in any order in the table.
  struct Backwards {
    RawBytes<9> a{};
    std::uint8_t g = 0xEE;
    RawBytes<3> b{};
    static const RecordLayout<Backwards>& Layout() {
      static const RecordLayout<Backwards> layout{12, {{3, 9, "a", &Backwards::a}, {0, 3, "b", &Backwards::b}}};
      return layout;
    }
  } back;
  Backwards::Layout().Read(std::span<const std::uint8_t>(image.data(), 12), back);
  EXPECT_EQ(back.g, 0xEE);
  EXPECT_EQ(Backwards::Layout().Encode(back), std::vector<std::uint8_t>(image.begin(), image.begin() + 12));
}

// A table that names one member twice reads as its walk does: the later row wins.
TEST(RecordLayout, AMemberNamedTwiceTakesItsLaterRow) {
  struct Twice {
    std::uint8_t x = 0;
    std::int32_t a = 0;
    static const RecordLayout<Twice>& Layout() {
      static const RecordLayout<Twice> layout{9, {{0, 4, "a", &Twice::a}, {4, 1, "x", &Twice::x}, {5, 4, "again", &Twice::a}}};
      return layout;
    }
  };
  std::vector<std::uint8_t> image(9);
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i + 1);
  Twice fast, walked;
  Twice::Layout().Read(image, fast);
  Twice::Layout().ReadEachField(image, walked);
  EXPECT_EQ(fast.a, walked.a);
  EXPECT_EQ(fast.a, 0x09080706);
  EXPECT_EQ(fast.x, 5);
}

}  // namespace

// A nested record read by its fixed image runs; Fault > 0 lists one run wrong.
template <int Fault>
struct FixedLine {
  std::uint8_t a = 0;
  std::int16_t b = 0;
  std::uint8_t c = 0;
  std::int32_t d = 0;
  bool operator==(const FixedLine&) const = default;
  static const RecordLayout<FixedLine>& Layout() {
    static const RecordLayout<FixedLine> layout{8, {
        {0, 1, "a", &FixedLine::a},
        {1, 2, "b", &FixedLine::b},
        {3, 1, "c", &FixedLine::c},
        {4, 4, "d", &FixedLine::d},
    }};
    return layout;
  }
};
template <int Fault>
struct FixedImageRuns<FixedLine<Fault>> {
  static constexpr int kLength = Fault == 4 ? 9 : 8;
  static constexpr std::array<ImageRun, 3> kRuns{{
      {0, offsetof(FixedLine<Fault>, a), 1},
      {1, offsetof(FixedLine<Fault>, b), Fault == 1 ? 2 : 3},
      {Fault == 2 ? 5 : 4, offsetof(FixedLine<Fault>, d) + (Fault == 3 ? 4 : 0), 4},
  }};
};

namespace {

// Fixed image runs are a second listing of a record's image: a nested record read
// by them must land what the table's walk lands, alone or in an array, and touch
// nothing around it; a listing that is not exactly the table's runs is refused.
TEST(RecordLayout, FixedImageRunsReadAsTheTableAndMustMatchIt) {
  struct Holder {
    std::uint8_t g0 = 0xEE;
    FixedLine<0> one;
    std::uint8_t g1 = 0xEE;
    VbArray<FixedLine<0>, 1, 3> three{};
    std::uint8_t g2 = 0xEE;
    std::int16_t tail = 0;
    static const RecordLayout<Holder>& Layout() {
      static const RecordLayout<Holder> layout{34, {
          {0, 8, "one", &Holder::one},
          {8, 24, "three", &Holder::three},
          {32, 2, "tail", &Holder::tail},
      }};
      return layout;
    }
  };
  for (const unsigned step : {37u, 101u, 1u}) {
    std::vector<std::uint8_t> image(34);
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * step + 11);
    Holder fast, walked;
    Holder::Layout().Read(image, fast);
    Holder::Layout().ReadEachField(image, walked);
    EXPECT_EQ(fast.one, walked.one) << step;
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(fast.three(k), walked.three(k)) << step << " line " << k;
    EXPECT_EQ(fast.tail, walked.tail) << step;
    EXPECT_EQ(Holder::Layout().Encode(fast), image) << step;
    for (const std::uint8_t guard : {fast.g0, fast.g1, fast.g2}) EXPECT_EQ(guard, 0xEE) << step;
  }
  EXPECT_THROW(FixedLine<1>::Layout(), std::logic_error) << "a run's width";
  EXPECT_THROW(FixedLine<2>::Layout(), std::logic_error) << "a run's place on disk";
  EXPECT_THROW(FixedLine<3>::Layout(), std::logic_error) << "a run's place in memory";
  EXPECT_THROW(FixedLine<4>::Layout(), std::logic_error) << "the image's length";
}

TEST(RecordLayout, ShortImageReadsAsZeroBytesAndNeverWrittenStringsStayZero) {
  const std::vector<std::uint8_t> shortImage{5};
  const Sample s = Sample::Layout().Decode(shortImage);
  EXPECT_EQ(s.byteField, 5);
  EXPECT_EQ(s.name.Text(), "");
  const auto image = Sample::Layout().Encode(s);
  EXPECT_EQ(image[19], 0) << "a never-written string writes back as read";
}

TEST(RecordLayout, WidthThatDoesNotMatchTheTypeIsRejected) {
  EXPECT_THROW((RecordLayout<Sample>{40, {{0, 2, "byteField", &Sample::byteField}}}), std::logic_error);
  EXPECT_THROW((RecordLayout<Sample>{4, {{3, 4, "longField", &Sample::longField}}}), std::logic_error);
}

TEST(MarkerGroups, AbsentMarkerAppliesDefaultsOnce) {
  static constexpr MarkerGroup<Sample> groups[] = {
      {"later", &Sample::marker, 77, [](Sample& s) { s.later = 500; }},
  };
  Sample s;
  s.later = 3;
  EXPECT_TRUE(ApplyMarkerGroups<Sample>(s, groups));
  EXPECT_EQ(s.later, 500);
  EXPECT_EQ(s.marker, 77);
  s.later = 4;
  EXPECT_FALSE(ApplyMarkerGroups<Sample>(s, groups));
  EXPECT_EQ(s.later, 4);
}

TEST(FixedString, CutsPadsAndTrims) {
  FixedString<4> f;
  f = "Montreal";
  EXPECT_EQ(f.Raw(), "Mont");
  f = "AB";
  EXPECT_EQ(f.Raw(), "AB  ");
  EXPECT_EQ(f.Text(), "AB");
}

// Comparing a field with text sees the stored bytes without their blank or
// zero padding, as Text() does; leading blanks and inner zeros still count.
TEST(FixedString, ComparesItsTextWithoutPadding) {
  struct Case {
    std::array<char, 4> bytes;
    std::string_view text;
    bool equal;
  };
  const Case cases[] = {
      {{'D', ' ', ' ', ' '}, "D", true},
      {{'D', '\0', '\0', '\0'}, "D", true},  // a record never written
      {{'D', ' ', '\0', ' '}, "D", true},
      {{'\0', '\0', '\0', '\0'}, "", true},
      {{' ', ' ', ' ', ' '}, "", true},
      {{' ', 'D', ' ', ' '}, "D", false},
      {{'D', '\0', 'X', ' '}, "D", false},
      {{'D', 'X', ' ', ' '}, "D", false},
      {{'D', ' ', ' ', ' '}, "D ", false},
      {{'A', 'B', 'C', 'D'}, "ABCD", true},
  };
  for (const Case& c : cases) {
    FixedString<4> f;
    f.bytes = c.bytes;
    EXPECT_EQ(f == c.text, c.equal) << "text \"" << c.text << "\"";
    EXPECT_EQ(f.View(), f.Text());
  }
}

// The end of a field's text is found a word at a time; it must stop exactly
// where a byte-by-byte walk from the end stops, whatever the width, wherever the
// last kept byte lies and whatever bytes surround it: bytes one bit away from a
// blank or zero byte, bytes with the top bit set, and blanks and zeros inside
// the text.
template <std::size_t N>
void ExpectViewEndsWhereTheWalkEnds() {
  const char kept[] = {'A', '!', '\x01', '\x60', '\x80', '\xA0', '\xFF', '\x21', '\x10'};
  const char fill[] = {' ', '\0'};
  std::uint32_t seed = 12345;
  const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  // `last` is where the kept byte goes; at N none is placed and the text ends
  // wherever the bytes before it leave it (often nowhere: all padding).
  for (std::size_t last = 0; last <= N; ++last) {
    for (const char k : kept) {
      for (int pattern = 0; pattern < 4; ++pattern) {
        FixedString<N> f;
        for (std::size_t i = 0; i < N; ++i) {
          if (i < last) {
            const std::uint32_t r = next() >> 16;
            f.bytes[i] = r % 4 == 0 ? fill[r / 4 % 2] : kept[r / 8 % std::size(kept)];
          } else {
            f.bytes[i] = fill[(pattern >> (i % 2)) & 1];
          }
        }
        if (last < N) f.bytes[last] = k;
        std::size_t walk = N;
        while (walk > 0 && (f.bytes[walk - 1] == ' ' || f.bytes[walk - 1] == '\0')) --walk;
        EXPECT_EQ(f.View().size(), walk) << "width " << N << ", last kept byte " << last << ", byte " << int(k);
        EXPECT_EQ(f.View().data(), f.bytes.data());
      }
    }
  }
}

TEST(FixedString, ViewEndsWhereAByteByByteWalkEnds) {
  ExpectViewEndsWhereTheWalkEnds<1>();
  ExpectViewEndsWhereTheWalkEnds<7>();
  ExpectViewEndsWhereTheWalkEnds<8>();
  ExpectViewEndsWhereTheWalkEnds<9>();
  ExpectViewEndsWhereTheWalkEnds<15>();
  ExpectViewEndsWhereTheWalkEnds<16>();
  ExpectViewEndsWhereTheWalkEnds<17>();
  ExpectViewEndsWhereTheWalkEnds<25>();
  ExpectViewEndsWhereTheWalkEnds<40>();
}

}  // namespace
}  // namespace kvx

namespace kvx {
namespace {

// Indexes come from files: outside the bounds they are refused in every build.
TEST(Arrays, IndexesOutsideTheBoundsAreRefused) {
  VbArray<int, 1, 3> a;
  VbArray2<int, 0, 2, 1, 2> b;
  VbTable<int, 1, 288> t;
  a(3) = 1;
  b(2, 2) = 1;
  t(288) = 1;
  EXPECT_THROW(a(0), std::out_of_range);
  EXPECT_THROW(a(4), std::out_of_range);
  EXPECT_THROW(b(3, 1), std::out_of_range);
  EXPECT_THROW(b(0, 0), std::out_of_range);
  EXPECT_THROW(t(0), std::out_of_range);
  EXPECT_THROW(t(289), std::out_of_range);
  const auto& constTable = t;
  EXPECT_THROW(constTable(-5), std::out_of_range);
  EXPECT_EQ(a(3) + b(2, 2) + t(288), 3);
}

// A table's elements start half a page into a page, in a copy too: a record
// read straight from its file into a table of records as long as the file's
// then lies half a page from its bytes' place, wherever the heap put the table.
TEST(Arrays, TablesStartHalfAPageIntoAPage) {
  VbTable<std::array<char, 30000>, 1, 4> records;
  records(4).fill('x');
  const auto copy = records;
  auto moved = std::move(records);
  const VbTable<std::int16_t, -2, 3> small;
  for (const void* first : {static_cast<const void*>(&copy(1)), static_cast<const void*>(&moved(1)),
                            static_cast<const void*>(&small(-2))}) {
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % 4096, 2048u);
  }
  EXPECT_EQ(copy(4)[29999], 'x');
  EXPECT_EQ(moved(4)[0], 'x');
}

// ZeroItems clears a whole table, the bytes past the last full 16-byte block
// included, and writes nothing outside it. Each table sits between guards.
template <class Table>
void ExpectZeroItemsClearsExactly() {
  struct Fenced {
    std::array<unsigned char, 16> before;
    Table table;
    std::array<unsigned char, 16> after;
  } g;
  g.before.fill(0xAB);
  g.after.fill(0xCD);
  g.table.Fill(-1);
  ZeroItems(g.table);
  for (const auto item : g.table.items) EXPECT_EQ(item, 0);
  for (const unsigned char b : g.before) EXPECT_EQ(b, 0xAB);
  for (const unsigned char b : g.after) EXPECT_EQ(b, 0xCD);
}

TEST(Arrays, ZeroItemsClearsTheWholeTableAndNothingElse) {
  ExpectZeroItemsClearsExactly<VbArray2<int, 0, 2, 0, 50>>();             // 612 bytes: a 4-byte tail
  ExpectZeroItemsClearsExactly<VbArray<std::int64_t, 1, 4>>();            // whole blocks only
  ExpectZeroItemsClearsExactly<VbArray<std::int8_t, 0, 16>>();            // 17 bytes: a 1-byte tail
  ExpectZeroItemsClearsExactly<VbArray2<std::int16_t, 1, 3, 1, 7>>();     // 42 bytes
}

// ZeroTable clears a plain table of whole numbers, a short one included, and
// hands any other table to its own Fill, which a watched table relies on to
// note the change.
TEST(Arrays, ZeroTableClearsPlainTablesAndLeavesOthersToTheirFill) {
  VbArray2<int, 0, 2, 0, 50> wide;
  wide.Fill(7);
  ZeroTable(wide);
  for (const int item : wide.items) EXPECT_EQ(item, 0);
  VbArray<std::uint8_t, 0, 2> shortTable;  // 3 bytes: filled
  shortTable.Fill(7);
  ZeroTable(shortTable);
  for (const auto item : shortTable.items) EXPECT_EQ(item, 0);
  struct Noting {
    std::array<int, 64> items{};
    int fills = 0;
    void Fill(int value) {
      items.fill(value);
      ++fills;
    }
  } noting;
  noting.items.fill(7);
  ZeroTable(noting);
  EXPECT_EQ(noting.fills, 1);
  for (const int item : noting.items) EXPECT_EQ(item, 0);
}

}  // namespace
}  // namespace kvx
