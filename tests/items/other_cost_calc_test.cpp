// The project calculation of progressive other costs: costed from their
// bands, not at the marker rate.

#include <memory>
#include <string>

#include "../project/calc_sheet_fixture.h"
#include "common/evaluator.h"
#include "project/calc_rollup.h"

namespace {

const char* const kTableA =
    "建筑安装工程费, 0,500,1.67, 500,1000,1.31, 1000,5000,.95, 5000,10000,.8, 0,0,0";
const char* const kTableC = "第一二三部分合计, 0,1000,1.5, 1000,5000,1.2, 5000,10000,1";

class ProgressiveCosts : public CalcSheetFixture {
 protected:
  void SetUp() override {
    CalcSheetFixture::SetUp();
    pub().ProjectKind = 1;
    pub().AmountDecimals = 2;
  }
  int Row(const char* name, int rowId, const std::string& adjust = "",
          const std::string& setting = "", const std::string& bands = "") {
    const int r = Add({"", "", "", name, "", "", std::to_string(rowId), adjust, "", setting});
    sheet().SetTextMatrix(r, MainSheet::Combination, bands);
    return r;
  }
  // A budget whose part one costs 12 345 678 元 and part two 1 000 000 元.
  void Budget() {
    Row("第一部分", 1);
    Row("第一项", 82);
    Quota("12345678");
    for (int id : {83, 84, 85}) Row("项", id);
    Row("第一至四项合计", 6);
    Row("第二部分", 7);
    Row("设备一", 88);
    Quota("1000000");
    for (int id : {89, 90}) Row("项", id);
    Row("第一至三项合计", 11);
    Row("第三部分", 12);
    Row("前期工作费", 93);
  }
  void Rest() {
    for (int id : {94, 95, 96, 97}) Row("项", id);
    Row("第一至五项合计", 18);
    Row("第一、二、三部分合计", 19);
  }
  void Run() {
    Evaluator ev(pub().EvalResultText);
    calc::ComputeBudgetItemAmounts(app(), ev);
    calc::PricePartFour(app(), ev);
  }
};

TEST_F(ProgressiveCosts, PartThreeRowsByTheirBands) {
  Budget();
  const int banded = Row("勘测费", 200, "8", "1,888", kTableA);
  const int bare = Row("无表", 201, "8", "1,888", "建筑安装工程费");
  const int plain = Row("费率", 202, "8", "1,1.5", kTableA);
  Rest();
  Run();
  // 500×1.67% + 500×1.31% + 234.5678×0.95% = 17.1283941 万元
  EXPECT_NEAR(std::stod(Amount(banded)), 171283.941, 1e-6);
  // Without bands the row keeps its rate; a plain rate never reads bands.
  EXPECT_NEAR(std::stod(Amount(bare)), 12345678 * 8.88, 1e-3);
  EXPECT_NEAR(std::stod(Amount(plain)), 12345678 * 0.015, 1e-6);
}

TEST_F(ProgressiveCosts, PartFourRowsOnTheTotalOfPartsOneToThree) {
  Budget();
  Rest();
  const int contingency = Row("不可预见费", 21, "8", "1,888", kTableC);
  const int reserve = Row("价差预备费", 22, "8", "1, 5, 3");
  Run();
  const double S = 12345678 + 1000000;  // 1334.5678 万元
  EXPECT_NEAR(std::stod(Amount(contingency)), (1000 * 1.5 + 334.5678 * 1.2) * 100, 1e-6);
  EXPECT_NEAR(std::stod(Amount(reserve)), S * (1.05 * 1.05 * 1.05 - 1), 1e-6);
}

}  // namespace
