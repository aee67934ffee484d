// 附07: an item's quota rows in whole yuan, each its amount on the sheet,
// under the item's line, the item's quantity times its unit price shown,
// and what that leaves over the quota rows in a 尾差 line.

#include <gtest/gtest.h>

#include <vector>

#include "../../platform/golden.h"
#include "item_fixture.h"
#include "report/boq/item_costing.h"

namespace {

constexpr const char* k07 = "附07  单价分析表（03表分项）";

class Item27Test : public OpenedBillTest {};

// A quota line's 合计 is its sheet amount in whole yuan, the item's its
// unit price times its quantity (the tender's figure); the 尾差 line makes
// the quota lines add up to the item's, column by column.
TEST_F(Item27Test, LinesAreTheSheetsAmountsAndTheItemItsPriceTimesItsQuantity) {
  WithReport(k07, [&](frmdywj& w) {
    EXPECT_EQ(w.Label3.Caption(), "共 " + std::to_string(w.Combo8.ListCount()) + " 页");
    int rests = 0;
    EachItem(w, w.Combo8, [&](int item, int i) {
      EXPECT_EQ(app().pub.ReportPaging[0], i + 1);
      const ui::Grid& g = w.VSFlexGrid1.grid;
      std::vector<int> costed;  // the item's quota rows above 10000
      for (int r = item + 1; r < sheet().Rows() && vb::Val(Cell(r, MainSheet::QuotaNo)) >= 10000;
           ++r)
        if (vb::Val(Cell(r, MainSheet::QuotaNo)) > 10000) costed.push_back(r);
      const bool rest = T(w, g.Rows() - 1, 1) == "尾差";
      rests += rest;
      ASSERT_EQ(g.Rows(), 2 + static_cast<int>(costed.size()) + rest);
      for (size_t k = 0; k < costed.size(); ++k) {
        const int r = 2 + static_cast<int>(k);
        EXPECT_EQ(vb::Val(T(w, r, 10)),
                  vb::Int(vb::Val(Cell(costed[k], MainSheet::Amount)) + 0.50001))
            << r;
      }
      const double q = vb::Val(T(w, 1, 3)), u = vb::Val(T(w, 1, 11));
      if (q != 0) {
        EXPECT_EQ(vb::Val(T(w, 1, 10)), vb::Int(u * q + 0.50001));
      }
      for (int c : {4, 5, 6, 7, 9, 10}) {
        double lines = 0;
        for (int r = 2; r < g.Rows(); ++r) lines += vb::Val(T(w, r, c));
        EXPECT_EQ(vb::Val(T(w, 1, c)), lines) << T(w, 0, c);
      }
      for (int r = 1; r < g.Rows(); ++r)
        EXPECT_EQ(vb::Val(T(w, r, 9)), vb::Val(T(w, r, 10)) - vb::Val(T(w, r, 7))) << r;
      EXPECT_NEAR(vb::Val(T(w, 1, 11)), vb::Val(Cell(item, MainSheet::UnitPrice)), 0.011);
    });
    EXPECT_GT(rests, 0);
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
