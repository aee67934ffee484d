#pragma once
// One item of the analysis tables costed as F5 costs it: the item row found
// again from its list entry, the section multipliers of its record, every
// costed quota row of its run through the calculation's row costing and the
// row resource tally, summed into the item's sums.

#include <array>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "platform/grid.h"

class App;
class frmdywj;
struct ModPubVar;

namespace report {

struct ItemCosting {
  // Sums of the row cost chain over the costed rows.
  double quotaBase = 0, directWorks = 0, measures = 0, siteExpenses = 0, quotaDirect = 0;
  double directTotal = 0, indirect = 0, addedFee = 0, profit = 0, tax = 0, total = 0;
  double labour = 0, material = 0, machine = 0;
  // The rows' amounts as F5 writes them into the sheet: `total`, or under
  // amounts from rounded unit prices, each row's rounded price times its
  // quantity; `shownTotal` each as the sheet shows it, at the amount's
  // decimals. The item's price on the sheet is made from these
  // (calc::BillItemFigures).
  double sheetTotal = 0, shownTotal = 0;
  // Slots 1, 11, 13, 20: percentage codes 9, 274, 502, 9904; 12: the 9998
  // surcharge; 37, 38: equipment price, unpriced materials; 45 to 47: the
  // labour, material and machine parts of 9998, adding up to slot 12.
  std::array<double, 51> resourceSums{};
  // Resource quantities by code, 0 to 10010; `charged` holds the part of
  // them that the costing charges at the project's price (an
  // equipment-priced row uses its resources but is charged for few of
  // them), `ownPrices` the parts it charges at prices of rows' own.
  std::vector<double> quantities = std::vector<double>(10011, 0.0);
  std::vector<double> charged = std::vector<double>(10011, 0.0);
  struct Priced {
    double price = 0, quantity = 0;
  };
  std::map<int, std::vector<Priced>> ownPrices;
  // Each fee as the costing charged it into the rows' totals, summed: the
  // amount, and the bases of the rows that were charged it.
  struct Fee {
    double amount = 0, base = 0;
    bool inTotal = true;
  };
  struct Fees {
    Fee measures, site, indirect, added, profit, tax;
    double unpriced = 0;  // unpriced installation materials the totals hold
    double stage = 0;     // what the stage factor adds
  } fees;
  // Quota numbers of the costed rows joined by "+".
  std::string quotaList;
  int costedRows = 0;

  double Quantity(int code) const {
    return code >= 0 && code < static_cast<int>(quantities.size()) ? quantities[code] : 0.0;
  }
  double Charged(int code) const {
    return code >= 0 && code < static_cast<int>(charged.size()) ? charged[code] : 0.0;
  }
  // The lines of code c as charged: its quantity at the project's price
  // `price`, then at each price of rows' own. A code used but charged at no
  // price has one line of its whole quantity, at no amount (`charged`
  // false).
  struct Line {
    double quantity = 0, price = 0;
    bool charged = true;
  };
  std::vector<Line> Lines(int code, double price) const;
};

// The first row of the project sheet whose item entry is `entry`; 0 when
// none is.
int FindItemRow(App& app, const std::string& entry);

// Costs the quota run below item row `itemRow`. The percentage codes of
// equipment-priced rows take the equipment price as base, as the costing
// takes it. Leaves the item's multipliers and CostingRow as the costing left them;
// the project is not changed.
ItemCosting CostItem(App& app, int itemRow);

// The item number of a level row: its three level cells joined, untrimmed.
std::string ItemNumber(const ui::Grid& sheet, int row);

// ---- number texts shared by the item tables ----

// The decimal text without a zero before the point and without a blank.
std::string PointForm(double v);
// Plain text of R2(x).
std::string R2Text(double x);
// Plain text of x in whole yuan.
std::string YuanText(double x);
// The item's amount of a percentage code: 9, 274, 502, 9904 from their
// slots, 9998 the summed surcharge; 0 for any other code.
double PercentageSum(const ItemCosting& s, int code);
// Rate of a over b in percent to three decimals, point form, then "(%)".
std::string RateText(double a, double b);
// ".5" and "0.5" alike become "0.5"; any text after the number goes.
// Cells of exactly "0" become empty first.
std::string ZeroPassCell(const std::string& text, bool leadingZero);
// Cells 3 to 11 of a line through ZeroPassCell with the leading zero, as the
// 03-format analysis tables leave their figures.
void ZeroPassFigures(std::span<std::string> line);
// A whole line written into row r at once, the table grown to hold it.
void PutLine(ui::Grid& g, int r, std::span<const std::string> line);

// Row `head`'s figure in column `col` becomes the sum of the figures printed
// in rows `first` to `last` − 1, to the cent: a heading adds up its lines as
// they stand on the page. Returns it.
double SumLinesInto(ui::Grid& g, int head, int first, int last, int col = 5);

// Sets up the 7-column analysis table: cleared, 120 rows, fixed row and
// column, font 9, heading 400 twips, rows at least 300, word wrap.
void SetUpItemTable(frmdywj& w, const std::array<const char*, 7>& headings,
                    const std::array<int, 7>& widths);
// Column 1 left and centred, the rest centred, the heading row centred.
void AlignItemTable(ui::Grid& g);

// A bill item as the sheet shows it: the price its quota rows' amounts make
// per unit of its quantity `q`, as F5 renders it, and its amount, the
// quantity times that price (the tender's figure). An item of quantity 0
// shows its rows' amount and no price. `shown` and `unrounded` are the
// rows' amounts as the sheet shows them and as F5 writes them.
struct ShownItem {
  double price = 0, amount = 0;
};
ShownItem ShownFigures(const ModPubVar& p, double shown, double unrounded, double q);
ShownItem ShownFigures(const ModPubVar& p, const ItemCosting& s, double q);
// A costed row's amount as F5 writes it into its cell and as the sheet then
// shows it, at the amount's decimals.
struct RowAmount {
  double written = 0, shown = 0;
};
RowAmount CostedRowAmount(const ModPubVar& p, double total, double q);
// Row 1 of an item's analysis table: its number, name, quantity and unit,
// its price and amount as the sheet shows them (no price for no quantity),
// in the item's colour. Returns the quantity.
double WriteItemHead(ui::Grid& g, const ModPubVar& p, const ui::Grid& sheet, int item,
                     const ItemCosting& s);
// What a table of the item per unit of its quantity closes on: its price,
// or its amount where it has no quantity.
double ShownPrice(const ModPubVar& p, const ItemCosting& s, double q);

// One fee of an item's fee block per unit of its quantity: the rate and the
// base it is charged on, where the table shows them, and its amount.
struct FeeFigure {
  std::string rate, base;
  double amount = 0;
  bool shown = false;  // the block has a line for it
};

// The fee block of an item per unit of `Q` (1 for the whole item) down to
// `closing`, the figure the table closes on. Each fee is what the costing
// charged into the rows' totals, on the bases it took (the rate of the
// rows' sums, the tax at the project's rate); a fee that no total holds has
// no line. `works` is 直接工程费 as printed; 直接费 that, 措施费 and 现场经费
// as printed. What the lines leave of `closing` stands in `rest`. With
// `ticked` (计算直接间接费费率) 措施费, 现场经费 and 间接费 show their rate
// and base.
struct ItemFeeBlock {
  FeeFigure measures, site, indirect, profit, added, other, tax, stage, rest;
  double works = 0, direct = 0, closing = 0;
  // The lines after 税金 that only some items have: 施工技术装备费 where the
  // price holds it, 定额阶段系数, 尾差.
  int Extras() const { return added.shown + stage.shown + rest.shown; }
};
ItemFeeBlock ItemFees(const ModPubVar& p, const ItemCosting& s, double Q, double works,
                      double closing, bool ticked);

// ---- the 03-format tables (附06, 附07) ----

// A line's figures in whole yuan: 人工费, 材料费 and 机械费 rounded so that
// they make 工料机合计 in whole yuan, and 合计 in whole yuan; 综合费 is
// 合计 less 工料机合计.
struct Yuan03 {
  double labour = 0, material = 0, machine = 0, works = 0, total = 0;
};
Yuan03 WholeYuan(double labour, double material, double machine, double works, double total);
// Lines added up column by column.
Yuan03 Total(const std::vector<Yuan03>& lines);
// What an item's line leaves over its quota lines, column by column: its
// 尾差 line.
Yuan03 Difference(const Yuan03& item, const std::vector<Yuan03>& lines);
bool IsZero(const Yuan03& y);
// Cells 4 to 9 of a line (人工费 to 综合费) and its 合计 into `totalCol`.
void Put03(std::span<std::string> line, const Yuan03& y, int totalCol);

// A line of the fee block that closes an item's table: its number and
// name, the rate and the base it is taken on, the amount.
struct ItemFeeLine {
  const char* no;
  const char* name;
  std::string rate, base, amount;
};

// Writes `lines` as the table's last rows: number, name, the rate in column
// `rateCol` and the base in the other of columns 2 and 4, "元" in 3, the
// amount in 5. Then the cells of columns 2 to `lastCol` go through
// ZeroPassCell, the item's remark (row 1, column 6) left as it is, each with
// the leading zero but the fee lines' rates.
void WriteFeeBlock(ui::Grid& g, const std::vector<ItemFeeLine>& lines, int rateCol, int lastCol);

// An item's lines written per unit of its quantity `Q`; the table grows to
// the rows written.
struct PerUnitLines {
  ui::Grid& g;
  const ModPubVar& p;
  const ItemCosting& s;
  double Q;

  std::string PerUnit(double sum) const { return R2Text(sum / Q); }
  void Put(int row, int c, const std::string& text) {
    if (row >= g.Rows()) g.SetRows(row + 1);
    g.SetTextMatrix(row, c, text);
  }
};

}  // namespace report
