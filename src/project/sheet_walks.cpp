#include "project/sheet_walks.h"

#include <algorithm>

#include "common/app.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/vb.h"

namespace calc {

const ui::Grid& SheetWalks::Sheet() {
  const ui::Grid& g = app_.MainSheet();
  if (&g != grid_ || g.Edits() != edits_ || g.Rows() != rows_ || g.Cols() != cols_) {
    grid_ = &g;
    edits_ = g.Edits();
    rows_ = g.Rows();
    cols_ = g.Cols();
    nearest_.clear();
    ids_.clear();
    idsRead_ = false;
    keys_.clear();
  }
  return g;
}

int SheetWalks::NearestAtOrAbove(RowTest test, int row) {
  const ui::Grid& g = Sheet();
  row = std::min(row, g.Rows() - 1);
  if (row < 1) return 0;
  std::vector<int>& known = nearest_[test];
  if (known.empty()) {
    known.assign(static_cast<size_t>(g.Rows()), -1);
    known[0] = 0;
  }
  // Down to a row whose answer is known or that passes; every row passed on
  // the way has the same answer.
  int at = row, found = 0;
  for (;; --at) {
    if (known[static_cast<size_t>(at)] >= 0) {
      found = known[static_cast<size_t>(at)];
      break;
    }
    if (test(g, at)) {
      found = at;
      break;
    }
  }
  std::fill(known.begin() + at, known.begin() + row + 1, found);
  return found;
}

int SheetWalks::RowOfId(double id) {
  const ui::Grid& g = Sheet();
  if (!idsRead_) {
    for (int r = g.Rows() - 1; r >= 1; --r)
      ids_[vb::Val(g.TextView(r, MainSheet::RowId))] = r;
    idsRead_ = true;
  }
  auto it = ids_.find(id);
  return it == ids_.end() ? 0 : it->second;
}

int SheetWalks::FirstRowWith(RowKey key, const std::string& text) {
  const std::vector<int>& rows = RowsWith(key, text);
  return rows.empty() ? 0 : rows.front();
}

const std::vector<int>& SheetWalks::RowsWith(RowKey key, const std::string& text) {
  static const std::vector<int> none;
  const ui::Grid& g = Sheet();
  auto at = keys_.find(key);
  if (at == keys_.end()) {
    std::unordered_map<std::string, std::vector<int>> rows;
    for (int r = 1; r < g.Rows(); ++r) rows[key(g, r)].push_back(r);
    at = keys_.emplace(key, std::move(rows)).first;
  }
  auto it = at->second.find(text);
  return it == at->second.end() ? none : it->second;
}

}  // namespace calc

