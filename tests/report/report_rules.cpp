#include "report_rules.h"

#include "every_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/app.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/print_document.h"
#include "platform/vb.h"
#include "platform/workbook.h"
#include "project/sheet_outline.h"
#include "report/boq/bill_21.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/report_catalogue.h"
#include "report/report_procedures.h"

namespace rules {

// ---- the ledger ----

void Ledger::Expect(const std::string& family, const std::string& rule, bool ok,
                    const std::string& what) {
  ++checks_[family][rule];
  ++total_;
  if (!ok) findings_.push_back(family + " " + rule + ": " + what);
}

void Ledger::Near(const std::string& family, const std::string& rule, double shown, double expected,
                  double tolerance, const std::string& what) {
  char n[120];
  std::snprintf(n, sizeof n, ": shows %.4f, should be %.4f", shown, expected);
  Expect(family, rule, std::fabs(shown - expected) <= tolerance + 1e-9, what + n);
}

std::string Ledger::Matrix(const std::string& shape) const {
  std::ostringstream out;
  for (const auto& [family, byRule] : checks_) {
    const auto p = pages_.find(family);
    out << "MATRIX " << shape << " " << family << " pages=" << (p == pages_.end() ? 0 : p->second);
    for (const auto& [rule, n] : byRule) out << " " << rule << "=" << n;
    out << "\n";
  }
  return out.str();
}

// ---- reading tables ----

double Num(const std::string& text) {
  std::string t;
  for (char c : text)
    if (c != ',') t += c;
  return vb::Val(t);
}

double V(const ui::Grid& g, int r, int c) {
  return r >= 0 && r < g.Rows() && c >= 0 && c < g.Cols() ? Num(g.TextMatrix(r, c)) : 0;
}

std::string Text(const ui::Grid& g, int r, int c) {
  return r >= 0 && r < g.Rows() && c >= 0 && c < g.Cols() ? vb::Trim(g.TextMatrix(r, c))
                                                          : std::string();
}

std::string Bare(const std::string& t) {
  std::string out;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == ' ' || t[i] == '\r' || t[i] == '\n') continue;
    if (t.compare(i, 3, "\u3000") == 0) {
      i += 2;
      continue;
    }
    out += t[i];
  }
  return out;
}

bool IsFigure(const std::string& t) {
  return !t.empty() && ((t[0] >= '0' && t[0] <= '9') || t[0] == '-' || t[0] == '.');
}

double HalfOf(const std::string& t, double empty) {
  if (t.empty()) return empty;
  const size_t point = t.find('.');
  if (point == std::string::npos) return 0.5;
  int d = 0;
  for (size_t i = point + 1; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) ++d;
  return 0.5 * std::pow(10.0, -d);
}

std::map<std::string, int> Columns(const ui::Grid& g, int row) {
  std::map<std::string, int> cols;
  for (int c = 0; c < g.Cols(); ++c) cols.emplace(Bare(g.TextMatrix(row, c)), c);
  return cols;
}

std::string Where(const std::string& table, int row, const std::string& name) {
  return table + " row " + std::to_string(row) + " " + name;
}

std::string Money(double x) {
  char n[40];
  std::snprintf(n, sizeof n, "%.4f", x);
  return n;
}

// A text that is a figure and nothing else: digits with a sign, a decimal
// point and thousands separators ("12,345.6", "-.5"), not "4.47元/m3".
bool WholeFigure(const std::string& t) {
  if (!IsFigure(t)) return false;
  bool digit = false;
  for (size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c >= '0' && c <= '9')
      digit = true;
    else if (!(c == '.' || c == ',' || (c == '-' && i == 0)))
      return false;
  }
  return digit;
}

FigureRow Cents(const std::vector<std::string>& texts) {
  FigureRow row;
  for (const std::string& t : texts) {
    const std::string x = vb::Trim(t);
    if (WholeFigure(x)) row.push_back(std::llround(Num(x) * 100));
  }
  return row;
}

std::vector<FigureRow> TableRows(const ui::Grid& g, int first, const std::vector<int>& columns) {
  std::vector<FigureRow> rows;
  std::vector<std::string> texts;
  for (int r = std::max(first, 0); r < g.Rows(); ++r) {
    texts.clear();
    if (columns.empty())
      for (int c = 0; c < g.Cols(); ++c) texts.push_back(g.TextMatrix(r, c));
    else
      for (int c : columns) texts.push_back(Text(g, r, c));
    if (FigureRow row = Cents(texts); !row.empty()) rows.push_back(std::move(row));
  }
  return rows;
}

namespace {

double Get(const std::map<std::string, double>& m, const std::string& k) {
  const auto it = m.find(k);
  return it == m.end() ? 0 : it->second;
}

// Half a unit of `decimals` places: what a figure shown at them may differ
// from the number it shows.
double Half(int decimals) {
  return decimals >= 0 && decimals <= 7 ? 0.5 * std::pow(10.0, -decimals) : 1e-9;
}

const double kCent = 0.005;

// ---- printing and exporting ----

// Every sheet of the report as drawn; a sheet not drawn is a finding.
std::vector<PrintedPage> PrintAll(App& app, const std::string& family, Ledger& l) {
  std::vector<PrintedPage> pages;
  frmdyyl& v = app.NewFrmdyyl();
  v.LoadToPrint();
  v.RunLoad(app.host);
  const int count = app.pub.ReportPaging[1];
  for (int s = 1; s <= count; ++s) {
    app.pub.ReportPaging[0] = static_cast<int16_t>(s);
    const bool drawn = v.RunLayout(v.LayoutName());
    l.Expect(family, "Paper", drawn, "sheet " + std::to_string(s) + " not drawn");
    if (!drawn) continue;
    for (const auto& b : v.vp.doc.Blocks()) {
      if (!b.table) continue;
      const print::Table& t = *b.table;
      PrintedPage p;
      p.cells.assign(static_cast<size_t>(t.rows), std::vector<std::string>(t.cols));
      for (int r = 0; r < t.rows; ++r)
        for (int c = 0; c < t.cols; ++c) p.cells[r][c] = vb::Trim(t.Cell(r, c).text);
      for (int c = 0; c < t.cols; ++c)
        p.widths.push_back(
            static_cast<size_t>(c) < t.colWidth.size() && t.colWidth[c] ? *t.colWidth[c] : 1000);
      pages.push_back(std::move(p));
      break;
    }
  }
  app.pub.ReportPaging[0] = 1;
  l.Pages(family, static_cast<int>(pages.size()));
  return pages;
}

std::vector<BookRow> Export(App& app, frmdywj& w, const std::string& family, Ledger& l) {
  std::vector<BookRow> rows;
  const auto* e = app.ReportProcs().FindExporter(report::ExporterOf(app.pub.CurrentReportId));
  xls::Workbook book;
  const bool ok = e && (*e)(w, book);
  l.Expect(family, "Workbook", ok, "not exported");
  if (!ok) return rows;
  for (const xls::ResolvedSheet& s : book.Resolve()) {
    int at = -1;
    for (const xls::ResolvedCell& c : s.cells) {
      if (c.row != at) {
        rows.emplace_back();
        at = c.row;
      }
      if (!c.hasValue) continue;
      if (c.isNumber)
        rows.back().numbers.push_back(c.number);
      else {
        rows.back().texts.push_back(Bare(c.text));
        const double v = Num(c.text);
        if (v != 0) rows.back().numbers.push_back(v);
      }
    }
  }
  return rows;
}

// Every body row of the table that has a name (column `nameCol`) is found,
// in order, on paper and in the workbook with each figure of `figures` it
// shows: on paper in a column of some width, as the table shows it or, for
// `rounded` pages, in whole yuan.
// A row `own` takes is checked by the caller's own rule instead.
struct Mirrors {
  std::vector<PrintedPage> pages;
  std::vector<BookRow> book;
};
Mirrors CheckMirrors(App& app, frmdywj& w, const std::string& family, int firstBody, int nameCol,
                     const std::vector<int>& figures, Ledger& l,
                     const std::function<bool(int)>& own = nullptr) {
  const ui::Grid& g = w.VSFlexGrid1.grid;
  Mirrors m{PrintAll(app, family, l), Export(app, w, family, l)};
  std::vector<std::pair<const PrintedPage*, int>> printed;
  for (const PrintedPage& p : m.pages)
    for (int r = 0; r < static_cast<int>(p.cells.size()); ++r) printed.push_back({&p, r});
  const std::vector<BookRow>& book = m.book;
  size_t atPaper = 0, atBook = 0;
  for (int r = firstBody; r < g.Rows(); ++r) {
    const std::string name = Bare(g.TextMatrix(r, nameCol));
    if (name.empty() || (own && own(r))) continue;
    // Paper.
    size_t found = atPaper;
    for (; found < printed.size(); ++found) {
      const auto& [p, pr] = printed[found];
      bool named = false;
      for (const std::string& t : p->cells[pr]) named = named || Bare(t) == name;
      if (named) break;
    }
    l.Expect(family, "Paper", found < printed.size(), Where(family, r, name) + " not printed");
    if (found < printed.size()) {
      atPaper = found + 1;
      const auto& [p, pr] = printed[found];
      for (int c : figures) {
        const double v = V(g, r, c);
        if (v == 0) continue;
        bool there = false;
        for (size_t k = 0; k < p->cells[pr].size(); ++k)
          there = there || (p->widths[k] > 0 && std::fabs(Num(p->cells[pr][k]) - v) < 1e-6 &&
                            !p->cells[pr][k].empty());
        l.Expect(family, "Paper", there,
                 Where(family, r, name) + " " + Bare(g.TextMatrix(0, c)) + " " +
                     g.TextMatrix(r, c) + " not on paper");
      }
    }
    // Workbook.
    found = atBook;
    for (; found < book.size(); ++found)
      if (std::find(book[found].texts.begin(), book[found].texts.end(), name) !=
          book[found].texts.end())
        break;
    l.Expect(family, "Workbook", found < book.size(), Where(family, r, name) + " not in workbook");
    if (found < book.size()) {
      atBook = found + 1;
      for (int c : figures) {
        const double v = V(g, r, c);
        if (v == 0) continue;
        bool there = false;
        for (double n : book[found].numbers) there = there || std::fabs(n - v) < 1e-6;
        l.Expect(family, "Workbook", there,
                 Where(family, r, name) + " " + Bare(g.TextMatrix(0, c)) + " " +
                     g.TextMatrix(r, c) + " not in workbook");
      }
    }
  }
  return m;
}

// The non-quota rows of the sheet, in order: the lines of the summary tables.
std::vector<int> NonQuotaRows(const SheetModel& s) {
  std::vector<int> rows;
  for (int r = 1; r < static_cast<int>(s.rows.size()); ++r)
    if (!s.rows[r].quota) rows.push_back(r);
  return rows;
}

// The preset totals of a budget and of a bill: the total's RowId and the
// RowIds it adds (a negative one subtracts).
struct PresetTotal {
  double id;
  std::vector<double> parts;
  bool items = false;  // parts are RowId ranges' first and last
};
std::vector<PresetTotal> PresetTotals(bool bill) {
  if (bill) return {{10, {8, -9}}, {11, {12, 13, 14}}, {16, {8, 11, 15}}};
  return {{6, {82, 85}, true}, {11, {88, 90}, true}, {18, {93, 97}, true},
          {19, {6, 11, 18}},   {20, {21, 22}},       {24, {19, 21, 22, 23}}};
}

// Checks the preset totals among figures by RowId (`value` of a RowId, NaN
// when the table does not show that row).
void CheckPresetTotals(const SheetModel& s, const std::string& family, double tolerance,
                       const std::function<double(double)>& value, Ledger& l) {
  for (const PresetTotal& t : PresetTotals(s.bill)) {
    const double shown = value(t.id);
    if (std::isnan(shown)) continue;
    double sum = 0;
    if (t.items) {
      for (double id = t.parts[0]; id <= t.parts[1]; ++id)
        if (const double v = value(id); !std::isnan(v)) sum += v;
    } else {
      for (double id : t.parts) {
        const double v = value(std::fabs(id));
        if (!std::isnan(v)) sum += id < 0 ? -v : v;
      }
    }
    l.Near(family, "Down", shown, sum, tolerance,
           "preset total RowId " + std::to_string(int(t.id)));
  }
  if (s.bill) {
    // 第一至五部分清单合计: every chapter.
    const double shown = value(8);
    if (!std::isnan(shown)) {
      double sum = 0;
      for (int r = 1; r < static_cast<int>(s.rows.size()); ++r)
        if (s.rows[r].level == 1 && s.rows[r].rowId != 8) {
          const double v = value(s.rows[r].rowId);
          if (!std::isnan(v)) sum += v;
        }
      l.Near(family, "Down", shown, sum, tolerance, "第一至五部分清单合计");
    }
  }
}

}  // namespace

// ---- the sheet ----

int SheetModel::RowOfId(double id) const {
  for (int r = 1; r < static_cast<int>(rows.size()); ++r)
    if (rows[r].rowId == id) return r;
  return 0;
}

bool SheetModel::BillItem(int r) const {
  const SheetRow& x = rows[r];
  if (!bill || x.level < 1 || x.level > 3 || x.unitPrice || x.children.empty()) return false;
  for (int c : x.children)
    if (!rows[c].quota) return false;
  return true;
}

SheetModel ReadSheet(App& app) {
  SheetModel m;
  const ui::Grid& g = app.MainSheet();
  const ModPubVar& p = app.pub;
  m.bill = p.ProjectKind == 3;
  m.freeTable = m.bill && p.ProjectSubKind == 88;
  m.amountDecimals = p.AmountDecimals;
  m.unitDecimals = p.UnitPriceDecimals;
  m.rows.resize(static_cast<size_t>(g.Rows()));
  // Parents as the calculation rolls the amounts up.
  const std::vector<calc::OutlineRow> outline = calc::ReadOutline(g, m.bill);
  for (int r = 1; r < g.Rows(); ++r) {
    SheetRow& x = m.rows[r];
    auto cell = [&](int c) { return g.TextMatrix(r, c); };
    x.rowId = vb::Val(cell(MainSheet::RowId));
    x.quantity = vb::Val(cell(MainSheet::Quantity));
    x.amount = vb::Val(cell(MainSheet::Amount));
    x.unit = vb::Val(cell(MainSheet::UnitPrice));
    x.name = vb::Trim(cell(MainSheet::Name));
    x.unitPrice = vb::Trim(cell(MainSheet::AdjustState)) == "DJ";
    const double mark = vb::Val(cell(MainSheet::AdjustState));
    x.insurance = mark == 8001 || mark == 8002;
    x.quota = vb::Val(cell(MainSheet::QuotaNo)) >= 10000;
    const calc::OutlineRow& place = outline[static_cast<size_t>(r)];
    x.parent = place.parent;
    if (x.quota) {
      x.level = 4;
      x.underUnitPrice = x.parent > 0 && m.rows[x.parent].unitPrice;
    } else if (place.level()) {
      x.level = calc::OutlineLevelName(place) + 1;
    }
    if (x.parent > 0) m.rows[x.parent].children.push_back(r);
  }
  return m;
}

void CheckSheet(const SheetModel& s, Ledger& l) {
  const std::string f = "工作表";
  const double half = Half(s.amountDecimals);
  for (int r = 1; r < static_cast<int>(s.rows.size()); ++r) {
    const SheetRow& x = s.rows[r];
    const std::string at = "row " + std::to_string(r) + " " + x.name;
    if (x.quota && x.quantity != 0 && x.amount != 0 && !x.underUnitPrice)
      // The amount shows to its own places: over a small quantity its
      // rounding moves the quotient by more than the price's last place.
      l.Near(f, "Across", x.unit, x.amount / x.quantity,
             Half(s.unitDecimals) + half / std::fabs(x.quantity) + 1e-9, at + " unit price");
    if (x.unitPrice && s.bill && x.quantity != 0)
      l.Near(f, "Down", x.amount, x.quantity * x.unit, half, at + " quantity × unit price");
    if (x.level < 1 || x.level > 3 || x.children.empty() || x.unitPrice) continue;
    if (s.BillItem(r) && x.quantity != 0) {
      // The tender's figure: quantity × the unit price shown.
      l.Near(f, "Down", x.amount, x.quantity * x.unit, half, at + " quantity × unit price");
      continue;
    }
    double sum = 0;
    for (int c : x.children) sum += s.rows[c].amount;
    l.Near(f, "Down", x.amount, sum, half * 0.8, at + " over its lines");
  }
  CheckPresetTotals(
      s, f, half * 0.8,
      [&](double id) {
        const int r = s.RowOfId(id);
        return r ? s.rows[r].amount : std::nan("");
      },
      l);
}

// ---- 2表 and 01-1表 ----

namespace {

// A summary table in whole yuan (`yuan` of them to the unit it prints):
// each heading the sum of the lines under it, each figure within a yuan of
// the sheet's amount (a total's share of its lines rounds some down and
// some up), the preset totals over what they add.
void CheckWholeYuan(const SheetModel& s, const std::string& f, std::map<int, double>& shown,
                    double yuan, Ledger& l) {
  const double exact = 0.4 / yuan;
  for (const auto& [r, v] : shown) {
    const SheetRow& x = s.rows[r];
    const std::string at = Where(f, r, x.name);
    bool heading = !x.children.empty() && !x.unitPrice;
    for (int c : x.children) heading = heading && !s.rows[c].quota;
    if (heading) {
      double sum = 0;
      for (int c : x.children) sum += shown.count(c) ? shown[c] : 0;
      l.Near(f, "Down", v, sum, exact, at + " over its lines");
    }
    l.Near(f, "Between", v * yuan, x.amount, 1 - 1e-6, at + " against the sheet");
  }
  CheckPresetTotals(
      s, f, exact,
      [&](double id) {
        const int r = s.RowOfId(id);
        return r && shown.count(r) ? shown[r] : std::nan("");
      },
      l);
}

}  // namespace

void Check2(App& app, frmdywj& w, const SheetModel& s, Between& b, Ledger& l,
            const std::string& f) {
  const ui::Grid& g = w.VSFlexGrid1.grid;
  const std::vector<int> rows = NonQuotaRows(s);
  l.Expect(f, "Table", g.Rows() == static_cast<int>(rows.size()) + 2, "rows");
  std::map<int, double> shown;  // by sheet row
  for (size_t k = 0; k < rows.size() && static_cast<int>(k) + 2 < g.Rows(); ++k)
    shown[rows[k]] = V(g, static_cast<int>(k) + 2, 2);
  CheckWholeYuan(s, f, shown, 1, l);
  for (const auto& [r, v] : shown) b.Same("yuan", "sheet row " + std::to_string(r), f, v, 0);
  // Each share of the project's total at the places it prints, the yuan
  // the amount's rounding may move it by besides.
  const int totalRow = s.RowOfId(s.bill ? 16 : 24);
  const double whole = totalRow ? s.rows[static_cast<size_t>(totalRow)].amount : 0;
  for (size_t k = 0; k < rows.size() && static_cast<int>(k) + 2 < g.Rows(); ++k) {
    const int t = static_cast<int>(k) + 2;
    const std::string share = Text(g, t, 3);
    if (whole == 0 || !WholeFigure(share)) continue;
    const SheetRow& x = s.rows[static_cast<size_t>(rows[k])];
    l.Near(f, "Fee", Num(share), x.amount / whole * 100, HalfOf(share) + 50 / std::fabs(whole),
           Where(f, t, x.name) + " 比例 = 金额 / 总投资");
  }
  CheckMirrors(app, w, f, 2, 1, {2, 3}, l);
}

// ---- 01-1表 ----

void Check011(App& app, frmdywj& w, const SheetModel& s, Ledger& l, const std::string& f) {
  const ui::Grid& g = w.VSFlexGrid1.grid;
  const ui::Grid& sheet = app.MainSheet();
  std::map<int, double> shown;  // by sheet row, in 万元
  int t = 1;
  for (int r = 1; r < static_cast<int>(s.rows.size()) && t < g.Rows(); ++r) {
    const SheetRow& x = s.rows[r];
    const bool listed = x.rowId == 24 || x.rowId <= 19 ||
                        (x.amount > 0 && vb::Val(sheet.TextMatrix(r, MainSheet::QuotaNo)) < 10000);
    if (!listed) continue;
    const double parts = V(g, t, 2) + V(g, t, 3) + V(g, t, 4);
    const double total = V(g, t, 5);
    if (parts != 0) l.Near(f, "Across", total, parts, 0.00004, Where(f, t, x.name) + " 合计");
    shown[r] = total != 0 ? total : parts;
    ++t;
  }
  CheckWholeYuan(s, f, shown, 10000, l);
  CheckMirrors(app, w, f, 1, 1, {2, 3, 4, 5}, l);
}

// ---- 3表 ----

void Check3(App& app, frmdywj& w, const SheetModel& s, Between& b, Ledger& l,
            const std::string& f) {
  const ui::Grid& g = w.VSFlexGrid1.grid;
  const auto cols = Columns(g, 0);
  const int total = cols.count("合计") ? cols.at("合计") : g.Cols() - 1;
  std::vector<int> figures;
  for (int c = 2; c < g.Cols(); ++c) figures.push_back(c);
  // The items as the sheet has them: a bill's rows under no other (its
  // chapters; a free table's items) before the provisional sums, a budget's
  // four preset items.
  std::vector<int> items;
  const int end = s.bill && s.RowOfId(9) ? s.RowOfId(9) : static_cast<int>(s.rows.size());
  for (int r = 1; r < end; ++r) {
    const SheetRow& x = s.rows[r];
    if (s.bill ? x.level >= 1 && x.parent == 0 : (x.rowId >= 82 && x.rowId <= 85))
      items.push_back(r);
  }
  const int last = g.Rows() - 1;
  l.Expect(f, "Table", last - 2 == static_cast<int>(items.size()), "one row an item");
  b.works.clear();
  for (int r = 2; r <= last; ++r) {
    const std::string at = Where(f, r, vb::Trim(g.TextMatrix(r, 1)));
    double parts = 0;
    std::map<std::string, double> row;
    for (int c : figures) {
      row[Bare(g.TextMatrix(0, c))] = V(g, r, c);
      if (c != total) parts += V(g, r, c);
    }
    l.Near(f, "Across", V(g, r, total), parts, kCent, at + " 合计 over its parts");
    if (r < last) {
      b.works.push_back(row);
      const size_t k = static_cast<size_t>(r - 2);
      if (k < items.size())
        l.Near(f, "Between", V(g, r, total), s.rows[items[k]].amount, kCent,
               at + " against the sheet's " + s.rows[items[k]].name);
    } else {
      b.worksTotal = row;
    }
  }
  for (int c : figures) {
    double sum = 0;
    for (int r = 2; r < last; ++r) sum += V(g, r, c);
    l.Near(f, "Down", V(g, last, c), sum, kCent, "合计 row " + Bare(g.TextMatrix(0, c)));
  }
  double sheetTotal = 0;
  for (int r : items) sheetTotal += s.rows[r].amount;
  l.Near(f, "Between", V(g, last, total), sheetTotal, kCent, "合计 against the sheet's items");
  CheckMirrors(app, w, f, 2, 1, figures, l);
}

// ---- 3-1表 and 3-2表 ----

namespace {

// The costed quota rows directly under the level row that a group line
// names (its number and name); with a rate, those charged it.
int GroupRows(App& app, const SheetModel& s, const std::string& name, int rateCol, double rate) {
  const ui::Grid& sheet = app.MainSheet();
  for (int r = 1; r < static_cast<int>(s.rows.size()); ++r) {
    if (s.rows[r].name != name || s.rows[r].level < 1 || s.rows[r].level > 3) continue;
    int n = 0;
    for (int c : s.rows[r].children)
      if (s.rows[c].quota && (rate == 0 || vb::Val(sheet.TextMatrix(c, rateCol)) == rate)) ++n;
    return n;
  }
  return 0;
}

}  // namespace

void Check31(App& app, frmdywj& w, const SheetModel& s, Between& b, Ledger& l,
             const std::string& f) {
  const ui::Grid& g = w.VSFlexGrid1.grid;
  const auto cols = Columns(g, 0);
  auto col = [&](const char* n) { return cols.count(n) ? cols.at(n) : -1; };
  const int labour = col("人工费"), material = col("材料费"), machine = col("施工机械使用费"),
            works = col("直接工程费"), rate = col("措施费费率"), measures = col("措施费"),
            total = col("合计");
  const int last = g.Rows() - 1;
  std::string group;
  for (int r = 2; r <= last; ++r) {
    const std::string name = vb::Trim(g.TextMatrix(r, 1));
    // A 其中 line shows one charge of the line above: a base, a rate, a fee.
    const bool ofWhich = name.starts_with("其中");
    if (!name.empty() && !ofWhich) group = name;
    const std::string at = Where(f, r, ofWhich ? group + " " + name : name);
    if (!ofWhich) {
      l.Near(f, "Across", V(g, r, works), V(g, r, labour) + V(g, r, material) + V(g, r, machine),
             kCent, at + " 直接工程费 over 人工费, 材料费, 机械费");
      double parts = 0;
      for (int c = works; c < total; ++c)
        if (c != rate) parts += V(g, r, c);
      l.Near(f, "Across", V(g, r, total), parts, kCent, at + " 合计 over its parts");
    }
    if (r < last && !g.TextMatrix(r, rate).empty()) {
      const double n = GroupRows(app, s, group, MainSheet::MeasureRate, 0);
      const double base = V(g, r, works) != 0 ? V(g, r, works) : V(g, r, labour);
      l.Near(f, "Fee", V(g, r, measures), base * V(g, r, rate) / 100, kCent * (n + 1),
             at + " 措施费 = 基数 × 费率");
    }
  }
  b.directTotal.clear();
  for (int c = 2; c < g.Cols(); ++c) {
    if (c == rate) continue;
    double sum = 0;
    for (int r = 2; r < last; ++r)
      if (!vb::Trim(g.TextMatrix(r, 1)).starts_with("其中")) sum += V(g, r, c);
    l.Near(f, "Down", V(g, last, c), sum, kCent, "合计 row " + Bare(g.TextMatrix(0, c)));
    b.directTotal[Bare(g.TextMatrix(0, c))] = V(g, last, c);
  }
  std::vector<int> figures;
  for (int c = 2; c < g.Cols(); ++c) figures.push_back(c);
  CheckMirrors(app, w, f, 2, 1, figures, l);
}

void Check32(App& app, frmdywj& w, const SheetModel& s, Between& b, Ledger& l,
             const std::string& f) {
  const ui::Grid& g = w.VSFlexGrid1.grid;
  const int last = g.Rows() - 1;
  std::string group;
  for (int r = 2; r < last; ++r) {
    const std::string name = vb::Trim(g.TextMatrix(r, 1));
    const bool ofWhich = name.starts_with("其中");
    if (!name.empty() && !ofWhich) group = name;
    if (g.TextMatrix(r, 3).empty()) continue;
    const double n = GroupRows(app, s, group, MainSheet::IndirectRate, 0);
    l.Near(f, "Fee", V(g, r, 4), V(g, r, 2) * V(g, r, 3) / 100, kCent * (n + 1),
           Where(f, r, group + " " + name) + " 间接费 = 基数 × 费率");
  }
  b.indirectTotal.clear();
  for (int c : {2, 4}) {
    double sum = 0;
    for (int r = 2; r < last; ++r)
      if (!vb::Trim(g.TextMatrix(r, 1)).starts_with("其中")) sum += V(g, r, c);
    if (c == 4 || !g.TextMatrix(last, c).empty())
      l.Near(f, "Down", V(g, last, c), sum, kCent, "合计 row " + Bare(g.TextMatrix(0, c)));
    b.indirectTotal[Bare(g.TextMatrix(0, c))] = V(g, last, c);
  }
  CheckMirrors(app, w, f, 2, 1, {2, 3, 4}, l);
}

// ---- 03表 ----

namespace {

// 03表's sums by caption: the works over labour, material and machines, the
// direct cost over works, measures and site, and the row's 合计 over the
// direct cost and every fee and named column after it.
const char* const kWorksParts[] = {"人工费", "材料费", "机械使用费"};
const char* const kDirectParts[] = {"工程直接费", "措施费", "现场经费"};
const char* const kTotalParts[] = {"直接费合计",     "间接费",       "利润",     "其他费用", "税金",
                                   "施工技术装备费", "定额阶段系数", "其他项目", "尾差"};
// Printed captions of the same columns, in order of the sums above.
const char* const kLeafCaptions[] = {"人工费",   "材料费",         "机械使用费",   "措施费",
                                     "现场经费", "间接费",         "利润",         "其他费用",
                                     "税金",     "施工技术装备费", "定额阶段系数", "其他项目"};

void AcrossByName(const std::function<double(const std::string&)>& at, const std::string& family,
                  const std::string& where, double tolerance, Ledger& l) {
  double works = 0, direct = 0, total = 0;
  for (const char* c : kWorksParts) works += at(c);
  for (const char* c : kDirectParts) direct += at(c);
  for (const char* c : kTotalParts) total += at(c);
  l.Near(family, "Across", at("工程直接费"), works, tolerance,
         where + " 工程直接费 over its parts");
  l.Near(family, "Across", at("直接费合计"), direct, tolerance,
         where + " 直接费合计 over its parts");
  l.Near(family, "Across", at("合计"), total, tolerance, where + " 合计 over its parts");
}

// The printed columns of an 03表 page by caption: the lowest caption over
// each column names it; the three 合计 columns are 工程直接费, 直接费合计
// and 合计 in that order.
std::map<std::string, int> PrintedColumns03(const PrintedPage& p) {
  std::map<std::string, int> cols;
  int totals = 0;
  const int cols_ = p.cells.empty() ? 0 : static_cast<int>(p.cells[0].size());
  for (int c = 0; c < cols_; ++c) {
    std::string caption;
    for (int r = 0; r < 4 && r < static_cast<int>(p.cells.size()); ++r)
      if (!p.cells[r][c].empty()) caption = Bare(p.cells[r][c]);
    if (caption.starts_with("利润")) caption = "利润";
    if (caption.starts_with("税金")) caption = "税金";
    if (caption.starts_with("定额直接")) caption = "定额直接工程费";
    if (caption == "合计") {
      static const char* const kTotals[] = {"工程直接费", "直接费合计", "合计"};
      caption = totals < 3 ? kTotals[totals] : "";
      ++totals;
    }
    if (caption == "机械使用费") caption = "机械使用费";
    if (caption == "单价") caption = "单价(元)";
    if (!caption.empty()) cols.emplace(caption, c);
  }
  return cols;
}

}  // namespace

void Check03(App& app, frmdywj& w, const SheetModel& s, Between& b, Ledger& l,
             const std::string& f) {
  const ui::Grid& g = w.VSFlexGrid1.grid;
  std::map<std::string, int> cols = Columns(g, 0);
  cols["机械使用费"] = cols.count("机械使用费") ? cols["机械使用费"] : -1;
  cols["合计"] = cols.count("工程施工费合计(元)") ? cols["工程施工费合计(元)"] : -1;
  auto at = [&](int r, const std::string& name) {
    const auto it = cols.find(name);
    return it == cols.end() || it->second < 0 ? 0.0 : V(g, r, it->second);
  };
  const int rows = g.Rows();
  std::vector<std::string> summed;
  for (int c = cols["人工费"]; c < cols["合计"]; ++c) summed.push_back(Bare(g.TextMatrix(0, c)));
  summed.push_back("合计");
  b.costItems.clear();
  // A free table closes with a 合计 line over the rows under no other: it
  // prints their total only.
  const int closing = s.freeTable && rows > 1 ? rows - 1 : -1;
  std::vector<int> tops;
  for (int r = 1; r < closing; ++r)
    if (s.rows[r].parent == 0 &&
        (s.rows[r].level >= 1 || s.rows[r].quota || s.rows[r].unitPrice || s.rows[r].insurance))
      tops.push_back(r);
  if (closing > 0) {
    double sum = 0;
    for (int r : tops) sum += at(r, "合计");
    l.Near(f, "Down", at(closing, "合计"), sum, kCent, "closing 合计 over the items");
  }
  for (int r = 1; r < rows && r < static_cast<int>(s.rows.size()); ++r) {
    const SheetRow& x = s.rows[r];
    const std::string where = Where(f, r, x.name);
    bool any = false;
    for (const std::string& c : summed) any = any || at(r, c) != 0;
    if (any && r != closing)
      AcrossByName([&](const std::string& c) { return at(r, c); }, f, where, kCent, l);
    for (const std::string& c : summed) b.costRows[r][c] = at(r, c);
    for (const char* c : {"人工费", "材料费", "机械使用费", "工程直接费"})
      if (any) b.Same("split", "sheet row " + std::to_string(r) + " " + c, f, at(r, c), 2);
    if (x.quota && x.amount != 0 && !x.underUnitPrice) {
      l.Near(f, "Between", at(r, "合计"), x.amount, kCent, where + " against the sheet's amount");
      l.Near(f, "Between", at(r, "单价(元)"), x.unit, kCent, where + " against the sheet's price");
    }
    if (x.level >= 1 && x.level <= 3) {
      l.Near(f, "Between", at(r, "合计"), x.amount, kCent, where + " against the sheet's amount");
      const bool item = s.BillItem(r);
      for (const std::string& c : summed) {
        if (item && (c == "尾差" || c == "合计")) continue;
        double sum = 0;
        for (int k : x.children)
          if (k < rows) sum += at(k, c);
        if (!x.children.empty()) l.Near(f, "Down", at(r, c), sum, kCent, where + " " + c);
      }
      const bool top = s.bill ? x.parent == 0 : (x.rowId >= 82 && x.rowId <= 85);
      if (top) {
        std::map<std::string, double> m;
        for (const std::string& c : summed) m[c] = at(r, c);
        b.costItems.push_back(m);
      }
    }
  }
  // The bill's closing line: every chapter.
  if (s.bill && !s.freeTable && rows > 1 && s.rows[rows - 1].rowId == 8) {
    for (const std::string& c : summed) {
      double sum = 0;
      for (int r = 1; r < rows - 1; ++r)
        if (s.rows[r].level == 1) sum += at(r, c);
      l.Near(f, "Down", at(rows - 1, c), sum, kCent, "closing line " + c);
    }
    l.Near(f, "Between", at(rows - 1, "合计"), s.rows[rows - 1].amount, kCent,
           "closing line against the sheet");
  }

  // On paper, in whole yuan: every sum holds on the figures printed, each
  // figure of a quota row is the table's rounded, and no figure the sums
  // take is left off.
  const std::vector<PrintedPage> pages = PrintAll(app, f, l);
  std::map<int, std::map<std::string, double>> printed;  // by report row
  const report::SheetRows window{1, 32};
  for (size_t k = 0; k < pages.size(); ++k) {
    const PrintedPage& p = pages[k];
    const std::map<std::string, int> pc = PrintedColumns03(p);
    const auto [first, lastRow] = window.Window(static_cast<int>(k) + 1, rows);
    for (int r = first; r <= lastRow; ++r) {
      const int t = 5 + r - first;
      if (t >= static_cast<int>(p.cells.size())) break;
      std::map<std::string, double>& row = printed[r];
      for (const auto& [caption, c] : pc) row[caption] = p.widths[c] > 0 ? Num(p.cells[t][c]) : 0;
      const std::string where = "printed " + Where(f, r, vb::Trim(g.TextMatrix(r, 1)));
      if (r == closing) continue;
      AcrossByName([&](const std::string& c) { return Get(row, c); }, f + "印", where, 0, l);
      // Each figure is its heading's whole-yuan figure shared out: under a
      // yuan from the table's.
      const bool listed = r < static_cast<int>(s.rows.size());
      if (listed && (s.rows[r].quota || (s.rows[r].level >= 1 && s.rows[r].level <= 3)))
        for (const char* c : kLeafCaptions)
          l.Near(f + "印", "Paper", Get(row, c), at(r, c), 1 - 1e-6,
                 where + " " + c + " against the table's " + std::to_string(at(r, c)));
      const bool quota = listed && s.rows[r].quota;
      if (!quota) continue;
      // 合计 shares its heading's whole-yuan figure out: within a yuan.
      l.Near(f + "印", "Paper", Get(row, "合计"), at(r, "合计"), 1 - 1e-6,
             where + " 合计 against the table's");
    }
  }
  if (closing > 0 && printed.count(closing)) {
    double sum = 0;
    for (int r : tops) sum += printed.count(r) ? Get(printed[r], "合计") : 0;
    l.Near(f + "印", "Down", Get(printed[closing], "合计"), sum, 0,
           "printed closing 合计 over the items");
  }
  for (const auto& [r, row] : printed) {
    if (r >= static_cast<int>(s.rows.size())) continue;
    const SheetRow& x = s.rows[r];
    if (x.level < 1 || x.level > 3 || x.children.empty()) continue;
    const bool item = s.BillItem(r);
    for (const auto& [c, v] : row) {
      static const std::set<std::string> kFigures = {
          "人工费",       "材料费",   "机械使用费", "工程直接费", "措施费", "现场经费",
          "直接费合计",   "间接费",   "利润",       "其他费用",   "税金",   "施工技术装备费",
          "定额阶段系数", "其他项目", "尾差",       "合计"};
      if (!kFigures.count(c)) continue;
      if (item && (c == "尾差" || c == "合计")) continue;
      double sum = 0;
      for (int k : x.children)
        if (printed.count(k)) sum += Get(printed.at(k), c);
      l.Near(f + "印", "Down", v, sum, 0, "printed " + Where(f, r, x.name) + " " + c);
    }
  }
  l.Pages(f + "印", static_cast<int>(pages.size()));
  const std::vector<BookRow> book = Export(app, w, f, l);
  // The workbook holds every figure of every row the table has.
  size_t atBook = 0;
  for (int r = 1; r < rows; ++r) {
    const std::string name = Bare(g.TextMatrix(r, 1));
    if (name.empty()) continue;
    size_t found = atBook;
    while (found < book.size() && std::find(book[found].texts.begin(), book[found].texts.end(),
                                            name) == book[found].texts.end())
      ++found;
    l.Expect(f, "Workbook", found < book.size(), Where(f, r, name) + " not in workbook");
    if (found >= book.size()) continue;
    atBook = found + 1;
    for (const std::string& c : summed) {
      const double v = at(r, c);
      if (v == 0) continue;
      bool there = false;
      for (double n : book[found].numbers) there = there || std::fabs(n - v) < 1e-6;
      l.Expect(f, "Workbook", there, Where(f, r, name) + " " + c + " not in workbook");
    }
  }
}

// ---- 附01 and 附02 ----

void CheckBill(App& app, frmdywj& w, const SheetModel& s, Between& b, Ledger& l,
               const std::string& f) {
  const ui::Grid& g = w.VSFlexGrid1.grid;
  namespace bill = report::bill;
  const bool cents = w.Check12.Value() == 1;
  Between::BillFigures& figures = b.bill[cents];
  const double unit = cents ? 0.005 : 0.5;
  const std::vector<int> sources = bill::BillSourceRows(app);
  figures.chapters.clear();
  figures.lines = 0;
  double chapters = 0;
  // The lines before the first chapter (a free table's items: it has none)
  // count in the total, each under the row under no other that holds it,
  // which 附02 lists as it lists a chapter.
  std::vector<std::pair<int, double>> leading;  // top row, its lines' sum
  for (int r = 1; r < g.Rows() && vb::Val(g.TextMatrix(r, bill::kPageNo)) < 1000; ++r) {
    int top = static_cast<size_t>(r - 1) < sources.size() ? sources[r - 1] : 0;
    if (top <= 0) continue;
    while (s.rows[top].parent > 0) top = s.rows[top].parent;
    const SheetRow& t = s.rows[top];
    if (t.level < 1 && !t.unitPrice && !t.insurance) continue;
    if (leading.empty() || leading.back().first != top) leading.push_back({top, 0});
    const double kind = vb::Val(g.TextMatrix(r, bill::kRowKind));
    if (kind == 2 || kind == 8001 || kind == 8002) {
      leading.back().second += V(g, r, bill::kAmount);
      ++figures.lines;
    }
  }
  for (const auto& [top, sum] : leading) {
    figures.chapters.push_back(sum);
    chapters += sum;
  }
  for (int r = 1; r < g.Rows(); ++r) {
    const int sheetRow = static_cast<size_t>(r - 1) < sources.size() ? sources[r - 1] : 0;
    const SheetRow* x = sheetRow ? &s.rows[sheetRow] : nullptr;
    const std::string where = Where(f, r, vb::Trim(g.TextMatrix(r, bill::kName)));
    const double q = V(g, r, bill::kQuantity), u = V(g, r, bill::kUnitPrice),
                 a = V(g, r, bill::kAmount);
    const bool priced = vb::Val(g.TextMatrix(r, bill::kRowKind)) == 2;
    const bool chapter = vb::Val(g.TextMatrix(r, bill::kPageNo)) >= 1000;
    if (priced && !chapter && q != 0 && u != 0) {
      l.Near(f, "Fee", a, q * u, unit + kCent, where + " 合价 = 数量 × 单价");
      if (x) {
        l.Near(f, "Between", a, x->amount, unit, where + " against the sheet's amount");
        l.Near(f, "Between", u, x->unit, 1e-9, where + " against the sheet's unit price");
      }
    }
    if (chapter) {
      double sum = 0;
      int lines = 0;
      for (int k = r + 1; k < g.Rows() && vb::Val(g.TextMatrix(k, bill::kPageNo)) < 1000; ++k) {
        const double kind = vb::Val(g.TextMatrix(k, bill::kRowKind));
        if (kind == 2 || kind == 8001 || kind == 8002) {
          sum += V(g, k, bill::kAmount);
          ++lines;
        }
      }
      if (lines > 0) l.Near(f, "Down", a, sum, kCent, where + " over its lines");
      figures.lines += lines;
      if (x)
        l.Near(f, "Between", a, x->amount, cents ? kCent : 0.5 * (lines + 1) + kCent,
               where + " against the sheet's chapter");
      figures.chapters.push_back(a);
      chapters += a;
    }
  }
  figures.total = vb::Val(w.Label16.Caption());
  l.Near(f, "Down", figures.total, chapters, kCent,
         "总计 over the chapters and the items before them");
  const auto chapter = [&](int r) { return vb::Val(g.TextMatrix(r, bill::kPageNo)) >= 1000; };
  const Mirrors m = CheckMirrors(app, w, f, 1, bill::kName,
                                 {bill::kQuantity, bill::kUnitPrice, bill::kAmount}, l, chapter);
  // A chapter heads its sheets by its name and closes them with its total.
  for (int r = 1; r < g.Rows(); ++r) {
    if (!chapter(r)) continue;
    const double a = V(g, r, bill::kAmount);
    const std::string where = Where(f, r, vb::Trim(g.TextMatrix(r, bill::kName)));
    bool printed = false, written = false;
    for (const PrintedPage& p : m.pages)
      for (const auto& row : p.cells) {
        // Closed by a 合计 or 小计 line, or (the running lists) on its own line.
        bool total = false, amount = false;
        for (const std::string& t : row) {
          total = total || Bare(t) == "合计" || Bare(t) == "小计" ||
                  Bare(t) == Bare(vb::Trim(g.TextMatrix(r, bill::kName)));
          amount = amount || (!t.empty() && std::fabs(Num(t) - a) < 1e-6);
        }
        printed = printed || (total && amount);
      }
    for (const BookRow& row : m.book)
      for (double n : row.numbers) written = written || std::fabs(n - a) < 1e-6;
    // 变体3 prints the project's 工程总造价 above every sheet instead.
    const bool totalOnTop = w.Combo1.ListIndex() == 3;
    l.Expect(f, "Paper", printed || a == 0 || totalOnTop, where + " total not printed");
    l.Expect(f, "Workbook", written || a == 0, where + " total not in workbook");
  }
  if (w.Combo1.ListIndex() == 3) {
    bool printed = false;
    for (const PrintedPage& p : m.pages)
      for (const auto& row : p.cells)
        for (const std::string& t : row)
          printed = printed || (WholeFigure(t) && std::fabs(Num(t) - figures.total) < 1e-6);
    l.Expect(f, "Paper", printed || figures.total == 0, "工程总造价 not printed");
  }
}

void CheckTotalPrice(App& app, frmdywj& w, const SheetModel& s, Between& b, Ledger& l,
                     const std::string& f) {
  const int variant = std::max(0, w.Combo1.IndexOf(w.Combo1.Text()));
  const bool cents = w.Check12.Value() == 1;
  const Between::BillFigures& bill = b.bill[cents];
  const ui::Grid& g = w.VSFlexGrid1.grid;
  std::vector<double> chapters;
  for (int r = 1; r < g.Rows() && !vb::Trim(g.TextMatrix(r, 1)).empty() &&
                  static_cast<size_t>(r - 1) < bill.chapters.size();
       ++r)
    chapters.push_back(V(g, r, 2));
  l.Expect(f, "Between", chapters.size() == bill.chapters.size(), "one line a chapter");
  double sum = 0;
  for (size_t k = 0; k < chapters.size() && k < bill.chapters.size(); ++k) {
    l.Near(f, "Between", chapters[k], bill.chapters[k], kCent,
           "chapter " + std::to_string(k + 1) + " against 附01");
    sum += chapters[k];
  }
  const int eight = s.RowOfId(8);
  const double lines = bill.lines;
  if (variant == 3) {
    // 清单合计, 暂定金额, less, 计日工, 不可预见费, 投标价.
    const int t = static_cast<int>(chapters.size()) + 1;
    if (t + 5 < g.Rows()) {
      l.Near(f, "Down", V(g, t, 2), sum, kCent, "清单合计");
      l.Near(f, "Down", V(g, t + 2, 2), V(g, t, 2) - V(g, t + 1, 2), kCent, "减去暂定金额");
      l.Near(f, "Down", V(g, t + 5, 2), V(g, t, 2) + V(g, t + 3, 2) + V(g, t + 4, 2), kCent,
             "投标价");
      b.Same("tender", "暂定金额", f, V(g, t + 1, 2), cents ? 2 : 0);
      b.Same("tender", "计日工", f, V(g, t + 3, 2), cents ? 2 : 0);
      if (eight)
        l.Near(f, "Between", V(g, t, 2), s.rows[eight].amount,
               cents ? kCent : 0.5 * (lines + 1) + kCent, "清单合计 against the sheet");
    }
  } else {
    const int last = g.Rows() - 1;
    l.Near(f, "Down", V(g, last, 2), sum, kCent, "合计");
    if (eight)
      l.Near(f, "Between", V(g, last, 2), s.rows[eight].amount,
             cents ? kCent : 0.5 * (lines + 1) + kCent, "合计 against the sheet");
    if (variant == 0) {
      b.totalPrice[cents] = V(g, last, 2);
      b.totalPriceBuilt[cents] = true;
    }
  }
  CheckMirrors(app, w, f, 1, 1, {2}, l);
}

// ---- between the tables ----

// ---- formulas and capitals ----

double RoundTo(double v, int decimals) {
  const double f = std::pow(10.0, decimals);
  return std::round(v * f + (v >= 0 ? 1e-9 : -1e-9)) / f;
}

namespace {

// A recursive reading of + − × / ( ) and percentages over the characters of
// a formula, the full-width forms as the ASCII ones.
class Formula {
 public:
  explicit Formula(std::string t) : t_(std::move(t)) {}
  std::optional<double> Read() {
    const auto v = Sum();
    Blanks();
    if (!v || (at_ < t_.size() && t_.compare(at_, 3, "＝") != 0 && t_[at_] != '=')) return {};
    return v;
  }

 private:
  void Blanks() {
    while (at_ < t_.size() && t_[at_] == ' ') ++at_;
  }
  // The operator at the reading place, if any of `ops`; moves past it.
  bool Take(std::initializer_list<const char*> ops) {
    Blanks();
    for (const char* op : ops) {
      const size_t n = std::char_traits<char>::length(op);
      if (t_.compare(at_, n, op) == 0) {
        at_ += n;
        return true;
      }
    }
    return false;
  }
  std::optional<double> Sum() {
    auto v = Product();
    while (v) {
      if (Take({"+", "＋"})) {
        const auto r = Product();
        if (!r) return {};
        *v += *r;
      } else if (Take({"-", "－"})) {
        const auto r = Product();
        if (!r) return {};
        *v -= *r;
      } else {
        break;
      }
    }
    return v;
  }
  std::optional<double> Product() {
    auto v = Factor();
    while (v) {
      if (Take({"×", "*"})) {
        const auto r = Factor();
        if (!r) return {};
        *v *= *r;
      } else if (Take({"/", "÷"})) {
        const auto r = Factor();
        if (!r || *r == 0) return {};
        *v /= *r;
      } else {
        break;
      }
    }
    return v;
  }
  std::optional<double> Factor() {
    std::optional<double> v;
    if (Take({"(", "（"})) {
      v = Sum();
      if (!v || !Take({")", "）"})) return {};
    } else if (Take({"-", "－"})) {
      v = Factor();
      if (v) *v = -*v;
    } else {
      Blanks();
      std::string n;
      while (at_ < t_.size() && ((t_[at_] >= '0' && t_[at_] <= '9') || t_[at_] == '.'))
        n += t_[at_++];
      if (n.empty() || n == ".") return {};
      v = vb::Val(n);
    }
    if (v && Take({"%", "％"})) *v /= 100;
    return v;
  }

  std::string t_;
  size_t at_ = 0;
};

}  // namespace

std::optional<double> Evaluate(const std::string& formula) {
  const std::string t = vb::Trim(formula);
  if (t.empty()) return {};
  return Formula(t).Read();
}

std::optional<double> Capitals(const std::string& text) {
  static const std::pair<const char*, int> kDigits[] = {{"零", 0}, {"壹", 1}, {"贰", 2}, {"叁", 3},
                                                        {"肆", 4}, {"伍", 5}, {"陆", 6}, {"柒", 7},
                                                        {"捌", 8}, {"玖", 9}};
  static const std::pair<const char*, double> kUnits[] = {
      {"拾", 10},  {"佰", 100}, {"仟", 1000}, {"萬", 1e4}, {"万", 1e4}, {"亿", 1e8},
      {"億", 1e8}, {"圆", 1},   {"元", 1},    {"角", 0.1}, {"分", 0.01}};
  double total = 0, section = 0, digit = 0;
  bool any = false;
  for (size_t i = 0; i < text.size();) {
    bool known = false;
    for (const auto& [c, d] : kDigits)
      if (text.compare(i, 3, c) == 0) {
        digit = d;
        i += 3;
        known = any = true;
      }
    for (const auto& [c, u] : kUnits)
      if (!known && text.compare(i, 3, c) == 0) {
        i += 3;
        known = any = true;
        if (u >= 1e4) {
          total += (section + digit) * u;
          section = digit = 0;
        } else if (u >= 10) {
          section += (digit == 0 ? 1 : digit) * u;
          digit = 0;
        } else {
          // 圆, 角, 分 close what stands before them at their place.
          total += (section + digit) * u;
          section = digit = 0;
        }
      }
    if (known) continue;
    if (text.compare(i, 3, "整") == 0 || text.compare(i, 3, "正") == 0 || text[i] == ' ') {
      i += text[i] == ' ' ? 1 : 3;
      continue;
    }
    return {};
  }
  if (!any) return {};
  return total + section + digit;
}

void CheckBetween(const SheetModel& s, const Between& b, Ledger& l) {
  const std::string f = "表间";
  // 3表's items and 03表's level-1 rows, column by column.
  static const std::pair<const char*, const char*> kSame[] = {{"直接工程费", "工程直接费"},
                                                              {"措施费", "措施费"},
                                                              {"现场经费", "现场经费"},
                                                              {"间接费", "间接费"},
                                                              {"利润", "利润"},
                                                              {"其他费用", "其他费用"},
                                                              {"税金", "税金"},
                                                              {"施工技术装备费", "施工技术装备费"},
                                                              {"定额阶段系数", "定额阶段系数"},
                                                              {"其他项目", "其他项目"},
                                                              {"尾差", "尾差"},
                                                              {"合计", "合计"}};
  l.Expect(f, "Between", b.works.size() == b.costItems.size(), "3表's items and 03表's");
  for (size_t k = 0; k < b.works.size() && k < b.costItems.size(); ++k)
    for (const auto& [a, c] : kSame)
      l.Near(f, "Between", Get(b.works[k], a), Get(b.costItems[k], c), kCent,
             "3表 item " + std::to_string(k + 1) + " " + a + " against 03表");
  if (!s.bill && !b.directTotal.empty()) {
    for (const char* c : {"直接工程费", "措施费", "现场经费"})
      l.Near(f, "Between", Get(b.directTotal, c), Get(b.worksTotal, c), kCent,
             std::string("3-1表 合计 ") + c + " against 3表");
    l.Near(f, "Between", Get(b.indirectTotal, "合计"), Get(b.worksTotal, "间接费"), kCent,
           "3-2表 合计 against 3表's 间接费");
  }
  // The figures several tables print, each pair at the precision both print.
  for (const auto& [kind, byKey] : b.same)
    for (const auto& [key, figures] : byKey)
      for (size_t k = 1; k < figures.size(); ++k) {
        const Between::Figure& a = figures[0];
        const Between::Figure& x = figures[k];
        // A quantity a table breaks down into its mixes' and machines'
        // resources is not the quantity of a table that lists them whole.
        if (kind == "quantity" && b.brokenDown.count(key) &&
            (a.table.starts_with("附23") || x.table.starts_with("附23")))
          continue;
        const int d = std::min(a.decimals, x.decimals);
        const double diff = std::fabs(RoundTo(a.value, d) - RoundTo(x.value, d));
        char n[200];
        std::snprintf(n, sizeof n, ": %s %.*f, %s %.*f", a.table.c_str(), std::max(a.decimals, 0),
                      a.value, x.table.c_str(), std::max(x.decimals, 0), x.value);
        l.Expect(f + " " + kind, "Between", diff <= a.tolerance + x.tolerance + 1e-7, key + n);
      }
  for (int cents : {0, 1})
    if (s.bill && !b.bill[cents].chapters.empty() && b.totalPriceBuilt[cents])
      l.Near(f, "Between", b.totalPrice[cents], b.bill[cents].total, kCent,
             std::string("附02 合计 against 附01") + (cents ? " (2 decimals)" : ""));
}

// ---- registered ----

// A registration names what its report has; the rest keeps the defaults.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
void RegisterSummaryRules(Registry& r) {
  const auto always = [](const Seen&) { return true; };
  r[1] = {.table = [](Seen& x) { Check2(x.app, x.w, x.s, x.b, x.l, x.family); },
          .printsItself = always};
  r[15] = {.table = [](Seen& x) { Check011(x.app, x.w, x.s, x.l, x.family); },
           .printsItself = always};
  r[5] = {.table = [](Seen& x) { Check3(x.app, x.w, x.s, x.b, x.l, x.family); },
          .printsItself = always};
  r[6] = {.table = [](Seen& x) { Check31(x.app, x.w, x.s, x.b, x.l, x.family); },
          .printsItself = always};
  r[17] = {.table = [](Seen& x) { Check32(x.app, x.w, x.s, x.b, x.l, x.family); },
           .printsItself = always};
  // Without its quota lines (不显示工程定额) the table's rows are no longer
  // the sheet's, and without the quota numbers (不显示定额号) they are the
  // same: the rows either keeps hold the figures they had.
  r[3] = {.table =
              [](Seen& x) {
                if (x.option.empty()) Check03(x.app, x.w, x.s, x.b, x.l, x.family);
              },
          .mirror = {.firstRow = 1,
                     .columns = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
                     .wholeYuan = true},
          .printsItself = [](const Seen& x) { return x.option.empty(); },
          .keepsFigures = {"Check5", "Check7"}};
  // 打印空白清单 blanks the prices and amounts.
  r[21] = {.table =
               [](Seen& x) {
                 if (x.option != "Check8") CheckBill(x.app, x.w, x.s, x.b, x.l, x.family);
               },
           .mirror = {.firstRow = 1, .columns = {3, 4, 5}},
           .printsItself = [](const Seen& x) { return x.option != "Check8"; },
           .keepsFigures = {"Check8"}};
  r[22] = {.table = [](Seen& x) { CheckTotalPrice(x.app, x.w, x.s, x.b, x.l, x.family); },
           .printsItself = always};
}

#pragma GCC diagnostic pop

}  // namespace rules
