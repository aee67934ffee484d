#include "report/export/export_reports.h"

#include "report/report_procedures.h"

namespace report {

void RegisterExportReports(ReportProcedures&) {}

}  // namespace report
