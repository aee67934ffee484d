// 附06 单价分析表（03表格式）: every quota row of the project costed as F5
// costs it, in whole yuan, under an item line per run of quota rows, and a
// total line.

#include <algorithm>
#include <array>
#include <exception>
#include <string>
#include <vector>

#include "common/app.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/to_integer.h"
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

using Line = std::array<std::string, 14>;

constexpr const char* kQuotaLine = "18";  // the hidden last cell of a quota row's line
constexpr int kTotal = 11;

// Labour, material, machine and direct works of a run, summed unrounded.
struct Sums {
  double labour = 0, material = 0, machine = 0, works = 0;
  RowAmount amount;  // the rows' amounts, as written and as shown
};

}  // namespace

bool xd26bg(frmdywj& w) {
  App& app = w.app();
  try {
    ResetReportTable(w);
    WriteTitle(w, "单 价 分 析 表", "单  价  分  析  表");
    ui::Grid& g = w.VSFlexGrid1.grid;
    const ui::Grid& s = app.MainSheet();
    g.SetRows(std::max(2, s.Rows()));
    g.SetCols(14);
    g.SetFixedRows(1);
    g.SetFixedCols(1);
    g.SetFontSize(9);
    g.SetRowHeight(0, 400);
    g.SetRowHeightMin(300);
    g.SetWordWrap(true);
    const char* heads[] = {
        "编号",       "项目名称",        "单位",   "工程量", "人工费", "材料费", "机械费",
        "工料机合计", "综合费费率（%）", "综合费", "摊销费", "合计",   "单价",   ""};
    for (int c = 0; c < 14; ++c) {
      g.SetTextMatrix(0, c, heads[c]);
      g.SetColWidth(c, c == 0 ? 900 : c == 1 ? 4500 : c == 13 ? 0 : 1200);
    }
    const ModPubVar& p = app.pub;
    const int last = s.Rows() - 1;
    // Each line in whole yuan as it is written: a quota line the sheet's
    // amount and unit price, an item line its quantity times its price as
    // shown, and what the item's line leaves over its quota lines a 尾差
    // line of its own, so that every item adds up and the total adds the
    // items.
    QuotaRowCosting costing(app);
    std::vector<Yuan03> items;
    int next = 1;
    auto put = [&](int r, Line& x) {
      ZeroPassFigures(x);
      PutLine(g, r, x);
    };
    for (int r = 1; r <= last; ++r) {
      if (CellValue(s, r, MainSheet::QuotaNo) <= 10000) continue;
      const int item = r - 1, head = next++;
      Sums run;
      std::vector<Yuan03> lines;
      int c = r;
      for (;; ++c) {
        if (CellValue(s, c, MainSheet::QuotaNo) > 10000) {
          // The row as F5 costs it, multipliers included.
          costing.Cost(c);
          const double q = CellValue(s, c, MainSheet::Quantity);
          const calc::SheetFigureTexts shown = calc::CostedSheetFigures(p, p.RowCostTotal, q);
          const calc::DirectWorksSplit split = calc::SplitDirectWorks(p);
          run.labour += split.labour;
          run.material += split.material;
          run.machine += split.machine;
          run.works += p.RowCostDirectWorks;
          const RowAmount amount = CostedRowAmount(p, p.RowCostTotal, q);
          run.amount.written += amount.written;
          run.amount.shown += amount.shown;
          lines.push_back(WholeYuan(split.labour, split.material, split.machine,
                                    p.RowCostDirectWorks, vb::Val(shown.amount)));
          Line x{s.TextMatrix(c, MainSheet::QuotaNo), vb::Trim(s.TextView(c, MainSheet::Name)),
                 s.TextMatrix(c, MainSheet::Unit), s.TextMatrix(c, MainSheet::Quantity)};
          Put03(x, lines.back(), kTotal);
          x[12] = shown.unitPrice;
          x[13] = kQuotaLine;
          put(next++, x);
        }
        if (c == last || CellValue(s, c + 1, MainSheet::QuotaNo) < 10000) break;
      }
      const double q = CellValue(s, item, MainSheet::Quantity);
      const ShownItem shown = ShownFigures(p, run.amount.shown, run.amount.written, q);
      items.push_back(WholeYuan(run.labour, run.material, run.machine, run.works, shown.amount));
      Line x{ItemNumber(s, item), s.TextMatrix(item, MainSheet::Name),
             s.TextMatrix(item, MainSheet::Unit), s.TextMatrix(item, MainSheet::Quantity)};
      Put03(x, items.back(), kTotal);
      x[12] = q == 0 ? std::string() : calc::NumberText(shown.price);
      put(head, x);
      if (const Yuan03 rest = Difference(items.back(), lines); !IsZero(rest)) {
        Line y{"", "尾差", "元", ""};
        Put03(y, rest, kTotal);
        y[8].clear();
        y[13] = kQuotaLine;
        put(next++, y);
      }
      r = c;
    }
    g.SetRows(next + 1);
    Line x{"", "合计", "元"};
    Put03(x, Total(items), kTotal);
    put(next, x);
    AlignItemTable(g);
    w.WritePageCaptions(1, vb::ToIntegerOr<int>(vb::Int((g.Rows() - 2) / 32.0), 0) + 1);
    return true;
  } catch (const ui::ScriptError&) {
    throw;
  } catch (const std::exception&) {
    app.host.MsgBox("单价分析表，请点击计算按钮后再预览或打印" + vb::Str(app.pub.CostingRow),
                    ui::MsgButtons::OK, ui::MsgIcon::Information, "问题提示");
    return false;
  }
}

}  // namespace report
