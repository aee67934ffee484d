#include "report/budget/cost_figures.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "common/app.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "project/calc_row.h"
#include "project/fee_charges.h"
#include "project/sheet_outline.h"
#include "report/budget/cost_walk.h"
#include "report/report_kit.h"

namespace report {

namespace {

using Row = std::array<double, kCostParts>;

double Amount(const ui::Grid& s, int r) {
  return vb::Val(s.TextView(r, MainSheet::Amount));
}

// A figure as the table's cent text of it reads back: a whole number of
// cents below 10^12 is itself, a larger one keeps the 15 digits shown, so
// that every sum adds what the table shows.
double Shown(double x) {
  const double cents = Round2(x);
  if (std::isfinite(cents) && std::fabs(cents) < 1e12) return cents;
  return vb::Val(Round2Text(x));
}

// The deepest level number of a row's level bits, 0 for none.
int Deepest(unsigned char bits) {
  return bits & 4 ? 3 : bits & 2 ? 2 : bits & 1 ? 1 : 0;
}

// 合计 less everything before 尾差: what the parts shown leave.
void SetRest(Row& x) {
  double parts = 0;
  for (int k = kPartDirect; k < kPartRest; ++k)
    if (k != kPartQuotaDirect) parts += x[k];
  x[kPartRest] = Shown(x[kPartTotal] - parts);
}

// A costed row: its chain in cents, the subtotals the sums of those cents.
Row CostedRow(const ModPubVar& p, double quantity) {
  Row x{};
  x[kPartBase] = Shown(p.RowCostQuotaBase);
  const calc::DirectWorksSplit works = calc::SplitDirectWorks(p);
  x[kPartLabour] = Shown(works.labour);
  x[kPartMaterial] = Shown(works.material);
  x[kPartMachine] = Shown(works.machine);
  x[kPartWorks] = Shown(x[kPartLabour] + x[kPartMaterial] + x[kPartMachine]);
  x[kPartMeasures] = Shown(p.RowCostMeasures);
  x[kPartSite] = Shown(p.RowCostSiteExpenses);
  x[kPartDirect] = Shown(x[kPartWorks] + x[kPartMeasures] + x[kPartSite]);
  x[kPartQuotaDirect] = Shown(p.RowCostQuotaDirect);
  x[kPartIndirect] = Shown(p.RowCostIndirect);
  x[kPartProfit] = Shown(p.RowCostProfit);
  x[kPartUnpriced] = Shown(p.RowCostUnpricedMaterial);
  x[kPartTax] = Shown(p.RowCostTax);
  // A formula of its own charges the added fee only where it says so.
  const bool added = p.FeeMethod != 8 || p.CustomFeeBases[11] >= 3;
  x[kPartAdded] = added ? Shown(p.RowCostAddedFee) : 0;
  if (calc::ChargedStageFactor(p) != 1)
    x[kPartStage] =
        Shown(p.RowCostTotal - (p.RowCostIndirect + p.RowCostDirectTotal + p.RowCostAddedFee +
                                p.RowCostProfit + p.RowCostUnpricedMaterial + p.RowCostTax));
  x[kPartTotal] = vb::Val(calc::CostedSheetFigures(p, p.RowCostTotal, quantity).amount);
  SetRest(x);
  return x;
}

// How the costing charged the row just costed, in the rules of its chain.
CostCharge ChargeOf(App& app, int r, const Row& x) {
  const ModPubVar& p = app.pub;
  CostCharge c;
  c.labourBase = Round2(p.RowCostLabour);
  c.measureRate = p.RowFeeRates[1];
  c.indirectRate = p.RowFeeRates[3];
  c.worksMeasures = x[kPartMeasures];
  if (p.FeeMethod == 8) {
    const int e = p.CustomFeeBases[7];
    c.indirectBase = e == 2   ? Round2(p.RowCostQuotaDirect)
                     : e == 3 ? Round2(p.RowCostDirectTotal)
                              : 0;
    return c;
  }
  const calc::RowInputs in = calc::ReadInstallKind(app, r);
  if (in.kind == calc::InstallKind::Ordinary) {
    c.indirectBase = Round2(p.RowCostQuotaDirect);
    return c;
  }
  c.indirectOnLabour = true;
  c.indirectBase = c.labourBase;
  if (in.kind != calc::InstallKind::Unpriced && in.m7 != 0) {
    c.labourMeasureRate = in.m7;
    c.worksMeasures = Round2((c.measureRate - in.m7) * p.RowCostQuotaBase / 100);
    c.labourMeasures = x[kPartMeasures] - c.worksMeasures;
  }
  return c;
}

// The preset totals and the RowIds they add: the budget's parts, the
// bill's chapters (level rows, RowId 0 here).
struct PresetTotal {
  double id, from, to;
};
constexpr PresetTotal kBudgetTotals[] = {{6, 82, 85}, {11, 88, 90}, {18, 93, 97}};

}  // namespace

int CostTableEnd(const App& app) {
  const ui::Grid& s = const_cast<App&>(app).MainSheet();
  const auto& p = app.pub;
  const int rows = s.Rows();
  if (p.ProjectKind == 3 && p.ProjectSubKind == 88) return rows - 1;
  const double stop = p.ProjectKind == 3 ? 9 : 19;
  for (int r = 1; r + 1 < rows; ++r)
    if (vb::Val(s.TextView(r + 1, MainSheet::RowId)) == stop) return r;
  return rows - 1;
}

CostFigures ComputeCostFigures(App& app, int last, int* at) {
  const ui::Grid& s = app.MainSheet();
  const ModPubVar& p = app.pub;
  const bool bill = p.ProjectKind == 3;
  CostFigures f;
  f.lines = std::max(last + 1, 0);
  const size_t n = static_cast<size_t>(f.lines);
  f.rows.assign(n, Row{});
  f.costed.assign(n, 0);
  f.charges.assign(n, CostCharge{});
  f.children.assign(n, {});
  f.levels.assign(n, 0);
  f.quota.assign(n, 0);
  std::vector<unsigned char> own(n, 0);
  QuotaRowCosting costing(app);
  // Each row's place as the calculation rolls it up.
  f.outline = calc::ReadOutline(s, bill, last);
  const std::vector<calc::OutlineRow>& outline = f.outline;
  for (int r = 1; r <= last; ++r) {
    if (at) *at = r;
    f.levels[r] = LevelBits(s, r);
    f.quota[r] = IsQuotaRowFrom10000(s, r);
    if (f.quota[r] && IsQuotaRowAbove10000(s, r) && Amount(s, r) != 0) {
      costing.Cost(r);
      f.costed[r] = 1;
      f.rows[r] = CostedRow(p, vb::Val(s.TextView(r, MainSheet::Quantity)));
      f.charges[r] = ChargeOf(app, r, f.rows[r]);
    }
    if (const int parent = outline[static_cast<size_t>(r)].parent; parent > 0)
      f.children[static_cast<size_t>(parent)].push_back(r);
  }
  // The rows priced by their own amount: "DJ" rows (the quota rows under
  // them were emptied by F5), insurance rows, and level rows with an amount
  // and nothing under them.
  for (int r = 1; r <= last; ++r) {
    if (f.quota[r]) continue;
    const bool unitPrice = vb::TrimView(s.TextView(r, MainSheet::AdjustState)) == "DJ";
    const double mark = vb::Val(s.TextView(r, MainSheet::AdjustState));
    const bool insurance = mark == 8001 || mark == 8002;
    if (unitPrice) f.children[r].clear();
    if (f.children[r].empty() && (f.levels[r] || unitPrice || insurance)) {
      own[r] = 1;
      f.rows[r][kPartOwn] = f.rows[r][kPartTotal] = Amount(s, r);
    }
  }
  // Level rows over their children, the deepest first: each part the sum
  // of the parts shown under it, 合计 the sheet's amount (a bill's item:
  // quantity × unit price), 尾差 what is left.
  const auto sumChildren = [&](int r) {
    Row& x = f.rows[r];
    for (int c : f.children[r])
      for (int k = 0; k < kPartRest; ++k) x[k] += f.rows[c][k];
    for (int k = 0; k < kPartRest; ++k) x[k] = Shown(x[k]);
    x[kPartTotal] = Amount(s, r);
    SetRest(x);
  };
  for (int r = last; r >= 1; --r)
    if (!f.quota[r] && !own[r] && !f.children[r].empty()) sumChildren(r);
  // The preset totals over their items, after them. Only a total looks
  // back over the rows before it, each RowId read once.
  std::vector<double> ids;
  for (int r = 1; r <= last; ++r) {
    if (f.levels[r] || f.quota[r]) continue;
    const double id = vb::Val(s.TextView(r, MainSheet::RowId));
    std::vector<int>& items = f.children[r];
    items.clear();
    const bool total = bill ? id == 8
                            : std::any_of(std::begin(kBudgetTotals), std::end(kBudgetTotals),
                                          [id](const PresetTotal& t) { return t.id == id; });
    if (total && ids.empty()) {
      ids.resize(n);
      for (int i = 1; i <= last; ++i) ids[i] = vb::Val(s.TextView(i, MainSheet::RowId));
    }
    for (int i = 1; total && i < r; ++i) {
      const double k = ids[i];
      if (bill ? (id == 8 && Deepest(f.levels[i]) == 1) : false) items.push_back(i);
      for (const PresetTotal& t : kBudgetTotals)
        if (!bill && id == t.id && k >= t.from && k <= t.to) items.push_back(i);
    }
    if (!items.empty()) {
      sumChildren(r);
    } else if (Amount(s, r) != 0) {
      f.rows[r][kPartOwn] = f.rows[r][kPartTotal] = Amount(s, r);
    }
  }
  for (const Row& x : f.rows)
    for (int k = 0; k < kCostParts; ++k) f.any[k] = f.any[k] || (x[k] != 0 && Round2(x[k]) != 0);
  return f;
}

}  // namespace report
