// 附08: totals of one item as F5 prices it, the sizing of the table, the
// options and the golden tables of the bill's items.

#include <gtest/gtest.h>

#include "../../platform/golden.h"
#include "item_fixture.h"
#include "report/boq/item_costing.h"

namespace {

constexpr const char* k08 = "附08  单价分析表（08表合计）";

class Item28Test : public OpenedBillTest {};

// Row 1 and the last fee line are the item's amount as the sheet has it.
TEST_F(Item28Test, EveryItemAgreesWithTheCalculation) {
  WithReport(k08, [&](frmdywj& w) {
    EachItem(w, w.Combo9, [&](int item, int) {
      ExpectItemAmount(w, item);
      const ui::Grid& g = w.VSFlexGrid1.grid;
      EXPECT_EQ(T(w, g.Rows() - 1, 1), "建筑安装工程费");
      EXPECT_EQ(T(w, g.Rows() - 1, 5), T(w, 1, 5));
    });
  });
}

// n, the first free row after the lines: up to 27 one block of 32 rows, up
// to 59 two, beyond that n + 8 with one empty row before the fee lines.
TEST_F(Item28Test, TableSizeFollowsTheLines) {
  const int item = RowNamed("表土剥离");
  struct Case {
    int k, rows;
  } cases[] = {{25, 34}, {26, 66}, {57, 66}, {58, 68}, {0, 34}};  // the last without amount
  for (const Case& c : cases) {
    std::string data = "17003";
    for (int i = 0; i < c.k; ++i) data += "," + std::to_string(100 + i) + ",1";
    sheet().SetTextMatrix(item + 1, MainSheet::QuotaData, data + ",-1,0");
    if (c.k == 0) sheet().SetTextMatrix(item + 1, MainSheet::Amount, "");
    WithReport(k08, [&](frmdywj& w) {
      SCOPED_TRACE(c.k);
      ChooseItem(w, w.Combo9, "表土剥离");
      const ui::Grid& g = w.VSFlexGrid1.grid;
      EXPECT_EQ(g.Rows(), c.rows);
      EXPECT_EQ(T(w, g.Rows() - 7, 1), "工料机合计");
      EXPECT_EQ(T(w, g.Rows() - 2, 3), "3.22(%)") << "the tax rate shows without any cost";
      if (c.k > 0) {
        EXPECT_EQ(T(w, 1 + c.k, 3), "126") << "12600 m3 at 1 a quota unit of 100";
      } else {
        EXPECT_EQ(T(w, 1, 5), "") << "an item without costed rows has no amount";
      }
    });
  }
}

// 计算直接间接费费率 adds rates and bases; 格式化数据 fixes the decimals.
TEST_F(Item28Test, OptionsRebuildTheItem) {
  WithReport(k08, [&](frmdywj& w) {
    ChooseItem(w, w.Combo9, "C20混凝土渠道衬砌");
    const int measures = LastRowNamed(w, "措 施 费"), profit = LastRowNamed(w, "利    润");
    const int works = LastRowNamed(w, "工料机合计");
    ASSERT_GT(works, 1);
    EXPECT_EQ(T(w, measures, 3), "");
    EXPECT_EQ(T(w, measures, 4), "");
    EXPECT_NE(T(w, profit, 3), "") << "利润 shows its rate in any case";
    w.Check11.SetValue(1);
    EXPECT_TRUE(w.ItemBuilt());
    // The rate on the base the costing took, the direct works.
    EXPECT_NE(T(w, measures, 3).find("(%)"), std::string::npos);
    EXPECT_NEAR(vb::Val(T(w, measures, 4)), vb::Val(T(w, works, 5)), 0.05);
    EXPECT_NEAR(vb::Val(T(w, measures, 4)) * vb::Val(T(w, measures, 3)) / 100,
                vb::Val(T(w, measures, 5)), 0.01);
    w.Check19.SetValue(1);
    w.Check11_Click();
    EXPECT_EQ(T(w, 1, 3), "680.000");
    EXPECT_EQ(T(w, 1, 5).substr(T(w, 1, 5).size() - 3, 1), ".");
  });
}

TEST_F(Item28Test, GoldenTablesOfTheBillsItems) {
  WithReport(k08, [&](frmdywj& w) {
    std::string dump;
    for (const char* name : {"表土剥离", "土方回填压实", "C20混凝土渠道衬砌", "离心泵安装"}) {
      ChooseItem(w, w.Combo9, name);
      dump += std::string("== ") + name + "\n" + ui::DumpGrid(w.VSFlexGrid1.grid);
    }
    w.Check11.SetValue(1);
    dump += "== 计算直接间接费费率\n" + ui::DumpGrid(w.VSFlexGrid1.grid);
    ExpectGolden("item_28.txt", dump);
  });
}

}  // namespace
