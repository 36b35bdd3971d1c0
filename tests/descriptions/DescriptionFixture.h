#pragma once
// A small game for description tests: two teams of six players on the ice
// (visitors "Avalon" players Player11..Player16, home "Brixton" Player21..
// Player26, the goalies in slot 6), the built-in phrase table and scripted
// draws. Uniform(k, n) is the value that makes RandomInt(n) return k.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "descriptions/DescriptionServices.h"
#include "descriptions/Teller.h"
#include "engine/Game.h"

namespace kvx::test {

inline double Uniform(int k, int n) { return RandomState::UniformFor(k, n); }
// A draw that makes any RandomInt(n) with n >= 2 return n, and a phrase variant 20.
constexpr double kHigh = 0.999;

struct DescriptionFixture : ::testing::Test {
  std::unique_ptr<GameState> state = NewGameState();
  std::unique_ptr<LeagueData> league = NewLeagueData();
  RandomState random{7};
  HostPaths files;
  std::unique_ptr<SetupRecord> setup = std::make_unique<SetupRecord>();
  HeadlessDisplay display;
  DescriptionServices services;
  Game game{*state, *league, random, files, *setup, display, services};
  PhraseTable phrases;
  Teller teller{game, phrases};
  GameState& s = *state;

  DescriptionFixture() {
    LeagueRules& r = league->Rules;
    r.Periods = 3;
    r.Minutes = 20;
    const char* cities[3] = {"", "Avalon", "Brixton"};
    const char* nicks[3] = {"", "Otters", "Bears"};
    const char* abbrevs[3] = {"", "AVA", "BRX"};
    for (int side = 1; side <= 2; ++side) {
      const int team = side * 10;
      league->Teams(team).InUse = 1;
      league->Teams(team).City = cities[side];
      league->Teams(team).Nickname = nicks[side];
      league->Teams(team).Abbrev = abbrevs[side];
      league->Teams(team).SeasonYear = 2010;
      s.SideTeam(side) = team;
      for (int k = 1; k <= 6; ++k) {
        PlayerRecord& p = s.SidePlayers(side, k);
        p.Team = static_cast<std::int16_t>(team);
        p.LastName = "Player" + std::to_string(side) + std::to_string(k);
        p.ShortName = p.LastName.Text();
        p.FirstName = "First";
        p.Year = 2010;
        s.PlayerNames(side, k) = p.LastName.Text();
        s.OnIce(side, k) = k;
      }
      s.Skaters(side) = 5;
    }
    s.Period = 1;
    s.ClockSeconds = 1200;
    s.OffenseSide = s.PlaySide = 1;
    s.DefenseSide = 2;
    s.CarrierSlot = 1;
    s.CarrierName = "Player11";
    s.DefenderName = "Player26";
  }

  // Scripts the first draws; later draws come from the seeded generator.
  void Draws(std::initializer_list<double> values) { random.Script(values); }
  void Draws(const std::vector<double>& values) {
    random.ClearScript();
    for (double v : values) random.ScriptMore(v);
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (int i = 1; i <= s.PbpLineCount; ++i) out.push_back(s.PbpLines(i));
    return out;
  }
};

}  // namespace kvx::test
