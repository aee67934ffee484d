// Budget projects: the item and totals rows of parts one to three with the
// part-three other costs, the items added behind part three, and part four
// with the total investment.

#include <cmath>
#include <vector>

#include "common/app.h"
#include "common/evaluator.h"
#include "common/mainsheet.h"
#include "common/splitters.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "project/calc_rollup.h"
#include "project/other_cost.h"

namespace calc {

namespace {

using Slots = vb::Array<double, 0, 10>;

std::string_view Cell(const ui::Grid& g, int r, int c) {
  return g.TextView(r, c);
}

const RowFacts& At(const SheetFacts& rows, int r) {
  return rows[static_cast<size_t>(r)];
}
bool IsPricedRow(const RowFacts& f) {
  return f.quotaNo > 10000 || f.unitPrice;
}
bool IsOtherCostRow(const RowFacts& f) {
  return f.adjust == 8 || f.adjust == 9;
}

enum PartIndex { kPartOne, kEquipment, kOtherCost };

Slots& PartSlots(ModPubVar& p, int part) {
  switch (part) {
    case kPartOne:
      return p.PartOneItemAmounts;
    case kEquipment:
      return p.EquipmentItemAmounts;
    default:
      return p.OtherCostItemAmounts;
  }
}

struct ItemDef {
  int rowId, part, slot, stop, limit;
};
constexpr ItemDef kItems[] = {
    {82, kPartOne, 1, 83, 20},   {83, kPartOne, 2, 84, 20},   {84, kPartOne, 3, 85, 20},
    {85, kPartOne, 4, 6, 20},    {88, kEquipment, 1, 89, 28}, {89, kEquipment, 2, 90, 28},
    {90, kEquipment, 3, 11, 28}, {93, kOtherCost, 1, 94, 28}, {94, kOtherCost, 2, 95, 28},
    {95, kOtherCost, 3, 96, 28}, {96, kOtherCost, 4, 97, 28}, {97, kOtherCost, 5, 18, 28},
};
struct TotalsDef {
  int rowId, part, items;
};
constexpr TotalsDef kTotals[] = {{6, kPartOne, 4}, {11, kEquipment, 3}, {18, kOtherCost, 5}};

const ItemDef* FindItem(long rowId) {
  for (const ItemDef& d : kItems) {
    if (d.rowId == rowId) return &d;
  }
  return nullptr;
}
const TotalsDef* FindTotals(long rowId) {
  for (const TotalsDef& d : kTotals) {
    if (d.rowId == rowId) return &d;
  }
  return nullptr;
}

double SumItem(const SheetFacts& rows, int i, const ItemDef& d) {
  double sum = 0;
  for (int j = i + 1; j < static_cast<int>(rows.size()); ++j) {
    const RowFacts& f = At(rows, j);
    if (f.rowId == d.stop || f.rowId < d.limit) break;
    const bool counts = IsPricedRow(f) || (d.part == kOtherCost && IsOtherCostRow(f));
    if (counts) sum += f.amount;
  }
  return sum;
}

double SumSlots(const Slots& s, int items) {
  double sum = 0;
  for (int k = 1; k <= items; ++k) sum += s[k];
  return sum;
}

// A formula of part three that names the part-three items; it is priced
// again once the items are known.
struct ItemFormula {
  int row;
  int slot;  // the item it belongs to
  std::string setting;
};

bool NamesPartThreeItems(const std::string& setting) {
  for (int code = 22; code <= 27; ++code) {
    if (setting.find('[' + std::to_string(code) + ']') != std::string::npos) return true;
  }
  return false;
}

// A rate row's amount on its base. A progressive row (the rate 888 with a
// band table) is costed from its bands; without a table it keeps its rate.
bool BandedAmount(const ui::Grid& g, int r, double rate, double base, double& amount) {
  if (rate != othercost::kProgressiveMark) return false;
  const othercost::BandTable t = othercost::DecodeBands(Cell(g, r, MainSheet::Combination));
  if (t.bands.empty()) return false;
  amount = othercost::BandAmount(t.bands, base);
  return true;
}
double RateAmount(const ui::Grid& g, int r, double rate, double base) {
  double amount = 0;
  return BandedAmount(g, r, rate, base, amount) ? amount : rate * base / 100;
}

// The other-cost rows under the five items of part three, from the row
// after the first item down to the part's totals row.
std::vector<ItemFormula> PricePartThreeOtherCosts(App& app, Evaluator& ev, SheetFacts& rows,
                                                  int firstItemRow) {
  ui::Grid& g = app.MainSheet();
  ModPubVar& p = app.pub;
  std::vector<ItemFormula> formulas;
  int slot = 1;
  for (int j = firstItemRow + 1; j < g.Rows(); ++j) {
    const RowFacts& f = At(rows, j);
    const ItemDef* item = FindItem(RoundedRowId(f.rowId));
    if (item && item->part == kOtherCost) slot = item->slot;
    const double mark = f.adjust;
    const std::string setting(mark == 8 || mark == 9 ? Cell(g, j, MainSheet::QuotaData) : "");
    if (mark == 8) {
      p.CurrentLine = setting;
      modpubvar::SplitQuotaLine(app);
      const double kind = vb::Val(p.LineFields[1]);
      if (kind == 1) {
        WriteAmount(g, rows, j,
                    RateAmount(g, j, vb::Val(p.LineFields[2]), p.PartOneItemAmounts[9]));
      } else if (kind == 2) {
        WriteAmount(g, rows, j, vb::Val(p.LineFields[2]));
      } else if (kind == 6) {
        const bool priced = PriceByFormula(app, ev, j, setting);
        RereadAmount(g, rows, j);
        if (priced && NamesPartThreeItems(setting)) formulas.push_back({j, slot, setting});
      }
    } else if (mark == 9) {
      PriceByList(app, j, setting);
      RereadAmount(g, rows, j);
    }
    if (f.rowId == 18) break;
  }
  return formulas;
}

// The part-three items once more, after formulas that name them have been
// priced with their values. A formula does not see its own item or the
// part's total (they would include the formula itself): those read 0.
void SettlePartThreeFormulas(App& app, Evaluator& ev, SheetFacts& rows,
                             const std::vector<ItemFormula>& formulas,
                             const std::vector<int>& itemRows, int totalsRow) {
  ui::Grid& g = app.MainSheet();
  Slots& slots = app.pub.OtherCostItemAmounts;
  // Every pass settles at least one more item of an acyclic chain.
  for (int round = 0; round < 5 && !formulas.empty(); ++round) {
    bool changed = false;
    for (const ItemFormula& f : formulas) {
      const double own = slots[f.slot], total = slots[9];
      slots[f.slot] = 0;
      slots[9] = 0;
      const std::string before(Cell(g, f.row, MainSheet::Amount));
      PriceByFormula(app, ev, f.row, f.setting);
      RereadAmount(g, rows, f.row);
      slots[f.slot] = own;
      slots[9] = total;
      if (Cell(g, f.row, MainSheet::Amount) != before) changed = true;
    }
    if (!changed) return;
    for (int i : itemRows) {
      const ItemDef& d = *FindItem(RoundedRowId(At(rows, i).rowId));
      slots[d.slot] = SumItem(rows, i, d);
      WriteAmount(g, rows, i, slots[d.slot]);
    }
    slots[9] = SumSlots(slots, 5);
    if (totalsRow > 0) WriteAmount(g, rows, totalsRow, slots[9]);
  }
}

}  // namespace

void ComputeBudgetItemAmounts(App& app, Evaluator& ev) {
  SheetFacts rows = ReadRowFacts(app.MainSheet());
  ComputeBudgetItemAmounts(app, ev, rows);
}

void ComputeBudgetItemAmounts(App& app, Evaluator& ev, SheetFacts& rows) {
  ui::Grid& g = app.MainSheet();
  ModPubVar& p = app.pub;
  for (int part : {kPartOne, kEquipment, kOtherCost}) {
    for (int k = 1; k <= 10; ++k) PartSlots(p, part)[k] = 0;
  }
  // [08] is complete before any formula reads it.
  p.WorksCostInclUnitPriceRows = 0;
  for (int i = 1; i < g.Rows(); ++i) {
    if (IsPricedRow(At(rows, i))) p.WorksCostInclUnitPriceRows += At(rows, i).amount;
  }

  std::vector<ItemFormula> formulas;
  std::vector<int> partThreeItemRows;
  int partThreeTotalsRow = 0;
  for (int i = 1; i < g.Rows(); ++i) {
    const long r = RoundedRowId(At(rows, i).rowId);
    if (const ItemDef* d = FindItem(r)) {
      if (r == 93) formulas = PricePartThreeOtherCosts(app, ev, rows, i);
      if (d->part == kOtherCost) partThreeItemRows.push_back(i);
      Slots& s = PartSlots(p, d->part);
      s[d->slot] = SumItem(rows, i, *d);
      WriteAmount(g, rows, i, s[d->slot]);
    }
    if (const TotalsDef* t = FindTotals(r)) {
      Slots& s = PartSlots(p, t->part);
      s[9] = SumSlots(s, t->items);
      WriteAmount(g, rows, i, s[9]);
      if (t->part == kOtherCost) partThreeTotalsRow = i;
    }
  }
  for (const TotalsDef& t : kTotals) {
    Slots& s = PartSlots(p, t.part);
    s[9] = SumSlots(s, t.items);
  }
  SettlePartThreeFormulas(app, ev, rows, formulas, partThreeItemRows, partThreeTotalsRow);
}

// ---- Items after part three ----

namespace {

bool IsEmptyRow(const RowFacts& f) {
  return !f.partText && !f.itemText && !f.sectionText && f.quotaNo == 0;
}

bool IsCountedRow(const RowFacts& f) {
  return f.unitPrice || IsOtherCostRow(f) || f.quotaNo > 10000;
}

void SumItemsAfterPartThreePass(ui::Grid& g, SheetFacts& rows, int pass) {
  const int last = g.Rows() - 1;
  auto isItem = [&](int r) { return pass == 1 ? At(rows, r).partText : At(rows, r).itemText; };
  auto endsBefore = [&](int j) {
    const RowFacts& f = At(rows, j);
    const bool level = f.partText || (pass == 2 && f.itemText);
    return level || IsEmptyRow(f) || j == last;
  };
  bool active = false;
  double sum = 0;
  int i = 1;
  while (i <= last) {
    int k = i;
    if (active && isItem(i) && At(rows, i).adjust == 0 && !At(rows, i).unitPrice) {
      for (int j = i + 1; j <= last; ++j) {
        if (endsBefore(j)) {
          WriteAmount(g, rows, i, sum);
          sum = 0;
          k = j - 1;
          break;
        }
        if (IsCountedRow(At(rows, j))) sum += At(rows, j).amount;
      }
    }
    const double rid = At(rows, k).rowId;
    if (rid == 97) active = true;
    if (rid == 21) break;
    i = k + 1;
  }
}

}  // namespace

void SumItemsAfterPartThree(App& app) {
  SheetFacts rows = ReadRowFacts(app.MainSheet());
  SumItemsAfterPartThree(app, rows);
}

void SumItemsAfterPartThree(App& app, SheetFacts& rows) {
  ui::Grid& g = app.MainSheet();
  SumItemsAfterPartThreePass(g, rows, 1);
  SumItemsAfterPartThreePass(g, rows, 2);
}

// ---- Part four and total investment ----

void PricePartFour(App& app, Evaluator& ev) {
  SheetFacts rows = ReadRowFacts(app.MainSheet());
  PricePartFour(app, ev, rows);
}

void PricePartFour(App& app, Evaluator& ev, SheetFacts& rows) {
  ui::Grid& g = app.MainSheet();
  ModPubVar& p = app.pub;
  const double S = p.EquipmentItemAmounts[9] + p.PartOneItemAmounts[9] + p.OtherCostItemAmounts[9];
  vb::Array<double, 0, 35> preset;

  for (int i = 1; i < g.Rows(); ++i) {
    const long r = RoundedRowId(At(rows, i).rowId);
    const double mark = At(rows, i).adjust;
    const bool priced = (mark == 8 || mark == 9) && r >= 21 && r <= 23;
    const std::string setting(priced ? Cell(g, i, MainSheet::QuotaData) : "");
    if (mark == 8 && r >= 21 && r <= 23) {
      p.CurrentLine = setting;
      modpubvar::SplitQuotaLine(app);
      const double kind = vb::Val(p.LineFields[1]);
      const double rate = vb::Val(p.LineFields[2]);
      if (kind == 1) {
        double amount = 0;
        const double base = r == 23 ? p.PartOneItemAmounts[1] : S;
        if (BandedAmount(g, i, rate, base, amount)) {
          // costed from its bands
        } else if (r == 22) {
          double years = vb::Val(p.LineFields[3]);
          if (years <= 1) years = 1;
          amount = S * (std::pow(1 + rate / 100, years) - 1);
        } else {
          amount = base * rate / 100;
        }
        WriteAmount(g, rows, i, amount);
      } else if (kind == 2) {
        WriteAmount(g, rows, i, rate);
      } else if (kind == 6) {
        PriceByFormula(app, ev, i, setting);
        RereadAmount(g, rows, i);
      }
    }
    if (mark == 9 && r >= 21 && r <= 23) {
      PriceByList(app, i, setting);
      RereadAmount(g, rows, i);
    }
    if (r >= 1 && r <= 30) preset[r] = At(rows, i).amount;
  }

  const bool finalRow = g.Rows() > 1 && At(rows, g.Rows() - 1).rowId == 25;
  const double full = S + preset[21] + preset[22] + preset[23];
  for (int i = 1; i < g.Rows(); ++i) {
    const long r = RoundedRowId(At(rows, i).rowId);
    if (r == 19) WriteAmount(g, rows, i, S);
    if (r == 20) WriteAmount(g, rows, i, preset[22] + preset[21]);
    if (r == 24) WriteAmount(g, rows, i, finalRow ? S : full);
    if (r == 25 && finalRow) WriteAmount(g, rows, i, full);
  }
}

}  // namespace calc
