#include "report/boq/bill_reports.h"

#include "app/app.h"
#include "platform/vb.h"
#include "report/boq/bill_21.h"
#include "report/boq/bill_21_layouts.h"
#include "report/frmdywj.h"
#include "report/report_procedures.h"

namespace report {

void RegisterBillReports(ReportProcedures& procs) {
  procs.SetBuilder("xd21bg", [](frmdywj& w) { return bill::BuildBill(w); });
  procs.SetBuilder("b1ydbh", [](frmdywj& w) {
    if (w.app().pub.CurrentReportId == 21) return bill::RecomputeBill(w);
    return true;
  });
  bill::RegisterBillLayouts(procs);
}

}  // namespace report
