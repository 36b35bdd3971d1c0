// The presentation of a play: the lines one by one with pacing, icons and
// colours, the result and injury labels, the film, the replay list and the
// box-score log. Waits let the window system run (buttons and timers fire
// between lines) and follow the context's clock, so tests run them on a
// manual clock without waiting.

#include "presentation/PlayPresentation.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/Game.h"
#include "engine/GameClock.h"
#include "engine/PlayStates.h"
#include "engine/PresentPlay.h"
#include "gamescreen/RkGamescreen.h"
#include "platform/text/Basic.h"

namespace kvx {

namespace {

// The highest row index, not the count: loops from 0 to kRows cover 26 labels.
constexpr int kRows = 25;

// A side other than 2 counts as side 1, and the team number is clamped, so an unset 0 reads team 1
// instead of indexing outside the table.
const TeamRecord& TeamOf(Game& game, int side) {
  return game.League.Teams(std::clamp(game.State.SideTeam(side == 2 ? 2 : 1), 1, kMaxTeams));
}

// Strips spaces only and keeps leading ones; a line of nothing but spaces becomes empty.
std::string RTrim(const std::string& t) {
  std::size_t e = t.find_last_not_of(' ');
  return e == std::string::npos ? std::string() : t.substr(0, e + 1);
}

bool HumanCoached(const GameState& s) { return s.SideCoach(1) == play::kHumanCoach || s.SideCoach(2) == play::kHumanCoach; }

// Whether the jump button is offered for this play.
bool JumpOffered(Game& game) {
  const GameState& s = game.State;
  const SetupRecord& setup = game.Setup;
  const int margin = std::abs(s.Score(1) - s.Score(2));
  // The settings come in two groups: entries 0 to 3 apply before the last regulation period, 10 to
  // 13 from that period on. Within a group any one match is enough, with margins of any size, up
  // to 3, up to 2 and up to 1.
  const int base = s.Period < game.League.Rules.Periods ? 0 : 10;
  bool offered = false;
  if (setup.JumpAvailable(base) == 1) offered = true;
  if (setup.JumpAvailable(base + 1) == 1 && margin < 4) offered = true;
  if (setup.JumpAvailable(base + 2) == 1 && margin < 3) offered = true;
  if (setup.JumpAvailable(base + 3) == 1 && margin < 2) offered = true;
  // The overrides come after the offers because they withdraw them. With a margin of 4 and 170
  // seconds left, the first does not apply (it needs 5), while the second and third do if switched
  // on.
  if (setup.Human100Override(0) == 1 && margin > 4) offered = false;
  if (setup.Human100Override(1) == 1 && s.ClockSeconds < 360 && margin > 3) offered = false;
  if (setup.Human100Override(2) == 1 && s.ClockSeconds < 180 && margin > 2) offered = false;
  const int p = std::clamp(s.Period, 1, 5);
  int b = 1;
  // The order matters: a clock under 180 passes both tests and must end as 3.
  if (s.ClockSeconds < 360) b = 2;
  if (s.ClockSeconds < 180) b = 3;
  // The table holds five periods for each clock band. Period 2 with 100 seconds left gives b = 3
  // and p = 2, so entry 5 * 2 + 1 = 11; the clamp on p keeps the index within 0 to 14.
  if (setup.HumanPlayCallPercent(5 * (b - 1) + (p - 1)) == 10) offered = false;
  if (s.WatchPlay == 1) offered = false;
  return offered;
}

// The row of the list for a line: the list scrolls up when it is full.
int RowFor(RkGamescreen& screen, Game& game, PresentationState& p, int line) {
  GameState& s = game.State;
  // Without scrolling every play starts at the top of an empty list.
  const bool fresh = s.ManualEntry == 1 || game.Setup.ScrollingPbp == 0;
  int row = std::max(0, fresh ? 0 : s.PbpDisplayCount) + line - 1;
  // Each call past the end moves the list up by one row and reuses the last. With PbpMaxRows 9,
  // rows 10 and 11 each scroll once and both return 9. The loop must run upwards, since each row
  // is read before it is overwritten.
  if (row > p.PbpMaxRows) {
    for (int k = 0; k < p.PbpMaxRows; ++k) {
      ui::Label& to = screen.PbpLabel(k);
      ui::Label& from = screen.PbpLabel(k + 1);
      to.SetForeColor(from.ForeColor());
      to.SetBackColor(from.BackColor());
      to.SetCaption(from.Caption());
      ui::Label& iconTo = screen.PbpIconLabel(k);
      ui::Label& iconFrom = screen.PbpIconLabel(k + 1);
      iconTo.SetForeColor(iconFrom.ForeColor());
      iconTo.SetBackColor(iconFrom.BackColor());
      iconTo.SetVisible(iconFrom.Visible());
      iconTo.SetCaption(iconFrom.Caption());
      iconTo.SetToolTipText(iconFrom.ToolTipText());
      // Hides the source after copying it, so the freed last row starts without the icon of the
      // line that moved up.
      iconFrom.SetVisible(false);
    }
    row = p.PbpMaxRows;
  }
  return row;
}

// The look of one icon, found by the kind number stored with a play line.
struct IconLook {
  int kind;
  const char* caption;
  ui::Color back;
  bool keepBack;
  ui::Color text;
  const char* tip;
};

constexpr IconLook kIcons[] = {
    {1, "P", ui::kBlack, false, ui::kWhite, " Penalty "},
    {2, "-L-", 0xC0C0C0, false, ui::kBlack, " Line Change "},
    {99, "G!", ui::kGreen, false, ui::kBlack, " Goal! "},
    {101, "S", ui::kRed, false, ui::kBlack, " Shooting%: 0 to 6 "},
    {102, "S", ui::kYellow, false, ui::kBlack, " Shooting%: 6 to 16 "},
    {103, "S", ui::kGreen, false, ui::kBlack, " Shooting%: 16 to 26 "},
    {104, "S", ui::kBlue, false, ui::kBlack, " Shooting%: 26+ "},
};

// Shows the icon for a line's kind. Kinds 105 to 109 are not in the table: they get a plain "S"
// and keep whatever background the label has.
void SetIcon(RkGamescreen& screen, Game& game, int row, int kind) {
  ui::Label& icon = screen.PbpIconLabel(row);
  const IconLook* look = nullptr;
  for (const IconLook& l : kIcons)
    if (l.kind == kind) look = &l;
  if (look) {
    icon.SetCaption(look->caption);
    icon.SetBackColor(look->back);
    icon.SetForeColor(look->text);
    icon.SetToolTipText(look->tip);
  } else if (kind >= 105 && kind <= 109) {
    icon.SetCaption("S");
    icon.SetForeColor(ui::kBlack);
    icon.SetToolTipText(" Shot ");
  } else {
    // An unknown kind leaves the label as it is, so a row without an icon relies on the label
    // having been hidden by ShowPlayByPlay or by the scroll in RowFor.
    return;
  }
  icon.SetVisible(true);
  icon.ZOrder(0);
  if (kind == 1) {
    ui::PictureBox& pic = screen.PenaltyCalledPicture;
    // Layout 0 centres the picture over the ice, 80 units above its lower edge; other layouts
    // stand it on top of the play-call label.
    if (game.Setup.ScreenLayout == 0) {
      pic.Move(screen.IcePicture.Left() + screen.IcePicture.Width() / 2 - pic.Width() / 2,
               screen.IcePicture.Top() + screen.IcePicture.Height() - pic.Height() - 80);
    } else {
      pic.Move(screen.PlayCallLabel.Left(), screen.PlayCallLabel.Top() - pic.Height());
    }
    pic.SetVisible(true);
    pic.ZOrder(0);
    if (game.State.PbpDisplayCount < 2) pic.SetVisible(false);
  }
}

// Lays out the rows and works out how many fit. It must run before the line loop, because RowFor
// scrolls by the PbpMaxRows set here.
void RowGeometry(RkGamescreen& screen, Game& game, PresentationState& p) {
  const SetupRecord& setup = game.Setup;
  // A PbpFontSize of 2 gives size 11 and a row height of 28 * 11 + 3 = 311. The clamp keeps odd
  // settings within 5 to 20.
  const double size = std::clamp(2.0 * setup.PbpFontSize + 7, 5.0, 20.0);
  const double height = 28 * size + 3;
  const double width = screen.PlayByPlayPicture.ScaleWidth();
  double top = screen.PbpHeader.Top() + screen.PbpHeader.Height();
  for (int i = 0; i <= kRows; ++i) {
    ui::Label& row = screen.PbpLabel(i);
    row.SetFontBold(setup.FontBold == 1);
    row.SetFontSize(size);
    // Each top is read back from the row above, so rows must be placed in ascending order. They
    // overlap by 8: a height of 311 gives a step of 303.
    if (i > 0) top = screen.PbpLabel(i - 1).Top() + height - 8;
    row.Move(0, top, width, height);
    ui::Label& icon = screen.PbpIconLabel(i);
    icon.SetFontSize(size);
    icon.SetFontBold(true);
    // The icon is a square slightly lower than the row, with a gap of a tenth of its size at the
    // right edge. For 311 it is 302 wide.
    const double ih = std::round(0.97 * height);
    icon.Move(width - 1.1 * ih, top, ih, ih);
    icon.ZOrder(0);
  }
  const double row1 = screen.PbpLabel(1).Height();
  // Room is kept for the header and one extra row. A box of 4000 with a header of 300 and rows of
  // 311 gives 2939 / 311, so 9. That is the last row index, so ten rows are used; a box too small
  // gives 0 and every line lands on row 0.
  const int rows = static_cast<int>(std::floor((screen.PlayBoxPicture.Height() - 2.5 * screen.PbpHeader.Height() - row1) / row1));
  p.PbpMaxRows = std::clamp(rows, 0, kPbpMaxRows);
}

// Copies the summary lines of the play into the box-score log. Only the first can carry the
// prefix; the others get 26 spaces so that their texts line up.
void AppendBoxLog(Game& game) {
  GameState& s = game.State;
  const std::string pbpPrefix = PlayLinePrefixText(game);
  for (int i = 1; i <= std::clamp(s.SummaryLineCount, 0, kSummaryLineCapacity); ++i) {
    std::string prefix(26, ' ');
    if (i == 1) {
      // If the last logged line begins with the same ten characters as the new prefix, the prefix
      // is left blank instead of being repeated. An empty log or a shorter text never counts as a
      // repeat.
      const std::string previous = s.Box3Count >= 1 ? s.Box3Lines(std::min(s.Box3Count, kBox3LineCapacity)) : "";
      if (!(previous.size() >= 10 && pbpPrefix.size() >= 10 && previous.substr(0, 10) == pbpPrefix.substr(0, 10)))
        prefix = Left(pbpPrefix + std::string(20, ' '), 26);
    }
    // Once the log is full the count stands still, and each new line overwrites the last slot.
    if (s.Box3Count < kBox3LineCapacity) ++s.Box3Count;
    s.Box3Lines(s.Box3Count) = prefix + "   " + s.SummaryLines(i);
  }
  s.PbpPrefix.noted = false;
}

// Drops rows from the top until there is room, so the oldest lines go first.
void AddReplayRow(RkGamescreen& screen, const std::string& text) {
  ui::ListBox& list = screen.ReplayList;
  while (list.ListCount() >= kReplayListCapacity) list.RemoveItem(0);
  list.AddItem(text);
}

}  // namespace

int LinePauseMs(const Game& game) {
  const int s = game.Setup.Sound != 0 ? 1 : 0;
  // Sound adds one step to the speed setting: a PBPSpeed of 6 waits 350 ms, or 408 ms with sound
  // on.
  return static_cast<int>(std::lround(350.0 * (game.Setup.PBPSpeed + s) / 6.0));
}

std::string PlayByPlayHeaderText(Game& game) {
  GameState& s = game.State;
  const LeagueRules& rules = game.League.Rules;
  // The full period length in seconds. Overtime lengths count in units of 300 seconds, so 2 means
  // 600, while regulation is in minutes, so 20 means 1200.
  const long full = s.Period > rules.Periods
                        ? static_cast<long>((s.PlayoffGame == "Y" ? rules.PlayoffOTLength : rules.OTLength)) * 300L
                        : rules.Minutes * 60L;
  std::string start = s.FaceoffLabel.empty() ? s.PlayStartState.Text() : s.FaceoffLabel;
  // Clock plus play time is the clock at the start of the play. With 1185 left after a play of 15
  // seconds in a 1200-second period, it began at the opening faceoff, whatever the label says.
  if (play::StartsWith(s.FaceoffLabel, "FACEOFF") || std::lround(s.ClockSeconds + s.PlayTime) == full) start = "FACEOFF";
  const int side = s.PlaySide == 2 ? 2 : 1;
  const std::string city = Trim(TeamOf(game, side).City.Text());
  if (start == "FACEOFF") return "Faceoff";
  if (start == play::kDefenseZone || start == play::kNeutralZone) {
    // A strength suffix takes the place of both the call and the value. Otherwise a previous call
    // "dump" with a value of 2.5 gives the city followed by " - DUMP (2.5)".
    if (!s.StrengthSuffix.empty()) return city + " " + s.StrengthSuffix;
    std::string text = city;
    if (!s.PrevCall.empty() && s.CurrentPlayCall != play::kPlayTo && s.CurrentPlayCall != play::kPlayShoot)
      text += " - " + UCase(s.PrevCall);
    return text + " (" + Format(s.PlayValueSaved, "#0.0") + ")";
  }
  // The slot is clamped so that a stale carrier number cannot index past the roster.
  if (start == play::kOffenseShooter)
    return Trim(s.SidePlayers(side, std::clamp(s.PrevCarrierSlot, 0, kRosterSlots)).LastName.Text()) + " shooting";
  if (start == play::kRush) return city + " - Rush";
  if (start == "PASS") return city + " - Pass";
  return "Play-By-Play";
}

// Matches the whole result text, so "TO" does not catch "TO-RUSH" and the order of the table does
// not matter. An unlisted result gives "", and ShowPlayByPlay then shows no result label.
std::string ResultText(Game& game) {
  const GameState& s = game.State;
  static const std::pair<std::string_view, const char*> kResults[] = {
      {"GOAL", "Goal"},           {"MISS", "Miss"},
      {"SAVE", "Save"},           {"BLOCK", "Block"},
      {"TO", "Turnover"},         {"TO-DEFENSE", "Turnover-Defensive Zone"},
      {"TO-NEUTRAL", "Turnover-Neutral Zone"}, {"TO-RUSH", "Turnover-Rush"},
      {"PENALTY", "Penalty"},     {"OFFENSE-ZONE", "Setup"}};
  if (s.CurrentPlayResult == play::kOffenseShooter) return s.CarrierName + " with puck";
  for (const auto& [result, text] : kResults)
    if (s.CurrentPlayResult == result) return text;
  return "";
}

// Runs one play from preparation to clean-up and leaves by one of three ways: early for a resumed
// game, after the film for a play that is only simulated, or after all lines were shown.
// SleepEvents lets handlers run in between, so the state may change during the waits.
void ShowPlayByPlay(RkGamescreen& screen, Game& game, PresentationState& p) {
  GameState& s = game.State;
  const SetupRecord& setup = game.Setup;
  ui::UiContext& ui = screen.Ui();
  const int count = std::clamp(s.PbpLineCount, 0, kPbpLineCapacity);
  // A new game starts its replay table afresh.
  if (s.ShowPlayCount == 0) p.ReplayLineTable.clear();

  // Names holding the puck; repeated lines become "..".
  RepairPlayLines(s);
  // The jump button.
  bool jump = false;
  if (HumanCoached(s) && s.AllComputer != 1 && s.ManualEntry != 1 && s.InternetHost != "Y" && s.InternetClient != "Y") {
    screen.HumanStopCommand.Move(screen.PlayByPlayPicture.ScaleWidth() - 1.2 * screen.HumanStopCommand.Width(),
                                 screen.PlayByPlayPicture.ScaleHeight() - 1.25 * screen.HumanStopCommand.Height());
    jump = JumpOffered(game);
    // While WatchPlay is 1 JumpOffered returns false, so the button is visible but cannot be
    // pressed.
    screen.HumanStopCommand.SetEnabled(jump && s.WatchPlay != 1);
    screen.HumanStopCommand.SetVisible(jump || s.WatchPlay == 1);
  }
  s.ManualResult = 0;
  s.LineGridRow = 0;
  // Repeated lines become "..".
  for (int i = kRows; i >= 0; --i)
    if (screen.PbpLabel(i).Visible()) {
      // Only the lowest visible row is looked at: a ".." left at the end of the list is hidden,
      // and the loop stops either way.
      if (screen.PbpLabel(i).Caption() == "..") screen.PbpLabel(i).SetVisible(false);
      break;
    }
  for (int i = 0; i <= 20; ++i) screen.PbpLabel(i).SetFontName("Arial");
  if (setup.ScrollingPbp == 0)
    for (int i = 1; i <= kRows; ++i) screen.PbpLabel(i).SetVisible(false);
  // Leaves before any flag is raised or the film, log and play count are touched, so a resumed
  // game does not record the play again.
  if (s.ResumedGame == "Y") return;

  // Start of the play: film and the quick path.
  s.PbpShown = 1;
  screen.FatigueAlertLabel.SetVisible(false);
  for (int i = 0; i <= 3; ++i) screen.CardPicture(i).SetVisible(false);
  s.KeyedChoice = 0;
  s.CallBoxOpen = 1;
  if (s.PlayUntil != play::kPlayUntilNone || s.AllComputer == 1) {
    s.PbpNote.Fill({});
    s.PbpWords.Fill({});
    s.PenaltyText.clear();
    s.SpeechText.clear();
    s.GoalieChangeText.clear();
    s.PeriodSummary.clear();
  }
  if (s.CurrentPlayResult == play::kGoal) s.PenaltyText.clear();
  s.PbpShown2 = 1;
  // The screen is disabled for the whole presentation so that clicks handled during the waits do
  // nothing; jumpWindow opens it for short spells.
  const bool live = s.AllComputer != 1 && s.PlayUntil == play::kPlayUntilNone;
  if (live) {
    screen.SetEnabled(false);
    screen.PlayCallFrame.SetVisible(false);
  }
  for (int line = 1; line <= count; ++line) s.PbpLines(line) = Trim(s.PbpLines(line));
  s.ComputerCalling = 0;
  s.GameStarted = "Y";
  s.PauseAfterPlay = 0;
  s.PbpWritten = 0;
  // This can switch to the quick path after live was worked out, which is why that path enables
  // the screen again.
  if (s.SideCoach(1) == play::kComputerCoach && s.SideCoach(2) == play::kComputerCoach && setup.Computer == 0) s.AllComputer = 1;
  // Must come before the quick path below, which empties the play lines.
  FilmPlay(game);
  if (s.PlayUntil != play::kPlayUntilNone || s.AllComputer == 1) {
    s.PbpShown2 = 0;
    s.ClearPbpLines();
    s.SummaryLineCount = 0;
    s.SummaryLines.Fill({});
    s.PbpShown = 0;
    screen.SetEnabled(true);
    return;
  }

  // The shown play.
  const bool pauseShown = screen.PauseCommand.Visible();
  screen.PauseCommand.SetVisible(false);
  screen.TurnoverIcon.SetVisible(false);
  screen.HideAllPanels();
  screen.ControlShape.SetFillColor(ui::kRed);
  screen.PlayPotentialLabel.SetVisible(false);
  screen.PlayCallLabel.SetFontName("Arial");
  screen.PlayCallLabel.SetBackColor(ui::kBlack);
  screen.PlayCallLabel.SetForeColor(ui::kWhite);
  screen.PlayCallLabel.SetCaption("***  Play-By-Play  ***");
  screen.HidePicture.SetVisible(true);
  screen.PbpHeader.SetCaption(" " + PlayByPlayHeaderText(game));
  screen.ExtraPbpHeader.SetCaption(Trim(screen.ClockLabel.Caption()) + "   ");
  screen.ExtraPbpHeader.Move(screen.PbpHeader.Left() + screen.PlayByPlayPicture.ScaleWidth() - screen.ExtraPbpHeader.Width(),
                             screen.PbpHeader.Top());
  screen.ExtraPbpHeader.ZOrder(0);
  if (s.ManualEntry == 1 || s.PbpDisplayCount == 0 || setup.ScrollingPbp == 0)
    for (int i = 0; i <= kRows; ++i) {
      screen.PbpLabel(i).SetVisible(false);
      screen.PbpIconLabel(i).SetVisible(false);
    }
  screen.PbpStatLabel.SetVisible(false);
  screen.PbpStatLabel.SetCaption("");
  screen.PlayerReturnLabel.SetVisible(false);
  // Must run while the play's summary lines are still filled; simulated plays have left already
  // and are not logged here.
  AppendBoxLog(game);
  // The count must rise after the check at the top, where 0 means a new game and empties the
  // replay table.
  ++s.ShowPlayCount;
  s.ReplayLineCount = s.ShowPlayCount;
  std::vector<std::string> replay;
  // At most 35 lines of a play are kept for replay, copied before PBPOption can replace them with
  // the summary. The oldest play goes once the table exceeds its capacity.
  for (int line = 1; line <= std::min(count, 35); ++line) replay.push_back(Trim(s.PbpLines(line)));
  p.ReplayLineTable.push_back(std::move(replay));
  if (p.ReplayLineTable.size() > static_cast<std::size_t>(kPresentedFilmCapacity)) p.ReplayLineTable.erase(p.ReplayLineTable.begin());
  screen.SetMousePointer(ui::vbHourglass);
  screen.KeyPressTimer.SetEnabled(false);
  screen.KeysEnabled = 0;
  // Opens the screen for steps times ms so the jump button can be pressed, then closes it again.
  // It returns false without waiting when the button is not on offer or in manual entry.
  const auto jumpWindow = [&](int steps, int ms) {
    if (!(screen.HumanStopCommand.Visible() && screen.HumanStopCommand.Enabled()) || s.ManualEntry == 1) return false;
    screen.SetEnabled(true);
    for (int i = 0; i < steps; ++i) ui.SleepEvents(ms);
    screen.SetEnabled(false);
    return true;
  };
  // Without a button a short pause of 300 ms is enough; with one the player gets 50 * 20 ms, a
  // full second, to press it.
  if (!screen.HumanStopCommand.Visible()) ui.SleepEvents(300);
  else jumpWindow(50, 20);
  RowGeometry(screen, game, p);
  int lines = count;
  if (setup.PBPOption == 1) {
    for (int i = 1; i <= std::clamp(s.SummaryLineCount, 0, kSummaryLineCapacity); ++i) s.PbpLines(i) = s.SummaryLines(i);
    lines = std::clamp(s.SummaryLineCount, 0, kPbpLineCapacity);
  }
  // Both the row icons and the goal lamp read this column, so a shootout shows neither.
  if (s.CurrentPlayState == play::kShootout) s.ClearPbpLineNumbers(&GameState::PbpLineRow::Kind2);

  // Stays -1 when the play has no lines; the code after the loop relies on that to get a display
  // count of 0.
  int lastRow = -1;
  for (int line = 1; line <= lines; ++line) {
    p.PbpShowLine = line;
    jumpWindow(10, 1);
    const int row = RowFor(screen, game, p, line);
    lastRow = row;
    SetIcon(screen, game, row, s.PbpLineKind2(line));
    ui::Label& label = screen.PbpLabel(row);
    const int side = s.PbpLineSide(line);
    // Side 1 wears the road colours and side 2 the home colours. A line without a side falls back
    // to black on white.
    if (setup.TeamColor == 1 && (side == 1 || side == 2)) {
      const TeamRecord& t = TeamOf(game, side);
      label.SetForeColor(side == 1 ? t.RoadForeColor : t.HomeForeColor);
      label.SetBackColor(side == 1 ? t.RoadBackColor : t.HomeBackColor);
    } else {
      label.SetForeColor(ui::kBlack);
      label.SetBackColor(ui::kWhite);
    }
    label.SetVisible(true);
    label.SetCaption(" " + Left(RTrim(s.PbpLines(line)), 75));
    // Turnover mark on the horizontal rink.
    const std::string letter = s.PbpZoneLetter(line);
    if (setup.ScreenLayout == 0 && setup.TurnoverIcon == 1 && !letter.empty()) {
      const char* text = letter == "T" ? "  Takeaway!  " : letter == "G" ? "  Giveaway!  " : letter == "H" ? "  Hit!  "
                         : letter == "S" ? "  Great Save!  " : "";
      if (*text) {
        // The mark takes the colours of the side opposite to PlaySide.
        const int other = s.PlaySide == 2 ? 1 : 2;
        screen.TurnoverIcon.SetCaption(text);
        screen.TurnoverIcon.SetForeColor(screen.TeamLabel(other).ForeColor());
        screen.TurnoverIcon.SetBackColor(screen.TeamLabel(other).BackColor());
        screen.TurnoverIcon.Move(screen.IceImage.Width() / 2 - screen.TurnoverIcon.Width() / 2,
                                 screen.IceImage.Height() / 2 - screen.TurnoverIcon.Height() / 2);
        screen.TurnoverIcon.SetVisible(true);
        screen.TurnoverIcon.ZOrder(0);
      }
    }
    // These flags replace the clock text with a fixed value; if both are set "1.00" stands. The
    // header copies the label on the next statement, so it must come after them.
    if (s.PbpLineShown(line) == 1) screen.ClockLabel.SetCaption("0.00");
    if (s.VideoFlag2(line) == 1) screen.ClockLabel.SetCaption("1.00");
    screen.ExtraPbpHeader.SetCaption(Trim(screen.ClockLabel.Caption()) + "   ");
    AddReplayRow(screen, label.Caption());
    // The goal lamp lights on the line after the goal.
    if (line > 1 && s.PbpLineKind2(line - 1) == 99) {
      screen.GoalLamp.Move(0, 0, screen.IcePicture.ScaleWidth(), screen.IcePicture.ScaleHeight());
      screen.GoalLamp.SetBorderWidth(7);
      screen.GoalLamp.SetBorderColor(ui::kRed);
      screen.GoalLamp.SetVisible(true);
      screen.RoundLampShape.SetVisible(true);
    }
    ui.SleepEvents(LinePauseMs(game));
  }
  s.FaceoffWords.Fill({});
  s.ClearPbpLineNumbers(&GameState::PbpLineRow::FaceoffCodes, &GameState::PbpLineRow::FaceoffPlayers, &GameState::PbpLineRow::FaceoffCodes2);
  s.PbpZoneLetter.Fill({});
  // This extra wait applies only without sound or goal effects: a PBPdelay of 3 waits 1000 ms.
  if (setup.Sound == 0 && setup.GoalSoundEffectsOnly != 1 && setup.PBPdelay > 0) ui.SleepEvents(setup.PBPdelay * 1000 / 3);

  // Result and injury labels.
  screen.SetMousePointer(ui::vbDefault);
  const std::string result = ResultText(game);
  s.WithPuckText = result;
  if (!result.empty()) {
    // One player on the ice of either side without a stick turns the label red, even after a goal,
    // which would otherwise be green.
    bool noStick = false;
    for (int side = 1; side <= 2; ++side)
      for (int k = 1; k <= 6; ++k)
        if (s.OnIce(side, k) > 0 && s.NoStick(side, s.OnIce(side, k)) == 1) noStick = true;
    screen.PbpStatLabel.SetCaption(" " + result + " ");
    screen.PbpStatLabel.SetBackColor(noStick ? ui::kRed : (s.CurrentPlayResult == play::kGoal ? ui::kGreen : ui::kWhite));
    screen.PbpStatLabel.SetForeColor(ui::kBlack);
    // Puts the label 30 units below the last line shown, but no lower than 30 above the bottom
    // edge. The max covers a play without lines.
    const double top = std::min(screen.PlayByPlayPicture.ScaleHeight() - screen.PbpStatLabel.Height() - 30,
                                screen.PbpLabel(std::max(0, lastRow)).Top() + screen.PbpLabel(0).Height() + 30);
    screen.PbpStatLabel.Move(60, top);
    screen.PbpStatLabel.SetVisible(true);
  }
  if (!Trim(s.InjuryLine).empty()) {
    screen.PlayerReturnLabel.Move(0, screen.PbpStatLabel.Top(), screen.PlayByPlayPicture.ScaleWidth());
    screen.PlayerReturnLabel.SetCaption(" " + Trim(s.InjuryLine) + " ");
    screen.PlayerReturnLabel.SetVisible(true);
  }
  if (s.InternetHost != "Y" && s.InternetClient != "Y") screen.HidePicture.SetVisible(false);
  // Comes second on purpose: once the game is over the cover stays, whatever the line above did.
  if (s.GameOver == "Y") screen.HidePicture.SetVisible(true);
  AddReplayRow(screen, std::string(100, '-'));
  // The narrator's texts of the play are spoken by the sound layer; they are
  // used up here either way.
  s.SpeechText.clear();
  s.PenaltyText.clear();
  s.GoalieChangeText.clear();
  s.PeriodSummary.clear();

  // After the lines.
  s.PbpDisplayCount = setup.ScrollingPbp == 0 ? 0 : lastRow + 1;
  if (setup.ScrollingPbp != 0) jumpWindow(10, 100);
  if (screen.GoalLamp.Visible()) ui.SleepEvents(1500);
  screen.GoalLamp.SetVisible(false);
  screen.RoundLampShape.SetVisible(false);
  // An internet client's screen is left disabled here.
  if (s.InternetClient != "Y") screen.SetEnabled(true);
  screen.KeyPressTimer.SetEnabled(true);
  screen.PlayCallFrame.SetVisible(true);
  if (screen.TurnoverIcon.Visible()) {
    ui.SleepEvents(1000);
    screen.TurnoverIcon.SetVisible(false);
  }
  s.FaceoffLabel.clear();
  s.FaceoffState.clear();
  screen.PauseCommand.SetVisible(pauseShown);
  // Notable plays leave a saved game behind.
  const bool lateFaceoff = play::IsFaceoffState(s.CurrentPlayState) && s.ClockSeconds < 61;
  if ((s.PenaltyEvent == 2 || lateFaceoff || s.CurrentPlayResult == play::kGoal || s.CurrentPlayResult == play::kPenalty) &&
      screen.Hooks.SaveGameInProgress)
    screen.Hooks.SaveGameInProgress();
  // Cleared only after the save hook has run, so the hook still sees the presentation as in
  // progress.
  s.PbpShown2 = 0;
  s.PbpNote.Fill({});
  if (s.GameStarted == "Y" && screen.Visible() && HumanCoached(s)) screen.FocusKeyPressList();
  s.PbpShown = 0;
  s.OnIceIndex = 0;
  screen.HumanStopCommand.SetVisible(false);
}

}  // namespace kvx
