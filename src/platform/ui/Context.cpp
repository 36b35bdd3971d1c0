/*
 * Joins the forms and controls to Qt. Backend, made on first need, filters the widgets' events and
 * turns them into handler calls, while UiContext keeps the forms, timers and waiting loops. The
 * loops wait through WaitStep, which sleeps until the next timer or deadline and then calls
 * DoEvents: toolkit events first, then posted activations, then due timers. shown_ holds the shown
 * forms in order of activation, the last one active. An answerer, when set, replaces the modal
 * loop and the dialogs.
 */
#include <QCloseEvent>
#include <QColorDialog>
#include <QFontDatabase>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/files/HostPaths.h"
#include "platform/text/Basic.h"
#include "platform/ui/QtPeer.h"

namespace kvx::ui {

// ---- pictures ----

Picture::Picture() = default;
Picture::~Picture() = default;
// The data is held through a shared pointer to const, so a copied picture refers to the same
// pixels.
Picture::Picture(const Picture&) = default;
Picture& Picture::operator=(const Picture&) = default;
Picture::Picture(std::shared_ptr<const Data> data) : data_(std::move(data)) {}
// A picture made without data and one whose image is null count the same; the sizes below rely on
// this test before they touch data_.
bool Picture::Empty() const { return !data_ || data_->image.isNull(); }
int Picture::PixelWidth() const { return Empty() ? 0 : data_->image.width(); }
int Picture::PixelHeight() const { return Empty() ? 0 : data_->image.height(); }

// ---- clocks ----

std::int64_t SystemClock::NowMs() {
  using namespace std::chrono;
  // The steady clock does not jump when the system time is set, so due times stay in order; the
  // value is good for differences only, not as a time of day.
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
void SystemClock::SleepMs(int ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

namespace detail {

QColor ToQColor(Color c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

// Line ends become single LFs before the code page conversion: CR LF and a lone CR each give one
// LF, and an LF on its own is kept.
QString ToQt(const std::string& text) {
  std::string s;
  s.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      s += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      s += text[i];
    }
  }
  return QString::fromStdString(Cp1252ToUtf8(s));
}

std::string FromQt(const QString& text) { return Utf8ToCp1252(text.toStdString()); }

// The size is turned from points to whole pixels: 9 points give 12 pixels, 8 points give 10.67 and
// so 11. The floor of 1 keeps a tiny or zero size valid for Qt.
QFont ToQFont(UiContext& ui, const Font& f) {
  QFont q(QString::fromStdString(ui.ResolveFont(f.Name)));
  // Point sizes are drawn at 96 dpi, the screens the windows were laid out for.
  q.setPixelSize(std::max(1, int(std::lround(f.Size * 96.0 / 72.0))));
  q.setBold(f.Bold);
  q.setItalic(f.Italic);
  q.setUnderline(f.Underline);
  return q;
}

// Each colour goes to several palette roles because different kinds of widgets paint with
// different ones. The palette is set even when opaque is false; that only stops the automatic fill
// of the background.
void SetColors(QWidget* w, Color back, Color fore, bool opaque) {
  QPalette p = w->palette();
  for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) p.setColor(role, ToQColor(back));
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) p.setColor(role, ToQColor(fore));
  w->setPalette(p);
  w->setAutoFillBackground(opaque);
}

Backend::Backend(UiContext& ui) : ui_(ui) {
  // Qt allows one application object per process, so an existing one is used and app_ then stays
  // empty; Backend owns only an application it made itself.
  if (!QApplication::instance()) app_ = std::make_unique<QApplication>(argc_, argv_);
  wake_.setSingleShot(true);
}

Backend::~Backend() = default;

// The control's address is kept on the widget as a plain number, which ControlOf turns back into a
// pointer in eventFilter. The widget does not own the control, so the control must live as long as
// events can arrive for the widget.
void Backend::Attach(QWidget* w, Control* c) {
  w->setProperty("kvxControl", QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(c)));
  w->installEventFilter(this);
}

void Backend::AttachForm(QWidget* w, Form* f) {
  w->setProperty("kvxForm", QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(f)));
  w->installEventFilter(this);
}

void Backend::Process(bool wait, int timeoutMs) {
  if (!wait) {
    QApplication::processEvents(QEventLoop::AllEvents);
    return;
  }
  // The timer has no handler to run: its timeout is an event, which ends the wait below. A
  // negative timeout starts no timer and waits for whatever event comes next. Other events end the
  // wait early, so callers must check the time again.
  if (timeoutMs >= 0) wake_.start(timeoutMs);
  QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  wake_.stop();
}

namespace {

int ShiftOf(Qt::KeyboardModifiers m) {
  return ((m & Qt::ShiftModifier) ? vbShiftMask : 0) | ((m & Qt::ControlModifier) ? vbCtrlMask : 0) |
         ((m & Qt::AltModifier) ? vbAltMask : 0);
}

int ButtonOf(Qt::MouseButtons b) {
  return ((b & Qt::LeftButton) ? vbLeftButton : 0) | ((b & Qt::RightButton) ? vbRightButton : 0) |
         ((b & Qt::MiddleButton) ? vbMiddleButton : 0);
}

// The key code a window sees for a key (letters upper case, digits, F-keys).
int KeyCodeOf(const QKeyEvent* k) {
  const int key = k->key();
  // F1 gives 112 and F12 gives 123.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return 112 + (key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Delete: return 46;
    // Qt's key values below 128 are the character codes with letters in upper case, so the A key
    // gives 65 with or without Shift. Other keys give 0, for which eventFilter raises no KeyDown.
    default: return (key < 128) ? key : 0;
  }
}

}  // namespace

// Handles mouse events that belong to the form itself and not to a control. Positions go from
// pixels to twips and then to the form's own scale. The result is false throughout, so Qt still
// processes the event after the handlers.
bool Backend::FormInput(QObject* o, QEvent* e, Form& f) {
  auto* me = dynamic_cast<QMouseEvent*>(e);
  if (!me) return false;
  const double x = f.XFromTwips(Twips(me->position().x())), y = f.YFromTwips(Twips(me->position().y()));
  const int shift = ShiftOf(me->modifiers());
  switch (e->type()) {
    case QEvent::MouseButtonPress:
      if (f.MouseDown) f.MouseDown(ButtonOf(me->button()), shift, x, y);
      break;
    case QEvent::MouseButtonRelease:
      if (f.MouseUp) f.MouseUp(ButtonOf(me->button()), shift, x, y);
      if (f.Click) f.Click();
      break;
    case QEvent::MouseButtonDblClick:
      if (f.DblClick) f.DblClick();
      break;
    case QEvent::MouseMove:
      // A move event has no button of its own, so the set of buttons held down is passed here
      // instead of button().
      if (f.MouseMove) f.MouseMove(ButtonOf(me->buttons()), shift, x, y);
      break;
    default: break;
  }
  return false;
}

// Finds the control or form an event belongs to and calls its handlers before the widget sees the
// event. Returning true keeps the event from the widget; false lets Qt carry on with it, so typing
// and clicking still work as usual.
bool Backend::eventFilter(QObject* o, QEvent* e) {
  const auto type = e->type();
  const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                     type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
  const bool key = type == QEvent::KeyPress;
  const bool focus = type == QEvent::FocusIn || type == QEvent::FocusOut;
  // Paints, resizes and the like leave here, before the property lookups.
  if (!mouse && !key && !focus && type != QEvent::Close) return false;
  Control* c = Access::ControlOf(o);
  // A control leads to its parent form, so disabling the form also stops the input of its
  // controls.
  Form* f = c ? &c->Parent() : Access::FormOf(o);
  if (!f) return false;
  if (type == QEvent::Close) {
    // The close box asks QueryUnload and hides; the window is never destroyed.
    e->ignore();
    f->Close();
    return true;
  }
  if ((mouse || key) && !f->Enabled()) return true;  // disabled: input is dropped
  if (key) {
    auto* k = static_cast<QKeyEvent*>(e);
    const int shift = ShiftOf(k->modifiers());
    // Alt with a printable key is tried as an access key first. When no control answers to it, the
    // key goes on to the handlers like any other.
    if ((k->modifiers() & Qt::AltModifier) && k->key() < 128 && k->key() > 32) {
      if (Access::DispatchAccessKey(*f, char(k->key()))) return true;
    }
    int code = KeyCodeOf(k);
    const QString text = k->text();
    int ascii = text.size() == 1 ? text.at(0).unicode() : 0;
    // A character above 255 raises no KeyPress, but the key can still reach the widget.
    if (ascii > 255) ascii = 0;
    if (f->KeyPreview()) {
      if (f->KeyDown && code) f->KeyDown(code, shift);
      if (f->KeyPress && ascii) f->KeyPress(ascii);
      // A code or character that the event had and that is 0 now was cleared by a form handler:
      // the key is dropped before the control or the widget sees it. The test below 256 leaves out
      // characters that were set to 0 above and not by a handler.
      if ((code == 0 && KeyCodeOf(k) != 0) || (text.size() == 1 && ascii == 0 && text.at(0).unicode() < 256)) return true;
    }
    if (c) {
      // Taken after the form's handlers, so that a key without a character is not mistaken for one
      // that the control's KeyPress cleared.
      const int before = ascii;
      if (c->KeyDown && code) c->KeyDown(code, shift);
      if (c->KeyPress && ascii) c->KeyPress(ascii);
      if (before && ascii == 0) return true;  // the handler swallowed the key
    }
    return false;
  }
  if (focus) {
    // Only the control's main widget counts; focus events of another object that carries the same
    // control raise nothing.
    if (!c || o != Access::WidgetOf(*c)) return false;
    if (type == QEvent::FocusIn && c->GotFocus) c->GotFocus();
    if (type == QEvent::FocusOut && c->LostFocus) c->LostFocus();
    return false;
  }
  if (!c) return FormInput(o, e, *f);
  auto* me = static_cast<QMouseEvent*>(e);
  QWidget* w = Access::WidgetOf(*c);
  if (!w) return false;
  // The event may come from another widget than the control's main one, so the position goes
  // through screen coordinates into the main widget. The origin is then taken off and the rest
  // converted to the control's own units.
  const QPoint p = w->mapFromGlobal(me->globalPosition().toPoint());
  const int origin = Access::MouseOrigin(*c);
  const double x = Access::MouseX(*c, Twips(p.x() - origin)), y = Access::MouseY(*c, Twips(p.y() - origin));
  const int shift = ShiftOf(me->modifiers());
  // The grid gets the position in widget pixels before any handler runs, so the handlers below
  // find it already told of the press or move.
  if (auto* g = dynamic_cast<FlexGrid*>(c)) {
    Access::GridMouse(*g, p.x(), p.y(), type == QEvent::MouseButtonPress);
  }
  switch (type) {
    case QEvent::MouseButtonPress:
      if (c->MouseDown) c->MouseDown(ButtonOf(me->button()), shift, x, y);
      if (me->button() == Qt::LeftButton && c->DragMode() == 1) c->Drag(1);
      // When a drag of this control is under way by now, the point where it was gripped is kept,
      // in twips from the widget's corner.
      if (dragSource == c) {
        dragOffsetX = Twips(p.x());
        dragOffsetY = Twips(p.y());
      }
      break;
    case QEvent::MouseButtonRelease: {
      if (dragSource) {
        Control* source = dragSource;
        // Cleared before DragDrop runs, so a handler that processes events or starts another drag
        // does not meet the finished one.
        dragSource = nullptr;
        QWidget* under = QApplication::widgetAt(me->globalPosition().toPoint());
        Control* target = nullptr;
        // The widget under the pointer may be an inner part of a control, so the search climbs
        // through the parents to the first one that carries a control.
        for (QWidget* u = under; u && !target; u = u->parentWidget()) target = Access::ControlOf(u);
        if (target && target->DragDrop) {
          const QPoint tp = Access::WidgetOf(*target)->mapFromGlobal(me->globalPosition().toPoint()) -
                            QPoint(Access::MouseOrigin(*target), Access::MouseOrigin(*target));
          target->DragDrop(*source, Access::MouseX(*target, Twips(tp.x())), Access::MouseY(*target, Twips(tp.y())));
        }
        // A release that ends a drag is used up here, with or without a target: it raises neither
        // MouseUp nor Click.
        return true;
      }
      if (c->MouseUp) c->MouseUp(ButtonOf(me->button()), shift, x, y);
      // Releasing outside the widget gives MouseUp but no Click, so a press can be called off by
      // moving away.
      if (Access::ClickFromMouse(*c) && w->rect().contains(p) && c->Click) c->Click();
      break;
    }
    case QEvent::MouseButtonDblClick:
      if (c->DblClick) c->DblClick();
      break;
    case QEvent::MouseMove:
      if (c->MouseMove) c->MouseMove(ButtonOf(me->buttons()), shift, x, y);
      break;
    default: break;
  }
  return false;
}

Control* Access::ControlOf(QObject* o) {
  const QVariant v = o->property("kvxControl");
  return v.isValid() ? reinterpret_cast<Control*>(v.value<quintptr>()) : nullptr;
}

Form* Access::FormOf(QObject* o) {
  const QVariant v = o->property("kvxForm");
  return v.isValid() ? reinterpret_cast<Form*>(v.value<quintptr>()) : nullptr;
}

// Works the first visible, enabled control, in the order of controls_, whose caption marks the
// key, and returns whether there was one. Buttons and option buttons are set; a check box at 1
// goes to 0 and at any other value to 1.
bool Access::DispatchAccessKey(Form& f, char key) {
  const char want = char(std::toupper(static_cast<unsigned char>(key)));
  // The first single "&" decides, and a doubled one is skipped as a literal: "Save && E&xit"
  // answers to X. A trailing "&" marks nothing.
  auto hasKey = [&](const std::string& caption) {
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
      if (caption[i] != '&') continue;
      if (caption[i + 1] == '&') {
        ++i;
        continue;
      }
      return std::toupper(static_cast<unsigned char>(caption[i + 1])) == want;
    }
    return false;
  };
  // Access keys work wherever the control is placed, even off screen, as long
  // as it is visible and enabled.
  for (Control* c : f.controls_) {
    if (!c->Visible() || !c->EffectivelyEnabled()) continue;
    if (auto* b = dynamic_cast<CommandButton*>(c); b && hasKey(b->Caption())) {
      b->SetValue(true);
      return true;
    }
    if (auto* k = dynamic_cast<CheckBox*>(c); k && hasKey(k->Caption())) {
      k->SetValue(k->Value() == 1 ? 0 : 1);
      return true;
    }
    if (auto* o = dynamic_cast<OptionButton*>(c); o && hasKey(o->Caption())) {
      o->SetValue(true);
      return true;
    }
  }
  return false;
}

}  // namespace detail

// ---- the context ----

UiContext::UiContext(std::unique_ptr<Clock> clock)
    : clock_(clock ? std::move(clock) : std::make_unique<SystemClock>()) {}

UiContext::~UiContext() {
  forms_.clear();  // controls and widgets go before the toolkit application
  backend_.reset();
}

detail::Backend& UiContext::Backend() {
  if (!backend_) {
    // backend_ must be set before the font is: ToQFont calls ResolveFont, which calls Backend()
    // again and would otherwise make a second one without end.
    backend_ = std::make_unique<detail::Backend>(*this);
    QApplication::setFont(detail::ToQFont(*this, Font{}));
  }
  return *backend_;
}

std::vector<Form*> UiContext::Forms() const {
  std::vector<Form*> out;
  for (auto& [t, f] : forms_) out.push_back(f.get());
  return out;
}

Form* UiContext::ActiveForm() const { return shown_.empty() ? nullptr : shown_.back(); }

void UiContext::LoadForm(Form& f) {
  if (f.loaded_) return;
  f.loaded_ = true;  // before Load, so that Load may touch its own form
  if (f.Load) f.Load();
}

// Moves the form to the end of shown_, erasing it first so that it stands there once. Activate
// runs at once, but only when another form, or none, was active before.
void UiContext::FormShown(Form& f) {
  const bool wasActive = ActiveForm() == &f;
  std::erase(shown_, &f);
  shown_.push_back(&f);
  if (backend_) {
    if (QWidget* w = detail::Access::WindowOf(f)) {
      w->raise();
      w->activateWindow();
      QApplication::setActiveWindow(w);
    }
  }
  if (!wasActive && f.Activate) f.Activate();
}

void UiContext::FormHidden(Form& f) {
  const bool wasActive = ActiveForm() == &f;
  std::erase(shown_, &f);
  // An activation still waiting for this form is dropped with it. The form below gets one only if
  // the hidden form was the active one.
  std::erase(pendingActivate_, &f);
  if (wasActive && !shown_.empty()) PostActivate(*shown_.back());
}

void UiContext::PostActivate(Form& f) {
  // The window that becomes active again runs Activate from the event loop,
  // after the code that closed the other window has returned.
  if (backend_) {
    if (QWidget* w = detail::Access::WindowOf(f)) QApplication::setActiveWindow(w);
  }
  pendingActivate_.push_back(&f);
}

void UiContext::RunPosted() {
  // A modal loop whose window has closed has not returned to its caller yet;
  // the window that becomes active runs Activate only after that.
  for (Form* m : modalStack_)
    if (!m->Visible()) return;
  while (!pendingActivate_.empty()) {
    Form* f = pendingActivate_.front();
    // Taken off the queue before the call, because Activate may show or hide forms or run
    // DoEvents, all of which can change the queue.
    pendingActivate_.erase(pendingActivate_.begin());
    // Another form may have come to the front since the posting, so only the one that is active
    // now gets its call.
    if (f == ActiveForm() && f->Visible() && f->Activate) f->Activate();
  }
}

void UiContext::AddTimer(Timer* t) { timers_.push_back(t); }
void UiContext::RemoveTimer(Timer* t) { std::erase(timers_, t); }

// Gives the earliest due time, or -1 when no timer can fire. A timer whose Tick is still running
// is left out, as are those that are disabled, have no positive interval or belong to a form not
// loaded.
std::int64_t UiContext::NextTimerDue() const {
  std::int64_t next = -1;
  for (const Timer* t : timers_) {
    if (!t->enabled_ || t->interval_ <= 0 || t->running_ || !t->form_.Loaded()) continue;
    if (next < 0 || t->due_ < next) next = t->due_;
  }
  return next;
}

// Fires each due timer at most once per call. With an interval of 100, due at 1000 and called at
// 1350, a timer ticks once and is next due at 1450.
void UiContext::FireDueTimers() {
  const std::int64_t now = clock_->NowMs();
  // A Tick may add or remove timers, so the loop walks a copy and looks each pointer up in the
  // live list before using it.
  const std::vector<Timer*> snapshot = timers_;
  for (Timer* t : snapshot) {
    if (std::find(timers_.begin(), timers_.end(), t) == timers_.end()) continue;  // gone meanwhile
    if (!t->enabled_ || t->interval_ <= 0 || t->running_ || !t->form_.Loaded() || t->due_ > now) continue;
    // Missed intervals fire once, as the next interval counts from now.
    t->due_ = now + t->interval_;
    // A Tick that calls DoEvents comes back into this function; the mark keeps it from starting
    // itself again while other timers still fire.
    t->running_ = true;
    if (t->Tick) t->Tick();
    // The timer may have been removed during its own Tick, so it is looked up again before it is
    // touched.
    if (std::find(timers_.begin(), timers_.end(), t) != timers_.end()) t->running_ = false;
  }
}

void UiContext::DoEvents() {
  if (backend_) backend_->Process(false, 0);
  RunPosted();
  FireDueTimers();
}

// Waits for the next thing to happen and handles it; a negative untilMs means no limit. At time
// 1000, with a timer due at 1200 and a limit of 1150, it waits at most 150 ms. A toolkit event can
// end the wait sooner, so callers loop on their own condition.
bool UiContext::WaitStep(std::int64_t untilMs) {
  const std::int64_t now = clock_->NowMs();
  std::int64_t wake = NextTimerDue();
  if (untilMs >= 0 && (wake < 0 || untilMs < wake)) wake = untilMs;
  // A manual clock is not waited for in the toolkit: it is asked to sleep right up to the wake
  // time. Without a timer or a limit there is no such time, and false tells the caller to stop
  // looping.
  if (clock_->Manual()) {
    if (wake < 0) return false;  // nothing would ever happen
    if (wake > now) clock_->SleepMs(int(wake - now));
  } else if (wake < 0 || wake > now) {
    Backend().Process(true, wake < 0 ? -1 : int(wake - now));
  }
  DoEvents();
  return true;
}

// Handles no events meanwhile; SleepEvents does.
void UiContext::Sleep(int ms) { clock_->SleepMs(ms); }

void UiContext::SleepEvents(int ms) {
  // A negative time counts as 0, and events are still handled once.
  const std::int64_t end = clock_->NowMs() + std::max(ms, 0);
  DoEvents();
  while (clock_->NowMs() < end) WaitStep(end);
}

// Handles events until done() holds, and returns whether it did. A negative timeout waits without
// limit, and 0 handles events once and tests once. The condition is asked before the deadline, so
// one met just in time still counts.
bool UiContext::WaitUntil(const std::function<bool()>& done, int timeoutMs) {
  const std::int64_t end = timeoutMs < 0 ? -1 : clock_->NowMs() + timeoutMs;
  DoEvents();
  while (!done()) {
    if (end >= 0 && clock_->NowMs() >= end) return false;
    if (!WaitStep(end)) return done();
  }
  return true;
}

void UiContext::Run() {
  // A quit asked for in an earlier run must not end this one.
  quit_ = false;
  DoEvents();
  while (!quit_ && !shown_.empty()) {
    if (!WaitStep(-1)) break;
  }
}

// Returns once the form is no longer visible, on quit, or when WaitStep has nothing to wait for.
void UiContext::RunModal(Form& f) {
  modalStack_.push_back(&f);
  struct Pop {
    std::vector<Form*>& stack;
    // Popping in a destructor keeps the stack right on every way out, an exception from a handler
    // included; a form left on it would hold up RunPosted for as long as it is hidden.
    ~Pop() { stack.pop_back(); }
  } pop{modalStack_};
  // With an answerer there is no loop: it may close the form itself, one pass of events follows,
  // and a form still open is reported and hidden, so the caller is not kept waiting.
  if (answerer_) {
    answerer_->ModalShown(f);
    if (f.Visible()) DoEvents();
    if (f.Visible()) {
      answerer_->ModalLeftOpen(f);
      f.Hide();
    }
    return;
  }
  DoEvents();
  while (f.Visible() && !quit_) {
    if (!WaitStep(-1)) break;
  }
}

// The style packs two picks: the bits under 0x70 choose the icon and the low three the buttons, so
// 0x24 splits into 0x20 and 4. A button pick not listed gives OK alone.
int UiContext::MsgBox(const std::string& prompt, int style, const std::string& title) {
  if (answerer_) return answerer_->MsgBox(prompt, style, title);
  // Called for its effect: Qt needs the application object before a widget or screen is used.
  Backend();
  QMessageBox box;
  box.setWindowTitle(detail::ToQt(title.empty() ? std::string("Korvex Hockey") : title));
  box.setText(detail::ToQt(prompt));
  switch (style & 0x70) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  struct Choice {
    QMessageBox::StandardButton button;
    int answer;
  };
  std::vector<Choice> choices;
  switch (style & 7) {
    case vbOKCancel: choices = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}}; break;
    case vbYesNoCancel:
      choices = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
      break;
    case vbYesNo: choices = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}}; break;
    default: choices = {{QMessageBox::Ok, vbOK}}; break;
  }
  QMessageBox::StandardButtons buttons;
  for (auto& c : choices) buttons |= c.button;
  box.setStandardButtons(buttons);
  const int got = box.exec();
  for (auto& c : choices)
    if (got == c.button) return c.answer;
  return choices.back().answer;  // closed by the close box: the last answer (Cancel or No)
}

std::string UiContext::InputBox(const std::string& prompt, const std::string& title,
                                const std::string& defaultText) {
  // No answer becomes an empty text, as a cancelled dialog does below, so callers cannot tell
  // cancelling from an empty entry.
  if (answerer_) return answerer_->InputBox(prompt, title, defaultText).value_or("");
  Backend();
  bool ok = false;
  const QString got = QInputDialog::getText(nullptr, detail::ToQt(title), detail::ToQt(prompt), QLineEdit::Normal,
                                            detail::ToQt(defaultText), &ok);
  return ok ? detail::FromQt(got) : std::string();
}

void UiContext::Beep() {
  if (answerer_) {
    answerer_->Beep();
    return;
  }
  Backend();
  QApplication::beep();
}

double UiContext::ScreenWidth() {
  Backend();
  QScreen* s = QGuiApplication::primaryScreen();
  // Without a screen, a width of 800 pixels is assumed, in twips like the real one.
  return s ? detail::Twips(s->geometry().width()) : 800 * kTwipsPerPixel;
}

double UiContext::ScreenHeight() {
  Backend();
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? detail::Twips(s->geometry().height()) : 600 * kTwipsPerPixel;
}

namespace {

// A font name that may be asked for and what to use where it is not installed. The kind is
// compared as text in ResolveFont, so its spelling matters.
struct FontAlias {
  const char* name;
  const char* kind;  // "sans", "serif" or "mono"
  const char* replacement;
};
// Metric-compatible replacements first; the kind picks the fallback.
constexpr FontAlias kFontAliases[] = {
    {"Arial", "sans", "Liberation Sans"},         {"Helvetica", "sans", "Liberation Sans"},
    {"MS Sans Serif", "sans", "Liberation Sans"}, {"Microsoft Sans Serif", "sans", "Liberation Sans"},
    {"Tahoma", "sans", "DejaVu Sans"},            {"Verdana", "sans", "DejaVu Sans"},
    {"Segoe UI", "sans", "DejaVu Sans"},          {"Calibri", "sans", "Liberation Sans"},
    {"Arial Narrow", "sans", "Liberation Sans Narrow"}, {"Arial Black", "sans", "Liberation Sans"},
    {"Trebuchet MS", "sans", "DejaVu Sans"},      {"Times New Roman", "serif", "Liberation Serif"},
    {"Times", "serif", "Liberation Serif"},       {"Georgia", "serif", "DejaVu Serif"},
    {"Courier New", "mono", "Liberation Mono"},   {"Courier", "mono", "Liberation Mono"},
    {"Consolas", "mono", "DejaVu Sans Mono"},     {"Lucida Console", "mono", "DejaVu Sans Mono"},
    {"Terminal", "mono", "DejaVu Sans Mono"},     {"Fixedsys", "mono", "DejaVu Sans Mono"},
};

bool Installed(const QString& family) {
  return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

const FontAlias* AliasOf(const std::string& name) {
  for (const auto& a : kFontAliases)
    if (kvx::EqualsNoCase(a.name, name)) return &a;
  return nullptr;
}

}  // namespace

// Tries the name itself, then its alias's replacement, the fonts of its kind, the sans fonts and
// last the system's general font. A name without an alias counts as sans.
std::string UiContext::ResolveFont(const std::string& name) {
  auto& cache = Backend().fontCache;
  // The key is the name exactly as given, so spellings that differ in case have entries of their
  // own.
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::string out;
  if (Installed(QString::fromStdString(name))) {
    out = name;
  } else {
    const FontAlias* a = AliasOf(Trim(name));
    const std::string kind = a ? a->kind : "sans";
    std::vector<std::string> tries;
    if (a) tries.push_back(a->replacement);
    if (kind == "mono") tries.insert(tries.end(), {"Liberation Mono", "DejaVu Sans Mono"});
    if (kind == "serif") tries.insert(tries.end(), {"Liberation Serif", "DejaVu Serif"});
    tries.insert(tries.end(), {"Liberation Sans", "DejaVu Sans"});
    for (const auto& t : tries) {
      if (Installed(QString::fromStdString(t))) {
        out = t;
        break;
      }
    }
    if (out.empty()) out = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family().toStdString();
  }
  cache.emplace(name, out);
  return out;
}

// Stricter than ResolveFont: only the font itself or its direct replacement counts, not the
// general fallbacks.
bool UiContext::FontUsable(const std::string& name) {
  Backend();
  if (Installed(QString::fromStdString(name))) return true;
  const FontAlias* a = AliasOf(Trim(name));
  return a && Installed(QString::fromLatin1(a->replacement));
}

// An empty path or an image that cannot be loaded gives an empty picture, not an error, so callers
// test Empty(). The path is translated only when hostPaths_ is set.
Picture UiContext::LoadPicture(const std::string& path) {
  Backend();
  if (path.empty()) return {};
  const std::filesystem::path host =
      hostPaths_ ? hostPaths_->ToHost(path) : std::filesystem::path(path);
  auto data = std::make_shared<Picture::Data>();
  if (!data->image.load(QString::fromStdString(host.string()))) return {};
  return Picture(std::move(data));
}

Picture UiContext::PictureFromPixels(int width, int height, const std::vector<Color>& pixels) {
  Backend();
  // The product is taken in size_t so that large sizes do not overflow int. Too few pixels give an
  // empty picture; extra ones are ignored.
  if (width <= 0 || height <= 0 || pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    return {};
  auto data = std::make_shared<Picture::Data>();
  data->image = QImage(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Pixels run row by row from the top: in a picture 3 wide, x 1 and y 2 is index 7. Red is in
      // the lowest byte of a Color, so 0x0000FF becomes pure red.
      const Color c = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
      data->image.setPixel(x, y, qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                                      static_cast<int>((c >> 16) & 0xFF)));
    }
  return Picture(std::move(data));
}

}  // namespace kvx::ui
