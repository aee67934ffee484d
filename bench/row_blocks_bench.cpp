// Row blocks on a large sheet: 5 000 copied rows inserted into the middle of
// a budget of 20 000 rows, and 5 000 selected rows copied.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_goals.h"
#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/scripted_host.h"

namespace {

constexpr int kRows = 20000;
constexpr int kBlock = 5000;

struct Sheet {
  ui::ScriptedHost host;
  std::unique_ptr<App> app;
};

// A budget of user rows: a 目 row every 50 rows, quota rows between.
std::unique_ptr<Sheet> MakeSheet() {
  auto s = std::make_unique<Sheet>();
  s->app = std::make_unique<App>(s->host);
  App& app = *s->app;
  ResetProjectVariables(app.pub);
  ApplyStartupDefaults(app.pub);
  app.pub.ProjectKind = 1;
  ui::Grid& g = app.MainSheet();
  g.SetCols(MainSheet::ColumnCount);
  g.SetRows(kRows + 1);
  for (int r = 1; r <= kRows; ++r) {
    g.SetTextMatrix(r, MainSheet::RowId, std::to_string(100 + r));
    if (r % 50 == 1) {
      g.SetTextMatrix(r, MainSheet::ItemNo, std::to_string(r / 50 + 1));
      g.SetTextMatrix(r, MainSheet::Name, "目" + std::to_string(r));
    } else {
      g.SetTextMatrix(r, MainSheet::QuotaNo, "12003");
      g.SetTextMatrix(r, MainSheet::Name, "  定额" + std::to_string(r));
      g.SetTextMatrix(r, MainSheet::Quantity, "12.5");
      g.SetTextMatrix(r, MainSheet::QuotaData, "104,0.5");
    }
  }
  return s;
}

void BM_BlockPaste(benchmark::State& state) {
  std::unique_ptr<Sheet> s = MakeSheet();
  // The rows 1 to 5 000 as the block copy writes them.
  s->app->MainSheet().Select(1, 0, kBlock, 3);
  if (!s->app->Frmzhuct().SubHkfuz()) state.SkipWithError("copy refused");
  const std::string text = s->host.ClipboardText();
  for (auto _ : state) {
    state.PauseTiming();
    s = MakeSheet();
    s->host.SetClipboardText(text);
    s->app->MainSheet().SetRowCol(kRows / 2, MainSheet::Name);
    state.ResumeTiming();
    s->app->Frmzhuct().Subhknt();
  }
  if (s->app->MainSheet().Rows() != kRows + kBlock + 1) state.SkipWithError("rows missing");
  if (!s->host.Messages().empty()) state.SkipWithError(s->host.Messages()[0].prompt.c_str());
}
BENCHMARK(BM_BlockPaste)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BlockCopy(benchmark::State& state) {
  std::unique_ptr<Sheet> s = MakeSheet();
  s->app->MainSheet().Select(kRows / 2, 0, kRows / 2 + kBlock - 1, 3);
  for (auto _ : state) benchmark::DoNotOptimize(s->app->Frmzhuct().SubHkfuz());
}
BENCHMARK(BM_BlockCopy)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunAndJudge(argc, argv);
}
