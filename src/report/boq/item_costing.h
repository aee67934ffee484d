#pragma once
// One item of the analysis tables costed as F5 costs it: the item row found
// again from its list entry, the section multipliers of its record, every
// costed quota row of its run through the calculation's row costing and the
// row resource tally, summed into the item's sums.

#include <array>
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
  // quantity. The item's price on the sheet is this over its quantity.
  double sheetTotal = 0;
  // Slots 1, 11, 13, 20: percentage codes 9, 274, 502, 9904; 12: the 9998
  // surcharge; 37, 38: equipment price, unpriced materials; 45 to 47: the
  // labour, material and machine parts of 9998, adding up to slot 12.
  std::array<double, 51> resourceSums{};
  // Resource quantities by code, 0 to 10010; `charged` holds the part of
  // them that the costing charges at the resource's price (an
  // equipment-priced row uses its resources but is charged for few of them).
  std::vector<double> quantities = std::vector<double>(10011, 0.0);
  std::vector<double> charged = std::vector<double>(10011, 0.0);
  // Quota numbers of the costed rows joined by "+".
  std::string quotaList;
  int costedRows = 0;

  double Quantity(int code) const {
    return code >= 0 && code < static_cast<int>(quantities.size()) ? quantities[code] : 0.0;
  }
  double Charged(int code) const {
    return code >= 0 && code < static_cast<int>(charged.size()) ? charged[code] : 0.0;
  }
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

// Row 1 of an item's analysis table: its number, name, quantity and unit,
// `total` as its amount and per unit of the quantity (empty for none), in
// the item's colour. Returns the quantity.
double WriteItemHead(ui::Grid& g, const ui::Grid& sheet, int item, double total);

// The item's price as the sheet shows it, per unit of its quantity `q` (its
// amount where it has none), to the cent.
double ShownPrice(const ItemCosting& s, double q);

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
