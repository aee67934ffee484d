#include "platform/print_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "golden.h"
#include "platform/scripted_host.h"
#include "sample_sheet.h"

using print::Align;
using print::CellRange;
using print::Orientation;
using print::Paper;
using print::PrintDocument;
using print::PrintError;

namespace {

TEST(PrintDocumentGolden, SampleSheetOnEachPaperAndOrientation) {
  struct Case {
    Paper paper;
    Orientation orientation;
    const char* golden;
  } cases[] = {
      {Paper::A4, Orientation::Landscape, "sample_a4_landscape.txt"},
      {Paper::A4, Orientation::Portrait, "sample_a4_portrait.txt"},
      {Paper::A3, Orientation::Landscape, "sample_a3_landscape.txt"},
      {Paper::A3, Orientation::Portrait, "sample_a3_portrait.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    PrintDocument doc;
    DrawSampleSheet(doc, c.paper, c.orientation);
    ExpectGolden(c.golden, print::Dump(doc.Layout()));
  }
}

TEST(PrintDocumentGolden, CoverPage) {
  PrintDocument doc;
  doc.orientation = Orientation::Portrait;
  doc.margins = {900, 900, 850, 200, 0, 0};
  doc.StartDoc();
  doc.SetFontName("黑体");
  doc.SetAlign(7);
  doc.SetFontSize(12);
  doc.Write("\r\n\r\n\r\n");
  doc.SetFontSize(26);
  doc.SetBold(true);
  doc.Write("示例土地整理项目\r\n\r\n预  算  书\r\n");
  doc.SetBold(false);
  doc.SetFontSize(14);
  doc.SetFontName("楷体_GB2312");
  doc.Write("\r\n\r\n编制单位：示例单位\r\n编制日期：2026年12月13日\r\n");
  doc.EndDoc();
  ExpectGolden("cover.txt", print::Dump(doc.Layout()));
}

// Every border style on a 3 x 3 table whose middle column is merged down and
// whose first row is merged across, so inner, outer and merged edges show.
TEST(PrintDocumentGolden, BorderStylesZeroToNine) {
  std::string all;
  for (int style = 0; style <= 9; ++style) {
    PrintDocument doc;
    doc.tableBorder = static_cast<print::BorderStyle>(style);
    doc.StartDoc();
    doc.StartTable();
    doc.SetTableRows(3);
    doc.SetTableCols(3);
    doc.SetColWidth(CellRange::All(), 1000);
    doc.SetRowHeight(CellRange::All(), 300);
    doc.SetColSpan(CellRange::Cell(1, 1), 3);
    doc.SetRowSpan(CellRange::Cell(2, 2), 2);
    doc.EndTable();
    doc.EndDoc();
    all += "style " + std::to_string(style) + "\n" + print::Dump(doc.Layout());
  }
  ExpectGolden("border_styles.txt", all);
}

TEST(PrintDocumentText, LinesFromRunsAndBreaks) {
  PrintDocument doc;
  doc.StartDoc();
  doc.SetFontSize(10);
  doc.Write("a\r\n\r\nb");
  doc.SetFontSize(20);
  doc.SetAlign(Align::Right);
  doc.Write("c\nd");  // a lone LF ends a line too
  doc.EndDoc();       // the open line "d" is kept
  auto pages = doc.Layout();
  ASSERT_EQ(pages.size(), 1u);
  const auto& lines = pages[0].lines;
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].height, 240);  // 1.2 x 10 pt
  EXPECT_TRUE(lines[1].parts.empty());
  EXPECT_EQ(lines[1].height, 240);
  ASSERT_EQ(lines[2].parts.size(), 2u);  // "b" at the left, "c" at the right
  EXPECT_EQ(lines[2].height, 480);       // the largest size of the line
  EXPECT_EQ(lines[2].parts[1].align, Align::Right);
  EXPECT_EQ(lines[2].parts[1].x, doc.PageWidth() - doc.margins.right);
  EXPECT_EQ(lines[3].parts[0].runs[0].text, "d");
  EXPECT_EQ(lines[1].y, lines[0].y + 240);
}

TEST(PrintDocumentTable, CellsReadBackAndCountsKeepWhatWasSet) {
  PrintDocument doc;
  doc.StartDoc();
  doc.StartTable();
  doc.SetTableRows(3);
  doc.SetTableCols(4);
  EXPECT_EQ(doc.TableRows(), 3);
  EXPECT_EQ(doc.TableCols(), 4);
  doc.SetCellText(CellRange::Cell(1, 4), "d");
  doc.SetCellText(CellRange::Cell(2, 1), 0.5);
  doc.SetCellText(CellRange::Cell(2, 2), 1500.0);
  doc.SetCellText(CellRange::Rect(3, 1, 3, 2), "x");
  EXPECT_EQ(doc.CellText(2, 1), ".5");
  EXPECT_EQ(doc.CellText(2, 2), "1500");
  EXPECT_EQ(doc.CellText(3, 2), "x");
  doc.SetCellFontSize(CellRange::All(), 9);
  doc.SetTableCols(2);
  EXPECT_THROW(doc.CellText(1, 4), PrintError);
  doc.SetTableCols(4);  // raised again, the column comes back as it was
  EXPECT_EQ(doc.CellText(1, 4), "d");
  // Wider and longer than ever before: every cell stays where it was set.
  doc.SetTableCols(6);
  doc.SetTableRows(5);
  EXPECT_EQ(doc.CellText(1, 4), "d");
  EXPECT_EQ(doc.CellText(2, 2), "1500");
  EXPECT_EQ(doc.CellText(3, 1), "x");
  EXPECT_EQ(doc.CellText(3, 3), "");
  EXPECT_EQ(doc.CellText(5, 6), "");
  doc.EndTable();
  doc.EndDoc();
}

TEST(PrintDocumentTable, FailuresOfDocumentOperations) {
  struct Case {
    const char* what;
    void (*op)(PrintDocument&);
  } cases[] = {
      {"table setting without a table", [](PrintDocument& d) { d.SetTableRows(2); }},
      {"cell font without a table",
       [](PrintDocument& d) { d.SetCellFontSize(CellRange::All(), 9); }},
      {"cell outside the rows",
       [](PrintDocument& d) {
         d.StartTable();
         d.SetTableRows(2);
         d.SetTableCols(2);
         d.SetCellText(CellRange::Cell(3, 1), "x");
       }},
      {"column width outside the columns",
       [](PrintDocument& d) {
         d.StartTable();
         d.SetTableCols(2);
         d.SetColWidth(CellRange::Col(3), 100);
       }},
      {"alignment code 5", [](PrintDocument& d) { d.SetAlign(5); }},
      {"text inside a table",
       [](PrintDocument& d) {
         d.StartTable();
         d.Write("x");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PrintDocument doc;
    doc.StartDoc();
    EXPECT_THROW(c.op(doc), PrintError);
  }
  PrintDocument doc;
  EXPECT_THROW(doc.Write("x"), PrintError);  // no document started
}

TEST(PrintDocumentTable, RowHeightsSpansAndHiddenColumns) {
  PrintDocument doc;
  doc.StartDoc();
  doc.StartTable();
  doc.SetTableRows(3);
  doc.SetTableCols(3);
  doc.SetColWidth(CellRange::Col(1), 1000);
  doc.SetColWidth(CellRange::Col(2), 0);
  doc.SetColWidth(CellRange::Col(3), 2000);
  doc.SetCellFontSize(CellRange::Row(2), 12);
  doc.SetRowHeight(CellRange::Row(3), 0);
  doc.SetColSpan(CellRange::Cell(1, 1), 3);
  doc.SetCellText(CellRange::Cell(1, 2), "covered");
  doc.EndTable();
  doc.EndDoc();
  auto pages = doc.Layout();
  ASSERT_EQ(pages.size(), 1u);
  const auto& cells = pages[0].cells;
  ASSERT_EQ(cells.size(), 3u);  // the merged row 1, and row 2 without its hidden column
  EXPECT_EQ(cells[0].w, 3000);
  EXPECT_EQ(cells[0].h, 300);  // 1.5 x the 10 pt default
  EXPECT_EQ(cells[1].h, 360);  // 1.5 x 12 pt
  EXPECT_EQ(cells[2].col, 3);
  // Centred between the margins.
  EXPECT_EQ(cells[0].x,
            doc.margins.left + (doc.PageWidth() - doc.margins.left - doc.margins.right - 3000) / 2);
}

// Texts break at blanks, beside ideographs and after operators, never
// inside a number or a word unless the word alone is wider than the room;
// a short last line is evened out.
TEST(PrintDocumentText, TextsBreakWhereAReaderExpects) {
  const struct {
    const char* text;
    double width;  // twips, at 10 pt: an ideograph 200, an ASCII character 100
    std::vector<std::string> lines;
  } cases[] = {
      {"运杂费构成说明或计算式", 2000, {"运杂费构成说", "明或计算式"}},
      {"预算单价 (元)", 1000, {"预算单价", "(元)"}},
      {"原  价\r\n运  费\r\n合计(元)", 2000, {"原  价", "运  费", "合计(元)"}},
      {"17003+13002+12005", 1200, {"17003+", "13002+12005"}},
      {"1234567.89*0.02＝24691.36", 1500, {"1234567.89*0.02", "＝24691.36"}},
      {"1234567.89*0.02＝24691.36", 1200, {"1234567.89*", "0.02＝", "24691.36"}},
      {"费率（%）", 700, {"费率", "（%）"}},
      {"38642.15", 500, {"38642", ".15"}},  // a number wider than the room
      {"", 1000, {""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(print::WrapText(c.text, c.width, 10), c.lines);
  }
  EXPECT_EQ(print::TextWidth("C20混凝土 m3", 10), 2 * 100 + 3 * 200 + 100 + 2 * 100 + 100);
}

// A text that its cell cannot hold is drawn smaller, down to three quarters
// of its size, and where that is not enough its row grows and the rows
// below move down; a number is drawn smaller still rather than cut. A cell
// too narrow for any character (13表's code column) shows nothing and grows
// nothing.
TEST(PrintDocumentTable, TextsAreFittedToTheirCells) {
  const struct {
    const char* name;
    double width, height, points;
    const char* text;
    int span;  // rows the cell covers, of `height` each
    double size;
    std::vector<std::string> lines;
    double cellHeight;
  } cases[] = {
      // clang-format off
      {"fits", 1800, 315, 9, "0.014", 1, 9, {"0.014"}, 315},
      {"a formula drawn smaller", 1800, 315, 9, "(.5×20+3.5×1+0)×.001", 1, 7,
       {"(.5×20+3.5×1+0)×.001"}, 315},
      {"a heading of two lines drawn smaller", 918, 350, 9, "闸门及启闭设备", 1, 7,
       {"闸门及启", "闭设备"}, 350},
      {"right-aligned amounts keep the margins", 900, 300, 10, "12345678", 1, 9.5, {"12345678"},
       300},
      {"a list of three lines grows its row", 3000, 370, 9, "10001\r\n20001\r\n30001", 1, 9,
       {"10001", "20001", "30001"}, 648},
      {"a merge grows its last row", 1000, 200, 10, "一二三四五六七八九十十一十二", 2, 10,
       {"一二三四", "五六七八", "九十十一", "十二"}, 960},
      {"a number is drawn smaller, never cut", 440, 300, 12, "1010", 1, 8, {"1010"}, 300},
      {"a column of one twip", 1, 315, 9, "190", 1, 9, {}, 315},
      // At 9 pt an ideograph is 180 twips, an ASCII character 90; the room
      // is the width less 120.
      {"a line that fills the room", 1020, 315, 9, "土方开挖12", 1, 9, {"土方开挖12"}, 315},
      {"a character more is drawn smaller", 1020, 315, 9, "土方开挖123", 1, 8,
       {"土方开挖123"}, 315},
      {"blanks past the room are left out", 1020, 315, 9, "土方开挖12  ", 1, 9,
       {"土方开挖12"}, 315},
      {"leading blanks stay", 1800, 315, 9, "  12.5", 1, 9, {"  12.5"}, 315},
      {"a row lower than a line", 1800, 200, 9, "0.014", 1, 8, {"0.014"}, 200},
      {"a damaged byte is drawn replaced", 1800, 315, 9, "12\xFF" "3", 1, 9, {"12\uFFFD3"}, 315},
      // clang-format on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PrintDocument doc;
    doc.StartDoc();
    doc.StartTable();
    doc.SetTableRows(3);
    doc.SetTableCols(1);
    doc.SetColWidth(CellRange::Col(1), c.width);
    doc.SetRowHeight(CellRange::All(), c.height);
    doc.SetCellFontSize(CellRange::All(), c.points);
    if (c.span > 1) doc.SetRowSpan(CellRange::Cell(1, 1), c.span);
    doc.SetCellText(CellRange::Cell(1, 1), c.text);
    doc.EndTable();
    doc.EndDoc();
    const auto pages = doc.Layout();
    ASSERT_EQ(pages.size(), 1u);
    const print::PlacedCell& cell = pages[0].cells.front();
    EXPECT_EQ(cell.font.size, c.size);
    EXPECT_EQ(cell.lines, c.lines);
    EXPECT_EQ(cell.h, c.cellHeight);
    ASSERT_GE(pages[0].cells.size(), 2u);
    EXPECT_EQ(pages[0].cells[1].y, cell.y + cell.h) << "the row below follows the grown one";
  }
}

// A long text laid out again, as a document repeats an item's quota list on
// each page, is fitted for what it is and where it is: the same text again,
// another text of its length, the same text in a narrower column.
TEST(PrintDocumentTable, ALongTextLaidOutAgainIsFittedForItsCell) {
  std::string list;
  for (int i = 0; i < 3000; ++i) list += (i ? "+" : "") + std::to_string(10001 + i);
  std::string other = list;
  other[other.size() / 2] = other[other.size() / 2] == '1' ? '2' : '1';
  const struct {
    const std::string* text;
    double width;
  } cases[] = {{&list, 3000}, {&list, 3000}, {&other, 3000}, {&list, 2000}, {&list, 3000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    PrintDocument doc;
    doc.StartDoc();
    doc.StartTable();
    doc.SetTableRows(2);
    doc.SetTableCols(1);
    doc.SetColWidth(CellRange::Col(1), c.width);
    doc.SetRowHeight(CellRange::All(), 370);
    doc.SetCellFontSize(CellRange::All(), 9);
    doc.SetCellText(CellRange::Cell(1, 1), *c.text);
    doc.EndTable();
    doc.EndDoc();
    const auto pages = doc.Layout();
    ASSERT_FALSE(pages.empty());
    const print::PlacedCell& cell = pages[0].cells.front();
    EXPECT_EQ(cell.font.size, 9);
    EXPECT_EQ(cell.lines, print::WrapText(*c.text, c.width - 2 * print::kCellMargin, 9));
  }
}

// Landscape A4 with the A4 margins holds a title, two header lines, 34 rows of
// 275 twips and the footer on one page; one row more than fits starts a page.
// A landscape sheet of a heading, a table of `rows` rows of 275 twips and a
// signature line.
void DrawRowsSheet(PrintDocument& doc, int rows) {
  doc.orientation = Orientation::Landscape;
  doc.margins = {900, 900, 850, 200, 0, 0};
  doc.StartDoc();
  doc.SetFontSize(16);
  doc.Write("附表\r\n");
  doc.SetFontSize(7.5);
  doc.Write("项目\r\n单位\r\n");
  doc.StartTable();
  doc.SetTableRows(rows);
  doc.SetTableCols(4);
  doc.SetRowHeight(CellRange::All(), 275);
  doc.SetCellText(CellRange::Cell(rows, 1), "末行");
  doc.EndTable();
  doc.SetFontSize(2.25);
  doc.Write("\r\n");
  doc.SetFontSize(7.5);
  doc.Write("编制：");
  doc.EndDoc();
}

TEST(PrintDocumentPages, ThirtyFourRowsFitAndOverflowStartsAPage) {
  for (int rows : {34, 40}) {
    SCOPED_TRACE(rows);
    PrintDocument doc;
    DrawRowsSheet(doc, rows);
    auto pages = doc.Layout();
    if (rows == 34) {
      ASSERT_EQ(pages.size(), 1u);
    } else {
      ASSERT_EQ(pages.size(), 2u);
      ASSERT_FALSE(pages[1].cells.empty());
      EXPECT_EQ(pages[1].cells.front().y, doc.margins.top);  // continues at the top
      EXPECT_EQ(pages[1].cells.front().h, 275);
    }
  }
}

// Pages laid out into the buffers of earlier ones, of more pages or fewer,
// another paper or orientation, read as pages laid out afresh.
TEST(PrintDocumentPages, PagesLaidOutAgainInTheirBuffersReadAsNew) {
  std::vector<print::Page> reused;
  auto expectAsNew = [&](PrintDocument& doc) {
    doc.Layout(reused);
    EXPECT_EQ(print::Dump(reused), print::Dump(doc.Layout()));
  };
  for (int rows : {80, 34, 40, 120, 1}) {
    SCOPED_TRACE(rows);
    PrintDocument doc;
    DrawRowsSheet(doc, rows);
    expectAsNew(doc);
  }
  for (Paper paper : {Paper::A3, Paper::A4})
    for (Orientation o : {Orientation::Portrait, Orientation::Landscape}) {
      PrintDocument doc;
      DrawSampleSheet(doc, paper, o);
      expectAsNew(doc);
    }
  PrintDocument empty;
  expectAsNew(empty);
}

TEST(PrintDocumentPages, HeaderAndFooterEventsChooseTheirFontPerPage) {
  PrintDocument doc;
  int headers = 0, footers = 0;
  doc.HeaderEvent.connect([&] {
    ++headers;
    doc.headerFont.size = 16;
  });
  doc.FooterEvent.connect([&] {
    ++footers;
    doc.headerFont = {"新宋体", 8, false, false, false};
  });
  doc.StartDoc();
  doc.Write("x\r\n");
  doc.EndDoc();
  doc.footer = "||第1页";
  auto pages = doc.Layout();
  EXPECT_EQ(headers, 1);
  EXPECT_EQ(footers, 1);
  ASSERT_EQ(pages[0].lines.size(), 2u);
  EXPECT_EQ(pages[0].lines[1].parts[0].align, Align::Right);
  EXPECT_EQ(pages[0].lines[1].parts[0].runs[0].font.name, "新宋体");
}

}  // namespace

namespace {

// The test host keeps each job with the page dumps of its documents.
TEST(ScriptedHostPrinting, JobsRecordTheirDocumentsAndAFailedStartPrintsNothing) {
  ui::ScriptedHost host;
  host.QueuePrintDialog(3);
  host.QueuePrintDialog(std::nullopt);
  EXPECT_EQ(host.PrintDialog(""), 3);
  EXPECT_EQ(host.PrintDialog(""), std::nullopt);
  PrintDocument doc;
  DrawSampleSheet(doc, Paper::A4, Orientation::Landscape);
  ASSERT_TRUE(host.BeginPrintJob("3表", ""));
  EXPECT_TRUE(host.PrintPages(doc));
  EXPECT_TRUE(host.PrintPages(doc));
  EXPECT_TRUE(host.EndPrintJob());
  ASSERT_EQ(host.PrintJobs().size(), 1u);
  EXPECT_EQ(host.PrintJobs()[0].title, "3表");
  EXPECT_EQ(host.PrintJobs()[0].documents.size(), 2u);
  EXPECT_EQ(host.PrintJobs()[0].documents[0], print::Dump(doc.Layout()));
  EXPECT_TRUE(host.PrintJobs()[0].ended);

  host.SetPrintFails(true);
  EXPECT_FALSE(host.BeginPrintJob("again", ""));
  EXPECT_EQ(host.PrintJobs().size(), 1u);
  EXPECT_TRUE(host.ScriptUsedUp());
}

}  // namespace
