/*
 * Implements form controls on top of Qt widgets, where the control object holds the state and the
 * widget mirrors it. A setter stores the new value and calls Changed with flags for the aspects
 * touched; SyncPeer then copies the flagged state into the widget that BuildPeer created, or has
 * it repainted. Input runs the other way: Qt signals connected in BuildPeer reach a setter or an
 * Access function, which updates the fields and then raises callbacks such as Click or Change.
 * Sync code that writes a selection or value blocks the widget's signals, so that state set by the
 * program does not come back as user input. Timer and CommonDialog have no widget of their own and
 * work through the form's UiContext.
 */
#include <QCalendarWidget>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDate>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>

#include <algorithm>
#include <filesystem>

#include "platform/files/HostPaths.h"
#include "platform/text/Basic.h"
#include "platform/ui/QtPeer.h"

namespace kvx::ui {

using detail::Access;
using detail::Px;
using detail::ToQColor;
using detail::ToQt;

// Drawing is left to the callback that a control's BuildPeer installs, and a widget without one
// paints nothing. Because the callbacks read the control's fields while painting, a changed
// control needs an update() and no copying of state.
void detail::PaintWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (paint) paint(p);
}

namespace {

// The cast is unchecked, so W has to be the class that the control's own BuildPeer created or a
// base of it, such as QCheckBox for a WholeHitButton<QCheckBox>.
template <class W>
W* As(detail::Peer& peer) {
  return static_cast<W*>(peer.widget.data());
}

// Access keys are dispatched by the layer itself, so that they reach buttons
// placed off screen and raise Click at once; the toolkit's own is removed.
void SetButtonText(QAbstractButton* b, const std::string& caption) {
  b->setText(ToQt(caption));
  // setText derives a shortcut from an ampersand in the caption, so the clearing has to come after
  // it and must be repeated for each new caption.
  b->setShortcut(QKeySequence());
}

// Hits anywhere on the control, not only on its box and text.
template <class B>
class WholeHitButton : public B {
 public:
  using B::B;

 protected:
  bool hitButton(const QPoint& p) const override { return this->rect().contains(p); }
};

// Text size in twips with a control's font.
QSizeF TextSizeTwips(UiContext& ui, const Font& f, const std::string& text) {
  // The return value is not used. The call stands before the font work because Qt's font classes
  // need an application object.
  ui.Backend();
  const QFontMetrics m(detail::ToQFont(ui, f));
  // The width is that of the widest line and the height is the line count times the font height.
  // split keeps empty parts, so an empty text still counts as one line: width 0 and one line high.
  const QStringList lines = ToQt(text).split('\n');
  double w = 0;
  for (const QString& line : lines) w = std::max(w, double(m.horizontalAdvance(line)));
  return {detail::Twips(w), detail::Twips(double(m.height()) * lines.size())};
}

}  // namespace

// ---- Label ----

Label::Label(Container& c, std::string name, int index) : Control(c, std::move(name), index) {
  SetSizeTwips(1200, 255);
}
Label::Label(const Label& d, int index)
    : Control(d, index),
      caption_(d.caption_),
      autoSize_(d.autoSize_),
      alignment_(d.alignment_),
      backStyle_(d.backStyle_),
      borderStyle_(d.borderStyle_) {}

// Measures the caption with line breaks at newlines only, which agrees with the paint callback
// leaving out word wrap while autoSize_ is set. A border takes one pixel on each side, hence two
// pixels' worth of twips in both directions.
void Label::Fit() {
  if (!autoSize_) return;
  const QSizeF s = TextSizeTwips(Ui(), Font(), caption_);
  const double border = borderStyle_ ? 2 * kTwipsPerPixel : 0;
  SetSizeTwips(s.width() + border, s.height() + border);
}

void Label::SetCaption(const std::string& c) {
  if (c == caption_) return;
  caption_ = c;
  Fit();
  Changed(kText);
}
// Switching it on fits the label at once; switching it off keeps the size it has at that moment.
void Label::SetAutoSize(bool a) {
  autoSize_ = a;
  Fit();
}
void Label::SetAlignment(int a) {
  alignment_ = a;
  Changed(kText);
}
void Label::SetBackStyle(int s) {
  backStyle_ = s;
  Changed(kText);
}
void Label::SetBorderStyle(int s) {
  borderStyle_ = s;
  Fit();
  Changed(kText);
}

void Label::BuildPeer(detail::Peer& peer) {
  auto* w = new detail::PaintWidget(Access::HolderOf(*this));
  w->setMouseTracking(true);
  // The callback is stored in the widget it captures, so w is valid whenever it runs. The control
  // itself has to outlive the widget, because its fields are read through this.
  w->paint = [this, w](QPainter& p) {
    QRect r = w->rect();
    if (backStyle_ == 1) p.fillRect(r, ToQColor(BackColor()));
    if (borderStyle_) {
      p.setPen(Qt::black);
      // A one-pixel pen draws the right and bottom edges at x + width and y + height, so the
      // rectangle is one smaller than the widget: 100 pixels wide gives columns 0 to 99. The text
      // area then shrinks by a pixel all round to stay clear of the border.
      p.drawRect(r.adjusted(0, 0, -1, -1));
      r.adjust(1, 1, -1, -1);
    }
    p.setFont(detail::ToQFont(Ui(), Font()));
    p.setPen(ToQColor(ForeColor()));
    // An alignment that is neither right nor centre is drawn at the left.
    const int h = alignment_ == vbRightJustify ? Qt::AlignRight : alignment_ == vbCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    p.drawText(r, h | Qt::AlignTop | (autoSize_ ? 0 : Qt::TextWordWrap), ToQt(caption_));
  };
  peer.widget = w;
}

void Label::SyncPeer(detail::Peer& peer, unsigned aspects) {
  Control::SyncPeer(peer, aspects);
  // A change of geometry alone needs no update here, since Qt repaints a widget that is resized.
  if (aspects & (kText | kLook)) peer.widget->update();
}

// ---- CommandButton ----

CommandButton::CommandButton(Container& c, std::string name, int index) : Control(c, std::move(name), index) {}
CommandButton::CommandButton(const CommandButton& d, int index) : Control(d, index), caption_(d.caption_) {}

void CommandButton::SetCaption(const std::string& c) {
  caption_ = c;
  Changed(kText);
}

// The button stores no value: setting true counts as a press and raises Click, setting false does
// nothing. The widget's clicked signal comes through here as well, so a press by the user and one
// by the program act alike.
void CommandButton::SetValue(bool v) {
  if (v && Click) Click();
}

void CommandButton::BuildPeer(detail::Peer& peer) {
  auto* b = new QPushButton(Access::HolderOf(*this));
  // Inside a dialog Qt would otherwise let the Enter key press this button without it having been
  // made the default.
  b->setAutoDefault(false);
  QObject::connect(b, &QPushButton::clicked, b, [this] { SetValue(true); });
  peer.widget = b;
}

void CommandButton::SyncPeer(detail::Peer& peer, unsigned aspects) {
  Control::SyncPeer(peer, aspects);
  auto* b = As<QPushButton>(peer);
  if (aspects & kText) SetButtonText(b, caption_);
  if (aspects & kLook) detail::SetColors(b, BackColor(), ForeColor(), false);
}

// ---- TextBox ----

TextBox::TextBox(Container& c, std::string name, int index) : Control(c, std::move(name), index) {
  SetBackColor(kWindowBack);
}
TextBox::TextBox(const TextBox& d, int index)
    : Control(d, index), text_(d.text_), maxLength_(d.maxLength_), locked_(d.locked_), multiLine_(d.multiLine_) {}

// The text is stored before Change is raised, so a handler reads the new value. The equality test
// also ends the recursion when a Change handler sets the same text again.
void TextBox::SetText(const std::string& t) {
  if (t == text_) return;
  text_ = t;
  Changed(kText);
  if (Change) Change();
}
void TextBox::SetMaxLength(int n) {
  maxLength_ = n;
  Changed(kContent);
}
// The lock is put on the widget alone, so the program can still replace the text through SetText.
void TextBox::SetLocked(bool l) {
  locked_ = l;
  Changed(kContent);
}
void TextBox::SetMultiLine(bool m) {
  // The kind of box is chosen when it is first drawn.
  multiLine_ = m;
}

// Takes text typed by the user. Changed is not called, because the widget already shows the text
// and writing it back could move the cursor.
void detail::Access::TextEdited(TextBox& t, const std::string& s) {
  if (s == t.text_) return;
  t.text_ = s;
  if (t.Change) t.Change();
}

void TextBox::BuildPeer(detail::Peer& peer) {
  if (multiLine_) {
    auto* e = new QPlainTextEdit(Access::HolderOf(*this));
    // QPlainTextEdit reports edits through textChanged, which also fires when the program sets the
    // text; SyncPeer therefore blocks signals around setPlainText. The single-line branch uses
    // textEdited, which fires for user edits only.
    QObject::connect(e, &QPlainTextEdit::textChanged, e,
                     [this, e] { Access::TextEdited(*this, detail::FromQt(e->toPlainText())); });
    peer.widget = e;
  } else {
    auto* e = new QLineEdit(Access::HolderOf(*this));
    QObject::connect(e, &QLineEdit::textEdited, e,
                     [this](const QString& s) { Access::TextEdited(*this, detail::FromQt(s)); });
    peer.widget = e;
  }
}

void TextBox::SyncPeer(detail::Peer& peer, unsigned aspects) {
  Control::SyncPeer(peer, aspects);
  if (aspects & kLook) detail::SetColors(peer.widget, BackColor(), ForeColor());
  if (auto* e = qobject_cast<QLineEdit*>(peer.widget)) {
    const QSignalBlocker block(e);
    // The comparison keeps the widget untouched when it already holds the text, because setText
    // would move the cursor to the end. The bitwise & binds tighter than &&, so the flag is tested
    // first and the text is fetched only when needed.
    if (aspects & kText && detail::FromQt(e->text()) != text_) e->setText(ToQt(text_));
    if (aspects & kContent) {
      // Zero or a negative length means no limit of its own, and the field then gets 32767, which
      // is also the QLineEdit default.
      e->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
      e->setReadOnly(locked_);
    }
  } else if (auto* m = qobject_cast<QPlainTextEdit*>(peer.widget)) {
    const QSignalBlocker block(m);
    if (aspects & kText && detail::FromQt(m->toPlainText()) != text_) m->setPlainText(ToQt(text_));
    if (aspects & kContent) m->setReadOnly(locked_);
  }
}

// ---- CheckBox ----

CheckBox::CheckBox(Container& c, std::string name, int index) : Control(c, std::move(name), index) {}
CheckBox::CheckBox(const CheckBox& d, int index) : Control(d, index), caption_(d.caption_), value_(d.value_) {}

void CheckBox::SetCaption(const std::string& c) {
  caption_ = c;
  Changed(kText);
}

// Accepts 0 for unchecked, 1 for checked and 2 for the partly checked look; anything else throws
// before a field is changed. Setting the present value raises no Click.
void CheckBox::SetValue(int v) {
  if (v < 0 || v > 2) throw std::out_of_range("Invalid property value");
  if (v == value_) return;
  value_ = v;
  Changed(kContent);
  if (Click) Click();
}

void CheckBox::BuildPeer(detail::Peer& peer) {
  auto* b = new WholeHitButton<QCheckBox>(Access::HolderOf(*this));
  b->setTristate(true);  // to show value 2; a click still goes between 0 and 1
  QObject::connect(b, &QCheckBox::clicked, b, [this, b] {
    // A click turns 0 into 1, 1 into 0 and 2 into 1, so the user cannot reach 2 by clicking.
    SetValue(value_ == 1 ? 0 : 1);
    // By now Qt has moved the box through its own three-state cycle, which differs from the step
    // above, so the box is set from value_. It is done after SetValue because a Click handler may
    // have changed value_ again.
    const QSignalBlocker block(b);
    b->setCheckState(value_ == 1 ? Qt::Checked : value_ == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
  });
  peer.widget = b;
}

void CheckBox::SyncPeer(detail::Peer& peer, unsigned aspects) {
  Control::SyncPeer(peer, aspects);
  auto* b = As<QCheckBox>(peer);
  if (aspects & kText) SetButtonText(b, caption_);
  if (aspects & kLook) detail::SetColors(b, BackColor(), ForeColor());
  if (aspects & kContent) {
    const QSignalBlocker block(b);
    b->setCheckState(value_ == 1 ? Qt::Checked : value_ == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
  }
}

// ---- OptionButton ----

OptionButton::OptionButton(Container& c, std::string name, int index) : Control(c, std::move(name), index) {}
// value_ is left out of the copy: copying a chosen button within its container would otherwise
// give that container two chosen ones.
OptionButton::OptionButton(const OptionButton& d, int index) : Control(d, index), caption_(d.caption_) {}

void OptionButton::SetCaption(const std::string& c) {
  caption_ = c;
  Changed(kText);
}

// Keeps at most one button on among the direct children of a container, so buttons in different
// frames form separate groups. If A is on and B is set, B turns on, A is cleared and marked
// changed, and then Click is raised once, for B. Click comes last so that its handler finds the
// group settled. Turning a button off leaves the others alone and raises nothing.
void OptionButton::SetValue(bool v) {
  if (v == value_) return;
  value_ = v;
  Changed(kContent);
  if (!v) return;
  for (Control* c : GetContainer().Children()) {
    auto* o = dynamic_cast<OptionButton*>(c);
    if (o && o != this && o->value_) {
      o->value_ = false;
      o->Changed(kContent);
    }
  }
  if (Click) Click();
}

void OptionButton::BuildPeer(detail::Peer& peer) {
  auto* b = new WholeHitButton<QRadioButton>(Access::HolderOf(*this));
  b->setAutoExclusive(false);  // the container's buttons are kept exclusive here
  QObject::connect(b, &QRadioButton::clicked, b, [this, b] {
    SetValue(true);
    // With Qt's own exclusion off, a click on a button that is already on turns its mark off.
    // SetValue(true) then sees no change and returns early, so the mark has to be put back here.
    const QSignalBlocker block(b);
    b->setChecked(value_);
  });
  peer.widget = b;
}

void OptionButton::SyncPeer(detail::Peer& peer, unsigned aspects) {
  Control::SyncPeer(peer, aspects);
  auto* b = As<QRadioButton>(peer);
  if (aspects & kText) SetButtonText(b, caption_);
  if (aspects & kLook) detail::SetColors(b, BackColor(), ForeColor());
  if (aspects & kContent) {
    const QSignalBlocker block(b);
    b->setChecked(value_);
  }
}

// ---- Frame ----

Frame::Frame(Container& c, std::string name, int index) : Control(c, std::move(name), index) {
  SetSizeTwips(2400, 1800);
}
Frame::Frame(const Frame& d, int index) : Control(d, index), caption_(d.caption_) {}

void Frame::SetCaption(const std::string& c) {
  caption_ = c;
  Changed(kText);
}

void Frame::BuildPeer(detail::Peer& peer) { peer.widget = new QGroupBox(Access::HolderOf(*this)); }

void Frame::SyncPeer(detail::Peer& peer, unsigned aspects) {
  Control::SyncPeer(peer, aspects);
  auto* g = As<QGroupBox>(peer);
  if (aspects & kText) g->setTitle(ToQt(caption_));
  if (aspects & kLook) detail::SetColors(g, BackColor(), ForeColor());
}

// ---- PictureBox ----

PictureBox::PictureBox(Container& c, std::string name, int index) : Control(c, std::move(name), index) {
  SetSizeTwips(2400, 1800);
}
PictureBox::PictureBox(const PictureBox& d, int index)
    : Control(d, index), picture_(d.picture_), borderStyle_(d.borderStyle_), autoRedraw_(d.autoRedraw_) {}

// Takes the inner offset off at both sides, so an offset of 2 pixels costs 4 pixels' worth of
// twips. A box narrower than its borders has an inner width of 0 and not a negative one.
double PictureBox::InnerWidthTwips() const { return std::max(0.0, WidthTwips() - 2 * InnerOffsetPx() * kTwipsPerPixel); }
double PictureBox::InnerHeightTwips() const {
  return std::max(0.0, HeightTwips() - 2 * InnerOffsetPx() * kTwipsPerPixel);
}

void PictureBox::SetPicture(const ui::Picture& p) {
  picture_ = p;
  Changed(kContent);
}
void PictureBox::SetBorderStyle(int s) {
  borderStyle_ = s;
  // The border lies inside the box's outer edge, so a new style counts as a change of geometry as
  // well as of content, and the children are restacked after the style is stored.
  Changed(kGeometry | kContent);
  RestackChildren();
}

// The text is recorded and not drawn, so that each repaint can draw it again; the list grows until
// Cls empties it. The position is converted to twips now, so a later change of scale does not move
// the text, and the colour is the one in force at this moment. Afterwards the cursor goes to the
// left edge, one text height lower, where the next Print begins.
void PictureBox::Print(const std::string& text) {
  printed_.push_back({XToTwips(currentX_), YToTwips(currentY_), text, Font(), ForeColor()});
  currentY_ += TextHeight(text);
  currentX_ = ScaleLeft();
  Changed(kContent);
}

void PictureBox::Cls() {
  printed_.clear();
  currentX_ = ScaleLeft();
  currentY_ = ScaleTop();
  Changed(kContent);
}

// Measured in twips with the current font, then converted to the box's own scale units, the same
// units that currentX_ and currentY_ use.
double PictureBox::TextWidth(const std::string& text) const {
  return WidthFromTwips(TextSizeTwips(Ui(), Font(), text).width());
}
double PictureBox::TextHeight(const std::string& text) const {
  return HeightFromTwips(TextSizeTwips(Ui(), Font(), text).height());
}

void PictureBox::BuildPeer(detail::Peer& peer) {
  auto* w = new detail::PaintWidget(Access::HolderOf(*this));
  w->setMouseTracking(true);
  w->paint = [this, w](QPainter& p) {
    const int off = InnerOffsetPx();
    // The order of painting is the stacking order: background, picture, printed texts from oldest
    // to newest, and the border on top, where a large picture cannot cover it.
    p.fillRect(w->rect(), ToQColor(BackColor()));
    if (const auto* d = picture_.Get(); d && !d->image.isNull()) p.drawImage(off, off, d->image);
    for (const Printed& t : printed_) {
      const QFont f = detail::ToQFont(Ui(), t.font);
      p.setFont(f);
      p.setPen(ToQColor(t.color));
      const QFontMetrics m(f);
      // drawText with a point takes the baseline, while t.y is the top of the text, so the ascent
      // is added. With an offset of 2, a top at 20 pixels and an ascent of 12, the baseline is at
      // 34.
      p.drawText(off + Px(t.x), off + Px(t.y) + m.ascent(), ToQt(t.text));
    }
    // Two nested one-pixel rectangles, the inner one darker, make a border two pixels thick.
    if (borderStyle_) {
      p.setPen(QColor(128, 128, 128));
      p.drawRect(w->rect().adjusted(0, 0, -1, -1));
      p.setPen(QColor(64, 64, 64));
      p.drawRect(w->rect().adjusted(1, 1, -2, -2));
    }
  };
  peer.widget = w;
}

void PictureBox::SyncPeer(detail::Peer& peer, unsigned aspects) {
  Control::SyncPeer(peer, aspects);
  peer.widget->update();
}

// ---- TabStrip ----

TabStrip::TabStrip(Container& c, std::string name, int index) : Control(c, std::move(name), index) {
  SetSizeTwips(4800, 3000);
}
TabStrip::TabStrip(const TabStrip& d, int index)
    : Control(d, index), captions_(d.captions_), shown_(d.shown_), tab_(d.tab_), tabHeight_(d.tabHeight_) {}

// Existing tabs keep their captions and visibility; added ones are visible and named by zero-based
// index, so going from 3 to 5 adds "Tab 3" and "Tab 4". The arrays are resized before SetTab is
// called, since SetTab checks against the new count. Cutting 5 tabs to 3 while tab 4 is current
// selects tab 2 and raises Click with 4, an index that no longer exists.
void TabStrip::SetTabs(int n) {
  if (n < 1) throw std::out_of_range("Invalid property value");
  const int old = Tabs();
  captions_.resize(n);
  shown_.resize(n, true);
  for (int i = old; i < n; ++i) captions_[i] = "Tab " + std::to_string(i);
  if (tab_ >= n) SetTab(n - 1);
  Changed(kContent);
}

// tab_ is set before the children are told of the page change, so they can compare against the new
// page. Click comes last and carries the index of the tab that was left.
void TabStrip::SetTab(int t) {
  if (t < 0 || t >= Tabs()) throw std::out_of_range("Invalid property value");
  if (t == tab_) return;
  const int previous = tab_;
  tab_ = t;
  Changed(kContent);
  for (Control* c : Children()) Access::PageChanged(*c);
  if (Click) Click(previous);
}

void TabStrip::SetTabCaption(int t, const std::string& c) {
  captions_.at(t) = c;
  Changed(kContent);
}
void TabStrip::SetTabVisible(int t, bool v) {
  shown_.at(t) = v;
  Changed(kContent);
}
void TabStrip::SetTabHeight(double h) {
  tabHeight_ = std::round(h);
  Changed(kContent);
}

void TabStrip::BuildPeer(detail::Peer& peer) {
  auto* w = new detail::PaintWidget(Access::HolderOf(*this));
  w->paint = [this, w](QPainter& p) {
    p.fillRect(w->rect(), ToQColor(BackColor()));
    p.setPen(QColor(128, 128, 128));
    // The page frame starts where the tab bar ends, and its width and height are one less so that
    // the right and bottom lines fall inside the widget.
    p.drawRect(QRect(0, Px(tabHeight_), w->width() - 1, w->height() - Px(tabHeight_) - 1));
  };
  auto* bar = new QTabBar(w);
  bar->setObjectName("kvxTabs");
  bar->setExpanding(false);
  // QTabBar reports -1 when it has no current tab, which is not a choice by the user.
  QObject::connect(bar, &QTabBar::currentChanged, bar, [this](int i) {
    if (i >= 0) Access::TabChosen(*this, i);
  });
  peer.widget = w;
}

void TabStrip::SyncPeer(detail::Peer& peer, unsigned aspects) {
  Control::SyncPeer(peer, aspects);
  auto* bar = peer.widget->findChild<QTabBar*>("kvxTabs");
  if (!bar) return;
  // Adding, removing and selecting tabs can each emit currentChanged, which would arrive at
  // TabChosen as if the user had picked a tab.
  const QSignalBlocker block(bar);
  if (aspects & kLook) bar->setFont(detail::ToQFont(Ui(), Font()));
  if (aspects & (kContent | kGeometry)) {
    while (bar->count() > Tabs()) bar->removeTab(bar->count() - 1);
    while (bar->count() < Tabs()) bar->addTab(QString());
    for (int i = 0; i < Tabs(); ++i) {
      bar->setTabText(i, ToQt(captions_[i]));
      bar->setTabVisible(i, shown_[i]);
    }
    // Selected after the tabs have been added, removed, shown or hidden, because those steps can
    // move the bar's current tab by themselves.
    bar->setCurrentIndex(tab_);
    bar->setGeometry(0, 0, peer.widget->width(), Px(tabHeight_));
  }
  peer.widget->update();
}

// ---- lists ----

const std::string& ListControl::List(int i) const {
  // The result is a reference, so a missing row needs a string that outlives the call. A reference
  // to a real row is good only until the list next changes.
  static const std::string kNone;  // constant: the text of a row that does not exist
  return (i >= 0 && i < ListCount()) ? items_[i] : kNone;
}

// A negative index lets the list choose the place: the end, or the sorted position when sorted_ is
// set. An index from 0 to the count is used as given, even in a sorted list, and a larger one
// throws before anything is changed. items_ and data_ grow together so that a row has the same
// index in both.
void ListControl::AddItem(const std::string& item, int index) {
  if (index < 0 || index > ListCount()) {
    if (index > ListCount()) throw std::out_of_range("Invalid procedure call or argument");
    index = ListCount();
    if (sorted_) {
      // The search ignores case and lands after equal entries, so duplicates stay in the order
      // they were added. With "Apple" and "cherry" present, "Banana" gets index 1. It relies on
      // the rows already being in this order.
      index = int(std::upper_bound(items_.begin(), items_.end(), item,
                                   [](const std::string& a, const std::string& b) { return UCase(a) < UCase(b); }) -
                  items_.begin());
    }
  }
  items_.insert(items_.begin() + index, item);
  data_.insert(data_.begin() + index, 0);
  newIndex_ = index;
  // Keeps the same row chosen: with row 2 chosen, an insertion at 1 moves the index to 3. The
  // value -1 for no choice is below any valid index and stays.
  if (listIndex_ >= index) ++listIndex_;
  ItemInserted(index);
  Changed(kContent);
}

// Removing the chosen row leaves none chosen; removing one above it moves the index down, so with
// row 3 chosen, taking out row 1 gives 2. ItemRemoved runs before Changed, so that a list with
// data of its own per row has it lined up again first.
void ListControl::RemoveItem(int index) {
  if (index < 0 || index >= ListCount()) throw std::out_of_range("Invalid procedure call or argument");
  items_.erase(items_.begin() + index);
  data_.erase(data_.begin() + index);
  if (listIndex_ == index)
    listIndex_ = -1;
  else if (listIndex_ > index)
    --listIndex_;
  ItemRemoved(index);
  Changed(kContent);
}

void ListControl::Clear() {
  items_.clear();
  data_.clear();
  listIndex_ = -1;
  ItemsCleared();
  Changed(kContent);
}

void ListControl::SetList(int i, const std::string& text) {
  if (i < 0 || i >= ListCount()) throw std::out_of_range("Invalid procedure call or argument");
  items_[i] = text;
  Changed(kContent);
}

// The value -1 clears the choice. ListIndexChanged runs before Click, so state derived from the
// row, such as a combo box's text, is already right when the handler reads it.
void ListControl::SetListIndex(int i) {
  if (i < -1 || i >= ListCount()) throw std::out_of_range("Invalid property value");
  if (i == listIndex_) return;
  listIndex_ = i;
  ListIndexChanged();
  Changed(kText);
  if (Click) Click();
}

namespace {
// Clearing and refilling moves the widget's current row, and the connected slots would take that
// for a choice by the user. The selection is lost in the process, so callers set it again
// afterwards.
void FillListWidget(QListWidget* l, const std::vector<std::string>& items) {
  const QSignalBlocker block(l);
  l->clear();
  for (const auto& s : items) l->addItem(ToQt(s));
}
}  // namespace

// ---- ListBox ----

ListBox::ListBox(Container& c, std::string name, int index) : ListControl(c, std::move(name), index) {
  SetBackColor(kWindowBack);
  SetSizeTwips(1800, 1200);
}
ListBox::ListBox(const ListBox& d, int index) : ListControl(d, index), multiSelect_(d.multiSelect_) {
  sorted_ = d.sorted_;
}

void ListBox::SetMultiSelect(int m) {
  multiSelect_ = m;
  Changed(kContent);
}

// With multiSelect_ at 0 the answer comes from listIndex_ and selected_ is not consulted.
// Otherwise selected_ decides; it may be shorter than the list, and rows past its end count as not
// selected.
bool ListBox::Selected(int i) const {
  if (i < 0 || i >= ListCount()) throw std::out_of_range("Invalid property value");
  if (multiSelect_ == 0) return i == listIndex_;
  return i < int(selected_.size()) && selected_[i];
}

// In single mode this becomes a change of listIndex_, and clearing a row that is not the chosen
// one does nothing. In the multiple modes the flags are first extended to the length of the list;
// listIndex_ then moves to the row whether it was selected or cleared.
void ListBox::SetSelected(int i, bool s) {
  if (i < 0 || i >= ListCount()) throw std::out_of_range("Invalid property value");
  if (multiSelect_ == 0) {
    if (s)
      SetListIndex(i);
    else if (i == listIndex_)
      SetListIndex(-1);
    return;
  }
  selected_.resize(items_.size(), false);
  if (selected_[i] == s) return;
  selected_[i] = s;
  listIndex_ = i;
  Changed(kText);
  if (Click) Click();
}

int ListBox::SelCount() const {
  if (multiSelect_ == 0) return listIndex_ >= 0 ? 1 : 0;
  return int(std::count(selected_.begin(), selected_.end(), true));
}

void ListBox::SetTopIndex(int t) {
  // The inner max keeps the upper bound at 0 for an empty list, since clamp requires low not above
  // high. With 5 rows, a request for 9 gives 4.
  topIndex_ = std::clamp(t, 0, std::max(0, ListCount() - 1));
  Changed(kText);
}

const std::string& ListBox::Text() const { return List(listIndex_); }

// Nothing to carry over: Text reads the row through listIndex_ each time.
void ListBox::ListIndexChanged() {}

void ListBox::ItemInserted(int i) {
  // Shifts the flags so that they stay with their rows: {true, false} with a row inserted at 0
  // becomes {false, true, false}. If the new row lies past the end of the flags, no entry is
  // needed, because missing flags read as false.
  if (i <= int(selected_.size())) selected_.insert(selected_.begin() + std::min(i, int(selected_.size())), false);
}
void ListBox::ItemRemoved(int i) {
  if (i < int(selected_.size())) selected_.erase(selected_.begin() + i);
}
void ListBox::ItemsCleared() { selected_.clear(); }

// Brings the widget's selection into the list. Single mode goes through SetListIndex, which raises
// Click if the row differs. The multiple modes rebuild all flags from the selected items and
// compare them with the stored ones, so a report that changes nothing raises nothing. Both fields
// are stored before Click, and Changed is not called there because the widget already shows the
// result.
void detail::Access::ListClicked(ListBox& l, int row, bool, bool) {
  auto* w = qobject_cast<QListWidget*>(WidgetOf(l));
  if (!w) return;
  if (l.multiSelect_ == 0) {
    l.SetListIndex(row);
    return;
  }
  std::vector<bool> now(l.items_.size(), false);
  for (QListWidgetItem* it : w->selectedItems()) now[w->row(it)] = true;
  l.selected_.resize(l.items_.size(), false);
  if (now == l.selected_ && row == l.listIndex_) return;
  l.selected_ = now;
  l.listIndex_ = row;
  if (l.Click) l.Click();
}

void ListBox::BuildPeer(detail::Peer& peer) {
  auto* l = new QListWidget(Access::HolderOf(*this));
  QObject::connect(l, &QListWidget::itemSelectionChanged, l,
                   [this, l] { Access::ListClicked(*this, l->currentRow(), false, false); });
  l->viewport()->setMouseTracking(true);
  peer.widget = l;
}

void ListBox::SyncPeer(detail::Peer& peer, unsigned aspects) {
  Control::SyncPeer(peer, aspects);
  auto* l = As<QListWidget>(peer);
  if (aspects & kLook) detail::SetColors(l, BackColor(), ForeColor());
  if (aspects & kContent) {
    // Mode 1 toggles rows one by one; other values above 0 give extended selection, with Shift and
    // Ctrl.
    l->setSelectionMode(multiSelect_ == 0   ? QAbstractItemView::SingleSelection
                        : multiSelect_ == 1 ? QAbstractItemView::MultiSelection
                                            : QAbstractItemView::ExtendedSelection);
    FillListWidget(l, items_);
  }
  // Runs for kContent as well, because the refill above has dropped the selection and the scroll
  // position.
  if (aspects & (kContent | kText)) {
    const QSignalBlocker block(l);
    // NoUpdate moves the current row without selecting it, so the loop below alone decides which
    // rows are selected.
    l->setCurrentRow(listIndex_, QItemSelectionModel::NoUpdate);
    for (int i = 0; i < l->count(); ++i) l->item(i)->setSelected(Selected(i));
    if (topIndex_ < l->count()) l->scrollToItem(l->item(topIndex_), QAbstractItemView::PositionAtTop);
  }
}

// ---- ComboBox ----

ComboBox::ComboBox(Container& c, std::string name, int index) : ListControl(c, std::move(name), index) {
  SetBackColor(kWindowBack);
  SetSizeTwips(1800, 315);
}
ComboBox::ComboBox(const ComboBox& d, int index) : ListControl(d, index), style_(d.style_), text_(d.text_) {
  sorted_ = d.sorted_;
}

void ComboBox::SetStyle(int s) {
  style_ = s;
  Changed(kContent);
}

// With style 2 the text can only name an existing row: the first match without regard to case is
// chosen, and the text becomes that row's spelling. With rows "Red" and "Blue", "blue" chooses row
// 1 and the text reads "Blue". That path raises Click through SetListIndex and not Change; the
// other styles store the text as given and raise Change.
void ComboBox::SetText(const std::string& t) {
  if (style_ == 2) {
    for (int i = 0; i < ListCount(); ++i)
      if (EqualsNoCase(items_[i], t)) {
        SetListIndex(i);
        return;
      }
    return;  // a list-only combo cannot hold other text
  }
  if (t == text_) return;
  text_ = t;
  Changed(kText);
  if (Change) Change();
}

// Losing the choice clears the text only in a list-only combo; an editable one keeps what its
// field holds.
void ComboBox::ListIndexChanged() {
  if (listIndex_ >= 0)
    text_ = items_[listIndex_];
  else if (style_ == 2)
    text_.clear();
}

// As with a text box, the field already shows what was typed, so the text is stored and Change
// raised without a sync.
void detail::Access::ComboEdited(ComboBox& c, const std::string& s) {
  if (s == c.text_) return;
  c.text_ = s;
  if (c.Change) c.Change();
}

void ComboBox::BuildPeer(detail::Peer& peer) {
  auto* c = new QComboBox(Access::HolderOf(*this));
  // activated fires for a choice by the user and not for setCurrentIndex. Picking the row that is
  // already chosen ends in SetListIndex without a Click.
  QObject::connect(c, &QComboBox::activated, c, [this](int i) { SetListIndex(i); });
  peer.widget = c;
}

void ComboBox::SyncPeer(detail::Peer& peer, unsigned aspects) {
  Control::SyncPeer(peer, aspects);
  auto* c = As<QComboBox>(peer);
  const QSignalBlocker block(c);
  if (aspects & kLook) detail::SetColors(c, BackColor(), ForeColor());
  if (aspects & kContent) {
    c->setEditable(style_ != 2);
    // setEditable creates or removes the inner line edit, so it is looked up after that call and
    // not in BuildPeer. A list-only combo has none.
    if (QLineEdit* e = c->lineEdit()) {
      Ui().Backend().Attach(e, this);
      QObject::connect(e, &QLineEdit::textEdited, c,
                       [this](const QString& s) { Access::ComboEdited(*this, detail::FromQt(s)); },
                       Qt::UniqueConnection);
    }
    c->clear();
    for (const auto& s : items_) c->addItem(ToQt(s));
  }
  if (aspects & (kContent | kText)) {
    // The index goes first, because setting it overwrites the edit field with the row's text.
    // text_ is written afterwards, so typed text that matches no row survives the refill.
    c->setCurrentIndex(listIndex_);
    if (c->isEditable()) c->setEditText(ToQt(text_));
  }
}

// ---- drive, folder and file lists ----

namespace {

// Without a host path mapping the path is used as it stands.
std::filesystem::path HostOf(UiContext& ui, const std::string& path) {
  if (const HostPaths* h = ui.GetHostPaths()) return h->ToHost(path);
  return std::filesystem::path(path);
}

// Returns the bare names of either the folders or the other entries, sorted without regard to
// case. A folder that cannot be opened gives an empty list, and an error while reading ends the
// loop with the names found so far; neither throws. An entry whose type cannot be read counts as
// not being a folder.
std::vector<std::string> SortedNames(const std::filesystem::path& dir, bool folders) {
  std::vector<std::string> out;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code e2;
    if (it->is_directory(e2) == folders) out.push_back(it->path().filename().string());
  }
  std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) { return UCase(a) < UCase(b); });
  return out;
}

// Follows the style of the folder: a forward slash if it holds slashes and no backslash, a
// backslash otherwise. So "/home" and "a" give "/home/a", while "c:" and "a" give "c:\a". A folder
// that already ends in a separator gets no second one.
std::string JoinPath(const std::string& folder, const std::string& name) {
  if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) return folder + name;
  return folder + (folder.find('\\') != std::string::npos || folder.find('/') == std::string::npos ? "\\" : "/") + name;
}

}  // namespace

DriveList::DriveList(Container& c, std::string name, int index) : ListControl(c, std::move(name), index) {
  SetBackColor(kWindowBack);
  SetSizeTwips(1800, 315);
  if (const HostPaths* h = c.OwnerForm().Ui().GetHostPaths()) {
    // Lists the letters whose mapped folder exists. The error_code form makes a failed check read
    // as false, so an unreachable drive is left out without an exception.
    for (char d = 'a'; d <= 'z'; ++d) {
      std::error_code ec;
      if (std::filesystem::is_directory(h->DriveFolder(d), ec)) AddItem(std::string(1, d) + ":");
    }
  }
  // At least one row has to exist, since row 0 is chosen next. listIndex_ is written directly, so
  // construction raises no Change or Click.
  if (items_.empty()) AddItem("c:");
  listIndex_ = 0;
}
// Takes over the rows that were found before and does not scan the drives again.
DriveList::DriveList(const DriveList& d, int index) : ListControl(d, index) {
  items_ = d.items_;
  data_ = d.data_;
  listIndex_ = d.listIndex_;
}

std::string DriveList::Drive() const { return List(listIndex_); }

// Only the first letter counts, in either case, so "C:\docs" chooses "c:". An empty string is
// ignored, and a letter that is not listed throws. The casts to unsigned char are needed because
// tolower is undefined for negative values.
void DriveList::SetDrive(const std::string& d) {
  if (d.empty()) return;
  for (int i = 0; i < ListCount(); ++i)
    if (std::tolower(static_cast<unsigned char>(items_[i][0])) == std::tolower(static_cast<unsigned char>(d[0]))) {
      SetListIndex(i);
      return;
    }
  throw std::out_of_range("Device unavailable");
}

// SetListIndex calls this before Click, so a new drive raises Change first and Click second.
void DriveList::ListIndexChanged() {
  if (Change) Change();
}

void DriveList::BuildPeer(detail::Peer& peer) {
  auto* c = new QComboBox(Access::HolderOf(*this));
  QObject::connect(c, &QComboBox::activated, c, [this](int i) { SetListIndex(i); });
  peer.widget = c;
}

void DriveList::SyncPeer(detail::Peer& peer, unsigned aspects) {
  Control::SyncPeer(peer, aspects);
  auto* c = As<QComboBox>(peer);
  const QSignalBlocker block(c);
  if (aspects & kContent) {
    c->clear();
    for (const auto& s : items_) c->addItem(ToQt(s));
  }
  c->setCurrentIndex(listIndex_);
}

DirList::DirList(Container& c, std::string name, int index) : ListControl(c, std::move(name), index) {
  SetBackColor(kWindowBack);
  SetSizeTwips(1800, 1500);
}
// The rows come from reading the folder again, not from the other list.
DirList::DirList(const DirList& d, int index) : ListControl(d, index), path_(d.path_) { Fill(); }

// Reads the folder through its host path but builds the rows as full paths in the form of path_,
// so a row can be handed straight to SetPath. The choice is dropped without a Click.
void DirList::Fill() {
  items_.clear();
  data_.clear();
  listIndex_ = -1;
  for (const auto& n : SortedNames(HostOf(Ui(), path_), true)) {
    items_.push_back(JoinPath(path_, n));
    data_.push_back(0);
  }
  Changed(kContent);
}

void DirList::SetPath(const std::string& p) {
  // The copy is needed: a double click passes a reference to a row of items_, which Fill clears.
  // Trailing separators are then trimmed while more than 3 characters remain, so "c:\docs\"
  // becomes "c:\docs" and the root "c:\" keeps its own. The trimmed form is what gets compared, so
  // both spellings of a folder count as the same path.
  std::string path = p;
  while (path.size() > 3 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  if (path == path_) return;
  path_ = path;
  Fill();
  if (Change) Change();
}

void DirList::BuildPeer(detail::Peer& peer) {
  auto* l = new QListWidget(Access::HolderOf(*this));
  QObject::connect(l, &QListWidget::currentRowChanged, l, [this](int r) { SetListIndex(r); });
  // Opening a folder replaces the whole list with its subfolders and raises Change; a single click
  // only moves the choice.
  QObject::connect(l, &QListWidget::itemDoubleClicked, l,
                   [this, l](QListWidgetItem* it) { SetPath(List(l->row(it))); });
  peer.widget = l;
}

void DirList::SyncPeer(detail::Peer& peer, unsigned aspects) {
  Control::SyncPeer(peer, aspects);
  auto* l = As<QListWidget>(peer);
  if (aspects & kContent) FillListWidget(l, items_);
  const QSignalBlocker block(l);
  l->setCurrentRow(listIndex_);
}

FileList::FileList(Container& c, std::string name, int index) : ListControl(c, std::move(name), index) {
  SetBackColor(kWindowBack);
  SetSizeTwips(1800, 1500);
}
FileList::FileList(const FileList& d, int index) : ListControl(d, index), path_(d.path_), pattern_(d.pattern_) {
  Refresh();
}

bool FileList::MatchesPattern(const std::string& name, const std::string& patterns) {
  // Wildcards * and ? compared without regard to case; "*.*" takes every file.
  std::function<bool(const char*, const char*)> match = [&](const char* p, const char* s) -> bool {
    // When the pattern is used up the name must be too, so a pattern has to cover the whole name
    // and not just its start.
    if (!*p) return !*s;
    // A star first tries to stand for nothing, then takes one more character and tries again. For
    // "*.txt" and "a.txt" the star fails on nothing, takes "a", and the rest matches. At the end
    // of the name the second attempt is skipped, so the scan does not run past the terminating
    // zero.
    if (*p == '*') return match(p + 1, s) || (*s && match(p, s + 1));
    if (!*s) return false;
    if (*p != '?' && std::tolower(static_cast<unsigned char>(*p)) != std::tolower(static_cast<unsigned char>(*s)))
      return false;
    return match(p + 1, s + 1);
  };
  std::size_t start = 0;
  // Walks the parts between semicolons, so "*.txt; *.log" is tried as two trimmed patterns and the
  // first match is enough. The last part moves start to one past the size, which ends the loop. An
  // empty part matches nothing.
  while (start <= patterns.size()) {
    std::size_t end = patterns.find(';', start);
    if (end == std::string::npos) end = patterns.size();
    const std::string one = Trim(std::string_view(patterns).substr(start, end - start));
    // "*.*" is handled apart because its dot, taken literally, would leave out names without one,
    // such as "README".
    if (one == "*.*" || (!one.empty() && match(one.c_str(), name.c_str()))) return true;
    start = end + 1;
  }
  return false;
}

// SetPath, SetPattern and the copy constructor rebuild the rows here. An empty path gives an empty
// list without touching the disk, and the choice is dropped in either case.
void FileList::Refresh() {
  items_.clear();
  data_.clear();
  listIndex_ = -1;
  if (!path_.empty()) {
    for (const auto& n : SortedNames(HostOf(Ui(), path_), false)) {
      if (!MatchesPattern(n, pattern_)) continue;
      items_.push_back(n);
      data_.push_back(0);
    }
  }
  Changed(kContent);
}

void FileList::SetPath(const std::string& p) {
  path_ = p;
  Refresh();
}

void FileList::SetPattern(const std::string& p) {
  pattern_ = p;
  Refresh();
}

void FileList::BuildPeer(detail::Peer& peer) {
  auto* l = new QListWidget(Access::HolderOf(*this));
  QObject::connect(l, &QListWidget::currentRowChanged, l, [this](int r) { SetListIndex(r); });
  peer.widget = l;
}

void FileList::SyncPeer(detail::Peer& peer, unsigned aspects) {
  Control::SyncPeer(peer, aspects);
  auto* l = As<QListWidget>(peer);
  if (aspects & kContent) FillListWidget(l, items_);
  const QSignalBlocker block(l);
  l->setCurrentRow(listIndex_);
}

// ---- scroll bars ----

ScrollBar::ScrollBar(Container& c, std::string name, int index, bool horizontal)
    : Control(c, std::move(name), index), horizontal_(horizontal) {
  SetSizeTwips(horizontal ? 1800 : 255, horizontal ? 255 : 1800);
}
ScrollBar::ScrollBar(const ScrollBar& d, int index)
    : Control(d, index),
      horizontal_(d.horizontal_),
      min_(d.min_),
      max_(d.max_),
      value_(d.value_),
      smallChange_(d.smallChange_),
      largeChange_(d.largeChange_) {}

void ScrollBar::SetMin(int m) {
  min_ = m;
  if (value_ < std::min(min_, max_)) SetValue(std::min(min_, max_));
  Changed(kContent);
}
void ScrollBar::SetMax(int m) {
  max_ = m;
  if (value_ > std::max(min_, max_)) SetValue(std::max(min_, max_));
  Changed(kContent);
}
// min_ may be larger than max_, which turns the bar round, so the limits are put in order before
// clamp, which requires low not above high. With min 100 and max 0, a value of 120 becomes 100.
// Change is raised only if the clamped value differs from the present one.
void ScrollBar::SetValue(int v) {
  v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
  if (v == value_) return;
  value_ = v;
  Changed(kContent);
  if (Change) Change();
}
void ScrollBar::SetSmallChange(int s) {
  smallChange_ = s;
  Changed(kContent);
}
void ScrollBar::SetLargeChange(int l) {
  largeChange_ = l;
  Changed(kContent);
}

// Moves by the arrows, the track or the wheel take the ordinary SetValue route and raise Change.
// While the thumb is dragged, value_ is written directly: the widget is already there and needs no
// sync, and SetValue would raise Change at each step.
void detail::Access::ScrollMoved(ScrollBar& s, int value, bool tracking) {
  if (!tracking) {
    s.SetValue(value);
    return;
  }
  // Dragging the thumb: Scroll as it moves, Change when it is let go.
  if (value == s.value_) return;
  s.value_ = value;
  if (s.Scroll) s.Scroll();
}

void ScrollBar::BuildPeer(detail::Peer& peer) {
  auto* b = new QScrollBar(horizontal_ ? Qt::Horizontal : Qt::Vertical, Access::HolderOf(*this));
  // Holds the value at the moment the thumb was pressed, shared by the two handlers below.
  // Dragging from 10 to 25 raises one Change on release; dragging away and back to 10 raises
  // Scroll along the way but no Change.
  auto pressedAt = std::make_shared<int>(0);
  QObject::connect(b, &QScrollBar::valueChanged, b,
                   [this, b](int v) { Access::ScrollMoved(*this, v, b->isSliderDown()); });
  QObject::connect(b, &QScrollBar::sliderPressed, b, [this, pressedAt] { *pressedAt = value_; });
  QObject::connect(b, &QScrollBar::sliderReleased, b, [this, pressedAt] {
    if (value_ != *pressedAt && Change) Change();
  });
  peer.widget = b;
}

void ScrollBar::SyncPeer(detail::Peer& peer, unsigned aspects) {
  Control::SyncPeer(peer, aspects);
  auto* b = As<QScrollBar>(peer);
  const QSignalBlocker block(b);
  // The range goes in before the value, because setValue clamps to the range the widget has at
  // that moment.
  b->setRange(std::min(min_, max_), std::max(min_, max_));
  // Qt needs its minimum not above its maximum, so a reversed bar gets the ordered range and is
  // drawn the other way round.
  b->setInvertedAppearance(min_ > max_);
  b->setSingleStep(smallChange_);
  b->setPageStep(largeChange_);
  b->setValue(value_);
}

// ---- Image ----

Image::Image(Container& c, std::string name, int index) : Control(c, std::move(name), index) {}
Image::Image(const Image& d, int index)
    : Control(d, index), picture_(d.picture_), stretch_(d.stretch_), borderStyle_(d.borderStyle_) {}

void Image::SetPicture(const ui::Picture& p) {
  picture_ = p;
  // Without stretching the control takes the size of the picture; with it the control keeps its
  // size and the picture is scaled when drawn. An empty picture leaves the size alone.
  if (!stretch_ && !p.Empty()) SetSizeTwips(p.Width(), p.Height());
  Changed(kContent);
}

// The old picture is replaced in any case, so if the load yields an empty one the control ends up
// blank and the result is false.
bool Image::LoadFile(const std::string& path) {
  SetPicture(Ui().LoadPicture(path));
  return !picture_.Empty();
}

void Image::SetStretch(bool s) {
  stretch_ = s;
  Changed(kContent);
}
void Image::SetBorderStyle(int s) {
  borderStyle_ = s;
  Changed(kContent);
}

void Image::BuildPeer(detail::Peer& peer) {
  auto* w = new detail::PaintWidget(Access::HolderOf(*this));
  w->setMouseTracking(true);
  w->paint = [this, w](QPainter& p) {
    if (const auto* d = picture_.Get(); d && !d->image.isNull()) {
      if (stretch_)
        p.drawImage(w->rect(), d->image);
      else
        p.drawImage(0, 0, d->image);
    }
    if (borderStyle_) {
      p.setPen(Qt::black);
      p.drawRect(w->rect().adjusted(0, 0, -1, -1));
    }
  };
  peer.widget = w;
}

void Image::SyncPeer(detail::Peer& peer, unsigned aspects) {
  Control::SyncPeer(peer, aspects);
  peer.widget->update();
}

// ---- Shape ----

Shape::Shape(Container& c, std::string name, int index) : Control(c, std::move(name), index) {
  SetBackColor(kWhite);
}
Shape::Shape(const Shape& d, int index)
    : Control(d, index),
      kind_(d.kind_),
      fillStyle_(d.fillStyle_),
      backStyle_(d.backStyle_),
      borderWidth_(d.borderWidth_),
      borderStyle_(d.borderStyle_),
      fillColor_(d.fillColor_),
      borderColor_(d.borderColor_) {}

void Shape::SetKind(int k) {
  kind_ = k;
  Changed(kContent);
}
void Shape::SetFillStyle(int s) {
  fillStyle_ = s;
  Changed(kContent);
}
void Shape::SetFillColor(Color c) {
  fillColor_ = c;
  Changed(kContent);
}
void Shape::SetBackStyle(int s) {
  backStyle_ = s;
  Changed(kContent);
}
void Shape::SetBorderColor(Color c) {
  borderColor_ = c;
  Changed(kContent);
}
void Shape::SetBorderWidth(int w) {
  borderWidth_ = std::max(1, w);
  Changed(kContent);
}
void Shape::SetBorderStyle(int s) {
  borderStyle_ = s;
  Changed(kContent);
}

void Shape::BuildPeer(detail::Peer& peer) {
  auto* w = new detail::PaintWidget(Access::HolderOf(*this));
  w->setAttribute(Qt::WA_TransparentForMouseEvents);  // shapes take no mouse input
  w->paint = [this, w](QPainter& p) {
    // Smoothing is chosen by comparing with kOval, so it depends on the order of the kind
    // constants.
    p.setRenderHint(QPainter::Antialiasing, kind_ >= kOval);
    QRectF r = w->rect();
    if (kind_ == kSquare || kind_ == kCircle || kind_ == kRoundedSquare) {
      const double side = std::min(r.width(), r.height());
      // The equal-sided kinds use the shorter side and are centred: in a widget of 100 by 60 the
      // square is 60 wide and starts at x 20, y 0.
      r = QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    }
    const double inset = borderStyle_ ? borderWidth_ / 2.0 : 0;
    // A pen is centred on the outline, so half its width is taken off on each side to keep the
    // stroke inside the widget, plus one pixel at the right and bottom. With width 100 and a
    // border of 4, the outline runs from 2 to 97.
    r.adjust(inset, inset, -inset - (borderStyle_ ? 1 : 0) + inset * 0, -inset - (borderStyle_ ? 1 : 0) + inset * 0);
    const double radius = std::min(r.width(), r.height()) / 6;
    auto draw = [&] {
      if (kind_ == kOval || kind_ == kCircle)
        p.drawEllipse(r);
      else if (kind_ == kRoundedRectangle || kind_ == kRoundedSquare)
        p.drawRoundedRect(r, radius, radius);
      else
        p.drawRect(r);
    };
    // The fills are drawn without a pen and the outline comes last in a pass without a brush, so
    // the border is drawn once and lies on top. When both are on, the fill colour covers the back
    // colour.
    p.setPen(Qt::NoPen);
    if (backStyle_ == 1) {
      p.setBrush(ToQColor(BackColor()));
      draw();
    }
    if (fillStyle_ == 0) {
      p.setBrush(ToQColor(fillColor_));
      draw();
    }
    p.setBrush(Qt::NoBrush);
    if (borderStyle_) {
      p.setPen(QPen(ToQColor(borderColor_), borderWidth_));
      draw();
    }
  };
  peer.widget = w;
}

void Shape::SyncPeer(detail::Peer& peer, unsigned aspects) {
  Control::SyncPeer(peer, aspects);
  peer.widget->update();
}

// ---- Line ----

Line::Line(Container& c, std::string name, int index) : Control(c, std::move(name), index) { SetSizeTwips(0, 0); }
Line::Line(const Line& d, int index)
    : Control(d, index),
      x1_(d.x1_),
      y1_(d.y1_),
      x2_(d.x2_),
      y2_(d.y2_),
      borderColor_(d.borderColor_),
      borderWidth_(d.borderWidth_) {}

// The ends keep their direction while the control is moved to the box around them: from (300, 100)
// to (100, 200) gives a position of (100, 100) and a size of 200 by 100. The paint callback
// compares the ends again to find which diagonal to draw.
void Line::SetEnds(double x1, double y1, double x2, double y2) {
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
  Move(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
}
void Line::SetBorderColor(Color c) {
  borderColor_ = c;
  Changed(kContent);
}
void Line::SetBorderWidth(int w) {
  borderWidth_ = std::max(1, w);
  // The pen width also sets how far the widget reaches past the line, so its geometry has to be
  // redone.
  Changed(kGeometry | kContent);
}

void Line::BuildPeer(detail::Peer& peer) {
  auto* w = new detail::PaintWidget(Access::HolderOf(*this));
  w->setAttribute(Qt::WA_TransparentForMouseEvents);
  w->paint = [this, w](QPainter& p) {
    const int pad = borderWidth_;
    const bool flipX = x2_ < x1_, flipY = y2_ < y1_;
    const int right = w->width() - 1 - pad, bottom = w->height() - 1 - pad;
    p.setPen(QPen(ToQColor(borderColor_), borderWidth_));
    p.drawLine(flipX ? right : pad, flipY ? bottom : pad, flipX ? pad : right, flipY ? pad : bottom);
  };
  peer.widget = w;
}

void Line::SyncPeer(detail::Peer& peer, unsigned aspects) {
  Control::SyncPeer(peer, aspects);
  // The growth is added to whatever geometry the widget has, so it must follow a sync that sets
  // the geometry anew; repeated without that, it would widen the widget each time.
  if (aspects & kGeometry) {
    // The widget reaches past the ends by the pen width so thick lines are whole.
    QRect g = peer.widget->geometry();
    g.adjust(-borderWidth_, -borderWidth_, borderWidth_ + 1, borderWidth_ + 1);
    peer.widget->setGeometry(g);
  }
  peer.widget->update();
}

// ---- MonthView ----

MonthView::MonthView(Container& c, std::string name, int index) : Control(c, std::move(name), index) {
  SetSizeTwips(3600, 2700);
  const QDate today = QDate::currentDate();
  year_ = today.year();
  month_ = today.month();
  day_ = today.day();
}
MonthView::MonthView(const MonthView& d, int index)
    : Control(d, index), year_(d.year_), month_(d.month_), day_(d.day_) {}

// A date that does not exist, such as 29 February 2023, gives false and leaves the old one in
// place. Setting the present date gives true without raising SelChange.
bool MonthView::SetDate(int year, int month, int day) {
  if (!QDate::isValid(year, month, day)) return false;
  if (year == year_ && month == month_ && day == day_) return true;
  year_ = year;
  month_ = month;
  day_ = day;
  Changed(kContent);
  if (SelChange) SelChange();
  return true;
}

// The date is stored first, so SelChange comes before DateClick and a DateClick handler reads the
// new date. A click on the date already chosen still raises DateClick.
void detail::Access::DateClicked(MonthView& m, int y, int mo, int d) {
  m.SetDate(y, mo, d);
  if (m.DateClick) m.DateClick(y, mo, d);
}

void MonthView::BuildPeer(detail::Peer& peer) {
  auto* c = new QCalendarWidget(Access::HolderOf(*this));
  c->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  QObject::connect(c, &QCalendarWidget::clicked, c,
                   [this](QDate d) { Access::DateClicked(*this, d.year(), d.month(), d.day()); });
  // Catches changes made with the keyboard too. A mouse click can arrive here and through clicked;
  // the second SetDate finds the same date, so SelChange is raised once.
  QObject::connect(c, &QCalendarWidget::selectionChanged, c, [this, c] {
    const QDate d = c->selectedDate();
    SetDate(d.year(), d.month(), d.day());
  });
  peer.widget = c;
}

void MonthView::SyncPeer(detail::Peer& peer, unsigned aspects) {
  Control::SyncPeer(peer, aspects);
  auto* c = As<QCalendarWidget>(peer);
  // setSelectedDate emits selectionChanged, which would lead back into SetDate.
  const QSignalBlocker block(c);
  c->setSelectedDate(QDate(year_, month_, day_));
}

// ---- Timer ----

Timer::Timer(Form& form, std::string name, int index) : form_(form), name_(std::move(name)), index_(index) {
  form_.Ui().AddTimer(this);
}
Timer::Timer(const Timer& d, int index)
    : form_(d.form_), name_(d.name_), index_(index), interval_(d.interval_), enabled_(d.enabled_) {
  form_.Ui().AddTimer(this);
  // due_ is not copied, so the copy counts its own full interval from now.
  Restart();
}
// The context holds a plain pointer to the timer, which has to be taken back here; the form must
// therefore still exist when the timer is destroyed.
Timer::~Timer() { form_.Ui().RemoveTimer(this); }

// The due time is absolute, on the clock of NowMs: at 5000 with an interval of 250 it becomes
// 5250.
void Timer::Restart() { due_ = form_.Ui().NowMs() + interval_; }

// A negative interval becomes 0. The wait starts over even if the same interval is set again.
void Timer::SetInterval(int ms) {
  interval_ = std::max(0, ms);
  Restart();
}

// Only the step from off to on starts a new wait, so enabling a running timer again does not put
// off its due time.
void Timer::SetEnabled(bool e) {
  if (e && !enabled_) Restart();
  enabled_ = e;
}

// ---- CommonDialog ----

CommonDialog::CommonDialog(Form& form, std::string name) : form_(form), name_(std::move(name)) {}

bool CommonDialog::ShowColor() {
  UiContext& ui = form_.Ui();
  // An answerer, when present, takes the place of the dialog. An empty answer acts like Cancel:
  // the colour stays and the result is false.
  if (Answerer* a = ui.GetAnswerer()) {
    const auto got = a->ChooseColor(color_);
    if (got) color_ = *got;
    return got.has_value();
  }
  // Called ahead of the dialog for the same reason as before measuring text: Qt needs its
  // application object first.
  ui.Backend();
  const QColor c = QColorDialog::getColor(ToQColor(color_), nullptr);
  if (!c.isValid()) return false;  // Cancel: the colour stays as it was
  color_ = Rgb(c.red(), c.green(), c.blue());
  return true;
}

}  // namespace kvx::ui
