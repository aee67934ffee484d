// 附17 工料机预算价格表 and 附13 机械台班单价分析表: the prices the
// calculation set, and each machine's shift split into its costs.

#include <gtest/gtest.h>

#include "analysis_fixture.h"

namespace {

class PriceTables : public AnalysisFixture {};

TEST_F(PriceTables, BudgetPricesListEveryPricedCodeWithTheRoadFee) {
  Calculated();
  const struct {
    bool twoDecimals;
    const char* concrete;
    const char* flyAsh;
  } cases[] = {{false, "178.64", "0.2"}, {true, "178.64", "0.20"}};
  for (const auto& c : cases) {
    WithReport("附17  工料机预算价格表", [&](frmdywj& w) {
      w.Check19.SetValue(c.twoDecimals ? 1 : 0);
      w.Combo11_Click();
      const ui::Grid& g = w.VSFlexGrid1.grid;
      if (!c.twoDecimals) ExpectGolden("analysis/table47.grid", ui::DumpGrid(g));
      EXPECT_EQ(g.TextMatrix(RowOf(g, "600"), 3), c.concrete);
      EXPECT_EQ(g.TextMatrix(RowOf(g, "80"), 3), c.flyAsh);
      EXPECT_EQ(RowText(g, RowOf(g, "1020")).substr(0, 1), "1");
      EXPECT_EQ(g.TextMatrix(RowOf(g, "1020"), 4), "养税:35.2");
      EXPECT_EQ(g.TextMatrix(RowOf(g, "1010"), 4), "");
    });
  }
}

// 挖掘机: 200 fixed, 2 × 25 labour, 60 × 5 diesel; 自卸汽车: 100 fixed, 25
// labour, 30 × 6 petrol and its road fee alone under 其 他.
TEST_F(PriceTables, MachineShiftsSplitIntoTheirCosts) {
  Calculated();
  WithReport("附13  机械台班单价分析表", [&](frmdywj& w) {
    const ui::Grid& g = w.VSFlexGrid1.grid;
    ExpectGolden("analysis/table40.grid", ui::DumpGrid(g));
    EXPECT_EQ(RowText(g, 2), "1|挖掘机 1m3|550|200|50||300|");
    EXPECT_EQ(RowText(g, 3), "2|自卸汽车 5t|340.2|100|25|180||35.2");
  });
}

// The percentages among the machine codes (其他机械费, 其他费用 at 1 %) have
// no shift to split: 附13 lists neither, as 11表 does not.
TEST_F(PriceTables, APercentageIsNoMachineShift) {
  Calculated();
  for (int code : {9904, 9998}) {
    app().pub.ResourceBudgetPrice[code] = 1;
    app().pub.ResourceExists[code] = static_cast<int16_t>(code);
  }
  WithReport("附13  机械台班单价分析表", [&](frmdywj& w) {
    const ui::Grid& g = w.VSFlexGrid1.grid;
    for (int r = 2; r < g.Rows(); ++r) {
      EXPECT_NE(g.TextMatrix(r, 1), "其他机械费") << r;
      EXPECT_NE(g.TextMatrix(r, 1), "其他费用") << r;
    }
    EXPECT_EQ(RowText(g, g.Rows() - 1).substr(0, 2), "2|");
  });
}

TEST_F(PriceTables, ANamelessMachineIsASupplementaryOneInDarkBlue) {
  Calculated();
  app().pub.ResourceName[1020] = " ";
  WithReport("附13  机械台班单价分析表", [&](frmdywj& w) {
    const ui::Grid& g = w.VSFlexGrid1.grid;
    EXPECT_EQ(g.TextMatrix(3, 1), "补充机械1020");
    EXPECT_NE(ui::DumpGrid(g).find("3,1 fore=#C00000"), std::string::npos) << ui::DumpGrid(g);
  });
}

TEST_F(PriceTables, LayoutsDrawTheirSheetsWindows) {
  auto rows = [](int cols, int header, int count) {
    return [=](frmdywj& w) {
      ui::Grid& g = w.VSFlexGrid1.grid;
      g.SetCols(cols);
      g.SetRows(count);
      if (header == 2)
        g.SetRowTexts(1, {"序号", "机械", "价", "一类", "人 工", "汽 油", "柴 油", "其 他"});
      for (int r = header; r < count; ++r)
        g.SetRowTexts(r, {"R" + std::to_string(r), "名称", "t", "1"});
    };
  };
  const struct {
    int id;
    const char* layout;
    int sheet;
    bool a3;
    int cols, header, rows;
    int tableRow;
    const char* text;
    const char* golden;
  } cases[] = {
      {47, "ylbg47", 2, false, 5, 1, 41, 2, "R32", "analysis/ylbg47_sheet2.txt"},
      {40, "ylbg40", 2, true, 8, 2, 33, 3, "R31", "analysis/ylbg40_sheet2_a3.txt"},
      {40, "ylbg40", 1, false, 8, 2, 33, 31, "R30", "analysis/ylbg40_sheet1.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.golden);
    ExpectGolden(c.golden,
                 LayoutDump(c.id, c.layout, c.sheet, c.a3, rows(c.cols, c.header, c.rows)));
    EXPECT_EQ(TableText(*lastPreview_, c.tableRow, 1), c.text);
  }
  EXPECT_EQ(TableText(*lastPreview_, 2, 5), "人 工");
  EXPECT_EQ(TableText(*lastPreview_, 1, 3), "台班单价\r\n（元）");
}

}  // namespace
