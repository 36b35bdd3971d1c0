// Game preparation, the opening faceoff, and the end of a game.

#include "engine/GamePreparation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <memory>
#include <new>

#include "engine/Game.h"
#include "engine/PlayStates.h"
#include "engine/WriterHelpers.h"
#include "platform/records/ZeroTable.h"
#include "platform/text/Basic.h"

namespace kvx {
namespace {

TeamRecord& TeamOfSide(Game& game, int side) { return game.League.Teams(std::clamp(game.State.SideTeam(side), 1, kMaxTeams)); }

int ReplayGames(const TeamRecord& t) { return t.Wins + t.Losses + t.Ties + t.OverTimeLosses; }

// (ratio)^power limited to lo..hi; a ratio without meaning (0 / 0) leaves 1.
double LimitedPower(double ratio, double power, double lo, double hi) {
  if (std::isnan(ratio)) return 1;
  const double v = std::pow(ratio, power);
  if (std::isnan(v)) return 1;
  return std::clamp(v, lo, hi);
}

// The era year of the rival league of 1973..1978 from the league folder's name.
int RivalLeagueYearOf(const Game& game) {
  const int year = game.League.Teams(std::clamp(game.State.SideTeam(1), 1, kMaxTeams)).SeasonYear;
  if (year < 1973 || year > 1978) return 0;
  const std::string& folder = game.League.LeagueFolder;
  const std::string name = Trim(Right(folder.empty() ? folder : folder.substr(0, folder.size() - 1), 5));
  for (int y = 1973; y <= 1978; ++y) {
    const std::string yy = std::to_string(y % 100);
    if (name == std::to_string(y) + "W" || name == yy + "WHA") return y;
  }
  return 0;
}

void ComputeScalingFactors(Game& game) {
  GameState& s = game.State;
  LeagueData& league = game.League;
  const LeagueRules& rules = league.Rules;
  double games = 0;
  for (int t = 1; t <= kMaxTeams; ++t)
    if (league.Teams(t).InUse == 1) games += ReplayGames(league.Teams(t));
  const int least = game.RandomInt(10) + 5;
  if (!(games >= least && s.RivalLeagueYear == 0 && s.CurrentGameKind != play::kExhibitionGame && s.PlayoffGame != "Y"))
    return;
  double teams = 0, expectedShots = 0, G = 0, S = 0, P = 0, F = 0, GL = 0, PP = 0, PPG = 0;
  for (int t = 1; t <= kMaxTeams; ++t) {
    const TeamRecord& team = league.Teams(t);
    if (team.InUse != 1) continue;
    const int g = ReplayGames(team);
    int y = 0;
    for (;;) {
      const int slot = game.RandomInt(50);
      const int p = team.Roster(slot);
      const double r = game.Rnd();
      if (p >= 1 && p <= league.PlayerCount && p < static_cast<int>(league.Players.size())) {
        const PlayerRecord& player = league.Players[static_cast<std::size_t>(p)];
        if (player.Team == t && player.Year > 0 && player.Stats(2).GP > g * (0.5 + 0.5 * r)) {
          y = player.Year;
          break;
        }
      }
      if (game.RandomInt(50) == 1) {
        y = team.SeasonYear;
        break;
      }
    }
    int e = y;
    if (rules.GameEra == 1) e = 1960 + game.RandomInt(60);
    else if (rules.GameEra >= 2) e = rules.GameEra + 1918;
    const EraRecord& era = league.EraTable(std::clamp(e, kEraFirstYear, kEraLastYear));
    teams += 1;
    if (era.SavePct < 100) expectedShots += era.GoalsPerGame / (1 - era.SavePct / 100);
    G += g;
    S += team.StatsFor(2).SOG;
    P += team.StatsFor(2).PIM;
    F += team.Fights(2);
    GL += team.StatsFor(2).Goals;
    PP += team.PowerPlays(2);
    PPG += team.PowerPlayGoalsFor(2);
  }
  if (G == 0 || expectedShots == 0) return;
  int L = TeamOfSide(game, 1).SeasonYear;
  if (rules.GameEra == 1) L = 1970 + game.RandomInt(50);
  else if (rules.GameEra >= 2) L = rules.GameEra + 1918;
  if (L == 0) L = kEditionYear - 1;
  const EraRecord& E = league.EraTable(std::clamp(L, kEraFirstYear, kEraLastYear));
  s.ShotFactor = LimitedPower((S / G) / (expectedShots / teams), 3, 0.95, 1.05);
  s.PenaltyFactor = LimitedPower((P / G) / (E.PimPerGame / 2), 3, 0.9, 1.1);
  s.FightFactor = LimitedPower((F / G) / (E.FightsPerGame + 0.01), 2, 0.5, 1.5);
  s.GoalFactor = LimitedPower((S > 0 ? GL / S : 0) / (1 - E.SavePct / 100), 3, 0.9, 1.1);
  if (PP >= 100 && PPG / PP * 100 > 0) {
    const double pct = PPG / PP * 100;
    const double eraPct = E.PowerPlayPct < 12 ? 18 : E.PowerPlayPct;
    s.PowerPlayFactor = std::pow(std::clamp(eraPct / pct, 0.7, 1.3), 1.3);
  }
}

void SetSpecialTeamRanks(Game& game) {
  GameState& s = game.State;
  LeagueData& league = game.League;
  ZeroTable(s.TeamRankA);
  ZeroTable(s.TeamRankB);
  for (int side = 1; side <= 2; ++side) {
    const int t = s.SideTeam(side);
    if (t < 1 || t > kMaxTeams) continue;
    const TeamRecord& team = league.Teams(t);
    if (team.PowerPlays(2) > 0) {
      const double pct = static_cast<double>(team.PowerPlayGoalsFor(2)) / team.PowerPlays(2);
      int rank = 1;
      for (int o = 1; o <= kMaxTeams; ++o) {
        const TeamRecord& other = league.Teams(o);
        if (o != t && other.InUse == 1 && other.PowerPlays(2) > 0 &&
            static_cast<double>(other.PowerPlayGoalsFor(2)) / other.PowerPlays(2) > pct)
          ++rank;
      }
      s.TeamRankA(t) = rank;
    }
    if (team.ShortHanded(2) > 0) {
      const double pct = static_cast<double>(team.ShortHanded(2) - team.PowerPlayGoalsAgainst(2)) / team.ShortHanded(2);
      int rank = 1;
      for (int o = 1; o <= kMaxTeams; ++o) {
        const TeamRecord& other = league.Teams(o);
        if (o != t && other.InUse == 1 && other.ShortHanded(2) > 0 &&
            static_cast<double>(other.ShortHanded(2) - other.PowerPlayGoalsAgainst(2)) / other.ShortHanded(2) > pct)
          ++rank;
      }
      s.TeamRankB(t) = rank;
    }
  }
}

void DrawGoalieForm(Game& game) {
  GameState& s = game.State;
  ZeroTable(s.GoalieGameForm);
  for (int side = 1; side <= 2; ++side) {
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      if (!s.IsGamePlayer(side, slot) || s.SidePlayers(side, slot).Position(5) != 1) continue;
      int f = game.RandomInt(10);
      f -= game.RandomInt(10);
      if (game.RandomInt(3) == 1) {
        f += game.RandomInt(10);
        f -= game.RandomInt(10);
      }
      if (game.RandomInt(5) == 1) {
        f += game.RandomInt(15);
        f -= game.RandomInt(15);
      }
      if (game.RandomInt(7) == 1) {
        f += game.RandomInt(20);
        f -= game.RandomInt(20);
      }
      const int goalie = s.SidePlayers(side, slot).Goalie;
      if (goalie + f > 99) f = 100 - goalie;
      if (goalie + f <= 0) f = -goalie;
      s.GoalieGameForm(side, slot) = f;
    }
  }
}

// Empties every text of a table: what filling it with an empty text leaves (each
// keeps its buffer), without copying an empty text into each of its elements.
template <class Table>
void EmptyTexts(Table& table) {
  for (std::string& text : table) text.clear();
}

// The text buffers a game grows as it is played: its play lines and what goes
// with them, the summaries, the per-goal and per-penalty texts and the scratch
// the descriptions build in. A renewed state takes them over emptied, so the next
// game's texts land in buffers already grown instead of growing them again play
// after play. Only buffers on the heap are carried: a short text has nothing to
// keep. The new state lies where the old one did, so each buffer goes back to
// the very member it came from, which the renewal has just made empty.
class KeptTextBuffers {
 public:
  explicit KeptTextBuffers(GameState& s) {
    // The texts are looked at first and those on the heap noted, with no jump:
    // which of them a game grew goes either way from one text to the next.
    for (std::string& text : s.PbpLines) Note(text);
    for (std::string& text : s.PbpWords) Note(text);
    for (std::string& text : s.PbpExtraText) Note(text);
    for (std::string& text : s.PbpNote) Note(text);
    for (std::string& text : s.ShotPath) Note(text);
    for (std::string& text : s.SummaryLines) Note(text);
    for (std::string& text : s.ScoringSummary) Note(text);
    for (std::string& text : s.PenaltySummary) Note(text);
    for (std::string& text : s.ShootoutNames) Note(text);
    for (std::string* text : {&s.DescriptionText, &s.TempText, &s.LastPbpLineText, &s.PeriodSummary, &s.WithPuckText,
                              &s.GoalieSavesText, &s.SpeechText, &s.CurrentPlayState.EmptiedBuffer(), &s.ResumeState,
                              &s.LastFaceoffState, &s.FaceoffState, &s.CurrentRebound, &s.ReboundZone,
                              &s.SaveFollowUp, &s.LineChangeMark, &s.DefendersBackText})
      Note(*text);
    count_ = std::min(count_, kCapacity);
    for (std::size_t k = 0; k < count_; ++k) {
      places_[k]->clear();
      ::new (static_cast<void*>(&buffers_[k].text)) std::string(std::move(*places_[k]));
    }
  }
  KeptTextBuffers(const KeptTextBuffers&) = delete;
  KeptTextBuffers& operator=(const KeptTextBuffers&) = delete;
  // Hands every kept buffer, empty, to the renewed state's member in its place.
  void Restore() {
    for (std::size_t k = 0; k < count_; ++k) {
      *std::launder(places_[k]) = std::move(buffers_[k].text);
      std::destroy_at(&buffers_[k].text);
    }
    count_ = 0;
  }
  ~KeptTextBuffers() {
    for (std::size_t k = 0; k < count_; ++k) std::destroy_at(&buffers_[k].text);
  }

 private:
  // A text on the heap holds its characters outside itself; a short one, in
  // itself. Its place is written whatever the text, and kept by counting it.
  void Note(std::string& text) {
    const auto at = reinterpret_cast<std::uintptr_t>(text.data()) - reinterpret_cast<std::uintptr_t>(&text);
    places_[count_] = &text;
    count_ += at >= sizeof(std::string) ? 1 : 0;
  }

  // More than a game grows (the rooms given before the first play and about
  // seventy more); beyond it a buffer is let go.
  static constexpr std::size_t kCapacity = 256;
  // Room for the place of every text looked at, kept or not: no more than the
  // tables' sizes hold texts, and the sixteen texts of their own.
  static constexpr std::size_t kTexts =
      (sizeof(GameState::PbpLines) + sizeof(GameState::PbpWords) + sizeof(GameState::PbpExtraText) +
       sizeof(GameState::PbpNote) + sizeof(GameState::ShotPath) + sizeof(GameState::SummaryLines) +
       sizeof(GameState::ScoringSummary) + sizeof(GameState::PenaltySummary) + sizeof(GameState::ShootoutNames)) /
          sizeof(std::string) +
      16;
  // A kept buffer, built only when one is taken over.
  union Buffer {
    Buffer() {}
    ~Buffer() {}
    std::string text;
  };
  std::array<std::string*, kTexts> places_;
  std::array<Buffer, kCapacity> buffers_;
  std::size_t count_ = 0;
};

}  // namespace

void RenewGameState(GameState& state) {
  KeptTextBuffers kept(state);
  std::destroy_at(&state);
  // Default-initialisation: each member takes its own initial value. Value-
  // initialisation (GameState{}) would zero every byte of the state first.
  ::new (static_cast<void*>(&state)) GameState;
  kept.Restore();
}

namespace {

// The play-line tables' first entries given a line's room before the first play:
// a play then writes its lines into buffers already grown, instead of growing one
// whenever a longer line, or one more line than earlier games wrote, lands in it.
// A renewed state keeps the room (see KeptTextBuffers), so only a state's first
// game makes these allocations; later games find the room and allocate nothing.
// A play writes some twenty-five lines at the most, and a handful of summaries;
// a game a dozen goals.
constexpr int kLinesGivenRoom = 28;
constexpr int kSummariesGivenRoom = 8;
constexpr int kGoalsGivenRoom = 12;
// A summary line can end in a rule of 99 dashes after its text.
constexpr std::size_t kSummaryRoom = 192;
void GiveLinesRoom(GameState& s) {
  const auto room = [](auto& table, int entries, std::size_t size = writer::kTextRoom) {
    int k = 0;
    for (std::string& text : table) {
      if (k++ == entries) break;
      if (text.capacity() < size) text.reserve(size);
    }
  };
  room(s.PbpLines, kLinesGivenRoom);
  room(s.PbpWords, kLinesGivenRoom);
  room(s.PbpExtraText, kLinesGivenRoom);
  room(s.PbpNote, kLinesGivenRoom);
  room(s.SummaryLines, kSummariesGivenRoom, kSummaryRoom);
  room(s.ScoringSummary, kGoalsGivenRoom, writer::kScoringLineRoom);
  // The play's own state texts, which a longer code or name grows past a short text's room,
  // and the last line kept from a play, which changes buffers with the play's lines.
  if (s.CurrentPlayState.capacity() < writer::kTextRoom) s.CurrentPlayState.reserve(writer::kTextRoom);
  for (std::string* text : {&s.ResumeState, &s.LastFaceoffState, &s.FaceoffState,
                            &s.CurrentRebound, &s.ReboundZone, &s.SaveFollowUp, &s.DefendersBackText,
                            &s.LastPbpLineText})
    if (text->capacity() < writer::kTextRoom) text->reserve(writer::kTextRoom);
}

}  // namespace

void PrepareGame(Game& game) {
  GameState& s = game.State;
  LeagueData& league = game.League;
  const LeagueRules& rules = league.Rules;
  GiveLinesRoom(s);

  // Modes, factors and per-game flags.
  s.WatchPlay = s.NoShotVideo = s.ManualResult = s.LineGridRow = s.ChosenEntry = s.AllComputer = 0;
  s.PbpShown = s.CallEntrySaved = s.AssistSaved = s.NumberSaved = 0;
  s.ManualReady = 1;
  s.ManualEntry = (rules.AllowManualEntry == 1 && rules.ManualEntryDefaultStartGames == 1) ? 1 : 0;
  ZeroTable(s.BoxFlags);
  ZeroTable(s.SideGameValue);
  ZeroTable(s.TeamGoalFactor);
  ZeroTable(s.TeamGoalsAgainstFactor);
  s.ShotFactor = s.GoalFactor = s.PenaltyFactor = s.FightFactor = s.PowerPlayFactor = s.AssistFactor = 1;
  s.FaceoffWonInZone = 0;
  s.GameStarted = "N";
  s.InOvertime = 0;
  s.GameOver = "N";
  s.PrevResult.clear();
  s.CurrentPlayResult.clear();
  s.PlayStartState.clear();
  s.ClockRunsOut = s.PeriodEndDescribed = 0;
  s.ReplayFrameNo = s.PbpShown2 = s.AutoplayGame = s.StopPlay = 0;
  s.LastHitSlot = s.LastHitSide = 0;
  ZeroTable(s.ResumeMarks);
  ZeroTable(s.SideGameFlags);
  ZeroTable(s.PlayerChances);
  ZeroTable(s.OnIceGoals);
  ZeroTable(s.OnIceShotsOnGoal);
  ZeroTable(s.OnIceMissedShots);
  ZeroTable(s.OnIceBlockedShots);
  ZeroTable(s.ServedFor);
  ZeroTable(s.ServedBy);
  ZeroTable(s.UnitUseCount);
  ZeroTable(s.UnitUseCountB);
  s.OffenseButtonPressed = 0;

  // Special-team ranks.
  SetSpecialTeamRanks(game);

  // More resets.
  ZeroTable(s.InjuryThisGameOnly);
  ZeroTable(s.OnIceFlag);
  ZeroTable(s.PrevOnIce);
  s.OnIceMarksKept = 0;
  ZeroTable(s.GoalieInNetSlot);
  s.ReplayLines.clear();
  s.ClearPbpLines();
  s.PeriodEndShown = s.PlayCounter = s.DisplayShown = s.ReboundPending = s.NowPlayingPaused = 0;
  s.FaceoffTension = s.ZoneEntryRemarkDone = s.AfterFaceoff = 0;
  // Remarks made once per game.
  s.EarlyFightNoted = s.StrugglingLineDone = 0;
  s.CallBoxOpen = 1;

  s.RivalLeagueYear = RivalLeagueYearOf(game);
  s.HomeRinkCode = TeamOfSide(game, 2).TimeZone * 12 + 1;
  s.BoxByteA = 0;
  s.GoalieSavesText.clear();
  s.ShootoutFavouredSide = game.RandomInt(2);
  if (game.RandomInt(4) == 1) s.ShootoutFavouredSide = 2;

  // Resume marks, neutral ice, injuries and texts.
  s.RestoredGame = s.ScreenRefreshFlag = s.ResumedPlay = s.ResumeFlag = 0;
  ZeroTable(s.RecentGamePoints);
  ZeroTable(s.BoxCountsA);
  s.NeutralIce = rules.AllGamesNeutralIce == 1 ? "Y" : "N";
  s.BoxFlag3 = 0;
  ZeroTable(s.StickEventThisPlay);
  ZeroTable(s.NoStick);
  ZeroTable(s.InjuryState);
  s.InjuryThisPlay = "N";
  s.HitSlot = s.HitSide = 0;
  ZeroTable(s.GameCounterA);
  ZeroTable(s.SideCounterB);
  ZeroTable(s.PlayerLineA);
  ZeroTable(s.PlayerLineB);
  s.PauseAfterPlay = 0;
  s.SpeechText.clear();
  s.PenaltyText.clear();
  s.RemoteText1.clear();
  s.RemoteText2.clear();
  s.PeriodSummary.clear();
  s.GoalieChangeText.clear();

  // Current-game strength goals of both teams.
  for (int side = 1; side <= 2; ++side) {
    if (s.SideTeam(side) < 1 || s.SideTeam(side) > kMaxTeams) continue;
    TeamRecord& t = TeamOfSide(game, side);
    t.StrengthGoals5on5(3) = 0;
    t.StrengthGoals5on4(3) = 0;
    t.StrengthGoals5on3(3) = 0;
    t.StrengthGoals4on4(3) = 0;
    t.StrengthGoals4on3(3) = 0;
    t.StrengthGoals3on3(3) = 0;
    t.StrengthGoals3on4(3) = 0;
    t.StrengthGoals3on5(3) = 0;
    t.StrengthGoals4on5(3) = 0;
    t.StrengthGoalsEmptyNet(3) = 0;
    t.StrengthGoalsPenaltyShot(3) = 0;
  }
  s.StatScope = 3;

  // Goalie form and the league's scaling values.
  DrawGoalieForm(game);
  ComputeScalingFactors(game);

  // Roster limits and the computer general manager.
  for (int side = 1; side <= 2; ++side) {
    s.Side = side;
    game.Services.SetGameRosterLimits(game);
    game.Services.CountActivePlayersForGame(game);
    game.Services.ComputerGmSetDressedRoster(game);
  }

  // Each side's strategy from its game plan.
  s.PlayLogCount = 0;
  for (int side = 1; side <= 2; ++side) {
    s.Side = side;
    GamePlan& plan = league.GamePlans(std::clamp(s.SideTeam(side), 1, kMaxTeams));
    s.OffenseSystem(side) = plan.OffenseSystem;
    s.OffenseZone(side) = plan.ZoneEntry;
    if (plan.Forecheck == 0) plan.Forecheck = 2;
    s.Forecheck2(side) = plan.Forecheck;
    s.Forecheck1(side) = plan.PKForecheck;
    if (plan.DZAggressiveness == 0) plan.DZAggressiveness = 2;
    s.Aggressiveness1(side) = plan.DZAggressiveness;
    s.Aggressiveness2(side) = plan.PKDZAggressiveness;
    s.DefDepth1(side) = plan.DZDepth;
    s.DefDepth2(side) = plan.PKDZDepth;
    s.Skaters(1) = 5;
    s.Skaters(2) = 5;
    game.Services.ChooseComputerLines(game);
  }

  // Counters of the game.
  s.CallEntry = 0;
  s.PlayTime = 0;
  s.Box3Count = 0;
  s.ChangesThisShift(1) = s.ChangesThisShift(2) = 1;
  ZeroTable(s.ScoringChances);
  s.Box3Lines.Empty();
  ZeroTable(s.GameCounterE);
  ZeroTable(s.GoalScorers);
  ZeroTable(s.BoxCountsB);
  ZeroTable(s.PenaltyKind);
  ZeroTable(s.PenaltyMinutes);
  ZeroTable(s.LineMode);
  ZeroTable(s.ExtraAttacker);
  ZeroTable(s.GoalieSlot);
  ZeroTable(s.GoaliePulled);
  ZeroTable(s.MisconductFlag);
  ZeroTable(s.MisconductSeconds);
  ZeroTable(s.PenaltyFlag2);
  ZeroTable(s.InstigatorMinor);
  ZeroTable(s.PenaltySeconds);
  ZeroTable(s.SideCounterF);
  ZeroTable(s.Shots);
  ZeroTable(s.PeriodGoals);
  ZeroTable(s.Score);
  ZeroTable(s.PlayerStatus);
  ZeroTable(s.PlayerBoxStatus);
  ZeroTable(s.StartingGoalieSlot);
  ZeroTable(s.MajorMark);
  ZeroTable(s.InBox);
  ZeroTable(s.SubstituteServes);
  ZeroTable(s.GameCounterD);
  ZeroTable(s.AttackSeconds);
  ZeroTable(s.PowerPlayGoals);
  ZeroTable(s.PowerPlays);
  ZeroTable(s.TeamHits);
  ZeroTable(s.FaceoffWins);
  ZeroTable(s.MissedShots);
  ZeroTable(s.TeamBlocks);
  ZeroTable(s.SideCounter);
  ZeroTable(s.ShotFlag);
  EmptyTexts(s.ShootoutNames);
  EmptyTexts(s.ShootoutMarks);
  ZeroTable(s.ShootoutGoals);
  EmptyTexts(s.PenaltySummary);
  EmptyTexts(s.ScoringSummary);
  EmptyTexts(s.StarLines);
  ZeroTable(s.OnIce);
  s.InjuryReturnMonth = s.InjuryReturnDay = s.InjuryLengthGames = 0;
  s.GameLabel.clear();
  s.SuspensionText.clear();

  // Automatic lines.
  for (int side = 1; side <= 2; ++side) {
    s.AutoLines2(side) = rules.AutolineFaceoffs == 1 ? 1 : 0;
    if (rules.AutoLines == 1) {
      s.AutoLines(side) = 1;
      s.AutoLines2(side) = 1;
    } else {
      s.AutoLines(side) = 0;
    }
  }

  // Logs, summaries, shootout, statistics of the game.
  s.Momentum = 0;
  s.InjuryLine.clear();
  s.PlayLog.Empty();
  s.DelayedPenaltyState = s.ScoringSummaryCount = s.PenaltySummaryCount = 0;
  s.Goalie1Slot = s.Goalie2Slot = s.BoxByteB = s.BoxFlag4 = 0;
  ZeroTable(s.SideBoxValue);
  s.ShootoutRound = 1;
  s.ShootoutWinnerSide = 1;
  s.ShootoutStarted = 0;
  s.StatScope = 3;
  for (int side = 1; side <= 2; ++side) {
    for (int slot = 1; slot <= kRosterSlots; ++slot) game.Services.ZeroPlayer(game, side, slot);
    s.NoteAssistsChanged(side);
  }
  ZeroTable(s.TvTimeoutMarks);
  s.FilmCount = 0;
  s.PrevPlayTail.clear();
  s.TimeoutLeft(1) = s.TimeoutLeft(2) = 1;
  s.MomentumCounter = 0;

  // The opening faceoff of period 1.
  s.GameInProgress = "Y";
  s.CurrentPlayState = std::string(play::kFaceoffCenter1);
  s.StrengthText = "5-5";
  s.Skaters(1) = s.Skaters(2) = 5;
  s.LineChangeMark.clear();
  s.ClockSide = 1;
  s.OffenseSide = 1;
  s.DefenseSide = 2;
  s.DisplayChoice = 0;
  s.IceCondition = 10;
  s.PbpLineCount = 0;
  s.ShowPlayCount = 0;
  s.ReplayLineCount = 1;
  s.ReplayLineTable.clear();
  ZeroTable(s.PeriodChancesB);
  ZeroTable(s.PeriodPowerPlayGoals);
  ZeroTable(s.PeriodPowerPlays);
  ZeroTable(s.PeriodBlockedShots);
  ZeroTable(s.PeriodShots);
  ZeroTable(s.ShortHandedTOI);
  ZeroTable(s.PowerPlayTOI);
  ZeroTable(s.TimeOnIce);
  ZeroTable(s.ShiftLoad);
  // The state may be the one the earlier game ended in: a shift it counted is
  // not one of this game.
  ZeroTable(s.ShiftCounted);
  // The teams may have been loaded afresh: every player's rest is unknown.
  s.WatchAllFatigue();

  for (int side = 1; side <= 2; ++side)
    for (int slot = 0; slot <= kRosterSlots; ++slot) {
      s.Energy(side, slot) = s.Stamina(side, slot);
      s.SidePlayers(side, slot).GoalieStreak(2) = 0;
    }
  s.Period = 1;
  s.ClockSeconds = rules.Minutes * 60L;
  if (game.Display.GameScreenVisible()) game.Display.StopPlateTimer();
}

std::string GameRefusal(const Game& game) {
  const GameState& s = game.State;
  for (int side = 1; side <= 2; ++side) {
    int goalies = 0;
    int skaters = 0;
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      if (!s.IsGamePlayer(side, slot) || s.Unavailable(side, slot) != 0) continue;
      if (s.SidePlayers(side, slot).Position(5) == 1) ++goalies;
      else ++skaters;
    }
    const int team = s.SideTeam(side);
    std::string name = team >= 1 && team <= kMaxTeams ? Trim(game.League.Teams(team).City.Text()) : "";
    if (name.empty()) name = side == 1 ? "The visiting team" : "The home team";
    if (goalies == 0) return name + " has no goalie available: the game cannot be played.";
    if (skaters < 5) return name + " has fewer than five skaters available: the game cannot be played.";
  }
  return {};
}

void PutOpeningLinesOnIce(Game& game) {
  GameState& s = game.State;
  s.GameInProgress = "Y";
  s.GameDone = "N";
  s.OffenseSide = 1;
  s.DefenseSide = 2;
  s.ClockSide = s.LocalSide > 0 ? s.NetTeamNo : 2;
  for (int side = 1; side <= 2; ++side) {
    s.Side = side;
    game.Services.ApplyDailyLineSet(game);
  }
  for (int side = 1; side <= 2; ++side) {
    s.Side = side;
    s.Skaters(1) = s.Skaters(2) = 5;
    game.Services.SelectNextShiftUnits(game);
  }
}

void StartGameFromCenterIce(Game& game) {
  GameState& s = game.State;
  if (s.GameOver == "Y") return;
  s.GameError = GameRefusal(game);
  if (!s.GameError.empty()) return;
  PutOpeningLinesOnIce(game);
  if (s.AllComputer != 1) game.Display.DisplayScoreboard();
  s.CurrentPlayState = std::string(play::kFaceoffCenter1);
  game.Services.SetPlayBox(game);
}

namespace {

std::string CityOf(Game& game, int side) { return Trim(TeamOfSide(game, side).City.Text()); }

// The closing part of the spoken summary: each side's shots and the three stars.
void AddClosingSummary(Game& game) {
  GameState& s = game.State;
  s.PeriodSummary += " shots on goal in the game , " + std::string(" ") + CityOf(game, 1) + " " + Str(s.Shots(1)) +
                     " , " + " " + CityOf(game, 2) + " " + Str(s.Shots(2)) + " , " + " The stars of the game, ";
  static constexpr const char* kStarWords[] = {"", " first star, ", " second star, ", " and third star, "};
  for (int i = 1; i <= 3; ++i) {
    const int side = std::clamp(s.StarSide(i), 0, 2);
    const int slot = std::clamp(s.StarSlot(i), 0, kRosterSlots);
    const PlayerRecord& p = s.SidePlayers(side, slot);
    const int G = p.Stats(3).Goals, A = p.Stats(3).Assists, S = p.Stats(3).Saves, GS = p.GreatSaves(3);
    std::string text = kStarWords[i];
    text += Trim(p.FirstName.Text()) + " " + Trim(p.LastName.Text()) + " of " + (side >= 1 ? CityOf(game, side) : "") + " ";
    if (G > 0 || A > 0) {
      const std::string goals = G == 1 ? " one goal " : Str(G) + " goals ";
      const std::string assists = A == 1 ? " one assist " : Str(A) + " assists ";
      text += " with ";
      if (G > 0 && A > 0) text += goals + " and " + assists;
      else if (G > 0) text += goals;
      else text += assists;
    }
    if (S > 5) {
      text += " with " + Str(S) + " saves ";
      if (GS == 1) text += " and one great save ";
      else if (GS > 1) text += " and " + Str(GS) + " great saves ";
    }
    text += " , ";
    s.PeriodSummary += text;
  }
}

// The closing of a game that is over, apart from the test of EndGame: that
// test is made after every play, and this body's frame is set up only once.
[[gnu::noinline]] void CloseFinishedGame(Game& game) {
  GameState& s = game.State;
  const LeagueRules& rules = game.League.Rules;
  game.Services.BuildGameNotables(game);

  if (s.ShootoutRound < 2) {
    // The spoken summary of the game (score, shots and stars) is the narrator's,
    // for a game on the screen; a game no window shows leaves it empty.
    const bool narrated = game.Display.GameScreenVisible();
    if (!narrated) s.PeriodSummary.clear();
    if (s.PbpLineCount < 1 || s.LastPbpLine() != "Game Over") {
      const int line = s.AddPbpLine("Game Over", 0);
      s.PbpLineShown(line) = 1;
      s.SummarySide1 = s.Score(1) < s.Score(2) ? 2 : 1;
      s.SummarySide2 = GameState::OtherSide(s.SummarySide1);
      if (narrated) {
        const bool tied = s.Score(1) == s.Score(2);
        const bool overtime = s.Period > rules.Periods;
        std::string opening = " the final score , ";
        if (tied) {
          opening = " at the end of regulation , the score , ";
          if (overtime) opening = " at the end of overtime , the score , ";
          if (overtime && s.PlayoffGame != "Y" && rules.OTLength == 0) opening = " the final score , ";
        }
        s.PeriodSummary = opening + " " + CityOf(game, s.SummarySide1) + " " + Str(s.Score(s.SummarySide1)) + " , " +
                          " " + CityOf(game, s.SummarySide2) + " " + Str(s.Score(s.SummarySide2)) + " , ";
      }
    }
    const int last = std::clamp(s.PbpLineCount, 0, kPbpLineCapacity);
    s.PbpLineKind(last) = s.Score(1) < s.Score(2) ? 99 : 11;
    s.PbpLineSide(last) = 0;
    if (narrated) AddClosingSummary(game);
    if (s.GameOver == "Y" && s.PlayoffGame == "Y") DescribeSeriesStatus(game);
    game.Display.ShowPlayByPlay();
  }

  game.Services.ProcessGameResult(game);
  if (s.InternetHost == "Y") game.Display.SendUpdate();
  if (s.AllComputer != 1) {
    game.Display.SetClockLabels("0:00");
    if (s.InternetHost == "Y") game.Display.SendPeerMessage("GAMEDONE" + Space(12));
    if (s.PlayoffGame != "Y" || game.Display.GameScreenVisible()) {
      game.Display.MessageBox("Game Over", "Game Over!");
      s.StopPlay = 0;
    }
  }
  s.GameDone = "Y";

  const bool quietAutoplay = s.GameFromSchedule == "Y" && s.JoinedGame != 1 && s.PlayoffGame != "Y" &&
                             !(s.AllComputer == 1 && !game.Display.AutoplayWindowVisible());
  if (s.GameDoneFlag == 1 || quietAutoplay) return;
  s.AllComputer = 0;
  game.Display.DisplayScoreboard();
  game.Display.DisplayTeamGrids();
  if (game.Setup.AutomaticallyDisplayBoxAfterGameDone == 1) {
    s.BoxFileName = "TempBox";
    game.Services.WriteBoxScoreText(game);
    game.Services.SaveBoxScore(game);
    game.Setup.BoxSection = 1;
    s.CurrentReport = "BOX";
    if (!(s.QuickPlaying == 1 && s.PlayoffGame == "Y")) game.Display.ShowReport();
  } else {
    game.Display.ShowGameDoneWindow();
  }
  s.ClearPbpLineNumbers(&GameState::PbpLineRow::Kind);
  s.GameInProgress = "N";
  s.NewsDirty = "Y";
  s.ResultsShown = 0;
  if (game.Display.GameScreenVisible()) game.Display.HideGameScreen();
  s.JoinedGame = 0;
}

}  // namespace

void EndGame(Game& game) {
  const GameState& s = game.State;
  if (writer::Is(s.GameOver, "Y") && !writer::Is(s.GameDone, "Y")) CloseFinishedGame(game);
}

void DescribeSeriesStatus(Game& game) {
  GameState& s = game.State;
  const PlayoffRecord& po = game.League.Playoffs;
  const int w = s.Score(1) + s.ShootoutGoals(1) < s.Score(2) + s.ShootoutGoals(2) ? 2 : 1;
  const int n = std::clamp(s.SeriesNo, 0, 15);
  const int round = std::clamp(s.SeriesRound, 0, 5);
  // Series side of the winner: 1 the series' road team, 2 its home team.
  const int winnerSeriesSide = s.SideTeam(w) == po.SeriesRoadTeam(n) ? 1 : 2;
  const std::string wc = CityOf(game, w);
  int wins[3] = {0, po.SeriesRoadWins(n), po.SeriesHomeWins(n)};
  wins[winnerSeriesSide] += 1;
  const int need = po.SeriesLength(round);
  std::string line;
  if (wins[1] == wins[2]) {
    line = "the series is tied at " + Trim(Str(wins[1]));
    if (wins[1] == need - 1) line += "!";
  } else if (wins[winnerSeriesSide] == need - 1) {
    line = wc + " is one win away";
    if (round == 4) line += " from the Cup";
    line += "!";
  } else if (wins[winnerSeriesSide] == need) {
    if (round == 4) line = wc + (game.RandomInt(10) <= 4 ? " wins the Championship!" : " wins the Cup!");
    else line = wc + (game.RandomInt(10) <= 4 ? " wins the series!" : " moves on!");
  } else {
    const int leader = wins[1] > wins[2] ? 1 : 2;
    // The leader's city: the game side whose team is that series side.
    const int leaderTeam = leader == 1 ? po.SeriesRoadTeam(n) : po.SeriesHomeTeam(n);
    const int leaderSide = s.SideTeam(1) == leaderTeam ? 1 : 2;
    line = CityOf(game, leaderSide) + " leads the series " + Trim(Str(wins[leader])) + "-" + Trim(Str(wins[3 - leader]));
  }
  s.AddPbpLine(line, 0);
}

}  // namespace kvx
