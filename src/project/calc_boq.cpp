// Bills of quantities: the summary rows at the end of the sheet, the total
// as the bill prints it and the tender figures.

#include "common/app.h"
#include "common/evaluator.h"
#include "common/mainsheet.h"
#include "common/splitters.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "project/calc_rollup.h"

namespace calc {

namespace {

std::string_view Cell(const ui::Grid& g, int r, int c) {
  return g.TextView(r, c);
}
double Num(const ui::Grid& g, int r, int c) {
  return vb::Val(g.TextView(r, c));
}
double Amount(const ui::Grid& g, int r) {
  return Num(g, r, MainSheet::Amount);
}
void SetAmount(ui::Grid& g, int r, double v) {
  g.SetTextMatrix(r, MainSheet::Amount, CellNumberText(v));
}

bool IsUnitPriceRow(const ui::Grid& g, int r) {
  return vb::TrimView(Cell(g, r, MainSheet::AdjustState)) == "DJ";
}
bool IsPricedRow(const ui::Grid& g, int r) {
  return IsUnitPriceRow(g, r) || Num(g, r, MainSheet::QuotaNo) > 10000;
}

void ChapterTotal(App& app, RunFigures& fig) {
  ui::Grid& g = app.MainSheet();
  ModPubVar& p = app.pub;
  p.WorksCostInclUnitPriceRows = 0;
  double chapters = 0;
  for (int i = 1; i < g.Rows(); ++i) {
    if (Num(g, i, MainSheet::RowId) == 8) {
      SetAmount(g, i, chapters);
      fig.SheetBillTotal = Amount(g, i);
      return;
    }
    if (IsPricedRow(g, i)) p.WorksCostInclUnitPriceRows += Amount(g, i);
    if (!vb::Trim(Cell(g, i, MainSheet::PartNo)).empty()) chapters += Amount(g, i);
  }
}

void FormulaAndListRows(App& app, Evaluator& ev) {
  ui::Grid& g = app.MainSheet();
  ModPubVar& p = app.pub;
  for (int i = 1; i < g.Rows(); ++i) {
    const double mark = Num(g, i, MainSheet::AdjustState);
    const std::string setting(Cell(g, i, MainSheet::QuotaData));
    if (mark == 8) {
      p.CurrentLine = setting;
      modpubvar::SplitQuotaLine(app);
      if (vb::Val(p.LineFields[1]) == 6) PriceByFormula(app, ev, i, setting);
    }
    if (mark == 9) PriceByList(app, i, setting);
  }
}

void SummaryRows(App& app, RunFigures& fig) {
  ui::Grid& g = app.MainSheet();
  ModPubVar& p = app.pub;
  // The summary rows add the amounts as the sheet shows them.
  const auto Amount = [&](const ui::Grid& grid, int r) {
    return ShownAmount(calc::Amount(grid, r), p.AmountDecimals);
  };
  for (int i = 1; i < g.Rows(); ++i) {
    const double rid = Num(g, i, MainSheet::RowId);
    if (rid == 10) SetAmount(g, i, Amount(g, i - 2) - Amount(g, i - 1));
    if (rid == 11) SetAmount(g, i, Amount(g, i + 1) + Amount(g, i + 2) + Amount(g, i + 3));
    if (rid == 15 && !Cell(g, i, MainSheet::AdjustState).empty()) {
      p.CurrentLine = Cell(g, i, MainSheet::AdjustState);
      modpubvar::SplitQuotaLine(app);
      const double kind = vb::Val(p.LineFields[1]);
      const double value = vb::Val(p.LineFields[2]);
      if (kind == 1) SetAmount(g, i, value);
      if (kind == 2) SetAmount(g, i, Amount(g, i - 5) * value / 100);
    }
    if (rid == 16) {
      SetAmount(g, i, Amount(g, i - 1) + Amount(g, i - 5) + Amount(g, i - 8));
      fig.SheetTenderPrice = Amount(g, i);
    }
  }
}

}  // namespace

void ComputeBillSummaryRows(App& app, Evaluator& ev, RunFigures& fig) {
  fig.SheetBillTotal = 0;
  fig.SheetTenderPrice = 0;
  ui::Grid& g = app.MainSheet();
  if (app.pub.ProjectKind != 3 || g.Rows() < 2) return;
  const double lastId = Num(g, g.Rows() - 1, MainSheet::RowId);
  if (lastId == 16) {
    ChapterTotal(app, fig);
    FormulaAndListRows(app, ev);
    SummaryRows(app, fig);
  } else if (lastId == 8) {
    ChapterTotal(app, fig);
  }
}

// ---- The bill as it prints ----

void AddToReportTotal(App& app, int r) {
  const ui::Grid& g = app.MainSheet();
  if (app.pub.ProjectKind != 3 || r > g.Rows() - 2) return;
  const double q = Num(g, r, MainSheet::Quantity);
  const double value = q != 0 ? q * Num(g, r, MainSheet::UnitPrice) : Amount(g, r);
  const bool beforeQuota = Num(g, r + 1, MainSheet::QuotaNo) >= 10000;
  const bool levelItem =
      (!Cell(g, r, MainSheet::PartNo).empty() || !Cell(g, r, MainSheet::ItemNo).empty() ||
       !Cell(g, r, MainSheet::SectionNo).empty()) &&
      beforeQuota;
  // A row is one bill item however many of the tests it passes.
  if (levelItem || IsUnitPriceRow(g, r)) app.pub.ReportTotal += value;
}

void AddInsuranceToBillTotal(App& app, int r, RunFigures& fig) {
  const ui::Grid& g = app.MainSheet();
  const double mark = Num(g, r, MainSheet::AdjustState);
  // The premium the insurance pass priced the row at: one figure.
  if (mark == 8001 || mark == 8002) fig.ReportBillTotal += Amount(g, r);
}

void CloseBillFigures(App& app, RunFigures& fig) {
  fig.TenderPrice = RoundBillYuan(fig.ReportBillTotal + fig.SheetTenderPrice - fig.SheetBillTotal);
  ui::Grid& g = app.MainSheet();
  const int last = g.Rows() - 1;
  // The tender price goes only into a closing summary row: in any other
  // row this column holds the row's price overrides.
  const double lastId = Num(g, last, MainSheet::RowId);
  if (last >= 1 && (lastId == 16 || lastId == 8)) {
    g.SetTextMatrix(last, MainSheet::BudgetPrice, CellNumberText(fig.TenderPrice));
  }
}

}  // namespace calc
