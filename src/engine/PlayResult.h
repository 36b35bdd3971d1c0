#pragma once
// The play results (play::k... in PlayStates.h) as small numbers, and the text
// of a play's result kept together with its number. The routines of a play
// test the result against its codes hundreds of times; with the number kept
// beside the text, each test against a code is one compare of a byte, and a
// test against a list of codes one test of a mask. The text stays the truth
// (saved games and internet updates carry it); the number only follows it,
// set by the same calls that set the text.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#ifdef KVX_CHECK_WATCHES
#include <cstdio>
#include <cstdlib>
#endif

#include "engine/PlayStates.h"
#include "platform/text/PutText.h"

namespace kvx {

// Any text that is no result code is Other (the empty text among them).
enum class Result : std::uint8_t {
  Other, None, OffenseZone, OffenseShooter, Pass, Retreat, MoveUp, Goal, Save, Miss, Block, Clear, Offsides,
  Icing, Turnover, TurnoverDefense, TurnoverNeutral, TurnoverRush, TurnoverClear, Penalty, PenaltyShot, Delay,
  PuckFrozen, ClearGoal, ClearSave, NoShot, NoPlay, Hold, End, ShootoutGoal, ShootoutMiss, Injury,
};

namespace result_detail {

[[gnu::always_inline]] inline bool SameCode(std::string_view text, std::string_view code) {
  return text.size() == code.size() && std::memcmp(text.data(), code.data(), code.size()) == 0;
}

// The number of a result text. Always inline, so that for a code the compiler
// knows it folds to a constant (see CodeOfConstant).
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

namespace result_detail {

// The number of a text the compiler knows (a code written in the source), as
// a constant; Other when the text is not known before the game runs, or is no
// result code.
[[gnu::always_inline]] inline Result CodeOfConstant(std::string_view code) {
  const Result c = ResultOfText(code);
  return __builtin_constant_p(c) ? c : Result::Other;
}
// The number of any text: folded for a known code, worked out otherwise.
[[gnu::always_inline]] inline Result CodeOf(std::string_view text) {
  const Result c = ResultOfText(text);
  return __builtin_constant_p(c) ? c : ResultOf(text);
}

}  // namespace result_detail

// A result text with its number beside it. It reads as the text; it is set
// only through its own calls, which set the number with it.
class PlayResultText {
 public:
  PlayResultText() = default;

  const std::string& Text() const { return text_; }
  operator const std::string&() const { return text_; }
  operator std::string_view() const { return text_; }
  // The number of the text, one load.
  Result Code() const {
#ifdef KVX_CHECK_WATCHES
    if (ResultOf(text_) != code_) {
      std::fprintf(stderr, "result text \"%s\" kept with a stale number\n", text_.c_str());
      std::abort();
    }
#endif
    return code_;
  }

  // Sets the text in the buffer it has (as PutText), and its number.
  [[gnu::always_inline]] void assign(std::string_view text) {
    PutText(text_, text);
    code_ = result_detail::CodeOf(text);
  }
  [[gnu::always_inline]] void assign(const PlayResultText& other) {
    if (&other == this) return;
    PutText(text_, other.text_);
    code_ = other.code_;
  }
  [[gnu::always_inline]] PlayResultText& operator=(std::string_view text) {
    assign(text);
    return *this;
  }
  [[gnu::always_inline]] PlayResultText& operator=(const char* text) {
    assign(std::string_view(text));
    return *this;
  }
  [[gnu::always_inline]] PlayResultText& operator=(const std::string& text) {
    assign(std::string_view(text));
    return *this;
  }
  void clear() {
    text_.clear();
    code_ = Result::Other;
  }

  bool empty() const { return text_.empty(); }
  std::size_t size() const { return text_.size(); }
  const char* data() const { return text_.data(); }
  const char* c_str() const { return text_.c_str(); }

  // Whether the text equals a code. A code written in the source is compared
  // by its number; any other text by its characters.
  [[gnu::always_inline]] bool Is(std::string_view code) const {
    const Result c = result_detail::CodeOfConstant(code);
    if (c != Result::Other) return Code() == c;
    return result_detail::SameCode(text_, code);
  }
  friend bool operator==(const PlayResultText& a, const PlayResultText& b) { return a.text_ == b.text_; }
  [[gnu::always_inline]] friend bool operator==(const PlayResultText& a, std::string_view code) { return a.Is(code); }
  [[gnu::always_inline]] friend bool operator==(const PlayResultText& a, const char* code) {
    return a.Is(std::string_view(code));
  }
  [[gnu::always_inline]] friend bool operator==(const PlayResultText& a, const std::string& code) {
    return a.Is(std::string_view(code));
  }

 private:
  std::string text_;
  Result code_ = Result::Other;
};

// The number of a kept result text: the one it keeps.
inline Result ResultOf(const PlayResultText& r) { return r.Code(); }

}  // namespace kvx
