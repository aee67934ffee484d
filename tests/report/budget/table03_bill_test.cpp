// 03表 on a free table: its closing line takes the amounts of the rows under
// no other (here the chapter, as F5 priced it over its quota and unit-price
// rows), whatever the number format.

#include <gtest/gtest.h>

#include <string>

#include "../boq/bill_fixture.h"
#include "report/budget/table03.h"

namespace {

using billtest::Chapter;
using billtest::Priced;
using billtest::Quota;
using namespace report::table03;

class Table03FreeTable : public billtest::BillFixture {};

TEST_F(Table03FreeTable, ClosesWithTheAmountsOfItsQuotaAndUnitPriceRows) {
  struct Case {
    bool formatted;
    const char* smallAmount;
    const char* smallPrice;
  };
  for (const Case& k : {Case{false, "0.25", "0.5"}, Case{true, "0.25", "0.50"}}) {
    SCOPED_TRACE(k.formatted ? "formatted" : "plain");
    Sheet({Chapter("一", "土方", "31"), Priced("1.", "挖土", "3", "10.25", "30.75"),
           Priced("2.", "填土", "0.5", "0.5", "0.25"), Quota("10001", "")});
    Window().Check19.SetValue(k.formatted ? 1 : 0);
    Build(3);
    const ui::Grid& t = Window().VSFlexGrid1.grid;
    ASSERT_EQ(t.Rows(), sheet().Rows());
    const int last = t.Rows() - 1;
    EXPECT_EQ(Cell(last, 1), "合  计");
    EXPECT_EQ(Cell(last, kAmount), "31");  // written after the format
    EXPECT_EQ(Cell(2, kAmount), "30.75");
    EXPECT_EQ(Cell(3, kAmount), k.smallAmount);
    EXPECT_EQ(Cell(3, kUnitPrice), k.smallPrice);
    for (int c = kQuotaBase; c <= kRest; ++c) EXPECT_EQ(Cell(last, c), "") << c;
  }
}

}  // namespace
