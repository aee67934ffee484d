#include "platform/grid_merge.h"

#include "platform/grid.h"

namespace ui {

std::vector<CellSpan> MergedSpans(const Grid& g) {
  std::vector<CellSpan> spans;
  const int mode = g.MergeCells();
  if (mode < 1 || mode > 4) return spans;
  const bool restrictRows = mode == 2 || mode == 4;
  const bool restrictCols = mode == 3 || mode == 4;
  const int r0 = g.FixedRows(), c0 = g.FixedCols(), R = g.Rows(), C = g.Cols();
  if (R <= r0 || C <= c0) return spans;
  // run[r][c]: the id of the span the cell belongs to, -1 for none.
  std::vector<std::vector<int>> across(R, std::vector<int>(C, -1)),
      down(R, std::vector<int>(C, -1));
  auto same = [&](int ra, int ca, int rb, int cb) {
    const std::string& a = g.TextMatrix(ra, ca);
    return !a.empty() && a == g.TextMatrix(rb, cb);
  };

  for (int r = r0; r < R; ++r) {
    if (!g.MergeRow(r)) continue;
    for (int c = c0; c < C;) {
      int end = c;
      while (end + 1 < C && same(r, end, r, end + 1) &&
             (!restrictRows || r == r0 ||
              (across[r - 1][end] >= 0 && across[r - 1][end] == across[r - 1][end + 1])))
        ++end;
      if (end > c) {
        const int id = static_cast<int>(spans.size());
        spans.push_back({r, c, 1, end - c + 1});
        for (int k = c; k <= end; ++k) across[r][k] = id;
      }
      c = end + 1;
    }
  }

  for (int c = c0; c < C; ++c) {
    if (!g.MergeCol(c)) continue;
    for (int r = r0; r < R;) {
      if (across[r][c] >= 0) {
        ++r;
        continue;
      }
      int end = r;
      while (end + 1 < R && across[end + 1][c] < 0 && same(end, c, end + 1, c) &&
             (!restrictCols || c == c0 ||
              (down[end][c - 1] >= 0 && down[end][c - 1] == down[end + 1][c - 1])))
        ++end;
      if (end > r) {
        const int id = static_cast<int>(spans.size());
        spans.push_back({r, c, end - r + 1, 1});
        for (int k = r; k <= end; ++k) down[k][c] = id;
      }
      r = end + 1;
    }
  }
  return spans;
}

}  // namespace ui
