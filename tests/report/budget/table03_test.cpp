// 03表 建筑安装工程费计算表: the table built from the calculated fixture, its
// agreement with the sheet, its options, and its printed sheets.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "budget_fixture.h"
#include "common/mainsheet.h"
#include "platform/vb.h"
#include "platform/workbook.h"
#include "report/budget/table03.h"
#include "report/report_kit.h"
#include "report/report_procedures.h"

namespace {

using namespace report::table03;

class Table03Test : public BudgetReportTest {};

// Every quota row re-costed for the table comes to the amount F5 wrote, the
// text row inside 目1 included (its quota rows keep the section's 3322
// multipliers), and each level row sums the quota rows under it.
TEST_F(Table03Test, AgreesWithTheSheetAfterF5AndChangesNothing) {
  const std::string before = ui::DumpGrid(sheet());
  WithWindow([&](frmdywj& w) {
    EXPECT_EQ(app().pub.CurrentReportId, 3);
    ExpectGolden("budget_03_table.txt", Table(w));
    const ui::Grid& t = w.VSFlexGrid1.grid;
    ASSERT_EQ(t.Rows(), RowOf(19));  // ends before 第一、二、三部分合计
    for (int r = 1; r < t.Rows(); ++r) {
      SCOPED_TRACE("row " + std::to_string(r) + " " + Cell(r, MainSheet::Name));
      const bool quota = vb::Val(Cell(r, MainSheet::QuotaNo)) > 10000;
      EXPECT_EQ(t.TextMatrix(r, kMark), quota ? "18" : "");
      if (quota && vb::Val(Cell(r, MainSheet::Amount)) != 0) {
        EXPECT_EQ(vb::Val(t.TextMatrix(r, kAmount)), vb::Val(Cell(r, MainSheet::Amount)));
      }
    }
    // Level rows: 目1 sums 人工挖土方 and 挖掘机挖石渣; 第一项 everything of its part.
    struct Level {
      int rowId;
      std::vector<int> quotaRowIds;
    };
    const Level levels[] = {{98, {99, 100}}, {101, {102}}, {82, {99, 100, 102}}, {83, {106}}};
    for (const Level& l : levels)
      for (int c = kQuotaBase; c <= kRest; ++c) {
        double sum = 0;
        for (int id : l.quotaRowIds) sum += vb::Val(t.TextMatrix(RowOf(id), c));
        EXPECT_NEAR(vb::Val(t.TextMatrix(RowOf(l.rowId), c)), sum, 0.005)
            << "RowId " << l.rowId << " column " << c;
      }
  });
  EXPECT_EQ(ui::DumpGrid(sheet()), before);
  EXPECT_FALSE(app().pub.ProjectModified);
}

// A level row sums its rows' figures as the table shows them and shows the
// sum in cents, also when the rows' figures come to parts of a cent and when
// they are too large to be shown in cents.
TEST_F(Table03Test, LevelRowsSumTheFiguresAsShown) {
  struct Case {
    const char* quantity99;
    const char* quantity100;
    bool beyondCents;  // some figure is too large to be shown in cents
  };
  const Case cases[] = {
      {"3.333", "1.007", false}, {"123456789.123", "0.001", false},
      {"1e12", "7.777", true},   {"3.33333333333e12", "1.11111111111e12", true},
      {"1e16", "7.777", true},
  };
  struct Level {
    int rowId;
    std::vector<int> rowIds;
  };
  const Level levels[] = {{98, {99, 100}}, {82, {99, 100, 102}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.quantity99) + " / " + k.quantity100);
    sheet().SetTextMatrix(RowOf(99), MainSheet::Quantity, k.quantity99);
    sheet().SetTextMatrix(RowOf(100), MainSheet::Quantity, k.quantity100);
    WithWindow([&](frmdywj& w) {
      const ui::Grid& t = w.VSFlexGrid1.grid;
      bool large = false;
      for (const Level& l : levels)
        for (int c = kQuotaBase; c <= kRest; ++c) {
          double sum = 0;
          for (int id : l.rowIds) {
            const std::string shown = t.TextMatrix(RowOf(id), c);
            large = large || std::abs(vb::Val(shown)) >= 1e12;
            sum += vb::Val(shown);
          }
          EXPECT_EQ(t.TextMatrix(RowOf(l.rowId), c), report::EmptyIfZero(report::Round2Text(sum)))
              << "RowId " << l.rowId << " column " << c;
        }
      EXPECT_EQ(large, k.beyondCents);
    });
  }
}

TEST_F(Table03Test, LevelLabelsQuotaNumbersAndTheRowsThatAreNoQuotaRows) {
  WithWindow([&](frmdywj& w) {
    const ui::Grid& t = w.VSFlexGrid1.grid;
    w.Check7.SetValue(0);  // the window opens with quota numbers hidden
    w.Check7_Click();
    struct Case {
      int rowId;
      const char* number;
      const char* tax;  // column 16: costed or a level sum
    };
    const Case cases[] = {
        {82, "第一项", "2432.14"},  // preset part keeps its own number
        {98, "目1", "540.91"},
        {99, "10001", "272.25"},
        {107, "", ""},       // text row: no number, no costs
        {108, "", ""},       // quota number 10000: neither costed nor marked
        {103, "40001", ""},  // no amount: listed, not costed
        {104, "目3", ""},    // unit price × quantity: its amount only
    };
    for (const Case& c : cases) {
      const int r = RowOf(c.rowId);
      EXPECT_EQ(t.TextMatrix(r, 0), c.number) << c.rowId;
      EXPECT_EQ(t.TextMatrix(r, kTax), c.tax) << c.rowId;
    }
    EXPECT_EQ(t.TextMatrix(RowOf(108), kMark), "");
    EXPECT_EQ(t.TextMatrix(RowOf(104), kAmount), "10260.00");
    EXPECT_EQ(t.TextMatrix(RowOf(103), kUnitPrice), "4.70");
  });
}

TEST_F(Table03Test, OptionsHideQuotaNumbersFormatAmountsAndHideQuotaRows) {
  WithWindow([&](frmdywj& w) {
    const ui::Grid& t = w.VSFlexGrid1.grid;
    const int quota = RowOf(100);
    EXPECT_EQ(t.TextMatrix(quota, 0), "");  // opened with 不显示定额号 ticked
    EXPECT_EQ(t.TextMatrix(quota, 7), "6058.8");
    w.Check7.SetValue(0);
    w.Check19.SetValue(1);
    w.Check7_Click();
    EXPECT_EQ(t.TextMatrix(quota, 0), "20001");
    EXPECT_EQ(t.TextMatrix(quota, 3), "3000");  // the quantity keeps its plain text
    EXPECT_EQ(t.TextMatrix(quota, 7), "6058.80");
    EXPECT_EQ(t.TextMatrix(quota, kAmount), "8220.91");
    EXPECT_EQ(t.TextMatrix(RowOf(107), kAmount), "");  // zero stays empty

    w.Check19.SetValue(0);
    w.Check5.SetValue(1);
    w.Check5_Click();
    for (int r = 1; r < t.Rows(); ++r) EXPECT_NE(t.TextMatrix(r, 1), "挖掘机挖石渣");
    EXPECT_EQ(t.TextMatrix(t.Rows() - 1, 1), "第一至五项合计");
    EXPECT_EQ(t.TextMatrix(t.Rows() - 2, 1), "");
    EXPECT_EQ(w.Label3.Caption(), "共 1 页");
  });
}

// A new budget lists its preset rows up to the row before 第一、二、三部分合计,
// without costs; one sheet.
TEST_F(Table03Test, APresetBudgetListsItsPresetRows) {
  NewProject(1);
  main().Gcxmjs();
  WithWindow([&](frmdywj& w) {
    const ui::Grid& t = w.VSFlexGrid1.grid;
    ASSERT_GT(t.Rows(), 2);
    EXPECT_EQ(t.TextMatrix(1, 1), vb::Trim(Cell(1, MainSheet::Name)));
    EXPECT_EQ(vb::Val(Cell(t.Rows(), MainSheet::RowId)), 19);
    for (int r = 1; r < t.Rows(); ++r)
      for (int c = kQuotaBase; c <= kRest; ++c) EXPECT_EQ(t.TextMatrix(r, c), "") << r << "," << c;
    EXPECT_EQ(app().pub.ReportPaging[1], 1);
  });
}

// ---- the printed sheets ----

TEST_F(Table03Test, SheetsOnA4AndA3) {
  WithWindow([&](frmdywj& w) {
    WithPreview(w, [&](frmdyyl& v) {
      EXPECT_TRUE(v.Drawn());
      ExpectGolden("budget_03_a4.txt", Page(v));
      EXPECT_EQ(DrawnCell(v, 1, 15), "利润\r\n\r\n7%");
      EXPECT_EQ(DrawnCell(v, 1, 17), "税金\r\n\r\n3.41%");
      EXPECT_EQ(DrawnCell(v, 5, 11), "10");
      EXPECT_EQ(DrawnCell(v, 5, 13), "");
      EXPECT_EQ(DrawnCell(v, 5, 19), "17");
    });
    w.Option15.SetValue(true);
    w.Option15_Click();
    host_.QueueColour(0xC0C0C0);
    w.Check3.SetValue(1);
    w.Check21.SetValue(1);
    w.Combo5.SetListIndex(10);
    WithPreview(w, [&](frmdyyl& v) { ExpectGolden("budget_03_a3.txt", Page(v)); });
  });
}

// The fixture charges 施工技术装备费 at 1%: on paper its column stands
// before 合计 under its caption, counted in the column numbers, its width
// taken from the name's column; the cent 尾差s print as nothing in whole
// yuan, so their column stays off the paper. 到Excel writes both, with
// their headings, and the sheet's amounts after them.
TEST_F(Table03Test, AnAddedFeeAndTheRestPrintAndExportUnderTheirCaptions) {
  WithWindow([&](frmdywj& w) {
    const ui::Grid& t = w.VSFlexGrid1.grid;
    const int digging = RowOf(99), stone = RowOf(102);
    EXPECT_EQ(t.TextMatrix(digging, kAddedFee), "74.61");
    EXPECT_EQ(t.TextMatrix(digging, kRest), "");
    EXPECT_EQ(t.TextMatrix(stone, kRest), "-0.01");
    EXPECT_EQ(t.TextMatrix(digging, kStage), "");
    WithPreview(w, [&](frmdyyl& v) {
      const print::Table& d = DrawnTable(v);
      ASSERT_EQ(d.cols, 20);
      EXPECT_EQ(DrawnCell(v, 1, 18), "施工技术\r\n装备费");
      EXPECT_EQ(DrawnCell(v, 1, 19), "工程施工费（元）");
      EXPECT_EQ(DrawnCell(v, 2, 19), "合  计");
      EXPECT_EQ(DrawnCell(v, 2, 20), "单 价");
      EXPECT_EQ(DrawnCell(v, 5, 18), "16");
      EXPECT_EQ(DrawnCell(v, 5, 20), "18");
      const int line = 5 + digging;
      EXPECT_EQ(DrawnCell(v, line, 18), "75");
      EXPECT_EQ(DrawnCell(v, line, 19), "8331");
      EXPECT_EQ(DrawnCell(v, line, 20), "6.66");
      double width = 0;
      for (int c = 0; c < d.cols; ++c) width += d.colWidth[static_cast<size_t>(c)].value_or(0);
      EXPECT_DOUBLE_EQ(d.colWidth[1].value_or(0), (3300 - 800) * v.PaperScale);
      EXPECT_DOUBLE_EQ(width, 15020 * v.PaperScale);
    });
    app().pub.CurrentReportId = 3;
    xls::Workbook book;
    const auto* e = app().ReportProcs().FindExporter("dexcel20");
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE((*e)(w, book));
    const auto sheets = book.Resolve();
    ASSERT_FALSE(sheets.empty());
    auto text = [&](int r, int c) -> std::string {
      const xls::ResolvedCell* cell = sheets[0].Cell(r, c);
      if (!cell || !cell->hasValue) return {};
      if (!cell->isNumber) return cell->text;
      char n[32];
      std::snprintf(n, sizeof n, "%.15g", cell->number);
      return n;
    };
    EXPECT_EQ(text(4, 17), "三税税金（元） 3.41%");
    EXPECT_EQ(text(4, 18), "施工技术装备费（元）");
    EXPECT_EQ(text(4, 19), "尾差（元）");
    EXPECT_EQ(text(4, 20), "建安工程费");
    EXPECT_EQ(text(5, 21), "单价（元）");
    EXPECT_EQ(text(7, 21), "21");
    EXPECT_EQ(text(7 + digging, 18), "74.61");
    EXPECT_EQ(text(7 + stone, 19), "-0.01");
    EXPECT_EQ(text(7 + digging, 20), "8330.61");
    EXPECT_EQ(text(7 + digging, 21), "6.66");
    EXPECT_EQ(text(7 + digging, 22), "");
  });
}

// An added column prints where it has a figure in whole yuan, under its
// caption and before 合计; the page keeps its width, the name's column
// giving what the added ones take, and the column numbers count them. A
// table without such figures prints as it always has.
TEST_F(Table03Test, AddedColumnsPrintWhereTheyHaveAFigure) {
  struct Case {
    const char* name;
    double stageFactor;
    std::function<void(ui::Grid&)> edit;
    std::vector<std::string> captions;  // from table column 18
  };
  const auto none = [](ui::Grid& t) {
    for (int r = 1; r < t.Rows(); ++r)
      for (int c : {kAddedFee, kStage, kRest}) t.SetTextMatrix(r, c, "");
  };
  const std::string added = "施工技术\r\n装备费", total = "工程施工费（元）";
  const Case cases[] = {
      {"no added figure", 1, none, {total}},
      {"the fixture's added fee", 1, nullptr, {added, total}},
      {"at the estimate stage", 1.05, nullptr, {added, "定额阶段\r\n系数", total}},
      {"a 尾差 of a yuan",
       1,
       [&](ui::Grid& t) { t.SetTextMatrix(RowOf(99), kRest, "0.5"); },
       {added, "尾差", total}},
      {"a 尾差 of less",
       1,
       [&](ui::Grid& t) { t.SetTextMatrix(RowOf(99), kRest, "0.49"); },
       {added, total}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    app().pub.QuotaStageFactor = k.stageFactor;
    main().Gcxmjs();
    WithWindow([&](frmdywj& w) {
      if (k.edit) k.edit(w.VSFlexGrid1.grid);
      WithPreview(w, [&](frmdyyl& v) {
        const print::Table& d = DrawnTable(v);
        const int cols = 17 + static_cast<int>(k.captions.size()) + 1;
        ASSERT_EQ(d.cols, cols);
        for (size_t i = 0; i < k.captions.size(); ++i)
          EXPECT_EQ(DrawnCell(v, 1, 18 + static_cast<int>(i)), k.captions[i]);
        EXPECT_EQ(DrawnCell(v, 2, cols), "单 价");
        EXPECT_EQ(DrawnCell(v, 5, cols), std::to_string(cols - 2));
        const double taken = 3300 - d.colWidth[1].value_or(0) / v.PaperScale;
        EXPECT_EQ(taken == 0, cols == 19);
        double width = 0;
        for (int c = 0; c < d.cols; ++c) width += d.colWidth[static_cast<size_t>(c)].value_or(0);
        EXPECT_NEAR(width, 15020 * v.PaperScale, 1e-6);
      });
    });
  }
}

// The amounts print in whole yuan; zeros, empty and non-number texts as they are.
TEST_F(Table03Test, AmountsPrintInWholeYuan) {
  WithWindow([&](frmdywj& w) {
    ui::Grid& t = w.VSFlexGrid1.grid;
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"112.49", "112"}, {"2.50", "3"}, {"-2.50", "-2"}, {"-0.60", "-1"}, {"0.30", ""},
        {"0.00", "0.00"},  {"", ""},      {"元", "元"},    {"3.5", "4"},    {"1e3", "1000"}};
    for (size_t i = 0; i < cases.size(); ++i)
      t.SetTextMatrix(1, 4 + static_cast<int>(i), cases[i].first);
    t.SetTextMatrix(1, 3, "0.5");
    t.SetTextMatrix(1, kUnitPrice, "4.70");
    WithPreview(w, [&](frmdyyl& v) {
      for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(DrawnCell(v, 6, 5 + static_cast<int>(i)), cases[i].second) << cases[i].first;
      EXPECT_EQ(DrawnCell(v, 6, 4), "0.5");
      EXPECT_EQ(DrawnCell(v, 6, DrawnTable(v).cols), "4.70");
    });
  });
}

TEST_F(Table03Test, LongNamesAreCutOrPrintedSmaller) {
  const std::string chinese19 = "土地平整工程土地平整工程土地平整工程土";
  const std::string ascii20 = "abcdefghijklmnopqrst";
  struct Case {
    bool cut, a3;
    std::string name, printed;
    double size;
  };
  const Case cases[] = {
      {true, false, chinese19, "土地平整工程土地平整工程土地平整工程", 7},
      {true, false, ascii20, ascii20, 7},
      {true, false, "ab土地平整工程土地平整工程土地平整工程",
       "ab土地平整工程土地平整工程土地平整工", 7},
      {false, false, chinese19, chinese19, 6},
      {false, true, chinese19, chinese19, 8},
      {false, false, "土地平整", "土地平整", 7},
  };
  WithWindow([&](frmdywj& w) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      w.Check4.SetValue(c.cut ? 1 : 0);
      (c.a3 ? w.Option15 : w.Option14).SetValue(true);
      w.VSFlexGrid1.grid.SetTextMatrix(1, 1, c.name);
      WithPreview(w, [&](frmdyyl& v) {
        EXPECT_EQ(DrawnCell(v, 6, 2), c.printed);
        EXPECT_EQ(DrawnTable(v).Cell(5, 1).fontSize, c.size);
      });
    }
  });
}

// Sheets take 32 report rows each; the last one leaves the rest empty.
TEST_F(Table03Test, SheetWindows) {
  WithWindow([&](frmdywj& w) {
    ui::Grid& t = w.VSFlexGrid1.grid;
    t.SetRows(70);
    for (int r = 1; r < 70; ++r) t.SetTextMatrix(r, 1, "行" + std::to_string(r));
    w.WritePageCaptions(1, 3);
    WithPreview(w, [&](frmdyyl& v) {
      EXPECT_EQ(DrawnCell(v, 6, 2), "行1");
      EXPECT_EQ(DrawnCell(v, 37, 2), "行32");
      v.Command10_Click();
      EXPECT_EQ(DrawnCell(v, 6, 2), "行33");
      EXPECT_EQ(DrawnCell(v, 37, 2), "行64");
      v.Command10_Click();
      EXPECT_EQ(DrawnCell(v, 10, 2), "行69");
      EXPECT_EQ(DrawnCell(v, 11, 2), "");
      EXPECT_EQ(DrawnTable(v).rows, 37);
      ExpectGolden("budget_03_last.txt", Page(v));
    });
  });
}

}  // namespace
