#pragma once
// The grid's generic ascending sort: data rows ordered by a range of
// columns, the first deciding first. Two cells that both read as numbers
// compare by value, others by their text. Equal rows keep their order, and
// each row takes its formats, notes and height along.

namespace ui {

class Grid;

// Sorts the rows below the fixed ones by columns c1 to c2 (in either order).
void SortGenericAscending(Grid& grid, int c1, int c2);

}  // namespace ui
