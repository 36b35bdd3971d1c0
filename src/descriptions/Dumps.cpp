/*
 * Tells how the puck is sent away: dumped in, cleared out, or dumped and chased until one side
 * recovers it. DescribeDumpOrClear words a dump or clear and what follows it, and
 * DescribeForecheckRecovery adds one line giving the puck back to the offense.
 * DescribeDumpAndChase goes further: it picks a chaser, tells the dump, then writes the recovering
 * player into the game state. Lines are often added first and then replaced or withdrawn, so the
 * line count and the current line must stay in step. Random draws pick wording and players alike,
 * which makes their order part of the behaviour.
 */
#include "descriptions/Dumps.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "descriptions/Carrier.h"
#include "descriptions/ShotOutcomes.h"

namespace kvx {

using writer::Is;

namespace {

// Rows 4..20 of the clear lines, shared by even and uneven strength; a view
// of the phrase table or of the teller's line buffer.
template <AnyTeller TellerT>
std::string_view ClearRow(TellerT& t, int r, std::string_view C, std::string_view Y) {
  // Both callers handle rows 1 to 3 and those above 20 themselves, so the default stands for row
  // 20 alone. They add the returned text before joining any other, because it may lie in the
  // teller's buffer.
  switch (r) {
    case 4: return t.Cat({C, " ", t.P(141)});
    case 5: return t.P(142);
    case 6: return t.Cat({C, " sends it back out"});
    case 7: return t.Cat({C, " sends it clear"});
    case 8: return t.Cat({C, " clears the zone"});
    case 9: return t.Cat({C, " chips it back out"});
    case 10: return t.Cat({C, " flips it out of the zone"});
    case 11: return "the puck moves back out of the zone";
    case 12: return "the puck is moved back out";
    case 13: return t.Cat({C, " turns and shoots it back out"});
    case 14: return t.Cat({C, " gets it out along the boards"});
    case 15: return t.Cat({"sent clear of the ", Y, " zone"});
    case 16: return "sent around the boards and back out";
    case 17: return t.Cat({"cleared back across the ", Y, " line"});
    case 18: return t.Cat({"sent back out of the ", Y, " zone"});
    case 19: return t.Cat({"cleared out of trouble by ", C});
    default: return t.Cat({"cleared back to safety by ", C});
  }
}

}  // namespace

template <AnyTeller TellerT>
void DescribeDumpOrClear(TellerT& t) {
  GameState& s = t.s;
  if (Is(s.CurrentPlayResult, "CLEAR-GOAL") || s.DescState2 == 1) return;
  const int o = Teller::Side(s.OffenseSide);
  const int d = GameState::OtherSide(o);
  s.HitOnPlay = 0;
  // A play that did not start in the defensive zone is told as a dump; one that did is told as a
  // clear.
  const bool dump = !Is(s.PrevPlayState, "DEFENSE-ZONE");
  const bool toNeutral = Is(s.NextZone, "NEUTRAL-ZONE");
  // Read in place: nothing the dump or clear calls writes the carrier's name.
  const std::string& C = s.CarrierName;
  const std::string_view Y = t.City(o);
  // When nobody reads the summaries the line is only counted, which spares the joining of its
  // text.
  if (!t.SummariesRead()) t.CountSummaryLine();
  else if (s.RandomEventFlag == 1) s.AddSummaryLine(t.Cat({Y, " clears the puck over the glass"}));
  else if (dump) s.AddSummaryLine(t.Cat({Y, " dumps the puck in, recovered by ", t.City(d)}));
  else s.AddSummaryLine(t.Cat({Y, (toNeutral ? " clears the puck to the neutral zone" : " clears the puck all the way down")}));

  if (s.RandomEventFlag == 1) {
    t.AddCat({C, " clears it"}, o);
    t.Add("and it's over the glass", o);
    // On a penalty the telling stops here, before the lines that put the puck out by deflection
    // and say "no penalty".
    if (Is(s.CurrentPlayResult, "PENALTY")) return;
    t.Add("the puck was deflected out of play", o);
    t.SetKind(2);
    t.Add("no penalty", Teller::Side(s.PlaySide));
    return;
  }
  if (dump) {
    static constexpr const char* kDump[14] = {"",
                                              " dumps it in",
                                              " gets it deep",
                                              " sends it in",
                                              "soft dump to the corner",
                                              "played deep in attacking zone",
                                              "sent in deep around the boards",
                                              "sent deep to the end boards",
                                              "shot deep in the zone",
                                              "flipped into the corner",
                                              "dumped into the corner",
                                              "shot around the boards",
                                              "played into the corner",
                                              " just gets it deep"};
    const int r = t.R(13);
    // Rows 1 to 3 and 13 begin with a blank and need the carrier's name in front; the other rows
    // are complete by themselves.
    if (r <= 3 || r == 13) t.AddCat({C, kDump[r]}, o);
    else t.Add(kDump[r], o);
    // The clamp keeps the position index within 0..6 whatever CallEntry holds. Here the dump line
    // just added is overwritten, not followed by another.
    if (Is(s.PrevPlayState, "OFFENSE-ZONE") && Is(s.CurrentPlayCall, "CLEAR") &&
        s.SetPlayPosition(std::clamp(s.CallEntry, 0, 6)) == 1) {
      static constexpr const char* kBehind[7] = {"",
                                                 "chips the puck to the corner",
                                                 "sends it to the corner",
                                                 "played safely to the corner",
                                                 "played back off the end boards",
                                                 "plays the puck into the far corner",
                                                 "chipped back behind the net"};
      // Draws 7 and 8 lie past the table and take the line with the carrier's name, so that
      // wording has two chances in eight.
      const int k = t.R(8);
      t.Replace(k <= 6 ? std::string_view(kBehind[k]) : t.Cat({C, " leaves the puck in deep"}));
    }
    t.SetKind(3);
    t.Add("and they give up possession", o);
    return;
  }
  // Even strength draws from 23 rows, uneven from 25. They share rows 4 to 20; at uneven strength
  // the wording drops "forced" and "just", and a plain "clears it" fills rows 21 to 25, one draw
  // in five.
  if (s.Skaters(o) == s.Skaters(d)) {
    const int r = t.R(23);
    std::string_view text;
    if (r == 1) text = t.Cat({C, " forced to clear the puck"});
    else if (r == 2) text = t.Cat({C, " just gets it out"});
    else if (r == 3) text = t.Cat({C, " just ", t.P(138)});
    else if (r <= 20) text = ClearRow(t, r, C, Y);
    else if (r == 21) text = t.Cat({C, " clears it"});
    else text = t.Cat({C, " forced to clear it"});
    t.Add(text, o);
  } else {
    const int r = t.R(25);
    std::string_view text;
    if (r == 1) text = t.Cat({C, " clears the puck"});
    else if (r == 2) text = t.Cat({C, " gets it out"});
    else if (r == 3) text = t.Cat({C, " ", t.P(138)});
    else if (r <= 20) text = ClearRow(t, r, C, Y);
    else text = t.Cat({C, " clears it"});
    t.Add(text, o);
    if (s.LastPlayLoose == 1 && s.PbpLineCount == 2) {
      writer::Put(s.PbpLines(1), t.Cat({C, " ", t.Possession()}));
      s.PbpLineSide(1) = o;
    }
  }
  t.SetKind(3);
  t.SetSide(o);
  // The clear's index is kept before a blank line is added, because the neutral-zone branch may go
  // back and reword the clear. The blank line must then be either filled or withdrawn by lowering
  // PbpLineCount, or an empty line would be left in the play.
  const int clearLine = t.Cur();
  t.Add("", o);
  if (!toNeutral) {
    const int r = t.R(7);
    if (r == 1) t.Replace("it goes all the way down");
    else if (r == 2) t.Replace("and all the way down");
    else if (r == 3) t.Replace("all the way to the other end");
    else if (r == 4) t.Replace(t.P(143));
    else --s.PbpLineCount;
    const int chance = t.R(100);
    // Phrase 152 needs the clearing side to have fewer skaters only because the other goalie is
    // pulled: 5 against 6 with one pulled gives 5 = 6 - 1 and passes, while 4 against 5 with both
    // goalies in fails. The chance is drawn beforehand in either case, and a draw below 30 comes
    // 29 times in 100.
    if (chance < 30 && s.DumpOrClearDone == 0 && s.Skaters(o) < s.Skaters(d) &&
        s.Skaters(o) - s.GoaliePulled(o) == s.Skaters(d) - s.GoaliePulled(d) && t.game.League.Rules.Icing != 2)
      t.Add(t.P(152), o);
  } else {
    // Draws 5 to 10 drop the blank line and reword the clear itself, 12 to 20 drop it and leave
    // the clear as it was, and the rest fill it.
    const int r = t.R(20);
    if (r == 1) t.ReplaceCat({"it's played ", t.PS(21)});
    else if (r == 2) t.Replace("recovered in the neutral zone");
    else if (r == 3) t.ReplaceCat({t.City(d), " gets it near center"});
    else if (r == 4) t.Replace("makes it out to the neutral zone");
    else if (r <= 7) {
      --s.PbpLineCount;
      writer::Put(s.PbpLines(clearLine), t.P(139));
    } else if (r <= 10) {
      --s.PbpLineCount;
      writer::Put(s.PbpLines(clearLine), t.P(140));
    } else if (r == 11) t.Replace("nice play to stop it near center");
    else --s.PbpLineCount;
  }
}

template <AnyTeller TellerT>
void DescribeForecheckRecovery(TellerT& t) {
  GameState& s = t.s;
  const int o = Teller::Side(s.OffenseSide);
  const std::string_view X = t.City(o);
  // Draws 9 and 10 both reach the default, which makes that wording twice as likely as each other
  // one. Only text is added; the carrier is not changed here.
  const int r = t.R(10);
  std::string_view text;
  switch (r) {
    case 1: text = t.Cat({X, " wins it back"}); break;
    case 2: text = t.Cat({"won back by ", X}); break;
    case 3: text = "the forecheck wins it back"; break;
    case 4: text = t.Cat({"but ", X, " wins it back"}); break;
    case 5: text = "taken back by the forecheck"; break;
    case 6: text = "but the forecheck keeps control"; break;
    case 7: text = t.Cat({"but ", X, " keeps control"}); break;
    case 8: text = t.Cat({X, " wins it back on the forecheck"}); break;
    default: text = t.Cat({"but ", X, " recovers the puck"}); break;
  }
  t.Add(text, o);
}

namespace {

// Tries of the chaser and recovering-defender searches before their fallbacks.
constexpr int kChaseTries = 400;

// A forward of the offense with his stick; the dumper only when a draw of 100
// lets him chase his own dump. The first forward on the ice when nobody fits.
template <AnyTeller TellerT>
void PickChaser(TellerT& t, int o) {
  GameState& s = t.s;
  int found = 0;
  for (int tries = 1; tries <= kChaseTries && found == 0; ++tries) {
    const int p = t.R(3);
    const int slot = s.OnIce(o, p);
    // Drawn before the checks, so each try uses two draws whether or not it is rejected.
    const int again = t.R(100);
    if (slot < 1 || slot > kRosterSlots || s.NoStick(o, slot) == 1) continue;
    if (slot == s.PassReceiverSlot && again != 100) continue;
    found = p;
  }
  // The fallback ignores both a missing stick and the dumper rule, so the dumper can become the
  // chaser here too.
  for (int p = 1; p <= 3 && found == 0; ++p)
    if (s.OnIce(o, p) >= 1 && s.OnIce(o, p) <= kRosterSlots) found = p;
  s.ChaserPosition = found;
  // With no forward on the ice the position stays 0 and the carrier's slot stands in, so
  // ChaserName is still filled from a slot.
  s.ChaserSlot = found > 0 ? s.OnIce(o, found) : s.CarrierSlot;
  writer::Put(s.ChaserName, t.Name(o, s.ChaserSlot));
}

// Adds the recovery line for the chaser and makes him assist candidate and outlet receiver.
// PickChaser must have run first, since his slot and name are read from the state; CarrierSlot and
// CarrierName are left alone.
void ChaserRecovers(Teller& t, int o, std::string_view recovery) {
  GameState& s = t.s;
  t.AddCat({s.ChaserName, recovery}, o);
  s.AssistCandidate = s.OutletReceiverSlot = s.ChaserSlot;
  writer::Put(s.DescName, s.ChaserName);
}

}  // namespace

template <AnyTeller TellerT>
void DescribeDumpAndChase(TellerT& t) {
  GameState& s = t.s;
  const int o = Teller::Side(s.OffenseSide);
  const int d = GameState::OtherSide(o);
  const std::string_view Z = t.City(d);
  s.LastAssistName.clear();
  s.LastNamed.clear();
  s.HitOnPlay = s.DumpDescribed = s.PendingDelayedPenalty = 0;
  // PassReceiverSlot holds the dumper in this routine; the clamp keeps the name look-up within the
  // roster.
  writer::Put(s.DumperName, t.Name(o, std::clamp(s.PassReceiverSlot, 0, kRosterSlots)));
  const std::string& D = s.DumperName;

  PickChaser(t, o);
  // Fourteen plays in 100 get an opening line: draws 3 to 7 take phrase 122, 8 and 9 phrase 112,
  // and 1, 2 and 10 the fixed text.
  if (t.R(100) < 15) {
    const int r = t.R(10);
    t.Add(r >= 3 && r <= 7 ? std::string_view(t.P(122)) : r == 8 || r == 9 ? std::string_view(t.P(112)) : "nowhere to go"sv, o);
  }
  // Each line is joined straight into the play's new line.
  const int r = t.R(85);
  // The bounds are running totals out of 85, so a row's weight is the gap to the bound before it:
  // a draw of 58 lies in 57 to 59 and gives "passed it to open ice", 3 chances in 85. A changed
  // bound also alters the weight of the next row.
  if (r <= 9) t.Add(t.P(130), o);
  else if (r <= 14) t.AddCat({D, " ", t.P(127)}, o);
  else if (r <= 19) t.AddCat({D, " ", t.P(128)}, o);
  else if (r <= 29) t.AddCat({D, " ", t.P(126)}, o);
  else if (r <= 34) t.Add(t.P(129), o);
  else if (r <= 39) t.AddCat({D, " ", t.P(131)}, o);
  else if (r <= 44) t.Add("softly dumped to the corner", o);
  else if (r <= 49) t.Add("played ahead into space", o);
  else if (r <= 53) t.AddCat({D, " chips it into the zone"}, o);
  else if (r <= 56) t.Add("forced to move it ahead", o);
  else if (r <= 59) t.Add("passed it to open ice", o);
  else if (r <= 63) t.AddCat({"shot in by ", D}, o);
  else if (r <= 67) t.AddCat({D, " steers it in deep"}, o);
  else if (r <= 70) t.AddCat({"shot in behind the ", Z, " net"}, o);
  else if (r <= 73) t.AddCat({"slapped in by ", D}, o);
  else if (r <= 76) t.AddCat({"steered into the ", Z, " zone"}, o);
  else if (r <= 79) t.AddCat({D, " gets it deep"}, o);
  else if (r <= 82) t.AddCat({"flipped into the corner by ", D}, o);
  else t.AddCat({"shot into the corner by ", D}, o);
  const int goalie = s.OnIce(o, 6);
  // When the dumper's name is that of his side's goalie, the line is replaced by one that names
  // nobody. An empty name is ruled out first, so that it cannot match an empty goalie name.
  if (goalie > 0 && !D.empty() && SameText(D, t.Name(o, goalie))) {
    const int k = t.R(10);
    t.Replace(k <= 3   ? "softly dumped to the corner"
              : k <= 5 ? "played ahead into space"
              : k <= 7 ? "forced to move it ahead"
                       : "passed it to open ice");
  }
  t.SetKind(3);
  if (t.R(100) < 20) {
    const int k = t.R(10);
    t.Add(k == 1   ? "dump and chase"
          : k == 2 ? "they'll try to get it back"
          : k == 3 ? "racing to the puck"
                   : "they'll chase it down",
          o);
  }
  // Remembered because a battle along the boards rules out the goalie playing the puck further
  // down.
  bool battle = false;
  if (t.R(100) < 15) {
    DescribeLooseBoardBattle(t);
    battle = true;
  }
  // The recovery's text: a fixed one, or " gets it " and a phrase (at most 40
  // characters) joined in a local buffer.
  std::array<char, 64> joined;
  // Declared outside the switch, like the array, because recovery may point into either one and is
  // read long after the switch ends.
  std::string longer;
  std::string_view recovery;
  switch (t.R(12)) {
    case 1: recovery = " gets the puck"; break;
    case 2: recovery = " recovers the puck"; break;
    case 3: recovery = " gets it on the end boards"; break;
    case 4: recovery = " recovers it behind the net"; break;
    case 5: recovery = " comes away with the puck"; break;
    case 6: recovery = " wins the battle for the loose puck"; break;
    case 7: recovery = " wins the race to the puck"; break;
    case 8: recovery = " picks it up"; break;
    case 9: {
      constexpr std::string_view head = " gets it ";
      const std::string_view phrase = TrimView(t.P(4));
      // The head is 9 characters, so a phrase of 40 makes 49 and fits the 64; a phrase over 55
      // goes to the string instead of overrunning the array.
      if (head.size() + phrase.size() <= joined.size()) {
        std::memcpy(joined.data(), head.data(), head.size());
        std::memcpy(joined.data() + head.size(), phrase.data(), phrase.size());
        recovery = std::string_view(joined.data(), head.size() + phrase.size());
      } else {
        longer = std::string(head) + std::string(phrase);
        recovery = longer;
      }
      break;
    }
    default: recovery = " recovers it"; break;
  }
  writer::Put(s.TempText, recovery);

  // For any result but "TO" the dumping side gets its own puck back, and the routine ends here.
  if (!Is(s.CurrentPlayResult, "TO")) {
    s.DumpedIn = 1;
    ChaserRecovers(t, o, recovery);
    s.DumpLineIndex = s.PbpLineCount;
    // A chaser who is also the dumper gets a line about going after his own puck, in place of the
    // recovery line just added.
    if (s.ChaserSlot == s.PassReceiverSlot)
      t.ReplaceCat({s.ChaserName, (t.R(10) <= 3 ? " hustles to get it back" : " scrambles to recover it")});
    return;
  }
  s.DumpChaseFlag = 0;
  const std::string& turnover = s.CurrentTurnover;
  // The draw comes first, so it is used up whatever the turnover is. The defense recovers on 89
  // draws in 100, unless the turnover is one of the three named kinds.
  if (t.R(100) < 90 && !Is(turnover, "GIVEAWAY") && !Is(turnover, "TAKEAWAY") && !Is(turnover, "HIT/TAKEAWAY")) {
    // Opens a line for the defending side before either branch runs; the second branch overwrites
    // it with the recovery.
    t.Add("", d);
    if (t.game.League.Rules.NoGoaliePass == 0 && !battle && t.R(10) <= 7) {
      DescribeGoaliePlaysPuck(t);
      // Runs after the goalie's lines, as it tells where the puck goes from him and makes that
      // skater the carrier.
      PickOutletReceiver(t);
      s.DumpChaseFlag = 1;
    } else {
      // The city stands as the recovering party until a skater is found, and remains if the side
      // has none on the ice.
      t.ReplaceCat({Z, recovery});
      int p = 0;
      for (int tries = 1; tries <= kChaseTries && p == 0; ++tries) {
        int k = t.R(5);
        // Favours positions 4 and 5 as PickOutletReceiver does, with up to 400 tries before the
        // first skater on the ice is taken.
        if (t.R(10) <= 9) k = 3 + t.R(2);
        const int slot = s.OnIce(d, k);
        if (slot >= 1 && slot <= kRosterSlots && s.NoStick(d, slot) == 0) p = k;
      }
      for (int k = 1; k <= 5 && p == 0; ++k)
        if (s.OnIce(d, k) >= 1 && s.OnIce(d, k) <= kRosterSlots) p = k;
      if (p > 0) {
        const int slot = s.OnIce(d, p);
        s.CarrierSlot = s.OutletReceiverSlot = slot;
        s.CallEntry = p;
        writer::Put(s.CarrierName, s.DescName = t.Name(d, slot));
        s.AssistSlot1 = s.AssistSlot2 = 0;
        t.ReplaceCat({s.CarrierName, recovery});
      }
    }
    t.SetSide(d);
    s.DumpDescribed = s.PendingDelayedPenalty = 1;
    return;
  }
  // The chaser is drawn afresh, so he may differ from the one picked at the start, and his
  // recovery is told for the offense. DumpDescribed and PendingDelayedPenalty keep the zero set at
  // the top.
  PickChaser(t, o);
  ChaserRecovers(t, o, recovery);
}

// Instantiated here for both teller types, as the template bodies are visible only in this source.
KVX_FOR_BOTH_TELLERS(DescribeDumpOrClear);
KVX_FOR_BOTH_TELLERS(DescribeForecheckRecovery);
KVX_FOR_BOTH_TELLERS(DescribeDumpAndChase);

}  // namespace kvx
