// The game clock: prefix and clock texts, play time, periods, overtime, shootout.

#include "engine/GameClock.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include "engine/Fatigue.h"
#include "engine/Game.h"
#include "engine/GamePreparation.h"
#include "engine/PlayCodes.h"
#include "engine/PlayStates.h"
#include "engine/SettledDraws.h"
#include "engine/WriterHelpers.h"
#include "platform/text/Basic.h"

namespace kvx {
namespace {

bool IsPlayoff(const GameState& s) { return writer::Is(s.PlayoffGame, "Y"); }

// A whole number's digits at `out` (room for 24); returns the end. The clock's
// numbers are mostly of one or two digits, written directly.
[[gnu::always_inline]] inline char* NumberDigits(char* out, long value) {
  if (value >= 0 && value <= 9) {
    *out = static_cast<char>('0' + value);
    return out + 1;
  }
  if (value >= 10 && value <= 99) {
    out[0] = static_cast<char>('0' + value / 10);
    out[1] = static_cast<char>('0' + value % 10);
    return out + 2;
  }
  return std::to_chars(out, out + 24, value).ptr;
}

// Writes "00", "0" and the digit, or the (first) two digits of a seconds value
// 0..59 at `out` (room for 2); returns the end.
[[gnu::always_inline]] inline char* SecondsDigits(char* out, int sec) {
  if (sec <= 0) {
    out[0] = out[1] = '0';
  } else if (sec < 10) {
    out[0] = '0';
    out[1] = static_cast<char>('0' + sec);
  } else {
    char digits[16];
    const char* end = std::to_chars(digits, digits + sizeof digits, sec).ptr;
    out[0] = digits[0];
    if (end - digits < 2) return out + 1;
    out[1] = digits[1];
  }
  return out + 2;
}

// Clock text after "m:" rules shared by the play clock and the goal time,
// written in `buffer`. A full period shown while the play took time reads
// "19:59".
std::string_view MinuteSecondText(char (&buffer)[kClockTextRoom], int m, int sec, bool tookTime) {
  // A clock of up to 99 minutes, as every period's is, is written with no jump
  // on its digits: the minutes' tens and ones, ':' and two seconds digits, of
  // which the text starts at the first minute digit shown (none below a minute).
  if (m >= 0 && m <= 99 && sec <= 59) [[likely]] {
    const bool full = (int{tookTime} & int{m == 20} & int{sec <= 0}) != 0;
    m = full ? 19 : m;
    sec = full ? 59 : std::max(sec, 0);
    buffer[0] = static_cast<char>('0' + m / 10);
    buffer[1] = static_cast<char>('0' + m % 10);
    buffer[2] = ':';
    buffer[3] = static_cast<char>('0' + sec / 10);
    buffer[4] = static_cast<char>('0' + sec % 10);
    const std::size_t shown = static_cast<std::size_t>(int{m >= 1} + int{m >= 10});
    return std::string_view(buffer + 2 - shown, 3 + shown);
  }
  char* at = buffer;
  if (m >= 1) at = NumberDigits(at, m);
  *at++ = ':';
  at = SecondsDigits(at, sec);
  std::string_view written(buffer, static_cast<std::size_t>(at - buffer));
  if (tookTime && written == "20:00") written = "19:59";
  return written;
}

// The same text written over `text` in place (set once from a local buffer).
void SetMinuteSecondText(std::string& text, int m, int sec, bool tookTime) {
  char buffer[kClockTextRoom];
  writer::Put(text, MinuteSecondText(buffer, m, sec, tookTime));
}

const TeamRecord& TeamOfSide(const Game& game, int side) {
  return game.League.Teams(std::clamp(game.State.SideTeam(side), 1, kMaxTeams));
}

const EraRecord& EraOf(const Game& game, int year) {
  return game.League.EraTable(std::clamp(year, kEraFirstYear, kEraLastYear));
}

}  // namespace

namespace {

// A whole number's digits at `out`; a score of one digit is written directly.
char* ScoreDigits(char* out, char* end, int value) {
  if (value >= 0 && value <= 9) {
    *out = static_cast<char>('0' + value);
    return out + 1;
  }
  return std::to_chars(out, end, value).ptr;
}

}  // namespace

std::string_view NetFrameScoreTextOfWideScore(int visitors, int home, bool lastThreeDigits, char (&buffer)[48]) {
  char digits[16];
  const auto v = ScoreDigits(digits, digits + sizeof digits, visitors);
  const std::ptrdiff_t len = v - digits;
  char* out = buffer;
  for (std::ptrdiff_t k = len; k < 3; ++k) *out++ = ' ';
  for (const char* c = lastThreeDigits && len > 3 ? v - 3 : digits; c != v; ++c) *out++ = *c;
  *out++ = '-';
  out = ScoreDigits(out, buffer + sizeof buffer, home);
  return {buffer, static_cast<std::size_t>(out - buffer)};
}

long OvertimePeriodSeconds(const Game& game) {
  const LeagueRules& rules = game.League.Rules;
  long length = IsPlayoff(game.State) ? rules.PlayoffOTLength : rules.OTLength;
  // A playoff overtime of length "Shootout" without a playoff shootout would be
  // a run of 0-second periods that never ends: such overtime periods last 20 minutes.
  if (length <= 0 && IsPlayoff(game.State)) length = 4;
  return length * 300;
}

void NotePlayLinePrefix(Game& game) {
  GameState& s = game.State;
  GameState::PlayLinePrefixFacts& f = s.PbpPrefix;
  f.noted = true;
  f.period = s.Period;
  f.clock = std::max(0L, s.ClockSeconds);
  f.tenths = s.ClockTenths;
  f.team = std::clamp(s.SideTeam(s.OffenseSide == 2 ? 2 : 1), 1, kMaxTeams);
  const PlayStateText& state = s.CurrentPlayState;
  char zone = ' ';
  if (state == play::kDefenseZone) zone = 'D';
  else if (state == play::kNeutralZone) zone = 'N';
  else if (state == play::kOffenseZone || state == play::kOffenseShooter || state == play::kRush) zone = 'O';
  else if (state == play::kPenaltyShot) zone = 'P';
  else if (state == play::kShootout) zone = 'S';
  f.zone = zone;
  f.skaters1 = s.Skaters(1);
  f.skaters2 = s.Skaters(2);
}

std::string PlayLinePrefixText(const Game& game) {
  const GameState::PlayLinePrefixFacts& f = game.State.PbpPrefix;
  if (!f.noted) return {};
  const int clockMin = static_cast<int>(f.clock / 60);
  const int clockSec = static_cast<int>(f.clock - 60L * clockMin);
  const auto view = [](const char* from, const char* to) { return std::string_view(from, static_cast<std::size_t>(to - from)); };
  // The clock: minutes and seconds, or in the last minute seconds and tenths
  // without a leading zero.
  char secDigits[16];  // 2 used; the rest keeps the text moves in bounds
  const std::string_view secText = view(secDigits, SecondsDigits(secDigits, clockSec));
  char clock[64];
  char* clockEnd = clock;
  std::string_view clockText;
  if (clockMin > 0) {
    clockEnd = NumberDigits(clockEnd, clockMin);
    *clockEnd++ = ':';
    clockEnd = std::copy(secText.begin(), secText.end(), clockEnd);
    clockText = view(clock, clockEnd);
  } else {
    clockEnd = std::copy(secText.begin(), secText.end(), clockEnd);
    *clockEnd++ = '.';
    clockEnd = NumberDigits(clockEnd, f.tenths);
    clockText = view(clock, clockEnd);
    if (clockText[0] == '0') clockText.remove_prefix(1);
  }
  // Period (2 places), clock (6 places), team, zone letter and skaters.
  char prefix[160];
  char* at = prefix;
  // `text` right-aligned in `width` places; a longer text keeps its last `width` characters.
  const auto rightAligned = [&](std::string_view text, std::size_t width) {
    if (text.size() < width) at = std::fill_n(at, width - text.size(), ' ');
    else text.remove_prefix(text.size() - width);
    at = std::copy(text.begin(), text.end(), at);
  };
  const auto append = [&](std::string_view text) { at = std::copy(text.begin(), text.end(), at); };
  char digits[24];
  rightAligned(view(digits, NumberDigits(digits, f.period)), 2);
  *at++ = ' ';
  rightAligned(clockText, 6);
  append("  ");
  const auto& abbrev = game.League.Teams(f.team).Abbrev.bytes;
  at = std::copy(abbrev.begin(), abbrev.end(), at);
  append("   ");
  *at++ = f.zone;
  append("    ");
  at = NumberDigits(at, f.skaters1);
  *at++ = '-';
  at = NumberDigits(at, f.skaters2);
  append("  ");
  return std::string(view(prefix, at));
}

std::string_view PlayClockText(const GameState& s, char (&buffer)[kClockTextRoom]) {
  const double t = std::max(0.0, static_cast<double>(s.ClockSeconds) - s.PlayTime);
  // t is never negative (nor NaN: max gives 0 for it), so truncating rounds
  // down as Int does, without a call to floor. The seconds left can come out a
  // hair below 0 when t / 60 rounds up to a whole number: Int gives -1 there,
  // written "00" as 0 is, so they are held at 0 with no jump.
  const int m = static_cast<int>(t / 60);
  const double left = t - 60.0 * m;
  const int sec = static_cast<int>(std::max(left, 0.0));
  return MinuteSecondText(buffer, m, sec, s.PlayTime > 0);
}

void FormatPlayClock(Game& game) {
  GameState& s = game.State;
  char buffer[kClockTextRoom];
  writer::Put(s.ClockText, PlayClockText(s, buffer));
}

void FormatGoalTime(Game& game) {
  GameState& s = game.State;
  const LeagueRules& rules = game.League.Rules;
  double e = RoundHalfEven(rules.Minutes * 60.0 - s.ClockSeconds + s.PlayTime);
  if (s.Period > rules.Periods) {
    s.InOvertime = 1;
    e = RoundHalfEven(static_cast<double>(OvertimePeriodSeconds(game)) - s.ClockSeconds + s.PlayTime);
  }
  if (e < 0) e = 0;
  s.ElapsedMinutes = static_cast<int>(Int(e / 60));
  s.ElapsedSeconds = static_cast<int>(e) - 60 * s.ElapsedMinutes;
  SetMinuteSecondText(s.ClockText, s.ElapsedMinutes, s.ElapsedSeconds, s.PlayTime > 0);
  if (s.CurrentPlayResult == play::kGoal) {
    const std::string_view spoken = TrimView(s.SpeechText);
    const auto endsWith = [&](std::string_view w) {
      return spoken.size() >= w.size() && spoken.compare(spoken.size() - w.size(), w.size(), w) == 0;
    };
    if (!endsWith("minutes") && !endsWith("seconds")) {
      if (s.ElapsedMinutes != 0)
        s.SpeechText.append(Str(s.ElapsedMinutes)).append(s.ElapsedMinutes == 1 ? " minute " : " minutes ");
      if (s.ElapsedSeconds != 0)
        s.SpeechText.append(Str(s.ElapsedSeconds)).append(s.ElapsedSeconds == 1 ? " second " : " seconds ");
    }
  }
}

namespace {

// The era pace of season `y` (kEraFirstYear..kEraLastYear), worked out afresh.
GameState::EraPaceKeep WorkOutEraPace(const Game& game, int y, bool collegeHome) {
  const EraRecord& era = EraOf(game, y);
  double a, d, c;
  if (!collegeHome) {
    a = era.FightsPerGame;
    d = (era.PimPerGame - a * 5 * 1.3) / 2 / 2.52;
    c = era.SavePct < 100 ? era.GoalsPerGame / (100 - era.SavePct) * 100 : 0;
  } else {
    a = 0;
    d = era.CollegePimPerGame / 2 / 2.52;
    c = era.CollegeSavePct < 100 ? era.CollegeGoalsPerGame / (100 - era.CollegeSavePct) * 100 : 0;
  }
  double total = c + d + a;
  if (y <= 2003) total -= c * std::min(0.2, 0.005 * (2003 - y));
  GameState::EraPaceKeep pace;
  pace.Key = y * 2 + (collegeHome ? 1 : 0);
  // An empty era row (no averages) leaves the pace alone: a factor of 1
  // changes no play time.
  pace.Factor = total > 0 ? std::clamp(std::pow(34 / total, 2), 0.7, 1.3) : 1;
  pace.Penalty = d;
  pace.HalfPim = era.PimPerGame / 2;
  return pace;
}

// The era pace of season `y`: the players on the ice come from a few seasons,
// so their paces are kept (EraPaceKept) instead of worked out at every play.
[[gnu::always_inline]] inline const GameState::EraPaceKeep& KeptEraPace(Game& game, int y, bool collegeHome) {
  GameState& s = game.State;
  if (s.EraPaceStamps[0] != s.RosterStamps(1) || s.EraPaceStamps[1] != s.RosterStamps(2)) [[unlikely]] {
    for (GameState::EraPaceKeep& e : s.EraPaceKept) e.Key = -1;
    s.EraPaceStamps = {s.RosterStamps(1), s.RosterStamps(2)};
  }
  const int key = y * 2 + (collegeHome ? 1 : 0);
  GameState::EraPaceKeep& kept = s.EraPaceKept[static_cast<std::size_t>(y + (collegeHome ? 1 : 0)) & 7];
  if (kept.Key != key) [[unlikely]] {
    kept = WorkOutEraPace(game, y, collegeHome);
  } else if constexpr (kChecksWatches) {
    const GameState::EraPaceKeep fresh = WorkOutEraPace(game, y, collegeHome);
    if (std::memcmp(&fresh.Factor, &kept.Factor, sizeof(double)) != 0 ||
        std::memcmp(&fresh.Penalty, &kept.Penalty, sizeof(double)) != 0 ||
        std::memcmp(&fresh.HalfPim, &kept.HalfPim, sizeof(double)) != 0) {
      std::fprintf(stderr, "era pace: the era table changed without WatchRoster\n");
      std::abort();
    }
  }
  return kept;
}

// On a run counted from its start, starts the count again where the draws so
// far have left it: after a branch that drew a varying number of values, the
// draws that follow (mostly passed over) are counted from a constant again.
template <class Gen>
[[gnu::always_inline]] inline void SettleCount(Gen& random) {
  if constexpr (requires { random.Settle(); }) random.Settle();
}

// A play's time after the offense team's season: cut in seasons after 2019.
constexpr std::array<double, 2> kLateSeasonFactors{1.0, 0.9};

// The least play time of a play by the state it started in: 5 from the
// defensive zone, 4 from the neutral zone, else 3. Read by index: the start
// states come in no order a branch could learn.
constexpr auto kPlayTimeMinimum = [] {
  std::array<double, static_cast<std::size_t>(play::StateCode::Rush) + 1> minimum{};
  minimum.fill(3);
  minimum[static_cast<std::size_t>(play::StateCode::DefenseZone)] = 5;
  minimum[static_cast<std::size_t>(play::StateCode::NeutralZone)] = 4;
  return minimum;
}();

// A play's time, by the state it started in, in a league without offensive
// zone play calls: 0.65 from the offensive states, else 0.95.
constexpr auto kNoZoneCallFactor = [] {
  std::array<double, static_cast<std::size_t>(play::StateCode::Rush) + 1> factor{};
  for (std::size_t c = 0; c < factor.size(); ++c) factor[c] = play::IsOffense(static_cast<play::StateCode>(c)) ? 0.65 : 0.95;
  return factor;
}();

// The play time of a play not entered by hand, from the generator or a run on it.
// Inlined into the one function that holds the run: a run passed in by
// reference keeps its count in memory, where each draw loads and stores it.
template <class Gen>
[[gnu::always_inline]] inline void DrawPlayTime(Game& game, Gen& random) {
  GameState& s = game.State;
  const LeagueRules& rules = game.League.Rules;
  double& pt = s.PlayTime;

  // B. Base and general adjustments.
  if (!writer::Is(s.GameStarted, "Y")) s.GameStarted = "Y";
  // The state the play started in, read once: it is tested many times below.
  const play::StateCode start = play::StateCodeOf(s.PlayStartState);
  // Either side attacks, in no order: hidden from the compiler, which would
  // otherwise branch on it to make a copy of what follows for each side.
  int off = s.OffenseSide == 2 ? 2 : 1;
  asm("" : "+r"(off));
  const int def = 3 - off;  // the other side, with no test
  s.OffenseSide = off;
  s.DefenseSide = def;
  const TeamRecord& offTeam = TeamOfSide(game, off);
  const TeamRecord& homeTeam = TeamOfSide(game, 2);
  // The team kind is one character wide: its text is that character.
  const bool collegeHome = homeTeam.TeamType.bytes[0] == 'C';
  const bool offDraft = offTeam.TeamType.bytes[0] == 'D';

  pt = 13.8 + 4 * random.Rnd();
  pt -= 4 * random.Rnd();
  // Tests of several facts below join them into one value before testing it,
  // rather than testing them one by one: whether the side that attacks leads
  // comes in no order a branch could learn, nor does a play time against a bar.
  if ((static_cast<int>(s.Period >= rules.Periods) & static_cast<int>(s.ClockSeconds < 120) &
       static_cast<int>(s.Score(off) < s.Score(def))) != 0)
    pt *= 0.5;
  if (s.RivalLeagueYear != 0) pt *= 0.95;
  // Many of the draws below are compared with a bar whose whole range (shown
  // beside each) may already settle the test: those are passed over.
  {
    const bool tiedLate = (static_cast<int>(pt > 10) & static_cast<int>(s.Period == rules.Periods) &
                           static_cast<int>(s.Score(1) == s.Score(2)) & static_cast<int>(s.ShotWeight > 10) &
                           static_cast<int>(s.ShotWeight < 900) & static_cast<int>(s.ClockSeconds < 180)) != 0;
    // late: 91..180
    if (SettledOrDrawn(random, false, !tiedLate,
                    [&] { return s.ClockSeconds < RandomInt(random, 90) + 90; }))
      pt *= 0.7;
  }
  if (pt < 5) pt = RandomInt(random, 2) + 3;
  if (start == play::StateCode::OffenseShooter) {
    pt = pt * 0.35 + 3 * random.Rnd();
    pt -= 3 * random.Rnd();
  } else if (start == play::StateCode::OffenseZone || start == play::StateCode::Rush) {
    pt = pt * 0.45 + 3 * random.Rnd();
    pt -= 3 * random.Rnd();
  }
  pt *= 1.1;
  {
    const int year = offTeam.SeasonYear;  // against 1961..1980
    if (SettledOrDrawn(random, year <= 1961, year > 1980, [&] { return year <= 1960 + RandomInt(random, 20); }))
      pt *= 0.9;
  }
  // The two sides' seasons may lie either side of the bar, and which side
  // attacks comes in no order: a factor read by index, not a branch (a
  // product with 1 is the other factor).
  pt *= kLateSeasonFactors[offTeam.SeasonYear > 2019 ? 1 : 0];
  if (s.PlaySkaters(def) < s.PlaySkaters(off) && s.PrevResult != play::kResultClear) {
    // against 13..22
    if (SettledOrDrawn(random, pt >= 22, pt < 13, [&] { return pt >= RandomInt(random, 10) + 12; }))
      pt = std::max(3.0, pt * 0.8);
  }
  if (s.Skaters(off) == s.Skaters(def) + 2) pt *= 0.8;
  if (s.CurrentPlayResult.Code() == Result::MoveUp) {
    pt = 3 + 3 * random.Rnd();
    pt += 3 * random.Rnd();
  }
  // The draws below are counted from here: the branches above drew a varying number.
  SettleCount(random);

  // C. Era pace, from a defenceman or goalie on the ice.
  {
    const int side = RandomInt(random, 2);
    const int k = RandomInt(random, 3) + 3;
    int y = s.SidePlayers(side, std::clamp(s.OnIce(side, k), 0, kRosterSlots)).Year;
    if (y < kEraFirstYear || y > kEraLastYear) y = 2014;
    const GameState::EraPaceKeep& pace = KeptEraPace(game, y, collegeHome);
    pt *= pace.Factor;
    if (AboveDraw(random, pace.Penalty, [](double r) { return 5.5 + 2 * r; })) pt = (pt + 1) * 1.2;
    const double pim = pace.HalfPim;
    if (BelowDraw(random, pim, [](double r) { return 7 + 5 * r; })) pt *= 0.93;
    if (AboveDraw(random, pim, [](double r) { return 12 + 7 * r; })) pt *= 1.1;
  }

  // D. Rules, team kinds and caps.
  if (rules.OTLength > 0) pt *= 1 + rules.OTLength * 0.07;
  if (rules.OTType == 1) pt *= 1.05;
  if (collegeHome) pt *= 0.9;
  // late: 31..60
  if (SettledOrDrawn(random, false, pt <= 40 || s.ClockSeconds >= 60,
                     [&] { return s.ClockSeconds < RandomInt(random, 30) + 30; }))
    pt = RandomInt(random, 10) + 30;
  // The play time is tested before the result's text: it mostly settles the test.
  if (pt <= 3 && s.PrevResult.Code() == Result::Clear) pt = RandomInt(random, 2) + 3;
  if ((static_cast<int>(pt >= 15) & static_cast<int>(s.CurrentPlayResult.Code() == Result::Penalty)) != 0) [[unlikely]]
    pt = RandomInt(random, 5) + 13;
  pt = std::max(pt, kPlayTimeMinimum[static_cast<std::size_t>(start)]);
  if (offDraft) pt *= 1.1;
  {
    const bool thinLeague = offDraft && game.League.EraTeamCount > 9 && game.League.TeamsInUse > 0;
    // cut: 9..13
    if (SettledOrDrawn(random, thinLeague && pt > 13, !thinLeague || pt <= 9,
                       [&] { return pt > RandomInt(random, 5) + 8; })) {
      const double q = static_cast<double>(game.League.TeamsInUse) / game.League.EraTeamCount;
      if (q < 0.5 + 0.3 * random.Rnd() || q < 0.8 + 0.15 * random.Rnd()) pt *= 0.9;
    }
  }

  SettleCount(random);

  // E. Quick play after an offensive-zone draw.
  if (s.ZoneFaceoff == 1 && !(s.ClockSeconds < 91 && s.Period >= rules.Periods)) {
    s.ZoneFaceoff = 0;
    pt = RandomInt(random, 5);
    if (pt >= s.ClockSeconds) pt = static_cast<double>(s.ClockSeconds - 1);
    pt = std::max(0.0, pt);
    return;
  }

  // F. Score, clock and penalty timing.
  // late: 61..120
  if (SettledOrDrawn(random, false,
                     (static_cast<int>(s.Score(off) >= s.Score(def)) | static_cast<int>(s.ClockSeconds >= 120)) != 0,
                  [&] { return s.ClockSeconds < RandomInt(random, 60) + 60; }))
    pt *= 0.8;
  if (s.Period > 1 && s.Score(off) > s.Score(def)) {
    const int lead = s.Score(off) - s.Score(def);
    pt *= 1.05;
    // against 1..3 and 3..5
    if (SettledOrDrawn(random, lead > 3, lead <= 1, [&] { return lead > RandomInt(random, 3); })) pt *= 1.1;
    if (SettledOrDrawn(random, lead > 5, lead <= 3, [&] { return lead > 2 + RandomInt(random, 3); })) pt *= 1.1;
    if (s.Period == 3) {
      pt *= 1.05;
      // against 1..2 and 3..4
      if (SettledOrDrawn(random, lead > 2, lead <= 1, [&] { return lead > RandomInt(random, 2); })) pt *= 1.1;
      if (SettledOrDrawn(random, lead > 4, lead <= 3, [&] { return lead > 2 + RandomInt(random, 2); })) pt *= 1.2;
      {
        // late: 181..360, then the margin 1..3 (drawn in any case, read only
        // for a clock under late)
        const bool underLate = SettledOrDrawn(random, s.ClockSeconds <= 180, s.ClockSeconds >= 360,
                                           [&] { return s.ClockSeconds < 180 + RandomInt(random, 180); });
        if (SettledOrDrawn(random, underLate && lead > 3, !underLate || lead <= 1,
                           [&] { return lead > RandomInt(random, 3); }))
          pt *= 1.1;
      }
      // against 121..240 and 61..120
      if (SettledOrDrawn(random, s.ClockSeconds <= 120, s.ClockSeconds >= 240,
                      [&] { return s.ClockSeconds < 120 + RandomInt(random, 120); }))
        pt *= 1.1;
      if (SettledOrDrawn(random, s.ClockSeconds <= 60, s.ClockSeconds >= 120,
                      [&] { return s.ClockSeconds < 60 + RandomInt(random, 60); }))
        pt *= 1.1;
    }
  }
  if (rules.AllowOffensiveZonePlayCalls == 0) pt *= kNoZoneCallFactor[static_cast<std::size_t>(start)];
  if (pt >= 3 && s.CurrentGameKind != play::kExhibitionGame) pt *= s.ShotFactor;
  if (s.ClockSeconds > 2) pt = std::max(pt, 3.0);
  // against 3..4
  if (SettledOrDrawn(random, pt < 3, pt >= 4, [&] { return pt < RandomInt(random, 2) + 2; }))
    pt = RandomInt(random, 2) + 2;
  {
    const double z = s.PenaltyExpirySeconds;
    if (z < 30 && pt > 7 && z - pt <= 5) pt = z - 5;
    if (pt >= z) pt = z;
    // w: 4..6
    const double left = z - pt;
    if (SettledOrDrawn(random, (static_cast<int>(left >= 0) & static_cast<int>(left <= 4)) != 0,
                       (static_cast<int>(!(left >= 0)) | static_cast<int>(left > 6)) != 0,
                       [&] { return left <= RandomInt(random, 3) + 3; }))
      pt = z;
    if (pt > z) pt = z;
    // v: 5..7
    const bool expiresNow = s.ClockSeconds >= z;
    if (SettledOrDrawn(random, (static_cast<int>(expiresNow) & static_cast<int>(z <= 5)) != 0,
                       (static_cast<int>(!expiresNow) | static_cast<int>(z > 7)) != 0,
                       [&] { return z <= RandomInt(random, 3) + 4; }))
      pt = z;
    if (pt > z && s.Skaters(1) != s.Skaters(2)) pt = z;
  }
  if (pt <= 3 && s.CurrentPlayResult.Code() == Result::Clear) pt = RandomInt(random, 2) + 3;
  // "OFFENSE" itself is one of the texts of StateCode::Offense.
  if ((start == play::StateCode::OffenseShooter ||
       (start == play::StateCode::Offense && s.PlayStartState == play::kOffense)) &&
      s.PbpLineCount > 4) {
    if (s.CurrentPlayResult.Code() != Result::Goal) pt = std::max(pt, 2.0 * s.PbpLineCount);
    else if (s.PbpLineCount > 9) pt = std::max(pt, 2.0 * s.PbpLineCount - 8);
  }
  pt = std::max(pt, 1.0);
  pt = std::min(pt, static_cast<double>(s.ClockSeconds));
  if (s.ClockRunsOut == 1) {
    pt = static_cast<double>(s.ClockSeconds);
    writer::Put(s.CurrentPlayState, play::kFaceoffCenter1);
    writer::Put(s.ResumeState, play::kFaceoffCenter1);
    s.LineChangeMark.clear();
  } else if (pt >= s.ClockSeconds) [[unlikely]] {
    pt = static_cast<double>(s.ClockSeconds - RandomInt(random, 3));
    if (s.ClockSeconds - pt <= 0) pt = static_cast<double>(s.ClockSeconds - 1);
  }
  if (s.CurrentPlayResult.Code() == Result::End) pt = static_cast<double>(s.ClockSeconds);
  // A play that reaches this point with a clock of a second or two (the writer
  // marks those plays to run out the clock, but not always) must not take
  // negative time and so put seconds back on the clock.
  pt = std::max(pt, 0.0);

  // Time of attack of the side that had the puck when the play began.
  if (s.PrevPlayState == play::kOffenseZone || s.PrevPlayState == play::kOffenseShooter) {
    const int attacker = s.PrevOffenseSide == 2 ? 2 : 1;
    s.AttackSeconds(attacker) = static_cast<int>(RoundHalfEvenToLong(s.AttackSeconds(attacker) + pt));
  }
}

// The draws on a run holding the generator's state, counted from its start.
// Most of the tests pass over their draws, which then only move the count the
// compiler holds as a constant.
[[gnu::noinline]] void DrawPlayTimeOnRun(Game& game) {
  BasicLocalRandom<HeldConstants::kNone, RunSteps::kFromStart> random(game.Random);
  DrawPlayTime(game, random);
}

// The draws while a script waits, on the generator itself.
[[gnu::noinline]] void DrawScriptedPlayTime(Game& game) { DrawPlayTime(game, game.Random); }

}  // namespace

namespace {

// A. Manual entry: whether the play time was set by hand (or none is drawn).
// Out of line: an instant game never enters a play by hand, and the draws
// below are then a jump away with nothing kept.
[[gnu::noinline]] bool ManualPlayTime(Game& game) {
  GameState& s = game.State;
  double& pt = s.PlayTime;
  if (s.CurrentPlayResult == play::kInjury) {
    pt = 0;
    return true;
  }
  if (s.ManualEntrySide > 0 && s.ManualEntrySlot > 0) {
    pt = 0;
    return true;
  }
  const double typed = Val(game.Display.ManualEntryTimeText());
  if (typed > 0) {
    pt = std::min(Int(typed), static_cast<double>(s.ClockSeconds));
    return true;
  }
  return false;
}

}  // namespace

void ComputePlayTime(Game& game) {
  if (game.State.ManualEntry == 1 && ManualPlayTime(game)) [[unlikely]]
    return;

  // The draws run on a register copy of the generator unless a script waits.
  if (game.Random.Scripting()) [[unlikely]]
    DrawScriptedPlayTime(game);
  else
    DrawPlayTimeOnRun(game);
}


namespace {

// Only while a target runs: no target is named "NONE".
void StopPlayUntilTarget(GameState& s) {
  struct Target {
    const char* name;
    int period;
    long below;
  };
  static constexpr Target kTargets[] = {
      {"End 1st Period", 1, 1},           {"1st Period - 2 Minutes", 1, 120}, {"1st Period - 5 Minutes", 1, 300},
      {"1st Period - 10 Minutes", 1, 600}, {"End 2nd Period", 2, 1},          {"2nd Period - 2 Minutes", 2, 120},
      {"2nd Period - 5 Minutes", 2, 300}, {"2nd Period - 10 Minutes", 2, 600}, {"End 3rd Period", 3, 1},
      {"3rd Period - 1 Minute", 3, 60},   {"3rd Period - 2 Minutes", 3, 120}, {"3rd Period - 5 Minutes", 3, 300},
      {"3rd Period - 10 Minutes", 3, 600},
  };
  for (const Target& t : kTargets)
    if (s.PlayUntil == t.name && s.Period == t.period && s.ClockSeconds < t.below) s.PlayUntil = "NONE";
}

// Overtime periods a game may last before it is stopped (real games have ended
// after six).
constexpr int kOvertimePeriodLimit = 20;

// Starts the shootout: the game screen runs it; the clock stands still.
void StartShootout(GameState& s) {
  writer::Put(s.CurrentPlayState, play::kShootout);
  s.OffenseSide = 1;
  s.Period -= 1;
}

// Ends a game tied after overtime: Period names the last period played.
void EndTied(GameState& s) {
  s.GameOver = "Y";
  s.Period -= 1;
}

}  // namespace

void AdvanceClock(Game& game) {
  GameState& s = game.State;
  const LeagueRules& rules = game.League.Rules;
  if (s.CurrentPlayState == play::kShootout) return;

  const int wear = s.Period == 1 ? 100 : s.Period == 2 ? 70 : 40;
  if (game.RandomInt(wear) == 1) s.IceCondition = std::max(1, s.IceCondition - 1);
  s.MomentumCounter = static_cast<int>(RoundHalfEvenToLong(s.MomentumCounter + s.PlayTime));
  const long clockAfter = RoundHalfEvenToLong(static_cast<double>(s.ClockSeconds) - s.PlayTime);
  // Only the players not at full rest: the clock would change nothing of the
  // others. Their play time and energy are worked out in one pass, unless the
  // game is sent to a peer between the two.
  const bool apart = writer::Is(s.InternetHost, "Y");
  GamePlayerSlots players;
  if (apart) {
    players = GatherWatchedPlayers(s);
    AccountPlayTime(game, players);
  } else {
    AccountPlayTimeAndFatigue(game, clockAfter);
  }
  // The net frame's score is the game screen's: a game no window shows
  // leaves it.
  const bool shown = game.Display.GameScreenVisible();
  if (shown) {
    char score[48];
    game.Display.SetNetFrameScore(NetFrameScoreText(s.Score(1), s.Score(2), true, score));
  }
  s.ClockSeconds = clockAfter;

  // Most games play without a target: its text is then tested once here.
  const bool targetRunning = s.PlayUntil != play::kPlayUntilNone;
  if (targetRunning) StopPlayUntilTarget(s);
  const bool stillRunning = targetRunning && s.PlayUntil != play::kPlayUntilNone;
  if (shown) game.Display.SetGameScreenBusy(stillRunning);
  if (targetRunning && !stillRunning) s.StopPlay = 1;
  if (writer::Is(s.InternetHost, "Y")) game.Display.SendUpdate();
  if (s.PlayUntil != play::kPlayUntilNone && s.AllComputer == 0) game.Display.SetGameSetupBusy(true);
  if (apart) UpdateFatigue(game, players);

  const bool playoff = writer::HoldsOneLetter(s.PlayoffGame, 'Y');
  const int otType = playoff ? rules.PlayoffOTType : rules.OTType;
  bool decided = false;
  if (s.Period > rules.Periods) {
    s.InOvertime = 1;
    // Sudden death: an overtime goal ends the game at once; a full period is played out.
    if (s.Score(1) != s.Score(2) && (otType == 0 || otType == 1)) {
      s.GameOver = "Y";
      decided = true;
    }
  }

  if (!decided && s.ClockSeconds < 1) {
    s.PeriodEnded = 1;
    if (game.Display.GameScreenVisible()) {
      s.LineChangeDue = 0;
      s.LineChangeSide = 0;
      s.NetPlayValues.Fill(0);
      game.Display.HideLineChangePendingLabel();
    }
    if (s.ClockRunsOut == 0) {
      s.GoalieChange = writer::Is(s.GameOver, "Y") ? 0 : 1;
      game.Services.DescribeEndOfPeriod(game);
      s.PeriodEndDescribed = 1;
      s.ClockRunsOut = 1;
    }
    s.IceCondition = 10;
    {
      const int early = game.RandomInt(2) + 1;  // drawn first
      if (game.RandomInt(5) == 1 && s.Period >= early) s.IceCondition = 9;
      if (game.RandomInt(50) == 1 && s.Period > 1) s.IceCondition = 8;
    }
    // The injuries are read through the const table: only the slots cleared are
    // noted as written, so the list of who may play works out again only theirs.
    for (int side = 1; side <= 2; ++side) {
      for (int slot = 1; slot <= kRosterSlots; ++slot) {
        if (!s.IsGamePlayer(side, slot)) continue;
        const int injury = std::as_const(s).InjuryState(side, slot);
        if (injury >= 1 && injury <= 3) s.InjuryState(side, slot) = 0;
      }
    }
    for (int side = 1; side <= 2; ++side) {
      s.GoaliePulled(side) = 0;
      s.ExtraAttacker(side) = 0;
      if (s.OnIce(side, 6) == 0) s.OnIce(side, 6) = s.GoalieSlot(side);
    }
    if (s.Period <= rules.Periods) {
      s.IceCondition = std::min(10, s.IceCondition + 1);
      const bool worn = game.RandomInt(3) == 1;
      const int early = game.RandomInt(2) + 1;
      if (worn && s.Period >= early) s.IceCondition = 9;
      if (game.RandomInt(10) == 1 && s.IceCondition == 9 && s.Period > 2) s.IceCondition = 8;
    }
    s.SideCounter.Fill(0);
    if (s.Momentum > 0) s.Momentum = std::max(0.0, s.Momentum - 0.2);
    else if (s.Momentum < 0) s.Momentum = std::min(0.0, s.Momentum + 0.2);
    if (s.Period <= 9) {
      for (int side = 1; side <= 2; ++side)
        for (int slot = 1; slot <= kRosterSlots; ++slot)
          if (s.IsGamePlayer(side, slot)) {
            s.Energy(side, slot) = s.Stamina(side, slot);
            s.ShiftLoad(side, slot) = 0;
          }
    }

    if (s.Period < rules.Periods) {
      s.ClockSeconds = rules.Minutes * 60L;
      s.StrengthText = "5-5";
      s.ClockSide = 1;
      s.OffenseSide = 1;
      s.DefenseSide = 2;
      s.Energy.Fill(0);
      s.ShiftLoad.Fill(0);
      UpdateFatigue(game);
      s.CurrentPlayCall.clear();
      s.CurrentPlayResult.clear();
      s.SideClockByte.Fill(0);
      s.Period += 1;
      writer::Put(s.CurrentPlayState, play::kFaceoffCenter1);
    } else if (s.Score(1) != s.Score(2)) {
      s.GameOver = "Y";
    } else {
      s.Period += 1;
      // Overtime without a goal for this long means nobody can score (an
      // overtime kind without a shootout): the game ends, and says why.
      if (s.Period > rules.Periods + kOvertimePeriodLimit) {
        s.GameError = "The game was stopped after " + std::to_string(kOvertimePeriodLimit) +
                      " overtime periods without a goal.";
        EndTied(s);
        EndGame(game);
        return;
      }
      const bool secondOvertime = s.Period >= rules.Periods + 2;
      if (!playoff) {
        const bool shootout = rules.ShootOut >= 1 && rules.ShootOut <= 4;
        if (rules.OTLength == 0) {
          if (shootout) {
            StartShootout(s);
            return;
          }
          EndTied(s);
        } else {
          s.ClockSeconds = OvertimePeriodSeconds(game);
          if ((rules.OTType == 0 || rules.OTType == 2) && secondOvertime) {
            if (shootout) {
              StartShootout(s);
              return;
            }
            EndTied(s);
          }
        }
      } else {
        const bool shootout = rules.PlayoffShootout >= 1 && rules.PlayoffShootout <= 4;
        if (rules.PlayoffOTLength == 0 && shootout) {
          StartShootout(s);
          return;
        }
        s.ClockSeconds = OvertimePeriodSeconds(game);
        if ((rules.PlayoffOTType == 0 || rules.PlayoffOTType == 2) && secondOvertime) {
          if (shootout) {
            StartShootout(s);
            return;
          }
          if (rules.PlayoffShootout != 0) EndTied(s);
        }
      }
      writer::Put(s.CurrentPlayState, play::kFaceoffCenter1);
      s.ClockSide = 1;
      s.OffenseSide = 1;
      s.DefenseSide = 2;
    }
    if (!writer::Is(s.GameOver, "Y") && writer::Is(s.InternetHost, "Y")) game.Display.SendUpdate();
  }

  EndGame(game);
}

void ShowGameScreenAfterStop(Game& game) {
  GameState& s = game.State;
  s.SideCoach(1) = s.ChosenCoach(1);
  s.SideCoach(2) = s.ChosenCoach(2);
  const auto redraw = [&] {
    for (int i = 0; i < 2; ++i) {
      s.DisplayShown = 0;
      game.Display.LoadRinkImage();
      game.Display.RefreshGameScreen();
    }
  };
  if (s.SideCoach(1) == play::kComputerCoach && s.SideCoach(2) == play::kComputerCoach) {
    writer::Put(s.SideCoach(1), play::kHumanCoach);
    writer::Put(s.SideCoach(2), play::kHumanCoach);
    redraw();
  }
  if (!game.Display.GameScreenVisible()) game.Display.ShowGameScreenModal();
  redraw();
}

}  // namespace kvx
