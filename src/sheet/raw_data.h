#pragma once
// The project's raw rows for checking outside the program: a printable
// check sheet in a workbook, or plain text on the clipboard. Neither
// changes the project.

#include <string>

class App;
namespace ui {
class Grid;
}
namespace xls {
class Worksheet;
}

namespace sheet {

// The column I marker of a main-sheet row on the check sheet.
std::string CheckSheetMarker(const ui::Grid& sheet, int row, int projectKind);

// Writes the check sheet of `sheet` on `ws`, in the spreadsheet calls'
// order (a later whole-row or column setting wins).
void WriteCheckSheet(xls::Worksheet& ws, const ui::Grid& sheet, int projectKind,
                     const std::string& projectName, const std::string& compileScope);

// 工具 > 原始数据到Excel: the check sheet saved as a workbook.
void RawDataToExcel(App& app);

// The clipboard text: CR LF before every row's line.
std::string RawDataText(const ui::Grid& sheet);

// 工具 > 复制原始数据.
void RawDataToClipboard(App& app);

}  // namespace sheet
