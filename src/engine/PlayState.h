#pragma once
// The text of the play's state kept together with a small number telling which
// state it is (see CodedText.h): the routines of a play test the state against
// its codes and prefixes hundreds of times, and a prefix family is one test of
// a mask too. Faceoff states are built from parts, and set the number as well.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/CodedText.h"
#include "engine/PlayStates.h"

namespace kvx {

// The exact state codes, then the families of other texts the prefix tests
// tell apart (any other text that starts with "FACEOFF", "OFFENSE", "DEFENSE"
// or "NEUTRAL"), then Other (the empty text among them).
enum class State : std::uint8_t {
  Offense, FaceoffCenter1, FaceoffCenter2, FaceoffCenter, DefenseZone, NeutralZone, OffenseZone, OffenseShooter,
  Rush, DefenseZoneRetreat, NeutralZoneRetreat, PenaltyShot, Shootout, ContinueBox,
  FaceoffOther, OffenseOther, DefenseOther, NeutralOther, Other,
};

namespace state_detail {

using coded_text::SameCode;

[[gnu::always_inline]] inline bool Starts(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && std::memcmp(text.data(), prefix.data(), prefix.size()) == 0;
}

// The number of a state text. Always inline, so that for a code the compiler
// knows it folds to a constant (see CodedText::CodeOfConstant).
[[gnu::always_inline]] inline State StateOfText(std::string_view t) {
  using namespace play;
  // The exact codes by length first: each length holds at most five of them.
  switch (t.size()) {
    case 4:
      if (SameCode(t, kRush)) return State::Rush;
      break;
    case 7:
      if (SameCode(t, kOffense)) return State::Offense;
      break;
    case 8:
      if (SameCode(t, kShootout)) return State::Shootout;
      break;
    case 12:
      if (SameCode(t, kDefenseZone)) return State::DefenseZone;
      if (SameCode(t, kNeutralZone)) return State::NeutralZone;
      if (SameCode(t, kOffenseZone)) return State::OffenseZone;
      if (SameCode(t, kPenaltyShot)) return State::PenaltyShot;
      if (SameCode(t, kContinueBox)) return State::ContinueBox;
      break;
    case 14:
      if (SameCode(t, kFaceoffCenter)) return State::FaceoffCenter;
      break;
    case 15:
      if (SameCode(t, kOffenseShooter)) return State::OffenseShooter;
      break;
    case 16:
      if (SameCode(t, kFaceoffCenter1)) return State::FaceoffCenter1;
      if (SameCode(t, kFaceoffCenter2)) return State::FaceoffCenter2;
      break;
    case 20:
      if (SameCode(t, kDefenseZoneRetreat)) return State::DefenseZoneRetreat;
      if (SameCode(t, kNeutralZoneRetreat)) return State::NeutralZoneRetreat;
      break;
    default: break;
  }
  return Starts(t, "FACEOFF")   ? State::FaceoffOther
         : Starts(t, "OFFENSE") ? State::OffenseOther
         : Starts(t, "DEFENSE") ? State::DefenseOther
         : Starts(t, "NEUTRAL") ? State::NeutralOther
                                : State::Other;
}

}  // namespace state_detail

// The number of a state text.
inline State StateOf(std::string_view t) { return state_detail::StateOfText(t); }

// Whether a number stands for one text only.
constexpr bool IsExactState(State c) { return c < State::FaceoffOther; }

template <class... States>
constexpr std::uint32_t StateMask(States... set) {
  return ((std::uint32_t{1} << static_cast<unsigned>(set)) | ...);
}
// The numbers of the texts each prefix test passes.
inline constexpr std::uint32_t kFaceoffStates =
    StateMask(State::FaceoffCenter1, State::FaceoffCenter2, State::FaceoffCenter, State::FaceoffOther);
inline constexpr std::uint32_t kOffenseStates =
    StateMask(State::Offense, State::OffenseZone, State::OffenseShooter, State::OffenseOther);
inline constexpr std::uint32_t kDefenseStates =
    StateMask(State::DefenseZone, State::DefenseZoneRetreat, State::DefenseOther);
inline constexpr std::uint32_t kNeutralStates =
    StateMask(State::NeutralZone, State::NeutralZoneRetreat, State::NeutralOther);

// What a state text is for CodedText.
struct StateCodes {
  using Code = State;
  static constexpr State Other = State::Other;
  static constexpr const char* kWhat = "state";
  [[gnu::always_inline]] static State OfText(std::string_view t) { return state_detail::StateOfText(t); }
  static constexpr State (*Of)(std::string_view) = &StateOf;
  static constexpr bool IsExact(State c) { return IsExactState(c); }
};

// A state text with its number beside it. It reads as the text; it is set
// only through its own calls, which set the number with it.
class PlayStateText : public CodedText<StateCodes> {
 public:
  using CodedText::operator=;

  // A faceoff state built from its parts (as play::FaceoffState): prefix,
  // side digit, "-", step digit.
  void AssignFaceoff(std::string_view prefix, int side, int step) {
    text_.assign(prefix);
    text_ += static_cast<char>('0' + side);
    text_ += '-';
    text_ += static_cast<char>('0' + step);
    code_ = StateOf(text_);
  }
  // Sets the last character (the step of a faceoff state), and the number.
  void SetLastChar(char c) {
    text_.back() = c;
    code_ = StateOf(text_);
  }
};

// The number of a kept state text: the one it keeps.
inline State StateOf(const PlayStateText& t) { return t.Code(); }

namespace play {

// The prefix tests of a kept state text, by its number.
inline bool IsFaceoffState(const PlayStateText& state) { return state.In(kFaceoffStates); }
inline bool IsOffenseState(const PlayStateText& state) { return state.In(kOffenseStates); }
inline bool IsDefenseState(const PlayStateText& state) { return state.In(kDefenseStates); }
inline bool IsNeutralState(const PlayStateText& state) { return state.In(kNeutralStates); }

}  // namespace play

}  // namespace kvx
