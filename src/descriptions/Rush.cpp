/*
 * Tells a rush in play-by-play lines, from the pickup of the puck through the passes to the
 * carrier, along with the zone entry, a retreat and a beaten defender. DescribeRushStart picks the
 * carrier and the rusher and leaves them in the game state; DescribeRushAdvance reads them there,
 * so it must run afterwards. The play's result is already known, and it steers how often remarks
 * such as open ice or a fall appear. Names pass between the methods through shared fields, chiefly
 * TempText, DefendersBackText and DescName, which must be set before the helper that reads them is
 * called. Which random draws are made, and in what order, shapes everything told later.
 */
#include "descriptions/Rush.h"

#include "descriptions/NeutralZone.h"
#include "engine/SettledDraws.h"

namespace kvx {

using writer::Is;

namespace {

// Tries of the rush searches before their fallback.
constexpr int kRushTries = 1000;

// The emptiness test must come first, since back() on an empty text is undefined. Used on rushes
// such as "3-2", where the last character is the number of defenders.
bool EndsWith(std::string_view text, char c) { return !text.empty() && text.back() == c; }

// Whether the rusher is free, by the result and one draw.
template <AnyTeller TellerT>
bool Free(TellerT& t, int always, int save, int blockOrMiss, int other) {
  // The draw is made before the result is looked at, so each call uses exactly one. With limits
  // 10, 8, 5, 1 a goal always passes, a save 8 times in 10, a block or miss 5 in 10 and other
  // results 1 in 10.
  const PlayResultText& r = t.s.CurrentPlayResult;
  const int k = t.R(10);
  if (Is(r, "GOAL")) return k <= always;
  if (Is(r, "SAVE")) return k <= save;
  if (Is(r, "BLOCK") || Is(r, "MISS")) return k <= blockOrMiss;
  return k <= other;
}

}  // namespace

// Chooses two skaters by separate searches, the carrier who ends the rush and the rusher who
// starts it; they may be the same man. Then it adds the pickup line and the line naming the kind
// of rush. A "NO-PLAY" result leaves the state untouched.
template <AnyTeller TellerT>
void DescribeRushStart(TellerT& t) {
  GameState& s = t.s;
  if (Is(s.CurrentPlayResult, "NO-PLAY")) return;
  // A starting value: the breakaway branch below changes it to "BREAKAWAY".
  writer::Put(s.CurrentShotKind, "RUSH");
  const int o = Teller::Side(s.OffenseSide);
  // The slot range is checked as well as the flag, because an empty place would otherwise be used
  // to look up a name.
  const auto inRush = [&](int p) { return s.DisplayFlags(p) == 1 && s.OnIce(o, p) >= 1 && s.OnIce(o, p) <= kRosterSlots; };
  // A rush with nobody marked keeps the carrier the play already has.
  for (int tries = 1; tries <= kRushTries; ++tries) {
    const int p = t.R(6);
    if (!inRush(p)) continue;
    s.CallEntry = p;
    s.CarrierSlot = s.OnIce(o, p);
    writer::Put(s.CarrierName, Teller::TrimmedView(t.Name(o, s.CarrierSlot)));
    break;
  }
  int rusher = 0;
  // The rusher must also have his stick. If 1000 draws find nobody, the carrier starts the rush
  // himself.
  for (int tries = 1; tries <= kRushTries && rusher == 0; ++tries) {
    const int p = t.R(6);
    if (inRush(p) && s.NoStick(o, s.OnIce(o, p)) == 0) rusher = s.OnIce(o, p);
  }
  if (rusher == 0) rusher = s.CarrierSlot;
  // Stored before the breakaway swap below, so on a "1-0" rush this can differ from the man named
  // in RushText. DescribeRushAdvance compares this slot only after its "1-0" return.
  s.RushCarrierSlot = rusher;
  if (Is(s.CurrentRush, "1-0") && s.NextCarrierSlot > 0) {
    rusher = s.NextCarrierSlot;
    for (int p = 1; p <= 6; ++p)
      if (s.OnIce(o, p) == rusher) s.CallEntry = p;
  }
  // DescribeRushAdvance takes the rusher's name from this field, so it must be set even though the
  // line is built right here.
  writer::Put(s.RushText, Teller::TrimmedView(t.Name(o, rusher)));
  const std::string& R = s.RushText;
  const int r = t.R(10);
  t.Add(r <= 2   ? t.Cat({"scooped up by ", R})
        : r <= 5 ? t.Cat({"controlled by ", R})
        : r == 6 ? t.Cat({"picked up by ", R})
        : r <= 8 ? t.Cat({R, " in control"})
                 : t.Cat({R, " with the puck"}),
        o);
  const std::string_view city = t.City(o);
  const PlayRushText& rush = s.CurrentRush;
  // Two draws in ten give the city's line, three give phrase 215, and the other five name the
  // exact rush. Rushes outside these three, except "1-0", get their figures spelled into the line,
  // as in "on a 2-2 rush!".
  if (Is(rush, "2-1") || Is(rush, "3-1") || Is(rush, "3-2")) {
    const int k = t.R(10);
    if (k <= 2) t.AddCat({city, " ", t.P(214)}, o);
    else if (k <= 5) t.Add(t.P(215), o);
    else if (Is(rush, "2-1")) t.Add(t.P(217), o);
    else if (Is(rush, "3-1")) t.Add("3 on 1 rush!", o);
    else t.Add(t.P(216), o);
  } else if (!Is(rush, "1-0")) {
    t.AddCat({city, " on a ", rush, " rush!"}, o);
  } else {
    // A lone skater has no passers. Cleared assists also send DescribeRushAdvance into its solo
    // branch.
    s.AssistSlot1 = s.AssistSlot2 = 0;
    s.AssistName1.clear();
    s.AssistName2.clear();
    // Opens an empty line for the Replace calls below to fill. Each one overwrites the last, so
    // the latest that applies decides the text.
    t.Add("", o);
    // After the fall a fresh empty line is opened, or the breakaway text would overwrite it.
    if (s.SetPlayPosition(std::clamp(s.CallEntry, 0, 6)) > 3 && s.PbpLineCount > 4 && t.R(50) == 1) {
      t.ReplaceCat({s.DescName, " fell down!"});
      t.Add("", o);
    }
    // A ceiling of 10 or 20 becomes 1, so the play then uses only variant 1. With a ceiling of 12
    // each call picks among variants 1..12, and later variants can't come up in this play.
    int ceiling = t.R(20);
    if (ceiling == 10 || ceiling == 20) ceiling = 1;
    // Phrase 213 with a variant under a ceiling drawn for the play.
    const auto breakaway = [&]() -> std::string_view {
      const int v = t.R(ceiling);
      return t.table.Phrases(v, 213);
    };
    t.ReplaceCat({city, " ", breakaway()});
    if (t.R(4) == 1) t.ReplaceCat({t.Nickname(o), " breakaway!"});
    if (o == 2 && t.R(3) == 1) t.ReplaceCat({t.AltNickname(o), " breakaway!"});
    // When the next carrier is on the ice, his name replaces the team's line; one time in five his
    // first and short names are used instead. If he isn't found, the team's line stands.
    for (int p = 1; p <= 6; ++p) {
      if (s.NextCarrierSlot <= 0 || s.OnIce(o, p) != s.NextCarrierSlot) continue;
      s.CallEntry = p;
      t.ReplaceCat({t.Name(o, s.NextCarrierSlot), " ", breakaway()});
      if (t.R(5) == 1) {
        const PlayerRecord& pl = t.Player(o, s.NextCarrierSlot);
        t.ReplaceCat({Teller::TrimmedView(pl.FirstName.Text()), " ", Teller::TrimmedView(pl.ShortName.Text()), " ", breakaway()});
      }
    }
    writer::Put(s.CurrentShotKind, "BREAKAWAY");
  }
  t.SetSide(o);
  if (o == 2 && (Is(rush, "1-0") || Is(rush, "2-1") || Is(rush, "3-1"))) t.SetKind(1);
}

// Tells the middle of the rush in stages: the defenders getting back, then open ice for a solo
// rush, then the passes from the rusher through the assists to the carrier. The open-ice line and
// the short pass chain each end the method early; otherwise the longer chain runs, with its stops,
// falls and return passes.
template <AnyTeller TellerT>
void DescribeRushAdvance(TellerT& t) {
  GameState& s = t.s;
  const int o = Teller::Side(s.OffenseSide);
  const int d = GameState::OtherSide(o);
  const PlayRushText& rush = s.CurrentRush;
  const std::string R = s.RushText;
  const std::string C = s.CarrierName;
  const auto shortName = [&](int p) { return std::string(t.ShortName(d, s.OnIce(d, p))); };
  s.DefendersBackText.clear();
  // Looks only at places 4 and 5 of the defending side. If both are marked, one of them is drawn;
  // if neither is, the text stays empty and a rush against one defender gets no line about him.
  const bool back4 = s.LineChanged(d, 4) == 1, back5 = s.LineChanged(d, 5) == 1;
  if (back4 && back5) writer::Put(s.DefendersBackText, t.R(2) == 1 ? shortName(5) : shortName(4));
  else if (back4) writer::Put(s.DefendersBackText, shortName(4));
  else if (back5) writer::Put(s.DefendersBackText, shortName(5));
  // Against two defenders both are named in a drawn order, whatever was chosen above.
  if (EndsWith(rush, '2')) {
    const bool fiveFirst = t.R(2) == 1;
    writer::JoinInto(s.DefendersBackText, {shortName(fiveFirst ? 5 : 4), " and ", shortName(fiveFirst ? 4 : 5)});
  }
  // Set once a line about the defenders is out. The next pass then may open with the rusher's
  // name, so that "to ..." does not seem to follow from the defender.
  bool named = false;
  if (EndsWith(rush, '1') || (EndsWith(rush, '2') && t.R(3) == 1)) {
    // The limits run the other way from the open-ice tests: a goal lets the defenders be told only
    // 2 times in 10, a save 4, a block or miss 8, and other results always.
    const bool tell = Free(t, 2, 4, 8, 10);
    if (tell && !s.DefendersBackText.empty()) {
      named = true;
      const std::string& D = s.DefendersBackText;
      const int k = t.R(10);
      t.AddCat({D, (k <= 2 ? " back on defense" : k == 3 ? " on defense" : " back to defend")}, o);
      if (EndsWith(rush, '1') && t.R(3) == 1) {
        const int m = t.R(10);
        t.ReplaceCat({D, (m <= 3 ? " back alone to defend" : m <= 5 ? " alone to defend" : " back alone")});
      }
      const bool slow = t.R(50) == 1 || (Is(s.CurrentPlayResult, "TO") && t.R(5) == 1);
      // One defender takes "slows", two take "slow", which is why the branches can't share their
      // text.
      if (slow) {
        const int m = t.R(10);
        if (EndsWith(rush, '1')) t.ReplaceCat({D, (m <= 2 ? " slows them down" : " slows things down")});
        else t.ReplaceCat({D, (m <= 2 ? " slow them down" : " slow things down")});
      }
    }
  }
  // Emptied so that the names don't linger for DescribeSkatePast, which would tell of them.
  s.DefendersBackText.clear();
  if (Is(rush, "1-0") || (s.AssistSlot1 == 0 && s.AssistSlot2 == 0)) {
    if (Free(t, 10, 8, 5, 1)) {
      // DescribeSkatePast needs both the beaten defenders and the skater in TempText, so they are
      // set just before the call. It returns at once on "1-0", so this adds a line only on other
      // rushes without assists.
      if (t.R(3) == 1) {
        const int k = t.R(10);
        s.DefendersBackText = k <= 4 ? shortName(4) : k <= 8 ? shortName(5) : shortName(5) + " and " + shortName(4);
        writer::Put(s.TempText, C);
        DescribeSkatePast(t);
        s.DefendersBackText.clear();
      }
      const int k = t.R(10);
      t.Add(k == 1 ? "open ice!" : k <= 4 ? "he'll take it all the way!" : k <= 7 ? "wide open ice!" : "he'll go end to end!", o);
      // If the line before doesn't name the carrier, "he" or "open ice" would have no clear
      // subject, so the new line is replaced by one that names him.
      if (s.PbpLineCount >= 2) {
        std::string& before = t.LineAt(t.Cur() - 1);
        before = Trim(before);
        if (!Teller::Names(before, C)) t.ReplaceCat({C, " will go end to end!"});
      }
      return;
    }
  }
  // A breakaway that drew no open-ice line ends here, since the passes below need team-mates.
  if (Is(rush, "1-0")) return;
  // A fresh draw, separate from the one above. It is then cancelled when the rusher is also the
  // carrier, and half the time when both assists are filled.
  bool free = Free(t, 10, 8, 5, 1);
  if (s.RushCarrierSlot == s.CarrierSlot) free = false;
  if (s.AssistSlot1 > 0 && s.AssistSlot2 > 0 && t.R(2) == 1) free = false;
  // Clears the flag even when the prefix isn't used, so at most one pass per rush opens with the
  // rusher's name.
  const auto pass = [&](const std::string& to, bool withPrefix) {
    const bool prefixed = withPrefix && named;
    named = false;
    // Each form of the line is joined from whole parts: a blank that is there
    // or not, chosen per call, leaves a part whose length the compiler cannot
    // tie to its text.
    const std::string_view verb = t.R(10) <= 5 ? std::string_view("to") : Teller::TrimmedView(t.P(64));
    if (prefixed) t.AddCat({R, " ", verb, " ", to}, o);
    else t.AddCat({verb, " ", to}, o);
  };
  // The draw gives 104 or 105, never 103: "looks to make a play" or "dekes" in the built-in texts.
  const auto playLine = [&](const std::string& who) {
    const int n = 103 + t.R(2);
    t.AddCat({who, " ", Teller::TrimmedView(t.P(n))}, o);
  };
  // The short chain: the second assist passes first, as he touched the puck earlier, then the
  // first assist, then the carrier. A passer who is the rusher himself is skipped, or he would
  // pass to himself.
  if (free && t.R(3) == 1) {
    if (t.R(5) == 1) playLine(R);
    if (s.AssistSlot2 > 0 && s.AssistSlot2 != s.RushCarrierSlot) pass(s.AssistName2, true);
    if (s.AssistSlot1 > 0 && s.AssistSlot1 != s.RushCarrierSlot) pass(s.AssistName1, true);
    pass(C, true);
    if (t.R(5) == 1) t.AddCat({C, " ", Teller::TrimmedView(t.PS(115))}, o);
    // Sets both fields at once; DescribeSkaterFall reads its skater from TempText.
    writer::Put(s.DescName, s.TempText = C);
    DescribeSkaterFall(t);
    return;
  }
  // One time in five for a result starting with "TO", which needs no second success; one in
  // fifteen otherwise.
  if (t.R(5) == 1 && (t.R(3) == 1 || s.CurrentPlayResult.Text().starts_with("TO"))) {
    t.AddCat({R, " ", Teller::TrimmedView(t.PS(113))}, o);
    t.Add(Teller::TrimmedView(t.PS(114)), o);
  }
  if (t.R(3) == 1) {
    writer::Put(s.TempText, R);
    DescribeSkaterFall(t);
  }
  const PlayResultText& res = s.CurrentPlayResult;
  // A goal is always dangerous and makes no draw. A save or miss is so one time in three, anything
  // else one in fifty.
  bool dangerous = Is(res, "GOAL");
  if (!dangerous && (Is(res, "SAVE") || Is(res, "MISS"))) dangerous = t.R(3) == 1;
  else if (!dangerous) dangerous = t.R(50) == 1;
  // A give-and-go: the rusher passes to one assist and gets the puck straight back, so the normal
  // chain below can still start from him. Nothing is told if the drawn slot is empty or is the
  // rusher.
  if (t.R(20) == 1 && (t.R(5) == 1 || !dangerous)) {
    const bool second = t.R(2) == 1;
    const int slot = second ? s.AssistSlot2 : s.AssistSlot1;
    if (slot > 0 && slot != s.RushCarrierSlot) {
      pass(second ? s.AssistName2 : s.AssistName1, true);
      t.AddCat({"right back to ", R}, o);
      writer::Put(s.DescName, R);
    }
  }
  if (t.R(5) == 1 && dangerous) playLine(R);
  // The same order as the short chain, but DescName follows the puck to each receiver. The draw
  // comes before the dangerous test, so it is used up either way.
  if (s.AssistSlot2 > 0 && s.AssistSlot2 != s.RushCarrierSlot) {
    pass(s.AssistName2, true);
    writer::Put(s.DescName, s.AssistName2);
    if (t.R(10) == 1 && dangerous) playLine(s.AssistName2);
  }
  if (s.AssistSlot1 > 0 && s.AssistSlot1 != s.RushCarrierSlot) {
    pass(s.AssistName1, false);
    writer::Put(s.DescName, s.AssistName1);
    if (t.R(10) == 1 && dangerous) playLine(s.AssistName1);
  }
  // When the rusher is also the carrier and there were assists, the puck is returning to him,
  // which allows "back to". That wording would be wrong for a man who hasn't had it yet.
  if (s.RushCarrierSlot != s.CarrierSlot || (s.AssistSlot1 == 0 && s.AssistSlot2 == 0)) {
    pass(C, false);
  } else {
    const int k = t.R(10);
    t.Add(k <= 3 ? t.Cat({"back to ", C}) : k <= 5 ? t.Cat({"to ", C}) : t.Cat({t.P(64), " ", C}), o);
  }
  writer::Put(s.DescName, C);
  // One in five after a goal; for other results one in twenty-five, and never when the result
  // starts with "TO".
  if (t.R(5) == 1 && (Is(res, "GOAL") || (t.R(5) == 1 && !res.Text().starts_with("TO")))) t.AddCat({C, " ", Teller::TrimmedView(t.PS(109))}, o);
  writer::Put(s.TempText, C);
  DescribeSkaterFall(t);
}

// The caller must put the skater in TempText and the beaten defenders in DefendersBackText. An
// empty defender text or a "1-0" rush adds nothing.
template <AnyTeller TellerT>
void DescribeSkatePast(TellerT& t) {
  GameState& s = t.s;
  if (s.DefendersBackText.empty() || Is(s.CurrentRush, "1-0")) return;
  const int o = Teller::Side(s.OffenseSide);
  const int k = t.R(10);
  const char* verb = k == 1 ? " gets past " : k == 2 ? " jets past " : k == 3 ? " flys past " : k == 4 ? " skates past " : " gets by ";
  t.AddCat({s.TempText, verb, s.DefendersBackText, "!"}, o);
  // Only the carrier can find open ice, and only when the play ends in a save or a goal, so the
  // remark never comes before a harmless ending.
  if (t.R(4) == 1 && s.TempText == s.CarrierName && (Is(s.CurrentPlayResult, "SAVE") || Is(s.CurrentPlayResult, "GOAL")))
    t.Add(t.R(10) <= 3 ? "wide open ice!" : "open ice!", o);
}

// Tells of a fall by the skater in TempText, which the caller must set. Two draws keep it rare:
// one in twenty when the result is "TO", one in 400 otherwise.
template <AnyTeller TellerT>
void DescribeSkaterFall(TellerT& t) {
  GameState& s = t.s;
  if (t.R(20) != 1) return;
  if (!(t.R(20) == 1 || Is(s.CurrentPlayResult, "TO"))) return;
  const int o = Teller::Side(s.OffenseSide);
  t.AddCat({s.TempText, (t.R(10) <= 3 ? " tripped and fell!" : " slipped and fell!")}, o);
  const int k = t.R(10);
  // For results other than "TO" the skater always gets up, and seven times in ten he still has the
  // puck. For "TO" only a draw of 1 adds a line, and 1 always gives the text without the puck.
  if (!Is(s.CurrentPlayResult, "TO") || k == 1) t.Add(k <= 3 ? "he's back up" : "he's back up with the puck!", o);
}

// Stays silent for the two clearing results and during a random event, before any draw is made.
template <AnyTeller TellerT>
void DescribeBeatDefender(TellerT& t) {
  GameState& s = t.s;
  if (s.RandomEventFlag == 1 || Is(s.CurrentPlayResult, "CLEAR-SAVE") || Is(s.CurrentPlayResult, "CLEAR-GOAL")) return;
  // Entry 0 is a filler because draws start at 1. The last text is repeated three times to give it
  // three chances in nine.
  static constexpr const char* kBeat[10] = {"",
                                            "able to deke past him",
                                            "gets around him",
                                            "drives around him",
                                            "protects the puck and gets past him",
                                            "stickhandles around the defender",
                                            "skates around him",
                                            "dekes past him",
                                            "dekes past him",
                                            "dekes past him"};
  const std::string_view text = kBeat[t.R(9)];
  const int o = Teller::Side(s.OffenseSide);
  // As the play's first line the text needs a subject, so the carrier's name is put in front;
  // later lines lean on the ones before.
  if (s.PbpLineCount == 0) t.AddCat({s.CarrierName, " ", text}, o);
  else t.Add(text, o);
}

// Tells how the attack is turned back, and records a summary line when the play state says which
// zone the team retreats to.
template <AnyTeller TellerT>
void DescribeRetreat(TellerT& t) {
  GameState& s = t.s;
  const int o = Teller::Side(s.OffenseSide);
  const std::string C(t.City(o));
  // The line is reserved empty and its number kept, so the text can be filled in once the state is
  // known. In other states it stays empty.
  const int summary = s.AddSummaryLine("");
  const int r = t.R(12);
  std::string text;
  switch (r) {
    case 1: text = "forced to turn back with it"; break;
    case 2: text = "forced back out of the zone"; break;
    case 3: text = C + " is forced out of the zone"; break;
    case 4: text = C + " turns it back towards center"; break;
    case 5: text = C + " couldn't hold the zone"; break;
    case 6: text = C + " is forced out but keeps possession"; break;
    case 7: text = "forced to regroup"; break;
    case 8: text = "forced out and they'll need to tag up"; break;
    case 9: text = C + " retreats with the puck"; break;
    case 10: text = C + " retreating"; break;
    default: text = C + " retreats back to center"; break;
  }
  t.Add(text, o);
  if (Is(s.CurrentPlayState, "NEUTRAL-ZONE-RETREAT")) {
    s.SummaryLines(summary) = C + " regroups to the neutral zone";
    // Half of the neutral-zone retreats get a second line. Draws 9 to 11 share the default, giving
    // it three chances in eleven.
    if (t.R(10) <= 5) {
      const int k = t.R(11);
      std::string more;
      switch (k) {
        case 1: more = "regroups " + t.PS(21); break;
        case 2: more = "regroups in the neutral zone"; break;
        case 3: more = "played back to center"; break;
        case 4: more = "skates with it " + t.PS(21); break;
        case 5: more = "moved back to center ice"; break;
        case 6: more = "controlled at center"; break;
        case 7: more = "looks back up ice from center"; break;
        case 8: more = "looking to regain the zone from center"; break;
        default: more = "played back to the neutral zone"; break;
      }
      t.Add(more, o);
    }
  } else if (Is(s.CurrentPlayState, "DEFENSE-ZONE-RETREAT")) {
    s.SummaryLines(summary) = C + " regroups to the defensive zone";
    const int k = t.R(8);
    static constexpr const char* kBack[4] = {"", "they'll regroup to their own end", "passed back to the defensive zone",
                                             "moved all the way back to their own end"};
    // Unlike the neutral-zone branch this replaces the line added above, so the play tells one
    // retreat line, not two. Draws 6 to 8 share the last text.
    if (k <= 3) t.Replace(kBack[k]);
    else if (k == 4) t.ReplaceCat({"forced back to the ", C, " end"});
    else if (k == 5) t.ReplaceCat({"skates it back into the ", C, " end"});
    else t.Replace("played back to the defensive zone");
  }
}

// Works in three stages: tests that may end it early, the line taking the puck into the zone, and
// then optional remarks on tempers, offside and the rush. The receiver in PairReceiverName is the
// one who crosses the line and is left in DescName for what follows.
template <AnyTeller TellerT>
void DescribeZoneEntry(TellerT& t) {
  GameState& s = t.s;
  const int o = Teller::Side(s.OffenseSide);
  const int d = GameState::OtherSide(o);
  if (s.NoZoneEntryRemark != 1) {
    // The clock against 4 plus a draw of 1..3 is read only when no other test
    // returns; its draw is made all the same.
    const long clock = s.ClockSeconds;
    if (Is(s.CurrentPlayCall, "PLAY-SHOOT") || Is(s.CurrentPlayCall, "SHOOT") || s.SetPlay > 0 || s.GoaliePulled(d) == 1 ||
        s.PassFailed == 1 || s.ZoneEntryOffside == 1) {
      SkipDraw(t.game.Random);
      return;
    }
    // With 5 seconds or less on the clock this always returns; with 6 two times in three, with 7
    // one in three, and from 8 up never.
    if (IntDrawTest(t.game.Random, 3, [clock](int k) { return clock <= 4 + k; })) return;
  }
  // Set before the next return, so a "PENETRATE" or "PASS" call counts too. While it stays 1, a
  // further call stops at the tests above unless NoZoneEntryRemark is 1.
  s.PassFailed = 1;
  if (Is(s.CurrentPlayCall, "PENETRATE") || Is(s.CurrentPlayCall, "PASS")) return;

  bool onIce = false;
  // Looks for the receiver by name among places 1 to 5. The slot range is tested first, so an
  // empty place is never used for a name lookup.
  for (int k = 1; k <= 5 && !onIce; ++k) {
    const int slot = s.OnIce(o, k);
    onIce = slot >= 1 && slot <= kRosterSlots && SameText(s.PairReceiverName, t.Name(o, slot));
  }
  // With the receiver off the ice, the city takes his place and the entry line speaks of the team.
  if (!onIce) writer::Put(s.PairReceiverName, t.City(o));
  // The carrier received the puck but the last man described was someone else, so the pass that
  // joins them is told first.
  if (onIce && SameText(s.CarrierName, s.PairReceiverName) && !SameText(s.CarrierName, s.DescName) && s.AssistSlot1 > 0)
    t.AddCat({s.AssistName1, " ", Teller::TrimmedView(t.P(64)), " ", s.CarrierName}, o);

  // Read in place: nothing the entry calls writes the receiver's name.
  const std::string& skater = s.PairReceiverName;
  std::string_view name = skater;
  if (s.SkipNeutralZoneLine != 1) {
    const int lines = s.PbpLineCount;
    // A play with 0 or 1 lines always passes the first test, one with 2 lines two times in three,
    // with 3 one in three, with more never. One in fifteen of those tells the skate.
    if (IntDrawTest(t.game.Random, 3, [lines](int k) { return lines <= k; }) && t.R(15) == 1) {
      // The receiver stands in as carrier just for the call, and the real carrier is put back. The
      // name is then dropped so the entry line doesn't repeat it.
      const std::string carrier = s.CarrierName;
      writer::Put(s.CarrierName, skater);
      DescribeSkateToNeutralZone(t);
      writer::Put(s.CarrierName, carrier);
      name = {};
    }
  }
  // Joined straight into the play's new line, then trimmed there (a line
  // without the name begins with a blank).
  const int r = t.R(100);
  // Out of 100 draws, 39 use phrase 116, 40 phrase 117, 10 "over the line", 5 "takes it over" and
  // 6 the longest form.
  if (!onIce) t.AddCat({name, " over the line"}, o);
  else if (r <= 39) t.AddCat({name, " ", t.P(116)}, o);
  else if (r <= 79) t.AddCat({name, " ", t.P(117)}, o);
  else if (r <= 89) t.AddCat({name, " over the line"}, o);
  else if (r <= 94) t.AddCat({name, " takes it over"}, o);
  else t.AddCat({name, " takes it over the line"}, o);
  t.TrimLine();
  t.SetKind2(3);

  s.OutletReceiverSlot = s.DescSlot = s.PassReceiverSlot;
  // The receiver's place, the last that holds him, taken as a value at each.
  int entry = s.DescEntry;
  // A match turns the mask into -1, all bits set, so the whole difference is added: entry 2 with a
  // match at place 5 becomes 2 + 3 = 5. Without a match the mask is 0 and the entry stays.
  for (int k = 1; k <= 6; ++k)
    entry += (k - entry) & -int{s.PassReceiverSlot > 0 && s.OnIce(o, k) == s.PassReceiverSlot};
  s.DescEntry = entry;
  writer::Put(s.DescName, skater);

  // Both sides must exceed a drawn limit that grows with the period: in period 2 it lies between 3
  // x 2 + 1 = 7 and 5 x 2 + 5 = 15 minutes. All four draws are made even after one side fails.
  const auto heavy = [&] {
    bool all = true;
    for (int side = 1; side <= 2; ++side) {
      const int a = t.R(3);
      const int b = t.R(5);
      all = all && s.PenaltyMinutes(side) > (a + 2) * s.Period + b;
    }
    return all;
  };
  bool tension = false;
  {
    // The period's and the minutes' five draws are read only after a one in
    // ten; otherwise they are passed over together.
    const int one = t.R(10);
    if (one != 1) {
      // Five is one draw for the period plus two for each side. It must match the other branch if
      // draws are added or removed there, or the later draws would shift.
      t.game.Random.Skip(5);
    } else {
      const int per = t.R(3);
      bool minutes = true;
      for (int side = 1; side <= 2; ++side) {
        const int a = t.R(4);
        const int b = t.R(5);
        minutes = minutes && s.PenaltyMinutes(side) >= (a + 4) * s.Period + b;
      }
      tension = s.Period >= per && minutes;
    }
  }
  // Each of these tests runs only while tension is still false, so its draws depend on the earlier
  // outcomes. Here the penalty minutes are weighed only if the one-in-five draw fails.
  if (!tension && (s.Grudge == 1 || s.FaceoffTension == 1)) tension = t.R(5) == 1 || heavy();
  // A PenaltyEvent of 1 passes half the time, 2 or more always, 0 never.
  if (!tension && Is(s.CurrentPlayResult, "PENALTY") && s.PenaltyEvent >= t.R(2))
    tension = (t.R(10) == 1 || heavy()) && t.R(5) == 1;
  if (!tension) tension = s.PenaltyCalled(1) > 1 && s.PenaltyCalled(2) > 1;
  if (tension) {
    const int k = t.R(10);
    static constexpr const char* kTense[11] = {"",
                                               "tempers flaring on the ice",
                                               "tension on the ice",
                                               "some pushing and shoving going on",
                                               "a little jawing going on",
                                               "getting chippy out there",
                                               "getting tense out there",
                                               "getting tense out there",
                                               "tense on the ice",
                                               "tense on the ice",
                                               "tense on the ice"};
    t.Add(kTense[k], o);
  }

  // Skipped when offside is the result, so the remark can't contradict the call. It also needs a
  // short play, at most 3 to 5 lines including the entry just added.
  if (!Is(s.CurrentPlayResult, "OFFSIDES") && t.R(110) == 1 && s.PbpLineCount <= t.R(3) + 2) {
    const int k = t.R(7);
    if (k == 1) t.Add("the play is onside", o);
    else if (k == 2) {
      t.Add("the play is offside", o);
      t.Add("no call from the linesman", o);
    } else if (k == 3) t.Add("might have been offside, no call", o);
    else if (k == 4) t.Add("just avoids an offside call", o);
    else t.Add("just barely onside", o);
  }

  bool oddMan = false;
  if (t.R(4) == 1 || Is(s.PrevPlayState, "DEFENSE-ZONE")) {
    const PlayResultText& res = s.CurrentPlayResult;
    // The higher the number, the rarer the rush remark: one in 7 before a goal, one in 20 before a
    // save or miss, one in 70 for "TO", one in 200 otherwise.
    const int n = Is(res, "GOAL") ? 7 : (Is(res, "SAVE") || Is(res, "MISS")) ? 20 : Is(res, "TO") ? 70 : 200;
    if (t.R(n) == 1) {
      const int k = t.R(12);
      std::string text2 = k <= 3 ? "2 on 2" : k <= 5 ? "3 on 2" : k == 6 ? "2 on 1" : k <= 9 ? "3 on 3" : k == 10 ? "3 on 1" : "2 on 2";
      // A goal gets extra chances for an odd-man rush. The second draw can overwrite the first, so
      // "3 on 1" wins when both succeed.
      if (Is(res, "GOAL")) {
        if (t.R(5) == 1) text2 = "3 on 2";
        if (t.R(10) == 1) text2 = "3 on 1";
      }
      const int m = t.R(10);
      if (m <= 3) text2 += " rush";
      else if (m <= 5) text2 += " over the line";
      if (t.R(3) == 1) text2 += "!";
      t.Add(text2, o);
      oddMan = true;
    }
  }
  // Marks the line after the current last one with the side and zone, without adding it. The index
  // is clamped so a full play can't mark past its capacity. A rush remark or a clear leaves the
  // mark out.
  if (!oddMan && !Is(s.CurrentPlayResult, "CLEAR") && !Is(s.CurrentPlayCall, "CLEAR")) {
    const int next = GameState::ClampIndex(s.PbpLineCount + 1, kPbpLineCapacity);
    s.PbpLineMark(next) = o;
    writer::Put(s.PbpLineZone(next), "O");
  }
}

// The templates are defined in this source file, so code elsewhere can link to them only if they
// are instantiated here for each teller. A new method needs its own line.
KVX_FOR_BOTH_TELLERS(DescribeRushStart);
KVX_FOR_BOTH_TELLERS(DescribeRushAdvance);
KVX_FOR_BOTH_TELLERS(DescribeSkatePast);
KVX_FOR_BOTH_TELLERS(DescribeSkaterFall);
KVX_FOR_BOTH_TELLERS(DescribeBeatDefender);
KVX_FOR_BOTH_TELLERS(DescribeZoneEntry);
KVX_FOR_BOTH_TELLERS(DescribeRetreat);

}  // namespace kvx
