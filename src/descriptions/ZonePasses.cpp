#include "descriptions/ZonePasses.h"

namespace kvx {
namespace {

// The guard every zone pass shares: no line when the play cannot have one.
bool PassGuardStops(Teller& t, bool zoneOrPoint, bool centering) {
  GameState& s = t.s;
  const std::string& call = s.CurrentPlayCall;
  const std::string& r = s.CurrentPlayResult;
  if (call == "PLAY-SHOOT" || call == "SHOOTER") return true;
  if (s.LastNamed == s.DescName || s.LastNamed == s.PasserName) return true;
  if (s.RandomEventFlag == 1 || s.ShotOnEmptyNet == 1 || s.SkipCarrierLine == 1 || s.SkipPassLine == 1) return true;
  if (r == "CLEAR-SAVE" || r == "CLEAR-GOAL" || r == "NO-PLAY") return true;
  if (zoneOrPoint && ((s.HitOnPlay == 1 && s.HitDescribed == 1) || call == "CLEAR")) return true;
  if (centering && s.CurrentPlayState == "RUSH") return true;
  return false;
}

// Three separate draws, a later one replacing an earlier one.
void ThreeOverrides(Teller& t) {
  GameState& s = t.s;
  if (t.R(4) == 1) t.Replace(s.LastAssistName + " to " + s.LastNamed);
  if (t.R(4) == 1) t.Replace(Trim(t.P(64)) + " " + s.LastNamed);
  if (t.R(4) == 1) t.Replace("to " + s.LastNamed);
}

}  // namespace

void DescribeCenteringPass(Teller& t) {
  GameState& s = t.s;
  if (PassGuardStops(t, false, true)) return;
  const int o = Teller::Side(s.OffenseSide);
  const std::string who = s.LastNamed;
  if (s.PbpLineCount > 1 && Teller::Names(t.Line(), who)) {
    const int n = 2 * (2 + t.R(3));
    t.Add(t.P(n), o);
    s.DescName = who;
    return;
  }
  if (who == s.CarrierName) s.LastAssistName = s.AssistName1;
  const std::string& from = s.LastAssistName;
  const int r = t.R(10);
  switch (r) {
    case 1: t.Add(from + " " + Trim(t.P(64)) + " " + who + " inside!", o); break;
    case 2: t.Add("to " + who + " " + t.P(6), o); break;
    case 3: t.Add(Trim(t.P(64)) + " " + who + " " + t.P(8) + "!", o); break;
    case 4: t.Add("to " + who + " " + t.P(10) + "!", o); break;
    case 5: t.Add("centers it for " + who, o); break;
    case 6: t.Add("centering pass for " + who, o); break;
    case 7: t.Add("cross-crease pass to " + who, o); break;
    case 8: t.Add("centering pass!", o); break;
    default: t.Add(t.P(64) + " " + who + " inside!", o); break;
  }
  ThreeOverrides(t);
  s.DescName = who;
  t.SetKind(3);
}

void DescribePassToPoint(Teller& t) {
  GameState& s = t.s;
  if (PassGuardStops(t, true, false)) return;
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
    ThreeOverrides(t);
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
