/*
 * Runs one fuzz input through the league loads and, if the league opens, one headless game, all on
 * a throwaway copy of a template league. The template is built on first use and only read
 * afterwards; each run deletes the scratch folder and copies the template again, so no input sees
 * files an earlier one left. RunRoad replaces one file, or passes box input to RunBoxFile, which
 * reads it into a prepared game. WriteSeedCorpora writes inputs in the byte layout RunRoad reads,
 * so both rely on the same sorted file lists. A broken rule aborts, and exceptions are not caught
 * here.
 */
#include "FuzzRoad.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>

#include "coaching/Autofill.h"
#include "coaching/CoachingServices.h"
#include "descriptions/PhraseTable.h"
#include "engine/Game.h"
#include "engine/GamePreparation.h"
#include "fixtures/LeagueFixture.h"
#include "league/DataFolders.h"
#include "league/EraTable.h"
#include "league/HistoricalTables.h"
#include "league/LeagueRules.h"
#include "league/LoadTeam.h"
#include "league/RecentLeagues.h"
#include "league/Schedule.h"
#include "league/Setup.h"
#include "league/TeamStore.h"
#include "platform/files/HostPaths.h"
#include "platform/files/RecordFile.h"
#include "platform/files/SaveJournal.h"
#include "platform/text/Basic.h"
#include "results/BoxScoreFile.h"
#include "results/ResultsState.h"

#ifndef KVX_SOURCE_DIR
#error "KVX_SOURCE_DIR names the source folder (for the shipped data/ files)"
#endif

namespace kvx::fuzz {
namespace fs = std::filesystem;

namespace {

// libFuzzer's timeout alarm can interrupt the kernel's file copy; an interrupted
// copy says nothing about the input, so it starts over on an empty folder.
void CopyFolder(const fs::path& from, const fs::path& to) {
  for (int attempt = 1;; ++attempt) {
    std::error_code ec;
    fs::copy(from, to, fs::copy_options::recursive, ec);
    if (!ec) return;
    // Only an interruption is retried, and at most 19 times; any other error, or the 20th
    // interruption, throws.
    if (ec != std::errc::interrupted || attempt == 20) throw fs::filesystem_error("cannot copy", from, to, ec);
    // The copy options do not allow overwriting, so files left by the interrupted attempt would
    // make the next one fail.
    fs::remove_all(to);
  }
}

constexpr const char* kLeagueFolder = "C:\\velmora-data\\Hockey\\Seasons\\Fixture\\";

[[noreturn]] void Broken(const std::string& rule) {
  std::fprintf(stderr, "fuzz rule broken: %s\n", rule.c_str());
  std::abort();
}
void Check(bool holds, const std::string& rule) {
  if (!holds) Broken(rule);
}

// The loads the program makes at start-up and when the user opens the league.
struct Loaded {
  std::unique_ptr<SetupState> setup = std::make_unique<SetupState>();
  std::unique_ptr<LeagueData> league = std::make_unique<LeagueData>();
  bool opened = false;
};

// The setup load comes first because its GameFolder locates the era table and phrases, and its
// first recent league is the one opened. Scores and phrases are loaded even when the open fails;
// the caller learns of that from the opened flag.
Loaded LoadRoad(const HostPaths& files) {
  Loaded l;
  LoadSetup(files, *l.setup, *l.league);
  LoadAllTeams(files, *l.league);
  LoadEraTable(files, l.setup->GameFolder, *l.league);
  const OpenLeagueResult opened = OpenLeague(files, *l.setup, *l.league, l.setup->RecentLeagues(1));
  LoadScores(files, *l.league);
  // The phrases are dropped on return; they are loaded only so that their files are read as at
  // start-up.
  auto phrases = std::make_unique<PhraseTable>();
  LoadPlayByPlayPhrases(*phrases, l.setup->Setup, files, l.setup->GameFolder);
  l.opened = opened.ok;
  return l;
}

// The first two teams in use loaded for a game, both coached by the computer;
// null when the league has fewer.
std::unique_ptr<GameState> LoadSides(const HostPaths& files, Loaded& l, RandomState& random) {
  LeagueData& league = *l.league;
  // Indexed by side, with entry 0 unused. If slots 3 and 7 are the first in use, this becomes {0,
  // 3, 7}; a zero left in teams[2] means fewer than two teams were found.
  int teams[3] = {0, 0, 0};
  for (int t = 1, found = 0; t <= kMaxTeams && found < 2; ++t) {
    if (league.Teams(t).InUse == 1) teams[++found] = t;
  }
  if (teams[2] == 0) return nullptr;
  auto state = std::make_unique<GameState>();
  const HistoricalTables tables =
      LoadHistoricalTables(files.ToHost(HostPaths::Join(l.setup->GameFolder, "RkHistory.txt")));
  CoachingTeamLoadServices loadServices;
  for (int side = 1; side <= 2; ++side) {
    // LoadTeam takes no side or team argument, so both fields must be set before each call.
    state->Side = side;
    state->TeamNo = teams[side];
    LoadTeam(files, league, *state, random, tables, loadServices);
    // Set after the load, so the computer coaches the side whatever the load stored there.
    state->SideCoach(side) = "C";
    state->ChosenCoach(side) = "C";
  }
  // Checked once both sides are loaded, so a second load that disturbs the first side is caught
  // too.
  for (int side = 1; side <= 2; ++side) {
    Check(state->SideTeam(side) == teams[side], "a loaded side names its team");
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      const int number = state->SidePlayers(side, slot).PlayerNumber;
      Check(number >= 0 && number <= 30000, "player numbers of a side are in range: side " + std::to_string(side) +
                                                 " slot " + std::to_string(slot) + " number " + std::to_string(number));
    }
  }
  return state;
}

// One instant game between the first two teams in use.
void PlayInstantGame(const HostPaths& files, Loaded& l) {
  LeagueData& league = *l.league;
  // A fixed seed makes the same input play the same game, so a reported failure can be repeated.
  RandomState random(20261214);
  auto state = LoadSides(files, l, random);
  if (!state) return;
  // A default record, not the loaded l.setup, so preferences in a replaced setup file do not reach
  // the game's settings.
  SetupRecord setup;
  HeadlessDisplay display;
  CoachingServices services;
  Game game{*state, league, random, files, setup, display, services};
  PrepareGame(game);
  StartGameFromCenterIce(game);
  // Stopping with an error text is an accepted outcome for a damaged league; returning with
  // neither sign is not.
  Check(state->GameOver == "Y" || !state->GameError.empty(), "the game finishes or says why it cannot");
  // The limit follows the loaded rules: with 3 periods a game may reach period 24.
  Check(state->Period >= 1 && state->Period <= league.Rules.Periods + 21, "the game's periods stay bounded");
}

// Must hold whether or not the league opened, since RunRoad calls this before looking at that
// flag.
void CheckLoaded(const Loaded& l) {
  const LeagueData& league = *l.league;
  // Entries are numbered from 1 and entry 0 is a placeholder, so the count must stay below the
  // array size: 2 games need at least 3 entries.
  Check(league.GameCount >= 0 && league.GameCount <= kMaxScheduleGames &&
            league.GameCount < static_cast<int>(league.Schedule.size()),
        "schedule count inside its array");
  Check(league.ResultCount >= 0 && league.ResultCount <= kMaxResults &&
            league.ResultCount < static_cast<int>(league.Results.size()),
        "results count inside its array");
  Check(league.SavedDisplayCount >= 0 && league.SavedDisplayCount < static_cast<int>(league.SavedDisplays.size()),
        "formations count inside its array");
  Check(league.TeamsInUse >= 0 && league.TeamsInUse <= kMaxTeams, "teams in use");
  for (int n = 1; n <= league.GameCount; ++n) {
    const GameRecord& g = league.Schedule[static_cast<std::size_t>(n)];
    // Games with status "D" are exempt from the team range check.
    if (g.Status == "D") continue;
    for (int side = 1; side <= 2; ++side) {
      Check(g.Team(side) >= 1 && g.Team(side) <= kMaxTeams, "team slots of a scheduled game in range");
    }
  }
  Check(league.Rules.Periods >= 1 && league.Rules.Periods <= 3, "periods per game in range");
  Check(league.Rules.Minutes >= 1 && league.Rules.Minutes <= 30, "minutes per period in range");
}

// Names (relative to the scratch root) of every regular file under a folder.
std::vector<fs::path> FilesUnder(const fs::path& root, const fs::path& folder) {
  std::vector<fs::path> out;
  std::error_code ec;
  // An error ends the walk without throwing, so a folder that cannot be read gives an empty list.
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file()) out.push_back(fs::relative(it->path(), root));
  }
  // Directory order is unspecified. Sorting keeps each picking byte tied to the same file from one
  // process to the next, which saved inputs depend on.
  std::sort(out.begin(), out.end());
  return out;
}

// Compares the file name alone, ignoring case and folder.
bool IsTeamFile(const fs::path& name) {
  const std::string n = name.filename().string();
  for (const char* team : {"RKTEAMS", "RKPLAYER", "RKgameplan", "RKTeamSounds"}) {
    if (EqualsNoCase(n, team)) return true;
  }
  return false;
}

// The scratch league, made once per process: the fixture league with a small
// schedule and results, the shipped program folder, and the recent-leagues list
// naming the league; then the load road is run once so that every file it makes
// is there.
class Template {
 public:
  Template() {
    // In memory when the system offers it: every input copies a league and saves files.
    std::error_code ec;
    const fs::path shm = "/dev/shm";
    // The folder can exist without being writable, so both are tested before falling back to the
    // temporary folder.
    const fs::path scratchParent = fs::is_directory(shm, ec) && ::access(shm.c_str(), W_OK) == 0
                                       ? shm
                                       : fs::temp_directory_path();
    // The process id keeps fuzzers running side by side apart; the removal that follows clears
    // what an earlier process with the same id left behind.
    base_ = scratchParent / ("kvx-fuzz-" + std::to_string(::getpid()));
    fs::remove_all(base_);
    fs::create_directories(base_);
    template_ = base_ / "template";
    scratch_ = base_ / "scratch";
    {
      test::LeagueFixture fixture("fuzz-template-" + std::to_string(::getpid()));
      CopyFolder(fixture.Root(), template_);
    }
    HostPaths files(template_);
    SetupState setup;
    SeedGameFolder(files, setup, fs::path(KVX_SOURCE_DIR) / "data");
    {
      // Every team plays every other once, and two games have results.
      auto league = std::make_unique<LeagueData>();
      league->LeagueFolder = kLeagueFolder;
      LoadAllTeams(files, *league);
      // Placeholder for entry 0, so the first game lands at index 1 and GameCount is the size less
      // one.
      league->Schedule.assign(1, GameRecord{});
      for (int a = 1; a <= test::LeagueFixture::kTeams; ++a) {
        for (int b = a + 1; b <= test::LeagueFixture::kTeams; ++b) {
          GameRecord g;
          g.Month = static_cast<std::uint8_t>(10 + a % 3);
          g.Day = static_cast<std::uint8_t>(a * 4 + b);
          g.Team(1) = static_cast<std::int16_t>(a);
          g.Team(2) = static_cast<std::int16_t>(b);
          // Before the push, the size equals the number of the game being added: games 1 and 2 get
          // "P", game 3 and later get "U".
          g.Status = league->Schedule.size() <= 2 ? "P" : "U";
          league->Schedule.push_back(g);
        }
      }
      league->GameCount = static_cast<int>(league->Schedule.size()) - 1;
      league->ScheduleYear = test::LeagueFixture::kSeasonYear;
      SaveSchedule(files, *league);
      // Copies the placeholder and the two games marked "P". This needs at least two games in the
      // schedule, so the fixture must have three teams or more.
      league->Results.assign(league->Schedule.begin(), league->Schedule.begin() + 3);
      league->ResultCount = 2;
      league->Results[1].Score(1) = 3;
      league->Results[2].Score(2) = 4;
      SaveScores(files, *league);
      SaveRules(files, *league);
    }
    const std::string recent = "\"" + std::string(kLeagueFolder) + "\"\r\n";
    const fs::path recentPath = files.ToHost("C:\\velmora-data\\Hockey\\Hockey-Recent");
    fs::create_directories(recentPath.parent_path());
    // Binary mode keeps the \r\n line ending exactly as written.
    std::ofstream(recentPath, std::ios::binary) << recent;
    // Runs after the schedule, scores, rules and recent list are on disk, and before the file
    // lists are taken, so files it creates can be picked too.
    LoadRoad(files);

    const fs::path league = files.ToHost(kLeagueFolder);
    RecordFile(league / "RKTeamSounds", 30000).Truncate(0);  // the team load reads it: an empty one
    {
      // A save journal left in the folder (by a killed save, or sent along with
      // it) is read by every open: one that rewrites team 1's record as it is.
      SaveJournal journal(league);
      journal.WriteRecord(league / "RKTEAMS", 1500, 1, RecordFile(league / "RKTEAMS", 1500).ReadRecord(1));
      const auto image = journal.Image();
      // Written after LoadRoad, so the template's own open does not meet the journal, and before
      // the lists are made, so an input can replace it.
      std::ofstream(league / SaveJournal::kFileName, std::ios::binary)
          .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    }
    // The names are relative to the template root, so the same path is valid under the scratch
    // root.
    for (const fs::path& f : FilesUnder(template_, league)) (IsTeamFile(f) ? team_ : season_).push_back(f);
    std::set<fs::path> leagueFiles(team_.begin(), team_.end());
    leagueFiles.insert(season_.begin(), season_.end());
    // Whatever lies outside the league folder counts as a program file, including the
    // recent-leagues list.
    for (const fs::path& f : FilesUnder(template_, template_)) {
      if (leagueFiles.count(f) == 0) program_.push_back(f);
    }
  }
  ~Template() {
    // The error code keeps a failed removal from throwing out of the destructor. An abort skips
    // this cleanup, so the folder then stays behind.
    std::error_code ec;
    fs::remove_all(base_, ec);
  }

  const std::vector<fs::path>& Files(Family family) const {
    return family == Family::TeamFiles ? team_ : family == Family::SeasonFiles ? season_ : program_;
  }
  const fs::path& Base() const { return base_; }
  const fs::path& TemplateRoot() const { return template_; }
  const fs::path& Scratch() const { return scratch_; }

 private:
  fs::path base_, template_, scratch_;
  std::vector<fs::path> team_, season_, program_;
};

const Template& TheTemplate() {
  static const Template t;  // built once per fuzzing process
  return t;
}

// A box score file read into a game of the league's first two teams, as a
// resumed game or an exchanged box reads it; then the game's tables are checked.
void RunBoxFile(const Template& t, const std::uint8_t* data, std::size_t size) {
  fs::remove_all(t.Scratch());
  CopyFolder(t.TemplateRoot(), t.Scratch());
  const HostPaths files(t.Scratch());
  Loaded loaded = LoadRoad(files);
  // WriteSeedCorpora uses the same seed, so its sample box is read back into sides loaded the same
  // way.
  RandomState random(7);
  auto state = LoadSides(files, loaded, random);
  Check(state != nullptr, "the fixture league has two teams");
  SetupRecord setup;
  HeadlessDisplay display;
  CoachingServices services;
  Game game{*state, *loaded.league, random, files, setup, display, services};
  PrepareGame(game);
  auto results = std::make_unique<ResultsState>();
  // The whole input is the box image; unlike the other families, it has no picking byte.
  LoadBoxScoreImage(game, *results, std::span<const std::uint8_t>(data, size));
  for (int side = 1; side <= 2; ++side) {
    // Zero passes here, whereas CheckLoaded requires at least 1 for a scheduled game.
    Check(state->SideTeam(side) >= 0 && state->SideTeam(side) <= kMaxTeams, "team slots of a box in range");
    for (int k = 1; k <= 6; ++k) {
      Check(state->OnIce(side, k) >= 0 && state->OnIce(side, k) <= kRosterSlots, "on-ice slots of a box in range");
    }
  }
  Check(state->Period >= 0 && state->Period <= 200, "the period of a box in range");
}

}  // namespace

// These names are also the corpus folder names, so changing one moves where WriteSeedCorpora puts
// its seeds.
const char* FamilyName(Family family) {
  switch (family) {
    case Family::TeamFiles: return "team_files";
    case Family::SeasonFiles: return "season_files";
    case Family::ProgramFiles: return "program_files";
    case Family::BoxFiles: return "box_files";
  }
  return "";
}

void RunRoad(Family family, const std::uint8_t* data, std::size_t size) {
  const Template& t = TheTemplate();
  if (family == Family::BoxFiles) {
    RunBoxFile(t, data, size);
    return;
  }
  const auto& list = t.Files(family);
  // Without a first byte no file can be picked, so an empty input does nothing.
  if (size < 1 || list.empty()) return;
  // With 12 files in the family, a first byte of 14 picks index 2.
  const fs::path target = list[data[0] % list.size()];
  fs::remove_all(t.Scratch());
  CopyFolder(t.TemplateRoot(), t.Scratch());
  {
    std::ofstream out(t.Scratch() / target, std::ios::binary | std::ios::trunc);
    // An input of one byte leaves the picked file empty. The enclosing block closes the stream, so
    // the contents are on disk before the loads read them.
    out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  }

  const HostPaths files(t.Scratch());
  Loaded loaded = LoadRoad(files);
  CheckLoaded(loaded);
  if (loaded.opened) PlayInstantGame(files, loaded);

  // Nothing but the scratch folder and the template may appear beside them.
  for (const auto& entry : fs::directory_iterator(t.Base())) {
    const fs::path name = entry.path().filename();
    Check(name == "template" || name == "scratch", "nothing written outside the scratch folder: " + name.string());
  }
}

void WriteSeedCorpora(const fs::path& folder) {
  const Template& t = TheTemplate();
  {
    // A box score of an instant game between the first two teams.
    fs::remove_all(t.Scratch());
    CopyFolder(t.TemplateRoot(), t.Scratch());
    const HostPaths files(t.Scratch());
    Loaded loaded = LoadRoad(files);
    RandomState random(7);
    auto state = LoadSides(files, loaded, random);
    SetupRecord setup;
    HeadlessDisplay display;
    CoachingServices services;
    Game game{*state, *loaded.league, random, files, setup, display, services};
    PrepareGame(game);
    StartGameFromCenterIce(game);
    auto results = std::make_unique<ResultsState>();
    FillBoxScore(game, *results);
    // Stored without a picking byte, because RunBoxFile takes its input whole.
    const std::vector<std::uint8_t> box = EncodeBoxFile(*results->Records);
    fs::create_directories(folder / FamilyName(Family::BoxFiles));
    std::ofstream(folder / FamilyName(Family::BoxFiles) / "seed-box", std::ios::binary)
        .write(reinterpret_cast<const char*>(box.data()), static_cast<std::streamsize>(box.size()));
  }
  for (Family family : {Family::TeamFiles, Family::SeasonFiles, Family::ProgramFiles}) {
    const fs::path out = folder / FamilyName(family);
    fs::create_directories(out);
    const auto& list = t.Files(family);
    for (std::size_t i = 0; i < list.size(); ++i) {
      // Read from the template, not from the scratch copy in which the game above was played.
      std::vector<std::uint8_t> bytes = ReadAllBytes(t.TemplateRoot() / list[i]);
      // The index goes in front as the picking byte, so RunRoad puts these bytes back into the
      // same file. One byte can tell at most 256 files apart.
      bytes.insert(bytes.begin(), static_cast<std::uint8_t>(i));
      std::string name = list[i].filename().string();
      // The index in the name keeps files of the same name from different folders from overwriting
      // each other.
      std::ofstream(out / ("seed-" + std::to_string(i) + "-" + name), std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
  }
}

}  // namespace kvx::fuzz
