#pragma once
// Drives windows in tests: answers message and input boxes, modal windows,
// pop-up menus and the colour chooser from a script; clicks, types and drags
// on controls by name and index through their real widgets; advances the
// clock so timers fire; records what was shown; saves forms as PNG.
// Run with QT_QPA_PLATFORM=offscreen.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Context.h"
#include "platform/ui/Form.h"

namespace kvx::ui {

class Driver : public Answerer {
 public:
  explicit Driver(UiContext& ui);  // answers for ui from now on
  ~Driver() override;

  // ---- the script, consumed in order ----
  void AnswerMsgBox(int answer) { msgBoxes_.push_back(answer); }
  void AnswerInputBox(std::optional<std::string> text) { inputs_.push_back(std::move(text)); }
  void OnModal(const std::string& formName, std::function<void(Form&)> action) {
    modals_.push_back({formName, std::move(action)});
  }
  // The pop-up menu item to choose (by name and index), or "" for none.
  void ChoosePopup(const std::string& menuName, int index = -1) { popups_.push_back({menuName, index}); }
  void AnswerColor(std::optional<Color> c) { colors_.push_back(c); }

  // ---- gestures on shown controls; false (and an error) when not possible ----
  bool Click(Form& f, const std::string& name, int index = -1);
  bool DoubleClick(Form& f, const std::string& name, int index = -1);
  // A press and release at (x, y) twips inside the control.
  bool ClickAt(Form& f, const std::string& name, int index, double x, double y, int button = vbLeftButton);
  bool MoveMouse(Form& f, const std::string& name, int index, double x, double y);
  // Picks row of a list or combo box as a user would.
  bool SelectItem(Form& f, const std::string& name, int index, int row);
  // Clicks cell (row, col) of a grid.
  bool ClickCell(Form& f, const std::string& name, int index, int row, int col);
  bool Type(Form& f, const std::string& name, int index, const std::string& text);
  bool Focus(Form& f, const std::string& name, int index = -1);
  bool PressAccessKey(Form& f, char key);  // Alt + key
  bool ChooseTab(Form& f, const std::string& name, int index, int tab);
  bool ClickMenu(Form& f, const std::string& name, int index = -1);
  // Drags a control and drops it on another at (x, y) twips of the target.
  bool DragDrop(Form& f, const std::string& source, int sourceIndex, const std::string& target, int targetIndex,
                double x, double y);
  // Lets ms pass while processing events (timers fire).
  void Advance(int ms) { ui_.SleepEvents(ms); }
  bool SavePng(Form& f, const std::string& path);
  // The colour drawn at (x, y) twips of a shown form's inner area.
  std::optional<Color> ColorAt(Form& f, double x, double y);

  const std::vector<std::string>& Log() const { return log_; }
  const std::vector<std::string>& Errors() const { return errors_; }
  bool ScriptDone() const {
    return msgBoxes_.empty() && inputs_.empty() && modals_.empty() && popups_.empty() && colors_.empty();
  }

  // ---- Answerer ----
  int MsgBox(const std::string& prompt, int style, const std::string& title) override;
  std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                      const std::string& defaultText) override;
  void ModalShown(Form& form) override;
  void ModalLeftOpen(Form& form) override;
  Menu* PopupMenu(Form& form, Menu& menu) override;
  std::optional<Color> ChooseColor(Color initial) override;
  void Beep() override { log_.push_back("Beep"); }

 private:
  Control* Find(Form& f, const std::string& name, int index, bool needWidget);
  void Error(const std::string& e) { errors_.push_back(e); }
  UiContext& ui_;
  Answerer* previous_;
  std::deque<int> msgBoxes_;
  std::deque<std::optional<std::string>> inputs_;
  std::deque<std::pair<std::string, std::function<void(Form&)>>> modals_;
  std::deque<std::pair<std::string, int>> popups_;
  std::deque<std::optional<Color>> colors_;
  std::vector<std::string> log_, errors_;
};

}  // namespace kvx::ui
