// 11表 机械台班单价计算表: every priced machine's shift price split into its
// first-class cost and the second-class items of its composition, the
// composition found as the calculation finds it.

#include <string>
#include <vector>

#include "common/app.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "project/calc_row.h"
#include "report/analysis/analysis_frame.h"
#include "report/budget/budget_layout.h"
#include "report/budget/budget_tables.h"
#include "report/budget/price_tables.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/report_kit.h"
#include "report/report_table.h"

namespace report {

namespace {

constexpr int kCols = 24;
constexpr int kRoadTaxCol = 22;
constexpr long kUnnamedColour = 0xC00000;

// The second-class items with columns of their own, after labour (codes 1,
// 2 and 6 in columns 6 and 7): quantity column, code, caption.
struct Item {
  int col;
  int code;
  const char* label;
};
constexpr Item kItems[] = {{8, 165, "汽油:"}, {10, 278, "柴油:"}, {12, 41, "电:"},
                           {14, 279, "风:"},  {16, 186, "水:"},   {18, 400, "煤:"},
                           {20, 401, "木柴:"}};

bool IsLabour(int code) {
  return code == 1 || code == 2 || code == 6;
}

bool Listed(const ModPubVar& p, int c) {
  const std::string_view unit = vb::TrimView(p.ResourceUnit[c]);
  return p.ResourceBudgetPrice[c] > 0 && unit != "元" && unit != "%" && unit != "％";
}

std::vector<std::string> HeaderRow(const ModPubVar& p) {
  std::vector<std::string> h = {"序号", "定额号", "机 械 规 格 名 称", "台班单价(元)"};
  h.resize(kCols);
  h[4] = h[5] = "调整系数:" + vb::Trim(vb::Str(p.FixedCostFactor));
  h[6] = h[7] = "人工:" + vb::Str(p.ResourceBudgetPrice[6]);
  for (const Item& it : kItems) {
    const double price = p.ResourceBudgetPrice[it.code];
    h[it.col] = h[it.col + 1] = price != 0 ? it.label + vb::Str(price) : it.label;
  }
  h[22] = "养路费及车船使用税";
  h[23] = "合 计(元)";
  return h;
}

std::vector<std::string> SecondHeaderRow() {
  std::vector<std::string> h = {"序号",         "定额号", "机 械 规 格 名 称",
                                "台班单价(元)", "定额",   "调整值"};
  for (int c = 6; c <= 21; c += 2) {
    h.push_back("定额");
    h.push_back("金 额");
  }
  h.push_back("养路费及车船使用税");
  h.push_back("合 计(元)");
  return h;
}

std::vector<std::string> MachineRow(App& app, int c, int serial) {
  const ModPubVar& p = app.pub;
  std::vector<std::string> x(kCols);
  x[0] = std::to_string(serial);
  x[1] = std::to_string(c);
  x[2] =
      vb::TrimView(p.ResourceName[c]).empty() ? "补充机械" + std::to_string(c) : p.ResourceName[c];
  x[3] = Round2Text(p.ResourceBudgetPrice[c]);
  const double road = p.MachineFirstClassCost[c - ModPubVar::MachineOffset];
  if (road != 0) x[kRoadTaxCol] = calc::NumberText(road);
  const auto composition = tables::MachineComposition(app, c);
  if (!composition) return x;
  x[4] = calc::NumberText(composition->firstClassCost);
  x[5] = EmptyIfZero(Round2Text(composition->firstClassCost * p.FixedCostFactor));
  double labour = 0, labourAmount = 0, secondClass = 0;
  for (const auto& [code, q] : composition->parts) {
    const double amount = q * p.ResourceBudgetPrice[code];
    if (IsLabour(code)) {
      labour += q;
      labourAmount += amount;
    }
    // A code given twice shows its later pair; both count in the total.
    for (const Item& it : kItems)
      if (it.code == code) {
        x[it.col] = calc::NumberText(q);
        x[it.col + 1] = Round2Text(amount);
      }
    secondClass += amount;
  }
  x[6] = calc::NumberText(labour);
  x[7] = Round2Text(labourAmount);
  x[23] = Round2Text(secondClass + vb::Val(x[kRoadTaxCol]));
  return x;
}

}  // namespace

bool xd11bg(frmdywj& w) {
  App& app = w.app();
  return TrapBuild(w, "表11", [&] {
    WriteTitle(w, "机 械 台 班 单 价 计 算 表", "机 械 台 班 单 价 计 算 表");
    const ModPubVar& p = app.pub;
    std::vector<std::vector<std::string>> t = {HeaderRow(p), SecondHeaderRow()};
    std::vector<int> unnamed;
    for (int c = 1000; c <= 10000; ++c) {
      if (!Listed(p, c)) continue;
      if (vb::TrimView(p.ResourceName[c]).empty()) unnamed.push_back(static_cast<int>(t.size()));
      t.push_back(MachineRow(app, c, static_cast<int>(t.size()) - 1));
    }
    const int rows = t.size() > 2 ? static_cast<int>(t.size()) : 3;
    for (size_t r = 2; r < t.size(); ++r)
      for (int c = 3; c < kCols; ++c) t[r][c] = LeadingZero(EmptyIfTextZero(t[r][c]));

    ResetReportTable(w);
    ui::Grid& g = w.VSFlexGrid1.grid;
    std::vector<GridColumn> cols = {{550, 4}, {700, 4}, {2700, 1}, {850, 4}, {650, 4}, {700, 4}};
    for (int c = 6; c <= 21; c += 2) {
      cols.push_back({600, 4});
      cols.push_back({700, 4});
    }
    cols.push_back({1000, 4});
    cols.push_back({700, 4});
    SetUpTable(g, rows, 2, cols);
    g.SetRowHeight(0, 300);
    g.SetRowHeight(1, 300);
    for (int c : {0, 1, 2, 3, 22, 23}) g.SetMergeCol(c, true);
    g.SetMergeRow(0, true);
    WriteRows(g, 0, t);
    for (int r : unnamed) g.SetCellForeColor(r, 2, kUnnamedColour);
    WriteSheetCount(w, SheetCount(g.Rows(), 3, 31));
  });
}

bool ylb11(frmdyyl& v) {
  BudgetSheet s;
  s.cols = kCols;
  s.headerRows = 3;
  s.bodyRows = 31;
  s.widths = {346, 440, 2240, 765, 652, 652, 437, 624, 437, 624, 437, 624,
              437, 624, 437,  624, 437, 624, 437, 624, 437, 624, 624, 822};
  s.rowHeight = 275;
  s.bodyAlign = {7, 7, 6};
  s.bodyAlign.resize(kCols, 8);
  s.firstBorderRow = 5;
  s.failure = "预览表格11表时发生错误";
  s.headerSizeA4 = "7.5";
  const double factor = v.Report().app().pub.FixedCostFactor;
  s.header = [&s, factor](print::PrintDocument& d, const ui::Grid& g) {
    using print::CellRange;
    const char* const spanned[] = {"序  号", "定\r\n额\r\n号", "机 械 规 格 名 称", "台班单价(元)"};
    for (int c = 1; c <= 4; ++c) {
      d.SetRowSpan(CellRange::Cell(1, c), 3);
      d.SetCellText(CellRange::Cell(1, c), spanned[c - 1]);
    }
    d.SetColSpan(CellRange::Cell(1, 5), 2);
    d.SetCellText(CellRange::Cell(1, 5), "一类费用(元)");
    d.SetColSpan(CellRange::Cell(1, 7), 18);
    d.SetCellText(CellRange::Cell(1, 7), "二        类        费        用    (元)");
    d.SetColSpan(CellRange::Cell(2, 5), 2);
    d.SetCellText(CellRange::Cell(2, 5), "调整系数:" + vb::Trim(vb::Str(factor)));
    // The items' captions carry the prices the table was built with.
    for (int c = 7; c <= 21; c += 2) {
      d.SetColSpan(CellRange::Cell(2, c), 2);
      d.SetCellText(CellRange::Cell(2, c),
                    g.Rows() > 0 && g.Cols() >= c ? g.TextMatrix(0, c - 1) : "");
    }
    for (int c : {23, 24}) d.SetRowSpan(CellRange::Cell(2, c), 2);
    d.SetCellText(CellRange::Cell(2, 23), "养路费及车船使用税");
    d.SetCellText(CellRange::Cell(2, 24), "合计(元)");
    for (int c = 5; c <= 21; c += 2) {
      d.SetCellText(CellRange::Cell(3, c), "定额");
      d.SetCellText(CellRange::Cell(3, c + 1), "金额");
    }
    d.SetCellText(CellRange::Cell(3, 6), "调整值");
    for (int c = 1; c <= kCols; ++c)
      d.SetCellAlign(CellRange::Rect(1, c, 3, c), s.bodyAlign[static_cast<size_t>(c - 1)]);
  };
  return DrawBudgetSheet(v, s);
}

}  // namespace report
