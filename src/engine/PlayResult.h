#pragma once
// The play results (play::k... in PlayStates.h) as small numbers, and the text
// of a play's result kept together with its number (see CodedText.h): the
// routines of a play test the result against its codes hundreds of times.

#include <cstdint>
#include <string_view>

#include "engine/CodedText.h"
#include "engine/PlayStates.h"

namespace kvx {

// Any text that is no result code is Other (the empty text among them).
enum class Result : std::uint8_t {
  Other, None, OffenseZone, OffenseShooter, Pass, Retreat, MoveUp, Goal, Save, Miss, Block, Clear, Offsides,
  Icing, Turnover, TurnoverDefense, TurnoverNeutral, TurnoverRush, TurnoverClear, Penalty, PenaltyShot, Delay,
  PuckFrozen, ClearGoal, ClearSave, NoShot, NoPlay, Hold, End, ShootoutGoal, ShootoutMiss, Injury,
};

namespace result_detail {

using coded_text::SameCode;

// The number of a result text. Always inline, so that for a code the compiler
// knows it folds to a constant (see CodedText::CodeOfConstant).
[[gnu::always_inline]] inline Result ResultOfText(std::string_view r) {
  using namespace play;
  // By length first: each length holds at most six codes.
  switch (r.size()) {
    case 2: return SameCode(r, kTurnover) ? Result::Turnover : Result::Other;
    case 3: return SameCode(r, kEnd) ? Result::End : Result::Other;
    case 4:
      return SameCode(r, kNone)           ? Result::None
             : SameCode(r, kResultPass)   ? Result::Pass
             : SameCode(r, kGoal)         ? Result::Goal
             : SameCode(r, kSave)         ? Result::Save
             : SameCode(r, kMiss)         ? Result::Miss
             : SameCode(r, kHold)         ? Result::Hold
                                          : Result::Other;
    case 5:
      return SameCode(r, kBlock)         ? Result::Block
             : SameCode(r, kResultClear) ? Result::Clear
             : SameCode(r, kIcing)       ? Result::Icing
             : SameCode(r, kDelay)       ? Result::Delay
                                         : Result::Other;
    case 6: return SameCode(r, kInjury) ? Result::Injury : Result::Other;
    case 7:
      return SameCode(r, kResultRetreat)  ? Result::Retreat
             : SameCode(r, kMoveUp)       ? Result::MoveUp
             : SameCode(r, kPenalty)      ? Result::Penalty
             : SameCode(r, kTurnoverRush) ? Result::TurnoverRush
             : SameCode(r, kNoShot)       ? Result::NoShot
             : SameCode(r, kNoPlay)       ? Result::NoPlay
                                          : Result::Other;
    case 8:
      return SameCode(r, kOffsides)        ? Result::Offsides
             : SameCode(r, kTurnoverClear) ? Result::TurnoverClear
                                           : Result::Other;
    case 10:
      return SameCode(r, kTurnoverDefense)   ? Result::TurnoverDefense
             : SameCode(r, kTurnoverNeutral) ? Result::TurnoverNeutral
             : SameCode(r, kClearGoal)       ? Result::ClearGoal
             : SameCode(r, kClearSave)       ? Result::ClearSave
                                             : Result::Other;
    case 11: return SameCode(r, kPuckFrozen) ? Result::PuckFrozen : Result::Other;
    case 12:
      return SameCode(r, kResultOffenseZone)    ? Result::OffenseZone
             : SameCode(r, kResultPenaltyShot) ? Result::PenaltyShot
                                               : Result::Other;
    case 13:
      return SameCode(r, kShootoutGoal)   ? Result::ShootoutGoal
             : SameCode(r, kShootoutMiss) ? Result::ShootoutMiss
                                          : Result::Other;
    case 15: return SameCode(r, kResultOffenseShooter) ? Result::OffenseShooter : Result::Other;
    default: return Result::Other;
  }
}

}  // namespace result_detail

// The number of a result text; any other text is Other.
inline Result ResultOf(std::string_view r) { return result_detail::ResultOfText(r); }

// What a result text is for CodedText.
struct ResultCodes {
  using Code = Result;
  static constexpr Result Other = Result::Other;
  static constexpr const char* kWhat = "result";
  [[gnu::always_inline]] static Result OfText(std::string_view r) { return result_detail::ResultOfText(r); }
  static constexpr Result (*Of)(std::string_view) = &ResultOf;
  // Every result code stands for one text.
  static constexpr bool IsExact(Result c) { return c != Result::Other; }
};

// A result text with its number beside it. It reads as the text; it is set
// only through its own calls, which set the number with it.
using PlayResultText = CodedText<ResultCodes>;

// The number of a kept result text: the one it keeps.
inline Result ResultOf(const PlayResultText& r) { return r.Code(); }

}  // namespace kvx
