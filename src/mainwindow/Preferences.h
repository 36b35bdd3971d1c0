#pragma once
// The preferences dialog RKGAMEsetup ("Korvex Hockey Preferences"): the user's
// settings for play-by-play, rink display, sound, narrator, scoreboard, box
// scores and reports, and, when shown for a game, each side's coach and neutral
// ice. Every activation rebuilds the controls from the set-up file; Ok saves
// them and hands the game back in the state its coaches ask for.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/App.h"
#include "platform/ui/Ui.h"

namespace kvx {

class RKGAMEsetup : public ui::Form {
 public:
  RKGAMEsetup(ui::UiContext& ui, App& app);

  void SaveSettings();
  // Width of the puck preview for a puck size (twips).
  static double PuckPreviewSize(int puckSize) { return 60 + 330.0 * puckSize / 10; }

  // ---- controls (the record-bound ones are made from the table in the source) ----
  ui::TabStrip SetupTabs{*this, "SetupTabs"};
  ui::ControlArray<ui::Frame> CoachFrame{"CoachFrame", {1, 2}, *this};
  ui::ControlArray<ui::Label> TeamLabel{"TeamLabel", {1, 2}, *this};
  ui::OptionButton HumanOption1{CoachFrame(1), "HumanOption", 1};
  ui::OptionButton ComputerOption1{CoachFrame(1), "ComputerOption", 1};
  ui::OptionButton HumanOption2{CoachFrame(2), "HumanOption", 2};
  ui::OptionButton ComputerOption2{CoachFrame(2), "ComputerOption", 2};
  ui::CheckBox NeutralCheck{*this, "NeutralCheck"};
  ui::Label GameFolderLabel{*this, "GameFolderLabel"};
  ui::CommandButton CustomSoundsCommand{*this, "CustomSoundsCommand"};
  ui::CommandButton SaveGameSetupCommand{*this, "SaveGameSetupCommand"};
  ui::Shape PuckShape{SetupTabs, "PuckShape"};
  ui::CommandButton PuckBackgroundCommand{SetupTabs, "PuckBackgroundCommand"};
  ui::CommandButton PuckBorderCommand{SetupTabs, "PuckBorderCommand"};
  ui::CommonDialog ColorDialog{*this, "ColorDialog"};

  ui::OptionButton& HumanOption(int side) { return side == 1 ? HumanOption1 : HumanOption2; }
  ui::OptionButton& ComputerOption(int side) { return side == 1 ? ComputerOption1 : ComputerOption2; }
  template <class T>
  T& Get(const std::string& name) {
    return static_cast<T&>(*FindControl(name));
  }

 private:
  struct Binding {
    ui::Control* control;
    std::function<void()> load;  // record -> control
    std::function<void()> save;  // control -> record (empty: stored at change)
  };
  void Form_Load();
  void Form_Activate();
  void SaveGameSetupCommand_Click();
  void DrawPuck();
  void BuildControls();
  void ScreenNameColour();

  App& app_;
  std::deque<ui::CheckBox> checks_;
  std::deque<ui::ComboBox> lists_;
  std::deque<ui::ListBox> multi_;
  std::deque<ui::HScrollBar> scrolls_;
  std::deque<ui::Label> labels_;
  std::deque<ui::TextBox> texts_;
  std::deque<ui::OptionButton> options_;
  std::deque<ui::Frame> frames_;
  std::vector<Binding> bindings_;
  bool loading_ = false;
};

}  // namespace kvx
