// 07表 人工、材料、机械单价汇总表: every resource with a budget price, in
// code order, two lists side by side: each sheet's 30 rows hold 60
// resources, the first 30 on the left, the next 30 on the right.

#include <algorithm>
#include <string>
#include <vector>

#include "common/app.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "project/calc_row.h"
#include "report/budget/budget_layout.h"
#include "report/budget/budget_tables.h"
#include "report/budget/resource_tables.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/report_kit.h"
#include "report/report_table.h"

namespace report {

namespace {

constexpr int kCols = 12;
constexpr int kHalf = 6;   // the right list's columns start here
constexpr int kRows = 30;  // rows a sheet; each list takes 30 resources of it

const std::vector<GridColumn> kColumns = {{700, 4},  {3000, 1}, {700, 4},  {700, 4},
                                          {1200, 4}, {700, 4},  {700, 4},  {3000, 1},
                                          {700, 4},  {700, 4},  {1200, 4}, {700, 4}};
const char* const kHeads[] = {"序 号", "名          称", "单 位", "代 号", "预算金额(元)", "备 注"};

using Table = std::vector<std::vector<std::string>>;

// Where resource n (from 1) stands: resources 1 to 30 fill the left list
// of rows 1 to 30, 31 to 60 the right one, 61 to 90 the left list of rows
// 31 to 60, and so on.
struct Place {
  int row, offset;
};
Place PlaceOf(int n) {
  const int group = (n - 1) / kRows;  // the sheet's half, from 0
  return {(group / 2) * kRows + (n - 1) % kRows + 1, group % 2 == 0 ? 0 : kHalf};
}

void FormatPrice(std::string& x, bool formatted) {
  x = EmptyIfZero(formatted ? FormatText(x, "#,###,##0.00") : LeadingZero(x));
}

}  // namespace

bool xd07bg(frmdywj& w) {
  App& app = w.app();
  return TrapBuild(w, "表07", [&] {
    const ModPubVar& p = app.pub;
    Table t(1, std::vector<std::string>(kCols));
    for (int c = 0; c < kCols; ++c) t[0][static_cast<size_t>(c)] = kHeads[c % kHalf];
    int n = 0;
    for (int code = 1; code <= 10000; ++code) {
      if (p.ResourceBudgetPrice[code] == 0) continue;
      const Place at = PlaceOf(++n);
      if (static_cast<int>(t.size()) <= at.row)
        t.resize(at.row + 1, std::vector<std::string>(kCols));
      std::string* x = t[static_cast<size_t>(at.row)].data() + at.offset;
      x[0] = std::to_string(n);
      x[1] = p.ResourceName[code];
      x[2] = p.ResourceUnit[code];
      // A priced code the catalogue does not know still shows its code.
      x[3] = calc::NumberText(code);
      x[4] = calc::NumberText(p.ResourceBudgetPrice[code]);
      if (code >= 1000 && p.MachineFirstClassCost[code - ModPubVar::MachineOffset] != 0)
        x[5] =
            "养税:" + vb::Trim(vb::Str(p.MachineFirstClassCost[code - ModPubVar::MachineOffset]));
    }
    if (t.size() < 2) t.resize(2, std::vector<std::string>(kCols));
    const bool formatted = w.Check19.Value() == 1;
    for (size_t r = 1; r < t.size(); ++r)
      for (int c : {4, 4 + kHalf}) FormatPrice(t[r][static_cast<size_t>(c)], formatted);

    ResetReportTable(w);
    WriteTitle(w, "人工、材料、机械单价汇总表", "人工、材料、机械单价汇总表");
    ui::Grid& g = w.VSFlexGrid1.grid;
    const int rows = static_cast<int>(t.size());
    g.SetRows(rows);
    g.SetCols(kCols);
    g.SetFixedRows(1);
    g.SetFixedCols(1);
    g.SetRowHeightMin(350);
    g.SetRowHeight(0, 500);
    g.SetFontSize(9);
    g.SetWordWrap(false);
    SetColumns(g, kColumns);
    WriteRows(g, 0, t);
    g.SetCellAlignment(0, 0, 0, kCols - 1, 4);
    WriteSheetCount(w, SheetCountAtLeast1(rows, 2, kRows));
  });
}

bool ylb7(frmdyyl& v) {
  using print::CellRange;
  constexpr int kGap = 7;  // the narrow empty column between the lists
  BudgetSheet s;
  s.cols = 13;
  s.headerRows = 1;
  s.bodyRows = kRows;
  s.firstGridRow = 1;
  s.widths = {504, 2720, 619, 590, 1354, 1700, 18, 504, 2720, 619, 590, 1354, 1700};
  s.firstRowHeight = 380;
  s.rowHeight = 300;
  s.bodyAlign = {0, 6, 0, 0, 8, 6, 0, 0, 6, 0, 0, 8, 6};
  s.firstBorderRow = 3;
  s.failure = "预览表格07表时发生错误";
  s.headerSizeA4 = "8";
  s.header = [](print::PrintDocument& d, const ui::Grid&) {
    // The gap is as narrow on A3 as on A4.
    d.SetColWidth(CellRange::Col(kGap), 18);
    const char* const heads[] = {"序号", "名      称",     "单位",
                                 "代号", "预算单价（元）", "备      注"};
    for (int c = 0; c < kHalf; ++c) {
      d.SetCellText(CellRange::Cell(1, c + 1), heads[c]);
      d.SetCellText(CellRange::Cell(1, c + kGap + 1), heads[c]);
    }
  };
  // The right list moves past the gap.
  s.bodyRow = [](print::PrintDocument& d, const ui::Grid& g, int r, int t) {
    d.SetCellText(CellRange::Cell(t, kGap), "");
    for (int c = kHalf; c < std::min(g.Cols(), kCols); ++c)
      d.SetCellText(CellRange::Cell(t, c + 2), g.TextView(r, c));
  };
  return DrawBudgetSheet(v, s);
}

}  // namespace report
