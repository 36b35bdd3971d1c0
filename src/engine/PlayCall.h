#pragma once
// The play calls (play::k... in PlayStates.h) as small numbers, and the text of
// the play's call kept together with its number (see CodedText.h): the
// routines that weigh and tell a play test the call against its codes again
// and again.

#include <cstdint>
#include <string_view>

#include "engine/CodedText.h"
#include "engine/PlayStates.h"

namespace kvx {

// Any text that is no call code is Other (the empty text among them). The
// first numbers, up to Rush, are play::CallCode's (engine/PlayCodes.h).
enum class CallKind : std::uint8_t {
  Other, Balanced, Safe, Aggressive, SkatePass, DumpChase, Clear, Shoot, Pass, PassSafe, Penetrate, Retreat,
  PlayShoot, PlayTo, Rush, Advance, EndPeriod, DrawForward, DrawBack,
};

namespace call_detail {

using coded_text::SameCode;

// The number of a call text. Always inline, so that for a code the compiler
// knows it folds to a constant (see CodedText::CodeOfConstant).
[[gnu::always_inline]] inline CallKind CallOfText(std::string_view c) {
  using namespace play;
  // By length first: each length holds at most four codes.
  switch (c.size()) {
    case 4:
      return SameCode(c, kSafe)       ? CallKind::Safe
             : SameCode(c, kPass)     ? CallKind::Pass
             : SameCode(c, kRushCall) ? CallKind::Rush
                                      : CallKind::Other;
    case 5: return SameCode(c, kClear) ? CallKind::Clear : SameCode(c, kShoot) ? CallKind::Shoot : CallKind::Other;
    case 7:
      return SameCode(c, kAdvance)   ? CallKind::Advance
             : SameCode(c, kRetreat) ? CallKind::Retreat
             : SameCode(c, kPlayTo)  ? CallKind::PlayTo
                                     : CallKind::Other;
    case 8: return SameCode(c, kBalanced) ? CallKind::Balanced : CallKind::Other;
    case 9:
      return SameCode(c, kPassSafe)    ? CallKind::PassSafe
             : SameCode(c, kPenetrate) ? CallKind::Penetrate
             : SameCode(c, kEndPeriod) ? CallKind::EndPeriod
             : SameCode(c, kDrawBack)  ? CallKind::DrawBack
                                       : CallKind::Other;
    case 10:
      return SameCode(c, kAggressive)  ? CallKind::Aggressive
             : SameCode(c, kSkatePass) ? CallKind::SkatePass
             : SameCode(c, kDumpChase) ? CallKind::DumpChase
             : SameCode(c, kPlayShoot) ? CallKind::PlayShoot
                                       : CallKind::Other;
    case 12: return SameCode(c, kDrawForward) ? CallKind::DrawForward : CallKind::Other;
    default: return CallKind::Other;
  }
}

}  // namespace call_detail

// The number of a call text; any other text is Other.
inline CallKind CallOf(std::string_view c) { return call_detail::CallOfText(c); }

// What a call text is for CodedText.
struct CallCodes {
  using Code = CallKind;
  static constexpr CallKind Other = CallKind::Other;
  static constexpr const char* kWhat = "call";
  [[gnu::always_inline]] static CallKind OfText(std::string_view c) { return call_detail::CallOfText(c); }
  static constexpr CallKind (*Of)(std::string_view) = &CallOf;
  // Every call code stands for one text.
  static constexpr bool IsExact(CallKind c) { return c != CallKind::Other; }
};

// A call text with its number beside it. It reads as the text; it is set only
// through its own calls, which set the number with it.
using PlayCallText = CodedText<CallCodes>;

}  // namespace kvx
