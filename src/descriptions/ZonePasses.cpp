#include "descriptions/ZonePasses.h"

namespace kvx {

void DescribePassToPoint(Teller& t) {
  GameState& s = t.s;
  const int o = Teller::Side(s.OffenseSide);
  const std::string who = s.LastNamed;
  const std::string from = s.LastAssistName;
  if (s.PbpLineCount == 0 && Teller::Names(s.LastPbpLineText, who)) return;
  if (s.PbpLineCount > 1 && Teller::Names(t.Line(), who)) {
    const int n = t.R(3) - 1;
    t.Add(t.P(n), o);
    s.DescName = who;
    return;
  }
  if (from != who) {
    const int r = t.R(17);
    if (r <= 3) t.Add(t.P(64) + " " + who + " " + t.P(r), o);
    else if (r == 4) t.Add(from + " to " + who + " " + t.P(5), o);
    else if (r <= 10) t.Add(t.P(64) + " " + who, o);
    else if (r == 11) t.Add("back to " + who + " at the point", o);
    else if (r == 12) t.Add("played back to " + who + " at the point", o);
    else if (r == 13) t.Add("sent back to " + who + " at the point", o);
    else if (r == 14) t.Add("steered back to " + who + " at the point", o);
    else t.Add(t.P(64) + " " + who + " " + t.P(5), o);
    const std::string& res = s.CurrentPlayResult;
    if (res == "CLEAR" || res == "OFFSIDES" || res == "TO-NEUTRAL") t.Replace(who + " " + t.Possession());
    const int d = GameState::OtherSide(o);
    if (s.Skaters(o) < s.Skaters(d)) t.Replace(Trim(t.P(64)) + " " + who);
    if (t.PrevIsPause()) t.Replace(who + " " + t.Possession());
    s.DescName = who;
    t.SetKind(3);
    return;
  }
  t.Add("to " + who, o);
  if (t.PrevIsPause()) t.Replace(who + " " + t.Possession());
}

}  // namespace kvx
