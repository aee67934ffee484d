// 附21 主要材料需求数量及单价: the fixed list of main materials with the
// plain quota consumptions, mixes and machine shifts broken down.

#include <gtest/gtest.h>

#include "analysis_fixture.h"

namespace {

constexpr const char* kTitle = "附21  主要材料需求数量及单价";

class MainMaterials : public AnalysisFixture {};

// Section multipliers play no part. 汽油: 自卸汽车 0.2×30 = 6 shifts × 30 kg;
// 柴油: 挖掘机 0.4×30 + 0.1×0.5 = 12.05 shifts × 60 kg; 中砂 and 碎石 from
// 0.51 m3 of concrete; 0.025 t of rebar rounds up to 0.03.
TEST_F(MainMaterials, GathersQuantitiesThroughMixesAndMachines) {
  Calculated();
  WithReport(kTitle, [&](frmdywj& w) {
    const ui::Grid& g = w.VSFlexGrid1.grid;
    ExpectGolden("analysis/table51.grid", ui::DumpGrid(g));
    const std::pair<const char*, const char*> cases[] = {
        {"  425#水泥", "0.05|320"}, {"  Ⅰ级钢筋", "0.03|3900"}, {"  汽油", "180|6"},
        {"  柴油", "723|5"},        {"  中砂", "0.26|50"},      {"  碎石 20mm", "0.41|55"},
        {"8、块石", "388.8|60"},    {"  钢绞线", "|"},          {"9、生石灰", "|"}};
    for (const auto& [name, figures] : cases) {
      const int r = RowOf(g, name);
      ASSERT_GT(r, 0) << name;
      EXPECT_EQ(g.TextMatrix(r, 2) + "|" + g.TextMatrix(r, 3), figures) << name;
    }
    EXPECT_EQ(g.Rows(), 26);
    EXPECT_EQ(w.Label1.Caption(), "第1页  共1页");
    EXPECT_EQ(w.Combo6.Text(), "10");
  });
}

TEST_F(MainMaterials, LayoutDrawsThirtyOneRowsASheet) {
  const std::string dump = LayoutDump(51, "ylbg51", 2, true, [](frmdywj& w) {
    ui::Grid& g = w.VSFlexGrid1.grid;
    g.SetCols(5);
    g.SetRows(43);
    for (int r = 1; r < 43; ++r) g.SetRowTexts(r, {"材料" + std::to_string(r), "吨", "1.5", "300"});
  });
  ExpectGolden("analysis/ylbg51_sheet2_a3.txt", dump);
  frmdyyl& v = *lastPreview_;
  EXPECT_EQ(TableText(v, 2, 1), "材料32");
  EXPECT_EQ(TableText(v, 12, 1), "材料42");
  EXPECT_EQ(TableText(v, 13, 1), "");
}

}  // namespace
