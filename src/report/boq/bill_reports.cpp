#include "report/boq/bill_reports.h"

#include "common/app.h"
#include "platform/vb.h"
#include "report/boq/bill_21.h"
#include "report/boq/bill_21_layouts.h"
#include "report/boq/bill_22.h"
#include "report/boq/bill_25.h"
#include "report/boq/bill_29_30.h"
#include "report/boq/bill_31.h"
#include "report/boq/bill_32.h"
#include "report/frmdywj.h"
#include "report/report_procedures.h"

namespace report {

void RegisterBillReports(ReportProcedures& procs) {
  procs.SetBuilder("xd21bg", [](frmdywj& w) { return bill::BuildBill(w); });
  procs.SetBuilder("b1ydbh", [](frmdywj& w) {
    const int id = w.app().pub.CurrentReportId;
    if (id == 21) return bill::RecomputeBill(w);
    if (id == 22 && vb::Trim(w.Combo1.Text()) == "3   变体工程项目总价表")
      return bill::RecomputeTotalPrice(w);
    return true;
  });
  bill::RegisterBillLayouts(procs);
  procs.SetBuilder("xd22bg", [](frmdywj& w) { return bill::BuildTotalPrice(w); });
  bill::RegisterTotalPriceLayout(procs);
  bill::RegisterTable01Reports(procs);
  bill::RegisterProvisionalAndDayworkReports(procs);
  bill::RegisterFeeRateReport(procs);
  bill::RegisterCompositionReport(procs);
}

}  // namespace report
