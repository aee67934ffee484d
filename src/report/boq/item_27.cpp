// 附07 单价分析表（03表分项）: one item per sheet, its quota rows in whole
// yuan under the item's line, the item's amount its quantity times its unit
// price shown, and what that leaves over the quota rows in a 尾差 line.

#include <array>
#include <exception>
#include <string>
#include <vector>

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

using Line = std::array<std::string, 13>;

constexpr int kTotal = 10;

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
    const int last = s.Rows() - 1;
    // Each line in whole yuan as it is written: a quota line the sheet's
    // amount and unit price, the item's line its quantity times its price
    // as shown, and what that leaves over the quota lines a 尾差 line.
    QuotaRowCosting costing(app);
    double labour = 0, material = 0, machine = 0, works = 0;
    RowAmount amount;  // the rows' amounts, as written and as shown
    std::vector<Yuan03> lines;
    for (int c = item; c <= last; ++c) {
      if (CellValue(s, c, MainSheet::QuotaNo) > 10000) {
        costing.Cost(c);
        const double q = CellValue(s, c, MainSheet::Quantity);
        const calc::SheetFigureTexts shown = calc::CostedSheetFigures(p, p.RowCostTotal, q);
        const calc::DirectWorksSplit split = calc::SplitDirectWorks(p);
        labour += split.labour;
        material += split.material;
        machine += split.machine;
        works += p.RowCostDirectWorks;
        const RowAmount written = CostedRowAmount(p, p.RowCostTotal, q);
        amount.written += written.written;
        amount.shown += written.shown;
        lines.push_back(WholeYuan(split.labour, split.material, split.machine, p.RowCostDirectWorks,
                                  vb::Val(shown.amount)));
        Line x{s.TextMatrix(c, MainSheet::QuotaNo), vb::Trim(s.TextView(c, MainSheet::Name)),
               s.TextMatrix(c, MainSheet::Unit), s.TextMatrix(c, MainSheet::Quantity)};
        Put03(x, lines.back(), kTotal);
        x[11] = shown.unitPrice;
        ZeroPassFigures(x);
        PutLine(g, next++, x);
      }
      if (c == last || CellValue(s, c + 1, MainSheet::QuotaNo) < 10000) break;
    }
    const double q = CellValue(s, item, MainSheet::Quantity);
    const ShownItem shown = ShownFigures(p, amount.shown, amount.written, q);
    const Yuan03 whole = WholeYuan(labour, material, machine, works, shown.amount);
    if (const Yuan03 rest = Difference(whole, lines); !IsZero(rest)) {
      Line y{"", "尾差", "元", ""};
      Put03(y, rest, kTotal);
      y[8].clear();
      ZeroPassFigures(y);
      PutLine(g, next++, y);
    }
    g.SetCellBackColor(1, 1, 1, 11, kItemRowColour);
    Line x{ItemNumber(s, item), s.TextMatrix(item, MainSheet::Name),
           s.TextMatrix(item, MainSheet::Unit), s.TextMatrix(item, MainSheet::Quantity)};
    Put03(x, whole, kTotal);
    x[11] = q == 0 ? std::string() : calc::NumberText(shown.price);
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
