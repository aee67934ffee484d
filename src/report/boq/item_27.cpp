// 附07 单价分析表（03表分项）: one item per sheet, its quota rows in whole
// yuan under the item's line, each line's amount its unit price shown times
// its quantity.

#include <array>
#include <exception>
#include <string>

#include "common/app.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "project/calc_row.h"
#include "report/boq/item_costing.h"
#include "report/boq/item_reports.h"
#include "report/frmdywj.h"
#include "report/report_kit.h"
#include "report/report_table.h"

namespace report {

namespace {

double CellValue(const ui::Grid& g, int r, int c) {
  return vb::Val(g.TextView(r, c));
}

constexpr const char* kItemFailed = "单价分析表，请点击计算按钮后再预览或打印";

// Labour, material, machine, direct works and total.
using Costs = std::array<double, 5>;

// Cells 4 to 7, then 11, 10, 9, 8, each from the cells written before it.
void WriteFigures(ui::Grid& g, int r, const Costs& k, bool item) {
  for (int i = 0; i < 4; ++i) g.SetTextMatrix(r, 4 + i, YuanText(k[static_cast<size_t>(i)]));
  const double q = CellValue(g, r, 3);
  g.SetTextMatrix(r, 11, q == 0 ? std::string() : R2Text(k[4] / q));
  std::string amount = YuanText(CellValue(g, r, 11) * q);
  if (item && vb::Val(amount) == 0 && k[4] != 0) amount = YuanText(k[4]);
  g.SetTextMatrix(r, 10, amount);
  g.SetTextMatrix(r, 9, calc::NumberText(CellValue(g, r, 10) - CellValue(g, r, 7)));
  const double d = CellValue(g, r, 7);
  g.SetTextMatrix(
      r, 8,
      d == 0 ? std::string()
             : calc::NumberText(vb::Int(CellValue(g, r, 9) / d * 100000 + 0.50001) / 1000));
}

void Build(frmdywj& w) {
  App& app = w.app();
  ui::Grid& g = w.VSFlexGrid1.grid;
  // Cut to the rows kept before the reset, which then skips the rows of a
  // long item shown before (and a kept table need not lend them).
  if (g.Rows() > kCombo8BuildRows) g.SetRows(kCombo8BuildRows);
  ResetReportTable(w);
  const ui::Grid& s = app.MainSheet();
  // The rows grow with the item's quota rows, however long the sheet.
  g.SetRows(2);
  g.SetCols(13);
  g.SetFixedRows(1);
  g.SetFixedCols(1);
  g.SetFontSize(9);
  g.SetRowHeight(0, 400);
  g.SetRowHeightMin(300);
  g.SetWordWrap(true);
  const char* heads[] = {"清单编号",
                         "项目名称",
                         "单位",
                         "工程量",
                         "人工费",
                         "材料费",
                         "机械使用费",
                         "工料机合计",
                         "综合费率（%）",
                         "综合费（元）",
                         "合计（元）",
                         "单价（元）",
                         ""};
  for (int c = 0; c < 13; ++c) {
    g.SetTextMatrix(0, c, heads[c]);
    g.SetColWidth(c, c == 0 ? 900 : c == 1 ? 4500 : c == 12 ? 0 : 1200);
  }
  const ModPubVar& p = app.pub;
  int next = 2;
  if (const int item = FindItemRow(app, w.Combo8.Text()); item > 0) {
    Costs sums{};
    const int last = s.Rows() - 1;
    for (int c = item; c <= last; ++c) {
      if (CellValue(s, c, MainSheet::QuotaNo) > 10000) {
        CostQuotaRow(app, c);
        const Costs k{p.RowCostLabour, p.RowCostMaterial, p.RowCostMachine, p.RowCostDirectWorks,
                      p.RowCostTotal};
        if (next >= g.Rows()) g.SetRows(next + 1);
        g.SetTextMatrix(next, 0, s.TextMatrix(c, MainSheet::QuotaNo));
        g.SetTextMatrix(next, 1, vb::Trim(s.TextView(c, MainSheet::Name)));
        g.SetTextMatrix(next, 2, s.TextMatrix(c, MainSheet::Unit));
        g.SetTextMatrix(next, 3, s.TextMatrix(c, MainSheet::Quantity));
        WriteFigures(g, next, k, false);
        ++next;
        for (size_t i = 0; i < sums.size(); ++i) sums[i] += k[i];
      }
      if (c == last || CellValue(s, c + 1, MainSheet::QuotaNo) < 10000) break;
    }
    g.SetCellBackColor(1, 1, 1, 11, kItemRowColour);
    g.SetTextMatrix(1, 0, ItemNumber(s, item));
    g.SetTextMatrix(1, 1, s.TextMatrix(item, MainSheet::Name));
    g.SetTextMatrix(1, 2, s.TextMatrix(item, MainSheet::Unit));
    g.SetTextMatrix(1, 3, s.TextMatrix(item, MainSheet::Quantity));
    WriteFigures(g, 1, sums, true);
  }
  g.SetRows(next);
  for (int r = 1; r < g.Rows(); ++r)
    for (int c = 3; c <= 11; ++c) g.SetTextMatrix(r, c, ZeroPassCell(g.TextMatrix(r, c), true));
  AlignItemTable(g);
  const int sheet = ItemSheet(w.Combo8);
  app.pub.ReportPaging[0] = static_cast<int16_t>(sheet);
  w.Label1.SetCaption("第" + vb::Str(sheet) + "页  共" + vb::Str(app.pub.ReportPaging[1]) + "页");
}

}  // namespace

bool Combo8_Change(frmdywj& w) {
  // An item that cannot be built says so, as the report does.
  try {
    Build(w);
    return true;
  } catch (const ui::ScriptError&) {
    throw;
  } catch (const std::exception&) {
    w.app().host.MsgBox(std::string(kItemFailed) + " " + std::to_string(w.app().pub.CostingRow),
                        ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
    return false;
  }
}

bool xd27bg(frmdywj& w) {
  return PrepareItemReport(w, {.combo8 = true,
                               .bodyFont9 = false,
                               .skipUnitPriceRows = false,
                               .message = kItemFailed,
                               .withCostingRow = true});
}

}  // namespace report
