#pragma once
// The report table (the report window's VSFlexGrid1) as every report build
// starts it: one report's settings never reach the next.
//
// ResetReportTable empties every cell (texts, looks, notes) and puts back the
// window's own settings of the grid: every column at the default width and
// general alignment, every row at the default height, no merge flag on any
// row or column, merge mode 5 (the header cells that a builder flags merge,
// the body never does unless the builder sets mode 1), no minimum row height,
// word wrap off, font size 9. It keeps the number of rows and columns and the
// fixed rows and columns, which every builder sets itself, and what belongs to
// the window rather than to a report: the grid's font name and colours,
// whether the user may edit, the current cell and the scroll position. It
// raises no event and tells the view once.
//
// Report tests compare the table with a golden file through ui::DumpGrid
// (platform/grid_dump.h).

namespace ui {
class Grid;
}
class frmdywj;

namespace report {

// The merge mode of a fresh report table: header merges only.
inline constexpr int kReportTableMergeMode = 5;
inline constexpr double kReportTableFontSize = 9;

// Every report builder calls this first.
void ResetReportTable(frmdywj& window);
void ResetReportTable(ui::Grid& table);

}  // namespace report
