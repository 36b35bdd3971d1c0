// The defending skaters named in a play. Each search draws an on-ice position
// and accepts its skater on his real-life rate (blocks, hits, takeaways), so the
// players who do these things in real life do them in the replay too.
//
// The searches are bounded: with nobody eligible (an empty line, every skater
// without his stick) each takes its fallback after kMaxAttempts tries.

#include "engine/DefendingPlayers.h"

#include <array>
#include <initializer_list>
#include <utility>

#include "engine/Game.h"
#include "engine/PlayStates.h"
#include "engine/ShooterChoice.h"
#include "engine/WriterHelpers.h"
#include "platform/text/Basic.h"

namespace kvx {

namespace {

constexpr int kMaxAttempts = 1000;

int Side(int side) { return side == 2 ? 2 : 1; }

const std::string& NameAt(const GameState& s, int side, int slot) {
  return s.PlayerNames(Side(side), slot >= 0 && slot <= kRosterSlots ? slot : 0);
}

// 5 positions to draw from, 6 when the side has pulled its goalie for an extra attacker.
int DrawnPositions(const GameState& s, int side) { return 5 + s.GoaliePulled(side) * s.ExtraAttacker(side); }

bool HasStick(const GameState& s, int side, int slot) { return slot > 0 && s.NoStick(side, slot) != 1; }

// Real-life minutes on ice of the season (per-game minutes × games).
double Minutes(const GameState& s, int scope, int side, int slot) {
  return s.RealRates(scope, side, slot) * s.SidePlayers(side, slot).Stats(scope).GP;
}

// Positions the current formation leaves empty count as nobody for the blocker:
// 4 skaters play without position 2; 3 against more without 1 and 3; 3-on-3
// without 2 and 5.
bool EmptyInFormation(const GameState& s, int p) {
  const int D = Side(s.DefenseSide);
  const int O = GameState::OtherSide(D);
  if (s.Skaters(D) == 4) return p == 2;
  if (s.Skaters(D) == 3 && s.Skaters(O) != 3) return p == 1 || p == 3;
  if (s.Skaters(D) == 3 && s.Skaters(O) == 3) return p == 2 || p == 5;
  return false;
}

// The fallback of the defender searches: the first place held, defencemen
// first; 0 on an empty ice.
int FirstDefenderOnIce(const GameState& s, int side) {
  for (int q : {4, 5, 1, 2, 3})
    if (s.OnIce(side, q) > 0) return q;
  return 0;
}

// The position the defender is drawn at most times: a defenceman, 1 time in 3 any skater.
int DrawDefenderPosition(Game& game) {
  int p = game.RandomInt(2) + 3;
  if (game.RandomInt(3) == 1) p = game.RandomInt(5);
  return p;
}

}  // namespace

void FindShotBlocker(Game& game) {
  GameState& s = game.State;
  if (s.ManualResult == 1 && s.ShotBlockerSlot > 0) return;
  const int D = Side(s.DefenseSide);
  s.ShotBlockerSlot = 0;
  int position = 0;
  for (int attempt = 1; attempt <= kMaxAttempts && s.ShotBlockerSlot == 0; ++attempt) {
    const int p = game.RandomInt(DrawnPositions(s, D));
    const int k = EmptyInFormation(s, p) ? 0 : s.OnIce(D, p);
    if (k <= 0) continue;
    double v = s.SidePlayers(D, k).Stats(1).Blocks / (Minutes(s, 1, D, k) + 1) * 1.3;
    v += p >= 4 ? 3 : game.RandomInt(3);
    const bool anyway = game.RandomInt(10) == 1;
    const bool rate = v >= 7 * game.Rnd();
    if (anyway || rate) {
      s.ShotBlockerSlot = k;
      position = p;
    }
  }
  if (s.ShotBlockerSlot == 0) {
    for (int p : {4, 5, 1, 2, 3, 6}) {
      if (s.ShotBlockerSlot != 0 || p > DrawnPositions(s, D) || EmptyInFormation(s, p)) continue;
      s.ShotBlockerSlot = s.OnIce(D, p);
      position = s.ShotBlockerSlot > 0 ? p : 0;
    }
  }
  // A defenceman steps in front of the shot at least 1 time in 10.
  if (game.RandomInt(10) == 1) {
    const int p = game.RandomInt(2) + 3;
    if (s.OnIce(D, p) > 0) {
      s.ShotBlockerSlot = s.OnIce(D, p);
      position = p;
    }
  }
  s.ManualChoice = position;
  writer::SetText(s.BlockerName, NameAt(s, D, s.ShotBlockerSlot));
}

void FindHitter(Game& game) {
  GameState& s = game.State;
  if (s.ManualResult == 1 && s.PenalizedSlot > 0) return;
  const int D = Side(s.DefenseSide);
  const int O = Side(s.OffenseSide);
  const int carrier = s.CarrierSlot >= 1 && s.CarrierSlot <= kRosterSlots ? s.CarrierSlot : 0;
  const bool carrierIsDefenceman = carrier > 0 && s.SidePlayers(O, carrier).Position(4) == 1;
  std::array<long, 7> weights{};
  bool anyWeighs = false;
  const int drawn = DrawnPositions(s, D);
  for (int p = 1; p <= drawn; ++p) {
    const int k = s.OnIce(D, p);
    if (k <= 0) continue;
    const PlayerRecord& pl = s.SidePlayers(D, k);
    const bool forward = p <= 3;
    double v = s.HitWeight(1, D, k) * 10 + 5;
    if (s.HitWeight(1, D, k) == 0) {
      v = pl.Hit * 10.0;
      if (forward) v *= 1.7;
      if (pl.Year >= 1965 + game.RandomInt(5)) v *= 0.65;
    }
    if (forward) v *= 0.45;
    if (carrierIsDefenceman) v *= (forward || p == 6) ? 10 : 0.5;
    const StatLine& real = pl.Stats(1);
    const StatLine& replay = pl.Stats(2);
    if (real.GP > 3 && replay.GP > 3 && real.Hits > 10 && replay.Hits > 10) {
      const double q = (static_cast<double>(replay.Hits) / replay.GP) / (static_cast<double>(real.Hits) / real.GP);
      if (q > 1 + 0.1 * game.Rnd()) {
        v *= 0.5;
      } else if (q > 1 + 0.03 * game.Rnd()) {
        v *= 0.8;
      } else if (q < 1 - 0.1 * game.Rnd()) {
        v *= 1.8;
      } else if (q < 1 - 0.03 * game.Rnd()) {
        v *= 1.5;
      }
    }
    weights[p] = RoundHalfEvenToLong(v);
    anyWeighs |= weights[p] > 0;
  }
  // The default place is drawn first and read only when nobody weighs anything:
  // a positive weight always wins the choice, and the draw is passed over.
  int defaultPosition = 0;
  if (anyWeighs) game.Random.Skip(1);
  else defaultPosition = game.RandomInt(5);
  int p = ChooseWeightedPosition(game.Random, weights, defaultPosition);
  // Nobody weighs anything and the default is empty: the first skater on the ice.
  for (int q = 1; q <= 5 && s.OnIce(D, p) <= 0; ++q) p = q;
  s.PenalizedSlot = s.OnIce(D, p);
  writer::SetText(s.PenalizedName, NameAt(s, D, s.PenalizedSlot));
}

void FindTakeawayPlayer(Game& game) {
  GameState& s = game.State;
  if (s.ManualResult == 1 && s.ManualSlot > 0) return;
  const int D = Side(s.DefenseSide);
  const bool rush = s.CurrentPlayResult == play::kTurnoverRush;
  s.ManualSlot = 0;
  int position = 0;
  for (int attempt = 1; attempt <= kMaxAttempts && s.ManualSlot == 0; ++attempt) {
    const int p = game.RandomInt(DrawnPositions(s, D));
    const int k = s.OnIce(D, p);
    if (k <= 0) continue;
    const PlayerRecord& pl = s.SidePlayers(D, k);
    const double m1 = Minutes(s, 1, D, k);
    const double m2 = Minutes(s, 2, D, k);
    double v = pl.Stats(1).Takeaways / (m1 + 1) * 10;
    if (p >= 4) v *= 0.35;
    v += p <= 3 ? 5.3 : 2;
    const bool enough = pl.Stats(1).Takeaways > game.RandomInt(3);
    const double r1 = m1 > 0 ? pl.Stats(1).Takeaways / m1 : 0;
    const double r2 = m2 > 0 ? pl.Stats(2).Takeaways / m2 : 0;
    if (enough && r1 > 0 && r2 > 0) {
      if (r2 / r1 > 1 + 0.2 * game.Rnd()) {
        v *= 0.5;
      } else if (r2 / r1 < 1 - 0.2 * game.Rnd()) {
        v *= 1.5;
      }
    }
    const bool anyway = game.RandomInt(100) == 1;
    const bool rate = v >= 30 * game.Rnd();
    if (!anyway && !rate) continue;
    if (!HasStick(s, D, k)) continue;
    // A takeaway that starts a rush goes to a skater who can set it up.
    if (rush && 2 * game.Rnd() > s.AssistRates(1, D, k)) continue;
    s.ManualSlot = k;
    position = p;
  }
  if (s.ManualSlot == 0) {
    // Nobody accepted: the first defender with his stick (nobody when none has one).
    for (int p = 1; p <= DrawnPositions(s, D) && s.ManualSlot == 0; ++p) {
      if (!HasStick(s, D, s.OnIce(D, p))) continue;
      s.ManualSlot = s.OnIce(D, p);
      position = p;
    }
  }
  writer::SetText(s.ManualName, NameAt(s, D, s.ManualSlot));
  s.TakeawaySlot = position;
}

void FindCoveringDefender(Game& game) {
  GameState& s = game.State;
  const int D = Side(s.DefenseSide);
  const int O = GameState::OtherSide(D);
  s.SearchSlot = 0;
  int p = 0;
  for (int attempt = 1; attempt <= kMaxAttempts && p == 0; ++attempt) {
    p = DrawDefenderPosition(game);
    if (s.OnIce(D, p) <= 0) p = game.RandomInt(2) + 3;
    int shadow = 0;
    for (int k = 1; k <= 2; ++k) {
      if (s.PlayerLineB(k, D) <= 0 || s.PlayerLineB(k, D) != s.CarrierSlot) continue;
      for (int q = 1; q <= 5; ++q)
        if (s.PlayerLineA(k, D) > 0 && s.OnIce(D, q) == s.PlayerLineA(k, D)) shadow = q;
    }
    if (s.Skaters(O) >= s.Skaters(D) && shadow > 0 && game.RandomInt(10) <= 9) p = shadow;
    if (s.OnIce(D, p) <= 0) p = 0;
  }
  if (p == 0) p = FirstDefenderOnIce(s, D);
  s.OnIceChoice = p;
  s.SearchSlot = p > 0 ? s.OnIce(D, p) : 0;
  writer::SetText(s.CoveringDefenderName, NameAt(s, D, s.SearchSlot));
}

void FindRandomDefender(Game& game) {
  GameState& s = game.State;
  const int D = Side(s.DefenseSide);
  int p = 0;
  for (int attempt = 1; attempt <= kMaxAttempts && p == 0; ++attempt) {
    p = DrawDefenderPosition(game);
    if (s.OnIce(D, p) <= 0) p = 0;
  }
  if (p == 0) p = FirstDefenderOnIce(s, D);
  writer::SetText(s.RandomDefenderName, NameAt(s, D, p > 0 ? s.OnIce(D, p) : 0));
}

void PickTakeawayPlayer(Game& game) {
  GameState& s = game.State;
  const int T = Side(s.TakeawaySide);
  auto usable = [&](int p) {
    const int k = p >= 1 && p <= 6 ? s.OnIce(T, p) : 0;
    return k > 0 && HasStick(s, T, k) && std::as_const(s).Unavailable(T, k) == 0;
  };
  bool found = false;
  for (int attempt = 1; attempt <= kMaxAttempts && !found; ++attempt) {
    s.CallEntry = game.RandomInt(5);
    if (s.CurrentTurnover == play::kTakeaway && s.TakeawaySlot > 0) s.CallEntry = game.RandomInt(2) + 3;
    if (s.OnIce(T, s.CallEntry) <= 0) s.CallEntry = game.RandomInt(2) == 1 ? 5 : 4;
    found = usable(s.CallEntry);
  }
  // Nobody usable was drawn: the first skater with his stick, else the first
  // skater on the ice, else nobody.
  for (int p = 1; p <= 5 && !found; ++p)
    if (usable(p)) s.CallEntry = p, found = true;
  for (int p = 1; p <= 5 && !found; ++p)
    if (s.OnIce(T, p) > 0) s.CallEntry = p, found = true;
  if (!found) s.CallEntry = 0;
  s.CarrierSlot = s.CallEntry > 0 ? s.OnIce(T, s.CallEntry) : 0;
  writer::SetText(s.CarrierName, NameAt(s, T, s.CarrierSlot));
  s.AssistCandidate = s.DescSlot = s.CarrierSlot;
  s.DescEntry = s.CallEntry;
}

}  // namespace kvx
