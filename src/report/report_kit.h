#pragma once
// What the report builders and layouts of every family share: the number
// texts and rounding rules of the report tables, the sheet count and the
// page captions, the title, the builder's error trap, the costing of a
// quota row as the calculation does it, the item entries of the item
// reports, and the row window and header emphasis of a sheet.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "report/report_catalogue.h"

class App;
class frmdywj;
namespace ui {
class ComboBox;
class Grid;
}  // namespace ui
namespace calc {
class CompositionFields;
enum class InstallKind;
}  // namespace calc
namespace print {
class PrintDocument;
struct CellRange;
}  // namespace print

namespace report {

// ---- number texts of the report table ----

// A cell whose number lies strictly between 0 and 1 gets its leading zero
// ("0" & Trim(Str(v))): ".5" and "0.5" read 0.5; anything else, and a
// number too small for Str's point form, stays.
std::string LeadingZero(const std::string& text);
// The text's number in a pattern ("##0.00", "#,###,###,##0"); an empty text
// and a text that is not a number stay as they are.
std::string FormatText(const std::string& text, std::string_view pattern);
// Empty when the text reads as 0 (numbers that are 0, empty texts and texts
// that are no numbers alike).
std::string EmptyIfZero(const std::string& text);
// EmptyIfZero(LeadingZero(text)) in place, the number read once: a long
// table's every figure goes through it.
void LeadingZeroOrEmpty(std::string& text);
// Empty when the text is exactly "0"; "0.00" stays.
std::string EmptyIfTextZero(const std::string& text);
// A section number in brackets, "1" as "(1)"; one that carries its
// brackets already ("(1)", "（1）", as the bill's templates number) stays.
std::string BracketedNumber(const std::string& number);
// A quantity cell as the reports print it: one that no person can type as a
// number ("NaN", "inf", 1e999, from a damaged file) prints empty.
std::string QuantityShown(std::string_view text);
// A resource's quantity beside its amount at `price`: rounded to `decimals`
// places as the table's quantities are; one that rounds to nothing there but
// is not nothing gets as many more places as make the quantity shown times
// the price the amount's cents (at most 8).
std::string QuantityText(double quantity, int decimals, double price);

// ---- rounding rules of the reports: Int(x · 10^d + a) / 10^d ----

double Round2(double x);          // cents, a = 0.50001
double RoundYuan(double x);       // whole units, a = 0.50001
double Round3(double x);          // thousandths, a = 0.50001
double Round3Fine(double x);      // thousandths, a = 0.500001
double RoundWholeHalf(double x);  // whole units, a = 0.5 (printed rates)
double Round2Half(double x);      // cents, a = 0.5

// ---- sheets and captions ----

// Int((rows − h) / n) + 1: h is the header rows plus 1, n the rows a sheet.
int SheetCount(int rows, int h, int n);
// The same, at least 1.
int SheetCountAtLeast1(int rows, int h, int n);
// The builder's closing: ReportPaging(1) := count (at least 1) and the
// captions for sheet 1 ("第 1页  共 3页", "共 3 页").
void WriteSheetCount(frmdywj& w, int count);
// The title: the caption above the table and the text the layouts print;
// the caption is centred over the tab control when it fits.
void WriteTitle(frmdywj& w, const std::string& caption, const std::string& text);

// ---- the builder's error trap ----

// "表03发生错误，请点击计算按钮后再预览或打印" for "表03", and the same
// for "附表13".
std::string BuildFailedMessage(std::string_view table);
// Runs the builder's steps; on a failure shows BuildFailedMessage(table)
// (followed by `detail()` when given) under "问题提示" and returns false.
// What was written before the failure stays.
bool TrapBuild(frmdywj& w, std::string_view table, const std::function<void()>& steps,
               const std::function<std::string()>& detail = nullptr);

// ---- costing of quota rows, as the calculation does it ----

// Quota rows by the two tests the reports use.
bool IsQuotaRowFrom10000(const ui::Grid& sheet, int row);
bool IsQuotaRowAbove10000(const ui::Grid& sheet, int row);

// The percentage codes (人工费 9, 其他材料费 274, 装置性材料费 502, 其他机械费
// 9904, 其他费用 9998): a rate on the row's costs, no resource it consumes.
// A row priced on its equipment price is charged these on that price and no
// other code of its quota.
bool IsPercentCode(int code);
// Whether the costing charges a row of installation kind `kind`
// (calc::ReadInstallKind) for the quantity of `code`: every code, or on a
// row priced on its equipment price the percentages alone.
bool ConsumesCode(calc::InstallKind kind, int code);
// Costs MainSheet row `row` into the row cost chain (RowCost…) with the
// section multipliers the calculation gives it; false when the costing
// failed (it has said so). The sheet, the prices and ProjectModified stay.
bool CostQuotaRow(App& app, int row);
// CostQuotaRow for a run of rows: each distinct composition is read once,
// and the scratch fields are left as the last row's when the object goes.
class QuotaRowCosting {
 public:
  explicit QuotaRowCosting(App& app);
  ~QuotaRowCosting();
  QuotaRowCosting(const QuotaRowCosting&) = delete;
  QuotaRowCosting& operator=(const QuotaRowCosting&) = delete;
  bool Cost(int row);

 private:
  App& app_;
  std::unique_ptr<calc::CompositionFields> fields_;
};
// Row `row`'s own prices in force in ResourceBudgetPrice while the object
// lives, as the costing puts them; they go back however it ends: a price
// left behind would be saved with the project.
class RowPricesInForce {
 public:
  RowPricesInForce(App& app, int row);
  ~RowPricesInForce() { Restore(); }
  RowPricesInForce(const RowPricesInForce&) = delete;
  RowPricesInForce& operator=(const RowPricesInForce&) = delete;

 private:
  void Restore();
  App& app_;
  std::vector<std::pair<long, double>> saved_;
};

class RowResourceQuantities;
// The prices at which row `row` charges the codes of `tally` where they are
// its own; empty when the row has none.
std::map<int, double> OwnPrices(App& app, int row, const RowResourceQuantities& tally);

// ---- item reports ----

// The entry of an item row: its three level cells run together, four
// blanks, its name, four blanks, "/" and its RowId.
std::string ItemEntryText(const ui::Grid& sheet, int row);
// The sheet of the list's current entry: 1 + the position of the first
// entry equal to its text, 1 when none is.
int ItemSheet(const ui::ComboBox& list);
// The item builder's closing: ReportPaging(0) from the list's entry and the
// page caption.
void WriteItemSheet(frmdywj& w);
// 附07's item list's change starts its build by cutting the table to its
// first kCombo8BuildRows rows.
inline constexpr int kCombo8BuildRows = 2;

// ---- layouts ----

// Table row of report row `row` in a window starting at `first`, under `h`
// header rows of the drawn table.
inline int TableRowOf(int row, int first, int h) {
  return row - first + h + 1;
}
// 表头阴影 and 表头加粗 over the header cells: the header colour when
// ticked, then bold when ticked.
void HeaderEmphasis(print::PrintDocument& doc, frmdywj& w, const print::CellRange& header);

// ---- number texts of the budget tables ----

// The number's text of Round2(x): "12.5", "0.05", "3", no thousands separator.
std::string Round2Text(double x);
// A GBK byte cut that keeps whole characters: "土地平整" cut at 5 bytes is "土地".
std::string LeftBytes(const std::string& text, int bytes);

}  // namespace report
