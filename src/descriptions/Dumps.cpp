#include "descriptions/Dumps.h"

namespace kvx {
namespace {

// Rows 4..20 of the clear lines, shared by even and uneven strength.
std::string ClearRow(Teller& t, int r, const std::string& C, const std::string& Y) {
  switch (r) {
    case 4: return C + " " + t.P(141);
    case 5: return t.P(142);
    case 6: return C + " sends it back out";
    case 7: return C + " sends it clear";
    case 8: return C + " clears the zone";
    case 9: return C + " chips it back out";
    case 10: return C + " flips it out of the zone";
    case 11: return "the puck moves back out of the zone";
    case 12: return "the puck is moved back out";
    case 13: return C + " turns and shoots it back out";
    case 14: return C + " gets it out along the boards";
    case 15: return "sent clear of the " + Y + " zone";
    case 16: return "sent around the boards and back out";
    case 17: return "cleared back across the " + Y + " line";
    case 18: return "sent back out of the " + Y + " zone";
    case 19: return "cleared out of trouble by " + C;
    default: return "cleared back to safety by " + C;
  }
}

}  // namespace

void DescribeDumpOrClear(Teller& t) {
  GameState& s = t.s;
  if (s.CurrentPlayResult == "CLEAR-GOAL" || s.DescState2 == 1) return;
  const int o = Teller::Side(s.OffenseSide);
  const int d = GameState::OtherSide(o);
  s.HitOnPlay = 0;
  const bool dump = s.PrevPlayState != "DEFENSE-ZONE";
  const bool toNeutral = s.NextZone == "NEUTRAL-ZONE";
  const std::string C = s.CarrierName;
  const std::string Y = t.City(o);
  if (s.RandomEventFlag == 1) s.AddSummaryLine(Y + " clears the puck over the glass");
  else if (dump) s.AddSummaryLine(Y + " dumps the puck in, recovered by " + t.City(d));
  else s.AddSummaryLine(Y + (toNeutral ? " clears the puck to the neutral zone" : " clears the puck all the way down"));

  if (s.RandomEventFlag == 1) {
    t.Add(C + " clears it", o);
    t.Add("and it's over the glass", o);
    if (s.CurrentPlayResult == "PENALTY") return;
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
    t.Add((r <= 3 || r == 13) ? C + kDump[r] : std::string(kDump[r]), o);
    if (s.PrevPlayState == "OFFENSE-ZONE" && s.CurrentPlayCall == "CLEAR" &&
        s.SetPlayPosition(std::clamp(s.CallEntry, 0, 6)) == 1) {
      static constexpr const char* kBehind[7] = {"",
                                                 "chips the puck to the corner",
                                                 "sends it to the corner",
                                                 "played safely to the corner",
                                                 "played back off the end boards",
                                                 "plays the puck into the far corner",
                                                 "chipped back behind the net"};
      const int k = t.R(8);
      t.Replace(k <= 6 ? std::string(kBehind[k]) : C + " leaves the puck in deep");
    }
    t.SetKind(3);
    t.Add("and they give up possession", o);
    return;
  }
  if (s.Skaters(o) == s.Skaters(d)) {
    const int r = t.R(23);
    std::string text;
    if (r == 1) text = C + " forced to clear the puck";
    else if (r == 2) text = C + " just gets it out";
    else if (r == 3) text = C + " just " + t.P(138);
    else if (r <= 20) text = ClearRow(t, r, C, Y);
    else if (r == 21) text = C + " clears it";
    else text = C + " forced to clear it";
    t.Add(text, o);
  } else {
    const int r = t.R(25);
    std::string text;
    if (r == 1) text = C + " clears the puck";
    else if (r == 2) text = C + " gets it out";
    else if (r == 3) text = C + " " + t.P(138);
    else if (r <= 20) text = ClearRow(t, r, C, Y);
    else text = C + " clears it";
    t.Add(text, o);
    const std::string& last = s.LastPlayResult;
    const bool afterLoose = (last.size() >= 5 && last.compare(last.size() - 5, 5, "CLEAR") == 0) || last.rfind("TO", 0) == 0;
    if (afterLoose && s.PbpLineCount == 2) {
      s.PbpLines(1) = C + " " + t.Possession();
      s.PbpLineSide(1) = o;
    }
  }
  t.SetKind(3);
  t.SetSide(o);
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
    if (chance < 30 && s.DumpOrClearDone == 0 && s.Skaters(o) < s.Skaters(d) &&
        s.Skaters(o) - s.GoaliePulled(o) == s.Skaters(d) - s.GoaliePulled(d) && t.game.League.Rules.Icing != 2)
      t.Add(t.P(152), o);
  } else {
    const int r = t.R(20);
    if (r == 1) t.Replace("it's played " + t.PS(21));
    else if (r == 2) t.Replace("recovered in the neutral zone");
    else if (r == 3) t.Replace(t.City(d) + " gets it near center");
    else if (r == 4) t.Replace("makes it out to the neutral zone");
    else if (r <= 7) {
      --s.PbpLineCount;
      s.PbpLines(clearLine) = t.P(139);
    } else if (r <= 10) {
      --s.PbpLineCount;
      s.PbpLines(clearLine) = t.P(140);
    } else if (r == 11) t.Replace("nice play to stop it near center");
    else --s.PbpLineCount;
  }
}

void DescribeForecheckRecovery(Teller& t) {
  GameState& s = t.s;
  const int o = Teller::Side(s.OffenseSide);
  const std::string X = t.City(o);
  const int r = t.R(10);
  std::string text;
  switch (r) {
    case 1: text = X + " wins it back"; break;
    case 2: text = "won back by " + X; break;
    case 3: text = "the forecheck wins it back"; break;
    case 4: text = "but " + X + " wins it back"; break;
    case 5: text = "taken back by the forecheck"; break;
    case 6: text = "but the forecheck keeps control"; break;
    case 7: text = "but " + X + " keeps control"; break;
    case 8: text = X + " wins it back on the forecheck"; break;
    default: text = "but " + X + " recovers the puck"; break;
  }
  t.Add(text, o);
}

}  // namespace kvx
