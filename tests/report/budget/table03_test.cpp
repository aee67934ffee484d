// 03表 建筑安装工程费计算表: the table built from the calculated fixture, its
// agreement with the sheet, its options, and its printed sheets.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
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
    // 其他项目 (a unit-price row's amount) and 尾差 are the level row's own:
    // what its 合计 leaves of its parts.
    const Level levels[] = {{98, {99, 100}}, {101, {102}}, {82, {99, 100, 102}}, {83, {106}}};
    for (const Level& l : levels)
      for (int c = kQuotaBase; c < kOwn; ++c) {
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
  // 第一项 sums its 目 rows as they show.
  const Level levels[] = {{98, {99, 100}}, {82, {98, 101}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.quantity99) + " / " + k.quantity100);
    sheet().SetTextMatrix(RowOf(99), MainSheet::Quantity, k.quantity99);
    sheet().SetTextMatrix(RowOf(100), MainSheet::Quantity, k.quantity100);
    WithWindow([&](frmdywj& w) {
      const ui::Grid& t = w.VSFlexGrid1.grid;
      bool large = false;
      for (const Level& l : levels)
        for (int c = kQuotaBase; c < kOwn; ++c) {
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
      // 现场经费 (10) prints, 定额直接费 does not; 施工技术装备费 and the
      // unit-price row's 其他项目 stand before 合计.
      EXPECT_EQ(DrawnCell(v, 5, 11), "10");
      EXPECT_EQ(DrawnCell(v, 5, 13), "");
      EXPECT_EQ(DrawnCell(v, 5, 19), "16");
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

// The fixture charges 施工技术装备费 at 1% and holds a unit-price row: on
// paper their columns stand before 合计 under their captions, with 尾差
// where the whole-yuan lines leave one, counted in the column numbers,
// their widths taken from the name's column. 到Excel writes them, with
// their headings, and the sheet's amounts after them.
TEST_F(Table03Test, AnAddedFeeAndTheRestPrintAndExportUnderTheirCaptions) {
  WithWindow([&](frmdywj& w) {
    const ui::Grid& t = w.VSFlexGrid1.grid;
    const int digging = RowOf(99), stone = RowOf(102), unitPrice = RowOf(104);
    EXPECT_EQ(t.TextMatrix(digging, kAddedFee), "74.61");
    EXPECT_EQ(t.TextMatrix(digging, kRest), "");
    EXPECT_EQ(t.TextMatrix(stone, kRest), "-0.01");
    EXPECT_EQ(t.TextMatrix(digging, kStage), "");
    EXPECT_EQ(t.TextMatrix(unitPrice, kOwn), "10260");
    WithPreview(w, [&](frmdyyl& v) {
      const print::Table& d = DrawnTable(v);
      ASSERT_EQ(d.cols, 22);
      EXPECT_EQ(DrawnCell(v, 1, 18), "施工技术\r\n装备费");
      EXPECT_EQ(DrawnCell(v, 1, 19), "其他\r\n项目");
      EXPECT_EQ(DrawnCell(v, 1, 20), "尾差");
      EXPECT_EQ(DrawnCell(v, 1, 21), "工程施工费（元）");
      EXPECT_EQ(DrawnCell(v, 2, 21), "合  计");
      EXPECT_EQ(DrawnCell(v, 2, 22), "单 价");
      // Only the columns the page shows are numbered: 现场经费 (the fixture
      // charges 3 %) among them, 定额基价, 定额直接费 and 其他费用 not.
      EXPECT_GT(d.colWidth[kSiteExpenses].value_or(0), 0);
      EXPECT_EQ(d.colWidth[kOther].value_or(0), 0);
      EXPECT_EQ(DrawnCell(v, 5, 11), "10");
      EXPECT_EQ(DrawnCell(v, 5, 18), "15");
      EXPECT_EQ(DrawnCell(v, 5, 22), "19");
      const int line = 5 + digging;
      // 74.61: its heading's whole yuan shared out, this one down.
      EXPECT_EQ(DrawnCell(v, line, 18), "74");
      // 8330.61: 目1's whole yuan shared out over its rows, this one down.
      EXPECT_EQ(DrawnCell(v, line, 21), "8330");
      EXPECT_EQ(DrawnCell(v, line, 22), "6.66");
      EXPECT_EQ(DrawnCell(v, 5 + unitPrice, 19), "10260");
      double width = 0;
      for (int c = 0; c < d.cols; ++c) width += d.colWidth[static_cast<size_t>(c)].value_or(0);
      // The name's column gives up to half of itself, the figures the rest.
      EXPECT_DOUBLE_EQ(d.colWidth[1].value_or(0), 1650 * v.PaperScale);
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
    EXPECT_EQ(text(4, 19), "其他项目（元）");
    EXPECT_EQ(text(4, 20), "尾差（元）");
    EXPECT_EQ(text(4, 21), "建安工程费");
    EXPECT_EQ(text(5, 22), "单价（元）");
    EXPECT_EQ(text(7, 22), "22");
    EXPECT_EQ(text(7 + digging, 18), "74.61");
    EXPECT_EQ(text(7 + unitPrice, 19), "10260");
    EXPECT_EQ(text(7 + stone, 20), "-0.01");
    EXPECT_EQ(text(7 + digging, 21), "8330.61");
    EXPECT_EQ(text(7 + digging, 22), "6.66");
    EXPECT_EQ(text(7 + digging, 23), "");
  });
}

// An added column prints where it has a figure in whole yuan, under its
// caption and before 合计, and nowhere else; the page keeps its width, the
// name's column giving what the added ones take, and the column numbers
// count them.
TEST_F(Table03Test, AddedColumnsPrintWhereTheyHaveAFigure) {
  struct Case {
    const char* name;
    double addedFee, stageFactor;
    bool added, stage;
  };
  const Case cases[] = {{"no added fee", 0, 1, false, false},
                        {"the fixture's added fee", 1, 1, true, false},
                        {"at the estimate stage", 1, 1.05, true, true}};
  const std::map<std::string, double> widths = {
      {"施工技术\r\n装备费", 800}, {"定额阶段\r\n系数", 700}, {"其他\r\n项目", 700}, {"尾差", 500}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    app().pub.NewFeeRate = k.addedFee;
    app().pub.QuotaStageFactor = k.stageFactor;
    main().Gcxmjs();
    WithWindow([&](frmdywj& w) {
      WithPreview(w, [&](frmdyyl& v) {
        const print::Table& d = DrawnTable(v);
        std::vector<std::string> captions;
        for (int c = 18; c <= d.cols && DrawnCell(v, 1, c) != "工程施工费（元）"; ++c)
          captions.push_back(DrawnCell(v, 1, c));
        ASSERT_EQ(d.cols, 17 + static_cast<int>(captions.size()) + 2);
        const auto has = [&](const std::string& c) {
          return std::find(captions.begin(), captions.end(), c) != captions.end();
        };
        EXPECT_EQ(has("施工技术\r\n装备费"), k.added);
        EXPECT_EQ(has("定额阶段\r\n系数"), k.stage);
        EXPECT_TRUE(has("其他\r\n项目"));  // the unit-price row
        double taken = 0;
        for (size_t i = 0; i < captions.size(); ++i) {
          ASSERT_TRUE(widths.count(captions[i])) << captions[i];
          taken += widths.at(captions[i]);
          bool figure = false;
          for (int r = 6; r <= d.rows; ++r)
            figure = figure || vb::Val(DrawnCell(v, r, 18 + static_cast<int>(i))) != 0;
          EXPECT_TRUE(figure) << captions[i];
        }
        EXPECT_EQ(DrawnCell(v, 2, d.cols), "单 价");
        // 现场经费 prints (the fixture charges 3 %) and is numbered.
        EXPECT_EQ(DrawnCell(v, 5, d.cols), std::to_string(d.cols - 3));
        EXPECT_NEAR(d.colWidth[1].value_or(0), std::max(1650.0, 3300 - 620 - taken) * v.PaperScale,
                    1e-6);
        double width = 0;
        for (int c = 0; c < d.cols; ++c) width += d.colWidth[static_cast<size_t>(c)].value_or(0);
        EXPECT_NEAR(width, 15020 * v.PaperScale, 1e-6);
      });
    });
  }
}

// The amounts print in whole yuan: a quota row's own figures rounded half
// up, its subtotals the sums of what it prints, 尾差 what its rounded 合计
// leaves; a level row the sums of the rows printed under it. The quantity
// and the unit price print as the table has them.
TEST_F(Table03Test, AmountsPrintInWholeYuan) {
  WithWindow([&](frmdywj& w) {
    const ui::Grid& t = w.VSFlexGrid1.grid;
    WithPreview(w, [&](frmdyyl& v) {
      const int digging = RowOf(99), stone = RowOf(102), level = RowOf(98);
      for (int r : {digging, stone}) {
        SCOPED_TRACE(r);
        for (int c : {kLabour, kMaterial, kMachine, kMeasures, kIndirect, kProfit, kTax})
          EXPECT_EQ(vb::Val(DrawnCell(v, 5 + r, c + 1)),
                    std::floor(vb::Val(t.TextMatrix(r, c)) + 0.5))
              << c;
        double works = 0;
        for (int c : {kLabour, kMaterial, kMachine}) works += vb::Val(DrawnCell(v, 5 + r, c + 1));
        EXPECT_EQ(vb::Val(DrawnCell(v, 5 + r, kDirectWorks + 1)), works);
        EXPECT_EQ(DrawnCell(v, 5 + r, 4), t.TextMatrix(r, kQuantity));
        EXPECT_EQ(DrawnCell(v, 5 + r, DrawnTable(v).cols), t.TextMatrix(r, kUnitPrice));
      }
      // 目1 over 人工挖土方 and 挖掘机挖石渣.
      for (int c : {kLabour, kMaterial, kMachine, kDirectWorks, kIndirect, kTax})
        EXPECT_EQ(vb::Val(DrawnCell(v, 5 + level, c + 1)),
                  vb::Val(DrawnCell(v, 5 + digging, c + 1)) +
                      vb::Val(DrawnCell(v, 5 + RowOf(100), c + 1)))
            << c;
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
