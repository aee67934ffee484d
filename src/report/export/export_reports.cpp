#include "report/export/export_reports.h"

#include "report/export/exporters.h"
#include "report/report_procedures.h"

namespace report {

void RegisterExportReports(ReportProcedures& procs) {
  procs.SetExporter("dexcel20", xl::Dexcel20);
  procs.SetExporter("dexcel80", xl::Dexcel80);
  procs.SetExporter("dexcel12", xl::Dexcel12);
  procs.SetExporter("dexcel23", xl::Dexcel23);
  procs.SetExporter("dexcel27", xl::Dexcel27);
  procs.SetExporter("dexcel28", xl::Dexcel28);
  procs.SetExporter("dexcel52", xl::Dexcel52);
  procs.SetExporter("dexcel41", xl::Dexcel41);
  procs.SetExporter("dexcel42", xl::Dexcel42);
  procs.SetExporter("dexcel43", xl::Dexcel43);
}

}  // namespace report
