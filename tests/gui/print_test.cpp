// The print engine on Qt: pages painted, previewed and printed to PDF.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QLineF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "dialog_script.h"
#include "../platform/sample_sheet.h"
#include "gui/print_preview.h"
#include "gui/print_render.h"
#include "gui/qt_host.h"

namespace {

namespace fs = std::filesystem;

TEST(PrintRender, PaintsShadingTextAndLinesWhereTheLayoutPlacedThem) {
  print::PrintDocument doc;
  DrawSampleSheet(doc, print::Paper::A4, print::Orientation::Landscape);
  const auto pages = doc.Layout();
  ASSERT_EQ(pages.size(), 1u);
  const double dpi = 96;
  QImage image(static_cast<int>(pages[0].width * dpi / 1440),
               static_cast<int>(pages[0].height * dpi / 1440), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  gui::PaintPage(painter, pages[0], dpi, dpi);
  painter.end();
  auto px = [&](double x, double y) {
    return image.pixelColor(static_cast<int>(x * dpi / 1440), static_cast<int>(y * dpi / 1440));
  };
  const print::PlacedCell* header = nullptr;
  for (const auto& c : pages[0].cells)
    if (c.row == 1 && c.col == 3) header = &c;
  ASSERT_NE(header, nullptr);
  // The shaded header cell (BGR E0E0E0), near its corner where no text is.
  EXPECT_EQ(px(header->x + 40, header->y + 40), QColor(0xE0, 0xE0, 0xE0));
  // Its top line is drawn.
  EXPECT_LT(px(header->x + header->w / 2, header->y).lightness(), 100);
  // Some text of the title is dark ink on the page.
  const auto& title = pages[0].lines[0];
  int dark = 0;
  for (double x = 0; x + 30 < pages[0].width; x += 15)
    for (double y = title.y; y < title.y + title.height; y += 15)
      if (px(x, y).lightness() < 100) ++dark;
  EXPECT_GT(dark, 20);
}

// A cell's text shows only inside its cell, however it is drawn (whole,
// narrowed to its room, more lines than the cell is tall), and a shaded cell
// covers the lines of the cells painted before it as it would one by one.
TEST(PrintRender, TextStaysInItsCellAndShadingCoversEarlierLines) {
  const double dpi = 288;  // 5 twips a pixel
  auto cell = [](double x, double w, double h, std::vector<std::string> lines) {
    print::PlacedCell c{};
    c.row = c.col = c.rowSpan = c.colSpan = 1;
    c.x = x;
    c.y = 500;
    c.w = w;
    c.h = h;
    c.align = print::Align::Centre;
    c.font.size = 12;
    c.lines = std::move(lines);
    c.top = c.bottom = c.left = c.right = false;
    return c;
  };
  // A page of 6000 × 2000 twips holding `cells`, painted.
  auto painted = [&](std::vector<print::PlacedCell> cells) {
    print::Page page{};
    page.width = 6000;
    page.height = 2000;
    page.cells = std::move(cells);
    QImage image(static_cast<int>(page.width * dpi / 1440),
                 static_cast<int>(page.height * dpi / 1440), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    gui::PaintPage(painter, page, dpi, dpi);
    painter.end();
    return image;
  };
  const std::string wide(40, '8');
  struct Case {
    const char* what;
    print::PlacedCell c;
  };
  const Case cases[] = {
      {"fits", cell(2000, 2000, 400, {"88"})},
      {"narrowed", cell(2000, 600, 400, {wide})},
      {"too many lines", cell(2000, 2000, 300, {"8", "8", "8", "8", "8"})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const QImage image = painted({k.c});
    const QRectF box(k.c.x * dpi / 1440, k.c.y * dpi / 1440, k.c.w * dpi / 1440,
                     k.c.h * dpi / 1440);
    int inside = 0, outside = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y).lightness() < 200)
          ++(box.adjusted(-1, -1, 1, 1).contains(QPointF(x + 0.5, y + 0.5)) ? inside : outside);
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
  }

  // The second cell's shading reaches over the first's right line.
  print::PlacedCell lined = cell(1000, 1000, 400, {});
  lined.top = lined.bottom = lined.left = lined.right = true;
  print::PlacedCell shaded = cell(1900, 1000, 400, {});
  shaded.backColour = 0xE0E0E0;
  const QImage image = painted({lined, shaded});
  auto px = [&](double x, double y) {
    return image.pixelColor(static_cast<int>(x * dpi / 1440), static_cast<int>(y * dpi / 1440));
  };
  EXPECT_EQ(px(2000, 700), QColor(0xE0, 0xE0, 0xE0));  // the covered line
  EXPECT_LT(px(1000, 700).lightness(), 100);            // its left line shows
  EXPECT_LT(px(1500, 500).lightness(), 100);            // and its top line
}

// A device that keeps the lines painted on it and nothing else.
class LineRecorder : public QPaintDevice {
 public:
  std::vector<QLineF>& Lines() { return engine_.lines; }

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth:
      case PdmHeight:
        return 10000;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 1440;
      case PdmDepth:
        return 32;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
      default:
        return 0;
    }
  }
  QPaintEngine* paintEngine() const override { return &engine_; }

 private:
  struct Engine : QPaintEngine {
    Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF&, const QTextItem&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawLines(const QLineF* l, int n) override { lines.insert(lines.end(), l, l + n); }
    Type type() const override { return QPaintEngine::User; }
    std::vector<QLineF> lines;
  };
  mutable Engine engine_;
};

// Each edge the cells of a page ask for is stroked, and the one that two
// neighbours share only once.
TEST(PrintRender, EveryCellEdgeIsStrokedOnce) {
  print::PrintDocument doc;
  DrawSampleSheet(doc, print::Paper::A4, print::Orientation::Landscape);
  auto pages = doc.Layout();
  ASSERT_EQ(pages.size(), 1u);
  print::Page& page = pages[0];
  // Without shading: a fill strokes the lines before it, which may then come again.
  for (print::PlacedCell& c : page.cells) c.backColour.reset();
  using Edge = std::tuple<double, double, double, double>;
  std::vector<Edge> asked;
  for (const print::PlacedCell& c : page.cells) {
    if (c.top) asked.emplace_back(c.x, c.y, c.x + c.w, c.y);
    if (c.bottom) asked.emplace_back(c.x, c.y + c.h, c.x + c.w, c.y + c.h);
    if (c.left) asked.emplace_back(c.x, c.y, c.x, c.y + c.h);
    if (c.right) asked.emplace_back(c.x + c.w, c.y, c.x + c.w, c.y + c.h);
  }
  std::sort(asked.begin(), asked.end());
  const size_t all = asked.size();
  asked.erase(std::unique(asked.begin(), asked.end()), asked.end());
  ASSERT_LT(asked.size(), all) << "the sheet has neighbours that share edges";

  LineRecorder device;
  {
    QPainter painter(&device);
    gui::PaintPage(painter, page, 1440, 1440);
  }
  std::vector<Edge> stroked;
  for (const QLineF& l : device.Lines()) stroked.emplace_back(l.x1(), l.y1(), l.x2(), l.y2());
  std::sort(stroked.begin(), stroked.end());
  EXPECT_EQ(stroked, asked);
}

// A cell far taller than its page draws, for a band of it, the lines of the
// whole cell that reach into the band, each where the whole cell puts it,
// and hardly more.
TEST(PrintRender, ABandOfATallCellDrawsTheLinesThatReachIntoIt) {
  print::PlacedCell c{};
  c.x = 500;
  c.y = 800;
  c.w = 3000;
  c.font.size = 9;
  for (int i = 0; i < 400; ++i) c.lines.push_back(std::to_string(10001 + i) + "+");
  const double pitch = print::kCellLinePitch * 9 * 20;
  c.h = pitch * 400 + 100;
  const double blockTop = c.y + 50;
  const QFontMetricsF fm(gui::PrintFont(c.font));
  const std::vector<gui::DrawnLine> all = gui::CellLines(c, fm);
  ASSERT_EQ(all.size(), 400u);
  const std::pair<double, double> bands[] = {
      {0, 11900}, {c.y, c.y + 1}, {5000.3, 9000.7}, {c.y + c.h - 10, 1e9}, {-1e9, 0}, {2e9, 3e9}};
  for (const auto& [from, to] : bands) {
    SCOPED_TRACE(std::to_string(from) + ".." + std::to_string(to));
    const std::vector<gui::DrawnLine> band = gui::CellLines(c, fm, from, to);
    size_t seen = 0;
    for (size_t i = 0; i < all.size(); ++i) {
      const double top = blockTop + pitch * static_cast<double>(i);
      if (top >= to || top + pitch <= from) continue;
      ++seen;
      const auto at = std::find_if(band.begin(), band.end(),
                                   [&](const gui::DrawnLine& l) { return l.text == all[i].text; });
      ASSERT_NE(at, band.end()) << i;
      EXPECT_EQ(at->origin, all[i].origin) << i;
    }
    EXPECT_LE(band.size(), seen + 4);
  }
}

TEST(PrintPreviewWidget, ShowsThePagesOfTheDocumentAndZoomsInSteps) {
  print::PrintDocument doc;
  DrawSampleSheet(doc, print::Paper::A4, print::Orientation::Landscape, 60);
  gui::PrintPreview preview(doc);
  preview.resize(800, 600);
  preview.show();
  preview.Refresh();
  EXPECT_EQ(preview.PagesShown(), static_cast<int>(doc.Layout().size()));
  EXPECT_EQ(preview.pageCount(), preview.PagesShown());
  EXPECT_EQ(preview.zoomMode(), QPrintPreviewWidget::FitInView);  // opens on the whole page
  preview.SetZoomPercent(100);
  preview.ZoomInStep();
  EXPECT_EQ(preview.ZoomPercent(), 110);
}

// Changes made one after another in one command are drawn once, when the
// command is done, as the document stands then; a hidden preview draws
// nothing until it is shown.
TEST(PrintPreviewWidget, ChangesInOneCommandAreDrawnOnceAtTheEnd) {
  print::PrintDocument doc;
  DrawSampleSheet(doc, print::Paper::A4, print::Orientation::Landscape, 6);
  gui::PrintPreview preview(doc);
  preview.resize(800, 600);
  preview.show();
  preview.Refresh();
  ASSERT_EQ(preview.PagesShown(), 1);
  int draws = 0;
  QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, [&] { ++draws; });
  for (int rows : {60, 120, 180}) {
    DrawSampleSheet(doc, print::Paper::A4, print::Orientation::Landscape, rows);
    preview.RefreshSoon();
  }
  EXPECT_EQ(draws, 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(draws, 1);
  EXPECT_EQ(preview.PagesShown(), static_cast<int>(doc.Layout().size()));
  EXPECT_GT(preview.PagesShown(), 1);

  preview.hide();
  DrawSampleSheet(doc, print::Paper::A4, print::Orientation::Landscape, 6);
  preview.RefreshSoon();
  QCoreApplication::processEvents();
  EXPECT_EQ(draws, 1);
  preview.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(preview.PagesShown(), 1);
}

// One job of two documents goes to one PDF with each page in its own paper.
TEST(QtHostPrinting, OneJobOfTwoDocumentsToPdf) {
  fs::path dir = fs::temp_directory_path() / ("qelmo-print-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path pdf = dir / "sample.pdf";
  gui::QtHost host;
  gui::DialogScript dialogs(host);  // no dialog may come
  host.SetPrintToFile(pdf.string());
  print::PrintDocument a, b;
  DrawSampleSheet(a, print::Paper::A4, print::Orientation::Landscape);
  DrawSampleSheet(b, print::Paper::A3, print::Orientation::Portrait);
  ASSERT_TRUE(host.BeginPrintJob("示例", ""));
  EXPECT_FALSE(host.BeginPrintJob("second", ""));  // one job at a time
  ASSERT_TRUE(host.PrintPages(a));
  ASSERT_TRUE(host.PrintPages(b));
  ASSERT_TRUE(host.EndPrintJob());
  QFile file(QString::fromStdString(pdf.string()));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  const QString text = QString::fromLatin1(bytes);
  EXPECT_EQ(text.count(QRegularExpression("/Type /Page\\b")), 2);
  // The second document's page is A3 portrait.
  EXPECT_TRUE(text.contains(QRegularExpression("/MediaBox \\[0 0 84[12][.0-9]* 119[01][.0-9]*\\]")))
      << "an A3 portrait page";
  EXPECT_TRUE(text.contains(QRegularExpression("/MediaBox \\[0 0 84[12][.0-9]* 595[.0-9]*\\]")))
      << "an A4 landscape page: " << text.mid(text.indexOf("/MediaBox"), 60).toStdString();
  fs::remove_all(dir);
}

// Text copied from or searched in a printed PDF reads as the page: the
// ideographs that the CJK faces draw with a radical's glyph, and digits
// among Chinese and Latin letters, in the serif and the sans face.
TEST(QtHostPrinting, ThePdfTextReadsAsThePage) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed (./test installs it)";
  const std::vector<std::string> texts = {"C20混凝土", "100m3",       "工程细目", "土方开挖",
                                          "沥青路面",  "门窗及五金",  "38642.15", "闸门及启闭设备",
                                          "食堂",      "黄砂 5～20mm"};
  fs::path dir = fs::temp_directory_path() / ("qelmo-pdftext-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path pdf = dir / "text.pdf";
  print::PrintDocument doc;
  doc.StartDoc();
  for (const char* face : {"宋体", "黑体"}) {
    doc.SetFontName(face);
    for (const std::string& t : texts) doc.Write(t + "\r\n");
  }
  doc.StartTable();
  doc.SetTableCols(1);
  doc.SetTableRows(static_cast<int>(texts.size()));
  doc.SetColWidth(print::CellRange::Col(1), 3000);
  for (size_t i = 0; i < texts.size(); ++i)
    doc.SetCellText(print::CellRange::Cell(static_cast<int>(i) + 1, 1), texts[i]);
  doc.EndTable();
  doc.EndDoc();
  gui::QtHost host;
  gui::DialogScript dialogs(host);
  host.SetPrintToFile(pdf.string());
  ASSERT_TRUE(host.BeginPrintJob("text", ""));
  ASSERT_TRUE(host.PrintPages(doc));
  ASSERT_TRUE(host.EndPrintJob());
  const fs::path txt = dir / "text.txt";
  ASSERT_EQ(std::system(("pdftotext '" + pdf.string() + "' '" + txt.string() + "'").c_str()), 0);
  QFile file(QString::fromStdString(txt.string()));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString read = QString::fromUtf8(file.readAll());
  for (const std::string& t : texts)
    EXPECT_EQ(read.count(QString::fromStdString(t)), 3) << t << " in:\n" << read.toStdString();
  for (const QChar ch : read)
    EXPECT_FALSE(ch.unicode() >= 0x2E80 && ch.unicode() <= 0x2FDF)
        << "a radical in the text: " << QString(ch).toStdString();
  fs::remove_all(dir);
}

}  // namespace

#include "gui/grid_view.h"

namespace {

// The report table joins equal neighbours where its merge settings say so.
TEST(GridViewMerges, SpansFollowTheMergeSettingsAndTheTexts) {
  ui::Grid grid;
  grid.SetRows(4);
  grid.SetCols(3);
  grid.SetFixedRows(1);
  grid.SetFixedCols(0);
  grid.SetTextMatrix(1, 0, "土方");
  grid.SetTextMatrix(2, 0, "土方");
  grid.SetTextMatrix(1, 1, "合计");
  grid.SetTextMatrix(1, 2, "合计");
  gui::GridView view(grid);
  view.show();
  EXPECT_EQ(view.rowSpan(0, 0), 1);  // no merging yet
  grid.SetMergeCol(0, true);
  grid.SetMergeRow(1, true);
  grid.SetMergeCells(1);
  EXPECT_EQ(view.rowSpan(0, 0), 2);
  EXPECT_EQ(view.columnSpan(0, 1), 2);
  grid.SetTextMatrix(2, 0, "石方");  // the texts differ now
  EXPECT_EQ(view.rowSpan(0, 0), 1);
  grid.SetMergeCells(0);
  EXPECT_EQ(view.columnSpan(0, 1), 1);
}

}  // namespace
