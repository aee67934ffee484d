// 12表 on a realistic budget of 20 000 quota rows after F5: the item list
// alone, and choosing the report (the list and the first item's page); the
// goal is at most 200 ms a build.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "common/app.h"
#include "bench_goals.h"
#include "platform/scripted_host.h"
#include "program_home.h"
#include "calculated_budget.h"
#include "report/budget/unit_price_table.h"
#include "report/frmdywj.h"
#include "report/report_catalogue.h"

namespace {

namespace fs = std::filesystem;
using bench::CpuNow;
using bench::Goal;

fs::path Folder() {
  static const fs::path folder = RunFolder("qelmo_unit_price_bench");
  return folder;
}

void BM_ItemList(benchmark::State& state) {
  App& app = *Calculated(Folder()).app;
  size_t items = 0;
  double cpu = 0;
  for (auto _ : state) {
    const double start = CpuNow();
    items = report::UnitPriceItemRows(app.MainSheet()).size();
    cpu += CpuNow() - start;
  }
  state.counters["items"] = static_cast<double>(items);
  Goal(state, "cpu_ms", cpu * 1000 / static_cast<double>(state.iterations()), 200,
       "12表 item list, 20 000 quota rows");
}

void BM_ChooseReport(benchmark::State& state) {
  App& app = *Calculated(Folder()).app;
  app.pub.ProjectKind = 1;
  app.pub.CurrentReportId = 12;
  frmdywj& w = app.Frmdywj();
  w.Combo1.Clear();
  for (const std::string& v : report::ReportVariantList(12)) w.Combo1.AddItem(v);
  w.Combo1.SetText(w.Combo1.List(0));
  bool ok = true;
  double cpu = 0;
  for (auto _ : state) {
    const double start = CpuNow();
    ok = report::xd12bg(w) && ok;
    cpu += CpuNow() - start;
  }
  if (!ok) state.SkipWithError("the build failed");
  state.counters["items"] = w.Combo9.ListCount();
  Goal(state, "cpu_ms", cpu * 1000 / static_cast<double>(state.iterations()), 200,
       "12表 chosen, 20 000 quota rows");
}

BENCHMARK(BM_ItemList)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ChooseReport)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithGoals(argc, argv, Folder());
}
