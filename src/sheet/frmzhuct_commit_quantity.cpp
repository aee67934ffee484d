// Numbers typed into a row: quantities and their formulas, fee categories,
// and amounts or unit prices that fix a row's price.

#include <cmath>
#include <string>

#include "common/app.h"
#include "common/evaluator.h"
#include "common/formula_refs.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "common/splitters.h"
#include "platform/grid.h"
#include "platform/host.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "project/placement.h"

namespace {

constexpr long kMissingReferenceColour = 255 + 217 * 256 + 217 * 65536;  // RGB(255, 217, 217)

bool IsFormula(const std::string& trimmed) {
  return trimmed.starts_with("=") || trimmed.starts_with("＝");
}

// The setting a new formula gets: tons to three places, the rest to two.
std::string DefaultDigits(const ui::Grid& g, int r) {
  const std::string unit = vb::Trim(g.TextMatrix(r, MainSheet::Unit));
  return unit == "吨" || unit == "t" || unit == "T" ? "3位" : "2位";
}

double RoundQuantity(double v, const std::string& digits) {
  return modpubvar::RoundFormulaQuantity(v, digits);
}

// Number text with a "0" before the point of a value between 0 and 1.
std::string QuantityText(double v) {
  std::string t = vb::CStr(v);
  if (v > 0 && v < 1) t = "0" + t;
  return t;
}

}  // namespace

void frmzhuct::CommitQuantityEntry(int r) {
  auto& p = app.pub;
  ui::Grid& g = VSFlexGrid1.grid;
  const std::string t = vb::Trim(g.TextMatrix(r, MainSheet::Quantity));
  if (t.empty()) return;
  if (!IsFormula(t)) {
    g.SetTextMatrix(r, MainSheet::QuantityFormula, "");
    return;
  }
  const std::string e = vb::Mid(vb::Trim(modpubvar::WithAsciiOperators(t)), 2);
  p.CurrentLine = e;
  modpubvar::SubstituteGridReferences(app);
  Evaluator& ev = SheetEvaluator();
  const double v = ev.Evaluate(p.CurrentLine, false);
  if (ev.Error() != Evaluator::NoError) {
    // The quantity the row had stays; the formula it had stays too.
    app.host.MsgBox(p.EvalResultText, ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
    std::string before;
    if (LastEdit.row == r && LastEdit.col == MainSheet::Quantity) before = LastEdit.before;
    // A formula opened for editing is no quantity: its stored formula is.
    if (IsFormula(vb::Trim(before)) && !StoredFormulaQuantity(r, before)) before.clear();
    g.SetTextMatrix(r, MainSheet::Quantity, before);
    return;
  }
  if (vb::Trim(FormulaDigits).empty()) FormulaDigits = DefaultDigits(g, r);
  g.SetTextMatrix(r, MainSheet::QuantityFormula, e + ": " + vb::Trim(FormulaDigits));
  g.SetTextMatrix(r, MainSheet::Quantity, QuantityText(RoundQuantity(v, FormulaDigits)));
}

bool frmzhuct::StoredFormulaQuantity(int r, std::string& quantity) {
  auto& p = app.pub;
  ui::Grid& g = VSFlexGrid1.grid;
  const std::string stored = g.TextMatrix(r, MainSheet::QuantityFormula);
  if (vb::Trim(stored).empty()) return false;
  const long colon = vb::InStr(stored, ":");
  std::string digits = colon > 0 ? vb::Trim(vb::Mid(stored, colon + 1)) : "";
  if (digits.empty()) digits = DefaultDigits(g, r);
  p.CurrentLine = colon > 0 ? vb::Left(stored, colon - 1) : stored;
  modpubvar::SubstituteGridReferences(app);
  Evaluator& ev = SheetEvaluator();
  const double v = ev.Evaluate(p.CurrentLine, false);
  if (ev.Error() != Evaluator::NoError) return false;
  const double q = RoundQuantity(v, digits);
  quantity = q == 0 ? std::string() : QuantityText(q);
  return true;
}

void frmzhuct::RefreshQuantityCell(int r) {
  ui::Grid& g = VSFlexGrid1.grid;
  // A command that writes many quantities refreshes the formulas once itself.
  if (FormulaRefreshHeld == 0) Subsxjss();
  const std::string& t = g.TextMatrix(r, MainSheet::Quantity);
  g.SetTextMatrix(r, MainSheet::Quantity,
                  MainSheet::IsQuotaRow(g, r) ? QuantityText(vb::Val(t)) : vb::Trim(t));
  if (vb::Val(g.TextMatrix(r, MainSheet::Quantity)) == 0)
    g.SetTextMatrix(r, MainSheet::Quantity, "");
}

void frmzhuct::Subsxjss() {
  auto& p = app.pub;
  ui::Grid& g = VSFlexGrid1.grid;
  ui::Trap(app.host, "在刷新计算式时出错，请再试试。", [&] {
    std::string firstError;
    for (int r = 1; r < g.Rows(); ++r) {
      const std::string formula = vb::Trim(g.TextMatrix(r, MainSheet::QuantityFormula));
      if (formula.empty()) {
        // A removed formula takes its mark with it.
        if (g.CellBackColor(r, MainSheet::Quantity) == kMissingReferenceColour)
          g.SetCellBackColor(r, MainSheet::Quantity, 0);
        continue;
      }
      if (vb::InStr(formula, "[") == 0) continue;
      // A formula that does not evaluate leaves the quantity it had.
      std::string q;
      if (StoredFormulaQuantity(r, q)) {
        g.SetTextMatrix(r, MainSheet::Quantity, q);
      } else if (firstError.empty()) {
        firstError = p.EvalResultText;
      }
      const long back = g.CellBackColor(r, MainSheet::Quantity);
      if (p.ReferenceMissing == 1) {
        g.SetCellBackColor(r, MainSheet::Quantity, kMissingReferenceColour);
      } else if (back == kMissingReferenceColour) {
        g.SetCellBackColor(r, MainSheet::Quantity, 0);
      }
    }
    if (!firstError.empty())
      app.host.MsgBox(firstError, ui::MsgButtons::OK, ui::MsgIcon::Information, "信息提示");
  });
}

void frmzhuct::CommitFeeCategory(int r) {
  auto& p = app.pub;
  ui::Grid& g = VSFlexGrid1.grid;
  const double v = vb::Val(g.TextMatrix(r, MainSheet::FeeCategory));
  if (v >= 0 && v <= 29) {
    const int c = vb::CInt16(v);
    const std::string& name = p.FeeCategoryNames[c];
    g.SetTextMatrix(r, MainSheet::FeeCategory, vb::Trim(name).empty() ? "" : name);
    g.SetTextMatrix(r, MainSheet::MeasureRate, vb::CStr(p.FeeRateTable(c, 1)));
    g.SetTextMatrix(r, MainSheet::SiteRate, vb::CStr(p.FeeRateTable(c, 2)));
    g.SetTextMatrix(r, MainSheet::IndirectRate, vb::CStr(p.FeeRateTable(c, 3)));
  } else {
    for (int c : {MainSheet::FeeCategory, MainSheet::MeasureRate, MainSheet::SiteRate,
                  MainSheet::IndirectRate})
      g.SetTextMatrix(r, c, "");
  }
  if (p.ShowFeeRatesOnPopup == 0) {
    g.SetColWidth(MainSheet::MeasureRate, 800);
    g.SetColWidth(MainSheet::IndirectRate, 800);
  }
}

void frmzhuct::CommitAmountEntry(int r, int col) {
  auto& p = app.pub;
  ui::Grid& g = VSFlexGrid1.grid;
  auto text = [&](int c) -> std::string { return g.TextMatrix(r, c); };
  auto set = [&](int c, std::string v) { g.SetTextMatrix(r, c, std::move(v)); };
  const double rowId = vb::Val(text(MainSheet::RowId));
  const bool levelRow = !vb::Trim(text(MainSheet::PartNo)).empty() ||
                        !vb::Trim(text(MainSheet::ItemNo)).empty() ||
                        !vb::Trim(text(MainSheet::SectionNo)).empty();
  const bool unitPriceRow = rowId > 80 && levelRow;
  const bool otherCostRow = rowId >= 3 && rowId <= 49 && col == MainSheet::Amount &&
                            p.ProjectKind != 3 &&
                            vb::Trim(StatusBar1.Panels(2).Text()) == "双击设置其他费";
  if (!unitPriceRow && !otherCostRow) return;

  // The whole expression counts, not only its leading number.
  Evaluator& ev = SheetEvaluator();
  const double x =
      ev.Evaluate(vb::Mid(modpubvar::WithAsciiOperators(vb::Trim(text(col))), 2), false);
  if (ev.Error() != Evaluator::NoError) {
    app.host.MsgBox(p.EvalResultText, ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
    if (LastEdit.row == r && LastEdit.col == col) set(col, LastEdit.before);
    return;
  }

  if (otherCostRow && !unitPriceRow) {
    set(MainSheet::Amount, vb::CStr(x));
    set(MainSheet::QuotaData, "2," + vb::Trim(vb::CStr(vb::Val(text(MainSheet::Amount)))));
    set(MainSheet::AdjustState, "8");
    set(MainSheet::AdjustNote, "已设置");
    return;
  }

  // Priced as a whole, the row empties the rows of its block.
  placement::RowCells asWhole = placement::RowCells::Of(g, r);
  asWhole.adjust = "DJ";
  if (const placement::Refusal no = placement::Check(
          placement::Change(g).Replace(r, std::move(asWhole)), p.ProjectKind, p.ProjectSubKind)) {
    app.host.MsgBox(no.message, ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
    if (LastEdit.row == r && LastEdit.col == col) set(col, LastEdit.before);
    return;
  }

  if (vb::Val(text(MainSheet::Quantity)) == 0) set(MainSheet::Quantity, vb::CStr(1));
  const double quantity = vb::Val(text(MainSheet::Quantity));
  if (col == MainSheet::Amount) {
    set(MainSheet::Amount, vb::CStr(x));
    set(MainSheet::UnitPrice, vb::CStr(vb::Val(text(MainSheet::Amount)) / quantity));
  } else {
    set(MainSheet::UnitPrice, vb::CStr(x));
    set(MainSheet::Amount, vb::CStr(vb::Val(text(MainSheet::UnitPrice)) * quantity));
  }
  set(MainSheet::AdjustState, "DJ");
  set(MainSheet::AdjustNote, "数×单");
  set(MainSheet::QuotaSource, vb::Trim(text(MainSheet::UnitPrice)));
  if (vb::Val(text(MainSheet::Substitution)) == 1) {
    // The setting keeps its first four fields and follows the new unit price.
    p.CurrentLine = text(MainSheet::Substitution);
    modpubvar::SplitQuotaLine(app);
    std::string setting;
    for (int i = 1; i <= 4; ++i) setting += vb::Trim(vb::CStr(vb::Val(p.LineFields[i]))) + ",";
    set(MainSheet::Substitution, setting + vb::Trim(text(MainSheet::UnitPrice)));
  }
}
