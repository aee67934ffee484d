// The figure rules of the unit-price and analysis tables (12表 in its seven
// variants, 附03, 附06, 附07, 附08, 附14, 附15 in its variants, 附16 and
// 附23), registered by report for the walker (every_report.h):
// - down: a heading, subtotal or closing line is the sum of the lines
//   printed under it;
// - across: a line's parts add up to its total;
// - fee: a line's quantity times its price is its amount, a line that
//   prints a base and a rate shows base times rate;
// - between: an item's price and amount are the sheet's, at the precision
//   both print (a bill item's amount its quantity times its price shown).
// The walker checks paper and workbook: every figure of a line is on the
// printed sheet and in the workbook.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/app.h"
#include "common/mainsheet.h"
#include "every_report.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "report/boq/item_costing.h"
#include "report/budget/unit_price_table.h"
#include "report/frmdywj.h"
#include "report/report_kit.h"

namespace rules {

namespace {

// ---- reading a table ----

std::string Name(const ui::Grid& g, int r, int c = 1) {
  return Bare(Text(g, r, c));
}
double Figure(const ui::Grid& g, int r, int c) {
  return Num(Text(g, r, c));
}
double HalfAt(const ui::Grid& g, int r, int c, double empty = 0.005) {
  return HalfOf(Text(g, r, c), empty);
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

// ---- what a check found ----

// The checks of these tables name what they compare; the ledger counts each
// under the rule its comparison belongs to: against the sheet or another
// table Between, a product or a rate Fee, a sum across a line Across, a
// heading or closing line over its lines Down.
class Audit {
 public:
  explicit Audit(const Seen& seen) : seen_(seen) {}
  void Page(const std::string&, std::initializer_list<const char*>) {}
  // `shown` is `want` within `tolerance`.
  void Near(const std::string& at, double shown, double want, double tolerance) {
    const bool ok =
        std::isfinite(shown) && std::isfinite(want) && std::fabs(shown - want) <= tolerance + 1e-9;
    seen_.Expect(RuleOf(at), ok,
                 at + ": shows " + Money(shown) + ", should be " + Money(want) + " (within " +
                     Money(tolerance) + ")");
  }
  // A printed sum of printed parts, both to the cent.
  void Sum(const std::string& at, double shown, double parts) { Near(at, shown, parts, 0.0049); }
  void Fail(const std::string& what) { seen_.Expect(RuleOf(what), false, what); }

 private:
  static std::string RuleOf(const std::string& what) {
    if (what.find("against") != std::string::npos) return "Between";
    if (what.find("×") != std::string::npos) return "Fee";
    if (what.find("+") != std::string::npos || what.find("尾差") != std::string::npos)
      return "Across";
    if (what.find(": no ") != std::string::npos || what.find("not built") != std::string::npos)
      return "Table";
    return "Down";
  }
  const Seen& seen_;
};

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
  const double Q = Num(q), U = Num(u), T = Num(t);
  if (Text(g, r, 2) == "%" || Text(g, r, 3) == "%") {
    a.Near(at + " " + Name(g, r) + " rate × base", T, Q * U / 100,
           HalfAt(g, r, amount) + HalfOf(u) * std::fabs(Q) / 100);
    return;
  }
  // An amount of a line the costing does not charge at its price is empty.
  if (t.empty()) return;
  a.Near(at + " " + Name(g, r) + " quantity × price", T, Q * U,
         HalfAt(g, r, amount) + HalfOf(q) * std::fabs(U) + HalfOf(u) * std::fabs(Q));
}

// A fee line of a block: `base` times `rate` percent (or times the factor
// on a 定额阶段系数 line) is its amount.
void CheckFee(Audit& a, const ui::Grid& g, int r, int baseCol, int rateCol, int amountCol,
              const std::string& at) {
  const std::string b = Text(g, r, baseCol), k = Text(g, r, rateCol);
  if (b.empty() || k.empty()) return;
  const bool stage = Name(g, r) == "定额阶段系数";
  const double B = Num(b), K = Num(k) / (stage ? 1 : 100);
  // A rate the table works out ("12.345(%)") is rounded; one it was given
  // is printed whole.
  const double rounded = k.find("(%)") != std::string::npos ? HalfOf(k) / 100 : 0;
  a.Near(at + " " + Name(g, r) + " base × rate", Figure(g, r, amountCol), B * K,
         HalfAt(g, r, amountCol) + HalfOf(b) * std::fabs(K) + rounded * std::fabs(B));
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
    a.Near(at + " " + name + " rate × base", Figure(g, r, amount), Num(norm) * Num(qty) / 100,
           HalfAt(g, r, amount) + HalfOf(qty) * std::fabs(Num(norm)) / 100);
    return;
  }
  a.Near(at + " " + name + " 定额 × units", Num(qty), Num(norm) * units,
         HalfOf(qty, 0.0005) + HalfOf(norm) * std::fabs(units));
  if (Text(g, r, amount).empty()) return;  // not charged at its price
  const double price = Figure(g, r, 3);
  a.Near(at + " " + name + " 数量 × 单价", Figure(g, r, amount), Num(qty) * price,
         HalfAt(g, r, amount) + HalfOf(qty) * std::fabs(price) +
             HalfAt(g, r, 3) * std::fabs(Num(qty)));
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
const ItemLayout k15v3 = k15v1;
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

// ---- the registered checks ----

SheetFigures SheetOf(const Seen& x) {
  return {x.app.MainSheet(), x.app.pub};
}

std::string At(const Seen& x) {
  return x.family + (x.item.empty() ? "" : " " + x.item);
}

// The runs of quota rows as 附06 lists them: each item row with the costed
// quota rows below it.
std::vector<std::pair<int, std::vector<int>>> Runs(const ui::Grid& sheet) {
  std::vector<std::pair<int, std::vector<int>>> runs;
  const int last = sheet.Rows() - 1;
  auto no = [&](int r) { return vb::Val(sheet.TextMatrix(r, MainSheet::QuotaNo)); };
  for (int r = 1; r <= last; ++r) {
    if (no(r) <= 10000) continue;
    std::vector<int> rows;
    int c = r;
    for (;; ++c) {
      if (no(c) > 10000) rows.push_back(c);
      if (c == last || no(c + 1) < 10000) break;
    }
    runs.emplace_back(r - 1, rows);
    r = c;
  }
  return runs;
}

// An item and its quota lines from table row `head`: the lines, a 尾差 line
// where there is one, and where the next item starts.
int CheckRun(Audit& a, const SheetFigures& sh, const ui::Grid& g, int head, int item,
             const std::vector<int>& quotas, int total, int price, const std::string& at) {
  Check03Line(a, g, head, total, price, at);
  Check03Against(a, g, head, sh, item, true, total, price, at);
  int r = head + 1;
  for (int q : quotas) {
    if (r >= g.Rows()) break;
    Check03Line(a, g, r, total, price, at);
    Check03Against(a, g, r, sh, q, false, total, price, at);
    ++r;
  }
  if (r < g.Rows() && Name(g, r) == "尾差") {
    a.Near(at + " 尾差 人工+材料+机械", Figure(g, r, 7),
           Figure(g, r, 4) + Figure(g, r, 5) + Figure(g, r, 6), 0.01);
    // The item's amount against its rows', each line in whole yuan.
    const double allowed = sh.ItemRounding(item) + 0.5 * (quotas.size() + 1);
    if (std::fabs(Figure(g, r, total)) > allowed + 1e-9)
      a.Fail(at + " " + Text(g, head, 1) + " 尾差 " + Text(g, r, total) +
             " is more than rounding (" + Money(allowed) + ")");
    ++r;
  }
  Check03Item(a, g, head, head + 1, r, total, at);
  return r;
}

// 12表: the item is the quota row whose entry the list shows.
void UnitPrices(Seen& x) {
  Audit a(x);
  const ui::Grid& sheet = x.app.MainSheet();
  int row = 0;
  for (int r = 1; r < sheet.Rows() && row == 0; ++r)
    if (vb::Val(sheet.TextMatrix(r, MainSheet::QuotaNo)) > 10000 &&
        report::UnitPriceEntry(sheet, r) == x.item)
      row = r;
  if (row == 0) {
    a.Fail(At(x) + ": not built");
    return;
  }
  CheckUnitPricePage(a, x.Table(), SheetOf(x), row, x.variant, At(x));
}

// 附03: a sheet of two quotas, the list's entry and the next.
void QuotaSheets(Seen& x) {
  Audit a(x);
  const ui::Grid& sheet = x.app.MainSheet();
  const int k = x.w.Combo3.IndexOf(x.item);
  int rows[2] = {0, 0};
  for (int j = 0; j < 2 && k >= 0 && k + j < x.w.Combo3.ListCount(); ++j)
    for (int s = 1; s < sheet.Rows() && rows[j] == 0; ++s)
      if (frmdywj::QuotaListEntry(sheet, s) == x.w.Combo3.List(k + j)) rows[j] = s;
  CheckQuotaPage(a, x.Table(), SheetOf(x), rows, At(x));
}

// 附08, 附14, 附15 and 附16: the item's sheet in the layout of its variant.
std::function<void(Seen&)> ItemSheet(std::vector<const ItemLayout*> variants) {
  return [variants](Seen& x) {
    Audit a(x);
    if (static_cast<size_t>(x.variant) >= variants.size()) {
      x.Expect("Rule", false,
               "variant " + std::to_string(x.variant) + ": no rule covers its figures");
      return;
    }
    const ItemLayout& l = *variants[static_cast<size_t>(x.variant)];
    const int item = report::FindItemRow(x.app, x.item);
    if (item == 0) {
      a.Fail(At(x) + ": not built");
      return;
    }
    CheckItemPage(a, x.Table(), SheetOf(x), item, l, x.family, At(x));
    // The item's price stands above its table.
    x.OnPaper(Text(x.Table(), 1, l.headPrice), "the item's price");
  };
}

void AnalysisSheet(Seen& x) {
  // Without its quota lines the table's items keep their figures (the
  // walker's option rule).
  if (x.option == "Check5") return;
  Audit a(x);
  const ui::Grid& g = x.Table();
  const SheetFigures sh = SheetOf(x);
  int r = 1;
  for (const auto& [item, quotas] : Runs(x.app.MainSheet()))
    r = CheckRun(a, sh, g, r, item, quotas, 11, 12, x.family);
  const int total = g.Rows() - 1;
  if (Name(g, total) != "合计") {
    a.Fail(x.family + ": no 合计 line");
    return;
  }
  Check03Line(a, g, total, 11, 12, x.family);
  double sums[14] = {};
  for (int i = 1; i < total; ++i)
    if (Text(g, i, 13).empty() && Name(g, i) != "尾差")
      for (int c : {4, 5, 6, 7, 9, 11}) sums[c] += Figure(g, i, c);
  for (int c : {4, 5, 6, 7, 9, 11})
    a.Near(x.family + " 合计 column " + Text(g, 0, c), Figure(g, total, c), sums[c], 0.01);
}

void ItemQuotaRows(Seen& x) {
  Audit a(x);
  const int item = report::FindItemRow(x.app, x.item);
  std::vector<int> quotas;
  for (const auto& [r, rows] : Runs(x.app.MainSheet()))
    if (r == item) quotas = rows;
  const int end = CheckRun(a, SheetOf(x), x.Table(), 1, item, quotas, 10, 11, At(x));
  if (end != x.Table().Rows()) a.Fail(At(x) + ": lines past the item's");
  x.OnPaper(Text(x.Table(), 1, 11), "the item's price");
}

// The project's amounts as the sheet shows them: every costed quota row,
// the unit-price and insurance rows.
double ProjectTotal(const ui::Grid& sheet) {
  double sum = 0;
  for (int r = 1; r < sheet.Rows(); ++r) {
    const std::string adjust = vb::Trim(sheet.TextMatrix(r, MainSheet::AdjustState));
    const double amount = vb::Val(sheet.TextMatrix(r, MainSheet::Amount));
    if (adjust == "DJ" || vb::Val(adjust) == 8001 || vb::Val(adjust) == 8002)
      sum += amount;
    else if (vb::Val(sheet.TextMatrix(r, MainSheet::QuotaNo)) > 10000)
      sum += amount;
  }
  return sum;
}

// The codes rows of the sheet price at prices of their own.
std::set<int> OwnPriced(const ui::Grid& sheet) {
  std::set<int> codes;
  for (int r = 1; r < sheet.Rows(); ++r) {
    const std::string own = vb::Trim(sheet.TextMatrix(r, MainSheet::BudgetPrice));
    size_t at = 0;
    for (int k = 0; at <= own.size(); ++k) {
      const size_t comma = own.find(',', at);
      if (k % 2 == 0) {
        const int c = static_cast<int>(vb::Val(own.substr(at, comma - at)));
        if (c > 0) codes.insert(c);
      }
      if (comma == std::string::npos) break;
      at = comma + 1;
    }
  }
  return codes;
}

void ResourceSummary(Seen& x) {
  Audit a(x);
  const SheetFigures sh = SheetOf(x);
  double rounding = 0;
  for (int r = 1; r < x.app.MainSheet().Rows(); ++r)
    if (sh.Quota(r)) rounding += sh.RowRounding(r);
  CheckResourceSummary(a, x.Table(), ProjectTotal(x.app.MainSheet()), rounding, x.family);
  // Each resource's quantity and price, for the tables that print them too.
  // Sections 一 to 三 list the resources by code, a line for each price a
  // code is priced at: the project's, and each a row holds of its own.
  const ui::Grid& g = x.Table();
  std::map<int, std::pair<double, int>> byCode;  // quantity, lines
  std::map<int, double> price;
  for (int r = 1; r < g.Rows() && Text(g, r, 0) != "四" && Text(g, r, 0) != "五"; ++r) {
    const std::string code = Text(g, r, 0);
    if (!WholeFigure(code) || Text(g, r, 3).empty()) continue;
    const int c = static_cast<int>(Num(code));
    byCode[c].first += Figure(g, r, 3);
    ++byCode[c].second;
    price[c] = Figure(g, r, 4);
  }
  for (const auto& [c, q] : byCode) {
    const std::string key = std::to_string(c);
    x.b.Same("quantity", key, x.family, q.first, 3, 0.0005 * (q.second - 1));
    if (q.second == 1 && !OwnPriced(x.app.MainSheet()).count(c))
      x.b.Same("price", key, x.family, price[c], 2);
  }
  // Section 四: what the machine shifts consume, which 三 holds whole.
  bool four = false;
  for (int r = 1; r < g.Rows(); ++r) {
    if (Text(g, r, 0) == "四") four = true;
    if (Text(g, r, 0) == "五") break;
    if (four && WholeFigure(Text(g, r, 0)) && Text(g, r, 2) != "元")
      x.b.brokenDown.insert(std::to_string(static_cast<int>(Num(Text(g, r, 0)))));
  }
}

}  // namespace

// A registration names what its report has; the rest keeps the defaults.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
void RegisterAnalysisRules(Registry& r) {
  r[12] = {.table = UnitPrices, .mirror = {.firstRow = 2, .columns = {3, 4, 5}}};
  r[23] = {.table = QuotaSheets,
           .mirror = {.firstRow = 6, .columns = {3, 4, 5, 6, 7, 8, 9}},
           .itemsPerSheet = 2};
  r[26] = {.table = AnalysisSheet,
           .mirror = {.firstRow = 1, .columns = {3, 4, 5, 6, 7, 9, 11, 12}},
           .keepsFigures = {"Check5"}};
  r[27] = {.table = ItemQuotaRows,
           .mirror = {.firstRow = 2, .columns = {3, 4, 5, 6, 7, 9, 10, 11}}};
  const Mirror items{.firstRow = 2, .columns = {2, 3, 4, 5}};
  r[28] = {.table = ItemSheet({&k08}), .mirror = items};
  r[41] = {.table = ItemSheet({&k14}), .mirror = items};
  r[42] = {.table = ItemSheet({&k15, &k15v1, &k15v2, &k15v3}), .mirror = items};
  r[43] = {.table = ItemSheet({&k16}), .mirror = items};
  r[53] = {.table = ResourceSummary, .mirror = {.firstRow = 1, .columns = {3, 4, 5}}};
}

#pragma GCC diagnostic pop

}  // namespace rules
