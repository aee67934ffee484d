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

using Line = std::array<std::string, 13>;

// Cells 4 to 7, then 11, 10, 9, 8, each from the cells written before it;
// cell 3 holds the quantity.
void Figures(Line& x, const Costs& k, bool item) {
  for (size_t i = 0; i < 4; ++i) x[4 + i] = YuanText(k[i]);
  const double q = vb::Val(x[3]);
  x[11] = q == 0 ? std::string() : R2Text(k[4] / q);
  std::string amount = YuanText(vb::Val(x[11]) * q);
  if (item && vb::Val(amount) == 0 && k[4] != 0) amount = YuanText(k[4]);
  x[10] = std::move(amount);
  x[9] = calc::NumberText(vb::Val(x[10]) - vb::Val(x[7]));
  const double d = vb::Val(x[7]);
  x[8] = d == 0 ? std::string()
                : calc::NumberText(vb::Int(vb::Val(x[9]) / d * 100000 + 0.50001) / 1000);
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
    // Each line is written whole and cleaned up as it goes.
    QuotaRowCosting costing(app);
    Line x;
    for (int c = item; c <= last; ++c) {
      if (CellValue(s, c, MainSheet::QuotaNo) > 10000) {
        costing.Cost(c);
        // The row's amount as F5 writes it: under amounts from rounded unit
        // prices, that price times the quantity.
        const double amount = vb::Val(
            calc::CostedAmountText(p, p.RowCostTotal, CellValue(s, c, MainSheet::Quantity)));
        const Costs k{p.RowCostLabour, p.RowCostMaterial, p.RowCostMachine, p.RowCostDirectWorks,
                      amount};
        x = {s.TextMatrix(c, MainSheet::QuotaNo), vb::Trim(s.TextView(c, MainSheet::Name)),
             s.TextMatrix(c, MainSheet::Unit), s.TextMatrix(c, MainSheet::Quantity)};
        Figures(x, k, false);
        ZeroPassFigures(x);
        PutLine(g, next, x);
        ++next;
        for (size_t i = 0; i < sums.size(); ++i) sums[i] += k[i];
      }
      if (c == last || CellValue(s, c + 1, MainSheet::QuotaNo) < 10000) break;
    }
    g.SetCellBackColor(1, 1, 1, 11, kItemRowColour);
    x = {ItemNumber(s, item), s.TextMatrix(item, MainSheet::Name),
         s.TextMatrix(item, MainSheet::Unit), s.TextMatrix(item, MainSheet::Quantity)};
    Figures(x, sums, true);
    ZeroPassFigures(x);
    PutLine(g, 1, x);
  }
  g.SetRows(next);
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
