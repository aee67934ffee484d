// 附16: one item per unit, the fee lines adding up to the amount shown, the
// other format and an item text that names no item.

#include <gtest/gtest.h>

#include "../../platform/golden.h"
#include "item_fixture.h"
#include "project/calc_row.h"
#include "report/boq/item_costing.h"
#include "report/report_kit.h"

namespace {

constexpr const char* k16 = "附16  单价分析表（03）";

class Item43Test : public OpenedBillTest {};

// Row 1's amount is the unit price shown times the quantity, within half a
// cent per quota row and per unit of the item of the sheet's amounts; 合计
// is the unit price.
TEST_F(Item43Test, EveryItemAgreesWithTheCalculation) {
  WithReport(k16, [&](frmdywj& w) {
    EachItem(w, w.Combo9, [&](int item, int) {
      ExpectItemAmount(w, item, vb::Val(Cell(item, MainSheet::Quantity)));
      const ui::Grid& g = w.VSFlexGrid1.grid;
      EXPECT_EQ(T(w, g.Rows() - 1, 1), "合    计");
      EXPECT_EQ(T(w, g.Rows() - 1, 5), T(w, 1, 4));
      EXPECT_FALSE(w.Label4.Caption().empty());
    });
  });
}

// 680 m3 at a unit price rounded to cents: the amount shown is 680 × the
// unit price of the sheet, 间接费 is the costing's, and what the lines leave
// of the price stands in a 尾差 line of its own, never in another fee.
TEST_F(Item43Test, TheRoundingOfTheUnitPriceStandsInALineOfItsOwn) {
  const int item = RowNamed("C20混凝土渠道衬砌");
  const report::ItemCosting s = report::CostItem(app(), item);
  WithReport(k16, [&](frmdywj& w) {
    ChooseItem(w, w.Combo9, "C20混凝土渠道衬砌");
    const double price = report::Round2(s.sheetTotal / 680);
    EXPECT_EQ(T(w, 1, 4), calc::NumberText(price));
    EXPECT_EQ(T(w, 1, 5), calc::NumberText(report::Round2(price * 680)));
    const int indirect = LastRowNamed(w, "间 接 费");
    ASSERT_GT(indirect, 1);
    EXPECT_EQ(T(w, indirect, 5), calc::NumberText(report::Round2(s.indirect / 680)));
    double parts = 0;
    for (const char* name : {"直 接 费", "间 接 费", "利    润", "其他费用", "税    金"})
      parts += vb::Val(T(w, LastRowNamed(w, name), 5));
    const int rest = LastRowNamed(w, "尾    差");
    const double left = report::Round2(price - parts);
    EXPECT_EQ(rest > 0 ? vb::Val(T(w, rest, 5)) : 0.0, left);
    EXPECT_EQ(T(w, w.VSFlexGrid1.grid.Rows() - 1, 5), T(w, 1, 4));
  });
}

// 其他格式单价分析表 writes the unit price per unit and sets the corner
// texts; clearing it gives the plain price back.
TEST_F(Item43Test, OtherFormatWritesAPricePerUnit) {
  WithReport(k16, [&](frmdywj& w) {
    ChooseItem(w, w.Combo9, "C20混凝土渠道衬砌");
    EXPECT_EQ(T(w, 1, 4), "470.75");
    w.Check22.SetValue(1);
    EXPECT_TRUE(w.ItemBuilt());
    EXPECT_EQ(T(w, 1, 4), "470.75元/m3");
    EXPECT_EQ(w.Text12(2).Text(), "项目编号:");
    EXPECT_EQ(w.Text12(4).Text(), "计量单位:");
    w.Check22.SetValue(0);
    EXPECT_EQ(T(w, 1, 4), "470.75");
  });
}

// A text that names no item: an empty fee block and no quota list, not the
// sums of the item before.
TEST_F(Item43Test, ATextOfNoItemShowsAnEmptyFeeBlock) {
  WithReport(k16, [&](frmdywj& w) {
    ChooseItem(w, w.Combo9, "C20混凝土渠道衬砌");
    w.Combo9.SetText("改过的分项    /9999");
    const ui::Grid& g = w.VSFlexGrid1.grid;
    EXPECT_EQ(g.Rows(), 34);
    EXPECT_EQ(w.Label4.Caption(), "");
    for (int r = 26; r < 33; ++r) EXPECT_EQ(T(w, r, 5), "") << r;
    EXPECT_EQ(T(w, 32, 2), "3.22(%)");
  });
}

TEST_F(Item43Test, GoldenTablesOfTheBillsItems) {
  WithReport(k16, [&](frmdywj& w) {
    std::string dump;
    for (const char* name : {"表土剥离", "土方回填压实", "土地平整", "C20混凝土渠道衬砌",
                             "离心泵安装", "变压器安装"}) {
      ChooseItem(w, w.Combo9, name);
      dump += std::string("== ") + name + " / " + w.Label4.Caption() + "\n" +
              ui::DumpGrid(w.VSFlexGrid1.grid);
    }
    w.Check11.SetValue(1);
    dump += "== 计算直接间接费费率\n" + ui::DumpGrid(w.VSFlexGrid1.grid);
    ExpectGolden("item_43.txt", dump);
  });
}

}  // namespace
