#include "engine/PresentPlay.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/Game.h"

namespace kvx {

namespace {

std::string_view TrimmedView(std::string_view t) {
  const auto first = t.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = t.find_last_not_of(' ');
  return t.substr(first, last - first + 1);
}

void TrimInPlace(std::string& t) {
  const auto last = t.find_last_not_of(' ');
  if (last == std::string::npos) {
    t.clear();
    return;
  }
  t.erase(last + 1);
  t.erase(0, t.find_first_not_of(' '));
}

}  // namespace

void RepairPlayLines(GameState& s) {
  const int count = std::clamp(s.PbpLineCount, 0, kPbpLineCapacity);
  for (int line = 1; line <= count; ++line) {
    std::string& t = s.PbpLines(line);
    const std::string_view trimmed = TrimmedView(t);
    if (trimmed.size() <= 10 || std::toupper(static_cast<unsigned char>(trimmed[0])) != trimmed[0]) continue;
    const std::string_view word = trimmed.substr(0, trimmed.find(' '));
    if (word.size() > 2 && word.size() < trimmed.size() && trimmed.ends_with(word))
      t = std::string(word) + " with the puck";
  }
  for (int line = 1; line <= count; ++line) {
    std::string& t = s.PbpLines(line);
    t.erase(0, std::min(t.size(), t.find_first_not_of(' ')));
    if (t.size() > 10 && ((line == 1 && t == s.PrevPlayTail) || (line > 1 && t == s.PbpLines(line - 1)))) t = "..";
  }
}

void FilmPlay(Game& game) {
  GameState& s = game.State;
  if (s.InternetClient == "Y") return;
  const int count = std::clamp(s.PbpLineCount, 0, kPbpLineCapacity);
  for (int line = 1; line <= count; ++line) TrimInPlace(s.PbpLines(line));
  game.Services.AddFilmRecord(game);
  // The last non-empty lines (at most five, from line 20 down), in line order.
  int first = std::min(count, 20) + 1, taken = 0;
  for (int line = std::min(count, 20); line >= 1 && taken < 5; --line)
    if (!s.PbpLines(line).empty()) {
      first = line;
      ++taken;
    }
  s.PrevPlayTail.clear();
  for (int line = first; line <= std::min(count, 20); ++line)
    if (!s.PbpLines(line).empty()) (s.PrevPlayTail += s.PbpLines(line)) += " / ";
}

}  // namespace kvx
