#include "report/analysis/analysis_reports.h"

#include "report/analysis/analysis_parts.h"
#include "report/report_procedures.h"

namespace report {

void RegisterAnalysisReports(ReportProcedures& procs) {
  tables::RegisterResourceSummary(procs);
  tables::RegisterResourceUsage(procs);
  tables::RegisterMainMaterials(procs);
  tables::RegisterMixes(procs);
  tables::RegisterBudgetPrices(procs);
  tables::RegisterMachineShifts(procs);
  tables::RegisterUtilities(procs);
  tables::RegisterCover(procs);
  tables::RegisterItemLayouts(procs);
}

}  // namespace report
