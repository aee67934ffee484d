// In-cell editing in the grid view: the editor, its choice list and keys, the events it routes.

#include <QApplication>
#include <QCompleter>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStringListModel>
#include <algorithm>

#include "gui/convert.h"
#include "gui/grid_view.h"
#include "gui/guard.h"

namespace gui {

namespace {

// Room a line edit keeps on each side of its text.
constexpr int kEditorTextMargin = 3;

// A cell that refused its text when a click took the focus from its editor
// keeps the focus, and the click does not happen: the press being delivered
// goes nowhere, and so does its release when it comes next. (Behind a real
// message box the release never comes: the next press goes through.) The
// command the click would have given would only refuse the text once more.
class ClickSwallower : public QObject {
 public:
  explicit ClickSwallower(QObject* parent) : QObject(parent) {
    QCoreApplication::instance()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (!watched->isWidgetType()) return false;
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        if (!pressSwallowed_) {
          pressSwallowed_ = true;
          return true;
        }
        break;
      case QEvent::MouseButtonRelease:
        break;
      default:
        return false;
    }
    QCoreApplication::instance()->removeEventFilter(this);
    deleteLater();
    return e->type() == QEvent::MouseButtonRelease;
  }

 private:
  bool pressSwallowed_ = false;
};

}  // namespace

QString GridView::CutText(int r, int c) const {
  if (!grid_ || r < grid_->FixedRows() || c < grid_->FixedCols() || r >= grid_->Rows() ||
      c >= grid_->Cols() || grid_->WordWrap())
    return {};
  const QModelIndex index = model_->index(model_->TableRow(r), model_->TableCol(c));
  const QString text = Q(grid_->TextMatrix(r, c));
  static const QRegularExpression number(QStringLiteral("^\\s*[-+]?[0-9,]*\\.?[0-9]+%?\\s*$"));
  if (text.trimmed().isEmpty() || text.contains(u'\n') || text.contains(u'\r') ||
      number.match(text.trimmed()).hasMatch())
    return {};
  const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
  const int room = visualRect(index).width() - 2 * margin;
  if (room <= 0) return {};
  const QVariant font = model_->data(index, Qt::FontRole);
  const QFontMetricsF fm(font.isValid() ? font.value<QFont>() : this->font());
  return fm.horizontalAdvance(text) > room ? text : QString();
}

bool GridView::OpenEditor() {
  if (!grid_) return false;
  if (!grid_->Editing() && !grid_->BeginEdit()) return false;
  EditStateChanged();
  return grid_ && grid_->Editing();
}

void GridView::EditStateChanged() {
  if (held_.on) {
    held_.edit = true;
    return;
  }
  if (!grid_ || !grid_->Editing()) {
    if (editor_->isVisible()) {
      const bool hadFocus = editor_->hasFocus();
      editor_->hide();
      if (hadFocus) setFocus(Qt::OtherFocusReason);
    }
    return;
  }
  const QString text = Q(grid_->EditText());
  if (editor_->text() != text) editor_->setText(text);
  PlaceEditor();
  if (!editor_->isVisible()) {
    editor_->setFont(font());
    editor_->show();
    editor_->setFocus(Qt::OtherFocusReason);
    editor_->end(false);
    OfferComboList();
  }
}

void GridView::OfferComboList() {
  QStringList entries = Q(grid_->ComboList()).split(QLatin1Char('|'));
  entries.removeAll(QString());
  if (entries.isEmpty()) {
    if (editor_->completer()) editor_->setCompleter(nullptr);
    return;
  }
  // One list for the view's life: a completer deleted while its pop-up
  // still had events queued brought the window down.
  if (!comboList_) {
    comboList_ = new QCompleter(new QStringListModel(this), this);
    comboList_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    comboList_->setMaxVisibleItems(12);
    // A chosen entry stands in the cell as offered and ends the edit.
    connect(comboList_, qOverload<const QString&>(&QCompleter::activated), this,
            [this](const QString& text) {
              if (!grid_ || !grid_->Editing()) return;
              editor_->setText(text);
              Guard([&] {
                grid_->SetEditText(S(text));
                grid_->EndEdit(true);
              });
            });
  }
  static_cast<QStringListModel*>(comboList_->model())->setStringList(entries);
  if (editor_->completer() != comboList_) editor_->setCompleter(comboList_);
  comboList_->setCompletionPrefix(QString());
  comboList_->complete();
}

void GridView::PlaceEditor() {
  if (!grid_ || !grid_->Editing()) return;
  const QModelIndex idx =
      model_->index(model_->TableRow(grid_->Row()), model_->TableCol(grid_->Col()));
  QRect r = idx.isValid() ? CellRect(idx.row(), idx.column()) : QRect();
  if (!r.isValid() || r.isEmpty()) return;
  r.adjust(1, 1, -1, -1);
  // A text longer than its cell (a quantity's formula) widens the editor to
  // the right, as far as the view reaches, rather than scrolling its start
  // (the formula's "=") out of sight.
  const QMargins m = editor_->textMargins();
  const int need = editor_->fontMetrics().horizontalAdvance(editor_->text()) + m.left() +
                   m.right() + 2 * kEditorTextMargin + 1;  // and the cursor
  const int room = viewport()->width() - r.left();
  if (need > r.width()) r.setWidth(std::max(r.width(), std::min(need, room)));
  editor_->setGeometry(r);
  editor_->raise();
}

bool GridView::EditorKey(QKeyEvent& e) {
  ui::Grid& g = *grid_;
  const int code = VbKeyCode(e), shift = VbShift(e.modifiers());
  if (code != 0) {
    g.EditKeyDown(code, shift);
    if (!grid_ || !g.Editing()) return true;  // the model committed or cancelled
    // An Enter or Esc the cell kept (a refused figure) does nothing else: the
    // dialog's default button must not take it as 确定.
    if (code == 13 || code == 27) return true;
    if ((code == 38 || code == 40) && shift == 0) {
      // Up and Down leave the cell, as in a sheet.
      if (g.EndEdit(true)) MoveBy(code == 38 ? -1 : 1, 0, false);
      return true;
    }
  }
  const int ascii = VbKeyAscii(e);
  if (ascii == 0 || ascii == 13 || ascii == 27) return false;
  const int left = g.EditKeyPress(ascii);
  if (left == 0 || !g.Editing()) return true;
  if (left != ascii) {
    editor_->insert(QString::fromUcs4(reinterpret_cast<const char32_t*>(&left), 1));
    g.SetEditText(S(editor_->text()));
    return true;
  }
  return false;
}

bool GridView::eventFilter(QObject* watched, QEvent* e) {
  bool eaten = false;
  Guard([&] { eaten = RouteEvent(watched, e); });
  return eaten;
}

bool GridView::RouteEvent(QObject* watched, QEvent* e) {
  if (!grid_) return false;
  if (watched == editor_) {
    if (e->type() == QEvent::KeyPress) return EditorKey(static_cast<QKeyEvent&>(*e));
    if (e->type() == QEvent::FocusOut && grid_->Editing()) {
      auto reason = static_cast<QFocusEvent*>(e)->reason();
      // The focus gone to another window (a tool window that shows, however
      // it takes the focus) leaves the cell open, as the window's deactivation does.
      const QWidget* to = QApplication::focusWidget();
      const bool elsewhere = to && to->window() != editor_->window();
      if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && !elsewhere &&
          !grid_->EndEdit(true) && reason == Qt::MouseFocusReason && grid_ && grid_->Editing()) {
        // A refusal leaves the editor open; a click keeps it in the focus too.
        new ClickSwallower(this);
        editor_->setFocus(Qt::OtherFocusReason);
      }
    }
    return false;
  }
  if (watched == verticalHeader()->viewport()) {
    // Dragging a row by its fixed cell moves it through the model.
    if (e->type() == QEvent::MouseButtonPress) {
      auto& m = static_cast<QMouseEvent&>(*e);
      const int row = verticalHeader()->logicalIndexAt(m.position().toPoint());
      dragRow_ = row >= 0 ? model_->GridRow(row) : -1;
      if (dragRow_ >= 0) grid_->Select(dragRow_, grid_->FixedCols(), dragRow_, grid_->Cols() - 1);
      return true;
    }
    if (e->type() == QEvent::MouseButtonRelease && dragRow_ >= 0) {
      auto& m = static_cast<QMouseEvent&>(*e);
      const int row = verticalHeader()->logicalIndexAt(m.position().toPoint());
      const int from = dragRow_;
      dragRow_ = -1;
      if (row >= 0 && model_->GridRow(row) != from) grid_->DragRow(from, model_->GridRow(row));
      return true;
    }
  }
  return false;
}

}  // namespace gui
