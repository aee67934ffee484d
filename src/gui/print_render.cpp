#include "gui/print_render.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <tuple>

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

// The fonts of one page, each made for the painter's device once: a font of
// another resolution than the device's is copied and looked up afresh at
// every setFont and every measure.
class PageFonts {
 public:
  struct Face {
    print::FontStyle style;
    QFont font;
    QFontMetricsF metrics;
  };
  explicit PageFonts(QPainter& p) : p_(p) {}
  // The face of `style`, set on the painter unless it is already.
  const Face& Use(const print::FontStyle& style) {
    const Face& face = Of(style);
    if (&face != current_) {
      p_.setFont(face.font);
      current_ = &face;
    }
    return face;
  }
  const Face& Of(const print::FontStyle& style) {
    for (const Face& f : faces_)
      if (f.style == style) return f;
    QFont font(PrintFont(style), p_.device());
    QFontMetricsF metrics(font, p_.device());
    return faces_.emplace_back(Face{style, std::move(font), std::move(metrics)});
  }
  // The painter's font is no longer known (a restore may have changed it).
  void Forget() { current_ = nullptr; }

 private:
  QPainter& p_;
  std::deque<Face> faces_;  // a face stays where it is while others are added
  const Face* current_ = nullptr;
};

class PainterCanvas : public PageCanvas {
 public:
  explicit PainterCanvas(QPainter& p) : p_(p), fonts_(p) {}
  double Advance(const print::FontStyle& style, const QString& text) override {
    return fonts_.Of(style).metrics.horizontalAdvance(text);
  }
  void Fill(const QRectF& box, const QColor& colour) override { p_.fillRect(box, colour); }
  void Stroke(const std::vector<QLineF>& lines) override {
    p_.drawLines(lines.data(), static_cast<int>(lines.size()));
  }
  void Clip(const QRectF& box) override {
    p_.save();
    p_.setClipRect(box);
  }
  void Unclip() override {
    p_.restore();
    fonts_.Forget();
  }
  void Text(const print::FontStyle& style, const QPointF& origin, const QString& text,
            double scale) override {
    fonts_.Use(style);
    if (scale == 1) {
      p_.drawText(origin, text);
      return;
    }
    p_.save();
    p_.translate(origin);
    p_.scale(scale, 1);
    p_.drawText(QPointF(0, 0), text);
    p_.restore();
  }

 private:
  QPainter& p_;
  PageFonts fonts_;
};

// The side lines of the cells painted so far, stroked together: one path on
// the page instead of one for each edge, and the edge two neighbours share
// once. A fill that may cover some of them strokes them first, so what
// covers what is as if each were drawn in turn.
class PendingLines {
 public:
  explicit PendingLines(PageCanvas& canvas) : canvas_(canvas) {}
  void Add(const QLineF& line) { lines_.push_back(line); }
  void Stroke() {
    if (lines_.empty()) return;
    const auto key = [](const QLineF& l) { return std::tuple(l.x1(), l.y1(), l.x2(), l.y2()); };
    std::sort(lines_.begin(), lines_.end(),
              [&](const QLineF& a, const QLineF& b) { return key(a) < key(b); });
    lines_.erase(std::unique(lines_.begin(), lines_.end(),
                             [&](const QLineF& a, const QLineF& b) { return key(a) == key(b); }),
                 lines_.end());
    canvas_.Stroke(lines_);
    lines_.clear();
  }

 private:
  PageCanvas& canvas_;
  std::vector<QLineF> lines_;
};

void PaintLine(PageCanvas& canvas, const print::PlacedLine& line) {
  for (const print::PlacedPart& part : line.parts) {
    double width = 0;
    for (const print::PlacedRun& r : part.runs) width += canvas.Advance(r.font, Q(r.text));
    double x = part.x;
    if (part.align == print::Align::Centre) x -= width / 2;
    if (part.align == print::Align::Right) x -= width;
    const double baseline = line.y + line.height * 0.8;
    for (const print::PlacedRun& r : part.runs) {
      canvas.Text(r.font, QPointF(x, baseline), Q(platform::PrintableText(r.text)), 1);
      x += canvas.Advance(r.font, Q(r.text));
    }
  }
}

void PaintCell(PageCanvas& canvas, PendingLines& edges, const print::PlacedCell& c,
               double pageHeight) {
  const QRectF box(c.x, c.y, c.w, c.h);
  if (c.backColour) {
    edges.Stroke();
    canvas.Fill(box, ColourOf(*c.backColour));
  }
  if (!c.lines.empty()) {
    // What lies below the page or outside the cell is not seen.
    const std::vector<DrawnLine> lines = CellLines(
        c, [&](const QString& s) { return canvas.Advance(c.font, s); }, std::max(0.0, c.y),
        std::min(pageHeight, c.y + c.h));
    // Lines drawn at their width between the margins, their block no taller
    // than the cell, keep their ink inside it: only others need the clip.
    const bool fits =
        print::kCellLinePitch * c.font.size * 20 * static_cast<double>(c.lines.size()) <= c.h &&
        std::all_of(lines.begin(), lines.end(), [](const DrawnLine& l) { return l.scale == 1; });
    if (!fits) canvas.Clip(box);
    for (const DrawnLine& line : lines) canvas.Text(c.font, line.origin, line.text, line.scale);
    if (!fits) canvas.Unclip();
  }
  if (c.top) edges.Add(QLineF(c.x, c.y, c.x + c.w, c.y));
  if (c.bottom) edges.Add(QLineF(c.x, c.y + c.h, c.x + c.w, c.y + c.h));
  if (c.left) edges.Add(QLineF(c.x, c.y, c.x, c.y + c.h));
  if (c.right) edges.Add(QLineF(c.x + c.w, c.y, c.x + c.w, c.y + c.h));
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

std::vector<DrawnLine> CellLines(const print::PlacedCell& c, const QFontMetricsF& fm, double fromY,
                                 double toY) {
  return CellLines(
      c, [&](const QString& s) { return fm.horizontalAdvance(s); }, fromY, toY);
}

std::vector<DrawnLine> CellLines(const print::PlacedCell& c,
                                 const std::function<double(const QString&)>& advance, double fromY,
                                 double toY) {
  std::vector<DrawnLine> out;
  const double em = c.font.size * 20;
  const double pitch = print::kCellLinePitch * em;
  const double room = c.w - 2 * print::kCellMargin;
  const double blockTop = c.y + (c.h - pitch * static_cast<double>(c.lines.size())) / 2;
  // A line's ink stays within its pitch; a pitch more either way is margin.
  size_t first = 0, end = c.lines.size();
  if (fromY > blockTop + pitch)
    first = std::min(end, vb::ToIntegerOr<size_t>((fromY - blockTop) / pitch, end) - 1);
  if (toY < blockTop + pitch * static_cast<double>(end))
    end = std::max(
        first,
        std::min(end, vb::ToIntegerOr<size_t>(std::max(0.0, (toY - blockTop) / pitch), end) + 2));
  double top = blockTop + pitch * static_cast<double>(first);
  for (size_t i = first; i < end; ++i) {
    const std::string& l = c.lines[i];
    DrawnLine line{Q(platform::PrintableText(l)), {}, 1};
    const double width = advance(line.text);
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

void PaintPage(PageCanvas& canvas, const print::Page& page) {
  {
    PendingLines edges(canvas);
    for (const print::PlacedCell& c : page.cells) PaintCell(canvas, edges, c, page.height);
    edges.Stroke();
  }
  for (const print::PlacedLine& l : page.lines) PaintLine(canvas, l);
}

void PaintPage(QPainter& painter, const print::Page& page, double dpiX, double dpiY) {
  InstallPrintFontSubstitutes();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.scale(dpiX / 1440.0, dpiY / 1440.0);
  QPen pen(Qt::black);
  pen.setWidthF(kLineWidth);
  painter.setPen(pen);
  PainterCanvas canvas(painter);
  PaintPage(canvas, page);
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
