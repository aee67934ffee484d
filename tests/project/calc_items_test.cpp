#include <memory>
#include <string>
#include <vector>

#include "calc_sheet_fixture.h"
#include "common/evaluator.h"
#include "platform/vb.h"
#include "project/calc_rollup.h"

namespace {

// ---- Budget item amounts with the part-three other costs ----

class BudgetItems : public CalcSheetFixture {
 protected:
  void SetUp() override {
    CalcSheetFixture::SetUp();
    pub().ProjectKind = 1;
    pub().AmountDecimals = 2;
  }
  int Item(const char* part, const char* name, int rowId) {
    return Add({part, "", "", name, "", "", std::to_string(rowId), "", "stale"});
  }
  int Preset(const char* name, int rowId) {
    return Add({"", "", "", name, "", "", std::to_string(rowId), "", "stale"});
  }
  int OtherCost(const char* marker, const char* setting, const char* amount = "") {
    return Add(
        {"", "", "", "其他费用行", "", "", std::to_string(nextId_++), marker, amount, setting});
  }
  Evaluator& ev() {
    if (!ev_) ev_ = std::make_unique<Evaluator>(pub().EvalResultText);
    return *ev_;
  }
  std::unique_ptr<Evaluator> ev_;
};

TEST_F(BudgetItems, ItemsTotalsAndOtherCosts) {
  Preset("第一部分", 1);
  const int i1 = Item("一", "第一项", 82);
  Quota("200000");
  const int i2 = Item("二", "第二项", 83);
  Quota("999", "10000");  // exactly 10000 is no priced row
  Quota("100000");
  Item("三", "第三项", 84);
  Quota("100000");
  Item("四", "第四项", 85);
  Add({"", "", "", "单价", "", "1", "300", "  DJ ", "100000"});
  const int t1 = Preset("第一至四项合计", 6);
  Preset("第二部分", 7);
  Item("一", "设备一", 88);
  Quota("50000");
  OtherCost("8", "2,777", "777");  // other costs count only under part three
  const int e2 = Item("二", "设备二", 89);
  Item("三", "设备三", 90);
  const int t2 = Preset("第一至三项合计", 11);
  Preset("第三部分", 12);
  Item("一", "前期工作费", 93);
  const int byRate = OtherCost("8", "1,5,8777");
  Item("二", "工程监理费", 94);
  const int byAmount = OtherCost("8", "2，1000");
  Item("三", "拆迁补偿费", 95);
  const int byList = OtherCost("9", "甲,,1500,合计,,3500", "99");
  Item("四", "竣工验收费", 96);
  const int byFormula = OtherCost("8", "6,[17]*0.01");
  const int owner = Item("五", "业主管理费", 97);
  const int ownerFee = OtherCost("8", "6,([08]+[22]+[23]+[25])*0.02");
  const int t3 = Preset("第一至五项合计", 18);

  calc::ComputeBudgetItemAmounts(app(), ev());

  EXPECT_EQ(Amount(i1), "200000");
  EXPECT_EQ(Amount(i2), "100000");
  EXPECT_EQ(Amount(t1), "500000");
  EXPECT_EQ(Amount(e2), "0");
  EXPECT_EQ(Amount(t2), "50000");
  EXPECT_EQ(Amount(byRate), "25000");
  EXPECT_EQ(Amount(byAmount), "1000");
  EXPECT_EQ(Amount(byList), "3500");
  EXPECT_EQ(Amount(byFormula), "5000");
  EXPECT_DOUBLE_EQ(pub().WorksCostInclUnitPriceRows, 550000);
  // The owner's fee reads the whole works cost and the items it names.
  EXPECT_EQ(Amount(ownerFee), "11620");
  EXPECT_EQ(Amount(owner), "11620");
  EXPECT_EQ(Amount(t3), "46120");
  EXPECT_DOUBLE_EQ(pub().PartOneItemAmounts[9], 500000);
  EXPECT_DOUBLE_EQ(pub().EquipmentItemAmounts[9], 50000);
  EXPECT_DOUBLE_EQ(pub().OtherCostItemAmounts[5], 11620);
  EXPECT_DOUBLE_EQ(pub().OtherCostItemAmounts[9], 46120);
  EXPECT_TRUE(host_.Messages().empty());
}

struct OtherCostCase {
  const char* label;
  const char* marker;
  const char* setting;
  const char* amountBefore;
  const char* amountAfter;
  bool message;
};

// Part-one total 200 000 in every case.
const OtherCostCase kOtherCostCases[] = {
    {"rate 5", "8", "1,5", "", "10000", false},
    {"empty rate writes 0", "8", "1,", "", "0", false},
    {"full-width commas", "8", "1，5", "", "10000", false},
    {"formula of 0 leaves the amount empty", "8", "6,0*[17]", "12", "", false},
    {"formula on the part-one total", "8", "6,[17]*0.01", "", "2000", false},
    {"formula that fails keeps the amount", "8", "6,2*", "12", "12", true},
    {"setting too short is a failing formula", "8", "6", "12", "12", true},
    {"list without total keeps the amount", "9", "甲,,1500", "12", "12", false},
    {"unknown kind keeps the amount", "8", "3,5", "12", "12", false},
};

class OtherCosts : public BudgetItems, public ::testing::WithParamInterface<OtherCostCase> {};

TEST_P(OtherCosts, PricedUnderPartThree) {
  const OtherCostCase& c = GetParam();
  Item("一", "第一项", 82);
  Quota("200000");
  Preset("第一至四项合计", 6);
  Item("一", "前期工作费", 93);
  const int row = OtherCost(c.marker, c.setting, c.amountBefore);
  Preset("第一至五项合计", 18);
  const int below = OtherCost("8", "2,5", "7");  // below part three: not priced here
  calc::ComputeBudgetItemAmounts(app(), ev());
  EXPECT_EQ(Amount(row), c.amountAfter) << c.label;
  EXPECT_EQ(Amount(below), "7") << c.label;
  EXPECT_EQ(host_.Messages().size(), c.message ? 1u : 0u) << c.label;
}

INSTANTIATE_TEST_SUITE_P(Cases, OtherCosts, ::testing::ValuesIn(kOtherCostCases));

// A formula nested past the evaluator's bound is one more bad formula: the
// calculation shows the evaluator's message and goes on.
TEST_F(BudgetItems, DeeplyNestedFormulaFailsWithTheEvaluatorsMessage) {
  Item("一", "第一项", 82);
  Quota("200000");
  Preset("第一至四项合计", 6);
  Item("一", "前期工作费", 93);
  const std::string deep = "6," + std::string(18200, '(') + "2" + std::string(18200, ')');
  const int row = OtherCost("8", deep.c_str(), "12");
  const int next = OtherCost("8", "1,5");
  Preset("第一至五项合计", 18);
  calc::ComputeBudgetItemAmounts(app(), ev());
  EXPECT_EQ(Amount(row), "12");
  EXPECT_EQ(Amount(next), "10000");
  ASSERT_EQ(host_.Messages().size(), 1u);
  EXPECT_EQ(host_.Messages()[0].prompt, "[其他费用行]  错误的表达式");
}

// ---- Items added behind part three ----

TEST_F(BudgetItems, ItemsAfterPartThreeCountOtherCosts) {
  const int before = Add({"四", "", "", "第四项", "", "", "96", "", "3"});
  Quota("1");
  const int fifth = Add({"五", "", "", "第五项", "", "", "97", "", "11"});
  Quota("5");
  const int added = Add({"六", "", "", "新增项", "", "", "201", "", ""});
  Quota("100");
  // An other-cost row is a level row: one without a level number would be
  // an empty row, which ends the block.
  Add({"", "1", "", "其他费", "", "", "210", "8", "30", "2,30"});
  const int level2 = Add({"", "2", "", "新增目", "", "", "202", "", ""});
  Quota("50");
  const int ownAmount = Add({"七", "", "", "其他费", "", "", "203", "8", "77", "2,77"});
  Quota("4");
  Preset("第一至五项合计", 18);
  const int contingency = Add({"", "1", "", "不可预见费", "", "", "21", "", ""});
  Add({"", "2", "", "其他费用", "", "", "22", "8", "9"});
  Preset("总投资", 24);
  calc::SumItemsAfterPartThree(app());
  EXPECT_EQ(Amount(before), "3");
  EXPECT_EQ(Amount(fifth), "11");
  EXPECT_EQ(Amount(added), "180");
  EXPECT_EQ(Amount(level2), "50");
  EXPECT_EQ(Amount(ownAmount), "77");
  EXPECT_EQ(Amount(contingency), "0");
}

TEST_F(BudgetItems, NoFifthItemNothingSummed) {
  const int added = Add({"六", "", "", "新增项", "", "", "201", "", "old"});
  Quota("100");
  Preset("第一至五项合计", 18);
  calc::SumItemsAfterPartThree(app());
  EXPECT_EQ(Amount(added), "old");
}

// ---- Part four and total investment ----

struct PartFourCase {
  const char* label;
  const char* contingency;  // marker 8 settings of rows 21, 22, 23
  const char* other;
  const char* interest;
  bool finalRow;  // a RowId 25 row ends the sheet
  const char *a21, *a22, *a23, *a20, *a24, *a25;
};

// S = 1 000 000, first item of part one 200 000, part-one total 800 000.
const PartFourCase kPartFourCases[] = {
    {"by rate", "1,3", "1,5,2", "1,10", false, "30000", "102500", "20000", "132500", "1152500", ""},
    {"years empty", "1,3", "1,5", "1,10", false, "30000", "50000", "20000", "80000", "1100000", ""},
    {"years zero", "1,3", "1,5,0", "1,10", false, "30000", "50000", "20000", "80000", "1100000",
     ""},
    {"half a year", "1,3", "1,5,0.5", "1,10", false, "30000", "50000", "20000", "80000", "1100000",
     ""},
    {"by amount", "2,250.5", "2,", "2,250.5", false, "250.5", "0", "250.5", "250.5", "1000501", ""},
    {"by formula", "6,[17]*0.02", "6,1/0", "6,0*1", false, "16000", "keep", "", "16000", "1016000",
     ""},
    {"final total row", "1,3", "1,5,2", "1,10", true, "30000", "102500", "20000", "132500",
     "1000000", "1152500"},
};

class PartFour : public BudgetItems, public ::testing::WithParamInterface<PartFourCase> {};

TEST_P(PartFour, PresetRowsAndTotals) {
  const PartFourCase& c = GetParam();
  pub().PartOneItemAmounts[1] = 200000;
  pub().PartOneItemAmounts[9] = 800000;
  pub().EquipmentItemAmounts[9] = 150000;
  pub().OtherCostItemAmounts[9] = 50000;
  const int r19 = Preset("第一、二、三部分合计", 19);
  const int r20 = Preset("第四部分 不可预见费预算", 20);
  const int r21 = Add({"", "1", "", "不可预见费", "", "", "21", "8", "keep", c.contingency});
  const int r22 = Add({"", "2", "", "其他费用", "", "", "22", "8", "keep", c.other});
  const int r23 = Add({"", "", "", "建设期贷款利息", "", "", "23", "8", "keep", c.interest});
  const int r24 = Preset("总投资", 24);
  const int r25 = c.finalRow ? Preset("合计", 25) : 0;
  calc::PricePartFour(app(), ev());
  EXPECT_EQ(Amount(r19), "1000000") << c.label;
  EXPECT_EQ(Amount(r21), c.a21) << c.label;
  EXPECT_EQ(Amount(r22), c.a22) << c.label;
  EXPECT_EQ(Amount(r23), c.a23) << c.label;
  EXPECT_EQ(Amount(r20), c.a20) << c.label;
  EXPECT_EQ(Amount(r24), c.a24) << c.label;
  if (r25 > 0) {
    EXPECT_EQ(Amount(r25), c.a25) << c.label;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PartFour, ::testing::ValuesIn(kPartFourCases));

TEST_F(BudgetItems, PartFourListSetting) {
  pub().PartOneItemAmounts[9] = 1000;
  const int listed = Add({"", "1", "", "不可预见费", "", "", "21", "9", "", "甲,,1,合计,,3500"});
  const int kept = Add({"", "2", "", "其他费用", "", "", "22", "9", "44", "甲,,1"});
  const int total = Preset("总投资", 24);
  calc::PricePartFour(app(), ev());
  EXPECT_EQ(Amount(listed), "3500");
  EXPECT_EQ(Amount(kept), "44");
  EXPECT_EQ(Amount(total), "4544");
}

// ---- Bill-of-quantities summary rows ----

class BillSummary : public CalcSheetFixture {
 protected:
  void SetUp() override {
    CalcSheetFixture::SetUp();
    pub().ProjectKind = 3;
    // The summary rows add the amounts as shown: in cents, as projects show them.
    pub().AmountDecimals = 2;
  }
  // Chapters 100, 200, 300; a quota row of 100 under the first.
  void Chapters() {
    Add({"一", "", "", "建筑工程", "", "", "20", "", "100"});
    Quota("100");
    Add({"二", "", "", "机电设备及安装工程", "", "", "21", "", "200"});
    Add({"三", "", "", "金属结构设备及安装工程", "", "", "22", "", "300"});
    Add({"四", "", "", "施工临时工程", "", "", "23", "", ""});
    Add({"五", "", "", "其他费用", "", "", "24", "", ""});
  }
  int Summary(int rowId, const char* adjust = "", const char* setting = "", const char* item = "") {
    return Add({"", item, "", "summary", "", "", std::to_string(rowId), adjust, "", setting});
  }
  Evaluator& ev() {
    if (!ev_) ev_ = std::make_unique<Evaluator>(pub().EvalResultText);
    return *ev_;
  }
  std::unique_ptr<Evaluator> ev_;
};

struct ContingencyCase {
  const char* setting;
  const char* amount;
  const char* tender;
};

const ContingencyCase kContingencyCases[] = {
    {"2,3", "16.5", "676.5"},
    {"1,100", "100", "760"},
    {"", "7", "667"},
};

class BillContingency : public BillSummary,
                        public ::testing::WithParamInterface<ContingencyCase> {};

TEST_P(BillContingency, FullLayout) {
  const ContingencyCase& c = GetParam();
  Chapters();
  const int r8 = Summary(8);
  Summary(9, "9", "甲,,10,合计,,50");
  const int r10 = Summary(10);
  const int r11 = Summary(11);
  Summary(12, "8", "6,10", "1.");
  Summary(13, "9", "合计,,20", "2.");
  Summary(14, "8", "6,15+15", "3.");
  const int r15 = Summary(15, c.setting);
  sheet().SetTextMatrix(r15, MainSheet::Amount, "7");
  const int r16 = Summary(16);
  calc::RunFigures fig;
  calc::ComputeBillSummaryRows(app(), ev(), fig);
  EXPECT_EQ(Amount(r8), "600");
  EXPECT_EQ(Amount(r10), "550");
  EXPECT_EQ(Amount(r11), "60");
  EXPECT_EQ(Amount(r15), c.amount);
  EXPECT_EQ(Amount(r16), c.tender);
  EXPECT_DOUBLE_EQ(fig.SheetBillTotal, 600);
  EXPECT_DOUBLE_EQ(fig.SheetTenderPrice, vb::Val(c.tender));
  EXPECT_DOUBLE_EQ(pub().WorksCostInclUnitPriceRows, 100);
}

INSTANTIATE_TEST_SUITE_P(Cases, BillContingency, ::testing::ValuesIn(kContingencyCases));

TEST_F(BillSummary, ShortLayoutOnlyTotals) {
  Chapters();
  const int formula = Add({"", "", "", "公式", "", "", "90", "8", "5", "6,1+1"});
  Quota("40");  // above row 8: part of [08]
  const int r8 = Summary(8);
  calc::RunFigures fig;
  fig.SheetBillTotal = 1;
  fig.SheetTenderPrice = 2;
  calc::ComputeBillSummaryRows(app(), ev(), fig);
  EXPECT_EQ(Amount(r8), "600");
  EXPECT_EQ(Amount(formula), "5");
  EXPECT_DOUBLE_EQ(fig.SheetBillTotal, 600);
  EXPECT_DOUBLE_EQ(fig.SheetTenderPrice, 0);
  EXPECT_DOUBLE_EQ(pub().WorksCostInclUnitPriceRows, 140);
}

TEST_F(BillSummary, OtherProjectsUntouched) {
  for (int sub : {0, 88}) {
    pub().ProjectKind = static_cast<int16_t>(sub == 88 ? 3 : 1);
    pub().ProjectSubKind = static_cast<int16_t>(sub);
    sheet().SetRows(1);
    Chapters();
    const int r8 = Summary(8);
    sheet().SetTextMatrix(r8, MainSheet::RowId, sub == 88 ? "81" : "8");
    calc::RunFigures fig;
    fig.SheetBillTotal = 1;
    fig.SheetTenderPrice = 2;
    calc::ComputeBillSummaryRows(app(), ev(), fig);
    EXPECT_EQ(Amount(r8), "") << sub;
    EXPECT_DOUBLE_EQ(fig.SheetBillTotal, 0) << sub;
    EXPECT_DOUBLE_EQ(fig.SheetTenderPrice, 0) << sub;
  }
}

}  // namespace
