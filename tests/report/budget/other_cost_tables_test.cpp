// The tables of part three: 09表 其他费用预算表 with how each amount comes
// about, and 5-4表 拆迁补偿费 with the lines under 拆迁补偿费.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "budget_fixture.h"
#include "common/mainsheet.h"
#include "platform/vb.h"

namespace {

constexpr const char* k09 = "09表  其他费用预算表";
constexpr const char* k54 = "5-4表  拆迁补偿费";

class OtherCostTablesTest : public BudgetReportTest {
 protected:
  static std::vector<std::string> Row(const ui::Grid& t, int r) {
    std::vector<std::string> texts;
    for (int c = 0; c < t.Cols(); ++c) texts.push_back(t.TextMatrix(r, c));
    return texts;
  }
};

using Texts = std::vector<std::string>;

// Rates, amounts, formulas and unit price × quantity, each with its
// calculation; an empty row inside the part is listed and the rows after it too.
TEST_F(OtherCostTablesTest, OtherCostsShowHowEachAmountComesAbout) {
  WithWindow([&](frmdywj& w) {
    Choose(w, k09);
    ExpectGolden("budget_09_table.txt", Table(w));
    const ui::Grid& t = w.VSFlexGrid1.grid;
    const std::vector<Texts> rows = {
        {"序号", "工程或费用名称", "计  算  式", "合计(元)"},
        // The sheet's 前期工作费 in whole yuan shared out over its lines, so
        // that the items add up to 第一至五项合计.
        {"第一项", "  前期工作费", "", "4434"},
        {"1", "    勘测设计费", "95638.7×1.5＝", "1434"},  // 1.5 % of [17]
        {"2", "    招标代理费", "3000＝", "3000"},
        {"第二项", "  工程监理费", "", "1913"},
        {"1", "    施工监理费", "95638.7*0.02＝", "1913"},  // [17] as its value
        {"第三项", "  拆迁补偿费", "", "26024"},
        {"1", "    房屋拆迁", "120×150.2＝", "18024"},
        {"", "", "", ""},
        {"2", "    青苗补偿", "8000＝", "8000"},
        {"第四项", "  竣工验收费", "", ""},
        {"第五项", "  业主管理费", "", ""},
        {"", "第一至五项合计", "", "32371"},
    };
    ASSERT_EQ(t.Rows(), static_cast<int>(rows.size()));
    for (int r = 0; r < t.Rows(); ++r) EXPECT_EQ(Row(t, r), rows[r]) << r;
    EXPECT_EQ(w.Label3.Caption(), "共 1 页");

    w.Check19.SetValue(1);
    Choose(w, k09);
    EXPECT_EQ(t.TextMatrix(7, 3), "18,024");
    EXPECT_EQ(t.TextMatrix(10, 3), "");

    app().pub.ProjectKind = 3;  // a bill has no part three
    Choose(w, k09);
    EXPECT_EQ(t.Rows(), 1);
    EXPECT_EQ(app().pub.ReportPaging[1], 1);
  });
}

// A progressive row (rate 888 with a band table) shows the bands the costing
// charged on [17] = 95638.7, never the marker; without a table 888 is a rate.
TEST_F(OtherCostTablesTest, ProgressiveRowShowsItsBands) {
  struct Case {
    const char* bands;
    const char* formula;
    const char* amount;
  };
  const Case cases[] = {
      // The regulation table as the dialog stores it, with its unused rows.
      {"建筑安装工程费, 0,500,1.67, 500,1000,1.31, 1000,5000,.95, 0,0,0, 0,0,0", "95638.7×1.67＝",
       "1597"},
      // Two bands charge (0 to 5 万元 at 2 %, the rest at 1 %), the open top none.
      {"自定义, 0,5,2, 5,10,1, 10,0,.5", "50000×2+45638.7×1＝", "1456"},
      // The sheet's amount of the row, as 2表 prints it.
      {"", "95638.7×888＝", "849271"},
  };
  const int row = RowOf(109);  // 勘测设计费
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    sheet().SetTextMatrix(row, MainSheet::QuotaData, "1,888");
    sheet().SetTextMatrix(row, MainSheet::Combination, c.bands);
    main().Gcxmjs();
    host_.ClearRecords();
    WithWindow([&](frmdywj& w) {
      Choose(w, k09);
      const ui::Grid& t = w.VSFlexGrid1.grid;
      EXPECT_EQ(Row(t, 2), (Texts{"1", "    勘测设计费", c.formula, c.amount}));
    });
  }
}

TEST_F(OtherCostTablesTest, CompensationLinesWithUnitQuantityAndPrice) {
  WithWindow([&](frmdywj& w) {
    Choose(w, k54);
    ExpectGolden("budget_5-4_table.txt", Table(w));
    const ui::Grid& t = w.VSFlexGrid1.grid;
    struct Case {
      bool formatted;
      std::vector<Texts> rows;
    };
    const Case cases[] = {
        {false,
         {{"1", "    房屋拆迁", "m2", "120", "150.2", "18024"},
          {"", "", "", "", "", ""},  // an empty line does not end the table
          {"2", "    青苗补偿", "", "", "", "8000"}}},
        {true,
         {{"1", "    房屋拆迁", "m2", "120.00", "150.20", "18,024"},
          {"", "", "", "", "", ""},
          {"2", "    青苗补偿", "", "", "", "8,000"}}},
    };
    for (const Case& c : cases) {
      w.Check19.SetValue(c.formatted ? 1 : 0);
      Choose(w, k54);
      ASSERT_EQ(t.Rows(), 4);
      for (int r = 1; r < 4; ++r) EXPECT_EQ(Row(t, r), c.rows[r - 1]) << c.formatted << r;
    }
    // Nothing entered under 拆迁补偿费: the header alone, one sheet.
    for (int id : {112, 113, 114}) sheet().RemoveItem(RowOf(id));
    Choose(w, k54);
    EXPECT_EQ(t.Rows(), 1);
    EXPECT_EQ(w.Label3.Caption(), "共 1 页");
  });
}

TEST_F(OtherCostTablesTest, PortraitSheets) {
  WithWindow([&](frmdywj& w) {
    for (const auto& sheet :
         {std::pair{k09, "budget_09_a4.txt"}, std::pair{k54, "budget_5-4_a4.txt"}}) {
      const char* title = sheet.first;
      const char* golden = sheet.second;
      Choose(w, title);
      w.VSFlexGrid1.grid.SetTextMatrix(0, 0, " 序号 ");
      WithPreview(w, [&](frmdyyl& v) {
        ExpectGolden(golden, Page(v));
        EXPECT_EQ(DrawnCell(v, 1, 1), "序号");  // these headers lose their blanks
        EXPECT_EQ(DrawnTable(v).rows, 31);
      });
    }
  });
}

}  // namespace
