// Quantities typed as numbers or as formulas, their rounding, and the
// refresh of the formulas that refer to other rows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheet_edit_fixture.h"

namespace {

using namespace MainSheet;

class QuantityEntry : public SheetEditFixture {
 protected:
  // Typed with the decimal-places setting that reopening a formula leaves.
  void TypeFormula(int r, const std::string& text, const std::string& digits) {
    main().FormulaDigits = digits;
    Type(r, Quantity, text);
  }
};

TEST_F(QuantityEntry, EvaluatesAndRoundsFormulas) {
  struct Case {
    const char* unit;
    const char* digits;
    const char* typed;
    const char* quantity;
    const char* formula;
  };
  const std::vector<Case> cases = {
      {"m3", "", "=2*3.5", "7", "2*3.5: 2位"},
      {"m3", "", "＝（1＋2）×3÷4", "2.25", "(1+2)*3/4: 2位"},
      {"t", "", "=10/3", "3.333", "10/3: 3位"},
      {"吨", "", "=10/3", "3.333", "10/3: 3位"},
      {"t", "任意", "=10/3", "3.33333333333333", "10/3: 任意"},
      {"m3", "1位", "=1/4", "0.3", "1/4: 1位"},
      {"m3", "0位", "=1/4", "", "1/4: 0位"},
      {"m3", "4位", "=1/3", "0.3333", "1/3: 4位"},
      {"m3", "7位", "=1/3", "0.33333", "1/3: 7位"},
      {"m3", "2位", "=2.345*1", "2.35", "2.345*1: 2位"},
      {"m3", "2位", "=-2.345", "-2.34", "-2.345: 2位"},
      {"m3", "", " =5-5 ", "", "5-5: 2位"},  // 0 is a result like any other
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.typed);
    const int r = NewRow();
    Set(r, Unit, k.unit);
    TypeFormula(r, k.typed, k.digits);
    EXPECT_EQ(Cell(r, Quantity), k.quantity);
    EXPECT_EQ(Cell(r, QuantityFormula), k.formula);
  }
  EXPECT_TRUE(Prompts().empty());
}

TEST_F(QuantityEntry, AFormulaThatDoesNotEvaluateKeepsTheOldQuantity) {
  struct Case {
    const char* typed;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"=1+", "错误的表达式"},
      {"=1/0", "错误的运算"},
      {"=2*(3", "错误的符号"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.typed);
    const int r = NewRow();
    const int other = NewRow(r);
    Set(r, Quantity, "12");
    Set(r, QuantityFormula, "3*4: 2位");
    // A good result first, so that nothing stale can stand in for the bad one.
    TypeFormula(other, "=8", "");
    host_.ClearRecords();
    TypeFormula(r, k.typed, "");
    EXPECT_EQ(Cell(r, Quantity), "12");
    EXPECT_EQ(Cell(r, QuantityFormula), "3*4: 2位");
    EXPECT_EQ(Prompts(), std::vector<std::string>{k.message});
    EXPECT_EQ(host_.Messages().front().title, "问题提示");
  }
}

TEST_F(QuantityEntry, AReopenedFormulaThatFailsFallsBackToItsStoredValue) {
  const int r = NewRow();
  Set(r, QuantityFormula, "2*3: 1位");
  Set(r, Quantity, "=2*3");  // as Space puts the formula back into the cell
  TypeFormula(r, "=2*", "1位");
  EXPECT_EQ(Cell(r, Quantity), "6");
  EXPECT_EQ(Cell(r, QuantityFormula), "2*3: 1位");
}

TEST_F(QuantityEntry, PlainValuesEndTheFormulaAndAreTidied) {
  struct Case {
    bool quotaRow;
    const char* typed;
    const char* quantity;
    const char* formula;
  };
  const std::vector<Case> cases = {
      {true, "0.5", "0.5", ""},
      {true, ".5", "0.5", ""},
      // A quota row's quantity is a figure: what does not read is refused
      // in the cell, which keeps its quantity and formula.
      {true, "12abc", "9", "x*2: 2位"},
      {true, "abc", "9", "x*2: 2位"},
      {false, "12abc", "12abc", ""},
      {false, " 7 ", "7", ""},
      {false, "abc", "", ""},
      {false, "0", "", ""},
      {false, "", "", "x*2: 2位"},  // clearing keeps the formula
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.typed);
    const int r = k.quotaRow ? QuotaRow() : NewRow();
    Set(r, PartNo, k.quotaRow ? "" : "一");
    Set(r, Quantity, "9");
    Set(r, QuantityFormula, "x*2: 2位");
    const bool refused = k.quotaRow && std::string(k.quantity) == "9";
    if (refused) {
      sheet().SetRowCol(r, Quantity);
      ASSERT_TRUE(sheet().BeginEdit());
      sheet().SetEditText(k.typed);
      EXPECT_FALSE(sheet().EndEdit(true));
      sheet().EndEdit(false);
      ASSERT_EQ(host_.Messages().size(), 1u);
      EXPECT_EQ(host_.Messages().back().prompt, "数量不是数值，请重新输入。");
      host_.ClearRecords();
    } else {
      Type(r, Quantity, k.typed);
    }
    EXPECT_EQ(Cell(r, Quantity), k.quantity);
    EXPECT_EQ(Cell(r, QuantityFormula), k.formula);
  }
}

TEST_F(QuantityEntry, FormulasFollowTheCellsTheyReferTo) {
  const int a = NewRow();
  const std::string id = Cell(a, RowId);
  const int b = NewRow(a);
  const int c = NewRow(b);
  Type(a, Quantity, "10");
  TypeFormula(b, "=[" + id + ",6]*2.5", "");
  TypeFormula(c, "=3/[" + id + ",6]", "任意");
  EXPECT_EQ(Cell(b, Quantity), "25");
  EXPECT_EQ(Cell(b, QuantityFormula), "[" + id + ",6]*2.5: 2位");
  EXPECT_EQ(Cell(c, Quantity), "0.3");
  Type(a, Quantity, "0.3");
  EXPECT_EQ(Cell(b, Quantity), "0.75");
  EXPECT_EQ(Cell(c, Quantity), "10");
  // A refreshed formula that does not evaluate keeps its value and says why.
  host_.ClearRecords();
  Type(a, Quantity, "");
  EXPECT_EQ(Cell(b, Quantity), "");
  EXPECT_EQ(Cell(c, Quantity), "10");
  EXPECT_EQ(Prompts(), std::vector<std::string>{"错误的运算"});
  // A row the formula names is gone: its cell is marked.
  Type(a, Quantity, "2");
  sheet().SetTextMatrix(a, RowId, "9999");
  Type(a, Quantity, "4");
  const long pink = 255 + 217 * 256 + 217 * 65536;
  EXPECT_EQ(sheet().CellBackColor(b, Quantity), pink);
  sheet().SetTextMatrix(a, RowId, id);
  Type(a, Quantity, "4");
  EXPECT_EQ(Cell(b, Quantity), "10");
  EXPECT_EQ(sheet().CellBackColor(b, Quantity), 0);
}

}  // namespace
