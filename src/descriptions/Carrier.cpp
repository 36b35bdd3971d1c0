/*
 * Tells who carries the puck and who takes a simple pass, as lines of the current play's text. The
 * routines share only the GameState behind the teller. PickPassReceiver adds no line and leaves
 * its choice in state, while PickOutletReceiver both writes a line and makes its choice the new
 * carrier. DescName records the player a line was about, and DescribeSimplePass reads it to avoid
 * naming him twice, so the order of calls shapes the text. Wording and players come from the
 * game's random draws, so an added, dropped or reordered draw shifts the results that follow.
 */
#include "descriptions/Carrier.h"

#include <array>

#include "engine/SettledDraws.h"

namespace kvx {

using writer::Is;

namespace {

// Tries of the receiver searches before they take their fallback.
constexpr int kReceiverTries = 200;

// A slot outside 1..kRosterSlots marks an empty position and must not be used to look up a player.
bool HasSkater(const GameState& s, int side, int position) {
  const int slot = s.OnIce(side, position);
  return slot >= 1 && slot <= kRosterSlots;
}

}  // namespace

template <AnyTeller TellerT>
void DescribePuckCarrier(TellerT& t) {
  GameState& s = t.s;
  const PlayResultText& r = s.CurrentPlayResult;
  if ((Is(s.CurrentPlayState, "RUSH") && Is(s.CurrentRush, "1-0")) || Is(r, "MOVE-UP") || Is(r, "CLEAR-SAVE") ||
      Is(r, "CLEAR-GOAL") || Is(r, "NO-PLAY") || s.ShotOnEmptyNet == 1 || s.RandomEventFlag == 1 ||
      s.SkipCarrierLine == 1 || s.SkipPassLine == 1 || s.PbpLineCount > 2)
    return;
  const int o = Teller::Side(s.OffenseSide);
  bool known = false;
  // ShotLineName is kept only if it matches one of the offense's five skaters, by listed name or
  // by first and short name together; otherwise the carrier's name replaces it.
  for (int k = 1; k <= 5 && !known; ++k) {
    const int slot = s.OnIce(o, k);
    if (slot < 1 || slot > kRosterSlots) continue;
    const PlayerRecord& p = t.Player(o, slot);
    known = SameText(s.ShotLineName, t.Name(o, slot)) ||
            Teller::IsFullName(s.ShotLineName, Teller::FieldText(p.FirstName), Teller::FieldText(p.ShortName));
  }
  if (!known) writer::Put(s.ShotLineName, t.Name(o, s.CarrierSlot));
  const int d = t.R(10);
  static constexpr const char* kTail[11] = {"",
                                            " with the puck",
                                            " trying to create",
                                            " trying to make a play",
                                            " is being pressured",
                                            " getting pressured",
                                            " looks for help",
                                            " with the puck",
                                            " in control",
                                            " looking to make a play",
                                            " looking to make a play"};
  // The tail was drawn before this test, so a missing name changes the words but not the number of
  // draws.
  if (s.ShotLineName.empty()) t.AddCat({t.City(o), " in control"}, o);
  else t.AddCat({s.ShotLineName, kTail[d]}, o);
  writer::Put(s.DescName, s.ShotLineName);
}

template <AnyTeller TellerT>
void DescribeSimplePass(TellerT& t) {
  GameState& s = t.s;
  const PlayResultText& r = s.CurrentPlayResult;
  const std::string& who = s.LastNamed;
  if (Is(s.CurrentPlayCall, "PLAY-SHOOT") || Is(s.CurrentPlayCall, "SHOOT")) return;
  if (s.DelayedPenaltyState == 1 && s.HitDescribed == 1) return;
  if (SameText(who, s.DescName) || SameText(who, s.PasserName())) return;
  if (s.RandomEventFlag == 1 || s.ShotOnEmptyNet == 1 || s.SkipCarrierLine == 1 || s.SkipPassLine == 1) return;
  if (Is(r, "CLEAR-SAVE") || Is(r, "CLEAR-GOAL") || Is(r, "NO-PLAY") || Is(r, "TO-NEUTRAL")) return;
  // With no line in this play yet, the previous play's last line would stand directly before the
  // pass, so a name there already counts.
  if (s.PbpLineCount == 0 && Teller::Names(s.LastPbpLineText, who)) return;
  const int o = Teller::Side(s.OffenseSide);
  // A name shorter than three characters does not count as just named, and the pass line is
  // written.
  const bool justNamed = s.PbpLineCount > 0 && who.size() >= 3 && Teller::Names(t.Line(), who);
  if (!justNamed) {
    t.AddCat({Teller::TrimmedView(t.P(64)), " ", who}, o);
    if (t.R(4) == 1) t.ReplaceCat({"to ", who});
    // After a pause the pass wording gives way to a line about the receiver himself: draws 1-2
    // take phrase 100, 3-4 phrase 101 and 5-10 phrase 102.
    if (t.PrevIsPause()) {
      const int d = t.R(10);
      t.ReplaceCat({who, " ", t.P(d <= 2 ? 100 : d <= 4 ? 101 : 102)});
    }
    writer::Put(s.DescName, who);
  }
  if (Is(s.CurrentPlayCall, "PASS")) {
    t.Replace("..");
    t.AddCat({who, " ", t.Possession()}, o);
  }
  t.SetKind(3);
}

template <AnyTeller TellerT>
void PickPassReceiver(TellerT& t) {
  GameState& s = t.s;
  s.Side = Teller::Side(s.OffenseSide);
  const int o = s.Side;
  s.DescIndex = 0;
  const auto pairPosition = [&] {
    for (int k = 1; k <= 6; ++k)
      if (HasSkater(s, o, k) && t.Name(o, s.OnIce(o, k)) == s.PairReceiverName) s.DescIndex = k;
  };
  // The positions a try takes: a skater with his stick, not the pair receiver
  // unless he may be chosen. Only the tries' draws decide among them.
  std::array<bool, 6> takes{};
  // Eligibility is worked out once, since nothing in the tries changes it; empty positions stay
  // false.
  for (int p = 1; p <= 5; ++p) {
    if (!HasSkater(s, o, p)) continue;
    const int slot = s.OnIce(o, p);
    takes[static_cast<std::size_t>(p)] =
        !(SameText(t.Name(o, slot), s.PairReceiverName) && s.UsePairReceiver != 1) && s.NoStick(o, slot) != 1;
  }
  // A kept defenceman needs a draw of 4 or 5 and then one above 30, so a try lands on defence 28
  // times in 100 (2/5 of 70%) and on a forward 72 times.
  for (int tries = 1;; ++tries) {
    // After 200 rejected tries the pair receiver is taken even without a stick. Setting
    // UsePairReceiver also lets the two checks after the loop apply.
    if (tries > kReceiverTries) {
      s.UsePairReceiver = 1;
      writer::Put(s.ReceiverName, s.PairReceiverName);
      pairPosition();
      break;
    }
    int p = t.R(5);
    // The second draw is read only for a defenceman; for a forward it is passed over.
    if (p > 3 ? t.R(100) <= 30 : SkipDraw(t.game.Random)) p = t.R(3);
    s.DescIndex = p;
    if (!takes[static_cast<std::size_t>(p)]) continue;
    writer::Put(s.ReceiverName, t.Name(o, s.OnIce(o, p)));
    break;
  }
  if (s.UsePairReceiver == 1 && s.DescState2 == 1) s.ReceiverName = s.PairReceiverName;
  // On an offside DescIndex is moved as well, to the position where the pair receiver's name is
  // found on the ice.
  if (s.UsePairReceiver == 1 && Is(s.CurrentPlayResult, "OFFSIDES")) {
    writer::Put(s.ReceiverName, s.PairReceiverName);
    pairPosition();
  }
}

template <AnyTeller TellerT>
void PickOutletReceiver(TellerT& t) {
  GameState& s = t.s;
  const int d = Teller::Side(s.DefenseSide);
  int p = 0;
  // Nine tries in ten are forced to position 4 or 5 (3 plus a draw of two), so forwards come up
  // only about six times in a hundred.
  for (int tries = 1; tries <= kReceiverTries && p == 0; ++tries) {
    int k = t.R(5);
    if (t.R(10) <= 9) k = 3 + t.R(2);
    if (HasSkater(s, d, k) && s.NoStick(d, s.OnIce(d, k)) == 0) p = k;
  }
  // Every skater without a stick: the first skater on the ice takes it anyway.
  for (int k = 1; k <= 5 && p == 0; ++k)
    if (HasSkater(s, d, k)) p = k;
  // With no skater on the ice nothing is written, and the earlier carrier stands.
  if (p == 0) return;
  const int slot = s.OnIce(d, p);
  s.AssistCandidate = s.CarrierSlot = s.OutletReceiverSlot = slot;
  s.CallEntry = p;
  writer::Put(s.CarrierName, s.DescName = t.Name(d, slot));
  s.AssistSlot1 = s.AssistSlot2 = 0;
  t.AddCat({t.P(61), " ", s.CarrierName}, d);
  const int once = t.R(10);
  // The second draw is made only for a forward when the first was not 1. The alternative wording
  // thus comes up 10% of the time for positions 4 and 5, and 55% for forwards.
  if (once == 1 || (p <= 3 && t.R(2) == 1)) t.ReplaceCat({"sends it out to ", s.CarrierName});
  t.SetKind(3);
  s.CallEntrySaved = p;
  s.AssistSaved = slot;
  s.NumberSaved = d;
}

template <AnyTeller TellerT>
void DescribeCarrierContinues(TellerT& t) {
  GameState& s = t.s;
  if (s.RandomEventFlag == 1 || s.SkipCarrierContinues == 1 || Is(s.CurrentPlayResult, "CLEAR-SAVE") ||
      Is(s.CurrentPlayResult, "CLEAR-GOAL"))
    return;
  const int o = Teller::Side(s.OffenseSide);
  const std::string& who = s.PreviousCarrierName;
  // The carrier is named again unless the current line already names him and does not open with
  // "..", so the pressure line has someone to refer to.
  const bool needs = s.PbpLineCount == 0 || !Teller::Names(t.Line(), who) || t.Line().starts_with("..");
  if (needs) {
    const int n = 99 + t.R(2);
    t.AddCat({who, " ", t.P(n)}, o);
    writer::Put(s.DescName, who);
  }
  const int n = t.R(10) <= 3 ? 103 : 183;
  t.AddCat({t.P(n), " ", s.PressureDefenderName}, o);
  // Makes further calls return at once until the flag is cleared.
  s.SkipCarrierContinues = 1;
}

template <AnyTeller TellerT>
void DescribePassReceived(TellerT& t) {
  GameState& s = t.s;
  const int side = Teller::Side(s.DelayedCallSide);
  bool onIce = false;
  for (int k = 1; k <= 6; ++k) {
    // The test above zero keeps an unset slot from matching an empty position.
    if (s.DelayedCallSlot > 0 && s.OnIce(side, k) == s.DelayedCallSlot) {
      onIce = true;
      s.DescIndex = k;
    }
  }
  const std::string_view who = onIce ? std::string_view(s.CarrierName) : t.City(side);
  t.AddCat({who, " ", t.Possession()}, side);
  writer::Put(s.DescName, s.TempText = s.CarrierName);
}

// The header only declares these templates, so their instantiations for both teller types have to
// come from here.
KVX_FOR_BOTH_TELLERS(DescribePuckCarrier);
KVX_FOR_BOTH_TELLERS(DescribeSimplePass);
KVX_FOR_BOTH_TELLERS(PickPassReceiver);
KVX_FOR_BOTH_TELLERS(PickOutletReceiver);
KVX_FOR_BOTH_TELLERS(DescribeCarrierContinues);
KVX_FOR_BOTH_TELLERS(DescribePassReceived);

}  // namespace kvx
