// GridModel: the grid's cells and their looks as the table's data, and its notices to the views.

#include "gui/grid_model.h"

#include <algorithm>

#include "gui/convert.h"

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

}  // namespace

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

}  // namespace gui
