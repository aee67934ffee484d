// The PDF files the program writes itself: read by independent readers
// (poppler, qpdf, MuPDF), their pages look as the painter draws them and their
// text reads as drawn in either kind of reader.

#include "gui/pdf_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QPainterPath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../platform/sample_sheet.h"
#include "gui/cff_font.h"
#include "pdf_compare.h"

namespace {

namespace fs = std::filesystem;
using gui::ExpectPdfLooksAsPainted;
using gui::HavePoppler;
using gui::Output;
using gui::TempDir;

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

// Cells placed by hand: a line of digits narrowed to a third to fit, a
// block of lines taller than its cell, clipped to it.
void PlaceNarrowedCells(print::Page& page) {
  page.width = print::kA4Width;
  page.height = print::kA4Height;
  print::PlacedCell c{};
  c.x = 1440;
  c.y = 1440;
  c.w = 1200;
  c.h = 400;
  c.align = print::Align::Right;
  c.font = print::FontStyle{"宋体", 12, false, false, false};
  c.lines.push_back("12345678901234567890");
  c.top = c.bottom = c.left = c.right = true;
  page.cells.push_back(c);
  c.y += 1000;
  c.h = 300;
  c.lines = print::CellLines(std::vector<std::string>{"第一行", "第二行", "第三行"});
  page.cells.push_back(c);
}

TEST(PdfFile, PagesLookAsThePainterDrawsThem) {
  if (!HavePoppler())
    GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed (./test installs it)";
  const TempDir dir("qelmo-pdffile-");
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
    ExpectPdfLooksAsPainted(doc.Layout(), dir.path, c.name);
  }
  std::vector<print::Page> placed(1);
  PlaceNarrowedCells(placed.front());
  ExpectPdfLooksAsPainted(placed, dir.path, "narrowed");
}

// Both kinds of reader: poppler places the glyphs by the PDF's width table,
// MuPDF by the advances in the font program, which must agree with it.
TEST(PdfFile, TextReadsAsDrawnInEitherReaderBeyondTheBasicPlaneToo) {
  const TempDir dir("qelmo-pdffile-");
  print::PrintDocument doc;
  DrawMixedSheet(doc);
  const fs::path pdf = dir.path / "mixed.pdf";
  gui::PdfFile file(QString::fromStdString(pdf.string()), "test");
  ASSERT_TRUE(file.Add(doc.Layout()));
  ASSERT_TRUE(file.Finish());
  struct Reader {
    const char* program;
    const char* package;
    std::string (*read)(const fs::path&);
  };
  const Reader readers[] = {{"pdftotext", "poppler-utils", gui::PopplerText},
                            {"mutool", "mupdf-tools", gui::MupdfText}};
  std::string missing;
  for (const Reader& r : readers) {
    SCOPED_TRACE(r.program);
    if (!gui::HaveProgram(r.program)) {
      missing += std::string(r.program) + " (" + r.package + ") ";
      continue;
    }
    const std::string text = r.read(pdf);
    for (const char* t : {"工程预算表 Budget 2026", "编制单位：橡岭土地整理 𠀀𠀁", "38642.15",
                          "沥青路面", "黄砂 5～20mm C20混凝土"})
      EXPECT_NE(text.find(t), std::string::npos) << t << " in:\n" << text;
  }
  if (!missing.empty()) GTEST_SKIP() << missing << "not installed (./test installs it)";
}

// A glyph's charstring begins with its width, as the width table has it to
// the hundredth: a whole one as an integer, any other in the 16.16 fixed
// form; a width of 0 is the font's default and is left out.
TEST(PdfFile, AGlyphsCharstringCarriesItsWidth) {
  struct Case {
    double advance;
    std::string start;
  } cases[] = {
      {0, "\x0E"},                         // endchar alone
      {500, "\xF8\x88\x0E"},                 // 500 in two bytes
      {-20, "\x77\x0E"},                    // −20 in one
      {500.5, std::string("\xFF\x01\xF4\x80\x00\x0E", 6)},
      {500.004, "\xF8\x88\x0E"},             // to the hundredth, as the table
  };
  for (const Case& c : cases)
    EXPECT_EQ(gui::CffCharString(QPainterPath(), c.advance), c.start) << c.advance;
  QPainterPath line;
  line.moveTo(0, 0);
  line.lineTo(100, 0);
  EXPECT_EQ(gui::CffCharString(line, 500).substr(0, 5), "\xF8\x88\x8B\x8B\x15")
      << "the width, then the first move";
}

// qpdf's check finds the files whole: their structure, streams and cross
// references, in every face and on more than one page.
TEST(PdfFile, QpdfFindsTheFilesSound) {
  if (!gui::HaveProgram("qpdf")) GTEST_SKIP() << "qpdf is not installed (./test installs it)";
  const TempDir dir("qelmo-pdffile-");
  print::PrintDocument doc;
  DrawMixedSheet(doc);
  std::vector<print::Page> pages = doc.Layout();
  pages.emplace_back();
  PlaceNarrowedCells(pages.back());
  const fs::path pdf = dir.path / "two.pdf";
  gui::PdfFile file(QString::fromStdString(pdf.string()), "test");
  ASSERT_TRUE(file.Add(pages));
  ASSERT_TRUE(file.Finish());
  EXPECT_EQ(gui::QpdfFaults(pdf), "");
}

// A line narrowed to its cell's room keeps between the cell's sides in the
// file as on the page: the words a reader finds there say where they stand.
TEST(PdfFile, NarrowedTextStaysBetweenItsCellsSides) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed (./test installs it)";
  const TempDir dir("qelmo-pdffile-");
  std::vector<print::Page> pages(1);
  PlaceNarrowedCells(pages.front());
  const print::PlacedCell& cell = pages.front().cells.front();
  const fs::path pdf = dir.path / "narrowed.pdf";
  gui::PdfFile file(QString::fromStdString(pdf.string()), "test");
  ASSERT_TRUE(file.Add(pages));
  ASSERT_TRUE(file.Finish());
  const std::string words = Output("pdftotext -bbox '" + pdf.string() + "' - 2>&1");
  const size_t at = words.find(">12345678901234567890<");
  ASSERT_NE(at, std::string::npos) << words;
  const size_t open = words.rfind("<word", at);
  double xMin = 0, xMax = 0;
  ASSERT_EQ(std::sscanf(words.c_str() + open, "<word xMin=\"%lf\" yMin=\"%*f\" xMax=\"%lf\"",
                        &xMin, &xMax),
            2)
      << words.substr(open, 120);
  // Points; the cell's sides in twips.
  EXPECT_GE(xMin * 20, cell.x);
  EXPECT_LE(xMax * 20, cell.x + cell.w);
  EXPECT_GT((xMax - xMin) * 20, cell.w / 2) << "the line fills its room";
}

// A file that cannot be written says so, and a job that does not finish
// leaves what stood at its place as it was.
TEST(PdfFile, AFailedOrUnfinishedJobLeavesNoFile) {
  const TempDir dir("qelmo-pdffile-");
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
