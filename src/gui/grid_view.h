#pragma once
// The table view over a grid model. The model is the truth: the view shows
// its texts and formats, and turns the person's clicks, keys and typing into
// the model's calls (SetRowCol, Select, BeginEdit, SetEditText, EditKeyDown,
// EndEdit, DragRow ...), which raise the grid's events. The current cell and
// the selection are drawn from the model, never kept by the view.

#include <QPointer>
#include <QTableView>
#include <unordered_map>
#include <utility>
#include <vector>

#include "gui/grid_model.h"
#include "platform/grid.h"
#include "platform/grid_merge.h"

class QCompleter;
class QLineEdit;
class QPainter;

namespace ui {
class GridControl;
class Form;
}  // namespace ui

namespace gui {

class GridView : public QTableView, public ui::GridObserver {
  Q_OBJECT

 public:
  // Observes `grid` until Detach or destruction. `control`, when given, is
  // the form's control holding the grid: its form sees keys first when it
  // previews them.
  GridView(ui::Grid& grid, QWidget* parent = nullptr, ui::GridControl* control = nullptr);
  ~GridView() override;

  // Cells of one line of text lay it out once, not as the style does: the
  // same pixels, which tests compare with this off.
  static inline bool LayOutCellTextOnce = true;

  ui::Grid* grid() const { return grid_; }
  GridModel* gridModel() const { return model_; }
  // The fixed cells' sizes as the headers draw them (0: hidden), and the
  // merged area among the fixed cells that holds cell (r, c), or null.
  int FixedRowPixels(int r) const;
  int FixedColPixels(int c) const;
  const ui::CellSpan* FixedSpanAt(int r, int c) const;
  QLineEdit* Editor() const { return editor_; }
  // The whole text of body cell (r, c) when its column cuts it as drawn;
  // empty when it reads whole, is a number (drawn narrowed) or is not shown.
  QString CutText(int r, int c) const;
  // Opens the cell editor on the current cell through the model (BeforeEdit
  // and StartEdit may refuse); returns whether it is open.
  bool OpenEditor();
  void RefreshLayout();
  void Detach();
  // While held the view follows none of the grid's changes; Release brings
  // it up to date in one step and scrolls as the cursor's moves would have.
  void Hold();
  void Release();

  // GridObserver
  void CellsChanged(int r1, int c1, int r2, int c2) override;
  void RowsInserted(int at, int count) override;
  void RowsRemoved(int at, int count) override;
  void RowMoved(int from, int to) override;
  void LayoutChanged() override;
  void CurrentCellChanged() override;
  void ScrollChanged() override;
  void EditStateChanged() override;
  void GridDestroyed() override;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;
  void resizeEvent(QResizeEvent* e) override;
  void updateGeometries() override;
  void paintEvent(QPaintEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  static QString FixedCellStyle(int style);
  bool CellAt(const QPoint& viewportPos, int& r, int& c) const;
  void MoveBy(int dRow, int dCol, bool extend);
  void MoveTo(int r, int c, bool extend);
  void SyncRowHeights(int from, int to);
  int RowPixels(int gridRow) const;
  int CommonRowHeight() const;
  void SyncCurrent();
  void SyncScroll();
  // Scrolls table row `top` to the top of the view (a hidden row: nothing).
  void ScrollTopTo(int top);
  void PlaceEditor();
  // Pops up the grid's choice list under the editor, when it has one.
  void OfferComboList();
  void KeepTopRowWhole();
  bool EditorKey(QKeyEvent& e);
  // The person's keys, mouse and the editor's and row header's events as
  // the model's; the overrides run them guarded.
  void OnKeyPress(QKeyEvent* e);
  void OnKeyRelease(QKeyEvent* e);
  void OnMousePress(QMouseEvent* e);
  void OnMouseMove(QMouseEvent* e);
  void OnMouseRelease(QMouseEvent* e);
  void OnMouseDoubleClick(QMouseEvent* e);
  bool RouteEvent(QObject* watched, QEvent* e);
  void MouseEvent(ui::Event<int, int, double, double>& event, QMouseEvent& e);
  int PageRows() const;
  // Outline and frozen panes: the rows a collapsed node hides (per grid
  // row), where a cell shows with the frozen rows and columns kept in view,
  // and the frozen cells drawn over the scrolled ones.
  void SyncOutline();
  int FrozenRowsShown() const;  // frozen table rows when scrolled past, else 0
  int FrozenColsShown() const;
  QRect CellRect(int tableRow, int tableCol) const;
  void PaintFrozen(QPainter& p);
  bool ToggleOutlineAt(const QPoint& viewportPos);
  std::vector<bool> outlineHidden_;

  ui::Grid* grid_;
  ui::GridControl* control_;
  GridModel* model_;
  QLineEdit* editor_;
  QCompleter* comboList_ = nullptr;  // the editor's drop-down, made when first needed
  std::vector<int> heights_;         // pixel height per table row as the header has it (0 hidden)
  int defaultHeight_ = 0;
  int syncing_ = 0;
  // Merged cells of the grid's merge settings (grid_merge.h): those of the
  // body as the table's spans, those of the fixed cells for the headers.
  void SyncSpans(bool tableMoved = false);
  bool MayHaveSpans() const;
  void UpdateFixedCells();
  std::vector<ui::CellSpan> bodySpans_, fixedSpans_;
  std::unordered_map<long long, int> fixedSpanAt_;  // cell key: span in fixedSpans_
  QWidget* corner_ = nullptr;
  bool dragging_ = false;
  int dragRow_ = -1;

  // What happened while held (Hold, Release).
  struct Held {
    bool on = false;
    bool layout = false;  // rows came or went, or anything CellsChanged does not cover
    ui::CellRange cells;  // changed texts and formats; row1 -1: none
    bool current = false, scroll = false, edit = false;
    // The changed columns (first, last) of each grid row, and the changes
    // over many rows whole, so that only the changed cells are drawn again;
    // too many of those and `cells` stands for them all.
    std::vector<std::pair<int, int>> rowCols;
    std::vector<ui::CellRange> wide;
    bool coarse = false;
    int startTop = 0;              // the first table row shown when the hold began
    ui::CellRange startSelection;  // the grid's selection when the hold began
    // The cursor's rows (grid rows) and the scrolls the grid asked for, in
    // their order: each would have scrolled the view.
    struct Step {
      bool setTop;
      int row;
    };
    std::vector<Step> steps;
  } held_;
  int EnsureRowVisible(int top, int tableRow) const;
  void HoldCells(int r1, int c1, int r2, int c2);
  // Tells the table of the cells changed while held: those in view cell by
  // cell, the headers and merges as CellsChanged does.
  void ReleaseCells(const Held& h);
  // The first and last table rows in view, whole or in part.
  std::pair<int, int> RowsInView() const;
  // Draws again the cells in view of a block of grid cells.
  void UpdateBlock(const ui::CellRange& block);
};

}  // namespace gui
