/*
 * Puts into words how the side on offense loses the puck, as play-by-play lines and one summary
 * line. DescribeTurnover settles the summary first, then branches on the play call and on the kind
 * of turnover already held in the game state. One takeaway wording hands over to
 * DescribePuckBattle, which picks a skater of each side and takes the winner from TurnoverSide, so
 * that field is set before the call. Phrases and branches come from random draws taken in code
 * order, so adding or moving a draw changes what all later ones decide.
 */
#include "descriptions/Turnovers.h"

#include "descriptions/Carrier.h"
#include "descriptions/Hits.h"
#include "descriptions/NeutralZone.h"
#include "descriptions/ShotOutcomes.h"
#include "descriptions/Stoppages.h"
#include "descriptions/ZonePasses.h"
#include "engine/DefendingPlayers.h"

namespace kvx {

using writer::Is;

namespace {

// Tries of a battle's skater search before any skater of the side is taken.
constexpr int kBattleTries = 200;

// Stamps whichever line is current, so it is called after the turnover's last line is written. The
// code stored is the side that lost the puck, not the one that gained it.
void MarkTurnoverLine(Teller& t, const char* letter) {
  GameState& s = t.s;
  const int i = t.Cur();
  writer::Put(s.PbpZoneLetter(i), letter);
  s.FaceoffCodes(i) = Teller::Side(s.OffenseSide);
  if (t.Narrated()) writer::Put(s.FaceoffWords(i), s.ZoneLetter);
}

}  // namespace

// OffenseSide must still be the side that lost the puck. The early returns for a delayed penalty,
// PENETRATE and PLAY-TO skip the side marks made at the end.
template <AnyTeller TellerT>
void DescribeTurnover(TellerT& t) {
  GameState& s = t.s;
  const int o = Teller::Side(s.OffenseSide);
  const int d = GameState::OtherSide(o);
  s.DefenseSide = d;
  const PlayResultText& r = s.CurrentPlayResult;
  // Where it happened, in up to three parts joined into the summary line.
  std::string_view zone = " in the ", zoneCity, zoneEnd = " zone";
  // If Oslo defends, a plain TO gives "turnover in the Oslo zone". TO-DEFENSE takes the offense's
  // own city instead, and the neutral zone and the rush need no city, so their closing part is
  // emptied.
  if (Is(r, "TO-NEUTRAL")) zone = " in the neutral zone", zoneEnd = {};
  else if (Is(r, "TO-DEFENSE")) zoneCity = t.City(o);
  else if (Is(r, "TO-RUSH")) zone = ", odd man rush", zoneEnd = {};
  else zoneCity = t.City(d);
  const bool summaryRead = t.SummariesRead();
  const int summary =
      summaryRead ? writer::AddJoinedSummaryLine(s, {"turnover", zone, zoneCity, zoneEnd}) : t.CountSummaryLine();
  // The summary line rewritten from its parts, joined in its own buffer.
  const auto setSummary = [&](std::initializer_list<std::string_view> parts) {
    if (summaryRead) writer::JoinInto(s.SummaryLines(summary), parts);
  };
  const bool shortPbp = t.game.Setup.PBPOption == 1;
  // Here the summary tells the whole story: no play-by-play line is added.
  if (s.PendingDelayedPenalty == 1) {
    setSummary({t.City(o), " dumps the puck in, recovered by ", t.City(d)});
    return;
  }
  if (Is(s.CurrentPlayCall, "PENETRATE")) {
    setSummary({s.CarrierName, " failed to penetrate against ", s.CoveringDefenderName});
    return;
  }
  if (shortPbp) s.PbpLineSide(summary) = d;
  const bool narrated = t.Narrated();
  // Copies the current line as it stands, so it has to run after the last rewrite of that line.
  const auto copyWords = [&] {
    if (narrated) s.PbpWords(t.Cur()) = t.Line();
  };

  if (Is(s.CurrentPlayCall, "PLAY-TO")) {
    FindTakeawayPlayer(t.game);
    // A hit already told stands in for the turnover, so no further line is written.
    if (s.HitDescribed == 1) return;
    // Read in place: no line written here renames the takeaway player.
    const std::string& D = s.ManualName;
    const int k = t.R(10);
    if (k <= 2) t.AddCat({t.P(177), " ", D}, d);
    else if (k <= 4) {
      t.AddCat({D, " ", t.P(190)}, d);
      s.TurnoverDescribed = 1;
    } else {
      t.AddCat({s.CarrierName, " ", t.P(123)}, d);
    }
    // One time in ten the line just added is replaced by one with the first name, and half of
    // those are reworded again with the name last. TurnoverDescribed is set again with each
    // rewrite to match the wording that stays.
    if (t.R(10) == 1) {
      const PlayerRecord& p = t.Player(d, s.ManualSlot);
      t.ReplaceCat({Teller::TrimmedView(p.FirstName.Text()), " ", t.Name(d, s.ManualSlot), " ", t.P(190)});
      s.TurnoverDescribed = 1;
      if (t.R(2) == 1) {
        t.ReplaceCat({t.P(177), " ", Teller::TrimmedView(p.FirstName.Text()), " ", Teller::TrimmedView(p.ShortName.Text())});
        s.TurnoverDescribed = 0;
      }
    }
    copyWords();
    return;
  }

  const std::string& kind = s.CurrentTurnover;
  if (Is(kind, "HIT/TAKEAWAY")) {
    const std::string& H = s.PenalizedName;
    setSummary({"turnover, hit by ", H, zone, zoneCity, zoneEnd});
    // Told before the takeaway lines so that the hit comes first, and skipped when it has been
    // told already.
    if (s.HitOnPlay == 1 && s.HitDescribed == 0) DescribeHit(t);
    const int k = t.R(10);
    if (k <= 3) t.AddCat({"taken away by ", H}, d);
    else if (k == 4) t.AddCat({H, " with the puck"}, d);
    else if (k == 5) t.AddCat({H, " has it"}, d);
    else if (k <= 8) {
      t.AddCat({"stolen by ", H}, d);
      s.TurnoverDescribed = 1;
    } else {
      t.Add("turnover", d);
    }
    copyWords();
  } else if (Is(kind, "TAKEAWAY")) {
    // Read in place: none of the routines told here renames the takeaway
    // player.
    const std::string& D = s.ManualName;
    setSummary({"takeaway by ", D, zone, zoneCity, zoneEnd});
    if (s.HitOnPlay != 1 && !Is(r, "TO") && t.R(2) == 1) {
      writer::Put(s.PressureDefenderName, D);
      writer::Put(s.PreviousCarrierName, s.CarrierName);
      DescribeCarrierContinues(t);
    }
    const int k = t.R(10);
    if (k == 1) {
      // The diving poke check comes up in 1 of 10 times 1 of 30 takeaways, about one in 300.
      if (t.R(30) == 1) t.AddCat({D, " with a diving poke check!"}, d);
      else t.AddCat({D, " ", t.P(182)}, d);
    } else if (k == 2) {
      t.AddCat({t.P(177), " ", D}, d);
      // The battle reads its winner from TurnoverSide; without this it could name a skater of the
      // wrong side.
      s.TurnoverSide = d;
      s.TurnoverTeamSide = o;
      DescribePuckBattle(t);
      t.SetSide(o);
    } else if (k <= 4) {
      t.Add(t.P(80), d);
      t.AddCat({D, " with the steal"}, d);
      s.TurnoverDescribed = 1;
    } else if (k <= 6) {
      t.AddCat({D, " ", t.P(190)}, d);
      s.TurnoverDescribed = 1;
      // A third of these lines are rewritten with the display name, and half of that third with
      // first and short name, which also clears the flag set above.
      if (t.R(3) == 1) {
        t.ReplaceCat({t.Name(d, s.ManualSlot), " ", t.P(190)});
        if (t.R(2) == 1) {
          const PlayerRecord& p = t.Player(d, s.ManualSlot);
          t.ReplaceCat({t.P(177), " ", Teller::TrimmedView(p.FirstName.Text()), " ", Teller::TrimmedView(p.ShortName.Text())});
          s.TurnoverDescribed = 0;
        }
      }
    } else if (k == 7) {
      // The pass that the defender picks off.
      if (!Is(r, "TO")) {
        DescribeBackPass(t);
      } else {
        const int m = t.R(20);
        if (m <= 9) DescribeCenteringPass(t);
        else if (m <= 14) DescribePassToPoint(t);
        else DescribeSimplePass(t);
      }
      if (s.PbpLineCount == 0) t.Add("", d);
      // Overwrites the current line, normally the last one of the pass, so the pick-off takes its
      // place; the empty line above covers a play with no lines.
      t.ReplaceCat({D, " ", t.P(189)});
      writer::Put(s.DescName, D);
      t.SetSide(d);
    } else {
      if (t.R(30) == 1) {
        t.Add(t.P(32), o);
        t.Add("he whiffed on the shot!", o);
      }
      t.AddCat({t.P(176), " ", D}, d);
      s.TurnoverDescribed = 1;
    }
    copyWords();
    writer::Put(s.DescName, D);
    MarkTurnoverLine(t, "T");
  } else if (Is(kind, "GIVEAWAY")) {
    // Read in place: the giveaway's lines leave the carrier's name as it is.
    const std::string& C = s.CarrierName;
    setSummary({"giveaway by ", C, zone, zoneCity, zoneEnd});
    DescribeGiveawayCarrier(t);
    if (s.HitOnPlay != 1 && t.R(10) < 4) {
      if (s.PbpLineCount >= 1 && Teller::Names(t.Line(), C)) t.Add(t.P(122), o);
      else t.AddCat({C, " ", t.P(122)}, o);
    }
    // Tested afresh because the line above may have changed. After "Berg" plus phrase 122 the next
    // line starts with "he"; after phrase 122 alone the name is normally given again.
    if (s.PbpLineCount >= 1 && Teller::Names(t.Line(), C)) t.AddCat({"he ", t.P(123)}, d);
    else t.AddCat({C, " ", t.P(123)}, d);
    MarkTurnoverLine(t, "G");
  } else if (!(s.HitOnPlay == 1 && s.HitDescribed == 1)) {
    if (t.R(20) == 1 && !Is(s.NextZone, "ICING")) {
      const int k = t.R(10);
      t.Add(k <= 3   ? "the puck is jammed along the boards"
            : k <= 5 ? "tied up along the boards"
            : k <= 7 ? "tied up in the corner"
                     : "the puck is frozen along the boards",
            d);
    }
    const int k = t.R(10);
    // Draws run from 1 to 10, so entry 0 is a filler. Repeated entries add weight: "they lost the
    // puck" has three chances in ten.
    static constexpr const char* kLost[11] = {"",
                                              "lost the puck",
                                              "they'll turn it over",
                                              "they lost possession",
                                              "loose puck",
                                              "lost the puck",
                                              "lost control",
                                              "puck is loose",
                                              "they lost the puck",
                                              "they lost the puck",
                                              "they lost the puck"};
    t.Add(kLost[k], d);
    // The count includes the line just added. With ".." before it as the play's first line, both
    // rewrites run and the second, which can add the neutral zone, stays.
    if (s.PbpLineCount <= 2) t.ReplaceCat({s.CarrierName, " lost the puck"});
    if (s.PbpLineCount > 1 && t.PrevIsPause())
      t.ReplaceCat({s.CarrierName, " lost the puck", (Is(r, "TO-NEUTRAL") ? " in the neutral zone" : "")});
    copyWords();
    t.SetSide(d);
  }
  if (s.PbpLineCount >= 1) t.SetSide(d);
  s.PbpLineSide(GameState::ClampIndex(s.PbpLineCount + 1, kPbpLineCapacity)) = d;
  if (shortPbp) s.PbpLineSide(summary) = d;
}

template <AnyTeller TellerT>
void DescribePuckBattle(TellerT& t) {
  GameState& s = t.s;
  // The limit is 5 to 7 seconds: at 5 or less the battle is skipped, at 8 or more it is told.
  // Skipping leaves PuckBattleDescribed untouched.
  if (s.ClockSeconds <= 4 + t.R(3)) return;
  s.PuckBattleDescribed = 1;
  const int o = Teller::Side(s.OffenseSide);
  const int d = GameState::OtherSide(o);
  const int w = Teller::Side(s.TurnoverSide);
  const int first = t.R(10);
  t.Add(first <= 3 ? t.P(63) : t.P(84), o);
  bool further = first == 1 && Is(s.CurrentPlayResult, "TO");
  // After a miss or save, one time in three, the opening line is replaced; a draw of 3 or more
  // also allows the longer board battle.
  if ((Is(s.CurrentPlayResult, "MISS") || Is(s.CurrentPlayResult, "SAVE")) && t.R(3) == 1) {
    const int k = t.R(10);
    const int n = k == 1 ? 85 : k == 2 ? 86 : (k == 4 || k == 5) ? 89 : (k >= 6 && k <= 8) ? 91 : 88;
    t.Replace(t.P(n));
    if (k >= 3) further = true;
  }
  t.SetSide(o);
  if (further && t.R(2) == 1) {
    DescribeLooseBoardBattle(t);
    t.SetSide(o);
  }
  // Each side's skater: repeated draws until a position holds a skater with a
  // stick (the loser's only one time in three); any skater after that.
  int skater[3] = {0, 0, 0};
  for (const int side : {o, d}) {
    for (int tries = 1; tries <= kBattleTries && skater[side] == 0; ++tries) {
      int p = 0;
      if (side == o) {
        p = t.R(3);
      } else {
        // The defending side draws position 4 or 5, but one time in four draws again from 1 to 3.
        p = 3 + t.R(2);
        if (t.R(4) == 1) p = t.R(3);
      }
      const int slot = s.OnIce(side, p);
      if (slot < 1 || slot > kRosterSlots || s.NoStick(side, slot) == 1) continue;
      if (side != w && t.R(3) != 1) continue;
      skater[side] = slot;
    }
    // Takes the first filled position, even a skater without a stick. If none is filled the slot
    // stays 0.
    for (int p = 1; p <= 5 && skater[side] == 0; ++p)
      if (s.OnIce(side, p) >= 1 && s.OnIce(side, p) <= kRosterSlots) skater[side] = s.OnIce(side, p);
  }
  t.AddCat({t.Name(1, skater[1]), " and ", t.Name(2, skater[2]), ".."}, o);
  const int k = t.R(10);
  std::string_view text = k <= 2 ? std::string_view(t.P(93)) : k == 3 ? "scrambling for the puck" : k == 4 ? "battling for the puck"
                                   : k <= 7 ? "tied up along the boards"
                                            : std::string_view(t.P(92));
  // When the set play position is 1, three times in ten phrase 93 replaces the text chosen above.
  if (s.SetPlayPosition(std::clamp(s.CallEntry, 0, 6)) == 1 && t.R(10) <= 3) text = t.P(93);
  t.Add(text, o);
  const std::string& N = t.Name(w, skater[w]);
  const int m = t.R(10);
  static constexpr const char* kWin[11] = {"",
                                           " comes away with it",
                                           " gets it",
                                           " has it now",
                                           " gets the puck",
                                           " gains possession",
                                           " wins the battle",
                                           "",
                                           " comes out with the puck",
                                           " wins that one",
                                           " wins that one"};
  // Draw 7 puts the name last, which is why its entry in the table is empty.
  if (m == 7) t.AddCat({"won by ", N}, w);
  else t.AddCat({N, kWin[m]}, w);
}

// The templates are defined here, so callers in other files link against these two copies of each.
KVX_FOR_BOTH_TELLERS(DescribeTurnover);
KVX_FOR_BOTH_TELLERS(DescribePuckBattle);

}  // namespace kvx
