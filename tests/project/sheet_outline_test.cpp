// The outline the reports walk is the one F5 rolls the amounts up over: on
// generated sheets of every shape a window or an import leaves (level
// numbers in any column under a budget's preset items, as the item picker
// writes them, unit-price and insurance rows with and without numbers,
// text rows, preset totals), every row F5 sums is the sum of the rows the
// outline puts under it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "calc_sheet_fixture.h"
#include "common/evaluator.h"
#include "platform/vb.h"
#include "project/calc_rollup.h"
#include "project/sheet_outline.h"

namespace {

namespace M = MainSheet;

class SheetOutline : public CalcSheetFixture {
 protected:
  // Random user rows: level rows in any of the three columns (some "DJ",
  // in a bill some insurance), quota rows as the costing leaves them (empty
  // under a "DJ" row, whose amount F5 takes instead), text rows.
  void UserRows(std::mt19937& rng, int count, bool bill) {
    static const char* const kNumbers[] = {"一", "1", "(1)"};
    bool underUnitPrice = false;
    // A bill's item is a level row over quota rows only: a deeper level row
    // after its quota rows belongs to nothing F5 sums (no window places one
    // there), so the rows generated leave it out.
    int levelColumn = 0, quotasBelow = 0;
    for (int i = 0; i < count; ++i) {
      const int pick = static_cast<int>(rng() % 10);
      const std::string id = std::to_string(nextId_++);
      if (pick < 3) {
        SheetRow row{.name = "层", .rowId = id};
        int column = static_cast<int>(rng() % 3);
        if (bill && quotasBelow > 0) column = std::min(column, levelColumn);
        levelColumn = column;
        quotasBelow = 0;
        (column == 0 ? row.part : column == 1 ? row.item : row.section) = kNumbers[column];
        // Now and then a number in a second column too.
        if (rng() % 8 == 0 && column < 2) row.section = "2";
        const int mark = static_cast<int>(rng() % 8);
        underUnitPrice = mark == 0;
        if (underUnitPrice) {
          row.adjust = "DJ";
          row.amount = std::to_string(rng() % 5000) + ".25";
        } else if (bill && mark == 1) {
          row.adjust = " 8001";
          row.quantity = "3";
        } else if (bill && mark == 2) {
          row.adjust = "8002";
          row.quantity = "1000000×5";
        }
        Add(row);
      } else if (pick < 9) {
        // 10000 is a quota row that nothing costs.
        const bool costed = rng() % 20 != 0;
        ++quotasBelow;
        Add({.name = "定额",
             .quotaNo = costed ? "10001" : "10000",
             .rowId = id,
             .amount = underUnitPrice || !costed ? "" : std::to_string(rng() % 100000) + ".37"});
      } else if (bill && rng() % 3 == 0) {
        // An insurance or unit-price row without numbers.
        underUnitPrice = rng() % 2 == 0;
        Add({.name = "无号",
             .quantity = "2",
             .rowId = id,
             .adjust = underUnitPrice ? "DJ" : "8001",
             .amount = "12.5"});
      } else {
        Add({.name = "说明", .rowId = id});
        underUnitPrice = false;
      }
    }
  }
  void Budget(std::mt19937& rng) {
    pub().ProjectKind = 1;
    Add({.name = "第一部分 土地开发整理工程", .rowId = "1"});
    static const char* const kItems[] = {"第一项", "第二项", "第三项", "第四项"};
    for (int k = 0; k < 4; ++k) {
      Add({.part = kItems[k], .name = "项", .rowId = std::to_string(82 + k)});
      UserRows(rng, static_cast<int>(rng() % 12), false);
    }
    Add({.name = "第一至四项合计", .rowId = "6"});
  }
  void Bill(std::mt19937& rng) {
    pub().ProjectKind = 3;
    static const char* const kChapters[] = {"一", "二", "三", "四", "五"};
    for (int k = 0; k < 5; ++k) {
      Add({.part = kChapters[k], .name = "章", .rowId = std::to_string(20 + k)});
      UserRows(rng, static_cast<int>(rng() % 12), true);
    }
    Add({.name = "第一至五部分清单合计", .rowId = "8"});
  }
  // F5's roll-up passes, as it runs them.
  void RollUp() {
    calc::SheetFacts rows = calc::ReadRowFacts(sheet(), pub().AmountDecimals);
    if (pub().ProjectKind == 3) calc::PriceBillItems(app(), rows);
    calc::RollUpLevel(app(), 3, rows);
    calc::PriceInsuranceItems(app(), rows);
    calc::RollUpLevel(app(), 2, rows);
    calc::RollUpLevel(app(), 1, rows);
    if (pub().ProjectKind == 1) {
      Evaluator ev(pub().EvalResultText);
      calc::ComputeBudgetItemAmounts(app(), ev, rows);
    }
  }
  double Amount(int r) { return vb::Val(Cell(r, M::Amount)); }
  // The sheet as a failure shows it: numbers, quota, identifier, mark, amount.
  std::string Dump(const std::vector<calc::OutlineRow>& o) {
    std::string text;
    for (int r = 1; r < sheet().Rows(); ++r)
      text += std::to_string(r) + " " + Cell(r, M::PartNo) + "|" + Cell(r, M::ItemNo) + "|" +
              Cell(r, M::SectionNo) + "|" + Cell(r, M::QuotaNo) + "|" + Cell(r, M::RowId) + "|" +
              Cell(r, M::AdjustState) + "|" + Cell(r, M::Amount) + " under " +
              std::to_string(o[static_cast<size_t>(r)].parent) + "\n";
    return text;
  }
};

TEST_F(SheetOutline, EveryRowF5SumsIsTheSumOfWhatTheOutlinePutsUnderIt) {
  for (const bool bill : {false, true})
    for (unsigned seed = 1; seed <= 150; ++seed) {
      SCOPED_TRACE(std::string(bill ? "bill" : "budget") + " seed " + std::to_string(seed));
      sheet().SetRows(1);
      std::mt19937 rng(seed);
      if (bill)
        Bill(rng);
      else
        Budget(rng);
      RollUp();
      const std::vector<calc::OutlineRow> outline = calc::ReadOutline(sheet(), bill);
      const std::vector<std::vector<int>> children = calc::OutlineChildren(outline);
      int checked = 0;
      for (int r = 1; r < sheet().Rows(); ++r) {
        const calc::OutlineRow& x = outline[static_cast<size_t>(r)];
        const std::string adjust = vb::Trim(Cell(r, M::AdjustState));
        // Rows priced by their own figures: a unit-price row, an insurance row.
        if (!x.level() || adjust == "DJ" || vb::Val(adjust) >= 8001) continue;
        // The amounts as the sheet shows them, as F5 adds them.
        double sum = 0;
        for (int c : children[static_cast<size_t>(r)])
          sum += calc::ShownAmount(Amount(c), pub().AmountDecimals);
        ASSERT_NEAR(Amount(r), sum, 1e-6)
            << "row " << r << " " << Cell(r, M::PartNo) << "|" << Cell(r, M::ItemNo) << "|"
            << Cell(r, M::SectionNo) << "\n"
            << Dump(outline);
        ++checked;
      }
      EXPECT_GT(checked, 0);
      // Every block ends where the rows it holds end.
      const std::vector<int> ends = calc::OutlineBlockEnds(outline);
      for (int r = 1; r < sheet().Rows(); ++r)
        for (int c : children[static_cast<size_t>(r)]) {
          EXPECT_GT(c, r);
          EXPECT_LT(c, ends[static_cast<size_t>(r)]);
        }
    }
}

TEST_F(SheetOutline, ThePickersNumbersUnderAPresetItemStandOneLevelDeeper) {
  pub().ProjectKind = 1;
  Add({.name = "第一部分 土地开发整理工程", .rowId = "1"});
  const int item = Add({.part = "第一项", .name = "土地平整工程", .rowId = "82"});
  const int sub = Add({.part = "一", .name = "土地平整", .rowId = "98"});
  const int section = Add({.item = "1", .name = "表土剥离", .rowId = "99"});
  const int quota = Quota("100");
  const int typed = Add({.item = "2", .name = "田埂修筑", .rowId = "100"});
  const int total = Add({.name = "第一至四项合计", .rowId = "6"});
  const std::vector<calc::OutlineRow> o = calc::ReadOutline(sheet(), false);
  struct Expected {
    int row, parent, depth, name;  // name: 0 项, 1 目, 2 节
  };
  for (const Expected& e : {Expected{item, 0, 1, 0}, Expected{sub, item, 2, 1},
                            Expected{section, sub, 3, 2}, Expected{typed, sub, 3, 2}}) {
    SCOPED_TRACE(e.row);
    const calc::OutlineRow& x = o[static_cast<size_t>(e.row)];
    EXPECT_TRUE(x.level());
    EXPECT_EQ(x.parent, e.parent);
    EXPECT_EQ(x.depth, e.depth);
    EXPECT_EQ(calc::OutlineLevelName(x), e.name);
  }
  EXPECT_EQ(o[static_cast<size_t>(quota)].parent, section);
  EXPECT_EQ(o[static_cast<size_t>(total)].kind, calc::OutlineRow::Closing);
  EXPECT_EQ(calc::OutlineBlockEnds(o)[static_cast<size_t>(item)], total);
}

}  // namespace
