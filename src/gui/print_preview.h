#pragma once
// The preview control: shows the pages of a print document as the printer
// would print them. It opens on the whole page; zoom steps by 10 percent.

#include <QPrintPreviewWidget>

#include "platform/print_document.h"

class QPrinter;

namespace gui {

class PrintPreview : public QPrintPreviewWidget {
  Q_OBJECT

 public:
  // Borrows the document; it must outlive the preview.
  PrintPreview(print::PrintDocument& doc, QWidget* parent = nullptr);
  ~PrintPreview() override;

  static constexpr int kZoomStep = 10;  // percent

  // Shows the document as it stands now.
  void Refresh();
  int ZoomPercent() const;
  void SetZoomPercent(int percent);
  void ZoomInStep() { SetZoomPercent(ZoomPercent() + kZoomStep); }
  void ZoomOutStep() { SetZoomPercent(ZoomPercent() - kZoomStep); }
  // The pages shown, as laid out at the last refresh.
  int PagesShown() const { return pagesShown_; }

 private:
  void Paint(QPrinter* printer);

  print::PrintDocument& doc_;
  int pagesShown_ = 0;
};

}  // namespace gui
