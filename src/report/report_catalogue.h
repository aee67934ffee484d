#pragma once
// The catalogue of the reports: id, title, place in the report list of each
// project kind, the procedures that build, lay out and export each report,
// its item list, the options the report window shows for it and what the
// report does with the paper.

#include <string>
#include <vector>

namespace report {

// What choosing the report does with the paper options.
enum class PaperStep {
  Chosen,            // both papers offered, the chosen paper's defaults again
  A4Fixed,           // A4, papers disabled, margins 1100, 100, 1000, 740
  A4FixedMargins14,  // the same with margins 900, 100, 850, 850
  Kept,              // paper and margins stay
};

// The combo box of the report window that lists the items of an item report.
enum class ItemList { None, Combo9, Combo3, Combo8 };

struct ReportEntry {
  int id;
  std::string title;   // exactly as the report list shows it
  int budgetPosition;  // 1-based place in the budget list, 0: not there
  int billPosition;    // the same in the bill-of-quantities list
  std::string builder;
  std::string itemBuilder;   // rebuilds the table for the chosen item; empty: none
  std::string layout;        // empty for 21, whose layout goes by its variant
  std::string continuation;  // the sub-page layout of an item report; empty: none
  ItemList items;
  std::vector<std::string> options;  // option controls the window shows
  PaperStep paper;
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
// The spreadsheet exporter of an id (kNoReport included).
std::string ExporterOf(int id);
// Item reports whose items run over sub-pages in the preview.
bool HasSubPages(int id);

}  // namespace report
