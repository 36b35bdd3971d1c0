#include "descriptions/Goals.h"

namespace kvx {
namespace {

std::string ScoringText(std::string_view kind) {
  if (kind == "RUSH") return " SCORES on the rush";
  if (kind == "REBOUND") return " SCORES on a rebound";
  if (kind == "EMPTY-NET") return " SCORES an empty net goal";
  if (kind == "ONETIMER") return " SCORES on a one-timer";
  if (kind == "DEFLECTION") return " SCORES on a deflection";
  if (kind == "BREAKAWAY") return " SCORES on a breakaway";
  return " SCORES";
}

}  // namespace

void DescribeGoalScored(Teller& t) {
  GameState& s = t.s;
  const int o = Teller::Side(s.OffenseSide);
  const int d = GameState::OtherSide(o);
  const std::string& scorer = s.CarrierName;
  const int summary = s.AddSummaryLine("");
  if (s.CurrentPlayResult == "CLEAR-GOAL") {
    t.Add(scorer + " scores!", o);
    s.SummaryLines(summary) = scorer + " SCORES on dump attempt";
    return;
  }
  s.SummaryLines(summary) = scorer + ScoringText(s.CurrentShotKind);
  const bool home = o == 2 && s.NeutralIce != "Y";
  if (t.game.Setup.PBPOption == 1) {
    s.PbpLineKind2(summary) = 99;
    s.PbpLineKind(summary) = home ? 99 : 98;
  }
  if (s.CurrentPlayState == "PENALTY-SHOT") s.SummaryLines(summary) = scorer + " SCORES on a penalty shot";
  const auto score = [&](int side) { return s.Score(side) + (side == o ? 1 : 0); };
  s.SummaryLines(summary) = Trim(s.SummaryLines(summary)) + " (" + Trim(t.Team(1).Abbrev.Text()) + Str(score(1)) + " " +
                            Trim(t.Team(2).Abbrev.Text()) + Str(score(2)) + ") " + std::string(99, '-');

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
      if (k == 1 && kind != "RUSH" && kind != "ONETIMER" && kind != "REBOUND" && kind != "DEFLECTION" &&
          kind != "BREAKAWAY") {
        t.Replace(t.P(163));
        t.Add("", o);
        trickle = true;
      }
      t.Replace(t.P(162));
      if (!trickle && t.R(5) == 1) {
        const int n = 165 + t.R(7);
        t.Add(Trim(t.PS(n)) + "!", o);
      }
    } else {
      t.Replace(t.P(164));
      if (t.R(2000) == 1) {
        t.Replace(Trim(t.P(54)) + " " + s.DefenderName + "!");
        t.Add("but he lost it!", o);
        t.Add(t.P(164), o);
      }
    }
    break;
  }
  if (s.Skaters(o) < s.Skaters(d)) {
    t.Add("short handed goal!", o);
    if (t.R(10) == 1) t.Replace(t.City(o) + " with the short handed goal! ");
  }
  t.SetKind(s.ReviewPending == 1 ? 0 : home ? 99 : 98);

  if (s.Period == t.game.League.Rules.Periods && s.ClockSeconds < 180) {
    const int gap = s.Score(d) - s.Score(o);
    const std::string city = t.City(o);
    if (gap == 0) {
      const int r = t.R(10);
      t.Add(r <= 3 ? scorer + " gives " + city + " the lead" : r <= 7 ? "and " + city + " grabs the lead" : scorer + " breaks the tie",
            o);
      if (o == 2) t.Replace(t.Line() + "!");
    } else if (gap == 1) {
      const int r = t.R(10);
      t.Add(r <= 2   ? std::string("and we're all tied up")
            : r <= 4 ? scorer + " ties it up"
            : r == 5 ? "and we're tied at " + std::to_string(s.Score(o) + 1)
                     : "and " + scorer + " ties it up",
            o);
      if (o == 2) t.Replace(t.Line() + "!");
    } else if (gap == 2 && s.ClockSeconds > 30) {
      const int r = t.R(10);
      t.Add(r <= 3 ? scorer + " pulls " + city + " within a goal"
            : r <= 5 ? "and " + city + " is within a goal"
                     : city + " pulls within a goal",
            o);
    }
  }
}

void DescribeGoalReview(Teller& t) {
  GameState& s = t.s;
  const int o = Teller::Side(s.OffenseSide);
  const int d = GameState::OtherSide(o);
  const std::string& kind = s.CurrentShotKind;
  if (s.GoaliePulled(d) == 1 || kind == "REBOUND" || kind == "REBOUND-SHOT" || kind == "DEFLECTION") return;
  static constexpr const char* kReview[8] = {"",
                                             "they will review this one",
                                             "this one might not count",
                                             "the ref wants to see the replay",
                                             "they're going to take another look",
                                             "but this might not count",
                                             "they'll view the replay on this one",
                                             "this might be disallowed"};
  const int r = t.R(12);
  t.Add(r <= 7 ? kReview[r] : "this one is under review", o);
  t.Pause(o);
  const int k = t.R(10);
  t.Add(k == 1 ? "it counts!" : k == 2 ? "the goal will stand!" : k == 3 ? "it stands!" : "the goal stands!", o);
  s.AddSummaryLine("the goal is confirmed by video review");
  s.ReviewPending = 1;
}

void DescribeDisallowedGoal(Teller& t) {
  GameState& s = t.s;
  const int d = Teller::Side(s.DefenseSide);
  const int o = GameState::OtherSide(d);
  const int summariesBefore = s.SummaryLineCount;
  DescribeGoalScored(t);
  // The goal never counted: its summary line (with a score that never stood)
  // must not reach the play log.
  for (int i = summariesBefore + 1; i <= std::min(s.SummaryLineCount, kSummaryLineCapacity); ++i) s.SummaryLines(i).clear();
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
  if (s.CurrentShotKind == "DEFLECTION" && t.R(10) <= 9) {
    t.Add(s.CarrierName + " played it with a high stick", d);
    return;
  }
  const int k = t.R(10);
  std::string reason;
  if (k == 1) reason = s.CurrentPlayState == "RUSH" ? "it never crossed the line" : "a player was " + Trim(t.PS(7));
  else if (k == 2) reason = "the net was off its moorings";
  else if (k == 3) reason = s.DefenderName + " barely kept it out!";
  else if (k == 4) reason = "the goalie was interfered with";
  else if (k == 5) reason = "it didn't quite cross the line!";
  else reason = "it never crossed the line";
  t.Add(reason, d);
  s.AddSummaryLine("the goal is overturned by video review");
  s.ReviewPending = 1;
}

}  // namespace kvx
