// Speed of the grid model on a sheet of the largest size the program meets.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/grid.h"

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

}  // namespace

BENCHMARK_MAIN();
