#include "project/other_cost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vb.h"

namespace {

using othercost::Recipe;

TEST(OtherCostNumbers, ThreeFormatsAndCommas) {
  struct Case {
    double v;
    const char *leading, *bare, *plain;
  } cases[] = {{2, " 2", "2", "2"},
               {0.5, " .5", ".5", "0.5"},
               {-0.5, "-.5", "-.5", "-0.5"},
               {150.5, " 150.5", "150.5", "150.5"},
               {0, " 0", "0", "0"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.v);
    EXPECT_EQ(othercost::LeadingBlank(k.v), k.leading);
    EXPECT_EQ(othercost::Bare(k.v), k.bare);
    EXPECT_EQ(othercost::Plain(k.v), k.plain);
  }
  EXPECT_EQ(othercost::WithoutGrouping("1,200"), "1200");
  EXPECT_EQ(othercost::WithoutGrouping("1，234，567.5"), "1234567.5");
  EXPECT_EQ(othercost::WithoutCommas("  水泥,袋装， "), "水泥袋装");
  EXPECT_EQ(othercost::Fields("3,a，b,,c", 199),
            (std::vector<std::string>{"3", "a", "b", "", "c"}));
  EXPECT_EQ(othercost::Fields("a,b,c,d", 2), (std::vector<std::string>{"a", "b,c,d"}));
}

// Each recipe as the dialog stores it and what a reader takes back from it.
TEST(OtherCostRecipe, RoundTrips) {
  struct Case {
    const char* name;
    std::string stored;
    std::string expected;
    int mode;
    Recipe::RateForm form;
    bool progressive;
    const char* field;  // rate, amount or formula as read back
    const char* years;
  } cases[] = {
      {"range rate kept as typed", othercost::EncodeRate("0.30～0.50"), "1,0.30～0.50", 1,
       Recipe::RateForm::Plain, false, "0.30～0.50", ""},
      {"contingency", othercost::EncodeContingency("2"), "1, 2,8777", 1,
       Recipe::RateForm::Contingency, false, "2", ""},
      {"price difference", othercost::EncodePriceDifference("5.00", "3"), "1, 5, 3", 1,
       Recipe::RateForm::PriceDifference, false, "5", "3"},
      {"years of 100 or more read as a plain rate", "1, 5, 120", "1, 5, 120", 1,
       Recipe::RateForm::Plain, false, "5", ""},
      {"progressive marker", othercost::EncodeRate("888"), "1,888", 1, Recipe::RateForm::Plain,
       true, "888", ""},
      {"amount with grouping commas", othercost::EncodeAmount("1,200"), "2,1200", 2,
       Recipe::RateForm::Plain, false, "1200", ""},
      {"amount with full-width grouping", othercost::EncodeAmount("12，345.6"), "2,12345.6", 2,
       Recipe::RateForm::Plain, false, "12345.6", ""},
      {"rate with grouping", othercost::EncodeRate("1,5"), "1,15", 1, Recipe::RateForm::Plain,
       false, "15", ""},
      {"formula with full-width parentheses", othercost::EncodeFormula(" （[08]+[22]）*0.02 "),
       "6,([08]+[22])*0.02", 6, Recipe::RateForm::Plain, false, "([08]+[22])*0.02", ""},
      {"formula with a cell reference keeps its comma", othercost::EncodeFormula("[93,15]*2"),
       "6,[93,15]*2", 6, Recipe::RateForm::Plain, false, "[93,15]*2", ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(k.stored, k.expected);
    const Recipe r = othercost::Decode(k.stored);
    EXPECT_EQ(r.mode, k.mode);
    EXPECT_EQ(r.form, k.form);
    EXPECT_EQ(r.progressive, k.progressive);
    const std::string field = r.mode == 2 ? r.amount : r.mode == 6 ? r.formula : r.rate;
    EXPECT_EQ(field, k.field);
    EXPECT_EQ(r.years, k.years);
  }
}

// The stored form of the Part read "1,200" as 1: the comma split the field.
TEST(OtherCostRecipe, GroupedAmountCountsWhole) {
  const std::string stored = othercost::EncodeAmount("1,200");
  EXPECT_NE(stored, "2,1,200");
  EXPECT_EQ(vb::Val(othercost::Fields(stored, 7)[1]), 1200);
  // A recipe stored by an older copy still reads as it always did.
  EXPECT_EQ(othercost::Decode("2,1,200").amount, "1");
}

TEST(OtherCostRecipe, Lists) {
  const std::vector<othercost::Entry> entries = {{"挖掘机", "台班", "2", "50", "100"},
                                                 {"人工", "工日", "", "", "50.5"}};
  const othercost::EncodedList list = othercost::EncodeList(entries);
  EXPECT_EQ(list.recipe, "3,挖掘机,台班,2,50,100,人工,工日,,,50.5,合计,, 150.5");
  EXPECT_DOUBLE_EQ(list.total, 150.5);
  const Recipe r = othercost::Decode(list.recipe);
  EXPECT_EQ(r.mode, 3);
  EXPECT_EQ(r.entries, entries);
  // No entries: nothing to store, the dialog clears the row instead.
  EXPECT_EQ(othercost::EncodeList({}).recipe, "");
  EXPECT_TRUE(othercost::Decode("3").entries.empty());
}

TEST(OtherCostBands, RegulationTables) {
  struct Case {
    const char* base;
    std::vector<double> rates;
    std::vector<double> uppers;
  } cases[] = {
      {"建筑安装工程费",
       {1.67, 1.31, 0.95, 0.80, 0.66, 0.55, 0.41, 0.33, 0.26, 0.14},
       {500, 1000, 5000, 10000, 30000, 50000, 100000, 150000, 200000, 99999999}},
      {"定额建安费国际",
       {0.55, 0.55, 0.41, 0.33, 0.26, 0.14, 0.06},
       {10000, 30000, 50000, 100000, 150000, 200000, 99999999}},
      {"第一二三部分合计",
       {1.50, 1.20, 1.00, 0.80, 0.50, 0.20, 0.10},
       {1000, 5000, 10000, 50000, 100000, 200000, 99999999}},
      {"交公路发[2005]230号",
       {3.48, 2.73, 2.18, 1.84, 1.52, 1.27, 0.94, 0.76, 0.59, 0.43, 0.32},
       {500, 1000, 5000, 10000, 30000, 50000, 100000, 150000, 200000, 300000, 99999999}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.base);
    const auto* bands = othercost::RegulationBands(k.base);
    ASSERT_NE(bands, nullptr);
    ASSERT_EQ(bands->size(), k.rates.size());
    double lower = 0;
    for (size_t i = 0; i < bands->size(); ++i) {
      EXPECT_EQ((*bands)[i].lower, lower);
      EXPECT_EQ((*bands)[i].upper, k.uppers[i]);
      EXPECT_DOUBLE_EQ((*bands)[i].rate, k.rates[i]);
      lower = k.uppers[i];
    }
  }
  // Two names share a table each; a name of one's own has none.
  EXPECT_EQ(othercost::RegulationBands("定额建安费国内"),
            othercost::RegulationBands("建筑安装工程费"));
  EXPECT_EQ(othercost::RegulationBands("四川交函[2005]180号"),
            othercost::RegulationBands("第一二三部分合计"));
  EXPECT_EQ(othercost::RegulationBands("自定基数"), nullptr);
  EXPECT_EQ(othercost::BaseNames().size(), 6u);
  EXPECT_EQ(othercost::BaseNames().front(), "定额建安费国内");
  EXPECT_EQ(othercost::BoundText(99999999), "99999999");
  EXPECT_EQ(othercost::RateText(0.8), "0.80");
}

TEST(OtherCostBands, AmountFromBands) {
  const auto& a = *othercost::RegulationBands("建筑安装工程费");
  const auto& c = *othercost::RegulationBands("第一二三部分合计");
  struct Case {
    const char* name;
    const std::vector<othercost::Band>* bands;
    double base;    // 元
    double amount;  // 元
  } cases[] = {
      // 500×1.67% + 500×1.31% + 234.5678×0.95% = 17.1283941 万元
      {"hand example over table A", &a, 12345678, 171283.941},
      {"nothing to cost", &a, 0, 0},
      {"a bound belongs to the band above", &a, 5000000, 83500},
      {"inside the first band", &c, 3000000, 45000},
      {"into the open top band", &c, 2.5e9,
       (1000 * 1.5 + 4000 * 1.2 + 5000 * 1.0 + 40000 * 0.8 + 50000 * 0.5 + 100000 * 0.2 +
        50000 * 0.1) *
           100},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_NEAR(othercost::BandAmount(*k.bands, k.base), k.amount, 1e-6);
  }
  // An empty upper bound leaves the band open.
  EXPECT_NEAR(othercost::BandAmount({{0, 100, 1}, {100, 0, 2}}, 3000000),
              100 * 1 * 100 + 200 * 2 * 100, 1e-6);
}

TEST(OtherCostBands, StoredTableRoundTrip) {
  const othercost::BandTable t{"建筑安装工程费", {{0, 500, 1.67}, {500, 1000, 1.31}, {0, 0, 0}}};
  const std::string stored = othercost::EncodeBands(t);
  EXPECT_EQ(stored, "建筑安装工程费, 0,500,1.67, 500,1000,1.31, 0,0,0");
  const othercost::BandTable back = othercost::DecodeBands(stored);
  EXPECT_EQ(back.base, "建筑安装工程费");
  ASSERT_EQ(back.bands.size(), 3u);
  EXPECT_EQ(back.bands[1].lower, 500);
  EXPECT_EQ(back.bands[1].upper, 1000);
  EXPECT_DOUBLE_EQ(back.bands[1].rate, 1.31);
  EXPECT_TRUE(othercost::DecodeBands("只有名称").bands.empty());
}

TEST(OtherCostDefaults, FourteenEntries) {
  struct Case {
    const char* caption;
    const char* rate;
    bool range;
  } cases[] = {
      {"土地清查费", "0.50", false},           {"项目可行性研究费", "0.30～0.50", true},
      {"项目勘测费", "1.50", false},           {"项目设计与预算编制费", "1.60～2.40", true},
      {"项目招标费", "0.30～0.50", true},      {"重大工程规划编制费", "0.60", false},
      {"工程监理费", "1.00～1.50", true},      {"项目工程验收费", "1.30", false},
      {"项目决算编制与审计费", "0.90", false}, {"整理后土地重估登记费", "0.60", false},
      {"农田补划与标记费", "0.20", false},     {"业主管理费", nullptr, false},
      {"不可预见费", nullptr, false},          {"价差预备费", "5.00", false}};
  const auto& d = othercost::RegulationDefaults();
  ASSERT_EQ(d.size(), std::size(cases));
  for (size_t i = 0; i < d.size(); ++i) {
    SCOPED_TRACE(cases[i].caption);
    EXPECT_STREQ(d[i].caption, cases[i].caption);
    if (cases[i].rate)
      EXPECT_STREQ(d[i].rate, cases[i].rate);
    else
      EXPECT_EQ(d[i].rate, nullptr);
    EXPECT_EQ(d[i].range, cases[i].range);
  }
}

}  // namespace
