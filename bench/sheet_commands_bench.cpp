// Sheet commands on large sheets: a paste of quantities and of quota numbers
// (each committed as if typed) and 读取工作内容, at 5 000, 10 000 and 20 000
// rows; the time per 10 000 rows shows whether they grow linearly.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench_goals.h"
#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/scripted_host.h"
#include "quota/library_cache.h"

namespace {

// Budget quotas of the demonstration library, cycled through.
const std::vector<std::string> kQuotaNumbers = {"11001", "12003", "13001", "14002",
                                                "15001", "17005", "18002", "40102"};

struct Sheet {
  ui::ScriptedHost host;
  std::unique_ptr<App> app;
};

// `rows` empty user rows of a budget below the header.
std::unique_ptr<Sheet> MakeSheet(int rows) {
  auto s = std::make_unique<Sheet>();
  s->app = std::make_unique<App>(s->host);
  App& app = *s->app;
  app.Libraries().SetFolder(QELMO_BUILT_HOME);
  ResetProjectVariables(app.pub);
  ApplyStartupDefaults(app.pub);
  app.pub.ProjectKind = 1;
  ui::Grid& g = app.MainSheet();
  g.SetCols(MainSheet::ColumnCount);
  g.SetRows(rows + 1);
  for (int r = 1; r <= rows; ++r) g.SetTextMatrix(r, MainSheet::RowId, std::to_string(100 + r));
  return s;
}

// Each iteration first runs `reset` (untimed), then `step`.
template <typename Reset, typename Step>
void TimePerTenThousandRows(benchmark::State& state, Reset reset, Step step) {
  double ms = 0;
  for (auto _ : state) {
    state.PauseTiming();
    reset();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    step();
    ms +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["ms_per_10000_rows"] = benchmark::Counter(
      ms * 10000.0 / static_cast<double>(state.range(0)), benchmark::Counter::kAvgIterations);
}

std::string Lines(int n, auto value) {
  std::string text;
  for (int i = 0; i < n; ++i) text += value(i) + "\r\n";
  return text;
}

void Paste(benchmark::State& state, int column, const std::string& text) {
  const int rows = static_cast<int>(state.range(0));
  std::unique_ptr<Sheet> s;
  // Every iteration pastes into a fresh sheet of empty rows.
  auto reset = [&] {
    s.reset();
    s = MakeSheet(rows);
    s->host.SetClipboardText(text);
    s->app->MainSheet().SetRowCol(1, column);
  };
  TimePerTenThousandRows(state, reset, [&] { s->app->Frmzhuct().niant_Click(); });
  if (!s->host.Messages().empty()) state.SkipWithError(s->host.Messages()[0].prompt.c_str());
}

void BM_PasteQuantities(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  Paste(state, MainSheet::Quantity,
        Lines(rows, [](int i) { return std::to_string(1 + i % 97) + ".5"; }));
}
BENCHMARK(BM_PasteQuantities)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_PasteQuotaNumbers(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  Paste(state, MainSheet::QuotaNo, Lines(rows, [](int i) {
          return kQuotaNumbers[static_cast<size_t>(i) % kQuotaNumbers.size()];
        }));
}
BENCHMARK(BM_PasteQuotaNumbers)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_ReadWorkContents(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  auto s = MakeSheet(rows);
  ui::Grid& g = s->app->MainSheet();
  for (int r = 1; r <= rows; ++r) {
    g.SetTextMatrix(r, MainSheet::QuotaNo,
                    kQuotaNumbers[static_cast<size_t>(r) % kQuotaNumbers.size()]);
    g.SetTextMatrix(r, MainSheet::QuotaSource, "预算");
  }
  frmzhuct& main = s->app->Frmzhuct();
  double ms = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int r = 1; r <= rows; ++r) g.SetTextMatrix(r, MainSheet::Remark, "");
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    main.Menudqgznr_Click();
    ms +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["ms_per_10000_rows"] =
      benchmark::Counter(ms * 10000.0 / rows, benchmark::Counter::kAvgIterations);
  if (!s->host.Messages().empty()) state.SkipWithError(s->host.Messages()[0].prompt.c_str());
  if (g.TextMatrix(1, MainSheet::Remark).empty()) state.SkipWithError("no work content was read");
}
BENCHMARK(BM_ReadWorkContents)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunAndJudge(argc, argv);
}
