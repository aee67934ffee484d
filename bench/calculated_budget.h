#pragma once
// A realistic budget of 20 000 quota rows, opened in a program of the
// benchmark's own and calculated with F5 once, for the report builds.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "common/app.h"
#include "bench_goals.h"
#include "platform/scripted_host.h"
#include "realistic_budget.h"
#include "report/frmdywj.h"
#include "report/report_procedures.h"

struct CalculatedBudget {
  ui::ScriptedHost host;
  std::unique_ptr<App> app;
};

// Made in `folder` on the first call; with `catalogue` the resource
// catalogue is loaded first, as the program does at start.
inline CalculatedBudget& Calculated(const std::filesystem::path& folder, bool catalogue = false) {
  static CalculatedBudget b;
  if (b.app) return b;
  b.app = std::make_unique<App>(b.host);
  realistic::OpenCalculated(*b.app, b.host, folder, 20000, catalogue);
  return b;
}

// Runs the registered report builder `builder` of `app` in the timing loop
// and sets the goal (200 ms of CPU a build) on its mean.
inline void TimeReportBuild(benchmark::State& state, App& app, const char* builder,
                            const std::string& goal) {
  frmdywj& w = app.Frmdywj();
  const auto* build = app.ReportProcs().FindBuilder(builder);
  if (!build) {
    state.SkipWithError("not registered");
    return;
  }
  bool ok = true;
  const double ms = bench::MeanCpuMs(state, [&] { ok = (*build)(w) && ok; });
  if (!ok) {
    state.SkipWithError("the build failed");
    return;
  }
  state.counters["rows"] = w.VSFlexGrid1.grid.Rows();
  bench::Goal(state, "cpu_ms", ms, 200, goal);
}
