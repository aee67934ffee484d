// The switch to the project tree: the parents, then the whole switch of the
// main window's model, on two shapes of project: "even" (items of 5
// sections of 20 quota rows under one heading per 1 000) and "real"
// (realistic_budget.h: a 项 with over a thousand 目, 节 of 3 to 30 rows).
// The time per 10 000 quota rows shows whether they grow linearly; the
// growth exponent from 10 000 to 30 000 rows says it at once (linear: 1).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "bench_goals.h"
#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "common/project_tree.h"
#include "empty_project.h"
#include "platform/grid.h"
#include "platform/scripted_host.h"
#include "realistic_budget.h"

namespace {

enum Shape { kEven = 0, kReal = 1 };

// Items of 5 sections of 20 quota rows each, under one heading per 1 000.
void FillEven(ui::Grid& g, int quotaRows) {
  g.SetCols(MainSheet::ColumnCount);
  g.SetRows(1);
  int id = 100;
  auto add = [&](int col, const std::string& level, const std::string& name,
                 const std::string& quota) {
    const int r = g.Rows();
    g.SetRows(r + 1);
    if (col >= 0) g.SetTextMatrix(r, col, level);
    g.SetTextMatrix(r, MainSheet::Name, name);
    g.SetTextMatrix(r, MainSheet::QuotaNo, quota);
    g.SetTextMatrix(r, MainSheet::Quantity, "125.5");
    g.SetTextMatrix(r, MainSheet::Unit, "m3");
    g.SetTextMatrix(r, MainSheet::RowId, std::to_string(++id));
  };
  for (int q = 0; q < quotaRows; ++q) {
    if (q % 1000 == 0) add(-1, "", "第" + std::to_string(q / 1000 + 1) + "部分", "");
    if (q % 100 == 0) add(MainSheet::PartNo, "第" + std::to_string(q / 100 + 1) + "项", "工程", "");
    if (q % 20 == 0) add(MainSheet::SectionNo, std::to_string(q / 20 + 1), "小节", "");
    add(-1, "", "  定额子目", std::to_string(10001 + q % 500));
  }
}

std::unique_ptr<App> MakeProject(ui::ScriptedHost& host, int quotaRows, int shape) {
  auto app = EmptyProject(host);
  app->pub.ProjectKind = 1;
  if (shape == kReal) {
    const realistic::Template t = realistic::ReadTemplate(
        *app, std::filesystem::path(QELMO_BUILT_HOME) / "示例文件夹" / "示例预算.qel");
    realistic::Fill(*app, t, quotaRows);
  } else {
    FillEven(app->MainSheet(), quotaRows);
  }
  return app;
}

const char* ShapeName(int shape) {
  return shape == kReal ? "real" : "even";
}

std::map<std::string, std::map<int, double>> perRun;  // ms by benchmark and quota rows

template <typename Step>
void Time(benchmark::State& state, const std::string& name, Step step) {
  double ms = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    step();
    ms +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  const int quotaRows = static_cast<int>(state.range(0));
  ms /= static_cast<double>(state.iterations());
  state.counters["ms_per_10000_rows"] = ms * 10000.0 / quotaRows;
  perRun[name + ShapeName(static_cast<int>(state.range(1)))][quotaRows] = ms;
}

void BM_TreeParents(benchmark::State& state) {
  ui::ScriptedHost host;
  auto app = MakeProject(host, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  Time(state, "parents_",
       [&] { benchmark::DoNotOptimize(shell::ComputeTreeParents(app->MainSheet(), 1, 0)); });
  state.counters["rows"] = app->MainSheet().Rows() - 1;
}
BENCHMARK(BM_TreeParents)
    ->ArgsProduct({{10000, 20000, 30000}, {kEven, kReal}})
    ->Unit(benchmark::kMillisecond);

void BM_SwitchToTree(benchmark::State& state) {
  ui::ScriptedHost host;
  auto app = MakeProject(host, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  frmzhuct& f = app->Frmzhuct();
  Time(state, "switch_", [&] {
    f.cdszbghh.SetChecked(true);
    f.cdszbghh.Click();
    benchmark::DoNotOptimize(f.TreeView4.Count());
  });
  state.counters["nodes"] = f.TreeView4.Count();
}
BENCHMARK(BM_SwitchToTree)
    ->ArgsProduct({{10000, 20000, 30000}, {kEven, kReal}})
    ->Unit(benchmark::kMillisecond);

// t30 / t10 = 3^exponent.
void BM_Growth(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(perRun.size());
  for (const auto& [name, byRows] : perRun)
    if (byRows.count(10000) && byRows.count(30000))
      state.counters[name + "_exponent"] =
          std::log(byRows.at(30000) / byRows.at(10000)) / std::log(3.0);
}
BENCHMARK(BM_Growth)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunAndJudge(argc, argv);
}
