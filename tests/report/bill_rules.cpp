// The figure rules of the summary tables the walker adds to the sheet's
// (3-1-1表, 04表, 09表, 5-4表, 14表), the rate and other-cost tables, and
// the bill's appendices (附04, 附05, 附09, 附10 and its three unit-price
// tables, 附11, 附30), as a reviewer checks them by hand: a heading is the
// lines under it, a row's parts make its total, a quantity times a price or
// a base times a rate is the amount beside them, and a figure another table
// or the sheet prints is the same figure at the precision both print.

#include <algorithm>
#include <cmath>
#include <map>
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

std::string Row(int r) {
  return "sheet row " + std::to_string(r);
}

const ui::Grid& Sheet(const Seen& x) {
  return x.app.MainSheet();
}

// The non-quota rows of the sheet between the rows of identifiers `from`
// and `to`, both left out.
std::vector<int> RowsBetween(const Seen& x, double from, double to) {
  std::vector<int> rows;
  bool in = false;
  for (int r = 1; r < static_cast<int>(x.s.rows.size()); ++r) {
    const double id = x.s.rows[r].rowId;
    if (id == to && in) break;
    if (in && vb::Val(Sheet(x).TextMatrix(r, MainSheet::QuotaNo)) < 10000) rows.push_back(r);
    if (id == from) in = true;
  }
  return rows;
}

// A heading's sum over the lines below it up to the next heading: its lines
// share out the heading's own figure, so the sum is exact.
void Headings(Seen& x, const std::vector<int>& rows, int amountCol,
              const std::function<bool(int)>& heading) {
  const ui::Grid& g = x.Table();
  for (size_t k = 0; k < rows.size(); ++k) {
    const int r = rows[k];
    if (!heading(r)) continue;
    double sum = 0;
    int n = 0;
    for (size_t j = k + 1; j < rows.size() && !heading(rows[j]); ++j) {
      sum += V(g, rows[j], amountCol);
      ++n;
    }
    if (n > 0)
      x.Near("Down", V(g, r, amountCol), sum, 1e-6,
             Where(x.family, r, Text(g, r, 1)) + " over its lines");
  }
}

// ---- 3-1-1表 ----

void DirectWorks(Seen& x) {
  const ui::Grid& g = x.Table();
  const int total = g.Rows() - 1;
  double sums[4] = {};
  for (int t = 2; t < total; ++t) {
    const int r = t - 1;  // the sheet row of the line
    if (r >= static_cast<int>(x.s.rows.size())) break;
    const SheetRow& row = x.s.rows[r];
    const std::string at = Where(x.family, t, Text(g, t, 2));
    const bool any = !Text(g, t, 8).empty() || !Text(g, t, 9).empty() || !Text(g, t, 10).empty() ||
                     !Text(g, t, 11).empty();
    if (!any) continue;
    x.Near("Across", V(g, t, 11), V(g, t, 8) + V(g, t, 9) + V(g, t, 10), Half(2) * 3,
           at + " 直接工程费 over 人工费, 材料费 and 机械费");
    const double q = V(g, t, 4);
    if (q != 0 && Text(g, t, 12) == "18" && row.quota)
      for (int c = 5; c <= 7; ++c)
        x.Near("Fee", V(g, t, c), V(g, t, c + 3) / q, Half(2) + 1e-9,
               at + " " + Bare(Text(g, 0, c)) + " = 小计 / 工程量");
    if (Text(g, t, 12) == "18")
      for (int c = 8; c <= 11; ++c) sums[c - 8] += V(g, t, c);
    // A level row adds the lines under it.
    if (row.level >= 1 && row.level <= 3 && !row.children.empty() && !row.unitPrice) {
      for (int c = 8; c <= 10; ++c) {
        double sum = 0;
        for (int k : row.children) sum += V(g, k + 1, c);
        x.Near("Down", V(g, t, c), sum, Half(2) * 0.8, at + " " + Bare(Text(g, 0, c)));
      }
    }
    static const char* const kCaptions[] = {"人工费", "材料费", "机械使用费", "工程直接费"};
    if (row.quota || row.level >= 1)
      for (int c = 8; c <= 11; ++c)
        x.b.Same("split", Row(r) + " " + kCaptions[c - 8], x.family, V(g, t, c), 2);
  }
  for (int c = 8; c <= 11; ++c)
    x.Near("Down", V(g, total, c), sums[c - 8], Half(2), "合计 " + Bare(Text(g, 0, c)));
}

// ---- 04表 ----

void Rates(Seen& x) {
  const ui::Grid& g = x.Table();
  const std::map<std::string, int> cols = Columns(g, 0);
  const auto col = [&](const char* caption) {
    const auto it = cols.find(caption);
    return it == cols.end() ? -1 : it->second;
  };
  const int measuresAt = col("Σ措施费合计"), indirectAt = col("Σ间接费合计");
  x.l.Expect(x.family, "Table", measuresAt > 2 && indirectAt > measuresAt,
             "Σ措施费合计 and Σ间接费合计 columns");
  if (measuresAt <= 2 || indirectAt <= measuresAt) return;
  for (int r = 1; r < g.Rows(); ++r) {
    if (Text(g, r, 1).empty()) continue;
    const std::string at = Where(x.family, r, Text(g, r, 1));
    double measures = 0, indirect = 0;
    for (int c = 2; c < measuresAt; ++c) measures += V(g, r, c);
    for (int c = measuresAt + 1; c < indirectAt; ++c) indirect += V(g, r, c);
    x.Near("Across", V(g, r, measuresAt), measures, 1e-6, at + " Σ措施费合计 over its rates");
    x.Near("Across", V(g, r, indirectAt), indirect, 1e-6, at + " Σ间接费合计 over its rates");
    const int category = static_cast<int>(V(g, r, 0));
    std::map<std::string, double>& rates = x.b.rates[category];
    rates.clear();
    for (int c = 2; c <= indirectAt; ++c) rates[Bare(Text(g, 0, c))] = V(g, r, c);
  }
  // The rates the calculation charged each quota row of a category.
  const ui::Grid& s = Sheet(x);
  for (int r = 1; r < static_cast<int>(x.s.rows.size()); ++r) {
    if (!x.s.rows[r].quota || x.s.rows[r].amount == 0 || x.s.rows[r].underUnitPrice) continue;
    const int category = static_cast<int>(vb::Val(s.TextMatrix(r, MainSheet::FeeCategory)));
    const auto it = x.b.rates.find(category);
    if (it == x.b.rates.end()) continue;
    const std::string at = Where("sheet", r, x.s.rows[r].name);
    x.Near("Between", vb::Val(s.TextMatrix(r, MainSheet::MeasureRate)), it->second["Σ措施费合计"],
           1e-6,
           at + " 措施费费率 against 04表's Σ措施费合计 of category " + std::to_string(category));
    x.Near("Between", vb::Val(s.TextMatrix(r, MainSheet::IndirectRate)), it->second["Σ间接费合计"],
           1e-6,
           at + " 间接费费率 against 04表's Σ间接费合计 of category " + std::to_string(category));
  }
}

// ---- 09表 and 5-4表 ----

void OtherCosts(Seen& x) {
  const ui::Grid& g = x.Table();
  const std::vector<int> rows = RowsBetween(x, 12, 19);
  x.Expect("Table", g.Rows() == static_cast<int>(rows.size()) + 1 || x.s.bill, "one line a row");
  std::vector<int> lines;
  for (size_t k = 0; k < rows.size() && static_cast<int>(k) + 1 < g.Rows(); ++k) {
    const int t = static_cast<int>(k) + 1, r = rows[k];
    lines.push_back(t);
    const std::string at = Where(x.family, t, Text(g, t, 1));
    x.b.Same("yuan", Row(r), x.family, V(g, t, 3), 0);
    // A line's share of its heading: under a yuan from its own figure.
    x.Near("Between", V(g, t, 3), x.s.rows[r].amount, 1 - 1e-6, at + " against the sheet");
    // 数量 × 单价 written out.
    const std::string f = Text(g, t, 2);
    if (x.s.rows[r].quantity * x.s.rows[r].unit != 0 && f.find("＝") != std::string::npos) {
      if (const auto v = Evaluate(f))
        x.Near("Fee", V(g, t, 3), *v, 1 - 1e-6, at + " " + f + " " + Text(g, t, 3));
    }
  }
  // A heading adds the lines up to the next heading or the closing line.
  const auto heading = [&](int t) {
    return Text(g, t, 0).starts_with("第") || x.s.rows[rows[t - 1]].level == 0;
  };
  Headings(x, lines, 3, heading);
  // 第一至五项合计 over the items.
  if (!lines.empty() && Text(g, lines.back(), 0).empty()) {
    double sum = 0;
    for (int t : lines)
      if (t != lines.back() && heading(t)) sum += V(g, t, 3);
    x.Near("Down", V(g, lines.back(), 3), sum, 1e-6, Text(g, lines.back(), 1) + " over the items");
  }
}

void Compensation(Seen& x) {
  const ui::Grid& g = x.Table();
  const std::vector<int> rows = RowsBetween(x, 95, 96);
  for (size_t k = 0; k < rows.size() && static_cast<int>(k) + 1 < g.Rows(); ++k) {
    const int t = static_cast<int>(k) + 1, r = rows[k];
    const std::string at = Where(x.family, t, Text(g, t, 1));
    if (!Text(g, t, 3).empty() && !Text(g, t, 4).empty())
      x.Near("Fee", V(g, t, 5), V(g, t, 3) * V(g, t, 4), 1 - 1e-6, at + " 合计 = 数量 × 单价");
    x.b.Same("yuan", Row(r), x.family, V(g, t, 5), 0);
  }
}

// ---- 14表 ----

void InstallationPrices(Seen& x) {
  const ui::Grid& g = x.Table();
  const ui::Grid& s = Sheet(x);
  for (int t = 2; t < g.Rows(); ++t) {
    const std::string name = Text(g, t, 1);
    const std::string at = Where(x.family, t, name);
    // Every part column, the ones a table adds beside the fixed eight among them.
    bool parts = false;
    double sum = 0;
    for (int c = 4; c < g.Cols(); ++c) {
      parts = parts || !Text(g, t, c).empty();
      sum += V(g, t, c);
    }
    if (parts)
      x.Near("Across", V(g, t, 3), sum, Half(2) * (g.Cols() - 4), at + " 单价 over its parts");
  }
  // The listed rows of the sheet, in order: each line's price is the row's,
  // its parts the cost table's figures of the row over its quantity.
  int first = 0;
  for (int r = 1; r < static_cast<int>(x.s.rows.size()) && first == 0; ++r)
    if (x.s.rows[r].rowId == 85) first = r;
  if (first == 0) return;
  int t = 2;
  for (int r = first; r < static_cast<int>(x.s.rows.size()) && t < g.Rows(); ++r) {
    const SheetRow& row = x.s.rows[r];
    if (r > first && row.rowId <= 97 && row.rowId != 86 && row.level == 0) break;
    const bool listed =
        row.rowId == 85 || row.rowId == 86 || row.unitPrice ||
        (!row.quota && r + 1 < static_cast<int>(x.s.rows.size()) && x.s.rows[r + 1].quota);
    if (!listed) continue;
    const std::string at = Where(x.family, t, Text(g, t, 1));
    x.Expect("Table", Text(g, t, 1) == row.name, at + " is not the sheet's " + row.name);
    const double price = row.unit != 0 ? row.unit : row.amount;
    x.Near("Between", V(g, t, 3), price, 1e-6, at + " 单价 against the sheet");
    double q = vb::Val(s.TextMatrix(r, MainSheet::Quantity));
    if (q == 0) q = 1;
    const auto it = x.b.costRows.find(r);
    if (it != x.b.costRows.end() && !row.children.empty() && row.children.front() == r + 1) {
      static const std::pair<int, const char*> kSame[] = {
          {4, "人工费"}, {8, "措施费"}, {9, "间接费"}, {10, "利润"}, {11, "税金"}};
      for (const auto& [c, caption] : kSame) {
        const auto v = it->second.find(caption);
        if (v == it->second.end()) continue;
        x.Near("Between", V(g, t, c) * q, v->second, Half(2) * std::fabs(q) + 0.01,
               at + " " + caption + " × quantity against 03表");
      }
    }
    ++t;
  }
}

// ---- 附04 ----

void Inputs(Seen& x) {
  const ui::Grid& g = x.Table();
  const ui::Grid& s = Sheet(x);
  for (int r = 1; r < g.Rows() && r < s.Rows(); ++r) {
    const std::string no = Text(g, r, 4);
    if (no.empty() && Text(g, r, 6).empty()) continue;
    const std::string at = Where(x.family, r, Text(g, r, 3));
    x.Expect("Between", no == vb::Trim(s.TextMatrix(r, MainSheet::QuotaNo)),
             at + " 定额 " + no + " against the sheet's");
    x.Near("Between", V(g, r, 6), vb::Val(s.TextMatrix(r, MainSheet::Quantity)), 1e-9,
           at + " 数量 against the sheet's");
  }
}

// ---- 附05 ----

void Table01(Seen& x) {
  if (!x.option.empty()) return;  // the walker's option rule
  const ui::Grid& g = x.Table();
  if (x.variant == 0) {
    // The sheet's rows in order, each line the row of its name.
    std::map<int, int> line;  // sheet row → table row
    int r = 1;
    for (int t = 1; t < g.Rows(); ++t) {
      const std::string name = Bare(Text(g, t, 4));
      if (name.empty()) continue;
      int k = r;
      while (k < static_cast<int>(x.s.rows.size()) && Bare(x.s.rows[k].name) != name) ++k;
      x.Expect("Table", k < static_cast<int>(x.s.rows.size()),
               Where(x.family, t, name) + " is no row of the sheet");
      if (k >= static_cast<int>(x.s.rows.size())) continue;
      line[k] = t;
      r = k + 1;
    }
    auto amountOf = [&](int k) {
      const auto it = line.find(k);
      return it == line.end() ? 0.0 : V(g, it->second, 8);
    };
    for (const auto& [k, t] : line) {
      const SheetRow& row = x.s.rows[k];
      const std::string at = Where(x.family, t, row.name);
      if (Text(g, t, 8).empty()) continue;
      x.Near("Between", V(g, t, 8), row.amount, Half(2) + 1e-9, at + " 金额 against the sheet");
      x.b.Same("amount", Row(k), x.family, V(g, t, 8), 2);
      const double q = V(g, t, 6), u = V(g, t, 7);
      if (!Text(g, t, 7).empty()) {
        x.Near("Between", u, row.unit, 1e-9, at + " 综合单价 against the sheet");
        if (q != 0 && (x.s.BillItem(k) || row.unitPrice) && x.s.bill)
          x.Near("Fee", V(g, t, 8), q * u, Half(2) + 1e-9, at + " 金额 = 数量 × 综合单价");
        else if (q != 0 && row.quota && !row.underUnitPrice)
          x.Near("Fee", u, V(g, t, 8) / q, Half(x.s.unitDecimals) + Half(2) / std::fabs(q) + 1e-9,
                 at + " 综合单价 = 金额 / 数量");
      }
      if (row.level >= 1 && row.level <= 3 && !row.children.empty() && !row.unitPrice &&
          !x.s.BillItem(k)) {
        double sum = 0;
        for (int c : row.children) sum += amountOf(c);
        x.Near("Down", V(g, t, 8), sum, Half(2) * 0.8, at + " over its lines");
      }
    }
    return;
  }
  if (x.variant == 1) {
    // An item and its quota lines: the item's figure is its lines'. A line
    // is numbered "1)"; an item "1." or, under a 节, "(1)".
    const auto isLine = [&](int k) {
      const std::string no = Text(g, k, 3);
      return no.ends_with(")") && !no.starts_with("(");
    };
    for (int r = 1; r < g.Rows(); ++r) {
      const std::string no = Text(g, r, 3);
      if (no.empty() || isLine(r)) continue;
      double sum = 0;
      int n = 0;
      // What the item leaves over its lines stands in a 尾差 line after them.
      for (int k = r + 1; k < g.Rows() && (isLine(k) || Text(g, k, 4) == "尾差"); ++k) {
        sum += V(g, k, 8);
        ++n;
        if (!isLine(k)) continue;
        const double q = V(g, k, 6), u = V(g, k, 7);
        const std::string at = Where(x.family, k, Text(g, k, 4));
        if (q != 0 && u != 0) {
          // The quantity at the places it prints.
          const double dq = HalfOf(Text(g, k, 6), 0);
          if (x.s.bill)
            x.Near("Fee", V(g, k, 8), q * u, Half(2) + dq * std::fabs(u) + 1e-9,
                   at + " 合计 = 数量 × 单价");
          else
            x.Near("Fee", u, V(g, k, 8) / q, Half(2) + Half(2) / std::fabs(q) + 1e-9,
                   at + " 单价 = 合计 / 数量");
        }
      }
      if (n > 0)
        x.Near("Down", V(g, r, 8), sum, Half(2) * (x.s.bill ? n : 0.8),
               Where(x.family, r, Text(g, r, 4)) + " over its lines");
    }
    return;
  }
  x.Expect("Rule", x.variant == 2,
           "variant " + std::to_string(x.variant) + ": no rule covers its figures");
  if (x.variant == 2) {
    // The sheet's non-quota rows in whole yuan, each with its share of the total.
    std::vector<int> rows;
    for (int r = 1; r < static_cast<int>(x.s.rows.size()); ++r)
      if (!x.s.rows[r].quota) rows.push_back(r);
    // The shares are of the project's total: 总投资, a bill's 投标价.
    const int totalRow = x.s.RowOfId(x.s.bill ? 16 : 24);
    const double whole = totalRow ? x.s.rows[totalRow].amount : 0;
    for (size_t k = 0; k < rows.size() && static_cast<int>(k) + 1 < g.Rows(); ++k) {
      const int t = static_cast<int>(k) + 1, r = rows[k];
      const std::string at = Where(x.family, t, Text(g, t, 1));
      if (Text(g, t, 4).empty()) continue;
      // 2表's whole yuan: a line's share of its heading, under a yuan from
      // its own figure.
      x.Near("Between", V(g, t, 4), x.s.rows[r].amount, 1 - 1e-6, at + " against the sheet");
      x.b.Same("yuan", Row(r), x.family, V(g, t, 4), 0);
      if (whole != 0 && !Text(g, t, 6).empty())
        x.Near("Fee", V(g, t, 6), V(g, t, 4) / whole * 100, Half(2) + 50 / std::fabs(whole),
               at + " 各项费用比例 = 金额 / 合计");
      if (!Text(g, t, 5).empty() && V(g, t, 3) != 0)
        x.Near("Fee", V(g, t, 5), x.s.rows[r].unit, 1e-9, at + " 技术经济指标 against the sheet");
    }
  }
}

// ---- 附09, 附10 and the daywork tables ----

void Provisional(Seen& x) {
  const ui::Grid& g = x.Table();
  const int total = g.Rows() - 1;
  double sum = 0;
  for (int r = 1; r < total; ++r) sum += V(g, r, 3);
  x.Near("Down", V(g, total, 3), sum, Half(2), "合计 over its lines");
  x.b.Same("tender", "暂定金额", x.family, V(g, total, 3), 2);
}

void Daywork(Seen& x) {
  const ui::Grid& g = x.Table();
  double sum = 0;
  int total = -1;
  static const std::pair<const char*, const char*> kParts[] = {
      {"1.劳务", "劳务"}, {"2.材料", "材料"}, {"3.施工机械", "施工机械"}};
  for (int r = 1; r < g.Rows(); ++r) {
    const std::string name = Bare(Text(g, r, 0));
    if (name.starts_with("计日工合计")) total = r;
    for (const auto& [line, key] : kParts)
      if (name == line) {
        sum += V(g, r, 1);
        x.b.Same("daywork", key, x.family, V(g, r, 1), 2);
      }
  }
  x.Expect("Table", total > 0, "no 计日工合计");
  if (total < 0) return;
  x.Near("Down", V(g, total, 1), sum, Half(2), "计日工合计 over its lines");
  x.b.Same("tender", "计日工", x.family, V(g, total, 1), 2);
}

std::function<void(Seen&)> DayworkPrices(const char* key, int qty, int price, int amount) {
  return [=](Seen& x) {
    const ui::Grid& g = x.Table();
    double sum = 0;
    int subtotal = -1;
    for (int r = 1; r < g.Rows(); ++r) {
      if (Text(g, r, amount).empty()) continue;
      if (Text(g, r, qty).empty() && Text(g, r, price).empty()) {
        subtotal = r;
        continue;
      }
      x.Near("Fee", V(g, r, amount), V(g, r, qty) * V(g, r, price), Half(2) + 1e-9,
             Where(x.family, r, Text(g, r, 1)) + " 合计 = 数量 × 单价");
      sum += V(g, r, amount);
    }
    if (subtotal > 0)
      x.Near("Down", V(g, subtotal, amount), sum, Half(2),
             Text(g, subtotal, 1) + " over its lines");
    x.b.Same("daywork", key, x.family, sum, 2);
  };
}

// ---- 附11 ----

void FeeAmounts(Seen& x) {
  if (!x.option.empty()) return;  // the walker's option rule
  const ui::Grid& g = x.Table();
  const ui::Grid& s = Sheet(x);
  const std::map<std::string, int> cols = Columns(g, 0);
  const auto col = [&](const char* caption) {
    const auto it = cols.find(caption);
    return it == cols.end() ? -1 : it->second;
  };
  // The parts of 措施费, then of 间接费, each before its Σ column; the line's
  // kind in the last column.
  const int measuresAt = col("Σ措施费合计"), indirectAt = col("Σ间接费合计");
  const int kindAt = g.Cols() - 1;
  x.Expect("Table", measuresAt > 2 && indirectAt > measuresAt && kindAt > indirectAt,
           "Σ措施费合计 and Σ间接费合计 columns");
  if (measuresAt <= 2 || indirectAt <= measuresAt || kindAt <= indirectAt) return;
  // The quota lines in the sheet's order, each group line over its run.
  std::vector<int> quotaRows;
  for (int r = 1; r <= s.Rows() - 2; ++r)
    if (vb::Val(s.TextMatrix(r, MainSheet::QuotaNo)) > 10000) quotaRows.push_back(r);
  size_t next = 0;
  std::vector<double> totals(static_cast<size_t>(indirectAt + 1));
  for (int t = 1; t < g.Rows() - 1; ++t) {
    const std::string at = Where(x.family, t, Text(g, t, 1));
    const bool quota = Text(g, t, kindAt) == "18";
    if (!Text(g, t, measuresAt).empty() || !Text(g, t, 2).empty()) {
      double measures = 0, indirect = 0;
      for (int c = 2; c < measuresAt; ++c) measures += V(g, t, c);
      for (int c = measuresAt + 1; c < indirectAt; ++c) indirect += V(g, t, c);
      x.Near("Across", V(g, t, measuresAt), measures, Half(2) * (measuresAt - 2),
             at + " Σ措施费合计 over its parts");
      x.Near("Across", V(g, t, indirectAt), indirect, Half(2) * (indirectAt - measuresAt - 1),
             at + " Σ间接费合计 over its parts");
    }
    if (quota) {
      for (int c = 2; c <= indirectAt; ++c) totals[static_cast<size_t>(c)] += V(g, t, c);
      if (next >= quotaRows.size()) continue;
      const int r = quotaRows[next++];
      if (Text(g, t, measuresAt).empty()) continue;
      const auto cost = x.b.costRows.find(r);
      if (cost != x.b.costRows.end()) {
        const auto& c03 = cost->second;
        auto get = [&](const char* k) {
          const auto it = c03.find(k);
          return it == c03.end() ? 0.0 : it->second;
        };
        x.Near("Between", V(g, t, measuresAt), get("措施费"), Half(2),
               at + " Σ措施费合计 against 03表");
        x.Near("Between", V(g, t, indirectAt), get("间接费"), Half(2),
               at + " Σ间接费合计 against 03表");
      }
    } else {
      // A group line over the quota lines that follow it.
      for (int c = 2; c <= indirectAt; ++c) {
        double sum = 0;
        int n = 0;
        for (int k = t + 1; k < g.Rows() && Text(g, k, kindAt) == "18"; ++k, ++n) sum += V(g, k, c);
        if (n > 0) x.Near("Down", V(g, t, c), sum, Half(2), at + " " + Bare(Text(g, 0, c)));
      }
    }
  }
  const int last = g.Rows() - 1;
  for (int c = 2; c <= indirectAt; ++c)
    x.Near("Down", V(g, last, c), totals[static_cast<size_t>(c)], Half(2),
           "合计 " + Bare(Text(g, 0, c)) + " over the quota lines");
}

// ---- 附30 ----

void Cover(Seen& x) {
  const ui::Grid& g = x.Table();
  // The project's total: 总投资 of a budget, 投标价 of a bill.
  const int totalRow = x.s.RowOfId(x.s.bill ? 16 : 24);
  double total = totalRow ? x.s.rows[totalRow].amount : 0;
  // A free table's: its items', each under no other row.
  if (x.s.freeTable)
    for (const SheetRow& row : x.s.rows)
      if (row.parent <= 0 && (row.level >= 1 || row.unitPrice || row.insurance))
        total += row.amount;
  auto figureAfter = [](const std::string& t, const std::string& mark) {
    const size_t at = t.find(mark);
    return at == std::string::npos ? std::string() : vb::Trim(t.substr(at + mark.size()));
  };
  for (int r = 1; r < g.Rows(); ++r) {
    const std::string t = Text(g, r, 1);
    for (const char* mark : {"工程造价：", "投标总价（小写）："}) {
      const std::string n = figureAfter(t, mark);
      if (n.empty() || !IsFigure(n)) continue;
      x.Near("Between", Num(n), total, 0.5 + 1e-6, std::string(mark) + n + " against the sheet");
      x.OnPaper(n, mark);
      // The sum in capitals below it.
      if (r + 1 < g.Rows()) {
        const std::string capitals = figureAfter(Text(g, r + 1, 1), "（大写）：");
        if (!capitals.empty()) {
          const auto v = Capitals(capitals);
          x.Expect("Across", v && std::fabs(*v - Num(n)) < 1e-6,
                   "（大写）" + capitals + " is not " + n);
        }
      }
    }
    // 万元 lines: the cost and its parts.
    const std::string cost = figureAfter(t, "土地整理造价：");
    if (!cost.empty() && r + 2 < g.Rows()) {
      const double whole = Num(cost);
      x.Near("Between", whole, total / 10000, 0.00005 + 1e-9, "土地整理造价 against the sheet");
      x.OnPaper(cost.substr(0, cost.find("万元")), "土地整理造价");
      double parts = 0;
      const std::string lines = Text(g, r + 2, 1);
      for (size_t at = 0; (at = lines.find("：", at)) != std::string::npos;) {
        at += std::string("：").size();
        parts += Num(vb::Trim(lines.substr(at, lines.find("万元", at) - at)));
      }
      // The parts share out the cost: they add up to it to the yuan.
      x.Near("Down", whole, parts, 1e-9, "土地整理造价 over 其中");
    }
  }
}

}  // namespace

// A registration names what its report has; the rest keeps the defaults.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
void RegisterBillRules(Registry& r) {
  r[4] = {.table = Rates, .mirror = {.firstRow = 1}};
  r[8] = {.table = DirectWorks, .mirror = {.firstRow = 2, .columns = {4, 5, 6, 7, 8, 9, 10, 11}}};
  r[9] = {.table = OtherCosts, .mirror = {.firstRow = 1, .columns = {3}}};
  r[10] = {.table = Compensation, .mirror = {.firstRow = 1}};
  r[14] = {.table = InstallationPrices, .mirror = {.firstRow = 2}};
  r[24] = {.table = Inputs, .mirror = {.firstRow = 1}};
  r[25] = {.table = Table01, .mirror = {.firstRow = 1}, .keepsFigures = {"Check5"}};
  r[29] = {.table = Provisional, .mirror = {.firstRow = 1}};
  r[30] = {.table = Daywork, .mirror = {.firstRow = 1}};
  r[44] = {.table = DayworkPrices("劳务", 2, 3, 4), .mirror = {.firstRow = 1}};
  r[45] = {.table = DayworkPrices("材料", 3, 4, 5), .mirror = {.firstRow = 1}};
  r[46] = {.table = DayworkPrices("施工机械", 2, 3, 4), .mirror = {.firstRow = 1}};
  r[31] = {.table = FeeAmounts,
           .mirror = {.firstRow = 1, .columns = {2, 3, 4, 5, 6, 7, 8, 9}, .wholeYuan = true},
           .keepsFigures = {"Check5", "Check7"}};
  // The cover's lines are texts; the figures in them are checked on paper
  // by the rule itself.
  r[60] = {.table = Cover, .mirror = {.firstRow = 1, .columns = {1}}};
}
#pragma GCC diagnostic pop

}  // namespace rules
