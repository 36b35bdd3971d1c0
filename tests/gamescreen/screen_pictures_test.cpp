// Pictures of the game screen on both rink layouts: the opening faceoff, a
// power play and the moment after a goal. The PNGs land in the build folder.

#include "ScreenGame.h"

namespace kvx::test {
namespace {

struct Layout {
  int screenLayout;
  const char* name;
};

class ScreenPictures : public ::testing::TestWithParam<Layout> {};

TEST_P(ScreenPictures, OpeningFaceoffPowerPlayAndGoal) {
  const Layout layout = GetParam();
  ScreenGame g(std::string("gs_pictures_") + layout.name, 5);
  g.g.setup->ScreenLayout = static_cast<std::uint8_t>(layout.screenLayout);
  g.Start();
  RkGamescreen& f = g.Screen();
  ASSERT_TRUE(g.driver.SavePng(f, OutPath(std::string("opening-faceoff-") + layout.name + ".png")));
  EXPECT_EQ(f.PlayCallLabel.Caption().rfind("Faceoff - ", 0), 0u) << f.PlayCallLabel.Caption();
  EXPECT_EQ(f.PeriodLabel.Caption(), "1");
  EXPECT_EQ(f.ClockLabel.Caption(), "20:00");
  EXPECT_EQ(f.IceStatusLabel.Caption(), "5-5");
  // The rink area is white ice; the scoreboard is black.
  EXPECT_EQ(g.driver.ColorAt(f, f.IcePicture.Left() + 300, f.IcePicture.Top() + 300), ui::kWhite);
  EXPECT_EQ(g.driver.ColorAt(f, 6300, 900), ui::kBlack);

  // A visiting skater goes to the box: the home side is on the power play.
  g.PlayOut(3000, [&] { return g.s.CurrentPlayState == play::kDefenseZone && g.s.OffenseSide == 2; });
  const int slot = g.s.OnIce(1, 1);
  g.s.InBox(1, slot) = 1;
  g.s.PenaltySeconds(1, slot) = 120;
  g.s.OnIce(1, 1) = 0;
  f.RefreshGameScreen();
  f.ShowPlayCallPanel();
  ASSERT_EQ(g.s.Skaters(2), g.s.Skaters(1) + 1);
  EXPECT_TRUE(f.PowerPlayPlayCallPicture.Visible());
  EXPECT_EQ(f.PowerPlayCommand(1).Caption(), "1-Power Play");
  EXPECT_EQ(f.PowerPlayCommand(2).Caption(), "2-Continue Safe");
  ASSERT_TRUE(g.driver.SavePng(f, OutPath(std::string("power-play-") + layout.name + ".png")));
  const int pp = g.s.Skaters(1) > g.s.Skaters(2) ? 1 : 2;
  EXPECT_TRUE(f.PowerPlayLabel(pp).Visible());
  EXPECT_FALSE(f.PowerPlayLabel(3 - pp).Visible());
  EXPECT_EQ(f.IceStatusLabel.ForeColor(), ui::kRed);

  const int goals = g.s.Score(1) + g.s.Score(2);
  g.PlayOut(3000, [&] { return g.s.Score(1) + g.s.Score(2) > goals; });
  ASSERT_GT(g.s.Score(1) + g.s.Score(2), goals);
  ASSERT_TRUE(g.driver.SavePng(f, OutPath(std::string("after-goal-") + layout.name + ".png")));
  const int scorer = g.s.Score(1) > 0 ? 1 : 2;
  EXPECT_NE(f.TeamLabel(scorer).Caption().find(Str(g.s.Score(scorer)) + " "), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ScreenPictures,
                         ::testing::Values(Layout{0, "horizontal"}, Layout{1, "vertical"}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace kvx::test
