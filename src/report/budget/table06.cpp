// 3-1表 直接费预算表 and 3-2表 间接费预算表: per level row of part one the
// costs of the quota rows directly under it as 03表 shows them, with the fee
// rate they were charged, and a total row. A line prints a base and a rate
// only where its fee is that base times that rate: a group charged at two
// rates, or on two bases (an installation row's 措施费 partly on its 人工费,
// its 间接费 on 人工费), shows its fee whole and each charge on a 其中 line
// of its own, which no total counts again.

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/app.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "report/budget/budget_layout.h"
#include "report/budget/budget_tables.h"
#include "report/budget/cost_figures.h"
#include "report/budget/cost_walk.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/report_kit.h"
#include "report/report_table.h"

namespace report {

namespace {

constexpr const char* kOfWhich = "其中：";

// A charge: on the row's 直接工程费 (3-1表) or 直接费 (3-2表), or on its
// 人工费, at a rate.
struct ChargeKey {
  bool labour;
  double rate;
  bool operator<(const ChargeKey& o) const {
    return labour != o.labour ? labour < o.labour : rate < o.rate;
  }
};
struct Charged {
  double base = 0, fee = 0;
};
using Charges = std::map<ChargeKey, Charged>;

// The level rows of part one, each with the quota rows directly under it.
struct Group {
  int row;
  std::vector<int> quotas;
};
std::vector<Group> Groups(const App& app, const CostFigures& f) {
  std::vector<Group> groups;
  const int end = std::min(CostWalkEnd(app), f.lines - 1);
  for (int r = 1; r <= end; ++r) {
    if (!f.outline[static_cast<size_t>(r)].level()) continue;
    groups.push_back({r, {}});
    for (int c : f.children[static_cast<size_t>(r)])
      if (f.costed[static_cast<size_t>(c)]) groups.back().quotas.push_back(c);
  }
  return groups;
}

std::string Number(const ui::Grid& s, int r) {
  return vb::Trim(s.TextView(r, MainSheet::PartNo)) + vb::Trim(s.TextView(r, MainSheet::ItemNo)) +
         vb::Trim(s.TextView(r, MainSheet::SectionNo));
}

// A rate is no amount: the total row leaves it empty, 格式化数据 gives it cents.
void FormatGroups(Table& t, bool formatted, int rateCol, int lastCol) {
  for (size_t r = 2; r < t.size(); ++r)
    for (int c = 2; c <= lastCol; ++c) {
      std::string& x = t[r][c];
      if (!formatted)
        x = LeadingZero(x);
      else
        x = FormatText(x, c == rateCol || c == lastCol ? "##0.00" : "#,###,###,##0");
      x = EmptyIfZero(x);
    }
}

std::string Text(double v) {
  return Round2Text(v);
}

// The total row: column sums of the lines that are no 其中 lines.
void AppendTotals(Table& t, const std::vector<int>& summed) {
  std::vector<std::string> total(t[0].size());
  total[1] = "合计";
  for (int c : summed) {
    double sum = 0;
    for (size_t r = 2; r < t.size(); ++r)
      if (!t[r][1].starts_with(kOfWhich)) sum += vb::Val(t[r][static_cast<size_t>(c)]);
    total[static_cast<size_t>(c)] = Round2Text(sum);
  }
  t.push_back(std::move(total));
}

BudgetSheet GroupSheet(const ui::Grid& g, double first, double name, double figure, double firstRow,
                       std::string failure) {
  BudgetSheet s;
  s.cols = std::max(g.Cols(), 3);
  s.widths = {first, name};
  s.widths.resize(static_cast<size_t>(s.cols), figure);
  s.firstRowHeight = firstRow;
  s.bodyAlign = {7, 6};
  s.bodyAlign.resize(static_cast<size_t>(s.cols), 8);
  s.failure = std::move(failure);
  return s;
}

}  // namespace

bool xd06bg(frmdywj& w) {
  App& app = w.app();
  return TrapBuild(w, "表3-1", [&] {
    w.Combo6.SetText("8");
    WriteTitle(w, "直  接  费  预  算  表", "直  接  费  预  算  表");
    const ui::Grid& s = app.MainSheet();
    const CostFigures f = ComputeCostFigures(app, CostTableEnd(app));
    const std::vector<Group> groups = Groups(app, f);
    bool site = false, own = false;
    for (const Group& g : groups) {
      own = own || f.rows[static_cast<size_t>(g.row)][kPartOwn] != 0;
      for (int q : g.quotas) site = site || f.rows[static_cast<size_t>(q)][kPartSite] != 0;
    }
    Table t = {{"序号", "工程分类名称", "人工费", "材料费", "施工机械\r\n使 用 费", "直接工程费",
                "措施费费率", "措施费"},
               {"序号", "（1）", "（2）", "（3）", "（4）", "（5）", "（6）", "（7）"}};
    if (site) t[0].push_back("现场经费");
    if (own) t[0].push_back("其他项目");
    t[0].push_back("合计");
    const int cols = static_cast<int>(t[0].size());
    for (int c = 8; c < cols; ++c) t[1].push_back("（" + std::to_string(c) + "）");
    for (const Group& g : groups) {
      std::array<double, kCostParts> sum{};
      Charges charges;
      for (int q : g.quotas) {
        const auto& x = f.rows[static_cast<size_t>(q)];
        for (int k = 0; k < kCostParts; ++k) sum[k] += x[k];
        const CostCharge& c = f.charges[static_cast<size_t>(q)];
        Charged& onWorks = charges[{false, c.measureRate - c.labourMeasureRate}];
        onWorks.base += x[kPartWorks];
        onWorks.fee += c.worksMeasures;
        if (c.labourMeasureRate != 0) {
          Charged& onLabour = charges[{true, c.labourMeasureRate}];
          onLabour.base += c.labourBase;
          onLabour.fee += c.labourMeasures;
        }
      }
      // A row priced by its own amount (a "DJ" row) has nothing under it.
      const double ownAmount = f.children[static_cast<size_t>(g.row)].empty()
                                   ? f.rows[static_cast<size_t>(g.row)][kPartOwn]
                                   : 0;
      const bool one = charges.size() == 1 && !charges.begin()->first.labour;
      std::vector<std::string> line = {Number(s, g.row),
                                       vb::Trim(s.TextView(g.row, MainSheet::Name)),
                                       Text(sum[kPartLabour]),
                                       Text(sum[kPartMaterial]),
                                       Text(sum[kPartMachine]),
                                       Text(sum[kPartWorks]),
                                       one ? Text(charges.begin()->first.rate) : "",
                                       Text(sum[kPartMeasures])};
      if (site) line.push_back(Text(sum[kPartSite]));
      if (own) line.push_back(Text(ownAmount));
      line.push_back(Text(sum[kPartWorks] + sum[kPartMeasures] + sum[kPartSite] + ownAmount));
      t.push_back(std::move(line));
      if (one || charges.empty()) continue;
      for (const auto& [key, c] : charges) {
        std::vector<std::string> part(static_cast<size_t>(cols));
        part[1] = std::string(kOfWhich) + (key.labour ? "按人工费" : "按直接工程费");
        part[key.labour ? 2 : 5] = Text(c.base);
        part[6] = Text(key.rate);
        part[7] = Text(c.fee);
        t.push_back(std::move(part));
      }
    }
    std::vector<int> summed;
    for (int c = 2; c < cols; ++c)
      if (c != 6) summed.push_back(c);
    AppendTotals(t, summed);
    FormatGroups(t, w.Check19.Value() == 1, 6, cols - 1);
    ResetReportTable(w);
    ui::Grid& g = w.VSFlexGrid1.grid;
    std::vector<GridColumn> widths = {{850, 4}, {3000, 1}};
    widths.resize(static_cast<size_t>(cols), {1000, 7});
    SetUpTable(g, static_cast<int>(t.size()), 2, widths);
    g.SetMergeCol(0, true);
    WriteRows(g, 0, t);
    WriteSheetCount(w, SheetCountAtLeast1(g.Rows(), 3, 27));
  });
}

bool ylb6(frmdyyl& v) {
  const ui::Grid& g = v.Report().VSFlexGrid1.grid;
  const double extra = 1100.0 * std::max(0, g.Cols() - 9);
  return DrawBudgetSheet(v,
                         GroupSheet(g, 1200, 5800 - extra, 1100, 420, "预览表格03-1表时发生错误"));
}

bool xd17bg(frmdywj& w) {
  App& app = w.app();
  return TrapBuild(w, "表3-2", [&] {
    w.Combo6.SetText("8");
    WriteTitle(w, "间  接  费  预  算  表", "间  接  费  预  算  表");
    const ui::Grid& s = app.MainSheet();
    const CostFigures f = ComputeCostFigures(app, CostTableEnd(app));
    Table t = {{"序号", "工程分类名称", "直接费（或人工费）", "费率（%）", "合计"},
               {"序号", "（1）", "（2）", "（3）", "（4）"}};
    bool labour = false;
    for (const Group& g : Groups(app, f)) {
      Charges charges;
      double total = 0;
      for (int q : g.quotas) {
        const CostCharge& c = f.charges[static_cast<size_t>(q)];
        const double fee = f.rows[static_cast<size_t>(q)][kPartIndirect];
        Charged& charged = charges[{c.indirectOnLabour, c.indirectRate}];
        charged.base += c.indirectBase;
        charged.fee += fee;
        total += fee;
        labour = labour || c.indirectOnLabour;
      }
      const bool one = charges.size() == 1 && !charges.begin()->first.labour;
      double direct = 0;
      bool onDirectOnly = true;
      for (const auto& [key, c] : charges) {
        direct += c.base;
        onDirectOnly = onDirectOnly && !key.labour;
      }
      t.push_back({Number(s, g.row), vb::Trim(s.TextView(g.row, MainSheet::Name)),
                   onDirectOnly ? Text(direct) : "", one ? Text(charges.begin()->first.rate) : "",
                   Text(total)});
      if (one || charges.empty()) continue;
      for (const auto& [key, c] : charges)
        t.push_back({"", std::string(kOfWhich) + (key.labour ? "按人工费" : "按直接费"),
                     Text(c.base), Text(key.rate), Text(c.fee)});
    }
    // A sum of 直接费 and 人工费 is no base.
    AppendTotals(t, labour ? std::vector<int>{4} : std::vector<int>{2, 4});
    FormatGroups(t, w.Check19.Value() == 1, 3, 4);
    ResetReportTable(w);
    ui::Grid& g = w.VSFlexGrid1.grid;
    SetUpTable(g, static_cast<int>(t.size()), 2,
               {{850, 4}, {3000, 1}, {1000, 7}, {1000, 7}, {1000, 7}});
    g.SetMergeCol(0, true);
    WriteRows(g, 0, t);
    WriteSheetCount(w, SheetCountAtLeast1(g.Rows(), 3, 27));
  });
}

bool ylb17(frmdyyl& v) {
  BudgetSheet s =
      GroupSheet(v.Report().VSFlexGrid1.grid, 1200, 7600, 2000, 420, "预览表格3-2表时发生错误");
  return DrawBudgetSheet(v, s);
}

}  // namespace report
