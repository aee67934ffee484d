// The project calculation and the resource screening on generated projects
// of 5 000, 10 000 and 20 000 quota rows priced from the shipped
// demonstration library; the time per 10 000 rows shows whether they grow
// linearly. Then F5 as the person meets it: the first calculation after the
// open command, screening included, on realistic budgets (realistic_budget.h)
// of 10 000 to 30 000 quota rows; its goal, at most 20 ms per 10 000 quota
// rows, has a "_met" counter and the table at the end, and the run fails
// when it is not met. Its time is the thread's CPU time on the processor
// that reads memory fastest, which other work on a shared machine inflates
// less.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_goals.h"
#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "common/modpubvar.h"
#include "generated_project.h"
#include "platform/grid.h"
#include "platform/scripted_host.h"
#include "program_home.h"
#include "project/calc_driver.h"
#include "project/calc_screening.h"
#include "project/resource_catalogue.h"
#include "realistic_budget.h"

namespace {

using bench::CpuNow;
using bench::Goal;

constexpr int kRowsPerSection = 100;

using Project = GeneratedProject;

// Sections of 100 quota rows; the quota numbers cycle through the budget library.
std::unique_ptr<Project> MakeProject(int quotaRows) {
  auto project = NewProject(QELMO_BUILT_HOME);
  App& app = *project->app;
  app.pub.UnitPriceDecimals = 2;
  app.pub.AmountDecimals = 2;
  app.pub.NewFeeRate = 1;
  app.pub.ProfitRate = 7;
  app.pub.TaxRate = 3.41;
  const std::vector<std::string> numbers = BudgetQuotaNumbers(app);
  ui::Grid& g = app.MainSheet();
  g.SetCols(MainSheet::ColumnCount);
  g.SetRows(1 + quotaRows + quotaRows / kRowsPerSection);
  int r = 1;
  for (int i = 0; i < quotaRows; ++i) {
    if (i % kRowsPerSection == 0) {
      g.SetTextMatrix(r, MainSheet::SectionNo, std::to_string(i / kRowsPerSection + 1));
      g.SetTextMatrix(r, MainSheet::QuotaQuantity, i % 300 == 0 ? "3322,1.1,1,1.05" : "");
      ++r;
    }
    WriteQuotaRow(g, r, numbers, i);
    ++r;
  }
  for (int c = 0; c <= 35; ++c) {
    app.pub.FeeRateTable(c, 1) = 2;
    app.pub.FeeRateTable(c, 2) = 3;
    app.pub.FeeRateTable(c, 3) = 5;
  }
  // The first screening loads every composition into the sheet.
  calc::Ysdjsx(app);
  return project;
}

// Runs `step` once per iteration and reports its mean time per 10 000
// quota rows in milliseconds.
template <typename Step>
void TimePerTenThousandRows(benchmark::State& state, Step step) {
  double ms = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    step();
    ms +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["ms_per_10000_rows"] = benchmark::Counter(
      ms * 10000.0 / static_cast<double>(state.range(0)), benchmark::Counter::kAvgIterations);
}

void BM_ProjectCalculation(benchmark::State& state) {
  auto project = MakeProject(static_cast<int>(state.range(0)));
  TimePerTenThousandRows(state, [&] {
    project->app->pub.ResourcesScreened = 1;
    calc::Gcxmjs(*project->app);
  });
  // A run that stopped with a message measured nothing worth reporting.
  if (!project->host.Messages().empty())
    state.SkipWithError(project->host.Messages()[0].prompt.c_str());
}
BENCHMARK(BM_ProjectCalculation)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_ResourceScreening(benchmark::State& state) {
  auto project = MakeProject(static_cast<int>(state.range(0)));
  TimePerTenThousandRows(state, [&] {
    project->app->pub.ResourcesScreened = 0;
    calc::Ysdjsx(*project->app);
  });
}
BENCHMARK(BM_ResourceScreening)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

namespace fs = std::filesystem;

fs::path Folder() {
  static const fs::path folder = RunFolder("qelmo_calc_bench");
  return folder;
}

void BM_FirstF5(benchmark::State& state) {
  const int quotaRows = static_cast<int>(state.range(0));
  const fs::path home = ProgramHomeCopy(Folder() / "home");
  const fs::path path = realistic::Write(home / "示例文件夹" / "示例预算.qel", Folder(), quotaRows);
  ui::ScriptedHost host;
  App app(host);
  app.Libraries().SetFolder(home);
  ApplyStartupDefaults(app.pub);
  ResetProjectVariables(app.pub);
  frmzhuct& main = app.Frmzhuct();
  main.Settings = platform::SettingsStore(Folder() / "settings");
  double cpu = 0;
  for (auto _ : state) {
    state.PauseTiming();
    app.pub.ProjectModified = 0;
    host.QueueOpenFile(path.string());  // the budget chosen in the open dialog
    main.Subdkwj();
    state.ResumeTiming();
    const double start = CpuNow();
    main.gcjs.UserClick();
    cpu += CpuNow() - start;
  }
  if (!host.Messages().empty() || !host.ScriptErrors().empty())
    state.SkipWithError("the calculation asked or failed");
  if (app.pub.ResourcesScreened == 0) state.SkipWithError("the resources were not screened");
  const double msPer10k = cpu / static_cast<double>(state.iterations()) * 1e3 * 10000 / quotaRows;
  Goal(state, "cpu_ms_per_10000_rows", msPer10k, 20,
       "first F5 after open, CPU ms per 10 000 quota rows, " + std::to_string(quotaRows) + " rows");
}
BENCHMARK(BM_FirstF5)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(30000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The goal is a time: judged on one processor, not on a mix of them.
  const bench::CpuChoice cpu = bench::PinToFastestCpu();
  const int status = bench::RunWithGoals(argc, argv, Folder());
  bench::PrintCpuChoice(cpu);
  return status;
}
