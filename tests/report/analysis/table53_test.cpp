// 附23 工料机用量费用汇总表 on the fixture budget after the calculation: its
// figures agree with the costing, and its layout pages the table.

#include <gtest/gtest.h>

#include "analysis_fixture.h"

namespace {

constexpr const char* kTitle = "附23  工料机用量费用汇总表";

class ResourceSummary : public AnalysisFixture {};

TEST_F(ResourceSummary, AgreesWithTheCalculation) {
  Calculated();
  const auto& p = app().pub;
  WithReport(kTitle, [&](frmdywj& w) {
    const ui::Grid& g = w.VSFlexGrid1.grid;
    ExpectGolden("analysis/table53.grid", ui::DumpGrid(g));
    auto amount = [&](const char* key) { return vb::Val(g.TextMatrix(RowOf(g, key), 5)); };
    // 五 is 一 + 二 + 三 as printed, the direct works total but for cents of
    // rounding.
    EXPECT_NEAR(amount("五"), amount("一") + amount("二") + amount("三"), 0.0049);
    EXPECT_NEAR(amount("五"), p.TotalDirectWorks, 0.05);
    const std::pair<const char*, double> fees[] = {{"六", p.TotalMeasures},
                                                   {"七", p.TotalIndirect},
                                                   {"八", p.TotalProfit},
                                                   {"九", p.TotalTax}};
    for (const auto& [key, total] : fees) EXPECT_NEAR(amount(key), total, 0.005) << key;
    // 十一: the quota rows' amounts on the sheet and the unit-price row
    // (120 × 85.5).
    EXPECT_NEAR(amount("十"), 10260, 0.005);
    double amounts = 0;
    for (int r = 1; r < app().MainSheet().Rows(); ++r)
      if (vb::Val(app().MainSheet().TextMatrix(r, MainSheet::QuotaNo)) > 10000)
        amounts += vb::Val(app().MainSheet().TextMatrix(r, MainSheet::Amount));
    EXPECT_NEAR(amount("十一"), amounts + 10260, 0.005);
    EXPECT_NEAR(amount("十一"), p.WorksCostExclUnitPriceRows + 10260, 0.05);
    EXPECT_EQ(w.Label3.Caption(), "共 2 页");
  });
}

// The quantities take the multipliers of the nearest level row above, a
// text row between them changing nothing; a 0 in the record keeps 1.
// 甲类工: 10001 2×12.5×1.1 = 27.5, 20001 0.5×30×1.1 = 16.5, 30001 10×3.6 = 36,
// 40001 5×0.5 = 2.5; the equipment row's priced entries count nothing.
// 挖掘机: 20001 0.4×30×1.2 = 14.4, 40001 0.1×0.5 = 0.05. 276: 40001 2×0.5.
TEST_F(ResourceSummary, QuantitiesTakeTheCalculationsMultipliers) {
  Calculated();
  WithReport(kTitle, [&](frmdywj& w) {
    const ui::Grid& g = w.VSFlexGrid1.grid;
    const std::pair<const char*, const char*> cases[] = {
        {"1", "82.5"}, {"1010", "14.45"}, {"1020", "7.2"}, {"50", "388.8"}, {"276", "1"}};
    for (const auto& [code, quantity] : cases) {
      const int r = RowOf(g, code);
      ASSERT_GT(r, 0) << code;
      EXPECT_EQ(g.TextMatrix(r, 3), quantity) << code;
    }
    // Percentage codes show an amount only.
    for (const char* code : {"9", "274", "502", "9904", "9998"}) {
      const int r = RowOf(g, code);
      ASSERT_GT(r, 0) << code;
      EXPECT_EQ(g.TextMatrix(r, 3), "") << code;
      EXPECT_EQ(g.TextMatrix(r, 4), "") << code;
      EXPECT_NE(g.TextMatrix(r, 5), "") << code;
    }
  });
}

// 浆砌块石 prices 块石 and 甲类工 at its own 66 and 35 (乙类工 at 20, the
// project's price): each line's quantity × price is what the costing charges,
// a resource priced both ways gets a line for each price, and the sections
// still add up to F5's direct works.
TEST_F(ResourceSummary, ARowsOwnPricesAreChargedAsTheCalculationChargesThem) {
  Calculated();
  ui::Grid& sheet = app().MainSheet();
  for (int r = 1; r < sheet.Rows(); ++r)
    if (vb::Val(sheet.TextMatrix(r, MainSheet::RowId)) == 102)
      sheet.SetTextMatrix(r, MainSheet::BudgetPrice, "50,66,1,35,2,20");
  main().Gcxmjs();
  const auto& p = app().pub;
  WithReport(kTitle, [&](frmdywj& w) {
    const ui::Grid& g = w.VSFlexGrid1.grid;
    std::vector<std::string> lines;
    for (int r = 1; r < RowOf(g, "四"); ++r)
      for (const char* code : {"1", "2", "50"})
        if (g.TextMatrix(r, 0) == code) lines.push_back(RowText(g, r));
    const std::vector<std::string> expected{
        "1|甲类工|工日|46.5|30|1395|", "1|甲类工|工日|36|35|1260|", "2|乙类工|工日|455|20|9100|",
        "50|块石|m3|388.8|66|25660.8|"};
    EXPECT_EQ(lines, expected);
    auto amount = [&](const char* key) { return vb::Val(g.TextMatrix(RowOf(g, key), 5)); };
    EXPECT_NEAR(amount("一") + amount("二") + amount("三"), p.TotalDirectWorks, 0.05);
  });
  EXPECT_DOUBLE_EQ(p.ResourceBudgetPrice[50], 60);
  EXPECT_DOUBLE_EQ(p.ResourceBudgetPrice[1], 30);
}

TEST_F(ResourceSummary, AProjectWithoutResourcesKeepsThePresetRowsAboveSectionFour) {
  ASSERT_TRUE(Drglj(app()));
  app().pub.ProjectKind = 1;
  app().pub.ResourcesScreened = 1;
  WithReport(kTitle, [&](frmdywj& w) {
    const ui::Grid& g = w.VSFlexGrid1.grid;
    EXPECT_EQ(RowText(g, 1), "一|人工|元||||");
    for (int r = 2; r <= 17; ++r) EXPECT_EQ(RowText(g, r), "||||||") << r;
    EXPECT_EQ(RowText(g, 18), "四|其他|元||||");
    EXPECT_EQ(RowText(g, 19), "1|不变费用及养路税费|元||1||");
    EXPECT_EQ(g.Rows(), 27);
    EXPECT_EQ(RowText(g, 26), "十一|建筑安装工程费|元||||");
  });
}

// Sheets of 31 rows in a table of 32 rows; the header is the layout's own.
TEST_F(ResourceSummary, LayoutPagesThirtyOneRowsASheet) {
  auto fill = [](int rows) {
    return [rows](frmdywj& w) {
      ui::Grid& g = w.VSFlexGrid1.grid;
      g.SetCols(7);
      g.SetRows(rows);
      for (int r = 1; r < rows; ++r)
        g.SetRowTexts(r, {std::to_string(r), "资源" + std::to_string(r), "t", "1.5", "2", "3"});
    };
  };
  const struct {
    int rows, sheet;
    bool a3;
    const char* golden;
  } cases[] = {{40, 2, false, "analysis/ylbg53_sheet2.txt"},
               {40, 0, true, "analysis/ylbg53_sheet1_a3.txt"},
               {20, 3, false, "analysis/ylbg53_past_end.txt"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.golden);
    ExpectGolden(c.golden, LayoutDump(53, "ylbg53", c.sheet, c.a3, fill(c.rows)));
    frmdyyl& v = *lastPreview_;
    const int first = c.sheet == 2 ? 32 : 1;
    EXPECT_EQ(v.vp.doc.Blocks().size() > 0, true);
    if (c.rows == 40) {
      EXPECT_EQ(v.Text1.Text(), std::to_string(std::max(1, c.sheet)));
      EXPECT_EQ(TableText(v, 2, 1), std::to_string(first));
    } else {
      EXPECT_EQ(TableText(v, 2, 1), "");
    }
  }
}

}  // namespace
