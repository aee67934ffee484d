// Order of the project-level passes, the outline roll-ups, the insurance
// items, the free table and the pieces the passes share.

#include "project/calc_rollup.h"

#include <cmath>

#include "common/app.h"
#include "common/evaluator.h"
#include "common/formula_refs.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "common/splitters.h"
#include "platform/grid.h"
#include "platform/to_integer.h"
#include "platform/vb.h"
#include "project/calc_row.h"

namespace {

std::string_view Cell(const ui::Grid& g, int r, int c) {
  return g.TextView(r, c);
}
double Num(const ui::Grid& g, int r, int c) {
  return vb::Val(g.TextView(r, c));
}

bool IsUnitPriceRow(const ui::Grid& g, int r) {
  return vb::TrimView(Cell(g, r, MainSheet::AdjustState)) == "DJ";
}

// A row with nothing in it but its identifier and line number.
bool IsBlankRow(const ui::Grid& g, int r) {
  for (int c = 0; c < g.Cols(); ++c) {
    if (c == MainSheet::RowId || c == MainSheet::SerialNo) continue;
    if (!vb::TrimView(g.TextView(r, c)).empty()) return false;
  }
  return true;
}

}  // namespace

void RunProjectPasses(App& app) {
  ModPubVar& p = app.pub;
  Evaluator ev(p.EvalResultText);
  calc::RunFigures fig;

  calc::SheetFacts rows = calc::ReadRowFacts(app.MainSheet(), p.AmountDecimals);
  if (p.ProjectKind == 3) calc::PriceBillItems(app, rows);
  calc::RollUpLevel(app, 3, rows);
  calc::PriceInsuranceItems(app, rows);
  calc::RollUpLevel(app, 2, rows);
  calc::RollUpLevel(app, 1, rows);
  if (p.ProjectKind == 3 && p.ProjectSubKind == 88) {
    calc::FinishFreeTable(app);
    rows = calc::ReadRowFacts(app.MainSheet(), p.AmountDecimals);  // it may change the rows
  }
  if (p.ProjectKind == 1) {
    calc::ComputeBudgetItemAmounts(app, ev, rows);
    calc::SumItemsAfterPartThree(app, rows);
    calc::PricePartFour(app, ev, rows);
  }
  calc::ComputeBillSummaryRows(app, ev, fig);

  p.ReportTotal = 0;
  fig.MissingEquipmentPriceList = " 三）、未设置设备原价的行有：";
  fig.EquipmentCounter = 1;
  calc::FormatSheetNumbers(app, fig, rows);
  calc::WriteCalcReport(app, fig, app.Frmzhuct().UnadjustedMixList, rows);
}

namespace calc {

// ---- Building blocks ----

std::string CellNumberText(double value) {
  return NumberText(value);
}

long RoundedRowId(std::string_view text) {
  return RoundedRowId(vb::Val(text));
}
long RoundedRowId(double value) {
  // No row has the identifier 0.
  return vb::ToInteger<long>(std::nearbyint(value)).value_or(0);
}

double ShownAmount(double value, int decimals) {
  if (decimals < 0 || decimals > 5 || value == 0) return value;
  // The rendering of the value's number text: Format takes a value at the
  // 15 digits of that text, so the value is rendered as it is.
  return vb::Val(vb::Format(value, DecimalsPattern(decimals, 5)));
}

SheetFacts ReadRowFacts(const ui::Grid& g, int amountDecimals) {
  SheetFacts rows;
  rows.resize(static_cast<size_t>(g.Rows()));
  rows.amountDecimals = amountDecimals;
  for (int r = 0; r < g.Rows(); ++r) {
    RowFacts& f = rows[static_cast<size_t>(r)];
    f.rowId = Num(g, r, MainSheet::RowId);
    f.quotaNo = Num(g, r, MainSheet::QuotaNo);
    f.adjust = Num(g, r, MainSheet::AdjustState);
    f.amount = ShownAmount(Num(g, r, MainSheet::Amount), amountDecimals);
    f.unitPrice = IsUnitPriceRow(g, r);
    const std::string_view part = Cell(g, r, MainSheet::PartNo),
                           item = Cell(g, r, MainSheet::ItemNo),
                           section = Cell(g, r, MainSheet::SectionNo);
    f.part = !part.empty();
    f.item = !item.empty();
    f.section = !section.empty();
    f.partText = !vb::TrimView(part).empty();
    f.itemText = !vb::TrimView(item).empty();
    f.sectionText = !vb::TrimView(section).empty();
  }
  return rows;
}

std::string DecimalsPattern(int n, int maxDecimals) {
  if (n < 0 || n > maxDecimals) return {};
  return n > 0 ? "###0." + std::string(static_cast<size_t>(n), '0') : "###0";
}

std::string RenderDecimals(const std::string& text, int n, int maxDecimals) {
  const std::string pattern = DecimalsPattern(n, maxDecimals);
  if (pattern.empty() || text.empty()) return text;
  return vb::Format(vb::Val(text), pattern);
}

double RoundToFen(double value) {
  return vb::Int(value * 100 + 0.5) / 100;
}
double RoundToYuan(double value) {
  return vb::Int(value + 0.5);
}
double RoundBillYuan(double value) {
  return vb::Int(value + 0.50001);
}
double AllRiskPremium(double reportTotal, double perMille) {
  return vb::Int(reportTotal * perMille / 10 + 0.50001) / 100;
}

bool PriceByFormula(App& app, Evaluator& ev, int row, const std::string& setting) {
  ui::Grid& g = app.MainSheet();
  ModPubVar& p = app.pub;
  // A setting too short to hold a formula is an empty formula: it fails to
  // evaluate like any other bad formula instead of ending the calculation.
  p.CurrentLine = vb::Trim(vb::Mid(vb::Trim(setting), 3));
  p.FormulaRow = static_cast<int16_t>(row);
  modpubvar::SubstituteFeeCodes(app);
  ev.Evaluate(p.CurrentLine, false);
  if (ev.Error() != Evaluator::NoError) {
    app.host.MsgBox('[' + vb::Trim(Cell(g, row, MainSheet::Name)) + "]  " + p.EvalResultText,
                    ui::MsgButtons::OK, ui::MsgIcon::Information, "信息提示");
    return false;
  }
  const double value = vb::Val(p.EvalResultText);
  g.SetTextMatrix(row, MainSheet::Amount, value != 0 ? CellNumberText(value) : std::string());
  return true;
}

void PriceByList(App& app, int row, const std::string& setting) {
  ModPubVar& p = app.pub;
  p.CurrentLine = setting;
  modpubvar::SplitLine200(app);
  for (int k = 1; k <= 200; ++k) {
    if (p.LineFields[k] == "合计") {
      // A total beyond the 200 fields is a failure of the run.
      app.MainSheet().SetTextMatrix(row, MainSheet::Amount,
                                    CellNumberText(vb::Val(p.LineFields[k + 2])));
      return;
    }
  }
}

// ---- Level roll-ups ----

namespace {

struct LevelRules {
  int level;
  bool bill;
  bool presetStop(const RowFacts& f) const { return !bill && f.rowId <= 97; }
  bool head(const RowFacts& f) const {
    // Priced already: a bill's item by its quota rows, a unit-price row by
    // its own price, an insurance row by its setting, wherever a window or
    // an import put it.
    if (f.billItem || f.unitPrice || f.insurance()) return false;
    switch (level) {
      case 3:
        return f.section;
      case 2:
        return f.item;
      default:
        return f.part;
    }
  }
  bool counted(const RowFacts& f) const {
    // A bill's item counts as one line; its quota rows are in it.
    const bool leaf = (f.quota() && !f.covered) || f.unitPrice || f.insurance() || f.billItem;
    switch (level) {
      case 3:
        return f.quota() && !f.covered;
      case 2:
        return !f.part && !f.item && leaf;
      default:
        return !f.part && leaf;
    }
  }
  bool ends(const RowFacts& f) const {
    switch (level) {
      case 3:
        return f.part || f.item || f.section || presetStop(f);
      case 2:
        return f.part || f.item || presetStop(f);
      default:
        return f.part || presetStop(f);
    }
  }
};

}  // namespace

void WriteAmount(ui::Grid& g, SheetFacts& rows, int r, double value) {
  const std::string text = CellNumberText(value);
  g.SetTextMatrix(r, MainSheet::Amount, text);
  rows[static_cast<size_t>(r)].amount = ShownAmount(vb::Val(text), rows.amountDecimals);
}

void RereadAmount(const ui::Grid& g, SheetFacts& rows, int r) {
  rows[static_cast<size_t>(r)].amount =
      ShownAmount(Num(g, r, MainSheet::Amount), rows.amountDecimals);
}

ItemFigures BillItemFigures(const ModPubVar& p, double shown, double unrounded, double q) {
  // Rows so small that their amounts show as nothing still price the item:
  // an item of 0.001 m3 keeps its unit price.
  const double amount = shown == 0 ? unrounded : shown;
  if (q == 0) return {0, amount};
  const double unit = vb::Val(RenderDecimals(NumberText(amount / q), p.UnitPriceDecimals, 7));
  return {unit, q * unit};
}

void PriceBillItems(App& app, SheetFacts& rows) {
  ui::Grid& g = app.MainSheet();
  const ModPubVar& p = app.pub;
  const int last = g.Rows() - 1;
  const auto price = [&](int r, double shown, double unrounded) {
    const double q = Num(g, r, MainSheet::Quantity);
    WriteAmount(g, rows, r, BillItemFigures(p, shown, unrounded, q).amount);
  };
  for (int r = 1; r <= last; ++r) {
    RowFacts& head = rows[static_cast<size_t>(r)];
    // A unit-price row is an item priced by its own unit price, as shown.
    if (head.unitPrice) {
      const double amount = Num(g, r, MainSheet::Amount);
      price(r, amount, amount);
      continue;
    }
    if (!head.level() || head.quota() || head.insurance()) continue;
    int j = r + 1;
    double sum = 0, unrounded = 0;
    for (; j <= last && rows[static_cast<size_t>(j)].quota(); ++j) {
      sum += rows[static_cast<size_t>(j)].amount;
      unrounded += Num(g, j, MainSheet::Amount);
    }
    // An item ends at the next level row, a row that holds nothing (the free
    // table's rows after its last item) or the end: anything else in its
    // block (a preset row) makes it an ordinary heading.
    if (j == r + 1 || (j <= last && !rows[static_cast<size_t>(j)].level() && !IsBlankRow(g, j)))
      continue;
    head.billItem = true;
    for (int k = r + 1; k < j; ++k) rows[static_cast<size_t>(k)].covered = true;
    price(r, sum, unrounded);
  }
}

void RollUpLevel(App& app, int level) {
  SheetFacts rows = ReadRowFacts(app.MainSheet());
  RollUpLevel(app, level, rows);
}

void RollUpLevel(App& app, int level, SheetFacts& rows) {
  ui::Grid& g = app.MainSheet();
  const LevelRules rules{level, app.pub.ProjectKind == 3};
  const int last = g.Rows() - 1;
  const auto at = [&](int r) -> const RowFacts& { return rows[static_cast<size_t>(r)]; };
  int r = 1;
  while (r <= last) {
    if (!rules.head(at(r)) || r == last) {
      ++r;
      continue;
    }
    double sum = 0;
    int j = r + 1;
    for (; j <= last; ++j) {
      if (rules.counted(at(j))) sum += at(j).amount;
      if (rules.ends(at(j)) || j == last) break;
    }
    WriteAmount(g, rows, r, sum);
    r = j;  // the row that ended the block may head the next one
  }
}

// ---- Insurance items ----

void PriceInsuranceItems(App& app) {
  SheetFacts rows = ReadRowFacts(app.MainSheet());
  PriceInsuranceItems(app, rows);
}

void PriceInsuranceItems(App& app, SheetFacts& rows) {
  if (app.pub.ProjectKind != 3) return;
  ui::Grid& g = app.MainSheet();
  // The works: each item as priced, the quota rows of no item, the unit-price rows.
  double works = 0;
  for (int r = 1; r < g.Rows(); ++r) {
    const RowFacts& f = rows[static_cast<size_t>(r)];
    if ((f.quota() && !f.covered) || f.unitPrice || f.billItem) works += f.amount;
  }
  for (int r = 1; r < g.Rows(); ++r) {
    const double mark = rows[static_cast<size_t>(r)].adjust;
    if (mark == 8001)
      WriteAmount(g, rows, r, AllRiskPremium(works, Num(g, r, MainSheet::Quantity)));
    if (mark == 8002) {
      const std::string s(Cell(g, r, MainSheet::Quantity));
      const long k = s.empty() ? 0 : vb::InStr(s, "×");
      if (k > 0) {
        const double insured = vb::Val(vb::Left(s, k - 1));
        const double rate = vb::Val(vb::Mid(s, k + 1));
        WriteAmount(g, rows, r, insured * rate / 1000);
      }
    }
  }
}

// ---- Free table ----

namespace {

// A row after the last named one is still kept when it holds anything
// beyond its identifier and the unit price derived here: dropping it would
// lose what the user typed.
bool HoldsData(const ui::Grid& g, int r) {
  for (int c = 0; c < g.Cols(); ++c) {
    if (c == MainSheet::RowId || c == MainSheet::UnitPrice) continue;
    if (!g.TextView(r, c).empty()) return true;
  }
  return false;
}

}  // namespace

void FinishFreeTable(App& app) {
  ui::Grid& g = app.MainSheet();
  int lastUsed = 1;
  for (int i = 1; i < g.Rows(); ++i) {
    const double q = Num(g, i, MainSheet::Quantity);
    if (q != 0) {
      g.SetTextMatrix(i, MainSheet::UnitPrice, CellNumberText(Num(g, i, MainSheet::Amount) / q));
    }
    for (int c : {MainSheet::Amount, MainSheet::UnitPrice, MainSheet::EstimateAmount}) {
      if (Num(g, i, c) == 0) g.SetTextMatrix(i, c, std::string());
    }
    if (HoldsData(g, i)) lastUsed = i + 1;
  }
  g.SetColWidth(MainSheet::MeasureRate, 0);
  g.SetColWidth(MainSheet::SiteRate, 0);
  g.SetColWidth(MainSheet::IndirectRate, 0);
  g.SetColWidth(MainSheet::Amount, 1200);
  g.SetColWidth(MainSheet::UnitPrice, 1000);
  if (lastUsed == g.Rows()) {
    g.SetRows(lastUsed + 1);
    g.SetRowHeight(lastUsed, app.pub.RowHeightSetting);
  }
  if (g.Rows() > lastUsed) g.SetRows(lastUsed + 1);
}

}  // namespace calc
