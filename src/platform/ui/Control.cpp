/*
 * Controls keep geometry, look and state in their own members, and a toolkit widget, the peer,
 * mirrors them only while one is needed. Setters store the value and call Changed, which syncs an
 * existing peer or, for a state change, tries to build one. A widget can be built only once the
 * container has one for its children, so realizing runs from the outside in and unrealizing from
 * the inside out. Containers hold plain pointers to their children in z-order and convert between
 * their scale and the twips that controls store.
 */
#include <algorithm>

#include "platform/ui/QtPeer.h"

namespace kvx::ui {

using detail::Px;

// ---- Control ----

Control::Control(Container& container, std::string name, int index)
    : form_(&container.OwnerForm()), container_(&container), name_(std::move(name)), index_(index) {
  font_ = container.OwnerForm().Font();
  container.OwnerForm().Register(*this);
  // Adopt only records the pointer. No widget can be built here, because BuildPeer is still pure
  // virtual while the base constructor runs.
  container.Adopt(*this, true);
}

// The copy shares the design's form, container, tab page and position, but not its event handlers
// or widget. Being hidden, it gets a widget only after SetVisible(true).
Control::Control(const Control& design, int index)
    : form_(design.form_),
      container_(design.container_),
      name_(design.name_),
      index_(index),
      tab_(design.tab_),
      left_(design.left_),
      top_(design.top_),
      width_(design.width_),
      height_(design.height_),
      visible_(false),  // new elements of an array start hidden
      enabled_(design.enabled_),
      backColor_(design.backColor_),
      foreColor_(design.foreColor_),
      font_(design.font_),
      toolTip_(design.toolTip_),
      tag_(design.tag_),
      mousePointer_(design.mousePointer_),
      dragMode_(design.dragMode_) {
  Parent().Register(*this);
  container_->Adopt(*this, true);
}

Control::~Control() {
  if (auto* b = detail::Access::ExistingBackend(Parent().Ui()); b && b->dragSource == this) b->dragSource = nullptr;
  peer_.reset();
  // Null when the container was destroyed first. The form is still used on the next line, so it
  // must outlive its controls.
  if (container_) container_->Release(*this);
  Parent().Unregister(*this);
}

Form& Control::Parent() const { return *form_; }
UiContext& Control::Ui() const { return Parent().Ui(); }

void Control::SetContainer(Container& c, int tab) {
  if (&c.OwnerForm() != &Parent()) throw std::logic_error("A control stays on its own form");
  // The old widget belongs to the old container, so it goes before the move and is built anew
  // afterwards. The twips in left_ and top_ are kept, so Left() may read differently under the new
  // scale.
  Unrealize();
  container_->Release(*this);
  container_ = &c;
  tab_ = tab;
  c.Adopt(*this, true);
  RealizeIfDue();
}

double Control::Left() const { return container_->XFromTwips(left_); }
double Control::Top() const { return container_->YFromTwips(top_); }
double Control::Width() const { return container_->WidthFromTwips(width_); }
double Control::Height() const { return container_->HeightFromTwips(height_); }

// The untouched coordinates go out through the scale and back; rounding in Move restores the whole
// twips, so they do not drift.
void Control::SetLeft(double v) { Move(v, Top()); }
void Control::SetTop(double v) { Move(Left(), v); }
void Control::SetWidth(double v) { Move(Left(), Top(), v); }
void Control::SetHeight(double v) { Move(Left(), Top(), Width(), v); }

void Control::Move(double left, double top, double width, double height) {
  // Twips are whole numbers; fractional results of layout arithmetic round.
  left_ = std::round(container_->XToTwips(left));
  top_ = std::round(container_->YToTwips(top));
  // A negative size, the default, keeps the stored one. With an inner width of 3000 twips and a
  // ScaleWidth of 100, a width of 50 is stored as 1500.
  if (width >= 0) width_ = std::round(container_->WidthToTwips(width));
  if (height >= 0) height_ = std::round(container_->HeightToTwips(height));
  Changed(kGeometry);
}

void Control::SetSizeTwips(double width, double height) {
  width_ = std::round(width);
  height_ = std::round(height);
  Changed(kGeometry);
}

void Control::SetVisible(bool v) {
  if (visible_ == v) return;
  visible_ = v;
  Changed(kState);
}

void Control::SetEnabled(bool v) {
  if (enabled_ == v) return;
  enabled_ = v;
  Changed(kState);
}

bool Control::EffectivelyEnabled() const { return enabled_ && container_->ContainerEnabled(); }

void Control::SetBackColor(Color c) {
  backColor_ = c;
  Changed(kLook);
}
void Control::SetForeColor(Color c) {
  foreColor_ = c;
  Changed(kLook);
}
void Control::SetFont(const ui::Font& f) {
  font_ = f;
  Changed(kLook);
}
void Control::SetFontName(const std::string& name) {
  font_.Name = name;
  Changed(kLook);
}
void Control::SetFontSize(double size) {
  font_.Size = size;
  Changed(kLook);
}
void Control::SetFontBold(bool b) {
  font_.Bold = b;
  Changed(kLook);
}
void Control::SetFontItalic(bool b) {
  font_.Italic = b;
  Changed(kLook);
}
void Control::SetFontUnderline(bool b) {
  font_.Underline = b;
  Changed(kLook);
}
void Control::SetToolTipText(const std::string& t) {
  toolTip_ = t;
  Changed(kLook);
}
void Control::SetMousePointer(int p) {
  mousePointer_ = p;
  Changed(kLook);
}

void Control::Drag(int action) {
  auto& b = Ui().Backend();
  if (action == 1) {
    b.dragSource = this;
    b.dragOffsetX = b.dragOffsetY = 0;
  } else if (b.dragSource == this) {
    // Any action other than 1 ends the drag, but only when this control is its source.
    b.dragSource = nullptr;
  }
}

void Control::ZOrder(int position) {
  auto& list = container_->children_;
  std::erase(list, this);
  // The list runs back to front, so the end is the front; every nonzero position means the back.
  if (position == 0)
    list.push_back(this);
  else
    list.insert(list.begin(), this);
  container_->Restack(*this);
}

void Control::SetFocus() {
  if (QWidget* w = detail::Access::WidgetOf(*this)) w->setFocus(Qt::OtherFocusReason);
}

void Control::Refresh() {
  if (QWidget* w = detail::Access::WidgetOf(*this)) w->repaint();
}

bool Control::ShownOnPage() const { return visible_ && container_->PageShown(tab_); }

void Control::Changed(unsigned aspects) {
  if (peer_) {
    SyncPeer(*peer_, aspects);
  } else if (aspects & kState) {
    // Without a peer the other aspects just stay in the members; the kAll sync in RealizeIfDue
    // delivers them later.
    RealizeIfDue();
  }
}

void Control::RealizeIfDue() {
  if (peer_ || !ShownOnPage()) return;
  detail::Peer* holder = container_->ChildPeer();
  // The container has no widget yet; its own RealizeChildren comes back to this control once it
  // does.
  if (!holder || !holder->widget) return;
  peer_ = std::make_unique<detail::Peer>();
  BuildPeer(*peer_);
  QWidget* w = peer_->widget;
  Ui().Backend().Attach(w, this);
  // Must run before child controls are realized: findChildren searches recursively and would
  // otherwise attach their widgets to this control.
  for (QWidget* child : w->findChildren<QWidget*>()) Ui().Backend().Attach(child, this);
  SyncPeer(*peer_, kAll);
  container_->Restack(*this);
  if (Container* self = AsContainer()) self->RealizeChildren();
}

void Control::Unrealize() {
  // Children first, since their widgets sit inside this one and Qt deletes child widgets with
  // their parent.
  if (Container* self = AsContainer()) self->UnrealizeChildren();
  peer_.reset();
}

void Control::SyncPeer(detail::Peer& peer, unsigned aspects) {
  QWidget* w = peer.widget;
  if (!w) return;
  if (aspects & kGeometry) {
    const int off = container_->InnerOffsetPx();
    w->setGeometry(Px(left_) + off, Px(top_) + off, std::max(0, Px(width_)), std::max(0, Px(height_)));
  }
  if (aspects & kLook) {
    w->setFont(detail::ToQFont(Ui(), font_));
    w->setToolTip(toolTip_.empty() ? QString() : detail::ToQt(toolTip_));
    if (mousePointer_ == vbHourglass)
      w->setCursor(Qt::WaitCursor);
    else
      w->unsetCursor();
  }
  if (aspects & kState) {
    // Only the control's own flag is passed on; Qt itself disables widgets inside a disabled
    // parent.
    w->setEnabled(enabled_);
    w->setVisible(ShownOnPage());
    if (ShownOnPage()) {
      // Reaches children that were skipped while this container was hidden or had no widget.
      if (Container* self = AsContainer()) self->RealizeChildren();
    }
  }
}

// ---- Container ----

Container::~Container() {
  // Children declared before their container outlive it; they keep no link.
  for (Control* c : children_) {
    // Unrealize leaves children_ untouched, so the loop stays valid. The null link then tells the
    // child's destructor to skip Release.
    c->Unrealize();
    c->container_ = nullptr;
  }
}

double Container::ScaleWidth() const { return userScaleX_ ? scaleWidth_ : InnerWidthTwips(); }
double Container::ScaleHeight() const { return userScaleY_ ? scaleHeight_ : InnerHeightTwips(); }

void Container::SetScaleWidth(double w) {
  // Zero is refused because the scale is a divisor in Ratio. Each axis is set separately, so the
  // other may stay in twips.
  if (!HasOwnScale() || w == 0) return;
  userScaleX_ = true;
  scaleWidth_ = w;
}

void Container::SetScaleHeight(double h) {
  if (!HasOwnScale() || h == 0) return;
  userScaleY_ = true;
  scaleHeight_ = h;
}

void Container::ResetScale() {
  userScaleX_ = userScaleY_ = false;
  scaleLeft_ = scaleTop_ = 0;
}

namespace {
// Twips per scale unit: an inner width of 3000 with a scale of 100 gives 30. Without a user scale
// one unit is one twip.
double Ratio(bool user, double scale, double inner) { return (user && scale != 0) ? inner / scale : 1.0; }
}  // namespace

double Container::WidthToTwips(double w) const { return w * Ratio(userScaleX_, scaleWidth_, InnerWidthTwips()); }
double Container::HeightToTwips(double h) const {
  return h * Ratio(userScaleY_, scaleHeight_, InnerHeightTwips());
}
// Positions subtract the origin before scaling, while sizes ignore it. With ScaleLeft 10 and 30
// twips per unit, x = 50 gives 1200 twips, and XFromTwips returns 1200 / 30 + 10 = 50.
double Container::XToTwips(double x) const { return WidthToTwips(x - scaleLeft_); }
double Container::YToTwips(double y) const { return HeightToTwips(y - scaleTop_); }
double Container::WidthFromTwips(double t) const {
  return t / Ratio(userScaleX_, scaleWidth_, InnerWidthTwips());
}
double Container::HeightFromTwips(double t) const {
  return t / Ratio(userScaleY_, scaleHeight_, InnerHeightTwips());
}
double Container::XFromTwips(double t) const { return WidthFromTwips(t) + scaleLeft_; }
double Container::YFromTwips(double t) const { return HeightFromTwips(t) + scaleTop_; }

void Container::Adopt(Control& c, bool front) {
  if (front)
    children_.push_back(&c);
  else
    children_.insert(children_.begin(), &c);
}

void Container::Release(Control& c) { std::erase(children_, &c); }

void Container::RealizeChildren() {
  // Loops over a copy, so a change to children_ while widgets are built cannot invalidate the
  // iteration.
  const std::vector<Control*> snapshot = children_;
  for (Control* c : snapshot) c->RealizeIfDue();
}

void Container::UnrealizeChildren() {
  for (Control* c : children_) c->Unrealize();
}

void Container::Restack(Control& c) {
  QWidget* w = detail::Access::WidgetOf(c);
  if (!w) return;
  // Graphical controls lie under windowed ones; within a layer, the list order.
  std::vector<Control*> order;
  for (Control* x : children_)
    if (x->Graphical()) order.push_back(x);
  for (Control* x : children_)
    if (!x->Graphical()) order.push_back(x);
  // The control must be in children_, as at + 1 relies on it being found. Children without a
  // widget are passed over: w goes directly under the nearest drawn one above it, or to the top
  // when there is none.
  auto at = std::find(order.begin(), order.end(), &c);
  for (auto it = at + 1; it != order.end(); ++it) {
    if (QWidget* above = detail::Access::WidgetOf(**it)) {
      w->stackUnder(above);
      return;
    }
  }
  w->raise();
}

void Container::RestackChildren() {
  for (Control* c : children_) Restack(*c);
}

}  // namespace kvx::ui
