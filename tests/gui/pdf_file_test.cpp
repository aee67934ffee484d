// The PDF files the program writes itself: read by an independent reader
// (poppler), their pages look as the painter draws them and their text reads
// as drawn.

#include "gui/pdf_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../platform/sample_sheet.h"
#include "gui/print_render.h"

namespace {

namespace fs = std::filesystem;

bool HavePoppler() {
  return std::system("command -v pdftoppm >/dev/null 2>&1 && command -v pdfinfo >/dev/null 2>&1") ==
         0;
}

struct TempDir {
  fs::path path = fs::temp_directory_path() / ("qelmo-pdffile-" + std::to_string(::getpid()));
  TempDir() { fs::create_directories(path); }
  ~TempDir() { fs::remove_all(path); }
};

std::string Output(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    ::pclose(p);
  }
  return out;
}

// The page as grey levels, each the mean of a block of 8 × 8 pixels at 144
// dots an inch: what two rasterisers of the same drawing agree on.
QImage Blocks(const QImage& page) {
  const QImage grey = page.convertToFormat(QImage::Format_Grayscale8);
  // Whole blocks only: the two pages may differ by a pixel at their edges.
  QImage out(grey.width() / 8, grey.height() / 8, QImage::Format_Grayscale8);
  for (int by = 0; by < out.height(); ++by)
    for (int bx = 0; bx < out.width(); ++bx) {
      int sum = 0;
      for (int y = 0; y < 8; ++y) {
        const uchar* line = grey.constScanLine(by * 8 + y);
        for (int x = 0; x < 8; ++x) sum += line[bx * 8 + x];
      }
      out.scanLine(by)[bx] = static_cast<uchar>(sum / 64);
    }
  return out;
}

QImage Painted(const print::Page& page, double dpi) {
  QImage image(static_cast<int>(std::lround(page.width * dpi / 1440)),
               static_cast<int>(std::lround(page.height * dpi / 1440)), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  gui::PaintPage(painter, page, dpi, dpi);
  painter.end();
  return image;
}

// Text in both faces, bold, underlined, slanted, narrowed into a cell, clipped by a
// cell too short for it, on a shaded cell, and characters beyond the basic
// plane, which the faces of the reports do not draw.
void DrawMixedSheet(print::PrintDocument& doc) {
  doc.StartDoc();
  doc.SetFontName("黑体");
  doc.SetBold(true);
  doc.SetFontSize(16);
  doc.Write("工程预算表 Budget 2026\r\n");
  doc.SetBold(false);
  doc.SetFontName("宋体");
  doc.SetFontSize(10);
  doc.SetUnderline(true);
  doc.Write("编制单位：橡岭土地整理 𠀀𠀁\r\n");
  doc.SetUnderline(false);
  doc.SetItalic(true);
  doc.Write("斜体 Italic 12.5\r\n");
  doc.SetItalic(false);
  doc.StartTable();
  doc.SetTableCols(3);
  doc.SetTableRows(3);
  doc.SetColWidth(print::CellRange::Col(1), 900);
  doc.SetColWidth(print::CellRange::Col(2), 3000);
  doc.SetColWidth(print::CellRange::Col(3), 1500);
  doc.SetCellText(print::CellRange::Cell(1, 1), "闸门及启闭设备安装工程");
  doc.SetCellText(print::CellRange::Cell(1, 2), "黄砂 5～20mm C20混凝土");
  doc.SetCellText(print::CellRange::Cell(1, 3), "38642.15");
  doc.SetCellBackColour(print::CellRange::Cell(2, 2), 0xC0C0C0);
  doc.SetCellText(print::CellRange::Cell(2, 2), "沥青路面");
  doc.SetCellText(print::CellRange::Cell(2, 3), "1234567890.1234567890123");
  doc.SetCellText(print::CellRange::Cell(3, 1), "1\n2\n3\n4\n5");
  doc.SetRowHeight(print::CellRange::Row(3), 300);
  doc.EndTable();
  doc.EndDoc();
}

TEST(PdfFile, PagesLookAsThePainterDrawsThem) {
  if (!HavePoppler())
    GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed (./test installs it)";
  TempDir dir;
  struct Case {
    const char* name;
    std::function<void(print::PrintDocument&)> draw;
  };
  const Case cases[] = {
      {"sample_a4_landscape",
       [](print::PrintDocument& d) {
         DrawSampleSheet(d, print::Paper::A4, print::Orientation::Landscape);
       }},
      {"sample_a3_portrait",
       [](print::PrintDocument& d) {
         DrawSampleSheet(d, print::Paper::A3, print::Orientation::Portrait);
       }},
      {"mixed", DrawMixedSheet},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    print::PrintDocument doc;
    c.draw(doc);
    const std::vector<print::Page> pages = doc.Layout();
    ASSERT_FALSE(pages.empty());
    const fs::path pdf = dir.path / (std::string(c.name) + ".pdf");
    gui::PdfFile file(QString::fromStdString(pdf.string()), "test");
    ASSERT_TRUE(file.Add(pages));
    ASSERT_TRUE(file.Finish());
    // A reader finds the file whole: no repair of its cross references.
    const std::string info = Output("pdfinfo '" + pdf.string() + "' 2>&1");
    EXPECT_NE(info.find("Pages:           " + std::to_string(pages.size())), std::string::npos)
        << info;
    EXPECT_EQ(info.find("rror"), std::string::npos) << info;

    const fs::path png = dir.path / c.name;
    ASSERT_EQ(std::system(("pdftoppm -r 144 -f 1 -l 1 -singlefile -png '" + pdf.string() + "' '" +
                           png.string() + "' 2>&1")
                              .c_str()),
              0);
    QImage read(QString::fromStdString(png.string() + ".png"));
    ASSERT_FALSE(read.isNull());
    const QImage painted = Painted(pages[0], 144);
    // The reader rounds the page's size up to whole pixels, the painter to the nearest.
    ASSERT_LE(std::abs(read.width() - painted.width()), 1);
    ASSERT_LE(std::abs(read.height() - painted.height()), 1);
    const QImage a = Blocks(read), b = Blocks(painted);
    int ink = 0, differ = 0, worst = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
      for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
        const int pa = a.constScanLine(y)[x], pb = b.constScanLine(y)[x];
        if (pb < 240) ++ink;
        const int d = std::abs(pa - pb);
        worst = std::max(worst, d);
        if (d > 48) ++differ;
      }
    EXPECT_GT(ink, 50);
    // Glyph edges rasterise a little apart; a glyph missing, moved by a
    // character or drawn in another face, or a line or a fill missing, does not.
    EXPECT_LT(differ, std::max(3, ink / 100)) << "worst block " << worst << " of " << ink;
  }
}

TEST(PdfFile, TextReadsAsDrawnBeyondTheBasicPlaneToo) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed (./test installs it)";
  TempDir dir;
  print::PrintDocument doc;
  DrawMixedSheet(doc);
  const fs::path pdf = dir.path / "mixed.pdf";
  gui::PdfFile file(QString::fromStdString(pdf.string()), "test");
  ASSERT_TRUE(file.Add(doc.Layout()));
  ASSERT_TRUE(file.Finish());
  const std::string text = Output("pdftotext '" + pdf.string() + "' - 2>&1");
  for (const char* t : {"工程预算表 Budget 2026", "编制单位：橡岭土地整理 𠀀𠀁", "38642.15",
                        "沥青路面", "黄砂 5～20mm C20混凝土"})
    EXPECT_NE(text.find(t), std::string::npos) << t << " in:\n" << text;
}

// A file that cannot be written says so, and a job that does not finish
// leaves what stood at its place as it was.
TEST(PdfFile, AFailedOrUnfinishedJobLeavesNoFile) {
  TempDir dir;
  print::PrintDocument doc;
  DrawSampleSheet(doc, print::Paper::A4, print::Orientation::Portrait);
  const std::vector<print::Page> pages = doc.Layout();
  {
    gui::PdfFile file(QString::fromStdString((dir.path / "无此文件夹" / "a.pdf").string()), "t");
    EXPECT_FALSE(file.Add(pages));
    EXPECT_FALSE(file.Finish());
  }
  EXPECT_FALSE(fs::exists(dir.path / "无此文件夹"));
  const fs::path kept = dir.path / "kept.pdf";
  {
    QFile f(QString::fromStdString(kept.string()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("earlier");
  }
  {
    gui::PdfFile file(QString::fromStdString(kept.string()), "t");
    ASSERT_TRUE(file.Add(pages));
  }
  QFile f(QString::fromStdString(kept.string()));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "earlier");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
}

}  // namespace
