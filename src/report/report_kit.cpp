#include "report/report_kit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <optional>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "platform/controls.h"
#include "platform/gbk.h"
#include "platform/grid.h"
#include "platform/print_document.h"
#include "platform/to_integer.h"
#include "platform/typed_number.h"
#include "platform/vb.h"
#include "project/calc_rollup.h"
#include "project/calc_row.h"
#include "report/frmdywj.h"
#include "report/row_statistics.h"

namespace report {

std::string QuantityShown(std::string_view text) {
  return vb::UntypableNumber(text) ? std::string() : std::string(text);
}

namespace {

double RoundTo(double x, int decimals) {
  const double f = std::pow(10.0, decimals);
  return vb::Int(x * f + 0.50001) / f;
}

// The digits of `x` to `decimals` places, never in exponent form, without
// the zeros the places end in.
std::string FixedText(double x, int decimals) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals);
  std::string t(buf, r.ptr);
  if (t.find('.') != std::string::npos) {
    while (t.back() == '0') t.pop_back();
    if (t.back() == '.') t.pop_back();
  }
  return t;
}

}  // namespace

std::string QuantityText(double quantity, int decimals, double price) {
  constexpr int kMostDecimals = 8;
  double shown = RoundTo(quantity, decimals);
  if (shown != 0 || quantity == 0 || !std::isfinite(quantity) || decimals >= kMostDecimals)
    return calc::NumberText(shown);
  const double amount = Round2(quantity * price);
  int d = decimals;
  while (d < kMostDecimals) {
    shown = RoundTo(quantity, ++d);
    if (shown != 0 && Round2(shown * price) == amount) break;
  }
  return shown == 0 ? calc::NumberText(shown) : FixedText(shown, d);
}

namespace {

bool IsNumber(const std::string& text) {
  try {
    vb::CDbl(text);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

// ---- number texts ----

std::string LeadingZero(const std::string& text) {
  const double v = vb::Val(text);
  if (!(v > 0 && v < 1)) return text;
  const std::string point = vb::Trim(vb::Str(v));
  // Str writes a value below 0.0001 in exponent form; the text's own digits stay.
  return point.find('E') == std::string::npos ? "0" + point : text;
}

std::string FormatText(const std::string& text, std::string_view pattern) {
  if (text.empty() || !IsNumber(text)) return text;
  return vb::Format(vb::CDbl(text), pattern);
}

std::string EmptyIfZero(const std::string& text) {
  return vb::Val(text) == 0 ? std::string() : text;
}

void LeadingZeroOrEmpty(std::string& text) {
  // A number strictly between 0 and 1 keeps reading the same once led by
  // "0": it never turns empty.
  const double v = vb::Val(text);
  if (v == 0) {
    text.clear();
  } else if (v > 0 && v < 1) {
    if (std::string point = vb::Trim(vb::Str(v)); point.find('E') == std::string::npos)
      text = "0" + point;
  }
}

std::string EmptyIfTextZero(const std::string& text) {
  return text == "0" ? std::string() : text;
}

std::string BracketedNumber(const std::string& number) {
  const std::string n = vb::Trim(number);
  const bool opens = n.starts_with("(") || n.starts_with("（");
  const bool closes = n.ends_with(")") || n.ends_with("）");
  return opens && closes ? n : "(" + n + ")";
}

// ---- rounding ----

// The rules the calculation already has live there; the reports name them here.
double Round2(double x) {
  return calc::RoundPriceToCents(x);
}
double RoundYuan(double x) {
  return calc::RoundBillYuan(x);
}
double Round3(double x) {
  return calc::RoundAmount(x, 3);
}
double Round3Fine(double x) {
  return vb::Int(x * 1000 + 0.500001) / 1000;
}
double RoundWholeHalf(double x) {
  return calc::RoundToYuan(x);
}
double Round2Half(double x) {
  return calc::RoundToFen(x);
}

// ---- sheets and captions ----

int SheetCount(int rows, int h, int n) {
  return SheetRows{h - 1, n}.Sheets(rows);
}

int SheetCountAtLeast1(int rows, int h, int n) {
  return std::max(1, SheetCount(rows, h, n));
}

void WriteSheetCount(frmdywj& w, int count) {
  w.WritePageCaptions(1, count);
}

void WriteTitle(frmdywj& w, const std::string& caption, const std::string& text) {
  w.Label2.SetCaption(caption);
  w.Text7.SetText(text);
  const int left = w.SSTab1.Width() / 2 - w.Label2.Width() / 2;
  if (left > 0) w.Label2.SetLeft(left);
}

// ---- error trap ----

std::string BuildFailedMessage(std::string_view table) {
  return std::string(table) + "发生错误，请点击计算按钮后再预览或打印";
}

bool TrapBuild(frmdywj& w, std::string_view table, const std::function<void()>& steps,
               const std::function<std::string()>& detail) {
  try {
    steps();
    return true;
  } catch (const ui::ScriptError&) {
    throw;
  } catch (const std::exception&) {
    std::string message = BuildFailedMessage(table);
    if (detail) message += detail();
    w.app().host.MsgBox(message, ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
    return false;
  }
}

// ---- costing ----

bool IsQuotaRowFrom10000(const ui::Grid& sheet, int row) {
  return vb::Val(sheet.TextView(row, MainSheet::QuotaNo)) >= 10000;
}

bool IsQuotaRowAbove10000(const ui::Grid& sheet, int row) {
  return vb::Val(sheet.TextView(row, MainSheet::QuotaNo)) > 10000;
}

bool CostQuotaRow(App& app, int row) {
  return QuotaRowCosting(app).Cost(row);
}

QuotaRowCosting::QuotaRowCosting(App& app)
    : app_(app), fields_(std::make_unique<calc::CompositionFields>(app)) {}

QuotaRowCosting::~QuotaRowCosting() = default;

bool QuotaRowCosting::Cost(int row) {
  // The calculation's check of unmixed concrete belongs to its own last run.
  frmzhuct& main = app_.Frmzhuct();
  const int mixCode = main.UnadjustedMixCode;
  app_.pub.CostingRow = static_cast<int16_t>(row);
  calc::SetRowSectionMultipliers(app_, row);
  const bool costed = calc::Gcjafjs(app_, *fields_);
  main.UnadjustedMixCode = mixCode;
  return costed;
}

RowPricesInForce::RowPricesInForce(App& app, int row) : app_(app) {
  try {
    calc::ApplyRowPrices(app, row, saved_);
  } catch (...) {
    Restore();
    throw;
  }
}

void RowPricesInForce::Restore() {
  // Backwards, so that a code listed twice gets its price from before.
  for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
    app_.pub.ResourceBudgetPrice[it->first] = it->second;
  saved_.clear();
}

// ---- item reports ----

std::string ItemEntryText(const ui::Grid& sheet, int row) {
  return std::string(sheet.TextView(row, MainSheet::PartNo)) +
         std::string(sheet.TextView(row, MainSheet::ItemNo)) +
         std::string(sheet.TextView(row, MainSheet::SectionNo)) + "    " +
         std::string(sheet.TextView(row, MainSheet::Name)) + "    /" +
         std::string(sheet.TextView(row, MainSheet::RowId));
}

int ItemSheet(const ui::ComboBox& list) {
  return std::max(0, list.IndexOf(list.Text())) + 1;
}

void WriteItemSheet(frmdywj& w) {
  ModPubVar& p = w.app().pub;
  const ui::ComboBox* list = w.ItemList();
  const int sheet = list ? ItemSheet(*list) : 1;
  p.ReportPaging[0] = static_cast<int16_t>(sheet);
  w.Label1.SetCaption("第" + vb::Str(sheet) + "页  共" + vb::Str(p.ReportPaging[1]) + "页");
}

// ---- layouts ----

void HeaderEmphasis(print::PrintDocument& doc, frmdywj& w, const print::CellRange& header) {
  if (w.Check3.Value() == 1)
    doc.SetCellBackColour(
        header, vb::ToIntegerOrFail<int32_t>(vb::Val(w.app().pub.ReportHeaderShadeColour)));
  if (w.Check21.Value() == 1) doc.SetCellFontBold(header, true);
}

// ---- number texts of the budget tables ----

bool IsPercentCode(int code) {
  return code == 9 || code == 274 || code == 502 || code == 9904 || code == 9998;
}

bool ConsumesCode(calc::InstallKind kind, int code) {
  return IsPercentCode(code) || calc::ChargesAtPrice(kind, code);
}

std::string Round2Text(double x) {
  const double r = Round2(x);
  if (std::optional<std::string> cents = vb::WholeCentsText(r, true)) return std::move(*cents);
  return calc::NumberText(r);
}

std::string LeftBytes(const std::string& text, int bytes) {
  std::string out;
  int used = 0;
  for (char32_t ch : vb::ToChars(text)) {
    const std::string one = vb::FromChars(std::u32string_view(&ch, 1));
    used += static_cast<int>(gbk::FromUtf8(one).size());
    if (used > bytes) break;
    out += one;
  }
  return out;
}

std::map<int, double> OwnPrices(App& app, int row, const RowResourceQuantities& tally) {
  std::map<int, double> own;
  if (app.MainSheet().TextView(row, MainSheet::BudgetPrice).empty()) return own;
  const ModPubVar& p = app.pub;
  std::vector<std::pair<int, double>> project;
  for (int c : tally.FilledCodes())
    if (c >= 0 && c <= ModPubVar::CodeHi) project.emplace_back(c, p.ResourceBudgetPrice[c]);
  RowPricesInForce prices(app, row);
  for (const auto& [c, price] : project)
    if (p.ResourceBudgetPrice[c] != price) own[c] = p.ResourceBudgetPrice[c];
  return own;
}

}  // namespace report
