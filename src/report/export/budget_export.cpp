// 到Excel of the budget tables: the report table copied onto one sheet under
// its title and corner texts, with each table's own block of settings.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "common/app.h"
#include "platform/grid.h"
#include "platform/vb.h"
#include "report/budget/table03.h"
#include "report/budget/table16.h"
#include "report/export/export_kit.h"
#include "report/export/exporters.h"
#include "report/export/printed_page.h"
#include "report/export/sheet_block.h"
#include "report/frmdywj.h"

namespace report::xl {

namespace {

// Where the table lands: merges made before the copy, the first table row
// copied, the sheet row of table row 0, the columns left out at the right
// (1 none), whether the frame draws the body borders, and whether the lower
// corner pair goes above the upper one.
struct Placement {
  int id = 0;
  std::vector<const char*> merges = {};
  int first = 0, offset = 4, trim = 1;
  bool borders = true;
  bool lowerFirst = false;
};

const std::vector<Placement>& Placements() {
  static const std::vector<Placement> table = {
      {.id = 1, .lowerFirst = true},
      {.id = 2,
       .merges = {"A4:A5", "B4:B5", "C4:C5", "D4:D5", "E4:M4", "N4:O4"},
       .offset = 5,
       .borders = false},
      {.id = 3, .first = 1, .offset = 7, .trim = 2, .borders = false},
      {.id = 4, .offset = 8, .borders = false},
      // 3表's header as the page has it: 直接费 over its two columns, the
      // other headings down both rows, the column numbers below them.
      {.id = 5,
       .merges = {"A4:A5", "B4:B5", "C4:D4", "E4:E5", "F4:F5", "G4:G5", "H4:H5"},
       .offset = 5,
       .lowerFirst = true},
      // Every heading of 3-1表's table over both header rows.
      {.id = 6,
       .merges = {"A4:A5", "B4:B5", "C4:C5", "D4:D5", "E4:E5", "F4:F5", "G4:G5", "H4:H5", "I4:I5"},
       .first = 1,
       .offset = 5,
       .lowerFirst = true},
      // 3-1-1表's headings over their own columns, the numbers under them.
      // The mark column stays off the sheet, as off the page.
      {.id = 8, .merges = {"A4:A5"}, .trim = 2, .lowerFirst = true},
      {.id = 9, .lowerFirst = true},
      {.id = 10, .lowerFirst = true},
      {.id = 11,
       .merges = {"A4:A6", "B4:B6", "C4:C6", "D4:D6", "E4:F4", "E5:F5", "G5:H5", "I5:J5", "K5:L5",
                  "M5:N5", "O5:P5", "Q5:R5", "S5:T5", "U5:V5", "G4:X4", "W5:W6", "X5:X6"},
       .offset = 5},
      {.id = 13,
       .merges = {"A4:A5", "B4:B5", "C4:C5", "D4:D5", "E4:E5", "F4:J4", "K4:K5", "L4:M4", "N4:O4",
                  "P4:P5"}},
      // 其中 over every part 14表 shows (MergeParts14).
      {.id = 14, .merges = {"A4:A5", "B4:B5", "C4:C5", "D4:D5"}, .lowerFirst = true},
  };
  return table;
}

Placement PlacementOf(int id) {
  for (const Placement& p : Placements())
    if (p.id == id) return p;
  return {.id = id};
}

// A rate as the header shows it: a blank before it, "." as the point.
std::string RateText(double v) {
  std::string t = vb::Str(v);
  if (t.size() > 1 && t[1] == '.') t.insert(1, "0");
  return t;
}

void Texts(xls::Worksheet& s, std::initializer_list<std::pair<const char*, std::string>> cells) {
  for (const auto& [address, text] : cells) s.GetRange(address).Value(text);
}

// A heading of the report table, empty where the table has no such column.
std::string Heading(frmdywj& w, int c) {
  const ui::Grid& g = w.VSFlexGrid1.grid;
  return g.Rows() > 0 && c < g.Cols() ? g.TextMatrix(0, c) : std::string();
}

void Header02(xls::Worksheet& s, frmdywj&, int) {
  Texts(s, {{"A4", "序号"},
            {"B4", "规格名称"},
            {"C4", "单位"},
            {"D4", "总数量"},
            {"E4", "分    项    统    计"},
            {"N4", "场外运输损耗"}});
  Centre(s.GetRange("A4:O5").WrapText(true));
}

void Header05(xls::Worksheet& s, frmdywj& w, int) {
  for (int c : {0, 1, 4, 5, 6, 7}) s.Cells(4, c + 1).Value(Heading(w, c));
  s.Cells(4, 3).Value("直接费");
  s.Cells(6, 1).Value("");  // the number row numbers the columns after 序号
  Centre(s.GetRange("A4:H6").WrapText(true));
}

// 03表's columns in the workbook: the added ones only where they show a
// figure, as on paper.
std::vector<int> Columns03(frmdywj& w) {
  return table03::ShownColumns(w);
}

// The workbook column of 合计 under 建安工程费; 单价 follows it.
int AmountColumn03(frmdywj& w) {
  return static_cast<int>(Columns03(w).size()) - 1;
}

struct AddedHeading {
  int column;
  const char* text;
  double width;
};
constexpr AddedHeading kAdded03[] = {{table03::kAddedFee, "施工技术装备费（元）", 6.5},
                                     {table03::kStage, "定额阶段系数（元）", 6.5},
                                     {table03::kOwn, "其他项目（元）", 6.5},
                                     {table03::kRest, "尾差（元）", 5}};

void Header03(xls::Worksheet& s, frmdywj& w, int) {
  for (const char* m : {"A4:A6", "B4:B6", "C4:C6", "D4:D6", "E4:E6", "F4:L4", "F5:I5", "J5:J6",
                        "K5:K6", "L5:L6", "M4:M6", "N4:N6", "O4:O6", "P4:P6", "Q4:Q6"})
    s.GetRange(m).MergeCells(true);
  const std::vector<int> columns = Columns03(w);
  const int amount = AmountColumn03(w);
  std::vector<std::pair<int, const char*>> added;
  for (size_t i = 0; i < columns.size(); ++i)
    for (const AddedHeading& a : kAdded03)
      if (a.column == columns[i]) added.emplace_back(static_cast<int>(i) + 1, a.text);
  for (const auto& a : added) Area(s, 4, a.first, 6, a.first).MergeCells(true);
  Area(s, 4, amount, 4, amount + 1).MergeCells(true);
  Area(s, 5, amount, 6, amount).MergeCells(true);
  Area(s, 5, amount + 1, 6, amount + 1).MergeCells(true);
  const ModPubVar& pub = w.app().pub;
  Texts(s, {{"A4", "序号"},
            {"B4", "工程名称"},
            {"C4", "单位"},
            {"D4", "工程量"},
            {"E4", "定额基价（元）"},
            {"F4", "直接工程费（元）"},
            {"F5", "直接费"},
            {"F6", "人工费"},
            {"G6", "材料费"},
            {"H6", "机械使用费"},
            {"I6", "合计"},
            {"J5", "措施费"},
            {"K5", "现场经费"},
            {"L5", "合计"},
            {"M4", "定额直接工程费（元）"},
            {"N4", "间接费（元）"},
            {"O4", "企业利润（元）" + RateText(pub.ProfitRate) + "%"},
            {"P4", "材料补差（元）"},
            {"Q4", "三税税金（元）" + RateText(pub.TaxRate) + "%"}});
  for (const auto& a : added) s.Cells(4, a.first).Value(a.second);
  s.Cells(4, amount).Value("建安工程费");
  s.Cells(5, amount).Value("合计（元）");
  s.Cells(5, amount + 1).Value("单价（元）");
  Area(s, 4, 1, 6, amount + 1).WrapText(true).HorizontalAlignment(xls::xlCenter);
  for (int i = 1; i <= amount + 1; ++i) s.Cells(7, i).Value(vb::Str(i));
}

void RowHeights45(xls::Worksheet& s, int n) {
  Area(s, 4, 1, 4, n).RowHeight(18);
  Area(s, 5, 1, 5, n).RowHeight(30);
}

std::vector<double> Widths(std::vector<double> head, int count, double width,
                           std::vector<double> tail = {}) {
  head.insert(head.end(), static_cast<size_t>(count), width);
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// The sheet columns 14表 takes: its own, and at least the 13 of the block
// as it is without added parts.
int Columns14(frmdywj& w) {
  return std::max(13, w.VSFlexGrid1.grid.Cols());
}

std::vector<double> Widths11() {
  std::vector<double> w = {2.5, 3, 13, 5, 5, 5};
  for (int c = 7; c <= 22; ++c) w.push_back(c % 2 ? 3.5 : 4.5);
  w.push_back(4);
  w.push_back(5);
  return w;
}

const std::vector<SheetBlock>& Blocks() {
  static const std::vector<SheetBlock> blocks = {
      {.id = 15,
       .widths = {5, 31, 9.5, 9.5, 9.5, 12},
       .rows = {4},
       .columns = "C-CCCC",
       .bodyColumn = 10,
       .corner = "单位：万元"},
      // 2表's four columns: its amounts are in yuan, and the unit stands over
      // the table's last column, within the page.
      {.id = 1,
       .widths = {6, 30, 12, 14},
       .rows = {4},
       .columns = "C-CC",
       .bodyColumn = 10,
       .corner = "单位：元"},
      {.id = 2,
       .orientation = xls::xlLandscape,
       .titleRows = "$1:$5",
       .widths = Widths({4.5, 18, 5, 7.5}, 10, 7, {7.5}),
       .rows = {4},
       .columns = "C-C",
       .corner = "02表",
       .afterAlign = Header02,
       .afterBody = [](xls::Worksheet& s, frmdywj&, int r) { Rule(Area(s, 4, 1, r + 4, 15)); }},
      {.id = 3,
       .orientation = xls::xlLandscape,
       .titleRows = "$1:$7",
       .widths = {5, 11, 4, 4.5, 6, 5.5, 5.5, 5.5, 6.5, 5.5, 5.5, 6, 6, 5, 5, 5, 5, 7.5, 6},
       .rows = {4, 5, 6, 7},
       .columns = "C-CC",
       .bodySize = 8,
       .bodyRows = 10,
       .corner = "03表",
       .afterWidths = [](xls::Worksheet& s, frmdywj&, int) { s.GetRange("6:6").RowHeight(28); },
       .afterAlign = Header03,
       .afterBody = [](xls::Worksheet& s, frmdywj& w,
                       int r) { Rule(Area(s, 4, 1, r + 6, AmountColumn03(w) + 1)); }},
      {.id = 4,
       .orientation = xls::xlLandscape,
       .titleRows = "$1:$7",
       .widths = Widths({4.75, 20}, 12, 7.25),
       .rows = {4, 5, 6},
       .columns = "C",
       .bodyRows = 9,
       .corner = "04表",
       .afterWidths = [](xls::Worksheet& s, frmdywj& w, int) { RateTableHeader(s, w); },
       .afterRows =
           [](xls::Worksheet& s, frmdywj&, int) {
             s.GetRange("A4:N8").WrapText(true).HorizontalAlignment(xls::xlCenter);
           },
       .afterBody = [](xls::Worksheet& s, frmdywj&, int) { Rule(Area(s, 4, 1, 31, 14)); }},
      {.id = 5,
       .titleRows = "$1:$6",
       .widths = {5, 31, 9.5, 9.5, 9.5, 9.5, 9.5, 12},
       .rows = {4, 5, 6},
       .columns = "C-CCCCCC",
       .bodyColumn = 10,
       .corner = "单位：元",
       .afterAlign = Header05},
      {.id = 6,
       .widths = {4.75, 22, 8.5, 6.75, 6.75, 6.75, 10, 10},
       .rows = {4, 5},
       .columns = "C-CCCCCC",
       .corner = "单位：元",
       .afterAlign =
           [](xls::Worksheet& s, frmdywj& w, int) {
             for (int c = 0; c < w.VSFlexGrid1.grid.Cols(); ++c)
               s.Cells(4, c + 1).Value(Heading(w, c));
           }},
      {.id = 7,
       .orientation = xls::xlLandscape,
       .widths = {5, 21, 6, 6, 8, 11, 5, 21, 6, 6, 8, 11},
       .rows = {4},
       .columns = "C-CCCCC-CCCC",
       .corner = "07表"},
      // The widths follow the table's columns: 定额编号 before 工程名称.
      {.id = 8,
       .orientation = xls::xlLandscape,
       .titleRows = "$1:$5",
       .widths = Widths({5, 7, 30, 5.7}, 8, 8),
       .rows = {4},
       .columns = "CC-CCCCCCCCC",
       .corner = "单位：元",
       .atEnd =
           [](xls::Worksheet& s, frmdywj&, int) {
             // Three lines of heading over one of column numbers.
             Area(s, 4, 1, 4, 12).RowHeight(36);
             Area(s, 5, 1, 5, 12).RowHeight(18);
           }},
      {.id = 9, .widths = {7.25, 33, 26, 12}, .rows = {4}, .columns = "C--C", .corner = "单位：元"},
      {.id = 10,
       .widths = {5, 31, 9.5, 9.5, 9.5, 12},
       .rows = {4},
       .columns = "C-CCCC",
       .bodyColumn = 10,
       .corner = "单位：元"},
      {.id = 11,
       .orientation = xls::xlLandscape,
       .titleRows = "$1:$6",
       .widths = Widths11(),
       .rows = {4, 5, 6},
       .columns = "CC-CCC",
       .bodySize = 8,
       .corner = "11表",
       .afterTitle =
           [](xls::Worksheet& s, frmdywj&, int) {
             Centre(s.GetRange("C4:C6"));
             Centre(s.GetRange("A4:X6").WrapText(true));
           }},
      {.id = 13,
       .orientation = xls::xlLandscape,
       .titleRows = "$1:$5",
       .widths = {3.5, 17, 0, 4.5, 5.5, 6, 10, 10, 10, 6, 6, 6, 6.5, 6, 6.5, 8.5},
       .rows = {4, 5},
       .columns = "C-CCCCCCCCCCCCCC",
       .corner = "13表",
       .afterPage = [](xls::Worksheet& s, frmdywj&, int) { s.Rows(5).WrapText(true); },
       .afterTitle = [](xls::Worksheet& s, frmdywj&, int) { Centre(s.GetRange("B4:B5")); }},
      {.id = 14,
       .orientation = xls::xlLandscape,
       .titleRows = "$1:$5",
       .widths = Widths({5, 28, 5.7, 7}, 9, 7.5),
       .rows = {4},
       .columns = "C-CCCCCCCCCCC",
       .corner = "单位：元",
       .atEnd = [](xls::Worksheet& s, frmdywj& w, int) { RowHeights45(s, Columns14(w)); }},
  };
  return blocks;
}

// 14表's block over the parts it shows: one width and alignment a part.
SheetBlock Block14(frmdywj& w) {
  static std::map<int, std::string> alignments;  // by column count, kept for the block's pointer
  SheetBlock b = *std::find_if(Blocks().begin(), Blocks().end(),
                               [](const SheetBlock& x) { return x.id == 14; });
  const int n = Columns14(w);
  b.widths = Widths({5, 28, 5.7, 7}, n - 4, 7.5);
  std::string& columns = alignments[n];
  if (columns.empty()) columns = "C-" + std::string(static_cast<size_t>(n - 2), 'C');
  b.columns = columns.c_str();
  return b;
}

// 03表's block with its added columns' widths before 合计 and 单价: the
// title, the body font and the corner text reach over them.
SheetBlock Block03(frmdywj& w) {
  SheetBlock b = *std::find_if(Blocks().begin(), Blocks().end(),
                               [](const SheetBlock& x) { return x.id == 3; });
  std::vector<double> added;
  for (int c : Columns03(w))
    for (const AddedHeading& a : kAdded03)
      if (a.column == c) added.push_back(a.width);
  b.widths.insert(b.widths.end() - 2, added.begin(), added.end());
  return b;
}

// The left-hand corner texts over A to D, or up to the column before the
// unit in row 3 where a narrow table has it among them: merged over it, the
// unit would not show. The unit is the window's, as the page prints it.
void Corners(xls::Worksheet& s, frmdywj& w, bool lowerFirst, int n, bool unit) {
  const int last = unit ? std::min(4, n - 1) : 4;
  const std::string upper = w.Text12(0).Text() + w.Text12(1).Text();
  const std::string lower = w.Text12(2).Text() + w.Text12(3).Text();
  for (int row : {2, 3}) {
    xls::Range corner = Area(s, row, 1, row, last).MergeCells(true);
    corner.Value((row == 2) == lowerFirst ? lower : upper);
    Align(corner, xls::xlLeft);
  }
  if (const std::string shown = vb::Trim(w.Text12(5).Text()); unit && !shown.empty())
    s.Cells(3, n).Value(shown);
}

const SheetBlock* BlockOf(int id) {
  for (const SheetBlock& b : Blocks())
    if (b.id == id) return &b;
  return nullptr;
}

// 16表 as the program prints it: a page per grade shown, each with the
// region and grade over the items' formulas and prices. The sheet row after
// the last; the pages start at `starts`.
int Grades16(xls::Worksheet& s, frmdywj& w, std::vector<int>& starts) {
  namespace t16 = table16;
  const ui::Grid& g = w.VSFlexGrid1.grid;
  auto cell = [&](int r, int c) { return r < g.Rows() && c < g.Cols() ? g.TextMatrix(r, c) : ""; };
  const int grades = std::clamp<int>(w.app().pub.ReportPaging[1], 1, t16::kGrades);
  int row = 4;
  for (int k = 1; k <= grades; ++k, row += t16::kItems + 2) {
    if (k > 1) starts.push_back(row);
    MergeText(Area(s, row, 1, row, 2), t16::kRegion);
    s.Cells(row, 3).Value(cell(1, t16::kRemarkCol));
    s.Cells(row, 4).Value(t16::kGradeHead);
    s.Cells(row, 5).Value(t16::GradeName(k));
    s.Cells(row + 1, 1).Value(t16::kHeads[0]);
    MergeText(Area(s, row + 1, 2, row + 1, 3), t16::kHeads[1]);
    s.Cells(row + 1, 4).Value(t16::kHeads[2]);
    s.Cells(row + 1, 5).Value(t16::kHeads[3]);
    Centre(Area(s, row, 1, row + 1, 5));
    for (int i = 1; i <= t16::kItems; ++i) {
      const int r = row + 1 + i;
      s.Cells(r, 1).Value(cell(i, 0));
      MergeText(Area(s, r, 2, r, 3), cell(i, 1));
      s.Cells(r, 4).Value(cell(i, 2 * k));
      s.Cells(r, 5).Value(cell(i, 2 * k + 1));
      Centre(s.Cells(r, 1));
      Centre(s.Cells(r, 5));
    }
    Rule(Area(s, row, 1, row + 1 + t16::kItems, 5));
    Area(s, row, 1, row + 1 + t16::kItems, 5).RowHeight(25);
  }
  const double widths[] = {9, 5.5, 23.5, 32, 20.5};
  for (int c = 1; c <= 5; ++c) s.Columns(c).ColumnWidth(widths[c - 1]);
  TitleRow(s, w, 5, 20);
  return row;
}

}  // namespace

bool Dexcel20(frmdywj& w, xls::Workbook& book) {
  return TrapExport(w, [&] {
    xls::Worksheet& s = book.Worksheets(1);
    const ui::Grid& g = w.VSFlexGrid1.grid;
    const Placement p = PlacementOf(w.app().pub.CurrentReportId);
    for (const char* m : p.merges) s.GetRange(m).MergeCells(true);
    if (p.id == 14) Area(s, 4, 5, 4, Columns14(w)).MergeCells(true);
    ProgramPages pages = PagesOf(p.id, g.Rows(), p.offset);
    int last = 4;
    if (p.id == 16) {
      pages.ruled = true;
      Grades16(s, w, pages.starts);
    } else {
      last = std::max(4, p.id == 3 ? CopyColumns(s, g, p.first, p.offset, Columns03(w))
                                   : CopyGrid(s, g, p.first, p.offset, p.trim));
    }
    if (p.id == 11)
      Texts(s, {{"A4", "序号"},
                {"B4", "定额号"},
                {"C4", "机械规格名称"},
                {"D4", "台班单价（元）"},
                {"E4", "不变费用（元）"},
                {"G4", "可    变    费    用    （元）"}});
    s.Cells(1, 1).Value(w.Text7.Text());
    s.Rows(4).WrapText(true);
    if (p.borders && p.id != 16) Rule(Area(s, 4, 1, last, std::max(1, g.Cols() - p.trim + 1)));
    const SheetBlock* b = BlockOf(p.id);
    int n = std::max(1, g.Cols() - p.trim + 1);
    if (p.id == 3 || p.id == 14) {
      const SheetBlock own = p.id == 3 ? Block03(w) : Block14(w);
      ApplyBlock({own}, p.id, s, w, g.Rows());
      n = static_cast<int>(own.widths.size());
    } else if (b) {
      ApplyBlock(Blocks(), p.id, s, w, g.Rows());
      n = static_cast<int>(b->widths.size());
    } else if (p.id == 16) {
      PageBlock(s, xls::xlPortrait, "$1:$3");  // each grade has its own heading
      n = 5;
    } else {
      // The page the program prints the table on, with its heading row.
      PageBlock(s, xls::xlLandscape, "$1:$4");
      FitColumns(s, g, p.offset, p.trim);
      TitleRow(s, w, n, 20);
    }
    Corners(s, w, p.lowerFirst, n, !b || b->corner);
    FooterMargin(s);
    s.PageSetup().CenterHorizontally = true;
    PrintAsThePage(s, w, pages);
    return true;
  });
}

}  // namespace report::xl
