#include "project/calc_row.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/app.h"
#include "common/composition_text.h"
#include "common/evaluator.h"
#include "common/formula_refs.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "common/splitters.h"
#include "platform/grid.h"
#include "platform/typed_number.h"
#include "platform/vb.h"
#include "project/calc_rollup.h"
#include "project/fee_charges.h"
#include "project/sheet_walks.h"
#include "quota/quota_library.h"

namespace calc {

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr double kZeroQuantity = 0.000000001;

double Pow10(int n) {
  double f = 1;
  for (int i = 0; i < n; ++i) f *= 10;
  return f;
}

double Cell(const ui::Grid& g, int r, int c) {
  return vb::Val(g.TextView(r, c));
}

std::string TrimmedCell(const ui::Grid& g, int r, int c) {
  return vb::Trim(g.TextView(r, c));
}

bool FilledTrimmed(const ui::Grid& g, int r, int c) {
  return !vb::TrimView(g.TextView(r, c)).empty();
}

bool IsUnitPriceRow(const ui::Grid& g, int r) {
  return vb::TrimView(g.TextView(r, MainSheet::AdjustState)) == "DJ";
}

// The parts of a row as the composition walk and the percentages build them.
struct Parts {
  double labour = 0, material = 0, machine = 0, codes276 = 0;
};

void ClearResults(ModPubVar& p) {
  p.RowCostLabour = p.RowCostMaterial = p.RowCostMachine = 0;
  p.RowCostCodes276And277 = p.RowCostSurcharge = 0;
  p.RowCostInstallShare = p.RowCostMainMaterial = p.RowCostUnpricedMaterial = 0;
  p.RowCostQuotaBase = p.RowCostDirectWorks = p.RowCostMeasures = p.RowCostSiteExpenses = 0;
  p.RowCostQuotaDirect = p.RowCostDirectTotal = p.RowCostIndirect = 0;
  p.RowCostAddedFee = p.RowCostProfit = p.RowCostTax = p.RowCostTotal = 0;
  for (int i = 1; i <= 50; ++i) p.RowResourceSums[i] = 0;
}

void ReadRates(App& app, int r, CompositionFields& fields) {
  auto& p = app.pub;
  const auto& g = app.MainSheet();
  p.RowFeeRates[1] = Cell(g, r, MainSheet::MeasureRate);
  p.RowFeeRates[2] = Cell(g, r, MainSheet::SiteRate);
  p.RowFeeRates[3] = Cell(g, r, MainSheet::IndirectRate);
  p.RowFeeRates[4] = p.NewFeeRate;
  p.RowFeeRates[5] = p.ProfitRate;
  p.RowFeeRates[6] = p.TaxRate;
  if (Cell(g, r, MainSheet::SixFees) != 222) return;
  fields.Store();
  p.CurrentLine = g.TextMatrix(r, MainSheet::SixFees);
  modpubvar::SplitLine20(app);
  for (int i = 1; i <= 6; ++i) {
    if (vb::Val(p.LineFields[i + 1]) == 0) p.RowFeeRates[i] = 0;
  }
}

}  // namespace

RowInputs ReadInstallKind(App& app, int r, CompositionFields* fields) {
  auto& p = app.pub;
  const auto& g = app.MainSheet();
  RowInputs in;
  if (Cell(g, r, MainSheet::FeeCategory) != 7) return in;
  in.kind = InstallKind::Installation;
  // Field k of a line split by `split`.
  const auto field = [&](void (*split)(App&), std::string_view line, int k) -> std::string_view {
    if (fields) return fields->SplitAfter(split, line)[k];
    p.CurrentLine = line;
    split(app);
    return p.LineFields[k];
  };
  in.m7 = vb::Val(field(modpubvar::SplitLine20, p.FeeCategoryRateLines[7], 1));
  const double mark = Cell(g, r, MainSheet::Equipment);
  if (mark != 88 && mark != 99) return in;
  const double value =
      vb::Val(field(modpubvar::SplitLine50, vb::TrimView(g.TextView(r, MainSheet::Equipment)), 2));
  if (mark == 88) {
    in.kind = InstallKind::Unpriced;
    in.t = value;
  } else {
    in.kind = InstallKind::Equipment;
    in.u = value;
  }
  return in;
}

namespace {

// Prices valid for this row only; `saved` gets the prices they replace.
void ApplyPriceOverrides(App& app, int r, std::vector<std::pair<long, double>>& saved,
                         CompositionFields* fields) {
  auto& p = app.pub;
  const std::string_view text = app.MainSheet().TextView(r, MainSheet::BudgetPrice);
  if (text.empty()) return;
  p.CurrentLine = text;
  modpubvar::SplitLine200(app);
  if (fields) fields->Drop();
  for (int i = 1; i <= 199; i += 2) {
    const long code = vb::CLng(vb::Val(p.LineFields[i]));
    if (code == 0) {
      if (!saved.empty()) break;
      continue;
    }
    const double override = vb::FileVal(p.LineFields[i + 1]);
    saved.emplace_back(code, p.ResourceBudgetPrice[code]);
    p.ResourceBudgetPrice[code] = override;
  }
}

void NoteUnmixed(App& app, int code, double x) {
  if (x == 0) return;
  if (code == 301) app.Frmzhuct().UnadjustedMixCode = 301;
  if (code == 173 || (code >= 304 && code <= 306)) app.Frmzhuct().UnadjustedMixCode = 173;
}

void ApplyCode(ModPubVar& p, int c, double x, Parts& parts) {
  auto& s = p.RowResourceSums;
  if (c <= 0 || c >= 10000 || c == 9999) return;
  if (c <= 8) {
    parts.labour += x * p.ResourceBudgetPrice[c] * p.LabourFactor;
  } else if (c == 9) {
    s[1] = x * p.LabourFactor;
  } else if (c == 274) {
    s[11] = x;
  } else if (c == 276 || c == 277) {
    parts.codes276 += x * p.ResourceBudgetPrice[c];
  } else if (c == 502) {
    s[13] = x;
  } else if (c <= 999) {
    parts.material += x * p.ResourceBudgetPrice[c];
  } else if (c == 9904) {
    s[20] = x * p.MachineFactor;
  } else if (c == 9998) {
    s[12] = x;
  } else {
    parts.machine += x * p.ResourceBudgetPrice[c] * p.MachineFactor;
  }
}

Parts WalkComposition(App& app, int r, CompositionFields& fields) {
  auto& p = app.pub;
  const auto& g = app.MainSheet();
  Parts parts;
  const CompositionNumbers& f = fields.Read(r);
  const int start = Cell(g, r, MainSheet::AdjustState) > 0 ? 1 : 2;
  for (int k = start; k <= 200; k += 2) {
    if (f.Empty(1) && f.Empty(2) && f.Empty(3) && f.Empty(4)) break;
    const int c = vb::CInt16(f[k]);
    if (c < 0) break;
    // A composition without its closing negative code runs past field 200.
    const double x = f[k + 1];
    ApplyCode(p, c, x, parts);
    NoteUnmixed(app, c, x);
  }
  return parts;
}

void ApplyPercentages(ModPubVar& p, const RowInputs& in, Parts& x) {
  const auto& s = p.RowResourceSums;
  const double s1 = s[1], s11 = s[11], s13 = s[13], s20 = s[20];
  if (in.kind == InstallKind::Equipment) {
    x.labour = in.u * s1 / 100;
    x.material = in.u * s11 / 100;
    p.RowCostInstallShare = in.u * s13 / 100;
    x.machine = in.u * s20 / 100;
    x.material = x.material + p.RowCostInstallShare;
    p.RowCostMainMaterial = p.RowCostInstallShare;
    return;
  }
  if (s1 != 0) x.labour = x.labour * (s1 / 100 + 1);
  if (s11 != 0 || s13 != 0) x.material = x.material * ((s11 + s13) / 100 + 1);
  if (s20 != 0) x.machine = x.machine * (s20 / 100 + 1);
  // s13 is a percentage here as everywhere else.
  if (s13 != 0) p.RowCostMainMaterial = x.material * s13 / 100;
}

void ApplyMultipliersAndSurcharge(ModPubVar& p, Parts& x) {
  x.labour *= p.LabourMultiplier;
  x.material *= p.MaterialMultiplier;
  x.machine *= p.MachineMultiplier;
  x.codes276 *= p.MachineMultiplier;
  p.RowResourceSums[kSurchargeBases] = x.labour;
  p.RowResourceSums[kSurchargeBases + 1] = x.material;
  p.RowResourceSums[kSurchargeBases + 2] = x.machine;
  const double s12 = p.RowResourceSums[12];
  if (s12 != 0) {
    p.RowCostSurcharge = s12 * (x.material + x.labour + x.machine) / 100;
    x.labour = x.labour * (s12 / 100 + 1);
    x.material = x.material + x.material * s12 / 100;
    x.machine = x.machine * (s12 / 100 + 1);
  }
  p.RowResourceSums[34] = p.RowCostSurcharge;
}

void DefaultChain(ModPubVar& p, const RowInputs& in, double category) {
  const double D = p.RowCostQuotaBase, L = p.RowCostLabour;
  const auto& r = p.RowFeeRates;
  const bool install = in.kind != InstallKind::Ordinary;
  const bool unpriced = in.kind == InstallKind::Unpriced;
  const double t = unpriced ? in.t : 0;
  p.RowCostDirectWorks = D;
  if (install && !unpriced) {
    p.RowCostMeasures = (r[1] - in.m7) * D / 100 + L * in.m7 / 100;
  } else {
    p.RowCostMeasures = D * r[1] / 100;
  }
  p.RowCostSiteExpenses = install ? L * r[2] / 100 : D * r[2] / 100;
  p.RowCostQuotaDirect = p.RowCostMeasures + D + p.RowCostSiteExpenses;
  p.RowCostDirectTotal = p.RowCostMeasures + D + p.RowCostSiteExpenses;
  p.RowCostIndirect = install ? L * r[3] / 100 : p.RowCostQuotaDirect * r[3] / 100;
  if (install || FeesCharged(p, category)) {
    p.RowCostAddedFee = (p.RowCostIndirect + p.RowCostQuotaDirect) * r[4] / 100;
    p.RowCostProfit = (p.RowCostIndirect + p.RowCostQuotaDirect) * r[5] / 100;
    p.RowCostTax = (p.RowCostIndirect + p.RowCostDirectTotal + p.RowCostProfit + t) * r[6] / 100;
  }
  p.RowCostTotal = p.RowCostIndirect + p.RowCostDirectTotal + p.RowCostAddedFee + p.RowCostProfit +
                   t + p.RowCostTax;
  if (unpriced) {
    p.RowCostUnpricedMaterial = in.t;
    p.RowCostMainMaterial = p.RowCostMainMaterial + in.t;
  }
  if (p.QuotaStageFactor != 1) p.RowCostTotal = p.RowCostTotal * p.QuotaStageFactor;
}

void CustomChain(ModPubVar& p, double category) {
  const double l1 = p.RowCostQuotaBase;
  const auto& r = p.RowFeeRates;
  const auto& e = p.CustomFeeBases;
  const double l2 = l1;
  p.RowCostDirectWorks = l2;
  double l3 = 0, l4 = 0, l5 = 0, l6 = 0, l7 = 0, l8 = 0, l9 = 0, l10 = 0, l11 = 0;
  switch (e[3]) {
    case 2:
      l3 = l1 * r[1] / 100;
      break;
    case 3:
      l3 = l2 * r[1] / 100;
      break;
  }
  switch (e[4]) {
    case 2:
      l4 = l1 * r[2] / 100;
      break;
    case 3:
      l4 = l2 * r[2] / 100;
      break;
    case 4:
      l4 = (l1 + l3) * r[2] / 100;
      break;
    case 5:
      l4 = (l2 + l3) * r[2] / 100;
      break;
  }
  switch (e[5]) {
    case 2:
      l5 = l1 + l3;
      break;
    case 3:
      l5 = l1 + l4;
      break;
    case 4:
      l5 = l1 + l3 + l4;
      break;
  }
  switch (e[6]) {
    case 2:
      l6 = l2 + l3;
      break;
    case 3:
      l6 = l2 + l4;
      break;
    case 4:
      l6 = l2 + l3 + l4;
      break;
  }
  switch (e[7]) {
    case 2:
      l7 = l5 * r[3] / 100;
      break;
    case 3:
      l7 = l6 * r[3] / 100;
      break;
  }
  if (FeesCharged(p, category)) {
    switch (e[8]) {
      case 2:
        l8 = (l5 + l7) * r[4] / 100;
        break;
      case 3:
        l8 = (l6 + l7) * r[4] / 100;
        break;
    }
    switch (e[9]) {
      case 2:
        l9 = (l5 + l7) * r[5] / 100;
        break;
      case 3:
        l9 = (l6 + l7) * r[5] / 100;
        break;
    }
    switch (e[10]) {
      case 2:
        l10 = (l5 + l7 + l8) * r[6] / 100;
        break;
      case 3:
        l10 = (l6 + l7 + l8) * r[6] / 100;
        break;
      case 4:
        l10 = (l5 + l7 + l9) * r[6] / 100;
        break;
      case 5:
        l10 = (l6 + l7 + l9) * r[6] / 100;
        break;
      case 6:
        l10 = (l5 + l7 + l8 + l9) * r[6] / 100;
        break;
      case 7:
        l10 = (l6 + l7 + l8 + l9) * r[6] / 100;
        break;
    }
  }
  switch (e[11]) {
    case 1:
      l11 = l5 + l7 + l9 + l10;
      break;
    case 2:
      l11 = l6 + l7 + l9 + l10;
      break;
    case 3:
      l11 = l5 + l7 + l8 + l9 + l10;
      break;
    case 4:
      l11 = l6 + l7 + l8 + l9 + l10;
      break;
  }
  p.RowCostMeasures = l3;
  p.RowCostSiteExpenses = l4;
  p.RowCostQuotaDirect = l5;
  p.RowCostDirectTotal = l6;
  p.RowCostIndirect = l7;
  p.RowCostAddedFee = l8;
  p.RowCostProfit = l9;
  p.RowCostTax = l10;
  p.RowCostTotal = l11;
}

std::string RowNumberText(int r) {
  return vb::Str(r);
}

double QuotaQuantity(App& app, int r) {
  const auto& g = app.MainSheet();
  const double Q = Cell(g, r, MainSheet::QuotaQuantity);
  if (Q != 0) return Q;
  app.host.MsgBox("定额为 " + g.TextMatrix(r, MainSheet::Name) + " " +
                      g.TextMatrix(r, MainSheet::QuotaNo) + " 的单位为零，" + "现按100计算。" +
                      kCrLf + " " + kCrLf + "请删除该定额号，然后再添加试试。（" + "第" +
                      RowNumberText(r) + " 行）",
                  ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
  return 100;
}

void CostRow(App& app, std::vector<std::pair<long, double>>& saved, CompositionFields& fields) {
  auto& p = app.pub;
  const int r = p.CostingRow;
  const auto& g = app.MainSheet();
  ReadRates(app, r, fields);
  const RowInputs in = ReadInstallKind(app, r, &fields);
  ApplyPriceOverrides(app, r, saved, &fields);
  if (p.LabourMultiplier == 0) p.LabourMultiplier = 1;
  if (p.MaterialMultiplier == 0) p.MaterialMultiplier = 1;
  if (p.MachineMultiplier == 0) p.MachineMultiplier = 1;
  const double Q = QuotaQuantity(app, r);
  double q = Cell(g, r, MainSheet::Quantity);
  if (q == 0) q = kZeroQuantity;

  Parts x = WalkComposition(app, r, fields);
  p.RowResourceSums[31] = x.labour;
  p.RowResourceSums[32] = x.material;
  p.RowResourceSums[33] = x.machine;
  p.RowResourceSums[37] = in.u;
  p.RowResourceSums[38] = in.t;
  ApplyPercentages(p, in, x);
  ApplyMultipliersAndSurcharge(p, x);

  p.RowCostSurcharge = p.RowCostSurcharge * q / Q;
  x.labour = x.labour * q / Q;
  x.material = x.material * q / Q;
  x.machine = (x.codes276 + x.machine) * q / Q;
  p.RowCostCodes276And277 = x.codes276 * q / Q;
  p.RowCostLabour = x.labour;
  p.RowCostMaterial = x.material;
  p.RowCostMachine = x.machine;
  p.RowCostQuotaBase = x.material + x.labour + x.machine;

  const double category = Cell(g, r, MainSheet::FeeCategory);
  if (p.FeeMethod == 0) {
    DefaultChain(p, in, category);
  } else if (p.FeeMethod == 8) {
    CustomChain(p, category);
  }
}

}  // namespace

DirectWorksSplit SplitDirectWorks(const ModPubVar& p) {
  return {p.RowCostLabour, p.RowCostMaterial, p.RowCostMachine};
}

bool FeesCharged(const ModPubVar& p, double category) {
  return category > 0 || p.FeeForUnsplitQuotas == 1;
}

double CostedQuantity(double q) {
  return q == 0 ? kZeroQuantity : q;
}

bool IsIndexFault(const std::exception& e) {
  return std::string_view(e.what()).starts_with("下标越界");
}

void CheckRowComposition(App& app, int r) {
  CompositionFields fields(app);
  CheckRowComposition(app, r, fields);
}

void CheckRowComposition(App& app, int r, CompositionFields& fields) {
  const auto& g = app.MainSheet();
  const std::string_view text = g.TextView(r, MainSheet::QuotaData);
  // A unit-price row keeps its own details there, no composition.
  if (vb::TrimView(text).empty() || IsUnitPriceRow(g, r)) return;
  const int first = Cell(g, r, MainSheet::AdjustState) > 0 ? 1 : 2;
  const composition::Fault fault = fields.Fault(text, first);
  if (!fault) return;
  const auto library = quota::LibraryOfSource(g.TextView(r, MainSheet::QuotaSource));
  throw UnreadableQuotaRow("定额数据出错,定额号为" + std::string(kCrLf) +
                               quota::QuotaName(library, Cell(g, r, MainSheet::QuotaNo)) + kCrLf +
                               "第" + RowNumberText(r) + "行：" + composition::Words(fault) +
                               kCrLf + "请改正定额数据后再试试",
                           r);
}

std::string NumberText(double value) {
  std::string s = vb::CStr(value);
  if (s.size() > 1 && s[0] == '.') return "0" + s;
  if (s.size() > 2 && s[0] == '-' && s[1] == '.') return "-0" + s.substr(1);
  return s;
}

double RoundUnitPrice(double value, int decimals) {
  if (decimals < 0 || decimals > 7) return value;
  const double f = Pow10(decimals);
  return vb::Int(value * f + 0.50001) / f;
}

double RoundAmount(double value, int decimals) {
  if (decimals < 0 || decimals > 5) return value;
  const double f = Pow10(decimals);
  return vb::Int(value * f + 0.50001) / f;
}

double RoundPriceToCents(double value) {
  return vb::Int(value * 100 + 0.50001) / 100;
}

std::string RoundedUnitPriceText(const ModPubVar& p, double total, double q) {
  return NumberText(RoundUnitPrice(total / q, p.UnitPriceDecimals));
}

std::string AmountFromUnitPriceText(const ModPubVar& p, std::string_view unit, double q) {
  return NumberText(RoundAmount(vb::Val(NumberText(vb::Val(unit) * q)), p.AmountDecimals));
}

std::string CostedAmountText(const ModPubVar& p, double total, double q) {
  if (q == 0 || p.AmountFromRoundedPrice != 1) return NumberText(total);
  return AmountFromUnitPriceText(p, RoundedUnitPriceText(p, total, q), q);
}

SheetFigureTexts CostedSheetFigures(const ModPubVar& p, double total, double q) {
  std::string amount = CostedAmountText(p, total, q);
  std::string unit;
  if (q != 0) {
    unit = CellNumberText(vb::Val(amount) / q);
  } else {
    unit = NumberText(vb::Val(amount) / kZeroQuantity);
    amount = NumberText(0);
  }
  if (vb::Val(amount) == 0) amount.clear();
  if (vb::Val(unit) == 0) unit.clear();
  return {RenderDecimals(amount, p.AmountDecimals, 5),
          RenderDecimals(unit, p.UnitPriceDecimals, 7)};
}

namespace {

// `checked`: the caller has checked the row's composition just before.
bool CostQuotaRow(App& app, CompositionFields& fields, bool checked = false) {
  auto& p = app.pub;
  std::vector<std::pair<long, double>> saved;
  ClearResults(p);
  bool ok = true;
  std::string unreadable;
  try {
    if (!checked) CheckRowComposition(app, p.CostingRow, fields);
    CostRow(app, saved, fields);
  } catch (const ui::ScriptError&) {
    throw;
  } catch (const UnreadableQuotaRow& e) {
    ok = false;
    unreadable = e.what();
  } catch (const std::exception&) {
    ok = false;
  }
  // Backwards, so that a code listed twice gets its price from before the call.
  for (auto it = saved.rbegin(); it != saved.rend(); ++it)
    p.ResourceBudgetPrice[it->first] = it->second;
  if (ok) return true;
  const auto& g = app.MainSheet();
  const int r = p.CostingRow;
  if (!unreadable.empty()) {
    app.host.MsgBox(unreadable, ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
  } else if (r >= 0 && r <= g.Rows() - 1) {
    app.host.MsgBox("在计算以下定额号时出错" + std::string(kCrLf) + " " + kCrLf +
                        g.TextMatrix(r, MainSheet::Name) + "    " +
                        g.TextMatrix(r, MainSheet::QuotaNo) + "    第" + RowNumberText(r) + " 行",
                    ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
  } else {
    app.host.MsgBox("在计算时出错，请您点击单价后再试试。", ui::MsgButtons::OK,
                    ui::MsgIcon::Information, "问题提示");
  }
  return false;
}

}  // namespace

bool Gcjafjs(App& app) {
  CompositionFields fields(app);
  return CostQuotaRow(app, fields);
}

bool Gcjafjs(App& app, CompositionFields& fields) {
  return CostQuotaRow(app, fields);
}

CompositionFields::~CompositionFields() {
  try {
    Store();
  } catch (...) {
    // Only scratch fields are lost; the failure on its way matters more.
  }
}

CompositionNumbers::CompositionNumbers(const modpubvar::LineFieldViews& fields) {
  for (int k = 1; k <= 4; ++k) empty_ |= fields[k].empty() ? 1u << (k - 1) : 0u;
  int count = 200;
  while (count > 0 && fields[count].empty()) --count;
  values_.resize(static_cast<std::size_t>(count) + 1);
  for (int k = 1; k <= count; ++k) values_[static_cast<std::size_t>(k)] = vb::Val(fields[k]);
}

double CompositionNumbers::operator[](long k) const {
  if (k < 0 || k > 200) throw vb::RuntimeError("下标越界: " + std::to_string(k));
  return k < static_cast<long>(values_.size()) ? values_[static_cast<std::size_t>(k)] : 0;
}

CompositionFields::Entry& CompositionFields::Find(std::string_view text) {
  // A row is checked and read one step after the other: the same text.
  if (last_ && last_->first == text) return last_->second;
  auto it = read_.find(text);
  if (it == read_.end()) {
    // Bounded, for sheets whose rows all differ.
    if (read_.size() >= 4096) read_.clear();
    views_.Split(text);
    it = read_.emplace(std::string(text), Entry{CompositionNumbers(views_), {}}).first;
  }
  last_ = &*it;
  return it->second;
}

const CompositionNumbers& CompositionFields::Read(int r) {
  row_ = r;
  later_.clear();
  return Find(app_.MainSheet().TextView(r, MainSheet::QuotaData)).numbers;
}

composition::Fault CompositionFields::Fault(std::string_view text, int first) {
  if (first != 1 && first != 2) return composition::Check(text, first);
  std::optional<composition::Fault>& fault = Find(text).faults[first - 1];
  if (!fault) fault = composition::Check(text, first);
  return *fault;
}

bool CompositionFields::Marked(int r, int first) {
  return (first == 1 || first == 2) &&
         Find(app_.MainSheet().TextView(r, MainSheet::QuotaData)).marked[first - 1];
}

void CompositionFields::SetMarked(int r, int first) {
  if (first == 1 || first == 2)
    Find(app_.MainSheet().TextView(r, MainSheet::QuotaData)).marked[first - 1] = true;
}

const modpubvar::LineFieldViews& CompositionFields::SplitAfter(void (*split)(App&),
                                                               std::string_view line) {
  if (row_ < 0) {
    auto& p = app_.pub;
    p.CurrentLine = line;
    split(app_);
    laterViews_.Split(p.CurrentLine);
  } else {
    later_.emplace_back(split, std::string(line));
    laterViews_.Split(later_.back().second);
  }
  return laterViews_;
}

void CompositionFields::Store() {
  if (row_ < 0) return;
  auto& p = app_.pub;
  p.CurrentLine = app_.MainSheet().TextView(row_, MainSheet::QuotaData);
  row_ = -1;
  modpubvar::SplitLine200(app_);
  for (const auto& [split, line] : later_) {
    p.CurrentLine = line;
    split(app_);
  }
  later_.clear();
}

// ---- costing pass ----

void SetSectionMultipliers(App& app, int r) {
  auto& p = app.pub;
  const auto& g = app.MainSheet();
  p.LabourMultiplier = p.MaterialMultiplier = p.MachineMultiplier = 1;
  const double v = Cell(g, r, MainSheet::QuotaQuantity);
  if (v == 3322) {
    p.MultiplierLine = TrimmedCell(g, r, MainSheet::QuotaQuantity);
    modpubvar::SplitMultiplierLine(app);
    const double labour = vb::Val(p.MultiplierFields[2]);
    const double material = vb::Val(p.MultiplierFields[3]);
    const double machine = vb::Val(p.MultiplierFields[4]);
    if (labour != 0) p.LabourMultiplier = labour;
    if (material != 0) p.MaterialMultiplier = material;
    if (machine != 0) p.MachineMultiplier = machine;
  } else if (v != 0 && v != 1) {
    p.LabourMultiplier = p.MaterialMultiplier = p.MachineMultiplier = v;
  }
}

namespace {

void AddRowToTotals(ModPubVar& p) {
  p.TotalQuotaBase += p.RowCostQuotaBase;
  p.TotalDirectWorks += p.RowCostDirectWorks;
  p.TotalMeasures += p.RowCostMeasures;
  p.TotalSiteExpenses += p.RowCostSiteExpenses;
  p.TotalQuotaDirect += p.RowCostQuotaDirect;
  p.TotalDirectCost += p.RowCostDirectTotal;
  p.TotalIndirect += p.RowCostIndirect;
  p.TotalAddedFee += p.RowCostAddedFee;
  p.TotalProfit += p.RowCostProfit;
  p.TotalTax += p.RowCostTax;
  p.TotalLabourCost += p.RowCostLabour;
  p.TotalMaterialCost += p.RowCostMaterial;
  p.TotalMachineCost += p.RowCostMachine;
}

void ClearTotals(ModPubVar& p) {
  p.TotalQuotaBase = p.TotalDirectWorks = p.TotalMeasures = p.TotalSiteExpenses = 0;
  p.TotalQuotaDirect = p.TotalDirectCost = p.TotalIndirect = p.TotalAddedFee = 0;
  p.TotalProfit = p.TotalTax = p.TotalLabourCost = p.TotalMaterialCost = 0;
  p.TotalMachineCost = 0;
}

void AppendListEntry(std::string& list, int& counter, const char* header, const std::string& name,
                     int r) {
  if (list.empty()) list = header;
  list += std::string(kCrLf) + "  " + std::to_string(counter) + "、" + name + "  第" +
          std::to_string(r) + "行";
  ++counter;
}

// Amount and unit price of a costed row in cols 15 and 16: the amount, the
// unit price rounded (from which the amount may be taken again), then, after
// the row's checks, the unit price from the amount. Each step reads the text
// of the step before, as the cells would give it; the cells are written once
// at the end, or as far as the steps got when one of them fails.
class RowAmount {
 public:
  // With `written`, the row's old amount and unit price still stand: both
  // cells are written, the ones not reached emptied, and *written is set.
  RowAmount(App& app, int r, bool* written)
      : app_(app), r_(r), q_(Cell(app.MainSheet(), r, MainSheet::Quantity)), written_(written) {
    Step([&] {
      const auto& p = app_.pub;
      amount_ = NumberText(p.RowCostTotal);
      hasAmount_ = true;
      if (q_ == 0 || p.AmountFromRoundedPrice != 1) return;
      unit_ = RoundedUnit();
      hasUnit_ = true;
      amount_ = AmountFromUnitPriceText(p, unit_, q_);
    });
  }

  // The unit price from the amount, and both cells written.
  void Finish() {
    Step([&] {
      if (q_ != 0) {
        unit_ = NumberText(vb::Val(amount_) / q_);
        hasUnit_ = true;
      } else {
        unit_ = NumberText(vb::Val(amount_) / kZeroQuantity);
        hasUnit_ = true;
        amount_ = NumberText(0);
      }
    });
    Write();
  }

 private:
  std::string RoundedUnit() const {
    return RoundedUnitPriceText(app_.pub, app_.pub.RowCostTotal, q_);
  }

  template <class F>
  void Step(F step) {
    try {
      step();
    } catch (const std::exception&) {
      // The rounded unit price stood in its cell before a later step failed.
      if (hasAmount_ && !hasUnit_ && q_ != 0) {
        try {
          unit_ = RoundedUnit();
          hasUnit_ = true;
        } catch (const std::exception&) {
        }
      }
      Write();
      throw;
    }
  }

  void Write() {
    ui::Grid& g = app_.MainSheet();
    if (written_) {
      g.SetRowCells(r_, {{MainSheet::Amount, hasAmount_ ? amount_ : std::string_view()},
                         {MainSheet::UnitPrice, hasUnit_ ? unit_ : std::string_view()}});
      *written_ = true;
      return;
    }
    if (hasAmount_ && hasUnit_)
      g.SetRowCells(r_, {{MainSheet::Amount, amount_}, {MainSheet::UnitPrice, unit_}});
    else if (hasAmount_)
      g.SetTextMatrix(r_, MainSheet::Amount, amount_);
  }

  App& app_;
  int r_;
  double q_;
  bool* written_;
  std::string amount_, unit_;
  bool hasAmount_ = false, hasUnit_ = false;
};

}  // namespace

CompositionCharges ReadCompositionCharges(App& app, int r, CompositionFields& fields) {
  const auto& g = app.MainSheet();
  const CompositionNumbers& f = fields.Read(r);
  const int start = Cell(g, r, MainSheet::AdjustState) > 0 ? 1 : 2;
  CompositionCharges out;
  for (int k = start; k <= 200; k += 2) {
    if (f.Empty(1) && f.Empty(2) && f.Empty(3) && f.Empty(4)) break;
    const int c = vb::CInt16(f[k]);
    if (c < 0) break;
    // As the costing reads them: 9998 is a surcharge on the rest.
    if (f[k + 1] == 0 || c == 0 || c == 9998 || c == 9999 || c >= 10000) continue;
    if (c == 9 || c == 274 || c == 502 || c == 9904) {
      out.shares = true;
      continue;
    }
    out.resources = true;
    if (app.pub.ResourceBudgetPrice[c] != 0) out.priced = true;
  }
  return out;
}

bool CostingWritesAmounts(const ui::Grid& g, int r) {
  const double quotaNo = Cell(g, r, MainSheet::QuotaNo);
  return quotaNo >= 10000 && quotaNo != 10000 && !IsUnitPriceRow(g, r);
}

void EmptyCostedAmounts(ui::Grid& g, int first, int last) {
  for (int r = std::max(first, 1); r <= std::min(last, g.Rows() - 1); ++r) {
    if (CostingWritesAmounts(g, r))
      g.SetRowCells(r, {{MainSheet::Amount, {}}, {MainSheet::UnitPrice, {}}});
  }
}

void CostingPass(App& app, bool amountsStand) {
  auto& p = app.pub;
  auto& g = app.MainSheet();
  auto& form = app.Frmzhuct();
  CompositionFields fields(app);
  ClearTotals(p);
  p.CalcInfoText.clear();
  form.UnadjustedMixList.clear();
  int priceCounter = 1, mixCounter = 1;
  p.LabourMultiplier = p.MaterialMultiplier = p.MachineMultiplier = 1;
  int r = 1;
  bool written = false;
  try {
    for (; r <= g.Rows() - 1; ++r) {
      written = false;
      p.CostingRow = vb::CInt16(r);
      const double quotaNo = Cell(g, r, MainSheet::QuotaNo);
      if (quotaNo < 10000) {
        if (FilledTrimmed(g, r, MainSheet::PartNo) || FilledTrimmed(g, r, MainSheet::ItemNo) ||
            FilledTrimmed(g, r, MainSheet::SectionNo)) {
          SetSectionMultipliers(app, r);
        }
        continue;
      }
      if (quotaNo == 10000) continue;
      form.UnadjustedMixCode = 0;
      // A quota that cannot be read stops the run: priced at nothing, the
      // totals would pass for finished ones.
      CheckRowComposition(app, r, fields);
      CostQuotaRow(app, fields, true);
      AddRowToTotals(p);
      RowAmount amount(app, r, amountsStand && !IsUnitPriceRow(g, r) ? &written : nullptr);
      if (p.RowCostQuotaBase > 1.5 * p.RowCostDirectWorks ||
          p.RowCostDirectWorks > 1.5 * p.RowCostQuotaBase) {
        AppendListEntry(p.CalcInfoText, priceCounter,
                        " 一）、基价与直接费相差1.5倍以上，请检查以下各行定额：",
                        TrimmedCell(g, r, MainSheet::Name), r);
      }
      if (form.UnadjustedMixCode == 173 || form.UnadjustedMixCode == 301) {
        AppendListEntry(form.UnadjustedMixList, mixCounter, " 二）、未对混凝土砂浆调整的行：",
                        TrimmedCell(g, r, MainSheet::Name), r);
      }
      amount.Finish();
    }
  } catch (...) {
    // The rows not reached show no amounts, as when they had been emptied first.
    if (amountsStand) EmptyCostedAmounts(g, written ? r + 1 : r, g.Rows() - 1);
    throw;
  }
  p.CostingRow = static_cast<int16_t>(std::min(g.Rows(), 32767));
  p.WorksCostOnQuotaDirect =
      p.TotalIndirect + p.TotalQuotaDirect + p.TotalAddedFee + p.TotalProfit + p.TotalTax;
  p.WorksCostExclUnitPriceRows =
      p.TotalIndirect + p.TotalDirectCost + p.TotalAddedFee + p.TotalProfit + p.TotalTax;
}

namespace {

// A row whose section multipliers the quota rows below it take.
bool IsMultiplierRow(const ui::Grid& g, int i) {
  return Cell(g, i, MainSheet::QuotaNo) < 10000 &&
         (FilledTrimmed(g, i, MainSheet::PartNo) || FilledTrimmed(g, i, MainSheet::ItemNo) ||
          FilledTrimmed(g, i, MainSheet::SectionNo));
}

}  // namespace

void SetRowSectionMultipliers(App& app, int r) {
  auto& p = app.pub;
  const auto& g = app.MainSheet();
  p.LabourMultiplier = p.MaterialMultiplier = p.MachineMultiplier = 1;
  // Rows of one long section ask for the same row: it is found once.
  const int level = app.Walks().NearestAtOrAbove(IsMultiplierRow, std::min(r, g.Rows()) - 1);
  if (level > 0) SetSectionMultipliers(app, level);
}

// ---- unit-price-times-quantity rows ----

namespace {

bool Filled(const ui::Grid& g, int r, int c) {
  return !g.TextView(r, c).empty();
}

// Prices the level row r that reaches down to level `level` (0, 1 or 2) and
// empties the rows under it up to the end of its block.
void PriceLevelRow(App& app, int r, int level) {
  auto& g = app.MainSheet();
  const bool bill = app.pub.ProjectKind == 3;
  g.SetTextMatrix(r, MainSheet::Amount,
                  NumberText(Cell(g, r, MainSheet::Quantity) * Cell(g, r, MainSheet::QuotaSource)));
  g.SetTextMatrix(r, MainSheet::UnitPrice, g.TextMatrix(r, MainSheet::QuotaSource));
  for (int j = r + 1; j <= g.Rows() - 1; ++j) {
    bool anyLevel = false;
    for (int c = 0; c <= level; ++c) anyLevel = anyLevel || Filled(g, j, c);
    if (!anyLevel) {
      g.SetTextMatrix(j, MainSheet::Amount, "");
      g.SetTextMatrix(j, MainSheet::UnitPrice, "");
      g.SetTextMatrix(j, MainSheet::EstimateAmount, "");
    }
    if (anyLevel || (!bill && Cell(g, j, MainSheet::RowId) <= 97)) break;
  }
}

}  // namespace

void EvaluateUnitPriceFormulas(App& app) {
  auto& p = app.pub;
  auto& g = app.MainSheet();
  Evaluator evaluator(p.EvalResultText);
  for (int r = 1; r <= g.Rows() - 1; ++r) {
    if (!IsUnitPriceRow(g, r) || vb::TrimView(g.TextView(r, MainSheet::Combination)).empty())
      continue;
    const std::string formula = TrimmedCell(g, r, MainSheet::Combination);
    p.CurrentLine = formula;
    p.FormulaRow = vb::CInt16(r);
    modpubvar::SubstituteFeeCodes(app);
    evaluator.Evaluate(p.CurrentLine, false);
    const double v = vb::Val(p.EvalResultText);
    if (evaluator.Error() == Evaluator::NoError && v != 0) {
      if (Cell(g, r, MainSheet::Quantity) == 0) g.SetTextMatrix(r, MainSheet::Quantity, "1");
      g.SetTextMatrix(r, MainSheet::QuotaSource, NumberText(v));
    } else {
      g.SetTextMatrix(r, MainSheet::QuotaSource, "");
    }
  }
}

void PriceUnitPriceRows(App& app) {
  auto& g = app.MainSheet();
  for (int r = 1; r <= g.Rows() - 1; ++r) {
    if (!IsUnitPriceRow(g, r)) continue;
    if (Filled(g, r, MainSheet::SectionNo)) PriceLevelRow(app, r, 2);
    if (Filled(g, r, MainSheet::ItemNo)) PriceLevelRow(app, r, 1);
    if (Filled(g, r, MainSheet::PartNo)) PriceLevelRow(app, r, 0);
  }
}

void ApplyRowPrices(App& app, int r, std::vector<std::pair<long, double>>& saved) {
  ApplyPriceOverrides(app, r, saved, nullptr);
}

}  // namespace calc
