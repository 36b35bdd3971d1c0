#pragma once
// The controls windows are built from, one class each. Properties are getters
// and setters named like the properties; events are std::function members
// named like the events. A value changed by code raises the same Click or
// Change as a user's action, and only when the value really changes.

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/Form.h"

namespace kvx::ui {

// ---- text and buttons ----

class Label : public Control {
 public:
  Label(Container& c, std::string name, int index = -1);
  Label(const Label& design, int index);
  // Line breaks are CR, CR LF or LF.
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& c);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool a);
  int Alignment() const { return alignment_; }  // vbLeftJustify, vbRightJustify, vbCenter
  void SetAlignment(int a);
  int BackStyle() const { return backStyle_; }  // 0 transparent, 1 opaque
  void SetBackStyle(int s);
  int BorderStyle() const { return borderStyle_; }  // 0 none, 1 single
  void SetBorderStyle(int s);

 protected:
  bool Graphical() const override { return true; }
  bool ClickFromMouse() const override { return true; }
  void BuildPeer(detail::Peer& peer) override;
  void SyncPeer(detail::Peer& peer, unsigned aspects) override;

 private:
  void Fit();
  std::string caption_;
  bool autoSize_ = false;
  int alignment_ = vbLeftJustify, backStyle_ = 1, borderStyle_ = 0;
};

class CommandButton : public Control {
 public:
  CommandButton(Container& c, std::string name, int index = -1);
  CommandButton(const CommandButton& design, int index);
  // "&Save": Alt+S presses the button, wherever it is placed.
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& c);
  // Setting Value to true presses the button (raises Click).
  void SetValue(bool v);

 protected:
  void BuildPeer(detail::Peer& peer) override;
  void SyncPeer(detail::Peer& peer, unsigned aspects) override;

 private:
  std::string caption_;
};

class TextBox : public Control {
 public:
  TextBox(Container& c, std::string name, int index = -1);
  TextBox(const TextBox& design, int index);
  const std::string& Text() const { return text_; }
  void SetText(const std::string& t);  // raises Change when the text changes
  int MaxLength() const { return maxLength_; }  // 0: no limit
  void SetMaxLength(int n);
  bool Locked() const { return locked_; }
  void SetLocked(bool l);
  bool MultiLine() const { return multiLine_; }
  void SetMultiLine(bool m);
  std::function<void()> Change;

 protected:
  void BuildPeer(detail::Peer& peer) override;
  void SyncPeer(detail::Peer& peer, unsigned aspects) override;

 private:
  friend struct detail::Access;
  std::string text_;
  int maxLength_ = 0;
  bool locked_ = false, multiLine_ = false;
};

class CheckBox : public Control {
 public:
  CheckBox(Container& c, std::string name, int index = -1);
  CheckBox(const CheckBox& design, int index);
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& c);
  int Value() const { return value_; }  // 0 unchecked, 1 checked, 2 grayed
  void SetValue(int v);                 // raises Click when the value changes

 protected:
  void BuildPeer(detail::Peer& peer) override;
  void SyncPeer(detail::Peer& peer, unsigned aspects) override;

 private:
  std::string caption_;
  int value_ = 0;
};

class OptionButton : public Control {
 public:
  OptionButton(Container& c, std::string name, int index = -1);
  OptionButton(const OptionButton& design, int index);
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& c);
  bool Value() const { return value_; }
  // Selecting clears the other option buttons of the same container and raises Click.
  void SetValue(bool v);

 protected:
  void BuildPeer(detail::Peer& peer) override;
  void SyncPeer(detail::Peer& peer, unsigned aspects) override;

 private:
  std::string caption_;
  bool value_ = false;
};

// ---- containers ----

class Frame : public Control, public Container {
 public:
  Frame(Container& c, std::string name, int index = -1);
  Frame(const Frame& design, int index);
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& c);
  Form& OwnerForm() override { return Parent(); }

 protected:
  Container* AsContainer() override { return this; }
  bool HasOwnScale() const override { return false; }
  double InnerWidthTwips() const override { return WidthTwips(); }
  double InnerHeightTwips() const override { return HeightTwips(); }
  detail::Peer* ChildPeer() const override { return GetPeer(); }
  bool ContainerEnabled() const override { return EffectivelyEnabled(); }
  void BuildPeer(detail::Peer& peer) override;
  void SyncPeer(detail::Peer& peer, unsigned aspects) override;

 private:
  std::string caption_;
};

// A picture box: a clipping container with its own scale, a background
// picture and text printed line by line.
class PictureBox : public Control, public Container {
 public:
  PictureBox(Container& c, std::string name, int index = -1);
  PictureBox(const PictureBox& design, int index);
  Form& OwnerForm() override { return Parent(); }
  const ui::Picture& Picture() const { return picture_; }
  void SetPicture(const ui::Picture& p);
  int BorderStyle() const { return borderStyle_; }  // 0 none, 1 fixed single
  void SetBorderStyle(int s);
  bool AutoRedraw() const { return autoRedraw_; }
  void SetAutoRedraw(bool a) { autoRedraw_ = a; }
  // Print writes at (CurrentX, CurrentY) and moves to the next line.
  double CurrentX() const { return currentX_; }
  double CurrentY() const { return currentY_; }
  void SetCurrentX(double x) { currentX_ = x; }
  void SetCurrentY(double y) { currentY_ = y; }
  void Print(const std::string& text);
  void Cls();  // clears printed text, back to the top left
  double TextWidth(const std::string& text) const;
  double TextHeight(const std::string& text) const;
  // What has been printed since the last Cls, one entry per Print.
  struct Printed {
    double x, y;  // twips of the inner area
    std::string text;
    ui::Font font;
    Color color;
  };
  const std::vector<Printed>& PrintedText() const { return printed_; }

 protected:
  bool ClickFromMouse() const override { return true; }
  Container* AsContainer() override { return this; }
  double InnerWidthTwips() const override;
  double InnerHeightTwips() const override;
  detail::Peer* ChildPeer() const override { return GetPeer(); }
  int InnerOffsetPx() const override { return borderStyle_ ? 2 : 0; }
  bool ContainerEnabled() const override { return EffectivelyEnabled(); }
  double MouseScaleX(double twips) const override { return XFromTwips(twips); }
  double MouseScaleY(double twips) const override { return YFromTwips(twips); }
  void BuildPeer(detail::Peer& peer) override;
  void SyncPeer(detail::Peer& peer, unsigned aspects) override;

 private:
  ui::Picture picture_;
  int borderStyle_ = 1;
  bool autoRedraw_ = false;
  double currentX_ = 0, currentY_ = 0;
  std::vector<Printed> printed_;
};

// Tabbed panel: controls are placed on a tab with SetContainer(tabs, tab) and
// positioned from the panel's top left corner; only the current tab's show.
class TabStrip : public Control, public Container {
 public:
  TabStrip(Container& c, std::string name, int index = -1);
  TabStrip(const TabStrip& design, int index);
  Form& OwnerForm() override { return Parent(); }
  int Tabs() const { return int(captions_.size()); }
  void SetTabs(int n);
  int Tab() const { return tab_; }
  void SetTab(int t);  // raises Click(previousTab) when the tab changes
  const std::string& TabCaption(int t) const { return captions_.at(t); }
  void SetTabCaption(int t, const std::string& c);
  bool TabVisible(int t) const { return shown_.at(t); }
  void SetTabVisible(int t, bool v);
  double TabHeight() const { return tabHeight_; }
  void SetTabHeight(double h);
  std::function<void(int previousTab)> Click;  // hides the plain Click

 protected:
  Container* AsContainer() override { return this; }
  bool HasOwnScale() const override { return false; }
  double InnerWidthTwips() const override { return WidthTwips(); }
  double InnerHeightTwips() const override { return HeightTwips(); }
  detail::Peer* ChildPeer() const override { return GetPeer(); }
  bool ContainerEnabled() const override { return EffectivelyEnabled(); }
  bool PageShown(int tab) const override { return tab == tab_; }
  void BuildPeer(detail::Peer& peer) override;
  void SyncPeer(detail::Peer& peer, unsigned aspects) override;

 private:
  friend struct detail::Access;
  std::vector<std::string> captions_{"Tab 0", "Tab 1", "Tab 2"};
  std::vector<bool> shown_{true, true, true};
  int tab_ = 0;
  double tabHeight_ = 300;
};

// ---- lists ----

// What list and combo boxes share: the items, the selected index and the Click
// raised when it changes.
class ListControl : public Control {
 public:
  void AddItem(const std::string& item, int index = -1);
  void RemoveItem(int index);
  void Clear();
  int ListCount() const { return int(items_.size()); }
  const std::string& List(int i) const;
  void SetList(int i, const std::string& text);
  long ItemData(int i) const { return data_.at(i); }
  void SetItemData(int i, long d) { data_.at(i) = d; }
  int ListIndex() const { return listIndex_; }
  void SetListIndex(int i);  // raises Click when the index changes
  int NewIndex() const { return newIndex_; }
  bool Sorted() const { return sorted_; }
  void SetSorted(bool s) { sorted_ = s; }

 protected:
  using Control::Control;
  virtual void ListIndexChanged() {}
  virtual void ItemInserted(int) {}
  virtual void ItemRemoved(int) {}
  virtual void ItemsCleared() {}
  std::vector<std::string> items_;
  std::vector<long> data_;
  int listIndex_ = -1, newIndex_ = -1;
  bool sorted_ = false;
};

class ListBox : public ListControl {
 public:
  ListBox(Container& c, std::string name, int index = -1);
  ListBox(const ListBox& design, int index);
  int MultiSelect() const { return multiSelect_; }  // 0 none, 1 simple, 2 extended
  void SetMultiSelect(int m);
  bool Selected(int i) const;
  void SetSelected(int i, bool s);  // raises Click when the selection changes
  int SelCount() const;
  int TopIndex() const { return topIndex_; }
  void SetTopIndex(int t);
  const std::string& Text() const;  // the item at ListIndex, or ""

 protected:
  void ListIndexChanged() override;
  void ItemInserted(int i) override;
  void ItemRemoved(int i) override;
  void ItemsCleared() override;
  void BuildPeer(detail::Peer& peer) override;
  void SyncPeer(detail::Peer& peer, unsigned aspects) override;

 private:
  friend struct detail::Access;
  int multiSelect_ = 0, topIndex_ = 0;
  std::vector<bool> selected_;
};

class ComboBox : public ListControl {
 public:
  ComboBox(Container& c, std::string name, int index = -1);
  ComboBox(const ComboBox& design, int index);
  int Style() const { return style_; }  // 0 editable, 2 list only
  void SetStyle(int s);
  const std::string& Text() const { return text_; }
  // An editable combo takes any text (raising Change); a list-only combo
  // selects the item with that text.
  void SetText(const std::string& t);
  std::function<void()> Change;

 protected:
  void ListIndexChanged() override;
  void BuildPeer(detail::Peer& peer) override;
  void SyncPeer(detail::Peer& peer, unsigned aspects) override;

 private:
  friend struct detail::Access;
  int style_ = 0;
  std::string text_;
};

// Drives, folders and files. Paths are Windows paths, mapped through the
// context's host paths when set.
class DriveList : public ListControl {
 public:
  DriveList(Container& c, std::string name, int index = -1);
  DriveList(const DriveList& design, int index);
  std::string Drive() const;  // "c:"
  void SetDrive(const std::string& d);  // raises Change
  std::function<void()> Change;

 protected:
  void ListIndexChanged() override;
  void BuildPeer(detail::Peer& peer) override;
  void SyncPeer(detail::Peer& peer, unsigned aspects) override;
};

class DirList : public ListControl {
 public:
  DirList(Container& c, std::string name, int index = -1);
  DirList(const DirList& design, int index);
  // The folder shown; its subfolders are the list (full paths).
  const std::string& Path() const { return path_; }
  void SetPath(const std::string& p);  // raises Change when the folder changes
  std::function<void()> Change;

 protected:
  void BuildPeer(detail::Peer& peer) override;
  void SyncPeer(detail::Peer& peer, unsigned aspects) override;

 private:
  void Fill();
  std::string path_;
};

class FileList : public ListControl {
 public:
  FileList(Container& c, std::string name, int index = -1);
  FileList(const FileList& design, int index);
  const std::string& Path() const { return path_; }
  void SetPath(const std::string& p);
  // Several patterns separated by ";", matched regardless of case ("*.jpg;*.GIF").
  const std::string& Pattern() const { return pattern_; }
  void SetPattern(const std::string& p);
  std::string FileName() const { return listIndex_ >= 0 ? List(listIndex_) : std::string(); }
  void Refresh();  // reads the folder again
  static bool MatchesPattern(const std::string& name, const std::string& patterns);

 protected:
  void BuildPeer(detail::Peer& peer) override;
  void SyncPeer(detail::Peer& peer, unsigned aspects) override;

 private:
  std::string path_, pattern_ = "*.*";
};

// ---- scroll bars ----

class ScrollBar : public Control {
 public:
  int Min() const { return min_; }
  int Max() const { return max_; }
  int Value() const { return value_; }
  void SetMin(int m);
  void SetMax(int m);
  void SetValue(int v);  // raises Change when the value changes
  int SmallChange() const { return smallChange_; }
  int LargeChange() const { return largeChange_; }
  void SetSmallChange(int s);
  void SetLargeChange(int l);
  std::function<void()> Change, Scroll;

 protected:
  ScrollBar(Container& c, std::string name, int index, bool horizontal);
  ScrollBar(const ScrollBar& design, int index);
  void BuildPeer(detail::Peer& peer) override;
  void SyncPeer(detail::Peer& peer, unsigned aspects) override;

 private:
  friend struct detail::Access;
  bool horizontal_;
  int min_ = 0, max_ = 32767, value_ = 0, smallChange_ = 1, largeChange_ = 1;
};

class HScrollBar : public ScrollBar {
 public:
  HScrollBar(Container& c, std::string name, int index = -1) : ScrollBar(c, std::move(name), index, true) {}
  HScrollBar(const HScrollBar& design, int index) : ScrollBar(design, index) {}
};

class VScrollBar : public ScrollBar {
 public:
  VScrollBar(Container& c, std::string name, int index = -1) : ScrollBar(c, std::move(name), index, false) {}
  VScrollBar(const VScrollBar& design, int index) : ScrollBar(design, index) {}
};

// ---- pictures and drawing ----

class Image : public Control {
 public:
  Image(Container& c, std::string name, int index = -1);
  Image(const Image& design, int index);
  const ui::Picture& Picture() const { return picture_; }
  void SetPicture(const ui::Picture& p);  // without Stretch the image takes the picture's size
  // Loads a file; a failure leaves the image empty.
  bool LoadFile(const std::string& path);
  bool Stretch() const { return stretch_; }
  void SetStretch(bool s);
  int BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(int s);

 protected:
  bool Graphical() const override { return true; }
  bool ClickFromMouse() const override { return true; }
  void BuildPeer(detail::Peer& peer) override;
  void SyncPeer(detail::Peer& peer, unsigned aspects) override;

 private:
  ui::Picture picture_;
  bool stretch_ = false;
  int borderStyle_ = 0;
};

class Shape : public Control {
 public:
  // 0 rectangle, 1 square, 2 oval, 3 circle, 4 rounded rectangle, 5 rounded square.
  enum Kinds { kRectangle, kSquare, kOval, kCircle, kRoundedRectangle, kRoundedSquare };
  Shape(Container& c, std::string name, int index = -1);
  Shape(const Shape& design, int index);
  int Kind() const { return kind_; }  // the Shape property
  void SetKind(int k);
  int FillStyle() const { return fillStyle_; }  // 0 solid, 1 transparent
  void SetFillStyle(int s);
  Color FillColor() const { return fillColor_; }
  void SetFillColor(Color c);
  int BackStyle() const { return backStyle_; }  // 0 transparent, 1 opaque (BackColor)
  void SetBackStyle(int s);
  Color BorderColor() const { return borderColor_; }
  void SetBorderColor(Color c);
  int BorderWidth() const { return borderWidth_; }  // pixels
  void SetBorderWidth(int w);
  int BorderStyle() const { return borderStyle_; }  // 0 transparent, 1 solid
  void SetBorderStyle(int s);

 protected:
  bool Graphical() const override { return true; }
  void BuildPeer(detail::Peer& peer) override;
  void SyncPeer(detail::Peer& peer, unsigned aspects) override;

 private:
  friend struct detail::Access;
  int kind_ = kRectangle, fillStyle_ = 1, backStyle_ = 0, borderWidth_ = 1, borderStyle_ = 1;
  Color fillColor_ = kBlack, borderColor_ = kBlack;
};

class Line : public Control {
 public:
  Line(Container& c, std::string name, int index = -1);
  Line(const Line& design, int index);
  double X1() const { return x1_; }
  double Y1() const { return y1_; }
  double X2() const { return x2_; }
  double Y2() const { return y2_; }
  void SetX1(double v) { SetEnds(v, y1_, x2_, y2_); }
  void SetY1(double v) { SetEnds(x1_, v, x2_, y2_); }
  void SetX2(double v) { SetEnds(x1_, y1_, v, y2_); }
  void SetY2(double v) { SetEnds(x1_, y1_, x2_, v); }
  void SetEnds(double x1, double y1, double x2, double y2);  // container scale
  Color BorderColor() const { return borderColor_; }
  void SetBorderColor(Color c);
  int BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int w);

 protected:
  bool Graphical() const override { return true; }
  void BuildPeer(detail::Peer& peer) override;
  void SyncPeer(detail::Peer& peer, unsigned aspects) override;

 private:
  friend struct detail::Access;
  double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
  Color borderColor_ = kBlack;
  int borderWidth_ = 1;
};

// ---- calendar ----

class MonthView : public Control {
 public:
  MonthView(Container& c, std::string name, int index = -1);
  MonthView(const MonthView& design, int index);
  int Year() const { return year_; }
  int Month() const { return month_; }
  int Day() const { return day_; }
  // Year, month and day are set together; an impossible date is refused.
  // Raises SelChange when the date changes.
  bool SetDate(int year, int month, int day);
  std::function<void(int year, int month, int day)> DateClick;  // user clicks only
  std::function<void()> SelChange;

 protected:
  void BuildPeer(detail::Peer& peer) override;
  void SyncPeer(detail::Peer& peer, unsigned aspects) override;

 private:
  friend struct detail::Access;
  int year_ = 2000, month_ = 1, day_ = 1;
};

// ---- things without a place on the form ----

// Fires Tick every Interval ms while enabled, but only while events are
// processed (DoEvents, waits, modal windows, the main loop).
class Timer {
 public:
  Timer(Form& form, std::string name, int index = -1);
  Timer(const Timer& design, int index);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  const std::string& Name() const { return name_; }
  int Index() const { return index_; }
  int Interval() const { return interval_; }
  void SetInterval(int ms);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool e);
  std::function<void()> Tick;  // the Timer event

 private:
  friend class UiContext;
  void Restart();
  Form& form_;
  std::string name_;
  int index_;
  int interval_ = 0;
  bool enabled_ = true;
  bool running_ = false;  // inside Tick: no nested firing
  std::int64_t due_ = 0;
};

// A menu entry: a top-level menu of the form or an item of another menu.
// Caption "-" is a separator.
class Menu {
 public:
  Menu(Form& form, std::string name, int index = -1);
  Menu(Menu& parent, std::string name, int index = -1);
  Menu(const Menu& design, int index);  // placed after the design element's last sibling
  ~Menu();
  Menu(const Menu&) = delete;
  Menu& operator=(const Menu&) = delete;
  const std::string& Name() const { return name_; }
  int Index() const { return index_; }
  Menu* ParentMenu() const { return parent_; }
  const std::vector<Menu*>& Items() const { return items_; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& c);
  bool Checked() const { return checked_; }
  void SetChecked(bool c);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool e);
  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  std::function<void()> Click;

 private:
  friend class Form;
  friend struct detail::Access;
  void Changed();
  Form& form_;
  Menu* parent_;
  std::string name_;
  int index_;
  std::string caption_;
  bool checked_ = false, enabled_ = true, visible_ = true;
  std::vector<Menu*> items_;
};

// The colour chooser: starts on Color; Cancel leaves Color as it was.
class CommonDialog {
 public:
  CommonDialog(Form& form, std::string name);
  ui::Color Color() const { return color_; }
  void SetColor(ui::Color c) { color_ = c; }
  int Flags() const { return flags_; }
  void SetFlags(int f) { flags_ = f; }
  bool ShowColor();  // true when a colour was chosen

 private:
  Form& form_;
  std::string name_;
  ui::Color color_ = kBlack;
  int flags_ = 0;
};

}  // namespace kvx::ui
