#include "gui/print_preview.h"

#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

#include "gui/print_render.h"
#include "platform/to_integer.h"

namespace gui {

PrintPreview::PrintPreview(print::PrintDocument& doc, QWidget* parent)
    : QPrintPreviewWidget(parent), doc_(doc) {
  connect(this, &QPrintPreviewWidget::paintRequested, this, &PrintPreview::Paint);
  fitInView();
}

PrintPreview::~PrintPreview() = default;

void PrintPreview::Refresh() {
  refreshDue_ = false;
  updatePreview();
}

void PrintPreview::RefreshSoon() {
  if (refreshDue_) return;
  refreshDue_ = true;
  // A hidden preview waits to be shown: it may be on its way out with its
  // form, whose document is then no longer there to draw.
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (refreshDue_ && isVisible()) Refresh();
      },
      Qt::QueuedConnection);
}

void PrintPreview::showEvent(QShowEvent* event) {
  QPrintPreviewWidget::showEvent(event);
  if (refreshDue_) Refresh();
}

int PrintPreview::ZoomPercent() const {
  return vb::RoundToInteger<int>(zoomFactor() * 100).value_or(0);
}

void PrintPreview::SetZoomPercent(int percent) {
  setZoomMode(QPrintPreviewWidget::CustomZoom);
  setZoomFactor(std::clamp(percent, 10, 1000) / 100.0);
}

void PrintPreview::Paint(QPrinter* printer) {
  doc_.Layout(pages_);
  pagesShown_ = static_cast<int>(pages_.size());
  if (pages_.empty()) return;
  printer->setFullPage(true);
  printer->setPageLayout(PageLayoutOf(pages_.front()));
  QPainter painter;
  if (!painter.begin(printer)) return;
  PaintPages(painter, *printer, pages_, true);
  painter.end();
}

}  // namespace gui
