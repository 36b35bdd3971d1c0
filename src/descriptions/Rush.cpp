#include "descriptions/Rush.h"

#include "descriptions/NeutralZone.h"

namespace kvx {

void DescribeZoneEntry(Teller& t) {
  GameState& s = t.s;
  const int o = Teller::Side(s.OffenseSide);
  const int d = GameState::OtherSide(o);
  if (s.NoZoneEntryRemark != 1) {
    const int late = 4 + t.R(3);
    if (s.CurrentPlayCall == "PLAY-SHOOT" || s.CurrentPlayCall == "SHOOT" || s.SetPlay > 0 || s.GoaliePulled(d) == 1 ||
        s.ClockSeconds <= late || s.PassFailed == 1 || s.ZoneEntryOffside == 1)
      return;
  }
  s.PassFailed = 1;
  if (s.CurrentPlayCall == "PENETRATE" || s.CurrentPlayCall == "PASS") return;

  bool onIce = false;
  for (int k = 1; k <= 5 && !onIce; ++k) {
    const int slot = s.OnIce(o, k);
    onIce = slot >= 1 && slot <= kRosterSlots && s.PairReceiverName == t.Name(o, slot);
  }
  if (!onIce) s.PairReceiverName = t.City(o);
  if (onIce && s.CarrierName == s.PairReceiverName && s.CarrierName != s.DescName && s.AssistSlot1 > 0)
    t.Add(s.AssistName1 + " " + Trim(t.P(64)) + " " + s.CarrierName, o);

  const std::string skater = s.PairReceiverName;
  std::string name = skater;
  if (s.SkipNeutralZoneLine != 1) {
    const int few = t.R(3);
    if (s.PbpLineCount <= few && t.R(15) == 1) {
      const std::string carrier = s.CarrierName;
      s.CarrierName = skater;
      DescribeSkateToNeutralZone(t);
      s.CarrierName = carrier;
      name.clear();
    }
  }
  std::string text;
  const int r = t.R(100);
  if (!onIce) text = name + " over the line";
  else if (r <= 39) text = name + " " + t.P(116);
  else if (r <= 79) text = name + " " + t.P(117);
  else if (r <= 89) text = name + " over the line";
  else if (r <= 94) text = name + " takes it over";
  else text = name + " takes it over the line";
  t.Add(Trim(text), o);
  t.SetKind2(3);

  s.PairReceiverName = skater;
  s.OutletReceiverSlot = s.DescSlot = s.PassReceiverSlot;
  for (int k = 1; k <= 6; ++k)
    if (s.PassReceiverSlot > 0 && s.OnIce(o, k) == s.PassReceiverSlot) s.DescEntry = k;
  s.DescName = skater;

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
    const int one = t.R(10);
    const int per = t.R(3);
    bool minutes = true;
    for (int side = 1; side <= 2; ++side) {
      const int a = t.R(4);
      const int b = t.R(5);
      minutes = minutes && s.PenaltyMinutes(side) >= (a + 4) * s.Period + b;
    }
    tension = one == 1 && s.Period >= per && minutes;
  }
  if (!tension && (s.Grudge == 1 || s.FaceoffTension == 1)) tension = t.R(5) == 1 || heavy();
  if (!tension && s.CurrentPlayResult == "PENALTY" && s.PenaltyEvent >= t.R(2))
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

  if (s.CurrentPlayResult != "OFFSIDES" && t.R(110) == 1 && s.PbpLineCount <= t.R(3) + 2) {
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
  if (t.R(4) == 1 || s.PrevPlayState == "DEFENSE-ZONE") {
    const std::string& res = s.CurrentPlayResult;
    const int n = res == "GOAL" ? 7 : (res == "SAVE" || res == "MISS") ? 20 : res == "TO" ? 70 : 200;
    if (t.R(n) == 1) {
      const int k = t.R(12);
      std::string text2 = k <= 3 ? "2 on 2" : k <= 5 ? "3 on 2" : k == 6 ? "2 on 1" : k <= 9 ? "3 on 3" : k == 10 ? "3 on 1" : "2 on 2";
      if (res == "GOAL") {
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
  if (!oddMan && s.CurrentPlayResult != "CLEAR" && s.CurrentPlayCall != "CLEAR") {
    const int next = GameState::ClampIndex(s.PbpLineCount + 1, kPbpLineCapacity);
    s.PbpLineMark(next) = o;
    s.PbpLineZone(next) = "O";
  }
}

}  // namespace kvx
