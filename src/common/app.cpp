#include "common/app.h"

#include "common/mainsheet.h"
#include "platform/grid.h"
#include "quota/frmbcde.h"
#include "quota/frmgcxm.h"
#include "quota/library_cache.h"
#include "quota/quota_windows.h"
#include "prices/frmphbzc.h"
#include "prices/frmylccsy.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/report_procedures.h"
#include "prices/frmysdj.h"
#include "project/frmsrkl.h"
#include "project/frmszkl.h"
#include "shell/frmAbout.h"
#include "shell/frmFlexNote.h"
#include "shell/frmbglsx.h"
#include "shell/frmcolor.h"
#include "shell/frmcrtsfh.h"
#include "shell/frmdygsz.h"
#include "shell/frmjsq.h"
#include "shell/frmsuom.h"
#include "shell/frmzdyjss.h"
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
  if (!frmzhuct_) {
    frmzhuct_ = std::make_unique<frmzhuct>(*this);
    quota::RegisterQuotaWindows(*this);
  }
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

namespace {
// A form made on first use and afresh after it was unloaded, as VB does.
template <class F>
F& Made(App& app, std::unique_ptr<F>& form) {
  if (!form || form->HasBeenUnloaded()) form = std::make_unique<F>(app);
  return *form;
}
}  // namespace

frmcolor& App::Frmcolor() { return Made(*this, frmcolor_); }
frmjsq& App::Frmjsq() { return Made(*this, frmjsq_); }
frmzdyjss& App::Frmzdyjss() { return Made(*this, frmzdyjss_); }
frmbglsx& App::Frmbglsx() { return Made(*this, frmbglsx_); }
frmdygsz& App::Frmdygsz() { return Made(*this, frmdygsz_); }
frmcrtsfh& App::Frmcrtsfh() { return Made(*this, frmcrtsfh_); }
frmsuom& App::Frmsuom() { return Made(*this, frmsuom_); }
frmAbout& App::FrmAbout() { return Made(*this, frmAbout_); }

frmFlexNote& App::NewFrmFlexNote() {
  frmFlexNote_ = std::make_unique<frmFlexNote>(*this);
  return *frmFlexNote_;
}

frmFlexNote* App::OpenFrmFlexNote() {
  return frmFlexNote_ && frmFlexNote_->IsLoaded() ? frmFlexNote_.get() : nullptr;
}

quota::QuotaLibraries& App::Libraries() {
  if (!libraries_) libraries_ = std::make_unique<quota::QuotaLibraries>();
  return *libraries_;
}

frmgcxm& App::Frmgcxm() {
  if (!frmgcxm_ || frmgcxm_->HasBeenUnloaded()) frmgcxm_ = std::make_unique<frmgcxm>(*this);
  return *frmgcxm_;
}

frmbcde& App::Frmbcde() {
  if (!frmbcde_ || frmbcde_->HasBeenUnloaded()) frmbcde_ = std::make_unique<frmbcde>(*this);
  return *frmbcde_;
}

frmysdj& App::Frmysdj() {
  if (!frmysdj_ || frmysdj_->HasBeenUnloaded()) frmysdj_ = std::make_unique<frmysdj>(*this);
  return *frmysdj_;
}

frmphbzc& App::Frmphbzc() {
  if (!frmphbzc_ || frmphbzc_->HasBeenUnloaded()) frmphbzc_ = std::make_unique<frmphbzc>(*this);
  return *frmphbzc_;
}

frmdywj& App::Frmdywj() {
  if (!frmdywj_) frmdywj_ = std::make_unique<frmdywj>(*this);
  return *frmdywj_;
}

frmdywj& App::NewFrmdywj() {
  if (frmdyyl_ && frmdyyl_->IsLoaded()) host.Unload(*frmdyyl_);
  frmdyyl_.reset();
  frmdywj_ = std::make_unique<frmdywj>(*this);
  return *frmdywj_;
}

frmdyyl& App::NewFrmdyyl() {
  if (frmdyyl_ && frmdyyl_->IsLoaded()) host.Unload(*frmdyyl_);
  frmdyyl_ = std::make_unique<frmdyyl>(*this);
  return *frmdyyl_;
}

frmdyyl* App::OpenFrmdyyl() const {
  return frmdyyl_ && frmdyyl_->IsLoaded() ? frmdyyl_.get() : nullptr;
}

report::ReportProcedures& App::ReportProcs() {
  if (!reportProcs_) reportProcs_ = std::make_unique<report::ReportProcedures>();
  return *reportProcs_;
}

frmylccsy& App::Frmylccsy() {
  if (!frmylccsy_ || frmylccsy_->HasBeenUnloaded()) frmylccsy_ = std::make_unique<frmylccsy>(*this);
  return *frmylccsy_;
}
