/*
 * Tells a shot as lines of the play and, while telling it, settles parts of the shot itself: its
 * kind and noun, and after a deflection also the shooter, the assists and the result.
 * DescribeShotAttempt runs in fixed steps, and later steps read what earlier ones wrote into the
 * shared GameState. Texts are often added first and then replaced by later draws, so the last
 * replacement wins. Moving, adding or dropping a draw shifts the random results that follow it. A
 * stick broken on a miss sets NoBrokenStick, which makes PickBrokenStickSkater return at once.
 */
#include "descriptions/Shots.h"

#include <array>
#include <cmath>
#include <string>

#include "descriptions/Carrier.h"
#include "engine/Saves.h"
#include "engine/SettledDraws.h"
#include "engine/VideoList.h"

namespace kvx {

using writer::Is;

namespace {

bool IsReboundKind(std::string_view k) { return Is(k, "REBOUND"sv) || Is(k, "REBOUND-SHOT"sv); }

// The reception rule: "to X", or X in possession at the top of the play or after a pause.
template <AnyTeller TellerT>
void Reception(TellerT& t, const std::string& who) {
  // Replaces the current line, so the caller must have added one for this player first.
  t.ReplaceCat({"to "sv, who});
  if (t.FirstOrAfterPause()) {
    t.ReplaceCat({who, " "sv, t.Possession()});
    t.SetSide(Teller::Side(t.s.OffenseSide));
  }
}

// A pass line from `from` to `to` with its short form and reception draws.
template <AnyTeller TellerT>
void PassLine(TellerT& t, const std::string& from, const std::string& to, bool receptionRule) {
  // The two draws are independent and the second overwrites the first: the full form stands 4
  // times in 9, the short form 2 in 9, and the reception form 3 in 9.
  t.AddCat({from, " "sv, Teller::TrimmedView(t.P(64)), " "sv, to}, Teller::Side(t.s.OffenseSide));
  if (t.R(3) == 1) t.ReplaceCat({Teller::TrimmedView(t.P(64)), " "sv, to});
  if (t.R(3) == 1) {
    if (receptionRule) Reception(t, to);
    else {
      t.ReplaceCat({"to "sv, to});
      if (t.FirstOrAfterPause()) t.ReplaceCat({to, " "sv, t.Possession()});
    }
  }
}

// Compares the name with both the full and the short name of positions 1 to 5; position 6, the
// goalie, is left out, and empty or out-of-range slots are skipped.
bool IsOnIceName(Teller& t, const std::string& name) {
  GameState& s = t.s;
  const int o = Teller::Side(s.OffenseSide);
  for (int k = 1; k <= 5; ++k) {
    const int slot = s.OnIce(o, k);
    if (slot < 1 || slot > kRosterSlots) continue;
    if (SameText(name, t.Name(o, slot)) || SameText(name, Teller::FieldText(t.Player(o, slot).ShortName))) return true;
  }
  return false;
}

bool NamedInLastSix(Teller& t, const std::string& name) {
  for (int i = std::max(1, t.s.PbpLineCount - 5); i <= t.Cur(); ++i)
    if (t.LineNames(i, name)) return true;
  return false;
}

bool NamedInPlay(Teller& t, const std::string& name) {
  for (int i = 1; i <= t.Cur(); ++i)
    if (t.LineNames(i, name)) return true;
  return false;
}

// The shooter's line after the assists of a goal.
template <AnyTeller TellerT>
void ShooterAfterAssists(TellerT& t) {
  GameState& s = t.s;
  const int r = t.R(10);
  if (r <= 2) {
    // The empty line gives Reception something to replace.
    t.Add(""sv, Teller::Side(s.OffenseSide));
    Reception(t, s.CarrierName);
  } else if (r <= 5) {
    t.AddCat({t.P(64), " "sv, s.CarrierName}, Teller::Side(s.OffenseSide));
  } else {
    // Picks phrase 74 or 75.
    const int n = 73 + t.R(2);
    t.AddCat({Teller::TrimmedView(t.PS(n)), " "sv, s.CarrierName}, Teller::Side(s.OffenseSide));
  }
}

void CountChance(Teller& t) { CountScoringChance(t.game); }

// The screening forwards of the set play: counted only for the one shot line
// that reads them.
int ScreenCount(const GameState& s) {
  int screens = 0;
  for (int e = 1; e <= 5; ++e) screens += int{s.SetPlayPosition(e) == 2};
  return screens;
}

// The nouns of the shot kinds, by kind. Constant strings: a text set from a
// whole string moves in one word, where a view's length picks the moves.
const std::array<std::string, shot_kinds::kKindCount> kShotWords = {
    "shot", "rebound shot", "rebound shot", "deflection", "one timer", "long shot",
    "wrist shot", "slap shot", "weak shot", "breakaway shot", "shot"};

}  // namespace

// Returns a reference into the constant table, so it stays valid when the kind string is changed
// afterwards. The table must keep the order of the values ShotKindOf returns, because the value is
// used directly as the index.
const std::string& ShotWordOf(const std::string& kind) { return kShotWords[static_cast<std::size_t>(ShotKindOf(kind))]; }

// Has two early ends, the shot from center ice and the shot at an empty net; each counts its
// chance and sets the noun itself, because neither reaches the last step. After a full run the
// caller must read carrier, assists and result again from the state, since a deflection may have
// replaced them all.
template <AnyTeller TellerT>
void DescribeShotAttempt(TellerT& t) {
  GameState& s = t.s;
  const int o = Teller::Side(s.OffenseSide);
  const int d = GameState::OtherSide(o);
  // Both are references into the state, so a result written further down shows through them at
  // once.
  const PlayResultText& result = s.CurrentPlayResult;
  const PlayCallText& call = s.CurrentPlayCall;

  // A. Set-up. The shot's noun is set where the description ends (H): only
  // a shot at an empty net, which ends early, keeps the noun of the kind the
  // shot had here, and nothing before either end reads it.
  if (s.ManualEntry == 1 && s.ManualState > 0) s.DescState = s.ManualState;
  const bool breakaway = Is(s.CurrentPlayState, "RUSH"sv) && Is(s.CurrentRush, "1-0"sv);
  const std::string* kindWord = nullptr;  // the kind's noun, kept when a penetration renames the kind
  if (Is(call, "PENETRATE"sv)) {
    // Taken before the rename on the next line, after which the kind no longer tells the original
    // noun.
    kindWord = &ShotWordOf(s.CurrentShotKind);
    s.CurrentShotKind = "penetration"sv;
  }
  // Grows by one for a save or goal while the defending side has fewer skaters and falls back to
  // zero at equal numbers. When the defending side has more skaters, or on another result while it
  // is short, the count stays as it was.
  if (s.Skaters(d) < s.Skaters(o) && (Is(result, "SAVE"sv) || Is(result, "GOAL"sv))) s.BoxFlag3 += 1;
  else if (s.Skaters(d) == s.Skaters(o)) s.BoxFlag3 = 0;

  // B. Lead-in from the neutral or defensive zone.
  const std::string& kind = s.CurrentShotKind;
  // When the play has no line yet, the lead-in is told only if the last line of the earlier text
  // does not already name the shooter.
  if ((Is(s.CurrentPlayState, "DEFENSE-ZONE"sv) || Is(s.CurrentPlayState, "NEUTRAL-ZONE"sv)) && !IsReboundKind(kind) &&
      !Is(kind, "DEFLECTION"sv) && !Is(call, "PENETRATE"sv) && !Is(call, "SHOOT"sv) &&
      (s.PbpLineCount > 0 || !Teller::Names(s.LastPbpLineText, s.CarrierName))) {
    if (s.SkipPassLine == 1) {
      // DescName holds the player last told with the puck. If that is already the shooter, no pass
      // is needed and he is told as the carrier instead.
      if (s.DescName != s.CarrierName) {
        PassLine(t, s.AssistName1, s.CarrierName, true);
        if (!Is(kind, "ONETIMER"sv) && t.R(40) == 1) {
          const int n = 103 + t.R(2);
          t.AddCat({s.CarrierName, " "sv, t.P(n)}, o);
        }
      } else {
        writer::Put(s.ShotLineName, s.CarrierName);
        DescribePuckCarrier(t);
      }
    } else if (s.SkipCarrierLine == 1 && s.DescState2 == 0 && (!Is(result, "GOAL"sv) || t.R(10) <= 7)) {
      // Kind and noun are both set here because this branch returns before the final step. A goal
      // comes this way only 7 times in 10, and the draw for that is made only for goals.
      writer::Put(s.CurrentShotKind, "LONG"sv);
      writer::Put(s.ShotWord, "long shot"sv);
      if (s.DescName != s.CarrierName) {
        t.Add(""sv, o);
        Reception(t, s.CarrierName);
      }
      const int r = t.R(10);
      // The video entry belongs to the shot's own line.
      if (s.AllComputer != 1) AppendPlayToVideoList(t.game);
      t.AddCat({s.CarrierName, (r <= 2 ? " lets it fly from center ice"sv : r <= 4 ? " shoots from the red line"sv : " shoots from center ice"sv)},
            o);
      CountChance(t);
      return;
    } else {
      // A player who is no longer on the ice must not be told as the passer; with the name
      // cleared, the chain starts with a possession line.
      if (!IsOnIceName(t, s.DescName)) s.DescName.clear();
      if (!SameText(s.DescName, s.CarrierName) && s.SkipPassLine != 1 && !Is(call, "SHOOT"sv)) {
        // Tells the passes from the oldest to the newest and moves DescName along. If DescName is
        // A, the second assist B, the first assist C and the shooter D, the lines run A to B, B to
        // C, C to D. When DescName is already B, the first of these is left out.
        if (s.AssistSlot2 > 0 && s.DescName != s.AssistName2) {
          if (!s.DescName.empty()) PassLine(t, s.DescName, s.AssistName2, false);
          else t.AddCat({s.AssistName2, " "sv, t.Possession()}, o);
          if (t.PrevIsPause()) t.ReplaceCat({s.AssistName2, " "sv, t.Possession()});
          t.SetSide(o);
          if (t.R(20) == 1) {
            const int n = 103 + t.R(2);
            t.Add(t.P(n), o);
          }
          writer::Put(s.DescName, s.AssistName2);
        }
        if (s.AssistSlot1 > 0 && s.DescName != s.AssistName1) {
          if (!s.DescName.empty()) {
            if (s.AssistName2.empty()) {
              // Without a second assist the passer is not named, only the receiver. The three
              // replacements run in order, so the possession form wins at the start of the play or
              // after a pause.
              t.AddCat({"to "sv, s.AssistName1}, o);
              if (t.R(3) == 1) t.ReplaceCat({Teller::TrimmedView(t.P(64)), " "sv, s.AssistName1});
              if (t.R(3) == 1) t.ReplaceCat({"to "sv, s.AssistName1});
              if (t.FirstOrAfterPause()) t.ReplaceCat({s.AssistName1, " "sv, t.Possession()});
            } else {
              PassLine(t, s.AssistName2, s.AssistName1, false);
            }
          } else {
            t.AddCat({s.AssistName1, " "sv, t.Possession()}, o);
          }
          t.SetSide(o);
          if (t.R(30) == 1) {
            const int n = 103 + t.R(2);
            t.Add(t.P(n), o);
          }
        }
        if (s.AssistSlot1 > 0) {
          PassLine(t, s.AssistName1, s.CarrierName, true);
          if (t.PrevIsPause()) t.ReplaceCat({s.CarrierName, " "sv, t.Possession()});
          if (!Is(kind, "ONETIMER"sv) && t.R(40) == 1) {
            const int n = 103 + t.R(2);
            t.Add(t.P(n), o);
          }
          // Marking the shooter as told keeps the possession line further down from introducing
          // him a second time.
          writer::Put(s.DescName, s.CarrierName);
        }
      }
    }
  }

  // C. Assists of a goal.
  bool assistsTold = false;
  if (Is(result, "GOAL"sv) && !Is(call, "SHOOT"sv) && s.PbpLineCount >= 4 && s.AssistSlot1 > 0) {
    // Set even when the assist was named in the last six lines and nothing is written, so that the
    // fallback introduction below stays off.
    assistsTold = true;
    if (!NamedInLastSix(t, s.AssistName1)) {
      t.AddCat({(t.R(10) <= 4 ? std::string("to ") : t.P(64) + " "), s.AssistName1}, o);
      if (t.PrevIsPause()) t.ReplaceCat({s.AssistName1, " "sv, t.Possession()});
      // The second assist is looked for through the whole play, where the first is looked for only
      // in its last six lines.
      if (s.AssistSlot2 > 0 && !NamedInPlay(t, s.AssistName2))
        t.AddCat({(t.R(10) <= 4 ? std::string("to ") : t.P(64) + " "), s.AssistName2}, o);
      ShooterAfterAssists(t);
    }
  } else if (Is(result, "GOAL"sv) && !Is(call, "SHOOT"sv) && s.PbpLineCount >= 4 && s.AssistSlot2 > 0 &&
             !NamedInLastSix(t, s.AssistName2)) {
    assistsTold = true;
    t.AddCat({"to "sv, s.AssistName2}, o);
    ShooterAfterAssists(t);
  }
  // Fallback introduction: a pause and a possession line for a shooter whom neither the passes,
  // the assists nor the current line has named. A breakaway, a penetration and a direct shot go
  // without it.
  if (!assistsTold && !(Is(s.CurrentPlayState, "RUSH"sv) && Is(s.CurrentRush, "1-0"sv)) &&
      !Teller::Names(t.Line(), s.CarrierName) && s.DescName != s.CarrierName && !Is(call, "PENETRATE"sv) &&
      !Is(call, "SHOOT"sv)) {
    t.Pause(o);
    t.AddCat({s.CarrierName, " "sv, t.Possession()}, o);
  }

  // D. The shot line.
  if (s.AllComputer != 1) AppendPlayToVideoList(t.game);
  // With the net empty there is no weak shot, deflection or broken stick to tell, so the
  // description stops after one line and, half the time, a pause.
  if (s.GoaliePulled(d) == 1) {
    // No step since the set-up renamed the kind but a penetration.
    if (breakaway) writer::Put(s.ShotWord, "breakaway"sv);
    else writer::Put(s.ShotWord, kindWord != nullptr ? *kindWord : ShotWordOf(s.CurrentShotKind));
    t.AddCat({s.CarrierName, " "sv, t.P(36)}, o);
    if (t.R(2) == 1) t.Pause(o);
    CountChance(t);
    return;
  }
  PlayerRecord& shooter = t.Player(o, s.CarrierSlot);
  // Compares the percentage stored so far; this shot's own value is written further down, so
  // moving that step up would change the odds. With a ShotIn of 6 the limit is 12: below it the
  // remark comes up one time in 15, otherwise one in 40.
  if (s.ShotChancePercent < 2 * shooter.ShotIn) {
    if (t.R(15) == 1) s.ShotIsChance = 1;
  } else {
    s.ShotIsChance = 0;
    if (t.R(40) == 1) s.ShotIsChance = 1;
  }
  if (s.DescState == 1 || Is(s.PrevPlayState, "RUSH"sv)) s.ShotIsChance = 0;

  // The shooter as the shot line names him: read in place (nothing the line
  // calls writes the carrier's name), or his first name, or no one when the
  // current line already names him.
  std::string firstName;
  std::string_view T = Teller::Names(t.Line(), s.CarrierName) ? std::string_view() : std::string_view(s.CarrierName);
  if (!T.empty() && t.R(10) == 1) {
    // The first name alone needs a play of at least 5 to 8 lines, as drawn. The view then points
    // into firstName, which is declared outside this block so that it outlives the view's use.
    const int more = 4 + t.R(4);
    if (s.PbpLineCount >= more) T = firstName = Trim(shooter.FirstName.Text());
  }
  // Every form below replaces this empty line, and its index is kept for the two kind codes.
  const int line = t.Add(""sv, o);
  if (!IsReboundKind(s.CurrentShotKind)) {
    // A goal chance of 0.12 gives 12 percent, which passes only the first step, so the band is
    // 102; 30 percent passes all three and gives 104. Rebounds keep the percentage already stored
    // and get no band here.
    s.ShotChancePercent = static_cast<int>(RoundHalfEven(s.GoalChance * 100));
    const int pc = s.ShotChancePercent;
    // The band of the chance as a sum of its steps passed, with no jump: the
    // chance changes from shot to shot.
    const int band = 101 + int{pc > 5} + int{pc > 15} + int{pc > 25};
    s.PbpLineKind2(line) = s.ShotIsChance == 1 ? 101 : band;
  }
  s.PbpLineKind(line) = 5;
  // True when the stored receiver is someone other than the shooter. The forms below then name the
  // shooter, where a bare phrase would leave open who shot.
  const bool received = s.PassReceiverSlot > 0 && s.PassReceiverSlot != s.CarrierSlot;
  const int P = s.SetPlayPosition(std::clamp(s.CallEntry, 0, 6));
  // Writes the one-timer first and takes it back to a slap shot if it cannot stand: the shooter is
  // himself the stored receiver, the play is or was a rush, or he penetrated. Form A is also
  // refused on the two shoot calls. The draws are made either way, so a refusal does not change
  // their number.
  const auto oneTimer = [&](char form) {
    writer::Put(s.CurrentShotKind, "ONETIMER"sv);
    t.Replace(t.P(35));
    if (form == 'A') {
      if (s.PbpLineCount > 2 && !t.LineNames(t.Cur() - 1, T)) t.ReplaceCat({T, " "sv, t.P(27)});
      if (t.R(2) == 1) t.ReplaceCat({T, " "sv, t.P(27)});
    } else {
      t.ReplaceCat({T, " "sv, t.P(27)});
      if (form == 'B') t.SetKind(7);
    }
    bool stands = s.CarrierSlot != s.PassReceiverSlot && !Is(s.CurrentRush, "1-0"sv) && !Is(s.PrevPlayState, "RUSH"sv) &&
                  !Is(call, "PENETRATE"sv);
    if (form == 'A') stands = stands && !Is(call, "SHOOT"sv) && !Is(call, "PLAY-SHOOT"sv);
    if (!stands) {
      writer::Put(s.CurrentShotKind, "SLAP"sv);
      t.ReplaceCat({T, " "sv, t.P(24)});
    }
  };
  if (s.ShotIsChance == 1) {
    // This remark outranks the shooter's position: when it is set, none of the position branches
    // below runs and the kind stays as it is.
    t.ReplaceCat({T, " "sv, t.P(25)});
    // Marked on the shot's video entry; with none (a game nobody watches) on none.
    if (s.VideoLine > 0) s.VideoExtra2(GameState::ClampIndex(s.VideoLine, kPbpLineCapacity)) = 1;
  } else if (P == 1) {
    t.ReplaceCat({T, " "sv, t.P(24)});
    if (s.DescState == 1) {
      const int r = t.R(10);
      if (r <= 3) t.ReplaceCat({s.CarrierName, " with the wraparound shot"sv});
      else if (r <= 5) t.ReplaceCat({"wraparound by "sv, s.CarrierName});
      else t.ReplaceCat({s.CarrierName, " with the wraparound"sv});
    }
    t.SetKind(7);
  } else if (P == 5 && t.Team(o).SeasonYear > 1939) {
    const int r = t.R(10);
    if (r == 1) {
      t.ReplaceCat({T, " "sv, t.P(31)});
      writer::Put(s.CurrentShotKind, "SLAP"sv);
    } else if (r <= 3) {
      if (received) t.ReplaceCat({s.CarrierName, " with a "sv, t.P(32)});
      else t.Replace(t.P(32));
      writer::Put(s.CurrentShotKind, "SLAP"sv);
    } else if (r == 4) {
      oneTimer('A');
    } else if (r <= 7) {
      t.ReplaceCat({T, " "sv, t.P(24)});
    } else if (r == 8) {
      if (received) {
        t.ReplaceCat({s.CarrierName, " with a wrist shot"sv});
        t.SetKind(7);
      } else {
        t.Replace(t.P(33));
      }
      writer::Put(s.CurrentShotKind, "WRIST"sv);
    } else if (t.R(20) < 2 + 5 * ScreenCount(s)) {
      // Reached on a 9 or 10. Each screening forward adds 5 to the limit: with none only a 1
      // passes, one in 20; with two the limit is 12, so 1 to 11 pass, 11 in 20.
      t.ReplaceCat({T, " "sv, t.P(26)});
    } else {
      t.ReplaceCat({T, " "sv, t.P(28)});
      writer::Put(s.CurrentShotKind, "SLAP"sv);
    }
  } else if (P == 5) {
    // Teams of seasons up to 1939 get a narrower choice here: the plain shot, or one time in five
    // a wrist shot.
    t.ReplaceCat({T, " "sv, t.P(24)});
    if (t.R(5) == 1) {
      if (received) {
        t.ReplaceCat({s.CarrierName, " with a wrist shot"sv});
        t.SetKind(7);
      } else {
        t.Replace(t.P(33));
      }
      writer::Put(s.CurrentShotKind, "WRIST"sv);
    }
  } else if (P == 3) {
    const int r = t.R(10);
    if (r <= 2) {
      // Picks phrase 33 or 34.
      const int n = 32 + t.R(2);
      if (received) t.ReplaceCat({s.CarrierName, " with a "sv, t.P(n)});
      else t.ReplaceCat({t.P(n), "!"sv});
      t.SetKind(7);
    } else if (r == 3) {
      oneTimer('B');
    } else {
      t.ReplaceCat({T, " "sv, t.P(24), "!"sv});
    }
  } else {
    const int r = t.R(10);
    if (r == 1) {
      const int n = 31 + t.R(3);
      if (received) {
        t.ReplaceCat({s.CarrierName, " with a "sv, t.P(n)});
        t.SetKind(7);
      } else {
        t.Replace(t.P(n));
      }
      if (t.R(5) == 1) t.ReplaceCat({T, " "sv, t.P(31)});
    } else if (r == 2) {
      t.ReplaceCat({T, " "sv, t.P(28)});
      writer::Put(s.CurrentShotKind, "SLAP"sv);
    } else if (r == 3) {
      oneTimer('C');
    } else {
      t.ReplaceCat({T, " "sv, t.P(24)});
    }
  }
  // When the shooter is already named, T is empty and the line begins with the blank meant to
  // follow it.
  t.TrimLine();
  t.SetSide(o);

  // E. Weak shot.
  if (!Is(result, "GOAL"sv)) {
    // The later draws are made only when the earlier ones leave the question open. For a shooter
    // with an Offense of 4 the second way holds in 1/30 times 6/10, one in 50, so together with
    // the first about 3.6 percent of his shots are weak.
    const bool weak = t.R(60) == 1 || (t.R(30) == 1 && shooter.Offense < t.R(10));
    if (weak) {
      writer::Put(s.CurrentShotKind, "WEAK"sv);
      const int r = t.R(250);
      if (r == 1) t.Add(t.P(41), o);
      else if (r <= 4 && Is(result, "MISS"sv)) {
        t.Add(t.P(40), o);
        // Rules out the deflection below, since this phrase already finishes the telling of the
        // shot.
        s.ShotLineWritten = 1;
      } else {
        t.Add(t.P(39), o);
      }
    }
  } else if (t.R(500) == 1) {
    t.Add(t.P(39), o);
    writer::Put(s.CurrentShotKind, "WEAK"sv);
  }
  t.SetSide(o);

  // F. Deflection by the screening forward.
  double D = 0;
  const int screenPos = s.VideoValueSrc;
  if (screenPos >= 1 && screenPos < 6 && s.SetPlayPosition(screenPos) == 2 && s.ShotTypeCode > 0 &&
      s.ShotTypeCode != s.CarrierSlot) {
    const PlayerRecord& screen = t.Player(o, s.ShotTypeCode);
    // A tendency of 3 is neutral and each point above or below it changes the chance by a fifth.
    // With tendency 4 and ShotIn 10 this gives 1.2 * 10 / 2 * 5.4 = 32.4.
    D = (1 + 0.2 * (screen.DeflectTendency - 3)) * screen.ShotIn / 2.0 * 5.4;
  }
  // A factor of one for any other result (exact): a select, not a jump.
  D *= Is(result, "MISS"sv) ? 1.3 : 1.0;
  {
    const bool oldGoalie = t.Player(o, s.OnIce(o, 6)).Year <= 1930 && s.OnIce(o, 6) > 0;
    bool none = oldGoalie || P <= 3;
    // Positions up to 3 give no deflection; from position 4 it remains possible two times in ten.
    if (!none && P == 4) none = t.R(10) <= 8;
    const std::string& k2 = s.CurrentShotKind;
    none = none || Is(result, "BLOCK"sv) || Is(call, "PENETRATE"sv) || s.GoaliePulled(d) == 1 ||
           Is(k2, "DEFLECTION"sv) || IsReboundKind(k2) || Is(k2, "WRAP-AROUND"sv) || s.ShotLineWritten == 1 ||
           Is(s.CurrentPlayState, "PENALTY-SHOT"sv) || s.ShotTypeCode == 0 || s.VideoValueSrc == 0;
    // The rebound code against 5 plus a draw of 1..5 is read only when no
    // other test has ruled the deflection out; its draw is made all the same.
    const int rebound = s.ReboundCode;
    // A rebound code up to 6 always rules the deflection out and one from 11 up never does; a code
    // of 8 does so for draws 3 to 5, three times in five.
    if (none) SkipDraw(t.game.Random);
    else none = IntDrawTest(t.game.Random, 5, [rebound](int k) { return rebound <= 5 + k; });
    if (none) D = 0;
  }
  // The 32.4 from above becomes 42.12 on a shot that was not a miss. The passing tests then make
  // it 52.65, 4.212 or 0.4212, and the final draw of 1 to 100 must lie below that: 52, 4 or no
  // chances in 100.
  D *= 1.3;
  // The shooter cannot tip his own shot, and the first assist is barred too, because he would have
  // to be scorer and second assist at once.
  if (s.ShotTypeCode == s.CarrierSlot || s.ShotTypeCode == s.AssistSlot1) {
    s.ShotTypeCode = 0;
    D = 0;
  }
  // Taking u as uniform from 0 to 1, a rate of 0.2 is below half of u 60 percent of the time, and
  // the second test runs only after the first holds. A rate of 0.5 or more always takes the raised
  // chance.
  const double passRate = t.game.State.AssistRates(1, o, std::clamp(s.CarrierSlot, 0, kRosterSlots));
  // A pass rate outside the draws' range settles each test, and a chance of
  // none (or of all) the deflection's draw: those draws are passed over.
  const auto belowHalf = [passRate](double u) { return passRate < 0.5 * u; };
  if (UniformDrawTest(t.game.Random, belowHalf)) {
    D *= 0.1;
    if (UniformDrawTest(t.game.Random, belowHalf)) D *= 0.1;
  } else {
    D *= 1.25;
  }
  if (IntDrawTest(t.game.Random, 100, [D](int k) { return k < D; }) && s.ManualEntry != 1) {
    // The order of these moves matters, as each slot is copied before it is overwritten. With
    // shooter 9, assists 4 and 7 and deflector 12, the carrier becomes 12 and the assists 9 and 4,
    // while 7 drops out. The names are then rebuilt from the new slots.
    s.LastAssist1 = s.AssistSlot1;
    s.LastAssist2 = s.AssistSlot2;
    s.PrevCarrierSlot = s.CarrierSlot;
    s.AssistSlot2 = s.AssistSlot1;
    s.AssistSlot1 = s.CarrierSlot;
    s.CarrierSlot = s.ShotTypeCode;
    if (s.CarrierSlot == s.LastAssist1) s.AssistSlot2 = 0;
    writer::Put(s.AssistName1, t.Name(o, s.AssistSlot1));
    writer::Put(s.AssistName2, t.Name(o, s.AssistSlot2));
    writer::Put(s.CarrierName, t.Name(o, s.CarrierSlot));
    writer::Put(s.CurrentShotKind, "DEFLECTION"sv);
    // The deflection marks the shot's video entry, when it has one.
    const bool video = s.VideoLine > 0;
    const int v = GameState::ClampIndex(s.VideoLine, kPbpLineCapacity);
    if (video) {
      s.VideoExtra1(v) = 1;
      s.VideoValue(v) = s.VideoValueSrc;
    }
    s.DescState = 5;
    // The result is drawn afresh, so a shot that was a goal can end as a miss here. The goal test
    // comes last and overrides the save: with a ShotIn of 9 it gives 25 percent goals, 7.5 percent
    // saves and 67.5 percent misses.
    writer::Put(s.CurrentPlayResult, "MISS"sv);
    if (t.R(10) == 1) s.CurrentPlayResult = "SAVE"sv;
    s.DeflectedShots += 1;
    if (t.R(100) <= 2 * t.Player(o, s.CarrierSlot).ShotIn + 7) writer::Put(s.CurrentPlayResult, "GOAL"sv);
    const int chance = t.R(10);
    // Deflected goals and saves, and one in ten of the misses, count a chance here besides the one
    // counted at the end for the shot.
    if (Is(s.CurrentPlayResult, "GOAL"sv) || Is(s.CurrentPlayResult, "SAVE"sv) || chance == 1) CountChance(t);
    if (Is(s.CurrentPlayResult, "GOAL"sv)) s.DeflectionGoals += 1;
    // Must follow the goal draw, so that the video entry carries the final result.
    if (video) writer::Put(s.VideoExtraText(v), s.CurrentPlayResult.Text());
    if (t.R(2) == 1) t.AddCat({Teller::TrimmedView(t.PS(83)), " "sv, s.CarrierName}, o);
    DescribeDeflection(t);
    PlayLogEntry& e = s.NextPlayLogEntry();
    // Clamped because the log entry keeps the period in a single byte.
    e.Period = static_cast<std::uint8_t>(std::clamp(s.Period, 0, 255));
    e.SetTime("-----"sv);
    e.SetTeam(Trim(t.Team(o).Abbrev.Text()));
    e.SetStrengthTag(s.Skaters(o) > s.Skaters(d) ? "PP"sv : s.Skaters(o) < s.Skaters(d) ? "PK"sv : "EV"sv);
    if (Is(s.CurrentPlayResult, "SAVE"sv)) {
      e.SetEvent("Shot"sv);
      e.SetDetail(s.CarrierName + "(save-" + s.DefenderName + ")");
    } else if (Is(s.CurrentPlayResult, "GOAL"sv)) {
      e.SetEvent("GOAL"sv);
      e.SetDetail(s.CarrierName);
    }
  }

  // G. Broken stick on a miss.
  if (s.GoalPending == 0 && Is(s.CurrentPlayResult, "MISS"sv)) {
    if (t.R(50) == 1) {
      // GoalPending serves here as the mark of a broken stick. It is withdrawn if someone on this
      // side is already without one. After a deflection the carrier is the deflector, so it is his
      // stick that breaks.
      s.GoalPending = 1;
      for (int k = 1; k <= 6; ++k)
        if (s.NoStick(o, std::clamp(s.OnIce(o, k), 0, kRosterSlots)) == 1 && s.OnIce(o, k) > 0) s.GoalPending = 0;
    }
    if (s.GoalPending == 1 && s.ShotTaken != 1 && !Is(s.GameOver, "Y"sv)) {
      const int slot = std::clamp(s.CarrierSlot, 0, kRosterSlots);
      s.NoBrokenStick = 1;
      s.LoseStick(o, slot);
      s.NoteStickEvent(o, slot);
      const std::string& who = s.CarrierName;
      const int r = t.R(12);
      // The blanks at 3 and 4 belong to forms that carry the player's name and are built below;
      // draws 8 to 12 share the last form.
      static constexpr std::string_view kFixed[6] = {""sv, "he lost his stick"sv, "his stick shatters on the shot"sv, ""sv, ""sv,
                                                "his stick snapped on the shot"sv};
      if (r == 1 || r == 2 || r == 5) t.Add(kFixed[r], o);
      else if (r == 3) t.AddCat({who, " broke his stick"sv}, o);
      else if (r == 4) t.AddCat({who, " snapped his stick"sv}, o);
      else if (r == 6) t.AddCat({who, " broke his stick in two"sv}, o);
      else if (r == 7) t.AddCat({"a broken stick for "sv, who}, o);
      else t.Add("he broke his stick"sv, o);
      // If neither this line nor the one before names the player, "he" would point to no one, so
      // the line is rewritten with his name.
      if (s.PbpLineCount > 1 && !t.LineNames(t.Cur() - 1, who) && !t.LineNames(t.Cur(), who)) {
        const int k = t.R(10);
        t.Replace(k <= 2 ? who + " snapped his stick" : k <= 5 ? who + " broke his stick in two" : who + " broke his stick");
      }
      t.SetSide(o);
    }
  }

  // H.
  CountChance(t);
  // Taken last because the shot line, the weak shot and the deflection can each change the kind: a
  // wrist shot that is tipped ends as "deflection".
  writer::Put(s.ShotWord, ShotWordOf(s.CurrentShotKind));
}

// Expects CarrierName to be the deflector already; DescribeShotAttempt swaps the names before
// calling it.
template <AnyTeller TellerT>
void DescribeDeflection(TellerT& t) {
  GameState& s = t.s;
  s.DeflectionDescribed = 1;
  const int o = Teller::Side(s.OffenseSide);
  if (t.R(10) <= 4) t.AddCat({s.CarrierName, " "sv, t.P(38)}, o);
  else t.AddCat({t.P(37), " "sv, s.CarrierName}, o);
}

// Draw 1 takes one phrase, 2 to 5 pick from the table by their own number, and 6 to 10 take the
// other phrase; the first two table entries are fillers that keep the index equal to the draw.
template <AnyTeller TellerT>
void DescribeShotOutOfPlay(TellerT& t) {
  GameState& s = t.s;
  s.HitFlag = 1;
  const int r = t.R(10);
  static constexpr std::string_view kOut[6] = {""sv, ""sv, "over the glass!"sv, "over the glass and into the crowd"sv,
                                          "deflects up and out of play"sv, "shot out of play"sv};
  if (r == 1) t.Add(t.P(94));
  else if (r <= 5) t.Add(kOut[r]);
  else t.Add(t.P(95));
  t.SetKind(2);
}

// Goals are not tested here, so the caller must call it only for a shooter without one. The count
// includes the present shot. At 10, 15 and 20 the remark always comes; at 12 it comes 1/3 + 2/3 *
// 1/5, or 7 times in 15.
template <AnyTeller TellerT>
void DescribeShooterDrought(TellerT& t) {
  GameState& s = t.s;
  const int o = Teller::Side(s.OffenseSide);
  PlayerRecord& p = t.Player(o, s.CarrierSlot);
  const int n = p.Stats(3).SOG + 1;
  const int a = t.R(3);
  bool remark = a == 1 || n == 10 || n == 15 || n == 20;
  if (!remark && n >= 11) remark = t.R(5) == 1;
  if (!remark) return;
  const std::string head = std::string(t.ShortName(o, s.CarrierSlot)) + " with " + std::to_string(n);
  t.AddCat({head, (t.R(10) <= 3 ? " shots, and nothing to show for it"sv : " shots, no goals"sv)}, o);
}

// Breaks the stick of one defending skater, never the goalie, as the position drawn is 1 to 5. It
// does nothing if a defender on the ice already lacks a stick. Four tries are made, and an empty
// position or a missing stick uses one up.
template <AnyTeller TellerT>
void PickBrokenStickSkater(TellerT& t) {
  GameState& s = t.s;
  const int d = Teller::Side(s.DefenseSide);
  if (s.NoBrokenStick == 1 || s.Skaters(d) == 3 || Is(s.CurrentPlayResult, "PENALTY"sv) || Is(s.CurrentPlayState, "RUSH"sv))
    return;
  for (int k = 1; k <= 6; ++k) {
    const int slot = s.OnIce(d, k);
    if (slot > 0 && slot <= kRosterSlots && s.NoStick(d, slot) == 1) return;
  }
  // The writer waits on BrokenStickPending to tell the broken stick.
  s.GoalPending = s.BrokenStickPending = 1;
  s.BrokenStickSlot = 0;
  for (int attempt = 1; attempt <= 4; ++attempt) {
    s.Side = d;
    const int slot = s.OnIce(d, t.R(5));
    if (slot < 1 || slot > kRosterSlots || s.NoStick(d, slot) != 0) continue;
    s.LoseStick(d, slot);
    s.NoteStickEvent(d, slot);
    s.BrokenStickSlot = slot;
    s.BrokenStickSide = d;
    break;
  }
  // When every try has failed the pending marks are taken back, so that no broken stick is waited
  // for, and the slot is left at 99 instead of a roster slot.
  if (s.BrokenStickSlot == 0) {
    s.GoalPending = s.BrokenStickPending = 0;
    s.BrokenStickSlot = 99;
    return;
  }
  writer::Put(s.BrokenStickName, Trim(t.Name(d, s.BrokenStickSlot)));
}

// The header only declares these templates and their bodies stand in this file, so a new one needs
// its own line here to be usable from elsewhere.
KVX_FOR_BOTH_TELLERS(DescribeShotAttempt);
KVX_FOR_BOTH_TELLERS(DescribeDeflection);
KVX_FOR_BOTH_TELLERS(DescribeShotOutOfPlay);
KVX_FOR_BOTH_TELLERS(DescribeShooterDrought);
KVX_FOR_BOTH_TELLERS(PickBrokenStickSkater);

}  // namespace kvx
