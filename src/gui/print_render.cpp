#include "gui/print_render.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextOption>
#include <cmath>

#include "gui/convert.h"
#include "platform/printable_text.h"
#include "platform/to_integer.h"

namespace gui {

namespace {

constexpr double kCellPadding = 30;  // twips inside a cell's edges

QFont FontOf(const print::FontStyle& f) {
  QFont font(Q(f.name));
  // The painter counts twips: a point is 20 of them.
  font.setPixelSize(std::max(1, vb::RoundToInteger<int>(f.size * 20).value_or(1)));
  font.setBold(f.bold);
  font.setItalic(f.italic);
  font.setUnderline(f.underline);
  return font;
}

QColor ColourOf(int32_t bgr) {
  return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

void PaintLine(QPainter& p, const print::PlacedLine& line) {
  for (const print::PlacedPart& part : line.parts) {
    double width = 0;
    for (const print::PlacedRun& r : part.runs)
      width += QFontMetricsF(FontOf(r.font), p.device()).horizontalAdvance(Q(r.text));
    double x = part.x;
    if (part.align == print::Align::Centre) x -= width / 2;
    if (part.align == print::Align::Right) x -= width;
    const double baseline = line.y + line.height * 0.8;
    for (const print::PlacedRun& r : part.runs) {
      QFont font = FontOf(r.font);
      p.setFont(font);
      p.drawText(QPointF(x, baseline), Q(platform::PrintableText(r.text)));
      x += QFontMetricsF(font, p.device()).horizontalAdvance(Q(r.text));
    }
  }
}

void PaintCell(QPainter& p, const print::PlacedCell& c) {
  const QRectF box(c.x, c.y, c.w, c.h);
  if (c.backColour) p.fillRect(box, ColourOf(*c.backColour));
  if (!c.text.empty()) {
    p.save();
    p.setClipRect(box);
    p.setFont(FontOf(c.font));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    Qt::Alignment h = c.align == print::Align::Left     ? Qt::AlignLeft
                      : c.align == print::Align::Centre ? Qt::AlignHCenter
                                                        : Qt::AlignRight;
    option.setAlignment(h | Qt::AlignVCenter);
    QString text = Q(platform::PrintableText(c.text));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    p.drawText(box.adjusted(kCellPadding, 0, -kCellPadding, 0), text, option);
    p.restore();
  }
  if (c.top) p.drawLine(QPointF(c.x, c.y), QPointF(c.x + c.w, c.y));
  if (c.bottom) p.drawLine(QPointF(c.x, c.y + c.h), QPointF(c.x + c.w, c.y + c.h));
  if (c.left) p.drawLine(QPointF(c.x, c.y), QPointF(c.x, c.y + c.h));
  if (c.right) p.drawLine(QPointF(c.x + c.w, c.y), QPointF(c.x + c.w, c.y + c.h));
}

}  // namespace

void InstallPrintFontSubstitutes() {
  static bool done = false;
  if (done) return;
  done = true;
  for (const char* name : {"新宋体", "宋体", "仿宋_GB2312", "楷体_GB2312", "仿宋", "楷体"})
    QFont::insertSubstitution(QString::fromUtf8(name), QStringLiteral("Noto Serif CJK SC"));
  for (const char* name : {"黑体", "幼圆", "隶书"})
    QFont::insertSubstitution(QString::fromUtf8(name), QStringLiteral("Noto Sans CJK SC"));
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
