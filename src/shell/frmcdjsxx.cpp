#include "shell/frmcdjsxx.h"

#include <algorithm>
#include <string>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/window_requests.h"
#include "platform/trap.h"

namespace {

constexpr int kWidth = 6000;   // twips
constexpr int kHeight = 7200;  // twips
constexpr int kMargin = 60;

}  // namespace

frmcdjsxx::frmcdjsxx(App& app) : Form("frmcdjsxx"), app_(app) {
  SetCaption("数据信息");
  SetBorderStyle(5);  // a sizable tool window
  SetShowInTaskbar(false);
  SetTopMost(true);
  SetStartUpPosition(0);
  SetClientSize(kWidth, kHeight);
  Text1.SetMultiLine(true);
  Text1.SetLocked(true);
  Text1.SetScrollBars(3);
  Load.connect([this] { Form_Load(); });
  Resize.connect([this] { Form_Resize(); });
}

void frmcdjsxx::Place() {
  // At the right edge of the main window, below its bars, kept on the screen.
  frmzhuct& main = app_.Frmzhuct();
  const int w = Width(), h = Height();
  int left = main.Left() + main.Width() - w - 240;
  int top = main.Top() + 1500;
  left = std::clamp(left, 0, std::max(0, app_.host.ScreenWidth() - w));
  top = std::clamp(top, 0, std::max(0, app_.host.ScreenHeight() - h));
  Move(left, top, w, h);
}

void frmcdjsxx::Form_Load() {
  ui::Quietly([&] {
    Place();
    Form_Resize();
    Text1.SetText(app_.pub.CalcInfoText);
  });
}

void frmcdjsxx::Form_Resize() {
  const int w = std::max(0, ScaleWidth() - 2 * kMargin);
  const int h = std::max(0, ScaleHeight() - 2 * kMargin);
  Text1.Move(kMargin, kMargin, w, h);
}

namespace shell {

void ShowCalcInfo(App& app, const std::string& text) {
  app.Frmzhuct().Windows.Request({"frmcdjsxx", WindowShow::Modeless, "", text, {}});
}

void RegisterCalcInfoWindow(App& app, frmzhuct& main) {
  // A request with a text puts it into the page after the load filled it.
  main.Windows.SetOpener("frmcdjsxx", [&app](const WindowRequest& r) {
    app.host.Show(app.Frmcdjsxx());
    if (!r.text.empty()) app.Frmcdjsxx().Text1.SetText(r.text);
  });
}

}  // namespace shell
