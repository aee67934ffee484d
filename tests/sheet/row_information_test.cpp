// What the main window shows and allows when the sheet's cursor moves: the
// editing mode, the row commands, the status hints, the information box
// and the quota-data grid.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/scripted_host.h"
#include "sheet_edit_fixture.h"

namespace {

using namespace MainSheet;
using Cells = std::vector<std::pair<int, std::string>>;

constexpr long kMissingReferenceColour = 255 + 217 * 256 + 217 * 65536;

class RowInformation : public SheetEditFixture {
 protected:
  // A project of `kind` (1, 3 or 88) whose sheet holds `dataRows` empty rows.
  void EmptySheet(int kind, int dataRows) {
    NewProject(kind);
    sheet().SetRows(1);
    sheet().SetRows(dataRows + 1);
  }
  void Fill(int r, const Cells& cells) {
    for (const auto& [c, text] : cells) Set(r, c, text);
  }
  // The cursor arrives at (r, c) through the sheet's own event.
  void MoveTo(int r, int c) {
    if (sheet().Row() == r && sheet().Col() == c) sheet().SetRowCol(r == 1 ? 2 : 1, c);
    sheet().SetRowCol(r, c);
  }
  std::string Panel(int i) { return main().StatusBar1.Panels(i).Text(); }
  std::string Box() { return main().Text1.Text(); }
  ui::Grid& QuotaGrid() { return main().VSFlexGrid3.grid; }
};

// ---- editing mode and row commands ----

TEST_F(RowInformation, EditingModeAndCommandsFollowKindRowAndColumn) {
  struct Case {
    const char* what;
    int kind;
    Cells cells;
    int col;
    bool editable, rowStructure, addQuotaButton, addQuotaMenu, unitPrice, adjust;
  };
  const std::vector<Case> cases = {
      {"budget preset row, its name", 1, {{RowId, "5"}}, Name, false, false, false, false, false,
       false},
      {"budget preset row, its remark", 1, {{RowId, "5"}}, Remark, true, false, false, false, false,
       false},
      {"budget user section, its number", 1, {{RowId, "100"}, {ItemNo, "1"}}, ItemNo, true, true,
       true, true, true, false},
      {"budget user section, another level column", 1, {{RowId, "100"}, {ItemNo, "1"}}, PartNo,
       false, true, true, true, true, false},
      {"blank-only level 1 locks the others", 1, {{RowId, "100"}, {PartNo, " "}}, ItemNo, false,
       true, true, true, true, false},
      {"budget quota row, fee category", 1, {{RowId, "101"}, {QuotaNo, "12003"}}, FeeCategory,
       true, true, true, true, false, true},
      {"budget quota row, level column", 1, {{RowId, "101"}, {QuotaNo, "12003"}}, SectionNo, false,
       true, true, true, false, true},
      {"budget other row, fee category", 1, {{RowId, "101"}}, FeeCategory, false, true, true, true,
       true, false},
      {"budget unit-price row", 1, {{RowId, "102"}, {AdjustState, "DJ"}}, Name, true, true, false,
       false, true, false},
      {"computed column", 1, {{RowId, "102"}}, QuotaQuantity, false, true, true, true, true, false},
      {"bill row 8 keeps its texts", 3, {{RowId, "8"}}, Name, true, false, false, false, false,
       false},
      {"bill row 12", 3, {{RowId, "12"}}, Name, false, false, false, false, false, false},
      {"bill insurance row", 3, {{RowId, "30"}, {AdjustState, "8001"}}, Name, true, true, false,
       true, false, false},
      {"bill user row", 3, {{RowId, "30"}}, Name, true, true, true, true, true, false},
      {"free table: every command on a unit-price row", 88,
       {{RowId, "12"}, {AdjustState, "DJ"}}, Name, true, true, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EmptySheet(c.kind, 3);
    Fill(2, c.cells);
    // A state to overwrite: every command off, or every command on.
    for (bool before : {false, true}) {
      for (ui::Menu* m : {&main().cdtjxm, &main().yjcdtjxm, &main().yjtzde})
        m->SetEnabled(before);
      MoveTo(2, c.col);
      EXPECT_EQ(sheet().Editable(), c.editable);
      auto& f = main();
      EXPECT_EQ(f.Toolbar2.Buttons(3).Enabled(), c.rowStructure);
      for (ui::Menu* m : {&f.cdtjx, &f.scx, &f.crx, &f.fzhih, &f.yjchrh, &f.yjshch, &f.yjcdtjx})
        EXPECT_EQ(m->Enabled(), c.rowStructure) << m->Name();
      EXPECT_EQ(f.Toolbar1.Buttons(12).Enabled(), c.rowStructure);
      EXPECT_EQ(f.Toolbar1.Buttons(13).Enabled(), c.rowStructure);
      EXPECT_EQ(f.Toolbar2.Buttons(4).Enabled(), c.addQuotaButton);
      EXPECT_EQ(f.cdtjxm.Enabled(), c.addQuotaMenu);
      EXPECT_EQ(f.Toolbar1.Buttons(19).Enabled(), c.unitPrice);
      EXPECT_EQ(f.yjtzde.Enabled(), c.adjust);
    }
  }
}

TEST_F(RowInformation, CursorPositionIsKeptForTheClipboardCommands) {
  EmptySheet(1, 3);
  MoveTo(3, Unit);
  EXPECT_EQ(main().ActiveRow, 3);
  EXPECT_EQ(main().ActiveCol, Unit);
  EXPECT_EQ(app().pub.CurrentRow, 3);
}

// ---- status bar ----

TEST_F(RowInformation, HintAndDetailByRowAndColumn) {
  struct Case {
    const char* what;
    int kind;
    Cells cells;
    int col;
    const char* hint;
    const char* detail;
  };
  const Cells quota = {{RowId, "101"}, {QuotaNo, "12003"}, {QuotaSource, "预算"}};
  auto with = [](Cells cells, Cells more) {
    cells.insert(cells.end(), more.begin(), more.end());
    return cells;
  };
  const std::vector<Case> cases = {
      {"quota number", 1, quota, QuotaNo, "双击添加定额", " [预算]"},
      {"quota, part number", 1, quota, PartNo, "双击添加定额", " [预算]"},
      {"quota, item number", 1, quota, ItemNo, "双击替换定额", " [预算]"},
      {"quota, name", 1, quota, Name, "双击调整定额", " [预算]"},
      {"adjusted quota", 1, with(quota, {{AdjustNote, "已抽换 "}, {AdjustState, "2"}}), Unit,
       "双击调整定额", "已抽换 [预算]"},
      {"quota quantity", 1, quota, Quantity, "双击计算数量", " [预算]"},
      {"quantity with a formula", 1, with(quota, {{QuantityFormula, " [98,6]*2: 2 "}}), Quantity,
       "双击计算数量", "＝[98,6]*2: 2"},
      {"budget other cost not set", 1, {{RowId, "20"}, {BudgetPrice, "111"}}, Amount,
       "双击设置其他费", "其他费用未设置"},
      {"budget other cost set", 1, {{RowId, "20"}, {AdjustState, "8"}}, Amount, "双击设置其他费",
       "其他费用已设置"},
      {"budget user row, quota column", 1, {{RowId, "100"}}, QuotaNo, "双击添加定额", ""},
      {"budget user row, name", 1, {{RowId, "100"}}, Name, "编辑按空格键", ""},
      {"budget unit-price row", 1, {{RowId, "100"}, {AdjustState, "DJ"}}, QuotaNo,
       "编辑按空格键", "单价×数量"},
      {"budget preset row", 1, {{RowId, "20"}}, Name, "", ""},
      {"bill other cost not set", 3, {{RowId, "12"}}, Name, "双击设置其他费", "其他费用未设置"},
      {"bill total row", 3, {{RowId, "10"}}, Name, "", ""},
      {"bill insurance row", 3, {{RowId, "30"}, {AdjustState, "8002"}}, Name, "双击设置其他费",
       "其他费用已设置"},
      {"bill section with three coefficients", 3,
       {{RowId, "30"}, {SectionNo, "1.1"}, {QuotaQuantity, "3322,1.1,0,0.9"}}, Name,
       "编辑按空格键", "总价调整：[工=1.1] [料=1] [机=.9]"},
      {"bill section with one coefficient", 3,
       {{RowId, "30"}, {ItemNo, "1"}, {QuotaQuantity, "0.95"}}, Name, "编辑按空格键",
       "总价调整：[0.95]"},
      {"bill section above one", 3, {{RowId, "30"}, {ItemNo, "1"}, {QuotaQuantity, "1.05"}}, Name,
       "编辑按空格键", "总价调整：[1.05]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EmptySheet(c.kind, 3);
    Fill(2, c.cells);
    main().StatusBar1.Panels(2).SetText("before");
    main().StatusBar1.Panels(3).SetText("before");
    MoveTo(2, c.col);
    EXPECT_EQ(Panel(2), c.hint);
    EXPECT_EQ(Panel(3), c.detail);
  }
}

TEST_F(RowInformation, QuantityWithAnUnknownReferenceSaysSo) {
  EmptySheet(1, 3);
  Fill(2, {{RowId, "100"}, {QuotaNo, "12003"}, {QuantityFormula, "[999,6]*2: 2"}});
  sheet().SetCellBackColor(2, Quantity, kMissingReferenceColour);
  MoveTo(2, Quantity);
  EXPECT_EQ(Panel(3), "[无效的单元格引用]");
}

TEST_F(RowInformation, RowFollowedByAHiddenRow) {
  EmptySheet(1, 3);
  Fill(2, {{RowId, "100"}});
  sheet().SetRowHeight(3, 0);
  MoveTo(2, Name);
  EXPECT_EQ(Panel(3), "隐藏");
}

TEST_F(RowInformation, PositionAndRowCountHints) {
  struct Case {
    int kind, dataRows, row;
    const char* position;  // "" left as it was
  };
  const std::vector<Case> cases = {
      {1, 120, 45, " 45/120"},  {1, 33, 3, " 3/33"},
      {1, 32, 3, ""},           {1, 25, 3, "选定各项，再添加项目节"},
      {3, 17, 3, " 3/17"},      {3, 16, 3, ""},
      {3, 14, 3, "选定章号，再添加节小节"},
      {88, 17, 3, " 3/17"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.dataRows));
    EmptySheet(c.kind, c.dataRows);
    main().StatusBar1.Panels(4).SetText("");
    MoveTo(c.row, Name);
    EXPECT_EQ(Panel(4), c.position);
  }
}

TEST_F(RowInformation, StateTurnsToModifiedOnceTheProjectChanged) {
  EmptySheet(1, 3);
  main().StatusBar1.Panels(1).SetText("状态");
  MoveTo(2, Name);
  EXPECT_EQ(Panel(1), "状态");
  app().pub.ProjectModified = 1;
  MoveTo(3, Name);
  EXPECT_EQ(Panel(1), "修改");
}

// ---- information box and quota-data grid ----

TEST_F(RowInformation, BoxOfARowThatIsNoQuota) {
  EmptySheet(1, 3);
  Fill(2, {{RowId, "100"}, {ItemNo, "1"}, {QuantityFormula, "2*3: 2"}, {Remark, " 土方 "}});
  QuotaGrid().SetRows(4);
  main().StatusBar1.Panels(4).SetText("");
  MoveTo(2, Name);
  const std::string expected = std::string("\r\n 编辑按空格键\r\n\r\n \r\n\r\n 算式：2*3: 2\r\n\r\n ") +
                               "\r\n\r\n 备注：土方\r\n\r\n" + "\r\n\r\n 系统码：[100,3]";
  EXPECT_EQ(Box(), expected);
  EXPECT_EQ(QuotaGrid().Rows(), 1);
}

TEST_F(RowInformation, FeeSwitchesOfAQuotaRow) {
  struct Case {
    const char* switches;
    const char* lines;
  };
  const std::vector<Case> cases = {
      {"", "\r\n 其他费√ 现场费√ 间接费√\r\n 新增费率√ 利润√ 税金√\r\n"},
      {"222,1,1,0,1,1,0", "\r\n 其他费√ 现场费√ 间接费×\r\n 新增费率√ 利润√ 税金×\r\n"},
      {"222,1,1,1,1,1,1", "\r\n 其他费√ 现场费√ 间接费√\r\n 新增费率√ 利润√ 税金√\r\n"},
      {"222,0,0,1,0,0,1", "\r\n 其他费× 现场费× 间接费√\r\n 新增费率× 利润× 税金√\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.switches);
    EmptySheet(1, 3);
    Fill(2, {{RowId, "100"}, {QuotaNo, "12003"}, {SixFees, c.switches}});
    MoveTo(2, Name);
    EXPECT_NE(Box().find(c.lines), std::string::npos) << Box();
  }
}

TEST_F(RowInformation, OtherCostSettingIsShown) {
  EmptySheet(1, 3);
  Fill(2, {{RowId, "20"}, {AdjustState, "8"}, {QuotaData, " 1,5 "}});
  MoveTo(2, Name);
  EXPECT_NE(Box().find("\r\n 1,5\r\n\r\n 系统码：[20,3]"), std::string::npos) << Box();
}

TEST_F(RowInformation, QuotaWithoutCompositionIsShownFromItsLibraryAndLeftAsItWas) {
  Write("sysdata\\ysjzde\\ysjzsj.dpp", {"12003,1,0.8,2,16.2,-1"});
  app().pub.ResourceBudgetPrice[1] = 50;
  const int r = QuotaRow("12003");
  Set(r, QuotaData, "");
  MoveTo(r, Name);
  ASSERT_EQ(QuotaGrid().Rows(), 3);
  EXPECT_EQ(QuotaGrid().TextMatrix(1, 0), "1");
  EXPECT_EQ(QuotaGrid().TextMatrix(2, 4), "16.2");
  EXPECT_EQ(Box().find("单位费用分析"), std::string::npos);
  MoveTo(r, QuotaNo);
  EXPECT_NE(Box().find(" ========单位费用分析======="), std::string::npos) << Box();
  // A move of the cursor changes nothing of the project.
  EXPECT_EQ(Cell(r, QuotaData), "");
  EXPECT_EQ(app().pub.ProjectModified, 0);
  EXPECT_TRUE(Prompts().empty());
}

TEST_F(RowInformation, UnreadableLibraryLeavesTheQuotaNotYetCostedWithoutAQuestion) {
  const int r = QuotaRow("12003");
  Set(r, QuotaData, "");
  std::filesystem::remove(home_ / "sysdata" / "ysjzde" / "ysjzsj.dpp");
  MoveTo(r, QuotaNo);
  EXPECT_EQ(QuotaGrid().Rows(), 2);
  EXPECT_NE(Box().find(" 定额费用在计算后显示"), std::string::npos);
  EXPECT_TRUE(Prompts().empty());
}

TEST_F(RowInformation, QuotaNotFoundIsShownAsNotYetCosted) {
  EmptySheet(1, 3);
  Fill(2, {{RowId, "100"}, {QuotaNo, "99999"}, {QuotaSource, "预算"}});
  MoveTo(2, QuotaNo);
  EXPECT_EQ(QuotaGrid().Rows(), 2);
  const std::string tail = "\r\n\r\n 定额费用在计算后显示";
  ASSERT_GE(Box().size(), tail.size());
  EXPECT_EQ(Box().substr(Box().size() - tail.size()), tail);
}

TEST_F(RowInformation, QuotaGridListsThePairsOfTheComposition) {
  auto& p = app().pub;
  struct Case {
    const char* adjust;
    const char* composition;
    std::vector<std::vector<std::string>> rows;
  };
  const std::vector<Case> cases = {
      // From the library: the line starts with the quota number.
      {"", "12003,1,2.5,10,100,-1", {{"1", "人工", "工日", "50", "2.5"}, {"10", "水泥", "t", "0.5", "100"}}},
      // Adjusted: the pairs start at once.
      {"2", "1,2.5,-1", {{"1", "人工", "工日", "50", "2.5"}}},
      {"2", "1,.25,10,3,0,7", {{"1", "人工", "工日", "50", "0.25"}, {"10", "水泥", "t", "0.5", "3"}}},
      // A code beyond the catalogue ends the walk.
      {"2", "1,2,10011,1", {{"1", "人工", "工日", "50", "2"}, {"", "", "", "", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.composition);
    EmptySheet(1, 3);
    p.ResourceName[1] = "人工";
    p.ResourceUnit[1] = "工日";
    p.ResourceBudgetPrice[1] = 50;
    p.ResourceName[10] = "水泥";
    p.ResourceUnit[10] = "t";
    p.ResourceBudgetPrice[10] = 0.5;
    Fill(2, {{RowId, "100"},
             {QuotaNo, "12003"},
             {QuotaSource, "预算"},
             {AdjustState, c.adjust},
             {QuotaData, c.composition},
             {QuotaQuantity, "1"}});
    MoveTo(2, QuotaNo);
    ASSERT_EQ(QuotaGrid().Rows(), static_cast<int>(c.rows.size()) + 1);
    for (size_t i = 0; i < c.rows.size(); ++i)
      for (int col = 0; col < 5; ++col)
        EXPECT_EQ(QuotaGrid().TextMatrix(static_cast<int>(i) + 1, col), c.rows[i][col]);
  }
}

// The analysis of one row: the value after the label, as text.
std::string AnalysisValue(const std::string& box, const std::string& label) {
  const size_t at = box.find(label);
  if (at == std::string::npos) return "(none)";
  const size_t from = at + label.size();
  return box.substr(from, box.find("[", from) - from);
}

TEST_F(RowInformation, AnalysisCostsTheRowWithItsOwnSectionMultipliers) {
  auto& p = app().pub;
  EmptySheet(1, 6);
  p.ResourceBudgetPrice[1] = 50;
  const Cells quota = {{QuotaNo, "12003"}, {QuotaSource, "预算"}, {AdjustState, "2"},
                       {QuotaData, "1,2,-1"},  {QuotaQuantity, "1"},  {Quantity, "1"}};
  Fill(1, {{RowId, "100"}, {ItemNo, "1"}});
  Fill(2, quota);
  Fill(3, {{RowId, "102"}, {ItemNo, "2"}, {QuotaQuantity, "3322,3,1,1"}});
  Fill(4, quota);
  Fill(5, {{RowId, "104"}, {ItemNo, "3"}, {QuotaQuantity, "2"}});
  Fill(6, quota);
  auto labourAt = [&](int r) {
    // Whatever another costing left behind must not count.
    p.LabourMultiplier = p.MaterialMultiplier = p.MachineMultiplier = 7;
    MoveTo(r, QuotaNo);
    return vb::Val(AnalysisValue(Box(), " 人工费       ＝"));
  };
  const double plain = labourAt(2);
  EXPECT_GT(plain, 0);
  EXPECT_DOUBLE_EQ(labourAt(4), 3 * plain);
  EXPECT_DOUBLE_EQ(labourAt(6), 2 * plain);
}

TEST_F(RowInformation, AnalysisShowsCostsPerUnitOfTheQuantity) {
  auto& p = app().pub;
  std::vector<std::string> labour;
  for (const char* quantity : {"1", "4", ""}) {
    SCOPED_TRACE(quantity);
    EmptySheet(1, 3);
    p.ResourceBudgetPrice[1] = 50;
    Fill(2, {{QuotaNo, "12003"},
             {QuotaSource, "预算"},
             {AdjustState, "2"},
             {QuotaData, "1,2,-1"},
             {QuotaQuantity, "1"},
             {Quantity, quantity}});
    MoveTo(2, QuotaNo);
    labour.push_back(AnalysisValue(Box(), " 人工费       ＝"));
    EXPECT_EQ(AnalysisValue(Box(), " ［建安单价］ ＝"), AnalysisValue(Box(), " 建安费工程   ＝"));
  }
  EXPECT_NE(labour[0], "(none)");
  EXPECT_EQ(labour[1], labour[0]);
  EXPECT_EQ(labour[2], labour[0]);
}

TEST_F(RowInformation, FeeShareLineNeedsADirectCost) {
  auto& p = app().pub;
  EmptySheet(1, 3);
  p.ResourceBudgetPrice[1] = 50;
  p.ResourceBudgetPrice[2] = 0;
  const Cells quota = {{QuotaNo, "12003"}, {QuotaSource, "预算"}, {AdjustState, "2"},
                       {QuotaQuantity, "1"}, {Quantity, "1"}};
  Fill(2, quota);
  Set(2, QuotaData, "1,2,-1");
  MoveTo(2, QuotaNo);
  EXPECT_NE(Box().find(" 综合费用|无税＝"), std::string::npos);
  Set(2, QuotaData, "2,2,-1");
  MoveTo(2, QuotaNo);
  EXPECT_EQ(Box().find(" 综合费用|无税＝"), std::string::npos);
  EXPECT_EQ(AnalysisValue(Box(), " 人工费       ＝"), "0.000");
}

}  // namespace
