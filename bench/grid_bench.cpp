// Speed of the grid model on a sheet of the largest size the program meets.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_goals.h"
#include "platform/grid.h"
#include "platform/grid_dump.h"
#include "platform/grid_merge.h"

namespace {

constexpr int kRows = 100000;
constexpr int kCols = 31;

void Fill(ui::Grid& grid) {
  grid.SetCols(kCols);
  grid.SetRows(kRows + 1);
  grid.SetFixedRows(1);
  for (int r = 1; r <= kRows; ++r)
    for (int c = 0; c < kCols; ++c)
      grid.SetTextMatrix(r, c, c == 3 ? "  挖掘机挖装土方 一二类土" : std::to_string(r * 31 + c));
}

void BM_FillSheet(benchmark::State& state) {
  for (auto _ : state) {
    ui::Grid grid;
    Fill(grid);
    benchmark::DoNotOptimize(grid.TextMatrix(kRows, kCols - 1));
  }
}
BENCHMARK(BM_FillSheet)->Unit(benchmark::kMillisecond);

void BM_InsertRemoveMiddle(benchmark::State& state) {
  ui::Grid grid;
  Fill(grid);
  for (auto _ : state) {
    grid.AddItem("a\tb\tc", kRows / 2);
    grid.RemoveItem(kRows / 2);
  }
}
BENCHMARK(BM_InsertRemoveMiddle)->Unit(benchmark::kMicrosecond);

void BM_MoveRowAcross(benchmark::State& state) {
  ui::Grid grid;
  Fill(grid);
  for (auto _ : state) {
    grid.RowPosition(1, kRows);
    grid.RowPosition(kRows, 1);
  }
}
BENCHMARK(BM_MoveRowAcross)->Unit(benchmark::kMicrosecond);

void BM_ScanColumn(benchmark::State& state) {
  ui::Grid grid;
  Fill(grid);
  for (auto _ : state) {
    size_t total = 0;
    for (int r = 1; r < grid.Rows(); ++r) total += grid.TextMatrix(r, 4).size();
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_ScanColumn)->Unit(benchmark::kMillisecond);

// Level colours as a project read gives them: every row coloured whole, a
// few cells with their own back colour, then every cell's colour read back.
void BM_ColourWholeRows(benchmark::State& state) {
  ui::Grid grid;
  Fill(grid);
  for (auto _ : state) {
    for (int r = 1; r <= kRows; ++r) grid.SetCellForeColor(r, 0, r, kCols - 1, 0x800000 + r % 3);
    for (int r = 1; r <= kRows; r += 50) grid.SetCellBackColor(r, 6, 0xC0FFC0);
    long total = 0;
    for (int r = 1; r <= kRows; ++r) total += grid.CellForeColor(r, r % kCols);
    benchmark::DoNotOptimize(total);
    state.PauseTiming();
    grid.ClearFormats();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ColourWholeRows)->Unit(benchmark::kMillisecond);

// Merged cells of a report-sized header over the whole sheet: the header
// rows and columns flagged, the fixed cells merging (mode 5), or every cell
// (mode 1) with three body columns flagged.
void BM_MergedSpans(benchmark::State& state) {
  ui::Grid grid;
  Fill(grid);
  grid.SetFixedCols(1);
  for (int c = 0; c < kCols; ++c) grid.SetTextMatrix(0, c, c < 4 ? "序号" : "其  中");
  grid.SetMergeRow(0, true);
  for (int c : {0, 3, 5, 8}) grid.SetMergeCol(c, true);
  grid.SetMergeCells(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ui::MergedSpans(grid).size());
}
BENCHMARK(BM_MergedSpans)->Arg(5)->Arg(1)->Unit(benchmark::kMillisecond);

// The text dump of the whole sheet, as report tests take it.
void BM_DumpSheet(benchmark::State& state) {
  ui::Grid grid;
  Fill(grid);
  for (int r = 1; r <= kRows; r += 7) grid.SetCellForeColor(r, 0, r, kCols - 1, 0x800000);
  for (int r = 1; r <= kRows; r += 50) grid.SetCellBackColor(r, 6, 0xC0FFC0);
  for (auto _ : state) benchmark::DoNotOptimize(ui::DumpGrid(grid).size());
}
BENCHMARK(BM_DumpSheet)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunAndJudge(argc, argv);
}
