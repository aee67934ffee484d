// The raw-data check sheet of a 20 000-row project: the calls made, resolved
// per cell and written as .xlsx.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "bench_goals.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/workbook.h"
#include "sheet/raw_data.h"

namespace {

// A budget of sections, each with nine quota rows, `rows` rows in all.
void FillProject(ui::Grid& g, int rows) {
  g.SetCols(MainSheet::ColumnCount);
  g.SetRows(rows + 1);
  g.SetTextMatrix(0, MainSheet::Name, "项目名称");
  for (int r = 1; r <= rows; ++r) {
    if (r % 10 == 1) {
      g.SetTextMatrix(r, MainSheet::SectionNo, std::to_string(r / 10 + 1));
      g.SetTextMatrix(r, MainSheet::Name, "土方开挖");
      g.SetTextMatrix(r, MainSheet::Unit, "m3");
      g.SetTextMatrix(r, MainSheet::Quantity, "1200");
    } else {
      g.SetTextMatrix(r, MainSheet::Name, "人工挖土方 一、二类土");
      g.SetTextMatrix(r, MainSheet::QuotaNo, std::to_string(10001 + r % 50));
      g.SetTextMatrix(r, MainSheet::Unit, "100m3");
      g.SetTextMatrix(r, MainSheet::Quantity, "12.5");
      g.SetTextMatrix(r, MainSheet::FeeCategory, "1");
      g.SetTextMatrix(r, MainSheet::AdjustState, std::to_string(r % 3));
      g.SetTextMatrix(r, MainSheet::QuotaSource, "预算");
    }
    g.SetTextMatrix(r, MainSheet::RowId, std::to_string(100 + r));
  }
}

void BM_CheckSheetCalls(benchmark::State& state) {
  ui::Grid g;
  FillProject(g, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    xls::Workbook book;
    sheet::WriteCheckSheet(book.Worksheets(1), g, 1, "示例工程", "全部");
    benchmark::DoNotOptimize(book.Worksheets(1).Resolve().cells.size());
  }
}
BENCHMARK(BM_CheckSheetCalls)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_CheckSheetFile(benchmark::State& state) {
  ui::Grid g;
  FillProject(g, static_cast<int>(state.range(0)));
  const auto file = std::filesystem::temp_directory_path() /
                    ("qelmo-check-sheet-bench-" + std::to_string(std::random_device{}()) + ".xlsx");
  for (auto _ : state) {
    xls::Workbook book;
    sheet::WriteCheckSheet(book.Worksheets(1), g, 1, "示例工程", "全部");
    if (!xls::WriteXlsx(book, file.string())) state.SkipWithError("write failed");
  }
  std::filesystem::remove(file);
}
BENCHMARK(BM_CheckSheetFile)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunAndJudge(argc, argv);
}
