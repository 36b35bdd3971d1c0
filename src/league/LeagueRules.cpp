/*
 * Holds a league's rules in memory and on disk as one fixed-length record in the league's RKRULES
 * file, mapped field by field to LeagueRules. Loading prepares the folder, reads the record and
 * then completes it: fields whose marker byte is absent get defaults, and several out-of-range
 * values are pulled back. Saving encodes the whole record again. The defaults sit in tables of
 * marker groups, one table per run, and the runs are applied in a fixed order because some later
 * ones overwrite fields of earlier ones. A failed read still yields a completed set of rules,
 * together with a message for the caller.
 */
#include "league/LeagueRules.h"

#include "league/Schedule.h"

#include <array>
#include <exception>
#include <filesystem>

#include "league/DataFolders.h"
#include "league/LeagueState.h"
#include "league/SetupState.h"
#include "league/TeamStore.h"
#include "platform/files/HostPaths.h"
#include "platform/files/RecordFile.h"
#include "platform/files/SaveJournal.h"
#include "platform/text/Basic.h"

namespace kvx {

// The layout is built once, on the first call, and then shared by load and save. A row gives
// offset, length, name and member, and starts where the row before it ends, up to 1973 + 11 =
// 1984. A row for an array covers all its elements: the 540 bytes of DivisionName are 36 names of
// 15. Moving or resizing a row would shift the meaning of bytes in leagues already saved.
const RecordLayout<LeagueRules>& LeagueRules::Layout() {
  static const RecordLayout<LeagueRules> layout{kRulesRecordLength, {
        {0, 540, "DivisionName", &LeagueRules::DivisionName},
        {540, 30, "LeagueName", &LeagueRules::LeagueName},
        {570, 1, "GameEra", &LeagueRules::GameEra},
        {571, 1, "GameEraMarker", &LeagueRules::GameEraMarker},
        {572, 1, "Injury", &LeagueRules::Injury},
        {573, 1, "Transaction", &LeagueRules::Transaction},
        {574, 1, "GoalieInj", &LeagueRules::GoalieInj},
        {575, 1, "SkaterLimit", &LeagueRules::SkaterLimit},
        {576, 1, "Dec1Limit", &LeagueRules::Dec1Limit},
        {577, 1, "GoalieLimit", &LeagueRules::GoalieLimit},
        {578, 1, "Periods", &LeagueRules::Periods},
        {579, 1, "Minutes", &LeagueRules::Minutes},
        {580, 1, "OTLength", &LeagueRules::OTLength},
        {581, 1, "OTType", &LeagueRules::OTType},
        {582, 1, "Five", &LeagueRules::Five},
        {583, 1, "Four", &LeagueRules::Four},
        {584, 1, "ShootOut", &LeagueRules::ShootOut},
        {585, 1, "PlayoffOTLength", &LeagueRules::PlayoffOTLength},
        {586, 1, "PlayoffOTType", &LeagueRules::PlayoffOTType},
        {587, 1, "PlayoffFive", &LeagueRules::PlayoffFive},
        {588, 1, "PlayoffFour", &LeagueRules::PlayoffFour},
        {589, 1, "PlayoffShootout", &LeagueRules::PlayoffShootout},
        {590, 1, "OnePointForOvertimeLoss", &LeagueRules::OnePointForOvertimeLoss},
        {591, 1, "Minor", &LeagueRules::Minor},
        {592, 1, "MinorLength", &LeagueRules::MinorLength},
        {593, 1, "MinorGoal", &LeagueRules::MinorGoal},
        {594, 1, "DoubleMinor", &LeagueRules::DoubleMinor},
        {595, 1, "SubMinor", &LeagueRules::SubMinor},
        {596, 1, "Major", &LeagueRules::Major},
        {597, 1, "MajorLength", &LeagueRules::MajorLength},
        {598, 1, "MajorGoal", &LeagueRules::MajorGoal},
        {599, 1, "MajorSub", &LeagueRules::MajorSub},
        {600, 1, "Match", &LeagueRules::Match},
        {601, 1, "Susp", &LeagueRules::Susp},
        {602, 1, "SuspLength", &LeagueRules::SuspLength},
        {603, 1, "MaxSports", &LeagueRules::MaxSports},
        {604, 1, "PShot", &LeagueRules::PShot},
        {605, 1, "PShotFouled", &LeagueRules::PShotFouled},
        {606, 1, "PShotAny", &LeagueRules::PShotAny},
        {607, 1, "Offsides", &LeagueRules::Offsides},
        {608, 1, "Icing", &LeagueRules::Icing},
        {609, 1, "NoDelayed", &LeagueRules::NoDelayed},
        {610, 1, "GoaliePenalty", &LeagueRules::GoaliePenalty},
        {611, 1, "VideoReview", &LeagueRules::VideoReview},
        {612, 1, "HighSchool", &LeagueRules::HighSchool},
        {613, 1, "DZonePass", &LeagueRules::DZonePass},
        {614, 1, "NoGoaliePass", &LeagueRules::NoGoaliePass},
        {615, 1, "TwoLinePass", &LeagueRules::TwoLinePass},
        {616, 1, "NoGoalieFreeze", &LeagueRules::NoGoalieFreeze},
        {617, 1, "SubsOnAllPenalties", &LeagueRules::SubsOnAllPenalties},
        {618, 1, "AllowLineChangesOnIcing", &LeagueRules::AllowLineChangesOnIcing},
        {619, 1, "PlayRulesMarker", &LeagueRules::PlayRulesMarker},
        {620, 1, "Misc", &LeagueRules::Misc},
        {621, 1, "MiscConductLength", &LeagueRules::MiscConductLength},
        {622, 1, "GameMisconduct", &LeagueRules::GameMisconduct},
        {623, 1, "ExhibitionRosterLimits", &LeagueRules::ExhibitionRosterLimits},
        {624, 1, "NoFighting", &LeagueRules::NoFighting},
        {625, 1, "ReuseShooters", &LeagueRules::ReuseShooters},
        {626, 1, "TVTimeouts", &LeagueRules::TVTimeouts},
        {627, 1, "TVTimeoutsMarker", &LeagueRules::TVTimeoutsMarker},
        {628, 1, "AutoLines", &LeagueRules::AutoLines},
        {629, 1, "AutoLinesMarker", &LeagueRules::AutoLinesMarker},
        {630, 1, "GoalieConsec", &LeagueRules::GoalieConsec},
        {631, 10, "Variant631", &LeagueRules::Variant631},
        {641, 1, "Byte641", &LeagueRules::Byte641},
        {642, 1, "NoComputerPlayCalls", &LeagueRules::NoComputerPlayCalls},
        {643, 1, "TimeoutsAllowed", &LeagueRules::TimeoutsAllowed},
        {644, 1, "TimeoutsAllowedMarker", &LeagueRules::TimeoutsAllowedMarker},
        {645, 1, "SaveGameFilms", &LeagueRules::SaveGameFilms},
        {646, 1, "SaveGameFilmsMarker", &LeagueRules::SaveGameFilmsMarker},
        {647, 1, "Standings", &LeagueRules::Standings},
        {648, 40, "String648", &LeagueRules::String648},
        {688, 1, "Byte688", &LeagueRules::Byte688},
        {689, 289, "FavoriteTeam", &LeagueRules::FavoriteTeam},
        {978, 1, "HighlightAllTeams", &LeagueRules::HighlightAllTeams},
        {979, 1, "LeagueKindMarker", &LeagueRules::LeagueKindMarker},
        {980, 1, "CollegeLeague", &LeagueRules::CollegeLeague},
        {981, 1, "PlayoffLeague", &LeagueRules::PlayoffLeague},
        {982, 100, "SourceLeagueFolder", &LeagueRules::SourceLeagueFolder},
        {1082, 1, "AlternateReality", &LeagueRules::AlternateReality},
        {1083, 1, "AlternateRealityMarker", &LeagueRules::AlternateRealityMarker},
        {1084, 1, "ThreeFightMajors", &LeagueRules::ThreeFightMajors},
        {1085, 1, "ThreeFightMajorsMarker", &LeagueRules::ThreeFightMajorsMarker},
        {1086, 1, "AllGamesNeutralIce", &LeagueRules::AllGamesNeutralIce},
        {1087, 1, "NeutralIceMarker", &LeagueRules::NeutralIceMarker},
        {1088, 1, "HighlightAllTeamsMarker", &LeagueRules::HighlightAllTeamsMarker},
        {1089, 1, "FightInstigatorMarker", &LeagueRules::FightInstigatorMarker},
        {1090, 1, "FightInstigator", &LeagueRules::FightInstigator},
        {1091, 1, "AllTimeRecordMarker", &LeagueRules::AllTimeRecordMarker},
        {1092, 1, "AllTimeRecord", &LeagueRules::AllTimeRecord},
        {1093, 1, "OffensiveZonePlayCallsMarker", &LeagueRules::OffensiveZonePlayCallsMarker},
        {1094, 1, "AllowOffensiveZonePlayCalls", &LeagueRules::AllowOffensiveZonePlayCalls},
        {1095, 1, "PrivateLeaguePhotoFolder", &LeagueRules::PrivateLeaguePhotoFolder},
        {1096, 1, "Byte1096", &LeagueRules::Byte1096},
        {1097, 1, "ProUsageMarker", &LeagueRules::ProUsageMarker},
        {1098, 3, "GoalieUsage", &LeagueRules::GoalieUsage},
        {1101, 3, "SkaterUsage", &LeagueRules::SkaterUsage},
        {1104, 1, "SkaterGameUsagePenalties", &LeagueRules::SkaterGameUsagePenalties},
        {1105, 1, "GoalieGameUsagePenalties", &LeagueRules::GoalieGameUsagePenalties},
        {1106, 1, "InjuryLimitMarker", &LeagueRules::InjuryLimitMarker},
        {1107, 1, "OneGameInjuryLimit", &LeagueRules::OneGameInjuryLimit},
        {1108, 1, "ConferenceMarker", &LeagueRules::ConferenceMarker},
        {1109, 150, "ConferenceName", &LeagueRules::ConferenceName},
        {1259, 1, "StandingsScrollMarker", &LeagueRules::StandingsScrollMarker},
        {1260, 1, "StandingsScroll", &LeagueRules::StandingsScroll},
        {1261, 1, "GameScoreTicker", &LeagueRules::GameScoreTicker},
        {1262, 1, "GameScoreTickerMarker", &LeagueRules::GameScoreTickerMarker},
        {1263, 1, "ThreeOnThreeMarker", &LeagueRules::ThreeOnThreeMarker},
        {1264, 1, "Three", &LeagueRules::Three},
        {1265, 1, "PlayoffThree", &LeagueRules::PlayoffThree},
        {1266, 1, "FightFrequencyMarker", &LeagueRules::FightFrequencyMarker},
        {1267, 1, "FightFrequency", &LeagueRules::FightFrequency},
        {1268, 1, "FourOnFourMarker", &LeagueRules::FourOnFourMarker},
        {1269, 1, "MajorSubMarker", &LeagueRules::MajorSubMarker},
        {1270, 1, "PauseMarker", &LeagueRules::PauseMarker},
        {1271, 289, "PauseTeam", &LeagueRules::PauseTeam},
        {1560, 1, "KeyPlayPauseTime", &LeagueRules::KeyPlayPauseTime},
        {1561, 1, "BlowoutSkipPause", &LeagueRules::BlowoutSkipPause},
        {1562, 1, "EndOfGame", &LeagueRules::EndOfGame},
        {1563, 1, "PauseEndOfQuarter", &LeagueRules::PauseEndOfQuarter},
        {1564, 1, "Pause4thQuarterScore", &LeagueRules::Pause4thQuarterScore},
        {1565, 1, "Pause4thQuarterTime", &LeagueRules::Pause4thQuarterTime},
        {1566, 1, "PlayerReaches0", &LeagueRules::PlayerReaches0},
        {1567, 1, "PlayerReaches1", &LeagueRules::PlayerReaches1},
        {1568, 1, "PlayerReaches2", &LeagueRules::PlayerReaches2},
        {1569, 1, "Byte1569", &LeagueRules::Byte1569},
        {1570, 1, "PlayerReaches3", &LeagueRules::PlayerReaches3},
        {1571, 1, "PlayerReaches4", &LeagueRules::PlayerReaches4},
        {1572, 1, "PlayerReaches5", &LeagueRules::PlayerReaches5},
        {1573, 1, "PauseInjury", &LeagueRules::PauseInjury},
        {1574, 1, "Ejection", &LeagueRules::Ejection},
        {1575, 1, "PauseFight", &LeagueRules::PauseFight},
        {1576, 1, "PausePowerPlay", &LeagueRules::PausePowerPlay},
        {1577, 1, "GoalPause", &LeagueRules::GoalPause},
        {1578, 1, "StandingsScoringMarker", &LeagueRules::StandingsScoringMarker},
        {1579, 1, "StandingsScoring", &LeagueRules::StandingsScoring},
        {1580, 1, "DraftEligibilityMarker", &LeagueRules::DraftEligibilityMarker},
        {1581, 16, "DraftEligibility", &LeagueRules::DraftEligibility},
        {1597, 1, "ROWStandingsMarker", &LeagueRules::ROWStandingsMarker},
        {1598, 1, "ROWStandings", &LeagueRules::ROWStandings},
        {1599, 1, "SuspensionMarker", &LeagueRules::SuspensionMarker},
        {1600, 1, "ComputerGeneralManagerMarker", &LeagueRules::ComputerGeneralManagerMarker},
        {1601, 1, "AllowComputerGeneralManagerRosterChanges", &LeagueRules::AllowComputerGeneralManagerRosterChanges},
        {1602, 1, "SalaryValueMarker", &LeagueRules::SalaryValueMarker},
        {1603, 1, "SalaryValue", &LeagueRules::SalaryValue},
        {1604, 1, "LeagueLogoMarker", &LeagueRules::LeagueLogoMarker},
        {1605, 50, "LeagueLogo", &LeagueRules::LeagueLogo},
        {1655, 1, "AutolineFaceoffs", &LeagueRules::AutolineFaceoffs},
        {1656, 1, "AutolineFaceoffsMarker", &LeagueRules::AutolineFaceoffsMarker},
        {1657, 1, "ScheduleFileMarker", &LeagueRules::ScheduleFileMarker},
        {1658, 30, "ScheduleFile", &LeagueRules::ScheduleFile},
        {1688, 1, "UserNameMarker", &LeagueRules::UserNameMarker},
        {1689, 25, "UserName", &LeagueRules::UserName},
        {1714, 1, "RecapMarker", &LeagueRules::RecapMarker},
        {1715, 1, "RecapTeam", &LeagueRules::RecapTeam},
        {1716, 1, "RecapGameStars", &LeagueRules::RecapGameStars},
        {1717, 1, "RecapBoxScore", &LeagueRules::RecapBoxScore},
        {1718, 1, "RecapGoals", &LeagueRules::RecapGoals},
        {1719, 1, "DurabilityMarker", &LeagueRules::DurabilityMarker},
        {1720, 1, "UniversalDurability", &LeagueRules::UniversalDurability},
        {1721, 1, "HideRealStatsMarker", &LeagueRules::HideRealStatsMarker},
        {1722, 1, "HideRealStats", &LeagueRules::HideRealStats},
        {1723, 1, "CollegeUsageMarker", &LeagueRules::CollegeUsageMarker},
        {1724, 3, "CollegeGoalieUsage", &LeagueRules::CollegeGoalieUsage},
        {1727, 3, "CollegeSkaterUsage", &LeagueRules::CollegeSkaterUsage},
        {1730, 1, "CollegeSkaterGameUsagePenalties", &LeagueRules::CollegeSkaterGameUsagePenalties},
        {1731, 1, "CollegeGoalieGameUsagePenalties", &LeagueRules::CollegeGoalieGameUsagePenalties},
        {1732, 1, "Byte1732", &LeagueRules::Byte1732},
        {1733, 1, "RosterDivision", &LeagueRules::RosterDivision},
        {1734, 1, "HomeLinesMarker", &LeagueRules::HomeLinesMarker},
        {1735, 1, "DisplayComputerHomeTeamLinesAtFaceoff", &LeagueRules::DisplayComputerHomeTeamLinesAtFaceoff},
        {1736, 1, "IncludeDateMarker", &LeagueRules::IncludeDateMarker},
        {1737, 1, "IncludeDateInName", &LeagueRules::IncludeDateInName},
        {1738, 2, "EditionStamp", &LeagueRules::EditionStamp},
        {1740, 1, "HeightWidthMarker", &LeagueRules::HeightWidthMarker},
        {1741, 1, "PlayerHeigtToWidth", &LeagueRules::PlayerHeigtToWidth},
        {1742, 1, "EncyclopediaMarker", &LeagueRules::EncyclopediaMarker},
        {1743, 1, "Encyclopedia", &LeagueRules::Encyclopedia},
        {1744, 1, "CareerStatsMarker", &LeagueRules::CareerStatsMarker},
        {1745, 1, "DisplayCareerStats", &LeagueRules::DisplayCareerStats},
        {1746, 1, "WebsiteMarker", &LeagueRules::WebsiteMarker},
        {1747, 200, "LeagueWebsite", &LeagueRules::LeagueWebsite},
        {1947, 1, "RosterLimitMarker", &LeagueRules::RosterLimitMarker},
        {1948, 1, "RosterLimitFULL", &LeagueRules::RosterLimitFULL},
        {1949, 1, "RequireRosterMarker", &LeagueRules::RequireRosterMarker},
        {1950, 1, "RequireRosterBelowComplete", &LeagueRules::RequireRosterBelowComplete},
        {1951, 1, "ManualEntryMarker", &LeagueRules::ManualEntryMarker},
        {1952, 1, "AllowManualEntry", &LeagueRules::AllowManualEntry},
        {1953, 1, "ManualEntryDefaultStartGames", &LeagueRules::ManualEntryDefaultStartGames},
        {1954, 2, "ManualPlayEntryTime", &LeagueRules::ManualPlayEntryTime},
        {1956, 1, "OnlyHumanLineupChangesWhenUsingME", &LeagueRules::OnlyHumanLineupChangesWhenUsingME},
        {1957, 1, "ManualEntryPlayByPlay", &LeagueRules::ManualEntryPlayByPlay},
        {1958, 1, "AllowManualEntryComputerPlayerSelection", &LeagueRules::AllowManualEntryComputerPlayerSelection},
        {1959, 4, "Byte1959", &LeagueRules::Byte1959},
        {1963, 1, "InjuryExemptionMarker", &LeagueRules::InjuryExemptionMarker},
        {1964, 1, "AllowPlayerInjuryExemptions", &LeagueRules::AllowPlayerInjuryExemptions},
        {1965, 1, "GoalieLimitMarker", &LeagueRules::GoalieLimitMarker},
        {1966, 1, "PositionPatchMarker", &LeagueRules::PositionPatchMarker},
        {1967, 1, "ClockChangeMarker", &LeagueRules::ClockChangeMarker},
        {1968, 1, "DefaultClockChange1", &LeagueRules::DefaultClockChange1},
        {1969, 1, "DefaultClockChange2", &LeagueRules::DefaultClockChange2},
        {1970, 1, "RivalsMarker", &LeagueRules::RivalsMarker},
        {1971, 1, "AllowRivals", &LeagueRules::AllowRivals},
        {1972, 1, "ReplacementLevelMarker", &LeagueRules::ReplacementLevelMarker},
        {1973, 11, "ReplacementLevel", &LeagueRules::ReplacementLevel},
  }};
  return layout;
}

namespace {

using R = LeagueRules;
using Group = MarkerGroup<LeagueRules>;

// The number in an entry is the marker value that records the group as filled in. Changing it
// makes leagues saved with the old number count as unmarked, so their stored choices would give
// way to the defaults. The lambdas capture nothing and see the rules alone; a default that depends
// on the season goes through ApplyWithContext instead.
const std::array kRosterGroups{
    Group{"RequireRosterMarker", &R::RequireRosterMarker, 123, [](R& r) { r.RequireRosterBelowComplete = 1; }},
    Group{"ReplacementLevelMarker", &R::ReplacementLevelMarker, 123,
          [](R& r) {
            // Fill comes first because it writes the whole array; the other way round it would
            // wipe the 5. The result is 5 at index 2 and 4 at the other indexes.
            r.ReplacementLevel.Fill(4);
            r.ReplacementLevel(2) = 5;  // goalies
          }},
    Group{"RivalsMarker", &R::RivalsMarker, 123, [](R& r) { r.AllowRivals = 1; }},
    Group{"InjuryExemptionMarker", &R::InjuryExemptionMarker, 123, [](R& r) { r.AllowPlayerInjuryExemptions = 0; }},
    Group{"ClockChangeMarker", &R::ClockChangeMarker, 111,
          [](R& r) {
            r.DefaultClockChange1 = 1;
            r.DefaultClockChange2 = 1;
          }},
    Group{"ManualEntryMarker", &R::ManualEntryMarker, 222,
          [](R& r) {
            r.AllowManualEntry = 0;
            r.ManualEntryDefaultStartGames = 1;
            r.ManualPlayEntryTime = "";
            r.OnlyHumanLineupChangesWhenUsingME = 1;
            r.ManualEntryPlayByPlay = 0;
            r.AllowManualEntryComputerPlayerSelection = 1;
          }},
    Group{"RosterLimitMarker", &R::RosterLimitMarker, 181, [](R& r) { r.RosterLimitFULL = 30; }},
    Group{"IncludeDateMarker", &R::IncludeDateMarker, 99, [](R& r) { r.IncludeDateInName = 1; }},
    // The league's web address starts empty; a league package brings its own.
    Group{"WebsiteMarker", &R::WebsiteMarker, 99, [](R& r) { r.LeagueWebsite = ""; }},
    Group{"HideRealStatsMarker", &R::HideRealStatsMarker, 99, [](R& r) { r.HideRealStats = 0; }},
    Group{"HomeLinesMarker", &R::HomeLinesMarker, 77, [](R& r) { r.DisplayComputerHomeTeamLinesAtFaceoff = 0; }},
};

// A run of its own because CompleteRules checks the file name directly afterwards, so a name read
// from the record and the default given here pass the same test.
const std::array kScheduleFileGroups{
    Group{"ScheduleFileMarker", &R::ScheduleFileMarker, 99, [](R& r) { r.ScheduleFile = "Sked.skd"; }},
};

// Has to run before CompleteRules turns PlayerHeigtToWidth into a ratio: the default 5 set here
// becomes the factor 1.5 there.
const std::array kDisplayGroups{
    Group{"DurabilityMarker", &R::DurabilityMarker, 99, [](R& r) { r.UniversalDurability = 0; }},
    Group{"CareerStatsMarker", &R::CareerStatsMarker, 99, [](R& r) { r.DisplayCareerStats = 1; }},
    Group{"AutolineFaceoffsMarker", &R::AutolineFaceoffsMarker, 99, [](R& r) { r.AutolineFaceoffs = 1; }},
    Group{"EncyclopediaMarker", &R::EncyclopediaMarker, 99, [](R& r) { r.Encyclopedia = 1; }},
    Group{"HeightWidthMarker", &R::HeightWidthMarker, 99, [](R& r) { r.PlayerHeigtToWidth = 5; }},
};

const std::array kLeagueOptionGroups{
    Group{"RecapMarker", &R::RecapMarker, 199,
          [](R& r) {
            // One marker answers for all four recap fields, so they are reset together, even if
            // one of them already held a value.
            r.RecapTeam = 0;
            r.RecapGameStars = 1;
            r.RecapBoxScore = 0;
            r.RecapGoals = 0;
          }},
    Group{"UserNameMarker", &R::UserNameMarker, 99, [](R& r) { r.UserName = "MyName"; }},
    Group{"LeagueLogoMarker", &R::LeagueLogoMarker, 199, [](R& r) { r.LeagueLogo = "LeagueLogo.jpg"; }},
    Group{"SalaryValueMarker", &R::SalaryValueMarker, 199, [](R& r) { r.SalaryValue = 0; }},
    Group{"ComputerGeneralManagerMarker", &R::ComputerGeneralManagerMarker, 33,
          [](R& r) { r.AllowComputerGeneralManagerRosterChanges = 1; }},
};

// Neither group depends on the season, but both fill arrays, which are indexed from 1 here.
const std::array kDraftAndPauseGroups{
    Group{"DraftEligibilityMarker", &R::DraftEligibilityMarker, 33,
          [](R& r) {
            // time on ice, games, age and season year: minimum and maximum of each
            constexpr std::int16_t kDefaults[8] = {0, 9999, 0, 999, 0, 99, 0, 9999};
            // The field counts from 1 and the C array from 0, hence i - 1. Odd indexes receive a
            // minimum and even ones a maximum: DraftEligibility(3) = 0 and DraftEligibility(4) =
            // 999 bound the games.
            for (int i = 1; i <= 8; ++i) r.DraftEligibility(i) = kDefaults[i - 1];
          }},
    Group{"PauseMarker", &R::PauseMarker, 22,
          [](R& r) {
            // The layout gives PauseTeam 289 bytes while the loop writes elements 1 to 288, so one
            // element is left as it was read.
            for (int team = 1; team <= 288; ++team) r.PauseTeam(team) = 255;
            r.KeyPlayPauseTime = 0;
            r.GoalPause = 0;
            r.PauseFight = 0;
            r.PausePowerPlay = 0;
            r.PauseInjury = 0;
            r.PauseEndOfQuarter = 0;
            r.Pause4thQuarterScore = 0;
            r.Pause4thQuarterTime = 0;
            r.PlayerReaches0 = 0;
            r.PlayerReaches1 = 0;
            r.PlayerReaches2 = 0;
            r.Byte1569 = 0;
            r.PlayerReaches3 = 0;
            r.PlayerReaches4 = 0;
            r.PlayerReaches5 = 0;
            r.Ejection = 0;
            // Of the single pause settings in this group, just this one and BlowoutSkipPause start
            // at 1; the others start at 0.
            r.EndOfGame = 1;
            r.BlowoutSkipPause = 1;
          }},
};

// StandingsScoring is a different field from Standings, which has no group in these tables and is
// held to 0 or 1 by MendCheck instead.
const std::array kStandingsGroups{
    Group{"StandingsScoringMarker", &R::StandingsScoringMarker, 99, [](R& r) { r.StandingsScoring = 0; }},
};

// Applied before the season-dependent three-on-three default, which may change Three and Four
// again.
const std::array kOvertimeGroups{
    Group{"FightFrequencyMarker", &R::FightFrequencyMarker, 99, [](R& r) { r.FightFrequency = 3; }},
    Group{"FourOnFourMarker", &R::FourOnFourMarker, 99,
          [](R& r) {
            // Writes a definite pair, so three-on-three and four-on-four do not both start out on.
            // For a season after 2014 the ThreeOnThreeMarker step then reverses the pair if its
            // own marker is absent.
            r.Three = 0;
            r.Four = 1;
          }},
};

const std::array kScoreboardGroups{
    Group{"GameScoreTickerMarker", &R::GameScoreTickerMarker, 99, [](R& r) { r.GameScoreTicker = 0; }},
    Group{"StandingsScrollMarker", &R::StandingsScrollMarker, 99, [](R& r) { r.StandingsScroll = 1; }},
};

// The conference names share one marker, so a league gets all ten defaults or none; the division
// names have no marker and are judged one by one in CompleteRules.
const std::array kNameGroups{
    Group{"ConferenceMarker", &R::ConferenceMarker, 22,
          [](R& r) {
            // A name has 150 / 10 = 15 bytes in the record. The longest default, "Conference 10",
            // takes 13 and fits.
            for (int n = 1; n <= 10; ++n) r.ConferenceName(n) = "Conference " + std::to_string(n);
          }},
    Group{"InjuryLimitMarker", &R::InjuryLimitMarker, 99, [](R& r) { r.OneGameInjuryLimit = 0; }},
};

// Applied just for a league whose CollegeLeague is 1. It has its own fields and its own marker, so
// the professional settings stay untouched.
const std::array kCollegeUsageGroups{
    Group{"CollegeUsageMarker", &R::CollegeUsageMarker, 33,
          [](R& r) {
            r.CollegeSkaterGameUsagePenalties = 0;
            r.CollegeGoalieGameUsagePenalties = 0;
            for (int i = 0; i <= 2; ++i) {
              // The three steps come out as 34, 44 and 54, for skaters and goalies alike. These
              // arrays count from 0, unlike DraftEligibility and the name arrays.
              r.CollegeSkaterUsage(i) = static_cast<std::uint8_t>(34 + 10 * i);
              r.CollegeGoalieUsage(i) = static_cast<std::uint8_t>(34 + 10 * i);
            }
          }},
};

// The counterpart for CollegeLeague 0. A college league skips this run, so its ProUsageMarker is
// not set by it and the defaults are still due if the league later becomes a professional one.
const std::array kProUsageGroups{
    Group{"ProUsageMarker", &R::ProUsageMarker, 66,
          [](R& r) {
            r.SkaterGameUsagePenalties = 0;
            r.GoalieGameUsagePenalties = 0;
            for (int i = 0; i <= 2; ++i) {
              // Gives 104, 114 and 124. The highest value fits the unsigned byte, whose limit is
              // 255; a larger base or step has to respect that limit.
              r.SkaterUsage(i) = static_cast<std::uint8_t>(104 + 10 * i);
              r.GoalieUsage(i) = static_cast<std::uint8_t>(104 + 10 * i);
            }
          }},
};

const std::array kPlayOptionGroups{
    Group{"OffensiveZonePlayCallsMarker", &R::OffensiveZonePlayCallsMarker, 99,
          [](R& r) { r.AllowOffensiveZonePlayCalls = 1; }},
    Group{"AllTimeRecordMarker", &R::AllTimeRecordMarker, 99, [](R& r) { r.AllTimeRecord = 1; }},
};

// Runs after the usage groups have been chosen by CollegeLeague, although LeagueKindMarker can
// reset that field here.
const std::array kKindAndDisplayGroups{
    Group{"HighlightAllTeamsMarker", &R::HighlightAllTeamsMarker, 22, [](R& r) { r.HighlightAllTeams = 0; }},
    Group{"NeutralIceMarker", &R::NeutralIceMarker, 99, [](R& r) { r.AllGamesNeutralIce = 0; }},
    Group{"ThreeFightMajorsMarker", &R::ThreeFightMajorsMarker, 22, [](R& r) { r.ThreeFightMajors = 1; }},
    Group{"AlternateRealityMarker", &R::AlternateRealityMarker, 99, [](R& r) { r.AlternateReality = 0; }},
    Group{"LeagueKindMarker", &R::LeagueKindMarker, 99,
          [](R& r) {
            // Both kinds are cleared together, which makes an unmarked league an ordinary
            // professional one.
            r.CollegeLeague = 0;
            r.PlayoffLeague = 0;
          }},
};

const std::array kStoppageGroups{
    Group{"SaveGameFilmsMarker", &R::SaveGameFilmsMarker, 22, [](R& r) { r.SaveGameFilms = 1; }},
    Group{"TimeoutsAllowedMarker", &R::TimeoutsAllowedMarker, 99, [](R& r) { r.TimeoutsAllowed = 1; }},
    Group{"AutoLinesMarker", &R::AutoLinesMarker, 99, [](R& r) { r.AutoLines = 1; }},
};

// The goalie limit is kept apart from the rules of play, so a league that already carries
// PlayRulesMarker can still receive the default of 2 by itself.
const std::array kEraGroups{
    // The era marker is written as 98 on every load, so the group always ends set.
    Group{"GameEraMarker", &R::GameEraMarker, 98, [](R& r) { r.GameEra = 0; }},
    Group{"GoalieLimitMarker", &R::GoalieLimitMarker, 123, [](R& r) { r.GoalieLimit = 2; }},
};

// Shares MajorSub, Four, Five, PlayoffFour and PlayoffFive with the season-dependent steps before
// it. When this group applies, its values for these fields stand, because it runs later. Three and
// PlayoffThree are not written here and keep what the overtime steps gave them.
const std::array kPlayRulesGroups{
    Group{"PlayRulesMarker", &R::PlayRulesMarker, 98,
          [](R& r) {
            // Every rule of play from Injury to AllowLineChangesOnIcing except the
            // goalie limit, which has a group of its own.
            r.Injury = 1;
            r.Transaction = 1;
            r.GoalieInj = 0;
            r.SkaterLimit = 18;
            r.Dec1Limit = 18;
            r.Periods = 3;
            r.Minutes = 20;
            r.OTLength = 4;
            r.OTType = 0;
            r.Five = 0;
            r.Four = 1;
            r.ShootOut = 1;
            r.PlayoffOTLength = 4;
            // Agrees with the rule at the start of CompleteRules, where PlayoffOTType 1 goes with
            // PlayoffShootout 0. Changing one of the two defaults alone would let the next load
            // alter the shootout value.
            r.PlayoffOTType = 1;
            r.PlayoffFive = 1;
            r.PlayoffFour = 0;
            r.PlayoffShootout = 0;
            r.OnePointForOvertimeLoss = 1;
            r.Minor = 1;
            r.MinorLength = 1;
            r.MinorGoal = 1;
            r.DoubleMinor = 1;
            r.SubMinor = 1;
            r.Major = 1;
            r.MajorLength = 3;
            r.MajorGoal = 0;
            r.MajorSub = 1;
            r.Match = 1;
            r.Susp = 1;
            r.SuspLength = 2;
            r.MaxSports = 2;
            r.PShot = 0;
            r.PShotFouled = 1;
            r.PShotAny = 0;
            r.Offsides = 0;
            r.Icing = 0;
            r.NoDelayed = 0;
            r.GoaliePenalty = 0;
            r.VideoReview = 1;
            r.HighSchool = 0;
            r.DZonePass = 0;
            r.NoGoaliePass = 0;
            r.TwoLinePass = 0;
            r.NoGoalieFreeze = 0;
            r.SubsOnAllPenalties = 0;
            r.AllowLineChangesOnIcing = 0;
          }},
};

// Repeats four values of the PlayRules group under a second marker. A league that has
// PlayRulesMarker but not SuspensionMarker gets just these four reset and keeps the rest of its
// rules of play.
const std::array kSuspensionGroups{
    Group{"SuspensionMarker", &R::SuspensionMarker, 99,
          [](R& r) {
            // The values equal those of the PlayRules group, so when both apply in one load the
            // second write changes nothing. A change to one place needs the same change in the
            // other.
            r.Match = 1;
            r.Susp = 1;
            r.SuspLength = 2;
            r.MaxSports = 2;
          }},
};

// Joins the table lookup and the application, so CompleteRules can name a run without knowing
// which groups belong to it.
void Apply(LeagueRules& rules, RulesGroupRun run) { ApplyMarkerGroups(rules, RulesMarkerGroups(run)); }

// A group whose default needs the league's season: applied when its marker is absent.
template <class Defaults>
void ApplyWithContext(LeagueRules& rules, std::uint8_t LeagueRules::*marker, std::uint8_t value, Defaults defaults) {
  // Any value other than the expected one counts as absent, not just zero. The marker is written
  // after the defaults have run, so an exception thrown by them leaves the group open for another
  // load.
  if (rules.*marker != value) {
    defaults();
    rules.*marker = value;
  }
}

// For fields that hold a yes or no: 0 and 1 stay, and any other byte, such as 32 or 255, becomes 0
// rather than 1.
void MendCheck(std::uint8_t& field) {
  if (field > 1) field = 0;
}

// Treats blanks and zero bytes alike, because a fixed-length name may be padded with either. Empty
// text counts as blank, as the loop finds nothing to object to.
bool IsBlankText(std::string_view text) {
  for (char c : text) {
    if (c != ' ' && c != '\0') return false;
  }
  return true;
}

// Reads whatever team 1 holds in memory at that moment and loads nothing. A year of 0 falls on the
// early side of each season test in CompleteRules, so ROWStandings, MajorSub, FightInstigator and
// TVTimeouts would become 0 and three-on-three would stay off.
int Team1SeasonYear(const LeagueData& league) { return league.Teams(1).SeasonYear; }

// The league folder's own name: what follows the last "/", "\" or ":" once the
// final backslash is set aside.
std::string FolderOwnName(std::string_view folder) {
  // LoadRules makes the folder end in a backslash, and without this step the search below would
  // stop at that last character and return an empty name.
  if (!folder.empty() && folder.back() == '\\') folder.remove_suffix(1);
  const auto cut = folder.find_last_of("/\\:");
  // "Leagues\Season70\" gives "Season70", and so does "C:Season70". Without a separator the whole
  // text is the name; npos has to be tested first, since npos + 1 wraps to 0.
  return std::string(cut == std::string_view::npos ? folder : folder.substr(cut + 1));
}

// Asks without touching the disk, so that LoadRules can refuse a missing league before any file is
// opened.
bool FolderIsThere(const HostPaths& files, std::string_view folder) {
  if (Trim(folder).empty()) return false;
  std::error_code ec;
  // The overload with an error code reports a failed query as false instead of throwing, so an
  // unreadable path counts as a missing folder.
  return std::filesystem::is_directory(files.ToHost(folder), ec);
}

// A league package may still carry its schedule under the old name "SKED": the
// first load copies it to "SKED.skd". Both files are created when missing, as the
// measuring always did.
void MigrateOldSchedule(const HostPaths& files, const LeagueData& league) {
  const auto newPath = LeagueFile(files, league, "SKED.skd");
  const auto oldPath = LeagueFile(files, league, "SKED");
  // Both RecordFile objects are temporaries that end with their statement, so neither is still
  // alive when the schedule is replaced below.
  const std::int64_t newLength = RecordFile(newPath, 1).FileLength();
  const std::int64_t oldLength = RecordFile(oldPath, 1).FileLength();
  // Copies when the new file is as good as empty and the old one has content: lengths 0 and 5000
  // copy, while a new file of 100 or more is left alone. After such a copy the new file is over
  // 100 long, so the next load does not overwrite later changes. The old file stays in place.
  if (newLength < 100 && oldLength > 100) ReplaceFileContents(newPath, ReadAllBytes(oldPath));
}

// Marker groups and range repairs, in the order the loader has always applied
// them: several groups share fields, and the later group wins.
void CompleteRules(const HostPaths& files, SetupState& setup, LeagueData& league, bool mayLoadTeams) {
  LeagueRules& r = league.Rules;
  Apply(r, RulesGroupRun::Rosters);

  // Playoff shootout follows the playoff overtime kind.
  if (r.PlayoffOTType == 1) {
    // Kind 1 clears any shootout setting. Kinds 0 and 2 need one, so a stored 0 becomes 4, while a
    // stored 1 to 3 is kept.
    r.PlayoffShootout = 0;
  } else if ((r.PlayoffOTType == 0 || r.PlayoffOTType == 2) && r.PlayoffShootout == 0) {
    r.PlayoffShootout = 4;  // "6 Shooters"
  }

  Apply(r, RulesGroupRun::ScheduleFile);
  // The schedule file name comes with league packages: only a bare file name in
  // the league folder is taken, never a path that would reach another folder.
  // Nor the name of another file of the league, which every save of the schedule
  // would overwrite.
  if (!IsUsableScheduleFileName(Trim(r.ScheduleFile.Text()))) r.ScheduleFile = "Sked.skd";

  // Gives PlayerHeigtToWidth its default before the switch reads it.
  Apply(r, RulesGroupRun::Display);
  // Translates the stored choice into the factor kept in LeagueData, which is not part of the
  // rules record. Choices 1 and 4 mean the same 1.4. A value above 6 matches no case and leaves
  // the factor as it was.
  switch (r.PlayerHeigtToWidth) {
    case 0: league.PlayerHeightToWidth = 1.1; break;
    case 1:
    case 4: league.PlayerHeightToWidth = 1.4; break;
    case 2: league.PlayerHeightToWidth = 1.0; break;
    case 3: league.PlayerHeightToWidth = 1.25; break;
    case 5: league.PlayerHeightToWidth = 1.5; break;
    case 6: league.PlayerHeightToWidth = 5.0 / 7.0; break;
    default: break;
  }

  Apply(r, RulesGroupRun::LeagueOptions);
  // Season year of team 1 as loaded before this call; the teams may be reloaded below.
  ApplyWithContext(r, &R::ROWStandingsMarker, 99,
                   [&] { r.ROWStandings = Team1SeasonYear(league) < 2011 ? 0 : 1; });
  // The draft limits and pause settings are not touched by any later step of this function.
  Apply(r, RulesGroupRun::DraftAndPauses);

  // Goes through the names on each load, since no marker says whether they were filled in. The raw
  // text is used so that leading blanks and zero bytes are still visible.
  for (int n = 1; n <= 36; ++n) {
    const std::string raw = r.DivisionName(n).Raw();
    // The first byte decides: a name that begins with a blank or a zero byte is replaced even if
    // letters follow. The longest default, "Division 36", takes 11 of the 15 bytes.
    if (raw[0] == ' ' || raw[0] == '\0' || IsBlankText(raw)) r.DivisionName(n) = "Division " + std::to_string(n);
  }

  Apply(r, RulesGroupRun::Standings);

  ApplyWithContext(r, &R::MajorSubMarker, 55, [&] {
    // Team 1 must be this league's before its season decides.
    if (mayLoadTeams) LoadAllTeams(files, league);
    // 1965 gives 0 and 1966 gives 1. When the teams were reloaded just above, the season tests
    // further down also see the new team 1; when MajorSubMarker was already set, they use the team
    // that was in memory.
    r.MajorSub = Team1SeasonYear(league) <= 1965 ? 0 : 1;
  });

  // Has to come before the three-on-three step: its Three = 0 and Four = 1 would otherwise undo
  // the choice made for recent seasons.
  Apply(r, RulesGroupRun::Overtime);
  // Starts from both three-on-three flags off and turns them on from season 2015. The flags for
  // four and five skaters are then cleared, so that one form of overtime is selected. For 2014 and
  // earlier, Four and Five stay as they are.
  ApplyWithContext(r, &R::ThreeOnThreeMarker, 99, [&] {
    r.Three = 0;
    r.PlayoffThree = 0;
    if (Team1SeasonYear(league) > 2014) {
      r.Three = 1;
      r.PlayoffThree = 1;
      r.Four = 0;
      r.PlayoffFour = 0;
      r.Five = 0;
      r.PlayoffFive = 0;
    }
  });
  Apply(r, RulesGroupRun::Scoreboard);
  Apply(r, RulesGroupRun::Names);

  // Uses the league kind as it stands now; the run that can reset it follows below. A value other
  // than 0 or 1 applies neither usage run.
  if (r.CollegeLeague == 1) Apply(r, RulesGroupRun::CollegeUsage);
  if (r.CollegeLeague == 0) Apply(r, RulesGroupRun::ProUsage);

  Apply(r, RulesGroupRun::PlayOptions);
  // Seasons up to 1991 give 0, and 1992 is the first that gives 1.
  ApplyWithContext(r, &R::FightInstigatorMarker, 22,
                   [&] { r.FightInstigator = Team1SeasonYear(league) <= 1991 ? 0 : 1; });
  Apply(r, RulesGroupRun::KindAndDisplay);

  // The fields passed to MendCheck have no marker, so a bad byte cannot be told from a missing
  // default and simply becomes 0.
  MendCheck(r.Standings);
  Apply(r, RulesGroupRun::Stoppages);
  MendCheck(r.NoComputerPlayCalls);
  MendCheck(r.ExhibitionRosterLimits);
  // 1979 gives 0 and 1980 gives 1. The stored choice is kept once the marker reads 33.
  ApplyWithContext(r, &R::TVTimeoutsMarker, 33, [&] { r.TVTimeouts = Team1SeasonYear(league) < 1980 ? 0 : 1; });
  MendCheck(r.GoalieConsec);
  MendCheck(r.NoFighting);
  MendCheck(r.ReuseShooters);
  // 4 is the highest value kept, the same one that the shootout rule above assigns. The two
  // overtime kinds below accept 0 to 2.
  if (r.PlayoffShootout > 4) r.PlayoffShootout = 0;
  if (r.PlayoffOTType > 2) r.PlayoffOTType = 0;
  if (r.OTType > 2) r.OTType = 0;

  Apply(r, RulesGroupRun::Era);
  // Applied before the checks on the game length, so that they test the final values; its own 3
  // periods and 20 minutes pass unchanged.
  Apply(r, RulesGroupRun::PlayRules);
  // The length of a game as the rules editor offers it: every clock, overtime and
  // statistics loop counts on it.
  if (r.Periods < 1 || r.Periods > 3) r.Periods = 3;
  // Both limits are inclusive: 30 stays, while 0 and 31 become 20.
  if (r.Minutes < 1 || r.Minutes > 30) r.Minutes = 20;
  Apply(r, RulesGroupRun::Suspension);

  // Comes last, when the rules in the league it receives are complete.
  SetPlayerPhotoFolder(files, setup, league);
  setup.PhotoFolder = Trim(setup.PhotoFolder);
  // The emptiness test has to stand first, because back() on an empty string is undefined. An
  // empty folder becomes a single backslash, and the text always ends in one, so a file name can
  // be appended directly.
  if (setup.PhotoFolder.empty() || setup.PhotoFolder.back() != '\\') setup.PhotoFolder += '\\';
}

}  // namespace

// Returns a view of the constant tables above and copies nothing; it stays valid as long as the
// program runs. The switch has no default label, which lets a compiler warn when a new run is
// added without a table.
std::span<const MarkerGroup<LeagueRules>> RulesMarkerGroups(RulesGroupRun run) {
  switch (run) {
    case RulesGroupRun::Rosters: return kRosterGroups;
    case RulesGroupRun::ScheduleFile: return kScheduleFileGroups;
    case RulesGroupRun::Display: return kDisplayGroups;
    case RulesGroupRun::LeagueOptions: return kLeagueOptionGroups;
    case RulesGroupRun::DraftAndPauses: return kDraftAndPauseGroups;
    case RulesGroupRun::Standings: return kStandingsGroups;
    case RulesGroupRun::Overtime: return kOvertimeGroups;
    case RulesGroupRun::Scoreboard: return kScoreboardGroups;
    case RulesGroupRun::Names: return kNameGroups;
    case RulesGroupRun::CollegeUsage: return kCollegeUsageGroups;
    case RulesGroupRun::ProUsage: return kProUsageGroups;
    case RulesGroupRun::PlayOptions: return kPlayOptionGroups;
    case RulesGroupRun::KindAndDisplay: return kKindAndDisplayGroups;
    case RulesGroupRun::Stoppages: return kStoppageGroups;
    case RulesGroupRun::Era: return kEraGroups;
    case RulesGroupRun::PlayRules: return kPlayRulesGroups;
    case RulesGroupRun::Suspension: return kSuspensionGroups;
  }
  // Reached just for a value outside the named runs; the empty span then gives the caller no group
  // to apply.
  return {};
}

// Works in a fixed order: normalise the folder, check that it exists, settle interrupted saves,
// bring over an old schedule, read the record, complete it. Nothing here calls SaveRules, so the
// defaults and markers filled in reach the file with a later save.
LeagueLoadResult LoadRules(const HostPaths& files, SetupState& setup, LeagueData& league) {
  // Changes the caller's LeagueFolder, also when the load then fails. An empty folder becomes a
  // single backslash.
  if (league.LeagueFolder.empty() || league.LeagueFolder.back() != '\\') league.LeagueFolder += '\\';
  league.ExportText = FolderOwnName(league.LeagueFolder);

  // The try block never sets ok; the value the result starts with stands unless the handler clears
  // it.
  LeagueLoadResult result;
  try {
    // Reading would create a missing folder; a league that is not there is a failure.
    if (!FolderIsThere(files, league.LeagueFolder)) throw std::runtime_error("league folder missing");
    // A save killed at the last session is finished or undone before anything is read.
    RecoverSaves(LeagueFile(files, league, "RKRULES").parent_path());
    // Follows the recovery, so the lengths it compares are those of settled files.
    MigrateOldSchedule(files, league);
    RecordFile file(LeagueFile(files, league, "RKRULES"), kRulesFileRecordLength);
    file.Get(1, league.Rules);
  } catch (const std::exception&) {
    // The old program pointed the league folder at the data root here, so the next
    // save wrote one league's files into another folder. The folder stays; the
    // rules take their defaults and the caller shows the failure.
    league.Rules = LeagueRules::Layout().Decode({});
    // The message uses the folder with its final backslash, as normalised above.
    result.ok = false;
    result.message = league.LeagueFolder + " is not available!";
  }
  // Runs outside the try block and on both paths, so a failed load also ends with complete rules.
  // Passing ok keeps it from loading teams out of a folder that could not be read. An exception
  // thrown in here goes to the caller.
  CompleteRules(files, setup, league, result.ok);
  return result;
}

// Writes the record as it stands in memory, not just changed fields, so the rules must have been
// loaded before one setting is altered and saved.
void SaveRules(const HostPaths& files, const LeagueData& league) {
  // Only the record's own 1984 bytes are written; the file ends after them.
  ReplaceFileContents(LeagueFile(files, league, "RKRULES"), LeagueRules::Layout().Encode(league.Rules));
}

// Returns the answer as a number, with 6 for going on, whether or not a question was needed.
// Despite its name it also writes: a changed edition is stored in the league's rules file.
int WarnLeagueFileChange(const HostPaths& files, const SetupState& setup, LeagueData& league,
                         const std::function<int(std::string_view text, std::string_view title)>& askYesNo) {
  // The same number that a Windows message box returns for its Yes button, so the answer of such a
  // box can be passed through unchanged.
  constexpr int kYes = 6;
  if (league.Rules.EditionStamp == setup.EditionYear) return kYes;
  // Stamped before asking: the warning comes once per edition and league, whatever the answer.
  league.Rules.EditionStamp = static_cast<std::int16_t>(setup.EditionYear);
  // Saved before the question appears, so a failure to write is raised before the user is asked
  // anything.
  SaveRules(files, league);
  const std::string text =
      "Warning! Making league roster changes may impact exporting and importing league files to and from a "
      "league commissioner!\r\rContinue?";
  // Without a callback there is nobody to ask, and the change counts as accepted. Calling an empty
  // std::function would throw, hence the test.
  return askYesNo ? askYesNo(text, "Warning: League File Change Impact!") : kYes;
}

}  // namespace kvx
