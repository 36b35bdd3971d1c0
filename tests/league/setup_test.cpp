/*
 * Runs LoadSetup and SaveSetup against a program folder and checks both the set-up in memory and
 * the files on disk. The first load fills in defaults and writes the files; later tests alter the
 * stored record or the folder and load again to see what is repaired, kept or skipped. Marker
 * fields and the DisplaySettingsLoaded flag decide which steps run again, so the number and order
 * of loads in a test matter.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "league/LeagueRules.h"
#include "league/ProgramFolderFixture.h"
#include "league/Setup.h"
#include "platform/files/RecordFile.h"

namespace kvx {
namespace {

namespace fs = std::filesystem;

// Gives the tests a direct way to the stored set-up. StoredSetup decodes the file afresh and so
// shows what was written, not what is in memory. Store encodes a record straight into the file
// without SaveSetup, which lets unusual values reach the next load unchanged.
class SetupLoadTest : public ProgramFolderTest {
 protected:
  fs::path SetupPath() const { return ProgramPath("HockeySetup2026.dat"); }
  fs::path SoundsPath() const { return Host("C:\\velmora-data\\Hockey\\Sounds\\RkSounds"); }
  SetupRecord StoredSetup() const { return RecordFile(SetupPath(), kSetupFileRecordLength).Get<SetupRecord>(1); }
  void Store(const SetupRecord& s) const { WriteBytes(SetupPath(), SetupRecord::Layout().Encode(s)); }
};

TEST_F(SetupLoadTest, FirstRunFillsEveryDefaultAndWritesTheFiles) {
  LoadSetup(*files, *setup, *league);
  const SetupRecord& s = setup->Setup;

  EXPECT_EQ(SetupFileName(*setup), "HockeySetup2026.dat");
  EXPECT_EQ(league->LeagueFolder, kSeasons) << "an empty recent list opens the seasons folder";
  // Where two groups set a field, the later one wins.
  EXPECT_EQ(s.PBPSpeed, 1);
  EXPECT_EQ(s.PBPdelay, 1);
  EXPECT_EQ(s.NarratorMaster, 0);
  EXPECT_EQ(s.NarratorVolume, 50);
  EXPECT_EQ(s.SoundVolume, 50);
  EXPECT_EQ(s.GoalMusicVolume, 50);
  EXPECT_EQ(s.BackgroundCrowdVolume, 75);
  EXPECT_EQ(s.ScreenName.Text(), "MyName");
  EXPECT_EQ(s.EncyclopediaFile(1).Text(), "RKencyclopedia");
  EXPECT_EQ(s.EncyclopediaFile(2).Text(), "RKencyclopedia 2");
  EXPECT_EQ(s.EncyclopediaFile(10).Text(), "RKencyclopedia 10");
  EXPECT_EQ(s.EncyclopediaNumber, 1);
  EXPECT_EQ(s.PbpFile.Text(), "RkPbp.RKp");
  EXPECT_EQ(s.PlayCallPercent(1, 4), 10);
  EXPECT_EQ(s.PlayCallPercent(2, 3), 6);
  EXPECT_EQ(s.PlayCallPercent(3, 1), 5);
  EXPECT_EQ(s.JumpAvailable(0), 0);
  EXPECT_EQ(s.JumpAvailable(13), 1);
  EXPECT_DOUBLE_EQ(s.MaxGoalieGAA, 999);
  EXPECT_EQ(s.PuckBorderColor, 255);
  EXPECT_EQ(s.ReportOutput, 1);
  EXPECT_EQ(s.ReportName(2).Text(), "Expanded");
  // The stock reports are tables of column numbers; the checks sample single cells of reports 2, 6
  // and 14.
  EXPECT_EQ(s.ReportColumn(2, 23), 24);
  EXPECT_EQ(s.ReportColumn(6, 3), 37);
  EXPECT_EQ(s.ReportColumn(14, 15), 115);
  EXPECT_EQ(s.ViewName(7).Text(), "Shooting");
  EXPECT_EQ(s.ViewName(8).Text(), "Custom");
  EXPECT_EQ(s.LeaderCategorySet, 1);
  EXPECT_EQ(s.Byte13070, 1);

  // The set-up now names the active league; the league took the encyclopedia.
  EXPECT_EQ(s.LeagueFolder.Text(), kSeasons);
  EXPECT_EQ(league->Rules.Encyclopedia, 1);
  EXPECT_EQ(fs::file_size(LeagueFile(*files, *league, "RKRULES")), 1984u);
  EXPECT_EQ(fs::file_size(SetupPath()), 23056u);
  EXPECT_EQ(fs::file_size(SoundsPath()), 12403u);
  EXPECT_EQ(setup->InjuryNames(0), "shaken");
  EXPECT_EQ(setup->OrdinalSuffixes(101), "101st");
  // The trailing blanks belong to the name, so a trimmed value would fail here.
  EXPECT_EQ(setup->UnitNames(15), "3-Man PK 1    ");
  EXPECT_EQ(setup->DisplaySettingsLoaded, 1);

  // A second load finds every group in place and writes the same bytes.
  const auto first = ReadAllBytes(SetupPath());
  LoadSetup(*files, *setup, *league);
  EXPECT_EQ(ReadAllBytes(SetupPath()), first);
}

TEST_F(SetupLoadTest, RepairsOutOfRangeValuesOnEveryLoad) {
  LoadSetup(*files, *setup, *league);
  // Starting from the stored defaults means that just the fields changed below can need a repair.
  SetupRecord s = StoredSetup();
  // The speed is clamped to the nearer end of its range, so 60 becomes 5; the -3 stored at the end
  // of the test becomes 0.
  s.PBPSpeed = 60;
  s.PBPdelay = -1;
  // The accepted column numbers have a gap: 148, 265 and 400 stay, while 150 between them and 401
  // above them become 0.
  s.ReportColumn(19, 1) = 150;
  s.ReportColumn(19, 2) = 401;
  s.ReportColumn(19, 3) = 148;
  s.ReportColumn(19, 4) = 265;
  s.ReportColumn(19, 5) = 400;
  s.ReportColumn(19, 6) = -7;   // would index below the label tables
  s.ReportColumn(9, 25) = 12;   // a column the stock report does not name
  s.ReportColumn(3, 20) = 55;   // stock columns of reports 1 .. 7 are cleared first
  s.Byte13439 = 1;
  s.Voice = 4;
  // A percentage that is too high goes back to 10 here, and a bad LeaderCategorySet goes back to 1
  // rather than 0: the fallback depends on the field.
  s.PlayCallPercent(3, 5) = 12;
  s.AutoplayTab = 3;
  s.LeaderCategorySet = 7;
  s.ScreenName = "   ";
  Store(s);

  LoadSetup(*files, *setup, *league);
  const SetupRecord& r = setup->Setup;
  EXPECT_EQ(r.PBPSpeed, 5);
  EXPECT_EQ(r.PBPdelay, 0);
  EXPECT_EQ(r.ReportColumn(19, 1), 0);
  EXPECT_EQ(r.ReportColumn(19, 2), 0);
  EXPECT_EQ(r.ReportColumn(19, 3), 148);
  EXPECT_EQ(r.ReportColumn(19, 4), 265);
  EXPECT_EQ(r.ReportColumn(19, 5), 400);
  EXPECT_EQ(r.ReportColumn(19, 6), 0);
  EXPECT_EQ(r.ReportColumn(9, 25), 12);
  EXPECT_EQ(r.ReportColumn(3, 20), 0);
  EXPECT_EQ(r.Byte13439, 0);
  EXPECT_EQ(r.Voice, 0);
  EXPECT_EQ(r.PlayCallPercent(3, 5), 10);
  EXPECT_EQ(r.AutoplayTab, 0);
  EXPECT_EQ(r.LeaderCategorySet, 1);
  EXPECT_EQ(r.ScreenName.Text(), "MyName");

  s = StoredSetup();
  // A field can carry one bad value per load, so the lower end of the speed range needs a load of
  // its own.
  s.PBPSpeed = -3;
  Store(s);
  LoadSetup(*files, *setup, *league);
  EXPECT_EQ(setup->Setup.PBPSpeed, 0);
}

TEST_F(SetupLoadTest, SaveCutsALongLeagueFolderToSeventyCharacters) {
  LoadSetup(*files, *setup, *league);
  // The folder in the league object is a plain string without a limit, but the field in the record
  // has 70 bytes. Saving copies the active folder there, and the characters after the 70th are
  // lost.
  const std::string longFolder = std::string(kSeasons) + std::string(60, 'x') + "\\";
  league->LeagueFolder = longFolder;
  SaveSetup(*files, *setup, *league);
  EXPECT_EQ(StoredSetup().LeagueFolder.Raw(), longFolder.substr(0, 70));
}

TEST_F(SetupLoadTest, SoundDefaultsRunOnceWhenTheServiceIsThere) {
  LoadSetup(*files, *setup, *league);
  EXPECT_EQ(setup->SoundTable.Marker, 0) << "without the service the marker waits for a later load";

  int soundCalls = 0;
  int musicCalls = 0;
  SetupServices services;
  // The callback sets a name but no marker, so the 44 and 191 found in the file below come from
  // LoadSetup. Those markers keep the second load with services from calling either callback
  // again.
  services.SetDefaultSoundTable = [&](SoundListRecord& list) {
    ++soundCalls;
    list.SoundName(0) = "KVX Cheer 1.mp3";
  };
  services.SetDefaultMusicTable = [&](SoundListRecord&) { ++musicCalls; };
  LoadSetup(*files, *setup, *league, services);
  LoadSetup(*files, *setup, *league, services);
  EXPECT_EQ(soundCalls, 1);
  EXPECT_EQ(musicCalls, 1);
  // Read from disk, which shows that the names and both markers were saved and not merely set in
  // memory.
  const auto stored = RecordFile(SoundsPath(), kSoundListFileRecordLength).Get<SoundListRecord>(1);
  EXPECT_EQ(stored.Marker, 44);
  EXPECT_EQ(stored.MusicMarker, 191);
  EXPECT_EQ(stored.SoundName(0).Text(), "KVX Cheer 1.mp3");
}

TEST_F(SetupLoadTest, DisplaySettingsAreReadOnlyAtTheFirstLoadOfARun) {
  LoadSetup(*files, *setup, *league);
  // The file appears after the first load, so the second load must ignore it and the count stays
  // 0. Clearing the flag makes the third load read it, and the 600 bytes count as two entries.
  WriteBytes(ProgramPath("RkDisplay.dat"), std::vector<std::uint8_t>(600, 0));
  LoadSetup(*files, *setup, *league);
  EXPECT_EQ(league->SavedDisplayCount, 0);
  setup->DisplaySettingsLoaded = 0;  // a new run
  LoadSetup(*files, *setup, *league);
  EXPECT_EQ(league->SavedDisplayCount, 2);
}

}  // namespace
}  // namespace kvx
