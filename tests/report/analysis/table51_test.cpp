// 附21 主要材料需求数量及单价: the fixed list of main materials with the
// plain quota consumptions, mixes and machine shifts broken down.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "analysis_fixture.h"
#include "platform/vb.h"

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

// 块石 comes from 浆砌块石 alone (360 m3 × 108 / 100): a quota quantity of 0
// or none leaves that row out, rather than counting it as 100.
TEST_F(MainMaterials, ARowWithoutQuotaQuantityAddsNothing) {
  Calculated();
  struct Case {
    const char* quotaQuantity;
    const char* stone;
  };
  const Case cases[] = {{"100", "388.8"}, {"0", ""}, {"", ""}};
  ui::Grid& sheet = app().MainSheet();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quotaQuantity);
    for (int r = 1; r < sheet.Rows(); ++r)
      if (vb::Val(sheet.TextMatrix(r, MainSheet::RowId)) == 102)
        sheet.SetTextMatrix(r, MainSheet::QuotaQuantity, c.quotaQuantity);
    WithReport(kTitle, [&](frmdywj& w) {
      const ui::Grid& g = w.VSFlexGrid1.grid;
      EXPECT_EQ(g.TextMatrix(RowOf(g, "8、块石"), 2), c.stone);
      EXPECT_EQ(g.TextMatrix(RowOf(g, "  柴油"), 2), "723");  // the other rows still count
    });
  }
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

// The shipped library and example budget after F5: 附19 puts 粉煤灰 (80)
// under 掺合料 and 减水剂 (281) under 外加剂, and each fixed row of 附21
// reads the code the catalogue gives its material.
class ShippedMaterials : public MainMaterials {
 protected:
  void OpenExample() {
    namespace fs = std::filesystem;
    fs::copy(fs::path(QELMO_BUILT_HOME) / "sysdata", home_ / "sysdata",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    ASSERT_TRUE(Drglj(app()));
    app().pub.ProjectFilePath =
        (fs::path(QELMO_BUILT_HOME) / "示例文件夹" / "示例预算.qel").string();
    ASSERT_TRUE(main().Qddkwj());
    main().Gcxmjs();
  }
};

TEST_F(ShippedMaterials, ReportsFindTheirMaterialsAtTheirCodes) {
  OpenExample();
  ModPubVar& p = app().pub;
  // 790 holds both: 粉煤灰 52 kg and 减水剂 1.2 kg a m3.
  p.ResourceBudgetPrice[790] = 250;
  p.ResourceUsed[790] = 790;
  WithReport("附19  混凝土材料单价计算表", [&](frmdywj& w) {
    const ui::Grid& g = w.VSFlexGrid1.grid;
    const int r = RowOf(g, "C20混凝土 碎石二级配 掺粉煤灰 水泥32.5", 1);
    ASSERT_GT(r, 0);
    EXPECT_EQ(g.TextMatrix(r, 5), "52") << "掺合料";
    EXPECT_EQ(g.TextMatrix(r, 8), "1.2") << "外加剂";
  });
  const struct {
    const char* row;
    int code;
    const char* material;
    bool used;  // by the example
  } cases[] = {{"  钢管", 141, "钢管", false}, {"3、沥青", 103, "沥青", false},
               {"  原木", 202, "原木", false}, {"  板枋材", 204, "板枋材", true},
               {"  汽油", 165, "汽油", true},  {"  柴油", 278, "柴油", true},
               {"8、块石", 50, "块石", true}};
  WithReport(kTitle, [&](frmdywj& w) {
    const ui::Grid& g = w.VSFlexGrid1.grid;
    for (const auto& c : cases) {
      SCOPED_TRACE(c.row);
      EXPECT_NE(p.CatalogueName[c.code].find(c.material), std::string::npos)
          << p.CatalogueName[c.code];
      const int r = RowOf(g, c.row);
      ASSERT_GT(r, 0);
      // A material the example does not use has neither quantity nor price.
      EXPECT_EQ(g.TextMatrix(r, 2).empty(), !c.used);
      EXPECT_EQ(g.TextMatrix(r, 3), c.used ? vb::CStr(p.ResourceBudgetPrice[c.code]) : "");
    }
  });
  EXPECT_EQ(p.CatalogueName[1319], "") << "生石灰's code stays free";
}

}  // namespace
