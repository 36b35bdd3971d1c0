#pragma once
// The game clock: the play-line prefix and clock texts, the time a play takes,
// and the clock that runs periods, overtime and the shootout after every play.

#include <cstddef>
#include <string>
#include <string_view>

namespace kvx {

struct Game;
struct GameState;

// The score as the net frame shows it: the visitors' goals right-aligned in
// three places, a dash, the home goals, written into `buffer`, which the text
// views. After a play's clock only the visitors' last three digits show; the
// play result shows them all.
std::string_view NetFrameScoreTextOfWideScore(int visitors, int home, bool lastThreeDigits, char (&buffer)[48]);
// Written twice a play, mostly for scores of one digit each, which the caller
// writes itself (two places before the visitors' digit); wider scores out of line.
inline std::string_view NetFrameScoreText(int visitors, int home, bool lastThreeDigits, char (&buffer)[48]) {
  if (static_cast<unsigned>(visitors) <= 9 && static_cast<unsigned>(home) <= 9) {
    buffer[0] = buffer[1] = ' ';
    buffer[2] = static_cast<char>('0' + visitors);
    buffer[3] = '-';
    buffer[4] = static_cast<char>('0' + home);
    return {buffer, 5};
  }
  return NetFrameScoreTextOfWideScore(visitors, home, lastThreeDigits, buffer);
}

// Notes in PbpPrefix the facts of the common prefix of the play's lines as they
// stand now (period, clock, offense team, zone letter, skaters). Only the play
// presentation reads the prefix: its text is written there (PlayLinePrefixText),
// so a game no window shows never writes it.
void NotePlayLinePrefix(Game& game);
// The prefix as last noted: the period right-aligned in 2 places, the clock in
// 6, the team's abbreviation, the zone letter and the skaters ("5-4"); empty
// when none is noted.
std::string PlayLinePrefixText(const Game& game);
// The clock after the play (counting down) into ClockText: ":26", "19:59".
void FormatPlayClock(Game& game);
// Room for a clock text: the minutes of any clock and the seconds.
inline constexpr std::size_t kClockTextRoom = 40;
// The same clock text written in `buffer`, for a writer that puts it straight
// into its own column.
std::string_view PlayClockText(const GameState& s, char (&buffer)[kClockTextRoom]);
// The elapsed time of the period at the end of the play into ClockText,
// ElapsedMinutes and ElapsedSeconds; for a goal also the spoken time.
void FormatGoalTime(Game& game);
// Seconds the current play takes into PlayTime.
void ComputePlayTime(Game& game);
// Runs the clock after a play: fatigue, period ends, overtime, shootout, game end.
void AdvanceClock(Game& game);
// Hands a stopped game back to the user on the game screen.
void ShowGameScreenAfterStop(Game& game);

// Length in seconds of an overtime period of this game.
long OvertimePeriodSeconds(const Game& game);

}  // namespace kvx
