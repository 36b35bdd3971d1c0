/*
 * Builds and runs the preferences dialog, which edits the shared set-up record and, while a game
 * is in progress, the coaches and the neutral ice of that game. The constructor creates the
 * controls once and registers bindings, which pair a control with functions that load it from the
 * record and save it back. Each activation reads the set-up file, corrects values out of range and
 * runs the loads, with loading_ holding back the list click handlers meanwhile. Ok runs the saves,
 * writes the file, passes the coach choices to the game state and hides the form, so the same
 * controls serve the next showing.
 */
#include "mainwindow/Preferences.h"

#include <algorithm>

#include "engine/GamePreparation.h"
#include "league/DataFolders.h"
#include "league/LeagueRules.h"
#include "league/Setup.h"
#include "platform/text/Basic.h"

namespace kvx {

namespace {

// The caption table and the layout array in BuildControls both take their size from this number.
// Raising it without adding a caption leaves a null pointer in the table.
constexpr int kTabs = 5;
const char* const kTabCaptions[kTabs] = {"Play-By-Play", "Rink Display", "Sound", "Narrator", "Box Score / Reports"};
// Three columns fit on a tab: column 2 starts at 240 + 2 * 4560 = 9360 and its controls are 4200
// wide, so they end at 13560, inside the tab width of 14040.
constexpr double kColumnWidth = 4560;

// Callers pass 2 as the first number, which makes the list index equal to the seconds: index 0 is
// the special entry, 1 is one second and 10 is "10 seconds". The index is what gets stored, so
// another start would shift the meaning of saved values.
std::vector<std::string> Seconds(const char* zero, const char* one, int from, int to) {
  std::vector<std::string> items{zero, one};
  for (int n = from; n <= to; ++n) items.push_back(std::to_string(n) + " seconds");
  return items;
}

}  // namespace

// The handlers set here capture this, so the form has to stay at one address for as long as it
// lives. BuildControls comes after SetTabs because it puts controls on the numbered tabs.
RKGAMEsetup::RKGAMEsetup(ui::UiContext& ui, App& app) : Form(ui, "RKGAMEsetup"), app_(app) {
  SetCaption("Korvex Hockey Preferences");
  Move(0, 0, 14400, 10200);
  SetupTabs.SetTabs(kTabs);
  for (int t = 0; t < kTabs; ++t) SetupTabs.SetTabCaption(t, kTabCaptions[t]);
  SetupTabs.Move(120, 1560, 14040, 7080);
  for (int side = 1; side <= 2; ++side) {
    CoachFrame(side).SetCaption(side == 1 ? "Visiting Team Coach" : "Home Team Coach");
    // The frames stand side by side: the visitors' at 120 and the home team's at 120 + 4680 =
    // 4800, which leaves a gap of 120 between them.
    CoachFrame(side).Move(120 + (side - 1) * 4680, 120, 4560, 1320);
    TeamLabel(side).SetContainer(CoachFrame(side));
    TeamLabel(side).Move(120, 300, 4320, 375);
    TeamLabel(side).SetAlignment(ui::vbCenter);
    TeamLabel(side).SetFont(ui::Font{"Arial", 11, true});
    HumanOption(side).SetCaption("Human");
    HumanOption(side).Move(360, 780, 1800, 375);
    ComputerOption(side).SetCaption("Computer");
    ComputerOption(side).Move(2280, 780, 1800, 375);
  }
  NeutralCheck.SetCaption("Play This Game On Neutral Ice");
  NeutralCheck.Move(9600, 240, 4200, 375);
  GameFolderLabel.Move(9600, 720, 4600, 600);
  CustomSoundsCommand.SetCaption("Custom Sounds");
  CustomSoundsCommand.Move(120, 8880, 2400, 480);
  // The settings are written to disk before the message, but none of Ok's game steps run and the
  // dialog stays open.
  CustomSoundsCommand.Click = [this] {
    SaveSettings();
    Ui().MsgBox("Custom Sounds is not available yet.", ui::vbInformation, "Not Available Yet!");
  };
  SaveGameSetupCommand.SetCaption("Ok");
  SaveGameSetupCommand.Move(11760, 8880, 2400, 480);
  SaveGameSetupCommand.Click = [this] { SaveGameSetupCommand_Click(); };
  BuildControls();
  QueryUnload = [this](int& cancel, int mode) {
    // During a game the dialog is left with Ok only.
    if (app_.State->GameInProgress == "Y") {
      cancel = 1;
      return;
    }
    cancel = 0;
  };
  Load = [this] { Form_Load(); };
  Activate = [this] { Form_Activate(); };
}

// Runs once, from the constructor. The small builders below make a control, place it and add its
// binding in one step, so a new setting normally needs a single call. Handlers and bindings keep
// references to the controls, so the containers that own the controls must not move their elements
// when they grow.
void RKGAMEsetup::BuildControls() {
  SetupRecord& r = app_.Setup->Setup;
  // Holds the next free top position for each tab and column. It starts at 480 and moves down with
  // each placed control, so the order of the calls below is the order on the screen.
  double y[kTabs][3] = {};
  for (auto& tab : y)
    for (double& v : tab) v = 480;
  // A check box 315 high placed first in column 1 gets left 4800 and top 480, and the next control
  // there starts at 480 + 315 + 90 = 885.
  auto place = [&](ui::Control& c, int tab, int col, double height) {
    c.SetContainer(SetupTabs, tab);
    c.Move(240 + col * kColumnWidth, y[tab][col], kColumnWidth - 360, height);
    y[tab][col] += height + 90;
  };
  auto caption = [&](int tab, int col, const std::string& text) {
    ui::Label& l = labels_.emplace_back(*this, "Caption" + std::to_string(labels_.size()));
    l.SetCaption(text);
    place(l, tab, col, 255);
    // Pulls the next control closer to its caption: the usual gap of 90 shrinks to 30, so the two
    // read as a pair.
    y[tab][col] -= 60;
  };
  auto check = [&](int tab, int col, const std::string& name, const std::string& text, bool early,
                   std::uint8_t SetupRecord::*field) {
    ui::CheckBox& c = checks_.emplace_back(*this, name);
    c.SetCaption(text);
    place(c, tab, col, 315);
    // Any nonzero byte loads as checked, while saving stores the box's own value. Both functions
    // reach the record through app_ each time they run.
    bindings_.push_back({&c, [this, &c, field] { c.SetValue(app_.Setup->Setup.*field ? 1 : 0); },
                         [this, &c, field] { app_.Setup->Setup.*field = static_cast<std::uint8_t>(c.Value()); }});
    // The tag decides when Form_Activate loads the control: "early" ones before the set-up file is
    // read, the others after it and after the range corrections.
    if (early) bindings_.back().control->SetTag("early");
  };
  // The list index is the stored value unless get and set convert it, so inserting or reordering
  // items changes what saved files mean. With storeAtClick the choice goes into the record at the
  // click and the binding has no save function.
  auto list = [&](int tab, int col, const std::string& name, const std::string& text, std::vector<std::string> items,
                  bool early, std::function<int()> get, std::function<void(int)> set, bool storeAtClick = false) {
    if (!text.empty()) caption(tab, col, text);
    ui::ComboBox& c = lists_.emplace_back(*this, name);
    c.SetStyle(2);
    for (const std::string& item : items) c.AddItem(item);
    place(c, tab, col, 315);
    c.SetTag(early ? "early" : "");
    bindings_.push_back({&c,
                         [&c, get] {
                           const int i = get();
                           // A stored value outside the list leaves the selection as it was.
                           if (i >= 0 && i < c.ListCount()) c.SetListIndex(i);
                         },
                         storeAtClick ? std::function<void()>() : [&c, set] {
                           if (c.ListIndex() >= 0) set(c.ListIndex());
                         }});
    // The loading_ test keeps a selection made by the binding's load from being taken for a choice
    // of the user.
    if (storeAtClick)
      c.Click = [this, &c, set] {
        if (!loading_ && c.ListIndex() >= 0) set(c.ListIndex());
      };
  };
  // Builds a caption, a bar and, when labelName is given, a label for the number. Moving the bar
  // stores its value in the record at once, without waiting for Ok.
  auto scroll = [&](int tab, int col, const std::string& name, const std::string& text, int max,
                    const std::string& labelName, bool early, std::function<int()> get, std::function<void(int)> set) {
    caption(tab, col, text);
    ui::HScrollBar& s = scrolls_.emplace_back(*this, name);
    s.SetMin(0);
    s.SetMax(max);
    // A page step is a tenth of the range, 5 for a maximum of 50, and never less than 1.
    s.SetLargeChange(std::max(1, max / 10));
    place(s, tab, col, 255);
    ui::Label* value = nullptr;
    if (!labelName.empty()) {
      value = &labels_.emplace_back(*this, labelName);
      value->SetContainer(SetupTabs, tab);
      // Fills the space that place leaves free between columns: in column 0 the bar ends at 4440,
      // and the number runs from 4500 to 4800, where column 1 starts.
      value->Move(s.Left() + s.Width() + 60, s.Top(), 300, 255);
    }
    s.SetTag(early ? "early" : "");
    // Clamping keeps the bar within its range: a stored 80 on a bar that ends at 50 shows as 50.
    bindings_.push_back({&s, [&s, get] { s.SetValue(std::clamp(get(), 0, s.Max())); }, [&s, set] { set(s.Value()); }});
    s.Change = [&s, set, value] {
      set(s.Value());
      if (value) value->SetCaption(std::to_string(s.Value()));
    };
  };
  // Turns a byte field into the get and set functions that list and scroll expect. They refer to
  // the record itself, so that object must outlive the form's controls and must not be replaced by
  // another.
  auto byte = [&r](std::uint8_t SetupRecord::*f) {
    return std::pair<std::function<int()>, std::function<void(int)>>{
        [&r, f] { return int(r.*f); }, [&r, f](int v) { r.*f = static_cast<std::uint8_t>(v); }};
  };
// Expands to two arguments, the getter and the setter, and therefore fits only where a call takes
// both in that order.
#define KVX_BYTE(field) byte(&SetupRecord::field).first, byte(&SetupRecord::field).second

  // ---- tab 0: play-by-play and game ----
  caption(0, 0, "Screen Name");
  ui::TextBox& screenName = texts_.emplace_back(*this, "ScreenNameText");
  screenName.SetMaxLength(20);
  place(screenName, 0, 0, 345);
  screenName.SetTag("early");
  // The name is trimmed in both directions, so padding neither appears in the box nor counts as
  // part of what the user typed.
  bindings_.push_back({&screenName, [this, &screenName] { screenName.SetText(Trim(app_.Setup->Setup.ScreenName.Text())); },
                       [this, &screenName] { app_.Setup->Setup.ScreenName = Trim(screenName.Text()); }});
  screenName.Change = [this] { ScreenNameColour(); };
  caption(0, 0, "Play-By-Play Length");
  ui::Frame& pbpFrame = frames_.emplace_back(*this, "PBPFrame");
  place(pbpFrame, 0, 0, 420);
  ui::OptionButton& shortOption = options_.emplace_back(pbpFrame, "PBPOption", 1);
  shortOption.SetCaption("Short ");
  shortOption.Move(120, 60, 1600, 315);
  ui::OptionButton& longOption = options_.emplace_back(pbpFrame, "PBPOption", 2);
  longOption.SetCaption("Long");
  longOption.Move(1800, 60, 1600, 315);
  // The record holds 1 for Short and 2 for Long. Another stored value changes neither button on
  // loading, and saving writes 2 whenever Short is not chosen.
  bindings_.push_back({&pbpFrame,
                       [this, &shortOption, &longOption] {
                         const int v = app_.Setup->Setup.PBPOption;
                         if (v == 1) shortOption.SetValue(true);
                         if (v == 2) longOption.SetValue(true);
                       },
                       [this, &shortOption] { app_.Setup->Setup.PBPOption = shortOption.Value() ? 1 : 2; }});
  // The two play-by-play scroll fields are 16-bit, so they need their own functions; KVX_BYTE
  // accepts byte fields only.
  scroll(0, 0, "PBPscroll", "Play-By-Play Speed", 50, "PlaySpeedLabel", false,
         [&r] { return int(r.PBPSpeed); }, [&r](int v) { r.PBPSpeed = static_cast<std::int16_t>(v); });
  scroll(0, 0, "PBPdelayscroll", "Pause Between Plays", 30, "PbpPauseLabel", false,
         [&r] { return int(r.PBPdelay); }, [&r](int v) { r.PBPdelay = static_cast<std::int16_t>(v); });
  check(0, 0, "TeamColorCheck", "Team Color Play-By-Play", false, &SetupRecord::TeamColor);
  check(0, 0, "FontBoldCheck", "Bold", false, &SetupRecord::FontBold);
  list(0, 0, "PbpFontSize", "Play-By-Play Font", {"Very Small", "Small", "Medium", "Large", "Very Large"}, false,
       KVX_BYTE(PbpFontSize));
  check(0, 0, "ScrollingPbpCheck", "Scrolling Play-By-Play", false, &SetupRecord::ScrollingPbp);
  check(0, 1, "ComputerCheck", "View Computer vs Computer Plays", false, &SetupRecord::Computer);
  // "Never" takes index 0, so every other index equals the number shown, up to 100.
  std::vector<std::string> fatigue{"Never"};
  for (int n = 1; n <= 100; ++n) fatigue.push_back(std::to_string(n));
  list(0, 1, "FatigueAlertList", "Flash Fatigue Alert When Player(s) Below:", fatigue, true, KVX_BYTE(FatigueAlert));
  check(0, 1, "SportsmanshipInFightsCheck", "Sportsmanship In Fights", false, &SetupRecord::SportsmanshipInFights);
  check(0, 1, "InternetChatCheck", "Internet Chat", true, &SetupRecord::InternetChat);
  list(0, 1, "StandingsTeamNameList", "Standings Team Name", {"City", "Nickname"}, true, KVX_BYTE(StandingsTeamName));
  list(0, 1, "PostPlayPlayerCardPopupCloseList", "Player Card Pop-Up Closes", Seconds("Click To Close", "1 second", 2, 10),
       true, KVX_BYTE(PostPlayPlayerCardPopupClose));
  caption(0, 1, "Player Card Pop-Up After");
  ui::ListBox& popups = multi_.emplace_back(*this, "PostPlayPlayerCardPopUpList");
  popups.SetMultiSelect(1);
  for (const char* item : {"Goals", "Goals + Assists", "Penalties", "Fights", "Great Saves"}) popups.AddItem(item);
  place(popups, 0, 1, 1260);
  popups.SetTag("early");
  // Each of the five entries has its own flag, matched by position. A selected entry is stored as
  // 255, and any nonzero value loads as selected.
  bindings_.push_back({&popups,
                       [this, &popups] {
                         for (int i = 0; i < 5; ++i) popups.SetSelected(i, app_.Setup->Setup.PostPlayPlayerCardPopUp(i) != 0);
                       },
                       [this, &popups] {
                         for (int i = 0; i < 5; ++i)
                           app_.Setup->Setup.PostPlayPlayerCardPopUp(i) = popups.Selected(i) ? 255 : 0;
                       }});
  check(0, 2, "AutomaticallyDisplayBoxAfterGameDoneCheck", "Display Box Score After Game", false,
        &SetupRecord::AutomaticallyDisplayBoxAfterGameDone);
  check(0, 2, "DisplayPeriodRecapsCheck", "Display Period Recaps", false, &SetupRecord::DisplayPeriodRecaps);
  check(0, 2, "DisplayPregameLineupsCheck", "Display Pregame Lineups", false, &SetupRecord::DisplayPregameLineups);
  check(0, 2, "IndicateScoringChangesCheck", "Indicate Scoring Chance (SC)", false, &SetupRecord::IndicateScoringChanges);
  list(0, 2, "ScoreboardTypeList", "Scoreboard",
       {"Team Colors", "Team Colors + Fonts", "Black & White +  Fonts", "Black & White", "Black & White Retro"}, true,
       KVX_BYTE(ScoreboardType));
  list(0, 2, "ScoreboardTeamNameList", "Scoreboard Team Names",
       {"City Name (Away & Home)", "Nickname (Away & Home)", "Nickname (Home)"}, true, KVX_BYTE(ScoreboardTeamName));

  // ---- tab 1: rink display ----
  list(1, 0, "ScreenLayoutList", "Rink Display", {"Horizontal", "Vertical"}, false, KVX_BYTE(ScreenLayout));
  list(1, 0, "SkaterMoveStyleList", "Skater Moves", {"Full Skate", "Quick Track", "Automatic Display"}, true,
       KVX_BYTE(SkaterMoveStyle));
  scroll(1, 0, "SkaterSpeedScroll", "Fast  <Skater Move Speed>   Slow", 50, "SkaterSpeedLabel", true,
         KVX_BYTE(SkaterSpeed));
  list(1, 0, "PlayerLabelShapeList", "Player Label Shape", {"Rounded", "Square"}, true, KVX_BYTE(PlayerLabelShape));
  list(1, 0, "HorizontalPlayerLabelsList", "Player Label Text", {"Rating", "Initials", "Sweater", "Position", "Name"},
       false, KVX_BYTE(HorizontalPlayerLabels));
  check(1, 0, "GoalCelebrationCheck", "Goal Celebration", false, &SetupRecord::GoalCelebration);
  check(1, 0, "TurnoverIconCheck", "Turnover Icon", false, &SetupRecord::TurnoverIcon);
  check(1, 0, "FaceoffDisplaysCheck", "Faceoff Displays", false, &SetupRecord::FaceoffDisplays);
  check(1, 0, "FightDisplayCheck", "Fight Display", false, &SetupRecord::FightDisplay);
  check(1, 0, "PenaltyGuysLeavingIceCheck", "Penalized Players Leave The Ice", false, &SetupRecord::PenaltyGuysLeavingIce);
  check(1, 1, "DisplayShotVideoCheck", "Display Shot Video", false, &SetupRecord::DisplayShotVideo);
  // Index 0 is no delay and 1 waits for a click; from 2 on the delay is (index - 1) tenths of a
  // second, so index 6 reads 0.5 seconds and index 11 one second.
  std::vector<std::string> delays{"None", "Click To Shoot"};
  for (int n = 1; n <= 9; ++n) delays.push_back(" 0." + std::to_string(n) + " seconds");
  delays.push_back("  1 second");
  list(1, 1, "VideoDelayListHuman", "Delay Before Viewing Shot (Human)", delays, false, KVX_BYTE(VideoDelayHuman));
  list(1, 1, "VideoDelayListComputer", "Delay Before Viewing Shot (Computer)", delays, false, KVX_BYTE(VideoDelayComputer));
  scroll(1, 1, "ShotSpeedScroll", "Fast        <Puck Speed>        Slow", 30, "PuckSpeedLabel", false,
         KVX_BYTE(ShotSpeed));
  scroll(1, 1, "VideoPauseScroll", "Short     <Pause After Video>     Long", 50, "VideoPauseLabel", false,
         KVX_BYTE(VideoPause));
  check(1, 1, "PenaltyBoxPlayerImagesCheck", "Penalty Box Player Images", false, &SetupRecord::PenaltyBoxPlayerImages);
  check(1, 1, "DisplayGoalieRatingCheck", "Display Goalie Rating", false, &SetupRecord::DisplayGoalieRating);
  check(1, 1, "FixedPlayerDisplayLocationsCheck", "Lock Player Display Locations", false,
        &SetupRecord::FixedPlayerDisplayLocations);
  check(1, 1, "UseGenericPhotosCheck", "Use Generic Photos", false, &SetupRecord::UseGenericPhotos);
  check(1, 1, "DisplayUniformInsteadOfPhotoCheck", "Display Uniform Instead Of Photo", false,
        &SetupRecord::DisplayUniformInsteadOfPhoto);
  check(1, 1, "DisplayBorderPhotosCheck", "Display Border Photos", false, &SetupRecord::DisplayBorderPhotos);
  check(1, 1, "DisplayUniformCheck", "Display Uniform Numbers (If Available)", false, &SetupRecord::DisplayUniform);
  std::vector<std::string> sizes;
  for (int n = 1; n <= 10; ++n) sizes.push_back(std::to_string(n));
  // Sizes are stored from 1 to 10 while the list counts from 0, hence the shift by one each way. A
  // stored 0 gives index -1, which the load ignores.
  list(1, 2, "PuckSizeList", "Puck Size", sizes, false, [&r] { return int(r.PuckSize) - 1; },
       [&r](int v) { r.PuckSize = static_cast<std::uint8_t>(v + 1); });
  // Relies on the puck size list being the last one added, so no other list may be created between
  // the two statements. The handler stores the size at once because DrawPuck reads it from the
  // record.
  lists_.back().Click = [this] {
    if (loading_ || lists_.empty()) return;
    const int i = Get<ui::ComboBox>("PuckSizeList").ListIndex();
    if (i >= 0) app_.Setup->Setup.PuckSize = static_cast<std::uint8_t>(i + 1);
    DrawPuck();
  };
  place(PuckBackgroundCommand, 1, 2, 375);
  PuckBackgroundCommand.SetCaption("Background");
  place(PuckBorderCommand, 1, 2, 375);
  PuckBorderCommand.SetCaption("Border");
  PuckShape.SetContainer(SetupTabs, 1);
  PuckShape.SetKind(ui::Shape::kCircle);
  PuckShape.SetFillStyle(0);
  PuckShape.SetBorderWidth(2);
  // Positioned by hand, so y does not advance for it; the loop below adds the room it needs.
  PuckShape.Move(240 + 2 * kColumnWidth + 1200, y[1][2] + 120, 258, 258);
  // Makes the click handler for either puck colour. The dialog opens on the stored colour, and the
  // result goes straight into the record and the preview, with no binding involved.
  auto colour = [this](std::int32_t SetupRecord::*field) {
    return [this, field] {
      ColorDialog.SetColor(static_cast<ui::Color>(app_.Setup->Setup.*field));
      ColorDialog.ShowColor();
      app_.Setup->Setup.*field = static_cast<std::int32_t>(ColorDialog.Color());
      DrawPuck();
    };
  };
  PuckBackgroundCommand.Click = colour(&SetupRecord::PuckBackColor);
  PuckBorderCommand.Click = colour(&SetupRecord::PuckBorderColor);
  // Index 0 holds the options for the horizontal display and 1 those for the vertical one; the
  // same index picks the element of the record's arrays.
  for (int k = 0; k <= 1; ++k) {
    const int tab = 1, col = 2;
    caption(tab, col, k == 0 ? "Horizontal Display Options" : "Vertical Display Options");
    // The puck covers 120 to 378 below the old position, while the caption advances y by only 285.
    // The extra 420 puts the first check box at 705, below the puck.
    if (k == 0) y[1][2] += 420;
    ui::CheckBox& photos = checks_.emplace_back(*this, "GoaliePhotosCheck", k);
    photos.SetCaption("Goalie Photos");
    place(photos, tab, col, 315);
    bindings_.push_back({&photos, [this, &photos, k] { photos.SetValue(app_.Setup->Setup.GoaliePhotos(k) ? 1 : 0); },
                         [this, &photos, k] { app_.Setup->Setup.GoaliePhotos(k) = static_cast<std::uint8_t>(photos.Value()); }});
    // The empty text leaves out the caption, since the heading above already covers the group. The
    // digit in the name keeps the two lists apart when they are looked up by name.
    list(tab, col, "SkaterPhotoList" + std::string(k ? "1" : "0"), "", {"None", "Puck Handler", "All Key Skaters"}, false,
         [&r, k] { return int(r.SkaterPhoto(k)); }, [&r, k](int v) { r.SkaterPhoto(k) = static_cast<std::uint8_t>(v); });
    list(tab, col, "PhotoSizeList" + std::string(k ? "1" : "0"), "", {"Small", "Medium", "Large"}, false,
         [&r, k] { return int(r.PhotoSize(k)); }, [&r, k](int v) { r.PhotoSize(k) = static_cast<std::uint8_t>(v); });
  }

  // ---- tab 2: sound ----
  check(2, 0, "SoundCheck", "Sound - All Sounds", true, &SetupRecord::Sound);
  check(2, 0, "GoalSoundEffectsOnlyCheck", "Sound  - Home Goals Only", true, &SetupRecord::GoalSoundEffectsOnly);
  check(2, 0, "MuteWhistleSoundEffectCheck", "Mute Whistle", false, &SetupRecord::MuteWhistleSoundEffect);
  check(2, 0, "AnthemsCheck", "National Anthem", true, &SetupRecord::Anthems);
  list(2, 0, "GoalMusicList", "Home Goal Music Length", Seconds("None", "1 second", 2, 120), true, KVX_BYTE(GoalMusic));
  // The volume bars pass an empty label name, so they show no number beside them.
  scroll(2, 1, "SoundVolScroll", "Sound Effects Volume", 100, "", true, KVX_BYTE(SoundVolume));
  scroll(2, 1, "GoalMusicVolScroll", "Goal Music Volume", 100, "", true, KVX_BYTE(GoalMusicVolume));
  scroll(2, 1, "StoppageTimeoutVolumeScroll", "Stoppage And Timeout Volume", 100, "", true,
         KVX_BYTE(StoppageTimeoutVolume));
  scroll(2, 1, "BackgroundCrowdVolumeScroll", "Background Crowd Volume", 100, "", true,
         KVX_BYTE(BackgroundCrowdVolume));
  // The two sound boxes exclude each other when the user checks one.
  Get<ui::CheckBox>("SoundCheck").MouseUp = [this](int, int, double, double) {
    if (Get<ui::CheckBox>("SoundCheck").Value() == 1) Get<ui::CheckBox>("GoalSoundEffectsOnlyCheck").SetValue(0);
  };
  Get<ui::CheckBox>("GoalSoundEffectsOnlyCheck").MouseUp = [this](int, int, double, double) {
    if (Get<ui::CheckBox>("GoalSoundEffectsOnlyCheck").Value() == 1) Get<ui::CheckBox>("SoundCheck").SetValue(0);
  };

  // ---- tab 3: narrator ----
  check(3, 0, "NarratorMasterCheck", "Narrator", false, &SetupRecord::NarratorMaster);
  check(3, 0, "NarratorScoringCheck", "Scoring", false, &SetupRecord::NarratorScoring);
  check(3, 0, "NarratorQuarterScoresCheck", "Period Scores", false, &SetupRecord::NarratorQuarterScores);
  check(3, 0, "NarratorFoulsCheck", "Penalties", false, &SetupRecord::NarratorFouls);
  check(3, 0, "NarratorMiscCheck", "Key Events", false, &SetupRecord::NarratorMisc);
  check(3, 0, "NarratorFullPbpCheck", "Full PBP", false, &SetupRecord::NarratorFullPbp);
  check(3, 0, "NarratorShotsCheck", "Shots", true, &SetupRecord::NarratorShots);
  check(3, 0, "NarratorTurnoversCheck", "Turnovers", true, &SetupRecord::NarratorTurnovers);
  check(3, 0, "NarratorFaceoffsCheck", "Faceoffs", true, &SetupRecord::NarratorFaceoffs);
  list(3, 1, "NarratorStartingLineupsList", "Starting Lineups", {"None", "Short", "Long"}, false,
       KVX_BYTE(NarratorStartingLineups));
  scroll(3, 1, "NarratorScroll", "Narrator Speed", 20, "", false, KVX_BYTE(NarratorRate));
  scroll(3, 1, "NarratorVolScroll", "Narrator Volume", 100, "", true, KVX_BYTE(NarratorVolume));
  caption(3, 1, "Voice");
  ui::ComboBox& voices = lists_.emplace_back(*this, "VoiceList");
  voices.SetStyle(2);
  place(voices, 3, 1, 315);
  // A voice number outside the list is reset to 0 in the record itself. With an empty list that
  // happens to any number, nothing is selected, and saving leaves the field alone.
  bindings_.push_back({&voices,
                       [this, &voices] {
                         SetupRecord& rec = app_.Setup->Setup;
                         if (rec.Voice < 0 || rec.Voice >= voices.ListCount()) rec.Voice = 0;
                         if (voices.ListCount() > 0) voices.SetListIndex(rec.Voice);
                       },
                       [this, &voices] {
                         if (voices.ListIndex() >= 0) app_.Setup->Setup.Voice = static_cast<std::int16_t>(voices.ListIndex());
                       }});

  // ---- tab 4: box scores and reports ----
  list(4, 0, "BoxscoreTypeList", "Box Score Type", {"Basic", "Expanded"}, false, KVX_BYTE(BoxscoreType));
  list(4, 0, "BoxScoreSortList", "Box Score Order", {"Position + TOI", "TOI"}, false, KVX_BYTE(BoxScoreSort));
  // This list and the next store at the click, so SaveSettings finds no save function for them and
  // simply writes what the record already holds.
  list(4, 0, "BoxReportStyleList", "Box Scores Shown As", {"Traditional", "Document", "Html"}, false,
       KVX_BYTE(BoxReportOutput), true);
  list(4, 0, "ReportStyleList", "Reports Shown As", {"Traditional", "Document", "Html"}, false, KVX_BYTE(ReportOutput),
       true);
#undef KVX_BYTE
}

void RKGAMEsetup::Form_Load() {
  // The windows layer does not rescale controls, so the dialog keeps its designed size.
  SetupTabs.SetTab(0);
}

// Runs at each edit and at each activation. Case and outer blanks do not matter: " MyName " turns
// the box red, and any other text turns it white.
void RKGAMEsetup::ScreenNameColour() {
  ui::TextBox& box = Get<ui::TextBox>("ScreenNameText");
  box.SetBackColor(UCase(Trim(box.Text())) == "MYNAME" ? ui::Rgb(255, 0, 0) : ui::kWhite);
}

// Reads the record rather than the controls, so a handler must store its change before calling
// this. Only size and colours change; the upper left corner stays where BuildControls put it.
void RKGAMEsetup::DrawPuck() {
  const SetupRecord& r = app_.Setup->Setup;
  const double size = PuckPreviewSize(r.PuckSize);
  PuckShape.SetWidth(size);
  PuckShape.SetHeight(size);
  PuckShape.SetFillColor(static_cast<ui::Color>(r.PuckBackColor));
  PuckShape.SetBorderColor(static_cast<ui::Color>(r.PuckBorderColor));
}

// The order matters here: early loads, set-up file, corrections, remaining loads, then the state
// of the game. loading_ is raised for the whole run so that filling the lists does not count as
// clicks.
void RKGAMEsetup::Form_Activate() {
  loading_ = true;
  SetupState& setup = *app_.Setup;
  GameState& s = *app_.State;
  LeagueData& league = *app_.League;
  for (Binding& b : bindings_)
    if (b.control->Tag() == "early") b.load();
  GameFolderLabel.SetCaption("Game Folder: " + setup.GameFolder);
  s.GameDone = "N";
  LoadSetup(app_.Files, setup, league);
  SetupRecord& r = setup.Setup;
  if (r.MainFontSize > 15) r.MainFontSize = 15;
  // The rules are needed below for the neutral ice setting, which matters only during a game.
  if (s.GameInProgress == "Y") LoadRules(app_.Files, setup, league);
  if (r.TeamColor > 1) r.TeamColor = 1;
  // Values out of range fall back to 0 and not to the nearest limit. This has to come before the
  // remaining loads, whose clamping would turn a speed of 60 into 50. The byte fields below cannot
  // be negative, so they need only the upper test.
  if (r.PBPSpeed < 0 || r.PBPSpeed > 50) r.PBPSpeed = 0;
  if (r.PBPdelay < 0 || r.PBPdelay > 30) r.PBPdelay = 0;
  if (r.ShotSpeed > 30) r.ShotSpeed = 0;
  if (r.VideoPause > 50) r.VideoPause = 0;
  for (Binding& b : bindings_)
    if (b.control->Tag() != "early") b.load();
  ScreenNameColour();
  DrawPuck();

  const bool game = s.GameInProgress == "Y";
  if (!game) {
    NeutralCheck.SetVisible(false);
  } else {
    // The range test comes first because GameNo indexes the schedule directly; a game number of 0
    // or beyond GameCount counts as not neutral.
    const bool scheduledNeutral = s.GameNo > 0 && s.GameNo <= league.GameCount &&
                                  league.Schedule[static_cast<std::size_t>(s.GameNo)].NeutralIce == 1;
    if (league.Rules.AllGamesNeutralIce != 0) NeutralCheck.SetValue(1);
    // The || binds tighter than the ?:, so either the check box or the schedule is enough for "Y".
    s.NeutralIce = NeutralCheck.Value() == 1 || scheduledNeutral ? "Y" : "N";
    NeutralCheck.SetVisible(true);
    // The ice can be chosen only until the game starts.
    NeutralCheck.SetEnabled(s.GameStarted != "Y");
  }
  const WindowsState& w = *app_.Windows;
  for (int side = 1; side <= 2; ++side) {
    CoachFrame(side).SetVisible(game);
    const int team = s.SideTeam(side);
    ui::Label& label = TeamLabel(side);
    // A side without a valid team number gets the generic caption from the else branch, and the
    // team tables are not touched.
    if (team >= 1 && team <= kMaxTeams) {
      const TeamRecord& t = league.Teams(team);
      label.SetCaption(Trim(t.City.Text()));
      label.SetBackColor(static_cast<ui::Color>(t.HomeBackColor));
      label.SetForeColor(static_cast<ui::Color>(t.HomeForeColor));
      if (game) {
        // The font comes from the team's game plan and is used only during a game. A blank name
        // leaves the label's font as it is.
        const std::string font = Trim(league.GamePlans(team).FontName.Text());
        if (!font.empty()) label.SetFontName(font);
      }
    } else {
      label.SetCaption(side == 1 ? "Visiting Team" : "Home Team");
    }
    // Anything other than "C" shows as human.
    if (s.SideCoach(side) == "C")
      ComputerOption(side).SetValue(true);
    else
      HumanOption(side).SetValue(true);
    // In an internet game, as host or as client, the coaches cannot be changed here.
    CoachFrame(side).SetEnabled(w.InternetHost != "Y" && w.InternetClient != "Y");
  }
  // Each activation clears the target, so the PlayUntil branch of Ok runs only when something sets
  // it again while the dialog is open.
  s.PlayUntil = "NONE";
  LoadSetup(app_.Files, setup, league);
  SetMousePointer(ui::vbDefault);
  loading_ = false;
}

// Used by Ok and by the Custom Sounds button. It copies the bound controls into the record and
// then writes the whole record, including values stored earlier by click and scroll handlers.
void RKGAMEsetup::SaveSettings() {
  // Lists that store at the click have an empty save function, and calling that would throw.
  for (Binding& b : bindings_)
    if (b.save) b.save();
  const int puck = Get<ui::ComboBox>("PuckSizeList").ListIndex();
  if (puck >= 0) app_.Setup->Setup.PuckSize = static_cast<std::uint8_t>(puck + 1);
  SaveSetup(app_.Files, *app_.Setup, *app_.League);
}

// The settings are saved first because the steps below read them from the record, such as the
// Computer preference that decides whether a computer game is watched.
void RKGAMEsetup::SaveGameSetupCommand_Click() {
  GameState& s = *app_.State;
  SetupState& setup = *app_.Setup;
  setup.NewsDirty = "Y";
  SaveSettings();
  if (s.PlayUntil != "NONE") {
    SetMousePointer(ui::vbHourglass);
    // A side with no skater count gets 5 before the screen is redrawn.
    for (int side = 1; side <= 2; ++side)
      if (s.Skaters(side) == 0) s.Skaters(side) = 5;
    const std::string target = s.PlayUntil;
    // The target is set aside so that the two display calls run with "NONE", and it is put back
    // right after them.
    s.PlayUntil = "NONE";
    app_.Display->RefreshGameScreen();
    app_.Display->DisplayTeamGrids();
    s.PlayUntil = target;
    for (int side = 1; side <= 2; ++side) s.AutoLines(side) = 1;
  }
  // The coaches must be set before the game is prepared and before the computer tests below, which
  // read them from the state.
  for (int side = 1; side <= 2; ++side) s.SideCoach(side) = ComputerOption(side).Value() ? "C" : "H";
  // Only a game that has been set up but not started is prepared; a running game keeps its state.
  if (s.GameInProgress == "Y" && s.GameStarted != "Y") {
    Game game = app_.MakeGame();
    PrepareGame(game);
  }
  const bool bothComputer = s.SideCoach(1) == "C" && s.SideCoach(2) == "C";
  // With two computer coaches and no PlayUntil target, a Computer preference of 0 gives 1 here. A
  // preference of 1 gives 0 and makes the game a watched one below.
  s.AllComputer = bothComputer && setup.Setup.Computer == 0 && s.PlayUntil == "NONE" ? 1 : 0;
  SaveSetup(app_.Files, setup, *app_.League);
  // PLACEHOLDER: an internet host chooses the opponent's side and sends the game
  // here; internet play arrives with its own work.
  s.NeutralIce = NeutralCheck.Value() == 1 ? "Y" : "N";
  LoadRules(app_.Files, setup, *app_.League);
  SetPlayerPhotoFolder(app_.Files, setup, *app_.League);
  WindowsState& w = *app_.Windows;
  const bool watched = bothComputer && setup.Setup.Computer == 1;
  // The callback is optional, so it is tested before use. During a game it receives true or false;
  // outside a game it is called only for a watched one, and then with true.
  if (w.ShowGamePauseCommand) {
    if (s.GameInProgress == "Y") w.ShowGamePauseCommand(s.PlayUntil != "NONE" || watched);
    else if (watched) w.ShowGamePauseCommand(true);
  }
  if (s.GameInProgress == "Y") {
    // Keeps a separate copy of the coaches as confirmed with Ok, and only while a game is in
    // progress.
    s.ChosenCoach(1) = s.SideCoach(1);
    s.ChosenCoach(2) = s.SideCoach(2);
  }
  // The form is hidden and not unloaded: QueryUnload refuses to unload during a game, and the
  // controls with their bindings stay ready for the next activation.
  Hide();
}

}  // namespace kvx
