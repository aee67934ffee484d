// 3表 工程施工费预算表: per item of part one (a bill: per chapter) the sums
// of its quota rows' costs as the calculation costs them, and a total row.

#include <string>
#include <vector>

#include "common/app.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "project/calc_row.h"
#include "report/budget/budget_layout.h"
#include "report/budget/budget_tables.h"
#include "report/budget/cost_walk.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/report_kit.h"
#include "report/report_table.h"

namespace report {

namespace {

// A bill's chapters; a budget's four preset items, whatever 项号 they show.
bool OpensItem(const ModPubVar& p, const ui::Grid& s, int r) {
  if (p.ProjectKind == 3) return !vb::TrimView(s.TextView(r, MainSheet::PartNo)).empty();
  const double id = vb::Val(s.TextView(r, MainSheet::RowId));
  return id >= 82 && id <= 85;
}

}  // namespace

bool xd05bg(frmdywj& w) {
  App& app = w.app();
  return TrapBuild(w, "表3", [&] {
    w.Combo6.SetText("8");
    WriteTitle(w, "工程施工费预算表", "工程施工费预算表");
    std::vector<std::vector<std::string>> t = {
        {"序号", "单项名称", "直接工程费", "措施费", "间接费", "利润", "税金", "合计"},
        {"序号", "（1）", "（2）", "（3）", "（4）", "（5）", "（6）", "（7）"}};
    const std::vector<CostGroup> items = WalkCostGroups(
        app, 6, [&app](const ui::Grid& g, int r) { return OpensItem(app.pub, g, r); },
        [](const ModPubVar& p, std::vector<double>& v) {
          const double costs[] = {p.RowCostDirectWorks, p.RowCostMeasures, p.RowCostIndirect,
                                  p.RowCostProfit,      p.RowCostTax,      p.RowCostTotal};
          for (int c = 0; c < 6; ++c) v[c] += costs[c];
        },
        5);
    for (const CostGroup& item : items) {
      t.push_back({item.number, item.name});
      for (double v : item.values) t.back().push_back(Round2Text(v));
    }
    AppendTotalRow(t, 2, 2, 7);
    const bool formatted = w.Check19.Value() == 1;
    for (size_t r = 2; r < t.size(); ++r) {
      // Every item is numbered, one without a 项号 too; the total row is not.
      if (r + 1 < t.size()) t[r][0] = std::to_string(r - 1);
      for (int c = 2; c <= 7; ++c) {
        std::string& x = t[r][c];
        if (!formatted)
          x = c == 7 ? FormatText(LeadingZero(x), "###0") : LeadingZero(x);
        else
          x = FormatText(x, c == 7 ? "##0.00" : "#,###,###,##0");
        x = EmptyIfZero(x);
      }
    }

    ResetReportTable(w);
    ui::Grid& g = w.VSFlexGrid1.grid;
    SetUpTable(
        g, static_cast<int>(t.size()), 2,
        {{850, 4}, {3000, 1}, {1200, 7}, {1200, 7}, {1200, 7}, {1200, 7}, {1200, 7}, {1200, 7}});
    for (int c : {0, 2, 3, 4, 5, 6, 7}) g.SetMergeCol(c, true);
    WriteRows(g, 0, t);
    WriteSheetCount(w, SheetCountAtLeast1(g.Rows(), 3, 27));
  });
}

bool ylb5(frmdyyl& v) {
  BudgetSheet s;
  s.cols = 8;
  s.headerRows = 3;
  s.widths = {1200, 5000, 1400, 1400, 1400, 1400, 1400, 1600};
  s.rowHeight = 300;
  s.bodyAlign = {7, 6, 8, 8, 8, 8, 8, 8};
  s.failure = "预览表格03表时发生错误";
  s.header = [](print::PrintDocument& d, const ui::Grid& g) {
    using print::CellRange;
    for (int c : {1, 2, 5, 6, 7, 8}) d.SetRowSpan(CellRange::Cell(1, c), 2);
    auto grid = [&g](int r, int c) {
      return r < g.Rows() && c < g.Cols() ? vb::Trim(g.TextView(r, c)) : std::string();
    };
    for (int c = 1; c <= 8; ++c) d.SetCellText(CellRange::Cell(1, c), grid(0, c - 1));
    for (int c = 2; c <= 8; ++c) d.SetCellText(CellRange::Cell(3, c), grid(1, c - 1));
    d.SetColSpan(CellRange::Cell(1, 3), 2);
    d.SetCellText(CellRange::Cell(1, 3), "直接费");
    d.SetCellText(CellRange::Cell(2, 3), grid(0, 2));
    d.SetCellText(CellRange::Cell(2, 4), grid(0, 3));
  };
  return DrawBudgetSheet(v, s);
}

}  // namespace report
