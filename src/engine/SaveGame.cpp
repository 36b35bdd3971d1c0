/*
 * Builds a file name for an unfinished game and has the game's services write out its box score.
 * The short overload supplies the system date; the other checks that the game may be saved, stores
 * the name in the state, then runs the two service calls in order. The result is that name, or an
 * empty string when the game did not qualify.
 */
#include "engine/SaveGame.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/Game.h"
#include "engine/PlayStates.h"
#include "platform/text/Basic.h"

namespace kvx {

namespace {

// Season months: 1 September .. 12 August.
constexpr const char* kSeasonMonthAbbrev[13] = {"",    "Sep", "Oct", "Nov", "Dec", "Jan", "Feb",
                                                "Mar", "Apr", "May", "Jun", "Jul", "Aug"};

// Bytes of 0x80 and above pass, so accented UTF-8 names survive; the unsigned parameter keeps them
// from comparing as below 0x20.
bool SafeFileNameCharacter(unsigned char c) {
  if (c < 0x20 || c == 0x7F) return false;
  switch (c) {
    case '\\': case '/': case ':': case '*': case '?': case '"': case '<': case '>': case '|':
      return false;
    default:
      return true;
  }
}

std::string TeamCity(const Game& game, int side) {
  const int t = game.State.SideTeam(side);
  return t >= 1 && t <= kMaxTeams ? Trim(game.League.Teams(t).City.Text()) : std::string();
}

std::string SystemDate() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[40];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900);
  return text;
}

}  // namespace

std::string GameInProgressFileName(const Game& game, std::string_view today) {
  const GameState& s = game.State;
  std::string label;
  if (s.CurrentGameKind == play::kExhibitionGame) {
    label = "Ex ";
  } else {
    // A month outside 1..12 falls to entry 0, an empty abbreviation. With today "01-05-2024",
    // month 3 and day 12 the label is "01-05-2024 Nov-12", so a season game's name carries the
    // date twice.
    const int m = s.SeasonMonth >= 1 && s.SeasonMonth <= 12 ? s.SeasonMonth : 0;
    label = std::string(today) + " " + kSeasonMonthAbbrev[m] + "-" + Trim(Str(s.SeasonDay));
  }
  const std::string name =
      std::string(today) + " " + label + " " + TeamCity(game, 1) + " at " + TeamCity(game, 2) + ".VOV";
  std::string safe;
  for (char c : name)
    if (SafeFileNameCharacter(static_cast<unsigned char>(c))) safe += c;
  // A name of dots alone would name a folder, not a file.
  if (safe.find_first_not_of('.') == std::string::npos) safe = "game.VOV";
  return safe;
}

std::string SaveGameInProgress(Game& game, std::string_view today) {
  GameState& s = game.State;
  // An early return leaves BoxFileName as it was.
  if (!game.Display.GameScreenVisible() || s.GameOver == "Y" || s.PlayUntil != play::kPlayUntilNone ||
      s.AllComputer == 1)
    return {};
  s.BoxFileName = GameInProgressFileName(game, today);
  game.Services.WriteBoxScoreText(game);
  game.Services.SaveBoxScore(game);
  return s.BoxFileName;
}

std::string SaveGameInProgress(Game& game) { return SaveGameInProgress(game, SystemDate()); }

}  // namespace kvx
