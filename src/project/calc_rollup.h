#pragma once
// The project-level passes of the calculation: everything after the rows
// have been costed and the unit-price rows priced. They roll the amounts up
// the outline, price the item, part and summary rows, render the money
// columns and write the calculation report. Each pass works on the cells of
// the main sheet and the shared state only; a pass that fails throws
// vb::RuntimeError and the run stops there (the driver reports it).

#include <string>
#include <string_view>
#include <vector>

class App;
class Evaluator;
struct ModPubVar;
namespace ui {
class Grid;
}

// Steps 6 to 12 of one calculation, in their order: roll-ups, free table,
// budget items and part four, bill summary rows, number formatting and the
// report. The driver calls it after the costing pass and the unit-price rows.
void RunProjectPasses(App& app);

namespace calc {

// Values of one run that the summary rows, the bill total and the report
// hand to each other.
struct RunFigures {
  double SheetBillTotal = 0;    // amount written into the bill total row (RowId 8)
  double SheetTenderPrice = 0;  // amount written into the tender row (RowId 16)
  double ReportBillTotal = 0;
  double TenderPrice = 0;
  std::string MissingEquipmentPriceList;
  int EquipmentCounter = 1;
};

// What the passes ask of a row, read once per run: the passes write only
// the money columns, so the other cells hold still. `amount` follows the
// writes of the passes up to part four (WriteAmount, RereadAmount).
struct RowFacts {
  double rowId = 0, quotaNo = 0, adjust = 0, amount = 0;
  bool unitPrice = false;                                        // adjust state "DJ"
  bool part = false, item = false, section = false;              // level cells not empty
  bool partText = false, itemText = false, sectionText = false;  // not blank either
  // A bill's item: a level row whose block holds its quota rows only; its
  // amount is its quantity times its unit price, and its quota rows are
  // covered by it: the levels above count the item instead.
  bool billItem = false, covered = false;
  bool quota() const { return quotaNo >= 10000; }
  bool insurance() const { return adjust == 8001 || adjust == 8002; }
  bool level() const { return part || item || section; }
};
// By row; row 0 is the heading. `amount` is each row's amount as the sheet
// shows it with `amountDecimals` (-1: as the cell holds it), so that every
// sum the passes write is the sum of the amounts shown under it.
struct SheetFacts : std::vector<RowFacts> {
  int amountDecimals = -1;
};
SheetFacts ReadRowFacts(const ui::Grid& g, int amountDecimals = -1);
// An amount as the sheet shows it with `decimals` (the rendering of the
// number formatting pass); decimals outside 0 to 5 leave it as it is.
double ShownAmount(double value, int decimals);
// The amount goes into the cell and, as read back from it, into the facts.
void WriteAmount(ui::Grid& g, SheetFacts& rows, int r, double value);
// Row r's amount after a step that wrote the cell on its own.
void RereadAmount(const ui::Grid& g, SheetFacts& rows, int r);

// ---- Roll-ups and insurance ----
// A bill's item priced from its quota rows: `shown` the sum of their amounts
// as the sheet shows them, `unrounded` as their cells hold them (it prices
// an item whose rows are too small to show). The unit price is that sum over
// the quantity q as the sheet renders it, the amount q times that price;
// an item of quantity 0 takes the sum. Every report that prints an item's
// price or amount takes these.
struct ItemFigures {
  double price = 0, amount = 0;
};
ItemFigures BillItemFigures(const ModPubVar& p, double shown, double unrounded, double q);
// A bill's items: each its quantity times its unit price as the sheet shows
// it, the tender's figure, instead of the sum of its quota rows.
void PriceBillItems(App& app, SheetFacts& rows);
void RollUpLevel(App& app, int level);  // 3, 2 or 1
void RollUpLevel(App& app, int level, SheetFacts& rows);
void PriceInsuranceItems(App& app);
void PriceInsuranceItems(App& app, SheetFacts& rows);
void FinishFreeTable(App& app);

// ---- Budget projects ----
// Item and totals rows of parts one to three, with the part-three other
// costs; fills the item arrays and fee code [08].
void ComputeBudgetItemAmounts(App& app, Evaluator& ev);
void ComputeBudgetItemAmounts(App& app, Evaluator& ev, SheetFacts& rows);
void SumItemsAfterPartThree(App& app);
void SumItemsAfterPartThree(App& app, SheetFacts& rows);
void PricePartFour(App& app, Evaluator& ev);
void PricePartFour(App& app, Evaluator& ev, SheetFacts& rows);

// ---- Bills of quantities ----
// Sets SheetBillTotal and SheetTenderPrice (0 when not computed).
void ComputeBillSummaryRows(App& app, Evaluator& ev, RunFigures& fig);

// Row r's share of ReportTotal (bills only, never the last row); it reads
// the rendered unit price.
void AddToReportTotal(App& app, int r);
// The insurance rows' share of ReportBillTotal.
void AddInsuranceToBillTotal(App& app, int r, RunFigures& fig);
// TenderPrice, also written into the closing summary row.
void CloseBillFigures(App& app, RunFigures& fig);

// ---- Last pass and report ----
// Renders the money columns; in a bill also adds up ReportTotal, and in
// every project lists the installation rows without an equipment price.
void FormatSheetNumbers(App& app, RunFigures& fig);
void FormatSheetNumbers(App& app, RunFigures& fig, const SheetFacts& rows);
// The quota rows the calculation leaves without an amount: those in the
// block of a 单价乘数量 row (which it empties), those whose number names no
// quota, and those with a quantity whose composition and equipment price
// give nothing to cost. Read after a run.
struct UncostedRow {
  enum class Why {
    NotAQuota,         // quota number 10000, a chapter's
    UnderUnitPrice,    // in the block of a 单价乘数量 row
    NoEquipmentPrice,  // reckoned in % of an equipment price that is not set
    OnEquipmentPrice,  // set to an equipment price its quota takes no share of
    NoComposition,     // its composition (an adjusted row's own) holds nothing
    Unpriced,          // none of its resources has a budget price
  };
  int row = 0;
  Why why = Why::NotAQuota;
};
std::vector<UncostedRow> UncostedQuotaRows(App& app);
// The report's list of them, and the message that names them; both empty
// when there are none.
std::string UncostedRowsList(App& app, const std::vector<UncostedRow>& rows);
std::string UncostedRowsMessage(App& app, const std::vector<UncostedRow>& rows);
// `mixList` is the costing pass's list of rows with unadjusted mixes.
void WriteCalcReport(App& app, RunFigures& fig, const std::string& mixList);
void WriteCalcReport(App& app, RunFigures& fig, const std::string& mixList, const SheetFacts& rows);

// ---- Building blocks, shared by the passes ----
// How the calculation writes an unrounded amount into a cell.
std::string CellNumberText(double value);
// Row identifiers rounded to a whole number, halves to even.
long RoundedRowId(std::string_view text);
long RoundedRowId(double value);
// A money cell rendered with n decimals (the "###0.00" patterns); an empty
// cell stays empty, n outside 0..maxDecimals leaves the text as it is.
std::string RenderDecimals(const std::string& text, int n, int maxDecimals);
// The "###0.00" pattern of n decimals; empty when n is outside 0..maxDecimals.
std::string DecimalsPattern(int n, int maxDecimals);
// Report figures: to whole fen, to whole yuan, and the bill's whole-yuan
// rounding with its own constant.
double RoundToFen(double value);
double RoundToYuan(double value);
double RoundBillYuan(double value);
// The all-risk premium on the bill total: per mille, to whole fen.
double AllRiskPremium(double reportTotal, double perMille);
// An other-cost setting priced by formula (kind 6): the formula is the
// trimmed setting from its third character on. Writes the amount, or the
// empty text for a result of 0; an evaluation failure keeps the old amount
// and shows the evaluator's text. Returns false on that failure.
bool PriceByFormula(App& app, Evaluator& ev, int row, const std::string& setting);
// A list setting (marker 9): the total two fields after "合计"; the amount
// stays when there is none.
void PriceByList(App& app, int row, const std::string& setting);

}  // namespace calc
