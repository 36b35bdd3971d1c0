// Injuries in play. A replayed season lets each player miss about as many games
// as he missed in his real season: a player who has played more of the replay
// than his real share owes games, which makes injuries, and long ones, likelier.

#include "engine/Injuries.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/Game.h"
#include "engine/PlayStates.h"
#include "engine/WriterHelpers.h"
#include "league/NameTables.h"
#include "platform/text/Basic.h"

namespace kvx {

namespace {

using writer::TeamOf;

// Overtime losses are counted apart from losses, so all four must be summed to get the games a
// club has played.
int TeamGames(const TeamRecord& t) { return t.Wins + t.Losses + t.Ties + t.OverTimeLosses; }

// The clamp keeps a missing or wild year inside the table: year 0 reads the entry for 1900.
const EraRecord& EraOf(const Game& game, int year) { return game.League.EraTable(std::clamp(year, 1900, 2050)); }

// A nonzero league-wide setting overrides the durability of every player; zero means each keeps
// his own.
int Durability(const Game& game, const PlayerRecord& p) {
  return game.League.Rules.UniversalDurability != 0 ? game.League.Rules.UniversalDurability : p.Durability;
}

bool StartsWith(const std::string& s, std::string_view p) { return s.compare(0, p.size(), p) == 0; }

// Callers pass 5 as `last` to search the skaters alone, since position 6 holds the goalie or, when
// he is pulled, the extra attacker.
bool OnIcePosition(const GameState& s, int side, int slot, int last) {
  for (int k = 1; k <= last; ++k)
    if (s.OnIce(side, k) == slot) return true;
  return false;
}

// Players of a side's club on the season's injury list.
int InjuryListCount(const GameState& s, int side) {
  int n = 0;
  for (int slot = 1; slot <= kRosterSlots; ++slot)
    if (s.IsGamePlayer(side, slot) && s.SidePlayers(side, slot).InjuredUntilMonth != 0) ++n;
  return n;
}

// Pace of a player; `year` is the season year used for the era's games.
void Pace(Game& game, int side, int slot, int year) {
  GameState& s = game.State;
  const PlayerRecord& p = s.SidePlayers(side, slot);
  const TeamRecord& t = TeamOf(game, side);
  const int L = s.ScheduledGames(side);
  const int G = TeamGames(t);
  const int eraGames = EraOf(game, year).g;
  // Scales the era's season to this schedule, so a 41-game replay of an 82-game era halves the
  // games to be missed. An era entry without games gives 1 instead of a division by zero.
  s.PaceRatio = eraGames > 0 ? static_cast<double>(L) / eraGames : 1;
  // Games he has missed so far in the replay: the club's games less his own.
  s.PaceTotal = G - p.Stats(2).GP;
  const int u = game.League.Rules.UniversalDurability;
  s.PaceRemaining = u > 0 ? CInt((10 - u) * eraGames * s.PaceRatio) : CInt((eraGames - p.Stats(1).GP) * s.PaceRatio);
  // What he still has to miss. With 82 games in both seasons and 70 really played, he is due to
  // miss 12; if the club has played 40 and he 35, he has missed 5 and owes 7. A negative value
  // means he has already missed too many.
  s.PaceDiff = s.PaceRemaining - s.PaceTotal;
  s.PaceGames = L - G;
}

// The pace injury of one random skater of side `side`: true when he is hurt.
bool PaceInjury(Game& game, int side, int slot) {
  GameState& s = game.State;
  const PlayerRecord& p = s.SidePlayers(side, slot);
  // Overwrites the shared pace fields in the game state, so the values of the player looked at
  // before are gone after this call.
  Pace(game, side, slot, p.Year);
  const int L = std::max(s.ScheduledGames(side), 10);
  const int G = std::max(TeamGames(TeamOf(game, side)), 1);
  const int games = L - G;
  const int D = s.PaceDiff;
  // Draws run from 1 to the number given, so a player owing nothing fails this test and the next
  // two. At 10 games owed this one passes 10 times in 40, the next 10 in 20 and then 5 in 10. The
  // && leaves the second draw untaken when the first test fails, so reordering the tests changes
  // the random sequence.
  if (D >= game.RandomInt(40)) return true;
  if (D >= game.RandomInt(20) && game.RandomInt(10) <= 5) return true;
  if (D >= game.RandomInt(10) && game.RandomInt(10) <= 2) return true;
  // From here the debt is measured against the games left: nearly certain absences only half the
  // time, and the last test asks for between half and all of what is left.
  if (D >= games && game.RandomInt(2) == 1) return true;
  if (D >= game.Rnd() * games && game.RandomInt(2) == 1) return true;
  if (D >= (0.5 + 0.5 * game.Rnd()) * games && game.RandomInt(2) == 1) return true;
  return false;
}

bool GoalieHurt(Game& game, int side, int slot) {
  GameState& s = game.State;
  const PlayerRecord& g = s.SidePlayers(side, slot);
  // Looks for a healthy, available goalie on the bench with enough real games, the bar being drawn
  // anew from 6 to 25 for each candidate. Without one the starter cannot be hurt, and none of the
  // draws below are taken.
  s.BackupGoalieReady = 0;
  for (int k = 1; k <= kRosterSlots; ++k) {
    if (k == slot || !s.IsGamePlayer(side, k)) continue;
    const PlayerRecord& b = s.SidePlayers(side, k);
    if (b.Position(5) == 1 && s.InjuryState.View()(side, k) == 0 && s.Unavailable(side, k) == 0 &&
        b.Stats(1).GP >= game.RandomInt(20) + 5) {
      s.BackupGoalieReady = 1;
      break;
    }
  }
  if (s.BackupGoalieReady != 1) return false;
  // A missing year would be clamped to 1900 by EraOf, so it is sent to the 2010 season length
  // first.
  const int y = g.Year < 1900 ? 2010 : g.Year;
  // R1 is the share of games he played in his real season and R2 his share in the replay. The
  // added 1 keeps either division from meeting a zero.
  const double R1 = static_cast<double>(g.Stats(1).GP) / (EraOf(game, y).g + 1);
  const int G = std::max(TeamGames(TeamOf(game, side)), 1);
  const double R2 = static_cast<double>(g.Stats(2).GP) / (G + 1);
  const int dur = Durability(game, g);
  bool hurt = false;
  {
    // Both draws are taken before they are combined, so their number does not depend on the first
    // result; only the last random value is drawn on demand.
    const bool a = game.RandomInt(10) == 1;
    const bool b = G >= game.RandomInt(20) + 10;
    if (a && b && R2 - R1 > 0.3 * game.Rnd()) hurt = true;
  }
  {
    const bool a = game.RandomInt(10) == 1;
    const bool b = G >= game.RandomInt(20) + 20;
    if (a && b && R2 - R1 > 0.2 * game.Rnd()) hurt = true;
  }
  {
    const bool a = game.RandomInt(10) == 1;
    // Low durability hurts: at 1 the test holds for any draw, at 3 for one in three, and above 3
    // never.
    if (a && dur <= game.RandomInt(3)) hurt = true;
  }
  {
    const bool a = game.RandomInt(10) == 1;
    const bool b = R2 > R1 || game.RandomInt(50) == 1;
    if (a && b && dur <= game.RandomInt(10)) hurt = true;
  }
  if (game.RandomInt(100) == 1) hurt = true;
  // Playing past his real total catches up with him: with 60 real games and 62 replayed the chance
  // is 2 in 5, and from 65 on it is certain.
  if (g.Stats(2).GP >= game.RandomInt(5) + g.Stats(1).GP) hurt = true;
  {
    const bool a = game.RandomInt(10) == 1;
    if (a && g.GoalieStreak(1) >= game.RandomInt(3) + g.InjuryProne) hurt = true;
  }
  {
    // A veto that has to stay last because it undoes every rule above: nine times in ten a goalie
    // used no more than in his real season is spared, once the club has played 11 to 30 games.
    const bool a = game.RandomInt(10) <= 9;
    if (a && R2 <= R1 && G >= game.RandomInt(20) + 10) hurt = false;
  }
  return hurt;
}

// True when this play is not checked at all.
bool Gated(Game& game) {
  GameState& s = game.State;
  const LeagueRules& rules = game.League.Rules;
  const PlayResultText& r = s.CurrentPlayResult;
  if (game.RandomInt(10) <= 3) return true;
  // Injuries are settled only at a stoppage, when the state after the play is a faceoff.
  if (rules.Injury == 0 || r == play::kPenalty || !play::IsFaceoffState(s.CurrentPlayState)) return true;
  if (r == play::kClear && s.NextZone != play::kDefenseZone) return true;
  if (s.SideCounter(1) == 1 || s.SideCounter(2) == 1 || s.GameOver == "Y") return true;
  // The longer the text of injuries already booked, the rarer a new one. At 25 characters the pass
  // for 30 never stops the check, the pass for 20 does so in 4 of 10 draws times 9 of 10, and the
  // pass for 10 nine times in ten.
  for (const int v : {30, 20, 10}) {
    const bool a = static_cast<int>(s.InjuryText.size()) > game.RandomInt(10) + v;
    const bool b = game.RandomInt(10) <= 9;
    if (a && b) return true;
  }
  // Near the end of the last period or in overtime nobody is hurt: always with 60 seconds or less
  // left, never by this rule from 180 up.
  if (s.Period >= rules.Periods && s.ClockSeconds < game.RandomInt(120) + 60) return true;
  {
    // Half of the plays in the first period and a quarter in the second are passed over, none
    // later. An injury already pending is exempt from this rule.
    const bool a = game.RandomInt(2) == 1;
    const bool b = s.Period <= game.RandomInt(2);
    if (a && b && s.InjuryThisPlay != "Y") return true;
  }
  return false;
}

// Picks the injured player; returns true for a pace injury.
bool ChooseInjured(Game& game, const int inj[3]) {
  GameState& s = game.State;
  const LeagueRules& rules = game.League.Rules;
  const PlayResultText& r = s.CurrentPlayResult;
  // Only marks the victim; nothing is booked or told until CheckInjury acts on these fields. The
  // causes below are tried in order and the first to call this wins.
  auto choose = [&](int side, int slot) {
    s.HitSide = side;
    s.HitSlot = slot;
    s.InjuryThisPlay = "Y";
  };
  const bool calm = s.DelayedPenaltyState == 0 && s.PenaltyEvent == 0;
  // Pace injury.
  if (game.RandomInt(13) == 1 && s.Skaters(1) > 3 && s.Skaters(2) > 3 && calm && r != play::kPenalty && r != play::kIcing &&
      s.InjuryThisPlay != "Y" && s.NextZone != play::kIcing) {
    const int side = game.RandomInt(2);
    // A club with many men on the injury list is spared: up to 2 never block the injury, 3 block
    // it one time in seven, and 9 or more always do.
    if (inj[side] < game.RandomInt(7) + 2) {
      const int slot = s.OnIce(side, game.RandomInt(5));
      if (s.IsGamePlayer(side, slot) && s.PenaltySeconds(side, slot) == 0 && PaceInjury(game, side, slot)) {
        choose(side, slot);
        return true;
      }
    }
  }
  // A victim set earlier for this play is kept, and counts as no pace injury when the length is
  // decided.
  if (s.InjuryThisPlay == "Y") return false;
  // A pending hit.
  if (s.LastHitSlot > 0 && s.LastHitSide >= 1 && s.LastHitSide <= 2 && s.IsGamePlayer(s.LastHitSide, s.LastHitSlot) &&
      OnIcePosition(s, s.LastHitSide, s.LastHitSlot, 5)) {
    // No draw is made here: a pending hit on a skater still on the ice always becomes the injury.
    choose(s.LastHitSide, s.LastHitSlot);
    return false;
  }
  // A cheap shot.
  if (s.CheapShotVictim > 0 && game.RandomInt(10) == 1 && calm) {
    // The victim of a cheap shot is an attacker, so his slot belongs to the side on offense.
    const int side = s.OffenseSide == 2 ? 2 : 1;
    if (s.IsGamePlayer(side, s.CheapShotVictim)) {
      choose(side, s.CheapShotVictim);
      return false;
    }
  }
  // A hit on a turnover.
  if (game.RandomInt(20) == 1 && s.HitterSlot == s.PrevCarrierSlot && s.DefenseSide == s.PlaySide && StartsWith(r, "TO") &&
      calm && s.IsGamePlayer(s.PlaySide, s.PrevCarrierSlot)) {
    choose(s.PlaySide, s.PrevCarrierSlot);
    return false;
  }
  // A blocked shot.
  {
    const int d = s.FaceoffDone == 2 ? 2 : 1;
    if (game.RandomInt(50) == 1 && r == play::kBlock && s.Skaters(d) > 3 && s.NextZone != play::kIcing && s.PbpLineCount < 13 &&
        s.ShotBlockerSlot > 0 && calm && s.IsGamePlayer(d, s.ShotBlockerSlot)) {
      const int dur = Durability(game, s.SidePlayers(d, s.ShotBlockerSlot));
      // Durability of 5 or less always passes. At 10 this holds one time in five and the draw
      // after it rescues a quarter of the rest, 40 percent in all.
      const bool a = dur <= game.RandomInt(5) + 5;
      if (a || game.RandomInt(4) == 1) {
        choose(d, s.ShotBlockerSlot);
        return false;
      }
    }
  }
  // A goalie.
  {
    const int d = s.DefenseSide == 2 ? 2 : 1;
    const int goalie = s.OnIce(d, 6);
    bool chance = game.RandomInt(300) == 1;
    if (!chance && s.IsGamePlayer(d, goalie)) {
      const bool a = game.RandomInt(50) == 1;
      chance = a && s.SidePlayers(d, goalie).GoalieStreak(1) >= s.SidePlayers(d, goalie).InjuryProne;
    }
    // The pulled test matters because position 6 then holds a skater. GoalieHurt comes last since
    // it takes draws of its own and resets BackupGoalieReady.
    if (chance && rules.Injury == 1 && r == play::kSave && rules.GoalieInj == 0 && s.GoaliePulled(d) == 0 &&
        s.CurrentRebound == "FREEZE" && s.PbpLineCount < 13 && calm && s.IsGamePlayer(d, goalie) && GoalieHurt(game, d, goalie))
      choose(d, goalie);
  }
  return false;
}

// The length of the injury.
void DecideLength(Game& game, int side, int slot, bool paceInjury, const int inj[3]) {
  GameState& s = game.State;
  // State 99 is out for the game and 1 to 3 a short injury. The rules run in order and the last
  // one that fires decides, so moving one changes its weight; if none fires, the short state set
  // by CheckInjury stands.
  int& state = s.InjuryState(side, slot);
  const PlayerRecord& p = s.SidePlayers(side, slot);
  // A reference, not a copy: a change to D below also reaches FinishInjury through PaceDiff.
  int& D = s.PaceDiff;
  const int gp1 = p.Stats(1).GP, gp2 = p.Stats(2).GP;
  auto shortInjury = [&] { state = game.RandomInt(3); };
  if (game.RandomInt(100) == 1) state = 99;
  if (s.OnIce(side, 6) == slot && s.GoaliePulled(side) == 0) state = 99;
  if (D >= game.RandomInt(5) && game.RandomInt(100) <= 40) state = 99;
  if (D >= game.RandomInt(10) && game.RandomInt(100) <= 30) state = 99;
  if (D >= game.RandomInt(15) && game.RandomInt(100) <= 20) state = 99;
  if (D > 0 && gp2 >= game.RandomInt(20) && game.RandomInt(100) <= 55) state = 99;
  if (D > 0 && gp2 >= game.RandomInt(20) + 20 && game.RandomInt(100) <= 55) state = 99;
  if (D == 0 && game.RandomInt(2) == 1) shortInjury();
  if (gp1 < gp2 && D > game.RandomInt(10) + 10) state = 99;
  if (D > 0 && game.RandomInt(100) <= 60) state = 99;
  if (D > 0 && gp2 >= game.RandomInt(40) + 30) state = 99;
  // Hits and other chance injuries are cut back to short ones two times in three; a pace injury
  // keeps its length here.
  if (!paceInjury && game.RandomInt(3) <= 2) shortInjury();
  if (D == 0 && game.RandomInt(10) <= 8) shortInjury();
  if (D > 0 && gp2 > 40 + 35 * game.Rnd()) state = 99;
  if (game.RandomInt(20) == 1) shortInjury();
  // Keeps a thinned roster from losing more men for long: with 6 on the list, 5 of 10 draws times
  // 9 of 10 give a 45 percent chance of a short injury.
  if (game.RandomInt(10) <= 9 && inj[side] > game.RandomInt(10)) shortInjury();
  // The rules above have already used the full debt, so this cap mostly affects the telling: it
  // rules out the injury codes from 80 up.
  if (Durability(game, p) == 10 && D > 2) D = game.RandomInt(3);
  int c = 0;
  // Counts men lost on this side, this player included if he stands at 99. It is taken before the
  // next loop, which may shorten some of those injuries.
  for (int k = 1; k <= kRosterSlots; ++k) {
    if (!s.IsGamePlayer(side, k)) continue;
    if (s.SidePlayers(side, k).InjuredUntilMonth != 0 || s.InjuryState.View()(side, k) == 99) ++c;
  }
  for (int k = 1; k <= kRosterSlots; ++k)
    if (s.IsGamePlayer(side, k) && s.InjuryState.View()(side, k) == 99 && game.RandomInt(10) <= 3) s.InjuryState(side, k) = game.RandomInt(3);
  // With 5 men lost, the draw must be 1 or 2, a chance of 20 percent; with fewer than 4 the rule
  // cannot fire.
  if (c >= game.RandomInt(10) + 3) shortInjury();
  {
    const bool a = game.RandomInt(5) == 1;
    if (a && s.Period <= game.RandomInt(2)) shortInjury();
  }
  // A goalie hurt in the game is always out for it (the rules above may not
  // send him back).
  if (s.OnIce(side, 6) == slot && s.GoaliePulled(side) == 0) state = 99;
}

// Books, tells and records the injury of the player at (side, slot).
void FinishInjury(Game& game, int side, int slot, bool announcedNow, int announceLine, int summary) {
  GameState& s = game.State;
  const LeagueRules& rules = game.League.Rules;
  const std::string name = s.PlayerNames(side, slot);
  PlayerRecord& p = s.SidePlayers(side, slot);
  const int D = s.PaceDiff;

  {
    const int a = game.RandomInt(10);
    const std::string text = name + (a <= 2 ? " is slowly leaving the ice" : a <= 4 ? " is leaving the game" : " is leaving the ice");
    const int line = s.AddPbpLine(text, side);
    s.PbpNote(line) = text;
  }
  // When CheckInjury has just announced the injury, the line added above is taken back and the
  // announcement itself is reworded, so the injury is not told twice.
  if (announcedNow) {
    s.PbpLines(GameState::ClampIndex(s.PbpLineCount, kPbpLineCapacity)).clear();
    s.PbpNote(GameState::ClampIndex(s.PbpLineCount, kPbpLineCapacity)).clear();
    s.PbpLineCount = std::max(s.PbpLineCount - 1, 0);
    const int b = game.RandomInt(10);
    const std::string text = name + (b <= 3   ? " is being helped from the ice"
                                     : b == 4 ? " is slowly leaving the ice"
                                     : b == 5 ? " is hurt"
                                     : b == 6 ? " is injured"
                                              : " is hurt and leaving the ice");
    const int l = GameState::ClampIndex(announceLine, kPbpLineCapacity);
    s.PbpLines(l) = text;
    s.PbpNote(l) = text;
    s.PbpLineSide(l) = side;
    // Keeps the number of this summary line so that it can be changed to "injured-out" or
    // "injured-temp" below; a value of 0 makes those places add a line instead.
    summary = s.AddSummaryLine(name + " injured");
    const bool a = game.RandomInt(3) == 1;
    if (a || s.InjuryState.View()(side, slot) == 99) s.AddPbpLine("..", side);
  }
  {
    const bool a = game.RandomInt(5) == 1;
    bool b = false;
    if (!a) {
      const bool c = game.RandomInt(3) == 1;
      b = c && D >= game.RandomInt(15);
    }
    p.Byte1492 = (a || b) ? 1 : 0;
  }
  // Later draws replace earlier ones: 1 to 11, then perhaps 1 to 21, then 51 to 60. Codes 80 to
  // 101 need a game-long injury and a debt of at least 22 games; at 30 owed the chance is 9 in 20.
  int code = game.RandomInt(11);
  if (game.RandomInt(3) == 1) code = game.RandomInt(21);
  if (game.RandomInt(10) == 1) code = game.RandomInt(10) + 50;
  if (s.InjuryState.View()(side, slot) == 99 && D > game.RandomInt(20) + 20) code = game.RandomInt(22) + 79;
  s.InjuryCode = code;
  p.InjuryType = static_cast<std::uint8_t>(std::clamp(code, 0, 255));
  {
    auto names = std::make_unique<NameTables>();
    BuildInjuryNames(*names);
    int l = GameState::ClampIndex(s.PbpLineCount, kPbpLineCapacity);
    // The name of the injury belongs after the announcement, so a ".." line written behind it is
    // stepped over.
    if (s.PbpLines(l) == ".." && l > 1) --l;
    s.PbpLines(l) += " (" + names->InjuryNames(std::clamp(code, 0, 101)) + ")";
  }
  if (s.InjuryState.View()(side, slot) == 99) {
    s.Unavailable(side, slot) = 0;
    s.WatchRoster(side);
    const int a = game.RandomInt(10);
    s.AddPbpLine(a <= 3 ? "he's out" : a <= 5 ? "he's done for the game" : "he won't be returning", side);
    const bool b = game.RandomInt(100) == 1;
    // A rare false hope in the telling only: the line just written is replaced and then taken
    // back, while the state stays 99.
    if (b && D >= game.RandomInt(10) + 5) {
      s.PbpLines(GameState::ClampIndex(s.PbpLineCount, kPbpLineCapacity)) = "he may return";
      s.AddPbpLine("check that", side);
      s.AddPbpLine("he doesn't look good", side);
      s.AddPbpLine("he's done for the game", side);
    }
    if (summary > 0) s.SummaryLines(GameState::ClampIndex(summary, kSummaryLineCapacity)) = name + " injured-out";
    else s.AddSummaryLine(name + " injured-out");
    if (rules.OneGameInjuryLimit == 1) {
      // Gated measures the length of this text, so each name added here makes further injuries in
      // the game less likely.
      s.InjuryText += name + "(" + Trim(TeamOf(game, side).Abbrev.Text()) + ")" + "-game ";
      s.InjuryThisGameOnly(side, slot) = 1;
    }
  } else {
    s.AddPbpLine(game.RandomInt(10) <= 3 ? "he could be back" : "he may return", side);
    // With more than ten minutes left, or before the third period, the line just added is replaced
    // by a more hopeful one.
    if (s.Period <= 2 || s.ClockSeconds > 600) {
      const int a = game.RandomInt(10);
      s.PbpLines(GameState::ClampIndex(s.PbpLineCount, kPbpLineCapacity)) =
          a <= 2 ? "he'll be back" : a <= 5 ? "he should return" : a <= 7 ? "he'll return" : "he should be back";
    }
    if (summary > 0) s.SummaryLines(GameState::ClampIndex(summary, kSummaryLineCapacity)) = name + " injured-temp";
    else s.AddSummaryLine(name + " injured-temp");
  }
  // Clears every position he held so that he is no longer on the ice. The goalie slot is emptied
  // only when the goalie was in net, because otherwise the man at position 6 was the extra
  // attacker.
  for (int k = 1; k <= 6; ++k) {
    if (s.OnIce(side, k) != slot) continue;
    s.OnIce(side, k) = 0;
    if (k == 6 && s.GoaliePulled(side) == 0) s.GoalieSlot(side) = 0;
  }
  // Both marks are reset so the next play starts with no pending injury and a new one can be
  // announced.
  s.InjuryThisPlay = "N";
  s.InjuryAnnounced = 0;
}

}  // namespace

// Forces side and slot into range before any lookup, then overwrites the shared pace fields.
void ComputePace(Game& game, int side, int slot) {
  Pace(game, writer::ValidSide(side), writer::ValidSlot(slot), game.State.SidePlayers(writer::ValidSide(side), writer::ValidSlot(slot)).Year);
}

// An injury entered by hand is booked at once. Otherwise the play must pass Gated, ChooseInjured
// marks a victim, and without one the short-injured may return. A victim is announced, his pace
// worked out, his length decided and the result booked by FinishInjury.
void CheckInjury(Game& game) {
  GameState& s = game.State;
  const LeagueRules& rules = game.League.Rules;

  if (s.ManualEntry == 1) {
    if (s.ManualEntrySide < 1 || s.ManualEntrySide > 2 || s.ManualEntrySlot < 1 || s.ManualEntrySlot > kRosterSlots) return;
    const int side = s.ManualEntrySide, slot = s.ManualEntrySlot;
    if (!s.IsGamePlayer(side, slot)) return;
    s.InjuryState(side, slot) = 99;
    s.InjuryText += s.PlayerNames(side, slot) + "(" + Trim(TeamOf(game, side).Abbrev.Text()) + ")" + "-game ";
    s.InjuryThisGameOnly(side, slot) = 1;
    // FinishInjury reads PaceDiff, which would otherwise still belong to the player looked at
    // last.
    Pace(game, side, slot, s.SidePlayers(side, slot).Year);
    FinishInjury(game, side, slot, false, 0, 0);
    return;
  }

  // A play that is passed over also gives nobody the chance to return.
  if (Gated(game)) return;
  // Index 0 is a filler so that sides 1 and 2 index directly. The counts are taken once, before
  // this play's injury.
  const int inj[3] = {0, InjuryListCount(s, 1), InjuryListCount(s, 2)};
  const bool paceInjury = ChooseInjured(game, inj);
  const bool pending = s.InjuryThisPlay == "Y" && s.IsGamePlayer(s.HitSide, s.HitSlot);
  if (s.InjuryThisPlay == "Y" && !pending) s.InjuryThisPlay = "N";

  // Returns of short-injured players.
  if (!pending && s.DelayedPenaltyState == 0) {
    for (int side = 1; side <= 2; ++side)
      for (int slot = 1; slot <= kRosterSlots; ++slot) {
        const int st = s.InjuryState.View()(side, slot);
        if (!s.IsGamePlayer(side, slot) || st < 1 || st > 3) continue;
        // The state sets how long he stays away: a chance of 1 in 3, 1 in 10 or 1 in 30 at each
        // play that gets here. State 99 was skipped above and does not come back this way.
        if (game.RandomInt(st == 1 ? 3 : st == 2 ? 10 : 30) != 1) continue;
        s.InjuryState(side, slot) = 0;
        if (s.InjuryLine.size() > 10) s.InjuryLine += '\r';
        s.InjuryLine += " " + s.PlayerNames(side, slot) + " is ready to return.";
        s.AddPbpLine(s.PlayerNames(side, slot) + " is ready to return", s.OffenseSide);
      }
  }
  if (!pending) return;
  const int side = s.HitSide, slot = s.HitSlot;
  if (rules.AllowPlayerInjuryExemptions == 1 && s.SidePlayers(side, slot).InjuryExempt == 1) {
    // An exempt player is never hurt: the pending injury is dropped.
    s.InjuryThisPlay = "N";
    s.InjuryAnnounced = 0;
    return;
  }
  bool announcedNow = false;
  int announceLine = 0;
  // If the injury was announced before, announcedNow stays false and FinishInjury adds its own
  // line without rewriting an older one.
  if (s.InjuryAnnounced == 0) {
    s.InjuryAnnounced = 1;
    s.InjuryPause = 1;
    announcedNow = true;
    announceLine = s.AddPbpLine(s.PlayerNames(side, slot) + (game.RandomInt(10) <= 3 ? " is injured" : " is hurt"), s.OffenseSide);
  }
  if (!play::IsFaceoffState(s.CurrentPlayState)) return;

  // A short injury is the starting point, and DecideLength may raise it to 99.
  s.InjuryState(side, slot) = game.RandomInt(3);
  PlayerRecord& p = s.SidePlayers(side, slot);
  const int year = (p.Year < 1930 || p.Year > 2050) ? 2009 : p.Year;
  Pace(game, side, slot, year);
  // College clubs are measured against the college season length, without the schedule ratio that
  // Pace applied.
  if (Trim(TeamOf(game, side).TeamType.Text()) == "C") {
    s.PaceRemaining = EraOf(game, year).CollegeG - p.Stats(1).GP;
  }
  if (game.League.Teams(std::clamp(s.TeamNo, 1, kMaxTeams)).SeasonYear == 1975 &&
      Trim(game.League.Teams(1).City.Text()) == "Chicago") {
    const std::string city = Trim(TeamOf(game, side).City.Text());
    // These two clubs count 57 and 41 games as a full season, so an Ottawa player with 35 real
    // games is due to miss 6.
    if (city == "Minnesota") s.PaceRemaining = 57 - p.Stats(1).GP;
    if (city == "Ottawa") s.PaceRemaining = 41 - p.Stats(1).GP;
  }
  s.PaceRemaining = std::max(s.PaceRemaining, 0);
  s.PaceTotal = TeamGames(TeamOf(game, side)) - p.Stats(2).GP;
  // Worked out again because PaceRemaining may have changed since Pace. The floor makes zero mean
  // that he owes nothing, which DecideLength tests for: 12 due and 15 missed gives 0, not -3.
  s.PaceDiff = std::max(s.PaceRemaining - s.PaceTotal, 0);
  DecideLength(game, side, slot, paceInjury, inj);
  FinishInjury(game, side, slot, announcedNow, announceLine, 0);
}

}  // namespace kvx
