/*
 * Turns puck movement in the attacking zone into play-by-play lines, choosing the wording by
 * random draws. DescribeZonePassPlay drives the passing: it loads a receiver into LastNamed and a
 * passer into LastAssistName, then hands over to a pass teller chosen by position. The tellers
 * here ask one guard whether the pass may be told, write a line, and may rewrite that line before
 * moving on. They share DescName, the man last told about, and OutletReceiverSlot, the man who now
 * has the puck, so the same pass is not told twice. DescribePenetration stands apart: it fits a
 * one-on-one to a play result that is already decided. Draws come from one sequence, so moving one
 * changes the text that follows.
 */
#include "descriptions/ZonePasses.h"

#include "descriptions/Carrier.h"
#include "engine/DefendingPlayers.h"

namespace kvx {

using writer::Is;

// The passes read the receiver and passer names where the state keeps them:
// nothing they call writes LastNamed or LastAssistName, so no copy is taken.

namespace {

// The guard every zone pass shares: no line when the play cannot have one.
bool PassGuardStops(Teller& t, bool zoneOrPoint, bool centering) {
  // True means the caller returns without a line and without touching DescName. The two flags
  // switch on the tests that only some passes need.
  GameState& s = t.s;
  const PlayCallText& call = s.CurrentPlayCall;
  const PlayResultText& r = s.CurrentPlayResult;
  if (Is(call, "PLAY-SHOOT") || Is(call, "SHOOTER")) return true;
  // A receiver who was just described, or who is the passer himself, gets no pass line. The
  // tellers store the receiver in DescName after a full line, which is what makes this test work
  // for the next pass.
  if (SameText(s.LastNamed, s.DescName) || SameText(s.LastNamed, s.PasserName())) return true;
  if (s.RandomEventFlag == 1 || s.ShotOnEmptyNet == 1 || s.SkipCarrierLine == 1 || s.SkipPassLine == 1) return true;
  if (Is(r, "CLEAR-SAVE") || Is(r, "CLEAR-GOAL") || Is(r, "NO-PLAY")) return true;
  // Zone and point passes give way to a hit only once that hit has been described; HitOnPlay alone
  // does not stop them.
  if (zoneOrPoint && ((s.HitOnPlay == 1 && s.HitDescribed == 1) || Is(call, "CLEAR"))) return true;
  if (centering && Is(s.CurrentPlayState, "RUSH")) return true;
  return false;
}

// Three separate draws, a later one replacing an earlier one: the draws are
// made in their order, and only the last rewrite that holds is written.
template <AnyTeller TellerT>
void ThreeOverrides(TellerT& t) {
  // The last draw wins, then the phrase, then the passer. With one chance in four each, the line
  // becomes "to X" 16 times in 64, the phrase form 12, the passer form 9, and stays as it was 27.
  GameState& s = t.s;
  const bool passer = t.R(4) == 1;
  const bool phrased = t.R(4) == 1;
  // The phrase is drawn as soon as its own draw succeeds, before the third draw, even though that
  // one may discard it. Drawing it later would shift the random sequence.
  const std::string_view pass = phrased ? Teller::TrimmedView(t.P(64)) : std::string_view();
  if (t.R(4) == 1) t.ReplaceCat({"to ", s.LastNamed});
  else if (phrased) t.ReplaceCat({pass, " ", s.LastNamed});
  else if (passer) t.ReplaceCat({s.LastAssistName, " to ", s.LastNamed});
}

// "passes to <who> <where>": the place's phrase is drawn before the pass's.
template <AnyTeller TellerT>
void PassWithSpot(TellerT& t, std::string_view who, int spot, int side) {
  // Two separate statements fix the order of the draws; as arguments of one call their order would
  // be left to the compiler.
  const std::string& where = t.P(spot);
  const std::string& pass = t.P(64);
  t.AddCat({pass, " ", who, " ", where}, side);
}

}  // namespace

template <AnyTeller TellerT>
void DescribeCenteringPass(TellerT& t) {
  GameState& s = t.s;
  if (PassGuardStops(t, false, true)) return;
  const int o = Teller::Side(s.OffenseSide);
  const std::string& who = s.LastNamed;
  if (s.PbpLineCount > 1 && Teller::Names(t.Line(), who)) {
    // Gives 6, 8 or 10, the same place phrases the switch below uses: a draw of 2 makes 2 * (2 +
    // 2) = 8. The receiver is already named in the current line, so the place alone is enough.
    const int n = 2 * (2 + t.R(3));
    t.Add(t.P(n), o);
    writer::Put(s.DescName, who);
    return;
  }
  // A pass to the carrier comes from the first assist, so the passer's name is corrected before
  // any wording uses it.
  if (who == s.CarrierName) s.LastAssistName = s.AssistName1;
  const std::string& from = s.LastAssistName;
  // Nine and ten both fall to the default, which therefore comes up twice as often as any numbered
  // case.
  const int r = t.R(10);
  switch (r) {
    case 1: t.AddCat({from, " ", Teller::TrimmedView(t.P(64)), " ", who, " inside!"}, o); break;
    case 2: t.AddCat({"to ", who, " ", t.P(6)}, o); break;
    case 3: {
      const std::string& where = t.P(8);  // drawn before the pass's phrase
      t.AddCat({Teller::TrimmedView(t.P(64)), " ", who, " ", where, "!"}, o);
      break;
    }
    case 4: t.AddCat({"to ", who, " ", t.P(10), "!"}, o); break;
    case 5: t.AddCat({"centers it for ", who}, o); break;
    case 6: t.AddCat({"centering pass for ", who}, o); break;
    case 7: t.AddCat({"cross-crease pass to ", who}, o); break;
    case 8: t.Add("centering pass!", o); break;
    default: t.AddCat({t.P(64), " ", who, " inside!"}, o); break;
  }
  ThreeOverrides(t);
  // Stored last, so that the guard stops a second pass line to the same man.
  writer::Put(s.DescName, who);
  t.SetKind(3);
}

template <AnyTeller TellerT>
void DescribePassToPoint(TellerT& t) {
  GameState& s = t.s;
  if (PassGuardStops(t, true, false)) return;
  const int o = Teller::Side(s.OffenseSide);
  const std::string& who = s.LastNamed;
  const std::string& from = s.LastAssistName;
  // With no line in this play yet, the text kept from before is checked instead, so a receiver it
  // names is not introduced again.
  if (s.PbpLineCount == 0 && Teller::Names(s.LastPbpLineText, who)) return;
  if (s.PbpLineCount > 1 && Teller::Names(t.Line(), who)) {
    const int n = t.R(3) - 1;
    t.Add(t.P(n), o);
    writer::Put(s.DescName, who);
    return;
  }
  // When passer and receiver are the same man there is no pass to tell: the short form at the end
  // is used, and DescName and the line's kind stay unchanged.
  if (!SameText(from, who)) {
    // Of 17 draws, 1 to 3 name a place by that same phrase number, 4 names the passer, 5 to 10 use
    // a plain pass phrase, 11 to 14 the fixed point wordings, and 15 to 17 place phrase 5.
    const int r = t.R(17);
    if (r <= 3) PassWithSpot(t, who, r, o);
    else if (r == 4) t.AddCat({from, " to ", who, " ", t.P(5)}, o);
    else if (r <= 10) t.AddCat({t.P(64), " ", who}, o);
    else if (r == 11) t.AddCat({"back to ", who, " at the point"}, o);
    else if (r == 12) t.AddCat({"played back to ", who, " at the point"}, o);
    else if (r == 13) t.AddCat({"sent back to ", who, " at the point"}, o);
    else if (r == 14) t.AddCat({"steered back to ", who, " at the point"}, o);
    else PassWithSpot(t, who, 5, o);
    // From here each rewrite covers the one before, so their order sets their rank. A possession
    // line for a clear, an offside or a loss to neutral can still be changed by the random
    // overrides; the outnumbered wording beats both, and a preceding pause beats everything.
    const PlayResultText& res = s.CurrentPlayResult;
    if (Is(res, "CLEAR") || Is(res, "OFFSIDES") || Is(res, "TO-NEUTRAL")) t.ReplaceCat({who, " ", t.Possession()});
    ThreeOverrides(t);
    const int d = GameState::OtherSide(o);
    if (s.Skaters(o) < s.Skaters(d)) t.ReplaceCat({Teller::TrimmedView(t.P(64)), " ", who});
    // After a pause there is no passer for the line to follow on from, so the receiver is simply
    // given the puck.
    if (t.PrevIsPause()) t.ReplaceCat({who, " ", t.Possession()});
    writer::Put(s.DescName, who);
    t.SetKind(3);
    return;
  }
  t.AddCat({"to ", who}, o);
  if (t.PrevIsPause()) t.ReplaceCat({who, " ", t.Possession()});
}

namespace {

// The zone passes' possession phrase: "has control", "has the puck" or, most
// often, "in possession".
template <AnyTeller TellerT>
const std::string& ZonePossession(TellerT& t) {
  const int r = t.R(10);
  return t.P(r <= 2 ? 100 : r <= 4 ? 101 : 102);
}

// Tries of the extra-pass search; each try also ends it one time in a hundred.
constexpr int kExtraPassTries = 1000;

}  // namespace

template <AnyTeller TellerT>
void DescribeZonePass(TellerT& t) {
  GameState& s = t.s;
  if (PassGuardStops(t, true, false)) return;
  const int o = Teller::Side(s.OffenseSide);
  const std::string& who = s.LastNamed;
  // The pause after the opening faceoff is still the current line, so the receiver starts with
  // possession. DescName is not set here, so this line does not make the guard stop a later pass
  // to him.
  if (s.StartedWithFaceoff == 1 && s.PbpLineCount >= 1 && Is(t.Line(), "..")) {
    t.AddCat({who, " ", ZonePossession(t)}, o);
    return;
  }
  if (s.PbpLineCount > 1 && Teller::Names(t.Line(), who)) {
    writer::Put(s.DescName, who);
    return;
  }
  const std::string& from = s.LastAssistName;
  if (!SameText(from, who)) {
    t.AddCat({from, " ", Teller::TrimmedView(t.P(64)), " ", who}, o);
    ThreeOverrides(t);
    if (t.PrevIsPause()) t.ReplaceCat({who, " ", ZonePossession(t)});
    // Relies on the caller having put the receiver's slot in ZonePassTargetSlot; this function
    // itself knows him only by name.
    s.OutletReceiverSlot = s.ZonePassTargetSlot;
    writer::Put(s.DescName, who);
    t.SetKind(3);
    return;
  }
  t.AddCat({"to ", who}, o);
}

// Works backwards through the scoring chain: each block loads the two names and the target slot,
// lets a teller write the pass, then moves OutletReceiverSlot to the receiver. A block is skipped
// when its receiver already has the puck.
template <AnyTeller TellerT>
void DescribeZonePassPlay(TellerT& t) {
  GameState& s = t.s;
  if (s.StartedWithFaceoff == 1 && s.FaceoffWonInZone == 1 && s.ZoneFaceoff == 1) return;
  const int o = Teller::Side(s.OffenseSide);
  const int d = GameState::OtherSide(o);
  // The result sets how often the short-handed side is mentioned. With the extra one-in-two draw
  // that makes 1 in 2 for a goal, 1 in 8 for a save, 1 in 14 for a block or miss and 1 in 100
  // otherwise.
  if (s.Skaters(d) < s.Skaters(o)) {
    t.game.Random.Skip(1);  // drawn and not used
    const PlayResultText& r = s.CurrentPlayResult;
    bool comes;
    if (Is(r, "GOAL")) comes = true;
    else if (Is(r, "SAVE")) comes = t.R(4) == 1;
    else if (Is(r, "BLOCK") || Is(r, "MISS")) comes = t.R(7) == 1;
    else comes = t.R(50) == 1;
    if (comes && t.R(2) == 1) t.AddCat({t.City(d), " ", t.PS(193)}, o);
  }
  if (s.DumpDescribed == 1) return;
  s.ZonePassTargetSlot = s.CarrierSlot;
  writer::Put(s.LastAssistName, s.AssistName1);
  writer::Put(s.LastNamed, s.CarrierName);
  // The draw stands first in the condition so that it is made whatever the slots hold. Behind the
  // other tests it would be made only on some plays.
  if (t.R(3) == 1 && s.PassReceiverSlot == s.CarrierSlot && s.DescState2 == 1) return;
  t.game.Services.DescribeAttackerPositions(t.game);

  // An extra pass is tried one time in six, with more than three skaters, and only while the play
  // is short: the line limit is drawn anew as 8, 9 or 10.
  if (t.R(6) == 1 && s.Skaters(o) > 3 && s.PbpLineCount <= 7 + t.R(3) && s.PassReceiverSlot != s.CarrierSlot &&
      s.AdvanceDescribed != 1) {
    int found = 0;
    for (int tries = 1; found == 0 && tries <= kExtraPassTries; ++tries) {
      if (t.R(100) == 1) break;
      // The draw covers positions 1 to 5; with GoaliePulled at 1 it moves to 2 to 6, bringing in
      // the extra man at position 6.
      const int position = std::clamp(t.R(5) + s.GoaliePulled(o), 1, 6);
      const int slot = s.OnIce(o, position);
      if (slot <= 0 || slot == s.CarrierSlot || slot == s.AssistSlot1 || slot == s.AssistSlot2) continue;
      // For the first 100 tries a man without a stick is passed over; from try 101 he is accepted.
      // Tries rejected above count too, so the search ends even if nobody fits.
      if (s.NoStick(o, slot) == 0 || tries > 100) found = slot;
    }
    if (found > 0) {
      writer::Put(s.LastNamed, t.Name(o, found));
      DescribeSimplePass(t);
      // Gives the puck to the second assist after the detour, so the next block can still tell his
      // pass to the first assist.
      s.OutletReceiverSlot = s.AssistSlot2;
    }
  }
  // Needs both assists. With a single one this block is skipped and the next tells the only pass.
  if (s.AssistSlot1 > 0 && s.AssistSlot2 > 0 && s.OutletReceiverSlot != s.AssistSlot1) {
    writer::Put(s.LastAssistName, s.AssistName2);
    writer::Put(s.LastNamed, s.AssistName1);
    s.ZonePassTargetSlot = s.AssistSlot1;
    // The clamp keeps the index within 0 to 6. A receiver at position 5 gets the point wording
    // half the time here, while the pass to the carrier below uses it whenever his position is 5.
    const int position = s.SetPlayPosition(std::clamp(s.ScreenerSlot, 0, 6));
    if (position == 4) DescribeZonePass(t);
    else if (position == 5 && t.R(10) < 6) DescribePassToPoint(t);
    else DescribeSimplePass(t);
    s.OutletReceiverSlot = s.AssistSlot1;
  }
  if (s.AssistSlot1 > 0 && s.OutletReceiverSlot != s.CarrierSlot) {
    writer::Put(s.LastAssistName, s.AssistName1);
    writer::Put(s.LastNamed, s.CarrierName);
    s.ZonePassTargetSlot = s.CarrierSlot;
    const int position = s.SetPlayPosition(std::clamp(s.CallEntry, 0, 6));
    if (position == 3) DescribeCenteringPass(t);
    else if (position == 4) DescribeZonePass(t);
    else if (position == 5) DescribePassToPoint(t);
    else DescribeSimplePass(t);
  }
  // Set whichever passes were told or left out, so that what follows starts with the puck on the
  // carrier.
  s.OutletReceiverSlot = s.CarrierSlot;
  if (s.AssistSlot1 == 0 && s.AssistSlot2 == 0) t.game.Services.FindAssists(t.game);
}

template <AnyTeller TellerT>
void DescribePenetration(TellerT& t) {
  GameState& s = t.s;
  const int o = Teller::Side(s.OffenseSide);
  const int d = GameState::OtherSide(o);
  const PlayResultText& result = s.CurrentPlayResult;
  // 3 means the carrier gets by, 2 that he is held off, 1 that he loses the puck, and 0 that the
  // defender takes it. Turnover results can only give 0 or 1, and other results only 2 or 3, so
  // the telling never contradicts the play. On a goal he gets by eight times in ten, on a save
  // five, otherwise three.
  int outcome;
  if (Is(result, "TO")) outcome = t.R(10) <= 6 ? 1 : 0;
  else if (Is(result, "TO-NEUTRAL")) outcome = t.R(10) <= 4 ? 1 : 0;
  else if (Is(result, "TO-RUSH")) outcome = t.R(10) <= 2 ? 1 : 0;
  else {
    const int beat = Is(result, "GOAL") ? 8 : Is(result, "SAVE") ? 5 : 3;
    outcome = t.R(10) <= beat ? 3 : 2;
  }
  if (s.CoveringDefenderName.empty()) FindCoveringDefender(t.game);
  s.CurrentShotKind.clear();
  const std::string carrier = s.CarrierName;
  const std::string& defender = s.CoveringDefenderName;
  // Empty when the current line already names the carrier. The blank this leaves in front, as in "
  // makes a move", is trimmed before the line is added.
  const std::string T = s.PbpLineCount >= 1 && Teller::Names(t.Line(), carrier) ? std::string() : carrier;
  const int r = t.R(10);
  std::string line;
  switch (r) {
    case 1: line = T + " tries to get past " + defender; break;
    case 2: line = T + " makes a move"; break;
    case 3: line = T + " stickhandles"; break;
    case 4: line = T + " attempts to get to the net"; break;
    case 5: line = T + " tries to deke past " + defender; break;
    case 6: line = T + " tries to penetrate"; break;
    case 7: line = T + " drives to the net"; break;
    default: line = T + " tries to get around " + defender; break;
  }
  // Records whether the opening drawn above contains the defender's name, so the ending can say
  // "him" instead of repeating it.
  const bool named = r == 1 || r == 5 || r >= 8;
  t.Add(Trim(line), o);
  if (t.R(2) == 1) t.ReplaceCat({carrier, " ", Teller::TrimmedView(t.PS(108))});

  switch (outcome) {
    case 3:
      if (!named) {
        const int k = t.R(7);
        if (k == 1) t.AddCat({t.P(106), " ", carrier, "!"}, o);
        else if (k == 2) t.AddCat({"gets around ", defender}, o);
        else if (k == 3) t.AddCat({"nice move to beat ", defender, "!"}, o);
        else if (k == 4) t.AddCat({"dekes past ", defender, "!"}, o);
        else t.AddCat({"gets by ", defender, "!"}, o);
      } else {
        const int k = t.R(7);
        if (k == 1) t.AddCat({t.P(106), " ", carrier, "!"}, o);
        else if (k == 2) t.Add(t.P(107), o);
        else if (k == 3) t.Add("gets around him", o);
        else if (k == 4) t.Add("nice move to beat him", o);
        else if (k == 5) t.Add("dekes past him!", o);
        else t.Add("gets by him!", o);
      }
      break;
    case 2: {
      const int k = t.R(10);
      std::string text;
      if (!named) {
        switch (k) {
          case 1: text = "drives around " + defender; break;
          case 2: text = "forced wide by " + defender; break;
          case 3: text = defender + " stays in front of him"; break;
          case 4: text = "forced outside by " + defender; break;
          case 5: text = defender + " stays with him"; break;
          case 6: text = defender + " won't let him by"; break;
          case 7: text = "he can't get by " + defender; break;
          default: text = "can't get around " + defender; break;
        }
      } else {
        switch (k) {
          case 1: text = "he drives around him"; break;
          case 2: text = "he's forced wide"; break;
          case 3: text = defender + " stays in front of him"; break;
          case 4: text = "forced outside by " + defender; break;
          case 5: text = defender + " stays with him"; break;
          case 6: text = defender + " won't let him by"; break;
          case 7: text = "he can't get by him"; break;
          case 8: text = "can't get around him"; break;
          default: text = carrier + " protects the puck"; break;
        }
      }
      t.Add(text, o);
      break;
    }
    case 1: {
      const int k = t.R(10);
      if (k == 1) t.AddCat({"checked off his stick by ", defender}, o);
      else if (k == 2) t.AddCat({"cancelled out by ", defender}, o);
      else if (k == 3) t.AddCat({"poked loose by ", defender}, o);
      else t.AddCat({carrier, " ", t.P(123)}, o);
      break;
    }
    default: {
      const int k = t.R(6);
      if (k == 1) t.AddCat({t.P(177), " ", defender}, d);
      else if (k == 2) t.AddCat({defender, " ", t.P(190)}, d);
      else if (k == 3) t.AddCat({t.P(184), " ", defender}, d);
      else t.AddCat({defender, " ", t.P(182)}, d);
      // Only the wordings that begin with the defender's name mark the turnover as described;
      // cases 1 and 3 leave the flag as it was.
      if (k == 2 || k >= 4) s.TurnoverDescribed = 1;
      writer::Put(s.ManualName, defender);
      s.PbpZoneLetter(t.Cur()) = "T";
      // Copies the finished line, so it has to come after the text has been added.
      if (t.Narrated()) s.PbpWords(t.Cur()) = t.Line();
      // With this cleared, an earlier hit no longer makes the guard stop zone and point passes.
      s.HitOnPlay = 0;
      break;
    }
  }
}

// The header only declares these templates and their bodies are here, so a new public one needs
// its own entry for other files to link against it.
KVX_FOR_BOTH_TELLERS(DescribeCenteringPass);
KVX_FOR_BOTH_TELLERS(DescribePassToPoint);
KVX_FOR_BOTH_TELLERS(DescribeZonePass);
KVX_FOR_BOTH_TELLERS(DescribeZonePassPlay);
KVX_FOR_BOTH_TELLERS(DescribePenetration);

}  // namespace kvx
