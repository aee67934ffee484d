// 02表, which walks every quota row and breaks down its mixes and machine
// shifts, on a realistic budget of 20 000 quota rows after F5; the goal is
// at most 200 ms a build. 07表 reads the price tables only, for comparison.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench_goals.h"
#include "calculated_budget.h"

namespace {

std::filesystem::path Folder() {
  static const std::filesystem::path folder = RunFolder("qelmo_resource_reports_bench");
  return folder;
}

void BuildReport(benchmark::State& state, const char* builder, const std::string& goal) {
  TimeReportBuild(state, *Calculated(Folder(), true).app, builder, goal);
}

void BM_Table02(benchmark::State& state) {
  BuildReport(state, "xd02bg", "02表, 20 000 quota rows");
}
void BM_Table07(benchmark::State& state) {
  BuildReport(state, "xd07bg", "07表, 20 000 quota rows");
}
BENCHMARK(BM_Table02)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Table07)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithGoals(argc, argv, Folder());
}
