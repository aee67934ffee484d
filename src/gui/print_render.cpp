#include "gui/print_render.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <cmath>

#include "gui/convert.h"
#include "platform/printable_text.h"
#include "platform/to_integer.h"

namespace gui {

namespace {

// The glyphs of the faces reach from this far above the baseline
// (ideographs, capitals) to this far below it (descenders, brackets), in
// ems; that band is centred in a cell line's pitch.
constexpr double kInkAbove = 0.88, kInkBelow = 0.22;

QColor ColourOf(int32_t bgr) {
  return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

void PaintLine(QPainter& p, const print::PlacedLine& line) {
  for (const print::PlacedPart& part : line.parts) {
    double width = 0;
    for (const print::PlacedRun& r : part.runs)
      width += QFontMetricsF(PrintFont(r.font), p.device()).horizontalAdvance(Q(r.text));
    double x = part.x;
    if (part.align == print::Align::Centre) x -= width / 2;
    if (part.align == print::Align::Right) x -= width;
    const double baseline = line.y + line.height * 0.8;
    for (const print::PlacedRun& r : part.runs) {
      QFont font = PrintFont(r.font);
      p.setFont(font);
      p.drawText(QPointF(x, baseline), Q(platform::PrintableText(r.text)));
      x += QFontMetricsF(font, p.device()).horizontalAdvance(Q(r.text));
    }
  }
}

void PaintCell(QPainter& p, const print::PlacedCell& c) {
  const QRectF box(c.x, c.y, c.w, c.h);
  if (c.backColour) p.fillRect(box, ColourOf(*c.backColour));
  if (!c.lines.empty()) {
    p.save();
    p.setClipRect(box);
    const QFont font = PrintFont(c.font);
    p.setFont(font);
    for (const DrawnLine& line : CellLines(c, QFontMetricsF(font, p.device()))) {
      p.save();
      p.translate(line.origin);
      p.scale(line.scale, 1);
      p.drawText(QPointF(0, 0), line.text);
      p.restore();
    }
    p.restore();
  }
  if (c.top) p.drawLine(QPointF(c.x, c.y), QPointF(c.x + c.w, c.y));
  if (c.bottom) p.drawLine(QPointF(c.x, c.y + c.h), QPointF(c.x + c.w, c.y + c.h));
  if (c.left) p.drawLine(QPointF(c.x, c.y), QPointF(c.x, c.y + c.h));
  if (c.right) p.drawLine(QPointF(c.x + c.w, c.y), QPointF(c.x + c.w, c.y + c.h));
}

}  // namespace

QFont PrintFont(const print::FontStyle& f) {
  InstallPrintFontSubstitutes();
  QFont font(Q(f.name));
  // The painter counts twips: a point is 20 of them.
  font.setPixelSize(std::max(1, vb::RoundToInteger<int>(f.size * 20).value_or(1)));
  font.setBold(f.bold);
  font.setItalic(f.italic);
  font.setUnderline(f.underline);
  // Shaping would swap digits for forms that a written PDF cannot map back
  // to their characters; the reports' Chinese and Latin text needs none.
  font.setStyleStrategy(QFont::PreferNoShaping);
  return font;
}

std::vector<DrawnLine> CellLines(const print::PlacedCell& c, const QFontMetricsF& fm) {
  std::vector<DrawnLine> out;
  const double em = c.font.size * 20;
  const double pitch = print::kCellLinePitch * em;
  const double room = c.w - 2 * print::kCellMargin;
  double top = c.y + (c.h - pitch * static_cast<double>(c.lines.size())) / 2;
  for (const std::string& l : c.lines) {
    DrawnLine line{Q(platform::PrintableText(l)), {}, 1};
    const double width = fm.horizontalAdvance(line.text);
    double x = c.x + print::kCellMargin;
    if (width > room && width > 0)
      line.scale = room / width;
    else if (c.align == print::Align::Centre)
      x += (room - width) / 2;
    else if (c.align == print::Align::Right)
      x += room - width;
    line.origin = QPointF(x, top + (pitch - (kInkAbove + kInkBelow) * em) / 2 + kInkAbove * em);
    out.push_back(std::move(line));
    top += pitch;
  }
  return out;
}

QStringList PrintFaces() {
  return {QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")};
}

void InstallPrintFontSubstitutes() {
  static bool done = false;
  if (done) return;
  done = true;
  const QStringList faces = PrintFaces();
  for (const char* name : {"新宋体", "宋体", "仿宋_GB2312", "楷体_GB2312", "仿宋", "楷体"})
    QFont::insertSubstitution(QString::fromUtf8(name), faces[0]);
  for (const char* name : {"黑体", "幼圆", "隶书"})
    QFont::insertSubstitution(QString::fromUtf8(name), faces[1]);
}

QPageLayout PageLayoutOf(const print::Page& page) {
  const bool landscape = page.width > page.height;
  const double w = landscape ? page.height : page.width;
  const double h = landscape ? page.width : page.height;
  // Twips are 1/20 point; the two papers of the reports keep their names.
  QPageSize size = std::round(w) == print::kA4Width && std::round(h) == print::kA4Height
                       ? QPageSize(QPageSize::A4)
                   : std::round(w) == print::kA3Width && std::round(h) == print::kA3Height
                       ? QPageSize(QPageSize::A3)
                       : QPageSize(QSizeF(w / 20.0, h / 20.0), QPageSize::Point, QString(),
                                   QPageSize::ExactMatch);
  return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0));
}

void PaintPage(QPainter& painter, const print::Page& page, double dpiX, double dpiY) {
  InstallPrintFontSubstitutes();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.scale(dpiX / 1440.0, dpiY / 1440.0);
  QPen pen(Qt::black);
  pen.setWidthF(10);  // half a point
  painter.setPen(pen);
  for (const print::PlacedCell& c : page.cells) PaintCell(painter, c);
  painter.setPen(pen);
  for (const print::PlacedLine& l : page.lines) PaintLine(painter, l);
  painter.restore();
}

bool PaintPages(QPainter& painter, QPagedPaintDevice& device, const std::vector<print::Page>& pages,
                bool firstPageIsCurrent) {
  bool current = firstPageIsCurrent;
  for (const print::Page& page : pages) {
    if (!current) {
      // A printer takes a new layout only between pages, and only when it differs.
      const QPageLayout layout = PageLayoutOf(page);
      if (!device.pageLayout().isEquivalentTo(layout)) device.setPageLayout(layout);
      if (!device.newPage()) return false;
    }
    current = false;
    PaintPage(painter, page, device.logicalDpiX(), device.logicalDpiY());
  }
  return true;
}

}  // namespace gui
