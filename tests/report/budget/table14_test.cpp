// 14表 安装工程单价汇总表: the sections of 其他工程 with their unit price
// make-up, on the budget fixture with an installation section under 其他工程
// (tests/data/budget/install.qel).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "budget_fixture.h"
#include "common/mainsheet.h"
#include "platform/vb.h"
#include "project/calc_row.h"

namespace {

constexpr const char* k14 = "14表  安装工程单价汇总表";

class Table14Test : public BudgetReportTest {
 protected:
  void OpenInstallation() {
    Open(std::filesystem::path(QELMO_TEST_DATA) / "budget" / "install.qel");
    main().Gcxmjs();
    host_.ClearRecords();
  }
  static std::vector<std::string> Row(const ui::Grid& t, int r) {
    std::vector<std::string> texts;
    for (int c = 0; c < t.Cols(); ++c) texts.push_back(t.TextMatrix(r, c));
    return texts;
  }
};

TEST_F(Table14Test, SectionsOfTheFourthItemPerUnit) {
  OpenInstallation();
  const std::string before = ui::DumpGrid(sheet());
  WithWindow([&](frmdywj& w) {
    Choose(w, k14);
    ExpectGolden("budget_14_table.txt", Table(w));
    const ui::Grid& t = w.VSFlexGrid1.grid;
    ASSERT_EQ(t.Rows(), 5);  // 其他工程, its section, its unit-price row
    EXPECT_EQ(t.TextMatrix(2, 1), "其他工程");
    EXPECT_EQ(t.TextMatrix(3, 1), "设备安装");
    EXPECT_EQ(t.TextMatrix(4, 1), "设备运输");
    EXPECT_EQ(t.TextMatrix(4, 3), "800");
    for (int c = 4; c <= 11; ++c) EXPECT_EQ(t.TextMatrix(4, c), "") << c;
    // The section's make-up per unit (quantity 2) is its quota rows' costs over 2.
    double labour = 0;
    for (int id : {116, 117}) {
      const int r = RowOf(id);
      app().pub.CostingRow = static_cast<int16_t>(r);
      calc::SetRowSectionMultipliers(app(), r);
      ASSERT_TRUE(calc::Gcjafjs(app()));
      labour += app().pub.RowCostLabour;
    }
    EXPECT_NEAR(vb::Val(t.TextMatrix(3, 4)), labour / 2, 0.005);
    w.Check19.SetValue(1);
    Choose(w, k14);
    EXPECT_EQ(t.TextMatrix(4, 3), "800.00");
    EXPECT_EQ(t.TextMatrix(4, 4), "");
  });
  EXPECT_EQ(ui::DumpGrid(sheet()), before);
}

// Nothing listed: the header alone, one sheet.
TEST_F(Table14Test, AFourthItemWithNothingUnderItListsItselfOnly) {
  WithWindow([&](frmdywj& w) {
    Choose(w, k14);
    const ui::Grid& t = w.VSFlexGrid1.grid;
    ASSERT_EQ(t.Rows(), 3);
    EXPECT_EQ(Row(t, 2)[1], "其他工程");
    app().pub.ProjectKind = 3;
    Choose(w, k14);
    EXPECT_EQ(t.Rows(), 2);
    EXPECT_EQ(w.Label3.Caption(), "共 1 页");
  });
}

TEST_F(Table14Test, Sheet) {
  OpenInstallation();
  WithWindow([&](frmdywj& w) {
    Choose(w, k14);
    WithPreview(w, [&](frmdyyl& v) {
      ExpectGolden("budget_14_a4.txt", Page(v));
      EXPECT_EQ(DrawnCell(v, 1, 5), "其    中");
      EXPECT_EQ(DrawnCell(v, 3, 2), "其他工程");
      EXPECT_EQ(DrawnTable(v).rows, 29);
    });
  });
}

}  // namespace
