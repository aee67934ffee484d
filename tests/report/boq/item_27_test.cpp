// 附07: an item's quota rows in whole yuan, each line's amount its unit
// price shown times its quantity.

#include <gtest/gtest.h>

#include "../../platform/golden.h"
#include "item_fixture.h"
#include "report/boq/item_costing.h"

namespace {

constexpr const char* k07 = "附07  单价分析表（03表分项）";

class Item27Test : public OpenedBillTest {};

// Every line: the unit price is the sheet's, the amount that price times
// the quantity in whole yuan (999 for a total of 1000 over 300, not 1000).
TEST_F(Item27Test, LinesFollowTheUnitPriceShown) {
  WithReport(k07, [&](frmdywj& w) {
    EXPECT_EQ(w.Label3.Caption(), "共 " + std::to_string(w.Combo8.ListCount()) + " 页");
    EachItem(w, w.Combo8, [&](int item, int i) {
      EXPECT_EQ(app().pub.ReportPaging[0], i + 1);
      const ui::Grid& g = w.VSFlexGrid1.grid;
      int costed = 0;  // the item's quota rows above 10000
      for (int r = item + 1; r < sheet().Rows() && vb::Val(Cell(r, MainSheet::QuotaNo)) >= 10000;
           ++r)
        costed += vb::Val(Cell(r, MainSheet::QuotaNo)) > 10000 ? 1 : 0;
      EXPECT_EQ(g.Rows(), 2 + costed);
      for (int r = 1; r < g.Rows(); ++r) {
        const double q = vb::Val(T(w, r, 3)), u = vb::Val(T(w, r, 11));
        if (q == 0) continue;
        EXPECT_EQ(vb::Val(T(w, r, 10)), vb::Int(u * q + 0.50001)) << r;
        EXPECT_EQ(vb::Val(T(w, r, 9)), vb::Val(T(w, r, 10)) - vb::Val(T(w, r, 7))) << r;
      }
      EXPECT_NEAR(vb::Val(T(w, 1, 11)), vb::Val(Cell(item, MainSheet::UnitPrice)), 0.011);
    });
    w.Combo8.SetText("不是分项");
    EXPECT_EQ(w.VSFlexGrid1.grid.Rows(), 2);
    EXPECT_EQ(T(w, 1, 1), "");
    EXPECT_EQ(app().pub.ReportPaging[0], 1);
  });
}

TEST_F(Item27Test, GoldenTablesOfTheBillsItems) {
  WithReport(k07, [&](frmdywj& w) {
    std::string dump;
    for (const char* name : {"表土剥离", "C20混凝土渠道衬砌", "离心泵安装"}) {
      ChooseItem(w, w.Combo8, name);
      dump += std::string("== ") + name + "\n" + ui::DumpGrid(w.VSFlexGrid1.grid);
    }
    ExpectGolden("item_27.txt", dump);
  });
}

}  // namespace
