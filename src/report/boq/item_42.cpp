// 附15 单价分析表（02）: one item per sheet, analysed per unit of the item in
// one of three forms chosen by the variant list.

#include <exception>
#include <string>
#include <utility>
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

constexpr const char* kWriteFailed = "在写入数据时出错，请再试试。";

// What a variant reads: the table with row 1 written, and the item.
struct Item42 {
  frmdywj& w;
  ui::Grid& g;
  const ItemCosting& s;
  double Q;      // the item quantity, 1 when 0
  bool ticked;   // 计算直接间接费费率
  double price;  // the item's price as the sheet shows it

  // The fee block on 直接工程费 as printed, closing on the item's price.
  ItemFeeBlock Block(double works) const { return ItemFees(p(), s, Q, works, price, ticked); }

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
  // The lines of code c from row r, one for each price it is charged at,
  // each labelled by `labels`; returns the last row written. A quantity
  // below zero is charged as the costing charges it.
  template <class Labels>
  int Lines(int r, int c, int priceCol, int qtyCol, Labels labels) {
    const auto lines = s.Lines(c, Price(c));
    for (size_t k = 0; k < lines.size(); ++k) {
      const ItemCosting::Line& l = lines[k];
      if (k > 0) ++r;
      labels(r);
      Put(r, priceCol, calc::NumberText(l.price));
      Put(r, qtyCol, QuantityText(l.quantity / Q, 2, l.charged ? l.price : 0.0));
      Put(r, 5, l.charged ? R2Text(l.quantity / Q * l.price) : "0");
    }
    return r;
  }
  // A percentage line: the code's price, the amount from a slot sum.
  void PercentageLine(int r, int c, double slot, int priceCol, int qtyCol) {
    Put(r, priceCol, calc::NumberText(Price(c)));
    Percentage(r, slot, qtyCol);
  }
  // The amount from a slot sum, the quantity cell 100 times the amount shown.
  void Percentage(int r, double slot, int qtyCol) {
    Put(r, 5, PerUnit(slot));
    Put(r, qtyCol, calc::NumberText(100 * vb::Val(g.TextView(r, 5))));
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
  // 直接工程费 as printed in row `worksRow`, 直接费 (its fees added) in `directRow`.
  void DirectRows(int directRow, int worksRow, const ItemFeeBlock& b) {
    Put(worksRow, 5, R2Text(b.works));
    Put(directRow, 5, R2Text(b.direct));
  }
  // The lines of a block from row `r` on: number, name, "元", the base and
  // rate in their columns, the amount; a line whose figure is not shown is
  // left out.
  struct Line {
    const char* no;
    const char* name;
    const FeeFigure* fee;  // nullptr: a line with only its amount
    double amount = 0;
  };
  int PutLines(int r, const std::vector<Line>& lines, int baseCol, int rateCol) {
    for (const Line& l : lines) {
      if (l.fee && !l.fee->shown) continue;
      PutRow(r, {{0, l.no}, {1, l.name}, {2, "元"}});
      if (l.fee) PutRow(r, {{baseCol, l.fee->base}, {rateCol, l.fee->rate}});
      Put(r, 5, R2Text(l.fee ? l.fee->amount : l.amount));
      ++r;
    }
    return r;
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
  // Row r on, a line for each price; r is left at the last.
  auto line = [&](int c, bool percentage, double slot) {
    auto labels = [&](int row) {
      t.PutRow(row, {{0, PointForm(n)},
                     {1, "(" + t.Code(c) + ") " + t.p().ResourceName[c]},
                     {2, t.p().ResourceUnit[c]}});
    };
    if (percentage) {
      labels(r);
      t.PercentageLine(r, c, slot, 3, 4);
      return;
    }
    const int first = r;
    r = t.Lines(r, c, 3, 4, [&](int row) {
      if (row > first) ++n;
      labels(row);
    });
  };
  // A heading's figure is the sum of its lines, written when they are.
  double works = 0;
  int head = 2;
  auto group = [&](int row, const char* numeral, const char* name) {
    if (row != 2) works += SumLinesInto(t.g, head, head + 1, r + 1);
    head = row;
    t.PutRow(row, {{0, numeral}, {1, name}, {2, "元"}});
  };
  auto surcharge = [&](int slot) {
    if (s.Quantity(9998) == 0 || s.resourceSums[slot] == 0) return false;
    line(9998, true, s.resourceSums[slot]);
    ++r;
    return true;
  };
  group(2, "一", "人工");
  r = 3;
  for (int c = 1; c <= 9; ++c) {
    if (s.Quantity(c) == 0) continue;
    line(c, c == 9, PercentageSum(s, c));
    ++r, ++n;
  }
  surcharge(45);
  group(r + 1, "二", "材料费");
  r += 2, n = 1;
  for (int c = 10; c <= 999; ++c) {
    if (c == 276 || c == 277 || s.Quantity(c) == 0) continue;
    line(c, c == 274 || c == 502, PercentageSum(s, c));
    ++r, ++n;
  }
  surcharge(46);
  group(r + 1, "三", "机械使用费");
  r += 2, n = 1;
  for (int c = 1000; c <= 9999; ++c) {
    if (c == 9998 || s.Quantity(c) == 0) continue;
    line(c, c == 9904, PercentageSum(s, c));
    ++r, ++n;
  }
  if (surcharge(47)) ++n;
  for (int c : {276, 277}) {
    if (s.Quantity(c) == 0) continue;
    line(c, false, 0);
    ++r, ++n;
  }
  works = Round2(works + SumLinesInto(t.g, head, head + 1, r));
  const ItemFeeBlock b = t.Block(works);
  const int e = b.site.shown + b.Extras();
  const int N = t.Size(r, 25 - e, 57 - e, 9 + e) - e;
  t.PutRow(N - 9, {{0, "四"}, {1, "费    用"}});
  t.PutRow(N - 8, {{0, "1"}, {1, "直接工程费(工料机合计)"}, {2, "元"}});
  const int direct =
      t.PutLines(N - 7, {{"2", "措 施 费", &b.measures}, {"3", "现场经费", &b.site}}, 3, 4);
  t.PutRow(direct, {{0, "4"}, {1, "直 接 费"}, {2, "元"}});
  t.DirectRows(direct, N - 8, b);
  t.PutLines(direct + 1,
             {{"5", "间 接 费", &b.indirect},
              {"6", "利    润", &b.profit},
              {"", "施工技术装备费", &b.added},
              {"7", "其他费用", &b.other},
              {"8", "税    金", &b.tax},
              {"", "定额阶段系数", &b.stage},
              {"", "尾    差", &b.rest},
              {"五", "建筑安装工程费", nullptr, t.price}},
             3, 4);
  t.ZeroPass(1, 3, 9 + e, 4);
  AlignItemTable(t.g);
}

// ---- variants 1 and 2 ----

void VariantHead(Item42& t) {
  const char* heads[] = {"编号", "名称及规格", "单位", "单价(元)", "数量", "合价(元)", "备注"};
  for (int c = 0; c < 7; ++c) t.g.SetTextMatrix(0, c, heads[c]);
  t.PutRow(2, {{0, "1"}, {1, "直接费"}, {2, "元"}});
  t.PutRow(3, {{0, "1.1"}, {1, "直接工程费"}, {2, "元"}});
}

// The fee rows closing row N − 1 (seven, and a row for each fee only some
// items have); variant 2 swaps the rate and base columns.
void VariantFees(Item42& t, int N, int rateCol, int baseCol, const ItemFeeBlock& b) {
  const int e = b.site.shown + b.Extras();
  t.DirectRows(2, 3, b);
  t.PutLines(N - 7 - e,
             {{"1.2", "措 施 费", &b.measures},
              {"1.3", "现场经费", &b.site},
              {"2", "间 接 费", &b.indirect},
              {"3", "利    润", &b.profit},
              {"", "施工技术装备费", &b.added},
              {"4", "其他费用", &b.other},
              {"5", "税    金", &b.tax},
              {"", "定额阶段系数", &b.stage},
              {"", "尾    差", &b.rest},
              {"6", "合    价", nullptr, t.price},
              {"7", "单    价", nullptr, t.price}},
             baseCol, rateCol);
}

// The rows of variants 1 and 2 from the first free row: seven fee rows and
// a row for each fee only some items have.
int VariantSize(Item42& t, int r, const ItemFeeBlock& b) {
  const int e = b.site.shown + b.Extras();
  return t.Size(r, 27 - e, 59 - e, 7 + e);
}

void Xd42bgbt1(Item42& t) {
  const ItemCosting& s = t.s;
  VariantHead(t);
  t.PutRow(4, {{0, "1.1.1"}, {1, "人工"}, {2, "元"}});
  int r = 5, head = 4;
  double works = 0;
  // Row r on, a line for each price; r is left at the last.
  auto line = [&](int c, bool percentage, double slot) {
    auto labels = [&](int row) {
      t.PutRow(row, {{0, t.Code(c)}, {1, t.p().ResourceName[c]}, {2, t.p().ResourceUnit[c]}});
    };
    if (percentage) {
      labels(r);
      t.PercentageLine(r, c, slot, 3, 4);
      return;
    }
    r = t.Lines(r, c, 3, 4, labels);
  };
  auto surcharge = [&](int slot) {
    if (s.Quantity(9998) == 0 || s.resourceSums[slot] == 0) return;
    line(9998, true, s.resourceSums[slot]);
    ++r;
  };
  // A heading's figure is the sum of its lines, written when they are.
  auto heading = [&](const char* no, const char* name) {
    works += SumLinesInto(t.g, head, head + 1, r + 1);
    head = r + 1;
    t.PutRow(r + 1, {{0, no}, {1, name}, {2, "元"}});
    r += 2;
  };
  for (int c = 1; c <= 9; ++c)
    if (s.Quantity(c) != 0) line(c, c == 9, PercentageSum(s, c)), ++r;
  surcharge(45);
  heading("1.1.2", "材料费");
  for (int c = 10; c <= 999; ++c)
    if (c != 276 && c != 277 && s.Quantity(c) != 0)
      line(c, c == 274 || c == 502, PercentageSum(s, c)), ++r;
  surcharge(46);
  heading("1.1.3", "机械使用费");
  for (int c = 1000; c <= 9999; ++c) {
    if (c == 9998 || s.Quantity(c) == 0) continue;
    line(c, c == 9904, PercentageSum(s, c));
    ++r;
  }
  surcharge(47);
  for (int c : {276, 277}) {
    if (s.Quantity(c) == 0) continue;
    line(c, false, 0);
    ++r;
  }
  works = Round2(works + SumLinesInto(t.g, head, head + 1, r));
  const ItemFeeBlock b = t.Block(works);
  VariantFees(t, VariantSize(t, r, b), 4, 3, b);
  t.ZeroPass(0, 3, 7 + b.site.shown + b.Extras(), 4);
  AlignItemTable(t.g);
  t.UnitPriceText();
}

void Xd42bgbt2(Item42& t) {
  const ItemCosting& s = t.s;
  VariantHead(t);
  int r = 4;
  for (int c = 1; c <= 9999; ++c) {
    if (s.Quantity(c) == 0) continue;
    auto labels = [&](int row) {
      t.PutRow(row, {{0, ""},
                     {1, "[" + t.Code(c) + "]" + t.p().ResourceName[c]},
                     {2, t.p().ResourceUnit[c]}});
    };
    if (IsPercentageCode(c)) {
      const double slot = c == 9998 ? s.resourceSums[46] + s.resourceSums[45] + s.resourceSums[47]
                                    : PercentageSum(s, c);
      labels(r);
      t.PercentageLine(r, c, slot, 3, 4);
    } else {
      r = t.Lines(r, c, 3, 4, labels);
    }
    ++r;
  }
  const ItemFeeBlock b = t.Block(SumLinesInto(t.g, 3, 4, r));
  VariantFees(t, VariantSize(t, r, b), 3, 4, b);
  t.ZeroPass(0, 3, 7 + b.site.shown + b.Extras(), 3);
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
      const ModPubVar& p = w.app().pub;
      const ItemCosting s = CostItem(w.app(), item);
      g.SetCellBackColor(1, 1, 1, 6, kItemRowColour);
      g.SetTextMatrix(1, 0, ItemNumber(sheet, item));
      g.SetTextMatrix(1, 1, sheet.TextMatrix(item, MainSheet::Name));
      g.SetTextMatrix(1, 2, sheet.TextMatrix(item, MainSheet::Unit));
      g.SetTextMatrix(1, 4, sheet.TextMatrix(item, MainSheet::Quantity));
      const double q = vb::Val(g.TextView(1, 4));
      const ShownItem shown = ShownFigures(p, s, q);
      g.SetTextMatrix(1, 5, R2Text(shown.amount));
      g.SetTextMatrix(1, 3, q == 0 ? "" : calc::NumberText(shown.price));
      g.SetTextMatrix(1, 6, sheet.TextMatrix(item, MainSheet::Remark));
      w.Label4.SetCaption(s.quotaList);
      Item42 t{w, g, s, q == 0 ? 1 : q, w.Check11.Value() == 1, ShownPrice(p, s, q)};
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
