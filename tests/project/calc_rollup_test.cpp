#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "calc_sheet_fixture.h"
#include "common/frmzhuct.h"
#include "platform/vb.h"
#include "platform/vbarray.h"
#include "project/calc_rollup.h"
#include "project/calc_row.h"

namespace {

using Expect = std::pair<int, std::string>;  // row, amount text

struct RollUpCase {
  const char* label;
  int projectKind;
  std::vector<SheetRow> rows;
  std::vector<Expect> amounts;
};

// Row ids: presets are 97 or below, user rows 98 and above.
const RollUpCase kRollUpCases[] = {
    {"section subtotal holds quota rows, item adds unit-price rows",
     1,
     {{"", "1", "", "目", "", "", "100", "", ""},
      {"", "", "1", "节", "", "", "101", "", ""},
      {"", "", "", "q", "10001", "", "102", "", "100"},
      {"", "", "", "q", "10002", "", "103", "", "50"},
      {"", "", "2", "单价节", "", "", "104", "DJ", "30"},
      {"二", "", "", "last level row", "", "", "105", "", ""}},
     {{1, "180"}, {2, "150"}, {5, "30"}, {6, ""}}},
    {"section followed directly by a level row gets 0",
     1,
     {{"一", "", "", "项", "", "", "100", "", ""},
      {"", "", "1", "节", "", "", "101", "", ""},
      {"", "", "2", "节", "", "", "102", "", ""},
      {"", "", "", "q", "10001", "", "103", "", "7"}},
     {{1, "7"}, {2, "0"}, {3, "7"}}},
    {"budget block ends at a preset totals row",
     1,
     {{"", "", "1", "节", "", "", "101", "", ""},
      {"", "", "", "q", "10001", "", "102", "", "100"},
      {"", "", "", "第一至四项合计", "", "", "6", "", ""},
      {"", "", "", "q", "10001", "", "103", "", "40"}},
     {{1, "100"}}},
    {"bill block ignores row ids",
     3,
     {{"", "", "1", "节", "", "", "101", "", ""},
      {"", "", "", "q", "10001", "", "102", "", "100"},
      {"", "", "", "第一至四项合计", "", "", "6", "", ""},
      {"", "", "", "q", "10001", "", "103", "", "40"}},
     {{1, "140"}}},
    {"quota number 10000 counts as a quota row",
     1,
     {{"", "", "1", "节", "", "", "101", "", ""},
      {"", "", "", "q", "10000", "", "102", "", "12"},
      {"", "", "", "not quota", "9999", "", "103", "", "99"}},
     {{1, "12"}}},
    {"level-2 unit-price row is counted once by its chapter",
     3,
     {{"一", "", "", "章", "", "", "100", "", ""},
      {"", "1", "", "单价目", "", "2", "101", "DJ", "60"},
      {"", "", "", "q", "10001", "", "102", "", ""}},
     {{1, "60"}, {2, "60"}}},
    {"a blank level cell heads a block and ends others",
     1,
     {{"一", "", "", "项", "", "", "100", "", ""},
      {"", "", "", "q", "10001", "", "101", "", "5"},
      {" ", "", "", "blank part", "", "", "102", "", ""},
      {"", "", "", "q", "10001", "", "103", "", "8"}},
     {{1, "5"}, {3, "8"}}},
    {"bill insurance row is no section head and stays empty without amount",
     3,
     {{"一", "", "", "章", "", "", "100", "", ""},
      {"", "", "", "q", "10001", "", "101", "", "1000"},
      {"", "", "1", "第三者责任险", "", "2000000", "102", "8002", ""},
      {"", "", "", "q", "10001", "", "103", "", "1"}},
     {{3, ""}, {1, "1001"}}},
};

class RollUps : public CalcSheetFixture, public ::testing::WithParamInterface<RollUpCase> {};

TEST_P(RollUps, AmountsOfHeads) {
  const RollUpCase& c = GetParam();
  pub().ProjectKind = static_cast<int16_t>(c.projectKind);
  for (const SheetRow& row : c.rows) Add(row);
  calc::RollUpLevel(app(), 3);
  calc::PriceInsuranceItems(app());
  calc::RollUpLevel(app(), 2);
  calc::RollUpLevel(app(), 1);
  for (const auto& [row, text] : c.amounts)
    EXPECT_EQ(Amount(row), text) << c.label << ", row " << row;
}

INSTANTIATE_TEST_SUITE_P(Cases, RollUps, ::testing::ValuesIn(kRollUpCases));

// ---- Insurance ----

struct InsuranceCase {
  const char* label;
  int projectKind;
  std::string allRiskRate;
  std::string liability;
  std::string allRisk, liabilityAmount;
};

const InsuranceCase kInsuranceCases[] = {
    {"rates on the works total", 3, "3", "2000000×1.5", "3150", "3000"},
    {"liability without amount", 3, "3", "×2", "3150", "0"},
    {"liability without sign stays", 3, "3", "2000000", "3150", ""},
    {"budget prices nothing", 1, "3", "2000000×1.5", "", ""},
};

class Insurance : public CalcSheetFixture, public ::testing::WithParamInterface<InsuranceCase> {};

TEST_P(Insurance, Premiums) {
  const InsuranceCase& c = GetParam();
  pub().ProjectKind = static_cast<int16_t>(c.projectKind);
  Quota("600000");
  Quota("400000");
  // Works total 1 050 000: a unit-price row at chapter level counts, the
  // quota row emptied under it adds 0.
  Add({"二", "", "", "单价章", "", "1", "300", "DJ", "50000"});
  Quota("");
  const int allRisk = Add({"", "", "", "工程一切险", "", c.allRiskRate, "301", "8001", ""});
  const int liability = Add({"", "", "", "第三者责任险", "", c.liability, "302", "8002", ""});
  calc::PriceInsuranceItems(app());
  EXPECT_EQ(Amount(allRisk), c.allRisk) << c.label;
  EXPECT_EQ(Amount(liability), c.liabilityAmount) << c.label;
}

INSTANTIATE_TEST_SUITE_P(Cases, Insurance, ::testing::ValuesIn(kInsuranceCases));

// ---- Free table ----

class FreeTable : public CalcSheetFixture {
 protected:
  void SetUp() override {
    CalcSheetFixture::SetUp();
    pub().ProjectKind = 3;
    pub().ProjectSubKind = 88;
    pub().RowHeightSetting = 321;
  }
};

TEST_F(FreeTable, UnitPricesAndBlanks) {
  const int third = Add({"", "", "", "a", "", "3", "81", "", "100"});
  const int zero = Add({"", "", "", "b", "", "2", "82", "", "0"});
  const int noQty = Add({"", "", "", "c", "", "", "83", "", "10"});
  sheet().SetTextMatrix(noQty, MainSheet::UnitPrice, "4.5");
  sheet().SetTextMatrix(zero, MainSheet::EstimateAmount, "abc");
  Add({"", "", "", "", "", "", "84", "", ""});
  calc::FinishFreeTable(app());
  EXPECT_EQ(Cell(third, MainSheet::UnitPrice), "33.3333333333333");
  EXPECT_EQ(Amount(zero), "");
  EXPECT_EQ(Cell(zero, MainSheet::UnitPrice), "");
  EXPECT_EQ(Cell(zero, MainSheet::EstimateAmount), "");
  EXPECT_EQ(Cell(noQty, MainSheet::UnitPrice), "4.5");
  EXPECT_EQ(sheet().ColWidth(MainSheet::MeasureRate), 0);
  EXPECT_EQ(sheet().ColWidth(MainSheet::IndirectRate), 0);
  EXPECT_EQ(sheet().ColWidth(MainSheet::Amount), 1200);
  EXPECT_EQ(sheet().ColWidth(MainSheet::UnitPrice), 1000);
}

struct TrimCase {
  const char* label;
  int namedRows;
  int emptyRowsAfter;
  int expectedRows;
};

const TrimCase kTrimCases[] = {
    {"last grid row named gains one row", 3, 0, 5},
    {"ten empty rows shrink to one", 3, 10, 5},
    {"no named row keeps one data row", 0, 5, 2},
};

class FreeTableTrim : public FreeTable, public ::testing::WithParamInterface<TrimCase> {};

TEST_P(FreeTableTrim, OneRowAfterTheLastUsedRow) {
  const TrimCase& c = GetParam();
  for (int i = 0; i < c.namedRows; ++i) Add({"", "", "", "n", "", "", std::to_string(81 + i)});
  for (int i = 0; i < c.emptyRowsAfter; ++i) Add({"", "", "", "", "", "", std::to_string(90 + i)});
  calc::FinishFreeTable(app());
  EXPECT_EQ(sheet().Rows(), c.expectedRows) << c.label;
  if (c.emptyRowsAfter == 0) {
    EXPECT_EQ(sheet().RowHeight(sheet().Rows() - 1), 321);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, FreeTableTrim, ::testing::ValuesIn(kTrimCases));

TEST_F(FreeTable, RowsWithDataAfterTheLastNameAreKept) {
  Add({"", "", "", "named", "", "", "81"});
  const int unnamed = Add({"", "", "", "", "", "2", "82", "", "40"});
  Add({"", "", "", "", "", "", "83"});
  Add({"", "", "", "", "", "", "84"});
  calc::FinishFreeTable(app());
  ASSERT_EQ(sheet().Rows(), unnamed + 2);
  EXPECT_EQ(Amount(unnamed), "40");
  EXPECT_EQ(Cell(unnamed, MainSheet::UnitPrice), "20");
}

// ---- Number formatting ----

struct FormatCase {
  const char* label;
  std::string amount, quantity, adjust, unitPriceBefore;
  int amountDecimals, unitPriceDecimals;
  std::string amountAfter, unitPriceAfter;
  bool fails = false;  // the run stops at this row, its cells as they were
};

const FormatCase kFormatCases[] = {
    {"unit price from amount", "1000", "3", "", "999", 2, 2, "1000.00", "333.33"},
    {"zero amount empties both", "0", "3", "", "5", 2, 2, "", ""},
    {"no quantity keeps the unit price", "10", "", "", "2.5", 2, 3, "10.00", "2.500"},
    {"no quantity, zero unit price emptied", "10", "0", "", "0", 2, 2, "10.00", ""},
    {"small amount shows zeros", "0.004", "", "", "", 2, 2, "0.00", ""},
    {"insurance rows keep their unit price", "300", "3", "8001", "7", 2, 2, "300.00", "7.00"},
    {"liability row too", "300", "2000000×1.5", "8002", "", 2, 2, "300.00", ""},
    {"amount decimals 6 leave the text", "12.3456789", "", "", "", 6, 7, "12.3456789", ""},
    {"unit price decimals 7", "1", "3", "", "", 0, 7, "1", "0.3333333"},
    {"unit price decimals 8 leave the text", "1", "3", "", "", 0, 8, "1", "0.333333333333333"},
    {"halves away from zero, negative", "-12.5", "", "", "", 0, 2, "-13", ""},
    {"halves away from zero, positive", "2.5", "", "", "", 0, 2, "3", ""},
    {"negative decimals leave the text", "2.5", "", "", "", -1, 2, "2.5", ""},
    {"text without number is emptied", "abc", "", "", "", 2, 2, "", ""},
    {"huge unit price from its exponent text", "1E+20", "1", "", "", 2, 2,
     "100000000000000000000.00", "100000000000000000000.00"},
    {"tiny unit price shows zeros", "0.00003", "1", "", "", 2, 2, "0.00", "0.00"},
    {"unit price rounded from its 15 digits", "2.01", "2", "", "", 2, 2, "2.01", "1.01"},
    {"negative amount and unit price", "-7", "2", "", "", 2, 2, "-7.00", "-3.50"},
    {"odd number texts read as the sheet reads them", "1e3", " 2 ", "", "", 2, 2, "1000.00",
     "500.00"},
    {"odd kept unit price", "&H10", "", "", " 12 3", 2, 2, "16.00", "123.00"},
    {"decimals shown as typed, padded", "007.5", "", "", "-.5", 2, 3, "7.50", "-0.500"},
    {"no decimals to show", "12.", "", "", "3", 0, 0, "12", "3"},
    {"more decimals than shown are rounded", "2.345", "", "", "0.0005", 2, 3, "2.35", "0.001"},
    {"16 digits are taken to 15", "1234567890123456", "", "", "", 2, 2, "1234567890123460.00", ""},
    {"zero with decimals is emptied", "0.000", "", "", "-0", 2, 2, "", ""},
    {"signs and blanks are read, not copied", "+5", "", "", "1 0", 2, 2, "5.00", "10.00"},
    {"unit price overflowing the number text", "1E+300", "1E-300", "", "5", 2, 2, "1E+300", "5",
     true},
};

class Formatting : public CalcSheetFixture, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(Formatting, MoneyColumns) {
  const FormatCase& c = GetParam();
  pub().ProjectKind = 1;
  pub().AmountDecimals = static_cast<int16_t>(c.amountDecimals);
  pub().UnitPriceDecimals = static_cast<int16_t>(c.unitPriceDecimals);
  const int r = Add({"", "", "", "row", "10001", c.quantity, "200", c.adjust, c.amount});
  sheet().SetTextMatrix(r, MainSheet::UnitPrice, c.unitPriceBefore);
  Add({"", "", "", "last", "", "", "201", "", ""});
  calc::RunFigures fig;
  if (c.fails) {
    EXPECT_THROW(calc::FormatSheetNumbers(app(), fig), vb::RuntimeError) << c.label;
  } else {
    calc::FormatSheetNumbers(app(), fig);
    EXPECT_EQ(sheet().ColWidth(MainSheet::Amount), 1200);
    EXPECT_EQ(sheet().ColWidth(MainSheet::UnitPrice), 1100);
  }
  EXPECT_EQ(Amount(r), c.amountAfter) << c.label;
  EXPECT_EQ(Cell(r, MainSheet::UnitPrice), c.unitPriceAfter) << c.label;
}

INSTANTIATE_TEST_SUITE_P(Cases, Formatting, ::testing::ValuesIn(kFormatCases));

// ---- The passes in their order ----

TEST_F(CalcSheetFixture, BillRunFromRollUpsToReport) {
  pub().ProjectKind = 3;
  pub().AmountDecimals = 2;
  pub().UnitPriceDecimals = 2;
  const int chapter = Add({"一", "", "", "建筑工程", "", "", "20", "", ""});
  const int quota = Add({"", "", "", "定额", "10001", "2", "81", "", "100"});
  for (const char* id : {"21", "22", "23", "24"}) Add({"二", "", "", "章", "", "", id});
  const int billTotal = Add({"", "", "", "第一至五部分清单合计", "", "", "8"});
  Add({"", "", "", "专项暂定金额", "", "", "9"});
  Add({"", "", "", "减去", "", "", "10"});
  Add({"", "", "", "计日工合计", "", "", "11"});
  Add({"", "1.", "", "劳务", "", "", "12"});
  Add({"", "2.", "", "材料", "", "", "13"});
  Add({"", "3.", "", "机械", "", "", "14"});
  Add({"", "", "", "不可预见费", "", "", "15"});
  const int tender = Add({"", "", "", "投标价", "", "", "16"});
  RunProjectPasses(app());
  EXPECT_EQ(Amount(chapter), "100.00");
  EXPECT_EQ(Cell(quota, MainSheet::UnitPrice), "50.00");
  EXPECT_EQ(Amount(billTotal), "100.00");
  EXPECT_EQ(Amount(tender), "100.00");
  EXPECT_EQ(Cell(tender, MainSheet::BudgetPrice), "100");
  EXPECT_DOUBLE_EQ(pub().ReportTotal, 100);
  const std::string& box = app().Frmzhuct().Text1.Text();
  EXPECT_NE(box.find("[第100章至700章清单合计]＝100\r\n  [投标价]                ＝100"),
            std::string::npos);
  EXPECT_EQ(app().Frmzhuct().StatusBar1.Panels(2).Text(), "计算完成");
  EXPECT_TRUE(host_.Messages().empty());
}

// Two quota rows of 1.004 show 1.00 each: a heading shows their sum 2.00,
// not 2.01 from what the cells hold; in a bill, an item is priced at its
// quantity × its unit price as shown, and the chapter and the
// bill total take that figure (quantity 7: 7 × 0.29 = 2.03). A budget's
// item stays the sum of its rows as shown.
struct ShownCase {
  const char* label;
  int projectKind;
  const char* itemQuantity;
  std::string item, itemUnitPrice, chapter;
};

const ShownCase kShownCases[] = {
    {"bill item at quantity × unit price", 3, "7", "2.03", "0.29", "2.03"},
    {"bill item of quantity 0 at its rows", 3, "0", "2.00", "", "2.00"},
    {"bill item of quantity 1", 3, "1", "2.00", "2.00", "2.00"},
    {"budget item at its rows as shown", 1, "3", "2.00", "0.67", "2.00"},
};

void PrintTo(const ShownCase& c, std::ostream* os) {
  *os << c.label;
}

class ShownAmounts : public CalcSheetFixture, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(ShownAmounts, HeadingsAddWhatTheSheetShows) {
  const ShownCase& c = GetParam();
  pub().ProjectKind = static_cast<int16_t>(c.projectKind);
  pub().AmountDecimals = 2;
  pub().UnitPriceDecimals = 2;
  const bool bill = c.projectKind == 3;
  const int chapter = Add({bill ? "一" : "", bill ? "" : "1", "", "章", "", "", "98", "", ""});
  const int item = Add({"", bill ? "1." : "", bill ? "" : "1", "项", "", c.itemQuantity, "99"});
  Add({"", "", "", "定额", "10001", "1", "100", "", "1.004"});
  Add({"", "", "", "定额", "10002", "1", "101", "", "1.004"});
  int total = 0;
  if (bill) {
    for (const char* id : {"21", "22", "23", "24"}) Add({"二", "", "", "章", "", "", id});
    total = Add({"", "", "", "第一至五部分清单合计", "", "", "8"});
    for (const char* id : {"9", "10", "11", "12", "13", "14", "15", "16"})
      Add({"", "", "", "", "", "", id});
  }
  RunProjectPasses(app());
  EXPECT_EQ(Amount(item), c.item) << c.label;
  EXPECT_EQ(Cell(item, MainSheet::UnitPrice), c.itemUnitPrice) << c.label;
  EXPECT_EQ(Amount(chapter), c.chapter) << c.label;
  if (total) {
    EXPECT_EQ(Amount(total), c.chapter) << c.label;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ShownAmounts, ::testing::ValuesIn(kShownCases));

// An amount as shown is its number text rendered with the decimals, for
// every kind of figure: halves at the last decimal, values just below one,
// beyond the 15 digits and in exponent form.
TEST(CalcShownAmount, IsTheRenderingOfTheNumberText) {
  std::vector<double> values = {2.675,  1.005,  0.995,      0.9999999999999999,
                                -1.004, 1e-7,   123456.785, 99999999999999.99,
                                1.5e15, 3.0e20, -0.0000049, 1.0 / 3};
  std::uint64_t state = 2463534242;
  for (int i = 0; i < 20000; ++i) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    values.push_back(static_cast<double>(state % 10000000000ULL) / 1000 *
                     (1 + static_cast<double>(state >> 44) / 1e6));
  }
  for (const double v : values)
    for (int decimals = -1; decimals <= 6; ++decimals)
      ASSERT_EQ(calc::ShownAmount(v, decimals),
                decimals < 0 || decimals > 5
                    ? v
                    : vb::Val(calc::RenderDecimals(calc::NumberText(v), decimals, 5)))
          << v << " " << decimals;
}

// ---- Rounding rules ----

TEST(CalcRounding, RulesWithTheirConstants) {
  struct Case {
    double (*rule)(double);
    double in, out;
  };
  const Case cases[] = {
      {calc::RoundToFen, 100.567, 100.57}, {calc::RoundToFen, 100.564, 100.56},
      {calc::RoundToYuan, 100.5, 101},     {calc::RoundToYuan, -0.5, 0},
      {calc::RoundBillYuan, 0.49999, 1},   {calc::RoundBillYuan, 0.49998, 0},
      {calc::RoundBillYuan, -0.6, -1},     {calc::RoundBillYuan, 0.6, 1},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.rule(c.in), c.out) << c.in;
  EXPECT_DOUBLE_EQ(calc::AllRiskPremium(1234567.89, 3), 3703.7);
}

}  // namespace
