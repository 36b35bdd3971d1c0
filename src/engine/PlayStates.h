#pragma once
// The upper-case text codes every routine of a game uses to talk about the
// current play: where the puck is (play states), what the side with the puck was
// told to do (calls), what came of it (results) and a few sub-codes. They travel
// inside saved games and internet updates, so the texts are fixed exactly; codes
// compare case-sensitively and the empty text means "no code".

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace kvx::play {

// ---- play states (CurrentPlayState) ----
inline constexpr std::string_view kOffense = "OFFENSE";  // game set up from the schedule, before its opening faceoff
inline constexpr std::string_view kFaceoffCenter1 = "FACEOFF-CENTER-1";
inline constexpr std::string_view kFaceoffCenter2 = "FACEOFF-CENTER-2";
inline constexpr std::string_view kFaceoffCenter = "FACEOFF-CENTER";  // without a line-up step (manual entry)
inline constexpr std::string_view kFaceoffDefensePrefix = "FACEOFF-DEFENSE-";  // + side + "-" + step
inline constexpr std::string_view kFaceoffNeutralPrefix = "FACEOFF-NEUTRAL-";  // + side + "-" + step
inline constexpr std::string_view kFaceoffOffensePrefix = "FACEOFF-OFFENSE-";  // + side + "-1"
inline constexpr std::string_view kDefenseZone = "DEFENSE-ZONE";
inline constexpr std::string_view kNeutralZone = "NEUTRAL-ZONE";
inline constexpr std::string_view kOffenseZone = "OFFENSE-ZONE";
inline constexpr std::string_view kOffenseShooter = "OFFENSE-SHOOTER";
inline constexpr std::string_view kRush = "RUSH";
inline constexpr std::string_view kDefenseZoneRetreat = "DEFENSE-ZONE-RETREAT";
inline constexpr std::string_view kNeutralZoneRetreat = "NEUTRAL-ZONE-RETREAT";
inline constexpr std::string_view kPenaltyShot = "PENALTY-SHOT";
inline constexpr std::string_view kShootout = "SHOOTOUT";
inline constexpr std::string_view kContinueBox = "CONTINUE-BOX";

// ---- play calls (CurrentPlayCall) ----
inline constexpr std::string_view kBalanced = "BALANCED";
inline constexpr std::string_view kSafe = "SAFE";
inline constexpr std::string_view kAggressive = "AGGRESSIVE";
inline constexpr std::string_view kSkatePass = "SKATE/PASS";
inline constexpr std::string_view kDumpChase = "DUMP/CHASE";
inline constexpr std::string_view kClear = "CLEAR";
inline constexpr std::string_view kShoot = "SHOOT";
inline constexpr std::string_view kAdvance = "ADVANCE";
inline constexpr std::string_view kPass = "PASS";
inline constexpr std::string_view kPassSafe = "PASS-SAFE";
inline constexpr std::string_view kPenetrate = "PENETRATE";
inline constexpr std::string_view kRetreat = "RETREAT";
inline constexpr std::string_view kPlayShoot = "PLAY-SHOOT";
inline constexpr std::string_view kPlayTo = "PLAY-TO";
inline constexpr std::string_view kRushCall = "RUSH";
inline constexpr std::string_view kEndPeriod = "ENDPERIOD";
// Faceoff plays of a human attacking side at a defensive-zone draw.
inline constexpr std::string_view kDrawForward = "DRAW FORWARD";
inline constexpr std::string_view kDrawBack = "DRAW BACK";

// ---- play results (CurrentPlayResult, PrevResult) ----
inline constexpr std::string_view kNone = "NONE";
inline constexpr std::string_view kResultOffenseZone = "OFFENSE-ZONE";
inline constexpr std::string_view kResultOffenseShooter = "OFFENSE-SHOOTER";
inline constexpr std::string_view kResultPass = "PASS";
inline constexpr std::string_view kResultRetreat = "RETREAT";
inline constexpr std::string_view kMoveUp = "MOVE-UP";
inline constexpr std::string_view kGoal = "GOAL";
inline constexpr std::string_view kSave = "SAVE";
inline constexpr std::string_view kMiss = "MISS";
inline constexpr std::string_view kBlock = "BLOCK";
inline constexpr std::string_view kResultClear = "CLEAR";
inline constexpr std::string_view kOffsides = "OFFSIDES";
inline constexpr std::string_view kIcing = "ICING";
inline constexpr std::string_view kTurnover = "TO";
inline constexpr std::string_view kTurnoverDefense = "TO-DEFENSE";
inline constexpr std::string_view kTurnoverNeutral = "TO-NEUTRAL";
inline constexpr std::string_view kTurnoverRush = "TO-RUSH";
inline constexpr std::string_view kTurnoverClear = "TO-CLEAR";
inline constexpr std::string_view kPenalty = "PENALTY";
inline constexpr std::string_view kResultPenaltyShot = "PENALTY-SHOT";
inline constexpr std::string_view kDelay = "DELAY";
inline constexpr std::string_view kPuckFrozen = "PUCK-FROZEN";
inline constexpr std::string_view kClearGoal = "CLEAR-GOAL";
inline constexpr std::string_view kClearSave = "CLEAR-SAVE";
inline constexpr std::string_view kNoShot = "NO-SHOT";
inline constexpr std::string_view kNoPlay = "NO-PLAY";
inline constexpr std::string_view kHold = "HOLD";
inline constexpr std::string_view kEnd = "END";
inline constexpr std::string_view kShootoutGoal = "SHOOTOUT-GOAL";
inline constexpr std::string_view kShootoutMiss = "SHOOTOUT-MISS";
inline constexpr std::string_view kInjury = "INJURY";

// ---- rebound kinds (CurrentRebound) ----
inline constexpr std::string_view kFreeze = "FREEZE";
inline constexpr std::string_view kGoaliePass = "GOALIE-PASS";
inline constexpr std::string_view kReboundShot = "REBOUND-SHOT";
inline constexpr std::string_view kReboundOffenseZone = "REBOUND-OFFENSE-ZONE";
inline constexpr std::string_view kReboundNeutralZone = "REBOUND-NEUTRAL-ZONE";
inline constexpr std::string_view kReboundOutOfPlay = "REBOUND-OUT-OF-PLAY";
inline constexpr std::string_view kDive = "DIVE";
inline constexpr std::string_view kReboundClear = "CLEAR";
inline constexpr std::string_view kReboundDefenseZone = "DEFENSE-ZONE";
inline constexpr std::string_view kReboundSave = "SAVE";
inline constexpr std::string_view kShootoutSave = "SHOOTOUT-SAVE";

// ---- shot kinds (CurrentShotKind); "penetration" is lower case on purpose ----
inline constexpr std::string_view kShotWrist = "WRIST";
inline constexpr std::string_view kShotSlap = "SLAP";
inline constexpr std::string_view kShotOneTimer = "ONETIMER";
inline constexpr std::string_view kShotDeflection = "DEFLECTION";
inline constexpr std::string_view kShotRebound = "REBOUND";
inline constexpr std::string_view kShotReboundShot = "REBOUND-SHOT";
inline constexpr std::string_view kShotRush = "RUSH";
inline constexpr std::string_view kShotBreakaway = "BREAKAWAY";
inline constexpr std::string_view kShotWrapAround = "WRAP-AROUND";
inline constexpr std::string_view kShotLong = "LONG";
inline constexpr std::string_view kShotWeak = "WEAK";
inline constexpr std::string_view kShotGreatPass = "GREATPASS";
inline constexpr std::string_view kShotBadDefense = "BADDEFENSE";
inline constexpr std::string_view kShotEmptyNet = "EMPTY-NET";
inline constexpr std::string_view kShotEmpty = "EMPTY";
inline constexpr std::string_view kShotClearGoal = "CLEAR-GOAL";
inline constexpr std::string_view kShotPenetration = "penetration";

// ---- turnover kinds (CurrentTurnover) ----
inline constexpr std::string_view kTakeaway = "TAKEAWAY";
inline constexpr std::string_view kGiveaway = "GIVEAWAY";
inline constexpr std::string_view kHitTakeaway = "HIT/TAKEAWAY";
inline constexpr std::string_view kLost = "LOST";

// ---- rush types (CurrentRush): attackers, a dash, defenders back ----
inline constexpr std::string_view kRushBreakaway = "1-0";
inline constexpr std::string_view kRush2On1 = "2-1";
inline constexpr std::string_view kRush3On1 = "3-1";
inline constexpr std::string_view kRush3On2 = "3-2";
inline constexpr std::string_view kRush4On1 = "4-1";
inline constexpr std::string_view kRush5On1 = "5-1";

// ---- coaches and game kinds ----
inline constexpr std::string_view kHumanCoach = "H";
inline constexpr std::string_view kComputerCoach = "C";
inline constexpr std::string_view kLeagueGame = "L";
inline constexpr std::string_view kExhibitionGame = "E";
inline constexpr std::string_view kPlayoffGameKind = "P";
inline constexpr std::string_view kPlayUntilNone = "NONE";

// ---- prefix tests ----
inline bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }
// Any faceoff state, with or without zone, side and step.
inline bool IsFaceoffState(std::string_view state) { return StartsWith(state, "FACEOFF"); }
// "OFFENSE", "OFFENSE-ZONE" and "OFFENSE-SHOOTER".
inline bool IsOffenseState(std::string_view state) { return StartsWith(state, "OFFENSE"); }
// The three-letter form some tests use; the same states pass it.
inline bool IsOffState(std::string_view state) { return StartsWith(state, "OFF"); }
inline bool IsDefenseZoneFaceoff(std::string_view state) { return StartsWith(state, "FACEOFF-DEFENSE"); }
inline bool IsNeutralZoneFaceoff(std::string_view state) { return StartsWith(state, "FACEOFF-NEUTRAL"); }
inline bool IsCenterFaceoff(std::string_view state) { return StartsWith(state, "FACEOFF-CENTER"); }
// The zone state together with its retreat variant.
inline bool IsDefenseState(std::string_view state) { return StartsWith(state, "DEFENSE"); }
inline bool IsNeutralState(std::string_view state) { return StartsWith(state, "NEUTRAL"); }
// A result that leaves the puck loose: any clear ("CLEAR", "TO-CLEAR", not
// "CLEAR-GOAL") or any turnover ("TO", "TO-RUSH", ...).
inline bool IsLoosePuckResult(std::string_view result) {
  return result.ends_with(kResultClear) || StartsWith(result, kTurnover);
}
// The same of a whole string, read in words and with no branch: a string's
// buffer holds at least 16 bytes whatever its length, so its first two bytes
// and the five that end it (the first five of a shorter text) are read
// without a test, and the lengths decide only what the reads count for. The
// result is even odds after a play.
template <class Text>
  requires std::same_as<Text, std::string>
bool IsLoosePuckResult(const Text& result) {
  static_assert(kTurnover.size() == 2 && kResultClear.size() == 5);
  const std::size_t n = result.size();
  const char* text = result.data();
  std::uint16_t first = 0, to = 0;
  std::memcpy(&first, text, 2);
  std::memcpy(&to, kTurnover.data(), 2);
  std::uint32_t last4 = 0, clear4 = 0;
  const std::size_t from = n >= 5 ? n - 5 : 0;
  std::memcpy(&last4, text + from, 4);
  std::memcpy(&clear4, kResultClear.data(), 4);
  const unsigned turnover = static_cast<unsigned>(n >= 2) & static_cast<unsigned>(first == to);
  const unsigned clear = static_cast<unsigned>(n >= 5) & static_cast<unsigned>(last4 == clear4) &
                         static_cast<unsigned>(text[from + 4] == kResultClear[4]);
  return (turnover | clear) != 0;
}

// The side digit of a zone faceoff state ("FACEOFF-DEFENSE-2-1" gives 2); 0 when
// the state names no side.
inline int FaceoffStateSide(std::string_view state) {
  if (state.size() < 17 || !IsFaceoffState(state)) return 0;
  const char c = state[16];
  return (c == '1' || c == '2') ? c - '0' : 0;
}

// "FACEOFF-DEFENSE-" + side + "-" + step, and the like.
inline std::string FaceoffState(std::string_view prefix, int side, int step) {
  std::string s(prefix);
  s += static_cast<char>('0' + side);
  s += '-';
  s += static_cast<char>('0' + step);
  return s;
}

}  // namespace kvx::play
