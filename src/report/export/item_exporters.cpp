// 到Excel of the unit price table and the item reports: each page on a sheet
// of its own, under the report's heading block.

#include <algorithm>
#include <string>

#include "common/app.h"
#include "platform/grid.h"
#include "platform/to_integer.h"
#include "platform/vb.h"
#include "report/export/export_kit.h"
#include "report/export/exporters.h"
#include "report/export/item_export.h"
#include "report/frmdywj.h"

namespace report::xl {

namespace {

const ui::Grid& Table(frmdywj& w) {
  return w.VSFlexGrid1.grid;
}

void Widths(xls::Worksheet& s, std::initializer_list<double> widths) {
  int c = 0;
  for (double width : widths) s.Columns(++c).ColumnWidth(width);
}

void Title(xls::Worksheet& s, frmdywj& w) {
  s.Cells(1, 1).Value(w.Text7.Text());
}

void Closing(xls::Worksheet& s) {
  FooterMargin(s);
  s.PageSetup().CenterHorizontally = true;
}

// ---- 12表 ----

// Variant 6 heads the table with six rows, the others with four.
int HeadRows12(frmdywj& w) {
  return vb::Val(w.Combo1.Text()) >= 6 ? 6 : 4;
}

bool UnitPrice(xls::Worksheet& s, frmdywj& w) {
  const ui::Grid& g = Table(w);
  const int R = g.Rows(), C = g.Cols();
  const int h = HeadRows12(w);
  if (h == 4) Area(s, h, 1, h, C).MergeCells(true);
  for (int r = 2; r < R; ++r)
    for (int c = 0; c < C; ++c)
      s.Cells(r + h, c + 1).Value(c == 0 ? "'" + g.TextMatrix(r, c) : g.TextMatrix(r, c));
  Rule(Area(s, h == 4 ? h : h + 1, 1, std::max(R + h - 1, h + 1), C));
  Title(s, w);
  PageBlock(s, xls::xlPortrait, "$1:$9");
  Widths(s, {6, 33, 7, 9, 9, 11});
  if (C == 7) {
    s.Columns(2).ColumnWidth(24);
    s.Columns(7).ColumnWidth(9);
  }
  TitleRow(s, w, C, 20);
  Centre(s.Rows(h + 1));
  Centre(s.Columns(1));
  Centre(s.Columns(3));
  Area(s, 2, 1, R + 7, C).FontSize(8).RowHeight(16);
  for (int c = 0; c < C; ++c) s.Cells(h + 1, c + 1).Value(g.TextView(0, c));
  auto field = [&](int r1, int c1, int c2, const std::string& text, int align = xls::xlLeft) {
    Align(Area(s, r1, c1, r1, c2).MergeCells(true).Value(text), align);
  };
  auto item = [&](int c) { return CellText(w, 1, c); };
  if (h == 4) {
    // The variants print the item's number after the method.
    std::string method = "施工方法：" + vb::Trim(item(4));
    if (vb::Val(w.Combo1.Text()) >= 1 && C < 7) method += "          /" + vb::Trim(item(5));
    Align(Area(s, 4, 1, 4, C).Value(method), xls::xlLeft);
    field(3, 1, 4, "定额编号：" + item(1) + "    项目：" + item(2));
    field(3, 5, C, "定额单位：" + item(3), xls::xlRight);
  } else {
    field(6, 1, 2, "单    价：" + vb::Trim(item(4)));
    field(6, 5, C, "分析单位：" + vb::Trim(item(3)));
    field(5, 1, C, "工作内容：" + vb::Trim(item(6)));
    field(4, 1, C, "单价名称：" + vb::Trim(item(2)));
    field(3, 1, 2, "项目编号：" + vb::Trim(item(5)));
    field(3, 5, C, "定额编号：" + vb::Trim(item(1)));
  }
  Closing(s);
  return true;
}

// ---- 附03 ----

bool Item03(xls::Worksheet& s, frmdywj& w) {
  const ui::Grid& g = Table(w);
  for (const char* m : {"A4:A9", "B4:D4", "B5:D5", "B6:D6", "B7:D7", "B8:D8", "E4:G4", "E5:G5",
                        "E6:G6", "E7:G7", "E8:G8", "H4:J4", "H5:J5", "H6:J6", "H7:J7", "H8:J8"})
    s.GetRange(m).MergeCells(true);
  CopyGrid(s, g, 0, 4, 1);
  Rule(Area(s, 4, 1, std::max(g.Rows() + 3, 4), std::max(g.Cols(), 1)));
  Title(s, w);
  PageBlock(s, xls::xlPortrait, "$1:$9");
  Widths(s, {4, 18, 4, 5.5, 6, 7, 7.5, 6, 7, 7.5});
  Centre(s.GetRange("A1:J1").MergeCells(true));
  TitleFont(s, w, 7, 20);
  for (int r = 4; r <= 9; ++r) Centre(s.Rows(r));
  Centre(s.Columns(1));
  Centre(s.Columns(3));
  Area(s, 2, 1, g.Rows() + 5, 12).FontSize(8).RowHeight(16.3);
  ProjectCorners(s, w);
  Closing(s);
  return true;
}

// ---- 附07 ----

bool Item07(xls::Worksheet& s, frmdywj& w) {
  const ui::Grid& g = Table(w);
  const std::string blanks(12, ' ');
  s.GetRange("A4:L4").MergeCells(true);
  s.GetRange("A5:L5").MergeCells(true);
  s.Cells(4, 1).Value("项目编号：" + CellText(w, 1, 0));
  s.Cells(5, 1).Value("项目名称：" + CellText(w, 1, 1) + blanks + "单位：" + CellText(w, 1, 2) +
                      blanks + "建安费：" + CellText(w, 1, 10) + "元" + blanks + "单价：" +
                      CellText(w, 1, 11) + "元");
  for (int r = 0; r < g.Rows(); ++r) {
    if (r == 1) continue;
    for (int c = 0; c <= g.Cols() - 2; ++c)
      s.Cells(r == 0 ? 6 : r + 5, c + 1).Value(g.TextView(r, c));
  }
  Title(s, w);
  PageBlock(s, xls::xlLandscape, "$1:$6");
  s.PageSetup().PrintTitleColumns = "$A:$C";
  Widths(s, {7, 25, 5, 7, 7, 8, 8, 9, 10, 9.5, 9.5, 9});
  TitleRow(s, w, 12, 20);
  Centre(s.Rows(6));
  Centre(s.Columns(1));
  Centre(s.Columns(3));
  Area(s, 2, 1, g.Rows() + 5, 12).FontSize(7);
  ProjectCorners(s, w);
  FooterMargin(s);
  const int n = g.Rows() - 1;
  const int ruled = n <= 31 ? 36 : n <= 62 ? 67 : 98;
  Rule(Area(s, 4, 1, ruled, 12));
  Area(s, 2, 1, ruled, 12).RowHeight(13);
  s.PageSetup().CenterHorizontally = true;
  return true;
}

// ---- 附08 ----

bool Item08(xls::Worksheet& s, frmdywj& w) {
  const ui::Grid& g = Table(w);
  s.GetRange("A2:G2").MergeCells(true);
  s.GetRange("A3:G3").MergeCells(true);
  for (int r = 0; r < g.Rows(); ++r) {
    if (r == 1) continue;
    for (int c = 0; c < g.Cols(); ++c) s.Cells(r == 0 ? 4 : r + 3, c + 1).Value(g.TextView(r, c));
  }
  const std::string wide(22, ' ');
  s.Cells(2, 1).Value("清单编号：" + CellText(w, 1, 0) + wide + "单位：" + CellText(w, 1, 2) +
                      wide + "数量：" + CellText(w, 1, 3));
  s.Cells(3, 1).Value("分项名称：" + CellText(w, 1, 1) + std::string(29, ' ') + "单价：" +
                      CellText(w, 1, 4));
  Title(s, w);
  PageBlock(s, xls::xlPortrait, "$1:$4");
  Widths(s, {8, 28, 7, 8, 8, 9, 8});
  TitleRow(s, w, 7, 20);
  Centre(s.Rows(4));
  Centre(s.Columns(1));
  Centre(s.Columns(3));
  Area(s, 2, 1, g.Rows() + 5, 12).FontSize(9);
  FooterMargin(s);
  const int R = g.Rows();
  const int boxed = R <= 34 ? 36 : R <= 66 ? 68 : 100;
  Rule(Area(s, 2, 1, boxed, 7));
  Area(s, 2, 1, boxed, 7).RowHeight(20);
  s.PageSetup().CenterHorizontally = true;
  return true;
}

// ---- 附22 ----

bool Item22(xls::Worksheet& s, frmdywj& w) {
  const ui::Grid& g = Table(w);
  const ModPubVar& pub = w.app().pub;
  const double code = vb::Int(vb::Val(w.Combo9.Text()));
  if (code < 0 || code > 10010) {
    // Checked before the sheet is written: an unknown code names no resource.
    w.host()->MsgBox("工料机代号不在0～10010之间，不能导出到Excel。", ui::MsgButtons::OK,
                     ui::MsgIcon::Information, "信息提示");
    return false;
  }
  const int resource = vb::ToIntegerOr<int>(code, 0);
  s.GetRange("A3:B3").MergeCells(true);
  CopyGrid(s, g, 0, 4, 2);
  Title(s, w);
  PageBlock(s, xls::xlPortrait, "$1:$4");
  Widths(s, {6, 28, 10, 10, 11, 11});
  TitleRow(s, w, 6, 20);
  for (int c = 1; c <= 6; ++c) Align(s.Columns(c), c == 2 ? xls::xlLeft : xls::xlCenter);
  Centre(s.Rows(4));
  const int last = std::max(g.Rows() + 3, 4);
  Area(s, 2, 1, last, 6).FontSize(9);
  Rule(Area(s, 4, 1, last, 6));
  Area(s, 2, 1, last, 6).RowHeight(19);
  Align(s.GetRange("A2:B2").MergeCells(true).Value("合同段：" + pub.ContractSection), xls::xlLeft);
  Align(s.GetRange("A3:B3").MergeCells(true).Value("工料机名称：" + pub.ResourceName[resource]),
        xls::xlLeft);
  Align(s.GetRange("F2:F2").Value("附表"), xls::xlRight);
  Align(s.GetRange("F3:F3").Value("单位：" + pub.ResourceUnit[resource]), xls::xlRight);
  s.PageSetup().CenterHorizontally = true;
  return true;
}

// ---- 附14, 附15, 附16: the analysis under a two-row heading block ----

// Sheet column of table column c; 0 for none.
using ColumnMap = int (*)(int c);

int Shifted(int c) {
  return c < 2 ? c + 1 : c + 3;
}

// 附16 puts 单位 and 单价 before 数量.
int Reordered(int c) {
  const int to[] = {1, 2, 7, 5, 6, 8, 9};
  return c < 7 ? to[c] : 0;
}

void CopyAnalysis(xls::Worksheet& s, const ui::Grid& g, ColumnMap to) {
  for (int r = 0; r < g.Rows(); ++r) {
    if (r == 1) continue;
    const int row = r == 0 ? 5 : r + 4;
    Area(s, row, 2, row, 4).MergeCells(true);
    for (int c = 0; c < g.Cols(); ++c)
      if (const int col = to(c)) s.Cells(row, col).Value(g.TextView(r, c));
  }
}

// The last ruled row: the box of one or two pages, or the table's own end.
int Bottom(int lastTableRow) {
  return lastTableRow <= 33 ? 37 : lastTableRow <= 65 ? 69 : lastTableRow + 4;
}

// Under the heading block: the table, the title, page and widths, the
// centring, the body font and the ruled box with the name cells merged down
// to its bottom (from `mergeFrom`, never into the heading block).
void AnalysisBody(xls::Worksheet& s, frmdywj& w, ColumnMap to, int centred, int mergeFrom) {
  const ui::Grid& g = Table(w);
  CopyAnalysis(s, g, to);
  Title(s, w);
  PageBlock(s, xls::xlPortrait, "$1:$5");
  Widths(s, {5.5, 6, 9.5, 9.5, 8, 8, 8, 9.5, 10.5});
  TitleRow(s, w, 9, 20);
  Centre(s.Columns(1));
  Centre(s.Columns(centred));
  for (int r : {3, 4, 5}) Centre(s.Rows(r));
  const int bottom = Bottom(g.Rows() - 1);
  Area(s, 2, 1, g.Rows() + 5, 12).FontSize(9);
  Rule(Area(s, 3, 1, bottom, 9));
  Area(s, 2, 1, bottom, 9).RowHeight(19);
  for (int r = std::max(mergeFrom, 5); r <= bottom; ++r) Area(s, r, 2, r, 4).MergeCells(true);
}

void Texts(xls::Worksheet& s, std::initializer_list<std::pair<const char*, std::string>> cells) {
  for (const auto& [address, text] : cells) {
    xls::Range r = s.GetRange(address);
    if (r.Area().c1 != r.Area().c2) r.MergeCells(true);
    r.Value(text);
  }
}

bool Item14(xls::Worksheet& s, frmdywj& w) {
  auto item = [&](int c) { return CellText(w, 1, c); };
  Texts(s, {{"A3:B3", "项目号"},
            {"C3:D3", item(0)},
            {"E3", "名称"},
            {"F3:I3", item(1)},
            {"A4:B4", "单位"},
            {"C4", item(3)},
            {"D4", "数量"},
            {"E4", item(2)},
            {"F4", "单价"},
            {"G4", item(4)},
            {"H4", "总价"},
            {"I4", item(5)}});
  AnalysisBody(s, w, Shifted, 6, Table(w).Rows() - 1);
  // The window's corner lines, as the page prints them above the table.
  Align(s.GetRange("A2:D2").MergeCells(true).Value(CornerPair(w, 2, 3)), xls::xlLeft);
  Align(s.GetRange("G2:I2").MergeCells(true).Value(CornerPair(w, 0, 1)), xls::xlRight);
  Closing(s);
  return true;
}

bool Item15(xls::Worksheet& s, frmdywj& w) {
  auto item = [&](int c) { return CellText(w, 1, c); };
  // 说明 shows the item's text, as the printed table does.
  Texts(s, {{"A3", "编号"},
            {"B3:E3", item(0)},
            {"F3", "单位"},
            {"G3", item(2)},
            {"H3", "单价"},
            {"I3", item(3)},
            {"A4", "名称"},
            {"B4:E4", item(1)},
            {"F4", "说明"},
            {"G4:I4", w.Label4.Caption()}});
  AnalysisBody(s, w, Shifted, 5, Table(w).Rows() - 1);
  const ModPubVar& pub = w.app().pub;
  Align(s.GetRange("A2:D2").MergeCells(true).Value(CornerPair(w, 2, 3)), xls::xlLeft);
  Align(s.GetRange("G2:I2").MergeCells(true).Value("第" + std::to_string(pub.ReportPaging[0]) +
                                                   "页共" + std::to_string(pub.ReportPaging[1]) +
                                                   "页"),
        xls::xlRight);
  Closing(s);
  return true;
}

bool Item16(xls::Worksheet& s, frmdywj& w) {
  auto item = [&](int c) { return CellText(w, 1, c); };
  Texts(s, {{"A3:B3", "项目编号"},
            {"C3:D3", item(0)},
            {"E3", "单位"},
            {"F3", item(3)},
            {"G3", "单价"},
            {"H3:I3", item(4)},
            {"A4:B4", "项目名称"},
            {"C4:D4", item(1)},
            {"E4", "说明"},
            {"F4:I4", w.Label4.Caption()}});
  AnalysisBody(s, w, Reordered, 5, 5);
  Align(s.GetRange("A2:D2").MergeCells(true).Value(CornerPair(w, 2, 3)), xls::xlLeft);
  Align(s.GetRange("F2:I2").MergeCells(true).Value(CornerPair(w, 4, 5)), xls::xlRight);
  s.PageSetup().CenterHorizontally = true;
  return true;
}

}  // namespace

bool Dexcel12(frmdywj& w, xls::Workbook& book) {
  return ExportItems(w, book, {w.Combo9, 1, UnitPrice, HeadRows12(w)});
}
bool Dexcel23(frmdywj& w, xls::Workbook& book) {
  return ExportItems(w, book, {w.Combo3, 2, Item03});
}
bool Dexcel27(frmdywj& w, xls::Workbook& book) {
  return ExportItems(w, book, {w.Combo8, 1, Item07, 5});
}
bool Dexcel28(frmdywj& w, xls::Workbook& book) {
  return ExportItems(w, book, {w.Combo9, 1, Item08, 3, true});
}
bool Dexcel52(frmdywj& w, xls::Workbook& book) {
  return ExportItems(w, book, {w.Combo9, 1, Item22});
}
bool Dexcel41(frmdywj& w, xls::Workbook& book) {
  return ExportItems(w, book, {w.Combo9, 1, Item14});
}
bool Dexcel42(frmdywj& w, xls::Workbook& book) {
  return ExportItems(w, book, {w.Combo9, 1, Item15});
}
bool Dexcel43(frmdywj& w, xls::Workbook& book) {
  return ExportItems(w, book, {w.Combo9, 1, Item16});
}

}  // namespace report::xl
