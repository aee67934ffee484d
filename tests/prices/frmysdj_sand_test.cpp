// The sand grade commands of the mix grid's menu.

#include <gtest/gtest.h>

#include <string>

#include "../project/project_fixture.h"
#include "common/modpubvar.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "prices/frmysdj.h"
#include "project/calc_screening.h"
#include "project/project_file.h"
#include "project/resource_catalogue.h"
#include "quota/supplementary_files.h"

namespace {

using namespace prices;

class SandGradeTest : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    ResetProjectVariables(app().pub);
    app().pub.FixedCostFactor = 1;
    Resource(186, "水", "m3", 0.5);
    Resource(190, "水泥", "t", 300);
    Resource(350, "粗砂", "m3", 50);
    Resource(351, "中砂", "m3", 55);
    Resource(352, "细砂", "m3", 60);
    Resource(353, "特细砂", "m3", 65);
    Resource(360, "碎石", "m3", 40);
    Resource(12, "钢筋", "t", 4000);
    Write(quota::kSupplementaryMachineFile, {});
    Write(quota::kMachineTable, {});
    Write(kMixTableFile, {});
    Write("sysdata\\dhsjz\\参考价.ckj", {});
  }
  void Resource(int c, const char* name, const char* unit, double budget) {
    auto& p = app().pub;
    p.ResourceExists[c] = static_cast<int16_t>(c);
    p.ResourceName[c] = name;
    p.ResourceUnit[c] = unit;
    p.ResourceBudgetPrice[c] = budget;
  }
  // The window over one mix of composition `line`, with that mix current.
  ui::Grid& OpenMix(const std::string& line) {
    auto& p = app().pub;
    p.ResourceUsed[560] = 560;
    Resource(560, "砂浆", "m3", 0);
    p.MixComposition[560 - ModPubVar::MixOffset] = line;
    frmysdj& f = app().Frmysdj();
    host_.Load(f);
    auto& g = f.MixPriceGrid();
    for (int r = 1; r < g.Rows(); ++r)
      if (vb::Val(g.TextMatrix(r, mix::Code)) == 560) row_ = r;
    EXPECT_GT(row_, 0);
    g.SetRowCol(row_, mix::Code);
    p.ProjectModified = 0;
    p.ResourcesScreened = 1;
    host_.ClearRecords();
    return g;
  }
  // Picks `menu` from the mix row's pop-up, as a right click does.
  void Choose(const std::string& menu) {
    auto& g = app().Frmysdj().MixPriceGrid();
    host_.QueuePopupChoice(menu);
    g.SetMouseCell(row_, mix::Name);
    g.MouseUp(2, 0, 0, 0);
  }
  std::string Pairs() {
    auto& g = app().Frmysdj().MixPriceGrid();
    std::string s;
    for (int k = 1; k <= mix::Pairs; ++k) {
      const std::string c = g.TextMatrix(row_, 2 * k + 1);
      if (!c.empty()) s += c + ":" + g.TextMatrix(row_, 2 * k + 2) + ";";
    }
    return s;
  }
  std::string Composition() { return app().pub.MixComposition[560 - ModPubVar::MixOffset]; }
  std::string Shown() {
    return app().Frmysdj().MixPriceGrid().TextMatrix(row_, mix::BudgetPrice);
  }

  int row_ = 0;
};

TEST_F(SandGradeTest, ConversionAndRestoreScaleTheQuantitiesBothWays) {
  struct Case {
    const char* menu;
    const char* converted;
  };
  // Water and cement by A, the sand by S, stone by G; other codes stay.
  for (const Case& c : {Case{"menucgz", "186:0.321;351:0.49;360:0.882;12:0.1;"},
                        Case{"menucgx", "186:0.33;352:0.48;360:0.873;12:0.1;"},
                        Case{"menucgtx", "186:0.348;353:0.45;360:0.855;12:0.1;"}}) {
    SCOPED_TRACE(c.menu);
    OpenMix("560,砂浆,186,.3,350,.5,360,.9,12,.1,-1");
    Choose(c.menu);
    EXPECT_EQ(c.converted, Pairs());
    Choose("menuhycs");
    EXPECT_EQ("186:0.3;350:0.5;360:0.9;12:0.1;", Pairs());
    EXPECT_EQ("560,砂浆,186,.3,350,.5,360,.9,12,.1,-1", Composition());
    host_.Unload(app().Frmysdj());
  }
}

TEST_F(SandGradeTest, ConversionRepricesStoresAndListsTheNewSand) {
  OpenMix("560,砂浆,350,.5,190,.3,-1");
  Choose("menucgx");
  EXPECT_EQ("352:0.48;190:0.33;", Pairs());
  EXPECT_EQ("560,砂浆,352,.48,190,.33,-1", Composition());
  // 0.48 × 60 + 0.33 × 300
  EXPECT_DOUBLE_EQ(127.8, app().pub.ResourceBudgetPrice[560]);
  EXPECT_EQ("127.8", Shown());
  EXPECT_EQ(352, app().pub.ResourceUsed[352]);
  EXPECT_EQ(0, app().pub.ResourcesScreened);
  EXPECT_EQ(1, app().pub.ProjectModified);
  EXPECT_TRUE(host_.Messages().empty());
}

TEST_F(SandGradeTest, AMixOfAnotherGradeIsLeftWithItsOwnGradesMessage) {
  struct Case {
    const char* line;
    const char* menu;
    const char* message;
  };
  for (const Case& c : {
           Case{"560,砂浆,352,.5,190,.3,-1", "menucgz", "本配合比采用细砂,因此不需转换."},
           Case{"560,砂浆,351,.5,190,.3,-1", "menucgtx", "本配合比采用中砂,因此不需转换."},
           Case{"560,砂浆,353,.5,190,.3,-1", "menucgx", "本配合比采用特细砂,因此不需转换."},
           Case{"560,砂浆,350,.5,190,.3,-1", "menuhycs", "本配合比采用粗砂,因此不需还原."},
       }) {
    SCOPED_TRACE(c.menu);
    OpenMix(c.line);
    const std::string before = Pairs();
    Choose(c.menu);
    ASSERT_EQ(1u, host_.Messages().size());
    EXPECT_EQ(c.message, host_.Messages()[0].prompt);
    EXPECT_EQ("信息提示", host_.Messages()[0].title);
    EXPECT_EQ(before, Pairs());
    EXPECT_EQ(c.line, Composition());
    EXPECT_EQ(0, app().pub.ProjectModified);
    host_.Unload(app().Frmysdj());
  }
}

TEST_F(SandGradeTest, AMixWithoutSandIsOnlyRecomposedByRestore) {
  OpenMix("560,砂浆,190,.3,12,0,-1");
  Choose("menucgz");
  EXPECT_EQ(0, app().pub.ProjectModified);
  EXPECT_TRUE(host_.Messages().empty());
  Choose("menuhycs");
  // A pair without a quantity adds nothing to the line or the price.
  EXPECT_EQ("560,砂浆,190,.3,-1", Composition());
  EXPECT_DOUBLE_EQ(90, app().pub.ResourceBudgetPrice[560]);
  EXPECT_EQ("90", Shown());
}

TEST_F(SandGradeTest, RestoreTouchesOnlyTheMixsOwnSand) {
  OpenMix("560,砂浆,351,.49,352,.2,190,.321,-1");
  Choose("menuhycs");
  EXPECT_EQ("350:0.5;352:0.2;190:0.3;", Pairs());
}
}  // namespace
