#include "gui/grid_view.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QToolTip>
#include <algorithm>
#include <tuple>

#include "gui/convert.h"
#include "gui/grid_fixed_cells.h"
#include "gui/guard.h"
#include "platform/forms.h"
#include "platform/grid_merge.h"

namespace gui {

namespace {

bool IsNumber(const std::string& text) {
  bool ok = false;
  Q(text).trimmed().toDouble(&ok);
  return ok;
}

QString FixedText(const ui::Grid& g, int r1, int r2, int c1, int c2, const char* join) {
  QStringList parts;
  for (int r = r1; r <= r2; ++r)
    for (int c = c1; c <= c2; ++c)
      if (!g.TextMatrix(r, c).empty()) parts << Q(g.TextMatrix(r, c));
  return parts.join(QString::fromLatin1(join));
}

// ---- The outline bar in column 0: a box with a plus or minus for each node,
// indented by its level, and dotted lines down to the leaf rows.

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

QRect OutlineBox(const QRect& cell, int level) {
  return QRect(cell.left() + OutlineBoxLeft(level), cell.center().y() - kOutlineBox / 2,
               kOutlineBox, kOutlineBox);
}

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

// Draws the selection as the model has it, the cells' own borders and the
// note marker.
class CellDelegate : public QStyledItemDelegate {
 public:
  CellDelegate(GridView& view) : QStyledItemDelegate(&view), view_(&view) {}

  void paint(QPainter* p, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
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
  void PaintItem(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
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
  static bool PaintNarrowedNumber(QPainter* p, QStyleOptionViewItem& opt, const QRect& textRect,
                                  QStyle* style) {
    using F = QStyleOptionViewItem;
    if ((opt.features & (F::HasDisplay | F::HasCheckIndicator | F::HasDecoration)) !=
            F::HasDisplay ||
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
  bool helpEvent(QHelpEvent* e, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override {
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

  static QColor TextColour(const QStyleOptionViewItem& opt) {
    const bool selected = opt.state & QStyle::State_Selected;
    QPalette::ColorGroup group =
        opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
      group = QPalette::Inactive;
    return opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
  }

 private:
  static bool Selected(const ui::Grid& g, int r, int c) {
    if (g.GetSelectionMode() == ui::SelectionMode::ListBox) return g.IsSelected(r);
    const ui::CellRange s = g.GetSelection();
    if (s.row1 == s.row2 && s.col1 == s.col2) return false;  // one cell: the focus frame
    return r >= s.row1 && r <= s.row2 && c >= s.col1 && c <= s.col2;
  }
  GridView* view_;
};

int MouseButton(Qt::MouseButtons b) {
  return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) |
         (b & Qt::MiddleButton ? 4 : 0);
}

}  // namespace

// ---- GridModel ----

int GridModel::rowCount(const QModelIndex& parent) const {
  if (!grid_ || parent.isValid()) return 0;
  if (frozenRows_ >= 0) return frozenRows_;
  return std::max(0, grid_->Rows() - grid_->FixedRows());
}

int GridModel::columnCount(const QModelIndex& parent) const {
  if (!grid_ || parent.isValid()) return 0;
  if (frozenCols_ >= 0) return frozenCols_;
  return std::max(0, grid_->Cols() - grid_->FixedCols());
}

void GridModel::Freeze(bool on) {
  frozenRows_ = frozenCols_ = -1;
  if (!on || !grid_) return;
  frozenRows_ = rowCount();
  frozenCols_ = columnCount();
}

QFont GridModel::CellFont(int r, int c) const {
  ui::Font f;
  const std::string name = grid_->CellFontName(r, c);
  f.Name = name.empty() ? grid_->FontName() : name;
  const double size = grid_->CellFontSize(r, c);
  f.Size = size > 0 ? size : grid_->FontSize();
  f.Bold = grid_->CellBold(r, c);
  f.Italic = grid_->CellItalic(r, c);
  f.Underline = grid_->CellUnderline(r, c);
  return ToQFont(f);
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!grid_ || !index.isValid()) return {};
  const int r = GridRow(index.row()), c = GridCol(index.column());
  if (r >= grid_->Rows() || c >= grid_->Cols()) return {};
  switch (role) {
    case Qt::DisplayRole:
      return Q(grid_->TextMatrix(r, c));
    case Qt::TextAlignmentRole:
      return static_cast<int>(
          CellAlignment(grid_->CellAlignment(r, c), IsNumber(grid_->TextMatrix(r, c))));
    case Qt::FontRole:
      if (grid_->CellBold(r, c) || grid_->CellItalic(r, c) || grid_->CellUnderline(r, c) ||
          !grid_->CellFontName(r, c).empty() || grid_->CellFontSize(r, c) > 0)
        return CellFont(r, c);
      return {};
    case Qt::ForegroundRole:
      if (long colour = grid_->CellForeColor(r, c)) return ToQColor(colour);
      if (long colour = grid_->ForeColor()) return ToQColor(colour);
      return {};
    case Qt::BackgroundRole:
      if (long colour = grid_->CellMarkColor(r, c)) return ToQColor(colour);
      if (long colour = grid_->CellBackColor(r, c)) return ToQColor(colour);
      if (long colour = grid_->BackColor()) return ToQColor(colour);
      return {};
    case Qt::CheckStateRole:
      switch (grid_->CellChecked(r, c)) {
        case ui::CellCheck::Checked:
          return Qt::Checked;
        case ui::CellCheck::Unchecked:
          return Qt::Unchecked;
        default:
          return {};
      }
    default:
      return {};
  }
}

QVariant GridModel::headerData(int section, Qt::Orientation o, int role) const {
  if (!grid_) return {};
  const int fr = grid_->FixedRows(), fc = grid_->FixedCols();
  if (o == Qt::Horizontal) {
    const int c = GridCol(section);
    if (c >= grid_->Cols() || fr == 0) return {};
    if (role == Qt::DisplayRole) return FixedText(*grid_, 0, fr - 1, c, c, "\n");
    if (role == Qt::TextAlignmentRole) return static_cast<int>(Qt::AlignCenter);
    if (role == Qt::BackgroundRole)
      if (long colour = grid_->CellBackColor(0, c)) return ToQColor(colour);
    if (role == Qt::ForegroundRole)
      if (long colour = grid_->CellForeColor(0, c)) return ToQColor(colour);
    return {};
  }
  const int r = GridRow(section);
  if (r >= grid_->Rows() || fc == 0) return {};
  if (role == Qt::DisplayRole) return FixedText(*grid_, r, r, 0, fc - 1, " ");
  if (role == Qt::TextAlignmentRole)
    return static_cast<int>(CellAlignment(grid_->CellAlignment(r, 0), false));
  if (role == Qt::BackgroundRole)
    if (long colour = grid_->CellBackColor(r, 0)) return ToQColor(colour);
  if (role == Qt::ForegroundRole)
    if (long colour = grid_->CellForeColor(r, 0)) return ToQColor(colour);
  return {};
}

void GridModel::Detach() {
  if (!grid_) return;
  beginResetModel();
  grid_ = nullptr;
  endResetModel();
}

void GridModel::Reset() {
  beginResetModel();
  endResetModel();
}

void GridModel::HeadersChanged(int r1, int c1, int r2, int c2) {
  if (!grid_) return;
  const int fr = grid_->FixedRows(), fc = grid_->FixedCols();
  if (r1 < fr && columnCount() > 0)
    emit headerDataChanged(Qt::Horizontal, std::max(0, TableCol(c1)),
                           std::max(0, std::min(columnCount() - 1, TableCol(c2))));
  if (c1 < fc && rowCount() > 0)
    emit headerDataChanged(Qt::Vertical, std::max(0, TableRow(r1)),
                           std::max(0, std::min(rowCount() - 1, TableRow(r2))));
}

void GridModel::CellsChanged(int r1, int c1, int r2, int c2) {
  if (!grid_) return;
  HeadersChanged(r1, c1, r2, c2);
  const int top = std::max(0, TableRow(r1)), bottom = std::min(rowCount() - 1, TableRow(r2));
  const int left = std::max(0, TableCol(c1)), right = std::min(columnCount() - 1, TableCol(c2));
  if (top <= bottom && left <= right) emit dataChanged(index(top, left), index(bottom, right));
}

void GridModel::RowsInserted(int at, int count) {
  const int first = TableRow(at);
  beginInsertRows({}, first, first + count - 1);
  endInsertRows();
}

void GridModel::RowsRemoved(int at, int count) {
  const int first = TableRow(at);
  beginRemoveRows({}, first, first + count - 1);
  endRemoveRows();
}

// ---- GridView ----

GridView::GridView(ui::Grid& grid, QWidget* parent, ui::GridControl* control)
    : QTableView(parent),
      grid_(&grid),
      control_(control),
      model_(new GridModel(grid, this)),
      editor_(new QLineEdit(viewport())) {
  setHorizontalHeader(new FixedCellsHeader(Qt::Horizontal, *this));
  setVerticalHeader(new FixedCellsHeader(Qt::Vertical, *this));
  corner_ = new FixedCorner(*this);
  setModel(model_);
  setItemDelegate(new CellDelegate(*this));
  setSelectionMode(QAbstractItemView::NoSelection);  // drawn from the model
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTabKeyNavigation(false);
  setCornerButtonEnabled(false);
  viewport()->setMouseTracking(true);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setMinimumSectionSize(1);
  horizontalHeader()->setHighlightSections(false);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setHighlightSections(false);
  verticalHeader()->viewport()->installEventFilter(this);
  editor_->hide();
  editor_->setFrame(false);
  editor_->installEventFilter(this);
  connect(editor_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (grid_ && grid_->Editing()) Guard([&] { grid_->SetEditText(S(text)); });
  });
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
    if (!grid_ || syncing_) return;
    const int row = rowAt(0);
    // The frozen rows stand above the first row scrolled into view.
    if (row >= 0 && model_->GridRow(row) + grid_->FrozenRows() != grid_->TopRow()) {
      ++syncing_;
      Guard([&] { grid_->SetTopRow(model_->GridRow(row) + grid_->FrozenRows()); });
      --syncing_;
    }
  });
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
    if (!grid_ || syncing_) return;
    const int col = columnAt(0);
    if (col >= 0 && model_->GridCol(col) + grid_->FrozenCols() != grid_->LeftCol()) {
      ++syncing_;
      Guard([&] { grid_->SetLeftCol(model_->GridCol(col) + grid_->FrozenCols()); });
      --syncing_;
    }
  });
  grid.SetObserver(this);
  RefreshLayout();
}

GridView::~GridView() {
  Detach();
}

void GridView::Detach() {
  if (!grid_) return;
  grid_->SetObserver(nullptr);
  GridDestroyed();
}

void GridView::Hold() {
  if (held_.on || !grid_) return;
  held_ = {};
  held_.on = true;
  held_.cells.row1 = -1;
  held_.startTop = std::max(0, rowAt(0));
  held_.startSelection = grid_->GetSelection();
  model_->Freeze(true);
}

void GridView::Release() {
  if (!held_.on) return;
  Held h = std::move(held_);
  held_ = {};
  model_->Freeze(false);
  if (!grid_) return;
  if (h.layout) RefreshLayout();
  if (!h.steps.empty() && isVisible()) {
    // The cursor's moves scrolled it into view one by one, and the grid's
    // scrolls set the top: the same steps, counted, end where they would have.
    int top = h.startTop;
    for (const Held::Step& step : h.steps)
      top = step.setTop ? std::max(0, model_->TableRow(step.row) - grid_->FrozenRows())
                        : EnsureRowVisible(top, model_->TableRow(step.row));
    top = std::clamp(top, 0, std::max(0, model_->rowCount() - 1));
    while (top + 1 < model_->rowCount() && isRowHidden(top)) ++top;
    // Those scrolls followed the grid and told it nothing back.
    ++syncing_;
    ScrollTopTo(top);
    --syncing_;
  } else if (h.scroll) {
    SyncScroll();
  }
  // Told after the scroll, which moved what was drawn already: only the
  // changed cells in view are drawn again.
  if (!grid_) return;
  if (!h.layout && h.cells.row1 >= 0) ReleaseCells(h);
  if (h.current && !h.layout) SyncCurrent();
  if (h.edit && !h.layout) EditStateChanged();
  // The table lays out rows that came or went when it next paints, and the
  // layout asks for a second paint: lay out now, paint once. A hidden table
  // lays out when it is shown.
  if (isVisible()) executeDelayedItemsLayout();
  // A moved cursor redraws the selection it left and the one it made (the
  // focus frame is the table's own); a list box's rows may have been chosen
  // anywhere, and frozen cells stand elsewhere.
  if (h.layout || h.edit || FrozenRowsShown() > 0 || FrozenColsShown() > 0 ||
      ((h.current || h.scroll) && grid_->GetSelectionMode() == ui::SelectionMode::ListBox)) {
    viewport()->update();
  } else if (h.current || h.scroll || !h.steps.empty()) {
    const ui::CellRange now = grid_->GetSelection();
    if (h.startSelection.row1 >= 0) UpdateBlock(h.startSelection);
    if (now.row1 >= 0) UpdateBlock(now);
  }
}

std::pair<int, int> GridView::RowsInView() const {
  const int last = rowAt(viewport()->height() - 1);
  return {std::max(rowAt(0), 0), last < 0 ? model_->rowCount() - 1 : last};
}

void GridView::UpdateBlock(const ui::CellRange& block) {
  const int cols = model_->columnCount();
  const auto [first, last] = RowsInView();
  int t1 = std::max(model_->TableRow(std::min(block.row1, block.row2)), first);
  int t2 = std::min(model_->TableRow(std::max(block.row1, block.row2)), last);
  while (t1 <= t2 && isRowHidden(t1)) ++t1;
  while (t2 >= t1 && isRowHidden(t2)) --t2;
  // A merged cell takes the looks of its first cell across all its columns:
  // with merges in the body, the rows are drawn whole.
  int l = bodySpans_.empty() ? std::max(model_->TableCol(std::min(block.col1, block.col2)), 0) : 0;
  int r = bodySpans_.empty()
              ? std::min(model_->TableCol(std::max(block.col1, block.col2)), cols - 1)
              : cols - 1;
  while (l <= r && isColumnHidden(l)) ++l;
  while (r >= l && isColumnHidden(r)) --r;
  if (t1 > t2 || l > r) return;
  const int top = rowViewportPosition(t1), left = columnViewportPosition(l);
  viewport()->update(left, top, columnViewportPosition(r) + columnWidth(r) - left,
                     rowViewportPosition(t2) + rowHeight(t2) - top);
}

void GridView::HoldCells(int r1, int c1, int r2, int c2) {
  Held& h = held_;
  ui::CellRange& d = h.cells;
  if (d.row1 < 0) {
    d = {r1, c1, r2, c2};
  } else {
    d = {std::min(d.row1, r1), std::min(d.col1, c1), std::max(d.row2, r2), std::max(d.col2, c2)};
  }
  if (h.coarse) return;
  // A change of many rows at once is kept whole rather than row by row.
  constexpr int kRowByRow = 64;
  constexpr size_t kWholeRanges = 32;
  if (!grid_ || r1 < 0 || r1 > r2 || c1 > c2) {
    h.coarse = true;
  } else if (r2 - r1 >= kRowByRow) {
    h.wide.push_back({r1, c1, r2, c2});
    h.coarse = h.wide.size() > kWholeRanges;
  } else {
    if (h.rowCols.size() <= static_cast<size_t>(r2))
      h.rowCols.resize(std::max(static_cast<size_t>(r2) + 1, static_cast<size_t>(grid_->Rows())),
                       {-1, -1});
    for (int r = r1; r <= r2; ++r) {
      auto& [first, last] = h.rowCols[static_cast<size_t>(r)];
      first = first < 0 ? c1 : std::min(first, c1);
      last = std::max(last, c2);
    }
  }
}

void GridView::ReleaseCells(const Held& h) {
  const ui::CellRange& all = h.cells;
  if (h.coarse) return CellsChanged(all.row1, all.col1, all.row2, all.col2);
  // Cells out of view are drawn when they come into view: only those in
  // view (the frozen rows among them) are told, one row at a time.
  const int rows = model_->rowCount(), cols = model_->columnCount();
  const auto [first, last] = RowsInView();
  auto tell = [&](int row) {
    const int r = model_->GridRow(row);
    int c1 = -1, c2 = -1;
    if (static_cast<size_t>(r) < h.rowCols.size())
      std::tie(c1, c2) = h.rowCols[static_cast<size_t>(r)];
    for (const ui::CellRange& w : h.wide)
      if (r >= w.row1 && r <= w.row2) {
        c1 = c1 < 0 ? w.col1 : std::min(c1, w.col1);
        c2 = std::max(c2, w.col2);
      }
    if (c1 < 0) return;
    const int left = std::max(0, model_->TableCol(c1)),
              right = std::min(cols - 1, model_->TableCol(c2));
    // One cell at a time: the table draws a range of several again whole.
    for (int col = left; col <= right; ++col)
      if (!isColumnHidden(col)) {
        const QModelIndex cell = model_->index(row, col);
        emit model_->dataChanged(cell, cell);
      }
  };
  for (int row = 0; row < std::min(FrozenRowsShown(), first); ++row) tell(row);
  for (int row = first; row <= last && row < rows; ++row) tell(row);
  if (!grid_) return;
  if (ui::TextsMayChangeSpans(*grid_, all.row1, all.col1, all.row2, all.col2)) SyncSpans();
  // The headers keep their sizes: drawn again, never laid out again, which
  // a change of the model's header data would ask of the whole table.
  if (all.row1 < grid_->FixedRows() || all.col1 < grid_->FixedCols()) UpdateFixedCells();
}

// Where the top row of the view stands after table row `row` was scrolled
// into view from `top`, as the view scrolls for a new current cell: a row
// above comes to the top, a row below to the bottom, a row in view moves
// nothing.
int GridView::EnsureRowVisible(int top, int row) const {
  if (row < 0 || row >= static_cast<int>(heights_.size()) ||
      heights_[static_cast<size_t>(row)] == 0)
    return top;
  if (row <= top) return row;
  // The highest top that still shows the row whole.
  const int room = viewport()->height();
  int lowest = row, used = heights_[static_cast<size_t>(row)];
  while (lowest > top) {
    const int h = heights_[static_cast<size_t>(lowest - 1)];
    if (used + h > room) break;
    used += h;
    --lowest;
  }
  return std::max(top, lowest);
}

void GridView::GridDestroyed() {
  grid_ = nullptr;
  control_ = nullptr;
  model_->Detach();
}

// The look of the fixed cells by the grid's style number: none, flat, inset,
// raised; the same with vertical or horizontal lines only; a browser's and a
// workbook's headings.
QString GridView::FixedCellStyle(int style) {
  const char* kinds[] = {"none", "solid", "inset", "outset"};
  QString border;
  if (style >= 0 && style <= 3) {
    border = QStringLiteral("border: 1px %1 #a0a0a0;").arg(QLatin1String(kinds[style]));
  } else if (style >= 4 && style <= 7) {
    border = QStringLiteral("border: none; border-right: 1px %1 #a0a0a0;")
                 .arg(QLatin1String(style == 7 ? "dotted" : kinds[style - 3]));
  } else if (style >= 8 && style <= 11) {
    border = QStringLiteral("border: none; border-bottom: 1px %1 #a0a0a0;")
                 .arg(QLatin1String(style == 11 ? "dotted" : kinds[style - 7]));
  } else if (style == 12) {
    border = QStringLiteral("border: none; border-right: 1px solid #d8d8d8;"
                            " border-bottom: 1px solid #d8d8d8; background: #ffffff;");
  } else if (style == 13) {
    border = QStringLiteral("border: none; border-right: 1px solid #c6c6c6;"
                            " border-bottom: 1px solid #c6c6c6; background: qlineargradient("
                            "x1:0, y1:0, x2:0, y2:1, stop:0 #f6f6f6, stop:1 #e4e4e4);");
  } else {
    return QString();
  }
  return QStringLiteral(" QHeaderView::section { ") + border + QStringLiteral(" }");
}

void GridView::RefreshLayout() {
  if (!grid_) return;
  ++syncing_;
  const ui::Grid& g = *grid_;
  // The header sizes each row it has to be told about in time that grows
  // with the rows, so the sheet's common height becomes its default and
  // only the rows that differ are set. Set before the reset, the default
  // reaches the fresh sections at no cost.
  defaultHeight_ = std::max(1, ToPixels(g.DefaultRowHeight()));
  SyncOutline();
  const int common = CommonRowHeight();
  {
    const QSignalBlocker quiet(verticalHeader());
    verticalHeader()->setDefaultSectionSize(common);
  }
  model_->Reset();
  QFont font = ToQFont(ui::Font{g.FontName().empty() ? "宋体" : g.FontName(), g.FontSize()});
  setFont(font);
  setWordWrap(g.WordWrap());
  QPalette pal = palette();
  if (g.BackColor()) pal.setColor(QPalette::Base, ToQColor(g.BackColor()));
  if (g.BackColorBkg()) pal.setColor(QPalette::Window, ToQColor(g.BackColorBkg()));
  if (g.ForeColor()) pal.setColor(QPalette::Text, ToQColor(g.ForeColor()));
  // The background picture lies tiled behind the cells that have no fill.
  if (!g.BackgroundPicture().empty()) {
    const QPixmap picture(Q(g.BackgroundPicture()));
    if (!picture.isNull()) pal.setBrush(QPalette::Base, QBrush(picture));
  }
  setPalette(pal);
  QString sheetStyle =
      g.GridColor()
          ? QStringLiteral("QTableView { gridline-color: %1; }").arg(ToQColor(g.GridColor()).name())
          : QString();
  // Setting a style sheet restyles the whole view, even when it is the same.
  if (const QString style = sheetStyle + FixedCellStyle(g.GridLinesFixed()); style != styleSheet())
    setStyleSheet(style);
  const int fr = g.FixedRows(), fc = g.FixedCols();
  horizontalHeader()->setVisible(fr > 0 && g.Rows() >= fr);
  if (fr > 0 && g.Rows() >= fr) {
    int h = 0;
    for (int r = 0; r < fr; ++r) h += FixedRowPixels(r);
    horizontalHeader()->setFixedHeight(std::max(1, h));
  }
  verticalHeader()->setVisible(fc > 0 && g.Cols() >= fc);
  if (fc > 0 && g.Cols() >= fc) {
    int w = 0;
    for (int c = 0; c < fc; ++c) w += FixedColPixels(c);
    verticalHeader()->setFixedWidth(std::max(1, w));
  }
  for (int c = fc; c < g.Cols(); ++c) {
    const int col = model_->TableCol(c);
    const int width = g.ColWidth(c);
    setColumnHidden(col, width <= 0);
    if (width > 0) setColumnWidth(col, ToPixels(width));
  }
  // The header keeps its sections across a reset: the default reached those
  // shown, and the hidden ones stay hidden until told otherwise.
  heights_.assign(static_cast<size_t>(model_->rowCount()), common);
  for (int row = 0; row < static_cast<int>(heights_.size()); ++row)
    if (verticalHeader()->isSectionHidden(row)) heights_[static_cast<size_t>(row)] = 0;
  SyncRowHeights(0, model_->rowCount() - 1);
  --syncing_;
  SyncSpans(true);
  SyncCurrent();
  SyncScroll();
  EditStateChanged();
}

int GridView::FixedRowPixels(int r) const {
  const int twips = grid_ ? grid_->RowHeight(r) : 0;
  return twips <= 0 ? 0 : std::max(1, ToPixels(twips));
}

int GridView::FixedColPixels(int c) const {
  const int twips = grid_ ? grid_->ColWidth(c) : 0;
  return twips <= 0 ? 0 : std::max(1, ToPixels(twips));
}

namespace {

long long CellKey(int r, int c) {
  return (static_cast<long long>(r) << 32) | static_cast<unsigned>(c);
}

}  // namespace

const ui::CellSpan* GridView::FixedSpanAt(int r, int c) const {
  if (fixedSpanAt_.empty()) return nullptr;
  const auto it = fixedSpanAt_.find(CellKey(r, c));
  return it == fixedSpanAt_.end() ? nullptr : &fixedSpans_[static_cast<size_t>(it->second)];
}

// Whether the grid's settings could join any cells at all.
bool GridView::MayHaveSpans() const {
  const ui::Grid& g = *grid_;
  if (g.MergeCells() < 1 || g.MergeCells() > 5) return false;
  if (g.AnyMergeRow()) return true;
  for (int c = 0; c < g.Cols(); ++c)
    if (g.MergeCol(c)) return true;
  return false;
}

void GridView::UpdateFixedCells() {
  horizontalHeader()->viewport()->update();
  verticalHeader()->viewport()->update();
  corner_->update();
}

// Merged cells follow the texts, so they are worked out again when a change
// may move them; the table's spans are touched only when they changed, or
// when the table may have moved them itself (rows inserted or removed, a reset).
void GridView::SyncSpans(bool tableMoved) {
  if (!grid_) return;
  if (tableMoved && !bodySpans_.empty()) {
    clearSpans();
    bodySpans_.clear();
  }
  std::vector<ui::CellSpan> body, fixed;
  if (MayHaveSpans()) {
    const int fr = grid_->FixedRows(), fc = grid_->FixedCols();
    for (const ui::CellSpan& s : ui::MergedSpans(*grid_))
      (s.row >= fr && s.col >= fc ? body : fixed).push_back(s);
  }
  if (body != bodySpans_) {
    if (!bodySpans_.empty()) clearSpans();
    for (const ui::CellSpan& s : body)
      setSpan(model_->TableRow(s.row), model_->TableCol(s.col), s.rows, s.cols);
    bodySpans_.swap(body);
  }
  if (fixed != fixedSpans_) {
    fixedSpans_.swap(fixed);
    fixedSpanAt_.clear();
    for (size_t i = 0; i < fixedSpans_.size(); ++i) {
      const ui::CellSpan& s = fixedSpans_[i];
      for (int r = s.row; r < s.row + s.rows; ++r)
        for (int c = s.col; c < s.col + s.cols; ++c)
          fixedSpanAt_[CellKey(r, c)] = static_cast<int>(i);
    }
    UpdateFixedCells();
  }
}

// Pixel height of a grid row as the header shows it; 0 hidden.
int GridView::RowPixels(int gridRow) const {
  if (gridRow < static_cast<int>(outlineHidden_.size()) &&
      outlineHidden_[static_cast<size_t>(gridRow)])
    return 0;
  const int twips = grid_->RowHeight(gridRow);
  return twips <= 0 ? 0 : std::max(1, ToPixels(twips));
}

// The height most scrollable rows have; the grid's default when none is shown.
int GridView::CommonRowHeight() const {
  std::vector<std::pair<int, int>> counts;  // height, rows; a sheet has few heights
  for (int r = grid_->FixedRows(); r < grid_->Rows(); ++r) {
    const int px = RowPixels(r);
    if (px == 0) continue;
    auto it = std::find_if(counts.begin(), counts.end(), [px](auto& e) { return e.first == px; });
    if (it == counts.end())
      counts.emplace_back(px, 1);
    else
      ++it->second;
  }
  if (counts.empty()) return defaultHeight_;
  return std::max_element(counts.begin(), counts.end(),
                          [](auto& a, auto& b) { return a.second < b.second; })
      ->first;
}

void GridView::SyncRowHeights(int from, int to) {
  if (!grid_) return;
  ++syncing_;
  // With its updates on, the header places every resized row on the screen
  // at once, walking all rows before it; with them off it catches up once.
  QHeaderView* header = verticalHeader();
  const bool updates = header->updatesEnabled();
  header->setUpdatesEnabled(false);
  for (int row = std::max(0, from); row <= to && row < static_cast<int>(heights_.size()); ++row) {
    const int px = RowPixels(model_->GridRow(row));
    int& known = heights_[static_cast<size_t>(row)];
    if (px == known) continue;
    if (px == 0) {
      setRowHidden(row, true);
    } else {
      if (known == 0) setRowHidden(row, false);
      setRowHeight(row, px);
    }
    known = px;
  }
  header->setUpdatesEnabled(updates);
  --syncing_;
}

void GridView::CellsChanged(int r1, int c1, int r2, int c2) {
  if (held_.on) return HoldCells(r1, c1, r2, c2);
  model_->CellsChanged(r1, c1, r2, c2);
  if (!grid_) return;
  if (ui::TextsMayChangeSpans(*grid_, r1, c1, r2, c2)) SyncSpans();
  if (r1 < grid_->FixedRows() || c1 < grid_->FixedCols()) UpdateFixedCells();
}

void GridView::RowsInserted(int at, int count) {
  if (held_.on) {
    held_.layout = true;
    return;
  }
  if (!grid_ || at < grid_->FixedRows() || count <= 0) return LayoutChanged();
  if (!outlineHidden_.empty()) SyncOutline();
  model_->RowsInserted(at, count);
  const int first = model_->TableRow(at);
  // The header gives new rows the default height; the model may differ.
  heights_.insert(heights_.begin() + first, static_cast<size_t>(count),
                  verticalHeader()->defaultSectionSize());
  SyncRowHeights(first, first + count - 1);
  if (!bodySpans_.empty() || !fixedSpans_.empty() || MayHaveSpans()) SyncSpans(true);
  PlaceEditor();
}

void GridView::RowsRemoved(int at, int count) {
  if (held_.on) {
    held_.layout = true;
    return;
  }
  if (!grid_ || at < grid_->FixedRows() || count <= 0) return LayoutChanged();
  if (!outlineHidden_.empty()) SyncOutline();
  model_->RowsRemoved(at, count);
  const int first = model_->TableRow(at);
  const int last = std::min(static_cast<int>(heights_.size()), first + count);
  heights_.erase(heights_.begin() + first, heights_.begin() + last);
  if (!bodySpans_.empty() || !fixedSpans_.empty() || MayHaveSpans()) SyncSpans(true);
  PlaceEditor();
}

void GridView::RowMoved(int from, int to) {
  if (held_.on) {
    held_.layout = true;
    return;
  }
  if (!grid_) return;
  const int a = std::min(from, to), b = std::max(from, to);
  model_->CellsChanged(a, 0, b, grid_->Cols() - 1);
  SyncRowHeights(model_->TableRow(a), model_->TableRow(b));
  if (ui::TextsMayChangeSpans(*grid_, a, 0, b, grid_->Cols() - 1)) SyncSpans();
  if (a < grid_->FixedRows() || grid_->FixedCols() > 0) UpdateFixedCells();
}

void GridView::LayoutChanged() {
  if (held_.on) {
    held_.layout = true;
    return;
  }
  RefreshLayout();
}

void GridView::CurrentCellChanged() {
  if (held_.on) {
    held_.current = true;
    if (grid_ && (held_.steps.empty() || held_.steps.back().setTop ||
                  held_.steps.back().row != grid_->Row()))
      held_.steps.push_back({false, grid_->Row()});
    return;
  }
  SyncCurrent();
  viewport()->update();
}

void GridView::SyncCurrent() {
  if (!grid_) return;
  ++syncing_;
  const QModelIndex idx =
      model_->index(model_->TableRow(grid_->Row()), model_->TableCol(grid_->Col()));
  if (idx.isValid() && idx != currentIndex())
    selectionModel()->setCurrentIndex(idx, QItemSelectionModel::NoUpdate);
  --syncing_;
}

void GridView::ScrollChanged() {
  if (held_.on) {
    held_.scroll = true;
    if (grid_) held_.steps.push_back({true, grid_->TopRow()});
    return;
  }
  SyncScroll();
}

void GridView::ScrollTopTo(int top) {
  if (top < 0 || top >= model_->rowCount() || rowAt(0) == top || isRowHidden(top)) return;
  // Scrolling by rows counts the rows shown only.
  int value = verticalHeader()->visualIndex(top);
  if (verticalHeader()->hiddenSectionCount() > 0)
    for (int row = 0; row < top; ++row)
      if (isRowHidden(row)) --value;
  verticalScrollBar()->setValue(value);
}

void GridView::SyncScroll() {
  if (!grid_ || syncing_) return;
  ++syncing_;
  const int top = std::max(0, model_->TableRow(grid_->TopRow()) - grid_->FrozenRows());
  const int left = std::max(0, model_->TableCol(grid_->LeftCol()) - grid_->FrozenCols());
  ScrollTopTo(top);
  if (left >= 0 && left < model_->columnCount() && columnAt(0) != left && !isColumnHidden(left))
    horizontalScrollBar()->setValue(horizontalHeader()->visualIndex(left));
  --syncing_;
}

// ---- In-cell editing ----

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
  const QRect r = idx.isValid() ? CellRect(idx.row(), idx.column()) : QRect();
  if (r.isValid() && !r.isEmpty()) editor_->setGeometry(r.adjusted(1, 1, -1, -1));
}

bool GridView::EditorKey(QKeyEvent& e) {
  ui::Grid& g = *grid_;
  const int code = VbKeyCode(e), shift = VbShift(e.modifiers());
  if (code != 0) {
    g.EditKeyDown(code, shift);
    if (!grid_ || !g.Editing()) return true;  // the model committed or cancelled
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
      if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
        grid_->EndEdit(true);  // a refusal leaves the editor open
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

// ---- Outline and frozen panes ----

void GridView::SyncOutline() {
  outlineHidden_.clear();
  if (!grid_) return;
  std::vector<bool> hidden = grid_->RowsHiddenByOutline();
  if (std::find(hidden.begin(), hidden.end(), true) != hidden.end()) outlineHidden_.swap(hidden);
}

bool GridView::ToggleOutlineAt(const QPoint& pos) {
  int r = -1, c = -1;
  if (!grid_ || grid_->OutlineBar() == 0 || !CellAt(pos, r, c) || c != 0 || !grid_->IsSubtotal(r))
    return false;
  const QRect cell = CellRect(model_->TableRow(r), model_->TableCol(c));
  if (!OutlineBox(cell, grid_->RowOutlineLevel(r)).adjusted(-2, -2, 2, 2).contains(pos))
    return false;
  grid_->SetIsCollapsed(r, !grid_->IsCollapsed(r));
  return true;
}

// Frozen rows (columns) stay in view once the sheet scrolls past them.
int GridView::FrozenRowsShown() const {
  if (!grid_ || grid_->FrozenRows() <= 0 || verticalScrollBar()->value() <= 0) return 0;
  return std::min(grid_->FrozenRows(), model_->rowCount());
}

int GridView::FrozenColsShown() const {
  if (!grid_ || grid_->FrozenCols() <= 0 || horizontalScrollBar()->value() <= 0) return 0;
  return std::min(grid_->FrozenCols(), model_->columnCount());
}

QRect GridView::CellRect(int row, int col) const {
  int y = rowViewportPosition(row);
  if (row < FrozenRowsShown()) {
    y = 0;
    for (int i = 0; i < row; ++i)
      if (!isRowHidden(i)) y += rowHeight(i);
  }
  int x = columnViewportPosition(col);
  if (col < FrozenColsShown()) {
    x = 0;
    for (int i = 0; i < col; ++i)
      if (!isColumnHidden(i)) x += columnWidth(i);
  }
  const int h = isRowHidden(row) ? 0 : rowHeight(row);
  const int w = isColumnHidden(col) ? 0 : columnWidth(col);
  return QRect(x, y, w, h);
}

void GridView::PaintFrozen(QPainter& p) {
  const int fr = FrozenRowsShown(), fc = FrozenColsShown();
  if (fr == 0 && fc == 0) return;
  const auto [firstRow, lastRow] = RowsInView();
  const int lastCol = columnAt(viewport()->width() - 1) < 0 ? model_->columnCount() - 1
                                                            : columnAt(viewport()->width() - 1);
  const int firstCol = std::max(0, columnAt(0));
  const QColor lines =
      grid_->GridColor() ? ToQColor(grid_->GridColor()) : palette().color(QPalette::Mid);
  auto paintCell = [&](int row, int col) {
    const QRect rect = CellRect(row, col);
    if (rect.isEmpty()) return;
    QStyleOptionViewItem opt;
    initViewItemOption(&opt);
    opt.rect = rect;
    const QModelIndex idx = model_->index(row, col);
    p.fillRect(rect, palette().color(QPalette::Base));
    itemDelegate()->paint(&p, opt, idx);
    p.setPen(lines);
    p.drawLine(rect.topRight(), rect.bottomRight());
    p.drawLine(rect.bottomLeft(), rect.bottomRight());
  };
  // The scrolled part of the frozen columns, then of the frozen rows, then
  // the corner over both.
  for (int row = firstRow; row <= lastRow; ++row)
    for (int col = 0; col < fc; ++col)
      if (row >= fr) paintCell(row, col);
  for (int row = 0; row < fr; ++row)
    for (int col = firstCol; col <= lastCol; ++col)
      if (col >= fc) paintCell(row, col);
  for (int row = 0; row < fr; ++row)
    for (int col = 0; col < fc; ++col) paintCell(row, col);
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

void GridView::scrollContentsBy(int dx, int dy) {
  QTableView::scrollContentsBy(dx, dy);
  if (dy != 0) KeepTopRowWhole();
  // A blit would move the frozen cells with the rest.
  if (grid_ && (grid_->FrozenRows() > 0 || grid_->FrozenCols() > 0)) viewport()->update();
  PlaceEditor();
}

void GridView::updateGeometries() {
  QTableView::updateGeometries();
  // The corner where the fixed rows and columns meet lies over the table's
  // own corner button.
  const bool corner = horizontalHeader()->isVisible() && verticalHeader()->isVisible();
  corner_->setVisible(corner);
  if (corner) {
    corner_->setGeometry(verticalHeader()->geometry().left(), horizontalHeader()->geometry().top(),
                         verticalHeader()->width(), horizontalHeader()->height());
    corner_->raise();
  }
  KeepTopRowWhole();
}

// Scrolled to its end, Qt lines the last row up with the bottom and cuts the
// top row; the sheet shows whole rows from its top row down, as everywhere else.
void GridView::KeepTopRowWhole() {
  const QScrollBar* bar = verticalScrollBar();
  if (verticalScrollMode() != QAbstractItemView::ScrollPerItem || bar->maximum() <= 0 ||
      bar->value() != bar->maximum())
    return;
  const int before = verticalHeader()->offset();
  verticalHeader()->setOffsetToSectionPosition(bar->value());
  if (verticalHeader()->offset() != before) viewport()->update();
}

void GridView::resizeEvent(QResizeEvent* e) {
  QTableView::resizeEvent(e);
  PlaceEditor();
}

// Beyond the last row and column the grid shows its own back colour, as the
// original control does, instead of the cells' base colour.
void GridView::paintEvent(QPaintEvent* e) {
  QTableView::paintEvent(e);
  if (grid_ && (grid_->FrozenRows() > 0 || grid_->FrozenCols() > 0)) {
    QPainter frozen(viewport());
    PaintFrozen(frozen);
  }
  if (!grid_ || !grid_->BackColorBkg()) return;
  const int right = horizontalHeader()->length() - horizontalHeader()->offset();
  const int bottom = verticalHeader()->length() - verticalHeader()->offset();
  QRegion empty(viewport()->rect());
  empty -= QRect(0, 0, std::max(0, right), std::max(0, bottom));
  if (empty.isEmpty()) return;
  QPainter p(viewport());
  const QColor colour = ToQColor(grid_->BackColorBkg());
  for (const QRect& r : empty) p.fillRect(r, colour);
}

}  // namespace gui
