// The placement table: where each kind of row may stand, asked of the sheet a
// change would leave; and the rows of a sheet that stand where it forbids,
// which are the rows the calculation empties.

#include "project/placement.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "calc_sheet_fixture.h"
#include "project/calc_row.h"

namespace {

namespace S = MainSheet;
using placement::Change;
using placement::RowCells;
using placement::Rule;

class PlacementTable : public CalcSheetFixture {
 protected:
  // Rows by a short word: "项", "目", "节" (add "DJ" or an insurance code
  // after a blank), "定额", "空", or "preset N" for a preset row N.
  void Build(const std::vector<std::string>& words) {
    sheet().SetRows(1);
    for (const std::string& w : words) AddWord(w);
  }
  int AddWord(const std::string& w) {
    SheetRow row;
    row.rowId = std::to_string(nextId_++);
    const std::string head = w.substr(0, w.find(' '));
    const std::string tail = w.find(' ') == std::string::npos ? "" : w.substr(w.find(' ') + 1);
    if (head == "项") row.part = "第一项";
    if (head == "目") row.item = "1";
    if (head == "节") row.section = "1";
    if (head == "定额") row.quotaNo = "12003";
    if (head == "preset") {
      row.rowId = tail;
      row.name = "预设";
    } else {
      row.adjust = tail;
    }
    row.name += w;
    return Add(row);
  }
  static RowCells Level(const std::string& w) {
    RowCells c;
    if (w == "项") c.part = "第一项";
    if (w == "目") c.item = "1";
    if (w == "节") c.section = "1";
    return c;
  }
  static RowCells WithAdjust(RowCells c, std::string adjust) {
    c.adjust = std::move(adjust);
    return c;
  }
  placement::Refusal Ask(const Change& c, int kind = 1) {
    return placement::Check(c, kind, kind == 88 ? 88 : 0);
  }
};

// Each case: the sheet, the change, and what the table says.
TEST_F(PlacementTable, RefusesARowWhereItsKindMayNotStand) {
  const RowCells quota = RowCells::Quota("18003");
  const std::string budget = placement::kLevelUnderUnitPriceBudget;
  struct Case {
    const char* what;
    int kind;
    std::vector<std::string> rows;
    std::function<void(Change&)> change;
    Rule rule;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"a quota right under a 单价乘数量 目",
       1,
       {"项", "目 DJ", "目"},
       [&](Change& c) { c.Insert(3, quota); },
       Rule::QuotaUnderUnitPrice,
       placement::kQuotaUnderUnitPrice},
      {"a quota after an empty row of the block",
       1,
       {"项", "目 DJ", "空", "目"},
       [&](Change& c) { c.Insert(4, quota); },
       Rule::QuotaUnderUnitPrice,
       placement::kQuotaUnderUnitPrice},
      {"a quota under a 节 in the block of a 目",
       1,
       {"项", "目 DJ", "节", "目"},
       [&](Change& c) { c.Insert(4, quota); },
       Rule::QuotaUnderUnitPrice,
       placement::kQuotaUnderUnitPrice},
      {"a quota under the next 目",
       1,
       {"项", "目 DJ", "目"},
       [&](Change& c) { c.Insert(4, quota); },
       Rule::None,
       ""},
      {"a quota under the next 节 after a 单价乘数量 节",
       1,
       {"项", "节 DJ", "节"},
       [&](Change& c) { c.Insert(4, quota); },
       Rule::None,
       ""},
      {"a budget's preset row ends the block",
       1,
       {"项", "目 DJ", "preset 6"},
       [&](Change& c) { c.Insert(4, quota); },
       Rule::None,
       ""},
      {"a bill's preset row does not",
       3,
       {"项", "目 DJ", "preset 8"},
       [&](Change& c) { c.Insert(4, quota); },
       Rule::QuotaUnderUnitPrice,
       placement::kQuotaUnderUnitPrice},
      {"a 单价乘数量 row pasted over quota rows",
       1,
       {"项", "定额", "定额"},
       [&](Change& c) { c.Insert(2, WithAdjust(Level("节"), "DJ")); },
       Rule::QuotaUnderUnitPrice,
       placement::kUnitPriceOverRows},
      {"a 单价乘数量 节 in the block of a 单价乘数量 目",
       1,
       {"项", "目 DJ"},
       [&](Change& c) { c.Insert(3, WithAdjust(Level("节"), "DJ")); },
       Rule::PricedUnderUnitPrice,
       budget},
      {"an insurance row in the block of a 单价乘数量 章",
       3,
       {"项 DJ"},
       [&](Change& c) { c.Insert(2, WithAdjust(Level("节"), "8001")); },
       Rule::PricedUnderUnitPrice,
       placement::kLevelUnderUnitPriceBill},
      {"an insurance code means nothing in a budget",
       1,
       {"项 DJ"},
       [&](Change& c) { c.Insert(2, WithAdjust(Level("节"), "8001")); },
       Rule::None,
       ""},
      {"a plain lower level in the block",
       1,
       {"项", "目 DJ"},
       [&](Change& c) { c.Insert(3, Level("节")); },
       Rule::None,
       ""},
      {"a level row holding a quota number",
       1,
       {"项"},
       [&](Change& c) {
         RowCells r = Level("节");
         r.quotaNo = "18003";
         c.Insert(2, r);
       },
       Rule::QuotaInLevelRow,
       placement::kQuotaInLevelRow},
      {"a quota into a preset row",
       1,
       {"项", "preset 20"},
       [&](Change& c) {
         RowCells r = RowCells::Of(sheet(), 2);
         r.quotaNo = "18003";
         c.Replace(2, r);
       },
       Rule::QuotaInPresetRow,
       placement::kQuotaInPresetRow},
      {"a quota into a row without an identifier",
       1,
       {"项", "preset 0"},
       [&](Change& c) {
         RowCells r = RowCells::Of(sheet(), 2);
         r.quotaNo = "18003";
         c.Replace(2, r);
       },
       Rule::QuotaInPresetRow,
       placement::kQuotaInPresetRow},
      {"an old quota under a 单价乘数量 row stops nothing elsewhere",
       1,
       {"项", "目 DJ", "定额", "目"},
       [&](Change& c) { c.Insert(5, quota); },
       Rule::None,
       ""},
      {"nor a row added beside it",
       1,
       {"项", "目 DJ", "定额"},
       [&](Change& c) { c.Insert(4, RowCells{}); },
       Rule::None,
       ""},
      {"a quota row moved under a 单价乘数量 row",
       1,
       {"项", "目 DJ", "目", "定额"},
       [&](Change& c) { c.Move(4, 3); },
       Rule::QuotaUnderUnitPrice,
       placement::kQuotaUnderUnitPrice},
      {"a 目 taken out from between a 单价乘数量 目 and quotas",
       1,
       {"项", "目 DJ", "目", "定额"},
       [&](Change& c) { c.Remove(3, 3); },
       Rule::QuotaUnderUnitPrice,
       placement::kQuotaUnderUnitPrice},
      {"a whole section taken out",
       1,
       {"项", "目 DJ", "目", "定额", "目"},
       [&](Change& c) { c.Remove(3, 4); },
       Rule::None,
       ""},
      {"a quota right below a row marked 单价乘数量 without a level",
       1,
       {"项", "空 DJ"},
       [&](Change& c) { c.Insert(3, quota); },
       Rule::QuotaBelowUnitPriceMark,
       placement::kQuotaUnderUnitPrice},
      {"but not one row further",
       1,
       {"项", "空 DJ", "空"},
       [&](Change& c) { c.Insert(4, quota); },
       Rule::None,
       ""},
      {"a free table keeps the same table",
       88,
       {"目 DJ", "空"},
       [&](Change& c) { c.Insert(3, quota); },
       Rule::QuotaUnderUnitPrice,
       placement::kQuotaUnderUnitPrice},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    pub().ProjectKind = static_cast<int16_t>(k.kind == 88 ? 3 : k.kind);
    Build(k.rows);
    Change c(sheet());
    k.change(c);
    const placement::Refusal no = placement::Check(c, pub().ProjectKind, k.kind == 88 ? 88 : 0);
    EXPECT_EQ(no.rule, k.rule);
    EXPECT_EQ(no.message, k.message);
  }
}

TEST_F(PlacementTable, AChangeReadsAsTheSheetItWouldLeave) {
  Build({"项", "目", "定额", "定额"});
  Change c(sheet());
  c.Insert(3, RowCells::Quota("1")).Remove(1, 1).Move(1, 4);
  ASSERT_EQ(c.Rows(), 5);
  std::vector<std::string> got;
  for (int r = 1; r < c.Rows(); ++r) got.push_back(c.At(r).quotaNo + c.At(r).item);
  EXPECT_EQ(got, (std::vector<std::string>{"1", "12003", "12003", "1"}));
  EXPECT_FALSE(c.At(1).rowId.has_value());  // the inserted row gets its identifier later
  EXPECT_EQ(c.At(4).rowId, Cell(2, S::RowId));
}

TEST_F(PlacementTable, FindingsNameEveryRowStandingWhereTheTableForbids) {
  pub().ProjectKind = 3;
  Build({"项", "目 DJ", "定额", "节", "定额", "节 8002", "目", "定额", "节 DJ", "定额"});
  sheet().SetTextMatrix(7, S::QuotaNo, "12003");  // the 目 holds a quota number
  const std::vector<placement::Finding> found = placement::Findings(sheet(), 3, 0);
  std::vector<std::pair<int, Rule>> got;
  for (const auto& f : found) got.push_back({f.row, f.rule});
  EXPECT_EQ(got, (std::vector<std::pair<int, Rule>>{{3, Rule::QuotaUnderUnitPrice},
                                                    {5, Rule::QuotaUnderUnitPrice},
                                                    {6, Rule::PricedUnderUnitPrice},
                                                    {7, Rule::QuotaInLevelRow},
                                                    {10, Rule::QuotaUnderUnitPrice}}));
}

// The table's 单价乘数量 blocks are the calculation's: over sheets made from
// a seed, the quota rows the table finds under such a row are exactly those
// whose amounts the unit-price pass empties.
TEST_F(PlacementTable, ItsBlocksAreTheOnesTheCalculationEmpties) {
  const char* kinds[] = {"项",   "目",   "节",   "项 DJ", "目 DJ",    "节 DJ",
                         "定额", "定额", "定额", "空",    "preset 6", "preset 0"};
  for (int project : {1, 3}) {
    pub().ProjectKind = static_cast<int16_t>(project);
    for (unsigned seed = 1; seed <= 300; ++seed) {
      std::mt19937 rng(seed);
      std::uniform_int_distribution<size_t> pick(0, std::size(kinds) - 1);
      std::vector<std::string> rows;
      for (int i = 0; i < 14; ++i) rows.push_back(kinds[pick(rng)]);
      Build(rows);
      for (int r = 1; r < sheet().Rows(); ++r) {
        sheet().SetTextMatrix(r, S::Amount, "7");
        sheet().SetTextMatrix(r, S::QuotaSource, "2");
        sheet().SetTextMatrix(r, S::Quantity, "3");
      }
      std::set<int> table;
      for (const auto& f : placement::Findings(sheet(), project, 0))
        if (f.rule == Rule::QuotaUnderUnitPrice) table.insert(f.row);
      calc::PriceUnitPriceRows(app());
      std::set<int> emptied;
      for (int r = 1; r < sheet().Rows(); ++r)
        if (MainSheet::IsQuotaRow(sheet(), r) && Cell(r, S::Amount).empty()) emptied.insert(r);
      ASSERT_EQ(table, emptied) << "project " << project << " seed " << seed;
    }
  }
}

// A level row put in where the unit-price pass would empty it is in a block,
// and one it would leave is not: over sheets made from a seed.
TEST_F(PlacementTable, ALevelRowIsInABlockWhereTheCalculationEmptiesIt) {
  const char* kinds[] = {"项",   "目",   "节", "项 DJ", "目 DJ",    "节 DJ",
                         "定额", "定额", "空", "空",    "preset 6", "preset 0"};
  const char* levels[] = {"项", "目", "节"};
  for (int project : {1, 3}) {
    pub().ProjectKind = static_cast<int16_t>(project);
    for (unsigned seed = 1; seed <= 300; ++seed) {
      std::mt19937 rng(seed);
      std::uniform_int_distribution<size_t> pick(0, std::size(kinds) - 1);
      std::vector<std::string> rows;
      for (int i = 0; i < 10; ++i) rows.push_back(kinds[pick(rng)]);
      const int at = std::uniform_int_distribution<int>(1, 11)(rng);
      const std::string level = levels[std::uniform_int_distribution<size_t>(0, 2)(rng)];
      Build(rows);
      const bool inBlock =
          placement::InUnitPriceBlock(Change(sheet()).Insert(at, Level(level)), project, 0);
      rows.insert(rows.begin() + (at - 1), level);
      Build(rows);
      sheet().SetTextMatrix(at, S::Amount, "7");
      calc::PriceUnitPriceRows(app());
      ASSERT_EQ(inBlock, Cell(at, S::Amount).empty())
          << "project " << project << " seed " << seed << " row " << at << " " << level;
    }
  }
}

}  // namespace
