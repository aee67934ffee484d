// 02表 人工、主要材料、机械台班数量汇总表: the quantity of every priced
// resource by item, on the hand-checked budget with a nine-material mix, a
// machine of twenty parts and quota rows under the ninth and eleventh items
// (tests/data/budget/resources.qel), and on the budget fixture edited case
// by case.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "budget_fixture.h"
#include "common/mainsheet.h"
#include "project/calc_row.h"
#include "project/resource_catalogue.h"
#include "quota/supplementary_files.h"

namespace {

constexpr const char* k02 = "02表  人工、主要材料、机械台班数量汇总表";

class Table02Test : public BudgetReportTest {
 protected:
  // The hand library with five more materials, a mix of nine materials
  // (the ninth, 80, only there) and a machine of twenty parts (the
  // twentieth, 90, only there).
  void OpenResources() {
    Write("sysdata\\dhsjz\\dhmc.dpp", {"1,甲类工,工日,30",
                                       "2,乙类工,工日,20",
                                       "6,机上人工,工日,25",
                                       "9,人工费,%,0",
                                       "20,块石,m3,60",
                                       "30,砂,m3,50",
                                       "35,柴油,kg,5",
                                       "40,水泥,t,300",
                                       "50,碎石,m3,40",
                                       "60,钢筋,t,4000",
                                       "70,木材,m3,1200",
                                       "80,外加剂,kg,10",
                                       "90,黄油,kg,8",
                                       "186,水,m3,2",
                                       "274,其他材料费,%,0",
                                       "502,装置性材料费,%,0",
                                       "600,M7.5砂浆,m3,130",
                                       "610,C20混凝土,m3,0",
                                       "1010,挖掘机 1m3,台班,500",
                                       "1020,推土机 74kW,台班,0",
                                       "9904,其他机械费,%,0",
                                       "9998,其他费用,%,0"});
    Write(kMixTableFile, {"600,M7.5砂浆,40,0.25,30,1.1,186,0.3,-1",
                          "610,C20混凝土,40,0.3,30,0.5,50,0.8,186,0.2,20,0.1,60,0.01,70,0.02,35,"
                          "0.05,80,2,-1"});
    std::string machine = "1020,150,6,2,35,50";
    for (int i = 0; i < 17; ++i) machine += ",186,0.5";
    machine += ",90,3,-1";
    Write(quota::kMachineTable, {"1010,200,6,2,35,60,-1", machine});
    ASSERT_TRUE(Drglj(app()));
    Open(std::filesystem::path(QELMO_TEST_DATA) / "budget" / "resources.qel");
    main().Gcxmjs();
    ASSERT_TRUE(host_.Messages().empty()) << host_.Messages().front().prompt;
    app().pub.ProjectModified = false;
  }
  // The report row of a resource code, 0 when it has none.
  static int RowOfCode(const ui::Grid& t, int code) {
    for (int r = 1; r < t.Rows(); ++r)
      if (t.TextMatrix(r, 0) == std::to_string(code)) return r;
    return 0;
  }
  static std::string At(const ui::Grid& t, int code, int col) {
    const int r = RowOfCode(t, code);
    return r ? t.TextMatrix(r, col) : "no row";
  }
};

struct Expected {
  int code, col;
  const char* text;
};

// Worked on paper. 第一项: 人工挖土方 12.5 × (甲类工 2, 乙类工 20) × 1.1 and
// 9998 12.5 × 5; 挖掘机挖石渣 30 × (甲类工 0.5 × 1.1, 挖掘机 0.4 × 0.9, 9904 2 ×
// 0.9); 浆砌块石 3.6 × (甲类工 10, 乙类工 50, 块石 108, 砂浆 35, 274 1);
// 混凝土浇筑 0.5 × (甲类工 2, C20 103, 推土机 0.5). The mixes: 砂浆 126 → 水泥 31.5,
// 砂 138.6, 水 37.8; C20 51.5 → 水泥 15.45, 砂 25.75, 碎石 41.2, 水 10.3, 块石
// 5.15, 钢筋 0.515, 木材 1.03, 柴油 2.575, 外加剂 103. The machines: 挖掘机
// 10.8 → 机上人工 21.6, 柴油 648; 推土机 0.25 → 机上人工 0.5, 柴油 12.5, 水
// 17 × 0.5 × 0.25 = 2.125, 黄油 0.75. 第二项: 水泵安装 2 × 1.05 × (9 5, 274 10,
// 502 2, 9904 1). 其他分项: 监理用工 1 and 验收用工 2 × (甲类工 2, 乙类工 20,
// 9998 5).
TEST_F(Table02Test, QuantitiesByItemAsWorkedOnPaper) {
  OpenResources();
  const std::string sheetBefore = ui::DumpGrid(sheet());
  const std::string mixBefore = app().pub.MixComposition[610 - ModPubVar::MixOffset];
  WithWindow([&](frmdywj& w) {
    Choose(w, k02);
    const ui::Grid& t = w.VSFlexGrid1.grid;
    ASSERT_EQ(t.Cols(), 15);
    const std::vector<std::string> heads = {"代号",
                                            "规 格 名 称",
                                            " 单位",
                                            " 总数量",
                                            "土地平整工程",
                                            "农田水利工程",
                                            "田间道路",
                                            "其他工程",
                                            "闸门及启闭设备",
                                            "排灌设备",
                                            "变配电及电气控制设备",
                                            "前期工作费",
                                            "其他分项",
                                            "损耗率%",
                                            "损耗数量"};
    for (int c = 0; c < 15; ++c) EXPECT_EQ(t.TextMatrix(0, c), heads[c]) << c;
    const Expected cases[] = {
        {1, 4, "81"},      {1, 12, "6"},       {1, 3, "87"},       {2, 4, "455"},
        {2, 12, "60"},     {2, 3, "515"},      {6, 4, "22.1"},     {9, 5, "10.5"},
        {20, 4, "393.95"}, {30, 4, "164.35"},  {35, 4, "663.075"}, {40, 4, "46.95"},
        {50, 4, "41.2"},   {60, 4, "0.515"},   {70, 4, "1.03"},    {80, 4, "103"},
        {90, 4, "0.75"},   {186, 4, "50.225"}, {274, 4, "3.6"},    {274, 5, "21"},
        {274, 3, "24.6"},  {502, 5, "4.2"},    {600, 4, "126"},    {610, 4, "51.5"},
        {1010, 4, "10.8"}, {1020, 4, "0.25"},  {9904, 3, "56.1"},  {9998, 4, "62.5"},
        {9998, 12, "15"},  {9998, 3, "77.5"},  {1, 6, ""},         {1, 13, ""},
        {1, 14, ""},
    };
    for (const Expected& e : cases)
      EXPECT_EQ(At(t, e.code, e.col), e.text) << e.code << "/" << e.col;
    EXPECT_EQ(At(t, 1020, 1), "推土机 74kW");
    EXPECT_EQ(At(t, 35, 2), "kg");
    ExpectGolden("budget_02_table.txt", Table(w));
  });
  // The compositions the report read are not stored into the project.
  EXPECT_EQ(app().pub.MixComposition[610 - ModPubVar::MixOffset], mixBefore);
  EXPECT_EQ(ui::DumpGrid(sheet()), sheetBefore);
  EXPECT_FALSE(app().pub.ProjectModified);
}

// Edits of the calculated budget fixture and what 02表 shows then.
struct EdgeCase {
  const char* what;
  std::function<void(App&, ui::Grid&)> edit;
  std::vector<Expected> cells;
};

TEST_F(Table02Test, EdgeCases) {
  auto row = [](const ui::Grid& s, int id) {
    for (int r = 1; r < s.Rows(); ++r)
      if (s.TextMatrix(r, MainSheet::RowId) == std::to_string(id)) return r;
    return 0;
  };
  // 甲类工 of 第一项: 人工挖土方 (RowId 99) 12.5 × 2 × 1.1 under 3322,1.1,1.2,0.9,
  // 挖掘机挖石渣 30 × 0.5 × 1.1 and 浆砌块石 3.6 × 10; 9998 12.5 × 5.
  const EdgeCase cases[] = {
      {"as calculated", nullptr, {{1, 4, "80"}, {9998, 4, "62.5"}}},
      {"quota quantity 0 counts as 100",
       [&](App&, ui::Grid& s) { s.SetTextMatrix(row(s, 99), MainSheet::QuotaQuantity, "0"); },
       {{9998, 4, "62.5"}}},
      {"quota number 10000 counts nothing",
       [&](App&, ui::Grid& s) {
         const int r = row(s, 108);
         s.SetTextMatrix(r, MainSheet::QuotaData, "10000,1,2,-1");
         s.SetTextMatrix(r, MainSheet::Quantity, "1000");
       },
       {{1, 4, "80"}}},
      {"a negative consumption shows nothing and adds nothing",
       [&](App&, ui::Grid& s) { s.SetTextMatrix(row(s, 99), MainSheet::Quantity, "-1250"); },
       {{9998, 4, ""}, {9998, 3, ""}, {1, 4, "25"}}},
      {"a level row without a multiplier record counts at 1",
       [&](App&, ui::Grid& s) { s.SetTextMatrix(row(s, 98), MainSheet::QuotaQuantity, ""); },
       {{1, 4, "76"}, {2, 4, "430"}}},
      {"a mix without a price still passes on its materials",
       [](App& app, ui::Grid&) { app.pub.ResourceBudgetPrice[600] = 0; },
       {{600, 4, "no row"}, {40, 4, "31.5"}, {30, 4, "138.6"}}},
      {"a nameless resource",
       [](App& app, ui::Grid&) {
         app.pub.ResourceName[40] = " ";
         app.pub.ResourceName[1010] = "";
       },
       {{40, 1, "补充材料40"}, {1010, 1, "补充机械1010"}}},
  };
  WithWindow([&](frmdywj& w) {
    const ui::Grid& t = w.VSFlexGrid1.grid;
    for (const EdgeCase& c : cases) {
      Open(std::filesystem::path(QELMO_TEST_DATA) / "budget" / "budget.qel");
      main().Gcxmjs();
      if (c.edit) c.edit(app(), sheet());
      Choose(w, k02);
      for (const Expected& e : c.cells)
        EXPECT_EQ(At(t, e.code, e.col), e.text) << c.what << ": " << e.code << "/" << e.col;
    }
    EXPECT_EQ(t.CellForeColor(RowOfCode(t, 40), 1), 0xC00000);
    EXPECT_EQ(t.CellForeColor(RowOfCode(t, 20), 1), 0);
  });
}

TEST_F(Table02Test, WithoutLevelOneRowsTheWholeSheetIsOneItem) {
  for (int r = 1; r < sheet().Rows(); ++r) sheet().SetTextMatrix(r, MainSheet::PartNo, "");
  WithWindow([&](frmdywj& w) {
    Choose(w, k02);
    const ui::Grid& t = w.VSFlexGrid1.grid;
    EXPECT_EQ(t.TextMatrix(0, 4), "分项数量");
    for (int c = 5; c <= 12; ++c) EXPECT_EQ(t.TextMatrix(0, c), "") << c;
    EXPECT_EQ(At(t, 1, 4), At(t, 1, 3));
  });
}

TEST_F(Table02Test, NumbersAndSheets) {
  struct Case {
    bool formatted;
    double quantity;  // of 人工挖土方, whose 9998 is quantity / 100 × 5
    const char* other;
    const char* labour;  // 甲类工 in 工日: quantity / 100 × 2 × 1.1 + 52.5, to the cent
  };
  const Case cases[] = {
      {false, 2.52, "0.126", "52.56"},
      {true, 2.52, "0.13", "52.56"},
      {false, 1234.58, "61.729", "79.66"},
      {true, 1234.58, "61.73", "79.66"},
  };
  WithWindow([&](frmdywj& w) {
    const ui::Grid& t = w.VSFlexGrid1.grid;
    for (const Case& c : cases) {
      int r = 0;
      for (r = 1; r < sheet().Rows(); ++r)
        if (Cell(r, MainSheet::RowId) == "99") break;
      sheet().SetTextMatrix(r, MainSheet::Quantity, calc::NumberText(c.quantity));
      w.Check19.SetValue(c.formatted ? 1 : 0);
      Choose(w, k02);
      EXPECT_EQ(At(t, 9998, 4), c.other) << c.quantity << " " << c.formatted;
      EXPECT_EQ(At(t, 1, 4), c.labour) << c.quantity << " " << c.formatted;
    }
    w.Check19.SetValue(0);
    // Sheets of 32 resources: 32 fit one, 33 take two; none still give one.
    struct Count {
      int priced;
      int rows;
      const char* pages;
    };
    for (const Count& n :
         {Count{32, 33, "共 1 页"}, Count{33, 34, "共 2 页"}, Count{0, 14, "共 1 页"}}) {
      for (int code = 1; code <= 10000; ++code) app().pub.ResourceBudgetPrice[code] = 0;
      for (int code = 1; code <= n.priced; ++code) {
        app().pub.ResourceExists[code] = static_cast<int16_t>(code);
        app().pub.ResourceBudgetPrice[code] = 1;
      }
      Choose(w, k02);
      EXPECT_EQ(t.Rows(), n.rows) << n.priced;
      EXPECT_EQ(w.Label3.Caption(), n.pages) << n.priced;
    }
    EXPECT_EQ(t.TextMatrix(0, 1), "规 格 名 称");
  });
}

TEST_F(Table02Test, AFaultyMixSaysWhereTheWalkStood) {
  app().pub.MixComposition[600 - ModPubVar::MixOffset] = "600,M7.5砂浆,20000,1,-1";
  WithWindow([&](frmdywj& w) {
    host_.ClearRecords();
    Choose(w, k02);
    ASSERT_EQ(host_.Messages().size(), 1u);
    // The walk of 第一项 stood on 第二项 (row 12) when its mixes broke down.
    EXPECT_EQ(host_.Messages()[0].prompt,
              "表02发生错误，请点击计算按钮后再预览或打印   12农田水利工程");
    EXPECT_EQ(host_.Messages()[0].title, "问题提示");
  });
}

TEST_F(Table02Test, Sheet) {
  OpenResources();
  WithWindow([&](frmdywj& w) {
    Choose(w, k02);
    WithPreview(w, [&](frmdyyl& v) {
      ExpectGolden("budget_02_a4.txt", Page(v));
      EXPECT_EQ(DrawnTable(v).rows, 34);
      EXPECT_EQ(DrawnCell(v, 1, 5), "分    项    统    计");
      EXPECT_EQ(DrawnCell(v, 2, 5), "土地平整工程");
      EXPECT_EQ(DrawnCell(v, 2, 13), "其他分项");
      EXPECT_EQ(DrawnCell(v, 2, 15), "数  量");
      EXPECT_EQ(DrawnCell(v, 3, 1), "1");
    });
  });
}

// Both header rows shaded and bold; table form 10 keeps the lines of the
// header and the first body row; the widths grow on A3.
TEST_F(Table02Test, SheetOnA3WithShadedHeaderAndFewLines) {
  OpenResources();
  WithWindow([&](frmdywj& w) {
    Choose(w, k02);
    A3ShadedBoldForm10(w);
    WithPreview(w, [&](frmdyyl& v) {
      const print::Table& t = DrawnTable(v);
      EXPECT_NEAR(*t.colWidth[4], 918 * 1.4142, 0.01);
      for (int r : {0, 1}) {
        EXPECT_EQ(t.Cell(r, 6).backColour, 0xC0C0C0) << r;
        EXPECT_EQ(t.Cell(r, 6).bold, true) << r;
      }
      EXPECT_FALSE(t.Cell(2, 6).backColour.has_value());
      EXPECT_FALSE(t.noRowBorder[2]);
      EXPECT_TRUE(t.noRowBorder[3]);
      EXPECT_TRUE(t.noRowBorder[33]);
    });
  });
}

}  // namespace
