// What the benchmarks measure against their goals: thread CPU time, and a
// table of goals met or not, printed after the run. A run fails (its exit
// status) when a goal is not met or a benchmark could not take its figure.
#pragma once

#include <benchmark/benchmark.h>
#include <sched.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

// The goals of every report of the catalogue (report_catalogue_bench.cpp and
// report_window_bench.cpp), each at most this much.
namespace goals {
// A report chosen (its build), thread CPU ms, at 30 000 quota rows.
inline constexpr double kReportBuildMs = 200;
// Growth from 10 000 to 30 000 quota rows: t30k / t10k = 3^exponent.
inline constexpr double kGrowthExponent = 1.1;
// Stages whose time at 30 000 rows stays below this many ms are not judged
// by their growth: the ratio of two such times says nothing of it.
inline constexpr double kGrowthFloorMs = 20;
// A page of the preview drawn and laid out, without the painting.
inline constexpr double kPreviewMsPerPage = 1;
// A page printed to PDF, all in.
inline constexpr double kPdfMsPerPage = 15;
// 到Excel: peak memory beyond the program with the report open ÷ the project file.
inline constexpr double kExcelPeakOverFile = 10;
// 到Excel of 03表 at 30 000 quota rows.
inline constexpr double kExcel03Ms = 1000;
}  // namespace goals

inline double CpuNow() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

inline std::string ReadAll(const std::filesystem::path& path) {
  std::string bytes(std::filesystem::file_size(path), '\0');
  std::ifstream in(path, std::ios::binary);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

struct GoalResult {
  std::string what;
  double value, limit;
};

// In the order measured; a re-run replaces its line.
inline std::vector<GoalResult>& Goals() {
  static std::vector<GoalResult> goals;
  return goals;
}

// Sets the counter and whether it meets its goal (at most `limit`).
inline void Goal(benchmark::State& state, const std::string& counter, double value, double limit,
                 const std::string& what) {
  state.counters[counter] = value;
  state.counters[counter + "_met"] = value <= limit ? 1 : 0;
  for (GoalResult& g : Goals()) {
    if (g.what == what) {
      g = {what, value, limit};
      return;
    }
  }
  Goals().push_back({what, value, limit});
}

inline int GoalsNotMet() {
  return static_cast<int>(std::count_if(Goals().begin(), Goals().end(),
                                        [](const GoalResult& g) { return !(g.value <= g.limit); }));
}

inline void PrintGoals() {
  if (Goals().empty()) return;
  size_t width = 4;
  for (const GoalResult& g : Goals()) width = std::max(width, g.what.size());
  std::printf("\n%-*s %9s %8s\n", static_cast<int>(width), "goal", "value", "at most");
  for (const GoalResult& g : Goals())
    std::printf("%-*s %9.2f %8.2f  %s\n", static_cast<int>(width), g.what.c_str(), g.value, g.limit,
                g.value <= g.limit ? "met" : "NOT MET");
}

// The report the run asked for (--benchmark_format: console or json), noting
// each benchmark that could not take its figure (SkipWithError).
template <typename Base>
class FailureReporter : public Base {
 public:
  using Base::Base;
  void ReportRuns(const std::vector<benchmark::BenchmarkReporter::Run>& runs) override {
    for (const auto& run : runs)
      if (run.error_occurred) failed.push_back(run.benchmark_name() + ": " + run.error_message);
    Base::ReportRuns(runs);
  }
  std::vector<std::string> failed;
};

inline std::vector<std::string> RunReporting(const std::string& format) {
  if (format == "json") {
    FailureReporter<benchmark::JSONReporter> reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return reporter.failed;
  }
  FailureReporter<benchmark::ConsoleReporter> reporter(isatty(STDOUT_FILENO)
                                                           ? benchmark::ConsoleReporter::OO_Color
                                                           : benchmark::ConsoleReporter::OO_None);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  return reporter.failed;
}

// Runs the benchmarks and prints the goals; the exit status is 1 when a
// benchmark could not take its figure or a goal is not met, each named.
inline int RunAndJudge(int& argc, char** argv) {
  std::string format = "console";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.starts_with("--benchmark_format=")) format = arg.substr(arg.find('=') + 1);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const std::vector<std::string> failed = RunReporting(format);
  benchmark::Shutdown();
  PrintGoals();
  for (const std::string& f : failed) std::printf("FAILED %s\n", f.c_str());
  const int unmet = GoalsNotMet();
  if (unmet > 0) std::printf("%d goal%s not met\n", unmet, unmet == 1 ? "" : "s");
  return failed.empty() && unmet == 0 ? 0 : 1;
}

// RunAndJudge, then the program's scratch folder removed.
inline int RunWithGoals(int& argc, char** argv, const std::filesystem::path& scratch) {
  const int status = RunAndJudge(argc, argv);
  std::error_code ec;
  std::filesystem::remove_all(scratch, ec);
  return status;
}

// Thread CPU ms to read a block of memory larger than the caches: the median
// of `runs` readings.
inline double StreamMs(int runs = 5) {
  static std::vector<std::uint64_t> block((32u << 20) / sizeof(std::uint64_t), 1);
  std::vector<double> ms;
  for (int r = 0; r < runs; ++r) {
    const double start = CpuNow();
    std::uint64_t sum = 0;
    for (const std::uint64_t v : block) sum += v;
    benchmark::DoNotOptimize(sum);
    ms.push_back((CpuNow() - start) * 1e3);
  }
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

// The processors of a virtual machine need not be alike: on this kind of
// machine one or two of them read memory half again as slowly as the others
// at a time, which ones changing over minutes, and a run the scheduler moves
// between them mixes speeds in one table. The run stays on the processor
// that reads memory fastest at its start; which one, and how the processors
// differed, is printed.
struct CpuChoice {
  int cpu = -1;
  double fastestMs = 0, slowestMs = 0;  // StreamMs on the processors allowed
};

inline CpuChoice PinToFastestCpu() {
  CpuChoice choice;
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return choice;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (!CPU_ISSET(cpu, &allowed)) continue;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    if (sched_setaffinity(0, sizeof one, &one) != 0) continue;
    StreamMs(1);  // the block in this processor's reach
    const double ms = StreamMs();
    if (choice.cpu < 0 || ms < choice.fastestMs) {
      choice.cpu = cpu;
      choice.fastestMs = ms;
    }
    choice.slowestMs = std::max(choice.slowestMs, ms);
  }
  cpu_set_t pinned;
  CPU_ZERO(&pinned);
  if (choice.cpu >= 0) CPU_SET(choice.cpu, &pinned);
  if (choice.cpu < 0 || sched_setaffinity(0, sizeof pinned, &pinned) != 0) {
    sched_setaffinity(0, sizeof allowed, &allowed);
    choice.cpu = -1;
  }
  return choice;
}

inline void PrintCpuChoice(const CpuChoice& c) {
  if (c.cpu < 0) return;
  std::printf(
      "run on processor %d: 32 MB read in %.2f ms there, %.2f ms on the slowest "
      "processor; %.2f ms there after the run\n",
      c.cpu, c.fastestMs, c.slowestMs, StreamMs());
}

// Runs `step` once per iteration; returns its mean thread CPU time in ms.
template <typename Step>
double MeanCpuMs(benchmark::State& state, Step step) {
  double cpu = 0;
  for (auto _ : state) {
    const double start = CpuNow();
    step();
    cpu += CpuNow() - start;
  }
  return state.iterations() ? cpu / static_cast<double>(state.iterations()) * 1e3 : 0;
}

}  // namespace bench
