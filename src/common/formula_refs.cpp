#include "common/formula_refs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>

#include "common/app.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/to_integer.h"
#include "platform/vb.h"

namespace modpubvar {

namespace {

constexpr int kClearedSlots = 35;
// References beyond this many stay in the formula as they were written.
constexpr int kMaxReplaced = 30;

// "1.5E-07" -> "0.00000015", "1E+15" -> "1000000000000000": the Evaluator
// reads no exponent form.
std::string PlainDecimal(const std::string& text) {
  const size_t e = text.find_first_of("Ee");
  if (e == std::string::npos) return text;
  std::string mantissa = text.substr(0, e);
  const bool negative = !mantissa.empty() && mantissa[0] == '-';
  if (negative) mantissa.erase(0, 1);
  const long exponent = std::stol(text.substr(e + 1));
  const size_t point = mantissa.find('.');
  long pointAt =
      point == std::string::npos ? static_cast<long>(mantissa.size()) : static_cast<long>(point);
  std::string digits = mantissa;
  if (point != std::string::npos) digits.erase(point, 1);
  pointAt += exponent;
  std::string out;
  if (pointAt <= 0) {
    out = "0." + std::string(static_cast<size_t>(-pointAt), '0') + digits;
  } else if (pointAt >= static_cast<long>(digits.size())) {
    out = digits + std::string(static_cast<size_t>(pointAt) - digits.size(), '0');
  } else {
    out = digits.substr(0, static_cast<size_t>(pointAt)) + "." +
          digits.substr(static_cast<size_t>(pointAt));
  }
  if (out.find('.') != std::string::npos) {
    out.erase(out.find_last_not_of('0') + 1);
    if (out.back() == '.') out.pop_back();
  }
  return negative ? "-" + out : out;
}

// Step 2: every "[" up to the first "]" after it, in order from slot 1. A "["
// with no "]" after it, or more references than slots, is a failure.
void CollectReferences(const std::string& formula, ModPubVar& pub) {
  int slot = 0;
  size_t i = 0;
  while (i < formula.size()) {
    if (formula[i] == '[' && i + 1 < formula.size()) {
      const size_t close = formula.find(']', i + 1);
      if (close == std::string::npos) throw vb::RuntimeError("reference without ]");
      pub.LineFields[++slot] = formula.substr(i, close - i + 1);
      i = close + 1;
    } else {
      ++i;
    }
  }
}

// The value of cell "[row identifier,column]"; empty when no row has that
// identifier, which is flagged through `missing` when given.
std::string CellReferenceText(App& app, const std::string& reference, int16_t* missing) {
  const int16_t rowId = vb::CInt16(vb::Val(reference.substr(1)));
  const size_t comma = reference.find(',');
  const int16_t col =
      comma == std::string::npos ? 0 : vb::CInt16(vb::Val(reference.substr(comma + 1)));
  ui::Grid& sheet = app.MainSheet();
  for (int r = 1; r < sheet.Rows(); ++r) {
    if (vb::Val(sheet.TextView(r, MainSheet::RowId)) != rowId) continue;
    if (col < 0 || col >= sheet.Cols()) throw vb::RuntimeError("column outside the sheet");
    return FormulaNumberText(vb::Val(sheet.TextView(r, col)));
  }
  if (missing) *missing = 1;
  return {};
}

double FeeCodeValue(const ModPubVar& pub, double code) {
  const int n = vb::ToInteger<int>(code).value_or(0);
  if (n < 1 || n > 27 || code != n) return 0;
  switch (n) {
    case 1:
      return pub.TotalQuotaBase;
    case 2:
      return pub.TotalDirectWorks;
    case 3:
      return pub.TotalQuotaDirect;
    case 4:
      return pub.TotalDirectCost;
    case 5:
      return pub.TotalIndirect;
    case 6:
      return pub.WorksCostOnQuotaDirect;
    case 7:
      return pub.WorksCostExclUnitPriceRows;
    case 8:
      return pub.WorksCostInclUnitPriceRows;
    case 9: {  // labour days
      const double price = pub.ResourceBudgetPrice[1];
      return price == 0 ? 0 : pub.TotalLabourCost / price;
    }
    case 10:
      return pub.TotalAddedFee;
    case 11:
      return pub.TotalProfit;
    case 12:
      return pub.TotalTax;
    case 13:
    case 14:
    case 15:
    case 16:
      return pub.PartOneItemAmounts[n - 12];
    case 17:
      return pub.PartOneItemAmounts[9];
    case 18:
    case 19:
    case 20:
      return pub.EquipmentItemAmounts[n - 17];
    case 21:
      return pub.EquipmentItemAmounts[9];
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
      return pub.OtherCostItemAmounts[n - 21];
    case 27:
      return pub.OtherCostItemAmounts[9];
    default:
      return 0;
  }
}

std::string FeeReferenceText(App& app, const std::string& reference) {
  const long length = vb::Len(reference);
  if (length == 4) {
    const double value = FeeCodeValue(app.pub, vb::Val(vb::Mid(reference, 2, 2)));
    return FormulaNumberText(RoundFeeCodeAmount(value, app.pub.AmountDecimals));
  }
  if (length >= 5) return CellReferenceText(app, reference, nullptr);
  return {};
}

// Collects, works out and replaces; throws on a malformed formula, leaving
// CurrentLine as it was.
void Substitute(App& app, bool feeCodes) {
  ModPubVar& pub = app.pub;
  for (int i = 1; i <= kClearedSlots; ++i) pub.LineFields[i].clear();
  std::string formula = pub.CurrentLine;
  CollectReferences(formula, pub);

  if (!feeCodes) pub.ReferenceMissing = 0;
  std::array<std::string, kMaxReplaced + 1> replacement;
  int count = 0;
  while (count < kMaxReplaced && !pub.LineFields[count + 1].empty()) {
    ++count;
    const std::string& reference = pub.LineFields[count];
    replacement[count] = feeCodes ? FeeReferenceText(app, reference)
                                  : CellReferenceText(app, reference, &pub.ReferenceMissing);
  }

  // One occurrence per slot: a reference written twice was collected twice.
  for (int k = 1; k <= count; ++k) {
    const std::string& reference = pub.LineFields[k];
    const size_t pos = formula.find(reference);
    if (pos != std::string::npos) formula.replace(pos, reference.size(), vb::Trim(replacement[k]));
  }
  pub.CurrentLine = formula;
}

}  // namespace

std::string FormulaNumberText(double value) {
  if (!std::isfinite(value)) throw vb::RuntimeError("not a number");
  if (value == 0) return "0";
  std::string text = PlainDecimal(vb::CStr(value));
  const bool negative = text[0] == '-';
  if (negative) text.erase(0, 1);
  if (text[0] == '.') text.insert(text.begin(), '0');
  return negative ? "(-" + text + ")" : text;
}

double RoundFeeCodeAmount(double value, int decimals) {
  switch (decimals) {
    case 0:
      return vb::Int(value + 0.501);
    case 1:
      return vb::Int(value * 10 + 0.5001) / 10;
    case 2:
      return vb::Int(value * 100 + 0.50001) / 100;
    case 3:
      return vb::Int(value * 1000 + 0.500001) / 1000;
    case 4:
      return vb::Int(value * 10000 + 0.5000001) / 10000;
    case 5:
      return vb::Int(value * 100000 + 0.50000001) / 100000;
    default:
      return value;
  }
}

double RoundFormulaQuantity(double value, const std::string& roundingText) {
  if (vb::Trim(roundingText) == "任意") return value;
  const double d = std::clamp(vb::Fix(vb::Val(roundingText)), 0.0, 5.0);
  const double m = std::pow(10.0, d);
  return vb::Int(value * m + 0.50000001) / m;
}

void SubstituteGridReferences(App& app) {
  try {
    Substitute(app, false);
  } catch (const std::exception&) {
    // Quantity formulas are refreshed in bulk; a malformed one stays as typed.
  }
}

void SubstituteFeeCodes(App& app) {
  try {
    Substitute(app, true);
  } catch (const std::exception&) {
    ui::Grid& sheet = app.MainSheet();
    const int row = app.pub.FormulaRow;
    const std::string name = row >= 0 && row < sheet.Rows() && MainSheet::Name < sheet.Cols()
                                 ? vb::Trim(sheet.TextMatrix(row, MainSheet::Name))
                                 : std::string();
    app.host.MsgBox("在分解  [" + name + "]  编码时出错，请检查公式后再试试。", ui::MsgButtons::OK,
                    ui::MsgIcon::Information, "信息提示");
  }
}

std::string WithAsciiOperators(const std::string& text) {
  static constexpr std::pair<char32_t, char32_t> kAscii[] = {
      {U'（', U'('}, {U'）', U')'}, {U'＋', U'+'}, {U'－', U'-'},
      {U'×', U'*'},  {U'÷', U'/'},  {U'|', U' '}};
  std::u32string out = vb::ToChars(text);
  for (char32_t& ch : out)
    for (const auto& [wide, ascii] : kAscii)
      if (ch == wide) ch = ascii;
  return vb::FromChars(out);
}

}  // namespace modpubvar
