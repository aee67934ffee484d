#include "common/formula_refs.h"

#include <gtest/gtest.h>

#include <string>

#include "common/app.h"
#include "common/evaluator.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/scripted_host.h"

namespace {

// A sheet with rows of identifiers 11, 12 and 13 below the heading row.
class FormulaRefs : public ::testing::Test {
 protected:
  FormulaRefs() : app(host) {
    ui::Grid& sheet = app.MainSheet();
    sheet.SetCols(MainSheet::ColumnCount);
    sheet.SetRows(4);
    for (int r = 1; r <= 3; ++r) {
      sheet.SetTextMatrix(r, MainSheet::RowId, std::to_string(10 + r));
    }
    sheet.SetTextMatrix(1, MainSheet::Name, "  其他费用 ");
    sheet.SetTextMatrix(2, MainSheet::Name, "土方");
    sheet.SetTextMatrix(3, MainSheet::Quantity, "4");
  }

  void SetQuantity(const std::string& text) {
    app.MainSheet().SetTextMatrix(2, MainSheet::Quantity, text);
  }
  std::string Grid(const std::string& formula) {
    app.pub.CurrentLine = formula;
    modpubvar::SubstituteGridReferences(app);
    return app.pub.CurrentLine;
  }
  std::string Fees(const std::string& formula) {
    app.pub.CurrentLine = formula;
    modpubvar::SubstituteFeeCodes(app);
    return app.pub.CurrentLine;
  }
  double Eval(const std::string& formula, int32_t& code) {
    std::string text;
    Evaluator ev(text);
    const double v = ev.Evaluate(formula, true);
    code = ev.Error();
    return v;
  }

  ui::ScriptedHost host;
  App app;
};

TEST_F(FormulaRefs, CellValuesBecomeNumbersTheEvaluatorReads) {
  const struct {
    const char* formula;
    const char* cell;
    const char* substituted;
    double value;
  } cases[] = {
      {"2*[12,6]", "0.5", "2*0.5", 1},
      {"2*[12,6]", "1.25", "2*1.25", 2.5},
      {"2*[12,6]", "", "2*0", 0},
      {"2*[12,6]", "-0.5", "2*(-0.5)", -1},
      {"2*[12,6]", "-3", "2*(-3)", -6},
      {"2*[12,6]", "1E-05", "2*0.00001", 0.00002},
      {"2*[12,6]", "1E+15", "2*1000000000000000", 2e15},
      {"2*[12,6]", "-2.5E-07", "2*(-0.00000025)", -5e-7},
      {"2*[12,6]", "12,5", "2*12", 24},
      {"[12,6]^2", "-3", "(-3)^2", 9},
      {"0-[12,6]", "-3", "0-(-3)", 3},
      {"[12,6]+[12,6]", "3", "3+3", 6},
      {"[12,6]*[13,6]", "3", "3*4", 12},
      {"[ 12 , 6 ]+1", "3", "3+1", 4},
      {"[12]*2", "7", "0*2", 0},  // no comma: column 0
  };
  for (const auto& c : cases) {
    SetQuantity(c.cell);
    const std::string substituted = Grid(c.formula);
    EXPECT_EQ(substituted, c.substituted) << c.formula << " with " << c.cell;
    EXPECT_EQ(app.pub.ReferenceMissing, 0) << c.formula;
    int32_t code = -1;
    EXPECT_DOUBLE_EQ(Eval(substituted, code), c.value) << substituted;
    EXPECT_EQ(code, Evaluator::NoError) << substituted;
  }
}

TEST_F(FormulaRefs, ReferencesAreListedInLineFields) {
  app.pub.LineFields[2] = "stale";
  app.pub.LineFields[35] = "stale";
  Grid("[12,6]*[13,6]");
  EXPECT_EQ(app.pub.LineFields[1], "[12,6]");
  EXPECT_EQ(app.pub.LineFields[2], "[13,6]");
  EXPECT_EQ(app.pub.LineFields[3], "");
  EXPECT_EQ(app.pub.LineFields[35], "");
}

TEST_F(FormulaRefs, MissingRowBecomesEmptyAndIsFlagged) {
  EXPECT_EQ(Grid("[99,6]"), "");
  EXPECT_EQ(app.pub.ReferenceMissing, 1);
  SetQuantity("2");
  EXPECT_EQ(Grid("1+[99,6]+[12,6]"), "1++2");
  EXPECT_EQ(app.pub.ReferenceMissing, 1);
  EXPECT_EQ(Grid("[12,6]"), "2");
  EXPECT_EQ(app.pub.ReferenceMissing, 0);
}

TEST_F(FormulaRefs, OnlyTheFirstThirtyReferencesAreReplaced) {
  SetQuantity("2");
  std::string formula, expected;
  for (int i = 1; i <= 31; ++i) {
    if (i > 1) {
      formula += '+';
      expected += '+';
    }
    formula += "[12,6]";
    expected += i <= 30 ? "2" : "[12,6]";
  }
  EXPECT_EQ(Grid(formula), expected);
  EXPECT_EQ(app.pub.LineFields[31], "[12,6]");
}

TEST_F(FormulaRefs, GridSubstitutionGivesUpSilently) {
  std::string manyRefs;
  for (int i = 0; i < 201; ++i) manyRefs += "[12,6]";
  const struct {
    std::string formula;
  } cases[] = {
      {"2*[12,6"},                    // "[" without "]"
      {"[12,6]+[13"},                 // ... after a good reference
      {"[12,31]"},                    // column outside the sheet
      {"[12,-1]"},    {"[40000,6]"},  // beyond a 16-bit identifier
      {"[12,70000]"}, {manyRefs},
  };
  for (const auto& c : cases) {
    app.pub.ReferenceMissing = 1;
    EXPECT_EQ(Grid(c.formula), c.formula) << c.formula;
    EXPECT_TRUE(host.Messages().empty()) << c.formula;
  }
  // A failure while collecting keeps the earlier flag.
  app.pub.ReferenceMissing = 1;
  Grid("[12,6");
  EXPECT_EQ(app.pub.ReferenceMissing, 1);
  EXPECT_EQ(app.pub.LineFields[200], "[12,6]");  // collected so far, before the 201st
}

TEST_F(FormulaRefs, TrailingBracketIsKept) {
  SetQuantity("3");
  EXPECT_EQ(Grid("[12,6]+["), "3+[");
  EXPECT_EQ(Fees("[12,6]+["), "3+[");
  EXPECT_TRUE(host.Messages().empty());
}

TEST_F(FormulaRefs, FeeCodesTakeTheirTotals) {
  ModPubVar& p = app.pub;
  p.AmountDecimals = 6;
  p.TotalQuotaBase = 101;
  p.TotalDirectWorks = 102;
  p.TotalQuotaDirect = 103;
  p.TotalDirectCost = 104;
  p.TotalIndirect = 105;
  p.WorksCostOnQuotaDirect = 106;
  p.WorksCostExclUnitPriceRows = 107;
  p.WorksCostInclUnitPriceRows = 108;
  p.TotalLabourCost = 1090;
  p.ResourceBudgetPrice[1] = 10;
  p.TotalAddedFee = 110;
  p.TotalProfit = 111;
  p.TotalTax = 112;
  for (int i = 1; i <= 9; ++i) {
    p.PartOneItemAmounts[i] = 1000 + i;
    p.EquipmentItemAmounts[i] = 2000 + i;
    p.OtherCostItemAmounts[i] = 3000 + i;
  }
  const struct {
    const char* code;
    const char* value;
  } cases[] = {
      {"[01]", "101"},  {"[02]", "102"},  {"[03]", "103"},  {"[04]", "104"},  {"[05]", "105"},
      {"[06]", "106"},  {"[07]", "107"},  {"[08]", "108"},  {"[09]", "109"},  {"[10]", "110"},
      {"[11]", "111"},  {"[12]", "112"},  {"[13]", "1001"}, {"[14]", "1002"}, {"[15]", "1003"},
      {"[16]", "1004"}, {"[17]", "1009"}, {"[18]", "2001"}, {"[19]", "2002"}, {"[20]", "2003"},
      {"[21]", "2009"}, {"[22]", "3001"}, {"[23]", "3002"}, {"[24]", "3003"}, {"[25]", "3004"},
      {"[26]", "3005"}, {"[27]", "3009"}, {"[28]", "0"},    {"[30]", "0"},    {"[00]", "0"},
      {"[ab]", "0"},    {"[1]", ""},      {"[]", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Fees(c.code), c.value) << c.code;
  EXPECT_TRUE(host.Messages().empty());
}

TEST_F(FormulaRefs, FeeCodesAreRoundedAndWrittenForTheEvaluator) {
  const struct {
    double amount;
    int decimals;
    const char* substituted;
    double value;
  } cases[] = {
      {1.005, 2, "1.01*2", 2.02},
      {2.4995, 0, "3*2", 6},
      {0.5, 2, "0.5*2", 1},
      {-12.5, 2, "(-12.5)*2", -25},
      {0.00001, 6, "0.00001*2", 0.00002},
  };
  for (const auto& c : cases) {
    app.pub.TotalDirectWorks = c.amount;
    app.pub.AmountDecimals = static_cast<int16_t>(c.decimals);
    const std::string substituted = Fees("[02]*2");
    EXPECT_EQ(substituted, c.substituted) << c.amount;
    int32_t code = -1;
    EXPECT_DOUBLE_EQ(Eval(substituted, code), c.value) << substituted;
    EXPECT_EQ(code, Evaluator::NoError) << substituted;
  }
}

TEST_F(FormulaRefs, LabourDaysAreZeroWithoutALabourPrice) {
  app.pub.TotalLabourCost = 1234.5;
  app.pub.ResourceBudgetPrice[1] = 0;
  EXPECT_EQ(Fees("[09]"), "0");
  app.pub.ResourceBudgetPrice[1] = 50;
  app.pub.AmountDecimals = 2;
  EXPECT_EQ(Fees("[09]"), "24.69");
}

TEST_F(FormulaRefs, FeeFormulasAlsoTakeCellReferences) {
  SetQuantity("-0.5");
  app.pub.TotalTax = 10;
  app.pub.ReferenceMissing = 1;
  EXPECT_EQ(Fees("[12]*[12,6]"), "10*(-0.5)");
  EXPECT_EQ(Fees("[99,6]+1"), "+1");       // a missing row: empty, no message
  EXPECT_EQ(app.pub.ReferenceMissing, 1);  // left alone here
  EXPECT_TRUE(host.Messages().empty());
}

TEST_F(FormulaRefs, MalformedFeeFormulaNamesItsRow) {
  const char* const formulas[] = {"[02]*[12,6", "[12,31]", "[12,40000]"};
  for (const char* formula : formulas) {
    host.ClearRecords();
    app.pub.FormulaRow = 1;
    EXPECT_EQ(Fees(formula), formula);
    ASSERT_EQ(host.Messages().size(), 1u) << formula;
    EXPECT_EQ(host.Messages()[0].prompt, "在分解  [其他费用]  编码时出错，请检查公式后再试试。");
    EXPECT_EQ(host.Messages()[0].title, "信息提示");
    EXPECT_EQ(host.Messages()[0].icon, ui::MsgIcon::Information);
  }
  // A formula row outside the sheet still gets its message.
  host.ClearRecords();
  app.pub.FormulaRow = 500;
  EXPECT_EQ(Fees("[12,6"), "[12,6");
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_EQ(host.Messages()[0].prompt, "在分解  []  编码时出错，请检查公式后再试试。");
}

TEST(RoundFeeCodeAmount, KeepsTheTraditionalConstants) {
  const struct {
    double value;
    int decimals;
    double rounded;
  } cases[] = {
      {1.005, 2, 1.01},  // the stored 1.005 lies below it; 0.50001 lifts it over
      {2.4995, 0, 3},    // 0.501, not 0.5
      {2.4989, 0, 2},
      {2.5, 0, 3},
      {-1.5, 0, -1},  // Int is floor
      {-2.6, 0, -3},
      {1.249995, 1, 1.3},
      {1.2499, 1, 1.2},
      {1.0004999995, 3, 1.001},
      {1.0004995, 3, 1},
      {1.23455, 4, 1.2346},
      {1.234565, 5, 1.23457},
      {1.23456789, 6, 1.23456789},
      {1.23456789, 7, 1.23456789},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(modpubvar::RoundFeeCodeAmount(c.value, c.decimals), c.rounded)
        << c.value << " with " << c.decimals;
  }
}

TEST(FormulaNumberText, WritesPlainDecimals) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {0.5, "0.5"},
      {1.25, "1.25"},
      {12, "12"},
      {-0.5, "(-0.5)"},
      {-3, "(-3)"},
      {1e-5, "0.00001"},
      {1e15, "1000000000000000"},
      {1.5e20, "150000000000000000000"},
      {-2.5e-7, "(-0.00000025)"},
      {1.0 / 3, "0.333333333333333"},
  };
  for (const auto& c : cases) EXPECT_EQ(modpubvar::FormulaNumberText(c.value), c.text) << c.value;
}

}  // namespace
