#include "quotabuilder/modgzfj.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dorvek_fixture.h"

namespace {

using quotabuilder::Modgzfj;

TEST(QuotaCompilerSplitters, SplitAsTheFilesNeed) {
  const struct {
    const char* line;
    void (Modgzfj::*split)();
    std::vector<std::string> fields;  // slots 1 on
  } cases[] = {
      {"10001,人工挖土方，100,m3", &Modgzfj::SplitLine5, {"10001", "人工挖土方", "100", "m3", ""}},
      {"1001,挖掘机,台班,850,-1┊120,1,2",
       &Modgzfj::SplitBarLine,
       {"1001,挖掘机,台班,850,-1", "120,1,2", ""}},
      {"1,2,3,4,5,6", &Modgzfj::SplitLine5, {"1", "2", "3", "4", "5"}},
      {"a,", &Modgzfj::SplitLine5, {"a,", "", "", "", ""}},
      {"a,", &Modgzfj::SplitLine200, {"a,", ""}},
      {"a,,b", &Modgzfj::SplitLine20, {"a", "", "b", ""}},
      {"", &Modgzfj::SplitLine5, {"", "", "", "", ""}},
      {"x┊y┊z┊w", &Modgzfj::SplitBarLine, {"x", "y", "z"}},
  };
  for (const auto& c : cases) {
    Modgzfj m;
    m.CurrentLine = c.line;
    (m.*c.split)();
    for (size_t i = 0; i < c.fields.size(); ++i)
      EXPECT_EQ(m.LineFields[i + 1], c.fields[i]) << c.line << " field " << i + 1;
    EXPECT_EQ(m.CurrentLine, c.line);
  }
}

TEST(QuotaCompilerSplitters, ShorterSplitLeavesHigherSlots) {
  Modgzfj m;
  m.CurrentLine = "1,2,3,4,5,6,7,8";
  m.SplitLine20();
  m.CurrentLine = "a,b";
  m.SplitLine5();
  EXPECT_EQ(m.LineFields[1], "a");
  EXPECT_EQ(m.LineFields[5], "");
  EXPECT_EQ(m.LineFields[6], "6");
  EXPECT_EQ(m.LineFields[8], "8");
}

TEST(QuotaCompilerSplitters, TwoHundredFieldSplitFillsAtMost199) {
  Modgzfj m;
  m.LineFields[200] = "old";
  std::string line;
  for (int i = 1; i <= 210; ++i) line += std::to_string(i) + ",";
  m.CurrentLine = line;
  m.SplitLine200();
  EXPECT_EQ(m.LineFields[199], "199");
  EXPECT_EQ(m.LineFields[200], "");
}

TEST(QuotaCompilerNumbers, FilesDropTheLeadingZeroGridsKeepIt) {
  const struct {
    double value;
    const char* file;
    const char* cell;
  } cases[] = {{0.5, ".5", "0.5"},  {-0.25, "-.25", "-0.25"},
               {120, "120", "120"}, {1.5, "1.5", "1.5"},
               {0, "0", "0"},       {1e15, "1E+15", "1E+15"}};
  for (const auto& c : cases) {
    EXPECT_EQ(quotabuilder::FileNumber(c.value), c.file) << c.value;
    EXPECT_EQ(quotabuilder::CellNumber(c.value), c.cell) << c.value;
  }
}

class StartupLoad : public DorvekFixture {};

TEST_F(StartupLoad, CatalogueAndEnterpriseResourcesFillTheTables) {
  Write("sysdata\\dhsjz\\dhmc.dpp", {"标题行", "0012，水泥 42.5，t，300", "1001,挖掘机,台班,850",
                                     "1002,推土机,台班,700", "1003,装载机,台班,600"});
  Write("sysdata\\qydesj\\qydeglj.dpp",
        {"1001,企业挖掘机,台班,900,-1┊120,1,2,41,60", "1002,企业推土机,台班,800,-1┊0,1,2",
         "1003,企业装载机,台班,650,-1┊"});
  Modgzfj m;
  ASSERT_TRUE(quotabuilder::StartupLoad(m, home_));
  EXPECT_EQ(m.ResourceExists[12], 12);
  EXPECT_EQ(m.ResourceName[12], "水泥 42.5");
  EXPECT_EQ(m.ResourcePrice[12], 300);
  EXPECT_EQ(m.ResourceKindMark[12], 0);
  EXPECT_EQ(m.ResourceName[0], "");  // the heading lands on code 0
  EXPECT_EQ(m.ResourceExists[0], 0);
  EXPECT_EQ(m.ResourceName[1001], "企业挖掘机");
  EXPECT_EQ(m.ResourcePrice[1001], 900);
  EXPECT_EQ(m.ResourceKindMark[1001], -1);
  EXPECT_EQ(m.Machine(1001), "120,1,2,41,60");
  EXPECT_EQ(m.Machine(1002), "");  // no fixed cost: no composition
  EXPECT_EQ(m.ResourceKindMark[1003], -1);
  EXPECT_EQ(m.Machine(1003), "");
}

TEST_F(StartupLoad, BadCodesAndPricesStopTheLoad) {
  const struct {
    std::vector<std::string> catalogue, enterprise;
    bool enterpriseRead;
  } cases[] = {
      {{"10011,超界,个,1", "1,人工,工日,50"}, {"5,企业材料,kg,1,-1"}, false},
      {{"-1,负数,个,1"}, {"5,企业材料,kg,1,-1"}, false},
      {{"1,人工,工日,50"}, {"5,企业材料,kg,1,-1┊120,1,2", "6,后面,kg,1,-1"}, false},
      {{"1,人工,工日,50"}, {"5,企业材料,kg,1,-1", "99999,溢出,kg,1,-1"}, true},
      {{"1,人工,工日,1e999", "6,后面,kg,1"}, {"5,企业材料,kg,1,-1"}, false},
      {{"1,人工,工日,50"}, {"5,企业材料,kg,-2d555,-1", "6,后面,kg,1,-1"}, true},
  };
  for (const auto& c : cases) {
    Write("sysdata\\dhsjz\\dhmc.dpp", c.catalogue);
    Write("sysdata\\qydesj\\qydeglj.dpp", c.enterprise);
    Modgzfj m;
    const platform::Result r = quotabuilder::StartupLoad(m, home_);
    EXPECT_FALSE(r) << c.catalogue[0];
    EXPECT_EQ(r.message, "在启动时出错，请再试试。");
    EXPECT_EQ(m.ResourceExists[6], 0) << c.catalogue[0];
  }
}

TEST_F(StartupLoad, MissingEnterpriseFileIsAnEmptyLibrary) {
  std::filesystem::remove(PathOf("sysdata\\qydesj\\qydeglj.dpp"));
  Modgzfj m;
  EXPECT_TRUE(quotabuilder::StartupLoad(m, home_));
  EXPECT_EQ(m.ResourceName[1001], "挖掘机 1m3");
}

TEST_F(StartupLoad, MissingCatalogueShowsTheMessageButLaysOutTheGrids) {
  std::filesystem::remove(PathOf("sysdata\\dhsjz\\dhmc.dpp"));
  frmdorvek& w = Start();
  ASSERT_EQ(host_.Messages().size(), 1u);
  EXPECT_EQ(host_.Messages()[0].prompt, "在启动时出错，请再试试。");
  EXPECT_EQ(host_.Messages()[0].title, "信息提示");
  EXPECT_EQ(w.VSFlexGrid1.grid.TextMatrix(0, 6), "机械数据");
  EXPECT_GE(w.VSFlexGrid2.grid.ColWidth(7), 1500);
}

TEST_F(StartupLoad, WindowLaysOutThreeGridsAndHidesTheFourthPage) {
  frmdorvek& w = Start();
  EXPECT_TRUE(host_.Messages().empty());
  EXPECT_EQ(w.Caption(), "dorvek");
  EXPECT_EQ(w.WindowState(), 2);
  EXPECT_FALSE(w.SSTab1.TabVisible(3));
  const struct {
    ui::Grid& g;
    std::vector<std::string> headers;
    std::vector<int> widths;
    std::vector<int> centred;
  } grids[] = {
      {w.VSFlexGrid1.grid,
       {"序号", "代号", "工料机名称", "单位", "参考价", "区别", "机械数据", "", "", ""},
       {600, 800, 2500, 800, 900, 800, 1200, 0, 0, 0},
       {0, 1, 3, 4, 5, 6, 7, 8, 9}},
      {w.VSFlexGrid2.grid,
       {"序号", "代号", "定额名称", "定额数量", "定额单位", "定额数据", "定额说明", "修改数据", "",
        ""},
       {600, 800, 2500, 800, 900, 1500, 1200, 1500, 0, 0},
       {0, 1, 3, 4}},
      {w.VSFlexGrid3.grid,
       {"序号", "代号", "定额名称", "定额组合1", "定额组合2", "定额组合3", "", "", "", ""},
       {600, 800, 2500, 1200, 1200, 1200, 0, 0, 0, 0},
       {0, 1, 3, 4}},
  };
  for (const auto& g : grids) {
    ASSERT_EQ(g.g.Cols(), 10);
    EXPECT_EQ(g.g.Rows(), 10);
    for (int c = 0; c < 10; ++c) {
      EXPECT_EQ(g.g.TextMatrix(0, c), g.headers[c]);
      // The text columns take the window's width beyond the listed ones.
      if (c == 2 || (&g.g == &w.VSFlexGrid1.grid ? c == 6 : &g.g == &w.VSFlexGrid2.grid &&
                                                               c >= 5 && c <= 7))
        EXPECT_GE(g.g.ColWidth(c), g.widths[c]) << g.headers[c];
      else
        EXPECT_EQ(g.g.ColWidth(c), g.widths[c]) << g.headers[c];
      const bool centred = std::find(g.centred.begin(), g.centred.end(), c) != g.centred.end();
      EXPECT_EQ(g.g.ColAlignment(c) == ui::kAlignCenterCenter, centred) << g.headers[c] << c;
      EXPECT_EQ(g.g.CellAlignment(0, c), ui::kAlignCenterCenter);
    }
  }
}

TEST_F(StartupLoad, ResizeFollowsTheWindowButNotBelowItsMargins) {
  frmdorvek& w = Start();
  w.Move(0, 0, 15000, 10000);
  w.Form_Resize();
  EXPECT_EQ(w.SSTab1.Width(), 14840);
  EXPECT_EQ(w.SSTab1.Height(), 8440);
  EXPECT_EQ(w.VSFlexGrid1.Width(), 14640);
  EXPECT_EQ(w.VSFlexGrid3.Height(), 7840);
  w.Move(0, 0, 150, 1500);
  w.Form_Resize();
  EXPECT_EQ(w.SSTab1.Width(), 14840);
  EXPECT_EQ(w.SSTab1.Height(), 8440);
}

// The columns fill the grid's width, less its frame and scroll bar: the
// wider the window, the wider the names, quota data and notes; a window
// narrower than the listed widths keeps them.
TEST_F(StartupLoad, TheTextColumnsTakeTheWindowsWidth) {
  frmdorvek& w = Start();
  const auto total = [](const ui::Grid& g) {
    int sum = 0;
    for (int c = 0; c < g.Cols(); ++c) sum += g.ColWidth(c);
    return sum;
  };
  for (int width : {30000, 20000}) {
    SCOPED_TRACE(width);
    w.Move(0, 0, width, 10000);
    w.Form_Resize();
    for (ui::GridControl* g : {&w.VSFlexGrid1, &w.VSFlexGrid2, &w.VSFlexGrid3})
      EXPECT_NEAR(total(g->grid), g->Width() - 360, 4);
    // The quota data and the name share the room by their listed widths.
    const ui::Grid& q = w.VSFlexGrid2.grid;
    EXPECT_NEAR(q.ColWidth(5) * 2500.0 / q.ColWidth(2), 1500, 2);
    EXPECT_EQ(q.ColWidth(3), 800);
  }
  w.Move(0, 0, 6000, 10000);
  w.Form_Resize();
  EXPECT_EQ(w.VSFlexGrid2.grid.ColWidth(2), 2500);
  EXPECT_EQ(w.VSFlexGrid2.grid.ColWidth(5), 1500);
  EXPECT_EQ(w.VSFlexGrid3.grid.ColWidth(2), 2500);
}

}  // namespace
