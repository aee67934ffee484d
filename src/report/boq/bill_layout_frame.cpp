#include "report/boq/bill_layout_frame.h"

#include <algorithm>
#include <stdexcept>

#include "common/app.h"
#include "platform/grid.h"
#include "platform/trap.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/report_kit.h"

namespace report::bill {

namespace {

constexpr const char* kBillMessage = "在预览附01 工程量清单时出错，请您检查后再试";

// One line per layout: its page, its sheet, its title and its window.
const LayoutFrame kFrames[] = {
    // 附01, the chapter sheets and the running lists of variants 0 to 6.
    {.layout = "ylbg212",
     .setsA4 = true,
     .titleBreaks = 2,
     .message = kBillMessage,
     .title = "出错提示"},
    {.layout = "ylbg211",
     .setsA4 = true,
     .titleBreaks = 2,
     .message = kBillMessage,
     .title = "出错提示"},
    {.layout = "ylbg21",
     .setsA4 = true,
     .perSheet = 31,
     .above = 2,
     .message = kBillMessage,
     .title = "出错提示"},
    {.layout = "ylbg213",
     .setsA4 = true,
     .titleBreaks = 2,
     .message = kBillMessage,
     .title = "出错提示"},
    {.layout = "ylbg214",
     .setsA4 = true,
     .titleBreaks = 2,
     .message = kBillMessage,
     .title = "出错提示"},
    {.layout = "ylbg215",
     .setsA4 = true,
     .perSheet = 31,
     .above = 1,
     .message = kBillMessage,
     .title = "出错提示"},
    {.layout = "ylbg216",
     .setsA4 = true,
     .perSheet = 31,
     .above = 2,
     .message = kBillMessage,
     .title = "出错提示"},
    {.layout = "ylbg22",
     .raisesSheet = false,
     .titleBreaks = 2,
     .message = "在预览工程项目总价表时出错，请您检查后再试",
     .title = "出错提示"},
    {.layout = "ylbg25",
     .perSheet = 31,
     .message = "预览工程量清单报表(01表格式)时发生错误\r\n请稍后试试",
     .title = "问题提示"},
    {.layout = "ylbg29",
     .perSheet = 31,
     .message = "预览附09 专项暂定金额表时发生错误\r\n请稍后试试",
     .title = "问题提示"},
    {.layout = "ylbg30",
     .message = "预览附10 计日工汇总表时发生错误\r\n请稍后试试",
     .title = "问题提示"},
    {.layout = "ylbg301",
     .message = "预览附10-1 计日工劳务单价时发生错误\r\n请稍后试试",
     .title = "问题提示"},
    {.layout = "ylbg302",
     .message = "预览附10-2 计日工材料单价时发生错误\r\n请稍后试试",
     .title = "问题提示"},
    {.layout = "ylbg303",
     .message = "预览附10-3 计日工施工机械单价时发生错误\r\n请稍后试试",
     .title = "问题提示"},
    {.layout = "ylbg31",
     .landscape = true,
     .raisesSheet = false,
     .perSheet = 29,
     .above = 5,
     .scaled = true,
     .message = "预览附表11表时发生错误\r\n请稍后试试",
     .title = "问题提示"},
    {.layout = "ylbg32",
     .landscape = true,
     .raisesSheet = false,
     .perSheet = 32,
     .above = 2,
     .scaled = true,
     .message = "预览附表12表时发生错误\r\n请稍后试试",
     .title = "问题提示"},
};

template <class Step>
void Furniture(FrameDraw& f, const char* message, const char* title, Step&& step) {
  ui::Trap(f.w.app().host, message, title, ui::MsgIcon::Information, std::forward<Step>(step));
}

}  // namespace

const LayoutFrame& FrameOf(std::string_view layout) {
  for (const LayoutFrame& f : kFrames)
    if (layout == f.layout) return f;
  throw std::out_of_range("no frame for " + std::string(layout));
}

FrameDraw::FrameDraw(frmdyyl& view, const LayoutFrame& f)
    : v(view), w(view.Report()), doc(view.vp.doc), frame(f) {}

void FrameDraw::Start() {
  doc.orientation = frame.landscape ? print::Orientation::Landscape : print::Orientation::Portrait;
  doc.Clear();
  auto& paging = w.app().pub.ReportPaging;
  if (frame.raisesSheet) {
    if (paging[0] < 1) paging[0] = 1;
    v.Text1.SetText(std::to_string(paging[0]));
  }
  sheet = std::max<int>(1, paging[0]);
  in = v.Inputs();
  doc.StartDoc();
  if (frame.setsA4) doc.paper = print::Paper::A4;
}

void FrameDraw::Title(const std::string& text) {
  doc.SetAlign(kCentre);
  Furniture(*this, kTitleFontMessage, "出错提示", [&] { TitleFont(doc, in); });
  std::string breaks;
  for (int i = 0; i < frame.titleBreaks; ++i) breaks += "\r\n";
  doc.Write(text + breaks);
}

void FrameDraw::LinesAbove() {
  Furniture(*this, kHeaderLinesMessage, "信息提示", [&] { LinesAboveTable(doc, in); });
}

void FrameDraw::Table(int cols, int rows) {
  doc.StartTable();
  doc.SetTableCols(cols);
  doc.SetTableRows(rows);
  Furniture(*this, kBodyFontMessage, "出错提示", [&] { BodyFont(doc, in); });
}

void FrameDraw::Widths(std::initializer_list<double> twips) {
  Widths(std::vector<double>(twips));
}

void FrameDraw::Widths(const std::vector<double>& twips) {
  const double scale = frame.scaled ? v.PaperScale : 1.0;
  int c = 1;
  for (double t : twips) doc.SetColWidth(print::CellRange::Col(c++), t * scale);
}

void FrameDraw::Heights(int row1, int row2, double twips) {
  if (row2 < row1) return;
  doc.SetRowHeight(print::CellRange::Rows(row1, row2), twips * (frame.scaled ? v.PaperScale : 1.0));
}

void FrameDraw::Emphasis(const print::CellRange& range) {
  HeaderEmphasis(doc, w, range);
}

void FrameDraw::RowTexts(int row, std::initializer_list<const char*> texts) {
  int c = 1;
  for (const char* t : texts) {
    if (*t) doc.SetCellText(print::CellRange::Cell(row, c), t);
    ++c;
  }
}

void FrameDraw::Aligns(int row1, int row2, std::initializer_list<int> codes) {
  if (row2 < row1) return;
  int c = 1;
  for (int code : codes) {
    doc.SetCellAlign(print::CellRange::Rect(row1, c, row2, c), code);
    ++c;
  }
}

std::pair<int, int> FrameDraw::Window(int rows) const {
  const int k = frame.perSheet;
  return {k * sheet - (k - 1), std::min(k * sheet, rows - 1)};
}

void FrameDraw::CopyRow(int i, int row, int lastCol) {
  const ui::Grid& g = w.VSFlexGrid1.grid;
  for (int j = 0; j <= lastCol; ++j)
    doc.SetCellText(print::CellRange::Cell(row, j + 1), g.TextView(i, j));
}

std::string FrameDraw::Cell(int r, int c) const {
  return w.VSFlexGrid1.grid.TextMatrix(r, c);
}

void FrameDraw::Finish() {
  doc.EndTable();
  Furniture(*this, kFooterMessage, "出错提示", [&] { Footer(doc, in); });
  doc.EndDoc();
}

bool DrawFrame(frmdyyl& v, std::string_view layout, const std::function<void(FrameDraw&)>& body) {
  const LayoutFrame& frame = FrameOf(layout);
  FrameDraw f(v, frame);
  return ui::Trap(v.Report().app().host, frame.message, frame.title, ui::MsgIcon::Information,
                  [&] { body(f); });
}

}  // namespace report::bill
