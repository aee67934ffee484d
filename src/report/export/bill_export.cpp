#include "report/export/bill_export.h"

#include <algorithm>
#include <string>

#include "common/app.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/to_integer.h"
#include "platform/vb.h"
#include "report/export/export_kit.h"
#include "report/frmdywj.h"
#include "report/report_catalogue.h"

namespace report::xl {

namespace {

constexpr int kBillColumns = 7;  // 项目号 to 备注; 页号 and 判断 stay behind

// The builder marks a chapter row with its page number 1000, 2000, … .
bool IsChapterRow(const ui::Grid& g, int r) {
  return r >= 1 && g.Cols() > 7 && vb::Val(g.TextView(r, 7)) >= 1000;
}

void BillPage(xls::Worksheet& s, frmdywj& w) {
  PageBlock(s, xls::xlPortrait, "$1:$4");
  const double widths[] = {7.5, 30, 6, 8.5, 6, 11, 8};
  for (int c = 1; c <= kBillColumns; ++c) s.Columns(c).ColumnWidth(widths[c - 1]);
  TitleRow(s, w, kBillColumns, 18);
}

// Rows 2 to n high 22, rows 3 to n in 10 points, A4 to G(n) ruled.
void BillBody(xls::Worksheet& s, int n) {
  Area(s, 2, 1, n, kBillColumns).RowHeight(22);
  Area(s, 3, 1, n, kBillColumns).FontSize(10);
}

void FormatChapterSheet(xls::Worksheet& s, frmdywj& w, int lastRow, int chapterRow) {
  const ui::Grid& g = w.VSFlexGrid1.grid;
  for (int c = 0; c <= g.Cols() - 3; ++c) s.Cells(4, c + 1).Value(g.TextView(0, c));
  BillPage(s, w);
  s.PageSetup().CenterHorizontally = true;
  Centre(s.Rows(4));
  Centre(s.Columns(1));
  Centre(s.Columns(3));
  // Short chapters keep ruled empty rows down to a 合计 line on row 33.
  const int n = std::max(lastRow + 1, 32);
  BillBody(s, n + 1);
  Centre(s.Rows(n + 1));
  Rule(Area(s, 4, 1, n + 1, kBillColumns));
  s.Cells(n + 1, 2).Value("合计");
  s.Cells(n + 1, 3).Value("元");
  // Left blank as the page leaves it when the chapter costs nothing.
  const std::string amount = chapterRow > 0 ? g.TextMatrix(chapterRow, 5) : std::string();
  if (vb::Val(amount) != 0) s.Cells(n + 1, 6).Value(amount);
  s.GetRange("A2:C2").MergeCells(true);
  Align(s.Rows(2), xls::xlLeft);
  s.GetRange("A2:A2").Value(CornerPair(w, 0, 1));
  s.GetRange("A3:C3").MergeCells(true);
  Align(s.Rows(3), xls::xlLeft);
  s.GetRange("A3:A3").Value(CornerPair(w, 2, 3));
  // A chapter is a page of its own, numbered as the program numbers it.
  const double page = chapterRow > 0 ? vb::Val(g.TextView(chapterRow, 7)) / 1000 : 1;
  ProgramPages one;
  one.ruled = true;
  PageOptions chapter;
  chapter.firstPage = std::max(1, vb::ToIntegerOr<int>(vb::Int(page), 1));
  chapter.lastPage = std::max<int>(1, w.app().pub.ReportPaging[1]);
  PrintAsThePage(s, w, one, chapter);
}

// The main sheet row that carries this RowId; -1 when none does.
int RowWithId(const ui::Grid& sheet, int id) {
  for (int r = 1; r < sheet.Rows(); ++r)
    if (vb::Val(sheet.TextView(r, MainSheet::RowId)) == id) return r;
  return -1;
}

// The chapters' total, the provisional sum and the bid price on rows n − 1
// to n + 1; a free table has only the first. The bid price is the tender
// price: the chapters, the daywork and the provisional sum.
void SummaryLines(xls::Worksheet& s, frmdywj& w, int n) {
  const App& app = w.app();
  const ui::Grid& sheet = app.MainSheet();
  const bool bill = app.pub.ProjectKind == 3 && app.pub.ProjectSubKind != 88;
  const int total = bill ? RowWithId(sheet, 8) : -1;
  const double chapters = vb::Val(w.Label16.Caption());
  s.Cells(n - 1, 2).Value(total > 0 ? vb::Trim(sheet.TextView(total, MainSheet::Name))
                                    : std::string("各章合计"));
  s.Cells(n - 1, 3).Value("元");
  s.Cells(n - 1, 6).Value(chapters);
  if (!bill) return;
  const int provisional = RowWithId(sheet, 15), bid = RowWithId(sheet, 16);
  const int daywork = RowWithId(sheet, 11);
  const double sum = provisional > 0 ? vb::Val(sheet.TextView(provisional, MainSheet::Amount)) : 0;
  const double days = daywork > 0 ? vb::Val(sheet.TextView(daywork, MainSheet::Amount)) : 0;
  if (provisional > 0) {
    s.Cells(n, 2).Value(vb::Trim(sheet.TextView(provisional, MainSheet::Name)));
    s.Cells(n, 3).Value("元");
    s.Cells(n, 6).Value(vb::Int(sum + 0.50001));
  }
  if (bid > 0) {
    s.Cells(n + 1, 2).Value(vb::Trim(sheet.TextView(bid, MainSheet::Name)));
    s.Cells(n + 1, 3).Value("元");
    s.Cells(n + 1, 6).Value(vb::Int(chapters + days + sum + 0.50001));
  }
}

}  // namespace

ProgramPages OnePageBillPages(int rows) {
  const SheetRows lines{1, 31};
  ProgramPages pages;
  pages.ruled = true;
  for (int k = 2; k <= lines.Sheets(rows); ++k)
    pages.starts.push_back(lines.Window(k, rows).first + 4);
  return pages;
}

bool IsOnePageBill(frmdywj& w) {
  return vb::Trim(w.Combo1.Text()) == "5   变体工程量清单(一页)";
}

xls::Worksheet& ExportChapterSheets(xls::Workbook& book, frmdywj& w) {
  const ui::Grid& g = w.VSFlexGrid1.grid;
  const App& app = w.app();
  const bool freeTable = app.pub.ProjectKind == 3 && app.pub.ProjectSubKind == 88;
  // The sheets the table fills: one from its first row, one more at every
  // later chapter row; added up front so that they stand in table order.
  int sheets = g.Rows() > 1 ? 1 : 0;
  for (int r = 2; r < g.Rows(); ++r) sheets += IsChapterRow(g, r);
  for (int i = 0; i < sheets; ++i) book.SheetsAdd();
  if (sheets == 0) return book.Worksheets(1);

  int sheetNo = 1, lastRow = 4, chapterRow = 0;
  xls::Worksheet* s = &book.Worksheets(1);
  for (int r = 1; r < g.Rows(); ++r) {
    const bool chapter = IsChapterRow(g, r);
    if (chapter) {
      s->Cells(1, 1).Value(g.TextView(r, 1));
      s->Name(g.TextView(r, 0));
      chapterRow = r;
    } else {
      if (r == 1 && freeTable) {
        // Rows before the first chapter of a free table.
        s->Cells(1, 1).Value("工 程 量 清 单");
        s->Name("清单");
      }
      ++lastRow;
      for (int c = 0; c <= g.Cols() - 3; ++c) s->Cells(lastRow, c + 1).Value(g.TextView(r, c));
    }
    const bool last = r == g.Rows() - 1;
    if (last || IsChapterRow(g, r + 1)) {
      FormatChapterSheet(*s, w, lastRow, chapterRow);
      if (!last) {
        lastRow = 4;
        s = &book.Worksheets(++sheetNo);
      }
    }
  }
  return *s;
}

void ExportOnePageBill(xls::Worksheet& s, frmdywj& w) {
  const ui::Grid& g = w.VSFlexGrid1.grid;
  ReserveCopy(s, g, 0, g.Cols() - 2);
  for (int r = 0; r < g.Rows(); ++r) {
    for (int c = 0; c <= g.Cols() - 3; ++c) s.Cells(r + 4, c + 1).Value(g.TextView(r, c));
    if (IsChapterRow(g, r)) Area(s, r + 4, 1, r + 4, kBillColumns).FontBold(true).FontItalic(true);
  }
  BillPage(s, w);
  s.Cells(1, 1).Value("工 程 量 清 单");
  s.GetRange("A4:G4").FontBold(true);
  Centre(s.Rows(3));
  Centre(s.Rows(4));
  Centre(s.Columns(1));
  s.Columns(2).VerticalAlignment(xls::xlCenter);
  Centre(s.Columns(3));
  for (int c : {4, 5, 6}) s.Columns(c).VerticalAlignment(xls::xlCenter);
  const int n = std::max(g.Rows() + 5, 32);
  BillBody(s, n + 1);
  Rule(Area(s, 4, 1, n + 1, kBillColumns));
  Align(s.GetRange("A3:B3").MergeCells(true), xls::xlLeft);
  s.Cells(3, 1).Value("合同段编号:" + vb::Trim(w.app().pub.ContractSection));
  // Into the merged range's first cell, where it shows.
  Align(s.GetRange("F3:G3").MergeCells(true), xls::xlRight);
  s.Cells(3, 6).Value("人民币元");
  SummaryLines(s, w, n);
  Area(s, n + 1, 1, n + 1, kBillColumns).FontBold(true);
}

}  // namespace report::xl
