// 附13 机械台班单价分析表: each priced machine's shift price split into its
// first-class cost and what the shift consumes.

#include <string>
#include <string_view>
#include <vector>

#include "common/app.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "report/analysis/analysis_frame.h"
#include "report/analysis/analysis_parts.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/report_kit.h"
#include "report/report_procedures.h"
#include "report/report_table.h"

namespace report::tables {

namespace {

std::string Cents(double v) {
  return vb::CStr(Round2(v));
}

std::vector<std::string> MachineRow(App& app, int code, int n, bool& blue) {
  const ModPubVar& p = app.pub;
  std::vector<std::string> row(8);
  row[0] = std::to_string(n);
  row[1] = p.ResourceName[code];
  blue = vb::Trim(row[1]).empty();
  if (blue) row[1] = "补充机械" + std::to_string(code);
  row[2] = Cents(p.ResourceBudgetPrice[code]);
  const auto machine = MachineComposition(app, code);
  if (!machine) return row;
  row[3] = EmptyIfZero(Cents(machine->firstClassCost * p.FixedCostFactor));
  double labour = 0;
  double other = code <= 10000 ? p.MachineFirstClassCost[code - ModPubVar::MachineOffset] : 0;
  for (const auto& [c, q] : machine->parts) {
    const double amount = q * p.ResourceBudgetPrice[c];
    if (c == 1 || c == 2 || c == 6) labour += amount;
    if (c == 165) row[5] = Cents(amount);
    if (c == 278) row[6] = Cents(amount);
    if (c == 41 || c == 279 || c == 186 || c == 400 || c == 401) other += amount;
  }
  row[4] = Cents(labour);
  row[7] = other != 0 ? Cents(other) : "";
  return row;
}

bool xd40bg(frmdywj& w) {
  App& app = w.app();
  const ModPubVar& p = app.pub;
  w.Combo6.SetText("9");
  WriteTitle(w, "附13  机械台班单价分析表", "机械台班单价分析表");
  ResetReportTable(w);
  return TrapBuild(w, "附表13", [&] {
    std::vector<std::vector<std::string>> rows;
    std::vector<int> blue;
    for (int code = 1000; code <= 10000; ++code) {
      if (!(p.ResourceBudgetPrice[code] > 0) || p.ResourceExists[code] == 9999) continue;
      // A percentage (其他机械费, 其他费用) or a sum of money among the machine
      // codes has no shift to split, as 11表 leaves it out.
      const std::string_view unit = vb::TrimView(p.ResourceUnit[code]);
      if (unit == "%" || unit == "％" || unit == "元") continue;
      bool nameless = false;
      rows.push_back(MachineRow(app, code, static_cast<int>(rows.size()) + 1, nameless));
      if (nameless) blue.push_back(static_cast<int>(rows.size()) + 1);
    }
    if (rows.empty()) rows.emplace_back();
    ui::Grid& g = w.VSFlexGrid1.grid;
    SetUpTable(g, {.rows = 4,
                   .cols = 8,
                   .fixedRows = 2,
                   .widths = {550, 2500, 800, 800, 800, 800, 800, 800},
                   .headerHeights = {300, 300}});
    const std::string second = "二类费用(元)";
    g.SetRowTexts(0, {"序号", "机械规格名称", "台班单价(元)", "一类费用(元)", second, second,
                      second, second});
    g.SetRowTexts(1, {"序号", "机械规格名称", "台班单价(元)", "一类费用(元)", "人 工", "汽 油",
                      "柴 油", "其 他"});
    for (int c = 0; c <= 3; ++c) g.SetMergeCol(c, true);
    g.SetMergeRow(0, true);
    WriteBody(g, 2, rows);
    for (int r : blue) g.SetCellForeColor(r, 1, kDarkBlue);
    AlignColumns(g, 1, 2);
    FixedFormatting(g, 0, 2, 7);
    WriteSheetCount(w, SheetCount(g.Rows(), 3, 29));
  });
}

bool ylbg40(frmdyyl& v) {
  SheetFrame f{.message = LaterMessage("预览附表13时发生错误"),
               .cols = 8,
               .rows = 31,
               .headerRows = 2,
               .widths = {580, 3400, 1100, 1100, 950, 950, 950, 950},
               .scale = true};
  return DrawSheet(v, f, [&](print::PrintDocument& d, const ui::Grid& g) {
    using print::CellRange;
    const double scale = v.PaperScale;
    d.SetCellFontSize(CellRange::Rect(1, 1, 2, 8), 9);
    d.SetRowHeight(CellRange::Rows(1, 2), 450 * scale);
    d.SetRowHeight(CellRange::Rows(3, 31), 420 * scale);
    const char* heads[] = {"序号", "机械规格名称", "台班单价\r\n（元）", "一类费用\r\n（元）"};
    for (int c = 1; c <= 4; ++c) {
      d.SetCellText(CellRange::Cell(1, c), heads[c - 1]);
      d.SetRowSpan(CellRange::Cell(1, c), 2);
    }
    d.SetCellText(CellRange::Cell(1, 5), "二类费用（元）");
    d.SetColSpan(CellRange::Cell(1, 5), 4);
    for (int c = 5; c <= 8; ++c)
      if (g.Rows() > 1 && c - 1 < g.Cols())
        d.SetCellText(CellRange::Cell(2, c), g.TextMatrix(1, c - 1));
    d.SetColAlign(CellRange::Cols(1, 8), 7);
    for (int c = 1; c <= 8; ++c) d.SetCellAlign(CellRange::Rect(2, c, 31, c), c == 2 ? 6 : 7);
    const auto [first, last] = SheetWindow(v);
    CopyRows(d, g, first, last, 3, Identity(8));
  });
}

}  // namespace

void RegisterMachineShifts(ReportProcedures& procs) {
  procs.SetBuilder("xd40bg", xd40bg);
  procs.SetLayout("ylbg40", ylbg40);
}

}  // namespace report::tables
