// 13表 材料预算单价计算表: each material's budget price as the material price
// calculator made it up, from its ex-works price through freight, transport
// loss and purchase and storage fee.

#include <string>
#include <vector>

#include "common/app.h"
#include "common/splitters.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "report/budget/budget_layout.h"
#include "report/budget/budget_tables.h"
#include "report/budget/price_tables.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/report_kit.h"
#include "report/report_table.h"

namespace report {

namespace {

constexpr int kCols = 16;

std::string Field(const ModPubVar& p, int k) {
  std::string x = vb::Trim(p.LineFields[k]);
  return x == "┊" ? std::string() : x;
}

// The number of a field as Str writes it, without its blank: .45, -.25, 12.
std::string Short(const ModPubVar& p, int k) {
  return vb::Trim(vb::Str(vb::Val(p.LineFields[k])));
}

std::vector<std::string> MaterialRow(App& app, const std::string& record) {
  ModPubVar& p = app.pub;
  p.CurrentLine = record;
  modpubvar::SplitPriceLine25(app);
  std::vector<std::string> x;
  for (int k = 1; k <= 8; ++k) x.push_back(Field(p, k));
  x.push_back("(" + Short(p, 9) + "×" + Short(p, 10) + "+" + Short(p, 11) + "×" + Short(p, 12) +
              "+" + Short(p, 13) + ")×" + Short(p, 8));
  for (int k = 14; k <= 19; ++k) x.push_back(Field(p, k));
  x.push_back(vb::Val(p.LineFields[21]) != 0 ? Short(p, 21) : std::string());
  for (int c = 9; c < kCols; ++c) x[c] = LeadingZero(EmptyIfZero(x[c]));
  return x;
}

}  // namespace

bool xd13bg(frmdywj& w) {
  App& app = w.app();
  return TrapBuild(w, "表13", [&] {
    WriteTitle(w, "材 料 预 算 单 价 计 算 表", "材 料 预 算 单 价 计 算 表");
    const char* const freight = "运    杂    费";
    std::vector<std::vector<std::string>> t = {
        {"序号", "规格名称", "代号", "单位", "原价(元)", freight, freight, freight, freight,
         freight, "原价运费合计(元)", "场外运输损耗", "场外运输损耗", "采购及保管费",
         "采购及保管费", "预算单价(元)"},
        {"序号", "规格名称", "代号", "单位", "原价(元)", "供应地点", "运输方式、比重及运距",
         "毛重系数或单位毛重", "运杂费构成说明或计算式", "单位运费(元)", "原价运费合计(元)",
         "费率 (%)", "金额(元)", "费率 (%)", "金额(元)", "预算单价(元)"}};
    // A material without a name is listed like any other.
    for (int i = 1; i <= 1000; ++i)
      if (!app.pub.MaterialPriceRecord[i].empty())
        t.push_back(MaterialRow(app, app.pub.MaterialPriceRecord[i]));

    ResetReportTable(w);
    ui::Grid& g = w.VSFlexGrid1.grid;
    const std::vector<int> widths = {400,  2500, 600,  600, 1100, 800, 1400, 1400,
                                     1400, 900,  1100, 900, 900,  900, 900,  1100};
    std::vector<GridColumn> cols;
    for (int width : widths) cols.push_back({width, 4});
    cols[1].align = 1;
    SetUpTable(g, static_cast<int>(t.size()), 2, cols);
    g.SetRowHeight(0, 300);
    g.SetRowHeight(1, 500);
    for (int c : {0, 1, 2, 3, 4, 10, 15}) g.SetMergeCol(c, true);
    g.SetMergeRow(0, true);
    WriteRows(g, 0, t);
    WriteSheetCount(w, SheetCountAtLeast1(g.Rows(), 3, 27));
  });
}

bool ylb13(frmdyyl& v) {
  BudgetSheet s;
  s.cols = kCols;
  s.widths = {400, 1700, 700, 700, 860, 860, 1300, 1300, 1500, 800, 800, 600, 880, 600, 880, 1100};
  s.firstRowHeight = 425;
  s.secondRowHeight = 425;
  s.rowHeight = 315;
  s.bodyAlign = {7, 6, 7, 7, 7};
  s.firstBorderRow = 4;
  s.failure = "预览表格13表时发生错误";
  s.headerSizeA4 = "8";
  s.header = [&s](print::PrintDocument& d, const ui::Grid&) {
    using print::CellRange;
    const std::pair<int, const char*> spanned[] = {
        {1, "序号"},          {2, "规格名称"}, {3, "代号"},
        {4, "单位"},          {5, "原价(元)"}, {11, "原  价\r\n运  费\r\n合计(元)"},
        {16, "预算单价 (元)"}};
    for (const auto& [c, text] : spanned) {
      d.SetRowSpan(CellRange::Cell(1, c), 2);
      d.SetCellText(CellRange::Cell(1, c), text);
    }
    d.SetColSpan(CellRange::Cell(1, 6), 5);
    d.SetCellText(CellRange::Cell(1, 6), "运       杂       费");
    d.SetColSpan(CellRange::Cell(1, 12), 2);
    d.SetCellText(CellRange::Cell(1, 12), "场外运输损耗");
    d.SetColSpan(CellRange::Cell(1, 14), 2);
    d.SetCellText(CellRange::Cell(1, 14), "采购及保管费");
    const std::pair<int, const char*> second[] = {
        {6, "供应地点"},           {7, "运输方式、比重及运距"},
        {8, "毛重系数或单位毛重"}, {9, "运杂费构成说明或计算式"},
        {10, "单位运费\r\n(元)"},  {12, "费率\r\n(%)"},
        {13, "金额(元)"},          {14, "费率\r\n(%)"},
        {15, "金额(元)"}};
    for (const auto& [c, text] : second) d.SetCellText(CellRange::Cell(2, c), text);
    for (size_t c = 0; c < s.bodyAlign.size(); ++c)
      d.SetCellAlign(CellRange::Cell(2, static_cast<int>(c) + 1), s.bodyAlign[c]);
  };
  return DrawBudgetSheet(v, s);
}

}  // namespace report
