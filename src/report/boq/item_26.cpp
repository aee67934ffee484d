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

std::string FeeRate(double f, double d) {
  return d == 0 ? std::string() : calc::NumberText(vb::Int(f / d * 100000 + 0.50001) / 1000);
}

// Labour, material, machine, direct works and total of a row or a run.
using Costs = std::array<double, 5>;
using Line = std::array<std::string, 14>;

// Cells 4 to 12 from the costs; cell 3 holds the quantity.
void Figures(Line& x, const Costs& k) {
  const double fee = k[4] - k[3];
  x[4] = YuanText(k[0]);
  x[5] = YuanText(k[1]);
  x[6] = YuanText(k[2]);
  x[7] = YuanText(k[3]);
  x[8] = FeeRate(fee, k[3]);
  x[9] = YuanText(fee);
  x[11] = YuanText(k[4]);
  const double q = vb::Val(x[3]);
  x[12] = q == 0 ? std::string() : R2Text(k[4] / q);
}

// What the total line adds up of a line: its figures as written, before the
// clean-up, when it shows a quota row. (An item's joined number, 1, 10 and
// 10, can read 10000 or more as a quota's does: its line is no quota line.)
struct Addend {
  bool counted = false;
  std::array<double, 8> figures{};  // cells 4 to 11
};

constexpr const char* kQuotaLine = "18";  // the hidden last cell of a quota row's line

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
    // Lines are written whole, cleaned up as they go; what the total adds is
    // kept by table row so that it is summed in the table's order.
    std::vector<Addend> addends(static_cast<size_t>(std::max(2, s.Rows())));
    auto put = [&](int r, Line& x) {
      if (static_cast<size_t>(r) >= addends.size()) addends.resize(static_cast<size_t>(r) + 1);
      Addend& a = addends[static_cast<size_t>(r)];
      a.counted = x[13] == kQuotaLine;
      if (a.counted)
        for (size_t c = 4; c <= 11; ++c) a.figures[c - 4] = vb::Val(x[c]);
      ZeroPassFigures(x);
      PutLine(g, r, x);
    };
    QuotaRowCosting costing(app);
    Line x;
    int next = 2;
    for (int r = 1; r <= last; ++r) {
      if (CellValue(s, r, MainSheet::QuotaNo) <= 10000) continue;
      const int item = r - 1, h = next - 1;
      Costs run{};
      double linesYuan = 0;  // the quota lines' 合计 as printed
      int c = r;
      for (;; ++c) {
        if (CellValue(s, c, MainSheet::QuotaNo) > 10000) {
          // The row as F5 costs it, multipliers included.
          costing.Cost(c);
          // The row's amount as F5 writes it: under amounts from rounded unit
          // prices, that price times the quantity.
          const double amount = vb::Val(
              calc::CostedAmountText(p, p.RowCostTotal, CellValue(s, c, MainSheet::Quantity)));
          const Costs k{p.RowCostLabour, p.RowCostMaterial, p.RowCostMachine, p.RowCostDirectWorks,
                        amount};
          for (size_t i = 0; i < run.size(); ++i) run[i] += k[i];
          linesYuan += RoundYuan(amount);
          x = {s.TextMatrix(c, MainSheet::QuotaNo), vb::Trim(s.TextView(c, MainSheet::Name)),
               s.TextMatrix(c, MainSheet::Unit), s.TextMatrix(c, MainSheet::Quantity)};
          Figures(x, k);
          x[13] = kQuotaLine;
          put(next, x);
          ++next;
        }
        if (c == last || CellValue(s, c + 1, MainSheet::QuotaNo) < 10000) break;
      }
      x = {ItemNumber(s, item), s.TextMatrix(item, MainSheet::Name),
           s.TextMatrix(item, MainSheet::Unit), s.TextMatrix(item, MainSheet::Quantity)};
      Figures(x, run);
      // A bill's item is priced at its quantity times its unit price, as
      // the sheet shows it; what that leaves over its quota lines stands
      // in a 尾差 line, which the total adds with them.
      if (p.ProjectKind == 3) {
        const double itemYuan = RoundYuan(CellValue(s, item, MainSheet::Amount));
        x[11] = calc::NumberText(itemYuan);
        if (CellValue(s, item, MainSheet::Quantity) != 0)
          x[12] = R2Text(CellValue(s, item, MainSheet::UnitPrice));
        if (itemYuan != linesYuan) {
          Line y{"", "尾差", "元"};
          y[11] = calc::NumberText(itemYuan - linesYuan);
          y[13] = kQuotaLine;
          put(next, y);
          ++next;
        }
      }
      put(h, x);
      ++next;
      r = c;
    }
    g.SetRows(next);
    const int total = next - 1;
    std::array<double, 8> sums{};
    for (int r = 1; r < total; ++r) {
      const Addend& a = addends[static_cast<size_t>(r)];
      if (a.counted)
        for (size_t i = 0; i < sums.size(); ++i) sums[i] += a.figures[i];
    }
    x = {"", "合计", "元"};
    for (size_t c = 4; c <= 11; ++c) x[c] = calc::NumberText(sums[c - 4]);
    x[8] = FeeRate(vb::Val(x[9]), vb::Val(x[7]));
    ZeroPassFigures(x);
    PutLine(g, total, x);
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
