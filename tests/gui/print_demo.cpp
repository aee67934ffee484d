// The sample report sheet in the print preview: print_demo [a3] [portrait].

#include <QApplication>
#include <QString>

#include "../platform/sample_sheet.h"
#include "gui/print_preview.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  auto paper = print::Paper::A4;
  auto orientation = print::Orientation::Landscape;
  for (int i = 1; i < argc; ++i) {
    if (QString(argv[i]) == "a3") paper = print::Paper::A3;
    if (QString(argv[i]) == "portrait") orientation = print::Orientation::Portrait;
  }
  print::PrintDocument doc;
  DrawSampleSheet(doc, paper, orientation, 24, 8);
  gui::PrintPreview preview(doc);
  preview.setWindowTitle(QString::fromUtf8("打印预览"));
  preview.resize(1100, 800);
  preview.show();
  return app.exec();
}
