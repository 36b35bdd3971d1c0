/*
 * Moves a report between memory and the league folder and decides how its lines look on screen, on
 * paper and in a browser. The text file holds no styling: the writer stores bare lines, and
 * ReportLineStyle later works out a style from the report kind, the line number and the words a
 * line starts or ends with. Lines read from disk start at index 0, while the font-size and HTML
 * functions expect them from index 1, so callers shift them in between. No state is kept here
 * between calls.
 */
#include "reports/ReportFile.h"

#include <cctype>

#include "league/LeagueState.h"
#include "platform/files/HostPaths.h"
#include "platform/text/Basic.h"
#include "platform/text/TextFile.h"

namespace kvx {

namespace {

bool EndsWith(std::string_view s, std::string_view tail) {
  // The size test must come first: with a tail longer than s the unsigned subtraction would wrap
  // and substr would throw.
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}
bool StartsWith(std::string_view s, std::string_view head) { return s.substr(0, head.size()) == head; }
template <std::size_t N>
bool EndsWithAny(std::string_view s, const char* const (&tails)[N]) {
  for (const char* t : tails)
    if (EndsWith(s, t)) return true;
  return false;
}

}  // namespace

void WriteReportFile(const HostPaths& files, const LeagueData& league, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  WriteTextFile(LeagueFile(files, league, kReportFileName), text);
}

std::vector<std::string> ReadReportFile(const HostPaths& files, const LeagueData& league) {
  // A std::exception while reading gives an empty list, so callers cannot tell an unreadable
  // report from an empty one.
  try {
    return ReadTextLines(LeagueFile(files, league, kReportFileName));
  } catch (const std::exception&) {
    return {};
  }
}

bool IsBoxKind(std::string_view kind) { return kind == "BOX" || kind == "BOXSCORE"; }

LineStyle ReportLineStyle(std::string_view kind, int n, std::string_view line, ReportMedium medium) {
  const bool viewer = medium == ReportMedium::Viewer;
  const std::string rtrim = RTrim(line);
  const std::string trim = Trim(line);
  LineStyle style = viewer && n == 1 ? LineStyle::Bold : LineStyle::Plain;
  // A header match replaces whatever style was set, while bold only raises a plain line, so a
  // header is never weakened to bold.
  auto header = [&](bool test) {
    if (test) style = LineStyle::Header;
  };
  auto bold = [&](bool test) {
    if (test && style == LineStyle::Plain) style = LineStyle::Bold;
  };
  if (IsBoxKind(kind)) {
    static const char* const kTails[] = {"EV", "TOI", "  T", " OL", "Rate", "Summary"};
    // The SOG test wants those letters at the start of the last five characters: a line ending in
    // "SOG A" matches, one ending in "  SOG" does not.
    header(EndsWithAny(rtrim, kTails) || StartsWith(Right(rtrim, 5), "SOG") || StartsWith(trim, "Shootout"));
    if (!viewer) bold(StartsWith(line, "  TOTAL"));
  } else if (kind == "DATABASE") {
    header(n == 1 || (viewer && EndsWith(rtrim, "FO%")));
  } else if (kind == "STANDINGS") {
    header(EndsWith(rtrim, "Last 10"));
  } else if (kind == "RECORDS") {
    const std::string upper = UCase(line), upperTrim = UCase(trim);
    bold(n == 1 || EndsWith(upper, "SEASON)") || EndsWith(upperTrim, "GAME)") || EndsWith(upperTrim, "A HALF") ||
         EndsWith(upperTrim, "A QUARTER"));
  } else if (kind == "LEADERS") {
    if (!viewer) bold(n == 1);
  } else if (kind == "QUICKLEAGUEREPORT") {
    static const char* const kTails[] = {"Last 10", "All-Star Teams", "Power Rankings", "League Leaders",
                                         "MVP Award Standings"};
    if (viewer) header(EndsWithAny(rtrim, kTails));
  } else if (kind == "REALVSREPLAY") {
    static const char* const kTails[] = {"PROD", "Pen%", "SO", "BkS"};
    header(EndsWithAny(trim, kTails));
  } else if (kind == "PLAYERREPORT") {
    static const char* const kTails[] = {"PROD", "Pen%", "SHA", "Fight", "Deflect", "Streak"};
    header(StartsWith(trim, "Ratings") || EndsWithAny(trim, kTails));
  } else if (kind == "GAMEPLAN") {
    header(StartsWith(trim, "Depth") || StartsWith(trim, "Rotat"));
  } else if (kind == "TEAMREPORT") {
    // Comparing exactly five characters makes the leading blanks count: "  Avg" needs two blanks
    // before the word.
    const std::string last5 = Right(rtrim, 5);
    static const char* const kTails[] = {"Age", "Goal", "Dur", "PSv%", "TkA", "Fights", "Inj Return"};
    header(last5 == "  Avg" || last5 == "Sport" || last5 == "eturn" || last5 == "  OR%" || last5 == "  FO%" ||
           EndsWithAny(rtrim, kTails));
  }
  return style;
}

int PrintFontSize(const std::vector<std::string>& reportLines, int count) {
  // Index 0 is not measured. A longest line of 70 characters keeps size 9; one of 71 gives 8.
  for (int i = 1; i <= count && i < int(reportLines.size()); ++i)
    if (reportLines[static_cast<std::size_t>(i)].size() >= 71) return 8;
  return 9;
}

std::string HtmlStatReportPage(const std::vector<std::string>& reportLines, int count) {
  std::string page = "<HTML>\r\n<HEAD>\r\n<BASEFONT FACE=COURIER NEW>\r\n<BODY>\r\n<PRE>\r\n";
  for (int i = 1; i <= count; ++i) {
    // A line number beyond the table counts as an empty line, so a count that is too large adds
    // blank lines instead of reading out of range.
    const std::string& line = i < int(reportLines.size()) ? reportLines[static_cast<std::size_t>(i)] : std::string();
    if (!line.empty() && line[0] == '.') continue;
    page += i == 1 ? "<B>" : "</B>";
    for (char c : line) {
      switch (c) {
        case '&': page += "&amp;"; break;
        case '<': page += "&lt;"; break;
        case '>': page += "&gt;"; break;
        case '"': page += "&quot;"; break;
        default: page += c;
      }
    }
    page += "\r\n";
  }
  page += "</PRE>\r\n</BODY>\r\n</HEAD>\r\n</HTML>\r\n";
  return page;
}

std::string TeamPageName(std::string_view city) {
  std::string name;
  for (char c : Trim(city)) {
    // std::isalnum is undefined for negative values, which a plain char can hold for accented
    // letters, hence the cast.
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == ' ' || c == '-' || c == '_') name += c;
  }
  // Dropping characters can leave blanks at the ends, so the name is trimmed again: "Paris !"
  // becomes "Paris " and then "Paris".
  name = Trim(name);
  return name.empty() ? kHtmlReportFileName : name + ".htm";
}

}  // namespace kvx
