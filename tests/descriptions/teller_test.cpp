// The teller's line writers join their parts straight into the play's lines;
// a part may be a view of the very line being rewritten, and must still read
// as it stood before the write.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "descriptions/DescriptionFixture.h"

namespace kvx::test {
namespace {

using TellerTest = DescriptionFixture;

TEST_F(TellerTest, RewritesALineFromItsOwnText) {
  teller.Add("Player11 shoots", 1);
  teller.ReplaceCat({teller.Line(), "!"});
  EXPECT_EQ(s.PbpLines(1), "Player11 shoots!");

  // A view of the line's tail, written over the line's start.
  const std::string_view tail = std::string_view(teller.Line()).substr(9);
  teller.ReplaceCat({"he ", tail});
  EXPECT_EQ(s.PbpLines(1), "he shoots!");
  EXPECT_EQ(s.PbpLineCount, 1);
  EXPECT_EQ(s.PbpLineSide(1), 1);
}

TEST_F(TellerTest, RewriteWithoutLinesAddsANeutralLine) {
  teller.ReplaceCat({"to ", s.CarrierName});
  EXPECT_EQ(s.PbpLineCount, 1);
  EXPECT_EQ(s.PbpLines(1), "to Player11");
  EXPECT_EQ(s.PbpLineSide(1), 0);
}

TEST_F(TellerTest, AddedLinesMatchTheCopyingWriter) {
  EXPECT_EQ(teller.AddCat({s.CarrierName, " ", "has it"}, 2), 1);
  EXPECT_EQ(teller.AddCat({"to ", s.DefenderName}, 1), 2);
  EXPECT_EQ(s.PbpLineCount, 2);
  EXPECT_EQ(s.PbpLines(1), "Player11 has it");
  EXPECT_EQ(s.PbpLineSide(1), 2);
  EXPECT_EQ(s.PbpLines(2), "to Player26");
  EXPECT_EQ(s.PbpLineSide(2), 1);
}

// A hit's line is set while later lines may already follow it, from parts
// that may view the line itself; the line count and every side stay.
TEST_F(TellerTest, SetsAnEarlierLineInPlace) {
  const int hit = teller.Add("", 2);
  teller.Add("and into the bench!", 1);
  teller.SetLineCat(hit, {s.CarrierName, " is hit by ", s.DefenderName});
  EXPECT_EQ(s.PbpLines(hit), "Player11 is hit by Player26");
  teller.SetLineCat(hit, {s.PbpLines(hit), "!"});
  EXPECT_EQ(s.PbpLines(hit), "Player11 is hit by Player26!");
  // A view of the line's tail, written over the line's start.
  teller.SetLineCat(hit, {"he", std::string_view(s.PbpLines(hit)).substr(8)});
  EXPECT_EQ(s.PbpLines(hit), "he is hit by Player26!");
  teller.SetLineCat(hit, {"he", "!"});
  EXPECT_EQ(s.PbpLines(hit), "he!");
  EXPECT_EQ(s.PbpLines(hit).c_str()[3], '\0');
  // Longer than the line's buffer held.
  const std::string longName(70, 'x');
  teller.SetLineCat(hit, {longName, " drills ", s.CarrierName});
  EXPECT_EQ(s.PbpLines(hit), longName + " drills Player11");
  EXPECT_EQ(s.PbpLineCount, 2);
  EXPECT_EQ(s.PbpLines(2), "and into the bench!");
  EXPECT_EQ(s.PbpLineSide(hit), 2);
  EXPECT_EQ(s.PbpLineSide(2), 1);
}

TEST_F(TellerTest, FullBufferRewritesItsLastLineFromItself) {
  for (int i = 1; i <= kPbpLineCapacity; ++i) teller.Add("line " + std::to_string(i), 1);
  ASSERT_EQ(s.PbpLineCount, kPbpLineCapacity);
  const std::string last = "line " + std::to_string(kPbpLineCapacity);
  // The buffer is full: the new line takes the last one's place.
  EXPECT_EQ(teller.AddCat({teller.Line(), " again"}, 2), kPbpLineCapacity);
  EXPECT_EQ(s.PbpLines(kPbpLineCapacity), last + " again");
  EXPECT_EQ(s.PbpLineSide(kPbpLineCapacity), 2);
  EXPECT_EQ(s.PbpLineCount, kPbpLineCapacity);
}

// A line buffer keeps what an earlier play wrote in it: an added text of any
// length reads exactly as itself over a longer, shorter or empty old line.
TEST_F(TellerTest, AddedTextReplacesWhatTheLineHeldBefore) {
  const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (std::size_t old : {std::size_t{0}, std::size_t{5}, std::size_t{15}, std::size_t{40}}) {
    for (std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{3}, std::size_t{8}, std::size_t{16},
                          std::size_t{17}, std::size_t{33}, std::size_t{50}}) {
      s.ClearPbpLines();
      teller.Add(std::string(old, '#'), 2);
      s.PbpLineCount = 0;  // the next play starts over the same buffer
      const std::string text = letters.substr(0, n);
      EXPECT_EQ(teller.Add(text, 1), 1) << old << "/" << n;
      EXPECT_EQ(s.PbpLines(1), text) << old << "/" << n;
      EXPECT_EQ(s.PbpLines(1).c_str()[n], '\0') << old << "/" << n;
      EXPECT_EQ(s.PbpLineSide(1), 1);
    }
  }
}

TEST_F(TellerTest, FullBufferAddsAViewOfItsLastLine) {
  for (int i = 1; i <= kPbpLineCapacity; ++i) teller.Add("line " + std::to_string(i), 1);
  teller.Replace("an old line that is well over thirty-two characters long");
  // The buffer is full: the new line takes the last one's place, read from it.
  EXPECT_EQ(teller.Add(std::string_view(teller.Line()).substr(3), 2), kPbpLineCapacity);
  EXPECT_EQ(s.PbpLines(kPbpLineCapacity), "old line that is well over thirty-two characters long");
  EXPECT_EQ(teller.Add(std::string_view(teller.Line()).substr(4, 4)), kPbpLineCapacity);
  EXPECT_EQ(s.PbpLines(kPbpLineCapacity), "line");
  EXPECT_EQ(s.PbpLineSide(kPbpLineCapacity), 2) << "the one-argument add keeps the current line's side";
  EXPECT_EQ(s.PbpLineCount, kPbpLineCapacity);
}

// Parts of every short length (the in-place copies take a different road by
// length), joined over a line that was longer or shorter, and into the shared
// buffer: each gives exactly the concatenation.
TEST_F(TellerTest, JoinsPartsOfEveryLength) {
  const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  const std::string before[] = {"", "a line written before, longer than most parts here"};
  for (std::size_t a = 0; a <= 40; ++a) {
    for (std::size_t b : {std::size_t{0}, std::size_t{1}, std::size_t{3}, std::size_t{7}, std::size_t{8},
                          std::size_t{16}, std::size_t{17}, std::size_t{33}}) {
      const std::string first = letters.substr(0, a), second = letters.substr(letters.size() - b);
      const std::string joined = first + " " + second;
      for (const std::string& old : before) {
        s.ClearPbpLines();
        teller.Add(old, 1);
        teller.ReplaceCat({first, " ", second});
        EXPECT_EQ(s.PbpLines(1), joined) << a << "/" << b;
        EXPECT_EQ(s.PbpLines(1).c_str()[joined.size()], '\0') << a << "/" << b;
        teller.AddCat({second, first}, 2);
        EXPECT_EQ(s.PbpLines(2), second + first) << a << "/" << b;
      }
      EXPECT_EQ(teller.Cat({first, "|", second}), first + "|" + second);
    }
  }
}

TEST(TellerNames, ALineNamesAPlayerAtItsTrimmedEnds) {
  struct Case {
    std::string_view line;
    std::string_view name;
    bool names;
  };
  const Case cases[] = {
      {"  Player11 shoots ", "Player11", true},
      {"pass to Player11  ", "Player11", true},
      {"Player11", "Player11", true},
      {"Player1", "Player11", false},             // shorter than the name
      {" Player1 ", "Player11", false},           // as long as the name until trimmed
      {"P", "P", true},
      {"Player12 to Player13", "Player14", false},  // first letters alike only
      {"to Player11 quickly", "Player11", false},  // named inside only
      {"   ", "P", false},
      {"Player11", "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Teller::Names(c.line, c.name), c.names) << c.line << " / " << c.name;
}

TEST(TellerFieldText, DropsBlanksAndZerosAtTheEndsOnly) {
  struct Case {
    std::string_view bytes;  // the start of a 20-byte field; the rest as `pad`
    char pad;
    std::string_view text;
  };
  const Case cases[] = {
      {"Avalon", ' ', "Avalon"},
      {"Avalon", '\0', "Avalon"},               // a never-written record's zeros
      {"AB \0 \0", '\0', "AB"},                // blanks and zeros mixed
      {"  New York", ' ', "New York"},          // leading blanks go, inner ones stay
      {"12345678", ' ', "12345678"},            // text ends on an eight-byte step
      {"123456789012", '\0', "123456789012"},
      {"12345678901234567890", ' ', "12345678901234567890"},
      {"Caf\xE9", ' ', "Caf\xE9"},              // high letters are text
      {"A\xA0", ' ', "A\xA0"},
      {"", ' ', ""},
      {"", '\0', ""},
      {"       x", ' ', "x"},
  };
  for (const Case& c : cases) {
    FixedString<20> field;
    field.bytes.fill(c.pad);
    for (std::size_t i = 0; i < c.bytes.size(); ++i) field.bytes[i] = c.bytes[i];
    EXPECT_EQ(Teller::FieldText(field), c.text) << c.bytes;
  }
}

// The teller's draws leave out RandomInt's range test: over every range the
// descriptions use (a drawn ceiling of 1 up to 1000), from the generator and
// from a script, they give RandomInt's values and leave the generator where
// RandomInt leaves it.
TEST_F(TellerTest, DrawsMatchRandomIntOverTheDescriptionRanges) {
  const int ranges[] = {1, 2, 3, 4, 5, 7, 9, 10, 17, 20, 35, 40, 60, 100, 200, 250, 500, 1000};
  for (const int n : ranges) {
    SCOPED_TRACE(n);
    RandomState twin(7);
    random.Seed(7);
    for (int k = 0; k < 2000; ++k) ASSERT_EQ(teller.R(n), RandomInt(twin, n));
    EXPECT_EQ(random.Draws(), twin.Draws());
    // The plain teller's draws, which make no test for a script.
    PlainTeller plain{game, phrases};
    for (int k = 0; k < 2000; ++k) ASSERT_EQ(plain.R(n), RandomInt(twin, n));
    EXPECT_EQ(random.Draws(), twin.Draws());
    // Scripted values, the edges of the unit range among them.
    const std::vector<double> script = {0.0, Uniform(1, n), Uniform(n, n), 0.5, 0.999999};
    Draws(script);
    for (const double u : script) {
      twin.Script({u});
      EXPECT_EQ(teller.R(n), RandomInt(twin, n)) << u;
    }
  }
}

// Trimming the current line in place gives what rewriting it with its trimmed
// text gives, for lines with and without blanks at their ends, and for a play
// without lines (the rewrite then adds one).
// A description game of its own, for tests that compare two.
struct DescriptionFixtureFor : DescriptionFixture {
  void TestBody() override {}
};

TEST(TellerTrimLine, MatchesTheRewriteWithTheTrimmedText) {
  const char* lines[] = {"Player11 shoots", "x", " Player11 shoots", "Player11 shoots ", "  to  Player12  ",
                         "   ", "", nullptr};
  for (const char* text : lines) {
    SCOPED_TRACE(text == nullptr ? "no line" : text);
    DescriptionFixtureFor trimmed, rewritten;
    for (DescriptionFixtureFor* f : {&trimmed, &rewritten})
      if (text != nullptr) {
        f->teller.Add("first", 1);
        f->teller.Add(text, 2);
      }
    trimmed.teller.TrimLine();
    rewritten.teller.Replace(Teller::TrimmedView(rewritten.teller.Line()));
    EXPECT_EQ(trimmed.s.PbpLineCount, rewritten.s.PbpLineCount);
    for (int i = 0; i <= rewritten.s.PbpLineCount; ++i) {
      EXPECT_EQ(trimmed.s.PbpLines(i), rewritten.s.PbpLines(i)) << i;
      EXPECT_EQ(trimmed.s.PbpLineSide(i), rewritten.s.PbpLineSide(i)) << i;
    }
  }
}

// A description told through the services takes a waiting script's values
// (the scripted teller), and the generator's draws when none waits (the plain
// teller); a script of the very values the generator would give tells the same
// lines and takes as many draws.
TEST(TellerRoads, ScriptedAndPlainTellersTellTheSameLines) {
  const Description routines[] = {Description::DescribeShotAttempt, Description::DescribeHit,
                                  Description::DescribeZonePassPlay, Description::DescribeBreakoutSetup,
                                  Description::DescribeGameSituation};
  for (const Description routine : routines) {
    SCOPED_TRACE(static_cast<int>(routine));
    for (const std::uint64_t seed : {3u, 29u}) {
      SCOPED_TRACE(seed);
      DescriptionFixtureFor plain, scripted;
      std::vector<double> script;
      RandomState twin(seed);
      for (int k = 0; k < 200; ++k) script.push_back(twin.Rnd());
      for (DescriptionFixtureFor* f : {&plain, &scripted}) {
        f->s.CurrentPlayState = "OFFENSE-ZONE";
        f->s.CurrentPlayCall = "BALANCED";
        f->s.CurrentPlayResult = "SAVE";
        f->s.PenalizedSlot = 4;
        f->s.PenalizedName = "Player24";
        f->setup->NarratorMaster = 1;
        f->s.AddPbpLine("Player12 passes to Player11", 1);
        f->random.Seed(seed);
      }
      scripted.Draws(script);
      ASSERT_TRUE(plain.services.Describe(plain.game, routine));
      ASSERT_TRUE(scripted.services.Describe(scripted.game, routine));
      const std::uint64_t drawn = plain.random.Draws();
      EXPECT_GT(drawn, 0u);
      EXPECT_EQ(scripted.random.ScriptLeft(), script.size() - drawn);
      EXPECT_EQ(scripted.Lines(), plain.Lines());
    }
  }
}

#ifdef KVX_CHECK_WATCHES
using TellerDeathTest = DescriptionFixture;

TEST_F(TellerDeathTest, ADrawOutsideTheDescriptionRangesStopsTheCheckingBuild) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const int n : {0, -3, 1 << 29}) EXPECT_DEATH(teller.R(n), "a draw over a range of") << n;
}
#endif

}  // namespace
}  // namespace kvx::test
