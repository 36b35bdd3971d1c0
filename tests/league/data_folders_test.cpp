/*
 * The data drive, the data folders and the program folder are set up on a temporary directory tree
 * and then checked both in the settings and on disk. Paths are written in the program's own
 * drive-and-backslash form and turned into host paths by Host or ProgramPath. Together the tests
 * fix what may be written: wrong or missing values are replaced, while the user's files and
 * current markers stay as they are.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "league/DataFolders.h"
#include "league/ProgramFolderFixture.h"
#include "platform/text/TextFile.h"

namespace kvx {
namespace {

namespace fs = std::filesystem;
using DataFoldersTest = ProgramFolderTest;

TEST_F(DataFoldersTest, UnusableDataDriveFallsBackToTheProgramDrive) {
  // Drive D counts as usable once its host folder exists; Q gets none, so it falls back. A stored
  // D without its colon is refused even though the drive is there.
  fs::create_directories(files->DriveFolder('D'));
  struct Case {
    const char* stored;
    const char* drive;
  };
  for (const Case& c : {Case{"\"C:\\\"\r\n", "C:"}, Case{"", "C:"}, Case{"\"Q:\"\r\n", "C:"}, Case{"\"D\"\r\n", "C:"},
                        Case{"\"D:\"\r\n", "D:"}}) {
    SCOPED_TRACE(c.stored);
    WriteText(ProgramPath("Velmora-Hockey-Drive"), c.stored);
    LoadDataDrive(*files, *setup);
    EXPECT_EQ(setup->DataDrive, c.drive);
    // A usable value leaves the file's bytes alone; the other cases rewrite it as C: in quotes
    // with a line end, so the next load finds a valid drive.
    EXPECT_EQ(ReadTextFile(ProgramPath("Velmora-Hockey-Drive")),
              std::string(c.drive) == "D:" ? c.stored : "\"C:\"\r\n");
  }
  fs::remove(ProgramPath("Velmora-Hockey-Drive"));
  LoadDataDrive(*files, *setup);
  EXPECT_EQ(setup->DataDrive, "C:") << "a missing drive file is created with the program's drive";
}

TEST_F(DataFoldersTest, CreatesTheDataRootAndRefreshesEditionMarkers) {
  setup->DataDrive = "";
  // Three marker states are covered: an old year is rewritten, the current year is kept even
  // without a line end, and a missing marker (Arenas, TeamLogos) is created.
  WriteText(Host("C:\\velmora-data\\Hockey\\Sounds\\Hockey-Sound-Edition"), "2025\r\n");
  WriteText(Host("C:\\velmora-data\\Hockey\\Rinks\\Hockey-Rinks-Edition"), "2026");
  setup->SkipMenuRefresh = 1;

  CreateDataFolders(*files, *setup);
  EXPECT_EQ(setup->DataDrive, "C:");
  for (const char* folder : {"PlayerPhotos", "TeamLogos", "Rinks", "Sounds", "Seasons", "Uniforms", "Arenas"}) {
    EXPECT_TRUE(fs::is_directory(Host(std::string("C:\\velmora-data\\Hockey\\") + folder))) << folder;
  }
  EXPECT_EQ(setup->SoundFolder, "C:\\velmora-data\\Hockey\\Sounds\\");
  EXPECT_EQ(setup->LogoFolder, "C:\\velmora-data\\Hockey\\TeamLogos\\");
  EXPECT_EQ(setup->ArenaFolder, "C:\\velmora-data\\Hockey\\Arenas\\");
  EXPECT_EQ(ReadTextFile(Host("C:\\velmora-data\\Hockey\\Sounds\\Hockey-Sound-Edition")), "2026\r\n");
  EXPECT_EQ(ReadTextFile(Host("C:\\velmora-data\\Hockey\\Rinks\\Hockey-Rinks-Edition")), "2026")
      << "a current marker is left alone";
  EXPECT_EQ(ReadTextFile(Host("C:\\velmora-data\\Hockey\\Arenas\\Hockey-Arenas-Edition")), "2026\r\n");
  EXPECT_EQ(ReadTextFile(Host("C:\\velmora-data\\Hockey\\TeamLogos\\Hockey-TeamLogos-Edition")), "2026\r\n");
  EXPECT_EQ(setup->SkipMenuRefresh, 0);
  EXPECT_EQ(fs::directory_iterator(root)->path().filename(), "c") << "only the mapped drive folder is used";
}

TEST_F(DataFoldersTest, PrivatePhotoFolderIsNamedAfterTheLeague) {
  setup->DataDrive = "C:";
  // The photo folder's name is taken from the last part of the league's path, here My League.
  league->LeagueFolder = std::string(kSeasons) + "My League\\";
  SetPlayerPhotoFolder(*files, *setup, *league);
  EXPECT_EQ(setup->PhotoFolder, "C:\\velmora-data\\Hockey\\PlayerPhotos\\");

  league->Rules.PrivateLeaguePhotoFolder = 1;
  SetPlayerPhotoFolder(*files, *setup, *league);
  EXPECT_EQ(setup->PhotoFolder, "C:\\velmora-data\\Hockey\\PlayerPhotos\\My League\\");
  EXPECT_TRUE(fs::is_directory(Host(setup->PhotoFolder)));
}

TEST_F(DataFoldersTest, ShortModFilesAreDeleted) {
  const std::string folder = "C:\\Mods\\";
  WriteText(Host(folder + "five.RKM"), "12345");
  WriteText(Host(folder + "ten.RKM"), "1234567890");
  // True means the file is there and long enough to keep: ten bytes stay, while five are deleted
  // and give false, like a missing file.
  EXPECT_FALSE(DeleteFileIfPresent(*files, folder, "missing.RKM"));
  EXPECT_FALSE(fs::exists(Host(folder + "missing.RKM")));
  EXPECT_FALSE(DeleteFileIfPresent(*files, folder, "five.RKM"));
  EXPECT_FALSE(fs::exists(Host(folder + "five.RKM")));
  EXPECT_TRUE(DeleteFileIfPresent(*files, folder, "ten.RKM"));
  EXPECT_TRUE(fs::exists(Host(folder + "ten.RKM")));
  WriteText(Host("C:\\keep.txt"), "123");
  // Three bytes would be short enough for deletion, so it is the refused path that keeps this file
  // alive.
  EXPECT_FALSE(DeleteFileIfPresent(*files, folder, "..\\keep.txt"));
  EXPECT_TRUE(fs::exists(Host("C:\\keep.txt"))) << "a name from a package never reaches another folder";
}

TEST_F(DataFoldersTest, FolderChecksNeverCreateAnything) {
  EXPECT_TRUE(CheckFolderExists(*files, setup->GameFolder));
  EXPECT_FALSE(CheckFolderExists(*files, std::string(kSeasons) + "Gone\\"));
  EXPECT_FALSE(CheckFolderExists(*files, "C:\\x\\..\\..\\"));
  EXPECT_FALSE(CheckFolderExists(*files, ""));
  EXPECT_FALSE(fs::exists(Host(std::string(kSeasons) + "Gone\\")));
}

TEST_F(DataFoldersTest, ProgramFolderIsSeededWithoutReplacingTheUsersFiles) {
  const fs::path installed = root / "install" / "data";
  WriteText(installed / "RkEra.dat", "era");
  WriteText(installed / "RkDisplay", "formations");
  WriteText(installed / "Phrases" / "RKpbp.RKp", "phrases");
  // The different letter case matters: rkera.dat must count as RkEra.dat, or seeding would put a
  // second copy beside the user's.
  WriteText(ProgramPath("rkera.dat"), "the user's own");

  SeedGameFolder(*files, *setup, installed);
  EXPECT_EQ(ReadTextFile(ProgramPath("RkDisplay")), "formations");
  EXPECT_EQ(ReadTextFile(ProgramPath("Phrases\\RKpbp.RKp")), "phrases");
  EXPECT_EQ(ReadTextFile(ProgramPath("RkEra.dat")), "the user's own");
  // The source still has its two files and the Phrases folder: seeding copies, it does not move.
  EXPECT_EQ(std::distance(fs::directory_iterator(installed), fs::directory_iterator()), 3);

  WriteStatusMarker(*files, *setup, "Open");
  EXPECT_EQ(ReadTextFile(files->DriveFolder('C') / "Hockey-Status"), "\"Open\"\r\n");
}

}  // namespace
}  // namespace kvx
