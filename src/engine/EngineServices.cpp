// PLACEHOLDER stand-ins for the neighbouring routines the engine calls. Each does
// the least a game needs to run to its end without the real work; the issues
// that own the routines replace this class.

#include "engine/EngineServices.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine/Game.h"
#include "engine/PlayStates.h"
#include "engine/Saves.h"
#include "engine/ShooterChoice.h"

namespace kvx {

void CheckManpowerStands(Game& game) {
  GameState& s = game.State;
  const auto snapshot = [&s] {
    std::array<int, 16> counts{s.SkatersOnUnit, s.Skaters(1), s.Skaters(2), s.SideCounterF(1), s.SideCounterF(2)};
    for (int side = 1; side <= 2; ++side)
      for (int p = 1; p <= 5; ++p) counts[static_cast<std::size_t>(5 * side + p - 1)] = s.OnIce(side, p);
    return std::pair(counts, s.StrengthText);
  };
  const auto before = snapshot();
  game.Services.UpdateManpowerState(game);
  if (snapshot() != before) {
    std::fprintf(stderr, "manpower update skipped: the state had changed\n");
    std::abort();
  }
}

// PLACEHOLDER (coaching loop): the game is driven by its caller.
void PlaceholderServices::SetPlayBox(Game&) {}

// PLACEHOLDER (coaching): the lines chosen by SelectNextShiftUnits stay.
void PlaceholderServices::ChooseComputerLines(Game&) {}

// PLACEHOLDER (shift selection): the first players of the side's team with the
// matching position flag take LW, C, RW, the two defence spots and the net.
void PlaceholderServices::SelectNextShiftUnits(Game& game) {
  GameState& s = game.State;
  const int side = s.Side;
  if (side < 1 || side > 2) return;
  for (int k = 1; k <= 6; ++k) s.OnIce(side, k) = 0;
  auto used = [&](int slot) {
    for (int k = 1; k <= 6; ++k)
      if (s.OnIce(side, k) == slot) return true;
    return false;
  };
  auto pick = [&](int flag, bool anySkater) {
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      if (!s.IsGamePlayer(side, slot) || used(slot) || s.InjuryState.View()(side, slot) == 99) continue;
      const PlayerRecord& p = s.SidePlayers(side, slot);
      if (anySkater ? p.Position(5) != 1 : p.Position(flag) == 1) return slot;
    }
    return 0;
  };
  const int flags[7] = {0, 1, 2, 3, 4, 4, 5};
  for (int k = 1; k <= 6; ++k) {
    int slot = pick(flags[k], false);
    if (slot == 0 && k < 6) slot = pick(0, true);
    s.OnIce(side, k) = slot;
  }
  s.GoalieSlot(side) = s.OnIce(side, 6);
}

// PLACEHOLDER (daily line sets): nothing to apply.
void PlaceholderServices::ApplyDailyLineSet(Game&) {}

// PLACEHOLDER (manpower): five skaters a side less the penalised players who
// leave the side short, never below three; no four-on-four overtime rules.
void PlaceholderServices::UpdateManpowerState(Game& game) {
  GameState& s = game.State;
  if (s.PreviewMode == 1) return;
  s.SkatersOnUnit = 5;
  for (int side = 1; side <= 2; ++side) {
    int shortBy = 0;
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      if (!s.IsGamePlayer(side, slot)) continue;
      if (s.InBox(side, slot) == 1 && s.ServedBy(side, slot) != 1 && s.ServedFor(side, slot) == 0 &&
          s.SubstituteServes(side, slot) == 0)
        ++shortBy;
    }
    s.SideCounterF(side) = shortBy;
    s.Skaters(side) = s.SkatersOnUnit - shortBy < 3 ? 3 : s.SkatersOnUnit - shortBy;
  }
  s.StrengthText = std::to_string(s.Skaters(1) + s.GoaliePulled(1)) + "-" +
                   std::to_string(s.Skaters(2) + s.GoaliePulled(2));
}

// PLACEHOLDER (play-call list, attacker positions, play strength): display and
// coaching aids the engine does not read back.
void PlaceholderServices::BuildPlayCallList(Game&) {}
void PlaceholderServices::DescribeAttackerPositions(Game&) {}
void PlaceholderServices::RatePlayQuality(Game&) {}

// PLACEHOLDER (computer strategy): always the balanced call.
void PlaceholderServices::ChooseComputerStrategy(Game& game) { game.State.CurrentPlayCall = std::string(play::kBalanced); }

// The engine's own shooter and assist choice (kept behind the services so
// that a test can still stand in for them).
void PlaceholderServices::FindShooter(Game& game) { ::kvx::FindShooter(game); }
void PlaceholderServices::FindAssists(Game& game) { ::kvx::FindAssists(game); }

// The engine's own save and loose-puck follow-ups (kept behind the services so
// that a writer test can still stand in for them).
void PlaceholderServices::ResolveSave(Game& game) { ::kvx::ResolveSave(game); }
void PlaceholderServices::ResolveRebound(Game& game) { ::kvx::ResolveRebound(game); }

// PLACEHOLDER (roster limits): no limits.
void PlaceholderServices::SetGameRosterLimits(Game& game) {
  GameState& s = game.State;
  if (s.Side < 1 || s.Side > 2) return;
  s.DressLimit(s.Side) = 99;
  s.ActiveCount2(s.Side) = 99;
}

// PLACEHOLDER (availability): the day's dressed list counts as applied.
void PlaceholderServices::CountActivePlayersForGame(Game& game) {
  GameState& s = game.State;
  if (s.Side < 1 || s.Side > 2) return;
  if (s.GameInProgress == "Y") s.DressedCount(s.Side) = 1;
}

// PLACEHOLDER (computer general manager): the dressed roster stays as loaded.
void PlaceholderServices::ComputerGmSetDressedRoster(Game&) {}

// PLACEHOLDER (statistics reset): the stat lines and the per-scope counters of the scope.
void PlaceholderServices::ZeroPlayer(Game& game, int side, int slot) {
  GameState& s = game.State;
  const int scope = s.StatScope;
  if (side < 0 || side > 2 || slot < 0 || slot > kRosterSlots || scope < 1 || scope > 3) return;
  PlayerRecord& p = s.SidePlayers(side, slot);
  p.Stats(scope) = StatLine{};
  p.HomeStats(scope) = StatLine{};
  p.GameHighs(scope) = StatLine{};
  if (scope >= 2) {
    p.MajorPenalties(scope) = 0;
    p.Misconducts(scope) = 0;
    p.GameMisconducts(scope) = 0;
    p.MatchPenalties(scope) = 0;
    p.MinorPenalties(scope) = 0;
    p.PPChances(scope) = 0;
    p.GreatSaves(scope) = 0;
    p.Bytes1476(scope) = 0;
    for (int kind = 1; kind <= 6; ++kind) {
      p.ShotsByKind(kind, scope) = 0;
      p.GoalsByKind(kind, scope) = 0;
    }
  }
}

// PLACEHOLDER (three stars): the best three current-game scores: goals x 2,
// assists x 0.75, minus penalty minutes x 0.1, + 0.75 on the winning side,
// saves x 0.1, minus goals allowed x 0.9; no star without ice time.
void PlaceholderServices::BuildGameNotables(Game& game) {
  GameState& s = game.State;
  double best[4] = {-1e9, -1e9, -1e9, -1e9};
  for (int i = 1; i <= 3; ++i) {
    s.StarSide(i) = 0;
    s.StarSlot(i) = 0;
  }
  const int winner = s.Score(1) + s.ShootoutGoals(1) >= s.Score(2) + s.ShootoutGoals(2) ? 1 : 2;
  for (int side = 1; side <= 2; ++side) {
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      if (!s.IsGamePlayer(side, slot) || s.TimeOnIce(side, slot) <= 0) continue;
      const StatLine& g = s.SidePlayers(side, slot).Stats(3);
      double score = g.Goals * 2 + g.Assists * 0.75 - g.PIM * 0.1 + g.Saves * 0.1 - g.GA * 0.9;
      if (side == winner) score += 0.75;
      for (int i = 1; i <= 3; ++i) {
        if (score > best[i]) {
          for (int j = 3; j > i; --j) {
            best[j] = best[j - 1];
            s.StarSide(j) = s.StarSide(j - 1);
            s.StarSlot(j) = s.StarSlot(j - 1);
          }
          best[i] = score;
          s.StarSide(i) = side;
          s.StarSlot(i) = slot;
          break;
        }
      }
    }
  }
}

// PLACEHOLDER (game results, box score): nothing is written.
void PlaceholderServices::ProcessGameResult(Game&) {}
void PlaceholderServices::WriteBoxScoreText(Game&) {}
// Without the results work no film is kept.
void PlaceholderServices::AddFilmRecord(Game&) {}
void PlaceholderServices::SaveBoxScore(Game&) {}
bool PlaceholderServices::LoadBoxScore(Game&) { return false; }

// PLACEHOLDER (phrase table): the built-in first variant of the phrases the
// engine reads itself; empty for any other.
std::string_view PlaceholderServices::Phrase(Game&, int, int number) {
  switch (number) {
    case 64: return "passes to";
    case 100: return "has control";
    case 101: return "has the puck";
    case 102: return "in possession";
    case 159: return "The linesman drops the puck";
    case 160: return "wins the draw cleanly";
    case 161: return "comes away with it";
    default: return {};
  }
}

// PLACEHOLDER (period-end description): no lines.
void PlaceholderServices::DescribeEndOfPeriod(Game&) {}

// PLACEHOLDER (play descriptions): no lines; the writer's own short lines stand.
bool PlaceholderServices::Describe(Game&, Description) { return false; }

// PLACEHOLDER (extra attacker): the first skater of the side who is neither on
// the ice nor in the box nor out of the game.
void PlaceholderServices::ChooseExtraAttacker(Game& game) {
  GameState& s = game.State;
  const int side = s.Side;
  if (side < 1 || side > 2) return;
  s.OnIce(side, 6) = 0;
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    if (!s.IsGamePlayer(side, slot) || s.SidePlayers(side, slot).Position(5) == 1 || s.InBox(side, slot) != 0 ||
        s.Unavailable(side, slot) != 0 || s.InjuryState.View()(side, slot) != 0)
      continue;
    bool onIce = false;
    for (int k = 1; k <= 5; ++k) onIce = onIce || s.OnIce(side, k) == slot;
    if (onIce) continue;
    s.OnIce(side, 6) = slot;
    return;
  }
}

}  // namespace kvx
