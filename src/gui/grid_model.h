#pragma once
// The grid's scrollable cells as a Qt table model, its fixed cells as the headers.

#include <QAbstractTableModel>

#include "platform/grid.h"

namespace gui {

// Scrollable cells as a table; fixed rows and columns become the headers.
class GridModel : public QAbstractTableModel {
 public:
  explicit GridModel(ui::Grid& grid, QObject* parent = nullptr)
      : QAbstractTableModel(parent), grid_(&grid) {}
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The grid's row and column of a table index, and back.
  int GridRow(int row) const { return row + grid_->FixedRows(); }
  int GridCol(int col) const { return col + grid_->FixedCols(); }
  int TableRow(int gridRow) const { return gridRow - grid_->FixedRows(); }
  int TableCol(int gridCol) const { return gridCol - grid_->FixedCols(); }

  // The model changed already; these tell the views afterwards.
  void Reset();
  void CellsChanged(int r1, int c1, int r2, int c2);
  // The headers' part of CellsChanged: the fixed cells among those.
  void HeadersChanged(int r1, int c1, int r2, int c2);
  void RowsInserted(int at, int count);
  void RowsRemoved(int at, int count);
  // Shows nothing from now on; the grid may already be gone.
  void Detach();
  // While frozen the table keeps the size its views know, whatever the grid
  // does meanwhile; cells beyond the grid show empty.
  void Freeze(bool on);

 private:
  QFont CellFont(int r, int c) const;
  ui::Grid* grid_;
  int frozenRows_ = -1, frozenCols_ = -1;
};

}  // namespace gui
