/*
 * Maps the fixed-length team and arena sound records to their fields, and supplies defaults for
 * the parts of a team record that a marker byte guards. The layout tables tie byte ranges to
 * members; the marker tables pair a marker byte and its value with a function that fills the
 * guarded fields from the same record. The loader takes the three marker tables in sequence on one
 * record, so later defaults can rest on fields that earlier ones filled.
 */
#include "league/TeamRecord.h"

#include <string>
#include <string_view>

#include "platform/text/Basic.h"

namespace kvx {

// Each row gives offset, length, name and member, and starts where the row before it ends: PIM at
// 8 takes 2 bytes, so TOI starts at 10. Five 2-byte counters, three 4-byte times and seventeen
// more 2-byte counters make 10 + 12 + 34 = 56 bytes, the length that the team record's statistics
// arrays count on.
const RecordLayout<TeamStatLine>& TeamStatLine::Layout() {
  // A function-local static is built once, on the first call, and lives until the program ends, so
  // callers may keep the reference.
  static const RecordLayout<TeamStatLine> layout{kTeamStatLineLength, {
        {0, 2, "GP", &TeamStatLine::GP},
        {2, 2, "Starts", &TeamStatLine::Starts},
        {4, 2, "Goals", &TeamStatLine::Goals},
        {6, 2, "Assists", &TeamStatLine::Assists},
        {8, 2, "PIM", &TeamStatLine::PIM},
        {10, 4, "TOI", &TeamStatLine::TOI},
        {14, 4, "PPTOI", &TeamStatLine::PPTOI},
        {18, 4, "PKTOI", &TeamStatLine::PKTOI},
        {22, 2, "Shifts", &TeamStatLine::Shifts},
        {24, 2, "SOG", &TeamStatLine::SOG},
        {26, 2, "PPG", &TeamStatLine::PPG},
        {28, 2, "PPA", &TeamStatLine::PPA},
        {30, 2, "SHG", &TeamStatLine::SHG},
        {32, 2, "SHA", &TeamStatLine::SHA},
        {34, 2, "FOW", &TeamStatLine::FOW},
        {36, 2, "FOL", &TeamStatLine::FOL},
        {38, 2, "GWG", &TeamStatLine::GWG},
        {40, 2, "MissedShots", &TeamStatLine::MissedShots},
        {42, 2, "PenShotAtt", &TeamStatLine::PenShotAtt},
        {44, 2, "PenShotGoals", &TeamStatLine::PenShotGoals},
        {46, 2, "Giveaways", &TeamStatLine::Giveaways},
        {48, 2, "ENG", &TeamStatLine::ENG},
        {50, 2, "Hits", &TeamStatLine::Hits},
        {52, 2, "Blocks", &TeamStatLine::Blocks},
        {54, 2, "Takeaways", &TeamStatLine::Takeaways},
  }};
  return layout;
}

// The stored record is packed: HomeForeColor takes 4 bytes from the odd offset 65, where a
// compiler would normally align it. The struct therefore can't be copied over the record as a
// block, and fields go through this table one by one. Changing a length means moving the offsets
// of the rows after it, which would no longer match existing files.
const RecordLayout<TeamRecord>& TeamRecord::Layout() {
  // An array takes one row covering its elements: Roster is 50 x 2 = 100 bytes, StatsFor 2 x 56 =
  // 112, PeriodGoals 2 x 10 x 2 = 40. Reserved fields have rows as well, so that their bytes
  // survive a read and a write. The last row ends at 1480 + 20 = 1500.
  static const RecordLayout<TeamRecord> layout{kTeamRecordLength, {
        {0, 2, "InUse", &TeamRecord::InUse},
        {2, 20, "City", &TeamRecord::City},
        {22, 20, "Nickname", &TeamRecord::Nickname},
        {42, 20, "OldCoach", &TeamRecord::OldCoach},
        {62, 3, "Abbrev", &TeamRecord::Abbrev},
        {65, 4, "HomeForeColor", &TeamRecord::HomeForeColor},
        {69, 4, "HomeBackColor", &TeamRecord::HomeBackColor},
        {73, 2, "SeasonYear", &TeamRecord::SeasonYear},
        {75, 1, "TeamType", &TeamRecord::TeamType},
        {76, 96, "SpareRecords", &TeamRecord::SpareRecords},
        {172, 100, "Roster", &TeamRecord::Roster},
        {272, 112, "StatsFor", &TeamRecord::StatsFor},
        {384, 112, "StatsAgainst", &TeamRecord::StatsAgainst},
        {496, 2, "Wins", &TeamRecord::Wins},
        {498, 2, "Losses", &TeamRecord::Losses},
        {500, 2, "Ties", &TeamRecord::Ties},
        {502, 2, "OverTimeLosses", &TeamRecord::OverTimeLosses},
        {504, 2, "Byte504", &TeamRecord::Byte504},
        {506, 1, "HomeWins", &TeamRecord::HomeWins},
        {507, 1, "HomeLosses", &TeamRecord::HomeLosses},
        {508, 1, "DivisionWins", &TeamRecord::DivisionWins},
        {509, 1, "DivisionLosses", &TeamRecord::DivisionLosses},
        {510, 58, "ExtraStatLine", &TeamRecord::ExtraStatLine},
        {568, 2, "Integer568", &TeamRecord::Integer568},
        {570, 30, "Arena", &TeamRecord::Arena},
        {600, 1, "ScheduleStrength", &TeamRecord::ScheduleStrength},
        {601, 40, "LogoFile", &TeamRecord::LogoFile},
        {641, 1, "RoadColorMarker", &TeamRecord::RoadColorMarker},
        {642, 4, "RoadForeColor", &TeamRecord::RoadForeColor},
        {646, 4, "RoadBackColor", &TeamRecord::RoadBackColor},
        {650, 40, "IceGraphic", &TeamRecord::IceGraphic},
        {690, 1, "Byte690", &TeamRecord::Byte690},
        {691, 40, "PeriodGoals", &TeamRecord::PeriodGoals},
        {731, 1, "Byte731", &TeamRecord::Byte731},
        {732, 4, "ThirdColor", &TeamRecord::ThirdColor},
        {736, 1, "Byte736", &TeamRecord::Byte736},
        {737, 2, "Integer737", &TeamRecord::Integer737},
        {739, 2, "Integer739", &TeamRecord::Integer739},
        {741, 1, "Byte741", &TeamRecord::Byte741},
        {742, 112, "HomeStats", &TeamRecord::HomeStats},
        {854, 1, "AkaMarker", &TeamRecord::AkaMarker},
        {855, 9, "Aka", &TeamRecord::Aka},
        {864, 119, "String864", &TeamRecord::String864},
        {983, 1, "CollegeMark", &TeamRecord::CollegeMark},
        {984, 50, "Email", &TeamRecord::Email},
        {1034, 1, "CoachMarker", &TeamRecord::CoachMarker},
        {1035, 41, "Coach", &TeamRecord::Coach},
        {1076, 1, "ChancesMarker", &TeamRecord::ChancesMarker},
        {1077, 2, "ScoringChances", &TeamRecord::ScoringChances},
        {1079, 2, "ChancesAgainst", &TeamRecord::ChancesAgainst},
        {1081, 1, "EmailMarker", &TeamRecord::EmailMarker},
        {1082, 30, "String1082", &TeamRecord::String1082},
        {1112, 1, "Byte1112", &TeamRecord::Byte1112},
        {1113, 1, "StrengthGoalsMarker", &TeamRecord::StrengthGoalsMarker},
        {1114, 2, "MajorPenalties", &TeamRecord::MajorPenalties},
        {1116, 2, "MinorPenalties", &TeamRecord::MinorPenalties},
        {1118, 2, "Integer1118", &TeamRecord::Integer1118},
        {1120, 2, "Misconducts", &TeamRecord::Misconducts},
        {1122, 2, "GameMisconducts", &TeamRecord::GameMisconducts},
        {1124, 2, "Integer1124", &TeamRecord::Integer1124},
        {1126, 2, "Byte1126", &TeamRecord::Byte1126},
        {1128, 2, "Byte1128", &TeamRecord::Byte1128},
        {1130, 4, "StrengthGoals5on5", &TeamRecord::StrengthGoals5on5},
        {1134, 2, "StrengthGoals5on4", &TeamRecord::StrengthGoals5on4},
        {1136, 2, "StrengthGoals5on3", &TeamRecord::StrengthGoals5on3},
        {1138, 2, "StrengthGoals4on4", &TeamRecord::StrengthGoals4on4},
        {1140, 2, "StrengthGoals4on3", &TeamRecord::StrengthGoals4on3},
        {1142, 2, "StrengthGoals3on3", &TeamRecord::StrengthGoals3on3},
        {1144, 2, "StrengthGoals3on4", &TeamRecord::StrengthGoals3on4},
        {1146, 2, "StrengthGoals3on5", &TeamRecord::StrengthGoals3on5},
        {1148, 2, "StrengthGoals4on5", &TeamRecord::StrengthGoals4on5},
        {1150, 2, "StrengthGoalsEmptyNet", &TeamRecord::StrengthGoalsEmptyNet},
        {1152, 2, "StrengthGoalsPenaltyShot", &TeamRecord::StrengthGoalsPenaltyShot},
        {1154, 4, "PowerPlays", &TeamRecord::PowerPlays},
        {1158, 4, "PowerPlayGoalsFor", &TeamRecord::PowerPlayGoalsFor},
        {1162, 4, "ShortHanded", &TeamRecord::ShortHanded},
        {1166, 4, "PowerPlayGoalsAgainst", &TeamRecord::PowerPlayGoalsAgainst},
        {1170, 1, "ShootoutWins", &TeamRecord::ShootoutWins},
        {1171, 1, "Shutouts", &TeamRecord::Shutouts},
        {1172, 4, "Fights", &TeamRecord::Fights},
        {1176, 1, "LogoMarker", &TeamRecord::LogoMarker},
        {1177, 1, "HomeTies", &TeamRecord::HomeTies},
        {1178, 1, "HomeOverTimeLosses", &TeamRecord::HomeOverTimeLosses},
        {1179, 2, "Streak", &TeamRecord::Streak},
        {1181, 11, "LastResults", &TeamRecord::LastResults},
        {1192, 1, "Byte1192", &TeamRecord::Byte1192},
        {1193, 40, "HomeGoalSound", &TeamRecord::HomeGoalSound},
        {1233, 1, "HomeGoalSoundSet", &TeamRecord::HomeGoalSoundSet},
        {1234, 1, "LowUsageMarker", &TeamRecord::LowUsageMarker},
        {1235, 1, "StreakMarker", &TeamRecord::StreakMarker},
        {1236, 1, "TimeZoneMarker", &TeamRecord::TimeZoneMarker},
        {1237, 1, "TimeZone", &TeamRecord::TimeZone},
        {1238, 40, "IceGraphicHorizontal", &TeamRecord::IceGraphicHorizontal},
        {1278, 1, "IceGraphicMarker", &TeamRecord::IceGraphicMarker},
        {1279, 1, "UniformMarker", &TeamRecord::UniformMarker},
        {1280, 100, "Uniform", &TeamRecord::Uniform},
        {1380, 1, "CoachPhotoMarker", &TeamRecord::CoachPhotoMarker},
        {1381, 50, "CoachPhoto", &TeamRecord::CoachPhoto},
        {1431, 40, "ArenaPhoto", &TeamRecord::ArenaPhoto},
        {1471, 1, "ArenaMarker", &TeamRecord::ArenaMarker},
        {1472, 1, "RealRecordMarker", &TeamRecord::RealRecordMarker},
        {1473, 1, "RealWins", &TeamRecord::RealWins},
        {1474, 1, "RealLosses", &TeamRecord::RealLosses},
        {1475, 1, "RealTies", &TeamRecord::RealTies},
        {1476, 1, "RealOverTimeLosses", &TeamRecord::RealOverTimeLosses},
        {1477, 1, "AnthemMarker", &TeamRecord::AnthemMarker},
        {1478, 1, "Anthem", &TeamRecord::Anthem},
        {1479, 1, "Byte1479", &TeamRecord::Byte1479},
        {1480, 20, "Bytes1480", &TeamRecord::Bytes1480},
  }};
  return layout;
}

// One marker byte and 310 names of 50 characters make 1 + 15500 = 15501 bytes, where the tail
// begins. The tail's length is derived from the two constants, 30000 - 15501 = 14499, so it
// follows a change to either.
const RecordLayout<TeamSounds>& TeamSounds::Layout() {
  static const RecordLayout<TeamSounds> layout{kTeamSoundsLength, {
        {0, 1, "SoundsMarker", &TeamSounds::SoundsMarker},
        {1, 15500, "SoundFile", &TeamSounds::SoundFile},
        {kTeamSoundsDataLength, kTeamSoundsLength - kTeamSoundsDataLength, "Bytes15501", &TeamSounds::Bytes15501},
  }};
  return layout;
}

// Clears the 40 bytes at offsets 1114 to 1153 of the stored record. StrengthGoalsMarker itself is
// left alone, and so are the power-play totals that start at 1154.
void ClearStrengthGoals(TeamRecord& t) {
  t.MajorPenalties = 0;
  t.MinorPenalties = 0;
  t.Integer1118 = 0;
  t.Misconducts = 0;
  t.GameMisconducts = 0;
  t.Integer1124 = 0;
  // Fill covers both elements, so the season and the current game are cleared together.
  t.Byte1126.Fill(0);
  t.Byte1128.Fill(0);
  // Held in 16-bit elements, unlike the other strength tables, so it can't join the pointer list
  // below.
  t.StrengthGoals5on5.Fill(0);
  // These ten tables share one type, which lets their addresses form a single list. A new strength
  // table of bytes has to be added here to be cleared with the rest.
  for (auto* goals : {&t.StrengthGoals5on4, &t.StrengthGoals5on3, &t.StrengthGoals4on4, &t.StrengthGoals4on3,
                      &t.StrengthGoals3on3, &t.StrengthGoals3on4, &t.StrengthGoals3on5, &t.StrengthGoals4on5,
                      &t.StrengthGoalsEmptyNet, &t.StrengthGoalsPenaltyShot}) {
    goals->Fill(0);
  }
}

// Leaves RealRecordMarker as it is, so the loader can also call this on a record whose marker is
// already set.
void ClearRealRecord(TeamRecord& t) {
  t.RealWins = 0;
  t.RealLosses = 0;
  t.RealTies = 0;
  t.RealOverTimeLosses = 0;
}

namespace {

// The city is a fixed 20-character field; its padding would spoil the anthem comparison and end up
// inside the default file names.
std::string TrimmedCity(const TeamRecord& t) { return Trim(t.City.Text()); }

// Teams of these cities play the second anthem at home.
bool PlaysSecondAnthem(const std::string& city) {
  constexpr std::string_view kCities[] = {"Canada",   "Toronto",   "Montreal", "Ottawa",  "Winnipeg",
                                          "Alberta",  "Vancouver", "Calgary",  "Edmonton"};
  for (std::string_view c : kCities) {
    // The whole name must match, including case: "Toronto" is found, "TORONTO" is not.
    if (city == c) return true;
  }
  return false;
}

// "rink.jpg" gives "rink-h.jpg": the horizontal picture sits beside the vertical one.
void SetHorizontalIceGraphic(TeamRecord& t) {
  const std::string vertical = Trim(t.IceGraphic.Text());
  // Signed, so that n - 4 below can't wrap around for a short name.
  const long n = static_cast<long>(vertical.size());
  // Counts on a dot and a three-letter extension. For "rink.jpg" n is 8: Left keeps the 4
  // characters "rink", and Right supplies "jpg". A name of 4 characters or fewer has nothing
  // before the extension, and the horizontal field keeps its value.
  if (n > 4) t.IceGraphicHorizontal = Left(vertical, n - 4) + "-h." + Right(vertical, 3);
}

// Each row holds a marker's name, its member, the value that says the group is filled, and the
// function that fills it. These defaults need only the record as read: the coach comes from
// OldCoach, the road colors from the home colors and the anthem from the city.
constexpr MarkerGroup<TeamRecord> kMarkerGroupsOnRead[] = {
    {"AnthemMarker", &TeamRecord::AnthemMarker, 199,
     [](TeamRecord& t) { t.Anthem = PlaysSecondAnthem(TrimmedCity(t)) ? 1 : 0; }},
    {"AkaMarker", &TeamRecord::AkaMarker, 99, [](TeamRecord& t) { t.Aka.Fill(FixedString<3>()); }},
    {"ChancesMarker", &TeamRecord::ChancesMarker, 111,
     [](TeamRecord& t) {
       // One marker guards both counters, so they are reset together.
       t.ScoringChances = 0;
       t.ChancesAgainst = 0;
     }},
    {"EmailMarker", &TeamRecord::EmailMarker, 222, [](TeamRecord& t) { t.Email = ""; }},
    {"CoachMarker", &TeamRecord::CoachMarker, 99, [](TeamRecord& t) { t.Coach = t.OldCoach.Text(); }},
    {"StreakMarker", &TeamRecord::StreakMarker, 99, [](TeamRecord& t) { t.Streak = 0; }},
    {"StrengthGoalsMarker", &TeamRecord::StrengthGoalsMarker, 99, &ClearStrengthGoals},
    {"RoadColorMarker", &TeamRecord::RoadColorMarker, 1,
     [](TeamRecord& t) {
       // Without road colors of its own a team starts with the home pair; text and background are
       // copied together so they still go with each other.
       t.RoadForeColor = t.HomeForeColor;
       t.RoadBackColor = t.HomeBackColor;
     }},
};

// CoachPhotoMarker reads the coach name, which CoachMarker above fills first.
constexpr MarkerGroup<TeamRecord> kMarkerGroupsAfterGamePlan[] = {
    {"ArenaMarker", &TeamRecord::ArenaMarker, 199, [](TeamRecord& t) { t.ArenaPhoto = "Arena.jpg"; }},
    {"RealRecordMarker", &TeamRecord::RealRecordMarker, 199, &ClearRealRecord},
    {"UniformMarker", &TeamRecord::UniformMarker, 99,
     [](TeamRecord& t) {
       // Element 1 is the road uniform and 2 the home one: city "Boston" gives
       // "Uni-Road-Boston.jpg" and "Uni-Home-Boston.jpg". The longest result is 9 + 20 + 4 = 33
       // characters, within the field's 50.
       t.Uniform(1) = "Uni-Road-" + TrimmedCity(t) + ".jpg";
       t.Uniform(2) = "Uni-Home-" + TrimmedCity(t) + ".jpg";
     }},
    {"CoachPhotoMarker", &TeamRecord::CoachPhotoMarker, 99,
     [](TeamRecord& t) { t.CoachPhoto = Trim(t.Coach.Text()) + ".jpg"; }},
};

// The logo default is the city plus "1.jpg", as in "Boston1.jpg", at most 25 of the field's 40
// characters. The rink row derives its name from IceGraphic, so that field must hold its final
// value by this point.
constexpr MarkerGroup<TeamRecord> kMarkerGroupsBeforeRoster[] = {
    {"LogoMarker", &TeamRecord::LogoMarker, 11, [](TeamRecord& t) { t.LogoFile = TrimmedCity(t) + "1.jpg"; }},
    {"IceGraphicMarker", &TeamRecord::IceGraphicMarker, 99, &SetHorizontalIceGraphic},
};

}  // namespace

// The spans of these three functions view constant tables that last for the whole run, so nothing
// is copied and a caller may hold on to them. Rows come in table order.
std::span<const MarkerGroup<TeamRecord>> TeamMarkerGroupsOnRead() { return kMarkerGroupsOnRead; }
std::span<const MarkerGroup<TeamRecord>> TeamMarkerGroupsAfterGamePlan() { return kMarkerGroupsAfterGamePlan; }
std::span<const MarkerGroup<TeamRecord>> TeamMarkerGroupsBeforeRoster() { return kMarkerGroupsBeforeRoster; }

}  // namespace kvx
