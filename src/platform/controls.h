#pragma once
// The control models of the windows. A window class holds its controls as
// members named as the program names them; each control registers with its
// form at construction, so the view and the tests can walk them in creation
// order. Geometry is in twips, colours are BGR Longs (negative: a system colour).

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/event.h"
#include "platform/grid.h"

namespace ui {

class Form;
class Host;

using Colour = int32_t;

// System colours as VB numbers them (&H800000nn).
inline constexpr Colour kSysButtonFace = static_cast<Colour>(0x8000000Fu);
inline constexpr Colour kSysButtonText = static_cast<Colour>(0x80000012u);
inline constexpr Colour kSysWindow = static_cast<Colour>(0x80000005u);
inline constexpr Colour kSysWindowText = static_cast<Colour>(0x80000008u);

enum class Kind {
  Form,
  Label,
  TextBox,
  CommandButton,
  CheckBox,
  OptionButton,
  ComboBox,
  ListBox,
  Frame,
  PictureBox,
  Image,
  Timer,
  TreeView,
  Toolbar,
  CoolBar,
  StatusBar,
  ProgressBar,
  UpDown,
  TabStrip,
  TabPage,
  Menu,
  FileListBox,
  Grid,
  PrintPreview,
};

// What changed, for the view. Collections (items, nodes, buttons, panels,
// bands, tabs) are reported as a whole.
enum class Property {
  Geometry,
  Visible,
  Enabled,
  Caption,
  Text,
  Font,
  ForeColor,
  BackColor,
  ToolTipText,
  TabIndex,
  Tag,
  MousePointer,
  Appearance,  // alignment, borders, styles and other display-only settings
  Value,
  Selection,  // SelStart / SelLength, multi-select marks
  Locked,
  Items,
  ListIndex,
  Picture,
  Interval,
  Range,  // Min / Max
  Nodes,
  Buttons,
  Bands,
  Panels,
  Tabs,
  CurrentTab,
  Checked,
  Shortcut,
  Path,
  WindowState,
};

struct Font {
  std::string Name = "宋体";
  double Size = 9;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool operator==(const Font&) const = default;
};

class Control;

// The view: told after every real change of a control's property.
class ControlObserver {
 public:
  virtual ~ControlObserver() = default;
  virtual void PropertyChanged(Control& control, Property property) = 0;
  // The control is being destroyed: only its address is still valid (its own
  // kind and members are gone), so the observer must forget it, not read it.
  virtual void ControlDestroyed(Control& /*control*/) {}
};

class Control {
 public:
  // Registers with the form of `container` (a form or a container control).
  // `index` >= 0 makes the control an element of a control array.
  Control(Control& container, std::string name, int index = -1);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  virtual Kind kind() const = 0;
  const std::string& Name() const { return name_; }
  int Index() const { return index_; }
  Control* Container() const { return container_; }
  Form& form() const { return *form_; }

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int v) { Move(v, top_, width_, height_); }
  void SetTop(int v) { Move(left_, v, width_, height_); }
  void SetWidth(int v) { Move(left_, top_, v, height_); }
  void SetHeight(int v) { Move(left_, top_, width_, v); }
  void Move(int left, int top, int width, int height);

  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  // Shown within its form: it and every container up to the form are visible.
  bool EffectivelyVisible() const;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  bool EffectivelyEnabled() const;

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string v) { Assign(caption_, std::move(v), Property::Caption); }
  virtual std::string Text() const { return text_; }
  virtual void SetText(std::string v) { Assign(text_, std::move(v), Property::Text); }

  const Font& GetFont() const { return font_; }
  void SetFont(const Font& f) { Assign(font_, f, Property::Font); }
  void SetFontName(std::string name);
  void SetFontSize(double size);
  void SetFontBold(bool v);
  void SetFontItalic(bool v);
  void SetFontUnderline(bool v);

  Colour ForeColor() const { return foreColor_; }
  void SetForeColor(Colour c) { Assign(foreColor_, c, Property::ForeColor); }
  Colour BackColor() const { return backColor_; }
  void SetBackColor(Colour c) { Assign(backColor_, c, Property::BackColor); }
  const std::string& ToolTipText() const { return toolTip_; }
  void SetToolTipText(std::string v) { Assign(toolTip_, std::move(v), Property::ToolTipText); }
  int TabIndex() const { return tabIndex_; }
  void SetTabIndex(int v) { Assign(tabIndex_, v, Property::TabIndex); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string v) { Assign(tag_, std::move(v), Property::Tag); }
  int MousePointer() const { return mousePointer_; }
  void SetMousePointer(int v) { Assign(mousePointer_, v, Property::MousePointer); }

  // One observer (the view); nullptr detaches. It is told when the control
  // goes, so it must outlive the control or detach first.
  void SetObserver(ControlObserver* o) { observer_ = o; }
  ControlObserver* Observer() const { return observer_; }

  virtual bool IsContainer() const { return false; }
  // Whether the control can take the focus now.
  bool CanFocus() const;
  // Moves the focus here; a hidden or disabled control is a failure, as in VB.
  void SetFocus();

  // A click by the user: nothing when disabled or hidden. Returns whether it acted.
  virtual bool UserClick();
  // Whether the person's command through it (a menu entry, a command button)
  // first takes the text still open in an editor of the form's grids
  // (Form::TakeOpenEdits); off for a command that works on that text itself.
  bool TakesOpenEdit() const { return takesOpenEdit_; }
  void SetTakesOpenEdit(bool v) { takesOpenEdit_ = v; }

  Event<> Click;
  Event<> DblClick;
  Event<> GotFocus;
  Event<> LostFocus;
  Event<int&, int> KeyDown;  // keyCode, shift
  Event<int&, int> KeyUp;
  Event<int&> KeyPress;                       // keyAscii; a handler sets 0 to swallow the key
  Event<int, int, double, double> MouseDown;  // button, shift, x, y (twips)
  Event<int, int, double, double> MouseUp;
  Event<int, int, double, double> MouseMove;

 protected:
  struct FormTag {};
  Control(FormTag, std::string name);

  void Notify(Property p);
  // Runs after every notified change; kinds hook their rules here.
  virtual void Changed(Property) {}
  virtual bool Focusable() const { return false; }

  template <class T, class V>
  bool Assign(T& field, V&& value, Property p) {
    if (field == value) return false;
    field = std::forward<V>(value);
    Notify(p);
    return true;
  }

 private:
  friend class Form;
  std::string name_;
  int index_ = -1;
  Control* container_ = nullptr;
  Form* form_ = nullptr;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  std::string caption_;
  std::string text_;
  Font font_;
  Colour foreColor_ = kSysButtonText;
  Colour backColor_ = kSysButtonFace;
  std::string toolTip_;
  int tabIndex_ = 0;
  std::string tag_;
  int mousePointer_ = 0;
  bool takesOpenEdit_ = true;
  ControlObserver* observer_ = nullptr;
  bool isForm_ = false;
};

// Elements of a control array created at run time (VB's Load/Unload of an
// array element). Elements declared as members need no array object.
template <class T>
class ControlArray {
 public:
  ControlArray(Control& container, std::string name)
      : container_(&container), name_(std::move(name)) {}

  // Creates element `index`; an index already loaded is a failure.
  template <class... Args>
  T& Load(int index, Args&&... args) {
    if (Find(index)) throw std::invalid_argument("Object already loaded: " + name_);
    items_.push_back(std::make_unique<T>(*container_, name_, index, std::forward<Args>(args)...));
    return *items_.back();
  }
  void Unload(int index) {
    std::erase_if(items_, [&](const std::unique_ptr<T>& p) { return p->Index() == index; });
  }
  T* Find(int index) const {
    for (const auto& p : items_)
      if (p->Index() == index) return p.get();
    return nullptr;
  }
  T& operator()(int index) const {
    if (T* p = Find(index)) return *p;
    throw std::out_of_range("Control array element '" + std::to_string(index) + "' doesn't exist");
  }
  size_t size() const { return items_.size(); }

 private:
  Control* container_;
  std::string name_;
  std::vector<std::unique_ptr<T>> items_;
};

class Label : public Control {
 public:
  using Control::Control;
  Kind kind() const override { return Kind::Label; }
  int Alignment() const { return alignment_; }  // 0 left, 1 right, 2 centre
  void SetAlignment(int v) { Assign(alignment_, v, Property::Appearance); }
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool v) { Assign(autoSize_, v, Property::Appearance); }
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool v) { Assign(wordWrap_, v, Property::Appearance); }
  int BackStyle() const { return backStyle_; }  // 0 transparent, 1 opaque
  void SetBackStyle(int v) { Assign(backStyle_, v, Property::Appearance); }
  int BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(int v) { Assign(borderStyle_, v, Property::Appearance); }

 private:
  int alignment_ = 0;
  bool autoSize_ = false;
  bool wordWrap_ = false;
  int backStyle_ = 1;
  int borderStyle_ = 0;
};

class TextBox : public Control {
 public:
  TextBox(Control& container, std::string name, int index = -1);
  Kind kind() const override { return Kind::TextBox; }

  // Setting the text puts the caret at the start and raises Change when it differs.
  void SetText(std::string v) override;
  bool Locked() const { return locked_; }
  void SetLocked(bool v) { Assign(locked_, v, Property::Locked); }
  bool MultiLine() const { return multiLine_; }
  void SetMultiLine(bool v) { Assign(multiLine_, v, Property::Appearance); }
  const std::string& PasswordChar() const { return passwordChar_; }
  void SetPasswordChar(std::string v) { Assign(passwordChar_, std::move(v), Property::Appearance); }
  int MaxLength() const { return maxLength_; }  // 0: no limit; counts characters
  void SetMaxLength(int v);
  int Alignment() const { return alignment_; }
  void SetAlignment(int v) { Assign(alignment_, v, Property::Appearance); }
  int ScrollBars() const { return scrollBars_; }  // 0 none, 1 horizontal, 2 vertical, 3 both
  void SetScrollBars(int v) { Assign(scrollBars_, v, Property::Appearance); }
  int BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(int v) { Assign(borderStyle_, v, Property::Appearance); }

  // Selection in characters, as VB: SelStart is clamped to the text and
  // clears SelLength; SelLength is clamped to the rest; negatives fail.
  long SelStart() const { return selStart_; }
  void SetSelStart(long v);
  long SelLength() const { return selLength_; }
  void SetSelLength(long v);
  std::string SelText() const;
  // Replaces the selection; the caret goes after the inserted text.
  void SetSelText(const std::string& v);

  // Text typed (or pasted) by the user at the selection: nothing when
  // locked, cut to MaxLength.
  void Type(const std::string& typed);

  Event<> Change;

 protected:
  bool Focusable() const override { return true; }

 private:
  void ReplaceSelection(const std::string& with, long maxInsert);
  bool locked_ = false;
  bool multiLine_ = false;
  std::string passwordChar_;
  int maxLength_ = 0;
  int alignment_ = 0;
  int scrollBars_ = 0;
  int borderStyle_ = 1;
  long selStart_ = 0;
  long selLength_ = 0;
};

class CommandButton : public Control {
 public:
  using Control::Control;
  Kind kind() const override { return Kind::CommandButton; }
  // One default and one cancel button per form: setting one clears the others.
  bool Default() const { return default_; }
  void SetDefault(bool v);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool v);
  const std::string& Picture() const { return picture_; }
  void SetPicture(std::string v) { Assign(picture_, std::move(v), Property::Picture); }
  int Style() const { return style_; }  // 0 standard, 1 graphical
  void SetStyle(int v) { Assign(style_, v, Property::Appearance); }
  // A click by the user; all but the cancel button take the open editors'
  // text first (Form::TakeOpenEdits), and a refused text stops the click.
  bool UserClick() override;

 protected:
  bool Focusable() const override { return true; }

 private:
  bool default_ = false;
  bool cancel_ = false;
  std::string picture_;
  int style_ = 0;
};

// (Named apart from the grid's cell check-box states.)
class CheckBox : public Control {
 public:
  using Control::Control;
  Kind kind() const override { return Kind::CheckBox; }
  // 0 unchecked, 1 checked, 2 grayed; a change raises Click, as in VB.
  int Value() const { return value_; }
  void SetValue(int v);
  bool UserClick() override;  // 0 -> 1, otherwise -> 0

 protected:
  bool Focusable() const override { return true; }

 private:
  int value_ = 0;
};

class OptionButton : public Control {
 public:
  using Control::Control;
  Kind kind() const override { return Kind::OptionButton; }
  // Setting true clears the other options of the same container and raises Click.
  bool Value() const { return value_; }
  void SetValue(bool v);
  bool UserClick() override;

 protected:
  bool Focusable() const override { return true; }

 private:
  bool value_ = false;
};

// Items with ItemData and a current index: the common part of ComboBox and ListBox.
class ListControl : public Control {
 public:
  ListControl(Control& container, std::string name, int index = -1);

  int ListCount() const { return static_cast<int>(items_.size()); }
  // The item's text; "" outside the list, as VB reads it.
  std::string List(int i) const;
  void SetList(int i, std::string text);
  int32_t ItemData(int i) const;
  void SetItemData(int i, int32_t v);
  // Adds at `index` (-1: the end, or the sorted place when Sorted).
  void AddItem(std::string text, int index = -1);
  void RemoveItem(int i);
  void Clear();
  // The index of the first item with exactly this text; -1 when none has it.
  int IndexOf(const std::string& text) const { return FindExact(text); }
  // The index of the last item added.
  int NewIndex() const { return newIndex_; }
  // -1: nothing chosen. A change raises Click.
  int ListIndex() const { return listIndex_; }
  void SetListIndex(int i);
  bool Sorted() const { return sorted_; }
  void SetSorted(bool v) { Assign(sorted_, v, Property::Appearance); }
  int Style() const { return style_; }
  void SetStyle(int v) { Assign(style_, v, Property::Appearance); }

 protected:
  bool Focusable() const override { return true; }
  virtual void ListIndexChanged() {}
  virtual void ItemsRemoved() {}
  void CheckIndex(int i) const;
  int FindExact(const std::string& text) const;
  // Moves the choice without raising Click.
  void SetListIndexQuietly(int i);

  struct Item {
    std::string text;
    int32_t data = 0;
    bool selected = false;
  };
  std::vector<Item> items_;

 private:
  // The first index of each text of items 0 to indexed_ − 1, read as a long
  // list is searched and kept while items are only added at its end:
  // choosing entry after entry of a list of thousands costs the same for each.
  void ForgetIndex() {
    if (!firstOf_.empty()) firstOf_.clear();  // clearing sweeps every bucket, even when empty
    indexed_ = 0;
  }
  mutable std::unordered_map<std::string, int> firstOf_;
  mutable int indexed_ = 0;
  int listIndex_ = -1;
  int newIndex_ = -1;
  bool sorted_ = false;
  int style_ = 0;
};

class ComboBox : public ListControl {
 public:
  using ListControl::ListControl;
  Kind kind() const override { return Kind::ComboBox; }
  // Style 0/1: the text is free and a change raises Change; style 2 (a
  // drop-down list): the text is the chosen item and only an item can be set.
  std::string Text() const override;
  void SetText(std::string v) override;

  Event<> Change;

 protected:
  void ListIndexChanged() override;
  void ItemsRemoved() override;

 private:
  bool settingText_ = false;
};

class ListBox : public ListControl {
 public:
  using ListControl::ListControl;
  Kind kind() const override { return Kind::ListBox; }
  std::string Text() const override { return List(ListIndex()); }
  // Chooses the item with this text; no such item leaves the choice.
  void SetText(std::string v) override;
  int MultiSelect() const { return multiSelect_; }  // 0 none, 1 simple, 2 extended
  void SetMultiSelect(int v) { Assign(multiSelect_, v, Property::Appearance); }
  // With Style 1 each item has a check box, whose mark Selected(i) is; a
  // change of a mark raises ItemCheck with the item's index.
  bool Selected(int i) const;
  void SetSelected(int i, bool v);
  int SelCount() const;
  Event<int> ItemCheck;

 protected:
  void ListIndexChanged() override;

 private:
  int multiSelect_ = 0;
};

class Frame : public Control {
 public:
  using Control::Control;
  Kind kind() const override { return Kind::Frame; }
  bool IsContainer() const override { return true; }
};

class PictureBox : public Control {
 public:
  using Control::Control;
  Kind kind() const override { return Kind::PictureBox; }
  bool IsContainer() const override { return true; }
  // A picture key (built-in image) or a file path.
  const std::string& Picture() const { return picture_; }
  void SetPicture(std::string v) { Assign(picture_, std::move(v), Property::Picture); }
  int BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(int v) { Assign(borderStyle_, v, Property::Appearance); }

 private:
  std::string picture_;
  int borderStyle_ = 1;
};

class Image : public Control {
 public:
  using Control::Control;
  Kind kind() const override { return Kind::Image; }
  const std::string& Picture() const { return picture_; }
  void SetPicture(std::string v) { Assign(picture_, std::move(v), Property::Picture); }
  bool Stretch() const { return stretch_; }
  void SetStretch(bool v) { Assign(stretch_, v, Property::Appearance); }

 private:
  std::string picture_;
  bool stretch_ = false;
};

// Runs while its form is loaded, Enabled and Interval > 0; the host counts
// the time. Enabling it or changing the interval starts the count afresh.
class Timer : public Control {
 public:
  Timer(Control& container, std::string name, int index = -1);
  ~Timer() override;
  Kind kind() const override { return Kind::Timer; }
  int Interval() const { return interval_; }
  void SetInterval(int ms);
  bool Running() const;

  Event<> Tick;  // the control's Timer event

 protected:
  void Changed(Property p) override;

 private:
  friend class Form;
  void Restart();
  int interval_ = 0;
};

// ---- Progress bar and spin button ----

class ProgressBar : public Control {
 public:
  using Control::Control;
  Kind kind() const override { return Kind::ProgressBar; }
  int Min() const { return min_; }
  int Max() const { return max_; }
  // Min must stay below Max; the value is kept inside.
  void SetRange(int min, int max);
  int Value() const { return value_; }
  // A value outside Min..Max is a failure ("Invalid property value").
  void SetValue(int v);

 private:
  int min_ = 0, max_ = 100, value_ = 0;
};

class UpDown : public Control {
 public:
  using Control::Control;
  Kind kind() const override { return Kind::UpDown; }
  int Min() const { return min_; }
  int Max() const { return max_; }
  void SetRange(int min, int max);
  int Value() const { return value_; }
  // Outside the range is a failure. A change raises Change and, with
  // SyncBuddy, writes the value into the buddy's text.
  void SetValue(int v);
  int Increment() const { return increment_; }
  void SetIncrement(int v) { Assign(increment_, v, Property::Appearance); }
  bool Wrap() const { return wrap_; }
  void SetWrap(bool v) { Assign(wrap_, v, Property::Appearance); }
  Control* Buddy() const { return buddy_; }
  void SetBuddy(Control* c, bool sync) {
    buddy_ = c;
    syncBuddy_ = sync;
  }
  // The user's arrow clicks: one increment, stopping or wrapping at the ends.
  void Up();
  void Down();

  Event<> Change;

 protected:
  bool Focusable() const override { return true; }

 private:
  void Step(int delta);
  int min_ = 0, max_ = 10, value_ = 0, increment_ = 1;
  bool wrap_ = false;
  Control* buddy_ = nullptr;
  bool syncBuddy_ = false;
};

// ---- Tab control ----

// One page of a tab control; controls placed on it are hidden with it.
class TabPage : public Control {
 public:
  TabPage(Control& strip, int index) : Control(strip, std::string{}, index) {}
  Kind kind() const override { return Kind::TabPage; }
  bool IsContainer() const override { return true; }
};

class TabStrip : public Control {
 public:
  // Page i (0-based) is the container of the controls on tab i; its
  // geometry is the strip's own, so children are placed relative to the strip.
  TabStrip(Control& container, std::string name, int tabs, int index = -1);
  Kind kind() const override { return Kind::TabStrip; }
  bool IsContainer() const override { return true; }

  int Tabs() const { return static_cast<int>(pages_.size()); }
  TabPage& Page(int i) const;
  // The current tab (0-based); a change shows its page and raises Click.
  int Tab() const { return tab_; }
  void SetTab(int i);
  int PreviousTab() const { return previous_; }
  std::string TabCaption(int i) const;
  void SetTabCaption(int i, std::string v);
  // Hiding the current tab moves to the next visible one.
  bool TabVisible(int i) const;
  void SetTabVisible(int i, bool v);
  bool TabEnabled(int i) const;
  void SetTabEnabled(int i, bool v);
  int TabsPerRow() const { return tabsPerRow_; }
  void SetTabsPerRow(int v) { Assign(tabsPerRow_, v, Property::Appearance); }

  // A click on a tab by the user: ignored on a hidden or disabled tab.
  bool ClickTab(int i);

 protected:
  void Changed(Property p) override;
  bool Focusable() const override { return true; }

 private:
  struct TabInfo {
    std::string caption;
    bool visible = true;
    bool enabled = true;
  };
  void Check(int i) const;
  void ShowPages();
  std::vector<std::unique_ptr<TabPage>> pages_;
  std::vector<TabInfo> tabs_;
  int tab_ = 0;
  int previous_ = 0;
  int tabsPerRow_ = 4;
};

// Files of a folder that match ";"-separated patterns ("*.qel;*.txt"),
// sorted by name; read when Path or Pattern is set and on Refresh.
class FileListBox : public Control {
 public:
  FileListBox(Control& container, std::string name, int index = -1);
  Kind kind() const override { return Kind::FileListBox; }
  const std::string& Path() const { return path_; }
  // A folder that does not exist is a failure ("Path not found").
  void SetPath(std::string folder);
  const std::string& Pattern() const { return pattern_; }
  void SetPattern(std::string v);
  void Refresh();
  int ListCount() const { return static_cast<int>(files_.size()); }
  std::string List(int i) const;
  int ListIndex() const { return listIndex_; }
  void SetListIndex(int i);
  std::string FileName() const { return List(listIndex_); }

 protected:
  bool Focusable() const override { return true; }

 private:
  std::string path_;
  std::string pattern_ = "*.*";
  std::vector<std::string> files_;
  int listIndex_ = -1;
};

// Whether `name` matches the wildcard pattern (* and ?, letters in any case).
bool MatchesPattern(const std::string& name, const std::string& pattern);

// A grid control on a form: the grid model it holds is the truth.
class GridControl : public Control {
 public:
  using Control::Control;
  Kind kind() const override { return Kind::Grid; }
  Grid grid;
  Grid* operator->() { return &grid; }
  const Grid* operator->() const { return &grid; }

 protected:
  bool Focusable() const override { return true; }
};

}  // namespace ui
