// The unit-price analysis tables on a generated bill priced from a copy of
// the shipped demonstration library: 附06 over 20 000 quota rows, and one
// 附15 item of 200 quota rows in each of its forms; the goal is at most
// 200 ms of CPU a build.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "bench_goals.h"
#include "common/mainsheet.h"
#include "common/modpubvar.h"
#include "platform/grid.h"
#include "platform/scripted_host.h"
#include "platform/vb.h"
#include "program_home.h"
#include "project/calc_driver.h"
#include "project/calc_screening.h"
#include "project/resource_catalogue.h"
#include "quota/library_cache.h"
#include "quota/quota_library.h"
#include "report/boq/item_reports.h"
#include "report/frmdywj.h"
#include "report/report_kit.h"
#include "shell/frmzhuct.h"

namespace {

namespace fs = std::filesystem;

fs::path Folder() {
  static const fs::path folder = RunFolder("qelmo_item_reports_bench");
  return folder;
}

struct Bill {
  ui::ScriptedHost host;
  std::unique_ptr<App> app;
};

// Items of `perItem` quota rows each, calculated.
std::unique_ptr<Bill> MakeBill(int quotaRows, int perItem) {
  auto bill = std::make_unique<Bill>();
  bill->app = std::make_unique<App>(bill->host);
  App& app = *bill->app;
  app.Libraries().SetFolder(ProgramHomeCopy(Folder() / "home"));
  Drglj(app);
  ResetProjectVariables(app.pub);
  ApplyStartupDefaults(app.pub);
  app.pub.ProjectKind = 3;
  app.pub.TaxRate = 3.41;
  std::vector<std::string> numbers;
  const quota::IndexedFile* data = nullptr;
  app.Libraries().Open(quota::Info(quota::Library::Budget).dataFile, data);
  for (const auto& line : data->Lines())
    if (vb::Val(line) > 10000) numbers.push_back(vb::CStr(vb::Val(line)));
  ui::Grid& g = app.MainSheet();
  g.SetCols(MainSheet::ColumnCount);
  g.SetRows(1 + quotaRows + quotaRows / perItem);
  int r = 1;
  for (int i = 0; i < quotaRows; ++i) {
    if (i % perItem == 0) {
      g.SetTextMatrix(r, MainSheet::ItemNo, std::to_string(i / perItem + 1) + ".");
      g.SetTextMatrix(r, MainSheet::Name, "分项");
      g.SetTextMatrix(r, MainSheet::Quantity, "100");
      g.SetTextMatrix(r, MainSheet::RowId, std::to_string(100 + r));
      g.SetTextMatrix(r, MainSheet::QuotaQuantity, "3322,1.1,1,1.05");
      ++r;
    }
    g.SetTextMatrix(r, MainSheet::Name, "  定额");
    g.SetTextMatrix(r, MainSheet::QuotaNo, numbers[static_cast<size_t>(i) % numbers.size()]);
    g.SetTextMatrix(r, MainSheet::Quantity, std::to_string(1 + i % 17) + ".5");
    g.SetTextMatrix(r, MainSheet::FeeCategory, "1  土方工程");
    g.SetTextMatrix(r, MainSheet::QuotaSource, "预算");
    g.SetTextMatrix(r, MainSheet::QuotaQuantity, "100");
    g.SetTextMatrix(r, MainSheet::RowId, std::to_string(100 + r));
    ++r;
  }
  for (int c = 0; c <= 35; ++c) {
    app.pub.FeeRateTable(c, 1) = 2;
    app.pub.FeeRateTable(c, 3) = 5;
  }
  calc::Ysdjsx(app);
  app.pub.ResourcesScreened = 1;
  calc::Gcxmjs(app);
  return bill;
}

// Runs `build` in the timing loop; its mean CPU time against the goal.
template <typename Build>
void Measure(benchmark::State& state, Build build, const std::string& what) {
  double cpu = 0;
  for (auto _ : state) {
    const double start = bench::CpuNow();
    benchmark::DoNotOptimize(build());
    cpu += bench::CpuNow() - start;
  }
  bench::Goal(state, "cpu_ms", cpu / static_cast<double>(state.iterations()) * 1e3, 200,
              what + ", CPU ms");
}

void BM_UnitPriceAnalysis06(benchmark::State& state) {
  auto bill = MakeBill(static_cast<int>(state.range(0)), 100);
  frmdywj& w = bill->app->Frmdywj();
  bill->app->pub.CurrentReportId = 26;
  Measure(
      state, [&] { return report::xd26bg(w); }, "附06 build, 20 000 quota rows");
  if (!bill->host.Messages().empty()) state.SkipWithError(bill->host.Messages()[0].prompt.c_str());
}
BENCHMARK(BM_UnitPriceAnalysis06)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_ItemAnalysis15(benchmark::State& state) {
  auto bill = MakeBill(400, 200);
  frmdywj& w = bill->app->Frmdywj();
  bill->app->pub.CurrentReportId = 42;
  const std::string entry = report::ItemEntryText(bill->app->MainSheet(), 1);
  w.Combo9.AddItem(entry);
  w.Combo9.SetText(entry);
  const char* variants[] = {"0   默认单价分析表", "1   变体单价分析表", "2   变体单价分析表"};
  w.Combo1.SetText(variants[state.range(0)]);
  Measure(
      state, [&] { return report::xd42bg1(w); },
      "附15 item of 200 quota rows, variant " + std::to_string(state.range(0)));
  if (!bill->host.Messages().empty()) state.SkipWithError(bill->host.Messages()[0].prompt.c_str());
}
BENCHMARK(BM_ItemAnalysis15)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithGoals(argc, argv, Folder());
}
