// Loading the catalogue and the budget library, then looking up quota
// numbers as the calculation does for every quota row.

#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "bench_goals.h"
#include "common/app.h"
#include "platform/scripted_host.h"
#include "platform/vb.h"
#include "project/resource_catalogue.h"
#include "quota/library_cache.h"
#include "quota/quota_library.h"

namespace {

void BM_LoadCatalogueAndBudgetLibrary(benchmark::State& state) {
  for (auto _ : state) {
    ui::ScriptedHost host;
    auto app = std::make_unique<App>(host);
    app->Libraries().SetFolder(QELMO_BUILT_HOME);
    Drglj(*app);
    std::optional<std::string> line;
    quota::FindDataLine(*app, quota::Library::Budget, 11001, line);
    quota::FindNameLine(*app, quota::Library::Budget, 11001, line);
    benchmark::DoNotOptimize(line);
  }
}
BENCHMARK(BM_LoadCatalogueAndBudgetLibrary)->Unit(benchmark::kMillisecond);

void BM_LookUp10000QuotaNumbers(benchmark::State& state) {
  ui::ScriptedHost host;
  auto app = std::make_unique<App>(host);
  app->Libraries().SetFolder(QELMO_BUILT_HOME);
  Drglj(*app);
  std::vector<double> numbers;
  const quota::IndexedFile* names = nullptr;
  app->Libraries().Open(quota::Info(quota::Library::Budget).nameFile, names);
  for (const std::string& line : names->Lines()) {
    if (quota::ClassifyNameLine(line) == quota::NameLineKind::Quota) {
      numbers.push_back(vb::Val(line));
    }
  }
  for (auto _ : state) {
    std::size_t pairs = 0;
    for (int i = 0; i < 10000; ++i) {
      std::optional<std::string> line;
      quota::FindDataLine(*app, quota::Library::Budget, numbers[i % numbers.size()], line);
      quota::DataLine data;
      if (line) quota::ParseDataLine(*app, *line, data);
      pairs += data.pairs.size();
    }
    benchmark::DoNotOptimize(pairs);
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_LookUp10000QuotaNumbers)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunAndJudge(argc, argv);
}
