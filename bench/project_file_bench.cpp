// Writing and reading a large project: 20 000 quota rows with plausible
// texts in all 31 columns.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_goals.h"
#include "common/app.h"
#include "common/mainsheet.h"
#include "empty_project.h"
#include "platform/grid.h"
#include "platform/scripted_host.h"
#include "project/project_file.h"

namespace {

constexpr int kRows = 20000;

void FillRows(App& app) {
  auto& g = app.MainSheet();
  g.SetRows(kRows + 1);
  for (int r = 1; r <= kRows; ++r) {
    const std::string n = std::to_string(r);
    const std::string cells[MainSheet::ColumnCount] = {"",
                                                       "",
                                                       "",
                                                       "  人工挖土方 三类土 " + n,
                                                       std::to_string(10001 + r % 900),
                                                       "100m3",
                                                       std::to_string(r % 97) + ".25",
                                                       std::to_string(1 + r % 7),
                                                       n,
                                                       std::to_string(80 + r),
                                                       "1",
                                                       "预算",
                                                       "2.5",
                                                       "3",
                                                       "6.5",
                                                       std::to_string(r * 13) + ".46",
                                                       "1234.56",
                                                       "",
                                                       "1",
                                                       "人工×1.1",
                                                       "=12.5*2",
                                                       "215→216",
                                                       "10002+10003",
                                                       "1,37.5;215,0.3",
                                                       "",
                                                       "备注" + n,
                                                       "1.5|2|3",
                                                       "",
                                                       "",
                                                       "",
                                                       ""};
    for (int c = 0; c < MainSheet::ColumnCount; ++c) {
      g.SetTextMatrix(r, c, cells[c]);
    }
  }
}

void BM_WriteProject(benchmark::State& state) {
  ui::ScriptedHost host;
  auto app = EmptyProject(host);
  FillRows(*app);
  std::vector<std::string> lines;
  for (auto _ : state) {
    projectfile::WriteLines(*app, lines);
    benchmark::DoNotOptimize(lines.data());
  }
  state.counters["rows/s"] =
      benchmark::Counter(static_cast<double>(kRows), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_WriteProject)->Unit(benchmark::kMillisecond);

void BM_ReadProject(benchmark::State& state) {
  ui::ScriptedHost host;
  auto source = EmptyProject(host);
  FillRows(*source);
  std::vector<std::string> lines;
  projectfile::WriteLines(*source, lines);
  for (auto _ : state) {
    state.PauseTiming();
    auto app = EmptyProject(host);
    state.ResumeTiming();
    const projectfile::ReadResult r = projectfile::ReadLines(*app, lines, {});
    if (!r.ok()) state.SkipWithError(r.message.c_str());
  }
  state.counters["rows/s"] =
      benchmark::Counter(static_cast<double>(kRows), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ReadProject)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunAndJudge(argc, argv);
}
