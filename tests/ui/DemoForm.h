/*
 * Holds every control as a public member, so tests can reach it directly or through the name given
 * to its constructor. The first constructor argument is the container, which makes the member
 * order matter: members are built from top to bottom, so a frame, picture, menu or tab strip must
 * stand above its children. Handlers are attached in the constructors and report through Note into
 * Events.
 */
#pragma once
// A demonstration window with one of every control kind, laid out in twips,
// and a small dialog it opens modally. The tests drive both and record what
// the handlers saw.

#include <string>
#include <vector>

#include "platform/ui/Ui.h"

namespace kvx::ui::demo {

class DemoDialog : public Form {
 public:
  explicit DemoDialog(UiContext& ui);
  CommandButton OkCommand{*this, "OkCommand"};
  TextBox NameText{*this, "NameText"};
};

class DemoForm : public Form {
 public:
  explicit DemoForm(UiContext& ui);
  void Note(const std::string& e) { Events.push_back(e); }
  // In the order the handlers ran. The fixture clears it after the first show, so a test starts
  // without the opening "Activate".
  std::vector<std::string> Events;

  Label TitleLabel{*this, "TitleLabel"};
  CommandButton SaveCommand{*this, "SaveCommand"};
  CommandButton HiddenToolsCommand{*this, "HiddenToolsCommand"};
  CommandButton OpenDialogCommand{*this, "OpenDialogCommand"};
  TextBox NameText{*this, "NameText"};
  CheckBox OpeningCheck{*this, "OpeningCheck"};
  Frame SpeedFrame{*this, "SpeedFrame"};
  // The two options share one name and differ by index, so a lookup needs both.
  OptionButton SpeedOption0{SpeedFrame, "SpeedOption", 0};
  OptionButton SpeedOption1{SpeedFrame, "SpeedOption", 1};
  CommandButton FrameCommand{SpeedFrame, "FrameCommand"};
  ComboBox TeamCombo{*this, "TeamCombo"};
  ListBox RecentList{*this, "RecentList"};
  HScrollBar VolumeScroll{*this, "VolumeScroll"};
  VScrollBar PageScroll{*this, "PageScroll"};
  PictureBox IcePicture{*this, "IcePicture"};
  Label PuckLabel{IcePicture, "PuckLabel"};
  Shape PuckShape{IcePicture, "PuckShape"};
  Line CenterLine{IcePicture, "CenterLine"};
  Image LogoImage{*this, "LogoImage"};
  // Starts with element 0 only; the constructor loads 1 to 5.
  ControlArray<Shape> KindShape{"KindShape", {0}, *this};
  ControlArray<Label> oLab{"oLab", {0}, *this};
  Timer BlinkTimer{*this, "BlinkTimer"};
  Menu FileMenu{*this, "FileMenu"};
  Menu ExitMenu{FileMenu, "ExitMenu"};
  Menu OptionsMenu{*this, "OptionsMenu"};
  ControlArray<Menu> OptionMenu{"OptionMenu", {0}, OptionsMenu};
  Menu PopupTop{*this, "PopupTop"};
  Menu PopupItem{PopupTop, "PopupItem"};
  TabStrip LineupTab{*this, "LineupTab"};
  Label TabLabel0{LineupTab, "TabLabel0"};
  Label TabLabel1{LineupTab, "TabLabel1"};
  MonthView GameCalendar{*this, "GameCalendar"};
  FlexGrid StatGrid{*this, "StatGrid"};
  FlexGrid SortGrid{*this, "SortGrid"};  // hidden: a sort buffer
  DriveList Drive1{*this, "Drive1"};
  DirList Dir1{*this, "Dir1"};
  FileList File1{*this, "File1"};
  CommonDialog ColorDialog{*this, "ColorDialog"};
  int Loads = 0, Activates = 0;
  // Set to false to make QueryUnload refuse a close.
  bool AllowClose = true;
};

}  // namespace kvx::ui::demo
