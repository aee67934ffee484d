// The whole-sheet commands: reserved names, provisional sums, sub-section
// prefixes, bulk clearing, quota quantities from their level rows and F7.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/mainsheet.h"
#include "platform/grid.h"
#include "sheet/project_checks.h"
#include "sheet_edit_fixture.h"

namespace {

namespace S = MainSheet;
using ui::MsgAnswer;

class WholeSheetCommands : public SheetEditFixture {
 protected:
  void SetUp() override {
    SheetEditFixture::SetUp();
    auto& p = app().pub;
    p.LevelColour1 = 0x0000AA;
    p.LevelColour2 = 0x00AA00;
    p.LevelColour3 = 0xAA0000;
  }
  // The row with this identifier.
  int RowOf(int rowId) {
    for (int r = 1; r < sheet().Rows(); ++r)
      if (vb::Val(Cell(r, S::RowId)) == rowId) return r;
    ADD_FAILURE() << "no row " << rowId;
    return 0;
  }
  // A bill with two marked rows under the chapter 一.
  void MarkedBill(const char* amount1, const char* amount2) {
    NewProject(3);
    const int a = NewRow(1), b = NewRow(a);
    Set(1, S::PartNo, "一");
    Set(a, S::ItemNo, "1");
    Set(a, S::Name, "A,B");
    Set(a, S::Amount, amount1);
    Set(b, S::ItemNo, "2");
    Set(b, S::Name, " C ");
    Set(b, S::Amount, amount2);
    sheet().SetCellChecked(a, S::SectionNo, ui::CellCheck::Checked);
    sheet().SetCellChecked(b, S::SectionNo, ui::CellCheck::Checked);
    app().pub.ProjectModified = 0;
    host_.ClearRecords();
  }
};

// ---- 恢复项目名称 ----

TEST_F(WholeSheetCommands, RestoringPutsReservedNamesBackAndMarksTheProjectModified) {
  const int r82 = RowOf(82);
  Set(r82, S::PartNo, "x");
  Set(r82, S::Name, "改名");
  Set(r82, S::Unit, "m");
  const int r = NewRow(r82);
  Set(r, S::PartNo, "甲");
  Set(r, S::ItemNo, "3");
  app().pub.ProjectModified = 0;
  host_.QueueAnswer(MsgAnswer::Yes);
  main().cdfhysmc.Click();
  ASSERT_EQ(host_.Messages().size(), 1u);
  EXPECT_EQ(host_.Messages()[0].prompt, "本程序保留的项目名称，如经过修改现在将恢复，\r\n继续吗？");
  EXPECT_EQ(Cell(r82, S::PartNo), "第一项");
  EXPECT_EQ(Cell(r82, S::Name), "土地平整工程");
  EXPECT_EQ(Cell(r82, S::Unit), "");
  EXPECT_EQ(sheet().CellForeColor(r82, S::Amount), app().pub.LevelColour1);
  // A 项 row with a 目 number ends in the 目 colour.
  EXPECT_EQ(sheet().CellForeColor(r, S::Name), app().pub.LevelColour2);
  EXPECT_EQ(app().pub.ProjectModified, 1);

  // Nothing to restore: nothing changed.
  app().pub.ProjectModified = 0;
  host_.QueueAnswer(MsgAnswer::Yes);
  main().cdfhysmc.Click();
  EXPECT_EQ(app().pub.ProjectModified, 0);
}

TEST_F(WholeSheetCommands, RestoringAnsweredNoChangesNothingNotEvenColours) {
  const int r82 = RowOf(82);
  Set(r82, S::Name, "改名");
  sheet().SetCellForeColor(r82, 0, r82, S::ColumnCount - 1, 0x123456);
  host_.QueueAnswer(MsgAnswer::No);
  main().cdfhysmc.Click();
  EXPECT_EQ(Cell(r82, S::Name), "改名");
  EXPECT_EQ(sheet().CellForeColor(r82, S::Name), 0x123456);
  EXPECT_EQ(app().pub.ProjectModified, 0);
}

// ---- 添加专项暂定金额 ----

TEST_F(WholeSheetCommands, ProvisionalSumsListTheMarkedRowsInTheSubtotalRow) {
  MarkedBill("100", "50.5");
  host_.QueueAnswer(MsgAnswer::Yes);
  main().cdtjzxzdj.Click();
  const int sub = RowOf(9);
  EXPECT_EQ(Cell(sub, S::QuotaData), "3,一,1,AB,,100,一,2,C,,50.5,合计,, 150.5");
  EXPECT_EQ(Cell(sub, S::Amount), "150.5");
  EXPECT_EQ(Cell(sub, S::AdjustState), "9");
  EXPECT_EQ(Cell(sub, S::AdjustNote), "已设置");
  EXPECT_EQ(app().pub.ProjectModified, 1);
  ASSERT_EQ(host_.Messages().size(), 1u);
  EXPECT_EQ(host_.Messages()[0].prompt,
            "在将专项暂定金额添加到小计前，请点击计算按钮。\r\n原来的数据将被覆盖，确定添加吗？");

  // Unmarked, the subtotal row is emptied again.
  for (int r = 1; r < sheet().Rows(); ++r)
    sheet().SetCellChecked(r, S::SectionNo, ui::CellCheck::Unchecked);
  app().pub.ProjectModified = 0;
  host_.QueueAnswer(MsgAnswer::Yes);
  main().cdtjzxzdj.Click();
  for (int c : {S::QuotaData, S::Amount, S::AdjustState, S::AdjustNote})
    EXPECT_EQ(Cell(sub, c), "") << c;
  EXPECT_EQ(app().pub.ProjectModified, 1);
}

TEST_F(WholeSheetCommands, ProvisionalAmountRoundsToCentsInTheShortForm) {
  struct Case {
    double total;
    const char* text;
  } cases[] = {{0.004, "0"}, {0.5, ".5"}, {150.5, "150.5"}, {0.005, ".01"}, {12.344, "12.34"}};
  for (const Case& c : cases) EXPECT_EQ(checks::ProvisionalAmountText(c.total), c.text) << c.total;
  // The list's total line keeps the blank and drops the zero.
  MarkedBill("0.25", ".25");
  host_.QueueAnswer(MsgAnswer::Yes);
  main().cdtjzxzdj.Click();
  EXPECT_EQ(Cell(RowOf(9), S::QuotaData), "3,一,1,AB,,0.25,一,2,C,,.25,合计,, .5");
}

TEST_F(WholeSheetCommands, ProvisionalSumsRefuseOutsideABillAndWithoutTheSubtotalRow) {
  struct Case {
    int kind;
    bool dropSubtotal;
    const char* message;
  } cases[] = {
      {1, false, "本文件不是工程量清单，不能添加专线暂定金额。"},
      {88, false, "本文件不是工程量清单，不能添加专线暂定金额。"},
      {3, true, "本清单中没有“已包含在清单合计中的专项暂定金额小计”行，不能添加专项暂定金额。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    NewProject(c.kind);
    if (c.dropSubtotal) Set(RowOf(9), S::RowId, "90");
    const std::string header = Cell(0, S::QuotaData);
    host_.ClearRecords();
    main().cdtjzxzdj.Click();
    // Refused before any question; the header row is never written.
    ASSERT_EQ(host_.Messages().size(), 1u);
    EXPECT_EQ(host_.Messages()[0].prompt, c.message);
    EXPECT_EQ(Cell(0, S::QuotaData), header);
    EXPECT_EQ(app().pub.ProjectModified, 0);
  }
}

// ---- 小节前加节号 ----

TEST_F(WholeSheetCommands, SectionPrefixIsAddedAndTakenAwayAgain) {
  NewProject(3);
  std::vector<int> rows;
  int at = 1;
  for (int i = 0; i < 6; ++i) rows.push_back(at = NewRow(at));
  Set(rows[0], S::SectionNo, " -7 ");  // above every section: only trimmed
  Set(rows[1], S::ItemNo, " 101 ");
  Set(rows[2], S::SectionNo, "-1");
  Set(rows[3], S::SectionNo, "－2");
  Set(rows[4], S::SectionNo, "3");
  Set(rows[5], S::SectionNo, "105");
  app().pub.ProjectModified = 0;
  main().cdxjqjjh.Click();
  EXPECT_EQ(Cell(rows[0], S::SectionNo), "-7");
  EXPECT_EQ(Cell(rows[2], S::SectionNo), "101-1");
  EXPECT_EQ(Cell(rows[3], S::SectionNo), "101－2");
  EXPECT_EQ(Cell(rows[4], S::SectionNo), "3");
  EXPECT_EQ(main().cdxjqjjh.Caption(), "小节前去节号");
  EXPECT_EQ(app().pub.ProjectModified, 1);

  main().cdxjqjjh.Click();
  EXPECT_EQ(Cell(rows[2], S::SectionNo), "-1");
  EXPECT_EQ(Cell(rows[3], S::SectionNo), "－2");
  EXPECT_EQ(Cell(rows[5], S::SectionNo), "105");
  EXPECT_EQ(main().cdxjqjjh.Caption(), "小节前加节号");
  EXPECT_TRUE(host_.Messages().empty());
}

TEST_F(WholeSheetCommands, SectionPrefixWorksInTheFreeTableAndRefusesABudget) {
  NewProject(88);
  Set(1, S::ItemNo, "201");
  Set(2, S::SectionNo, "-1");
  main().cdxjqjjh.Click();
  EXPECT_EQ(Cell(2, S::SectionNo), "201-1");
  NewProject(1);
  host_.ClearRecords();
  main().cdxjqjjh.Click();
  ASSERT_EQ(host_.Messages().size(), 1u);
  EXPECT_EQ(host_.Messages()[0].prompt, "小节前加节号的功能只能用在工程量清单中。");
  EXPECT_EQ(app().pub.ProjectModified, 0);
}

// ---- 清除项目数量, 清除定额费率, 清除定额调整 ----

TEST_F(WholeSheetCommands, ClearingAsksThenEmptiesItsColumnsAndMarksTheProjectModified) {
  struct Case {
    ui::Menu* item;
    const char* prompt;
    MsgAnswer yes;
    std::vector<int> columns;
  } cases[] = {
      {&main().gcslql, "将所有项目的数量和算式清零，并且是不能恢复的。\r\n \r\n继续吗？", MsgAnswer::Yes,
       {S::Quantity, S::QuantityFormula}},
      {&main().qcxmfl, "将所有工程定额的费率清除，并且是不能恢复的。\r\n \r\n继续吗？", MsgAnswer::Yes,
       {S::FeeCategory, S::MeasureRate, S::SiteRate, S::IndirectRate}},
      {&main().qcxmtz, "清除后，所有定额的调整数据是不能恢复的。\r\n确定吗？", MsgAnswer::OK,
       {S::AdjustState, S::AdjustNote, S::Substitution, S::Combination, S::QuotaData,
        S::BudgetPrice}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prompt);
    const int r = QuotaRow();
    for (int col : c.columns) Set(r, col, "1");
    // Refused: nothing changes.
    host_.QueueAnswer(c.yes == MsgAnswer::Yes ? MsgAnswer::No : MsgAnswer::Cancel);
    c.item->Click();
    for (int col : c.columns) EXPECT_EQ(Cell(r, col), "1");
    EXPECT_EQ(app().pub.ProjectModified, 0);
    app().pub.ResourcesScreened = 1;
    host_.QueueAnswer(c.yes);
    c.item->Click();
    ASSERT_EQ(host_.Messages().size(), 2u);
    EXPECT_EQ(host_.Messages()[1].prompt, c.prompt);
    for (int col : c.columns) EXPECT_EQ(Cell(r, col), "") << col;
    EXPECT_EQ(app().pub.ProjectModified, 1);
    app().pub.ProjectModified = 0;
    host_.ClearRecords();
  }
  // Only clearing the adjustments screens the resources again.
  EXPECT_EQ(app().pub.ResourcesScreened, 0);
}

TEST_F(WholeSheetCommands, ClearingAdjustmentsSkipsRowsWithoutANumericAdjustment) {
  const int dj = QuotaRow(), plain = NewRow();
  Set(dj, S::AdjustState, "DJ");
  Set(dj, S::AdjustNote, "单价");
  Set(plain, S::QuotaNo, "9999");
  Set(plain, S::AdjustState, "2");
  host_.QueueAnswer(MsgAnswer::OK);
  main().qcxmtz.Click();
  EXPECT_EQ(Cell(dj, S::AdjustNote), "单价");
  EXPECT_EQ(Cell(plain, S::AdjustState), "2");
  EXPECT_EQ(app().pub.ProjectModified, 0);
}

// ---- 定额数量＝目、节 ----

TEST_F(WholeSheetCommands, QuotaQuantitiesComeFromTheLevelRowAbove) {
  NewProject(88);
  struct Line {
    const char *section, *unit, *quantity, *quota, *expected;
  } lines[] = {
      {"", "t", "", "10001", ""},          // above every level row
      {"1", "kg", "2.5", "", "2.5"},       // the 节
      {"", " t ", "", "10002", "0.0025"},  // kilograms to tonnes
      {"", "m3", "", "10003", "2.5"},
      {"", "m3", "7", "10004", "7"},       // has its own
      {"2", "m3", "0", "", "0"},
      {"", "m3", "x", "10005", ""},        // a level row without quantity
  };
  int r = 0;
  for (const Line& l : lines) {
    ++r;
    Set(r, S::SectionNo, l.section);
    Set(r, S::Unit, l.unit);
    Set(r, S::Quantity, l.quantity);
    Set(r, S::QuotaNo, l.quota);
  }
  app().pub.ProjectModified = 0;
  host_.QueueAnswer(MsgAnswer::Yes);
  main().jshldyx.Click();
  EXPECT_EQ(host_.Messages().at(0).prompt, "所有项目的定额数量＝节、小节数量，确定吗？");
  r = 0;
  for (const Line& l : lines) EXPECT_EQ(Cell(++r, S::Quantity), l.expected) << r;
  EXPECT_EQ(app().pub.ProjectModified, 1);
}

TEST_F(WholeSheetCommands, QuotaQuantitiesLeaveTheBottomRowsByKind) {
  struct Case {
    int kind;
    const char* prompt;
    int lastHandled;
  } cases[] = {{1, "所有项目的定额数量＝目、节数量，确定吗？", 8},
               {3, "所有项目的定额数量＝节、小节数量，确定吗？", 30},
               {88, "所有项目的定额数量＝节、小节数量，确定吗？", 39}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    NewProject(c.kind);
    ui::Grid& g = sheet();
    g.SetRows(40);  // the header and 39 project rows
    for (int r = 1; r < 40; ++r) {
      for (int col = 0; col < S::ColumnCount; ++col) g.SetTextMatrix(r, col, "");
      g.SetTextMatrix(r, S::QuotaNo, "10001");
    }
    g.SetTextMatrix(1, S::QuotaNo, "");
    g.SetTextMatrix(1, S::SectionNo, "1");
    g.SetTextMatrix(1, S::Quantity, "4");
    host_.ClearRecords();
    host_.QueueAnswer(MsgAnswer::Yes);
    main().jshldyx.Click();
    EXPECT_EQ(host_.Messages().at(0).prompt, c.prompt);
    EXPECT_EQ(Cell(c.lastHandled, S::Quantity), "4");
    if (c.lastHandled < 39) {
      EXPECT_EQ(Cell(c.lastHandled + 1, S::Quantity), "");
    }
  }
}

// ---- 刷新计算式 ----

TEST_F(WholeSheetCommands, RefreshingFormulasSaysWhenItIsDone) {
  const int r = NewRow();
  Set(r, S::Quantity, "1");
  main().menusxjss.Click();
  EXPECT_EQ(main().StatusBar1.Panels(2).Text(), "完成刷新");
}

}  // namespace
