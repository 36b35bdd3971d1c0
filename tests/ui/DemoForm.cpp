/*
 * Builds both windows entirely in their constructors: captions, positions and the handlers that
 * run later. Nearly every handler appends one line of text to Events through Note, often with the
 * value it saw, and the tests compare those lines letter by letter, so changing a string here
 * changes a test's expected result. The main form fetches the dialog from the UiContext when its
 * button is clicked and waits there until the dialog hides. Containers and first array elements
 * are set up before whatever depends on them.
 */
#include "ui/DemoForm.h"

namespace kvx::ui::demo {

DemoDialog::DemoDialog(UiContext& ui) : Form(ui, "DemoDialog") {
  SetCaption("Demo Dialog");
  Move(1000, 1000, 4000, 2500);
  OkCommand.SetCaption("&OK");
  OkCommand.Move(1200, 1200, 1200, 375);
  NameText.Move(120, 120, 3000, 315);
  // Hiding is enough to end the modal Show. The dialog object stays loaded, so text typed into
  // NameText can still be read after it closes.
  OkCommand.Click = [this] { Hide(); };
}

DemoForm::DemoForm(UiContext& ui) : Form(ui, "DemoForm") {
  SetCaption("Korvex Demo");
  Move(0, 0, 12000, 9000);
  SetBackColor(Rgb(230, 230, 240));
  // Counts without a Note, so loading leaves no entry in Events. The count stays 1 however often
  // the form is fetched, hidden and shown again.
  Load = [this] { ++Loads; };
  // Runs again when a modal child closes: after "DialogClosed" the list gains another "Activate"
  // once events are processed.
  Activate = [this] {
    ++Activates;
    Note("Activate");
  };
  QueryUnload = [this](int& cancel, int) {
    Note("QueryUnload");
    // cancel is a reference that the closing form reads back; 1 keeps the window open. The note
    // comes first, so a refused close is recorded too.
    if (!AllowClose) cancel = 1;
  };

  TitleLabel.Move(120, 120, 3000, 500);
  TitleLabel.SetCaption("Korvex\rHockey");
  TitleLabel.SetBackColor(kYellow);
  TitleLabel.SetForeColor(kBlue);
  TitleLabel.SetFontName("Arial");
  TitleLabel.SetFontSize(9.75);
  TitleLabel.SetFontBold(true);
  TitleLabel.SetToolTipText("The title");
  TitleLabel.Click = [this] { Note("TitleLabel_Click"); };

  SaveCommand.SetCaption("&Save");
  SaveCommand.Move(3300, 120, 1200, 375);
  SaveCommand.SetBackColor(kGreen);
  SaveCommand.Click = [this] { Note("SaveCommand_Click"); };
  // Kept off screen: only its access key reaches it.
  HiddenToolsCommand.SetCaption("&Tools");
  HiddenToolsCommand.Move(-999, -999, 100, 100);
  HiddenToolsCommand.Click = [this] { Note("HiddenToolsCommand_Click"); };
  OpenDialogCommand.SetCaption("&Dialog");
  OpenDialogCommand.Move(4620, 120, 1200, 375);
  OpenDialogCommand.Click = [this] {
    Note("OpenDialog");
    // Show(true) is modal and returns only when the dialog is hidden. Whatever happens inside it
    // is therefore noted between "OpenDialog" and "DialogClosed".
    Ui().Get<DemoDialog>().Show(true);
    Note("DialogClosed");
  };

  NameText.Move(120, 720, 3000, 315);
  NameText.SetMaxLength(10);
  // Fires for changes made from code as well as typing: SetText("kept") notes
  // "NameText_Change:kept".
  NameText.Change = [this] { Note("NameText_Change:" + NameText.Text()); };
  NameText.LostFocus = [this] { Note("NameText_LostFocus"); };
  // The access key is P, because O is taken by the Options menu.
  OpeningCheck.SetCaption("O&pening");
  OpeningCheck.Move(3300, 720, 1800, 315);
  OpeningCheck.Click = [this] { Note("OpeningCheck_Click:" + std::to_string(OpeningCheck.Value())); };

  SpeedFrame.SetCaption("Speed");
  SpeedFrame.Move(120, 1200, 2400, 1500);
  // The options and FrameCommand are children of SpeedFrame, so their positions count from the
  // frame and not from the form.
  SpeedOption0.SetCaption("Instant");
  SpeedOption0.Move(120, 300, 1800, 300);
  SpeedOption1.SetCaption("Watch");
  SpeedOption1.Move(120, 660, 1800, 300);
  // Both buttons carry the same name, so the note tells them apart by Index. The pointer o is
  // captured by value, because the loop variable is gone by the time a click arrives; it points to
  // a member and lives as long as the form.
  for (OptionButton* o : {&SpeedOption0, &SpeedOption1})
    o->Click = [this, o] { Note("SpeedOption_Click:" + std::to_string(o->Index())); };
  FrameCommand.SetCaption("Go");
  FrameCommand.Move(120, 1020, 900, 375);
  FrameCommand.Click = [this] { Note("FrameCommand_Click"); };

  TeamCombo.Move(2700, 1200, 2400, 315);
  TeamCombo.SetStyle(2);
  for (const char* t : {"Boston", "Calgary", "Detroit"}) TeamCombo.AddItem(t);
  TeamCombo.Click = [this] { Note("TeamCombo_Click:" + TeamCombo.Text()); };
  RecentList.Move(2700, 1620, 2400, 1080);
  RecentList.SetFontName("Courier New");
  for (const char* t : {"Season 2024", "Season 2025", "Season 2026"}) RecentList.AddItem(t);
  RecentList.Click = [this] { Note("RecentList_Click:" + std::to_string(RecentList.ListIndex())); };
  RecentList.DblClick = [this] { Note("RecentList_DblClick"); };

  VolumeScroll.Move(120, 2820, 2400, 255);
  VolumeScroll.SetMax(100);
  VolumeScroll.SetLargeChange(10);
  VolumeScroll.Change = [this] { Note("VolumeScroll_Change:" + std::to_string(VolumeScroll.Value())); };
  PageScroll.Move(5220, 1200, 255, 1500);
  PageScroll.SetMax(10);

  IcePicture.Move(5700, 120, 3060, 2060);  // 3000 x 2000 inside its border
  IcePicture.SetBackColor(kWhite);
  IcePicture.SetScaleWidth(300);  // its own scale: 10 twips a unit
  IcePicture.SetScaleHeight(200);
  // x and y arrive in the picture's own units, which are also the units of its child PuckLabel, so
  // they can go straight to Move. The note cuts fractions off (12.7 is written as 12), while Move
  // gets the full value.
  IcePicture.DragDrop = [this](Control& source, double x, double y) {
    Note("IcePicture_DragDrop:" + source.Name() + ":" + std::to_string(int(x)) + "," + std::to_string(int(y)));
    source.Move(x, y);
  };
  IcePicture.MouseDown = [this](int button, int, double, double) {
    if (button == vbRightButton) PopupMenu(PopupTop);
  };
  // Children are placed in the picture's units. 20 units are 200 twips, so the left edge lies at
  // 5700 + 30 (border) + 200 = 5930 twips on the form, and the label is 600 by 300 twips.
  PuckLabel.Move(20, 20, 60, 30);
  PuckLabel.SetCaption("Puck");
  PuckLabel.SetBackColor(kRed);
  PuckLabel.SetForeColor(kWhite);
  PuckLabel.SetDragMode(1);
  PuckShape.SetKind(Shape::kCircle);
  PuckShape.Move(150, 100, 60, 60);
  PuckShape.SetFillStyle(0);
  PuckShape.SetFillColor(kBlack);
  PuckShape.SetBorderColor(kBlue);
  PuckShape.SetBorderWidth(2);
  // Runs down the middle: x is half the scale width of 300, and y covers the full scale height of
  // 200.
  CenterLine.SetEnds(150, 0, 150, 200);
  CenterLine.SetBorderColor(kRed);
  CenterLine.SetBorderWidth(3);
  // Print starts at the current position, so both coordinates must be set before it.
  IcePicture.SetCurrentX(10);
  IcePicture.SetCurrentY(160);
  IcePicture.Print("Line one");

  LogoImage.Move(8880, 120, 1200, 1200);
  LogoImage.SetStretch(true);
  LogoImage.SetBorderStyle(1);

  // Six shape kinds: the design element and five loaded ones.
  KindShape(0).Move(120, 3240, 600, 400);
  // Element 0 is finished before the loop, because loaded elements take over its look and size.
  // Only what differs is set on them afterwards.
  KindShape(0).SetFillStyle(0);
  KindShape(0).SetFillColor(Rgb(0, 128, 255));
  KindShape(0).SetBorderColor(kBlack);
  // Each step moves 720 twips right, 600 of shape and 120 of gap: element 1 starts at 840 and
  // element 5 at 3720. Move gets no size here, so the size of element 0 stays.
  for (int k = 1; k <= 5; ++k) {
    KindShape.Load(k);
    KindShape(k).Move(120 + 720 * k, 3240);
    KindShape(k).SetKind(k);
    KindShape(k).SetVisible(true);
  }

  oLab(0).Move(5700, 2280, 900, 255);
  oLab(0).SetBackColor(Rgb(255, 200, 200));
  oLab(0).SetCaption("oLab 0");
  // The function wires one element at a time and captures its index by value, so each element's
  // note carries its own number, such as "oLab_Click:1".
  oLab.Handlers([this](Label& l, int i) { l.Click = [this, i] { Note("oLab_Click:" + std::to_string(i)); }; });
  // Comes after the colour and size of oLab(0) are set, since oLab(1) shows the same background
  // without setting one.
  oLab.Load(1);
  oLab(1).Move(6720, 2280);
  oLab(1).SetCaption("oLab 1");
  oLab(1).SetVisible(true);

  BlinkTimer.SetInterval(500);
  // Starts switched off, so no tick mixes into the events of other tests. A test that wants ticks
  // enables it and moves the clock.
  BlinkTimer.SetEnabled(false);
  BlinkTimer.Tick = [this] { Note("BlinkTimer_Timer"); };

  FileMenu.SetCaption("&File");
  ExitMenu.SetCaption("E&xit");
  ExitMenu.Click = [this] { Note("ExitMenu_Click"); };
  OptionsMenu.SetCaption("&Options");
  OptionMenu(0).SetCaption("Switch To Vertical Rink");
  OptionMenu.Handlers([this](Menu& m, int i) { m.Click = [this, i] { Note("OptionMenu_Click:" + std::to_string(i)); }; });
  OptionMenu.Load(1);
  OptionMenu(1).SetCaption("Shot Video");
  // Hidden from the menu bar; the right button on IcePicture opens it as a popup.
  PopupTop.SetVisible(false);
  PopupItem.SetCaption("Clear Line");
  PopupItem.Click = [this] { Note("PopupItem_Click"); };

  LineupTab.Move(120, 3840, 4200, 2400);
  LineupTab.SetTabs(3);
  LineupTab.SetTabCaption(0, "Lineups");
  LineupTab.SetTabCaption(1, "Box");
  LineupTab.SetTabCaption(2, "Coach");
  LineupTab.SetTabHeight(360);
  // The control passes in the tab that was left, and the current one is read from Tab(), giving a
  // note in the form "0->1".
  LineupTab.Click = [this](int previous) {
    Note("LineupTab_Click:" + std::to_string(previous) + "->" + std::to_string(LineupTab.Tab()));
  };
  // Each label is tied to one page. Both can share the same position because only the current
  // tab's children are drawn.
  TabLabel0.SetContainer(LineupTab, 0);
  TabLabel0.Move(240, 600, 2000, 300);
  TabLabel0.SetCaption("On the lineups tab");
  TabLabel1.SetContainer(LineupTab, 1);
  TabLabel1.Move(240, 600, 2000, 300);
  TabLabel1.SetCaption("On the box tab");

  GameCalendar.Move(4500, 3840, 3600, 2700);
  GameCalendar.SetDate(2026, 1, 15);
  GameCalendar.SelChange = [this] { Note("GameCalendar_SelChange"); };
  GameCalendar.DateClick = [this](int y, int m, int d) {
    // The numbers are not padded: the fifth of January 2026 is noted as "2026-1-5".
    Note("GameCalendar_DateClick:" + std::to_string(y) + "-" + std::to_string(m) + "-" + std::to_string(d));
  };

  StatGrid.Move(8280, 3840, 3480, 2000);
  // One header row and five players. The row and column counts must match the head and names
  // arrays that the loops below index.
  StatGrid.SetRows(6);
  StatGrid.SetCols(4);
  StatGrid.SetFontName("Courier New");
  StatGrid.SetColWidth(0, 600);
  StatGrid.SetColWidth(2, 0);  // hidden column
  StatGrid.SetBackColorFixed(Rgb(0, 0, 128));
  StatGrid.SetForeColorFixed(kWhite);
  const char* head[] = {"#", "Player", "hidden", "Pts"};
  for (int c = 0; c < 4; ++c) StatGrid.SetTextMatrix(0, c, head[c]);
  const char* names[] = {"Ames", "Baker", "Cole", "Dunn", "Eaton"};
  // Row r takes names[r - 1] because row 0 is the header: row 4 becomes "4", "Dunn", "40". Column
  // 2 is left blank.
  for (int r = 1; r <= 5; ++r) {
    StatGrid.SetTextMatrix(r, 0, std::to_string(r));
    StatGrid.SetTextMatrix(r, 1, names[r - 1]);
    StatGrid.SetTextMatrix(r, 3, std::to_string(10 * r));
  }
  StatGrid.Click = [this] {
    Note("StatGrid_Click:" + std::to_string(StatGrid.MouseRow()) + "," + std::to_string(StatGrid.MouseCol()));
  };
  // Reports the current cell, while Click reports the cell under the mouse. On a click that moves
  // the current cell, this note comes first.
  StatGrid.EnterCell = [this] {
    Note("StatGrid_EnterCell:" + std::to_string(StatGrid.Row()) + "," + std::to_string(StatGrid.Col()));
  };
  // Hidden from the start, so it is never drawn and works as plain memory that tests fill and sort
  // from code.
  SortGrid.SetVisible(false);

  Drive1.Move(120, 6480, 2400, 315);
  Dir1.Move(120, 6900, 2400, 1200);
  File1.Move(2640, 6480, 2400, 1620);
  File1.SetPattern("*.jpg;*.GIF;*.bmp");
}

}  // namespace kvx::ui::demo
