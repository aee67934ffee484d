#include "platform/grid_merge.h"

#include <gtest/gtest.h>

#include "platform/grid.h"

namespace {

// A 1 + 3 by 4 grid: the fixed row, then
//   A A B B
//   A A B C
//   x y y
void Fill(ui::Grid& g, int mode) {
  g.SetRows(4);
  g.SetCols(4);
  g.SetFixedRows(1);
  g.SetFixedCols(0);
  const char* texts[3][4] = {{"A", "A", "B", "B"}, {"A", "A", "B", "C"}, {"x", "y", "y", ""}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) g.SetTextMatrix(r + 1, c, texts[r][c]);
  g.SetMergeCells(mode);
}

TEST(GridMerge, SpansByMode) {
  using ui::CellSpan;
  struct Case {
    int mode;
    bool rows, cols;
    std::vector<CellSpan> spans;
  } cases[] = {
      {0, true, true, {}},
      {1, true, false, {{1, 0, 1, 2}, {1, 2, 1, 2}, {2, 0, 1, 2}, {3, 1, 1, 2}}},
      {1, false, true, {{1, 0, 2, 1}, {1, 1, 2, 1}, {1, 2, 2, 1}}},
      // Across only where the row above joins: row 3's "y y" sits under A|B.
      {2, true, false, {{1, 0, 1, 2}, {1, 2, 1, 2}, {2, 0, 1, 2}}},
      // Down only where the column to the left joins: column 1 follows column 0.
      {3, false, true, {{1, 0, 2, 1}, {1, 1, 2, 1}, {1, 2, 2, 1}}},
      {1, true, true, {{1, 0, 1, 2}, {1, 2, 1, 2}, {2, 0, 1, 2}, {3, 1, 1, 2}}},
      {5, true, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ui::Grid g;
    Fill(g, c.mode);
    for (int r = 0; r < g.Rows(); ++r) g.SetMergeRow(r, c.rows);
    for (int col = 0; col < g.Cols(); ++col) g.SetMergeCol(col, c.cols);
    EXPECT_EQ(ui::MergedSpans(g), c.spans);
  }
}

TEST(GridMerge, EmptyCellsNeverJoin) {
  ui::Grid g;
  g.SetRows(3);
  g.SetCols(3);
  g.SetFixedRows(0);
  g.SetFixedCols(0);
  g.SetMergeCells(1);
  for (int r = 0; r < 3; ++r) g.SetMergeRow(r, true);
  EXPECT_TRUE(ui::MergedSpans(g).empty());
}

}  // namespace
