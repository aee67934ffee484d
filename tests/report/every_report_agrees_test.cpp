// Every figure of the sheet and of the reports the catalogue lists for the
// project's kind agrees, on screen, on paper and in the workbook, in every
// shape of project the shapes make: a heading is the sum of its lines, a
// row's parts make its 合计, a figure in two places is one figure, a fee line
// is its base times its rate. The walker (every_report.h) takes the reports
// from the catalogue; this suite walks the summary and bill tables,
// AnalysisFigures the unit-price, analysis, resource and price tables. Each
// shape is a test of its own; each failure names the report, the row and the
// rule, and the run prints how many checks each report and rule took.

#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "common/mainsheet.h"
#include "every_report.h"
#include "platform/vb.h"
#include "project_shapes.h"
#include "report/budget/table03.h"
#include "report/frmdywj.h"
#include "report/report_catalogue.h"
#include "report_rules.h"

namespace {

class EveryReportAgrees : public ShapeFixture, public ::testing::WithParamInterface<std::string> {
 protected:
  void CheckShape(const shapes::Shape& shape) {
    rules::Ledger l;
    rules::CheckReports(app(), host_, l, rules::Reach::Summaries);
    std::cout << l.Matrix(shape.name);
    rules::ExpectNoFindings(shape.what, l.Findings());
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

// Each finding left open for another line of work is still found in some
// shape over the whole catalogue: one that went with its mend is taken off
// the list, so that it cannot hide a new fault of its kind.
TEST_F(ShapeFixture, OpenFindingsAreStillFound) {
  std::vector<std::string> all;
  for (const std::string& name : shapes::Names()) {
    ASSERT_TRUE(Make(name));
    rules::Ledger l;
    rules::CheckEveryReport(app(), host_, l);
    all.insert(all.end(), l.Findings().begin(), l.Findings().end());
  }
  for (const std::string& stale : rules::StaleOpenFindings(all))
    ADD_FAILURE() << "no longer found, take it off the open findings: " << stale;
}

// Every report of the catalogue has a check of its figures, or says in its
// registration why it prints none; a report added without one fails here
// by its title, whatever project the shapes make.
TEST(EveryReportRegistered, EachReportOfTheCatalogueHasItsRule) {
  for (const report::ReportEntry& e : report::ReportCatalogue()) {
    const auto it = rules::Registered().find(e.id);
    EXPECT_TRUE(it != rules::Registered().end() &&
                (it->second.table || !it->second.noFigures.empty()))
        << e.title << ": no rule covers its figures";
  }
}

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
