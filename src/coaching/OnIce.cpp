#include "coaching/OnIce.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "coaching/Manpower.h"
#include "engine/Game.h"
#include "engine/WriterHelpers.h"
#include "league/SideColumn.h"

namespace kvx {

bool IsOnIce(const GameState& s, int side, int slot, int last) {
  if (slot == 0) return false;
  for (int p = 1; p <= last; ++p)
    if (s.OnIce(side, p) == slot) return true;
  return false;
}

namespace {

// Bit n: slot n stands in a defence pair of some unit of the side.
std::uint64_t InSomePairMask(const GameState& s, int side) {
  std::uint64_t mask = 0;
  for (int u = 1; u <= kUnitCount; ++u) {
    const auto& pairs = s.PairSlotsStore(u);
    for (int k = 1; k <= 2; ++k) {
      const int slot = pairs.items[pairs.Index(side, k)];
      if (static_cast<unsigned>(slot) <= static_cast<unsigned>(kRosterSlots)) mask |= std::uint64_t{1} << slot;
    }
  }
  return mask;
}

// The side's roster read afresh: who plays for `team`, and in which of the
// positions that decide how he is counted.
GameSides::RosterBits ReadRosterBits(const GameSides& g, int side, int team) {
  GameSides::RosterBits bits;
  bits.Kept = true;
  bits.Team = team;
  const auto players = ColumnOf(g.SidePlayers, side);
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    const PlayerRecord& p = players[slot];
    if (p.Team != team) continue;
    bits.OnTeam |= std::uint64_t{1} << slot;
    bits.Defence |= static_cast<std::uint64_t>(p.Position(4) == 1) << slot;
    bits.Goalies |= static_cast<std::uint64_t>(p.Position(5) == 1) << slot;
    bits.Injured |= static_cast<std::uint64_t>(p.InjuredUntilMonth != 0) << slot;
    bits.PowerPlayDefence |= static_cast<std::uint64_t>(p.PPDDepth != 0) << slot;
    bits.NeverPP |= static_cast<std::uint64_t>(p.NeverPP == 1) << slot;
    bits.NeverPK |= static_cast<std::uint64_t>(p.NeverPK == 1) << slot;
    bits.NeverLateWithLead |= static_cast<std::uint64_t>(p.NeverLateWithLead == 1) << slot;
    const int stamina = g.Stamina.items[PerPlayer<std::uint8_t>::Index(side, slot)];
    bits.TiredAtRest |= static_cast<std::uint64_t>(stamina < 70) << slot;
    bits.FreshAtRest |= static_cast<std::uint64_t>(stamina >= 80) << slot;
  }
  return bits;
}

// A bit for each slot of `slots` whose energy is under `bar`, read from the
// side's energies.
std::uint64_t EnergyUnder(const GameState& s, int side, std::uint64_t slots, int bar) {
  // The side's energies are read at one index from the table itself rather
  // than through a checked access per player.
  static_assert(PerPlayer<int>::Index(1, 1) == 1 + 3 && PerPlayer<int>::Index(2, 0) == 2);
  // Few players are under the bar: a test and a jump each costs less than
  // working every player's bit into the mask.
  const int* energy = &s.Energy.items[PerPlayer<int>::Index(side, 0)];
  std::uint64_t under = 0;
  for (std::uint64_t bits = slots; bits != 0; bits &= bits - 1) {
    const int slot = std::countr_zero(bits);
    if (energy[PerPlayer<int>::Index(0, slot)] < bar) [[unlikely]]
      under |= bits & (~bits + 1);
  }
  return under;
}

// Whether at least `need` players are rested: those of `fresh` are, and those of
// `toRead` are when their energy is 80 or more. Energies are read only until the
// count is reached.
bool AtLeastRested(const GameState& s, int side, std::uint64_t fresh, std::uint64_t toRead, int need) {
  int count = std::popcount(fresh);
  if (count >= need) return true;
  const int* energy = &s.Energy.items[PerPlayer<int>::Index(side, 0)];
  for (std::uint64_t bits = toRead; bits != 0; bits &= bits - 1) {
    if (energy[PerPlayer<int>::Index(0, std::countr_zero(bits))] >= 80 && ++count >= need) return true;
  }
  return false;
}

// The side's roster bits, read again only after a roster change was marked.
const GameSides::RosterBits& KeptRosterBits(GameSides& g, int side, int team) {
  GameSides::RosterBits& kept = g.RosterBitsKept(side);
  // One test of both, nearly always passed.
  if (!(kept.Kept & (kept.Team == team))) [[unlikely]] {
    kept = ReadRosterBits(g, side, team);
  } else if (kChecksWatches && !(ReadRosterBits(g, side, team) == kept)) {
    std::fprintf(stderr, "eligible skaters: side %d roster changed without WatchRoster\n", side);
    std::abort();
  }
  return kept;
}

// Sets the mark bits of `slot` of `side` from the tables of the game.
void ReadPlayerMarks(const GameState& s, int side, int slot, GameState::PlayerMarkBits& marks) {
  const std::size_t at = PerPlayer<int>::Index(side, slot);
  const int unavailable = s.Unavailable.View().items[at];
  const int injury = s.InjuryState.View().items[at];
  const int penalty = s.PenaltySeconds.View().items[at];
  const std::uint64_t bit = std::uint64_t{1} << slot;
  const auto put = [bit](std::uint64_t& bits, bool on) { bits = on ? bits | bit : bits & ~bit; };
  put(marks.Clear, (unavailable | injury | penalty) == 0);
  put(marks.Penalised, penalty != 0 || s.PenaltyFlag2.View().items[at] != 0);
  put(marks.Barred, unavailable == 1 || s.AvailableToday.View().items[at] == 0 ||
                        s.MisconductSeconds.View().items[at] != 0 || s.MisconductFlag.View().items[at] > 0 ||
                        injury > 0);
}

// The side's mark bits, worked out again for the slots written since.
const GameState::PlayerMarkBits& KeptPlayerMarks(GameState& s, int side) {
  GameState::PlayerMarkBits& kept = s.PlayerMarksKept(side);
  constexpr std::uint64_t kSlots = (std::uint64_t{1} << (kRosterSlots + 1)) - 1;
  const std::uint64_t written =
      (s.Unavailable.TakeNoted(side) | s.AvailableToday.TakeNoted(side) | s.InjuryState.TakeNoted(side) |
       s.PenaltySeconds.TakeNoted(side) | s.PenaltyFlag2.TakeNoted(side) | s.MisconductSeconds.TakeNoted(side) |
       s.MisconductFlag.TakeNoted(side)) &
      kSlots;
  for (std::uint64_t bits = written; bits != 0; bits &= bits - 1)
    ReadPlayerMarks(s, side, std::countr_zero(bits), kept);
  if (kChecksWatches) {
    GameState::PlayerMarkBits fresh;
    for (int slot = 0; slot <= kRosterSlots; ++slot) ReadPlayerMarks(s, side, slot, fresh);
    if (fresh.Clear != kept.Clear || fresh.Penalised != kept.Penalised || fresh.Barred != kept.Barred) {
      std::fprintf(stderr, "eligible skaters: side %d player marks changed without a note\n", side);
      std::abort();
    }
  }
  return kept;
}

}  // namespace

void BuildEligibleSkaterList(Game& game) {
  EligibleSkaters unused;
  BuildEligibleSkaterList(game, unused);
}

void BuildEligibleSkaterList(Game& game, EligibleSkaters& list) {
  static_assert(kRosterSlots == 50 && kRosterSlots < 64);  // ListSlots' room, and a bit per slot
  GameState& s = game.State;
  list.Mask = 0;
  const LeagueRules& rules = game.League.Rules;
  const int side = s.Side;
  if (side < 1 || side > 2) {
    s.SkaterEligible.Put(0);
    s.SkaterHeldBack.Put(0);
    s.PlaysDefence.Put(0);
    return;
  }
  const int other = GameState::OtherSide(side);
  const int team = s.SideTeam(side);
  const auto players = ColumnOf(std::as_const(s.SidePlayers), side);

  // Who stands in a defence pair of any unit, marked once rather than searched
  // for every forward, and kept until a place is next open to a change.
  s.TakeUnitPlaceMarks();
  GameState::UnitPlacesKeep& kept = s.UnitPlacesKept;
  if (!kept.PairMaskValid[side] || kChecksWatches) {
    const std::uint64_t inSomePair = InSomePairMask(s, side);
    if (kChecksWatches && kept.PairMaskValid[side] && inSomePair != kept.InSomePair[side]) {
      std::fprintf(stderr, "kept defence pairs: changed without a mark\n");
      std::abort();
    }
    kept.InSomePair[side] = inSomePair;
    kept.PairMaskValid[side] = true;
  }
  const std::uint64_t inSomePair = kept.InSomePair[side];

  // Rested players: the special-team preferences give way when too few are left.
  // Who plays for the team and in which position comes from the kept roster
  // bits, and what bars a player or holds him out of the rest count from the
  // kept mark bits; only the energy of a player not at rest is read one by
  // one. Who may play, who is rested and who is held back are then settled
  // from those bits.
  const GameSides::RosterBits& roster = KeptRosterBits(s, side, team);
  const GameState::PlayerMarkBits& marks = KeptPlayerMarks(s, side);
  const std::uint64_t teamMask = roster.OnTeam;
  const std::uint64_t defenceMask = roster.Defence;
  const std::uint64_t goalieMask = roster.Goalies;
  const int goalie = s.GoalieSlot(side);
  const std::uint64_t goalieBit = static_cast<unsigned>(goalie) <= static_cast<unsigned>(kRosterSlots)
                                      ? std::uint64_t{1} << goalie
                                      : 0;
  // About half a team sits at full rest, left out by the clock: their energy
  // is their stamina, whose bars come with the roster bits. Only the others'
  // energies are read.
  const bool marksKept = s.FatigueMarksKept(side, team);
  const std::uint64_t atRest = marksKept ? teamMask & s.PlayersAtRest(side, team) : 0;
  const std::uint64_t moving = teamMask & ~atRest;
  // Of the others only those the clock noted may be under 70 (or those whose
  // stamina is): a noted one found at 70 or above is dropped from the note.
  // Until the clock keeps its marks for the team (at the start of a game,
  // after a load) every energy is read: its first pass works out and notes
  // every energy of the game's players.
  std::uint64_t& mayBeTired = s.FatigueMayBeTired[static_cast<std::size_t>(side)];
  const std::uint64_t read = moving & (marksKept ? mayBeTired | roster.TiredAtRest : ~std::uint64_t{0});
  const std::uint64_t tiredMoving = EnergyUnder(s, side, read, 70);
  mayBeTired &= ~(read & ~tiredMoving);
  const std::uint64_t tired = (roster.TiredAtRest & atRest) | tiredMoving;
  if (kChecksWatches && tired != EnergyUnder(s, side, teamMask, 70)) {
    std::fprintf(stderr,
                 "eligible skaters: side %d energy of a player at rest changed without WatchFatigue, or an energy "
                 "under 70 the clock did not note\n",
                 side);
    std::abort();
  }
  const std::uint64_t barred = marks.Barred | roster.Injured;  // keeps him off, whatever his slot
  const std::uint64_t penalised = marks.Penalised;              // which the goalie plays through
  // The goalie stays eligible while he serves a penalty (another serves it).
  const std::uint64_t boxed = s.InBox.Boxed()[static_cast<std::size_t>(side)] & teamMask;
  const std::uint64_t eligibleMask = teamMask & ~barred & ~((penalised | boxed) & ~goalieBit);
  const std::uint64_t forwards = teamMask & ~defenceMask & ~goalieMask;

  s.SkaterEligible.Put(eligibleMask);
  s.PlaysDefence.Put(forwards & (inSomePair | roster.PowerPlayDefence));
  list.Mask = eligibleMask;

  // What the held-back rules ask of the situation, the same for every player,
  // worked out where it is used so that fewer values are held across the rest.
  const bool inGame = writer::Is(s.GameInProgress, "Y");
  const bool leads = s.Score(side) > s.Score(other);
  const bool powerPlay = s.Skaters(side) > s.Skaters(other);
  const bool shortHanded = s.Skaters(side) < s.Skaters(other);
  // Late in the game with a lead: all three tests and-ed as whole numbers,
  // and the marks taken by a mask, with no jump (whether the side leads
  // changes from play to play with no pattern).
  // (The mask is hidden from the compilers, which otherwise read the roster's
  // late-lead marks only on one of its tests, with a jump.)
  std::uint64_t lateWithLead =
      -static_cast<std::uint64_t>(int{s.Period == rules.Periods} & int{s.ClockSeconds < 301} & int{leads});
  asm("" : "+r"(lateWithLead));
  // Kept off by a special-team preference, from the kept roster bits.
  const std::uint64_t keptOff = teamMask & ((powerPlay ? roster.NeverPP : 0) | (shortHanded ? roster.NeverPK : 0) |
                                            (roster.NeverLateWithLead & lateWithLead));
  const std::uint64_t keptD = keptOff & defenceMask;               // defencemen,
  const std::uint64_t keptF = keptOff & forwards;                  // forwards,
  const std::uint64_t keptOther = keptOff & ~defenceMask & ~forwards;  // and the rest (goalies)

  if (!inGame) {
    s.SkaterHeldBack.Put(0);
    return;
  }
  const int d = std::abs(s.Score(1) - s.Score(2));
  // (The clock and period tests and-ed with no jump: before the last ten
  // minutes of the third period most passes end there either way.)
  const bool lateForComputer =
      (int{s.ClockSeconds < 600} & int{s.Period > 2}) != 0 && writer::Is(s.SideCoach(side), "C");
  // How many defencemen and forwards are rested (energy 80 or more, not held
  // out of the rest count by a mark) matters only to a preference that keeps
  // somebody off or late in the game; most passes have neither and read no
  // more energies for it.
  // Only whether three defencemen and five forwards are rested matters: the
  // players at full rest count first, and the others' energies are read until
  // each count is reached.
  bool preferD = false;  // the special-team preferences hold for defencemen,
  bool preferF = false;  // and for forwards
  if ((keptD | keptF) != 0 || lateForComputer) {
    const std::uint64_t mayRest = marks.Clear & ~goalieMask;
    const std::uint64_t fresh = roster.FreshAtRest & atRest & mayRest;
    const std::uint64_t toRead = moving & mayRest;
    preferD = AtLeastRested(s, side, fresh & defenceMask, toRead & defenceMask, 3);
    preferF = AtLeastRested(s, side, fresh & ~defenceMask, toRead & ~defenceMask, 5);
    if (kChecksWatches) {
      const std::uint64_t high = teamMask & ~EnergyUnder(s, side, teamMask, 80);
      const std::uint64_t rested = high & mayRest;
      if (high != ((roster.FreshAtRest & atRest) | (moving & ~EnergyUnder(s, side, moving, 80))) ||
          preferD != (std::popcount(rested & defenceMask) >= 3) ||
          preferF != (std::popcount(rested & ~defenceMask) >= 5)) {
        std::fprintf(stderr, "eligible skaters: side %d energy of a player at rest changed without WatchFatigue\n", side);
        std::abort();
      }
    }
  }
  // Top players rest in a blow-out late in the game.
  const bool restTopPlayers = lateForComputer && preferD && preferF;
  std::uint64_t held = tired | keptOther | (preferD ? keptD : 0) | (preferF ? keptF : 0);

  if (restTopPlayers) {
    // The clock and score tests of the three resting bars: with all three false
    // the bars' draws cannot hold anybody back.
    const long c = s.ClockSeconds;
    const bool bar1 = (c < 150 && d > 3) || (c < 91 && d > 2);
    const bool bar2 = (c < 90 && d > 3) || (c < 61 && d > 2);
    const bool bar3 = c < 61 && d > 2;
    const bool barsCanHold = bar1 || bar2 || bar3;
    // Every player not yet held back draws three times, in slot order.
    const std::uint64_t drawing = teamMask & ~held;
    if (!barsCanHold) {
      game.Random.Skip(3 * static_cast<std::uint64_t>(std::popcount(drawing)));
    } else {
      for (std::uint64_t bits = drawing; bits != 0; bits &= bits - 1) {
        const int slot = std::countr_zero(bits);
        const StatLine& real = players[slot].Stats(1);
        const float m = static_cast<float>(real.TOI / 60.0 / (real.GP + 0.1));
        bool rest = false;
        double r = game.Rnd();
        if (m >= static_cast<float>(17 + 4 * r) && bar1) rest = true;
        r = game.Rnd();
        if (m >= static_cast<float>(14 + 4 * r) && bar2) rest = true;
        r = game.Rnd();
        if (m >= static_cast<float>(11 + 4 * r) && bar3) rest = true;
        if (rest) held |= std::uint64_t{1} << slot;
      }
    }
  }
  s.SkaterHeldBack.Put(held);
}

void FillEmptyOnIceSlots(Game& game) {
  GameState& s = game.State;
  const int callerSide = s.Side;
  for (int side = 1; side <= 2; ++side) {
    s.Side = side;
    BuildEligibleSkaterList(game);
    const int shape = OvertimeUnitShape(s, game.League, side);
    for (int pos = 1; pos <= 5; ++pos) {
      if (!PositionInShape(s.Skaters(side), s.Skaters(GameState::OtherSide(side)), shape, pos) || s.OnIce(side, pos) != 0)
        continue;
      double best = 0;
      int bestSlot = 0;
      for (int slot = 1; slot <= kRosterSlots; ++slot) {
        if (s.SkaterEligible(slot) != 1 || IsOnIce(s, side, slot)) continue;
        const PlayerRecord& p = s.SidePlayers(side, slot);
        const auto& f = p.Position;
        double score = 0;
        switch (pos) {
          case 1: score = p.LWDepth * 1000.0 + f(1) * 100 + f(2) * 10 + f(3) * 10; break;
          case 2: score = p.CDepth * 1000.0 + f(2) * 100 + f(1) * 10 + f(3) * 10; break;
          case 3: score = p.RWDepth * 1000.0 + f(3) * 100 + f(1) * 10 + f(2) * 10; break;
          default: score = p.DDepth * 1000.0 + f(4) * 100; break;
        }
        if (f(5) == 1) score = 0;
        const int e = s.Energy(side, slot) + s.ShiftFactor;
        const int fatigue = p.PullFatigue;
        if (e < fatigue + 3) score *= 0.3;
        if (e < fatigue - 17) score *= 0.3;
        if (e < fatigue - 37) score *= 0.3;
        if (f(5) != 1) score += game.RandomInt(3);
        if (score > best) {
          best = score;
          bestSlot = slot;
        }
      }
      if (bestSlot != 0) s.OnIce(side, pos) = bestSlot;
    }
  }
  s.Side = callerSide;
}

void ChooseExtraAttacker(Game& game) {
  GameState& s = game.State;
  const int side = s.Side;
  if (side < 1 || side > 2) return;
  s.OnIce(side, 6) = 0;
  BuildEligibleSkaterList(game);
  const int last = 5 + s.GoaliePulled(side);
  double best = 0;
  int bestSlot = 0;
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    const PlayerRecord& p = s.SidePlayers(side, slot);
    if (s.SkaterEligible(slot) != 1 || p.Position(5) == 1 || IsOnIce(s, side, slot, last)) continue;
    double score = p.XADepth * 10.0;
    const int e = s.Energy(side, slot) + s.ShiftFactor;
    const int fatigue = p.PullFatigue;
    if (e < fatigue + 3) score *= 0.7;
    if (e < fatigue - 17) score *= 0.7;
    if (e < fatigue - 37) score *= 0.7;
    if (p.NeverXA == 1) score = 0;
    if (p.Position(1) == 1 || p.Position(2) == 1 || p.Position(3) == 1) score += game.RandomInt(10);
    if (score > best) {
      best = score;
      bestSlot = slot;
    }
  }
  s.OnIce(side, 6) = bestSlot;
}

}  // namespace kvx
