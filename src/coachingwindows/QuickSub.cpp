/*
 * Fills one on-ice position from a list of eligible players. Activation copies the goalie state
 * into the check box and builds the list; DisplaySubs writes the box back to the state, filters
 * the roster, then scores and sorts it. The list box and the slot vector share one order, which is
 * how a double-click finds its roster slot. The choice goes straight into the game state, so Ok
 * only checks the goalie position and Cancel puts the goalie fields back.
 */
#include "coachingwindows/QuickSub.h"

#include <algorithm>

#include "coaching/PlayBox.h"
#include "coachingwindows/PictureFiles.h"
#include "engine/PlayStates.h"
#include "gamescreen/RkGamescreen.h"
#include "platform/text/Basic.h"

namespace kvx {

namespace {

constexpr ui::Color kWindowBack = ui::Rgb(28, 44, 72);
constexpr const char* kDoubleClick = " Double-click to sub. ";

// The flags 1 to 3 are left wing, center and right wing, 4 is defence and 5 is goalie. On the ice
// the goalie stands at position 6, so a position on the ice is not always the flag of the same
// number.
bool Plays(const PlayerRecord& p, int position) { return p.Position(position) == 1; }
bool Forward(const PlayerRecord& p) { return Plays(p, 1) || Plays(p, 2) || Plays(p, 3); }

// Pads or cuts to `width` characters, text on the left.
std::string LeftIn(const std::string& s, std::size_t width) {
  return s.size() >= width ? s.substr(0, width) : s + std::string(width - s.size(), ' ');
}

// Ratings are stored times ten: 85 shows as 8.5 and 100 as 10.0, while 101 and up share one text.
std::string Tenths(int rating) { return rating >= 101 ? " 10+" : Format(rating / 10.0, "#0.0"); }

}  // namespace

// The bonuses are far larger than the ratings, so they form tiers and the rating orders players
// within a tier. For position 1, a left wing with offense 70 and no defence flag gets 70 + 10000 +
// 1000 + 10000 = 21070, a right wing with the same offense 20170. A left wing who also has the
// defence flag misses the last 10000 and gets 11070. A position outside 1..6 scores 0.
int QuickSubScore(const PlayerRecord& p, int subSlot, bool goaliePulled) {
  if (subSlot >= 1 && subSlot <= 3) {
    int score = p.Offense + 10000;
    if (Plays(p, subSlot)) score += 1000;
    else if ((subSlot == 1 && Plays(p, 3)) || (subSlot != 1 && Plays(p, 1))) score += 100;
    if (!Plays(p, 4)) score += 10000;
    return score;
  }
  if (subSlot == 4 || subSlot == 5) return p.Defense + 1000 + (Plays(p, 4) ? 10000 : 0);
  if (subSlot == 6) return goaliePulled ? p.Offense + 10000 : p.Goalie + 1000;
  return 0;
}

std::string QuickSubLine(const PlayerRecord& p, int energy, int subSlot, bool goaliePulled, bool hideRatings) {
  std::string positions;
  if (subSlot == 6 && !goaliePulled) {
    positions = "G";
  } else {
    std::string flags;
    if (Plays(p, 1)) flags += "LW";
    if (Plays(p, 2)) flags += " C";
    if (Plays(p, 3)) flags += " RW";
    if (subSlot != 6 && Plays(p, 4)) flags += " D";
    // The separators lead each flag, so LTrim drops the one in front of a lone center. Seven
    // characters hold "LW C RW" exactly; a D after all three is cut off. The fixed width keeps the
    // columns aligned in the list's Courier New.
    positions = LeftIn(LTrim(flags), 7);
  }
  // Right keeps the last three characters, so an energy of 85 becomes " 85" and 100 fills the
  // column.
  std::string line = positions + " " + LeftIn(Trim(p.FirstName.Text()) + " " + Trim(p.LastName.Text()), 17) + " " +
                     Right("   " + std::to_string(energy), 3) + "  ";
  if (hideRatings) return line;
  if (subSlot == 6 && !goaliePulled)
    return line + "Goalie: " + (p.Goalie > 100 ? std::string("10+") : Format(p.Goalie / 10.0, "#0.0"));
  line += " Off: " + Tenths(p.Offense) + "   Def: " + Tenths(p.Defense);
  if (subSlot != 6) line += "   FO: " + (p.Faceoff >= 101 ? std::string(" 10+") : Format(p.Faceoff, "#0"));
  return line;
}

RKQUICKSUB::RKQUICKSUB(ui::UiContext& ui, App& app) : Form(ui, "RKQUICKSUB"), app_(app) {
  SetCaption("Quick Sub");
  SetBackColor(kWindowBack);
  Move(0, 0, 8160, 5700);
  TeamImage.Move(120, 120, 900, 900);
  TeamImage.SetStretch(true);
  TeamLabel.Move(1140, 120, 6720, 480);
  TeamLabel.SetFont({"Arial", 14, true});
  TeamLabel.SetAlignment(ui::vbCenter);
  SubLabel.Move(1140, 660, 6720, 330);
  SubLabel.SetFont({"Arial", 9, true});
  SubLabel.SetAlignment(ui::vbCenter);
  PlayerList.Move(120, 1140, 7740, 2940);
  PlayerList.SetFont({"Courier New", 8, false});
  PullGoalieCheck.SetCaption("Pull Goalie");
  PullGoalieCheck.Move(120, 4260, 1800, 330);
  PullGoalieCheck.SetBackColor(kWindowBack);
  PullGoalieCheck.SetForeColor(ui::kWhite);
  ApplySubFrame.SetCaption("Sub Preference");
  ApplySubFrame.Move(2040, 4140, 3180, 1020);
  ApplySubFrame.SetBackColor(kWindowBack);
  ApplySubFrame.SetForeColor(ui::kWhite);
  for (ui::OptionButton* o : {&ThisLineOption, &ThisShiftOnlyOption}) {
    o->SetBackColor(kWindowBack);
    o->SetForeColor(ui::kWhite);
  }
  ThisLineOption.SetCaption("This Line");
  ThisLineOption.Move(120, 300, 2900, 300);
  ThisShiftOnlyOption.SetCaption("This Shift Only");
  ThisShiftOnlyOption.Move(120, 630, 2900, 300);
  ThisLineOption.SetValue(true);
  OkCommand.SetCaption("Ok");
  OkCommand.Move(5460, 4200, 1140, 420);
  Command1.SetCaption("Cancel");
  Command1.Move(6720, 4200, 1140, 420);

  PlayerList.DblClick = [this] { PlayerList_DblClick(); };
  PullGoalieCheck.Click = [this] { DisplaySubs(); };
  // Click rebuilds the list and this handler stores the goalie state. Neither moves a player: the
  // goalie stays at position 6 until a double-click replaces him.
  PullGoalieCheck.MouseUp = [this](int, int, double, double) {
    const int side = CurrentSide();
    if (side > 0) app_.State->GoaliePulled(side) = PullGoalieCheck.Value() == 1 ? 1 : 0;
    PlayerList.SetEnabled(true);
  };
  OkCommand.Click = [this] { OkCommand_Click(); };
  Command1.Click = [this] { Command1_Click(); };
  // The close box is a Cancel.
  QueryUnload = [this](int& cancel, int) {
    // A nonzero cancel stops the unload, so the window is only hidden and can be shown again.
    cancel = 1;
    Command1_Click();
  };
  Load = [this] { Form_Load(); };
  Activate = [this] { Form_Activate(); };
}

Game RKQUICKSUB::GameContext() {
  RkGamescreen* screen = Ui().Peek<RkGamescreen>();
  return screen != nullptr ? screen->Context() : app_.MakeGame();
}

// Gives 0 for a side that is neither 1 nor 2. Callers test for it before they index the per-side
// tables.
int RKQUICKSUB::CurrentSide() const {
  const int side = app_.State->Side;
  return side == 1 || side == 2 ? side : 0;
}

void RKQUICKSUB::Form_Load() {
  for (ui::Form* f : Ui().Forms()) {
    if (f->Name() != "RKMAINMENU") continue;
    // The main menu is found by name among the open forms, and the cast gives null when it has no
    // such picture box; the background then stays plain.
    if (auto* leader = dynamic_cast<ui::PictureBox*>(f->FindControl("LeaderPicture"))) SetPicture(leader->Picture());
  }
}

void RKQUICKSUB::Form_Activate() {
  GameState& s = *app_.State;
  for (ui::Form* f : Ui().Forms())
    if (f->Name() == "RKMAINMENU") SetIcon(f->Icon());
  s.PauseAfterPlay = 1;
  DisplayLogo();
  const int team = s.TeamNo;
  if (app_.League->Teams.InRange(team) && team >= 1) {
    const TeamRecord& t = app_.League->Teams(team);
    TeamLabel.SetCaption(Trim(t.City.Text()));
    for (ui::Label* l : {&TeamLabel, &SubLabel}) {
      l->SetForeColor(t.HomeForeColor);
      l->SetBackColor(t.HomeBackColor);
    }
  } else {
    TeamLabel.SetCaption("");
  }
  const int side = CurrentSide();
  const bool goalie = s.SubSlot == 6;
  PullGoalieCheck.SetVisible(goalie);
  // Must come before DisplaySubs, which copies the box into the side's goalie state and would
  // otherwise store the value left from the last showing.
  if (goalie) PullGoalieCheck.SetValue(side > 0 && s.GoaliePulled(side) == 1 ? 1 : 0);
  PlayerList.SetEnabled(true);
  ApplySubFrame.SetVisible(!goalie);
  DisplaySubs();
}

void RKQUICKSUB::DisplaySubs() {
  GameState& s = *app_.State;
  const int side = CurrentSide();
  const bool pulled = PullGoalieCheck.Value() == 1;
  // Only position 6 writes the goalie state, so a tick left from an earlier showing changes
  // nothing while a skater is replaced.
  if (side > 0 && s.SubSlot == 6) s.GoaliePulled(side) = pulled ? 1 : 0;
  PlayerList.SetEnabled(true);
  SubLabel.SetCaption(kDoubleClick);
  SetCaption(kDoubleClick);
  // Both vectors and the list box are emptied before the early return, so without a valid side or
  // position no old row is left to choose.
  slots_.clear();
  scores_.clear();
  PlayerList.Clear();
  const int subSlot = s.SubSlot;
  if (side == 0 || subSlot < 1 || subSlot > 6) return;
  const bool extraAttacker = subSlot == 6 && pulled;

  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    const PlayerRecord& p = s.SidePlayers(side, slot);
    // Team 0 means no team; without the second test, empty roster slots with team 0 would match
    // it.
    if (p.Team != s.TeamNo || s.TeamNo == 0) continue;
    if (s.Unavailable(side, slot) != 0 || p.Status == 99) continue;
    if (s.PenaltySeconds(side, slot) != 0 || s.MisconductSeconds(side, slot) != 0 || s.PenaltyFlag2(side, slot) != 0 ||
        s.MisconductFlag(side, slot) != 0 || s.InjuryState(side, slot) != 0)
      continue;
    // A player already at one of the six positions is left out, or he could stand at two of them
    // at once.
    bool onIce = false;
    for (int q = 1; q <= 6; ++q)
      if (s.OnIce(side, q) == slot) onIce = true;
    if (onIce) continue;
    // Any forward or defenceman may take any skating position; the score only decides how high he
    // is listed. Position 6 takes goalies, and forwards as well once the goalie is pulled, but not
    // players who have only the defence flag.
    const bool fits = subSlot <= 5 ? Forward(p) || Plays(p, 4) : (Plays(p, 5) || (extraAttacker && Forward(p)));
    if (!fits) continue;
    slots_.push_back(slot);
    scores_.push_back(QuickSubScore(p, subSlot, extraAttacker));
  }
  // Best first; the exchange order keeps the list as the game always showed it.
  const std::size_t n = slots_.size();
  // This sort is not stable, so a library sort could order ties differently. With scores 5, 5, 9
  // for A, B, C, the first pass swaps A with C and the result is C, B, A: the two equal players
  // have changed places. Slots must be swapped along with their scores.
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i; j < n; ++j)
      if (scores_[j] > scores_[i]) {
        std::swap(scores_[i], scores_[j]);
        std::swap(slots_[i], slots_[j]);
      }
  const bool hide = app_.League->Rules.HideRealStats == 1;
  for (int slot : slots_)
    PlayerList.AddItem(QuickSubLine(s.SidePlayers(side, slot), s.Energy(side, slot), subSlot, extraAttacker, hide));
}

void RKQUICKSUB::DisplayLogo() {
  GameState& s = *app_.State;
  TeamImage.SetWidth(TeamImage.Height());
  // Hidden and emptied first, so each early return below leaves no logo of the previous team on
  // show.
  TeamImage.SetVisible(false);
  TeamImage.SetPicture(ui::Picture());
  const int team = s.TeamNo;
  if (!app_.League->Teams.InRange(team) || team < 1) return;
  const std::string name = RTrim(app_.League->Teams(team).LogoFile.Text());
  // The ending is compared in upper case, so "team.jpg" passes as well as "TEAM.JPG".
  const std::string upper = UCase(name);
  const bool known = upper.size() >= 4 && (Right(upper, 4) == ".BMP" || Right(upper, 4) == ".JPG" ||
                                           Right(upper, 4) == "JPEG" || Right(upper, 4) == ".GIF");
  if (!known) return;
  const PictureFile file = FindPictureFile(app_.Files, app_.Setup->LogoFolder, Trim(name));
  if (!file.Exists || file.Size <= 10) return;
  const ui::Picture loaded = LoadPictureFile(Ui(), file);
  if (loaded.Empty()) return;
  TeamImage.SetPicture(loaded);
  TeamImage.SetVisible(true);
}

void RKQUICKSUB::PlayerList_DblClick() {
  const int side = CurrentSide();
  const int index = PlayerList.ListIndex();
  // With no row selected the index is negative. The upper bound keeps the index inside slots_.
  if (side == 0 || index < 0 || index >= static_cast<int>(slots_.size())) return;
  GameState& s = *app_.State;
  if (s.SubSlot < 1 || s.SubSlot > 6) return;
  const int slot = slots_[static_cast<std::size_t>(index)];
  // Written before ShowLineChangeMade and the display refresh, so both run with the new player in
  // place.
  s.OnIce(side, s.SubSlot) = slot;
  s.PlayerIndex = slot;
  Game game = GameContext();
  ShowLineChangeMade(game);
  RkGamescreen* screen = Ui().Peek<RkGamescreen>();
  if (screen != nullptr) {
    if (s.AllComputer != 1) screen->RefreshGameLineDisplay();
    if (s.CurrentPlayState == play::kOffenseZone) {
      // A side that changed skaters in the offensive zone can only dump the puck.
      const bool changed = s.LineChangeMark == "LINE-CHANGE-MADE";
      // After a change the play list, shot, pass and retreat are locked and only the clear stays
      // open. Without one, each of those three buttons still needs its own PlayNEnabled flag to be
      // 1.
      screen->PlayCallList.SetEnabled(!changed);
      screen->OffensePlayCallClearCommand.SetEnabled(true);
      screen->OffensePlayCallShootCommand.SetEnabled(!changed && screen->Play3Enabled == 1);
      screen->OffensePlayCallPassCommand.SetEnabled(!changed && screen->Play2Enabled == 1);
      screen->RetreatCommand.SetEnabled(!changed && screen->Play1Enabled == 1);
    }
  }
  Hide();
}

void RKQUICKSUB::OkCommand_Click() {
  GameState& s = *app_.State;
  const int side = CurrentSide();
  if (s.SubSlot == 6 && side > 0) {
    // An empty position 6 counts as no goalie, and the range test keeps slot 0 from being looked
    // up in the roster.
    const int slot = s.OnIce(side, 6);
    const bool goalieInNet = slot >= 1 && slot <= kRosterSlots && Plays(s.SidePlayers(side, slot), 5);
    const char* message = nullptr;
    // The box and the player at position 6 must agree before the window closes: ticked needs
    // someone who is not a goalie there, unticked needs a goalie. On a mismatch the window stays
    // open so the coach can choose.
    if (PullGoalieCheck.Value() == 1 && goalieInNet) message = "You Must Select An Extra Attacker!";
    if (PullGoalieCheck.Value() != 1 && !goalieInNet) message = "You Must Select A Goalie!";
    if (message != nullptr) {
      Ui().MsgBox(message, ui::vbOKOnly, message);
      return;
    }
  }
  Hide();
}

void RKQUICKSUB::Command1_Click() {
  GameState& s = *app_.State;
  const int side = CurrentSide();
  if (side > 0) {
    // Puts back the saved goalie flag and the saved player at position 6, undoing what the check
    // box wrote at once. A side of 0 has nothing to restore.
    s.GoaliePulled(side) = s.QuickSubGoaliePulled;
    s.OnIce(side, 6) = s.QuickSubGoalieSlot;
  }
  Hide();
}

}  // namespace kvx
