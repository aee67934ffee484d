// 16表 人工预算单价计算表: the labour day price of each grade written out from
// the labour price calculator's inputs, on the budget fixture holding the
// calculator's default line (tests/data/budget/prices.qel), ending on the
// price the costing uses.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../report_rules.h"
#include "price_fixture.h"

namespace {

constexpr const char* k16 = "16表  人工预算单价计算表";
constexpr const char* kFailed = "表16发生错误，请点击计算按钮后再预览或打印";

class Table16Test : public PriceReportTest {
 protected:
  void SetUp() override {
    PriceReportTest::SetUp();
    OpenPrices();
    // The prices the calculator stores from its line, as its 确定 does; the
    // fixture's own (30 and 20) were typed elsewhere.
    app().pub.ResourceBudgetPrice[1] = 26.4;
    app().pub.ResourceBudgetPrice[2] = 15.89;
  }
  // Columns 2 to 5 of row r: the first two grades' formula and price.
  static Texts Visible(const ui::Grid& t, int r) {
    return {t.TextMatrix(r, 2), t.TextMatrix(r, 3), t.TextMatrix(r, 4), t.TextMatrix(r, 5)};
  }
};

// The calculator's default line, item by item, for 甲类工 and 乙类工.
TEST_F(Table16Test, DefaultLineWrittenOut) {
  const Texts want[] = {
      {"230×1×12/(251-10)＝", "11.45", "190×1×12/(251-10)＝", "9.46"},
      {"0+5.04+.8+.48＝", "6.32", "0+2.88+.2+.17＝", "3.25"},
      {"0×12/(251-10)＝", "", "0×12/(251-10)＝", ""},
      {"3.5×365×0.95/(251-10)×1＝", "5.04", "2×365×0.95/(251-10)×1＝", "2.88"},
      {"(4.5+3.5)/2×20/100＝", "0.8", "(4.5+3.5)/2×5/100＝", "0.2"},
      {"11.452×3×10/251×0.35＝", "0.48", "9.461×3×10/251×0.15＝", "0.17"},
      {"2.49+.36+3.55+.71+.27+.36+.89＝", "8.63", ".89+.13+1.27+.25+.19+.13+.32＝", "3.18"},
      {"17.772×14/100×1＝", "2.49", "12.711×7/100×1＝", "0.89"},
      {"17.772×2/100×1＝", "0.36", "12.711×1/100×1＝", "0.13"},
      {"17.772×20/100×1＝", "3.55", "12.711×10/100×1＝", "1.27"},
      {"17.772×4/100×1＝", "0.71", "12.711×2/100×1＝", "0.25"},
      {"17.772×1.5/100＝", "0.27", "12.711×1.5/100＝", "0.19"},
      {"17.772×2/100×1＝", "0.36", "12.711×1/100×1＝", "0.13"},
      {"17.772×5/100×1＝", "0.89", "12.711×2.5/100×1＝", "0.32"},
      {"11.45+6.32+8.63＝", "26.4", "9.46+3.25+3.18＝", "15.89"},
      {"26.4＝", "26.4", "15.89＝", "15.89"},
  };
  WithWindow([&](frmdywj& w) {
    Choose(w, k16);
    ExpectGolden("budget_16_table.txt", Table(w));
    const ui::Grid& t = w.VSFlexGrid1.grid;
    ASSERT_EQ(t.Rows(), 17);
    for (int r = 1; r <= 16; ++r) EXPECT_EQ(Visible(t, r), want[r - 1]) << "row " << r;
    EXPECT_EQ(t.TextMatrix(1, 10), "1.0000  其他工资区");
    for (int c = 6; c <= 9; ++c) EXPECT_EQ(t.ColWidth(c), 0) << c;
    EXPECT_EQ(app().pub.ReportPaging[1], 2);
    EXPECT_EQ(w.Label3.Caption(), "共 2 页");

    w.Check19.SetValue(1);
    Choose(w, k16);
    ExpectGolden("budget_16_table_formatted.txt", Table(w));
    EXPECT_EQ(Visible(t, 1), (Texts{want[0][0], "11.45", want[0][2], "9.46"}));
    EXPECT_EQ(t.TextMatrix(5, 3), "0.80");
    EXPECT_EQ(t.TextMatrix(3, 3), "");
    EXPECT_EQ(t.TextMatrix(16, 3), "26.40");
  });
}

// A day price the costing uses other than the one worked out (typed in the
// price window) ends the table without a formula: 16表 prints the price the
// costing charges, as 07表 lists it.
TEST_F(Table16Test, ThePriceTheCostingUsesEndsTheTable) {
  app().pub.ResourceBudgetPrice[1] = 30;
  WithWindow([&](frmdywj& w) {
    Choose(w, k16);
    const ui::Grid& t = w.VSFlexGrid1.grid;
    EXPECT_EQ(Visible(t, 15), (Texts{"11.45+6.32+8.63＝", "26.4", "9.46+3.25+3.18＝", "15.89"}));
    EXPECT_EQ(Visible(t, 16), (Texts{"", "30", "15.89＝", "15.89"}));
  });
}

// Other parameter lines, each against the cells it changes.
TEST_F(Table16Test, ParameterLines) {
  const std::string head = "1.0000,0,0,3.50,20,0,0,14,2,20,4,1.5,2,5,0,0,";
  struct Case {
    const char* what;
    std::string line;
    std::vector<std::pair<std::pair<int, int>, std::string>> cells;  // (row, col) → text
  };
  const Case cases[] = {
      {"no parameters: only the items",
       "",
       {{{1, 0}, "1"},
        {{1, 1}, "基本工资"},
        {{1, 2}, ""},
        {{1, 3}, ""},
        {{16, 5}, ""},
        {{1, 10}, ""}}},
      {"without wages and days the defaults",
       head + "枢纽工程,1.0000  其他工资区",
       {{{1, 2}, "230×1×12/(251-10)＝"}, {{1, 4}, "190×1×12/(251-10)＝"}, {{16, 3}, "26.4"}}},
      {"the second grade's wage without its days; the third and fourth take them",
       head + "引水工程及河道工程,一类区,230,241,200",
       {{{1, 4}, "200×1×12/(251-10)＝"},
        {{1, 6}, "200×1×12/(251-10)＝"},
        {{1, 8}, "200×1×12/(251-10)＝"},
        {{1, 10}, "一类区"}}},
      {"a price that rounds up to 1",
       "1.0000,0,0,3.50,24.9,0,0,14,2,20,4,1.5,2,5",
       {{{5, 3}, "1"}, {{5, 2}, "(4.5+3.5)/2×24.9/100＝"}}},
      {"the fourth grade halves all but injury insurance",
       head + "枢纽工程,,230,241,190,241",
       {{{4, 8}, "3.5×365×0.95/(251-10)×.5＝"},
        {{4, 9}, "2.52"},
        {{8, 8}, "13.181×14/100×.5＝"},
        {{8, 9}, "0.92"},
        {{12, 8}, "13.181×1.5/100＝"},
        {{12, 9}, "0.2"},
        {{14, 8}, "13.181×5/100×.5＝"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app().pub.LabourPriceText = c.line;
    WithWindow([&](frmdywj& w) {
      Choose(w, k16);
      const ui::Grid& t = w.VSFlexGrid1.grid;
      ASSERT_EQ(t.Rows(), 17);
      for (const auto& [at, text] : c.cells)
        EXPECT_EQ(t.TextMatrix(at.first, at.second), text) << at.first << "," << at.second;
      EXPECT_EQ(app().pub.ReportPaging[1], 2);
    });
  }
}

// Every formula the table prints works out to the figure beside it, at the
// cents it prints: injury insurance, which no grade factor reduces, shows
// none in its formula.
TEST_F(Table16Test, EveryFormulaWorksOutToItsFigure) {
  const std::string head = "1.0000,0,0,3.50,20,0,0,14,2,20,4,1.5,2,5,0,0,";
  for (const std::string& line : {std::string(), head + "枢纽工程,,230,241,190,241",
                                  head + "引水工程及河道工程,一类区,230,241,200"}) {
    SCOPED_TRACE(line);
    if (!line.empty()) app().pub.LabourPriceText = line;
    WithWindow([&](frmdywj& w) {
      Choose(w, k16);
      const ui::Grid& t = w.VSFlexGrid1.grid;
      for (int r = 1; r < t.Rows(); ++r)
        for (int c = 2; c <= 8; c += 2) {
          const auto v = rules::Evaluate(t.TextMatrix(r, c));
          if (!v || t.TextMatrix(r, c + 1).empty()) continue;
          EXPECT_NEAR(vb::Val(t.TextMatrix(r, c + 1)), *v, 0.005 + 1e-9)
              << r << "," << c << " " << t.TextMatrix(r, c);
        }
    });
  }
}

// The same inputs under either works type give the same table.
TEST_F(Table16Test, WorksTypeChangesNothing) {
  std::string line = app().pub.LabourPriceText;
  ASSERT_NE(line.find("枢纽工程"), std::string::npos) << line;
  std::string tables[2];
  for (int i = 0; i < 2; ++i) {
    app().pub.LabourPriceText = line;
    WithWindow([&](frmdywj& w) {
      Choose(w, k16);
      tables[i] = Table(w);
    });
    if (i == 0)
      line.replace(line.find("枢纽工程"), std::string("枢纽工程").size(), "引水工程及河道工程");
  }
  EXPECT_EQ(tables[0], tables[1]);
}

// Working days of −10 leave nothing to divide by: the build says so.
TEST_F(Table16Test, NoWorkingDaysFails) {
  app().pub.LabourPriceText = "1.0000,0,0,3.50,20,0,0,14,2,20,4,1.5,2,5,0,0,枢纽工程,x,230,-10";
  WithWindow([&](frmdywj& w) {
    host_.ClearRecords();
    Choose(w, k16);
    ASSERT_FALSE(host_.Messages().empty());
    EXPECT_EQ(host_.Messages().front().prompt.rfind(kFailed, 0), 0u);
  });
}

// One sheet per grade, the same size on A4 and A3.
TEST_F(Table16Test, SheetPerGrade) {
  WithWindow([&](frmdywj& w) {
    Choose(w, k16);
    print::Table a4;
    WithPreview(w, [&](frmdyyl& v) {
      ExpectGolden("budget_16_a4.txt", Page(v));
      a4 = DrawnTable(v);
      EXPECT_EQ(a4.rows, 18);
      EXPECT_EQ(DrawnCell(v, 1, 3), "1.0000  其他工资区");
      EXPECT_EQ(DrawnCell(v, 1, 5), "甲类工");
      EXPECT_EQ(DrawnCell(v, 3, 2), "基本工资");
      EXPECT_EQ(DrawnCell(v, 3, 3), "");
      EXPECT_EQ(DrawnCell(v, 3, 4), "230×1×12/(251-10)＝");
      EXPECT_EQ(DrawnCell(v, 18, 5), "26.4");
      v.Command10_Click();
      ExpectGolden("budget_16_a4_sheet2.txt", Page(v));
      EXPECT_EQ(v.Text1.Text(), "2");
      EXPECT_EQ(DrawnCell(v, 1, 5), "乙类工");
      EXPECT_EQ(DrawnCell(v, 3, 2), "基本工资");
      EXPECT_EQ(DrawnCell(v, 3, 4), "190×1×12/(251-10)＝");
      EXPECT_EQ(DrawnCell(v, 18, 5), "15.89");
    });
    w.Option15.SetValue(true);
    WithPreview(w, [&](frmdyyl& v) {
      ExpectGolden("budget_16_a3.txt", Page(v));
      EXPECT_EQ(DrawnTable(v).colWidth, a4.colWidth);
      EXPECT_EQ(DrawnTable(v).rowHeight, a4.rowHeight);
    });
  });
}

}  // namespace
