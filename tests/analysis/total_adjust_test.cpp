// The total-price adjustment of the example bill through its window: prices
// and rate lines scaled from the kept values, put back, carried through the
// project file, and the section multipliers of an item.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "analysis/frmzjtz.h"
#include "analysis/total_adjust.h"
#include "common/frmzhuct.h"
#include "example_project_fixture.h"
#include "items/fee_rates.h"
#include "project/calc_row.h"

namespace {

using ui::MsgIcon;

class TotalAdjustTest : public ExampleProjectFixture {
 protected:
  void SetUp() override {
    ExampleProjectFixture::SetUp();
    OpenExample("示例清单.qel");
    main().Gcxmjs();
    host_.ClearRecords();
    app().pub.ProjectModified = 0;
  }
  // Opens the window from the menu, runs `steps` in it, and closes it.
  void InWindow(const std::function<void(frmzjtz&)>& steps) {
    host_.OnModal("frmzjtz", [&](ui::Form& f) {
      auto& w = static_cast<frmzjtz&>(f);
      steps(w);
      w.Command3_Click();
    });
    main().menuzjtz_Click();
  }
  void Adjust(const std::string& price, const std::string& rate) {
    InWindow([&](frmzjtz& w) {
      w.Text1.SetText(price);
      w.Text2.SetText(rate);
      w.Command1_Click();
    });
  }
  void Restore() {
    InWindow([](frmzjtz& w) { w.Command2_Click(); });
  }
  struct State {
    std::map<int, double> prices;
    std::map<int, std::string> lines;
    std::map<int, std::array<double, 3>> rates;
  };
  State Snapshot() {
    State s;
    const auto& p = app().pub;
    for (int c = 1; c <= 1000; ++c)
      if (p.ResourceBudgetPrice[c] != 0) s.prices[c] = p.ResourceBudgetPrice[c];
    for (int c = 1; c <= 35; ++c) {
      if (p.FeeCategoryRateLines[c].empty()) continue;
      s.lines[c] = p.FeeCategoryRateLines[c];
      s.rates[c] = {p.FeeRateTable(c, 1), p.FeeRateTable(c, 2), p.FeeRateTable(c, 3)};
    }
    return s;
  }
  // A quota row of a category, and the rates it carries.
  int QuotaRowOf(int category) {
    for (int r = 1; r < sheet().Rows(); ++r)
      if (MainSheet::IsQuotaRow(sheet(), r) && vb::Val(Cell(r, MainSheet::FeeCategory)) == category)
        return r;
    return 0;
  }
};

TEST_F(TotalAdjustTest, EachAdjustmentScalesTheKeptValuesAndRestoreBringsThemBack) {
  const State original = Snapshot();
  ASSERT_FALSE(original.prices.empty());
  ASSERT_FALSE(original.lines.empty());
  const std::vector<std::string> before = Figures();
  struct Step {
    const char* price;
    const char* rate;
  };
  for (const Step& s : {Step{"1.05", "1.2"}, Step{"1.1", "0.9"}}) {
    SCOPED_TRACE(s.price);
    Adjust(s.price, s.rate);
    const double pf = vb::Val(s.price), rf = vb::Val(s.rate);
    const auto& p = app().pub;
    EXPECT_EQ(p.TotalAdjustPriceFactor, pf);
    EXPECT_EQ(p.TotalAdjustRateFactor, rf);
    EXPECT_EQ(p.TotalAdjustPriceState, 66);
    EXPECT_EQ(p.TotalAdjustRateState, 66);
    EXPECT_EQ(p.ProjectModified, 1);
    for (const auto& [code, price] : original.prices) {
      // Mixes are priced again from their scaled materials, to the cent.
      if (code >= 550 && code <= 920)
        EXPECT_NEAR(p.ResourceBudgetPrice[code], price * pf, 0.011) << code;
      else
        EXPECT_DOUBLE_EQ(p.ResourceBudgetPrice[code], price * pf) << code;
      EXPECT_EQ(p.TotalAdjustSavedPrices[code], price) << code;
    }
    for (const auto& [c, rates] : original.rates) {
      for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(p.FeeRateTable(c, k + 1), rates[k] * rf) << c;
      EXPECT_EQ(p.TotalAdjustSavedRates[c], original.lines.at(c));
    }
    // The quota rows carry the new rates.
    const int r = QuotaRowOf(1);
    ASSERT_GT(r, 0);
    EXPECT_DOUBLE_EQ(vb::Val(Cell(r, MainSheet::MeasureRate)), original.rates.at(1)[0] * rf);
    EXPECT_DOUBLE_EQ(vb::Val(Cell(r, MainSheet::IndirectRate)), original.rates.at(1)[2] * rf);
    // The window recalculated.
    EXPECT_NE(Figures(), before);
  }
  EXPECT_TRUE(host_.Messages().empty());

  Restore();
  const State restored = Snapshot();
  EXPECT_EQ(restored.prices, original.prices);
  EXPECT_EQ(restored.lines, original.lines);
  EXPECT_EQ(restored.rates, original.rates);
  const auto& p = app().pub;
  EXPECT_EQ(p.TotalAdjustPriceFactor, 1);
  EXPECT_EQ(p.TotalAdjustPriceState, 1);
  EXPECT_EQ(p.TotalAdjustRateState, 1);
  EXPECT_EQ(p.TotalAdjustSavedPrices[original.prices.begin()->first], 0);
  EXPECT_TRUE(p.TotalAdjustSavedRates[1].empty());
  EXPECT_EQ(Figures(), before);
}

// Nothing kept: restoring leaves every price and rate, and the project unmodified.
TEST_F(TotalAdjustTest, RestoreWithoutAnAdjustmentChangesNothing) {
  const State original = Snapshot();
  const std::vector<std::string> before = Figures();
  Restore();
  EXPECT_EQ(Snapshot().prices, original.prices);
  EXPECT_EQ(Snapshot().lines, original.lines);
  EXPECT_EQ(Figures(), before);
  EXPECT_EQ(app().pub.ProjectModified, 0);
}

TEST_F(TotalAdjustTest, AnAdjustmentSavedAndReopenedCanBeRestored) {
  const State original = Snapshot();
  const std::vector<std::string> before = Figures();
  Adjust("1.05", "1.1");
  ASSERT_TRUE(main().Subbcwjsj());
  ASSERT_TRUE(main().Qddkwj());
  EXPECT_EQ(app().pub.TotalAdjustPriceState, 66);
  EXPECT_EQ(app().pub.TotalAdjustRateFactor, 1.1);
  Restore();
  EXPECT_EQ(Snapshot().prices, original.prices);
  EXPECT_EQ(Snapshot().lines, original.lines);
  EXPECT_EQ(Figures(), before);
}

// A code first priced between two adjustments is kept at its own price and
// scaled from it, never from nothing, and restoring gives it back.
TEST_F(TotalAdjustTest, ACodePricedAfterTheFirstAdjustmentIsKeptAtTheNext) {
  auto& p = app().pub;
  int code = 0;
  for (int c = 11; c <= 1000 && !code; ++c)
    if (p.ResourceBudgetPrice[c] == 0) code = c;
  ASSERT_GT(code, 0);
  Adjust("1.05", "1");
  EXPECT_EQ(p.ResourceBudgetPrice[code], 0);
  p.ResourceBudgetPrice[code] = 10;
  Adjust("1.1", "1");
  EXPECT_DOUBLE_EQ(p.ResourceBudgetPrice[code], 11);
  Restore();
  EXPECT_EQ(p.ResourceBudgetPrice[code], 10);
}

// The adjusted bill prices as the calculation prices the same bill whose
// prices and rates were changed by hand.
TEST_F(TotalAdjustTest, TheAdjustedBillEqualsTheCalculationOfHandScaledPrices) {
  Adjust("1.05", "1.1");
  const std::vector<std::string> adjusted = Figures();
  const double tender = app().pub.ReportTotal;
  Restore();

  auto& p = app().pub;
  for (int c = 1; c <= 1000; ++c) p.ResourceBudgetPrice[c] *= 1.05;
  for (int c = 1; c <= 35; ++c) {
    for (int k = 1; k <= 3; ++k) p.FeeRateTable(c, k) *= 1.1;
    // The installation rows read the first rate of their line.
    std::string line, rest = p.FeeCategoryRateLines[c];
    while (!rest.empty()) {
      const size_t at = rest.find(',');
      if (!line.empty()) line += ',';
      line += calc::NumberText(vb::Val(rest.substr(0, at)) * 1.1);
      rest = at == std::string::npos ? "" : rest.substr(at + 1);
    }
    p.FeeCategoryRateLines[c] = line;
  }
  // Screening again puts the rates into the rows and prices the mixes and
  // machine shifts from their parts.
  p.ResourcesScreened = 0;
  main().Gcxmjs();
  EXPECT_EQ(Figures(), adjusted);
  EXPECT_DOUBLE_EQ(p.ReportTotal, tender);
  EXPECT_GT(tender, 0);
}

TEST_F(TotalAdjustTest, CoefficientsThatAreNoPositiveNumbersAreRefused) {
  const State original = Snapshot();
  for (const char* text : {"", "0", "-1.05", "abc", "1.05元", " "}) {
    SCOPED_TRACE(text);
    host_.ClearRecords();
    Adjust(text, "1");
    Adjust("1", text);
    ASSERT_EQ(host_.Messages().size(), 2u);
    EXPECT_EQ(host_.Messages()[0].prompt, analysis::kCoefficientRefused);
    EXPECT_EQ(host_.Messages()[0].title, "问题提示");
    EXPECT_EQ(Snapshot().prices, original.prices);
    EXPECT_EQ(app().pub.TotalAdjustPriceState, 1);
    EXPECT_EQ(app().pub.ProjectModified, 0);
  }
}

// A coefficient that scales a price or a rate beyond any number stops the
// adjustment before anything changed: neither prices nor rates nor what
// the adjustment keeps for 恢复 are half done for a save to write.
TEST_F(TotalAdjustTest, AnAdjustmentThatCannotFinishChangesNothing) {
  const State original = Snapshot();
  const int row = QuotaRowOf(1);
  ASSERT_GT(row, 0);
  const std::string rate = Cell(row, MainSheet::MeasureRate);
  const auto& p = app().pub;
  const double factor = p.TotalAdjustPriceFactor;
  const std::vector<double> kept(p.TotalAdjustSavedPrices.begin(), p.TotalAdjustSavedPrices.end());
  const std::vector<std::string> keptRates(p.TotalAdjustSavedRates.begin(),
                                           p.TotalAdjustSavedRates.end());
  for (const auto& [price, rates] : {std::pair{"1e308", "1"}, std::pair{"1.05", "1e308"}}) {
    SCOPED_TRACE(std::string(price) + " " + rates);
    host_.ClearRecords();
    Adjust(price, rates);
    ASSERT_EQ(host_.Messages().size(), 1u);
    EXPECT_EQ(host_.Messages()[0].prompt, analysis::kAdjustFailed);
    const State now = Snapshot();
    EXPECT_EQ(now.prices, original.prices);
    EXPECT_EQ(now.lines, original.lines);
    EXPECT_EQ(now.rates, original.rates);
    EXPECT_EQ(Cell(row, MainSheet::MeasureRate), rate);
    EXPECT_EQ(p.TotalAdjustPriceState, 1);
    EXPECT_EQ(p.TotalAdjustRateState, 1);
    EXPECT_EQ(p.TotalAdjustPriceFactor, factor);
    EXPECT_EQ(std::vector<double>(p.TotalAdjustSavedPrices.begin(), p.TotalAdjustSavedPrices.end()),
              kept);
    EXPECT_EQ(
        std::vector<std::string>(p.TotalAdjustSavedRates.begin(), p.TotalAdjustSavedRates.end()),
        keptRates);
    EXPECT_EQ(p.ProjectModified, 0);
  }
}

TEST(SectionMultiplierText, StoresTheShortestRecord) {
  struct Case {
    analysis::SectionMultipliers m;
    const char* text;
  };
  for (const Case& k :
       {Case{{1, 1, 1}, ""}, Case{{1.05, 1.05, 1.05}, "1.05"}, Case{{0.95, 0.95, 0.95}, ".95"},
        Case{{1.1, 1, 1.2}, "3322,1.1,1,1.2"}, Case{{3322, 3322, 3322}, "3322,3322,3322,3322"}}) {
    EXPECT_EQ(analysis::SectionMultiplierText(k.m), k.text);
  }
}

// The multipliers of an item scale the labour and machines of its quota
// rows as the calculation reads them, and the status bar names them.
TEST_F(TotalAdjustTest, SectionMultipliersOfTheCurrentItemPriceItsQuotaRows) {
  const int item = RowNamed("表土剥离");
  const int quota = item + 1;
  ASSERT_TRUE(MainSheet::IsQuotaRow(sheet(), quota));
  const int other = RowNamed("土方开挖") + 1;
  const std::string otherBefore = Cell(other, MainSheet::Amount);
  sheet().SetRowCol(quota, MainSheet::Name);
  calc::SetRowSectionMultipliers(app(), quota);
  app().pub.CostingRow = static_cast<int16_t>(quota);
  calc::Gcjafjs(app());
  const double labour = app().pub.RowCostLabour, material = app().pub.RowCostMaterial,
               machine = app().pub.RowCostMachine;

  InWindow([&](frmzjtz& w) {
    EXPECT_TRUE(w.Frame1.Enabled());
    EXPECT_EQ(w.Text3.Text(), "1");
    w.Text3.SetText("1.1");
    w.Text4.SetText("1");
    w.Text5.SetText("1.2");
    w.Command4_Click();
  });
  EXPECT_EQ(Cell(item, MainSheet::QuotaQuantity), "3322,1.1,1,1.2");
  EXPECT_EQ(app().pub.ProjectModified, 1);
  calc::SetRowSectionMultipliers(app(), quota);
  app().pub.CostingRow = static_cast<int16_t>(quota);
  calc::Gcjafjs(app());
  EXPECT_DOUBLE_EQ(app().pub.RowCostLabour, labour * 1.1);
  EXPECT_DOUBLE_EQ(app().pub.RowCostMaterial, material);
  EXPECT_DOUBLE_EQ(app().pub.RowCostMachine, machine * 1.2);
  EXPECT_EQ(Cell(other, MainSheet::Amount), otherBefore);

  sheet().SetRowCol(item, MainSheet::Name);
  main().Bg1yd();
  EXPECT_EQ(main().StatusBar1.Panels(3).Text(), "总价调整：[工=1.1] [料=1] [机=1.2]");

  // Back to 1 empties the record.
  sheet().SetRowCol(quota, MainSheet::Name);
  InWindow([&](frmzjtz& w) {
    EXPECT_EQ(w.Text5.Text(), "1.2");
    for (ui::TextBox* t : {&w.Text3, &w.Text4, &w.Text5}) t->SetText("1");
    w.Command4_Click();
  });
  EXPECT_EQ(Cell(item, MainSheet::QuotaQuantity), "");
}

}  // namespace
