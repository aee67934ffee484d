// The resource tables that tally every quota row of the project (附21 主要
// 材料需求数量及单价, 附22 主要工料机用量分析表, 附23 工料机用量费用汇总表),
// built on a realistic budget of 20 000 quota rows after F5; the goal is at
// most 200 ms of CPU a build.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "common/app.h"
#include "bench_goals.h"
#include "calculated_budget.h"
#include "platform/scripted_host.h"
#include "program_home.h"
#include "report/frmdywj.h"
#include "report/report_procedures.h"

namespace {

namespace fs = std::filesystem;

constexpr int kQuotaRows = 20000;

fs::path Folder() {
  static const fs::path folder = RunFolder("qelmo_analysis_reports_bench");
  return folder;
}

// One calculated budget for every build; 附22 lists 乙类工 and a dozer.
CalculatedBudget& Listed() {
  CalculatedBudget& b = Calculated(Folder());
  b.app->pub.MainMaterialsList = "2";
  b.app->pub.MainMachinesList = "1012";
  return b;
}

void BuildReport(benchmark::State& state, int id, const char* builder, const char* what) {
  CalculatedBudget& b = Listed();
  b.app->pub.CurrentReportId = static_cast<int16_t>(id);
  TimeReportBuild(state, *b.app, builder,
                  std::string(what) + ", CPU ms, " + std::to_string(kQuotaRows) + " quota rows");
  if (!b.host.Messages().empty()) state.SkipWithError("the build failed");
}

void BM_MainMaterials21(benchmark::State& state) {
  BuildReport(state, 51, "xd51bg", "附21 build");
}
// The list of main resources and the first one's table.
void BM_ResourceUsage22(benchmark::State& state) {
  BuildReport(state, 52, "xd52bg", "附22 build");
}
void BM_ResourceSummary23(benchmark::State& state) {
  BuildReport(state, 53, "xd53bg", "附23 build");
}
BENCHMARK(BM_MainMaterials21)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ResourceUsage22)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ResourceSummary23)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithGoals(argc, argv, Folder());
}
