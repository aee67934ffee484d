// The bill's reports on a generated bill priced from the shipped
// demonstration library: 附06 over 20 000 quota rows, one 附15 item of 200
// quota rows in each of its forms, 附01 built and recomputed after a price
// edit, and 附11 re-costing every quota row. The reports over the whole bill
// have a goal of at most 200 ms of CPU time a build; the table of goals ends
// the run.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_goals.h"
#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "common/modpubvar.h"
#include "generated_project.h"
#include "platform/grid.h"
#include "program_home.h"
#include "project/calc_driver.h"
#include "project/calc_screening.h"
#include "project/resource_catalogue.h"
#include "report/boq/item_reports.h"
#include "report/frmdywj.h"
#include "report/report_kit.h"
#include "report/report_procedures.h"

namespace {

namespace fs = std::filesystem;
using bench::Goal;

fs::path Folder() {
  static const fs::path folder = RunFolder("qelmo_item_reports_bench");
  return folder;
}

using Bill = GeneratedProject;

// Items of `perItem` quota rows each, calculated; with `perChapter`, a
// chapter row opens every that many items.
std::unique_ptr<Bill> MakeBill(int quotaRows, int perItem, int perChapter = 0) {
  auto bill = NewProject(ProgramHomeCopy(Folder() / "home"));
  App& app = *bill->app;
  app.pub.ProjectKind = 3;
  app.pub.TaxRate = 3.41;
  const std::vector<std::string> numbers = BudgetQuotaNumbers(app);
  ui::Grid& g = app.MainSheet();
  g.SetCols(MainSheet::ColumnCount);
  const int items = quotaRows / perItem;
  g.SetRows(1 + quotaRows + items + (perChapter ? items / perChapter + 1 : 0));
  int r = 1;
  for (int i = 0; i < quotaRows; ++i) {
    if (perChapter && i % (perItem * perChapter) == 0) {
      const int chapter = i / (perItem * perChapter) + 1;
      g.SetTextMatrix(r, MainSheet::PartNo, "第" + std::to_string(chapter) + "章");
      g.SetTextMatrix(r, MainSheet::Name, "土方工程");
      g.SetTextMatrix(r, MainSheet::RowId, std::to_string(100 + r));
      ++r;
    }
    if (i % perItem == 0) {
      g.SetTextMatrix(r, MainSheet::ItemNo, std::to_string(i / perItem + 1) + ".");
      g.SetTextMatrix(r, MainSheet::Name, "分项");
      g.SetTextMatrix(r, MainSheet::Quantity, "100");
      g.SetTextMatrix(r, MainSheet::RowId, std::to_string(100 + r));
      g.SetTextMatrix(r, MainSheet::QuotaQuantity, "3322,1.1,1,1.05");
      ++r;
    }
    WriteQuotaRow(g, r, numbers, i);
    g.SetTextMatrix(r, MainSheet::RowId, std::to_string(100 + r));
    ++r;
  }
  g.SetRows(r);
  for (int c = 0; c <= 35; ++c) {
    app.pub.FeeRateTable(c, 1) = 2;
    app.pub.FeeRateTable(c, 3) = 5;
  }
  calc::Ysdjsx(app);
  app.pub.ResourcesScreened = 1;
  calc::Gcxmjs(app);
  return bill;
}

// Runs the registered builder `name` once per iteration, then `after`, and
// sets the goal on their mean CPU time.
template <typename After>
void TimeBuild(benchmark::State& state, Bill& bill, int reportId, const char* name,
               const std::string& goal, After after) {
  App& app = *bill.app;
  frmdywj& w = app.Frmdywj();
  app.pub.CurrentReportId = static_cast<int16_t>(reportId);
  const auto* build = app.ReportProcs().FindBuilder(name);
  if (!build) {
    state.SkipWithError("not registered");
    return;
  }
  bool ok = true;
  const double ms = bench::MeanCpuMs(state, [&] {
    ok = (*build)(w) && ok;
    after(w);
  });
  if (!ok || !bill.host.Messages().empty()) {
    state.SkipWithError(bill.host.Messages().empty() ? "the build failed"
                                                     : bill.host.Messages()[0].prompt.c_str());
    return;
  }
  state.counters["rows"] = w.VSFlexGrid1.grid.Rows();
  Goal(state, "cpu_ms", ms, 200, goal);
}

void BM_UnitPriceAnalysis06(benchmark::State& state) {
  auto bill = MakeBill(20000, 100);
  TimeBuild(state, *bill, 26, "xd26bg", "附06, 20 000 quota rows", [](frmdywj&) {});
}
BENCHMARK(BM_UnitPriceAnalysis06)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_ItemAnalysis15(benchmark::State& state) {
  auto bill = MakeBill(400, 200);
  frmdywj& w = bill->app->Frmdywj();
  bill->app->pub.CurrentReportId = 42;
  const std::string entry = report::ItemEntryText(bill->app->MainSheet(), 1);
  w.Combo9.AddItem(entry);
  w.Combo9.SetText(entry);
  const char* variants[] = {"0   默认单价分析表", "1   变体单价分析表", "2   变体单价分析表"};
  w.Combo1.SetText(variants[state.range(0)]);
  for (auto _ : state) benchmark::DoNotOptimize(report::xd42bg1(w));
  if (!bill->host.Messages().empty()) state.SkipWithError(bill->host.Messages()[0].prompt.c_str());
}
BENCHMARK(BM_ItemAnalysis15)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Chapters of 20 items of 100 quota rows.
Bill& ChapteredBill() {
  static std::unique_ptr<Bill> bill = MakeBill(20000, 100, 20);
  return *bill;
}

// 附01 built, a unit price edited in it and the bill recomputed, as the
// person's edit in the report table does.
void BM_Bill01WithRecompute(benchmark::State& state) {
  TimeBuild(state, ChapteredBill(), 21, "xd21bg", "附01 built and recomputed, 20 000 quota rows",
            [](frmdywj& w) {
              w.VSFlexGrid1.grid.SetTextMatrix(3, 4, "9.99");
              w.b1ydbh();
            });
}
BENCHMARK(BM_Bill01WithRecompute)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_FeeRates11(benchmark::State& state) {
  TimeBuild(state, ChapteredBill(), 31, "xd31bg", "附11, 20 000 quota rows", [](frmdywj&) {});
}
BENCHMARK(BM_FeeRates11)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithGoals(argc, argv, Folder());
}
