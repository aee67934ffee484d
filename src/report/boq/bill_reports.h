#pragma once
// The bill of quantities and the tender appendices 附01, 附02, 附05, 附09 to
// 附12 with their layouts.

namespace report {

class ReportProcedures;

void RegisterBillReports(ReportProcedures& procs);

}  // namespace report
