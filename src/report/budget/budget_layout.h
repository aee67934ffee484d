#pragma once
// The one frame every budget table's sheet is drawn in: title, the lines
// above the table, a table of header rows and a fixed number of body rows
// copied from the report table, and the footer. A table gives its values in
// a BudgetSheet; its own rules hook in where the frame leaves room.

#include <functional>
#include <string>
#include <vector>

#include "platform/print_document.h"

class frmdyyl;
namespace ui {
class Grid;
}

namespace report {

struct BudgetSheet {
  print::Orientation orientation = print::Orientation::Landscape;
  int cols = 0;          // table columns
  int headerRows = 2;    // table rows above the body
  int bodyRows = 27;     // body rows a sheet; the builder's divisor too
  int firstGridRow = 2;  // first report-table row of the body
  // A4 twips per column, times the paper scale; empty sets no width.
  std::vector<double> widths;
  double rowHeight = 310;      // every row, A4 twips
  double firstRowHeight = 0;   // row 1 when not 0
  double secondRowHeight = 0;  // row 2 when not 0
  // The report-table column of each table column; empty: column c − 1.
  std::vector<int> gridCols;
  // Body alignment per column (6 left, 7 centred, 8 right); 0 sets none.
  std::vector<int> bodyAlign;
  int firstBorderRow = 3;    // first row losing its lines under table form 10
  std::string failure;       // first line of the failure message
  std::string headerSizeA4;  // header font size on A4; empty: the body size
  bool trimHeader = true;    // the default header drops the texts' outer blanks
  bool oneSheet = false;     // the whole table on every sheet; no sheet number shown
  // Spans and texts of the header rows. Unset: the report table's rows 0 to
  // headerRows − 1, trimmed, under a first cell spanning the header rows.
  std::function<void(print::PrintDocument&, const ui::Grid&)> header;
  // Called after a body row's texts are placed (report row, table row).
  std::function<void(print::PrintDocument&, const ui::Grid&, int, int)> bodyRow;
};

// Draws sheet ReportPaging(0) of the report table; on a failure shows
// failure & CR LF & "请稍后试试" under "问题提示" and returns false.
bool DrawBudgetSheet(frmdyyl& v, const BudgetSheet& s);

// The default header: rows 0 to h − 1 of the report table into table rows 1
// to h, trimmed when asked, cell (1, 1) spanning all h.
void HeaderFromGrid(print::PrintDocument& doc, const ui::Grid& g, int h, int cols,
                    bool trim = true);

// The portrait summary sheets: one header row from the report table, 30
// body rows of 420 twips from report row 1.
BudgetSheet PortraitSheet(std::vector<double> widths, std::vector<int> bodyAlign,
                          std::string failure);

}  // namespace report
