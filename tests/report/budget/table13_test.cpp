// 13表 材料预算单价计算表: the material price calculator's records, one row a
// material, on the budget fixture with two calculated materials
// (tests/data/budget/prices.qel).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "price_fixture.h"

namespace {

constexpr const char* k13 = "13表  材料预算单价计算表";

class Table13Test : public PriceReportTest {
 protected:
  void SetUp() override {
    PriceReportTest::SetUp();
    OpenPrices();
  }
  // A record of the calculator: its 21 fields, each followed by "┊".
  static std::string Record(const Texts& fields) {
    std::string x;
    for (const std::string& f : fields) x += f + "┊";
    return x;
  }
};

TEST_F(Table13Test, FreightWrittenOutWithItsNumbers) {
  WithWindow([&](frmdywj& w) {
    Choose(w, k13);
    ExpectGolden("budget_13_table.txt", Table(w));
    const ui::Grid& t = w.VSFlexGrid1.grid;
    ASSERT_EQ(t.Rows(), 4);
    // Ascending code: 块石 (20) before 砂 (30), whatever the calculator's numbers.
    EXPECT_EQ(Row(t, 2), (Texts{"2", "块石", "20", "m3", "55", "石料场", "汽车 15km", "1.05",
                                "(.45×12+2.5×2+0)×1.05", "10.92", "65.92", "1", "0.66", "3", "1.95",
                                "68.53"}));
    EXPECT_EQ(Row(t, 3), (Texts{"1", "砂", "30", "m3", "48", "砂场", "汽车", "1", "(0×0+0×0+2)×1",
                                "2", "50", "", "", "1", "0.5", "50.5"}));
    // 格式化数据 changes nothing here.
    const std::string table = Table(w);
    w.Check19.SetValue(1);
    Choose(w, k13);
    EXPECT_EQ(Table(w), table);
  });
}

TEST_F(Table13Test, RowsOfTheMaterials) {
  ModPubVar& p = app().pub;
  struct Case {
    const char* what;
    int code;
    Texts fields;
    Texts shown;  // columns 8 to 15
    int rows;
  };
  const Case cases[] = {
      {"a material without a name is listed, and those after it",
       25,
       {"3", "",  "25", "m3", "10", "",  "",  "1", "1", "1", "1",
        "1", "1", "2",  "12", "0",  "0", "0", "0", "0", "12"},
       {"(1×1+1×1+1)×1", "2", "12", "", "", "", "", "12"},
       5},
      {"zero, empty, text and negative figures",
       25,
       {"3", "碎石", "25",   "m3",     "0",  "",   "",   "0", "a", "",  "-.25",
        "2", "0",    "0.00", "12.500", "吨", "-3", ".5", "0", "0", "元"},
       {"(0×0+-.25×2+0)×0", "", "12.500", "", "-3", "0.5", "", ""},
       5},
      {"a budget price of 12.30",
       25,
       {"3", "碎石", "25", "m3",   "12.3", "",  "",  "1", "0", "0",    "0",
        "0", "0",    "0",  "12.3", "0",    "0", "0", "0", "0", "12.30"},
       {"(0×0+0×0+0)×1", "", "12.3", "", "", "", "", "12.3"},
       5},
      {"entries under code 0 and above 1000 are not listed",
       0,
       {"9", "无代号", "",  "m3", "1", "",  "",  "1", "0", "0", "0",
        "0", "0",      "0", "1",  "0", "0", "0", "0", "0", "1"},
       {},
       4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenPrices();
    p.MaterialPriceRecord[c.code] = Record(c.fields);
    p.MaterialPriceRecord[1005] = Record(c.fields);
    WithWindow([&](frmdywj& w) {
      Choose(w, k13);
      const ui::Grid& t = w.VSFlexGrid1.grid;
      ASSERT_EQ(t.Rows(), c.rows);
      if (c.shown.empty()) return;
      const Texts row = Row(t, 3);
      EXPECT_EQ(row[1], c.fields[1]);
      EXPECT_EQ(row[4], c.fields[4]);  // the ex-works price as recorded, 0 included
      EXPECT_EQ(Texts(row.begin() + 8, row.end()), c.shown);
      EXPECT_EQ(Row(t, 4)[1], "砂");
    });
  }
}

TEST_F(Table13Test, TwentySevenMaterialsASheet) {
  ModPubVar& p = app().pub;
  for (int n : {0, 27, 28}) {
    for (int i = 1; i <= 1000; ++i) p.MaterialPriceRecord[i].clear();
    for (int i = 1; i <= n; ++i)
      p.MaterialPriceRecord[100 + i] = Record({std::to_string(i), "料" + std::to_string(i)});
    WithWindow([&](frmdywj& w) {
      Choose(w, k13);
      EXPECT_EQ(w.VSFlexGrid1.grid.Rows(), n + 2);
      EXPECT_EQ(app().pub.ReportPaging[1], n == 28 ? 2 : 1) << n;
    });
  }
}

TEST_F(Table13Test, SheetsOnA4AndA3) {
  ExpectSheetsOnA4AndA3(k13, "budget_13", [&](frmdyyl& v) {
    EXPECT_EQ(DrawnTable(v).rows, 29);
    EXPECT_EQ(DrawnCell(v, 1, 6), "运       杂       费");
    EXPECT_EQ(DrawnCell(v, 2, 10), "单位运费\r\n(元)");
    EXPECT_EQ(DrawnCell(v, 3, 2), "块石");
    EXPECT_EQ(DrawnCell(v, 3, 9), "(.45×12+2.5×2+0)×1.05");
    EXPECT_EQ(DrawnCell(v, 4, 16), "50.5");
  });
}

}  // namespace
