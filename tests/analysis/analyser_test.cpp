// The analyser on the example bill: its build-up of a quota row agrees with
// what the calculation writes into the sheet.

#include <gtest/gtest.h>

#include "analysis/frmfenxq.h"
#include "analysis/row_analysis.h"
#include "common/frmzhuct.h"
#include "example_project_fixture.h"
#include "platform/grid.h"

namespace {

class AnalyserTest : public ExampleProjectFixture {
 protected:
  void SetUp() override {
    ExampleProjectFixture::SetUp();
    OpenExample("示例清单.qel");
    main().Gcxmjs();
    host_.ClearRecords();
  }
  // Opens the analyser from the sheet's context menu on row `row`.
  bool OpenOn(int row, const std::function<void(frmfenxq&)>& steps) {
    bool shown = false;
    host_.OnModal("frmfenxq", [&](ui::Form& f) {
      shown = true;
      steps(static_cast<frmfenxq&>(f));
    });
    sheet().SetRowCol(row, MainSheet::Name);
    main().yjfxqi.UserClick();
    return shown;
  }
};

// Line 十一, for the row and for one unit, is the row's amount and unit
// price, whichever way the amount is rounded.
TEST_F(AnalyserTest, TheTotalLineEqualsTheSheetsAmountAndUnitPrice) {
  for (int fromRounded : {0, 1}) {
    SCOPED_TRACE(fromRounded);
    app().pub.AmountFromRoundedPrice = static_cast<int16_t>(fromRounded);
    main().Gcxmjs();
    int checked = 0;
    for (int r = 1; r < sheet().Rows(); ++r) {
      if (vb::Val(Cell(r, MainSheet::QuotaNo)) <= 10000) continue;
      const auto a = analysis::AnalyseRow(app(), r);
      ASSERT_TRUE(a.has_value());
      EXPECT_EQ(a->amountText, Cell(r, MainSheet::Amount)) << "row " << r;
      EXPECT_EQ(a->unitPriceText, Cell(r, MainSheet::UnitPrice)) << "row " << r;
      ++checked;
    }
    EXPECT_GT(checked, 0);
  }
}

TEST_F(AnalyserTest, TheWindowShowsTheRowsBuildUpWithItsMultipliers) {
  const int item = RowNamed("表土剥离");
  sheet().SetTextMatrix(item, MainSheet::QuotaQuantity, "3322,1.1,1,1.2");
  const int quota = item + 1;
  const bool shown = OpenOn(quota, [&](frmfenxq& w) {
    const ui::Grid& g = w.VSFlexGrid1.grid;
    // 人工费, 材料费, 机械费, the eleven lines and the rounding's before the last.
    const int last = g.Rows() - 1;
    ASSERT_GE(last, 3 + 11);
    ASSERT_LE(last, 3 + 11 + 1);
    EXPECT_EQ(g.TextMatrix(1, frmfenxq::kLabel), "人工费");
    EXPECT_EQ(g.TextMatrix(4, frmfenxq::kLine), "一");
    EXPECT_EQ(g.TextMatrix(13, frmfenxq::kLine), "十");
    EXPECT_EQ(g.TextMatrix(last, frmfenxq::kLine), "十一");
    EXPECT_EQ(g.TextMatrix(last, frmfenxq::kRowFigure), Cell(quota, MainSheet::Amount));
    EXPECT_EQ(g.TextMatrix(last, frmfenxq::kUnitFigure), Cell(quota, MainSheet::UnitPrice));
    // 三 with the row's measure rate.
    EXPECT_EQ(vb::Val(g.TextMatrix(6, frmfenxq::kRate)),
              vb::Val(Cell(quota, MainSheet::MeasureRate)));
    EXPECT_EQ(w.Label2.Caption(), "本节系数：人工 1.1  材料 1  机械 1.2");
  });
  EXPECT_TRUE(shown);
  EXPECT_TRUE(host_.Messages().empty());
  // The window's own calculation took the new multipliers.
  EXPECT_EQ(app().pub.CurrentRow, quota);
}

// The chain's total plus the line of rounding is 十一 as shown, for the row
// and for one unit: the sheet's amount, taken from the rounded unit price,
// is not left unexplained below lines that add up to less.
TEST_F(AnalyserTest, TheLinesLeadToTheFiguresShown) {
  for (int fromRounded : {1, 0}) {
    SCOPED_TRACE(fromRounded);
    app().pub.AmountFromRoundedPrice = static_cast<int16_t>(fromRounded);
    main().Gcxmjs();
    int rounded = 0, checked = 0;
    for (int r = 1; r < sheet().Rows(); ++r) {
      if (vb::Val(Cell(r, MainSheet::QuotaNo)) <= 10000) continue;
      if (vb::Val(Cell(r, MainSheet::Quantity)) == 0) continue;
      SCOPED_TRACE(r);
      const auto a = analysis::AnalyseRow(app(), r);
      ASSERT_TRUE(a.has_value());
      const double q = a->quantity, total = a->lines[11];
      EXPECT_TRUE(OpenOn(r, [&](frmfenxq& w) {
        const ui::Grid& g = w.VSFlexGrid1.grid;
        const int last = g.Rows() - 1;
        ASSERT_EQ(g.TextMatrix(last, frmfenxq::kLine), "十一");
        double rowRounding = 0, unitRounding = 0;
        if (g.TextMatrix(last - 1, frmfenxq::kLabel) == "取整差额") {
          ++rounded;
          EXPECT_EQ(g.TextMatrix(last - 1, frmfenxq::kLine), "");
          rowRounding = vb::Val(g.TextMatrix(last - 1, frmfenxq::kRowFigure));
          unitRounding = vb::Val(g.TextMatrix(last - 1, frmfenxq::kUnitFigure));
        } else {
          EXPECT_EQ(g.TextMatrix(last - 1, frmfenxq::kLine), "十");
        }
        // Within half a unit of the last decimal shown (two for both here).
        EXPECT_NEAR(total + rowRounding, vb::Val(g.TextMatrix(last, frmfenxq::kRowFigure)),
                    0.005 + 1e-9);
        EXPECT_NEAR(total / q + unitRounding, vb::Val(g.TextMatrix(last, frmfenxq::kUnitFigure)),
                    0.005 + 1e-9);
      }));
      ++checked;
    }
    EXPECT_GT(checked, 0);
    // The example's amounts from rounded prices differ from the chain's.
    if (fromRounded == 1) {
      EXPECT_GT(rounded, 0);
    }
  }
  EXPECT_TRUE(host_.Messages().empty());
}

TEST_F(AnalyserTest, ARowThatIsNoQuotaRowIsRefused) {
  const int item = RowNamed("表土剥离");
  EXPECT_FALSE(OpenOn(item, [](frmfenxq&) {}));
  ASSERT_EQ(host_.Messages().size(), 1u);
  EXPECT_EQ(host_.Messages()[0].prompt, "当前行不是定额行。");
}

}  // namespace
