#pragma once
// Private to the windows layer: the toolkit side. Nothing outside
// src/platform/ui includes this header.

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "platform/ui/Context.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"

namespace kvx::ui {

struct Picture::Data {
  QImage image;
};

namespace detail {

// The widget that draws one control (or a form's window or inner area).
struct Peer {
  QPointer<QWidget> widget;
  ~Peer() { delete widget.data(); }
};

// A widget drawn by a function of the control it belongs to.
class PaintWidget : public QWidget {
 public:
  using QWidget::QWidget;
  std::function<void(QPainter&)> paint;

 protected:
  void paintEvent(QPaintEvent*) override;
};

inline int Px(double twips) { return int(std::lround(twips / kTwipsPerPixel)); }
inline double Twips(double px) { return px * kTwipsPerPixel; }
QColor ToQColor(Color c);
// Window texts are code page 1252 bytes; line breaks CR, CR LF or LF become LF.
QString ToQt(const std::string& text);
std::string FromQt(const QString& text);
QFont ToQFont(UiContext& ui, const Font& f);
// Sets background and text colours of a widget.
void SetColors(QWidget* w, Color back, Color fore, bool opaque = true);

// Owns the toolkit application (when this context made it) and routes
// widget events to controls.
class Backend : public QObject {
 public:
  explicit Backend(UiContext& ui);
  ~Backend() override;
  // Routes mouse, focus and key events of w to c (or to the form f).
  void Attach(QWidget* w, Control* c);
  void AttachForm(QWidget* w, Form* f);
  // Processes events; when wait is set, blocks until an event or untilMs.
  void Process(bool wait, int timeoutMs);
  UiContext& Ui() { return ui_; }
  std::map<std::string, std::string> fontCache;
  Control* dragSource = nullptr;
  double dragOffsetX = 0, dragOffsetY = 0;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  bool FormInput(QObject* o, QEvent* e, Form& f);
  UiContext& ui_;
  int argc_ = 1;
  char arg0_[8] = "korvex";
  char* argv_[2] = {arg0_, nullptr};
  std::unique_ptr<QApplication> app_;
  QTimer wake_;
};

// The layer's own reach into controls and forms.
struct Access {
  static Control* ControlOf(QObject* o);
  static Form* FormOf(QObject* o);
  static Peer* PeerOf(const Control& c) { return c.peer_.get(); }
  static Backend* ExistingBackend(const UiContext& u) { return u.backend_.get(); }
  // The widget that holds a control's widget: its container's.
  static QWidget* HolderOf(const Control& c) {
    Peer* p = c.container_ ? c.container_->ChildPeer() : nullptr;
    return p ? p->widget.data() : nullptr;
  }
  static void PageChanged(Control& c) { c.Changed(Control::kState); }
  static int InnerOffset(const Container& c) { return c.InnerOffsetPx(); }
  // Pixel offset of a control's own coordinate origin (inside a picture's border).
  static int MouseOrigin(Control& c) {
    Container* self = c.AsContainer();
    return self ? self->InnerOffsetPx() : 0;
  }
  static QWidget* WidgetOf(const Control& c) { return c.peer_ ? c.peer_->widget.data() : nullptr; }
  static QWidget* ClientOf(const Form& f) { return f.client_ ? f.client_->widget.data() : nullptr; }
  static QWidget* WindowOf(const Form& f) { return f.window_ ? f.window_->widget.data() : nullptr; }
  static bool ClickFromMouse(const Control& c) { return c.ClickFromMouse(); }
  static double MouseX(const Control& c, double twips) { return c.MouseScaleX(twips); }
  static double MouseY(const Control& c, double twips) { return c.MouseScaleY(twips); }
  static bool DispatchAccessKey(Form& f, char key);
  static void TextEdited(TextBox& t, const std::string& s);
  static void ComboEdited(ComboBox& c, const std::string& s);
  static void ListClicked(ListBox& l, int row, bool ctrl, bool shift);
  static void ScrollMoved(ScrollBar& s, int value, bool tracking);
  static void TabChosen(TabStrip& t, int tab) { t.SetTab(tab); }
  static void DateClicked(MonthView& m, int y, int mo, int d);
  static void GridMouse(FlexGrid& g, int px, int py, bool press);
  static void MenuTriggered(Menu& m) {
    if (m.Click) m.Click();
  }
  static QWidget* MenuBarOf(Form& f);
  static void* MenuAction(const Menu& m);  // the QAction of a shown menu item, or null
};

}  // namespace detail
}  // namespace kvx::ui
