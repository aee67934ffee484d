#include "report/frmdjchxsh.h"

#include <gtest/gtest.h>

#include "platform/scripted_host.h"

namespace {

// A bill as the report table holds it: columns 0 项目号, 1 名称, 4 单价, 7 页号;
// chapter rows carry 1000 times their sheet in 页号.
struct Bill {
  ui::Grid table;
  int recomputed = 0;
  Bill() {
    const char* rows[][4] = {
        {"", "封面行", "9.99", "1"},         {"100", "第100章 总则", "", "1000"},
        {"101-1", "保险费", "1000", "1"},    {"101-2", "暂列", "总额", "1"},
        {"200", "第200章 土方", "", "2000"}, {"201-1", "挖土方", "12.345", "2"},
        {"201-2", "填土方", "0.001", "2"},
    };
    table.SetCols(8);
    table.SetRows(8);
    for (int r = 0; r < 7; ++r) {
      table.SetTextMatrix(r + 1, 0, rows[r][0]);
      table.SetTextMatrix(r + 1, 1, rows[r][1]);
      table.SetTextMatrix(r + 1, 4, rows[r][2]);
      table.SetTextMatrix(r + 1, 7, rows[r][3]);
    }
  }
};

struct Dialog {
  ui::ScriptedHost host;
  Bill bill;
  frmdjchxsh form{host, bill.table, "1000000", [this] { ++bill.recomputed; }};
  Dialog() { host.Load(form); }
};

TEST(UnitPriceCoefficient, ListsTheChaptersWithCoefficientsFromTheTarget) {
  Dialog d;
  const ui::Grid& g = d.form.VSFlexGrid1.grid;
  ASSERT_EQ(g.Rows(), 3);
  EXPECT_EQ(g.TextMatrix(1, 0), "100");
  EXPECT_EQ(g.TextMatrix(2, 3), "2000");
  EXPECT_EQ(g.TextMatrix(1, 2), "1");
  EXPECT_EQ(d.form.Text2.Text(), "1000000");
  struct Case {
    const char* target;
    const char* k;
  } cases[] = {{"950000", "0.95"}, {"", "1"}, {"abc", "1"}, {"0", "1"}, {"333333", "0.33333"}};
  for (const Case& c : cases) {
    d.form.Text1.SetText(c.target);
    EXPECT_EQ(g.TextMatrix(1, 2), c.k) << c.target;
    EXPECT_EQ(g.TextMatrix(2, 2), c.k) << c.target;
  }
}

TEST(UnitPriceCoefficient, ScalesTheNumericPricesOfEachChapter) {
  Dialog d;
  d.form.Text1.SetText("950000");
  d.form.VSFlexGrid1.grid.SetTextMatrix(2, 2, "0");  // chapter 200 cleared by hand
  d.form.Command1_Click();
  const ui::Grid& t = d.bill.table;
  EXPECT_EQ(t.TextMatrix(1, 4), "9.99");  // before the first chapter
  EXPECT_EQ(t.TextMatrix(3, 4), "950");
  EXPECT_EQ(t.TextMatrix(4, 4), "总额");  // a note is no price: it stays
  EXPECT_EQ(t.TextMatrix(6, 4), "");      // coefficient 0 empties the prices
  EXPECT_EQ(t.TextMatrix(7, 4), "");
  EXPECT_EQ(d.bill.recomputed, 1);
  EXPECT_TRUE(d.host.Messages().empty());
}

TEST(UnitPriceCoefficient, CoefficientOneRoundsToCentsAndCancelChangesNothing) {
  Dialog d;
  d.form.Command2_Click();
  EXPECT_EQ(d.bill.table.TextMatrix(6, 4), "12.345");
  Dialog e;
  e.form.Command1_Click();
  EXPECT_EQ(e.bill.table.TextMatrix(6, 4), "12.35");
  EXPECT_EQ(e.bill.table.TextMatrix(7, 4), "");  // rounds to 0
}

}  // namespace
