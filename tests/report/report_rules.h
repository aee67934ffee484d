#pragma once
// The rules every figure of the sheet and of the summary and bill tables
// keeps, as a reviewer checks them by hand:
//   Down     a heading, subtotal or 合计 is the sum of the lines printed
//            under it, at the precision the table prints;
//   Across   a row's parts, with the named columns for what they leave out,
//            make its 合计;
//   Between  a figure printed in two places is one figure at the precision
//            both print;
//   Fee      a line that prints a base and a rate shows base × rate;
//   Paper    the printed pages and the workbook hold every figure the sums
//            on screen take.
// Each check is counted by report family and rule, so that a run tells
// what it looked at as well as what it found. every_report.h walks the
// report catalogue and hands each report to its check.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

class App;
class frmdywj;
namespace ui {
class Grid;
class ScriptedHost;
}  // namespace ui
namespace print {
class PrintDocument;
}
namespace xls {
class Workbook;
}

namespace rules {

// ---- reading what a report shows ----

// A printed or written figure: thousands separators are no decimal point.
double Num(const std::string& text);
// A figure of the table; 0 outside it.
double V(const ui::Grid& g, int r, int c);
// A cell's text trimmed of blanks; empty outside the table.
std::string Text(const ui::Grid& g, int r, int c);
// A caption or name without its blanks and line breaks.
std::string Bare(const std::string& t);
// Whether a text reads as a figure; WholeFigure: and is nothing else.
bool IsFigure(const std::string& t);
bool WholeFigure(const std::string& t);
// Half a unit of the last place a figure prints: 0.005 for "12.34", 0.5 for
// "12"; `empty` for an empty text.
double HalfOf(const std::string& t, double empty = 0.005);
// The columns of header row `row` by their bare captions; the first of a
// caption that stands twice.
std::map<std::string, int> Columns(const ui::Grid& g, int row);
std::string Where(const std::string& table, int row, const std::string& name);
std::string Money(double x);

// A table as printed: its cells by row and column from 0, and each
// column's width (0: the column is not drawn).
struct PrintedPage {
  std::vector<std::vector<std::string>> cells;
  std::vector<double> widths;
};
// A sheet as printed: its tables (an item report's sheet, a table a
// sub-page) and its lines of text.
struct Printed {
  std::vector<PrintedPage> tables;
  std::vector<std::string> lines;
};
// A row of a worksheet: its texts without blanks, and its numbers (texts
// that read as figures among them).
struct BookRow {
  std::vector<std::string> texts;
  std::vector<double> numbers;
};
using Book = std::vector<std::vector<BookRow>>;  // by worksheet

// A row's figures in cents, in column order.
using FigureRow = std::vector<long long>;
FigureRow Cents(const std::vector<std::string>& texts);
// The table's rows from `first` by their figures in `columns` (all columns
// when empty); rows without a figure are left out.
std::vector<FigureRow> TableRows(const ui::Grid& g, int first, const std::vector<int>& columns);

class Ledger {
 public:
  struct Count {
    long checks = 0;
    int pages = 0;
  };
  void Expect(const std::string& family, const std::string& rule, bool ok, const std::string& what);
  // `shown` against `expected`, within `tolerance`.
  void Near(const std::string& family, const std::string& rule, double shown, double expected,
            double tolerance, const std::string& what);
  void Pages(const std::string& family, int n) { pages_[family] += n; }
  int PagesOf(const std::string& family) const {
    const auto it = pages_.find(family);
    return it == pages_.end() ? 0 : it->second;
  }

  // Every check counted so far, under any family and rule.
  long Checks() const { return total_; }

  const std::vector<std::string>& Findings() const { return findings_; }
  // "family rule checks" lines and the pages of each family.
  std::string Matrix(const std::string& shape) const;

 private:
  std::vector<std::string> findings_;
  std::map<std::string, std::map<std::string, long>> checks_;
  std::map<std::string, int> pages_;
  long total_ = 0;
};

// The project's sheet as the rules read it: each row's level (1 to 3 by the
// deepest level number it has, or deeper where it stands under a row of its
// own column's level, 4 a quota row, 0 any other row), its parent and
// children as the calculation rolls the amounts up, and its figures as shown.
struct SheetRow {
  int level = 0;
  bool quota = false, unitPrice = false, insurance = false, underUnitPrice = false;
  double rowId = 0, quantity = 0, amount = 0, unit = 0;
  std::string name;
  int parent = 0;
  std::vector<int> children;
};
struct SheetModel {
  bool bill = false, freeTable = false;
  int amountDecimals = 2, unitDecimals = 2;
  std::vector<SheetRow> rows;  // by sheet row; row 0 is the heading
  // The row with that identifier; 0 when none.
  int RowOfId(double id) const;
  // A bill item: a level row of a bill whose children are its quota rows.
  bool BillItem(int r) const;
};
SheetModel ReadSheet(App& app);

// The sheet's own figures: Down over its outline, the bill item as quantity
// × unit price, the preset totals, and each row's unit price from its amount.
void CheckSheet(const SheetModel& s, Ledger& l);

// What one table prints that another prints too, by caption, kept for the
// comparisons between them.
struct Between {
  // 3表's item rows in order and its 合计 row.
  std::vector<std::map<std::string, double>> works;
  std::map<std::string, double> worksTotal;
  // 03表's level-1 rows in order, as 3表's items stand.
  std::vector<std::map<std::string, double>> costItems;
  // 3-1表's and 3-2表's 合计 rows.
  std::map<std::string, double> directTotal, indirectTotal;
  // 附01's chapter amounts and total, in whole yuan [0] and with two
  // decimals [1]; 附02's 合计 likewise.
  struct BillFigures {
    std::vector<double> chapters;
    double total = 0;
    int lines = 0;  // the lines the chapters add
  };
  BillFigures bill[2];
  double totalPrice[2] = {0, 0};
  bool totalPriceBuilt[2] = {false, false};

  // A figure several tables print, found by what it is (`kind`: "price" of
  // a resource code, "quantity" of a resource, "yuan" of a sheet row …) and
  // its key; each table's figure with the decimals it prints and how far
  // its own rounding may take it besides.
  struct Figure {
    std::string table;
    double value;
    int decimals;
    double tolerance;
  };
  std::map<std::string, std::map<std::string, std::vector<Figure>>> same;
  void Same(const std::string& kind, const std::string& key, const std::string& table, double value,
            int decimals, double tolerance = 0) {
    if (options) return;
    same[kind][key].push_back({table, value, decimals, tolerance});
    ++kept;
  }
  long kept = 0;  // figures kept for the comparisons so far
  // While an option is set beside the defaults, its figures are the
  // defaults' (or its own rule's): none is kept for the comparisons.
  bool options = false;
  // Resources that mixes and machine shifts hold (by code and name): 02表,
  // 附21 and 附22 count them in, 附23 lists the mixes and machines whole.
  std::set<std::string> brokenDown;
  // 03表's figures by sheet row and caption.
  std::map<int, std::map<std::string, double>> costRows;
  // 04表's rates by fee category, by their bare captions (Σ措施费合计 and
  // Σ间接费合计 among them).
  std::map<int, std::map<std::string, double>> rates;
};

// A formula as the tables print it ("(.45×12+2.5×2+0)×1.05＝", "230×1×12/
// (251-10)＝"): its value; nothing when it holds what is no arithmetic.
std::optional<double> Evaluate(const std::string& formula);
// A sum written out in capitals ("壹佰贰拾捌萬捌仟伍佰玖拾陆圆整"); nothing
// when it is none.
std::optional<double> Capitals(const std::string& text);
// `v` to `decimals` places, half away from zero.
double RoundTo(double v, int decimals);

// The tables of the report window; each reads the table as the walker
// built it, its printed sheets and its workbook.
void Check2(App& app, frmdywj& w, const SheetModel& s, Between& b, Ledger& l,
            const std::string& family);  // 2表
void Check011(App& app, frmdywj& w, const SheetModel& s, Ledger& l,
              const std::string& family);  // 01-1表
void Check3(App& app, frmdywj& w, const SheetModel& s, Between& b, Ledger& l,
            const std::string& family);  // 3表
void Check31(App& app, frmdywj& w, const SheetModel& s, Between& b, Ledger& l,
             const std::string& family);  // 3-1表
void Check32(App& app, frmdywj& w, const SheetModel& s, Between& b, Ledger& l,
             const std::string& family);  // 3-2表
void Check03(App& app, frmdywj& w, const SheetModel& s, Between& b, Ledger& l,
             const std::string& family);  // 03表
void CheckBill(App& app, frmdywj& w, const SheetModel& s, Between& b, Ledger& l,
               const std::string& family);  // 附01
// 附02 in the variant the window shows.
void CheckTotalPrice(App& app, frmdywj& w, const SheetModel& s, Between& b, Ledger& l,
                     const std::string& family);
// The figures the tables above share.
void CheckBetween(const SheetModel& s, const Between& b, Ledger& l);

}  // namespace rules
