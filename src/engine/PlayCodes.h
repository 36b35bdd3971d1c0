#pragma once
// The play state and the play call as small numbers. The routines that weigh a
// play test both texts against many codes; they read each text once here and
// then compare numbers. A text that is no code of its kind is Other.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "engine/PlayCall.h"
#include "engine/PlayState.h"
#include "engine/PlayStates.h"
#include "engine/WriterHelpers.h"

namespace kvx::play {

// Faceoff is any text that starts with "FACEOFF"; Offense any other text that
// starts with "OFFENSE" (the state before a game's opening faceoff, say).
enum class StateCode : std::uint8_t { Other, Faceoff, Offense, OffenseZone, OffenseShooter, DefenseZone, NeutralZone, Rush };

inline StateCode StateCodeOf(std::string_view state) {
  using writer::Is;
  // By length first: the exact codes tested here are of three lengths.
  switch (state.size()) {
    case 4:
      if (Is(state, kRush)) return StateCode::Rush;
      break;
    case 12:
      if (Is(state, kDefenseZone)) return StateCode::DefenseZone;
      if (Is(state, kNeutralZone)) return StateCode::NeutralZone;
      if (Is(state, kOffenseZone)) return StateCode::OffenseZone;
      break;
    case 15:
      if (Is(state, kOffenseShooter)) return StateCode::OffenseShooter;
      break;
    default: break;
  }
  if (IsFaceoffState(state)) return StateCode::Faceoff;
  if (IsOffenseState(state)) return StateCode::Offense;
  return StateCode::Other;
}

// The same of a kept state text, from its number.
inline StateCode StateCodeOf(const PlayStateText& state) {
  constexpr StateCode kOfState[] = {
      StateCode::Offense,     StateCode::Faceoff,     StateCode::Faceoff,        StateCode::Faceoff,
      StateCode::DefenseZone, StateCode::NeutralZone, StateCode::OffenseZone,    StateCode::OffenseShooter,
      StateCode::Rush,        StateCode::Other,       StateCode::Other,          StateCode::Other,
      StateCode::Other,       StateCode::Other,       StateCode::Faceoff,        StateCode::Offense,
      StateCode::Other,       StateCode::Other,       StateCode::Other,
  };
  static_assert(std::size(kOfState) == static_cast<std::size_t>(State::Other) + 1);
  return kOfState[static_cast<std::size_t>(state.Code())];
}

// What IsOffenseState tells of the text.
constexpr bool IsOffense(StateCode c) {
  return c == StateCode::Offense || c == StateCode::OffenseZone || c == StateCode::OffenseShooter;
}
// The attacking states: in the zone, at the shooter or on a rush.
constexpr bool IsAttacking(StateCode c) {
  return c == StateCode::OffenseZone || c == StateCode::OffenseShooter || c == StateCode::Rush;
}

enum class CallCode : std::uint8_t {
  Other, Balanced, Safe, Aggressive, SkatePass, DumpChase, Clear, Shoot, Pass, PassSafe, Penetrate, Retreat,
  PlayShoot, PlayTo, Rush,
};

inline CallCode CallCodeOf(std::string_view call) {
  using writer::Is;
  switch (call.size()) {
    case 4:
      return Is(call, kPass) ? CallCode::Pass
             : Is(call, kSafe) ? CallCode::Safe
             : Is(call, kRushCall) ? CallCode::Rush
                                   : CallCode::Other;
    case 5: return Is(call, kShoot) ? CallCode::Shoot : Is(call, kClear) ? CallCode::Clear : CallCode::Other;
    case 7: return Is(call, kRetreat) ? CallCode::Retreat : Is(call, kPlayTo) ? CallCode::PlayTo : CallCode::Other;
    case 8: return Is(call, kBalanced) ? CallCode::Balanced : CallCode::Other;
    case 9:
      return Is(call, kPassSafe) ? CallCode::PassSafe : Is(call, kPenetrate) ? CallCode::Penetrate : CallCode::Other;
    case 10:
      return Is(call, kAggressive)  ? CallCode::Aggressive
             : Is(call, kSkatePass) ? CallCode::SkatePass
             : Is(call, kDumpChase) ? CallCode::DumpChase
             : Is(call, kPlayShoot) ? CallCode::PlayShoot
                                    : CallCode::Other;
    default: return CallCode::Other;
  }
}

// The same of a kept call text, from its number: the numbers up to Rush are
// the same, and the calls past it are no CallCode.
inline CallCode CallCodeOf(const PlayCallText& call) {
  static_assert(static_cast<int>(CallKind::PlayShoot) == static_cast<int>(CallCode::PlayShoot) &&
                static_cast<int>(CallKind::Rush) == static_cast<int>(CallCode::Rush));
  const CallKind c = call.Code();
  return c <= CallKind::Rush ? static_cast<CallCode>(c) : CallCode::Other;
}

}  // namespace kvx::play
