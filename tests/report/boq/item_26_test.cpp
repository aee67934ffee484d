// 附06: every quota row in whole yuan of its F5 amount, item lines, the
// total line, and 不显示工程定额.

#include <gtest/gtest.h>

#include "../../platform/golden.h"
#include "item_fixture.h"

namespace {

constexpr const char* k06 = "附06  单价分析表（03表格式）";

class Item26Test : public OpenedBillTest {};

// Each quota line's 合计 is its sheet amount in whole yuan, its unit price
// the sheet's; an item line is the item's amount on the sheet (its
// quantity times its unit price) and its quota lines with its 尾差 add up
// to it; the total line adds the quota and 尾差 lines, also where an
// item's joined number (9, 99 and 99) reads as high as a quota's.
TEST_F(Item26Test, LinesAreTheSheetsAmounts) {
  for (const bool highNumber : {false, true}) {
    SCOPED_TRACE(highNumber ? "an item numbered 99999" : "the bill's numbers");
    if (highNumber) {
      int item = 0;
      for (int r = 1; r + 1 < sheet().Rows() && item == 0; ++r)
        if (vb::Val(Cell(r, MainSheet::QuotaNo)) < 10000 &&
            vb::Val(Cell(r + 1, MainSheet::QuotaNo)) > 10000)
          item = r;
      ASSERT_GT(item, 0);
      sheet().SetTextMatrix(item, MainSheet::PartNo, "9");
      sheet().SetTextMatrix(item, MainSheet::ItemNo, "99");
      sheet().SetTextMatrix(item, MainSheet::SectionNo, "99");
    }
    WithReport(k06, [&](frmdywj& w) {
      const ui::Grid& g = w.VSFlexGrid1.grid;
      double sum = 0;
      int lines = 0;
      int rests = 0;
      for (int r = 1; r < g.Rows() - 1; ++r) {
        if (T(w, r, 13) != "18") {
          int item = 0;
          for (int i = 1; i < sheet().Rows() && item == 0; ++i)
            if (vb::Val(Cell(i, MainSheet::QuotaNo)) < 10000 &&
                vb::Trim(Cell(i, MainSheet::Name)) == T(w, r, 1))
              item = i;
          ASSERT_GT(item, 0) << T(w, r, 1);
          const double amount = vb::Int(vb::Val(Cell(item, MainSheet::Amount)) + 0.50001);
          EXPECT_EQ(vb::Val(T(w, r, 11)), amount) << T(w, r, 1);
          double under = 0;
          for (int i = r + 1; i < g.Rows() - 1 && T(w, i, 13) == "18"; ++i)
            under += vb::Val(T(w, i, 11));
          EXPECT_EQ(under, amount) << T(w, r, 1);
          continue;
        }
        if (T(w, r, 1) == "尾差") {
          ++rests;
          sum += vb::Val(T(w, r, 11));
          continue;
        }
        ++lines;
        int row = 0;
        for (int i = 1; i < sheet().Rows() && row == 0; ++i)
          if (Cell(i, MainSheet::QuotaNo) == T(w, r, 0) &&
              vb::Trim(Cell(i, MainSheet::Name)) == T(w, r, 1))
            row = i;
        ASSERT_GT(row, 0) << T(w, r, 0);
        const double amount = vb::Val(Cell(row, MainSheet::Amount));
        EXPECT_EQ(vb::Val(T(w, r, 11)), vb::Int(amount + 0.50001)) << T(w, r, 0);
        EXPECT_NEAR(vb::Val(T(w, r, 12)), vb::Val(Cell(row, MainSheet::UnitPrice)), 0.011);
        sum += vb::Val(T(w, r, 11));
      }
      EXPECT_GT(lines, 10);
      EXPECT_GT(rests, 0);  // the shipped bill prices its items at rounded unit prices
      EXPECT_EQ(T(w, g.Rows() - 1, 1), "合计");
      EXPECT_EQ(vb::Val(T(w, g.Rows() - 1, 11)), sum);
      EXPECT_EQ(w.Label3.Caption(), "共 " + std::to_string((g.Rows() - 2) / 32 + 1) + " 页");
      w.Check5.SetValue(1);  // its click takes the quota lines out
      for (int r = 1; r < w.VSFlexGrid1.grid.Rows(); ++r) EXPECT_NE(T(w, r, 13), "18");
      EXPECT_EQ(T(w, w.VSFlexGrid1.grid.Rows() - 1, 1), "合计");
    });
  }
}

TEST_F(Item26Test, ASheetWithoutQuotaRowsHasTheTotalLineAlone) {
  sheet().SetRows(2);
  WithReport(k06, [&](frmdywj& w) {
    EXPECT_EQ(w.VSFlexGrid1.grid.Rows(), 2);
    EXPECT_EQ(T(w, 1, 1), "合计");
    EXPECT_EQ(T(w, 1, 4), "");
    EXPECT_EQ(w.Label1.Caption(), "第 1页  共 1页");
  });
}

TEST_F(Item26Test, GoldenTable) {
  WithReport(k06,
             [&](frmdywj& w) { ExpectGolden("item_26.txt", ui::DumpGrid(w.VSFlexGrid1.grid)); });
}

}  // namespace
