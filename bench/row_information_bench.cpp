// The main window's answer to a cursor move on a 20 000-row budget: status
// hints, row data window, quota-data grid and the unit-cost analysis on the
// quota number. One section row every `section` rows (0: none, so that the
// search for the row's section multipliers runs to the top).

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

struct Sheet {
  ui::ScriptedHost host;
  std::unique_ptr<App> app;
};

std::unique_ptr<Sheet> MakeSheet(int section) {
  namespace S = MainSheet;
  auto s = std::make_unique<Sheet>();
  s->app = std::make_unique<App>(s->host);
  App& app = *s->app;
  ResetProjectVariables(app.pub);
  ApplyStartupDefaults(app.pub);
  app.pub.ProjectKind = 1;
  for (int code = 1; code <= 300; ++code) app.pub.ResourceBudgetPrice[code] = code * 0.5;
  ui::Grid& g = app.MainSheet();
  g.SetCols(S::ColumnCount);
  g.SetRows(kRows + 1);
  for (int r = 1; r <= kRows; ++r) {
    g.SetTextMatrix(r, S::RowId, std::to_string(100 + r));
    if (section > 0 && r % section == 1) {
      g.SetTextMatrix(r, S::ItemNo, std::to_string(r / section + 1));
      g.SetTextMatrix(r, S::QuotaQuantity, "3322,1.1,1,0.9");
      continue;
    }
    g.SetTextMatrix(r, S::QuotaNo, "12003");
    g.SetTextMatrix(r, S::QuotaSource, "预算");
    g.SetTextMatrix(r, S::AdjustState, "2");
    g.SetTextMatrix(r, S::QuotaData, "1,2.5,10,100,120,3,201,0.4,-1");
    g.SetTextMatrix(r, S::QuotaQuantity, "100");
    g.SetTextMatrix(r, S::Quantity, "12.5");
  }
  return s;
}

void BM_CursorMoveWithAnalysis(benchmark::State& state) {
  auto s = MakeSheet(static_cast<int>(state.range(0)));
  ui::Grid& g = s->app->MainSheet();
  g.SetRowCol(1, MainSheet::QuotaNo);
  int r = 2;
  for (auto _ : state) {
    // Down the quota-number column through the whole sheet, in big steps.
    r = (r + 997) % kRows + 1;
    g.SetRowCol(r, MainSheet::QuotaNo);
    benchmark::DoNotOptimize(s->app->Frmzhuct().Text1.Text().size());
  }
}
BENCHMARK(BM_CursorMoveWithAnalysis)->Arg(20)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunAndJudge(argc, argv);
}
