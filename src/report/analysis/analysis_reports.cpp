#include "report/analysis/analysis_reports.h"

#include "report/report_procedures.h"

namespace report {

void RegisterAnalysisReports(ReportProcedures&) {}

}  // namespace report
