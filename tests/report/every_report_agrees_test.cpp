// Every figure of the sheet, the summary tables (01-1表, 2表, 3表, 3-1表,
// 3-2表, 03表) and the bill (附01, 附02) agrees, on screen, on paper and in
// the workbook, in every shape of project the shapes make: a heading is the
// sum of its lines, a row's parts make its 合计, a figure in two places is
// one figure, a fee line is its base times its rate. Each shape is a test of
// its own; each failure names the report, the row and the rule, and the
// run prints how many checks each report and rule took.

#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "common/mainsheet.h"
#include "part_rules.h"
#include "platform/vb.h"
#include "project_shapes.h"
#include "report/budget/table03.h"
#include "report/frmdywj.h"
#include "report_rules.h"

namespace {

class EveryReportAgrees : public ShapeFixture, public ::testing::WithParamInterface<std::string> {
 protected:
  void CheckShape(const shapes::Shape& shape) {
    rules::Ledger l;
    const rules::SheetModel s = rules::ReadSheet(app());
    rules::CheckSheet(s, l);
    rules::Between b;
    reporttest::InReportWindow(host_, app(), [&](frmdywj& w) {
      // 附01's and 附02's figures with two decimals or in whole yuan.
      w.Check12.SetValue(shape.twoDecimals ? 1 : 0);
      rules::Check2(app(), w, s, l);
      rules::Check3(app(), w, s, b, l);
      rules::Check03(app(), w, s, b, l);
      if (s.bill) {
        rules::CheckBill(app(), w, s, b, l);
        rules::CheckTotalPrice(app(), w, s, b, l);
      } else {
        rules::Check011(app(), w, s, l);
        rules::Check31(app(), w, s, b, l);
        rules::Check32(app(), w, s, b, l);
      }
      // A row's parts make its total beside the summary tables too.
      rules::Check311(app(), w, s, l);
      rules::Check14(app(), w, s, l);
      rules::Check04(app(), w, l);
      rules::Check11(app(), w, s, l);
      rules::Check05(app(), w, s, l);
    });
    rules::CheckBetween(s, b, l);
    std::cout << l.Matrix(shape.name);
    std::string all;
    for (const std::string& line : l.Findings()) all += line + "\n";
    EXPECT_TRUE(l.Findings().empty())
        << shape.what << ": " << l.Findings().size() << " figures disagree:\n"
        << all;
    for (const auto& m : host_.Messages()) ADD_FAILURE() << "message: " << m.prompt;
  }
};

TEST_P(EveryReportAgrees, OnScreenOnPaperAndInTheWorkbook) {
  const shapes::Shape& shape = shapes::Named(GetParam());
  ASSERT_TRUE(Make(shape));
  CheckShape(shape);
}

INSTANTIATE_TEST_SUITE_P(Shapes, EveryReportAgrees, ::testing::ValuesIn(shapes::Names()),
                         [](const auto& info) { return info.param; });

}  // namespace

namespace {

// Code 9998 (其他费用, 3 % of a row's labour, material and machines) stays
// in each part it is charged on, as the costing charges it and the fees on
// 人工费 take it: 03表's 人工费 is the row's labour resources and their 3 %,
// and no material.
using ReportShapes = ShapeFixture;

TEST_F(ReportShapes, TheSurchargeOfCode9998StaysInTheLabourItIsChargedOn) {
  ASSERT_TRUE(Make("Scratch"));
  int row = 0;
  for (int r = 1; r < sheet().Rows(); ++r)
    if (vb::Trim(Cell(r, MainSheet::QuotaNo)) == "17005") row = r;
  ASSERT_GT(row, 0);
  // 人工修筑田埂: 甲类工 0.5 and 乙类工 9.8 a 100 m, 3 % of them besides.
  const auto& p = app().pub;
  const double units = vb::Val(Cell(row, MainSheet::Quantity)) / 100;
  const double labour =
      (0.5 * p.ResourceBudgetPrice[1] + 9.8 * p.ResourceBudgetPrice[2]) * p.LabourFactor * units;
  ASSERT_GT(labour, 0);
  WithReport("03表  建筑安装工程费计算表", [&](frmdywj& w) {
    namespace t = report::table03;
    const ui::Grid& g = w.VSFlexGrid1.grid;
    EXPECT_NEAR(vb::Val(g.TextMatrix(row, t::kLabour)), labour * 1.03, 0.005);
    EXPECT_EQ(g.TextMatrix(row, t::kMaterial), "");
    EXPECT_NEAR(vb::Val(g.TextMatrix(row, t::kDirectWorks)), labour * 1.03, 0.01);
  });
}

}  // namespace
