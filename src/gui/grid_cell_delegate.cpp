// The grid view's body cells as drawn: the outline bar in column 0 and the cell delegate.

#include "gui/grid_cell_delegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>
#include <QToolTip>
#include <algorithm>

#include "gui/convert.h"
#include "gui/grid_view.h"
#include "platform/grid.h"

namespace gui {

// ---- The outline bar in column 0: a box with a plus or minus for each node,
// indented by its level, and dotted lines down to the leaf rows.

namespace {

constexpr int kOutlineStep = 11;
constexpr int kOutlineBox = 9;

// The nearest node above the row, or -1.
int NodeAbove(const ui::Grid& g, int r) {
  for (int n = r - 1; n >= g.FixedRows(); --n)
    if (g.IsSubtotal(n)) return n;
  return -1;
}

// Where the box of a node of `level` stands, from the cell's left.
int OutlineBoxLeft(int level) {
  return 3 + level * kOutlineStep;
}

int OutlineIndent(const ui::Grid& g, int r) {
  int level = 0;
  if (g.IsSubtotal(r)) {
    level = g.RowOutlineLevel(r);
  } else if (const int n = NodeAbove(g, r); n >= 0) {
    level = g.RowOutlineLevel(n) + 1;
  }
  return OutlineBoxLeft(level) + kOutlineBox + 3;
}

}  // namespace

QRect OutlineBox(const QRect& cell, int level) {
  return QRect(cell.left() + OutlineBoxLeft(level), cell.center().y() - kOutlineBox / 2,
               kOutlineBox, kOutlineBox);
}

namespace {

void PaintOutline(QPainter& p, const QStyleOptionViewItem& option, const ui::Grid& g, int r) {
  const QRect cell = option.rect;
  p.save();
  const QColor line = option.palette.color(QPalette::Mid);
  p.setPen(QPen(line, 1, Qt::DotLine));
  const int above = NodeAbove(g, r);
  if (g.IsSubtotal(r)) {
    const QRect box = OutlineBox(cell, g.RowOutlineLevel(r));
    if (above >= 0 && g.RowOutlineLevel(above) < g.RowOutlineLevel(r)) {
      const int x = OutlineBox(cell, g.RowOutlineLevel(above)).center().x();
      p.drawLine(x, cell.top(), x, cell.center().y());
      p.drawLine(x, cell.center().y(), box.left(), cell.center().y());
    }
    p.setPen(QPen(option.palette.color(QPalette::Dark), 1));
    p.setBrush(option.palette.color(QPalette::Base));
    p.drawRect(box);
    const QPoint m = box.center();
    p.drawLine(m.x() - 2, m.y(), m.x() + 2, m.y());
    if (g.IsCollapsed(r)) p.drawLine(m.x(), m.y() - 2, m.x(), m.y() + 2);
  } else if (above >= 0) {
    const int x = OutlineBox(cell, g.RowOutlineLevel(above)).center().x();
    p.drawLine(x, cell.top(), x, cell.bottom());
    p.drawLine(x, cell.center().y(), x + kOutlineStep, cell.center().y());
  }
  p.restore();
}

}  // namespace

CellDelegate::CellDelegate(GridView& view) : QStyledItemDelegate(&view), view_(&view) {}

void CellDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
  ui::Grid* g = view_->grid();
  if (!g) return;
  const int r = view_->gridModel()->GridRow(index.row());
  const int c = view_->gridModel()->GridCol(index.column());
  // A held view may still show rows the grid no longer has.
  if (r >= g->Rows() || c >= g->Cols()) return;
  QStyleOptionViewItem opt(option);
  opt.state &= ~QStyle::State_Selected;
  if (Selected(*g, r, c)) opt.state |= QStyle::State_Selected;
  const bool outline = c == 0 && g->OutlineBar() != 0;
  if (outline) {
    const QVariant back = index.data(Qt::BackgroundRole);
    p->fillRect(option.rect,
                back.isValid() ? back.value<QColor>() : option.palette.color(QPalette::Base));
    opt.rect.setLeft(opt.rect.left() + OutlineIndent(*g, r));
  }
  PaintItem(p, opt, index);
  if (outline) PaintOutline(*p, option, *g, r);
  const QRect rect = option.rect;
  if (!g->CellPicture(r, c).empty()) {
    // The note marker: a small triangle in the top-right corner.
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(Qt::NoPen);
    p->setBrush(QColor(220, 0, 0));
    const int s = std::min(7, rect.height() / 2);
    const QPoint tr = rect.topRight();
    p->drawPolygon(QPolygon({tr + QPoint(-s, 0), tr + QPoint(1, 0), tr + QPoint(1, s + 1)}));
    p->restore();
  }
  if (const int edges = g->CellBorderEdges(r, c)) {
    p->save();
    p->setPen(QPen(ToQColor(g->CellBorderColor(r, c)), 1));
    if (edges & ui::kBorderLeft) p->drawLine(rect.topLeft(), rect.bottomLeft());
    if (edges & ui::kBorderTop) p->drawLine(rect.topLeft(), rect.topRight());
    if (edges & ui::kBorderRight) p->drawLine(rect.topRight(), rect.bottomRight());
    if (edges & ui::kBorderBottom) p->drawLine(rect.bottomLeft(), rect.bottomRight());
    p->restore();
  }
}

// The style lays a cell's text out three times (its size, its elision and
// its drawing). A text of one line that fits, in a cell with no box, icon,
// focus frame or editor, is laid out once here and drawn where the style
// would draw it; the style still draws all else.
void CellDelegate::PaintItem(QPainter* p, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  QStyleOptionViewItem opt(option);
  initStyleOption(&opt, index);
  const QWidget* widget = option.widget;
  QStyle* style = widget ? widget->style() : QApplication::style();
  using F = QStyleOptionViewItem;
  const bool plain =
      GridView::LayOutCellTextOnce &&
      (opt.features & (F::HasDisplay | F::HasCheckIndicator | F::HasDecoration | F::WrapText)) ==
          F::HasDisplay &&
      !(opt.state & (QStyle::State_HasFocus | QStyle::State_Editing)) &&
      opt.showDecorationSelected &&
      (opt.decorationPosition == F::Left || opt.decorationPosition == F::Right) &&
      !opt.text.isEmpty() && !opt.text.contains(QChar::LineSeparator);
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
  const QRect textRect = opt.rect.adjusted(margin, 0, -margin, 0);
  if (PaintNarrowedNumber(p, opt, textRect, style)) return;
  if (!plain) return style->drawControl(QStyle::CE_ItemViewItem, &opt, p, widget);
  QTextOption textOption;
  textOption.setWrapMode(QTextOption::ManualWrap);
  textOption.setTextDirection(opt.direction);
  textOption.setAlignment(QStyle::visualAlignment(opt.direction, opt.displayAlignment));
  QTextLayout layout(opt.text, opt.font);
  layout.setTextOption(textOption);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  bool oneLine = false;
  if (line.isValid()) {
    line.setLineWidth(textRect.width());
    line.setPosition(QPointF(0, 0));
    oneLine = !layout.createLine().isValid();
  }
  layout.endLayout();
  if (!oneLine || line.naturalTextWidth() > textRect.width())
    return style->drawControl(QStyle::CE_ItemViewItem, &opt, p, widget);
  const int top = QStyle::alignedRect(Qt::LeftToRight, opt.displayAlignment,
                                      layout.boundingRect().size().toSize(), textRect)
                      .top();
  opt.text.clear();
  style->drawControl(QStyle::CE_ItemViewItem, &opt, p, widget);
  p->save();
  p->setClipRect(opt.rect);
  p->setPen(TextColour(opt));
  layout.draw(p, QPointF(textRect.x(), top));
  p->restore();
}

// A number never shows cut or elided: one that its cell is too narrow for
// is drawn narrowed to the cell, as the printed reports draw it.
bool CellDelegate::PaintNarrowedNumber(QPainter* p, QStyleOptionViewItem& opt,
                                       const QRect& textRect, QStyle* style) {
  using F = QStyleOptionViewItem;
  if ((opt.features & (F::HasDisplay | F::HasCheckIndicator | F::HasDecoration)) != F::HasDisplay ||
      (opt.state & QStyle::State_Editing) || textRect.width() <= 0)
    return false;
  static const QRegularExpression number(QStringLiteral("^\\s*[-+]?[0-9,]*\\.?[0-9]+%?\\s*$"));
  const QString text = opt.text.trimmed();
  if (!number.match(text).hasMatch()) return false;
  const QFontMetricsF fm(opt.font);
  const double width = fm.horizontalAdvance(text);
  if (width <= textRect.width()) return false;
  opt.text.clear();
  style->drawControl(QStyle::CE_ItemViewItem, &opt, p, opt.widget);
  const Qt::Alignment v = opt.displayAlignment & Qt::AlignVertical_Mask;
  double top = textRect.top() + (textRect.height() - fm.height()) / 2;
  if (v & Qt::AlignTop) top = textRect.top();
  if (v & Qt::AlignBottom) top = textRect.bottom() + 1 - fm.height();
  p->save();
  p->setClipRect(opt.rect);
  p->setPen(TextColour(opt));
  p->setFont(opt.font);
  p->translate(textRect.left(), top + fm.ascent());
  p->scale(textRect.width() / width, 1);
  p->drawText(QPointF(0, 0), text);
  p->restore();
  return true;
}

// A text its cell cuts shows whole as the cell's tool tip; elsewhere the
// grid's own tip stands.
bool CellDelegate::helpEvent(QHelpEvent* e, QAbstractItemView* view,
                             const QStyleOptionViewItem& option, const QModelIndex& index) {
  if (e && e->type() == QEvent::ToolTip && index.isValid()) {
    const QString whole = view_->CutText(view_->gridModel()->GridRow(index.row()),
                                         view_->gridModel()->GridCol(index.column()));
    if (!whole.isEmpty()) {
      QToolTip::showText(e->globalPos(), whole, view->viewport(), option.rect);
      return true;
    }
  }
  return QStyledItemDelegate::helpEvent(e, view, option, index);
}

QColor CellDelegate::TextColour(const QStyleOptionViewItem& opt) {
  const bool selected = opt.state & QStyle::State_Selected;
  QPalette::ColorGroup group =
      opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
  if (group == QPalette::Normal && !(opt.state & QStyle::State_Active)) group = QPalette::Inactive;
  return opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
}

bool CellDelegate::Selected(const ui::Grid& g, int r, int c) {
  if (g.GetSelectionMode() == ui::SelectionMode::ListBox) return g.IsSelected(r);
  const ui::CellRange s = g.GetSelection();
  if (s.row1 == s.row2 && s.col1 == s.col2) return false;  // one cell: the focus frame
  return r >= s.row1 && r <= s.row2 && c >= s.col1 && c <= s.col2;
}

}  // namespace gui
