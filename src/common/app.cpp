#include "common/app.h"

#include "common/mainsheet.h"
#include "platform/grid.h"

App::App(ui::Host& h) : host(h), mainSheet_(std::make_unique<ui::Grid>()) {
  mainSheet_->SetCols(MainSheet::ColumnCount);
  mainSheet_->SetRows(1);
}

App::~App() = default;
