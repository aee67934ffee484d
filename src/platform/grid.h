#pragma once
// The grid model behind every table of the program (the main sheet above all).
// Text is the truth; a view only displays it and turns the user's actions into
// calls of this model, which raises the events the windows handle.
//
// Rows and columns count from 0; sizes and positions are in twips. A row or
// column outside the grid is a vb::RuntimeError, never a stray access.

#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/event.h"

namespace ui {

// Alignment codes of cells and columns.
enum Alignment : int {
  kAlignLeftTop = 0,
  kAlignLeftCenter = 1,
  kAlignLeftBottom = 2,
  kAlignCenterTop = 3,
  kAlignCenterCenter = 4,
  kAlignCenterBottom = 5,
  kAlignRightTop = 6,
  kAlignRightCenter = 7,
  kAlignRightBottom = 8,
  kAlignGeneral = 9,  // numbers right, texts left
};

// Values as the original control numbers them.
enum class CellCheck : int { None = 0, Checked = 1, Unchecked = 2 };

// Edges of a cell's own border.
enum BorderEdge : int { kBorderLeft = 1, kBorderTop = 2, kBorderRight = 4, kBorderBottom = 8 };

enum class SelectionMode : int { Free = 0, ByRow = 1, ByColumn = 2, ListBox = 3 };

// What may open the cell editor. Keyboard-only suits a grid whose double-click
// runs a command of its own.
enum class EditMode : int { None = 0, Keyboard = 1, KeyboardMouse = 2 };

// Which cells a Clear touches: all of them, or only those outside the fixed
// rows and columns.
enum class ClearArea { Everywhere, Scrollable };

struct CellRange {
  int row1 = -1, col1 = -1, row2 = -1, col2 = -1;
  bool operator==(const CellRange&) const = default;
};

// What a view listens to. Every method has an empty default.
class GridObserver {
 public:
  virtual ~GridObserver() = default;
  virtual void CellsChanged(int /*row1*/, int /*col1*/, int /*row2*/, int /*col2*/) {}
  virtual void RowsInserted(int /*at*/, int /*count*/) {}
  virtual void RowsRemoved(int /*at*/, int /*count*/) {}
  virtual void RowMoved(int /*from*/, int /*to*/) {}
  // Anything else: column count, sizes, fixed areas, grid colours, or a
  // batch of changes made between BeginUpdate and EndUpdate.
  virtual void LayoutChanged() {}
  virtual void CurrentCellChanged() {}  // also the selection
  virtual void ScrollChanged() {}
  virtual void EditStateChanged() {}  // the editor opened, closed or got a new text
  // The grid is being destroyed: forget it without touching it.
  virtual void GridDestroyed() {}
};

class Grid {
 public:
  Grid();
  ~Grid();
  Grid(const Grid&) = delete;
  Grid& operator=(const Grid&) = delete;

  // ---- Structure
  // Changes with every change of a text, of the rows or of the columns: what
  // a walk over the texts found holds as long as this stays the same.
  unsigned long long Edits() const { return edits_; }

  // The whole table kept aside (texts, looks, rows, columns and the grid's
  // own looks; not the view, the current cell or the scroll) and put back
  // later as it was, at the cost of a copy rather than of what built it.
  struct Table;
  std::shared_ptr<Table> SaveTable() const;
  void RestoreTable(const Table& table);
  // The grid takes the kept table and leaves its own in its place: a table
  // put back and the one it replaces change hands without a copy.
  void SwapTable(Table& table);
  // The grid's table handed over whole, the grid left with its first `rows`
  // rows and all but the other rows: for a build that cuts the table to
  // those rows first, the others need not be copied to be thrown away.
  std::shared_ptr<Table> TakeTable(int rows);
  int Rows() const { return static_cast<int>(rows_.size()); }
  void SetRows(int n);  // new rows are empty; shrinking drops rows at the end
  int Cols() const { return static_cast<int>(cols_.size()); }
  void SetCols(int n);
  int FixedRows() const { return fixedRows_; }
  void SetFixedRows(int n);
  int FixedCols() const { return fixedCols_; }
  void SetFixedCols(int n);
  // Rows and columns after the fixed ones that do not scroll but can be edited.
  int FrozenRows() const { return frozenRows_; }
  void SetFrozenRows(int n);
  int FrozenCols() const { return frozenCols_; }
  void SetFrozenCols(int n);

  // Adds a row at `index` (0..Rows), or at the end. `text` holds the cells
  // from column 0 on, separated by tabs; fields beyond the last column are dropped.
  void AddItem(const std::string& text);
  void AddItem(const std::string& text, int index);
  void RemoveItem(int index);
  // Moves a row, with its formats, notes, height and selection, to `position`.
  void RowPosition(int row, int position);
  // A row dragged by the user: BeforeMoveRow may change the position (or set
  // it to `row` to move nothing), then the move, then AfterMoveRow.
  void DragRow(int row, int position);

  void ClearTexts(ClearArea area = ClearArea::Everywhere);
  void ClearFormats(ClearArea area = ClearArea::Everywhere);  // notes stay
  void Clear(ClearArea area = ClearArea::Everywhere);         // texts, formats, notes

  // ---- Texts
  // A row's texts are kept packed together, so a cell's text is handed out
  // as a copy; TextView reads it in place, valid until the grid next changes.
  std::string TextMatrix(int r, int c) const { return std::string(TextView(r, c)); }
  std::string_view TextView(int r, int c) const;
  void SetTextMatrix(int r, int c, std::string text);
  // Puts texts[0..] into the cells of row r from column 0 on (cells beyond
  // the texts keep theirs, texts beyond the last column are dropped): a whole
  // row in one step, with one notification, as a reader fills fresh rows.
  void SetRowTexts(int r, std::span<const std::string_view> texts);
  void SetRowTexts(int r, std::span<const std::string> texts);
  void SetRowTexts(int r, const std::vector<std::string>& texts) {
    SetRowTexts(r, std::span<const std::string>(texts));
  }
  // Several cells of row r in one step, with one notification: a pass that
  // writes a row's results together. The texts may be the row's own.
  struct CellText {
    int col;
    std::string_view text;
  };
  void SetRowCells(int r, std::span<const CellText> cells);
  void SetRowCells(int r, std::initializer_list<CellText> cells) {
    SetRowCells(r, std::span<const CellText>(cells.begin(), cells.size()));
  }
  std::string Text() const;  // of the current cell
  void SetText(std::string text);

  // ---- Column and row properties
  int ColWidth(int c) const;
  void SetColWidth(int c, int twips);  // 0 hides the column, which keeps its cells
  // A shown row is at least RowHeightMin high; a hidden row stays 0.
  int RowHeight(int r) const;
  void SetRowHeight(int r, int twips);  // 0 hides the row
  int DefaultRowHeight() const { return defaultRowHeight_; }
  void SetDefaultRowHeight(int twips);  // for rows made from now on
  int RowHeightMin() const { return rowHeightMin_; }
  void SetRowHeightMin(int twips);
  int DefaultColWidth() const { return defaultColWidth_; }  // of columns made from now on
  int ColAlignment(int c) const;
  void SetColAlignment(int c, int alignment);
  bool MergeCol(int c) const;
  void SetMergeCol(int c, bool merge);
  bool MergeRow(int r) const;
  void SetMergeRow(int r, bool merge);
  bool AnyMergeRow() const { return mergeRows_ > 0; }  // cheap, for long grids
  // Which cells may join, as grid_merge.h tells.
  int MergeCells() const { return mergeCells_; }
  void SetMergeCells(int mode);

  // ---- Cell formats. Range setters take the corners in any order.
  long CellForeColor(int r, int c) const;  // BGR; 0 = the grid's
  void SetCellForeColor(int r, int c, long color) { SetCellForeColor(r, c, r, c, color); }
  void SetCellForeColor(int r1, int c1, int r2, int c2, long color);
  long CellBackColor(int r, int c) const;  // BGR; 0 = none of its own
  void SetCellBackColor(int r, int c, long color) { SetCellBackColor(r, c, r, c, color); }
  void SetCellBackColor(int r1, int c1, int r2, int c2, long color);
  // The cell's own alignment, else its column's.
  int CellAlignment(int r, int c) const;
  int CellOwnAlignment(int r, int c) const;  // -1: it follows its column
  void SetCellAlignment(int r, int c, int alignment) { SetCellAlignment(r, c, r, c, alignment); }
  void SetCellAlignment(int r1, int c1, int r2, int c2, int alignment);
  // SetCellForeColor on the whole row, then SetCellAlignment on cell (r, c),
  // in one step: a reader colours and aligns every row it fills.
  void SetRowForeColorAndCellAlignment(int r, long color, int c, int alignment);
  bool CellBold(int r, int c) const;
  void SetCellBold(int r, int c, bool on) { SetCellBold(r, c, r, c, on); }
  void SetCellBold(int r1, int c1, int r2, int c2, bool on);
  bool CellItalic(int r, int c) const;
  void SetCellItalic(int r, int c, bool on) { SetCellItalic(r, c, r, c, on); }
  void SetCellItalic(int r1, int c1, int r2, int c2, bool on);
  bool CellUnderline(int r, int c) const;
  void SetCellUnderline(int r, int c, bool on) { SetCellUnderline(r, c, r, c, on); }
  void SetCellUnderline(int r1, int c1, int r2, int c2, bool on);
  std::string CellFontName(int r, int c) const;  // empty = the grid's font
  void SetCellFontName(int r, int c, std::string name);
  double CellFontSize(int r, int c) const;  // 0 = the grid's size
  void SetCellFontSize(int r, int c, double points);

  // Whether any cell of row r has data; whether any is bold, italic,
  // underlined or has a back colour. Cheap, so that a writer looks closer
  // only at the rows concerned.
  bool RowHasCellData(int r) const;
  bool RowHasFontStyleOrBackColor(int r) const;
  // Whether any cell of row r has looks or data of its own.
  bool RowHasFormats(int r) const;

  // A cell's data (the program keeps notes there). An empty text is still data.
  bool HasCellData(int r, int c) const;
  std::string CellData(int r, int c) const;  // empty when it has none
  void SetCellData(int r, int c, std::string data);
  void RemoveCellData(int r, int c);

  std::string CellPicture(int r, int c) const;  // a picture key; empty = none
  void SetCellPicture(int r, int c, std::string key);
  int CellPictureAlignment(int r, int c) const;
  void SetCellPictureAlignment(int r, int c, int alignment);

  CellCheck CellChecked(int r, int c) const;
  void SetCellChecked(int r, int c, CellCheck state);

  // A frame around the block: only the block's outer edges get a border.
  void SetCellBorder(int r1, int c1, int r2, int c2, long color);
  void RemoveCellBorder(int r1, int c1, int r2, int c2);
  int CellBorderEdges(int r, int c) const;  // BorderEdge bits
  long CellBorderColor(int r, int c) const;
  // A passing highlight that the view paints over the cell's own fill (the
  // cells a formula refers to); 0 removes it. Never part of the cell's format.
  long CellMarkColor(int r, int c) const;
  void SetCellMarkColor(int r, int c, long color);

  // ---- Grid appearance
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool on);
  long BackColor() const { return backColor_; }
  void SetBackColor(long color);
  long BackColorBkg() const { return backColorBkg_; }
  void SetBackColorBkg(long color);
  long GridColor() const { return gridColor_; }
  void SetGridColor(long color);
  // Grid-line style of the fixed cells, numbered as the original control
  // does (0 none, 1 flat, 2 inset, 3 raised ...).
  int GridLinesFixed() const { return gridLinesFixed_; }
  void SetGridLinesFixed(int style);
  long ForeColor() const { return foreColor_; }
  void SetForeColor(long color);
  const std::string& BackgroundPicture() const { return backgroundPicture_; }
  void SetBackgroundPicture(std::string path);
  const std::string& FontName() const { return fontName_; }
  void SetFontName(std::string name);
  double FontSize() const { return fontSize_; }
  void SetFontSize(double points);
  // Whether the user may open the editor; BeginEdit works either way.
  bool Editable() const { return editMode_ != EditMode::None; }
  void SetEditable(bool on) { SetEditMode(on ? EditMode::KeyboardMouse : EditMode::None); }
  ui::EditMode GetEditMode() const { return editMode_; }
  void SetEditMode(ui::EditMode mode);
  // The drop-down list the editor offers: entries separated by "|"; a list
  // that begins with "|" also takes typed text. Empty: a plain text editor.
  const std::string& ComboList() const { return comboList_; }
  void SetComboList(std::string list) { comboList_ = std::move(list); }

  // ---- Outline: node rows with a level, drawn as a tree in column 0. A
  // collapsed node hides the rows of its group (the rows below it up to the
  // next node of the same or a smaller level) without touching their heights.
  int OutlineBar() const { return outlineBar_; }  // 0: off
  void SetOutlineBar(int style);
  bool IsSubtotal(int r) const;  // the row is a node
  void SetIsSubtotal(int r, bool node);
  int RowOutlineLevel(int r) const;
  void SetRowOutlineLevel(int r, int level);
  bool IsCollapsed(int r) const;
  void SetIsCollapsed(int r, bool collapsed);
  // Per row, whether a collapsed node above hides it; one pass.
  std::vector<bool> RowsHiddenByOutline() const;

  // ---- Current cell and selection
  // The current cell is -1 only in a grid without rows or columns. Moving it
  // raises BeforeRowColChange (which may cancel), then AfterRowColChange,
  // RowColChange and SelChange; nothing when the cell stays. An open editor is
  // committed first; a refused commit cancels the move. Returns whether the
  // current cell is now (r, c).
  int Row() const { return row_; }
  bool SetRow(int r) { return SetRowCol(r, col_); }
  int Col() const { return col_; }
  bool SetCol(int c) { return SetRowCol(row_, c); }
  // Moves the current cell and collapses the selection onto it (in list-box
  // mode the current row becomes the only selected one), unless keepSelection.
  bool SetRowCol(int r, int c, bool keepSelection = false);
  int RowSel() const { return rowSel_; }
  void SetRowSel(int r);
  int ColSel() const { return colSel_; }
  void SetColSel(int c);
  // Current cell (r1, c1), selection extended to (r2, c2); in list-box mode
  // rows r1..r2 become the selected rows.
  bool Select(int r1, int c1, int r2, int c2);
  // The selected block, normalised top-left to bottom-right; whole rows in
  // by-row mode, whole columns in by-column mode.
  CellRange GetSelection() const;

  SelectionMode GetSelectionMode() const { return selectionMode_; }
  void SetSelectionMode(SelectionMode mode);
  // In list-box mode rows are selected one by one; in the other modes these
  // report the rows of the selected block.
  bool IsSelected(int r) const;
  void SetSelected(int r, bool on);  // list-box mode only
  int SelectedRows() const;
  std::vector<int> SelectedRowList() const;  // ascending

  // The cell under the pointer, as the view reports it; −1 outside the cells.
  int MouseRow() const { return mouseRow_; }
  int MouseCol() const { return mouseCol_; }
  void SetMouseCell(int r, int c);

  // ---- Scrolling: the first scrollable row and column shown.
  int TopRow() const { return topRow_; }
  void SetTopRow(int r);  // clamped to the scrollable rows
  int LeftCol() const { return leftCol_; }
  void SetLeftCol(int c);

  // ---- Geometry, in twips from the control's top-left corner, with the
  // scroll position taken into account; hidden rows and columns count 0.
  int ColPos(int c) const;
  int RowPos(int r) const;
  int CellLeft() const;  // of the current cell
  int CellTop() const;
  int CellWidth() const;
  int CellHeight() const;
  int Width() const { return width_; }
  void SetWidth(int twips);
  int Height() const { return height_; }
  void SetHeight(int twips);

  // ---- In-cell editing (the view calls these; they raise the events).
  bool Editing() const { return editing_; }
  const std::string& EditText() const { return editText_; }
  void SetEditText(std::string text);  // raises ChangeEdit when it changed
  // Opens the editor on the current cell: BeforeEdit and StartEdit may cancel.
  bool BeginEdit();
  // Commit: ValidateEdit (cancel keeps the editor open and returns false),
  // the text is stored, AfterEdit. Without commit the editor closes and
  // nothing is stored or raised.
  bool EndEdit(bool commit);
  // A command takes the open editor's text before it acts, as Enter would:
  // EndEdit(true), with TakingEdit() true meanwhile, so that a handler knows
  // the commit is not the focus leaving for a list or cell of its own. True
  // when no editor is open or the text went in; false when it was refused
  // (the editor stays open and the command must not go on).
  bool TakeEdit();
  bool TakingEdit() const { return takingEdit_; }
  // A key pressed in the editor: KeyDownEdit; then Enter commits and Esc
  // cancels, unless a handler changed the key or already closed the editor.
  void EditKeyDown(int keyCode, int shift);
  // Returns the key after KeyPressEdit (0: the handler swallowed it).
  int EditKeyPress(int keyAscii);

  // ---- Change notification for one view; the grid does not own it.
  // The observer is told when the grid goes: it must outlive it or detach first.
  void SetObserver(GridObserver* observer) { observer_ = observer; }
  // Between BeginUpdate and EndUpdate (nestable) the observer hears nothing;
  // the last EndUpdate sends one LayoutChanged when anything changed.
  void BeginUpdate() { ++updateDepth_; }
  void EndUpdate();
  bool Updating() const { return updateDepth_ > 0; }

  // ---- Events
  Event<int, int, bool&> BeforeEdit;    // row, col, cancel
  Event<int, int, bool&> StartEdit;     // row, col, cancel
  Event<int, int, bool&> ValidateEdit;  // row, col, cancel
  Event<int, int> AfterEdit;            // row, col
  Event<> ChangeEdit;
  Event<int, int, int&, int> KeyDownEdit;               // row, col, keyCode, shift
  Event<int, int, int&> KeyPressEdit;                   // row, col, keyAscii
  Event<int, int, int, int, bool&> BeforeRowColChange;  // old row, old col, new row, new col
  Event<int, int, int, int> AfterRowColChange;
  Event<> RowColChange;
  Event<> SelChange;
  Event<int, int&> BeforeMoveRow;  // row, position
  Event<int, int> AfterMoveRow;    // row, position
  Event<int&, int> KeyDown;        // keyCode, shift
  Event<int&> KeyPress;            // keyAscii
  Event<int&, int> KeyUp;          // keyCode, shift
  Event<> Click;
  Event<> DblClick;
  Event<int, int, double, double> MouseDown;  // button, shift, x, y
  Event<int, int, double, double> MouseUp;
  Event<int, int, double, double> MouseMove;
  Event<int, int, int, int, bool&> BeforeScroll;  // old top, old left, new top, new left
  Event<int, int, int, int> AfterScroll;
  // After texts changed in rows `first` to `last`; rows that came, went or
  // moved count from the first of them to kToTheEnd. For a window that
  // shows a row of the grid elsewhere.
  static constexpr int kToTheEnd = std::numeric_limits<int>::max();
  Event<int, int> TextsChanged;  // first, last

 private:
  struct CellFormat;
  struct RowData;
  struct Column {
    int width;
    int alignment = kAlignGeneral;
    bool merge = false;
  };

  void CheckRow(int r) const;
  void CheckCol(int c) const;
  void CheckCell(int r, int c) const {
    CheckRow(r);
    CheckCol(c);
  }
  std::unique_ptr<RowData> MakeRow() const;
  // A row's data. A call for the row after the one last asked for is taken
  // for a walk down the table, and the rows a few steps on are asked of
  // memory before they are needed.
  const RowData& Row(int r) const;
  inline RowData& Row(int r);
  int ShownHeight(int height) const {
    return height <= 0 ? 0 : (height < rowHeightMin_ ? rowHeightMin_ : height);
  }
  const CellFormat* FindFormat(int r, int c) const;
  CellFormat& FormatOf(int r, int c);
  void DropIfPlain(int r, int c);
  // `sameForEveryCell`: the change does not depend on the cell, so whole rows
  // may take it as the row's looks.
  template <class F>
  void EditFormats(int r1, int c1, int r2, int c2, F change, bool sameForEveryCell = false);
  // Sets one look of every cell of the range, unless every cell shows it already.
  template <class T>
  void SetLook(int r1, int c1, int r2, int c2, T CellFormat::*look, T value);
  static void TidyRow(RowData& row);
  void ClearCells(ClearArea area, bool texts, bool formats, bool data);

  enum class SelUpdate { Collapse, Keep, Block };
  bool MoveCurrent(int r, int c, SelUpdate how, int rowSel, int colSel);
  bool SelectListRows(int r1, int r2);
  void ClampAfterResize();
  void PutBack(const Table& table, std::size_t rows);  // its first `rows` rows
  inline void AbandonEdit();
  int FirstScrollableRow() const { return fixedRows_ + frozenRows_; }
  int FirstScrollableCol() const { return fixedCols_ + frozenCols_; }
  bool ChangeScroll(int top, int left);

  void TextsEdited(int first, int last) {
    if (!TextsChanged.empty()) TextsChanged(first, last);
  }
  inline void NotifyCells(int r1, int c1, int r2, int c2);
  inline void NotifyLayout();
  inline void NotifyCurrent();
  template <class F>
  void Notify(F call);

  std::vector<std::unique_ptr<RowData>> rows_;
  mutable std::size_t nextRow_ = 0;  // the row a walk down the table asks for next
  std::vector<Column> cols_;
  unsigned long long edits_ = 0;
  int fixedRows_ = 0, fixedCols_ = 0, frozenRows_ = 0, frozenCols_ = 0;
  int defaultRowHeight_ = 240;
  int defaultColWidth_ = 960;
  int rowHeightMin_ = 0;
  int mergeCells_ = 0;
  int mergeRows_ = 0;  // rows that may merge

  bool wordWrap_ = false;
  long backColor_ = 0, backColorBkg_ = 0, gridColor_ = 0, foreColor_ = 0;
  int gridLinesFixed_ = 1;
  int outlineBar_ = 0;
  std::string backgroundPicture_, fontName_;
  double fontSize_ = 9;
  EditMode editMode_ = EditMode::None;
  std::string comboList_;

  int row_ = -1, col_ = -1, rowSel_ = -1, colSel_ = -1;
  SelectionMode selectionMode_ = SelectionMode::Free;
  std::map<std::pair<int, int>, long> marks_;
  int mouseRow_ = -1, mouseCol_ = -1;
  int topRow_ = 0, leftCol_ = 0;
  int width_ = 0, height_ = 0;

  bool editing_ = false;
  bool takingEdit_ = false;
  int editRow_ = -1, editCol_ = -1;
  std::string editText_;

  GridObserver* observer_ = nullptr;
  int updateDepth_ = 0;
  bool pendingLayout_ = false;
};

}  // namespace ui
