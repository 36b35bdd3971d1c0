/*
 * Fixes the byte positions of the set-up record and the sound list, and holds the defaults that a
 * set-up receives group by group. A group ties a marker byte stored in the record to the value
 * that shows its defaults were given and to a function that writes them. LoadSetup fetches the
 * groups one run at a time through SetupMarkerGroups and mends ranges in between, so the order of
 * the runs decides which default stays when two runs write the same field. SaveSetup encodes the
 * record through the layout, which stores the markers beside the values they vouch for.
 */
#include "league/SetupRecord.h"

#include <array>

namespace kvx {

// Each line gives the offset, the length in bytes, the name and the member. The fields follow one
// another without gaps: LeagueFolder takes bytes 0 to 69, FolderMarker byte 70, and PBPSpeed
// starts at 71. Two-byte and eight-byte fields may therefore sit at odd offsets, and the record
// cannot be copied to or from the struct as one block of memory.
const RecordLayout<SetupRecord>& SetupRecord::Layout() {
  // The last field starts at 23048 and takes 8 bytes, so the fields end at 23056. Changing one
  // length shifts nothing by itself: the offsets after it are written out, and moving them would
  // misread set-ups already on disk. Array lengths are totals, such as 2020 bytes for the 101
  // report names of 20 characters or 5050 for 101 reports of 25 two-byte columns.
  static const RecordLayout<SetupRecord> layout{kSetupRecordLength, {
        {0, 70, "LeagueFolder", &SetupRecord::LeagueFolder},
        {70, 1, "FolderMarker", &SetupRecord::FolderMarker},
        {71, 2, "PBPSpeed", &SetupRecord::PBPSpeed},
        {73, 30, "ExportFile", &SetupRecord::ExportFile},
        {103, 1, "ReportNumber", &SetupRecord::ReportNumber},
        {104, 2, "ViewTeamChoice", &SetupRecord::ViewTeamChoice},
        {106, 2020, "ReportName", &SetupRecord::ReportName},
        {2126, 5050, "ReportColumn", &SetupRecord::ReportColumn},
        {7176, 4692, "ViewColumn", &SetupRecord::ViewColumn},
        {11868, 1020, "ViewName", &SetupRecord::ViewName},
        {12888, 1, "Byte12888", &SetupRecord::Byte12888},
        {12889, 1, "LeaderCategorySet", &SetupRecord::LeaderCategorySet},
        {12890, 1, "Byte12890", &SetupRecord::Byte12890},
        {12891, 51, "Bytes12891", &SetupRecord::Bytes12891},
        {12942, 50, "Byte12942", &SetupRecord::Byte12942},
        {12992, 1, "Byte12992", &SetupRecord::Byte12992},
        {12993, 15, "HumanPlayCallPercent", &SetupRecord::HumanPlayCallPercent},
        {13008, 1, "LeagueReportTeam", &SetupRecord::LeagueReportTeam},
        {13009, 1, "LeagueReportOption", &SetupRecord::LeagueReportOption},
        {13010, 4, "Bytes13010", &SetupRecord::Bytes13010},
        {13014, 2, "PBPdelay", &SetupRecord::PBPdelay},
        {13016, 1, "Byte13016", &SetupRecord::Byte13016},
        {13017, 53, "Bytes13017", &SetupRecord::Bytes13017},
        {13070, 1, "Byte13070", &SetupRecord::Byte13070},
        {13071, 1, "Computer", &SetupRecord::Computer},
        {13072, 3, "String13072", &SetupRecord::String13072},
        {13075, 1, "Byte13075", &SetupRecord::Byte13075},
        {13076, 1, "TeamColor", &SetupRecord::TeamColor},
        {13077, 1, "Byte13077", &SetupRecord::Byte13077},
        {13078, 2, "Bytes13078", &SetupRecord::Bytes13078},
        {13080, 1, "FontBold", &SetupRecord::FontBold},
        {13081, 4, "Bytes13081", &SetupRecord::Bytes13081},
        {13085, 1, "StandingsStart", &SetupRecord::StandingsStart},
        {13086, 1, "Byte13086", &SetupRecord::Byte13086},
        {13087, 1, "MainFontSize", &SetupRecord::MainFontSize},
        {13088, 1, "Marker13088", &SetupRecord::Marker13088},
        {13089, 2, "Bytes13089", &SetupRecord::Bytes13089},
        {13091, 1, "Sound", &SetupRecord::Sound},
        {13092, 1, "ReportOutput", &SetupRecord::ReportOutput},
        {13093, 1, "PackagesInstalled", &SetupRecord::PackagesInstalled},
        {13094, 1, "InstallerShown", &SetupRecord::InstallerShown},
        {13095, 5, "String13095", &SetupRecord::String13095},
        {13100, 1, "LeaderConference", &SetupRecord::LeaderConference},
        {13101, 1, "Byte13101", &SetupRecord::Byte13101},
        {13102, 1, "RosterAllPlayers", &SetupRecord::RosterAllPlayers},
        {13103, 1, "Marker13103", &SetupRecord::Marker13103},
        {13104, 3, "HighlightTeam", &SetupRecord::HighlightTeam},
        {13107, 1, "LeaderPrimaryCount", &SetupRecord::LeaderPrimaryCount},
        {13108, 1, "LeaderSecondaryCount", &SetupRecord::LeaderSecondaryCount},
        {13109, 1, "Marker13109", &SetupRecord::Marker13109},
        {13110, 1, "MuteWhistleSoundEffect", &SetupRecord::MuteWhistleSoundEffect},
        {13111, 1, "GoalSoundEffectsOnly", &SetupRecord::GoalSoundEffectsOnly},
        {13112, 1, "RosterStatSet", &SetupRecord::RosterStatSet},
        {13113, 1, "PBPOption", &SetupRecord::PBPOption},
        {13114, 1, "DisplayGoalieRating", &SetupRecord::DisplayGoalieRating},
        {13115, 1, "Marker13115", &SetupRecord::Marker13115},
        {13116, 1, "Marker13116", &SetupRecord::Marker13116},
        {13117, 21, "TeamReportSortColumn", &SetupRecord::TeamReportSortColumn},
        {13138, 21, "TeamReportSortOrder", &SetupRecord::TeamReportSortOrder},
        {13159, 50, "PbpFile", &SetupRecord::PbpFile},
        {13209, 1, "Marker13209", &SetupRecord::Marker13209},
        {13210, 1, "DisplayUniform", &SetupRecord::DisplayUniform},
        {13211, 1, "Marker13211", &SetupRecord::Marker13211},
        {13212, 1, "ScrollingPbp", &SetupRecord::ScrollingPbp},
        {13213, 1, "Marker13213", &SetupRecord::Marker13213},
        {13214, 1, "Marker13214", &SetupRecord::Marker13214},
        {13215, 1, "ReportFontSize", &SetupRecord::ReportFontSize},
        {13216, 1, "EncyclopediaNumber", &SetupRecord::EncyclopediaNumber},
        {13217, 200, "EncyclopediaFile", &SetupRecord::EncyclopediaFile},
        {13417, 1, "Marker13417", &SetupRecord::Marker13417},
        {13418, 1, "Byte13418", &SetupRecord::Byte13418},
        {13419, 1, "NarratorStartingLineups", &SetupRecord::NarratorStartingLineups},
        {13420, 1, "Byte13420", &SetupRecord::Byte13420},
        {13421, 1, "NarratorScoring", &SetupRecord::NarratorScoring},
        {13422, 1, "NarratorQuarterScores", &SetupRecord::NarratorQuarterScores},
        {13423, 1, "NarratorFouls", &SetupRecord::NarratorFouls},
        {13424, 1, "NarratorMisc", &SetupRecord::NarratorMisc},
        {13425, 1, "NarratorFullPbp", &SetupRecord::NarratorFullPbp},
        {13426, 1, "NarratorRate", &SetupRecord::NarratorRate},
        {13427, 1, "Byte13427", &SetupRecord::Byte13427},
        {13428, 1, "BoxSection", &SetupRecord::BoxSection},
        {13429, 1, "BoxFontSize", &SetupRecord::BoxFontSize},
        {13430, 1, "VideoMarker", &SetupRecord::VideoMarker},
        {13431, 1, "DisplayShotVideo", &SetupRecord::DisplayShotVideo},
        {13432, 1, "VideoDelayHuman", &SetupRecord::VideoDelayHuman},
        {13433, 1, "ShotSpeed", &SetupRecord::ShotSpeed},
        {13434, 1, "SoundMarker", &SetupRecord::SoundMarker},
        {13435, 1, "LeaderPictureMarker", &SetupRecord::LeaderPictureMarker},
        {13436, 1, "Byte13436", &SetupRecord::Byte13436},
        {13437, 2, "Voice", &SetupRecord::Voice},
        {13439, 1, "Byte13439", &SetupRecord::Byte13439},
        {13440, 1, "ScreenLayout", &SetupRecord::ScreenLayout},
        {13441, 1, "Marker13441", &SetupRecord::Marker13441},
        {13442, 1, "HorizontalPlayerLabels", &SetupRecord::HorizontalPlayerLabels},
        {13443, 1, "Marker13443", &SetupRecord::Marker13443},
        {13444, 1, "FixedPlayerDisplayLocations", &SetupRecord::FixedPlayerDisplayLocations},
        {13445, 1, "Marker13445", &SetupRecord::Marker13445},
        {13446, 1, "UseGenericPhotos", &SetupRecord::UseGenericPhotos},
        {13447, 1, "Byte13447", &SetupRecord::Byte13447},
        {13448, 1, "Marker13448", &SetupRecord::Marker13448},
        {13449, 1, "DisplayBorderPhotos", &SetupRecord::DisplayBorderPhotos},
        {13450, 2, "GoaliePhotos", &SetupRecord::GoaliePhotos},
        {13452, 2, "SkaterPhoto", &SetupRecord::SkaterPhoto},
        {13454, 2, "PhotoSize", &SetupRecord::PhotoSize},
        {13456, 1, "PuckSizeMarker", &SetupRecord::PuckSizeMarker},
        {13457, 1, "PuckSize", &SetupRecord::PuckSize},
        {13458, 1, "Marker13458", &SetupRecord::Marker13458},
        {13459, 1, "NarratorMaster", &SetupRecord::NarratorMaster},
        {13460, 1, "VideoPauseMarker", &SetupRecord::VideoPauseMarker},
        {13461, 1, "VideoPause", &SetupRecord::VideoPause},
        {13462, 1, "PuckColorMarker", &SetupRecord::PuckColorMarker},
        {13463, 4, "PuckBackColor", &SetupRecord::PuckBackColor},
        {13467, 4, "PuckBorderColor", &SetupRecord::PuckBorderColor},
        {13471, 1, "VideoDelayComputer", &SetupRecord::VideoDelayComputer},
        {13472, 1, "Marker13472", &SetupRecord::Marker13472},
        {13473, 1, "CardHistorySeasons", &SetupRecord::CardHistorySeasons},
        {13474, 1, "Byte13474", &SetupRecord::Byte13474},
        {13475, 1, "CardEncyclopedia", &SetupRecord::CardEncyclopedia},
        {13476, 1, "Marker13476", &SetupRecord::Marker13476},
        {13477, 1, "DisplayUniformInsteadOfPhoto", &SetupRecord::DisplayUniformInsteadOfPhoto},
        {13478, 1, "Marker13478", &SetupRecord::Marker13478},
        {13479, 1, "DisplayPeriodRecaps", &SetupRecord::DisplayPeriodRecaps},
        {13480, 1, "Marker13480", &SetupRecord::Marker13480},
        {13481, 1, "DisplayPregameLineups", &SetupRecord::DisplayPregameLineups},
        {13482, 1, "Byte13482", &SetupRecord::Byte13482},
        {13483, 1, "GoalMusic", &SetupRecord::GoalMusic},
        {13484, 1, "Marker13484", &SetupRecord::Marker13484},
        {13485, 1, "RosterPhotos", &SetupRecord::RosterPhotos},
        {13486, 1, "Byte13486", &SetupRecord::Byte13486},
        {13487, 2, "LeaderPicture", &SetupRecord::LeaderPicture},
        {13489, 1, "Marker13489", &SetupRecord::Marker13489},
        {13490, 1, "Byte13490", &SetupRecord::Byte13490},
        {13491, 1, "AutoplayTab", &SetupRecord::AutoplayTab},
        {13492, 1, "Marker13492", &SetupRecord::Marker13492},
        {13493, 1, "PenaltyGuysLeavingIce", &SetupRecord::PenaltyGuysLeavingIce},
        {13494, 1, "FightDisplay", &SetupRecord::FightDisplay},
        {13495, 1, "FaceoffDisplays", &SetupRecord::FaceoffDisplays},
        {13496, 1, "TurnoverIcon", &SetupRecord::TurnoverIcon},
        {13497, 1, "GoalCelebration", &SetupRecord::GoalCelebration},
        {13498, 1, "Marker13498", &SetupRecord::Marker13498},
        {13499, 1, "PenaltyBoxPlayerImages", &SetupRecord::PenaltyBoxPlayerImages},
        {13500, 1, "Marker13500", &SetupRecord::Marker13500},
        {13501, 1, "PbpFontSize", &SetupRecord::PbpFontSize},
        {13502, 1, "Marker13502", &SetupRecord::Marker13502},
        {13503, 1, "AutomaticallyDisplayBoxAfterGameDone", &SetupRecord::AutomaticallyDisplayBoxAfterGameDone},
        {13504, 1, "Marker13504", &SetupRecord::Marker13504},
        {13505, 1, "Marker13505", &SetupRecord::Marker13505},
        {13506, 1, "SportsmanshipInFights", &SetupRecord::SportsmanshipInFights},
        {13507, 11, "Bytes13507", &SetupRecord::Bytes13507},
        {13518, 1, "Marker13518", &SetupRecord::Marker13518},
        {13519, 1, "RosterLineUsage", &SetupRecord::RosterLineUsage},
        {13520, 1, "Byte13520", &SetupRecord::Byte13520},
        {13521, 1, "Marker13521", &SetupRecord::Marker13521},
        {13522, 1, "Byte13522", &SetupRecord::Byte13522},
        {13523, 1, "Byte13523", &SetupRecord::Byte13523},
        {13524, 1, "Marker13524", &SetupRecord::Marker13524},
        {13525, 1, "Byte13525", &SetupRecord::Byte13525},
        {13526, 1, "Marker13526", &SetupRecord::Marker13526},
        {13527, 1, "NarratorVolume", &SetupRecord::NarratorVolume},
        {13528, 1, "SoundVolume", &SetupRecord::SoundVolume},
        {13529, 1, "GoalMusicVolume", &SetupRecord::GoalMusicVolume},
        {13530, 1, "Marker13530", &SetupRecord::Marker13530},
        {13531, 1, "BoxReportOutput", &SetupRecord::BoxReportOutput},
        {13532, 1, "RecapFileType", &SetupRecord::RecapFileType},
        {13533, 1, "Byte13533", &SetupRecord::Byte13533},
        {13534, 1, "Anthems", &SetupRecord::Anthems},
        {13535, 1, "Marker13535", &SetupRecord::Marker13535},
        {13536, 1, "IndicateScoringChanges", &SetupRecord::IndicateScoringChanges},
        {13537, 1, "Marker13537", &SetupRecord::Marker13537},
        {13538, 1, "BoxscoreType", &SetupRecord::BoxscoreType},
        {13539, 1, "BoxScoreSort", &SetupRecord::BoxScoreSort},
        {13540, 1, "Marker13540", &SetupRecord::Marker13540},
        {13541, 1, "OpeningScreenMarker", &SetupRecord::OpeningScreenMarker},
        {13542, 1, "OpeningScreen", &SetupRecord::OpeningScreen},
        {13543, 1, "Byte13543", &SetupRecord::Byte13543},
        {13544, 9300, "OldSoundName", &SetupRecord::OldSoundName},
        {22844, 1, "BackgroundCrowdVolume", &SetupRecord::BackgroundCrowdVolume},
        {22845, 1, "Marker22845", &SetupRecord::Marker22845},
        {22846, 1, "NarratorShots", &SetupRecord::NarratorShots},
        {22847, 1, "NarratorTurnovers", &SetupRecord::NarratorTurnovers},
        {22848, 1, "NarratorFaceoffs", &SetupRecord::NarratorFaceoffs},
        {22849, 1, "Marker22849", &SetupRecord::Marker22849},
        {22850, 1, "Marker22850", &SetupRecord::Marker22850},
        {22851, 1, "ScoreboardType", &SetupRecord::ScoreboardType},
        {22852, 1, "ScoreboardTeamName", &SetupRecord::ScoreboardTeamName},
        {22853, 1, "DraftFilterMarker", &SetupRecord::DraftFilterMarker},
        {22854, 1, "DraftMaxAge", &SetupRecord::DraftMaxAge},
        {22855, 1, "DraftMinGames", &SetupRecord::DraftMinGames},
        {22856, 2, "DraftMinMinutes", &SetupRecord::DraftMinMinutes},
        {22858, 8, "DraftMinMinutesPerGame", &SetupRecord::DraftMinMinutesPerGame},
        {22866, 1, "Byte22866", &SetupRecord::Byte22866},
        {22867, 8, "DraftMinOffense", &SetupRecord::DraftMinOffense},
        {22875, 8, "DraftMinDefense", &SetupRecord::DraftMinDefense},
        {22883, 1, "ViewFilterMarker", &SetupRecord::ViewFilterMarker},
        {22884, 1, "MinG", &SetupRecord::MinG},
        {22885, 2, "MinToi", &SetupRecord::MinToi},
        {22887, 8, "MinTOIPerG", &SetupRecord::MinTOIPerG},
        {22895, 2, "MinPts", &SetupRecord::MinPts},
        {22897, 2, "MinAst", &SetupRecord::MinAst},
        {22899, 2, "MinGoals", &SetupRecord::MinGoals},
        {22901, 2, "MinPIM", &SetupRecord::MinPIM},
        {22903, 2, "MinFight", &SetupRecord::MinFight},
        {22905, 2, "MinOffense", &SetupRecord::MinOffense},
        {22907, 2, "MinDefense", &SetupRecord::MinDefense},
        {22909, 2, "MinPPG", &SetupRecord::MinPPG},
        {22911, 2, "MinSHG", &SetupRecord::MinSHG},
        {22913, 8, "MinSPct", &SetupRecord::MinSPct},
        {22921, 2, "MinSOG", &SetupRecord::MinSOG},
        {22923, 1, "MinPlusMinusSet", &SetupRecord::MinPlusMinusSet},
        {22924, 2, "MinPlusMinus", &SetupRecord::MinPlusMinus},
        {22926, 2, "MinGoalieGP", &SetupRecord::MinGoalieGP},
        {22928, 2, "MinGoalieSaves", &SetupRecord::MinGoalieSaves},
        {22930, 8, "MinGoalieSavePct", &SetupRecord::MinGoalieSavePct},
        {22938, 8, "MaxGoalieGAA", &SetupRecord::MaxGoalieGAA},
        {22946, 8, "MinGoalieRating", &SetupRecord::MinGoalieRating},
        {22954, 2, "MinGoalieWins", &SetupRecord::MinGoalieWins},
        {22956, 1, "StoppageVolumeMarker", &SetupRecord::StoppageVolumeMarker},
        {22957, 1, "StoppageTimeoutVolume", &SetupRecord::StoppageTimeoutVolume},
        {22958, 1, "Marker22958", &SetupRecord::Marker22958},
        {22959, 1, "DisplayOpenSlots", &SetupRecord::DisplayOpenSlots},
        {22960, 2, "Bytes22960", &SetupRecord::Bytes22960},
        {22962, 1, "Marker22962", &SetupRecord::Marker22962},
        {22963, 20, "ScreenName", &SetupRecord::ScreenName},
        {22983, 1, "Byte22983", &SetupRecord::Byte22983},
        {22984, 1, "Marker22984", &SetupRecord::Marker22984},
        {22985, 1, "Byte22985", &SetupRecord::Byte22985},
        {22986, 2, "Bytes22986", &SetupRecord::Bytes22986},
        {22988, 1, "FatigueAlertMarker", &SetupRecord::FatigueAlertMarker},
        {22989, 1, "FatigueAlert", &SetupRecord::FatigueAlert},
        {22990, 1, "PopupMarker", &SetupRecord::PopupMarker},
        {22991, 11, "PostPlayPlayerCardPopUp", &SetupRecord::PostPlayPlayerCardPopUp},
        {23002, 1, "PostPlayPlayerCardPopupClose", &SetupRecord::PostPlayPlayerCardPopupClose},
        {23003, 7, "Bytes23003", &SetupRecord::Bytes23003},
        {23010, 1, "InternetChatMarker", &SetupRecord::InternetChatMarker},
        {23011, 1, "InternetChat", &SetupRecord::InternetChat},
        {23012, 2, "Bytes23012", &SetupRecord::Bytes23012},
        {23014, 1, "StandingsTeamNameMarker", &SetupRecord::StandingsTeamNameMarker},
        {23015, 1, "StandingsTeamName", &SetupRecord::StandingsTeamName},
        {23016, 2, "Bytes23016", &SetupRecord::Bytes23016},
        {23018, 1, "Marker23018", &SetupRecord::Marker23018},
        {23019, 1, "SkaterSpeed", &SetupRecord::SkaterSpeed},
        {23020, 1, "SkaterMoveStyle", &SetupRecord::SkaterMoveStyle},
        {23021, 1, "PlayerLabelShapeMarker", &SetupRecord::PlayerLabelShapeMarker},
        {23022, 1, "PlayerLabelShape", &SetupRecord::PlayerLabelShape},
        {23023, 1, "PlayCallPercentMarker", &SetupRecord::PlayCallPercentMarker},
        {23024, 1, "OverrideMarker", &SetupRecord::OverrideMarker},
        {23025, 4, "Human100Override", &SetupRecord::Human100Override},
        {23029, 4, "Computer100Override", &SetupRecord::Computer100Override},
        {23033, 1, "JumpAvailableMarker", &SetupRecord::JumpAvailableMarker},
        {23034, 14, "JumpAvailable", &SetupRecord::JumpAvailable},
        {23048, 8, "Bytes23048", &SetupRecord::Bytes23048},
  }};
  // Built on the first call and then shared; the reference stays valid for the rest of the
  // program.
  return layout;
}

// The sound names sit between the first marker and the two markers at the end. LoadSetup looks at
// the first and the last of these markers to decide whether default names are needed.
const RecordLayout<SoundListRecord>& SoundListRecord::Layout() {
  // The parts add up to 1 + 12400 + 1 + 1 = 12403 bytes.
  static const RecordLayout<SoundListRecord> layout{kSoundListRecordLength, {
      {0, 1, "Marker", &SoundListRecord::Marker},
      {1, 12400, "SoundName", &SoundListRecord::SoundName},
      {12401, 1, "ConversionMarker", &SoundListRecord::ConversionMarker},
      {12402, 1, "MusicMarker", &SoundListRecord::MusicMarker},
  }};
  return layout;
}

namespace {

using S = SetupRecord;
using Group = MarkerGroup<SetupRecord>;

// Tenths of the play calls a human coach makes himself, by period group and time slot.
constexpr std::uint8_t kPlayCallPercentDefaults[3][5] = {
    {2, 2, 3, 10, 2},
    {2, 4, 6, 10, 5},
    {5, 10, 10, 10, 10},
};

// The groups of the first run, before the set-up's own folder marker is looked at. These arrays
// have to outlive the calls, because SetupMarkerGroups hands out spans that point into them. The
// number in a group is the value its marker must hold; two groups may use the same number, as each
// has its own marker byte. Changing a number would make set-ups already saved look as if they
// lacked the group, and the user's choices would give way to the defaults.
const std::array kStartGroups{
    Group{"JumpAvailableMarker", &S::JumpAvailableMarker, 123,
          [](S& s) {
            // Elements 4 .. 9 carry no choice and are left alone.
            constexpr std::uint8_t kDefaults[4] = {0, 1, 1, 1};
            // The four defaults are used twice, for elements 0 to 3 and again for 10 to 13.
            // Elements 0 and 10 become 0, and the three after each of them become 1.
            for (int i = 0; i < 4; ++i) {
              s.JumpAvailable(i) = kDefaults[i];
              s.JumpAvailable(10 + i) = kDefaults[i];
            }
          }},
    Group{"OverrideMarker", &S::OverrideMarker, 123,
          [](S& s) {
            // One marker covers both sides, so the two sets of overrides are cleared together or
            // not at all.
            s.Human100Override.Fill(0);
            s.Computer100Override.Fill(0);
          }},
    Group{"PlayCallPercentMarker", &S::PlayCallPercentMarker, 111,
          [](S& s) {
            // Periods and slots count from 1 and the table from 0. Period group 2, slot 3 reads
            // row 1, column 2 of the table and gets 6, which is six tenths of the calls. The 3 x 5
            // values match the 15 bytes of HumanPlayCallPercent, which LoadSetup later limits to
            // 10, the full share.
            for (int p = 1; p <= 3; ++p) {
              for (int slot = 1; slot <= 5; ++slot) s.PlayCallPercent(p, slot) = kPlayCallPercentDefaults[p - 1][slot - 1];
            }
          }},
};

// Given right after the folder marker and the recap file type were settled. Within this run no
// field is written by two groups, so the groups may be listed in any order. LoadSetup checks the
// screen name after the run, when the default name has had its chance.
const std::array kPreferenceGroups{
    Group{"Marker22984", &S::Marker22984, 99, [](S& s) { s.Byte22985 = 1; }},
    Group{"Marker23018", &S::Marker23018, 99,
          [](S& s) {
            // Speed and move style share one marker; adding a further field to this group would
            // not reach set-ups that already hold the marker value.
            s.SkaterSpeed = 15;
            s.SkaterMoveStyle = 0;
          }},
    Group{"PlayerLabelShapeMarker", &S::PlayerLabelShapeMarker, 99, [](S& s) { s.PlayerLabelShape = 0; }},
    Group{"StandingsTeamNameMarker", &S::StandingsTeamNameMarker, 123, [](S& s) { s.StandingsTeamName = 0; }},
    Group{"PopupMarker", &S::PopupMarker, 99,
          [](S& s) {
            // Fill sets the whole array, 11 bytes in the record, to 1, while the closing option
            // next to it starts at 0.
            s.PostPlayPlayerCardPopUp.Fill(1);
            s.PostPlayPlayerCardPopupClose = 0;
          }},
    Group{"FatigueAlertMarker", &S::FatigueAlertMarker, 199, [](S& s) { s.FatigueAlert = 80; }},
    Group{"InternetChatMarker", &S::InternetChatMarker, 99, [](S& s) { s.InternetChat = 1; }},
    Group{"Marker22958", &S::Marker22958, 99, [](S& s) { s.DisplayOpenSlots = 0; }},
    Group{"StoppageVolumeMarker", &S::StoppageVolumeMarker, 199, [](S& s) { s.StoppageTimeoutVolume = 35; }},
    Group{"Marker22962", &S::Marker22962, 99, [](S& s) { s.ScreenName = "MyName"; }},
    Group{"ViewFilterMarker", &S::ViewFilterMarker, 231,
          [](S& s) {
            // The filter of the player view starts with its minimums at 0. The single marker
            // covers skater and goalie values alike, so a set-up without it loses a partly filled
            // filter as a whole.
            s.MinG = 0;
            s.MinToi = 0;
            s.MinTOIPerG = 0;
            s.MinPts = 0;
            s.MinAst = 0;
            s.MinGoals = 0;
            s.MinPIM = 0;
            s.MinFight = 0;
            s.MinOffense = 0;
            s.MinDefense = 0;
            s.MinPPG = 0;
            s.MinSHG = 0;
            s.MinSPct = 0;
            s.MinSOG = 0;
            // A separate byte stands beside the plus/minus value and starts at 0 together with it;
            // the other minimums have no such companion.
            s.MinPlusMinusSet = 0;
            s.MinPlusMinus = 0;
            s.MinGoalieGP = 0;
            s.MinGoalieSaves = 0;
            s.MinGoalieSavePct = 0;
            // The one field of this group that does not start at 0: it is a maximum, and a maximum
            // of 0 would be the narrowest limit instead of the widest.
            s.MaxGoalieGAA = 999;
            s.MinGoalieRating = 0;
            s.MinGoalieWins = 0;
          }},
    Group{"DraftFilterMarker", &S::DraftFilterMarker, 99,
          [](S& s) {
            // The draft filter has its own marker and its own fields, so resetting it leaves the
            // filter of the player view alone. All its values start at 0, the maximum age
            // included.
            s.DraftMaxAge = 0;
            s.DraftMinGames = 0;
            s.DraftMinMinutes = 0;
            s.DraftMinMinutesPerGame = 0;
            // Lies between the minutes and the offense minimum in the record, at offset 22866, and
            // is cleared with them so that no stored value of the block is left over.
            s.Byte22866 = 0;
            s.DraftMinOffense = 0;
            s.DraftMinDefense = 0;
          }},
    Group{"Marker22850", &S::Marker22850, 199,
          [](S& s) {
            // The two scoreboard choices start at different values, 0 for the type and 2 for the
            // team name.
            s.ScoreboardType = 0;
            s.ScoreboardTeamName = 2;
          }},
};

// Given after the sound table was looked after and before LoadSetup mends the play-by-play speed
// and delay, so those checks also see the defaults from the last group here. Some fields set in
// this run are written again by later runs; their values here last only when the later marker is
// already in place.
const std::array kSoundAndNarratorGroups{
    Group{"Marker22849", &S::Marker22849, 199, [](S& s) { s.BoxFontSize = 1; }},
    Group{"Marker22845", &S::Marker22845, 39,
          [](S& s) {
            // The widest group of the set-up: one marker stands for the sound, music and narrator
            // choices together. A set-up that lacks it gets them all anew, even those the user had
            // changed.
            s.Sound = 1;
            // The crowd volume is set by this group alone, while the other volumes also belong to
            // a group of the display run.
            s.BackgroundCrowdVolume = 75;
            // With no markers in place the display run comes later and writes 50 over this 75,
            // over the 100 of the goal music and over the 75 of the narrator.
            s.SoundVolume = 75;
            s.GoalMusicVolume = 100;
            s.GoalMusic = 3;
            s.GoalSoundEffectsOnly = 0;
            s.Anthems = 1;
            s.MuteWhistleSoundEffect = 0;
            // Also written by a later group, which sets it to 0. When both markers are missing,
            // the narrator therefore ends switched off, although the single narrator choices below
            // keep the values given here.
            s.NarratorMaster = 1;
            s.NarratorFullPbp = 0;
            s.Byte13420 = 1;
            s.NarratorStartingLineups = 1;
            // A rate and not a switch, unlike the narrator fields around it that take 0 or 1.
            s.NarratorRate = 10;
            s.NarratorVolume = 75;
            s.NarratorFouls = 1;
            s.NarratorQuarterScores = 1;
            s.NarratorScoring = 0;
            s.NarratorMisc = 1;
            s.NarratorTurnovers = 1;
            s.NarratorShots = 1;
            s.NarratorFaceoffs = 1;
          }},
    Group{"Marker13530", &S::Marker13530, 99,
          [](S& s) {
            // The two outputs start differently, 1 for reports and 0 for box scores. LoadSetup
            // later accepts 0 to 2 for the box score output, so this default passes the check
            // unchanged.
            s.ReportOutput = 1;
            s.BoxReportOutput = 0;
          }},
    Group{"Marker13484", &S::Marker13484, 111, [](S& s) { s.RosterPhotos = 1; }},
    Group{"OpeningScreenMarker", &S::OpeningScreenMarker, 190, [](S& s) { s.OpeningScreen = 0; }},
    Group{"Marker13489", &S::Marker13489, 199, [](S& s) { s.Byte13490 = 1; }},
    Group{"Marker13116", &S::Marker13116, 111,
          [](S& s) {
            // The same 5 that LoadSetup uses for a speed above 50. A set-up that also lacks the
            // marker of the play-by-play run ends with speed 1, because that run comes later; the
            // delay is 1 in both.
            s.PBPSpeed = 5;
            s.PBPdelay = 1;
          }},
};

// A run with a single group is still an array, so that the lookup below can return a span for it
// like for the others. It is given after the ranges of speed, delay and computer options were
// mended.
const std::array kRepairGroups{
    Group{"Marker13518", &S::Marker13518, 99, [](S& s) { s.RosterLineUsage = 0; }},
};

// Kept apart from the repairs because LoadSetup sets up the encyclopedia names between the two
// runs.
const std::array kReportFontGroups{
    Group{"Marker13214", &S::Marker13214, 222, [](S& s) { s.ReportFontSize = 12; }},
};

// Given after the stock views and reports were rewritten. No two groups here write the same field,
// so their order within the array has no effect; what matters is that the run follows the sound
// and narrator run, whose volumes and narrator switch it can replace.
const std::array kDisplayGroups{
    Group{"Marker13526", &S::Marker13526, 99,
          [](S& s) {
            // Three volumes under a marker of their own. A set-up that has the earlier sound group
            // but lacks this marker loses its stored volumes to 50; the crowd volume is not
            // touched.
            s.NarratorVolume = 50;
            s.SoundVolume = 50;
            s.GoalMusicVolume = 50;
          }},
    Group{"Marker13537", &S::Marker13537, 99,
          [](S& s) {
            // Type and sort order are numbered differently: the type starts at 1, the sort order
            // at 0.
            s.BoxscoreType = 1;
            s.BoxScoreSort = 0;
          }},
    Group{"Marker13535", &S::Marker13535, 99, [](S& s) { s.IndicateScoringChanges = 1; }},
    Group{"Marker13505", &S::Marker13505, 99, [](S& s) { s.SportsmanshipInFights = 1; }},
    Group{"Marker13524", &S::Marker13524, 77, [](S& s) { s.Byte13525 = 3; }},
    Group{"Marker13521", &S::Marker13521, 111, [](S& s) { s.Byte13522 = 1; }},
    Group{"Marker13502", &S::Marker13502, 22, [](S& s) { s.AutomaticallyDisplayBoxAfterGameDone = 1; }},
    Group{"Marker13492", &S::Marker13492, 123,
          [](S& s) {
            // Five display effects that are switched on together. Switching one off later lasts,
            // because the marker remains in the saved record and the group is not due again.
            s.PenaltyGuysLeavingIce = 1;
            s.FightDisplay = 1;
            s.FaceoffDisplays = 1;
            s.TurnoverIcon = 1;
            s.GoalCelebration = 1;
          }},
    Group{"Marker13498", &S::Marker13498, 99, [](S& s) { s.PenaltyBoxPlayerImages = 1; }},
    Group{"Marker13480", &S::Marker13480, 99, [](S& s) { s.DisplayPregameLineups = 1; }},
    Group{"Marker13478", &S::Marker13478, 99, [](S& s) { s.DisplayPeriodRecaps = 1; }},
    Group{"Marker13476", &S::Marker13476, 99, [](S& s) { s.DisplayUniformInsteadOfPhoto = 0; }},
    Group{"Marker13500", &S::Marker13500, 199,
          [](S& s) {
            // The three fields lie far apart in the record, at 13077, 13080 and 13501. A group is
            // held together by its marker and not by neighbouring offsets.
            s.Byte13077 = 0;
            s.FontBold = 1;
            s.PbpFontSize = 2;
          }},
    Group{"Marker13472", &S::Marker13472, 77,
          [](S& s) {
            // The season count starts at 0 while the encyclopedia choice starts at 1, the number
            // LoadSetup also gives to the first encyclopedia file.
            s.CardHistorySeasons = 0;
            s.CardEncyclopedia = 1;
          }},
    Group{"Marker13448", &S::Marker13448, 99,
          [](S& s) {
            // The photo arrays have two elements each, counted from 0, and one byte per element in
            // the record.
            s.DisplayBorderPhotos = 1;
            s.GoaliePhotos(0) = 1;
            s.GoaliePhotos(1) = 1;
            s.SkaterPhoto(0) = 1;
            // The only pair here whose elements differ: the first skater photo choice is 1, the
            // second 2.
            s.SkaterPhoto(1) = 2;
            s.PhotoSize(0) = 0;
            s.PhotoSize(1) = 0;
          }},
    Group{"PuckColorMarker", &S::PuckColorMarker, 99,
          [](S& s) {
            // Both colours are four-byte numbers in the record, and a single marker covers them,
            // so the back and the border are reset as a pair.
            s.PuckBackColor = 0;      // black
            // With red in the low byte, 255 is full red and nothing else; full blue would be 255 x
            // 65536 = 16711680.
            s.PuckBorderColor = 255;  // red (red in the low byte)
          }},
    Group{"PuckSizeMarker", &S::PuckSizeMarker, 191, [](S& s) { s.PuckSize = 6; }},
    Group{"VideoPauseMarker", &S::VideoPauseMarker, 99, [](S& s) { s.VideoPause = 10; }},
    Group{"Marker13458", &S::Marker13458, 99, [](S& s) { s.NarratorMaster = 0; }},
    Group{"Marker13441", &S::Marker13441, 99, [](S& s) { s.ScreenLayout = 0; }},
    Group{"Marker13443", &S::Marker13443, 99, [](S& s) { s.HorizontalPlayerLabels = 0; }},
    Group{"Marker13504", &S::Marker13504, 99, [](S& s) { s.TeamColor = 1; }},
    Group{"VideoMarker", &S::VideoMarker, 33,
          [](S& s) {
            // Five choices that share the video marker. The delay for the computer's plays and
            // Byte13447 are stored further back in the record than the other three but are given
            // with them.
            s.DisplayShotVideo = 1;
            s.VideoDelayHuman = 1;
            // Shares its starting number with SkaterSpeed but is stored and given on its own.
            s.ShotSpeed = 15;
            s.Byte13447 = 1;
            s.VideoDelayComputer = 1;
          }},
    Group{"Marker13445", &S::Marker13445, 222, [](S& s) { s.UseGenericPhotos = 1; }},
};

// Given after the voice reset and before LoadSetup checks the leader categories and the
// play-by-play option. The option's default of 2 is also what that check puts in place of 0 or
// anything above 2, so both paths end at the same value.
const std::array kPlayByPlayGroups{
    Group{"LeaderPictureMarker", &S::LeaderPictureMarker, 111, [](S& s) { s.LeaderPicture = 0; }},
    Group{"Marker13213", &S::Marker13213, 99, [](S& s) { s.ScrollingPbp = 1; }},
    Group{"Marker13209", &S::Marker13209, 33, [](S& s) { s.PbpFile = "RkPbp.RKp"; }},
    Group{"Marker13211", &S::Marker13211, 99, [](S& s) { s.DisplayUniform = 1; }},
    Group{"Marker13115", &S::Marker13115, 99, [](S& s) { s.DisplayGoalieRating = 1; }},
    Group{"Marker13540", &S::Marker13540, 33, [](S& s) { s.PBPOption = 2; }},
    Group{"Marker13109", &S::Marker13109, 222,
          [](S& s) {
            // The last run that writes speed and delay. It replaces the 5 given by the sound and
            // narrator run when both markers were missing. The range checks for these two fields
            // are already over by now, so a default chosen here has to lie within 0 to 50 for the
            // speed and 0 to 30 for the delay.
            s.PBPSpeed = 1;
            s.PBPdelay = 1;
          }},
    Group{"Marker13103", &S::Marker13103, 99, [](S& s) { s.RosterAllPlayers = 1; }},
    Group{"Marker13088", &S::Marker13088, 99, [](S& s) { s.MainFontSize = 12; }},
};

// The last run of a load, followed by the tables of unit names and crowd sounds and by the save.
const std::array kSoundGroups{
    Group{"SoundMarker", &S::SoundMarker, 99,
          [](S& s) {
            // Writes the same values as the large sound group does for these three fields. For a
            // set-up with neither marker the second write changes nothing; one that lacks only
            // this marker gets sound switched on again and both restrictions cleared.
            s.Sound = 1;
            s.MuteWhistleSoundEffect = 0;
            // LoadSetup has limited this field and the one above to 0 or 1 just before the run, so
            // the defaults have to keep to that range themselves.
            s.GoalSoundEffectsOnly = 0;
          }},
};

}  // namespace

// Picks the groups for one run and leaves applying them to the caller, so LoadSetup can put its
// own repairs between two runs. The arrays convert to spans without copying a group. A new run
// needs its array, a case here and a call at the right point of LoadSetup.
std::span<const MarkerGroup<SetupRecord>> SetupMarkerGroups(SetupGroupRun run) {
  switch (run) {
    case SetupGroupRun::Start: return kStartGroups;
    case SetupGroupRun::Preferences: return kPreferenceGroups;
    case SetupGroupRun::SoundAndNarrator: return kSoundAndNarratorGroups;
    case SetupGroupRun::Repairs: return kRepairGroups;
    case SetupGroupRun::ReportFont: return kReportFontGroups;
    case SetupGroupRun::Display: return kDisplayGroups;
    case SetupGroupRun::PlayByPlay: return kPlayByPlayGroups;
    case SetupGroupRun::Sound: return kSoundGroups;
  }
  // Reached when the value matches none of the cases above. The empty span holds no groups, so
  // such a run has no defaults to give.
  return {};
}

}  // namespace kvx
