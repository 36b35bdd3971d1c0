/*
 * Repairs the player records of a team as it is loaded and derives the values that follow from its
 * real statistics. The functions reach the players through GameSides, where Side picks the roster
 * and TeamNo the loaded team, and results go back into the player records, the side tables or the
 * team's game plan. One-time repairs are held off by a marker byte stored in the record or plan;
 * the rest are worked out again at each call. RepairPlayerOnRead handles one slot, while most
 * other steps pass over the whole roster. RealRates must be filled before the steps on enforcers,
 * the fourth line and default options, and TargetStarts before ComputeDurability.
 */
#include "league/PlayerRepairs.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "league/GameRatings.h"
#include "platform/text/Basic.h"

namespace kvx {

namespace {

// Must equal the width of PlayerRecord::PhotoFile, since StandardPhotoName cuts its result to fit
// this length.
constexpr int kPhotoFileWidth = 25;

bool IsGoalie(const PlayerRecord& p) { return p.Position(5) == 1; }
bool IsDefenseman(const PlayerRecord& p) { return p.Position(4) == 1; }
// A goalie who is also marked for any skating position fails this test and so keeps his skater
// depths and units.
bool IsPureGoalie(const PlayerRecord& p) {
  return p.Position(5) == 1 && p.Position(1) == 0 && p.Position(2) == 0 && p.Position(3) == 0 && p.Position(4) == 0;
}

PlayerRecord& Player(GameSides& sides, int slot) { return sides.SidePlayers(sides.Side, slot); }
// Slots can hold records of other teams or removed players (Team 0), so a pass meant for the
// loaded team has to ask this for each slot.
bool OfTeam(GameSides& sides, int slot) { return Player(sides, slot).Team == sides.TeamNo; }
const TeamRecord& LoadedTeam(const LeagueData& league, const GameSides& sides) { return league.Teams(sides.TeamNo); }
bool CollegeTeam(const TeamRecord& team) { return team.TeamType.View() == "C"; }

// A place on a unit is held both in the side table by slot and in the record, with five saved sets
// beside it. All of them are cleared together so that the copies keep agreeing.
void ClearUnitsOfSlot(GameSides& sides, PlayerRecord& p, int slot, int unit) {
  sides.ForwardUnits(unit, sides.Side, slot) = 0;
  sides.DefenseUnits(unit, sides.Side, slot) = 0;
  p.ForwardUnits(unit) = 0;
  p.DefenseUnits(unit) = 0;
  for (int set = 1; set <= 5; ++set) {
    p.SavedForwardUnits(set, unit) = 0;
    p.SavedDefenseUnits(set, unit) = 0;
  }
}

// The cast to unsigned char is needed because toupper is undefined for negative values, which
// accented letters can give where char is signed.
char Capital(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
// UCase(text) == UCase(stem) + suffix, for a suffix written in capitals.
bool SameInCapitals(std::string_view text, std::string_view stem, std::string_view suffix = {}) {
  // Equal total length is checked first; it keeps the indexing of text in both loops within
  // bounds.
  if (text.size() != stem.size() + suffix.size()) return false;
  for (std::size_t i = 0; i < stem.size(); ++i)
    if (Capital(text[i]) != Capital(stem[i])) return false;
  for (std::size_t i = 0; i < suffix.size(); ++i)
    if (Capital(text[stem.size() + i]) != suffix[i]) return false;
  return true;
}
// Left(UCase(text), Len(capitals)) == capitals.
bool StartsInCapitals(std::string_view text, std::string_view capitals) {
  // With an empty stem the whole comparison falls to the suffix, so capitals must already be in
  // upper case.
  return text.size() >= capitals.size() && SameInCapitals(text.substr(0, capitals.size()), {}, capitals);
}

// Works in three steps, each of which can put the standard name in place: pictures belonging to
// the team, listed pairs of last name and photo prefix, then unknown extensions. The marker is set
// at the start, so a record passes through once.
void RepairPhotoName(const TeamRecord& team, const HistoricalTables& tables, PlayerRecord& p) {
  if (p.PhotoFixMark == kPhotoFixMarkValue) return;
  p.PhotoFixMark = kPhotoFixMarkValue;
  // The standard name is built only for a photo that needs it: most are kept.
  std::string standard;
  auto standardName = [&]() -> const std::string& {
    // Empty can stand for "not built yet" because a finished name ends in ".jpg" and is therefore
    // never empty.
    if (standard.empty()) standard = StandardPhotoName(p);
    return standard;
  };
  // Every team load of a record without the marker comes here: the names are
  // compared in capitals in place rather than through upper-cased copies.
  const std::string_view photo = TrimView(p.PhotoFile.View());
  const std::string_view city = TrimView(team.City.View());
  // A team's own logo or city picture stored as a player's photo.
  if (SameInCapitals(photo, city, ".JPG") || SameInCapitals(photo, TrimView(team.LogoFile.View())) ||
      SameInCapitals(photo, city) || SameInCapitals(photo, city, "1.JPG") || SameInCapitals(photo, city, "2.JPG") ||
      (StartsInCapitals(city, "SEATTLE") && StartsInCapitals(photo, "MONTREA"))) {
    p.PhotoFile = standardName();
  }
  const std::string_view lastName = TrimView(p.LastName.View());
  for (const PhotoFixEntry& e : tables.PhotoFixes) {
    if (lastName.starts_with(e.LastNamePrefix) && TrimView(p.PhotoFile.View()).starts_with(e.PhotoPrefix)) {
      p.PhotoFile = standardName();
    }
  }
  // Read from the record again, since either step above may have replaced the name.
  const std::string_view file = TrimView(p.PhotoFile.View());
  // The min keeps the start position valid for names under three characters. An empty photo name
  // yields an empty extension, matches none of the three kinds and so receives the standard name.
  const std::string_view extension = file.substr(file.size() - std::min<std::size_t>(file.size(), 3));
  if (!SameInCapitals(extension, {}, "WMF") && !SameInCapitals(extension, {}, "BMP") &&
      !SameInCapitals(extension, {}, "JPG"))
    p.PhotoFile = standardName();
}

}  // namespace

namespace {

// Finds the group by comparing member pointers, so a marker is identified by its field and not by
// its value. A marker without a group gives nullptr, which ApplyGroup accepts as nothing to do.
const MarkerGroup<PlayerRecord>* PlayerMarkerGroup(std::uint8_t PlayerRecord::*marker) {
  for (const MarkerGroup<PlayerRecord>& g : PlayerMarkerGroups())
    if (g.marker == marker) return &g;
  return nullptr;
}

// A group found once and applied to many records.
void ApplyGroup(PlayerRecord& player, const MarkerGroup<PlayerRecord>* group) {
  // The marker is compared here first, so a record already repaired costs one test. The single
  // group is passed on as a span of length one.
  if (group != nullptr && player.*(group->marker) != group->value)
    ApplyMarkerGroups(player, std::span<const MarkerGroup<PlayerRecord>>(group, 1));
}

// The groups every player read applies one by one, each looked up once for the
// program rather than at every player of every load.
struct ReadMarkerGroups {
  using Group = const MarkerGroup<PlayerRecord>*;
  // These pointers are kept until the program ends, so the table behind PlayerMarkerGroups has to
  // live just as long and must not move.
  Group init = PlayerMarkerGroup(&PlayerRecord::InitMark);
  Group pk = PlayerMarkerGroup(&PlayerRecord::PKFixMark);
  Group metrics = PlayerMarkerGroup(&PlayerRecord::MetricsFixMark);
  Group onIce = PlayerMarkerGroup(&PlayerRecord::OnIceFixMark);
  Group salary = PlayerMarkerGroup(&PlayerRecord::SalaryFixMark);
  Group counters3 = PlayerMarkerGroup(&PlayerRecord::Counters3FixMark);
  Group greatSaves = PlayerMarkerGroup(&PlayerRecord::GreatSavesFixMark);
  Group realPenalty = PlayerMarkerGroup(&PlayerRecord::RealPenaltyFixMark);
  Group lastGame = PlayerMarkerGroup(&PlayerRecord::LastGameFixMark);
  Group usage = PlayerMarkerGroup(&PlayerRecord::UsageFixMark);
  Group counters2 = PlayerMarkerGroup(&PlayerRecord::Counters2FixMark);
  Group counters = PlayerMarkerGroup(&PlayerRecord::CountersFixMark);
};

// The static is built at the first call, not at program start, so the lookups do not depend on the
// order in which other static data is initialised.
const ReadMarkerGroups& ReadGroups() {
  static const ReadMarkerGroups groups;
  return groups;
}

}  // namespace

void ApplyPlayerMarker(GameSides& sides, std::uint8_t PlayerRecord::*marker) {
  // The group is looked up once for the team, not at each player.
  const MarkerGroup<PlayerRecord>* group = PlayerMarkerGroup(marker);
  for (int slot = 1; slot <= kRosterSlots; ++slot)
    if (OfTeam(sides, slot)) ApplyGroup(Player(sides, slot), group);
}

// Joins last and first name with an underscore, as in "Last_First.jpg". Two full fields give 15 +
// 1 + 15 = 31 characters, cut to 21, and the extension brings that to 25. The trim after the cut
// removes a blank left at the end.
std::string StandardPhotoName(const PlayerRecord& player) {
  // The name part is cut so that ".jpg" still fits the field; a longer name
  // would lose its extension and be replaced again at every load.
  const std::string name = Trim(Trim(player.LastName.Text()) + "_" + Trim(player.FirstName.Text()));
  return Trim(Left(name, kPhotoFileWidth - 4)) + ".jpg";
}

// Expects the record to be in its slot and sides.TeamNo to name its team. Only the form step draws
// random numbers, and how many it takes depends on the draws themselves, so moving or skipping it
// changes what later users of the same generator receive.
void RepairPlayerOnRead(LeagueData& league, GameSides& sides, RandomState& random, const HistoricalTables& tables,
                        int slot) {
  const TeamRecord& team = LoadedTeam(league, sides);
  PlayerRecord& p = Player(sides, slot);
  StatLine& replay = p.Stats(2);
  const ReadMarkerGroups& groups = ReadGroups();

  ApplyGroup(p, groups.init);
  // Someone who plays nothing but goal cannot stand on a skating line, so his skater depths and
  // his places on all 30 units are cleared. GDepth is left as it is.
  if (IsPureGoalie(p)) {
    p.CDepth = p.DDepth = p.LWDepth = p.RWDepth = 0;
    p.PPCDepth = p.PPDDepth = p.PPLWDepth = p.PPRWDepth = 0;
    p.PKCDepth = p.PKRWDepth = p.PKLWDepth = 0;
    for (int u = 1; u <= 30; ++u) ClearUnitsOfSlot(sides, p, slot, u);
  }
  ApplyGroup(p, groups.pk);
  ApplyGroup(p, groups.metrics);
  ApplyGroup(p, groups.onIce);
  if (replay.GP == 0) {
    replay.Assists = 0;
    replay.Giveaways = 0;
  }
  ApplyGroup(p, groups.salary);
  ApplyGroup(p, groups.counters3);
  ApplyGroup(p, groups.greatSaves);
  ApplyGroup(p, groups.realPenalty);
  ApplyGroup(p, groups.lastGame);

  // Reduces the status to its two legal values: an unknown one becomes 0, dressed. A scratched
  // player then stays at 99 only if AlwaysActive is not 1.
  if (p.Status != 0 && p.Status != 99) p.Status = 0;
  ApplyGroup(p, groups.usage);
  if (p.Status == 99 && p.AlwaysActive == 1) p.Status = 0;

  const std::string_view kind = p.LeagueKind.View();
  // A kind other than the two known letters is taken from the loaded team's type. The next line
  // reads the field again, so a player just turned into "C" also receives the schedule strength if
  // his own is still 0.
  if (kind != "C" && kind != "P") p.LeagueKind = CollegeTeam(team) ? "C" : "P";
  if (p.LeagueKind.View() == "C" && p.SkedValue == 0) p.SkedValue = team.ScheduleStrength;

  // Form: drawn anew until the record is saved with its marker, and while the
  // player has not played in the replay season.
  if (p.FormMark != kFormMarkValue || replay.GP == 0) {
    p.FormMark = kFormMarkValue;
    // Up to three swings are added, taken with chances of one in two, four and ten, so most forms
    // stay near 0. With draws of 1 to 3 each swing lies between -2 and 2, and the sum stays within
    // 6 either way, inside the clamp.
    int f = 0;
    if (RandomInt(random, 2) == 1) f = RandomInt(random, 3) - RandomInt(random, 3);
    if (RandomInt(random, 4) == 1) f += RandomInt(random, 3) - RandomInt(random, 3);
    if (RandomInt(random, 10) == 1) f += RandomInt(random, 3) - RandomInt(random, 3);
    p.FormModifier = static_cast<std::int16_t>(std::clamp(f, -10, 10));
  }

  ApplyGroup(p, groups.counters2);
  // The number is blanked before the lookup, so an old one cannot remain if the tables provide
  // none. The nickname below is handled the same way.
  if (p.UniformFixMark != kUniformFixMarkValue) {
    p.UniformFixMark = kUniformFixMarkValue;
    p.UniformNumber = "";
    SetHistoricalUniformNumber(tables, p);
  }
  if (p.NicknameFixMark != kNicknameFixMarkValue) {
    p.NicknameFixMark = kNicknameFixMarkValue;
    p.Nickname = "";
    SetHistoricalNickname(tables, p);
  }
  ApplyGroup(p, groups.counters);

  RepairPhotoName(team, tables, p);

  // A damaged roster must not point far beyond the player file, nor a player's own
  // number (where the save writes him) before its start.
  TeamRecord& writableTeam = league.Teams(sides.TeamNo);
  // Roster entry, team and player number are cleared together, so that neither the team nor the
  // record still refers to the bad number. With Team at 0 the slot also drops out of the later
  // passes that ask OfTeam.
  if (writableTeam.Roster(slot) > 30000 || p.PlayerNumber > 30000 || p.PlayerNumber < 0) {
    writableTeam.Roster(slot) = 0;
    p.Team = 0;
    p.PlayerNumber = 0;
  }
  if (p.NoMiscStreak > 99) p.NoMiscStreak = 99;
  // The year is the key for the era lookups, so an implausible one is replaced by the season of
  // the loaded team.
  if (p.Year < 1900) p.Year = team.SeasonYear;
}

void RepairPlayerAfterAvailability(GameSides& sides, int slot) {
  PlayerRecord& p = Player(sides, slot);
  // The reset comes before the increment, so the byte cannot overflow: a stored 250 becomes 0 and
  // then, with a game in progress and Found at 0, 1.
  if (p.GameCounter > 99) p.GameCounter = 0;
  if (sides.GameInProgress == "Y" && sides.Found == 0) p.GameCounter = static_cast<std::uint8_t>(p.GameCounter + 1);
  if (p.PenShot > 10) p.PenShot = 10;
}

// Decides once per game plan, first by season year and then, up to 1980, by how many defencemen
// the real team used. The marker is set before the early return, so later seasons are not looked
// at again either.
void SetActiveDefencemen(LeagueData& league, GameSides& sides) {
  GamePlan& plan = league.GamePlans(sides.TeamNo);
  if (plan.Marker29953 == kMarker29953Value) return;
  plan.Marker29953 = kMarker29953Value;
  const int year = LoadedTeam(league, sides).SeasonYear;
  // Through 1949 gives 0, 1950 to 1974 gives 1, and later years give 2.
  plan.ActiveDefencemen = year <= 1949 ? 0 : year <= 1974 ? 1 : 2;
  if (year > 1980) return;
  double skaterGames = 0;
  double defenseGames = 0;
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    if (!OfTeam(sides, slot)) continue;
    const PlayerRecord& p = Player(sides, slot);
    if (p.Position(5) == 0) skaterGames += p.Stats(1).GP;
    if (p.Position(4) == 1) defenseGames += p.Stats(1).GP;
  }
  const double g = EraFor(league, year).g;
  // The games are trusted only if they add up to more than 12 skaters per game; otherwise the
  // roster is too thin to judge. With g = 70 that means more than 840 skater games.
  if (year >= 1920 && year <= 1980 && g != 0 && skaterGames > 12 * g) {
    // Average number of defencemen per game. With g = 70, 350 defence games give 5.0 and set 1,
    // while 280 give 4.0, pass both tests and end at 0. From 5.3 upwards the value chosen by year
    // stays.
    const double q = defenseGames / g;
    if (q < 5.3) plan.ActiveDefencemen = 1;
    if (q < 4.3) plan.ActiveDefencemen = 0;
  }
}

// Covers all slots, including players of other teams. Only the abbreviation depends on the team:
// others get a blank one, and the marker is set for them too.
void RepairPullAndRealLifeTeam(LeagueData& league, GameSides& sides) {
  const auto* hatTricks = PlayerMarkerGroup(&PlayerRecord::HatTrickFixMark);
  for (int slot = 1; slot <= kRosterSlots; ++slot) ApplyGroup(Player(sides, slot), hatTricks);
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    PlayerRecord& p = Player(sides, slot);
    // An impossible limit turns into 0, which means never pull, rather than being lowered to 8.
    if (p.PullAfterGoals > 8) p.PullAfterGoals = 0;
  }
  const std::string abbrev = Trim(LoadedTeam(league, sides).Abbrev.Text());
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    PlayerRecord& p = Player(sides, slot);
    if (p.RealLifeTeamFixMark == kRealLifeTeamFixMarkValue) continue;
    p.RealLifeTeamFixMark = kRealLifeTeamFixMarkValue;
    p.RealLifeTeam = OfTeam(sides, slot) ? std::string_view(abbrev) : std::string_view();
  }
  const auto* pull = PlayerMarkerGroup(&PlayerRecord::PullFixMark);
  for (int slot = 1; slot <= kRosterSlots; ++slot) ApplyGroup(Player(sides, slot), pull);
}

// Scratches players at random in proportion to the real games they missed. It goes by the team of
// the current side, SideTeam, and stops after 30 draws or once the roster is nearly down to
// playing strength.
void DrawRealLifeAbsences(LeagueData& league, GameSides& sides, RandomState& random) {
  const int side = sides.Side;
  const int sideTeam = sides.SideTeam(side);
  int available = 0;
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    if (Player(sides, slot).Team == sideTeam && sides.Unavailable(side, slot) == 0) ++available;
  }
  // The range test has to come first, because SideTeam is used as an index into the league's
  // teams.
  const bool college = sideTeam >= 1 && sideTeam <= kMaxTeams && CollegeTeam(league.Teams(sideTeam));
  int absent = 0;
  for (int turn = 1; turn <= 30; ++turn) {
    const int s = RandomInt(random, 50);
    const PlayerRecord& p = Player(sides, s);
    const int y = p.Year <= 1920 ? 2008 : p.Year;
    const EraRecord era = EraFor(league, y);
    const int g = std::max(college ? era.CollegeG : era.g, static_cast<std::int16_t>(15));
    const int r = RandomInt(random, g);
    // With a season of 80 games and 60 played, draws of 61 to 80 make him absent, a chance of one
    // in four. Testing Unavailable prevents the same player from being counted and listed twice.
    if (r > p.Stats(1).GP && p.Team == sideTeam && sides.Unavailable(side, s) == 0) {
      sides.Unavailable(side, s) = 1;
      sides.InjuryText += sides.PlayerNames(side, s) + " ";
      ++absent;
    }
    const int t = RandomInt(random, 3);
    // The limit is drawn anew each turn, so the loop ends with 9, 10 or 11 players left for t of
    // 1, 2 or 3.
    if (available - absent <= t + 8) break;
  }
}

// Lowers days that are too high for their month: 31 in month 1 becomes 30, and 30 in month 6
// becomes 29. Months without a limit here and smaller days, 0 included, stay unchanged.
void LimitAvailabilityDays(GameSides& sides) {
  auto limit = [](int month, std::uint8_t& day) {
    if (month == 6 && day > 29) day = 29;
    if ((month == 1 || month == 3 || month == 8 || month == 10) && day > 30) day = 30;
  };
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    if (!OfTeam(sides, slot)) continue;
    PlayerRecord& p = Player(sides, slot);
    limit(p.AvailEndMonth, p.AvailEndDay);
    limit(p.AvailStartMonth, p.AvailStartDay);
  }
}

// No marker guards this, so it runs in full at each call and its changes have to give the same
// result when repeated. Last names are compared exactly, including case.
void ApplyKnownAbsencesAndRatingLimits(LeagueData& league, GameSides& sides, const HistoricalTables& tables) {
  const TeamRecord& team = LoadedTeam(league, sides);
  const std::string city = Trim(team.City.Text());
  const bool listedCity = std::find(tables.KnownAbsenceCities.begin(), tables.KnownAbsenceCities.end(), city) !=
                          tables.KnownAbsenceCities.end();
  if (team.SeasonYear == 1970 && listedCity) {
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      PlayerRecord& p = Player(sides, slot);
      const std::string last = Trim(p.LastName.Text());
      for (const KnownAbsenceEntry& e : tables.KnownAbsences) {
        if (e.LastName != last) continue;
        switch (e.What) {
          case KnownAbsenceEntry::Kind::Window:
            // A player whose start month already matches keeps all four values, so days changed
            // later within that month survive the next call.
            if (p.AvailStartMonth != e.StartMonth) {
              p.AvailStartMonth = CByte(e.StartMonth);
              p.AvailStartDay = CByte(e.StartDay);
              p.AvailEndMonth = CByte(e.EndMonth);
              p.AvailEndDay = CByte(e.EndDay);
            }
            break;
          case KnownAbsenceEntry::Kind::EndOnly:
            p.AvailEndMonth = CByte(e.EndMonth);
            p.AvailEndDay = CByte(e.EndDay);
            break;
          case KnownAbsenceEntry::Kind::JulyToAugust:
            if (p.AvailStartMonth == 7) p.AvailStartMonth = 8;
            break;
        }
        // Leaves the loop over the entries, so the first entry with this last name is the one that
        // counts; the breaks above only leave the switch.
        break;
      }
    }
  }
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    PlayerRecord& p = Player(sides, slot);
    // Stored whether or not they change, without a test for each.
    constexpr std::uint8_t kMost = 10;
    p.ShotIn = std::min(p.ShotIn, kMost);
    p.ShotOut = std::min(p.ShotOut, kMost);
    p.Passing = std::min(p.Passing, kMost);
    p.Durability = std::min(p.Durability, kMost);
  }
  if (team.SeasonYear == 2010) {
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      PlayerRecord& p = Player(sides, slot);
      const std::string last = Trim(p.LastName.Text());
      if (std::find(tables.LeftWings2010.begin(), tables.LeftWings2010.end(), last) != tables.LeftWings2010.end()) {
        // Adds left wing to the positions the player already has; none is taken away.
        p.Position(1) = 1;
      }
    }
  }
}

void MoveThreeManUnits(GameSides& sides) {
  const auto* threeMan = PlayerMarkerGroup(&PlayerRecord::Byte795);
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    if (OfTeam(sides, slot)) ApplyGroup(Player(sides, slot), threeMan);
  }
}

// Gives a much-used first-line forward a second shift on unit 4, once per game plan. He qualifies
// with a real rate of at least 24 and a place on unit 1 but none on units 2 to 4.
void DoubleFourthLine(LeagueData& league, GameSides& sides) {
  GamePlan& plan = league.GamePlans(sides.TeamNo);
  if (plan.Marker31136 == kMarker31136Value) return;
  plan.Marker31136 = kMarker31136Value;
  const int side = sides.Side;
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    PlayerRecord& p = Player(sides, slot);
    if (!OfTeam(sides, slot) || p.Position(4) != 0 || p.Position(5) != 0) continue;
    if (sides.RealRates(1, side, slot) < 24 || p.ForwardUnits(1) == 0) continue;
    if (p.ForwardUnits(2) != 0 || p.ForwardUnits(3) != 0 || p.ForwardUnits(4) != 0) continue;
    // The last match wins: centre beats right wing, which beats left wing. A player marked for
    // both wings gets 3, and one marked for centre and left wing gets 2.
    int pos = 2;
    if (p.Position(1) == 1) pos = 1;
    if (p.Position(3) == 1) pos = 3;
    if (p.Position(2) == 1) pos = 2;
    for (int other = 1; other <= kRosterSlots; ++other) {
      PlayerRecord& o = Player(sides, other);
      // Whoever holds the same place on unit 4 loses it, in the record and in the side table. If
      // two forwards qualify for one place, the one in the later slot keeps it.
      if (other == slot || !OfTeam(sides, other) || o.ForwardUnits(4) != pos) continue;
      o.ForwardUnits(4) = 0;
      sides.ForwardUnits(4, side, other) = 0;
    }
    p.ForwardUnits(4) = static_cast<std::uint8_t>(pos);
    sides.ForwardUnits(4, side, slot) = static_cast<std::uint8_t>(pos);
  }
}

void RepairTendenciesAndNames(GameSides& sides) {
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    PlayerRecord& p = Player(sides, slot);
    // A player with neither offense nor defense rating goes back to the default tendencies at each
    // call, even with his marker set.
    if (p.TendencyMark != 99 || (p.Offense == 0 && p.Defense == 0)) {
      p.TendencyMark = 99;
      SetDefaultPlayerTendencies(p);
    }
    if (TrimView(p.ShortName.View()).size() <= 2) p.ShortName = p.LastName.View();
    if (p.Offense > 100) p.Offense = 100;
    if (p.Defense > 100) p.Defense = 100;
  }
}

// Estimates how many games each player could have played within his availability dates, then rates
// durability as the share he did play, in tenths. The second pass uses these possible games to
// find how many starts in a row a goalie can take.
void ComputeDurability(LeagueData& league, GameSides& sides) {
  const int side = sides.Side;
  const TeamRecord& team = LoadedTeam(league, sides);
  const bool college = CollegeTeam(team);
  // The short seasons of two 1975 teams, named by city (team 1 tells the league).
  double shortSeason = 0;
  if (team.SeasonYear == 1975 && TrimView(league.Teams(1).City.View()) == "Chicago") {
    const std::string_view city = TrimView(team.City.View());
    if (city == "Minnesota") shortSeason = 57;
    if (city == "Ottawa") shortSeason = 41;
  }
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    sides.PossibleGames(side, slot) = 0;
    PlayerRecord& p = Player(sides, slot);
    if (!OfTeam(sides, slot)) continue;
    const int y = (p.Year < 1900 || p.Year > 2050) ? 2008 : p.Year;
    const EraRecord& era = EraRow(league, y);
    const double g = shortSeason != 0 ? shortSeason : era.g;
    const double seasonGames = college ? era.CollegeG : g;
    double pg = std::max(seasonGames, 15.0);
    // One sixth of the season, the share of games that falls in one month.
    const double m = g / 6;
    const int s = p.AvailStartMonth;
    const int d = p.AvailStartDay;
    // Takes off the games before he was available. With g = 78, m is 13: a start on day 31 of
    // month 4 costs 13 for that month and 26 for the two before it, leaving 39. A start month of 0
    // or 1 costs nothing.
    if (s == 2) {
      pg = RoundHalfEven(pg - m * d / 31);
    } else if (s >= 3 && s <= 6) {
      pg = RoundHalfEven(pg - m * d / 31 - (s - 2) * m);
    } else if (s == 7 || s == 8) {
      pg = RoundHalfEven(pg - m * d / 30 - (s - 2) * m);
    }
    const int e = p.AvailEndMonth;
    const int f = p.AvailEndDay;
    // Takes off the games after his last day: the rest of the end month plus the full months up to
    // month 8. With m = 13, an end on day 31 of month 7 costs 13 games.
    if (e >= 2 && e <= 7) {
      pg = RoundHalfEven(pg - m * (31 - f) / 31 - (8 - e) * m);
    } else if (e == 8) {
      pg = RoundHalfEven(pg - m * (31 - f) / 31);
    }
    // The floor of 10 is applied last, so it holds even for a very short season and keeps the
    // division below away from zero.
    pg = std::max(std::min(pg, seasonGames), 10.0);
    sides.PossibleGames(side, slot) = static_cast<int>(pg);
    // The added 0.1 lifts near misses: 70 of 78 games is 8.97, becomes 9.07 and gives 9, while 39
    // of 78 gives 5.
    p.Durability = CByte(std::min(Int(p.Stats(1).GP * 10 / pg + 0.1), 10.0));
  }
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    PlayerRecord& p = Player(sides, slot);
    p.InjuryProne = 0;
    if (!OfTeam(sides, slot) || !IsGoalie(p)) continue;
    // A goalie who played most of the possible games may start many in a row.
    const double r = std::max((sides.PossibleGames(side, slot) - p.TargetStarts) / 2.5, 1.0);
    const double v = std::clamp(p.Stats(1).GP / r, 4.0, 99.0);
    p.InjuryProne = CByte(v);
  }
}

void SetEnforcers(LeagueData& league, GameSides& sides) {
  const int side = sides.Side;
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    PlayerRecord& p = Player(sides, slot);
    const StatLine& real = p.Stats(1);
    // Without real games the marker stays unset, so the player can still be judged once he has
    // some.
    if (!OfTeam(sides, slot) || real.GP == 0 || p.EnforcerFixMark == kEnforcerFixMarkValue) continue;
    p.EnforcerFixMark = kEnforcerFixMarkValue;
    const int y = p.Year <= 1920 ? 2008 : p.Year;
    double e = EraFor(league, y).PimPerGame / 10;
    const double rr = sides.RealRates(1, side, slot);
    p.Enforcer = 0;
    // Players with 20 games or fewer, or a rate under 8, remain at 0, because a few penalties
    // would distort their average.
    if (real.GP > 20 && rr >= 8) {
      // Penalty minutes per 60 minutes on the ice. With 200 minutes in 70 games at 10 a game this
      // is 200 / 700 * 60, about 17.1; against an era value of 5 the ratio is 3.4, over the limit
      // of 2.
      const double rate = real.PIM / (rr * real.GP) * 60;
      e = std::max(e, 2.0);
      const double ratio = rate / e;
      const double limit = e > 4 ? 2 : e > 3 ? 2.25 : 2.5;
      if (ratio > limit || (ratio > 1.5 && sides.HitWeight(1, side, slot) > 15)) p.Enforcer = 1;
    }
  }
}

void CorrectHittingOfListedSeasons(GameSides& sides) {
  constexpr int kYears[] = {1954, 1960, 1966, 1967, 1970, 1973, 1975, 1977,
                            1983, 1985, 1988, 1993, 1998, 2003, 2008, 2009};
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    PlayerRecord& p = Player(sides, slot);
    if (!OfTeam(sides, slot) || p.EraFixMark == kEraFixMarkValue) continue;
    // Set before the year is tested, so records of unlisted seasons are marked as done as well.
    p.EraFixMark = kEraFixMarkValue;
    if (std::find(std::begin(kYears), std::end(kYears), p.Year) == std::end(kYears)) continue;
    if (p.Defense > 0) {
      const int h0 = p.Hit;
      const double d = p.Defense / 10.0;
      double hit = p.Hit;
      // Hit is first held within 4 of the defense rating and then restated as its distance from it
      // around a middle value. A defenceman with Hit 2 and Defense 80 is raised to 4, and 4 - 8 +
      // 5 gives 1.
      if (hit - d > 4) hit = RoundHalfEven(d + 4);
      if (hit - d < -4) hit = RoundHalfEven(d - 4);
      hit = RoundHalfEven(hit - d + (IsDefenseman(p) ? 5.0 : 4.5));
      // An original 10 earns an extra point, so a top hitter stays ahead of those limited to the
      // same value; the cap below keeps the result within 10.
      if (h0 == 10) hit += 1;
      p.Hit = CByte(hit);
    }
    if (p.Hit > 10) p.Hit = 10;
  }
}

void SetFaceoffTaker(LeagueData& league, GameSides& sides) {
  GamePlan& plan = league.GamePlans(sides.TeamNo);
  if (plan.Marker29955 == kMarker29955Value) return;
  plan.Marker29955 = kMarker29955Value;
  plan.FaceoffTaker = 0;
  int best = 0;
  // Starts just under the required 100 draws. The strict comparison leaves a tie with the lower
  // slot.
  int most = 99;
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    const PlayerRecord& p = Player(sides, slot);
    const int faceoffs = p.Stats(1).FOW + p.Stats(1).FOL;
    if (OfTeam(sides, slot) && faceoffs >= 100 && faceoffs > most) {
      most = faceoffs;
      best = slot;
    }
  }
  // Without a faceoff specialist the centres take the draws.
  if (best == 0) return;
  const PlayerRecord& p = Player(sides, best);
  const int onLineOne = sides.ForwardUnits(1, sides.Side, best);
  // The flag stays 0 if the best man is a centre with a depth of 9 or more who is either the
  // centre of unit 1 or not on it, since he then needs no special arrangement.
  if (p.Position(2) != 1 || (onLineOne != 0 && onLineOne != 2) || p.CDepth < 9) plan.FaceoffTaker = 1;
}

// Resets the options to their defaults and derives a few from real use. It does not set
// OptionsMark, so the caller has to. Goalie is tested first, so a player marked for goal and
// another position gets only the goalie default.
void SetDefaultPlayerOptions(GameSides& sides, int playerIndex) {
  PlayerRecord& p = Player(sides, playerIndex);
  p.PullFatigue = 80;
  p.PreferredSide = p.NeverPP = p.NeverXA = p.UsageFlag1465 = p.DoubleShiftLate = p.NeverPK = 0;
  p.NeverLateWithLead = p.UsageFlag1469 = p.NeverFaceoffs = p.TargetStarts = p.PullAfterGoals = 0;
  p.NeverPullInStarts = 0;
  const double rr = sides.RealRates(1, sides.Side, playerIndex);
  if (IsGoalie(p)) {
    p.TargetStarts = p.Stats(1).GP;
  } else if (IsDefenseman(p)) {
    if (rr >= 22) p.UsageFlag1469 = 1;
  } else if (rr >= 20) {
    p.UsageFlag1465 = 1;
  }
}

// Shows a player by last name alone if it is unique on the roster, otherwise by first and last
// name. The first loop finds the shared names and the second writes the texts, because a duplicate
// may turn up only in a later slot.
void BuildShortPlayerNames(GameSides& sides) {
  const int side = sides.Side;
  // Each last name is trimmed once, in place. A last name has at most 15 bytes:
  // its two zero-padded 8-byte words and its length identify it exactly, so the
  // names are compared as numbers. They are cut from the field's bytes copied
  // whole, with no copy as long as the name (a library call whose length
  // changes from one name to the next).
  using LastNameField = decltype(PlayerRecord::LastName);
  static_assert(LastNameField::Width <= 15);
  struct NameKey {
    std::uint64_t head, tail, size;
    bool SameName(const NameKey& o) const { return head == o.head && tail == o.tail && size == o.size; }
  };
  // The slots without a last name (the empty ones past the roster, mostly) share
  // the empty name among themselves, which no other name equals: only the named
  // slots are looked for in the table below.
  std::array<std::string_view, kRosterSlots + 1> last{};
  // Left uninitialised for unnamed slots; that is harmless because such slots never enter
  // firstWith and so their keys are never read.
  std::array<NameKey, kRosterSlots + 1> keys;  // (slot), of the named slots only
  std::uint64_t unnamed = 0;
  // Bits are indexed by slot number, so the highest slot must stay below 64.
  std::uint64_t shared = 0;  // bit n: slot n's last name is another slot's too
  // The first slot seen with each last name, placed by a hash of the name (0:
  // none). Twice as many places as slots keep the runs short, and a name found
  // in its run marks both slots. Every pair of names is not compared, nor are
  // the names sorted: both took a branch that went either way at every step.
  constexpr std::size_t kPlaces = 128;
  // A power of two makes the trailing zero count its logarithm, 7 for 128. Having twice the places
  // guarantees a free one, which ends the search below.
  static_assert(kPlaces >= 2 * kRosterSlots && std::has_single_bit(kPlaces));
  std::array<std::uint8_t, kPlaces> firstWith{};
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    const LastNameField& field = Player(sides, slot).LastName;
    const std::string_view name = LTrimView(RTrimView(field.View()));
    last[slot] = name;
    if (name.empty()) {
      unnamed |= std::uint64_t{1} << slot;
      continue;
    }
    // A trimmed name starts at offset 14 at the latest, so the two 8-byte reads end by byte 30 and
    // stay inside this zeroed buffer.
    char bytes[32] = {};
    std::memcpy(bytes, field.bytes.data(), LastNameField::Width);
    // Relies on the view pointing into the field's own bytes; a view of a copy would make this
    // difference meaningless.
    const std::size_t from = static_cast<std::size_t>(name.data() - field.bytes.data());
    const std::size_t size = name.size();
    NameKey& key = keys[static_cast<std::size_t>(slot)];
    std::memcpy(&key.head, bytes + from, 8);
    std::memcpy(&key.tail, bytes + from + 8, 8);
    // The bytes past the name, cleared.
    key.head &= size >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * size)) - 1;
    // A name of 5 letters keeps 5 bytes of head and no tail; one of 11 keeps all of head and 3
    // bytes of tail. The size tests avoid a shift by 64, which is undefined. The masks keep the
    // low-order bytes, which are the first letters on a little-endian machine.
    key.tail &= size <= 8 ? 0 : (std::uint64_t{1} << (8 * (size - 8))) - 1;
    key.size = size;
    const std::uint64_t hash = (key.head ^ (key.tail + size) * 0x9E3779B97F4A7C15ull) * 0xC2B2AE3D27D4EB4Full;
    // The index comes from the top bits, where the multiplication mixes best. Names that collide
    // move on to the next place, wrapping at the end; as entries are never removed, an empty place
    // proves the name is new.
    for (std::size_t at = hash >> (64 - std::countr_zero(kPlaces));; at = (at + 1) % kPlaces) {
      const int other = firstWith[at];
      if (other == 0) {
        firstWith[at] = static_cast<std::uint8_t>(slot);
        break;
      }
      if (keys[static_cast<std::size_t>(other)].SameName(key)) {
        // The table keeps the first slot of each name, so a third player of that name marks the
        // first again and himself, and all three end up shared.
        shared |= std::uint64_t{1} << slot | std::uint64_t{1} << other;
        break;
      }
    }
  }
  // One unnamed slot alone shares its name with nobody; from two on, all of them take the longer
  // form below.
  if (std::popcount(unnamed) >= 2) shared |= unnamed;
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    std::string& name = sides.PlayerNames(side, slot);
    if ((shared >> slot & 1u) != 0) {
      name.assign(LTrimView(RTrimView(Player(sides, slot).FirstName.View())));
      name += ' ';
      name += last[slot];
    } else {
      name.assign(last[slot]);
    }
  }
}

}  // namespace kvx
