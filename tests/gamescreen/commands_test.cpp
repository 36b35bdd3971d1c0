// Commands of the game screen around the play calls: the pre-game roster
// visits, the offensive-zone list and the shot refusals.

#include "ScreenGame.h"

namespace kvx::test {
namespace {

TEST(Activation, EachHumanCoachVisitsHisRosterOnceVisitorsFirst) {
  const struct {
    const char* visitors;
    const char* home;
    std::vector<int> visits;
  } cases[] = {{"C", "H", {2}}, {"H", "C", {1}}, {"H", "H", {1, 2}}};
  for (const auto& c : cases) {
    ScreenGame g(std::string("gs_visits_") + c.visitors + c.home, 9, c.visitors, c.home);
    RkGamescreen& f = g.Screen();
    std::vector<int> visits;
    f.Hooks.ShowRoster = [&] { visits.push_back(g.s.Side); };
    g.Start();
    // The roster window's closing activates the screen again.
    for (int i = 0; i < 4 && g.s.GameStarted != "Y"; ++i) f.Activate();
    EXPECT_EQ(visits, c.visits) << c.visitors << c.home;
    EXPECT_EQ(g.s.GameStarted, "Y");
    f.Activate();  // a later activation visits nobody again
    EXPECT_EQ(visits, c.visits);
  }
}

TEST(Activation, InternetGameVisitsNoRoster) {
  ScreenGame g("gs_visits_net", 9);
  RkGamescreen& f = g.Screen();
  int visits = 0;
  f.Hooks.ShowRoster = [&] { ++visits; };
  g.s.InternetHost = "Y";
  g.Start();
  EXPECT_EQ(visits, 0);
}

// Which entries of the offensive-zone list may take a pass.
TEST(OffensiveZoneList, RefusesEntriesThatCannotTakeAPass) {
  const struct {
    int own, other;
    int entry;
    int position;  // SetPlayPosition of the entry: 1 Behind, 2 Screen, 3 In, 4 Mid, 5 Out
    bool played;
  } cases[] = {
      {5, 5, 3, 4, true},  {5, 5, 3, 1, false}, {5, 5, 3, 2, false}, {4, 5, 2, 4, false}, {4, 5, 3, 4, true},
      {3, 5, 1, 4, false}, {3, 5, 3, 4, false}, {3, 5, 2, 4, true},  {3, 3, 2, 4, false}, {3, 3, 5, 4, false},
      {3, 3, 1, 4, true},
  };
  ScreenGame g("gs_zone_list", 9);
  g.Start();
  RkGamescreen& f = g.Screen();
  for (const auto& c : cases) {
    g.s.CurrentPlayState = std::string(play::kOffenseZone);
    g.s.OffenseSide = 2;
    g.s.DefenseSide = 1;
    g.s.Skaters(2) = c.own;
    g.s.Skaters(1) = c.other;
    g.s.SetPlayPosition(c.entry) = c.position;
    g.s.ChosenEntry = c.entry;
    f.OffensePlayCallPicture.SetVisible(true);
    const long before = g.s.PlaysStarted;
    // The lineup is not checked here: the list acts on what the coach picked.
    f.PlayCallListChosen();
    EXPECT_EQ(g.s.PlaysStarted != before, c.played)
        << c.own << " on " << c.other << " entry " << c.entry << " at " << c.position;
    if (g.s.GameOver == "Y") break;
  }
}

TEST(OffensiveZoneList, ShotFromBehindOrScreenBeeps) {
  ScreenGame g("gs_zone_shot", 9);
  g.Start();
  RkGamescreen& f = g.Screen();
  const struct {
    int position;
    int rebound;
    bool played;
  } cases[] = {{1, 0, false}, {2, 0, false}, {2, 1, false}, {1, 1, true}, {3, 0, true}};
  for (const auto& c : cases) {
    g.s.CurrentPlayState = std::string(play::kOffenseZone);
    g.s.OffenseSide = 2;
    g.s.DefenseSide = 1;
    g.s.CallEntry = 3;
    g.s.SetPlayPosition(3) = c.position;
    g.s.ReboundPending = c.rebound;
    const long before = g.s.PlaysStarted;
    const std::size_t logBefore = g.driver.Log().size();
    f.OffensePlayCallShootCommandCalled();
    EXPECT_EQ(g.s.PlaysStarted != before, c.played) << c.position << "/" << c.rebound;
    if (!c.played) {
      ASSERT_GT(g.driver.Log().size(), logBefore);
      EXPECT_EQ(g.driver.Log().back(), "Beep");
    }
    if (g.s.GameOver == "Y") break;
  }
}

}  // namespace
}  // namespace kvx::test
