#include "prices/price_windows.h"

#include "common/app.h"
#include "prices/frmysdj.h"
#include "shell/frmzhuct.h"
#include "shell/window_requests.h"

namespace prices {

void RegisterPriceWindows(App& app) {
  app.Frmzhuct().Windows.SetOpener(
      "frmysdj", [&app](const shell::WindowRequest&) { app.host.ShowModal(app.Frmysdj()); });
}

}  // namespace prices
