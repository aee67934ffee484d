// 14表 安装工程单价汇总表: the sections of part one's fourth item with their
// unit price and its make-up per unit of quantity, re-costed as the
// calculation costs them.

#include <array>
#include <string>
#include <vector>

#include "common/app.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "project/calc_row.h"
#include "project/preset_rows.h"
#include "report/budget/budget_layout.h"
#include "report/budget/budget_tables.h"
#include "report/budget/cost_walk.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/report_kit.h"
#include "report/report_table.h"

namespace report {

namespace {

double RowIdOf(const ui::Grid& s, int r) {
  return vb::Val(s.TextView(r, MainSheet::RowId));
}
double QuotaNoOf(const ui::Grid& s, int r) {
  return r < s.Rows() ? vb::Val(s.TextView(r, MainSheet::QuotaNo)) : 0;
}

// The item's block ends at the next preset row; the user's own rows have
// identifiers from 98 on and belong to it.
bool IsPresetRow(const ui::Grid& s, int r) {
  const double id = RowIdOf(s, r);
  for (const preset::PresetRow& p : preset::BudgetRows())
    if (preset::MovedBudgetId(p.rowId) == id) return true;
  return false;
}

bool Listed(const ui::Grid& s, int k) {
  const double id = RowIdOf(s, k);
  return id == 85 || id == 86 || vb::TrimView(s.TextView(k, MainSheet::AdjustState)) == "DJ" ||
         (QuotaNoOf(s, k) < 10000 && QuotaNoOf(s, k + 1) >= 10000);
}

// Labour, material less installation material (whole when unpriced, 88),
// machine, installation material, measures, indirect, profit, tax.
using Sums = std::array<double, 8>;

Sums RunOf(App& app, int k) {
  const ui::Grid& s = app.MainSheet();
  Sums sums{};
  QuotaRowCosting costing(app);
  for (int r = k + 1; r < s.Rows() && IsQuotaRowAbove10000(s, r); ++r) {
    // Rows the calculation left without an amount (under a unit-price row) count nothing.
    if (vb::Val(s.TextView(r, MainSheet::Amount)) == 0) continue;
    costing.Cost(r);
    const ModPubVar& p = app.pub;
    const bool unpriced = vb::Val(s.TextView(r, MainSheet::Equipment)) == 88;
    const Sums row = {
        p.RowCostLabour,   unpriced ? p.RowCostMaterial : p.RowCostMaterial - p.RowCostMainMaterial,
        p.RowCostMachine,  p.RowCostMainMaterial,
        p.RowCostMeasures, p.RowCostIndirect,
        p.RowCostProfit,   p.RowCostTax};
    for (size_t i = 0; i < sums.size(); ++i) sums[i] += row[i];
  }
  return sums;
}

std::vector<std::string> InstallRow(App& app, int k, int number) {
  const ui::Grid& s = app.MainSheet();
  double price = vb::Val(s.TextView(k, MainSheet::UnitPrice));
  if (price == 0) price = vb::Val(s.TextView(k, MainSheet::Amount));
  std::vector<std::string> x = {std::to_string(number), vb::Trim(s.TextView(k, MainSheet::Name)),
                                vb::Trim(s.TextView(k, MainSheet::Unit)), calc::NumberText(price)};
  double q = vb::Val(s.TextView(k, MainSheet::Quantity));
  if (q == 0) q = 1;
  for (double sum : RunOf(app, k)) x.push_back(Round2Text(sum / q));
  return x;
}

}  // namespace

bool xd14bg(frmdywj& w) {
  App& app = w.app();
  return TrapBuild(w, "表14", [&] {
    w.Combo6.SetText("9");
    WriteTitle(w, "安装工程单价汇总表", "安装工程单价汇总表");
    const ui::Grid& s = app.MainSheet();
    Table t = {{"序号", "名   称", "单 位", "单 价", "其     中", "其     中", "其     中",
                "其     中", "其     中", "其     中", "其     中", "其     中"},
               {"序号", "名   称", "单 位", "单 价", "人工费", "材料费", "机械使用费",
                "装置性\r\n材料费", "措施费", "间接费", "企业利润", "税金"}};
    int first = 0;
    for (int r = 1; app.pub.ProjectKind != 3 && r < s.Rows() && first == 0; ++r)
      if (RowIdOf(s, r) == 85) first = r;
    for (int k = first; first > 0 && k < s.Rows(); ++k) {
      if (k > first && IsPresetRow(s, k) && RowIdOf(s, k) != 86) break;
      if (Listed(s, k)) t.push_back(InstallRow(app, k, static_cast<int>(t.size()) - 1));
    }
    const bool formatted = w.Check19.Value() == 1;
    for (size_t r = 2; r < t.size(); ++r)
      for (int c = 3; c <= 11; ++c) {
        std::string& x = t[r][c];
        x = formatted ? EmptyIfZero(FormatText(x, "#,###,###,##0.00"))
                      : LeadingZero(EmptyIfTextZero(x));
      }

    ResetReportTable(w);
    ui::Grid& g = w.VSFlexGrid1.grid;
    std::vector<GridColumn> cols = {{700, 4}, {2600, 1}, {700, 4}};
    cols.resize(12, {900, 4});
    SetUpTable(g, static_cast<int>(t.size()), 2, cols, 1);  // row 1 keeps the columns' alignment
    g.SetRowHeight(0, 300);
    for (int c = 0; c <= 3; ++c) g.SetMergeCol(c, true);
    g.SetMergeRow(0, true);
    WriteRows(g, 0, t);
    WriteSheetCount(w, SheetCountAtLeast1(g.Rows(), 3, 27));
  });
}

bool ylb14(frmdyyl& v) {
  BudgetSheet s;
  s.cols = 12;
  s.widths = {700, 3050, 1050, 1200, 1100, 1100, 1100, 1100, 1100, 1100, 1100, 1100};
  s.bodyAlign = {7, 6, 7, 8, 8, 8, 8, 8, 8, 8, 8, 8};
  s.secondRowHeight = 600;
  s.failure = "预览表格14表时发生错误";
  s.header = [](print::PrintDocument& d, const ui::Grid&) {
    using print::CellRange;
    const char* const spanned[] = {"序号", "名      称", "单位", "单价"};
    for (int c = 1; c <= 4; ++c) {
      d.SetRowSpan(CellRange::Cell(1, c), 2);
      d.SetCellText(CellRange::Cell(1, c), spanned[c - 1]);
    }
    d.SetColSpan(CellRange::Cell(1, 5), 8);
    d.SetCellText(CellRange::Cell(1, 5), "其    中");
    const char* const parts[] = {
        "人工费",           "材料费", "机  械\r\n使用费", "装置性\r\n材料费",
        "其  他\r\n直接费", "间接费", "利  润",           "税  金"};
    for (int c = 5; c <= 12; ++c) d.SetCellText(CellRange::Cell(2, c), parts[c - 5]);
  };
  return DrawBudgetSheet(v, s);
}

}  // namespace report
