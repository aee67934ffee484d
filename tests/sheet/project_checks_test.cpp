// The two sheet checks: their reports, byte for byte, and how they are shown.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/mainsheet.h"
#include "platform/grid.h"
#include "sheet/project_checks.h"
#include "sheet_edit_fixture.h"
#include "shell/frmcdjsxx.h"

namespace {

namespace S = MainSheet;

// One sheet row by the cells the checks read.
struct Row {
  const char* part = "";
  const char* item = "";
  const char* section = "";
  const char* name = "";
  const char* quota = "";
  const char* state = "";
  const char* quantity = "";
  const char* fee = "";
};

void Fill(ui::Grid& g, const std::vector<Row>& rows) {
  g.SetCols(S::ColumnCount);
  g.SetRows(static_cast<int>(rows.size()) + 1);
  for (int r = 1; r < g.Rows(); ++r) {
    const Row& x = rows[static_cast<size_t>(r - 1)];
    g.SetTextMatrix(r, S::PartNo, x.part);
    g.SetTextMatrix(r, S::ItemNo, x.item);
    g.SetTextMatrix(r, S::SectionNo, x.section);
    g.SetTextMatrix(r, S::Name, x.name);
    g.SetTextMatrix(r, S::QuotaNo, x.quota);
    g.SetTextMatrix(r, S::AdjustState, x.state);
    g.SetTextMatrix(r, S::Quantity, x.quantity);
    g.SetTextMatrix(r, S::FeeCategory, x.fee);
  }
}

// Every rule finds one row; the last row is empty and never examined.
std::vector<Row> FaultySheet() {
  return {
      {.part = "一", .name = " 土方 "},               // 1: quota first, then a 目
      {.name = "挖土", .quota = "10001"},             // 2
      {.item = "1", .name = "目A"},                   // 3: quota first, then a 节
      {.name = "填土", .quota = "10002"},             // 4
      {.section = "1", .name = "节B"},                // 5
      {},                                             // 6: empty
      {.name = "坏定额", .quota = "9999"},            // 7: below the range
      {.name = "大定额", .quota = "10000000"},        // 8: above it
      {.item = "2", .name = "单价", .state = " DJ ", .quantity = "5"},  // 9: DJ with a 节
      {.section = "2", .name = "节C"},                // 10
      {.name = "保险", .state = "8001"},              // 11: insurance with a quota
      {.name = "定额", .quota = "10003"},             // 12
      {.quota = "1"},                                 // 13: the last row
  };
}

TEST(RowStructureReport, BudgetBillAndFreeTableByteForByte) {
  ui::Grid g;
  Fill(g, FaultySheet());
  EXPECT_EQ(checks::RowStructureReport(g, 1, 0),
            "一、空行：\r\n    第6行\r\n\r\n"
            "二、项下先有定额（或节），后有目节（目）：\r\n    第1行：土方\r\n    第3行：目A\r\n\r\n"
            "三、定额有问题：\r\n    第7行：坏定额\r\n    第8行：大定额\r\n"
            "四、不能有小节或定额：\r\n    第9行：单价\r\n    第11行：保险");
  EXPECT_EQ(checks::RowStructureReport(g, 3, 0),
            "一、空行：\r\n    第6行\r\n\r\n"
            "二、章下先有定额（或小节），后有节、小节（节）：\r\n    第1行：土方\r\n    第3行：目A\r\n\r\n"
            "三、定额有问题：\r\n    第7行：坏定额\r\n    第8行：大定额\r\n\r\n"
            "四、不能有小节或定额：\r\n    第9行：单价\r\n    第11行：保险\r\n\r\n"
            "五、下列节或小节不能输入数量：\r\n    第9行：单价");

  // The free table lists an empty row only beside a named one; the first
  // row stands below the header.
  Fill(g, {{}, {.name = "A"}, {}, {}, {}, {}, {.name = "B"}, {}});
  EXPECT_EQ(checks::RowStructureReport(g, 3, 88),
            "一、空行：\r\n    第1行\r\n    第3行\r\n    第6行\r\n\r\n"
            "二、章下先有定额（或小节），后有节、小节（节）：\r\n\r\n\r\n\r\n"
            "三、定额有问题：\r\n\r\n\r\n四、不能有小节或定额：\r\n\r\n\r\n"
            "五、下列节或小节不能输入数量：\r\n");
  // A sub-kind 88 outside a bill examines nothing.
  EXPECT_EQ(checks::RowStructureReport(g, 1, 88),
            "一、空行：\r\n\r\n\r\n二、项下先有定额（或节），后有目节（目）：\r\n\r\n\r\n\r\n"
            "三、定额有问题：\r\n\r\n四、不能有小节或定额：\r\n");
}

TEST(RowStructureReport, RulesRowByRow) {
  struct Case {
    const char* what;
    std::vector<Row> rows;
    const char* expectedLists;  // the listed row numbers, in report order
  } cases[] = {
      {"quota numbers at the ends of the range pass",
       {{.name = "a", .quota = "10000"}, {.name = "b", .quota = "9999999"},
        {.name = "c", .quota = "-5"}, {.name = "d", .quota = "abc"}, {.name = "e", .quota = "0"}, {}},
       ""},
      {"a 章 listed once when both a 节 and a 小节 follow its quota",
       {{.part = "一", .name = "x"}, {.name = "q", .quota = "10001"}, {.item = "1", .name = "i"},
        {.section = "1", .name = "s"}, {.name = "q", .quota = "10002"}, {}},
       "1"},
      {"a 章 whose first child is a 节 is not listed",
       {{.part = "一", .name = "x"}, {.item = "1", .name = "i"}, {.section = "1", .name = "s"},
        {.name = "q", .quota = "10001"}, {}},
       ""},
      {"a 章 directly followed by a 小节, then a 节",
       {{.part = "一", .name = "x"}, {.section = "1", .name = "s"}, {.item = "1", .name = "i"}, {}},
       "1"},
      {"the scan stops at the next 章",
       {{.part = "一", .name = "x"}, {.name = "q", .quota = "10001"}, {.part = "二", .name = "y"},
        {.item = "1", .name = "i"}, {}},
       ""},
      {"a 章 on the row before last is never listed",
       {{.name = "n"}, {.part = "一", .name = "x"}, {.name = "q", .quota = "10001"}},
       ""},
      {"DJ as a 章 over a 节 is not listed",
       {{.part = "一", .name = "x", .state = "DJ"}, {.item = "1", .name = "i"}, {}},
       ""},
      {"a 章 with quantity 0 is never listed under 五",
       {{.part = "一", .name = "x", .quantity = "0"}, {.item = "1", .name = "i"}, {}},
       ""},
      {"a 章 with a quantity over a 节 is",
       {{.part = "一", .name = "x", .quantity = "3"}, {.item = "1", .name = "i"}, {}},
       "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui::Grid g;
    Fill(g, c.rows);
    const std::string report = checks::RowStructureReport(g, 3, 0);
    std::string listed;
    for (size_t at = report.find("    第"); at != std::string::npos;
         at = report.find("    第", at + 1)) {
      const size_t end = report.find("行", at);
      if (!listed.empty()) listed += ",";
      listed += report.substr(at + 7, end - at - 7);
    }
    EXPECT_EQ(listed, c.expectedLists) << report;
  }
}

TEST(QuotaFeeReport, ListsQuotaRowsWithoutQuantityOrFeeCategoryWithCounts) {
  ui::Grid g;
  Fill(g, {{.name = "A", .quota = "10001"},
           {.name = "B", .quota = "10002", .quantity = "-1", .fee = " "},
           {.name = "C", .quota = "10003", .quantity = "abc", .fee = "1"},
           {.item = "1", .name = "目"},
           {.name = "D", .quota = "9999"},
           {.name = " E ", .quota = "10004", .quantity = "0", .fee = "2"}});
  EXPECT_EQ(checks::QuotaFeeReport(g),
            "定额未输入数量或未进行取费检查：\r\n\r\n"
            "一、未输入数量的行号和名称：\r\n    第1行  A\r\n    第3行  C\r\n    第6行  E\r\n"
            "    共计行数：3\r\n\r\n\r\n"
            "二、未取费的行号和名称：\r\n    第1行  A\r\n    共计行数：1");
  Fill(g, {{.name = "x"}});
  EXPECT_EQ(checks::QuotaFeeReport(g),
            "定额未输入数量或未进行取费检查：\r\n\r\n一、未输入数量的行号和名称：\r\n"
            "    共计行数：0\r\n\r\n\r\n二、未取费的行号和名称：\r\n    共计行数：0");
}

class CheckCommands : public SheetEditFixture {};

TEST_F(CheckCommands, ShowTheReportInTheInformationBoxAndTheWindowAndKeepTheCalculationLog) {
  app().pub.CalcInfoText = "计算日志";
  for (ui::Menu* item : {&main().cdhsrcwjc, &main().cdxmslqfjc}) {
    SCOPED_TRACE(item->Caption());
    host_.ClearRecords();
    item->Click();
    const std::string report = main().Text1.Text();
    EXPECT_NE(report.find("一、"), std::string::npos);
    EXPECT_EQ(app().Frmcdjsxx().Text1.Text(), report);
    EXPECT_TRUE(app().Frmcdjsxx().IsLoaded());
    EXPECT_EQ(app().pub.CalcInfoText, "计算日志");
    EXPECT_EQ(app().pub.ProjectModified, 0);
    EXPECT_TRUE(host_.Messages().empty());
  }
  // 计算信息 shows the log again in the open window.
  main().cdjsxx.Click();
  EXPECT_EQ(app().Frmcdjsxx().Text1.Text(), "计算日志");
}

TEST_F(CheckCommands, TheWindowLoadsWithTheCalculationLogAndIsReadOnlyAndOnTop) {
  app().pub.CalcInfoText = "第一行\r\n第二行";
  main().cdjsxx.Click();
  frmcdjsxx& w = app().Frmcdjsxx();
  EXPECT_EQ(w.Caption(), "数据信息");
  EXPECT_EQ(w.Text1.Text(), "第一行\r\n第二行");
  EXPECT_TRUE(w.Text1.Locked());
  EXPECT_TRUE(w.Text1.MultiLine());
  EXPECT_TRUE(w.TopMost());
  ASSERT_FALSE(host_.FormLog().empty());
  EXPECT_EQ(host_.FormLog().back(), (ui::ScriptedHost::FormEvent{"Show", "frmcdjsxx"}));
}

}  // namespace
