#include "sheet/raw_data.h"

#include "common/app.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "platform/workbook.h"
#include "platform/workbook_save.h"

namespace sheet {

namespace {

// The typo is the program's own wording.
constexpr const char* kCheckSheetFailed = "打印到EXCE出错，因EXCEL版本问题或打印机未安装。";
constexpr const char* kCheckSheetTitle = "工 程 项 目 数 据 核 对 表";

struct ColumnSpec {
  int column;  // on the sheet
  double width;
  bool centred;
};
// Columns A to J; column I, the marker, has no main-sheet column.
constexpr ColumnSpec kColumns[] = {
    {1, 4, true},   {2, 4, true},   {3, 4, true},   {4, 30.5, false}, {5, 5.5, true},
    {6, 5.5, true}, {7, 4.5, true}, {8, 7.5, true}, {9, 5, true},     {10, 4.25, true}};

}  // namespace

std::string CheckSheetMarker(const ui::Grid& g, int r, int projectKind) {
  using namespace MainSheet;
  std::string marker;
  const std::string state = g.TextMatrix(r, AdjustState);
  const double value = vb::Val(state);
  const double quotaNo = vb::Val(g.TextView(r, QuotaNo));
  if (value == 8001 || value == 8002) marker = "已设置";
  if (vb::Trim(state) == "DJ") marker = "数×单";
  if (quotaNo >= 10000) {
    if (value == 0) marker.clear();
    if (value == 1) marker = "已组合";
    if (value == 2) marker = "已抽换";
    if (value >= 4) marker = "已组+抽";
  }
  const double rowId = vb::Val(g.TextView(r, RowId));
  if (projectKind == 1 && quotaNo < 10000 && rowId < 32) {
    if (value == 0) marker.clear();
    if (value == 8 || value == 9) marker = "已设置";
  }
  if (projectKind == 3 && quotaNo < 10000 && rowId >= 8 && rowId <= 16) {
    if (value == 0) marker.clear();
    if (value == 9) marker = "已设置";
  }
  return marker;
}

void WriteCheckSheet(xls::Worksheet& ws, const ui::Grid& g, int projectKind,
                     const std::string& projectName, const std::string& compileScope) {
  const int n = g.Rows();
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c <= MainSheet::FeeCategory; ++c)
      ws.Cells(r + 4, c + 1).Value(g.TextView(r, c));
    ws.Cells(r + 4, 9).Value(CheckSheetMarker(g, r, projectKind));
    ws.Cells(r + 4, 10).Value(g.TextView(r, MainSheet::QuotaSource));
  }
  ws.Cells(4, 9).Value("调整说明");

  xls::PageSetup& page = ws.PageSetup();
  page.Orientation = xls::xlPortrait;
  page.PaperSize = xls::xlPaperA4;
  page.PrintTitleRows = "$1:$4";
  page.HeaderMargin = 0;
  page.FooterMargin = 0;
  page.BottomMargin = 40;
  page.TopMargin = 60;

  for (const ColumnSpec& col : kColumns) ws.Columns(col.column).ColumnWidth(col.width);
  ws.Rows(4).HorizontalAlignment(xls::xlCenter).VerticalAlignment(xls::xlCenter);
  for (const ColumnSpec& col : kColumns) {
    if (col.centred) {
      ws.Columns(col.column).HorizontalAlignment(xls::xlCenter).VerticalAlignment(xls::xlCenter);
    }
  }
  ws.Rows(3).WrapText(true);
  ws.GetRange(ws.Cells(4, 1), ws.Cells(n + 3, 10))
      .BordersLineStyle(xls::xlContinuous)
      .BordersWeight(xls::xlThin);
  ws.GetRange("A1:J1")
      .MergeCells(true)
      .HorizontalAlignment(xls::xlCenter)
      .VerticalAlignment(xls::xlCenter);
  ws.GetRange(ws.Cells(1, 1), ws.Cells(1, 10)).FontName("新宋体").FontBold(true).FontSize(16);
  ws.Cells(1, 1).Value(kCheckSheetTitle);
  ws.GetRange("A2:D2").MergeCells(true);
  ws.GetRange("A3:D3").MergeCells(true);
  ws.GetRange("A2:D2").Value("建设项目名称：" + projectName);
  ws.GetRange("A3:D3").Value("编 制  范 围：" + compileScope);
  for (const char* a : {"A2:D2", "A3:D3"}) {
    ws.GetRange(a).HorizontalAlignment(xls::xlLeft).VerticalAlignment(xls::xlCenter);
  }
  ws.Rows(4).WrapText(true);
  ws.GetRange(ws.Cells(2, 1), ws.Cells(n + 5, 10)).FontSize(8);
}

void RawDataToExcel(App& app) {
  const xls::MemoryReturnedAfter returned;
  xls::Workbook book;
  bool built = ui::Trap(app.host, kCheckSheetFailed, "问题提示", ui::MsgIcon::Information, [&] {
    WriteCheckSheet(book.Worksheets(1), app.MainSheet(), app.pub.ProjectKind, app.pub.ProjectName,
                    app.pub.CompileScope);
  });
  if (!built) return;
  xls::SaveOptions options;
  options.name = "工程项目数据核对表";
  options.failureMessage = kCheckSheetFailed;
  options.failureTitle = "问题提示";
  xls::SaveWorkbook(app.host, book, options);
}

std::string RawDataText(const ui::Grid& g) {
  using namespace MainSheet;
  std::string text;
  for (int r = 0; r < g.Rows(); ++r) {
    text += "\r\n";
    text += g.TextView(r, PartNo);
    text += "  ";
    text += g.TextView(r, ItemNo);
    text += "  ";
    text += g.TextView(r, SectionNo);
    text += "  ";
    text += g.TextView(r, Name);
    for (int c : {QuotaNo, Unit, Quantity}) {
      text += "  [";
      text += g.TextView(r, c);
      text += "]";
    }
    if (IsQuotaRow(g, r)) {
      for (int c : {FeeCategory, AdjustState, QuotaSource}) {
        text += "  [";
        text += g.TextView(r, c);
        text += "]";
      }
    }
  }
  return text;
}

void RawDataToClipboard(App& app) {
  ui::Trap(app.host, "在将原始数据复制到剪切板时出错，请再试试。", "问题提示",
           ui::MsgIcon::Information, [&] {
             std::string text = RawDataText(app.MainSheet());
             app.host.ClearClipboard();
             app.host.SetClipboardText(text);
             app.host.MsgBox("已经将原始数据复制到剪切板，可以粘贴到其他软件中。",
                             ui::MsgButtons::OK, ui::MsgIcon::Information, "信息提示");
           });
}

}  // namespace sheet
