#include "every_report.h"

#include "common/app.h"
#include "platform/scripted_host.h"
#include "report/frmdywj.h"
#include "report_window_steps.h"

namespace rules {

void CheckEveryReport(App& app, ui::ScriptedHost& host, Ledger& l) {
  const SheetModel s = ReadSheet(app);
  CheckSheet(s, l);
  Between b;
  reporttest::InReportWindow(host, app, [&](frmdywj& w) {
    Check2(app, w, s, l);
    Check3(app, w, s, b, l);
    Check03(app, w, s, b, l);
    if (s.bill) {
      CheckBill(app, w, s, b, l);
      CheckTotalPrice(app, w, s, b, l);
    } else {
      Check011(app, w, s, l);
      Check31(app, w, s, b, l);
      Check32(app, w, s, b, l);
    }
  });
  CheckBetween(s, b, l);
}

}  // namespace rules
