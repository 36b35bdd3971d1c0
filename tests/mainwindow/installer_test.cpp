// The season installer and the media packages: the proposed folder name, a
// season installed from a package, an existing folder, and the first run.
#include <gtest/gtest.h>

#include <filesystem>

#include "MainWindowFixture.h"
#include "league/TeamStore.h"
#include "mainwindow/SeasonInstaller.h"
#include "platform/text/Basic.h"
#include "platform/zip/Zip.h"

namespace kvx::test {
namespace {

namespace fs = std::filesystem;

// Checks the cleaning of proposed season folder names, the installer form and the unpacking of the
// media packages at a first start. The window tests put zip files into the program folder, click
// through the form or just start the main window, and compare folders, active league and setup
// values with what was put in. Answers for message boxes and handlers for modal forms are queued
// before the click or start that opens them, because those calls return only after the boxes and
// forms are gone.
TEST(SeasonFolderName, CleanUpOfTheProposedName) {
  struct Case {
    const char* name;
    bool removeDate;
    const char* proposed;
  };
  // The last row takes two steps: "(4)" goes first, which leaves the date at the end, then the
  // date and the blank before it go, giving "RK 2020". "A-B(3)" has 6 characters and keeps even
  // its number.
  const Case cases[] = {
      {"RKSeason2024-01-15-2024", true, "RKSeason2024-"},  // the separator goes at installation
      {"RKSeason2024-01-15-2024", false, "RKSeason2024-01-15-2024"},
      {"RKNHL (2)", true, "RKNHL"},
      {"A-B(3)", true, "A-B(3)"},  // shorter than 7: not cleaned
      {"-# Season", true, "Season"},
      {"RK 2020 01-02-2021(4)", true, "RK 2020"},
  };
  for (const Case& c : cases) EXPECT_EQ(CleanSeasonFolderName(c.name, c.removeDate), c.proposed) << c.name;
}

class Installer : public MainWindowTest {
 protected:
  explicit Installer(bool firstRun = false) : MainWindowTest(firstRun) {}
  fs::path ProgramFile(const std::string& name) { return app.Files.ToHost(HostPaths::Join(app.Setup->GameFolder, name)); }
  // A season package of the fixture league's files in the program folder; the
  // schedule only under its old name.
  void MakeSeasonPackage(const std::string& name) {
    const fs::path sked = fixture.Path("SKED");
    {
      std::string bytes(400, 'S');
      WriteTextFile(sked, bytes);
    }
    std::vector<fs::path> files;
    for (const char* f : {"RKTEAMS", "RKPLAYER", "RKgameplan", "RKRULES"}) files.push_back(fixture.Path(f));
    files.push_back(sked);
    ASSERT_TRUE(zip::AddFiles(ProgramFile(name), files).Ok());
  }
  void Install(const std::function<void(RKINSTALLFORM&)>& inside) {
    driver.OnModal("RKINSTALLFORM", [&](ui::Form& f) {
      inside(static_cast<RKINSTALLFORM&>(f));
      // Command2 leaves the form when the steps run by inside did not end in an installation; a
      // finished one has closed it already.
      if (f.Visible()) driver.Click(f, "Command2");
    });
    driver.ClickMenu(ui.Get<RKMAINMENU>(app), "INSTALLSEASONFORM");
  }
  std::string seasons = "C:\\velmora-data\\hockey\\seasons\\";
};

TEST_F(Installer, InstallsASeasonPackageAndMakesItTheActiveLeague) {
  MakeSeasonPackage("RKTest (2).zip");
  // Not a zip at all, but the list goes by file name: the file is hidden until all packages are
  // asked for, then counted.
  WriteTextFile(ProgramFile("season.zip"), "not a season");
  StartMain();
  Install([&](RKINSTALLFORM& form) {
    ASSERT_EQ(form.ZipFileList.ListCount(), 1);  // only packages named "RK..."
    driver.Click(form, "ZipDisplayAllZipFilesCheck");
    EXPECT_EQ(form.ZipFileList.ListCount(), 2);
    driver.Click(form, "ZipDisplayAllZipFilesCheck");
    driver.SelectItem(form, "ZipFileList", -1, 0);
    EXPECT_EQ(form.NewFolderText.Text(), "RKTest");
    ASSERT_TRUE(driver.SavePng(form, OutPath("season-installer.png")));
    driver.AnswerMsgBox(ui::vbOK);  // "Installation Complete!"
    driver.Click(form, "Command1");
    EXPECT_FALSE(form.Visible());
  });
  EXPECT_TRUE(EqualsNoCase(app.League->LeagueFolder, seasons + "RKTest\\")) << app.League->LeagueFolder;
  EXPECT_TRUE(EqualsNoCase(app.Setup->RecentLeagues(1), seasons + "RKTest\\"));
  EXPECT_EQ(Trim(app.League->Teams(1).City.Text()), Trim(fixture.League().Teams(1).City.Text()));
  EXPECT_EQ(fs::file_size(app.Files.ToHost(seasons + "RKTest\\SKED.skd")), 400u);  // copied from "SKED"
  EXPECT_NE(driver.Log().back().find("Installation Complete!"), std::string::npos);
}

TEST_F(Installer, ExistingFolderIsAskedAboutAndKeepsItsTeamSounds) {
  MakeSeasonPackage("RKTest.zip");
  const fs::path sounds = app.Files.ToHost(seasons + "RKTest\\RkTeamSounds");
  fs::create_directories(sounds.parent_path());
  WriteTextFile(sounds, std::string(150, 'm'));
  StartMain();
  // No comes first: after a Yes the new season would already be the active league, and a refused
  // overwrite could not be told from an accepted one.
  for (int answer : {ui::vbNo, ui::vbYes}) {
    Install([&](RKINSTALLFORM& form) {
      driver.SelectItem(form, "ZipFileList", -1, 0);
      driver.AnswerMsgBox(answer);  // "Directory already exists, overwrite?"
      if (answer == ui::vbYes) driver.AnswerMsgBox(ui::vbOK);
      driver.Click(form, "Command1");
    });
    EXPECT_EQ(EqualsNoCase(app.League->LeagueFolder, seasons + "RKTest\\"), answer == ui::vbYes);
  }
  // The package holds no RkTeamSounds, so the 150 bytes survive just when the old file is left in
  // place.
  EXPECT_EQ(ReadTextFile(sounds), std::string(150, 'm'));
  EXPECT_TRUE(fs::exists(app.Files.ToHost(seasons + "RKTest\\RKTEAMS")));
}

TEST_F(Installer, NoNameAndUnsafeNamesAreRefused) {
  StartMain();
  Install([&](RKINSTALLFORM& form) {
    driver.AnswerMsgBox(ui::vbOK);
    driver.Click(form, "Command1");
    EXPECT_NE(driver.Log().back().find("You must select a season to install!"), std::string::npos);
    form.NewFolderText.SetText("..\\..\\Elsewhere");  // the clean-up keeps inner separators
    driver.AnswerMsgBox(ui::vbOK);
    driver.Click(form, "Command1");
    EXPECT_NE(driver.Log().back().find("Invalid Folder Name!"), std::string::npos);
  });
  // From the seasons folder two steps up lead to C:\velmora-data, so this is where the refused
  // name would have landed.
  EXPECT_FALSE(fs::exists(app.Files.ToHost("C:\\velmora-data\\Elsewhere")));
}

class FirstRun : public Installer {
 protected:
  // With true the fixture does not set the values 131 and 129, so this start still has packages to
  // install and the installer to show.
  FirstRun() : Installer(true) {}
};

TEST_F(FirstRun, MissingPackagesAreNamedAndTriedAgainThenTheInstallerOpensOnce) {
  // Two of the three packages; the sound package is missing.
  const fs::path rink = fixture.Root() / "rink1.jpg";
  WriteTextFile(rink, "rink picture");
  ASSERT_TRUE(zip::AddFiles(ProgramFile("Rinks.zip"), {rink}).Ok());
  ASSERT_TRUE(zip::AddFiles(ProgramFile("HockeyLogos.zip"), {rink}).Ok());
  driver.AnswerMsgBox(ui::vbOK);
  driver.OnModal("RKINSTALLFORM", [&](ui::Form& f) { driver.Click(f, "Command2"); });
  StartMain();
  ASSERT_FALSE(driver.Log().empty());
  EXPECT_NE(driver.Log()[0].find("HockeySoundPackage.zip"), std::string::npos) << driver.Log()[0];
  EXPECT_EQ(driver.Log()[0].find("Rinks.zip"), std::string::npos);
  EXPECT_TRUE(fs::exists(app.Files.ToHost("C:\\velmora-data\\hockey\\rinks\\rink1.jpg")));
  LoadSetup(app.Files, *app.Setup, *app.League);
  // The two marks are kept apart: the packages stay unmarked while one is missing and are tried
  // again, but the installer counts as shown.
  EXPECT_NE(app.Setup->Setup.PackagesInstalled, 131);
  EXPECT_EQ(app.Setup->Setup.InstallerShown, 129);

  // The next start finds every package: the installer is not shown again.
  ASSERT_TRUE(zip::AddFiles(ProgramFile("HockeySoundPackage.zip"), {rink}).Ok());
  ui.Peek<RKMAINMENU>()->Unload();
  App next(fixture.Root());  // a new run of the program
  ui::UiContext nextUi(std::make_unique<ui::ManualClock>());
  // This driver gets no handler for the installer form, and its errors are checked by hand because
  // TearDown looks at the first driver alone.
  ui::Driver nextDriver(nextUi);
  nextUi.SetHostPaths(&next.Files);
  nextDriver.AnswerMsgBox(ui::vbOK);
  RKMAINMENU& main = nextUi.Get<RKMAINMENU>(next);
  main.Show();
  nextUi.DoEvents();
  ASSERT_FALSE(nextDriver.Log().empty());
  EXPECT_TRUE(nextDriver.Errors().empty()) << nextDriver.Errors().front();
  EXPECT_NE(nextDriver.Log().back().find("Installation complete!"), std::string::npos) << nextDriver.Log().back();
  // The second program object wrote the setup, so the first one must read the files again before
  // its values can be checked.
  LoadSetup(app.Files, *app.Setup, *app.League);
  EXPECT_EQ(app.Setup->Setup.PackagesInstalled, 131);
}

}  // namespace
}  // namespace kvx::test
