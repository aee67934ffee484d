// 到Excel of the bill of quantities and the tender appendices: the report
// table copied onto a sheet under its title, with each appendix's own block
// of settings and its corner texts.

#include <algorithm>
#include <string>
#include <vector>

#include "common/app.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "report/export/bill_export.h"
#include "report/export/export_kit.h"
#include "report/export/exporters.h"
#include "report/export/printed_page.h"
#include "report/export/sheet_block.h"
#include "report/frmdywj.h"

namespace report::xl {

namespace {

bool IsOneOf(int id, std::initializer_list<int> ids) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Columns the copy leaves out at the right, 1 none.
int TrimOf(int id) {
  if (id == 21) return 3;
  return IsOneOf(id, {26, 31, 51, 53}) ? 2 : 1;
}

std::vector<const char*> MergesBeforeCopy(int id) {
  switch (id) {
    case 32:
      return {"A4:A5"};
    case 40:
      return {"A4:A5", "B4:B5", "C4:C5", "D4:D5", "E4:H4"};
    case 54:
      return {"B7:D7", "B9:D9", "B12:D12", "B15:D15"};
    default:
      return {};
  }
}

// 附18: a mix's heading row (no number, its heading in every cell from B
// to F) shows its name across B to F; a 尾差 line keeps its figure in F.
int CopyMixTable(xls::Worksheet& s, const ui::Grid& g) {
  ReserveCopy(s, g, 0, g.Cols());
  for (int r = 0; r < g.Rows(); ++r) {
    const bool heading =
        vb::Val(g.TextView(r, 0)) == 0 && g.Cols() > 5 && g.TextView(r, 1) == g.TextView(r, 5);
    if (r >= 1 && heading) Area(s, r + 4, 2, r + 4, 6).MergeCells(true);
    for (int c = 0; c < g.Cols(); ++c) s.Cells(r + 4, c + 1).Value(g.TextView(r, c));
  }
  return g.Rows() + 3;
}

void Heights(xls::Worksheet& s, int rows, int column, double points) {
  Area(s, 2, 1, rows + 5, column).RowHeight(points);
}

SheetBlock DayworkBlock(int id) {
  return {.id = id,
          .widths = {10, 28, 13, 13, 13},
          .columns = "CCCCC",
          .bodyColumn = 6,
          .afterAlign = [](xls::Worksheet& s, frmdywj&, int r) {
            s.GetRange("A3:B3").MergeCells(true);
            Heights(s, r, 6, 20);
          }};
}

const std::vector<SheetBlock>& Blocks() {
  static const std::vector<SheetBlock> blocks = {
      {.id = 22,
       .widths = {8, 40.5, 15, 15},
       .rows = {4},
       .columns = "C--C",
       .bodySize = 12,
       .afterAlign =
           [](xls::Worksheet& s, frmdywj&, int r) {
             Align(s.Rows(2), xls::xlLeft);
             Align(s.Rows(3), xls::xlLeft);
             Area(s, 2, 1, r + 5, 4).RowHeight(23);
           }},
      {.id = 24,
       .orientation = xls::xlLandscape,
       .widths = {4, 4, 4, 32, 20, 8, 8, 12, 11, 8},
       .titleSize = 16,
       .rows = {4},
       .columns = "CCC-CCCCCC",
       .bodySize = 8,
       .afterAlign = [](xls::Worksheet& s, frmdywj&, int) { s.Rows(3).WrapText(true); }},
      {.id = 25,
       .widths = {5, 4, 4, 4, 32, 5.75, 6.5, 6.5, 7.5},
       .rows = {4},
       .columns = "CCCC-CCCC",
       .bodySize = 8,
       .bodyColumn = 12},
      {.id = 26,
       .orientation = xls::xlLandscape,
       .widths = {7, 23.5, 5, 7, 7, 8, 8, 8.5, 8.5, 8, 6.5, 9, 8},
       .rows = {4},
       .columns = "C-C",
       .afterWidths =
           [](xls::Worksheet& s, frmdywj&, int) {
             Centre(s.GetRange("L3:M3").MergeCells(true));
             s.GetRange("L3:M3").Value("货币单位：人民币元");
           }},
      {.id = 29, .widths = {13, 13, 36, 13}, .rows = {4}, .columns = "CCCC"},
      {.id = 30,
       .widths = {54, 25.5},
       .titleCentred = false,
       .rows = {4},
       .columns = "LC",
       .rowsAfterColumns = true,
       .bodyColumn = 12,
       .afterAlign = [](xls::Worksheet& s, frmdywj&, int) { Centre(s.GetRange("A1:B1")); }},
      DayworkBlock(44),
      DayworkBlock(46),
      {.id = 45,
       .widths = {10, 20, 11, 12, 12, 12},
       .columns = "CCCCCC",
       .afterAlign =
           [](xls::Worksheet& s, frmdywj&, int r) {
             s.GetRange("A3:B3").MergeCells(true);
             Heights(s, r, 7, 20);
           }},
      {.id = 31,
       .orientation = xls::xlLandscape,
       .titleRows = "$1:$7",
       .widths = {5, 11.5, 5, 5, 5, 5, 5, 5, 5, 6, 5, 5, 5, 5, 5, 5, 5.5, 5, 5, 6},
       .rows = {4, 5, 6},
       .columns = "C",
       .bodyRows = 9,
       .afterWidths = [](xls::Worksheet& s, frmdywj& w, int) { RateTableHeader(s, w); },
       .afterRows =
           [](xls::Worksheet& s, frmdywj&, int) {
             s.GetRange("A4:T8").WrapText(true).HorizontalAlignment(xls::xlCenter);
           },
       .afterBody = [](xls::Worksheet& s, frmdywj&, int r) { Rule(Area(s, 4, 1, r + 7, 20)); }},
      {.id = 32,
       .orientation = xls::xlLandscape,
       .titleRows = "$1:$5",
       .widths = {8, 23, 17, 17, 17, 17, 17},
       .titleSize = 16,
       .titleAfterAlign = true,
       .rows = {4},
       .columns = "CCCCCCC",
       .bodySize = 8,
       .afterWidths =
           [](xls::Worksheet& s, frmdywj&, int) {
             s.GetRange("A2:B2").MergeCells(true);
             s.GetRange("A3:B3").MergeCells(true);
             Align(s.GetRange("A2:B2"), xls::xlLeft);
             Align(s.GetRange("A3:B3"), xls::xlLeft);
           },
       .afterTitle =
           [](xls::Worksheet& s, frmdywj&, int r) {
             s.Cells(1, 1).Value("工程项目单价构成分析表");
             // The unit price row of every pair.
             for (int i = 7; i <= r + 3; i += 2) {
               s.Cells(i, 2).FontBold(true).FontItalic(true);
               for (int c = 3; c <= 7; ++c) s.Cells(i, c).FontBold(true);
             }
           },
       .afterAlign = [](xls::Worksheet& s, frmdywj&, int) { s.Rows(3).WrapText(true); }},
      {.id = 40,
       .titleRows = "$1:$5",
       .widths = {4, 25, 9, 9, 7, 7, 7, 7},
       .rows = {4},
       .columns = "CLCCCCCC"},
      {.id = 47,
       .widths = {9, 30, 10, 13, 15},
       .rows = {4},
       .columns = "CLCCC",
       .rowsAfterColumns = true,
       .afterAlign =
           [](xls::Worksheet& s, frmdywj&, int r) {
             s.GetRange("E3:E3").Value("附表17");
             Heights(s, r, 5, 20);
           }},
      {.id = 48,
       .widths = {6, 26, 8, 8, 8, 8, 12.5},
       .rows = {4},
       .columns = "CLCC-CC",
       .rowsAfterColumns = true,
       .bodySize = 8},
      {.id = 51,
       .widths = {28, 12, 15, 17},
       .rows = {4},
       .columns = "LCCC",
       .rowsAfterColumns = true,
       .afterAlign =
           [](xls::Worksheet& s, frmdywj&, int r) {
             xls::Range table = Area(s, 4, 1, r + 3, 4);
             for (int edge : {xls::xlEdgeLeft, xls::xlEdgeTop, xls::xlEdgeBottom, xls::xlEdgeRight})
               table.BorderLineStyle(edge, xls::xlDouble);
             Area(s, r + 4, 1, r + 4, 4).MergeCells(true);
             Area(s, r + 4, 1, r + 4, 1)
                 .Value("注：承包人在填写此表时请仔细阅读本合同专用条款70.1款有关部分。");
             Heights(s, r, 4, 20);
           }},
      {.id = 53,
       .widths = {8, 25, 9, 12, 11, 12},
       .rows = {4},
       .columns = "CLCCCC",
       .rowsAfterColumns = true,
       .afterAlign =
           [](xls::Worksheet& s, frmdywj&, int r) {
             s.GetRange("F3:F3").Value("附表23");
             Heights(s, r, 7, 20);
           }},
      {.id = 54,
       .widths = {6, 23, 27, 11, 10},
       .rows = {4},
       .columns = "CLLRL",
       .rowsAfterColumns = true,
       .afterAlign =
           [](xls::Worksheet& s, frmdywj&, int r) {
             Heights(s, r, 7, 23);
             const int fixed[][2] = {{7, 50}, {9, 60}, {12, 50}, {15, 50}};
             for (const auto& [row, points] : fixed) Area(s, row, 1, row, 7).RowHeight(points);
           }},
  };
  return blocks;
}

void Tail(xls::Worksheet& s, frmdywj& w, int id) {
  if (id == 25) {
    s.GetRange("A2:E2").MergeCells(true);
    s.GetRange("A3:E3").MergeCells(true);
  }
  if (IsOneOf(id, {24, 25, 31, 47, 48, 53, 54, 60})) {
    ProjectCorners(s, w);
    FooterMargin(s);
  }
  switch (id) {
    case 22:
      s.GetRange("A2:C2").MergeCells(true);
      s.GetRange("A2:A2").Value(CornerPair(w, 0, 1));
      s.GetRange("A3:C3").MergeCells(true);
      s.GetRange("A3:A3").Value(CornerPair(w, 2, 3));
      break;
    case 26:
      Align(s.GetRange("A3:B3").MergeCells(true), xls::xlLeft);
      s.GetRange("A3:A3").Value(CornerPair(w, 2, 3));
      break;
    case 30:
    case 44:
    case 45:
    case 46:
      s.GetRange("A3:A3").Value(CornerPair(w, 2, 3));
      break;
    case 32:
      s.GetRange("A3:A3").Value(CornerPair(w, 2, 3));
      s.GetRange("G3:G3").Value(CornerPair(w, 4, 5));
      break;
    case 40:
      s.GetRange("A3:B3").MergeCells(true);
      s.GetRange("A3:A3").Value(CornerPair(w, 2, 3));
      break;
    case 49:
    case 51:
      s.GetRange("A3:A3").Value(CornerPair(w, 2, 3));
      break;
  }
  // The upper line the page prints above the lower one.
  if (IsOneOf(id, {26, 30, 32, 40, 44, 45, 46, 49, 51}))
    s.GetRange("A2:A2").Value(CornerPair(w, 0, 1));
}

}  // namespace

bool Dexcel80(frmdywj& w, xls::Workbook& book) {
  return TrapExport(w, [&] {
    const ui::Grid& g = w.VSFlexGrid1.grid;
    const int id = w.app().pub.CurrentReportId;
    const int trim = TrimOf(id);
    const bool onePage = id == 21 && IsOnePageBill(w);
    xls::Worksheet* s = &book.Worksheets(1);
    for (const char* m : MergesBeforeCopy(id)) s->GetRange(m).MergeCells(true);
    int last = g.Rows() + 3;
    if (onePage)
      ExportOnePageBill(*s, w);
    else if (id == 31)
      CopyGrid(*s, g, 0, 8, trim);
    else if (id == 48)
      last = CopyMixTable(*s, g);
    else if (id == 21)
      s = &ExportChapterSheets(book, w);
    else
      last = CopyGrid(*s, g, 0, 4, trim);
    if (id != 21) s->Cells(1, 1).Value(w.Text7.Text());
    s->Rows(4).WrapText(true);
    if (id != 21 && id != 31)
      Rule(Area(*s, id == 49 ? 3 : 4, 1, std::max(last, 4), std::max(1, g.Cols() - trim + 1)));
    if (!ApplyBlock(Blocks(), id, *s, w, g.Rows()) && id != 21) {
      // The page the program prints it on: 附19 with its heading row, the
      // cover as its format has it.
      const bool wide = id == 60 && vb::Val(w.Combo1.Text()) == 1;
      PageBlock(*s, wide ? xls::xlLandscape : xls::xlPortrait, id == 60 ? "" : "$1:$4");
      FitColumns(*s, g, 4, trim);
      TitleRow(*s, w, std::max(1, g.Cols() - trim + 1), 20);
    }
    Tail(*s, w, id);
    s->PageSetup().CenterHorizontally = true;
    if (onePage)
      PrintAsThePage(*s, w, OnePageBillPages(g.Rows()));
    else if (id != 21)
      PrintAsThePage(*s, w, PagesOf(id, g.Rows(), id == 31 ? 8 : 4));
    return true;
  });
}

}  // namespace report::xl
