// Per-row resource statistics over a report of 20 000 quota rows, each of a
// composition of 12 codes, added into one total as the report builders do.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_goals.h"
#include "report/row_statistics.h"

namespace {

void BM_TallyTwentyThousandRows(benchmark::State& state) {
  std::vector<report::RowTallyInputs> rows(20000);
  for (size_t i = 0; i < rows.size(); ++i) {
    auto& r = rows[i];
    r.quantity = std::to_string(10 + i % 97);
    r.quotaQuantity = "100";
    r.adjustState = "1";
    r.materialMultiplier = i % 3 ? 1 : 1.05;
    r.quotaData = "1,2.5,2,1.25,102," + std::to_string(i % 50) + ",103,3,215,0.5,301,12,1001,0.3," +
                  "1002,0.25,1003,0.75,9904,1,9998,2,9999,85.2";
    r.basePrice = [](int code) { return code * 0.5; };
  }
  report::RowResourceQuantities q;
  std::vector<double> total(report::RowResourceQuantities::kSlots);
  for (auto _ : state) {
    for (const auto& r : rows) {
      report::TallyRow(r, q);
      for (int code : q.FilledCodes()) total[code] += q[code];
    }
    benchmark::DoNotOptimize(total.data());
  }
}
BENCHMARK(BM_TallyTwentyThousandRows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunAndJudge(argc, argv);
}
