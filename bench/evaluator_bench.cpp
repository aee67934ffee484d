// Formulas of growing size: the time per character stays flat, so a long
// formula or one nested past the bound costs no more than its length.

#include <benchmark/benchmark.h>

#include <string>

#include "bench_goals.h"
#include "common/evaluator.h"

namespace {

// "(((…2…)))": past the bound at every size measured here.
void BM_DeeplyNestedFormula(benchmark::State& state) {
  const auto depth = static_cast<size_t>(state.range(0));
  const std::string formula = std::string(depth, '(') + "2" + std::string(depth, ')');
  std::string text;
  Evaluator ev(text);
  for (auto _ : state) benchmark::DoNotOptimize(ev.Evaluate(formula, false));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * formula.size()));
}
BENCHMARK(BM_DeeplyNestedFormula)->RangeMultiplier(4)->Range(1 << 10, 1 << 16);

// Nested as deep as allowed, many times over: "(((1)))+(((1)))+…".
void BM_LongFormulaAtTheBound(benchmark::State& state) {
  const std::string group =
      std::string(Evaluator::MaxNesting, '(') + "1" + std::string(Evaluator::MaxNesting, ')');
  std::string formula = group;
  for (int64_t i = 1; i < state.range(0); ++i) formula += "+" + group;
  std::string text;
  Evaluator ev(text);
  for (auto _ : state) benchmark::DoNotOptimize(ev.Evaluate(formula, false));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * formula.size()));
}
BENCHMARK(BM_LongFormulaAtTheBound)->RangeMultiplier(4)->Range(1, 256);

// A flat sum of many terms, as a long quantity formula is.
void BM_LongFlatFormula(benchmark::State& state) {
  std::string formula = "1.5*2";
  for (int64_t i = 1; i < state.range(0); ++i) formula += "+1.5*2";
  std::string text;
  Evaluator ev(text);
  for (auto _ : state) benchmark::DoNotOptimize(ev.Evaluate(formula, false));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * formula.size()));
}
BENCHMARK(BM_LongFlatFormula)->RangeMultiplier(8)->Range(8, 1 << 15);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunAndJudge(argc, argv);
}
