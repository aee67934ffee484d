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

// A column of a report table as a builder sets it up.
struct GridColumn {
  int width;
  int align;
};
// Widths and alignments of the columns, in order.
void SetColumns(ui::Grid& g, const std::vector<GridColumn>& cols);
// Writes rows of texts into the table from row `first` on.
void WriteRows(ui::Grid& g, int first, const std::vector<std::vector<std::string>>& rows);

}  // namespace report
