// The phrase table and its file: the reference copy a fresh program folder gets,
// the loader's repairs and fixed variants, the set-up file name, saving, and the
// phrase file shipped with the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "descriptions/PhraseTable.h"
#include "league/ProgramFolderFixture.h"
#include "platform/files/RecordFile.h"
#include "platform/text/Basic.h"

namespace kvx {
namespace {

namespace fs = std::filesystem;

// Cuts one raw record out of the file image, padding included. Record numbers start at 1, hence
// the subtraction. There is no bounds check, so the image must reach the end of the record.
std::string Record(const std::vector<std::uint8_t>& bytes, int phrase, int variant) {
  const std::size_t at = static_cast<std::size_t>(PhraseRecordNumber(phrase, variant) - 1) * kPhraseRecordLength;
  return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                     bytes.begin() + static_cast<std::ptrdiff_t>(at + kPhraseRecordLength));
}

// Brings a text to exactly one record: a short one gains trailing spaces, a long one is cut.
// "fires" becomes 5 letters and 35 spaces.
std::string Padded(std::string text) {
  text.resize(kPhraseRecordLength, ' ');
  return text;
}

// Loads a real phrase file from the test's program folder. Put writes to RKpbp.RKp whatever the
// set-up record names, so a test using it must select that file and call Put before Load.
class PhraseFileTest : public ProgramFolderTest {
 protected:
  PhraseTable table;
  // Returns a reference, because tests set the file name through it and Load writes the name it
  // settled on back into the same record.
  SetupRecord& Rec() { return setup->Setup; }
  void Load() { LoadPlayByPlayPhrases(table, Rec(), *files, setup->GameFolder); }
  // Writes one variant into the standard phrase file.
  void Put(int phrase, int variant, const std::string& text) {
    RecordFile file(ProgramPath("RKpbp.RKp"), kPhraseRecordLength);
    // Kept in a local because the span below points into its characters and does not own them.
    const std::string record = Padded(text);
    file.WriteRecord(PhraseRecordNumber(phrase, variant),
                     std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(record.data()), record.size()));
  }
};

TEST_F(PhraseFileTest, FreshProgramFolderGetsTheReferenceCopy) {
  Rec().PbpFile = "RKpbp.RKp";
  Load();
  const auto bytes = ReadAllBytes(ProgramPath("HCKYpbp"));
  ASSERT_EQ(bytes.size(), 200000u);
  // Checks the layout by a literal offset, without the record-number helper: 44800 / 40 = 1120
  // records come first, which is 56 phrases of 20 variants, so phrase 57 starts here.
  EXPECT_EQ(std::string(bytes.begin() + 44800, bytes.begin() + 44840), Padded("and he'll freeze it"));
  for (int v = 1; v <= 20; ++v) EXPECT_EQ(Record(bytes, 57, v), Padded("and he'll freeze it"));
  for (int p = 224; p <= 250; ++p) EXPECT_EQ(Record(bytes, p, 1), Padded("")) << p;
  // The two texts longer than a record keep their first 40 characters on file.
  EXPECT_EQ(Record(bytes, 81, 3), std::string(BuiltinPhraseText(81).substr(0, 40)));
  // This text has 42 characters and comes back whole, so the built-in text is taken from memory
  // and not from the cut copy on file. Note the argument order: the table takes the variant first,
  // the record helpers take the phrase first.
  EXPECT_EQ(table.Phrases(1, 210), "some pushing and shoving after the whistle");
  // A missing active file reads as empty variants: every one takes the built-in text.
  EXPECT_EQ(table.Phrases(9, 24), "shoots");
  EXPECT_EQ(table.Phrases(1, 224), "");
}

// The limit is 150000 bytes, not the full 200000. A file of exactly 150000 is left as it is, and
// one byte less brings a complete rewrite.
TEST_F(PhraseFileTest, ReferenceCopyIsRewrittenOnlyWhenShort) {
  struct Case {
    std::size_t size;
    std::size_t after;
  };
  for (const Case c : {Case{150000, 150000}, Case{149999, 200000}, Case{0, 200000}}) {
    WriteBytes(ProgramPath("HCKYpbp"), std::vector<std::uint8_t>(c.size, 'x'));
    Load();
    const auto bytes = ReadAllBytes(ProgramPath("HCKYpbp"));
    EXPECT_EQ(bytes.size(), c.after) << c.size;
    // The filler byte surviving shows that the file was not rewritten with the same length.
    if (c.after == c.size) EXPECT_EQ(bytes[0], 'x');
    else EXPECT_EQ(Record(bytes, 1, 1), Padded("at the left point"));
  }
}

// All records are written first and loaded once, so no two cases may share a phrase and variant.
// The length rule sends "fire" (4) to the built-in text and keeps "fires" (5).
TEST_F(PhraseFileTest, LoadKeepsFileVariantsAndRepairsOldTexts) {
  Rec().PbpFile = "RKpbp.RKp";
  struct Case {
    int phrase, variant;
    std::string stored, loaded;
  };
  const std::vector<Case> cases = {
      {24, 2, "  lets it go   ", "lets it go"},           // trimmed
      {24, 3, "fire", "shoots"},                          // under 5 characters: built-in
      {24, 4, "fires", "fires"},                          // 5 characters stay
      {24, 5, "", "shoots"},                              // blank record
      {24, 1, "something else", "shoots"},                // variant 1 is always the built-in text
      {101, 7, "holds it", "has it"},                     // fixed variant
      {5, 10, "somewhere else", "at the point"},          // fixed variant
      {185, 4, "a big hit by", "hit hard by"},            // old article form
      {185, 5, "A big hit by", "A big hit by"},           // compared case-sensitively
      {33, 6, "wrists it", "wrist shot"},                 // old text
      {26, 7, "shoots through bodies in from", "shoots through bodies in front"},
      {224, 2, "a new phrase", "a new phrase"},           // phrases past the built-in ones load too
  };
  for (const Case& c : cases) Put(c.phrase, c.variant, c.stored);
  Load();
  for (const Case& c : cases) EXPECT_EQ(table.Phrases(c.variant, c.phrase), c.loaded) << c.phrase << "/" << c.variant;
  // Phrase 0 exists in the table but not on file, where 250 phrases of 20 variants starting at
  // phrase 1 fill all 5000 records.
  for (int v = 1; v <= 20; ++v) EXPECT_EQ(table.Phrases(v, 0), "at the point");
  // Months count from September, so January is 5 and August 12; a calendar month can't be used as
  // the index directly.
  EXPECT_EQ(table.MonthNames(1), "September");
  EXPECT_EQ(table.MonthNames(5), "January");
  EXPECT_EQ(table.MonthNames(12), "August");
}

// A name is accepted after trimming if it has the phrase file extension, in either case, and no
// folder part; otherwise the standard name is used. The name is checked before Load and again
// after it, since Load stores the result in the set-up record.
TEST_F(PhraseFileTest, SetupFileNameMustBeAPhraseFileOfTheProgramFolder) {
  struct Case {
    std::string setupName, used;
  };
  const std::vector<Case> cases = {
      {"Mine.txt", "RKpbp.RKp"},
      {"", "RKpbp.RKp"},
      {"Mine.rkp", "Mine.rkp"},
      {"  Mine.RKp  ", "Mine.RKp"},
      {"..\\Other.RKp", "RKpbp.RKp"},  // outside input may not leave the program folder
      {"sub\\Other.RKp", "RKpbp.RKp"},
  };
  for (const Case& c : cases) {
    Rec().PbpFile = c.setupName;
    EXPECT_EQ(ActivePhraseFileName(Rec()), c.used) << c.setupName;
    Load();
    EXPECT_EQ(Trim(Rec().PbpFile.Text()), c.used) << c.setupName;
  }
  Rec().PbpFile = "Mine.rkp";
  Load();
  // Nothing else in this test writes Mine.rkp, so its presence shows that Load creates a missing
  // active file.
  EXPECT_TRUE(fs::exists(ProgramPath("Mine.rkp")));
}

TEST_F(PhraseFileTest, SaveAndReloadKeepsVariants) {
  Rec().PbpFile = "Mine.RKp";
  Load();
  table.Phrases(1, 24) = "edited built-in";
  table.Phrases(2, 24) = "lets a shot go";
  // Variant 20 of phrase 250 is the last record, number 5000, so this covers the end of the file
  // as well as the cut from 45 characters to 40.
  table.Phrases(20, 250) = std::string(45, 'z');
  SavePlayByPlayPhrases(table, Rec(), *files, setup->GameFolder);
  const auto bytes = ReadAllBytes(ProgramPath("Mine.RKp"));
  ASSERT_EQ(bytes.size(), 200000u);
  EXPECT_EQ(Record(bytes, 24, 1), Padded("edited built-in"));  // written like the others
  // A fresh table, so the edits can come back only by way of the file. The edited variant 1 does
  // reach the file but is replaced by the built-in text on loading.
  PhraseTable reloaded;
  LoadPlayByPlayPhrases(reloaded, Rec(), *files, setup->GameFolder);
  EXPECT_EQ(reloaded.Phrases(1, 24), "shoots");
  EXPECT_EQ(reloaded.Phrases(2, 24), "lets a shot go");
  EXPECT_EQ(reloaded.Phrases(20, 250), std::string(40, 'z'));
  EXPECT_EQ(reloaded.Phrases(9, 64), table.Phrases(9, 64));
}

// Compares every byte, padding included, so a change to a built-in text or to the record layout
// fails here until the shipped file is built again.
TEST(ShippedPhraseFile, EqualsTheBuiltInTable) {
  std::ifstream in(fs::path(KVX_DATA_DIR) / "RKpbp.RKp", std::ios::binary);
  ASSERT_TRUE(in) << "data/RKpbp.RKp is missing";
  // The parentheses around the first iterator matter: without them the line would declare a
  // function instead of a vector.
  const std::vector<std::uint8_t> shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(shipped == ReferencePhraseFileBytes()) << "rebuild it with the kvx_phrase_data target";
}

}  // namespace
}  // namespace kvx
