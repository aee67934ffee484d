// The priced build-up of an adjusted quota: the quantities it stores, the
// section sums, the fee chain and its text.

#include "quota/adjustment_buildup.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using namespace quota::adjust;

CompositionRow Row(int code, const std::string& unit, const std::string& result,
                   const std::string& quota = "1") {
  CompositionRow r;
  r.code = std::to_string(code);
  r.unit = unit;
  r.result = result;
  r.quotaQuantity = quota;
  return r;
}

BuildUpInput Input(std::map<int, double> prices) {
  BuildUpInput in;
  in.category = 3;
  in.quotaQuantity = 100;
  in.price = [prices](int c) {
    const auto it = prices.find(c);
    return it == prices.end() ? 0.0 : it->second;
  };
  in.name = [](int c) {
    static const std::map<int, std::string> names{
        {1, "甲类工"}, {9, "其他人工费"}, {165, "中(粗)砂天然砂料"}, {1005, "单斗挖掘机液压1m3"}};
    const auto it = names.find(c);
    return it == names.end() ? std::string("资源") : it->second;
  };
  return in;
}

TEST(AdjustmentBuildUp, StoredQuantities) {
  struct Case {
    int code;
    const char *unit, *before, *after;
    bool tinted;
  };
  const Case cases[] = {
      {501, "m3", "-2", "0", false},          {501, "吨", "1.23456", "1.2346", false},
      {11, "kg", "1.23456", "1.2346", false}, {501, "m3", "1.23456", "1.235", false},
      {501, "t", "1.5", "1.5", false},        {9999, "元", "37", "37", false},
      {502, "%", "0.25", "0.25", true},
  };
  for (const auto& c : cases) {
    std::vector<CompositionRow> rows{Row(c.code, c.unit, c.before, c.tinted ? "" : "1")};
    NormaliseQuantities(rows);
    EXPECT_EQ(rows[0].result, c.after) << c.before << " " << c.unit;
    EXPECT_EQ(rows[0].tinted, c.tinted) << c.before;
  }
}

TEST(AdjustmentBuildUp, TextToTheCharacter) {
  const std::vector<CompositionRow> rows{Row(1, "工日", "10"), Row(165, "m3", "0.3"),
                                         Row(1005, "台时", "2"), Row(9998, "%", "5")};
  BuildUpInput in = Input({{1, 5}, {165, 100}, {1005, 20}});
  in.rates = {2, 3, 4, 1, 7, 3.28};
  const BuildUp b = PriceBuildUp(rows, in);
  EXPECT_EQ(b.text,
            "工料机合计    (元)＝ 126\r\n"
            " Ⅰ、人工费合计  (元)＝ 50\r\n  1)甲类工＝50\r\n\r\n"
            " Ⅱ、材料费合计  (元)＝ 30\r\n  165)中(粗)砂天然砂＝30\r\n\r\n"
            " Ⅲ、机械费合计  (元)＝ 40\r\n  1005)单斗挖掘机液压1＝40\r\n\r\n"
            " Ⅳ、其他费合计  (元)＝ 6\r\n  9998)其他费用＝6\r\n\r\n"
            "A、工料机合计    (元)＝ 126\r\nB、措施费        (元)＝ 2.52\r\n"
            "C、现场经费      (元)＝ 3.78\r\nD、直接工程费    (元)＝ 132.3\r\n"
            "E、间接费        (元)＝ 5.29\r\nF、新增费用      (元)＝ 1.38\r\n"
            "G、利润          (元)＝ 9.63\r\nI、税金          (元)＝ 4.83\r\n"
            "J、建筑安装工程费(元)＝ 153.43\r\nK、单价          (元)＝ 1.53\r\n"
            "L、定额阶段系数      ＝ 1\r\nM、调整后单价    (元)＝ 1.53");
  EXPECT_DOUBLE_EQ(b.M, 1.53);
}

TEST(AdjustmentBuildUp, EmptyCompositionShowsZeros) {
  BuildUpInput in = Input({});
  const BuildUp b = PriceBuildUp({}, in);
  EXPECT_TRUE(b.text.starts_with("工料机合计    (元)＝ 0\r\n Ⅰ、人工费合计  (元)＝ 0\r\n\r\n\r\n"));
  EXPECT_TRUE(b.text.ends_with("M、调整后单价    (元)＝ 0"));
}

TEST(AdjustmentBuildUp, PercentageEntries) {
  // Code 9 with 5 and a labour factor of 1.2: 6 per cent on labour.
  BuildUpInput in = Input({{1, 10}, {501, 100}, {276, 50}, {277, 50}});
  in.labourFactor = 1.2;
  BuildUp b = PriceBuildUp({Row(1, "工日", "10"), Row(9, "%", "5")}, in);
  EXPECT_DOUBLE_EQ(b.labour, 120 * 1.06);
  EXPECT_NE(b.text.find("  9)其他人工费＝7.2\r\n"), std::string::npos) << b.text;

  // 274 and 502 together: one line of 3 per cent.
  in.labourFactor = 1;
  b = PriceBuildUp({Row(501, "t", "1"), Row(274, "%", "2"), Row(502, "%", "1")}, in);
  EXPECT_DOUBLE_EQ(b.material, 103);
  EXPECT_NE(b.text.find("  274)等其他材料费＝3\r\n"), std::string::npos);

  // 9998 of 4: 276 and 277 are no part of its base.
  b = PriceBuildUp({Row(501, "t", "1"), Row(276, "m3", "1"), Row(277, "m3", "1"),
                    Row(9998, "%", "4")},
                   in);
  EXPECT_DOUBLE_EQ(b.other, 4);
  EXPECT_DOUBLE_EQ(b.A, 204);
}

TEST(AdjustmentBuildUp, ChainAndUnitPrice) {
  const std::vector<CompositionRow> rows{Row(1, "工日", "100"), Row(501, "t", "1")};
  struct Case {
    const char* what;
    double category, quotaQuantity, stage, sheetQuantity;
    int listKind;
    double listTotal;
    double expectedK;
  };
  // Labour 1000, material 100; rates 10 % on everything.
  const Case cases[] = {
      {"ordinary", 3, 100, 1, 10, 0, 0, 1331 * 1.31 / 100},
      {"empty quota quantity counts 100", 3, 0, 1, 10, 0, 0, 1331 * 1.31 / 100},
      {"list ignored outside category 7", 3, 10, 1, 10, 88, 500, 1331 * 1.31 / 10},
  };
  for (const auto& c : cases) {
    BuildUpInput in = Input({{1, 10}, {501, 100}});
    in.rates = {10, 0, 10, 10, 10, 10};
    in.category = c.category;
    in.quotaQuantity = c.quotaQuantity;
    in.sheetQuantity = c.sheetQuantity;
    in.listKind = c.listKind;
    in.listTotal = c.listTotal;
    const BuildUp b = PriceBuildUp(rows, in);
    EXPECT_NEAR(b.K, c.expectedK, 1e-9) << c.what;
  }

  // Unpriced materials of category 7: the list total per quota unit, and
  // unscaled when the row's quantity is 0.
  BuildUpInput in = Input({{1, 10}, {501, 100}});
  in.category = 7;
  in.listKind = 88;
  in.listTotal = 500;
  in.sheetQuantity = 1000;
  EXPECT_DOUBLE_EQ(PriceBuildUp(rows, in).H, 50);
  EXPECT_NE(PriceBuildUp(rows, in).text.find("H、未计价装置性材料费(元)＝ 50\r\n"), std::string::npos);
  in.sheetQuantity = 0;
  EXPECT_DOUBLE_EQ(PriceBuildUp(rows, in).H, 500);

  EXPECT_DOUBLE_EQ(AdjustedUnitPrice(1.05, 123.456), 129.63);
  EXPECT_EQ(AltitudeTip(1, 1.1), "高原地区调整系数人工[1] 机械[1.1]");
  EXPECT_EQ(AltitudeTip(1, 1), "");
}

}  // namespace
