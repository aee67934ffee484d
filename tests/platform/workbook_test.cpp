// The workbook model: typed entries, the order of calls resolved per cell,
// sheets and their names, and the written file as independent readers see it.

#include "platform/workbook.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <string>

#include "comma_locale.h"
#include "platform/scripted_host.h"
#include "platform/workbook_save.h"
#include "xlsx_tools.h"

namespace fs = std::filesystem;

namespace {

struct EntryCase {
  const char* typed;
  bool isNumber;
  double number;
  const char* format;  // number format, or the text kept
};

TEST(TypedEntry, PlainDecimalsBecomeNumbersThatShowAsTyped) {
  const EntryCase cases[] = {
      {"1200", true, 1200, ""},
      {"-3.25", true, -3.25, ""},
      {" 7", true, 7, ""},  // the short number form's leading blank
      {"1,200", true, 1200, "#,##0"},
      {"-12,345.60", true, -12345.6, "#,##0.00"},
      {"1200.50", true, 1200.5, "0.00"},
      {".5", true, 0.5, "#.0"},
      {"-.25", true, -0.25, "#.00"},
      {"0.004", true, 0.004, ""},
      {"+5", true, 5, "0"},
      {"1.", true, 1, "0\".\""},  // a bill's item number keeps its point
      {"123456789012345", true, 123456789012345.0, "0"},
      {"0.12345678901234", true, 0.12345678901234, "0.00000000000000"},
      {"1234567.12345678", true, 1234567.12345678, "0.00000000"},
      {"1234567.123456789", false, 0, "1234567.123456789"},
      {"0012", false, 0, "0012"},
      {"1234567890123456", false, 0, "1234567890123456"},
      {"'123", false, 0, "123"},
      {"'", false, 0, ""},
      {"1-2", false, 0, "1-2"},
      {"2024/1/2", false, 0, "2024/1/2"},
      {"50%", false, 0, "50%"},
      {"=A1", false, 0, "=A1"},
      {"1e5", false, 0, "1e5"},
      {"12,34", false, 0, "12,34"},
      {",123", false, 0, ",123"},
      {"1,2345", false, 0, "1,2345"},
      {"101-1", false, 0, "101-1"},
      {"m3", false, 0, "m3"},
      {"", false, 0, ""},
      {"-", false, 0, "-"},
      {".", false, 0, "."},
  };
  for (const EntryCase& c : cases) {
    xls::TypedEntry e = xls::ParseTypedEntry(c.typed);
    EXPECT_EQ(e.isNumber, c.isNumber) << c.typed;
    if (c.isNumber) {
      EXPECT_DOUBLE_EQ(e.number, c.number) << c.typed;
      EXPECT_EQ(e.format, c.format) << c.typed;
    } else {
      EXPECT_EQ(e.text, c.format) << c.typed;
    }
  }
}

// Number text writes 1E+15 and more in its exponent form: such a cell is a
// number, shown in the same form; other exponent texts stay texts.
TEST(TypedEntry, NumberTextInExponentFormIsANumber) {
  const EntryCase cases[] = {
      {"3.94752943726362E+23", true, 3.94752943726362e23, "0.00000000000000E+00"},
      {"1E+15", true, 1e15, "0E+00"},
      {"-2.5E-05", true, -2.5e-5, "0.0E+00"},
      {"1E+999", false, 0, "1E+999"},
      {"1E-999", true, 0, "0E+00"},  // too small: nought, as the spreadsheet takes it
      {"1E15", false, 0, "1E15"},
      {"12E+15", false, 0, "12E+15"},
      {"1,200E+15", false, 0, "1,200E+15"},
      {"1E+", false, 0, "1E+"},
  };
  for (const EntryCase& c : cases) {
    xls::TypedEntry e = xls::ParseTypedEntry(c.typed);
    EXPECT_EQ(e.isNumber, c.isNumber) << c.typed;
    if (c.isNumber) {
      EXPECT_DOUBLE_EQ(e.number, c.number) << c.typed;
      EXPECT_EQ(e.format, c.format) << c.typed;
    } else {
      EXPECT_EQ(e.text, c.format) << c.typed;
    }
  }
}

// A workbook whose figures keep their look shows each in a format of its
// own, typed or put as a number, on every sheet made before or after:
// General would show fewer places in a narrow column.
TEST(WorkbookModel, FiguresAsTypedShowEveryPlaceInAFormatOfTheirOwn) {
  struct Case {
    const char* typed;  // nullptr: the number put as a number
    double number;
    const char* format;
  };
  const Case cases[] = {
      {"261885.35", 261885.35, "0.00"}, {"1200", 1200, "0"},        {"-3.25", -3.25, "0.00"},
      {"0.004", 0.004, "0.000"},        {".5", 0.5, "#.0"},         {"1200.50", 1200.5, "0.00"},
      {"1,200", 1200, "#,##0"},         {nullptr, 408452.9, "0.0"}, {nullptr, 52040, "0"},
      {nullptr, -0.25, "0.00"},         {nullptr, 1e20, ""},
  };
  xls::Workbook book;
  book.FiguresAsTyped();
  for (xls::Worksheet* s : {&book.Worksheets(1), &book.SheetsAdd()}) {
    int row = 0;
    for (const Case& c : cases) {
      ++row;
      if (c.typed)
        s->Cells(row, 1).Value(c.typed);
      else
        s->Cells(row, 1).Value(c.number);
    }
    s->Cells(++row, 1).Value("m3");
    const xls::ResolvedSheet r = s->Resolve();
    for (int k = 0; k < static_cast<int>(std::size(cases)); ++k) {
      const xls::ResolvedCell* cell = r.Cell(k + 1, 1);
      ASSERT_NE(cell, nullptr);
      EXPECT_TRUE(cell->isNumber) << k;
      EXPECT_DOUBLE_EQ(cell->number, cases[k].number) << k;
      EXPECT_EQ(cell->style.numberFormat, cases[k].format) << k;
    }
    EXPECT_FALSE(r.Cell(row, 1)->isNumber);
    EXPECT_EQ(r.Cell(row, 1)->style.numberFormat, "");
  }
  // Without it a short figure is General, as the spreadsheet takes it typed.
  xls::Workbook plain;
  plain.Worksheets(1).Cells(1, 1).Value("261885.35");
  plain.Worksheets(1).Cells(2, 1).Value(408452.9);
  const xls::ResolvedSheet r = plain.Worksheets(1).Resolve();
  EXPECT_EQ(r.Cell(1, 1)->style.numberFormat, "");
  EXPECT_EQ(r.Cell(2, 1)->style.numberFormat, "");
}

TEST(WorkbookModel, LaterSettingWinsPerCellWhateverItCovers) {
  xls::Workbook book;
  xls::Worksheet& ws = book.Worksheets(1);
  ws.GetRange("A1:C3").HorizontalAlignment(xls::xlLeft).FontSize(9);
  ws.Rows(2).HorizontalAlignment(xls::xlCenter);  // a row after a range
  ws.Columns(3).FontSize(12);
  ws.Cells(3, 3).FontSize(14);  // a cell after a column
  ws.GetRange("B:B").FontBold(true);
  ws.GetRange("2:2").FontName("黑体");

  xls::ResolvedSheet r = ws.Resolve();
  struct Expect {
    int row, column, hAlign;
    double size;
    bool bold;
    const char* font;
  };
  const Expect expected[] = {
      {1, 1, xls::xlLeft, 9, false, "宋体"},  {2, 1, xls::xlCenter, 9, false, "黑体"},
      {2, 2, xls::xlCenter, 9, true, "黑体"}, {1, 3, xls::xlLeft, 12, false, "宋体"},
      {3, 3, xls::xlLeft, 14, false, "宋体"}, {2, 3, xls::xlCenter, 12, false, "黑体"},
  };
  for (const Expect& e : expected) {
    const xls::ResolvedCell* c = r.Cell(e.row, e.column);
    ASSERT_NE(c, nullptr) << e.row << "," << e.column;
    EXPECT_EQ(c->style.hAlign, e.hAlign) << e.row << "," << e.column;
    EXPECT_EQ(c->style.fontSize, e.size) << e.row << "," << e.column;
    EXPECT_EQ(c->style.bold, e.bold) << e.row << "," << e.column;
    EXPECT_EQ(c->style.fontName, e.font) << e.row << "," << e.column;
  }
  // Rows and columns keep their own settings for the cells nobody wrote.
  ASSERT_EQ(r.rows.size(), 1u);
  EXPECT_EQ(r.rows[0].index, 2);
  ASSERT_TRUE(r.rows[0].style);
  EXPECT_EQ(r.rows[0].style->hAlign, xls::xlCenter);
  EXPECT_EQ(r.rows[0].style->fontSize, 11);  // the column settings are not the row's
  ASSERT_EQ(r.columns.size(), 2u);
  EXPECT_TRUE(r.columns[0].style->bold);
  EXPECT_EQ(r.columns[1].style->fontSize, 12);
  EXPECT_EQ(r.Cell(5, 5), nullptr);
}

TEST(WorkbookModel, MergesMeetingMergedAreasTakeInTheirBoundingBox) {
  struct Case {
    std::vector<const char*> merges;
    std::vector<xls::Rect> expected;
  };
  const Case cases[] = {
      {{"A1:B2", "B2:C3"}, {{1, 1, 3, 3}}},
      {{"A2:E2", "A2:D2"}, {{2, 1, 2, 5}}},
      {{"A1:J1", "A1:J1"}, {{1, 1, 1, 10}}},
      {{"A1:B1", "D1:E1", "B1:D1"}, {{1, 1, 1, 5}}},
      {{"A1:A3", "C1:C3"}, {{1, 1, 3, 1}, {1, 3, 3, 3}}},
      {{"B2:B2"}, {}},
  };
  for (const Case& c : cases) {
    xls::Workbook book;
    for (const char* m : c.merges) book.Worksheets(1).GetRange(m).MergeCells(true);
    EXPECT_EQ(book.Worksheets(1).Resolve().merges, c.expected) << c.merges.front();
  }
}

TEST(WorkbookModel, ValuesGoToTheTopLeftAndMergedAreasShowIt) {
  xls::Workbook book;
  xls::Worksheet& ws = book.Worksheets(1);
  ws.GetRange("A2:D2").Value("建设项目名称：示例");
  ws.Cells(2, 3).Value("hidden");
  ws.GetRange("A2:D2").MergeCells(true);
  ws.Cells(1, 7).Value("人民币元");
  ws.GetRange("F1:H1").MergeCells(true);  // G1 falls under F1
  ws.Cells(5, 2).Value("1,200");
  ws.Cells(6, 2).Value(3.5);
  ws.Cells(7, 2).Value("'1,200");
  ws.Cells(8, 2).Value("x");
  ws.Cells(8, 2).Value("");  // an empty text clears the cell

  xls::ResolvedSheet r = ws.Resolve();
  EXPECT_EQ(r.Cell(2, 1)->text, "建设项目名称：示例");
  EXPECT_FALSE(r.Cell(2, 3)->hasValue);
  EXPECT_FALSE(r.Cell(1, 7)->hasValue);
  EXPECT_TRUE(r.Cell(5, 2)->isNumber);
  EXPECT_EQ(r.Cell(5, 2)->number, 1200);
  EXPECT_EQ(r.Cell(5, 2)->style.numberFormat, "#,##0");
  EXPECT_EQ(r.Cell(6, 2)->number, 3.5);
  EXPECT_FALSE(r.Cell(7, 2)->isNumber);
  EXPECT_EQ(r.Cell(7, 2)->text, "1,200");
  EXPECT_FALSE(r.Cell(8, 2)->hasValue);
}

TEST(WorkbookModel, BordersOnEveryCellEdgeAndOnOuterEdges) {
  xls::Workbook book;
  xls::Worksheet& ws = book.Worksheets(1);
  ws.GetRange("B2:C3").BordersLineStyle(xls::xlContinuous).BordersWeight(xls::xlThin);
  ws.GetRange("B2:C3").BorderLineStyle(xls::xlEdgeLeft, xls::xlDouble);
  ws.GetRange("B2:C3").BorderLineStyle(xls::xlEdgeBottom, xls::xlDouble);

  xls::ResolvedSheet r = ws.Resolve();
  using E = std::array<int, 4>;  // left, top, bottom, right
  auto edges = [&](int row, int col) {
    const auto* c = r.Cell(row, col);
    return c ? E{c->style.edgeStyle[0], c->style.edgeStyle[1], c->style.edgeStyle[2],
                 c->style.edgeStyle[3]}
             : E{-1, -1, -1, -1};
  };
  const int d = xls::xlDouble, s = xls::xlContinuous;
  EXPECT_EQ(edges(2, 2), (E{d, s, s, s}));
  EXPECT_EQ(edges(2, 3), (E{s, s, s, s}));
  EXPECT_EQ(edges(3, 2), (E{d, s, d, s}));
  EXPECT_EQ(edges(3, 3), (E{s, s, d, s}));
  EXPECT_EQ(r.Cell(1, 1), nullptr);
}

TEST(WorkbookModel, SheetsAddGoesBeforeTheActiveSheetAndOnlyUsedSheetsAreWritten) {
  xls::Workbook book;
  xls::Worksheet& first = book.SheetsAdd();
  first.Name("1");
  xls::Worksheet& second = book.SheetsAdd();
  second.Name("2");
  EXPECT_EQ(&book.ActiveSheet(), &second);
  EXPECT_EQ(&book.Worksheets(1), &second);
  EXPECT_EQ(&book.Worksheets(2), &first);
  EXPECT_EQ(book.Worksheets(3).Name(), "Sheet1");
  std::vector<std::string> names;
  for (const auto& s : book.Resolve()) names.push_back(s.name);
  EXPECT_EQ(names, (std::vector<std::string>{"2", "1"}));

  xls::Workbook empty;
  ASSERT_EQ(empty.Resolve().size(), 1u);  // a file needs one sheet
}

TEST(WorkbookModel, SheetNamesAreMadeValidAndUnique) {
  xls::Workbook book;
  const std::vector<std::string> given = {"100",
                                          "第一章 [土方]/开挖",
                                          "100",
                                          "SHEET",
                                          "sheet",
                                          "",
                                          "'引号'",
                                          std::string(40, 'x'),
                                          std::string(40, 'x')};
  for (std::size_t i = 1; i < given.size(); ++i) book.SheetsAdd();
  for (std::size_t i = 0; i < given.size(); ++i) {
    book.Worksheets(static_cast<int>(i) + 1).Name(given[i]);
  }
  std::vector<std::string> names;
  for (const auto& s : book.Resolve()) names.push_back(s.name);
  const std::vector<std::string> expected = {
      "100",   "第一章 _土方__开挖", "100 (2)",
      "SHEET", "sheet (2)",          "Sheet6",
      "引号",  std::string(31, 'x'), std::string(27, 'x') + " (2)"};
  EXPECT_EQ(names, expected);
}

TEST(WorkbookModel, CallsTheSpreadsheetWouldRejectFail) {
  xls::Workbook book;
  xls::Worksheet& ws = book.Worksheets(1);
  EXPECT_THROW(ws.Cells(0, 1), xls::WorkbookError);
  EXPECT_THROW(ws.Cells(1, 16385), xls::WorkbookError);
  for (const char* bad : {"", "A0", "1A", "A1:", "A1:B", "ZZZZ1", "A1;B2"}) {
    EXPECT_THROW(ws.GetRange(bad), xls::WorkbookError) << bad;
  }
  EXPECT_THROW(book.Worksheets(2), xls::WorkbookError);
  EXPECT_THROW(ws.Cells(1, 1).HorizontalAlignment(5), xls::WorkbookError);
  EXPECT_THROW(ws.Cells(1, 1).BorderLineStyle(11, xls::xlDouble), xls::WorkbookError);
  EXPECT_EQ(ws.GetRange("$a$1:$j$1").Area(), (xls::Rect{1, 1, 1, 10}));
}

// What prints of a sheet: its values and its ruled cells, never a line on
// a whole row or column; the address of an area as the page setup takes it.
TEST(WorkbookModel, ThePrintedAreaHoldsValuesAndRuledCells) {
  xls::Workbook book;
  xls::Worksheet& ws = book.Worksheets(1);
  EXPECT_FALSE(ws.PrintedArea());
  ws.Columns(9).FontSize(9).BordersLineStyle(xls::xlContinuous);
  ws.Rows(30).BordersLineStyle(xls::xlContinuous);
  ws.GetRange("A2:L40").FontSize(9);
  EXPECT_FALSE(ws.PrintedArea()) << "fonts and whole-row lines print nothing";
  ws.Cells(1, 1).Value("标题");
  ws.Cells(5, 3).Value("");
  ws.GetRange("B4:F37").BordersLineStyle(xls::xlContinuous);
  ws.GetRange("B4:G38").BordersLineStyle(xls::xlLineStyleNone);
  ASSERT_TRUE(ws.PrintedArea());
  EXPECT_EQ(*ws.PrintedArea(), (xls::Rect{1, 1, 37, 6}));
  EXPECT_EQ(xls::AbsoluteAddress(*ws.PrintedArea()), "$A$1:$F$37");
  EXPECT_EQ(xls::AddressArea("$A$1:$F$37"), (xls::Rect{1, 1, 37, 6}));
  EXPECT_EQ(xls::AddressArea("3:5"), (xls::Rect{3, 1, 5, xls::kMaxColumns}));
  EXPECT_THROW(xls::AddressArea("A1:"), xls::WorkbookError);
}

// A workbook that sets every attribute the model writes.
void FillEverything(xls::Workbook& book) {
  xls::Worksheet& ws = book.SheetsAdd();
  ws.Name("全部");
  book.Worksheets(2).Name("second");
  ws.Cells(1, 1).Value("标题");
  ws.GetRange("A1:D1")
      .MergeCells(true)
      .HorizontalAlignment(xls::xlCenter)
      .VerticalAlignment(xls::xlCenter);
  ws.GetRange("A1:D1").FontName("新宋体").FontBold(true).FontItalic(true).FontSize(16);
  ws.Cells(2, 1).Value("1,200.50");
  ws.Cells(2, 2).Value("0012");
  ws.Cells(2, 3).Value("'42");
  ws.Cells(2, 4).Value(-7.5);
  ws.Cells(3, 1).Value(".5");
  ws.Cells(3, 2).Value("很长的一段文字会折行");
  ws.Cells(3, 2).WrapText(true).HorizontalAlignment(xls::xlLeft);
  ws.Cells(3, 3).HorizontalAlignment(xls::xlRight);
  ws.GetRange(ws.Cells(2, 1), ws.Cells(3, 4))
      .BordersLineStyle(xls::xlContinuous)
      .BordersWeight(xls::xlThin);
  for (int edge : {xls::xlEdgeLeft, xls::xlEdgeTop, xls::xlEdgeBottom, xls::xlEdgeRight}) {
    ws.GetRange("A2:D3").BorderLineStyle(edge, xls::xlDouble);
  }
  ws.Rows(2).RowHeight(23);
  ws.Columns(1).ColumnWidth(12.5);
  ws.Columns(5).ColumnWidth(0);
  xls::PageSetup& p = ws.PageSetup();
  p.Orientation = xls::xlLandscape;
  p.PaperSize = xls::xlPaperA4;
  p.PrintTitleRows = "$1:$2";
  p.PrintTitleColumns = "$A:$B";
  p.HeaderMargin = 0;
  p.FooterMargin = 20;
  p.TopMargin = 60;
  p.BottomMargin = 40;
  p.LeftFooter = "&10编制：张三";
  p.CenterFooter = "&10复核：";
  p.RightFooter = "&10&D";
  p.CenterHorizontally = true;
  p.FitToPagesWide = 1;
  p.FitToPagesTall = 0;
  p.PrintArea = "$A$1:$D$3";
  p.PageBreaks = {3, 1, 3};  // the first row starts no page; a row once
  p.FirstPageNumber = 4;
  book.SheetsAdd();  // never used: not written
}

TEST(WorkbookFile, OpenpyxlReadsBackEveryAttribute) {
  auto python = xlsx_tools::Python();
  if (!python) GTEST_SKIP() << "python3-openpyxl is not installed (./test installs it)";
  const fs::path dir = xlsx_tools::TempFolder("workbook-attrs");
  xls::Workbook book;
  FillEverything(book);
  const fs::path file = dir / "everything.xlsx";
  ASSERT_TRUE(xls::WriteXlsx(book, file.string()).ok);
  xlsx_tools::ExpectGolden(xlsx_tools::Dump(*python, file),
                           fs::path(QELMO_TEST_DATA) / "workbook" / "everything.dump");
  fs::remove_all(dir);
}

// A desktop whose locale writes a decimal comma writes the same workbook:
// the file's numbers, widths and margins keep their point.
TEST(WorkbookFile, TheSameWorkbookWhereTheDesktopWritesADecimalComma) {
  auto python = xlsx_tools::Python();
  if (!python) GTEST_SKIP() << "python3-openpyxl is not installed (./test installs it)";
  const fs::path dir = xlsx_tools::TempFolder("workbook-comma");
  const fs::path file = dir / "everything.xlsx";
  {
    testing_support::CommaDecimalLocale comma;
    if (!comma.active()) GTEST_SKIP() << "no locale sources to make a comma locale from";
    xls::Workbook book;
    FillEverything(book);
    ASSERT_TRUE(xls::WriteXlsx(book, file.string()).ok);
  }
  EXPECT_EQ(xlsx_tools::Dump(*python, file),
            xlsx_tools::ReadText(fs::path(QELMO_TEST_DATA) / "workbook" / "everything.dump"));
  fs::remove_all(dir);
}

// A NUL or another control character in a text is dropped; the rest of the
// text, and the sheet's name, header and footer, reach the workbook.
TEST(WorkbookFile, ControlCharactersAreDroppedAndTheRestOfTheTextKept) {
  auto python = xlsx_tools::Python();
  if (!python) GTEST_SKIP() << "python3-openpyxl is not installed (./test installs it)";
  const fs::path dir = xlsx_tools::TempFolder("workbook-controls");
  using namespace std::string_literals;
  xls::Workbook book;
  xls::Worksheet& ws = book.Worksheets(1);
  ws.Name("表\x01一"s);
  ws.Cells(1, 1).Value("土地\0平整\x7f工程\x1b"s);
  ws.Cells(1, 2).Value("甲\t乙\u0085丙"s);
  ws.PageSetup().CenterHeader = "页\0眉"s;
  const fs::path file = dir / "controls.xlsx";
  ASSERT_TRUE(xls::WriteXlsx(book, file.string()).ok);
  const std::string dump = xlsx_tools::Dump(*python, file);
  EXPECT_NE(dump.find("A1 str:'土地平整工程'"), std::string::npos) << dump;
  EXPECT_NE(dump.find("B1 str:'甲\\t乙丙'"), std::string::npos) << dump;
  EXPECT_NE(dump.find("表一"), std::string::npos) << dump;
  EXPECT_NE(dump.find("页眉"), std::string::npos) << dump;
  fs::remove_all(dir);
}

// A text longer than a cell holds keeps the characters that fit; the rest
// of the sheet is written as ever.
TEST(WorkbookFile, ATextLongerThanACellHoldsKeepsWhatFits) {
  auto python = xlsx_tools::Python();
  if (!python) GTEST_SKIP() << "python3-openpyxl is not installed (./test installs it)";
  const fs::path dir = xlsx_tools::TempFolder("workbook-long-text");
  std::string fits;
  for (int i = 0; i < 32766; ++i) fits += "工";
  xls::Workbook book;
  xls::Worksheet& ws = book.Worksheets(1);
  ws.Cells(1, 1).Value(fits + "a");
  ws.Cells(2, 1).Value(fits + "程b");
  ws.Cells(3, 1).Value("后");
  const fs::path file = dir / "long.xlsx";
  ASSERT_TRUE(xls::WriteXlsx(book, file.string()).ok);
  const std::string dump = xlsx_tools::Dump(*python, file);
  EXPECT_NE(dump.find("A1 str:'" + fits + "a'"), std::string::npos);
  EXPECT_NE(dump.find("A2 str:'" + fits + "程'"), std::string::npos);
  EXPECT_NE(dump.find("A3 str:'后'"), std::string::npos);
  fs::remove_all(dir);
}

// Sheets are written through the library's scratch files: every sheet
// keeps every row, the first one of thousands.
TEST(WorkbookFile, ManySheetsKeepEveryRow) {
  auto python = xlsx_tools::Python();
  if (!python) GTEST_SKIP() << "python3-openpyxl is not installed (./test installs it)";
  const fs::path dir = xlsx_tools::TempFolder("workbook-many-sheets");
  constexpr int kSheets = 20, kLongRows = 8000;
  xls::Workbook book;
  for (int i = 1; i < kSheets; ++i) book.SheetsAdd();
  for (int i = 1; i <= kSheets; ++i) {
    xls::Worksheet& ws = book.Worksheets(i);
    ws.Name("表" + std::to_string(i));
    const int rows = i == 1 ? kLongRows : 2;
    for (int r = 1; r <= rows; ++r) {
      ws.Cells(r, 1).Value(std::to_string(i * 100000 + r) + ".5");
      ws.Cells(r, 2).Value("第" + std::to_string(r) + "行");
    }
  }
  const fs::path file = dir / "many.xlsx";
  ASSERT_TRUE(xls::WriteXlsx(book, file.string()).ok);
  const std::string dump = xlsx_tools::Dump(*python, file);
  for (int i = 1; i <= kSheets; ++i) {
    const int last = i == 1 ? kLongRows : 2;
    const std::string row = std::to_string(last);
    EXPECT_NE(dump.find("表" + std::to_string(i)), std::string::npos) << i;
    EXPECT_NE(dump.find("A" + row + " float:" + std::to_string(i * 100000 + last) + ".5"),
              std::string::npos)
        << i;
    EXPECT_NE(dump.find("B" + row + " str:'第" + row + "行'"), std::string::npos) << i;
  }
  fs::remove_all(dir);
}

// The normal style, whose digit width Excel counts column widths in, is
// 宋体 as in the spreadsheet the layouts were made for; every part of the
// file reads back whole (the copy that sets it keeps each part's checksum).
TEST(WorkbookFile, TheNormalStyleIsSongtiAndEveryPartReadsBackWhole) {
  auto python = xlsx_tools::Python();
  if (!python) GTEST_SKIP() << "python3-openpyxl is not installed (./test installs it)";
  const fs::path dir = xlsx_tools::TempFolder("workbook-normal");
  xls::Workbook book;
  FillEverything(book);
  const fs::path file = dir / "normal.xlsx";
  ASSERT_TRUE(xls::WriteXlsx(book, file.string()).ok);
  const fs::path out = dir / "normal.txt";
  const std::string script =
      "import sys, zipfile, xml.etree.ElementTree as E\n"
      "z = zipfile.ZipFile(sys.argv[1])\n"
      "print('bad part', z.testzip())\n"
      "n = '{http://schemas.openxmlformats.org/spreadsheetml/2006/main}'\n"
      "s = E.fromstring(z.read('xl/styles.xml'))\n"
      "font = s.find(n + 'fonts')[0]\n"
      "print(font.find(n + 'name').get('val'), font.find(n + 'sz').get('val'),\n"
      "      font.find(n + 'scheme') is not None)\n"
      "print(sorted(z.namelist()) == sorted(set(z.namelist())), len(z.namelist()) > 5)\n";
  const std::string cmd =
      *python + " -c \"" + script + "\" '" + file.string() + "' > '" + out.string() + "' 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << xlsx_tools::ReadText(out);
  EXPECT_EQ(xlsx_tools::ReadText(out), "bad part None\n宋体 11 False\nTrue True\n");
  fs::remove_all(dir);
}

// Calls in any order: rows written bottom up, a merge over several rows
// with cells beside it written after it, a row's height and whole-row looks
// where no cell is written. The writer keeps one row at a time, so the sheet
// must come to it row by row, each row's own looks before its cells.
void FillOutOfOrder(xls::Worksheet& ws) {
  for (int r = 40; r >= 3; --r) ws.Cells(r, 2).Value(std::to_string(r * 10));
  ws.GetRange("A5:A20").MergeCells(true);
  ws.Cells(5, 1).Value("合并");
  for (int r = 5; r <= 20; ++r) ws.Cells(r, 3).Value("旁" + std::to_string(r));
  ws.Cells(12, 2).Value("改");  // written twice: the later value counts
  ws.Rows(45).RowHeight(30);
  ws.Rows(46).FontBold(true);
  ws.Columns(4).HorizontalAlignment(xls::xlCenter);
  ws.Cells(1, 1).Value("标题");
}

TEST(WorkbookModel, SheetsComeToTheWriterRowByRowWhateverTheOrderOfCalls) {
  class Order : public xls::SheetSink {
   public:
    void Merge(const xls::Rect&) override { EXPECT_EQ(lastRow, 0) << "a merge after the rows"; }
    void Column(const xls::ResolvedLine&) override { EXPECT_EQ(lastRow, 0); }
    void Row(const xls::ResolvedLine& line) override {
      EXPECT_GT(line.index, lastRow) << "row " << line.index;
      lastRow = line.index;
      lastColumn = 0;
    }
    void Cell(const xls::StreamCell& c, const xls::CellStyle&) override {
      EXPECT_GE(c.row, lastRow) << c.row << "," << c.column;
      if (c.row > lastRow) lastColumn = 0;
      EXPECT_GT(c.column, lastColumn) << c.row << "," << c.column;
      lastRow = c.row;
      lastColumn = c.column;
      ++cells;
    }
    int lastRow = 0, lastColumn = 0, cells = 0;
  };
  xls::Workbook book;
  FillOutOfOrder(book.Worksheets(1));
  Order order;
  book.Worksheets(1).Stream(order);
  const xls::ResolvedSheet r = book.Worksheets(1).Resolve();
  EXPECT_EQ(order.cells, static_cast<int>(r.cells.size()));
  EXPECT_EQ(r.Cell(12, 2)->text, "改");
  EXPECT_EQ(r.Cell(40, 2)->number, 400);
  EXPECT_FALSE(r.Cell(6, 1)->hasValue);  // under the merge
  EXPECT_EQ(r.Cell(6, 3)->text, "旁6");
  ASSERT_EQ(r.rows.size(), 2u);
  EXPECT_EQ(r.rows[0].size, 30);
  EXPECT_TRUE(r.rows[1].style->bold);
}

// What the file holds of such a sheet: every value, the merge, the row.
TEST(WorkbookFile, CallsInAnyOrderAreAllInTheFile) {
  auto python = xlsx_tools::Python();
  if (!python) GTEST_SKIP() << "python3-openpyxl is not installed (./test installs it)";
  const fs::path dir = xlsx_tools::TempFolder("workbook-order");
  xls::Workbook book;
  FillOutOfOrder(book.Worksheets(1));
  const fs::path file = dir / "order.xlsx";
  ASSERT_TRUE(xls::WriteXlsx(book, file.string()).ok);
  const std::string dump = xlsx_tools::Dump(*python, file);
  for (const char* line :
       {"  merge A5:A20", "  A1 str:'标题'", "  B3 int:30", "  B40 int:400", "  B12 str:'改'",
        "  A5 str:'合并'", "  C20 str:'旁20'", "  row 45 height=30"})
    EXPECT_NE(dump.find(line), std::string::npos) << line << "\n" << dump;
  fs::remove_all(dir);
}

TEST(WorkbookFile, LibreOfficeConvertsItToCsvAndPdf) {
  auto soffice = xlsx_tools::Soffice();
  if (!soffice) GTEST_SKIP() << "libreoffice-calc-nogui is not installed (./test installs it)";
  const fs::path dir = xlsx_tools::TempFolder("workbook-lo");
  xls::Workbook book;
  FillEverything(book);
  const fs::path file = dir / "everything.xlsx";
  ASSERT_TRUE(xls::WriteXlsx(book, file.string()).ok);
  const fs::path csv = xlsx_tools::Convert(*soffice, file, "csv", dir);
  ASSERT_FALSE(csv.empty());
  // The first sheet, as the sheet shows its texts and numbers.
  EXPECT_EQ(xlsx_tools::ReadText(csv),
            "标题,,,\n\"1,200.50\",0012,42,-7.5\n.5,很长的一段文字会折行,,\n");
  const fs::path pdf = xlsx_tools::Convert(*soffice, file, "pdf", dir);
  ASSERT_FALSE(pdf.empty());
  EXPECT_EQ(xlsx_tools::ReadText(pdf).rfind("%PDF", 0), 0u);
  fs::remove_all(dir);
}

// The scratch copies of this process in the temporary folder.
size_t ScratchCopies() {
  const std::string prefix = "qelmo-xlsx-" + std::to_string(::getpid()) + "-";
  size_t n = 0;
  for (const auto& e : fs::directory_iterator(fs::temp_directory_path()))
    if (e.path().filename().string().starts_with(prefix)) ++n;
  return n;
}

TEST(WorkbookSave, AsksForTheFileAndReplacesOnlyWhenTold) {
  const fs::path dir = xlsx_tools::TempFolder("workbook-save");
  const fs::path target = dir / "核对表.xlsx";
  xls::Workbook book;
  book.Worksheets(1).Cells(1, 1).Value("x");
  xls::SaveOptions options{"工程 项目:核对", "打印到EXCEL出错。", "信息提示", {}};

  struct Case {
    std::optional<std::string> chosen;
    std::optional<ui::MsgAnswer> replace;
    bool opens;
    xls::SaveOutcome outcome;
    bool replaced;
    std::vector<std::string> prompts;
  };
  const std::string exists = "文件：" + target.string() + "  已经存在，要替换它吗？";
  const Case cases[] = {
      {std::nullopt, std::nullopt, true, xls::SaveOutcome::Cancelled, false, {}},
      {target.string(), ui::MsgAnswer::No, true, xls::SaveOutcome::Cancelled, false, {exists}},
      {(dir / "核对表").string(),
       ui::MsgAnswer::Yes,
       true,
       xls::SaveOutcome::Saved,
       true,
       {exists}},
      {(dir / "new.xlsx").string(),
       std::nullopt,
       false,
       xls::SaveOutcome::Saved,
       false,
       {"已经保存到文件：" + (dir / "new.xlsx").string()}},
      {(dir / "missing" / "x.xlsx").string(),
       std::nullopt,
       true,
       xls::SaveOutcome::Failed,
       false,
       {"打印到EXCEL出错。\r\n写入文件：" + (dir / "missing" / "x.xlsx").string() +
        "  时出错，文件夹：" + (dir / "missing").string() + "  不存在。请保存到其他文件夹。"}},
  };
  for (const Case& c : cases) {
    std::ofstream(target, std::ios::trunc) << "old";
    ui::ScriptedHost host;
    host.QueueSaveFile(c.chosen);
    if (c.replace) host.QueueAnswer(*c.replace);
    host.SetOpenDocumentResult(c.opens);
    EXPECT_EQ(xls::SaveWorkbook(host, book, options), c.outcome);
    EXPECT_EQ(host.Prompts(), c.prompts);
    ASSERT_EQ(host.FileDialogs().size(), 1u);
    EXPECT_EQ(host.FileDialogs()[0].options.filter, "Excel工作簿(*.xlsx)|*.xlsx");
    // What no file name may hold reads as a blank, as in every name proposed.
    EXPECT_EQ(host.FileDialogs()[0].options.fileName, "工程 项目 核对.xlsx");
    EXPECT_EQ(xlsx_tools::ReadText(target) == "old", !c.replaced) << c.chosen.value_or("-");
    EXPECT_EQ(ScratchCopies(), 0u) << "the scratch copy goes whatever the outcome";
  }
  EXPECT_FALSE(fs::exists(dir / "missing"));
  fs::remove_all(dir);
}

TEST(WorkbookSave, AWorkbookTheWriterRefusesLeavesTheOldFile) {
  const fs::path dir = xlsx_tools::TempFolder("workbook-refused");
  const fs::path target = dir / "old.xlsx";
  std::ofstream(target) << "old";
  xls::Workbook book;
  book.Worksheets(1).PageSetup().LeftFooter = std::string(300, 'x');  // over the format's limit
  ui::ScriptedHost host;
  host.QueueSaveFile(target.string());
  host.QueueAnswer(ui::MsgAnswer::Yes);
  EXPECT_EQ(xls::SaveWorkbook(host, book, {"x", "打印到EXCEL出错。", "信息提示", {}}),
            xls::SaveOutcome::Failed);
  ASSERT_EQ(host.Prompts().size(), 2u);
  EXPECT_EQ(host.Prompts()[1].rfind("打印到EXCEL出错。\r\n写入Excel工作簿时出错：", 0), 0u)
      << host.Prompts()[1];
  EXPECT_EQ(xlsx_tools::ReadText(target), "old");
  EXPECT_TRUE(host.OpenedDocuments().empty());
  EXPECT_EQ(ScratchCopies(), 0u);
  fs::remove_all(dir);
}

}  // namespace
