#include "analysis/row_analysis.h"

#include <utility>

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
  auto [amount, unit] = calc::CostedSheetFigures(p, p.RowCostTotal, out.quantity);
  out.amountText = std::move(amount);
  out.unitPriceText = std::move(unit);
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
