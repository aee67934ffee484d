#include "prices/price_windows.h"

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/window_requests.h"
#include "prices/frmphbzc.h"
#include "prices/frmysdj.h"

namespace prices {

void RegisterPriceWindows(App& app) {
  shell::WindowRequests& w = app.Frmzhuct().Windows;
  w.SetOpener("frmysdj", [&app](const shell::WindowRequest&) { app.host.ShowModal(app.Frmysdj()); });
  // The composition of the mix or machine in pub.CompositionCode.
  w.SetOpener("frmphbzc",
              [&app](const shell::WindowRequest&) { app.host.ShowModal(app.Frmphbzc()); });
}

}  // namespace prices
