/*
 * Tells a body check on the puck carrier. DescribeHit first makes sure the lines name the carrier,
 * then opens one line for the hit, keeps its index and lets later random stages overwrite it: an
 * ordinary wording, a bigger hit, a wording for one play call, an injury. PenalizedName and
 * PenalizedSlot must already hold the hitter, who plays for the side opposite OffenseSide. The
 * narrator's copy is made after the last overwrite, and outside a set play closing lines give the
 * puck to the hitter's team.
 */
#include "descriptions/Hits.h"

namespace kvx {

using writer::Is;

namespace {

// Stock phrase 187 may bring its own exclamation mark, while the bigger hit appends one at the
// end; dropping it here keeps that wording from ending in two. At most one mark goes, and empty
// text comes back empty. The result is a view into the argument's characters and lives no longer
// than they do.
std::string_view DropFinalBang(std::string_view text) {
  if (!text.empty() && text.back() == '!') text.remove_suffix(1);
  return text;
}

}  // namespace

template <AnyTeller TellerT>
void DescribeHit(TellerT& t) {
  GameState& s = t.s;
  // This return comes before HitDescribed is set, so a hit skipped here is not marked as told.
  if (s.SetPlay != 0 && s.DelayedPenaltyDescribed == 1) return;
  const int o = Teller::Side(s.OffenseSide);
  const int d = GameState::OtherSide(o);
  s.HitDescribed = 1;
  writer::Put(s.CarrierName, t.ShortName(o, s.CarrierSlot));
  // Read in place: nothing the hit's lines call writes either name.
  const std::string& C = s.CarrierName;
  const std::string& H = s.PenalizedName;

  if (s.PbpLineCount == 1 || t.PrevIsPause()) {
    t.ReplaceCat({C, " ", t.Possession()});
    t.SetSide(o);
  }
  // The block above may just have rewritten the sole line to name the carrier. If the previous
  // description ended on the same man, that line is taken back, the count drops to 0 and he is not
  // introduced twice.
  if (s.PbpLineCount == 1 && !s.PreviousDescName.empty() && Teller::Names(t.Line(), s.PreviousDescName)) --s.PbpLineCount;
  const bool named = (s.PbpLineCount == 0 && s.PreviousDescName == C) || (s.PbpLineCount > 0 && Teller::Names(t.Line(), C));
  if (s.PbpLineCount == 0 || !named) {
    const int n0 = s.PbpLineCount;
    const int p = t.R(5);
    const int teamMate = s.OnIce(o, p);
    if (t.R(5) == 1 && teamMate != s.CarrierSlot && s.ClockSeconds > 60 && s.Skaters(o) == 5 && teamMate > 0) {
      t.AddCat({t.Name(o, teamMate), " ", t.Possession()}, o);
      t.AddCat({Teller::TrimmedView(t.P(64)), " ", C}, o);
    }
    // An unchanged count means no team-mate was told with the puck first, so the carrier needs his
    // own line unless he was the last one told.
    if (s.PbpLineCount == 0 || s.PbpLineCount == n0) {
      if (s.DescName != C && !Teller::Names(t.Line(), C)) t.AddCat({C, " ", t.Possession()}, o);
    }
    if (t.R(5) == 1) {
      const int q = s.OnIce(o, t.R(5));
      if (q != s.CarrierSlot && s.ClockSeconds > 60 && s.Skaters(o) == 5 && q > 0) {
        t.AddCat({Teller::TrimmedView(t.P(64)), " ", t.Name(o, q)}, o);
        t.AddCat({Teller::TrimmedView(t.P(64)), " ", C}, o);
      }
    }
  }
  if (s.PendingDelayedPenalty == 1) return;
  if (t.R(100) == 1) s.HitterSlot = s.CarrierSlot;

  const SetupRecord& setup = t.game.Setup;
  // The index is kept because boards may add a line behind this one; the stages below must still
  // reach the hit's line, not the newest.
  const int hitLine = t.Add("", d);
  // The hit's line is rewritten in its own buffer (Teller::SetLineCat).
  // A hit into the boards: the narrator needs the full sentence with both names.
  const auto boards = [&] {
    if (setup.NarratorMaster == 1 && setup.NarratorTurnovers == 1) t.SetLineCat(hitLine, {H, " checks ", C, " into the boards"});
    else if (setup.NarratorTurnovers != 1 && t.R(100) == 1) t.Add("and into the bench!", d);
  };
  t.SetKind(6);
  const int r = t.R(20);
  if (r == 1) t.SetLineCat(hitLine, {H, " ", DropFinalBang(TrimView(t.P(187)))});
  else if (r <= 3) t.SetLineCat(hitLine, {H, " with a huge hit on ", C});
  else if (r <= 6) t.SetLineCat(hitLine, {C, " ", t.P(185), " ", H});
  else if (r <= 10) {
    t.SetLineCat(hitLine, {H, " ", t.P(186)});
    s.PbpLineKind(hitLine) = 16;
    boards();
  } else if (r <= 15) t.SetLineCat(hitLine, {C, " is ", t.P(184), " ", H});
  else t.SetLineCat(hitLine, {C, " is hit by ", H});

  if (t.R(10) == 1) {
    s.Grudge = 1;
    std::string N = H;
    if (d == 2) {
      const std::string nick = Trim(t.Player(d, s.PenalizedSlot).Nickname.Text());
      if (!nick.empty()) N = nick;
    }
    // A nickname of three characters or fewer gives way to the hitter's name: one of 2 characters
    // is dropped, one of 5 is used.
    if (N.size() <= 3) N = H;
    const int k = t.R(10);
    if (k == 1) t.SetLineCat(hitLine, {C, " is hit by ", N});
    else if (k == 2) t.SetLineCat(hitLine, {C, " ", t.P(185), " ", N});
    else if (k == 3) t.SetLineCat(hitLine, {H, " ", DropFinalBang(TrimView(t.P(187)))});
    else if (k == 4) t.SetLineCat(hitLine, {H, " with a huge hit on ", C});
    else if (k == 5) {
      t.SetLineCat(hitLine, {N, " ", t.P(186)});
      boards();
    } else if (k <= 8) t.SetLineCat(hitLine, {C, " is ", t.P(184), " ", N});
    else t.SetLineCat(hitLine, {C, " is nailed by ", N});
    if (t.R(2) == 1) {
      const int m = t.R(10);
      if (m == 1) t.SetLineCat(hitLine, {H, " checks ", C, " into the boards!"});
      else if (m == 2) t.SetLineCat(hitLine, {H, " with a big hit on ", C, "!"});
      else if (m == 3) t.SetLineCat(hitLine, {C, " is hit hard by ", H, "!"});
      else if (m == 4) t.SetLineCat(hitLine, {C, " is hit by ", H, "!"});
      else if (m == 5) t.SetLineCat(hitLine, {H, " nails him!"});
      else if (m == 6) t.SetLineCat(hitLine, {C, " is checked hard by ", H, "!"});
      else if (m == 7) t.SetLineCat(hitLine, {H, " knocks ", C, " off the puck!"});
      else t.SetLineCat(hitLine, {H, " drills ", C, "!"});
    }
    t.SetLineCat(hitLine, {s.PbpLines(hitLine), "!"});
    s.HitterSlot = s.CarrierSlot;
  }
  // Three in ten hits on this play call are worded afresh, even after a bigger hit; Grudge and
  // HitterSlot then keep what that stage set.
  if (Is(s.CurrentPlayCall, "PLAY-TO") && t.R(10) <= 3) {
    const int k = t.R(10);
    if (k <= 2 || k == 10) t.SetLineCat(hitLine, {C, " is hit by ", H});
    else if (k <= 4) t.SetLineCat(hitLine, {C, " is checked by ", H});
    else if (k == 5) t.SetLineCat(hitLine, {H, " checks ", C});
    else if (k == 6) t.SetLineCat(hitLine, {H, " drills ", C});
    else if (k == 7) t.SetLineCat(hitLine, {H, " knocks ", C, " off the puck"});
    else if (k == 8) t.SetLineCat(hitLine, {C, " is bumped off the puck by ", H});
    else t.SetLineCat(hitLine, {H, " checks ", C, " off the puck"});
    if (t.R(30) == 1) {
      const int m = t.R(10);
      t.SetLineCat(hitLine, {H, " checks ", C, (m <= 2 ? " into the glass" : m <= 4 ? " against the boards" : " into the boards")});
    }
    if (t.R(100) == 1) t.SetLineCat(hitLine, {s.PbpLines(hitLine), " and into the bench!"});
  }
  s.PbpLineSide(hitLine) = d;
  if (d == 2) s.PbpLineKind(GameState::ClampIndex(s.PbpLineCount + 1, kPbpLineCapacity)) = s.PbpLineKind(1);
  if (s.SetPlay != 0) s.PbpLineSide(hitLine) = o;

  const LeagueRules& rules = t.game.League.Rules;
  if (rules.Injury == 1) {
    const int D = rules.UniversalDurability != 0 ? rules.UniversalDurability : t.Player(o, s.CarrierSlot).Durability;
    if (s.ClockSeconds > 60 && t.R(5) == 1 && s.SetPlay == 0 && Is(s.InjuryThisPlay, "N") && !Is(s.NextZone, "ICING") &&
        s.DescName == C) {
      // One hit in three hurts outright; otherwise a draw of 1..9 must reach the durability. At 7
      // the draws 7, 8 and 9 hurt, so the chance is 1/3 + 2/3 x 3/9, or 5/9. From 10 up just the
      // first third remains, and at 1 or less the player is hurt every time.
      const bool hurt = t.R(3) == 1 || D <= t.R(9);
      if (hurt) {
        writer::Put(s.InjuryThisPlay, "Y");
        s.HitSide = o;
        s.HitSlot = s.CarrierSlot;
        s.HitterSlot = s.CarrierSlot;
        // One time in ten the hitter is the one hurt; side and slot have to change together, as a
        // slot means nothing without its side.
        if (t.R(10) == 1) {
          s.HitSide = d;
          s.HitSlot = s.PenalizedSlot;
        }
        s.LastHitSlot = s.HitSlot;
        s.LastHitSide = s.HitSide;
      }
    }
    // Tests the flag and not the roll above, so an injury marked earlier in the play can also
    // reword this hit.
    if (Is(s.InjuryThisPlay, "Y") && t.R(2) == 1) {
      s.Grudge = 1;
      const std::string N = t.Name(d, s.PenalizedSlot);
      const int k = t.R(10);
      std::string text;
      if (k == 1) text = N + " checks " + C + " into the boards!";
      else if (k == 2) text = N + " with a big hit on " + C + "!";
      else if (k == 3) text = C + " is hit hard by " + N + "!";
      else if (k == 4) text = C + " is hit by " + N + "!";
      else if (k == 5) text = N + " nails him!";
      else if (k == 6) text = C + " is checked hard by " + N + "!";
      else if (k == 7) text = N + " knocks " + C + " off the puck!";
      else text = N + " drills him!";
      writer::Put(s.PbpLines(hitLine), text);
    }
  }
  writer::Put(s.PbpZoneLetter(hitLine), "H");
  s.FaceoffCodes(hitLine) = o;
  if (t.Narrated()) {
    writer::Put(s.FaceoffWords(hitLine), s.ZoneLetter);
    writer::Put(s.PbpWords(hitLine), s.PbpLines(hitLine));
  }
  if (s.SetPlay != 0) return;

  const int k = t.R(10);
  t.AddCat({t.City(d), " ", t.P(k <= 2 ? 100 : k <= 4 ? 101 : 102)}, d);
  if (t.R(6) == 1) t.ReplaceCat({t.Nickname(d), " in control"});
  if (t.R(40) == 1) {
    s.Grudge = 1;
    const std::string_view T = t.City(o);
    const int m = t.R(10);
    if (m <= 2) t.AddCat({"that hit upset ", T, "!"}, d);
    else if (m == 3) t.AddCat({T, " is upset with the hit!"}, d);
    else if (m <= 5) t.AddCat({T, " is furious with the hit!"}, d);
    else if (m == 6) t.AddCat({T, " is irate with the hit!"}, d);
    else if (m == 7) t.AddCat({"the ", T, " bench is chirping!"}, d);
    else if (m == 8) t.AddCat({T, " ", t.PS(202)}, d);
    else t.AddCat({T, " didn't like that hit!"}, d);
  }
}

// The body lives in this source file, so both tellers must be instantiated here for callers
// elsewhere to link.
KVX_FOR_BOTH_TELLERS(DescribeHit);

}  // namespace kvx
