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
  const std::string unit = vb::Trim(g.TextView(r, MainSheet::Unit));
  if (vb::Trim(g.TextView(r, MainSheet::QuotaSource)) != "安预") return;
  if (unit != "%" && unit != "％") return;
  if (Num(g, r, MainSheet::Equipment) == 99) return;
  fig.MissingEquipmentPriceList += "\r\n  " + std::to_string(fig.EquipmentCounter) + "、" +
                                   vb::Trim(g.TextView(r, MainSheet::Name)) + "  第" +
                                   std::to_string(r) + "行";
  ++fig.EquipmentCounter;
}

}  // namespace

void FormatSheetNumbers(App& app, RunFigures& fig) {
  ui::Grid& g = app.MainSheet();
  const ModPubVar& p = app.pub;
  for (int r = 1; r < g.Rows(); ++r) {
    const double q = Num(g, r, MainSheet::Quantity);
    const double mark = Num(g, r, MainSheet::AdjustState);
    if (mark != 8001 && mark != 8002 && q != 0) {
      g.SetTextMatrix(r, MainSheet::UnitPrice, CellNumberText(Num(g, r, MainSheet::Amount) / q));
    }
    for (int c : {MainSheet::Amount, MainSheet::UnitPrice}) {
      if (Num(g, r, c) == 0) g.SetTextMatrix(r, c, std::string());
    }
    g.SetTextMatrix(r, MainSheet::Amount,
                    RenderDecimals(g.TextMatrix(r, MainSheet::Amount), p.AmountDecimals, 5));
    g.SetTextMatrix(r, MainSheet::UnitPrice,
                    RenderDecimals(g.TextMatrix(r, MainSheet::UnitPrice), p.UnitPriceDecimals, 7));
    AddToReportTotal(app, r);
    CheckEquipmentPrice(g, r, fig);
  }
  if (p.ProjectKind == 1 || p.ProjectKind == 3) {
    g.SetColWidth(MainSheet::Amount, 1200);
    g.SetColWidth(MainSheet::UnitPrice, 1100);
  }
}

}  // namespace calc
