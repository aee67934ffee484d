// Open, save, first paint and memory of budgets at the sheet's full size,
// each set against its floor in the same run, so that one run shows whether
// the goals hold:
//   open_over_decode   projectfile::Read ÷ reading the file and decoding it with iconv
//   save_over_encode   projectfile::Write ÷ encoding the same text with iconv and writing it
//   view_over_open     building and painting the sheet's view ÷ the open of the same file
//   view_cpu_ms_per_10k  the view build per 10 000 rows (flat when linear)
//   view_30k_over_10k  the view build at 30 000 ÷ at 10 000 rows (3 when linear)
//   mem_over_file      heap held by the loaded project and its view ÷ the file's size
//   open_path_over_decode  the open command's whole path (reading, then the
//                      sheet's set-up: Qddkwj and Qdsbgsz) ÷ the same decode
// Each runs on two shapes of budget, written with the program's own writer:
// "even" (a heading every 25 quota rows) and "real" (realistic_budget.h: a
// 项 of a thousand 目, 节 of 3 to 30 rows, the example's preset rows).
// Both sides of a ratio write with fsync, as the save must.
// Each ratio has its goal: a "_met" counter beside it says 1 when the run
// meets it, and the run ends with a table of every goal. Open, decode and the
// view build are pure computation: their goals are judged on the thread's CPU
// time ("_cpu"), which other work on a shared machine does not inflate; the
// wall-clock ratios are shown beside them. The save and its floor wait for the
// disk, so theirs is wall-clock time.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <iconv.h>
#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_goals.h"
#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "empty_project.h"
#include "gui/grid_view.h"
#include "platform/grid.h"
#include "platform/scripted_host.h"
#include "program_home.h"
#include "project/project_file.h"
#include "quota/library_cache.h"
#include "realistic_budget.h"

namespace {

using bench::CpuNow;
using bench::Goal;
using bench::ReadAll;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

fs::path Folder() {
  static const fs::path folder = [] {
    fs::path f = fs::temp_directory_path() / ("qelmo_sheet_scale_" + std::to_string(::getpid()));
    fs::create_directories(f);
    return f;
  }();
  return folder;
}

// A budget as the calculation leaves it: parts, items and sections over
// runs of priced quota rows, a few notes and coloured cells.
void FillBudget(App& app, int quotaRows) {
  auto& g = app.MainSheet();
  const int sections = quotaRows / 25, items = sections / 4, parts = items / 5;
  g.SetRows(1 + quotaRows + sections + items + parts);
  int r = 1, q = 0;
  const auto put = [&](int c, std::string text) { g.SetTextMatrix(r, c, std::move(text)); };
  for (int s = 0; s < sections; ++s) {
    if (s % 20 == 0) {
      put(MainSheet::PartNo, std::to_string(s / 20 + 1));
      put(MainSheet::Name, "土地平整工程第" + std::to_string(s / 20 + 1) + "部分");
      put(MainSheet::Amount, std::to_string(s * 98765) + ".12");
      ++r;
    }
    if (s % 4 == 0) {
      put(MainSheet::ItemNo, std::to_string(s / 4 % 5 + 1));
      put(MainSheet::Name, "田块修筑");
      put(MainSheet::Amount, std::to_string(s * 23456) + ".78");
      ++r;
    }
    put(MainSheet::SectionNo, std::to_string(s % 4 + 1));
    put(MainSheet::Name, "土方开挖 区段" + std::to_string(s + 1));
    put(MainSheet::Amount, std::to_string(s * 5678) + ".9");
    ++r;
    for (int k = 0; k < 25; ++k, ++q, ++r) {
      const std::string n = std::to_string(q + 1);
      put(MainSheet::Name,
          app.pub.QuotaNameIndent + "人工挖土方 三类土 运距" + std::to_string(20 + k * 10) + "m");
      put(MainSheet::QuotaNo, std::to_string(10001 + q % 900));
      put(MainSheet::Unit, "100m3");
      put(MainSheet::Quantity, std::to_string(q % 97) + ".25");
      put(MainSheet::FeeCategory, std::to_string(1 + q % 7));
      put(MainSheet::SerialNo, std::to_string(r));
      put(MainSheet::RowId, std::to_string(100 + q));
      put(MainSheet::AdjustState, "0");
      put(MainSheet::QuotaSource, "预算");
      put(MainSheet::MeasureRate, "2.5");
      put(MainSheet::SiteRate, "3");
      put(MainSheet::IndirectRate, "6.5");
      put(MainSheet::Amount, std::to_string(q * 13) + ".46");
      put(MainSheet::UnitPrice, "1234.56");
      put(MainSheet::QuotaQuantity, "100");
      if (k % 5 == 0) put(MainSheet::AdjustNote, "人工×1.1");
      if (k % 7 == 0) put(MainSheet::QuantityFormula, "=12.5*2+" + n);
      put(MainSheet::QuotaData, "1,37.5;215,0.3;" + std::to_string(200 + k) + ",1.2");
      put(MainSheet::BudgetPrice, "3456.7");
      if (q % 50 == 0) put(MainSheet::Remark, "备注" + n);
      put(MainSheet::SixFees, "1.5;2;3;0.8;1.1;0.4");
      if (q % 1000 == 0) {
        g.SetCellData(r, MainSheet::Quantity, "按图纸复核 " + n);
        g.SetCellPicture(r, MainSheet::Quantity, projectfile::kNotePicture);
      }
      if (q % 500 == 0) g.SetCellBackColor(r, MainSheet::Amount, 0xC0FFFF);
    }
  }
  g.SetRows(r);
}

enum Shape { kEven = 0, kReal = 1 };

const char* ShapeName(int shape) {
  return shape == kReal ? "real" : "even";
}

// The file of a budget with `quotaRows` quota rows, written once per run.
const fs::path& Budget(int quotaRows, int shape = kEven) {
  static std::map<std::pair<int, int>, fs::path> made;
  auto it = made.find({quotaRows, shape});
  if (it != made.end()) return it->second;
  fs::path path;
  if (shape == kReal) {
    path = realistic::Write(fs::path(QELMO_BUILT_HOME) / "示例文件夹" / "示例预算.qel", Folder(),
                            quotaRows);
  } else {
    ui::ScriptedHost host;
    auto app = EmptyProject(host);
    FillBudget(*app, quotaRows);
    path = Folder() / ("预算" + std::to_string(quotaRows) + ".qel");
    if (!projectfile::Write(*app, path)) throw std::runtime_error("cannot write the budget");
  }
  return made.emplace(std::pair{quotaRows, shape}, path).first->second;
}

std::string Sized(const benchmark::State& state) {
  return std::to_string(state.range(0)) + " quota rows, " +
         ShapeName(static_cast<int>(state.range(1)));
}

std::string Iconv(const char* to, const char* from, const std::string& in) {
  iconv_t cd = iconv_open(to, from);
  std::string out(in.size() * 2 + 16, '\0');
  char* src = const_cast<char*>(in.data());
  char* dst = out.data();
  size_t srcLeft = in.size(), dstLeft = out.size();
  iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv_close(cd);
  out.resize(out.size() - dstLeft);
  return out;
}

void WriteSynced(const fs::path& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
      ::fsync(fd) != 0)
    throw std::runtime_error("cannot write the floor's file");
  ::close(fd);
}

std::unique_ptr<App> Opened(ui::ScriptedHost& host, const fs::path& path, double* seconds,
                            double* cpu = nullptr) {
  auto app = EmptyProject(host);
  const auto start = Clock::now();
  const double cpuStart = CpuNow();
  const projectfile::ReadResult r = projectfile::Read(*app, path, {});
  if (cpu) *cpu = CpuNow() - cpuStart;
  if (seconds) *seconds = Seconds(start);
  if (!r.ok()) throw std::runtime_error(r.message);
  return app;
}

// Seconds to build the view of the opened sheet and paint it once, as the
// main window's first paint does.
double ViewBuild(ui::Grid& sheet, double* cpu = nullptr) {
  const auto start = Clock::now();
  const double cpuStart = CpuNow();
  gui::GridView view(sheet);
  view.resize(1200, 800);
  const QPixmap shot = view.grab();
  benchmark::DoNotOptimize(shot.width());
  if (cpu) *cpu = CpuNow() - cpuStart;
  return Seconds(start);
}

std::map<std::pair<int, int>, double> viewSeconds;  // CPU seconds by shape and quota rows

void BM_Open(benchmark::State& state) {
  const fs::path& path = Budget(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  ui::ScriptedHost host;
  double open = 0, decode = 0, openCpu = 0, decodeCpu = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    const double cpuStart = CpuNow();
    const std::string utf8 = Iconv("UTF-8", "GB18030", ReadAll(path));
    benchmark::DoNotOptimize(utf8.data());
    decodeCpu += CpuNow() - cpuStart;
    const double d = Seconds(start);
    double o = 0, oc = 0;
    auto app = Opened(host, path, &o, &oc);
    state.SetIterationTime(o);
    open += o;
    openCpu += oc;
    decode += d;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["open_ms"] = open / n * 1e3;
  state.counters["decode_ms"] = decode / n * 1e3;
  state.counters["open_cpu_ms"] = openCpu / n * 1e3;
  state.counters["decode_cpu_ms"] = decodeCpu / n * 1e3;
  state.counters["open_over_decode"] = open / decode;
  Goal(state, "open_over_decode_cpu", openCpu / decodeCpu, 2,
       "open ÷ iconv decode, " + Sized(state));
}
BENCHMARK(BM_Open)
    ->ArgsProduct({{20000, 30000}, {kEven, kReal}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The open command as the program runs it: the reader, then the sheet's
// set-up, on the main window's model with the shipped library.
void BM_OpenPath(benchmark::State& state) {
  const fs::path& path = Budget(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  ui::ScriptedHost host;
  auto app = EmptyProject(host);
  app->Libraries().SetFolder(ProgramHomeCopy(Folder() / "home"));
  frmzhuct& main = app->Frmzhuct();
  main.Settings = platform::SettingsStore(Folder() / "settings");
  double openCpu = 0, decodeCpu = 0;
  for (auto _ : state) {
    double cpuStart = CpuNow();
    const std::string utf8 = Iconv("UTF-8", "GB18030", ReadAll(path));
    benchmark::DoNotOptimize(utf8.data());
    decodeCpu += CpuNow() - cpuStart;
    app->pub.ProjectModified = 0;
    host.QueueOpenFile(path.string());  // the budget chosen in the open dialog
    const auto start = Clock::now();
    cpuStart = CpuNow();
    main.Subdkwj();
    openCpu += CpuNow() - cpuStart;
    state.SetIterationTime(Seconds(start));
    if (app->pub.ProjectLoaded != 1 || !host.Messages().empty())
      state.SkipWithError("the budget did not open quietly");
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["open_path_cpu_ms"] = openCpu / n * 1e3;
  state.counters["decode_cpu_ms"] = decodeCpu / n * 1e3;
  Goal(state, "open_path_over_decode_cpu", openCpu / decodeCpu, 2.5,
       "open path (read and set-up) ÷ iconv decode, " + Sized(state));
}
BENCHMARK(BM_OpenPath)
    ->ArgsProduct({{20000, 30000}, {kEven, kReal}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State& state) {
  const fs::path& path = Budget(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  ui::ScriptedHost host;
  auto app = Opened(host, path, nullptr);
  const std::string utf8 = Iconv("UTF-8", "GB18030", ReadAll(path));
  const fs::path saved = Folder() / "另存.qel", floor = Folder() / "floor.qel";
  double save = 0, encode = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    WriteSynced(floor, Iconv("GB18030", "UTF-8", utf8));
    const double e = Seconds(start);
    start = Clock::now();
    if (!projectfile::Write(*app, saved)) state.SkipWithError("the save failed");
    const double s = Seconds(start);
    state.SetIterationTime(s);
    save += s;
    encode += e;
  }
  state.counters["save_ms"] = save / static_cast<double>(state.iterations()) * 1e3;
  state.counters["encode_ms"] = encode / static_cast<double>(state.iterations()) * 1e3;
  Goal(state, "save_over_encode", save / encode, 2,
       "save ÷ iconv encode and write, " + Sized(state));
  if (ReadAll(saved) != ReadAll(path)) state.SkipWithError("the save differs from the file");
}
BENCHMARK(BM_Save)
    ->ArgsProduct({{20000, 30000}, {kEven, kReal}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ViewBuild(benchmark::State& state) {
  const int quotaRows = static_cast<int>(state.range(0));
  const int shape = static_cast<int>(state.range(1));
  const fs::path& path = Budget(quotaRows, shape);
  ui::ScriptedHost host;
  {
    // The first view of a run loads fonts and styles: not the sheet's cost.
    auto warm = EmptyProject(host);
    ViewBuild(warm->MainSheet());
  }
  double view = 0, open = 0, viewCpu = 0, openCpu = 0;
  for (auto _ : state) {
    double o = 0, oc = 0, vc = 0;
    auto app = Opened(host, path, &o, &oc);
    const double v = ViewBuild(app->MainSheet(), &vc);
    state.SetIterationTime(v);
    view += v;
    open += o;
    viewCpu += vc;
    openCpu += oc;
  }
  const double n = static_cast<double>(state.iterations());
  viewSeconds[{shape, quotaRows}] = viewCpu / n;
  state.counters["view_ms"] = view / n * 1e3;
  state.counters["view_cpu_ms"] = viewCpu / n * 1e3;
  state.counters["view_cpu_ms_per_10k"] = viewCpu / n * 1e3 * 10000 / quotaRows;
  state.counters["view_over_open"] = view / open;
  // The goal is set at the full size; smaller sheets open so fast that the
  // view's fixed cost (painting one screen) outweighs their open.
  if (quotaRows == 30000)
    Goal(state, "view_over_open_cpu", viewCpu / openCpu, 1.5, "view build ÷ open, " + Sized(state));
  else
    state.counters["view_over_open_cpu"] = viewCpu / openCpu;
}
BENCHMARK(BM_ViewBuild)
    ->ArgsProduct({{10000, 20000, 30000}, {kEven, kReal}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ViewLinearity(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(viewSeconds.size());
  for (int shape : {kEven, kReal}) {
    if (!viewSeconds.count({shape, 10000}) || !viewSeconds.count({shape, 30000})) continue;
    // Linear within a quarter: 30 000 rows cost at most 3.75 × 10 000.
    Goal(state, std::string("view_30k_over_10k_") + ShapeName(shape),
         viewSeconds[{shape, 30000}] / viewSeconds[{shape, 10000}], 3.75,
         std::string("view build 30k ÷ 10k (linear: 3), ") + ShapeName(shape));
  }
}
BENCHMARK(BM_ViewLinearity)->Iterations(1);

std::size_t HeapInUse() {
  malloc_trim(0);
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;  // small blocks, and the large ones mapped on their own
}

// Heap held by a loaded project with its view, beyond the same program with
// an empty project and its view.
void BM_Memory(benchmark::State& state) {
  const fs::path& path = Budget(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  ui::ScriptedHost host;
  double held = 0;
  for (auto _ : state) {
    std::size_t before = 0, after = 0;
    {
      auto app = EmptyProject(host);
      gui::GridView view(app->MainSheet());
      view.resize(1200, 800);
      benchmark::DoNotOptimize(view.grab().width());
      QApplication::processEvents();
      before = HeapInUse();
    }
    {
      auto app = Opened(host, path, nullptr);
      gui::GridView view(app->MainSheet());
      view.resize(1200, 800);
      benchmark::DoNotOptimize(view.grab().width());
      QApplication::processEvents();
      after = HeapInUse();
    }
    held = static_cast<double>(after) - static_cast<double>(before);
  }
  const double file = static_cast<double>(fs::file_size(path));
  state.counters["file_MB"] = file / 1e6;
  state.counters["mem_MB"] = held / 1e6;
  Goal(state, "mem_over_file", held / file, 3, "memory ÷ file size, " + Sized(state));
}
BENCHMARK(BM_Memory)
    ->ArgsProduct({{20000}, {kEven, kReal}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qt(argc, argv);
  return bench::RunWithGoals(argc, argv, Folder());
}
