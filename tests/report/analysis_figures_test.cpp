// The figure rules over every page of the unit-price and analysis tables
// (12表 in its seven variants, 附03, 附06, 附07, 附08, 附14, 附15 in its three
// variants, 附16 and 附23), on the table the window shows, on its printed
// pages and in its workbook, over projects made from the two examples by a
// table of edits (fee options, the formula of the project's own, the stage
// factor, the bill's rounding, installation rows, quantities of 0, 0.001
// and the like):
// - down: a heading, subtotal or closing line is the sum of the lines
//   printed under it;
// - across: a line's quantity times its price is its amount, its parts add
//   up to its total;
// - fee: a line that prints a base and a rate shows base times rate;
// - between: an item's price and amount are the sheet's, at the precision
//   both print (a bill item's amount its quantity times its price shown);
// - paper and workbook: every figure of a line is on the printed page and
//   in the workbook.
// Each failure names the shape, the report, the page and the line.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "boq/item_fixture.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/grid_dump.h"
#include "platform/print_document.h"
#include "platform/vb.h"
#include "platform/workbook.h"
#include "project_shapes.h"
#include "report/boq/item_costing.h"
#include "report/budget/unit_price_table.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/report_catalogue.h"
#include "report/report_kit.h"
#include "report/report_procedures.h"
#include "report/report_window.h"

namespace {

// ---- reading a table ----

// A name without its blanks: "措 施 费" and "措施费" are one line.
std::string Bare(const std::string& t) {
  std::string out;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == ' ') continue;
    if (t.compare(i, 3, "\u3000") == 0) {
      i += 2;
      continue;
    }
    out += t[i];
  }
  return out;
}

std::string Text(const ui::Grid& g, int r, int c) {
  return r >= 0 && r < g.Rows() && c >= 0 && c < g.Cols() ? vb::Trim(g.TextMatrix(r, c))
                                                          : std::string();
}
std::string Name(const ui::Grid& g, int r, int c = 1) {
  return Bare(Text(g, r, c));
}
// A figure as printed; thousands separators and a trailing "(%)" or unit
// do not change it.
double Number(const std::string& t) {
  std::string out;
  for (char ch : t)
    if (ch != ',') out += ch;
  return vb::Val(out);
}
double Figure(const ui::Grid& g, int r, int c) {
  return Number(Text(g, r, c));
}
// Half the last place of a printed figure: 0.005 for "12.34", 0.5 for "12".
// An empty cell is a figure that rounds to nothing: a cent unless `empty`
// says what its column rounds to.
double Half(const std::string& t, double empty = 0.005) {
  if (t.empty()) return empty;
  const size_t point = t.find('.');
  if (point == std::string::npos) return 0.5;
  int d = 0;
  for (size_t i = point + 1; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) ++d;
  return 0.5 * std::pow(10.0, -d);
}
double HalfAt(const ui::Grid& g, int r, int c, double empty = 0.005) {
  return Half(Text(g, r, c), empty);
}
bool IsFigure(const std::string& t) {
  return !t.empty() && ((t[0] >= '0' && t[0] <= '9') || t[0] == '-' || t[0] == '.');
}
bool EmptyRow(const ui::Grid& g, int r) {
  for (int c = 0; c < g.Cols(); ++c)
    if (!Text(g, r, c).empty()) return false;
  return true;
}
// The last row named `name` at or after `from`; -1 for none.
int LastRow(const ui::Grid& g, const std::string& name, int from = 1, int col = 1) {
  for (int r = g.Rows() - 1; r >= from; --r)
    if (Name(g, r, col) == name) return r;
  return -1;
}

std::string Money(double x) {
  char n[40];
  std::snprintf(n, sizeof n, "%.4f", x);
  return n;
}

// ---- what a check found and looked at ----

class Audit {
 public:
  // A page of `report` checked by `rules`.
  void Page(const std::string& report, std::initializer_list<const char*> rules) {
    for (const char* rule : rules) ++pages_[report][rule];
  }
  // `shown` is `want` within `tolerance`.
  void Near(const std::string& at, double shown, double want, double tolerance) {
    if (std::isfinite(shown) && std::isfinite(want) && std::fabs(shown - want) <= tolerance + 1e-9)
      return;
    findings.push_back(at + ": shows " + Money(shown) + ", should be " + Money(want) + " (within " +
                       Money(tolerance) + ")");
  }
  // A printed sum of printed parts, both to the cent.
  void Sum(const std::string& at, double shown, double parts) { Near(at, shown, parts, 0.0049); }
  void Fail(const std::string& what) { findings.push_back(what); }

  // One line a report: the rules and how many pages each looked at.
  std::string Matrix(const std::string& shape) const {
    std::string out;
    for (const auto& [report, rules] : pages_) {
      out += shape + " | " + report + " |";
      for (const auto& [rule, n] : rules) out += " " + rule + " " + std::to_string(n);
      out += "\n";
    }
    return out;
  }
  int Pages(const std::string& report) const {
    const auto it = pages_.find(report);
    int n = 0;
    if (it != pages_.end())
      for (const auto& [rule, k] : it->second) n = std::max(n, k);
    return n;
  }

  std::vector<std::string> findings;

 private:
  std::map<std::string, std::map<std::string, int>> pages_;
};

// ---- paper and workbook ----

// The rows of a table as their figures, each cell of `columns` that holds
// one, in column order.
using FigureRow = std::vector<long long>;  // cents

FigureRow Cents(const std::vector<std::string>& texts) {
  FigureRow row;
  for (const std::string& t : texts)
    if (IsFigure(vb::Trim(t))) row.push_back(std::llround(Number(vb::Trim(t)) * 100));
  return row;
}

std::vector<FigureRow> TableRows(const ui::Grid& g, int first, const std::vector<int>& columns) {
  std::vector<FigureRow> rows;
  for (int r = first; r < g.Rows(); ++r) {
    std::vector<std::string> texts;
    for (int c : columns) texts.push_back(Text(g, r, c));
    if (FigureRow row = Cents(texts); !row.empty()) rows.push_back(row);
  }
  return rows;
}

// Each row of `shown` is among the figures of a row of `printed`, in any
// order (paper and workbook may order the columns their own way, and a
// printed row may carry more: a number column, a heading's text).
void ExpectRowsIn(Audit& a, const std::string& at, const std::vector<FigureRow>& shown,
                  const std::vector<FigureRow>& printed) {
  std::vector<std::multiset<long long>> rows;
  for (const FigureRow& p : printed) rows.emplace_back(p.begin(), p.end());
  for (const FigureRow& want : shown) {
    const std::multiset<long long> w(want.begin(), want.end());
    bool found = false;
    for (const auto& p : rows)
      if (std::includes(p.begin(), p.end(), w.begin(), w.end())) {
        found = true;
        break;
      }
    if (found) continue;
    std::string figures;
    for (long long x : want) figures += " " + Money(x / 100.0);
    a.Fail(at + ": no line of" + figures);
  }
}

// Every number a page prints, in its cells and in its lines of text ("单价：
// 162.98元/m3" prints 162.98).
std::multiset<long long> PrintedNumbers(const std::vector<print::Page>& pages) {
  std::multiset<long long> out;
  auto scan = [&](const std::string& t) {
    for (size_t i = 0; i < t.size();) {
      if ((t[i] >= '0' && t[i] <= '9') ||
          (t[i] == '.' && i + 1 < t.size() && t[i + 1] >= '0' && t[i + 1] <= '9')) {
        size_t j = i;
        std::string n;
        while (j < t.size() && ((t[j] >= '0' && t[j] <= '9') || t[j] == '.' || t[j] == ',')) {
          if (t[j] != ',') n += t[j];
          ++j;
        }
        out.insert(std::llround(vb::Val(n) * 100));
        i = j;
      } else {
        ++i;
      }
    }
  };
  for (const print::Page& p : pages) {
    for (const print::PlacedCell& c : p.cells) scan(c.text);
    for (const print::PlacedLine& l : p.lines)
      for (const print::PlacedPart& part : l.parts)
        for (const print::PlacedRun& run : part.runs) scan(run.text);
  }
  return out;
}

// The table rows of printed pages, by their figures.
std::vector<FigureRow> PrintedRows(const std::vector<print::Page>& pages) {
  std::map<std::tuple<size_t, int, int>, std::vector<std::pair<int, std::string>>> rows;
  for (size_t p = 0; p < pages.size(); ++p)
    for (const print::PlacedCell& c : pages[p].cells)
      rows[{p, c.table, c.row}].emplace_back(c.col, c.text);
  std::vector<FigureRow> out;
  for (auto& [key, cells] : rows) {
    std::sort(cells.begin(), cells.end());
    std::vector<std::string> texts;
    for (const auto& [col, text] : cells) texts.push_back(text);
    out.push_back(Cents(texts));
  }
  return out;
}

std::vector<FigureRow> SheetRows(const xls::ResolvedSheet& s) {
  std::map<int, std::vector<std::pair<int, std::string>>> rows;
  for (const xls::ResolvedCell& c : s.cells) {
    if (!c.hasValue) continue;
    char n[40];
    if (c.isNumber) std::snprintf(n, sizeof n, "%.15g", c.number);
    rows[c.row].emplace_back(c.column, c.isNumber ? std::string(n) : c.text);
  }
  std::vector<FigureRow> out;
  for (auto& [row, cells] : rows) {
    std::sort(cells.begin(), cells.end());
    std::vector<std::string> texts;
    for (const auto& [col, text] : cells) texts.push_back(text);
    out.push_back(Cents(texts));
  }
  return out;
}

// ---- the sheet's figures ----

struct SheetFigures {
  const ui::Grid& s;
  const ModPubVar& p;

  double Val(int r, int c) const { return vb::Val(s.TextMatrix(r, c)); }
  std::string Cell(int r, int c) const { return vb::Trim(s.TextMatrix(r, c)); }
  bool Quota(int r) const { return Val(r, MainSheet::QuotaNo) > 10000; }
  double QuotaQuantity(int r) const {
    const double q = Val(r, MainSheet::QuotaQuantity);
    return q == 0 ? 100 : q;
  }
  // A bill item's amount: its quantity times its unit price as shown, to
  // the amount's decimals.
  double ItemAmount(int item) const {
    const double q = Val(item, MainSheet::Quantity);
    const double u = Val(item, MainSheet::UnitPrice);
    if (q == 0) return Val(item, MainSheet::Amount);
    const int d = p.AmountDecimals >= 0 && p.AmountDecimals <= 5 ? p.AmountDecimals : 2;
    const double f = std::pow(10.0, d);
    return std::floor(q * u * f + 0.50001) / f;
  }
  double HalfAmount() const {
    return p.AmountDecimals >= 0 && p.AmountDecimals <= 5 ? 0.5 * std::pow(10.0, -p.AmountDecimals)
                                                          : 0;
  }
  double HalfUnitPrice() const {
    return p.UnitPriceDecimals >= 0 && p.UnitPriceDecimals <= 7
               ? 0.5 * std::pow(10.0, -p.UnitPriceDecimals)
               : 0;
  }
  // How far a quota row's amount on the sheet may stand from what its
  // costing totals: the amount's last place, and with amounts from rounded
  // unit prices the unit price's last place times the quantity.
  double RowRounding(int r) const {
    const double q = std::fabs(Val(r, MainSheet::Quantity));
    return HalfAmount() + (p.AmountFromRoundedPrice == 1 ? HalfUnitPrice() * q : 0);
  }
  // The costed quota rows of the run below item row `item`.
  std::vector<int> QuotaRowsOf(int item) const {
    std::vector<int> rows;
    for (int r = item + 1; r < s.Rows() && Val(r, MainSheet::QuotaNo) >= 10000; ++r)
      if (Quota(r) && Val(r, MainSheet::Quantity) != 0) rows.push_back(r);
    return rows;
  }
  // How far an item's amount may stand from its rows' costing: its
  // quantity times its price against its rows' amounts, and each row's.
  double ItemRounding(int item) const {
    double amounts = 0, rounding = 0;
    for (int r : QuotaRowsOf(item)) {
      amounts += Val(r, MainSheet::Amount);
      rounding += RowRounding(r);
    }
    return std::fabs(ItemAmount(item) - amounts) + rounding;
  }
};

// A 尾差 line stands only for rounding: the rounding of the `lines` printed
// above it, each half a unit of `place`, and `allowed` besides. A larger one
// would hide a figure the table got wrong.
void CheckRest(Audit& a, const ui::Grid& g, int amountCol, int lines, double place, double allowed,
               const std::string& at, int from = 2) {
  const int rest = LastRow(g, "尾差", from);
  if (rest < 0) return;
  const double v = std::fabs(Figure(g, rest, amountCol));
  if (v > allowed + lines * place / 2 + 1e-9)
    a.Fail(at + " 尾差 " + Text(g, rest, amountCol) + " is more than rounding (" +
           Money(allowed + lines * place / 2) + ")");
}

// The rows of a table with a figure in column `c` from `from` to `to` − 1.
int FigureLines(const ui::Grid& g, int c, int from, int to) {
  int n = 0;
  for (int r = from; r < to && r < g.Rows(); ++r) n += IsFigure(Text(g, r, c));
  return n;
}

// ---- 12表 ----

const std::set<std::string> kGroups = {"人工", "材料费", "机械使用费", "其他费用", "材料", "机械"};
const std::set<std::string> kClosings = {"合计", "单价合价", "综合单价"};
const std::set<std::string> kDirectFees = {"措施费", "现场经费"};

// The first row of the fee block: 措施费, or 直接工程费 of variant 4 below
// its lines; the closing line of the default.
int BlockStart(const ui::Grid& g, int variant) {
  for (int r = 4; r < g.Rows(); ++r) {
    const std::string n = Name(g, r);
    if (kClosings.count(n) || (n == "措施费" && Text(g, r, 2) == "%") ||
        (variant == 4 && n == "直接工程费"))
      return r;
  }
  return g.Rows();
}

// A resource line: quantity times price is its amount, a percentage line's
// rate (unit %) times its base over 100.
void CheckLine(Audit& a, const ui::Grid& g, int r, int qty, int price, int amount,
               const std::string& at) {
  const std::string q = Text(g, r, qty), u = Text(g, r, price), t = Text(g, r, amount);
  if (q.empty() || u.empty()) return;
  const double Q = Number(q), U = Number(u), T = Number(t);
  if (Text(g, r, 2) == "%" || Text(g, r, 3) == "%") {
    a.Near(at + " " + Name(g, r) + " rate × base", T, Q * U / 100,
           HalfAt(g, r, amount) + Half(u) * std::fabs(Q) / 100);
    return;
  }
  // An amount of a line the costing does not charge at its price is empty.
  if (t.empty()) return;
  a.Near(at + " " + Name(g, r) + " quantity × price", T, Q * U,
         HalfAt(g, r, amount) + Half(q) * std::fabs(U) + Half(u) * std::fabs(Q));
}

// A fee line of a block: `base` times `rate` percent (or times the factor
// on a 定额阶段系数 line) is its amount.
void CheckFee(Audit& a, const ui::Grid& g, int r, int baseCol, int rateCol, int amountCol,
              const std::string& at) {
  const std::string b = Text(g, r, baseCol), k = Text(g, r, rateCol);
  if (b.empty() || k.empty()) return;
  const bool stage = Name(g, r) == "定额阶段系数";
  const double B = Number(b), K = Number(k) / (stage ? 1 : 100);
  // A rate the table works out ("12.345(%)") is rounded; one it was given
  // is printed whole.
  const double rounded = k.find("(%)") != std::string::npos ? Half(k) / 100 : 0;
  a.Near(at + " " + Name(g, r) + " base × rate", Figure(g, r, amountCol), B * K,
         HalfAt(g, r, amountCol) + Half(b) * std::fabs(K) + rounded * std::fabs(B));
}

void CheckUnitPricePage(Audit& a, const ui::Grid& g, const SheetFigures& sh, int row, int variant,
                        const std::string& at) {
  a.Page("12表 v" + std::to_string(variant), {"down", "across", "fee", "between"});
  const int block = BlockStart(g, variant);
  auto isHead = [&](int r) {
    return kGroups.count(Name(g, r)) && Text(g, r, 2) == "元" && Text(g, r, 3).empty() &&
           Text(g, r, 4).empty();
  };
  const int firstLine = variant == 0 || variant == 4 ? 2 : 4;
  double heads = 0, lines = 0;
  for (int r = firstLine; r < block; ++r) {
    if (isHead(r)) {
      double sum = 0;
      for (int i = r + 1; i < block && !isHead(i) && !EmptyRow(g, i); ++i) sum += Figure(g, i, 5);
      a.Sum(at + " " + Name(g, r), Figure(g, r, 5), sum);
      heads += Figure(g, r, 5);
    } else if (!EmptyRow(g, r)) {
      CheckLine(a, g, r, 3, 4, 5, at);
      lines += Figure(g, r, 5);
    }
  }
  if (block >= g.Rows()) {
    a.Fail(at + ": no closing line");
    return;
  }
  const double works = variant == 4 ? Figure(g, block, 5) : variant == 0 ? heads : Figure(g, 3, 5);
  if (variant == 4)
    a.Sum(at + " 直接工程费", works, lines);
  else
    a.Sum(at + (variant == 0 ? " 合计" : " 直接工程费"), variant == 0 ? Figure(g, block, 5) : works,
          heads);
  if (variant == 0) return;
  // 直接费 over 直接工程费 and the fees printed as its parts, then the
  // closing line over 直接费 and every line of the block below them.
  double direct = works;
  int closing = -1;
  double rest = 0;
  for (int r = variant == 4 ? block + 1 : block; r < g.Rows(); ++r) {
    const std::string n = Name(g, r);
    if (EmptyRow(g, r)) continue;
    CheckFee(a, g, r, 3, 4, 5, at);
    if (kClosings.count(n)) {
      closing = r;
      break;
    }
    (kDirectFees.count(n) ? direct : rest) += Figure(g, r, 5);
  }
  if (variant != 4) a.Sum(at + " 直接费", Figure(g, 2, 5), direct);
  if (closing < 0) {
    a.Fail(at + ": no closing line");
    return;
  }
  const double price = Figure(g, closing, 5);
  a.Sum(at + " " + Name(g, closing), price, direct + rest);
  {
    const double qq = sh.QuotaQuantity(row), q = sh.Val(row, MainSheet::Quantity);
    CheckRest(a, g, 5, FigureLines(g, 5, 2, closing), 0.01,
              q == 0 ? 0 : sh.RowRounding(row) * qq / std::fabs(q), at);
  }
  // The sheet's price: the row's amount over its quota units, or for a row
  // of quantity 0 its unit price times the quota quantity.
  const double qq = sh.QuotaQuantity(row), quantity = sh.Val(row, MainSheet::Quantity);
  if (quantity == 0) {
    a.Near(at + " price against the sheet's unit price", price / qq,
           sh.Val(row, MainSheet::UnitPrice), 0.005 / qq + sh.HalfUnitPrice());
  } else {
    const double units = std::fabs(quantity / qq);
    a.Near(at + " price against the sheet's amount", price * quantity / qq,
           sh.Val(row, MainSheet::Amount), 0.005 * units + sh.HalfAmount());
  }
}

// ---- 附03 ----

// A resource line of one quota's column group `a` (定额 a − 2, 数量 a − 1,
// 金额 a): 定额 times the quota units is 数量, 数量 times 单价 is 金额; a
// percentage line's 定额 is its rate on the base in 数量.
void CheckQuotaLine(Audit& a, const ui::Grid& g, int r, int amount, double units,
                    const std::string& at) {
  const std::string norm = Text(g, r, amount - 2), qty = Text(g, r, amount - 1);
  if (norm.empty()) return;  // a resource of the other quota
  const std::string name = Text(g, r, 1);
  const bool percentage = name.starts_with("(9)") || name.starts_with("(274)") ||
                          name.starts_with("(502)") || name.starts_with("(9904)") ||
                          name.starts_with("(9998)");
  if (percentage) {
    a.Near(at + " " + name + " rate × base", Figure(g, r, amount), Number(norm) * Number(qty) / 100,
           HalfAt(g, r, amount) + Half(qty) * std::fabs(Number(norm)) / 100);
    return;
  }
  a.Near(at + " " + name + " 定额 × units", Number(qty), Number(norm) * units,
         Half(qty, 0.0005) + Half(norm) * std::fabs(units));
  if (Text(g, r, amount).empty()) return;  // not charged at its price
  const double price = Figure(g, r, 3);
  a.Near(at + " " + name + " 数量 × 单价", Figure(g, r, amount), Number(qty) * price,
         HalfAt(g, r, amount) + Half(qty) * std::fabs(price) +
             HalfAt(g, r, 3) * std::fabs(Number(qty)));
}

void CheckQuotaPage(Audit& a, const ui::Grid& g, const SheetFigures& sh, const int rows[2],
                    const std::string& at) {
  a.Page("附03", {"down", "across", "fee", "between"});
  for (int k = 0; k < 2; ++k) {
    const int row = rows[k];
    if (row <= 0) continue;
    const int col = k == 0 ? 6 : 9;
    const std::string side = at + (k == 0 ? " left" : " right");
    const double units = Figure(g, 3, col);
    double works = 0;
    int r = 6;
    for (; r < g.Rows() && !Text(g, r, 0).empty(); ++r) {
      CheckQuotaLine(a, g, r, col, units, side);
      works += Figure(g, r, col);
    }
    const int worksRow = LastRow(g, "直接工程费", 6);
    const int total = LastRow(g, "建筑安装工程费", 6);
    const int unit = LastRow(g, "单价合计", 6);
    if (worksRow < 0 || total < 0 || unit < 0) {
      a.Fail(side + ": no fee block");
      continue;
    }
    a.Sum(side + " 直接工程费", Figure(g, worksRow, col), works);
    double block = 0;
    for (int i = worksRow; i < total; ++i) {
      block += Figure(g, i, col);
      CheckFee(a, g, i, col - 1, col - 2, col, side);
    }
    a.Sum(side + " 建筑安装工程费", Figure(g, total, col), block);
    CheckRest(a, g, col, FigureLines(g, col, 6, total), 0.01, sh.RowRounding(row), side, 6);
    a.Near(side + " 建筑安装工程费 against the sheet", Figure(g, total, col),
           sh.Val(row, MainSheet::Amount), HalfAt(g, total, col) + sh.HalfAmount());
    a.Near(side + " 单价合计 against the sheet", Figure(g, unit, col),
           sh.Val(row, MainSheet::UnitPrice), HalfAt(g, unit, col) + sh.HalfUnitPrice());
  }
}

// ---- the analysis tables of a bill item ----

// Where an item table keeps what.
struct ItemLayout {
  const char* report;
  int qty, price, amount;       // a resource line
  int base, rate;               // a fee line
  int headPrice, headAmount;    // row 1
  int firstLine;                // the first resource line
  std::set<std::string> heads;  // group headings
  const char* works;            // 直接工程费 as the table names it
  const char* direct;           // 直接费; "" none
  const char* closing;
  bool perUnit;  // the closing is a price, not the item's amount
};

const ItemLayout k08{"附08", 3, 4, 5, 4, 3, 4, 5, 2, {}, "工料机合计", "", "建筑安装工程费", false};
const ItemLayout k14{"附14",
                     2,
                     4,
                     5,
                     2,
                     4,
                     4,
                     5,
                     4,
                     {"人工费", "材料费", "机械使用费"},
                     "直接工程费",
                     "直接费",
                     "建筑安装工程费",
                     true};
const ItemLayout k15{"附15 v0",
                     4,
                     3,
                     5,
                     3,
                     4,
                     3,
                     5,
                     2,
                     {"人工", "材料费", "机械使用费"},
                     "直接工程费(工料机合计)",
                     "直接费",
                     "建筑安装工程费",
                     true};
const ItemLayout k15v1{
    "附15 v1",    4,        3,      5,   3, 4, 3, 5, 4, {"人工", "材料费", "机械使用费"},
    "直接工程费", "直接费", "合价", true};
const ItemLayout k15v2{"附15 v2", 4, 3, 5, 4, 3, 3, 5, 4, {}, "直接工程费", "直接费", "合价", true};
const ItemLayout k16{
    "附16",       2,        4,      5,   4, 2, 4, 5, 2, {"人工", "材料费", "机械使用费"},
    "直接工程费", "直接费", "合计", true};

void CheckItemPage(Audit& a, const ui::Grid& g, const SheetFigures& sh, int item,
                   const ItemLayout& l, const std::string& report, const std::string& at) {
  a.Page(report, {"down", "across", "fee", "between"});
  const std::set<std::string> notLines = {"费用", "直接费", "直接工程费", l.works};
  int block = l.firstLine;
  while (block < g.Rows() && !(Name(g, block) == "措施费" || notLines.count(Name(g, block)) ||
                               Name(g, block) == l.closing))
    ++block;
  auto isHead = [&](int r) {
    return l.heads.count(Name(g, r)) > 0 && Text(g, r, l.qty).empty() &&
           Text(g, r, l.price).empty();
  };
  double heads = 0, lines = 0;
  for (int r = l.firstLine; r < block; ++r) {
    if (EmptyRow(g, r)) continue;
    if (isHead(r)) {
      double sum = 0;
      for (int i = r + 1; i < block && !isHead(i) && !EmptyRow(g, i); ++i)
        sum += Figure(g, i, l.amount);
      a.Sum(at + " " + Name(g, r), Figure(g, r, l.amount), sum);
      heads += Figure(g, r, l.amount);
    } else {
      CheckLine(a, g, r, l.qty, l.price, l.amount, at);
      lines += Figure(g, r, l.amount);
    }
  }
  const int works = LastRow(g, l.works, 2);
  const int closing = LastRow(g, l.closing, 2);
  if (works < 0 || closing < 0) {
    a.Fail(at + ": no 直接工程费 or closing line");
    return;
  }
  a.Sum(at + " " + l.works, Figure(g, works, l.amount), l.heads.empty() ? lines : heads);
  double direct = Figure(g, works, l.amount), after = 0;
  for (int r = block; r < closing; ++r) {
    const std::string n = Name(g, r);
    CheckFee(a, g, r, l.base, l.rate, l.amount, at);
    if (notLines.count(n)) continue;
    (kDirectFees.count(n) ? direct : after) += Figure(g, r, l.amount);
  }
  if (*l.direct)
    if (const int d = LastRow(g, l.direct, 2); d >= 0)
      a.Sum(at + " " + l.direct, Figure(g, d, l.amount), direct);
  a.Sum(at + " " + l.closing, Figure(g, closing, l.amount), direct + after);
  {
    const double q = std::fabs(sh.Val(item, MainSheet::Quantity));
    CheckRest(a, g, l.amount, FigureLines(g, l.amount, 2, closing), 0.01,
              sh.ItemRounding(item) / (l.perUnit && q != 0 ? q : 1), at);
  }
  // The item as the sheet shows it: its price, and its quantity times it.
  const double q = sh.Val(item, MainSheet::Quantity);
  const double price = sh.Val(item, MainSheet::UnitPrice), amount = sh.ItemAmount(item);
  a.Near(at + " price against the sheet", Figure(g, 1, l.headPrice), price,
         HalfAt(g, 1, l.headPrice) + sh.HalfUnitPrice());
  a.Near(at + " amount against the sheet", Figure(g, 1, l.headAmount), amount,
         HalfAt(g, 1, l.headAmount) + sh.HalfAmount());
  const bool unitClosing = l.perUnit && q != 0;
  a.Near(at + " " + l.closing + " against the sheet", Figure(g, closing, l.amount),
         unitClosing ? price : amount,
         HalfAt(g, closing, l.amount) + (unitClosing ? sh.HalfUnitPrice() : sh.HalfAmount()));
}

// ---- 附06 and 附07: quota lines in whole yuan under their item ----

// A line of the 03 format: 人工费, 材料费 and 机械费 make 工料机合计, that
// and 综合费 合计, 综合费 its rate on 工料机合计, 合计 its quantity times
// its unit price (on a quota line of quantity 0, the unit price the sheet's).
void Check03Line(Audit& a, const ui::Grid& g, int r, int total, int price, const std::string& at) {
  const std::string n = at + " " + Text(g, r, 0) + " " + Text(g, r, 1);
  a.Near(n + " 人工+材料+机械", Figure(g, r, 7),
         Figure(g, r, 4) + Figure(g, r, 5) + Figure(g, r, 6), 0.01);
  a.Near(n + " 工料机合计+综合费", Figure(g, r, total), Figure(g, r, 7) + Figure(g, r, 9), 0.01);
  if (!Text(g, r, 8).empty())
    a.Near(n + " 综合费率 × 工料机合计", Figure(g, r, 9), Figure(g, r, 8) * Figure(g, r, 7) / 100,
           0.5 + HalfAt(g, r, 8) * Figure(g, r, 7) / 100);
  if (Figure(g, r, 3) != 0 && !Text(g, r, price).empty())
    a.Near(n + " 工程量 × 单价", Figure(g, r, total), Figure(g, r, 3) * Figure(g, r, price),
           0.5 + HalfAt(g, r, price) * std::fabs(Figure(g, r, 3)) +
               HalfAt(g, r, 3) * std::fabs(Figure(g, r, price)));
}

// The quota lines of rows `first` to `last` − 1 and a 尾差 line among them
// add up to the item's line in row `head`, column by column.
void Check03Item(Audit& a, const ui::Grid& g, int head, int first, int last, int total,
                 const std::string& at) {
  for (int c : {4, 5, 6, 7, 9, total}) {
    double sum = 0;
    for (int r = first; r < last; ++r) sum += Figure(g, r, c);
    a.Near(at + " " + Text(g, head, 1) + " column " + Text(g, 0, c), Figure(g, head, c), sum, 0.01);
  }
}

// A quota line against its sheet row, an item line against its item.
void Check03Against(Audit& a, const ui::Grid& g, int r, const SheetFigures& sh, int row, bool item,
                    int total, int price, const std::string& at) {
  const std::string n = at + " " + Text(g, r, 0) + " " + Text(g, r, 1);
  const double amount = item ? sh.ItemAmount(row) : sh.Val(row, MainSheet::Amount);
  a.Near(n + " 合计 against the sheet", Figure(g, r, total), amount, 0.5 + sh.HalfAmount());
  a.Near(n + " 单价 against the sheet", Figure(g, r, price), sh.Val(row, MainSheet::UnitPrice),
         HalfAt(g, r, price) + sh.HalfUnitPrice());
}

// ---- 附23 ----

// Sections 一 to 四 over their lines, 五 over 一 to 三 (四 breaks down the
// machines' own costs, which 三 holds), 建筑安装工程费 over 五 and the fee
// lines below it, and that over the project's amounts on the sheet.
void CheckResourceSummary(Audit& a, const ui::Grid& g, double projectTotal, double rounding,
                          const std::string& at) {
  a.Page("附23", {"down", "across", "between"});
  const std::set<std::string> sections = {"一", "二", "三", "四"};
  int five = -1, total = -1;
  double three = 0;
  for (int r = 1; r < g.Rows(); ++r) {
    const std::string no = Text(g, r, 0);
    if (no == "五") five = r;
    if (Name(g, r) == "建筑安装工程费") total = r;
    if (five < 0 && !sections.count(no) && !EmptyRow(g, r)) CheckLine(a, g, r, 3, 4, 5, at);
    if (!sections.count(no)) continue;
    double sum = 0;
    for (int i = r + 1; i < g.Rows() && !sections.count(Text(g, i, 0)) && Text(g, i, 0) != "五";
         ++i)
      sum += Figure(g, i, 5);
    a.Sum(at + " " + no + " " + Text(g, r, 1), Figure(g, r, 5), sum);
    if (no != "四") three += Figure(g, r, 5);
  }
  if (five < 0 || total < 0) {
    a.Fail(at + ": no 五 or 建筑安装工程费");
    return;
  }
  a.Sum(at + " 五 " + Text(g, five, 1), Figure(g, five, 5), three);
  double fees = 0;
  for (int r = five; r < total; ++r) fees += Figure(g, r, 5);
  a.Sum(at + " 建筑安装工程费", Figure(g, total, 5), fees);
  CheckRest(a, g, 5, FigureLines(g, 5, 1, total), 0.01, rounding, at, five);
  a.Near(at + " 建筑安装工程费 against the sheet", Figure(g, total, 5), projectTotal, 0.0049);
}

}  // namespace

namespace {

class AnalysisFigures : public ShapeFixture {
 public:
  using ShapeFixture::app;
  using ShapeFixture::Cell;
  using ShapeFixture::sheet;

  SheetFigures Sheet() { return {sheet(), app().pub}; }
  bool Bill() { return app().pub.ProjectKind == 3; }

  int RowOfId(int id) {
    for (int r = 1; r < sheet().Rows(); ++r)
      if (vb::Val(Cell(r, MainSheet::RowId)) == id) return r;
    return 0;
  }

  // Every sheet of the report shown, each sub-page of it, on paper: each
  // line of the table, from row `first`, with its figures in `columns`; on
  // its own sheet where each sheet shows an item, else on any.
  void Paper(Audit& a, frmdywj& w, const std::string& report, int first,
             const std::vector<int>& columns, bool items = true, int headPrice = 0) {
    reporttest::InPreview(host_, w, [&](frmdyyl& v) {
      if (!v.Drawn()) {
        a.Fail(report + ": the preview draws nothing");
        return;
      }
      const int sheets = static_cast<int>(vb::Val(v.Text2.Text()));
      std::vector<FigureRow> printed;
      for (int s = 1;; ++s) {
        if (items) printed.clear();
        std::vector<print::Page> pages = v.vp.doc.Layout();
        while (v.SubPage < v.SubPageCount) {
          if (!v.NextSubPage()) break;
          for (print::Page& p : v.vp.doc.Layout()) pages.push_back(std::move(p));
        }
        for (FigureRow& row : PrintedRows(pages)) printed.push_back(row);
        a.Page(report, {"paper"});
        const std::string at = report + " sheet " + std::to_string(s) + " on paper";
        const ui::Grid& g = w.VSFlexGrid1.grid;
        if (items || s >= sheets) ExpectRowsIn(a, at, TableRows(g, first, columns), printed);
        // The item's price stands above its table.
        if (items && headPrice > 0) {
          const std::string t = Text(g, 1, headPrice);
          if (IsFigure(t) && !PrintedNumbers(pages).count(std::llround(Number(t) * 100)))
            a.Fail(at + ": no price " + t + " of the item");
        }
        if (s >= sheets) break;
        if (!v.NextSheet()) {
          a.Fail(report + ": no sheet " + std::to_string(s + 1));
          break;
        }
      }
    });
  }

  // The workbook of every page of the report shown: each line of each page
  // in the page's sheet. `list` steps the item reports from page to page.
  void Workbook(Audit& a, frmdywj& w, const std::string& report, int first,
                const std::vector<int>& columns, ui::ComboBox* list = nullptr, int perPage = 1) {
    const int pages = list ? std::max<int>(1, app().pub.ReportPaging[1]) : 1;
    std::vector<std::vector<FigureRow>> want;
    for (int p = 1; p <= pages; ++p) {
      if (list && list->ListCount() > 0) list->SetText(list->List((p - 1) * perPage));
      want.push_back(TableRows(w.VSFlexGrid1.grid, first, columns));
    }
    if (list && list->ListCount() > 0) list->SetText(list->List(0));
    const auto* exporter =
        app().ReportProcs().FindExporter(report::ExporterOf(app().pub.CurrentReportId));
    if (!exporter) {
      a.Fail(report + ": no exporter");
      return;
    }
    if (pages > 1) host_.QueueAnswer(ui::MsgAnswer::No);
    xls::Workbook book;
    if (!(*exporter)(w, book)) {
      a.Fail(report + ": the export failed");
      return;
    }
    const std::vector<xls::ResolvedSheet> sheets = book.Resolve();
    for (int p = 1; p <= pages && p <= static_cast<int>(sheets.size()); ++p) {
      a.Page(report, {"workbook"});
      ExpectRowsIn(a, report + " page " + std::to_string(p) + " in the workbook",
                   want[static_cast<size_t>(p - 1)], SheetRows(sheets[static_cast<size_t>(p - 1)]));
    }
  }

  void UnitPriceTable(Audit& a) {
    WithReport("12表  建安工程单价表", [&](frmdywj& w) {
      for (int variant = 0; variant <= 6; ++variant) {
        w.Combo1.SetText(w.Combo1.List(variant));
        w.Combo1_Click();
        const std::string report = "12表 v" + std::to_string(variant);
        for (int i = 0; i < w.Combo9.ListCount(); ++i) {
          const std::string entry = w.Combo9.List(i);
          w.Combo9.SetText(entry);
          int row = 0;
          for (int r = 1; r < sheet().Rows() && row == 0; ++r)
            if (vb::Val(Cell(r, MainSheet::QuotaNo)) > 10000 &&
                report::UnitPriceEntry(sheet(), r) == entry)
              row = r;
          if (row == 0 || !w.ItemBuilt()) {
            a.Fail(report + " " + entry + ": not built");
            continue;
          }
          CheckUnitPricePage(a, w.VSFlexGrid1.grid, Sheet(), row, variant, report + " " + entry);
        }
        Paper(a, w, report, 2, {3, 4, 5});
        Workbook(a, w, report, 2, {3, 4, 5}, &w.Combo9);
      }
    });
  }

  void QuotaTable(Audit& a) {
    WithReport("附03  分项工程预算表（分项）", [&](frmdywj& w) {
      for (int k = 0; k < w.Combo3.ListCount(); k += 2) {
        w.Combo3.SetText(w.Combo3.List(k));
        int rows[2] = {0, 0};
        for (int j = 0; j < 2 && k + j < w.Combo3.ListCount(); ++j)
          for (int s = 1; s < sheet().Rows() && rows[j] == 0; ++s)
            if (frmdywj::QuotaListEntry(sheet(), s) == w.Combo3.List(k + j)) rows[j] = s;
        const std::string at = "附03 " + w.Combo3.List(k);
        if (!w.ItemBuilt()) {
          a.Fail(at + ": not built");
          continue;
        }
        CheckQuotaPage(a, w.VSFlexGrid1.grid, Sheet(), rows, at);
      }
      Paper(a, w, "附03", 6, {3, 4, 5, 6, 7, 8, 9});
      Workbook(a, w, "附03", 6, {3, 4, 5, 6, 7, 8, 9}, &w.Combo3, 2);
    });
  }

  void ItemTables(Audit& a) {
    struct Table {
      const char* title;
      std::vector<const ItemLayout*> variants;
    };
    const Table tables[] = {{"附08  单价分析表（08表合计）", {&k08}},
                            {"附14  单价分析表（01）", {&k14}},
                            {"附15  单价分析表（02）", {&k15, &k15v1, &k15v2}},
                            {"附16  单价分析表（03）", {&k16}}};
    for (const Table& t : tables) {
      WithReport(t.title, [&](frmdywj& w) {
        for (int ticked : {0, 1}) {
          w.Check11.SetValue(ticked);
          w.Check11_Click();
          for (size_t v = 0; v < t.variants.size(); ++v) {
            const ItemLayout& l = *t.variants[v];
            if (t.variants.size() > 1) {
              w.Combo1.SetText(w.Combo1.List(static_cast<int>(v)));
              w.Combo1_Click();
            }
            const std::string report = std::string(l.report) + (ticked ? " 费率" : "");
            for (int i = 0; i < w.Combo9.ListCount(); ++i) {
              w.Combo9.SetText(w.Combo9.List(i));
              const std::string at = report + " " + w.Combo9.List(i);
              const int item = report::FindItemRow(app(), w.Combo9.List(i));
              if (!w.ItemBuilt() || item == 0) {
                a.Fail(at + ": not built");
                continue;
              }
              CheckItemPage(a, w.VSFlexGrid1.grid, Sheet(), item, l, report, at);
            }
            Paper(a, w, report, 2, {2, 3, 4, 5}, true, l.headPrice);
            Workbook(a, w, report, 2, {2, 3, 4, 5}, &w.Combo9);
          }
        }
      });
    }
  }

  // The runs of quota rows as 附06 lists them: each item row with the
  // costed quota rows below it.
  std::vector<std::pair<int, std::vector<int>>> Runs() {
    std::vector<std::pair<int, std::vector<int>>> runs;
    const int last = sheet().Rows() - 1;
    for (int r = 1; r <= last; ++r) {
      if (vb::Val(Cell(r, MainSheet::QuotaNo)) <= 10000) continue;
      std::vector<int> rows;
      int c = r;
      for (;; ++c) {
        if (vb::Val(Cell(c, MainSheet::QuotaNo)) > 10000) rows.push_back(c);
        if (c == last || vb::Val(Cell(c + 1, MainSheet::QuotaNo)) < 10000) break;
      }
      runs.emplace_back(r - 1, rows);
      r = c;
    }
    return runs;
  }

  // An item and its quota lines from table row `head`: the lines, a 尾差
  // line where there is one, and where the next item starts.
  int CheckRun(Audit& a, const ui::Grid& g, int head, int item, const std::vector<int>& quotas,
               int total, int price, const std::string& at) {
    Check03Line(a, g, head, total, price, at);
    Check03Against(a, g, head, Sheet(), item, true, total, price, at);
    int r = head + 1;
    for (int q : quotas) {
      if (r >= g.Rows()) break;
      Check03Line(a, g, r, total, price, at);
      Check03Against(a, g, r, Sheet(), q, false, total, price, at);
      ++r;
    }
    if (r < g.Rows() && Name(g, r) == "尾差") {
      a.Near(at + " 尾差 人工+材料+机械", Figure(g, r, 7),
             Figure(g, r, 4) + Figure(g, r, 5) + Figure(g, r, 6), 0.01);
      // The item's amount against its rows', each line in whole yuan.
      const double allowed = Sheet().ItemRounding(item) + 0.5 * (quotas.size() + 1);
      if (std::fabs(Figure(g, r, total)) > allowed + 1e-9)
        a.Fail(at + " " + Text(g, head, 1) + " 尾差 " + Text(g, r, total) +
               " is more than rounding (" + Money(allowed) + ")");
      ++r;
    }
    Check03Item(a, g, head, head + 1, r, total, at);
    return r;
  }

  void AnalysisSheet(Audit& a) {
    WithReport("附06  单价分析表（03表格式）", [&](frmdywj& w) {
      a.Page("附06", {"down", "across", "between"});
      const ui::Grid& g = w.VSFlexGrid1.grid;
      int r = 1;
      for (const auto& [item, quotas] : Runs()) r = CheckRun(a, g, r, item, quotas, 11, 12, "附06");
      const int total = g.Rows() - 1;
      if (Name(g, total) != "合计") {
        a.Fail("附06: no 合计 line");
        return;
      }
      Check03Line(a, g, total, 11, 12, "附06");
      double sums[14] = {};
      for (int i = 1; i < total; ++i)
        if (Text(g, i, 13).empty() && Name(g, i) != "尾差")
          for (int c : {4, 5, 6, 7, 9, 11}) sums[c] += Figure(g, i, c);
      for (int c : {4, 5, 6, 7, 9, 11})
        a.Near("附06 合计 column " + Text(g, 0, c), Figure(g, total, c), sums[c], 0.01);
      Paper(a, w, "附06", 1, {3, 4, 5, 6, 7, 9, 11, 12}, false);
      Workbook(a, w, "附06", 1, {3, 4, 5, 6, 7, 9, 11, 12});
    });
  }

  void ItemQuotaRows(Audit& a) {
    WithReport("附07  单价分析表（03表分项）", [&](frmdywj& w) {
      const auto runs = Runs();
      for (int i = 0; i < w.Combo8.ListCount(); ++i) {
        w.Combo8.SetText(w.Combo8.List(i));
        const int item = report::FindItemRow(app(), w.Combo8.List(i));
        const std::string at = "附07 " + w.Combo8.List(i);
        a.Page("附07", {"down", "across", "between"});
        std::vector<int> quotas;
        for (const auto& [r, rows] : runs)
          if (r == item) quotas = rows;
        const int end = CheckRun(a, w.VSFlexGrid1.grid, 1, item, quotas, 10, 11, at);
        if (end != w.VSFlexGrid1.grid.Rows()) a.Fail(at + ": lines past the item's");
      }
      Paper(a, w, "附07", 2, {3, 4, 5, 6, 7, 9, 10, 11}, true, 11);
      Workbook(a, w, "附07", 2, {3, 4, 5, 6, 7, 9, 10, 11}, &w.Combo8);
    });
  }

  // The project's amounts as the sheet shows them: every costed quota row,
  // the unit-price and insurance rows.
  double ProjectTotal() {
    double sum = 0;
    for (int r = 1; r < sheet().Rows(); ++r) {
      const std::string adjust = vb::Trim(Cell(r, MainSheet::AdjustState));
      const double amount = vb::Val(Cell(r, MainSheet::Amount));
      if (adjust == "DJ" || vb::Val(adjust) == 8001 || vb::Val(adjust) == 8002)
        sum += amount;
      else if (vb::Val(Cell(r, MainSheet::QuotaNo)) > 10000)
        sum += amount;
    }
    return sum;
  }

  void ResourceSummary(Audit& a) {
    WithReport("附23  工料机用量费用汇总表", [&](frmdywj& w) {
      double rounding = 0;
      for (int r = 1; r < sheet().Rows(); ++r)
        if (Sheet().Quota(r)) rounding += Sheet().RowRounding(r);
      CheckResourceSummary(a, w.VSFlexGrid1.grid, ProjectTotal(), rounding, "附23");
      Paper(a, w, "附23", 1, {3, 4, 5}, false);
      Workbook(a, w, "附23", 1, {3, 4, 5});
    });
  }

  // Every check on the project as it is now: nothing may disagree.
  void ExpectAllAgree(const std::string& shape) {
    Audit a;
    UnitPriceTable(a);
    QuotaTable(a);
    ResourceSummary(a);
    if (Bill()) {
      ItemTables(a);
      AnalysisSheet(a);
      ItemQuotaRows(a);
    }
    std::cout << a.Matrix(shape);
    EXPECT_GT(a.Pages("附03"), 0) << shape;
    // One example of each kind of finding, with how often it came.
    std::map<std::string, std::pair<std::string, int>> kinds;
    for (const std::string& f : a.findings) {
      std::string kind;
      for (char ch : f.substr(0, f.find(':'))) kind += ch >= '0' && ch <= '9' ? '#' : ch;
      auto& k = kinds[kind];
      if (k.second++ == 0) k.first = f;
    }
    std::string all;
    for (const auto& [kind, example] : kinds)
      all += example.first +
             (example.second > 1 ? "  (×" + std::to_string(example.second) + ")" : "") + "\n";
    EXPECT_TRUE(a.findings.empty()) << shape << ": " << a.findings.size() << " figures disagree:\n"
                                    << all;
  }

  // The first quota row named `name` (trimmed) below `from`.
  int QuotaRowNamed(const std::string& name) {
    for (int r = 1; r < sheet().Rows(); ++r)
      if (vb::Val(Cell(r, MainSheet::QuotaNo)) > 10000 &&
          vb::Trim(Cell(r, MainSheet::Name)) == name)
        return r;
    ADD_FAILURE() << "no quota row " << name;
    return 0;
  }
  void CustomFormula() {
    ModPubVar& p = app().pub;
    p.FeeMethod = 8;
    const int bases[] = {3, 5, 2, 4, 3, 3, 3, 7, 2};
    for (int i = 0; i < 9; ++i) p.CustomFeeBases[i + 3] = static_cast<int16_t>(bases[i]);
    // 施工技术装备费 charged, so that the formula has it to leave out.
    p.NewFeeRate = 1.5;
  }
};

constexpr const char* kBudget = "示例预算.qel";
constexpr const char* kBill = "示例清单.qel";

// 现场经费 at 2 % in every fee category, as F5 takes the rates from them.
void SiteExpenses(AnalysisFigures& t) {
  for (int c = 1; c <= 35; ++c) t.app().pub.FeeRateTable(c, 2) = 2;
}
// A bill item of quantity 0.001 over quota rows of that quantity.
void SmallItem(AnalysisFigures& t) {
  const int item = report::FindItemRow(t.app(), [&] {
    for (int r = 1; r < t.sheet().Rows(); ++r)
      if (vb::Val(t.Cell(r + 1, MainSheet::QuotaNo)) > 10000 &&
          vb::Val(t.Cell(r, MainSheet::QuotaNo)) < 10000)
        return report::ItemEntryText(t.sheet(), r);
    return std::string();
  }());
  ASSERT_GT(item, 0);
  t.sheet().SetTextMatrix(item, MainSheet::Quantity, "0.001");
  for (int r = item + 1; r < t.sheet().Rows() && vb::Val(t.Cell(r, MainSheet::QuotaNo)) > 10000;
       ++r)
    t.sheet().SetTextMatrix(r, MainSheet::Quantity, "0.001");
}

class EveryShape : public AnalysisFigures, public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryShape, EveryFigureAgrees) {
  ASSERT_TRUE(Make(GetParam()));
  ExpectAllAgree(GetParam());
}

INSTANTIATE_TEST_SUITE_P(AnalysisFigures, EveryShape, ::testing::ValuesIn(shapes::Names()),
                         [](const auto& info) { return info.param; });

// The fixture bill besides: item multipliers, 9998 over every part, an
// equipment-priced row and unpriced materials, both rounding settings.
TEST_F(AnalysisFigures, OnTheFixtureBill) {
  OpenBill();
  for (int rounded : {0, 1}) {
    app().pub.AmountFromRoundedPrice = rounded;
    Calculate();
    ExpectAllAgree(rounded ? "FixtureBillRounded" : "FixtureBill");
  }
}

}  // namespace

namespace {

// The lines of the fee block an item of 12表 (variant 1) shows, by name:
// base, rate and amount.
class NamedCases : public AnalysisFigures {
 protected:
  struct Fee {
    std::string base, rate, amount;
    bool operator==(const Fee&) const = default;
    friend void PrintTo(const Fee& f, std::ostream* o) {
      *o << f.base << " × " << f.rate << " % = " << f.amount;
    }
  };
  // The first line named `name`; none: no figures.
  static Fee At(const std::multimap<std::string, Fee>& fees, const std::string& name) {
    const auto it = fees.find(name);
    return it == fees.end() ? Fee{} : it->second;
  }
  std::multimap<std::string, Fee> UnitPriceFees(const std::string& quota) {
    std::multimap<std::string, Fee> fees;
    WithReport("12表  建安工程单价表", [&](frmdywj& w) {
      w.Combo1.SetText(w.Combo1.List(1));
      w.Combo1_Click();
      for (int i = 0; i < w.Combo9.ListCount(); ++i)
        if (w.Combo9.List(i).starts_with(quota)) w.Combo9.SetText(w.Combo9.List(i));
      const ui::Grid& g = w.VSFlexGrid1.grid;
      for (int r = 5; r < g.Rows(); ++r)
        if (!EmptyRow(g, r))
          fees.insert({Name(g, r), {Text(g, r, 3), Text(g, r, 4), Text(g, r, 5)}});
    });
    return fees;
  }
};

// Fees of the shipped budget as lines of the fee block at the bases they
// were charged on: 现场经费 at 2 % (17003: 直接费 407.88 over 384.79, 15.39
// and 7.70), an installation row's 措施费 partly on labour and its 间接费 on
// labour (50010).
TEST_F(NamedCases, FeesShowTheBaseTheyWereChargedOn) {
  OpenExample(kBudget);
  SiteExpenses(*this);
  Calculate();
  auto fees = UnitPriceFees("17003");
  EXPECT_EQ(fees.count("现场经费"), 1u);
  EXPECT_EQ(At(fees, "现场经费"), (Fee{"384.78", "2", "7.7"}));
  WithReport("12表  建安工程单价表", [&](frmdywj& w) {
    w.Combo1.SetText(w.Combo1.List(1));
    w.Combo1_Click();
    EXPECT_EQ(Text(w.VSFlexGrid1.grid, 2, 5), "407.88");
  });
  fees = UnitPriceFees("50010");
  ASSERT_EQ(fees.count("措施费"), 2u);
  auto measures = fees.equal_range("措施费");
  EXPECT_EQ(measures.first->second, (Fee{"32822.86", "2", "656.46"}));
  EXPECT_EQ(std::next(measures.first)->second, (Fee{"796.88", "1.5", "11.95"}));
  EXPECT_EQ(At(fees, "间接费"), (Fee{"796.88", "65", "517.97"}));
}

TEST_F(NamedCases, AnOwnFormulaShowsWhatItsPriceHolds) {
  OpenExample(kBudget);
  CustomFormula();
  Calculate();
  const auto fees = UnitPriceFees("17003");
  EXPECT_EQ(fees.count("施工技术装备费"), 0u);
  // The project's own formula, whose price leaves 施工技术装备费 out while
  // its tax counts it: 税金 on 直接费, 间接费 and 利润 (432.80) and the 6.30
  // of 施工技术装备费, the sum the costing took to the cent; no line of that
  // fee, and no 尾差 beyond the cent the lines' rounding leaves.
  EXPECT_EQ(At(fees, "税金"), (Fee{"439.09", "3.22", "14.14"}));
  if (const auto rest = fees.find("尾差"); rest != fees.end()) {
    EXPECT_LE(std::fabs(vb::Val(rest->second.amount)), 0.011);
  }
}

// A quota row of quantity 0 keeps the price of one unit (0.96 on the
// sheet), and every table shows it: 12表 the price of a quota unit, 附03 its
// 单价合计, 附06 and 附07 its unit price. An item of quantity 0.001 shows
// its price (4.47) at the head of 附08, 附14, 附15 and 附16.
TEST_F(NamedCases, QuantitiesOfZeroAndAThousandthKeepTheirPrices) {
  OpenExample(kBill);
  app().pub.AmountFromRoundedPrice = 0;
  Calculate();
  int row = 0;
  for (int r = 1; r < sheet().Rows() && row == 0; ++r)
    if (vb::Val(Cell(r, MainSheet::QuotaNo)) > 10000 && Cell(r, MainSheet::UnitPrice) == "0.96")
      row = r;
  ASSERT_GT(row, 0);
  sheet().SetTextMatrix(row, MainSheet::Quantity, "0");
  SmallItem(*this);
  Calculate();
  ASSERT_EQ(Cell(row, MainSheet::UnitPrice), "0.96");
  const std::string no = Cell(row, MainSheet::QuotaNo);
  WithReport("12表  建安工程单价表", [&](frmdywj& w) {
    w.Combo1.SetText(w.Combo1.List(1));
    w.Combo1_Click();
    w.Combo9.SetText(report::UnitPriceEntry(sheet(), row));
    const ui::Grid& g = w.VSFlexGrid1.grid;
    const int closing = LastRow(g, "单价合价");
    ASSERT_GT(closing, 0);
    EXPECT_NEAR(Figure(g, closing, 5), 0.96 * Sheet().QuotaQuantity(row), 0.5);
  });
  WithReport("附03  分项工程预算表（分项）", [&](frmdywj& w) {
    const std::string entry = frmdywj::QuotaListEntry(sheet(), row);
    int k = 0;
    while (k < w.Combo3.ListCount() && w.Combo3.List(k) != entry) ++k;
    ASSERT_LT(k, w.Combo3.ListCount());
    w.Combo3.SetText(w.Combo3.List(k - k % 2));
    const ui::Grid& g = w.VSFlexGrid1.grid;
    EXPECT_EQ(Text(g, LastRow(g, "单价合计", 6), k % 2 == 0 ? 6 : 9), "0.96");
  });
  // The line of the row in 附06's table, or on its item's sheet of 附07.
  auto quotaLine = [&](const ui::Grid& g, int price) {
    for (int r = 1; r < g.Rows(); ++r)
      if (Text(g, r, 0) == no) return Text(g, r, price);
    return std::string("no line");
  };
  WithReport("附06  单价分析表（03表格式）",
             [&](frmdywj& w) { EXPECT_EQ(quotaLine(w.VSFlexGrid1.grid, 12), "0.96"); });
  WithReport("附07  单价分析表（03表分项）", [&](frmdywj& w) {
    int item = row;
    while (item > 1 && vb::Val(Cell(item, MainSheet::QuotaNo)) >= 10000) --item;
    w.Combo8.SetText(report::ItemEntryText(sheet(), item));
    EXPECT_EQ(quotaLine(w.VSFlexGrid1.grid, 11), "0.96");
  });
  for (const char* title : {"附08  单价分析表（08表合计）", "附14  单价分析表（01）",
                            "附15  单价分析表（02）", "附16  单价分析表（03）"})
    WithReport(title, [&](frmdywj& w) {
      w.Combo9.SetText(w.Combo9.List(0));
      const ui::Grid& g = w.VSFlexGrid1.grid;
      const int col = std::string(title).starts_with("附15") ? 3 : 4;
      EXPECT_EQ(Text(g, 1, col), "4.47") << title;
    });
}

// 其他费用 (9998, 2 % on 16004 in the fixture bill) stays in each part it
// is charged on in the 03-format tables, as in 03表 and the costing: 16004's
// 人工费 is its labour lines, 37.60 a quota unit times 54 units, and their
// 2 % (2 071), its machines and theirs (12 735), no material; its 工料机合计
// unchanged.
TEST_F(NamedCases, TheOtherCostPercentageStaysInThePartsItIsChargedOn) {
  OpenBill();
  auto line = [](const ui::Grid& g) {
    for (int r = 1; r < g.Rows(); ++r)
      if (Text(g, r, 0) == "16004")
        return std::vector<std::string>{Text(g, r, 4), Text(g, r, 5), Text(g, r, 6), Text(g, r, 7)};
    return std::vector<std::string>{"no line"};
  };
  const std::vector<std::string> want{"2071", "", "12735", "14806"};
  WithReport("附06  单价分析表（03表格式）",
             [&](frmdywj& w) { EXPECT_EQ(line(w.VSFlexGrid1.grid), want); });
  WithReport("附07  单价分析表（03表分项）", [&](frmdywj& w) {
    w.Combo8.SetText(report::ItemEntryText(sheet(), QuotaRowNamed("压路机压实 土料") - 1));
    EXPECT_EQ(line(w.VSFlexGrid1.grid), want);
  });
}

}  // namespace
