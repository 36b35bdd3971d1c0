/*
 * Exercises the zip code against real archives on disk: adding files, listing entries, extracting,
 * judging stored names, and the component that takes drive-letter paths. Tests built on the
 * fixture work in a folder of their own, made before the body runs and removed after it. Archives
 * come either from AddFiles or from MakeArchive, which calls libzip directly so a test can choose
 * the stored names. Outcomes are checked twice over, by the returned status, file count and
 * problem list, and by what the folders hold afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/files/HostPaths.h"
#include "platform/zip/Zip.h"

namespace kvx::zip {
namespace {
namespace fs = std::filesystem;

// Parent folders are made first because an ofstream does not create them. An existing file is
// truncated, which lets a test write an altered archive back under its own name.
void WriteFile(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  // The stream is a temporary, so it is flushed and closed at the end of this statement and the
  // bytes can be read by the next call.
  std::ofstream(p, std::ios::binary) << bytes;
}

// A file that cannot be opened reads as an empty string, so a missing file shows up as a mismatch
// against the expected text rather than as an error here.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Directory iteration has no defined order, so the names are sorted to be compared with a fixed
// list. The sort is by byte value: capitals come before small letters, as in "Boston.jpg" before
// "rkplayer". Subfolders are listed too, and a folder that does not exist throws.
std::vector<std::string> FolderNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// An archive written entry by entry with the exact stored names given, as a
// package made elsewhere may hold them. Entries are stored uncompressed so a
// test can find and damage their bytes.
void MakeArchive(const fs::path& archive, const std::vector<std::pair<std::string, std::string>>& entries) {
  int error = 0;
  zip_t* za = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  // A failed ASSERT leaves only this helper, not the test that called it; the test goes on and
  // fails later on the archive it lacks.
  ASSERT_NE(za, nullptr);
  for (const auto& [name, data] : entries) {
    // The final 0 tells libzip not to free the buffer. It reads the bytes only when the archive is
    // closed, so the strings in entries must live until zip_close returns.
    zip_source_t* src = zip_source_buffer(za, data.data(), data.size(), 0);
    // A name ending in "/" becomes a folder entry and its data is ignored. The name must not be
    // empty, because its last character is read.
    const zip_int64_t i = name.back() == '/' ? zip_dir_add(za, name.c_str(), ZIP_FL_ENC_RAW)
                                             : zip_file_add(za, name.c_str(), src, ZIP_FL_ENC_RAW);
    // zip_file_add takes over the source when it succeeds, but zip_dir_add never receives it, so
    // for a folder it has to be freed here.
    if (name.back() == '/') zip_source_free(src);
    ASSERT_GE(i, 0) << name;
    zip_set_file_compression(za, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0);
  }
  ASSERT_EQ(zip_close(za), 0);
}

class ZipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests running at the same time in separate processes out
    // of each other's folders. The remove_all below clears what an earlier run with the same id
    // may have left.
    root = fs::temp_directory_path() /
           ("kvx-zip-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

TEST_F(ZipTest, FilesGoInUnderBareNamesAndComeBackFlat) {
  // The length is given because the text holds a zero byte: 7 letters plus 3 bytes make 10.
  // Without it the string would end at "players".
  WriteFile(root / "league" / "RKPLAYER", std::string("players\0\x01\xff", 10));
  WriteFile(root / "logos" / "Boston.jpg", "jpeg bytes");
  // The windows create the archive file empty before adding to it.
  WriteFile(root / "pack.zip", "");

  ZipResult added = AddFiles(root / "pack.zip", {root / "league" / "RKPLAYER"});
  ASSERT_TRUE(added.Ok()) << added.Problems.front();
  added = AddFiles(root / "pack.zip", {root / "logos" / "Boston.jpg"});
  ASSERT_TRUE(added.Ok());
  // The folders "league" and "logos" are not part of the stored names, and the second AddFiles
  // call kept the entry made by the first.
  EXPECT_EQ(EntryNames(root / "pack.zip"), (std::vector<std::string>{"RKPLAYER", "Boston.jpg"}));

  // Adding a name again (in any spelling) replaces that entry instead of adding a second.
  WriteFile(root / "league2" / "rkplayer", "newer players");
  ASSERT_TRUE(AddFiles(root / "pack.zip", {root / "league2" / "rkplayer"}).Ok());
  // The replacement takes the new spelling but stays in the first position.
  EXPECT_EQ(EntryNames(root / "pack.zip"), (std::vector<std::string>{"rkplayer", "Boston.jpg"}));

  // Neither "target" nor "new" exists yet, so this also checks that Extract makes the whole folder
  // path.
  const ZipResult out = Extract(root / "pack.zip", root / "target" / "new");
  ASSERT_TRUE(out.Ok());
  EXPECT_EQ(out.Files, 2);
  EXPECT_EQ(FolderNames(root / "target" / "new"), (std::vector<std::string>{"Boston.jpg", "rkplayer"}));
  EXPECT_EQ(ReadFile(root / "target" / "new" / "rkplayer"), "newer players");
  EXPECT_EQ(ReadFile(root / "target" / "new" / "Boston.jpg"), "jpeg bytes");
}

TEST_F(ZipTest, ZipFailuresAreReportedAndLeaveTheArchiveAsItWas) {
  WriteFile(root / "empty.zip", "");
  ZipResult r = AddFiles(root / "empty.zip", {root / "no-such-file"});
  EXPECT_EQ(r.Status, ZipStatus::FileNotFound);
  EXPECT_EQ(r.Files, 0);
  // A pack whose files are all missing is still there, as made.
  ASSERT_TRUE(fs::exists(root / "empty.zip"));
  EXPECT_EQ(fs::file_size(root / "empty.zip"), 0u);

  // One missing file among others: the others go in and the missing one is named.
  WriteFile(root / "a.txt", "a");
  // The missing file is listed first on purpose: the call must carry on past it to reach a.txt.
  // The status still reports the failure although one file went in.
  r = AddFiles(root / "empty.zip", {root / "gone.txt", root / "a.txt"});
  EXPECT_EQ(r.Status, ZipStatus::FileNotFound);
  EXPECT_EQ(r.Files, 1);
  ASSERT_EQ(r.Problems.size(), 1u);
  EXPECT_NE(r.Problems[0].find("gone.txt"), std::string::npos);
  EXPECT_EQ(EntryNames(root / "empty.zip"), std::vector<std::string>{"a.txt"});

  // A file that is not an archive is not overwritten.
  WriteFile(root / "notes.zip", "just some text, not an archive");
  r = AddFiles(root / "notes.zip", {root / "a.txt"});
  EXPECT_EQ(r.Status, ZipStatus::NotAnArchive);
  EXPECT_EQ(ReadFile(root / "notes.zip"), "just some text, not an archive");
}

TEST_F(ZipTest, EntryNamesThatLeaveTheFolderAreRefused) {
  // One stored name and the bare file name it should be extracted under.
  struct Case {
    std::string stored;
    std::string extractedAs;  // "" = refused or a folder
  };
  const Case cases[] = {
      {"RKTEAMS", "RKTEAMS"},
      {"2024/RKTEAMS", "RKTEAMS"},
      {"Seasons\\2024\\Sked.skd", "Sked.skd"},
      {"./logo.gif", "logo.gif"},
      {"../x", ""},
      {"..\\x", ""},
      {"a/../../x", ""},
      {"..", ""},
      {"/etc/passwd", ""},
      {"\\Windows\\x", ""},
      {"C:\\x", ""},
      {"c:x", ""},
      {"folder/", ""},
      {"", ""},
  };
  // Only the last part of a path is kept, with "/" and "\" both taken as separators:
  // "Seasons\2024\Sked.skd" gives "Sked.skd". A ".." part, a leading separator or a drive letter
  // makes the whole name refused, even where the last part alone would be a plain name, as in
  // "a/../../x".
  for (const auto& c : cases) EXPECT_EQ(SafeEntryName(c.stored), c.extractedAs) << c.stored;
}

TEST_F(ZipTest, HostileArchiveWritesNothingOutsideTheTarget) {
  // Of the seven entries five are refused, the folder "dir/" counts neither as a file nor as a
  // problem, and "dir/good.txt" is written as "good.txt". That gives the 1 file and 5 problems
  // expected below.
  MakeArchive(root / "evil.zip", {{"../x", "escaped"},
                                  {"..\\y", "escaped"},
                                  {"sub/../../z", "escaped"},
                                  {(root / "abs").string(), "escaped"},
                                  {"C:\\w", "escaped"},
                                  {"dir/", ""},
                                  {"dir/good.txt", "good"}});
  fs::create_directories(root / "target");
  const ZipResult r = Extract(root / "evil.zip", root / "target");
  EXPECT_EQ(r.Status, ZipStatus::UnsafeEntryName);
  EXPECT_EQ(r.Files, 1);
  EXPECT_EQ(r.Problems.size(), 5u);
  EXPECT_EQ(FolderNames(root / "target"), std::vector<std::string>{"good.txt"});
  // "../x", "sub/../../z" and the absolute name would have landed directly in root, so listing
  // root shows whether one got out. Names with backslashes would be ordinary file names on Linux
  // and would show up in the target listing above.
  EXPECT_EQ(FolderNames(root), (std::vector<std::string>{"evil.zip", "target"}));
}

TEST_F(ZipTest, ExtractedFileReplacesALinkInsteadOfWritingThroughIt) {
  WriteFile(root / "outside.txt", "keep me");
  fs::create_directories(root / "target");
  // Opening this path for writing would follow the link and change outside.txt. Extract therefore
  // has to put a new file in place of the link.
  fs::create_symlink(root / "outside.txt", root / "target" / "RKRULES");
  MakeArchive(root / "p.zip", {{"RKRULES", "rules"}});
  ASSERT_TRUE(Extract(root / "p.zip", root / "target").Ok());
  EXPECT_EQ(ReadFile(root / "outside.txt"), "keep me");
  EXPECT_FALSE(fs::is_symlink(root / "target" / "RKRULES"));
  EXPECT_EQ(ReadFile(root / "target" / "RKRULES"), "rules");
}

TEST_F(ZipTest, NamedEntriesMatchRegardlessOfCaseAndReplaceFilesOfAnySpelling) {
  MakeArchive(root / "RKSeason.zip",
              {{"Season/RKPLAYER", "players"}, {"Season/RKTEAMS", "teams"}, {"Season/RKRULES", "rules"}});
  WriteFile(root / "league" / "rkteams", "old teams");

  // The third argument limits extraction to the named entries. They are compared by bare name,
  // without "Season/" and without regard to case, so RKRULES stays in the archive. A new file
  // takes the archive's spelling, RKPLAYER, while rkteams keeps the spelling already in the
  // folder.
  ZipResult r = Extract(root / "RKSeason.zip", root / "league", {"rkplayer", "RkTeams"});
  ASSERT_TRUE(r.Ok());
  EXPECT_EQ(r.Files, 2);
  // The old file in another spelling is replaced, not doubled.
  EXPECT_EQ(FolderNames(root / "league"), (std::vector<std::string>{"RKPLAYER", "rkteams"}));
  EXPECT_EQ(ReadFile(root / "league" / "rkteams"), "teams");

  r = Extract(root / "RKSeason.zip", root / "league", {"DRAFTLOG"});
  EXPECT_EQ(r.Status, ZipStatus::EntryNotFound);
  EXPECT_EQ(r.Files, 0);
}

TEST_F(ZipTest, UnzipFailuresAreReportedWithoutHalfWrittenFiles) {
  EXPECT_EQ(Extract(root / "missing.zip", root / "t").Status, ZipStatus::ArchiveNotFound);
  WriteFile(root / "text.zip", "not a zip at all, only text");
  EXPECT_EQ(Extract(root / "text.zip", root / "t").Status, ZipStatus::NotAnArchive);

  // Damage the stored bytes of one entry: its checksum no longer matches.
  const std::string payload(5000, 'P');
  MakeArchive(root / "bad.zip", {{"ok.txt", "fine"}, {"RKPLAYER", payload}});
  std::string bytes = ReadFile(root / "bad.zip");
  const auto at = bytes.find(payload);
  ASSERT_NE(at, std::string::npos);
  // One byte changes and the length stays the same, so the archive still opens and the fault is
  // found only when the entry is read.
  bytes[at + 100] = 'Q';
  WriteFile(root / "bad.zip", bytes);

  const ZipResult r = Extract(root / "bad.zip", root / "t");
  EXPECT_EQ(r.Status, ZipStatus::ReadFailed);
  // ok.txt comes before the damaged entry and stays extracted; RKPLAYER must leave nothing behind,
  // not even a part.
  EXPECT_EQ(r.Files, 1);
  EXPECT_EQ(FolderNames(root / "t"), std::vector<std::string>{"ok.txt"});
}

TEST_F(ZipTest, ComponentTakesWindowsPathsAndFindsBareNamesInTheCurrentFolder) {
  // Drive letters become folders below "drives": C: is "drives/c" and D: is "drives/d".
  HostPaths paths(root / "drives");
  WriteFile(root / "drives" / "c" / "velmora-data" / "Hockey" / "Seasons" / "2024" / "Boston.coa", "plan");

  ZipComponent zip(&paths);
  // The case here and in CurrentFolder differs from the folders on disk, so both paths have to be
  // matched without regard to case.
  zip.ZipFileName = "C:\\velmora-data\\hockey\\seasons\\2024\\Boston Coach.zip";
  zip.CurrentFolder = "C:\\VELMORA-DATA\\Hockey\\Seasons\\2024\\";
  zip.FilesToProcess = "Boston.coa";
  ASSERT_TRUE(zip.Zip().Ok());
  EXPECT_EQ(EntryNames(paths.ToHost(zip.ZipFileName)), std::vector<std::string>{"Boston.coa"});

  // "*.*" selects the archive's entries without naming them, and the inbox folder on D: is made by
  // the extraction.
  zip.FilesToProcess = "*.*";
  zip.UnzipToFolder = "D:\\inbox\\";
  ZipResult r = zip.Unzip();
  ASSERT_TRUE(r.Ok());
  EXPECT_EQ(ReadFile(root / "drives" / "d" / "inbox" / "Boston.coa"), "plan");

  zip.FilesToProcess = "Other.coa";
  EXPECT_EQ(zip.Unzip().Status, ZipStatus::EntryNotFound);
  // The ".." would climb above the root of the drive, so the call must fail.
  zip.ZipFileName = "C:\\..\\escape.zip";
  EXPECT_FALSE(zip.Zip().Ok());
}

}  // namespace
}  // namespace kvx::zip
