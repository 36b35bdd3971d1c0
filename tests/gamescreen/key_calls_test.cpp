// Play calls typed on the game screen: every key of every play-call panel,
// Continue and CPU, the shot prompt, the replay, the "J" stop and the keys the
// screen refuses, each typed into the real key list through the driver.

#include <functional>

#include "ScreenGame.h"
#include "gamescreen/KeyPressHandler.h"

namespace kvx::test {
namespace {

// A started game whose keys are typed by the driver. On the client of an
// internet game a call is only sent to the host, so the call a key chose stays
// in CurrentPlayCall to be seen.
struct KeyGame : ScreenGame {
  explicit KeyGame(const std::string& name) : ScreenGame(name, 9) { Start(); }
  RkGamescreen& F() { return Screen(); }

  // The screen waiting with one panel shown.
  void ShowOnly(ui::PictureBox* panel, const std::string& state) {
    RkGamescreen& f = F();
    f.HideAllPanels();
    f.ContinueCommand.SetEnabled(false);
    f.CPUCommand.SetEnabled(false);
    f.ClickToShootCommand.SetVisible(false);
    f.HumanStopCommand.SetVisible(false);
    if (panel) panel->SetVisible(true);
    s.CurrentPlayState = state;
    s.OffenseSide = 2;
    s.DefenseSide = 1;
    s.CurrentPlayCall = "-";
    s.KeyedChoice = 0;
    f.FocusKeyPressList();
  }
  // Types one key after the previous one has settled.
  bool Key(const std::string& key) {
    driver.Advance(600);
    return driver.Type(F(), "KeyPressList", -1, key);
  }
};

TEST(KeyCalls, EachPanelKeyMakesItsButtonsCall) {
  KeyGame g("gs_keys_panels");
  RkGamescreen& f = g.F();
  g.s.InternetClient = "Y";
  using Setup = std::function<void(RkGamescreen&)>;
  const Setup none = [](RkGamescreen&) {};
  const struct Case {
    const char* what;
    ui::PictureBox* panel;
    const char* state;
    const char* key;
    const char* call;  // CurrentPlayCall after the key ("-": no call)
    Setup setup;
  } cases[] = {
      {"shooter 1 shoots", &f.ShooterPlayCallPicture, "OFFENSE-SHOOTER", "1", "SHOOT", none},
      {"shooter 3 passes", &f.ShooterPlayCallPicture, "OFFENSE-SHOOTER", "3", "PASS", none},
      {"shooter 4 passes safe", &f.ShooterPlayCallPicture, "OFFENSE-SHOOTER", "4", "CLEAR", none},
      {"shooter 5 names nothing", &f.ShooterPlayCallPicture, "OFFENSE-SHOOTER", "5", "-", none},
      {"rush 1 rushes", &f.RushPlayCallPicture, "RUSH", "1", "RUSH", none},
      {"rush 2 sets up", &f.RushPlayCallPicture, "RUSH", "2", "PASS",
       [](RkGamescreen& s) { s.RushSetupCommand.SetEnabled(true); }},
      {"rush 2 without the set-up button", &f.RushPlayCallPicture, "RUSH", "2", "-",
       [](RkGamescreen& s) { s.RushSetupCommand.SetEnabled(false); }},
      {"rush 3 clears", &f.RushPlayCallPicture, "RUSH", "3", "CLEAR", none},
      {"power play 1", &f.PowerPlayPlayCallPicture, "DEFENSE-ZONE", "1", "BALANCED", none},
      {"power play 2 continues safe", &f.PowerPlayPlayCallPicture, "DEFENSE-ZONE", "2", "SAFE", none},
      {"power play 3 names nothing", &f.PowerPlayPlayCallPicture, "DEFENSE-ZONE", "3", "-", none},
      {"short-handed 1 clears", &f.ShortHandPlayCallPicture, "DEFENSE-ZONE", "1", "CLEAR", none},
      {"short-handed 2 safe", &f.ShortHandPlayCallPicture, "DEFENSE-ZONE", "2", "SAFE", none},
      {"short-handed 3 aggressive", &f.ShortHandPlayCallPicture, "DEFENSE-ZONE", "3", "AGGRESSIVE", none},
      {"empty net 1 shoots", &f.EmptyNetPlayCallPicture, "NEUTRAL-ZONE", "1", "SHOOT", none},
      {"empty net 2 advances", &f.EmptyNetPlayCallPicture, "NEUTRAL-ZONE", "2", "ADVANCE", none},
      {"empty net 3 clears", &f.EmptyNetPlayCallPicture, "NEUTRAL-ZONE", "3", "CLEAR", none},
      {"balanced 1", &f.BalancedPlayCallPicture, "DEFENSE-ZONE", "1", "BALANCED", none},
      {"balanced 4 clears", &f.BalancedPlayCallPicture, "DEFENSE-ZONE", "4", "CLEAR", none},
      // In the neutral zone the first button is hidden: 1 is the second button.
      {"neutral zone 1 is aggressive", &f.BalancedPlayCallPicture, "NEUTRAL-ZONE", "1", "AGGRESSIVE", none},
      {"neutral zone 3 is the fourth button", &f.BalancedPlayCallPicture, "NEUTRAL-ZONE", "3", "CLEAR", none},
      {"neutral zone 4 picks nothing", &f.BalancedPlayCallPicture, "NEUTRAL-ZONE", "4", "-", none},
      {"a letter on a panel", &f.BalancedPlayCallPicture, "DEFENSE-ZONE", "X", "-", none},
      {"no panel shown", nullptr, "DEFENSE-ZONE", "1", "-", none},
      // The first shown panel decides, even when its key names nothing.
      {"shooter before balanced", &f.ShooterPlayCallPicture, "OFFENSE-SHOOTER", "4", "CLEAR",
       [](RkGamescreen& s) { s.BalancedPlayCallPicture.SetVisible(true); }},
      {"power play decides before balanced", &f.PowerPlayPlayCallPicture, "DEFENSE-ZONE", "4", "-",
       [](RkGamescreen& s) { s.BalancedPlayCallPicture.SetVisible(true); }},
  };
  for (const Case& c : cases) {
    g.ShowOnly(c.panel, c.state);
    f.OffenseCommand(1).SetCaption("1-Balanced");
    f.OffenseCommand(2).SetCaption("2-Aggressive");
    f.OffenseCommand(3).SetCaption("3-Safe");
    f.OffenseCommand(4).SetCaption("4-Clear");
    c.setup(f);
    ASSERT_TRUE(g.Key(c.key)) << c.what;
    EXPECT_EQ(g.s.CurrentPlayCall, c.call) << c.what;
  }
  EXPECT_TRUE(g.driver.Errors().empty()) << g.driver.Errors().front();
}

// The offensive-zone panel: list entries by number, then 7, 8, 9 and 0 for its buttons.
TEST(KeyCalls, OffensiveZoneListAndButtons) {
  KeyGame g("gs_keys_zone");
  RkGamescreen& f = g.F();
  g.s.InternetClient = "Y";
  const struct {
    const char* key;
    bool shootEnabled;
    const char* call;
    int chosen;  // ChosenEntry after the key (0: none)
  } cases[] = {
      {"3", true, "-", 3},     // the third attacker of four
      {"4", true, "-", 4},     {"5", true, "-", 0},  // past the list: nothing
      {"7", true, "SHOOT", 0}, {"7", false, "-", 0},  // only while Shoot is enabled
      {"8", true, "PASS", 0},  {"9", true, "CLEAR", 0}, {"0", true, "RETREAT", 0},
  };
  for (const auto& c : cases) {
    g.ShowOnly(&f.OffensePlayCallPicture, "OFFENSE-ZONE");
    g.s.Skaters(1) = g.s.Skaters(2) = 5;
    for (int e = 1; e <= 6; ++e) g.s.SetPlayPosition(e) = 4;
    g.s.CallEntry = 3;
    g.s.ChosenEntry = 0;
    f.PlayCallList.Clear();
    for (const char* line : {"1 Left wing", "2 Centre", "3 Right wing", "4 Point"}) f.PlayCallList.AddItem(line);
    for (ui::CommandButton* b : {&f.OffensePlayCallShootCommand, &f.OffensePlayCallPassCommand,
                                 &f.OffensePlayCallClearCommand, &f.RetreatCommand})
      b->SetEnabled(true);
    f.OffensePlayCallShootCommand.SetEnabled(c.shootEnabled);
    ASSERT_TRUE(g.Key(c.key));
    EXPECT_EQ(g.s.CurrentPlayCall, c.call) << c.key << " shoot " << c.shootEnabled;
    EXPECT_EQ(g.s.ChosenEntry, c.chosen) << c.key;
    if (c.chosen > 0) {
      EXPECT_EQ(f.PlayCallList.ListIndex(), c.chosen - 1);
      EXPECT_FALSE(f.OffensePlayCallPicture.Visible()) << "the chosen attacker takes the pass";
    }
  }
  // A disabled button's key does nothing, whatever the list holds.
  g.ShowOnly(&f.OffensePlayCallPicture, "OFFENSE-ZONE");
  f.RetreatCommand.SetEnabled(false);
  ASSERT_TRUE(g.Key("0"));
  EXPECT_EQ(g.s.CurrentPlayCall, "-");
}

// "C" or Enter: Continue before CPU; with neither enabled the key goes on to the
// panel, where it names nothing.
TEST(KeyCalls, ContinueBeforeComputerCall) {
  KeyGame g("gs_keys_continue");
  RkGamescreen& f = g.F();
  g.s.InternetClient = "Y";  // Continue is only sent; CPU lets the computer call here
  const struct {
    const char* key;
    bool continueOn, cpuOn;
    bool computerCalled;
  } cases[] = {{"C", true, true, false}, {"\r", true, false, false}, {"c", false, true, true},
               {"\r", false, true, true}, {"C", false, false, false}};
  for (const auto& c : cases) {
    g.ShowOnly(&f.BalancedPlayCallPicture, "DEFENSE-ZONE");
    f.ContinueCommand.SetEnabled(c.continueOn);
    f.CPUCommand.SetEnabled(c.cpuOn);
    f.ReplayFrame.SetVisible(true);  // the computer's call hides it
    ASSERT_TRUE(g.Key(c.key));
    EXPECT_EQ(!f.ReplayFrame.Visible(), c.computerCalled) << c.key << c.continueOn << c.cpuOn;
    if (!c.computerCalled) {
      EXPECT_EQ(g.s.CurrentPlayCall, "-");
    }
  }
}

// Any key while the shot prompt is up only lets the shot go.
TEST(KeyCalls, ShotPromptTakesAnyKeyAndNothingElse) {
  KeyGame g("gs_keys_prompt");
  RkGamescreen& f = g.F();
  g.s.InternetClient = "Y";
  for (const char* key : {"1", "C", "R", "Q"}) {
    g.ShowOnly(&f.BalancedPlayCallPicture, "DEFENSE-ZONE");
    f.ContinueCommand.SetEnabled(true);
    f.ClickToShootCommand.SetVisible(true);
    const std::size_t log = g.driver.Log().size();
    ASSERT_TRUE(g.Key(key));
    EXPECT_FALSE(f.ClickToShootCommand.Visible()) << key;
    EXPECT_EQ(g.s.CurrentPlayCall, "-") << key;
    EXPECT_TRUE(f.BalancedPlayCallPicture.Visible()) << key;
    EXPECT_EQ(g.driver.Log().size(), log) << key << ": no replay beep";
  }
}

TEST(KeyCalls, ReplayKeys) {
  KeyGame g("gs_keys_replay");
  RkGamescreen& f = g.F();
  int replays = 0;
  f.Hooks.PlayReplay = [&] { ++replays; };
  const struct {
    const char* key;
    int frames;
    int replays;
    bool beep;
  } cases[] = {{"R", 0, 0, true}, {"v", 0, 0, true}, {"r", 12, 1, false}, {"V", 12, 1, false}};
  for (const auto& c : cases) {
    g.ShowOnly(&f.BalancedPlayCallPicture, "DEFENSE-ZONE");
    g.s.ReplayFrameNo = c.frames;
    replays = 0;
    const std::size_t log = g.driver.Log().size();
    ASSERT_TRUE(g.Key(c.key));
    EXPECT_EQ(replays, c.replays) << c.key << c.frames;
    EXPECT_EQ(g.driver.Log().size() > log && g.driver.Log().back() == "Beep", c.beep) << c.key << c.frames;
    EXPECT_TRUE(f.KeyPressList.Enabled()) << "the keys go on after a replay";
    EXPECT_EQ(g.s.CurrentPlayCall, "-");
  }
}

// While a play is shown with its "J" button, J (and +, blank or Enter without
// the shot prompt) ask to watch the next play instead of calling.
TEST(KeyCalls, StopKeysWhileAPlayIsShown) {
  KeyGame g("gs_keys_stop");
  RkGamescreen& f = g.F();
  g.s.InternetClient = "Y";
  const struct {
    const char* key;
    bool prompt;
    bool watch;
  } cases[] = {{"J", false, true}, {"j", false, true}, {"+", false, true}, {" ", false, true}, {"\r", false, true},
               {"J", true, true},  {"+", true, false}, {"\r", true, false}, {"1", false, false}};
  for (const auto& c : cases) {
    g.ShowOnly(nullptr, "DEFENSE-ZONE");
    g.s.WatchPlay = 0;
    f.HumanStopCommand.SetVisible(true);
    f.HumanStopCommand.SetEnabled(true);
    f.ClickToShootCommand.SetVisible(c.prompt);
    ASSERT_TRUE(g.Key(c.key));
    EXPECT_EQ(g.s.WatchPlay, c.watch ? 1 : 0) << "'" << c.key << "' prompt " << c.prompt;
    EXPECT_EQ(f.HumanStopCommand.Enabled(), !c.watch) << c.key;
    // A key passed on with the prompt up lets the shot go.
    if (c.prompt && !c.watch) {
      EXPECT_FALSE(f.ClickToShootCommand.Visible());
    }
  }
  // The button itself does the same as its key.
  g.s.WatchPlay = 0;
  f.HumanStopCommand.SetEnabled(true);
  ASSERT_TRUE(g.driver.Click(f, "HumanStopCommand"));
  EXPECT_EQ(g.s.WatchPlay, 1);
  EXPECT_FALSE(f.HumanStopCommand.Enabled());
}

TEST(KeyCalls, RefusedWhenTheComputerOrThePeerHasTheCall) {
  KeyGame g("gs_keys_refused");
  RkGamescreen& f = g.F();
  g.s.InternetClient = "Y";
  using Setup = std::function<void(KeyGame&)>;
  const struct {
    const char* what;
    Setup setup;
  } cases[] = {
      {"all-computer game", [](KeyGame& k) { k.s.AllComputer = 1; }},
      {"play-until target", [](KeyGame& k) { k.s.PlayUntil = "Next Goal"; }},
      {"peer has the puck",
       [](KeyGame& k) {
         k.s.LocalSide = 1;
         k.F().ControlShape.SetFillColor(ui::kRed);
         k.F().ControlShape.SetVisible(true);
       }},
      {"busy without the J button", [](KeyGame& k) { k.F().SetMousePointer(ui::vbHourglass); }},
  };
  for (const auto& c : cases) {
    g.ShowOnly(&f.BalancedPlayCallPicture, "DEFENSE-ZONE");
    f.KeyPressList.SetEnabled(true);
    c.setup(g);
    ASSERT_TRUE(g.Key("1"));
    EXPECT_EQ(g.s.CurrentPlayCall, "-") << c.what;
    g.s.AllComputer = 0;
    g.s.PlayUntil = "NONE";
    g.s.LocalSide = 0;
    f.SetMousePointer(ui::vbDefault);
  }
  // A disabled key list takes nothing: the handler drops the typed key.
  g.ShowOnly(&f.BalancedPlayCallPicture, "DEFENSE-ZONE");
  f.KeyPressList.SetEnabled(false);
  f.TypedKey = "1";
  f.KeysEnabled = 1;
  HandleGameKeyPress(f);
  EXPECT_EQ(f.TypedKey, "");
  EXPECT_EQ(g.s.CurrentPlayCall, "-");
}

// A second key within half a second of the first (a held or doubled key) makes
// no second call; after the timer has run the next key is taken.
TEST(KeyCalls, KeysSettleForHalfASecond) {
  KeyGame g("gs_keys_settle");
  RkGamescreen& f = g.F();
  g.s.InternetClient = "Y";
  g.ShowOnly(&f.ShooterPlayCallPicture, "OFFENSE-SHOOTER");
  ASSERT_TRUE(g.Key("1"));
  EXPECT_EQ(g.s.CurrentPlayCall, "SHOOT");
  g.s.CurrentPlayCall = "-";
  ASSERT_TRUE(g.driver.Type(f, "KeyPressList", -1, "3"));
  EXPECT_EQ(g.s.CurrentPlayCall, "-");
  g.driver.Advance(499);
  ASSERT_TRUE(g.driver.Type(f, "KeyPressList", -1, "3"));
  EXPECT_EQ(g.s.CurrentPlayCall, "-") << "each key starts the half second again";
  g.driver.Advance(500);
  ASSERT_TRUE(g.driver.Type(f, "KeyPressList", -1, "3"));
  EXPECT_EQ(g.s.CurrentPlayCall, "PASS");
}

// The keys of the shown panel, as a coach reads them off the captions.
std::string KeyFor(RkGamescreen& f, int turn) {
  if (f.ContinueCommand.Enabled() && f.ContinueCommand.Visible()) return turn % 2 ? "C" : "\r";
  const auto first = [](ui::CommandButton& b) { return b.Caption().substr(0, 1); };
  std::vector<std::string> keys;
  const auto add = [&](ui::PictureBox& panel, std::vector<ui::CommandButton*> buttons) {
    if (!panel.Visible()) return;
    for (ui::CommandButton* b : buttons)
      if (b->Visible() && b->Enabled() && !b->Caption().empty()) keys.push_back(first(*b));
  };
  if (f.OffensePlayCallPicture.Visible()) {
    // The attackers by number, or shoot, pass and clear.
    for (int n = 1; n <= f.PlayCallList.ListCount(); ++n) keys.push_back(std::to_string(n));
    if (f.OffensePlayCallShootCommand.Enabled()) keys.push_back("7");
    if (f.OffensePlayCallPassCommand.Enabled()) keys.push_back("8");
    if (f.OffensePlayCallClearCommand.Enabled()) keys.push_back("9");
  }
  add(f.BalancedPlayCallPicture, {&f.OffenseCommand(1), &f.OffenseCommand(2), &f.OffenseCommand(3), &f.OffenseCommand(4)});
  add(f.PowerPlayPlayCallPicture, {&f.PowerPlayCommand(1), &f.PowerPlayCommand(2)});
  add(f.ShortHandPlayCallPicture, {&f.ShortHandCommand(1), &f.ShortHandCommand(2), &f.ShortHandCommand(3)});
  add(f.EmptyNetPlayCallPicture, {&f.EmptyNetShootCommand, &f.EmptyNetClearCommand});
  add(f.RushPlayCallPicture, {&f.RushCommand, &f.RushSetupCommand, &f.RushClearCommand});
  add(f.ShooterPlayCallPicture, {&f.ShootCommand, &f.PenetrateCommand, &f.PassCommand, &f.PassSafeCommand});
  add(f.PenaltyShotPlayCallPicture, {&f.PenaltyShotCommand});
  add(f.ShootOutPlayCallPicture, {&f.ShootOutCommand});
  add(f.PenaltyShootoutContinuePicture, {&f.PenaltyShootoutContinueCommand});
  if (keys.empty()) return "";
  // In the neutral zone the balanced panel's captions are read one place on.
  std::string k = keys[static_cast<std::size_t>(turn) % keys.size()];
  if (f.BalancedPlayCallPicture.Visible() && f.Context().State.CurrentPlayState == "NEUTRAL-ZONE" && k != "1")
    k = std::string(1, static_cast<char>(k[0] - 1));
  return k;
}

TEST(KeyCalls, AWholeGameCalledFromTheKeyboard) {
  ScreenGame g("gs_keys_whole", 11);
  g.driver.AnswerMsgBox(ui::vbOK);  // "Game Over"
  g.Start();
  RkGamescreen& f = g.Screen();
  int keys = 0, stuck = 0;
  while (g.s.GameOver != "Y" && keys < 6000 && stuck < 20) {
    const std::string key = KeyFor(f, keys);
    ASSERT_FALSE(key.empty()) << "no call offered at " << g.s.CurrentPlayState.Text();
    const long plays = g.s.PlaysStarted;
    const std::string state = g.s.CurrentPlayState;
    g.driver.Advance(600);
    ASSERT_TRUE(g.driver.Type(f, "KeyPressList", -1, key));
    stuck = (g.s.PlaysStarted == plays && g.s.CurrentPlayState == state) ? stuck + 1 : 0;
    ++keys;
  }
  EXPECT_EQ(g.s.GameOver, "Y") << "stuck at " << g.s.CurrentPlayState.Text() << " after " << keys << " keys";
  EXPECT_EQ(g.s.GameDone, "Y");
  EXPECT_TRUE(g.driver.Errors().empty()) << g.driver.Errors().front();
}

}  // namespace
}  // namespace kvx::test
