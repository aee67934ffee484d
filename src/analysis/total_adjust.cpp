#include "analysis/total_adjust.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "common/app.h"
#include "common/mainsheet.h"
#include "items/fee_rates.h"
#include "platform/grid.h"
#include "platform/typed_number.h"
#include "platform/vb.h"
#include "project/calc_row.h"

namespace analysis {

namespace {

constexpr int kLastAdjustedCode = 1000;
constexpr int kLastCategory = 35;
constexpr int kAdjusted = 66;
constexpr int kNotAdjusted = 1;

std::vector<std::string> CommaFields(const std::string& line) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    const size_t at = line.find(',', start);
    out.push_back(line.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return out;
    start = at + 1;
  }
}

// The category's three rates, as the project file's reader takes them.
void SetRatesFromLine(ModPubVar& p, int c) {
  const std::vector<std::string> f = CommaFields(p.FeeCategoryRateLines[c]);
  auto field = [&](size_t i) { return i <= f.size() ? vb::Val(f[i - 1]) : 0.0; };
  p.FeeRateTable(c, 1) = field(7);
  p.FeeRateTable(c, 2) = field(11);
  p.FeeRateTable(c, 3) = field(14);
}

// A cell of the sheet as it stood before the rates were written.
struct RateCell {
  int row, col;
  std::string text;
};

// The quota rows carry their category's rates, and the costing reads them
// there. `written` gets what each cell held.
void RefreshRowRates(App& app, std::vector<RateCell>* written = nullptr) {
  const ModPubVar& p = app.pub;
  ui::Grid& g = app.MainSheet();
  for (int r = 1; r < g.Rows(); ++r) {
    if (!MainSheet::IsQuotaRow(g, r)) continue;
    const double category = vb::Val(g.TextView(r, MainSheet::FeeCategory));
    if (category <= 0 || category > kLastCategory + 0.5) continue;
    const int c = vb::CInt16(category);
    int k = 1;
    for (int col : {MainSheet::MeasureRate, MainSheet::SiteRate, MainSheet::IndirectRate}) {
      const std::string text = calc::NumberText(p.FeeRateTable(c, k++));
      if (g.TextView(r, col) == text) continue;
      if (written) written->push_back({r, col, g.TextMatrix(r, col)});
      g.SetTextMatrix(r, col, text);
    }
  }
}

// A scaled figure that no Double holds ends the adjustment.
double Scaled(double value, double factor) {
  const double v = value * factor;
  if (!std::isfinite(v)) throw vb::RuntimeError("scaled figure out of range");
  return v;
}

// What an adjustment changes, put back when it cannot finish: a save never
// writes prices scaled and rates not, nor the kept values of a half.
class AdjustmentState {
 public:
  explicit AdjustmentState(App& app)
      : app_(app),
        priceFactor_(app.pub.TotalAdjustPriceFactor),
        rateFactor_(app.pub.TotalAdjustRateFactor),
        priceState_(app.pub.TotalAdjustPriceState),
        rateState_(app.pub.TotalAdjustRateState) {
    const ModPubVar& p = app.pub;
    for (int c = 0; c <= ModPubVar::CodeHi; ++c) {
      prices_.push_back(p.ResourceBudgetPrice[c]);
      keptPrices_.push_back(p.TotalAdjustSavedPrices[c]);
    }
    for (int c = 0; c <= kLastCategory; ++c) {
      lines_.push_back(p.FeeCategoryRateLines[c]);
      keptRates_.push_back(p.TotalAdjustSavedRates[c]);
      for (int k = 1; k <= 3; ++k) rates_.push_back(p.FeeRateTable(c, k));
    }
  }
  std::vector<RateCell>* Cells() { return &cells_; }
  void Restore() {
    ModPubVar& p = app_.pub;
    p.TotalAdjustPriceFactor = priceFactor_;
    p.TotalAdjustRateFactor = rateFactor_;
    p.TotalAdjustPriceState = priceState_;
    p.TotalAdjustRateState = rateState_;
    for (int c = 0; c <= ModPubVar::CodeHi; ++c) {
      p.ResourceBudgetPrice[c] = prices_[static_cast<size_t>(c)];
      p.TotalAdjustSavedPrices[c] = keptPrices_[static_cast<size_t>(c)];
    }
    for (int c = 0; c <= kLastCategory; ++c) {
      const auto i = static_cast<size_t>(c);
      p.FeeCategoryRateLines[c] = lines_[i];
      p.TotalAdjustSavedRates[c] = keptRates_[i];
      for (int k = 1; k <= 3; ++k)
        p.FeeRateTable(c, k) = rates_[i * 3 + static_cast<size_t>(k - 1)];
    }
    ui::Grid& g = app_.MainSheet();
    for (auto it = cells_.rbegin(); it != cells_.rend(); ++it)
      if (it->row < g.Rows()) g.SetTextMatrix(it->row, it->col, it->text);
  }

 private:
  App& app_;
  double priceFactor_, rateFactor_;
  int16_t priceState_, rateState_;
  std::vector<double> prices_, keptPrices_, rates_;
  std::vector<std::string> lines_, keptRates_;
  std::vector<RateCell> cells_;
};

bool IsLevelRow(const ui::Grid& g, int r) {
  if (vb::Val(g.TextView(r, MainSheet::QuotaNo)) >= 10000) return false;
  for (int c : {MainSheet::PartNo, MainSheet::ItemNo, MainSheet::SectionNo}) {
    if (!vb::Trim(g.TextView(r, c)).empty()) return true;
  }
  return false;
}

bool AdjustPrices(ModPubVar& p, double factor) {
  const bool keepAll = p.TotalAdjustPriceState != kAdjusted;
  bool changed = false;
  for (int c = 1; c <= kLastAdjustedCode; ++c) {
    double& kept = p.TotalAdjustSavedPrices[c];
    // A code priced after the last adjustment is kept as it is now.
    if (keepAll || kept <= 0) kept = p.ResourceBudgetPrice[c];
    if (kept <= 0) continue;
    const double scaled = Scaled(kept, factor);
    changed = changed || p.ResourceBudgetPrice[c] != scaled;
    p.ResourceBudgetPrice[c] = scaled;
  }
  // A coefficient of 1 leaves the state: what an earlier adjustment kept
  // stays kept, and 恢复 still brings it back.
  const int16_t state = factor != 1 ? kAdjusted : p.TotalAdjustPriceState;
  changed = changed || p.TotalAdjustPriceFactor != factor || p.TotalAdjustPriceState != state;
  p.TotalAdjustPriceFactor = factor;
  p.TotalAdjustPriceState = state;
  return changed;
}

bool AdjustRates(ModPubVar& p, double factor) {
  const bool keepAll = p.TotalAdjustRateState != kAdjusted;
  bool changed = false;
  for (int c = 1; c <= kLastCategory; ++c) {
    std::string& kept = p.TotalAdjustSavedRates[c];
    if (keepAll || kept.empty()) kept = p.FeeCategoryRateLines[c];
    if (kept.empty()) continue;
    const std::string scaled = ScaledRateLine(kept, factor);
    changed = changed || p.FeeCategoryRateLines[c] != scaled;
    p.FeeCategoryRateLines[c] = scaled;
    SetRatesFromLine(p, c);
  }
  const int16_t state = factor != 1 ? kAdjusted : p.TotalAdjustRateState;
  changed = changed || p.TotalAdjustRateFactor != factor || p.TotalAdjustRateState != state;
  p.TotalAdjustRateFactor = factor;
  p.TotalAdjustRateState = state;
  return changed;
}

}  // namespace

std::optional<double> ReadCoefficient(const std::string& text) {
  if (!ui::NumberHeld(text)) return std::nullopt;
  const std::optional<double> v = vb::WholeDecimal(text);
  if (!v || !(*v > 0)) return std::nullopt;
  return v;
}

std::string ScaledRateLine(const std::string& line, double factor) {
  if (factor == 1) return line;  // the kept line itself, as the user wrote it
  std::string out;
  bool first = true;
  for (const std::string& f : CommaFields(line)) {
    if (!first) out += ',';
    first = false;
    out += vb::Trim(f).empty() ? f : items::ShortNumber(Scaled(vb::Val(f), factor));
  }
  return out;
}

bool AdjustTotalPrice(App& app, double priceFactor, double rateFactor) {
  ModPubVar& p = app.pub;
  AdjustmentState before(app);
  try {
    const bool prices = AdjustPrices(p, priceFactor);
    const bool rates = AdjustRates(p, rateFactor);
    if (rates) RefreshRowRates(app, before.Cells());
    // Mixes and machine shifts are priced from their parts by the screening.
    if (prices) p.ResourcesScreened = 0;
    return prices || rates;
  } catch (...) {
    before.Restore();
    throw;
  }
}

bool RestoreTotalPrice(App& app) {
  ModPubVar& p = app.pub;
  bool changed = false;
  if (p.TotalAdjustPriceState == kAdjusted) {
    for (int c = 1; c <= kLastAdjustedCode; ++c) {
      const double kept = p.TotalAdjustSavedPrices[c];
      if (kept <= 0 || p.ResourceBudgetPrice[c] == kept) continue;
      p.ResourceBudgetPrice[c] = kept;
      changed = true;
    }
    if (changed) p.ResourcesScreened = 0;
  }
  bool rates = false;
  if (p.TotalAdjustRateState == kAdjusted) {
    for (int c = 1; c <= kLastCategory; ++c) {
      const std::string& kept = p.TotalAdjustSavedRates[c];
      if (kept.empty() || p.FeeCategoryRateLines[c] == kept) continue;
      p.FeeCategoryRateLines[c] = kept;
      SetRatesFromLine(p, c);
      rates = true;
    }
  }
  for (int c = 0; c <= ModPubVar::CodeHi; ++c) p.TotalAdjustSavedPrices[c] = 0;
  for (int c = 0; c <= kLastCategory; ++c) p.TotalAdjustSavedRates[c].clear();
  changed = changed || rates || p.TotalAdjustPriceFactor != 1 || p.TotalAdjustRateFactor != 1 ||
            p.TotalAdjustPriceState != kNotAdjusted || p.TotalAdjustRateState != kNotAdjusted;
  p.TotalAdjustPriceFactor = p.TotalAdjustRateFactor = 1;
  p.TotalAdjustPriceState = p.TotalAdjustRateState = kNotAdjusted;
  if (rates) RefreshRowRates(app);
  return changed;
}

std::optional<int> SectionRowOf(const App& app, int row) {
  const ui::Grid& g = app.MainSheet();
  for (int r = std::min(row, g.Rows() - 1); r >= 1; --r) {
    if (IsLevelRow(g, r)) return r;
  }
  return std::nullopt;
}

SectionMultipliers ReadSectionMultipliers(App& app, int row) {
  ModPubVar& p = app.pub;
  const double l = p.LabourMultiplier, m = p.MaterialMultiplier, n = p.MachineMultiplier;
  calc::SetRowSectionMultipliers(app, row + 1);
  SectionMultipliers out{p.LabourMultiplier, p.MaterialMultiplier, p.MachineMultiplier};
  p.LabourMultiplier = l;
  p.MaterialMultiplier = m;
  p.MachineMultiplier = n;
  return out;
}

std::string SectionMultiplierText(const SectionMultipliers& m) {
  if (m.labour == 1 && m.material == 1 && m.machine == 1) return {};
  // A bare 3322 would read as the three-figure form.
  if (m.labour == m.material && m.material == m.machine && m.labour != 3322)
    return vb::CStr(m.labour);
  return "3322," + vb::CStr(m.labour) + "," + vb::CStr(m.material) + "," + vb::CStr(m.machine);
}

bool WriteSectionMultipliers(App& app, int row, const SectionMultipliers& m) {
  ui::Grid& g = app.MainSheet();
  const std::string text = SectionMultiplierText(m);
  if (g.TextMatrix(row, MainSheet::QuotaQuantity) == text) return false;
  g.SetTextMatrix(row, MainSheet::QuotaQuantity, text);
  return true;
}

}  // namespace analysis
