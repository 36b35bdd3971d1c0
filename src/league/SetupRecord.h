#pragma once
// The user's preferences: one fixed record in the program folder, shared by every
// window, written at once after every change. Later groups of fields are guarded by
// marker bytes; the set-up loader fills a group with its defaults when its marker
// does not hold the group's value, so set-up files of older editions stay readable.
// Also the program-wide sound list kept beside it in the sounds folder.

#include <cstdint>
#include <span>

#include "platform/records/RecordLayout.h"

namespace kvx {

// The set-up file's record length; the record itself is shorter and the file ends after it.
constexpr int kSetupFileRecordLength = 30000;
constexpr int kSetupRecordLength = 23056;

struct SetupRecord {
  FixedString<70> LeagueFolder;  // the active league folder, ending in "\"
  std::uint8_t FolderMarker = 0;  // 1 once initialised
  std::int16_t PBPSpeed = 0;  // play-by-play speed 0 .. 50
  FixedString<30> ExportFile;  // last export file name of the game exporter
  std::uint8_t ReportNumber = 0;  // current report (0 .. 100) of the player database view
  std::int16_t ViewTeamChoice = 0;  // team or division choice of the player database view
  VbArray<FixedString<20>, 0, 100> ReportName;  // report names of the player database view
  VbArray2<std::int16_t, 0, 100, 1, 25> ReportColumn;  // column codes of each report
  VbArray2<std::int16_t, 0, 50, 0, 45> ViewColumn;  // column codes of the stock views
  VbArray<FixedString<20>, 0, 50> ViewName;  // names of the stock views
  std::uint8_t Byte12888 = 0;  // reserved
  std::uint8_t LeaderCategorySet = 0;  // leader category set of the leaders window, 1 or 2
  std::uint8_t Byte12890 = 0;  // reserved
  RawBytes<51> Bytes12891;  // reserved
  VbArray<std::uint8_t, 1, 50> Byte12942;  // reserved
  std::uint8_t Byte12992 = 0;  // reserved
  // Share of play calls a human coach makes himself, in tenths (0 .. 10), by period group p
  // (1 .. 3) and time slot s (1 .. 5): element 5 x (p - 1) + (s - 1); see PlayCallPercent().
  VbArray<std::uint8_t, 0, 14> HumanPlayCallPercent;
  std::uint8_t LeagueReportTeam = 0;  // team choice of the league reports window
  std::uint8_t LeagueReportOption = 0;  // option byte of the league reports
  RawBytes<4> Bytes13010;  // reserved
  std::int16_t PBPdelay = 0;  // play-by-play delay 0 .. 30
  std::uint8_t Byte13016 = 0;  // reserved
  RawBytes<53> Bytes13017;  // reserved
  std::uint8_t Byte13070 = 0;  // reserved
  std::uint8_t Computer = 0;  // check (preferences window)
  FixedString<3> String13072;  // reserved
  std::uint8_t Byte13075 = 0;  // reserved check
  std::uint8_t TeamColor = 0;  // check: use team colours
  std::uint8_t Byte13077 = 0;  // reserved
  RawBytes<2> Bytes13078;  // reserved
  std::uint8_t FontBold = 0;  // check: bold display font
  RawBytes<4> Bytes13081;  // reserved
  std::uint8_t StandingsStart = 0;  // first row group of the main window's standings panel (steps of 6)
  std::uint8_t Byte13086 = 0;  // reserved
  std::uint8_t MainFontSize = 0;  // font size of the main window
  std::uint8_t Marker13088 = 0;  // marker 99
  RawBytes<2> Bytes13089;  // reserved
  std::uint8_t Sound = 0;  // check: sound on
  std::uint8_t ReportOutput = 0;  // where text reports go: 0 the report viewer, 1 the report text file opened with the shell, 2
  std::uint8_t PackagesInstalled = 0;  // 131 once the rink, sound and logo packages were unzipped on the first run (main window,
  std::uint8_t InstallerShown = 0;  // 129 once the season installer was shown on the first run (subsystem 8)
  FixedString<5> String13095;  // reserved
  std::uint8_t LeaderConference = 0;  // division or conference choice of the leader board
  std::uint8_t Byte13101 = 0;  // reserved
  std::uint8_t RosterAllPlayers = 0;  // check: the roster window shows all players
  std::uint8_t Marker13103 = 0;  // marker 99
  FixedString<3> HighlightTeam;  // abbreviation of the team highlighted in the leader board
  std::uint8_t LeaderPrimaryCount = 0;  // leader board: list position of the number of primary leaders shown
  std::uint8_t LeaderSecondaryCount = 0;  // leader board: list position of the number of secondary leaders
  std::uint8_t Marker13109 = 0;  // marker 222: PBPSpeed = 1, PBPdelay = 1
  std::uint8_t MuteWhistleSoundEffect = 0;  // check
  std::uint8_t GoalSoundEffectsOnly = 0;  // check
  std::uint8_t RosterStatSet = 0;  // statistics set of the roster window: 1 real, 2 replay
  std::uint8_t PBPOption = 0;  // play-by-play length: 1 short, 2 long
  std::uint8_t DisplayGoalieRating = 0;  // check
  std::uint8_t Marker13115 = 0;  // marker 99
  std::uint8_t Marker13116 = 0;  // marker 111: PBPSpeed = 5, PBPdelay = 1
  VbArray<std::uint8_t, 0, 20> TeamReportSortColumn;  // per tab of the team reports window: the grid column the report is sorted
  VbArray<std::uint8_t, 0, 20> TeamReportSortOrder;  // per tab: 1 ascending, 2 descending
  FixedString<50> PbpFile;  // play-description phrase file name (subsystem 5)
  std::uint8_t Marker13209 = 0;  // marker 33
  std::uint8_t DisplayUniform = 0;  // check
  std::uint8_t Marker13211 = 0;  // marker 99
  std::uint8_t ScrollingPbp = 0;  // check: scrolling play-by-play
  std::uint8_t Marker13213 = 0;  // marker 99
  std::uint8_t Marker13214 = 0;  // marker 222
  std::uint8_t ReportFontSize = 0;  // font size of the report viewer
  std::uint8_t EncyclopediaNumber = 0;  // selected encyclopedia file 1 .. 10
  VbArray<FixedString<20>, 1, 10> EncyclopediaFile;  // encyclopedia file names
  std::uint8_t Marker13417 = 0;  // marker 55
  std::uint8_t Byte13418 = 0;  // reserved
  std::uint8_t NarratorStartingLineups = 0;  // narrator reads the starting line-ups (list position)
  std::uint8_t Byte13420 = 0;  // reserved narrator option
  std::uint8_t NarratorScoring = 0;  // check: narrator speaks scoring
  std::uint8_t NarratorQuarterScores = 0;  // check: narrator speaks period scores
  std::uint8_t NarratorFouls = 0;  // check: narrator speaks penalties
  std::uint8_t NarratorMisc = 0;  // check
  std::uint8_t NarratorFullPbp = 0;  // check: narrator reads the full play-by-play
  std::uint8_t NarratorRate = 0;  // narrator speech rate setting
  std::uint8_t Byte13427 = 0;  // reserved
  std::uint8_t BoxSection = 0;  // box-score section shown by the report viewer
  std::uint8_t BoxFontSize = 0;  // box-score font: 0 small, 1 medium, 2 large
  std::uint8_t VideoMarker = 0;  // marker 33
  std::uint8_t DisplayShotVideo = 0;  // check
  std::uint8_t VideoDelayHuman = 0;  // shot-video delay for human games (list position)
  std::uint8_t ShotSpeed = 0;  // puck speed of shot videos
  std::uint8_t SoundMarker = 0;  // marker 99: Sound = 1, MuteWhistleSoundEffect = 0, GoalSoundEffectsOnly = 0
  std::uint8_t LeaderPictureMarker = 0;  // marker 111: LeaderPicture = 0
  std::uint8_t Byte13436 = 0;  // reserved
  std::int16_t Voice = 0;  // narrator voice (position in the voice list)
  std::uint8_t Byte13439 = 0;  // reset byte: when not 0, the loader sets it to 0 and Voice to 0
  std::uint8_t ScreenLayout = 0;  // game screen layout (list position)
  std::uint8_t Marker13441 = 0;  // marker 99
  std::uint8_t HorizontalPlayerLabels = 0;  // list position
  std::uint8_t Marker13443 = 0;  // marker 99
  std::uint8_t FixedPlayerDisplayLocations = 0;  // check
  std::uint8_t Marker13445 = 0;  // marker 222
  std::uint8_t UseGenericPhotos = 0;  // check
  std::uint8_t Byte13447 = 0;  // reserved video option
  std::uint8_t Marker13448 = 0;  // marker 99
  std::uint8_t DisplayBorderPhotos = 0;  // check
  VbArray<std::uint8_t, 0, 1> GoaliePhotos;  // checks
  VbArray<std::uint8_t, 0, 1> SkaterPhoto;  // list positions
  VbArray<std::uint8_t, 0, 1> PhotoSize;  // list positions
  std::uint8_t PuckSizeMarker = 0;  // marker 191
  std::uint8_t PuckSize = 0;  // puck size on the rink display
  std::uint8_t Marker13458 = 0;  // marker 99: NarratorMaster = 0
  std::uint8_t NarratorMaster = 0;  // check: narrator on
  std::uint8_t VideoPauseMarker = 0;  // marker 99
  std::uint8_t VideoPause = 0;  // pause after a shot video
  std::uint8_t PuckColorMarker = 0;  // marker 99
  std::int32_t PuckBackColor = 0;  // puck background colour (RGB value, red in the low byte)
  std::int32_t PuckBorderColor = 0;  // puck border colour
  std::uint8_t VideoDelayComputer = 0;  // shot-video delay for computer games (list position)
  std::uint8_t Marker13472 = 0;  // marker 77
  std::uint8_t CardHistorySeasons = 0;  // player card: history seasons choice (list position)
  std::uint8_t Byte13474 = 0;  // reserved
  std::uint8_t CardEncyclopedia = 0;  // player card: encyclopedia choice (list position)
  std::uint8_t Marker13476 = 0;  // marker 99
  std::uint8_t DisplayUniformInsteadOfPhoto = 0;  // check
  std::uint8_t Marker13478 = 0;  // marker 99
  std::uint8_t DisplayPeriodRecaps = 0;  // check
  std::uint8_t Marker13480 = 0;  // marker 99
  std::uint8_t DisplayPregameLineups = 0;  // check
  std::uint8_t Byte13482 = 0;  // reserved
  std::uint8_t GoalMusic = 0;  // goal music choice (list position)
  std::uint8_t Marker13484 = 0;  // marker 111
  std::uint8_t RosterPhotos = 0;  // check: photos in the roster window
  std::uint8_t Byte13486 = 0;  // reserved
  std::int16_t LeaderPicture = 0;  // main window leader panel choice
  std::uint8_t Marker13489 = 0;  // marker 199
  std::uint8_t Byte13490 = 0;  // reserved
  std::uint8_t AutoplayTab = 0;  // tab shown by the scheduled-games window, 0 .. 2
  std::uint8_t Marker13492 = 0;  // marker 123
  std::uint8_t PenaltyGuysLeavingIce = 0;  // check
  std::uint8_t FightDisplay = 0;  // check
  std::uint8_t FaceoffDisplays = 0;  // check
  std::uint8_t TurnoverIcon = 0;  // check
  std::uint8_t GoalCelebration = 0;  // check
  std::uint8_t Marker13498 = 0;  // marker 99
  std::uint8_t PenaltyBoxPlayerImages = 0;  // check
  std::uint8_t Marker13500 = 0;  // marker 199
  std::uint8_t PbpFontSize = 0;  // play-by-play font size (list position)
  std::uint8_t Marker13502 = 0;  // marker 22
  std::uint8_t AutomaticallyDisplayBoxAfterGameDone = 0;  // check
  std::uint8_t Marker13504 = 0;  // marker 99
  std::uint8_t Marker13505 = 0;  // marker 99
  std::uint8_t SportsmanshipInFights = 0;  // check
  RawBytes<11> Bytes13507;  // reserved
  std::uint8_t Marker13518 = 0;  // marker 99
  std::uint8_t RosterLineUsage = 0;  // check: line usage in the roster window
  std::uint8_t Byte13520 = 0;  // reserved
  std::uint8_t Marker13521 = 0;  // marker 111
  std::uint8_t Byte13522 = 0;  // reserved
  std::uint8_t Byte13523 = 0;  // reserved
  std::uint8_t Marker13524 = 0;  // marker 77
  std::uint8_t Byte13525 = 0;  // reserved
  std::uint8_t Marker13526 = 0;  // marker 99: the three volumes = 50
  std::uint8_t NarratorVolume = 0;  // 0 .. 100
  std::uint8_t SoundVolume = 0;  // 0 .. 100
  std::uint8_t GoalMusicVolume = 0;  // 0 .. 100
  std::uint8_t Marker13530 = 0;  // marker 99
  std::uint8_t BoxReportOutput = 0;  // the same choice as ReportOutput for box scores
  std::uint8_t RecapFileType = 0;  // game recaps: 0 text, 1 HTML
  std::uint8_t Byte13533 = 0;  // reserved
  std::uint8_t Anthems = 0;  // check: anthems before games
  std::uint8_t Marker13535 = 0;  // marker 99
  std::uint8_t IndicateScoringChanges = 0;  // check
  std::uint8_t Marker13537 = 0;  // marker 99
  std::uint8_t BoxscoreType = 0;  // box score type (list position)
  std::uint8_t BoxScoreSort = 0;  // box score sort (list position)
  std::uint8_t Marker13540 = 0;  // marker 33
  std::uint8_t OpeningScreenMarker = 0;  // marker 190
  std::uint8_t OpeningScreen = 0;  // window opened once per run after the first repaint of the main window: 0 none, 1 scheduled
  std::uint8_t Byte13543 = 0;  // reserved
  VbArray<FixedString<30>, 1, 310> OldSoundName;  // sound names of an older layout
  std::uint8_t BackgroundCrowdVolume = 0;  // 0 .. 100
  std::uint8_t Marker22845 = 0;  // marker 39 of the sound and narrator group
  std::uint8_t NarratorShots = 0;  // check
  std::uint8_t NarratorTurnovers = 0;  // check
  std::uint8_t NarratorFaceoffs = 0;  // check
  std::uint8_t Marker22849 = 0;  // marker 199
  std::uint8_t Marker22850 = 0;  // marker 199
  std::uint8_t ScoreboardType = 0;  // list position
  std::uint8_t ScoreboardTeamName = 0;  // list position
  std::uint8_t DraftFilterMarker = 0;  // marker 99: every draft-pool filter below = 0
  std::uint8_t DraftMaxAge = 0;  // draft pool filter: maximum age
  std::uint8_t DraftMinGames = 0;  // minimum games
  std::int16_t DraftMinMinutes = 0;  // minimum minutes
  double DraftMinMinutesPerGame = 0;  // minimum minutes per game
  std::uint8_t Byte22866 = 0;  // draft pool filter shown by the draft window
  double DraftMinOffense = 0;  // minimum offence rating
  double DraftMinDefense = 0;  // minimum defence rating
  std::uint8_t ViewFilterMarker = 0;  // marker 231: every player-database filter below = 0, MaxGoalieGAA = 999
  std::uint8_t MinG = 0;  // player database filter: minimum games
  std::int16_t MinToi = 0;  // minimum time on ice
  double MinTOIPerG = 0;  // minimum time on ice per game
  std::int16_t MinPts = 0;  // minimum points
  std::int16_t MinAst = 0;  // minimum assists
  std::int16_t MinGoals = 0;  // minimum goals
  std::int16_t MinPIM = 0;  // minimum penalty minutes
  std::int16_t MinFight = 0;  // minimum fights
  std::int16_t MinOffense = 0;  // minimum offence rating
  std::int16_t MinDefense = 0;  // minimum defence rating
  std::int16_t MinPPG = 0;  // minimum power-play goals
  std::int16_t MinSHG = 0;  // minimum short-handed goals
  double MinSPct = 0;  // minimum shooting percentage
  std::int16_t MinSOG = 0;  // minimum shots on goal
  std::uint8_t MinPlusMinusSet = 0;  // 1 when a plus-minus minimum is given
  std::int16_t MinPlusMinus = 0;  // minimum plus-minus
  std::int16_t MinGoalieGP = 0;  // goalies: minimum games
  std::int16_t MinGoalieSaves = 0;  // goalies: minimum saves
  double MinGoalieSavePct = 0;  // goalies: minimum save percentage
  double MaxGoalieGAA = 0;  // goalies: maximum goals-against average
  double MinGoalieRating = 0;  // goalies: minimum rating
  std::int16_t MinGoalieWins = 0;  // goalies: minimum wins
  std::uint8_t StoppageVolumeMarker = 0;  // marker 199
  std::uint8_t StoppageTimeoutVolume = 0;  // volume of stoppage and timeout sounds
  std::uint8_t Marker22958 = 0;  // marker 99
  std::uint8_t DisplayOpenSlots = 0;  // check: the team hub shows open roster slots
  RawBytes<2> Bytes22960;  // reserved
  std::uint8_t Marker22962 = 0;  // marker 99
  FixedString<20> ScreenName;  // the user's name in internet and exported games
  std::uint8_t Byte22983 = 0;  // reserved
  std::uint8_t Marker22984 = 0;  // marker 99
  std::uint8_t Byte22985 = 0;  // reserved
  RawBytes<2> Bytes22986;  // reserved
  std::uint8_t FatigueAlertMarker = 0;  // marker 199
  std::uint8_t FatigueAlert = 0;  // energy level below which the game screen raises the fatigue alert
  std::uint8_t PopupMarker = 0;  // marker 99
  VbArray<std::uint8_t, 0, 10> PostPlayPlayerCardPopUp;  // per play kind: 1 = a player card pops up after such a play
  std::uint8_t PostPlayPlayerCardPopupClose = 0;  // how the pop-up card closes (list position)
  RawBytes<7> Bytes23003;  // reserved
  std::uint8_t InternetChatMarker = 0;  // marker 99
  std::uint8_t InternetChat = 0;  // check: chat in internet games
  RawBytes<2> Bytes23012;  // reserved
  std::uint8_t StandingsTeamNameMarker = 0;  // marker 123
  std::uint8_t StandingsTeamName = 0;  // team name form in standings (list position)
  RawBytes<2> Bytes23016;  // reserved
  std::uint8_t Marker23018 = 0;  // marker 99
  std::uint8_t SkaterSpeed = 0;  // skater move speed of the rink animation
  std::uint8_t SkaterMoveStyle = 0;  // skater move display style (list position)
  std::uint8_t PlayerLabelShapeMarker = 0;  // marker 99
  std::uint8_t PlayerLabelShape = 0;  // list position
  std::uint8_t PlayCallPercentMarker = 0;  // marker 111
  std::uint8_t OverrideMarker = 0;  // marker 123: both override arrays cleared
  VbArray<std::uint8_t, 0, 3> Human100Override;  // checks: 100 % human play calls in the last period when "Score Within 4",
  VbArray<std::uint8_t, 0, 3> Computer100Override;  // checks: 100 % computer play calls in the last period when "Score Difference
  std::uint8_t JumpAvailableMarker = 0;  // marker 123
  VbArray<std::uint8_t, 0, 13> JumpAvailable;  // when the "J" (jump in) button is offered: 0 "Always Available", 1 "Score Within
  RawBytes<8> Bytes23048;  // reserved

  std::uint8_t& PlayCallPercent(int periodGroup, int slot) {
    return HumanPlayCallPercent(5 * (periodGroup - 1) + (slot - 1));
  }
  std::uint8_t PlayCallPercent(int periodGroup, int slot) const {
    return HumanPlayCallPercent(5 * (periodGroup - 1) + (slot - 1));
  }

  static const RecordLayout<SetupRecord>& Layout();
};

// The marker groups of the set-up record that need nothing but the record, in the
// runs the loader applies them (the loader interleaves repairs and the groups that
// need outside context between the runs).
enum class SetupGroupRun {
  Start,           // jump button, overrides, play-call shares
  Preferences,     // screen options, filters, screen name, scoreboard
  SoundAndNarrator,
  Repairs,         // the group that follows the range repairs
  ReportFont,
  Display,         // display, photo, puck, video and box options
  PlayByPlay,      // leader panel, play-by-play file, speed and fonts
  Sound,
};
std::span<const MarkerGroup<SetupRecord>> SetupMarkerGroups(SetupGroupRun run);

// The program-wide sound list: "RkSounds" in the sounds folder, one record.
constexpr int kSoundListFileRecordLength = 30000;
constexpr int kSoundListRecordLength = 12403;

struct SoundListRecord {
  std::uint8_t Marker = 0;  // 44 once the default sound table was filled
  // Sound file names; element = event + 31 x slot (event 0 .. 30, slot 0 .. 9).
  VbArray<FixedString<40>, 0, 309> SoundName;
  std::uint8_t ConversionMarker = 0;  // 77 after a one-time copy made by an older edition; unused
  std::uint8_t MusicMarker = 0;       // 191 once the default organ and music names were filled

  static const RecordLayout<SoundListRecord>& Layout();
};

}  // namespace kvx
