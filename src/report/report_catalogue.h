#pragma once
// The catalogue of the reports: id, title, place in the report list of each
// project kind, the procedures that build, lay out and export each report,
// its item list, the options the report window shows for it, what the
// report does with the paper, and how its table falls into sheets. A report
// is described by its own entry alone.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ui {
class Grid;
}

namespace report {

// What choosing the report does with the paper options.
enum class PaperStep {
  Chosen,            // both papers offered, the chosen paper's defaults again
  A4Fixed,           // A4, papers disabled, margins 1100, 100, 1000, 740
  A4FixedMargins14,  // the same with margins 900, 100, 850, 850
  Kept,              // the paper and margins its builder set stay
};

// The combo box of the report window that lists the items of an item report.
enum class ItemList { None, Combo9, Combo3, Combo8 };

// Rows of the report table in sheets (or an item's rows in sub-pages): the
// body starts at row `firstRow` and each sheet takes `perSheet` rows. The
// builder's count, the page indicator and the layout's row window all come
// from this one pair, so they cannot disagree.
struct SheetRows {
  int firstRow = 0;
  int perSheet = 0;  // 0: no such rule

  bool Defined() const { return perSheet > 0; }
  // Int((rows − firstRow − 1) / perSheet) + 1, without a lower bound: the
  // builders' Int((Rows − h) / n) + 1 with h = firstRow + 1.
  int Sheets(int rows) const;
  // Int((row − firstRow) / perSheet) + 1.
  int SheetOf(int row) const;
  // The first and last row of `sheet`, the last lowered to rows − 1; the
  // window is empty (last < first) past the end.
  std::pair<int, int> Window(int sheet, int rows) const;
};

// Where the current cell of the report table stands, for a report whose
// sheet does not follow from the row alone.
struct CellPlace {
  const ui::Grid& table;
  int row, col;
  bool click;           // a click; otherwise the current cell moved
  std::string variant;  // the variant list's text, trimmed
};

// 不显示工程定额: the report's quota rows go, the rows with text in a keep
// column stay, in their order.
struct QuotaRowHiding {
  enum Test {
    Mark18,           // the mark column holds the number 18
    NumberInColumn3,  // column 3 holds a number above 0 (附05)
  };
  Test test = Mark18;
  int markColumn = -1;  // -1: the last column
  std::vector<int> keep;
  bool numbered = true;       // the mark column gets the running numbers 1, 2, 3 …
  bool extraRow = false;      // one empty row before the last kept row
  bool variant0Only = false;  // only in the variant numbered 0
};

struct Paging {
  // The sheets of the report table; the page indicator's rule.
  SheetRows sheets;
  // A page indicator of its own (附01, 5-4表); returns 0 for no sheet.
  int (*sheetOfRow)(const CellPlace&) = nullptr;
  std::optional<QuotaRowHiding> hideQuotaRows;
  // Item reports: an item's rows in sub-pages, as the engine's first
  // procedure and the sub-page steps take them.
  SheetRows subPages;
};

struct ReportEntry {
  int id = 0;
  std::string title;       // exactly as the report list shows it
  int budgetPosition = 0;  // 1-based place in the budget list, 0: not there
  int billPosition = 0;    // the same in the bill-of-quantities list
  std::string builder;
  std::string itemBuilder;  // rebuilds the table for the chosen item; empty: none
  // Further procedures the engine calls by name for this report (附03's
  // sheet steps, the bill's recomputation after an edit).
  std::vector<std::string> steps;
  std::string layout;        // empty for 21, whose layout goes by its variant
  std::string continuation;  // the sub-page layout of an item report; empty: none
  ItemList items = ItemList::None;
  std::vector<std::string> options;  // option controls the window shows
  PaperStep paper = PaperStep::Chosen;
  Paging paging;
};

inline constexpr int kNoReport = 1000;

// The 44 reports in the order of their ids.
const std::vector<ReportEntry>& ReportCatalogue();
// nullptr for an id that names no report.
const ReportEntry* FindReport(int id);
// The id of the title compared exactly, kNoReport when none matches.
int ReportIdOfTitle(const std::string& title);
// The report list of a project kind (3: bill of quantities and free tables).
std::vector<std::string> ReportList(int projectKind);
// The variant list of a report; empty for reports without variants.
std::vector<std::string> ReportVariantList(int id);
// The layout of report 21 for the variant text (trimmed of blanks), empty
// when the text is none of the seven variants.
std::string Report21Layout(const std::string& variantText);
// The report's number as its title prints it ("2表", "附23"); the id and
// "表" for an id that names no report.
std::string ReportNumber(int id);
// The spreadsheet exporter of an id (kNoReport included).
std::string ExporterOf(int id);
// Item reports whose items run over sub-pages in the preview.
bool HasSubPages(int id);

// The sheet count of report `id` for a table of `rows` rows by its entry,
// at least 1; 0 for a report without a row rule.
int SheetsOf(int id, int rows);
// The page indicator: the sheet of the current cell, 0 where the report has
// no rule.
int SheetOfCell(int id, const CellPlace& place);

// Every procedure the catalogue names, as the report modules register them.
struct ProcedureName {
  enum Kind { Builder, Layout, Exporter };
  Kind kind;
  std::string name;
  bool operator==(const ProcedureName&) const = default;
};
std::vector<ProcedureName> CatalogueProcedures();

}  // namespace report
