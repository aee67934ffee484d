#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "adjustment_messages.h"
#include "../project/project_fixture.h"

namespace {

using ui::ButtonStyle;
using ui::MsgAnswer;

class ToolbarCommands : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    // The fee-rate window opens with the standard schemes.
    Write("sysdata\\feilvbz\\bzfl.dpp", {});
  }
  std::vector<std::string> Requests() {
    std::vector<std::string> names;
    for (const auto& r : main().Windows.Log()) names.push_back(r.name);
    return names;
  }
  // Deletes the sheet's current row, as the row deletion does for user rows.
  void FakeDeletion() {
    main().DeleteCurrentRow = [this] {
      deleted.push_back(Cell(sheet().Row(), MainSheet::Name));
      sheet().RemoveItem(sheet().Row());
    };
  }
  std::vector<std::string> deleted;
};

struct Button {
  int index;
  const char* key;
  const char* caption;
  const char* tip;
  ButtonStyle style;
  bool enabled, pressed;
  const char* request;  // nullptr: tested on its own or no command
};

constexpr ButtonStyle kDef = ButtonStyle::Default;
constexpr ButtonStyle kSep = ButtonStyle::Separator;

const Button kToolbar1[] = {
    {1, "新建", "", "新建", ButtonStyle::Dropdown, true, false, nullptr},
    {2, "打开", "", "打开", kDef, true, false, nullptr},
    {3, "保存", "", "保存", kDef, true, false, nullptr},
    {4, "", "", "", kSep, true, false, nullptr},
    {5, "打印", "", "打印", kDef, true, false, "frmdywj"},
    {6, "预览", "", "预览", kDef, true, false, "frmdywj"},
    {8, "剪切", "", "剪切", kDef, true, false, nullptr},
    {9, "复制", "", "复制", kDef, true, false, nullptr},
    {10, "粘贴", "", "粘贴", kDef, true, false, nullptr},
    {12, "插入行", "", "插入后行", kDef, true, false, nullptr},
    {13, "删除行", "", "删除行", kDef, true, false, nullptr},
    {15, "调整", "", "调整定额", kDef, true, false, nullptr},
    {16, "组合", "", "组合定额", kDef, false, false, nullptr},
    {18, "费用", "", "其他费用设置", kDef, true, false, nullptr},
    {19, "乘单价", "", "单价乘数量", kDef, true, false, "frmdjcsl"},
    {21, "计算器", "", "计算器", kDef, true, false, "frmjsq"},
    {23, "隐藏", "", "隐藏局部节细目行", kDef, true, false, nullptr},
    {24, "显示1", "", "显示局部隐藏行", kDef, true, false, nullptr},
    {26, "显示", "", "显示全部行", kDef, true, false, nullptr},
    {28, "分析器", "", "分析器", kDef, true, false, "frmfenxq"},
    {30, "临时模块", "", "设为定额模块", kDef, true, false, nullptr},
    {32, "撤消", "", "撤消行", kDef, true, false, nullptr},
    {33, "恢复", "", "恢复行", kDef, true, false, nullptr},
    {35, "输入法", "", "输入法", ButtonStyle::Check, true, true, nullptr},
    {37, "扩展", "", "扩展任务窗格", ButtonStyle::Check, true, false, nullptr},
};

const Button kToolbar2[] = {
    {1, "gczy", "属性", "工程属性", kDef, true, false, "frmgczy"},
    {2, "", "", "", kSep, true, false, nullptr},
    {3, "tjx", "项目", "添加项目", kDef, true, false, nullptr},
    {4, "tjxm", "定额", "添加定额", kDef, true, false, nullptr},
    {6, "fljs", "费率", "费率计算", ButtonStyle::Dropdown, true, false, "frmfljs"},
    {7, "ysdj", "单价", "预算单价", kDef, true, false, nullptr},
    {9, "gcjs", "计算", "工程计算", kDef, true, false, nullptr},
    {10, "gcbb", "报表", "工程报表", kDef, true, false, "frmdywj"},
    {12, "bcde", "补充", "补充定额", kDef, true, false, "frmbcde"},
    {13, "", "", "", kSep, true, false, nullptr},
};

void CheckBar(frmzhuct& f, ui::Toolbar& bar, int count, const Button* buttons, size_t n) {
  ASSERT_EQ(bar.ButtonCount(), count);
  for (size_t i = 0; i < n; ++i) {
    const Button& b = buttons[i];
    SCOPED_TRACE(b.index);
    ui::ToolButton& t = bar.Buttons(b.index);
    EXPECT_EQ(t.Key(), b.key);
    EXPECT_EQ(t.Caption(), b.caption);
    EXPECT_EQ(t.ToolTipText(), b.tip);
    EXPECT_EQ(t.Style(), b.style);
    EXPECT_EQ(t.Enabled(), b.enabled);
    EXPECT_EQ(t.Value(), b.pressed);
  }
  (void)f;
}

TEST_F(ToolbarCommands, EveryButtonHasItsKeyTipStyleStateAndCommand) {
  CheckBar(main(), main().Toolbar1, 37, kToolbar1, std::size(kToolbar1));
  CheckBar(main(), main().Toolbar2, 13, kToolbar2, std::size(kToolbar2));
  NewProject(1);
  sheet().SetRowCol(5, 3);
  for (auto [bar, buttons, n] : {std::tuple{&main().Toolbar1, kToolbar1, std::size(kToolbar1)},
                                 std::tuple{&main().Toolbar2, kToolbar2, std::size(kToolbar2)}}) {
    for (size_t i = 0; i < n; ++i) {
      if (!buttons[i].request) continue;
      SCOPED_TRACE(buttons[i].key);
      ui::ToolButton& b = bar->Buttons(buttons[i].index);
      b.SetEnabled(true);
      main().Windows.ClearLog();
      bar->PressButton(b);
      ASSERT_FALSE(main().Windows.Log().empty());
      EXPECT_EQ(main().Windows.Log().back().name, buttons[i].request);
    }
  }
  // 组合 stays out of service and does nothing.
  main().Windows.ClearLog();
  EXPECT_FALSE(main().Toolbar1.PressButton(main().Toolbar1.Buttons(16)));
  EXPECT_TRUE(main().Windows.Log().empty());
  // The analyser refuses the sheet's row, which holds no quota.
  EXPECT_EQ(host_.Prompts(), std::vector<std::string>{"当前行不是定额行。"});
}

TEST_F(ToolbarCommands, DropDownMenus) {
  struct NewCase {
    const char* key;
    int kind, subKind;
  } news[] = {{"gjlxjys", 1, 0}, {"gjlxjgcl", 3, 0}, {"zybxjgc", 3, 88}};
  ui::ToolButton& b1 = main().Toolbar1.Buttons(1);
  ASSERT_EQ(b1.ButtonMenuCount(), 3);
  EXPECT_EQ(b1.ButtonMenus(1).Text(), "新建概预算项目");
  EXPECT_EQ(b1.ButtonMenus(2).Text(), "新建工程量清单");
  EXPECT_EQ(b1.ButtonMenus(3).Text(), "新建自由表");
  for (const NewCase& c : news) {
    SCOPED_TRACE(c.key);
    main().Toolbar1.ChooseButtonMenu(b1.ButtonMenus(c.key));
    EXPECT_EQ(app().pub.ProjectKind, c.kind);
    EXPECT_EQ(app().pub.ProjectSubKind, c.subKind);
  }
  struct FeeCase {
    const char* key;
    const char* request;
  } fees[] = {{"gjlfljs", "frmfljs"}, {"gjlfxqf", "frmfxqf"}};
  ui::ToolButton& b6 = main().Toolbar2.Buttons(6);
  ASSERT_EQ(b6.ButtonMenuCount(), 5);
  for (const FeeCase& c : fees) {
    main().Windows.ClearLog();
    main().Toolbar2.ChooseButtonMenu(b6.ButtonMenus(c.key));
    EXPECT_EQ(Requests(), std::vector<std::string>{c.request});
  }
}

TEST_F(ToolbarCommands, NewOfTheCurrentKind) {
  // A free table becomes an ordinary bill of quantities.
  NewProject(88);
  main().Toolbar1.PressButton(main().Toolbar1.Buttons(1));
  EXPECT_EQ(app().pub.ProjectKind, 3);
  EXPECT_EQ(app().pub.ProjectSubKind, 0);
  EXPECT_EQ(app().pub.SettingsLoaded, 1);
  EXPECT_EQ(main().Caption(), "橡岭土地整理    [新文件]");

  // Cancel at the question, and Yes with a cancelled save, change nothing.
  NewProject(1);
  sheet().SetTextMatrix(2, MainSheet::Name, "改过");
  app().pub.ProjectModified = 1;
  app().pub.ProjectFilePath = "";
  host_.ClearRecords();
  host_.QueueAnswer(MsgAnswer::Cancel);
  main().Toolbar1.PressButton(main().Toolbar1.Buttons(1));
  host_.QueueAnswer(MsgAnswer::Yes);
  host_.QueueSaveFile(std::nullopt);
  main().Toolbar1.PressButton(main().Toolbar1.Buttons(1));
  EXPECT_EQ(Cell(2, MainSheet::Name), "改过");
  EXPECT_EQ(app().pub.ProjectModified, 1);
  EXPECT_EQ(host_.Prompts().size(), 2u);
  EXPECT_TRUE(host_.ScriptUsedUp());
}

TEST_F(ToolbarCommands, DeleteRowsDeletesExactlyTheSelectedRows) {
  NewProject(1);
  ui::Grid& g = sheet();
  g.SetRows(11);
  for (int r = 1; r < g.Rows(); ++r) g.SetTextMatrix(r, MainSheet::Name, "行" + std::to_string(r));
  FakeDeletion();
  struct Case {
    int anchor, current;  // selection from anchor to current
    std::vector<std::string> gone;
  };
  const Case cases[] = {
      {5, 7, {"行7", "行6", "行5"}},  // current row at the bottom of the selection
      {7, 5, {"行7", "行6", "行5"}},  // or at its top
      {4, 4, {"行4"}},
  };
  for (const Case& c : cases) {
    g.SetRows(11);
    // User rows: the button is off on the budget's preset rows.
    for (int r = 1; r < g.Rows(); ++r) {
      g.SetTextMatrix(r, MainSheet::Name, "行" + std::to_string(r));
      g.SetTextMatrix(r, MainSheet::RowId, std::to_string(100 + r));
    }
    deleted.clear();
    g.SetRowCol(c.current, 3);
    g.SetRowSel(c.anchor);
    main().Toolbar1.PressButton(main().Toolbar1.Buttons(13));
    EXPECT_EQ(deleted, c.gone) << c.anchor << "-" << c.current;
    EXPECT_EQ(g.Rows(), 11 - static_cast<int>(c.gone.size()));
  }
}

TEST_F(ToolbarCommands, InputMethodAndSidePanelButtonsFlip) {
  ui::ToolButton& ime = main().Toolbar1.Buttons(35);
  for (bool start : {true, false}) {
    ime.SetValue(start);
    main().Toolbar1.PressButton(ime);
    EXPECT_EQ(ime.Value(), !start);
    main().Toolbar1.PressButton(ime);
    EXPECT_EQ(ime.Value(), start);
  }
  ui::ToolButton& panel = main().Toolbar1.Buttons(37);
  main().Toolbar1.PressButton(panel);
  EXPECT_FALSE(main().czxdao.Checked());
  EXPECT_TRUE(panel.Value());
  main().Toolbar1.PressButton(panel);
  EXPECT_TRUE(main().czxdao.Checked());
  EXPECT_FALSE(panel.Value());
}

TEST_F(ToolbarCommands, ShowAllRowsResetsTheFilterItemsAndShowsHiddenRows) {
  struct Case {
    int kind;
    const char *first, *second;
  } cases[] = {{1, "隐藏目", "隐藏节"}, {3, "隐藏节", "隐藏小节"}};
  for (const Case& c : cases) {
    NewProject(c.kind);
    main().cdycm.SetCaption("显示目");
    main().cdycxm.SetChecked(false);
    sheet().SetRowHeight(2, 0);
    sheet().SetRowHeight(3, 450);
    main().Toolbar1.PressButton(main().Toolbar1.Buttons(26));
    EXPECT_EQ(main().cdycm.Caption(), c.first);
    EXPECT_EQ(main().cdycj.Caption(), c.second);
    EXPECT_EQ(main().cdycxm.Caption(), "隐藏定额");
    EXPECT_EQ(main().cdycbfe.Caption(), "隐藏部分二");
    for (ui::Menu* m : {&main().cdycm, &main().cdycj, &main().cdycxm, &main().cdycbfe})
      EXPECT_TRUE(m->Checked());
    EXPECT_EQ(sheet().RowHeight(2), 300);
    EXPECT_EQ(sheet().RowHeight(3), 450);
  }
}

TEST_F(ToolbarCommands, AdjustmentAndOtherCostsFollowTheMenus) {
  NewProject(1);
  sheet().SetRowCol(3, 3);
  sheet().SetTextMatrix(3, MainSheet::QuotaNo, "");
  main().Windows.ClearLog();
  main().Toolbar1.PressButton(main().Toolbar1.Buttons(15));
  EXPECT_TRUE(main().Windows.Log().empty());
  sheet().SetTextMatrix(3, MainSheet::QuotaNo, "10012");
  main().Toolbar1.PressButton(main().Toolbar1.Buttons(15));
  EXPECT_EQ(Requests(), std::vector<std::string>{"frmdetz"});
  EXPECT_EQ(MessagesButAdjustment(host_), std::vector<std::string>{});
}

}  // namespace
