#include "report/row_statistics.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using report::RowResourceQuantities;
using report::RowTallyInputs;

double Price(int code) {
  return code == 1 ? 50 : code == 102 ? 300 : code == 1001 ? 800 : 0;
}

RowTallyInputs Row() {
  RowTallyInputs in;
  in.quantity = "20";
  in.quotaQuantity = "10";
  in.adjustState = "1";
  in.quotaData = "1,2.5,102,10,1001,0.3,9999,85.2";
  in.basePrice = Price;
  return in;
}

TEST(RowTally, CodesScaledByQuantityMultipliersAndFactors) {
  struct Case {
    const char* what;
    void (*change)(RowTallyInputs&);
    double s1, s102, s1001, s9999;
  } cases[] = {
      {"plain", [](RowTallyInputs&) {}, 5, 20, 0.6, 170.4},
      {"material multiplier recomputes 9999",
       [](RowTallyInputs& in) { in.materialMultiplier = 1.1; }, 5, 22, 0.6,
       std::floor((2 * (2.5 * 50 + 10 * 1.1 * 300 + 0.3 * 800)) * 100 + 0.50001) / 100},
      {"labour factor leaves 9999 stored", [](RowTallyInputs& in) { in.labourFactor = 1.2; }, 6, 20,
       0.6, 170.4},
      {"quota quantity 0 counts as 100", [](RowTallyInputs& in) { in.quotaQuantity = ""; }, 0.5, 2,
       0.06, 17.04},
      {"text in column 10 starts at the second field",
       [](RowTallyInputs& in) { in.adjustState = "已抽换"; }, 0, 0, 0, 0},
      {"-1 ends the walk", [](RowTallyInputs& in) { in.quotaData = "1,2.5,-1,0,102,10,9999,85.2"; },
       5, 0, 0, 0},
      {"wide commas among the narrow ones",
       [](RowTallyInputs& in) { in.quotaData = "1，2.5,102，10，1001,0.3,9999，85.2"; }, 5, 20, 0.6,
       170.4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RowTallyInputs in = Row();
    c.change(in);
    RowResourceQuantities q;
    report::TallyRow(in, q);
    EXPECT_NEAR(q[1], c.s1, 1e-9);
    EXPECT_NEAR(q[102], c.s102, 1e-9);
    EXPECT_NEAR(q[1001], c.s1001, 1e-9);
    EXPECT_NEAR(q[9999], c.s9999, 1e-9);
  }
}

TEST(RowTally, RangesOfCodesAndRepeatedCodes) {
  RowTallyInputs in = Row();
  in.quantity = "10";
  in.machineFactor = 2;
  in.quotaData = "9,1,9904,1,9998,1,102,1,102,1,10000,1,0,1";
  RowResourceQuantities q;
  report::TallyRow(in, q);
  EXPECT_DOUBLE_EQ(q[9], 1);      // labour
  EXPECT_DOUBLE_EQ(q[9904], 2);   // a machine: the factor applies
  EXPECT_DOUBLE_EQ(q[9998], 1);   // never scaled
  EXPECT_DOUBLE_EQ(q[102], 2);    // twice
  EXPECT_DOUBLE_EQ(q[10000], 0);  // no code
}

TEST(RowTally, EachRowStartsFromClearSlots) {
  RowResourceQuantities q;
  report::TallyRow(Row(), q);
  RowTallyInputs other = Row();
  other.quotaData = "2,1,9999,1";
  report::TallyRow(other, q);
  EXPECT_EQ(q[102], 0);
  EXPECT_EQ(q.FilledCodes(), (std::vector<int>{2, 9999}));
}

}  // namespace
