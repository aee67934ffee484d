#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "../project/project_fixture.h"
#include "adjustment_messages.h"
#include "platform/menu.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "shell/qelmo_ini.h"

namespace {

namespace fs = std::filesystem;
using shell::WindowShow;
using ui::MsgAnswer;
using ui::MsgIcon;

class MenuCommands : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    // The fee-rate window opens with the standard schemes.
    Write("sysdata\\feilvbz\\bzfl.dpp", {});
  }
  ui::Menu& Item(const char* name, int index = -1) {
    ui::Menu* m = main().FindAs<ui::Menu>(name, index);
    if (!m) throw std::logic_error(std::string("no menu ") + name);
    return *m;
  }
  std::vector<std::string> Requests() {
    std::vector<std::string> names;
    for (const auto& r : main().Windows.Log()) names.push_back(r.name);
    return names;
  }
  // Sheet rows by (RowId, quota number, adjust state, budget price) from row 1.
  struct Row {
    const char* id;
    const char* quota = "";
    const char* state = "";
    const char* price = "";
  };
  void Sheet(int kind, int subKind, const std::vector<Row>& rows) {
    auto& p = app().pub;
    p.ProjectKind = static_cast<int16_t>(kind);
    p.ProjectSubKind = static_cast<int16_t>(subKind);
    ui::Grid& g = sheet();
    g.SetRows(static_cast<int>(rows.size()) + 1);
    g.Clear();
    for (int r = 1; r <= static_cast<int>(rows.size()); ++r) {
      const Row& x = rows[static_cast<size_t>(r - 1)];
      g.SetTextMatrix(r, MainSheet::RowId, x.id);
      g.SetTextMatrix(r, MainSheet::QuotaNo, x.quota);
      g.SetTextMatrix(r, MainSheet::AdjustState, x.state);
      g.SetTextMatrix(r, MainSheet::BudgetPrice, x.price);
    }
  }
};

// Every entry of the menu bar: caption, shortcut and state at start, and for
// the entries that reach a window or a module not built here, the request.
struct Entry {
  const char* name;
  int index;
  const char* caption;
  const char* shortcut;
  bool checked, enabled, visible;
  const char* request;  // nullptr: its effect is tested on its own
};

const Entry kEntries[] = {
    {"xinj", -1, "新建", "", false, true, true, nullptr},
    {"Menuxjwj", 1, "新建概预算项目", "", false, true, true, nullptr},
    {"Menuxjwj", 3, "新建工程量清单", "", false, true, true, nullptr},
    {"Menuxjwj", 4, "新建自由表", "", false, true, true, nullptr},
    {"dak", -1, "打开", "", false, true, true, nullptr},
    {"menuqdgs1", -1, "清单格式1", "", false, true, true, nullptr},
    {"menuqdgs2", -1, "清单格式2", "", false, true, true, nullptr},
    {"baoc", -1, "保存", "Ctrl+S", false, true, true, nullptr},
    {"lcw", -1, "另存为", "Ctrl+A", false, true, true, nullptr},
    {"szmma", -1, "设置密码", "", false, true, true, nullptr},
    {"dyin", -1, "打印", "Ctrl+P", false, true, true, "frmdywj"},
    {"yulan", -1, "预览", "Ctrl+U", false, true, true, "frmdywj"},
    {"cddyjsz", -1, "打印设置", "Ctrl+R", false, true, true, nullptr},
    {"xl27", -1, "-", "", false, true, false, nullptr},
    {"wjlbm", 1, "", "", false, true, false, nullptr},
    {"tchu", -1, "退出", "Ctrl+E", false, true, true, nullptr},
    {"cdchex", -1, "撤消", "Ctrl+Z", false, true, true, nullptr},
    {"cdhuif", -1, "恢复", "Ctrl+Y", false, true, true, nullptr},
    {"chrdh", -1, "插入多行", "", false, true, true, nullptr},
    {"fzhih", -1, "复制行", "", false, true, true, nullptr},
    {"crx", -1, "插入行", "F8", false, true, true, nullptr},
    {"scx", -1, "删除行", "F9", false, true, true, nullptr},
    {"jianq", -1, "剪切", "Ctrl+X", false, true, true, nullptr},
    {"fuzhi", -1, "复制", "Ctrl+C", false, true, true, nullptr},
    {"niant", -1, "粘贴", "Ctrl+V", false, true, true, nullptr},
    {"shch", -1, "删除", "Shift+Del", false, true, true, nullptr},
    {"yjcdbjwb", -1, "编辑文本", "Ctrl+L", false, true, true, "frmbjjd"},
    {"cdcrtsfh", -1, "插入特殊符号", "", false, true, true, "frmcrtsfh"},
    {"menudygzt", 0, "单元格加粗", "Ctrl+B", false, true, true, nullptr},
    {"menudygzt", 1, "单元格斜体", "Ctrl+I", false, true, true, nullptr},
    {"menudygzt", 2, "单元格颜色", "Ctrl+J", false, true, true, nullptr},
    {"cdgczy", -1, "工程属性", "", false, true, true, "frmgczy"},
    {"cdtjx", -1, "添加项目(清单)", "Ctrl+N", false, true, true, nullptr},
    {"cdtjxm", -1, "添加定额", "Ctrl+M", false, true, true, nullptr},
    {"ysdjh", -1, "预算单价", "", false, true, true, nullptr},
    {"gcjs", -1, "工程计算", "F5", false, true, true, nullptr},
    {"gcbb", -1, "工程报表", "", false, true, true, "frmdywj"},
    {"menutjxmj", -1, "添加项目节", "F6", false, true, true, nullptr},
    {"gcslql", -1, "清除项目数量", "", false, true, true, nullptr},
    {"qcxmfl", -1, "清除定额费率", "", false, true, true, nullptr},
    {"qcxmtz", -1, "清除定额调整", "", false, true, true, nullptr},
    {"jshldyx", -1, "定额数量＝目、节", "", false, true, true, nullptr},
    {"pcde", -1, "补充定额", "", false, true, true, "frmbcde"},
    {"demk", -1, "定额模块", "", false, true, true, "frmdkdemk"},
    {"bjdemk", -1, "编辑模块", "", false, true, true, "frmbjdemk"},
    {"dell", -1, "定额浏览", "", false, true, true, "frmgcxm"},
    {"Menudqgznr", -1, "读取工作内容", "", false, true, true, nullptr},
    {"cddetz", -1, "定额调整", "Ctrl+Q", false, true, true, nullptr},
    {"cdqtfysz", -1, "其它费用设置", "Ctrl+H", false, true, true, nullptr},
    {"fljs", -1, "费率计算", "", false, true, true, "frmfljs"},
    {"fxqf", -1, "分项取费", "", false, true, true, "frmfxqf"},
    {"zdfxqf", -1, "自动取费", "", false, true, true, nullptr},
    {"cdtjzxzdj", -1, "添加专项暂定金额", "", false, true, true, nullptr},
    {"cdxmslqfjc", -1, "检查定额数量取费", "", false, true, true, nullptr},
    {"cdhsrcwjc", -1, "检查空行和错误行", "", false, true, true, nullptr},
    {"cdjsq", -1, "计算器", "", false, true, true, "frmjsq"},
    {"menusxjss", -1, "刷新计算式", "F7", false, true, true, nullptr},
    {"fzyssj", -1, "复制原始数据", "", false, true, true, nullptr},
    {"dyyssj", -1, "原始数据到Excel", "", false, true, true, nullptr},
    {"cdfhysmc", -1, "恢复项目名称", "", false, true, true, nullptr},
    {"xswjlj", -1, "显示文件路径", "", true, true, true, nullptr},
    {"menubgsz", -1, "表格列设置", "", false, true, true, nullptr},
    {"menubgldj", -1, "表格列冻结", "", false, true, true, nullptr},
    {"cdlsx", -1, "表格列属性", "", false, true, true, "frmbglsx"},
    {"cdjsxx", -1, "计算信息(&D)", "Ctrl+D", false, true, true, "frmcdjsxx"},
    {"menuzdyjss", -1, "自定义计算式", "", false, false, true, nullptr},
    {"menuzjtz", -1, "总价调整", "", false, true, true, nullptr},
    {"cdxjqjjh", -1, "小节前加节号", "", false, true, true, nullptr},
    {"asxbh", -1, "目节按顺序编号", "", false, true, true, nullptr},
    {"cdszbghh", -1, "树状表格互换", "Ctrl+K", true, true, true, nullptr},
    {"bgyssz", -1, "选项(&O)...", "", false, true, true, "frmcolor"},
    {"cdych", -1, "隐藏显示行", "Ctrl+F", false, true, true, nullptr},
    {"cdxsh", -1, "显示行", "", false, true, true, nullptr},
    {"cdxsqbl", -1, "显示全部列", "", false, true, false, nullptr},
    {"menuxsjdxs", -1, "表格形式转换", "Ctrl+G", false, true, true, nullptr},
    {"cdqbxs", -1, "全部显示", "", false, true, true, nullptr},
    {"cdycm", -1, "隐藏目", "", true, true, true, nullptr},
    {"cdycj", -1, "隐藏节", "", true, true, true, nullptr},
    {"cdycxm", -1, "隐藏定额", "", true, true, true, nullptr},
    {"cdycbfe", -1, "隐藏部分二", "", true, true, true, nullptr},
    {"cdgjl", -1, "工具栏", "", true, true, true, nullptr},
    {"cdztl", -1, "状态栏", "", true, true, true, nullptr},
    {"czxdao", -1, "任务窗格", "", true, true, true, nullptr},
    {"bzzt", -1, "帮助主题", "F1", false, true, true, nullptr},
    {"rjzy", -1, "软件主页", "", false, true, true, nullptr},
    {"yjhcw", -1, "意见或错误", "", false, true, true, nullptr},
    {"about", -1, "关于本程序", "", false, true, true, "frmAbout"},
};

TEST_F(MenuCommands, EveryEntryHasItsCaptionShortcutStateAndCommand) {
  for (const Entry& e : kEntries) {
    SCOPED_TRACE(std::string(e.name) + "(" + std::to_string(e.index) + ")");
    ui::Menu& m = Item(e.name, e.index);
    EXPECT_EQ(m.Caption(), e.caption);
    EXPECT_EQ(m.Shortcut(), e.shortcut);
    EXPECT_EQ(m.Checked(), e.checked);
    EXPECT_EQ(m.Enabled(), e.enabled);
    EXPECT_EQ(m.Visible(), e.visible);
  }
  NewProject(1);
  sheet().SetRowCol(5, 3);
  // The built dialogs open and are closed at once.
  Write("qelmo.ini", shell::BuiltInSchemeLines());
  for (const char* built : {"frmcolor", "frmbglsx", "frmAbout"})
    host_.OnModal(built, [](ui::Form& f) { f.host()->Unload(f); });
  for (const Entry& e : kEntries) {
    if (!e.request) continue;
    SCOPED_TRACE(e.name);
    ui::Menu& m = Item(e.name, e.index);
    m.SetEnabled(true);  // the layout disables undo and redo
    main().Windows.ClearLog();
    m.Click();
    ASSERT_FALSE(main().Windows.Log().empty());
    EXPECT_EQ(main().Windows.Log().back().name, e.request);
  }
  EXPECT_TRUE(host_.Messages().empty()) << host_.Messages().front().prompt;
}

TEST_F(MenuCommands, ToolWindowsOpenBesideTheMainWindowAndOthersModal) {
  NewProject(1);
  host_.OnModal("frmAbout", [](ui::Form& f) { f.host()->Unload(f); });
  struct Case {
    const char* item;
    WindowShow how;
  } cases[] = {{"cdjsq", WindowShow::Modeless},  {"fxqf", WindowShow::Modeless},
               {"cdjsxx", WindowShow::Modeless}, {"fljs", WindowShow::Modal},
               {"cdgczy", WindowShow::Modal},    {"about", WindowShow::Modal}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    main().Windows.ClearLog();
    Item(c.item).Click();
    ASSERT_EQ(main().Windows.Log().size(), 1u);
    EXPECT_EQ(main().Windows.Log()[0].how, c.how);
  }
  // 插入特殊符号 shows its window and ticks, then hides it again.
  main().Windows.ClearLog();
  main().cdcrtsfh.Click();
  EXPECT_TRUE(main().cdcrtsfh.Checked());
  main().cdcrtsfh.Click();
  EXPECT_FALSE(main().cdcrtsfh.Checked());
  ASSERT_EQ(main().Windows.Log().size(), 2u);
  EXPECT_EQ(main().Windows.Log()[0].how, WindowShow::Modeless);
  EXPECT_EQ(main().Windows.Log()[1].how, WindowShow::Hide);
}

TEST_F(MenuCommands, NewOfEachKind) {
  struct Case {
    int index, kind, subKind;
  } cases[] = {{1, 1, 0}, {3, 3, 0}, {4, 3, 88}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    main().Menuxjwj[c.index].Click();
    EXPECT_EQ(app().pub.ProjectKind, c.kind);
    EXPECT_EQ(app().pub.ProjectSubKind, c.subKind);
    EXPECT_EQ(app().pub.NewProjectKind, c.index == 4 ? 88 : c.index);
  }
}

TEST_F(MenuCommands, NewStopsWhenTheSaveIsCancelledOrRefused) {
  NewProject(1);
  sheet().SetTextMatrix(2, MainSheet::Name, "改过的名称");
  app().pub.ProjectModified = 1;
  // Cancel at the question, then Yes with the save dialog cancelled.
  host_.QueueAnswer(MsgAnswer::Cancel);
  main().Menuxjwj[3].Click();
  host_.QueueAnswer(MsgAnswer::Yes);
  host_.QueueSaveFile(std::nullopt);
  main().Menuxjwj[3].Click();
  EXPECT_EQ(app().pub.ProjectKind, 1);
  EXPECT_EQ(Cell(2, MainSheet::Name), "改过的名称");
  EXPECT_EQ(app().pub.ProjectModified, 1);
  ASSERT_EQ(host_.Prompts(), (std::vector<std::string>{"本项目已改变，是否保存文件？",
                                                       "本项目已改变，是否保存文件？"}));
  EXPECT_EQ(host_.Messages()[0].icon, MsgIcon::Exclamation);
}

TEST_F(MenuCommands, QuotaAdjustmentOpensOnlyOnQuotaRows) {
  struct Case {
    const char* quota;
    bool opens;
  } cases[] = {{"10001", true}, {"110001", true}, {"9999", false}, {"", false}, {"abc", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quota);
    Sheet(1, 0, {{"98", c.quota}});
    sheet().SetRowCol(1, 3);
    main().Windows.ClearLog();
    main().cddetz.Click();
    EXPECT_EQ(main().Windows.Log().size(), c.opens ? 1u : 0u);
    EXPECT_EQ(app().pub.CurrentRow, 1);
  }
  EXPECT_EQ(MessagesButAdjustment(host_), std::vector<std::string>{});
}

TEST_F(MenuCommands, OtherCostSettingsDependOnTheKindAndTheRow) {
  struct Case {
    const char* what;
    int kind, subKind;
    std::vector<Row> rows;
    int current;
    const char* window;  // "" none
    WindowShow how;
  };
  const Case cases[] = {
      {"bill: insurance row 8001 wins over the mark",
       3,
       0,
       {{"81", "", "8001", "111"}},
       1,
       "frmbxf",
       WindowShow::Modal},
      {"bill: insurance row 8002", 3, 0, {{"81", "", "8002"}}, 1, "frmbxf", WindowShow::Modal},
      {"bill: row 15", 3, 0, {{"15"}}, 1, "frmbxf", WindowShow::Modal},
      {"bill: marked row", 3, 0, {{"82", "", "", "111"}}, 1, "frmqtfy", WindowShow::Modal},
      {"bill: plain row", 3, 0, {{"82"}}, 1, "", WindowShow::Modal},
      {"free table: even a marked row",
       3,
       88,
       {{"15", "", "8001", "111"}},
       1,
       "",
       WindowShow::Modal},
      {"budget: user row under 86",
       1,
       0,
       {{"7"}, {"86"}, {"90"}, {"98"}},
       4,
       "frmqtfy",
       WindowShow::Modeless},
      {"budget: user row under a part heading",
       1,
       0,
       {{"86"}, {"5"}, {"98"}},
       3,
       "",
       WindowShow::Modal},
      {"budget: nothing above stops the walk", 1, 0, {{"90"}, {"98"}}, 2, "", WindowShow::Modal},
      {"budget: preset row under 86", 1, 0, {{"86"}, {"50"}}, 2, "", WindowShow::Modal},
      {"budget: marked preset row",
       1,
       0,
       {{"3"}, {"50", "", "", "111"}},
       2,
       "frmqtfy",
       WindowShow::Modeless},
      {"budget: no current row works on row 1",
       1,
       0,
       {{"50", "", "", "111"}},
       0,
       "frmqtfy",
       WindowShow::Modeless},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sheet(c.kind, c.subKind, c.rows);
    sheet().SetRowCol(c.current, 3);
    main().Windows.ClearLog();
    host_.ClearRecords();
    main().cdqtfysz.Click();
    if (*c.window == '\0') {
      EXPECT_TRUE(main().Windows.Log().empty());
      // A bill's row without settings is refused in words; a budget's
      // plain rows and the free table stay silent.
      if (c.kind == 3 && c.subKind != 88) {
        ASSERT_EQ(host_.Messages().size(), 1u);
        EXPECT_EQ(host_.Messages()[0].prompt,
                  "当前行没有其它费用设置：请选择保险费、暂定金额或计日工等费用行后再设置。");
        EXPECT_EQ(host_.Messages()[0].icon, MsgIcon::Information);
      } else {
        EXPECT_TRUE(host_.Messages().empty());
      }
    } else {
      EXPECT_TRUE(host_.Messages().empty());
      ASSERT_EQ(main().Windows.Log().size(), 1u);
      EXPECT_EQ(main().Windows.Log()[0].name, c.window);
      EXPECT_EQ(main().Windows.Log()[0].how, c.how);
      EXPECT_EQ(app().pub.CurrentRow, c.current == 0 ? 1 : c.current);
    }
  }
}

TEST_F(MenuCommands, TotalPriceAdjustmentOnlyForABillOfQuantities) {
  struct Case {
    int newKind;
    bool refused;
  } cases[] = {{1, true}, {88, true}, {3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.newKind);
    NewProject(c.newKind);
    host_.ClearRecords();
    main().Windows.ClearLog();
    main().menuzjtz.Click();
    if (c.refused) {
      ASSERT_EQ(host_.Prompts(),
                std::vector<std::string>{"本文件不是工程量清单，只有工程量清单才能进行调价。"});
      EXPECT_EQ(host_.Messages()[0].title, "问题提示");
      EXPECT_TRUE(main().Windows.Log().empty());
      EXPECT_EQ(main().StatusBar1.Panels(2).Text(), "编辑按空格键");  // not calculated
    } else {
      EXPECT_EQ(main().StatusBar1.Panels(2).Text(), "计算完成");
      ASSERT_EQ(main().Windows.Log().size(), 1u);
      EXPECT_EQ(main().Windows.Log()[0].name, "frmzjtz");
    }
  }
}

TEST_F(MenuCommands, ReportRenumbersOnlyBudgetsWithTheTick) {
  struct Case {
    int kind;
    bool ticked, renumbers;
  } cases[] = {{1, true, true}, {1, false, false}, {3, true, false}};
  for (const Case& c : cases) {
    app().pub.ProjectModified = 0;
    NewProject(c.kind);
    // A 目 row the user numbered 7, the first under its item.
    sheet().SetRowCol(2, 3);
    ASSERT_TRUE(main().Chrh().inserted);
    sheet().SetTextMatrix(3, MainSheet::ItemNo, "7");
    main().asxbh.SetChecked(c.ticked);
    main().Windows.ClearLog();
    main().gcbb.Click();
    std::vector<std::string> names;
    for (const auto& r : main().Windows.Log()) names.push_back(r.name);
    EXPECT_EQ(names, std::vector<std::string>{"frmdywj"}) << c.kind << c.ticked;
    EXPECT_EQ(sheet().TextMatrix(3, MainSheet::ItemNo), c.renumbers ? "1" : "7");
  }
}

TEST_F(MenuCommands, BrowseModeOpensTheLibraryReadOnly) {
  main().dell.Click();
  EXPECT_EQ(app().pub.AddQuotaMode, 1);
  const shell::WindowRequest* r = main().Windows.Last("frmgcxm");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->caption, "定额编号名称  浏览");
  EXPECT_EQ(r->how, WindowShow::Modal);
  EXPECT_EQ(r->controls.at("Command1.Enabled"), false);
  EXPECT_EQ(r->controls.at("Command1.Visible"), true);
  EXPECT_EQ(r->controls.at("Command2.Visible"), false);
}

TEST_F(MenuCommands, SaveAsProposesANameInTheProjectFolder) {
  struct Case {
    int kind;
    const char* name;
    bool opened;
    std::string proposed;
  };
  const std::string opened = (home_ / "项目文件夹" / "甲.qel").string();
  const Case cases[] = {{1, "", false, "新预算1.qel"},
                        {3, "", false, "新清单1.qel"},
                        {1, "  北坡整理 ", false, "北坡整理.qel"},
                        {1, "北坡整理", true, opened}};
  for (const Case& c : cases) {
    NewProject(c.kind);
    app().pub.ProjectName = c.name;
    app().pub.ProjectFilePath = c.opened ? opened : "";
    host_.ClearRecords();
    host_.QueueSaveFile(std::nullopt);
    main().lcw.Click();
    ASSERT_EQ(host_.FileDialogs().size(), 1u);
    const auto& o = host_.FileDialogs()[0].options;
    EXPECT_TRUE(host_.FileDialogs()[0].save);
    EXPECT_EQ(o.fileName, c.proposed);
    EXPECT_EQ(o.filter, "橡岭土地整理(*.qel)|*.qel|all files(*.*)|*.*");
    EXPECT_EQ(fs::path(o.initialDir), home_ / "项目文件夹");
    // Cancel: nothing changed, nothing said.
    EXPECT_EQ(app().pub.ProjectFilePath, c.opened ? opened : "");
    EXPECT_TRUE(host_.Messages().empty());
  }
}

TEST_F(MenuCommands, SaveAsAsksBeforeOverwritingAnyExistingFile) {
  // An existing file of another extension is asked about as well.
  const fs::path existing = home_ / "项目文件夹" / "旧文件.txt";
  ASSERT_TRUE(textfile::WriteFile(existing, {"别的内容"}));
  NewProject(1);
  app().pub.ProjectFilePath = (home_ / "项目文件夹" / "原来.qel").string();
  const std::string caption = main().Caption();

  host_.QueueSaveFile(existing.string());
  host_.QueueAnswer(MsgAnswer::No);
  main().lcw.Click();
  EXPECT_EQ(host_.Prompts(), std::vector<std::string>{"该文件已经存在，覆盖它？"});
  EXPECT_EQ(host_.Messages()[0].buttons, ui::MsgButtons::YesNo);
  EXPECT_EQ(Read("项目文件夹\\旧文件.txt"), std::vector<std::string>{"别的内容"});
  EXPECT_EQ(app().pub.ProjectFilePath, (home_ / "项目文件夹" / "原来.qel").string());
  EXPECT_EQ(main().Caption(), caption);

  host_.QueueSaveFile(existing.string());
  host_.QueueAnswer(MsgAnswer::Yes);
  main().lcw.Click();
  EXPECT_EQ(app().pub.ProjectFilePath, existing.string());
  EXPECT_EQ(main().SaveTargetPath, existing.string());
  EXPECT_EQ(main().SavedAsNewFile, 0);
  EXPECT_EQ(vb::Trim(Read("项目文件夹\\旧文件.txt").at(0)), "[1000 文件头]|");
}

TEST_F(MenuCommands, SaveAsWritesANewFileAndNamesTheProjectAfterIt) {
  NewProject(3);
  app().pub.ProjectModified = 1;
  const fs::path target = home_ / "项目文件夹" / "新的.qel";
  host_.QueueSaveFile(target.string());
  main().lcw.Click();
  EXPECT_TRUE(fs::exists(target));
  EXPECT_EQ(app().pub.ProjectFilePath, target.string());
  EXPECT_EQ(main().SavedAsNewFile, 1);
  EXPECT_EQ(app().pub.ProjectModified, 0);
  EXPECT_EQ(main().Caption(), "橡岭土地整理    " + target.string());
  EXPECT_EQ(main().StatusBar1.Panels(1).Text(), "状态");
  EXPECT_TRUE(host_.Messages().empty());
}

TEST_F(MenuCommands, SaveAsThatCannotWriteKeepsTheOldName) {
  NewProject(1);
  app().pub.ProjectFilePath = (home_ / "项目文件夹" / "原来.qel").string();
  host_.QueueSaveFile((home_ / "没有的文件夹" / "x.qel").string());
  main().lcw.Click();
  EXPECT_EQ(app().pub.ProjectFilePath, (home_ / "项目文件夹" / "原来.qel").string());
  EXPECT_FALSE(host_.Messages().empty());  // the writer said why
}

TEST_F(MenuCommands, HelpHomePageAndMailGoToTheDesktop) {
  const fs::path help = home_ / "help" / "index.html";
  Write("help\\index.html", {"<html></html>"});
  main().bzzt.Click();
  main().rjzy.Click();
  main().yjhcw.Click();
  ASSERT_EQ(host_.OpenedDocuments().size(), 3u);
  EXPECT_EQ(fs::path(host_.OpenedDocuments()[0]), help);
  // The home page is the help book's index beside the program.
  EXPECT_EQ(fs::path(host_.OpenedDocuments()[1]), help);
  const std::string& mail = host_.OpenedDocuments()[2];
  EXPECT_EQ(mail.rfind("mailto:feedback@qelmo.example.org?subject=", 0), 0u) << mail;
  // The Chinese subject and body travel percent-encoded.
  EXPECT_NE(mail.find("&body=%E6%9C%AC"), std::string::npos) << mail;
  // A desktop without a browser or mail program: each command says so and
  // names where the book, the page or the address is.
  host_.SetOpenDocumentResult(false);
  const struct {
    ui::Menu& item;
    std::string prompt;
  } cases[] = {
      {main().bzzt, "找不到浏览器，无法打开帮助文件。\r\n帮助文件在：" + help.string()},
      {main().rjzy, "找不到浏览器，无法打开软件主页。\r\n软件主页在：" + help.string()},
      {main().yjhcw,
       "找不到邮件程序，无法写新邮件。\r\n意见或错误请发到：feedback@qelmo.example.org"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item.Caption());
    host_.ClearRecords();
    c.item.Click();
    ASSERT_EQ(host_.Messages().size(), 1u);
    EXPECT_EQ(host_.Messages()[0].prompt, c.prompt);
    EXPECT_EQ(host_.Messages()[0].icon, MsgIcon::Information);
    EXPECT_EQ(host_.Messages()[0].title, "信息提示");
  }
}

// The help page on prices and fees lists the fee categories a new project
// has, as the pop-up on the fee column offers them, and the standard
// schemes rate the same categories.
TEST_F(MenuCommands, TheHelpOnFeesListsTheProgramsCategories) {
  NewProject(1);
  std::vector<std::pair<std::string, std::string>> program;
  for (int c = 0; c <= 35; ++c) {
    const std::string stored = vb::Trim(app().pub.FeeCategoryNames[c]);
    if (stored.empty()) continue;
    program.emplace_back(std::to_string(c), vb::Trim(stored.substr(std::to_string(c).size())));
  }
  ASSERT_EQ(program.size(), 8u);

  const fs::path page =
      fs::path(QELMO_TEST_DATA).parent_path().parent_path() / "data" / "help" / "prices.html";
  std::ifstream in(page);
  ASSERT_TRUE(in) << page;
  const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t from = html.find("<h3>费率号</h3>");
  ASSERT_NE(from, std::string::npos);
  const std::string table = html.substr(from, html.find("</table>", from) - from);
  std::vector<std::pair<std::string, std::string>> help;
  const std::regex row("<tr><td>([^<]*)</td><td>([^<]*)</td></tr>");
  for (std::sregex_iterator m(table.begin(), table.end(), row), end; m != end; ++m)
    help.emplace_back((*m)[1].str(), (*m)[2].str());
  EXPECT_EQ(help, program);

  std::vector<std::string> scheme;
  ASSERT_TRUE(
      textfile::ReadFile(fs::path(QELMO_BUILT_HOME) / "sysdata" / "feilvbz" / "bzfl.dpp", scheme));
  for (const std::string& line : scheme) {
    if (line.empty() || line[0] == '{') continue;
    const std::string name = line.substr(0, line.find(','));
    EXPECT_TRUE(std::any_of(program.begin() + 1, program.end(), [&](const auto& p) {
      return p.second == name;
    })) << name;
  }
}

// Without the help book F1 says where it looked instead of doing nothing;
// a folder of that name is no book either.
TEST_F(MenuCommands, HelpThatIsMissingIsNamed) {
  const fs::path help = home_ / "help" / "index.html";
  for (bool folderInstead : {false, true}) {
    SCOPED_TRACE(folderInstead);
    host_.ClearRecords();
    if (folderInstead) fs::create_directories(help);
    main().bzzt.Click();
    EXPECT_TRUE(host_.OpenedDocuments().empty());
    ASSERT_EQ(host_.Messages().size(), 1u);
    EXPECT_EQ(host_.Messages()[0].prompt, "找不到帮助文件：" + help.string());
    EXPECT_EQ(host_.Messages()[0].icon, MsgIcon::Information);
    EXPECT_EQ(host_.Messages()[0].title, "信息提示");
  }
}

TEST_F(MenuCommands, PrinterSetupCancelIsSilent) {
  host_.QueuePrinterSetup(false);
  main().cddyjsz.Click();
  EXPECT_TRUE(host_.Messages().empty());
  EXPECT_TRUE(host_.ScriptUsedUp());
}

TEST_F(MenuCommands, InsertRowMarksTheProjectOnlyWhenARowWentIn) {
  NewProject(1);
  struct Case {
    int row;
    bool inserts;
  } cases[] = {{1, false}, {static_cast<int>(sheet().Rows()) - 1, true}};
  for (const Case& c : cases) {
    app().pub.ProjectModified = 0;
    const int rows = sheet().Rows();
    sheet().SetRowCol(c.row, 3);
    // Budget rows up to RowId 80 take no row below them.
    if (!c.inserts)
      sheet().SetTextMatrix(c.row, MainSheet::RowId, "5");
    else
      sheet().SetTextMatrix(c.row, MainSheet::RowId, "99");
    main().crx.Click();
    EXPECT_EQ(sheet().Rows(), rows + (c.inserts ? 1 : 0));
    EXPECT_EQ(app().pub.ProjectModified, c.inserts ? 1 : 0);
  }
}

}  // namespace
