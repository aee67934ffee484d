// 附15 单价分析表（02）: one item per sheet, analysed per unit of the item in
// one of three forms chosen by the variant list.

#include <exception>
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

constexpr const char* kWriteFailed = "在写入数据时出错，请再试试。";

// What a variant reads: the table with row 1 written, and the item.
struct Item42 {
  frmdywj& w;
  ui::Grid& g;
  const ItemCosting& s;
  double Q;     // the item quantity, 1 when 0
  bool ticked;  // 计算直接间接费费率

  const ModPubVar& p() const { return w.app().pub; }
  std::string PerUnit(double sum) const { return R2Text(sum / Q); }
  // Grows the table when an item has more lines than it holds.
  void Put(int r, int c, const std::string& text) {
    if (r >= g.Rows()) g.SetRows(r + 1);
    g.SetTextMatrix(r, c, text);
  }
  void PutRow(int r, std::initializer_list<std::pair<int, std::string>> cells) {
    for (const auto& [c, text] : cells) Put(r, c, text);
  }
  double Price(int c) const { return p().ResourceBudgetPrice[c]; }
  std::string Code(int c) const { return PointForm(p().ResourceExists[c]); }
  // Quantity, price and amount columns of a resource line.
  void Figures(int r, int c, int priceCol, int qtyCol) {
    Put(r, priceCol, calc::NumberText(Price(c)));
    Put(r, qtyCol, QuantityText(s.Quantity(c) / Q, 2, Price(c)));
    Put(r, 5, R2Text(s.Quantity(c) / Q * Price(c)));
  }
  // The amount from a slot sum, the quantity cell 100 times the amount shown.
  void Percentage(int r, double slot, int qtyCol) {
    Put(r, 5, PerUnit(slot));
    Put(r, qtyCol, calc::NumberText(100 * vb::Val(g.TextView(r, 5))));
  }
  void NoPriceWhenNegative(int r, int c, int priceCol) {
    if (s.Quantity(c) < 0) {
      Put(r, priceCol, "0");
      Put(r, 5, "0");
    }
  }
  // Sizes the table from the first free row and returns its row count.
  int Size(int r, int small, int large, int extra) {
    const int rows = r <= small ? 34 : r <= large ? 66 : r + extra;
    g.SetRows(rows);
    return rows;
  }
  // The clean-up: zero cells empty, leading zeros, except the rate cells of
  // the fee block and row 1's remark.
  void ZeroPass(int firstRow, int fromCol, int feeRows, int rateCol) {
    const int rows = g.Rows();
    for (int r = firstRow; r < rows; ++r)
      for (int c = fromCol; c < g.Cols(); ++c) {
        if (r == 1 && c == 6) continue;
        const bool rate = r >= rows - feeRows && c == rateCol;
        g.SetTextMatrix(r, c, ZeroPassCell(g.TextMatrix(r, c), !rate));
      }
  }
  // Row 1's unit price as "12.30元/m3".
  void UnitPriceText() {
    const std::string price = g.TextMatrix(1, 3);
    if (price.empty()) return;
    g.SetTextMatrix(
        1, 3, vb::Trim(vb::Format(vb::Val(price), "###0.00")) + "元/" + vb::Trim(g.TextView(1, 2)));
  }
};

bool IsPercentageCode(int c) {
  return c == 9 || c == 274 || c == 502 || c == 9904 || c == 9998;
}

// ---- default variant ----

void Xd42bgmr(Item42& t) {
  const ItemCosting& s = t.s;
  int r = 2, n = 1;
  auto line = [&](int c, bool percentage, double slot) {
    t.PutRow(r, {{0, PointForm(n)},
                 {1, "(" + t.Code(c) + ") " + t.p().ResourceName[c]},
                 {2, t.p().ResourceUnit[c]}});
    t.Figures(r, c, 3, 4);
    if (percentage) t.Percentage(r, slot, 4);
  };
  auto group = [&](int row, const char* numeral, const char* name, double sum) {
    t.PutRow(row, {{0, numeral}, {1, name}, {2, "元"}, {5, t.PerUnit(sum)}});
  };
  auto surcharge = [&](int slot) {
    if (s.Quantity(9998) == 0 || s.resourceSums[slot] == 0) return false;
    line(9998, true, s.resourceSums[slot]);
    ++r;
    return true;
  };
  group(2, "一", "人工", s.labour);
  r = 3;
  for (int c = 1; c <= 9; ++c) {
    if (s.Quantity(c) == 0) continue;
    line(c, c == 9, PercentageSum(s, c));
    ++r, ++n;
  }
  surcharge(45);
  group(r + 1, "二", "材料费", s.material);
  r += 2, n = 1;
  for (int c = 10; c <= 999; ++c) {
    if (c == 276 || c == 277 || s.Quantity(c) == 0) continue;
    line(c, c == 274 || c == 502, PercentageSum(s, c));
    ++r, ++n;
  }
  surcharge(46);
  group(r + 1, "三", "机械使用费", s.machine);
  r += 2, n = 1;
  for (int c = 1000; c <= 9999; ++c) {
    if (c == 9998 || s.Quantity(c) == 0) continue;
    line(c, c == 9904, PercentageSum(s, c));
    t.NoPriceWhenNegative(r, c, 3);
    ++r, ++n;
  }
  if (surcharge(47)) ++n;
  for (int c : {276, 277}) {
    if (s.Quantity(c) == 0) continue;
    line(c, false, 0);
    t.NoPriceWhenNegative(r, c, 3);
    ++r, ++n;
  }
  const int N = t.Size(r, 25, 57, 9);
  const double Q = t.Q;
  const double dt = s.directTotal, ind = s.indirect;
  t.PutRow(N - 9, {{0, "四"}, {1, "费    用"}});
  t.PutRow(N - 8,
           {{0, "1"}, {1, "直接工程费(工料机合计)"}, {2, "元"}, {5, t.PerUnit(s.directWorks)}});
  t.PutRow(N - 7, {{0, "2"},
                   {1, "措 施 费"},
                   {2, "元"},
                   {3, t.ticked ? t.PerUnit(s.directWorks) : ""},
                   {4, t.ticked && s.directWorks != 0 ? RateText(s.measures, s.directWorks) : ""},
                   {5, t.PerUnit(s.measures)}});
  t.PutRow(N - 6, {{0, "4"}, {1, "直 接 费"}, {2, "元"}, {5, t.PerUnit(dt)}});
  t.PutRow(N - 5, {{0, "5"},
                   {1, "间 接 费"},
                   {2, "元"},
                   {3, t.ticked ? t.PerUnit(dt) : ""},
                   {4, t.ticked && dt != 0 ? RateText(ind, dt) : ""},
                   {5, t.PerUnit(ind)}});
  t.PutRow(N - 4, {{0, "6"},
                   {1, "利    润"},
                   {2, "元"},
                   {3, t.PerUnit(dt + ind)},
                   {4, dt + ind != 0 ? RateText(s.profit, dt + ind) : ""},
                   {5, t.PerUnit(s.profit)}});
  t.PutRow(N - 3,
           {{0, "7"}, {1, "其他费用"}, {2, "元"}, {4, ""}, {5, t.PerUnit(s.resourceSums[38])}});
  t.PutRow(N - 2, {{0, "8"},
                   {1, "税    金"},
                   {2, "元"},
                   {3, t.PerUnit(dt + ind + s.profit + s.resourceSums[38])},
                   {4, PointForm(t.p().TaxRate) + "(%)"},
                   {5, t.PerUnit(s.tax)}});
  t.PutRow(N - 1, {{0, "五"}, {1, "建筑安装工程费"}, {2, "元"}, {5, R2Text(s.total / Q)}});
  t.ZeroPass(1, 3, 9, 4);
  AlignItemTable(t.g);
}

// ---- variants 1 and 2 ----

void VariantHead(Item42& t) {
  const char* heads[] = {"编号", "名称及规格", "单位", "单价(元)", "数量", "合价(元)", "备注"};
  for (int c = 0; c < 7; ++c) t.g.SetTextMatrix(0, c, heads[c]);
  t.PutRow(2, {{0, "1"}, {1, "直接费"}, {2, "元"}, {5, t.PerUnit(t.s.directTotal)}});
  t.PutRow(3, {{0, "1.1"}, {1, "直接工程费"}, {2, "元"}, {5, t.PerUnit(t.s.directWorks)}});
}

// The seven fee rows; variant 2 swaps the rate and base columns.
void VariantFees(Item42& t, int N, int rateCol, int baseCol) {
  const ItemCosting& s = t.s;
  const double dt = s.directTotal, ind = s.indirect, other = s.resourceSums[38];
  auto fee = [&](int row, const char* no, const char* name, std::string base, std::string rate,
                 std::string amount) {
    t.PutRow(row, {{0, no},
                   {1, name},
                   {2, "元"},
                   {baseCol, std::move(base)},
                   {rateCol, std::move(rate)},
                   {5, std::move(amount)}});
  };
  fee(N - 7, "1.2", "措 施 费", t.ticked ? t.PerUnit(s.directWorks) : "",
      t.ticked && s.directWorks != 0 ? RateText(s.measures, s.directWorks) : "",
      t.PerUnit(s.measures));
  fee(N - 6, "2", "间 接 费", t.ticked ? t.PerUnit(dt) : "",
      t.ticked && dt != 0 ? RateText(ind, dt) : "", t.PerUnit(ind));
  fee(N - 5, "3", "利    润", t.PerUnit(ind + dt),
      ind + dt != 0 ? RateText(s.profit, ind + dt) : "", t.PerUnit(s.profit));
  fee(N - 4, "4", "其他费用", "", "", t.PerUnit(other));
  fee(N - 3, "5", "税    金", t.PerUnit(ind + dt + s.profit + other),
      PointForm(t.p().TaxRate) + "(%)", t.PerUnit(s.tax));
  fee(N - 2, "6", "合    价", "", "", t.PerUnit(s.total));
  fee(N - 1, "7", "单    价", "", "", t.PerUnit(s.total));
}

void Xd42bgbt1(Item42& t) {
  const ItemCosting& s = t.s;
  VariantHead(t);
  t.PutRow(4, {{0, "1.1.1"}, {1, "人工"}, {2, "元"}, {5, t.PerUnit(s.labour)}});
  int r = 5;
  auto line = [&](int c, bool percentage, double slot) {
    t.PutRow(r, {{0, t.Code(c)}, {1, t.p().ResourceName[c]}, {2, t.p().ResourceUnit[c]}});
    t.Figures(r, c, 3, 4);
    if (percentage) t.Percentage(r, slot, 4);
  };
  auto surcharge = [&](int slot) {
    if (s.Quantity(9998) == 0 || s.resourceSums[slot] == 0) return;
    line(9998, true, s.resourceSums[slot]);
    ++r;
  };
  auto heading = [&](const char* no, const char* name, double sum) {
    t.PutRow(r + 1, {{0, no}, {1, name}, {2, "元"}, {5, t.PerUnit(sum)}});
    r += 2;
  };
  for (int c = 1; c <= 9; ++c)
    if (s.Quantity(c) != 0) line(c, c == 9, PercentageSum(s, c)), ++r;
  surcharge(45);
  heading("1.1.2", "材料费", s.material);
  for (int c = 10; c <= 999; ++c)
    if (c != 276 && c != 277 && s.Quantity(c) != 0)
      line(c, c == 274 || c == 502, PercentageSum(s, c)), ++r;
  surcharge(46);
  heading("1.1.3", "机械使用费", s.machine);
  for (int c = 1000; c <= 9999; ++c) {
    if (c == 9998 || s.Quantity(c) == 0) continue;
    line(c, c == 9904, PercentageSum(s, c));
    t.NoPriceWhenNegative(r, c, 3);
    ++r;
  }
  surcharge(47);
  for (int c : {276, 277}) {
    if (s.Quantity(c) == 0) continue;
    line(c, false, 0);
    t.NoPriceWhenNegative(r, c, 3);
    ++r;
  }
  const int N = t.Size(r, 27, 59, 7);
  VariantFees(t, N, 4, 3);
  t.ZeroPass(0, 3, 7, 4);
  AlignItemTable(t.g);
  t.UnitPriceText();
}

void Xd42bgbt2(Item42& t) {
  const ItemCosting& s = t.s;
  VariantHead(t);
  int r = 4;
  for (int c = 1; c <= 9999; ++c) {
    if (s.Quantity(c) == 0) continue;
    t.PutRow(
        r,
        {{0, ""}, {1, "[" + t.Code(c) + "]" + t.p().ResourceName[c]}, {2, t.p().ResourceUnit[c]}});
    t.Figures(r, c, 3, 4);
    if (IsPercentageCode(c)) {
      const double slot = c == 9998 ? s.resourceSums[46] + s.resourceSums[45] + s.resourceSums[47]
                                    : PercentageSum(s, c);
      t.Percentage(r, slot, 4);
    }
    t.NoPriceWhenNegative(r, c, 3);
    ++r;
  }
  const int N = t.Size(r, 27, 59, 7);
  VariantFees(t, N, 3, 4);
  t.ZeroPass(0, 3, 7, 3);
  AlignItemTable(t.g);
  t.UnitPriceText();
}

void RunVariant(Item42& t, const std::string& variant) {
  // A variant that fails ends silently; the page caption still follows.
  ui::Quietly([&] {
    if (variant == "0   默认单价分析表" || variant.empty()) Xd42bgmr(t);
    if (variant == "1   变体单价分析表" || variant == "3   变体单价分析表") Xd42bgbt1(t);
    if (variant == "2   变体单价分析表") Xd42bgbt2(t);
  });
}

}  // namespace

bool xd42bg1(frmdywj& w) {
  return ui::Trap(w.app().host, kWriteFailed, [&] {
    SetUpItemTable(w, {"代号", "项目名称", "单位", "单价", "数量", "合计", "备注"},
                   {900, 4500, 1000, 1200, 1400, 1500, 1000});
    ui::Grid& g = w.VSFlexGrid1.grid;
    const ui::Grid& sheet = w.app().MainSheet();
    // Nothing of the previous item may show under this one.
    w.Label4.SetCaption("");
    if (const int item = FindItemRow(w.app(), w.Combo9.Text()); item > 0) {
      const ItemCosting s = CostItem(w.app(), item, true);
      g.SetCellBackColor(1, 1, 1, 6, kItemRowColour);
      g.SetTextMatrix(1, 0, ItemNumber(sheet, item));
      g.SetTextMatrix(1, 1, sheet.TextMatrix(item, MainSheet::Name));
      g.SetTextMatrix(1, 2, sheet.TextMatrix(item, MainSheet::Unit));
      g.SetTextMatrix(1, 4, sheet.TextMatrix(item, MainSheet::Quantity));
      g.SetTextMatrix(1, 5, R2Text(s.total));
      const double q = vb::Val(g.TextView(1, 4));
      g.SetTextMatrix(1, 3, q == 0 ? "" : R2Text(s.total / q));
      g.SetTextMatrix(1, 6, sheet.TextMatrix(item, MainSheet::Remark));
      w.Label4.SetCaption(s.quotaList);
      Item42 t{w, g, s, q == 0 ? 1 : q, w.Check11.Value() == 1};
      RunVariant(t, vb::Trim(w.Combo1.Text()));
    }
    WriteItemSheet(w);
    if (w.Combo9.ListCount() == 0) g.SetRows(30);
  });
}

bool xd42bg(frmdywj& w) {
  return PrepareItemReport(w, {.message = BuildFailedMessage("附表15")});
}

}  // namespace report
