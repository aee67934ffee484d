// A bill of quantities of 20 000 lines imported in the second format (read,
// quotas completed from the budget library, sheet rebuilt), and the two
// sheet checks over the sheet it makes.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_goals.h"
#include "common/app.h"
#include "platform/grid.h"
#include "platform/scripted_host.h"
#include "platform/textfile.h"
#include "quota/library_cache.h"
#include "sheet/bill_import.h"
#include "sheet/project_checks.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kQuotaNumbers = {"11001", "12003", "13002", "16004",
                                                "17003", "18002", "40102", "32003"};

// Chapters of 100 sections, each section with three quotas.
fs::path BillFile(int lines) {
  const fs::path path = fs::temp_directory_path() / ("qelmo_bench_bill_" + std::to_string(lines) + ".txt");
  std::vector<std::string> text;
  for (int i = 0; static_cast<int>(text.size()) < lines; ++i) {
    if (i % 100 == 0) text.push_back("第" + std::to_string(100 + i / 100) + "章,工程");
    text.push_back(std::to_string(101 + i % 100) + "，清单项" + std::to_string(i) + ",m3," +
                   std::to_string(10 + i));
    for (int q = 0; q < 3; ++q)
      text.push_back(kQuotaNumbers[static_cast<size_t>(i + q) % kQuotaNumbers.size()] + "," +
                     std::to_string(1 + q));
  }
  text.resize(static_cast<size_t>(lines));
  textfile::WriteFile(path, text);
  return path;
}

struct Project {
  ui::ScriptedHost host;
  std::unique_ptr<App> app;
  Project() : app(std::make_unique<App>(host)) {
    app->Libraries().SetFolder(QELMO_BUILT_HOME);
    ApplyStartupDefaults(app->pub);
    ResetProjectVariables(app->pub);
    app->pub.ProjectKind = 3;
    app->MainSheet().SetCols(31);
  }
};

void BM_ImportFormat2(benchmark::State& state) {
  const fs::path file = BillFile(static_cast<int>(state.range(0)));
  Project p;
  for (auto _ : state) {
    std::vector<billimport::RowTexts> rows;
    bool quotas = false;
    if (!billimport::ReadFormat2(*p.app, file.string(), rows, quotas)) state.SkipWithError("read");
    billimport::WriteFormat2(*p.app, rows);
    benchmark::DoNotOptimize(p.app->MainSheet().Rows());
  }
  fs::remove(file);
}
BENCHMARK(BM_ImportFormat2)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_ChecksOnImportedBill(benchmark::State& state) {
  const fs::path file = BillFile(static_cast<int>(state.range(0)));
  Project p;
  std::vector<billimport::RowTexts> rows;
  bool quotas = false;
  billimport::ReadFormat2(*p.app, file.string(), rows, quotas);
  billimport::WriteFormat2(*p.app, rows);
  for (auto _ : state) {
    benchmark::DoNotOptimize(checks::RowStructureReport(p.app->MainSheet(), 3, 0));
    benchmark::DoNotOptimize(checks::QuotaFeeReport(p.app->MainSheet()));
  }
  fs::remove(file);
}
BENCHMARK(BM_ChecksOnImportedBill)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunAndJudge(argc, argv);
}
