// 3-1-1表 直接工程费预算表: every row of part one, each quota row re-costed
// with its labour, material and machine costs in total and per unit, level
// rows with their subtotals, and a total row.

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

constexpr int kCols = 13;
constexpr int kMark = 12;  // "18" on quota and unit-price lines

// The walked sheet rows: down to the row before 第二部分 设备 (a bill: before
// RowId 9; a free table: all). That last row's line stays empty.
int WalkedRows(const App& app) {
  const ui::Grid& s = app.MainSheet();
  const auto& p = app.pub;
  if (p.ProjectKind == 3 && p.ProjectSubKind == 88) return s.Rows() - 1;
  const double stop = p.ProjectKind == 3 ? 9 : 7;
  for (int r = 1; r + 1 < s.Rows(); ++r)
    if (vb::Val(s.TextView(r + 1, MainSheet::RowId)) == stop) return r;
  return s.Rows() - 1;
}

std::vector<std::string> QuotaLine(App& app, QuotaRowCosting& costing, int r) {
  const ui::Grid& s = app.MainSheet();
  std::vector<std::string> x(kCols);
  x[0] = LevelLabel(app, s, r, true);
  x[2] = vb::Trim(s.TextView(r, MainSheet::Name));
  x[3] = std::string(s.TextView(r, MainSheet::Unit));
  x[4] = QuantityShown(s.TextView(r, MainSheet::Quantity));
  if (IsQuotaRowAbove10000(s, r)) {
    x[1] = std::string(s.TextView(r, MainSheet::QuotaNo));
    x[kMark] = "18";
    if (vb::Val(s.TextView(r, MainSheet::Amount)) != 0) {
      costing.Cost(r);
      const ModPubVar& p = app.pub;
      x[8] = Round2Text(p.RowCostLabour);
      x[9] = Round2Text(p.RowCostMaterial);
      x[10] = Round2Text(p.RowCostMachine);
      x[11] = Round2Text(p.RowCostDirectWorks);
    }
  }
  if (vb::TrimView(s.TextView(r, MainSheet::AdjustState)) == "DJ") {
    x[9] = x[11] = Round2Text(vb::Val(s.TextView(r, MainSheet::Amount)));
    x[kMark] = "18";
  }
  return x;
}

void Finish(Table& t, bool formatted) {
  const size_t total = t.size() - 1;
  for (size_t r = 2; r <= total; ++r) {
    const double q = vb::Val(t[r][4]);
    if (q != 0)
      for (int c = 5; c <= 7; ++c) t[r][c] = Round2Text(vb::Val(t[r][c + 3]) / q);
    for (int c = 5; c <= 11; ++c) {
      std::string& x = t[r][c];
      if (formatted)
        x = EmptyIfZero(FormatText(x, "##0.00"));
      else
        LeadingZeroOrEmpty(x);
    }
  }
  // The level rows' own sums and the quota lines' totals, in one walk down
  // the table.
  double sums[4] = {};
  for (size_t r = 2; r < total; ++r) {
    if (t[r][kMark] == "18") {
      for (int c = 8; c <= 11; ++c) sums[c - 8] += vb::Val(t[r][c]);
      continue;
    }
    const double sum = vb::Val(t[r][8]) + vb::Val(t[r][9]) + vb::Val(t[r][10]);
    if (sum != 0) t[r][11] = calc::NumberText(sum);
  }
  t[total][1] = "合  计";
  for (int c = 8; c <= 11; ++c) t[total][c] = Round2Text(sums[c - 8]);
}

}  // namespace

bool xd08bg(frmdywj& w) {
  App& app = w.app();
  return TrapBuild(w, "表3-1-1", [&] {
    w.Combo6.SetText("8");
    WriteTitle(w, "直  接  费  预  算  表", "直  接  费  预  算  表");
    const ui::Grid& s = app.MainSheet();
    Table t = {{"序号", "定额\r\n编号", "工程名称", "计算\r\n单位", "工程量", "人工费\r\n单  价",
                "材料费\r\n单  价", "施工机\r\n械使用\r\n费单价", "人工费", "材料费\r\n小  计",
                "施工机\r\n械使用\r\n费小计", "直  接\r\n工程费\r\n合  计", ""},
               {"序号", "（1）", "（2）", "（3）", "（4）", "（5）", "（6）", "（7）", "（8）",
                "（9）", "（10）", "（11）", ""}};
    const int walked = WalkedRows(app);
    const bool cut = walked + 1 < s.Rows();
    t.reserve(static_cast<size_t>(walked) + 3);
    QuotaRowCosting costing(app);
    for (int r = 1; r <= walked; ++r)
      t.push_back(cut && r == walked ? std::vector<std::string>(kCols)
                                     : QuotaLine(app, costing, r));
    t.push_back(std::vector<std::string>(kCols));
    // A unit-price level row keeps its amount: its total must count it too.
    SumLevelRows(s, t, 1, 8, 10, [&t](int line) { return t[line][kMark] == "18"; });
    Finish(t, w.Check19.Value() == 1);

    ResetReportTable(w);
    ui::Grid& g = w.VSFlexGrid1.grid;
    std::vector<GridColumn> cols = {{850, 4}, {800, 4}, {3000, 1}};
    cols.resize(kCols, {1000, 4});
    cols[kMark].width = 0;
    SetUpTable(g, static_cast<int>(t.size()), 2, cols);
    g.SetMergeCol(0, true);
    WriteRows(g, 0, t);
    WriteSheetCount(w, SheetCountAtLeast1(g.Rows(), 3, 27));
  });
}

bool ylb8(frmdyyl& v) {
  BudgetSheet s;
  s.cols = 12;  // the marker column stays off the page
  s.widths = {700, 900, 3700, 900, 1100, 1100, 1100, 1100, 1100, 1100, 1100, 1100};
  s.firstRowHeight = 620;
  s.bodyAlign = {7, 7, 6, 7, 8, 8, 8, 8, 8, 8, 8, 8};
  s.failure = "预览表格08表时发生错误";
  return DrawBudgetSheet(v, s);
}

}  // namespace report
