#include "report/budget/budget_reports.h"

#include "report/report_procedures.h"

namespace report {

void RegisterBudgetReports(ReportProcedures&) {}

}  // namespace report
