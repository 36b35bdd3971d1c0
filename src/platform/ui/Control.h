#pragma once
// The shared part of every control: name and index, the container it sits in,
// geometry in its container's scale, visibility, enabled state, colours, font,
// tool tip, pointer, z-order and the mouse, focus and key events. Containers
// (forms, picture boxes, frames, tabs) keep their children in z-order and turn
// their scale into twips.
//
// A control keeps every property in its own members. The toolkit widget that
// draws it is made only when the control is visible inside a shown form, so
// hidden controls (and hidden forms used as data holders) cost no widget.

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/Types.h"

namespace kvx::ui {

class Form;
class Container;
class UiContext;
namespace detail {
struct Peer;
struct Access;
}  // namespace detail

class Control {
 public:
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& Name() const { return name_; }
  int Index() const { return index_; }  // -1 when the control is not in an array
  Form& Parent() const;                 // the form that holds the control
  Container& GetContainer() const { return *container_; }
  // Moves the control into another container of the same form; on a TabStrip,
  // tab names the page it belongs to.
  void SetContainer(Container& container, int tab = 0);
  int Tab() const { return tab_; }

  // Geometry in the container's scale (twips unless the container has its own).
  double Left() const;
  double Top() const;
  double Width() const;
  double Height() const;
  void SetLeft(double v);
  void SetTop(double v);
  void SetWidth(double v);
  void SetHeight(double v);
  void Move(double left, double top, double width = -1, double height = -1);

  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  // False also when a container (frame, picture, form) is disabled.
  bool EffectivelyEnabled() const;

  Color BackColor() const { return backColor_; }
  void SetBackColor(Color c);
  Color ForeColor() const { return foreColor_; }
  void SetForeColor(Color c);
  const ui::Font& Font() const { return font_; }
  void SetFont(const ui::Font& f);
  const std::string& FontName() const { return font_.Name; }
  void SetFontName(const std::string& name);
  double FontSize() const { return font_.Size; }
  void SetFontSize(double size);
  bool FontBold() const { return font_.Bold; }
  void SetFontBold(bool b);
  bool FontItalic() const { return font_.Italic; }
  void SetFontItalic(bool b);
  bool FontUnderline() const { return font_.Underline; }
  void SetFontUnderline(bool b);

  const std::string& ToolTipText() const { return toolTip_; }
  void SetToolTipText(const std::string& t);
  const std::string& Tag() const { return tag_; }
  void SetTag(const std::string& t) { tag_ = t; }
  int MousePointer() const { return mousePointer_; }
  void SetMousePointer(int p);
  // DragMode 1 starts a drag with the left button; Drag(1) starts one from code.
  int DragMode() const { return dragMode_; }
  void SetDragMode(int m) { dragMode_ = m; }
  void Drag(int action = 1);

  void ZOrder(int position = 0);  // 0 to the front, 1 to the back
  // True once a widget draws the control (it is visible inside a shown form).
  bool Drawn() const { return peer_ != nullptr; }
  void SetFocus();
  void Refresh();

  // Events. X and Y are in the control's own scale (twips for most controls).
  std::function<void()> Click, DblClick, GotFocus, LostFocus;
  std::function<void(int button, int shift, double x, double y)> MouseDown, MouseUp, MouseMove;
  std::function<void(int& keyAscii)> KeyPress;
  std::function<void(int& keyCode, int shift)> KeyDown;
  std::function<void(Control& source, double x, double y)> DragDrop;

 protected:
  Control(Container& container, std::string name, int index);
  Control(const Control& design, int index);  // a new element of a control array

  enum Aspect : unsigned { kGeometry = 1, kLook = 2, kText = 4, kState = 8, kContent = 16, kAll = 31 };
  // Pushes the named aspects to the widget when there is one.
  void Changed(unsigned aspects);
  detail::Peer* GetPeer() const { return peer_.get(); }
  UiContext& Ui() const;
  void SetSizeTwips(double width, double height);  // AutoSize and friends
  double WidthTwips() const { return width_; }
  double HeightTwips() const { return height_; }

  // Graphical controls (labels, images, shapes, lines) lie under windowed ones.
  virtual bool Graphical() const { return false; }
  // True when a mouse click on the widget raises Click (labels, pictures);
  // lists, buttons and boxes raise Click from their own value changes.
  virtual bool ClickFromMouse() const { return false; }
  virtual Container* AsContainer() { return nullptr; }
  // Scale of the control's own mouse coordinates (picture boxes have one).
  virtual double MouseScaleX(double twips) const { return twips; }
  virtual double MouseScaleY(double twips) const { return twips; }
  virtual void BuildPeer(detail::Peer& peer) = 0;
  virtual void SyncPeer(detail::Peer& peer, unsigned aspects);

 private:
  friend class Container;
  friend class Form;
  friend struct detail::Access;
  void RealizeIfDue();
  void Unrealize();
  bool ShownOnPage() const;

  Form* form_;
  Container* container_;  // null once the container is gone
  std::string name_;
  int index_;
  int tab_ = 0;
  double left_ = 0, top_ = 0, width_ = 1200, height_ = 375;  // twips
  bool visible_ = true;
  bool enabled_ = true;
  Color backColor_ = kButtonFace;
  Color foreColor_ = kWindowText;
  ui::Font font_;
  std::string toolTip_;
  std::string tag_;
  int mousePointer_ = vbDefault;
  int dragMode_ = 0;
  std::unique_ptr<detail::Peer> peer_;
};

// Anything that holds controls: forms, picture boxes, frames and tabs.
class Container {
 public:
  virtual ~Container();
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;

  // The container's own coordinate system. Setting ScaleWidth or ScaleHeight
  // gives it a user scale; until then the scale is twips of the inner area.
  double ScaleWidth() const;
  double ScaleHeight() const;
  double ScaleLeft() const { return scaleLeft_; }
  double ScaleTop() const { return scaleTop_; }
  void SetScaleWidth(double w);
  void SetScaleHeight(double h);
  void SetScaleLeft(double l) { scaleLeft_ = l; }
  void SetScaleTop(double t) { scaleTop_ = t; }
  void ResetScale();  // back to twips

  virtual Form& OwnerForm() = 0;
  const std::vector<Control*>& Children() const { return children_; }

  // Scale <-> twips of the inner area.
  double XToTwips(double x) const;
  double YToTwips(double y) const;
  double WidthToTwips(double w) const;
  double HeightToTwips(double h) const;
  double XFromTwips(double t) const;
  double YFromTwips(double t) const;
  double WidthFromTwips(double t) const;
  double HeightFromTwips(double t) const;

 protected:
  Container() = default;
  virtual bool HasOwnScale() const { return true; }
  virtual double InnerWidthTwips() const = 0;
  virtual double InnerHeightTwips() const = 0;
  // The widget that holds the children, or null while the container has none.
  virtual detail::Peer* ChildPeer() const = 0;
  // Pixel offset of the inner area inside the child widget (borders).
  virtual int InnerOffsetPx() const { return 0; }
  virtual bool ContainerEnabled() const = 0;
  // Whether a child on the given tab page is shown (tabs override).
  virtual bool PageShown(int /*tab*/) const { return true; }
  void RealizeChildren();
  void UnrealizeChildren();
  void RestackChildren();

 private:
  friend class Control;
  friend struct detail::Access;
  void Adopt(Control& c, bool front);
  void Release(Control& c);
  void Restack(Control& c);
  std::vector<Control*> children_;  // back to front
  bool userScaleX_ = false, userScaleY_ = false;
  double scaleLeft_ = 0, scaleTop_ = 0, scaleWidth_ = 0, scaleHeight_ = 0;
};

// A control array: elements by index, the designed ones made with the form and
// the others created at run time by Load, copying the lowest element's
// properties (hidden, as new elements start). Events reach the array's
// handlers with the element's index: set them with Handlers().
template <class T>
class ControlArray {
 public:
  template <class... P>
  ControlArray(std::string name, std::initializer_list<int> designed, P&... parent) {
    for (int i : designed) {
      items_.emplace(i, std::make_unique<T>(parent..., name, i));
      designed_.push_back(i);
    }
  }
  T& operator()(int i) { return At(i); }
  T& operator[](int i) { return At(i); }
  const T& operator()(int i) const { return At(i); }
  bool Exists(int i) const { return items_.count(i) != 0; }
  int LBound() const { return items_.empty() ? 0 : items_.begin()->first; }
  int UBound() const { return items_.empty() ? -1 : items_.rbegin()->first; }
  int Count() const { return int(items_.size()); }

  void Load(int i) {
    if (Exists(i)) throw std::logic_error("Object already loaded");
    if (items_.empty()) throw std::logic_error("Control array has no element to copy");
    T& made = *items_.emplace(i, std::make_unique<T>(*items_.begin()->second, i)).first->second;
    if (wire_) wire_(made, i);
  }
  void Unload(int i) {
    if (!Exists(i)) throw std::out_of_range("Control array element does not exist");
    if (std::find(designed_.begin(), designed_.end(), i) != designed_.end()) throw std::logic_error("Unable to unload a designed element");
    items_.erase(i);
  }
  // Wires the events of every element, now and for elements loaded later.
  void Handlers(std::function<void(T&, int)> wire) {
    wire_ = std::move(wire);
    for (auto& [i, c] : items_) wire_(*c, i);
  }
  template <class F>
  void ForEach(F f) {
    for (auto& [i, c] : items_) f(*c, i);
  }

 private:
  T& At(int i) const {
    auto it = items_.find(i);
    if (it == items_.end()) throw std::out_of_range("Control array element does not exist");
    return *it->second;
  }
  std::map<int, std::unique_ptr<T>> items_;
  std::vector<int> designed_;
  std::function<void(T&, int)> wire_;
};

}  // namespace kvx::ui
