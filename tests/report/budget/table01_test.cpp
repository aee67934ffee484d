// 2表 概（预）算总表: the rows that are no quota rows with their amounts and
// shares, its title, and its printed sheets.

#include <gtest/gtest.h>

#include <cmath>

#include <string>

#include "budget_fixture.h"
#include "common/mainsheet.h"
#include "platform/vb.h"

namespace {

constexpr const char* k2 = "2表  概（预）算总表";

class Table01Test : public BudgetReportTest {};

TEST_F(Table01Test, ListsEveryRowButTheQuotaRowsWithTheSheetsAmounts) {
  const std::string before = ui::DumpGrid(sheet());
  WithWindow([&](frmdywj& w) {
    Choose(w, k2);
    ExpectGolden("budget_2_table.txt", Table(w));
    const ui::Grid& t = w.VSFlexGrid1.grid;
    int r = 2;
    for (int i = 1; i < sheet().Rows(); ++i) {
      if (vb::Val(Cell(i, MainSheet::QuotaNo)) >= 10000) continue;
      SCOPED_TRACE(Cell(i, MainSheet::Name));
      ASSERT_LT(r, t.Rows());
      EXPECT_EQ(vb::Trim(t.TextMatrix(r, 1)), vb::Trim(Cell(i, MainSheet::Name)));
      // Whole yuan, within a yuan of the sheet's amount: each total's share
      // of its lines rounds some of them down and some up.
      EXPECT_LT(std::fabs(vb::Val(t.TextMatrix(r, 2)) - vb::Val(Cell(i, MainSheet::Amount))), 1);
      ++r;
    }
    // 土地平整工程 84682.28 over 土方工程, 砌石工程 and 临时便道 as they print.
    EXPECT_EQ(t.TextMatrix(3, 2), "84682");
    EXPECT_EQ(
        vb::Val(t.TextMatrix(4, 2)) + vb::Val(t.TextMatrix(6, 2)) + vb::Val(t.TextMatrix(7, 2)),
        84682);
    EXPECT_EQ(t.TextMatrix(t.Rows() - 1, 2), "128010");  // 总投资 128010.05
    EXPECT_EQ(r, t.Rows());
    EXPECT_EQ(t.TextMatrix(t.Rows() - 1, 3), "100.00");  // 总投资
    EXPECT_EQ(w.Label3.Caption(), "共 2 页");            // 28 rows: 27 a sheet
    EXPECT_EQ(w.Combo6.Text(), "7");                     // A4 sets the body size after the build
  });
  EXPECT_EQ(ui::DumpGrid(sheet()), before);
  EXPECT_FALSE(app().pub.ProjectModified);
}

TEST_F(Table01Test, NumbersIndentsAndFormats) {
  WithWindow([&](frmdywj& w) {
    const ui::Grid& t = w.VSFlexGrid1.grid;
    struct Case {
      bool formatted;
      const char* name;
      const char* number;
      const char* amount;
      const char* share;
    };
    const Case cases[] = {
        {false, "土地平整工程", "第一项", "84682", "66.15"},
        {false, "  土方工程", "1", "16551", "12.93"},  // 16551.52, shared down
        {false, "  临时便道", "3", "10260", "8.01"},
        {false, "  勘测设计费", "1", "1434", "1.12"},  // other cost at 1.5 %: 1434.58
        {false, "注：石方按松方计", "", "", ""},       // no amount: listed, empty
        {true, "土地平整工程", "第一项", "84,682", "66.15"},
        {true, "总投资", "", "128,010", "100.00"},
    };
    for (const Case& c : cases) {
      w.Check19.SetValue(c.formatted ? 1 : 0);
      Choose(w, k2);
      int r = 2;
      while (r < t.Rows() && t.TextMatrix(r, 1) != c.name) ++r;
      ASSERT_LT(r, t.Rows()) << c.name;
      EXPECT_EQ(t.TextMatrix(r, 0), c.number) << c.name;
      EXPECT_EQ(t.TextMatrix(r, 2), c.amount) << c.name;
      EXPECT_EQ(t.TextMatrix(r, 3), c.share) << c.name;
    }
  });
}

// The title and the amount column name the same stage's figure.
TEST_F(Table01Test, TitleAndAmountColumnByInvestmentType) {
  struct Case {
    int kind;
    const char* type;
    const char* title;
    const char* amount;
  };
  const Case cases[] = {
      {1, " 可行性研究估算 ", "总 可 行 性 研 究 估 算 表", "估算金额"},
      {1, "概算项目", "概  算  总  表", "概算金额"},
      {1, "预算项目", "预  算  总  表", "预算金额"},
      {1, "其他", "预  算  总  表", "预算金额"},  // never the previous report's title
      {3, "概算项目", "预  算  总  表", "预算金额"},
  };
  WithWindow([&](frmdywj& w) {
    for (const Case& c : cases) {
      app().pub.ProjectKind = static_cast<int16_t>(c.kind);
      app().pub.InvestmentType = c.type;
      Choose(w, "03表  建筑安装工程费计算表");
      Choose(w, k2);
      EXPECT_EQ(w.Text7.Text(), c.title) << c.type;
      EXPECT_EQ(w.Label2.Caption(), c.title) << c.type;
      EXPECT_EQ(w.VSFlexGrid1.grid.TextMatrix(0, 2), c.amount) << c.type;
    }
  });
}

// A section number is bracketed once, whether the sheet holds it bare or,
// as the bill's templates number it, bracketed already.
TEST_F(Table01Test, SectionNumbersAreBracketedOnce) {
  const struct {
    const char* typed;
    const char* shown;
  } cases[] = {{"1", "(1)"}, {" 2 ", "(2)"}, {"(3)", "(3)"}, {"（4）", "（4）"}};
  int r = 1;
  for (const auto& c : cases) {
    while (r < sheet().Rows() && vb::Trim(Cell(r, MainSheet::ItemNo)).empty()) ++r;
    ASSERT_LT(r, sheet().Rows()) << c.typed;
    sheet().SetTextMatrix(r, MainSheet::Name, c.typed);
    sheet().SetTextMatrix(r++, MainSheet::SectionNo, c.typed);
  }
  WithWindow([&](frmdywj& w) {
    Choose(w, k2);
    const ui::Grid& t = w.VSFlexGrid1.grid;
    for (const auto& c : cases) {
      int row = 2;
      while (row < t.Rows() && vb::Trim(t.TextMatrix(row, 1)) != vb::Trim(c.typed)) ++row;
      ASSERT_LT(row, t.Rows()) << c.typed;
      EXPECT_EQ(t.TextMatrix(row, 0), c.shown) << c.typed;
    }
  });
}

// An uncalculated total leaves the shares empty; the rows stay.
TEST_F(Table01Test, NoTotalNoShares) {
  sheet().SetTextMatrix(sheet().Rows() - 1, MainSheet::Amount, "");
  WithWindow([&](frmdywj& w) {
    Choose(w, k2);
    const ui::Grid& t = w.VSFlexGrid1.grid;
    for (int r = 2; r < t.Rows(); ++r) EXPECT_EQ(t.TextMatrix(r, 3), "") << r;
    EXPECT_EQ(t.TextMatrix(3, 2), "84682");
  });
}

TEST_F(Table01Test, FirstAndLastSheet) {
  WithWindow([&](frmdywj& w) {
    Choose(w, k2);
    WithPreview(w, [&](frmdyyl& v) {
      ExpectGolden("budget_2_first.txt", Page(v));
      EXPECT_EQ(DrawnCell(v, 1, 1), "序号");
      EXPECT_EQ(DrawnTable(v).Cell(0, 0).rowSpan, 2);
      v.Command10_Click();
      ExpectGolden("budget_2_last.txt", Page(v));
      EXPECT_EQ(DrawnCell(v, 3, 2), w.VSFlexGrid1.grid.TextMatrix(29, 1));
      EXPECT_EQ(DrawnCell(v, 10, 2), "总投资");
      EXPECT_EQ(DrawnCell(v, 11, 2), "");
      EXPECT_EQ(DrawnTable(v).rows, 29);
    });
  });
}

}  // namespace
