// 04表 措施费及间接费综合费率计算表: the measure-fee and indirect-cost rates
// of fee categories 1 to 29, one sheet.

#include <algorithm>
#include <array>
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

// The rate line's fields the table shows, by its column from 2: the five
// measure parts, 其他 where a category has it, the measure total, 间接费,
// 各种费用 where a category has it, the indirect total. Each total is the
// sum of the parts shown before it.
struct RateColumn {
  int field;
  const char* heading;
  const char* caption;  // on the page
  bool always;
};
constexpr RateColumn kRateColumns[] = {
    {1, "临时设施费", "临  时\r\n\r\n设施费", true},
    {2, "冬雨季施工增加费", "冬雨季\r\n施  工\r\n增加费", true},
    {3, "夜间施工增加费", "夜  间\r\n施  工\r\n增加费", true},
    {4, "施工辅助费", "施  工\r\n\r\n辅助费", true},
    {5, "特殊地区施工增加费", "特殊地\r\n区施工\r\n增加费", true},
    {6, "其他", "其  他", false},
    {7, "Σ措施费合计", "综  合\r\n\r\n费  率", true},
    {12, "间接费", "间接费", true},
    {13, "各种费用", "各  种\r\n费  用", false},
    {14, "Σ间接费合计", "综  合\r\n\r\n费  率", true}};

const RateColumn* ColumnOf(const std::string& heading) {
  for (const RateColumn& c : kRateColumns)
    if (heading == c.heading) return &c;
  return nullptr;
}

std::string CategoryName(const std::string& name) {
  return vb::Trim(vb::Len(name) > 3 ? vb::Mid(name, 4) : name);
}

}  // namespace

bool xd04bg(frmdywj& w) {
  App& app = w.app();
  return TrapBuild(w, "表04", [&] {
    WriteTitle(w, "措施费及间接费综合费率计算表", "措施费及间接费综合费率计算表");
    std::array<std::array<double, 15>, 30> fields{};
    for (int c = 1; c <= 29; ++c) {
      app.pub.CurrentLine = app.pub.FeeCategoryRateLines[c];
      modpubvar::SplitLine20(app);
      for (int k = 1; k <= 14; ++k)
        fields[static_cast<size_t>(c)][static_cast<size_t>(k)] = vb::Val(app.pub.LineFields[k]);
    }
    std::vector<const RateColumn*> shown;
    for (const RateColumn& r : kRateColumns) {
      bool any = r.always;
      for (int c = 1; c <= 29; ++c) any = any || fields[static_cast<size_t>(c)][r.field] != 0;
      if (any) shown.push_back(&r);
    }
    std::vector<std::vector<std::string>> t = {{"序号", "项  目"}};
    for (const RateColumn* r : shown) t[0].push_back(r->heading);
    const bool formatted = w.Check19.Value() == 1;
    for (int c = 1; c <= 29; ++c) {
      const std::string& name = app.pub.FeeCategoryNames[c];
      std::vector<std::string> row = {vb::Trim(name).empty() ? "" : std::to_string(c),
                                      CategoryName(name)};
      for (const RateColumn* r : shown) {
        std::string x = calc::NumberText(fields[static_cast<size_t>(c)][r->field]);
        x = formatted ? FormatText(x, "##0.000") : LeadingZero(x);
        row.push_back(EmptyIfZero(x));
      }
      t.push_back(std::move(row));
    }
    const int cols = static_cast<int>(t[0].size());
    ResetReportTable(w);
    ui::Grid& g = w.VSFlexGrid1.grid;
    std::vector<GridColumn> widths = {{300, 4}, {2000, 1}};
    widths.resize(static_cast<size_t>(cols), {1000, 4});
    SetUpTable(g, 30, 1, widths);
    for (int c = 2; c < cols; ++c)
      if (const RateColumn* r = ColumnOf(t[0][static_cast<size_t>(c)]);
          r && (r->field == 7 || r->field == 14))
        g.SetCellBackColor(1, c, 29, c, 0xC0FFC0);
    WriteRows(g, 0, t);
    WriteSheetCount(w, 1);
  });
}

bool ylb4(frmdyyl& v) {
  const ui::Grid& g = v.Report().VSFlexGrid1.grid;
  BudgetSheet s;
  s.cols = std::max(g.Cols(), 3);
  s.headerRows = 5;
  s.bodyRows = 29;
  s.firstGridRow = 1;
  s.oneSheet = true;
  // A column added for 其他 or 各种费用 takes its room from the name's down
  // to half of it, then from the rates alike: the table keeps its width.
  const double name = std::max(1500.0, 3000 - 1400.0 * (s.cols - 10));
  s.widths = {800, name};
  s.widths.resize(static_cast<size_t>(s.cols), (15000 - 800 - name) / std::max(1, s.cols - 2));
  s.firstRowHeight = 300;
  s.rowHeight = 275;
  s.bodyAlign = {0, 6};
  s.bodyAlign.resize(static_cast<size_t>(s.cols), 8);
  s.firstBorderRow = 7;
  s.failure = "预览表格04表时发生错误";
  s.headerSizeA4 = "8";
  s.header = [](print::PrintDocument& d, const ui::Grid& g) {
    using print::CellRange;
    for (int c : {1, 2}) d.SetRowSpan(CellRange::Cell(1, c), 5);
    d.SetCellText(CellRange::Cell(1, 1), "序号");
    d.SetCellText(CellRange::Cell(1, 2), "项        目");
    // 措施费 over its parts and total, 间接费 over the rest.
    int indirect = g.Cols();
    for (int c = 2; c < g.Cols(); ++c)
      if (const RateColumn* r = ColumnOf(vb::Trim(g.TextMatrix(0, c))); r && r->field == 7)
        indirect = c + 1;
    d.SetColSpan(CellRange::Cell(1, 3), indirect - 2);
    d.SetCellText(CellRange::Cell(1, 3), "措    施    费（%）");
    if (indirect < g.Cols()) {
      d.SetColSpan(CellRange::Cell(1, indirect + 1), g.Cols() - indirect);
      d.SetCellText(CellRange::Cell(1, indirect + 1), "间 接 费（%）");
    }
    for (int c = 2; c < g.Cols(); ++c) {
      d.SetRowSpan(CellRange::Cell(2, c + 1), 4);
      const RateColumn* r = ColumnOf(vb::Trim(g.TextMatrix(0, c)));
      d.SetCellText(CellRange::Cell(2, c + 1), r ? r->caption : g.TextMatrix(0, c));
    }
  };
  return DrawBudgetSheet(v, s);
}

}  // namespace report
