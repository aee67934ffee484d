// 附14 单价分析表（01）: one item per sheet, per unit of the item: direct
// cost, labour, material and machine lines, and six fee lines.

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

struct Table41 : PerUnitLines {
  int r = 5;

  // A heading; its figure is written when its lines are.
  void Subtotal(int row, const char* no, const char* name) {
    Put(row, 0, no);
    Put(row, 1, name);
    Put(row, 3, "元");
  }
  void Labels(int c) {
    Put(r, 0, "[" + PointForm(p.ResourceExists[c]) + "]");
    Put(r, 1, p.ResourceName[c]);
    Put(r, 3, p.ResourceUnit[c]);
  }
  // The lines of code c, one for each price it is charged at; a slot gives
  // a percentage line.
  void Line(int c, const double* slot = nullptr) {
    if (slot) {
      Labels(c);
      Put(r, 4, calc::NumberText(p.ResourceBudgetPrice[c]));
      Put(r, 5, PerUnit(*slot));
      Put(r, 2, calc::NumberText(100 * vb::Val(g.TextView(r, 5))));
      ++r;
      return;
    }
    const bool machine = c >= 1000 || c == 276 || c == 277;
    for (const ItemCosting::Line& l : s.Lines(c, p.ResourceBudgetPrice[c])) {
      Labels(c);
      Put(r, 4, calc::NumberText(l.price));
      Put(r, 2, QuantityText(l.quantity / Q, machine ? 2 : 3, l.charged ? l.price : 0.0));
      Put(r, 5, l.charged ? R2Text(l.quantity / Q * l.price) : "0");
      ++r;
    }
  }
  void Surcharge(int slot) {
    if (s.Quantity(9998) != 0 && s.resourceSums[slot] != 0) Line(9998, &s.resourceSums[slot]);
  }
  const double* Slot(int c, int code, int slot) const {
    return c == code ? &s.resourceSums[slot] : nullptr;
  }
};

// The lines of the three groups under their headings, each heading the sum
// of its lines; returns the sum of the headings, 直接工程费 as printed.
double Lines(Table41& t) {
  const ItemCosting& s = t.s;
  t.Subtotal(4, "⑴", "人工费");
  for (int c = 1; c <= 9; ++c)
    if (s.Quantity(c) != 0) t.Line(c, t.Slot(c, 9, 1));
  t.Surcharge(45);
  double works = SumLinesInto(t.g, 4, 5, t.r);
  int head = t.r;
  t.Subtotal(t.r++, "⑵", "材料费");
  for (int c = 10; c <= 999; ++c)
    if (c != 276 && c != 277 && s.Quantity(c) != 0)
      t.Line(c, c == 274 ? &s.resourceSums[11] : t.Slot(c, 502, 13));
  t.Surcharge(46);
  works += SumLinesInto(t.g, head, head + 1, t.r);
  head = t.r;
  t.Subtotal(t.r++, "⑶", "机械使用费");
  for (int c = 1000; c <= 10000; ++c)
    if (c != 9998 && s.Quantity(c) != 0) t.Line(c, t.Slot(c, 9904, 20));
  t.Surcharge(47);
  for (int c : {276, 277})
    if (s.Quantity(c) != 0) t.Line(c);
  works += SumLinesInto(t.g, head, head + 1, t.r);
  return Round2(works);
}

// The fee lines down to 建筑安装工程费, the item's price as the sheet shows
// it: each fee what the costing charged, on its base, and what the lines
// leave of the price in a 尾差 line of its own.
std::vector<ItemFeeLine> FeeLines(const ItemFeeBlock& b) {
  std::vector<ItemFeeLine> lines;
  auto add = [&](const char* no, const char* name, const FeeFigure& f) {
    if (f.shown) lines.push_back({no, name, f.rate, f.base, R2Text(f.amount)});
  };
  add("1.2", "措 施 费", b.measures);
  add("1.3", "现场经费", b.site);
  add("2", "间 接 费", b.indirect);
  add("3", "利    润", b.profit);
  add("", "施工技术装备费", b.added);
  add("4", "其他费用", b.other);
  add("5", "税    金", b.tax);
  add("", "定额阶段系数", b.stage);
  add("", "尾    差", b.rest);
  lines.push_back({"6", "建筑安装工程费", "", "", R2Text(b.closing)});
  return lines;
}

}  // namespace

bool xd41bg1(frmdywj& w) {
  return ui::Trap(w.app().host, "在写入数据时出错，请再试试。", [&] {
    SetUpItemTable(w, {"代号", "工料机名称", "数量", "单位", "单价", "合计（元）", "备注"},
                   {900, 4500, 1000, 1200, 1400, 1500, 1000});
    ui::Grid& g = w.VSFlexGrid1.grid;
    const ui::Grid& sheet = w.app().MainSheet();
    const ModPubVar& p = w.app().pub;
    ItemCosting s;
    double q = 0;
    const int item = FindItemRow(w.app(), w.Combo9.Text());
    if (item > 0) {
      s = CostItem(w.app(), item);
      q = WriteItemHead(g, p, sheet, item, s);
    }
    Table41 t{{g, p, s, q == 0 ? 1 : q}};
    int j = 0;
    double works = 0;
    if (item > 0) {
      t.Subtotal(2, "1", "直接费");
      t.Subtotal(3, "1.1", "直接工程费");
      works = Lines(t);
      j = t.r;
    }
    const ItemFeeBlock fees =
        ItemFees(p, s, t.Q, works, ShownPrice(p, s, q), w.Check11.Value() == 1);
    if (item > 0) {
      // 直接费 is 直接工程费 and its fees as printed.
      t.Put(3, 5, R2Text(works));
      t.Put(2, 5, R2Text(fees.direct));
    }
    const auto lines = FeeLines(fees);
    const int b = static_cast<int>(lines.size());
    g.SetRows(j <= 34 - b ? 34 : j <= 66 - b ? 66 : j + b + 1);
    // The base stands before the unit, the rate after it.
    WriteFeeBlock(g, lines, 4, 5);
    AlignItemTable(g);
    WriteItemSheet(w);
  });
}

bool xd41bg(frmdywj& w) {
  return PrepareItemReport(w, {.message = BuildFailedMessage("附表14")});
}

}  // namespace report
