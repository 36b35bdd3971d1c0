#pragma once
// The league's report file "KVX.txt" and what becomes of a report: the line
// styles each report kind asks for, the HTML page made of a report, and the name
// of a team's page. Every report reaches the user through this file.

#include <string>
#include <string_view>
#include <vector>

namespace kvx {

class HostPaths;
struct LeagueData;

constexpr const char* kReportFileName = "KVX.txt";
constexpr const char* kHtmlReportFileName = "TEMPKVX.htm";

// Writes the report lines to "KVX.txt" of the league folder (CR LF after each).
void WriteReportFile(const HostPaths& files, const LeagueData& league, const std::vector<std::string>& lines);
// The lines of "KVX.txt", first line at index 0 (empty when the file is missing).
std::vector<std::string> ReadReportFile(const HostPaths& files, const LeagueData& league);

// True for the kinds the viewer treats as box scores ("BOX", "BOXSCORE").
bool IsBoxKind(std::string_view kind);

enum class LineStyle { Plain, Bold, Header };
enum class ReportMedium { Viewer, Paper };

// The style of report line n (1-based) of a report of the given kind. In the
// viewer header and bold both show inverted, and line 1 is always inverted.
LineStyle ReportLineStyle(std::string_view kind, int n, std::string_view line, ReportMedium medium);

// The printer's font size for lines 1..count: 9, or 8 for the whole report when
// any line has 71 characters or more.
int PrintFontSize(const std::vector<std::string>& reportLines, int count);

// The HTML page of lines 1..count: five opening lines, the lines not starting
// with "." (the first one bold), four closing lines; each line ends in CR LF.
// Report text is escaped, so a report line can never add markup to the page.
std::string HtmlStatReportPage(const std::vector<std::string>& reportLines, int count);

// The page name of a team report: the team's city followed by ".htm", keeping
// only letters, digits, blanks, "-" and "_" of the city, so the page stays a
// plain file of the league folder; "TEMPKVX.htm" when nothing is left.
std::string TeamPageName(std::string_view city);

}  // namespace kvx
