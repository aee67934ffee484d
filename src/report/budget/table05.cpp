// 3表 工程施工费预算表: per item of part one (a bill: per chapter) the sums
// of its rows' costs as 03表 shows them, and a total row. Besides the Part's
// five parts the table names what they leave of 合计 (现场经费, 其他费用,
// 施工技术装备费, 定额阶段系数, 其他项目, 尾差), each where it has a figure,
// so that a row's parts make its 合计 and 合计 is the sheet's amount.

#include <algorithm>
#include <string>
#include <vector>

#include "common/app.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "report/budget/budget_layout.h"
#include "report/budget/budget_tables.h"
#include "report/budget/cost_figures.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/report_kit.h"
#include "report/report_table.h"

namespace report {

namespace {

// A bill's rows under no other as the sheet rolls them up (its chapters; a
// free table's items); a budget's four preset items, whatever 项号 they show.
bool OpensItem(const ModPubVar& p, const ui::Grid& s, const CostFigures& f, int r) {
  if (p.ProjectKind == 3) return f.outline[static_cast<size_t>(r)].top();
  const double id = vb::Val(s.TextView(r, MainSheet::RowId));
  return id >= 82 && id <= 85;
}

struct Column {
  CostPart part;
  const char* caption;
  bool always;
};
// The direct cost's columns first: the layout spans 直接费 over them.
constexpr Column kColumns[] = {{kPartWorks, "直接工程费", true},
                               {kPartMeasures, "措施费", true},
                               {kPartSite, "现场经费", false},
                               {kPartIndirect, "间接费", true},
                               {kPartProfit, "利润", true},
                               {kPartUnpriced, "其他费用", false},
                               {kPartTax, "税金", true},
                               {kPartAdded, "施工技术装备费", false},
                               {kPartStage, "定额阶段系数", false},
                               {kPartOwn, "其他项目", false},
                               {kPartRest, "尾差", false},
                               {kPartTotal, "合计", true}};

}  // namespace

bool xd05bg(frmdywj& w) {
  App& app = w.app();
  return TrapBuild(w, "表3", [&] {
    w.Combo6.SetText("8");
    WriteTitle(w, "工程施工费预算表", "工程施工费预算表");
    const ui::Grid& s = app.MainSheet();
    const CostFigures f = ComputeCostFigures(app, CostTableEnd(app));
    std::vector<int> items;
    for (int r = 1; r < f.lines; ++r)
      if (OpensItem(app.pub, s, f, r)) items.push_back(r);
    std::vector<CostPart> parts;
    std::vector<std::vector<std::string>> t = {{"序号", "单项名称"}, {"序号", "（1）"}};
    for (const Column& c : kColumns) {
      bool shown = c.always;
      for (int r : items) shown = shown || Round2(f.rows[static_cast<size_t>(r)][c.part]) != 0;
      if (!shown) continue;
      parts.push_back(c.part);
      t[0].push_back(c.caption);
      t[1].push_back("（" + std::to_string(parts.size() + 1) + "）");
    }
    for (int r : items) {
      t.push_back(
          {vb::Trim(s.TextView(r, MainSheet::PartNo)), vb::Trim(s.TextView(r, MainSheet::Name))});
      for (CostPart k : parts) t.back().push_back(Round2Text(f.rows[static_cast<size_t>(r)][k]));
    }
    const int cols = static_cast<int>(t[0].size());
    AppendTotalRow(t, 2, 2, cols - 1);
    const bool formatted = w.Check19.Value() == 1;
    for (size_t r = 2; r < t.size(); ++r) {
      // Every item is numbered, one without a 项号 too; the total row is not.
      if (r + 1 < t.size()) t[r][0] = std::to_string(r - 1);
      for (int c = 2; c < cols; ++c) {
        std::string& x = t[r][c];
        // 合计 in cents as its parts: in whole yuan it would not be their sum.
        if (!formatted)
          x = LeadingZero(x);
        else
          x = FormatText(x, c == cols - 1 ? "##0.00" : "#,###,###,##0");
        x = EmptyIfZero(x);
      }
    }

    ResetReportTable(w);
    ui::Grid& g = w.VSFlexGrid1.grid;
    std::vector<GridColumn> widths = {{850, 4}, {3000, 1}};
    widths.resize(static_cast<size_t>(cols), {1200, 7});
    SetUpTable(g, static_cast<int>(t.size()), 2, widths);
    for (int c = 0; c < cols; ++c)
      if (c != 1) g.SetMergeCol(c, true);
    WriteRows(g, 0, t);
    WriteSheetCount(w, SheetCountAtLeast1(g.Rows(), 3, 27));
  });
}

bool ylb5(frmdyyl& v) {
  const ui::Grid& grid = v.Report().VSFlexGrid1.grid;
  BudgetSheet s;
  s.cols = std::max(grid.Cols(), 3);
  s.headerRows = 3;
  // The columns the items show share the width of the Part's eight.
  const int figures = s.cols - 2;
  const double name = std::max(2400.0, 5000.0 - 1000.0 * std::max(0, figures - 6));
  const double each = (15200.0 - 1200.0 - name) / std::max(figures, 1);
  s.widths = {1200, name};
  s.widths.resize(static_cast<size_t>(s.cols), each);
  s.rowHeight = 300;
  s.bodyAlign = {7, 6};
  s.bodyAlign.resize(static_cast<size_t>(s.cols), 8);
  s.failure = "预览表格03表时发生错误";
  s.header = [](print::PrintDocument& d, const ui::Grid& g) {
    using print::CellRange;
    auto grid = [&g](int r, int c) {
      return r < g.Rows() && c < g.Cols() ? vb::Trim(g.TextView(r, c)) : std::string();
    };
    // 直接费 spans the direct cost's columns: 直接工程费, 措施费 and 现场经费
    // where the table has it.
    const int direct = grid(0, 4) == "现场经费" ? 3 : 2;
    for (int c = 1; c <= g.Cols(); ++c) {
      d.SetCellText(CellRange::Cell(3, c), grid(1, c - 1));
      if (c >= 3 && c < 3 + direct) {
        d.SetCellText(CellRange::Cell(2, c), grid(0, c - 1));
      } else {
        d.SetRowSpan(CellRange::Cell(1, c), 2);
        d.SetCellText(CellRange::Cell(1, c), grid(0, c - 1));
      }
    }
    d.SetCellText(CellRange::Cell(3, 1), "");
    d.SetColSpan(CellRange::Cell(1, 3), direct);
    d.SetCellText(CellRange::Cell(1, 3), "直接费");
  };
  return DrawBudgetSheet(v, s);
}

}  // namespace report
