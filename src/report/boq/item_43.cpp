// 附16 单价分析表（03）: one item per sheet, per unit of the item, its fee
// lines leading to the unit price shown; 其他格式单价分析表 writes that price
// as a price per unit.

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

struct Table43 : PerUnitLines {
  int r = 2, n = 1, head = 0;
  double groups = 0;  // the group headings as printed

  // A group's heading; its figure, the sum of its lines, follows at Close.
  void Heading(const char* no, const char* name) {
    Close();
    head = r;
    Put(r, 0, no);
    Put(r, 1, name);
    Put(r, 3, "元");
    ++r;
    n = 1;
  }
  void Close() {
    if (head > 0) groups += SumLinesInto(g, head, head + 1, r);
    head = 0;
  }
  void Labels(int c) {
    Put(r, 0, "(" + PointForm(n) + ")");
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
      ++r, ++n;
      return;
    }
    for (const ItemCosting::Line& l : s.Lines(c, p.ResourceBudgetPrice[c])) {
      Labels(c);
      Put(r, 4, calc::NumberText(l.price));
      Put(r, 2, QuantityText(l.quantity / Q, 2, l.charged ? l.price : 0.0));
      // A quantity below zero is charged as the costing charges it.
      Put(r, 5, l.charged ? R2Text(l.quantity / Q * l.price) : "0");
      ++r, ++n;
    }
  }
  void Surcharge(int slot) {
    if (s.Quantity(9998) != 0 && s.resourceSums[slot] != 0) Line(9998, &s.resourceSums[slot]);
  }
};

void ResourcePart(Table43& t) {
  const ItemCosting& s = t.s;
  const auto& rs = s.resourceSums;
  t.Heading("1.1", "人工");
  for (int c = 1; c <= 9; ++c)
    if (s.Quantity(c) != 0) t.Line(c, c == 9 ? &rs[1] : nullptr);
  t.Surcharge(45);
  t.Heading("1.2", "材料费");
  for (int c = 10; c <= 999; ++c)
    if (c != 276 && c != 277 && s.Quantity(c) != 0)
      t.Line(c, c == 274 ? &rs[11] : c == 502 ? &rs[13] : nullptr);
  t.Surcharge(46);
  t.Heading("1.3", "机械使用费");
  for (int c = 1000; c <= 9999; ++c)
    if (c != 9998 && s.Quantity(c) != 0) t.Line(c, c == 9904 ? &rs[20] : nullptr);
  t.Surcharge(47);
  for (int c : {276, 277})
    if (s.Quantity(c) != 0) t.Line(c);
  t.Close();
}

// The fee lines down to 合计, the price shown in row 1 (its amount for an
// item without quantity): 直接工程费 its groups as printed, each fee what
// the costing charged, on its base, and what the lines leave of the price
// in a 尾差 line of its own.
std::vector<ItemFeeLine> FeeLines(const Table43& t, bool ticked) {
  const bool perUnit = vb::Val(t.g.TextView(1, 2)) != 0;
  const std::string closing = t.g.TextMatrix(1, perUnit ? 4 : 5);
  const ItemFeeBlock b = ItemFees(t.p, t.s, t.Q, Round2(t.groups), vb::Val(closing), ticked);
  std::vector<ItemFeeLine> lines{{"1", "直接工程费", "", "", R2Text(b.works)}};
  auto add = [&](const char* no, const char* name, const FeeFigure& f) {
    if (f.shown) lines.push_back({no, name, f.rate, f.base, R2Text(f.amount)});
  };
  add("2", "措 施 费", b.measures);
  add("3", "现场经费", b.site);
  lines.push_back({"(一)", "直 接 费", "", "", R2Text(b.direct)});
  add("(二)", "间 接 费", b.indirect);
  add("(三)", "利    润", b.profit);
  add("", "施工技术装备费", b.added);
  add("(四)", "其他费用", b.other);
  add("(五)", "税    金", b.tax);
  add("", "定额阶段系数", b.stage);
  add("", "尾    差", b.rest);
  lines.push_back({"", "合    计", "", "", closing});
  return lines;
}

}  // namespace

bool xd43bg1(frmdywj& w) {
  return ui::Trap(w.app().host, "在写入数据时出错，请再试试。", [&] {
    SetUpItemTable(w, {"序号", "项目名称", "数量", "单位", "单价", "合价", "备注"},
                   {900, 4500, 1000, 1200, 1400, 1500, 1000});
    ui::Grid& g = w.VSFlexGrid1.grid;
    const ui::Grid& sheet = w.app().MainSheet();
    // Nothing of the previous item may show under this one.
    w.Label4.SetCaption("");
    ItemCosting s;
    double v = 0;
    const int item = FindItemRow(w.app(), w.Combo9.Text());
    if (item > 0) {
      s = CostItem(w.app(), item);
      // The amount is the unit price shown times the quantity.
      v = WriteItemHead(g, w.app().pub, sheet, item, s);
      g.SetTextMatrix(1, 6, sheet.TextMatrix(item, MainSheet::Remark));
      w.Label4.SetCaption(s.quotaList);
      if (vb::Val(g.TextView(1, 5)) == 0) g.SetTextMatrix(1, 5, "");
    }
    Table43 t{{g, w.app().pub, s, v == 0 ? 1 : v}};
    if (item > 0) ResourcePart(t);
    const int r = item > 0 ? t.r : 0;
    const auto lines = FeeLines(t, w.Check11.Value() == 1);
    const int b = static_cast<int>(lines.size());
    g.SetRows(r <= 34 - b ? 34 : r <= 65 - b ? 66 : r + b);
    // The rate stands before the unit, the base after it; the remarks pass
    // as the figures do.
    WriteFeeBlock(g, lines, 2, 6);
    AlignItemTable(g);
    if (w.Check22.Value() == 1 && !vb::Trim(g.TextView(1, 4)).empty())
      g.SetTextMatrix(1, 4,
                      vb::Trim(vb::Format(vb::Val(g.TextView(1, 4)), "###0.00")) + "元/" +
                          vb::Trim(g.TextView(1, 3)));
    WriteItemSheet(w);
  });
}

bool xd43bg(frmdywj& w) {
  return PrepareItemReport(w, {.message = BuildFailedMessage("附表16")});
}

}  // namespace report
