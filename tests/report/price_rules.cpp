// The figure rules of the resource and price tables, as a reviewer checks
// them by hand: a price made up of parts is its parts (11表, 13表, 16表,
// 附13, 附18, 附24), a quantity times a price is the amount beside them, a
// formula printed beside a figure works out to it, a total is its lines
// (02表, 附22), and one resource has one price and one quantity in every
// table that prints it (07表, 附17, 11表, 13表, 16表, 附13, 附18, 附19,
// 附21, 附23, 附24; 02表, 附21, 附22, 附23), compared between the tables
// at the precision both print.

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/app.h"
#include "common/mainsheet.h"
#include "every_report.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "report/frmdywj.h"

namespace rules {

namespace {

double Half(int decimals) {
  return 0.5 * std::pow(10.0, -decimals);
}

// The places a figure prints with: a table that drops trailing zeros prints
// cents as "26.4", so its column says the places, not the text.
std::string Key(int code) {
  return std::to_string(code);
}

// A name as the price tables key a resource: without blanks, a leading
// "8、" of a heading line and a leading "[285]" of an analysis line.
std::string NameKey(const std::string& name) {
  std::string n = Bare(name);
  const size_t mark = n.find("、");
  if (mark != std::string::npos && mark <= 3) n = n.substr(mark + 3);
  if (!n.empty() && n[0] == '[') {
    const size_t end = n.find(']');
    if (end != std::string::npos) n = n.substr(end + 1);
  }
  return n;
}

int Code(const std::string& t) {
  return IsFigure(t) ? static_cast<int>(Num(t)) : 0;
}

// A formula printed beside its result: the result is the formula's value at
// the places the result prints.
void Formula(Seen& x, const std::string& formula, const std::string& result, int decimals,
             const std::string& what) {
  const std::string f = vb::Trim(formula);
  if (f.empty() || result.empty()) return;
  const auto v = Evaluate(f);
  if (!v) return;  // words, a range: no arithmetic a reader can redo
  x.Near("Fee", Num(result), *v, Half(decimals) + 1e-6, what + " " + f + " " + result);
}

// ---- 02表 ----

// Whether a quota row of the sheet deducts (a quantity below 0).
bool Deducts(const Seen& x) {
  for (const SheetRow& row : x.s.rows)
    if (row.quota && row.quantity < 0) return true;
  return false;
}

void Quantities(Seen& x) {
  const ui::Grid& g = x.Table();
  for (int r = 1; r < g.Rows(); ++r) {
    const int code = Code(Text(g, r, 0));
    if (code == 0) continue;
    const std::string unit = Text(g, r, 2);
    // Labour days and money print in cents, every other quantity in thousandths.
    const int d = unit == "元" || unit == "工日" ? 2 : 3;
    double parts = 0;
    int n = 0;
    for (int c = 4; c <= 12; ++c)
      if (!Text(g, r, c).empty()) {
        parts += V(g, r, c);
        ++n;
      }
    const std::string total = Text(g, r, 3);
    x.Near("Across", V(g, r, 3), parts, Half(d) * (n + 1),
           Where(x.family, r, Text(g, r, 1)) + " 总数量 over its items");
    // An item's consumption below 0 counts nothing in 02表, where the
    // other tables deduct it: its totals are theirs where no row deducts.
    if (!total.empty() && unit != "%" && !Deducts(x)) {
      x.b.Same("quantity", Key(code), x.family, V(g, r, 3), d);
      x.b.Same("quantity", NameKey(Text(g, r, 1)), x.family, V(g, r, 3), d);
    }
  }
  // An item column for each level-1 row, named by it, the last taking the rest.
  std::vector<std::string> items;
  for (size_t r = 1; r < x.s.rows.size(); ++r)
    if (x.s.rows[r].level == 1 && !x.s.rows[r].name.empty()) items.push_back(x.s.rows[r].name);
  for (size_t k = 0; k < items.size() && k < 8; ++k)
    x.Expect("Table", Bare(Text(g, 0, 4 + static_cast<int>(k))) == Bare(items[k]),
             "item column " + std::to_string(k + 1) + " is " + Text(g, 0, 4 + static_cast<int>(k)) +
                 ", not " + items[k]);
}

// ---- 07表 and 附17 ----

void PriceList(Seen& x, const std::vector<int>& codeCols, int priceOffset, int nameOffset,
               int remarkOffset, int firstRow) {
  const ui::Grid& g = x.Table();
  int previous = 0;
  for (int c0 : codeCols)
    for (int r = firstRow; r < g.Rows(); ++r) {
      const int code = Code(Text(g, r, c0));
      if (code == 0) continue;
      const double price = V(g, r, c0 + priceOffset);
      x.Expect("Table", price != 0, Where(x.family, r, Text(g, r, c0 + nameOffset)) + " no price");
      x.b.Same("price", Key(code), x.family, price, 2);
      x.b.Same("price", NameKey(Text(g, r, c0 + nameOffset)), x.family, price, 2);
      const std::string remark = Text(g, r, c0 + remarkOffset);
      if (remark.starts_with("养税:"))
        x.b.Same("road tax", Key(code), x.family, Num(remark.substr(7)), 2);
      (void)previous;
    }
}

void PriceSummary(Seen& x) {
  // 序号, 名称, 单位, 代号, 预算金额, 备注 twice over.
  PriceList(x, {3, 9}, 1, -2, 2, 1);
  // The codes in order, numbered on: left list, right list, sheet by sheet.
  const ui::Grid& g = x.Table();
  int n = 0, last = 0;
  for (int sheet = 0; sheet * 30 + 1 < g.Rows(); ++sheet)
    for (int half : {0, 6})
      for (int r = sheet * 30 + 1; r <= sheet * 30 + 30 && r < g.Rows(); ++r) {
        const int code = Code(Text(g, r, half + 3));
        if (code == 0) continue;
        ++n;
        x.Expect("Table", V(g, r, half) == n && code > last,
                 Where(x.family, r, Text(g, r, half + 1)) + " out of order");
        last = code;
      }
}

void BudgetPrices(Seen& x) {
  PriceList(x, {0}, 3, 1, 4, 1);
}

// ---- 11表 and 附13 ----

void MachinePrices(Seen& x) {
  const ui::Grid& g = x.Table();
  // The price of each second-class item from its heading ("人工: 26.4").
  std::map<int, double> unitPrice;
  for (int c = 6; c <= 20; c += 2) {
    const std::string head = Text(g, 0, c);
    const size_t colon = head.find(':');
    unitPrice[c + 1] = colon == std::string::npos ? 0 : Num(vb::Trim(head.substr(colon + 1)));
  }
  const std::string factor = Text(g, 0, 4);
  const double k =
      Num(factor.substr(factor.find(':') == std::string::npos ? 0 : factor.find(':') + 1));
  for (int r = 2; r < g.Rows(); ++r) {
    const int code = Code(Text(g, r, 1));
    if (code == 0) continue;
    const std::string at = Where(x.family, r, Text(g, r, 2));
    double second = V(g, r, 22);
    int n = 1;
    for (int c = 7; c <= 21; c += 2) {
      if (Text(g, r, c - 1).empty() && Text(g, r, c).empty()) continue;
      x.Near("Fee", V(g, r, c), V(g, r, c - 1) * unitPrice[c], Half(2) + 1e-6,
             at + " " + Text(g, 1, c) + " 定额 × " + Text(g, 0, c));
      second += V(g, r, c);
      ++n;
    }
    if (!Text(g, r, 4).empty())
      x.Near("Fee", V(g, r, 5), V(g, r, 4) * k, Half(2) + 1e-6, at + " 调整值 = 定额 × 调整系数");
    x.Near("Down", V(g, r, 23), second, Half(2) * n, at + " 合计 over the second-class items");
    x.Near("Across", V(g, r, 3), V(g, r, 5) + V(g, r, 23), Half(2) * 2, at + " 台班单价");
    x.b.Same("price", Key(code), x.family, V(g, r, 3), 2);
    x.b.Same("price", NameKey(Text(g, r, 2)), x.family, V(g, r, 3), 2);
    x.b.Same("first-class cost", NameKey(Text(g, r, 2)), x.family, V(g, r, 5), 2);
    if (!Text(g, r, 22).empty()) x.b.Same("road tax", Key(code), x.family, V(g, r, 22), 2);
  }
}

void MachineAnalysis(Seen& x) {
  const ui::Grid& g = x.Table();
  for (int r = 2; r < g.Rows(); ++r) {
    const std::string name = Text(g, r, 1);
    if (name.empty()) continue;
    const std::string at = Where(x.family, r, name);
    double parts = 0;
    for (int c = 3; c <= 7; ++c) parts += V(g, r, c);
    x.Near("Across", V(g, r, 2), parts, Half(2) * 5, at + " 台班单价 over 一类费用 and 二类费用");
    x.b.Same("price", NameKey(name), x.family, V(g, r, 2), 2);
    x.b.Same("first-class cost", NameKey(name), x.family, V(g, r, 3), 2);
  }
}

// ---- 13表 ----

void MaterialPrices(Seen& x) {
  const ui::Grid& g = x.Table();
  for (int r = 2; r < g.Rows(); ++r) {
    const int code = Code(Text(g, r, 2));
    if (code == 0) continue;
    const std::string at = Where(x.family, r, Text(g, r, 1));
    // 单位运费 from its formula, then 原价运费合计, 场外运输损耗 on it, 采购及
    // 保管费 on both, and the price over the three.
    Formula(x, Text(g, r, 8), Text(g, r, 9), 3, at + " 单位运费");
    x.Near("Across", V(g, r, 10), V(g, r, 4) + V(g, r, 9), Half(3) * 3, at + " 原价运费合计");
    x.Near("Fee", V(g, r, 12), V(g, r, 10) * V(g, r, 11) / 100, Half(3) * 2,
           at + " 场外运输损耗 = 原价运费合计 × 费率");
    x.Near("Fee", V(g, r, 14), (V(g, r, 10) + V(g, r, 12)) * V(g, r, 13) / 100, Half(3) * 3,
           at + " 采购及保管费 = (原价运费合计 + 损耗) × 费率");
    x.Near("Across", V(g, r, 15), V(g, r, 10) + V(g, r, 12) + V(g, r, 14), Half(2) + Half(3) * 3,
           at + " 预算单价 over its parts");
    x.b.Same("price", Key(code), x.family, V(g, r, 15), 2);
  }
}

// ---- 16表 ----

void LabourPrices(Seen& x) {
  const ui::Grid& g = x.Table();
  // Rows: 1 基本工资, 2 辅助工资 over (1)–(4) in rows 3–6, 7 工资附加费 over
  // (1)–(7) in rows 8–14, 15 the day's price over 1, 2 and 3, 16 the price.
  for (int c = 2; c <= 8 && c + 1 < g.Cols(); c += 2) {
    const std::string grade = "grade " + std::to_string(c / 2);
    for (int r = 1; r < g.Rows(); ++r)
      Formula(x, Text(g, r, c), Text(g, r, c + 1), 2,
              Where(x.family, r, Text(g, r, 1)) + " " + grade);
    auto sum = [&](int from, int to) {
      double v = 0;
      for (int r = from; r <= to; ++r) v += V(g, r, c + 1);
      return v;
    };
    if (g.Rows() > 16) {
      x.Near("Down", V(g, 2, c + 1), sum(3, 6), Half(2) * 5, grade + " 辅助工资 over its items");
      x.Near("Down", V(g, 7, c + 1), sum(8, 14), Half(2) * 8, grade + " 工资附加费 over its items");
      x.Near("Down", V(g, 15, c + 1), V(g, 1, c + 1) + V(g, 2, c + 1) + V(g, 7, c + 1), Half(2) * 4,
             grade + " 人工工日预算单价 over 1, 2 and 3");
      // The labour grades 甲类工 and 乙类工 are codes 1 and 2; a table the
      // calculator never filled prints none.
      if (c <= 4 && !Text(g, 16, c + 1).empty())
        x.b.Same("price", Key(c / 2), x.family, V(g, 16, c + 1), 2);
    }
  }
}

// The two grades the sheet's labour codes are, each on a sheet of its own.
void LabourPaper(Seen& x, const std::vector<Printed>& printed, const Book& book) {
  const ui::Grid& g = x.Table();
  std::vector<BookRow> all;
  for (const auto& sheet : book) all.insert(all.end(), sheet.begin(), sheet.end());
  for (size_t k = 0; k < printed.size() && k < 4; ++k) {
    const int c = 3 + 2 * static_cast<int>(k);
    for (int r = 1; r < g.Rows(); ++r) {
      const std::string v = Text(g, r, c);
      if (!WholeFigure(v)) continue;
      bool onPaper = false, inBook = false;
      for (const PrintedPage& t : printed[k].tables)
        for (const auto& row : t.cells)
          for (const std::string& cell : row)
            onPaper = onPaper || (WholeFigure(cell) && std::fabs(Num(cell) - Num(v)) < 1e-9);
      for (const BookRow& row : all)
        for (double n : row.numbers) inBook = inBook || std::fabs(n - Num(v)) < 1e-9;
      const std::string at = Where(x.family, r, Text(g, r, 1)) + " grade " + std::to_string(k + 1);
      x.Expect("Paper", onPaper, at + " " + v + " not on sheet " + std::to_string(k + 1));
      x.Expect("Workbook", inBook, at + " " + v + " not in the workbook");
    }
  }
}

// ---- 附18 and 附19 ----

void MixAnalysis(Seen& x) {
  const ui::Grid& g = x.Table();
  std::string mix;
  double price = 0, sum = 0;
  int heading = 0, lines = 0;
  auto close = [&] {
    if (heading == 0) return;
    x.Near("Down", price, sum, Half(2), Where(x.family, heading, mix) + " 预算价 over its lines");
    x.b.Same("price", NameKey(mix), x.family, price, 2);
  };
  for (int r = 1; r < g.Rows(); ++r) {
    const std::string name = Text(g, r, 1);
    const size_t at = name.find("预算价：");
    if (at != std::string::npos) {
      close();
      mix = vb::Trim(name.substr(0, at));
      price = Num(name.substr(at + std::string("预算价：").size()));
      sum = 0;
      heading = r;
      lines = 0;
      continue;
    }
    if (name.empty()) continue;
    sum += V(g, r, 5);
    if (Bare(name) == "尾差") {
      // Only what the lines' cents leave.
      x.Expect("Across", std::fabs(V(g, r, 5)) <= Half(2) * lines + 1e-9,
               Where(x.family, r, mix) + " 尾差 " + Text(g, r, 5) + " is more than rounding");
      continue;
    }
    ++lines;
    x.Near("Fee", V(g, r, 5), V(g, r, 3) * V(g, r, 4), Half(2) + 1e-6,
           Where(x.family, r, mix + " " + name) + " 合计 = 用量 × 单价");
    x.b.Same("price", Key(Code(Text(g, r, 0))), x.family, V(g, r, 4), 2);
    x.b.Same("mix", NameKey(mix) + " " + NameKey(name), x.family, V(g, r, 3), 4);
    x.b.brokenDown.insert(Key(Code(Text(g, r, 0))));
    x.b.brokenDown.insert(NameKey(name));
  }
  close();
}

void MixMaterials(Seen& x) {
  const ui::Grid& g = x.Table();
  for (int r = 2; r < g.Rows(); ++r) {
    const std::string mix = Text(g, r, 1);
    if (mix.empty()) continue;
    x.b.Same("price", NameKey(mix), x.family, V(g, r, 10), 2);
    // The cement and the stone the columns name.
    if (!Text(g, r, 2).empty())
      x.b.Same("mix", NameKey(mix) + " " + NameKey(Text(g, r, 2)), x.family, V(g, r, 4), 4);
    if (!Text(g, r, 3).empty())
      x.b.Same("mix", NameKey(mix) + " " + NameKey(Text(g, r, 3)), x.family, V(g, r, 7), 4);
  }
}

// ---- 附21, 附22 and 附23 ----

// Whether the quantities of the project are the quotas' own: no section
// multiplier on a level row and no labour or machine factor.
bool PlainQuantities(const Seen& x) {
  const ModPubVar& p = x.app.pub;
  if (p.LabourFactor != 1 || p.MachineFactor != 1) return false;
  const ui::Grid& s = x.app.MainSheet();
  for (int r = 1; r < s.Rows(); ++r) {
    if (x.s.rows[r].quota) continue;
    const double m = vb::Val(s.TextMatrix(r, MainSheet::QuotaQuantity));
    if (m != 0 && m != 1) return false;
  }
  return true;
}

void MainMaterials(Seen& x) {
  const ui::Grid& g = x.Table();
  // 附21 counts the quotas' own consumptions, without the section
  // multipliers and factors the costing applies: its quantities are the
  // other tables' where the project has none.
  const bool plain = PlainQuantities(x);
  for (int r = 1; r < g.Rows(); ++r) {
    if (Text(g, r, 3).empty()) continue;
    const std::string name = NameKey(Text(g, r, 0));
    x.b.Same("price", name, x.family, V(g, r, 3), 2);
    if (plain) x.b.Same("quantity", name, x.family, V(g, r, 2), 2);
  }
}

void ResourceUse(Seen& x) {
  const ui::Grid& g = x.Table();
  int total = -1;
  for (int r = 1; r < g.Rows(); ++r)
    if (Bare(Text(g, r, 1)) == "合计用量") total = r;
  x.Expect("Table", total > 0, x.item + ": no 合计用量");
  if (total < 0) return;
  // The sections' lines, each a project item or a section of one.
  double sum = 0;
  int n = 0;
  for (int r = 1; r < total; ++r)
    if (!Text(g, r, 5).empty()) {
      sum += V(g, r, 5);
      ++n;
    }
  x.Near("Down", V(g, total, 5), sum, Half(2) * (n + 1), x.item + " 合计用量 over its lines");
  // The total is its printed lines': it stands from the exact total by
  // their rounding.
  const int code = Code(x.item);
  if (code > 0) x.b.Same("quantity", Key(code), x.family, V(g, total, 5), 2, Half(2) * n);
}

// ---- 附24 ----

void UtilityPrices(Seen& x) {
  const ui::Grid& g = x.Table();
  static const std::map<std::string, int> kCodes = {{"电价", 41}, {"水价", 186}, {"风价", 279}};
  for (int r = 1; r < g.Rows(); ++r) {
    const std::string name = Bare(Text(g, r, 1));
    Formula(x, Text(g, r, 2), Text(g, r, 3), 2, Where(x.family, r, name));
    // A price the calculator never worked out prints none.
    if (const auto it = kCodes.find(name); it != kCodes.end() && V(g, r, 3) != 0)
      x.b.Same("price", Key(it->second), x.family, V(g, r, 3), 2);
  }
}

// ---- 附12 ----

void ItemComposition(Seen& x) {
  const ui::Grid& g = x.Table();
  for (int r = 2; r + 1 < g.Rows(); r += 2) {
    const std::string name = Text(g, r, 1), price = Text(g, r + 1, 1);
    if (name.empty()) continue;
    const std::string at = Where(x.family, r, Text(g, r, 0) + " " + name);
    double parts = 0;
    int n = 0;
    for (int c = 2; c < g.Cols(); ++c)
      if (!Text(g, r + 1, c).empty()) {
        parts += V(g, r + 1, c);
        ++n;
      }
    x.Near("Across", Num(price), parts, Half(2) * n, at + " 综合单价 over 分项单价");
    // The item of the sheet: its unit price, and each process its quota
    // row's amount over the item's quantity.
    for (int k = 1; k < static_cast<int>(x.s.rows.size()); ++k) {
      const SheetRow& item = x.s.rows[k];
      if (item.name != name || !x.s.BillItem(k)) continue;
      const ui::Grid& sheet = x.app.MainSheet();
      if (vb::Trim(sheet.TextMatrix(k, MainSheet::ItemNo)) != Text(g, r, 0) &&
          vb::Trim(sheet.TextMatrix(k, MainSheet::PartNo)) != Text(g, r, 0))
        continue;
      x.Near("Between", Num(price), item.unit, 1e-6, at + " 综合单价 against the sheet");
      // The last process takes what the others' rounding leaves of the
      // item's unit price, so that the processes make it.
      std::vector<int> processes;
      double amounts = 0;
      for (int q : item.children)
        if (x.s.rows[q].quota && x.s.rows[q].amount != 0) {
          processes.push_back(q);
          amounts += x.s.rows[q].amount;
        }
      const double left = item.quantity == 0 ? 0
                                             : Half(2) * static_cast<double>(processes.size()) +
                                                   std::fabs(Num(price) - amounts / item.quantity);
      int c = 2;
      for (size_t k = 0; k < processes.size() && c < g.Cols(); ++k, ++c) {
        const SheetRow& process = x.s.rows[processes[k]];
        if (item.quantity != 0)
          x.Near("Between", V(g, r + 1, c), process.amount / item.quantity,
                 Half(2) + (k + 1 == processes.size() ? left : 0) + 1e-6,
                 at + " " + process.name +
                     " 分项单价 against the row's amount over the item's quantity");
      }
      break;
    }
  }
}

}  // namespace

// A registration names what its report has; the rest keeps the defaults.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
void RegisterPriceRules(Registry& r) {
  r[2] = {.table = Quantities, .mirror = {.firstRow = 1}};
  r[7] = {.table = PriceSummary, .mirror = {.firstRow = 1}};
  r[11] = {.table = MachinePrices, .mirror = {.firstRow = 2}};
  r[13] = {.table = MaterialPrices, .mirror = {.firstRow = 2}};
  // A sheet a grade: the walker's mirror takes no column; LabourPaper does.
  r[16] = {.table = LabourPrices, .output = LabourPaper, .mirror = {.firstRow = 1, .columns = {0}}};
  r[32] = {.table = ItemComposition, .mirror = {.firstRow = 2}};
  r[40] = {.table = MachineAnalysis, .mirror = {.firstRow = 2}};
  r[47] = {.table = BudgetPrices, .mirror = {.firstRow = 1}};
  r[48] = {.table = MixAnalysis, .mirror = {.firstRow = 1}};
  r[49] = {.table = MixMaterials, .mirror = {.firstRow = 2}};
  r[51] = {.table = MainMaterials, .mirror = {.firstRow = 1}};
  r[52] = {.table = ResourceUse, .mirror = {.firstRow = 1}};
  r[54] = {.table = UtilityPrices, .mirror = {.firstRow = 1}};
}
#pragma GCC diagnostic pop

}  // namespace rules
