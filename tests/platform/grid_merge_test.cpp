#include "platform/grid_merge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// A 4 by 4 grid with two fixed rows and two fixed columns, so that each of
// its four areas (corner, fixed rows, fixed columns, body) is 2 by 2.
void FillAreas(ui::Grid& g, bool equal) {
  g.SetRows(4);
  g.SetCols(4);
  g.SetFixedRows(2);
  g.SetFixedCols(2);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      g.SetTextMatrix(r, c, equal ? "序号" : "t" + std::to_string(r) + std::to_string(c));
}

// Mode x area x flags x texts: which cells join. Equal texts everywhere show
// the areas a mode lets merge; no span ever reaches across the border of the
// fixed rows or of the fixed columns.
TEST(GridMerge, ModesFlagsAndFixedAreas) {
  using ui::CellSpan;
  struct Case {
    const char* what;
    int mode;
    std::vector<int> rows, cols;  // flagged
    bool equal;
    std::vector<CellSpan> spans;
  } cases[] = {
      {"free, rows",
       1,
       {0, 1, 2, 3},
       {},
       true,
       {{0, 0, 1, 2},
        {0, 2, 1, 2},
        {1, 0, 1, 2},
        {1, 2, 1, 2},
        {2, 0, 1, 2},
        {2, 2, 1, 2},
        {3, 0, 1, 2},
        {3, 2, 1, 2}}},
      {"free, columns",
       1,
       {},
       {0, 1, 2, 3},
       true,
       {{0, 0, 2, 1},
        {2, 0, 2, 1},
        {0, 1, 2, 1},
        {2, 1, 2, 1},
        {0, 2, 2, 1},
        {2, 2, 2, 1},
        {0, 3, 2, 1},
        {2, 3, 2, 1}}},
      {"fixed only, rows: not in the body",
       5,
       {0, 1, 2, 3},
       {},
       true,
       {{0, 0, 1, 2}, {0, 2, 1, 2}, {1, 0, 1, 2}, {1, 2, 1, 2}, {2, 0, 1, 2}, {3, 0, 1, 2}}},
      {"fixed only, columns: not in the body",
       5,
       {},
       {0, 1, 2, 3},
       true,
       {{0, 0, 2, 1}, {2, 0, 2, 1}, {0, 1, 2, 1}, {2, 1, 2, 1}, {0, 2, 2, 1}, {0, 3, 2, 1}}},
      {"a row joins across before its column joins down",
       1,
       {0},
       {0},
       true,
       {{0, 0, 1, 2}, {0, 2, 1, 2}, {2, 0, 2, 1}}},
      {"only the flagged row and column", 5, {1}, {3}, true, {{1, 0, 1, 2}, {1, 2, 1, 2}}},
      {"flagged body row under fixed only", 5, {3}, {}, true, {{3, 0, 1, 2}}},
      {"never", 0, {0, 1, 2, 3}, {0, 1, 2, 3}, true, {}},
      {"a mode that merges nothing", 6, {0, 1, 2, 3}, {0, 1, 2, 3}, true, {}},
      {"no flags", 1, {}, {}, true, {}},
      {"unequal texts, free", 1, {0, 1, 2, 3}, {0, 1, 2, 3}, false, {}},
      {"unequal texts, fixed only", 5, {0, 1, 2, 3}, {0, 1, 2, 3}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui::Grid g;
    FillAreas(g, c.equal);
    g.SetMergeCells(c.mode);
    for (int r : c.rows) g.SetMergeRow(r, true);
    for (int col : c.cols) g.SetMergeCol(col, true);
    EXPECT_EQ(ui::MergedSpans(g), c.spans);
  }
}

// A header as the report builders write it: the same text in both header
// rows of a column joins down, a group heading joins across, and the body
// below, with equal neighbours of its own, stays apart under mode 5.
TEST(GridMerge, ReportHeaderUnderFixedOnly) {
  ui::Grid g;
  g.SetRows(5);
  g.SetCols(6);
  g.SetFixedRows(2);
  g.SetFixedCols(1);
  const std::vector<std::string> head0 = {"序号",      "名   称",   "单 位",
                                          "其     中", "其     中", "其     中"};
  const std::vector<std::string> head1 = {"序号", "名   称", "单 位", "人工费", "材料费", "机械费"};
  g.SetRowTexts(0, head0);
  g.SetRowTexts(1, head1);
  g.SetRowTexts(2, std::vector<std::string>{"1", "土方", "m3", "5", "5", "5"});
  g.SetRowTexts(3, std::vector<std::string>{"1", "土方", "m3", "", "", ""});
  for (int c : {0, 1, 2}) g.SetMergeCol(c, true);
  g.SetMergeRow(0, true);
  g.SetMergeRow(2, true);
  g.SetMergeCells(5);
  // The fixed number column joins its equal body cells too.
  const std::vector<ui::CellSpan> header = {
      {0, 3, 1, 3}, {0, 0, 2, 1}, {2, 0, 2, 1}, {0, 1, 2, 1}, {0, 2, 2, 1}};
  EXPECT_EQ(ui::MergedSpans(g), header);
  g.SetMergeCells(1);  // free merging reaches the body too
  const std::vector<ui::CellSpan> free = {{0, 3, 1, 3}, {2, 3, 1, 3}, {0, 0, 2, 1}, {2, 0, 2, 1},
                                          {0, 1, 2, 1}, {2, 1, 2, 1}, {0, 2, 2, 1}, {2, 2, 2, 1}};
  EXPECT_EQ(ui::MergedSpans(g), free);
}

// A view works the spans out again only when changed texts may matter.
TEST(GridMerge, TextsMayChangeSpansOnlyInFlaggedRowsAndColumns) {
  ui::Grid g;
  g.SetRows(5);
  g.SetCols(4);
  g.SetFixedRows(1);
  g.SetMergeRow(0, true);
  g.SetMergeCol(2, true);
  struct Case {
    int mode, r1, c1, r2, c2;
    bool may;
  } cases[] = {
      {5, 0, 0, 0, 0, true},   // a flagged row
      {5, 3, 2, 3, 2, true},   // a flagged column
      {5, 3, 0, 4, 1, false},  // neither
      {5, 4, 3, 1, 0, true},   // corners in any order: the block holds column 2
      {0, 0, 0, 4, 3, false},  // a mode that merges nothing
      {1, 2, 3, 9, 9, false},  // clamped to the grid
  };
  for (const Case& c : cases) {
    g.SetMergeCells(c.mode);
    EXPECT_EQ(ui::TextsMayChangeSpans(g, c.r1, c.c1, c.r2, c.c2), c.may)
        << c.mode << " " << c.r1 << "," << c.c1 << " " << c.r2 << "," << c.c2;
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
