#include "report/boq/boq_reports.h"

#include "report/report_procedures.h"

namespace report {

void RegisterBoqReports(ReportProcedures&) {}

}  // namespace report
