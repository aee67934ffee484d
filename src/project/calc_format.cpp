// The last pass over the sheet: unit prices from amounts, zero cells
// emptied, money columns rendered with the project's decimals.

#include "app/app.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "project/calc_rollup.h"

namespace calc {

namespace {

double Num(const ui::Grid& g, int r, int c) {
  return vb::Val(g.TextView(r, c));
}

void CheckEquipmentPrice(const ui::Grid& g, int r, RunFigures& fig) {
  if (vb::TrimView(g.TextView(r, MainSheet::QuotaSource)) != "安预") return;
  const std::string_view unit = vb::TrimView(g.TextView(r, MainSheet::Unit));
  if (unit != "%" && unit != "％") return;
  if (Num(g, r, MainSheet::Equipment) == 99) return;
  fig.MissingEquipmentPriceList += "\r\n  " + std::to_string(fig.EquipmentCounter) + "、" +
                                   vb::Trim(g.TextView(r, MainSheet::Name)) + "  第" +
                                   std::to_string(r) + "行";
  ++fig.EquipmentCounter;
}

// The money cells of row r: the unit price from the amount, zeros emptied,
// then both rendered with the project's decimals. Each step reads the text
// of the step before, as the cells would give it; the cells are written
// once, or as far as the steps got when one of them fails.
void FormatRow(App& app, int r) {
  ui::Grid& g = app.MainSheet();
  const ModPubVar& p = app.pub;
  std::string amount(g.TextView(r, MainSheet::Amount));
  std::string unit(g.TextView(r, MainSheet::UnitPrice));
  const auto write = [&] {
    g.SetRowCells(r, {{MainSheet::Amount, amount}, {MainSheet::UnitPrice, unit}});
  };
  try {
    const double q = Num(g, r, MainSheet::Quantity);
    const double mark = Num(g, r, MainSheet::AdjustState);
    if (mark != 8001 && mark != 8002 && q != 0) unit = CellNumberText(vb::Val(amount) / q);
    if (vb::Val(amount) == 0) amount.clear();
    if (vb::Val(unit) == 0) unit.clear();
    amount = RenderDecimals(amount, p.AmountDecimals, 5);
    unit = RenderDecimals(unit, p.UnitPriceDecimals, 7);
  } catch (const std::exception&) {
    write();
    throw;
  }
  write();
}

}  // namespace

void FormatSheetNumbers(App& app, RunFigures& fig) {
  ui::Grid& g = app.MainSheet();
  const ModPubVar& p = app.pub;
  for (int r = 1; r < g.Rows(); ++r) {
    FormatRow(app, r);
    AddToReportTotal(app, r);
    CheckEquipmentPrice(g, r, fig);
  }
  if (p.ProjectKind == 1 || p.ProjectKind == 3) {
    g.SetColWidth(MainSheet::Amount, 1200);
    g.SetColWidth(MainSheet::UnitPrice, 1100);
  }
}

}  // namespace calc
