#include "report/budget/budget_layout.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "common/app.h"
#include "platform/grid.h"
#include "platform/to_integer.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/page_furniture.h"
#include "report/report_catalogue.h"
#include "report/report_kit.h"

namespace report {

namespace {

using print::CellRange;

// The furniture has its own messages; the sheet goes on after them.
template <class Step>
void Furniture(frmdyyl& v, const char* message, const char* title, Step&& step) {
  ui::Trap(*v.host(), message, title, ui::MsgIcon::Information, std::forward<Step>(step));
}

void Header(print::PrintDocument& d, frmdyyl& v, const BudgetSheet& s) {
  frmdywj& w = v.Report();
  const CellRange head = CellRange::Rect(1, 1, s.headerRows, s.cols);
  if (w.Check3.Value() == 1)
    d.SetCellBackColour(head, vb::ToIntegerOrFail<int32_t>(vb::Val(w.app().pub.ReportHeaderShadeColour)));
  if (w.Option14.Value())
    d.SetCellFontSize(head, vb::Val(s.headerSizeA4.empty() ? w.Combo6.Text() : s.headerSizeA4));
  if (w.Check21.Value() == 1) d.SetCellFontBold(head, true);
}

void Geometry(print::PrintDocument& d, const BudgetSheet& s, double scale) {
  for (size_t c = 0; c < s.widths.size() && static_cast<int>(c) < s.cols; ++c)
    d.SetColWidth(CellRange::Col(static_cast<int>(c) + 1), s.widths[c] * scale);
  const int rows = s.headerRows + s.bodyRows;
  for (int r = 1; r <= rows; ++r) {
    double h = s.rowHeight;
    if (r == 1 && s.firstRowHeight > 0) h = s.firstRowHeight;
    if (r == 2 && s.secondRowHeight > 0) h = s.secondRowHeight;
    d.SetRowHeight(CellRange::Row(r), h * scale);
  }
}

void Body(print::PrintDocument& d, frmdyyl& v, const BudgetSheet& s) {
  const ui::Grid& g = v.Report().VSFlexGrid1.grid;
  const int sheet = s.oneSheet ? 1 : v.Report().app().pub.ReportPaging[0];
  if (sheet < 1) return;
  const auto [first, last] = SheetRows{s.firstGridRow, s.bodyRows}.Window(sheet, g.Rows());
  for (int r = first; r <= last; ++r) {
    const int t = s.headerRows + 1 + r - first;
    for (int c = 0; c < s.cols; ++c) {
      const int from = s.gridCols.empty() ? c : s.gridCols[static_cast<size_t>(c)];
      if (from < g.Cols()) d.SetCellText(CellRange::Cell(t, c + 1), g.TextView(r, from));
    }
    if (s.bodyRow) s.bodyRow(d, g, r, t);
  }
}

}  // namespace

void HeaderFromGrid(print::PrintDocument& doc, const ui::Grid& g, int h, int cols, bool trim) {
  if (h > 1) doc.SetRowSpan(CellRange::Cell(1, 1), h);
  for (int i = 1; i <= h && i - 1 < g.Rows(); ++i)
    for (int j = 1; j <= cols && j - 1 < g.Cols(); ++j) {
      const std::string_view text = g.TextView(i - 1, j - 1);
      doc.SetCellText(CellRange::Cell(i, j), trim ? vb::TrimView(text) : text);
    }
}

BudgetSheet PortraitSheet(std::vector<double> widths, std::vector<int> bodyAlign,
                          std::string failure) {
  BudgetSheet s;
  s.orientation = print::Orientation::Portrait;
  s.cols = static_cast<int>(widths.size());
  s.headerRows = 1;
  s.bodyRows = 30;
  s.firstGridRow = 1;
  s.widths = std::move(widths);
  s.rowHeight = 420;
  s.bodyAlign = std::move(bodyAlign);
  s.failure = std::move(failure);
  return s;
}

bool DrawBudgetSheet(frmdyyl& v, const BudgetSheet& s) {
  frmdywj& w = v.Report();
  print::PrintDocument& d = v.vp.doc;
  return ui::Trap(*v.host(), s.failure + "\r\n请稍后试试", "问题提示", ui::MsgIcon::Information,
                  [&] {
                    const PageInputs in = v.Inputs();
                    const ui::Grid& g = w.VSFlexGrid1.grid;
                    const int rows = s.headerRows + s.bodyRows;
                    d.Clear();
                    d.orientation = s.orientation;
                    if (!s.oneSheet)
                      v.Text1.SetText(std::to_string(v.Report().app().pub.ReportPaging[0]));
                    StartSheet(d, in, w.Text7.Text(), s.cols, rows,
                               [&](const char* message, const std::function<void()>& step) {
                                 Furniture(v, message,
                                           std::string_view(message) == kHeaderLinesMessage
                                               ? "信息提示"
                                               : "出错提示",
                                           step);
                               });
                    Header(d, v, s);
                    Geometry(d, s, v.PaperScale);
                    if (s.header)
                      s.header(d, g);
                    else
                      HeaderFromGrid(d, g, s.headerRows, s.cols, s.trimHeader);
                    for (int c = 1; c <= s.cols; ++c) d.SetColAlign(CellRange::Col(c), 7);
                    for (size_t c = 0; c < s.bodyAlign.size() && static_cast<int>(c) < s.cols; ++c)
                      if (s.bodyAlign[c] != 0)
                        d.SetCellAlign(CellRange::Rect(s.headerRows + 1, static_cast<int>(c) + 1,
                                                       rows, static_cast<int>(c) + 1),
                                       s.bodyAlign[c]);
                    if (w.Combo5.ListIndex() == 10)
                      d.SetRowBorder(CellRange::Rect(s.firstBorderRow, 1, rows, s.cols), 0);
                    Body(d, v, s);
                    d.EndTable();
                    Furniture(v, kFooterMessage, "出错提示", [&] { Footer(d, in); });
                    d.EndDoc();
                  });
}

}  // namespace report
