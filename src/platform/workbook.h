#pragma once
// The workbook model: the spreadsheet the exporters and the check sheet
// drive, with the operations and codes of spreadsheet automation. Calls are
// kept in the order they are made and resolved per cell only at the end, so
// a later setting on a whole row or column wins over an earlier one on a
// cell, as in the spreadsheet application. Nothing is read back but the
// handles the calls return. A call the spreadsheet would reject (a cell
// outside the sheet, an address it cannot read, a sheet that does not
// exist) throws WorkbookError; the calling command traps it.
//
// Rows and columns count from 1. Texts are UTF-8.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/result.h"

namespace xls {

class WorkbookError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;

// Automation codes.
constexpr int xlCenter = -4108;
constexpr int xlLeft = -4131;
constexpr int xlRight = -4152;
constexpr int xlContinuous = 1;
constexpr int xlDouble = -4119;
constexpr int xlLineStyleNone = -4142;
constexpr int xlThin = 2;
constexpr int xlEdgeLeft = 7;
constexpr int xlEdgeTop = 8;
constexpr int xlEdgeBottom = 9;
constexpr int xlEdgeRight = 10;
constexpr int xlPortrait = 1;
constexpr int xlLandscape = 2;
constexpr int xlPaperA3 = 8;
constexpr int xlPaperA4 = 9;

// "A" for 1, "AA" for 27.
std::string ColumnLetters(int column);

// A typed entry as the spreadsheet takes it. A plain decimal (sign, ","
// groups of three, a fraction, at most 15 digits, no leading zero but the
// one before the point) becomes a number shown as it was typed; a leading
// apostrophe keeps the rest a text; dates, percents, formulas and
// everything else stay the text they are.
struct TypedEntry {
  bool isNumber = false;
  double number = 0;
  std::string format;     // number format showing the typed text; "" general
  std::string_view text;  // the text when not a number: a part of the typed one
};
TypedEntry ParseTypedEntry(std::string_view typed);
// The same, a number's look always in a format of its own, never General.
TypedEntry ParseTypedFigure(std::string_view typed);

enum class Attr : uint8_t {
  HAlign,
  VAlign,
  Wrap,
  FontName,
  FontSize,
  Bold,
  Italic,
  // Each cell edge has a line style and a weight.
  LeftStyle,
  TopStyle,
  BottomStyle,
  RightStyle,
  LeftWeight,
  TopWeight,
  BottomWeight,
  RightWeight,
  Count
};

struct Rect {
  int r1 = 1, c1 = 1, r2 = 1, c2 = 1;
  bool Contains(int r, int c) const { return r >= r1 && r <= r2 && c >= c1 && c <= c2; }
  bool Meets(const Rect& o) const { return r1 <= o.r2 && o.r1 <= r2 && c1 <= o.c2 && o.c1 <= c2; }
  bool operator==(const Rect&) const = default;
};

// The cells an address names ("A1:J1", "$A$1:$J$40", "6:6", "A:C"; a
// whole row or column reaches across the sheet). Throws WorkbookError.
Rect AddressArea(std::string_view address);
// "$A$1:$J$40".
std::string AbsoluteAddress(const Rect& area);

struct PageSetup {
  int Orientation = xlPortrait;
  std::optional<int> PaperSize;
  std::string PrintTitleRows;     // "$1:$4"
  std::string PrintTitleColumns;  // "$A:$C"
  // Points; unset keeps the spreadsheet's default.
  std::optional<double> HeaderMargin, FooterMargin, TopMargin, BottomMargin;
  std::string LeftHeader, CenterHeader, RightHeader;
  std::string LeftFooter, CenterFooter, RightFooter;
  bool CenterHorizontally = false;
  // Zoom = False: the print shrunk to FitToPagesWide pages across and
  // FitToPagesTall down, 0 down for as many as it takes; 0 across prints
  // at its own size.
  int FitToPagesWide = 0, FitToPagesTall = 0;
  std::string PrintArea;  // "$A$1:$G$40"; empty: whatever the sheet holds
  // HPageBreaks: a page starts at each of these rows.
  std::vector<int> PageBreaks;
  std::optional<int> FirstPageNumber;  // &P of the first page; unset: 1
};

class Worksheet;

// A rectangle of a sheet, a whole row or a whole column, as Cells, Range,
// Rows and Columns return it. It borrows its sheet.
class Range {
 public:
  // Value put: typed entry on the top-left cell.
  Range& Value(std::string_view text);
  Range& Value(double number);
  Range& MergeCells(bool merge);
  Range& HorizontalAlignment(int code);
  Range& VerticalAlignment(int code);
  Range& WrapText(bool wrap);
  Range& RowHeight(double points);
  Range& ColumnWidth(double characters);  // 0 hides the column
  Range& FontName(std::string_view name);
  Range& FontSize(double points);
  Range& FontBold(bool bold);
  Range& FontItalic(bool italic);
  // Every edge of every cell.
  Range& BordersLineStyle(int style);
  Range& BordersWeight(int weight);
  // One outer edge of the range (xlEdgeLeft … xlEdgeRight).
  Range& BorderLineStyle(int edge, int style);
  Range& BorderWeight(int edge, int weight);

  const Rect& Area() const { return rect_; }

 private:
  friend class Worksheet;
  enum class Kind : uint8_t { Cells, Rows, Columns };
  Range(Worksheet& sheet, Rect rect, Kind kind) : sheet_(&sheet), rect_(rect), kind_(kind) {}
  Range& Set(Attr attr, const Rect& area, double number, std::string text = {});

  Worksheet* sheet_;
  Rect rect_;
  Kind kind_;
};

// What one cell holds once every call is applied.
struct CellStyle {
  int hAlign = 0;  // 0 general, else xlCenter/xlLeft/xlRight
  int vAlign = 0;  // 0 bottom (the default), else a code
  bool wrap = false;
  std::string fontName = "宋体";
  double fontSize = 11;
  bool bold = false;
  bool italic = false;
  // Per edge (left, top, bottom, right): line style code, 0 none; weight.
  int edgeStyle[4] = {0, 0, 0, 0};
  int edgeWeight[4] = {xlThin, xlThin, xlThin, xlThin};
  std::string numberFormat;
  auto operator<=>(const CellStyle&) const = default;
};

struct ResolvedCell {
  int row = 0, column = 0;
  bool hasValue = false;
  bool isNumber = false;
  double number = 0;
  std::string text;
  CellStyle style;
};

struct ResolvedLine {  // a row or a column with settings of its own
  int index = 0;
  std::optional<double> size;  // height in points or width in characters
  std::optional<CellStyle> style;
};

struct ResolvedSheet {
  std::string name;
  std::vector<ResolvedCell> cells;  // by row, then column
  std::vector<Rect> merges;
  std::vector<ResolvedLine> rows, columns;
  PageSetup page;

  const ResolvedCell* Cell(int row, int column) const;
};

// A cell of a sheet handed out row by row: its value as a view, valid while
// the sheet is not changed, and the number of its style (cells of the same
// style share it).
struct StreamCell {
  int row = 0, column = 0;
  int style = 0;
  bool hasValue = false;
  bool isNumber = false;
  double number = 0;
  std::string_view text;
};

// Takes what a sheet's calls make of it, without holding more than one row:
// first the merges, then every column with settings of its own, then the rows
// in order, each row's own settings (when it has any) before its cells in
// the order of their columns.
class SheetSink {
 public:
  virtual ~SheetSink() = default;
  virtual void Merge(const Rect& area) = 0;
  virtual void Column(const ResolvedLine& line) = 0;
  virtual void Row(const ResolvedLine& line) = 0;
  virtual void Cell(const StreamCell& cell, const CellStyle& style) = 0;
};

class Worksheet {
 public:
  const std::string& Name() const { return name_; }
  void Name(std::string_view name);

  Range Cells(int row, int column);
  // "A1", "A1:J1", "$A$1:$J$1", "6:6", "A:C".
  Range GetRange(std::string_view address);
  Range GetRange(const Range& corner1, const Range& corner2);
  Range Rows(int row);
  Range Columns(int column);
  xls::PageSetup& PageSetup() {
    touched_ = true;
    return page_;
  }

  const xls::PageSetup& Page() const { return page_; }

  // Room for `values` more values holding `textBytes` of text in all, and
  // a few besides, so that a large copy does not grow the sheet step by
  // step: each step holds the old and the new store at once.
  void Reserve(std::size_t values, std::size_t textBytes);

  // Whether any call reached this sheet.
  bool Touched() const { return touched_; }
  // The cells that print: every value put and every cell with a line on an
  // edge. None on a sheet without either.
  std::optional<Rect> PrintedArea() const;
  // Every call applied, cell by cell; the whole sheet at once.
  ResolvedSheet Resolve() const;
  // The same, handed to `sink` row by row. The work grows with the cells
  // written and the settings that reach each of them, not with their product.
  void Stream(SheetSink& sink) const;

 private:
  friend class Range;
  friend class Workbook;
  class Walk;
  explicit Worksheet(std::string name) : name_(std::move(name)) {}

  struct Setting {
    Rect area;
    Attr attr;
    double number;
    std::string text;
  };
  // A value put into a cell; its text and number format are kept in pools.
  // Of two values put into one cell the later one counts.
  struct Value {
    uint64_t key;
    double number;
    uint32_t text, size;  // in texts_
    uint16_t format;      // in formats_, 0: general
    bool isNumber;
  };
  // A merged area and the order in which it was made.
  struct Merged {
    uint32_t order;
    Rect area;
  };
  static uint64_t Key(int r, int c) { return (uint64_t(uint32_t(r)) << 16) | uint32_t(c); }
  void Merge(Rect area);
  void PutValue(int r, int c, bool isNumber, double number, std::string_view text,
                std::string_view format);
  // The merges meeting `area`, found among those that start near it.
  std::vector<std::multimap<int, Merged>::iterator> MergesMeeting(const Rect& area);
  std::vector<Rect> MergesInOrder() const;

  std::string name_;
  bool touched_ = false;
  bool figuresAsTyped_ = false;    // see Workbook::FiguresAsTyped
  std::vector<Setting> settings_;  // in call order
  std::vector<Value> values_;      // in call order
  std::string texts_;
  std::vector<std::string> formats_{std::string()};
  std::multimap<int, Merged> merges_;  // by first row
  int tallestMerge_ = 1;               // rows of the tallest merge made
  uint32_t merged_ = 0;                // merges made
  std::map<int, double> rowHeights_, columnWidths_;
  xls::PageSetup page_;
};

class Workbook {
 public:
  // A new workbook holds one empty worksheet, the active one.
  Workbook();
  Workbook(const Workbook&) = delete;
  Workbook& operator=(const Workbook&) = delete;

  int Count() const { return static_cast<int>(sheets_.size()); }
  // The n-th sheet in tab order, from 1.
  Worksheet& Worksheets(int n);
  // A new sheet before the active one, made active.
  Worksheet& SheetsAdd();
  Worksheet& ActiveSheet() { return *sheets_[active_]; }

  // From now on a number typed into any sheet, made or to be made, keeps
  // the look it was typed with: General would show a short one as typed
  // only while its column is wide enough, and a narrow column drops places.
  void FiguresAsTyped();

  // The sheets that got a call, resolved, with names made valid for the
  // file and unique; the first sheet when none did.
  std::vector<ResolvedSheet> Resolve() const;
  // The same sheets, unresolved, with the names they are written under.
  std::vector<std::pair<std::string, const Worksheet*>> SheetsToWrite() const;

 private:
  std::vector<std::unique_ptr<Worksheet>> sheets_;
  int active_ = 0;
  int created_ = 0;
  bool figuresAsTyped_ = false;
};

// A sheet name the file format takes: at most 31 characters, none of
// []:*?/\ , no apostrophe at either end, not empty.
std::string ValidSheetName(std::string_view name, int fallbackNumber);

// Writes the workbook to `path` as .xlsx. Not atomic: see SaveWorkbook.
platform::Result WriteXlsx(const Workbook& book, const std::string& path);

}  // namespace xls
