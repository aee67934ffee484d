// The last pass over the sheet: unit prices from amounts, zero cells
// emptied, money columns rendered with the project's decimals.

#include <algorithm>
#include <cmath>

#include "common/app.h"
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
void FormatRowByTexts(App& app, int r) {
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

// The rendering patterns of one pass ("###0.00"); empty when the project's
// decimals leave the texts as they are.
struct MoneyPatterns {
  std::string amount, unit;
  int amountDecimals, unitDecimals;
};

// A plain decimal of at most 15 digits and no more decimals than shown
// reads back as the same digits, so it renders by padding its own text;
// empty for any other text, which the number's rendering handles.
std::string PaddedDecimal(std::string_view text, int decimals) {
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) text.remove_prefix(1);
  const size_t point = text.find('.');
  std::string_view whole = text.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  const auto digitsOnly = [](std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (fraction.size() > static_cast<size_t>(decimals) || !digitsOnly(whole) ||
      !digitsOnly(fraction))
    return {};
  whole.remove_prefix(std::min(whole.find_first_not_of('0'), whole.size()));
  const size_t digits =
      whole.empty() ? fraction.size() - std::min(fraction.find_first_not_of('0'), fraction.size())
                    : whole.size() + fraction.size();
  if (digits == 0 || digits > 15) return {};
  std::string out;
  if (negative) out += '-';
  out += whole.empty() ? std::string_view("0") : whole;
  if (decimals > 0) {
    out += '.';
    out += fraction;
    out.append(static_cast<size_t>(decimals) - fraction.size(), '0');
  }
  return out;
}

// A money cell's value with its text as rendered; a zero empties it.
std::string Rendered(double value, std::string_view text, const std::string& pattern,
                     int decimals) {
  if (value == 0) return {};
  std::string padded = PaddedDecimal(text, decimals);
  return padded.empty() ? vb::Format(value, pattern) : padded;
}

// A unit price whose number text is a plain decimal, which reads back as
// the same 15 digits: rendering the value gives what rendering its text would.
bool UnitTextIsPlain(double v) {
  const double a = std::fabs(v);
  return a == 0 || (a >= 1e-4 && a < 9e14);
}

// FormatRowByTexts with each cell read once as a number and rendered from
// it, for rows whose figures render without fail; the others go the long way.
void FormatRow(App& app, int r, const RowFacts& facts, const MoneyPatterns& patterns) {
  ui::Grid& g = app.MainSheet();
  if (patterns.amount.empty() || patterns.unit.empty()) return FormatRowByTexts(app, r);
  const double a = Num(g, r, MainSheet::Amount);
  const double q = Num(g, r, MainSheet::Quantity);
  const double mark = facts.adjust;
  double u = 0;
  const bool unitOfCell = mark == 8001 || mark == 8002 || q == 0;
  if (!unitOfCell) {
    u = a / q;
    if (!UnitTextIsPlain(u)) return FormatRowByTexts(app, r);
  } else {
    u = Num(g, r, MainSheet::UnitPrice);
  }
  if (!std::isfinite(a) || !std::isfinite(u)) return FormatRowByTexts(app, r);
  const std::string amount =
      Rendered(a, g.TextView(r, MainSheet::Amount), patterns.amount, patterns.amountDecimals);
  std::string unit;
  if (unitOfCell) {
    unit = Rendered(u, g.TextView(r, MainSheet::UnitPrice), patterns.unit, patterns.unitDecimals);
  } else if (u != 0) {
    unit = vb::Format(u, patterns.unit);
  }
  g.SetRowCells(r, {{MainSheet::Amount, amount}, {MainSheet::UnitPrice, unit}});
}

}  // namespace

void FormatSheetNumbers(App& app, RunFigures& fig) {
  FormatSheetNumbers(app, fig, ReadRowFacts(app.MainSheet()));
}

void FormatSheetNumbers(App& app, RunFigures& fig, const SheetFacts& rows) {
  ui::Grid& g = app.MainSheet();
  const ModPubVar& p = app.pub;
  const MoneyPatterns patterns{DecimalsPattern(p.AmountDecimals, 5),
                               DecimalsPattern(p.UnitPriceDecimals, 7), p.AmountDecimals,
                               p.UnitPriceDecimals};
  for (int r = 1; r < g.Rows(); ++r) {
    FormatRow(app, r, rows[static_cast<size_t>(r)], patterns);
    AddToReportTotal(app, r);
    CheckEquipmentPrice(g, r, fig);
  }
  if (p.ProjectKind == 1 || p.ProjectKind == 3) {
    g.SetColWidth(MainSheet::Amount, 1200);
    g.SetColWidth(MainSheet::UnitPrice, 1100);
  }
}

}  // namespace calc
