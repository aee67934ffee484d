#pragma once
// Which cells of a grid its merge settings join: neighbours of equal, not
// empty text in the rows (across) and columns (down) marked for merging.
//
// Merge modes: 1 merges freely; 2 joins cells across only where the row
// above joins them too, 3 joins cells down only where the column to the left
// does, 4 both; 5 joins fixed cells only (those in the fixed rows or the
// fixed columns), so a header merges and the body never does; 0 and the
// other modes join nothing.
//
// The fixed rows stay in view while the others scroll, and so do the fixed
// columns: a merged cell never reaches across either border. A cell that
// joins its row's neighbours does not join down as well.

#include <vector>

namespace ui {

class Grid;

struct CellSpan {
  int row, col, rows, cols;
  bool operator==(const CellSpan&) const = default;
};

// Spans of more than one cell: the rows' spans from the top, then the
// columns' from the left. They never overlap. The work grows with the rows
// and columns marked for merging, not with the grid.
std::vector<CellSpan> MergedSpans(const Grid& grid);

// Whether a change of the texts in rows r1..r2, columns c1..c2 may change
// the spans: a view need not work them out again when it cannot.
bool TextsMayChangeSpans(const Grid& grid, int r1, int c1, int r2, int c2);

}  // namespace ui
