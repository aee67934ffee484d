#include "analysis/reverse_lookup.h"

#include <algorithm>

#include "analysis/total_adjust.h"
#include "common/app.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "report/row_statistics.h"

namespace analysis {

namespace {

bool IsLevelRow(const ui::Grid& g, int r) {
  if (vb::Val(g.TextView(r, MainSheet::QuotaNo)) >= 10000) return false;
  for (int c : {MainSheet::PartNo, MainSheet::ItemNo, MainSheet::SectionNo}) {
    if (!vb::Trim(g.TextView(r, c)).empty()) return true;
  }
  return false;
}

}  // namespace

std::vector<ResourceUse> FindResourceUse(App& app, int code) {
  std::vector<ResourceUse> out;
  if (code < 1 || code > 10000) return out;
  const ModPubVar& p = app.pub;
  const ui::Grid& g = app.MainSheet();
  SectionMultipliers m;
  report::RowResourceQuantities tally;
  report::RowTallyInputs in;
  in.labourFactor = p.LabourFactor;
  in.machineFactor = p.MachineFactor;
  in.basePrice = [&p](int c) {
    return c >= 0 && c <= ModPubVar::CodeHi ? p.ResourceBudgetPrice[c] : 0.0;
  };
  for (int r = 1; r < g.Rows(); ++r) {
    if (IsLevelRow(g, r)) {
      m = ReadSectionMultipliers(app, r);
      continue;
    }
    if (vb::Val(g.TextView(r, MainSheet::QuotaNo)) <= 10000) continue;
    in.quantity = g.TextMatrix(r, MainSheet::Quantity);
    in.quotaQuantity = g.TextMatrix(r, MainSheet::QuotaQuantity);
    in.adjustState = g.TextMatrix(r, MainSheet::AdjustState);
    in.quotaData = g.TextMatrix(r, MainSheet::QuotaData);
    in.labourMultiplier = m.labour;
    in.materialMultiplier = m.material;
    in.machineMultiplier = m.machine;
    report::TallyRow(in, tally);
    const auto& codes = tally.FilledCodes();
    if (std::find(codes.begin(), codes.end(), code) != codes.end()) out.push_back({r, tally[code]});
  }
  return out;
}

}  // namespace analysis
