// On-ice ratings of each side, 0..10, for the outcome draw and the team grid.

#include <algorithm>

#include "engine/Game.h"
#include "engine/GamePreparation.h"
#include "engine/PlayStates.h"

namespace kvx {

void SetTeamRatings(Game& game) {
  GameState& s = game.State;
  if (s.PreviewMode == 1) return;
  for (int side = 1; side <= 2; ++side) {
    if (s.Skaters(side) == 0) s.Skaters(side) = 5;
    s.OffenseRating(side) = 0;
    s.DefenseRating(side) = 0;
    s.PassRating(side) = 0;
    s.ScoreInRating(side) = 0;
    s.ScoreOutRating(side) = 0;
    s.DisciplineRating(side) = 0;
  }
  const std::string& state = s.CurrentPlayState;
  for (int side = 1; side <= 2; ++side) {
    const int other = GameState::OtherSide(side);
    const bool defending = side == s.DefenseSide;
    const bool ownZone = defending && (state == play::kOffenseZone || state == play::kOffenseShooter);
    const bool forechecking = defending && state == play::kDefenseZone;
    const int last = s.GoaliePulled(side) == 1 ? 6 : 5;
    for (int k = 1; k <= last; ++k) {
      const int slot = s.OnIce(side, k);
      if (slot <= 0 || slot > kRosterSlots) continue;
      const PlayerRecord& p = s.SidePlayers(side, slot);
      double dv = p.Defense;
      if (ownZone || forechecking) {
        const double g = p.Block * 0.5 + p.ForceTO * 0.3 + p.Hit * 0.1 + p.Skate * 0.1 + p.PenaltyKill / 8.0;
        const double h = p.Block * 0.2 + p.ForceTO * 0.5 + p.Hit * 0.2 + p.Skate * 0.1 + (p.PenaltyKill - 2) / 6.0;
        if (ownZone) dv = ((g - h) * (g < h ? 0.5 : 0.2) + p.Defense / 10.0) * 10;
        else dv = ((h - g) * (g < h ? 0.2 : 0.5) + p.Defense / 10.0) * 10;
      }
      const bool lw = p.Position(1) == 1, c = p.Position(2) == 1, rw = p.Position(3) == 1, d = p.Position(4) == 1;
      double pos = 1;
      if (k == 1) pos = lw ? 1 : c ? 0.98 : rw ? 0.95 : 0.9;
      else if (k == 3) pos = rw ? 1 : c ? 0.98 : lw ? 0.95 : 0.9;
      else if (k == 2) pos = c ? 1 : 0.85;
      if (k <= 3 && !lw && !c && !rw) pos = 0.66;
      if ((k == 4 || k == 5) && !d) pos = s.Skaters(side) > s.Skaters(other) ? 0.95 : 0.66;
      const double n = s.NoStick(side, slot) == 1 ? 0.5 : 1;
      const double i = s.InjuryState(side, slot) >= 1 ? 0.7 : 1;
      double v = p.Offense * pos * n * i;
      if (k == 4 || k == 5) v = std::min(v, 60.0);
      s.OffenseRating(side) += v / 10;
      double w = 1;
      if (s.Skaters(side) < s.Skaters(other)) w = p.PenaltyKill == 0 ? 0.6 : p.PenaltyKill == 1 ? 0.8 : p.PenaltyKill == 3 ? 1.1 : 1;
      v = pos * dv * w * n * i;
      if (k < 4) v = std::min(v, 60.0);
      s.DefenseRating(side) += v / 10;
      s.PassRating(side) += p.Passing;
      s.ScoreInRating(side) += p.ShotIn;
      s.ScoreOutRating(side) += p.ShotOut;
      const int year = (p.Year < kEraFirstYear || p.Year > kEraLastYear) ? 2008 : p.Year;
      double minutes = s.RealRates(1, side, slot) * p.Stats(1).GP;
      if (minutes == 0) minutes = 1;
      const double rate = p.Stats(1).PIM / minutes * 60;
      const double eraPim = game.League.EraTable(year).PimPerGame;
      if (eraPim > 0) s.DisciplineRating(side) += rate / (eraPim / 5) * 5;
    }
  }
  for (int side = 1; side <= 2; ++side) {
    s.OffenseRating(side) = std::clamp(s.OffenseRating(side) / 5, 0.0, 10.0);
    s.DefenseRating(side) = std::clamp(s.DefenseRating(side) / 5, 0.0, 10.0);
    s.PassRating(side) = std::clamp(s.PassRating(side) / 5, 0.0, 10.0);
    s.ScoreInRating(side) = std::clamp(s.ScoreInRating(side) / 5, 0.0, 10.0);
    s.ScoreOutRating(side) = std::clamp(s.ScoreOutRating(side) / 5, 0.0, 10.0);
    s.DisciplineRating(side) = std::clamp((10 - s.DisciplineRating(side) / s.Skaters(side)) * 0.8, 0.0, 10.0);
  }
}

}  // namespace kvx
