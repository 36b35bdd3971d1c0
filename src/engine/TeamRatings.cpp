// On-ice ratings of each side, 0..10, for the outcome draw and the team grid.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "engine/Game.h"
#include "engine/GamePreparation.h"
#include "engine/PlayStates.h"

namespace kvx {

namespace {

enum Rating { kOffense, kDefense, kPass, kScoreIn, kScoreOut, kDiscipline };

// The memo key of one side: its manpower, the other side's, how many places
// are rated, then per place the slot, its handicaps and every player value
// the ratings read (a place out of range keeps only its slot). Returns the
// entry of the memo the key belongs in.
int BuildRatingKey(const Game& game, int side, int last, std::array<std::uint64_t, GameState::TeamRatingMemo::kKeyWords>& key) {
  const GameState& s = game.State;
  static_assert(std::is_standard_layout_v<PlayerRecord>);
  // Passing through Defense are single bytes side by side (a changed byte
  // among them that the ratings do not read only makes the memo miss).
  static_assert(offsetof(PlayerRecord, Defense) - offsetof(PlayerRecord, Passing) == 13);
  key.fill(0);
  key[0] = static_cast<std::uint32_t>(s.Skaters(side));
  key[1] = static_cast<std::uint32_t>(s.Skaters(GameState::OtherSide(side)));
  key[2] = static_cast<std::uint32_t>(last);
  unsigned entry = 0;
  for (int k = 1; k <= last; ++k) {
    std::uint64_t* w = &key[3 + 6 * (k - 1)];
    const int slot = s.OnIce(side, k);
    w[0] = static_cast<std::uint32_t>(slot);
    entry = entry * 67 + static_cast<unsigned>(slot);
    if (slot <= 0 || slot > kRosterSlots) continue;
    const PlayerRecord& p = s.SidePlayers(side, slot);
    const StatLine& real = p.Stats(1);
    w[0] |= static_cast<std::uint64_t>(s.NoStick(side, slot) == 1) << 32 |
            static_cast<std::uint64_t>(s.InjuryState(side, slot) >= 1) << 33 |
            static_cast<std::uint64_t>(static_cast<std::uint16_t>(p.Year)) << 40;
    std::memcpy(&w[1], reinterpret_cast<const unsigned char*>(&p) + offsetof(PlayerRecord, Passing), 14);
    w[3] = static_cast<std::uint64_t>(p.Position(1)) | static_cast<std::uint64_t>(p.Position(2)) << 8 |
           static_cast<std::uint64_t>(p.Position(3)) << 16 | static_cast<std::uint64_t>(p.Position(4)) << 24 |
           static_cast<std::uint64_t>(real.GP) << 32 | static_cast<std::uint64_t>(static_cast<std::uint16_t>(real.PIM)) << 40;
    w[4] = std::bit_cast<std::uint64_t>(s.RealRates(1, side, slot));
    const int year = (p.Year < kEraFirstYear || p.Year > kEraLastYear) ? 2008 : p.Year;
    w[5] = std::bit_cast<std::uint64_t>(game.League.EraTable(year).PimPerGame);
  }
  // The top bits of a multiplicative hash, as many as the memo has entries.
  constexpr unsigned kEntries = GameState::TeamRatingMemo::kEntries;
  static_assert(std::has_single_bit(kEntries));
  return static_cast<int>((entry * 0x9E3779B1u) >> (32 - std::countr_zero(kEntries)));
}

// The ratings of one side, summed place by place and scaled to 0..10. Only
// the defence rating depends on the side's role in the zone, so it is summed
// for all three roles at once (each sum in the same order as alone), and a
// unit rated once serves it in every role.
GameState::TeamRatingMemo::SideRatings RateSide(const Game& game, int side, int last) {
  const GameState& s = game.State;
  const int other = GameState::OtherSide(side);
  std::array<double, 6> r{};
  std::array<double, 3> defense{};  // by role: none, own zone, forechecking
  for (int k = 1; k <= last; ++k) {
    const int slot = s.OnIce(side, k);
    if (slot <= 0 || slot > kRosterSlots) continue;
    const PlayerRecord& p = s.SidePlayers(side, slot);
    const double g = p.Block * 0.5 + p.ForceTO * 0.3 + p.Hit * 0.1 + p.Skate * 0.1 + p.PenaltyKill / 8.0;
    const double h = p.Block * 0.2 + p.ForceTO * 0.5 + p.Hit * 0.2 + p.Skate * 0.1 + (p.PenaltyKill - 2) / 6.0;
    const double dv[3] = {static_cast<double>(p.Defense), ((g - h) * (g < h ? 0.5 : 0.2) + p.Defense / 10.0) * 10,
                          ((h - g) * (g < h ? 0.2 : 0.5) + p.Defense / 10.0) * 10};
    const bool lw = p.Position(1) == 1, c = p.Position(2) == 1, rw = p.Position(3) == 1, d = p.Position(4) == 1;
    double pos = 1;
    if (k == 1) pos = lw ? 1 : c ? 0.98 : rw ? 0.95 : 0.9;
    else if (k == 3) pos = rw ? 1 : c ? 0.98 : lw ? 0.95 : 0.9;
    else if (k == 2) pos = c ? 1 : 0.85;
    if (k <= 3 && !lw && !c && !rw) pos = 0.66;
    if ((k == 4 || k == 5) && !d) pos = s.Skaters(side) > s.Skaters(other) ? 0.95 : 0.66;
    const double n = s.NoStick(side, slot) == 1 ? 0.5 : 1;
    const double i = s.InjuryState(side, slot) >= 1 ? 0.7 : 1;
    double v = p.Offense * pos * n * i;
    if (k == 4 || k == 5) v = std::min(v, 60.0);
    r[kOffense] += v / 10;
    double w = 1;
    if (s.Skaters(side) < s.Skaters(other)) w = p.PenaltyKill == 0 ? 0.6 : p.PenaltyKill == 1 ? 0.8 : p.PenaltyKill == 3 ? 1.1 : 1;
    for (int role = 0; role < 3; ++role) {
      v = pos * dv[role] * w * n * i;
      if (k < 4) v = std::min(v, 60.0);
      defense[static_cast<std::size_t>(role)] += v / 10;
    }
    r[kPass] += p.Passing;
    r[kScoreIn] += p.ShotIn;
    r[kScoreOut] += p.ShotOut;
    const int year = (p.Year < kEraFirstYear || p.Year > kEraLastYear) ? 2008 : p.Year;
    double minutes = s.RealRates(1, side, slot) * p.Stats(1).GP;
    if (minutes == 0) minutes = 1;
    const double rate = p.Stats(1).PIM / minutes * 60;
    const double eraPim = game.League.EraTable(year).PimPerGame;
    if (eraPim > 0) r[kDiscipline] += rate / (eraPim / 5) * 5;
  }
  for (int k = kOffense; k <= kScoreOut; ++k) r[k] = std::clamp(r[k] / 5, 0.0, 10.0);
  for (double& dr : defense) dr = std::clamp(dr / 5, 0.0, 10.0);
  r[kDiscipline] = std::clamp((10 - r[kDiscipline] / s.Skaters(side)) * 0.8, 0.0, 10.0);
  return {r, defense};
}

}  // namespace

void SetTeamRatings(Game& game) {
  GameState& s = game.State;
  if (s.PreviewMode == 1) return;
  for (int side = 1; side <= 2; ++side)
    if (s.Skaters(side) == 0) s.Skaters(side) = 5;
  const std::string& state = s.CurrentPlayState;
  const bool attacked = state == play::kOffenseZone || state == play::kOffenseShooter;
  const bool forechecked = !attacked && state == play::kDefenseZone;
  std::array<std::uint64_t, GameState::TeamRatingMemo::kKeyWords> key;
  for (int side = 1; side <= 2; ++side) {
    const bool defending = side == s.DefenseSide;
    const bool ownZone = defending && attacked;
    const bool forechecking = defending && forechecked;
    const int last = s.GoaliePulled(side) == 1 ? 6 : 5;
    const int entry = BuildRatingKey(game, side, last, key);
    GameState::TeamRatingMemo& memo = s.TeamRatingMemos[side - 1][entry];
    if (!memo.Used || memo.Key != key) {
      memo.Rated = RateSide(game, side, last);
      memo.Key = key;
      memo.Used = true;
    }
    const std::array<double, 6>& r = memo.Rated.Ratings;
    s.OffenseRating(side) = r[kOffense];
    s.DefenseRating(side) = memo.Rated.Defense[ownZone ? 1 : forechecking ? 2 : 0];
    s.PassRating(side) = r[kPass];
    s.ScoreInRating(side) = r[kScoreIn];
    s.ScoreOutRating(side) = r[kScoreOut];
    s.DisciplineRating(side) = r[kDiscipline];
  }
}

}  // namespace kvx
