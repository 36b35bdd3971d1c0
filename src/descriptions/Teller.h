#pragma once
// What every description routine works with: the game, its state, the phrase
// table, and the small steps the routines repeat (draws, phrases by a uniform
// or a skewed variant, adding or rewriting the current play line, team names).
// Lines always go through the game state's guarded writers, so a long play
// never writes past the play's line buffer.

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <cstring>
#ifdef KVX_CHECK_WATCHES
#include <cstdio>
#include <cstdlib>
#endif
#include <string>
#include <string_view>
#include <utility>

#include "descriptions/PhraseTable.h"
#include "engine/Game.h"
#include "engine/WriterHelpers.h"
#include "platform/records/FixedTypes.h"
#include "platform/text/Basic.h"
#include "platform/text/SameText.h"
#include "platform/text/TextPart.h"

namespace kvx {

using namespace std::string_view_literals;

struct Teller {
  Game& game;
  GameState& s;
  const PhraseTable& table;

  Teller(Game& g, const PhraseTable& t) : game(g), s(g.State), table(t) {}

  // RandomInt(n) for the ranges the descriptions draw from: every one is at
  // least 1 and far below 2^29 (the largest is 1000), so the range test that
  // RandomInt makes for any n is left out; the checking build still makes it.
  // Always inline: the descriptions draw over a thousand times a game, and a
  // call costs more than the draw.
  [[gnu::always_inline]] int R(int n) {
    CheckDrawRange(n);
    RandomState& random = game.Random;
    if (!random.Scripting()) [[likely]]
      return WholeFromBits(random.NextBits(), n);
    return RandomIntSlow(random, n);
  }
  double Unit() { return game.Rnd(); }
  static void CheckDrawRange([[maybe_unused]] int n) {
#ifdef KVX_CHECK_WATCHES
    if (n < 1 || n >= (1 << 29)) {
      std::fprintf(stderr, "descriptions: a draw over a range of %d\n", n);
      std::abort();
    }
#endif
  }

  // Phrase n with a uniform variant (RandomInt(20)). The text stays in the
  // table: callers read it, or copy it where they keep it.
  const std::string& P(int n) {
    const int v = R(kPhraseVariants);
    return table.Phrases(v, n);
  }
  // Phrase n with a variant skewed to the first ones.
  const std::string& PS(int n) {
    const int v = PickPhraseVariant(game.Random);
    return table.Phrases(v, n);
  }
  // One of the possession phrases 100..102 ("has control", "has the puck", "in
  // possession"): the phrase number is drawn before its variant.
  const std::string& Possession() {
    const int n = 99 + R(3);
    return P(n);
  }

  static int Side(int side) { return writer::ValidSide(side); }

  // The parts of a joined text, as a braced list: its length is a constant of
  // each call, so the loops over the parts unroll.
  template <std::size_t N>
  using Parts = TextPart[N];

  // Joins the parts (evaluated left to right) in the game's reused text buffer
  // and returns a view of it, valid until the next Cat. No part may be a view of
  // an earlier Cat.
  template <std::size_t N>
  std::string_view Cat(const Parts<N>& parts) {
    std::string& text = s.DescriptionText;
    Join(text, parts);
    return text;
  }

  // The line a new one takes: one past the last, from 1, or the last again
  // once the play's lines are full (n < capacity ? max(n + 1, 1) : n), in
  // minimums and maximums the compiler picks without a jump.
  static int NextPlace(int n) { return std::max(std::min(n + 1, std::max(n, kPbpLineCapacity)), 1); }
  // Appends a line and returns its index: AddPbpLine, with the text written
  // over the line's own buffer as PutPart writes it. The buffers are reused
  // play after play, so most texts fit the one they land in and cost two word
  // moves, not a general assignment. A text may view the line it replaces
  // (the last line, when the play's lines are full): it is moved in place.
  int Add(const TextPart& text, int side) {
    const int n = s.PbpLineCount;
    const int next = NextPlace(n);
    s.PbpLineCount = next;
    PutPart(s.PbpLines(next), text);
    s.PbpLineSide(next) = side;
    return next;
  }
  // Add(Cat(parts), side) without the copy through the shared buffer: the parts
  // are joined straight into the new line. The usual parts fit the line's
  // buffer and none of them views it: one test settles both.
  template <std::size_t N>
  int AddCat(const Parts<N>& parts, int side) {
    const int next = NextPlace(s.PbpLineCount);
    std::string& line = s.PbpLines(next);
    const std::size_t total = PartsLength(parts, N);
    if (!JoinsWithin(line, parts, total)) [[unlikely]]
      return AddCatAnew(parts, side);
    // The count and side as AddPbpLine sets them.
    s.PbpLineCount = next;
    JoinPartsWithin(line, parts, N, total);
    s.PbpLineSide(next) = side;
    return next;
  }
  // Replace(Cat(parts)), joined straight into the current line.
  template <std::size_t N>
  void ReplaceCat(const Parts<N>& parts) {
    std::string& line = s.PbpLines(Cur());
    const std::size_t total = PartsLength(parts, N);
    const bool within = JoinsWithin(line, parts, total);
    if ((s.PbpLineCount < 1) | !within) [[unlikely]] {
      ReplaceCatAnew(parts);
      return;
    }
    JoinPartsWithin(line, parts, N, total);
  }
  // Sets line i (a line of the play) to the parts joined, in the line's own
  // buffer, where joining in the shared buffer and copying cost a library
  // assignment besides; parts that view the line go the shared buffer's way.
  template <std::size_t N>
  void SetLineCat(int i, const Parts<N>& parts) {
    std::string& line = s.PbpLines(i);
    if (Overlaps(line, parts)) [[unlikely]] {
      const std::string_view text = Cat(parts);
      line.assign(text.data(), text.size());
      return;
    }
    Join(line, parts);
  }
  // AddCat and ReplaceCat for the parts that do not fit, view the line, or
  // find no line to replace.
  template <std::size_t N>
  [[gnu::noinline]] int AddCatAnew(const Parts<N>& parts, int side) {
    const int next = NextPlace(s.PbpLineCount);
    std::string& line = s.PbpLines(next);
    if (Overlaps(line, parts)) return Add(Cat(parts), side);
    s.PbpLineCount = next;
    Join(line, parts);
    s.PbpLineSide(next) = side;
    return next;
  }
  template <std::size_t N>
  [[gnu::noinline]] void ReplaceCatAnew(const Parts<N>& parts) {
    if (s.PbpLineCount < 1) {
      AddCat(parts, 0);
      return;
    }
    std::string& line = s.PbpLines(Cur());
    if (Overlaps(line, parts)) Replace(Cat(parts));
    else Join(line, parts);
  }
  // Whether the parts, of length total, fit the text's buffer with the room a
  // join writes past them, and none of them views it.
  template <std::size_t N>
  static bool JoinsWithin(const std::string& text, const Parts<N>& parts, std::size_t total) {
    const bool inside = Overlaps(text, parts);
    const bool fits = total + kJoinSlack <= text.capacity();
    return !inside & fits;
  }
  // Whether any part views the text's own buffer (joining in place would read
  // what it overwrites).
  template <std::size_t N>
  static bool Overlaps(const std::string& text, const Parts<N>& parts) {
    // A view of the text starts inside its buffer (one unsigned comparison; an
    // empty part that happens to point there only costs the slower road).
    const auto begin = reinterpret_cast<std::uintptr_t>(text.data());
    const std::size_t room = text.capacity() + 1;
    bool inside = false;
#pragma GCC unroll 8
    for (std::size_t k = 0; k < N; ++k)
      inside |= reinterpret_cast<std::uintptr_t>(parts[k].data()) - begin < room;
    return inside;
  }
  template <std::size_t N>
  static void Join(std::string& text, const Parts<N>& parts) {
    JoinParts(text, parts, N);
  }
  int Add(const TextPart& text) { return Add(text, s.PbpLineSide(Cur())); }
  // The index of the current line (0 when the play has none yet).
  int Cur() const { return GameState::ClampIndex(s.PbpLineCount, kPbpLineCapacity); }
  // The current line, read: through the lines' read-only access, which leaves
  // their mark of the lines written as it is (a read needs no emptying).
  const std::string& Line() const { return std::as_const(s).PbpLines(Cur()); }
  std::string& LineAt(int i) { return s.PbpLines(GameState::ClampIndex(i, kPbpLineCapacity)); }
  // Rewrites the current line (adds one when the play has none).
  void Replace(const TextPart& text) {
    if (s.PbpLineCount < 1) {
      Add(text, 0);
      return;
    }
    PutPart(s.PbpLines(Cur()), text);
  }
  // Replace(TrimmedView(Line())): trims the current line in place. Most lines
  // have no blank at either end: those are left as they are instead of being
  // written over themselves.
  void TrimLine() {
    const std::string& line = Line();
    if (s.PbpLineCount < 1 || (!line.empty() && (line.front() == ' ' || line.back() == ' ')))
      Replace(TrimmedView(line));
  }
  // The play's summary lines are read only where the play is presented to a
  // human coach (the box log, the summary view); a play of two computer
  // coaches drops them unread. Such a play still counts each summary line, so
  // every one keeps its place, but writes none of their texts. Asked of the
  // coaches (writer::SummariesRead), not of AllComputer, which is still clear
  // while the play's result is described (icing, offside, goals).
  bool SummariesRead() const { return writer::SummariesRead(game); }
  // The texts only the game screen's narration would speak (the narrator's
  // sentence of a shot, a line's words and its faceoff words): a game no
  // window shows (every instant game) neither joins nor keeps them.
  bool Narrated() const { return game.Display.GameScreenVisible(); }
  int CountSummaryLine() { return writer::NextLinePlace(s.SummaryLineCount, kSummaryLineCapacity); }
  void SetSide(int side) { s.PbpLineSide(Cur()) = side; }
  void SetKind(int kind) { s.PbpLineKind(Cur()) = kind; }
  void SetKind2(int kind) { s.PbpLineKind2(Cur()) = kind; }
  void Pause(int side) { Add("..", side); }
  bool PrevIsPause() const { return s.PbpLineCount >= 2 && writer::Is(std::as_const(s).PbpLines(Cur() - 1), ".."); }
  bool FirstOrAfterPause() const { return s.PbpLineCount <= 1 || PrevIsPause(); }

  const TeamRecord& Team(int side) const {
    return game.League.Teams(std::clamp(s.SideTeam(Side(side)), 0, kMaxTeams));
  }
  // Views into the league's team records, which no description changes.
  std::string_view City(int side) const { return FieldText(Team(side).City); }
  std::string_view Nickname(int side) const { return FieldText(Team(side).Nickname); }
  std::string_view AltNickname(int side) const {
    const int team = std::clamp(s.SideTeam(Side(side)), 1, kMaxTeams);
    return FieldText(game.League.GamePlans(team).AlternateNickname);
  }
  const std::string& Name(int side, int slot) const {
    return s.PlayerNames(Side(side), std::clamp(slot, 0, kRosterSlots));
  }
  // A player's short name for the texts that use it; his display name when his
  // record has none.
  std::string_view ShortName(int side, int slot) {
    const std::string_view n = FieldText(Player(side, slot).ShortName);
    return n.empty() ? std::string_view(Name(side, slot)) : n;
  }
  PlayerRecord& Player(int side, int slot) { return s.SidePlayers(Side(side), std::clamp(slot, 0, kRosterSlots)); }

  // A line names a player when, trimmed, it begins or ends with his name.
  // Whether a line names the player is as good as a coin toss, and most lines
  // have no blank at either end: the usual line takes one test for its length,
  // one for its ends, and compares both places without a test between them.
  static bool Names(std::string_view line, std::string_view name) {
    const std::size_t n = name.size();
    // No name, or one longer than the whole line (trimming only shortens it):
    // n - 1 wraps round for the empty name.
    if (n - 1 >= line.size()) return false;
    std::size_t first = 0, last = line.size();
    const bool blankFront = line.front() == ' ';
    const bool blankBack = line.back() == ' ';
    if (blankFront | blankBack) [[unlikely]] {
      while (first < last && line[first] == ' ') ++first;
      while (last > first && line[last - 1] == ' ') --last;
      if (last - first < n) return false;
    }
    const char* begin = line.data() + first;
    const char* end = line.data() + last - n;
    const bool atBegin = SameShort(begin, name.data(), n);
    const bool atEnd = SameShort(end, name.data(), n);
    return atBegin | atEnd;
  }
  // Whether text is first + " " + last.
  static bool IsFullName(std::string_view text, std::string_view first, std::string_view last) {
    return text.size() == first.size() + 1 + last.size() && text.starts_with(first) && text[first.size()] == ' ' &&
           text.ends_with(last);
  }
  // Trim(text) without the copy.
  static std::string_view TrimmedView(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
  }
  // Trim(field.Text()) without the copies: trailing blanks and the zero bytes of
  // a never-written record go, then leading blanks.
  template <std::size_t N>
  static std::string_view FieldText(const FixedString<N>& field) {
    return writer::TrimmedField(field);
  }
  bool LineNames(int i, std::string_view name) {
    return i >= 1 && i <= std::min(s.PbpLineCount, kPbpLineCapacity) && Names(std::as_const(s).PbpLines(i), name);
  }
};

// The teller of a description begun while no script waits. Scripts are set
// between descriptions (by tests), never during one, so such a description
// draws from the generator to its end, and its draws test for no script: a
// test at each of the thousand draws a game is a jump of its own, and many of
// them are mispredicted among the play's other jumps. The description routines
// are compiled for both tellers: an instant game takes this one's copies, and
// the scripted teller's lie unused beside them.
struct PlainTeller : Teller {
  using Teller::Teller;

  // The teller's draws, which test for a script, are hidden by these.
  [[gnu::always_inline]] int R(int n) {
    CheckDrawRange(n);
#ifdef KVX_CHECK_WATCHES
    if (game.Random.Scripting()) {
      std::fprintf(stderr, "descriptions: a script began during a description\n");
      std::abort();
    }
#endif
    return WholeFromBits(game.Random.NextBits(), n);
  }
  const std::string& P(int n) {
    const int v = R(kPhraseVariants);
    return table.Phrases(v, n);
  }
  const std::string& Possession() {
    const int n = 99 + R(3);
    return P(n);
  }
};

// A description routine takes either teller.
template <class T>
concept AnyTeller = std::same_as<T, Teller> || std::same_as<T, PlainTeller>;

// The copies of a description routine for both tellers, made in the file that
// defines it.
#define KVX_FOR_BOTH_TELLERS(routine) \
  template void routine(Teller&);     \
  template void routine(PlainTeller&)

}  // namespace kvx
