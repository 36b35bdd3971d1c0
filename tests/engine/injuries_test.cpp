// Injuries in play: who is hurt at a stoppage, for how long, the lines, the
// player leaving the ice, and short-injured players coming back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "ScriptedDraws.h"
#include "engine/Injuries.h"

namespace kvx::test {
namespace {

// Runs injury decisions on a fixture posed at a stoppage: a save followed by a faceoff, with six
// healthy players a side. A test usually calls Restart, then Pending to mark a hurt player, then
// CheckInjury, and reads the outcome from the shared GameState: injury state, ice positions, play
// lines and flags. The order matters, because Restart wipes the pending mark. Where one outcome is
// wanted the random draws are scripted; elsewhere many seeds are run and the outcomes counted.
// ComputePace is checked on its own with exact figures.
struct InjuryFixture : EngineFixture {
  InjuryFixture() {
    league->Rules.Injury = 1;
    // Era season, schedule and games played are all 82, so the pace is 82 / 82 = 1 and the
    // absences are 82 - 82 = 0. Filling 1900 to 2050 makes this hold for whatever season in that
    // span is looked up.
    for (int y = 1900; y <= 2050; ++y) league->EraTable(y).g = 82;
    for (int side = 1; side <= 2; ++side) {
      state->ScheduledGames(side) = 82;
      for (int k = 1; k <= 6; ++k) state->SidePlayers(side, k).Stats(1).GP = 82;
    }
    state->OffenseSide = 1;
    state->DefenseSide = 2;
    state->FaceoffDone = 2;
    state->PlaySide = 1;
    state->CurrentPlayResult = "SAVE";
    state->CurrentPlayState = "FACEOFF-DEFENSE-2-1";
    state->NextZone = "DEFENSE-ZONE";
  }
  // Back to the start of a play with everybody healthy on the ice, drawing
  // from `seed` (a fixture is costly to build, so loops reuse one).
  void Restart(std::uint64_t seed) {
    // Leftover scripted draws are dropped so that the play draws from the seed. Rules, play state,
    // result, games played and exemptions are not reset here, so a test that varies them sets them
    // itself.
    random.ClearScript();
    random.Seed(seed);
    state->ClearPbpLines();
    state->SummaryLineCount = 0;
    state->InjuryState.Fill(0);
    state->Unavailable.Fill(0);
    state->InjuryThisPlay = "N";
    state->InjuryAnnounced = state->InjuryPause = 0;
    state->HitSide = state->HitSlot = 0;
    state->InjuryLine.clear();
    state->InjuryText.clear();
    for (int side = 1; side <= 2; ++side) {
      for (int k = 1; k <= 6; ++k) state->OnIce(side, k) = k;
      state->GoalieSlot(side) = 6;
    }
  }
  // Marks a player as hurt in the play with nothing decided yet; CheckInjury settles how bad it
  // is. The slot is his index in SidePlayers, not an ice position.
  void Pending(int side, int slot) {
    state->InjuryThisPlay = "Y";
    state->HitSide = side;
    state->HitSlot = slot;
  }
  bool OnIce(int side, int slot) const {
    for (int k = 1; k <= 6; ++k)
      if (state->OnIce(side, k) == slot) return true;
    return false;
  }
  bool HasLine(const std::string& text) const {
    for (int i = 1; i <= state->PbpLineCount; ++i)
      if (state->PbpLines(i) == text) return true;
    return false;
  }
};

// The draws of a call that passes the gate with no injury found: the gate,
// then the candidates (pace, turnover, block, goalie).
std::vector<Draw> QuietCall() {
  // The return test wants no scripted draw left over, so this list must match the draws
  // CheckInjury makes one for one. A draw added to or taken from that routine has to be added or
  // taken here too.
  return {R(5, 10), R(1, 10), R(1, 10), R(1, 10), R(1, 10), R(1, 10), R(1, 10), R(2, 2), R(2, 2),
          R(2, 13), R(2, 20), R(2, 50), R(2, 300), R(2, 50)};
}

struct ReturnCase {
  const char* name;
  int state;
  Draw draw;
  bool returns;
};

TEST(CheckInjury, ShortInjuredPlayersReturnAtAStoppage) {
  const std::vector<ReturnCase> cases = {
      {"state 1 returns one time in three", 1, R(1, 3), true},
      {"state 1 stays", 1, R(3, 3), false},
      {"state 2 stays", 2, R(2, 10), false},
      {"state 3 returns one time in thirty", 3, R(1, 30), true},
  };
  for (const ReturnCase& c : cases) {
    SCOPED_TRACE(c.name);
    InjuryFixture f;
    f.state->OnIce(1, 2) = 0;
    f.state->InjuryState(1, 2) = c.state;
    std::vector<Draw> draws = QuietCall();
    // The return roll comes after the injury candidates, so it goes last in the script. With state
    // 1, a roll of 1 out of 3 brings him back and 3 out of 3 leaves him out.
    draws.push_back(c.draw);
    ScriptDraws(f.random, draws);
    CheckInjury(f.game);
    EXPECT_EQ(f.random.ScriptLeft(), 0u);
    const std::string name = f.state->PlayerNames(1, 2);
    EXPECT_EQ(f.state->InjuryState(1, 2), c.returns ? 0 : c.state);
    EXPECT_EQ(f.HasLine(name + " is ready to return"), c.returns);
    // The same news is kept twice: InjuryLine has a leading blank and a full stop, the play line
    // neither.
    EXPECT_EQ(f.state->InjuryLine == " " + name + " is ready to return.", c.returns);
  }
}

TEST(CheckInjury, NothingHappensOutsideAStoppageOrWithInjuriesOff) {
  InjuryFixture f;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    for (int variant = 0; variant < 3; ++variant) {
      f.Restart(seed);
      // Restart leaves these three alone, and the previous variant has spoilt one of them.
      f.state->CurrentPlayState = "FACEOFF-DEFENSE-2-1";
      f.league->Rules.Injury = 1;
      f.state->CurrentPlayResult = "SAVE";
      // Somebody has to be hurt, or an unchanged state would prove nothing.
      f.Pending(1, 2);
      if (variant == 0) f.state->CurrentPlayState = "NEUTRAL-ZONE";
      if (variant == 1) f.league->Rules.Injury = 0;
      if (variant == 2) f.state->CurrentPlayResult = "PENALTY";
      CheckInjury(f.game);
      EXPECT_EQ(f.state->InjuryState(1, 2), 0);
      EXPECT_TRUE(f.OnIce(1, 2));
      EXPECT_EQ(f.state->PbpLineCount, 0);
    }
  }
}

TEST(CheckInjury, APendingInjuryIsDecidedAtTheStoppageAndTakesHimOff) {
  InjuryFixture f;
  int decided = 0, shortOnes = 0, out = 0;
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    f.Restart(seed);
    f.Pending(1, 2);
    CheckInjury(f.game);
    const GameState& s = *f.state;
    const int st = s.InjuryState(1, 2);
    if (st == 0) {
      EXPECT_EQ(s.InjuryThisPlay, "Y") << "a gated play leaves the injury pending";
      continue;
    }
    ++decided;
    (st == 99 ? out : shortOnes)++;
    // 1 to 3 are short injuries he can come back from; 99 puts him out for the game.
    EXPECT_TRUE((st >= 1 && st <= 3) || st == 99);
    EXPECT_FALSE(f.OnIce(1, 2));
    EXPECT_EQ(s.InjuryThisPlay, "N");
    EXPECT_EQ(s.InjuryAnnounced, 0);
    EXPECT_EQ(s.InjuryPause, 1);
    const std::string name = s.PlayerNames(1, 2);
    const std::string summary = s.SummaryLines(s.SummaryLineCount);
    EXPECT_EQ(summary, name + (st == 99 ? " injured-out" : " injured-temp"));
    // The announcement line was rewritten into the leaving line: the name is
    // told once, not announced again.
    int told = 0;
    for (int i = 1; i <= s.PbpLineCount; ++i) told += s.PbpLines(i).rfind(name, 0) == 0 ? 1 : 0;
    EXPECT_EQ(told, 1);
    EXPECT_NE(s.PlayerNames(1, 2), "");
    EXPECT_GT(static_cast<int>(s.SidePlayers(1, 2).InjuryType), -1);
  }
  EXPECT_GT(decided, 20);
  // He owes no games (he played all 82 real ones): mostly a short injury.
  EXPECT_GT(shortOnes, 4 * out);
}

TEST(CheckInjury, OwingGamesMakesAnInjuryLastTheGameMoreOften) {
  double share[2] = {0, 0};
  InjuryFixture f;
  for (int owes = 0; owes <= 1; ++owes) {
    f.state->SidePlayers(1, 2).Stats(1).GP = owes == 1 ? 20 : 82;  // 62 real games missed, or none
    int decided = 0, out = 0;
    // Both rounds use the same 300 seeds, so the games played are what differs between the two
    // shares.
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
      f.Restart(seed);
      f.Pending(1, 2);
      CheckInjury(f.game);
      const int st = f.state->InjuryState(1, 2);
      if (st != 0) ++decided;
      if (st == 99) ++out;
    }
    // Guards the division below and keeps the share from resting on a handful of cases.
    ASSERT_GT(decided, 30);
    share[owes] = static_cast<double>(out) / decided;
  }
  EXPECT_GT(share[1], share[0] + 0.1) << share[0] << " " << share[1];
}

TEST(CheckInjury, AnInjuredGoalieIsAlwaysOutAndLeavesTheNetEmpty) {
  InjuryFixture f;
  int decided = 0;
  for (std::uint64_t seed = 1; seed <= 120; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    f.Restart(seed);
    f.Pending(2, 6);
    CheckInjury(f.game);
    if (f.state->InjuryState(2, 6) == 0) continue;
    ++decided;
    EXPECT_EQ(f.state->InjuryState(2, 6), 99);
    EXPECT_EQ(f.state->OnIce(2, 6), 0);
    EXPECT_EQ(f.state->GoalieSlot(2), 0);
  }
  EXPECT_GT(decided, 10);
}

TEST(CheckInjury, AnExemptPlayerIsNeverInjured) {
  InjuryFixture f;
  f.league->Rules.AllowPlayerInjuryExemptions = 1;
  f.state->SidePlayers(1, 2).InjuryExempt = 1;
  for (std::uint64_t seed = 1; seed <= 100; ++seed) {
    f.Restart(seed);
    f.Pending(1, 2);
    CheckInjury(f.game);
    EXPECT_EQ(f.state->InjuryState(1, 2), 0);
    EXPECT_TRUE(f.OnIce(1, 2));
  }
}

TEST(CheckInjury, AnInjuryAnnouncedEarlierIsNotAnnouncedAgain) {
  InjuryFixture f;
  for (std::uint64_t seed = 1; seed <= 60; ++seed) {
    f.Restart(seed);
    f.Pending(1, 2);
    // Has to follow Restart, which clears it. He still leaves the ice, but without the
    // announcement and with InjuryPause at 0, where a fresh injury sets it to 1.
    f.state->InjuryAnnounced = 1;
    CheckInjury(f.game);
    const std::string name = f.state->PlayerNames(1, 2);
    EXPECT_FALSE(f.HasLine(name + " is injured"));
    EXPECT_FALSE(f.HasLine(name + " is hurt"));
    if (f.state->InjuryState(1, 2) != 0) {
      EXPECT_EQ(f.state->InjuryPause, 0);
      EXPECT_FALSE(f.OnIce(1, 2));
    }
  }
}

// Nobody is marked as hurt and no seed loop is needed: the entry names side and slot, and one call
// settles it.
TEST(CheckInjury, ManualEntryPutsTheNamedPlayerOutForTheGame) {
  InjuryFixture f;
  f.state->ManualEntry = 1;
  f.state->ManualEntrySide = 2;
  f.state->ManualEntrySlot = 3;
  CheckInjury(f.game);
  EXPECT_EQ(f.state->InjuryState(2, 3), 99);
  EXPECT_EQ(f.state->InjuryThisGameOnly(2, 3), 1);
  EXPECT_EQ(f.state->InjuryText, f.state->PlayerNames(2, 3) + "(BRX)-game ");
  EXPECT_FALSE(f.OnIce(2, 3));
}

TEST(ComputePace, GamesOwedAreRealAbsencesScaledLessGamesMissed) {
  InjuryFixture f;
  f.state->ScheduledGames(1) = 41;          // half the era's season
  f.league->Teams(10).Wins = 10;            // his team has played 10
  PlayerRecord& p = f.state->SidePlayers(1, 2);
  p.Stats(1).GP = 62;                       // missed 20 real games
  p.Stats(2).GP = 6;                        // missed 4 replay games
  // Worked through: 41 / 82 = 0.5; real absences 82 - 62 = 20, scaled to 10; replay absences 10 -
  // 6 = 4; so 10 - 4 = 6 games are still owed. PaceGames equals his 62 real games at the same
  // scale, 31.
  ComputePace(f.game, 1, 2);
  EXPECT_DOUBLE_EQ(f.state->PaceRatio, 0.5);
  EXPECT_EQ(f.state->PaceRemaining, 10);
  EXPECT_EQ(f.state->PaceTotal, 4);
  EXPECT_EQ(f.state->PaceDiff, 6);
  EXPECT_EQ(f.state->PaceGames, 31);
}

}  // namespace
}  // namespace kvx::test
