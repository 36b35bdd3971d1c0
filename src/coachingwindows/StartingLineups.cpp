/*
 * Shows both teams' six starters with names, statistics, photos, logos and uniforms. Loading the
 * form fixes the vertical layout; each activation then fills in the teams, the starters and the
 * uniforms, in that order, because each step uses positions or state left by the one before. The
 * steps hand the side, team and player to one another through the shared game state, so they
 * change its current side as they run. Hiding the window returns to the game screen, and prepares
 * its start button when the computer coaches both sides.
 */
#include "coachingwindows/StartingLineups.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "coachingwindows/PictureFiles.h"
#include "engine/PlayStates.h"
#include "gamescreen/RkGamescreen.h"
#include "league/PlayerRepairs.h"
#include "platform/text/Basic.h"
#include "resultswindows/GameDone.h"
#include "resultswindows/PhotosGeneric.h"

namespace kvx {

namespace {

constexpr ui::Color kPanelBack = ui::Rgb(28, 44, 72);

std::string Count(int n, const char* one, const char* many) { return std::to_string(n) + (n == 1 ? one : many); }

bool BothComputer(const GameState& s) {
  return s.SideCoach(1) == play::kComputerCoach && s.SideCoach(2) == play::kComputerCoach;
}

}  // namespace

// Builds one trimmed line for a starter. A skater's zero counts are left out, so one with nothing
// recorded gets an empty text.
std::string StarterStatsText(const PlayerRecord& player, int scope, bool goalie) {
  const StatLine& st = player.Stats(std::clamp(scope, 1, 3));
  std::string text;
  if (goalie) {
    double gaa = st.GP > 0 ? static_cast<double>(st.GA) / st.GP : 0.0;
    // Ice time is in seconds and, when known, replaces the plain goals per game: 5 goals in 7200
    // seconds are 5 / 120 * 60 = 2.50 per sixty minutes. With neither games nor ice time the
    // average stays 0.
    if (st.TOI > 0) gaa = st.GA / (st.TOI / 60.0) * 60.0;
    const int shots = st.GA + st.Saves;
    // For example 54 saves and 6 goals against make 60 shots and a share of .900. Without shots
    // the share is 0 instead of a division by zero.
    const double share = shots > 0 ? static_cast<double>(st.Saves) / shots : 0.0;
    text = "GAA " + Format(gaa, "0.00") + "    Save% " + Format(share, "#.000");
  } else {
    if (st.Goals >= 1) text += Count(st.Goals, " Goal ", " Goals ");
    if (st.Assists >= 1) text += "   " + Count(st.Assists, " Assist   ", " Assists   ");
    if (st.PIM >= 1) text += "   " + std::to_string(st.PIM) + " PIM   ";
    // Stats above gets a clamped scope, but Fights is indexed with the scope as passed, so it
    // needs its own range test.
    const int fights = scope >= 1 && scope <= 3 ? player.Fights(scope) : 0;
    if (scope == 2 && fights >= 1) text += Count(fights, " Fight ", " Fights ");
  }
  return Trim(text);
}

RkStartingLineups::RkStartingLineups(ui::UiContext& ui, App& app) : Form(ui, "RkStartingLineups"), app_(app) {
  SetCaption("Starting Lineups");
  SetBackColor(kPanelBack);
  StartingLineupPicture.SetBorderStyle(0);
  StartingLineupPicture.SetBackColor(kPanelBack);
  for (int i = 0; i <= 1; ++i) {
    StartingFrame(i).SetCaption("");
    StartingFrame(i).SetBackColor(kPanelBack);
    StartingFrame(i).SetForeColor(ui::kWhite);
  }
  for (int i = 0; i <= 1; ++i) {
    StartingTeamLabel(i).SetAlignment(ui::vbCenter);
    StartingTeamLabel(i).SetFont({"Arial", 18, true});
  }
  for (int i = 1; i <= 2; ++i) {
    StartingCoachLabel(i).SetAlignment(ui::vbCenter);
    StartingCoachLabel(i).SetFont({"Arial", 10, true});
    StartingTeamImage(i).SetStretch(true);
    UniformImage(i).SetStretch(true);
    UniformImage(i).SetVisible(false);
  }
  // Each side's controls lie in its frame.
  for (int i = 0; i <= 1; ++i) {
    // Frames and team labels count from 0, coaches, logos and uniforms from 1, hence the i + 1.
    // Positions set later are relative to the frame.
    StartingTeamLabel(i).SetContainer(StartingFrame(i));
    StartingCoachLabel(i + 1).SetContainer(StartingFrame(i));
    StartingTeamImage(i + 1).SetContainer(StartingFrame(i));
    UniformImage(i + 1).SetContainer(StartingFrame(i));
  }
  // Starters 0 to 5 belong to side 1 and 6 to 11 to side 2. ShowStarter and the layout rely on the
  // same split.
  for (int k = 0; k <= 11; ++k) {
    for (ui::Control* c : std::initializer_list<ui::Control*>{&StartingImage(k), &StartingPlayerLabel(k),
                                                             &StartingPlayerText(k)})
      c->SetContainer(StartingFrame(k <= 5 ? 0 : 1));
    StartingImage(k).SetStretch(true);
    StartingImage(k).SetBorderStyle(1);
    StartingPlayerLabel(k).SetFont({"Arial", 10, true});
    StartingPlayerText(k).SetFont({"Arial", 9, false});
    StartingPlayerText(k).SetBackStyle(0);
    StartingPlayerText(k).SetForeColor(ui::kWhite);
  }
  HideStartingLineupCommand.SetCaption("Hide");
  HideStartingLineupCommand.Click = [this] { HideStartingLineupCommand_Click(); };
  // The close box hides the window as "Hide" does.
  QueryUnload = [this](int& cancel, int) {
    cancel = 1;
    HideStartingLineupCommand_Click();
  };
  Load = [this] { Form_Load(); };
  Activate = [this] { Form_Activate(); };
}

RkGamescreen* RkStartingLineups::Screen() { return Ui().Peek<RkGamescreen>(); }

Game RkStartingLineups::GameContext() {
  RkGamescreen* screen = Screen();
  return screen != nullptr ? screen->Context() : app_.MakeGame();
}

void RkStartingLineups::Form_Load() {
  for (ui::Form* f : Ui().Forms())
    if (f->Name() == "RKMAINMENU") SetIcon(f->Icon());
  const double height = 0.92 * Ui().ScreenHeight();
  // The window keeps one shape on every screen: a screen height of 10000 gives a window 9200 high
  // and about 10676 wide.
  Move(0, 0, 1.1604395604395605 * height, height);
  const double w = ScaleWidth(), h = ScaleHeight();
  StartingLineupPicture.Move(0, 0, w, h);
  StartingLineupPicture.SetScaleWidth(w);
  StartingLineupPicture.SetScaleHeight(h);

  // Inside a frame: the team label across the top, the coach, logo and uniform
  // below it, then the six starters one row each.
  const double teamWidth = 0.445 * w, left = 0.015 * w;
  for (int i = 0; i <= 1; ++i) {
    // The frames span 0.015 to 0.49 and 0.51 to 0.985 of the width, which leaves a gap in the
    // middle. They end at 0.89 of the height, above the Hide button at 0.905.
    StartingFrame(i).Move(i == 0 ? 0.015 * w : 0.51 * w, 0.01 * h, teamWidth + 0.03 * w, 0.88 * h);
    StartingTeamLabel(i).Move(left, 0.02 * h, teamWidth, 0.07 * h);
    StartingCoachLabel(i + 1).Move(left, 0.095 * h, teamWidth, 0.045 * h);
    StartingTeamImage(i + 1).Move(left, 0.15 * h, 0.1 * h, 0.1 * h);
    UniformImage(i + 1).Move(left, 0.15 * h, 0.1 * h, 0.1 * h);
  }
  const double rowHeight = 0.1 * h;
  for (int k = 0; k <= 11; ++k) {
    // Both sides use the same six rows, so starters 2 and 8 are level at 0.47 of the height. The
    // last row ends at 0.862, inside the frame's 0.88.
    const double top = 0.27 * h + (k % 6) * rowHeight;
    // Only the vertical places are set here. Left and width depend on the photo's proportions and
    // are set at each activation.
    StartingImage(k).Move(StartingImage(k).Left(), top, StartingImage(k).Width(), 0.092 * h);
    StartingPlayerLabel(k).Move(StartingPlayerLabel(k).Left(), top + 0.005 * h, StartingPlayerLabel(k).Width(),
                                0.04 * h);
    StartingPlayerText(k).Move(StartingPlayerText(k).Left(), top + 0.05 * h, StartingPlayerText(k).Width(),
                               0.04 * h);
  }
  HideStartingLineupCommand.Move((w - 1500) / 2, 0.905 * h, 1500, std::min(420.0, 0.08 * h));
  HideStartingLineupCommand.ZOrder(0);
}

void RkStartingLineups::Form_Activate() {
  Game game = GameContext();
  GameState& s = game.State;
  RkGamescreen* screen = Screen();
  if (screen != nullptr) screen->Refresh();
  for (ui::Form* f : Ui().Forms())
    if (f->Name() == "RKMAINMENU") StartingLineupPicture.SetPicture(f->Picture());
  StartingLineupPicture.SetVisible(game.Setup.DisplayPregameLineups == 1 ||
                                   (BothComputer(s) && game.Setup.Computer == 1));

  // A ratio that is not positive falls back to 1.5, which also avoids dividing by zero below.
  const double ratio = app_.League->PlayerHeightToWidth > 0 ? app_.League->PlayerHeightToWidth : 1.5;
  for (int k = 0; k <= 11; ++k) {
    ui::Image& image = StartingImage(k);
    // The width follows from the height, so at 1.5 a photo 900 high is 600 wide. This has to be
    // done before ShowStarter, which takes its text width from what the photo leaves free.
    image.SetWidth(image.Height() / ratio);
    image.SetPicture(ui::Picture());
    const ui::Label& team = StartingTeamLabel(k <= 5 ? 0 : 1);
    // Photos stand at the outer edges: side 1 against the left end of its team label, side 2
    // against the right end.
    image.SetLeft(k <= 5 ? team.Left() : team.Left() + team.Width() - image.Width());
  }
  // The frames stay hidden while their contents are filled and moved, and reappear together at the
  // end.
  for (int i = 0; i <= 1; ++i) StartingFrame(i).SetVisible(false);

  // Both teams come before any starter, since ShowTeam may have a computer side's units chosen and
  // ShowStarter reads them from the ice.
  for (int side = 1; side <= 2; ++side) ShowTeam(side);
  for (int k = 0; k <= 11; ++k) ShowStarter(k);

  for (int side = 1; side <= 2; ++side) {
    // The uniform routine takes no argument and reads its side from the state.
    s.Side = side;
    DisplayStartingLineupUniform();
  }
  ui::Image& homeLogo = StartingTeamImage(2);
  // Lines the logo up with the right edge of the home photos, so it needs the photo places set
  // above and the logo width set in ShowTeam.
  homeLogo.SetLeft(StartingImage(11).Left() + StartingImage(11).Width() - homeLogo.Width());
  for (int i = 0; i <= 1; ++i) {
    StartingFrame(i).SetVisible(true);
    StartingFrame(i).ZOrder(1);
  }
  s.RestoredGame = 1;
}

// The team name, coach and logo of one side; a computer side without its first
// units gets them first.
void RkStartingLineups::ShowTeam(int side) {
  Game game = GameContext();
  GameState& s = game.State;
  if (s.SideCoach(side) == play::kComputerCoach && s.OnIce(side, 1) == 0) {
    // The unit selection receives only the game, so the side and its team are handed over in the
    // state.
    s.Side = side;
    s.TeamNo = s.SideTeam(side);
    game.Services.SelectNextShiftUnits(game);
  }
  const int team = s.SideTeam(side);
  // The second call leaves side 2's team here, and ShowStarter uses it to choose the statistics
  // for both sides.
  s.TeamIndex = team;
  s.TeamNo = team;
  ui::Label& name = StartingTeamLabel(side - 1);
  ui::Label& coach = StartingCoachLabel(side);
  if (!app_.League->Teams.InRange(team) || team < 1) {
    name.SetCaption("");
    coach.SetCaption("");
    return;
  }
  const TeamRecord& t = app_.League->Teams(team);
  const std::string city = Trim(t.City.Text()), nickname = Trim(t.Nickname.Text());
  // A nickname equal to the city is not printed twice.
  name.SetCaption(nickname != city ? city + " " + nickname : city);
  RkGamescreen* screen = Screen();
  const ui::Color fore = screen != nullptr ? screen->TeamLabel(side).ForeColor() : static_cast<ui::Color>(t.HomeForeColor);
  const ui::Color back = screen != nullptr ? screen->TeamLabel(side).BackColor() : static_cast<ui::Color>(t.HomeBackColor);
  name.SetForeColor(fore);
  name.SetBackColor(back);
  const std::string font = Trim(app_.League->GamePlans(team).FontName.Text());
  // A team without a font name keeps the font the label already has.
  if (!font.empty()) name.SetFontName(font);
  coach.SetCaption(Trim(t.Coach.Text()));
  // The coach's label has the team's two colors the other way round.
  coach.SetForeColor(back);
  coach.SetBackColor(fore);
  ui::Image& logo = StartingTeamImage(side);
  logo.SetWidth(logo.Height());
  logo.SetPicture(screen != nullptr ? screen->TeamImage(side).Picture() : ui::Picture());
}

void RkStartingLineups::ShowStarter(int k) {
  Game game = GameContext();
  GameState& s = game.State;
  const int side = k <= 5 ? 1 : 2;
  // For example starter 8 is on side 2 at position 3, and starters 5 and 11 are the two at
  // position 6.
  const int position = k % 6 + 1;
  ui::Label& label = StartingPlayerLabel(k);
  ui::Label& text = StartingPlayerText(k);
  text.SetCaption("");
  // The first label and photo serve as the measure for all twelve, which have equal sizes. The 50
  // is the gap between photo and text.
  const double width = StartingTeamLabel(1).Width() - StartingImage(1).Width() - 50;
  const ui::Label& team = StartingTeamLabel(side - 1);
  // The text takes the inner part of the frame, opposite the photo: it ends at the label's right
  // edge for side 1 and starts at its left edge for side 2.
  const double left = side == 1 ? team.Left() + team.Width() - width : team.Left();
  label.Move(left, label.Top(), width, label.Height());
  text.Move(left, text.Top(), width, text.Height());
  RkGamescreen* screen = Screen();
  if (screen != nullptr) {
    label.SetForeColor(screen->TeamLabel(side).ForeColor());
    label.SetBackColor(screen->TeamLabel(side).BackColor());
  }
  s.Side = side;
  const int slot = s.OnIce(side, position);
  s.PlayerIndex = slot;
  // An empty position hides its photo and clears the name; the statistics were cleared above.
  // ShowPhoto makes the photo visible again once the position is filled.
  if (slot < 1 || slot > kRosterSlots) {
    label.SetCaption("");
    StartingImage(k).SetVisible(false);
    return;
  }
  PlayerRecord& p = s.SidePlayers(side, slot);
  label.SetCaption(Trim(p.FirstName.Text()) + " " + Trim(p.LastName.Text()) + "   " +
                   app_.Setup->PositionAbbrev(position));

  // Replay statistics once the teams have played games of the season, real ones before and in exhibitions.
  int scope = 1;
  const int home = s.TeamIndex;
  if (s.CurrentGameKind != "E" && app_.League->Teams.InRange(home) && home >= 1) {
    const TeamRecord& t = app_.League->Teams(home);
    if (t.Wins + t.Losses + t.Ties + t.OverTimeLosses > 0) scope = 2;
  }
  s.StatScope = scope;
  s.TempText = StarterStatsText(p, scope, position == 6);
  text.SetCaption(s.TempText + "\r");
  ShowPhoto(k, side, slot, position);
}

// Tries the player's own photo and falls back to a generic one. An unusable name or a missing file
// also gives the record its standard photo name, while a file under 20 bytes or one that does not
// load leaves the name alone.
void RkStartingLineups::ShowPhoto(int k, int side, int slot, int position) {
  PlayerRecord& p = app_.State->SidePlayers(side, slot);
  ui::Image& image = StartingImage(k);
  image.SetVisible(true);
  const std::string photo = Trim(p.PhotoFile.Text());
  bool shown = false;
  const PictureFile file = FindPictureFile(app_.Files, app_.Setup->PhotoFolder, photo);
  if (!UsablePhotoName(photo) || !file.Exists) {
    // Only the record in memory changes; the window never saves players.
    p.PhotoFile = StandardPhotoName(p);
  } else if (file.Size >= 20) {
    const ui::Picture loaded = LoadPictureFile(Ui(), file);
    if (!loaded.Empty()) {
      image.SetPicture(loaded);
      shown = true;
    }
  }
  if (!shown) {
    RkPhotosGeneric& generic = Ui().Get<RkPhotosGeneric>();
    // Position 6 gets picture 5 whatever the player's own flags say; otherwise a defence flag
    // gives 4 and everyone else 1.
    const int kind = position == 6 ? 5 : (p.Position(4) == 1 ? 4 : 1);
    image.SetPicture(generic.GenericImage(kind).Picture());
  }
}

void RkStartingLineups::DisplayStartingLineupUniform() {
  GameState& s = *app_.State;
  const int side = s.Side;
  if (side != 1 && side != 2) return;
  const int team = s.SideTeam(side);
  s.TeamNo = team;
  ui::Image& uniform = UniformImage(side);
  // Stays hidden unless every test below passes, so a uniform from an earlier showing cannot
  // remain.
  uniform.SetVisible(false);
  const double ratio = app_.League->PlayerHeightToWidth > 0 ? app_.League->PlayerHeightToWidth : 1.5;
  uniform.SetWidth(uniform.Height() / ratio);
  if (side == 1) {
    // Uniforms sit at the inner edge of each frame, across from the logo. They are placed by the
    // text of the sixth starter, which ShowStarter must have positioned first.
    const ui::Label& text = StartingPlayerText(5);
    uniform.SetLeft(text.Left() + text.Width() - uniform.Width());
  } else {
    uniform.SetLeft(StartingPlayerText(11).Left());
  }
  if (!app_.League->Teams.InRange(team) || team < 1) return;
  const std::string name = Trim(app_.League->Teams(team).Uniform(side).Text());
  const std::string upper = UCase(name);
  const bool known = upper.size() >= 6 && (Right(upper, 4) == ".JPG" || Right(upper, 4) == "JPEP" ||
                                           Right(upper, 4) == ".GIF" || Right(upper, 4) == ".BMP" ||
                                           Right(upper, 4) == ".WMF" || Right(upper, 5) == ".JPEG");
  if (!known) return;
  const PictureFile file = FindPictureFile(app_.Files, app_.Setup->UniformFolder, name);
  if (!file.Exists || file.Size < 50) return;
  const ui::Picture loaded = LoadPictureFile(Ui(), file);
  if (loaded.Empty()) return;
  uniform.SetPicture(loaded);
  uniform.SetVisible(true);
}

void RkStartingLineups::HideStartingLineupCommand_Click() {
  Game game = GameContext();
  GameState& s = game.State;
  RkGamescreen* screen = Screen();
  if (screen != nullptr) screen->Refresh();
  // The play box is set again only when a play-until choice is active.
  if (s.PlayUntil != play::kPlayUntilNone) game.Services.SetPlayBox(game);
  if (screen != nullptr && BothComputer(s) && game.Setup.Computer == 1) {
    // With two computer coaches the pause button doubles as the start button, in front and in
    // green.
    ui::CommandButton& start = screen->PauseCommand;
    start.ZOrder(0);
    start.SetCaption(s.GameStarted == "Y" ? "Continue" : "Start");
    start.SetBackColor(ui::Rgb(0, 192, 0));
    const ui::PictureBox& ice = screen->IcePicture;
    // Centered, with its top one and a half button heights above the bottom of the ice: for a
    // height of 400 on ice 6000 high, at 5400.
    start.Move((ice.ScaleWidth() - start.Width()) / 2, ice.ScaleHeight() - 1.5 * start.Height());
    start.SetVisible(true);
  }
  Hide();
}

}  // namespace kvx
