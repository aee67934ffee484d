#include "platform/forms.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/scripted_host.h"
#include "platform/vbarray.h"

namespace {

using ui::Property;

struct Recorder : ui::ControlObserver {
  std::vector<Property> seen;
  void PropertyChanged(ui::Control&, Property p) override { seen.push_back(p); }
};

class DemoForm : public ui::Form {
 public:
  DemoForm() : Form("frmDemo") { SetCaption("演示"); }

  ui::Frame Frame1{*this, "Frame1"};
  ui::TextBox Text1{Frame1, "Text1"};
  ui::OptionButton Option1{Frame1, "Option1"};
  ui::OptionButton Option2{Frame1, "Option2"};
  ui::OptionButton Option3{*this, "Option3"};
  ui::CheckBox Check1{*this, "Check1"};
  ui::TextBox Text2{*this, "Text2"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};
  ui::ComboBox Combo1{*this, "Combo1"};
  ui::ListBox List1{*this, "List1"};
  ui::TabStrip SSTab1{*this, "SSTab1", 3};
  ui::Label Label1{SSTab1.Page(1), "Label1"};
  ui::TreeView TreeView1{*this, "TreeView1"};
  ui::Toolbar Toolbar1{*this, "Toolbar1"};
  ui::StatusBar StatusBar1{*this, "StatusBar1"};
  ui::ProgressBar ProgressBar1{*this, "ProgressBar1"};
  ui::UpDown UpDown1{*this, "UpDown1"};
  ui::GridControl VSFlexGrid1{*this, "VSFlexGrid1"};
  ui::Menu wenjian{*this, "wenjian", "文件(&F)"};
  ui::Menu xinj{wenjian, "xinj", "新建"};
  ui::Menu xinjys{xinj, "xinjys", "新建概预算项目", "Ctrl+N"};
  ui::Menu lx1{wenjian, "lx1", "-"};
  ui::Menu baoc{wenjian, "baoc", "保存", "Ctrl+S"};
  ui::Menu zjcd{*this, "zjcd", "左键菜单"};
  ui::Menu fl0{zjcd, "fl", 0, "0  不计综合费率"};
  ui::ControlArray<ui::Menu> fl{zjcd, "fl"};
  ui::Menu yjfuzh{zjcd, "yjfuzh", "复制(&C)"};
};

// ---- notifications ----

TEST(ControlNotify, OnlyRealChangesAreReported) {
  struct Case {
    const char* what;
    std::function<void(DemoForm&)> act;
    std::vector<Property> expected;
  };
  const std::vector<Case> cases = {
      {"caption twice",
       [](DemoForm& f) { f.Text2.SetCaption("a"), f.Text2.SetCaption("a"); },
       {Property::Caption}},
      {"same geometry", [](DemoForm& f) { f.Text2.Move(0, 0, 0, 0); }, {}},
      {"geometry", [](DemoForm& f) { f.Text2.Move(120, 240, 975, 375); }, {Property::Geometry}},
      {"visible already", [](DemoForm& f) { f.Text2.SetVisible(true); }, {}},
      {"hide then show",
       [](DemoForm& f) { f.Text2.SetVisible(false), f.Text2.SetVisible(true); },
       {Property::Visible, Property::Visible}},
      {"bold twice",
       [](DemoForm& f) { f.Text2.SetFontBold(true), f.Text2.SetFontBold(true); },
       {Property::Font}},
      {"same colour", [](DemoForm& f) { f.Text2.SetBackColor(ui::kSysWindow); }, {}},
      {"text", [](DemoForm& f) { f.Text2.SetText("x"); }, {Property::Text}},
      {"same text", [](DemoForm& f) { f.Text2.SetText(""); }, {}},
      {"tool tip", [](DemoForm& f) { f.Text2.SetToolTipText("提示"); }, {Property::ToolTipText}},
      {"locked", [](DemoForm& f) { f.Text2.SetLocked(true); }, {Property::Locked}},
  };
  for (const Case& c : cases) {
    Recorder r;  // outlives the form, whose controls tell it when they go
    DemoForm f;
    f.Text2.SetObserver(&r);
    c.act(f);
    EXPECT_EQ(r.seen, c.expected) << c.what;
  }
}

TEST(ControlNotify, CollectionItemsReportThroughTheirControl) {
  Recorder tree, bar, status;
  DemoForm f;
  f.TreeView1.SetObserver(&tree);
  f.Toolbar1.SetObserver(&bar);
  f.StatusBar1.SetObserver(&status);
  ui::Node& n = f.TreeView1.Add("a", "甲");
  n.SetText("甲");  // unchanged
  n.SetExpanded(true);
  ui::ToolButton& b = f.Toolbar1.AddButton("k", "属性");
  b.SetEnabled(true);  // unchanged
  b.SetEnabled(false);
  ui::Panel& p = f.StatusBar1.AddPanel("stazt1", "状态");
  p.SetText("保存");
  p.SetText("保存");
  EXPECT_EQ(tree.seen, (std::vector<Property>{Property::Nodes, Property::Nodes}));
  EXPECT_EQ(bar.seen, (std::vector<Property>{Property::Buttons, Property::Buttons}));
  EXPECT_EQ(status.seen, (std::vector<Property>{Property::Panels, Property::Panels}));
}

// ---- containers, focus, lookup ----

TEST(Containers, HidingOrDisablingAContainerReachesItsChildren) {
  DemoForm f;
  f.Frame1.SetVisible(false);
  EXPECT_TRUE(f.Text1.Visible());
  EXPECT_FALSE(f.Text1.EffectivelyVisible());
  EXPECT_TRUE(f.Text2.EffectivelyVisible());
  f.Frame1.SetVisible(true);
  EXPECT_TRUE(f.Text1.EffectivelyVisible());

  f.Frame1.SetEnabled(false);
  EXPECT_FALSE(f.Option1.EffectivelyEnabled());
  EXPECT_FALSE(f.Option1.UserClick());
  EXPECT_FALSE(f.Option1.Value());
  EXPECT_THROW(f.Text1.SetFocus(), vb::RuntimeError);
}

TEST(Containers, TabPagesShowOnlyTheCurrentTab) {
  DemoForm f;
  int clicks = 0;
  f.SSTab1.Click.connect([&] { ++clicks; });
  EXPECT_FALSE(f.Label1.EffectivelyVisible());
  f.SSTab1.SetTab(1);
  EXPECT_TRUE(f.Label1.EffectivelyVisible());
  EXPECT_EQ(f.SSTab1.PreviousTab(), 0);
  EXPECT_EQ(clicks, 1);
  f.SSTab1.SetTab(1);
  EXPECT_EQ(clicks, 1);

  // Hiding the current tab moves on to the next visible one.
  f.SSTab1.SetTabVisible(2, false);
  f.SSTab1.SetTabVisible(1, false);
  EXPECT_EQ(f.SSTab1.Tab(), 0);
  EXPECT_FALSE(f.Label1.EffectivelyVisible());

  f.SSTab1.SetTabVisible(1, true);
  f.SSTab1.SetTabEnabled(1, false);
  EXPECT_FALSE(f.SSTab1.ClickTab(1));
  EXPECT_EQ(f.SSTab1.Tab(), 0);
  EXPECT_THROW(f.SSTab1.SetTab(3), vb::RuntimeError);

  f.SSTab1.Move(8520, 760, 3135, 6495);
  EXPECT_EQ(f.SSTab1.Page(2).Width(), 3135);
}

TEST(Containers, FocusMovesWithEventsAndClicksTakeIt) {
  DemoForm f;
  std::vector<std::string> log;
  f.Text2.GotFocus.connect([&] { log.push_back("Text2.GotFocus"); });
  f.Text2.LostFocus.connect([&] { log.push_back("Text2.LostFocus"); });
  f.Command1.Click.connect([&] { log.push_back("Command1.Click"); });
  f.Text2.SetFocus();
  EXPECT_TRUE(f.Command1.UserClick());
  EXPECT_EQ(log, (std::vector<std::string>{"Text2.GotFocus", "Text2.LostFocus", "Command1.Click"}));
  EXPECT_EQ(f.ActiveControl(), &f.Command1);
  EXPECT_THROW(f.Label1.SetFocus(), vb::RuntimeError);  // a label takes no focus
}

TEST(Containers, FindWalksControlsInCreationOrderWithArraysTogether) {
  DemoForm f;
  ui::Menu& fl1 = f.fl.Load(1, "1  一类土石方工程");
  f.fl.Load(2, "2  砼工程");
  EXPECT_EQ(f.Find("fl", 1), &fl1);
  EXPECT_EQ(f.Find("fl"), &f.fl0);
  EXPECT_EQ(f.FindAs<ui::TextBox>("Text1"), &f.Text1);
  EXPECT_EQ(f.FindAs<ui::TextBox>("Frame1"), nullptr);
  EXPECT_EQ(f.Find("nothing"), nullptr);
  EXPECT_THROW(f.fl.Load(1), std::invalid_argument);

  std::vector<std::string> entries;
  for (ui::Menu* m : f.zjcd.Items()) entries.push_back(m->Caption());
  EXPECT_EQ(entries, (std::vector<std::string>{"0  不计综合费率", "1  一类土石方工程", "2  砼工程",
                                               "复制(&C)"}));
  f.fl.Unload(1);
  EXPECT_EQ(f.Find("fl", 1), nullptr);
  EXPECT_EQ(f.zjcd.Items().size(), 3u);
}

// ---- buttons ----

TEST(Options, OneValuePerContainer) {
  DemoForm f;
  int clicks1 = 0;
  f.Option1.Click.connect([&] { ++clicks1; });
  f.Option3.SetValue(true);
  f.Option1.SetValue(true);
  EXPECT_EQ(clicks1, 1);
  f.Option2.UserClick();
  EXPECT_FALSE(f.Option1.Value());
  EXPECT_TRUE(f.Option2.Value());
  EXPECT_TRUE(f.Option3.Value());  // another container
  EXPECT_EQ(clicks1, 1);
}

TEST(CheckBoxes, ValueAndUserClicks) {
  DemoForm f;
  int clicks = 0;
  f.Check1.Click.connect([&] { ++clicks; });
  f.Check1.SetValue(2);
  f.Check1.UserClick();
  EXPECT_EQ(f.Check1.Value(), 0);
  f.Check1.UserClick();
  EXPECT_EQ(f.Check1.Value(), 1);
  f.Check1.SetValue(1);
  EXPECT_EQ(clicks, 3);
  EXPECT_THROW(f.Check1.SetValue(3), vb::RuntimeError);
}

TEST(Buttons, OneDefaultAndOneCancelPerForm) {
  DemoForm f;
  f.Command1.SetDefault(true);
  f.Command2.SetDefault(true);
  EXPECT_FALSE(f.Command1.Default());
  f.Command1.SetCancel(true);
  EXPECT_TRUE(f.Command2.Default());
  EXPECT_TRUE(f.Command1.Cancel());
}

// ---- text box ----

TEST(TextBoxSelection, SelStartLengthAndTextAsVb) {
  struct Case {
    long start, length;
    std::string selText;
    long clampedStart, clampedLength;
  };
  const Case cases[] = {
      {0, 2, "中文", 0, 2}, {2, 3, "abc", 2, 3}, {4, 10, "c", 4, 1},
      {9, 1, "", 5, 0},     {5, 0, "", 5, 0},
  };
  for (const Case& c : cases) {
    DemoForm f;
    f.Text2.SetText("中文abc");
    f.Text2.SetSelStart(c.start);
    f.Text2.SetSelLength(c.length);
    EXPECT_EQ(f.Text2.SelStart(), c.clampedStart) << c.start;
    EXPECT_EQ(f.Text2.SelLength(), c.clampedLength) << c.start;
    EXPECT_EQ(f.Text2.SelText(), c.selText) << c.start;
  }
}

TEST(TextBoxSelection, ReplacingTheSelection) {
  struct Case {
    long start, length;
    std::string with, text;
    long caret;
  };
  const Case cases[] = {
      {2, 3, "×", "中文×", 3},
      {0, 0, "[01]", "[01]中文abc", 4},
      {5, 0, "+", "中文abc+", 6},
      {1, 1, "", "中abc", 1},
  };
  for (const Case& c : cases) {
    DemoForm f;
    int changes = 0;
    f.Text2.Change.connect([&] { ++changes; });
    f.Text2.SetText("中文abc");
    f.Text2.SetSelStart(c.start);
    f.Text2.SetSelLength(c.length);
    f.Text2.SetSelText(c.with);
    EXPECT_EQ(f.Text2.Text(), c.text) << c.with;
    EXPECT_EQ(f.Text2.SelStart(), c.caret) << c.with;
    EXPECT_EQ(f.Text2.SelLength(), 0);
    EXPECT_EQ(changes, 2) << c.with;
  }
}

TEST(TextBoxSelection, SettingTextResetsCaretAndBadValuesFail) {
  DemoForm f;
  f.Text2.SetText("abc");
  f.Text2.SetSelStart(3);
  f.Text2.SetSelLength(0);
  f.Text2.SetText("abcdef");
  EXPECT_EQ(f.Text2.SelStart(), 0);
  f.Text2.SetSelStart(4);
  f.Text2.SetSelLength(2);
  f.Text2.SetSelStart(1);  // clears the length
  EXPECT_EQ(f.Text2.SelLength(), 0);
  EXPECT_THROW(f.Text2.SetSelStart(-1), vb::RuntimeError);
  EXPECT_THROW(f.Text2.SetSelLength(-1), vb::RuntimeError);
}

TEST(TextBoxTyping, LockedAndMaxLength) {
  struct Case {
    bool locked;
    int maxLength;
    std::string typed, text;
  };
  const Case cases[] = {
      {false, 0, "12345", "ab12345"},
      {false, 4, "12345", "ab12"},
      {false, 2, "1", "ab"},
      {true, 0, "1", "ab"},
  };
  for (const Case& c : cases) {
    DemoForm f;
    f.Text2.SetText("ab");
    f.Text2.SetSelStart(2);
    f.Text2.SetLocked(c.locked);
    f.Text2.SetMaxLength(c.maxLength);
    f.Text2.Type(c.typed);
    EXPECT_EQ(f.Text2.Text(), c.text) << c.typed << " max " << c.maxLength;
  }
}

// ---- lists ----

TEST(Lists, IndexFollowsItsItemThroughAddAndRemove) {
  DemoForm f;
  int clicks = 0;
  f.List1.Click.connect([&] { ++clicks; });
  for (const char* s : {"a", "b", "c"}) f.List1.AddItem(s);
  f.List1.SetListIndex(1);
  f.List1.AddItem("z", 0);
  EXPECT_EQ(f.List1.ListIndex(), 2);
  EXPECT_EQ(f.List1.Text(), "b");
  EXPECT_EQ(f.List1.NewIndex(), 0);
  f.List1.RemoveItem(0);
  EXPECT_EQ(f.List1.ListIndex(), 1);
  f.List1.RemoveItem(1);
  EXPECT_EQ(f.List1.ListIndex(), -1);
  EXPECT_EQ(f.List1.Text(), "");
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(f.List1.List(7), "");
  EXPECT_THROW(f.List1.ItemData(7), vb::RuntimeError);
  EXPECT_THROW(f.List1.RemoveItem(2), vb::RuntimeError);
  EXPECT_THROW(f.List1.SetListIndex(2), vb::RuntimeError);
  EXPECT_THROW(f.List1.AddItem("x", 4), vb::RuntimeError);
}

TEST(Lists, SortedListsOrderByPinyinAndIgnoreCase) {
  DemoForm f;
  f.List1.SetSorted(true);
  for (const char* s : {"张三", "b", "李四", "A", "王五", "C"}) f.List1.AddItem(s);
  std::vector<std::string> got;
  for (int i = 0; i < f.List1.ListCount(); ++i) got.push_back(f.List1.List(i));
  EXPECT_EQ(got, (std::vector<std::string>{"A", "b", "C", "李四", "王五", "张三"}));
}

TEST(Lists, ComboTextByStyle) {
  DemoForm f;
  int clicks = 0, changes = 0;
  f.Combo1.Click.connect([&] { ++clicks; });
  f.Combo1.Change.connect([&] { ++changes; });
  for (const char* s : {"2", "3", "4"}) f.Combo1.AddItem(s);

  f.Combo1.SetText("3");  // free text that names an item chooses it
  EXPECT_EQ(f.Combo1.ListIndex(), 1);
  f.Combo1.SetText("3.5");
  EXPECT_EQ(f.Combo1.ListIndex(), -1);
  EXPECT_EQ(f.Combo1.Text(), "3.5");
  f.Combo1.SetListIndex(2);
  EXPECT_EQ(f.Combo1.Text(), "4");
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(changes, 2);

  f.Combo1.SetStyle(2);
  f.Combo1.SetText("2");
  EXPECT_EQ(f.Combo1.ListIndex(), 0);
  EXPECT_THROW(f.Combo1.SetText("9"), vb::RuntimeError);
  f.Combo1.Clear();
  EXPECT_EQ(f.Combo1.Text(), "");
  EXPECT_EQ(f.Combo1.ListIndex(), -1);
}

// A list of thousands finds an entry without reading them all; whatever
// changes it, a text names its first item, as a search from the top does.
TEST(Lists, LongListsFindTheFirstItemOfATextThroughEveryChange) {
  using Change = std::function<void(ui::ComboBox&)>;
  const std::pair<const char*, Change> changes[] = {
      {"nothing", [](ui::ComboBox&) {}},
      {"an item added at the end", [](ui::ComboBox& c) { c.AddItem("entry 7"); }},
      {"an item added after a search read the whole list",
       [](ui::ComboBox& c) {
         c.IndexOf("absent");
         c.AddItem("entry 45");
       }},
      {"an item added before others", [](ui::ComboBox& c) { c.AddItem("entry 9", 3); }},
      {"an item removed", [](ui::ComboBox& c) { c.RemoveItem(7); }},
      {"an item renamed", [](ui::ComboBox& c) { c.SetList(2, "entry 5"); }},
      {"the list refilled",
       [](ui::ComboBox& c) {
         c.Clear();
         for (int i = 0; i < 50; ++i) c.AddItem("entry " + std::to_string(49 - i));
       }},
      {"the list sorted",
       [](ui::ComboBox& c) {
         c.SetSorted(true);
         c.AddItem("entry 0");
       }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    DemoForm f;
    ui::ComboBox& c = f.Combo1;
    // Every text twice, so that the first of each counts.
    for (int i = 0; i < 80; ++i) c.AddItem("entry " + std::to_string(i % 40));
    c.SetText("entry 3");
    change(c);
    for (int i = -1; i <= 50; ++i) {
      const std::string text = "entry " + std::to_string(i);
      int first = -1;
      for (int k = 0; k < c.ListCount() && first < 0; ++k)
        if (c.List(k) == text) first = k;
      ASSERT_EQ(c.IndexOf(text), first) << text;
      c.SetText(text);
      ASSERT_EQ(c.ListIndex(), first) << text;
    }
  }
}

TEST(Lists, MultiSelectMarksItems) {
  DemoForm f;
  for (const char* s : {"a", "b", "c"}) f.List1.AddItem(s);
  f.List1.SetSelected(2, true);
  EXPECT_EQ(f.List1.ListIndex(), 2);  // single selection: a mark is the choice
  f.List1.SetMultiSelect(1);
  f.List1.SetSelected(0, true);
  f.List1.SetSelected(1, true);
  f.List1.SetSelected(0, false);
  EXPECT_EQ(f.List1.SelCount(), 1);
  EXPECT_TRUE(f.List1.Selected(1));
  f.List1.RemoveItem(0);
  EXPECT_TRUE(f.List1.Selected(0));
}

// ---- tree view ----

std::vector<std::string> Keys(const std::vector<ui::Node*>& nodes) {
  std::vector<std::string> keys;
  for (ui::Node* n : nodes) keys.push_back(n->Key());
  return keys;
}

TEST(Tree, RelationsPlaceNodes) {
  DemoForm f;
  ui::TreeView& t = f.TreeView1;
  t.Add("sgslwjj", "示例文件夹", "3");
  t.Add("sgslwjj", ui::Relation::Child, "N_b", "b");
  t.Add("N_b", ui::Relation::Previous, "N_a", "a");
  t.Add("N_b", ui::Relation::Next, "N_c", "c");
  t.Add("N_b", ui::Relation::First, "N_0", "0");
  t.Add("N_b", ui::Relation::Last, "N_z", "z");
  t.Add("sgslwjj", ui::Relation::Next, "sgxmwjj", "项目文件夹", "3");
  EXPECT_EQ(Keys(t.Nodes("sgslwjj").ChildNodes()),
            (std::vector<std::string>{"N_0", "N_a", "N_b", "N_c", "N_z"}));
  EXPECT_EQ(Keys(t.Roots()), (std::vector<std::string>{"sgslwjj", "sgxmwjj"}));
  EXPECT_EQ(t.Nodes("N_c").Parent()->Key(), "sgslwjj");
  EXPECT_EQ(t.Nodes("N_c").Next()->Key(), "N_z");
  EXPECT_EQ(t.Nodes("N_0").Previous(), nullptr);
  EXPECT_EQ(t.Nodes("N_z").FullPath(), "示例文件夹\\z");
  EXPECT_EQ(t.Nodes(3).Key(), "N_a");  // collection order is the order of adding
  EXPECT_EQ(t.Nodes("N_a").Index(), 3);
}

TEST(Tree, KeysAreUniqueAndRelativesMustExist) {
  DemoForm f;
  ui::TreeView& t = f.TreeView1;
  t.Add("k", "一");
  t.Add("", "no key");
  t.Add("", "no key either");
  EXPECT_THROW(t.Add("k", "二"), vb::RuntimeError);
  EXPECT_THROW(t.Add("missing", ui::Relation::Child, "x", "x"), vb::RuntimeError);
  EXPECT_THROW(t.Nodes("missing"), vb::RuntimeError);
  EXPECT_THROW(t.Nodes(4), vb::RuntimeError);
  EXPECT_EQ(t.Count(), 3);
}

TEST(Tree, RemoveTakesTheSubtreeAndFreesItsKeys) {
  DemoForm f;
  ui::TreeView& t = f.TreeView1;
  t.Add("r", "root");
  t.Add("r", ui::Relation::Child, "a", "a");
  t.Add("a", ui::Relation::Child, "a1", "a1");
  t.Add("r", ui::Relation::Child, "b", "b");
  t.Nodes("a1").SetSelected(true);
  t.Remove("a");
  EXPECT_EQ(t.Count(), 2);
  EXPECT_EQ(t.SelectedItem(), nullptr);
  EXPECT_EQ(t.FindNode("a1"), nullptr);
  EXPECT_EQ(t.Nodes("b").Index(), 2);
  EXPECT_EQ(Keys(t.Nodes("r").ChildNodes()), (std::vector<std::string>{"b"}));
  t.Add("b", ui::Relation::Child, "a1", "again");  // the key is free again
  t.Clear();
  EXPECT_EQ(t.Count(), 0);
  EXPECT_TRUE(t.Roots().empty());
}

TEST(Tree, UserClicksAndToggles) {
  DemoForm f;
  ui::TreeView& t = f.TreeView1;
  std::vector<std::string> log;
  t.NodeClick.connect([&](ui::Node& n) { log.push_back("click " + n.Key()); });
  t.Expand.connect([&](ui::Node& n) { log.push_back("expand " + n.Key()); });
  t.Collapse.connect([&](ui::Node& n) { log.push_back("collapse " + n.Key()); });
  ui::Node& g = t.Add("gongnj1", "主要功能");
  t.ClickNode(g);
  t.ToggleNode(g);
  t.ToggleNode(g);
  EXPECT_EQ(log, (std::vector<std::string>{"click gongnj1", "expand gongnj1", "collapse gongnj1"}));
  EXPECT_EQ(t.SelectedItem(), &g);
}

// ---- toolbar, status bar ----

TEST(Toolbars, ButtonsByIndexAndKey) {
  DemoForm f;
  ui::Toolbar& t = f.Toolbar1;
  t.AddButton("gczy", "属性");
  t.AddButton("", "", ui::ButtonStyle::Separator);
  t.AddButton("tjx", "项目");
  EXPECT_EQ(&t.Buttons("tjx"), &t.Buttons(3));
  EXPECT_EQ(t.Buttons("tjx").Index(), 3);
  EXPECT_THROW(t.Buttons(0), vb::RuntimeError);
  EXPECT_THROW(t.Buttons(4), vb::RuntimeError);
  EXPECT_THROW(t.Buttons("nope"), vb::RuntimeError);
  EXPECT_THROW(t.AddButton("tjx"), vb::RuntimeError);
  t.RemoveButton(1);
  EXPECT_EQ(t.Buttons("tjx").Index(), 2);
}

TEST(Toolbars, PressingButtonsByStyle) {
  DemoForm f;
  ui::Toolbar& t = f.Toolbar1;
  std::vector<std::string> clicked;
  t.ButtonClick.connect([&](ui::ToolButton& b) { clicked.push_back(b.Key()); });
  ui::ToolButton& ime = t.AddButton("ime", "输入法", ui::ButtonStyle::Check);
  ui::ToolButton& g1 = t.AddButton("g1", "", ui::ButtonStyle::ButtonGroup);
  ui::ToolButton& g2 = t.AddButton("g2", "", ui::ButtonStyle::ButtonGroup);
  t.AddButton("sep", "", ui::ButtonStyle::Separator);
  ui::ToolButton& g3 = t.AddButton("g3", "", ui::ButtonStyle::ButtonGroup);
  ui::ToolButton& paste = t.AddButton("paste", "粘贴");

  t.PressButton(ime);
  EXPECT_TRUE(ime.Value());
  t.PressButton(ime);
  EXPECT_FALSE(ime.Value());
  g3.SetValue(true);
  t.PressButton(g1);
  t.PressButton(g2);
  EXPECT_FALSE(g1.Value());
  EXPECT_TRUE(g2.Value());
  EXPECT_TRUE(g3.Value());  // another group
  paste.SetEnabled(false);
  EXPECT_FALSE(t.PressButton(paste));
  EXPECT_FALSE(t.PressButton(t.Buttons("sep")));
  EXPECT_EQ(clicked, (std::vector<std::string>{"ime", "ime", "g1", "g2"}));
}

TEST(Toolbars, ButtonMenus) {
  DemoForm f;
  ui::Toolbar& t = f.Toolbar1;
  std::vector<std::string> chosen;
  t.ButtonMenuClick.connect([&](ui::ButtonMenu& m) { chosen.push_back(m.Key()); });
  ui::ToolButton& xj = t.AddButton("xj", "新建", ui::ButtonStyle::Dropdown);
  xj.AddButtonMenu("gjlxjys", "新建概预算项目");
  xj.AddButtonMenu("gjlxjgcl", "新建工程量清单");
  EXPECT_THROW(xj.AddButtonMenu("gjlxjys", "x"), vb::RuntimeError);
  EXPECT_EQ(xj.ButtonMenus("gjlxjgcl").Index(), 2);
  EXPECT_EQ(xj.ButtonMenus(1).Text(), "新建概预算项目");
  xj.ButtonMenus(2).SetEnabled(false);
  EXPECT_FALSE(t.ChooseButtonMenu(xj.ButtonMenus(2)));
  EXPECT_TRUE(t.ChooseButtonMenu(xj.ButtonMenus(1)));
  xj.SetEnabled(false);
  EXPECT_FALSE(t.ChooseButtonMenu(xj.ButtonMenus(1)));
  EXPECT_EQ(chosen, (std::vector<std::string>{"gjlxjys"}));
}

TEST(StatusBars, PanelsByIndexAndKey) {
  DemoForm f;
  ui::StatusBar& s = f.StatusBar1;
  s.AddPanel("stazt1", "状态");
  s.AddPanel("stazt2", "编辑按空格键");
  s.AddPanel("stazt6", "不相关");
  EXPECT_EQ(&s.Panels("stazt6"), &s.Panels(3));
  s.Panels(2).SetText("双击设置其他费");
  EXPECT_EQ(s.Panels("stazt2").Text(), "双击设置其他费");
  EXPECT_THROW(s.Panels(4), vb::RuntimeError);
  EXPECT_THROW(s.AddPanel("stazt1"), vb::RuntimeError);

  std::vector<int> clicked;
  s.PanelClick.connect([&](ui::Panel& p) { clicked.push_back(p.Index()); });
  s.ClickPanel(s.Panels("stazt6"));
  s.Panels(1).SetEnabled(false);
  s.ClickPanel(s.Panels(1));
  EXPECT_EQ(clicked, (std::vector<int>{3}));
}

// ---- progress bar, spin button ----

TEST(Ranges, ProgressBarAndSpinButton) {
  DemoForm f;
  f.ProgressBar1.SetValue(100);
  EXPECT_THROW(f.ProgressBar1.SetValue(101), vb::RuntimeError);
  EXPECT_THROW(f.ProgressBar1.SetRange(5, 5), vb::RuntimeError);
  f.ProgressBar1.SetRange(0, 50);
  EXPECT_EQ(f.ProgressBar1.Value(), 50);

  int changes = 0;
  f.UpDown1.Change.connect([&] { ++changes; });
  f.UpDown1.SetBuddy(&f.Text2, true);
  f.UpDown1.SetRange(0, 3);
  f.UpDown1.SetIncrement(2);
  f.UpDown1.Up();
  f.UpDown1.Up();  // stops at the top
  EXPECT_EQ(f.UpDown1.Value(), 3);
  EXPECT_EQ(f.Text2.Text(), "3");
  f.UpDown1.SetWrap(true);
  f.UpDown1.Up();
  EXPECT_EQ(f.UpDown1.Value(), 0);
  EXPECT_EQ(changes, 3);
  EXPECT_THROW(f.UpDown1.SetValue(4), vb::RuntimeError);
}

// ---- menus ----

TEST(Menus, TreeAndAccessKeys) {
  DemoForm f;
  std::vector<std::string> bar;
  for (ui::Menu* m : ui::MenuBar(f)) bar.push_back(m->Name());
  EXPECT_EQ(bar, (std::vector<std::string>{"wenjian", "zjcd"}));
  std::vector<std::string> items;
  for (ui::Menu* m : f.wenjian.Items()) items.push_back(m->Name());
  EXPECT_EQ(items, (std::vector<std::string>{"xinj", "lx1", "baoc"}));
  EXPECT_EQ(f.xinjys.Parent(), &f.xinj);
  EXPECT_TRUE(f.lx1.IsSeparator());

  struct Case {
    const char* caption;
    const char* key;
  };
  const Case keys[] = {{"文件(&F)", "F"}, {"复制(&c)", "C"}, {"R&&D", ""}, {"保存", ""}, {"&", ""}};
  for (const Case& c : keys) {
    f.baoc.SetCaption(c.caption);
    EXPECT_EQ(f.baoc.AccessKey(), c.key) << c.caption;
  }
}

TEST(Menus, WhatTheUserCanChoose) {
  struct Case {
    const char* what;
    std::function<void(DemoForm&)> setUp;
    bool choosable;
  };
  const std::vector<Case> cases = {
      {"plain entry", [](DemoForm&) {}, true},
      {"disabled", [](DemoForm& f) { f.xinjys.SetEnabled(false); }, false},
      {"hidden", [](DemoForm& f) { f.xinjys.SetVisible(false); }, false},
      {"parent disabled", [](DemoForm& f) { f.xinj.SetEnabled(false); }, false},
      {"parent hidden", [](DemoForm& f) { f.xinj.SetVisible(false); }, false},
      {"top menu disabled", [](DemoForm& f) { f.wenjian.SetEnabled(false); }, false},
      {"top menu hidden (a pop-up)", [](DemoForm& f) { f.wenjian.SetVisible(false); }, true},
  };
  for (const Case& c : cases) {
    DemoForm f;
    int clicks = 0;
    f.xinjys.Click.connect([&] { ++clicks; });
    c.setUp(f);
    EXPECT_EQ(f.xinjys.Choosable(), c.choosable) << c.what;
    EXPECT_EQ(ui::RunShortcut(f, "Ctrl+N"), c.choosable) << c.what;
    EXPECT_EQ(clicks, c.choosable ? 1 : 0) << c.what;
  }
  DemoForm f;
  EXPECT_FALSE(f.xinj.Choosable());  // it opens a submenu
  EXPECT_FALSE(f.lx1.Choosable());
  EXPECT_FALSE(ui::RunShortcut(f, "F5"));
}

TEST(Menus, CheckedEntriesNotify) {
  Recorder r;
  DemoForm f;
  f.baoc.SetObserver(&r);
  f.baoc.SetChecked(true);
  f.baoc.SetChecked(true);
  f.baoc.SetShortcut("Ctrl+S");
  EXPECT_TRUE(f.baoc.Checked());
  EXPECT_EQ(r.seen, (std::vector<Property>{Property::Checked}));
}

// ---- keys ----

struct KeyForm : ui::Form {
  KeyForm() : Form("frmKeys") {}
  ui::TextBox Text1{*this, "Text1"};
  ui::CommandButton OK{*this, "OK"};
  ui::CommandButton Cancel{*this, "Cancel"};
};

TEST(Keys, PreviewGivesTheFormTheFirstLook) {
  struct Case {
    bool preview;
    int formSets;  // -1: the form's handler leaves the key
    int controlSets;
    std::vector<std::string> order;
    int left;
  };
  const Case cases[] = {
      {true, -1, -1, {"form 65", "control 65"}, 65}, {true, 0, -1, {"form 65"}, 0},
      {true, 66, -1, {"form 65", "control 66"}, 66}, {true, -1, 0, {"form 65", "control 65"}, 0},
      {false, -1, -1, {"control 65"}, 65},
  };
  for (const Case& c : cases) {
    KeyForm f;
    std::vector<std::string> order;
    f.SetKeyPreview(c.preview);
    f.KeyDown.connect([&](int& k, int) {
      order.push_back("form " + std::to_string(k));
      if (c.formSets >= 0) k = c.formSets;
    });
    f.Text1.KeyDown.connect([&](int& k, int) {
      order.push_back("control " + std::to_string(k));
      if (c.controlSets >= 0) k = c.controlSets;
    });
    f.Text1.SetFocus();
    EXPECT_EQ(f.RaiseKeyDown(65, 0), c.left);
    EXPECT_EQ(order, c.order);
  }
}

TEST(Keys, KeyPressAndAFormWithoutFocus) {
  KeyForm f;
  std::vector<std::string> order;
  f.KeyPress.connect([&](int& k) { order.push_back("form " + std::to_string(k)); });
  f.Text1.KeyPress.connect([&](int& k) {
    order.push_back("control");
    k = 0;
  });
  EXPECT_EQ(f.RaiseKeyPress(13), 13);  // nothing focused: the form itself
  f.Text1.SetFocus();
  EXPECT_EQ(f.RaiseKeyPress(13), 0);
  EXPECT_EQ(order, (std::vector<std::string>{"form 13", "control"}));
}

TEST(Keys, EnterAndEscGoToDefaultAndCancelButtons) {
  KeyForm f;
  std::vector<std::string> clicked;
  f.OK.Click.connect([&] { clicked.push_back("OK"); });
  f.Cancel.Click.connect([&] { clicked.push_back("Cancel"); });
  f.Text1.SetFocus();
  EXPECT_FALSE(f.PressDefaultOrCancel(13));  // no default button yet
  f.OK.SetDefault(true);
  f.Cancel.SetCancel(true);
  EXPECT_TRUE(f.PressDefaultOrCancel(13));
  EXPECT_TRUE(f.PressDefaultOrCancel(27));
  EXPECT_FALSE(f.PressDefaultOrCancel(65));
  f.Text1.SetMultiLine(true);
  EXPECT_FALSE(f.PressDefaultOrCancel(13));  // Enter makes a new line there
  f.OK.SetEnabled(false);
  f.Text1.SetMultiLine(false);
  EXPECT_FALSE(f.PressDefaultOrCancel(13));
  EXPECT_EQ(clicked, (std::vector<std::string>{"OK", "Cancel"}));
}

// ---- form life cycle ----

TEST(FormLife, ResizeOnShowAndOnRealSizeChanges) {
  ui::ScriptedHost host;
  DemoForm f;
  int resizes = 0;
  f.Resize.connect([&] { ++resizes; });
  f.Move(0, 0, 6000, 4000);
  host.Load(f);
  EXPECT_EQ(resizes, 0);  // loaded, not shown
  host.Show(f);
  EXPECT_EQ(resizes, 1);
  EXPECT_EQ(f.ScaleWidth(), 6000 - 120);
  f.Move(100, 100, 6000, 4000);
  EXPECT_EQ(resizes, 1);
  f.SetFrameSize(90, 600);
  EXPECT_EQ(resizes, 2);
  f.SetClientSize(8000, 5000);
  EXPECT_EQ(f.Width(), 8090);
  EXPECT_EQ(f.ScaleHeight(), 5000);
  EXPECT_EQ(resizes, 3);
}

TEST(FormLife, UnloadRunsQueryUnloadThenUnloadAndMayBeCancelled) {
  struct Case {
    bool cancelInQuery, cancelInUnload;
    std::vector<std::string> events;
    bool unloaded;
  };
  const Case cases[] = {
      {false, false, {"QueryUnload 0", "Unload"}, true},
      {true, false, {"QueryUnload 0"}, false},
      {false, true, {"QueryUnload 0", "Unload"}, false},
  };
  for (const Case& c : cases) {
    ui::ScriptedHost host;
    DemoForm f;
    std::vector<std::string> events;
    f.QueryUnload.connect([&](bool& cancel, ui::UnloadMode mode) {
      events.push_back("QueryUnload " + std::to_string(static_cast<int>(mode)));
      cancel = c.cancelInQuery;
    });
    f.Unload.connect([&](bool& cancel) {
      events.push_back("Unload");
      cancel = c.cancelInUnload;
    });
    host.Show(f);
    EXPECT_EQ(host.Unload(f, ui::UnloadMode::ControlMenu), c.unloaded);
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(f.IsLoaded(), !c.unloaded);
    EXPECT_EQ(f.IsShown(), !c.unloaded);
    EXPECT_EQ(f.HasBeenUnloaded(), c.unloaded);
  }
}

// ---- the text still open in an editor ----

// A form with two grids, one of them with its editor open on a changed text,
// and every kind of command a person gives it.
struct EditingForm : ui::Form {
  EditingForm() : Form("frmEditing") {
    for (ui::GridControl* g : {&Grid1, &Grid2}) {
      g->grid.SetRows(3);
      g->grid.SetCols(3);
      g->grid.SetFixedRows(1);
      g->grid.SetFixedCols(1);
      g->grid.SetTextMatrix(1, 1, "32");
      g->grid.ValidateEdit.connect([this, g](int, int, bool& cancel) {
        log.push_back(g->Name() + " validate");
        cancel = refuse;
      });
      g->grid.AfterEdit.connect([this, g](int, int) { log.push_back(g->Name() + " taken"); });
    }
    Tool.AddButton("save", "保存");
    Tool.AddButton("ime", "输入法", ui::ButtonStyle::Check);
    Tool.AddButton("new", "新建", ui::ButtonStyle::Dropdown).AddButtonMenu("bill", "清单");
    Tree.Add("open", "打开");
    Cancel.SetCancel(true);
    OK.SetDefault(true);
    auto ran = [this](std::string what) { return [this, what] { log.push_back(what); }; };
    baoc.Click.connect(ran("menu"));
    OK.Click.connect(ran("button"));
    Cancel.Click.connect(ran("cancel"));
    Tool.ButtonClick.connect([this](ui::ToolButton& b) { log.push_back("toolbar " + b.Key()); });
    Tool.ButtonMenuClick.connect([this](ui::ButtonMenu& m) { log.push_back("menu " + m.Key()); });
    Tree.NodeClick.connect([this](ui::Node& n) { log.push_back("node " + n.Key()); });
    QueryUnload.connect([this](bool&, ui::UnloadMode) { log.push_back("query unload"); });
  }
  // Opens Grid2's editor on its first body cell and types `text`.
  void Type(const std::string& text) {
    Grid2.grid.SetRowCol(1, 1);
    ASSERT_TRUE(Grid2.grid.BeginEdit());
    Grid2.grid.SetEditText(text);
  }
  ui::GridControl Grid1{*this, "Grid1"};
  ui::GridControl Grid2{*this, "Grid2"};
  ui::Menu wenjian{*this, "wenjian", "文件"};
  ui::Menu baoc{wenjian, "baoc", "保存", "Ctrl+S"};
  ui::Toolbar Tool{*this, "Tool"};
  ui::TreeView Tree{*this, "Tree"};
  ui::CommandButton OK{*this, "OK"};
  ui::CommandButton Cancel{*this, "Cancel"};
  std::vector<std::string> log;
  bool refuse = false;
};

struct UserCommand {
  const char* what;
  std::function<void(ui::ScriptedHost&, EditingForm&)> give;
  const char* ran;  // what the command logs when it runs
};

const std::vector<UserCommand>& UserCommands() {
  static const std::vector<UserCommand> commands = {
      {"menu entry", [](ui::ScriptedHost&, EditingForm& f) { f.baoc.UserClick(); }, "menu"},
      {"shortcut", [](ui::ScriptedHost&, EditingForm& f) { ui::RunShortcut(f, "Ctrl+S"); }, "menu"},
      {"toolbar button",
       [](ui::ScriptedHost&, EditingForm& f) { f.Tool.PressButton(f.Tool.Buttons("save")); },
       "toolbar save"},
      {"toolbar button's menu",
       [](ui::ScriptedHost&, EditingForm& f) {
         f.Tool.ChooseButtonMenu(f.Tool.Buttons("new").ButtonMenus("bill"));
       },
       "menu bill"},
      {"command button", [](ui::ScriptedHost&, EditingForm& f) { f.OK.UserClick(); }, "button"},
      {"Enter for the default button",
       [](ui::ScriptedHost&, EditingForm& f) { f.PressDefaultOrCancel(13); }, "button"},
      {"tree node",
       [](ui::ScriptedHost&, EditingForm& f) { f.Tree.ClickNode(f.Tree.Nodes("open")); },
       "node open"},
      {"close box",
       [](ui::ScriptedHost& host, EditingForm& f) { host.Unload(f, ui::UnloadMode::ControlMenu); },
       "query unload"},
  };
  return commands;
}

TEST(OpenEditors, EveryCommandOfTheFormTakesTheTextFirst) {
  for (const UserCommand& c : UserCommands()) {
    ui::ScriptedHost host;
    EditingForm f;
    host.Show(f);
    f.Type("35");
    c.give(host, f);
    EXPECT_EQ(f.log, (std::vector<std::string>{"Grid2 validate", "Grid2 taken", c.ran})) << c.what;
    EXPECT_FALSE(f.EditorOpen()) << c.what;
    EXPECT_EQ(f.Grid2->TextMatrix(1, 1), "35") << c.what;
    EXPECT_EQ(f.Grid1->TextMatrix(1, 1), "32") << c.what;
  }
}

TEST(OpenEditors, ARefusedTextStopsTheCommandAndStaysOpen) {
  for (const UserCommand& c : UserCommands()) {
    ui::ScriptedHost host;
    EditingForm f;
    host.Show(f);
    f.Type("abc");
    f.refuse = true;
    c.give(host, f);
    EXPECT_EQ(f.log, (std::vector<std::string>{"Grid2 validate"})) << c.what;
    EXPECT_TRUE(f.EditorOpen()) << c.what;
    EXPECT_EQ(f.Grid2->EditText(), "abc") << c.what;
    EXPECT_EQ(f.Grid2->TextMatrix(1, 1), "32") << c.what;
    EXPECT_TRUE(f.IsLoaded()) << c.what;
    // Once the text is mended the same command goes through.
    f.refuse = false;
    f.log.clear();
    c.give(host, f);
    EXPECT_EQ(f.log, (std::vector<std::string>{"Grid2 validate", "Grid2 taken", c.ran})) << c.what;
  }
}

TEST(OpenEditors, CommandsOnTheTextItselfLeaveItOpen) {
  struct Case {
    const char* what;
    std::function<void(ui::ScriptedHost&, EditingForm&)> give;
    std::vector<std::string> log;
  };
  const std::vector<Case> cases = {
      {"cancel button",
       [](ui::ScriptedHost&, EditingForm& f) { f.Cancel.UserClick(); },
       {"cancel"}},
      {"Esc", [](ui::ScriptedHost&, EditingForm& f) { f.PressDefaultOrCancel(27); }, {"cancel"}},
      {"a tool's menu entry",
       [](ui::ScriptedHost&, EditingForm& f) {
         f.baoc.SetTakesOpenEdit(false);
         f.baoc.UserClick();
       },
       {"menu"}},
      {"a tool's button, pressed in",
       [](ui::ScriptedHost&, EditingForm& f) {
         ui::ToolButton& ime = f.Tool.Buttons("ime");
         ime.SetTakesOpenEdit(false);
         f.Tool.PressButton(ime);
         EXPECT_TRUE(ime.Value());
       },
       {"toolbar ime"}},
      {"a tree of tools",
       [](ui::ScriptedHost&, EditingForm& f) {
         f.Tree.SetTakesOpenEdit(false);
         f.Tree.ClickNode(f.Tree.Nodes("open"));
       },
       {"node open"}},
      {"the program's own unload",
       [](ui::ScriptedHost& host, EditingForm& f) { host.Unload(f, ui::UnloadMode::Code); },
       {"query unload"}},
  };
  for (const Case& c : cases) {
    ui::ScriptedHost host;
    EditingForm f;
    host.Show(f);
    f.Type("35");
    c.give(host, f);
    EXPECT_EQ(f.log, c.log) << c.what;
    EXPECT_EQ(f.Grid2->TextMatrix(1, 1), "32") << c.what;
  }
  // A refused text keeps a check button as it was.
  ui::ScriptedHost host;
  EditingForm f;
  f.Type("abc");
  f.refuse = true;
  EXPECT_FALSE(f.Tool.PressButton(f.Tool.Buttons("ime")));
  EXPECT_FALSE(f.Tool.Buttons("ime").Value());
}

TEST(OpenEditors, AnotherFormsEditorIsItsOwn) {
  ui::ScriptedHost host;
  EditingForm f, other;
  host.Show(f);
  host.Show(other);
  other.Type("35");
  f.baoc.UserClick();
  EXPECT_EQ(f.log, (std::vector<std::string>{"menu"}));
  EXPECT_TRUE(other.EditorOpen());
  EXPECT_FALSE(f.EditorOpen());
}

// ---- file list ----

TEST(FileList, PatternsMatchNamesInAnyCase) {
  struct Case {
    const char* name;
    const char* pattern;
    bool match;
  };
  const Case cases[] = {
      {"新预算1.qel", "*.qel", true}, {"A.QEL", "*.qel", true},   {"a.qelx", "*.qel", false},
      {"readme", "*.*", true},        {"ab.txt", "a?.txt", true}, {"abc.txt", "a?.txt", false},
      {"x.jpg", "*.jpg", true},       {"a.b.c", "*.c", true},     {"", "*", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ui::MatchesPattern(c.name, c.pattern), c.match) << c.name << " " << c.pattern;
}

TEST(FileList, ListsMatchingFilesSorted) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("qelmo_filelist_test_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "sub.qel");
  for (const char* n : {"b.qel", "A.QEL", "c.txt", "d.bmp", ".hidden.qel"})
    std::ofstream(dir / n) << "x";
  DemoForm f;
  ui::FileListBox File1{f, "File1"};
  File1.SetPattern("*.qel; *.TXT");
  File1.SetPath(dir.string());
  std::vector<std::string> got;
  for (int i = 0; i < File1.ListCount(); ++i) got.push_back(File1.List(i));
  EXPECT_EQ(got, (std::vector<std::string>{"A.QEL", "b.qel", "c.txt"}));

  std::ofstream(dir / "a0.qel") << "x";
  EXPECT_EQ(File1.ListCount(), 3);  // read again only on demand
  File1.Refresh();
  EXPECT_EQ(File1.ListCount(), 4);
  EXPECT_THROW(File1.SetPath((dir / "none").string()), vb::RuntimeError);
  fs::remove_all(dir);
}

TEST(FileDialogFilter, SplitsDescriptionsAndPatterns) {
  auto filters =
      ui::ParseFileFilter("橡岭土地整理(*.qel)|*.qel|图片(*.jpg;*.bmp)|*.jpg;*.bmp|dangling");
  ASSERT_EQ(filters.size(), 2u);
  EXPECT_EQ(filters[0].description, "橡岭土地整理(*.qel)");
  EXPECT_EQ(filters[0].patterns, (std::vector<std::string>{"*.qel"}));
  EXPECT_EQ(filters[1].patterns, (std::vector<std::string>{"*.jpg", "*.bmp"}));
  EXPECT_TRUE(ui::ParseFileFilter("").empty());
}

TEST(GridControls, HoldTheGridModel) {
  DemoForm f;
  f.VSFlexGrid1->SetRows(3);
  f.VSFlexGrid1->SetCols(2);
  f.VSFlexGrid1.grid.SetTextMatrix(2, 1, "定额");
  EXPECT_EQ(f.VSFlexGrid1->TextMatrix(2, 1), "定额");
  EXPECT_EQ(f.FindAs<ui::GridControl>("VSFlexGrid1"), &f.VSFlexGrid1);
}

}  // namespace
