#pragma once
// What the spreadsheet exporters share: the failure trap, the grid copy, the
// page block, the title row, the borders and the footers of a sheet.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/workbook.h"

class App;
class frmdywj;
namespace ui {
class Grid;
}

namespace report::xl {

inline constexpr const char* kExportFailed = "打印到EXCEL出错，因EXCEL版本问题或打印机未安装。";

// Runs the exporter's steps; any failure shows kExportFailed under
// "信息提示" and gives false, so the window saves nothing.
bool TrapExport(frmdywj& w, const std::function<bool()>& steps);

// A rectangle given by its corners, as Range(Cells(r1, c1), Cells(r2, c2)).
xls::Range Area(xls::Worksheet& s, int r1, int c1, int r2, int c2);
// Horizontal `h` and vertical centred.
void Align(xls::Range r, int h);
inline void Centre(xls::Range r) {
  Align(r, xls::xlCenter);
}
// Thin continuous lines on every cell edge.
void Rule(xls::Range r);
// Merges `address` and writes `text` into its first cell.
void MergeText(xls::Worksheet& s, std::string_view address, std::string_view text);
void MergeText(xls::Range r, std::string_view text);

// Room on `s` for grid rows first .. Rows − 1, columns 0 .. columns − 1,
// before they are copied.
void ReserveCopy(xls::Worksheet& s, const ui::Grid& g, int first, int columns);
// Grid rows first .. Rows − 1, columns 0 .. Cols − trim onto (row + offset,
// column + 1). The sheet row of the last grid row.
int CopyGrid(xls::Worksheet& s, const ui::Grid& g, int first, int offset, int trim);
// The same for the table's columns `columns`, in that order from column A;
// a column the table does not have stays empty.
int CopyColumns(xls::Worksheet& s, const ui::Grid& g, int first, int offset,
                const std::vector<int>& columns);

// A sheet without widths of its own: the table's columns (all but `trim` − 1
// at the right), copied with table row r on sheet row r + offset, as wide
// as their longest line, and rows of several lines wrapped and as high as
// those, so that what they hold prints.
void FitColumns(xls::Worksheet& s, const ui::Grid& g, int offset, int trim);

// Orientation, A4, the print title rows, header and footer margin 0,
// bottom 40, top 60.
void PageBlock(xls::Worksheet& s, int orientation, const std::string& titleRows);
// The title font of the window over A1 to (1, last): the trimmed font name,
// bold only when 加粗 is ticked, the size.
void TitleFont(xls::Worksheet& s, frmdywj& w, int last, double size);
// A1 to (1, last) merged, centred both ways, with the title font.
void TitleRow(xls::Worksheet& s, frmdywj& w, int last, double size);

// A text the footer shows as it is: "&" starts a code there.
std::string FooterText(std::string_view text);
// Footer margin 20 and empty headers.
void FooterMargin(xls::Worksheet& s);

// The window's two left-hand corner lines, as the page prints them above
// the table, merged over A2:D2 and A3:D3, left and centred.
void ProjectCorners(xls::Worksheet& s, frmdywj& w);

// Trim(Text12(a)) & Trim(Text12(b)).
std::string CornerPair(frmdywj& w, int a, int b);

// 04表's and 附11's printed header: the first two headings down rows 4 to
// 8, the measure rates under 措施费(%) up to their total, the indirect ones
// under 间接费(%) up to theirs.
void RateTableHeader(xls::Worksheet& s, frmdywj& w);

}  // namespace report::xl
