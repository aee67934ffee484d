#include "items/items_windows.h"

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/window_requests.h"
#include "items/frmbxf.h"
#include "items/frmdjcsl.h"
#include "items/frmfljs.h"
#include "items/frmfxqf.h"
#include "items/frmgclqd.h"
#include "items/frmgczy.h"
#include "items/frmxmjm.h"
#include "items/frmxmtj.h"

namespace items {

void RegisterItemWindows(App& app) {
  auto& w = app.Frmzhuct().Windows;
  w.SetOpener("frmfljs",
              [&app](const shell::WindowRequest&) { app.host.ShowModal(app.Frmfljs()); });
  w.SetOpener("frmgczy",
              [&app](const shell::WindowRequest&) { app.host.ShowModal(app.Frmgczy()); });
  w.SetOpener("frmbxf", [&app](const shell::WindowRequest&) { app.host.ShowModal(app.Frmbxf()); });
  // Shown again while open, it keeps its row, contents and tab.
  w.SetOpener("frmdjcsl", [&app](const shell::WindowRequest&) { app.host.Show(app.Frmdjcsl()); });
  w.SetOpener("frmfxqf", [&app](const shell::WindowRequest&) { app.host.Show(app.Frmfxqf()); });
  // The item catalogue and bill-of-quantities template pickers.
  w.SetOpener("frmxmjm",
              [&app](const shell::WindowRequest&) { app.host.ShowModal(app.Frmxmjm()); });
  w.SetOpener("frmgclqd",
              [&app](const shell::WindowRequest&) { app.host.ShowModal(app.Frmgclqd()); });
  // The item-adding window keeps its content while hidden.
  w.SetOpener("frmxmtj", [&app](const shell::WindowRequest& r) {
    if (r.how != shell::WindowShow::Hide) return app.host.Show(app.Frmxmtj());
    if (frmxmtj* f = app.LoadedFrmxmtj()) f->Hide();
  });
}

}  // namespace items
