#pragma once
// The text of the play's state kept together with a small number telling which
// state it is. The routines of a play test the state against its codes and
// prefixes hundreds of times; with the number kept beside the text, a test
// against a code is one compare of a byte, and a test against a list of codes
// or a prefix family one test of a mask. The text stays the truth (saved games
// and internet updates carry it, faceoff states are built from parts); the
// number only follows it, set by the same calls that set the text.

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

// The exact state codes, then the families of other texts the prefix tests
// tell apart (any other text that starts with "FACEOFF", "OFFENSE", "DEFENSE"
// or "NEUTRAL"), then Other (the empty text among them).
enum class State : std::uint8_t {
  Offense, FaceoffCenter1, FaceoffCenter2, FaceoffCenter, DefenseZone, NeutralZone, OffenseZone, OffenseShooter,
  Rush, DefenseZoneRetreat, NeutralZoneRetreat, PenaltyShot, Shootout, ContinueBox,
  FaceoffOther, OffenseOther, DefenseOther, NeutralOther, Other,
};

namespace state_detail {

[[gnu::always_inline]] inline bool SameCode(std::string_view text, std::string_view code) {
  return text.size() == code.size() && std::memcmp(text.data(), code.data(), code.size()) == 0;
}
[[gnu::always_inline]] inline bool Starts(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && std::memcmp(text.data(), prefix.data(), prefix.size()) == 0;
}

// The number of a state text. Always inline, so that for a code the compiler
// knows it folds to a constant (see CodeOfConstant).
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

namespace state_detail {

// The number of a text the compiler knows (a code written in the source), as
// a constant; Other when the text is not known before the game runs.
[[gnu::always_inline]] inline State CodeOfConstant(std::string_view code) {
  const State c = StateOfText(code);
  return __builtin_constant_p(c) ? c : State::Other;
}
// The number of any text: folded for a known code, worked out otherwise.
[[gnu::always_inline]] inline State CodeOf(std::string_view text) {
  const State c = StateOfText(text);
  return __builtin_constant_p(c) ? c : StateOf(text);
}

}  // namespace state_detail

// A state text with its number beside it. It reads as the text; it is set
// only through its own calls, which set the number with it.
class PlayStateText {
 public:
  PlayStateText() = default;

  const std::string& Text() const { return text_; }
  operator const std::string&() const { return text_; }
  operator std::string_view() const { return text_; }
  // The number of the text, one load.
  State Code() const {
#ifdef KVX_CHECK_WATCHES
    if (StateOf(text_) != code_) {
      std::fprintf(stderr, "state text \"%s\" kept with a stale number\n", text_.c_str());
      std::abort();
    }
#endif
    return code_;
  }
  // Whether the number is one of a mask's.
  bool In(std::uint32_t mask) const { return ((std::uint32_t{1} << static_cast<unsigned>(Code())) & mask) != 0; }

  // Sets the text in the buffer it has (as PutText), and its number.
  [[gnu::always_inline]] void assign(std::string_view text) {
    PutText(text_, text);
    code_ = state_detail::CodeOf(text);
  }
  [[gnu::always_inline]] void assign(const PlayStateText& other) {
    if (&other == this) return;
    PutText(text_, other.text_);
    code_ = other.code_;
  }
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
  [[gnu::always_inline]] PlayStateText& operator=(std::string_view text) {
    assign(text);
    return *this;
  }
  [[gnu::always_inline]] PlayStateText& operator=(const char* text) {
    assign(std::string_view(text));
    return *this;
  }
  [[gnu::always_inline]] PlayStateText& operator=(const std::string& text) {
    assign(std::string_view(text));
    return *this;
  }
  void clear() {
    text_.clear();
    code_ = State::Other;
  }

  bool empty() const { return text_.empty(); }
  std::size_t size() const { return text_.size(); }
  const char* data() const { return text_.data(); }
  const char* c_str() const { return text_.c_str(); }
  char operator[](std::size_t i) const { return text_[i]; }
  char back() const { return text_.back(); }
  std::size_t capacity() const { return text_.capacity(); }
  void reserve(std::size_t n) { text_.reserve(n); }
  // The string that holds the text, emptied: a renewed state takes its buffer
  // over, and it stays empty, as the number tells.
  std::string& EmptiedBuffer() {
    clear();
    return text_;
  }

  // Whether the text equals a code. A code written in the source is compared
  // by its number; any other text by its characters.
  [[gnu::always_inline]] bool Is(std::string_view code) const {
    const State c = state_detail::CodeOfConstant(code);
    if (IsExactState(c)) return Code() == c;
    return state_detail::SameCode(text_, code);
  }
  friend bool operator==(const PlayStateText& a, const PlayStateText& b) { return a.text_ == b.text_; }
  [[gnu::always_inline]] friend bool operator==(const PlayStateText& a, std::string_view code) { return a.Is(code); }
  [[gnu::always_inline]] friend bool operator==(const PlayStateText& a, const char* code) {
    return a.Is(std::string_view(code));
  }
  [[gnu::always_inline]] friend bool operator==(const PlayStateText& a, const std::string& code) {
    return a.Is(std::string_view(code));
  }

 private:
  std::string text_;
  State code_ = State::Other;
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
