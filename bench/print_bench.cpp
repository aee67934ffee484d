// A report sheet of 34 rows and 20 columns: built, laid out, painted, and
// written as rich text; and print jobs of it to PDF, one page and twenty, in
// thread CPU time: the job's own cost is what one page costs beyond a
// twentieth of twenty.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <ctime>
#include <filesystem>
#include <string>

#include "../tests/platform/sample_sheet.h"
#include "bench_goals.h"
#include "gui/pdf_file.h"
#include "gui/print_render.h"
#include "platform/print_rtf.h"

namespace {

void BM_BuildAndLayout(benchmark::State& state) {
  print::PrintDocument doc;
  for (auto _ : state) {
    DrawSampleSheet(doc, print::Paper::A4, print::Orientation::Landscape, 32, 20);
    benchmark::DoNotOptimize(doc.Layout());
  }
}
BENCHMARK(BM_BuildAndLayout);

void BM_Paint(benchmark::State& state) {
  print::PrintDocument doc;
  DrawSampleSheet(doc, print::Paper::A4, print::Orientation::Landscape, 32, 20);
  const auto pages = doc.Layout();
  QImage image(1123, 794, QImage::Format_RGB32);  // A4 landscape at 96 dpi
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    gui::PaintPage(painter, pages[0], 96, 96);
  }
}
BENCHMARK(BM_Paint);

void BM_Rtf(benchmark::State& state) {
  print::PrintDocument doc;
  DrawSampleSheet(doc, print::Paper::A4, print::Orientation::Landscape, 32, 20);
  for (auto _ : state) benchmark::DoNotOptimize(print::RtfText(doc));
}
BENCHMARK(BM_Rtf);

double CpuNow() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A job to a PDF file as the program's host runs it: the pages added, the
// file finished.
void BM_PdfJob(benchmark::State& state) {
  const int pages = static_cast<int>(state.range(0));
  print::PrintDocument doc;
  DrawSampleSheet(doc, print::Paper::A4, print::Orientation::Landscape, 32, 20);
  const std::vector<print::Page> sheet = doc.Layout();
  const std::vector<print::Page> all(static_cast<size_t>(pages), sheet.front());
  const std::string pdf = (std::filesystem::temp_directory_path() /
                           ("qelmo_print_bench_" + std::to_string(::getpid()) + ".pdf"))
                              .string();
  for (auto _ : state) {
    const double start = CpuNow();
    gui::PdfFile file(QString::fromStdString(pdf), QStringLiteral("bench"));
    if (!file.Add(all) || !file.Finish()) {
      state.SkipWithError("the file could not be written");
      break;
    }
    state.SetIterationTime(CpuNow() - start);
  }
  std::filesystem::remove(pdf);
  state.counters["per_page"] = benchmark::Counter(
      pages, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PdfJob)->Arg(1)->Arg(20)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  return bench::RunAndJudge(argc, argv);
}
