#pragma once
// The grid dump: a grid written out as stable, readable text, for tests that
// compare a whole table (a report table above all) with a golden file.
//
//   grid rows=R cols=C fixed=FRxFC frozen=ZRxZC
//   look font="宋体" size=9 wrap=on merge=5 min-height=300 fore=- back=- lines=-
//   cols
//     0 w=400 align=4 merge           one line per run of like columns:
//     2-3 w=600 align=4               "a-b", then width, alignment, flags
//     19 w=0 hidden align=9
//   rows
//     0 h=300 merge                   runs of like rows: height, flags
//     2-39 h=300
//     40 h=0 hidden
//   spans
//     0,0 2x1                         merged areas as the grid joins them, by
//                                     top-left cell: rows x columns
//   texts
//     0: "序号" "规格名称" ""         rows with any text, cells from column 0,
//                                     the empty ones at the end left out
//   formats
//     0-1,0-15 align=4                blocks of cells with the same looks of
//     2-6,3 back=#C0FFC0              their own: rows,columns then align (the
//     7,1 align=7 bold                cell's, not its column's), fore, back,
//                                     font, size, bold, italic, underline
//
// Sizes are twips, as the grid holds them (a row's height is the one shown,
// at least the minimum row height); colours are the grid's BGR numbers in
// six hex digits; "-" is none. Texts are quoted with \" \\ \r \n \t and \xNN
// for other control characters. A section with nothing to list is left out.
// The form is kept stable: golden files depend on it.

#include <string>

namespace ui {

class Grid;

std::string DumpGrid(const Grid& grid);

}  // namespace ui
