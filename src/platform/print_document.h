#pragma once
// The print document: what the report layouts draw on and what the preview,
// the printer and the rich-text writer show. A document is a run of text
// lines and tables; Layout() turns it into pages in twips without measuring
// any glyph, so the pages are the same on every machine and in every test.
//
// Text model: a current style (font, size in points with fractions, bold,
// italic, underline, alignment); Write appends runs at the current position
// and every CR LF ends a line. A line's left, centred and right parts never
// wrap. Tables are given their counts and cell settings over ranges of
// cells, rows and columns counted from 1.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/event.h"
#include "platform/result.h"

namespace print {

// A document operation the document cannot do (a cell outside the table, a
// table setting with no table open). Callers trap it with their message.
class PrintError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class Orientation { Portrait = 0, Landscape = 1 };
enum class Paper { A4, A3 };
// The codes the layouts use for text, cells and columns.
enum class Align { Left = 6, Centre = 7, Right = 8 };

// Align from a layout's code; any other code is a PrintError.
Align AlignFromCode(int code);

// Page size in twips, portrait.
constexpr int kA4Width = 11906, kA4Height = 16838;
constexpr int kA3Width = 16838, kA3Height = 23811;

struct FontStyle {
  std::string name = "宋体";
  double size = 10;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool operator==(const FontStyle&) const = default;
};

struct TextStyle {
  FontStyle font;
  Align align = Align::Left;
};

struct Run {
  std::string text;  // no line break inside
  FontStyle font;
};

// One text line as written: its runs by the alignment in force when each was
// written. An empty line keeps the size in force when it ended.
struct TextLine {
  std::vector<Run> left, centre, right;
  double emptySize = 10;
  bool Empty() const { return left.empty() && centre.empty() && right.empty(); }
  double LargestSize() const;
};

// Table border styles, by their entries in the report window's list.
enum class BorderStyle {
  None = 0,          // 无网格线
  RowBottoms = 1,    // 有行底边框线
  RowTops = 2,       // 有行头边框线
  Rows = 3,          // 有行边框线
  Frame = 4,         // 只有边框线
  Columns = 5,       // 只有列网格线
  NoOuterSides = 6,  // 无列边框线: all but the outer left and right
  All = 7,           // 全部网格线
  FrameRows = 8,     // 边框及行网格线
  FrameColumns = 9,  // 边框及列网格线
};

struct TableCell {
  std::string text;            // a CR LF inside breaks the line
  std::optional<Align> align;  // unset: the column's
  int colSpan = 1, rowSpan = 1;
  std::optional<int32_t> backColour;  // BGR
  std::optional<std::string> fontName;
  std::optional<double> fontSize;
  std::optional<bool> bold, italic;
};

struct Table {
  int rows = 0, cols = 0;
  // Indexed from 0 for row/column 1; kept when the counts shrink so that a
  // later raise finds what was set. One block, a row after another, each
  // row as wide as colWidth: a page's table is one allocation, not one a row.
  TableCell& Cell(int row, int col) { return cells[Index(row, col)]; }
  const TableCell& Cell(int row, int col) const { return cells[Index(row, col)]; }
  std::vector<TableCell> cells;
  std::vector<std::optional<double>> rowHeight, colWidth;
  std::vector<std::optional<Align>> colAlign;
  std::vector<bool> noRowBorder;  // the row's line below it is removed
  FontStyle font;                 // the document's style when the table started
  BorderStyle border = BorderStyle::All;

 private:
  size_t Index(int row, int col) const {
    return static_cast<size_t>(row) * colWidth.size() + static_cast<size_t>(col);
  }
};

// A range of cells, rows and columns from 1. A 0 for the rows (or the
// columns) means all of them, as they stand when the setting is made.
struct CellRange {
  int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
  static CellRange Cell(int r, int c) { return {r, c, r, c}; }
  static CellRange Rect(int r1, int c1, int r2, int c2) { return {r1, c1, r2, c2}; }
  static CellRange Row(int r) { return {r, 0, r, 0}; }
  static CellRange Rows(int r1, int r2) { return {r1, 0, r2, 0}; }
  static CellRange Col(int c) { return {0, c, 0, c}; }
  static CellRange Cols(int c1, int c2) { return {0, c1, 0, c2}; }
  static CellRange All() { return {}; }
};

// ---- text in cells ----

// The faces the layouts are sized for (宋体 and its kin) draw an ASCII
// character half an em wide and every other character one em. Cells are
// filled by these widths: a text that does not fit its cell is drawn a
// little smaller, down to kSmallestFit of its size, and where that is not
// enough its row grows.
constexpr double kCellMargin = 60;      // twips between a cell's text and its side lines
constexpr double kCellLinePitch = 1.2;  // a cell's text lines, in ems
constexpr double kSmallestFit = 0.75;

// Width of `text` in twips at `points`, by the designed widths.
double TextWidth(std::string_view text, double points);
// `text` broken into the lines drawn in `width` twips at `points`: at its
// own line breaks, after blanks and between ideographs, and inside a word
// only where the word alone is wider than the room.
std::vector<std::string> WrapText(std::string_view text, double width, double points);

// ---- laid-out pages ----

struct PlacedRun {
  std::string text;
  FontStyle font;
};
struct PlacedPart {
  Align align;
  double x;  // left margin, centre between the margins, or right margin
  std::vector<PlacedRun> runs;
};
struct PlacedLine {
  double y, height;  // top and height; the text sits on the baseline at 80 %
  std::vector<PlacedPart> parts;
};

// A cell's text as drawn, line by line. Most cells hold one line: it is kept
// in place, so that laying out a page asks the heap for no list of lines for
// them.
class CellLines {
 public:
  CellLines() = default;
  CellLines(std::vector<std::string> lines);  // implicit: a wrap's lines convert as they are

  bool empty() const { return count_ == 0; }
  size_t size() const { return count_; }
  const std::string& operator[](size_t i) const { return i == 0 ? first_ : rest_[i - 1]; }
  const std::string& front() const { return first_; }
  const std::string& back() const { return count_ > 1 ? rest_.back() : first_; }
  void push_back(std::string line);
  bool operator==(const CellLines& o) const = default;

  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string;
    using difference_type = std::ptrdiff_t;
    using pointer = const std::string*;
    using reference = const std::string&;
    Iterator() = default;
    Iterator(const CellLines* lines, size_t i) : lines_(lines), i_(i) {}
    reference operator*() const { return (*lines_)[i_]; }
    pointer operator->() const { return &(*lines_)[i_]; }
    Iterator& operator++() {
      ++i_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator was = *this;
      ++i_;
      return was;
    }
    bool operator==(const Iterator& o) const = default;

   private:
    const CellLines* lines_ = nullptr;
    size_t i_ = 0;
  };
  using value_type = std::string;
  using iterator = Iterator;
  using const_iterator = Iterator;
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, count_}; }

 private:
  std::string first_;
  std::vector<std::string> rest_;
  size_t count_ = 0;
};

struct PlacedCell {
  int table;     // which table of the document, from 0
  int row, col;  // 1-based
  int rowSpan, colSpan;
  double x, y, w, h;
  std::string text;
  Align align;
  FontStyle font;  // its size as fitted to the cell
  // The text as drawn: its own lines, each broken to the room between the
  // cell's margins; empty when the cell has no room for a character.
  CellLines lines;
  std::optional<int32_t> backColour;
  bool top, bottom, left, right;  // lines drawn on its edges
};
// A table row as placed (hidden rows are not), for writers that go by rows.
struct PlacedRow {
  int table, row;
  double y, h;
};
struct Page {
  double width, height;  // twips, as oriented
  std::vector<PlacedLine> lines;
  std::vector<PlacedCell> cells;
  std::vector<PlacedRow> rows;
};

struct Margins {
  double left = 1440, top = 1440, right = 1440, bottom = 1440, header = 720, footer = 720;
};

class PrintDocument {
 public:
  PrintDocument();

  // Discards everything drawn; the page setup and the current style stay.
  void Clear();
  void StartDoc();
  // Ends the pending line; writes the export file when one is set.
  void EndDoc();
  bool InDocument() const { return inDoc_; }

  Orientation orientation = Orientation::Portrait;
  Paper paper = Paper::A4;
  Margins margins;
  BorderStyle tableBorder = BorderStyle::All;
  // Header and footer texts ("left|centre|right"); the program sets none,
  // but their fonts are chosen by the events before each page's are drawn.
  std::string header, footer;
  FontStyle headerFont{"宋体", 10, false, false, false};
  ui::Event<> HeaderEvent;
  ui::Event<> FooterEvent;

  // Current style.
  TextStyle style;
  void SetFontName(const std::string& name) { style.font.name = name; }
  void SetFontSize(double points);
  void SetBold(bool on) { style.font.bold = on; }
  void SetItalic(bool on) { style.font.italic = on; }
  void SetUnderline(bool on) { style.font.underline = on; }
  void SetAlign(Align a) { style.align = a; }
  void SetAlign(int code) { style.align = AlignFromCode(code); }

  // Appends runs; every CR LF (a lone LF too) ends the line.
  void Write(const std::string& text);

  // Tables.
  void StartTable();
  void EndTable();
  bool InTable() const { return inTable_; }
  void SetTableRows(int n);
  void SetTableCols(int n);
  int TableRows() const;
  int TableCols() const;
  void SetRowHeight(CellRange r, double twips);  // 0 hides the rows
  void SetColWidth(CellRange r, double twips);   // 0 hides the columns
  void SetCellText(CellRange r, std::string_view text);
  void SetCellText(CellRange r, double number);       // as its number text
  std::string_view CellText(int row, int col) const;  // as long as the cell keeps it
  void SetCellAlign(CellRange r, int code);
  void SetColAlign(CellRange r, int code);
  void SetColSpan(CellRange r, int n);
  void SetRowSpan(CellRange r, int n);
  void SetCellBackColour(CellRange r, int32_t bgr);
  void SetCellFontName(CellRange r, const std::string& name);
  void SetCellFontSize(CellRange r, double points);
  void SetCellFontBold(CellRange r, bool on);
  void SetCellFontItalic(CellRange r, bool on);
  void SetRowBorder(CellRange r, int value);

  // While a path is set, EndDoc also writes the document as rich text
  // there (replacing the file atomically); an empty path ends the export.
  void SetExportFile(const std::filesystem::path& path) { exportFile_ = path; }
  const std::filesystem::path& ExportFile() const { return exportFile_; }
  // The outcome of the last export that EndDoc wrote.
  const platform::Result& ExportResult() const { return exportResult_; }

  // The document as written, in order.
  struct Block {
    std::optional<TextLine> line;
    std::optional<Table> table;
  };
  const std::vector<Block>& Blocks() const { return blocks_; }
  // True when nothing has been written since the last Clear.
  bool Empty() const;

  double PageWidth() const;  // twips, as oriented
  double PageHeight() const;
  // Pages as laid out now (the page setup in force applies to all of them).
  // Raises the header and footer events once per page.
  std::vector<Page> Layout();
  // The same into `pages`, whose buffers the new pages reuse.
  void Layout(std::vector<Page>& pages);

 private:
  Table& Open();
  const Table& Open() const;
  // Rows and columns of a range, resolved against the open table.
  struct Span {
    int r1, r2, c1, c2;
  };
  Span Resolve(const CellRange& r, bool needRows, bool needCols) const;
  template <class F>
  void ForCells(const CellRange& r, F&& f);
  void EndLine();
  TextLine& Pending();

  std::vector<Block> blocks_;
  std::optional<TextLine> pending_;
  std::optional<Table> table_;
  bool inDoc_ = false;
  bool inTable_ = false;
  std::filesystem::path exportFile_;
  platform::Result exportResult_;
};

// Text form of laid-out pages: every line part with its style, every cell
// with its place, spans, text, font and borders. Report tests compare it with
// golden files.
std::string Dump(const std::vector<Page>& pages);

// The number as the layouts see it in a cell ("1500", "2121.3", ".5").
std::string TwipsText(double v);

}  // namespace print
