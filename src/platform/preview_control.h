#pragma once
// The print-preview control of a window: it holds the document that the
// layouts draw and shows it; zoom and view mode are the view's to follow.

#include <functional>

#include "platform/controls.h"
#include "platform/print_document.h"

namespace ui {

class PrintPreviewControl : public Control {
 public:
  using Control::Control;
  Kind kind() const override { return Kind::PrintPreview; }

  print::PrintDocument doc;

  // The document changed: the view lays it out and shows it again.
  void Refresh() { Notify(Property::Picture); }

  // Whole page, as the preview opens.
  enum ViewMode {
    Zoomed = 0,
    Thumbnails = 1,
    TwoPages = 2,
    WholePage = 3,
    PageWidth = 4,
    Stretch = 5
  };
  int Mode() const { return mode_; }
  void SetMode(int mode) { Assign(mode_, mode, Property::Appearance); }
  static constexpr int kZoomStep = 10;
  int ZoomStep() const { return kZoomStep; }
  // The zoom in effect, also while a view mode fits the page; setting it
  // leaves the view modes.
  int Zoom() const { return EffectiveZoom ? EffectiveZoom() : zoom_; }
  int StoredZoom() const { return zoom_; }
  void SetZoom(int percent);

  // Set by the view: the zoom it shows now.
  std::function<int()> EffectiveZoom;

 private:
  int mode_ = WholePage;
  int zoom_ = 100;
};

inline void PrintPreviewControl::SetZoom(int percent) {
  if (percent < 10) percent = 10;
  if (percent > 1000) percent = 1000;
  mode_ = Zoomed;
  zoom_ = percent;
  Notify(Property::Value);
}

}  // namespace ui
