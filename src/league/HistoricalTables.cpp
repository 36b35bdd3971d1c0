/*
 * Turns a text of tagged lines into lookup tables and uses them to fill in or correct player
 * records. Loading reads the whole file and hands it to the parser, which sorts each line by its
 * first item into one of the tables. The functions that take the tables then match a player by a
 * key built from his names and write straight into his record. Table order matters, because name
 * lookups stop at the first hit and data fixes run in sequence, each seeing what the earlier ones
 * changed. The sportsmanship rating is mostly computed from penalty figures, and its table only
 * lowers the result for listed names.
 */
#include "league/HistoricalTables.h"

#include <algorithm>
#include <set>

#include "league/GameRatings.h"
#include "platform/files/RecordFile.h"
#include "platform/text/Basic.h"

namespace kvx {

namespace {

std::vector<std::string> LineItems(std::string_view line) {
  std::vector<std::string> items;
  InputReader reader{std::string(line)};
  while (!reader.Eof()) items.push_back(reader.NextItem());
  return items;
}

// An unknown word returns false and leaves the form untouched; the parser then drops the whole FIX
// line.
bool ParseForm(std::string_view text, FixKeyForm& form) {
  if (text == "FULL") form = FixKeyForm::FullName;
  else if (text == "JOINED") form = FixKeyForm::NamesJoined;
  else if (text == "LAST") form = FixKeyForm::LastName;
  else if (text == "FIRST3") form = FixKeyForm::FirstAndThree;
  else if (text == "YEARFULL") form = FixKeyForm::YearAndFullName;
  else return false;
  return true;
}

bool ParseCondition(std::string_view text, FixCondition& condition) {
  // An empty item is valid and means the fix applies unconditionally, so only an unknown word is
  // rejected.
  if (text.empty()) condition = FixCondition::None;
  else if (text == "EQUALS") condition = FixCondition::FieldEquals;
  else if (text == "BELOW") condition = FixCondition::FieldBelow;
  else if (text == "FACEOFFS") condition = FixCondition::FaceoffsWon;
  else if (text == "CITY") condition = FixCondition::CityIs;
  else if (text == "NOTCITY") condition = FixCondition::CityIsNot;
  else if (text == "FIRSTNAME") condition = FixCondition::FirstNameIs;
  else return false;
  return true;
}

// "Field=Value", "Field=Value@GP=n" or "Field=Value@GP>n".
bool ParseAssignment(std::string_view text, FixAssignment& a) {
  // The first equals sign splits field from value, so the one inside a guard does no harm:
  // "Wins=3@GP=40" gives field Wins, value 3 and GpEquals 40.
  const auto eq = text.find('=');
  if (eq == std::string_view::npos || eq == 0) return false;
  a.Field = std::string(text.substr(0, eq));
  std::string_view value = text.substr(eq + 1);
  const auto at = value.find("@GP");
  if (at != std::string_view::npos) {
    const std::string_view guard = value.substr(at + 3);
    value = value.substr(0, at);
    // A guard needs its operator and at least one more character; a bare "@GP" or "@GP=" rejects
    // the assignment, and with it the entire entry.
    if (guard.size() < 2) return false;
    const int n = static_cast<int>(Val(guard.substr(1)));
    if (guard[0] == '=') a.GpEquals = n;
    else if (guard[0] == '>') a.GpAbove = n;
    else return false;
  }
  a.Value = std::string(value);
  return true;
}

std::string TrimmedFirst(const PlayerRecord& p) { return Trim(p.FirstName.Text()); }
std::string TrimmedLast(const PlayerRecord& p) { return Trim(p.LastName.Text()); }

std::string FixKey(FixKeyForm form, const PlayerRecord& p) {
  switch (form) {
    case FixKeyForm::FullName: return PlayerNameKey(p);
    case FixKeyForm::NamesJoined: return TrimmedFirst(p) + TrimmedLast(p);
    case FixKeyForm::LastName: return TrimmedLast(p);
    // First name plus at most three letters of the last name, with no space between: "AB" and
    // "CDEFG" give "ABCDE".
    case FixKeyForm::FirstAndThree: return TrimmedFirst(p) + Left(TrimmedLast(p), 3);
    case FixKeyForm::YearAndFullName: return std::to_string(p.Year) + " " + PlayerNameKey(p);
  }
  return {};
}

// Numeric fields a condition may test.
bool FieldValue(const PlayerRecord& p, std::string_view field, double& value) {
  const StatLine& real = p.Stats(1);
  if (field == "Goalie") value = p.Goalie;
  else if (field == "Offense") value = p.Offense;
  else if (field == "Defense") value = p.Defense;
  else if (field == "Sports") value = p.Sports;
  else if (field == "ShotOut") value = p.ShotOut;
  else if (field == "Age") value = p.Age;
  else if (field == "HeightInches") value = p.HeightInches;
  else if (field == "Fights") value = p.Fights(1);
  else if (field == "RealMinors") value = p.RealMinors;
  else if (field == "GP") value = real.GP;
  else if (field == "PIM") value = real.PIM;
  else if (field == "Saves") value = real.Saves;
  else if (field == "TOI") value = real.TOI / 60.0;
  else return false;
  return true;
}

bool ConditionHolds(const DataFixEntry& e, const TeamRecord& team, const PlayerRecord& p) {
  double value = 0;
  switch (e.Condition) {
    case FixCondition::None: return true;
    case FixCondition::FieldEquals: return FieldValue(p, e.ConditionField, value) && value == Val(e.ConditionValue);
    case FixCondition::FieldBelow: return FieldValue(p, e.ConditionField, value) && value < Val(e.ConditionValue);
    // This case has a fixed threshold and ignores both the condition field and the condition value
    // of the entry.
    case FixCondition::FaceoffsWon: return p.Stats(1).FOW > 5;
    case FixCondition::CityIs: return Trim(team.City.Text()) == e.ConditionValue;
    case FixCondition::CityIsNot: return Trim(team.City.Text()) != e.ConditionValue;
    case FixCondition::FirstNameIs: return TrimmedFirst(p) == e.ConditionValue;
  }
  return false;
}

// Writes one field if the games-played guards allow it; a negative guard means there is none. The
// guards read GP as it stands now, so an assignment that changes GP affects the guards of those
// after it. A field name not handled here changes nothing.
void Assign(PlayerRecord& p, const FixAssignment& a) {
  StatLine& real = p.Stats(1);
  if (a.GpEquals >= 0 && real.GP != a.GpEquals) return;
  if (a.GpAbove >= 0 && !(real.GP > a.GpAbove)) return;
  const std::string_view f = a.Field;
  const double v = Val(a.Value);
  if (f == "LastName") {
    p.LastName = a.Value;
    // The short name follows the last name, so an entry that wants a different ShortName must
    // assign it after LastName.
    p.ShortName = a.Value;
  } else if (f == "FirstName") {
    p.FirstName = a.Value;
  } else if (f == "ShortName") {
    p.ShortName = a.Value;
  } else if (f == "Position") {
    // The value is a string of flags, one character per position, and all five are rewritten: "01"
    // sets position 2 and clears the rest, since missing characters count as 0.
    for (int i = 1; i <= 5; ++i) {
      p.Position(i) = (static_cast<int>(a.Value.size()) >= i && a.Value[static_cast<std::size_t>(i - 1)] == '1') ? 1 : 0;
    }
  } else if (f == "CFlag") {
    // Adds position 2 whatever the value says and keeps the other positions, unlike Position,
    // which replaces them all.
    p.Position(2) = 1;
  } else if (f == "Goalie") {
    p.Goalie = CByte(v);
  } else if (f == "Offense") {
    p.Offense = CByte(v);
  } else if (f == "Defense") {
    p.Defense = CByte(v);
  } else if (f == "Sports") {
    p.Sports = CByte(v);
  } else if (f == "ShotOut") {
    p.ShotOut = CByte(v);
  } else if (f == "Age") {
    p.Age = CByte(v);
  } else if (f == "HeightInches") {
    p.HeightInches = CByte(v);
  } else if (f == "AvailEnd") {
    // The value is month/day, as in "4/15"; without a slash both fields stay as they are.
    const auto slash = a.Value.find('/');
    if (slash != std::string::npos) {
      p.AvailEndMonth = CByte(Val(a.Value.substr(0, slash)));
      p.AvailEndDay = CByte(Val(a.Value.substr(slash + 1)));
    }
  } else if (f == "Fights") {
    p.Fights(1) = CByte(v);
  } else if (f == "RealMinors") {
    p.RealMinors = CByte(v);
  } else if (f == "GP") {
    real.GP = CByte(v);
  } else if (f == "PIM") {
    real.PIM = CInt(v);
  } else if (f == "Saves") {
    real.Saves = CInt(v);
  } else if (f == "Wins") {
    real.Wins = CByte(v);
  } else if (f == "Losses") {
    real.Losses = CByte(v);
  } else if (f == "OTLosses") {
    real.OTLosses = CByte(v);
  } else if (f == "TOI") {
    // The table gives minutes and the record holds seconds, so 12.5 is stored as 750.
    real.TOI = CLng(v * 60);
  }
}

}  // namespace

// Lines are handled one by one in file order, which the tables keep. Blank lines, lines starting
// with #, unknown kinds and lines with too few items add nothing.
HistoricalTables ParseHistoricalTables(std::string_view text) {
  HistoricalTables tables;
  std::size_t pos = 0;
  while (pos < text.size()) {
    auto end = text.find('\n', pos);
    // A last line without a newline is still read; pos then passes the end of the text and stops
    // the loop.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    const std::vector<std::string> items = LineItems(trimmed);
    if (items.empty()) continue;
    const std::string& kind = items[0];
    if (kind == "PHOTO" && items.size() >= 3) {
      tables.PhotoFixes.push_back({items[1], items[2]});
    } else if (kind == "ABSENCECITY" && items.size() >= 2) {
      tables.KnownAbsenceCities.push_back(items[1]);
    } else if (kind == "ABSENCE" && items.size() >= 7) {
      KnownAbsenceEntry e;
      e.LastName = items[1];
      if (items[2] == "WINDOW") e.What = KnownAbsenceEntry::Kind::Window;
      else if (items[2] == "END") e.What = KnownAbsenceEntry::Kind::EndOnly;
      else if (items[2] == "JULYTOAUGUST") e.What = KnownAbsenceEntry::Kind::JulyToAugust;
      else continue;
      // The four date items are required and read for every kind of absence, JULYTOAUGUST
      // included.
      e.StartMonth = static_cast<int>(Val(items[3]));
      e.StartDay = static_cast<int>(Val(items[4]));
      e.EndMonth = static_cast<int>(Val(items[5]));
      e.EndDay = static_cast<int>(Val(items[6]));
      tables.KnownAbsences.push_back(e);
    } else if (kind == "LEFTWING" && items.size() >= 2) {
      tables.LeftWings2010.push_back(items[1]);
    } else if (kind == "NICKNAME" && items.size() >= 3) {
      tables.Nicknames.push_back({items[1], items[2]});
    } else if (kind == "UNIFORM" && items.size() >= 4) {
      tables.UniformNumbers.push_back({items[1], items[2], items[3]});
    } else if (kind == "SPORTSMANSHIP" && items.size() >= 2) {
      tables.SportsmanshipList.push_back(items[1]);
    } else if (kind == "FIX" && items.size() >= 8) {
      DataFixEntry e;
      if (!ParseForm(items[1], e.Form) || !ParseCondition(items[5], e.Condition)) continue;
      e.Key = items[2];
      e.YearGuard = static_cast<int>(Val(items[3]));
      e.Group = static_cast<int>(Val(items[4]));
      e.ConditionField = items[6];
      e.ConditionValue = items[7];
      bool valid = true;
      // Items from the ninth on are assignments, and one malformed assignment discards the entry,
      // so a fix is never half applied. An entry with no assignments is kept and can still claim
      // its group.
      for (std::size_t i = 8; i < items.size() && valid; ++i) {
        FixAssignment a;
        valid = ParseAssignment(items[i], a);
        if (valid) e.Assignments.push_back(a);
      }
      if (valid) tables.DataFixes.push_back(std::move(e));
    }
  }
  return tables;
}

HistoricalTables LoadHistoricalTables(const std::filesystem::path& hostPath) {
  std::error_code error;
  // A missing file, or one whose existence cannot be determined, yields empty tables instead of an
  // error, and the lookups then find nothing.
  if (!std::filesystem::exists(hostPath, error)) return {};
  const std::vector<std::uint8_t> bytes = ReadAllBytes(hostPath);
  return ParseHistoricalTables(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string PlayerNameKey(const PlayerRecord& player) { return TrimmedFirst(player) + " " + TrimmedLast(player); }

// The first matching entry wins, and a player without one keeps the nickname he has.
void SetHistoricalNickname(const HistoricalTables& tables, PlayerRecord& player) {
  if (tables.Nicknames.empty()) return;  // no name key to build for an empty table
  const std::string key = PlayerNameKey(player);
  for (const NicknameEntry& e : tables.Nicknames) {
    if (e.Key == key) {
      player.Nickname = e.Nickname;
      return;
    }
  }
}

void SetHistoricalUniformNumber(const HistoricalTables& tables, PlayerRecord& player) {
  if (tables.UniformNumbers.empty()) return;  // no name key to build for an empty table
  const std::string key = PlayerNameKey(player);
  for (const UniformNumberEntry& e : tables.UniformNumbers) {
    // An entry may carry a second key, so one number can serve two spellings of a name.
    if (e.Key == key || (!e.SecondKey.empty() && e.SecondKey == key)) {
      player.UniformNumber = e.Number;
      return;
    }
  }
}

// Rates a player from 0, most penalized, to 10. The real-scope sportsmanship rate must already be
// filled for this slot, and Sports is overwritten, so a data fix to Sports lasts only if applied
// afterwards.
void SetSportsmanshipRating(const HistoricalTables& tables, const LeagueData& league, GameSides& sides,
                            int playerIndex) {
  PlayerRecord& p = sides.SidePlayers(sides.Side, playerIndex);
  const StatLine& real = p.Stats(1);
  const int y = (p.Year >= 1920 && p.Year <= 2050) ? p.Year : 2013;
  double b = EraFor(league, y).PimPerGame / 2 / 5;
  // An era row of zeros would otherwise cause a division by zero. With 30 penalty minutes per game
  // b is 3, so a rate of 7.5 gives 2.5 and rating 3.
  if (b == 0) b = 9;
  const double a = sides.SportsmanshipRates(1, sides.Side, playerIndex) / b;

  struct Band {
    double from;
    int rating;
  };
  // Bands run from the highest threshold down and the first one reached decides, so their order
  // must be kept. Values below the last band leave 10.
  int rating = 10;
  for (const Band band : {Band{6.5, 0}, Band{4.2, 1}, Band{3.3, 2}, Band{2.5, 3}, Band{2, 4}, Band{1.5, 5},
                          Band{1.1, 6}, Band{0.8, 7}, Band{0.5, 8}, Band{0.3, 9}}) {
    if (a >= band.from) {
      rating = band.rating;
      break;
    }
  }

  // Real penalty counts: only major penalties tell how a player fights.
  if (p.RealMajors != 0 || p.RealMinors != 0) {
    // Majors per 1000 minutes played; the 0.1 avoids dividing by zero. Ten majors in 1000 minutes
    // give just under 10, hence rating 2. This replaces the rating from the penalty rate.
    const double f = p.RealMajors / (real.TOI / 60.0 + 0.1) * 1000;
    rating = 10;
    for (const Band band : {Band{20, 0}, Band{12, 1}, Band{6, 2}, Band{4.5, 3}, Band{4, 4}, Band{3.5, 5}, Band{3, 6},
                            Band{2, 7}, Band{1, 8}, Band{0, 9}}) {
      // The comparison is strict so that a player with no majors misses the band at 0 and stays at
      // 10.
      if (f > band.from) {
        rating = band.rating;
        break;
      }
    }
  }

  if (real.PIM > 100) {
    const std::string key = PlayerNameKey(p);
    if (std::find(tables.SportsmanshipList.begin(), tables.SportsmanshipList.end(), key) !=
        tables.SportsmanshipList.end()) {
      // Listed players lose one point and end no higher than 2: 8 becomes 2, 1 becomes 0 and 0
      // stays 0.
      rating = std::clamp(rating - 1, 0, 2);
    }
  }

  if (p.Position(5) == 1) {
    // Players at position 5 are rated on penalty minutes per game alone, discarding everything
    // above. The added 1 avoids dividing by zero: 6 minutes in 59 games give 0.1, hence rating 7.
    const double h = real.PIM / (real.GP + 1.0);
    rating = 10;
    for (const Band band : {Band{0.5, 0}, Band{0.35, 1}, Band{0.24, 2}, Band{0.21, 3}, Band{0.18, 4}, Band{0.15, 5},
                            Band{0.11, 6}, Band{0.08, 7}, Band{0.04, 8}}) {
      if (h >= band.from) {
        rating = band.rating;
        break;
      }
    }
    // Keeps 10 for those with no penalty minutes at all; a rate above zero but under the last band
    // gets 9.
    if (rating == 10 && h > 0) rating = 9;
  }
  p.Sports = static_cast<std::uint8_t>(rating);
}

void ApplyPlayerDataFixes(const HistoricalTables& tables, const TeamRecord& team, PlayerRecord& player) {
  if (player.Position(1) == 0 && player.Position(3) == 0 && player.Position(4) == 0 && player.Position(5) == 0) {
    // A player with none of the other positions gets position 2. This comes before the fixes, so a
    // Position fix can still replace it.
    player.Position(2) = 1;
  }
  std::set<int> groupsDone;
  for (const DataFixEntry& e : tables.DataFixes) {
    // Entries sharing a nonzero group are alternatives, of which a player gets at most one; group
    // 0 entries are independent of each other.
    if (e.Group != 0 && groupsDone.contains(e.Group)) continue;
    if (e.YearGuard != 0 && e.YearGuard != player.Year) continue;
    // The key is built from the record as it stands: an earlier correction of a
    // name is seen by the later entries.
    if (FixKey(e.Form, player) != e.Key) continue;
    // The group is claimed once year and key match, before the condition is tested, so a failed
    // condition also shuts out the later entries of that group.
    if (e.Group != 0) groupsDone.insert(e.Group);
    if (!ConditionHolds(e, team, player)) continue;
    // The condition was tested once for the whole entry, so these assignments cannot switch off
    // one another except through their own GP guards.
    for (const FixAssignment& a : e.Assignments) Assign(player, a);
  }
}

}  // namespace kvx
