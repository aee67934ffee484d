#pragma once
// The budget tables, one builder (report window) and one layout (preview)
// each, side by side in a file named after the table.

#include <string>
#include <vector>

class frmdywj;
class frmdyyl;
namespace ui {
class Grid;
}

namespace report {

bool xd03bg(frmdywj& w);
bool ylb3(frmdyyl& v);
bool xd01bg(frmdywj& w);
bool ylb1(frmdyyl& v);
bool xd15bg(frmdywj& w);
bool ylb15(frmdyyl& v);
bool xd09bg(frmdywj& w);
bool ylb9(frmdyyl& v);
bool xd10bg(frmdywj& w);
bool ylb10(frmdyyl& v);
bool xd05bg(frmdywj& w);
bool ylb5(frmdyyl& v);
bool xd06bg(frmdywj& w);
bool ylb6(frmdyyl& v);
bool xd17bg(frmdywj& w);
bool ylb17(frmdyyl& v);
bool xd04bg(frmdywj& w);
bool ylb4(frmdyyl& v);
bool xd08bg(frmdywj& w);
bool ylb8(frmdyyl& v);
bool xd14bg(frmdywj& w);
bool ylb14(frmdyyl& v);

// A column of a report table as a builder sets it up.
struct GridColumn {
  int width;
  int align;
};
// Widths and alignments of the columns, in order.
void SetColumns(ui::Grid& g, const std::vector<GridColumn>& cols);
// The usual table of the budget builders after the reset: its size, the
// fixed rows and the first fixed column, font size 9, row 0 600 twips high,
// rows at least 300, word wrap, the columns, the header rows (or the first
// `centredRows`) centred.
void SetUpTable(ui::Grid& g, int rows, int fixedRows, const std::vector<GridColumn>& cols,
                int centredRows = 0);
// Appends the total row: "合计" in column 1 and, in each of columns `from`
// to `to`, the sum of the rows from `first` on.
void AppendTotalRow(std::vector<std::vector<std::string>>& t, int first, int from, int to);
// Writes rows of texts into the table from row `first` on.
void WriteRows(ui::Grid& g, int first, const std::vector<std::vector<std::string>>& rows);

}  // namespace report
