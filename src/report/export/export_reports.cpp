#include "report/export/export_reports.h"

#include "report/export/exporters.h"
#include "report/report_procedures.h"

namespace report {

void RegisterExportReports(ReportProcedures& procs) {
  procs.SetExporter("dexcel20", xl::Dexcel20);
  procs.SetExporter("dexcel80", xl::Dexcel80);
}

}  // namespace report
