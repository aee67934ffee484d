// 附06 单价分析表（03表格式）: every quota row of the project costed as F5
// costs it, in whole yuan, under an item line per run of quota rows, and a
// total line.

#include <array>
#include <exception>
#include <string>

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

std::string FeeRate(double f, double d) {
  return d == 0 ? std::string() : calc::NumberText(vb::Int(f / d * 100000 + 0.50001) / 1000);
}

// Labour, material, machine, direct works and total of a row or a run.
using Costs = std::array<double, 5>;

void WriteLine(ui::Grid& g, int r, const Costs& k) {
  const double fee = k[4] - k[3];
  g.SetTextMatrix(r, 4, YuanText(k[0]));
  g.SetTextMatrix(r, 5, YuanText(k[1]));
  g.SetTextMatrix(r, 6, YuanText(k[2]));
  g.SetTextMatrix(r, 7, YuanText(k[3]));
  g.SetTextMatrix(r, 8, FeeRate(fee, k[3]));
  g.SetTextMatrix(r, 9, YuanText(fee));
  g.SetTextMatrix(r, 11, YuanText(k[4]));
  const double q = CellValue(g, r, 3);
  g.SetTextMatrix(r, 12, q == 0 ? std::string() : R2Text(k[4] / q));
}

void Put(ui::Grid& g, int r, int c, const std::string& text) {
  if (r >= g.Rows()) g.SetRows(r + 1);
  g.SetTextMatrix(r, c, text);
}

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
    int next = 2;
    for (int r = 1; r <= last; ++r) {
      if (CellValue(s, r, MainSheet::QuotaNo) <= 10000) continue;
      const int item = r - 1, h = next - 1;
      Costs run{};
      int c = r;
      for (;; ++c) {
        if (CellValue(s, c, MainSheet::QuotaNo) > 10000) {
          // The row as F5 costs it, multipliers included.
          CostQuotaRow(app, c);
          const Costs k{p.RowCostLabour, p.RowCostMaterial, p.RowCostMachine, p.RowCostDirectWorks,
                        p.RowCostTotal};
          for (size_t i = 0; i < run.size(); ++i) run[i] += k[i];
          Put(g, next, 0, s.TextMatrix(c, MainSheet::QuotaNo));
          g.SetTextMatrix(next, 1, vb::Trim(s.TextView(c, MainSheet::Name)));
          g.SetTextMatrix(next, 2, s.TextMatrix(c, MainSheet::Unit));
          g.SetTextMatrix(next, 3, s.TextMatrix(c, MainSheet::Quantity));
          WriteLine(g, next, k);
          g.SetTextMatrix(next, 13, "18");
          ++next;
        }
        if (c == last || CellValue(s, c + 1, MainSheet::QuotaNo) < 10000) break;
      }
      Put(g, h, 0, ItemNumber(s, item));
      g.SetTextMatrix(h, 1, s.TextMatrix(item, MainSheet::Name));
      g.SetTextMatrix(h, 2, s.TextMatrix(item, MainSheet::Unit));
      g.SetTextMatrix(h, 3, s.TextMatrix(item, MainSheet::Quantity));
      WriteLine(g, h, run);
      ++next;
      r = c;
    }
    g.SetRows(next);
    const int total = next - 1;
    for (int c = 0; c < 14; ++c) g.SetTextMatrix(total, c, "");
    g.SetTextMatrix(total, 1, "合计");
    g.SetTextMatrix(total, 2, "元");
    for (int c = 4; c <= 11; ++c) {
      double sum = 0;
      for (int r = 1; r < total; ++r)
        if (CellValue(g, r, 0) >= 10000) sum += CellValue(g, r, c);
      g.SetTextMatrix(total, c, calc::NumberText(sum));
    }
    g.SetTextMatrix(total, 8, FeeRate(CellValue(g, total, 9), CellValue(g, total, 7)));
    for (int r = 1; r < g.Rows(); ++r)
      for (int c = 3; c <= 11; ++c) g.SetTextMatrix(r, c, ZeroPassCell(g.TextMatrix(r, c), true));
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
