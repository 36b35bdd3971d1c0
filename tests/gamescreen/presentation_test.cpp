// The presentation of a play in the play-by-play list: header, rows, icons,
// colours, cuts, scrolling, pacing on the window clock, the film and the
// replay list within their bounds.

#include "ScreenGame.h"
#include "presentation/PlayPresentation.h"

namespace kvx::test {
namespace {

struct Line {
  std::string text;
  int side;
  int icon;  // PbpLineKind2
};

// A screen at the opening faceoff with a made-up play ready to present.
struct PresentedPlay : ScreenGame {
  explicit PresentedPlay(const std::string& name, const std::string& visitors = "C", const std::string& home = "H")
      : ScreenGame(name, 7, visitors, home) {
    Start();
  }
  void Play(const std::vector<Line>& lines, const std::string& result = "SAVE") {
    s.ClearPbpLines();
    for (const Line& l : lines) {
      const int i = s.AddPbpLine(l.text, l.side);
      s.PbpLineKind2(i) = l.icon;
    }
    s.CurrentPlayResult = result;
    session.Display.ShowPlayByPlay();
  }
  PresentationState& P() { return session.Display.Presentation; }
};

TEST(PlayByPlayList, HeaderRowsIconsAndColours) {
  PresentedPlay g("gs_pres_rows");
  g.g.setup->PbpFontSize = 0;
  g.g.setup->TeamColor = 1;
  // The first play of a period is headed "Faceoff" even without a faceoff label.
  g.s.FaceoffLabel.clear();
  g.s.PlayTime = 0;
  g.s.ClockSeconds = 1200;
  const std::string longLine(90, 'x');
  g.Play({{"Opening draw won by the visitors", 1, 0},
          {"A long line " + longLine, 2, 101},
          {"Referee note", 0, 2},
          {"He scores!", 2, 99},
          {"Penalty called on the play", 1, 1}},
         "GOAL");
  RkGamescreen& f = g.Screen();
  EXPECT_EQ(f.PbpHeader.Caption(), " Faceoff");
  // Rows: font 7, 199 twips high, each 8 twips higher than right below the one before.
  EXPECT_EQ(f.PbpLabel(0).FontSize(), 7);
  EXPECT_EQ(f.PbpLabel(0).Height(), 199);
  EXPECT_EQ(f.PbpLabel(1).Top(), f.PbpLabel(0).Top() + 199 - 8);
  // A long line is cut to 75 characters in its row.
  EXPECT_EQ(f.PbpLabel(1).Caption(), " " + ("A long line " + longLine).substr(0, 75));
  // Team colours: visitors in road colours, home in home colours, neutral black on white.
  const TeamRecord& visitors = g.g.fixture.League().Teams(g.s.SideTeam(1));
  const TeamRecord& home = g.g.fixture.League().Teams(g.s.SideTeam(2));
  EXPECT_EQ(f.PbpLabel(0).BackColor(), visitors.RoadBackColor);
  EXPECT_EQ(f.PbpLabel(1).BackColor(), home.HomeBackColor);
  EXPECT_EQ(f.PbpLabel(2).BackColor(), ui::kWhite);
  EXPECT_EQ(f.PbpLabel(2).ForeColor(), ui::kBlack);
  // Icons by kind.
  const struct {
    int row;
    const char* caption;
    ui::Color back;
    const char* tip;
  } icons[] = {{1, "S", ui::kRed, " Shooting%: 0 to 6 "},
               {2, "-L-", 0xC0C0C0, " Line Change "},
               {3, "G!", ui::kGreen, " Goal! "},
               {4, "P", ui::kBlack, " Penalty "}};
  for (const auto& i : icons) {
    EXPECT_TRUE(f.PbpIconLabel(i.row).Visible()) << i.row;
    EXPECT_EQ(f.PbpIconLabel(i.row).Caption(), i.caption);
    EXPECT_EQ(f.PbpIconLabel(i.row).BackColor(), i.back);
    EXPECT_EQ(f.PbpIconLabel(i.row).ToolTipText(), i.tip);
  }
  EXPECT_FALSE(f.PbpIconLabel(0).Visible());
  // The goal shows its result label on green.
  EXPECT_EQ(f.PbpStatLabel.Caption(), " Goal ");
  EXPECT_EQ(f.PbpStatLabel.BackColor(), ui::kGreen);
  EXPECT_EQ(g.s.PbpDisplayCount, 5);
}

TEST(PlayByPlayList, TeamColoursOffAndLostStick) {
  PresentedPlay g("gs_pres_plain");
  g.g.setup->TeamColor = 0;
  g.s.NoStick(2, g.s.OnIce(2, 1)) = 1;
  g.Play({{"He scores!", 2, 99}}, "GOAL");
  RkGamescreen& f = g.Screen();
  EXPECT_EQ(f.PbpLabel(0).BackColor(), ui::kWhite);
  EXPECT_EQ(f.PbpLabel(0).ForeColor(), ui::kBlack);
  EXPECT_EQ(f.PbpStatLabel.BackColor(), ui::kRed);  // a player on the ice lost his stick
}

TEST(PlayByPlayList, ScrollsWhenFullAndStartsEmptyWithoutScrolling) {
  PresentedPlay g("gs_pres_scroll");
  std::vector<Line> lines;
  for (int i = 1; i <= 20; ++i) lines.push_back({"Line number " + std::to_string(i), 0, 0});
  g.Play(lines);
  RkGamescreen& f = g.Screen();
  const int last = g.P().PbpMaxRows;
  ASSERT_GT(last, 5);
  ASSERT_LE(last, kPbpMaxRows);
  EXPECT_EQ(f.PbpLabel(last).Caption(), " Line number 20");
  EXPECT_EQ(f.PbpLabel(last - 1).Caption(), " Line number 19");
  EXPECT_EQ(f.PbpLabel(0).Caption(), " Line number " + std::to_string(20 - last));
  EXPECT_EQ(g.s.PbpDisplayCount, last + 1);

  g.g.setup->ScrollingPbp = 0;
  g.Play({{"Only line", 0, 0}});
  EXPECT_EQ(f.PbpLabel(0).Caption(), " Only line");
  EXPECT_FALSE(f.PbpLabel(1).Visible());
  EXPECT_EQ(g.s.PbpDisplayCount, 0);
}

TEST(PlayByPlayList, RepeatedLinesBecomeDotsAndNamesHoldThePuck) {
  PresentedPlay g("gs_pres_repeat");
  g.Play({{"Skates up the ice with speed", 1, 0}, {"Skates up the ice with speed", 1, 0}, {"Kirby takes it, Kirby", 1, 0}});
  RkGamescreen& f = g.Screen();
  EXPECT_EQ(f.PbpLabel(1).Caption(), " ..");
  EXPECT_EQ(f.PbpLabel(2).Caption(), " Kirby with the puck");
}

TEST(PlayPresentation, WatchedComputerGamePacesItsLines) {
  PresentedPlay g("gs_pres_pace", "C", "C");
  g.g.setup->Computer = 1;  // a computer game that is watched
  g.g.setup->Sound = 0;
  g.g.setup->PBPSpeed = 5;
  g.g.setup->PBPdelay = 0;
  g.s.AllComputer = 0;
  const auto start = g.clock->NowMs();
  g.Play({{"one", 1, 0}, {"two", 1, 0}, {"three", 2, 0}, {"four", 2, 0}});
  // 300 ms before the lines, then round(350 x 5 / 6) = 292 ms per line.
  EXPECT_EQ(g.clock->NowMs() - start, 300 + 4 * 292);
  EXPECT_EQ(LinePauseMs(g.game), 292);
  g.g.setup->PBPSpeed = 0;
  EXPECT_EQ(LinePauseMs(g.game), 0);
  g.g.setup->Sound = 1;
  g.g.setup->PBPSpeed = 5;
  EXPECT_EQ(LinePauseMs(g.game), 350);
}

TEST(PlayPresentation, FilmAndReplayListKeepTheirBounds) {
  PresentedPlay g("gs_pres_film");
  std::vector<Line> lines;
  for (int i = 1; i <= 35; ++i) lines.push_back({"Film line " + std::to_string(i), i % 3, 0});
  // The quick path still films the play (the records are the results' work):
  // the play's lines are trimmed and its tail kept for the next play.
  g.s.PlayUntil = "Next Goal";
  g.Play(lines);
  EXPECT_EQ(g.s.PrevPlayTail, "Film line 16 / Film line 17 / Film line 18 / Film line 19 / Film line 20 / ");
  // The next play's first line repeating that tail becomes "..".
  g.s.PlayUntil = "NONE";
  g.Play({{g.s.PrevPlayTail, 1, 0}});
  EXPECT_EQ(g.Screen().PbpLabel(0).Caption(), " ..");
  EXPECT_TRUE(g.Screen().PbpLabel(0).Visible());

  std::vector<Line> many;
  for (int i = 1; i <= 50; ++i) many.push_back({"Replay line " + std::to_string(i), 0, 0});
  for (int play = 0; play < 45; ++play) g.Play(many);
  EXPECT_LE(g.Screen().ReplayList.ListCount(), kReplayListCapacity);
  EXPECT_EQ(g.Screen().ReplayList.List(g.Screen().ReplayList.ListCount() - 1), std::string(100, '-'));
}

}  // namespace
}  // namespace kvx::test
