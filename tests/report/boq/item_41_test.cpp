// 附14: one item per unit as F5 prices it, its sizing and its options.

#include <gtest/gtest.h>

#include "../../platform/golden.h"
#include "item_fixture.h"
#include "report/boq/item_costing.h"

namespace {

constexpr const char* k14 = "附14  单价分析表（01）";

class Item41Test : public OpenedBillTest {};

// Row 1 is the item's amount as the sheet has it and the fee block ends on
// its unit price; "DJ" items are no items of this table.
TEST_F(Item41Test, EveryItemAgreesWithTheCalculation) {
  WithReport(k14, [&](frmdywj& w) {
    EachItem(w, w.Combo9, [&](int item, int) {
      EXPECT_NE(vb::Trim(Cell(item, MainSheet::AdjustState)), "DJ");
      ExpectItemAmount(w, item);
      const ui::Grid& g = w.VSFlexGrid1.grid;
      EXPECT_EQ(T(w, g.Rows() - 1, 1), "建筑安装工程费");
      EXPECT_EQ(T(w, g.Rows() - 1, 5), T(w, 1, 4));
    });
  });
}

// j, the first free row after the lines: 28 → 34 rows, 29 → 66, 60 → 66,
// 61 → 68; an item without costed rows still has its fee lines.
TEST_F(Item41Test, TableSizeFollowsTheLines) {
  const int item = RowNamed("表土剥离");
  struct Case {
    int k, rows;
  } cases[] = {{20, 34}, {21, 66}, {52, 66}, {53, 68}, {0, 34}};
  for (const Case& c : cases) {
    // Labour 1, the 材料费 line, k materials, the 机械使用费 line.
    std::string data = "17003,1,0.1";
    for (int i = 0; i < c.k; ++i) data += "," + std::to_string(100 + i) + ",1";
    sheet().SetTextMatrix(item + 1, MainSheet::QuotaData, data + ",-1,0");
    if (c.k == 0) sheet().SetTextMatrix(item + 1, MainSheet::Quantity, "0");
    WithReport(k14, [&](frmdywj& w) {
      SCOPED_TRACE(c.k);
      ChooseItem(w, w.Combo9, "表土剥离");
      const ui::Grid& g = w.VSFlexGrid1.grid;
      EXPECT_EQ(g.Rows(), c.rows);
      EXPECT_EQ(T(w, g.Rows() - 6, 1), "措 施 费");
      EXPECT_EQ(T(w, g.Rows() - 2, 4), "3.22(%)");
      if (c.k == 0) {
        EXPECT_EQ(T(w, 2, 5), "") << "no cost, no amount";
      }
    });
  }
}

TEST_F(Item41Test, GoldenTablesOfTheBillsItems) {
  WithReport(k14, [&](frmdywj& w) {
    std::string dump;
    for (const char* name : {"表土剥离", "土方回填压实", "C20混凝土渠道衬砌", "离心泵安装"}) {
      ChooseItem(w, w.Combo9, name);
      dump += std::string("== ") + name + "\n" + ui::DumpGrid(w.VSFlexGrid1.grid);
    }
    w.Check11.SetValue(1);
    dump += "== 计算直接间接费费率\n" + ui::DumpGrid(w.VSFlexGrid1.grid);
    ExpectGolden("item_41.txt", dump);
  });
}

}  // namespace
