// 04表 措施费及间接费综合费率计算表: the measure-fee and indirect-cost rates
// of fee categories 1 to 29, one sheet.

#include <string>
#include <vector>

#include "common/app.h"
#include "common/splitters.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "project/calc_row.h"
#include "report/budget/budget_layout.h"
#include "report/budget/budget_tables.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/report_kit.h"
#include "report/report_table.h"

namespace report {

namespace {

// Fields of a category's rate line shown in columns 2 to 9.
constexpr int kFields[] = {1, 2, 3, 4, 5, 7, 12, 14};

std::string CategoryName(const std::string& name) {
  return vb::Trim(vb::Len(name) > 3 ? vb::Mid(name, 4) : name);
}

}  // namespace

bool xd04bg(frmdywj& w) {
  App& app = w.app();
  return TrapBuild(w, "表04", [&] {
    WriteTitle(w, "措施费及间接费综合费率计算表", "措施费及间接费综合费率计算表");
    std::vector<std::vector<std::string>> t = {
        {"序号", "项  目", "临时设施费", "冬雨季施工增加费", "夜间施工增加费", "施工辅助费",
         "特殊地区施工增加费", "Σ措施费合计", "间接费", "Σ间接费合计"}};
    const bool formatted = w.Check19.Value() == 1;
    for (int c = 1; c <= 29; ++c) {
      const std::string& name = app.pub.FeeCategoryNames[c];
      std::vector<std::string> row = {vb::Trim(name).empty() ? "" : std::to_string(c),
                                      CategoryName(name)};
      app.pub.CurrentLine = app.pub.FeeCategoryRateLines[c];
      modpubvar::SplitLine20(app);
      for (int k : kFields) {
        std::string x = calc::NumberText(vb::Val(app.pub.LineFields[k]));
        x = formatted ? FormatText(x, "##0.000") : LeadingZero(x);
        row.push_back(EmptyIfZero(x));
      }
      t.push_back(std::move(row));
    }
    ResetReportTable(w);
    ui::Grid& g = w.VSFlexGrid1.grid;
    std::vector<GridColumn> cols = {{300, 4}, {2000, 1}};
    cols.resize(10, {1000, 4});
    SetUpTable(g, 30, 1, cols);
    for (int c : {7, 9}) g.SetCellBackColor(1, c, 29, c, 0xC0FFC0);
    WriteRows(g, 0, t);
    WriteSheetCount(w, 1);
  });
}

bool ylb4(frmdyyl& v) {
  BudgetSheet s;
  s.cols = 10;
  s.headerRows = 5;
  s.bodyRows = 29;
  s.firstGridRow = 1;
  s.oneSheet = true;
  s.widths = {800, 3000, 1400, 1400, 1400, 1400, 1400, 1400, 1400, 1400};
  s.firstRowHeight = 300;
  s.rowHeight = 275;
  s.bodyAlign = {0, 6, 8, 8, 8, 8, 8, 8, 8, 8};
  s.firstBorderRow = 7;
  s.failure = "预览表格04表时发生错误";
  s.headerSizeA4 = "8";
  s.header = [](print::PrintDocument& d, const ui::Grid&) {
    using print::CellRange;
    for (int c : {1, 2}) d.SetRowSpan(CellRange::Cell(1, c), 5);
    d.SetCellText(CellRange::Cell(1, 1), "序号");
    d.SetCellText(CellRange::Cell(1, 2), "项        目");
    d.SetColSpan(CellRange::Cell(1, 3), 6);
    d.SetCellText(CellRange::Cell(1, 3), "措    施    费（%）");
    d.SetColSpan(CellRange::Cell(1, 9), 2);
    d.SetCellText(CellRange::Cell(1, 9), "间 接 费（%）");
    const char* const captions[] = {"临  时\r\n\r\n设施费",
                                    "冬雨季\r\n施  工\r\n增加费",
                                    "夜  间\r\n施  工\r\n增加费",
                                    "施  工\r\n\r\n辅助费",
                                    "特殊地\r\n区施工\r\n增加费",
                                    "综  合\r\n\r\n费  率",
                                    "间接费",
                                    "综  合\r\n\r\n费  率"};
    for (int c = 3; c <= 10; ++c) {
      d.SetRowSpan(CellRange::Cell(2, c), 4);
      d.SetCellText(CellRange::Cell(2, c), captions[c - 3]);
    }
  };
  return DrawBudgetSheet(v, s);
}

}  // namespace report
