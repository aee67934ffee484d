// The figure rules over every page of the unit-price and analysis tables
// and the resource and price tables (12表 in its seven variants, 附03, 附06,
// 附07, 附08, 附14, 附15 in its variants, 附16, 附23 and the others the
// walker takes: every_report.h), on the table the window shows, on its
// printed pages and in its workbook, over projects made from the two
// examples by a table of edits (fee options, the formula of the project's
// own, the stage factor, the bill's rounding, installation rows, quantities
// of 0, 0.001 and the like). The rules are in analysis_rules.cpp and
// price_rules.cpp; each failure names the shape, the report, the page and
// the line. Besides, named cases of the fee block and the cost tables.

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "boq/item_fixture.h"
#include "common/mainsheet.h"
#include "every_report.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "project_shapes.h"
#include "report/boq/item_costing.h"
#include "report/budget/unit_price_table.h"
#include "report/frmdywj.h"
#include "report/report_kit.h"
#include "report_rules.h"

namespace {

using rules::Text;

std::string Name(const ui::Grid& g, int r, int c = 1) {
  return rules::Bare(Text(g, r, c));
}
double Figure(const ui::Grid& g, int r, int c) {
  return rules::Num(Text(g, r, c));
}
bool EmptyRow(const ui::Grid& g, int r) {
  for (int c = 0; c < g.Cols(); ++c)
    if (!Text(g, r, c).empty()) return false;
  return true;
}
// The last row named `name` at or after `from`; -1 for none.
int LastRow(const ui::Grid& g, const std::string& name, int from = 1, int col = 1) {
  for (int r = g.Rows() - 1; r >= from; --r)
    if (Name(g, r, col) == name) return r;
  return -1;
}

class AnalysisFigures : public ShapeFixture {
 public:
  using ShapeFixture::app;
  using ShapeFixture::Cell;
  using ShapeFixture::sheet;

  // A quota row's quota quantity as the costing takes it: 0 as 100.
  double QuotaQuantity(int r) {
    const double q = vb::Val(Cell(r, MainSheet::QuotaQuantity));
    return q == 0 ? 100 : q;
  }

  // Every check on the project as it is now: nothing may disagree.
  void ExpectAllAgree(const std::string& shape) {
    rules::Ledger l;
    rules::CheckReports(app(), host_, l, rules::Reach::Analyses);
    std::cout << l.Matrix(shape);
    EXPECT_GT(l.PagesOf("附03"), 0) << shape;
    rules::ExpectNoFindings(shape, l.Findings());
  }

  // The first quota row named `name` (trimmed) below `from`.
  int QuotaRowNamed(const std::string& name) {
    for (int r = 1; r < sheet().Rows(); ++r)
      if (vb::Val(Cell(r, MainSheet::QuotaNo)) > 10000 &&
          vb::Trim(Cell(r, MainSheet::Name)) == name)
        return r;
    ADD_FAILURE() << "no quota row " << name;
    return 0;
  }
  void CustomFormula() {
    ModPubVar& p = app().pub;
    p.FeeMethod = 8;
    const int bases[] = {3, 5, 2, 4, 3, 3, 3, 7, 2};
    for (int i = 0; i < 9; ++i) p.CustomFeeBases[i + 3] = static_cast<int16_t>(bases[i]);
    // 施工技术装备费 charged, so that the formula has it to leave out.
    p.NewFeeRate = 1.5;
  }
};

constexpr const char* kBudget = "示例预算.qel";
constexpr const char* kBill = "示例清单.qel";

// 现场经费 at 2 % in every fee category, as F5 takes the rates from them.
void SiteExpenses(AnalysisFigures& t) {
  for (int c = 1; c <= 35; ++c) t.app().pub.FeeRateTable(c, 2) = 2;
}
// A bill item of quantity 0.001 over quota rows of that quantity.
void SmallItem(AnalysisFigures& t) {
  const int item = report::FindItemRow(t.app(), [&] {
    for (int r = 1; r < t.sheet().Rows(); ++r)
      if (vb::Val(t.Cell(r + 1, MainSheet::QuotaNo)) > 10000 &&
          vb::Val(t.Cell(r, MainSheet::QuotaNo)) < 10000)
        return report::ItemEntryText(t.sheet(), r);
    return std::string();
  }());
  ASSERT_GT(item, 0);
  t.sheet().SetTextMatrix(item, MainSheet::Quantity, "0.001");
  for (int r = item + 1; r < t.sheet().Rows() && vb::Val(t.Cell(r, MainSheet::QuotaNo)) > 10000;
       ++r)
    t.sheet().SetTextMatrix(r, MainSheet::Quantity, "0.001");
}

class EveryShape : public AnalysisFigures, public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryShape, EveryFigureAgrees) {
  ASSERT_TRUE(Make(GetParam()));
  ExpectAllAgree(GetParam());
}

INSTANTIATE_TEST_SUITE_P(AnalysisFigures, EveryShape, ::testing::ValuesIn(shapes::Names()),
                         [](const auto& info) { return info.param; });

// The fixture bill besides: item multipliers, 9998 over every part, an
// equipment-priced row and unpriced materials, both rounding settings.
TEST_F(AnalysisFigures, OnTheFixtureBill) {
  OpenBill();
  for (int rounded : {0, 1}) {
    app().pub.AmountFromRoundedPrice = rounded;
    Calculate();
    ExpectAllAgree(rounded ? "FixtureBillRounded" : "FixtureBill");
  }
}

}  // namespace

namespace {

// The lines of the fee block an item of 12表 (variant 1) shows, by name:
// base, rate and amount.
class NamedCases : public AnalysisFigures {
 protected:
  struct Fee {
    std::string base, rate, amount;
    bool operator==(const Fee&) const = default;
    friend void PrintTo(const Fee& f, std::ostream* o) {
      *o << f.base << " × " << f.rate << " % = " << f.amount;
    }
  };
  // The first line named `name`; none: no figures.
  static Fee At(const std::multimap<std::string, Fee>& fees, const std::string& name) {
    const auto it = fees.find(name);
    return it == fees.end() ? Fee{} : it->second;
  }
  std::multimap<std::string, Fee> UnitPriceFees(const std::string& quota) {
    std::multimap<std::string, Fee> fees;
    WithReport("12表  建安工程单价表", [&](frmdywj& w) {
      w.Combo1.SetText(w.Combo1.List(1));
      w.Combo1_Click();
      for (int i = 0; i < w.Combo9.ListCount(); ++i)
        if (w.Combo9.List(i).starts_with(quota)) w.Combo9.SetText(w.Combo9.List(i));
      const ui::Grid& g = w.VSFlexGrid1.grid;
      for (int r = 5; r < g.Rows(); ++r)
        if (!EmptyRow(g, r))
          fees.insert({Name(g, r), {Text(g, r, 3), Text(g, r, 4), Text(g, r, 5)}});
    });
    return fees;
  }
};

// Fees of the shipped budget as lines of the fee block at the bases they
// were charged on: 现场经费 at 2 % (17003: 直接费 407.88 over 384.79, 15.39
// and 7.70), an installation row's 措施费 partly on labour and its 间接费 on
// labour (50010).
TEST_F(NamedCases, FeesShowTheBaseTheyWereChargedOn) {
  OpenExample(kBudget);
  SiteExpenses(*this);
  Calculate();
  auto fees = UnitPriceFees("17003");
  EXPECT_EQ(fees.count("现场经费"), 1u);
  EXPECT_EQ(At(fees, "现场经费"), (Fee{"384.78", "2", "7.7"}));
  WithReport("12表  建安工程单价表", [&](frmdywj& w) {
    w.Combo1.SetText(w.Combo1.List(1));
    w.Combo1_Click();
    EXPECT_EQ(Text(w.VSFlexGrid1.grid, 2, 5), "407.88");
  });
  fees = UnitPriceFees("50010");
  ASSERT_EQ(fees.count("措施费"), 2u);
  auto measures = fees.equal_range("措施费");
  EXPECT_EQ(measures.first->second, (Fee{"32822.86", "2", "656.46"}));
  EXPECT_EQ(std::next(measures.first)->second, (Fee{"796.88", "1.5", "11.95"}));
  EXPECT_EQ(At(fees, "间接费"), (Fee{"796.88", "65", "517.97"}));
}

TEST_F(NamedCases, AnOwnFormulaShowsWhatItsPriceHolds) {
  OpenExample(kBudget);
  CustomFormula();
  Calculate();
  const auto fees = UnitPriceFees("17003");
  EXPECT_EQ(fees.count("施工技术装备费"), 0u);
  // The project's own formula, whose price leaves 施工技术装备费 out while
  // its tax counts it: 税金 on 直接费, 间接费 and 利润 (432.80) and the 6.30
  // of 施工技术装备费, the sum the costing took to the cent; no line of that
  // fee, and no 尾差 beyond the cent the lines' rounding leaves.
  EXPECT_EQ(At(fees, "税金"), (Fee{"439.09", "3.22", "14.14"}));
  if (const auto rest = fees.find("尾差"); rest != fees.end()) {
    EXPECT_LE(std::fabs(vb::Val(rest->second.amount)), 0.011);
  }
}

// A quota row of quantity 0 keeps the price of one unit (0.96 on the
// sheet), and every table shows it: 12表 the price of a quota unit, 附03 its
// 单价合计, 附06 and 附07 its unit price. An item of quantity 0.001 shows
// its price (4.47) at the head of 附08, 附14, 附15 and 附16.
TEST_F(NamedCases, QuantitiesOfZeroAndAThousandthKeepTheirPrices) {
  OpenExample(kBill);
  app().pub.AmountFromRoundedPrice = 0;
  Calculate();
  int row = 0;
  for (int r = 1; r < sheet().Rows() && row == 0; ++r)
    if (vb::Val(Cell(r, MainSheet::QuotaNo)) > 10000 && Cell(r, MainSheet::UnitPrice) == "0.96")
      row = r;
  ASSERT_GT(row, 0);
  sheet().SetTextMatrix(row, MainSheet::Quantity, "0");
  SmallItem(*this);
  Calculate();
  ASSERT_EQ(Cell(row, MainSheet::UnitPrice), "0.96");
  const std::string no = Cell(row, MainSheet::QuotaNo);
  WithReport("12表  建安工程单价表", [&](frmdywj& w) {
    w.Combo1.SetText(w.Combo1.List(1));
    w.Combo1_Click();
    w.Combo9.SetText(report::UnitPriceEntry(sheet(), row));
    const ui::Grid& g = w.VSFlexGrid1.grid;
    const int closing = LastRow(g, "单价合价");
    ASSERT_GT(closing, 0);
    EXPECT_NEAR(Figure(g, closing, 5), 0.96 * QuotaQuantity(row), 0.5);
  });
  WithReport("附03  分项工程预算表（分项）", [&](frmdywj& w) {
    const std::string entry = frmdywj::QuotaListEntry(sheet(), row);
    int k = 0;
    while (k < w.Combo3.ListCount() && w.Combo3.List(k) != entry) ++k;
    ASSERT_LT(k, w.Combo3.ListCount());
    w.Combo3.SetText(w.Combo3.List(k - k % 2));
    const ui::Grid& g = w.VSFlexGrid1.grid;
    EXPECT_EQ(Text(g, LastRow(g, "单价合计", 6), k % 2 == 0 ? 6 : 9), "0.96");
  });
  // The line of the row in 附06's table, or on its item's sheet of 附07.
  auto quotaLine = [&](const ui::Grid& g, int price) {
    for (int r = 1; r < g.Rows(); ++r)
      if (Text(g, r, 0) == no) return Text(g, r, price);
    return std::string("no line");
  };
  WithReport("附06  单价分析表（03表格式）",
             [&](frmdywj& w) { EXPECT_EQ(quotaLine(w.VSFlexGrid1.grid, 12), "0.96"); });
  WithReport("附07  单价分析表（03表分项）", [&](frmdywj& w) {
    int item = row;
    while (item > 1 && vb::Val(Cell(item, MainSheet::QuotaNo)) >= 10000) --item;
    w.Combo8.SetText(report::ItemEntryText(sheet(), item));
    EXPECT_EQ(quotaLine(w.VSFlexGrid1.grid, 11), "0.96");
  });
  for (const char* title : {"附08  单价分析表（08表合计）", "附14  单价分析表（01）",
                            "附15  单价分析表（02）", "附16  单价分析表（03）"})
    WithReport(title, [&](frmdywj& w) {
      w.Combo9.SetText(w.Combo9.List(0));
      const ui::Grid& g = w.VSFlexGrid1.grid;
      const int col = std::string(title).starts_with("附15") ? 3 : 4;
      EXPECT_EQ(Text(g, 1, col), "4.47") << title;
    });
}

// 其他费用 (9998, 2 % on 16004 in the fixture bill) stays in each part it
// is charged on in the 03-format tables, as in 03表 and the costing: 16004's
// 人工费 is its labour lines, 37.60 a quota unit times 54 units, and their
// 2 % (2 071), its machines and theirs (12 735), no material; its 工料机合计
// unchanged.
TEST_F(NamedCases, TheOtherCostPercentageStaysInThePartsItIsChargedOn) {
  OpenBill();
  auto line = [](const ui::Grid& g) {
    for (int r = 1; r < g.Rows(); ++r)
      if (Text(g, r, 0) == "16004")
        return std::vector<std::string>{Text(g, r, 4), Text(g, r, 5), Text(g, r, 6), Text(g, r, 7)};
    return std::vector<std::string>{"no line"};
  };
  const std::vector<std::string> want{"2071", "", "12735", "14806"};
  WithReport("附06  单价分析表（03表格式）",
             [&](frmdywj& w) { EXPECT_EQ(line(w.VSFlexGrid1.grid), want); });
  WithReport("附07  单价分析表（03表分项）", [&](frmdywj& w) {
    w.Combo8.SetText(report::ItemEntryText(sheet(), QuotaRowNamed("压路机压实 土料") - 1));
    EXPECT_EQ(line(w.VSFlexGrid1.grid), want);
  });
}

// 40166 priced on its equipment price (the mixed item) is charged no
// machine shift: 02表 counts none of its shifts of 3030, as 附23 and the
// costing count none, and 附21's diesel leaves out what those shifts burn.
TEST_F(NamedCases, AnEquipmentPricedRowConsumesOnlyWhatItIsCharged) {
  ASSERT_TRUE(Make("BudgetMixedItem"));
  const auto line = [&](const char* title, const std::string& key, int keyCol, int col) {
    std::string text = "no line";
    WithReport(title, [&](frmdywj& w) {
      const ui::Grid& g = w.VSFlexGrid1.grid;
      for (int r = 1; r < g.Rows(); ++r)
        if (rules::Bare(g.TextMatrix(r, keyCol)) == key) text = Text(g, r, col);
    });
    return text;
  };
  EXPECT_EQ(line("02表  人工、主要材料、机械台班数量汇总表", "3030", 0, 3), "");
  EXPECT_EQ(line("附23  工料机用量费用汇总表", "3030", 0, 3), "no line");
  const double diesel = vb::Val(line("附21  主要材料需求数量及单价", "柴油", 0, 2));
  sheet().SetTextMatrix(QuotaRowNamed("混凝土搅拌运输车运混凝土 运距1km"), MainSheet::Equipment,
                        "");
  Calculate();
  EXPECT_LT(diesel, vb::Val(line("附21  主要材料需求数量及单价", "柴油", 0, 2)));
}

}  // namespace
