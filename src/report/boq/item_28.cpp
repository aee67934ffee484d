// 附08 单价分析表（08表合计）: one item per sheet in totals for the whole
// item, its resources in one list by code and the fee lines below them.

#include <string>
#include <vector>

#include "common/app.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "project/calc_row.h"
#include "report/boq/item_costing.h"
#include "report/boq/item_reports.h"
#include "report/frmdywj.h"
#include "report/report_kit.h"

namespace report {

namespace {

// Writes the resource lines from row 2; returns the next free row.
int ResourceLines(ui::Grid& g, const ModPubVar& p, const ItemCosting& s) {
  int r = 2;
  for (int c = 1; c <= 10000; ++c) {
    const double q = s.Quantity(c);
    if (q == 0) continue;
    if (r >= g.Rows()) g.SetRows(r + 1);
    g.SetTextMatrix(r, 0, PointForm(p.ResourceExists[c]));
    g.SetTextMatrix(r, 1, p.ResourceName[c]);
    g.SetTextMatrix(r, 2, p.ResourceUnit[c]);
    if (c == 9 || c == 274 || c == 502 || c == 9904 || c == 9998) {
      g.SetTextMatrix(r, 5, R2Text(PercentageSum(s, c)));
      ++r;
      g.SetRows(r + 1);
      continue;
    }
    // A line for each price the code is charged at.
    const auto lines = s.Lines(c, p.ResourceBudgetPrice[c]);
    for (size_t k = 0; k < lines.size(); ++k) {
      const ItemCosting::Line& l = lines[k];
      if (k > 0) {
        g.SetTextMatrix(r, 0, PointForm(p.ResourceExists[c]));
        g.SetTextMatrix(r, 1, p.ResourceName[c]);
        g.SetTextMatrix(r, 2, p.ResourceUnit[c]);
      }
      g.SetTextMatrix(r, 3, calc::NumberText(Round3(l.quantity)));
      g.SetTextMatrix(r, 4, calc::NumberText(l.price));
      g.SetTextMatrix(r, 5, l.charged ? R2Text(l.price * l.quantity) : "0");
      ++r;
      g.SetRows(r + 1);
    }
  }
  return r;
}

struct FeeLine {
  const char* name;
  std::string rate, base, amount;
};

// The fee lines for the whole item down to 建筑安装工程费, its amount as the
// sheet has it. `works` is 工料机合计 as printed, the sum of the resource
// lines; each fee is what the costing charged, to the cent, and what the
// lines leave of the amount stands in a 尾差 line of its own.
std::vector<FeeLine> FeeLines(const ModPubVar& p, const ItemCosting& s, bool ticked, double works,
                              double amount) {
  const ItemFeeBlock b = ItemFees(p, s, 1, works, amount, ticked);
  std::vector<FeeLine> lines{{"工料机合计", "", "", R2Text(works)}};
  auto add = [&](const char* name, const FeeFigure& f) {
    if (f.shown) lines.push_back({name, f.rate, f.base, R2Text(f.amount)});
  };
  add("措 施 费", b.measures);
  add("现场经费", b.site);
  add("间 接 费", b.indirect);
  add("利    润", b.profit);
  add("施工技术装备费", b.added);
  add("其他费用", b.other);
  add("税    金", b.tax);
  add("定额阶段系数", b.stage);
  add("尾    差", b.rest);
  lines.push_back({"建筑安装工程费", "", "", R2Text(amount)});
  return lines;
}

void FeeBlock(ui::Grid& g, const std::vector<FeeLine>& lines) {
  const int N = g.Rows();
  const int b = static_cast<int>(lines.size());
  for (int k = 0; k < b; ++k) {
    const int r = N - b + k;
    const FeeLine& l = lines[static_cast<size_t>(k)];
    g.SetTextMatrix(r, 1, l.name);
    g.SetTextMatrix(r, 2, "元");
    g.SetTextMatrix(r, 3, l.rate);
    g.SetTextMatrix(r, 4, l.base);
    g.SetTextMatrix(r, 5, l.amount);
  }
}

// Leading zeros or the number formats of 格式化数据, then zero cells empty;
// the rate cells of the fee lines stay as written.
void CellPass(ui::Grid& g, bool format, int fees) {
  const int N = g.Rows();
  for (int r = 1; r < N; ++r)
    for (int c = 3; c <= 6; ++c) {
      if ((c == 3 && r >= N - fees + 1) || (r == 1 && c == 6)) continue;
      std::string t = g.TextMatrix(r, c);
      if (format)
        t = FormatText(t, c == 3 ? "##0.000" : "##0.00");
      else
        t = LeadingZero(t);
      g.SetTextMatrix(r, c, EmptyIfZero(t));
    }
}

}  // namespace

bool xd28bg81(frmdywj& w) {
  return ui::Trap(w.app().host, "在写入数据时出错，请再试试。", [&] {
    SetUpItemTable(w, {"代号", "工料机名称", "单位", "数量", "单价", "合计（元）", "备注"},
                   {900, 4500, 1000, 1200, 1400, 1500, 1000});
    ui::Grid& g = w.VSFlexGrid1.grid;
    const ui::Grid& sheet = w.app().MainSheet();
    const ModPubVar& p = w.app().pub;
    ItemCosting s;
    int n = 2;
    double works = 0;
    ShownItem shown;
    if (const int item = FindItemRow(w.app(), w.Combo9.Text()); item > 0) {
      s = CostItem(w.app(), item);
      g.SetTextMatrix(1, 0, ItemNumber(sheet, item));
      g.SetTextMatrix(1, 1, sheet.TextMatrix(item, MainSheet::Name));
      g.SetTextMatrix(1, 2, sheet.TextMatrix(item, MainSheet::Unit));
      g.SetTextMatrix(1, 3, sheet.TextMatrix(item, MainSheet::Quantity));
      const double q = vb::Val(g.TextView(1, 3));
      shown = ShownFigures(p, s, q);
      g.SetTextMatrix(1, 5, R2Text(shown.amount));
      g.SetTextMatrix(1, 4, q == 0 ? "" : calc::NumberText(shown.price));
      g.SetCellBackColor(1, 1, 1, 6, kItemRowColour);
      n = ResourceLines(g, p, s);
      for (int r = 2; r < n; ++r) works += vb::Val(g.TextView(r, 5));
    }
    const auto lines = FeeLines(p, s, w.Check11.Value() == 1, Round2(works), Round2(shown.amount));
    const int b = static_cast<int>(lines.size());
    g.SetRows(n <= 34 - b ? 34 : n <= 66 - b ? 66 : n + b + 1);
    FeeBlock(g, lines);
    CellPass(g, w.Check19.Value() == 1, b);
    AlignItemTable(g);
    WriteItemSheet(w);
  });
}

bool xd28bg(frmdywj& w) {
  return PrepareItemReport(w, {.skipUnitPriceRows = false,
                               .message = "单价分析表08，请点击计算按钮后再预览或打印",
                               .withCostingRow = true});
}

}  // namespace report
