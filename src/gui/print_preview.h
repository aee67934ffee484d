#pragma once
// The preview control: shows the pages of a print document as the printer
// would print them. It opens on the whole page; zoom steps by 10 percent.

#include <QPrintPreviewWidget>
#include <vector>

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
  // Shows it once control is back in the event loop: a command that changes
  // it many times over (a print loop drawing every sheet) has it drawn once,
  // as it stands at the end, and not at every change.
  void RefreshSoon();
  int ZoomPercent() const;
  void SetZoomPercent(int percent);
  void ZoomInStep() { SetZoomPercent(ZoomPercent() + kZoomStep); }
  void ZoomOutStep() { SetZoomPercent(ZoomPercent() - kZoomStep); }
  // The pages shown, as laid out at the last refresh.
  int PagesShown() const { return pagesShown_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Paint(QPrinter* printer);

  print::PrintDocument& doc_;
  std::vector<print::Page> pages_;  // as shown, laid out again in their buffers
  int pagesShown_ = 0;
  bool refreshDue_ = false;
};

}  // namespace gui
