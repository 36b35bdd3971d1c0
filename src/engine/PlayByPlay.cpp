// The play-by-play writer: frame, play log, the result branches with their
// statistics, and the hand-over to the closing steps (NextState.cpp).
//
// Lines of the detailed narration (shot, save, goal, turnover, clear, icing,
// offside and penalty texts) come from the description routines of a later
// issue; until then each branch writes one short fixed line, marked PLACEHOLDER
// below, and does all its counting and state work itself.

#include "engine/PlayByPlay.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#ifdef KVX_CHECK_WATCHES
#include <cstdio>
#include <cstdlib>
#endif
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/AfterPlay.h"
#include "engine/DefendingPlayers.h"
#include "engine/Injuries.h"
#include "engine/LeadIn.h"
#include "engine/FixedTexts.h"
#include "engine/GameClock.h"
#include "engine/Grudges.h"
#include "engine/NextState.h"
#include "engine/Penalties.h"
#include "engine/PenaltyBox.h"
#include "engine/PlayStates.h"
#include "engine/Saves.h"
#include "engine/SettledDraws.h"
#include "engine/VideoList.h"
#include "engine/ShooterChoice.h"
#include "engine/WriterHelpers.h"

namespace kvx {
namespace {

using namespace writer;

// Tests of the kept result's number against a mask, at nearly every play.
[[gnu::always_inline]] inline bool IsShotResult(const PlayResultText& r) {
  return IsOneOf(r, play::kGoal, play::kSave, play::kMiss, play::kBlock);
}
[[gnu::always_inline]] inline bool IsTurnoverResult(const PlayResultText& r) {
  return IsOneOf(r, play::kTurnover, play::kTurnoverDefense, play::kTurnoverNeutral, play::kTurnoverRush);
}

// The defending goalie as the frame read him before the result was told (0 when pulled).
struct PlayContext {
  int defGoalie = 0;
};

void SetOffense(GameState& s, int side) {
  s.OffenseSide = ValidSide(side);
  s.DefenseSide = GameState::OtherSide(s.OffenseSide);
}

// Faceoff in the defensive zone of `zoneSide`; faceoffs start with side 1 as offense.
void FaceoffIn(GameState& s, std::string_view prefix, int zoneSide) {
  SetFaceoffState(s.CurrentPlayState, prefix, ValidSide(zoneSide), 1);
  SetOffense(s, 1);
}

// ---------------------------------------------------------------- play log

// Str(n) + "-" + Str(m) of the skaters on the ice, written in place.
void AppendCount(std::string& out, int n) {
  if (n >= 0 && n <= 9) {
    out += ' ';
    out += static_cast<char>('0' + n);
  } else {
    out += Str(n);
  }
}
void SetSkaterCountText(GameState& s) {
  std::string& t = s.SkaterCountText;
  // Skaters change at a few plays a game: a text that already reads " a- b"
  // for the counts stays as it is.
  // The five characters are read as one word and compared at once with the
  // word the counts give.
  // The buffer always holds at least the 15 characters of a short string, so
  // the five are read whatever the length, and one test settles it all.
  const int a = s.Skaters(1), b = s.Skaters(2);
  std::uint64_t word = 0;
  std::memcpy(&word, t.data(), 5);
  const std::uint64_t want = std::uint64_t{' '} | std::uint64_t{'-'} << 16 | std::uint64_t{' '} << 24 |
                             static_cast<std::uint64_t>('0' + a) << 8 | static_cast<std::uint64_t>('0' + b) << 32;
  const unsigned digits = static_cast<unsigned>(static_cast<unsigned>(a) <= 9) & static_cast<unsigned>(static_cast<unsigned>(b) <= 9);
  if ((digits & static_cast<unsigned>(word == want) & static_cast<unsigned>(t.size() == 5)) != 0) return;
  t.clear();
  AppendCount(t, s.Skaters(1));
  t += '-';
  AppendCount(t, s.Skaters(2));
}

// The last entry's detail, trimmed, followed by the parts. The detail is copied
// out first: the column is written over from its own bytes.
void AppendLogDetail(GameState& s, std::initializer_list<std::string_view> more) {
  if (s.PlayLogCount < 1) return;
  PlayLogEntry& e = s.PlayLog(std::min(s.PlayLogCount, kPlayLogCapacity));
  std::array<char, 80> kept;
  const std::string_view detail = LTrimView(RTrimBlanks(e.DetailView()));
  std::memcpy(kept.data(), detail.data(), detail.size());
  std::array<std::string_view, 4> parts{std::string_view(kept.data(), detail.size())};
  std::size_t n = 1;
  for (std::string_view part : more)
    if (n < parts.size()) parts[n++] = part;
  e.SetDetail({parts[0], parts[1], parts[2], parts[3]});
}

// ---------------------------------------------------------------- hits

void DrawHitChance(Game& game) {
  GameState& s = game.State;
  const PlayResultText& r = s.CurrentPlayResult;
  s.HitOnPlay = 0;
  s.HitDescribed = 0;
  if (s.ManualEntry != 1) s.PenalizedSlot = 0;
  else if (s.PenalizedSlot > 0) s.HitOnPlay = 1;
  // A penalty or a turnover (never both) as a sum, with no jump: the result
  // goes either way from play to play.
  const int penalty = Is(r, play::kPenalty) ? 1 : 0;
  const int turnover = IsTurnoverResult(r) ? 1 : 0;
  double c = 10 * penalty + 65 * turnover;
  c *= 1.1;
  const int d = s.OnIce(s.DefenseSide, game.RandomInt(5));
  if (d > 0 && !Is(s.PlayoffGame, "Y")) {
    const StatLine& real = PlayerOf(s, s.DefenseSide, d).Stats(1);
    const StatLine& rep = PlayerOf(s, s.DefenseSide, d).Stats(2);
    if (real.Hits > 9 && rep.Hits > 9 && real.TOI > 4 && rep.TOI > 4) {
      const double q = (static_cast<double>(rep.Hits) / rep.TOI) / (static_cast<double>(real.Hits) / real.TOI);
      if (q >= 1 + 0.2 * game.Rnd()) {
        c *= 0.8;
      } else if (q <= 1 - 0.2 * game.Rnd()) {
        c *= 1.2;
      }
    }
  }
  const int g = s.OnIce(s.DefenseSide, 6);
  if (g > 0 && PlayerOf(s, s.DefenseSide, g).Year <= 1975) c *= 0.75;
  if (s.DelayedPenaltyState != 0 || Is(r, play::kMoveUp)) c = 0;
  if (Is(s.CurrentPlayState, play::kRush) &&
      (Is(s.CurrentRush, play::kRush5On1) || Is(s.CurrentRush, play::kRush4On1) || Is(s.CurrentRush, play::kRush3On1) ||
       Is(s.CurrentRush, play::kRush2On1) || Is(s.CurrentRush, play::kRushBreakaway)))
    c = 0;
  const bool manual = s.ManualEntry == 1;
  // Most plays have no chance of a hit at all: the draw is then passed over.
  const bool drawn = SettledOrDrawn(game.Random, c >= 100, c < 1, [&] { return game.RandomInt(100) <= c; });
  if (drawn || (manual && Is(s.ManualTurnover, play::kHitTakeaway) && Is(r, play::kTurnover))) {
    s.HitOnPlay = 1;
    s.PresetSlashing = s.PresetTripping = s.PresetInterference = 0;  // the hit is the foul
    // An entered hit names its own hitter; the count step takes it from there.
    if (manual && !Is(s.ManualTurnover, "HIT")) s.HitOnPlay = 0;
    if (s.HitOnPlay == 1) FindHitter(game);
  }
}

void CountHit(Game& game) {
  GameState& s = game.State;
  if (s.ManualEntry == 1) {
    // What was typed decides: a named hitter is a hit unless the entry says
    // the puck was simply taken or the result was not a hit.
    if (s.PenalizedSlot > 0) s.HitOnPlay = 1;
    if (Is(s.ManualTurnover, play::kTakeaway)) s.HitOnPlay = 0;
    if (!Is(s.ManualPenalty, "HIT")) s.HitOnPlay = 0;
  }
  if (s.HitOnPlay != 1) return;
  s.TeamHits(s.DefenseSide) += 1;
  CountBothScopes(s, s.DefenseSide, s.PenalizedSlot, [](StatLine& l, PlayerRecord&, int) { Bump(l.Hits); });
}

// ---------------------------------------------------------------- shots on goal

// A shot on goal counts for the team and for its shooter in one place, so the
// team's shots always equal the sum of its players' shots on goal. A shot
// without a shooter (slot 0) counts for neither.
void CountShotOnGoal(GameState& s, int side, int shooter, int kind) {
  if (shooter < 1 || shooter > kRosterSlots) return;
  s.Shots(side) += 1;
  s.PeriodShots(side, GameState::PeriodSlot(s.Period)) += 1;
  CountBothScopes(s, side, shooter, [kind](StatLine& l, PlayerRecord& p, int scope) {
    Bump(p.ShotsByKind(kind, scope));
    Bump(l.SOG);
  });
}

// ---------------------------------------------------------------- goals

void GoalLines(Game& game) {
  GameState& s = game.State;
  const int o = s.OffenseSide;
  if (Is(s.CurrentPlayResult, play::kClearGoal)) {
    game.RandomInt(10);  // drawn and not used
    s.AddPbpLine(s.CarrierName + " clears it", o);
    const int reserved = s.AddPbpLine("", o);
    const int k = game.RandomInt(10);
    if (k <= 4) {
      writer::Put(s.PbpLines(reserved), game.RandomInt(4) == 1 ? "off the glass" : "off the boards");
      s.AddPbpLine("and into the net!", o);
    } else if (k <= 8) {
      const int m = game.RandomInt(10);
      s.AddPbpLine(m <= 3 ? "rolling towards the net" : m <= 5 ? "bouncing towards the net" : "towards the net", o);
      s.AddPbpLine(s.DefenderName + " is behind the net!", s.DefenseSide);
      s.AddPbpLine("he dives for the puck", s.DefenseSide);
      s.AddPbpLine("but he can't get it", s.DefenseSide);
    } else {
      writer::Put(s.PbpLines(reserved), "and it bounced into the net!");
    }
    s.AssistSlot1 = s.AssistSlot2 = 0;
    s.AssistPick = s.SecondAssistPick = 0;
  }
  if (!game.Services.Describe(game, Description::DescribeGoalScored)) s.AddPbpLine(s.CarrierName + " scores!", o);
  const int line = std::clamp(s.PbpLineCount, 0, kPbpLineCapacity);
  s.PbpLineKind2(line) = 99;
  if (game.League.Rules.VideoReview != 0 && s.GoaliePulled(s.DefenseSide) == 0 && game.RandomInt(24) == 1)
    game.Services.Describe(game, Description::DescribeGoalReview);
  game.Services.Describe(game, Description::DescribeGoalDetail);
  const int before = PlayerOf(s, o, s.CarrierSlot).Stats(3).Goals;
  if (before == 1) s.AddPbpLine("his 2nd goal of the game", o);
  else if (before == 2) s.AddPbpLine("his 3rd goal of the game!", o);
  else if (before == 3) s.AddPbpLine("his 4th goal of the game!", o);
}

bool OnIceOffense(const GameState& s, int slot) {
  for (int k = 1; k <= 6; ++k)
    if (slot > 0 && s.OnIce(s.OffenseSide, k) == slot) return true;
  return false;
}

int PickOf(const GameState& s, int slot) {
  for (int k = 1; k <= 6; ++k)
    if (slot > 0 && s.PlayerCounterC(s.PlaySide == 2 ? 2 : 1, k) == slot) return k;
  return 0;
}

void SettleGoalAssists(Game& game) {
  GameState& s = game.State;
  const int o = s.OffenseSide;
  if (s.AssistSlot1 == s.CarrierSlot) s.AssistSlot1 = 0, s.AssistPick = 0;
  if (s.AssistSlot2 == s.CarrierSlot) s.AssistSlot2 = 0, s.SecondAssistPick = 0;
  if (s.AssistSlot2 == s.AssistSlot1) s.AssistSlot2 = 0, s.SecondAssistPick = 0;
  if (s.AssistSlot1 == 0) s.AssistSlot2 = 0, s.SecondAssistPick = 0;
  // A skater the play's lines name may earn the second assist.
  if (s.ManualEntry != 1 && s.AssistSlot2 == 0) {
    for (int k = 1; k <= 5 && s.AssistSlot2 == 0; ++k) {
      const int p = s.OnIce(o, k);
      if (p <= 0 || p == s.CarrierSlot || p == s.AssistSlot1) continue;
      const std::string& n = NameOf(s, o, p);
      if (n.empty()) continue;
      for (int j = 1; j <= s.PbpLineCount && j <= kPbpLineCapacity; ++j) {
        const std::string& line = s.PbpLines(j);
        if (Right(line, 7) == "faceoff") continue;
        const std::string_view t = TrimView(line);
        if (t.rfind(n, 0) == 0 || (line.size() >= n.size() && line.compare(line.size() - n.size(), n.size(), n) == 0)) {
          s.AssistSlot2 = p;
          break;
        }
      }
    }
  }
  if (s.ManualEntry != 1 && s.ShotAttemptFlag == 1) s.AssistSlot2 = 0;
  if (!OnIceOffense(s, s.AssistSlot1)) s.AssistSlot1 = 0, s.AssistPick = 0;
  if (!OnIceOffense(s, s.AssistSlot2)) s.AssistSlot2 = 0, s.SecondAssistPick = 0;
  writer::Put(s.AssistName1, NameOf(s, o, s.AssistSlot1));
  writer::Put(s.AssistName2, NameOf(s, o, s.AssistSlot2));
}

void AssistLines(Game& game) {
  GameState& s = game.State;
  const int o = s.OffenseSide;
  if (s.AssistSlot1 <= 0) return;
  s.AssistPick = PickOf(s, s.AssistSlot1);
  const std::string a1 = std::to_string(PlayerOf(s, o, s.AssistSlot1).Stats(2).Assists + 1);
  if (s.AssistSlot2 <= 0) {
    writer::AddJoinedLine(s, o, {"assisted by ", s.AssistName1, "(", a1, ")"});
    writer::AddJoinedSummaryLine(s, {"assisted by ", s.AssistName1});
    return;
  }
  s.SecondAssistPick = PickOf(s, s.AssistSlot2);
  const std::string a2 = std::to_string(PlayerOf(s, o, s.AssistSlot2).Stats(2).Assists + 1);
  // Both assists on one line, unless it would run past 45 characters: then a
  // lead line and the names alone.
  const std::size_t length = std::string_view("assisted by ").size() + s.AssistName1.size() + a1.size() + 2 +
                             std::string_view(" and ").size() + s.AssistName2.size() + a2.size() + 2;
  if (length > 45) {
    s.AddPbpLine("assisted by..", o);
    writer::AddJoinedLine(s, o, {s.AssistName1, "(", a1, ")", " and ", s.AssistName2, "(", a2, ")"});
  } else {
    writer::AddJoinedLine(s, o, {"assisted by ", s.AssistName1, "(", a1, ")", " and ", s.AssistName2, "(", a2, ")"});
  }
  writer::AddJoinedSummaryLine(s, {"from ", s.AssistName1, " and ", s.AssistName2});
}

void CountStrengthGoal(Game& game) {
  GameState& s = game.State;
  const int o = s.OffenseSide, d = s.DefenseSide;
  std::string label = std::to_string(s.Skaters(o)) + "-" + std::to_string(s.Skaters(d));
  if (EmptyNetFor(s, d)) label = "EMPTY";
  if (Is(s.CurrentPlayState, play::kPenaltyShot)) label = "PENALTY-GOAL";
  TeamRecord& t = TeamOf(game, o);
  if (Is(label, "5-5")) Bump(t.StrengthGoals5on5(3));
  else if (Is(label, "5-4")) Bump(t.StrengthGoals5on4(3));
  else if (Is(label, "5-3")) Bump(t.StrengthGoals5on3(3));
  else if (Is(label, "4-4")) Bump(t.StrengthGoals4on4(3));
  else if (Is(label, "4-3")) Bump(t.StrengthGoals4on3(3));
  else if (Is(label, "3-3")) Bump(t.StrengthGoals3on3(3));
  else if (Is(label, "3-4")) Bump(t.StrengthGoals3on4(3));
  else if (Is(label, "3-5")) Bump(t.StrengthGoals3on5(3));
  else if (Is(label, "4-5")) Bump(t.StrengthGoals4on5(3));
  else if (Is(label, "EMPTY")) Bump(t.StrengthGoalsEmptyNet(3));
  else if (Is(label, "PENALTY-GOAL")) Bump(t.StrengthGoalsPenaltyShot(3));
}

void GoalBranch(Game& game, const PlayContext& ctx) {
  GameState& s = game.State;
  const int o = s.OffenseSide, d = s.DefenseSide;
  s.PrevCarrierSlot = s.CarrierSlot;
  writer::Put(s.CarrierName, Trim(NameOf(s, o, s.CarrierSlot)));
  GoalLines(game);
  writer::Put(s.CurrentPlayResult, play::kGoal);
  SettleGoalAssists(game);
  AssistLines(game);

  const bool powerPlay = s.Skaters(o) > s.Skaters(d);
  const bool shortHanded = s.Skaters(o) < s.Skaters(d);
  const bool emptyNet = EmptyNetFor(s, d);
  const bool penaltyShot = Is(s.CurrentPlayState, play::kPenaltyShot);

  s.Score(o) += 1;
  const int scored = s.Score(o), other = s.Score(d);
  if (scored == other) {
    s.Goalie1Slot = s.Goalie2Slot = 0;
    s.SideGameValue(1) = s.GoalieSlot(1);
    s.SideGameValue(2) = s.GoalieSlot(2);
  } else if (scored == other + 1) {
    s.Goalie1Slot = s.GoalieSlot(o);
    s.Goalie2Slot = s.GoalieSlot(d);
  }
  const int period = GameState::PeriodSlot(s.Period);
  s.PeriodGoals(period, o) += 1;
  const int kind = std::clamp(s.DescState, 1, 6);  // a goal without a shot kind counts as kind 3
  const int shotKind = s.DescState == 0 ? 3 : kind;
  CountShotOnGoal(s, o, s.CarrierSlot, shotKind);
  CountStrengthGoal(game);
  if (scored >= 1 && scored <= kGoalCapacity) s.GoalScorers(scored, o) = s.CarrierSlot;

  // Short side's running penalty that keeps the power play going after the goal.
  bool majorRuns = false, doubleMinorRuns = false;
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    if (!s.IsGamePlayer(d, slot) || std::as_const(s).PenaltySeconds(d, slot) <= 0 || s.SubstituteServes(d, slot) != 0)
      continue;
    if (s.PenaltyKind(d, slot) == 2) majorRuns = true;
    if (s.PenaltyKind(d, slot) == 5 && std::as_const(s).PenaltySeconds(d, slot) > 120) doubleMinorRuns = true;
  }
  for (int scope = 2; scope <= 3; ++scope) {
    PlayerRecord& scorer = PlayerOf(s, o, s.CarrierSlot);
    if (s.CarrierSlot < 1) break;
    Bump(scorer.GoalsByKind(shotKind, scope));
    if (powerPlay) s.BoxByteA = 0;
    StatLine& st = scorer.Stats(scope);
    Bump(st.Goals);
    if (!penaltyShot && emptyNet) {
      Bump(st.ENG);
      const int n = std::clamp(s.SideCounterB(d), 0, kRosterSlots);
      if (n > 0) Bump(PlayerOf(s, d, s.GameCounterA(d, n)).Bytes1476(scope));
    }
    if (ctx.defGoalie > 0) {
      PlayerRecord& g = PlayerOf(s, d, ctx.defGoalie);
      Bump(g.Stats(scope).GA);
      g.SaveStreak = 0;
      s.GameCounterE(d) = 0;
    }
    for (int a : {s.AssistSlot1, s.AssistSlot2})
      if (a > 0) {
        Bump(PlayerOf(s, o, a).Stats(scope).Assists);
        s.NoteAssistsChanged(o);
      }
    if (powerPlay && s.DelayedPenaltyState == 0) {
      if (scope == 2) {
        s.CurrentPowerPlayGoals += 1;
        s.PowerPlayGoals(o) += 1;
        s.PeriodPowerPlayGoals(o, period) += 1;
        if (majorRuns || doubleMinorRuns) {
          s.AdvantageSide = o;
          if (majorRuns || s.CurrentPowerPlayGoals <= 1) {
            s.PowerPlays(o) += 1;
            s.PeriodPowerPlays(o, period) += 1;
          }
        }
      }
      Bump(st.PPG);
      Bump(scorer.PPChances(scope));
      for (int a : {s.AssistSlot1, s.AssistSlot2})
        if (a > 0) Bump(PlayerOf(s, o, a).Stats(scope).PPA);
    }
    if (shortHanded) {
      Bump(st.SHG);
      for (int a : {s.AssistSlot1, s.AssistSlot2})
        if (a > 0) Bump(PlayerOf(s, o, a).Stats(scope).SHA);
    }
    if (!powerPlay) {
      for (int side = 1; side <= 2; ++side) {
        const int last = s.GoaliePulled(side) == 1 ? 6 : 5;
        for (int k = 1; k <= last; ++k) {
          const int slot = s.OnIce(side, k);
          if (slot >= 1) Bump(PlayerOf(s, side, slot).Stats(scope).PlusMinus, side == o ? 1 : -1);
        }
      }
    }
  }

  // Scoring summary and the scoreboard's text of the goal.
  std::string_view tag = "EV";
  if (powerPlay) tag = "PP";
  if (shortHanded) tag = "SH";
  if (emptyNet) tag = "EN";
  const TeamRecord& team = TeamOf(game, o);
  const bool exhibition = Is(s.CurrentGameKind, play::kExhibitionGame);
  const PlayerRecord& scorer = PlayerOf(s, o, s.CarrierSlot);
  // The line is written in its own summary buffer, with room for the time put
  // in front of it after the play: a buffer kept from an earlier game then
  // takes the whole line without growing.
  const int n = s.AddScoringSummary({});
  std::string& line = s.ScoringSummary(n);
  line.reserve(kScoringLineRoom);
  const auto tally = [&](int figure) {
    if (!exhibition) line.append(" (").append(std::to_string(figure)).append(")");
  };
  line.append(" ").append(tag).append("  ").append(team.Abbrev.bytes.data(), team.Abbrev.bytes.size());
  line.append(" ").append(s.CarrierName);
  tally(scorer.Stats(2).Goals);
  const auto assist = [&](const std::string& name, int slot) {
    line.append(name);
    tally(PlayerOf(s, o, slot).Stats(2).Assists);
  };
  if (s.AssistSlot1 == 0 && s.AssistSlot2 == 0) {
    line.append(", unassisted");
  } else if (s.AssistSlot1 > 0 && s.AssistSlot2 > 0) {
    line.append(", assisted by ");
    assist(s.AssistName1, s.AssistSlot1);
    line.append(" and ");
    assist(s.AssistName2, s.AssistSlot2);
  } else if (s.AssistSlot1 > 0) {
    line.append(", assisted by ");
    assist(s.AssistName1, s.AssistSlot1);
  } else {
    line.append(", assisted by ");
    assist(s.AssistName2, s.AssistSlot2);
  }
  writer::Put(s.GoalieSavesText, TrimView(team.Abbrev.View()));
  s.GoalieSavesText.append(" ").append(s.CarrierName);
  const int games = scorer.Stats(3).Goals;
  if (games == 2) s.GoalieSavesText += " (2nd)";
  else if (games == 3) s.GoalieSavesText += " (Hat Trick)";
  else if (games == 4) s.GoalieSavesText += " (4th)";
  const double g = 100 * s.GoalChance;
  s.BoxFlags(n) = g < 6 ? 101 : g < 16 ? 102 : g < 26 ? 103 : 104;

  SetOffense(s, 1);
  writer::Put(s.CurrentPlayState, play::kFaceoffCenter1);
}

// ---------------------------------------------------------------- saves, misses, blocks

// The defender who clears the puck away after a save or a miss.
void DefenderClears(Game& game) {
  GameState& s = game.State;
  const int d = s.DefenseSide;
  int p = game.RandomInt(2) + 3;
  if (game.RandomInt(3) == 1) {
    const int q = game.RandomInt(3);
    if (s.OnIce(d, q) > 0) p = q;
  }
  if (s.OnIce(d, p) == 0) p = 4;
  writer::Put(s.CarrierName, NameOf(s, d, s.OnIce(d, p)));
  s.DelayedCallSlot = s.OnIce(d, p);
  s.DelayedCallSide = d;
}

bool HasStick(const GameState& s, int side, int slot) { return slot > 0 && s.NoStick(side, slot) == 0; }

// Shooter of a rebound among the attackers; `afterSave` keeps the first
// shooter out. The search is bounded: after many refusals any skater with a
// stick on the ice is taken, and with none the first shooter shoots again.
void PickReboundShooter(Game& game, bool afterSave) {
  GameState& s = game.State;
  const int o = s.OffenseSide;
  const int first = s.CarrierSlot;
  int chosen = 0;
  for (int tries = 1; tries <= 1000 && chosen == 0; ++tries) {
    int p = game.RandomInt(3);
    if (game.RandomInt(100) == 1) p = game.RandomInt(2) + 3;
    {
      const double r = game.Rnd();
      if (game.RandomInt(50) == 1 && s.ShotRates(1, o, s.OnIce(o, 4)) > 6 + 6 * r) p = 4;
    }
    if (s.OnIce(o, 5) > 0) {
      const double r = game.Rnd();
      if (game.RandomInt(55) == 1 && s.ShotRates(1, o, s.OnIce(o, 5)) > 6 + 6 * r) p = 5;
    }
    int c = s.OnIce(o, p);
    if (afterSave ? (c == s.AssistSlot1 || c == s.AssistSlot2 || c == first)
                  : (tries < 100 && (c == s.AssistSlot1 || c == s.AssistSlot2)))
      c = 0;
    if (!HasStick(s, o, c)) c = 0;
    if (c > 0) {
      const double r = game.Rnd();
      const bool rateOk = afterSave ? s.ShotRates(1, o, c) > 8 + 8 * r : s.ShotRates(1, o, c) > 7 + 10 * r;
      if (game.RandomInt(50) == 1 || rateOk) chosen = p;
      else if (game.RandomInt(5) == 1) chosen = p;
    }
    if (afterSave && chosen == 0 && tries > 250 && game.RandomInt(100) == 1) {
      const int q = game.RandomInt(2) + 3;
      if (s.OnIce(o, q) > 0) chosen = q;
    }
  }
  if (chosen == 0) {
    for (int k = 1; k <= 5 && chosen == 0; ++k)
      if (HasStick(s, o, s.OnIce(o, k)) && s.OnIce(o, k) != first) chosen = k;
  }
  if (chosen == 0) {
    s.CarrierSlot = first;
    return;
  }
  s.CallEntry = chosen;
  s.CarrierSlot = s.OnIce(o, chosen);
}

// The result of the rebound shot; the goalie cannot save with the net empty.
void DrawReboundResult(Game& game, int weight) {
  GameState& s = game.State;
  s.ShotWeight = weight;
  if (game.RandomInt(100) <= weight) {
    writer::Put(s.CurrentPlayResult, play::kGoal);
    return;
  }
  writer::Put(s.CurrentPlayResult, play::kMiss);
  const bool goalieIn = s.GoaliePulled(s.DefenseSide) == 0;
  if (game.RandomInt(100) <= 56 && goalieIn) writer::Put(s.CurrentPlayResult, play::kSave);
  if (!goalieIn) writer::Put(s.CurrentPlayResult, play::kMiss);
}

void ReboundAfterSave(Game& game) {
  GameState& s = game.State;
  const int o = s.OffenseSide;
  s.AssistSlot2 = s.AssistSlot1;
  s.AssistSlot1 = s.CarrierSlot;
  writer::Put(s.AssistName1, NameOf(s, o, s.AssistSlot1));
  writer::Put(s.AssistName2, NameOf(s, o, s.AssistSlot2));
  s.ScreenerSlot2 = s.ScreenerSlot;
  s.ScreenerSlot = s.CallEntry;
  PickReboundShooter(game, true);
  writer::Put(s.CarrierName, NameOf(s, o, s.CarrierSlot));
  writer::Put(s.CurrentShotKind, play::kShotReboundShot);
  if (game.RandomInt(200) == 1) {
    if (s.PbpLineCount > 0) s.PbpLines(std::min(s.PbpLineCount, kPbpLineCapacity)) = s.DefenderName + " freezes the puck";
    writer::Put(s.CurrentPlayResult, play::kSave);
    if (game.RandomInt(5) == 1) writer::Put(s.CurrentPlayResult, play::kMiss);
    if (game.RandomInt(100) <= 30) writer::Put(s.CurrentPlayResult, play::kGoal);
    const int v = PickPhraseVariant(game.Random);
    writer::AddJoinedLine(s, s.DefenseSide, {"he dropped it ", TrimView(game.Services.Phrase(game, v, 6)), "!"});
    s.VideoPlayer2Slot = 1;
    if (s.AllComputer != 1) AppendPlayToVideoList(game);
    s.AddPbpLine(s.CarrierName + " shoots!", o);
    return;
  }
  game.Services.Describe(game, Description::DescribeRebound);
  const int k = game.RandomInt(10);
  const char* lead = k == 1 ? "in front of " : k == 2 ? "right back to " : k == 3 ? "bounces right back to " : "back to ";
  s.AddPbpLine(lead + s.CarrierName, o);
  const double pct = s.ShootingPct(o, ValidSlot(s.CarrierSlot));
  DrawReboundResult(game, pct < 0.003 ? 1 : CInt(20 + 100 * pct));
  s.VideoPlayer2Slot = 1;
  game.Services.Describe(game, Description::DescribeShotAttempt);
  if (s.AllComputer != 1) s.VideoCarrier(std::clamp(s.PbpLineCount, 0, kPbpLineCapacity + 1)) = s.CarrierSlot;
}

void ReboundAfterMiss(Game& game) {
  GameState& s = game.State;
  const int o = s.OffenseSide;
  s.AssistSlot2 = s.AssistSlot1;
  s.AssistSlot1 = s.CarrierSlot;
  PickReboundShooter(game, false);
  if (s.CarrierSlot == s.AssistSlot1) s.AssistSlot1 = 0, s.AssistPick = 0;
  writer::Put(s.AssistName1, NameOf(s, o, s.AssistSlot1));
  writer::Put(s.AssistName2, NameOf(s, o, s.AssistSlot2));
  writer::Put(s.CarrierName, NameOf(s, o, s.CarrierSlot));
  const int k = game.RandomInt(10);
  AddJoinedLine(s, o, {k == 1 ? "right back to " : k == 2 ? "back towards " : "back to ", s.CarrierName});
  writer::Put(s.CurrentShotKind, play::kShotReboundShot);
  const double pct = s.ShootingPct(o, ValidSlot(s.CarrierSlot));
  DrawReboundResult(game, std::clamp<int>(CInt(15 * pct), 1, 15));
  s.VideoPlayer2Slot = 1;
  game.Services.Describe(game, Description::DescribeShotAttempt);
}

// Once a game, when a goalie freezes the puck: the shutout he had last game.
void RemarkLastShutout(Game& game, int goalie) {
  GameState& s = game.State;
  const int d = s.DefenseSide;
  if (goalie < 1 || !Is(s.CurrentRebound, play::kFreeze) || Is(s.CurrentGameKind, play::kExhibitionGame)) return;
  PlayerRecord& g = PlayerOf(s, d, goalie);
  if (s.RecentGamePoints(d, goalie) != 0 || g.LastGameShutout != 1) return;
  if (game.RandomInt(4) != 1) return;
  s.RecentGamePoints(d, goalie) = 1;
  s.AddPbpLine(s.DefenderName + " shutout " + Trim(g.LastGameOpponent.Text()) + " last game on " +
                   Trim(Str(static_cast<int>(g.LastGameSaves))) + " shots",
               d);
}

// Returns true when a rebound shot starts a second pass.
bool SaveBranch(Game& game, const PlayContext& ctx) {
  GameState& s = game.State;
  const int o = s.OffenseSide, d = s.DefenseSide;
  writer::Put(s.CurrentRebound, play::kFreeze);
  if (Is(s.CurrentPlayResult, play::kClearSave)) {
    if (game.RandomInt(2) == 1) {
      const int line = s.AddPbpLine("off the boards", o);
      if (game.RandomInt(4) == 1) s.PbpLines(line) = "off the glass";
    }
    const int k = game.RandomInt(10);
    s.AddPbpLine(k <= 3 ? "rolling towards the net" : k <= 5 ? "bouncing towards the net" : "towards the net", o);
    if (game.RandomInt(30) == 1) {
      writer::Put(s.CurrentRebound, play::kDive);
      s.AddPbpLine(s.DefenderName + " is behind the net!", d);
      s.AddPbpLine("he dives for the puck", d);
      s.AddPbpLine("and makes the save!", d);
    }
  }
  if (!Is(s.CurrentRebound, play::kDive)) {
    game.Services.ResolveSave(game);
    if (!game.Services.Describe(game, Description::DescribeSave)) s.AddPbpLine("save by " + s.DefenderName, d);
  } else {
    writer::Put(s.CurrentRebound, play::kFreeze);
  }
  writer::Put(s.CurrentPlayResult, play::kSave);
  s.PbpLineSide(std::clamp(s.PbpLineCount, 0, kPbpLineCapacity)) = d;
  if (s.DescState == 0) s.DescState = 3;

  const int kind = std::clamp(s.DescState, 1, 6);
  CountShotOnGoal(s, o, s.CarrierSlot, kind);
  for (int scope = 2; scope <= 3; ++scope) {
    if (s.CarrierSlot >= 1 && s.Skaters(o) > s.Skaters(d)) Bump(PlayerOf(s, o, s.CarrierSlot).PPChances(scope));
    if (ctx.defGoalie > 0) {
      PlayerRecord& g = PlayerOf(s, d, ctx.defGoalie);
      Bump(g.Stats(scope).Saves);
      if (s.GreatSaveMade == 1) {
        Bump(g.GreatSaves(scope));
        s.PbpZoneLetter(std::clamp(s.PbpLineCount, 0, kPbpLineCapacity)) = "S";
      }
    }
  }
  if (ctx.defGoalie > 0) {
    Bump(PlayerOf(s, d, ctx.defGoalie).SaveStreak);
    s.GameCounterE(d) += 1;
  }

  const std::string& rb = s.CurrentRebound;
  const bool stoppageLine = s.DelayedPenaltyState != 1;
  if (Is(rb, play::kGoaliePass) && game.Services.Describe(game, Description::PickOutletReceiver)) {
    // The goalie's outlet pass to a skater of his side, who carries next.
    s.PbpLineSide(std::clamp(s.PbpLineCount, 0, kPbpLineCapacity)) = d;
    SetOffense(s, d);
    writer::Put(s.CurrentPlayState, play::kDefenseZone);
  } else if (Is(rb, play::kGoaliePass)) {
    int p = 0;
    for (int tries = 0; tries < 200 && p == 0; ++tries) {
      const int q = game.RandomInt(10) <= 9 ? game.RandomInt(2) + 3 : game.RandomInt(5);
      if (HasStick(s, d, s.OnIce(d, q))) p = q;
    }
    for (int k = 1; k <= 5 && p == 0; ++k)
      if (s.OnIce(d, k) > 0) p = k;
    s.CallEntry = p;
    s.CarrierSlot = p > 0 ? s.OnIce(d, p) : 0;
    writer::Put(s.CarrierName, NameOf(s, d, s.CarrierSlot));
    s.AssistCandidate = s.CarrierSlot;
    writer::Put(s.DescName, s.CarrierName);
    s.OutletReceiverSlot = s.CarrierSlot;
    s.AssistSlot1 = s.AssistSlot2 = 0;
    s.AddPbpLine(s.DefenderName + " to " + s.CarrierName, d);
    SetOffense(s, d);
    writer::Put(s.CurrentPlayState, play::kDefenseZone);
  } else if (Is(rb, play::kReboundShot)) {
    ReboundAfterSave(game);
    return true;
  } else if (Is(rb, play::kReboundOffenseZone) || Is(rb, play::kReboundNeutralZone)) {
    if (!game.Services.Describe(game, Description::DescribeRebound)) s.AddPbpLine("the rebound stays loose", o);
    s.TurnoverSide = s.TakeawaySide = o;
    PickTakeawayPlayer(game);
    game.Services.Describe(game, Description::DescribePossessionAfterShot);
    s.PbpLineSide(std::clamp(s.PbpLineCount, 0, kPbpLineCapacity)) = o;
    writer::Put(s.CurrentPlayState, Is(rb, play::kReboundOffenseZone) ? play::kOffenseZone : play::kNeutralZone);
  } else if (Is(rb, play::kReboundClear)) {
    s.HitOnPlay = 0;
    DefenderClears(game);
    if (game.Services.Describe(game, Description::DescribePassReceived)) {
      s.PbpLineSide(std::clamp(s.PbpLineCount, 0, kPbpLineCapacity)) = d;
      game.Services.Describe(game, Description::DescribeDefensiveClear);
    } else {
      s.AddPbpLine(s.CarrierName + " clears the zone", d);
    }
    writer::Put(s.CurrentPlayState, game.RandomInt(10) == 1 ? play::kDefenseZone : play::kNeutralZone);
  } else if (Is(rb, play::kReboundDefenseZone)) {
    if (game.RandomInt(2) == 1) game.Services.Describe(game, Description::DescribeRebound);
    s.TurnoverSide = s.TurnoverTeamSide = d;
    if (game.RandomInt(17) == 1) game.Services.Describe(game, Description::DescribePuckBattle);
    s.TakeawaySide = d;
    SetOffense(s, d);
    writer::Put(s.CurrentPlayState, play::kDefenseZone);
    PickTakeawayPlayer(game);
    if (!game.Services.Describe(game, Description::DescribePossessionAfterShot))
      s.AddPbpLine(City(game, d) + " picks up the rebound", d);
    s.PbpLineSide(std::clamp(s.PbpLineCount, 0, kPbpLineCapacity)) = d;
  } else if (Is(rb, play::kReboundOutOfPlay)) {
    const int line = std::max(1, std::min(s.PbpLineCount, kPbpLineCapacity));
    s.PbpLineCount = std::max(s.PbpLineCount, 1);
    JoinInto(s.PbpLines(line), {"deflected out of play by ", s.DefenderName});
    s.PbpLineSide(line) = d;
    if (stoppageLine) s.PbpLineKind(line) = 2;
    game.RandomInt(10);  // drawn and not used
    FaceoffIn(s, play::kFaceoffDefensePrefix, d);
  } else {
    if (!game.Services.Describe(game, Description::DescribeWhistle)) s.AddPbpLine("whistle", d);
    s.PbpLineSide(std::clamp(s.PbpLineCount, 0, kPbpLineCapacity)) = d;
    RemarkLastShutout(game, ctx.defGoalie);
    const int line = std::clamp(s.PbpLineCount, 0, kPbpLineCapacity);
    if (stoppageLine) s.PbpLineKind(line) = 2;
    FaceoffIn(s, play::kFaceoffDefensePrefix, d);
  }
  return false;
}

// The blocker is drawn with the result; a block that reaches the writer
// without a blocker on the ice (a result set by hand) draws one now.
void PickBlocker(Game& game) {
  GameState& s = game.State;
  const int d = s.DefenseSide;
  bool onIce = false;
  for (int k = 1; k <= 6; ++k) onIce = onIce || (s.ShotBlockerSlot > 0 && s.OnIce(d, k) == s.ShotBlockerSlot);
  if (onIce) return;
  s.ShotBlockerSlot = 0;
  FindShotBlocker(game);
}

bool MissBlockBranch(Game& game) {
  GameState& s = game.State;
  const int o = s.OffenseSide, d = s.DefenseSide;
  game.Services.ResolveRebound(game);
  if (Is(s.CurrentPlayResult, play::kBlock)) {
    PickBlocker(game);
    writer::Put(s.BlockerName, NameOf(s, d, s.ShotBlockerSlot));
    if (!game.Services.Describe(game, Description::DescribeBlockedShot)) s.AddPbpLine("blocked by " + s.BlockerName, d);
    CountBothScopes(s, d, s.ShotBlockerSlot, [](StatLine& l, PlayerRecord&, int) { Bump(l.Blocks); });
    s.TeamBlocks(d) += 1;
    s.PeriodBlockedShots(d, GameState::PeriodSlot(s.Period)) += 1;
    AppendLogDetail(s, {"(block-", s.BlockerName, ")"});
    if (Is(s.ReboundZone, play::kReboundOutOfPlay)) {
      if (game.RandomInt(10) <= 2) {
        s.AddPbpLine("over the glass", d);
        s.AddPbpLine("and out of play", d);
      } else {
        s.AddPbpLine("out of play", d);
      }
    }
  } else {
    if (!game.Services.Describe(game, Description::DescribeMissedShot)) s.AddPbpLine(s.CarrierName + " misses the net", o);
    CountBothScopes(s, o, s.CarrierSlot, [](StatLine& l, PlayerRecord&, int) { Bump(l.MissedShots); });
    s.MissedShots(o) += 1;
  }
  if (s.ManualEntry != 1) {
    const bool fromBack = Is(s.CurrentPlayState, play::kDefenseZone) || Is(s.CurrentPlayState, play::kNeutralZone);
    if (Is(s.CurrentPlayResult, play::kMiss) && s.ShotOnEmptyNet == 1 && fromBack && game.League.Rules.Icing != 2 &&
        s.Skaters(o) >= s.Skaters(d))
      writer::Put(s.ReboundZone, s.MissedShotDescribed == 1 ? play::kDefenseZone : play::kIcing);
    if (Is(s.CurrentPlayState, play::kNeutralZone) && Is(s.ReboundZone, play::kIcing))
      writer::Put(s.ReboundZone, play::kDefenseZone);
    if (s.DelayedPenaltyState > 0 || Is(s.CurrentPlayResult, play::kPenalty))
      writer::Put(s.ReboundZone, play::kDefenseZone);
  }
  // Held on the stack: the branches below may rewrite the zone.
  const ShortCopy<> zone(s.ReboundZone);
  const std::string_view rz = zone.View();
  if (Is(rz, play::kIcing)) {
    s.DumpOrClearDone = 1;
    s.SideCounter(o) = 1;
    if (!game.Services.Describe(game, Description::DescribeIcing)) s.AddPbpLine("icing", o);
    FaceoffIn(s, play::kFaceoffDefensePrefix, o);
  } else if (Is(rz, play::kReboundShot)) {
    ReboundAfterMiss(game);
    return true;
  } else if (Is(rz, play::kMiss) || Is(rz, play::kSave) || Is(rz, play::kGoal)) {
    writer::Put(s.CurrentPlayResult, rz);
    return true;
  } else if (Is(rz, play::kReboundOutOfPlay)) {
    if (s.HitFlag != 1) {
      if (game.RandomInt(10) <= 2) {
        s.AddPbpLine("over the glass", d);
        s.AddPbpLine("and out of play", d);
      } else {
        s.AddPbpLine("out of play", d);
      }
    }
    s.PbpLineKind(std::clamp(s.PbpLineCount, 0, kPbpLineCapacity)) = 2;
    FaceoffIn(s, play::kFaceoffDefensePrefix, d);
  } else if (Is(rz, play::kDefenseZone)) {
    if (game.RandomInt(20) == 1) {
      const int v = PickPhraseVariant(game.Random);
      s.AddPbpLine(TrimView(game.Services.Phrase(game, v, 83 + game.RandomInt(3))), d);
    }
    SetOffense(s, d);
    s.TakeawaySide = d;
    writer::Put(s.CurrentPlayState, play::kDefenseZone);
    PickTakeawayPlayer(game);
    game.Services.Describe(game, Description::DescribePossessionAfterShot);
    s.PbpLineSide(std::clamp(s.PbpLineCount, 0, kPbpLineCapacity)) = d;
  } else if (Is(rz, play::kReboundClear)) {
    s.HitOnPlay = 0;
    DefenderClears(game);
    if (game.Services.Describe(game, Description::DescribePassReceived)) {
      game.Services.Describe(game, Description::DescribeDefensiveClear);
    } else {
      s.AddPbpLine(s.CarrierName + " clears the zone", d);
    }
    s.TakeawaySide = o;
    PickTakeawayPlayer(game);
    game.Services.Describe(game, Description::DescribePossessionAfterShot);
    s.PbpLineSide(std::clamp(s.PbpLineCount, 0, kPbpLineCapacity)) = o;
    writer::Put(s.CurrentPlayState, game.RandomInt(10) <= 3 ? play::kDefenseZone : play::kNeutralZone);
  } else if (Is(rz, play::kOffenseZone) || Is(rz, play::kNeutralZone)) {
    if (game.RandomInt(30) == 1) {
      const int v = PickPhraseVariant(game.Random);
      s.AddPbpLine(TrimView(game.Services.Phrase(game, v, 83 + game.RandomInt(3))), o);
    }
    if (game.RandomInt(20) == 1 && s.ReboundShooterSlot > 0 && (game.RandomInt(5) == 1 || Is(rz, play::kNeutralZone)) &&
        s.DelayedPenaltyState == 0) {
      const std::string n = Trim(PlayerOf(s, d, s.ReboundShooterSlot).ShortName.Text());
      s.AddPbpLine(game.RandomInt(10) <= 3 ? n + " gets it out" : "knocked away by " + n, d);
    }
    s.TakeawaySide = o;
    PickTakeawayPlayer(game);
    game.Services.Describe(game, Description::DescribePossessionAfterShot);
    writer::Put(s.CurrentPlayState, rz);
  }
  return false;
}

// ---------------------------------------------------------------- turnovers

// Appends tag + name + "(" + game + "," + season + ")" in place.
void AppendTally(std::string& out, std::string_view tag, std::string_view name, int game, int season) {
  char digits[24];
  out += tag;
  out += name;
  out += '(';
  out.append(digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, game).ptr - digits));
  out += ',';
  out.append(digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, season).ptr - digits));
  out += ')';
}


void TurnoverBranch(Game& game) {
  GameState& s = game.State;
  const int o = s.OffenseSide, d = s.DefenseSide;
  if (s.PlayLogCount >= 1)
    s.PlayLog(std::min(s.PlayLogCount, kPlayLogCapacity)).SetDetail(s.CarrierName);
  const int h = s.PenalizedSlot;
  if (s.FightOnPlay == 0 && s.HitOnPlay == 1) {
    const PlayerRecord& hitter = PlayerOf(s, d, h);
    const double toward = d == 1 ? 0.1 : -0.1;
    if (game.RandomInt(50) <= 7 - hitter.Sports && hitter.Sports < 7) s.Momentum += toward;
    if (game.RandomInt(100) <= 10 && hitter.Enforcer != 0) s.Momentum += toward;
  }
  const bool manual = s.ManualEntry == 1;
  if (manual && Is(s.ManualTurnover, play::kLost)) s.HitOnPlay = 0;
  if (s.HitOnPlay == 1 && s.HitDescribed == 0) {
    if (!game.Services.Describe(game, Description::DescribeHit)) s.AddPbpLine(s.PenalizedName + " with the hit", d);
    s.HitDescribed = 1;
  }
  if (manual) {
    writer::Put(s.CurrentTurnover, s.ManualTurnover);
  } else if (s.HitOnPlay == 1) {
    writer::Put(s.CurrentTurnover, game.RandomInt(100) <= 91 ? play::kLost : play::kHitTakeaway);
  } else {
    const int x = game.RandomInt(100);
    writer::Put(s.CurrentTurnover, x <= 11 ? play::kLost : x <= 38 ? play::kTakeaway : play::kGiveaway);
  }
  const std::string& turnover = s.CurrentTurnover;
  enum class Kind { Lost, HitTakeaway, Takeaway, Other };
  const Kind kind = Is(turnover, play::kLost)          ? Kind::Lost
                    : Is(turnover, play::kHitTakeaway) ? Kind::HitTakeaway
                    : Is(turnover, play::kTakeaway)    ? Kind::Takeaway
                                                       : Kind::Other;
  PlayLogEntry* entry = s.PlayLogCount >= 1 ? &s.PlayLog(std::min(s.PlayLogCount, kPlayLogCapacity)) : nullptr;
  // The running takeaway and giveaway tally reaches no file and no play line:
  // it is kept only while the game screen shows the game.
  const bool tallyShown = game.Display.GameScreenVisible();
  if (kind == Kind::Lost) {
    if (s.PlayLogCount > 0) s.PlayLogCount -= 1;
    if (s.HitOnPlay == 1 && entry != nullptr) {
      s.PlayLogCount = std::min(s.PlayLogCount + 1, kPlayLogCapacity);
      entry->SetEvent("Hit");
      entry->SetDetail(s.PenalizedName);
    }
  } else if (kind == Kind::HitTakeaway || kind == Kind::Takeaway) {
    if (kind == Kind::HitTakeaway && HasStick(s, d, h)) {
      s.ManualSlot = h;
      writer::Put(s.ManualName, s.PenalizedName);
    } else {
      FindTakeawayPlayer(game);
    }
    if (entry != nullptr) {
      entry->SetEvent("Takeaway");
      entry->SetDetail(s.ManualName);
      entry->SetTeam({FieldRaw(TeamOf(game, d).Abbrev)});
    }
    CountBothScopes(s, d, s.ManualSlot, [](StatLine& l, PlayerRecord&, int) { Bump(l.Takeaways); });
    const PlayerRecord& t = PlayerOf(s, d, s.ManualSlot);
    if (tallyShown) AppendTally(s.WithPuckText, " TkA-", s.ManualName, t.Stats(3).Takeaways, t.Stats(2).Takeaways);
    writer::Put(s.DescName, s.ManualName);
    s.AssistCandidate = s.ManualSlot;
  } else {
    if (entry != nullptr) entry->SetEvent("Giveaway");
    // A puck given away while a delayed penalty is pending is logged but not
    // held against the carrier.
    if (s.PendingDelayedPenalty != 1) {
      CountBothScopes(s, o, s.CarrierSlot, [](StatLine& l, PlayerRecord&, int) { Bump(l.Giveaways); });
      const PlayerRecord& g = PlayerOf(s, o, s.CarrierSlot);
      if (tallyShown) AppendTally(s.WithPuckText, " GvA-", s.CarrierName, g.Stats(3).Giveaways, g.Stats(2).Giveaways);
    }
  }
  if (!game.Services.Describe(game, Description::DescribeTurnover)) s.AddPbpLine(s.CarrierName + " loses the puck", o);
  if (kind == Kind::Takeaway) s.AddPbpLine("..", d);

  const PlayResultText& r = s.CurrentPlayResult;
  const int result = Is(r, play::kTurnover)          ? 1
                     : Is(r, play::kTurnoverDefense) ? 2
                     : Is(r, play::kTurnoverNeutral) ? 3
                                                     : 0;
  SetOffense(s, d);
  s.TakeawaySide = d;
  PickTakeawayPlayer(game);
  game.Services.Describe(game, Description::DescribePossessionAfterShot);
  const int no = d, nd = o;
  if (result == 1) {
    writer::Put(s.CurrentPlayState, play::kDefenseZone);
  } else if (result == 2) {
    writer::Put(s.CurrentPlayState, play::kOffenseZone);
  } else if (result == 3) {
    writer::Put(s.CurrentPlayState, play::kNeutralZone);
  } else {
    writer::Put(s.CurrentPlayState, play::kRush);
    const int mine = s.Skaters(no) + (EmptyNetFor(s, no) ? 1 : 0);
    const int theirs = s.Skaters(nd) + (EmptyNetFor(s, nd) ? 1 : 0);
    if (game.RandomInt(100) <= 80 && mine > theirs) writer::Put(s.CurrentPlayState, play::kDefenseZone);
    if (game.RandomInt(100) <= 90 && mine < theirs) writer::Put(s.CurrentPlayState, play::kDefenseZone);
  }
  if (Is(s.CurrentPlayState, play::kRush)) {
    ComposeRush(game);
    // The puck carrier: the lone attacker of a breakaway, else the first
    // forward with a stick who joins the rush (or any skater with a stick).
    int entryPos = 0;
    for (int k : {2, 1, 3, 4, 5})
      if (entryPos == 0 && s.DisplayFlags(k) == 1 && HasStick(s, no, s.OnIce(no, k))) entryPos = k;
    for (int k : {2, 1, 3, 4, 5})
      if (entryPos == 0 && HasStick(s, no, s.OnIce(no, k))) entryPos = k;
    if (Is(s.CurrentRush, play::kRushBreakaway) && s.NextCarrierSlot > 0) {
      for (int k = 1; k <= 5; ++k)
        if (s.OnIce(no, k) == s.NextCarrierSlot) entryPos = k;
    }
    s.CallEntry = entryPos;
    s.CarrierSlot = entryPos > 0 ? s.OnIce(no, entryPos) : 0;
    writer::Put(s.CarrierName, NameOf(s, no, s.CarrierSlot));
    s.RushCarrierSlot = s.CarrierSlot;
    if (!game.Services.Describe(game, Description::DescribeRushStart)) s.AddPbpLine(City(game, no) + " on the rush", no);
  } else if (Is(s.CurrentPlayState, play::kNeutralZone)) {
    AddJoinedLine(s, no, {CityView(game, no), " in the neutral zone"});
    if (s.TakeawaySlot > 0) s.CallEntry = s.TakeawaySlot;
  } else if (Is(s.CurrentPlayState, play::kOffenseZone)) {
    AddJoinedLine(s, no, {CityView(game, no), " in the offensive zone"});
  }
}

// ---------------------------------------------------------------- clears, icing, offside

void IcingCall(Game& game, int o) {
  GameState& s = game.State;
  s.DumpOrClearDone = 1;
  s.SideCounter(o) = 1;
  if (!game.Services.Describe(game, Description::DescribeIcing)) s.AddPbpLine("icing", o);
  FaceoffIn(s, play::kFaceoffDefensePrefix, o);
}

void ClearBranch(Game& game) {
  GameState& s = game.State;
  const LeagueRules& rules = game.League.Rules;
  const int o = s.OffenseSide, d = s.DefenseSide;
  const bool shortHanded = s.Skaters(o) < s.Skaters(d);
  const bool reboundSeen = !s.ReboundZone.empty() || !s.CurrentRebound.empty();
  const bool delayed = s.DelayedPenaltyState > 0;
  s.HitOnPlay = 0;
  s.DumpOrClearDone = 0;
  std::string& next = s.NextZone;
  if (!Is(s.CurrentPlayState, play::kDefenseZone)) {
    const int x = game.RandomInt(100);
    if (x <= 15 && Is(s.PrevPlayState, play::kNeutralZone)) {
      writer::Put(next, play::kIcing);
      if (Is(s.CurrentPlayState, play::kNeutralZone) || s.MissedShotDescribed == 1 || delayed ||
          Is(s.InjuryThisPlay, "Y") || shortHanded || reboundSeen || s.PenaltyExpirySeconds < 35 || rules.Icing == 2)
        writer::Put(next, play::kDefenseZone);
    }
    if (delayed || Is(s.CurrentPlayResult, play::kPenalty)) writer::Put(next, play::kDefenseZone);
    if (s.RandomEventFlag == 1) SetFaceoffState(next, play::kFaceoffNeutralPrefix, o, 1);
    if (Is(s.CurrentPlayState, play::kOffenseZone) && s.SetPlayPosition(std::clamp(s.CallEntry, 0, 6)) != 1) {
      int c = 10 * s.ZoneRating(o);
      if (s.Skaters(o) >= s.Skaters(d) + 2) c += 20;
      else if (s.Skaters(o) == s.Skaters(d) + 1) c += 10;
      if (s.ZoneRating(o) == 0) c = 0;
      c = std::clamp(c, 0, 40);
      if (game.RandomInt(100) <= c) next = "RECOVER";
    }
  } else {
    const int x = game.RandomInt(100);
    if (x <= 35) {
      writer::Put(next, play::kDefenseZone);
    } else if (x <= 80) {
      writer::Put(next, play::kNeutralZone);
      const int mine = s.Skaters(o) + (EmptyNetFor(s, o) ? 1 : 0);
      const int theirs = s.Skaters(d) + (EmptyNetFor(s, d) ? 1 : 0);
      if (game.RandomInt(100) <= 90 && mine < theirs) writer::Put(next, play::kDefenseZone);
    } else if (shortHanded) {
      writer::Put(next, play::kDefenseZone);
    } else {
      writer::Put(next, play::kIcing);
      if (s.MissedShotDescribed == 1 || s.PenaltyExpirySeconds < 35 || reboundSeen) writer::Put(next, play::kDefenseZone);
      if (delayed || Is(s.CurrentPlayResult, play::kPenalty) || rules.Icing == 2) writer::Put(next, play::kDefenseZone);
    }
    if (s.RandomEventFlag == 1) SetFaceoffState(next, play::kFaceoffNeutralPrefix, o, 1);
    if (delayed || Is(s.InjuryThisPlay, "Y")) writer::Put(next, play::kDefenseZone);
  }
  if (!game.Services.Describe(game, Description::DescribeDumpOrClear))
    s.AddPbpLine(s.CarrierName + (Is(s.CurrentPlayState, play::kDefenseZone) ? " clears the puck" : " dumps it in"), o);
  if (Is(next, "RECOVER")) {
    game.Services.Describe(game, Description::DescribeForecheckRecovery);
    writer::Put(s.CurrentPlayState, play::kOffenseZone);
  } else if (Is(next, play::kDefenseZone)) {
    SetOffense(s, d);
    writer::Put(s.CurrentPlayState, play::kDefenseZone);
  } else if (Is(next, play::kNeutralZone)) {
    if (s.ReceiverPosition > 0) s.CallEntry = s.ReceiverPosition;
    SetOffense(s, d);
    writer::Put(s.CurrentPlayState, play::kNeutralZone);
  } else if (Is(next, play::kIcing)) {
    IcingCall(game, o);
  } else {
    writer::Put(s.CurrentPlayState, next);
    SetOffense(s, 1);
  }
  s.PbpLineSide(std::clamp(s.PbpLineCount, 0, kPbpLineCapacity)) = s.RandomEventFlag == 1 ? s.PlaySide : s.OffenseSide;
}

// PASS and MOVE-UP into the offensive zone.
void IntoOffensiveZone(Game& game) {
  GameState& s = game.State;
  const bool shooter = game.RandomInt(100) <= 30;
  writer::Put(s.CurrentPlayState, shooter && game.League.Rules.AllowOffensiveZonePlayCalls != 0 ? play::kOffenseShooter
                                                                                                : play::kOffenseZone);
}

// Returns true when the dispatch must run again for a rebound shot.
bool DispatchResult(Game& game, const PlayContext& ctx) {
  GameState& s = game.State;
  // The result is read once, as a code: no branch runs after another has begun.
  const int o = s.OffenseSide, d = s.DefenseSide;
  switch (ResultOf(s.CurrentPlayResult)) {
    case Result::PenaltyShot: writer::Put(s.CurrentPlayState, play::kPenaltyShot); break;
    case Result::Penalty: DispatchPenalty(game); break;
    case Result::Pass: IntoOffensiveZone(game); break;
    case Result::MoveUp:
      if (Is(s.CurrentPlayState, play::kDefenseZone)) writer::Put(s.CurrentPlayState, play::kNeutralZone);
      else if (Is(s.CurrentPlayState, play::kNeutralZone)) IntoOffensiveZone(game);
      break;
    case Result::OffenseZone: writer::Put(s.CurrentPlayState, play::kOffenseZone); break;
    case Result::OffenseShooter:
      writer::Put(s.CurrentPlayState,
                  game.League.Rules.AllowOffensiveZonePlayCalls != 0 ? play::kOffenseShooter : play::kOffenseZone);
      break;
    case Result::Offsides:
      if (!game.Services.Describe(game, Description::DescribeOffside)) {
        const int line = s.AddPbpLine("offside", o);
        s.PbpLineKind(line) = 2;
      }
      if (s.OffsideCalled == 1) FaceoffIn(s, play::kFaceoffDefensePrefix, s.PlaySide);
      else FaceoffIn(s, play::kFaceoffNeutralPrefix, d);
      break;
    case Result::Icing: IcingCall(game, o); break;
    case Result::Clear: ClearBranch(game); break;
    case Result::Goal:
    case Result::ClearGoal: GoalBranch(game, ctx); break;
    case Result::Save:
    case Result::ClearSave: return SaveBranch(game, ctx);
    case Result::Miss:
    case Result::Block: return MissBlockBranch(game);
    case Result::Turnover:
    case Result::TurnoverDefense:
    case Result::TurnoverNeutral:
    case Result::TurnoverRush: TurnoverBranch(game); break;
    case Result::NoPlay:
      if (!game.Services.Describe(game, Description::DescribeRunOutClock))
        s.AddPbpLine(City(game, o) + " lets the clock run out", o);
      break;
    default: break;
  }
  return false;
}

// ---------------------------------------------------------------- frame steps

}  // namespace

namespace {

// The tests of CheckClockRunningOut under 16 seconds, or after a skipped
// carrier line: out of line, so the usual play's passing over keeps none of
// their registers.
[[gnu::noinline]] void CheckClockRunningOutNearEnd(Game& game) {
  GameState& s = game.State;
  const PlayStateText& st = s.CurrentPlayState;
  PlayResultText& r = s.CurrentPlayResult;
  const long clock = s.ClockSeconds;
  const bool shooter = Is(st, play::kOffenseShooter), rush = Is(st, play::kRush), zone = Is(st, play::kOffenseZone);
  const bool neutral = Is(st, play::kNeutralZone);
  DrawCursor draws(game.Random);
  if (IsShotResult(r)) {
    int a = 6, b = 5;
    if (shooter) a = 2, b = 1;
    else if (rush) a = 3, b = 2;
    else if (zone) a = 4, b = 3;
    else if (neutral) a = 5, b = 4;
    // clock <= RandomInt(a) + b
    if (IntDrawAtLeast(draws, a, clock - b)) s.SkipCarrierLine = 1;
    if (!shooter && !rush && !zone) {
      // Both draws are made; past the largest limit neither is read.
      if (clock > (neutral ? 2 : 4)) {
        draws.Skip(2);
      } else {
        const int limit = neutral ? RandomInt(draws, 2) : RandomInt(draws, 3) + 1;
        const int second = neutral ? RandomInt(draws, 3) : RandomInt(draws, 2);
        if (clock <= limit && s.Period < game.League.Rules.Periods && second == 1) {
          s.SkipCarrierLine = 0;
          r.assign(play::kNoPlay);
        }
      }
    }
  }
  // A goal becomes a save and a save a miss only when the carrier's line is skipped.
  if (s.SkipCarrierLine != 1) {
    draws.Skip(2);
  } else {
    const bool goalToSave = RandomInt(draws, 10) <= 4;
    const bool saveToMiss = RandomInt(draws, 10) <= 6;
    if (Is(r, play::kGoal) && goalToSave) r.assign(play::kSave);
    if (Is(r, play::kSave) && saveToMiss) r.assign(play::kMiss);
  }
  const int sk = s.SkipCarrierLine;
  // No play when the clock is below e + base: e is drawn after a play in the
  // defence or neutral zone, base always.
  int eRange = 0, eAdd = 0;
  if (Is(s.PrevPlayState, play::kDefenseZone)) eRange = 2, eAdd = 3;
  else if (Is(s.PrevPlayState, play::kNeutralZone)) eRange = 2;
  int baseRange, baseAdd;
  if (rush) baseRange = 4, baseAdd = 2 - sk;
  else if (shooter) baseRange = 3, baseAdd = 1;
  else if (zone) baseRange = 4, baseAdd = 2 - sk;
  else if (neutral) baseRange = 4, baseAdd = 3 - 2 * sk;
  else baseRange = 6, baseAdd = 5 - 3 * sk;
  const int sumDraws = eRange > 0 ? 2 : 1;
  const long lowest = (eRange > 0 ? 1L + eAdd : 0L) + 1L + baseAdd;
  const long highest = (eRange > 0 ? static_cast<long>(eRange) + eAdd : 0L) + baseRange + baseAdd;
  if (clock >= highest) {
    draws.Skip(sumDraws);
  } else if (clock < lowest) {
    draws.Skip(sumDraws);
    r.assign(play::kNoPlay);
  } else {
    const int e = eRange > 0 ? RandomInt(draws, eRange) + eAdd : 0;
    const int base = RandomInt(draws, baseRange) + baseAdd;
    if (clock < e + base) r.assign(play::kNoPlay);
  }
  int m = 3, k = 10;
  if (shooter) m = 2, k = 4;
  else if (rush) m = 2, k = 5;
  else if (zone) m = 3, k = 7;
  else if (neutral) m = 3, k = 9;
  // clock < RandomInt(m) + k
  if (IntDrawAtLeast(draws, m, clock - k + 1)) s.ClockRunsOut = 1;
  if (sk == 1 && RandomInt(draws, 10) <= 9) s.ClockRunsOut = 1;
  if (Is(r, play::kNoPlay)) s.ClockRunsOut = 1;
  if (Is(r, play::kGoal)) s.ClockRunsOut = 0;
}

}  // namespace

// The period clock may run out during this play (computer-only and manual games alike).
// Every test compares the clock with a few seconds drawn from a small range, so
// away from the end of a period each is settled by the range alone and its
// draws are passed over; the generator still ends where the draws leave it.
void CheckClockRunningOut(Game& game) {
  GameState& s = game.State;
  // From 16 seconds on no draw's range reaches the clock (the largest bound
  // is the no-play test's 5 + 11): every test is settled, none changes the
  // result, and their draws are passed over together. A carrier line already
  // skipped still reads its two draws.
  if (s.ClockSeconds < 16 || s.SkipCarrierLine == 1) {
    CheckClockRunningOutNearEnd(game);
    return;
  }
  const PlayStateText& st = s.CurrentPlayState;
  const PlayResultText& r = s.CurrentPlayResult;
  std::uint64_t passed = 2 + 1;
  passed += Is(s.PrevPlayState, play::kDefenseZone) || Is(s.PrevPlayState, play::kNeutralZone) ? 2 : 1;
  // A shot passes over one draw more from an attacking state, three more from
  // any other; the result is a shot at about every other play, so the count
  // is worked out as a sum, with no jump.
  const std::uint64_t shot = IsShotResult(r) ? 1 : 0;
  const std::uint64_t attacking = IsOneOf(st, play::kOffenseShooter, play::kRush, play::kOffenseZone) ? 1 : 0;
  passed += shot * (3 - 2 * attacking);
  game.Random.Skip(passed);
  if (Is(r, play::kNoPlay)) s.ClockRunsOut = 1;
  if (Is(r, play::kGoal)) s.ClockRunsOut = 0;
}

namespace {

// OneInAfterDrawTest on a run, with the whole number read ahead first: it is
// seldom one, and then neither r nor whether the carrier's rate settles the
// test is read (that goes either way from carrier to carrier, where the one
// in n is a jump that is nearly always foreseen). Both draws are passed over
// together. The generator itself, while a script waits, takes them in turn.
template <class Gen, class Test>
[[gnu::always_inline]] inline bool OneInReadFirst(Gen& random, int n, bool never, bool surely, Test test) {
  if constexpr (std::is_same_v<Gen, RandomState>) {
    return OneInAfterDrawTest(random, n, never, surely, test);
  } else {
    bool pass = false;
    if (WholeIsOne(random.BitsAhead(2), n)) [[unlikely]]
      pass = !never && (surely || test(static_cast<double>(random.BitsAhead(1)) * (1.0 / 16777216.0)));
    random.Skip(2);
    return pass;
  }
}

void PruneAssists(Game& game) {
  GameState& s = game.State;
  const int o = s.OffenseSide;
  const bool manual = s.ManualEntry == 1;
  // Both pruning tests draw a value r and then a whole number, and test r only
  // after the whole number: a test settled by r's range (in most eras and for
  // most carriers) passes over the draws whose values it would not read.
  {
    const int year = std::clamp<int>(TeamOf(game, o).SeasonYear, kEraFirstYear, kEraLastYear);
    const double perGoal = game.League.EraTable(year).AstperGoal;
    const auto fewAssists = [&](double r) { return perGoal < 1 + 0.2 * r; };
    if (OneInAfterDrawTest(game.Random, 2, manual || !fewAssists(1.0), fewAssists(0.0), fewAssists))
      s.AssistSlot1 = s.AssistSlot2 = 0;
  }
  if (s.AssistSlot1 == s.CarrierSlot) s.AssistSlot1 = 0;
  if (s.AssistSlot2 == s.CarrierSlot) s.AssistSlot2 = 0;
  if (s.AssistSlot1 == s.AssistSlot2) s.AssistSlot1 = 0;
  const double goalRate = s.GoalRates(1, o, ValidSlot(s.CarrierSlot));
  if (Is(s.CurrentPlayCall, play::kPenetrate) && game.RandomInt(10) == 1 && !manual) {
    if (goalRate > 7 * game.Rnd()) {
      s.AssistSlot1 = s.AssistSlot2 = 0;
      s.AssistPick = s.SecondAssistPick = 0;
    }
  }
  const auto scorer = [&](double r) { return goalRate > 1 + 10 * r; };
  const bool never = manual || Is(s.CurrentPlayState, play::kRush) || !scorer(0.0);
  if (WithLocalRandom(game.Random,
                      [&](auto& random) { return OneInReadFirst(random, 10, never, scorer(1.0), scorer); })) {
    s.AssistSlot2 = 0;
    s.SecondAssistPick = 0;
  }
  SetText(s.AssistName1, NameOf(s, o, s.AssistSlot1));
  SetText(s.AssistName2, NameOf(s, o, s.AssistSlot2));
}

// A shot needs a shooter of the offense on the ice. The carrier normally is
// one; when he is not (an empty position after a thin roster's line change),
// the first skater of the offense on the ice shoots, and a side with nobody on
// the ice cannot shoot at all: the play ends without a result. Kept inside
// the play writer, its one caller, as ClearCallRewrite.
[[gnu::always_inline]] inline void EnsureShooter(Game& game) {
  GameState& s = game.State;
  PlayResultText& r = s.CurrentPlayResult;
  if (!IsOneOf(r, play::kGoal, play::kSave, play::kMiss, play::kBlock, play::kClearGoal, play::kClearSave)) return;
  const int o = s.OffenseSide;
  const int last = s.GoaliePulled(o) == 1 ? 6 : 5;
  // The carrier is nearly always on the ice: the places are compared as whole
  // numbers or-ed together, one test for all of them.
  const int c = s.CarrierSlot;
  int on = int{s.OnIce(o, 1) == c} | int{s.OnIce(o, 2) == c} | int{s.OnIce(o, 3) == c} | int{s.OnIce(o, 4) == c} |
           int{s.OnIce(o, 5) == c} | (int{s.OnIce(o, 6) == c} & int{last == 6});
  if ((on & int{c > 0}) != 0) return;
  for (int k = 1; k <= last; ++k) {
    if (s.OnIce(o, k) > 0) {
      s.CallEntry = k;
      s.CarrierSlot = s.OnIce(o, k);
      writer::Put(s.CarrierName, NameOf(s, o, s.CarrierSlot));
      return;
    }
  }
  r.assign(play::kNone);
}

void PlayLogTimeColumn(Game& game) {
  GameState& s = game.State;
  if (s.PlayLogCount < 1) return;
  PlayLogEntry& e = s.PlayLog(std::min(s.PlayLogCount, kPlayLogCapacity));
  if (!e.TimeIs("-----")) return;
  // The clock right-aligned in five columns (its last five characters when
  // longer), written straight into the column: no later step reads it.
  char buffer[kClockTextRoom];
  const std::string_view clock = PlayClockText(s, buffer);
  // A period's clock ends at the buffer's fifth byte, its minute digits shown
  // or not: the five bytes are read as one word and those in front of the text
  // are blanked by a mask, with no jump on its length.
  if (clock.data() + clock.size() == buffer + 5) [[likely]] {
    std::uint64_t word = 0;
    std::memcpy(&word, buffer, 5);
    const std::uint64_t front = (std::uint64_t{1} << (8 * (5 - clock.size()))) - 1;
    word = (word & ~front) | (0x2020202020ull & front);
    char time[8];
    std::memcpy(time, &word, sizeof word);
    e.SetTime(std::string_view(time, 5));
    return;
  }
  e.SetTime({std::string_view("     ").substr(0, 5 - std::min<std::size_t>(clock.size(), 5)),
                clock.substr(clock.size() - std::min<std::size_t>(clock.size(), 5))});
}

// Out of line: a few plays a game score, and the texts' temporaries would make
// every play save and restore registers only to pass the test.
[[gnu::noinline]] void WriteGoalTimeTexts(Game& game) {
  GameState& s = game.State;
  FormatGoalTime(game);
  // The period and the clock right-aligned in five columns, put in front of the
  // goal's summary line and its scoreboard text in their own buffers.
  const std::string t = Str(s.Period) + " " + Right("     " + s.ClockText, 5);
  std::string& line = s.ScoringSummary(std::min(s.ScoringSummaryCount, kGoalCapacity));
  line.insert(0, " ").insert(0, t);
  s.GoalieSavesText.insert(0, " ").insert(0, TrimView(t));
}

[[gnu::always_inline]] inline void GoalTimeTexts(Game& game) {
  const GameState& s = game.State;
  if (Is(s.CurrentPlayResult, play::kGoal) && s.ScoringSummaryCount >= 1) WriteGoalTimeTexts(game);
}

void PenaltyTimeText(Game& game) {
  GameState& s = game.State;
  if (!Is(s.CurrentPlayResult, play::kPenalty) || s.AllComputer != 0) return;
  FormatGoalTime(game);
  s.PenaltyText += (s.PenaltyEvent == 1 || s.PenaltyEvent == 2) ? " , time of the penalties , " : " , time of the penalty , ";
  if (s.ElapsedMinutes != 0) s.PenaltyText += Str(s.ElapsedMinutes) + (s.ElapsedMinutes == 1 ? " minute " : " minutes ");
  if (s.ElapsedSeconds != 0) s.PenaltyText += Str(s.ElapsedSeconds) + (s.ElapsedSeconds == 1 ? " second " : " seconds ");
}

// Out of line: the test below passes at a few rushes a game.
[[gnu::noinline]] void DrawPenaltyShotOnRush(Game& game) {
  GameState& s = game.State;
  if (game.RandomInt(1000) == 1) writer::Put(s.CurrentPlayResult, play::kResultPenaltyShot);
  int limit = 0;
  if (Is(s.CurrentRush, play::kRushBreakaway)) limit = 20;
  else if (Is(s.CurrentRush, play::kRush2On1) || Is(s.CurrentRush, play::kRush3On1)) limit = 7;
  else if (Is(s.CurrentRush, play::kRush3On2)) limit = 3;
  if (limit > 0 && game.RandomInt(1000) <= limit) writer::Put(s.CurrentPlayResult, play::kResultPenaltyShot);
  if (Is(s.CurrentPlayResult, play::kResultPenaltyShot)) s.PenaltyShots += 1;
}

[[gnu::always_inline]] inline void PenaltyShotOnRush(Game& game) {
  const GameState& s = game.State;
  if (s.ManualEntry == 1 || !Is(s.CurrentPlayState, play::kRush) || Is(s.CurrentPlayResult, play::kPenalty) ||
      s.DelayedPenaltyState != 0 || s.GoaliePulled(1) == 1 || s.GoaliePulled(2) == 1)
    return;
  DrawPenaltyShotOnRush(game);
}

// A power-play goal does not stand while the short side's coincidental
// penalty is about to end and a plain penalty runs beside it.
void RefusePowerPlayGoal(Game& game) {
  GameState& s = game.State;
  const int o = s.OffenseSide, d = GameState::OtherSide(o);
  if (s.ManualEntry == 1 || !Is(s.CurrentPlayResult, play::kGoal) || s.Skaters(d) >= s.Skaters(o)) return;
  bool ending = false, plain = false;
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    if (!s.IsGamePlayer(d, slot)) continue;
    if (s.CoincidentalPenalty(d, slot) != 0 && s.PenaltySeconds(d, slot) < 30) ending = true;
    if (s.CoincidentalPenalty(d, slot) == 0 && s.PenaltySeconds(d, slot) > 0) plain = true;
  }
  if (ending && plain) writer::Put(s.CurrentPlayResult, play::kSave);
}

// Kept inside the play writer, its one caller: a call of its own costs more
// than its few tests.
[[gnu::always_inline]] inline void ClearCallRewrite(Game& game) {
  GameState& s = game.State;
  if (s.ManualEntry == 1) return;
  const int d = GameState::OtherSide(s.OffenseSide);
  const bool goalieIn = s.GoaliePulled(d) == 0;
  if (Is(s.CurrentPlayCall, play::kClear) && goalieIn && !Is(s.CurrentPlayState, play::kDefenseZone) &&
      !Is(s.CurrentPlayState, play::kNeutralZone))
    writer::Put(s.CurrentPlayResult, play::kResultClear);
  if ((Is(s.FaceoffLabel, play::kDefenseZone) || Is(s.FaceoffLabel, play::kNeutralZone)) &&
      Is(s.CurrentPlayResult, play::kResultClear) && s.ClockSeconds > 60 && goalieIn) {
    if (game.RandomInt(25000) == 1) writer::Put(s.CurrentPlayResult, play::kClearGoal);
    if (game.RandomInt(100) == 1) writer::Put(s.CurrentPlayResult, play::kClearSave);
  }
}

void RecordGoalieAppearances(GameState& s) {
  for (int side = 1; side <= 2; ++side) {
    const int g = s.OnIce(side, 6);
    const int n = std::clamp(s.SideCounterB(side), 0, kRosterSlots);
    // The goalie in net is mostly the last one listed, or the net is empty:
    // one test of the facts and-ed as whole numbers settles it first, where a
    // jump on each went either way from one side to the other.
    if (int{g <= 0} | (int{n >= 1} & int{s.GameCounterA(side, n) == g})) continue;
    const PlayerRecord& p = s.SidePlayers(side, g);
    if (!(p.Stats(3).Saves > 0 || p.Stats(3).GA > 0 || p.Position(5) == 1)) continue;
    bool listed = false;
    for (int i = 1; i < n && !listed; ++i) listed = s.GameCounterA(side, i) == g;
    if (!listed && n < kRosterSlots) {
      s.SideCounterB(side) = n + 1;
      s.GameCounterA(side, n + 1) = g;
    }
  }
}

void ClearPerPlayFlags(Game& game) {
  GameState& s = game.State;
  s.PrevOffenseSide = s.OffenseSide;
  s.ConcedingSide = s.DefenseSide;
  s.SkipCarrierLine = 0;
  s.DumpOrClearDone = 0;
  s.AfterWhistleScrum = 0;
  s.PenaltyName.clear();
  s.InjuryLine.clear();
  s.BrokenStickPending = 0;
  s.NoBrokenStick = 0;
  s.MissedShotDescribed = 0;
  s.FightOnPlay = 0;
  s.CurrentRebound.clear();
  s.ReboundZone.clear();
  s.PauseAfterPlay = 0;
  s.TurnoverSide = 0;
  s.ClockRunsOut = 0;
  s.PeriodEndDescribed = 0;
  s.ZonePassPlay = 0;
  s.DisplayChoice = 0;
  s.TurnoverTeamSide = 0;
  s.TakeawaySide = 0;
  s.CurrentShotKind.clear();
  s.PassReceiverSlot = 0;
  s.LastAssistName.clear();
  s.LastNamed.clear();
  s.GreatSaveMade = 0;
  s.ShotAttemptFlag = 0;
  // The descriptions tell each of these once per play.
  s.SkipCarryUpIce = s.SkipCarrierContinues = s.PassFailed = 0;
  s.NeutralAdvanceFlag = s.AdvanceDescribed = s.DumpDescribed = s.VideoPlayer2Slot = 0;
  s.MissedShotOutOfPlay = s.ShotLineWritten = s.TurnoverDescribed = s.DelayedPenaltyDescribed = 0;
  s.PendingDelayedPenalty = s.DeflectionDescribed = s.DescIndex = s.ReviewPending = s.PuckBattleDescribed = 0;
  s.ShotLineName.clear();
  s.WithPuckText.clear();
  s.ReceiverName.clear();
  if (s.ManualEntry != 1) {
    s.ManualName.clear();
    s.PenalizedName.clear();
  }
  s.NewPenaltyThisPlay.Fill(0);
  s.SideCounter.Fill(0);
  s.PenaltyMinutesCalled = 0;
  s.PenaltyCountThisPlay = s.PenaltyCalled(1) + s.PenaltyCalled(2);
  SetText(s.PrevPlayState, s.CurrentPlayState);
  SetText(s.NextZone, play::kDefenseZone);
  // The second coin is even odds and the call's entry goes from play to play:
  // the kind is a sum of flags times their kinds, with no jump (by the left
  // entry 1 away and 2 at home, by the right 2 away and 1 at home, else drawn).
  const int drawn = game.RandomInt(2);
  const int byEntry = game.RandomInt(2) == 1 ? 1 : 0;
  const int away = s.OffenseSide == 2 ? 1 : 0;
  const int entry = s.CallEntry;
  const int left = (entry == 1) | (entry == 4), right = (entry == 2) | (entry == 5);
  const int entryKind = left * (2 - away) + right * (1 + away) + (1 - left - right) * drawn;
  s.FormationKind = drawn + byEntry * (entryKind - drawn);
}

}  // namespace

// Who joins a rush after a turnover: each attacker by his shooting and passing,
// his rush tendency and his position; then the kind of rush by the number who
// joined, the defenders who are back and the attackers' spots. The draw is
// repeated until a believable rush stands; a side where nobody can join (every
// stick lost) gets a two-on-one after a bounded number of tries.
//
// The draws run on a register copy of the generator (the generator itself
// while a script waits). A forward and a defenceman read different draws of
// the same fixed order: the tests of the other kind of attacker are passed
// over, and each kind has its own loop, so the kind is never tested.
namespace {

// Whether the attacker in slot p (a forward when kForward) joins.
template <bool kForward, class Gen>
[[gnu::always_inline]] inline int JoinsRush(const GameState& s, Gen& random, int o, int p) {
  const PlayerRecord& pl = s.SidePlayers(o, p);
  const double t = 1 + 0.2 * (pl.RushTendency - 3);
  const double shots = s.ShotRates(1, o, p);
  const double assists = s.AssistRates(1, o, p);
  const auto evenOf = [](int k) { return k % 2 == 0 ? k : k + 1; };
  int f = 0;
  {
    const double r = random.Rnd();
    if (RandomInt(random, 2) == 1 && shots > t * (5 + 15 * r)) f = 1;
  }
  if (shots > 8 + 8 * random.Rnd()) f = 1;
  {
    const double r = random.Rnd();
    if (RandomInt(random, 2) == 1 && assists > t * (1 + 6 * r)) f = 1;
  }
  if constexpr (kForward) {
    if (RandomIntIsOne(random, std::max(evenOf(static_cast<int>(3 * t)), 1))) f = 1;
    random.Skip(1 + 2);  // the defenceman's chance and his doubt
  } else {
    random.Skip(1);  // the forward's chance
    if (RandomIntIsOne(random, std::max(evenOf(static_cast<int>(6 * t)), 1))) f = 1;
    const double r = random.Rnd();
    const int coin = RandomInt(random, 2);
    if (coin == 1 && shots + assists > t * (2 + 10 * r)) {
      if (t * (8 + 8 * random.Rnd()) > shots + assists) f = 0;
      const int d10 = RandomInt(random, 10);
      const bool mostly = RandomInt(random, 3) <= 2;
      if (pl.Year <= d10 + 1965 && mostly) f = 0;
    }
  }
  if (RandomIntIsOne(random, 10)) f = 0;
  // Drawn for every attacker, read only for a forward three on three.
  if (kForward && s.Skaters(o) == 3) {
    if (RandomIntIsOne(random, 10)) f = 1;
  } else {
    random.Skip(1);
  }
  if constexpr (kForward) {
    random.Skip(2);  // the defenceman's passing doubt
  } else {
    const double r = random.Rnd();
    const int d10 = RandomInt(random, 10);
    if (d10 <= 9 && assists < 2 * t * r) f = 0;
  }
  if (RandomIntIsOne(random, 1000)) f = 1;
  if (p == s.ManualSlot) f = 1;
  return f;
}

template <bool kForward, class Gen>
[[gnu::always_inline]] inline void FlagRushAttackers(GameState& s, Gen& random, int o, int first, int last) {
  for (int pos = first; pos <= last; ++pos) {
    const int p = s.OnIce(o, pos);
    if (p <= 0 || p > kRosterSlots || s.NoStick(o, p) == 1) continue;
    s.DisplayFlags(pos) = JoinsRush<kForward>(s, random, o, p);
  }
}

template <class Gen>
[[gnu::always_inline]] inline void ComposeRushWith(Game& game, Gen& random) {
  GameState& s = game.State;
  const int o = ValidSide(s.OffenseSide);
  const int d = GameState::OtherSide(o);
  const auto ri = [&](int n) { return RandomInt(random, n); };
  int n = 0;
  bool stands = false;
  for (int attempt = 0; attempt < 200 && !stands; ++attempt) {
    s.DisplayFlags.Fill(0);
    FlagRushAttackers<true>(s, random, o, 1, 3);
    FlagRushAttackers<false>(s, random, o, 4, 5);
    n = 0;
    for (int pos = 1; pos <= 5; ++pos) n += s.DisplayFlags(pos);
    const int few = ri(2);
    const int often = ri(100);
    if (s.Skaters(o) > 2 && n <= few && often <= 95) continue;
    const int d100 = ri(100);
    const int d35 = ri(35);
    stands = n > 0 && !(n <= 2 && d100 <= d35);
  }
  if (!stands) {
    // Nobody could join: the two forwards with sticks nearest the middle go.
    s.DisplayFlags.Fill(0);
    n = 0;
    for (int pos : {2, 1, 3, 4, 5})
      if (n < 2 && s.OnIce(o, pos) > 0 && s.NoStick(o, s.OnIce(o, pos)) == 0) {
        s.DisplayFlags(pos) = 1;
        ++n;
      }
    if (n == 0) n = 2;
  }
  switch (n) {
    case 1: s.CurrentRush.assign(play::kRushBreakaway); break;
    case 2: s.CurrentRush.assign(play::kRush2On1); break;
    case 3:
      if (ri(3) == 1) s.CurrentRush.assign(play::kRush3On1);
      else s.CurrentRush.assign(play::kRush3On2);
      break;
    case 4: s.CurrentRush.assign(play::kRush4On1); break;
    default: s.CurrentRush.assign(play::kRush5On1); break;
  }
  // The defenders who are back.
  const bool threeOnThree = s.Skaters(1) == 3 && s.Skaters(2) == 3;
  s.LineChanged(d, 4) = s.LineChanged(d, 5) = 1;
  if (threeOnThree) s.LineChanged(d, 5) = 0;
  if (Is(s.CurrentRush, play::kRush2On1) || Is(s.CurrentRush, play::kRush3On1)) {
    s.LineChanged(d, ri(2) + 3) = 0;
    if (threeOnThree) s.LineChanged(d, 4) = 1;
  }
  if (Is(s.CurrentRush, play::kRushBreakaway)) {
    s.LineChanged(d, 4) = s.LineChanged(d, 5) = 0;
    for (int pos = 1; pos <= 6; ++pos)
      if (s.DisplayFlags(pos) == 1) s.NextCarrierSlot = s.OnIce(o, pos);
  }
  for (int pos = 1; pos <= 5; ++pos) s.SetPlayPosition(pos) = ri(2) + 2;
}

// The same on the generator itself, while a script waits.
[[gnu::noinline]] void ComposeRushOnGenerator(Game& game) { ComposeRushWith(game, game.Random); }

}  // namespace

void ComposeRush(Game& game) {
  if (game.Random.Scripting()) [[unlikely]] {
    ComposeRushOnGenerator(game);
  } else {
    LocalRandom random(game.Random);
    ComposeRushWith(game, random);
  }
  game.Services.DescribeAttackerPositions(game);
}

void GoalieAssistChance(Game& game) {
  GameState& s = game.State;
  PlayResultText& r = s.CurrentPlayResult;
  s.SkipPassLine = 0;
  // Three draws every play (the half, the assists to reach and the one in 15
  // that goes anyway), each read only once the tests before it have passed:
  // the draws after a failed test are passed over. All of it leads only to an
  // outlet pass out of a save or a dump-in the goalie played, which the play
  // before tells: after any other play the draws are passed over at once.
  const int goaliePass = int{Is(s.PrevResult, play::kSave)} & int{Is(s.SaveFollowUp, play::kGoaliePass)};
  const int dumpOutlet = int{Is(s.PrevResult, play::kTurnover)} & int{s.DumpChaseFlag == 1};
  const int outlets = goaliePass + dumpOutlet;
  if ((int{s.ManualEntry == 1} | int{outlets == 0}) != 0) {
    game.Random.Skip(3);
    return;
  }
  const int o = s.OffenseSide;
  // Whether a candidate is named and on the ice goes either way from play to
  // play: the five places are compared as whole numbers or-ed together, one
  // test for all of them and the goalie, where a search stopped at a jump.
  const int c = s.AssistCandidate;
  const int g = s.OnIce(o, 6);
  const int candidateOn = (int{s.OnIce(o, 1) == c} | int{s.OnIce(o, 2) == c} | int{s.OnIce(o, 3) == c} |
                           int{s.OnIce(o, 4) == c} | int{s.OnIce(o, 5) == c}) &
                          int{c > 0} & int{g >= 1};
  if (candidateOn == 0 || play::IsFaceoffState(s.FaceoffLabel)) {
    game.Random.Skip(3);
    return;
  }
  if (game.RandomInt(100) > 50 || !IsShotResult(r)) {
    game.Random.Skip(2);
    return;
  }
  const int assists = game.RandomInt(3);
  if (PlayerOf(s, o, g).Stats(1).Assists >= assists) {
    game.Random.Skip(1);
  } else if (game.RandomInt(15) != 1) {
    return;
  }
  for (int times = outlets; times > 0; --times) {
    const bool passer = PlayerOf(s, o, g).Passing >= game.RandomInt(10);
    const bool beaten = game.RandomInt(3) == 1;
    if (passer && beaten) r.assign(play::kGoal);
    if (game.RandomInt(30) == 1) r.assign(play::kGoal);
    s.SkipPassLine = 1;
    s.AssistSlot2 = g;
    s.AssistSlot1 = s.AssistCandidate;
    writer::Put(s.DescName, NameOf(s, o, s.AssistSlot1));
  }
}


void WritePlayLogEntry(Game& game, bool rebound) {
  GameState& s = game.State;
  const int o = s.OffenseSide, d = s.DefenseSide;
  SetText(s.CarrierName, NameOf(s, o, s.CarrierSlot));
  PlayLogEntry& e = s.NextPlayLogEntry();
  e.Period = static_cast<std::uint8_t>(std::clamp(s.Period, 0, 255));
  e.SetTime("-----");
  e.SetTeam({FieldRaw(TeamOf(game, o).Abbrev)});
  std::string_view tag = "EV";
  if (s.Skaters(o) > s.Skaters(d)) tag = "PP";
  if (s.Skaters(o) < s.Skaters(d)) tag = "PK";
  if (!rebound && EmptyNetFor(s, d)) tag = "EN";
  e.SetStrengthTag(tag);
  const PlayResultText& r = s.CurrentPlayResult;
  if (Is(r, play::kMiss)) {
    e.SetEvent("Shot");
    e.SetDetail({s.CarrierName, "(miss)"});
  } else if (Is(r, play::kSave) || Is(r, play::kClearSave)) {
    e.SetEvent("Shot");
    e.SetDetail({s.CarrierName, "(save-", s.DefenderName, ")"});
  } else if (Is(r, play::kBlock)) {
    e.SetEvent("Shot");
    e.SetTeam({FieldRaw(TeamOf(game, d).Abbrev)});
    e.SetDetail(s.CarrierName);
  } else if (Is(r, play::kGoal) || Is(r, play::kClearGoal)) {
    e.SetEvent("GOAL");
    e.SetDetail(s.CarrierName);
  }
}


#ifdef KVX_CHECK_WATCHES
namespace {
// The marks left standing are those of the players in PrevOnIce, and their
// slots those noted for each side; anything else means a writer of the marks
// did not drop the note.
void CheckOnIceMarks(const GameState& s) {
  for (int side = 0; side <= 2; ++side) {
    std::uint64_t marked = 0;
    if (side >= 1)
      for (int k = 1; k <= 6; ++k) {
        const int slot = s.PrevOnIce(side, k);
        if (slot >= 1 && slot <= kRosterSlots) marked |= std::uint64_t{1} << slot;
      }
    bool same = side == 0 || s.OnIceMarkSlots[static_cast<std::size_t>(side)] == marked;
    for (int slot = 0; slot <= kRosterSlots; ++slot) same = same && s.OnIceFlag(side, slot) == ((marked >> slot) & 1);
    if (!same) {
      std::fprintf(stderr, "on-ice marks: changed without dropping OnIceMarksKept\n");
      std::abort();
    }
  }
}
}  // namespace
#endif

// Notes the players on the ice before the play (PrevOnIce), marks them in
// OnIceFlag and has the clock watch their fatigue. Most plays have the players
// of the play before: their marks, which nothing else writes between plays,
// then stand as they are (OnIceMarksKept, dropped by a restore of the marks).
void MarkPlayersOnIce(GameState& s) {
  // Positions 1..6 of every side lie together: (0, 1) .. (2, 6). Side 0 is
  // never on the ice, and its positions are never noted, so they only ever
  // send a play down the full road.
  constexpr std::size_t first = decltype(s.OnIce)::Index(0, 1), last = decltype(s.OnIce)::Index(2, 6);
  static_assert((last - first + 1) % 2 == 0);
  // Two places a word: nine words' differences or-ed, tested once.
  std::uint64_t changed = s.OnIceMarksKept == 1 ? 0u : 1u;
#pragma GCC unroll 9
  for (std::size_t i = first; i <= last; i += 2) {
    std::uint64_t now, before;
    std::memcpy(&now, &s.OnIce.items[i], sizeof now);
    std::memcpy(&before, &s.PrevOnIce.items[i], sizeof before);
    changed |= now ^ before;
  }
  if (changed == 0) {
#ifdef KVX_CHECK_WATCHES
    CheckOnIceMarks(s);
#endif
    for (int side = 1; side <= 2; ++side) s.FatigueWatch[static_cast<std::size_t>(side)] |= s.OnIceMarkSlots[static_cast<std::size_t>(side)];
    return;
  }
  ZeroFill(s.OnIceFlag);
  for (int side = 1; side <= 2; ++side) {
    std::uint64_t marked = 0;
    for (int k = 1; k <= 6; ++k) {
      const int slot = s.OnIce(side, k);
      s.PrevOnIce(side, k) = slot;
      if (slot >= 1 && slot <= kRosterSlots) {
        s.OnIceFlag(side, slot) = 1;
        marked |= std::uint64_t{1} << slot;
      }
    }
    s.OnIceMarkSlots[static_cast<std::size_t>(side)] = marked;
    s.FatigueWatch[static_cast<std::size_t>(side)] |= marked;
  }
  s.OnIceMarksKept = 1;
}

void WritePlayByPlay(Game& game, bool manpowerStands) {
  GameState& s = game.State;
  PlayResultText& r = s.CurrentPlayResult;

  s.NoShotVideo = !Is(s.PlayUntil, play::kPlayUntilNone) ? 1 : 0;
  if (s.ManualEntry == 1) {
    s.PenaltyEvent = s.ManualPenaltyEvent;
    if (s.ManualEntrySide > 0 && s.ManualEntrySlot > 0) r.assign(play::kNone);
  }
  ResetPlayState(game);
  if (s.ManualEntry == 1 && Is(r, play::kInjury)) {
    s.PlayTime = 0;
    writer::Put(s.CurrentPlayState, play::kFaceoffCenter);
  }
  s.AllComputer = (Is(s.SideCoach(1), play::kComputerCoach) && Is(s.SideCoach(2), play::kComputerCoach) &&
                   game.Setup.Computer == 0)
                      ? 1
                      : 0;
  SetSkaterCountText(s);
  for (int side = 1; side <= 2; ++side)
    if (s.SideGameFlags(side) == 0) s.SideGameFlags(side) = s.OnIce(side, 6);
  if (s.AllComputer == 0) HidePlayCallPanels(game);
  MarkGrudges(game);
  // Overtime skaters back from the box are kept only until the next faceoff.
  // Late in a game whether the play starts at a faceoff goes either way: the
  // three counts are kept or zeroed by a mask, with no jump.
  {
    const int keep = -(int{s.Period >= game.League.Rules.Periods} & int{!play::IsFaceoffState(s.CurrentPlayState)});
    for (int& count : s.ManpowerTable) count &= keep;
  }
  if (s.OffenseSide < 1 || s.OffenseSide > 2) SetOffense(s, 1);
  s.GoalieChange = 0;
  s.CallEntry = std::clamp(s.CallEntry, 0, 6);
  if (s.OnIce(s.OffenseSide, s.CallEntry) == 0 || s.CallEntry == 0) {
    s.CallEntry = game.RandomInt(2) == 1 ? 5 : 4;
    s.CarrierSlot = s.OnIce(s.OffenseSide, s.CallEntry);
  }
  if (Is(r, play::kDelay)) return;
  if (s.AllComputer == 1 && Is(r, play::kPenalty) && s.PbpLineCount > 12) r.assign(play::kTurnover);
  SetText(s.PlayStartState, s.CurrentPlayState);
  s.PlayBoxRepeat = 0;
  s.LineChangePenalty = 0;
  s.HitterSlot = 0;
  RefusePowerPlayGoal(game);
  RecordGoalieAppearances(s);
  ClearCallRewrite(game);
  if (!s.PbpPrefix.noted) NotePlayLinePrefix(game);
  s.DefenseSide = GameState::OtherSide(s.OffenseSide);
  const int namedSide = s.DefenseSide, namedGoalie = s.OnIce(namedSide, 6);
  SetText(s.DefenderName, NameOf(s, namedSide, namedGoalie));

  // Penalties decided in the writer: over the glass, goalie penalties, the
  // penalty shot on a rush, the course of a running delayed penalty and the
  // coincidental marks.
  DecideOverTheGlass(game);
  DecideGoaliePenalty(game);
  if (play::IsFaceoffState(s.CurrentPlayState)) s.LineMode.Fill(0);
  PenaltyShotOnRush(game);
  if (s.DelayedPenaltyState == 1) {
    s.DelayedPenaltyState = 2;
    s.HitOnPlay = 0;
  }
  if (s.DelayedPenaltyState > 0 && Is(r, play::kTurnoverRush)) r.assign(play::kTurnover);
  DecideCoincidentalMarks(game);
  if (Is(r, play::kTurnoverRush)) {
    for (int k = 1; k <= 5; ++k) {
      const int p = s.OnIce(s.DefenseSide, k);
      if (p > 0 && s.NoStick(s.DefenseSide, p) == 1) r.assign(play::kTurnover);
    }
  }

  GoalieAssistChance(game);

  PickPenaltyParticipants(game);
  DecideInstigator(game);
  StartDelayedPenalty(game);

  s.PlaySide = s.OffenseSide;
  s.FaceoffDone = s.DefenseSide;
  s.PrevCarrierSlot = s.CarrierSlot;
  s.LastAssist1 = s.AssistSlot1;
  s.LastAssist2 = s.AssistSlot2;
  s.LastCallEntry = s.CallEntry;
  if (s.AllComputer == 0 && Is(s.PlayUntil, play::kPlayUntilNone)) s.PbpWritten = 1;
  // In regulation an update that stands gives the same again; in overtime the
  // update carries counts over from its last run and is made each time.
  if (!manpowerStands || s.Period > game.League.Rules.Periods)
    game.Services.UpdateManpowerState(game);
  else if constexpr (kChecksWatches)
    CheckManpowerStands(game);
  {
    const int o = s.OffenseSide, d = s.DefenseSide;
    // Views of the texts themselves: a pick among pointers would be measured
    // again at every play.
    using namespace std::string_view_literals;
    const std::string_view suffix = s.Skaters(o) > s.Skaters(d)   ? " - Power Play"sv
                                    : s.Skaters(o) < s.Skaters(d) ? " - Shorthanded"sv
                                                                  : ""sv;
    SetText(s.StrengthSuffix, suffix);
  }
  ClearPerPlayFlags(game);
  SetInfractionPresets(game);
  DrawHitChance(game);
  for (int side = 1; side <= 2; ++side) s.ExtraAttacker(side) = s.GoaliePulled(side) == 1 ? 1 : 0;
  s.ShotOnEmptyNet = EmptyNetFor(s, s.DefenseSide) && IsShotResult(r) ? 1 : 0;
  s.AdvantageSide = s.Skaters(1) > s.Skaters(2) ? 1 : s.Skaters(2) > s.Skaters(1) ? 2 : 0;
  for (int side = 1; side <= 2; ++side) s.PlaySkaters(side) = s.Skaters(side);
  MarkPlayersOnIce(s);
  if (Is(s.CurrentPlayState, play::kRush)) {
    PickAssists(game);
    s.DefenseSide = GameState::OtherSide(s.OffenseSide);
    writer::Put(s.CarrierName, NameOf(s, s.OffenseSide, s.CarrierSlot));
    game.Services.Describe(game, Description::DescribeRushAdvance);
  }
  s.RushCarrierSlot = 0;
  s.RushText.clear();
  s.DefenseSide = GameState::OtherSide(s.OffenseSide);
  if (Is(s.GameOver, "Y") || Is(s.GameDone, "Y")) return;
  s.AssistPick = 0;
  s.SecondAssistPick = 0;

  PruneAssists(game);
  const int o = s.OffenseSide, d = s.DefenseSide;
  SetText(s.CarrierName, NameOf(s, o, s.CarrierSlot));
  // Nothing else writes the defending goalie's name: it is copied again only
  // when the steps above changed the side or its goalie.
  if (d != namedSide || s.OnIce(d, 6) != namedGoalie) SetText(s.DefenderName, NameOf(s, d, s.OnIce(d, 6)));
  s.OffenseGoalieSide = ValidSide(o);
  s.OffenseGoalieSlot = writer::ValidSlot(s.OnIce(o, 6));
  EnsureShooter(game);
  PlayContext ctx;
  ctx.defGoalie = s.GoaliePulled(d) == 0 ? s.OnIce(d, 6) : 0;

  if (s.ManualEntry != 1) CheckClockRunningOut(game);
  // The result as a code for the tests up to the dispatch (the log entry does
  // not change it).
  Result result = WriteLeadIn(game);
  if (s.ShotOnEmptyNet == 1 &&
      (result == Result::ClearSave || (result == Result::Save && s.ManualEntry != 1))) {
    r.assign(play::kMiss);
    result = Result::Miss;
  }

  if (IsOneOf(result, Result::Miss, Result::Save, Result::ClearSave, Result::Goal, Result::ClearGoal, Result::Block,
              Result::Turnover, Result::TurnoverNeutral, Result::TurnoverDefense, Result::TurnoverRush))
    WritePlayLogEntry(game, false);
  if (IsOneOf(result, Result::Goal, Result::Save, Result::Miss, Result::Block)) {
    // The shot description may turn the shot into a deflection: a new
    // shooter, new assists and a new result that the dispatch below reads.
    // The shot line's video mark, like the play's video list, is kept only for
    // a play a human coach follows.
    const bool video = s.AllComputer != 1;
    if (game.Services.Describe(game, Description::DescribeShotAttempt)) {
      if (video) s.VideoCarrier(std::clamp(s.PbpLineCount, 0, kPbpLineCapacity)) = s.CarrierSlot;
    } else {
      const int line = s.AddPbpLine(s.CarrierName + " shoots", o);
      if (video) s.VideoCarrier(line) = s.CarrierSlot;
      CountScoringChance(game);
    }
  } else if (IsOneOf(result, Result::ClearGoal, Result::ClearSave)) {
    writer::Put(s.CurrentShotKind, play::kShotClearGoal);
  }

  bool again = true;
  for (int pass = 1; again && pass <= 8; ++pass) {
    if (pass > 1) {
      WritePlayLogEntry(game, true);
      s.DescState = 1;
      s.VideoPlayer2Slot = 1;
    }
    CountHit(game);
    again = DispatchResult(game, ctx);
  }

  CloseNextPlayState(game);
  AddDelayedPenaltyAttacker(game);
  CheckCheapShot(game);
  CheckInjury(game);
  s.LastPlayLoose = LeavesPuckLoose(s.CurrentPlayResult) ? 1 : 0;
  if (s.ClockRunsOut == 1 && s.PeriodEndDescribed == 0) {
    game.Services.DescribeEndOfPeriod(game);
    s.PeriodEndDescribed = 1;
  }
  ComputePlayTime(game);
  StampVideoClock(game);
  AddOneMinuteNote(game);
  PenaltyTimeText(game);
  GoalTimeTexts(game);
  PlayLogTimeColumn(game);
  RunPenaltyBoxClock(game);
  WriteClosingLines(game);
  FinishPlayNarration(game);
}

}  // namespace kvx
