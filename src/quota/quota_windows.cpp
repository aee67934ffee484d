#include "quota/quota_windows.h"

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/window_requests.h"
#include "quota/frmbcde.h"
#include "quota/frmdetz.h"
#include "quota/frmgcxm.h"

namespace quota {

namespace {

// "Command1.Enabled" and the like, on the window's own controls.
void ApplyControls(ui::Form& form, const shell::WindowRequest& request) {
  for (const auto& [name, value] : request.controls) {
    const auto dot = name.find('.');
    if (dot == std::string::npos) continue;
    ui::Control* c = form.Find(name.substr(0, dot));
    if (!c) continue;
    const std::string property = name.substr(dot + 1);
    if (property == "Enabled") c->SetEnabled(value);
    if (property == "Visible") c->SetVisible(value);
  }
}

}  // namespace

void RegisterQuotaWindows(App& app) {
  app.Frmzhuct().Windows.SetOpener("frmgcxm", [&app](const shell::WindowRequest& request) {
    frmgcxm& browser = app.Frmgcxm();
    if (!request.caption.empty()) browser.SetCaption(request.caption);
    ApplyControls(browser, request);
    app.host.ShowModal(browser);
  });
  app.Frmzhuct().Windows.SetOpener(
      "frmbcde", [&app](const shell::WindowRequest&) { app.host.ShowModal(app.Frmbcde()); });
  app.Frmzhuct().Windows.SetOpener("frmdetz", [&app](const shell::WindowRequest&) {
    // Made afresh for every opening: nothing of an earlier one lingers.
    auto dialog = std::make_unique<frmdetz>(app);
    app.host.ShowModal(*dialog);
  });
}

}  // namespace quota
