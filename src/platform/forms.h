#pragma once
// Forms and the common controls (tree view, toolbar, cool bar, status bar).
// Including this header gives every control kind and the menus.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/controls.h"
#include "platform/host.h"
#include "platform/menu.h"

namespace ui {

// A picture of a window's image lists or of one of its buttons, as the
// window names it: the desktop's picture of a command (its word, 新建 …), or
// an icon theme's name, the program's own drawing and a standard picture
// ("file", "folder", "folder-open" …), the first the desktop has.
struct ImagePicture {
  std::string command;
  std::string theme;
  std::string own;
  std::string standard;

  static ImagePicture OfCommand(std::string word) { return {std::move(word), {}, {}, {}}; }
  static ImagePicture Drawing(std::string own) { return {{}, {}, std::move(own), {}}; }
  static ImagePicture Themed(std::string theme, std::string standard) {
    return {{}, std::move(theme), {}, std::move(standard)};
  }
};

class Form : public Control {
 public:
  explicit Form(std::string name);
  ~Form() override;
  Kind kind() const override { return Kind::Form; }
  bool IsContainer() const override { return true; }

  int BorderStyle() const { return borderStyle_; }  // 0 none ... 3 fixed dialog, 4/5 tool
  void SetBorderStyle(int v) { Assign(borderStyle_, v, Property::Appearance); }
  int StartUpPosition() const { return startUpPosition_; }  // 0 manual, 1 owner, 2 screen
  void SetStartUpPosition(int v) { Assign(startUpPosition_, v, Property::Appearance); }
  int WindowState() const { return windowState_; }  // 0 normal, 1 minimised, 2 maximised
  void SetWindowState(int v) { Assign(windowState_, v, Property::WindowState); }
  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool v) { Assign(keyPreview_, v, Property::Appearance); }
  bool ShowInTaskbar() const { return showInTaskbar_; }
  void SetShowInTaskbar(bool v) { Assign(showInTaskbar_, v, Property::Appearance); }
  bool MinButton() const { return minButton_; }
  void SetMinButton(bool v) { Assign(minButton_, v, Property::Appearance); }
  bool MaxButton() const { return maxButton_; }
  void SetMaxButton(bool v) { Assign(maxButton_, v, Property::Appearance); }
  bool ControlBox() const { return controlBox_; }
  // Above every other window of the desktop (SetWindowPos with HWND_TOPMOST).
  bool TopMost() const { return topMost_; }
  void SetTopMost(bool v) { Assign(topMost_, v, Property::Appearance); }
  void SetControlBox(bool v) { Assign(controlBox_, v, Property::Appearance); }
  const std::string& Icon() const { return icon_; }
  void SetIcon(std::string v) { Assign(icon_, std::move(v), Property::Picture); }
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int v) { modalResult_ = v; }

  // The pictures its controls name ("imlToolbarIcons:3", "collapse").
  void SetImagePicture(const std::string& key, ImagePicture picture);
  const ImagePicture* ImagePictureOf(const std::string& key) const;

  // Inner size. The frame is estimated from the border style until the view
  // reports the real one; a change of the inner size raises Resize.
  int ScaleWidth() const;
  int ScaleHeight() const;
  void SetFrameSize(int width, int height);
  void SetClientSize(int width, int height);

  bool IsLoaded() const { return loaded_; }
  bool IsShown() const { return loaded_ && Visible(); }
  bool IsModal() const { return modal_; }
  // Set once an unload went through: the owner makes a fresh form next time.
  bool HasBeenUnloaded() const { return unloadedOnce_; }
  // The hosts count the modal loops running for the form; its owner keeps
  // it alive while one runs, even when a fresh form took its place.
  void EnterModalLoop() { ++modalLoops_; }
  void LeaveModalLoop() { --modalLoops_; }
  bool InModalLoop() const { return modalLoops_ > 0; }
  Host* host() const { return host_; }
  // Hides through the host when loaded (ending a modal show).
  void Hide();

  Control* ActiveControl() const { return active_; }

  // Every control of the form in creation order (array elements loaded later
  // stand after their siblings).
  const std::vector<Control*>& Controls() const { return controls_; }
  Control* Find(const std::string& name, int index = -1) const;
  template <class T>
  T* FindAs(const std::string& name, int index = -1) const {
    return dynamic_cast<T*>(Find(name, index));
  }

  // Keys as the user presses them. With KeyPreview the form sees a key
  // first; the focused control sees what is left; each returns the key left
  // for the control's own handling (0: swallowed).
  int RaiseKeyDown(int keyCode, int shift);
  int RaiseKeyUp(int keyCode, int shift);
  int RaiseKeyPress(int keyAscii);
  // Enter and Esc go to the default and cancel buttons before any key event;
  // returns true when one took the key (then no key events are raised).
  bool PressDefaultOrCancel(int keyCode);

  // The text still open in an editor of the form's grids is work: every
  // command the person gives the form (a menu entry, a toolbar button or its
  // menu, a command button but the cancel button, a tree's node, the close
  // box, Enter for the default button) first takes it as Enter would
  // (Grid::TakeEdit), unless the command works on that text itself. False
  // when a grid refused it: the grid has said why, its editor stays open and
  // the command does not run.
  bool TakeOpenEdits();
  // Whether an editor of the form's grids is open: the person is typing.
  bool EditorOpen() const;

  // Steps of the life cycle, run by the hosts. The close box (ControlMenu)
  // takes the open editors' text first and stops where it is refused.
  void RunLoad(Host& host);         // raises Load and starts the timers; once
  bool RunUnload(UnloadMode mode);  // QueryUnload, Unload; false when cancelled
  void MarkShown(bool shown, bool modal);

  Event<> Load;
  Event<> Activate;
  Event<> Deactivate;
  Event<bool&, UnloadMode> QueryUnload;  // cancel, mode
  Event<bool&> Unload;                   // cancel
  Event<> Resize;
  Event<> Paint;

 protected:
  void Changed(Property p) override;

 private:
  friend class Control;
  void Register(Control* c);
  void Unregister(Control* c);
  void MoveFocus(Control* to);
  void CheckResize();
  CommandButton* FindButton(bool cancel) const;

  std::vector<Control*> controls_;
  std::map<std::string, ImagePicture, std::less<>> pictures_;
  Control* active_ = nullptr;
  Host* host_ = nullptr;
  int borderStyle_ = 2;
  int startUpPosition_ = 3;
  int windowState_ = 0;
  bool keyPreview_ = false;
  bool showInTaskbar_ = true;
  bool topMost_ = false;
  bool minButton_ = true;
  bool maxButton_ = true;
  bool controlBox_ = true;
  std::string icon_;
  int modalResult_ = 0;
  int frameWidth_ = 0;
  int frameHeight_ = 0;
  bool frameReported_ = false;
  int lastScaleWidth_ = -1;
  int lastScaleHeight_ = -1;
  bool loaded_ = false;
  bool modal_ = false;
  bool unloadedOnce_ = false;
  int modalLoops_ = 0;
};

// ---- Tree view ----

enum class Relation { First = 0, Last = 1, Next = 2, Previous = 3, Child = 4 };

class TreeView;

class Node {
 public:
  Node(TreeView& tree, std::string key, std::string text, std::string image,
       std::string selectedImage);
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const std::string& Key() const { return key_; }
  const std::string& Text() const { return text_; }
  void SetText(std::string v);
  const std::string& Image() const { return image_; }
  void SetImage(std::string v);
  const std::string& SelectedImage() const { return selectedImage_; }
  void SetSelectedImage(std::string v);
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string v) { tag_ = std::move(v); }
  bool Expanded() const { return expanded_; }
  void SetExpanded(bool v);
  bool Selected() const;
  void SetSelected(bool v);
  bool Bold() const { return bold_; }
  void SetBold(bool v);
  Colour ForeColor() const { return foreColor_; }
  void SetForeColor(Colour c);
  // The tick of the node's check box, when the tree shows them.
  bool Checked() const { return checked_; }
  void SetChecked(bool v);

  // 1-based place in the tree's Nodes collection.
  int Index() const;
  Node* Parent() const { return parent_; }
  const std::vector<Node*>& ChildNodes() const { return children_; }
  int Children() const { return static_cast<int>(children_.size()); }
  Node* Child() const { return children_.empty() ? nullptr : children_.front(); }
  Node* Next() const;
  Node* Previous() const;
  Node* FirstSibling() const;
  Node* LastSibling() const;
  Node* Root() const;
  // Texts from the root down, joined by "\".
  std::string FullPath() const;
  TreeView& Tree() const { return *tree_; }

 private:
  friend class TreeView;
  const std::vector<Node*>& Siblings() const;
  void Changed();
  TreeView* tree_;
  Node* parent_ = nullptr;
  std::vector<Node*> children_;
  std::string key_, text_, image_, selectedImage_, tag_;
  bool expanded_ = false;
  bool bold_ = false;
  bool checked_ = false;
  Colour foreColor_ = kSysWindowText;
};

class TreeView : public Control {
 public:
  TreeView(Control& container, std::string name, int index = -1);
  ~TreeView() override;
  Kind kind() const override { return Kind::TreeView; }

  // Adds beside or under the node with key `relative`. An empty key is
  // allowed; a key already in the tree or an unknown relative is a failure.
  Node& Add(const std::string& relative, Relation relation, std::string key, std::string text,
            std::string image = {}, std::string selectedImage = {});
  // Adds a root node at the end.
  Node& Add(std::string key, std::string text, std::string image = {},
            std::string selectedImage = {});
  // Removes the node and everything under it.
  void Remove(const std::string& key);
  void Remove(Node& node);
  void Clear();

  int Count() const { return static_cast<int>(nodes_.size()); }
  Node& Nodes(int index) const;  // 1-based
  Node& Nodes(const std::string& key) const;
  Node* FindNode(const std::string& key) const;
  const std::vector<Node*>& Roots() const { return roots_; }
  Node* SelectedItem() const { return selected_; }
  void SetSelectedItem(Node* node);

  int Style() const { return style_; }  // 0..7 (lines, plus/minus, pictures, text)
  void SetStyle(int v) { Assign(style_, v, Property::Appearance); }
  int LineStyle() const { return lineStyle_; }
  void SetLineStyle(int v) { Assign(lineStyle_, v, Property::Appearance); }
  int Indentation() const { return indentation_; }
  void SetIndentation(int v) { Assign(indentation_, v, Property::Appearance); }
  const std::string& ImageList() const { return imageList_; }
  void SetImageList(std::string v) { Assign(imageList_, std::move(v), Property::Appearance); }
  // A check box before every node.
  bool Checkboxes() const { return checkboxes_; }
  void SetCheckboxes(bool v) { Assign(checkboxes_, v, Property::Appearance); }

  // The user's actions: a click takes the open editors' text, selects the
  // node and raises NodeClick; a toggle opens or closes it and raises Expand
  // or Collapse.
  void ClickNode(Node& node);
  void ToggleNode(Node& node);

  // Between these (nestable) node changes are told once, at the end: a
  // tree of thousands of nodes is built in one step.
  void BeginUpdate() { ++updating_; }
  void EndUpdate();

  Event<Node&> NodeClick;
  Event<Node&> Expand;
  Event<Node&> Collapse;

 protected:
  bool Focusable() const override { return true; }

 private:
  friend class Node;
  std::vector<Node*>& SiblingsOf(Node* parent) { return parent ? parent->children_ : roots_; }
  void Detach(Node& node);
  void NodesChanged();
  int updating_ = 0;
  bool nodesPending_ = false;
  std::vector<std::unique_ptr<Node>> nodes_;  // in the collection's order
  std::vector<Node*> roots_;
  std::unordered_map<std::string, Node*> keys_;
  Node* selected_ = nullptr;
  int style_ = 7;
  int lineStyle_ = 0;
  int indentation_ = 566;
  std::string imageList_;
  bool checkboxes_ = false;
};

// ---- Toolbar ----

enum class ButtonStyle {
  Default = 0,
  Check = 1,
  ButtonGroup = 2,
  Separator = 3,
  Placeholder = 4,
  Dropdown = 5
};

class Toolbar;
class ToolButton;

class ButtonMenu {
 public:
  ButtonMenu(ToolButton& button, std::string key, std::string text);
  const std::string& Key() const { return key_; }
  const std::string& Text() const { return text_; }
  void SetText(std::string v);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string v) { tag_ = std::move(v); }
  int Index() const;
  ToolButton& Parent() const { return *button_; }

 private:
  ToolButton* button_;
  std::string key_, text_, tag_;
  bool enabled_ = true;
  bool visible_ = true;
};

class ToolButton {
 public:
  ToolButton(Toolbar& bar, std::string key, std::string caption, ButtonStyle style,
             std::string image);
  ToolButton(const ToolButton&) = delete;
  ToolButton& operator=(const ToolButton&) = delete;

  int Index() const;
  const std::string& Key() const { return key_; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string v);
  const std::string& ToolTipText() const { return toolTip_; }
  void SetToolTipText(std::string v);
  const std::string& Image() const { return image_; }
  void SetImage(std::string v);
  ButtonStyle Style() const { return style_; }
  void SetStyle(ButtonStyle v);
  // Pressed. Pressing a group button releases the others of its group.
  bool Value() const { return value_; }
  void SetValue(bool v);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  int Width() const { return width_; }  // a placeholder's room, twips
  void SetWidth(int v);
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string v) { tag_ = std::move(v); }
  // Whether pressing it or choosing one of its menu's entries first takes
  // the open editors' text (Form::TakeOpenEdits).
  bool TakesOpenEdit() const { return takesOpenEdit_; }
  void SetTakesOpenEdit(bool v) { takesOpenEdit_ = v; }

  ButtonMenu& AddButtonMenu(std::string key, std::string text);
  int ButtonMenuCount() const { return static_cast<int>(menus_.size()); }
  ButtonMenu& ButtonMenus(int index) const;  // 1-based
  ButtonMenu& ButtonMenus(const std::string& key) const;
  Toolbar& Bar() const { return *bar_; }

 private:
  friend class Toolbar;
  friend class ButtonMenu;
  void Changed();
  Toolbar* bar_;
  std::string key_, caption_, toolTip_, image_, tag_;
  ButtonStyle style_;
  bool value_ = false;
  bool enabled_ = true;
  bool visible_ = true;
  bool takesOpenEdit_ = true;
  int width_ = 0;
  std::vector<std::unique_ptr<ButtonMenu>> menus_;
};

class Toolbar : public Control {
 public:
  using Control::Control;
  Kind kind() const override { return Kind::Toolbar; }
  bool IsContainer() const override { return true; }

  // Adds at the end; a key used by another button is a failure.
  ToolButton& AddButton(std::string key = {}, std::string caption = {},
                        ButtonStyle style = ButtonStyle::Default, std::string image = {});
  int ButtonCount() const { return static_cast<int>(buttons_.size()); }
  ToolButton& Buttons(int index) const;  // 1-based
  ToolButton& Buttons(const std::string& key) const;
  void RemoveButton(int index);
  const std::string& ImageList() const { return imageList_; }
  void SetImageList(std::string v) { Assign(imageList_, std::move(v), Property::Appearance); }
  int Style() const { return style_; }  // 0 standard, 1 flat
  void SetStyle(int v) { Assign(style_, v, Property::Appearance); }

  // The user's actions, ignored on a disabled or hidden button or entry.
  // The open editors' text is taken first; then a check button toggles, a
  // group button is pressed, and ButtonClick.
  bool PressButton(ToolButton& button);
  bool ChooseButtonMenu(ButtonMenu& menu);

  Event<ToolButton&> ButtonClick;
  Event<ButtonMenu&> ButtonMenuClick;

 private:
  friend class ToolButton;
  friend class ButtonMenu;
  std::vector<std::unique_ptr<ToolButton>> buttons_;
  std::string imageList_;
  int style_ = 0;
};

// ---- Cool bar ----

struct Band {
  Control* Child = nullptr;
  std::string Caption;
  int MinHeight = 0;
  int MinWidth = 0;
  int Width = 0;
  bool NewRow = false;
  bool Visible = true;
};

class CoolBar : public Control {
 public:
  using Control::Control;
  Kind kind() const override { return Kind::CoolBar; }
  bool IsContainer() const override { return true; }
  // Returns the new band's 1-based index.
  int AddBand(Control* child, int minHeight = 0, bool newRow = false);
  int BandCount() const { return static_cast<int>(bands_.size()); }
  const Band& Bands(int index) const;  // 1-based
  // Changes a band through `edit`, then tells the view.
  void EditBand(int index, const std::function<void(Band&)>& edit);

 private:
  std::vector<Band> bands_;
};

// ---- Status bar ----

class StatusBar;

class Panel {
 public:
  Panel(StatusBar& bar, std::string key, std::string text, int style, std::string picture);
  Panel(const Panel&) = delete;
  Panel& operator=(const Panel&) = delete;

  int Index() const;
  const std::string& Key() const { return key_; }
  const std::string& Text() const { return text_; }
  void SetText(std::string v);
  int Width() const { return width_; }
  void SetWidth(int v);
  int MinWidth() const { return minWidth_; }
  void SetMinWidth(int v);
  const std::string& Picture() const { return picture_; }
  void SetPicture(std::string v);
  int Style() const { return style_; }  // 0 text, 5 time, 6 date ...
  void SetStyle(int v);
  int Alignment() const { return alignment_; }  // 0 left, 1 centre, 2 right
  void SetAlignment(int v);
  int AutoSize() const { return autoSize_; }  // 0 none, 1 spring, 2 contents
  void SetAutoSize(int v);
  int Bevel() const { return bevel_; }  // 0 none, 1 inset, 2 raised
  void SetBevel(int v);
  const std::string& ToolTipText() const { return toolTip_; }
  void SetToolTipText(std::string v);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string v) { tag_ = std::move(v); }

 private:
  template <class T>
  void Set(T& field, T value);
  StatusBar* bar_;
  std::string key_, text_, picture_, toolTip_, tag_;
  int width_ = 1440;
  int minWidth_ = 1440;
  int style_ = 0;
  int alignment_ = 0;
  int autoSize_ = 0;
  int bevel_ = 1;
  bool enabled_ = true;
  bool visible_ = true;
};

class StatusBar : public Control {
 public:
  using Control::Control;
  Kind kind() const override { return Kind::StatusBar; }
  Panel& AddPanel(std::string key = {}, std::string text = {}, int style = 0,
                  std::string picture = {});
  int PanelCount() const { return static_cast<int>(panels_.size()); }
  Panel& Panels(int index) const;  // 1-based
  Panel& Panels(const std::string& key) const;
  int Style() const { return style_; }  // 0 panels, 1 simple text
  void SetStyle(int v) { Assign(style_, v, Property::Appearance); }
  const std::string& SimpleText() const { return simpleText_; }
  void SetSimpleText(std::string v) { Assign(simpleText_, std::move(v), Property::Panels); }

  void ClickPanel(Panel& panel);
  void DblClickPanel(Panel& panel);
  Event<Panel&> PanelClick;
  Event<Panel&> PanelDblClick;

 private:
  friend class Panel;
  std::vector<std::unique_ptr<Panel>> panels_;
  int style_ = 0;
  std::string simpleText_;
};

}  // namespace ui
