// 附14 单价分析表（01）: one item per sheet, per unit of the item: direct
// cost, labour, material and machine lines, and six fee lines.

#include <string>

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

  void Subtotal(int row, const char* no, const char* name, double sum) {
    Put(row, 0, no);
    Put(row, 1, name);
    Put(row, 3, "元");
    Put(row, 5, PerUnit(sum));
  }
  // One line of code c; a slot gives a percentage line.
  void Line(int c, const double* slot = nullptr) {
    Put(r, 0, "[" + PointForm(p.ResourceExists[c]) + "]");
    Put(r, 1, p.ResourceName[c]);
    Put(r, 3, p.ResourceUnit[c]);
    Put(r, 4, calc::NumberText(p.ResourceBudgetPrice[c]));
    if (slot) {
      Put(r, 5, PerUnit(*slot));
      Put(r, 2, calc::NumberText(100 * vb::Val(g.TextView(r, 5))));
    } else {
      const bool machine = c >= 1000 || c == 276 || c == 277;
      const double perUnit = s.Quantity(c) / Q;
      Put(r, 2, QuantityText(perUnit, machine ? 2 : 3, p.ResourceBudgetPrice[c]));
      Put(r, 5, R2Text(perUnit * p.ResourceBudgetPrice[c]));
    }
    ++r;
  }
  void Surcharge(int slot) {
    if (s.Quantity(9998) != 0 && s.resourceSums[slot] != 0) Line(9998, &s.resourceSums[slot]);
  }
  const double* Slot(int c, int code, int slot) const {
    return c == code ? &s.resourceSums[slot] : nullptr;
  }
};

void Lines(Table41& t) {
  const ItemCosting& s = t.s;
  for (int c = 1; c <= 9; ++c)
    if (s.Quantity(c) != 0) t.Line(c, t.Slot(c, 9, 1));
  t.Surcharge(45);
  t.Subtotal(t.r++, "⑵", "材料费", s.material);
  for (int c = 10; c <= 999; ++c)
    if (c != 276 && c != 277 && s.Quantity(c) != 0)
      t.Line(c, c == 274 ? &s.resourceSums[11] : t.Slot(c, 502, 13));
  t.Surcharge(46);
  t.Subtotal(t.r++, "⑶", "机械使用费", s.machine);
  for (int c = 1000; c <= 10000; ++c)
    if (c != 9998 && s.Quantity(c) != 0) t.Line(c, t.Slot(c, 9904, 20));
  t.Surcharge(47);
  for (int c : {276, 277})
    if (s.Quantity(c) != 0) t.Line(c);
}

void FeeBlock(Table41& t, bool ticked) {
  const ItemCosting& s = t.s;
  const int N = t.g.Rows();
  const double dt = s.directTotal, ind = s.indirect, other = s.resourceSums[38];
  struct Line {
    const char* no;
    const char* name;
    std::string base, rate, amount;
  } lines[] = {
      {"1.2", "措 施 费", ticked ? t.PerUnit(s.directWorks) : "",
       ticked && s.directWorks != 0 ? RateText(s.measures, s.directWorks) : "",
       t.PerUnit(s.measures)},
      {"2", "间 接 费", ticked ? t.PerUnit(dt) : "", ticked && dt != 0 ? RateText(ind, dt) : "",
       t.PerUnit(ind)},
      {"3", "利    润", t.PerUnit(ind + dt), ind + dt != 0 ? RateText(s.profit, ind + dt) : "",
       t.PerUnit(s.profit)},
      {"4", "其他费用", "", "", t.PerUnit(other)},
      {"5", "税    金", t.PerUnit(ind + dt + s.profit + other), PointForm(t.p.TaxRate) + "(%)",
       t.PerUnit(s.tax)},
      {"6", "建筑安装工程费", "", "", t.PerUnit(s.total)},
  };
  for (int k = 0; k < 6; ++k) {
    const int r = N - 6 + k;
    t.Put(r, 0, lines[k].no);
    t.Put(r, 1, lines[k].name);
    t.Put(r, 2, lines[k].base);
    t.Put(r, 3, "元");
    t.Put(r, 4, lines[k].rate);
    t.Put(r, 5, lines[k].amount);
  }
}

}  // namespace

bool xd41bg1(frmdywj& w) {
  return ui::Trap(w.app().host, "在写入数据时出错，请再试试。", [&] {
    SetUpItemTable(w, {"代号", "工料机名称", "数量", "单位", "单价", "合计（元）", "备注"},
                   {900, 4500, 1000, 1200, 1400, 1500, 1000});
    ui::Grid& g = w.VSFlexGrid1.grid;
    const ui::Grid& sheet = w.app().MainSheet();
    ItemCosting s;
    double q = 0;
    const int item = FindItemRow(w.app(), w.Combo9.Text());
    if (item > 0) {
      s = CostItem(w.app(), item, true);
      q = WriteItemHead(g, sheet, item, s.total);
    }
    Table41 t{{g, w.app().pub, s, q == 0 ? 1 : q}};
    int j = 0;
    if (item > 0) {
      t.Subtotal(2, "1", "直接费", s.directTotal);
      t.Subtotal(3, "1.1", "直接工程费", s.directWorks);
      t.Subtotal(4, "⑴", "人工费", s.labour);
      Lines(t);
      j = t.r;
    }
    g.SetRows(j <= 28 ? 34 : j <= 60 ? 66 : j + 7);
    FeeBlock(t, w.Check11.Value() == 1);
    const int N = g.Rows();
    for (int r = 0; r < N; ++r)
      for (int c = 2; c <= 5; ++c)
        g.SetTextMatrix(r, c, ZeroPassCell(g.TextMatrix(r, c), !(c == 4 && r >= N - 6)));
    AlignItemTable(g);
    WriteItemSheet(w);
  });
}

bool xd41bg(frmdywj& w) {
  return PrepareItemReport(w, {.message = BuildFailedMessage("附表14")});
}

}  // namespace report
