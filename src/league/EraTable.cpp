#include "league/EraTable.h"

#include <charconv>
#include <filesystem>
#include <stdexcept>

#include "league/FileImage.h"
#include "platform/files/RecordFile.h"
#include "platform/text/Basic.h"

namespace kvx {
namespace fs = std::filesystem;

namespace {

// Below this size "RkEra.dat" cannot hold the table (151 records make 15092 bytes).
constexpr std::int64_t kDamagedEraFileSize = 15000;

// College hockey against the professional game of the same year: about half the
// games, a tenth more goals and a quarter fewer penalty minutes; assists, power
// plays and goaltending as in the professional game.
constexpr double kCollegeGamesShare = 0.5;
constexpr double kCollegeGoalsFactor = 1.1;
constexpr double kCollegePimFactor = 0.75;

// A year with no numbers at all plays like the modern game.
constexpr int kModernGames = 82;
constexpr double kModernGoalsPerGame = 3.0;
constexpr double kModernAssistsPerGoal = 1.7;
constexpr double kModernPimPerGame = 9.0;
constexpr double kModernPowerPlayPct = 20.0;
// Fights follow the penalty minutes of the year (about one fight per 25 minutes).
constexpr double kFightsPerPenaltyMinute = 0.04;

bool Empty(double v) { return !(v > 0); }

bool BelievableSavePct(double v) { return v >= 50 && v <= 97; }

// A value no season has come near (or no number at all: NaN, infinity) is as good
// as missing, and is filled like an empty one. Goals and penalty minutes divide
// other numbers of the game, so a sliver above zero is no more believable than a
// huge value: it would multiply penalty and shot weights past any whole number.
void ForgetUnbelievable(double& v, double highest, double lowest = 0) {
  if (!(v > lowest && v <= highest)) v = 0;
}
void ForgetUnbelievable(std::int16_t& games) {
  if (games < 0 || games > 200) games = 0;
}

// Fills whichever of a professional/college pair is empty from the other, using
// toCollege (and its inverse) between them, or fallback when both are empty.
void FillPair(double& pro, double& college, double toCollege, double fallback) {
  if (Empty(pro)) pro = Empty(college) ? fallback : college / toCollege;
  if (Empty(college)) college = pro * toCollege;
}

}  // namespace

void FillEmptyEraFields(EraRecord& e) {
  if (e.g <= 0) e.g = e.CollegeG > 0 ? CInt(e.CollegeG / kCollegeGamesShare) : static_cast<std::int16_t>(kModernGames);
  if (e.CollegeG <= 0) e.CollegeG = CInt(e.g * kCollegeGamesShare);
  FillPair(e.GoalsPerGame, e.CollegeGoalsPerGame, kCollegeGoalsFactor, kModernGoalsPerGame);
  FillPair(e.PimPerGame, e.CollegePimPerGame, kCollegePimFactor, kModernPimPerGame);
  FillPair(e.AstperGoal, e.CollegeAstperGoal, 1.0, kModernAssistsPerGoal);
  FillPair(e.PowerPlayPct, e.CollegePowerPlayPct, 1.0, kModernPowerPlayPct);
  FillPair(e.SavePct, e.CollegeSavePct, 1.0, kDefaultSavePct);
  if (Empty(e.FightsPerGame)) e.FightsPerGame = e.PimPerGame * kFightsPerPenaltyMinute;
}

void RepairEraTable(EraTableData& table) {
  for (int year = kEraFirstYear; year <= kEraLastYear; ++year) {
    EraRecord& e = table(year);
    if (!BelievableSavePct(e.SavePct)) e.SavePct = kDefaultSavePct;
    // An empty college save percentage is filled from the professional one below.
    if (!Empty(e.CollegeSavePct) && !BelievableSavePct(e.CollegeSavePct)) e.CollegeSavePct = kDefaultSavePct;
    ForgetUnbelievable(e.g);
    ForgetUnbelievable(e.CollegeG);
    for (double* v : {&e.GoalsPerGame, &e.CollegeGoalsPerGame}) ForgetUnbelievable(*v, 20, 0.5);
    for (double* v : {&e.PimPerGame, &e.CollegePimPerGame}) ForgetUnbelievable(*v, 100, 1);
    for (double* v : {&e.AstperGoal, &e.CollegeAstperGoal}) ForgetUnbelievable(*v, 5);
    for (double* v : {&e.PowerPlayPct, &e.CollegePowerPlayPct}) ForgetUnbelievable(*v, 100);
    ForgetUnbelievable(e.FightsPerGame, 10);
    FillEmptyEraFields(e);
  }
}

void LoadEraTable(const HostPaths& files, const std::string& gameFolder, LeagueData& league) {
  const fs::path working = files.ToHost(HostPaths::Join(gameFolder, "RkEra.dat"));
  const fs::path packaged = files.ToHost(HostPaths::Join(gameFolder, "RkEra"));
  std::error_code ec;
  const auto size = fs::file_size(working, ec);
  if ((ec || static_cast<std::int64_t>(size) < kDamagedEraFileSize) && fs::exists(packaged, ec)) {
    ReplaceFileContents(working, ReadAllBytes(packaged));
  }
  {
    const RecordFile file(working, kEraRecordLength);
    for (int year = kEraFirstYear; year <= kEraLastYear; ++year) {
      file.Get(year - kEraFirstYear + 1, league.EraTable(year));
    }
  }
  RepairEraTable(league.EraTable);
}

std::vector<std::uint8_t> EraFileBytes(const EraTableData& table) {
  std::vector<std::uint8_t> bytes;
  for (int year = kEraFirstYear; year <= kEraLastYear; ++year) {
    PlaceRecord(bytes, kEraRecordLength, year - kEraFirstYear + 1, table(year));
  }
  return bytes;
}

void SaveEraTable(const HostPaths& files, const std::string& gameFolder, const LeagueData& league) {
  ReplaceFileContents(files.ToHost(HostPaths::Join(gameFolder, "RkEra.dat")), EraFileBytes(league.EraTable));
}

EraTableData ParseEraAverages(std::string_view csv) {
  EraTableData table;
  int lastYear = kEraFirstYear - 1;
  int lineNumber = 0;
  while (!csv.empty()) {
    const std::size_t end = csv.find('\n');
    std::string line(csv.substr(0, end));
    csv = end == std::string_view::npos ? std::string_view() : csv.substr(end + 1);
    ++lineNumber;
    line = Trim(Replace(line, "\r", ""));
    if (line.empty() || line[0] == '#' || line.rfind("year", 0) == 0) continue;

    std::vector<double> v;
    std::size_t start = 0;
    while (start <= line.size()) {
      const std::size_t comma = std::min(line.find(',', start), line.size());
      const std::string cell = Trim(std::string_view(line).substr(start, comma - start));
      double value = 0;
      const auto [ptr, err] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
      if (cell.empty() || err != std::errc() || ptr != cell.data() + cell.size()) {
        throw std::runtime_error("era averages line " + std::to_string(lineNumber) + ": not a number: " + cell);
      }
      v.push_back(value);
      start = comma + 1;
    }
    if (v.size() != 8) {
      throw std::runtime_error("era averages line " + std::to_string(lineNumber) + ": expected 8 columns");
    }
    const int year = static_cast<int>(v[0]);
    if (year != lastYear + 1 || year > kEraLastYear) {
      throw std::runtime_error("era averages line " + std::to_string(lineNumber) + ": year " +
                               std::to_string(year) + " out of order");
    }
    EraRecord e;
    e.g = CInt(v[1]);
    e.GoalsPerGame = v[2];
    e.AstperGoal = v[3];
    e.PimPerGame = v[4];
    e.SavePct = v[5];
    e.PowerPlayPct = v[6];
    e.FightsPerGame = v[7];
    FillEmptyEraFields(e);
    table(year) = e;
    lastYear = year;
  }
  if (lastYear < kEraFirstYear) throw std::runtime_error("era averages: no years");
  for (int year = lastYear + 1; year <= kEraLastYear; ++year) table(year) = table(lastYear);
  return table;
}

}  // namespace kvx
