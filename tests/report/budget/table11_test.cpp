// 11表 机械台班单价计算表: each priced machine's shift price split into its
// first-class cost and second-class items, on the budget fixture with an
// adjustment factor of 0.95 and a road tax on its machine
// (tests/data/budget/prices.qel).

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/vb.h"
#include "price_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* k11 = "11表  机械台班单价计算表";

class Table11Test : public PriceReportTest {
 protected:
  // Column 5 + column 23 = column 3 for every machine the calculation priced
  // from its composition.
  void ExpectAgreesWithTheCalculation(frmdywj& w) {
    Choose(w, k11);
    const ui::Grid& t = w.VSFlexGrid1.grid;
    int priced = 0;
    for (int r = 2; r < t.Rows(); ++r) {
      const int code = static_cast<int>(vb::Val(t.TextMatrix(r, 1)));
      if (t.TextMatrix(r, 4).empty() || app().pub.ResourceUsed[code] != code) continue;
      ++priced;
      EXPECT_NEAR(vb::Val(t.TextMatrix(r, 5)) + vb::Val(t.TextMatrix(r, 23)),
                  vb::Val(t.TextMatrix(r, 3)), 0.0100001)
          << "machine " << code;
    }
    EXPECT_GT(priced, 0);
  }
};

TEST_F(Table11Test, MachineSplitIntoItsCosts) {
  OpenPrices();
  WithWindow([&](frmdywj& w) {
    Choose(w, k11);
    ExpectGolden("budget_11_table.txt", Table(w));
    const ui::Grid& t = w.VSFlexGrid1.grid;
    ASSERT_EQ(t.Rows(), 3);
    EXPECT_EQ(t.TextMatrix(0, 4), "调整系数:.95");
    EXPECT_EQ(t.TextMatrix(0, 6), "人工: 25");
    EXPECT_EQ(t.TextMatrix(0, 8), "汽油:");
    // 200 × 0.95 + 2 × 25 + 60 × 5 + 12.5
    Texts want = {"1", "1010", "挖掘机 1m3", "552.5", "200", "190", "2", "50"};
    want.resize(22);
    want.push_back("12.5");
    want.push_back("362.5");
    EXPECT_EQ(Row(t, 2), want);
    EXPECT_EQ(w.Label3.Caption(), "共 1 页");
  });
}

// The table agrees with the calculation on the hand-checked budget, on the
// fixture with its factor and road tax, and on the shipped example.
TEST_F(Table11Test, FirstAndSecondClassCostsMakeTheShiftPrice) {
  WithWindow([&](frmdywj& w) { ExpectAgreesWithTheCalculation(w); });
  Open(fs::path(QELMO_TEST_DATA) / "calc" / "hand_budget.qel");
  main().Gcxmjs();
  WithWindow([&](frmdywj& w) { ExpectAgreesWithTheCalculation(w); });
  OpenPrices();
  WithWindow([&](frmdywj& w) { ExpectAgreesWithTheCalculation(w); });

  fs::copy(fs::path(QELMO_BUILT_HOME) / "sysdata", home_ / "sysdata",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  ASSERT_TRUE(Drglj(app()));
  app().pub.ProjectFilePath = (fs::path(QELMO_BUILT_HOME) / "示例文件夹" / "示例预算.qel").string();
  ASSERT_TRUE(main().Qddkwj());
  main().Gcxmjs();
  host_.ClearRecords();
  WithWindow([&](frmdywj& w) { ExpectAgreesWithTheCalculation(w); });
}

// Which machines get a row and what a row shows, one change to the fixture
// at a time (machine 1010: 200 first-class, 2 shifts of 6, 60 of 35).
TEST_F(Table11Test, RowsOfTheMachines) {
  OpenPrices();
  ModPubVar& p = app().pub;
  auto composition = [&](int code, const std::string& line) {
    p.MachineComposition[code - ModPubVar::MachineOffset] = line;
  };
  auto machine = [&](int code, const char* name, const char* unit, double price) {
    p.ResourceExists[code] = static_cast<int16_t>(code);
    p.ResourceName[code] = name;
    p.ResourceUnit[code] = unit;
    p.ResourceBudgetPrice[code] = price;
  };
  struct Case {
    const char* what;
    std::function<void()> change;
    int row;  // of the table; 0: only the table's size
    std::vector<std::pair<int, std::string>> cells;
    int rows;
  };
  const Case cases[] = {
      {"no machine priced", [&] { p.ResourceBudgetPrice[1010] = 0; }, 2, {{0, ""}, {1, ""}}, 3},
      {"a machine priced by amount or share has no row",
       [&] {
         machine(1020, "台班费", "元", 5);
         machine(1021, "其他", "%", 5);
         machine(1022, "其他", "％", 5);
       },
       0,
       {},
       3},
      {"a priced machine no quota uses is listed; without composition its figures stay empty",
       [&] {
         machine(1020, "载重汽车", "台班", 300);
         p.MachineFirstClassCost[20] = 8;
       },
       3,
       {{0, "2"}, {2, "载重汽车"}, {3, "300"}, {4, ""}, {7, ""}, {22, "8"}, {23, ""}},
       4},
      {"without a name", [&] { p.ResourceName[1010] = " "; }, 2, {{2, "补充机械1010"}}, 3},
      {"no labour, no first-class cost",
       [&] { composition(1010, "1010,0,35,60,-1"); },
       2,
       {{4, ""}, {5, ""}, {6, ""}, {7, ""}, {23, "312.5"}},
       3},
      {"no road tax", [&] { p.MachineFirstClassCost[10] = 0; }, 2, {{22, ""}, {23, "350"}}, 3},
      {"no pairs",
       [&] { composition(1010, "1010,200,0,5,6,2"); },
       2,
       {{6, ""}, {7, ""}, {23, "12.5"}},
       3},
      {"halves and the item columns, a code given twice",
       [&] {
         machine(165, "汽油", "kg", 7);
         machine(41, "电", "kW·h", 0.8);
         composition(1010, "1010,200.5,6,0.5,165,2,41,10,165,3,20,1");
       },
       2,
       {{4, "200.5"},
        {5, "190.48"},
        {6, "0.5"},
        {7, "12.5"},
        {8, "3"},
        {9, "21"},
        {12, "10"},
        {13, "8"},
        {23, "136.53"}},  // 12.5 + 14 + 8 + 21 + 68.53 + 12.5
       3},
      {"a machine neither catalogue nor supplement knows takes no composition",
       [&] { p.ResourceExists[1010] = 0; },
       2,
       {{3, "552.5"}, {4, ""}, {23, ""}, {22, "12.5"}},
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenPrices();
    c.change();
    WithWindow([&](frmdywj& w) {
      Choose(w, k11);
      const ui::Grid& t = w.VSFlexGrid1.grid;
      EXPECT_EQ(t.Rows(), c.rows);
      for (const auto& [col, text] : c.cells) EXPECT_EQ(t.TextMatrix(c.row, col), text) << col;
      EXPECT_EQ(w.Label3.Caption(), "共 1 页");
    });
  }
}

TEST_F(Table11Test, UnnamedMachineShowsItsCodeInBlue) {
  OpenPrices();
  app().pub.ResourceName[1010].clear();
  WithWindow([&](frmdywj& w) {
    Choose(w, k11);
    EXPECT_EQ(w.VSFlexGrid1.grid.TextMatrix(2, 2), "补充机械1010");
    EXPECT_NE(Table(w).find("C00000"), std::string::npos) << Table(w);
  });
}

TEST_F(Table11Test, ThirtyOneMachinesASheet) {
  for (int n : {31, 32}) {
    OpenPrices();
    for (int i = 1; i < n; ++i) {
      const int code = 1100 + i;
      app().pub.ResourceBudgetPrice[code] = 10;
      app().pub.ResourceUnit[code] = "台班";
    }
    WithWindow([&](frmdywj& w) {
      Choose(w, k11);
      EXPECT_EQ(w.VSFlexGrid1.grid.Rows(), n + 2);
      EXPECT_EQ(app().pub.ReportPaging[1], n == 31 ? 1 : 2) << n;
    });
  }
}

// A composition naming a code beyond the resource tables fails the build.
TEST_F(Table11Test, CompositionBeyondTheResourcesFails) {
  OpenPrices();
  app().pub.MachineComposition[10] = "1010,200,20000,1,-1";
  WithWindow([&](frmdywj& w) {
    host_.ClearRecords();
    Choose(w, k11);
    ASSERT_FALSE(host_.Messages().empty());
    EXPECT_EQ(
        host_.Messages().front().prompt.rfind("表11发生错误，请点击计算按钮后再预览或打印", 0), 0u)
        << host_.Messages().front().prompt;
  });
}

TEST_F(Table11Test, SheetsOnA4AndA3) {
  OpenPrices();
  ExpectSheetsOnA4AndA3(k11, "budget_11", [&](frmdyyl& v) {
    EXPECT_EQ(DrawnTable(v).rows, 34);
    EXPECT_EQ(DrawnCell(v, 2, 5), "调整系数:.95");
    EXPECT_EQ(DrawnCell(v, 2, 7), "人工: 25");
    EXPECT_EQ(DrawnCell(v, 3, 6), "调整值");
    EXPECT_EQ(DrawnCell(v, 4, 3), "挖掘机 1m3");
    EXPECT_EQ(DrawnCell(v, 4, 24), "362.5");
  });
}

}  // namespace
