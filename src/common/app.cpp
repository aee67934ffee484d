#include "common/app.h"

#include "common/mainsheet.h"
#include "platform/grid.h"
#include "quota/library_cache.h"
#include "project/frmsrkl.h"
#include "project/frmszkl.h"
#include "prices/frmphbzc.h"
#include "prices/frmylccsy.h"
#include "prices/frmysdj.h"
#include "shell/frmqdct.h"
#include "shell/frmzhuct.h"

App::App(ui::Host& h) : host(h) {}

App::~App() = default;

ui::Grid& App::MainSheet() { return Frmzhuct().VSFlexGrid1.grid; }

// Made on first use even through a const App: the sheet always exists.
const ui::Grid& App::MainSheet() const { return const_cast<App*>(this)->MainSheet(); }

frmzhuct& App::Frmzhuct() {
  // Unloading the main window ends the run: it is never made a second time,
  // so the sheet stays valid for whoever still holds it.
  if (!frmzhuct_) frmzhuct_ = std::make_unique<frmzhuct>(*this);
  return *frmzhuct_;
}

frmqdct& App::Frmqdct() {
  if (!frmqdct_ || frmqdct_->HasBeenUnloaded()) frmqdct_ = std::make_unique<frmqdct>(*this);
  return *frmqdct_;
}

frmszkl& App::Frmszkl() {
  if (!frmszkl_ || frmszkl_->HasBeenUnloaded()) frmszkl_ = std::make_unique<frmszkl>(*this);
  return *frmszkl_;
}

frmsrkl& App::Frmsrkl() {
  if (!frmsrkl_ || frmsrkl_->HasBeenUnloaded()) frmsrkl_ = std::make_unique<frmsrkl>(*this);
  return *frmsrkl_;
}

quota::QuotaLibraries& App::Libraries() {
  if (!libraries_) libraries_ = std::make_unique<quota::QuotaLibraries>();
  return *libraries_;
}

frmysdj& App::Frmysdj() {
  if (!frmysdj_ || frmysdj_->HasBeenUnloaded()) frmysdj_ = std::make_unique<frmysdj>(*this);
  return *frmysdj_;
}

frmphbzc& App::Frmphbzc() {
  if (!frmphbzc_ || frmphbzc_->HasBeenUnloaded()) frmphbzc_ = std::make_unique<frmphbzc>(*this);
  return *frmphbzc_;
}

frmylccsy& App::Frmylccsy() {
  if (!frmylccsy_ || frmylccsy_->HasBeenUnloaded()) frmylccsy_ = std::make_unique<frmylccsy>(*this);
  return *frmylccsy_;
}
