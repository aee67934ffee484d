#pragma once
// The registration of each report of the analysis family, one per source file.

namespace report {

class ReportProcedures;

namespace tables {

void RegisterResourceSummary(ReportProcedures& procs);  // 附23
void RegisterResourceUsage(ReportProcedures& procs);    // 附22
void RegisterMainMaterials(ReportProcedures& procs);    // 附21
void RegisterMixes(ReportProcedures& procs);            // 附18, 附19
void RegisterBudgetPrices(ReportProcedures& procs);     // 附17
void RegisterMachineShifts(ReportProcedures& procs);    // 附13
void RegisterUtilities(ReportProcedures& procs);        // 附24
void RegisterCover(ReportProcedures& procs);            // 附30
void RegisterItemLayouts(ReportProcedures& procs);      // 附03 to 附16

}  // namespace tables
}  // namespace report
