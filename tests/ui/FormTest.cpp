// Forms: load once, activation, modal nesting, closing, timers and waits,
// dialogs, and the picture of the demonstration form.
#include "ui/Fixture.h"

namespace kvx::ui::demo {
namespace {

using Events = std::vector<std::string>;

TEST_F(UiFixture, TouchingLoadsOnceAndHiddenFormsHaveNoWidgets) {
  EXPECT_EQ(ui.Peek<DemoForm>(), nullptr);
  DemoForm& f = ui.Get<DemoForm>();
  ui.Get<DemoForm>();
  EXPECT_EQ(f.Loads, 1);
  EXPECT_FALSE(f.Visible());
  EXPECT_FALSE(f.TitleLabel.Drawn());  // nothing drawn before the form shows
  f.Show();
  EXPECT_TRUE(f.TitleLabel.Drawn());
  EXPECT_FALSE(f.SortGrid.Drawn());  // a hidden grid stays plain memory
  EXPECT_FALSE(f.TabLabel1.Drawn()); // on a tab not shown
  f.Hide();
  f.Show();
  EXPECT_EQ(f.Loads, 1);
}

TEST_F(UiFixture, ModalChildHidesThenOwnerActivatesAgain) {
  DemoForm& f = ShowDemo();
  driver.OnModal("DemoDialog", [&](Form& d) {
    auto& dialog = static_cast<DemoDialog&>(d);
    f.Note("InDialog");
    // A nested modal window inside the dialog.
    driver.AnswerMsgBox(vbYes);
    EXPECT_EQ(ui.MsgBox("Overwrite existing file?", vbYesNo + vbQuestion, "Overwrite existing file?"), vbYes);
    EXPECT_TRUE(driver.Type(dialog, "NameText", -1, "Kings"));
    EXPECT_TRUE(driver.Click(dialog, "OkCommand"));
  });
  ASSERT_TRUE(driver.Click(f, "OpenDialogCommand"));
  ui.DoEvents();
  EXPECT_EQ(f.Events, (Events{"OpenDialog", "InDialog", "DialogClosed", "Activate"}));
  EXPECT_EQ(ui.Get<DemoDialog>().NameText.Text(), "Kings");  // hidden, state kept
  EXPECT_EQ(ui.ActiveForm(), &f);
  EXPECT_EQ(driver.Log(), (Events{"Modal: DemoDialog", "MsgBox: Overwrite existing file? | Overwrite existing file?"}));
}

TEST_F(UiFixture, ModalLeftOpenIsReportedAndHidden) {
  DemoForm& f = ShowDemo();
  driver.OnModal("DemoDialog", [](Form&) {});
  f.OpenDialogCommand.SetValue(true);
  EXPECT_FALSE(ui.Get<DemoDialog>().Visible());
  ASSERT_EQ(driver.Errors().size(), 1u);
  EXPECT_EQ(driver.Errors()[0], "Modal window left open: DemoDialog");
  const_cast<std::vector<std::string>&>(driver.Errors()).clear();
}

TEST_F(UiFixture, QueryUnloadCanCancelAndClosingOnlyHides) {
  DemoForm& f = ShowDemo();
  f.NameText.SetText("kept");
  f.AllowClose = false;
  f.Close();
  EXPECT_TRUE(f.Visible());
  f.AllowClose = true;
  f.Close();
  EXPECT_FALSE(f.Visible());
  EXPECT_TRUE(f.Loaded());
  EXPECT_EQ(f.NameText.Text(), "kept");
  EXPECT_EQ(f.Events, (Events{"NameText_Change:kept", "QueryUnload", "QueryUnload"}));
}

TEST_F(UiFixture, TimerFiresOnlyWhileEventsAreProcessed) {
  DemoForm& f = ShowDemo();
  f.BlinkTimer.SetEnabled(true);
  ui.Sleep(2000);  // no events processed: no tick
  EXPECT_TRUE(f.Events.empty());
  ui.SleepEvents(1100);  // the overdue tick once, then one more interval
  EXPECT_EQ(f.Events, (Events{"BlinkTimer_Timer", "BlinkTimer_Timer", "BlinkTimer_Timer"}));
  f.Events.clear();
  // A wait that blocks until a condition made true by the timer.
  int ticks = 0;
  f.BlinkTimer.Tick = [&] { ++ticks; };
  const auto start = clock.NowMs();
  EXPECT_TRUE(ui.WaitUntil([&] { return ticks == 3; }));
  EXPECT_EQ(clock.NowMs() - start, 1400);  // ticks at +400, +900, +1400
  f.BlinkTimer.SetEnabled(false);
  EXPECT_FALSE(ui.WaitUntil([&] { return ticks == 4; }, 10000));
}

TEST_F(UiFixture, DisabledFormBlocksInputButTimersRun) {
  DemoForm& f = ShowDemo();
  f.SetEnabled(false);
  f.BlinkTimer.SetEnabled(true);
  driver.Click(f, "SaveCommand");
  driver.Advance(500);
  EXPECT_EQ(f.Events, (Events{"BlinkTimer_Timer"}));
  f.SetEnabled(true);
  f.SetMousePointer(vbHourglass);
  EXPECT_EQ(f.MousePointer(), vbHourglass);
}

TEST_F(UiFixture, MessageAndInputBoxesAnswerFromTheScript) {
  driver.AnswerMsgBox(vbCancel);
  driver.AnswerInputBox("Sharks");
  driver.AnswerInputBox(std::nullopt);
  EXPECT_EQ(ui.MsgBox("Save?", vbOKCancel, "Save"), vbCancel);
  EXPECT_EQ(ui.InputBox("Team name?", "Rename", "Kings"), "Sharks");
  EXPECT_EQ(ui.InputBox("Team name?", "Rename", "Kings"), "");  // Cancel
  ui.Beep();
  EXPECT_EQ(driver.Log().back(), "Beep");
  EXPECT_TRUE(driver.ScriptDone());
}

TEST_F(UiFixture, FormPropertiesCopyAndScale) {
  DemoForm& f = ui.Get<DemoForm>();
  DemoDialog& d = ui.Get<DemoDialog>();
  d.SetCaption(f.Caption());
  d.SetIcon(f.Icon());
  d.SetPicture(f.Picture());
  EXPECT_EQ(d.Caption(), "Korvex Demo");
  EXPECT_EQ(f.ScaleWidth(), 12000 - 120);
  EXPECT_EQ(f.ScaleHeight(), 9000 - 405 - 300);  // borders, caption and the menu bar
  f.Move(0, 0, 10000.4, 8000.6);  // fractional sizes round to whole twips
  EXPECT_EQ(f.Width(), 10000);
  EXPECT_EQ(f.Height(), 8001);
  EXPECT_GT(ui.ScreenWidth(), 0);
  EXPECT_EQ(ui.TwipsPerPixelX(), 15);
}

TEST_F(UiFixture, DemoPictureShowsControlsAtTheirTwipPositions) {
  DemoForm& f = ShowDemo();
  f.LogoImage.SetPicture(f.IcePicture.Picture());  // copying an empty picture leaves it empty
  const std::string png = std::string(KVX_UI_TEST_OUT) + "/demo-form.png";
  ASSERT_TRUE(driver.SavePng(f, png));
  // Colours at the twip positions the form gives (15 twips a pixel).
  struct Probe {
    const char* what;
    double x, y;
    Color expected;
  };
  const Probe probes[] = {
      {"title label back", 2900, 140, kYellow},
      {"form back", 11800, 3000, Rgb(230, 230, 240)},
      {"puck label inside the scaled picture", 5700 + 30 + 20 * 10 + 500, 120 + 30 + 20 * 10 + 250, kRed},
      {"kind shape fill", 120 + 300, 3240 + 200, Rgb(0, 128, 255)},
      {"oLab(1) back", 6720 + 800, 2280 + 120, Rgb(255, 200, 200)},
      {"grid fixed row", 8280 + 300, 3840 + 120, Rgb(0, 0, 128)},
  };
  for (const Probe& p : probes) {
    const auto c = driver.ColorAt(f, p.x, p.y);
    ASSERT_TRUE(c.has_value()) << p.what;
    EXPECT_EQ(*c, p.expected) << p.what;
  }
}

}  // namespace
}  // namespace kvx::ui::demo
