#pragma once
// The routines of neighbouring work that the engine calls during a game: the
// coaching loop and line selection, the general manager's roster services, the
// game-result processing and the play descriptions, plus the engine's own
// player-selection routines that are built separately (shooter and assists).
// Each takes the game context; the side a routine works on is in
// GameState::Side where the game says so.
//
// PlaceholderServices gives every routine a simple stand-in (marked
// PLACEHOLDER): enough for a game to run to its end without the real work. The
// issues that own these routines replace them by deriving from EngineServices.

#include <string>
#include <string_view>

namespace kvx {

struct Game;

// The description routines the play-by-play writer and the clock call. Each
// tells one kind of play into the play's line buffer and may leave flags and a
// changed carrier or result for the writer (see the descriptions area).
enum class Description {
  // stoppages and the moments between plays
  DescribeWhistle, DescribeIcing, DescribeOffside, DescribeAfterWhistle, DescribeLineChange,
  DescribeGameSituation, DescribeRunOutClock,
  // shots, saves, rebounds, blocks, misses
  DescribeShotAttempt, PickBrokenStickSkater, DescribeSave, DescribeRebound, DescribeLooseBoardBattle,
  DescribeMissedShot, DescribeBlockedShot, DescribePossessionAfterShot, DescribePassAfterShot,
  DescribeGoaliePlaysPuck,
  // goals
  DescribeGoalScored, DescribeGoalReview, DescribeDisallowedGoal, DescribeGoalDetail,
  // offensive-zone passes, hits
  DescribeZonePassPlay, DescribePenetration, DescribeHit, DescribeCenteringPass, DescribePassToPoint,
  // the carrier and passes
  DescribePuckCarrier, DescribeSimplePass, PickOutletReceiver, DescribePassReceived,
  // breakouts and the neutral zone
  DescribeBreakoutSetup, DescribeBreakoutPass, DescribeCarryUpIce, DescribeNeutralZoneAdvance,
  DescribeSkateToNeutralZone, DescribeDefensiveClear,
  // rushes, dumps and clears, turnovers
  DescribeRushStart, DescribeRushAdvance, DescribeRetreat, DescribeDumpOrClear, DescribeForecheckRecovery,
  DescribeTurnover, DescribePuckBattle,
};

struct EngineServices {
  virtual ~EngineServices() = default;

  // ---- coaching and line changes ----
  // The loop that drives a game between plays; returns when a human must call.
  virtual void SetPlayBox(Game& game) = 0;
  virtual void ChooseComputerLines(Game& game) = 0;    // side in State.Side
  virtual void SelectNextShiftUnits(Game& game) = 0;   // side in State.Side; fills OnIce
  virtual void ApplyDailyLineSet(Game& game) = 0;      // side in State.Side
  // Sets SkatersOnUnit, SideCounterF, Skaters and StrengthText from the penalty box.
  virtual void UpdateManpowerState(Game& game) = 0;
  virtual void BuildPlayCallList(Game& game) = 0;
  virtual void DescribeAttackerPositions(Game& game) = 0;
  virtual void RatePlayQuality(Game& game) = 0;
  // Chooses the computer's strategy call for OffenseSide into CurrentPlayCall.
  virtual void ChooseComputerStrategy(Game& game) = 0;
  // Puts the best extra attacker of side State.Side at OnIce(Side, 6) (0 when nobody qualifies).
  virtual void ChooseExtraAttacker(Game& game) = 0;

  // ---- the engine's player selection (built with play resolution) ----
  virtual void FindShooter(Game& game) = 0;  // sets CallEntry and CarrierSlot
  virtual void FindAssists(Game& game) = 0;  // sets AssistSlot1/2 and their names
  // Where the puck goes after a save (CurrentRebound) and after a miss or a
  // block (ReboundZone); the play-by-play writer acts on the code they leave.
  virtual void ResolveSave(Game& game) = 0;
  virtual void ResolveRebound(Game& game) = 0;

  // ---- general manager and roster services ----
  virtual void SetGameRosterLimits(Game& game) = 0;         // side in State.Side
  virtual void CountActivePlayersForGame(Game& game) = 0;   // side in State.Side
  virtual void ComputerGmSetDressedRoster(Game& game) = 0;  // side in State.Side
  // Zeroes the statistics of scope State.StatScope of SidePlayers(side, slot).
  virtual void ZeroPlayer(Game& game, int side, int slot) = 0;

  // ---- game results ----
  virtual void BuildGameNotables(Game& game) = 0;  // sets StarSlot and StarSide
  virtual void ProcessGameResult(Game& game) = 0;
  virtual void WriteBoxScoreText(Game& game) = 0;
  virtual void SaveBoxScore(Game& game) = 0;  // writes State.BoxFileName in the league folder
  // Reads State.BoxFileName back into the game; false when nothing was read.
  virtual bool LoadBoxScore(Game& game) = 0;
  // Adds the play being presented to the game's film (FilmCount).
  virtual void AddFilmRecord(Game& game) = 0;

  // ---- play descriptions ----
  // Variant `variant` (1..20) of phrase `number` of the phrase table, viewed
  // where the services keep it: valid until their next Phrase call, so a
  // line is written from it without a copy.
  virtual std::string_view Phrase(Game& game, int variant, int number) = 0;
  // Writes the end-of-period or end-of-game lines into the play's line buffer.
  virtual void DescribeEndOfPeriod(Game& game) = 0;
  // Runs one description routine on the current play; false when the routine
  // is not available, and the caller then writes its own short line.
  virtual bool Describe(Game& game, Description routine) = 0;
};

// The checking build's proof that a manpower update passed over as already made
// would have changed nothing: it is made through the services, and what it
// writes compared with what stood before; the program stops on a difference.
void CheckManpowerStands(Game& game);

// PLACEHOLDER stand-ins for the routines above (see the .cpp for what each does).
struct PlaceholderServices : EngineServices {
  void SetPlayBox(Game& game) override;
  void ChooseComputerLines(Game& game) override;
  void SelectNextShiftUnits(Game& game) override;
  void ApplyDailyLineSet(Game& game) override;
  void UpdateManpowerState(Game& game) override;
  void BuildPlayCallList(Game& game) override;
  void DescribeAttackerPositions(Game& game) override;
  void RatePlayQuality(Game& game) override;
  void ChooseComputerStrategy(Game& game) override;
  void ChooseExtraAttacker(Game& game) override;
  void FindShooter(Game& game) override;
  void FindAssists(Game& game) override;
  void ResolveSave(Game& game) override;
  void ResolveRebound(Game& game) override;
  void SetGameRosterLimits(Game& game) override;
  void CountActivePlayersForGame(Game& game) override;
  void ComputerGmSetDressedRoster(Game& game) override;
  void ZeroPlayer(Game& game, int side, int slot) override;
  void BuildGameNotables(Game& game) override;
  void ProcessGameResult(Game& game) override;
  void WriteBoxScoreText(Game& game) override;
  void SaveBoxScore(Game& game) override;
  bool LoadBoxScore(Game& game) override;
  void AddFilmRecord(Game& game) override;
  std::string_view Phrase(Game& game, int variant, int number) override;
  void DescribeEndOfPeriod(Game& game) override;
  bool Describe(Game& game, Description routine) override;
};

}  // namespace kvx
