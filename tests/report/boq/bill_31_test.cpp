// 附11 综合费率计算表: the fees of every priced quota row in yuan, costed as
// F5 costs them, summed per item and in total, and its landscape sheets.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bill_fixture.h"
#include "platform/vb.h"
#include "project/fee_charges.h"
#include "report/report_kit.h"

namespace {

using billtest::Quota;
using billtest::Row;

class Bill31 : public billtest::BillFixture {};

TEST_F(Bill31, SheetsHold29RowsAndAnEmptyProjectHasItsTotalRow) {
  struct Case {
    int quotas;
    int rows, sheets;
  };
  for (const Case& k : {Case{0, 3, 1}, Case{27, 30, 1}, Case{28, 31, 2}}) {
    SCOPED_TRACE(k.quotas);
    std::vector<Row> rows;
    if (k.quotas) rows.push_back({.item = "1", .name = "挖土"});
    for (int i = 1; i < k.quotas; ++i) rows.push_back(Quota("10001", ""));
    Sheet(rows);
    Build(31);
    EXPECT_EQ(Window().VSFlexGrid1.grid.Rows(), k.rows);
    EXPECT_EQ(app().pub.ReportPaging[1], k.sheets);
    EXPECT_EQ(Cell(k.rows - 1, 1), "合  计");
    EXPECT_EQ(Cell(k.rows - 1, 7), "");
  }
}

TEST_F(Bill31, GroupRowsAreLabelledByTheirNumbers) {
  struct Case {
    int kind;
    Row group;
    const char* label;
  };
  const Case cases[] = {
      {3, {.item = "2", .section = "03", .name = "挖土"}, "203"},
      {1, {.section = "2", .name = "挖土"}, "节2"},
      {1, {.part = "一", .item = "3", .name = "挖土"}, "目3"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    Sheet({k.group, Quota("10001", ""), Quota("10002 换", "")});
    app().pub.ProjectKind = static_cast<int16_t>(k.kind);
    Window().Check7.SetValue(0);
    Build(31);
    EXPECT_EQ(Column(0), (std::vector<std::string>{k.label, "10001", "10002 换", "", ""}));
    EXPECT_EQ(Column(10), (std::vector<std::string>{"", "18", "18", "", ""}));
    Window().Check7.SetValue(1);
    Build(31);
    EXPECT_EQ(Cell(2, 0), "");
  }
}

class Bill31Calculated : public billtest::CalculatedBill {};

TEST_F(Bill31Calculated, FeesAreThoseOfTheCalculationRowByRow) {
  Window().Check7.SetValue(0);
  Build(31);
  const ui::Grid& g = Window().VSFlexGrid1.grid;
  const ModPubVar& p = app().pub;
  const ui::Grid& s = sheet();
  // The quota rows of the sheet in order, as the table lists them.
  std::vector<int> quotas;
  for (int r = 1; r < s.Rows() - 1; ++r)
    if (vb::Val(s.TextView(r, MainSheet::QuotaNo)) > 10000) quotas.push_back(r);
  auto cents = [](double hundredths) { return vb::Int(hundredths + 0.50001) / 100; };
  auto column = [&](const char* heading) {
    for (int c = 0; c < g.Cols(); ++c)
      if (g.TextMatrix(0, c) == heading) return c;
    return -1;
  };
  const int measures = column("Σ措施费合计"), indirect = column("Σ间接费合计");
  ASSERT_GT(measures, 0);
  ASSERT_GT(indirect, measures);
  size_t q = 0;
  int installs = 0;
  for (int r = 1; r < g.Rows(); ++r) {
    if (g.TextView(r, g.Cols() - 1) != "18") continue;
    ASSERT_LT(q, quotas.size());
    const int row = quotas[q++];
    EXPECT_EQ(g.TextMatrix(r, 0), s.TextMatrix(row, MainSheet::QuotaNo));
    const int category = static_cast<int>(vb::Val(s.TextView(row, MainSheet::FeeCategory)));
    installs += category == 7;
    ASSERT_TRUE(report::CostQuotaRow(app(), row));
    std::vector<double> f(18);
    const std::string line = p.FeeCategoryRateLines[category];
    size_t at = 0;
    for (int i = 1; i <= 17 && at != std::string::npos; ++i) {
      f[static_cast<size_t>(i)] = vb::Val(line.substr(at));
      at = line.find(',', at);
      if (at != std::string::npos) ++at;
    }
    // Each part on the base the costing charges it on: an installation
    // row's 临时设施费 on 人工费 (but for unpriced materials), its 间接费
    // on 人工费; each part a share of its total's cents.
    const calc::RowCharges c = calc::ChargesOfRow(app(), row);
    const double base = c.measuresOnLabourRate != 0 ? p.RowCostLabour : p.RowCostDirectWorks;
    const double base12 = category == 7 ? p.RowCostLabour : p.RowCostDirectTotal;
    SCOPED_TRACE("row " + std::to_string(row));
    EXPECT_NEAR(vb::Val(g.TextView(r, 2)), base * f[1] / 100, 0.01);
    EXPECT_NEAR(vb::Val(g.TextView(r, 3)), p.RowCostDirectWorks * f[2] / 100, 0.01);
    EXPECT_EQ(vb::Val(g.TextView(r, measures)), cents(p.RowCostMeasures * 100));
    EXPECT_NEAR(vb::Val(g.TextView(r, measures + 1)), base12 * f[12] / 100, 0.01);
    EXPECT_EQ(vb::Val(g.TextView(r, indirect)), cents(p.RowCostIndirect * 100));
    double parts = 0;
    for (int k = 2; k < measures; ++k) parts += vb::Val(g.TextView(r, k));
    EXPECT_NEAR(parts, vb::Val(g.TextView(r, measures)), 1e-9);
  }
  EXPECT_EQ(q, quotas.size());
  EXPECT_GT(installs, 0);
  // The totals are F5's, row cents aside.
  const int total = g.Rows() - 1;
  EXPECT_NEAR(vb::Val(g.TextView(total, measures)), p.TotalMeasures, 0.01 * quotas.size());
  EXPECT_NEAR(vb::Val(g.TextView(total, indirect)), p.TotalIndirect, 0.01 * quotas.size());
}

TEST_F(Bill31Calculated, SheetsDrawOnA4AndA3AsBefore) {
  const std::string before = SavedBytes();
  app().pub.ProjectModified = 0;
  for (bool a3 : {false, true}) {
    frmdywj& w = Build(31);
    (a3 ? w.Option15 : w.Option14).SetValue(true);
    ExpectGolden(std::string("boq/bill_31_") + (a3 ? "a3" : "a4") + ".txt", Draw("ylbg31", 1));
    EXPECT_EQ(TableCell(6, 1), Cell(1, 0));
  }
  EXPECT_EQ(app().pub.ProjectModified, 0);
  EXPECT_EQ(SavedBytes(), before);
}

}  // namespace
