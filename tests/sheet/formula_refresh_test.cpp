// The refresh of stored quantity formulas (刷新计算式): rounding by the
// formula's rounding text and the mark of a reference to a missing row.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/formula_refs.h"
#include "sheet_edit_fixture.h"

namespace {

using namespace MainSheet;

constexpr long kMissingReferenceColour = 255 + 217 * 256 + 217 * 65536;

class FormulaRefresh : public SheetEditFixture {
 protected:
  // A source row with this quantity, and a row whose formula refers to it.
  void Rows(const std::string& sourceQuantity) {
    source_ = NewRow();
    Set(source_, Quantity, sourceQuantity);
    id_ = Cell(source_, RowId);
    target_ = NewRow(source_);
  }
  std::string Ref() const { return "[" + id_ + ",6]"; }
  int source_ = 0, target_ = 0;
  std::string id_;
};

TEST_F(FormulaRefresh, RoundsAsTheRoundingTextAsks) {
  struct Case {
    const char* source;
    const char* formula;  // after the reference
    const char* quantity;
  };
  const std::vector<Case> cases = {
      {"1.2345", "*2: 2", "2.47"},
      {"1.2345", "*2: 任意", "2.469"},
      {"1.2345", "*2:2位", "2.47"},
      {"0.125", "*2: 2", "0.25"},
      {"1.2345", "*0: 2", ""},
      {"1.2345", "*2: 0", "2"},
      {"-1.225", "*2: 1", "-2.4"},
      {"-0.25", "*2: 2", "-.5"},
      // Any other rounding text: its leading number cut to a whole, 0 to 5.
      {"1.2345", "*2: 2.7", "2.47"},
      {"1.2345", "*2: 1.5位", "2.5"},
      {"1.23456789", "*1: 9", "1.23457"},
      {"1.2345", "*2: -1", "2"},
      {"1.2345", "*2: 几位", "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.formula) + " on " + c.source);
    Rows(c.source);
    Set(target_, Quantity, "9");
    Set(target_, QuantityFormula, Ref() + c.formula);
    main().Subsxjss();
    EXPECT_EQ(Cell(target_, Quantity), c.quantity);
    EXPECT_TRUE(Prompts().empty());
  }
}

TEST_F(FormulaRefresh, RoundingRuleOfFormulaQuantities) {
  struct Case {
    double value;
    const char* text;
    double rounded;
  };
  const std::vector<Case> cases = {
      {2.469, "2", 2.47}, {2.469, "任意", 2.469}, {2.469, " 2.9 ", 2.47}, {2.469, "8", 2.469},
      {2.5, "-3", 3},     {2.345, "2位", 2.35},   {-2.45, "1", -2.4},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(modpubvar::RoundFormulaQuantity(c.value, c.text), c.rounded) << c.text;
}

TEST_F(FormulaRefresh, FormulaWithoutReferenceIsNeverTouched) {
  Rows("1");
  Set(target_, Quantity, "5");
  Set(target_, QuantityFormula, "3*4: 0");
  main().Subsxjss();
  EXPECT_EQ(Cell(target_, Quantity), "5");
}

TEST_F(FormulaRefresh, MissingRowIsMarkedUntilTheFormulaIsMendedOrRemoved) {
  for (const char* mend : {"corrected", "removed"}) {
    SCOPED_TRACE(mend);
    Rows("2");
    Set(target_, QuantityFormula, "[9999,6]*2: 2");
    main().Subsxjss();
    EXPECT_EQ(sheet().CellBackColor(target_, Quantity), kMissingReferenceColour);
    Set(target_, QuantityFormula, std::string(mend) == "corrected" ? Ref() + "*2: 2" : "");
    main().Subsxjss();
    EXPECT_EQ(sheet().CellBackColor(target_, Quantity), 0);
  }
}

}  // namespace
