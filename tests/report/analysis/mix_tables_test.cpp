// 附18 混凝土砂浆单价分析表 and 附19 混凝土材料单价计算表: the priced mixes
// with their nine materials, the compositions read and never stored.

#include <gtest/gtest.h>

#include "analysis_fixture.h"

namespace {

class MixTables : public AnalysisFixture {};

TEST_F(MixTables, AnalysisListsEachMaterialOfAMixWithItsAmount) {
  Calculated();
  WithReport("附18  混凝土砂浆单价分析表", [&](frmdywj& w) {
    const ui::Grid& g = w.VSFlexGrid1.grid;
    ExpectGolden("analysis/table48.grid", ui::DumpGrid(g));
    EXPECT_EQ(RowText(g, 1),
              "|C20混凝土  预算价：178.64元|C20混凝土  预算价：178.64元|C20混凝土  "
              "预算价：178.64元|C20混凝土  预算价：178.64元|C20混凝土  预算价：178.64元|");
    EXPECT_EQ(RowText(g, 2), "190|水泥 32.5|t|0.3|300|90|");
    EXPECT_EQ(RowText(g, 7), "186|水|m3|0.17|2|0.34|");
    EXPECT_EQ(RowText(g, 10), "41|电|kW·h|1|0.8|0.8|");
    EXPECT_EQ(g.Rows(), 12);  // header, heading, nine materials, the empty row
    EXPECT_FALSE(w.Option15.Enabled());
    EXPECT_EQ(w.Text3.Text(), "1100");
  });
}

// A mix priced one cent off the cents of its lines (the price rounds their
// unrounded sum) shows that cent as 尾差, and its lines add up to its price;
// a price further off is no rounding and gets no such line.
TEST_F(MixTables, TheCentTheLinesLeaveOfTheMixPriceIsItsTail) {
  Calculated();
  const struct {
    double price;
    std::string tail;  // the 尾差 line's amount; empty: none
  } cases[] = {{178.63, "-0.01"}, {178.65, "0.01"}, {178.64, ""}, {170, ""}};
  for (const auto& c : cases) {
    app().pub.ResourceBudgetPrice[600] = c.price;
    WithReport("附18  混凝土砂浆单价分析表", [&](frmdywj& w) {
      const ui::Grid& g = w.VSFlexGrid1.grid;
      const int tail = RowOf(g, "尾差", 1);
      if (c.tail.empty()) {
        EXPECT_LT(tail, 0) << c.price;
        return;
      }
      ASSERT_GT(tail, 0) << c.price;
      EXPECT_EQ(g.TextMatrix(tail, 5), c.tail);
      double lines = 0;
      for (int r = 2; r <= tail; ++r) lines += vb::Val(g.TextMatrix(r, 5));
      EXPECT_NEAR(lines, c.price, 1e-9);
    });
  }
}

TEST_F(MixTables, CalculationTableClassesTheMaterialsOfEachMix) {
  Calculated();
  WithReport("附19  混凝土材料单价计算表", [&](frmdywj& w) {
    const ui::Grid& g = w.VSFlexGrid1.grid;
    ExpectGolden("analysis/table49.grid", ui::DumpGrid(g));
    EXPECT_EQ(RowText(g, 2), "1|C20混凝土|水泥 32.5|碎石 20mm|0.3|20|0.5|0.8|1.5|0.17|178.64");
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(w.Combo6.Text(), "8");
  });
}

// A used mix whose line the project lacks is read from the mix table for
// the report only: the project keeps no line it did not have.
TEST_F(MixTables, AMixLineFromTheTableIsNotStoredInTheProject) {
  Calculated();
  app().pub.MixComposition[600 - ModPubVar::MixOffset].clear();
  const std::pair<const char*, int> reports[] = {{"附18  混凝土砂浆单价分析表", 1},
                                                 {"附19  混凝土材料单价计算表", 2}};
  for (const auto& report : reports) {
    const char* title = report.first;
    const int row = report.second;
    WithReport(title, [&](frmdywj& w) {
      EXPECT_EQ(w.VSFlexGrid1.grid.TextMatrix(row, 1).rfind("C20混凝土", 0), 0u) << title;
    });
    EXPECT_EQ(app().pub.MixComposition[600 - ModPubVar::MixOffset], "") << title;
  }
}

TEST_F(MixTables, AnalysisLayoutSpansTheHeadingOverFiveColumns) {
  const std::string dump = LayoutDump(48, "ylbg48", 2, false, [](frmdywj& w) {
    ui::Grid& g = w.VSFlexGrid1.grid;
    g.SetCols(7);
    g.SetRows(40);
    for (int r = 1; r < 40; ++r) {
      const std::string h = "M" + std::to_string(r) + "砂浆  预算价：130.6元";
      if (r % 10 == 2)
        g.SetRowTexts(r, {"", h, h, h, h, h, ""});
      else
        g.SetRowTexts(r, {"190", "水泥", "t", "0.25", "300", "75", ""});
    }
  });
  ExpectGolden("analysis/ylbg48_sheet2.txt", dump);
  frmdyyl& v = *lastPreview_;
  // Report row 32 (a heading) opens sheet 2.
  EXPECT_EQ(TableText(v, 2, 2), "M32砂浆  预算价：130.6元");
  EXPECT_EQ(TableText(v, 9, 1), "190");
  EXPECT_EQ(TableText(v, 10, 1), "");
}

TEST_F(MixTables, CalculationLayoutDrawsTwentyNineMixesASheetUnderTwoHeaderRows) {
  for (const bool a3 : {false, true}) {
    const std::string dump = LayoutDump(49, "ylbg49", 2, a3, [](frmdywj& w) {
      ui::Grid& g = w.VSFlexGrid1.grid;
      g.SetCols(11);
      g.SetRows(40);
      g.SetRowTexts(0, {"编号", "混凝土标号", "水泥\r\n强度\r\n等级", "级配", "预  算  量"});
      g.SetRowTexts(1, {"编号", "混凝土标号", "水泥\r\n强度\r\n等级", "级配", "水泥\r\n(kg)"});
      for (int r = 2; r < 40; ++r)
        g.SetRowTexts(
            r, {std::to_string(r - 1), "C" + std::to_string(r) + "混凝土", "32.5", "二级", "300"});
    });
    ExpectGolden(a3 ? "analysis/ylbg49_sheet2_a3.txt" : "analysis/ylbg49_sheet2.txt", dump);
    frmdyyl& v = *lastPreview_;
    EXPECT_EQ(TableText(v, 3, 1), "30");
    EXPECT_EQ(TableText(v, 11, 1), "38");
    EXPECT_EQ(TableText(v, 12, 1), "");
    EXPECT_EQ(TableText(v, 2, 3), "水泥\r\n强度\r\n等级");
  }
}

}  // namespace
