#pragma once
// A window. Window classes derive from Form, hold their controls as members and
// wire events in their constructor. A form is loaded once (Load runs on first
// touch), activated on every show and again when a modal window it opened
// closes, and hidden rather than destroyed when closed, keeping its state.

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Context.h"
#include "platform/ui/Control.h"

namespace kvx::ui {

class Menu;

class Form : public Container {
 public:
  Form(UiContext& ui, std::string name);
  ~Form() override;

  UiContext& Ui() const { return ui_; }
  const std::string& Name() const { return name_; }
  Form& OwnerForm() override { return *this; }

  // ---- life cycle ----
  bool Loaded() const { return loaded_; }
  void EnsureLoaded();                // runs Load once
  void Show(bool modal = false);      // modal: returns when the form hides
  void Hide();
  // The close box: QueryUnload may cancel; otherwise the form hides.
  void Close();
  // Unload from code: QueryUnload (which may cancel), hide, and run Load again
  // at the next touch. The controls keep their values.
  void Unload();
  bool Visible() const { return visible_; }
  bool Modal() const { return modal_; }

  // ---- properties ----
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& c);
  const ui::Picture& Icon() const { return icon_; }
  void SetIcon(const ui::Picture& p);
  const ui::Picture& Picture() const { return picture_; }
  void SetPicture(const ui::Picture& p);
  Color BackColor() const { return backColor_; }
  void SetBackColor(Color c);
  Color ForeColor() const { return foreColor_; }
  void SetForeColor(Color c) { foreColor_ = c; }
  const ui::Font& Font() const { return font_; }
  void SetFont(const ui::Font& f) { font_ = f; }
  void SetFontSize(double s) { font_.Size = s; }
  // Outer geometry in twips (borders and caption included).
  double Left() const { return left_; }
  double Top() const { return top_; }
  double Width() const { return width_; }
  double Height() const { return height_; }
  void SetLeft(double v) { Move(v, top_); }
  void SetTop(double v) { Move(left_, v); }
  void SetWidth(double v) { Move(left_, top_, v); }
  void SetHeight(double v) { Move(left_, top_, width_, v); }
  void Move(double left, double top, double width = -1, double height = -1);
  // Input is blocked while disabled; painting and timers go on.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool e) { enabled_ = e; }
  int MousePointer() const { return mousePointer_; }
  void SetMousePointer(int p);
  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool k) { keyPreview_ = k; }

  void Refresh();
  void PopupMenu(Menu& menu);
  double TextWidth(const std::string& text);   // in the form's scale
  double TextHeight(const std::string& text);
  // Saves the inner area of a shown form as a PNG; false when it cannot.
  bool SavePng(const std::string& path);

  Control* FindControl(const std::string& name, int index = -1) const;
  Menu* FindMenu(const std::string& name, int index = -1) const;
  const std::vector<Menu*>& TopMenus() const { return menus_; }

  // ---- events ----
  std::function<void()> Load, Activate, Resize, Click, DblClick;
  std::function<void(int& cancel, int unloadMode)> QueryUnload;
  std::function<void(int button, int shift, double x, double y)> MouseDown, MouseUp, MouseMove;
  std::function<void(int& keyAscii)> KeyPress;
  std::function<void(int& keyCode, int shift)> KeyDown;

 protected:
  double InnerWidthTwips() const override;
  double InnerHeightTwips() const override;
  detail::Peer* ChildPeer() const override;
  bool ContainerEnabled() const override { return enabled_; }

 private:
  friend class Control;
  friend class Menu;
  friend class UiContext;
  friend struct detail::Access;
  void Realize();
  void SyncWindow();
  void MenusChanged();
  bool QueryClose(int mode);
  void Register(Control& c) { controls_.push_back(&c); }
  void Unregister(Control& c);

  UiContext& ui_;
  std::string name_;
  bool loaded_ = false;
  bool visible_ = false;
  bool modal_ = false;
  std::string caption_;
  ui::Picture icon_, picture_;
  Color backColor_ = kButtonFace, foreColor_ = kWindowText;
  ui::Font font_;
  double left_ = 0, top_ = 0, width_ = 9600, height_ = 7200;
  bool enabled_ = true;
  int mousePointer_ = vbDefault;
  bool keyPreview_ = false;
  std::vector<Control*> controls_;
  std::vector<Menu*> menus_;
  std::unique_ptr<detail::Peer> window_;  // the top-level window with its menu bar
  std::unique_ptr<detail::Peer> client_;  // the inner area that holds the controls
};

}  // namespace kvx::ui
