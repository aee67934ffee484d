#include "platform/controls.h"

#include <algorithm>
#include <filesystem>

#include "platform/forms.h"
#include "platform/gbk.h"
#include "platform/vb.h"

namespace ui {

namespace {

[[noreturn]] void InvalidValue() {
  throw vb::RuntimeError("Invalid property value");
}

// Case-blind order that follows the Chinese code page, so hanzi sort by
// pinyin as the system's list boxes sort them.
std::string SortKey(const std::string& text) {
  return gbk::FromUtf8(vb::UCase(text));
}

std::filesystem::path PathOf(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8Of(const std::filesystem::path& p) {
  std::u8string s = p.u8string();
  return std::string(s.begin(), s.end());
}

char32_t Fold(char32_t c) {
  return (c >= U'a' && c <= U'z') ? c - 32 : c;
}

}  // namespace

// ---- Control ----

Control::Control(Control& container, std::string name, int index)
    : name_(std::move(name)), index_(index), container_(&container), form_(&container.form()) {
  form_->Register(this);
}

Control::Control(FormTag, std::string name) : name_(std::move(name)), isForm_(true) {}

Control::~Control() {
  if (observer_) observer_->ControlDestroyed(*this);
  if (!isForm_ && form_) form_->Unregister(this);
}

void Control::Move(int left, int top, int width, int height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  Notify(Property::Geometry);
}

void Control::SetVisible(bool v) {
  Assign(visible_, v, Property::Visible);
}
void Control::SetEnabled(bool v) {
  Assign(enabled_, v, Property::Enabled);
}

bool Control::EffectivelyVisible() const {
  if (isForm_) return visible_;
  for (const Control* c = this; c && !c->isForm_; c = c->container_)
    if (!c->visible_) return false;
  return true;
}

bool Control::EffectivelyEnabled() const {
  for (const Control* c = this; c; c = c->container_)
    if (!c->enabled_) return false;
  return true;
}

void Control::SetFontName(std::string name) {
  Font f = font_;
  f.Name = std::move(name);
  SetFont(f);
}
void Control::SetFontSize(double size) {
  Font f = font_;
  f.Size = size;
  SetFont(f);
}
void Control::SetFontBold(bool v) {
  Font f = font_;
  f.Bold = v;
  SetFont(f);
}
void Control::SetFontItalic(bool v) {
  Font f = font_;
  f.Italic = v;
  SetFont(f);
}
void Control::SetFontUnderline(bool v) {
  Font f = font_;
  f.Underline = v;
  SetFont(f);
}

bool Control::CanFocus() const {
  return Focusable() && EffectivelyVisible() && EffectivelyEnabled();
}

void Control::SetFocus() {
  if (!CanFocus()) throw vb::RuntimeError("Invalid procedure call or argument");
  form_->MoveFocus(this);
}

bool Control::UserClick() {
  if (!EffectivelyEnabled() || !EffectivelyVisible()) return false;
  if (CanFocus()) form_->MoveFocus(this);
  Click();
  return true;
}

void Control::Notify(Property p) {
  if (observer_) observer_->PropertyChanged(*this, p);
  Changed(p);
}

// ---- TextBox ----

TextBox::TextBox(Control& container, std::string name, int index)
    : Control(container, std::move(name), index) {
  SetBackColor(kSysWindow);
  SetForeColor(kSysWindowText);
}

void TextBox::SetText(std::string v) {
  if (v == Text()) return;
  Control::SetText(std::move(v));
  selStart_ = 0;
  selLength_ = 0;
  Change();
}

void TextBox::SetMaxLength(int v) {
  if (v < 0) InvalidValue();
  Assign(maxLength_, v, Property::Appearance);
}

void TextBox::SetSelStart(long v) {
  if (v < 0) InvalidValue();
  selStart_ = std::min(v, vb::Len(Text()));
  selLength_ = 0;
  Notify(Property::Selection);
}

void TextBox::SetSelLength(long v) {
  if (v < 0) InvalidValue();
  selLength_ = std::min(v, vb::Len(Text()) - selStart_);
  Notify(Property::Selection);
}

std::string TextBox::SelText() const {
  return vb::Mid(Text(), selStart_ + 1, selLength_);
}

void TextBox::SetSelText(const std::string& v) {
  ReplaceSelection(v, -1);
}

void TextBox::Type(const std::string& typed) {
  if (locked_) return;
  long room = -1;
  if (maxLength_ > 0) room = std::max(0L, maxLength_ - (vb::Len(Text()) - selLength_));
  ReplaceSelection(typed, room);
}

void TextBox::ReplaceSelection(const std::string& with, long maxInsert) {
  std::u32string chars = vb::ToChars(Text());
  std::u32string ins = vb::ToChars(with);
  if (maxInsert >= 0 && static_cast<long>(ins.size()) > maxInsert) ins.resize(maxInsert);
  std::u32string next = chars.substr(0, selStart_) + ins + chars.substr(selStart_ + selLength_);
  bool changed = next != chars;
  if (changed) Control::SetText(vb::FromChars(next));
  selStart_ += static_cast<long>(ins.size());
  selLength_ = 0;
  Notify(Property::Selection);
  if (changed) Change();
}

// ---- CommandButton, CheckBox, OptionButton ----

void CommandButton::SetDefault(bool v) {
  if (v)
    for (Control* c : form().Controls())
      if (auto* b = dynamic_cast<CommandButton*>(c); b && b != this)
        b->Assign(b->default_, false, Property::Appearance);
  Assign(default_, v, Property::Appearance);
}

void CommandButton::SetCancel(bool v) {
  if (v)
    for (Control* c : form().Controls())
      if (auto* b = dynamic_cast<CommandButton*>(c); b && b != this)
        b->Assign(b->cancel_, false, Property::Appearance);
  Assign(cancel_, v, Property::Appearance);
}

bool CommandButton::UserClick() {
  if (!EffectivelyEnabled() || !EffectivelyVisible()) return false;
  // The cancel button drops what is being typed with the rest.
  if (!Cancel() && TakesOpenEdit() && !form().TakeOpenEdits()) return false;
  return Control::UserClick();
}

void CheckBox::SetValue(int v) {
  if (v < 0 || v > 2) InvalidValue();
  if (Assign(value_, v, Property::Value)) Click();
}

bool CheckBox::UserClick() {
  if (!EffectivelyEnabled() || !EffectivelyVisible()) return false;
  if (CanFocus()) SetFocus();
  SetValue(value_ == 0 ? 1 : 0);
  return true;
}

void OptionButton::SetValue(bool v) {
  if (v == value_) return;
  if (v)
    for (Control* c : form().Controls())
      if (auto* o = dynamic_cast<OptionButton*>(c); o && o != this && o->Container() == Container())
        o->Assign(o->value_, false, Property::Value);
  Assign(value_, v, Property::Value);
  if (v) Click();
}

bool OptionButton::UserClick() {
  if (!EffectivelyEnabled() || !EffectivelyVisible()) return false;
  if (CanFocus()) SetFocus();
  if (value_)
    Click();
  else
    SetValue(true);
  return true;
}

// ---- ListControl, ComboBox, ListBox ----

ListControl::ListControl(Control& container, std::string name, int index)
    : Control(container, std::move(name), index) {
  SetBackColor(kSysWindow);
  SetForeColor(kSysWindowText);
}

void ListControl::CheckIndex(int i) const {
  if (i < 0 || i >= ListCount()) throw vb::RuntimeError("Invalid property array index");
}

int ListControl::FindExact(const std::string& text) const {
  constexpr int kShortList = 32;
  if (ListCount() <= kShortList) {
    for (int i = 0; i < ListCount(); ++i)
      if (items_[i].text == text) return i;
    return -1;
  }
  if (auto it = firstOf_.find(text); it != firstOf_.end()) return it->second;
  // Read on only as far as the text: choosing the first entry of a list of
  // thousands reads one.
  while (indexed_ < ListCount()) {
    const int i = indexed_++;
    const std::string& item = items_[static_cast<size_t>(i)].text;
    firstOf_.try_emplace(item, i);
    if (item == text) return i;  // its first: an earlier one would be indexed
  }
  return -1;
}

std::string ListControl::List(int i) const {
  return (i >= 0 && i < ListCount()) ? items_[i].text : std::string();
}

void ListControl::SetList(int i, std::string text) {
  CheckIndex(i);
  if (items_[i].text == text) return;
  items_[i].text = std::move(text);
  ForgetIndex();
  Notify(Property::Items);
}

int32_t ListControl::ItemData(int i) const {
  CheckIndex(i);
  return items_[i].data;
}

void ListControl::SetItemData(int i, int32_t v) {
  CheckIndex(i);
  if (items_[i].data == v) return;
  items_[i].data = v;
  Notify(Property::Items);
}

void ListControl::AddItem(std::string text, int index) {
  if (index < -1 || index > ListCount())
    throw vb::RuntimeError("Invalid procedure call or argument");
  int pos = index;
  if (pos == -1) {
    pos = ListCount();
    if (sorted_) {
      std::string key = SortKey(text);
      auto it = std::upper_bound(
          items_.begin(), items_.end(), key,
          [](const std::string& k, const Item& item) { return k < SortKey(item.text); });
      pos = static_cast<int>(it - items_.begin());
    }
  }
  // An item added at the end is read when a search comes to it.
  if (pos != ListCount()) ForgetIndex();
  items_.insert(items_.begin() + pos, Item{std::move(text)});
  newIndex_ = pos;
  if (listIndex_ >= pos) ++listIndex_;
  Notify(Property::Items);
}

void ListControl::RemoveItem(int i) {
  if (i < 0 || i >= ListCount()) throw vb::RuntimeError("Invalid procedure call or argument");
  items_.erase(items_.begin() + i);
  ForgetIndex();
  newIndex_ = -1;
  if (listIndex_ == i)
    listIndex_ = -1;
  else if (listIndex_ > i)
    --listIndex_;
  Notify(Property::Items);
}

void ListControl::Clear() {
  items_.clear();
  ForgetIndex();
  listIndex_ = -1;
  newIndex_ = -1;
  ItemsRemoved();
  Notify(Property::Items);
}

void ListControl::SetListIndex(int i) {
  if (i < -1 || i >= ListCount()) InvalidValue();
  if (i == listIndex_) return;
  SetListIndexQuietly(i);
  Click();
}

void ListControl::SetListIndexQuietly(int i) {
  if (i == listIndex_) return;
  listIndex_ = i;
  ListIndexChanged();
  Notify(Property::ListIndex);
}

std::string ComboBox::Text() const {
  return Style() == 2 ? List(ListIndex()) : Control::Text();
}

void ComboBox::SetText(std::string v) {
  int match = FindExact(v);
  if (Style() == 2) {
    if (match < 0) throw vb::RuntimeError("'Text' property is read-only");
    SetListIndex(match);
    return;
  }
  if (v == Control::Text()) return;
  Control::SetText(std::move(v));
  settingText_ = true;  // the typed text stays even when it names no item
  SetListIndexQuietly(match);
  settingText_ = false;
  Change();
}

void ComboBox::ListIndexChanged() {
  if (Style() != 2 && !settingText_) Control::SetText(List(ListIndex()));
}

void ComboBox::ItemsRemoved() {
  if (Style() != 2) Control::SetText({});
}

void ListBox::SetText(std::string v) {
  int match = FindExact(v);
  if (match >= 0) SetListIndex(match);
}

bool ListBox::Selected(int i) const {
  CheckIndex(i);
  return multiSelect_ == 0 && Style() != 1 ? i == ListIndex() : items_[i].selected;
}

void ListBox::SetSelected(int i, bool v) {
  CheckIndex(i);
  if (Style() == 1) {
    if (items_[i].selected == v) return;
    items_[i].selected = v;
    Notify(Property::Selection);
    ItemCheck(i);
    return;
  }
  if (multiSelect_ == 0) {
    if (v)
      SetListIndex(i);
    else if (i == ListIndex())
      SetListIndex(-1);
    return;
  }
  if (items_[i].selected == v) return;
  items_[i].selected = v;
  Notify(Property::Selection);
  Click();
}

int ListBox::SelCount() const {
  if (multiSelect_ == 0) return ListIndex() >= 0 ? 1 : 0;
  return static_cast<int>(
      std::count_if(items_.begin(), items_.end(), [](const Item& it) { return it.selected; }));
}

void ListBox::ListIndexChanged() {}

// ---- Timer ----

Timer::Timer(Control& container, std::string name, int index)
    : Control(container, std::move(name), index) {
  SetVisible(false);
}

Timer::~Timer() {
  if (Host* h = form().host()) h->StopTimer(*this);
}

void Timer::SetInterval(int ms) {
  if (ms < 0 || ms > 65535) InvalidValue();
  Assign(interval_, ms, Property::Interval);
}

bool Timer::Running() const {
  return form().IsLoaded() && Enabled() && interval_ > 0;
}

void Timer::Changed(Property p) {
  if (p == Property::Enabled || p == Property::Interval) Restart();
}

void Timer::Restart() {
  Host* h = form().host();
  if (!h) return;
  if (Running())
    h->StartTimer(*this);
  else
    h->StopTimer(*this);
}

// ---- ProgressBar, UpDown ----

void ProgressBar::SetRange(int min, int max) {
  if (min >= max) InvalidValue();
  if (min == min_ && max == max_) return;
  min_ = min;
  max_ = max;
  value_ = std::clamp(value_, min_, max_);
  Notify(Property::Range);
}

void ProgressBar::SetValue(int v) {
  if (v < min_ || v > max_) InvalidValue();
  Assign(value_, v, Property::Value);
}

void UpDown::SetRange(int min, int max) {
  if (min == min_ && max == max_) return;
  min_ = min;
  max_ = max;
  value_ = std::clamp(value_, std::min(min_, max_), std::max(min_, max_));
  Notify(Property::Range);
}

void UpDown::SetValue(int v) {
  if (v < std::min(min_, max_) || v > std::max(min_, max_)) InvalidValue();
  if (!Assign(value_, v, Property::Value)) return;
  if (syncBuddy_ && buddy_) buddy_->SetText(std::to_string(v));
  Change();
}

void UpDown::Step(int delta) {
  if (!EffectivelyEnabled() || !EffectivelyVisible()) return;
  int lo = std::min(min_, max_), hi = std::max(min_, max_);
  long next = static_cast<long>(value_) + delta;
  if (next > hi) next = wrap_ ? lo : hi;
  if (next < lo) next = wrap_ ? hi : lo;
  SetValue(static_cast<int>(next));
}

void UpDown::Up() {
  Step(min_ <= max_ ? increment_ : -increment_);
}
void UpDown::Down() {
  Step(min_ <= max_ ? -increment_ : increment_);
}

// ---- TabStrip ----

TabStrip::TabStrip(Control& container, std::string name, int tabs, int index)
    : Control(container, std::move(name), index) {
  if (tabs < 1) InvalidValue();
  tabs_.resize(tabs);
  for (int i = 0; i < tabs; ++i) pages_.push_back(std::make_unique<TabPage>(*this, i));
  ShowPages();
}

void TabStrip::Check(int i) const {
  if (i < 0 || i >= Tabs()) InvalidValue();
}

TabPage& TabStrip::Page(int i) const {
  Check(i);
  return *pages_[i];
}

void TabStrip::ShowPages() {
  for (int i = 0; i < Tabs(); ++i) pages_[i]->SetVisible(i == tab_);
}

void TabStrip::SetTab(int i) {
  Check(i);
  if (i == tab_) return;
  previous_ = tab_;
  tab_ = i;
  ShowPages();
  Notify(Property::CurrentTab);
  Click();
}

std::string TabStrip::TabCaption(int i) const {
  Check(i);
  return tabs_[i].caption;
}

void TabStrip::SetTabCaption(int i, std::string v) {
  Check(i);
  if (tabs_[i].caption == v) return;
  tabs_[i].caption = std::move(v);
  Notify(Property::Tabs);
}

bool TabStrip::TabVisible(int i) const {
  Check(i);
  return tabs_[i].visible;
}

void TabStrip::SetTabVisible(int i, bool v) {
  Check(i);
  if (tabs_[i].visible == v) return;
  tabs_[i].visible = v;
  Notify(Property::Tabs);
  if (v || i != tab_) return;
  for (int j = i + 1; j < Tabs(); ++j)
    if (tabs_[j].visible) return SetTab(j);
  for (int j = i - 1; j >= 0; --j)
    if (tabs_[j].visible) return SetTab(j);
}

bool TabStrip::TabEnabled(int i) const {
  Check(i);
  return tabs_[i].enabled;
}

void TabStrip::SetTabEnabled(int i, bool v) {
  Check(i);
  if (tabs_[i].enabled == v) return;
  tabs_[i].enabled = v;
  Notify(Property::Tabs);
}

bool TabStrip::ClickTab(int i) {
  Check(i);
  if (!EffectivelyEnabled() || !EffectivelyVisible() || !tabs_[i].visible || !tabs_[i].enabled)
    return false;
  SetTab(i);
  return true;
}

void TabStrip::Changed(Property p) {
  if (p == Property::Geometry)
    for (auto& page : pages_) page->Move(0, 0, Width(), Height());
}

// ---- FileListBox ----

bool MatchesPattern(const std::string& name, const std::string& pattern) {
  if (pattern == "*.*" || pattern == "*") return true;
  std::u32string n = vb::ToChars(name), p = vb::ToChars(pattern);
  size_t ni = 0, pi = 0, starP = std::u32string::npos, starN = 0;
  while (ni < n.size()) {
    if (pi < p.size() && (p[pi] == U'?' || Fold(p[pi]) == Fold(n[ni]))) {
      ++ni;
      ++pi;
    } else if (pi < p.size() && p[pi] == U'*') {
      starP = pi++;
      starN = ni;
    } else if (starP != std::u32string::npos) {
      pi = starP + 1;
      ni = ++starN;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == U'*') ++pi;
  return pi == p.size();
}

FileListBox::FileListBox(Control& container, std::string name, int index)
    : Control(container, std::move(name), index) {
  SetBackColor(kSysWindow);
  SetForeColor(kSysWindowText);
}

void FileListBox::SetPath(std::string folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(PathOf(folder), ec)) throw vb::RuntimeError("Path not found");
  Assign(path_, std::move(folder), Property::Path);
  Refresh();
}

void FileListBox::SetPattern(std::string v) {
  Assign(pattern_, std::move(v), Property::Path);
  if (!path_.empty()) Refresh();
}

void FileListBox::Refresh() {
  std::vector<std::string> patterns;
  for (size_t start = 0;;) {
    size_t semi = pattern_.find(';', start);
    std::string one =
        vb::Trim(pattern_.substr(start, semi == std::string::npos ? semi : semi - start));
    if (!one.empty()) patterns.push_back(one);
    if (semi == std::string::npos) break;
    start = semi + 1;
  }
  files_.clear();
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(PathOf(path_), ec)) {
    if (!entry.is_regular_file(ec)) continue;
    std::string name = Utf8Of(entry.path().filename());
    if (name.empty() || name[0] == '.') continue;
    if (std::any_of(patterns.begin(), patterns.end(),
                    [&](const std::string& p) { return MatchesPattern(name, p); }))
      files_.push_back(name);
  }
  std::sort(files_.begin(), files_.end(),
            [](const std::string& a, const std::string& b) { return SortKey(a) < SortKey(b); });
  listIndex_ = -1;
  Notify(Property::Items);
}

std::string FileListBox::List(int i) const {
  return (i >= 0 && i < ListCount()) ? files_[i] : std::string();
}

void FileListBox::SetListIndex(int i) {
  if (i < -1 || i >= ListCount()) InvalidValue();
  if (Assign(listIndex_, i, Property::ListIndex)) Click();
}

}  // namespace ui
