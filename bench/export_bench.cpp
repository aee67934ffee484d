// 到Excel of 附04, the raw-data table of a 20 000-row project: the exporter's
// calls, resolved per cell, and the written .xlsx.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "bench_goals.h"
#include "common/app.h"
#include "platform/grid.h"
#include "platform/scripted_host.h"
#include "platform/workbook.h"
#include "report/export/exporters.h"
#include "report/frmdywj.h"

namespace {

// 附04's table: a heading row and one row per main sheet row, ten columns.
void FillTable(ui::Grid& g, int rows) {
  g.SetCols(10);
  g.SetRows(rows + 1);
  const char* head[] = {"项", "目", "节", "名称", "定额", "单位", "数量", "取费", "序号", "备注"};
  for (int c = 0; c < 10; ++c) g.SetTextMatrix(0, c, head[c]);
  for (int r = 1; r <= rows; ++r) {
    g.SetTextMatrix(r, 3, "人工挖土方 一、二类土");
    g.SetTextMatrix(r, 4, std::to_string(10001 + r % 50));
    g.SetTextMatrix(r, 5, "100m3");
    g.SetTextMatrix(r, 6, "1,212.50");
    g.SetTextMatrix(r, 7, "1");
    g.SetTextMatrix(r, 8, std::to_string(r));
  }
}

struct Window {
  ui::ScriptedHost host;
  App app{host};
  frmdywj& w = app.NewFrmdywj();
  explicit Window(int rows) {
    host.Load(w);
    app.pub.CurrentReportId = 24;
    FillTable(w.VSFlexGrid1.grid, rows);
  }
};

void BM_ExportRawDataTable(benchmark::State& state) {
  Window win(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    xls::Workbook book;
    if (!report::xl::Dexcel80(win.w, book)) state.SkipWithError("export failed");
    benchmark::DoNotOptimize(book.Resolve().size());
  }
}
BENCHMARK(BM_ExportRawDataTable)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_ExportRawDataTableFile(benchmark::State& state) {
  Window win(static_cast<int>(state.range(0)));
  const auto file = std::filesystem::temp_directory_path() /
                    ("qelmo-export-bench-" + std::to_string(std::random_device{}()) + ".xlsx");
  for (auto _ : state) {
    xls::Workbook book;
    if (!report::xl::Dexcel80(win.w, book)) state.SkipWithError("export failed");
    if (!xls::WriteXlsx(book, file.string()).ok) state.SkipWithError("write failed");
  }
  std::filesystem::remove(file);
}
BENCHMARK(BM_ExportRawDataTableFile)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunAndJudge(argc, argv);
}
