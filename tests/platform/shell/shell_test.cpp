/*
 * Checks how addresses and documents are handed to the desktop to be opened, and how Windows-style
 * paths and the downloads folder map to host folders. The opening calls take a launcher as a
 * parameter, so most tests pass one that only records the program and its arguments, then compare
 * the returned status with the record. Files a test needs are made under a scratch directory that
 * is set up before the test and removed after it. Tests that depend on the environment change it
 * through a guard object that undoes the change at the end of the scope.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/HostPaths.h"
#include "platform/shell/Shell.h"
#include "platform/shell/UserFolders.h"

namespace kvx::shell {
namespace {
namespace fs = std::filesystem;

// Records what would have been started.
class RecordingLauncher : public Launcher {
 public:
  // The call is recorded before the result is chosen, so a start that reports failure also adds an
  // entry to started.
  bool Start(const std::string& program, const std::vector<std::string>& args) override {
    started.push_back({program, args});
    return startable;
  }
  struct Call {
    std::string program;
    std::vector<std::string> args;
  };
  std::vector<Call> started;
  bool startable = true;
};

// Gives a test its own empty directory in root. Files, drive folders and home folders all go below
// it, so removing root cleans up everything.
class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep test processes running at the same time out of each
    // other's directories.
    root = fs::temp_directory_path() /
           ("kvx-shell-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was killed skips TearDown, and process ids come round again, so leftovers under
    // the same name are cleared first.
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

TEST_F(ShellTest, OnlyWebAddressesOpenAsPages) {
  struct Case {
    std::string address;
    OpenStatus status;
    std::string opened;
  };
  const Case cases[] = {
      {"http://www.example.org/league", OpenStatus::Opened, "http://www.example.org/league"},
      {"  HTTPS://example.org/a?b=1&c=2  ", OpenStatus::Opened, "HTTPS://example.org/a?b=1&c=2"},
      {"www.myleague.com", OpenStatus::Opened, "http://www.myleague.com"},
      {"myleague.com/stats", OpenStatus::Opened, "http://myleague.com/stats"},
      {"http://example.org/caf\xe9", OpenStatus::Opened, "http://example.org/caf\xc3\xa9"},
      {"", OpenStatus::NothingToOpen, ""},
      {"   ", OpenStatus::NothingToOpen, ""},
      {"javascript:alert(1)", OpenStatus::AddressRefused, ""},
      {"file:///etc/passwd", OpenStatus::AddressRefused, ""},
      {"ftp://example.org", OpenStatus::AddressRefused, ""},
      {"C:\\Windows\\notepad.exe", OpenStatus::AddressRefused, ""},
      {"/usr/bin/xterm", OpenStatus::AddressRefused, ""},
      {"--help", OpenStatus::AddressRefused, ""},
      {"http://", OpenStatus::AddressRefused, ""},
      {"http://example.org\n--version", OpenStatus::AddressRefused, ""},
  };
  for (const auto& c : cases) {
    // A new launcher for each case keeps the count at one or zero, whatever the earlier cases
    // started.
    RecordingLauncher launcher;
    EXPECT_EQ(OpenWebPage(launcher, c.address), c.status) << c.address;
    if (c.status == OpenStatus::Opened) {
      // Stops the test here if nothing was recorded, since the next lines index the first entry.
      ASSERT_EQ(launcher.started.size(), 1u) << c.address;
      EXPECT_EQ(launcher.started[0].program, "xdg-open");
      EXPECT_EQ(launcher.started[0].args, std::vector<std::string>{c.opened});
    } else {
      EXPECT_TRUE(launcher.started.empty()) << c.address;
    }
  }
}

TEST_F(ShellTest, DocumentsOpenByFullPathAsOneArgument) {
  // Blanks, a semicolon and $HOME would be split or expanded by a command shell; the name must
  // arrive unchanged as a single argument.
  const fs::path manual = root / "2026 Korvex Hockey Manual; rm -rf $HOME.pdf";
  // The temporary stream closes at the end of this statement, so the file is on disk before it is
  // opened.
  std::ofstream(manual) << "%PDF";
  RecordingLauncher launcher;
  EXPECT_EQ(OpenDocument(launcher, manual), OpenStatus::Opened);
  ASSERT_EQ(launcher.started.size(), 1u);
  EXPECT_EQ(launcher.started[0].args, std::vector<std::string>{manual.string()});

  EXPECT_EQ(OpenDocument(launcher, root / "missing.pdf"), OpenStatus::FileNotFound);
  EXPECT_EQ(launcher.started.size(), 1u);

  // The same existing file now gives NoHandler, so the status comes from the failed start and not
  // from the file.
  launcher.startable = false;
  EXPECT_EQ(OpenDocument(launcher, manual), OpenStatus::NoHandler);
  EXPECT_EQ(OpenWebPage(launcher, "https://example.org"), OpenStatus::NoHandler);
}

TEST_F(ShellTest, ShellOpenTellsPagesFromDocumentsNamedByWindowsPaths) {
  HostPaths paths(root / "drives");
  fs::create_directories(root / "drives" / "c" / "Leagues" / "Demo");
  // The disk holds mixed case while the request below is all lower case; the recorded argument
  // must have the spelling on disk.
  std::ofstream(root / "drives" / "c" / "Leagues" / "Demo" / "TEMPKVX.htm") << "<html>";

  RecordingLauncher launcher;
  EXPECT_EQ(ShellOpen(launcher, paths, "c:\\leagues\\demo\\tempkvx.htm"), OpenStatus::Opened);
  EXPECT_EQ(ShellOpen(launcher, paths, "www.example.org"), OpenStatus::Opened);
  // Two steps up from demo reach the top of the drive, where no x exists.
  EXPECT_EQ(ShellOpen(launcher, paths, "C:\\leagues\\demo\\..\\..\\x"), OpenStatus::FileNotFound);
  EXPECT_EQ(ShellOpen(launcher, paths, "mailto:a@b.c"), OpenStatus::AddressRefused);
  EXPECT_EQ(ShellOpen(launcher, paths, ""), OpenStatus::NothingToOpen);
  // Of the five calls only the document and the page may reach the launcher, in that order.
  ASSERT_EQ(launcher.started.size(), 2u);
  EXPECT_EQ(launcher.started[0].args,
            std::vector<std::string>{(root / "drives" / "c" / "Leagues" / "Demo" / "TEMPKVX.htm").string()});
  EXPECT_EQ(launcher.started[1].args, std::vector<std::string>{"http://www.example.org"});
}

TEST_F(ShellTest, SystemLauncherReportsAProgramThatCannotStart) {
  SystemLauncher launcher;
  EXPECT_TRUE(launcher.Start("true", {}));
  EXPECT_FALSE(launcher.Start((root / "no-such-program").string(), {"x"}));
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  // Only the pointer to the name is kept, so the name must outlive the object; the callers pass
  // literals.
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    // The old value is copied because setenv may invalidate what getenv returned. A variable that
    // was not set leaves old_ empty, and the destructor then unsets it instead of setting an empty
    // text.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST_F(ShellTest, DownloadsFolderFollowsTheDesktopsUserFolders) {
  ScopedEnv home("HOME", (root / "home").string());
  ScopedEnv config("XDG_CONFIG_HOME", (root / "config").string());
  fs::create_directories(root / "config");

  EXPECT_EQ(DownloadsFolder(), root / "home" / "Downloads") << "no settings";

  struct Case {
    std::string setting;
    fs::path expected;
  };
  // A commented-out or relative setting falls back to Downloads under the home folder. The
  // literals are split after \xa9 because the following c would otherwise be read as another hex
  // digit.
  const Case cases[] = {
      {"XDG_DOWNLOAD_DIR=\"$HOME/T\xc3\xa9l\xc3\xa9" "chargements\"", root / "home" / "T\xc3\xa9l\xc3\xa9" "chargements"},
      {"# XDG_DOWNLOAD_DIR=\"$HOME/commented\"\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"", root / "home" / "Downloads"},
      {"XDG_DOWNLOAD_DIR=\"/srv/shared/downloads\"", "/srv/shared/downloads"},
      {"XDG_DOWNLOAD_DIR=\"relative/nonsense\"", root / "home" / "Downloads"},
  };
  for (const auto& c : cases) {
    // Opening the stream truncates the file, so each case sees only its own setting, and the
    // changed result must show on the very next call.
    std::ofstream(root / "config" / "user-dirs.dirs") << c.setting << "\n";
    EXPECT_EQ(DownloadsFolder(), c.expected) << c.setting;
  }
}

TEST_F(ShellTest, TheUsersDownloadsPathMapsToTheDesktopsFolderOnEveryDrive) {
  ScopedEnv home("HOME", (root / "home").string());
  ScopedEnv config("XDG_CONFIG_HOME", (root / "config").string());
  fs::create_directories(root / "home" / "Downloads");
  std::ofstream(root / "home" / "Downloads" / "RKSeason2024.zip") << "PK";

  HostPaths paths(root / "drives");
  MapUserFolders(paths);
  const std::string downloads = DownloadsWindowsPath('C');
  EXPECT_EQ(downloads, "C:\\Users\\" + UserName() + "\\Downloads");
  EXPECT_EQ(paths.ToHost(downloads), root / "home" / "Downloads");
  // Drive d reaches the same host folder as C, and the file is found despite the different case of
  // its name.
  EXPECT_EQ(paths.ToHost(DownloadsWindowsPath('d') + "\\rkseason2024.ZIP"),
            root / "home" / "Downloads" / "RKSeason2024.zip");
  // Other folders of the drive stay on the drive, and nothing climbs out.
  EXPECT_EQ(paths.ToHost("C:\\Users\\" + UserName() + "\\Documents"),
            root / "drives" / "c" / "Users" / UserName() / "Documents");
  EXPECT_THROW(paths.ToHost(downloads + "\\..\\..\\x"), std::invalid_argument);
}

}  // namespace
}  // namespace kvx::shell
