#include "analysis/row_analysis.h"

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "project/calc_rollup.h"
#include "project/calc_row.h"

namespace analysis {

namespace {

// The costing works with this quantity where a row has none.
constexpr double kZeroQuantity = 0.000000001;

double CellValue(const std::string& text) {
  return vb::Val(text);
}

// Amount and unit price by the costing pass's rules, each figure passing
// through its cell text as the sheet's own do.
void SheetFigures(const App& app, double total, double q, RowAnalysis& out) {
  const ModPubVar& p = app.pub;
  std::string amount = calc::NumberText(total);
  if (q != 0) {
    const std::string rounded =
        calc::NumberText(calc::RoundUnitPrice(total / q, p.UnitPriceDecimals));
    if (p.AmountFromRoundedPrice == 1) {
      amount = calc::NumberText(CellValue(rounded) * q);
      amount = calc::NumberText(calc::RoundAmount(CellValue(amount), p.AmountDecimals));
    }
  }
  std::string unit;
  if (q != 0) {
    unit = calc::CellNumberText(CellValue(amount) / q);
  } else {
    unit = calc::NumberText(CellValue(amount) / kZeroQuantity);
    amount = calc::NumberText(0);
  }
  if (CellValue(amount) == 0) amount.clear();
  if (CellValue(unit) == 0) unit.clear();
  out.amountText = calc::RenderDecimals(amount, p.AmountDecimals, 5);
  out.unitPriceText = calc::RenderDecimals(unit, p.UnitPriceDecimals, 7);
}

}  // namespace

std::optional<RowAnalysis> AnalyseRow(App& app, int row) {
  ModPubVar& p = app.pub;
  const ui::Grid& g = app.MainSheet();
  if (row < 1 || row >= g.Rows()) return std::nullopt;
  if (vb::Val(g.TextView(row, MainSheet::QuotaNo)) <= 10000) return std::nullopt;
  RowAnalysis out;
  out.row = row;
  out.quantity = vb::Val(g.TextView(row, MainSheet::Quantity));
  // The report of the calculation keeps the mix check of its own last row.
  frmzhuct& main = app.Frmzhuct();
  const int mixCode = main.UnadjustedMixCode;
  calc::SetRowSectionMultipliers(app, row);
  out.labourMultiplier = p.LabourMultiplier;
  out.materialMultiplier = p.MaterialMultiplier;
  out.machineMultiplier = p.MachineMultiplier;
  p.CostingRow = vb::CInt16(row);
  calc::Gcjafjs(app);
  out.labour = p.RowCostLabour;
  out.material = p.RowCostMaterial;
  out.machine = p.RowCostMachine;
  out.lines = {0,
               p.RowCostQuotaBase,
               p.RowCostDirectWorks,
               p.RowCostMeasures,
               p.RowCostSiteExpenses,
               p.RowCostQuotaDirect,
               p.RowCostDirectTotal,
               p.RowCostIndirect,
               p.RowCostAddedFee,
               p.RowCostProfit,
               p.RowCostTax,
               p.RowCostTotal};
  for (int i = 1; i <= 6; ++i) out.rates[i] = p.RowFeeRates[i];
  SheetFigures(app, p.RowCostTotal, out.quantity, out);
  main.UnadjustedMixCode = mixCode;
  return out;
}

std::string RowFigureText(const App& app, double value) {
  if (value == 0) return {};
  return calc::RenderDecimals(calc::CellNumberText(value), app.pub.AmountDecimals, 5);
}

std::string UnitFigureText(const App& app, double value, double quantity) {
  const double share = value / (quantity != 0 ? quantity : kZeroQuantity);
  if (share == 0) return {};
  return calc::RenderDecimals(calc::CellNumberText(share), app.pub.UnitPriceDecimals, 7);
}

}  // namespace analysis
