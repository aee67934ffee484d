// The grid's outline: node rows, their levels, and the rows collapsed nodes hide.

#include <cstddef>
#include <vector>

#include "platform/grid.h"
#include "platform/grid_storage.h"

namespace ui {

using griddetail::InvalidValue;

// ---- Outline

void Grid::SetOutlineBar(int style) {
  if (style == outlineBar_) return;
  outlineBar_ = style;
  NotifyLayout();
}

bool Grid::IsSubtotal(int r) const {
  CheckRow(r);
  return Row(r).subtotal;
}

void Grid::SetIsSubtotal(int r, bool node) {
  CheckRow(r);
  bool& v = Row(r).subtotal;
  if (v == node) return;
  v = node;
  NotifyLayout();
}

int Grid::RowOutlineLevel(int r) const {
  CheckRow(r);
  return Row(r).outlineLevel;
}

void Grid::SetRowOutlineLevel(int r, int level) {
  CheckRow(r);
  if (level < 0) InvalidValue();
  int& v = Row(r).outlineLevel;
  if (v == level) return;
  v = level;
  NotifyLayout();
}

bool Grid::IsCollapsed(int r) const {
  CheckRow(r);
  return Row(r).collapsed;
}

void Grid::SetIsCollapsed(int r, bool collapsed) {
  CheckRow(r);
  bool& v = Row(r).collapsed;
  if (v == collapsed) return;
  v = collapsed;
  NotifyLayout();
}

std::vector<bool> Grid::RowsHiddenByOutline() const {
  std::vector<bool> hidden(rows_.size(), false);
  // The nodes whose group the walk is in, outermost first.
  struct Open {
    int level;
    bool collapsed;
  };
  std::vector<Open> open;
  int collapsedOpen = 0;
  for (size_t r = static_cast<size_t>(fixedRows_); r < rows_.size(); ++r) {
    const RowData& row = Row(static_cast<int>(r));
    if (row.subtotal) {
      while (!open.empty() && open.back().level >= row.outlineLevel) {
        collapsedOpen -= open.back().collapsed ? 1 : 0;
        open.pop_back();
      }
    }
    hidden[r] = collapsedOpen > 0;
    if (row.subtotal) {
      open.push_back({row.outlineLevel, row.collapsed});
      collapsedOpen += row.collapsed ? 1 : 0;
    }
  }
  return hidden;
}

}  // namespace ui
