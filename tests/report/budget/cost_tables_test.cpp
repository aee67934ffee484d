// The cost tables of part one, each quota row re-costed as the calculation
// costs it: 3表 per item, 3-1表 and 3-2表 per level row, with their totals
// agreeing with the sheet and the project totals of the calculation.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "budget_fixture.h"
#include "common/mainsheet.h"
#include "platform/vb.h"

namespace {

constexpr const char* k3 = "3表  工程施工费预算表";
constexpr const char* k31 = "3-1表  直接费预算表";
constexpr const char* k32 = "3-2表  间接费预算表";
constexpr const char* k311 = "3-1-1表  直接工程费预算表";

class CostTablesTest : public BudgetReportTest {
 protected:
  static std::vector<std::string> Row(const ui::Grid& t, int r) {
    std::vector<std::string> texts;
    for (int c = 0; c < t.Cols(); ++c) texts.push_back(t.TextMatrix(r, c));
    return texts;
  }
  static int RowNamed(const ui::Grid& t, const std::string& name) {
    for (int r = 2; r < t.Rows(); ++r)
      if (t.TextMatrix(r, 1) == name) return r;
    return -1;
  }
};

using Texts = std::vector<std::string>;

// Items 82 to 85 and their total come to the sheet's amounts: the re-costed
// quota rows and the unit-price row's stored amount.
TEST_F(CostTablesTest, WorksCostPerItemAgreesWithTheSheet) {
  const std::string before = ui::DumpGrid(sheet());
  WithWindow([&](frmdywj& w) {
    Choose(w, k3);
    ExpectGolden("budget_3_table.txt", Table(w));
    const ui::Grid& t = w.VSFlexGrid1.grid;
    ASSERT_EQ(t.Rows(), 7);
    // 合计 last, in cents as its parts, after the columns the fixture's
    // figures name: 现场经费, 施工技术装备费 and the unit-price row's 其他项目.
    const int total = t.Cols() - 1;
    EXPECT_EQ(t.TextMatrix(0, 4), "现场经费");
    EXPECT_EQ(t.TextMatrix(0, total - 1), "其他项目");
    int r = 2;
    for (int id : {82, 83, 84, 85}) {
      SCOPED_TRACE(id);
      EXPECT_EQ(t.TextMatrix(r, 0), std::to_string(r - 1));
      EXPECT_EQ(t.TextMatrix(r, 1), Cell(RowOf(id), MainSheet::Name));
      EXPECT_EQ(vb::Val(t.TextMatrix(r, total)), vb::Val(Cell(RowOf(id), MainSheet::Amount)));
      ++r;
    }
    EXPECT_EQ(t.TextMatrix(6, 1), "合计");
    EXPECT_EQ(vb::Val(t.TextMatrix(6, total)), vb::Val(Cell(RowOf(6), MainSheet::Amount)));
    w.Check19.SetValue(1);
    Choose(w, k3);
    EXPECT_EQ(t.TextMatrix(6, total), Cell(RowOf(6), MainSheet::Amount));  // to the cent
    EXPECT_EQ(t.TextMatrix(2, 7), "2,432");                                // 税金 of 第一项
  });
  EXPECT_EQ(ui::DumpGrid(sheet()), before);
}

// The four preset items open by their RowId whatever their 项号 cell holds;
// a 项号 on another row opens none. Each item keeps its own figures and number.
TEST_F(CostTablesTest, ItemsAreThePresetRowsWhatever项号TheyHold) {
  struct Case {
    int rowId;
    const char* partNo;
  };
  const Case cases[] = {{83, ""}, {83, "  "}, {98, "第五项"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rowId) + " [" + c.partNo + "]");
    const int row = RowOf(c.rowId);
    const std::string kept = Cell(row, MainSheet::PartNo);
    sheet().SetTextMatrix(row, MainSheet::PartNo, c.partNo);
    WithWindow([&](frmdywj& w) {
      Choose(w, k3);
      const ui::Grid& t = w.VSFlexGrid1.grid;
      ASSERT_EQ(t.Rows(), 7);
      int r = 2;
      for (int id : {82, 83, 84, 85}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(t.TextMatrix(r, 0), std::to_string(r - 1));
        EXPECT_EQ(t.TextMatrix(r, 1), Cell(RowOf(id), MainSheet::Name));
        EXPECT_EQ(vb::Val(t.TextMatrix(r, t.Cols() - 1)),
                  vb::Val(Cell(RowOf(id), MainSheet::Amount)));
        ++r;
      }
    });
    sheet().SetTextMatrix(row, MainSheet::PartNo, kept);
  }
}

// Each level row sums the quota rows directly under it; the text row and the
// row numbered 10000 neither start a group nor cost anything.
TEST_F(CostTablesTest, DirectCostPerLevelRow) {
  WithWindow([&](frmdywj& w) {
    Choose(w, k31);
    ExpectGolden("budget_3-1_table.txt", Table(w));
    const ui::Grid& t = w.VSFlexGrid1.grid;
    struct Case {
      const char* name;
      Texts row;
    };
    // 人工挖土方's 5 % of code 9998 stays in its 人工费; the fixture charges
    // 现场经费 at 3 %. 泵站's installation row is charged its 措施费 partly on
    // 人工费: its line shows the fee whole, each charge on a 其中 line.
    const Case cases[] = {
        {"土地平整工程", {"第一项", "土地平整工程", "", "", "", "", "", "", "", "", ""}},
        {"土方工程",
         {"1", "土方工程", "7136.25", "", "6058.8", "13195.05", "4", "527.8", "395.85", "",
          "14118.7"}},
        {"临时便道",  // stored amount
         {"3", "临时便道", "", "", "", "", "", "", "", "10260", "10260"}},
        {"泵站", {"1", "泵站", "2100", "5040", "420", "7560", "", "258.3", "945", "", "8763.3"}},
        {"其中：按人工费", {"", "其中：按人工费", "2100", "", "", "", "1.5", "31.5", "", "", ""}},
        {"合计",
         {"", "合计", "13916.25", "45221.44", "6478.8", "65616.49", "", "3029.17", "3135.31",
          "10260", "82040.97"}},
    };
    for (const Case& c : cases) {
      const int r = RowNamed(t, c.name);
      ASSERT_GT(r, 0) << c.name;
      EXPECT_EQ(Row(t, r), c.row) << c.name;
    }
    EXPECT_EQ(RowNamed(t, "注：石方按松方计"), -1);
    EXPECT_EQ(RowNamed(t, "土方工程说明"), -1);
    w.Check19.SetValue(1);
    Choose(w, k31);
    const Texts formatted = {"1",    "土方工程", "7,136", "", "6,059",   "13,195",
                             "4.00", "528",      "396",   "", "14118.70"};
    EXPECT_EQ(Row(t, RowNamed(t, "土方工程")), formatted);
  });
}

// The indirect cost per level row; its total is the calculation's [05] when
// every quota row is in part one, as here.
TEST_F(CostTablesTest, IndirectCostTotalIsTheCalculationsIndirectCost) {
  WithWindow([&](frmdywj& w) {
    Choose(w, k32);
    ExpectGolden("budget_3-2_table.txt", Table(w));
    const ui::Grid& t = w.VSFlexGrid1.grid;
    // The base the costing charged: 直接费 of ordinary rows (14118.71 × 5 %),
    // 人工费 of installation rows, each on a 其中 line where a group has both.
    EXPECT_EQ(Row(t, RowNamed(t, "土方工程")), (Texts{"1", "土方工程", "14118.71", "5", "705.94"}));
    EXPECT_EQ(Row(t, RowNamed(t, "泵站")), (Texts{"1", "泵站", "", "", "1050"}));
    EXPECT_EQ(Row(t, RowNamed(t, "泵站") + 1), (Texts{"", "其中：按人工费", "2100", "50", "1050"}));
    const Texts total = Row(t, t.Rows() - 1);
    EXPECT_EQ(total[1], "合计");
    EXPECT_EQ(total[2], "");  // 直接费 and 人工费 do not add up
    EXPECT_EQ(total[3], "");  // nor rates
    EXPECT_NEAR(vb::Val(total[4]), app().pub.TotalIndirect, 0.005 * (t.Rows() - 3));
  });
}

// Every row of part one on its own line; the total is the calculation's
// [02], the unit-price row being no direct works.
TEST_F(CostTablesTest, DirectWorksCostPerQuotaRow) {
  WithWindow([&](frmdywj& w) {
    Choose(w, k311);
    ExpectGolden("budget_3-1-1_table.txt", Table(w));
    const ui::Grid& t = w.VSFlexGrid1.grid;
    ASSERT_EQ(t.Rows(), RowOf(7) + 2);  // part one, the cut line and the total row
    const Texts total = Row(t, t.Rows() - 1);
    EXPECT_EQ(total[1], "合  计");
    EXPECT_NEAR(vb::Val(total[11]), app().pub.TotalDirectWorks, 0.005 * 4);
    EXPECT_NEAR(vb::Val(total[8]) + vb::Val(total[9]) + vb::Val(total[10]), vb::Val(total[11]),
                1e-6);
    struct Case {
      int rowId;
      Texts row;
    };
    const Case cases[] = {
        {99,
         {"", "10001", "人工挖土方", "m3", "1250", "5.31", "", "", "6641.25", "", "", "6641.25",
          "18"}},
        {98, {"目1", "", "土方工程", "", "", "", "", "", "7136.25", "", "6058.8", "13195.05", ""}},
        {108, {"", "", "土方工程说明", "项", "1", "", "", "", "", "", "", "", ""}},  // 10000
        {104,  // a unit-price level row is no direct works: 3-1表 has it under 其他项目
         {"目3", "", "临时便道", "m", "120", "", "", "", "", "", "", "", "18"}},
        {6, {"", "", "", "", "", "", "", "", "", "", "", "", ""}},  // the cut line
    };
    for (const Case& c : cases) EXPECT_EQ(Row(t, RowOf(c.rowId) + 1), c.row) << c.rowId;
  });
}

TEST_F(CostTablesTest, Sheets) {
  WithWindow([&](frmdywj& w) {
    for (const auto& sheet :
         {std::pair{k3, "budget_3_a4.txt"}, std::pair{k31, "budget_3-1_a4.txt"},
          std::pair{k32, "budget_3-2_a4.txt"}, std::pair{k311, "budget_3-1-1_a4.txt"}}) {
      const char* title = sheet.first;
      const char* golden = sheet.second;
      Choose(w, title);
      WithPreview(w, [&](frmdyyl& v) { ExpectGolden(golden, Page(v)); });
    }
    // 3表's own header: 直接费 over its columns (现场经费 among them here), an
    // empty first cell below.
    Choose(w, k3);
    WithPreview(w, [&](frmdyyl& v) {
      EXPECT_EQ(DrawnCell(v, 1, 3), "直接费");
      EXPECT_EQ(DrawnTable(v).Cell(0, 2).colSpan, 3);
      EXPECT_EQ(DrawnCell(v, 2, 4), "措施费");
      EXPECT_EQ(DrawnCell(v, 3, 1), "");
      EXPECT_EQ(DrawnCell(v, 3, 8), "（7）");
      EXPECT_EQ(DrawnTable(v).rows, 30);
    });
  });
}

}  // namespace
