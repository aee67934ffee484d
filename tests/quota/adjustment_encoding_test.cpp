// The cells in which a quota row keeps its adjustment: exact bytes of each
// shape, and what is written reads back as it was.

#include "quota/adjustment_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace quota::adjust;

TEST(AdjustmentNumberText, ThreeFormsOfOneNumber) {
  struct Case {
    double v;
    const char *plain, *blankLed, *grid;
  };
  const Case cases[] = {
      {0.5, ".5", " .5", "0.5"},     {-0.25, "-.25", "-.25", "-0.25"}, {0, "0", " 0", "0"},
      {12.5, "12.5", " 12.5", "12.5"}, {12.5 * 1.1, "13.75", " 13.75", "13.75"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlainNumberText(c.v), c.plain) << c.v;
    EXPECT_EQ(BlankLedNumberText(c.v), c.blankLed) << c.v;
    EXPECT_EQ(GridNumberText(c.v), c.grid) << c.v;
  }
}

TEST(AdjustmentCells, ExactBytesOfEachShape) {
  Coefficients labourOnly;
  labourOnly.labour = 1.1;
  Coefficients everything;
  everything.labour = 0.5;
  everything.machine = 1.2;
  everything.percent = 1;
  everything.smoothBlasting = 1;
  everything.tunnelArea = 40;
  everything.anchor = 1;
  everything.anchorFactor = " 1.5 ";
  everything.adjustments = {{165, "0.35"}, {1005, "0"}};

  Combination twoAux;
  twoAux.aux = {AuxSlot{"10002", "2"}, AuxSlot{"10003", ".5"}, AuxSlot{"", ""}};
  Combination mixOnly;
  mixOnly.mixes = {{600, 1.05, 650, 1.05}};
  Combination both = twoAux;
  both.mixes = {{600, 2, 600, 2}};
  Combination lowSlot;  // a number of 10000 or less is no auxiliary quota
  lowSlot.aux = {AuxSlot{"10000", "1"}, AuxSlot{}, AuxSlot{}};

  FeeSwitches fees;
  fees.set = true;
  fees.on = {1, 0, 1, 1, 1, 1};
  fees.rates = {3.5, 0, 6.2, 1.5, 7, 3.41};

  Equipment equipment{88, 1250.5, {{"电缆", "m", "100", "12.5", "1250"}}};

  struct Case {
    const char* what;
    std::string cell, expected;
  };
  const Case cases[] = {
      {"coefficient only", EncodeCoefficients(labourOnly),
       "1.1,0,0, 0, 0, 0, 0,0,0, 0,,0,0,0,19994,"},
      {"switches and pairs", EncodeCoefficients(everything),
       ".5,0,1.2, 1, 0, 0, 1,0,40, 1,1.5,0,0,0,19994,165,0.35,1005,0"},
      {"no combination", EncodeCombination(Combination{}), ""},
      {"auxiliary quotas only", EncodeCombination(twoAux), "10002,2,10003,.5,,"},
      {"auxiliary slot of 10000", EncodeCombination(lowSlot), ""},
      {"mixes only", EncodeCombination(mixOnly),
       "0,0,0,0,0,0,0,0,0,0,0,19998,600,1.05,650,1.05"},
      {"auxiliary quotas and mixes", EncodeCombination(both),
       "10002,2,10003,.5,,,0,0,0,0,0,19998,600,2,600,2"},
      {"adjusted data", EncodeAdjustedData({{1, "13.75"}, {165, "0.3"}, {1005, "0.2"}}),
       "1,13.75,165,0.3,1005,0.2,-1"},
      {"supplementary data", EncodeLibraryData(110002, {{3, "0"}, {952, "103"}}),
       "110002,3,0,952,103,-1"},
      {"prices", EncodePrices({{502, 12.5}, {9999, 12.5}, {8, 0}, {1, 0.5}}),
       "502, 12.5,1, .5"},
      {"fee switches", EncodeFeeSwitches(fees), "222,1,0,1,1,1,1,3.5,0,6.2,1.5,7,3.41"},
      {"all fees charged", EncodeFeeSwitches(FeeSwitches{}), ""},
      {"equipment", EncodeEquipment(equipment), "88,1250.5,电缆,m,100,12.5,1250"},
      {"no equipment", EncodeEquipment(Equipment{}), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.cell, c.expected) << c.what;
}

TEST(AdjustmentCells, WhatIsWrittenReadsBack) {
  Coefficients c;
  c.labour = 1.1;
  c.material = 0.5;
  c.ventilation = 1;
  c.tunnelLength = 650;
  c.anchor = 1;
  c.anchorFactor = "1.25";
  c.adjustments = {{1, "2.5"}, {502, "0.123"}};
  EXPECT_EQ(DecodeCoefficients(EncodeCoefficients(c)), c);
  EXPECT_EQ(DecodeCoefficients(EncodeCoefficients(Coefficients{})), Coefficients{});

  Combination m;
  m.aux = {AuxSlot{"10002", "2"}, AuxSlot{}, AuxSlot{"10005", ".5"}};
  for (int i = 0; i < 7; ++i) m.mixes.push_back({600.0 + i, 1.05, 650.0 + i, 0.5 * i});
  EXPECT_EQ(DecodeCombination(EncodeCombination(m)), m) << "more mixes than five come back";

  const std::vector<DataPair> data{{1, "13.75"}, {165, "0.3"}, {1005, "0.2"}};
  EXPECT_EQ(DecodeData(EncodeAdjustedData(data), true), data);
  EXPECT_EQ(DecodeData(EncodeLibraryData(110002, data), false), data);

  const std::vector<PriceOverride> prices{{502, 12.5}, {1, 0.5}};
  EXPECT_EQ(DecodePrices(EncodePrices(prices)), prices);

  FeeSwitches f;
  f.set = true;
  f.on = {0, 1, 1, 0, 1, 1};
  f.rates = {0, 2, 6.5, 0, 7, 3.28};
  EXPECT_EQ(DecodeFeeSwitches(EncodeFeeSwitches(f)), f);

  Equipment e{99, 30000, {{"水泵", "台", "2", "15000", "30000"}, {"闸阀", "个", "1", "", ""}}};
  EXPECT_EQ(DecodeEquipment(EncodeEquipment(e)), e);
}

TEST(AdjustmentCells, ReadersTakeWhatTheRowsHold) {
  // Pairs of a coefficient cell: code 0 ends them, 10000 and negatives are passed over.
  const auto c = DecodeCoefficients("0,0,0, 0, 0, 0, 0,0,0, 0,9,0,0,0,19994,10000,1,-5,2,7,1.5,0,3,8,4");
  ASSERT_EQ(c.adjustments.size(), 1u);
  EXPECT_EQ(c.adjustments[0], (QuantityAdjustment{7, "1.5"}));
  EXPECT_EQ(c.anchorFactor, "") << "the factor is read only with the switch on";
  EXPECT_TRUE(DecodeCoefficients("1.1,0,0, 0, 0, 0, 0,0,0, 0,,0,0,0,19990,1,2").adjustments.empty());

  // Mix entries: code 0 ends them, a code above 900 is passed over; slots of 10000 stay empty.
  const auto m = DecodeCombination("10000,3,10001,2,,,0,0,0,0,0,19998,901,1,901,1,600,2,650,2,0,0,0,0,700,1,700,1");
  EXPECT_EQ(m.aux[0], AuxSlot{});
  EXPECT_EQ(m.aux[1], (AuxSlot{"10001", "2"}));
  ASSERT_EQ(m.mixes.size(), 1u);
  EXPECT_EQ(m.mixes[0], (MixEntry{600, 2, 650, 2}));

  // A composition cell of an unadjusted row begins with the quota number.
  const auto d = DecodeData("10001,1,12.5,301,(1.03),-1,88.5", false);
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[1], (DataPair{301, "(1.03)"}));
  EXPECT_TRUE(DecodeData("|", false).empty());

  // Full-width commas split as the ASCII ones do.
  EXPECT_EQ(DecodeFeeSwitches("222，1，0，1，1，1，1").on, (std::array<int, 6>{1, 0, 1, 1, 1, 1}));
  EXPECT_FALSE(DecodeFeeSwitches("111,0,0,0,0,0,0").set);
}

TEST(AdjustmentSummary, PartsInTheirOrder) {
  SummaryInput labour;
  labour.state = 2;
  labour.coefficients.labour = 1.1;

  SummaryInput aux;
  aux.state = 4;
  aux.aux = {AuxSlot{"10002", "2"}, AuxSlot{"10003", ".5"}, AuxSlot{}};

  SummaryInput quantities;
  quantities.state = 2;
  quantities.quantities = {{165, "中(粗)砂 天然砂料", "0.3", "0.35"}, {1, "甲类工", "12.5", "13"}};
  quantities.mixes = {{301, 650, "砼", "C25 混凝土 掺粉煤灰"}, {600, 610, "C20 混凝土", "C30 混凝土"}};
  quantities.coefficients.percent = 1;
  quantities.coefficients.smoothBlasting = 1;

  SummaryInput priceOnly;
  priceOnly.prices = true;
  SummaryInput equipmentAndPrice;
  equipmentAndPrice.equipmentKind = 99;
  equipmentAndPrice.prices = true;

  struct Case {
    const char* what;
    const SummaryInput& in;
    const char* expected;
  };
  const Case cases[] = {
      {"coefficient", labour, "量,工×1.1"},
      {"auxiliary quotas", aux, "组[+10002×2+10003×.5],量"},
      {"quantities, mixes, switches", quantities,
       "量[165)中(粗)砂:0.3→0.350 1)甲类工:12.5→13.000],配[砼→C25 C20 →C30],百,光"},
      {"price only", priceOnly, "价"},
      {"equipment and price", equipmentAndPrice, "原,价"},
  };
  for (const auto& c : cases) EXPECT_EQ(BuildSummary(c.in), c.expected) << c.what;
}

TEST(AdjustmentSummary, GradeInTheQuotaName) {
  struct Case {
    const char* name;
    char kind;
    double grade;
    const char* expected;
  };
  const Case cases[] = {
      {"混凝土底板 C20", 'C', 25, "混凝土底板 C25"},
      {"M7.5浆砌石 挡墙", 'M', 10, "M10浆砌石 挡墙"},
      {"PVC管安装 C15垫层", 'C', 20, "PVC管安装 C20垫层"},
      {"浆砌块石 护坡", 'M', 7.5, "浆砌块石 护坡 ~M7.5"},
      {"混凝土底板 C20", 'C', 0, "混凝土底板 C20"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NameWithGrade(c.name, c.kind, c.grade), c.expected) << c.name;

  char kind = 0;
  EXPECT_EQ(GradeOfName("M7.5 水泥砂浆", kind), 7.5);
  EXPECT_EQ(kind, 'M');
  EXPECT_EQ(GradeOfName("PVC 胶", kind), 0);
}

}  // namespace
