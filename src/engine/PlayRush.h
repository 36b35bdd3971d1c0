#pragma once
// The kinds of rush (play::kRush... in PlayStates.h) as small numbers, and the
// text of the play's rush kept together with its number (see CodedText.h): the
// routines of a rush test its kind again and again, a breakaway above all.

#include <cstdint>
#include <string_view>

#include "engine/CodedText.h"
#include "engine/PlayStates.h"

namespace kvx {

// Any text that is no rush code is Other (the empty text among them).
enum class RushKind : std::uint8_t { Other, Breakaway, TwoOnOne, ThreeOnOne, ThreeOnTwo, FourOnOne, FiveOnOne };

namespace rush_detail {

using coded_text::SameCode;

// The number of a rush text. Always inline, so that for a code the compiler
// knows it folds to a constant (see CodedText::CodeOfConstant).
[[gnu::always_inline]] inline RushKind RushOfText(std::string_view r) {
  using namespace play;
  // Every code is three characters long.
  if (r.size() != 3) return RushKind::Other;
  return SameCode(r, kRushBreakaway) ? RushKind::Breakaway
         : SameCode(r, kRush2On1)    ? RushKind::TwoOnOne
         : SameCode(r, kRush3On1)    ? RushKind::ThreeOnOne
         : SameCode(r, kRush3On2)    ? RushKind::ThreeOnTwo
         : SameCode(r, kRush4On1)    ? RushKind::FourOnOne
         : SameCode(r, kRush5On1)    ? RushKind::FiveOnOne
                                     : RushKind::Other;
}

}  // namespace rush_detail

// The number of a rush text; any other text is Other.
inline RushKind RushOf(std::string_view r) { return rush_detail::RushOfText(r); }

// What a rush text is for CodedText.
struct RushCodes {
  using Code = RushKind;
  static constexpr RushKind Other = RushKind::Other;
  static constexpr const char* kWhat = "rush";
  [[gnu::always_inline]] static RushKind OfText(std::string_view r) { return rush_detail::RushOfText(r); }
  static constexpr RushKind (*Of)(std::string_view) = &RushOf;
  // Every rush code stands for one text.
  static constexpr bool IsExact(RushKind c) { return c != RushKind::Other; }
};

// A rush text with its number beside it. It reads as the text; it is set only
// through its own calls, which set the number with it.
using PlayRushText = CodedText<RushCodes>;

}  // namespace kvx
