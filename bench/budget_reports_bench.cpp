// The budget tables that re-cost every quota row (03表, 3-1-1表) and the
// summary by cost type (01-1表), built on a realistic budget of 20 000 quota
// rows after F5; the goal is at most 200 ms of CPU time a build, and the table
// of goals ends the run.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench_goals.h"
#include "calculated_budget.h"

namespace {

namespace fs = std::filesystem;

fs::path Folder() {
  static const fs::path folder = RunFolder("qelmo_budget_reports_bench");
  return folder;
}

void BuildReport(benchmark::State& state, const char* builder, const std::string& goal) {
  App& app = *Calculated(Folder()).app;
  app.pub.ProjectKind = 1;
  TimeReportBuild(state, app, builder, goal + ", 20 000 quota rows");
}

void BM_Table03(benchmark::State& state) {
  BuildReport(state, "xd03bg", "03表");
}
void BM_Table3_1_1(benchmark::State& state) {
  BuildReport(state, "xd08bg", "3-1-1表");
}
void BM_Table01_1(benchmark::State& state) {
  BuildReport(state, "xd15bg", "01-1表");
}
BENCHMARK(BM_Table03)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Table3_1_1)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Table01_1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithGoals(argc, argv, Folder());
}
