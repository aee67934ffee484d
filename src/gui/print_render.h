#pragma once
// Draws laid-out print pages with a QPainter: on the preview, the printer and
// PDF alike. The painter is scaled so that one unit is one twip.

#include <QPageLayout>
#include <vector>

#include "platform/print_document.h"

class QPainter;
class QPagedPaintDevice;

namespace gui {

// Qt's stand-ins for the font names the reports use, once per program.
void InstallPrintFontSubstitutes();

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
