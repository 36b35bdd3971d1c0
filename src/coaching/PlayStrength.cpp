// The play strength mixes a random base with momentum, the rush, the manpower,
// sticks, the strategy in force and what the last play left behind.

#include "coaching/PlayStrength.h"

#include <algorithm>
#include <cmath>

#include <emmintrin.h>

#include "engine/Game.h"
#include "engine/PlayStates.h"

namespace kvx {

namespace {

// Every draw goes through `random`, in the order written.
template <class Gen>
[[gnu::always_inline]] inline void RatePlayQualityWith(Game& game, Gen& random) {
  GameState& s = game.State;
  // The side with the puck changes from play to play with no pattern: held
  // as a value, it is not made into a jump to a copy of the code for each.
  int off = 1 + static_cast<int>(s.OffenseSide == 2);
  asm("" : "+r"(off));
  const int def = GameState::OtherSide(off);
  const PlayStateText& prevState = s.PrevPlayState;

  // A random base, less any momentum that runs against the side with the puck.
  const double up = random.Rnd();
  const double down = random.Rnd();
  double v = 5.7 + 2 * up - 2 * down;
  // Momentum runs against the visitors below 0 and against the home side
  // above. Its share against the side with the puck is taken by the
  // processor's own maximum, with no jump (taking off 0 leaves the base as it
  // is).
  const double momentumAgainst = s.Momentum * (2 * off - 3);
  v -= _mm_cvtsd_f64(_mm_max_sd(_mm_set_sd(momentumAgainst), _mm_setzero_pd()));

  // Rushes and open ice.
  if (s.CurrentPlayState == play::kRush) v += 2;
  if (s.Skaters(1) == 4 && s.Skaters(2) == 4) v += 1;
  if (s.Skaters(1) == 3 && s.Skaters(2) == 3) v += 2;

  // Broken sticks: none to look for while no stick was lost since the last faceoff.
  if (s.SticksMayBeLost) {
    for (int k = 1; k <= 5; ++k) {
      if (s.NoStick(off, s.OnIce(off, k)) == 1 && s.OnIce(off, k) > 0) v -= 2;
      if (s.NoStick(def, s.OnIce(def, k)) == 1 && s.OnIce(def, k) > 0) v += 0.5;
    }
  }

  // The strategy in force, half of the time.
  if (RandomInt(random, 2) == 1) {
    const CallKind st = s.CurrentStrategy;
    if (st == CallKind::Penetrate) {
      v += 1.5;
    } else if (st == CallKind::Safe) {
      if (prevState == play::kDefenseZone) {
        if (RandomInt(random, 100) <= 50) v -= random.Rnd();
      } else if (prevState == play::kNeutralZone) {
        if (RandomInt(random, 100) <= 80) v -= 1.5 * random.Rnd();
      } else {
        v -= 2;
      }
    } else if (st == CallKind::Clear) {
      if (prevState == play::kDefenseZone) v += 0.8 - 1.4 * random.Rnd();
      else if (prevState == play::kNeutralZone) v -= 2 * random.Rnd();
      else v -= 1 + 1.5 * random.Rnd();
    } else if (st == CallKind::Aggressive) {
      if (RandomInt(random, 100) <= 50) v += random.Rnd();
    }
  }

  // What the last play left, half of the time.
  if (RandomInt(random, 2) == 1) {
    const PlayResultText& pr = s.PrevResult;
    if (pr == play::kMiss || pr == play::kSave) {
      v -= 0.5;
    } else if (pr == play::kTurnover || pr == play::kTurnoverDefense) {
      if (prevState == play::kOffenseZone || prevState == play::kOffenseShooter || prevState == play::kNeutralZone) v += 1;
      // The offence system of the side other than the caller's Side.
      const int system = s.OffenseSystem(GameState::OtherSide(s.Side == 2 ? 2 : 1));
      if (system == 1 || system == 2) v += 1;
      else if (system == 3) v -= 1;
    }
  }

  const int offEffective = s.Skaters(off) + s.GoaliePulled(off) * s.ExtraAttacker(off);
  const int defEffective = s.Skaters(def) + s.GoaliePulled(def) * s.ExtraAttacker(def);

  // The attackers' aggressiveness after an attack in the zone, half of the time.
  if (RandomInt(random, 2) == 1 && (prevState == play::kOffenseZone || prevState == play::kOffenseShooter)) {
    const int a = offEffective < defEffective ? s.Aggressiveness2(off) : s.Aggressiveness1(off);
    v += (a - 3) * 0.75;
  }

  // Manpower; an empty net of the defending side counts for the attackers.
  const int m = offEffective + s.GoaliePulled(def) * s.ExtraAttacker(def) - s.Skaters(def);
  switch (m) {
    case 2:
      v += 4.5;
      if (v < 5.6) v = 5.25 - 0.5 * random.Rnd();
      break;
    case 1:
      v += 2;
      if (v < 4.5) v = 4.25 - 0.5 * random.Rnd();
      if (v > 8.5) v = 8.25 + 0.5 * random.Rnd();
      break;
    case 0:
      v -= random.Rnd();
      if (v > 7.5) v = 7.25 + 0.5 * random.Rnd();
      break;
    case -1:
      v -= 2;
      if (v > 2) v = 2 + 0.5 * random.Rnd();
      break;
    case -2:
      v -= 4;
      if (v > 1.25) v = 1 + 0.5 * random.Rnd();
      break;
    default:
      break;
  }

  if (s.Skaters(off) < s.Skaters(def) && RandomInt(random, 5) == 1) v = 2 + 3 * random.Rnd();
  if (play::IsFaceoffState(s.CurrentPlayState)) v = 5;
  // Kept between 1 and 10 by the processor's own maximum and minimum, with no
  // jump.
  v = v > 1.0 ? v : 1.0;
  asm("" : "+x"(v));
  s.PlayStrength = v < 10.0 ? v : 10.0;
}

}  // namespace

void RatePlayQuality(Game& game) {
  WithLocalRandom(game.Random, [&](auto& random) __attribute__((always_inline)) { RatePlayQualityWith(game, random); });
}

}  // namespace kvx
