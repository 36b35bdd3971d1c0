// The quick substitution: its ordering scores and list lines, the players it
// never offers, the goalie pull and its refusals, Cancel, the offensive-zone rule
// after a change, and the roads to it from the game screen (the Goalie button
// and the on-ice cells of the line grids).
#include <gtest/gtest.h>

#include <algorithm>

#include "CoachingWindowsGame.h"
#include "coachingwindows/QuickSub.h"
#include "engine/PlayStates.h"

namespace kvx::test {
namespace {

// Builds a player from just the fields the score and the list line are tested with; the rest keep
// what a new PlayerRecord holds. The position numbers are 1 left wing, 2 centre, 3 right wing, 4
// defence and 5 goalie, and several may be given.
PlayerRecord Player(const char* first, const char* last, std::initializer_list<int> positions, int offense,
                    int defense, int faceoff = 50, int goalie = 0) {
  PlayerRecord p;
  p.FirstName = std::string(first);
  p.LastName = std::string(last);
  for (int q : positions) p.Position(q) = 1;
  // Ratings are narrowed to a byte, so arguments have to lie between 0 and 255; 256 would wrap to
  // 0 without a word.
  p.Offense = static_cast<std::uint8_t>(offense);
  p.Defense = static_cast<std::uint8_t>(defense);
  p.Faceoff = static_cast<std::uint8_t>(faceoff);
  p.Goalie = static_cast<std::uint8_t>(goalie);
  return p;
}

// A score is the rating that counts at the place plus bonuses: offence for places 1 to 3 and for
// an extra attacker, defence for 4 and 5, the goalie rating in net. The bonuses are large enough
// to put groups of players in order before ratings matter.
TEST(QuickSubScore, NaturalPositionsComeFirst) {
  struct Case {
    const char* what;
    PlayerRecord player;
    // Places 1 to 3 are the forwards, 4 and 5 the defence, and 6 the net, which takes a skater
    // instead of a goalie when `pulled` is true.
    int subSlot;
    bool pulled;
    int score;
  };
  // Sums are left written out so that the rating and each bonus can be read off. At centre, a
  // forward who also defends gets 80 + 10000 + 1000 = 11080 and stays below a pure left winger
  // with 60 + 10000 + 100 + 10000 = 20160, although he is a natural centre with the better rating.
  const Case cases[] = {
      {"natural left winger", Player("A", "B", {1}, 70, 30), 1, false, 70 + 10000 + 1000 + 10000},
      {"right winger on the left", Player("A", "B", {3}, 95, 30), 1, false, 95 + 10000 + 100 + 10000},
      {"centre on the left", Player("A", "B", {2}, 95, 30), 1, false, 95 + 10000 + 10000},
      {"left winger at centre", Player("A", "B", {1}, 60, 30), 2, false, 60 + 10000 + 100 + 10000},
      {"left winger on the right", Player("A", "B", {1}, 60, 30), 3, false, 60 + 10000 + 100 + 10000},
      {"defenceman up front", Player("A", "B", {4}, 80, 90), 2, false, 80 + 10000},
      {"forward who also defends", Player("A", "B", {2, 4}, 80, 90), 2, false, 80 + 10000 + 1000},
      {"defenceman on defence", Player("A", "B", {4}, 80, 90), 5, false, 90 + 1000 + 10000},
      {"forward on defence", Player("A", "B", {1}, 80, 40), 4, false, 40 + 1000},
      {"goalie in net", Player("A", "B", {5}, 0, 0, 0, 88), 6, false, 88 + 1000},
      {"extra attacker", Player("A", "B", {3}, 77, 20), 6, true, 77 + 10000},
  };
  for (const Case& c : cases) EXPECT_EQ(QuickSubScore(c.player, c.subSlot, c.pulled), c.score) << c.what;
}

// The expected lines are compared character by character, so they fix the column widths as well as
// the content. A change of spacing fails here even when all values are right.
TEST(QuickSubLine, PositionsNameEnergyAndRatings) {
  struct Case {
    const char* what;
    PlayerRecord player;
    // `pulled` matters at place 6 only in these cases, where it turns the goalie line into a
    // skater line; `hide` drops everything after the energy.
    int energy, subSlot;
    bool pulled, hide;
    const char* line;
  };
  // Offence, defence and goalie ratings are shown in tenths, so 72 reads 7.2, and 101 or 105 reads
  // 10+. Faceoffs stay whole, 61 as 61, yet 120 also reads 10+. The name keeps 17 characters and
  // the energy is right-aligned after it. An extra attacker's line leaves out his defence position
  // and the faceoff rating, and a line with hidden ratings still ends in two blanks.
  const Case cases[] = {
      {"winger", Player("Al", "Bo", {1, 3}, 72, 45, 61), 88, 1, false, false,
       "LW RW   Al Bo              88   Off: 7.2   Def: 4.5   FO: 61"},
      {"ratings above ten", Player("Cy", "Dee", {2}, 105, 101, 120), 100, 2, false, false,
       "C       Cy Dee            100   Off:  10+   Def:  10+   FO:  10+"},
      {"all positions cut to seven", Player("Ed", "Fay", {1, 2, 3, 4}, 50, 50, 5), 7, 4, false, false,
       "LW C RW Ed Fay              7   Off: 5.0   Def: 5.0   FO: 5"},
      {"long name cut", Player("Maximilian", "Oberbrunner", {4}, 30, 80, 0), 75, 5, false, false,
       "D       Maximilian Oberbr  75   Off: 3.0   Def: 8.0   FO: 0"},
      {"goalie", Player("Gus", "Hal", {5}, 0, 0, 0, 92), 100, 6, false, false,
       "G Gus Hal           100  Goalie: 9.2"},
      {"goalie above ten", Player("Gus", "Hal", {5}, 0, 0, 0, 101), 100, 6, false, false,
       "G Gus Hal           100  Goalie: 10+"},
      {"extra attacker", Player("Ian", "Jo", {2, 4}, 66, 70, 55), 90, 6, true, false,
       "C       Ian Jo             90   Off: 6.6   Def: 7.0"},
      {"hidden ratings", Player("Al", "Bo", {1}, 72, 45, 61), 88, 1, false, true, "LW      Al Bo              88  "},
      {"hidden goalie ratings", Player("Gus", "Hal", {5}, 0, 0, 0, 92), 64, 6, false, true, "G Gus Hal            64  "},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QuickSubLine(c.player, c.energy, c.subSlot, c.pulled, c.hide), c.line) << c.what;
}

// Each test prepares a possession, registers what to do inside the modal window, and then opens
// it. The opening call returns only once that handler has closed the window, by a pick or by
// Command1, the Cancel button, so results in the game state are checked afterwards.
class QuickSub : public CoachingWindowsTest {
 protected:
  // The home side (human) has the puck after the opening faceoff, in `state`.
  void PrepareHomePossession(const std::string& state = std::string(play::kDefenseZone)) {
    // The visitors are coached by the computer and the home side by a human, so side 2 is the one
    // that is asked for changes.
    PrepareFixtureGame("C", "H");
    GameState& s = S();
    s.OffenseSide = s.ClockSide = 2;
    s.DefenseSide = 1;
    s.CurrentPlayState = state;
    s.GameStarted = "Y";
    // The lineup of before the play starts out equal to the present one, so any new player counts
    // as a change. A test that wants a returning player overwrites an entry here.
    for (int q = 1; q <= 6; ++q) s.PrevOnIce(2, q) = s.OnIce(2, q);
  }
  // Opens the window for position p of the home side as the game screen does.
  void Open(int p, const std::function<void(RKQUICKSUB&)>& inside) {
    // The handler has to be registered before the window opens, because the next call blocks on
    // it. It holds `inside` by reference, which is valid only until Open returns.
    driver.OnModal("RKQUICKSUB", [&](ui::Form& f) { inside(static_cast<RKQUICKSUB&>(f)); });
    Screen().QuickSubstitution(2, p);
    // The window may be gone or merely hidden after closing. Peek gives null in the first case,
    // and only an existing window is checked.
    if (ui.Peek<RKQUICKSUB>() != nullptr) {
      EXPECT_FALSE(ui.Peek<RKQUICKSUB>()->Visible());
    }
  }
  // The double-click acts on the selected row, so it is sent only if selecting the row worked.
  // `row` counts from 0 and matches the index into ListedSlots.
  bool Pick(RKQUICKSUB& w, int row) {
    return driver.SelectItem(w, "PlayerList", -1, row) && driver.DoubleClick(w, "PlayerList");
  }
  // The first off-ice home player who plays `position` only.
  int OffIce(int position, int skip = 0) {
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      const PlayerRecord& p = S().SidePlayers(2, slot);
      // Only the asked position is tested here, so a player with further positions can be returned
      // too. Penalties and injuries are not looked at.
      if (!S().IsGamePlayer(2, slot) || p.Position(position) != 1) continue;
      bool on = false;
      for (int q = 1; q <= 6; ++q) on = on || S().OnIce(2, q) == slot;
      // `skip` is counted down only for players who are off the ice, since the test on `on` comes
      // first. With skip 1 the first match lowers it to 0 and the second one is returned.
      if (!on && skip-- == 0) return slot;
    }
    // Slots start at 1, so 0 can stand for nobody found.
    return 0;
  }
};

TEST_F(QuickSub, ANaturalLeftWingerIsListedAboveABetterRightWinger) {
  PrepareHomePossession();
  const int lw = OffIce(1), rw = OffIce(3);
  ASSERT_GT(lw, 0);
  ASSERT_GT(rw, 0);
  for (int q = 1; q <= 4; ++q) {
    // Leaves each of the two with a single skating position, whatever the fixture gave them; a
    // second position would change the bonuses expected below.
    S().SidePlayers(2, lw).Position(q) = q == 1;
    S().SidePlayers(2, rw).Position(q) = q == 3;
  }
  S().SidePlayers(2, lw).Offense = 70;
  // The right winger gets the better rating on purpose, so that only the bonuses can put the left
  // winger first: 21070 against 20195.
  S().SidePlayers(2, rw).Offense = 95;
  Open(1, [&](RKQUICKSUB& w) {
    const auto& slots = w.ListedSlots();
    // Turns a slot into its row in the list. For a slot that is not listed it gives the list's
    // size, one past the last row.
    const auto at = [&](int slot) { return std::find(slots.begin(), slots.end(), slot) - slots.begin(); };
    EXPECT_LT(at(lw), at(rw));
    // Read from the back, the scores must never fall, which means highest first from the top.
    // Equal scores are allowed.
    EXPECT_TRUE(std::is_sorted(w.ListedScores().rbegin(), w.ListedScores().rend()));
    EXPECT_EQ(w.ListedScores()[static_cast<std::size_t>(at(lw))], 70 + 10000 + 1000 + 10000);
    EXPECT_EQ(w.ListedScores()[static_cast<std::size_t>(at(rw))], 95 + 10000 + 100 + 10000);
    EXPECT_EQ(w.Caption(), " Double-click to sub. ");
    EXPECT_EQ(w.SubLabel.Caption(), " Double-click to sub. ");
    EXPECT_EQ(w.TeamLabel.Caption(), "Northfield");
    EXPECT_FALSE(w.PullGoalieCheck.Visible());
    EXPECT_TRUE(w.ApplySubFrame.Visible());
    // The visible rows and ListedSlots have to run in parallel, because a row number is used as an
    // index into both.
    EXPECT_EQ(w.PlayerList.ListCount(), static_cast<int>(slots.size()));
    EXPECT_EQ(w.PlayerList.List(0), QuickSubLine(S().SidePlayers(2, slots[0]), S().Energy(2, slots[0]), 1, false, false));
    ASSERT_TRUE(driver.SavePng(w, OutPath("quick-sub.png")));
    EXPECT_EQ(driver.ColorAt(w, w.TeamLabel.Left() + 30, w.TeamLabel.Top() + 30), app.League->Teams(2).HomeBackColor);
    // An ASSERT inside this lambda leaves only the lambda, not the test, so the checks after Open
    // still run.
    ASSERT_TRUE(Pick(w, static_cast<int>(at(lw))));
  });
  EXPECT_EQ(S().OnIce(2, 1), lw);
  EXPECT_EQ(S().PlayerIndex, lw);
  EXPECT_EQ(S().PauseAfterPlay, 1);
}

TEST_F(QuickSub, PlayersWhoMayNotPlayNowAreNeverListed) {
  struct Case {
    const char* what;
    // Makes the given home slot ineligible in one way, directly in the game state. The cases that
    // change Status, Unavailable or Team also call WatchRoster for the side.
    std::function<void(GameState&, int)> bar;
  };
  const Case cases[] = {
      {"in the penalty box", [](GameState& s, int slot) { s.PenaltySeconds(2, slot) = 120; }},
      {"serving a misconduct", [](GameState& s, int slot) { s.MisconductSeconds(2, slot) = 600; }},
      {"penalty called", [](GameState& s, int slot) { s.PenaltyFlag2(2, slot) = 1; }},
      {"misconduct called", [](GameState& s, int slot) { s.MisconductFlag(2, slot) = 1; }},
      {"injured in this game", [](GameState& s, int slot) { s.InjuryState(2, slot) = 99; }},
      {"scratched", [](GameState& s, int slot) { s.SidePlayers(2, slot).Status = 99; s.WatchRoster(2); }},
      {"unavailable", [](GameState& s, int slot) { s.Unavailable(2, slot) = 1; s.WatchRoster(2); }},
      {"on the ice", [](GameState& s, int slot) { s.OnIce(2, 3) = slot; }},
      {"of another team", [](GameState& s, int slot) { s.SidePlayers(2, slot).Team = 3; s.WatchRoster(2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PrepareHomePossession();
    // Two left wingers from the bench: one is barred, the other stays eligible and shows that the
    // list was not simply empty. Both are chosen before the bar is applied. Finding the second
    // implies the first, so one ASSERT is enough for both.
    const int barred = OffIce(1), free = OffIce(1, 1);
    ASSERT_GT(free, 0);
    c.bar(S(), barred);
    Open(1, [&](RKQUICKSUB& w) {
      const auto& slots = w.ListedSlots();
      EXPECT_EQ(std::count(slots.begin(), slots.end(), barred), 0);
      EXPECT_EQ(std::count(slots.begin(), slots.end(), free), 1);
      for (int q = 1; q <= 6; ++q) EXPECT_EQ(std::count(slots.begin(), slots.end(), S().OnIce(2, q)), 0);
      driver.Click(w, "Command1");
    });
  }
}

// Three visits to the window build on each other: the first pulls the goalie, the second tries to
// undo that and is cancelled, the third brings him back. The second and third rely on the extra
// attacker the first one left on the ice.
TEST_F(QuickSub, TheGoalieButtonPullsTheGoalieForAnExtraAttackerAndOkRefusesWithoutOne) {
  PrepareHomePossession();
  StartGameOnScreen(Screen(), false);
  ui.DoEvents();
  GameState& s = S();
  // Possession is set again after the screen has started the game, so that the button is tried in
  // this situation and not in the one the start left. The refresh then brings the screen in line
  // with it.
  s.OffenseSide = s.ClockSide = 2;
  s.DefenseSide = 1;
  s.CurrentPlayState = std::string(play::kDefenseZone);
  Screen().RefreshGameScreen();
  const int goalie = s.OnIce(2, 6);
  ASSERT_GT(goalie, 0);
  // Filled inside the window and compared after it has closed, so it must live outside the
  // handler.
  int attacker = 0;
  driver.OnModal("RKQUICKSUB", [&](ui::Form& f) {
    auto& w = static_cast<RKQUICKSUB&>(f);
    EXPECT_TRUE(w.PullGoalieCheck.Visible());
    EXPECT_EQ(w.PullGoalieCheck.Value(), 0);
    EXPECT_FALSE(w.ApplySubFrame.Visible());
    // With the goalie in net only the other goalies are offered.
    ASSERT_GT(w.PlayerList.ListCount(), 0);
    for (int slot : w.ListedSlots()) EXPECT_EQ(s.SidePlayers(2, slot).Position(5), 1);
    EXPECT_EQ(w.PlayerList.List(0).substr(0, 2), "G ");
    // Checking "Pull Goalie" lists the forwards, by offence, above the other goalie.
    ASSERT_TRUE(driver.Click(w, "PullGoalieCheck"));
    // Ticking the box changes the game state at once, before Ok or a pick. That is why Cancel has
    // something to undo later.
    EXPECT_EQ(s.GoaliePulled(2), 1);
    ASSERT_GT(w.PlayerList.ListCount(), 1);
    // Once a goalie has been met in the list, each later row must be a goalie too.
    bool goalieSeen = false;
    for (int slot : w.ListedSlots()) {
      const PlayerRecord& p = s.SidePlayers(2, slot);
      const bool forward = p.Position(1) == 1 || p.Position(2) == 1 || p.Position(3) == 1;
      EXPECT_TRUE(forward || p.Position(5) == 1);
      if (p.Position(5) == 1) goalieSeen = true;
      else EXPECT_FALSE(goalieSeen) << "a forward below a goalie";
    }
    EXPECT_EQ(s.SidePlayers(2, w.ListedSlots()[0]).Position(5), 0);
    // Ok with the goalie still in net is refused, and the window stays.
    driver.AnswerMsgBox(ui::vbOK);
    ASSERT_TRUE(driver.Click(w, "OkCommand"));
    EXPECT_TRUE(w.Visible());
    // The choice is noted before the double-click, because the pick closes the window.
    attacker = w.ListedSlots()[0];
    ASSERT_TRUE(Pick(w, 0));
  });
  ASSERT_TRUE(driver.Click(Screen(), "PullGoalieCommand"));
  EXPECT_EQ(s.OnIce(2, 6), attacker);
  EXPECT_EQ(s.GoaliePulled(2), 1);
  EXPECT_NE(std::find(driver.Log().begin(), driver.Log().end(),
                      "MsgBox: You Must Select An Extra Attacker! | You Must Select An Extra Attacker!"),
            driver.Log().end());
  // The balanced calls give way to the panel of an own empty net.
  EXPECT_TRUE(Screen().PowerPlayPlayCallPicture.Visible());
  EXPECT_EQ(Screen().PowerPlayCallLabel.Caption(), "* Own Empty Net *");
  EXPECT_EQ(Screen().PowerPlayCommand(1).Caption(), "Continue");
  EXPECT_FALSE(Screen().PowerPlayCommand(2).Visible());

  // Unticking without choosing a goalie is refused; Cancel puts the pull back as it was.
  driver.OnModal("RKQUICKSUB", [&](ui::Form& f) {
    auto& w = static_cast<RKQUICKSUB&>(f);
    // The box opens ticked because the goalie is still pulled from the first visit.
    EXPECT_EQ(w.PullGoalieCheck.Value(), 1);
    ASSERT_TRUE(driver.Click(w, "PullGoalieCheck"));
    EXPECT_EQ(s.GoaliePulled(2), 0);
    for (int slot : w.ListedSlots()) EXPECT_EQ(s.SidePlayers(2, slot).Position(5), 1);
    driver.AnswerMsgBox(ui::vbOK);
    ASSERT_TRUE(driver.Click(w, "OkCommand"));
    EXPECT_TRUE(w.Visible());
    // The untick has already set the state to 0, so leaving by Cancel has to bring back 1, not
    // merely change nothing.
    ASSERT_TRUE(driver.Click(w, "Command1"));
  });
  ASSERT_TRUE(driver.Click(Screen(), "PullGoalieCommand"));
  EXPECT_EQ(s.GoaliePulled(2), 1);
  EXPECT_EQ(s.OnIce(2, 6), attacker);
  EXPECT_NE(std::find(driver.Log().begin(), driver.Log().end(),
                      "MsgBox: You Must Select A Goalie! | You Must Select A Goalie!"),
            driver.Log().end());

  // The goalie goes back in net; the empty-net panel goes.
  driver.OnModal("RKQUICKSUB", [&](ui::Form& f) {
    auto& w = static_cast<RKQUICKSUB&>(f);
    ASSERT_TRUE(driver.Click(w, "PullGoalieCheck"));
    const auto& slots = w.ListedSlots();
    // The original goalie is looked up by slot, since other goalies may be listed above him.
    const auto at = std::find(slots.begin(), slots.end(), goalie);
    ASSERT_NE(at, slots.end());
    ASSERT_TRUE(Pick(w, static_cast<int>(at - slots.begin())));
  });
  ASSERT_TRUE(driver.Click(Screen(), "PullGoalieCommand"));
  EXPECT_EQ(s.OnIce(2, 6), goalie);
  EXPECT_EQ(s.GoaliePulled(2), 0);
  EXPECT_TRUE(Screen().BalancedPlayCallPicture.Visible());
  EXPECT_FALSE(Screen().PowerPlayPlayCallPicture.Visible());
}

// Icing blocks the button only while the goalie is in net and the rules forbid line changes; with
// the goalie already pulled he may return. An extra attacker blocks it in the offensive zone and
// on a rush, but not in the neutral zone.
TEST_F(QuickSub, TheGoalieButtonRefusesAfterIcingAndDuringAnExtraAttackersPlay) {
  struct Case {
    const char* what;
    const char* state;
    int icing, pulled, extra, rule;
    // Null means that no message is expected and the window opens.
    const char* message;
  };
  const Case cases[] = {
      {"icing", "DEFENSE-ZONE", 1, 0, 0, 0, "MsgBox: Invalid Choice! | You may not change lines after icing!"},
      {"icing allowed by the rules", "DEFENSE-ZONE", 1, 0, 0, 1, nullptr},
      {"goalie back after icing", "DEFENSE-ZONE", 1, 1, 0, 0, nullptr},
      {"extra attacker in the zone", "OFFENSE-ZONE", 0, 1, 1, 0,
       "MsgBox: Invalid Choice! | You may not replace the goalie during an offensive zone play in progress!"},
      {"extra attacker on a rush", "RUSH", 0, 1, 1, 0,
       "MsgBox: Invalid Choice! | You may not replace the goalie during an offensive zone play in progress!"},
      {"extra attacker in the neutral zone", "NEUTRAL-ZONE", 0, 1, 1, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PrepareHomePossession(c.state);
    GameState& s = S();
    s.SideCounter(2) = c.icing;
    s.GoaliePulled(2) = c.pulled;
    s.ExtraAttacker(2) = c.extra;
    app.League->Rules.AllowLineChangesOnIcing = static_cast<std::uint8_t>(c.rule);
    bool opened = false;
    // Exactly one of the two reactions is prepared, either for the window or for the message box,
    // and it has to be in place before the click.
    if (c.message == nullptr)
      driver.OnModal("RKQUICKSUB", [&](ui::Form& f) {
        opened = true;
        driver.Click(f, "Command1");
      });
    else
      driver.AnswerMsgBox(ui::vbOK);
    // The log keeps growing over the cases, so its length is noted and the first new entry is the
    // one compared.
    const std::size_t logged = driver.Log().size();
    Screen().PullGoalieCommandClicked();
    EXPECT_EQ(opened, c.message == nullptr);
    if (c.message != nullptr) {
      ASSERT_GT(driver.Log().size(), logged);
      EXPECT_EQ(driver.Log()[logged], c.message);
    }
  }
}

TEST_F(QuickSub, AChangeInTheOffensiveZoneLeavesOnlyTheDump) {
  struct Case {
    const char* what;
    bool changed;
    // Which calls were open before the substitution: 1 is retreat, 2 is pass and 3 is shoot. They
    // may come back only if nobody new is on the ice.
    int play1, play2, play3;
  };
  // With a returning forward and 1, 0, 1, retreat and shoot are enabled again and pass stays off;
  // 0, 1, 0 gives the reverse. A new forward gets none of them despite 1, 1, 1.
  const Case cases[] = {{"a new forward", true, 1, 1, 1},
                        {"the forward of before the play back", false, 1, 0, 1},
                        {"the forward of before the play back, no retreat", false, 0, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PrepareHomePossession(std::string(play::kOffenseZone));
    RkGamescreen& screen = Screen();
    screen.Play1Enabled = c.play1;
    screen.Play2Enabled = c.play2;
    screen.Play3Enabled = c.play3;
    const int newcomer = OffIce(1);
    // Without a change the player of before the play comes back to his place.
    if (!c.changed) S().PrevOnIce(2, 1) = newcomer;
    // All five controls are switched off first, so one that is enabled afterwards was enabled by
    // the substitution.
    for (ui::Control* b : std::initializer_list<ui::Control*>{&screen.PlayCallList, &screen.OffensePlayCallClearCommand,
                                                             &screen.OffensePlayCallShootCommand,
                                                             &screen.OffensePlayCallPassCommand, &screen.RetreatCommand})
      b->SetEnabled(false);
    Open(1, [&](RKQUICKSUB& w) {
      const auto& slots = w.ListedSlots();
      const auto at = std::find(slots.begin(), slots.end(), newcomer);
      ASSERT_NE(at, slots.end());
      ASSERT_TRUE(Pick(w, static_cast<int>(at - slots.begin())));
    });
    EXPECT_EQ(S().OnIce(2, 1), newcomer);
    // The mark depends on the comparison with PrevOnIce, not on the pick: the same player is
    // picked in each case, but only the first counts as a change.
    EXPECT_EQ(S().LineChangeMark, c.changed ? "LINE-CHANGE-MADE" : "");
    EXPECT_TRUE(screen.OffensePlayCallClearCommand.Enabled());
    EXPECT_EQ(screen.PlayCallList.Enabled(), !c.changed);
    EXPECT_EQ(screen.RetreatCommand.Enabled(), !c.changed && c.play1 == 1);
    EXPECT_EQ(screen.OffensePlayCallPassCommand.Enabled(), !c.changed && c.play2 == 1);
    EXPECT_EQ(screen.OffensePlayCallShootCommand.Enabled(), !c.changed && c.play3 == 1);
  }
}

// Cancel is tried with both the pull and the skater in net already written to the state. The
// second window then shows that closing after a pick at place 4 does not undo that pick.
TEST_F(QuickSub, CancelPutsTheGoalieBackButKeepsAnotherPositionsChange) {
  PrepareHomePossession();
  GameState& s = S();
  const int goalie = s.OnIce(2, 6), defenceman = s.OnIce(2, 4);
  s.GoaliePulled(2) = 0;
  Open(6, [&](RKQUICKSUB& w) {
    ASSERT_TRUE(driver.Click(w, "PullGoalieCheck"));
    // The pull and a skater at position 6 happen only when chosen.
    s.OnIce(2, 6) = OffIce(2);
    ASSERT_TRUE(driver.Click(w, "Command1"));
  });
  EXPECT_EQ(s.OnIce(2, 6), goalie);
  EXPECT_EQ(s.GoaliePulled(2), 0);
  // A defenceman's substitution made by double-click stays; the goalie state stays as it was.
  Open(4, [&](RKQUICKSUB& w) {
    ASSERT_GT(w.PlayerList.ListCount(), 0);
    EXPECT_EQ(s.SidePlayers(2, w.ListedSlots()[0]).Position(4), 1);
    ASSERT_TRUE(Pick(w, 0));
  });
  // Only the fact of a change is checked, since the list's first defenceman depends on the
  // fixture's ratings.
  EXPECT_NE(s.OnIce(2, 4), defenceman);
  EXPECT_EQ(s.OnIce(2, 6), goalie);
}

// Whether a label reacts depends on the play state, who has the puck, the skaters on both sides,
// icing and the pulled goalie. A refusal can be silent, a beep or a message, and the cases tell
// these apart.
TEST_F(QuickSub, ARinkLabelOpensItOnlyForThePlayersOfTheSideBeingAsked) {
  struct Case {
    const char* what;
    const char* state;
    // Labels 1 to 6 belong to the visitors and 7 to 12 to the home side, in the order of the
    // places. Label 8 is therefore the home centre and 12 the home net.
    int label;
    int offenseSide, homeSkaters, icing, pulled;
    const char* outcome;  // "open", "beep", "none" or the message logged
  };
  // A faceoff lifts two limits: a short-handed side with the puck may change, and the goalie's
  // label works with him in net. During play the net's label opens the window only when the goalie
  // is pulled.
  const Case cases[] = {
      {"home centre", "DEFENSE-ZONE", 8, 2, 5, 0, 0, "open"},
      {"home centre at a faceoff", "FACEOFF-CENTER-2", 8, 2, 5, 0, 0, "open"},
      {"not between plays", "OFFENSE-ZONE", 8, 2, 5, 0, 0, "none"},
      {"the other side's label", "DEFENSE-ZONE", 2, 2, 5, 0, 0, "beep"},
      {"short-handed with the puck", "NEUTRAL-ZONE", 8, 2, 4, 0, 0,
       "MsgBox: You may not make a line change in this situation! | "
       "You may not make a line change in this situation!"},
      {"short-handed at a faceoff", "FACEOFF-CENTER-2", 8, 2, 4, 0, 0, "open"},
      {"after icing", "DEFENSE-ZONE", 8, 2, 5, 1, 0, "MsgBox:  | You may not change lines after icing!"},
      {"without the puck", "DEFENSE-ZONE", 8, 1, 5, 0, 0, "none"},
      {"goalie in net", "DEFENSE-ZONE", 12, 2, 5, 0, 0, "none"},
      {"extra attacker", "DEFENSE-ZONE", 12, 2, 5, 0, 1, "open"},
      {"goalie at a faceoff", "FACEOFF-CENTER-2", 12, 2, 5, 0, 0, "open"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PrepareHomePossession(c.state);
    GameState& s = S();
    s.OffenseSide = c.offenseSide;
    s.DefenseSide = 3 - c.offenseSide;
    // The home side stays on the clock even in the case where the visitors have the puck, so that
    // refusal comes from possession alone.
    s.ClockSide = 2;
    s.Skaters(2) = c.homeSkaters;
    s.Skaters(1) = 5;
    s.SideCounter(2) = c.icing;
    s.GoaliePulled(2) = c.pulled;
    // A std::string makes the comparisons below compare text; two `const char*` would compare
    // addresses.
    const std::string outcome = c.outcome;
    int opened = 0;
    if (outcome == "open")
      driver.OnModal("RKQUICKSUB", [&](ui::Form& f) {
        // Records the place the window was opened for, so 0 afterwards means it never opened.
        opened = s.SubSlot;
        driver.Click(f, "Command1");
      });
    else if (outcome.rfind("MsgBox", 0) == 0)
      driver.AnswerMsgBox(ui::vbOK);
    const std::size_t logged = driver.Log().size();
    Screen().RinkLabelClicked(c.label);
    // Brings both sides' labels back to places 1 to 6: label 8 gives 7 % 6 + 1 = 2, and label 12
    // gives 11 % 6 + 1 = 6.
    EXPECT_EQ(opened, outcome == "open" ? (c.label - 1) % 6 + 1 : 0);
    if (outcome == "none" || outcome == "open") {
      // An opened and cancelled window adds one log line; a label that does nothing must add none.
      EXPECT_EQ(driver.Log().size(), logged + (outcome == "open" ? 1 : 0));
    } else {
      ASSERT_EQ(driver.Log().size(), logged + 1);
      EXPECT_EQ(driver.Log()[logged], outcome == "beep" ? "Beep" : outcome);
    }
  }
}

TEST_F(QuickSub, TheOnIceCellsOfTheLineGridsOpenIt) {
  PrepareHomePossession();
  StartGameOnScreen(Screen(), false);
  ui.DoEvents();
  GameState& s = S();
  s.OffenseSide = s.ClockSide = 2;
  s.DefenseSide = 1;
  s.CurrentPlayState = std::string(play::kDefenseZone);
  Screen().RefreshGameScreen();
  // The line grids are refreshed separately from the rest of the screen, and their cells are
  // clicked below.
  Screen().RefreshGameLineDisplay();
  ASSERT_TRUE(Screen().LineChangeFrame.Visible());
  struct Case {
    const char* grid;
    int row, position;
  };
  // A grid's row is turned into a place on the ice: row 2 of the forwards is the centre, place 2,
  // and row 1 of the defence is place 4.
  for (const Case c : {Case{"ForwardsGrid", 2, 2}, Case{"DefensemenGrid", 1, 4}}) {
    SCOPED_TRACE(c.grid);
    int opened = 0;
    driver.OnModal("RKQUICKSUB", [&](ui::Form& f) {
      // Keeps three results apart: 0 if no window opened, -1 if it opened with an empty list, and
      // 1 if it had players to offer.
      opened = static_cast<RKQUICKSUB&>(f).ListedSlots().empty() ? -1 : 1;
      EXPECT_EQ(s.SubSlot, c.position);
      driver.Click(f, "Command1");
    });
    ASSERT_TRUE(driver.ClickCell(Screen(), c.grid, -1, c.row, 1));
    EXPECT_EQ(opened, 1);
  }
}

}  // namespace
}  // namespace kvx::test
