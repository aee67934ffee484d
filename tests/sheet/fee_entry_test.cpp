// Fee categories typed into a quota row, and "=" amounts or unit prices that
// fix the price of an item row or the amount of a preset other cost.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheet_edit_fixture.h"

namespace {

using namespace MainSheet;

class FeeEntry : public SheetEditFixture {
 protected:
  // The hint that the row display leaves in panel 2 for the current row.
  void TypeWithHint(int r, int c, const std::string& text, const std::string& hint) {
    sheet().SetRowCol(r, c);
    main().StatusBar1.Panels(2).SetText(hint);
    ASSERT_TRUE(sheet().BeginEdit());
    sheet().SetEditText(text);
    ASSERT_TRUE(sheet().EndEdit(true));
  }
  int RowWithId(int id) {
    for (int r = 1; r < sheet().Rows(); ++r) {
      if (Cell(r, RowId) == std::to_string(id)) return r;
    }
    ADD_FAILURE() << "no row " << id;
    return 1;
  }
  static constexpr const char* kHint = "双击设置其他费";
};

TEST_F(FeeEntry, ACategoryNumberBringsItsNameAndRates) {
  auto& p = app().pub;
  const double rates[][3] = {{1, 1, 1}, {1, 2, 3}, {1.5, 2.5, 3.5}, {5, 0, 7.5}, {4, 4.25, 4}};
  for (int c = 0; c <= 4; ++c) {
    for (int j = 1; j <= 3; ++j) p.FeeRateTable(c, j) = rates[c][j - 1];
  }
  p.FeeCategoryNames[9] = "  ";
  p.FeeRateTable(9, 1) = 9;
  struct Case {
    const char* typed;
    const char* category;
    const char* measure;
    const char* site;
    const char* indirect;
  };
  const std::vector<Case> cases = {
      {"3", "3  砌体工程", "5", "0", "7.5"},
      {"2.5", "2  石方工程", "1.5", "2.5", "3.5"},  // halves go to the even category
      {"3.5", "4  混凝土工程", "4", "4.25", "4"},
      {"9", "", "9", "0", "0"},  // no name, but its rates
      {"30", "", "", "", ""},
      {"-1", "", "", "", ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.typed);
    const int r = QuotaRow();
    Set(r, MeasureRate, "x");
    Type(r, FeeCategory, k.typed);
    EXPECT_EQ(Cell(r, FeeCategory), k.category);
    EXPECT_EQ(Cell(r, MeasureRate), k.measure);
    EXPECT_EQ(Cell(r, SiteRate), k.site);
    EXPECT_EQ(Cell(r, IndirectRate), k.indirect);
  }
  const int item = NewRow();
  Set(item, MeasureRate, "x");
  Type(item, FeeCategory, "5");
  EXPECT_EQ(Cell(item, FeeCategory), "5");
  EXPECT_EQ(Cell(item, MeasureRate), "x");
}

TEST_F(FeeEntry, RateColumnsOpenUnlessThePopupShowsTheRates) {
  for (int show : {0, 1}) {
    SCOPED_TRACE(show);
    app().pub.ShowFeeRatesOnPopup = static_cast<int16_t>(show);
    for (int c : {MeasureRate, SiteRate, IndirectRate}) sheet().SetColWidth(c, 0);
    Type(QuotaRow(), FeeCategory, "1");
    EXPECT_EQ(sheet().ColWidth(MeasureRate), show ? 0 : 800);
    EXPECT_EQ(sheet().ColWidth(SiteRate), 0);
    EXPECT_EQ(sheet().ColWidth(IndirectRate), show ? 0 : 800);
  }
}

TEST_F(FeeEntry, AnEqualsEntryFixesTheUnitPriceOfAnItemRow) {
  struct Case {
    int col;
    const char* typed;
    const char* quantityBefore;
    const char* settingBefore;
    const char* amount;
    const char* unitPrice;
    const char* quantity;
    const char* setting;
  };
  const std::vector<Case> cases = {
      {Amount, "=1200", "4", "", "1200", "300", "4", ""},
      {UnitPrice, "=35.5", "", "", "35.5", "35.5", "1", ""},
      {UnitPrice, "＝35.5", "", "1,1,0,1,30", "35.5", "35.5", "1", "1,1,0,1,35.5"},
      {UnitPrice, "=20", "3", "1.0,2.50,0,1,30,x", "60", "20", "3", "1,2.5,0,1,20"},
      {UnitPrice, "=20", "3", "2,2,0,1,30", "60", "20", "3", "2,2,0,1,30"},  // no setting
      {Amount, "=100*2", "4", "", "200", "50", "4", ""},  // the whole expression counts
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.typed);
    const int r = NewRow();
    Set(r, ItemNo, "1");
    Set(r, Quantity, k.quantityBefore);
    Set(r, Substitution, k.settingBefore);
    Type(r, k.col, k.typed);
    EXPECT_EQ(Cell(r, Amount), k.amount);
    EXPECT_EQ(Cell(r, UnitPrice), k.unitPrice);
    EXPECT_EQ(Cell(r, Quantity), k.quantity);
    EXPECT_EQ(Cell(r, Substitution), k.setting);
    EXPECT_EQ(Cell(r, AdjustState), "DJ");
    EXPECT_EQ(Cell(r, AdjustNote), "数×单");
    EXPECT_EQ(Cell(r, QuotaSource), k.unitPrice);
  }
  EXPECT_TRUE(Prompts().empty());
}

TEST_F(FeeEntry, AnEqualsEntryThatDoesNotEvaluateKeepsTheAmount) {
  const int r = NewRow();
  Set(r, ItemNo, "1");
  Set(r, Amount, "80");
  Type(r, Amount, "=100*");
  EXPECT_EQ(Cell(r, Amount), "80");
  EXPECT_EQ(Cell(r, AdjustState), "");
  EXPECT_EQ(Prompts(), std::vector<std::string>{"错误的表达式"});
}

TEST_F(FeeEntry, APresetOtherCostTakesATypedAmount) {
  struct Case {
    int kind;
    int rowId;
    int col;
    const char* hint;
    bool set;
  };
  const std::vector<Case> cases = {
      {1, 21, Amount, kHint, true},
      {1, 23, Amount, kHint, true},
      {1, 21, Amount, "编辑按空格键", false},  // already set: no hint
      {1, 21, UnitPrice, kHint, false},
      {3, 12, Amount, kHint, false},  // a bill's other costs have their dialog
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.kind) + " id " + std::to_string(k.rowId));
    NewProject(k.kind);
    const int r = RowWithId(k.rowId);
    TypeWithHint(r, k.col, " =5000 ", k.hint);
    if (k.set) {
      EXPECT_EQ(Cell(r, Amount), "5000");
      EXPECT_EQ(Cell(r, QuotaData), "2,5000");
      EXPECT_EQ(Cell(r, AdjustState), "8");
      EXPECT_EQ(Cell(r, AdjustNote), "已设置");
    } else {
      EXPECT_EQ(Cell(r, k.col), "=5000");
      EXPECT_NE(Cell(r, AdjustState), "8");
    }
  }
}

TEST_F(FeeEntry, OtherRowsKeepTheTypedText) {
  struct Case {
    const char* what;
    int row;  // 0: a quota row, -1: a new row without level, else an identifier
  };
  const std::vector<Case> cases = {{"quota row", 0}, {"plain user row", -1}, {"total row", 6}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const int r = k.row == 0 ? QuotaRow() : k.row < 0 ? NewRow() : RowWithId(k.row);
    Type(r, Amount, "=5000");
    EXPECT_EQ(Cell(r, Amount), "=5000");
    EXPECT_NE(Cell(r, AdjustState), "DJ");
  }
}

}  // namespace
