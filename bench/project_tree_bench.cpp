// The switch to the project tree on a generated project of 20 000 quota
// rows: the parents, then the node texts, then the whole switch of the
// main window's model.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/app.h"
#include "common/mainsheet.h"
#include "empty_project.h"
#include "platform/grid.h"
#include "platform/scripted_host.h"
#include "shell/frmzhuct.h"
#include "shell/project_tree.h"

namespace {

constexpr int kQuotaRows = 20000;

// Items of 5 sections of 20 quota rows each, under one heading per 1 000.
void FillProject(ui::Grid& g) {
  g.SetCols(MainSheet::ColumnCount);
  g.SetRows(1);
  int id = 100;
  auto add = [&](int col, const std::string& level, const std::string& name,
                 const std::string& quota) {
    const int r = g.Rows();
    g.SetRows(r + 1);
    if (col >= 0) g.SetTextMatrix(r, col, level);
    g.SetTextMatrix(r, MainSheet::Name, name);
    g.SetTextMatrix(r, MainSheet::QuotaNo, quota);
    g.SetTextMatrix(r, MainSheet::Quantity, "125.5");
    g.SetTextMatrix(r, MainSheet::Unit, "m3");
    g.SetTextMatrix(r, MainSheet::RowId, std::to_string(++id));
  };
  for (int q = 0; q < kQuotaRows; ++q) {
    if (q % 1000 == 0) add(-1, "", "第" + std::to_string(q / 1000 + 1) + "部分", "");
    if (q % 100 == 0) add(MainSheet::PartNo, "第" + std::to_string(q / 100 + 1) + "项", "工程", "");
    if (q % 20 == 0) add(MainSheet::SectionNo, std::to_string(q / 20 + 1), "小节", "");
    add(-1, "", "  定额子目", std::to_string(10001 + q % 500));
  }
}

void BM_TreeParents(benchmark::State& state) {
  ui::ScriptedHost host;
  auto app = EmptyProject(host);
  FillProject(app->MainSheet());
  for (auto _ : state) benchmark::DoNotOptimize(shell::ComputeTreeParents(app->MainSheet(), 1, 0));
  state.counters["rows"] = app->MainSheet().Rows() - 1;
}
BENCHMARK(BM_TreeParents)->Unit(benchmark::kMillisecond);

void BM_SwitchToTree(benchmark::State& state) {
  ui::ScriptedHost host;
  auto app = EmptyProject(host);
  app->pub.ProjectKind = 1;
  FillProject(app->MainSheet());
  frmzhuct& f = app->Frmzhuct();
  for (auto _ : state) {
    f.cdszbghh.SetChecked(true);
    f.cdszbghh.Click();
    benchmark::DoNotOptimize(f.TreeView4.Count());
  }
  state.counters["nodes"] = f.TreeView4.Count();
}
BENCHMARK(BM_SwitchToTree)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
