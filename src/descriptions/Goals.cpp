/*
 * Tells a goal in three parts: the call as the puck goes in, an optional video review, and the
 * colour lines afterwards. The functions share the game state and append lines to the teller,
 * drawing random numbers to choose the wording and often rewriting the line just added. The score
 * and the scorer's goal counts are read as they stood before this goal, and the code adds the one
 * itself, so these calls must run before the goal is booked. DescribeDisallowedGoal runs the
 * normal goal call first and then takes its summary line back. DescribeGoalDetail settles the
 * final shot kind in the shared state, and ColourLines picks its lines by that kind.
 */
#include "descriptions/Goals.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace kvx {

using writer::Is;

namespace {

// Each text starts with a blank because it is appended directly to the scorer's name. A kind not
// listed here, such as "SLAP" or "GREATPASS", gets the plain " SCORES"; penalty shots are worded
// by the caller and never reach this function.
std::string_view ScoringText(std::string_view kind) {
  if (Is(kind, "RUSH")) return " SCORES on the rush";
  if (Is(kind, "REBOUND")) return " SCORES on a rebound";
  if (Is(kind, "EMPTY-NET")) return " SCORES an empty net goal";
  if (Is(kind, "ONETIMER")) return " SCORES on a one-timer";
  if (Is(kind, "DEFLECTION")) return " SCORES on a deflection";
  if (Is(kind, "BREAKAWAY")) return " SCORES on a breakaway";
  return " SCORES";
}

}  // namespace

// Writes the summary line first and the spoken call second. A "CLEAR-GOAL" takes a short path: one
// spoken line and a summary without the score, with no line kinds set and no late-game remarks.
template <AnyTeller TellerT>
void DescribeGoalScored(TellerT& t) {
  GameState& s = t.s;
  const int o = Teller::Side(s.OffenseSide);
  const int d = GameState::OtherSide(o);
  const std::string& scorer = s.CarrierName;
  const bool summaryRead = t.SummariesRead();
  // The number is needed even when nobody reads the summaries, because the line kinds below are
  // stored under it. The empty summary line is reserved here and its text filled in later.
  const int summary = summaryRead ? s.AddSummaryLine("") : t.CountSummaryLine();
  if (Is(s.CurrentPlayResult, "CLEAR-GOAL")) {
    t.AddCat({scorer, " scores!"}, o);
    if (summaryRead) s.SummaryLines(summary).assign(scorer).append(" SCORES on dump attempt");
    return;
  }
  const bool home = o == 2 && !Is(s.NeutralIce, "Y");
  if (t.game.Setup.PBPOption == 1) {
    s.PbpLineKind2(summary) = 99;
    s.PbpLineKind(summary) = home ? 99 : 98;
  }
  // The scoreboard does not hold this goal yet, so the scoring side gets one more. At 2-2 with
  // side 1 scoring, the summary shows 3 for team 1 and 2 for team 2.
  const auto score = [&](int side) { return s.Score(side) + (side == o ? 1 : 0); };
  if (summaryRead) {
    if (Is(s.CurrentPlayState, "PENALTY-SHOT")) s.SummaryLines(summary).assign(scorer).append(" SCORES on a penalty shot");
    else s.SummaryLines(summary).assign(scorer).append(ScoringText(s.CurrentShotKind));
    // Trimmed and lengthened in its own buffer.
    std::string& line = s.SummaryLines(summary);
    // The view points into the line itself, so the offset of its first kept character is worked
    // out before anything is erased. The tail is cut before the head, because cutting the head
    // first would shift the text and make lead + size point too far right.
    const std::string_view kept = TrimView(line);
    const std::size_t lead = static_cast<std::size_t>(kept.data() - line.data());
    line.erase(lead + kept.size());
    line.erase(0, lead);
    line.append(" (").append(TrimView(t.Team(1).Abbrev.View())).append(Str(score(1))).append(" ");
    line.append(TrimView(t.Team(2).Abbrev.View())).append(Str(score(2))).append(") ").append(99, '-');
  }

  // Opens a fresh line for the Replace calls below to overwrite; without it they would overwrite
  // the line told before the goal.
  t.Add("", o);
  for (;;) {
    const int r = t.R(300);
    if (r == 1) {
      if (s.ShotOnEmptyNet == 1) continue;
      t.Replace(t.P(43));
      t.SetKind(21);
      t.Add(t.P(165), o);
    } else if (r == 2) {
      t.Replace(t.P(42));
      t.SetKind(21);
      if (t.R(60) == 1) {
        t.Add("off the other post!", o);
        t.SetKind(21);
        t.Add(t.P(165), o);
      }
      t.Add(t.P(164), o);
    } else if (r >= 10 && r <= 30) {
      const int k = t.R(50);
      const std::string& kind = s.CurrentShotKind;
      bool trickle = false;
      // Told only when the shot kind is none of the five listed. It uses up the opened line, so
      // another empty one is added for the Replace of phrase 162 that follows, and the extra "!"
      // line is then skipped.
      if (k == 1 && !Is(kind, "RUSH") && !Is(kind, "ONETIMER") && !Is(kind, "REBOUND") && !Is(kind, "DEFLECTION") &&
          !Is(kind, "BREAKAWAY")) {
        t.Replace(t.P(163));
        t.Add("", o);
        trickle = true;
      }
      t.Replace(t.P(162));
      if (!trickle && t.R(5) == 1) {
        const int n = 165 + t.R(7);
        t.AddCat({Teller::TrimmedView(t.PS(n)), "!"}, o);
      }
    } else {
      t.Replace(t.P(164));
      // One usual call in 2000 becomes a false save: the goal line is overwritten with a line
      // naming the defender, and the goal is then told again two lines later.
      if (t.R(2000) == 1) {
        t.ReplaceCat({Teller::TrimmedView(t.P(54)), " ", s.DefenderName, "!"});
        t.Add("but he lost it!", o);
        t.Add(t.P(164), o);
      }
    }
    break;
  }
  if (s.Skaters(o) < s.Skaters(d)) {
    t.Add("short handed goal!", o);
    if (t.R(10) == 1) t.ReplaceCat({t.City(o), " with the short handed goal! "});
  }
  // Marks the last line told so far, so it must come after the short-handed lines and before the
  // late-game ones. A pending review gives kind 0 instead of the scoring kinds 98 and 99.
  t.SetKind(s.ReviewPending == 1 ? 0 : home ? 99 : 98);

  // Late drama is told only in the last regular period with under three minutes left. The gap is
  // the deficit before this goal: at 2-3 it is 1, so the goal ties the game "at 3", which is the
  // old score of 2 plus one. A gap of 0 means taking the lead, and a gap of 2 is mentioned only
  // with more than 30 seconds left.
  if (s.Period == t.game.League.Rules.Periods && s.ClockSeconds < 180) {
    const int gap = s.Score(d) - s.Score(o);
    const std::string_view city = t.City(o);
    if (gap == 0) {
      const int r = t.R(10);
      if (r <= 3) t.AddCat({scorer, " gives ", city, " the lead"}, o);
      else if (r <= 7) t.AddCat({"and ", city, " grabs the lead"}, o);
      else t.AddCat({scorer, " breaks the tie"}, o);
      if (o == 2) t.ReplaceCat({t.Line(), "!"});
    } else if (gap == 1) {
      const int r = t.R(10);
      if (r <= 2) t.Add("and we're all tied up", o);
      else if (r <= 4) t.AddCat({scorer, " ties it up"}, o);
      else if (r == 5) t.AddCat({"and we're tied at ", std::to_string(s.Score(o) + 1)}, o);
      else t.AddCat({"and ", scorer, " ties it up"}, o);
      if (o == 2) t.ReplaceCat({t.Line(), "!"});
    } else if (gap == 2 && s.ClockSeconds > 30) {
      const int r = t.R(10);
      if (r <= 3) t.AddCat({scorer, " pulls ", city, " within a goal"}, o);
      else if (r <= 5) t.AddCat({"and ", city, " is within a goal"}, o);
      else t.AddCat({city, " pulls within a goal"}, o);
    }
  }
}

// Tells a review that ends with the goal standing. Nothing is told, and no review is marked, when
// the defending goalie is pulled or the goal came from a rebound or deflection.
template <AnyTeller TellerT>
void DescribeGoalReview(TellerT& t) {
  GameState& s = t.s;
  const int o = Teller::Side(s.OffenseSide);
  const int d = GameState::OtherSide(o);
  const std::string& kind = s.CurrentShotKind;
  if (s.GoaliePulled(d) == 1 || Is(kind, "REBOUND") || Is(kind, "REBOUND-SHOT") || Is(kind, "DEFLECTION")) return;
  static constexpr const char* kReview[8] = {"",
                                             "they will review this one",
                                             "this one might not count",
                                             "the ref wants to see the replay",
                                             "they're going to take another look",
                                             "but this might not count",
                                             "they'll view the replay on this one",
                                             "this might be disallowed"};
  // Draws 1 to 7 pick from the table, whose empty entry 0 only makes the index match the draw.
  // Draws 8 to 12 all give the "under review" line, so it comes up 5 times in 12.
  const int r = t.R(12);
  t.Add(r <= 7 ? kReview[r] : "this one is under review", o);
  t.Pause(o);
  const int k = t.R(10);
  t.Add(k == 1 ? "it counts!" : k == 2 ? "the goal will stand!" : k == 3 ? "it stands!" : "the goal stands!", o);
  t.SummariesRead() ? s.AddSummaryLine("the goal is confirmed by video review") : t.CountSummaryLine();
  s.ReviewPending = 1;
}

// Lets DescribeGoalScored tell the goal as if it counted, then the review and the ruling. The
// review lines go to the side that shot, the ruling and its reason to the defending side.
template <AnyTeller TellerT>
void DescribeDisallowedGoal(TellerT& t) {
  GameState& s = t.s;
  const int d = Teller::Side(s.DefenseSide);
  const int o = GameState::OtherSide(d);
  // Taken before the goal call, so that every summary line the call adds can be found and dropped
  // afterwards.
  const int summariesBefore = s.SummaryLineCount;
  DescribeGoalScored(t);
  // The goal never counted: its summary line (with a score that never stood)
  // must not reach the play log.
  for (int i = summariesBefore + 1; i <= std::min(s.SummaryLineCount, kSummaryLineCapacity); ++i) s.SummaryLines(i).clear();
  // Winding the count back makes the next summary line reuse the dropped number, so the overturned
  // goal leaves no gap.
  s.SummaryLineCount = summariesBefore;
  t.SetKind2(99);
  t.Add("this one is under review", o);
  for (int i = 0; i < 3; ++i) t.Pause(o);
  const int r = t.R(10);
  t.Add(r <= 2   ? "they're saying no goal!"
        : r <= 4 ? "the ruling is no goal!"
        : r == 5 ? "this one's coming off the board!"
        : r == 6 ? "that goal is disallowed"
                 : "no goal!",
        d);
  if (Is(s.CurrentShotKind, "DEFLECTION") && t.R(10) <= 9) {
    t.AddCat({s.CarrierName, " played it with a high stick"}, d);
    return;
  }
  const int k = t.R(10);
  std::string reason;
  // The first reason depends on the play state, not the shot kind: on a rush it falls back to the
  // puck never crossing the line, which is also the reason for draws 6 to 10.
  if (k == 1) reason = Is(s.CurrentPlayState, "RUSH") ? "it never crossed the line" : "a player was " + Trim(t.PS(7));
  else if (k == 2) reason = "the net was off its moorings";
  else if (k == 3) reason = s.DefenderName + " barely kept it out!";
  else if (k == 4) reason = "the goalie was interfered with";
  else if (k == 5) reason = "it didn't quite cross the line!";
  else reason = "it never crossed the line";
  t.Add(reason, d);
  t.SummariesRead() ? s.AddSummaryLine("the goal is overturned by video review") : t.CountSummaryLine();
  s.ReviewPending = 1;
}

namespace {

std::string Upper(std::string text) {
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char can hold for accented letters in names.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string FullName(Teller& t, int side, int slot) {
  const PlayerRecord& p = t.Player(side, slot);
  return Trim(p.FirstName.Text()) + " " + Trim(p.ShortName.Text());
}

// A plain suffix test on the trimmed line: trailing blanks do not matter, but punctuation does, so
// a line ending in "high!" does not match "high".
bool EndsWithWord(const std::string& line, std::string_view tail) {
  const std::string_view text = TrimView(line);
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Where the puck beat the goalie, corrected by the two lines before it when
// they already said high or low.
template <AnyTeller TellerT>
void HighLowRule(TellerT& t, bool oneTimer) {
  GameState& s = t.s;
  // The rule looks one and two lines back from the current line, so it needs at least three lines.
  // It must be called right after the line about the spot was added, since that is the line it
  // overwrites.
  if (s.PbpLineCount <= 2) return;
  const std::string& goalie = s.DefenderName;
  const std::string& before1 = t.LineAt(t.Cur() - 1);
  const std::string& before2 = t.LineAt(t.Cur() - 2);
  // The spot is drawn before the draw that may tell it otherwise.
  const auto beat = [&](int spot, std::string_view oneTimerText, int otherSpot) {
    const std::string_view first = t.P(spot);
    if (t.R(2) != 1) t.ReplaceCat({goalie, " got beat ", first});
    else if (oneTimer) t.ReplaceCat({goalie, oneTimerText});
    else t.ReplaceCat({goalie, " got beat ", t.P(otherSpot)});
  };
  // Both tests can hold when one earlier line said high and the other low. Only the current line
  // is rewritten, so the second test still sees the original texts, and low then replaces high.
  if (EndsWithWord(before1, "high") || EndsWithWord(before2, "high")) beat(168, " got beat high on the one-timer", 170);
  if (EndsWithWord(before1, "low") || EndsWithWord(before2, "low")) beat(169, " got beat low on the one-timer", 171);
}

// "glove side" .. "top shelf".
template <AnyTeller TellerT>
std::string_view Spot(TellerT& t) {
  const int n = 166 + t.R(6);
  return t.P(n);
}

// Tells the lines that fit the shot kind and returns after the first kind that matches; an
// empty-net goal gets none. N is the scorer's name as the caller chose it, short or full. Kinds
// without a block of their own fall to the last draw, which tells nothing 4 times in 10.
template <AnyTeller TellerT>
void ColourLines(TellerT& t, const std::string& N) {
  GameState& s = t.s;
  const int o = Teller::Side(s.OffenseSide);
  const std::string& kind = s.CurrentShotKind;
  const std::string& goalie = s.DefenderName;
  const std::string& assist = s.AssistName1;
  const std::string& scorer = s.CarrierName;
  // Each line is joined straight into its own buffer.
  const auto add = [&]<std::size_t K>(const Teller::Parts<K>& parts) { t.AddCat(parts, o); };
  if (Is(kind, "EMPTY-NET")) return;
  if (Is(kind, "DEFLECTION")) {
    switch (t.R(8)) {
      case 1: add({"what a deflection by ", N, "!"}); break;
      case 2: add({"amazing redirection by ", N}); break;
      case 3:
        // Slot 0 means there is no first assist, so the line must do without a name.
        if (s.AssistSlot1 == 0) {
          add({"great set up on the shot"});
        } else {
          add({assist, " set up that deflection"});
          add({"with a great point shot"});
        }
        break;
      case 4: add({goalie, " was caught out of position"}); break;
      case 5: add({"redirected to the back of the net!"}); break;
      case 6:
        if (s.AssistSlot1 == 0) add({"great set up on the shot"});
        else add({"great set up on the shot by ", assist});
        break;
      default: add({N, " scores a deflection goal!"}); break;
    }
    if (t.R(3) == 1) {
      switch (t.R(4)) {
        case 1:
          add({goalie, " got a piece of it"});
          add({"but couldn't keep it out!"});
          break;
        case 2: add({"no chance to stop that one!"}); break;
        case 3: add({"no chance for ", goalie}); break;
        default: add({"and ", goalie, " didn't have a chance!"}); break;
      }
    }
    return;
  }
  if (Is(kind, "GREATPASS")) {
    switch (t.R(10)) {
      case 1: add({assist, " fed him a great pass!"}); break;
      case 2: add({"what a pass from ", assist}); break;
      case 3: add({assist, " set up that goal with a great pass!"}); break;
      case 4: add({assist, " fed a saucer pass through"}); break;
      case 5: add({assist, " made that happen!"}); break;
      case 6: add({assist, " to ", N, " for the score!"}); break;
      case 7: add({N, " on a great pass from ", assist}); break;
      case 8: add({"what a pass by ", assist, "!"}); break;
      default: add({"on a great pass by ", assist}); break;
    }
    return;
  }
  if (Is(kind, "SLAP")) {
    switch (t.R(10)) {
      case 1: add({N, " beat him cleanly with the slap shot"}); break;
      case 2: add({N, " hits the back of the net!"}); break;
      case 3: add({"that was a rocket!"}); break;
      case 4: add({goalie, " never even saw that one!"}); break;
      case 5: add({Spot(t), " on the slap shot!"}); break;
      case 6:
        add({goalie, " got beat ", Spot(t)});
        HighLowRule(t, false);
        break;
      case 7:
        add({goalie, " got a piece of that slap shot"});
        add({"but couldn't keep it out!"});
        break;
      case 8: add({"just ripped it by ", goalie, "!"}); break;
      case 9:
        add({goalie, " should have had it"});
        add({"but he never saw it!"});
        break;
      default: add({N, " ripped a slap shot by him!"}); break;
    }
    // The better the shot rating, the more often the praise comes. A rating of 3 beats draws 1 and
    // 2 out of 5, and with the even draw before it that makes 1 slap shot goal in 5.
    if (t.R(2) == 1 && t.Player(o, s.CarrierSlot).ShotOut > t.R(5)) add({"what a shot!"});
    return;
  }
  if (Is(kind, "BADDEFENSE")) {
    const int r = t.R(10);
    if (r <= 3) {
      add({"the defense fell apart on that play"});
      add({"and it resulted in a goal"});
    } else if (r == 5) {
      add({"poor defense leads to an easy goal"});
    } else if (r == 6) {
      add({"caught the defense out of position"});
    } else {
      add({"poor defense led to that goal"});
    }
    return;
  }
  if (Is(kind, "BREAKAWAY")) {
    add({"a breakaway goal!"});
    return;
  }
  if (Is(kind, "RUSH")) {
    if (t.R(2) == 1) add({goalie, " didn't have a chance!"});
    else add({"a goal on the odd-man rush!"});
    return;
  }
  if (Is(kind, "ONETIMER")) {
    if (t.R(3) == 1) {
      switch (t.R(10)) {
        case 1: add({"the one-timer caught ", goalie, " out of position"}); break;
        case 2: add({goalie, " couldn't make the adjustment"}); break;
        case 3: add({"he got all of that one-timer!"}); break;
        case 5:
          add({Spot(t), " on the one-timer!"});
          HighLowRule(t, true);
          break;
        case 6:
          add({goalie, " got beat ", Spot(t)});
          HighLowRule(t, true);
          break;
        case 7:
          add({goalie, " got a piece of that one-timer"});
          add({"but couldn't keep it out!"});
          break;
        default: add({N, " beat him with a one-timer"}); break;
      }
    }
    // Drawn apart from the block above, so a one-timer can get a goal line, a pass line, both or
    // neither. Both the name and the slot are checked, as each of these lines but one names the
    // passer.
    if (!assist.empty() && s.AssistSlot1 != 0 && t.R(2) == 1) {
      switch (t.R(5)) {
        case 1: add({"set up nicely by ", assist}); break;
        case 2: add({"nice set up by ", assist}); break;
        case 3: add({"a good pass set up the one timer"}); break;
        case 4: add({assist, " set him up with a nice pass"}); break;
        default: add({"on the pass from ", assist}); break;
      }
    }
    return;
  }
  if (Is(kind, "REBOUND")) {
    switch (t.R(10)) {
      case 1: add({"an easy goal for ", N, "!"}); break;
      case 2: add({N, " was in perfect position for the rebound!"}); break;
      case 3: add({scorer, " bangs home the rebound!"}); break;
      case 4: add({N, " shot it into an open net!"}); break;
      case 5:
        add({goalie, " was way out of position"});
        add({"and didn't have a chance on the rebound!"});
        break;
      case 6:
        add({"nice desperation attempt by ", goalie});
        add({"but he couldn't make the save!"});
        break;
      case 7:
        add({"that was a bad rebound allowed by ", goalie});
        add({"and it resulted in a goal!"});
        break;
      case 8:
        if (t.R(50) == 1) add({N, " batted the puck out of the air!"});
        else add({"what an effort by ", N, "!"});
        break;
      case 9:
        add({"that was a scrum in front"});
        add({"and ", N, " put it in the net!"});
        break;
      default: add({N, " scores on a rebound!"}); break;
    }
    return;
  }
  const int r = t.R(10);
  if (r <= 4) {
    add({goalie, " got beat ", Spot(t), "!"});
    HighLowRule(t, false);
  } else if (r <= 6) {
    add({"great goal by ", N, "!"});
  }
}

}  // namespace

// Works in two stages: first it may replace the shot kind, then it tells the colour lines and the
// remarks on power play, overtime, goal counts and score. A later replacement overrides an earlier
// one, so their order decides which kind wins.
template <AnyTeller TellerT>
void DescribeGoalDetail(TellerT& t) {
  GameState& s = t.s;
  const int o = Teller::Side(s.OffenseSide);
  const int d = GameState::OtherSide(o);
  // A reference into the game state, not a copy: each change below is what ColourLines reads, and
  // it stays in the state after this function returns.
  std::string& kind = s.CurrentShotKind;
  if (Is(s.CurrentPlayCall, "PENETRATE")) kind.clear();
  if (Is(s.CurrentPlayResult, "CLEAR-GOAL")) return;

  // A great pass is told only for an assist the play has already named.
  const int assist = std::clamp(s.AssistSlot1, 0, kRosterSlots);
  bool assistNamed = false;
  if (assist > 0) {
    const std::string& name = t.Name(o, assist);
    for (int i = 1; i <= std::min(s.PbpLineCount, kPbpLineCapacity) && !assistNamed; ++i) assistNamed = t.LineNames(i, name);
  }
  if (assistNamed) {
    const int entry = std::clamp(s.CallEntry, 0, 6);
    // The passing rating sets the odds: a rating of 5 beats draws 1 to 4 out of 8, and a third of
    // those make 1 in 6. A rush that keeps its kind here gets a second chance below, 1 in 5,
    // whatever the rating.
    if (s.SetPlayPosition(entry) != 5 && t.Player(o, assist).Passing > t.R(8) && t.R(3) == 1 && !Is(kind, "DEFLECTION") &&
        !s.AssistName1.empty())
      kind = "GREATPASS";
    if (Is(kind, "RUSH") && !s.AssistName1.empty() && t.R(5) == 1) kind = "GREATPASS";
  }
  if (t.R(25) == 1) kind = "BADDEFENSE";
  // Catchphrases are kept for side 2 and for games less than three goals apart before this goal.
  if (o == 2 && std::abs(s.Score(1) - s.Score(2)) < 3 && t.R(25) == 1) {
    if (t.R(2) == 1) PickGoalCatchphraseA(t);
    else PickGoalCatchphraseB(t);
  }
  if (s.VideoPlayer2Slot == 1) kind = "REBOUND";
  if (o == 2 && t.R(5) == 1) {
    t.AddCat({FullName(t, o, s.CarrierSlot), "!"}, o);
    if (t.R(10) == 1) t.Replace(Upper(t.Line()));
  }
  if (o == 2 && t.R(10) == 1) {
    const std::string number = Trim(t.Player(o, s.CarrierSlot).UniformNumber.Text());
    if (!number.empty()) t.AddCat({"number ", number, "!"}, o);
  }
  // Comes last of the replacements, so a pulled goalie overrides all other kinds and ColourLines
  // stays silent.
  if (s.GoaliePulled(d) == 1) kind = "EMPTY-NET";
  // Drawn once and kept, so the lines below that use it call the scorer by the same form of his
  // name.
  const std::string N = t.R(10) == 1 ? FullName(t, o, s.CarrierSlot) : s.CarrierName;
  ColourLines(t, N);

  if (s.InOvertime == 0 && s.Skaters(o) > s.Skaters(d) && t.R(5) == 1 && !Is(kind, "REBOUND") && !Is(kind, "EMPTY-NET")) {
    const int side = Teller::Side(s.PlaySide);
    t.AddCat({t.City(side), (t.R(10) == 1 ? " with the power play goal" : " scores on the power play")}, o);
    if (t.R(7) == 1) t.ReplaceCat({t.Nickname(side), " with the power play goal"});
  }
  // An overtime goal ends the description here, so goal counts and score remarks are not told. The
  // overtime type comes from the playoff rules for game kind "P" and from the regular ones
  // otherwise; with type 2 no win is announced.
  if (s.InOvertime == 1) {
    const LeagueRules& rules = t.game.League.Rules;
    const int type = Is(s.CurrentGameKind, "P") ? rules.PlayoffOTType : rules.OTType;
    if (type == 2) return;
    if (t.R(10) <= 2) t.AddCat({"for the ", t.City(o), " win!"}, o);
    else t.AddCat({t.City(o), " wins!"}, o);
    return;
  }
  // The count is from before this goal, so 2 means this one completes the hat trick, and 3 is told
  // as "4 goals today". The test for 5 or more must come before the one for 3 or more, or it would
  // never be reached.
  const int goals = t.Player(o, s.CarrierSlot).Stats(3).Goals;
  if (goals == 2) {
    switch (t.R(10)) {
      case 1: t.AddCat({"that's a hat trick for ", N, "!"}, o); break;
      case 2: t.Add("and the hats rain down!", o); break;
      case 3: t.Add("it's raining hats!", o); break;
      case 4: t.AddCat({"three goals today for ", N, "!"}, o); break;
      default: t.AddCat({"a hat trick for ", N, "!"}, o); break;
    }
  } else if (goals >= 5) {
    t.AddCat({"what a game for ", N, "!"}, o);
    t.AddCat({std::to_string(goals + 1), " goals today!!"}, o);
  } else if (goals >= 3) {
    t.AddCat({std::to_string(goals + 1), " goals today for ", N, "!"}, o);
  }
  if (!Is(s.CurrentGameKind, "E")) {
    const int season = t.Player(o, s.CarrierSlot).Stats(2).Goals + 1;
    t.AddCat({"goal #", std::to_string(season), Is(s.PlayoffGame, "Y") ? " of the playoffs for " : " on the year for ", N},
             o);
  }
  // The lead after this goal, seen from the scoring side. At 2-3 it is 2 + 1 - 3 = 0, a tie at the
  // defence's 3. A side still two behind, or now two or more ahead, gets no remark.
  const int margin = s.Score(o) + 1 - s.Score(d);
  if (margin == 0) t.AddCat({"that ties the game at ", std::to_string(s.Score(d))}, o);
  else if (margin == 1) {
    if (t.R(4) == 1) t.Add("that goal gives them the lead", o);
  } else if (margin == -1) {
    if (t.R(4) == 1) t.Add("it's a one goal game!", o);
  } else if (margin <= -3) {
    if (t.R(3) == 1) t.Add("but they're still way behind", o);
  }
}

template <AnyTeller TellerT>
void PickGoalCatchphraseA(TellerT& t) {
  static constexpr const char* kLines[17] = {"",
                                             "show me the money, baby!",
                                             "make me a bicycle, clown!",
                                             "pay that man his money!",
                                             "wacka wacka!",
                                             "we landed on the moon!",
                                             "you're my boy, blue!",
                                             "we're gonna need a bigger boat!",
                                             "I'm never gonna dance again!",
                                             "come with me if you want to live!",
                                             "get off my lawn!",
                                             "I go to work like a doctor!",
                                             "ding, fries are done!",
                                             "look kids, it's Big Ben!",
                                             "my car just hit a water buffalo!",
                                             "iceberg, dead ahead!",
                                             "I can't believe it's not butter!"};
  // Entry 0 is an empty filler, so the index is held to 1 to 16 and an empty line cannot be told.
  t.Add(kLines[std::clamp(t.R(16), 1, 16)], Teller::Side(t.s.OffenseSide));
}

// Unlike the first set, some of these run over two lines, which is why each case adds its own text
// instead of picking from a table.
template <AnyTeller TellerT>
void PickGoalCatchphraseB(TellerT& t) {
  const int o = Teller::Side(t.s.OffenseSide);
  const auto add = [&](const std::string& text) { t.Add(text, o); };
  switch (t.R(13)) {
    case 1: add("scratch my back with a hacksaw!"); break;
    case 2: add("smoked him like a bad cigar!"); break;
    case 3: add("get that dog off my lawn mower!"); break;
    case 4:
      add("get in the fast lane grandma..");
      add("the bingo game is ready to roll!");
      break;
    case 5: add("go ahead, make my day!"); break;
    case 6: add("he beat him like a rented mule!"); break;
    case 7:
      add(t.s.DefenderName + " doesn't know whether to cry..");
      add("or wind his watch!");
      break;
    case 8: add("let's go hunt a moose on a harley!"); break;
    case 9: add("how much fried chicken can you eat!"); break;
    case 10: add("never teach a pig to sing!"); break;
    case 11: add("ten ho vykouril jako cigaretu!"); break;
    case 12: add("she wants to sell my monkey!"); break;
    default:
      add("ladies and gentlemen..");
      add("the king of rock has left the building!");
      break;
  }
}

// The template bodies are visible only in this source file, so code elsewhere can link only to the
// versions instantiated here. A new template meant for other files needs its own entry in this
// list.
KVX_FOR_BOTH_TELLERS(DescribeGoalScored);
KVX_FOR_BOTH_TELLERS(DescribeGoalReview);
KVX_FOR_BOTH_TELLERS(DescribeDisallowedGoal);
KVX_FOR_BOTH_TELLERS(DescribeGoalDetail);
KVX_FOR_BOTH_TELLERS(PickGoalCatchphraseA);
KVX_FOR_BOTH_TELLERS(PickGoalCatchphraseB);

}  // namespace kvx
