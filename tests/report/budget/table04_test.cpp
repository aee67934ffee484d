// 04表 措施费及间接费综合费率计算表: the rates of fee categories 1 to 29 on
// one sheet.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "budget_fixture.h"

namespace {

constexpr const char* k04 = "04表  措施费及间接费综合费率计算表";

class Table04Test : public BudgetReportTest {};

using Texts = std::vector<std::string>;

TEST_F(Table04Test, RatesOfEachCategory) {
  WithWindow([&](frmdywj& w) {
    const ui::Grid& t = w.VSFlexGrid1.grid;
    auto row = [&](int r) {
      Texts texts;
      for (int c = 0; c < t.Cols(); ++c) texts.push_back(t.TextMatrix(r, c));
      return texts;
    };
    struct Case {
      bool formatted;
      int category;
      Texts row;
    };
    // 其他 (措施费) and 各种费用 (间接费), which the fixture's categories
    // have, stand before their totals: each total is its parts.
    const Case cases[] = {
        {false, 1, {"1", "土方工程", "2", "0.5", "0.5", "0.5", "", "0.5", "4", "2", "3", "5"}},
        {false, 5, {"5", "农用井工程", "", "", "", "", "", "", "", "", "", ""}},  // no rates yet
        {false, 8, {"", "", "", "", "", "", "", "", "", "", "", ""}},             // no category
        {true,
         1,
         {"1", "土方工程", "2.000", "0.500", "0.500", "0.500", "", "0.500", "4.000", "2.000",
          "3.000", "5.000"}},
        {true,
         7,
         {"7", "安装工程", "1.500", "1.000", "0.500", "0.500", "", "1.000", "4.500", "30.000",
          "20.000", "50.000"}},
    };
    for (const Case& c : cases) {
      w.Check19.SetValue(c.formatted ? 1 : 0);
      Choose(w, k04);
      ASSERT_EQ(t.Rows(), 30);
      EXPECT_EQ(row(c.category), c.row) << c.category << " " << c.formatted;
    }
    EXPECT_EQ(w.Label3.Caption(), "共 1 页");
    ExpectGolden("budget_04_table.txt", Table(w));
  });
}

TEST_F(Table04Test, OneSheetWithItsOwnHeader) {
  WithWindow([&](frmdywj& w) {
    Choose(w, k04);
    WithPreview(w, [&](frmdyyl& v) {
      ExpectGolden("budget_04_a4.txt", Page(v));
      EXPECT_EQ(DrawnTable(v).rows, 34);
      EXPECT_EQ(DrawnCell(v, 1, 3), "措    施    费（%）");
      EXPECT_EQ(DrawnCell(v, 2, 8), "其  他");
      EXPECT_EQ(DrawnCell(v, 1, 10), "间 接 费（%）");
      EXPECT_EQ(DrawnCell(v, 2, 10), "间接费");
      EXPECT_EQ(DrawnCell(v, 2, 11), "各  种\r\n费  用");
      EXPECT_EQ(DrawnCell(v, 6, 2), "土方工程");
      EXPECT_EQ(DrawnCell(v, 34, 1), "");
    });
  });
}

}  // namespace
