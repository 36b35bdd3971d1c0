/*
 * Replays test gestures as Qt events and answers dialogs from queues. A gesture typically finds
 * its control, sends events straight to the widget, then calls ui_.DoEvents() so that resulting
 * work runs before it returns. Handlers may ask for a dialog during the gesture, so its answer
 * must be queued beforehand. An empty queue records an error and gives a fallback. Problems gather
 * in errors_ without stopping the run, so a test has to check Errors() and ScriptDone() itself.
 */
#include "platform/ui/Driver.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTabBar>

#include "platform/ui/QtPeer.h"

namespace kvx::ui {

using detail::Access;
using detail::Px;

// The earlier answerer is kept and put back by the destructor, so nested drivers must end in
// reverse order, and ui must outlive this object.
Driver::Driver(UiContext& ui) : ui_(ui), previous_(ui.GetAnswerer()) { ui_.SetAnswerer(this); }
Driver::~Driver() { ui_.SetAnswerer(previous_); }

namespace {

// A negative index means the name stands alone: ("cmdOk", -1) gives cmdOk, ("cmdOk", 2) gives
// cmdOk(2).
std::string Id(const std::string& name, int index) {
  return index < 0 ? name : name + "(" + std::to_string(index) + ")";
}

// sendEvent delivers synchronously, so the event can live on the stack. Qt's set of held buttons
// excludes the one just released, so a release carries none.
void SendMouse(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton button) {
  const QPointF global = w->mapToGlobal(QPointF(p));
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
  QMouseEvent e(type, QPointF(p), global, button, held, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

Qt::MouseButton QtButton(int b) {
  return b == vbRightButton ? Qt::RightButton : b == vbMiddleButton ? Qt::MiddleButton : Qt::LeftButton;
}

}  // namespace

// Returns null after recording an error, so callers only test the pointer. With needWidget set, a
// non-null result has a visible widget, and callers use WidgetOf without checking again.
Control* Driver::Find(Form& f, const std::string& name, int index, bool needWidget) {
  Control* c = f.FindControl(name, index);
  if (!c) {
    Error("No control " + Id(name, index) + " on " + f.Name());
    return nullptr;
  }
  if (needWidget && (!Access::WidgetOf(*c) || !Access::WidgetOf(*c)->isVisible())) {
    Error(Id(name, index) + " on " + f.Name() + " is not shown");
    return nullptr;
  }
  if (needWidget && (!c->EffectivelyEnabled() || !f.Enabled())) {
    // A person cannot act on it; the gesture still goes through so that the
    // layer's own blocking is what is tested.
    log_.push_back("Gesture on disabled " + Id(name, index));
  }
  return c;
}

bool Driver::ClickAt(Form& f, const std::string& name, int index, double x, double y, int button) {
  Control* c = Find(f, name, index, true);
  if (!c) return false;
  QWidget* w = Access::WidgetOf(*c);
  const QPoint p(Px(x), Px(y));
  SendMouse(w, QEvent::MouseButtonPress, p, QtButton(button));
  SendMouse(w, QEvent::MouseButtonRelease, p, QtButton(button));
  ui_.DoEvents();
  return true;
}

bool Driver::Click(Form& f, const std::string& name, int index) {
  Control* c = Find(f, name, index, true);
  if (!c) return false;
  QWidget* w = Access::WidgetOf(*c);
  // Widget sizes are pixels but ClickAt takes twips, so the centre is converted back first.
  return ClickAt(f, name, index, detail::Twips(w->width() / 2), detail::Twips(w->height() / 2));
}

bool Driver::DoubleClick(Form& f, const std::string& name, int index) {
  Control* c = Find(f, name, index, true);
  if (!c) return false;
  QWidget* w = Access::WidgetOf(*c);
  const QPoint p(w->width() / 2, w->height() / 2);
  // Qt reports a double click as press, release, double click, release: the double-click event
  // takes the place of the second press.
  SendMouse(w, QEvent::MouseButtonPress, p, Qt::LeftButton);
  SendMouse(w, QEvent::MouseButtonRelease, p, Qt::LeftButton);
  SendMouse(w, QEvent::MouseButtonDblClick, p, Qt::LeftButton);
  SendMouse(w, QEvent::MouseButtonRelease, p, Qt::LeftButton);
  ui_.DoEvents();
  return true;
}

bool Driver::MoveMouse(Form& f, const std::string& name, int index, double x, double y) {
  Control* c = Find(f, name, index, true);
  if (!c) return false;
  QWidget* w = Access::WidgetOf(*c);
  const QPoint p(Px(x), Px(y));
  QMouseEvent e(QEvent::MouseMove, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton,
                Qt::NoModifier);
  QApplication::sendEvent(w, &e);
  ui_.DoEvents();
  return true;
}

bool Driver::SelectItem(Form& f, const std::string& name, int index, int row) {
  Control* c = Find(f, name, index, true);
  if (!c) return false;
  QWidget* w = Access::WidgetOf(*c);
  if (auto* l = qobject_cast<QListWidget*>(w)) {
    QListWidgetItem* item = l->item(row);
    if (!item) {
      Error("No row " + std::to_string(row) + " in " + Id(name, index));
      return false;
    }
    // Scrolling must come first, because visualItemRect is in viewport coordinates and depends on
    // the scroll position.
    l->scrollToItem(item);
    const QPoint p = l->visualItemRect(item).center();
    // Item views take mouse events on their viewport, not on the outer list widget.
    SendMouse(l->viewport(), QEvent::MouseButtonPress, p, Qt::LeftButton);
    SendMouse(l->viewport(), QEvent::MouseButtonRelease, p, Qt::LeftButton);
  } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
    if (row < 0 || row >= cb->count()) {
      Error("No row " + std::to_string(row) + " in " + Id(name, index));
      return false;
    }
    // What the drop-down list does when a row is picked.
    cb->setCurrentIndex(row);
    // setCurrentIndex alone does not emit activated, which Qt keeps for user choices. It is sent
    // even when the row was already current.
    Q_EMIT cb->activated(row);
  } else {
    Error(Id(name, index) + " is not a list");
    return false;
  }
  ui_.DoEvents();
  return true;
}

bool Driver::ClickCell(Form& f, const std::string& name, int index, int row, int col) {
  auto* g = dynamic_cast<FlexGrid*>(Find(f, name, index, true));
  if (!g) return false;
  double x = 0, y = 0;
  // Adds only what is drawn left of the cell: fixed columns and those from LeftCol on. With 1
  // fixed column, LeftCol 3 and col 4, that is columns 0 and 3. Widths become pixels before
  // adding, as in the grid's own layout, so rounding agrees. Nothing here scrolls, so the cell
  // must already be in view.
  for (int c = 0; c < col; ++c)
    if (c < g->FixedCols() || c >= g->LeftCol()) x += Px(g->ColWidth(c));
  for (int r = 0; r < row; ++r)
    if (r < g->FixedRows() || r >= g->TopRow()) y += Px(g->RowHeight(r));
  return ClickAt(f, name, index, detail::Twips(x + Px(g->ColWidth(col)) / 2),
                 detail::Twips(y + Px(g->RowHeight(row)) / 2));
}

bool Driver::Focus(Form& f, const std::string& name, int index) {
  Control* c = Find(f, name, index, true);
  if (!c) return false;
  c->SetFocus();
  ui_.DoEvents();
  return true;
}

bool Driver::Type(Form& f, const std::string& name, int index, const std::string& text) {
  Control* c = Find(f, name, index, true);
  if (!c) return false;
  QWidget* w = Access::WidgetOf(*c);
  c->SetFocus();
  // Keys must reach the inner widget that has the focus; for an editable combo box that is its
  // line edit.
  QWidget* target = w->focusWidget() ? w->focusWidget() : w;
  if (auto* cb = qobject_cast<QComboBox*>(w); cb && cb->lineEdit()) target = cb->lineEdit();
  for (char ch : text) {
    // Return types a carriage return, as the keyboard does (not the line break of a caption).
    const QString s = ch == '\r' ? QString(QChar('\r')) : detail::ToQt(std::string(1, ch));
    // Qt's key codes for Latin letters are those of the capitals, so 'a' is sent as Key_A while
    // the text stays lower case.
    const int key = ch == '\r' ? int(Qt::Key_Return) : int(QChar(s.at(0)).toUpper().unicode());
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, s);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, s);
    QApplication::sendEvent(target, &release);
  }
  ui_.DoEvents();
  return true;
}

// Case does not matter: 's' and 'S' both send the key code of S with text "s". The event goes to
// the form's client widget, not to the focused control.
bool Driver::PressAccessKey(Form& f, char key) {
  QWidget* client = Access::ClientOf(f);
  if (!client || !f.Visible()) {
    Error(f.Name() + " is not shown");
    return false;
  }
  const QString s(QChar::fromLatin1(char(std::tolower(static_cast<unsigned char>(key)))));
  QKeyEvent press(QEvent::KeyPress, QChar(s.at(0)).toUpper().unicode(), Qt::AltModifier, s);
  QApplication::sendEvent(client, &press);
  ui_.DoEvents();
  return true;
}

bool Driver::ChooseTab(Form& f, const std::string& name, int index, int tab) {
  Control* c = Find(f, name, index, true);
  if (!c) return false;
  auto* bar = Access::WidgetOf(*c)->findChild<QTabBar*>("kvxTabs");
  if (!bar || tab < 0 || tab >= bar->count()) {
    Error("No tab " + std::to_string(tab) + " in " + Id(name, index));
    return false;
  }
  const QPoint p = bar->tabRect(tab).center();
  SendMouse(bar, QEvent::MouseButtonPress, p, Qt::LeftButton);
  SendMouse(bar, QEvent::MouseButtonRelease, p, Qt::LeftButton);
  ui_.DoEvents();
  return true;
}

bool Driver::ClickMenu(Form& f, const std::string& name, int index) {
  Menu* m = f.FindMenu(name, index);
  auto* a = m ? static_cast<QAction*>(Access::MenuAction(*m)) : nullptr;
  if (!a || !m->Visible() || !f.Visible()) {
    Error("Menu " + Id(name, index) + " is not shown on " + f.Name());
    return false;
  }
  // Unlike a gesture on a disabled control, this fails outright, because trigger() does nothing on
  // a disabled action.
  if (!a->isEnabled()) {
    Error("Menu " + Id(name, index) + " is disabled");
    return false;
  }
  a->trigger();
  ui_.DoEvents();
  return true;
}

bool Driver::DragDrop(Form& f, const std::string& source, int sourceIndex, const std::string& target,
                      int targetIndex, double x, double y) {
  Control* s = Find(f, source, sourceIndex, true);
  Control* t = Find(f, target, targetIndex, true);
  if (!s || !t) return false;
  QWidget* sw = Access::WidgetOf(*s);
  QWidget* tw = Access::WidgetOf(*t);
  SendMouse(sw, QEvent::MouseButtonPress, QPoint(1, 1), Qt::LeftButton);
  // The press must have made s the drag source by now. If not, a release is still sent so the
  // button is not left down.
  if (ui_.Backend().dragSource != s) {
    Error(Id(source, sourceIndex) + " does not drag");
    SendMouse(sw, QEvent::MouseButtonRelease, QPoint(1, 1), Qt::LeftButton);
    return false;
  }
  // The release lands over the target; the filter finds it by position.
  const QPoint global = tw->mapToGlobal(QPoint(Px(x), Px(y)));
  // Qt keeps sending the mouse to the pressed widget until release, so the source gets this event,
  // with the drop point converted to its own coordinates.
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(sw->mapFromGlobal(global)), QPointF(global),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(sw, &release);
  ui_.DoEvents();
  return true;
}

bool Driver::SavePng(Form& f, const std::string& path) {
  if (!f.SavePng(path)) {
    Error("Could not save " + f.Name() + " to " + path);
    return false;
  }
  return true;
}

std::optional<Color> Driver::ColorAt(Form& f, double x, double y) {
  QWidget* client = Access::ClientOf(f);
  if (!client || !f.Visible()) return std::nullopt;
  const QImage shot = client->grab().toImage();
  const QPoint p(Px(x), Px(y));
  if (!shot.rect().contains(p)) return std::nullopt;
  const QColor c = shot.pixelColor(p);
  return Rgb(c.red(), c.green(), c.blue());
}

int Driver::MsgBox(const std::string& prompt, int style, const std::string& title) {
  log_.push_back("MsgBox: " + title + " | " + prompt);
  if (msgBoxes_.empty()) {
    Error("Unexpected message box: " + prompt);
    // The low three bits of style name the button set; the mask drops flags such as icons. The
    // fallback is No where Yes and No are offered, otherwise OK.
    return (style & 7) == vbYesNo || (style & 7) == vbYesNoCancel ? vbNo : vbOK;
  }
  const int a = msgBoxes_.front();
  msgBoxes_.pop_front();
  return a;
}

// A scripted nullopt and an unscripted box return the same value; only the error tells them apart.
// defaultText is not used, so a script must supply it.
std::optional<std::string> Driver::InputBox(const std::string& prompt, const std::string& title,
                                            const std::string& defaultText) {
  log_.push_back("InputBox: " + title + " | " + prompt);
  if (inputs_.empty()) {
    Error("Unexpected input box: " + prompt);
    return std::nullopt;
  }
  auto a = inputs_.front();
  inputs_.pop_front();
  return a;
}

// The front entry must name this form. On a mismatch the queue is left alone, so the entry still
// waits for its own window.
void Driver::ModalShown(Form& form) {
  log_.push_back("Modal: " + form.Name());
  if (modals_.empty() || modals_.front().first != form.Name()) {
    Error("Unexpected modal window: " + form.Name());
    return;
  }
  // Taken off the queue before it runs, because the action may open another modal window and
  // re-enter this method, which must then see the next entry.
  auto action = std::move(modals_.front().second);
  modals_.pop_front();
  action(form);
}

void Driver::ModalLeftOpen(Form& form) { Error("Modal window left open: " + form.Name()); }

Menu* Driver::PopupMenu(Form& form, Menu& menu) {
  log_.push_back("Popup: " + menu.Name());
  if (popups_.empty()) {
    Error("Unexpected pop-up menu: " + menu.Name());
    return nullptr;
  }
  auto [name, index] = popups_.front();
  popups_.pop_front();
  // An empty name is the scripted way to dismiss the menu, not an error.
  if (name.empty()) return nullptr;
  for (Menu* m : menu.Items())
    if (m->Name() == name && m->Index() == index && m->Visible() && m->Enabled()) return m;
  Error("No usable item " + Id(name, index) + " in pop-up " + menu.Name());
  return nullptr;
}

std::optional<Color> Driver::ChooseColor(Color initial) {
  log_.push_back("Color chooser from " + std::to_string(initial));
  if (colors_.empty()) {
    Error("Unexpected colour chooser");
    return std::nullopt;
  }
  auto c = colors_.front();
  colors_.pop_front();
  return c;
}

}  // namespace kvx::ui
