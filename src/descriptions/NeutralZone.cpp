#include "descriptions/NeutralZone.h"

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

}  // namespace kvx
