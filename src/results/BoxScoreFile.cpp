// Writing and reading the box score file.
#include "results/BoxScoreFile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <stdexcept>
#include <utility>

#include "platform/files/RecordFile.h"
#include "platform/text/Basic.h"

namespace kvx {

namespace {

// Saturates instead of wrapping, so an oversized count is stored as the largest byte and a
// negative one as zero: 300 becomes 255 and -3 becomes 0. A plain cast would turn 300 into 44. A
// value that was cut here comes back from the file as the limit, not as the original.
std::uint8_t B(long long v) { return static_cast<std::uint8_t>(std::clamp<long long>(v, 0, 255)); }
// Same saturation for the two-byte fields: 40000 seconds would be stored as 32767, where a plain
// cast would give a negative time.
std::int16_t I16(long long v) { return static_cast<std::int16_t>(std::clamp<long long>(v, -32768, 32767)); }
std::int32_t I32(long long v) { return static_cast<std::int32_t>(std::clamp<long long>(v, INT32_MIN, INT32_MAX)); }
// A stored value as an index or count within lo..hi; anything else is 0.
int InRange(long long v, int lo, int hi) { return v >= lo && v <= hi ? static_cast<int>(v) : 0; }
// Unlike the clamps above, a bad slot becomes 0 rather than the nearest valid one. With 50 roster
// slots, a stored 51 reads as 0, "no player", instead of pointing at the wrong man in slot 50.
int Slot(long long v) { return InRange(v, 0, kRosterSlots); }
// Sides are 1 and 2, and 0 stands for neither; any other stored byte is also read as 0.
int SideValue(long long v) { return InRange(v, 0, 2); }
// A game is stopped once it passes its regulation periods (three at most) and
// twenty overtime periods: a later period only comes from a damaged box.
constexpr int kLastPlayablePeriod = 3 + 20 + 1;

// The computer's date as mm-dd-yyyy.
std::string TodayText() {
  // The local time zone decides the date, and localtime_r fills the caller's own tm rather than a
  // shared static one. tm_mon counts from 0 and tm_year from 1900, hence the +1 and +1900 below.
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  localtime_r(&now, &tm);
  // The usual text takes 10 characters, which fits both fields that receive it, PlayedOn (20) and
  // PlayedOnText (15). snprintf would cut a longer text at the buffer's size.
  char text[48];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900);
  return text;
}

// The lines of the report file, without their line ends.
std::vector<std::string> ReportFileLines(const Game& game) {
  // A report file that cannot be opened gives an empty list, not an error; FillBoxScore then
  // leaves the report lines already in the record as they are.
  std::vector<std::string> lines;
  std::ifstream in(LeagueFile(game.Files, game.League, kReportFileName), std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    // The file is opened in binary mode, so the carriage return of a CR LF line end is still there
    // after getline and would otherwise be stored as part of the text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Takes the first non-zero year: the one in the results state (LoadBoxScoreImage puts the loaded
// box's year there), then the schedule's, then that of the side 2 team. The team number is
// range-checked first because it indexes the team table; 0 means no year was found.
int SeasonYearOf(const Game& game, const ResultsState& results) {
  if (results.SeasonYear != 0) return results.SeasonYear;
  if (game.League.ScheduleYear != 0) return game.League.ScheduleYear;
  const int home = game.State.SideTeam(2);
  return home >= 1 && home <= kMaxTeams ? game.League.Teams(home).SeasonYear : 0;
}

// Builds wins-losses-ties-overtime losses, for example "12-5-2-1". Each number is trimmed on its
// own so that no blank from the number formatting ends up between the dashes.
std::string TeamRecordText(const TeamRecord& t) {
  return Trim(Str(t.Wins)) + "-" + Trim(Str(t.Losses)) + "-" + Trim(Str(t.Ties)) + "-" + Trim(Str(t.OverTimeLosses));
}

// Packs one player's counters into the narrow disk fields, with each value saturated by B or I16.
// SetGameLine is its inverse, so a field added to one has to be added to the other and to the
// record struct.
BoxPlayerGameLine GameLineOf(const StatLine& g) {
  BoxPlayerGameLine l;
  l.GP = B(g.GP);
  l.Starts = B(g.Starts);
  l.Goals = B(g.Goals);
  l.Assists = B(g.Assists);
  // Plus/minus can be negative but the field is an unsigned byte, so it is stored 20 higher: -7 is
  // written as 13. Anything below -20 ends up as 0, which reads back as -20.
  l.PlusMinus = B(g.PlusMinus + 20);
  l.PIM = B(g.PIM);
  l.TOI = I16(g.TOI);
  l.PPTOI = I16(g.PPTOI);
  l.PKTOI = I16(g.PKTOI);
  l.Shifts = B(g.Shifts);
  l.SOG = B(g.SOG);
  l.PPG = B(g.PPG);
  l.PPA = B(g.PPA);
  l.SHG = B(g.SHG);
  l.SHA = B(g.SHA);
  l.FOW = B(g.FOW);
  l.FOL = B(g.FOL);
  l.GWG = B(g.GWG);
  l.MissedShots = B(g.MissedShots);
  l.PenShotAtt = B(g.PenShotAtt);
  l.PenShotGoals = B(g.PenShotGoals);
  l.Giveaways = B(g.Giveaways);
  l.ENG = B(g.ENG);
  l.Hits = B(g.Hits);
  l.Blocks = B(g.Blocks);
  l.Takeaways = B(g.Takeaways);
  l.GA = B(g.GA);
  l.PenShotsFaced = B(g.PenShotsFaced);
  l.PenShotSaves = B(g.PenShotSaves);
  l.Saves = B(g.Saves);
  return l;
}

// Overwrites the counters of g instead of adding to them, so applying the same box twice gives the
// same game line.
void SetGameLine(StatLine& g, const BoxPlayerGameLine& l) {
  g.GP = l.GP;
  g.Starts = l.Starts;
  g.Goals = l.Goals;
  g.Assists = l.Assists;
  // Takes off the 20 that GameLineOf added: a stored 13 gives -7, and a stored 20 gives an even
  // rating.
  g.PlusMinus = static_cast<std::int16_t>(l.PlusMinus - 20);
  g.PIM = l.PIM;
  g.TOI = l.TOI;
  g.PPTOI = l.PPTOI;
  g.PKTOI = l.PKTOI;
  g.Shifts = l.Shifts;
  g.SOG = l.SOG;
  g.PPG = l.PPG;
  g.PPA = l.PPA;
  g.SHG = l.SHG;
  g.SHA = l.SHA;
  g.FOW = l.FOW;
  g.FOL = l.FOL;
  g.GWG = l.GWG;
  g.MissedShots = l.MissedShots;
  g.PenShotAtt = l.PenShotAtt;
  g.PenShotGoals = l.PenShotGoals;
  g.Giveaways = l.Giveaways;
  g.ENG = l.ENG;
  g.Hits = l.Hits;
  g.Blocks = l.Blocks;
  g.Takeaways = l.Takeaways;
  g.GA = l.GA;
  g.PenShotsFaced = l.PenShotsFaced;
  g.PenShotSaves = l.PenShotSaves;
  g.Saves = l.Saves;
}

// The partial game of a resumed save, added once into the replay season.
void AddGameLineToSeason(StatLine& season, const BoxPlayerGameLine& l, int plusMinus) {
  // These are additions, not assignments, so a second call for the same game line would count it
  // twice. GP is not among the fields added. The arithmetic is done in int, and the casts bring
  // each sum back to the width of its season field.
  season.Starts = static_cast<std::uint8_t>(season.Starts + l.Starts);
  season.Goals = static_cast<std::uint8_t>(season.Goals + l.Goals);
  season.Assists = static_cast<std::int16_t>(season.Assists + l.Assists);
  season.PIM = static_cast<std::int16_t>(season.PIM + l.PIM);
  season.TOI += l.TOI;
  season.PPTOI += l.PPTOI;
  season.PKTOI += l.PKTOI;
  season.Shifts = static_cast<std::int16_t>(season.Shifts + l.Shifts);
  season.SOG = static_cast<std::int16_t>(season.SOG + l.SOG);
  season.PPG = static_cast<std::uint8_t>(season.PPG + l.PPG);
  season.PPA = static_cast<std::uint8_t>(season.PPA + l.PPA);
  season.SHG = static_cast<std::uint8_t>(season.SHG + l.SHG);
  season.SHA = static_cast<std::uint8_t>(season.SHA + l.SHA);
  season.FOW = static_cast<std::int16_t>(season.FOW + l.FOW);
  season.FOL = static_cast<std::int16_t>(season.FOL + l.FOL);
  season.GWG = static_cast<std::uint8_t>(season.GWG + l.GWG);
  season.MissedShots = static_cast<std::int16_t>(season.MissedShots + l.MissedShots);
  season.PenShotAtt = static_cast<std::uint8_t>(season.PenShotAtt + l.PenShotAtt);
  season.PenShotGoals = static_cast<std::uint8_t>(season.PenShotGoals + l.PenShotGoals);
  season.Giveaways = static_cast<std::int16_t>(season.Giveaways + l.Giveaways);
  season.ENG = static_cast<std::uint8_t>(season.ENG + l.ENG);
  season.Hits = static_cast<std::int16_t>(season.Hits + l.Hits);
  season.Blocks = static_cast<std::int16_t>(season.Blocks + l.Blocks);
  season.Takeaways = static_cast<std::int16_t>(season.Takeaways + l.Takeaways);
  season.GA = static_cast<std::int16_t>(season.GA + l.GA);
  season.PenShotsFaced = static_cast<std::uint8_t>(season.PenShotsFaced + l.PenShotsFaced);
  season.PenShotSaves = static_cast<std::uint8_t>(season.PenShotSaves + l.PenShotSaves);
  season.Saves = static_cast<std::int16_t>(season.Saves + l.Saves);
  // The rating is passed in separately because l.PlusMinus still carries the storage offset of 20;
  // adding that byte directly would credit every player with 20 too many.
  season.PlusMinus = static_cast<std::int16_t>(season.PlusMinus + plusMinus);
}

}  // namespace

// Rebuilds a team number from its low byte and a high bit kept in Byte8419. The bit counts only if
// the mark is set as well, so other contents of that byte are not mistaken for it. For team 260
// the team byte is 4, and bit 0 (side 1) or bit 1 (side 2) adds 256. A bad side or a number
// outside the team table gives 0.
int BoxTeamNumber(const BoxGameRecord& box, int side) {
  if (side < 1 || side > 2) return 0;
  int team = box.Team(side);
  if ((box.Byte8419 & kTeamHighMark) != 0 && (box.Byte8419 & (1 << (side - 1))) != 0) team += 256;
  return team >= 1 && team <= kMaxTeams ? team : 0;
}

// Copies the running game into the records of the results state, field by field. The records are
// not cleared first, so a field that is skipped here keeps its earlier content. The game changes
// too: s.Side ends as 2, the play log may be shortened, and implausible strength goals in the team
// records are zeroed.
void FillBoxScore(Game& game, ResultsState& results) {
  GameState& s = game.State;
  BoxGameRecord& box = results.Records->Box;
  BoxSummaryRecord& sum = results.Records->BoxSummary;

  // The text box score as the report file holds it; past 140 lines the last
  // line of the file takes line 140.
  const std::vector<std::string> lines = ReportFileLines(game);
  if (!lines.empty()) {
    int n = 0;
    for (const std::string& line : lines) {
      n = std::min(n + 1, kBoxReportLines);
      box.ReportLines(n) = line;
    }
    box.ReportLineCount = static_cast<std::int16_t>(n);
  }

  for (int side = 1; side <= 2; ++side) {
    box.AutoLines(side) = B(s.AutoLines(side));
    box.AutoLines2(side) = B(s.AutoLines2(side));
  }
  box.VersionMarker = 199;
  box.VersionText = Trim(Str(kEditionYear)) + " Edition 0-0-1";
  // The coach fields hold one character each, and a side without a code is stored as "C", which is
  // also what CoachCode makes of anything other than "H" on loading.
  for (int side = 1; side <= 2; ++side) box.Coach(side) = s.SideCoach(side).empty() ? "C" : s.SideCoach(side);
  box.InternetGame = s.LocalSide > 0 ? 1 : 0;
  // The field names do not match their sources here: Zoom carries GameQuickPlayed, and QuickPlayed
  // carries AllComputer.
  box.Zoom = B(s.GameQuickPlayed);
  box.QuickPlayed = B(s.AllComputer);
  box.PlayedOnText = TodayText();
  box.EditionStamp = 2011;

  sum.ScoringLineCount = B(s.ScoringSummaryCount);
  if (s.ScoringSummaryCount >= 1 && s.ScoringSummaryCount <= kBoxScoringLines) {
    for (int i = 1; i <= s.ScoringSummaryCount; ++i) sum.ScoringLines(i) = s.ScoringSummary(i);
  }
  // The count is stored even when it is larger than the 50 lines the record has room for. The copy
  // below stops at 50, and the loader caps the count at the same limit.
  sum.PenaltyLineCount = B(s.PenaltySummaryCount);
  for (int i = 1; i <= std::min(s.PenaltySummaryCount, kBoxPenaltyLines); ++i) sum.PenaltyLines(i) = s.PenaltySummary(i);

  for (int k = 1; k <= 6; ++k) {
    box.SetPlayPositions(k) = B(s.SetPlayPosition(k));
    box.ShotTags(k) = B(s.ShotTag(k));
  }
  // Tells the loader that the goal classes below were really written. Without this value it
  // ignores the table and sets every class to 0.
  box.GoalClassMarker = 123;
  // The table has elements 0 to 50, but goals are numbered from 1, so element 0 is not written.
  for (int g = 1; g <= 50; ++g) box.GoalClass(g) = B(s.BoxFlags(g));

  box.BoxByteA = B(s.BoxByteA);
  box.FormationKind = B(s.FormationKind);
  box.HomeRinkCode = I16(s.HomeRinkCode);
  box.OnIceChoice = B(s.OnIceChoice);
  for (int side = 1; side <= 2; ++side) box.GoaliePulled(side) = B(s.GoaliePulled(side));
  if (s.CallEntry > 0) box.CallEntry = B(s.CallEntry);
  for (int side = 1; side <= 2; ++side) box.Skaters(side) = B(s.Skaters(side));
  box.StatsMarker = 99;
  box.GwgSlot = B(s.BoxFlag4);
  box.IntensityLevel = B(results.IntensityLevel);
  box.WinningSide = B(results.BoxMarker);
  box.LosingSide = B(results.BoxMarker2);
  box.PlayStrength = s.PlayStrength;
  box.Momentum = s.Momentum;
  box.MomentumCounter = I32(s.MomentumCounter);
  box.WinningGoalie = B(s.Goalie1Slot);
  box.LosingGoalie = B(s.Goalie2Slot);
  box.Byte8418 = B(s.BoxByteB);
  box.InjuryText = results.InjuryText;
  // String6320 carries the game date text and EjectionText carries the game label.
  // LoadBoxScoreImage uses the same pairing, so a change on one side alone would swap or lose
  // these texts.
  box.String6320 = results.GameDateText;
  box.EjectionText = s.GameLabel;
  box.PeriodsPlayed = B(s.Period);
  box.ClockLeft = I32(s.ClockSeconds);
  box.AttackingSide = B(s.OffenseSide);
  box.DefendingSide = B(s.DefenseSide);
  // TurnSide gets the same value as AttackingSide, but the loader feeds them to different places:
  // AttackingSide to OffenseSide and TurnSide to ClockSide.
  box.TurnSide = B(s.OffenseSide);
  box.CarrierSlot = B(s.CarrierSlot);
  box.LastResult = s.CurrentPlayResult;
  box.PreviousResult = s.PrevResult;
  box.ShootoutSide = B(s.ShootoutWinnerSide);
  // Despite its name, ShootoutState holds the current shootout round, and ShootoutSide holds the
  // winner's side.
  box.ShootoutState = B(s.ShootoutRound);
  box.SuspensionText = s.SuspensionText;
  box.InOvertime = B(s.InOvertime);
  for (int k = 1; k <= 3; ++k) {
    box.StarSlot(k) = B(s.StarSlot(k));
    box.StarSide(k) = B(s.StarSide(k));
  }
  // Written as zeros so that the flags of a game held earlier in the same records do not reach the
  // new file.
  box.PeriodFlags.Fill(0);

  // Team numbers above 255 keep their high bit beside the team bytes.
  box.Byte8419 = 0;
  for (int side = 1; side <= 2; ++side) {
    s.Side = side;
    const int team = s.SideTeam(side);
    box.StartingGoalie(side) = B(s.SideGameFlags(side));
    box.GoalieSlot(side) = B(s.GoalieSlot(side));
    box.TeamRecordText(side) = team >= 1 && team <= kMaxTeams ? TeamRecordText(game.League.Teams(team)) : "";
    // The disk layout has five places per side but the game state uses two. Places 3 to 5 are
    // written as 0 rather than read past the end of the state's table.
    for (int k = 1; k <= 5; ++k) {
      box.PlayerLineB(side, k) = k <= 2 ? B(s.PlayerLineB(k, side)) : 0;
      box.PlayerLineA(side, k) = k <= 2 ? B(s.PlayerLineA(k, side)) : 0;
    }
    if (team >= 1 && team <= kMaxTeams) {
      TeamRecord& t = game.League.Teams(team);
      // More than 20 goals at either of these strengths in one game is taken as leftover data.
      // Then all eleven strength counters of the current game (index 3) are zeroed, in the team
      // record itself and before the copy, so that the box gets the zeros too.
      if (t.StrengthGoals5on5(3) > 20 || t.StrengthGoals5on4(3) > 20) {
        t.StrengthGoals5on5(3) = 0;
        t.StrengthGoals5on4(3) = t.StrengthGoals5on3(3) = t.StrengthGoals4on4(3) = t.StrengthGoals4on3(3) = 0;
        t.StrengthGoals3on3(3) = t.StrengthGoals3on4(3) = t.StrengthGoals3on5(3) = t.StrengthGoals4on5(3) = 0;
        t.StrengthGoalsEmptyNet(3) = t.StrengthGoalsPenaltyShot(3) = 0;
      }
      box.Goals5on5(side) = B(t.StrengthGoals5on5(3));
      box.Goals5on4(side) = t.StrengthGoals5on4(3);
      box.Goals5on3(side) = t.StrengthGoals5on3(3);
      box.Goals4on4(side) = t.StrengthGoals4on4(3);
      box.Goals4on3(side) = t.StrengthGoals4on3(3);
      box.Goals3on3(side) = t.StrengthGoals3on3(3);
      box.Goals3on4(side) = t.StrengthGoals3on4(3);
      box.Goals3on5(side) = t.StrengthGoals3on5(3);
      box.Goals4on5(side) = t.StrengthGoals4on5(3);
      box.GoalsEmptyNet(side) = t.StrengthGoalsEmptyNet(3);
      box.GoalsPenaltyShot(side) = t.StrengthGoalsPenaltyShot(3);
    }
    box.GoalieCount(side) = B(s.SideCounterB(side));
    for (int k = 1; k <= 3; ++k) box.GoaliesUsed(k, side) = B(s.GameCounterA(side, k));
    box.ShutoutGoalie(side) = B(s.SideBoxValue(side));
    box.ChangesThisShift(side) = B(s.ChangesThisShift(side));
    box.OffenseSystem(side) = B(s.OffenseSystem(side));
    box.OffenseZone(side) = B(s.OffenseZone(side));
    box.Forecheck2(side) = B(s.Forecheck2(side));
    box.Forecheck1(side) = B(s.Forecheck1(side));
    box.DefDepth1(side) = B(s.DefDepth1(side));
    box.DefDepth2(side) = B(s.DefDepth2(side));
    box.Aggressiveness1(side) = B(s.Aggressiveness1(side));
    box.Aggressiveness2(side) = B(s.Aggressiveness2(side));
    for (int g = 1; g <= 29; ++g) box.GoalScorers(side, g) = B(s.GoalScorers(g, side));
    // Marks are kept for every shootout round the state can hold, but the record has only ten text
    // lines, so names from round 11 on are not saved. The state is indexed (round, side) and the
    // record (side, round).
    for (int round = 1; round <= kShootoutRoundCapacity; ++round) {
      box.ShootoutMarks(side, round) = s.ShootoutMarks(round, side);
      if (round <= 10) box.ShootoutLines(side, round) = s.ShootoutNames(round, side);
    }
    // The record has 20 periods per side; those beyond the state's capacity are written as 0 so
    // that the state table is not read out of bounds.
    for (int p = 1; p <= 20; ++p) box.PeriodShots(p, side) = p <= kPeriodCapacity ? B(s.PeriodShots(side, p)) : 0;
    box.TimeoutLeft(side) = s.TimeoutLeft(side);
    // The byte alone cannot hold numbers above 255. Team 260 on side 2 is stored as 4 here, and
    // the next line sets bit 1 of Byte8419 together with the mark, which BoxTeamNumber needs to
    // get back to 260.
    box.Team(side) = static_cast<std::uint8_t>(team & 0xFF);
    if (team > 255 && team <= kMaxTeams) box.Byte8419 = static_cast<std::uint8_t>(box.Byte8419 | kTeamHighMark | (1 << (side - 1)));
    for (int k = 1; k <= 6; ++k) box.OnIce(k, side) = B(s.OnIce(side, k));
    box.Goals(side) = B(s.Score(side));
    for (int p = 1; p <= 10; ++p) box.PeriodGoals(p, side) = B(s.PeriodGoals(p, side));
    box.Shots(side) = B(s.Shots(side));
    box.PenaltyMinutes(side) = B(s.PenaltyMinutes(side));
    box.FaceoffsWon(side) = B(s.FaceoffWins(side));
    box.Hits(side) = B(s.TeamHits(side));
    box.PowerPlays(side) = B(s.PowerPlays(side));
    box.PowerPlayGoals(side) = B(s.PowerPlayGoals(side));
    box.TimeOnAttack(side) = I16(s.AttackSeconds(side));
    box.Blocks(side) = B(s.TeamBlocks(side));
    box.MissedNet(side) = B(s.MissedShots(side));
    box.ShootoutGoals(side) = B(s.ShootoutGoals(side));
    box.ShiftCount(side) = 0;
    for (int k = 1; k <= 5; ++k) box.DisplayFlags(k) = B(s.DisplayFlags(k));
    box.BoxFlag3 = B(s.BoxFlag3);
    box.ScoringChances(side) = B(s.ScoringChances(side));
    // The disk tables have room for 50 units, and units past kUnitCount are written as 0. Offsets
    // come from the accessors: unit 3, side 2, k 1 is element 2 x 6 + 1 x 3 = 15 of the lines and
    // 2 x 4 + 1 x 2 = 10 of the pairs.
    for (int unit = 1; unit <= 50; ++unit) {
      for (int k = 1; k <= 3; ++k) box.LineSlot(unit, side, k) = unit <= kUnitCount ? B(s.LineSlots(unit, side, k)) : 0;
      for (int k = 1; k <= 2; ++k) box.PairSlot(unit, side, k) = unit <= kUnitCount ? B(s.PairSlots(unit, side, k)) : 0;
    }
    // The player statistics are read at index 3, the current game, except for the goalie streak,
    // which comes from index 2. The state is indexed (side, slot) and the record (slot, side), so
    // the arguments change places in nearly every line.
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      const PlayerRecord& p = s.SidePlayers(side, slot);
      for (int kind = 1; kind <= 6; ++kind) {
        // The six kinds lie one after another in blocks of 100 bytes, 50 for each side: kind 2,
        // side 1, slot 5 is element 100 + 0 + 4 = 104.
        box.ShotsOfKind(kind, side, slot) = B(p.ShotsByKind(kind, 3));
        box.GoalsOfKind(kind, side, slot) = B(p.GoalsByKind(kind, 3));
      }
      box.GreatSaves(slot, side) = B(p.GreatSaves(3));
      box.BoxCountsA(slot, side) = B(s.BoxCountsA(side, slot));
      box.InjuryState(slot, side) = B(s.InjuryState(side, slot));
      box.SaveStreak(slot, side) = 0;
      box.PlayerBoxStatus(slot, side) = B(s.PlayerBoxStatus(side, slot));
      box.PlayerStatus(slot, side) = B(s.PlayerStatus(side, slot));
      box.Fights(slot, side) = B(p.Fights(3));
      box.ShotFlag(slot, side) = B(s.ShotFlag(side, slot));
      box.OnIceFlag(slot, side) = B(s.OnIceFlag(side, slot));
      box.GoalieStreak(slot, side) = B(p.GoalieStreak(2));
      box.TimeOnIce(slot, side) = I32(s.TimeOnIce(side, slot));
      box.PowerPlayTOI(slot, side) = I32(s.PowerPlayTOI(side, slot));
      box.ShortHandedTOI(slot, side) = I32(s.ShortHandedTOI(side, slot));
      box.ShiftLoad(slot, side) = I32(s.ShiftLoad(side, slot));
      box.PenaltySeconds(slot, side) = I16(s.PenaltySeconds(side, slot));
      box.InBox(slot, side) = B(s.InBox(side, slot));
      box.MisconductSeconds(slot, side) = I16(s.MisconductSeconds(side, slot));
      box.MisconductFlag(slot, side) = B(s.MisconductFlag(side, slot));
      box.BoxCountsB(slot, side) = B(s.BoxCountsB(side, slot));
      box.PenaltyState(slot, side) = I16(s.PenaltyState(side, slot));
      box.ShortHanded(slot, side) = 0;
      box.PenaltyKind(slot, side) = B(s.PenaltyKind(side, slot));
      box.PenaltyFlag2(slot, side) = B(s.PenaltyFlag2(side, slot));
      box.PenaltyCount(slot, side) = B(s.GameCounterD(side, slot));
      // Derived from ice time and not from the GP counter: a dressed player who never left the
      // bench is stored as 0.
      box.PlayedInGame(slot, side) = s.TimeOnIce(side, slot) > 0 ? 1 : 0;
      box.Energy(slot, side) = B(s.Energy(side, slot));
      box.InjuredUntilMonth(slot, side) = p.InjuredUntilMonth;
      box.InjuredUntilDay(slot, side) = p.InjuredUntilDay;
      box.Unavailable(slot, side) = B(s.Unavailable(side, slot));
      box.PlayerNumber(slot, side) = I16(p.PlayerNumber);
      box.PlayerGameLine(slot, side) = GameLineOf(p.Stats(3));
      box.PPChances(slot, side) = B(p.PPChances(3));
      box.MinorPenalties(slot, side) = B(p.MinorPenalties(3));
      box.MajorPenalties(slot, side) = B(p.MajorPenalties(3));
      box.Misconducts(slot, side) = B(p.Misconducts(3));
    }
  }

  box.Day = B(s.SeasonDay);
  box.SeasonMonth = B(s.SeasonMonth);
  box.Year = I16(SeasonYearOf(game, results));
  box.PlayedOn = TodayText();
  box.Byte1815 = 0;
  box.LastPhase = s.CurrentPlayState;
  box.GameKind = s.CurrentGameKind;
  // The game number has a meaning only for a game from the schedule; for others 0 is stored so
  // that no schedule entry is pointed at.
  box.ScheduleGame = s.GameFromSchedule == "Y" ? I16(s.GameNo) : 0;
  box.FromSchedule = s.GameFromSchedule;
  box.PlayoffGame = s.PlayoffGame;
  // The four series fields are written as 0 outside the playoffs, because the state may still hold
  // the numbers of a series played before.
  const bool playoff = s.PlayoffGame == "Y";
  box.Series = playoff ? B(s.SeriesNo) : 0;
  box.PlayoffRound = playoff ? B(results.PlayoffRound) : 0;
  box.SeriesRound = playoff ? B(s.SeriesRound) : 0;
  box.SeriesGame = playoff ? B(results.SeriesGame) : 0;

  sum.SummaryMarker = 99;
  sum.DisplayChoice = I16(s.DisplayChoice);
  // This shortens the log of the running game itself, not just the copy. The limit also keeps the
  // loop below inside the 300-entry event arrays.
  if (s.PlayLogCount > kBoxEvents) s.PlayLogCount = kBoxEvents;
  sum.EventCount = I16(s.PlayLogCount);
  for (int e = 1; e <= s.PlayLogCount; ++e) {
    const PlayLogEntry& entry = s.PlayLog(e);
    sum.EventPeriod(e) = entry.Period;
    sum.EventTime(e) = entry.Time();
    sum.EventTeam(e) = entry.Team();
    sum.EventStrength(e) = entry.StrengthTag();
    sum.EventKind(e) = entry.Event();
    // The record has 290 event texts but 300 events. The test is on the total, not on e, so a game
    // with 295 events stores no texts at all. The loader makes the same test, so both must change
    // together.
    if (s.PlayLogCount <= kBoxEventTexts) sum.EventText(e) = entry.Detail();
  }
  for (int side = 1; side <= 2; ++side) {
    for (int p = 1; p <= 10; ++p) {
      sum.PeriodGoalsB(p, side) = B(s.PeriodGoals(p, side));
      sum.PeriodChances(p, side) = 0;
      // PeriodPenalties holds the power plays by period, not penalties.
      sum.PeriodPenalties(p, side) = B(s.PeriodPowerPlays(side, p));
      sum.PeriodChancesB(p, side) = B(s.PeriodChancesB(side, p));
    }
    for (int slot = 1; slot <= kRosterSlots; ++slot) sum.GoalieCounter(slot, side) = s.SidePlayers(side, slot).Bytes1476(3);
  }

  auto& pbp = results.Records->BoxPlayByPlay;
  pbp(1).PbpLineCount = I16(s.Box3Count);
  // Read through the const table: the lines past those written read empty.
  const auto& box3 = std::as_const(s.Box3Lines);
  for (int i = 1; i <= kBoxPbpLinesPerRecord; ++i) {
    pbp(1).PbpLines(i) = box3(i);
    pbp(2).PbpLines(i) = box3(kBoxPbpLinesPerRecord + i);
  }
  for (int side = 1; side <= 2; ++side) {
    BoxPlayByPlayRecord& r = pbp(side);
    // Marks the on-ice tables of this side as written; the loader skips a record without it.
    r.SideMarker = 99;
    for (int k = 1; k <= 2; ++k) {
      for (int slot = 1; slot <= kRosterSlots; ++slot) {
        // In the last index of the record, 1 means for and 2 against, while the state has that
        // index first.
        r.OnIceGoals(slot, k) = s.OnIceGoals(k, side, slot);
        r.OnIceShots(slot, k) = s.OnIceShotsOnGoal(k, side, slot);
        r.OnIceMissed(slot, k) = s.OnIceMissedShots(k, side, slot);
        r.OnIceBlocked(slot, k) = s.OnIceBlockedShots(k, side, slot);
      }
    }
    for (int slot = 1; slot <= kRosterSlots; ++slot) r.PlayerChances(slot) = s.PlayerChances(side, slot);
  }
}

// Builds the file image of 4 x 30000 = 120000 bytes in memory. It starts as zeros, so bytes that
// no layout field covers have a defined value.
std::vector<std::uint8_t> EncodeBoxFile(const BoxScore& box) {
  std::vector<std::uint8_t> image(static_cast<std::size_t>(4 * kBoxRecordLength), 0);
  // n counts from 1, so record 3 covers bytes 60000 to 89999.
  auto record = [&](int n) { return std::span<std::uint8_t>(image.data() + (n - 1) * kBoxRecordLength, kBoxRecordLength); };
  BoxGameRecord::Layout().Write(box.Box, record(1));
  BoxSummaryRecord::Layout().Write(box.BoxSummary, record(2));
  BoxPlayByPlayRecord::Layout().Write(box.BoxPlayByPlay(1), record(3));
  BoxPlayByPlayRecord::Layout().Write(box.BoxPlayByPlay(2), record(4));
  return image;
}

void SaveBoxScore(Game& game, ResultsState& results) {
  const std::string name = game.State.BoxFileName;
  // Checked before FillBoxScore, so an unacceptable name throws without the game or the records
  // having been changed, and a name with a directory in it cannot lead the write out of the league
  // folder.
  if (!HostPaths::IsBareFileName(name)) throw std::runtime_error("Invalid box file name: " + name);
  FillBoxScore(game, results);
  ReplaceFileContents(LeagueFile(game.Files, game.League, name), EncodeBoxFile(*results.Records));
}

namespace {

// Record 1 with coach strings of other lengths than one character: the bytes of
// the two strings are taken out and the fields after them moved back to their
// listed offsets.
std::vector<std::uint8_t> NormalisedGameRecord(std::span<const std::uint8_t> raw, std::string& coach1, std::string& coach2) {
  // Byte offset, counted from 0, of the first coach length in record 1. It must agree with the
  // position of CoachLength1 in the record layout, as everything after it depends on these two
  // strings being one character long.
  constexpr int kCoachAt = 27655;
  std::vector<std::uint8_t> image(raw.begin(), raw.end());
  // Reads a two-byte length with the low byte first. It gives -1 when the two bytes would lie past
  // the end, and a length with the top bit set also comes out negative, so one test for n < 0
  // catches both.
  auto lengthAt = [&](std::size_t at) -> int {
    if (at + 2 > raw.size()) return -1;
    return static_cast<std::int16_t>(raw[at] | (raw[at + 1] << 8));
  };
  const int n1 = lengthAt(kCoachAt);
  // With an impossible length the record is returned as it stands and both coach texts stay empty,
  // which CoachCode later turns into "C".
  if (n1 < 0 || n1 > 255) return image;
  // With one character each, the second length is at 27655 + 2 + 1 = 27658 and the following field
  // at 27661. With a first string of three characters these move to 27660 and 27663.
  const std::size_t second = kCoachAt + 2 + static_cast<std::size_t>(n1);
  const int n2 = lengthAt(second);
  if (n2 < 0 || n2 > 255) return image;
  const std::size_t after = second + 2 + static_cast<std::size_t>(n2);
  if (after > raw.size()) return image;
  coach1.assign(reinterpret_cast<const char*>(raw.data()) + kCoachAt + 2, static_cast<std::size_t>(n1));
  coach2.assign(reinterpret_cast<const char*>(raw.data()) + second + 2, static_cast<std::size_t>(n2));
  // The common case: the fields already lie where the layout expects them. The texts have been
  // taken out before this return because the caller needs them either way.
  if (n1 == 1 && n2 == 1) return image;
  // Fixed layout: 6 bytes of coach text; the rest follows at kCoachAt + 6.
  std::vector<std::uint8_t> fixed(static_cast<std::size_t>(kBoxRecordLength), 0);
  std::copy(raw.begin(), raw.begin() + kCoachAt, fixed.begin());
  // Limits the copy both by what is left in the source and by the room in the target. When the
  // rest starts at 27663, 2337 bytes move to 27661 and the last two stay 0. With two empty strings
  // it starts at 27659, and its last two bytes are dropped.
  const std::size_t rest = std::min(raw.size() - after, fixed.size() - (kCoachAt + 6));
  std::copy(raw.begin() + static_cast<std::ptrdiff_t>(after), raw.begin() + static_cast<std::ptrdiff_t>(after + rest),
            fixed.begin() + kCoachAt + 6);
  // Writes the two one-character strings by hand: length at +0, character at +2, second length at
  // +3, character at +5. The high byte of each length is already 0. Just the first character of a
  // longer string is kept in the record; the full texts go back through coach1 and coach2.
  fixed[kCoachAt] = 1;
  fixed[kCoachAt + 2] = static_cast<std::uint8_t>(coach1.empty() ? ' ' : coach1[0]);
  fixed[kCoachAt + 3] = 1;
  fixed[kCoachAt + 5] = static_cast<std::uint8_t>(coach2.empty() ? ' ' : coach2[0]);
  return fixed;
}

// There are two codes, and everything that is not exactly "H" after trimming, an empty text
// included, counts as "C".
std::string CoachCode(const std::string& text) {
  const std::string t = Trim(text);
  return t == "H" ? "H" : "C";
}

}  // namespace

// Decodes the image into the records and spreads it over the game state, the counterpart of
// FillBoxScore. Values used as indexes, sides or counts are checked on the way, since a damaged
// file would otherwise lead to accesses outside the tables. The play-by-play comes last and is not
// reached when KeepBox is "Y".
void LoadBoxScoreImage(Game& game, ResultsState& results, std::span<const std::uint8_t> image) {
  GameState& s = game.State;
  BoxScore& rec = *results.Records;
  std::vector<std::uint8_t> padded(image.begin(), image.end());
  // A shorter file is filled up with zeros, so the missing part decodes as empty counts and unset
  // markers instead of being read past its end. Bytes after the fourth record are ignored.
  if (padded.size() < static_cast<std::size_t>(4 * kBoxRecordLength)) padded.resize(4 * kBoxRecordLength, 0);
  auto record = [&](int n) {
    return std::span<const std::uint8_t>(padded.data() + (n - 1) * kBoxRecordLength, kBoxRecordLength);
  };
  std::string coach1, coach2;
  rec.Box = BoxGameRecord::Layout().Decode(NormalisedGameRecord(record(1), coach1, coach2));
  rec.BoxSummary = BoxSummaryRecord::Layout().Decode(record(2));
  BoxGameRecord& box = rec.Box;
  const BoxSummaryRecord& sum = rec.BoxSummary;

  // Goals beyond the 50 stored ones, and all goals of a box without the marker, get class 0, so
  // nothing remains from the game loaded before.
  for (int g = 1; g <= kGoalCapacity; ++g) s.BoxFlags(g) = box.GoalClassMarker == 123 && g <= 50 ? box.GoalClass(g) : 0;
  for (int side = 1; side <= 2; ++side) {
    s.AutoLines(side) = box.AutoLines(side) > 1 ? 1 : box.AutoLines(side);
    s.AutoLines2(side) = box.AutoLines2(side) > 1 ? 1 : box.AutoLines2(side);
  }
  s.DisplayChoice = sum.SummaryMarker == 99 ? sum.DisplayChoice : 0;

  // The count comes from the file and drives the loop below, so it is held within the 300 entries;
  // a negative count gives an empty log.
  s.PlayLogCount = std::clamp<int>(sum.EventCount, 0, kBoxEvents);
  for (int e = 1; e <= s.PlayLogCount; ++e) {
    PlayLogEntry& entry = s.PlayLog(e);
    entry.Period = sum.EventPeriod(e);
    entry.SetTime(sum.EventTime(e).Raw());
    entry.SetTeam(sum.EventTeam(e).Raw());
    entry.SetStrengthTag(sum.EventStrength(e).Raw());
    entry.SetEvent(sum.EventKind(e).Raw());
    if (s.PlayLogCount <= kBoxEventTexts) entry.SetDetail(sum.EventText(e).Raw());
  }
  for (int k = 1; k <= 6; ++k) {
    s.SetPlayPosition(k) = InRange(box.SetPlayPositions(k), 0, 5);
    s.SetShotTag(k, InRange(box.ShotTags(k), 0, 3));
  }

  s.FormationKind = box.FormationKind;
  s.BoxByteA = box.BoxByteA;
  results.BoxMarker = SideValue(box.WinningSide);
  s.CallEntry = InRange(box.CallEntry, 0, 6);
  s.OnIceChoice = InRange(box.OnIceChoice, 0, 6);
  for (int side = 1; side <= 2; ++side) {
    s.Skaters(side) = InRange(box.Skaters(side), 0, 6);
    s.GoaliePulled(side) = box.GoaliePulled(side) > 1 ? 0 : box.GoaliePulled(side);
  }
  s.BoxFlag4 = Slot(box.GwgSlot);
  s.PlayStrength = box.PlayStrength;
  s.Momentum = box.Momentum;
  // The limit is applied to the decoded record and then copied, so the record and the game state
  // agree.
  if (box.MomentumCounter > 500) box.MomentumCounter = 500;
  s.MomentumCounter = box.MomentumCounter;
  s.Goalie1Slot = Slot(box.WinningGoalie);
  s.Goalie2Slot = Slot(box.LosingGoalie);
  s.BoxByteB = box.Byte8418;
  s.HomeRinkCode = box.HomeRinkCode;
  results.InjuryText = RTrim(box.InjuryText.Raw());
  results.GameDateText = RTrim(box.String6320.Raw());
  s.GameLabel = RTrim(box.EjectionText.Raw());
  s.ShootoutWinnerSide = InRange(box.ShootoutSide, 0, 2);
  s.ShootoutRound = InRange(box.ShootoutState, 0, kShootoutRoundCapacity);
  s.SeasonMonth = InRange(box.SeasonMonth, 0, 12);
  // Season month 1 is September: 1 + 8 = 9. Month 4 gives 12, month 5 would give 13 and so becomes
  // 5 - 4 = 1, and month 12 gives 8. Month 0 means no date and stays 0.
  s.CalendarMonth = s.SeasonMonth == 0 ? 0 : (s.SeasonMonth + 8 > 12 ? s.SeasonMonth - 4 : s.SeasonMonth + 8);
  s.SeasonDay = InRange(box.Day, 0, 31);
  results.SeasonYear = box.Year;
  // The highest accepted period is 24; a larger number becomes 0, not 24.
  s.Period = InRange(box.PeriodsPlayed, 0, kLastPlayablePeriod);
  s.ClockSeconds = std::max<std::int32_t>(box.ClockLeft, 0);
  s.CurrentPlayState = RTrim(box.LastPhase.Raw());
  s.CurrentGameKind = box.GameKind.Text() == "E" ? "E" : "L";
  // The offense must be side 1 or 2, so a bad byte becomes 1. The defense is then worked out from
  // it; the stored DefendingSide is not used, and a damaged file cannot put one team on both sides
  // of the play.
  s.OffenseSide = InRange(box.AttackingSide, 1, 2) == 0 ? 1 : box.AttackingSide;
  s.DefenseSide = GameState::OtherSide(s.OffenseSide);
  results.IntensityLevel = box.IntensityLevel > 10 ? 10 : box.IntensityLevel;
  s.InOvertime = box.InOvertime != 0 ? 1 : 0;
  for (int k = 1; k <= 3; ++k) {
    s.StarSide(k) = SideValue(box.StarSide(k));
    s.StarSlot(k) = Slot(box.StarSlot(k));
  }
  s.ClockSide = InRange(box.TurnSide, 1, 2) == 0 ? 1 : box.TurnSide;
  s.CarrierSlot = Slot(box.CarrierSlot);
  s.CurrentPlayResult = RTrim(box.LastResult.Raw());
  s.PrevResult = RTrim(box.PreviousResult.Raw());
  s.SuspensionText = Trim(box.SuspensionText.Raw());

  // Cleared first because the new box may have fewer lines than the last one, whose remaining
  // lines would otherwise still be there.
  s.PenaltySummary.Fill({});
  s.ScoringSummary.Fill({});
  // The count may go up to the goal capacity, but texts are copied for the first 30 goals at most;
  // the entries after them stay empty from the clearing above.
  s.ScoringSummaryCount = std::min<int>(sum.ScoringLineCount, kGoalCapacity);
  for (int i = 1; i <= std::min(s.ScoringSummaryCount, kBoxScoringLines); ++i) s.ScoringSummary(i) = sum.ScoringLines(i).Raw();
  s.PenaltySummaryCount = std::min<int>(sum.PenaltyLineCount, kBoxPenaltyLines);
  for (int i = 1; i <= s.PenaltySummaryCount; ++i) s.PenaltySummary(i) = sum.PenaltyLines(i).Raw();

  s.GameNo = 0;
  if (box.FromSchedule.Text() == "Y") {
    s.GameFromSchedule = "Y";
    s.GameNo = std::max<int>(box.ScheduleGame, 0);
  }
  // Anything but "Y", such as a blank from a padded file, is a regular game, and the series
  // numbers are then reset so that those of an earlier playoff game do not stay.
  s.PlayoffGame = Trim(box.PlayoffGame.Raw()) == "Y" ? "Y" : "N";
  if (s.PlayoffGame != "Y") {
    s.SeriesNo = s.SeriesRound = 0;
    results.SeriesGame = 0;
  } else {
    s.SeriesNo = InRange(box.Series, 0, 15);
    s.SeriesRound = InRange(box.SeriesRound, 0, 4);
    results.SeriesGame = InRange(box.SeriesGame, 0, 7);
  }
  for (int k = 1; k <= 5; ++k) s.DisplayFlags(k) = box.DisplayFlags(k);

  const bool resumed = s.ResumedGame == "Y";
  for (int side = 1; side <= 2; ++side) {
    s.SideGameFlags(side) = Slot(box.StartingGoalie(side));
    s.SideCoach(side) = CoachCode(side == 1 ? coach1 : coach2);
    for (int k = 1; k <= 2; ++k) {
      s.PlayerLineB(k, side) = Slot(box.PlayerLineB(side, k));
      s.PlayerLineA(k, side) = Slot(box.PlayerLineA(side, k));
    }
    s.SideCounterB(side) = InRange(box.GoalieCount(side), 0, 3);
    for (int k = 1; k <= 3; ++k) s.GameCounterA(side, k) = Slot(box.GoaliesUsed(k, side));
    s.SideBoxValue(side) = Slot(box.ShutoutGoalie(side));
    // Goes through BoxTeamNumber because the team byte alone lacks the high bit. The result is a
    // valid team number or 0, so the check for team >= 1 below is enough before indexing the team
    // table.
    s.SideTeam(side) = BoxTeamNumber(box, side);
    s.Score(side) = box.Goals(side);
    s.ShootoutGoals(side) = box.ShootoutGoals(side);
    s.TimeoutLeft(side) = box.TimeoutLeft(side);
    s.ChangesThisShift(side) = box.ChangesThisShift(side);
    s.OffenseSystem(side) = box.OffenseSystem(side);
    s.OffenseZone(side) = box.OffenseZone(side);
    s.Forecheck2(side) = box.Forecheck2(side);
    s.Forecheck1(side) = box.Forecheck1(side);
    s.DefDepth1(side) = box.DefDepth1(side);
    s.DefDepth2(side) = box.DefDepth2(side);
    s.Aggressiveness1(side) = box.Aggressiveness1(side);
    s.Aggressiveness2(side) = box.Aggressiveness2(side);
    const int team = s.SideTeam(side);
    // The team records belong to the league, so they are changed only when a saved game is
    // resumed, not when a box is loaded to be shown.
    if (resumed && team >= 1) {
      TeamRecord& t = game.League.Teams(team);
      // No strength can have more goals than the side scored. With a score of 3, a stored 5
      // becomes 3 here, while the same 5 at five on four is dropped to 0. Score must therefore be
      // set before this block.
      t.StrengthGoals5on5(3) = std::min<int>(box.Goals5on5(side), s.Score(side));
      t.StrengthGoals5on4(3) = box.Goals5on4(side) > s.Score(side) ? 0 : box.Goals5on4(side);
      t.StrengthGoals5on3(3) = box.Goals5on3(side);
      t.StrengthGoals4on4(3) = box.Goals4on4(side);
      t.StrengthGoals4on3(3) = box.Goals4on3(side);
      t.StrengthGoals3on3(3) = box.Goals3on3(side);
      t.StrengthGoals3on4(3) = box.Goals3on4(side);
      t.StrengthGoals3on5(3) = box.Goals3on5(side);
      t.StrengthGoals4on5(3) = box.Goals4on5(side);
      t.StrengthGoalsEmptyNet(3) = box.GoalsEmptyNet(side);
      t.StrengthGoalsPenaltyShot(3) = box.GoalsPenaltyShot(side);
    }
    for (int g = 1; g <= 29; ++g) s.GoalScorers(g, side) = Slot(box.GoalScorers(side, g));
    for (int round = 1; round <= kShootoutRoundCapacity; ++round) {
      s.ShootoutMarks(round, side) = box.ShootoutMarks(side, round).Raw();
      s.ShootoutNames(round, side) = round <= 10 ? Trim(box.ShootoutLines(side, round).Raw()) : std::string();
    }
    for (int k = 1; k <= 6; ++k) s.OnIce(side, k) = Slot(box.OnIce(k, side));
    for (int p = 1; p <= kPeriodCapacity; ++p) s.PeriodShots(side, p) = box.PeriodShots(p, side);
    for (int p = 1; p <= 10; ++p) s.PeriodGoals(p, side) = box.PeriodGoals(p, side);
    s.PenaltyMinutes(side) = box.PenaltyMinutes(side);
    s.FaceoffWins(side) = box.FaceoffsWon(side);
    s.TeamHits(side) = box.Hits(side);
    s.PowerPlays(side) = box.PowerPlays(side);
    s.PowerPlayGoals(side) = box.PowerPlayGoals(side);
    s.AttackSeconds(side) = std::max<int>(box.TimeOnAttack(side), 0);
    s.Shots(side) = box.Shots(side);
    s.MissedShots(side) = box.MissedNet(side);
    s.TeamBlocks(side) = box.Blocks(side);
    s.BoxFlag3 = box.BoxFlag3;
    s.ScoringChances(side) = box.ScoringChances(side);
    for (int unit = 1; unit <= kUnitCount; ++unit) {
      for (int k = 1; k <= 3; ++k) s.LineSlots(unit, side, k) = Slot(box.LineSlot(unit, side, k));
      for (int k = 1; k <= 2; ++k) s.PairSlots(unit, side, k) = Slot(box.PairSlot(unit, side, k));
    }
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      PlayerRecord& p = s.SidePlayers(side, slot);
      // A count above 30 is not believed, and the player keeps the value he had.
      if (box.GreatSaves(slot, side) <= 30) p.GreatSaves(3) = box.GreatSaves(slot, side);
      s.BoxCountsA(side, slot) = box.BoxCountsA(slot, side);
      for (int kind = 1; kind <= 6; ++kind) {
        p.ShotsByKind(kind, 3) = box.ShotsOfKind(kind, side, slot);
        p.GoalsByKind(kind, 3) = box.GoalsOfKind(kind, side, slot);
      }
      s.InjuryState(side, slot) = box.InjuryState(slot, side);
      s.PlayerBoxStatus(side, slot) = box.PlayerBoxStatus(slot, side);
      // This matters when BoxForWeb is 1; otherwise the file's own Unavailable byte replaces the
      // value further down in the same pass.
      if (s.PlayerBoxStatus(side, slot) != 0) s.Unavailable(side, slot) = 1;
      s.ShotFlag(side, slot) = box.ShotFlag(slot, side);
      s.OnIceFlag(side, slot) = box.OnIceFlag(slot, side);
      s.OnIceMarksKept = 0;  // marks of the saved play, not of PrevOnIce
      p.GoalieStreak(2) = box.GoalieStreak(slot, side);
      s.TimeOnIce(side, slot) = std::max<std::int32_t>(box.TimeOnIce(slot, side), 0);
      s.ShiftLoad(side, slot) = box.ShiftLoad(slot, side);
      s.PowerPlayTOI(side, slot) = std::max<std::int32_t>(box.PowerPlayTOI(slot, side), 0);
      s.ShortHandedTOI(side, slot) = std::max<std::int32_t>(box.ShortHandedTOI(slot, side), 0);
      s.PenaltySeconds(side, slot) = box.PenaltySeconds(slot, side);
      s.MisconductSeconds(side, slot) = box.MisconductSeconds(slot, side);
      s.BoxCountsB(side, slot) = box.BoxCountsB(slot, side);
      s.MisconductFlag(side, slot) = box.MisconductFlag(slot, side);
      s.InBox(side, slot) = box.InBox(slot, side);
      s.PenaltyState(side, slot) = box.PenaltyState(slot, side);
      if (box.PenaltyFlag2(slot, side) > 1) box.PenaltyFlag2(slot, side) = 0;
      s.PenaltyFlag2(side, slot) = box.PenaltyFlag2(slot, side);
      s.PenaltyKind(side, slot) = box.PenaltyKind(slot, side);
      s.Energy(side, slot) = box.Energy(slot, side);
      s.PlayerStatus(side, slot) = box.PlayerStatus(slot, side);
      p.Fights(3) = box.Fights(slot, side) > 2 ? 0 : box.Fights(slot, side);
      if (s.PlayerStatus(side, slot) == 1) s.Unavailable(side, slot) = 1;
      SetGameLine(p.Stats(3), box.PlayerGameLine(slot, side));
      p.PPChances(3) = box.PPChances(slot, side);
      p.MinorPenalties(3) = box.MinorPenalties(slot, side);
      p.MajorPenalties(3) = box.MajorPenalties(slot, side);
      p.Misconducts(3) = box.Misconducts(slot, side);
      // Rebuilt from the three penalty kinds, so two minors and a major give 3; the stored
      // PenaltyCount is not used.
      s.GameCounterD(side, slot) = box.MinorPenalties(slot, side) +
                                   box.MajorPenalties(slot, side) + box.Misconducts(slot, side);
      // With BoxForWeb at 1 the players' injury dates and Status stay as they are. Otherwise they
      // are taken from the box.
      if (results.BoxForWeb != 1) {
        p.InjuredUntilMonth = InRange(box.InjuredUntilMonth(slot, side), 0, 12);
        p.InjuredUntilDay = InRange(box.InjuredUntilDay(slot, side), 0, 31);
        s.Unavailable(side, slot) = box.Unavailable(slot, side) != 0 ? 1 : 0;
        // Status 99 and Unavailable are kept in step: a player the box lists as available loses
        // the 99, other Status values are left alone, and an unavailable player gets 99.
        if (p.Status == 99 && s.Unavailable(side, slot) == 0) p.Status = 0;
        if (s.Unavailable(side, slot) == 1) p.Status = 99;
      }
    }
  }

  // Every player's load, energy and box state came from the file.
  s.WatchAllFatigue();
  s.WatchAllRosters();
  // Everything below is skipped for a kept box: no season totals are added and the play-by-play in
  // the records and in the state is not replaced.
  if (results.KeepBox == "Y") return;
  // Adds the part already played to the replay season at index 2: ten goals there and two in the
  // box give twelve. Since it adds, loading the same game in progress again without resetting the
  // season would count it twice.
  if (s.GameInProgress == "Y") {
    for (int side = 1; side <= 2; ++side) {
      for (int slot = 1; slot <= kRosterSlots; ++slot) {
        PlayerRecord& p = s.SidePlayers(side, slot);
        for (int kind = 1; kind <= 6; ++kind) {
          p.ShotsByKind(kind, 2) = static_cast<std::int16_t>(p.ShotsByKind(kind, 2) + box.ShotsOfKind(kind, side, slot));
          p.GoalsByKind(kind, 2) = static_cast<std::uint8_t>(p.GoalsByKind(kind, 2) + box.GoalsOfKind(kind, side, slot));
        }
        // The rating is read from Stats(3), where SetGameLine has already removed the offset of
        // 20, so this has to run after the player loop above.
        AddGameLineToSeason(p.Stats(2), box.PlayerGameLine(slot, side), p.Stats(3).PlusMinus);
        p.PPChances(2) = static_cast<std::int16_t>(p.PPChances(2) + box.PPChances(slot, side));
        p.Misconducts(2) = static_cast<std::uint8_t>(p.Misconducts(2) + box.Misconducts(slot, side));
        p.MinorPenalties(2) = static_cast<std::int16_t>(p.MinorPenalties(2) + box.MinorPenalties(slot, side));
        p.MajorPenalties(2) = static_cast<std::int16_t>(p.MajorPenalties(2) + box.MajorPenalties(slot, side));
        s.TimeOnIce(side, slot) = std::max<std::int32_t>(box.TimeOnIce(slot, side), 0);
      }
    }
  }
  rec.BoxPlayByPlay(1) = BoxPlayByPlayRecord::Layout().Decode(record(3));
  rec.BoxPlayByPlay(2) = BoxPlayByPlayRecord::Layout().Decode(record(4));
  s.Box3Count = std::clamp<int>(rec.BoxPlayByPlay(1).PbpLineCount, 0, kBox3LineCapacity);
  for (int i = 1; i <= kBoxPbpLinesPerRecord; ++i) {
    s.Box3Lines(i) = RTrim(rec.BoxPlayByPlay(1).PbpLines(i).Raw());
    s.Box3Lines(kBoxPbpLinesPerRecord + i) = RTrim(rec.BoxPlayByPlay(2).PbpLines(i).Raw());
  }
  for (int side = 1; side <= 2; ++side) {
    const BoxPlayByPlayRecord& r = rec.BoxPlayByPlay(side);
    // Without the marker the on-ice tables were not written for this side, and the state keeps its
    // present values instead of taking meaningless ones.
    if (r.SideMarker != 99) continue;
    for (int k = 1; k <= 2; ++k) {
      for (int slot = 1; slot <= kRosterSlots; ++slot) {
        s.OnIceGoals(k, side, slot) = r.OnIceGoals(slot, k);
        s.OnIceShotsOnGoal(k, side, slot) = r.OnIceShots(slot, k);
        s.OnIceMissedShots(k, side, slot) = r.OnIceMissed(slot, k);
        s.OnIceBlockedShots(k, side, slot) = r.OnIceBlocked(slot, k);
      }
    }
    for (int slot = 1; slot <= kRosterSlots; ++slot) s.PlayerChances(side, slot) = r.PlayerChances(slot);
  }
}

// Returns true only after the box has been applied. Each false comes before the game state is
// touched, so the caller still has the game it had.
bool LoadBoxScore(Game& game, ResultsState& results) {
  const std::string& name = game.State.BoxFileName;
  // Names starting with B, in either case, may always be loaded. Any other name is accepted only
  // for a resumed game or when KeepBox is "Y".
  const bool kept = !name.empty() && (name[0] == 'B' || name[0] == 'b');
  if (!(game.State.ResumedGame == "Y" || kept || results.KeepBox == "Y")) return false;
  if (!HostPaths::IsBareFileName(name)) return false;
  const std::filesystem::path path = LeagueFile(game.Files, game.League, name);
  // The overload with an error code reports a failed lookup as false instead of throwing, so a
  // missing file and an unreadable path end the same way.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::vector<std::uint8_t> image;
  try {
    image = ReadAllBytes(path);
  } catch (const std::exception&) {
    return false;
  }
  // A file may hold more than one game, at four records each; only the first 120000 bytes are
  // used. A file that is too short is not refused but filled up with zeros by LoadBoxScoreImage.
  if (image.size() > static_cast<std::size_t>(4 * kBoxRecordLength)) image.resize(4 * kBoxRecordLength);
  LoadBoxScoreImage(game, results, image);
  return true;
}

}  // namespace kvx
