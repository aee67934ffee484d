#include "platform/forms.h"

#include <algorithm>

#include "platform/vb.h"

namespace ui {

namespace {

[[noreturn]] void NotUnique() {
  throw vb::RuntimeError("Key is not unique in collection");
}
[[noreturn]] void NotFound() {
  throw vb::RuntimeError("Element not found");
}
[[noreturn]] void OutOfBounds() {
  throw vb::RuntimeError("Index out of bounds");
}

template <class T>
int PositionOf(const std::vector<std::unique_ptr<T>>& items, const T* item) {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].get() == item) return static_cast<int>(i) + 1;
  return 0;
}

template <class T>
T& ByIndex(const std::vector<std::unique_ptr<T>>& items, int index) {
  if (index < 1 || index > static_cast<int>(items.size())) OutOfBounds();
  return *items[index - 1];
}

template <class T>
T* ByKey(const std::vector<std::unique_ptr<T>>& items, const std::string& key) {
  if (key.empty()) return nullptr;
  for (const auto& p : items)
    if (p->Key() == key) return p.get();
  return nullptr;
}

}  // namespace

// ---- Host helpers ----

std::vector<MsgAnswer> AnswersOf(MsgButtons buttons) {
  using A = MsgAnswer;
  switch (buttons) {
    case MsgButtons::OK:
      return {A::OK};
    case MsgButtons::OKCancel:
      return {A::OK, A::Cancel};
    case MsgButtons::AbortRetryIgnore:
      return {A::Abort, A::Retry, A::Ignore};
    case MsgButtons::YesNoCancel:
      return {A::Yes, A::No, A::Cancel};
    case MsgButtons::YesNo:
      return {A::Yes, A::No};
    case MsgButtons::RetryCancel:
      return {A::Retry, A::Cancel};
  }
  return {};
}

std::vector<FileFilter> ParseFileFilter(const std::string& filter) {
  std::vector<std::string> parts;
  for (size_t start = 0;;) {
    size_t bar = filter.find('|', start);
    parts.push_back(filter.substr(start, bar == std::string::npos ? bar : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  std::vector<FileFilter> filters;
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    FileFilter f{parts[i], {}};
    const std::string& list = parts[i + 1];
    for (size_t start = 0;;) {
      size_t semi = list.find(';', start);
      std::string one =
          vb::Trim(list.substr(start, semi == std::string::npos ? semi : semi - start));
      if (!one.empty()) f.patterns.push_back(one);
      if (semi == std::string::npos) break;
      start = semi + 1;
    }
    if (!f.patterns.empty()) filters.push_back(std::move(f));
  }
  return filters;
}

void Host::Load(Form& form) {
  form.RunLoad(*this);
}

void Host::RunTick(Timer& timer) {
  const bool atRest = commands_ == 0;
  const CommandScope command(*this);
  struct Restore {
    Host& host;
    bool inTick, atRest;
    ~Restore() {
      host.inTick_ = inTick;
      host.tickAtRest_ = atRest;
    }
  } restore{*this, inTick_, tickAtRest_};
  inTick_ = true;
  tickAtRest_ = atRest;
  timer.Tick();
}

// ---- Form ----

Form::Form(std::string name) : Control(FormTag{}, std::move(name)) {
  form_ = this;
  visible_ = false;
  Move(0, 0, 4800, 3600);
}

Form::~Form() {
  if (host_) host_->FormDestroyed(*this);
}

void Form::SetImagePicture(const std::string& key, ImagePicture picture) {
  pictures_[key] = std::move(picture);
}

const ImagePicture* Form::ImagePictureOf(const std::string& key) const {
  const auto it = pictures_.find(key);
  return it == pictures_.end() ? nullptr : &it->second;
}

int Form::ScaleWidth() const {
  return Width() - (frameReported_ ? frameWidth_ : (borderStyle_ == 0 ? 0 : 120));
}

int Form::ScaleHeight() const {
  return Height() - (frameReported_ ? frameHeight_ : (borderStyle_ == 0 ? 0 : 450));
}

void Form::SetFrameSize(int width, int height) {
  frameWidth_ = width;
  frameHeight_ = height;
  frameReported_ = true;
  CheckResize();
}

void Form::SetClientSize(int width, int height) {
  Move(Left(), Top(), width + Width() - ScaleWidth(), height + Height() - ScaleHeight());
}

void Form::Hide() {
  if (host_)
    host_->Hide(*this);
  else
    SetVisible(false);
}

void Form::Changed(Property p) {
  if (p == Property::Geometry || p == Property::Appearance) CheckResize();
}

void Form::CheckResize() {
  if (!loaded_ || !Visible()) return;
  int w = ScaleWidth(), h = ScaleHeight();
  if (w == lastScaleWidth_ && h == lastScaleHeight_) return;
  lastScaleWidth_ = w;
  lastScaleHeight_ = h;
  Resize();
}

void Form::Register(Control* c) {
  c->tabIndex_ = static_cast<int>(controls_.size());
  if (c->index_ >= 0) {
    // Array elements stand together, the way the program's arrays are listed.
    for (size_t i = controls_.size(); i-- > 0;)
      if (controls_[i]->name_ == c->name_ && controls_[i]->container_ == c->container_) {
        controls_.insert(controls_.begin() + static_cast<long>(i) + 1, c);
        return;
      }
  }
  controls_.push_back(c);
}

void Form::Unregister(Control* c) {
  std::erase(controls_, c);
  if (active_ == c) active_ = nullptr;
}

Control* Form::Find(const std::string& name, int index) const {
  for (Control* c : controls_)
    if (!c->name_.empty() && c->name_ == name && (index < 0 || c->index_ == index)) return c;
  return nullptr;
}

void Form::MoveFocus(Control* to) {
  if (active_ == to) return;
  Control* old = active_;
  active_ = to;
  if (old) old->LostFocus();
  if (to) to->GotFocus();
}

int Form::RaiseKeyDown(int keyCode, int shift) {
  int key = keyCode;
  if (keyPreview_) {
    KeyDown(key, shift);
    if (key == 0) return 0;
  }
  if (active_)
    active_->KeyDown(key, shift);
  else if (!keyPreview_)
    KeyDown(key, shift);
  return key;
}

int Form::RaiseKeyUp(int keyCode, int shift) {
  int key = keyCode;
  if (keyPreview_) {
    KeyUp(key, shift);
    if (key == 0) return 0;
  }
  if (active_)
    active_->KeyUp(key, shift);
  else if (!keyPreview_)
    KeyUp(key, shift);
  return key;
}

int Form::RaiseKeyPress(int keyAscii) {
  int key = keyAscii;
  if (keyPreview_) {
    KeyPress(key);
    if (key == 0) return 0;
  }
  if (active_)
    active_->KeyPress(key);
  else if (!keyPreview_)
    KeyPress(key);
  return key;
}

CommandButton* Form::FindButton(bool cancel) const {
  for (Control* c : controls_)
    if (auto* b = dynamic_cast<CommandButton*>(c); b && (cancel ? b->Cancel() : b->Default()))
      return b;
  return nullptr;
}

bool Form::PressDefaultOrCancel(int keyCode) {
  if (keyCode != 13 && keyCode != 27) return false;
  if (keyCode == 13) {
    if (auto* b = dynamic_cast<CommandButton*>(active_)) {
      b->Click();
      return true;
    }
    if (auto* t = dynamic_cast<TextBox*>(active_); t && t->MultiLine()) return false;
  }
  CommandButton* b = FindButton(keyCode == 27);
  if (!b || !b->EffectivelyVisible() || !b->EffectivelyEnabled()) return false;
  // Enter takes what is being typed as the button's click does; the key is
  // spent on a refusal.
  if (keyCode == 13 && !b->Cancel() && b->TakesOpenEdit() && !TakeOpenEdits()) return true;
  b->Click();
  return true;
}

void Form::RunLoad(Host& host) {
  if (loaded_) return;
  host_ = &host;
  loaded_ = true;
  modalResult_ = 0;
  lastScaleWidth_ = lastScaleHeight_ = -1;
  Load();
  for (Control* c : std::vector<Control*>(controls_))
    if (auto* t = dynamic_cast<Timer*>(c); t && t->Running()) host.StartTimer(*t);
}

bool Form::TakeOpenEdits() {
  // A commit may load or drop controls: the list is read afresh each time.
  for (size_t i = 0; i < controls_.size(); ++i)
    if (controls_[i]->kind() == Kind::Grid)
      if (!static_cast<GridControl*>(controls_[i])->grid.TakeEdit()) return false;
  return true;
}

bool Form::EditorOpen() const {
  for (const Control* c : controls_)
    if (c->kind() == Kind::Grid && static_cast<const GridControl*>(c)->grid.Editing()) return true;
  return false;
}

bool Form::RunUnload(UnloadMode mode) {
  if (!loaded_) return true;
  if (mode == UnloadMode::ControlMenu && !TakeOpenEdits()) return false;
  bool cancel = false;
  QueryUnload(cancel, mode);
  if (cancel) return false;
  Unload(cancel);
  if (cancel) return false;
  if (host_)
    for (Control* c : controls_)
      if (auto* t = dynamic_cast<Timer*>(c)) host_->StopTimer(*t);
  MarkShown(false, false);
  loaded_ = false;
  active_ = nullptr;
  unloadedOnce_ = true;
  host_ = nullptr;
  return true;
}

void Form::MarkShown(bool shown, bool modal) {
  modal_ = shown && modal;
  SetVisible(shown);
  if (shown) CheckResize();
}

// ---- TreeView ----

Node::Node(TreeView& tree, std::string key, std::string text, std::string image,
           std::string selectedImage)
    : tree_(&tree),
      key_(std::move(key)),
      text_(std::move(text)),
      image_(std::move(image)),
      selectedImage_(std::move(selectedImage)) {}

void Node::Changed() {
  tree_->NodesChanged();
}

void Node::SetText(std::string v) {
  if (v == text_) return;
  text_ = std::move(v);
  Changed();
}
void Node::SetImage(std::string v) {
  if (v == image_) return;
  image_ = std::move(v);
  Changed();
}
void Node::SetSelectedImage(std::string v) {
  if (v == selectedImage_) return;
  selectedImage_ = std::move(v);
  Changed();
}
void Node::SetExpanded(bool v) {
  if (v == expanded_) return;
  expanded_ = v;
  Changed();
}
void Node::SetChecked(bool v) {
  if (v == checked_) return;
  checked_ = v;
  Changed();
}
void Node::SetBold(bool v) {
  if (v == bold_) return;
  bold_ = v;
  Changed();
}
void Node::SetForeColor(Colour c) {
  if (c == foreColor_) return;
  foreColor_ = c;
  Changed();
}

bool Node::Selected() const {
  return tree_->selected_ == this;
}

void Node::SetSelected(bool v) {
  if (v)
    tree_->SetSelectedItem(this);
  else if (Selected())
    tree_->SetSelectedItem(nullptr);
}

int Node::Index() const {
  return PositionOf(tree_->nodes_, this);
}

const std::vector<Node*>& Node::Siblings() const {
  return parent_ ? parent_->children_ : tree_->roots_;
}

Node* Node::Next() const {
  const auto& s = Siblings();
  auto it = std::find(s.begin(), s.end(), this);
  return (it != s.end() && it + 1 != s.end()) ? *(it + 1) : nullptr;
}

Node* Node::Previous() const {
  const auto& s = Siblings();
  auto it = std::find(s.begin(), s.end(), this);
  return (it != s.end() && it != s.begin()) ? *(it - 1) : nullptr;
}

Node* Node::FirstSibling() const {
  return Siblings().front();
}
Node* Node::LastSibling() const {
  return Siblings().back();
}

Node* Node::Root() const {
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  return const_cast<Node*>(n);
}

std::string Node::FullPath() const {
  return parent_ ? parent_->FullPath() + "\\" + text_ : text_;
}

TreeView::TreeView(Control& container, std::string name, int index)
    : Control(container, std::move(name), index) {
  SetBackColor(kSysWindow);
  SetForeColor(kSysWindowText);
}

TreeView::~TreeView() = default;

Node& TreeView::Add(const std::string& relative, Relation relation, std::string key,
                    std::string text, std::string image, std::string selectedImage) {
  if (!key.empty() && keys_.count(key)) NotUnique();
  Node* rel = nullptr;
  if (!relative.empty()) {
    rel = FindNode(relative);
    if (!rel) NotFound();
  }
  auto owned = std::make_unique<Node>(*this, std::move(key), std::move(text), std::move(image),
                                      std::move(selectedImage));
  Node* node = owned.get();
  if (!rel) {
    roots_.push_back(node);
  } else if (relation == Relation::Child) {
    node->parent_ = rel;
    rel->children_.push_back(node);
  } else {
    node->parent_ = rel->parent_;
    auto& sib = SiblingsOf(rel->parent_);
    auto at = std::find(sib.begin(), sib.end(), rel);
    switch (relation) {
      case Relation::First:
        at = sib.begin();
        break;
      case Relation::Last:
        at = sib.end();
        break;
      case Relation::Next:
        ++at;
        break;
      case Relation::Previous:
      case Relation::Child:
        break;
    }
    sib.insert(at, node);
  }
  if (!node->key_.empty()) keys_[node->key_] = node;
  nodes_.push_back(std::move(owned));
  NodesChanged();
  return *node;
}

Node& TreeView::Add(std::string key, std::string text, std::string image,
                    std::string selectedImage) {
  return Add(std::string(), Relation::Last, std::move(key), std::move(text), std::move(image),
             std::move(selectedImage));
}

void TreeView::Remove(const std::string& key) {
  Node* n = FindNode(key);
  if (!n) NotFound();
  Remove(*n);
}

void TreeView::Detach(Node& node) {
  std::erase(SiblingsOf(node.parent_), &node);
}

void TreeView::Remove(Node& node) {
  std::vector<Node*> gone{&node};
  for (size_t i = 0; i < gone.size(); ++i)
    gone.insert(gone.end(), gone[i]->children_.begin(), gone[i]->children_.end());
  Detach(node);
  for (Node* n : gone) {
    if (n == selected_) selected_ = nullptr;
    if (!n->key_.empty()) keys_.erase(n->key_);
  }
  std::erase_if(nodes_, [&](const std::unique_ptr<Node>& p) {
    return std::find(gone.begin(), gone.end(), p.get()) != gone.end();
  });
  NodesChanged();
}

void TreeView::Clear() {
  selected_ = nullptr;
  roots_.clear();
  keys_.clear();
  nodes_.clear();
  NodesChanged();
}

Node& TreeView::Nodes(int index) const {
  return ByIndex(nodes_, index);
}

Node& TreeView::Nodes(const std::string& key) const {
  Node* n = FindNode(key);
  if (!n) NotFound();
  return *n;
}

Node* TreeView::FindNode(const std::string& key) const {
  auto it = keys_.find(key);
  return it == keys_.end() ? nullptr : it->second;
}

void TreeView::NodesChanged() {
  if (updating_ > 0) {
    nodesPending_ = true;
    return;
  }
  Notify(Property::Nodes);
}

void TreeView::EndUpdate() {
  if (updating_ > 0 && --updating_ == 0 && nodesPending_) {
    nodesPending_ = false;
    Notify(Property::Nodes);
  }
}

void TreeView::SetSelectedItem(Node* node) {
  if (node == selected_) return;
  selected_ = node;
  Notify(Property::Selection);
}

void TreeView::ClickNode(Node& node) {
  if (!EffectivelyEnabled() || !EffectivelyVisible()) return;
  if (TakesOpenEdit() && !form().TakeOpenEdits()) return;
  SetSelectedItem(&node);
  NodeClick(node);
}

void TreeView::ToggleNode(Node& node) {
  if (!EffectivelyEnabled() || !EffectivelyVisible()) return;
  node.SetExpanded(!node.Expanded());
  if (node.Expanded())
    Expand(node);
  else
    Collapse(node);
}

// ---- Toolbar ----

ButtonMenu::ButtonMenu(ToolButton& button, std::string key, std::string text)
    : button_(&button), key_(std::move(key)), text_(std::move(text)) {}

void ButtonMenu::SetText(std::string v) {
  if (v == text_) return;
  text_ = std::move(v);
  button_->Changed();
}
void ButtonMenu::SetEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  button_->Changed();
}
void ButtonMenu::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  button_->Changed();
}
int ButtonMenu::Index() const {
  return PositionOf(button_->menus_, this);
}

ToolButton::ToolButton(Toolbar& bar, std::string key, std::string caption, ButtonStyle style,
                       std::string image)
    : bar_(&bar),
      key_(std::move(key)),
      caption_(std::move(caption)),
      image_(std::move(image)),
      style_(style) {}

void ToolButton::Changed() {
  bar_->Notify(Property::Buttons);
}

int ToolButton::Index() const {
  return PositionOf(bar_->buttons_, this);
}

void ToolButton::SetCaption(std::string v) {
  if (v == caption_) return;
  caption_ = std::move(v);
  Changed();
}
void ToolButton::SetToolTipText(std::string v) {
  if (v == toolTip_) return;
  toolTip_ = std::move(v);
  Changed();
}
void ToolButton::SetImage(std::string v) {
  if (v == image_) return;
  image_ = std::move(v);
  Changed();
}
void ToolButton::SetStyle(ButtonStyle v) {
  if (v == style_) return;
  style_ = v;
  Changed();
}
void ToolButton::SetEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  Changed();
}
void ToolButton::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  Changed();
}
void ToolButton::SetWidth(int v) {
  if (v == width_) return;
  width_ = v;
  Changed();
}

void ToolButton::SetValue(bool v) {
  if (v == value_) return;
  value_ = v;
  if (v && style_ == ButtonStyle::ButtonGroup) {
    // A group is a run of adjacent group buttons.
    auto& all = bar_->buttons_;
    int me = Index() - 1;
    for (int step : {-1, 1})
      for (int i = me + step;
           i >= 0 && i < static_cast<int>(all.size()) && all[i]->style_ == ButtonStyle::ButtonGroup;
           i += step)
        all[i]->value_ = false;
  }
  Changed();
}

ButtonMenu& ToolButton::AddButtonMenu(std::string key, std::string text) {
  if (ByKey(menus_, key)) NotUnique();
  menus_.push_back(std::make_unique<ButtonMenu>(*this, std::move(key), std::move(text)));
  Changed();
  return *menus_.back();
}

ButtonMenu& ToolButton::ButtonMenus(int index) const {
  return ByIndex(menus_, index);
}

ButtonMenu& ToolButton::ButtonMenus(const std::string& key) const {
  if (ButtonMenu* m = ByKey(menus_, key)) return *m;
  NotFound();
}

ToolButton& Toolbar::AddButton(std::string key, std::string caption, ButtonStyle style,
                               std::string image) {
  if (ByKey(buttons_, key)) NotUnique();
  buttons_.push_back(std::make_unique<ToolButton>(*this, std::move(key), std::move(caption), style,
                                                  std::move(image)));
  Notify(Property::Buttons);
  return *buttons_.back();
}

ToolButton& Toolbar::Buttons(int index) const {
  return ByIndex(buttons_, index);
}

ToolButton& Toolbar::Buttons(const std::string& key) const {
  if (ToolButton* b = ByKey(buttons_, key)) return *b;
  NotFound();
}

void Toolbar::RemoveButton(int index) {
  ByIndex(buttons_, index);
  buttons_.erase(buttons_.begin() + (index - 1));
  Notify(Property::Buttons);
}

bool Toolbar::PressButton(ToolButton& b) {
  if (!EffectivelyEnabled() || !EffectivelyVisible() || !b.Enabled() || !b.Visible()) return false;
  const ButtonStyle style = b.Style();
  if (style == ButtonStyle::Separator || style == ButtonStyle::Placeholder) return false;
  if (b.TakesOpenEdit() && !form().TakeOpenEdits()) return false;
  if (style == ButtonStyle::Check) b.SetValue(!b.Value());
  if (style == ButtonStyle::ButtonGroup) b.SetValue(true);
  ButtonClick(b);
  return true;
}

bool Toolbar::ChooseButtonMenu(ButtonMenu& m) {
  ToolButton& b = m.Parent();
  if (!EffectivelyEnabled() || !EffectivelyVisible() || !b.Enabled() || !b.Visible() ||
      !m.Enabled() || !m.Visible())
    return false;
  if (b.TakesOpenEdit() && !form().TakeOpenEdits()) return false;
  ButtonMenuClick(m);
  return true;
}

// ---- CoolBar ----

int CoolBar::AddBand(Control* child, int minHeight, bool newRow) {
  Band b;
  b.Child = child;
  b.MinHeight = minHeight;
  b.NewRow = newRow;
  bands_.push_back(b);
  Notify(Property::Bands);
  return BandCount();
}

const Band& CoolBar::Bands(int index) const {
  if (index < 1 || index > BandCount()) OutOfBounds();
  return bands_[index - 1];
}

void CoolBar::EditBand(int index, const std::function<void(Band&)>& edit) {
  if (index < 1 || index > BandCount()) OutOfBounds();
  edit(bands_[index - 1]);
  Notify(Property::Bands);
}

// ---- StatusBar ----

Panel::Panel(StatusBar& bar, std::string key, std::string text, int style, std::string picture)
    : bar_(&bar),
      key_(std::move(key)),
      text_(std::move(text)),
      picture_(std::move(picture)),
      style_(style) {}

template <class T>
void Panel::Set(T& field, T value) {
  if (field == value) return;
  field = std::move(value);
  bar_->Notify(Property::Panels);
}

int Panel::Index() const {
  return PositionOf(bar_->panels_, this);
}
void Panel::SetText(std::string v) {
  Set(text_, std::move(v));
}
void Panel::SetWidth(int v) {
  Set(width_, v);
}
void Panel::SetMinWidth(int v) {
  Set(minWidth_, v);
}
void Panel::SetPicture(std::string v) {
  Set(picture_, std::move(v));
}
void Panel::SetStyle(int v) {
  Set(style_, v);
}
void Panel::SetAlignment(int v) {
  Set(alignment_, v);
}
void Panel::SetAutoSize(int v) {
  Set(autoSize_, v);
}
void Panel::SetBevel(int v) {
  Set(bevel_, v);
}
void Panel::SetToolTipText(std::string v) {
  Set(toolTip_, std::move(v));
}
void Panel::SetEnabled(bool v) {
  Set(enabled_, v);
}
void Panel::SetVisible(bool v) {
  Set(visible_, v);
}

Panel& StatusBar::AddPanel(std::string key, std::string text, int style, std::string picture) {
  if (ByKey(panels_, key)) NotUnique();
  panels_.push_back(
      std::make_unique<Panel>(*this, std::move(key), std::move(text), style, std::move(picture)));
  Notify(Property::Panels);
  return *panels_.back();
}

Panel& StatusBar::Panels(int index) const {
  return ByIndex(panels_, index);
}

Panel& StatusBar::Panels(const std::string& key) const {
  if (Panel* p = ByKey(panels_, key)) return *p;
  NotFound();
}

void StatusBar::ClickPanel(Panel& panel) {
  if (EffectivelyEnabled() && EffectivelyVisible() && panel.Enabled()) PanelClick(panel);
}

void StatusBar::DblClickPanel(Panel& panel) {
  if (EffectivelyEnabled() && EffectivelyVisible() && panel.Enabled()) PanelDblClick(panel);
}

}  // namespace ui
