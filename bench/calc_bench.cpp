// The project calculation and the resource screening on a generated project
// of 20 000 quota rows priced from the shipped demonstration library.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "common/app.h"
#include "common/mainsheet.h"
#include "common/modpubvar.h"
#include "platform/grid.h"
#include "platform/scripted_host.h"
#include "platform/vb.h"
#include "project/calc_driver.h"
#include "project/calc_screening.h"
#include "project/resource_catalogue.h"
#include "quota/library_cache.h"
#include "quota/quota_library.h"

namespace {

constexpr int kQuotaRows = 20000;
constexpr int kRowsPerSection = 100;

struct Project {
  ui::ScriptedHost host;
  std::unique_ptr<App> app;
};

// 200 sections of 100 quota rows; the quota numbers cycle through the budget library.
std::unique_ptr<Project> MakeProject() {
  auto project = std::make_unique<Project>();
  project->app = std::make_unique<App>(project->host);
  App& app = *project->app;
  app.Libraries().SetFolder(QELMO_BUILT_HOME);
  Drglj(app);
  ResetProjectVariables(app.pub);
  ApplyStartupDefaults(app.pub);
  app.pub.UnitPriceDecimals = 2;
  app.pub.AmountDecimals = 2;
  app.pub.NewFeeRate = 1;
  app.pub.ProfitRate = 7;
  app.pub.TaxRate = 3.41;
  std::vector<std::string> numbers;
  const quota::IndexedFile* data = nullptr;
  app.Libraries().Open(quota::Info(quota::Library::Budget).dataFile, data);
  for (const auto& line : data->Lines()) {
    if (vb::Val(line) > 10000) numbers.push_back(vb::CStr(vb::Val(line)));
  }
  ui::Grid& g = app.MainSheet();
  g.SetCols(MainSheet::ColumnCount);
  g.SetRows(1 + kQuotaRows + kQuotaRows / kRowsPerSection);
  int r = 1;
  for (int i = 0; i < kQuotaRows; ++i) {
    if (i % kRowsPerSection == 0) {
      g.SetTextMatrix(r, MainSheet::SectionNo, std::to_string(i / kRowsPerSection + 1));
      g.SetTextMatrix(r, MainSheet::QuotaQuantity, i % 300 == 0 ? "3322,1.1,1,1.05" : "");
      ++r;
    }
    g.SetTextMatrix(r, MainSheet::Name, "  定额");
    g.SetTextMatrix(r, MainSheet::QuotaNo, numbers[static_cast<size_t>(i) % numbers.size()]);
    g.SetTextMatrix(r, MainSheet::Quantity, std::to_string(1 + i % 17) + ".5");
    g.SetTextMatrix(r, MainSheet::FeeCategory, "1  土方工程");
    g.SetTextMatrix(r, MainSheet::QuotaSource, "预算");
    g.SetTextMatrix(r, MainSheet::QuotaQuantity, "100");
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

void PerTenThousandRows(benchmark::State& state) {
  state.counters["s_per_10000_rows"] =
      benchmark::Counter(kQuotaRows / 10000.0, benchmark::Counter::kIsIterationInvariantRate |
                                                   benchmark::Counter::kInvert);
}

void BM_ProjectCalculation(benchmark::State& state) {
  auto project = MakeProject();
  for (auto _ : state) {
    project->app->pub.ResourcesScreened = 1;
    calc::Gcxmjs(*project->app);
  }
  // A run that stopped with a message measured nothing worth reporting.
  if (!project->host.Messages().empty())
    state.SkipWithError(project->host.Messages()[0].prompt.c_str());
  PerTenThousandRows(state);
}
BENCHMARK(BM_ProjectCalculation)->Unit(benchmark::kMillisecond);

void BM_ResourceScreening(benchmark::State& state) {
  auto project = MakeProject();
  for (auto _ : state) {
    project->app->pub.ResourcesScreened = 0;
    calc::Ysdjsx(*project->app);
  }
  PerTenThousandRows(state);
}
BENCHMARK(BM_ResourceScreening)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
