// On-ice ratings of each side, 0..10, for the outcome draw and the team grid.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#ifdef KVX_CHECK_WATCHES
#include <cstdio>
#include <cstdlib>
#endif

#include "engine/Game.h"
#include "engine/GamePreparation.h"
#include "engine/PlayStates.h"
#include "engine/WriterHelpers.h"
#include "league/SideColumn.h"

namespace kvx {

namespace {

using writer::Is;

enum Rating { kOffense, kDefense, kPass, kScoreIn, kScoreOut, kDiscipline };

// Per place ten bits of slot, lost stick and injury (a place out of range
// keeps only its slot); false when a slot does not fit its bits. Sticks are lost
// only now and then and found again at the next faceoff, and most games see no
// player of a side hurt: while none is lost, or the side has nobody injured,
// every place's stick or injury bit is clear, known without a look.
//
// The five skaters' places are always keyed and the goalie's only with him
// pulled (as a place holding 0 otherwise), all six taken by the same steps: a
// loop to a count of five or six ended with a mispredicted jump, and a slot
// too large for its bits, which no game has, is looked for once for all.
template <bool kSticksMayBeLost, bool kMayBeInjured>
[[gnu::always_inline]] inline bool PlacesKey(const GameState& s, int side, bool sixth, std::uint64_t& places) {
  const SideColumn<const int> onIce(&s.OnIce(side, 0));
  const SideColumn<const int> injury = ColumnOf(s.InjuryState, side);
  const SideColumn<const int> noStick = ColumnOf(s.NoStick, side);
  std::uint64_t key = 0;
  unsigned any = 0;
#pragma GCC unroll 6
  for (int k = 1; k <= 6; ++k) {
    unsigned slot = static_cast<unsigned>(onIce[k]);
    if (k == 6) slot &= -static_cast<unsigned>(sixth);
    any |= slot;
    std::uint64_t v = slot;
    if constexpr (kSticksMayBeLost || kMayBeInjured) {
      if (slot - 1 < static_cast<unsigned>(kRosterSlots)) {
        const int at = static_cast<int>(slot);
        if constexpr (kSticksMayBeLost) v |= static_cast<std::uint64_t>(noStick[at] == 1) << 8;
        if constexpr (kMayBeInjured) v |= static_cast<std::uint64_t>(injury[at] >= 1) << 9;
      }
    }
    key |= v << (10 * (k - 1));
  }
  // A slot out of the roster keeps only its number, which must fit 8 bits.
  if (any > 255) return false;
  places = key;
  return true;
}

// The in-game part of a side's memo key: its manpower, the other side's and
// how many places are rated, and the places (see PlacesKey). False when a value
// does not fit its bits: the side is then rated afresh. This runs for both
// sides at every play, so the side's columns are read without a check per
// access (a slot is looked up only once it is known to be on the roster).
bool BuildPlaceKey(const GameState& s, int side, int last, std::uint64_t& places, std::uint64_t& shape) {
  const int skaters = s.Skaters(side);
  const int others = s.Skaters(GameState::OtherSide(side));
  if (static_cast<unsigned>(skaters) > 255 || static_cast<unsigned>(others) > 255) return false;
  shape = static_cast<std::uint64_t>(skaters) | static_cast<std::uint64_t>(others) << 8 |
          static_cast<std::uint64_t>(last) << 16;
  const bool injured = !s.InjuryState.SideAllAre(side, 0);
  // The places rated are the five skaters' and, with the goalie pulled, the sixth.
  const bool sixth = last == 6;
  if (s.SticksMayBeLost)
    return injured ? PlacesKey<true, true>(s, side, sixth, places) : PlacesKey<true, false>(s, side, sixth, places);
  return injured ? PlacesKey<false, true>(s, side, sixth, places) : PlacesKey<false, false>(s, side, sixth, places);
}

// The memo entry of a key: the top bits of a multiplicative hash of the
// places, as many as the memo has entries.
int MemoEntry(std::uint64_t places) {
  constexpr unsigned kEntries = GameState::TeamRatingMemo::kEntries;
  static_assert(std::has_single_bit(kEntries));
  return static_cast<int>((places * 0x9E3779B97F4A7C15ull) >> (64 - std::countr_zero(kEntries)));
}

// A player's share of his rating at a place (1..6) by the positions he plays
// (bit 0 left wing, 1 centre, 2 right wing, 3 defence) and, for a defence
// place held by a forward, whether his side has more skaters. A unit's places
// are rated only when it is first seen, and then the shares of its players
// went every way: read from a table, with no jump on the positions.
constexpr double PlaceShare(int k, unsigned positions, bool ahead) {
  const bool lw = (positions & 1) != 0, c = (positions & 2) != 0, rw = (positions & 4) != 0, d = (positions & 8) != 0;
  double pos = 1;
  if (k == 1) pos = lw ? 1 : c ? 0.98 : rw ? 0.95 : 0.9;
  else if (k == 3) pos = rw ? 1 : c ? 0.98 : lw ? 0.95 : 0.9;
  else if (k == 2) pos = c ? 1 : 0.85;
  if (k <= 3 && !lw && !c && !rw) pos = 0.66;
  if ((k == 4 || k == 5) && !d) pos = ahead ? 0.95 : 0.66;
  return pos;
}
// (ahead, place, positions)
constexpr auto kPlaceShares = [] {
  std::array<std::array<std::array<double, 16>, 7>, 2> shares{};
  for (int ahead = 0; ahead <= 1; ++ahead)
    for (int k = 1; k <= 6; ++k)
      for (unsigned positions = 0; positions < 16; ++positions)
        shares[static_cast<std::size_t>(ahead)][static_cast<std::size_t>(k)][positions] =
            PlaceShare(k, positions, ahead != 0);
  return shares;
}();

// What a side's ratings read of a player's record (see TeamRatingPlayerKeep),
// worked out as the sums add it.
GameState::TeamRatingPlayerKeep RatePlayer(const Game& game, int side, int slot) {
  const GameState& s = game.State;
  const PlayerRecord& p = s.SidePlayers(side, slot);
  GameState::TeamRatingPlayerKeep rated;
  const double g = p.Block * 0.5 + p.ForceTO * 0.3 + p.Hit * 0.1 + p.Skate * 0.1 + p.PenaltyKill / 8.0;
  const double h = p.Block * 0.2 + p.ForceTO * 0.5 + p.Hit * 0.2 + p.Skate * 0.1 + (p.PenaltyKill - 2) / 6.0;
  rated.Defense = {static_cast<double>(p.Defense), ((g - h) * (g < h ? 0.5 : 0.2) + p.Defense / 10.0) * 10,
                   ((h - g) * (g < h ? 0.2 : 0.5) + p.Defense / 10.0) * 10};
  rated.Offense = p.Offense;
  rated.Positions = static_cast<std::uint8_t>(unsigned{p.Position(1) == 1} | unsigned{p.Position(2) == 1} << 1 |
                                              unsigned{p.Position(3) == 1} << 2 | unsigned{p.Position(4) == 1} << 3);
  rated.PenaltyKill = static_cast<std::uint8_t>(std::min(unsigned{p.PenaltyKill}, 4u));
  rated.Passing = p.Passing;
  rated.ShotIn = p.ShotIn;
  rated.ShotOut = p.ShotOut;
  const int year = (p.Year < kEraFirstYear || p.Year > kEraLastYear) ? 2008 : p.Year;
  double minutes = s.RealRates(1, side, slot) * p.Stats(1).GP;
  if (minutes == 0) minutes = 1;
  const double rate = p.Stats(1).PIM / minutes * 60;
  const double eraPim = game.League.EraTable(year).PimPerGame;
  // Without an era rate nothing is added; adding 0 leaves the sum exactly as
  // it is, as it starts at +0 and so never reaches -0.
  rated.Discipline = eraPim > 0 ? rate / (eraPim / 5) * 5 : 0;
  return rated;
}

// A player's figures as the side's ratings read them: worked out when first
// read after his side's roster was marked, and kept. The checking build works
// them out afresh at every kept use and stops the program when they differ.
const GameState::TeamRatingPlayerKeep& KeptRatingPlayer(Game& game, GameState::TeamRatingPlayersKeep& kept, int side,
                                                       int slot) {
  GameState::TeamRatingPlayerKeep& player = kept.Players[static_cast<std::size_t>(slot)];
  const std::uint64_t bit = std::uint64_t{1} << slot;
  if ((kept.Known & bit) == 0) {
    player = RatePlayer(game, side, slot);
    kept.Known |= bit;
    return player;
  }
#ifdef KVX_CHECK_WATCHES
  const GameState::TeamRatingPlayerKeep fresh = RatePlayer(game, side, slot);
  const auto same = [](const double& a, const double& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  if (std::memcmp(fresh.Defense.data(), player.Defense.data(), sizeof fresh.Defense) != 0 ||
      !same(fresh.Offense, player.Offense) || !same(fresh.Passing, player.Passing) ||
      !same(fresh.ShotIn, player.ShotIn) || !same(fresh.ShotOut, player.ShotOut) ||
      !same(fresh.Discipline, player.Discipline) || fresh.Positions != player.Positions ||
      fresh.PenaltyKill != player.PenaltyKill) {
    std::fprintf(stderr, "team ratings: side %d slot %d rated from a record changed without WatchRoster\n", side, slot);
    std::abort();
  }
#endif
  return player;
}

// The ratings of one side, summed place by place and scaled to 0..10. Only
// the defence rating depends on the side's role in the zone, so it is summed
// for all three roles at once (each sum in the same order as alone), and a
// unit rated once serves it in every role.
GameState::TeamRatingMemo::SideRatings RateSide(Game& game, int side, int last) {
  // Read through a const view: a watched table (the injuries) notes a side
  // as changed at every access for writing.
  const GameState& s = game.State;
  const int other = GameState::OtherSide(side);
  GameState::TeamRatingPlayersKeep& players = game.State.TeamRatingPlayersKept[static_cast<std::size_t>(side - 1)];
  const std::uint64_t stamp = s.RosterStamps(side);
  if (players.Stamp != stamp) {
    players.Stamp = stamp;
    players.Known = 0;
  }
  std::array<double, 6> r{};
  std::array<double, 3> defense{};  // by role: none, own zone, forechecking
  const bool ahead = s.Skaters(side) > s.Skaters(other);
  const bool behind = s.Skaters(side) < s.Skaters(other);
  for (int k = 1; k <= last; ++k) {
    const int slot = s.OnIce(side, k);
    if (slot <= 0 || slot > kRosterSlots) continue;
    const GameState::TeamRatingPlayerKeep& p = KeptRatingPlayer(game, players, side, slot);
    const double pos = kPlaceShares[ahead][static_cast<std::size_t>(k)][p.Positions];
    const double n = s.NoStick(side, slot) == 1 ? 0.5 : 1;
    const double i = s.InjuryState(side, slot) >= 1 ? 0.7 : 1;
    double v = p.Offense * pos * n * i;
    if (k == 4 || k == 5) v = std::min(v, 60.0);
    r[kOffense] += v / 10;
    // Short-handed, his share by his penalty killing (0..3; any other counts in full).
    static constexpr double kShortHandedShares[] = {0.6, 0.8, 1, 1.1, 1};
    const double w = kShortHandedShares[behind ? p.PenaltyKill : 4u];
    for (int role = 0; role < 3; ++role) {
      v = pos * p.Defense[static_cast<std::size_t>(role)] * w * n * i;
      if (k < 4) v = std::min(v, 60.0);
      defense[static_cast<std::size_t>(role)] += v / 10;
    }
    r[kPass] += p.Passing;
    r[kScoreIn] += p.ShotIn;
    r[kScoreOut] += p.ShotOut;
    r[kDiscipline] += p.Discipline;
  }
  for (int k = kOffense; k <= kScoreOut; ++k) r[k] = std::clamp(r[k] / 5, 0.0, 10.0);
  for (double& dr : defense) dr = std::clamp(dr / 5, 0.0, 10.0);
  r[kDiscipline] = std::clamp((10 - r[kDiscipline] / s.Skaters(side)) * 0.8, 0.0, 10.0);
  return {r, defense};
}

#ifdef KVX_CHECK_WATCHES
// The checking build rates a side afresh at every kept use and stops the
// program when the kept ratings differ: a player's record, real minutes or the
// era table changed without the roster being marked.
void CheckKeptRatings(Game& game, int side, int last, const GameState::TeamRatingMemo::SideRatings& kept) {
  const GameState::TeamRatingMemo::SideRatings fresh = RateSide(game, side, last);
  if (std::memcmp(fresh.Ratings.data(), kept.Ratings.data(), sizeof kept.Ratings) != 0 ||
      std::memcmp(fresh.Defense.data(), kept.Defense.data(), sizeof kept.Defense) != 0) {
    std::fprintf(stderr, "team ratings: side %d rated from a record changed without WatchRoster\n", side);
    std::abort();
  }
}
#endif

#ifdef KVX_CHECK_WATCHES
// The checking build stops the program when a rating a side took from its
// kept entry was written since by anything else.
void CheckWrittenRatings(const GameState& s, int side, const GameState::TeamRatingMemo::SideRatings& rated) {
  const std::array<double, 6>& r = rated.Ratings;
  const double written[] = {s.OffenseRating(side), s.PassRating(side), s.ScoreInRating(side), s.ScoreOutRating(side),
                            s.DisciplineRating(side)};
  const double kept[] = {r[kOffense], r[kPass], r[kScoreIn], r[kScoreOut], r[kDiscipline]};
  if (std::memcmp(written, kept, sizeof kept) != 0) {
    std::fprintf(stderr, "team ratings: side %d's ratings were written outside the team ratings\n", side);
    std::abort();
  }
}
#endif

// The ratings a side takes, its defence rating for its role in the zone.
void WriteRatings(GameState& s, int side, const GameState::TeamRatingMemo::SideRatings& rated, int defendingZone) {
  const std::array<double, 6>& r = rated.Ratings;
  s.OffenseRating(side) = r[kOffense];
  s.DefenseRating(side) = rated.Defense[side == s.DefenseSide ? defendingZone : 0];
  s.PassRating(side) = r[kPass];
  s.ScoreInRating(side) = r[kScoreIn];
  s.ScoreOutRating(side) = r[kScoreOut];
  s.DisciplineRating(side) = r[kDiscipline];
}

// Two neighbouring elements of a table of whole numbers as one word.
std::uint64_t PairWord(const int& first) {
  std::uint64_t word;
  std::memcpy(&word, &first, sizeof word);
  return word;
}

// The on-ice places OnIce(0..2, 1..6), which lie together in the table (the
// side runs fastest), as whole words.
const int& FirstRatedPlace(const GameState& s) { return s.OnIce(0, 1); }
static_assert(decltype(GameState::OnIce)::Index(2, 6) - decltype(GameState::OnIce)::Index(0, 1) + 1 ==
              2 * GameState::TeamRatingsKeep::kPlaceWords);

// Whether the kept ratings were rated from the inputs the state holds: every
// word's difference or-ed together, tested once.
bool KeptRatingsHold(const GameState& s, const GameState::TeamRatingsKeep& kept) {
  const int* places = &FirstRatedPlace(s);
  std::uint64_t diff = 0;
#pragma GCC unroll 9
  for (std::size_t w = 0; w < GameState::TeamRatingsKeep::kPlaceWords; ++w)
    diff |= PairWord(places[2 * w]) ^ kept.Places[w];
  diff |= PairWord(s.Skaters(1)) ^ kept.Skaters;
  diff |= PairWord(s.GoaliePulled(1)) ^ kept.Pulled;
  diff |= s.RosterStamps(1) ^ kept.Stamps[0];
  diff |= s.RosterStamps(2) ^ kept.Stamps[1];
  return kept.Known && diff == 0;
}

void KeepRatingInputs(const GameState& s, GameState::TeamRatingsKeep& kept) {
  const int* places = &FirstRatedPlace(s);
  for (std::size_t w = 0; w < GameState::TeamRatingsKeep::kPlaceWords; ++w) kept.Places[w] = PairWord(places[2 * w]);
  kept.Skaters = PairWord(s.Skaters(1));
  kept.Pulled = PairWord(s.GoaliePulled(1));
  kept.Stamps = {s.RosterStamps(1), s.RosterStamps(2)};
  kept.Known = true;
}

}  // namespace

void SetTeamRatings(Game& game) {
  GameState& s = game.State;
  if (s.PreviewMode == 1) return;
  for (int side = 1; side <= 2; ++side)
    if (s.Skaters(side) == 0) s.Skaters(side) = 5;
  const PlayStateText& state = s.CurrentPlayState;
  const bool attacked = Is(state, play::kOffenseZone) || Is(state, play::kOffenseShooter);
  const bool forechecked = !attacked && Is(state, play::kDefenseZone);
  // The defending side's rating in its own zone (1), forechecked (2) or
  // neither (0); the other side's is always the plain one.
  const int defendingZone = attacked ? 1 : forechecked ? 2 : 0;
  using SideRatings = GameState::TeamRatingMemo::SideRatings;
  GameState::TeamRatingsKeep& kept = s.TeamRatingsKept;
  // With no stick lost and nobody hurt, the ratings follow from what the kept
  // ones are kept by.
  const bool plain =
      (int{!s.SticksMayBeLost} & int{s.InjuryState.SideAllAre(1, 0)} & int{s.InjuryState.SideAllAre(2, 0)}) != 0;
  if (plain && KeptRatingsHold(s, kept)) {
    // The play that noted the entries wrote every rating from them, and only
    // this routine writes ratings: all but the defence rating, which goes with
    // the side's role in the zone, still hold what the entries hold.
#pragma GCC unroll 2
    for (int side = 1; side <= 2; ++side) {
      const SideRatings& rated =
          s.TeamRatingMemos[static_cast<std::size_t>(side - 1)][kept.Entries[static_cast<std::size_t>(side - 1)]].Rated;
#ifdef KVX_CHECK_WATCHES
      CheckKeptRatings(game, side, s.GoaliePulled(side) == 1 ? 6 : 5, rated);
      CheckWrittenRatings(s, side, rated);
#endif
      s.DefenseRating(side) = rated.Defense[side == s.DefenseSide ? defendingZone : 0];
    }
    return;
  }
  bool keyed = true;
  // Written out for both sides: the turn of a loop of two went one way, then
  // the other, at every call (a pragma to unroll it was not followed).
  const auto rateSide = [&](int side) __attribute__((always_inline)) {
    const int last = s.GoaliePulled(side) == 1 ? 6 : 5;
    SideRatings fresh;
    const SideRatings* rated = &fresh;
    std::uint64_t places, shape;
    if (BuildPlaceKey(s, side, last, places, shape)) {
      const int entry = MemoEntry(places);
      kept.Entries[static_cast<std::size_t>(side - 1)] = static_cast<std::uint8_t>(entry);
      GameState::TeamRatingMemo& memo = s.TeamRatingMemos[side - 1][entry];
      const std::uint64_t stamp = s.RosterStamps(side);
      if (!memo.Used || memo.Places != places || memo.Shape != shape || memo.Stamp != stamp) {
        memo.Rated = RateSide(game, side, last);
        memo.Places = places;
        memo.Shape = shape;
        memo.Stamp = stamp;
        memo.Used = true;
      } else {
#ifdef KVX_CHECK_WATCHES
        CheckKeptRatings(game, side, last, memo.Rated);
#endif
      }
      rated = &memo.Rated;
    } else {
      fresh = RateSide(game, side, last);
      keyed = false;
    }
    WriteRatings(s, side, *rated, defendingZone);
  };
  rateSide(1);
  rateSide(2);
  if (plain && keyed) KeepRatingInputs(s, kept);
  else kept.Known = false;
}

}  // namespace kvx
