// Every figure on every page agrees: over every page of every variant of the
// item reports of both examples and of the fixture bill (an equipment-priced
// row, both rounding settings of a bill), a printed heading is the sum of the
// lines printed under it, and an item's price is the sheet's for its row.
// A reviewer checks exactly this by hand; each failure names the report, the
// variant, the item and the heading.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "boq/item_fixture.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "report/boq/item_costing.h"
#include "report/budget/table03.h"
#include "report/budget/unit_price_table.h"
#include "report/frmdywj.h"
#include "report/report_window.h"

namespace {

// Figures of a page are cents: two agree when they are the same cent.
bool SameCent(double a, double b) {
  return std::fabs(a - b) < 0.0049;
}

std::string Text(const ui::Grid& g, int r, int c) {
  return vb::Trim(g.TextMatrix(r, c));
}
double Figure(const ui::Grid& g, int r, int c) {
  return vb::Val(g.TextMatrix(r, c));
}

// What a check found: one line per figure that does not agree.
struct Findings {
  std::vector<std::string> lines;
  int pages = 0;
  void Expect(bool ok, const std::string& at, double shown, double sum) {
    if (ok) return;
    char n[80];
    std::snprintf(n, sizeof n, ": shows %.2f, its lines make %.2f", shown, sum);
    lines.push_back(at + n);
  }
  void ExpectSum(const std::string& at, double shown, double sum) {
    Expect(SameCent(shown, sum), at, shown, sum);
  }
};

// ---- 12表 ----

// The quota units of a sheet row as the costing counts them.
double QuotaUnits(const ui::Grid& s, int row) {
  double qq = vb::Val(s.TextMatrix(row, MainSheet::QuotaQuantity));
  if (qq == 0) qq = 100;
  const double u = vb::Val(s.TextMatrix(row, MainSheet::Quantity)) / qq;
  return u == 0 ? 1 : u;
}

// One page of 12表: every group heading over its lines, 直接工程费 over the
// group headings (or, in variant 4, over every resource line), 直接费 over
// 直接工程费 and 措施费, the closing price over the block, and the closing
// price as the sheet's amount per quota unit.
void CheckUnitPricePage(const ui::Grid& g, const ui::Grid& sheet, int row, int variant,
                        int amountDecimals, const std::string& at, Findings& f) {
  static const std::set<std::string> heads = {"人工",     "材料费", "机械使用费",
                                              "其他费用", "材料",   "机械"};
  static const std::set<std::string> block = {
      "措 施 费",           "间 接 费", "利    润",     "施工技术装备费",
      "未计价装置性材料费", "税    金", "定额阶段系数", "尾    差"};
  static const std::set<std::string> closings = {"合  计", "单价合价", "综合单价"};
  auto name = [&](int r) { return Text(g, r, 1); };
  auto isHead = [&](int r) {
    return heads.count(name(r)) > 0 && Text(g, r, 2) == "元" && Text(g, r, 3).empty() &&
           Text(g, r, 4).empty();
  };
  auto isEmpty = [&](int r) {
    for (int c = 0; c < 6; ++c)
      if (!Text(g, r, c).empty()) return false;
    return true;
  };
  auto rowOf = [&](const std::string& n) {
    for (int r = 2; r < g.Rows(); ++r)
      if (g.TextMatrix(r, 1) == n || name(r) == n) return r;
    return -1;
  };
  double groups = 0, lines = 0;
  for (int r = 2; r < g.Rows(); ++r) {
    const std::string n = name(r);
    if (block.count(g.TextMatrix(r, 1)) || closings.count(g.TextMatrix(r, 1)) || n == "直接工程费")
      continue;
    if (isHead(r)) {
      double sum = 0;
      int i = r + 1;
      for (; i < g.Rows() && !isEmpty(i) && !isHead(i) && !block.count(g.TextMatrix(i, 1)) &&
             !closings.count(g.TextMatrix(i, 1)) && name(i) != "直接工程费";
           ++i)
        sum += Figure(g, i, 5);
      f.ExpectSum(at + " " + n, Figure(g, r, 5), sum);
      groups += Figure(g, r, 5);
    } else if (n != "直接费" && !isEmpty(r)) {
      lines += Figure(g, r, 5);
    }
  }
  const int works = rowOf("直接工程费");
  if (variant == 4) {
    if (works > 0) f.ExpectSum(at + " 直接工程费", Figure(g, works, 5), lines);
  } else if (works > 0) {
    f.ExpectSum(at + " 直接工程费", Figure(g, works, 5), groups);
  }
  const int total = rowOf("合  计");
  if (total > 0) f.ExpectSum(at + " 合  计", Figure(g, total, 5), groups);
  const int direct = rowOf("直接费");
  // 直接费's fees: 措施费 (on two bases, two lines) and 现场经费.
  const int measures = rowOf("措 施 费");
  int lastFee = measures;
  double fees = 0;
  for (int r = measures; measures > 0 && r < g.Rows(); ++r)
    if (name(r) == "措 施 费" || name(r) == "现场经费") {
      fees += Figure(g, r, 5);
      lastFee = r;
    }
  if (direct > 0 && works > 0 && measures > 0)
    f.ExpectSum(at + " 直接费", Figure(g, direct, 5), Figure(g, works, 5) + fees);
  int closing = -1;
  for (const char* c : {"单价合价", "综合单价"})
    if (rowOf(c) > 0) closing = rowOf(c);
  if (closing < 0) return;
  double parts = Figure(g, direct > 0 ? direct : works, 5);
  if (direct < 0) parts += fees;
  for (int r = lastFee + 1; r < closing; ++r) parts += Figure(g, r, 5);
  f.ExpectSum(at + " " + name(closing), Figure(g, closing, 5), parts);
  // Named exception: the sheet shows the amount rounded to its decimals (two
  // in both examples), and that rounding, spread over the quota units, can
  // move the price per quota unit by a cent either way; the page takes the
  // amount as the costing pass writes it, before it is shown.
  const double units = QuotaUnits(sheet, row);
  const double price = vb::Val(sheet.TextMatrix(row, MainSheet::Amount)) / units;
  const int d = amountDecimals;
  const double shown = d >= 0 && d <= 5 ? 0.5 * std::pow(10.0, -d) / units : 0;
  f.Expect(std::fabs(Figure(g, closing, 5) - price) <= 0.005 + shown + 1e-9,
           at + " " + name(closing) + " against the sheet's " +
               sheet.TextMatrix(row, MainSheet::Amount) + " over " +
               std::to_string(QuotaUnits(sheet, row)),
           Figure(g, closing, 5), price);
}

// ---- the analysis tables of a bill item and 附03 ----

// A name without its blanks: "措 施 费" and "措施费" are one line.
std::string Bare(std::string t) {
  std::string out;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == ' ') continue;
    // The ideographic space.
    if (t.compare(i, 3, "\u3000") == 0) {
      i += 2;
      continue;
    }
    out += t[i];
  }
  return out;
}

// How one table's page adds up, by the names in its column `nameCol`:
// a heading is the sum of the rows below it up to an empty row, another
// heading or a stop; a sum is a named figure over other named figures (a
// missing one counts 0, a missing sum is not checked).
struct PageRules {
  int nameCol = 1, amountCol = 5;
  std::set<std::string> heads, stops;
  std::vector<std::pair<std::string, std::vector<std::string>>> sums;
  // Rows `from` on only; 附03's body starts below its header rows.
  int from = 2;
};

void CheckPage(const ui::Grid& g, const PageRules& rules, const std::string& at, Findings& f) {
  auto name = [&](int r) { return Bare(Text(g, r, rules.nameCol)); };
  auto isEmpty = [&](int r) {
    for (int c = 0; c < g.Cols(); ++c)
      if (!Text(g, r, c).empty()) return false;
    return true;
  };
  // The last: 9998's line may bear the name of a fee line below it.
  auto rowOf = [&](const std::string& n) {
    for (int r = g.Rows() - 1; r >= rules.from; --r)
      if (name(r) == n) return r;
    return -1;
  };
  // A heading shows no figure but its amount: code 9's line may bear its name.
  auto isHead = [&](int r) {
    if (!rules.heads.count(name(r))) return false;
    for (int c = rules.nameCol + 1; c < rules.amountCol; ++c)
      if (Figure(g, r, c) != 0) return false;
    return true;
  };
  for (int r = rules.from; r < g.Rows(); ++r) {
    if (!isHead(r)) continue;
    double sum = 0;
    for (int i = r + 1; i < g.Rows() && !isEmpty(i) && !isHead(i) && !rules.stops.count(name(i));
         ++i)
      sum += Figure(g, i, rules.amountCol);
    f.ExpectSum(at + " " + name(r), Figure(g, r, rules.amountCol), sum);
  }
  for (const auto& [total, parts] : rules.sums) {
    const int t = rowOf(total);
    if (t < 0) continue;
    double sum = 0;
    for (const std::string& part : parts)
      if (const int p = rowOf(part); p >= 0) sum += Figure(g, p, rules.amountCol);
    f.ExpectSum(at + " " + total, Figure(g, t, rules.amountCol), sum);
  }
}

const std::set<std::string> kFees = {
    "措施费",     "间接费", "利润", "施工技术装备费",         "税金",      "尾差",
    "直接工程费", "直接费", "费用", "直接工程费(工料机合计)", "工料机合计"};
const std::vector<std::string> kAfterDirect = {"直接费",   "间接费", "利润", "施工技术装备费",
                                               "其他费用", "税金",   "尾差"};

// The rules of each item table, by its title and variant.
PageRules ItemRules(const std::string& title, const std::string& variant) {
  PageRules r;
  r.stops = kFees;
  if (title.starts_with("附14")) {
    r.heads = {"人工费", "材料费", "机械使用费"};
    r.sums = {{"直接工程费", {"人工费", "材料费", "机械使用费"}},
              {"直接费", {"直接工程费", "措施费"}},
              {"建筑安装工程费", kAfterDirect}};
  } else if (title.starts_with("附15") && variant.starts_with("2")) {
    r.heads = {"直接工程费"};
    r.stops = {"措施费"};
    r.sums = {{"直接费", {"直接工程费", "措施费"}}, {"合价", kAfterDirect}};
  } else if (title.starts_with("附15")) {
    r.heads = {"人工", "材料费", "机械使用费"};
    r.sums = {{"直接工程费", {"人工", "材料费", "机械使用费"}},
              {"直接工程费(工料机合计)", {"人工", "材料费", "机械使用费"}},
              {"直接费", {"直接工程费", "直接工程费(工料机合计)", "措施费"}},
              {"建筑安装工程费", kAfterDirect},
              {"合价", kAfterDirect}};
  } else if (title.starts_with("附16")) {
    r.heads = {"人工", "材料费", "机械使用费"};
    r.sums = {{"直接工程费", {"人工", "材料费", "机械使用费"}},
              {"直接费", {"直接工程费", "措施费"}},
              {"合计", kAfterDirect}};
  } else if (title.starts_with("附08")) {
    r.sums = {
        {"建筑安装工程费",
         {"工料机合计", "措施费", "间接费", "利润", "施工技术装备费", "其他费用", "税金", "尾差"}}};
  }
  return r;
}

class FiguresAgree : public ItemReportTest {
 protected:
  // Every item of 12表 in every variant.
  void CheckUnitPriceTable(Findings& f) {
    WithReport("12表  建安工程单价表", [&](frmdywj& w) {
      for (int variant = 0; variant <= 6; ++variant) {
        w.Combo1.SetText(w.Combo1.List(variant));
        w.Combo1_Click();
        for (int i = 0; i < w.Combo9.ListCount(); ++i) {
          const std::string entry = w.Combo9.List(i);
          w.Combo9.SetText(entry);
          int row = 0;
          for (int r = 1; r < sheet().Rows() && row == 0; ++r)
            if (report::UnitPriceEntry(sheet(), r) == entry) row = r;
          const std::string at = "12表 v" + std::to_string(variant) + " " + entry;
          if (row == 0 || !w.ItemBuilt()) {
            f.lines.push_back(at + ": not built");
            continue;
          }
          CheckUnitPricePage(w.VSFlexGrid1.grid, sheet(), row, variant, app().pub.AmountDecimals,
                             at, f);
          ++f.pages;
        }
      }
    });
  }

  // Every item of a bill's analysis table in every variant: its headings,
  // and 工料机合计 of 附08 over its resource lines.
  void CheckItemTables(Findings& f) {
    if (app().pub.ProjectKind != 3) return;
    for (const char* title : {"附08  单价分析表（08表合计）", "附14  单价分析表（01）",
                              "附15  单价分析表（02）", "附16  单价分析表（03）"}) {
      WithReport(title, [&](frmdywj& w) {
        std::vector<std::string> variants{""};
        if (std::string(title).starts_with("附15"))
          variants = {w.Combo1.List(0), w.Combo1.List(1), w.Combo1.List(2)};
        for (const std::string& variant : variants) {
          if (!variant.empty()) {
            w.Combo1.SetText(variant);
            w.Combo1_Click();
          }
          const PageRules rules = ItemRules(title, variant);
          for (int i = 0; i < w.Combo9.ListCount(); ++i) {
            w.Combo9.SetText(w.Combo9.List(i));
            const std::string at = std::string(title).substr(0, 5) + " " + variant.substr(0, 1) +
                                   " " + w.Combo9.List(i);
            if (!w.ItemBuilt()) {
              f.lines.push_back(at + ": not built");
              continue;
            }
            const ui::Grid& g = w.VSFlexGrid1.grid;
            CheckPage(g, rules, at, f);
            // The item's unit price as the sheet shows it.
            const int item = report::FindItemRow(app(), w.Combo9.List(i));
            const int priceCol = std::string(title).starts_with("附15") ? 3 : 4;
            const double sheetPrice = vb::Val(sheet().TextMatrix(item, MainSheet::UnitPrice));
            f.Expect(SameCent(Figure(g, 1, priceCol), sheetPrice), at + " unit price",
                     Figure(g, 1, priceCol), sheetPrice);
            if (std::string(title).starts_with("附08")) {
              double lines = 0;
              int r = 2;
              for (; r < g.Rows() && !Text(g, r, 0).empty(); ++r) lines += Figure(g, r, 5);
              for (; r < g.Rows(); ++r)
                if (Bare(Text(g, r, 1)) == "工料机合计")
                  f.ExpectSum(at + " 工料机合计", Figure(g, r, 5), lines);
            }
            ++f.pages;
          }
        }
      });
    }
  }

  // 附07: the item's unit price and each quota row's as the sheet shows them.
  void CheckItemQuotaRows(Findings& f) {
    if (app().pub.ProjectKind != 3) return;
    WithReport("附07  单价分析表（03表分项）", [&](frmdywj& w) {
      for (int i = 0; i < w.Combo8.ListCount(); ++i) {
        w.Combo8.SetText(w.Combo8.List(i));
        const std::string at = "附07 " + w.Combo8.List(i);
        const int item = report::FindItemRow(app(), w.Combo8.List(i));
        const ui::Grid& g = w.VSFlexGrid1.grid;
        const double price = vb::Val(sheet().TextMatrix(item, MainSheet::UnitPrice));
        f.Expect(SameCent(Figure(g, 1, 11), price), at + " unit price", Figure(g, 1, 11), price);
        for (int r = 2, row = item + 1; r < g.Rows() && Text(g, r, 1) != "尾差"; ++r, ++row) {
          while (row < sheet().Rows() &&
                 vb::Val(sheet().TextMatrix(row, MainSheet::QuotaNo)) <= 10000)
            ++row;
          if (row >= sheet().Rows()) break;
          const double u = vb::Val(sheet().TextMatrix(row, MainSheet::UnitPrice));
          f.Expect(SameCent(Figure(g, r, 11), u), at + " " + Text(g, r, 0) + " unit price",
                   Figure(g, r, 11), u);
        }
        ++f.pages;
      }
    });
  }

  // 附06: each quota row's and each item's unit price and amount (in whole
  // yuan) as the sheet shows them.
  void CheckAnalysisSheet(Findings& f) {
    if (app().pub.ProjectKind != 3) return;
    WithReport("附06  单价分析表（03表格式）", [&](frmdywj& w) {
      const ui::Grid& g = w.VSFlexGrid1.grid;
      for (int r = 1; r < g.Rows(); ++r) {
        const std::string no = g.TextMatrix(r, 0), name = Text(g, r, 1);
        if (no.empty() || name == "合计") continue;
        int row = 0;
        for (int s = 1; s < sheet().Rows() && row == 0; ++s) {
          const bool quota = vb::Val(sheet().TextMatrix(s, MainSheet::QuotaNo)) > 10000;
          const std::string sheetNo =
              quota ? sheet().TextMatrix(s, MainSheet::QuotaNo) : report::ItemNumber(sheet(), s);
          if (sheetNo == no && vb::Trim(sheet().TextMatrix(s, MainSheet::Name)) == name) row = s;
        }
        const std::string at = "附06 " + no + " " + name;
        if (row == 0) {
          f.lines.push_back(at + ": no such sheet row");
          continue;
        }
        const double u = vb::Val(sheet().TextMatrix(row, MainSheet::UnitPrice));
        f.Expect(SameCent(Figure(g, r, 12), u), at + " unit price", Figure(g, r, 12), u);
        // A bill item's amount is its quantity times its unit price shown.
        const double q = vb::Val(sheet().TextMatrix(row, MainSheet::Quantity));
        const double a =
            std::floor((vb::Val(sheet().TextMatrix(row, MainSheet::QuotaNo)) > 10000 || q == 0
                            ? vb::Val(sheet().TextMatrix(row, MainSheet::Amount))
                            : q * u) +
                       0.50001);
        f.Expect(std::fabs(Figure(g, r, 11) - a) < 0.5, at + " amount", Figure(g, r, 11), a);
      }
      ++f.pages;
    });
  }

  // 附03: in each of the two column groups, 直接工程费 over the row's lines.
  void CheckQuotaTable(Findings& f) {
    WithReport("附03  分项工程预算表（分项）", [&](frmdywj& w) {
      for (int k = 0; k < w.Combo3.ListCount(); k += 2) {
        w.Combo3.SetText(w.Combo3.List(k));
        const std::string at = "附03 " + w.Combo3.List(k);
        if (!w.ItemBuilt()) {
          f.lines.push_back(at + ": not built");
          continue;
        }
        const ui::Grid& g = w.VSFlexGrid1.grid;
        for (int a : {6, 9}) {
          // The row's amount and unit price as the sheet has them.
          const int entry = k + (a == 6 ? 0 : 1);
          if (entry < w.Combo3.ListCount()) {
            int row = 0;
            for (int s = 1; s < sheet().Rows() && row == 0; ++s)
              if (frmdywj::QuotaListEntry(sheet(), s) == w.Combo3.List(entry)) row = s;
            const int R = g.Rows();
            const double amount = vb::Val(sheet().TextMatrix(row, MainSheet::Amount));
            const double unit = vb::Val(sheet().TextMatrix(row, MainSheet::UnitPrice));
            f.Expect(SameCent(Figure(g, R - 2, a), amount), at + " amount", Figure(g, R - 2, a),
                     amount);
            f.Expect(SameCent(Figure(g, R - 1, a), unit), at + " unit price", Figure(g, R - 1, a),
                     unit);
          }
          double lines = 0;
          int r = 6;
          for (; r < g.Rows() && !Text(g, r, 0).empty(); ++r) lines += Figure(g, r, a);
          for (; r < g.Rows(); ++r)
            if (Bare(Text(g, r, 1)) == "直接工程费")
              f.ExpectSum(at + (a == 6 ? " left" : " right") + " 直接工程费", Figure(g, r, a),
                          lines);
          // 建筑安装工程费 over the fee block from 直接工程费 down.
          double block = 0;
          bool in = false;
          for (int i = 6; i < g.Rows(); ++i) {
            const std::string n = Bare(Text(g, i, 1));
            if (n == "直接工程费") in = true;
            if (n == "建筑安装工程费") {
              f.ExpectSum(at + (a == 6 ? " left" : " right") + " 建筑安装工程费", Figure(g, i, a),
                          block);
              break;
            }
            if (in) block += Figure(g, i, a);
          }
        }
        ++f.pages;
      }
    });
  }

  // 03表: a costed quota row shows the sheet's amount and unit price, and
  // its parts (尾差 and the stage factor's share included) make its 合计;
  // a level row's figures are the sums of the quota rows under it, and the
  // bill's closing line those of every quota row, as the table shows them.
  void CheckCostTable(Findings& f) {
    namespace t = report::table03;
    WithReport("03表  建筑安装工程费计算表", [&](frmdywj& w) {
      const ui::Grid& g = w.VSFlexGrid1.grid;
      auto level = [&](int r) {
        for (int c : {MainSheet::PartNo, MainSheet::ItemNo, MainSheet::SectionNo})
          if (!vb::Trim(sheet().TextMatrix(r, c)).empty()) return c - MainSheet::PartNo + 1;
        return 0;
      };
      auto quota = [&](int r) {
        return vb::Val(sheet().TextMatrix(r, MainSheet::QuotaNo)) > 10000;
      };
      for (int r = 1; r < g.Rows(); ++r) {
        const std::string at = "03表 row " + std::to_string(r) + " " + Text(g, r, t::kName);
        if (quota(r) && vb::Val(sheet().TextMatrix(r, MainSheet::Amount)) != 0) {
          const double amount = vb::Val(sheet().TextMatrix(r, MainSheet::Amount));
          const double unit = vb::Val(sheet().TextMatrix(r, MainSheet::UnitPrice));
          f.Expect(SameCent(Figure(g, r, t::kAmount), amount), at + " amount",
                   Figure(g, r, t::kAmount), amount);
          f.Expect(SameCent(Figure(g, r, t::kUnitPrice), unit), at + " unit price",
                   Figure(g, r, t::kUnitPrice), unit);
          double parts = 0;
          for (int c : {t::kDirectTotal, t::kIndirect, t::kAddedFee, t::kProfit, t::kOther, t::kTax,
                        t::kStage, t::kOwn, t::kRest})
            parts += Figure(g, r, c);
          f.ExpectSum(at + " 合计", Figure(g, r, t::kAmount), parts);
          ++f.pages;
        }
        const int l = level(r);
        if (l == 0) continue;
        // A row priced by its own amount (其他项目) and a bill item's 尾差
        // (its quantity × unit price less its quota rows) are the level's
        // own: the figures every report agrees on check them.
        for (int c = t::kQuotaBase; c < t::kOwn; ++c) {
          double sum = 0;
          for (int i = r + 1; i < g.Rows(); ++i) {
            const int li = level(i);
            if (li != 0 && li <= l) break;
            if (li == 0 && quota(i)) sum += Figure(g, i, c);
          }
          f.ExpectSum(at + " column " + Text(g, 0, c), Figure(g, r, c), sum);
        }
      }
      if (app().pub.ProjectKind != 3) return;
      const int last = g.Rows() - 1;
      for (int c = t::kQuotaBase; c < t::kOwn; ++c) {
        double sum = 0;
        for (int i = 1; i < last; ++i)
          if (quota(i)) sum += Figure(g, i, c);
        f.ExpectSum("03表 closing line column " + Text(g, 0, c), Figure(g, last, c), sum);
      }
    });
  }

  // Every report check this file has, on the project as it is now.
  void CheckAll(const std::string& project) {
    SCOPED_TRACE(project);
    Findings f;
    CheckUnitPriceTable(f);
    CheckItemTables(f);
    CheckItemQuotaRows(f);
    CheckAnalysisSheet(f);
    CheckQuotaTable(f);
    CheckCostTable(f);
    EXPECT_GT(f.pages, 0);
    std::string all;
    for (const std::string& l : f.lines) all += l + "\n";
    EXPECT_TRUE(f.lines.empty()) << f.lines.size() << " figures disagree:\n" << all;
  }

  // The rounding settings of a bill: amounts from the whole price, and from
  // the unit price rounded to the cent.
  void UnderBothRoundings(const std::string& project) {
    for (int rounded : {0, 1}) {
      app().pub.AmountFromRoundedPrice = rounded;
      Calculate();
      CheckAll(project + (rounded ? ", amounts from rounded unit prices" : ", amounts unrounded"));
    }
  }
};

TEST_F(FiguresAgree, OnTheExampleBudget) {
  OpenExample("示例预算.qel");
  Calculate();
  CheckAll("示例预算");
}

TEST_F(FiguresAgree, OnTheExampleBill) {
  OpenExample("示例清单.qel");
  UnderBothRoundings("示例清单");
}

// 拉线制作安装 priced on its equipment price: the costing charges the
// percentages of that price (and 276, 277) only, so the lines of its other
// resources show no amount, on 附03 as on 12表, and every page still adds up;
// the same with labour and a material added to its composition.
TEST_F(FiguresAgree, AnEquipmentPricedRowShowsOnlyWhatItIsCharged) {
  OpenExample("示例预算.qel");
  const int row = RowNamed("拉线制作安装");
  ASSERT_GT(row, 0);
  sheet().SetTextMatrix(row, MainSheet::FeeCategory, "7");
  sheet().SetTextMatrix(row, MainSheet::Equipment, "99,130");
  const std::string data = Cell(row, MainSheet::QuotaData);
  int pipe = 0;
  for (int c = 10; c < 1000 && pipe == 0; ++c)
    if (vb::Trim(app().pub.ResourceName[c]).starts_with("钢筋混凝土管")) pipe = c;
  ASSERT_GT(pipe, 0);
  for (const std::string& more : {std::string(), ",1,2.5," + std::to_string(pipe) + ",3"}) {
    SCOPED_TRACE(more.empty() ? "as it is" : "甲类工 and 钢筋混凝土管 added");
    sheet().SetTextMatrix(row, MainSheet::QuotaData,
                          data.substr(0, data.rfind(",-1")) + more + ",-1");
    Calculate();
    // The costing charges the same whatever the composition holds.
    EXPECT_EQ(Cell(row, MainSheet::UnitPrice), "4.23");
    EXPECT_EQ(vb::Val(Cell(row, MainSheet::Amount)), 101.5);
    CheckAll("示例预算, 拉线制作安装 on its equipment price");
    WithReport("附03  分项工程预算表（分项）", [&](frmdywj& w) {
      w.Combo3.SetText(frmdywj::QuotaListEntry(sheet(), row));
      ASSERT_TRUE(w.ItemBuilt());
      const ui::Grid& g = w.VSFlexGrid1.grid;
      const int a = vb::Trim(g.TextMatrix(1, 4)) == "拉线制作安装" ? 6 : 9;
      int lines = 0;
      for (int r = 6; r < g.Rows() && !Text(g, r, 0).empty(); ++r) {
        if (Text(g, r, a - 1).empty()) continue;  // a resource of the other row
        const std::string name = Text(g, r, 1);
        const bool charged = name.find("(9)") == 0 || name.find("(274)") == 0 ||
                             name.find("(502)") == 0 || name.find("(9904)") == 0 ||
                             name.find("(9998)") == 0 || name.find("(276)") == 0 ||
                             name.find("(277)") == 0;
        EXPECT_EQ(Text(g, r, a).empty(), !charged) << name;
        ++lines;
      }
      EXPECT_GT(lines, 3);
      for (int r = 6; r < g.Rows(); ++r)
        if (Bare(Text(g, r, 1)) == "直接工程费") {
          EXPECT_EQ(Text(g, r, a), "93.6");
        }
    });
  }
}

// At the estimate stage every quota row's total is 1.05 times its chain:
// 03表 names that share in a column of its own, and still adds up.
TEST_F(FiguresAgree, TheStageFactorHasAColumnOfItsOwn) {
  OpenExample("示例预算.qel");
  app().pub.QuotaStageFactor = 1.05;
  Calculate();
  Findings f;
  CheckCostTable(f);
  EXPECT_GT(f.pages, 0);
  WithReport("03表  建筑安装工程费计算表", [&](frmdywj& w) {
    int shares = 0;
    for (int r = 1; r < w.VSFlexGrid1.grid.Rows(); ++r)
      if (Figure(w.VSFlexGrid1.grid, r, report::table03::kStage) > 0) ++shares;
    EXPECT_GT(shares, 0);
  });
  std::string all;
  for (const std::string& l : f.lines) all += l + "\n";
  EXPECT_TRUE(f.lines.empty()) << f.lines.size() << " figures disagree:\n" << all;
}

// The fixture bill: item multipliers, an equipment-priced row, unpriced
// installation materials and 9998.
TEST_F(FiguresAgree, OnTheFixtureBill) {
  OpenBill();
  UnderBothRoundings("item_bill");
}

}  // namespace
