/*
 * Mirrors the stored state of forms and their menus in Qt widgets. Setters write a field and then
 * push it through SyncWindow, MenusChanged or Menu::Changed; these leave Qt alone while no window
 * exists, so a form can be set up before it is shown. Show loads the form, has Realize make the
 * widgets on the first call, and reports to the UiContext, which also runs the modal loop. An
 * action on a form's menu bar carries the address of its Menu in a property, which is how later
 * changes find it again.
 */
#include <QCursor>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QVBoxLayout>

#include "platform/ui/QtPeer.h"

namespace kvx::ui {

using detail::Px;

namespace {

// Borders and caption of a window, and the menu bar, in twips: what lies
// between a form's outer size and its inner area.
constexpr double kFrameWidth = 120, kFrameHeight = 405, kMenuBarHeight = 300;

// Paints the form's inner area: the fill comes first because it covers the whole rectangle, then
// the picture goes unscaled at the top left.
class FormClient : public QWidget {
 public:
  FormClient(Form& f, QWidget* parent) : QWidget(parent), form_(f) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), detail::ToQColor(form_.BackColor()));
    if (const auto* d = form_.Picture().Get(); d && !d->image.isNull()) p.drawImage(0, 0, d->image);
  }

 private:
  Form& form_;
};

}  // namespace

Form::Form(UiContext& ui, std::string name) : ui_(ui), name_(std::move(name)) { caption_ = name_; }

// The client widget is a Qt child of the window widget. Each Peer holds its widget through a
// QPointer, so neither is deleted twice.
Form::~Form() {
  ui_.FormHidden(*this);
  client_.reset();
  window_.reset();
}

void Form::Unregister(Control& c) { std::erase(controls_, &c); }

void Form::EnsureLoaded() { ui_.LoadForm(*this); }

double Form::InnerWidthTwips() const { return std::max(0.0, width_ - kFrameWidth); }
double Form::InnerHeightTwips() const {
  const bool bar = std::any_of(menus_.begin(), menus_.end(), [](Menu* m) { return m->Visible(); });
  return std::max(0.0, height_ - kFrameHeight - (bar ? kMenuBarHeight : 0));
}

detail::Peer* Form::ChildPeer() const { return client_.get(); }

void Form::Realize() {
  // Widgets are made once and survive Hide and Unload; later shows reuse them.
  if (window_) return;
  // Fetched before the first widget is made, since Qt needs its application object to exist by
  // then.
  auto& backend = ui_.Backend();
  window_ = std::make_unique<detail::Peer>();
  auto* win = new QWidget(nullptr);
  window_->widget = win;
  auto* layout = new QVBoxLayout(win);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* bar = new QMenuBar(win);
  bar->setObjectName("kvxMenuBar");
  layout->addWidget(bar);
  client_ = std::make_unique<detail::Peer>();
  auto* client = new FormClient(*this, win);
  client_->widget = client;
  layout->addWidget(client, 1);
  backend.AttachForm(win, this);
  backend.AttachForm(client, this);
  // Without tracking, Qt reports mouse moves only while a button is held.
  client->setMouseTracking(true);
  MenusChanged();
  SyncWindow();
  RealizeChildren();
}

void Form::SyncWindow() {
  QWidget* win = window_ ? window_->widget.data() : nullptr;
  if (!win) return;
  win->setWindowTitle(detail::ToQt(caption_));
  if (!icon_.Empty()) win->setWindowIcon(QIcon(QPixmap::fromImage(icon_.Get()->image)));
  const bool bar = std::any_of(menus_.begin(), menus_.end(), [](Menu* m) { return m->Visible(); });
  // The menu bar's height is taken off the inner height and added back here, so the window keeps
  // its size when the bar comes or goes. With a height of 7200 twips, the window gets 453 pixels
  // without a bar (6795 / 15) and 433 + 20 with one.
  const int w = Px(InnerWidthTwips()), h = Px(InnerHeightTwips()) + (bar ? Px(kMenuBarHeight) : 0);
  if (auto* mb = win->findChild<QMenuBar*>("kvxMenuBar")) {
    mb->setVisible(bar);
    mb->setFixedHeight(Px(kMenuBarHeight));
  }
  win->setGeometry(Px(left_), Px(top_), w, h);
  if (mousePointer_ == vbHourglass)
    win->setCursor(Qt::WaitCursor);
  else
    win->unsetCursor();
  if (client_ && client_->widget) client_->widget->update();
}

void Form::Show(bool modal) {
  if (modal && visible_) throw std::logic_error("Form already displayed; can't show modally");
  EnsureLoaded();
  // Must be read before Realize, which sets window_. It limits the Resize raised here to the first
  // show.
  const bool first = !window_;
  Realize();
  QWidget* win = window_->widget;
  if (!visible_) {
    win->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    visible_ = true;
    win->show();
    if (first && Resize) Resize();
  }
  ui_.FormShown(*this);
  if (modal) {
    modal_ = true;
    // Blocks until the form hides, so modal_ is true just for the length of this call.
    ui_.RunModal(*this);
    modal_ = false;
  }
}

void Form::Hide() {
  if (!visible_) return;
  visible_ = false;
  if (window_ && window_->widget) window_->widget->hide();
  ui_.FormHidden(*this);
}

// A handler refuses the close by setting cancel to anything but 0; without a handler the close
// goes ahead.
bool Form::QueryClose(int mode) {
  int cancel = 0;
  if (QueryUnload) QueryUnload(cancel, mode);
  return cancel == 0;
}

// loaded_ stays true, so Load does not run again at the next show.
void Form::Close() {
  if (QueryClose(vbFormControlMenu)) Hide();
}

void Form::Unload() {
  if (!loaded_) return;
  if (!QueryClose(vbFormCode)) return;
  Hide();
  // Cleared only once QueryUnload has agreed. The widgets stay, so the next Show runs Load again
  // but does not raise Resize itself.
  loaded_ = false;
}

void Form::SetCaption(const std::string& c) {
  caption_ = c;
  SyncWindow();
}

void Form::SetIcon(const ui::Picture& p) {
  icon_ = p;
  SyncWindow();
}

void Form::SetPicture(const ui::Picture& p) {
  picture_ = p;
  SyncWindow();
}

void Form::SetBackColor(Color c) {
  backColor_ = c;
  SyncWindow();
}

void Form::Move(double left, double top, double width, double height) {
  const double oldW = width_, oldH = height_;
  left_ = std::round(left);
  top_ = std::round(top);
  // A negative size means keep the current one, which is how SetLeft and SetTop move the form
  // without resizing it.
  if (width >= 0) width_ = std::round(width);
  if (height >= 0) height_ = std::round(height);
  SyncWindow();
  // Compares rounded sizes, so a change that rounds away raises nothing.
  if ((width_ != oldW || height_ != oldH) && loaded_ && visible_ && Resize) Resize();
}

void Form::SetMousePointer(int p) {
  mousePointer_ = p;
  SyncWindow();
}

void Form::Refresh() {
  // repaint draws before returning, whereas the update in SyncWindow waits for the event loop.
  if (client_ && client_->widget) client_->widget->repaint();
}

double Form::TextWidth(const std::string& text) {
  // Called for its side effect: font metrics need the Qt application.
  ui_.Backend();
  QFontMetrics m(detail::ToQFont(ui_, font_));
  double widest = 0;
  for (const QString& line : detail::ToQt(text).split('\n'))
    widest = std::max(widest, double(m.horizontalAdvance(line)));
  // The widest line counts. A line of 40 pixels gives 600 twips, which are then converted to the
  // form's scale.
  return WidthFromTwips(detail::Twips(widest));
}

double Form::TextHeight(const std::string& text) {
  ui_.Backend();
  QFontMetrics m(detail::ToQFont(ui_, font_));
  // One line more than there are line breaks, so empty text still has the height of one line. Two
  // lines at 14 pixels each give 28 pixels, or 420 twips.
  return HeightFromTwips(detail::Twips(m.height() * detail::ToQt(text).count('\n') + m.height()));
}

bool Form::SavePng(const std::string& path) {
  if (!client_ || !client_->widget) return false;
  // Lets pending layout and paint events finish before the picture is taken.
  QApplication::processEvents();
  return client_->widget->grab().save(QString::fromStdString(path), "PNG");
}

Control* Form::FindControl(const std::string& name, int index) const {
  for (Control* c : controls_)
    if (c->Name() == name && c->Index() == index) return c;
  return nullptr;
}

namespace {
// Searches depth first: an item is tested before its submenu, and the submenu before the next
// sibling.
Menu* FindIn(const std::vector<Menu*>& list, const std::string& name, int index) {
  for (Menu* m : list) {
    if (m->Name() == name && m->Index() == index) return m;
    if (Menu* inner = FindIn(m->Items(), name, index)) return inner;
  }
  return nullptr;
}

QString MenuText(const Menu& m) { return detail::ToQt(m.Caption()); }
}  // namespace

Menu* Form::FindMenu(const std::string& name, int index) const { return FindIn(menus_, name, index); }

void* detail::Access::MenuAction(const Menu& m) {
  QWidget* win = m.form_.window_ ? m.form_.window_->widget.data() : nullptr;
  if (!win) return nullptr;
  // Compares addresses only, so several items may share a name or caption.
  for (QAction* a : win->findChildren<QAction*>())
    if (a->property("kvxMenu").value<quintptr>() == reinterpret_cast<quintptr>(&m)) return a;
  return nullptr;
}

namespace {
void AddItems(QMenu* into, const std::vector<Menu*>& items);

QAction* MakeAction(Menu& m, QWidget* owner) {
  auto* a = new QAction(MenuText(m), owner);
  a->setProperty("kvxMenu", QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(&m)));
  a->setEnabled(m.Enabled());
  a->setVisible(m.Visible());
  // Only a checked item is checkable. This has to precede setChecked, which Qt ignores on an
  // action that is not checkable.
  a->setCheckable(m.Checked());
  a->setChecked(m.Checked());
  if (m.Caption() == "-") a->setSeparator(true);
  QObject::connect(a, &QAction::triggered, a, [&m, a] {
    a->setChecked(m.Checked());  // the window decides the check mark, not the click
    detail::Access::MenuTriggered(m);
  });
  return a;
}

void AddItems(QMenu* into, const std::vector<Menu*>& items) {
  for (Menu* m : items) {
    if (m->Items().empty()) {
      into->addAction(MakeAction(*m, into));
    } else {
      QMenu* sub = into->addMenu(MenuText(*m));
      sub->menuAction()->setProperty("kvxMenu", QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(m)));
      sub->menuAction()->setVisible(m->Visible());
      sub->setEnabled(m->Enabled());
      // An item with a submenu raises Click as the submenu is about to open, not when an entry is
      // chosen.
      QObject::connect(sub, &QMenu::aboutToShow, sub, [m] { detail::Access::MenuTriggered(*m); });
      AddItems(sub, m->Items());
    }
  }
}
}  // namespace

void Form::MenusChanged() {
  QWidget* win = window_ ? window_->widget.data() : nullptr;
  if (!win) return;
  auto* bar = win->findChild<QMenuBar*>("kvxMenuBar");
  if (!bar) return;
  bar->clear();
  // Clearing the bar only detaches its actions. Those made by MakeAction have the bar as parent
  // and would otherwise still turn up in MenuAction's search.
  for (QAction* a : win->findChildren<QAction*>())
    if (a->parent() == bar) delete a;
  for (Menu* m : menus_) {
    if (m->Items().empty()) {
      bar->addAction(MakeAction(*m, bar));
    } else {
      QMenu* sub = bar->addMenu(MenuText(*m));
      sub->menuAction()->setProperty("kvxMenu", QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(m)));
      sub->menuAction()->setVisible(m->Visible());
      sub->setEnabled(m->Enabled());
      QObject::connect(sub, &QMenu::aboutToShow, sub, [m] { detail::Access::MenuTriggered(*m); });
      AddItems(sub, m->Items());
    }
  }
}

void Form::PopupMenu(Menu& menu) {
  // An Answerer replaces the popup altogether: it names the chosen item, or null for none, and
  // that item's Click runs here.
  if (Answerer* a = ui_.GetAnswerer()) {
    if (Menu* chosen = a->PopupMenu(*this, menu); chosen && chosen->Click) chosen->Click();
    return;
  }
  ui_.Backend();
  // Runs before the entries are built, so whatever the handler changes in the menu shows in this
  // popup.
  if (menu.Click) menu.Click();
  QMenu popup;
  AddItems(&popup, menu.Items());
  popup.exec(QCursor::pos());
}

// ---- menus ----

Menu::Menu(Form& form, std::string name, int index) : form_(form), parent_(nullptr), name_(std::move(name)), index_(index) {
  caption_ = name_;
  form_.menus_.push_back(this);
  form_.MenusChanged();
}

Menu::Menu(Menu& parent, std::string name, int index)
    : form_(parent.form_), parent_(&parent), name_(std::move(name)), index_(index) {
  caption_ = name_;
  parent.items_.push_back(this);
  form_.MenusChanged();
}

// Copies the design's caption and state but neither its Click handler nor its subitems.
Menu::Menu(const Menu& design, int index)
    : form_(design.form_),
      parent_(design.parent_),
      name_(design.name_),
      index_(index),
      caption_(design.caption_),
      checked_(design.checked_),
      enabled_(design.enabled_),
      visible_(design.visible_) {
  // A new element goes after the last element of its array.
  auto& list = parent_ ? parent_->items_ : form_.menus_;
  // With items a, a, b in the list, a new a lands at position 2, before b.
  auto pos = list.begin();
  for (auto it = list.begin(); it != list.end(); ++it)
    if ((*it)->name_ == name_) pos = it + 1;
  list.insert(pos, this);
  form_.MenusChanged();
}

Menu::~Menu() {
  auto& list = parent_ ? parent_->items_ : form_.menus_;
  std::erase(list, this);
  // Orphaned subitems must not reach back into this object. When they are destroyed later, they
  // look in the form's top list, where erasing an absent entry does nothing.
  for (Menu* m : items_) m->parent_ = nullptr;
  form_.MenusChanged();
}

void Menu::Changed() {
  // Updates the existing action in place rather than rebuilding the bar. With no window there is
  // no action, and MakeAction or AddItems reads the fields later.
  if (auto* a = static_cast<QAction*>(detail::Access::MenuAction(*this))) {
    a->setText(MenuText(*this));
    a->setEnabled(enabled_);
    a->setVisible(visible_);
    a->setCheckable(checked_);
    a->setChecked(checked_);
    if (a->menu()) a->menu()->setEnabled(enabled_);
  }
  if (!parent_) form_.SyncWindow();  // the menu bar may appear or go
}

void Menu::SetCaption(const std::string& c) {
  caption_ = c;
  Changed();
}
void Menu::SetChecked(bool c) {
  checked_ = c;
  Changed();
}
void Menu::SetEnabled(bool e) {
  enabled_ = e;
  Changed();
}
void Menu::SetVisible(bool v) {
  visible_ = v;
  Changed();
}

}  // namespace kvx::ui
