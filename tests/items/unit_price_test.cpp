// Level rows priced as quantity times a unit price.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../project/project_fixture.h"
#include "common/modpubvar.h"
#include "common/window_requests.h"
#include "items/frmdjcsl.h"
#include "platform/grid.h"
#include "platform/vb.h"

namespace {

TEST(UnitPriceFees, FactorAndCents) {
  EXPECT_NEAR(1.063166, items::UnitPriceFeeFactor(false, true, true, 2, 3, 3.22), 1e-12);
  EXPECT_NEAR(1.02, items::UnitPriceFeeFactor(true, false, false, 2, 3, 3.22), 1e-12);
  EXPECT_DOUBLE_EQ(1, items::UnitPriceFeeFactor(false, false, false, 2, 3, 3.22));
  const struct {
    double x, cents;
  } cases[] = {{6.375, 6.38}, {106.3166, 106.32}, {212.64, 212.64}, {-1.234, -1.23}, {0.004, 0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(c.cents, items::RoundCents(c.x)) << c.x;
}

class UnitPriceTest : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    ResetProjectVariables(app().pub);
    app().pub.ProfitRate = 3;
    app().pub.TaxRate = 3.22;
    sheet().SetRows(5);
    const char* ids[] = {"", "81", "82", "83", "84"};
    for (int r = 1; r < 5; ++r) {
      sheet().SetTextMatrix(r, MainSheet::RowId, ids[r]);
      sheet().SetTextMatrix(r, MainSheet::Name, "项目" + std::to_string(r));
      sheet().SetTextMatrix(r, MainSheet::Quantity, "2");
    }
  }
  // Opens the dialog on the row, as a double-click does.
  frmdjcsl& Open(int row) {
    sheet().SetRow(row);
    app().pub.CurrentRow = static_cast<int16_t>(row);
    main().Windows.Request("frmdjcsl", shell::WindowShow::Modeless);
    frmdjcsl& f = app().Frmdjcsl();
    EXPECT_TRUE(f.IsLoaded());
    return f;
  }
  std::vector<std::string> Cells(int r) {
    std::vector<std::string> cells;
    for (int c : {6, 10, 11, 15, 16, 19, 21, 22}) cells.push_back(Cell(r, c));
    return cells;
  }
};

TEST_F(UnitPriceTest, APlainLevelRowOpensEmpty) {
  frmdjcsl& f = Open(2);
  EXPECT_EQ("", f.Text1.Text());
  EXPECT_EQ("0", f.Text3.Text());
  EXPECT_EQ("2", f.Text2.Text());
  EXPECT_EQ("项目2", f.Text4.Text());
  EXPECT_EQ("9", f.VSFlexGrid1->TextMatrix(9, 0));
  EXPECT_EQ(0, f.SSTab1.Tab());
  EXPECT_FALSE(f.Command3.Visible());
  EXPECT_EQ(39, f.Combo1.ListCount());
  EXPECT_EQ(8, app().pub.UnitPricePickMode);
  int esc = 27;
  f.Form_KeyPress(esc);
  EXPECT_EQ(0, app().pub.UnitPricePickMode);
  EXPECT_EQ("", Cell(2, MainSheet::AdjustState));
}

TEST_F(UnitPriceTest, PricesWithAndWithoutFees) {
  struct Case {
    const char* price;
    const char* quantity;
    bool profit, tax;
    std::vector<std::string> cells;  // cols 6, 10, 11, 15, 16, 19, 21, 22
  };
  const Case cases[] = {
      {"12.5", "4", false, false, {"4", "DJ", "12.5", "50", "12.5", "数×单", "", ""}},
      {"100",
       "2",
       true,
       true,
       {"2", "DJ", "106.32", "212.64", "106.32", "数×单", "1,0,1,1,100", ""}},
      {"0", "3", false, false, {"3", "", "", "", "", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price);
    frmdjcsl& f = Open(2);
    f.Text2.SetText(c.quantity);
    f.Text1.SetText(c.price);
    f.Check2.SetValue(c.profit ? 1 : 0);
    f.Check3.SetValue(c.tax ? 1 : 0);
    if (c.profit) {
      EXPECT_EQ("6", f.Text6.Text());
      EXPECT_EQ("6.63", f.Text7.Text());  // to the cent
    }
    f.Command1_Click();
    EXPECT_FALSE(f.IsLoaded());
    EXPECT_EQ(c.cells, Cells(2));
    EXPECT_EQ(1, app().pub.ProjectModified);
  }
  // Reopened with fees: the boxes ticked, the base price shown.
  sheet().SetTextMatrix(2, MainSheet::Substitution, "1,0,1,1,100");
  sheet().SetTextMatrix(2, MainSheet::AdjustState, "DJ");
  sheet().SetTextMatrix(2, MainSheet::Quantity, "2");
  frmdjcsl& f = Open(2);
  EXPECT_EQ("100", f.Text1.Text());
  EXPECT_EQ(1, f.Check2.Value());
  EXPECT_EQ(1, f.Check3.Value());
  EXPECT_EQ(0, f.Check1.Value());
  EXPECT_EQ("6.63", f.Text7.Text());
  f.Command2_Click();
  EXPECT_EQ((std::vector<std::string>{"2", "", "", "", "", "", "", ""}), Cells(2));
  EXPECT_EQ("项目2", Cell(2, MainSheet::Name));
}

TEST_F(UnitPriceTest, ReferencePricesAndDetailLists) {
  frmdjcsl& f = Open(3);
  f.List1.SetListIndex(2);
  f.List1.DblClick();
  EXPECT_EQ(".84", f.Text1.Text());
  EXPECT_EQ("单价乘数量   [已引用]", f.Caption());
  ui::Grid& g = f.VSFlexGrid1.grid;
  const struct {
    int row, col;
    const char* typed;
    const char* kept;
  } edits[] = {{1, 1, "挡墙", "挡墙"},     {1, 3, "1,000", "1000"}, {1, 4, "，5", "5"},
               {2, 1, "排水沟", "排水沟"}, {2, 3, "3", "3"},        {2, 4, "2.125", "2.125"}};
  for (const auto& e : edits) {
    g.SetTextMatrix(e.row, e.col, e.typed);
    g.AfterEdit(e.row, e.col);
    EXPECT_EQ(e.kept, g.TextMatrix(e.row, e.col));
  }
  EXPECT_EQ("5000", g.TextMatrix(1, 5));
  EXPECT_EQ("6.38", g.TextMatrix(2, 5));
  EXPECT_EQ("单价乘数量   [合计＝5006.38(元)]", f.Caption());
  f.Text2.SetText("4");
  f.Command3_Click();
  EXPECT_EQ("1251.6", f.Text1.Text());  // 5006.38 / 4, to the cent
  f.Text2.SetText("0");
  f.Command3_Click();
  EXPECT_EQ("1251.6", f.Text1.Text());
  f.Text2.SetText("4");
  f.Command1_Click();
  const std::string list = Cell(3, MainSheet::QuotaData);
  EXPECT_EQ(44, std::count(list.begin(), list.end(), ','));
  EXPECT_TRUE(list.starts_with("挡墙,,1000,5,5000,排水沟,,3,2.125,6.38,,")) << list;
  // Reopened: the details come back.
  frmdjcsl& again = Open(3);
  EXPECT_EQ("6.38", again.VSFlexGrid1->TextMatrix(2, 5));
  EXPECT_EQ("排水沟", again.VSFlexGrid1->TextMatrix(2, 1));
  again.Command2_Click();
}

TEST_F(UnitPriceTest, AFormulaStaysFromEveryTabUntilItsBoxIsEmptied) {
  frmdjcsl& f = Open(2);
  f.Text2.SetText(" 3 ");
  f.SSTab1.SetTab(3);
  // A click on the sheet puts a reference into the formula.
  sheet().SetRowCol(4, MainSheet::UnitPrice);
  app().pub.CurrentRow = 4;
  main().VSFlexGrid1_Click();
  EXPECT_EQ("[84,16]", f.Text8.Text());
  f.Text8.SetText("（[84,16]+1）*2");
  f.Command1_Click();
  EXPECT_EQ((std::vector<std::string>{"3", "DJ", "", "", "", "数×单", "", "([84,16]+1)*2"}),
            Cells(2));
  EXPECT_EQ("", Cell(2, MainSheet::QuotaData));
  frmdjcsl& again = Open(2);
  EXPECT_EQ(3, again.SSTab1.Tab());
  again.SSTab1.SetTab(0);
  again.Command1_Click();
  EXPECT_EQ("([84,16]+1)*2", Cell(2, MainSheet::Combination));
  frmdjcsl& third = Open(2);
  third.Text8.SetText("");
  int enter = 13;
  third.Form_KeyPress(enter);
  EXPECT_EQ((std::vector<std::string>{"3", "", "", "", "", "", "", ""}), Cells(2));
}

TEST_F(UnitPriceTest, TheDialogKeepsItsRowWhenRowsMove) {
  frmdjcsl& f = Open(3);
  f.Text1.SetText("10");
  // A row inserted above, then a click elsewhere.
  sheet().AddItem("", 1);
  sheet().SetRow(1);
  app().pub.CurrentRow = 1;
  // A second request only brings the dialog to the front.
  main().Windows.Request("frmdjcsl", shell::WindowShow::Modeless);
  EXPECT_EQ(&f, &app().Frmdjcsl());
  EXPECT_EQ("10", f.Text1.Text());
  f.Command1_Click();
  EXPECT_EQ("DJ", Cell(4, MainSheet::AdjustState));  // row 82, now one lower
  EXPECT_EQ("", Cell(3, MainSheet::AdjustState));
  // Its row deleted: said, and nothing written.
  frmdjcsl& g = Open(4);
  sheet().RemoveItem(4);
  app().pub.ProjectModified = 0;
  g.Command2_Click();
  EXPECT_TRUE(g.IsLoaded());
  ASSERT_EQ(1u, host_.Messages().size());
  EXPECT_EQ(0, app().pub.ProjectModified);
  int esc = 27;
  g.Form_KeyPress(esc);
}

}  // namespace
