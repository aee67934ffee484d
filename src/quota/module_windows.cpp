#include "quota/module_windows.h"

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/window_requests.h"
#include "quota/frmbjdemk.h"
#include "quota/frmdkdemk.h"

namespace quota {

namespace {

void ShowModalOnce(App& app, ui::Form& form) {
  app.host.ShowModal(form);
  if (form.IsLoaded()) app.host.Unload(form);
}

}  // namespace

void RegisterModuleWindows(App& app) {
  shell::WindowRequests& w = app.Frmzhuct().Windows;
  // Each opening starts afresh: nothing of an earlier one lingers.
  w.SetOpener("frmdkdemk", [&app](const shell::WindowRequest&) { ShowModalOnce(app, app.Frmdkdemk()); });
  w.SetOpener("frmbjdemk", [&app](const shell::WindowRequest&) { ShowModalOnce(app, app.Frmbjdemk()); });
}

}  // namespace quota
