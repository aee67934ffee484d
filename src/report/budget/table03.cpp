// 03表 建筑安装工程费计算表: every sheet row down to the parts' total, the
// quota rows re-costed as the calculation costs them, the level rows summing
// their quota rows; printed with whole-yuan amounts under a fixed caption block.

#include <cmath>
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

constexpr int kCols = 20;
constexpr int kMarkCol = 19;  // "18" on a quota row: 不显示工程定额 hides those

const std::vector<GridColumn> kColumns = {{670, 4}, {2070, 1}, {730, 4}, {790, 4}, {800, 4},
                                          {732, 4}, {750, 4},  {750, 4}, {780, 4}, {620, 4},
                                          {619, 4}, {810, 4},  {820, 4}, {620, 4}, {630, 4},
                                          {640, 4}, {650, 4},  {830, 4}, {750, 4}, {0, 4}};
const char* const kHeads[] = {
    "序号",       "工程名称",   "单位",       "工程量",   "定额基价(元)", "人工费",
    "材料费",     "机械使用费", "工程直接费", "措施费",   "现场经费",     "直接费合计",
    "定额直接费", "间接费",     "利润",       "其他费用", "税金",         "工程施工费合计(元)",
    "单价(元)"};

using Sheet = ui::Grid;

std::string Cell(const Sheet& s, int r, int c) {
  return std::string(s.TextView(r, c));
}
// The row where the table ends: the one before the parts' total (the bill's
// RowId 9), or the sheet's last row.
int LastRow(const App& app, const Sheet& s) {
  const int rows = s.Rows();
  const auto& p = app.pub;
  if (p.ProjectKind == 3 && p.ProjectSubKind == 88) return rows - 1;
  const int stop = p.ProjectKind == 3 ? 9 : 19;
  for (int r = 1; r + 1 < rows; ++r)
    if (vb::Val(s.TextView(r + 1, MainSheet::RowId)) == stop) return r;
  return rows - 1;
}

// The costed figures of columns 4 to 17 of a quota row.
std::vector<double> CostChain(const ModPubVar& p) {
  return {p.RowCostQuotaBase,   p.RowCostLabour,   p.RowCostMaterial,     p.RowCostMachine,
          p.RowCostDirectWorks, p.RowCostMeasures, p.RowCostSiteExpenses, p.RowCostDirectTotal,
          p.RowCostQuotaDirect, p.RowCostIndirect, p.RowCostProfit,       p.RowCostUnpricedMaterial,
          p.RowCostTax,         p.RowCostTotal};
}

// The bill's closing line sums every quota row instead.
void BillTotals(const App& app, const Sheet& s, std::vector<std::vector<std::string>>& t) {
  const int rows = static_cast<int>(t.size());
  if (app.pub.ProjectKind != 3 || rows < 2) return;
  for (int c = 4; c <= 16; ++c) {
    double sum = 0;
    for (int j = 1; j < rows; ++j)
      if (IsQuotaRowAbove10000(s, j)) sum += vb::Val(t[j][c]);
    t[rows - 1][c] = Round2Text(sum);
  }
}

void FormatNumbers(bool formatted, std::vector<std::vector<std::string>>& t) {
  for (size_t r = 1; r < t.size(); ++r)
    for (int c = 3; c <= 18; ++c) {
      std::string& x = t[r][c];
      if (c == 3 || !formatted) {
        LeadingZeroOrEmpty(x);
        continue;
      }
      x = EmptyIfZero(FormatText(x, "##0.00"));
    }
}

// The free table's closing line: every quota and unit-price row's amount.
void FreeTableTotal(const Sheet& s, std::vector<std::vector<std::string>>& t) {
  double sum = 0;
  for (int r = 1; r < s.Rows(); ++r)
    if (IsQuotaRowFrom10000(s, r) || vb::Trim(s.TextView(r, MainSheet::AdjustState)) == "DJ")
      sum += vb::Val(s.TextView(r, MainSheet::Amount));
  t.back()[1] = "合  计";
  t.back()[17] = Round2Text(sum);
}

void Geometry(Sheet& g, int rows) {
  g.SetRows(rows);
  g.SetCols(kCols);
  g.SetFixedRows(1);
  g.SetFixedCols(1);
  g.SetFontSize(9);
  g.SetRowHeight(0, 600);
  g.SetRowHeightMin(300);
  SetColumns(g, kColumns);
  g.SetWordWrap(true);
  g.SetMergeCells(1);
}

}  // namespace

bool xd03bg(frmdywj& w) {
  App& app = w.app();
  int row = 0;
  return TrapBuild(
      w, "表03",
      [&] {
        ResetReportTable(w);
        WriteTitle(w, "建 筑 安 装 工 程 费 计 算 表", "建 筑 安 装 工 程 费 计 算 表");
        const Sheet& s = app.MainSheet();
        const bool hideNumbers = w.Check7.Value() == 1;
        const int last = LastRow(app, s);
        std::vector<std::vector<std::string>> t(last + 1, std::vector<std::string>(kCols));
        QuotaRowCosting costing(app);
        t[0].assign(std::begin(kHeads), std::end(kHeads));
        t[0].resize(kCols);
        for (row = 1; row <= last; ++row) {
          std::vector<std::string>& x = t[row];
          const bool quota = IsQuotaRowAbove10000(s, row);
          x[0] = LevelLabel(app, s, row, false);
          x[1] = vb::Trim(s.TextView(row, MainSheet::Name));
          x[2] = Cell(s, row, MainSheet::Unit);
          x[3] = Cell(s, row, MainSheet::Quantity);
          if (quota) {
            x[0] = hideNumbers ? "" : Cell(s, row, MainSheet::QuotaNo);
            x[kMarkCol] = "18";
          }
          x[17] = Cell(s, row, MainSheet::Amount);
          x[18] = Cell(s, row, MainSheet::UnitPrice);
          if (quota && vb::Val(s.TextView(row, MainSheet::Amount)) != 0) {
            costing.Cost(row);
            const std::vector<double> chain = CostChain(app.pub);
            for (int c = 4; c <= 17; ++c) x[c] = Round2Text(chain[c - 4]);
          }
        }
        row = s.Rows();
        SumLevelRows(s, t, 0, 4, 16);
        BillTotals(app, s, t);
        FormatNumbers(w.Check19.Value() == 1, t);
        if (app.pub.ProjectKind == 3 && app.pub.ProjectSubKind == 88 && t.size() > 1)
          FreeTableTotal(s, t);
        Sheet& g = w.VSFlexGrid1.grid;
        Geometry(g, static_cast<int>(t.size()));
        WriteRows(g, 0, t);
        g.SetCellAlignment(0, 0, 0, kCols - 1, 4);
        WriteSheetCount(w, SheetCountAtLeast1(g.Rows(), 2, 32));
      },
      [&] { return vb::Str(row); });
}

// ---- layout ----

namespace {

struct Caption {
  int row, col, rowSpan, colSpan;
  std::string text;
};

std::vector<Caption> Captions(const ModPubVar& p) {
  const std::string profit = vb::Trim(vb::Str(p.ProfitRate)) + "%";
  const std::string tax = vb::Trim(vb::Str(p.TaxRate)) + "%";
  return {{1, 1, 4, 0, "序号"},
          {1, 2, 4, 0, "工 程 名 称"},
          {1, 3, 4, 0, "单 位"},
          {1, 4, 4, 0, "工程量"},
          {1, 5, 4, 0, "定额基价"},
          {1, 6, 0, 7, "直   接   费  （元）"},
          {1, 13, 4, 0, "定  额\r\n\r\n直  接\r\n\r\n工程费"},
          {1, 14, 4, 0, "间接费"},
          {1, 15, 4, 0, "利润\r\n\r\n" + profit},
          {1, 16, 4, 0, "其他\r\n\r\n\r\n费用"},
          {1, 17, 4, 0, "税金\r\n\r\n" + tax},
          {1, 18, 0, 2, "工程施工费（元）"},
          {2, 6, 0, 4, "直  接  工  程  费"},
          {3, 6, 2, 0, "人工费"},
          {3, 7, 2, 0, "材料费"},
          {3, 8, 2, 0, "机  械\r\n使用费"},
          {3, 9, 2, 0, "合  计"},
          {2, 10, 3, 0, "措施费"},
          {2, 11, 3, 0, "现场\r\n\r\n经费"},
          {2, 12, 3, 0, "合  计"},
          {2, 18, 3, 0, "合  计"},
          {2, 19, 3, 0, "单 价"}};
}

// Writes one cell of the drawn table, spanning `rowSpan` rows and `colSpan`
// columns when they are not 0.
void Put(print::PrintDocument& d, int row, int col, const std::string& text, int rowSpan = 0,
         int colSpan = 0) {
  const print::CellRange cell = print::CellRange::Cell(row, col);
  if (rowSpan) d.SetRowSpan(cell, rowSpan);
  if (colSpan) d.SetColSpan(cell, colSpan);
  d.SetCellText(cell, text);
}

// Amounts print in whole yuan; a zero of the report table stays as it was.
std::string WholeYuan(const std::string& text) {
  const double v = vb::Val(text);
  if (v == 0) return text;
  const double n = std::floor(v + 0.5);
  return n == 0 ? std::string() : calc::NumberText(n);
}

}  // namespace

bool ylb3(frmdyyl& v) {
  frmdywj& w = v.Report();
  const ModPubVar& p = w.app().pub;
  const bool kind6 = p.ProjectKind == 6;
  BudgetSheet s;
  s.cols = 19;
  s.headerRows = 5;
  s.bodyRows = 32;
  s.firstGridRow = 1;
  if (!kind6)
    s.widths = {990, 3300, 800, 900, 0,   800, 800, 800,  830, 700,
                0,   900,  0,   700, 800, 0,   800, 1000, 900};
  s.rowHeight = 253;
  s.bodyAlign = {0, 6, 0, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8};
  s.firstBorderRow = 7;
  s.failure = "预览表格03表时发生错误";
  s.headerSizeA4 = "7.5";
  s.header = [&p, kind6](print::PrintDocument& d, const ui::Grid&) {
    for (const Caption& c : Captions(p)) Put(d, c.row, c.col, c.text, c.rowSpan, c.colSpan);
    if (kind6) return;
    int number = 1;
    for (int c = 1; c <= 19; ++c)
      if (c != 5 && c != 13) Put(d, 5, c, std::to_string(number++));
  };
  const bool cut = w.Check4.Value() == 1;
  const bool a4 = w.Option14.Value(), a3 = w.Option15.Value();
  s.bodyRow = [=](print::PrintDocument& d, const ui::Grid& g, int r, int t) {
    for (int c = 4; c <= 17 && c < g.Cols(); ++c) Put(d, t, c + 1, WholeYuan(g.TextMatrix(r, c)));
    if (g.Cols() < 2) return;
    const std::string name = g.TextMatrix(r, 1);
    if (vb::Len(name) <= 18) return;
    if (cut)
      Put(d, t, 2, LeftBytes(name, 36));
    else if (a4 || a3)
      d.SetCellFontSize(print::CellRange::Cell(t, 2), a4 ? 6 : 8);
  };
  return DrawBudgetSheet(v, s);
}

}  // namespace report
