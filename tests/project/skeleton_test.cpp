#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/protected_rows.h"
#include "project_fixture.h"

namespace {

using MainSheet::BudgetPrice;
using MainSheet::ItemNo;
using MainSheet::Name;
using MainSheet::PartNo;
using MainSheet::RowId;

struct ExpectedRow {
  const char* rowId;
  const char* partNo;
  const char* itemNo;
  const char* name;
  const char* budgetPrice;
  int level;  // 0 none, 1 or 2
};

const std::vector<ExpectedRow> kBudget = {
    {"1", "", "", "第一部分 土地开发整理工程", "", 0},
    {"82", "第一项", "", "土地平整工程", "", 1},
    {"83", "第二项", "", "农田水利工程", "", 1},
    {"84", "第三项", "", "田间道路", "", 1},
    {"85", "第四项", "", "其他工程", "", 1},
    {"6", "", "", "第一至四项合计", "", 0},
    {"7", "", "", "第二部分 设备", "", 0},
    {"88", "第一项", "", "闸门及启闭设备", "", 1},
    {"89", "第二项", "", "排灌设备", "", 1},
    {"90", "第三项", "", "变配电及电气控制设备", "", 1},
    {"11", "", "", "第一至三项合计", "", 0},
    {"12", "", "", "第三部分 其他费用", "", 0},
    {"93", "第一项", "", "前期工作费", "", 1},
    {"94", "第二项", "", "工程监理费", "", 1},
    {"95", "第三项", "", "拆迁补偿费", "", 1},
    {"96", "第四项", "", "竣工验收费", "", 1},
    {"97", "第五项", "", "业主管理费", "", 1},
    {"18", "", "", "第一至五项合计", "", 0},
    {"19", "", "", "第一、二、三部分合计", "", 0},
    {"20", "", "", "第四部分 不可预见费预算", "", 0},
    {"21", "", "1", "不可预见费", "111", 2},
    {"22", "", "2", "其他费用", "111", 2},
    {"23", "", "", "建设期贷款利息", "111", 0},
    {"24", "", "", "总投资", "", 0},
};

const std::vector<ExpectedRow> kBill = {
    {"20", "一", "", "建筑工程", "", 1},
    {"21", "二", "", "机电设备及安装工程", "", 1},
    {"22", "三", "", "金属结构设备及安装工程", "", 1},
    {"23", "四", "", "施工临时工程", "", 1},
    {"24", "五", "", "其他费用", "", 1},
    {"8", "", "", "第一至五部分清单合计", "", 0},
    {"9", "", "", "已包含在清单合计中的专项暂定金额小计", "111", 0},
    {"10", "", "", "清单合计减去专项暂定金额", "", 0},
    {"11", "", "", "计日工合计", "", 0},
    {"12", "", "1.", "计日工劳务", "111", 2},
    {"13", "", "2.", "计日工材料", "111", 2},
    {"14", "", "3.", "计日工机械", "111", 2},
    {"15", "", "", "不可预见费（暂定金额）", "111", 0},
    {"16", "", "", "投标价", "", 0},
};

class Skeleton : public ProjectFixture {};

TEST_F(Skeleton, NewProjectsMatchTheirPresetTablesCellByCell) {
  struct Case {
    int kind;
    const std::vector<ExpectedRow>* rows;
    int cursorRow;
  };
  for (const Case& k : {Case{1, &kBudget, 2}, Case{3, &kBill, 1}}) {
    SCOPED_TRACE(k.kind);
    NewProject(k.kind);
    const auto& p = app().pub;
    ASSERT_EQ(sheet().Rows(), static_cast<int>(k.rows->size()) + 1);
    for (int r = 1; r < sheet().Rows(); ++r) {
      const ExpectedRow& e = (*k.rows)[r - 1];
      SCOPED_TRACE(e.name);
      EXPECT_EQ(Cell(r, RowId), e.rowId);
      EXPECT_EQ(Cell(r, PartNo), e.partNo);
      EXPECT_EQ(Cell(r, ItemNo), e.itemNo);
      EXPECT_EQ(Cell(r, Name), e.name);
      EXPECT_EQ(Cell(r, BudgetPrice), e.budgetPrice);
      EXPECT_EQ(Cell(r, MainSheet::SerialNo), std::to_string(r));
      const long colour = e.level == 1 ? p.LevelColour1 : e.level == 2 ? p.LevelColour2 : 0;
      const int align = e.level == 1 ? p.LevelAlign1 : e.level == 2 ? p.LevelAlign2 : 1;
      for (int c = 0; c < MainSheet::ColumnCount; ++c)
        EXPECT_EQ(sheet().CellForeColor(r, c), colour) << "column " << c;
      EXPECT_EQ(sheet().CellAlignment(r, Name), align);
      for (int c : {MainSheet::Unit, MainSheet::Quantity, MainSheet::Amount, MainSheet::SectionNo})
        EXPECT_EQ(Cell(r, c), "") << "column " << c;
    }
    EXPECT_EQ(sheet().Row(), k.cursorRow);
    EXPECT_EQ(sheet().Col(), 1);
    EXPECT_EQ(main().Caption(), "橡岭土地整理    [新文件]");
    EXPECT_EQ(p.ProjectLoaded, 1);
    EXPECT_EQ(p.ProjectModified, 0);
    EXPECT_TRUE(p.ProjectFilePath.empty());
  }
  EXPECT_TRUE(host_.Messages().empty());
}

TEST_F(Skeleton, FreeTableHasNineteenEmptyRowsNumberedFrom81) {
  NewProject(88);
  const auto& p = app().pub;
  EXPECT_EQ(p.ProjectKind, 3);
  EXPECT_EQ(p.ProjectSubKind, 88);
  ASSERT_EQ(sheet().Rows(), 20);
  for (int r = 1; r < 20; ++r) {
    EXPECT_EQ(Cell(r, RowId), std::to_string(r + 80));
    EXPECT_EQ(Cell(r, MainSheet::SerialNo), std::to_string(r));
    EXPECT_EQ(sheet().RowHeight(r), p.RowHeightSetting);
    for (int c = 0; c < MainSheet::ColumnCount; ++c) {
      if (c == RowId || c == MainSheet::SerialNo) continue;
      EXPECT_EQ(Cell(r, c), "") << r << "," << c;
    }
  }
  EXPECT_EQ(sheet().TextMatrix(0, 0), "章号");
  EXPECT_FALSE(main().cdtjzxzdj.Enabled());
}

TEST_F(Skeleton, OtherKindsGetRowNumbersAsIdentifiersAndNoNames) {
  app().pub.ProjectKind = 2;
  sheet().SetRows(6);
  main().Qdxjwj();
  EXPECT_EQ(sheet().Rows(), 6);
  EXPECT_EQ(RowIds(), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  for (int r = 1; r < 6; ++r) {
    EXPECT_EQ(Cell(r, Name), "");
    EXPECT_EQ(Cell(r, BudgetPrice), "");
  }
}

TEST_F(Skeleton, ReservedNamesComeBackOnlyOnRowsWithUnmovedIdentifiers) {
  NewProject(1);
  for (int r = 1; r < sheet().Rows(); ++r) {
    sheet().SetTextMatrix(r, Name, "改过");
    sheet().SetTextMatrix(r, MainSheet::Unit, "m3");
  }
  main().Subrjbl();
  for (int r = 1; r < sheet().Rows(); ++r) {
    const ExpectedRow& e = kBudget[r - 1];
    const bool moved = std::stoi(e.rowId) > 80;
    EXPECT_EQ(Cell(r, Name), moved ? "改过" : e.name) << e.rowId;
    EXPECT_EQ(Cell(r, MainSheet::Unit), moved ? "m3" : "") << e.rowId;
  }

  NewProject(3);
  for (int r = 1; r < sheet().Rows(); ++r) {
    sheet().SetTextMatrix(r, Name, "改过");
    sheet().SetTextMatrix(r, MainSheet::Unit, "项");
  }
  main().Subrjbl();
  for (int r = 1; r < sheet().Rows(); ++r) {
    EXPECT_EQ(Cell(r, Name), kBill[r - 1].name);
    EXPECT_EQ(Cell(r, MainSheet::Unit), "项");  // a bill keeps its units
  }
}

TEST_F(Skeleton, NewProjectRestoresTheCatalogueButKeepsSupplementaryResources) {
  auto& p = app().pub;
  p.CatalogueName[10] = "块石";
  p.CatalogueUnit[10] = "m3";
  p.CataloguePrice[10] = 55;
  p.ResourceName[10] = "项目里改的名";
  p.ResourceBasePrice[10] = 70;
  p.CatalogueName[11] = "  ";
  p.CatalogueUnit[11] = "t";
  p.ResourceName[11] = "留下的名";
  Write("sysdata\\bchde\\bcdecl.dpp", {"901,土工布,m2,8.5,-1"});
  p.CatalogueName[901] = "目录里的名";
  NewProject(1);
  EXPECT_EQ(p.ResourceName[10], "块石");
  EXPECT_EQ(p.ResourceBasePrice[10], 55);
  EXPECT_EQ(p.ResourceName[11], "留下的名");
  EXPECT_EQ(p.ResourceUnit[11], "t");
  EXPECT_EQ(p.ResourceName[901], "土工布");
  EXPECT_EQ(p.ResourceBasePrice[901], 8.5);
  EXPECT_EQ(p.ResourceKindMark[901], -1);
}

// ---- layout ----

class Layout : public ProjectFixture {};

TEST_F(Layout, WordingWidthsAndHintsFollowTheProjectKind) {
  struct Case {
    int kind, subKind;
    std::vector<std::string> firstHeaders;
    const char* hideItem;
    const char* addItem;
    const char* button;
    const char* hint;
    bool provisionalSum;
  };
  const std::vector<Case> cases = {
      {1,
       0,
       {"项号", "目号", "节号"},
       "隐藏目",
       "添加项目",
       "项目",
       "选定各项，再添加项目节",
       false},
      {3,
       0,
       {"章号", "节号", "小节号"},
       "隐藏节",
       "添加清单",
       "清单",
       "选定章号，再添加节小节",
       true},
      {3,
       88,
       {"章号", "节号", "小节号"},
       "隐藏节",
       "添加清单",
       "清单",
       "选定章号，再添加节小节",
       false},
      {2, 0, {"项号", "目号", "节号"}, "(before)", "(before)", "(before)", "(before)", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.kind * 100 + k.subKind);
    app_ = std::make_unique<App>(host_);
    app().Libraries().SetFolder(home_);
    frmzhuct& f = main();
    f.cdycm.SetCaption("(before)");
    f.cdtjx.SetCaption("(before)");
    f.Toolbar2.Buttons(3).SetCaption("(before)");
    f.StatusBar1.Panels(4).SetText("(before)");
    app().pub.ProjectKind = static_cast<int16_t>(k.kind);
    app().pub.ProjectSubKind = static_cast<int16_t>(k.subKind);
    f.ProgressBar1.SetVisible(true);
    f.Qdsbgsz();

    ui::Grid& g = sheet();
    ASSERT_EQ(g.Cols(), 31);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(g.TextMatrix(0, c), k.firstHeaders[c]);
    EXPECT_EQ(g.TextMatrix(0, 3), "项目节或定额名称");
    EXPECT_EQ(g.TextMatrix(0, 9), "标识号");
    EXPECT_EQ(g.TextMatrix(0, 30), "备份4");
    EXPECT_EQ(f.cdycm.Caption(), k.hideItem);
    EXPECT_EQ(f.cdtjx.Caption(), k.addItem);
    EXPECT_EQ(f.Toolbar2.Buttons(3).Caption(), k.button);
    EXPECT_EQ(f.StatusBar1.Panels(4).Text(), k.hint);
    EXPECT_EQ(f.cdtjzxzdj.Enabled(), k.provisionalSum);
    EXPECT_EQ(f.cdycxm.Caption(), "隐藏定额");
    EXPECT_TRUE(f.cdycm.Checked() && f.cdycj.Checked() && f.cdycxm.Checked());
    EXPECT_FALSE(f.ProgressBar1.Visible());

    const std::vector<std::pair<int, int>> widths = {
        {0, 720},   {1, 700},  {2, 700},  {3, 3500}, {4, 900}, {5, 900},
        {6, 1000},  {7, 1300}, {8, 0},    {9, 0},    {12, 0},  {15, 1200},
        {16, 1100}, {17, 0},   {19, 900}, {20, 0},   {30, 0}};
    for (auto [c, w] : widths) EXPECT_EQ(g.ColWidth(c), w) << "column " << c;
    EXPECT_EQ(g.RowHeight(0), 350);
    for (int c = 0; c < 31; ++c) EXPECT_EQ(g.CellAlignment(0, c), ui::kAlignCenterCenter);
    for (int c = 0; c <= 5; ++c) EXPECT_EQ(g.ColAlignment(c), ui::kAlignCenterCenter);
    EXPECT_EQ(g.ColAlignment(6), ui::kAlignGeneral);
  }
  EXPECT_TRUE(host_.Messages().empty());
}

TEST_F(Layout, LaterLayoutsKeepTheUsersWidthsButHideInternalColumns) {
  frmzhuct& f = main();
  app().pub.ProjectKind = 3;
  f.Qdsbgsz();
  f.MainLoadDone = 1;
  sheet().SetColWidth(3, 5000);
  sheet().SetColWidth(17, 800);  // a display setting showed the budget amount
  sheet().SetColWidth(19, 2000);
  sheet().SetColWidth(9, 600);
  f.Qdsbgsz();
  EXPECT_EQ(sheet().ColWidth(3), 5000);
  EXPECT_EQ(sheet().ColWidth(17), 0);
  EXPECT_EQ(sheet().ColWidth(19), 900);
  EXPECT_EQ(sheet().ColWidth(9), 0);

  app().pub.ProjectKind = 1;
  sheet().SetColWidth(17, 800);
  f.Qdsbgsz();
  EXPECT_EQ(sheet().ColWidth(17), 800);
}

TEST_F(Layout, NameAlignmentFollowsTheLastLevelTestAndQuotaRowsWin) {
  struct Case {
    const char* partNo;
    const char* itemNo;
    const char* sectionNo;
    const char* quotaNo;
    int expected;  // -1: keeps what it had
  };
  const auto& p = app().pub;
  const std::vector<Case> cases = {
      {"一", "", "", "", p.LevelAlign1},
      {"", "1", "", "", p.LevelAlign2},
      {"一", "", "1", "", p.LevelAlign3},
      {"", "1", "", "10001", p.LevelAlign4},
      {"", "", "", "10000", p.LevelAlign4},
      {"", "", "", "10000abc", p.LevelAlign4},
      {"", "", "", "9999", -1},
      {"", "", "", "abc", -1},
  };
  frmzhuct& f = main();
  app().pub.ProjectKind = 1;
  ui::Grid& g = sheet();
  g.SetRows(static_cast<int>(cases.size()) + 1);
  for (size_t i = 0; i < cases.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    g.SetTextMatrix(r, 0, cases[i].partNo);
    g.SetTextMatrix(r, 1, cases[i].itemNo);
    g.SetTextMatrix(r, 2, cases[i].sectionNo);
    g.SetTextMatrix(r, 4, cases[i].quotaNo);
    g.SetCellAlignment(r, 3, 8);
    g.SetRowHeight(r, 0);  // hidden by a display filter
    g.SetCellChecked(r, 2, ui::CellCheck::Checked);
    g.SetTextMatrix(r, MainSheet::SerialNo, "99");
  }
  f.Qdsbgsz();
  for (size_t i = 0; i < cases.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    SCOPED_TRACE(r);
    EXPECT_EQ(g.CellAlignment(r, 3), cases[i].expected < 0 ? 8 : cases[i].expected);
    EXPECT_EQ(g.RowHeight(r), p.RowHeightSetting);
    EXPECT_EQ(g.CellChecked(r, 2), ui::CellCheck::None);
    EXPECT_EQ(g.TextMatrix(r, MainSheet::SerialNo), std::to_string(r));
  }
}

TEST_F(Layout, EndsTheUndoHistory) {
  frmzhuct& f = main();
  auto& p = app().pub;
  p.ProjectKind = 1;
  p.UndoStack[1] = {3, {"a"}, {}};
  p.RedoStack[10] = {4, {"b"}, {}};
  f.cdchex.SetEnabled(true);
  f.cdhuif.SetEnabled(true);
  f.Toolbar1.Buttons(32).SetEnabled(true);
  f.Toolbar1.Buttons(33).SetEnabled(true);
  f.Qdsbgsz();
  for (int i = 1; i <= 10; ++i) EXPECT_TRUE(p.UndoStack[i].empty() && p.RedoStack[i].empty());
  EXPECT_FALSE(f.cdchex.Enabled() || f.cdhuif.Enabled());
  EXPECT_FALSE(f.Toolbar1.Buttons(32).Enabled() || f.Toolbar1.Buttons(33).Enabled());
}

// ---- reset ----

class Reset : public ProjectFixture {};

TEST_F(Reset, BringsTheStateOfAnEmptyProjectAndReadsTheSupplementaryResources) {
  auto& p = app().pub;
  frmzhuct& f = main();
  p.ProjectKind = 1;
  p.ProfitRate = 7;
  p.ProjectPassword = "abc";
  p.ProjectModified = 1;
  p.CompilingUnit = "某设计院";
  p.UnitPriceDecimals = 4;
  p.FeeCategoryNames[9] = "9  旧类别";
  p.MixComposition[555 - 550] = "555,x";
  p.MixComposition[905 - 550] = "905,y";
  p.MixComposition[700 - 550] = "700,z";
  // A supplementary resource that has left the file since the last project.
  p.ResourceExists[950] = 950;
  p.ResourceKindMark[950] = -1;
  p.ResourceName[950] = "旧补充材料";
  p.ResourceBasePrice[950] = 3;
  Write("sysdata\\bchde\\bcdecl.dpp", {"901,土工布,m2,8.5,-1", "", "902，止水带，m，36，-1"});
  app().MainSheet().SetWordWrap(true);
  f.TreeView4.SetVisible(true);
  f.VSFlexGrid1.SetVisible(false);

  f.Cxcsh();
  EXPECT_TRUE(host_.Messages().empty());
  EXPECT_EQ(p.ProfitRate, 3);
  EXPECT_EQ(p.TaxRate, 3.22);
  EXPECT_TRUE(p.ProjectPassword.empty());
  EXPECT_EQ(p.ProjectModified, 0);
  EXPECT_EQ(p.CompilingUnit, "某设计院");
  EXPECT_EQ(p.UnitPriceDecimals, 2);
  // Mixes are one range: none of the last project's stays.
  for (int code : {555, 700, 905}) EXPECT_TRUE(p.MixComposition[code - 550].empty()) << code;
  EXPECT_EQ(p.ResourceExists[950], 0);
  EXPECT_TRUE(p.ResourceName[950].empty());
  EXPECT_EQ(p.ResourceBasePrice[950], 0);
  EXPECT_EQ(p.ResourceName[901], "土工布");
  EXPECT_EQ(p.ResourceUnit[902], "m");
  EXPECT_EQ(p.ResourceBasePrice[902], 36);
  EXPECT_EQ(p.ResourceKindMark[902], -1);
  EXPECT_EQ(f.fl[0].Caption(), "0  不计综合费率");
  EXPECT_EQ(f.fl[7].Caption(), "7  安装工程");
  for (int k = 8; k <= 30; ++k) EXPECT_FALSE(f.fl[k].Visible()) << k;
  EXPECT_EQ(f.fl[9].Caption(), "");
  EXPECT_EQ(f.jshldyx.Caption(), "定额数量＝目、节");
  EXPECT_TRUE(f.VSFlexGrid1.Visible());
  EXPECT_FALSE(f.TreeView4.Visible());
  EXPECT_TRUE(f.cdszbghh.Checked());
  EXPECT_FALSE(app().MainSheet().WordWrap());
  EXPECT_EQ(f.StatusBar1.Panels(1).Text(), "状态");
}

// A missing file is reported and the reset goes on; a bad line is the
// reset's failure, which ends it there: the word wrap and the status text
// that come after it stay as they were.
TEST_F(Reset, AMissingResourceFileIsReportedABadLineEndsTheReset) {
  struct Case {
    bool present;
    std::vector<std::string> lines;
    std::string message;
    bool finishes;
  };
  const std::string missing =
      "文件：" + PathOf("sysdata\\bchde\\bcdecl.dpp").string() + "  不存在，请重新安装本软件。";
  const std::vector<Case> cases = {
      {false, {}, missing, true},
      {true,
       {"901,土工布,m2,8.5,-1", "20000,坏代号,t,1,-1"},
       "程序在初始化时出错，请重新安装本程序。",
       false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.message);
    std::filesystem::remove(PathOf("sysdata\\bchde\\bcdecl.dpp"));
    if (k.present) Write("sysdata\\bchde\\bcdecl.dpp", k.lines);
    host_.ClearRecords();
    auto& p = app().pub;
    p.ProfitRate = 9;
    app().MainSheet().SetWordWrap(true);
    main().StatusBar1.Panels(1).SetText("保存");
    main().Cxcsh();
    ASSERT_EQ(host_.Messages().size(), 1u);
    EXPECT_EQ(host_.Messages()[0].prompt, k.message);
    EXPECT_EQ(host_.Messages()[0].icon, ui::MsgIcon::Exclamation);
    EXPECT_EQ(host_.Messages()[0].title, "问题提示");
    EXPECT_EQ(p.ProfitRate, 3);
    EXPECT_EQ(p.UnitPriceDecimals, 2);
    EXPECT_EQ(app().MainSheet().WordWrap(), !k.finishes);
    EXPECT_EQ(main().StatusBar1.Panels(1).Text(), k.finishes ? "状态" : "保存");
  }
  EXPECT_EQ(app().pub.ResourceName[901], "土工布");  // the lines before the bad one
}

// ---- protected rows ----

TEST(ProtectedRows, EachCommandKeepsItsOwnRange) {
  using preset::RowCommand;
  struct Case {
    RowCommand command;
    int kind, subKind;
    long id;
    bool refused;
  };
  const std::vector<Case> cases = {
      {RowCommand::InsertBelow, 1, 0, 1, true},     {RowCommand::InsertBelow, 1, 0, 80, true},
      {RowCommand::InsertBelow, 1, 0, 82, false},   {RowCommand::InsertBelow, 1, 0, 0, false},
      {RowCommand::InsertBelow, 2, 0, 5, false},    {RowCommand::InsertBelow, 3, 0, 8, true},
      {RowCommand::InsertBelow, 3, 0, 16, true},    {RowCommand::InsertBelow, 3, 0, 20, false},
      {RowCommand::InsertBelow, 3, 88, 9, false},   {RowCommand::AddItemOrQuota, 2, 0, 31, true},
      {RowCommand::AddItemOrQuota, 1, 0, 1, false}, {RowCommand::AddItemOrQuota, 1, 0, 32, false},
      {RowCommand::InsertModule, 1, 0, 32, true},   {RowCommand::InsertModule, 3, 0, 12, true},
      {RowCommand::Duplicate, 1, 0, 35, true},      {RowCommand::Duplicate, 1, 0, 36, false},
      {RowCommand::Delete, 1, 0, 97, true},         {RowCommand::Delete, 1, 0, 98, false},
      {RowCommand::Delete, 1, 0, 0, false},         {RowCommand::Delete, 1, 0, -3, true},
      {RowCommand::Delete, 3, 0, 16, true},         {RowCommand::Delete, 3, 0, 17, false},
      {RowCommand::Delete, 3, 0, 22, false},        {RowCommand::Delete, 3, 88, 22, false},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(preset::IsProtected(k.command, k.kind, k.subKind, k.id), k.refused)
        << static_cast<int>(k.command) << " kind " << k.kind << "/" << k.subKind << " id " << k.id;
  }
  EXPECT_EQ(preset::RowIdValue(" 82"), 82);
  EXPECT_EQ(preset::RowIdValue("80.5"), 80);
  EXPECT_EQ(preset::RowIdValue("81.5"), 82);
  EXPECT_EQ(preset::RowIdValue("abc"), 0);
}

TEST(ProtectedRows, RowEditingCommandsKeepTheirOwnRanges) {
  using preset::RowCommand;
  struct Case {
    RowCommand command;
    int kind, subKind;
    long id;
    bool refused;
  };
  const std::vector<Case> cases = {
      // A bill's chapters go like any other chapter.
      {RowCommand::Delete, 3, 0, 20, false},
      {RowCommand::Delete, 3, 0, 24, false},
      {RowCommand::InsertOneAbove, 1, 0, 82, true},
      {RowCommand::InsertOneAbove, 1, 0, 83, false},
      {RowCommand::InsertOneAbove, 1, 0, 6, false},
      {RowCommand::InsertOneAbove, 1, 0, 25, true},
      {RowCommand::InsertOneAbove, 1, 0, 26, false},
      {RowCommand::InsertOneAbove, 3, 0, 20, false},
      {RowCommand::InsertOneAbove, 3, 0, 8, false},
      {RowCommand::InsertOneAbove, 3, 88, 9, true},
      {RowCommand::InsertOneAbove, 2, 0, 1, false},
      {RowCommand::CopySection, 1, 0, 97, true},
      {RowCommand::CopySection, 1, 0, 1, false},
      {RowCommand::CopySection, 3, 88, 9, false},
      {RowCommand::CopyBlock, 1, 0, 0, true},
      {RowCommand::CopyBlock, 1, 0, 33, false},
      {RowCommand::CopyBlock, 3, 88, 16, true},
      {RowCommand::PasteSection, 1, 0, 6, false},
      {RowCommand::PasteSection, 1, 0, 7, true},
      {RowCommand::PasteBlock, 1, 0, 2, true},
      {RowCommand::PasteBlock, 3, 88, 8, true},
      {RowCommand::InsertBillLines, 1, 0, 80, true},
      {RowCommand::InsertBillLines, 1, 0, 82, false},
      {RowCommand::InsertBillLines, 3, 88, 12, true},
      {RowCommand::PriceByQuantity, 1, 0, 35, true},
      {RowCommand::PriceByQuantity, 1, 0, 36, false},
      {RowCommand::PriceByQuantity, 3, 0, 16, true},
      {RowCommand::PriceByQuantity, 3, 88, 2, false},
      {RowCommand::PriceByQuantity, 2, 0, 500, true},
      {RowCommand::CopyToProject, 1, 0, 97, true},
      {RowCommand::CopyToProject, 1, 0, 98, false},
      {RowCommand::CopyToProject, 1, 0, 0, false},
      {RowCommand::CopyToProject, 3, 0, 16, true},
      {RowCommand::CopyToProject, 3, 0, 20, false},
      {RowCommand::CopyToProject, 3, 88, 9, false},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(preset::IsProtected(k.command, k.kind, k.subKind, k.id), k.refused)
        << static_cast<int>(k.command) << " kind " << k.kind << "/" << k.subKind << " id " << k.id;
  }
}

}  // namespace
