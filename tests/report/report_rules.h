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
// what it looked at as well as what it found.

#include <map>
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

  const std::vector<std::string>& Findings() const { return findings_; }
  // "family rule checks" lines and the pages of each family.
  std::string Matrix(const std::string& shape) const;

 private:
  std::vector<std::string> findings_;
  std::map<std::string, std::map<std::string, long>> checks_;
  std::map<std::string, int> pages_;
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
  // 附01's chapter amounts and total; 附02's chapter lines and 合计.
  std::vector<double> billChapters, totalPriceChapters;
  double billTotal = 0, totalPrice = 0;
  int billLines = 0;  // the lines 附01's chapters add
  bool billCents = false;
};

// The tables of the report window; each reads the table as built, its
// printed sheets and its workbook.
void Check2(App& app, frmdywj& w, const SheetModel& s, Ledger& l);                 // 2表
void Check011(App& app, frmdywj& w, const SheetModel& s, Ledger& l);               // 01-1表
void Check3(App& app, frmdywj& w, const SheetModel& s, Between& b, Ledger& l);     // 3表
void Check31(App& app, frmdywj& w, const SheetModel& s, Between& b, Ledger& l);    // 3-1表
void Check32(App& app, frmdywj& w, const SheetModel& s, Between& b, Ledger& l);    // 3-2表
void Check03(App& app, frmdywj& w, const SheetModel& s, Between& b, Ledger& l);    // 03表
void CheckBill(App& app, frmdywj& w, const SheetModel& s, Between& b, Ledger& l);  // 附01
void CheckTotalPrice(App& app, frmdywj& w, const SheetModel& s, Between& b,
                     Ledger& l);  // 附02
// The figures the tables above share.
void CheckBetween(const SheetModel& s, const Between& b, Ledger& l);

}  // namespace rules
