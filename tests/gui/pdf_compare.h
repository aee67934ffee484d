#pragma once
// A PDF file the program writes, read back by independent readers
// (poppler's pdfinfo and pdftoppm, qpdf, MuPDF's mutool) and set beside the
// same page painted as the preview paints it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "gui/pdf_file.h"
#include "gui/print_render.h"
#include "platform/print_document.h"

namespace gui {

inline bool HaveProgram(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

inline bool HavePoppler() {
  return HaveProgram("pdftoppm") && HaveProgram("pdfinfo");
}

// A folder of the test's own, gone with it.
struct TempDir {
  std::filesystem::path path;
  explicit TempDir(const std::string& prefix)
      : path(std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path);
  }
  ~TempDir() { std::filesystem::remove_all(path); }
};

// What `command` writes on its standard output.
inline std::string Output(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    ::pclose(p);
  }
  return out;
}

// What qpdf says of the file's structure, streams and cross references;
// empty when it finds nothing wrong.
inline std::string QpdfFaults(const std::filesystem::path& pdf) {
  const std::string said = Output("qpdf --check '" + pdf.string() + "' 2>&1; echo \"exit $?\"");
  return said.find("No syntax or stream encoding errors found") != std::string::npos &&
                 said.find("exit 0\n") != std::string::npos
             ? std::string()
             : said;
}

// The text of the file as poppler reads it and as MuPDF does: a reader of
// each kind, the one placing glyphs by the PDF's width table, the other by
// the advances in the font program.
inline std::string PopplerText(const std::filesystem::path& pdf) {
  return Output("pdftotext '" + pdf.string() + "' - 2>&1");
}
inline std::string MupdfText(const std::filesystem::path& pdf) {
  return Output("mutool draw -q -F txt -o - '" + pdf.string() + "' 2>&1");
}

// The words of `text`, each run of characters between blanks.
inline std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (const char ch : text) {
    if (ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t' || ch == '\f') {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
    } else {
      word += ch;
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

// Every word poppler reads in the file MuPDF reads whole on one line as
// well: copying and searching work alike in both kinds of reader. Blanks
// aside: poppler drops those of a letter-spaced title ("建 筑 安 装"), MuPDF
// keeps them.
inline void ExpectBothReadersReadTheSameWords(const std::filesystem::path& pdf) {
  const std::string mupdf = MupdfText(pdf);
  std::vector<std::string> lines(1);
  for (const char ch : mupdf) {
    if (ch == '\n')
      lines.emplace_back();
    else if (ch != ' ' && ch != '\t')
      lines.back() += ch;
  }
  int words = 0;
  for (const std::string& w : Words(PopplerText(pdf))) {
    ++words;
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [&](const std::string& l) { return l.find(w) != std::string::npos; }))
        << "MuPDF does not read \"" << w << "\" on one line in:\n"
        << mupdf.substr(0, 2000);
  }
  EXPECT_GT(words, 0);
}

// The page as grey levels, each the mean of a block of 8 × 8 pixels: what
// two rasterisers of the same drawing agree on.
inline QImage GreyBlocks(const QImage& page) {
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

inline QImage PaintedPage(const print::Page& page, double dpi) {
  QImage image(static_cast<int>(std::lround(page.width * dpi / 1440)),
               static_cast<int>(std::lround(page.height * dpi / 1440)), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintPage(painter, page, dpi, dpi);
  painter.end();
  return image;
}

// Writes `pages` to `<dir>/<name>.pdf` and expects the file whole and its
// first page, read back at 144 dots an inch, as the painter draws it.
inline void ExpectPdfLooksAsPainted(const std::vector<print::Page>& pages,
                                    const std::filesystem::path& dir, const std::string& name) {
  ASSERT_FALSE(pages.empty());
  const std::filesystem::path pdf = dir / (name + ".pdf");
  {
    PdfFile file(QString::fromStdString(pdf.string()), QString::fromStdString(name));
    ASSERT_TRUE(file.Add(pages));
    ASSERT_TRUE(file.Finish());
  }
  // A reader finds the file whole: no repair of its cross references.
  const std::string info = Output("pdfinfo '" + pdf.string() + "' 2>&1");
  EXPECT_NE(info.find("Pages:           " + std::to_string(pages.size()) + "\n"), std::string::npos)
      << info;
  EXPECT_EQ(info.find("rror"), std::string::npos) << info;
  // A second opinion on the file, and a second reader of its text, where
  // they are installed (scripts/test-deps installs both).
  if (HaveProgram("qpdf")) {
    EXPECT_EQ(QpdfFaults(pdf), "");
  }
  if (HaveProgram("mutool") && HaveProgram("pdftotext")) ExpectBothReadersReadTheSameWords(pdf);

  const std::filesystem::path png = dir / name;
  ASSERT_EQ(std::system(("pdftoppm -r 144 -f 1 -l 1 -singlefile -png '" + pdf.string() + "' '" +
                         png.string() + "' 2>&1")
                            .c_str()),
            0);
  const QImage read(QString::fromStdString(png.string() + ".png"));
  ASSERT_FALSE(read.isNull());
  const QImage painted = PaintedPage(pages.front(), 144);
  // The reader rounds the page's size up to whole pixels, the painter to the nearest.
  ASSERT_LE(std::abs(read.width() - painted.width()), 1);
  ASSERT_LE(std::abs(read.height() - painted.height()), 1);
  const QImage a = GreyBlocks(read), b = GreyBlocks(painted);
  int ink = 0, differ = 0, worst = 0;
  for (int y = 0; y < std::min(a.height(), b.height()); ++y)
    for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
      const int pa = a.constScanLine(y)[x], pb = b.constScanLine(y)[x];
      if (pb < 240) ++ink;
      const int d = std::abs(pa - pb);
      worst = std::max(worst, d);
      if (d > 48) ++differ;
    }
  EXPECT_GT(ink, 20);
  // Glyph edges rasterise a little apart; a glyph missing, moved by a
  // character or drawn in another face, or a line or a fill missing, does not.
  EXPECT_LT(differ, std::max(3, ink / 100)) << "worst block " << worst << " of " << ink;
}

}  // namespace gui
