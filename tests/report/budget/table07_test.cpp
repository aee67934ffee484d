// 07表 人工、材料、机械单价汇总表: the priced resources in two lists side
// by side, 60 to a sheet.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "budget_fixture.h"
#include "report/budget/resource_tables.h"

namespace {

constexpr const char* k07 = "07表  人工、材料、机械单价汇总表";

class Table07Test : public BudgetReportTest {
 protected:
  // Only materials 101 to 100 + n priced, at 1.5 yuan a step.
  void PriceOnly(int n) {
    ModPubVar& p = app().pub;
    for (int code = 1; code <= 10000; ++code) p.ResourceBudgetPrice[code] = 0;
    for (int k = 1; k <= n; ++k) {
      const int code = 100 + k;
      p.ResourceExists[code] = static_cast<int16_t>(code);
      p.ResourceName[code] = "材料" + std::to_string(k);
      p.ResourceUnit[code] = "kg";
      p.ResourceBudgetPrice[code] = 1.5 * k;
    }
  }
  static std::vector<std::string> Entry(const ui::Grid& t, int r, int offset) {
    std::vector<std::string> x;
    for (int c = offset; c < offset + 6; ++c) x.push_back(t.TextMatrix(r, c));
    return x;
  }
};

using Texts = std::vector<std::string>;

// Resources 1 to 30 fill the left list, 31 to 60 the right one, 61 opens
// the left list of the second sheet.
TEST_F(Table07Test, TwoListsSideBySide) {
  struct Case {
    int priced;
    int rows;
    const char* pages;
    const char* golden;
  };
  const Case cases[] = {{30, 31, "共 1 页", "budget_07_30.txt"},
                        {31, 31, "共 1 页", "budget_07_31.txt"},
                        {61, 32, "共 2 页", "budget_07_61.txt"},
                        {0, 2, "共 1 页", nullptr}};
  WithWindow([&](frmdywj& w) {
    const ui::Grid& t = w.VSFlexGrid1.grid;
    for (const Case& c : cases) {
      PriceOnly(c.priced);
      Choose(w, k07);
      ASSERT_EQ(t.Rows(), c.rows) << c.priced;
      EXPECT_EQ(w.Label3.Caption(), c.pages) << c.priced;
      if (c.golden) ExpectGolden(c.golden, Table(w));
    }
    PriceOnly(61);
    Choose(w, k07);
    EXPECT_EQ(Entry(t, 30, 0), (Texts{"30", "材料30", "kg", "130", "45", ""}));
    EXPECT_EQ(Entry(t, 1, 6), (Texts{"31", "材料31", "kg", "131", "46.5", ""}));
    EXPECT_EQ(Entry(t, 31, 0), (Texts{"61", "材料61", "kg", "161", "91.5", ""}));
    EXPECT_EQ(Entry(t, 31, 6), (Texts{"", "", "", "", "", ""}));
  });
}

TEST_F(Table07Test, PricesAndRemarks) {
  struct Case {
    bool formatted;
    int code;
    double price, roadTax;
    Texts entry;
  };
  const Case cases[] = {
      {false, 1010, 562.5, 12.5, {"1", "挖掘机 1m3", "台班", "1010", "562.5", "养税:12.5"}},
      {false, 1010, 562.5, 0.5, {"1", "挖掘机 1m3", "台班", "1010", "562.5", "养税:.5"}},
      {false, 1010, 562.5, 0, {"1", "挖掘机 1m3", "台班", "1010", "562.5", ""}},
      {false, 40, 0.35, 0, {"1", "水泥", "t", "40", "0.35", ""}},
      {true, 40, 0.35, 0, {"1", "水泥", "t", "40", "0.35", ""}},
      {false, 40, 1234.5, 0, {"1", "水泥", "t", "40", "1234.5", ""}},
      {true, 40, 1234.5, 0, {"1", "水泥", "t", "40", "1,234.50", ""}},
      // Priced but in no resource table: its own code, not 0.
      {false, 4321, 7, 0, {"1", "", "", "4321", "7", ""}},
  };
  WithWindow([&](frmdywj& w) {
    const ui::Grid& t = w.VSFlexGrid1.grid;
    ModPubVar& p = app().pub;
    for (const Case& c : cases) {
      PriceOnly(0);
      p.ResourceBudgetPrice[c.code] = c.price;
      p.MachineFirstClassCost[1010 - ModPubVar::MachineOffset] = c.roadTax;
      w.Check19.SetValue(c.formatted ? 1 : 0);
      Choose(w, k07);
      ASSERT_EQ(t.Rows(), 2) << c.code;
      EXPECT_EQ(Entry(t, 1, 0), c.entry) << c.code << " " << c.price << " " << c.formatted;
    }
  });
}

TEST_F(Table07Test, Sheets) {
  WithWindow([&](frmdywj& w) {
    PriceOnly(61);
    Choose(w, k07);
    WithPreview(w, [&](frmdyyl& v) {
      ExpectGolden("budget_07_a4.txt", Page(v));
      EXPECT_EQ(DrawnTable(v).rows, 31);
      EXPECT_EQ(DrawnCell(v, 1, 5), "预算单价（元）");
      EXPECT_EQ(DrawnCell(v, 1, 7), "");
      EXPECT_EQ(DrawnCell(v, 2, 2), "材料1");
      EXPECT_EQ(DrawnCell(v, 2, 7), "");
      EXPECT_EQ(DrawnCell(v, 2, 8), "31");
      EXPECT_EQ(DrawnCell(v, 31, 13), "");
      app().pub.ReportPaging[0] = 2;
      ASSERT_TRUE(report::ylb7(v));
      EXPECT_EQ(DrawnCell(v, 2, 1), "61");
      EXPECT_EQ(DrawnCell(v, 2, 2), "材料61");
      EXPECT_EQ(DrawnCell(v, 3, 1), "");
    });
  });
}

// On A3 the widths grow but the gap; the header takes the body size there,
// 8 on A4; table form 10 keeps the lines of the header and the first row.
TEST_F(Table07Test, SheetOnA3WithShadedHeaderAndFewLines) {
  WithWindow([&](frmdywj& w) {
    PriceOnly(61);
    Choose(w, k07);
    WithPreview(w, [&](frmdyyl& v) {
      EXPECT_EQ(DrawnTable(v).Cell(0, 0).fontSize, 8);
      EXPECT_EQ(DrawnTable(v).colWidth[6], 18);
    });
    A3ShadedBoldForm10(w);
    WithPreview(w, [&](frmdyyl& v) {
      ExpectGolden("budget_07_a3.txt", Page(v));
      const print::Table& t = DrawnTable(v);
      EXPECT_EQ(t.colWidth[6], 18);
      EXPECT_NEAR(*t.colWidth[1], 2720 * 1.4142, 0.01);
      EXPECT_EQ(t.Cell(0, 0).backColour, 0xC0C0C0);
      EXPECT_FALSE(t.Cell(1, 0).backColour.has_value());
      EXPECT_EQ(t.Cell(0, 0).bold, true);
      EXPECT_FALSE(t.noRowBorder[1]);
      EXPECT_TRUE(t.noRowBorder[2]);
      EXPECT_TRUE(t.noRowBorder[30]);
    });
  });
}

// A wider report table (another report's, or an edited one) draws no cell
// past the tables' own columns.
TEST_F(Table07Test, LayoutsLeaveOutColumnsTheyHaveNoPlaceFor) {
  struct Case {
    const char* title;
    int cols;
    bool (*layout)(frmdyyl&);
  };
  const Case cases[] = {{"02表  人工、主要材料、机械台班数量汇总表", 15, report::ylb2},
                        {k07, 13, report::ylb7}};
  WithWindow([&](frmdywj& w) {
    for (const Case& c : cases) {
      Choose(w, c.title);
      ui::Grid& g = w.VSFlexGrid1.grid;
      const int cols = g.Cols();
      g.SetCols(cols + 2);
      for (int r = 0; r < g.Rows(); ++r) g.SetTextMatrix(r, cols, "多余");
      WithPreview(w, [&](frmdyyl& v) {
        ASSERT_TRUE(c.layout(v)) << c.title;
        EXPECT_EQ(DrawnTable(v).cols, c.cols) << c.title;
        EXPECT_EQ(Page(v).find("多余"), std::string::npos) << c.title;
      });
    }
  });
}

}  // namespace
