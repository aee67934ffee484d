// 02表, which walks every quota row and breaks down its mixes and machine
// shifts, on a realistic budget of 20 000 quota rows after F5; the goal is
// at most 200 ms a build. 07表 reads the price tables only, for comparison.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/app.h"
#include "bench_goals.h"
#include "platform/scripted_host.h"
#include "platform/settings.h"
#include "program_home.h"
#include "project/resource_catalogue.h"
#include "quota/library_cache.h"
#include "realistic_budget.h"
#include "report/frmdywj.h"
#include "report/report_procedures.h"
#include "shell/frmzhuct.h"

namespace {

namespace fs = std::filesystem;

struct Budget {
  ui::ScriptedHost host;
  std::unique_ptr<App> app;
};

// One calculated budget for every build.
Budget& Calculated() {
  static Budget b;
  if (b.app) return b;
  const fs::path folder =
      fs::temp_directory_path() / ("qelmo_resource_reports_bench_" + std::to_string(::getpid()));
  const fs::path home = ProgramHomeCopy(folder / "home");
  const fs::path path = realistic::Write(home / "示例文件夹" / "示例预算.qel", folder, 20000);
  b.app = std::make_unique<App>(b.host);
  App& app = *b.app;
  app.Libraries().SetFolder(home);
  ApplyStartupDefaults(app.pub);
  ResetProjectVariables(app.pub);
  // The resource catalogue, as the program loads it at start.
  Drglj(app);
  frmzhuct& main = app.Frmzhuct();
  main.Settings = platform::SettingsStore(folder / "settings");
  b.host.QueueOpenFile(path.string());
  main.Subdkwj();
  main.gcjs.UserClick();
  return b;
}

void BuildReport(benchmark::State& state, const char* builder, const std::string& goal) {
  App& app = *Calculated().app;
  frmdywj& w = app.Frmdywj();
  const auto* build = app.ReportProcs().FindBuilder(builder);
  if (!build) {
    state.SkipWithError("not registered");
    return;
  }
  bool ok = true;
  double cpu = 0;
  for (auto _ : state) {
    const double start = bench::CpuNow();
    ok = (*build)(w) && ok;
    cpu += bench::CpuNow() - start;
  }
  if (!ok) state.SkipWithError("the build failed");
  state.counters["rows"] = w.VSFlexGrid1.grid.Rows();
  bench::Goal(state, "cpu_ms", cpu * 1000 / static_cast<double>(state.iterations()), 200, goal);
}

void BM_Table02(benchmark::State& state) {
  BuildReport(state, "xd02bg", "02表 on 20 000 quota rows (ms)");
}
void BM_Table07(benchmark::State& state) {
  BuildReport(state, "xd07bg", "07表 (ms)");
}
BENCHMARK(BM_Table02)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Table07)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  bench::PrintGoals();
  return 0;
}
