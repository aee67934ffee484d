// 01-1表 工程概算总表: amounts in ten thousands under the cost type of their
// part, the shown rows, the formats and the printed sheet.

#include <gtest/gtest.h>

#include <cmath>

#include <string>

#include "budget_fixture.h"
#include "common/mainsheet.h"
#include "platform/vb.h"

namespace {

constexpr const char* k011 = "01-1表  工程概算总表";

class Table15Test : public BudgetReportTest {
 protected:
  // The report row showing sheet row `rowId`, by its name.
  static int RowNamed(const ui::Grid& t, const std::string& name) {
    for (int r = 1; r < t.Rows(); ++r)
      if (vb::Trim(t.TextMatrix(r, 1)) == name) return r;
    return -1;
  }
};

TEST_F(Table15Test, AgreesWithTheSheetInTenThousands) {
  const std::string before = ui::DumpGrid(sheet());
  WithWindow([&](frmdywj& w) {
    Choose(w, k011);
    ExpectGolden("budget_01-1_table.txt", Table(w));
    const ui::Grid& t = w.VSFlexGrid1.grid;
    for (int i = 1; i < sheet().Rows(); ++i) {
      const int r = RowNamed(t, vb::Trim(Cell(i, MainSheet::Name)));
      if (r < 0 || vb::Val(Cell(i, MainSheet::QuotaNo)) >= 10000) continue;
      SCOPED_TRACE(Cell(i, MainSheet::Name));
      // Whole yuan, within a yuan of the sheet's amount: each total's share
      // of its lines rounds some of them down and some up.
      EXPECT_LT(
          std::fabs(vb::Val(t.TextMatrix(r, 5)) * 10000 - vb::Val(Cell(i, MainSheet::Amount))), 1);
    }
    EXPECT_EQ(t.TextMatrix(t.Rows() - 1, 5), "12.8010");  // 总投资 128010.05
    EXPECT_EQ(w.Text7.Text(), "工    程    预    算    总    表");
  });
  EXPECT_EQ(ui::DumpGrid(sheet()), before);
}

// Each row's amount goes under its part's cost type; heads, totals and part
// four show 合计 only. Amounts are set on the sheet where the fixture has none.
TEST_F(Table15Test, ColumnsByPartShownRowsAndFormats) {
  sheet().SetTextMatrix(RowOf(88), MainSheet::Amount, "12345.5");  // 闸门及启闭设备
  sheet().SetTextMatrix(RowOf(21), MainSheet::Amount, "0.4");      // 不可预见费
  struct Case {
    bool formatted;
    const char* name;
    int col;  // the one cost column filled, 0 for none
    const char* amount;
    const char* total;
  };
  const Case cases[] = {
      {false, "土地平整工程", 2, "8.4682", "8.4682"},
      {false, "土方工程", 2, "1.6551", "1.6551"},  // a user row: its part's column
      {false, "临时便道", 2, "1.026", "1.0260"},   // unit price × quantity
      {false, "闸门及启闭设备", 3, "1.2346", "1.2346"},
      {false, "拆迁补偿费", 4, "2.6024", "2.6024"},
      {false, "勘测设计费", 4, "0.1434", "0.1434"},
      {false, "第一至四项合计", 0, "", "9.5639"},
      {false, "第二部分 设备", 0, "", ""},  // a part's head, listed without amount
      {false, "不可预见费", 0, "", ""},     // 0.4 rounds to nothing
      {false, "总投资", 0, "", "12.8010"},
      {true, "闸门及启闭设备", 3, "1.23", "1.23"},
      {true, "土地平整工程", 2, "8.47", "8.47"},
  };
  WithWindow([&](frmdywj& w) {
    const ui::Grid& t = w.VSFlexGrid1.grid;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      w.Check19.SetValue(c.formatted ? 1 : 0);
      Choose(w, k011);
      const int r = RowNamed(t, c.name);
      ASSERT_GT(r, 0);
      for (int col = 2; col <= 4; ++col)
        EXPECT_EQ(t.TextMatrix(r, col), col == c.col ? c.amount : "") << col;
      EXPECT_EQ(t.TextMatrix(r, 5), c.total);
    }
    EXPECT_EQ(RowNamed(t, "人工挖土方"), -1);  // quota rows are not listed
    EXPECT_EQ(RowNamed(t, "田间道路"), -1);    // nor items without an amount
  });
}

TEST_F(Table15Test, PortraitSheetOnA4AndA3) {
  WithWindow([&](frmdywj& w) {
    Choose(w, k011);
    w.VSFlexGrid1.grid.SetTextMatrix(0, 5, " 合  计 ");
    WithPreview(w, [&](frmdyyl& v) {
      ExpectGolden("budget_01-1_a4.txt", Page(v));
      EXPECT_EQ(DrawnCell(v, 1, 6), " 合  计 ");  // this header keeps its blanks
      EXPECT_EQ(DrawnTable(v).rows, 31);
    });
    w.Option15.SetValue(true);
    WithPreview(w, [&](frmdyyl& v) { ExpectGolden("budget_01-1_a3.txt", Page(v)); });
  });
}

}  // namespace
