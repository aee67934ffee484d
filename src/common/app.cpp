#include "common/app.h"

#include "common/mainsheet.h"
#include "platform/grid.h"
#include "quota/library_cache.h"

App::App(ui::Host& h) : host(h), mainSheet_(std::make_unique<ui::Grid>()) {
  mainSheet_->SetCols(MainSheet::ColumnCount);
  mainSheet_->SetRows(1);
}

App::~App() = default;

quota::QuotaLibraries& App::Libraries() {
  if (!libraries_) libraries_ = std::make_unique<quota::QuotaLibraries>();
  return *libraries_;
}
