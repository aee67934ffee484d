// 附12 工程项目单价构成分析表: each item's unit price and its processes' parts
// of it, which add up to it, and its sheets.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bill_fixture.h"
#include "platform/vb.h"

namespace {

using billtest::Quota;
using billtest::Row;

class Bill32 : public billtest::BillFixture {
 protected:
  // An item of quantity q and amount a with processes of these amounts.
  static std::vector<Row> Item(const char* q, const char* a,
                               const std::vector<const char*>& parts) {
    std::vector<Row> rows{{.item = "1", .name = "挖土", .unit = "m3", .quantity = q, .amount = a}};
    for (const char* p : parts) rows.push_back(Quota("10001", p));
    return rows;
  }
  int TableRows() { return Window().VSFlexGrid1.grid.Rows(); }
};

TEST_F(Bill32, ProcessPricesAddUpToTheItemsUnitPrice) {
  struct Case {
    const char* q;
    const char* a;
    std::vector<const char*> parts;
    const char* priceLine;
    std::vector<std::string> prices;
  };
  const Case cases[] = {
      {"3", "300", {"100", "100", "100"}, "100元/m3", {"33.33", "33.33", "33.34", "", ""}},
      {"2", "3.01", {"1.00", "2.01"}, "1.51元/m3", {"0.5", "1.01", "", "", ""}},
      {"0", "3", {"1", "2"}, "0元/m3", {"", "", "", "", ""}},
      {"1", "0.5", {"0.5"}, ".5元/m3", {"0.5", "", "", "", ""}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.priceLine);
    Sheet(Item(k.q, k.a, k.parts));
    Build(32);
    ASSERT_EQ(TableRows(), 4);
    EXPECT_EQ(Cell(3, 1), k.priceLine);
    std::vector<std::string> prices;
    for (int c = 2; c <= 6; ++c) prices.push_back(Cell(3, c));
    EXPECT_EQ(prices, k.prices);
    EXPECT_EQ(Cell(2, 2), "定额");
    EXPECT_TRUE(Window().VSFlexGrid1.grid.CellItalic(3, 1));
  }
}

TEST_F(Bill32, ASixthProcessStartsAFurtherPair) {
  Sheet(Item("3", "7", {"1", "1", "1", "1", "1", "1", "1"}));
  Build(32);
  ASSERT_EQ(TableRows(), 6);
  EXPECT_EQ(Cell(4, 0) + Cell(4, 1), "");
  EXPECT_EQ(Cell(5, 2), "0.33");
  EXPECT_EQ(Cell(5, 3), "0.35");  // the rounding goes to the last process
  EXPECT_EQ(Cell(5, 4), "");
  Draw("ylbg32", 1);
  EXPECT_EQ(DrawnTable().Cell(2, 0).rowSpan, 4);
  EXPECT_EQ(DrawnTable().Cell(6, 0).rowSpan, 2);
}

TEST_F(Bill32, SheetsHold16Pairs) {
  struct Case {
    int items;
    int rows, sheets;
  };
  for (const Case& k : {Case{0, 2, 1}, Case{16, 34, 1}, Case{17, 36, 2}, Case{49, 100, 4}}) {
    SCOPED_TRACE(k.items);
    std::vector<Row> rows;
    for (int i = 0; i < k.items; ++i)
      for (const Row& r : Item("1", "1", {"1"})) rows.push_back(r);
    Sheet(rows);
    Build(32);
    EXPECT_EQ(TableRows(), k.rows);
    EXPECT_EQ(app().pub.ReportPaging[1], k.sheets);
  }
  Draw("ylbg32", 4);
  EXPECT_EQ(TableCell(3, 2), "挖土");
  EXPECT_EQ(TableCell(5, 2), "");
}

class Bill32Calculated : public billtest::CalculatedBill {};

TEST_F(Bill32Calculated, EachItemsPartsAddUpToItsUnitPrice) {
  Build(32);
  const ui::Grid& g = Window().VSFlexGrid1.grid;
  int items = 0;
  for (int r = 2; r < g.Rows();) {
    const double price = vb::Val(g.TextView(r + 1, 1));
    double sum = 0;
    int next = r;
    do {
      for (int c = 2; c <= 6; ++c) sum += vb::Val(g.TextView(next + 1, c));
      next += 2;
    } while (next < g.Rows() && g.TextView(next, 1).empty());
    EXPECT_NEAR(sum, price, 1e-9) << g.TextMatrix(r, 1);
    ++items;
    r = next;
  }
  EXPECT_GE(items, 10);
  for (bool a3 : {false, true}) {
    frmdywj& w = Window();
    (a3 ? w.Option15 : w.Option14).SetValue(true);
    w.Check17.SetValue(a3 ? 1 : 0);
    ExpectGolden(std::string("boq/bill_32_") + (a3 ? "a3_portrait" : "a4") + ".txt",
                 Draw("ylbg32", 1));
  }
}

}  // namespace
