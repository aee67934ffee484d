// The adjusted composition: auxiliary quotas, typed quantities, replaced
// mixes, special factors and coefficients on small compositions.

#include "quota/adjusted_composition.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/modpubvar.h"

namespace {

using namespace quota::adjust;

class Composition : public ::testing::Test {
 protected:
  void SetUp() override {
    t_ = std::make_unique<ModPubVar>();
    for (int c : {1, 2, 9, 150, 165, 458, 600, 650, 2000, 3130, 4070, 9998}) {
      t_->ResourceExists[c] = static_cast<int16_t>(c);
      t_->ResourceName[c] = "资源" + std::to_string(c);
      t_->ResourceUnit[c] = "工日";
    }
    t_->ResourceUnit[9] = "%";
    t_->ResourceUnit[9998] = "%";
    t_->ResourceName[600] = "C20 混凝土";
    t_->ResourceName[650] = "C25 混凝土";
  }

  static CompositionRow Row(int code, const std::string& quota, const std::string& adjustment = "") {
    CompositionRow r;
    r.code = std::to_string(code);
    r.quotaQuantity = quota;
    r.adjustment = adjustment;
    return r;
  }

  ComposeOutcome Run(std::vector<CompositionRow>& rows, const CompositionSettings& s) {
    return Compose(rows, s, *t_, [this](double n) -> std::optional<std::vector<std::string>> {
      const auto it = library_.find(n);
      if (it == library_.end()) return std::nullopt;
      return SplitFields(it->second);
    });
  }

  static std::map<std::string, std::string> Results(const std::vector<CompositionRow>& rows) {
    std::map<std::string, std::string> m;
    for (const auto& r : rows) m[r.code] = r.result;
    return m;
  }

  static const CompositionRow& Find(const std::vector<CompositionRow>& rows, const std::string& code) {
    for (const auto& r : rows)
      if (r.code == code) return r;
    throw std::runtime_error("no row " + code);
  }

  std::unique_ptr<ModPubVar> t_;
  std::map<double, std::string> library_{
      {10002, "10002,1,1.2,2000,.5,-1"},
      {10003, "10003,1,.061728,150,(0.15),165,（0.15）,458,(0.15),-1"},
  };
};

TEST_F(Composition, AuxiliaryQuotasAddTheirQuantitiesTimesTheCoefficient) {
  std::vector<CompositionRow> rows{Row(1, "3"), Row(150, "2"), Row(165, "1")};
  CompositionSettings s;
  s.aux[0] = {"10002", "2"};
  s.aux[2] = {"10003", "2"};
  const auto out = Run(rows, s);
  ASSERT_TRUE(out.ok()) << out.message;
  EXPECT_EQ(out.headers[0], "10002×2");
  EXPECT_FALSE(out.headers[1].has_value());

  const auto& labour = Find(rows, "1");
  EXPECT_EQ(labour.aux[0], "2.4");
  EXPECT_EQ(labour.aux[2], "0.1235");
  EXPECT_EQ(labour.result, "5.5235");
  const auto& added = Find(rows, "2000");
  EXPECT_EQ(added.aux[0], "1");
  EXPECT_EQ(added.result, "1");
  EXPECT_TRUE(added.tinted);
  EXPECT_EQ(Find(rows, "150").aux[2], "(0.300)") << "bracketed on a listed resource";
  EXPECT_EQ(Find(rows, "150").result, "2");
  EXPECT_EQ(Find(rows, "165").aux[2], "0") << "full-width brackets read 0";
  EXPECT_EQ(Find(rows, "458").aux[2], "0") << "bracketed on a new resource reads 0";
  EXPECT_EQ(rows.front().code, "1");
  EXPECT_EQ(rows.back().code, "2000") << "sorted by code";
}

TEST_F(Composition, AuxiliaryNumbersThatStopOrDoNotCount) {
  struct Case {
    const char *number, *coefficient;
    ComposeOutcome::Stop stop;
    const char *message, *labourResult;
  };
  const Case cases[] = {
      {"500", "1", ComposeOutcome::Stop::AuxTooSmall, "不能进行定额组合，辅助定额号2应该大于10000", "old"},
      {"10000", "1", ComposeOutcome::Stop::None, "", "3"},
      {"10002", "", ComposeOutcome::Stop::None, "", "3"},
      {"19999", "1", ComposeOutcome::Stop::AuxMissing, "没有此定额号19999的编号，请检查后重新输入！", "old"},
  };
  for (const auto& c : cases) {
    std::vector<CompositionRow> rows{Row(1, "3")};
    rows[0].result = "old";
    rows[0].aux[1] = "9";
    CompositionSettings s;
    s.aux[1] = {c.number, c.coefficient};
    const auto out = Run(rows, s);
    EXPECT_EQ(out.stop, c.stop) << c.number;
    EXPECT_EQ(out.message, c.message) << c.number;
    EXPECT_EQ(out.slot, c.stop == ComposeOutcome::Stop::None ? 0 : 2) << c.number;
    EXPECT_EQ(Find(rows, "1").result, c.labourResult) << c.number;
  }
}

TEST_F(Composition, TypedQuantitiesPercentagesAndCoefficients) {
  std::vector<CompositionRow> rows{Row(1, "3", "2.5"), Row(9, "4"), Row(9998, "2"),
                                   Row(150, "(1.05)"), Row(2000, "1")};
  CompositionSettings s;
  s.aux[0] = {"10002", "1"};
  s.factors.labour = 1.1;
  s.factors.machine = 2;
  auto out = Run(rows, s);
  ASSERT_TRUE(out.ok());
  auto m = Results(rows);
  EXPECT_EQ(m["1"], "2.75") << "the typed quantity overrides the sum, the coefficient still applies";
  EXPECT_EQ(m["9"], "4") << "a per-cent resource is left alone";
  EXPECT_EQ(m["9998"], "2") << "auxiliary quotas add nothing to 9998";
  EXPECT_EQ(m["150"], "0");
  EXPECT_EQ(m["2000"], "3") << "(1 + 0.5) × 2";

  s.factors.percent = 1;
  s.aux[0] = {};
  rows = {Row(9, "4")};
  ASSERT_TRUE(Run(rows, s).ok());
  EXPECT_EQ(rows[0].result, "4.4");

  rows = {Row(1, "3"), CompositionRow{}};
  out = Run(rows, CompositionSettings{});
  EXPECT_EQ(out.stop, ComposeOutcome::Stop::Failure) << "a row whose code is still empty";
  EXPECT_EQ(out.message, "在进行定额综合调整计算时出错，请检查后再试试。");
}

TEST_F(Composition, ReplacedMixesMoveTheirQuantity) {
  struct Case {
    const char* what;
    std::vector<CompositionRow> rows;
    std::vector<MixRow> mixes;
    double material;
    std::map<std::string, std::string> expected;
  };
  const Case cases[] = {
      {"replacement absent", {Row(600, "1.05")}, {{"600", "", "1.05", "650", "", "1.05"}}, 0,
       {{"600", "0"}, {"650", "1.05"}}},
      {"material coefficient on the moved amount", {Row(600, "1.05")},
       {{"600", "", "1.05", "650", "", "1.05"}}, 2, {{"600", "0"}, {"650", "2.1"}}},
      {"replacement typed", {Row(600, "1.05"), Row(650, "0.5", "0.2")},
       {{"600", "", "1.05", "650", "", "1.05"}}, 0, {{"600", "0"}, {"650", "1.25"}}},
      // The replacement keeps its own quantity besides the moved one.
      {"replacement present", {Row(600, "1.05"), Row(650, "0.5")},
       {{"600", "", "1.05", "650", "", "1.05"}}, 0, {{"600", "0"}, {"650", "1.55"}}},
      {"other consumption", {Row(600, "1.05")}, {{"600", "", "1.05", "650", "", "0.9"}}, 0,
       {{"600", "0"}, {"650", "0.9"}}},
      // A mix the composition lacks moves nothing, not the amount of the mix before it.
      {"second mix absent", {Row(600, "1.05")},
       {{"600", "", "1.05", "650", "", "1.05"}, {"301", "", "1", "302", "", "1"}}, 0,
       {{"600", "0"}, {"650", "1.05"}, {"302", "0"}}},
      {"unchanged mix", {Row(600, "1.05")}, {{"600", "", "1.05", "600", "", "1.05"}}, 0,
       {{"600", "1.05"}}},
  };
  for (const auto& c : cases) {
    auto rows = c.rows;
    CompositionSettings s;
    s.mixes = c.mixes;
    s.factors.material = c.material;
    ASSERT_TRUE(Run(rows, s).ok()) << c.what;
    EXPECT_EQ(Results(rows), c.expected) << c.what;
  }
}

TEST_F(Composition, SpecialFactorBands) {
  struct Case {
    const char* what;
    double area;
    std::map<std::string, std::string> expected;
  };
  const Case cases[] = {
      {"area 40", 40, {{"1", "0.92"}, {"150", "0.87"}, {"458", "0.87"}, {"3130", "0.87"}, {"2000", "1"}}},
      {"area 10", 10, {{"1", "0.88"}, {"150", "0.85"}, {"458", "0.85"}, {"3130", "0.85"}, {"2000", "1"}}},
      {"area 40.5", 40.5, {{"1", "1"}, {"150", "1"}, {"458", "1"}, {"3130", "1"}, {"2000", "1"}}},
      {"no area", 0, {{"1", "1"}, {"150", "1"}, {"458", "1"}, {"3130", "1"}, {"2000", "1"}}},
  };
  for (const auto& c : cases) {
    std::vector<CompositionRow> rows{Row(1, "1"), Row(150, "1"), Row(458, "1"), Row(3130, "1"),
                                     Row(2000, "1")};
    CompositionSettings s;
    s.factors.smoothBlasting = 1;
    s.factors.tunnelArea = c.area;
    ASSERT_TRUE(Run(rows, s).ok()) << c.what;
    EXPECT_EQ(Results(rows), c.expected) << c.what;
  }

  struct Fan {
    double quota, length, factor;
  };
  const Fan fans[] = {{15001, 1400, 4},    {15001, 200, 1},  {15001, 201, 1.33},
                      {25001, 650, 1.43},  {25001, 2000, 3}, {25001, 2800, 4},
                      {120001, 400, 1},    {9999, 800, 1}};
  for (const auto& f : fans)
    EXPECT_DOUBLE_EQ(VentilationFactor(f.quota, f.length), f.factor) << f.quota << " " << f.length;

  std::vector<CompositionRow> rows{Row(4070, "2"), Row(1, "2"), Row(2000, "1")};
  CompositionSettings s;
  s.factors.ventilation = 1;
  s.factors.tunnelLength = 650;
  s.mainQuota = 25001;
  s.factors.remark2 = 1;
  s.factors.anchor = 1;
  s.factors.anchorFactor = "2";
  ASSERT_TRUE(Run(rows, s).ok());
  EXPECT_EQ(Results(rows), (std::map<std::string, std::string>{
                               {"1", "5.708"}, {"2000", "1.13"}, {"4070", "3.2318"}}));
}

TEST(MixPickLists, FamiliesListNamedCodesInOrder) {
  auto t = std::make_unique<ModPubVar>();
  for (int c : {560, 604, 674, 697, 850, 900}) {
    t->ResourceExists[c] = static_cast<int16_t>(c);
    t->ResourceName[c] = " 配合比" + std::to_string(c) + " ";
  }
  t->ResourceName[605] = "无代号";  // named, never registered: listed with 0
  t->ResourceName[606] = "  ";
  const auto& f = MixPickFamilies();
  EXPECT_EQ(f[0].caption, std::string("全部混凝土"));
  EXPECT_EQ(MixPickList(*t, f[0].first, f[0].last),
            (std::vector<std::string>{"560,  配合比560", "604,  配合比604", "0,  无代号",
                                      "674,  配合比674", "697,  配合比697", "850,  配合比850",
                                      "900,  配合比900"}));
  int listing697 = 0;
  for (const auto& family : f)
    if (family.first <= 697 && family.last >= 697) ++listing697;
  EXPECT_EQ(listing697, 1) << "697 to 699 only under 全部混凝土";
  EXPECT_TRUE(MixPickList(*t, 700, 744).empty());
  EXPECT_EQ(MixPickList(*t, f[10].first, f[10].last),
            (std::vector<std::string>{"850,  配合比850", "900,  配合比900"}));
}

}  // namespace
