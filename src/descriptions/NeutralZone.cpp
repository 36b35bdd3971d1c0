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

namespace {

// The breakout's passer, told first early in a play: a skater other than the
// receiver with his stick (any other skater once the tries run out).
void TellPasser(Teller& t, const std::string& receiver) {
  GameState& s = t.s;
  const int o = Teller::Side(s.OffenseSide);
  int passer = 0;
  for (int tries = 1; passer == 0 && tries <= 4 * kPasserTries; ++tries) {
    const int slot = s.OnIce(o, t.R(5));
    if (slot < 1 || slot > kRosterSlots || t.Name(o, slot) == receiver) continue;
    if (tries <= kPasserTries && s.NoStick(o, slot) == 1) continue;
    passer = slot;
  }
  if (passer == 0) return;
  const std::string name = t.Name(o, passer);
  t.Add(name + " " + t.Possession(), o);
  s.DescName = name;
}

}  // namespace

void DescribeBreakoutPass(Teller& t) {
  GameState& s = t.s;
  if (s.RandomEventFlag == 1 || s.CurrentPlayResult == "CLEAR-SAVE" || s.CurrentPlayResult == "CLEAR-GOAL" || NoTime(t))
    return;
  PickPassReceiver(t);
  const int o = Teller::Side(s.OffenseSide);
  const std::string R = s.ReceiverName;
  if (s.PbpLineCount <= 2) TellPasser(t, R);
  const std::string& call = s.CurrentPlayCall;
  const bool defenceman = s.DescIndex == 4 || s.DescIndex == 5;
  const int r = t.R(33);
  std::string text;
  switch (r) {
    case 1: text = t.P(67) + " " + R; break;
    case 2: text = t.P(77) + " " + R; break;
    case 3: text = defenceman ? "plays it to " + R : t.P(68) + " " + R; break;
    case 4: text = t.P(70) + " " + R; break;
    case 5:
      text = call == "AGGRESSIVE" ? t.P(72) + " " + R : (call == "SAFE" || call == "CLEAR") ? t.P(77) + " " + R : "moves the puck to " + R;
      break;
    case 6:
      text = call == "AGGRESSIVE"                     ? t.P(76) + " " + R
             : (call == "SAFE" || call == "CLEAR") ? "played ahead along the boards to " + R
                                                   : "passed ahead to " + R;
      break;
    case 7:
      t.Add("sent ahead to open ice", o);
      text = "picked up by " + R;
      break;
    case 8: text = "able to chip the puck to " + R; break;
    case 9: text = "chipped on ahead to " + R; break;
    case 10: text = "rink-wide pass to " + R; break;
    case 11: text = "slides it on ahead to " + R; break;
    case 12: text = "slides it to " + R; break;
    case 13: text = R + " receives the puck"; break;
    case 14: text = R + " gets the puck off the boards"; break;
    case 15: text = "played along the wall to " + R; break;
    case 16: text = "drop pass for " + R; break;
    case 17: text = "the puck is played to " + R; break;
    case 19: text = "pass gets through to " + R; break;
    case 20: text = "breakout pass to " + R; break;
    case 21: text = "long breakout pass to " + R; break;
    case 22: text = "passed out of the zone to " + R; break;
    case 23: text = "passed ahead to " + R + " in the neutral zone"; break;
    case 24: text = R + " receives a pass by the bench"; break;
    case 25: text = "moved out with a pass to " + R; break;
    case 26: text = "to " + R + " at center"; break;
    case 27: text = "to " + R + " in the neutral zone"; break;
    case 28: text = "saucer pass to " + R; break;
    case 29: text = "hard pass to " + R; break;
    case 30: text = "long saucer pass to " + R; break;
    case 31: text = "stretch pass to " + R; break;
    default: text = "to " + R; break;
  }
  t.Add(text, o);
  s.DescName = R;
  if (s.DescIndex > 0) {
    s.CarrierSlot = s.DescSlot = s.OnIce(o, std::clamp(s.DescIndex, 1, 6));
    s.DescEntry = s.DescIndex;
  }
  if (s.PbpLineCount > 1 && t.PrevIsPause()) {
    t.Replace(s.DescName + " " + t.Possession());
    t.SetSide(o);
    if (s.SkipNeutralZoneLine != 1) {
      --s.PbpLineCount;
      s.DelayedCallSlot = s.CarrierSlot;
      s.DelayedCallSide = o;
      const std::string carrier = s.CarrierName;
      s.CarrierName = R;
      DescribePassReceived(t);
      s.CarrierName = carrier;
    }
  }
  int slot = 0;
  for (int p = 1; p <= 6; ++p)
    if (s.OnIce(o, p) > 0 && t.Name(o, s.OnIce(o, p)) == R) slot = s.OnIce(o, p);
  const int once = t.R(3);
  if (s.CurrentGameKind != "E" && once == 1 && slot > 0 && s.RecentGamePoints(o, slot) == 0) {
    const PlayerRecord& p = t.Player(o, slot);
    const int g = p.LastGameGoals, a = p.LastGameAssists;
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
      t.Add(remark + " last game", o);
    }
  }
}

void DescribeCarryUpIce(Teller& t) {
  GameState& s = t.s;
  const std::string& r = s.CurrentPlayResult;
  if (s.RandomEventFlag == 1 || s.SkipCarryUpIce == 1 || r == "CLEAR-SAVE" || r == "CLEAR-GOAL" || r == "PASS" ||
      s.CurrentPlayCall == "SHOOT" || s.CurrentPlayCall == "PLAY-SHOOT")
    return;
  s.SkipCarryUpIce = 1;
  const int o = Teller::Side(s.OffenseSide);
  if (s.ReceiverName.empty()) PickPassReceiver(t);
  if (s.DescIndex >= 1 && s.DescIndex <= 6 && s.OnIce(o, s.DescIndex) > 0) s.ReceiverName = t.Name(o, s.OnIce(o, s.DescIndex));
  const std::string N = s.ReceiverName;
  const int k = t.R(50);
  std::string text;
  switch (k) {
    case 6: text = N + " starts up ice"; break;
    case 7: text = N + " carries the puck up ice"; break;
    case 8: text = N + " stickhandles his way up ice"; break;
    case 9: case 13: text = N + " speeds up the ice"; break;
    case 10: text = N + " carries the puck through the middle"; break;
    case 11: text = N + " skates down the side"; break;
    case 12: text = N + " carries the puck on his stick"; break;
    case 14: text = N + " advances with the puck"; break;
    case 15: text = N + " skates down the ice"; break;
    case 16: text = N + " stickhandles up ice"; break;
    case 17: text = N + " protects the puck"; break;
    case 18: text = N + " circles and skates it ahead"; break;
    case 19: case 30: text = "carried ahead by " + N; break;
    case 20: text = "moved up ice by " + N; break;
    case 21: case 22: text = N + " carries it down the side"; break;
    case 23: text = N + " skates out"; break;
    case 24: text = N + " maneuvers up ice"; break;
    case 25: case 26: text = "dashing down the side is " + N; break;
    case 27: text = N + " turns up ice"; break;
    case 28: text = N + " turns and skates up ice"; break;
    case 29: text = N + " accelerates up ice"; break;
    case 31: case 32: case 33: case 34:
      t.Add(N + " circles " + Trim(t.P(4)), o);
      text = "and skates up ice";
      break;
    case 35: text = N + " carries it out of the zone"; break;
    case 36: text = "carried out of the zone by " + N; break;
    default: {
      const int m = t.R(10);
      text = m <= 3 ? N + " " + t.PS(111) : m <= 5 ? N + " " + t.PS(119) : N + " skates up ice";
    }
  }
  t.Add(text, o);
  s.DescName = N;
  if (s.DescIndex > 0) {
    s.CarrierSlot = s.DescSlot = s.OnIce(o, std::clamp(s.DescIndex, 1, 6));
    s.DescEntry = s.PasserSlot = s.DescIndex;
  }
}

}  // namespace kvx
