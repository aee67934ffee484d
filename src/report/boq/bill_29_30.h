#pragma once
// 附09 专项暂定金额汇总表, 附10 计日工汇总表 and the daywork unit price
// tables 附10-1 to 附10-3, with their layouts.

namespace report {
class ReportProcedures;
}

namespace report::bill {

void RegisterProvisionalAndDayworkReports(ReportProcedures& procs);

}  // namespace report::bill
