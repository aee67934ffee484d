// The grid view's keys and mouse: the cursor's moves, the selection and the grid's events.

#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

#include "gui/convert.h"
#include "gui/grid_view.h"
#include "gui/guard.h"
#include "platform/forms.h"

namespace gui {

namespace {

int MouseButton(Qt::MouseButtons b) {
  return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) |
         (b & Qt::MiddleButton ? 4 : 0);
}

}  // namespace

// ---- Keys ----

void GridView::MoveTo(int r, int c, bool extend) {
  if (!grid_) return;
  ui::Grid& g = *grid_;
  r = std::clamp(r, g.FixedRows(), g.Rows() - 1);
  c = std::clamp(c, g.FixedCols(), g.Cols() - 1);
  if (r < 0 || c < 0) return;
  if (extend && g.GetSelectionMode() != ui::SelectionMode::ListBox) {
    g.SetRowSel(r);
    g.SetColSel(c);
  } else if (extend) {
    g.Select(g.Row(), g.Col(), r, c);
  } else {
    g.SetRowCol(r, c);
  }
  scrollTo(model_->index(model_->TableRow(r), model_->TableCol(c)));
}

void GridView::MoveBy(int dRow, int dCol, bool extend) {
  if (!grid_) return;
  ui::Grid& g = *grid_;
  int r = extend ? g.RowSel() : g.Row(), c = extend ? g.ColSel() : g.Col();
  // Hidden rows and columns are stepped over.
  auto step = [](int from, int delta, int low, int high, auto hidden) {
    int at = from;
    for (int moved = 0; moved < std::abs(delta);) {
      const int next = at + (delta > 0 ? 1 : -1);
      int probe = next;
      while (probe >= low && probe <= high && hidden(probe)) probe += delta > 0 ? 1 : -1;
      if (probe < low || probe > high) break;
      at = probe;
      ++moved;
    }
    return at;
  };
  r = step(r, dRow, g.FixedRows(), g.Rows() - 1, [&](int x) { return g.RowHeight(x) <= 0; });
  c = step(c, dCol, g.FixedCols(), g.Cols() - 1, [&](int x) { return g.ColWidth(x) <= 0; });
  MoveTo(r, c, extend);
}

int GridView::PageRows() const {
  return std::max(1, viewport()->height() / std::max(1, defaultHeight_) - 1);
}

void GridView::keyPressEvent(QKeyEvent* e) {
  Guard([&] { OnKeyPress(e); });
}

void GridView::OnKeyPress(QKeyEvent* e) {
  if (!grid_) return;
  ui::Form* form = control_ ? &control_->form() : nullptr;
  int code = VbKeyCode(*e);
  const int shift = VbShift(e->modifiers());
  QPointer<GridView> self(this);
  if (code != 0) {
    if (form && form->KeyPreview()) form->KeyDown(code, shift);
    if (!self || !grid_) return;
    if (code != 0) grid_->KeyDown(code, shift);
    if (!self || !grid_ || code == 0) return;
  }
  const bool extend = shift & 1, ctrl = shift & 2;
  switch (code) {
    case 37:
      return MoveBy(0, -1, extend);
    case 39:
      return MoveBy(0, 1, extend);
    case 38:
      return MoveBy(-1, 0, extend);
    case 40:
      return MoveBy(1, 0, extend);
    case 33:
      return MoveBy(-PageRows(), 0, extend);
    case 34:
      return MoveBy(PageRows(), 0, extend);
    case 36:
      return ctrl ? MoveTo(grid_->FixedRows(), grid_->FixedCols(), extend)
                  : MoveTo(grid_->Row(), grid_->FixedCols(), extend);
    case 35:
      return ctrl ? MoveTo(grid_->Rows() - 1, grid_->Cols() - 1, extend)
                  : MoveTo(grid_->Row(), grid_->Cols() - 1, extend);
    case 113:  // F2
      if (grid_->Editable()) OpenEditor();
      return;
    default:
      break;
  }
  int ascii = VbKeyAscii(*e);
  if (ascii == 0) return;
  if (form && form->KeyPreview()) form->KeyPress(ascii);
  if (!self || !grid_ || ascii == 0) return;
  grid_->KeyPress(ascii);
  if (!self || !grid_ || ascii < 32 || !grid_->Editable()) return;
  // Typing into a cell starts the editor with what was typed.
  if (OpenEditor()) {
    grid_->SetEditText(S(QString::fromUcs4(reinterpret_cast<const char32_t*>(&ascii), 1)));
    EditStateChanged();
  }
}

void GridView::keyReleaseEvent(QKeyEvent* e) {
  Guard([&] { OnKeyRelease(e); });
}

void GridView::OnKeyRelease(QKeyEvent* e) {
  if (!grid_) return;
  int code = VbKeyCode(*e);
  if (code == 0) return;
  const int shift = VbShift(e->modifiers());
  ui::Form* form = control_ ? &control_->form() : nullptr;
  QPointer<GridView> self(this);
  if (form && form->KeyPreview()) form->KeyUp(code, shift);
  if (self && grid_ && code != 0) grid_->KeyUp(code, shift);
}

// ---- Mouse ----

bool GridView::CellAt(const QPoint& pos, int& r, int& c) const {
  int row = -1, col = -1;
  for (int i = 0; i < FrozenRowsShown() && row < 0; ++i) {
    const QRect cell = CellRect(i, 0);
    if (pos.y() >= cell.top() && pos.y() <= cell.bottom() && cell.height() > 0) row = i;
  }
  for (int i = 0; i < FrozenColsShown() && col < 0; ++i) {
    const QRect cell = CellRect(0, i);
    if (pos.x() >= cell.left() && pos.x() <= cell.right() && cell.width() > 0) col = i;
  }
  if (row < 0) row = rowAt(pos.y());
  if (col < 0) col = columnAt(pos.x());
  if (row < 0 || col < 0) return false;
  r = model_->GridRow(row);
  c = model_->GridCol(col);
  return true;
}

void GridView::MouseEvent(ui::Event<int, int, double, double>& event, QMouseEvent& e) {
  const QPoint inView = viewport()->mapTo(this, e.position().toPoint());
  event(MouseButton(e.button() != Qt::NoButton ? e.button() : e.buttons()), VbShift(e.modifiers()),
        ToTwips(inView.x()), ToTwips(inView.y()));
}

void GridView::mousePressEvent(QMouseEvent* e) {
  Guard([&] { OnMousePress(e); });
}

void GridView::OnMousePress(QMouseEvent* e) {
  if (!grid_) return;
  setFocus(Qt::MouseFocusReason);
  if (e->button() == Qt::LeftButton && ToggleOutlineAt(e->position().toPoint())) return;
  QPointer<GridView> self(this);
  int r = -1, c = -1;
  const bool onCell = CellAt(e->position().toPoint(), r, c);
  if (onCell) grid_->SetMouseCell(r, c);
  if (e->button() == Qt::LeftButton && onCell) {
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    if (grid_->GetSelectionMode() == ui::SelectionMode::ListBox && ctrl)
      grid_->SetSelected(r, !grid_->IsSelected(r));
    else
      MoveTo(r, c, shift);
    dragging_ = true;
  }
  if (self && grid_) MouseEvent(grid_->MouseDown, *e);
}

void GridView::mouseMoveEvent(QMouseEvent* e) {
  Guard([&] { OnMouseMove(e); });
}

void GridView::OnMouseMove(QMouseEvent* e) {
  if (!grid_) return;
  int r = -1, c = -1;
  if (!CellAt(e->position().toPoint(), r, c)) r = c = -1;
  grid_->SetMouseCell(r, c);
  if (dragging_ && r >= 0 && (e->buttons() & Qt::LeftButton) &&
      (r != grid_->RowSel() || c != grid_->ColSel()))
    MoveTo(r, c, true);
  if (grid_) MouseEvent(grid_->MouseMove, *e);
}

void GridView::mouseReleaseEvent(QMouseEvent* e) {
  Guard([&] { OnMouseRelease(e); });
}

void GridView::OnMouseRelease(QMouseEvent* e) {
  if (!grid_) return;
  dragging_ = false;
  QPointer<GridView> self(this);
  MouseEvent(grid_->MouseUp, *e);
  if (self && grid_ && e->button() == Qt::LeftButton) grid_->Click();
}

void GridView::mouseDoubleClickEvent(QMouseEvent* e) {
  Guard([&] { OnMouseDoubleClick(e); });
}

void GridView::OnMouseDoubleClick(QMouseEvent* e) {
  if (!grid_) return;
  QPointer<GridView> self(this);
  grid_->DblClick();
  int r = -1, c = -1;
  if (self && grid_ && grid_->GetEditMode() == ui::EditMode::KeyboardMouse &&
      CellAt(e->position().toPoint(), r, c) && r == grid_->Row() && c == grid_->Col())
    OpenEditor();
}

void GridView::leaveEvent(QEvent* e) {
  if (grid_) grid_->SetMouseCell(-1, -1);
  QTableView::leaveEvent(e);
}

}  // namespace gui
