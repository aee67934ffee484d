#pragma once
// Which cells of a grid its merge settings join: neighbours of equal, not
// empty text in the rows (across) and columns (down) marked for merging.
// Mode 1 merges freely; 2 joins cells across only where the row above joins
// them too, 3 joins cells down only where the column to the left does, 4
// both; 0 and the other modes join no cells below the fixed rows and columns.

#include <vector>

namespace ui {

class Grid;

struct CellSpan {
  int row, col, rows, cols;
  bool operator==(const CellSpan&) const = default;
};

// Spans of more than one cell among the rows and columns past the fixed
// ones; they never overlap.
std::vector<CellSpan> MergedSpans(const Grid& grid);

}  // namespace ui
