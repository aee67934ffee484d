// Reading a large line file and splitting every line, as the file readers do.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "bench_goals.h"
#include "common/app.h"
#include "common/splitters.h"
#include "platform/scripted_host.h"
#include "platform/textfile.h"

namespace {

constexpr int kLines = 100000;

std::vector<std::string> SampleLines() {
  static const char* const kNames[] = {"人工挖土方 一类土", "水泥 32.5级", "中砂",    "碎石 40mm",
                                       "推土机 74kW",       "柴油",        "钢筋 Φ12"};
  std::vector<std::string> lines;
  lines.reserve(kLines);
  for (int i = 0; i < kLines; ++i) {
    const std::string name = kNames[i % 7];
    if (i % 2 == 0) {
      lines.push_back(std::to_string(10 + i % 990) + "，" + name + ",t," +
                      std::to_string(100 + i % 500) + ".50");
    } else {
      std::string line = std::to_string(10001 + i) + "," + name + ",100m3";
      for (int k = 0; k < 14; ++k) {
        line += (k % 3 == 0 ? "，" : ",") + std::to_string(1000 + k * 7) + "," + std::to_string(k) +
                ".25";
      }
      lines.push_back(line);
    }
  }
  return lines;
}

// The GBK file, written once for the whole run and removed at its end.
class SampleFile {
 public:
  SampleFile() {
    folder_ = std::filesystem::temp_directory_path() / "qelmo-splitters-bench";
    std::filesystem::create_directories(folder_);
    path_ = folder_ / "lines.dpp";
    if (!textfile::WriteFile(path_, SampleLines())) path_.clear();
  }
  ~SampleFile() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path folder_;
  std::filesystem::path path_;
};

const std::filesystem::path& SamplePath() {
  static SampleFile file;
  return file.Path();
}

void BM_ReadAndSplitLine20(benchmark::State& state) {
  if (SamplePath().empty()) {
    state.SkipWithError("could not write the sample file");
    return;
  }
  ui::ScriptedHost host;
  auto app = std::make_unique<App>(host);
  for (auto _ : state) {
    std::vector<std::string> lines;
    if (!textfile::ReadFile(SamplePath(), lines)) {
      state.SkipWithError("could not read the sample file");
      return;
    }
    for (const std::string& line : lines) {
      app->pub.CurrentLine = line;
      modpubvar::SplitLine20(*app);
      benchmark::DoNotOptimize(app->pub.LineFields[2].data());
    }
  }
  state.counters["lines"] = benchmark::Counter(static_cast<double>(state.iterations()) * kLines,
                                               benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadAndSplitLine20)->Unit(benchmark::kMillisecond);

// The split alone, without the file.
void BM_SplitLine20(benchmark::State& state) {
  ui::ScriptedHost host;
  auto app = std::make_unique<App>(host);
  const std::vector<std::string> lines = SampleLines();
  for (auto _ : state) {
    for (const std::string& line : lines) {
      app->pub.CurrentLine = line;
      modpubvar::SplitLine20(*app);
      benchmark::DoNotOptimize(app->pub.LineFields[2].data());
    }
  }
  state.counters["lines"] = benchmark::Counter(static_cast<double>(state.iterations()) * kLines,
                                               benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SplitLine20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunAndJudge(argc, argv);
}
