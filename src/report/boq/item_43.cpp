// 附16 单价分析表（03）: one item per sheet, per unit of the item, its fee
// lines leading to the unit price shown; 其他格式单价分析表 writes that price
// as a price per unit.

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

struct Table43 : PerUnitLines {
  int r = 2, n = 1;

  void Heading(const char* no, const char* name, double sum) {
    Put(r, 0, no);
    Put(r, 1, name);
    Put(r, 3, "元");
    Put(r, 5, PerUnit(sum));
    ++r;
    n = 1;
  }
  void Line(int c, const double* slot = nullptr, bool machine = false) {
    Put(r, 0, "(" + PointForm(n) + ")");
    Put(r, 1, p.ResourceName[c]);
    Put(r, 3, p.ResourceUnit[c]);
    Put(r, 4, calc::NumberText(p.ResourceBudgetPrice[c]));
    if (slot) {
      Put(r, 5, PerUnit(*slot));
      Put(r, 2, calc::NumberText(100 * vb::Val(g.TextView(r, 5))));
    } else {
      Put(r, 2, QuantityText(s.Quantity(c) / Q, 2, p.ResourceBudgetPrice[c]));
      Put(r, 5, R2Text(s.Quantity(c) / Q * p.ResourceBudgetPrice[c]));
    }
    // A machine given back shows no price and no amount.
    if (machine && s.Quantity(c) < 0) {
      Put(r, 4, "0");
      Put(r, 5, "0");
    }
    ++r, ++n;
  }
  void Surcharge(int slot) {
    if (s.Quantity(9998) != 0 && s.resourceSums[slot] != 0) Line(9998, &s.resourceSums[slot]);
  }
};

void ResourcePart(Table43& t) {
  const ItemCosting& s = t.s;
  const auto& rs = s.resourceSums;
  t.Heading("1.1", "人工", s.labour);
  for (int c = 1; c <= 9; ++c)
    if (s.Quantity(c) != 0) t.Line(c, c == 9 ? &rs[1] : nullptr);
  t.Surcharge(45);
  t.Heading("1.2", "材料费", s.material);
  for (int c = 10; c <= 999; ++c)
    if (c != 276 && c != 277 && s.Quantity(c) != 0)
      t.Line(c, c == 274 ? &rs[11] : c == 502 ? &rs[13] : nullptr);
  t.Surcharge(46);
  t.Heading("1.3", "机械使用费", s.machine);
  for (int c = 1000; c <= 9999; ++c)
    if (c != 9998 && s.Quantity(c) != 0) t.Line(c, c == 9904 ? &rs[20] : nullptr, true);
  t.Surcharge(47);
  for (int c : {276, 277})
    if (s.Quantity(c) != 0) t.Line(c, nullptr, true);
}

void FeeBlock(Table43& t, bool ticked) {
  const ItemCosting& s = t.s;
  ui::Grid& g = t.g;
  const int N = g.Rows();
  const double dt = s.directTotal, ind = s.indirect, other = s.resourceSums[38];
  // The indirect cost takes up the difference between the costed total and
  // the amount shown, so that the lines add up to that amount.
  const double indShown = ind - s.total + vb::Val(g.TextView(1, 5));
  auto line = [&](int k, const char* no, const char* name, const std::string& rate,
                  const std::string& base, const std::string& amount) {
    const int r = N - 9 + k;
    t.Put(r, 0, no);
    t.Put(r, 1, name);
    t.Put(r, 2, rate);
    t.Put(r, 3, "元");
    t.Put(r, 4, base);
    t.Put(r, 5, amount);
  };
  line(1, "1", "直接工程费", "", "", t.PerUnit(s.directWorks));
  line(2, "2", "措 施 费", ticked && s.directWorks != 0 ? RateText(s.measures, s.directWorks) : "",
       ticked ? t.PerUnit(s.directWorks) : "", t.PerUnit(s.measures));
  line(3, "(一)", "直 接 费", "", "", t.PerUnit(dt));
  line(4, "(二)", "间 接 费", "", ticked ? t.PerUnit(dt) : "",
       indShown == 0 ? "" : t.PerUnit(indShown));
  if (ticked && dt != 0)
    g.SetTextMatrix(N - 5, 2, RateText(vb::Val(g.TextView(N - 5, 5)), dt / t.Q));
  line(5, "(三)", "利    润", ind + dt != 0 ? RateText(s.profit, ind + dt) : "",
       t.PerUnit(ind + dt), t.PerUnit(s.profit));
  line(6, "(四)", "其他费用", "", "", t.PerUnit(other));
  line(7, "(五)", "税    金", PointForm(t.p.TaxRate) + "(%)",
       t.PerUnit(ind + dt + s.profit + other), t.PerUnit(s.tax));
  const bool perUnit = vb::Val(g.TextView(1, 2)) != 0;
  line(8, "", "合    计", "", "", g.TextMatrix(1, perUnit ? 4 : 5));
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
      s = CostItem(w.app(), item, false);
      v = WriteItemHead(g, sheet, item, s.total);
      g.SetTextMatrix(1, 6, sheet.TextMatrix(item, MainSheet::Remark));
      w.Label4.SetCaption(s.quotaList);
      // The amount is the unit price shown times the quantity.
      g.SetTextMatrix(1, 5, R2Text(vb::Val(g.TextView(1, 4)) * v));
      if (vb::Val(g.TextView(1, 5)) == 0)
        g.SetTextMatrix(1, 5, s.total != 0 ? R2Text(s.total) : "");
    }
    Table43 t{{g, w.app().pub, s, v == 0 ? 1 : v}};
    if (item > 0) ResourcePart(t);
    const int r = item > 0 ? t.r : 0;
    g.SetRows(r <= 26 ? 34 : r <= 57 ? 66 : r + 8);
    FeeBlock(t, w.Check11.Value() == 1);
    const int N = g.Rows();
    for (int row = 0; row < N; ++row)
      for (int c = 2; c <= 6; ++c) {
        if (row == 1 && c == 6) continue;
        const bool rate = c == 2 && row >= N - 8;
        g.SetTextMatrix(row, c, ZeroPassCell(g.TextMatrix(row, c), !rate));
      }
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
