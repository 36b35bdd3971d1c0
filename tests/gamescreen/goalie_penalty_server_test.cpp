// The goalie-penalty server window: a human coach picks which skater who was
// on the ice serves his goalie's minor.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "coaching/CoachGame.h"
#include "engine/GoaliePenaltyServer.h"
#include "gamescreen/RkGoaliePenaltyServer.h"
#include "league/NameTables.h"
#include "platform/ui/Driver.h"

namespace kvx::test {
namespace {

inline std::string OutFile(const std::string& name) { return std::string(KVX_GAMESCREEN_TEST_OUT) + "/" + name; }

// Side 2's goalie took a minor; the computer chose the skater at position 1 to
// serve it; position 3 was empty when the penalty was called.
struct GoaliePenaltyGame {
  CoachGame g;
  // The context takes ownership of this clock through the unique_ptr on the next line, so nothing
  // here deletes it. The raw pointer must be declared before `ui`, and `ui` before `driver`,
  // because members are initialised in declaration order.
  ui::ManualClock* clock = new ui::ManualClock;
  ui::UiContext ui{std::unique_ptr<ui::Clock>(clock)};
  ui::Driver driver{ui};
  NameTables names;
  GameState& s = *g.state;
  int computer = 0;

  explicit GoaliePenaltyGame(const std::string& name) : g(name, 5) {
    BuildUnitAndPositionTables(names);
    g.PutLinesOnIce();
    // The window and the host's check work from who was on the ice at the call, so the lineup just
    // put out is copied to PrevOnIce. Position 6 holds the goalie.
    for (int k = 1; k <= 6; ++k) s.PrevOnIce(2, k) = s.OnIce(2, k);
    s.PrevOnIce(2, 3) = 0;
    s.PenaltySide = 2;
    s.GoaliePenaltyCalled = 1;
    // The penalty is booked on this skater in full: slot, 120 seconds, kind and box flag. A
    // coach's pick has to move these from him to the chosen skater.
    computer = s.PrevOnIce(2, 1);
    s.PenalizedSlot2 = computer;
    s.PenaltySeconds(2, computer) = 120;
    s.PenaltyKind(2, computer) = 1;
    s.InBox(2, computer) = 1;
  }
  RkGoaliePenaltyServer& Window() { return ui.Get<RkGoaliePenaltyServer>(g.game, names); }
  // Rows count from 0 and positions from 1, so row 3 is position 4. Selecting only marks the row;
  // the double click confirms it.
  bool Pick(int row) {
    RkGoaliePenaltyServer& w = Window();
    return driver.SelectItem(w, "PlayerList", -1, row) && driver.DoubleClick(w, "PlayerList");
  }
};

TEST(RkGoaliePenaltyServer, ListsTheSkatersAndMovesThePenalty) {
  GoaliePenaltyGame t("goalie-server-pick");
  RkGoaliePenaltyServer& w = t.Window();
  w.Show();
  t.ui.DoEvents();
  const std::string computerName = Trim(t.s.SidePlayers(2, t.computer).LastName.Text());
  EXPECT_EQ(w.Label1.Caption(), "Choose skater to serve goalie penalty. Computer selected " + computerName + ".");
  // Six positions were on the ice but only five are offered, since the goalie cannot serve his own
  // penalty.
  ASSERT_EQ(w.PlayerList.ListCount(), 5);
  // Position 3 is empty yet keeps its row as a line of dashes, so the rows below it still match
  // their positions.
  EXPECT_EQ(w.PlayerList.List(2), std::string(37, '-'));
  const PlayerRecord& p2 = t.s.SidePlayers(2, t.s.PrevOnIce(2, 2));
  EXPECT_EQ(w.PlayerList.List(1), "C " + Trim(p2.FirstName.Text()) + " " + Trim(p2.LastName.Text()));
  EXPECT_TRUE(t.driver.SavePng(w, OutFile("goalie-penalty-server.png")));

  const int chosen = t.s.PrevOnIce(2, 4);
  ASSERT_TRUE(t.Pick(3));
  EXPECT_FALSE(w.Visible());
  EXPECT_EQ(w.Chosen(), chosen);
  EXPECT_EQ(t.s.InBox(2, chosen), 1);
  EXPECT_EQ(t.s.PenaltySeconds(2, chosen), 120);
  EXPECT_EQ(t.s.PenaltyKind(2, chosen), 1);
  EXPECT_EQ(t.s.InBox(2, t.computer), 0);
  EXPECT_EQ(t.s.PenaltySeconds(2, t.computer), 0);
  EXPECT_TRUE(t.g.display.PeerMessages.empty()) << "only the client of an internet game sends";
  EXPECT_TRUE(t.driver.Errors().empty());
}

TEST(RkGoaliePenaltyServer, AnEmptyPositionAsksAgainAndCancelKeepsTheComputersChoice) {
  GoaliePenaltyGame t("goalie-server-empty");
  RkGoaliePenaltyServer& w = t.Window();
  w.Show();
  t.ui.DoEvents();
  // The answer is queued before the pick because the message box opens during the double click.
  // ScriptDone at the end shows that it was used.
  t.driver.AnswerMsgBox(ui::vbOK);
  ASSERT_TRUE(t.Pick(2));
  EXPECT_TRUE(w.Visible());
  ASSERT_FALSE(t.driver.Log().empty());
  EXPECT_NE(t.driver.Log().back().find("You must select a skater!"), std::string::npos);
  ASSERT_TRUE(t.driver.Click(w, "CancelCommand"));
  EXPECT_FALSE(w.Visible());
  EXPECT_EQ(t.s.InBox(2, t.computer), 1);
  EXPECT_TRUE(t.driver.ScriptDone());
}

TEST(RkGoaliePenaltyServer, TheClientSendsItsChoiceButNotTheComputersOwn) {
  struct Case {
    int row;
    bool sent;
  } cases[] = {{0, false}, {4, true}};
  for (const Case& c : cases) {
    // Each case gets a new game, so neither a sent message nor a moved penalty carries over to the
    // next.
    GoaliePenaltyGame t("goalie-server-client");
    t.s.InternetClient = "Y";
    RkGoaliePenaltyServer& w = t.Window();
    w.Show();
    t.ui.DoEvents();
    // Row 0 is position 1, the computer's own choice, so nothing is sent; row 4 is position 5, a
    // real change.
    const int slot = t.s.PrevOnIce(2, c.row + 1);
    ASSERT_TRUE(t.Pick(c.row));
    ASSERT_EQ(t.g.display.PeerMessages.size(), c.sent ? 1u : 0u) << c.row;
    if (c.sent) {
      EXPECT_EQ(t.g.display.PeerMessages[0], ClientGoalieSubMessage(slot));
    }
  }
  // The slot is right-aligned in five characters after the header: four blanks and a 7 here, three
  // blanks before a two-digit slot.
  EXPECT_EQ(ClientGoalieSubMessage(7), "CLIENT-GOALIE-SUB    7");
}

// The host checks the client's slot before it boxes anybody.
TEST(AcceptClientGoalieSub, OnlyASkaterOfThePenalisedSideOnTheIceWhileThePenaltyWaits) {
  GoaliePenaltyGame t("goalie-server-host");
  const int goalie = t.s.PrevOnIce(2, 6);
  const int onIce = t.s.PrevOnIce(2, 5);
  int benched = 0;
  // Finds the first roster slot that is in the game but was at none of the six positions;
  // `benched` staying 0 keeps the search going.
  for (int slot = 1; slot <= kRosterSlots && benched == 0; ++slot) {
    bool on = false;
    for (int k = 1; k <= 6; ++k) on = on || t.s.PrevOnIce(2, k) == slot;
    if (!on && t.s.IsGamePlayer(2, slot) && t.s.SidePlayers(2, slot).Position(5) == 0) benched = slot;
  }
  // All cases share one game, so the accepted message must come last: it moves the penalty, and
  // the refusals before it expect the computer's skater still in the box. The wrong-header case
  // carries a valid slot, so only its header can cause the refusal.
  struct Case {
    const char* name;
    std::string message;
    bool accepted;
  } cases[] = {
      {"slot 0", ClientGoalieSubMessage(0), false},
      {"slot 51", "CLIENT-GOALIE-SUB   51", false},
      {"not a number", "CLIENT-GOALIE-SUB   x1", false},
      {"wrong header", "CLIENT-GOALIE-SUX   " + std::to_string(onIce), false},
      {"the goalie himself", ClientGoalieSubMessage(goalie), false},
      {"a skater on the bench", ClientGoalieSubMessage(benched), false},
      {"a skater who was on the ice", ClientGoalieSubMessage(onIce), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AcceptClientGoalieSub(t.g.game, c.message), c.accepted) << c.name;
    EXPECT_EQ(t.s.InBox(2, t.computer), c.accepted ? 0 : 1) << c.name;
  }
  EXPECT_EQ(t.s.InBox(2, onIce), 1);
  // Once no goalie penalty waits, nothing is accepted.
  GoaliePenaltyGame later("goalie-server-late");
  // The message names position 5 again, the kind accepted above, so the cleared flag alone
  // accounts for the refusal.
  later.s.GoaliePenaltyCalled = 0;
  EXPECT_FALSE(AcceptClientGoalieSub(later.g.game, ClientGoalieSubMessage(later.s.PrevOnIce(2, 5))));
}

}  // namespace
}  // namespace kvx::test
