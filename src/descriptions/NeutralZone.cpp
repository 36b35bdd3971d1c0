/*
 * Tells how the puck leaves a team's own zone and crosses center ice. DescribeBreakoutSetup
 * chooses who starts with it, rolls for up to two passes and hands them to the back pass, breakout
 * pass and carry; DescribeNeutralZoneAdvance settles the receiver and ends in a zone entry or a
 * dump-in; DescribeDefensiveClear tells the defenders sending the puck out. They pass names, slots
 * and positions to each other through GameState, where DescName holds the man told last and
 * several flags stop a line from coming twice. Some draws are skipped rather than computed, which
 * still advances the random generator.
 */
#include "descriptions/NeutralZone.h"

#include "descriptions/Carrier.h"
#include "descriptions/Dumps.h"
#include "descriptions/Rush.h"
#include "descriptions/Turnovers.h"
#include "engine/DefendingPlayers.h"
#include "engine/SettledDraws.h"

namespace kvx {

using writer::Is;


// SkipNeutralZoneLine is tested and set here, so the line comes once until something clears the
// flag. The new line is added with the side of the line before it, which is why that side is read
// first, and is then left with side 0.
template <AnyTeller TellerT>
void DescribeSkateToNeutralZone(TellerT& t) {
  GameState& s = t.s;
  if (s.SetPlay > 0 || s.SkipNeutralZoneLine == 1) return;
  s.SkipNeutralZoneLine = 1;
  const std::string& who = s.CarrierName;
  const int r = t.R(10);
  const int side = s.PbpLineSide(t.Cur());
  if (r <= 3) t.AddCat({who, " skates ", t.P(20)}, side);
  else if (r == 4) t.AddCat({who, " into the neutral zone"}, side);
  else if (r == 5) t.AddCat({who, " ", t.PS(21), " at center ice"}, side);
  else t.AddCat({who, " ", t.P(20)}, side);
  s.PbpLineSide(t.Cur()) = 0;
  writer::Put(s.DescName, who);
}

namespace {

// Lines of the breakout need time left in the period.
template <AnyTeller TellerT>
bool NoTime(TellerT& t) { return t.s.ClockSeconds <= 4 + t.R(3); }

// Tries of the passer search before a skater without a stick is taken.
constexpr int kPasserTries = 100;

}  // namespace

// Each try draws once; when no position can pass a stage, that stage's draws
// are only counted, not computed.
template <AnyTeller TellerT>
int FindPasser(TellerT& t, int o, std::string_view receiver) {
  GameState& s = t.s;
  // This first pass draws nothing and finds out which stage can succeed at all: withStick serves
  // tries 1 to 100, any serves tries 101 to 400. The receiver is excluded by name, so a namesake
  // on the ice is excluded too.
  bool withStick = false, any = false;
  for (int p = 1; p <= 5; ++p) {
    const int slot = s.OnIce(o, p);
    if (slot < 1 || slot > kRosterSlots || SameText(t.Name(o, slot), receiver)) continue;
    any = true;
    withStick = withStick || s.NoStick(o, slot) != 1;
  }
  int tries = 1;
  if (!withStick) {
    t.game.Random.Skip(kPasserTries);
    tries = kPasserTries + 1;
  }
  // tries is 101 here, since nobody at all means nobody with a stick. Skipping 400 - 101 + 1 = 300
  // draws after the 100 above uses up the same 400 that the failing loop would have drawn.
  if (!any) {
    t.game.Random.Skip(static_cast<std::uint64_t>(4 * kPasserTries - tries + 1));
    return 0;
  }
  for (; tries <= 4 * kPasserTries; ++tries) {
    const int slot = s.OnIce(o, t.R(5));
    if (slot < 1 || slot > kRosterSlots || SameText(t.Name(o, slot), receiver)) continue;
    if (tries <= kPasserTries && s.NoStick(o, slot) == 1) continue;
    return slot;
  }
  return 0;
}

// Tells a pass backwards. The receiver is picked first, because the passer must be another man;
// early in the play the passer gets a line of his own. Afterwards DescName is the receiver, so the
// next line can carry on from him.
template <AnyTeller TellerT>
void DescribeBackPass(TellerT& t) {
  GameState& s = t.s;
  // NoTime stands last because it draws: a play stopped by an earlier test uses no draw. At 5
  // seconds or less it stops the pass every time, at 6 two times in three, at 7 one in three and
  // from 8 on never.
  if (s.RandomEventFlag == 1 || Is(s.CurrentPlayResult, "CLEAR-SAVE") || Is(s.CurrentPlayResult, "CLEAR-GOAL") || NoTime(t))
    return;
  PickPassReceiver(t);
  const int o = Teller::Side(s.OffenseSide);
  // Read in place: nothing the back pass calls writes the receiver's name or
  // a player's display name.
  const std::string& R = s.ReceiverName;
  if (s.PbpLineCount <= 2) {
    const int passer = FindPasser(t, o, R);
    // Nobody else on the ice: the receiver is told without a passer.
    if (passer > 0) {
      const std::string& name = t.Name(o, passer);
      t.AddCat({name, " ", t.Possession()}, o);
      writer::Put(s.DescName, name);
      // When the line before already names the passer, the one just added is taken back by
      // lowering the count, while DescName keeps his name.
      if (s.PbpLineCount >= 2 && t.LineNames(t.Cur() - 1, name)) --s.PbpLineCount;
    }
  }
  const std::string_view city = t.City(o);
  const int r = t.R(20);
  switch (r) {
    case 1: t.AddCat({t.P(73), " ", R}, o); break;
    case 2: t.AddCat({t.P(77), " ", R}, o); break;
    case 3: t.AddCat({"to ", R}, o); break;
    case 4: t.AddCat({t.P(70), " ", R}, o); break;
    case 5:
      t.Add("sent back safely to open ice", o);
      t.AddCat({"picked up by ", R}, o);
      break;
    case 6: t.AddCat({t.P(75), " ", R}, o); break;
    case 7: t.AddCat({"able to chip it back to ", R}, o); break;
    case 8: t.AddCat({"chipped back along the boards to ", R}, o); break;
    case 9: t.AddCat({"to ", R, " behind the ", city, " net"}, o); break;
    case 10: t.AddCat({"to ", R, " behind the ", city, " goal"}, o); break;
    case 11: t.AddCat({"back to ", R, " behind the ", city, " net"}, o); break;
    case 12: t.AddCat({"slides it to ", R}, o); break;
    case 13: t.AddCat({R, " receives the puck"}, o); break;
    case 14: t.AddCat({R, " gets the puck off the boards"}, o); break;
    case 15: t.AddCat({"plays it along the wall to ", R}, o); break;
    case 16: t.AddCat({"left back for ", R}, o); break;
    case 17: t.AddCat({"able to play the puck to ", R}, o); break;
    case 18: t.AddCat({"able to play the puck back to ", R}, o); break;
    case 19: t.AddCat({"his pass gets through to ", R}, o); break;
    default: t.AddCat({"turns and steers it back for ", R}, o); break;
  }
  writer::Put(s.DescName, R);
  if (s.PbpLineCount >= 2 && t.PrevIsPause()) {
    t.Replace(Teller::TrimmedView(t.Cat({R, " ", t.Possession()})));
    t.SetSide(o);
  }
}

namespace {

// The breakout's passer, told first early in a play: a skater other than the
// receiver with his stick (any other skater once the tries run out).
template <AnyTeller TellerT>
void TellPasser(TellerT& t, const std::string& receiver) {
  GameState& s = t.s;
  const int o = Teller::Side(s.OffenseSide);
  const int passer = FindPasser(t, o, receiver);
  if (passer == 0) return;
  const std::string& name = t.Name(o, passer);
  t.AddCat({name, " ", t.Possession()}, o);
  writer::Put(s.DescName, name);
}

}  // namespace

template <AnyTeller TellerT>
void DescribeBreakoutPass(TellerT& t) {
  GameState& s = t.s;
  if (s.RandomEventFlag == 1 || Is(s.CurrentPlayResult, "CLEAR-SAVE") || Is(s.CurrentPlayResult, "CLEAR-GOAL") || NoTime(t))
    return;
  PickPassReceiver(t);
  const int o = Teller::Side(s.OffenseSide);
  // Read in place: nothing the pass calls writes the receiver's name.
  const std::string& R = s.ReceiverName;
  if (s.PbpLineCount <= 2) TellPasser(t, R);
  const PlayCallText& call = s.CurrentPlayCall;
  const bool defenceman = s.DescIndex == 4 || s.DescIndex == 5;
  // Each line is joined straight into the play's new line.
  const int r = t.R(33);
  // Draws 18, 32 and 33 have no case of their own and share the plain default, 3 chances in 33.
  switch (r) {
    case 1: t.AddCat({t.P(67), " ", R}, o); break;
    case 2: t.AddCat({t.P(77), " ", R}, o); break;
    case 3:
      if (defenceman) t.AddCat({"plays it to ", R}, o);
      else t.AddCat({t.P(68), " ", R}, o);
      break;
    case 4: t.AddCat({t.P(70), " ", R}, o); break;
    case 5:
      if (Is(call, "AGGRESSIVE")) t.AddCat({t.P(72), " ", R}, o);
      else if (Is(call, "SAFE") || Is(call, "CLEAR")) t.AddCat({t.P(77), " ", R}, o);
      else t.AddCat({"moves the puck to ", R}, o);
      break;
    case 6:
      if (Is(call, "AGGRESSIVE")) t.AddCat({t.P(76), " ", R}, o);
      else if (Is(call, "SAFE") || Is(call, "CLEAR")) t.AddCat({"played ahead along the boards to ", R}, o);
      else t.AddCat({"passed ahead to ", R}, o);
      break;
    case 7:
      t.Add("sent ahead to open ice", o);
      t.AddCat({"picked up by ", R}, o);
      break;
    case 8: t.AddCat({"able to chip the puck to ", R}, o); break;
    case 9: t.AddCat({"chipped on ahead to ", R}, o); break;
    case 10: t.AddCat({"rink-wide pass to ", R}, o); break;
    case 11: t.AddCat({"slides it on ahead to ", R}, o); break;
    case 12: t.AddCat({"slides it to ", R}, o); break;
    case 13: t.AddCat({R, " receives the puck"}, o); break;
    case 14: t.AddCat({R, " gets the puck off the boards"}, o); break;
    case 15: t.AddCat({"played along the wall to ", R}, o); break;
    case 16: t.AddCat({"drop pass for ", R}, o); break;
    case 17: t.AddCat({"the puck is played to ", R}, o); break;
    case 19: t.AddCat({"pass gets through to ", R}, o); break;
    case 20: t.AddCat({"breakout pass to ", R}, o); break;
    case 21: t.AddCat({"long breakout pass to ", R}, o); break;
    case 22: t.AddCat({"passed out of the zone to ", R}, o); break;
    case 23: t.AddCat({"passed ahead to ", R, " in the neutral zone"}, o); break;
    case 24: t.AddCat({R, " receives a pass by the bench"}, o); break;
    case 25: t.AddCat({"moved out with a pass to ", R}, o); break;
    case 26: t.AddCat({"to ", R, " at center"}, o); break;
    case 27: t.AddCat({"to ", R, " in the neutral zone"}, o); break;
    case 28: t.AddCat({"saucer pass to ", R}, o); break;
    case 29: t.AddCat({"hard pass to ", R}, o); break;
    case 30: t.AddCat({"long saucer pass to ", R}, o); break;
    case 31: t.AddCat({"stretch pass to ", R}, o); break;
    default: t.AddCat({"to ", R}, o); break;
  }
  writer::Put(s.DescName, R);
  if (s.DescIndex > 0) {
    s.CarrierSlot = s.DescSlot = s.OnIce(o, std::clamp(s.DescIndex, 1, 6));
    s.DescEntry = s.DescIndex;
  }
  if (s.PbpLineCount > 1 && t.PrevIsPause()) {
    t.ReplaceCat({s.DescName, " ", t.Possession()});
    t.SetSide(o);
    if (s.SkipNeutralZoneLine != 1) {
      // The line just written is taken back, for DescribePassReceived tells the reception instead.
      // The receiver's name is lent to CarrierName for that call, so the old name is copied and
      // restored around it; a reference would see the loan and not the old name.
      --s.PbpLineCount;
      s.DelayedCallSlot = s.CarrierSlot;
      s.DelayedCallSide = o;
      const std::string carrier = s.CarrierName;
      writer::Put(s.CarrierName, R);
      DescribePassReceived(t);
      writer::Put(s.CarrierName, carrier);
    }
  }
  // The slot is looked up by name over six places; the last match wins, and 0 means the receiver
  // was not found on the ice and gets no remark.
  int slot = 0;
  for (int p = 1; p <= 6; ++p)
    if (s.OnIce(o, p) > 0 && t.Name(o, s.OnIce(o, p)) == R) slot = s.OnIce(o, p);
  // Drawn before the tests, so each pass that gets this far uses one draw whether or not a remark
  // is possible.
  const int once = t.R(3);
  if (!Is(s.CurrentGameKind, "E") && once == 1 && slot > 0 && s.RecentGamePoints(o, slot) == 0) {
    const PlayerRecord& p = t.Player(o, slot);
    const int g = p.LastGameGoals, a = p.LastGameAssists;
    // One goal with one assist is not enough. With 1 goal and 2 assists the line reads "he scored
    // a goal and 2 assists last game"; with 3 and 1, "he scored 3 goals with an assist last game".
    if (g + a >= 3 || g >= 2 || a >= 2) {
      s.RecentGamePoints(o, slot) = 1;
      std::string remark;
      if (g > 0) {
        remark = g == 1 ? "he scored a goal" : "he scored " + std::to_string(g) + " goals";
        if (a == 1) remark += " with an assist";
        else if (a > 1) remark += " and " + std::to_string(a) + " assists";
      } else {
        remark = "he tallied " + std::to_string(a) + " assists";
      }
      t.AddCat({remark, " last game"}, o);
    }
  }
}

// Tells the receiver carrying the puck himself. SkipCarryUpIce is set once the early stops are
// passed, so a stopped call leaves the chance for a later one. A receiver already named by an
// earlier pass is kept, and a DescIndex of 1 to 6 with a skater in that place then has the last
// word on the name.
template <AnyTeller TellerT>
void DescribeCarryUpIce(TellerT& t) {
  GameState& s = t.s;
  const PlayResultText& r = s.CurrentPlayResult;
  if (s.RandomEventFlag == 1 || s.SkipCarryUpIce == 1 || Is(r, "CLEAR-SAVE") || Is(r, "CLEAR-GOAL") || Is(r, "PASS") ||
      Is(s.CurrentPlayCall, "SHOOT") || Is(s.CurrentPlayCall, "PLAY-SHOOT"))
    return;
  s.SkipCarryUpIce = 1;
  const int o = Teller::Side(s.OffenseSide);
  if (s.ReceiverName.empty()) PickPassReceiver(t);
  if (s.DescIndex >= 1 && s.DescIndex <= 6 && s.OnIce(o, s.DescIndex) > 0) writer::Put(s.ReceiverName, t.Name(o, s.OnIce(o, s.DescIndex)));
  // Read in place: nothing the carry calls writes the receiver's name. Each
  // line is joined straight into the play's new line.
  const std::string& N = s.ReceiverName;
  // Draws 6 to 36 have wordings of their own; 1 to 5 and 37 to 50, 19 in 50, reach the default,
  // where a second draw picks among three more.
  const int k = t.R(50);
  switch (k) {
    case 6: t.AddCat({N, " starts up ice"}, o); break;
    case 7: t.AddCat({N, " carries the puck up ice"}, o); break;
    case 8: t.AddCat({N, " stickhandles his way up ice"}, o); break;
    case 9: case 13: t.AddCat({N, " speeds up the ice"}, o); break;
    case 10: t.AddCat({N, " carries the puck through the middle"}, o); break;
    case 11: t.AddCat({N, " skates down the side"}, o); break;
    case 12: t.AddCat({N, " carries the puck on his stick"}, o); break;
    case 14: t.AddCat({N, " advances with the puck"}, o); break;
    case 15: t.AddCat({N, " skates down the ice"}, o); break;
    case 16: t.AddCat({N, " stickhandles up ice"}, o); break;
    case 17: t.AddCat({N, " protects the puck"}, o); break;
    case 18: t.AddCat({N, " circles and skates it ahead"}, o); break;
    case 19: case 30: t.AddCat({"carried ahead by ", N}, o); break;
    case 20: t.AddCat({"moved up ice by ", N}, o); break;
    case 21: case 22: t.AddCat({N, " carries it down the side"}, o); break;
    case 23: t.AddCat({N, " skates out"}, o); break;
    case 24: t.AddCat({N, " maneuvers up ice"}, o); break;
    case 25: case 26: t.AddCat({"dashing down the side is ", N}, o); break;
    case 27: t.AddCat({N, " turns up ice"}, o); break;
    case 28: t.AddCat({N, " turns and skates up ice"}, o); break;
    case 29: t.AddCat({N, " accelerates up ice"}, o); break;
    case 31: case 32: case 33: case 34:
      t.AddCat({N, " circles ", Teller::TrimmedView(t.P(4))}, o);
      t.Add("and skates up ice", o);
      break;
    case 35: t.AddCat({N, " carries it out of the zone"}, o); break;
    case 36: t.AddCat({"carried out of the zone by ", N}, o); break;
    default: {
      const int m = t.R(10);
      if (m <= 3) t.AddCat({N, " ", t.PS(111)}, o);
      else if (m <= 5) t.AddCat({N, " ", t.PS(119)}, o);
      else t.AddCat({N, " skates up ice"}, o);
    }
  }
  writer::Put(s.DescName, N);
  if (s.DescIndex > 0) {
    s.CarrierSlot = s.DescSlot = s.OnIce(o, std::clamp(s.DescIndex, 1, 6));
    s.DescEntry = s.PasserSlot = s.DescIndex;
  }
}

namespace {

// Tries of the breakout searches before they take the first skater on the ice.
constexpr int kSearchTries = 400;

// Guards the roster index: names and sticks are looked up by slot, so an empty or out-of-range
// place must be turned away first.
bool Occupied(const GameState& s, int side, int position) {
  const int slot = s.OnIce(side, position);
  return slot >= 1 && slot <= kRosterSlots;
}

// A skater of the offense with his stick, nine times in ten a defenceman; the
// first skater on the ice when nobody fits.
template <AnyTeller TellerT>
int BreakoutSkater(TellerT& t, int side) {
  GameState& s = t.s;
  for (int tries = 1; tries <= kSearchTries; ++tries) {
    // Position 4 comes up with 0.9 x 1/2 + 0.1 x 1/5 = 0.47 per try, and so does 5; each forward
    // has 0.02. The draw of 1..5 is made even when the next one overrides it.
    int p = t.R(5);
    if (t.R(10) <= 9) p = 3 + t.R(2);
    if (Occupied(s, side, p) && s.NoStick(side, s.OnIce(side, p)) == 0) return s.OnIce(side, p);
  }
  for (int p = 1; p <= 5; ++p)
    if (Occupied(s, side, p)) return s.OnIce(side, p);
  return 0;
}

}  // namespace

// Tells the start of a breakout and rolls how it goes on. The steps run from who has the puck,
// through optional remarks, to a delayed offside that ends the telling, then the planned passes
// and late extras. BreakoutPassCount is rolled early and may be replaced according to the play's
// result before it is used.
template <AnyTeller TellerT>
void DescribeBreakoutSetup(TellerT& t) {
  GameState& s = t.s;
  if (NoTime(t)) return;
  const int o = Teller::Side(s.OffenseSide);
  const int d = GameState::OtherSide(o);
  const std::string_view city = t.City(o);  // the league's record, which no description changes
  const PlayResultText& result = s.CurrentPlayResult;
  const PlayCallText& call = s.CurrentPlayCall;

  int candidate = s.AssistCandidate;
  if (candidate == 0 && s.CarrierSlot > 0 && (Is(result, "TO-DEFENSE") || Is(result, "TO-NEUTRAL") || Is(result, "TO-CLEAR")))
    candidate = s.CarrierSlot;
  // The candidate stands when a skater on the ice bears his name. He is mostly
  // on the ice himself: the slots are looked at first, the names only then.
  bool stands = false;
  if (candidate >= 1 && candidate <= kRosterSlots) {
    // The five places are compared together, with no jump per place: where
    // the candidate stands changes from play to play.
#pragma GCC unroll 5
    for (int p = 1; p <= 5; ++p) stands |= s.OnIce(o, p) == candidate;
    const std::string& candidateName = t.Name(o, candidate);
    for (int p = 1; p <= 5 && !stands; ++p) stands = Occupied(s, o, p) && SameText(t.Name(o, s.OnIce(o, p)), candidateName);
  }
  if (!stands) candidate = BreakoutSkater(t, o);
  s.AssistCandidate = candidate;
  // When there is nobody to take, candidate is 0 and the city stands in for the name in the lines
  // below.
  const std::string_view name = candidate > 0 ? std::string_view(t.Name(o, candidate)) : city;
  writer::Put(s.TempText, name);

  if (Is(s.PrevPlayState, "DEFENSE-ZONE") && t.R(3) == 1 && s.Skaters(1) == s.Skaters(2)) {
    const int r = t.R(70);
    std::string_view tail;
    if (r <= 9) tail = " has it in the defensive end";
    else if (r <= 24) tail = " sets up the breakout";
    else if (r <= 29) tail = " deep in the defensive zone";
    else if (r <= 39) tail = " in the defensive zone";
    else if (r <= 54) tail = " setting up the breakout";
    else if (r > 59) tail = " in his own zone";
    if (r > 54 && r <= 59) t.AddCat({name, " behind the ", city, " net"}, o);
    else t.AddCat({name, tail}, o);
    writer::Put(s.DescName, name);
    t.Pause(o);
  }
  if (s.Skaters(d) < s.Skaters(o) && t.R(2) == 1 && s.PbpLineCount <= t.R(3)) t.Add(t.P(124), o);
  const int lines = s.PbpLineCount;
  if (t.R(100) < 20 && IntDrawTest(t.game.Random, 3, [lines](int k) { return lines <= k; })) {
    if (Is(call, "CLEAR")) {
      t.AddCat({name, (t.R(10) <= 3 ? " wants to clear it" : " looking to clear")}, o);
      writer::Put(s.DescName, name);
    } else if (Is(call, "AGGRESSIVE")) {
      t.AddCat({name, " ", t.P(104)}, o);
      writer::Put(s.DescName, name);
    }
  }
  const int first = t.R(100);
  const int second = t.R(100);
  // Each draw succeeds on 1 to 34. Draws of 20 and 80 give one pass; two passes come 0.34 x 0.34,
  // about 12 times in 100.
  s.BreakoutPassCount = (first < 35 ? 1 : 0) + (second < 35 ? 1 : 0);

  // Delayed offside: the attackers tag up before they come back in.
  // The one in 200 is drawn always, and read only where the rest of the test
  // holds.
  const bool delayedOffsidePossible =
      s.ClockSeconds > 120 && !Is(call, "CLEAR") && s.GoaliePulled(d) == 0 && t.game.League.Rules.Offsides == 0;
  if (delayedOffsidePossible ? t.R(200) == 1 : SkipDraw(t.game.Random)) {
    s.UsePairReceiver = 1;
    if (t.R(2) == 1) DescribeBackPass(t);
    const int r = t.R(4);
    if (r == 1) t.AddCat({city, " ", t.P(150)}, o);
    else if (r == 2) t.Add(t.P(148), o);
    else t.AddCat({city, " has a player over the line"}, o);
    if (t.R(4) == 1) {
      const int k = t.R(10);
      if (k <= 3) t.Add(t.P(120), o);
      else if (k <= 5) t.AddCat({city, " ", t.P(121)}, o);
      else if (k <= 8) t.Add(t.P(112), o);
      else t.Add("forced to turn back", o);
    }
    if (!Is(result, "TO-DEFENSE")) t.Add(t.P(151), o);
    // The return ends the breakout here, so the passes rolled above are not told.
    return;
  }

  // Nowhere to go: the carrier turns back and the team regroups.
  int threshold = 0;
  if (s.ClockSeconds > 120 && !Is(call, "CLEAR")) {
    // The second draw outranks the first. For a result starting with TO, a threshold of 4 comes 4
    // times in 100 and then needs a draw of 1 to 4, so the two together succeed 16 times in 10000.
    if (t.R(100) < 4) threshold = 2;
    // The second draw is read only after a turnover.
    if (result.Text().starts_with("TO") ? t.R(100) < 4 : SkipDraw(t.game.Random)) threshold = 4;
  }
  // No draw of 1..100 is at most 0: without a threshold the draw is passed over.
  if (threshold > 0 ? t.R(100) <= threshold : SkipDraw(t.game.Random)) {
    DescribeBackPass(t);
    switch (t.R(5)) {
      case 1: t.Add("nowhere to go through center ice", o); break;
      case 2: t.Add("forced to turn back", o); break;
      case 3: t.Add(t.P(122), o); break;
      case 4: t.Add(t.P(112), o); break;
      default: t.Add("nowhere to go", o); break;
    }
    if (t.R(2) == 1) t.Add(t.P(120), o);
    else t.AddCat({city, " ", t.P(121)}, o);
  }

  // For these results the earlier roll is thrown away: one pass comes 1 time in 10, or 2 in 10 for
  // TO-NEUTRAL, and never two. A previous state of NEUTRAL-ZONE beats both and leaves none.
  if (Is(result, "CLEAR") || Is(result, "OFFSIDES") || Is(result, "TO-DEFENSE")) s.BreakoutPassCount = t.R(10) == 1 ? 1 : 0;
  else if (Is(result, "TO-NEUTRAL")) s.BreakoutPassCount = t.R(10) <= 2 ? 1 : 0;
  if (Is(s.PrevPlayState, "NEUTRAL-ZONE")) s.BreakoutPassCount = 0;
  s.UsePairReceiver = 0;
  if (s.BreakoutPassCount > 0) {
    if (Is(result, "TO-DEFENSE") || Is(result, "TO-NEUTRAL") || Is(result, "CLEAR")) {
      s.UsePairReceiver = 1;
      DescribeBackPass(t);
    } else if (s.ClockSeconds > 5) {
      const int r = t.R(10);
      // One pass: 2 in 10 are a back pass, 5 a breakout pass, 3 a carry. Two passes: a back pass
      // comes first, and 6 in 10 are followed by a breakout pass, the rest by a carry.
      // UsePairReceiver must be set before the call it is meant for, so in the first pair it goes
      // up between the two.
      if (s.BreakoutPassCount == 1) {
        s.UsePairReceiver = 1;
        if (r <= 2) DescribeBackPass(t);
        else if (r <= 7) DescribeBreakoutPass(t);
        else DescribeCarryUpIce(t);
      } else if (r <= 6) {
        DescribeBackPass(t);
        s.UsePairReceiver = 1;
        DescribeBreakoutPass(t);
      } else {
        s.UsePairReceiver = 1;
        DescribeBackPass(t);
        DescribeCarryUpIce(t);
      }
    }
  }
  if (t.R(100) == 1) {
    t.AddCat({s.DescName, " ", t.P(122)}, o);
    writer::Put(s.DescName, s.CarrierName);
  }
  const bool quiet = t.R(150) == 1 && s.PbpLineCount < t.R(3);
  if (quiet || (result.Text().starts_with("TO") && t.R(200) == 1)) {
    // Both names are put in the state before the two tellers below run, as those calls receive
    // nothing but the teller.
    writer::Put(s.PreviousCarrierName, s.DescName.empty() ? s.CarrierName : s.DescName);
    FindRandomDefender(t.game);
    writer::Put(s.PressureDefenderName, s.RandomDefenderName);
    DescribeCarrierContinues(t);
    DescribeBeatDefender(t);
  }
  if (!Is(result, "TO-DEFENSE") && t.R(100) <= 4 && s.PbpLineCount < t.R(4)) {
    if (s.PbpLineCount >= 1) t.SetSide(o);
    s.TurnoverSide = s.TurnoverTeamSide = o;
    DescribePuckBattle(t);
    if (s.PbpLineCount >= 1) t.SetSide(o);
  }
}

// Takes the play across center ice: keeps or finds a receiver, may tell him under pressure, then
// weighs a dump-in against a zone entry. The flag is set before the other stops, so a play that
// returns because of its result is not taken up again by a second call.
template <AnyTeller TellerT>
void DescribeNeutralZoneAdvance(TellerT& t) {
  GameState& s = t.s;
  if (s.NeutralAdvanceFlag == 1) return;
  s.NeutralAdvanceFlag = 1;
  const PlayResultText& result = s.CurrentPlayResult;
  if (Is(result, "CLEAR")) return;
  if (s.PbpLineCount > 2 && (Is(result, "SAVE") || Is(result, "BLOCK") || Is(result, "GOAL")) &&
      s.CarrierName.size() < t.Line().size() && Teller::Names(t.Line(), s.CarrierName))
    return;
  const int o = Teller::Side(s.OffenseSide);
  const int d = GameState::OtherSide(o);

  // The five places are compared together, with no jump per place: where
  // the receiver stands (if anywhere) changes from play to play.
  const int receiver = s.PassReceiverSlot;
  bool onIce = false;
#pragma GCC unroll 5
  for (int p = 1; p <= 5; ++p) onIce |= s.OnIce(o, p) == receiver;
  // An empty place can hold 0, so a receiver of 0 could match one; the second condition rejects
  // him.
  if ((int{onIce} & int{receiver > 0}) == 0) {
    int found = 0;
    for (int tries = 1; tries <= kSearchTries && found == 0; ++tries) {
      const int p = t.R(3);
      if (Occupied(s, o, p) && s.NoStick(o, s.OnIce(o, p)) == 0) found = s.OnIce(o, p);
    }
    // No forward with a stick: the first forward on the ice, else the carrier.
    for (int p = 1; p <= 3 && found == 0; ++p)
      if (Occupied(s, o, p)) found = s.OnIce(o, p);
    if (found == 0) found = s.CarrierSlot;
    s.PassReceiverSlot = found;
  }
  writer::Put(s.PairReceiverName, s.PassReceiverSlot > 0 ? t.ShortName(o, s.PassReceiverSlot) : s.CarrierName);

  const bool pressure = t.R(100) == 1 || (result.Text().starts_with("TO") && t.R(35) == 1);
  if (pressure) {
    FindRandomDefender(t.game);
    writer::Put(s.PressureDefenderName, s.RandomDefenderName);
    writer::Put(s.CarrierName, s.DescName = s.PreviousCarrierName = s.PairReceiverName);
    if (s.PassReceiverSlot > 0) s.CarrierSlot = s.PassReceiverSlot;
    DescribeCarrierContinues(t);
    if (t.R(3) == 1) DescribeBeatDefender(t);
  }

  const PlayCallText& call = s.CurrentPlayCall;
  // Chance of a dump-in, changed by rules of which the later ones win. A SAFE call when the
  // previous state was not DEFENSE-ZONE gives 35 + 30 = 65, and a result of TO makes it 95; being
  // short-handed then cuts that to 1, but a DUMP/CHASE call still sets 100.
  int dump = 35;
  if (Is(call, "AGGRESSIVE")) dump -= Is(s.PrevPlayState, "DEFENSE-ZONE") ? 15 : 30;
  else if (Is(call, "SAFE")) dump += Is(s.PrevPlayState, "DEFENSE-ZONE") ? 15 : 30;
  if (Is(result, "TO")) dump += 30;
  else if (Is(result, "TO-RUSH")) dump = 0;
  if (s.Skaters(o) < s.Skaters(d)) dump = 1;
  if (s.GoaliePulled(d) == 1) dump = 0;
  if (Is(result, "CLEAR-SAVE") || Is(result, "CLEAR-GOAL")) dump = 1;
  if (Is(call, "DUMP/CHASE")) dump = 100;
  else if (Is(call, "SKATE/PASS")) dump = 0;

  // A dump chance of none or of all settles the test, and its draw is passed over.
  if (IntDrawTest(t.game.Random, 100, [dump](int k) { return k >= dump; })) {
    // Reached when a draw of 1..100 is at least dump: 66 times in 100 at 35, every time at 1 or 0,
    // and once in 100 at 100.
    DescribeZoneEntry(t);
    s.ZoneEntryOffside = 0;
    return;
  }
  // The newest line should name the receiver before the dump-in is told. DescribeCarryUpIce takes
  // him from ReceiverName, so that is filled first.
  if (s.PbpLineCount == 0 || !Teller::Names(t.Line(), s.PairReceiverName)) {
    if (!Is(s.FaceoffLabel, "NEUTRAL-ZONE")) {
      writer::Put(s.ReceiverName, s.PairReceiverName);
      DescribeCarryUpIce(t);
    } else {
      t.AddCat({s.PairReceiverName, " ", t.Possession()}, o);
      writer::Put(s.DescName, s.PairReceiverName);
    }
  }
  DescribeDumpAndChase(t);
  s.AdvanceDescribed = s.ZoneEntryOffside = 1;
}

// Tells the defending side sending the puck out. A summary line is written, or just counted when
// summaries are not read; with PBPOption 1 nothing more follows. Otherwise one line is added and
// reworded, and the wordings that leave the switch by break get kind 3.
template <AnyTeller TellerT>
void DescribeDefensiveClear(TellerT& t) {
  GameState& s = t.s;
  const int c = Teller::Side(s.DefenseSide);
  const std::string_view city = t.City(c);
  const int summary =
      t.SummariesRead()
          ? s.AddSummaryLine(t.Cat({city, (Is(s.CurrentPlayState, "DEFENSE-ZONE") ? " clears the puck all the way down"
                                                                                  : " clears the puck to the neutral zone")}))
          : t.CountSummaryLine();
  if (t.game.Setup.PBPOption == 1) {
    s.PbpLineSide(summary) = c;
    return;
  }
  // Cases 6 and 8 take the line just added back and rewrite the one before it (a
  // play with no line before the clear keeps it on its own line).
  t.Add("", c);
  switch (t.R(10)) {
    case 1: t.Replace("he's forced to clear the puck"); break;
    case 2: t.ReplaceCat({city, " just gets it out"}); break;
    case 3: t.ReplaceCat({city, " just ", t.P(138)}); break;
    case 4: t.ReplaceCat({city, " ", t.P(141)}); return;
    case 5:
      t.Replace(t.P(142));
      if (t.R(2) == 1) {
        t.Replace(t.P(82));
      } else {
        t.SetKind(3);
        return;
      }
      break;
    case 6:
      // The added line goes and the one before it is rewritten, so its side must be set to the
      // clearing team. With one line the count stays, or the play would be left with none.
      if (s.PbpLineCount >= 2) --s.PbpLineCount;
      t.Replace("gets it back but can't hold the zone");
      t.SetSide(c);
      s.LoopIndex = 3 + t.R(2);
      return;
    case 7: t.Replace("forced to clear it"); break;
    case 8:
      if (s.PbpLineCount >= 2) --s.PbpLineCount;
      t.Replace("the puck bounces back to center");
      t.SetSide(c);
      return;
    case 9: t.Replace("moved back out of harm's way"); break;
    default: t.Replace("steered back out of the zone"); break;
  }
  t.SetKind(3);
}

KVX_FOR_BOTH_TELLERS(DescribeSkateToNeutralZone);
KVX_FOR_BOTH_TELLERS(DescribeBackPass);
KVX_FOR_BOTH_TELLERS(DescribeBreakoutPass);
KVX_FOR_BOTH_TELLERS(DescribeCarryUpIce);
KVX_FOR_BOTH_TELLERS(DescribeBreakoutSetup);
KVX_FOR_BOTH_TELLERS(DescribeNeutralZoneAdvance);
// FindPasser returns a value and takes more parameters, so its two instantiations are written out.
template int FindPasser(Teller&, int, std::string_view);
template int FindPasser(PlainTeller&, int, std::string_view);
KVX_FOR_BOTH_TELLERS(DescribeDefensiveClear);

}  // namespace kvx
