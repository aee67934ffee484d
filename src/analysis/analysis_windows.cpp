#include "analysis/analysis_windows.h"

#include <memory>

#include "analysis/frmbjjd.h"
#include "analysis/frmfcxm.h"
#include "analysis/frmfenxq.h"
#include "analysis/frmzjtz.h"
#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/window_requests.h"

namespace analysis {

namespace {

// A modal window made afresh for every request. The last one lives on until
// the next request, so nothing that still refers to it after its modal loop
// finds it gone.
template <class F>
shell::WindowRequests::Opener ModalOpener(App& app) {
  auto form = std::make_shared<std::unique_ptr<F>>();
  return [&app, form](const shell::WindowRequest&) {
    if (*form && (*form)->IsShown()) return;
    *form = std::make_unique<F>(app);
    app.host.ShowModal(**form);
  };
}

}  // namespace

void RegisterAnalysisWindows(App& app) {
  auto& w = app.Frmzhuct().Windows;
  w.SetOpener("frmzjtz", ModalOpener<frmzjtz>(app));
  w.SetOpener("frmfenxq", ModalOpener<frmfenxq>(app));
  w.SetOpener("frmfcxm", ModalOpener<frmfcxm>(app));
  w.SetOpener("frmbjjd", ModalOpener<frmbjjd>(app));
}

}  // namespace analysis
