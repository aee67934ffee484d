#include "report/report_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../platform/golden.h"
#include "platform/grid.h"
#include "platform/grid_dump.h"
#include "platform/grid_merge.h"
#include "report_table_fixture.h"

namespace {

// The whole table as its builder left it, header merges, hidden row and
// column, fonts, colours and alignments included.
TEST(ReportTable, DumpOfABuiltTableMatchesItsGoldenFile) {
  ui::Grid g;
  FillReportTableFixture(g);
  ExpectGolden("report_table_dump.txt", ui::DumpGrid(g));
}

struct Recorder : ui::GridObserver {
  int layouts = 0, cells = 0;
  void LayoutChanged() override { ++layouts; }
  void CellsChanged(int, int, int, int) override { ++cells; }
};

// After a reset the table dumps as a never-used table of the same shape,
// whatever the report before it set; the window's own settings stay.
TEST(ReportTable, ResetLeavesNothingOfTheLastReport) {
  ui::Grid used;
  FillReportTableFixture(used);
  used.SetMergeCells(1);  // as the report before may leave it
  used.SetFontSize(12);
  used.SetFontName("宋体");
  used.SetForeColor(0x202020);
  used.SetEditable(true);
  used.SetRowCol(4, 3);
  int moves = 0;
  used.AfterRowColChange.connect([&](int, int, int, int) { ++moves; });
  Recorder seen;
  used.SetObserver(&seen);
  report::ResetReportTable(used);
  used.SetObserver(nullptr);

  ui::Grid fresh;
  fresh.SetCols(9);
  fresh.SetRows(9);
  fresh.SetFixedRows(2);
  fresh.SetFixedCols(1);
  fresh.SetFontName("宋体");
  fresh.SetForeColor(0x202020);
  report::ResetReportTable(fresh);
  EXPECT_EQ(ui::DumpGrid(used), ui::DumpGrid(fresh));
  EXPECT_EQ(used.MergeCells(), report::kReportTableMergeMode);
  EXPECT_EQ(used.RowHeight(5), used.DefaultRowHeight());  // the hidden row shows again

  // What belongs to the window, not to a report.
  EXPECT_TRUE(used.Editable());
  EXPECT_EQ(used.Row(), 4);
  EXPECT_EQ(used.Col(), 3);
  EXPECT_EQ(moves, 0);
  EXPECT_EQ(seen.layouts, 1);  // told once
  EXPECT_EQ(seen.cells, 0);
}

// The next report merges by its own flags only: the body merging of a report
// that set mode 1 and flagged a column does not come back in the next one,
// whose header still merges without a mode of its own.
TEST(ReportTable, MergingOfOneReportDoesNotReachTheNext) {
  ui::Grid g;
  report::ResetReportTable(g);
  // The first report: free merging, column 2 flagged.
  g.SetCols(4);
  g.SetRows(5);
  g.SetFixedRows(1);
  g.SetFixedCols(1);
  g.SetMergeCells(1);
  g.SetMergeCol(2, true);
  g.SetMergeRow(3, true);

  // The second report sets the flags of its header and nothing else.
  report::ResetReportTable(g);
  g.SetFixedRows(2);
  const std::vector<std::vector<std::string>> rows = {{"序号", "名称", "数量", "数量"},
                                                      {"序号", "名称", "设计", "调整"},
                                                      {"1", "土方", "5", "5"},
                                                      {"2", "石方", "5", "5"},
                                                      {"3", "砂", "5", "5"}};
  for (int r = 0; r < 5; ++r) g.SetRowTexts(r, rows[static_cast<size_t>(r)]);
  g.SetMergeCol(0, true);
  g.SetMergeRow(0, true);
  const std::vector<ui::CellSpan> header = {{0, 2, 1, 2}, {0, 0, 2, 1}};
  EXPECT_EQ(ui::MergedSpans(g), header);
}

}  // namespace
