/*
 * Writes the lines around breaks in play: whistles, icing, offside, scuffles, line changes, score
 * and clock remarks, the end of a period and the last seconds of possession. The functions add
 * lines to the current play through the Teller and often replace them on a later draw, so the last
 * form written is the one that stays. Icing, offside and the end of a period also keep a separate
 * list of summary lines in step. Several functions loop on or set fields of the shared GameState,
 * and skipped draws still move the generator, so the order of steps matters.
 */
#include "descriptions/Stoppages.h"

#include <array>

#include "descriptions/Carrier.h"
#include "descriptions/NeutralZone.h"
#include "descriptions/Rush.h"
#include "engine/PlayStates.h"
#include "engine/SettledDraws.h"

namespace kvx {

using writer::Is;

namespace {

// The length test comes first because the subtraction is unsigned and would wrap round for a text
// shorter than the tail.
bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}
std::string Num(int n) { return std::to_string(n); }

}  // namespace

// Stays silent while a review is pending or when the held save has already been told. The line
// takes the side of the line before it.
template <AnyTeller TellerT>
void DescribeWhistle(TellerT& t) {
  GameState& s = t.s;
  if (s.ReviewPending == 1 || s.SaveHeldDescribed == 1) return;
  t.Add(t.P(57), s.PbpLineSide(t.Cur()));
  t.SetKind(2);
}

template <AnyTeller TellerT>
void DescribeIcing(TellerT& t) {
  GameState& s = t.s;
  const int o = Teller::Side(s.OffenseSide);
  // The icing takes the place of the summary line the clear or dump has just written.
  if (t.SummariesRead())
    s.SummaryLines(GameState::ClampIndex(s.SummaryLineCount, kSummaryLineCapacity)).assign("icing called against ").append(t.City(o));
  // Overwriting a summary line does not raise the count, so an empty list is lifted to one. This
  // happens whether or not summaries are read, which keeps the count the same in both cases.
  if (s.SummaryLineCount < 1) s.SummaryLineCount = 1;
  s.PbpLineSaved = s.PbpLineCount;
  std::string_view text;
  // One time in six the wording follows the league's icing rule, so that a touch-up is mentioned
  // only under rule 0; otherwise the general phrase is used.
  if (t.R(6) == 1) {
    const int r = t.R(10);
    switch (t.game.League.Rules.Icing) {
      case 0: text = r <= 2 ? "they touch it for icing" : r <= 4 ? "icing called on the touch up" : "touched up for icing"; break;
      case 3: text = r <= 2 ? "and icing is called" : "icing is called"; break;
      default: text = r <= 3 ? "icing called as it crosses the line" : "crosses the line for icing"; break;
    }
  } else {
    text = t.P(144);
  }
  t.Add(text, o);
  t.SetKind(2);
}

template <AnyTeller TellerT>
void DescribeOffside(TellerT& t) {
  GameState& s = t.s;
  const int o = Teller::Side(s.OffenseSide);
  const bool summaryRead = t.SummariesRead();
  // The line is counted even when its text is not wanted, so the numbering does not depend on who
  // reads it.
  const int summary = summaryRead ? s.AddSummaryLine("") : t.CountSummaryLine();
  // With the two-line rule on, one offside in twenty is told as a long pass and its call, without
  // a zone entry.
  if (t.game.League.Rules.TwoLinePass == 1 && t.R(20) == 1) {
    s.OffsideCalled = 1;
    PickPassReceiver(t);
    // Read only after the receiver has been picked, and clamped to the six positions on the ice.
    const int receiver = s.OnIce(o, std::clamp(s.DescIndex, 1, 6));
    const int r = t.R(10);
    const int phrase = r <= 2 ? 64 : r <= 4 ? 68 : 72;
    t.AddCat({Teller::TrimmedView(t.P(phrase)), " ", t.Name(o, receiver)}, o);
    t.SetKind(3);
    t.Add(t.P(147), o);
    t.SetKind(2);
    if (summaryRead) s.SummaryLines(summary).assign(t.City(o)).append(" called for a 2 line pass");
    return;
  }
  // The entry into the zone is told before the call, so the line order matches the play.
  DescribeZoneEntry(t);
  s.ZoneEntryOffside = 0;
  std::string_view text = t.R(10) <= 4 ? t.P(146) : t.P(145);
  // Trimmed first, so that trailing blanks do not hide the ending.
  if (EndsWith(TrimView(text), "offsides")) text = "offside is called";
  t.Add(text, o);
  if (summaryRead) s.SummaryLines(summary).assign("offside called against ").append(t.City(o));
  t.SetKind(2);
}

template <AnyTeller TellerT>
void DescribeAfterWhistle(TellerT& t) {
  GameState& s = t.s;
  if (s.FrozenPuckDraw == 1) return;
  // Set before the faceoff test, so the mark stands even when no line is written.
  s.ScuffleFlag = 1;
  if (!play::IsFaceoffState(s.CurrentPlayState)) return;
  const int o = Teller::Side(s.OffenseSide);
  static constexpr std::array<std::string_view, 8> kShoving = {
      "some pushing after the whistle",     "some post whistle shoving",
      "a little shoving after the whistle", "a little jawing after the whistle",
      "some action after the whistle",      "some shoving after the whistle",
      "tempers flaring on the ice",         "some pushing and shoving after the whistle"};
  const int r = t.R(10);
  // Draws 1 to 8 pick their own entry, 9 and 10 take a phrase from the file.
  std::string text = r <= 8 ? std::string(kShoving[static_cast<std::size_t>(r - 1)]) : t.PS(210);
  text = Trim(text);
  // A file variant cut at its 40 characters.
  if (EndsWith(text, "whist")) text += "le";
  t.Add(text, o);
  // One saved shot in three moves the scuffle to the front of the net by replacing the line just
  // added.
  if (Is(s.CurrentPlayResult, "SAVE") && t.R(3) == 1) {
    const int k = t.R(10);
    if (k <= 2) t.ReplaceCat({"some pushing and shoving ", Teller::TrimmedView(t.PS(6))});
    else if (k <= 4) t.Replace("some jawing in front of the net");
    else if (k == 5) t.Replace("some trash talk in front of the net");
    else t.Replace("a little scrum in front of the net");
  }
  const int other = Teller::Side(GameState::OtherSide(Teller::Side(s.PlaySide)));
  // The goalie here belongs to the side opposite PlaySide, and the line is credited to his side;
  // with that goalie pulled there is nobody to run over.
  if (t.R(20) == 1 && s.GoaliePulled(other) != 1) {
    const std::string g = t.Name(other, s.OnIce(other, 6));
    const int k = t.R(10);
    if (k <= 2) t.AddCat({"someone just ran over ", g, "!"}, other);
    else if (k <= 4) t.AddCat({g, " just got plowed into!"}, other);
    else if (k == 5) t.AddCat({g, " just got leveled!"}, other);
    else if (k == 6) t.AddCat({g, " just got knocked down!"}, other);
    else if (k == 7) t.AddCat({g, " was run into!"}, other);
    else t.AddCat({g, " just got run over!"}, other);
  }
  const int ps = Teller::Side(s.PlaySide);
  const int ops = GameState::OtherSide(ps);
  // Despite the name, the two values are used as roster slots, one for each side, so both must be
  // above zero before two players can be named.
  if (s.GrudgeCount(1) > 0 && s.GrudgeCount(2) > 0) {
    const std::string a(t.ShortName(ps, s.GrudgeCount(ps)));
    const std::string b(t.ShortName(ops, s.GrudgeCount(ops)));
    const int k = t.R(10);
    const char* tail = k <= 2 ? " jawing" : k <= 4 ? " getting heated" : k <= 6 ? " are upset" : " exchanging words";
    t.AddCat({a, " and ", b, tail}, o);
  }
}

// Tells a change by both teams in one line, or else one side at a time. For a side at five skaters
// it then tries to recognise the forwards on the ice as a unit of the game plan, and may name that
// line after its best scorer.
template <AnyTeller TellerT>
void DescribeLineChange(TellerT& t) {
  GameState& s = t.s;
  const int o = Teller::Side(s.OffenseSide);
  const auto changeLine = [&](const std::string& text) {
    t.Add(text, o);
    t.SetKind2(2);
    s.LineChangeToldAt = s.ShowPlayCount + 1;
  };
  const auto rewrite = [&](const std::string& text) {
    t.Replace(text);
    t.SetSide(o);
  };
  if (s.LineChangeCodes(1) == 1 && s.LineChangeCodes(2) == 1) {
    const int r = t.R(10);
    static constexpr std::array<std::string_view, 5> kBoth = {
        "both teams send out new lines", "both teams change on the fly", "both teams send out new players",
        "both teams changing", "both teams send out new skaters"};
    changeLine(r <= 5 ? std::string(kBoth[static_cast<std::size_t>(r - 1)]) : "both teams change lines");
    return;
  }
  // The loop runs on the shared Side field, which is left at 3 afterwards; the body works with its
  // own copy.
  for (s.Side = 1; s.Side <= 2; ++s.Side) {
    const int side = s.Side;
    if (s.LineChangeCodes(side) != 1) continue;
    const std::string city(t.City(side));
    if (t.R(10) <= 6) changeLine(city + " " + t.P(133));
    else changeLine(city + " with a line change");
    if (t.R(3) == 1) {
      rewrite(std::string(t.Nickname(side)) + " line change");
      // Only side 2 has the alternative nickname used, one time in ten after the nickname form was
      // chosen.
      if (t.R(10) == 1 && side == 2) rewrite(std::string(t.AltNickname(side)) + " line change");
    }
    if (s.Skaters(side) != 5) continue;
    const int team = std::clamp(s.SideTeam(side), 1, kMaxTeams);
    const GamePlan& plan = t.game.League.GamePlans(team);
    for (s.UnitIndex = 1; s.UnitIndex <= 4; ++s.UnitIndex) {
      const int u = s.UnitIndex;
      bool match = true;
      for (int k = 1; k <= 3 && match; ++k) {
        // The unit matches only if each of the three forwards stands at the same place in the plan
        // as on the ice. The slot's range is tested before it goes into the index.
        const int slot = s.OnIce(side, k);
        match = slot >= 1 && slot <= kRosterSlots && plan.ForwardUnits(GamePlan::UnitElement(u, slot)) == k;
      }
      if (!match) continue;
      // The highest goals plus assists wins, and a tie keeps the earlier position. If none of the
      // three has a point, best stays 0 and no name is used.
      int best = 0, points = 0;
      for (int k = 1; k <= 3; ++k) {
        const int slot = s.OnIce(side, k);
        const StatLine& real = t.Player(side, slot).Stats(1);
        const int p = real.Goals + real.Assists;
        if (p > points) points = p, best = slot;
      }
      // All three draws are made before the test, so their number does not depend on the points. A
      // scorer with 65 points fails the first limit, which is at least 71, and passes the second
      // for draws 1 to 14 of 20 on half the occasions: 35 percent.
      const int twenty = t.R(20);
      const int two = t.R(2);
      const int forty = t.R(40);
      if (best == 0 || !(points >= 70 + forty || (two == 1 && points > 50 + twenty))) continue;
      const std::string n = t.Name(side, best);
      const int r = t.R(10);
      if (r == 1) rewrite(n + " line for " + city);
      else if (r == 2) rewrite("the " + n + " line for " + city);
      else if (r == 3) rewrite(n + " line is on now for " + city);
      else if (r == 4) rewrite(n + " line on now for " + city);
      else rewrite(n + " line on the ice for " + city);
      if (t.R(4) == 1 && side == 2) rewrite(n + " line for the " + std::string(t.Nickname(side)));
      bool numbered = false;
      if (t.R(3) == 1) {
        // Lines past the third are told by their number too.
        static constexpr std::array<std::string_view, 4> kWords = {"one", "two", "three", "four"};
        const std::string w(kWords[static_cast<std::size_t>(std::clamp(u, 1, 4) - 1)]);
        rewrite("line " + w + (t.R(10) <= 3 ? " on the ice for " : " on for ") + city);
        numbered = true;
        // Three draws are made whichever unit is on, though at most one is used; the fourth unit
        // keeps its number form.
        const int a = t.R(3), b = t.R(3), c = t.R(3);
        if (a == 1 && u == 1) rewrite("first line on for " + city);
        else if (b == 1 && u == 2) rewrite("second line on for " + city);
        else if (c == 1 && u == 3) rewrite("third line on for " + city);
      }
      // A line over 45 characters is shortened, and a numbered line keeps the player's name out.
      if (t.Line().size() > 45) rewrite(numbered ? "line on the ice for " + city : n + " line on the ice for " + city);
      t.Pause(o);
    }
  }
}

// Adds up to three remarks, on the score, on the uneven strength and on the clock. Nothing is said
// in the last seconds: with 5 or less on the clock the function always returns, with 6 two times
// in three, with 7 one in three, and from 8 up never for this reason.
template <AnyTeller TellerT>
void DescribeGameSituation(TellerT& t) {
  GameState& s = t.s;
  const int o = Teller::Side(s.OffenseSide);
  const int d = Teller::Side(s.DefenseSide);
  // A draw whose value the play or the clock already settles is passed over;
  // the generator still moves past it.
  const long clock = s.ClockSeconds;
  if ((Is(s.CurrentPlayCall, "SHOOT") && s.GoaliePulled(d) == 1) || Is(s.CurrentPlayResult, "MOVE-UP") ||
      Is(s.CurrentPlayState, "RUSH") || play::IsOffenseState(s.CurrentPlayState)) {
    SkipDraw(t.game.Random);
    return;
  }
  // The clock at most 4 plus a draw of 1..3.
  if (IntDrawTest(t.game.Random, 3, [clock](int k) { return clock <= 4 + k; })) return;
  // At a tied score the defending side lands in lead, which does no harm, as the tied texts name
  // neither team.
  const int lead = s.Score(o) > s.Score(d) ? o : d;
  const int trail = GameState::OtherSide(lead);
  // A one in 17, then the clock under 300 plus a draw of 1..500, read only after the one.
  const int chance = t.R(17);
  if (chance == 1 ? IntDrawTest(t.game.Random, 500, [clock](int k) { return clock < 300 + k; })
                  : SkipDraw(t.game.Random)) {
    // Up to 300 seconds the clock test always passes, from 800 it never does. At 550 it passes for
    // draws of 251 and more, half the time, which with the one in 17 makes one in 34.
    const int a = s.Score(lead), b = s.Score(trail);
    if (a != b) {
      const int r = t.R(10);
      const int diff = a - b;
      const std::string scoreA = Num(a), scoreB = Num(b);
      if (r <= 2) t.AddCat({t.City(lead), " ", scoreA, ", ", t.City(trail), " ", scoreB}, o);
      else if (r <= 4) t.AddCat({t.City(lead), " leads by ", Num(diff)}, o);
      else if (r <= 6) t.AddCat({t.City(trail), " trails by ", Num(diff)}, o);
      else t.AddCat({t.City(lead), " leads ", scoreA, "-", scoreB}, o);
      if (t.R(3) == 1) t.ReplaceCat({t.Nickname(lead), " ", scoreA, ", ", t.Nickname(trail), " ", scoreB});
    } else if (a == 0) {
      t.Add(t.R(10) <= 4 ? "no score yet in this one" : "still looking for the first goal", o);
    } else {
      const int r = t.R(10);
      if (r <= 5) t.AddCat({"we're tied at ", Num(a)}, o);
      else if (r <= 7) t.Add("tie game", o);
      else t.AddCat({"the score is tied at ", Num(a)}, o);
    }
  }
  if (t.R(4) == 1 && s.GoaliePulled(1) != 1 && s.GoaliePulled(2) != 1 && s.RandomEventFlag == 0) {
    const int diff = s.Skaters(o) - s.Skaters(d);
    // Equal numbers end the function here, so the clock remark below comes only when the
    // one-in-four test or one of its conditions has failed.
    if (diff == 0) return;
    const std::string_view city = t.City(o);
    const int r = t.R(10);
    if (diff < 0) {
      t.AddCat({city, (r <= 2 ? " is short handed" : r <= 4 ? " trying to kill the penalty" : " is on the penalty kill")}, o);
    } else {
      if (r <= 2) t.AddCat({city, " on the powerplay"}, o);
      else if (r <= 4) t.AddCat({"the powerplay continues for ", city}, o);
      else t.AddCat({city, " is on the powerplay"}, o);
      if (t.R(3) == 1) t.ReplaceCat({t.Nickname(o), " powerplay"});
    }
    t.Pause(o);
    return;
  }
  const int sec = s.ClockSeconds;
  // The seconds are told only from 41 to 59, and then half the time.
  if (sec >= 41 && sec <= 59 ? t.R(2) == 1 : SkipDraw(t.game.Random)) {
    const int r = t.R(10);
    const std::string n = Num(sec);
    if (r == 1) t.AddCat({":", n, " until the horn sounds"}, o);
    else if (r == 2) t.Add("nearing the end of the period", o);
    else if (r == 3) t.Add("under a minute remaining", o);
    else if (r == 4) t.AddCat({n, " seconds remaining"}, o);
    else if (r == 5) t.AddCat({n, " seconds left"}, o);
    else t.AddCat({":", n, " remaining"}, o);
  }
}

template <AnyTeller TellerT>
void DescribeEndOfPeriod(TellerT& t) {
  GameState& s = t.s;
  const LeagueRules& rules = t.game.League.Rules;
  const int summary = s.AddSummaryLine("");
  // Shootout goals are added so that the winner is listed first; a full tie lists side 1 first.
  const int s1 = s.Score(2) + s.ShootoutGoals(2) > s.Score(1) + s.ShootoutGoals(1) ? 2 : 1;
  const int s2 = GameState::OtherSide(s1);
  if (s.Period < rules.Periods) {
    s.SummaryLines(summary).assign("end of period ").append(Num(s.Period));
    const int r = t.R(15);
    static constexpr std::array<std::string_view, 5> kEnd = {"the horn sounds", "that wraps up the period", "period over",
                                                             "intermission time", "zamboni time"};
    // Draws 1 to 5 pick from the table, 6 names the period, and 7 to 15 give the plain form.
    if (r <= 5) t.Add(kEnd[static_cast<std::size_t>(r - 1)], 0);
    else if (r == 6) t.AddCat({"that wraps up period ", Num(s.Period)}, 0);
    else t.Add("end of the period", 0);
    s.PbpLineShown(t.Cur()) = 1;
    static constexpr std::array<std::string_view, 5> kOrdinal = {" first ", " second ", " third ", " fourth ", " fifth "};
    // Beyond the fifth period the ordinal is left empty instead of reading past the table.
    const std::string_view ord = s.Period >= 1 && s.Period <= 5 ? kOrdinal[static_cast<std::size_t>(s.Period - 1)] : "";
    // Written in the summary's own buffer, part by part.
    std::string& text2 = s.PeriodSummary;
    text2.assign(" Score after the ").append(ord).append(" period , ");
    for (const int side : {s1, s2}) text2.append(" ").append(t.City(side)).append(" ").append(Str(s.Score(side))).append(" , ");
    text2.append(" shots on goal in the ").append(ord).append(" period , ");
    for (const int side : {s1, s2})
      text2.append(" ").append(t.City(side)).append(" ").append(Str(s.PeriodShots(side, GameState::PeriodSlot(s.Period)))).append(" , ");
  } else {
    writer::Put(s.SummaryLines(summary), "Game Over");
    const bool tied = s.Score(1) == s.Score(2);
    // Keeps a second call from repeating the line and rebuilding the period summary.
    if (!(s.PbpLineCount >= 1 && Is(t.Line(), "Game Over"))) {
      t.Add("Game Over", 0);
      s.PbpLineShown(t.Cur()) = 1;
      std::string_view opening = " the final score , ";
      if (tied) {
        // The later tests overrule the earlier ones: regulation is assumed first, a league without
        // overtime makes the score final outside the playoffs, and a period past regulation makes
        // it the end of overtime.
        opening = " at the end of regulation , the score , ";
        if (rules.OTLength == 0 && !Is(s.PlayoffGame, "Y")) opening = " the final score , ";
        if (s.Period > rules.Periods) opening = " at the end of overtime , the score , ";
      }
      // The winner of a shootout is told with one goal more, while the stored score stays as it
      // is: 3-3 with a shootout of 2 to 1 for side 1 reads 4 and 3.
      int extra[3] = {0, 0, 0};
      if (s.ShootoutGoals(1) > s.ShootoutGoals(2)) extra[1] = 1;
      else if (s.ShootoutGoals(2) > s.ShootoutGoals(1) || s.ShootoutGoals(2) > 0) extra[2] = 1;
      writer::Put(s.PeriodSummary, opening);
      for (const int side : {s1, s2})
        s.PeriodSummary.append(" ").append(t.City(side)).append(" ").append(Str(s.Score(side) + extra[side])).append(" , ");
    }
    // Replaces the "Game Over" put into the summary above when the score is level.
    if (tied) writer::Put(s.SummaryLines(summary), s.Period > rules.Periods ? "End Of Overtime" : "End Of Regulation");
  }
  s.PbpLineShown(t.Cur()) = 1;
  // Once a shootout has started the line keeps its kind, so it is not marked with 11.
  if (s.ShootoutStarted == 0) t.SetKind(11);
}

template <AnyTeller TellerT>
void DescribeRunOutClock(TellerT& t) {
  GameState& s = t.s;
  const int o = Teller::Side(s.OffenseSide);
  const int d = GameState::OtherSide(o);
  const std::string_view city = t.City(o);
  const int r = t.R(10);
  if (r <= 2) t.AddCat({s.CarrierName, " will let time expire"}, o);
  else if (r <= 6) t.AddCat({city, " will let time expire"}, o);
  else t.AddCat({s.CarrierName, " will just hold the puck"}, o);
  const bool leads = s.Score(o) > s.Score(d);
  const bool late = s.Period >= t.game.League.Rules.Periods;
  if (leads && late) return;
  // Replaces the line just written, so it must run after the first one has been added.
  const auto noShot = [&] {
    const int k = t.R(10);
    if (k <= 2) t.ReplaceCat({s.CarrierName, " can't get a shot off"});
    else if (k <= 4) t.ReplaceCat({city, " can't get a shot off"});
    else t.ReplaceCat({city, " won't get a shot off"});
  };
  // Outside the defensive and neutral zones the side could have shot, so the text says that it did
  // not. A side that does not lead in the last period gets this text in any zone; when both tests
  // hold, the second draw replaces the first.
  if (!play::IsDefenseState(s.CurrentPlayState) && !play::IsNeutralState(s.CurrentPlayState)) noShot();
  if (!leads && late) noShot();
}

// Names the player who now has the puck, unless he is empty, the play has too few lines or it ends
// in a pause.
template <AnyTeller TellerT>
void DescribeGiveawayCarrier(TellerT& t) {
  GameState& s = t.s;
  int k = s.PbpLineCount;
  if (t.Line().starts_with("delayed penalty")) k = s.PbpLineCount - 1;
  if (t.Line().starts_with("..") || k < 2 || s.CarrierName.empty()) return;
  bool named = false;
  for (int i = k; i >= std::max(1, k - 2); --i)
    named = named || t.LineAt(i).find(s.CarrierName) != std::string::npos;
  if (!named) t.AddCat({"to ", s.CarrierName}, Teller::Side(s.OffenseSide));
  if (s.PbpLineCount <= 5 && t.PrevIsPause()) {
    // Lowering the count drops the last line, and the fuller description written next takes its
    // place. The slot and side are set before DescribePassReceived is called.
    --s.PbpLineCount;
    if (!Is(s.CurrentPlayResult, "TO-NEUTRAL")) {
      s.DelayedCallSlot = s.CarrierSlot;
      s.DelayedCallSide = s.OffenseSide;
      DescribePassReceived(t);
    } else {
      DescribeSkateToNeutralZone(t);
    }
    // Records the carrier as told, so that a later shot does not introduce him again.
    writer::Put(s.DescName, s.CarrierName);
  }
}

KVX_FOR_BOTH_TELLERS(DescribeWhistle);
KVX_FOR_BOTH_TELLERS(DescribeIcing);
KVX_FOR_BOTH_TELLERS(DescribeOffside);
KVX_FOR_BOTH_TELLERS(DescribeAfterWhistle);
KVX_FOR_BOTH_TELLERS(DescribeLineChange);
KVX_FOR_BOTH_TELLERS(DescribeGameSituation);
KVX_FOR_BOTH_TELLERS(DescribeEndOfPeriod);
KVX_FOR_BOTH_TELLERS(DescribeRunOutClock);
KVX_FOR_BOTH_TELLERS(DescribeGiveawayCarrier);

}  // namespace kvx
