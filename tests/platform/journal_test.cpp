#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/RecordFile.h"
#include "platform/files/SaveJournal.h"
#include "platform/text/TextFile.h"

// The platform's flushes and renames are observed through the linker's --wrap
// (see tests/platform/CMakeLists.txt): each call is logged with the path of what
// it touched, in order.
extern "C" {
int __real_fsync(int fd);
int __real_rename(const char* from, const char* to);
}

namespace {
std::vector<std::string>& CallLog() {
  static std::vector<std::string> log;  // test-only observer of the wrapped calls
  return log;
}
std::string PathOf(int fd) {
  char buffer[4096];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = ::readlink(link.c_str(), buffer, sizeof buffer - 1);
  return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}
}  // namespace

extern "C" int __wrap_fsync(int fd) {
  CallLog().push_back("fsync " + std::filesystem::path(PathOf(fd)).filename().string());
  return __real_fsync(fd);
}
extern "C" int __wrap_rename(const char* from, const char* to) {
  CallLog().push_back(std::string("rename ") + std::filesystem::path(from).filename().string() + " " +
                      std::filesystem::path(to).filename().string());
  return __real_rename(from, to);
}

namespace kvx {
namespace {
namespace fs = std::filesystem;

class JournalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("kvx-journal-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "League");
    folder = root / "League";
    WriteTextFile(folder / "A", "0123456789");
    WriteTextFile(folder / "B", "old b");
    CallLog().clear();
  }
  void TearDown() override { fs::remove_all(root); }
  SaveJournal TwoChanges() {
    SaveJournal j(folder);
    j.WriteRecord(folder / "A", 4, 2, std::vector<std::uint8_t>{'x', 'y', 'z', 'w'});
    const std::string b = "new b, longer";
    j.Replace(folder / "B", std::vector<std::uint8_t>(b.begin(), b.end()));
    return j;
  }
  void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    ReplaceFileContents(path, bytes);
  }
  fs::path root;
  fs::path folder;
};

TEST_F(JournalTest, CommitAppliesEveryChangeAndLeavesNoJournal) {
  SaveJournal j = TwoChanges();
  j.Commit();
  EXPECT_EQ(ReadTextFile(folder / "A"), "0123xyzw89");
  EXPECT_EQ(ReadTextFile(folder / "B"), "new b, longer");
  EXPECT_FALSE(fs::exists(folder / SaveJournal::kFileName));
  EXPECT_TRUE(j.Empty());
  // The journal is on the disk before any file changes; the files before it goes.
  const auto& log = CallLog();
  const auto at = [&](const std::string& call) { return std::find(log.begin(), log.end(), call) - log.begin(); };
  ASSERT_LT(at("fsync kvx-save.journal.new"), at("rename kvx-save.journal.new kvx-save.journal"));
  EXPECT_LT(at("rename kvx-save.journal.new kvx-save.journal"), at("fsync A"));
  EXPECT_LT(at("fsync A"), static_cast<long>(log.size()));
  EXPECT_LT(at("fsync B"), static_cast<long>(log.size()));
}

// Many changes to a few files and a few changes to many files land in the
// journal's order, and every file touched is flushed.
TEST_F(JournalTest, ChangesLandInOrderAcrossManyFilesAndRepeatedRecords) {
  SaveJournal j(folder);
  const auto bytes = [](std::string_view text) { return std::vector<std::uint8_t>(text.begin(), text.end()); };
  j.WriteRecord(folder / "A", 2, 1, bytes("ab"));
  j.WriteRecord(folder / "A", 2, 3, bytes("cd"));
  j.WriteRecord(folder / "B", 2, 1, bytes("zz"));
  j.Replace(folder / "B", bytes("new"));  // shorter than B was: nothing of the old B stays
  j.WriteRecord(folder / "B", 2, 2, bytes("PL"));  // and this lands on the replacement
  for (int n = 1; n <= 40; ++n) j.Replace(folder / ("F" + std::to_string(n)), bytes("file " + std::to_string(n)));
  j.WriteRecord(folder / "A", 2, 1, bytes("AB"));  // A again after many other files: the later write wins
  j.Commit();
  EXPECT_EQ(ReadTextFile(folder / "A"), "AB23cd6789");
  EXPECT_EQ(ReadTextFile(folder / "B"), "nePL");
  for (int n = 1; n <= 40; ++n) EXPECT_EQ(ReadTextFile(folder / ("F" + std::to_string(n))), "file " + std::to_string(n));
  const auto& log = CallLog();
  for (const std::string name : {"A", "B", "F1", "F40"}) {
    EXPECT_NE(std::find(log.begin(), log.end(), "fsync " + name), log.end()) << name;
  }
}

TEST_F(JournalTest, TheNextOpenFinishesACompleteJournalAndDropsAnyOther) {
  struct Case {
    const char* what;
    const char* name;  // where the journal lies
    void (*damage)(std::vector<std::uint8_t>&);
    bool applied;
  };
  const Case cases[] = {
      {"complete: the save is finished", SaveJournal::kFileName, [](std::vector<std::uint8_t>&) {}, true},
      {"never put in place", "kvx-save.journal.new", [](std::vector<std::uint8_t>&) {}, false},
      {"cut short", SaveJournal::kFileName, [](std::vector<std::uint8_t>& b) { b.resize(b.size() - 3); }, false},
      {"one byte changed", SaveJournal::kFileName, [](std::vector<std::uint8_t>& b) { b[30] ^= 1; }, false},
      {"empty", SaveJournal::kFileName, [](std::vector<std::uint8_t>& b) { b.clear(); }, false},
  };
  for (const Case& c : cases) {
    SetUp();
    std::vector<std::uint8_t> image = TwoChanges().Image();
    c.damage(image);
    WriteBytes(folder / c.name, image);
    EXPECT_EQ(RecoverSaves(folder), c.applied) << c.what;
    EXPECT_EQ(ReadTextFile(folder / "A"), c.applied ? "0123xyzw89" : "0123456789") << c.what;
    EXPECT_EQ(ReadTextFile(folder / "B"), c.applied ? "new b, longer" : "old b") << c.what;
    EXPECT_FALSE(fs::exists(folder / SaveJournal::kFileName)) << c.what;
    EXPECT_FALSE(fs::exists(folder / "kvx-save.journal.new")) << c.what;
    // Finishing again changes nothing.
    EXPECT_FALSE(RecoverSaves(folder)) << c.what;
  }
}

TEST_F(JournalTest, NamesOutsideTheFolderAreRefused) {
  SaveJournal j(folder);
  const std::vector<std::uint8_t> bytes{1};
  EXPECT_THROW(j.Write(root / "Outside", 0, bytes), std::invalid_argument);
  EXPECT_THROW(j.Write(folder / ".." / "Outside", 0, bytes), std::invalid_argument);
  EXPECT_THROW(j.Replace(folder / SaveJournal::kFileName, bytes), std::invalid_argument);
  EXPECT_TRUE(j.Empty());
}

TEST_F(JournalTest, ReplacingAFileFlushesItBeforeTheRenameAndTheFolderAfter) {
  ReplaceFileContents(folder / "Sked.skd", std::vector<std::uint8_t>{1, 2, 3});
  const std::vector<std::string> expected{"fsync Sked.skd.kvx-new", "rename Sked.skd.kvx-new Sked.skd", "fsync League"};
  EXPECT_EQ(CallLog(), expected);
}

// A child process commits one version to two files over and over and is killed
// at random moments: after the next open both files hold the same version.
TEST_F(JournalTest, AKilledCommitLeavesAllOldOrAllNew) {
  const auto version = [](const fs::path& f) { return ReadTextFile(f); };
  WriteTextFile(folder / "A", "v0");
  WriteTextFile(folder / "B", "v0");
  unsigned seed = 7;
  for (int kill = 0; kill < 20; ++kill) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int v = 1;; ++v) {
        const std::string text = "v" + std::to_string(kill) + "." + std::to_string(v);
        SaveJournal j(folder);
        j.Write(folder / "A", 0, std::vector<std::uint8_t>(text.begin(), text.end()));
        j.Replace(folder / "B", std::vector<std::uint8_t>(text.begin(), text.end()));
        j.Commit();
      }
    }
    seed = seed * 1103515245u + 12345u;
    ::usleep((seed >> 8) % 20000);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    RecoverSaves(folder);
    const std::string a = version(folder / "A");
    const std::string b = version(folder / "B");
    // A is written in place over a longer older version: compare B's length.
    ASSERT_EQ(a.substr(0, b.size()), b) << "kill " << kill;
  }
}

}  // namespace
}  // namespace kvx
