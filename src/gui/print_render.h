#pragma once
// Draws laid-out print pages with a QPainter: on the preview, the printer and
// PDF alike. The painter is scaled so that one unit is one twip.

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QPageLayout>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/print_document.h"

class QFontMetricsF;
class QPainter;
class QPagedPaintDevice;
class QRectF;

namespace gui {

// The width of the lines the pages draw, in twips: half a point.
constexpr double kLineWidth = 10;

// Qt's stand-ins for the font names the reports use, once per program.
void InstallPrintFontSubstitutes();
// The faces that stand in: the serif face for 宋体 and its kin, the sans
// face for 黑体 and its kin.
QStringList PrintFaces();

// The font a run or a cell is drawn in, sized in twips.
QFont PrintFont(const print::FontStyle& f);

// A line of a cell's text as it is drawn: where its baseline starts, and how
// much it is narrowed to fit the room between the cell's margins (1 when it
// fits as it is).
struct DrawnLine {
  QString text;
  QPointF origin;
  double scale = 1;
};
// The lines of `c`, in the font PrintFont gives, measured by `fm`; the block
// is centred down the cell. Only those that reach between `fromY` and `toY`
// when given: a cell taller than its page draws what the page shows.
std::vector<DrawnLine> CellLines(const print::PlacedCell& c, const QFontMetricsF& fm,
                                 double fromY = -HUGE_VAL, double toY = HUGE_VAL);
// The same, measured by `advance`.
std::vector<DrawnLine> CellLines(const print::PlacedCell& c,
                                 const std::function<double(const QString&)>& advance,
                                 double fromY = -HUGE_VAL, double toY = HUGE_VAL);

// What a page is drawn on: a painter, or a page of a PDF file the program
// writes itself. Coordinates are twips from the page's top left corner.
class PageCanvas {
 public:
  virtual ~PageCanvas() = default;
  // How far `text` in `style` advances.
  virtual double Advance(const print::FontStyle& style, const QString& text) = 0;
  virtual void Fill(const QRectF& box, const QColor& colour) = 0;
  // Black lines kLineWidth wide.
  virtual void Stroke(const std::vector<QLineF>& lines) = 0;
  // Whatever is drawn until Unclip shows inside `box` only.
  virtual void Clip(const QRectF& box) = 0;
  virtual void Unclip() = 0;
  // `text` on the baseline from `origin`, narrowed to `scale` of its width.
  virtual void Text(const print::FontStyle& style, const QPointF& origin, const QString& text,
                    double scale) = 0;
};

// Draws `page` on `canvas`.
void PaintPage(PageCanvas& canvas, const print::Page& page);

// The page size and orientation of a laid-out page, without margins (the
// pages carry their own).
QPageLayout PageLayoutOf(const print::Page& page);

// Paints `page` on a painter whose device shows the whole page; `dpi` is the
// device's resolution.
void PaintPage(QPainter& painter, const print::Page& page, double dpiX, double dpiY);

// Paints every page on a paged device that the painter is active on: the
// first page on the current one, each further page after newPage(). The
// device's page layout follows each page. False when a page cannot start.
bool PaintPages(QPainter& painter, QPagedPaintDevice& device, const std::vector<print::Page>& pages,
                bool firstPageIsCurrent);

}  // namespace gui
