/*
 * Ranks the loaded team's players in depth charts and places them in line units by scoring
 * candidates and taking the best. A fill builds a TeamView of the side and hands a scoring
 * function to a greedy helper: FillChart for charts, FillPosition for units, FillOrder for the
 * extra-attacker and shoot-out orders. The unit fills read the depth charts with heavy weights, so
 * charts have to be filled before lines. The CoachingTeamLoadServices methods pass the team load's
 * calls on to the free functions.
 */
#include "coaching/Autofill.h"

#include <array>
#include <span>
#include <cctype>
#include <string>

#include "coaching/Strategy.h"
#include "league/LeagueState.h"
#include "platform/text/Basic.h"
#include "management/GeneralManager.h"

namespace kvx {

namespace {

constexpr int kLW = 1, kC = 2, kRW = 3;

bool IsForward(const PlayerRecord& p) { return p.Position(1) == 1 || p.Position(2) == 1 || p.Position(3) == 1; }

// The loaded team of one side. Who belongs to the team and who may be placed do
// not change while lines and charts are filled, so they are looked up once.
struct TeamView {
  LeagueData& league;
  GameSides& g;
  int side;
  int team;
  std::array<bool, kRosterSlots + 1> ofTeam{};
  std::array<bool, kRosterSlots + 1> available{};
  // The team's slots in ascending order: the fills score only these, about half
  // of the 50 slots, in the order the full scan met them.
  std::array<int, kRosterSlots> members{};
  int memberCount = 0;

  TeamView(LeagueData& l, GameSides& sides) : league(l), g(sides), side(sides.Side), team(sides.TeamNo) {
    if (!Valid()) return;
    // During a game an unavailable player is never placed.
    const bool anyone = g.GameInProgress != "Y" && g.AllowInactive == 1;
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      ofTeam[static_cast<std::size_t>(slot)] = P(slot).Team == team;
      available[static_cast<std::size_t>(slot)] = g.Unavailable(side, slot) == 0 || anyone;
      if (ofTeam[static_cast<std::size_t>(slot)]) members[static_cast<std::size_t>(memberCount++)] = slot;
    }
  }
  bool Valid() const { return side >= 1 && side <= 2; }
  PlayerRecord& P(int slot) const { return g.SidePlayers(side, slot); }
  bool OfTeam(int slot) const { return ofTeam[static_cast<std::size_t>(slot)]; }
  std::span<const int> Members() const { return {members.data(), static_cast<std::size_t>(memberCount)}; }
  bool Available(int slot) const { return available[static_cast<std::size_t>(slot)]; }
  // The cell holds the player's position in unit u, or 0 when the player is not in it; the
  // reference lets FillPosition write the place.
  std::uint8_t& Code(bool defence, int u, int slot) const {
    return defence ? g.DefenseUnits(u, side, slot) : g.ForwardUnits(u, side, slot);
  }
  bool InAny(bool defence, int lo, int hi, int slot) const {
    for (int u = lo; u <= hi; ++u)
      if (Code(defence, u, slot) != 0) return true;
    return false;
  }
};

// The side rule: a left spot for a right-side player and the reverse.
double SideRule(const PlayerRecord& p, bool leftSpot, double score) {
  // The factor is 0.1 and not 0, so a wrong-side player still gets the spot when nobody better is
  // left: 8100 becomes 810. Other PreferredSide values leave the score alone.
  if (leftSpot && p.PreferredSide == 2) return score * 0.1;
  if (!leftSpot && p.PreferredSide == 1) return score * 0.1;
  return score;
}

// The greedy fill of position `pos` of unit `u`; returns the slot placed (0 none).
template <class Score>
int FillPosition(const TeamView& v, bool defence, int u, int pos, const Score& score) {
  // A place already held by a team member is kept. The 0 returned then is the same as for no
  // candidate, so callers that copy the winner to another unit copy nothing.
  for (const int slot : v.Members())
    if (v.Code(defence, u, slot) == pos) return 0;
  // Starting at 0 with a strict comparison shuts out scores of 0 or less and gives ties to the
  // lower slot.
  double best = 0;
  int winner = 0;
  for (const int slot : v.Members()) {
    // A player who holds another position of this same unit is skipped here, so the scoring
    // functions need to exclude only the other units.
    if (v.Code(defence, u, slot) != 0 || !v.Available(slot)) continue;
    if (defence && v.P(slot).Position(4) != 1) continue;
    const double value = score(slot);
    if (value > best) {
      best = value;
      winner = slot;
    }
  }
  if (winner != 0) v.Code(defence, u, winner) = static_cast<std::uint8_t>(pos);
  return winner;
}

std::string Designation(const PerPlayer<std::string>& table, int side, int slot) {
  std::string text = Trim(table(side, slot));
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The side's designations of one table, worked out once for every slot: a chart
// fill scores each player for each of its ten ranks.
struct Designations {
  std::array<std::string, kRosterSlots + 1> text;
  Designations(const PerPlayer<std::string>& table, int side) {
    for (int slot = 1; slot <= kRosterSlots; ++slot) text[static_cast<std::size_t>(slot)] = Designation(table, side, slot);
  }
  const std::string& operator()(int slot) const { return text[static_cast<std::size_t>(slot)]; }
};

// ---- depth charts ----

using Chart = std::uint8_t PlayerRecord::*;

// Ranks 10 down to 1 go to the best unranked candidates scoring above 0.
template <class Score>
void FillChart(const TeamView& v, Chart chart, const Score& score) {
  // Clearing must come first, because 0 is what marks a player as still unranked in the loop
  // below. Unit fills, by contrast, keep what is there.
  for (int slot = 1; slot <= kRosterSlots; ++slot) v.P(slot).*chart = 0;
  // Three eligible players get 10, 9 and 8, and the lower ranks stay unused. Scores are worked out
  // again for each rank because some charts depend on the rank being filled.
  for (int rank = 10; rank >= 1; --rank) {
    double best = 0;
    int winner = 0;
    for (const int slot : v.Members()) {
      if (v.P(slot).*chart != 0) continue;
      const double value = score(slot, rank);
      if (value > best) {
        best = value;
        winner = slot;
      }
    }
    if (winner != 0) v.P(winner).*chart = static_cast<std::uint8_t>(rank);
  }
}

double Minutes(const TeamView& v, int slot) { return v.g.RealRates(1, v.side, slot); }

// Players with few real minutes or games count less (nothing under 5.5 minutes).
double MinutesFactor(const TeamView& v, int slot, double score) {
  // At 10 minutes and 20 games a score of 100 becomes 100 * 0.36 * 0.9 = 32.4. Below 5.5 minutes
  // the first factor turns negative while the second stays positive, so the result cannot win a
  // rank unless a bonus is added afterwards.
  const double minutes = Minutes(v, slot);
  const int gp = v.P(slot).Stats(1).GP;
  if (minutes < 18) score *= 1 - (18 - minutes) * 0.08;
  if (gp < 30) score *= 1 - 0.01 * (30 - gp);
  return score;
}

double FaceoffRate(const TeamView& v, int slot) {
  const StatLine& real = v.P(slot).Stats(1);
  const double minutes = Minutes(v, slot);
  // Guards the division for players without games or minutes. The rate is per 60 minutes: 800
  // faceoffs in 80 games of 16 minutes give 800 / 1280 * 60 = 37.5.
  if (real.GP == 0 || minutes == 0) return 0;
  return (real.FOW + real.FOL) / (minutes * real.GP) * 60;
}

// A centre who also plays a wing and takes few faceoffs ranks lower at centre.
double FaceoffMultiplier(const TeamView& v, int slot) {
  const PlayerRecord& p = v.P(slot);
  if (p.Position(1) != 1 && p.Position(3) != 1) return 1.1;
  const double fo = FaceoffRate(v, slot);
  // A rate of 0 counts as few faceoffs only for years after 1997; for earlier years it leaves the
  // multiplier at 1. A rate of 15 gives 0.7.
  if (fo > 0 || p.Year > 1997) {
    if (fo <= 5) return 0.3;
    if (fo <= 12) return 0.5;
    if (fo <= 20) return 0.7;
  }
  return 1;
}

double SeasonFactor(const TeamView& v, int slot, double score) {
  const PlayerRecord& p = v.P(slot);
  // A year outside 1900 to 2050 is looked up as 2010. With g at 82, 78 games or more raise the
  // score and 32 or fewer lower it.
  const int year = p.Year < 1900 || p.Year > 2050 ? 2010 : p.Year;
  const double g = v.league.EraTable(year).g;
  if (p.Stats(1).GP >= 0.95 * g) return score * 1.1;
  if (p.Stats(1).GP < 0.4 * g) return score * 0.9;
  return score;
}

// Bonus of an imported even-strength line designation.
double LineBonus(const std::string& d, char position) {
  if (d.empty() || d[0] != position) return 0;
  if (d.size() == 1) return 100000;
  if (d.size() != 2) return 0;
  switch (d[1]) {
    case '1': return 400000;
    case '2': return 300000;
    case '3': return 200000;
    case '4': return 100000;
    default: return 0;
  }
}

}  // namespace

// ================= line autofill =================

void AutofillForwardLines(LeagueData& league, GameSides& sides) {
  const TeamView v(league, sides);
  if (!v.Valid()) return;
  auto plays = [&](int slot, int pos) { return v.P(slot).Position(pos) == 1; };
  // Only a player with the centre flag can take the centre spot, while other forwards can score
  // for a wing too, so filling wings first could use up the centres.
  static constexpr int kCentreFirst[3] = {kC, kLW, kRW};

  if (sides.ResetDepthRunning != 1)
    for (int u = 1; u <= 4; ++u)
      for (int pos : kCentreFirst)
        FillPosition(v, false, u, pos, [&](int slot) {
          const PlayerRecord& p = v.P(slot);
          if (v.InAny(false, 1, 4, slot) || !IsForward(p) || (pos == kC && !plays(slot, kC))) return 0.0;
          const int depth = pos == kLW ? p.LWDepth : pos == kC ? p.CDepth : p.RWDepth;
          // A forward who neither plays the position nor has a depth rank for it scores 0, so a
          // spot can stay empty. A natural left wing at rank 8 scores 8100, or 810 with a
          // preference for the right side.
          double score = (plays(slot, pos) ? 100 : 0) + depth * 1000.0;
          if (pos != kC) score = SideRule(p, pos == kLW, score);
          return score;
        });

  for (int u = 7; u <= 8; ++u)
    for (int pos = kLW; pos <= kRW; ++pos)
      FillPosition(v, false, u, pos, [&](int slot) {
        const PlayerRecord& p = v.P(slot);
        // Checking unit 7 alone is enough: while unit 8 is filled, FillPosition itself skips
        // players already in unit 8.
        if (v.InAny(false, 7, 7, slot) || p.Position(5) == 1 || (pos == kC && !plays(slot, kC)) || !IsForward(p)) return 0.0;
        const int depth = pos == kLW ? p.PPLWDepth : pos == kC ? p.PPCDepth : p.PPRWDepth;
        double score = 100 + p.Offense / 10.0 + (plays(slot, pos) ? 100 : 0) + depth * 1000.0 + 100;
        if (pos != kC) score = SideRule(p, pos == kLW, score);
        return score;
      });

  for (int u = 11; u <= 12; ++u)
    for (int pos : {kLW, kRW})
      FillPosition(v, false, u, pos, [&](int slot) {
        const PlayerRecord& p = v.P(slot);
        if (v.InAny(false, 11, 11, slot) || !IsForward(p)) return 0.0;
        double score = p.PenaltyKill * 100.0 + (plays(slot, pos) ? 100 : 0) + (pos == kLW ? p.PKLWDepth : p.PKCDepth) * 1000.0;
        // The two cuts multiply: an Offense of 95 leaves a quarter of the score, so 10600 becomes
        // 2650 and strong scorers are held back here.
        if (p.Offense > 70) score *= 0.5;
        if (p.Offense > 90) score *= 0.5;
        return score;
      });

  for (int u = 15; u <= 16; ++u)
    FillPosition(v, false, u, kC, [&](int slot) {
      const PlayerRecord& p = v.P(slot);
      if (v.InAny(false, 15, 16, slot) || !plays(slot, kC) || !IsForward(p)) return 0.0;
      return p.Offense * 100.0 + 100 + p.PKCDepth * 1000.0 + p.PKLWDepth * 100.0;
    });

  for (int u = 17; u <= 18; ++u)
    for (int pos : {kLW, kRW})
      FillPosition(v, false, u, pos, [&](int slot) {
        const PlayerRecord& p = v.P(slot);
        if (v.InAny(false, 17, 18, slot) || !IsForward(p)) return 0.0;
        return p.Offense + p.PPCDepth * 1000.0 + (p.PPLWDepth + p.PPRWDepth) * 500.0 + (plays(slot, pos) ? 100 : 0);
      });

  // The three-man even units take the wings of the four-man units.
  for (int u = 20; u <= 21; ++u)
    for (int pos : {kLW, kRW}) {
      const int winner = FillPosition(v, false, u, pos, [&](int slot) {
        const PlayerRecord& p = v.P(slot);
        if (v.InAny(false, 20, 21, slot) || !IsForward(p)) return 0.0;
        return (plays(slot, pos) ? 100 : 0) + (pos == kLW ? p.LWDepth : p.RWDepth) * 1000.0;
      });
      // Unit 20 is copied to 22 and unit 21 to 23. When the place in 20 or 21 was already held,
      // winner is 0 and nothing is copied.
      if (winner != 0) sides.ForwardUnits(u + 2, v.side, winner) = static_cast<std::uint8_t>(pos);
    }
}

void AutofillDefensePairs(LeagueData& league, GameSides& sides) {
  const TeamView v(league, sides);
  if (!v.Valid()) return;
  if (sides.ResetDepthRunning != 1)
    for (int u = 1; u <= 4; ++u)
      for (int pos = 1; pos <= 2; ++pos)
        FillPosition(v, true, u, pos, [&](int slot) {
          const PlayerRecord& p = v.P(slot);
          // Pair 1 skips this test, so a defenceman placed in units 2 to 4 may still be put in it;
          // the later pairs take nobody who is in one of the four.
          if (u >= 2 && v.InAny(true, 1, 4, slot)) return 0.0;
          return SideRule(p, pos == 1, p.DDepth * 1000.0 + 100);
        });
  struct Block {
    int first;
    bool offense;      // Offense rather than Defense
    bool powerPlay;    // PPDDepth rather than PKRWDepth
    bool sideRule;
  };
  static constexpr Block kBlocks[] = {{7, false, true, false}, {11, false, false, true}, {15, false, false, true},
                                      {17, true, true, true}};
  for (const Block& b : kBlocks)
    for (int u = b.first; u <= b.first + 1; ++u)
      for (int pos = 1; pos <= 2; ++pos)
        FillPosition(v, true, u, pos, [&](int slot) {
          const PlayerRecord& p = v.P(slot);
          if (v.InAny(true, b.first, b.first + 1, slot)) return 0.0;
          // The special-team depth weighs 1001: equal ratings go by depth.
          double score = (b.offense ? p.Offense : p.Defense) * 90.0 + (b.powerPlay ? p.PPDDepth : p.PKRWDepth) * 1001.0 + 10000;
          if (b.sideRule) score = SideRule(p, pos == 1, score);
          return score;
        });
  for (int u = 20; u <= 21; ++u)
    for (int pos = 1; pos <= 2; ++pos) {
      const int winner = FillPosition(v, true, u, pos, [&](int slot) {
        const PlayerRecord& p = v.P(slot);
        if (v.InAny(true, 20, 21, slot)) return 0.0;
        return SideRule(p, pos == 1, p.DDepth * 1000.0 + 100);
      });
      if (winner != 0) sides.DefenseUnits(u + 2, v.side, winner) = static_cast<std::uint8_t>(pos);
    }
}

namespace {

// Seven places 15 down to 9 of an order, each to the best player not yet in it.
template <class Score>
void FillOrder(const TeamView& v, std::uint8_t PlayerRecord::*order, const Score& score) {
  for (int slot = 1; slot <= kRosterSlots; ++slot) v.P(slot).*order = 0;
  // The best player gets 15. With fewer than seven players scoring above 0, the low values stay
  // unused.
  for (int value = 15; value >= 9; --value) {
    double best = 0;
    int winner = 0;
    for (const int slot : v.Members()) {
      const PlayerRecord& p = v.P(slot);
      if (p.*order != 0) continue;
      if (v.g.Unavailable(v.side, slot) != 0 && v.g.AllowInactive != 1) continue;
      const double s = score(p);
      if (s > best) {
        best = s;
        winner = slot;
      }
    }
    if (winner != 0) v.P(winner).*order = static_cast<std::uint8_t>(value);
  }
}

}  // namespace

void AutofillExtraAttackers(LeagueData& league, GameSides& sides) {
  const TeamView v(league, sides);
  if (!v.Valid()) return;
  FillOrder(v, &PlayerRecord::XADepth, [](const PlayerRecord& p) { return p.Offense * 10.0; });
}

void AutofillShootout(LeagueData& league, GameSides& sides) {
  const TeamView v(league, sides);
  if (!v.Valid()) return;
  FillOrder(v, &PlayerRecord::ShootoutOrder,
            [](const PlayerRecord& p) { return p.PenShot * 1000.0 + p.Offense * 10.0 + p.Stats(1).Goals; });
}

void AutofillAllLines(LeagueData& league, GameSides& sides) {
  // The charts are read as they stand and not refreshed here, so outdated ranks carry straight
  // into the units. Unit places already held stay, while the last two calls rebuild their orders.
  AutofillForwardLines(league, sides);
  AutofillDefensePairs(league, sides);
  AutofillExtraAttackers(league, sides);
  AutofillShootout(league, sides);
}

// ================= depth charts =================

void AutofillEvenStrengthDepth(LeagueData& league, GameSides& sides) {
  const TeamView v(league, sides);
  if (!v.Valid()) return;
  const Designations usage(sides.ImportedLineUsage, v.side);
  FillChart(v, &PlayerRecord::CDepth, [&](int slot, int) {
    const PlayerRecord& p = v.P(slot);
    if (p.Position(2) != 1) return 0.0;
    const std::string& d = usage(slot);
    // Offense 70, Defense 60 and C1 give 1000 + 10 + 2 + 100000 + 400000 = 501012 before the
    // multipliers, so the imported line weighs far more than the ratings.
    double score = 1000 + p.Offense / 7.0 + p.Defense / 30.0 + 100000 + LineBonus(d, 'C');
    score *= FaceoffMultiplier(v, slot);
    return MinutesFactor(v, slot, score);
  });
  FillChart(v, &PlayerRecord::LWDepth, [&](int slot, int) {
    const PlayerRecord& p = v.P(slot);
    if (!IsForward(p)) return 0.0;
    const std::string& d = usage(slot);
    double score = 1000 + p.Offense / 10.0 + p.Defense / 30.0;
    if (p.Position(1) == 1) score += 100000;
    score += std::max(LineBonus(d, 'L'), LineBonus(d, 'F'));
    if (p.Position(1) != 1) score *= 0.9;
    if (p.PreferredSide == 2) score *= 0.5;
    return MinutesFactor(v, slot, score);
  });
  FillChart(v, &PlayerRecord::RWDepth, [&](int slot, int rank) {
    const PlayerRecord& p = v.P(slot);
    if (!IsForward(p)) return 0.0;
    const std::string& d = usage(slot);
    double score = (10 + (p.Offense / 10.0 + p.Defense / 30.0) * 1.5) * 100;
    if (p.Position(3) == 1) score += 100000;
    score += std::max(LineBonus(d, 'R'), LineBonus(d, 'F'));
    if (p.Position(3) != 1) score *= 0.9;
    // Reads the left-wing chart, which therefore has to be filled before this one. A player with
    // LWDepth 9 who is no right wing is cut for ranks 9 to 1 but not for rank 10.
    if (p.Position(3) != 1 && p.LWDepth >= rank) score *= 0.7;
    if (p.PreferredSide == 1) score *= 0.5;
    return SeasonFactor(v, slot, MinutesFactor(v, slot, score));
  });
}

void AutofillDefenseDepth(LeagueData& league, GameSides& sides) {
  const TeamView v(league, sides);
  if (!v.Valid()) return;
  FillChart(v, &PlayerRecord::DDepth, [&](int slot, int) {
    const PlayerRecord& p = v.P(slot);
    if (p.Position(4) != 1) return 0.0;
    return SeasonFactor(v, slot, MinutesFactor(v, slot, 10 + (p.Offense / 2.0 + p.Defense) * 10));
  });
}

void AutofillGoalieDepth(LeagueData& league, GameSides& sides) {
  const TeamView v(league, sides);
  if (!v.Valid()) return;
  FillChart(v, &PlayerRecord::GDepth, [&](int slot, int) {
    const PlayerRecord& p = v.P(slot);
    if (p.Position(5) != 1) return 0.0;
    // The rating decides and ice time settles near ties: one Goalie point equals 100000 of TOI.
    // MinutesFactor is not applied, so few games do not push a goalie down by themselves.
    return p.Goalie * 100.0 + p.Stats(1).TOI / 1000.0 + 10000;
  });
}

void AutofillPowerPlayDepth(LeagueData& league, GameSides& sides) {
  const TeamView v(league, sides);
  if (!v.Valid()) return;
  // When nobody on the team has special-team time, a share of 0 says nothing about a player, so
  // the share cuts below are left out.
  bool specialData = false;
  for (int slot = 1; slot <= kRosterSlots; ++slot)
    if (v.OfTeam(slot) && (v.P(slot).Stats(1).PPTOI > 0 || v.P(slot).Stats(1).PKTOI > 0)) specialData = true;
  // FillChart clears just its own chart, but each of these scores reads the other two; old ranks
  // would distort the centre and left-wing fills if the three were not cleared together first.
  for (int slot = 1; slot <= kRosterSlots; ++slot) v.P(slot).PPLWDepth = v.P(slot).PPCDepth = v.P(slot).PPRWDepth = 0;
  // The texts of ImportedPKValues are matched with PP1, PP2 and PP below; the penalty-kill fill
  // takes its designations from ImportedLineCodes.
  const Designations powerPlay(sides.ImportedPKValues, v.side);

  struct ForwardChart {
    int pos;
    Chart chart;
    Chart others[2];
  };
  static const ForwardChart kCharts[3] = {
      {kC, &PlayerRecord::PPCDepth, {&PlayerRecord::PPLWDepth, &PlayerRecord::PPRWDepth}},
      {kLW, &PlayerRecord::PPLWDepth, {&PlayerRecord::PPCDepth, &PlayerRecord::PPRWDepth}},
      {kRW, &PlayerRecord::PPRWDepth, {&PlayerRecord::PPCDepth, &PlayerRecord::PPLWDepth}}};
  for (const ForwardChart& c : kCharts)
    FillChart(v, c.chart, [&](int slot, int rank) {
      const PlayerRecord& p = v.P(slot);
      const StatLine& real = p.Stats(1);
      if (p.Position(4) == 1 || !IsForward(p)) return 0.0;
      double score = (10 + p.Offense) * 10.0;
      const bool plays = p.Position(c.pos) == 1;
      if (c.pos == kC && plays) score *= FaceoffMultiplier(v, slot);
      const double even = sides.EvenStrengthMinutes(1, v.side, slot);
      if (specialData && even > 5) {
        // If PPTOI is 0 despite power-play goals, the minutes are estimated at 0.07 goals a
        // minute, so 7 goals stand for 100 minutes. PPTOI is in seconds, hence the 60.
        const double ppMinutes = real.PPTOI == 0 && real.PPG > 0 ? real.PPG / 0.07 : real.PPTOI / 60.0;
        // Power-play minutes per game against even-strength minutes: 200 minutes in 80 games at 14
        // give 200 / (80.1 * 14) = 0.18, which multiplies the score by 0.3. The 0.1 avoids a
        // division by zero at 0 games.
        const double share = ppMinutes / ((real.GP + 0.1) * even);
        if (share == 0)
          score *= 0.01;
        else if (share < 0.1)
          score *= 0.05;
        else if (share < 0.2)
          score *= 0.3;
        else if (share < 0.3)
          score *= 0.5;
      }
      // With PPTOI above 149 this is 1, so neither a rank on another forward chart nor playing out
      // of position costs anything through it; otherwise each one takes 30 percent off.
      const double r = real.PPTOI > 149 ? 1 : 0.7;
      for (Chart other : c.others)
        if (p.*other >= rank) score *= r;
      const int forwardFlags = p.Position(1) + p.Position(2) + p.Position(3);
      if (plays && forwardFlags == 1) score *= 1.05;
      if (!plays) score *= r;
      if (c.pos == kC && !plays) score *= 0.1;
      score = MinutesFactor(v, slot, score);
      // Adding the bonus after MinutesFactor lets a designated player rank even when few minutes
      // pushed the score to 0 or below.
      if (plays) {
        // A designation outside the list adds nothing.
        const std::string& d = powerPlay(slot);
        if (d == "PP1")
          score += 400000;
        else if (d == "PP2")
          score += 300000;
        else if (d == "PP" || d == "(PP)")
          score += 200000;
      }
      return score;
    });

  FillChart(v, &PlayerRecord::PPDDepth, [&](int slot, int) {
    const PlayerRecord& p = v.P(slot);
    if (p.Position(4) != 1) return 0.0;
    const StatLine& real = p.Stats(1);
    double score = real.PPTOI / (real.GP + 0.1) * 5 + p.Offense * 10.0 + 10000;
    const double minutes = Minutes(v, slot);
    if (minutes < 8) score *= 0.5;
    if (minutes < 4) score *= 0.5;
    // Runs from 0 up to 5/6, so a defenceman with 0 games scores 0 and gets no rank.
    if (real.GP <= 5) score *= real.GP / 6.0;
    return score;
  });
}

void AutofillPenaltyKillDepth(LeagueData& league, GameSides& sides) {
  const TeamView v(league, sides);
  if (!v.Valid()) return;
  bool specialData = false;
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    const StatLine& real = v.P(slot).Stats(1);
    if (v.OfTeam(slot) && (real.PPTOI > 0 || real.PKTOI > 0 || (real.PKTOI == 0 && real.SHG > 0))) specialData = true;
  }
  const Designations penaltyKill(sides.ImportedLineCodes, v.side);
  FillChart(v, &PlayerRecord::PKLWDepth, [&](int slot, int) {
    const PlayerRecord& p = v.P(slot);
    // Defencemen can be ranked here as well; the forward bonus of 10000 below equals one
    // PenaltyKill point, 1000 * 10. The unit fills reject non-forwards themselves.
    if (p.Position(5) == 1) return 0.0;
    double score = (100 + p.PenaltyKill * 1000.0 + p.Offense / 5.5 + p.Defense) * 10;
    if (IsForward(p)) {
      score += 10000;
      const std::string& d = penaltyKill(slot);
      if (d == "PK1")
        score += 400000;
      else if (d == "PK2")
        score += 300000;
      else if (d == "PK" || d == "(PK)")
        score += 200000;
    }
    return MinutesFactor(v, slot, score);
  });
  FillChart(v, &PlayerRecord::PKCDepth, [&](int slot, int) {
    const PlayerRecord& p = v.P(slot);
    if (p.Position(5) == 1 || !IsForward(p)) return 0.0;
    const StatLine& real = p.Stats(1);
    // The two ratings are multiplied, so a 0 in either leaves the fixed 5000. Defense 70 and
    // PenaltyKill 4 give 2800 + 5000, and a pure centre gets (7800 + 10000) * 1.1 = 19580.
    double score = p.Defense * p.PenaltyKill * 10.0 + 5000;
    if (p.Position(2) == 1) score += 10000;
    if (p.Position(2) == 1 && p.Position(1) != 1 && p.Position(3) != 1) score *= 1.1;
    const double even = sides.EvenStrengthMinutes(1, v.side, slot);
    if (specialData && even > 4) {
      const double share = real.PKTOI / 60.0 / ((real.GP + 0.1) * even);
      if (share < 0.05)
        score *= 0.3;
      else if (share < 0.15)
        score *= 0.5;
      else if (share < 0.25)
        score *= 0.7;
    }
    return MinutesFactor(v, slot, score);
  });
  // This chart ranks defencemen in spite of its name, and AutofillDefensePairs reads it for units
  // 11, 12, 15 and 16.
  FillChart(v, &PlayerRecord::PKRWDepth, [&](int slot, int) {
    const PlayerRecord& p = v.P(slot);
    if (p.Position(4) != 1 || p.Position(5) == 1) return 0.0;
    const StatLine& real = p.Stats(1);
    double score = p.PenaltyKill * 300.0 + sides.PenaltyKillMinutes(1, v.side, slot) * 100;
    score = MinutesFactor(v, slot, score);
    // More than 10 penalty-kill minutes are needed before the share is judged: 0.08 or less costs
    // 20 percent, above 0.11 earns 10 percent, and in between nothing changes. The TOI test also
    // keeps the divisor above 0.
    if (real.TOI > 50 && real.PKTOI / 60.0 > 10) {
      const double share = static_cast<double>(real.PKTOI) / real.TOI;
      if (share <= 0.08) score *= 0.8;
      if (share > 0.11) score *= 1.1;
    }
    return score;
  });
}

// ================= team load =================

void CoachingTeamLoadServices::AutofillEvenStrengthDepth(LeagueData& league, GameSides& sides) {
  // The kvx:: prefix picks the free function: inside the class the plain name finds this method,
  // which would then call itself without end. The same holds for the autofill calls below.
  kvx::AutofillEvenStrengthDepth(league, sides);
}
void CoachingTeamLoadServices::AutofillDefenseDepth(LeagueData& league, GameSides& sides) {
  kvx::AutofillDefenseDepth(league, sides);
}
void CoachingTeamLoadServices::AutofillPowerPlayDepth(LeagueData& league, GameSides& sides) {
  kvx::AutofillPowerPlayDepth(league, sides);
}
void CoachingTeamLoadServices::AutofillPenaltyKillDepth(LeagueData& league, GameSides& sides) {
  kvx::AutofillPenaltyKillDepth(league, sides);
}
void CoachingTeamLoadServices::AutofillGoalieDepth(LeagueData& league, GameSides& sides) {
  kvx::AutofillGoalieDepth(league, sides);
}
void CoachingTeamLoadServices::AutofillAllLines(LeagueData& league, GameSides& sides) { kvx::AutofillAllLines(league, sides); }
void CoachingTeamLoadServices::AutofillForwardLines(LeagueData& league, GameSides& sides) {
  kvx::AutofillForwardLines(league, sides);
}
void CoachingTeamLoadServices::AutofillDefensePairs(LeagueData& league, GameSides& sides) {
  kvx::AutofillDefensePairs(league, sides);
}

void CoachingTeamLoadServices::SetDefaultCoachStrategy(LeagueData& league, GameSides& sides) {
  // TeamNo picks the entry in GamePlans, so a side without a valid team number is left unchanged.
  if (sides.TeamNo < 1 || sides.TeamNo > kMaxTeams) return;
  kvx::SetDefaultCoachStrategy(league.GamePlans(sides.TeamNo));
}

void CoachingTeamLoadServices::SetGameRosterLimits(LeagueData& league, GameSides& sides) {
  kvx::SetGameRosterLimits(league, sides);
}
void CoachingTeamLoadServices::UpdatePlayerAvailabilityForDate(LeagueData& league, GameSides& sides, int slot) {
  kvx::UpdatePlayerAvailabilityForDate(league, sides, slot);
}
void CoachingTeamLoadServices::CountActivePlayersForGame(LeagueData& league, GameSides& sides, RandomState& random) {
  kvx::CountActivePlayersForGame(league, sides, random);
}

}  // namespace kvx
