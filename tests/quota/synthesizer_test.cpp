// The quota synthesizer's computing: option lines, the fee category a quota
// suggests, coefficient options, the recompute of the composition and the
// cells of the rows that 确定 inserts.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/modpubvar.h"
#include "quota/adjustment_encoding.h"
#include "quota/frmdezntz_data.h"

namespace {

using namespace quota::synth;

TEST(SynthesizerOffer, CodesAndOptionsComeFromEitherPart) {
  struct Case {
    const char* name;
    std::string codes, options;
    std::vector<int> wantCodes;
    std::vector<std::string> wantOptions;
    std::string wantCodePart;  // the code part afterwards
  };
  const std::string twenty = "40101,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29";
  const std::vector<Case> cases = {
      {"codes first", "40101,301,276,277", "系数,高温 人工×1.05", {301, 276, 277}, {"高温 人工×1.05"},
       "40101,301,276,277"},
      {"options first", "40205,人工×1.1,定额*1.05", "代号,173", {173}, {"人工×1.1", "定额*1.05"},
       "代号,173"},
      {"codes end at 0", "1,301,0,277", "", {301}, {}, "1,301,0,277"},
      {"19 codes at most", twenty, "", {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29},
       {}, twenty},
      {"nine options at most", "1,173", "x,a,b,c,d,e,f,g,h,i,j", {173},
       {"a", "b", "c", "d", "e", "f", "g", "h", "i"}, "1,173"},
      {"options end at an empty one", "1,173", "x,a, ,b", {173}, {"a"}, "1,173"},
  };
  for (const auto& c : cases) {
    std::string codes = c.codes, options = c.options;
    const Offer offer = ReadOffer(codes, options);
    EXPECT_EQ(offer.codes, c.wantCodes) << c.name;
    EXPECT_EQ(offer.options, c.wantOptions) << c.name;
    EXPECT_EQ(codes, c.wantCodePart) << c.name;
  }
}

TEST(SynthesizerOffer, FeeCategoryByQuotaNumber) {
  const std::vector<std::pair<double, int>> cases = {
      {9999, 0},  {10000, 0}, {10001, 1}, {19999, 1}, {20000, 2},  {39999, 3},  {40101, 4},
      {50000, 7}, {50062, 7}, {50063, 0}, {50064, 6}, {60016, 5},  {70000, 7},  {80009, 6},
      {109999, 6}, {110000, 0}};
  for (const auto& [n, c] : cases) EXPECT_EQ(PreselectedFeeCategory(n), c) << n;
}

TEST(SynthesizerOffer, CoefficientOptions) {
  using Pairs = std::vector<std::pair<std::string, double>>;
  const std::vector<std::pair<std::string, Pairs>> cases = {
      {"定额×1.05", {{"定额", 1.05}}},
      {"人工*1.2 机械*1.1", {{"人工", 1.2}, {"机械", 1.1}}},
      {"砌筑高度超过4m 人工×1.05 机械×1.05", {{"人工", 1.05}, {"机械", 1.05}}},
      // The whole value counts, not its first four characters.
      {"人工×1.125", {{"人工", 1.125}}},
      {"×1.1", {}},
      {"人×1.1 机械×1.2", {}},
      {"人工×", {}},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(SplitCoefficientText(text), want) << text;
}

class Recomputing : public ::testing::Test {
 protected:
  void SetUp() override {
    t_ = std::make_unique<ModPubVar>();
    const std::map<int, std::pair<const char*, const char*>> names = {
        {1, {"甲类工", "工日"}},     {2, {"乙类工", "工日"}},     {9, {"零星用工", "%"}},
        {186, {"水", "m3"}},         {276, {"混凝土拌制", "m3"}}, {277, {"混凝土运输", "m3"}},
        {301, {"混凝土", "m3"}},     {703, {"C25混凝土 碎石", "m3"}}, {704, {"C30混凝土", "m3"}},
        {2001, {"搅拌机", "台班"}}, {2002, {"搅拌站", "台班"}},  {3021, {"胶轮车", "台班"}},
        {9904, {"其他机械费", "元"}}, {9998, {"其他费用", "%"}}};
    for (const auto& [c, nu] : names) {
      t_->ResourceExists[c] = static_cast<int16_t>(c);
      t_->ResourceName[c] = nu.first;
      t_->ResourceUnit[c] = nu.second;
    }
    t_->QuotaNameIndent = "  ";
    t_->FeeRateTable(4, 1) = 2.5;
    t_->FeeRateTable(4, 2) = 3;
    t_->FeeRateTable(4, 3) = 0.5;
    library_[40160] = "40160,1,6.8,2001,6.6,9998,2,-1";
    library_[40166] = "40166,2,2.6,3021,1.32,-1";
  }

  std::vector<Row> Rows(const std::string& line) const {
    return RowsOfDataLine(quota::adjust::SplitFields(line), *t_);
  }

  Recomputed Run(std::vector<Row>& rows, const Choices& ch) {
    return Recompute(rows, ch, *t_, [this](double n) -> std::optional<Fields> {
      const auto it = library_.find(n);
      if (it == library_.end()) return std::nullopt;
      return quota::adjust::SplitFields(it->second);
    });
  }

  static const Row& Of(const std::vector<Row>& rows, const std::string& code) {
    for (const auto& r : rows)
      if (r.code == code) return r;
    static const Row none;
    ADD_FAILURE() << "no row " << code;
    return none;
  }

  std::unique_ptr<ModPubVar> t_;
  std::map<double, std::string> library_;
};

TEST_F(Recomputing, LoadingKeepsBracketedQuantitiesAsText) {
  const auto rows = Rows("40204,1,12.6,2001,3.4,2002,(2.1),9904,.5,-1,99");
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[2].quota, "(2.1)");
  EXPECT_EQ(rows[2].result, "0");
  EXPECT_EQ(rows[3].quota, "0.5");
  // A line without its end mark ends at an empty code.
  EXPECT_EQ(Rows("1,1,2,186,3,,").size(), 2u);
}

TEST_F(Recomputing, CombinedQuotasMergeOnlyWhenCombining) {
  Choices ch;
  ch.combined = {"40160,搅拌机拌制混凝土,100,m3", "40166,搅拌车运混凝土,100,m3", "", ""};
  auto together = Rows("40101,1,6.6,276,104,277,104,186,38,-1");
  ch.combine = true;
  auto out = Run(together, ch);
  ASSERT_FALSE(out.stopped);
  EXPECT_EQ(out.headers[0], "40160");
  EXPECT_EQ(Of(together, "1").result, "13.4");
  EXPECT_EQ(Of(together, "1").changed, "13.4");
  EXPECT_EQ(Of(together, "2").result, "2.6");
  EXPECT_TRUE(Of(together, "2").tinted);
  EXPECT_EQ(Of(together, "276").changed, "0");
  EXPECT_EQ(Of(together, "276").result, "0");
  EXPECT_EQ(Of(together, "2001").result, "6.6");
  EXPECT_EQ(Of(together, "9998").result, "0") << "其他费用 is left out of the combination";
  for (size_t i = 1; i < together.size(); ++i)
    EXPECT_LT(std::stod(together[i - 1].code), std::stod(together[i].code)) << "code order";

  auto apart = Rows("40101,1,6.6,276,104,277,104,186,38,-1");
  ch.combine = false;
  out = Run(apart, ch);
  EXPECT_EQ(Of(apart, "1").result, "6.6");
  EXPECT_EQ(Of(apart, "1").combined[0], "6.8");
  EXPECT_EQ(Of(apart, "2001").result, "0");
  EXPECT_EQ(Of(apart, "2001").combined[0], "6.6");
  EXPECT_EQ(Of(apart, "3021").combined[1], "1.32");
}

TEST_F(Recomputing, LeavingOutTransportAndMissingQuotas) {
  Choices ch;
  ch.combined = {"", "10000,不计混凝土运输", "", ""};
  auto rows = Rows("40101,1,6.6,276,104,277,104,-1");
  EXPECT_FALSE(Run(rows, ch).stopped);
  EXPECT_EQ(Of(rows, "277").changed, "0");
  EXPECT_EQ(Of(rows, "277").result, "0");
  EXPECT_EQ(Of(rows, "276").result, "104");

  ch.combined = {"40160,a,100,m3", "40199,b,100,m3", "", ""};
  ch.option = "人工×2";
  rows = Rows("40101,1,6.6,276,104,277,104,-1");
  const auto out = Run(rows, ch);
  EXPECT_TRUE(out.stopped);
  EXPECT_EQ(out.message, "没有此定额号40199的编号，请检查后重新输入！");
  EXPECT_EQ(Of(rows, "2001").combined[0], "6.6") << "the earlier merge stays";
  EXPECT_EQ(Of(rows, "1").result, "6.6") << "no coefficient after the stop";
}

TEST_F(Recomputing, ACombinedLineWithoutEndMarkEndsAtCodeZero) {
  library_[40167] = "40167,2,1,0,5,3021,9";
  Choices ch;
  ch.combined = {"", "40167,a,100,m3", "", ""};
  ch.combine = true;
  auto rows = Rows("40101,2,3,277,104,-1");
  EXPECT_FALSE(Run(rows, ch).stopped);
  EXPECT_EQ(Of(rows, "2").result, "4");
  EXPECT_EQ(rows.size(), 2u) << "nothing after the code 0";
}

TEST_F(Recomputing, MixReplacementAlternativesAndCoefficients) {
  struct Case {
    const char* name;
    std::string line;
    Choices choices;
    std::map<std::string, std::string> results;
  };
  Choices mix;
  mix.mix = "301,  混凝土";
  mix.newMix = "703,  C25混凝土 碎石";
  Choices alternative;
  alternative.alternative = "2002,  搅拌站";
  alternative.alternatives = {"2001,  搅拌机", "2002,  搅拌站"};
  Choices wide = alternative;
  Choices all;
  all.option = "定额×1.05";
  Choices withPercent = all;
  withPercent.percent = true;
  Choices labourZero;
  labourZero.option = "人工×0";
  Choices allZero;
  allZero.option = "定额×0";
  Choices twoPairs;
  twoPairs.option = "人工*1.2 机械*1.1";
  const std::vector<Case> cases = {
      {"mix not yet in the grid", "1,1,10,301,104,-1", mix, {{"301", "0"}, {"703", "104"}}},
      {"mix already there", "1,301,104,703,2,-1", mix, {{"301", "0"}, {"703", "104"}}},
      {"bracketed alternative chosen", "1,2001,3.4,2002,(0.5),-1", alternative,
       {{"2001", "0"}, {"2002", "0.5"}}},
      {"full-width bracket opens too", "1,2001,3.4,2002,（0.5）,-1", wide,
       {{"2001", "0"}, {"2002", "0.5"}}},
      {"定额× without 乘包括%", "1,1,10,186,2,2001,4,9,3,-1", all,
       {{"1", "10.5"}, {"186", "2.1"}, {"2001", "4.2"}, {"9", "3"}}},
      {"定额× with 乘包括%", "1,9,3,-1", withPercent, {{"9", "3.15"}}},
      {"人工×0", "1,1,10,186,2,-1", labourZero, {{"1", "0"}, {"186", "2"}}},
      {"定额×0 changes nothing", "1,1,10,186,2,-1", allZero, {{"1", "10"}, {"186", "2"}}},
      {"two pairs", "1,1,10,186,2,2001,4,-1", twoPairs, {{"1", "12"}, {"186", "2"}, {"2001", "4.4"}}},
  };
  for (const auto& c : cases) {
    auto rows = Rows(c.line);
    Run(rows, c.choices);
    for (const auto& [code, want] : c.results) EXPECT_EQ(Of(rows, code).result, want) << c.name << " " << code;
  }
}

TEST_F(Recomputing, ARecomputeAgainGivesTheSameQuantities) {
  Choices ch;
  ch.mix = "301,  混凝土";
  ch.newMix = "703,  C25混凝土 碎石";
  ch.combined = {"40160,a,100,m3", "", "", ""};
  ch.combine = true;
  auto rows = Rows("40101,1,6.6,301,104,276,104,-1");
  Run(rows, ch);
  const auto first = rows;
  Run(rows, ch);
  std::map<std::string, std::string> a, b;
  for (const auto& r : first) a[r.code] = r.result;
  for (const auto& r : rows) b[r.code] = r.result;
  EXPECT_EQ(a, b);
  EXPECT_TRUE(Of(rows, "703").tinted) << "the appended mix has no quota quantity";
  EXPECT_EQ(rows.back().code, "9998") << "sorted again";
}

std::string Cell(const Cells& cells, int col) {
  std::string text;
  bool found = false;
  for (const auto& [c, t] : cells)
    if (c == col) {
      text = t;
      found = true;
    }
  return found ? text : "<none>";
}

TEST_F(Recomputing, ConfirmWritesTheAdjustmentByteForByte) {
  Entry e{"40101", "现浇混凝土 基础", "100", "m3", "", "4  混凝土工程"};
  Choices ch;
  ch.mix = "301,  混凝土";
  ch.newMix = "703,  C25混凝土 碎石";
  ch.combined = {"10000,不计混凝土拌制", "", "", ""};
  ch.option = "人工×1.1";
  auto rows = Rows("40101,1,6.6,301,1.03,276,1.03,-1");
  const auto rc = Run(rows, ch);
  auto made = Synthesize(e, ch, rc, rows, *t_);
  EXPECT_EQ(Cell(made.main, 19), "量[276:1.03→0.000],配[砼→C25],工×1.1");
  EXPECT_EQ(Cell(made.main, 10), "2");
  EXPECT_EQ(Cell(made.main, 3), "  现浇混凝土 基础 ~C25");
  EXPECT_EQ(Cell(made.main, 21), "1.1,0,0 , 0 ,0 ,0 ,0 ,0 ,0 ,0 ,0 ,0,0,0,19994,276,0");
  EXPECT_EQ(Cell(made.main, 22), "0,0,0,0,0,0,0,0,0,0,0,19998,301,1.03,703,1.03");
  EXPECT_EQ(Cell(made.main, 23), "1,7.26,276,0,301,0,703,1.03,-1");
  EXPECT_EQ(Cell(made.main, 7), "4  混凝土工程");
  EXPECT_EQ(Cell(made.main, 12), "2.5");
  EXPECT_EQ(Cell(made.main, 14), "0.5");
  EXPECT_EQ(Cell(made.main, 6), "<none>");
  EXPECT_TRUE(made.extras.empty()) << "10000 adds no row";

  // Labour 1.1 alone.
  Choices labour;
  labour.option = "人工×1.1";
  rows = Rows("40101,1,6.6,186,(2),-1");
  made = Synthesize(e, labour, Run(rows, labour), rows, *t_);
  EXPECT_EQ(Cell(made.main, 19), "量,工×1.1");
  EXPECT_EQ(Cell(made.main, 21), "1.1,0,0 , 0 ,0 ,0 ,0 ,0 ,0 ,0 ,0 ,0,0,0,19994,");
  EXPECT_EQ(Cell(made.main, 23), "1,7.26,186,0,-1");
  EXPECT_EQ(Cell(made.main, 22), "");

  // Nothing chosen, or a coefficient of 0: not adjusted.
  for (const char* option : {"", "人工×0"}) {
    Choices none;
    none.option = option;
    rows = Rows("40101,1,6.6,-1");
    made = Synthesize(e, none, Run(rows, none), rows, *t_);
    EXPECT_FALSE(made.adjusted) << option;
    for (int col : {10, 19, 21, 22, 23, 24}) EXPECT_EQ(Cell(made.main, col), "") << option << col;
  }
}

TEST_F(Recomputing, MixingAndTransportRows) {
  Entry e{"40101", "现浇混凝土 基础", "100", "m3", "50", ""};
  Choices ch;
  ch.mix = "301,  混凝土";
  ch.combined = {"40160,搅拌机拌制混凝土 0.4m3,100,m3", "40166,运混凝土,100,m3", "", ""};
  auto rows = Rows("40101,1,6.6,301,104,276,100,277,110,-1");
  const auto made = Synthesize(e, ch, Run(rows, ch), rows, *t_);
  // The quota's own concrete is the mix volume while it is kept.
  EXPECT_DOUBLE_EQ(made.mixTotal, 104);
  ASSERT_EQ(made.extras.size(), 2u);
  EXPECT_EQ(Cell(made.extras[0].cells, 4), "40160");
  EXPECT_EQ(Cell(made.extras[0].cells, 3), "  搅拌机拌制混凝土 0.4m3");
  // Mixing by the quota's mixing quantity, transport by its transport quantity.
  EXPECT_EQ(Cell(made.extras[0].cells, 6), "50");
  EXPECT_EQ(Cell(made.extras[1].cells, 6), "55");
  EXPECT_EQ(Cell(made.extras[1].cells, 12), "<none>") << "only the main row gets the rates";
  EXPECT_EQ(Cell(made.main, 22), "0,0,0,0,0,0,0,0,0,0,0,19998,301,104,301,104");
  EXPECT_EQ(MixFormula(1.03, 85, 100), "1.03*[85,6]/100: 2位");
  EXPECT_EQ(MixFormula(0.5, 81, 10), ".5*[81,6]/10: 2位");

  Choices together = ch;
  together.combine = true;
  rows = Rows("40101,1,6.6,301,104,276,100,277,110,-1");
  EXPECT_TRUE(Synthesize(e, together, Run(rows, together), rows, *t_).extras.empty());
}

TEST_F(Recomputing, AMixWithoutGradeGivesNoSuffix) {
  t_->ResourceName[704] = "混凝土 特种";
  Entry e{"40101", "基础", "100", "m3", "", ""};
  Choices ch;
  ch.mix = "301,  混凝土";
  ch.newMix = "704,  混凝土 特种";
  auto rows = Rows("40101,301,104,-1");
  const auto made = Synthesize(e, ch, Run(rows, ch), rows, *t_);
  EXPECT_EQ(Cell(made.main, 3), "  基础");
  EXPECT_EQ(Cell(made.main, 22), "0,0,0,0,0,0,0,0,0,0,0,19998,301,104,704,104");
  EXPECT_EQ(Cell(made.main, 19), "量,配[砼]");
}

TEST(SynthesizerMixMenu, TwoFamiliesDifferFromTheAdjustmentDialog) {
  const auto& here = MixFamilies();
  const auto& there = quota::adjust::MixPickFamilies();
  for (size_t i = 0; i < here.size(); ++i) {
    const bool rolled = here[i].first == 674, pumped = here[i].first == 814;
    EXPECT_EQ(std::string(here[i].caption), rolled ? "碾压混凝土" : std::string(there[i].caption));
    EXPECT_EQ(here[i].last, pumped ? 825 : there[i].last);
    EXPECT_EQ(here[i].first, there[i].first);
  }
}

}  // namespace
