#pragma once
// What every layout of the bill and its appendices shares: the page, the
// sheet, the title, the furniture around one table, the header emphasis and
// the row window of a sheet. Each layout's own table is data beside its
// drawing.

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/print_document.h"
#include "report/page_furniture.h"

class frmdyyl;
class frmdywj;

namespace report::bill {

// How one layout uses the frame.
struct LayoutFrame {
  const char* layout;
  bool landscape = false;
  bool setsA4 = false;       // the layout puts the paper back to A4
  bool raisesSheet = true;   // a sheet below 1 becomes 1, shown in the sheet box
  int titleBreaks = 1;       // line breaks after the title
  int perSheet = 0;          // report rows a sheet; 0: all rows on one sheet
  int above = 1;             // table rows above the body
  bool scaled = false;       // widths and heights follow the paper
  const char* message = "";  // said when the layout fails
  const char* title = "";
};

// The frame of a layout by its name; a name without one is a failure.
const LayoutFrame& FrameOf(std::string_view layout);

// One drawing of one sheet on the preview's document.
class FrameDraw {
 public:
  FrameDraw(frmdyyl& v, const LayoutFrame& frame);

  frmdyyl& v;
  frmdywj& w;
  print::PrintDocument& doc;
  const LayoutFrame& frame;
  int sheet = 1;
  PageInputs in;

  // Orientation, clearing, the sheet, the start of the document (and A4).
  void Start();
  // The title font, then the title with the frame's line breaks.
  void Title(const std::string& text);
  // The header corner texts and the page text.
  void LinesAbove();
  // A table of cols × rows with the body font.
  void Table(int cols, int rows);
  // Widths in column order; scaled by the paper when the frame says so.
  void Widths(std::initializer_list<double> twips);
  void Widths(const std::vector<double>& twips);
  void Heights(int row1, int row2, double twips);
  // 表头阴影 and 表头加粗 over the range.
  void Emphasis(const print::CellRange& range);
  // Texts of a row from column 1.
  void RowTexts(int row, std::initializer_list<const char*> texts);
  // Per-column alignment codes over rows row1 to row2.
  void Aligns(int row1, int row2, std::initializer_list<int> codes);
  // The report rows [first, last] of the current sheet's window.
  std::pair<int, int> Window(int rows) const;
  // Copies report row i, columns 0..lastCol, to table row `row`.
  void CopyRow(int i, int row, int lastCol);
  // Ends the table, the footer, ends the document.
  void Finish();
  // The text of report cell (r, c).
  std::string Cell(int r, int c) const;
};

// Runs a layout's body on the frame, trapping its failure with the frame's
// message: false then, and the document is left to the engine to empty.
bool DrawFrame(frmdyyl& v, std::string_view layout, const std::function<void(FrameDraw&)>& body);

inline constexpr int kLeft = 6, kCentre = 7, kRight = 8;

}  // namespace report::bill
