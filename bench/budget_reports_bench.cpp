// The budget tables that re-cost every quota row (03表, 3-1-1表) and the
// summary by cost type (01-1表), built on a realistic budget of 20 000 quota
// rows after F5; the goal is at most 200 ms a build.

#include <benchmark/benchmark.h>

#include "calculated_budget.h"
#include "report/frmdywj.h"
#include "report/report_procedures.h"

namespace {

void BuildReport(benchmark::State& state, const char* builder) {
  App& app = *Calculated("qelmo_budget_reports_bench").app;
  app.pub.ProjectKind = 1;
  frmdywj& w = app.Frmdywj();
  const auto* build = app.ReportProcs().FindBuilder(builder);
  if (!build) {
    state.SkipWithError("not registered");
    return;
  }
  bool ok = true;
  for (auto _ : state) ok = (*build)(w) && ok;
  if (!ok) state.SkipWithError("the build failed");
  state.counters["rows"] = w.VSFlexGrid1.grid.Rows();
}

void BM_Table03(benchmark::State& state) {
  BuildReport(state, "xd03bg");
}
void BM_Table3_1_1(benchmark::State& state) {
  BuildReport(state, "xd08bg");
}
void BM_Table01_1(benchmark::State& state) {
  BuildReport(state, "xd15bg");
}
BENCHMARK(BM_Table03)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Table3_1_1)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Table01_1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
