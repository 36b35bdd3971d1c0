#pragma once
// A game of the fixture league on the game screen: the windows run on a manual
// clock and a test driver answers every dialog; the home side (or both) is
// coached by a human who plays through the driver.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "coaching/CoachGame.h"
#include "engine/PlayStates.h"
#include "gamescreen/RkGamescreen.h"
#include "platform/text/Basic.h"
#include "platform/ui/Driver.h"
#include "presentation/GameScreenDisplay.h"

// A test file compiled alone (a syntax check) has no build folder to write
// into; the build always names one.
#ifndef KVX_GAMESCREEN_TEST_OUT
#define KVX_GAMESCREEN_TEST_OUT "."
#endif

namespace kvx::test {

inline std::string OutPath(const std::string& name) { return std::string(KVX_GAMESCREEN_TEST_OUT) + "/" + name; }

struct ScreenGame {
  CoachGame g;
  ui::ManualClock* clock = new ui::ManualClock;
  ui::UiContext ui{std::unique_ptr<ui::Clock>(clock)};
  ui::Driver driver{ui};
  GameScreenSession session{ui, *g.state, g.fixture.League(), g.random, g.fixture.Files(), *g.setup, g.services};
  GameState& s = *g.state;
  Game& game = session.Context;

  // `home` and `visitors` are the coaches ("H" or "C").
  ScreenGame(const std::string& name, std::uint64_t seed, const std::string& visitors = "C", const std::string& home = "H")
      : g(name, seed) {
    s.SideCoach(1) = s.ChosenCoach(1) = visitors;
    s.SideCoach(2) = s.ChosenCoach(2) = home;
    // The human calls every play of his side.
    for (int i = 0; i <= 14; ++i) g.setup->HumanPlayCallPercent(i) = 10;
    g.setup->PBPSpeed = 5;
    g.setup->ScrollingPbp = 1;
    g.setup->TeamColor = 1;
    g.fixture.League().Rules.TimeoutsAllowed = 1;
    // An exhibition without roster limits: the fixture rosters are not dressed to a league's limits.
    s.CurrentGameKind = "E";
    g.fixture.League().Rules.ExhibitionRosterLimits = 0;
    s.TimeoutLeft(1) = s.TimeoutLeft(2) = 1;
    // The human coaches keep "Auto-Lines" ticked: the computer changes their lines.
    for (int side = 1; side <= 2; ++side) s.AutoLines(side) = s.AutoLines2(side) = 1;
  }

  RkGamescreen& Screen() { return session.Screen(); }

  void Start() {
    StartGameOnScreen(Screen(), false);
    ui.DoEvents();
  }

  // The panels a human may call from, by name.
  std::vector<std::string> VisiblePanels() {
    RkGamescreen& f = Screen();
    std::vector<std::string> out;
    for (ui::PictureBox* p : {&f.BalancedPlayCallPicture, &f.PowerPlayPlayCallPicture, &f.ShortHandPlayCallPicture,
                              &f.EmptyNetPlayCallPicture, &f.RushPlayCallPicture, &f.ShooterPlayCallPicture,
                              &f.OffensePlayCallPicture, &f.PenaltyShotPlayCallPicture, &f.ShootOutPlayCallPicture,
                              &f.PenaltyShootoutContinuePicture})
      if (p->Visible()) out.push_back(p->Name());
    return out;
  }

  bool WaitingForCall() { return Screen().WaitingForHuman(); }

  // Clicks the `choice`-th enabled, visible button of the shown panel (wrapping
  // round), or Continue when the play box waits for it. False when the screen
  // offers nothing to press.
  bool CallNext(int choice) {
    RkGamescreen& f = Screen();
    if (f.ContinueCommand.Enabled() && f.ContinueCommand.Visible())
      return driver.Click(f, "ContinueCommand");
    std::vector<ui::CommandButton*> buttons;
    auto add = [&](ui::PictureBox& panel, std::vector<ui::CommandButton*> list) {
      if (!panel.Visible()) return;
      for (ui::CommandButton* b : list)
        if (b->Visible() && b->Enabled()) buttons.push_back(b);
    };
    add(f.BalancedPlayCallPicture, {&f.OffenseCommand(1), &f.OffenseCommand(2), &f.OffenseCommand(3), &f.OffenseCommand(4)});
    add(f.PowerPlayPlayCallPicture, {&f.PowerPlayCommand(1), &f.PowerPlayCommand(2)});
    add(f.ShortHandPlayCallPicture, {&f.ShortHandCommand(1), &f.ShortHandCommand(2), &f.ShortHandCommand(3)});
    add(f.EmptyNetPlayCallPicture, {&f.EmptyNetShootCommand, &f.EmptyNetAdvanceCommand, &f.EmptyNetClearCommand});
    add(f.RushPlayCallPicture, {&f.RushCommand, &f.RushSetupCommand, &f.RushClearCommand});
    add(f.ShooterPlayCallPicture, {&f.ShootCommand, &f.PenetrateCommand, &f.PassCommand, &f.PassSafeCommand});
    add(f.OffensePlayCallPicture, {&f.OffensePlayCallShootCommand, &f.OffensePlayCallPassCommand,
                                   &f.OffensePlayCallClearCommand, &f.RetreatCommand, &f.ContinueOffenseZoneCommand});
    add(f.PenaltyShotPlayCallPicture, {&f.PenaltyShotCommand});
    add(f.ShootOutPlayCallPicture, {&f.ShootOutCommand});
    add(f.PenaltyShootoutContinuePicture, {&f.PenaltyShootoutContinueCommand});
    if (buttons.empty()) return false;
    ui::CommandButton* b = buttons[static_cast<std::size_t>(choice) % buttons.size()];
    const int index = b->Index();
    return driver.Click(f, b->Name(), index);
  }

  // Plays until the game is over (or `stop` holds); returns the calls made.
  int PlayOut(int limit, const std::function<bool()>& stop = {}) {
    int calls = 0;
    while (s.GameOver != "Y" && calls < limit) {
      if (stop && stop()) break;
      if (!CallNext(calls)) {
        ADD_FAILURE() << "nothing to press at " << s.CurrentPlayState.Text() << " side " << s.OffenseSide << " period "
                      << s.Period << " clock " << s.ClockSeconds;
        break;
      }
      ++calls;
    }
    return calls;
  }
};

}  // namespace kvx::test
