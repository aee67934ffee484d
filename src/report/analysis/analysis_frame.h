#pragma once
// What the resource, material, utility and cover builders and the layouts
// of the analysis family share: the report table's geometry and passes, the
// drawing steps of a sheet around its table, the sub-pages of an item, and
// the compositions of mixes and machines read as the calculation reads them.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/print_document.h"
#include "report/row_statistics.h"

class App;
class frmdywj;
class frmdyyl;
namespace ui {
class Grid;
}

namespace report::tables {

// RGB(0, 0, 192) as the grid keeps colours.
inline constexpr long kDarkBlue = 0xC00000;

// ---- builders ----

struct TableGeometry {
  int rows = 0, cols = 0, fixedRows = 1, fixedCols = 1;
  std::vector<int> widths;         // twips by column; 0 hides a working column
  std::vector<int> headerHeights;  // twips, one per header row
  bool merge = true;               // header cells of flagged rows and columns join
};
// Font 9, minimum row height 300 and the geometry, on a table already reset.
void SetUpTable(ui::Grid& g, const TableGeometry& t);
// Columns centred but `nameCol` (left; -1: none), then the cells of the
// first `headerRows` rows centred.
void AlignColumns(ui::Grid& g, int nameCol, int headerRows);
// 格式化数据 ticked: "##0.00"; not ticked: a leading zero below 1; then a
// cell that reads as 0 empties. Rows from `firstRow`, columns c1..c2.
void OptionFormatting(frmdywj& w, int firstRow, int c1, int c2);
// A cell of exactly "0" empties; a number below 1 gets its leading zero.
void FixedFormatting(ui::Grid& g, int firstRow, int c1, int c2);
// Writes `rows` under the header from row `first`, the table sized to them.
void WriteBody(ui::Grid& g, int first, const std::vector<std::vector<std::string>>& rows);
// Runs a builder's steps; a failure shows `message` under `title` and
// returns false. The table keeps what was written before the failure.
bool TrapBuilder(frmdywj& w, const std::string& message, const std::string& title,
                 const std::function<void()>& steps);

// ---- layouts ----

struct SheetFrame {
  std::string message;  // the layout's failure message, whole
  std::string title = "问题提示";
  bool guard = true;  // a sheet below 1 is drawn as sheet 1
  print::Orientation orientation = print::Orientation::Portrait;
  int cols = 0, rows = 0;
  int headerRows = 1;          // shaded and emboldened by the window's options
  std::vector<double> widths;  // A4 twips by table column
  bool scale = false;          // widths × the paper scale on A3
  bool boldHeader = true;      // 表头加粗 applies
};
// A layout's failure message: its text, a line break and "请稍后试试".
std::string LaterMessage(const std::string& text);
// The drawing steps of one sheet around `table`, which writes the header
// texts and the body. A failure shows the frame's message and returns false.
bool DrawSheet(frmdyyl& v, const SheetFrame& f,
               const std::function<void(print::PrintDocument&, const ui::Grid&)>& table);
// Report rows first..last into table rows from `at`: table column i + 1
// takes report column `columns[i]` (-1: none).
void CopyRows(print::PrintDocument& d, const ui::Grid& g, int first, int last, int at,
              const std::vector<int>& columns);
// Report columns 0..n-1 in table columns 1..n.
std::vector<int> Identity(int n);
// The sheet's window of report rows by the report's paging rule; empty
// (last < first) past the last sheet.
std::pair<int, int> SheetWindow(frmdyyl& v);
// ReportPaging(0) raised to 1, shown in the preview's sheet box.
int GuardSheet(frmdyyl& v);
// A sheet of one header row: its texts centred, the report's sheet window
// below it, alignment codes by table column, the two row heights.
struct PlainSheet {
  SheetFrame frame;
  std::vector<std::string> heads;
  std::vector<int> columns;  // report column of each table column
  std::vector<int> aligns;   // body alignment code of each table column
  double headHeight = 400, bodyHeight = 400;
};
bool DrawPlainSheet(frmdyyl& v, const PlainSheet& s);
// An item's first sub-page: the sub-page count, the buttons, the label and
// the window of sub-page 1, then `continuation`. A failure shows `message`
// and a line break and "请稍后试试" under 问题提示.
bool FirstSubPage(frmdyyl& v, const std::string& message,
                  const std::function<bool(frmdyyl&)>& continuation);

// ---- compositions, as the calculation reads them ----

// The quota-row inputs of sheet row `row` for a tally with the section
// multipliers and factors that app.pub holds now.
RowTallyInputs TallyInputs(App& app, int row);

struct Composition {
  double firstClassCost = 0;                  // machines: field 2
  std::vector<std::pair<int, double>> parts;  // code, quantity per unit
};
// A mix (550 to 920): the project's line, else the mix table's line whose
// leading value is the code; nothing is stored. None when the line found
// does not lead with the code. Pairs end at -1; codes not above 0 skip.
std::optional<Composition> MixComposition(App& app, int code);
// A machine: the project's line, else bcdejx.dpp, else jxtb.dpp, for a code
// the catalogue knows. Pairs end at the first code not above 0; a code
// above 10010 is a failure.
std::optional<Composition> MachineComposition(App& app, int code);

// Adds to the quantities by code (0 to 10010) what the mixes (550 to 920)
// and then the machine shifts among them hold, each kept itself; the codes
// added to go to `written` when given.
void BreakDownMixes(App& app, std::vector<double>& quantity, std::vector<int>* written = nullptr);
void BreakDownMachines(App& app, std::vector<double>& quantity,
                       std::vector<int>* written = nullptr);

}  // namespace report::tables
