// The composition root: the one place that includes every window of every
// subsystem and makes them for the context that common/app.h declares.

#include "common/app.h"

#include <initializer_list>

#include "analysis/analysis_windows.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "items/frmbxf.h"
#include "items/frmdjcsl.h"
#include "items/frmfljs.h"
#include "items/frmfxqf.h"
#include "items/frmgczy.h"
#include "items/frmqtfy.h"
#include "items/items_windows.h"
#include "platform/grid.h"
#include "prices/frmfsd.h"
#include "prices/frmphbzc.h"
#include "prices/frmrgdj.h"
#include "prices/frmrgysdj.h"
#include "prices/frmylccsy.h"
#include "prices/frmysdj.h"
#include "prices/price_windows.h"
#include "project/frmsrkl.h"
#include "project/frmszkl.h"
#include "project/sheet_walks.h"
#include "quota/frmbcde.h"
#include "quota/frmgcxm.h"
#include "quota/library_cache.h"
#include "quota/quota_windows.h"
#include "report/frmdywj.h"
#include "report/frmdyyl.h"
#include "report/report_procedures.h"
#include "report/report_window.h"
#include "shell/frmAbout.h"
#include "shell/frmFlexNote.h"
#include "shell/frmbglsx.h"
#include "shell/frmcdjsxx.h"
#include "shell/frmcolor.h"
#include "shell/frmcrtsfh.h"
#include "shell/frmdygsz.h"
#include "shell/frmjsq.h"
#include "shell/frmqdct.h"
#include "shell/frmsuom.h"
#include "shell/frmzdyjss.h"
// Quota modules and project modules.
#include "project/frmdkxmmk.h"
#include "quota/frmbjdemk.h"
#include "quota/frmdkdemk.h"
#include "quota/module_windows.h"
// item catalogue and template pickers
#include "items/frmgclqd.h"
#include "items/frmxmjm.h"
#include "items/frmxmtj.h"
// The report families.
#include "report/analysis/analysis_reports.h"
#include "report/boq/boq_reports.h"
#include "report/budget/budget_reports.h"
#include "report/export/export_reports.h"

template <class F>
F& App::Fresh(std::unique_ptr<F>& form) {
  if (!form || form->HasBeenUnloaded()) {
    Retire(std::move(form));
    form = std::make_unique<F>(*this);
  }
  return *form;
}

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
    items::RegisterItemWindows(*this);
    items::RegisterOtherCostWindow(*this);
    analysis::RegisterAnalysisWindows(*this);
    quota::RegisterModuleWindows(*this);
    projectmodule::RegisterProjectModuleWindow(*this);
    prices::RegisterPriceWindows(*this);
    report::RegisterReportWindow(*this);
    // The tool windows that show the project, its rows or its fee categories.
    frmzhuct_->ProjectReplaced.connect([this] {
      for (ui::Form* f : std::initializer_list<ui::Form*>{
               frmgcxm_.get(), frmxmtj_.get(), frmfxqf_.get(), frmcdjsxx_.get(), frmdjcsl_.get(),
               frmqtfy_.get(), frmdkxmmk_.get(), frmFlexNote_.get()})
        if (f && f->IsLoaded() && !f->InModalLoop()) host.Unload(*f);
    });
  }
  return *frmzhuct_;
}

frmqdct& App::Frmqdct() {
  return Fresh(frmqdct_);
}

frmszkl& App::Frmszkl() {
  return Fresh(frmszkl_);
}

frmsrkl& App::Frmsrkl() {
  return Fresh(frmsrkl_);
}

void App::Retire(std::unique_ptr<ui::Form> form) {
  std::erase_if(retired_, [](const auto& f) { return !f->InModalLoop(); });
  if (form && form->InModalLoop()) retired_.push_back(std::move(form));
}

frmcolor& App::Frmcolor() { return Fresh(frmcolor_); }
frmjsq& App::Frmjsq() { return Fresh(frmjsq_); }
frmzdyjss& App::Frmzdyjss() { return Fresh(frmzdyjss_); }
frmbglsx& App::Frmbglsx() { return Fresh(frmbglsx_); }
frmdygsz& App::Frmdygsz() { return Fresh(frmdygsz_); }
frmcrtsfh& App::Frmcrtsfh() { return Fresh(frmcrtsfh_); }
frmsuom& App::Frmsuom() { return Fresh(frmsuom_); }
frmAbout& App::FrmAbout() { return Fresh(frmAbout_); }

frmFlexNote& App::NewFrmFlexNote() {
  Retire(std::move(frmFlexNote_));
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

calc::SheetWalks& App::Walks() {
  if (!walks_) walks_ = std::make_unique<calc::SheetWalks>(*this);
  return *walks_;
}

frmgcxm& App::Frmgcxm() {
  return Fresh(frmgcxm_);
}

frmbcde& App::Frmbcde() {
  return Fresh(frmbcde_);
}

frmysdj& App::Frmysdj() {
  return Fresh(frmysdj_);
}

frmphbzc& App::Frmphbzc() {
  return Fresh(frmphbzc_);
}

frmdywj& App::Frmdywj() {
  if (!frmdywj_) frmdywj_ = std::make_unique<frmdywj>(*this);
  return *frmdywj_;
}

frmdywj& App::NewFrmdywj() {
  if (frmdyyl_ && frmdyyl_->IsLoaded()) host.Unload(*frmdyyl_);
  Retire(std::move(frmdyyl_));
  Retire(std::move(frmdywj_));
  frmdywj_ = std::make_unique<frmdywj>(*this);
  return *frmdywj_;
}

frmdyyl& App::NewFrmdyyl() {
  if (frmdyyl_ && frmdyyl_->IsLoaded()) host.Unload(*frmdyyl_);
  Retire(std::move(frmdyyl_));
  frmdyyl_ = std::make_unique<frmdyyl>(*this);
  return *frmdyyl_;
}

frmdyyl* App::OpenFrmdyyl() const {
  return frmdyyl_ && frmdyyl_->IsLoaded() ? frmdyyl_.get() : nullptr;
}

report::ReportProcedures& App::ReportProcs() {
  if (!reportProcs_) {
    reportProcs_ = std::make_unique<report::ReportProcedures>();
    report::RegisterBudgetReports(*reportProcs_);
    report::RegisterBoqReports(*reportProcs_);
    report::RegisterAnalysisReports(*reportProcs_);
    report::RegisterExportReports(*reportProcs_);
  }
  return *reportProcs_;
}

frmylccsy& App::Frmylccsy() {
  return Fresh(frmylccsy_);
}

frmfsd& App::Frmfsd() {
  return Fresh(frmfsd_);
}

frmrgysdj& App::Frmrgysdj() {
  return Fresh(frmrgysdj_);
}

frmrgdj& App::Frmrgdj() {
  return Fresh(frmrgdj_);
}

frmfljs& App::Frmfljs() {
  return Fresh(frmfljs_);
}

frmfxqf& App::Frmfxqf() {
  return Fresh(frmfxqf_);
}

frmgclbhf& App::Frmgclbhf() {
  return Fresh(frmgclbhf_);
}

frmgczy& App::Frmgczy() {
  return Fresh(frmgczy_);
}

frmbxf& App::Frmbxf() {
  return Fresh(frmbxf_);
}

frmdjcsl& App::Frmdjcsl() {
  return Fresh(frmdjcsl_);
}

frmqtfy& App::Frmqtfy() {
  return Fresh(frmqtfy_);
}

// Project checks and bill import

frmcdjsxx& App::Frmcdjsxx() {
  return Fresh(frmcdjsxx_);
}
// Quota modules and project modules.
frmdkdemk& App::Frmdkdemk() { return Fresh(frmdkdemk_); }
frmbjdemk& App::Frmbjdemk() { return Fresh(frmbjdemk_); }
frmdkxmmk& App::Frmdkxmmk() { return Fresh(frmdkxmmk_); }
// Item catalogue and bill-of-quantities template pickers.
frmxmjm& App::Frmxmjm() { return Fresh(frmxmjm_); }
frmgclqd& App::Frmgclqd() { return Fresh(frmgclqd_); }
// Item-adding window
frmxmtj& App::Frmxmtj() {
  return Fresh(frmxmtj_);
}

frmxmtj* App::LoadedFrmxmtj() const {
  return frmxmtj_ && frmxmtj_->IsLoaded() && !frmxmtj_->HasBeenUnloaded() ? frmxmtj_.get()
                                                                           : nullptr;
}
