// 3-1表 直接费预算表 and 3-2表 间接费预算表: per level row of part one the
// costs of the quota rows directly under it, with the fee rate they were
// costed at, and a total row.

#include <string>
#include <vector>

#include "common/app.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "report/budget/budget_layout.h"
#include "report/budget/budget_tables.h"
#include "report/budget/cost_walk.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/report_kit.h"
#include "report/report_table.h"

namespace report {

namespace {

void AppendGroups(Table& t, const std::vector<CostGroup>& groups) {
  for (const CostGroup& g : groups) {
    t.push_back({g.number, g.name});
    for (double v : g.values) t.back().push_back(Round2Text(v));
  }
}

// A rate is no amount: the total row leaves it empty, 格式化数据 gives it cents.
void FormatGroups(Table& t, bool formatted, int rateCol, int lastCol) {
  if (!t.empty()) t.back()[static_cast<size_t>(rateCol)].clear();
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

BudgetSheet GroupSheet(std::vector<double> widths, std::vector<int> align, double firstRow,
                       std::string failure) {
  BudgetSheet s;
  s.cols = static_cast<int>(widths.size());
  s.widths = std::move(widths);
  s.firstRowHeight = firstRow;
  s.bodyAlign = std::move(align);
  s.failure = std::move(failure);
  return s;
}

}  // namespace

bool xd06bg(frmdywj& w) {
  App& app = w.app();
  return TrapBuild(w, "表3-1", [&] {
    w.Combo6.SetText("8");
    WriteTitle(w, "直  接  费  预  算  表", "直  接  费  预  算  表");
    Table t = {{"序号", "工程分类名称", "人工费", "材料费", "施工机械\r\n使 用 费", "直接工程费",
                "措施费费率", "措施费", "合计"},
               {"序号", "（1）", "（2）", "（3）", "（4）", "（5）", "（6）", "（7）", "（8）"}};
    AppendGroups(t, WalkCostGroups(
                        app, 7, IsLevelRow,
                        [](const ModPubVar& p, std::vector<double>& v) {
                          v[0] += p.RowCostLabour;
                          v[1] += p.RowCostMaterial;
                          v[2] += p.RowCostMachine;
                          v[3] += p.RowCostDirectWorks;
                          v[4] = p.RowFeeRates[1];
                          v[5] += p.RowCostMeasures;
                          v[6] += p.RowCostDirectTotal;
                        },
                        3));
    AppendTotalRow(t, 2, 2, 8);
    FormatGroups(t, w.Check19.Value() == 1, 6, 8);
    ResetReportTable(w);
    ui::Grid& g = w.VSFlexGrid1.grid;
    std::vector<GridColumn> cols = {{850, 4}, {3000, 1}};
    cols.resize(9, {1000, 7});
    SetUpTable(g, static_cast<int>(t.size()), 2, cols);
    g.SetMergeCol(0, true);
    WriteRows(g, 0, t);
    WriteSheetCount(w, SheetCountAtLeast1(g.Rows(), 3, 27));
  });
}

bool ylb6(frmdyyl& v) {
  return DrawBudgetSheet(v,
                         GroupSheet({1200, 5800, 1100, 1100, 1100, 1100, 1100, 1100, 1200},
                                    {7, 6, 8, 8, 8, 8, 8, 8, 8}, 420, "预览表格03-1表时发生错误"));
}

bool xd17bg(frmdywj& w) {
  App& app = w.app();
  return TrapBuild(w, "表3-2", [&] {
    w.Combo6.SetText("8");
    WriteTitle(w, "间  接  费  预  算  表", "间  接  费  预  算  表");
    Table t = {{"序号", "工程分类名称", "直接费（或人工费）", "费率（%）", "合计"},
               {"序号", "（1）", "（2）", "（3）", "（4）"}};
    AppendGroups(t, WalkCostGroups(
                        app, 3, IsLevelRow,
                        [](const ModPubVar& p, std::vector<double>& v) {
                          v[0] += p.RowCostLabour;
                          v[1] = p.RowFeeRates[3];
                          v[2] += p.RowCostIndirect;
                        },
                        -1));
    AppendTotalRow(t, 2, 2, 4);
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
  return DrawBudgetSheet(v, GroupSheet({1200, 7600, 2000, 2000, 2000}, {7, 6, 8, 8, 8}, 420,
                                       "预览表格3-2表时发生错误"));
}

}  // namespace report
