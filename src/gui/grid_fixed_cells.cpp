#include "gui/grid_fixed_cells.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionHeader>
#include <algorithm>
#include <climits>
#include <vector>

#include "gui/convert.h"
#include "gui/grid_view.h"
#include "platform/grid.h"
#include "platform/grid_merge.h"

namespace gui {

namespace {

// Where a row or column shows along one axis; size 0 when it does not.
struct Extent {
  int pos = 0, size = 0;
};

// Fixed rows (columns) stand one after another from the header's edge.
template <class Pixels>
Extent FixedExtent(int k, Pixels pixels) {
  Extent e;
  for (int i = 0; i < k; ++i) e.pos += pixels(i);
  e.size = pixels(k);
  return e;
}

// A scrollable row (column) shows where the header puts its section.
Extent SectionExtent(const QHeaderView& header, int section) {
  if (section < 0 || section >= header.count() || header.isSectionHidden(section)) return {};
  return {header.sectionViewportPosition(section), header.sectionSize(section)};
}

// The cell, or the merged area it belongs to, from the extents of its rows
// and columns.
template <class RowExtent, class ColExtent>
QRect AreaRect(const GridView& view, int r, int c, RowExtent rowExtent, ColExtent colExtent) {
  int r1 = r, r2 = r, c1 = c, c2 = c;
  if (const ui::CellSpan* s = view.FixedSpanAt(r, c)) {
    r1 = s->row;
    r2 = s->row + s->rows - 1;
    c1 = s->col;
    c2 = s->col + s->cols - 1;
  }
  int x1 = INT_MAX, x2 = INT_MIN, y1 = INT_MAX, y2 = INT_MIN;
  for (int k = c1; k <= c2; ++k) {
    const Extent e = colExtent(k);
    if (e.size <= 0) continue;
    x1 = std::min(x1, e.pos);
    x2 = std::max(x2, e.pos + e.size);
  }
  for (int k = r1; k <= r2; ++k) {
    const Extent e = rowExtent(k);
    if (e.size <= 0) continue;
    y1 = std::min(y1, e.pos);
    y2 = std::max(y2, e.pos + e.size);
  }
  if (x1 >= x2 || y1 >= y2) return {};
  return QRect(x1, y1, x2 - x1, y2 - y1);
}

bool IsNumber(const QString& text) {
  bool ok = false;
  text.trimmed().toDouble(&ok);
  return ok;
}

// One fixed cell as a header section with the cell's own looks. `style` is
// the header whose style sheet the sections follow.
void PaintCell(QPainter& p, const QHeaderView& style, const ui::Grid& g, int r, int c,
               const QRect& rect) {
  QStyleOptionHeader opt;
  opt.initFrom(&style);
  opt.rect = rect;
  opt.orientation = style.orientation();
  opt.position = QStyleOptionHeader::Middle;
  style.style()->drawControl(QStyle::CE_HeaderSection, &opt, &p, &style);
  if (const long back = g.CellBackColor(r, c))
    p.fillRect(rect.adjusted(1, 1, -1, -1), ToQColor(back));

  QString text = Q(g.TextMatrix(r, c));
  if (text.isEmpty()) return;
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  // A header cell without an alignment of its own is centred; a fixed
  // column's cell below the header follows its column.
  int code = g.CellOwnAlignment(r, c);
  if (code < 0) code = r < g.FixedRows() ? ui::kAlignCenterCenter : g.ColAlignment(c);
  Qt::Alignment align = CellAlignment(code, IsNumber(text));
  const long fore = g.CellForeColor(r, c);
  p.save();
  p.setFont(FixedCellFont(g, r, c));
  p.setPen(fore ? ToQColor(fore) : opt.palette.color(QPalette::ButtonText));
  p.setClipRect(rect);
  const int flags = static_cast<int>(align) | (g.WordWrap() ? Qt::TextWordWrap : 0);
  p.drawText(FixedCellTextRect(rect), flags, text);
  p.restore();
}

// Paints rows r1..r2 by columns c1..c2, each merged area once.
template <class RectOf>
void PaintArea(QPainter& p, const QHeaderView& style, const GridView& view, int r1, int r2, int c1,
               int c2, RectOf rectOf) {
  const ui::Grid& g = *view.grid();
  std::vector<const ui::CellSpan*> done;
  for (int r = r1; r <= r2; ++r) {
    for (int c = c1; c <= c2; ++c) {
      const ui::CellSpan* s = view.FixedSpanAt(r, c);
      if (s) {
        if (std::find(done.begin(), done.end(), s) != done.end()) continue;
        done.push_back(s);
      }
      const QRect rect = rectOf(r, c);
      if (!rect.isEmpty()) PaintCell(p, style, g, s ? s->row : r, s ? s->col : c, rect);
    }
  }
}

}  // namespace

QFont FixedCellFont(const ui::Grid& g, int r, int c) {
  ui::Font f;
  const std::string name = g.CellFontName(r, c);
  f.Name = !name.empty() ? name : (g.FontName().empty() ? f.Name : g.FontName());
  f.Size = g.CellFontSize(r, c) > 0 ? g.CellFontSize(r, c) : g.FontSize();
  f.Bold = g.CellBold(r, c);
  f.Italic = g.CellItalic(r, c);
  f.Underline = g.CellUnderline(r, c);
  return ToQFont(f);
}

// A pixel from the grid lines, as the headers the windows were designed with
// draw their text.
QRect FixedCellTextRect(const QRect& area) {
  return area.adjusted(1, 1, -1, -1);
}

// ---- The headers

FixedCellsHeader::FixedCellsHeader(Qt::Orientation orientation, GridView& view)
    : QHeaderView(orientation, &view), view_(view) {}

QRect FixedCellsHeader::CellRect(int r, int c) const {
  const ui::Grid* g = view_.grid();
  if (!g || r < 0 || c < 0 || r >= g->Rows() || c >= g->Cols()) return {};
  const int fr = g->FixedRows(), fc = g->FixedCols();
  auto fixedRow = [&](int k) {
    return FixedExtent(k, [&](int i) { return view_.FixedRowPixels(i); });
  };
  auto fixedCol = [&](int k) {
    return FixedExtent(k, [&](int i) { return view_.FixedColPixels(i); });
  };
  if (orientation() == Qt::Horizontal) {
    if (r >= fr || c < fc) return {};
    return AreaRect(view_, r, c, fixedRow, [&](int k) { return SectionExtent(*this, k - fc); });
  }
  if (c >= fc || r < fr) return {};
  return AreaRect(
      view_, r, c, [&](int k) { return SectionExtent(*this, k - fr); }, fixedCol);
}

void FixedCellsHeader::paintEvent(QPaintEvent* e) {
  const ui::Grid* g = view_.grid();
  if (!g || count() == 0) return;
  QPainter p(viewport());
  const QRect dirty = e->rect();
  const bool top = orientation() == Qt::Horizontal;
  // The sections the dirty part of the header shows.
  int first = logicalIndexAt(top ? dirty.left() : dirty.top());
  int last = logicalIndexAt(top ? dirty.right() : dirty.bottom());
  if (first < 0) first = 0;
  if (last < 0) last = count() - 1;
  const auto rectOf = [this](int r, int c) { return CellRect(r, c); };
  if (top)
    PaintArea(p, *this, view_, 0, g->FixedRows() - 1, g->FixedCols() + first, g->FixedCols() + last,
              rectOf);
  else
    PaintArea(p, *this, view_, g->FixedRows() + first, g->FixedRows() + last, 0, g->FixedCols() - 1,
              rectOf);
}

// ---- The corner

FixedCorner::FixedCorner(GridView& view) : QWidget(&view), view_(view) {}

QRect FixedCorner::CellRect(int r, int c) const {
  const ui::Grid* g = view_.grid();
  if (!g || r < 0 || c < 0 || r >= g->FixedRows() || c >= g->FixedCols()) return {};
  return AreaRect(
      view_, r, c,
      [&](int k) { return FixedExtent(k, [&](int i) { return view_.FixedRowPixels(i); }); },
      [&](int k) { return FixedExtent(k, [&](int i) { return view_.FixedColPixels(i); }); });
}

void FixedCorner::paintEvent(QPaintEvent*) {
  const ui::Grid* g = view_.grid();
  if (!g) return;
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Window));
  PaintArea(p, *view_.horizontalHeader(), view_, 0, g->FixedRows() - 1, 0, g->FixedCols() - 1,
            [this](int r, int c) { return CellRect(r, c); });
}

}  // namespace gui
