// Controls: events from code and from the user, access keys, containers,
// arrays, menus, drag and drop, tabs, calendar, colours, fonts, files, pictures.
#include <filesystem>
#include <fstream>

#include "ui/Fixture.h"

namespace kvx::ui::demo {
namespace {

using Events = std::vector<std::string>;

// Each value control: a change by code and the same change by the user raise
// the same event once; setting the same value again raises nothing.
TEST_F(UiFixture, ValueChangesRaiseEventsOnceFromCodeAndUser) {
  DemoForm& f = ShowDemo();
  struct Case {
    const char* name;
    std::function<void()> byCode;
    std::function<void()> byUser;
    Events expected;
  };
  // The code half calls a setter and then asks for the same state again; the user half acts once.
  // Two expected entries therefore mean that the repeat stayed silent. For the combo the repeat is
  // the text "calgary", which matches the item already chosen despite its case.
  const Case cases[] = {
      {"check", [&] { f.OpeningCheck.SetValue(1); f.OpeningCheck.SetValue(1); },
       [&] { driver.Click(f, "OpeningCheck"); }, {"OpeningCheck_Click:1", "OpeningCheck_Click:0"}},
      {"text", [&] { f.NameText.SetText("ab"); f.NameText.SetText("ab"); },
       [&] { driver.Type(f, "NameText", -1, "c"); }, {"NameText_Change:ab", "NameText_Change:abc"}},
      {"combo", [&] { f.TeamCombo.SetListIndex(1); f.TeamCombo.SetText("calgary"); },
       [&] { driver.SelectItem(f, "TeamCombo", -1, 2); }, {"TeamCombo_Click:Calgary", "TeamCombo_Click:Detroit"}},
      {"list", [&] { f.RecentList.SetListIndex(0); f.RecentList.SetSelected(0, true); },
       [&] { driver.SelectItem(f, "RecentList", -1, 2); }, {"RecentList_Click:0", "RecentList_Click:2"}},
      {"option", [&] { f.SpeedOption1.SetValue(true); f.SpeedOption1.SetValue(true); },
       [&] { driver.Click(f, "SpeedOption", 0); }, {"SpeedOption_Click:1", "SpeedOption_Click:0"}},
      {"scroll", [&] { f.VolumeScroll.SetValue(40); f.VolumeScroll.SetValue(40); },
       [&] { driver.ClickAt(f, "VolumeScroll", -1, 1800, 120); }, {"VolumeScroll_Change:40", "VolumeScroll_Change:50"}},
      {"tab", [&] { f.LineupTab.SetTab(1); f.LineupTab.SetTab(1); },
       [&] { driver.ChooseTab(f, "LineupTab", -1, 2); }, {"LineupTab_Click:0->1", "LineupTab_Click:1->2"}},
  };
  // The cases share one form and keep the state the code half leaves: the scroll bar stands at 40
  // when the click moves it to 50. The log is cleared first so that each case sees only its own
  // events.
  for (const Case& c : cases) {
    f.Events.clear();
    c.byCode();
    c.byUser();
    EXPECT_EQ(f.Events, c.expected) << c.name;
  }
  EXPECT_FALSE(f.SpeedOption1.Value());  // the other option of the frame cleared
  EXPECT_TRUE(f.TabLabel1.Visible());
}

TEST_F(UiFixture, TextBoxLimitsTypingAndReportsLostFocus) {
  DemoForm& f = ShowDemo();
  driver.Type(f, "NameText", -1, "abcdefghijkl");
  EXPECT_EQ(f.NameText.Text(), "abcdefghij");  // MaxLength 10
  driver.Focus(f, "TeamCombo");
  // Typing has already logged change events, so only the last entry is compared.
  EXPECT_EQ(f.Events.back(), "NameText_LostFocus");
}

TEST_F(UiFixture, AccessKeysWorkOffScreen) {
  DemoForm& f = ShowDemo();
  // The keys work in either case, as the lower and upper case letters here show.
  driver.PressAccessKey(f, 't');  // the button at -999, -999
  driver.PressAccessKey(f, 'S');
  driver.PressAccessKey(f, 'p');  // the check box
  EXPECT_EQ(f.Events, (Events{"HiddenToolsCommand_Click", "SaveCommand_Click", "OpeningCheck_Click:1"}));
  f.Events.clear();
  // Being placed outside the form leaves the access key working, but being invisible turns it off.
  f.HiddenToolsCommand.SetVisible(false);
  driver.PressAccessKey(f, 't');
  EXPECT_TRUE(f.Events.empty());
}

TEST_F(UiFixture, DisabledFrameBlocksItsControls) {
  DemoForm& f = ShowDemo();
  f.SpeedFrame.SetEnabled(false);
  // A control's own flag does not change with its container. EffectivelyEnabled also takes the
  // frame into account, and it is what decides whether a click gets through.
  EXPECT_TRUE(f.FrameCommand.Enabled());
  EXPECT_FALSE(f.FrameCommand.EffectivelyEnabled());
  driver.Click(f, "FrameCommand");
  EXPECT_TRUE(f.Events.empty());
  f.SpeedFrame.SetEnabled(true);
  driver.Click(f, "FrameCommand");
  EXPECT_EQ(f.Events, (Events{"FrameCommand_Click"}));
}

TEST_F(UiFixture, ControlArraysCopyTheDesignElementAndCarryTheIndex) {
  DemoForm& f = ShowDemo();
  f.oLab.Load(2);
  EXPECT_FALSE(f.oLab(2).Visible());  // new elements start hidden
  EXPECT_EQ(f.oLab(2).BackColor(), Rgb(255, 200, 200));
  EXPECT_EQ(f.oLab(2).Caption(), "oLab 0");
  EXPECT_EQ(f.oLab(2).Width(), 900);
  f.oLab(2).Move(7800, 2280);
  f.oLab(2).SetVisible(true);
  driver.Click(f, "oLab", 2);
  driver.Click(f, "oLab", 0);
  // Elements made at run time and at design time report through the same handler, told apart only
  // by the index.
  EXPECT_EQ(f.Events, (Events{"oLab_Click:2", "oLab_Click:0"}));
  // Loading an index that exists and reading one that does not are different errors. Check with
  // Exists before either when the index is uncertain.
  EXPECT_THROW(f.oLab.Load(2), std::logic_error);
  EXPECT_THROW(f.oLab(7), std::out_of_range);
  f.oLab.Unload(2);
  EXPECT_FALSE(f.oLab.Exists(2));
  // The upper bound drops back to the highest element left, which is 1 once element 2 is gone.
  EXPECT_EQ(f.oLab.UBound(), 1);
}

TEST_F(UiFixture, MenusRunTimeItemsAndPopups) {
  DemoForm& f = ShowDemo();
  f.OptionMenu.Load(2);
  f.OptionMenu(2).SetCaption("Sound Effects");
  f.OptionMenu(2).SetChecked(true);
  EXPECT_EQ(f.OptionsMenu.Items().size(), 3u);
  // Loading an element of a menu array also adds it to the menu above it. The menu holds the very
  // same object, not a copy, so a later caption or check mark shows there.
  EXPECT_EQ(f.OptionsMenu.Items()[2], &f.OptionMenu(2));
  driver.ClickMenu(f, "OptionMenu", 2);
  driver.ClickMenu(f, "ExitMenu");
  EXPECT_TRUE(f.OptionMenu(2).Checked());  // the window decides the check mark
  f.ExitMenu.SetEnabled(false);
  EXPECT_FALSE(driver.ClickMenu(f, "ExitMenu"));
  // Errors() gives only const access, hence the cast. The list is emptied after the refused click,
  // which this test expects.
  const_cast<std::vector<std::string>&>(driver.Errors()).clear();
  // The choice has to be set before the right click, because the popup asks for it while that
  // click is being handled.
  driver.ChoosePopup("PopupItem");
  driver.ClickAt(f, "IcePicture", -1, 1500, 1500, vbRightButton);
  EXPECT_EQ(f.Events, (Events{"OptionMenu_Click:2", "ExitMenu_Click", "PopupItem_Click"}));
}

TEST_F(UiFixture, LabelDraggedOntoPictureMovesInItsScale) {
  DemoForm& f = ShowDemo();
  // The height works the same way as the width: 630 twips less 30 of border leave 600, which is 60
  // units.
  ASSERT_TRUE(driver.DragDrop(f, "PuckLabel", -1, "IcePicture", -1, 1230, 630));
  // 1230 twips into the picture: 1200 inside its border, 120 units of 10 twips.
  EXPECT_EQ(f.Events, (Events{"IcePicture_DragDrop:PuckLabel:120,60"}));
  EXPECT_EQ(f.PuckLabel.Left(), 120);
}

TEST_F(UiFixture, PictureBoxScalePrintAndCls) {
  DemoForm& f = ui.Get<DemoForm>();
  PictureBox& p = f.IcePicture;
  EXPECT_EQ(p.ScaleWidth(), 300);
  EXPECT_EQ(p.WidthToTwips(1), 10);  // 3000 twips inside the border, 300 units
  EXPECT_EQ(f.PuckShape.Width(), 60);
  ASSERT_EQ(p.PrintedText().size(), 1u);
  EXPECT_EQ(p.PrintedText()[0].text, "Line one");
  const double y = p.CurrentY();
  EXPECT_GT(y, 160);
  p.Print("Line two");
  // The first line started at 160, so y - 160 is the height of one line, and the second Print has
  // to move the position down by the same amount.
  EXPECT_NEAR(p.CurrentY() - y, y - 160, 1e-9);
  p.Cls();
  EXPECT_TRUE(p.PrintedText().empty());
  // Clearing puts the position at 0, not back at the 160 where the first line was printed.
  EXPECT_EQ(p.CurrentY(), 0);
}

TEST_F(UiFixture, CalendarSetsTheDateTogetherAndReportsClicks) {
  DemoForm& f = ShowDemo();
  EXPECT_TRUE(f.GameCalendar.SetDate(2024, 2, 29));
  // February has 29 days in 2024 but 28 in 2025. The refused call leaves day and month as they
  // were and raises no event, so the single entry below belongs to the first call.
  EXPECT_FALSE(f.GameCalendar.SetDate(2025, 2, 29));  // refused whole
  EXPECT_EQ(f.GameCalendar.Day(), 29);
  EXPECT_EQ(f.GameCalendar.Month(), 2);
  EXPECT_EQ(f.Events, (Events{"GameCalendar_SelChange"}));
}

TEST_F(UiFixture, ColorChooserStartsOnTheColourAndCancelKeepsIt) {
  DemoForm& f = ui.Get<DemoForm>();
  f.ColorDialog.SetColor(kRed);
  // The answer is set before the dialog opens, and an empty one stands for Cancel: ShowColor then
  // returns false and the colour stays.
  driver.AnswerColor(std::nullopt);
  EXPECT_FALSE(f.ColorDialog.ShowColor());
  EXPECT_EQ(f.ColorDialog.Color(), kRed);
  driver.AnswerColor(Rgb(1, 2, 3));
  EXPECT_TRUE(f.ColorDialog.ShowColor());
  // Red sits in the lowest byte and blue in the third, so Rgb(1, 2, 3) reads backwards in
  // hexadecimal.
  EXPECT_EQ(f.ColorDialog.Color(), 0x030201);
  EXPECT_EQ(driver.Log()[0], "Color chooser from " + std::to_string(kRed));
}

TEST_F(UiFixture, FontNamesMapToInstalledFonts) {
  struct Case {
    const char* name;
    const char* family;
    bool usable;
  };
  // An unknown name still resolves to a family, the same one Arial gets, so only FontUsable tells
  // a real match from the fallback.
  const Case cases[] = {
      {"Arial", "Liberation Sans", true},
      {"Courier New", "Liberation Mono", true},
      {"Consolas", "DejaVu Sans Mono", true},
      {"Terminal", "DejaVu Sans Mono", true},
      {"DejaVu Serif", "DejaVu Serif", true},
      {"Wingdings Fancy", "Liberation Sans", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ui.ResolveFont(c.name), c.family) << c.name;
    EXPECT_EQ(ui.FontUsable(c.name), c.usable) << c.name;
  }
}

TEST(FileListPattern, SeveralPatternsRegardlessOfCase) {
  struct Case {
    const char* file;
    const char* pattern;
    bool match;
  };
  // Patterns are split at semicolons, and a blank after one is ignored. "*.*" also accepts a name
  // without a dot, a trailing star may match nothing, and "?" stands for exactly one character, so
  // "ab.bmp" fails.
  const Case cases[] = {
      {"logo.JPG", "*.jpg;*.gif", true},  {"logo.gif", "*.JPG*;*.WMF*;*.BMP*;*.GIF*;*.JPEG*", true},
      {"song.mp3", "*.wav; *.mp3", true}, {"notes.txt", "*.jpg;*.gif", false},
      {"README", "*.*", true},            {"a.zip", "*.zip*", true},
      {"ab.bmp", "?.bmp", false},
  };
  for (const Case& c : cases) EXPECT_EQ(FileList::MatchesPattern(c.file, c.pattern), c.match) << c.file << " " << c.pattern;
}

// A 2 x 1 24-bit BMP: a red pixel and a blue one.
void WriteBmp(const std::string& path) {
  const unsigned char px[] = {0, 0, 255, 255, 0, 0, 0, 0};  // BGR BGR, padded to 8
  std::ofstream o(path, std::ios::binary);
  // BMP fields are little-endian, so the lowest byte goes out first whatever the machine's own
  // order.
  auto u32 = [&](unsigned v) { for (int i = 0; i < 4; ++i) o.put(char(v >> (8 * i))); };
  auto u16 = [&](unsigned v) { o.put(char(v)); o.put(char(v >> 8)); };
  // The pixels start at 54, after a 14-byte file header and a 40-byte info header. With 8 bytes of
  // pixels the file is 62 bytes long.
  o.put('B'); o.put('M'); u32(54 + 8); u32(0); u32(54);
  u32(40); u32(2); u32(1); u16(1); u16(24); u32(0); u32(8); u32(2835); u32(2835); u32(0); u32(0);
  o.write(reinterpret_cast<const char*>(px), 8);
}

TEST_F(UiFixture, ImagesLoadFilesAndAFailureLeavesThemEmpty) {
  DemoForm& f = ShowDemo();
  const std::string dir = std::string(KVX_UI_TEST_OUT) + "/pics";
  std::filesystem::create_directories(dir);
  WriteBmp(dir + "/two.BMP");
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // image tries to load it.
  std::ofstream(dir + "/broken.jpg") << "not a picture";
  std::ofstream(dir + "/notes.txt") << "x";
  EXPECT_TRUE(f.LogoImage.LoadFile(dir + "/two.BMP"));
  EXPECT_EQ(f.LogoImage.Picture().PixelWidth(), 2);
  EXPECT_EQ(f.LogoImage.Width(), 1200);  // stretched images keep their size
  // A good picture is loaded first, so the empty result shows that a failed load drops the
  // previous picture.
  EXPECT_FALSE(f.LogoImage.LoadFile(dir + "/broken.jpg"));
  EXPECT_TRUE(f.LogoImage.Picture().Empty());
  f.File1.SetPath(dir);
  // The list goes by file name alone: the broken picture is included and the text file is not. The
  // folder outlives the test, so another picture left in it would change this count.
  ASSERT_EQ(f.File1.ListCount(), 2);
  EXPECT_EQ(f.File1.List(0), "broken.jpg");
  EXPECT_EQ(f.File1.List(1), "two.BMP");
  f.Dir1.SetPath(std::string(KVX_UI_TEST_OUT));
  bool found = false;
  // The output folder may hold other subfolders, so the entry is searched for instead of expected
  // at a fixed index.
  for (int i = 0; i < f.Dir1.ListCount(); ++i) found |= f.Dir1.List(i) == std::string(KVX_UI_TEST_OUT) + "/pics";
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace kvx::ui::demo
