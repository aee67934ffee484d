#pragma once
// One running program: its host, its shared state and its windows. Nothing
// is a mutable global, so each test builds a fresh App.
//
// This is the context every window is handed: it names the windows but
// includes none of them. What makes them (the accessors, the report
// registry, the windows' registration) is the composition root,
// src/app/app.cpp, on top of every subsystem.

#include <memory>
#include <vector>

#include "common/modpubvar.h"
#include "platform/host.h"

namespace ui {
class Grid;
}
namespace quota {
class QuotaLibraries;
}
class frmzhuct;
class frmqdct;
class frmszkl;
class frmsrkl;
class frmcolor;
class frmjsq;
class frmzdyjss;
class frmbglsx;
class frmdygsz;
class frmFlexNote;
class frmcrtsfh;
class frmsuom;
class frmAbout;
class frmgcxm;
class frmbcde;
class frmysdj;
class frmphbzc;
class frmylccsy;
class frmfsd;
class frmrgysdj;
class frmrgdj;
class frmfljs;
class frmfxqf;
class frmgclbhf;
class frmxmjm;
class frmgclqd;
class frmgczy;
class frmbxf;
class frmdjcsl;
class frmqtfy;
class frmdywj;
class frmdyyl;
// Project checks and bill import
class frmcdjsxx;
class frmdkdemk;
class frmbjdemk;
class frmdkxmmk;
class frmxmtj;
namespace report {
class ReportProcedures;
}
namespace calc {
class SheetWalks;
}

class App {
 public:
  explicit App(ui::Host& host);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  ui::Host& host;
  ModPubVar pub;

  // The project sheet: the main window's grid.
  ui::Grid& MainSheet();
  const ui::Grid& MainSheet() const;

  // The main window and the splash, made on first use; a window that was
  // unloaded is made afresh, as VB does.
  frmzhuct& Frmzhuct();
  frmqdct& Frmqdct();
  // The password dialog and the one-line input dialog.
  frmszkl& Frmszkl();
  frmsrkl& Frmsrkl();
  // The main window's settings and tool dialogs.
  frmcolor& Frmcolor();
  frmjsq& Frmjsq();
  frmzdyjss& Frmzdyjss();
  frmbglsx& Frmbglsx();
  frmdygsz& Frmdygsz();
  // A new note popup for every showing; the one shown last.
  frmFlexNote& NewFrmFlexNote();
  frmFlexNote* OpenFrmFlexNote();
  frmcrtsfh& Frmcrtsfh();
  frmsuom& Frmsuom();
  frmAbout& FrmAbout();

  // The quota browser: loaded once a run, made afresh after an unload.
  frmgcxm& Frmgcxm();
  // The supplementary editor: made afresh at every opening.
  frmbcde& Frmbcde();
  // The budget unit price window.
  frmysdj& Frmysdj();
  // The mix and machine shift composition dialog.
  frmphbzc& Frmphbzc();
  // The road fee and vehicle tax dialog.
  frmylccsy& Frmylccsy();
  // The utility and labour price calculators: made afresh at every opening.
  frmfsd& Frmfsd();
  frmrgysdj& Frmrgysdj();
  frmrgdj& Frmrgdj();

  // Fee rates and fee categories.
  frmfljs& Frmfljs();
  frmfxqf& Frmfxqf();
  frmgclbhf& Frmgclbhf();
  // Project properties: made afresh at every opening.
  frmgczy& Frmgczy();
  frmbxf& Frmbxf();
  // The unit-price-times-quantity dialog: kept while it is open.
  frmdjcsl& Frmdjcsl();

  // The other-cost dialog: loaded afresh for each opening.
  frmqtfy& Frmqtfy();
  // The report window, made afresh at every opening, and its preview,
  // made afresh for every preview and print; the procedures of the reports.
  frmdywj& Frmdywj();
  frmdywj& NewFrmdywj();
  frmdyyl& NewFrmdyyl();
  frmdyyl* OpenFrmdyyl() const;  // nullptr when no preview is loaded
  report::ReportProcedures& ReportProcs();

  // The library files as read and indexed, made on first use.
  quota::QuotaLibraries& Libraries();
  // Walks of the project sheet, kept while the sheet stays as it is.
  calc::SheetWalks& Walks();

  // Project checks and bill import: the calculation information window,
  // kept while it is open.
  frmcdjsxx& Frmcdjsxx();
  // Quota modules and project modules: made afresh after each closing.
  frmdkdemk& Frmdkdemk();
  frmbjdemk& Frmbjdemk();
  frmdkxmmk& Frmdkxmmk();
  // Item catalogue and bill-of-quantities template pickers: made afresh at
  // every opening.
  frmxmjm& Frmxmjm();
  frmgclqd& Frmgclqd();
  // Item-adding window: stays loaded while hidden.
  frmxmtj& Frmxmtj();
  frmxmtj* LoadedFrmxmtj() const;  // nullptr when not loaded

 private:
  // The form made on first use and afresh after it was unloaded. One still
  // inside its modal loop lives on until that loop returned.
  template <class F>
  F& Fresh(std::unique_ptr<F>& form);
  void Retire(std::unique_ptr<ui::Form> form);
  std::vector<std::unique_ptr<ui::Form>> retired_;

  std::unique_ptr<frmzhuct> frmzhuct_;
  std::unique_ptr<frmqdct> frmqdct_;
  std::unique_ptr<frmszkl> frmszkl_;
  std::unique_ptr<frmsrkl> frmsrkl_;
  std::unique_ptr<frmcolor> frmcolor_;
  std::unique_ptr<frmjsq> frmjsq_;
  std::unique_ptr<frmzdyjss> frmzdyjss_;
  std::unique_ptr<frmbglsx> frmbglsx_;
  std::unique_ptr<frmdygsz> frmdygsz_;
  std::unique_ptr<frmFlexNote> frmFlexNote_;
  std::unique_ptr<frmcrtsfh> frmcrtsfh_;
  std::unique_ptr<frmsuom> frmsuom_;
  std::unique_ptr<frmAbout> frmAbout_;
  std::unique_ptr<frmysdj> frmysdj_;
  std::unique_ptr<frmphbzc> frmphbzc_;
  std::unique_ptr<frmylccsy> frmylccsy_;
  std::unique_ptr<frmfsd> frmfsd_;
  std::unique_ptr<frmrgysdj> frmrgysdj_;
  std::unique_ptr<frmrgdj> frmrgdj_;
  std::unique_ptr<frmdywj> frmdywj_;
  std::unique_ptr<frmdyyl> frmdyyl_;
  std::unique_ptr<report::ReportProcedures> reportProcs_;
  std::unique_ptr<quota::QuotaLibraries> libraries_;
  std::unique_ptr<calc::SheetWalks> walks_;
  std::unique_ptr<frmgcxm> frmgcxm_;
  std::unique_ptr<frmbcde> frmbcde_;
  std::unique_ptr<frmfljs> frmfljs_;
  std::unique_ptr<frmfxqf> frmfxqf_;
  std::unique_ptr<frmgclbhf> frmgclbhf_;
  std::unique_ptr<frmgczy> frmgczy_;
  std::unique_ptr<frmbxf> frmbxf_;
  std::unique_ptr<frmdjcsl> frmdjcsl_;
  std::unique_ptr<frmqtfy> frmqtfy_;
  // Project checks and bill import
  std::unique_ptr<frmcdjsxx> frmcdjsxx_;
  // Quota modules and project modules.
  std::unique_ptr<frmdkdemk> frmdkdemk_;
  std::unique_ptr<frmbjdemk> frmbjdemk_;
  std::unique_ptr<frmdkxmmk> frmdkxmmk_;
  std::unique_ptr<frmxmjm> frmxmjm_;
  std::unique_ptr<frmgclqd> frmgclqd_;
  // Item-adding window
  std::unique_ptr<frmxmtj> frmxmtj_;
};
