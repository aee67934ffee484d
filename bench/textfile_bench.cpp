// Speed of reading and writing line files of the size a large project or
// quota library reaches: 100 000 lines of mixed Chinese and figures.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench_goals.h"
#include "platform/textfile.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLines = 100000;

std::vector<std::string> SampleLines() {
  std::vector<std::string> lines;
  lines.reserve(kLines);
  for (int i = 0; i < kLines; ++i) {
    lines.push_back(std::to_string(10000 + i) + "|  挖掘机挖装土方 一二类土|100m³|" +
                    std::to_string(i * 0.37) + "|215┊水泥┊t|330.5|，|");
  }
  return lines;
}

class Folder {
 public:
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "textfile-bench-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  fs::path File() const { return path_ / "项目.qel"; }

 private:
  fs::path path_;
};

void BM_ReadFile(benchmark::State& state) {
  Folder folder;
  textfile::WriteFile(folder.File(), SampleLines());
  std::vector<std::string> lines;
  for (auto _ : state) {
    textfile::ReadFile(folder.File(), lines);
    benchmark::DoNotOptimize(lines.data());
  }
}
BENCHMARK(BM_ReadFile)->Unit(benchmark::kMillisecond);

void BM_LineReader(benchmark::State& state) {
  Folder folder;
  textfile::WriteFile(folder.File(), SampleLines());
  for (auto _ : state) {
    textfile::LineReader reader;
    reader.Open(folder.File());
    std::string line;
    long n = 0;
    while (reader.Next(line)) ++n;
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_LineReader)->Unit(benchmark::kMillisecond);

void BM_WriteFile(benchmark::State& state) {
  Folder folder;
  const auto lines = SampleLines();
  for (auto _ : state) {
    benchmark::DoNotOptimize(textfile::WriteFile(folder.File(), lines).ok);
  }
}
BENCHMARK(BM_WriteFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunAndJudge(argc, argv);
}
