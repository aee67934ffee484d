#include "project/sheet_walks.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <utility>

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
    for (int r = g.Rows() - 1; r >= 1; --r) ids_[vb::Val(g.TextView(r, MainSheet::RowId))] = r;
    idsRead_ = true;
  }
  auto it = ids_.find(id);
  return it == ids_.end() ? 0 : it->second;
}

namespace {

size_t HashOf(const std::string& text) {
  return std::hash<std::string_view>{}(text);
}

}  // namespace

// Only a hash and a row are kept of each row, by hash and then row: the
// texts are made again for the few rows whose hash matches, so reading the
// sheet costs no more than making each row's text once.
const std::vector<std::pair<size_t, int>>& SheetWalks::Index(RowKey key) {
  const ui::Grid& g = Sheet();
  KeyIndex& index = keys_[key];
  if (!index.read) {
    index.rows.reserve(static_cast<size_t>(std::max(0, g.Rows() - 1)));
    for (int r = 1; r < g.Rows(); ++r) index.rows.emplace_back(HashOf(key(g, r)), r);
    std::sort(index.rows.begin(), index.rows.end());
    index.read = true;
  }
  return index.rows;
}

int SheetWalks::FirstRowWith(RowKey key, const std::string& text) {
  const auto& rows = Index(key);
  const ui::Grid& g = Sheet();
  const size_t hash = HashOf(text);
  for (auto it = std::lower_bound(rows.begin(), rows.end(), std::make_pair(hash, 0));
       it != rows.end() && it->first == hash; ++it)
    if (key(g, it->second) == text) return it->second;
  return 0;
}

const std::vector<int>& SheetWalks::RowsWith(RowKey key, const std::string& text) {
  const auto& rows = Index(key);
  const ui::Grid& g = Sheet();
  auto [answer, made] = keys_[key].answers.try_emplace(text);
  if (made) {
    const size_t hash = HashOf(text);
    for (auto it = std::lower_bound(rows.begin(), rows.end(), std::make_pair(hash, 0));
         it != rows.end() && it->first == hash; ++it)
      if (key(g, it->second) == text) answer->second.push_back(it->second);
  }
  return answer->second;
}

}  // namespace calc
