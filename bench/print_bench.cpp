// A report sheet of 34 rows and 20 columns: built, laid out, painted, and
// written as rich text.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "../tests/platform/sample_sheet.h"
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

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
