#include "descriptions/NeutralZone.h"

#include "descriptions/Carrier.h"

namespace kvx {

void DescribeSkateToNeutralZone(Teller& t) {
  GameState& s = t.s;
  if (s.SetPlay > 0 || s.SkipNeutralZoneLine == 1) return;
  s.SkipNeutralZoneLine = 1;
  const std::string& who = s.CarrierName;
  const int r = t.R(10);
  const int side = s.PbpLineSide(t.Cur());
  if (r <= 3) t.Add(who + " skates " + t.P(20), side);
  else if (r == 4) t.Add(who + " into the neutral zone", side);
  else if (r == 5) t.Add(who + " " + t.PS(21) + " at center ice", side);
  else t.Add(who + " " + t.P(20), side);
  s.PbpLineSide(t.Cur()) = 0;
  s.DescName = who;
}

namespace {

// Lines of the breakout need time left in the period.
bool NoTime(Teller& t) { return t.s.ClockSeconds <= 4 + t.R(3); }

// Tries of the passer search before a skater without a stick is taken.
constexpr int kPasserTries = 100;

}  // namespace

void DescribeBackPass(Teller& t) {
  GameState& s = t.s;
  if (s.RandomEventFlag == 1 || s.CurrentPlayResult == "CLEAR-SAVE" || s.CurrentPlayResult == "CLEAR-GOAL" || NoTime(t))
    return;
  PickPassReceiver(t);
  const int o = Teller::Side(s.OffenseSide);
  const std::string R = s.ReceiverName;
  if (s.PbpLineCount <= 2) {
    int passer = 0;
    for (int tries = 1; passer == 0 && tries <= 4 * kPasserTries; ++tries) {
      const int slot = s.OnIce(o, t.R(5));
      if (slot < 1 || slot > kRosterSlots || t.Name(o, slot) == R) continue;
      if (tries <= kPasserTries && s.NoStick(o, slot) == 1) continue;
      passer = slot;
    }
    // Nobody else on the ice: the receiver is told without a passer.
    if (passer > 0) {
      const std::string name = t.Name(o, passer);
      t.Add(name + " " + t.Possession(), o);
      s.DescName = name;
      if (s.PbpLineCount >= 2 && t.LineNames(t.Cur() - 1, name)) --s.PbpLineCount;
    }
  }
  const std::string city = t.City(o);
  const int r = t.R(20);
  switch (r) {
    case 1: t.Add(t.P(73) + " " + R, o); break;
    case 2: t.Add(t.P(77) + " " + R, o); break;
    case 3: t.Add("to " + R, o); break;
    case 4: t.Add(t.P(70) + " " + R, o); break;
    case 5:
      t.Add("sent back safely to open ice", o);
      t.Add("picked up by " + R, o);
      break;
    case 6: t.Add(t.P(75) + " " + R, o); break;
    case 7: t.Add("able to chip it back to " + R, o); break;
    case 8: t.Add("chipped back along the boards to " + R, o); break;
    case 9: t.Add("to " + R + " behind the " + city + " net", o); break;
    case 10: t.Add("to " + R + " behind the " + city + " goal", o); break;
    case 11: t.Add("back to " + R + " behind the " + city + " net", o); break;
    case 12: t.Add("slides it to " + R, o); break;
    case 13: t.Add(R + " receives the puck", o); break;
    case 14: t.Add(R + " gets the puck off the boards", o); break;
    case 15: t.Add("plays it along the wall to " + R, o); break;
    case 16: t.Add("left back for " + R, o); break;
    case 17: t.Add("able to play the puck to " + R, o); break;
    case 18: t.Add("able to play the puck back to " + R, o); break;
    case 19: t.Add("his pass gets through to " + R, o); break;
    default: t.Add("turns and steers it back for " + R, o); break;
  }
  s.DescName = R;
  if (s.PbpLineCount >= 2 && t.PrevIsPause()) {
    t.Replace(Trim(R + " " + t.Possession()));
    t.SetSide(o);
  }
}

}  // namespace kvx
