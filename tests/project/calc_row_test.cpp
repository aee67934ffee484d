// Row costing, the costing pass, the unit-price rows and the fee assignment.

#include <gtest/gtest.h>

#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "common/mainsheet.h"
#include "common/modpubvar.h"
#include "platform/vb.h"
#include "project/calc_driver.h"
#include "project/calc_fees.h"
#include "project/calc_row.h"
#include "project_fixture.h"

namespace {

using MS = ui::MsgAnswer;

class CalcRowTest : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    ResetProjectVariables(app().pub);
    auto& p = app().pub;
    p.UnitPriceDecimals = 2;
    p.AmountDecimals = 2;
    // No project-wide fees unless a test sets them.
    p.NewFeeRate = p.ProfitRate = p.TaxRate = 0;
    sheet().SetCols(MainSheet::ColumnCount);
    sheet().SetRows(1);
  }

  // Adds a row from (column, text) pairs; returns its index.
  int AddRow(std::initializer_list<std::pair<int, std::string>> cells) {
    const int r = sheet().Rows();
    sheet().SetRows(r + 1);
    for (const auto& [c, text] : cells) sheet().SetTextMatrix(r, c, text);
    return r;
  }
  // A quota row whose quota quantity equals its quantity.
  int AddQuota(const std::string& data, const std::string& quantity = "10",
               const std::string& category = "1  土方工程") {
    return AddRow({{MainSheet::Name, "  测试定额"},
                   {MainSheet::QuotaNo, "10001"},
                   {MainSheet::Quantity, quantity},
                   {MainSheet::FeeCategory, category},
                   {MainSheet::QuotaSource, "预算"},
                   {MainSheet::QuotaQuantity, "10"},
                   {MainSheet::QuotaData, data}});
  }
  void Cost(int r, double labour = 1, double material = 1, double machine = 1) {
    auto& p = app().pub;
    p.CostingRow = static_cast<int16_t>(r);
    p.LabourMultiplier = labour;
    p.MaterialMultiplier = material;
    p.MachineMultiplier = machine;
    calc::Gcjafjs(app());
  }
  void SetPrice(int code, double price) { app().pub.ResourceBudgetPrice[code] = price; }
  // Rates of the worked example: 2, 3 and 5 in the row, 1, 7 and 3.41 for the project.
  void ExampleRates(int r) {
    sheet().SetTextMatrix(r, MainSheet::MeasureRate, "2");
    sheet().SetTextMatrix(r, MainSheet::SiteRate, "3");
    sheet().SetTextMatrix(r, MainSheet::IndirectRate, "5");
    auto& p = app().pub;
    p.NewFeeRate = 1;
    p.ProfitRate = 7;
    p.TaxRate = 3.41;
  }
};

void ExpectClose(double expected, double actual, const char* what) {
  EXPECT_NEAR(expected, actual, 1e-9 * std::max(1.0, std::fabs(expected))) << what;
}

TEST(CalcRounding, RulesAddTheirConstantBeforeTheFloor) {
  struct Case {
    double value;
    int decimals;
    double unitPrice, amount;
  };
  const Case cases[] = {
      {33.333333, 2, 33.33, 33.33},
      {1.005, 2, 1.01, 1.01},
      {2.4999, 0, 2, 2},
      {-2.45, 1, -2.4, -2.4},
      {99.995, 2, 100, 100},
      {1.23456789, 6, 1.234568, 1.23456789},
      {1.23456789, 8, 1.23456789, 1.23456789},
      {12.345, -1, 12.345, 12.345},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(c.unitPrice, calc::RoundUnitPrice(c.value, c.decimals))
        << c.value << " " << c.decimals;
    EXPECT_DOUBLE_EQ(c.amount, calc::RoundAmount(c.value, c.decimals))
        << c.value << " " << c.decimals;
  }
  EXPECT_DOUBLE_EQ(2.23, calc::RoundPriceToCents(2.234));
  EXPECT_DOUBLE_EQ(1.01, calc::RoundPriceToCents(1.005));
}

TEST(CalcNumberText, FifteenDigitsWithZeroBeforeThePoint) {
  const std::pair<double, const char*> cases[] = {{0.5, "0.5"},
                                                  {-0.25, "-0.25"},
                                                  {100.0 / 3, "33.3333333333333"},
                                                  {1230.9269175, "1230.9269175"},
                                                  {0, "0"},
                                                  {-12, "-12"}};
  for (const auto& [v, text] : cases) EXPECT_EQ(text, calc::NumberText(v)) << v;
}

// ---- fee chain ----

struct ChainCase {
  const char* name;
  const char* category;
  const char* sixFees;
  int16_t unsplit;
  double stageFactor;
  int16_t feeMethod;
  std::vector<int16_t> customBases;  // elements 3 to 11
  // Lines 二 to 十一.
  double lines[10];
  const char* amountText;
};

TEST_F(CalcRowTest, FeeChainLinesOfADirectCostOf1000) {
  const ChainCase cases[] = {
      {"default chain",
       "1  土方工程",
       "",
       0,
       1,
       0,
       {},
       {1000, 20, 30, 1050, 1050, 52.5, 11.025, 77.175, 40.2269175, 1230.9269175},
       "1230.9269175"},
      {"no category, no fees",
       "",
       "",
       0,
       1,
       0,
       {},
       {1000, 20, 30, 1050, 1050, 52.5, 0, 0, 0, 1102.5},
       "1102.5"},
      {"no category, fees for unsplit quotas",
       "",
       "",
       1,
       1,
       0,
       {},
       {1000, 20, 30, 1050, 1050, 52.5, 11.025, 77.175, 40.2269175, 1230.9269175},
       "1230.9269175"},
      {"stage factor scales only the total",
       "1  土方工程",
       "",
       0,
       1.1,
       0,
       {},
       {1000, 20, 30, 1050, 1050, 52.5, 11.025, 77.175, 40.2269175, 1354.01960925},
       "1354.01960925"},
      {"tax switched off",
       "1  土方工程",
       "222,1,1,1,1,1,0",
       0,
       1,
       0,
       {},
       {1000, 20, 30, 1050, 1050, 52.5, 11.025, 77.175, 0, 1190.7},
       "1190.7"},
      {"indirect switched off",
       "1  土方工程",
       "222,1,1,0,1,1,1",
       0,
       1,
       0,
       {},
       {1000, 20, 30, 1050, 1050, 0, 10.5, 73.5, 38.31135, 1172.31135},
       "1172.31135"},
      {"custom chain never set",
       "1  土方工程",
       "",
       0,
       1.1,
       8,
       {0, 0, 0, 0, 0, 0, 0, 0, 0},
       {1000, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       "0"},
      // 三 (一)r1, 四 ((一)+(三))r2, 五 (一)+(三)+(四), 六 (二)+(三)+(四), 七 (六)r3,
      // 八 ((六)+(七))r4, 九 ((五)+(七))r5, 十 ((六)+(七)+(九))r6, 十一 (六)+(七)+(八)+(九)+(十).
      {"custom chain",
       "1  土方工程",
       "",
       0,
       1.1,
       8,
       {2, 4, 4, 4, 3, 3, 2, 5, 4},
       {1000, 20, 30.6, 1050.6, 1050.6, 52.53, 11.0313, 77.2191, 40.24990431, 1231.63030431},
       nullptr},
      {"custom total leaves out 八",
       "1  土方工程",
       "",
       0,
       1,
       8,
       {2, 2, 4, 4, 2, 1, 2, 4, 2},
       {1000, 20, 30, 1050, 1050, 52.5, 0, 77.175, 40.2269175, 1219.9019175},
       "1219.9019175"},
  };
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(c.name);
    sheet().SetRows(1);
    SetPrice(10, 1000);
    const int r = AddQuota("10001,10,1,-1", "10", c.category);
    ExampleRates(r);
    sheet().SetTextMatrix(r, MainSheet::SixFees, c.sixFees);
    auto& p = app().pub;
    p.FeeForUnsplitQuotas = c.unsplit;
    p.QuotaStageFactor = c.stageFactor;
    p.FeeMethod = c.feeMethod;
    for (int i = 0; i < 16; ++i) p.CustomFeeBases[i] = 0;
    for (std::size_t i = 0; i < c.customBases.size(); ++i) {
      p.CustomFeeBases[static_cast<long>(i) + 3] = c.customBases[i];
    }
    p.AmountFromRoundedPrice = 0;
    calc::CostingPass(app());
    ExpectClose(1000, p.RowCostQuotaBase, "一");
    const double got[10] = {p.RowCostDirectWorks, p.RowCostMeasures,    p.RowCostSiteExpenses,
                            p.RowCostQuotaDirect, p.RowCostDirectTotal, p.RowCostIndirect,
                            p.RowCostAddedFee,    p.RowCostProfit,      p.RowCostTax,
                            p.RowCostTotal};
    for (int i = 0; i < 10; ++i) {
      EXPECT_NEAR(c.lines[i], got[i], c.amountText ? 1e-9 : 1e-4) << "line " << i + 2;
    }
    if (c.amountText) {
      EXPECT_EQ(c.amountText, Cell(r, MainSheet::Amount));
    }
  }
}

TEST_F(CalcRowTest, InstallationRowsChargeSiteAndIndirectOnLabour) {
  // Labour 300 and material 700: D = 1000, L = 300; rates 4, 3, 5; m7 = 1.5.
  SetPrice(1, 30);
  SetPrice(10, 70);
  auto& p = app().pub;
  p.FeeCategoryRateLines[7] = "1.5,2,3";
  p.NewFeeRate = 1;
  p.ProfitRate = 7;
  p.TaxRate = 3;
  struct Case {
    const char* equipment;
    double measures, site, indirect, tax, total, unpriced, mainMaterial;
  };
  // Measures (4 - 1.5)% of 1000 + 1.5% of 300 = 29.5; with unpriced materials 4% of 1000.
  const Case cases[] = {
      {"", 29.5, 9, 15, (15 + 1038.5 + 73.745) * 3 / 100, 0, 0, 0},
      {"88,500", 40, 9, 15, (15 + 1049 + 74.48 + 500) * 3 / 100, 0, 500, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.equipment);
    sheet().SetRows(1);
    const int r = AddQuota("10001,1,10,10,10,-1", "10", "7  安装工程");
    sheet().SetTextMatrix(r, MainSheet::MeasureRate, "4");
    sheet().SetTextMatrix(r, MainSheet::SiteRate, "3");
    sheet().SetTextMatrix(r, MainSheet::IndirectRate, "5");
    sheet().SetTextMatrix(r, MainSheet::Equipment, c.equipment);
    Cost(r);
    ExpectClose(1000, p.RowCostQuotaBase, "一");
    ExpectClose(c.measures, p.RowCostMeasures, "三");
    ExpectClose(c.site, p.RowCostSiteExpenses, "四");
    ExpectClose(c.indirect, p.RowCostIndirect, "七");
    const double quotaDirect = c.measures + 1000 + c.site;
    ExpectClose((c.indirect + quotaDirect) * 7 / 100, p.RowCostProfit, "九");
    ExpectClose(c.tax, p.RowCostTax, "十");
    ExpectClose(c.unpriced, p.RowCostUnpricedMaterial, "unpriced");
    ExpectClose(c.mainMaterial, p.RowCostMainMaterial, "main material");
    ExpectClose(
        c.indirect + quotaDirect + p.RowCostAddedFee + p.RowCostProfit + c.unpriced + p.RowCostTax,
        p.RowCostTotal, "十一");
  }
}

TEST_F(CalcRowTest, EquipmentPriceReplacesThePricedResources) {
  SetPrice(1, 50);
  const int r = AddQuota("10001,9,5,274,10,502,2,9904,1,1,3,-1", "10", "7  安装工程");
  sheet().SetTextMatrix(r, MainSheet::Equipment, "99,20000,某设备");
  Cost(r);
  const auto& p = app().pub;
  ExpectClose(1000, p.RowCostLabour, "labour");
  ExpectClose(2400, p.RowCostMaterial, "material");
  ExpectClose(400, p.RowCostInstallShare, "install share");
  ExpectClose(400, p.RowCostMainMaterial, "main material");
  ExpectClose(200, p.RowCostMachine, "machine");
  EXPECT_EQ(20000, p.RowResourceSums[37]);

  // Another category ignores the equipment cell: the priced labour counts.
  sheet().SetTextMatrix(r, MainSheet::FeeCategory, "6  其他工程");
  Cost(r);
  ExpectClose(3 * 50 * (5.0 / 100 + 1), p.RowCostLabour, "labour of category 6");
  EXPECT_EQ(0, p.RowResourceSums[37]);
}

TEST_F(CalcRowTest, SurchargeOnLabourAndMaterial) {
  SetPrice(1, 50);
  SetPrice(10, 4);
  const int r = AddQuota("10001,1,2.5,10,100,9998,5,-1");
  Cost(r);
  const auto& p = app().pub;
  EXPECT_DOUBLE_EQ(131.25, p.RowCostLabour);
  EXPECT_DOUBLE_EQ(420, p.RowCostMaterial);
  EXPECT_DOUBLE_EQ(26.25, p.RowCostSurcharge);
  EXPECT_DOUBLE_EQ(26.25, p.RowResourceSums[34]);
  EXPECT_DOUBLE_EQ(551.25, p.RowCostQuotaBase);
}

// Every kind of entry, the project factors, the section multipliers and the
// scaling to half the quota quantity, worked by hand.
TEST_F(CalcRowTest, HandCheckedRowWithPercentagesAndMultipliers) {
  SetPrice(1, 50);
  SetPrice(10, 5);
  SetPrice(1001, 200);
  SetPrice(276, 10);
  SetPrice(173, 300);
  auto& p = app().pub;
  p.LabourFactor = 1.5;
  AddRow({{MainSheet::SectionNo, "1"}, {MainSheet::QuotaQuantity, "3322,1.1,0.9,1.2"}});
  AddQuota("10001,1,2,9,10,10,20,274,5,502,15,1001,1,9904,4,276,2,9998,2,173,0,-1", "5");
  calc::CostingPass(app());
  // Labour 2 x 50 x 1.5 = 150, +15 % = 172.5; material 100 x 1.2 = 120; machine 200 x 1.04 = 208;
  // multipliers 1.1, 0.9, 1.2 (also on code 276: 24); surcharge 2 % of 547.35; half of it all.
  ExpectClose(10.947 / 2, p.RowCostSurcharge, "surcharge");
  ExpectClose(96.7725, p.RowCostLabour, "labour");
  ExpectClose(55.08, p.RowCostMaterial, "material");
  ExpectClose(139.296, p.RowCostMachine, "machine");
  ExpectClose(12, p.RowCostCodes276And277, "codes 276 and 277");
  ExpectClose(291.1485, p.RowCostQuotaBase, "base");
  ExpectClose(120 * 15.0 / 100, p.RowCostMainMaterial, "main material");
  EXPECT_DOUBLE_EQ(15, p.RowResourceSums[1]);
  EXPECT_DOUBLE_EQ(5, p.RowResourceSums[11]);
  EXPECT_DOUBLE_EQ(2, p.RowResourceSums[12]);
  EXPECT_DOUBLE_EQ(15, p.RowResourceSums[13]);
  EXPECT_DOUBLE_EQ(4, p.RowResourceSums[20]);
  EXPECT_DOUBLE_EQ(150, p.RowResourceSums[31]);
  EXPECT_DOUBLE_EQ(100, p.RowResourceSums[32]);
  EXPECT_DOUBLE_EQ(200, p.RowResourceSums[33]);
  // An unmixed entry of quantity 0 is no unmixed concrete.
  EXPECT_TRUE(main().UnadjustedMixList.empty());
}

TEST_F(CalcRowTest, SectionMultipliersHoldUntilTheNextLevelRow) {
  SetPrice(1, 10);
  struct Case {
    const char* multiplier;
    double labour;
  };
  const Case cases[] = {{"3322,1.1,0,1.2", 110}, {"1.05", 105}, {"1", 100}, {"", 100}, {"0", 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.multiplier);
    sheet().SetRows(1);
    AddRow({{MainSheet::ItemNo, "1"}, {MainSheet::QuotaQuantity, c.multiplier}});
    const int first = AddQuota("10001,1,10,-1");
    AddRow({{MainSheet::SectionNo, "1"}});
    const int second = AddQuota("10001,1,10,-1");
    calc::CostingPass(app());
    EXPECT_EQ(calc::NumberText(c.labour), Cell(first, MainSheet::Amount));
    // A section without its own multiplier resets them to 1.
    EXPECT_EQ("100", Cell(second, MainSheet::Amount));
  }
}

TEST_F(CalcRowTest, PriceOverridesHoldForTheRowOnly) {
  SetPrice(1, 50);
  const int r = AddQuota("10001,1,1,-1");
  sheet().SetTextMatrix(r, MainSheet::BudgetPrice, "0,0,1,80,1,90,0,5,1,70");
  Cost(r);
  // The walk skips codes 0 before the first override and stops at the next one.
  EXPECT_DOUBLE_EQ(90, app().pub.RowCostLabour);
  EXPECT_EQ(50, app().pub.ResourceBudgetPrice[1]);
}

TEST_F(CalcRowTest, ZeroMultipliersCountAsOne) {
  SetPrice(10, 7);
  const int r = AddQuota("10001,10,1,-1");
  Cost(r, 0, 0, 0);
  EXPECT_DOUBLE_EQ(7, app().pub.RowCostMaterial);
  EXPECT_EQ(1, app().pub.LabourMultiplier);
  EXPECT_EQ(1, app().pub.MaterialMultiplier);
  EXPECT_EQ(1, app().pub.MachineMultiplier);
}

TEST_F(CalcRowTest, AdjustedCompositionStartsAtTheFirstField) {
  SetPrice(10, 3);
  const int r = AddQuota("10,2,-1");
  sheet().SetTextMatrix(r, MainSheet::AdjustState, "1");
  Cost(r);
  EXPECT_DOUBLE_EQ(6, app().pub.RowCostMaterial);
}

TEST_F(CalcRowTest, ZeroQuotaQuantityCostsPerHundredWithAMessage) {
  SetPrice(10, 100);
  const int r = AddQuota("10001,10,1,-1", "10");
  sheet().SetTextMatrix(r, MainSheet::QuotaQuantity, "");
  Cost(r);
  EXPECT_DOUBLE_EQ(10, app().pub.RowCostMaterial);
  ASSERT_EQ(1u, host_.Messages().size());
  EXPECT_EQ(
      "定额为   测试定额 10001 的单位为零，现按100计算。\r\n \r\n"
      "请删除该定额号，然后再添加试试。（第 1 行）",
      host_.Messages()[0].prompt);
  EXPECT_EQ("问题提示", host_.Messages()[0].title);
}

TEST_F(CalcRowTest, FaultsShowTheRowAndRestoreThePrices) {
  SetPrice(1, 50);
  struct Case {
    const char* name;
    const char* data;
    const char* overrides;
    const char* message;
  };
  std::string unterminated = "10001";
  for (int i = 0; i < 100; ++i) unterminated += ",1,1";
  // A composition that cannot be read is named with its library and fault.
  const Case cases[] = {
      {"no closing code", unterminated.c_str(), "1,80",
       "定额数据出错,定额号为\r\n建预定额10001\r\n第 1行：200个字段内没有结束标记-1\r\n"
       "请改正定额数据后再试试"},
      {"override code out of range", "10001,1,1,-1", "1,80,10011,5",
       "在计算以下定额号时出错\r\n \r\n  测试定额    10001    第 1 行"},
      {"code beyond the integer range", "10001,1,1,40000,1,-1", "1,80",
       "定额数据出错,定额号为\r\n建预定额10001\r\n第 1行：工料机代号40000不是1～10010之间的整数"
       "\r\n请改正定额数据后再试试"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sheet().SetRows(1);
    host_.ClearRecords();
    const int r = AddQuota(c.data);
    sheet().SetTextMatrix(r, MainSheet::BudgetPrice, c.overrides);
    Cost(r);
    ASSERT_EQ(1u, host_.Messages().size());
    EXPECT_EQ(c.message, host_.Messages()[0].prompt);
    EXPECT_EQ(50, app().pub.ResourceBudgetPrice[1]);
    // Nothing of an earlier row stays in the chain.
    EXPECT_EQ(0, app().pub.RowCostTotal);
  }
  host_.ClearRecords();
  app().pub.CostingRow = 99;
  EXPECT_FALSE(calc::Gcjafjs(app()));
  ASSERT_EQ(1u, host_.Messages().size());
  EXPECT_EQ("在计算时出错，请您点击单价后再试试。", host_.Messages()[0].prompt);
}

// ---- costing pass ----

TEST_F(CalcRowTest, AmountAndUnitPriceOfQuotaRows) {
  SetPrice(10, 100);
  struct Case {
    int16_t fromRounded;
    const char* quantity;
    const char* amount;
    const char* unitPrice;
  };
  const Case cases[] = {
      {1, "3", "99.99", "33.33"},
      {0, "3", "100", "33.3333333333333"},
      // Quantity 0: the cost of one unit in the price, no amount.
      {0, "", "0", "100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    sheet().SetRows(1);
    app().pub.AmountFromRoundedPrice = c.fromRounded;
    // A total of 100 for any quantity: the quota quantity follows the quantity.
    const int r = AddQuota("10001,10,1,-1", c.quantity);
    sheet().SetTextMatrix(r, MainSheet::QuotaQuantity, c.quantity[0] ? c.quantity : "1");
    sheet().SetTextMatrix(r, MainSheet::FeeCategory, "");
    calc::CostingPass(app());
    EXPECT_EQ(c.amount, Cell(r, MainSheet::Amount));
    EXPECT_EQ(c.unitPrice, Cell(r, MainSheet::UnitPrice));
  }
}

TEST_F(CalcRowTest, PassSkipsQuota10000AndSumsTheTotals) {
  SetPrice(10, 100);
  auto& p = app().pub;
  p.NewFeeRate = 1;
  p.ProfitRate = 7;
  p.TaxRate = 3.41;
  const int skipped = AddQuota("10001,10,1,-1");
  sheet().SetTextMatrix(skipped, MainSheet::QuotaNo, "10000");
  sheet().SetTextMatrix(skipped, MainSheet::Amount, "");
  const int a = AddQuota("10001,10,1,-1");
  const int b = AddQuota("10001,10,2,-1");
  ExampleRates(a);
  ExampleRates(b);
  calc::CostingPass(app());
  EXPECT_EQ("", Cell(skipped, MainSheet::Amount));
  EXPECT_EQ("", Cell(skipped, MainSheet::UnitPrice));
  EXPECT_EQ("123.09269175", Cell(a, MainSheet::Amount));
  EXPECT_EQ("246.1853835", Cell(b, MainSheet::Amount));
  ExpectClose(300, p.TotalQuotaBase, "[01]");
  ExpectClose(300, p.TotalDirectWorks, "[02]");
  ExpectClose(315, p.TotalQuotaDirect, "[03]");
  ExpectClose(15.75, p.TotalIndirect, "[05]");
  ExpectClose(300, p.TotalMaterialCost, "material");
  ExpectClose(15.75 + 315 + 3.3075 + 23.1525 + 12.06807525, p.WorksCostOnQuotaDirect, "[06]");
  ExpectClose(p.WorksCostOnQuotaDirect, p.WorksCostExclUnitPriceRows, "[07]");
  EXPECT_EQ(sheet().Rows(), p.CostingRow);
  EXPECT_TRUE(p.CalcInfoText.empty());
}

// F5 leaves the old amounts of the rows the costing writes for it to
// overwrite: the sheet must end as when the first pass empties them, also
// when either pass stops at a row (the rows it did not reach show none).
TEST_F(CalcRowTest, CostedRowsEndAsIfTheirAmountsHadBeenEmptiedFirst) {
  SetPrice(10, 100);
  struct Case {
    const char* name;
    const char* failingQuantity;  // of the third quota row
    const char* unitPriceRowQuantity;
  };
  const Case cases[] = {
      {"every row costed", "4", "2"},
      {"the costing stops at an amount beyond the range of numbers", "1E308", "2"},
      {"the first pass stops at a unit-price row", "4", "1E300"},
  };
  const auto run = [&](const Case& c, bool leave) {
    sheet().SetRows(1);
    const auto stale = [&](int r) {
      for (int col : {MainSheet::Amount, MainSheet::UnitPrice, MainSheet::EstimateAmount})
        sheet().SetTextMatrix(r, col, "9");
    };
    AddRow({{MainSheet::ItemNo, "1"}, {MainSheet::QuotaQuantity, "2"}});
    stale(AddQuota("10001,10,1,-1", "3"));
    stale(AddRow({{MainSheet::Quantity, "2"},
                  {MainSheet::QuotaNo, "10002"},
                  {MainSheet::AdjustState, "DJ"},
                  {MainSheet::QuotaSource, "50"},
                  {MainSheet::QuotaQuantity, "10"},
                  {MainSheet::QuotaData, "10002,10,1,-1"}}));
    stale(AddQuota("10001,10,1.5,-1", c.failingQuantity));
    stale(AddRow({{MainSheet::Quantity, c.unitPriceRowQuantity},
                  {MainSheet::AdjustState, "DJ"},
                  {MainSheet::QuotaSource, "1E300"}}));
    stale(AddQuota("10001,10,2,-1", "5"));
    try {
      calc::FirstPass(app(), leave);
      calc::CostingPass(app(), leave);
    } catch (const std::exception&) {
    }
    std::vector<std::string> cells;
    for (int r = 1; r < sheet().Rows(); ++r) {
      for (int col = 0; col < MainSheet::ColumnCount; ++col)
        cells.push_back(sheet().TextMatrix(r, col));
    }
    return cells;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(run(c, false), run(c, true));
  }
}

// Rows of one quota share their composition's reading: each row still
// starts where its own adjust state says and fails where its text fails.
TEST_F(CalcRowTest, RowsSharingACompositionCostAndFailAlike) {
  SetPrice(1, 50);
  SetPrice(10, 100);
  std::string unterminated = "10001";
  for (int i = 0; i < 100; ++i) unterminated += ",10,1";
  const int plain = AddQuota("1,10,1,-1,-1");
  const int adjusted = AddQuota("1,10,1,-1,-1");
  sheet().SetTextMatrix(adjusted, MainSheet::AdjustState, "1");
  const int broken = AddQuota(unterminated);
  const int again = AddQuota(unterminated);
  // The pass stops at the first row it cannot read: priced at nothing, the
  // totals would pass for finished ones. Its caller names the row.
  try {
    calc::CostingPass(app());
    ADD_FAILURE() << "the pass went past a composition it cannot read";
  } catch (const calc::UnreadableQuotaRow& e) {
    EXPECT_EQ(e.row, broken);
  }
  // From field 2: 1 of code 10 at 100. From field 1: labour (code 1 at 50)
  // 10, then -1 from the pair (1, -1).
  EXPECT_EQ("100", Cell(plain, MainSheet::Amount));
  EXPECT_EQ("450", Cell(adjusted, MainSheet::Amount));
  EXPECT_TRUE(host_.Messages().empty());
  // Costed alone, each is named at its own row.
  for (const int r : {broken, again}) {
    host_.ClearRecords();
    Cost(r);
    ASSERT_EQ(1u, host_.Messages().size());
    EXPECT_EQ("定额数据出错,定额号为\r\n建预定额10001\r\n第" + vb::Str(r) +
                  "行：200个字段内没有结束标记-1\r\n请改正定额数据后再试试",
              host_.Messages()[0].prompt);
  }
}

// The pass reads compositions and installation lines in place, yet costs
// each row as costing it alone does, and leaves the line fields as
// splitting the last composition would.
TEST_F(CalcRowTest, ThePassCostsAsEachRowAloneAndLeavesTheLastComposition) {
  SetPrice(1, 30);
  SetPrice(10, 70);
  app().pub.FeeCategoryRateLines[7] = "1.5,2,3";
  app().pub.AmountFromRoundedPrice = 0;
  struct Case {
    const char* name;
    const char* lastEquipment;
  };
  const Case cases[] = {{"an ordinary row last", nullptr},
                        {"an equipment row last", "99,20000,某设备"},
                        {"unpriced materials last", "88,500"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sheet().SetRows(1);
    const int first = AddQuota("10001,1,10,10,10,-1", "10", "7  安装工程");
    sheet().SetTextMatrix(first, MainSheet::Equipment, "88,300");
    AddQuota("10001,1,10,-1");
    const int last = c.lastEquipment ? AddQuota("10001,9,5,1,2,10,3,-1", "10", "7  安装工程")
                                     : AddQuota("10001,10,1.5,11,2,-1");
    if (c.lastEquipment) sheet().SetTextMatrix(last, MainSheet::Equipment, c.lastEquipment);
    AddRow({{MainSheet::ItemNo, "2"}});
    calc::CostingPass(app());
    auto& p = app().pub;
    EXPECT_EQ(Cell(last, MainSheet::QuotaData), p.CurrentLine);
    const auto afterPass = p.LineFields;
    for (int k = 1; k <= 200; ++k) p.LineFields[k] = "stale";
    modpubvar::SplitLine200(app());
    for (int k = 1; k <= 200; ++k) EXPECT_EQ(p.LineFields[k], afterPass[k]) << "field " << k;
    std::vector<std::string> amounts;
    for (int r = first; r <= last; ++r) amounts.push_back(Cell(r, MainSheet::Amount));
    for (int r = first; r <= last; ++r) {
      Cost(r);
      EXPECT_EQ(calc::NumberText(p.RowCostTotal), amounts[static_cast<size_t>(r - first)])
          << "row " << r;
    }
  }
}

TEST_F(CalcRowTest, ProblemListsNameTheRows) {
  SetPrice(173, 10);
  SetPrice(301, 10);
  app().pub.FeeMethod = 3;  // only line 一: every priced row differs from line 二
  AddRow({{MainSheet::ItemNo, "1"}});
  AddQuota("10001,173,1,-1");
  AddQuota("10001,10,1,-1");
  AddQuota("10001,301,2,-1");
  calc::CostingPass(app());
  EXPECT_EQ(
      " 一）、基价与直接费相差1.5倍以上，请检查以下各行定额：\r\n  1、测试定额  第2行"
      "\r\n  2、测试定额  第4行",
      app().pub.CalcInfoText);
  EXPECT_EQ(" 二）、未对混凝土砂浆调整的行：\r\n  1、测试定额  第2行\r\n  2、测试定额  第4行",
            main().UnadjustedMixList);
}

// ---- unit-price-times-quantity rows ----

TEST_F(CalcRowTest, UnitPriceFormulas) {
  struct Case {
    const char* formula;
    const char* quantity;
    const char* oldPrice;
    const char* price;
    const char* quantityAfter;
    const char* amount;
  };
  const Case cases[] = {
      {"2*3", "", "", "6", "1", "6"},     {"", "2", "4.5", "4.5", "2", "9"},
      {"2*", "2", "4.5", "", "2", "0"},   {"5-5", "2", "4.5", "", "2", "0"},
      {"1/4", "4", "", "0.25", "4", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    sheet().SetRows(1);
    const int r = AddRow({{MainSheet::SectionNo, "1"},
                          {MainSheet::Quantity, c.quantity},
                          {MainSheet::AdjustState, " DJ "},
                          {MainSheet::QuotaSource, c.oldPrice},
                          {MainSheet::Combination, c.formula}});
    calc::EvaluateUnitPriceFormulas(app());
    calc::PriceUnitPriceRows(app());
    EXPECT_EQ(c.price, Cell(r, MainSheet::QuotaSource));
    EXPECT_EQ(c.quantityAfter, Cell(r, MainSheet::Quantity));
    EXPECT_EQ(c.amount, Cell(r, MainSheet::Amount));
    EXPECT_EQ(c.price, Cell(r, MainSheet::UnitPrice));
  }
}

TEST_F(CalcRowTest, LevelUnitPriceRowEmptiesItsBlock) {
  app().pub.ProjectKind = 1;
  const auto fill = [&](int r) {
    for (int c : {MainSheet::Amount, MainSheet::UnitPrice, MainSheet::EstimateAmount}) {
      sheet().SetTextMatrix(r, c, "5");
    }
  };
  const int item = AddRow({{MainSheet::ItemNo, "1"},
                           {MainSheet::Quantity, "2"},
                           {MainSheet::AdjustState, "DJ"},
                           {MainSheet::QuotaSource, "7.5"},
                           {MainSheet::RowId, "100"}});
  const int section = AddRow({{MainSheet::SectionNo, "1"}, {MainSheet::RowId, "101"}});
  const int q1 = AddRow({{MainSheet::QuotaNo, "10001"}, {MainSheet::RowId, "102"}});
  const int q2 = AddRow({{MainSheet::QuotaNo, "10002"}, {MainSheet::RowId, "103"}});
  const int next = AddRow({{MainSheet::ItemNo, "2"}, {MainSheet::RowId, "104"}});
  const int totals = AddRow({{MainSheet::RowId, "6"}});
  for (int r : {section, q1, q2, next, totals}) fill(r);
  calc::PriceUnitPriceRows(app());
  EXPECT_EQ("15", Cell(item, MainSheet::Amount));
  EXPECT_EQ("7.5", Cell(item, MainSheet::UnitPrice));
  for (int r : {section, q1, q2}) {
    EXPECT_EQ("", Cell(r, MainSheet::Amount)) << r;
    EXPECT_EQ("", Cell(r, MainSheet::EstimateAmount)) << r;
  }
  EXPECT_EQ("5", Cell(next, MainSheet::Amount));
  EXPECT_EQ("5", Cell(totals, MainSheet::Amount));

  // A section unit-price row in the last section reaches the totals row of a
  // budget, but no further; a bill runs on to the end of the sheet.
  sheet().SetTextMatrix(item, MainSheet::AdjustState, "");
  for (int kind : {1, 3}) {
    SCOPED_TRACE(kind);
    app().pub.ProjectKind = static_cast<int16_t>(kind);
    sheet().SetTextMatrix(next, MainSheet::SectionNo, "2");
    sheet().SetTextMatrix(next, MainSheet::ItemNo, "");
    sheet().SetTextMatrix(next, MainSheet::AdjustState, "DJ");
    sheet().SetTextMatrix(next, MainSheet::Quantity, "1");
    sheet().SetTextMatrix(next, MainSheet::QuotaSource, "3");
    const int after = AddRow({{MainSheet::QuotaNo, "10003"}, {MainSheet::RowId, "105"}});
    fill(totals);
    fill(after);
    calc::PriceUnitPriceRows(app());
    EXPECT_EQ("", Cell(totals, MainSheet::Amount));
    EXPECT_EQ(kind == 1 ? "5" : "", Cell(after, MainSheet::Amount));
    sheet().SetRows(after);
  }
}

// ---- automatic fee assignment ----

TEST(CalcFeeCategory, ByQuotaNumber) {
  struct Case {
    double quotaNo;
    int budget, estimate;  // 0: none
  };
  const Case cases[] = {{9999, 0, 0},   {10000, 1, 0},  {19999, 1, 0},  {20000, 2, 0},
                        {30001, 3, 0},  {49999, 4, 0},  {50000, 7, 0},  {50063, 7, 0},
                        {50064, 6, 0},  {60000, 5, 0},  {75000, 7, 0},  {80000, 6, 0},
                        {109999, 6, 0}, {110000, 0, 0}, {310000, 0, 1}, {339999, 0, 2},
                        {340000, 0, 5}, {355000, 0, 4}, {365000, 0, 3}, {375000, 0, 6},
                        {385000, 0, 7}, {395000, 0, 8}, {400000, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.budget, calc::BudgetFeeCategory(c.quotaNo).value_or(0)) << c.quotaNo;
    EXPECT_EQ(c.estimate, calc::EstimateFeeCategory(c.quotaNo).value_or(0)) << c.quotaNo;
  }
}

TEST_F(CalcRowTest, AutomaticFeeAssignment) {
  auto& p = app().pub;
  p.ProjectKind = 1;
  const char* names[] = {"0  不计综合费率", "1  土方工程",   "2  石方工程", "3  砌体工程",
                         "4  混凝土工程",   "5  农用井工程", "6  其他工程", "7  安装工程"};
  for (int c = 0; c <= 7; ++c) {
    p.FeeCategoryNames[c] = names[c];
    p.FeeRateTable(c, 1) = c;
    p.FeeRateTable(c, 2) = c * 2;
    p.FeeRateTable(c, 3) = c == 7 ? 0 : 1.5;
  }
  const auto quota = [&](const char* no, const char* source, const char* category) {
    return AddRow({{MainSheet::QuotaNo, no},
                   {MainSheet::QuotaSource, source},
                   {MainSheet::FeeCategory, category}});
  };
  const int install = quota("75001", "预算", "");
  const int chosen = quota("20001", "预算", "4  混凝土工程");
  const int estimate8 = quota("395000", "概算", "2  石方工程");
  const int supplementary = quota("10005", "补充", "");
  const int lastThree[] = {quota("10001", "预算", ""), quota("10001", "预算", ""),
                           quota("10001", "预算", "")};

  host_.QueueAnswer(MS::Cancel);
  calc::subzdqf(app());
  EXPECT_EQ("", Cell(install, MainSheet::FeeCategory));
  EXPECT_EQ(0, p.ProjectModified);

  host_.QueueAnswer(MS::Yes);
  calc::subzdqf(app());
  EXPECT_EQ("7  安装工程", Cell(install, MainSheet::FeeCategory));
  EXPECT_EQ("7", Cell(install, MainSheet::MeasureRate));
  EXPECT_EQ("14", Cell(install, MainSheet::SiteRate));
  EXPECT_EQ("", Cell(install, MainSheet::IndirectRate));
  EXPECT_EQ("4  混凝土工程", Cell(chosen, MainSheet::FeeCategory));
  EXPECT_EQ("", Cell(chosen, MainSheet::MeasureRate));
  EXPECT_EQ("", Cell(supplementary, MainSheet::FeeCategory));
  EXPECT_EQ("", Cell(supplementary, MainSheet::MeasureRate));
  EXPECT_EQ("1.5", Cell(supplementary, MainSheet::IndirectRate));
  for (int r : lastThree) EXPECT_EQ("", Cell(r, MainSheet::FeeCategory));
  EXPECT_EQ(1, p.ProjectModified);
  ASSERT_EQ(2u, host_.Messages().size());
  EXPECT_EQ(
      "对没有设置项取费(Y),对所有定额按设置分项取费(N)或取消\r\n\r\n"
      "取费后请您再检查一次!(补充定额不参加取费)",
      host_.Messages()[1].prompt);
  EXPECT_EQ(ui::MsgButtons::YesNoCancel, host_.Messages()[1].buttons);

  host_.QueueAnswer(MS::No);
  calc::subzdqf(app());
  EXPECT_EQ("2  石方工程", Cell(chosen, MainSheet::FeeCategory));
  EXPECT_EQ("2", Cell(chosen, MainSheet::MeasureRate));
  // Category 8 has no name: the row keeps the category it had.
  EXPECT_EQ("2  石方工程", Cell(estimate8, MainSheet::FeeCategory));
  EXPECT_EQ("4", Cell(estimate8, MainSheet::SiteRate));
}

}  // namespace
