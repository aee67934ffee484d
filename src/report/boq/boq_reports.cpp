#include "report/boq/boq_reports.h"

#include "report/boq/bill_reports.h"
#include "report/boq/item_reports.h"
#include "report/report_procedures.h"

namespace report {

void RegisterBoqReports(ReportProcedures& procs) {
  RegisterItemReports(procs);
  RegisterBillReports(procs);
}

}  // namespace report
