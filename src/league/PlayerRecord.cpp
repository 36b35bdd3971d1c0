/*
 * Describes how a player and his stat lines lie in fixed-length records, and holds the table of
 * repairs for old player records. The two Layout functions tie byte offsets to members. The marker
 * groups work on a PlayerRecord in memory instead: each names a mark byte, a value and a function
 * that gives some fields a starting value or copies them from an older place. PlayerMarkerGroups
 * hands this table to the caller, who decides which repairs to run; nothing here compares or sets
 * a mark.
 */
#include "league/PlayerRecord.h"

namespace kvx {

// Maps one stat line of 58 bytes. The entries run without gap or overlap, each offset being the
// one before plus its length: Assists at 3 takes 2 bytes, so PlusMinus stands at 5. Widening a
// field would move each field behind it, and records already written would be read wrongly. The
// width also limits the value: Goals has one byte, so at most 256 different values, while Assists
// has two.
const RecordLayout<StatLine>& StatLine::Layout() {
  // A local static is built on the first call and shared by later ones, and C++ builds it just
  // once even when several threads arrive together. Each entry gives offset, length, name and
  // member, so a change to a member's type must be matched here.
  static const RecordLayout<StatLine> layout{kStatLineLength, {
        {0, 1, "GP", &StatLine::GP},
        {1, 1, "Starts", &StatLine::Starts},
        {2, 1, "Goals", &StatLine::Goals},
        {3, 2, "Assists", &StatLine::Assists},
        {5, 2, "PlusMinus", &StatLine::PlusMinus},
        {7, 2, "PIM", &StatLine::PIM},
        {9, 4, "TOI", &StatLine::TOI},
        {13, 4, "PPTOI", &StatLine::PPTOI},
        {17, 4, "PKTOI", &StatLine::PKTOI},
        {21, 2, "Shifts", &StatLine::Shifts},
        {23, 2, "SOG", &StatLine::SOG},
        {25, 1, "PPG", &StatLine::PPG},
        {26, 1, "PPA", &StatLine::PPA},
        {27, 1, "SHG", &StatLine::SHG},
        {28, 1, "SHA", &StatLine::SHA},
        {29, 2, "FOW", &StatLine::FOW},
        {31, 2, "FOL", &StatLine::FOL},
        {33, 1, "GWG", &StatLine::GWG},
        {34, 2, "MissedShots", &StatLine::MissedShots},
        {36, 1, "PenShotAtt", &StatLine::PenShotAtt},
        {37, 1, "PenShotGoals", &StatLine::PenShotGoals},
        {38, 2, "Giveaways", &StatLine::Giveaways},
        {40, 1, "ENG", &StatLine::ENG},
        {41, 2, "Hits", &StatLine::Hits},
        {43, 2, "Blocks", &StatLine::Blocks},
        {45, 2, "Takeaways", &StatLine::Takeaways},
        {47, 2, "GA", &StatLine::GA},
        {49, 1, "PenShotsFaced", &StatLine::PenShotsFaced},
        {50, 1, "PenShotSaves", &StatLine::PenShotSaves},
        {51, 1, "Wins", &StatLine::Wins},
        {52, 1, "Losses", &StatLine::Losses},
        {53, 1, "Ties", &StatLine::Ties},
        {54, 2, "Saves", &StatLine::Saves},
        {56, 1, "Shutouts", &StatLine::Shutouts},
        {57, 1, "OTLosses", &StatLine::OTLosses},
  }};
  // This refers to the one static object, so a caller may keep the reference for the rest of the
  // run.
  return layout;
}

// Maps the whole player record, again without gaps, up to the end of UserSalary at 1496 + 4 =
// 1500. Bytes with only a number for a name are listed too, so no byte in that range lacks a
// member. Stats, HomeStats and GameHighs take 174 bytes each, three times the 58 of a StatLine;
// Stats starts at 146, and 146 + 174 = 320 is where HomeStats starts. A longer StatLine would
// upset these offsets and those after them.
const RecordLayout<PlayerRecord>& PlayerRecord::Layout() {
  // The mark bytes are ordinary entries here and may lie far from the fields they belong to:
  // UsageFixMark at 133 goes with AlwaysActive at 77, EmergencyOnly at 1155 and PullFatigue at
  // 1461. A number in a name is no sure guide to the offset, since Byte52 is at 52 but Tendency912
  // is at 791.
  static const RecordLayout<PlayerRecord> layout{kPlayerRecordLength, {
        {0, 2, "PlayerNumber", &PlayerRecord::PlayerNumber},
        {2, 2, "Team", &PlayerRecord::Team},
        {4, 1, "Status", &PlayerRecord::Status},
        {5, 15, "FirstName", &PlayerRecord::FirstName},
        {20, 15, "LastName", &PlayerRecord::LastName},
        {35, 15, "ShortName", &PlayerRecord::ShortName},
        {50, 2, "Year", &PlayerRecord::Year},
        {52, 1, "Byte52", &PlayerRecord::Byte52},
        {53, 1, "Age", &PlayerRecord::Age},
        {54, 4, "Salary", &PlayerRecord::Salary},
        {58, 2, "RatingFixStamp", &PlayerRecord::RatingFixStamp},
        {60, 1, "PhotoFixMark", &PlayerRecord::PhotoFixMark},
        {61, 1, "Byte61", &PlayerRecord::Byte61},
        {62, 3, "RealLifeTeam", &PlayerRecord::RealLifeTeam},
        {65, 1, "RealLifeTeamFixMark", &PlayerRecord::RealLifeTeamFixMark},
        {66, 1, "FormMark", &PlayerRecord::FormMark},
        {67, 2, "FormModifier", &PlayerRecord::FormModifier},
        {69, 2, "UniformNumber", &PlayerRecord::UniformNumber},
        {71, 1, "UniformFixMark", &PlayerRecord::UniformFixMark},
        {72, 1, "Byte72", &PlayerRecord::Byte72},
        {73, 1, "DraftTeamMark", &PlayerRecord::DraftTeamMark},
        {74, 1, "SportsFixMark", &PlayerRecord::SportsFixMark},
        {75, 1, "Enforcer", &PlayerRecord::Enforcer},
        {76, 1, "EnforcerFixMark", &PlayerRecord::EnforcerFixMark},
        {77, 1, "AlwaysActive", &PlayerRecord::AlwaysActive},
        {78, 4, "CollegeClass", &PlayerRecord::CollegeClass},
        {82, 1, "SkedValue", &PlayerRecord::SkedValue},
        {83, 6, "Position", &PlayerRecord::Position},
        {89, 1, "AvailStartMonth", &PlayerRecord::AvailStartMonth},
        {90, 1, "AvailEndMonth", &PlayerRecord::AvailEndMonth},
        {91, 1, "AvailStartDay", &PlayerRecord::AvailStartDay},
        {92, 1, "AvailEndDay", &PlayerRecord::AvailEndDay},
        {93, 5, "InactiveStartMonth", &PlayerRecord::InactiveStartMonth},
        {98, 5, "InactiveStartDay", &PlayerRecord::InactiveStartDay},
        {103, 5, "InactiveStopMonth", &PlayerRecord::InactiveStopMonth},
        {108, 5, "InactiveStopDay", &PlayerRecord::InactiveStopDay},
        {113, 1, "Faceoff", &PlayerRecord::Faceoff},
        {114, 1, "Passing", &PlayerRecord::Passing},
        {115, 1, "ShotIn", &PlayerRecord::ShotIn},
        {116, 1, "ShotOut", &PlayerRecord::ShotOut},
        {117, 1, "Skate", &PlayerRecord::Skate},
        {118, 1, "PenShot", &PlayerRecord::PenShot},
        {119, 1, "Sports", &PlayerRecord::Sports},
        {120, 1, "Block", &PlayerRecord::Block},
        {121, 1, "Hit", &PlayerRecord::Hit},
        {122, 1, "ForceTO", &PlayerRecord::ForceTO},
        {123, 1, "Byte123", &PlayerRecord::Byte123},
        {124, 1, "PenaltyKill", &PlayerRecord::PenaltyKill},
        {125, 1, "Goalie", &PlayerRecord::Goalie},
        {126, 1, "Offense", &PlayerRecord::Offense},
        {127, 1, "Defense", &PlayerRecord::Defense},
        {128, 5, "Bytes128", &PlayerRecord::Bytes128},
        {133, 1, "UsageFixMark", &PlayerRecord::UsageFixMark},
        {134, 1, "CombinedPlayer", &PlayerRecord::CombinedPlayer},
        {135, 5, "CombinedTeams", &PlayerRecord::CombinedTeams},
        {140, 5, "Bytes140", &PlayerRecord::Bytes140},
        {145, 1, "Durability", &PlayerRecord::Durability},
        {146, 174, "Stats", &PlayerRecord::Stats},
        {320, 174, "HomeStats", &PlayerRecord::HomeStats},
        {494, 174, "GameHighs", &PlayerRecord::GameHighs},
        {668, 1, "Byte668", &PlayerRecord::Byte668},
        {669, 3, "Stars", &PlayerRecord::Stars},
        {672, 1, "PointStreak", &PlayerRecord::PointStreak},
        {673, 1, "GoalStreak", &PlayerRecord::GoalStreak},
        {674, 1, "AssistStreak", &PlayerRecord::AssistStreak},
        {675, 1, "ShotStreak", &PlayerRecord::ShotStreak},
        {676, 1, "NoMiscStreak", &PlayerRecord::NoMiscStreak},
        {677, 1, "ShutoutStreak", &PlayerRecord::ShutoutStreak},
        {678, 1, "SaveStreak", &PlayerRecord::SaveStreak},
        {679, 4, "MajorPenalties", &PlayerRecord::MajorPenalties},
        {683, 2, "Misconducts", &PlayerRecord::Misconducts},
        {685, 2, "GameMisconducts", &PlayerRecord::GameMisconducts},
        {687, 2, "MatchPenalties", &PlayerRecord::MatchPenalties},
        {689, 2, "GamesSuspended", &PlayerRecord::GamesSuspended},
        {691, 2, "GameHighPoints", &PlayerRecord::GameHighPoints},
        {693, 1, "Byte693", &PlayerRecord::Byte693},
        {694, 1, "InjuredUntilMonth", &PlayerRecord::InjuredUntilMonth},
        {695, 1, "InjuredUntilDay", &PlayerRecord::InjuredUntilDay},
        {696, 1, "GameCounter", &PlayerRecord::GameCounter},
        {697, 1, "Byte697", &PlayerRecord::Byte697},
        {698, 3, "TeamAbbrev", &PlayerRecord::TeamAbbrev},
        {701, 1, "Byte701", &PlayerRecord::Byte701},
        {702, 1, "LeagueKind", &PlayerRecord::LeagueKind},
        {703, 30, "ForwardUnits", &PlayerRecord::ForwardUnits},
        {733, 30, "DefenseUnits", &PlayerRecord::DefenseUnits},
        {763, 1, "XADepth", &PlayerRecord::XADepth},
        {764, 1, "ShootoutOrder", &PlayerRecord::ShootoutOrder},
        {765, 1, "LWDepth", &PlayerRecord::LWDepth},
        {766, 1, "RWDepth", &PlayerRecord::RWDepth},
        {767, 1, "CDepth", &PlayerRecord::CDepth},
        {768, 1, "DDepth", &PlayerRecord::DDepth},
        {769, 1, "GDepth", &PlayerRecord::GDepth},
        {770, 1, "PPLWDepth", &PlayerRecord::PPLWDepth},
        {771, 1, "PPRWDepth", &PlayerRecord::PPRWDepth},
        {772, 1, "PPCDepth", &PlayerRecord::PPCDepth},
        {773, 1, "PPDDepth", &PlayerRecord::PPDDepth},
        {774, 1, "PKLWDepth", &PlayerRecord::PKLWDepth},
        {775, 1, "PKCDepth", &PlayerRecord::PKCDepth},
        {776, 1, "PKRWDepth", &PlayerRecord::PKRWDepth},
        {777, 1, "HeightFeet", &PlayerRecord::HeightFeet},
        {778, 1, "HeightInches", &PlayerRecord::HeightInches},
        {779, 2, "Weight", &PlayerRecord::Weight},
        {781, 3, "Fights", &PlayerRecord::Fights},
        {784, 1, "TendencyMark", &PlayerRecord::TendencyMark},
        {785, 1, "ShotTendency", &PlayerRecord::ShotTendency},
        {786, 1, "PKFixMark", &PlayerRecord::PKFixMark},
        {787, 1, "Byte787", &PlayerRecord::Byte787},
        {788, 1, "PenetrateTendency", &PlayerRecord::PenetrateTendency},
        {789, 1, "DeflectTendency", &PlayerRecord::DeflectTendency},
        {790, 1, "RushTendency", &PlayerRecord::RushTendency},
        {791, 1, "Tendency912", &PlayerRecord::Tendency912},
        {792, 1, "Tendency913", &PlayerRecord::Tendency913},
        {793, 1, "Tendency914", &PlayerRecord::Tendency914},
        {794, 1, "Tendency915", &PlayerRecord::Tendency915},
        {795, 1, "Byte795", &PlayerRecord::Byte795},
        {796, 2, "ForwardUnits3Man", &PlayerRecord::ForwardUnits3Man},
        {798, 2, "DefenseUnits3Man", &PlayerRecord::DefenseUnits3Man},
        {800, 3, "String800", &PlayerRecord::String800},
        {803, 1, "OnIceFixMark", &PlayerRecord::OnIceFixMark},
        {804, 4, "OnIceGoals", &PlayerRecord::OnIceGoals},
        {808, 4, "OnIceShots", &PlayerRecord::OnIceShots},
        {812, 4, "OnIceMissed", &PlayerRecord::OnIceMissed},
        {816, 4, "OnIceBlocked", &PlayerRecord::OnIceBlocked},
        {820, 4, "GoalieStreak", &PlayerRecord::GoalieStreak},
        {824, 1, "InjuryProne", &PlayerRecord::InjuryProne},
        {825, 4, "MinorPenalties", &PlayerRecord::MinorPenalties},
        {829, 25, "PhotoFile", &PlayerRecord::PhotoFile},
        {854, 150, "SavedForwardUnits", &PlayerRecord::SavedForwardUnits},
        {1004, 150, "SavedDefenseUnits", &PlayerRecord::SavedDefenseUnits},
        {1154, 1, "Suspension", &PlayerRecord::Suspension},
        {1155, 1, "EmergencyOnly", &PlayerRecord::EmergencyOnly},
        {1156, 1, "Byte1156", &PlayerRecord::Byte1156},
        {1157, 1, "EraFixMark", &PlayerRecord::EraFixMark},
        {1158, 200, "DressDates", &PlayerRecord::DressDates},
        {1358, 24, "ShotsByKind", &PlayerRecord::ShotsByKind},
        {1382, 12, "GoalsByKind", &PlayerRecord::GoalsByKind},
        {1394, 1, "CountersFixMark", &PlayerRecord::CountersFixMark},
        {1395, 1, "Counters2FixMark", &PlayerRecord::Counters2FixMark},
        {1396, 4, "PPChances", &PlayerRecord::PPChances},
        {1400, 1, "NicknameFixMark", &PlayerRecord::NicknameFixMark},
        {1401, 25, "Nickname", &PlayerRecord::Nickname},
        {1426, 1, "LastGameFixMark", &PlayerRecord::LastGameFixMark},
        {1427, 1, "LastGameGoals", &PlayerRecord::LastGameGoals},
        {1428, 1, "LastGameAssists", &PlayerRecord::LastGameAssists},
        {1429, 1, "LastGamePIM", &PlayerRecord::LastGamePIM},
        {1430, 1, "LastGameGoalsAllowed", &PlayerRecord::LastGameGoalsAllowed},
        {1431, 1, "LastGameSaves", &PlayerRecord::LastGameSaves},
        {1432, 1, "LastGameShutout", &PlayerRecord::LastGameShutout},
        {1433, 15, "LastGameOpponent", &PlayerRecord::LastGameOpponent},
        {1448, 1, "RealPenaltyFixMark", &PlayerRecord::RealPenaltyFixMark},
        {1449, 1, "RealMinors", &PlayerRecord::RealMinors},
        {1450, 1, "RealMajors", &PlayerRecord::RealMajors},
        {1451, 1, "RealMisconducts", &PlayerRecord::RealMisconducts},
        {1452, 1, "RealGameMisconducts", &PlayerRecord::RealGameMisconducts},
        {1453, 1, "RealMatchPenalties", &PlayerRecord::RealMatchPenalties},
        {1454, 1, "GreatSavesFixMark", &PlayerRecord::GreatSavesFixMark},
        {1455, 4, "GreatSaves", &PlayerRecord::GreatSaves},
        {1459, 1, "OptionsMark", &PlayerRecord::OptionsMark},
        {1460, 1, "Byte1460", &PlayerRecord::Byte1460},
        {1461, 1, "PullFatigue", &PlayerRecord::PullFatigue},
        {1462, 1, "UsageFlag1462", &PlayerRecord::UsageFlag1462},
        {1463, 1, "NeverPP", &PlayerRecord::NeverPP},
        {1464, 1, "NeverXA", &PlayerRecord::NeverXA},
        {1465, 1, "UsageFlag1465", &PlayerRecord::UsageFlag1465},
        {1466, 1, "DoubleShiftLate", &PlayerRecord::DoubleShiftLate},
        {1467, 1, "NeverPK", &PlayerRecord::NeverPK},
        {1468, 1, "NeverLateWithLead", &PlayerRecord::NeverLateWithLead},
        {1469, 1, "UsageFlag1469", &PlayerRecord::UsageFlag1469},
        {1470, 1, "NeverFaceoffs", &PlayerRecord::NeverFaceoffs},
        {1471, 1, "PreferredSide", &PlayerRecord::PreferredSide},
        {1472, 1, "TargetStarts", &PlayerRecord::TargetStarts},
        {1473, 1, "PullAfterGoals", &PlayerRecord::PullAfterGoals},
        {1474, 1, "NeverPullInStarts", &PlayerRecord::NeverPullInStarts},
        {1475, 1, "Counters3FixMark", &PlayerRecord::Counters3FixMark},
        {1476, 2, "Bytes1476", &PlayerRecord::Bytes1476},
        {1478, 3, "String1478", &PlayerRecord::String1478},
        {1481, 1, "Byte1481", &PlayerRecord::Byte1481},
        {1482, 1, "Byte1482", &PlayerRecord::Byte1482},
        {1483, 1, "InitMark", &PlayerRecord::InitMark},
        {1484, 1, "InjuryExempt", &PlayerRecord::InjuryExempt},
        {1485, 1, "MetricsFixMark", &PlayerRecord::MetricsFixMark},
        {1486, 2, "ScoringChances", &PlayerRecord::ScoringChances},
        {1488, 1, "GoalieStarts", &PlayerRecord::GoalieStarts},
        {1489, 1, "PullFixMark", &PlayerRecord::PullFixMark},
        {1490, 1, "InjuryTypeFixMark", &PlayerRecord::InjuryTypeFixMark},
        {1491, 1, "InjuryType", &PlayerRecord::InjuryType},
        {1492, 1, "Byte1492", &PlayerRecord::Byte1492},
        {1493, 1, "HatTrickFixMark", &PlayerRecord::HatTrickFixMark},
        {1494, 1, "HatTricks", &PlayerRecord::HatTricks},
        {1495, 1, "SalaryFixMark", &PlayerRecord::SalaryFixMark},
        {1496, 4, "UserSalary", &PlayerRecord::UserSalary},
  }};
  return layout;
}

// Gives all eight tendencies the same start value, 3, whatever they held before. It also serves as
// the repair function of the TendencyMark group at the end of the marker table. It leaves
// TendencyMark itself unchanged, so a caller that wants the record to count as repaired must set
// the mark too.
void SetDefaultPlayerTendencies(PlayerRecord& player) {
  // In the record the eight fields are not one block: ShotTendency is at 785 and the others at
  // 788..794, with PKFixMark at 786 and Byte787 between them. Filling the whole range with 3 would
  // overwrite the mark of the penalty-kill group.
  player.ShotTendency = 3;
  player.PenetrateTendency = 3;
  player.RushTendency = 3;
  player.DeflectTendency = 3;
  player.Tendency912 = 3;
  player.Tendency913 = 3;
  player.Tendency914 = 3;
  player.Tendency915 = 3;
}

namespace {

// In the order the team loader meets them; no group reads a field that another
// group of this table writes, so the order does not change the result.
constexpr MarkerGroup<PlayerRecord> kPlayerMarkerGroups[] = {
    {"InitMark", &PlayerRecord::InitMark, 123, [](PlayerRecord& p) { p.InjuryExempt = 0; }},
    // Only defencemen keep their place in the third penalty-kill column.
    {"PKFixMark", &PlayerRecord::PKFixMark, 99,
     [](PlayerRecord& p) {
       // This is the only repair in the table with a condition. Position(4) must be exactly 1 for
       // the depth to stay: with PKRWDepth at 3, a player whose Position(4) is 0 ends with 0, and
       // one whose Position(4) is 1 keeps 3. PKLWDepth and PKCDepth are left alone in both cases.
       if (p.Position(4) != 1) p.PKRWDepth = 0;
     }},
    {"MetricsFixMark", &PlayerRecord::MetricsFixMark, 222,
     [](PlayerRecord& p) {
       // Both counters simply start at zero; nothing is worked out again from the stat lines.
       // GoalieStarts is a separate field from Starts in StatLine, which this repair does not
       // touch.
       p.ScoringChances = 0;
       p.GoalieStarts = 0;
     }},
    {"OnIceFixMark", &PlayerRecord::OnIceFixMark, 99,
     [](PlayerRecord& p) {
       // The four arrays share one mark, so they must be cleared together. One left out would go
       // on counting from whatever its old bytes held, and could not be compared with the other
       // three.
       p.OnIceGoals.Fill(0);
       p.OnIceShots.Fill(0);
       p.OnIceMissed.Fill(0);
       p.OnIceBlocked.Fill(0);
     }},
    {"SalaryFixMark", &PlayerRecord::SalaryFixMark, 99, [](PlayerRecord& p) { p.UserSalary = 0; }},
    {"Counters3FixMark", &PlayerRecord::Counters3FixMark, 99, [](PlayerRecord& p) { p.Bytes1476.Fill(0); }},
    {"GreatSavesFixMark", &PlayerRecord::GreatSavesFixMark, 99, [](PlayerRecord& p) { p.GreatSaves.Fill(0); }},
    {"RealPenaltyFixMark", &PlayerRecord::RealPenaltyFixMark, 99,
     [](PlayerRecord& p) {
       // Only the five Real counts are cleared. MinorPenalties, MajorPenalties, Misconducts,
       // GameMisconducts and MatchPenalties are separate fields and keep their values.
       p.RealMinors = 0;
       p.RealMajors = 0;
       p.RealMisconducts = 0;
       p.RealGameMisconducts = 0;
       p.RealMatchPenalties = 0;
     }},
    {"LastGameFixMark", &PlayerRecord::LastGameFixMark, 22,
     [](PlayerRecord& p) {
       // The seven fields describe one game and are cleared as a set; goals left standing beside
       // an emptied opponent would belong to no game.
       p.LastGameGoals = 0;
       p.LastGameAssists = 0;
       p.LastGamePIM = 0;
       p.LastGameGoalsAllowed = 0;
       p.LastGameSaves = 0;
       p.LastGameShutout = 0;
       p.LastGameOpponent = "";
     }},
    {"UsageFixMark", &PlayerRecord::UsageFixMark, 222,
     [](PlayerRecord& p) {
       // The group covers just these three fields. The other usage settings that follow
       // PullFatigue in the record, such as NeverPP and NeverPK, keep what was stored.
       p.EmergencyOnly = 0;
       p.AlwaysActive = 0;
       // Among the repairs written out in this table, this is the one start value that is neither
       // empty, zero nor copied, so the group cannot be replaced by a plain clearing of its
       // fields.
       p.PullFatigue = 80;
     }},
    {"Counters2FixMark", &PlayerRecord::Counters2FixMark, 99, [](PlayerRecord& p) { p.PPChances.Fill(0); }},
    {"CountersFixMark", &PlayerRecord::CountersFixMark, 99,
     [](PlayerRecord& p) {
       // Shots and goals by kind go back to zero together. With only one of them cleared, goals
       // could exceed the shots they came from.
       p.ShotsByKind.Fill(0);
       p.GoalsByKind.Fill(0);
     }},
    {"HatTrickFixMark", &PlayerRecord::HatTrickFixMark, 99, [](PlayerRecord& p) { p.HatTricks = 0; }},
    {"PullFixMark", &PlayerRecord::PullFixMark, 11, [](PlayerRecord& p) { p.PullAfterGoals = 0; }},
    // The three-man even units 22 and 23 used to sit at places 20 and 21 of the unit arrays.
    {"Byte795", &PlayerRecord::Byte795, 111,
     [](PlayerRecord& p) {
       // This copies old data instead of resetting it: unit 22 goes from place 20 to
       // ForwardUnits3Man(1), and unit 23 from place 21 to ForwardUnits3Man(2). The old places are
       // read but not cleared. It must run only once for a record, because units 20 and 21 are now
       // the four-man even units, and a second run would copy their players' places over those of
       // the three-man units.
       p.ForwardUnits3Man(1) = p.ForwardUnits(20);
       p.ForwardUnits3Man(2) = p.ForwardUnits(21);
       // The defense places move under the same mark as the forward places. If only one half
       // moved, a three-man unit would take its forwards from the new places and its defense from
       // stale ones.
       p.DefenseUnits3Man(1) = p.DefenseUnits(20);
       p.DefenseUnits3Man(2) = p.DefenseUnits(21);
     }},
    {"InjuryTypeFixMark", &PlayerRecord::InjuryTypeFixMark, 99, [](PlayerRecord& p) { p.InjuryType = 0; }},
    {"TendencyMark", &PlayerRecord::TendencyMark, 99, &SetDefaultPlayerTendencies},
};

}  // namespace

// The span is a view of a constant table that lasts for the whole run, so nothing is copied and
// the groups come in table order. The repair functions do not look at the marks. Running one on a
// record already in use would wipe its counters or its UserSalary, so the caller has to check the
// mark before the call and store it afterwards.
std::span<const MarkerGroup<PlayerRecord>> PlayerMarkerGroups() { return kPlayerMarkerGroups; }

}  // namespace kvx
