#pragma once
// 附12 工程项目单价构成分析表: each priced item's unit price and the part of it
// that falls on each of its processes, with its layout.

namespace report {
class ReportProcedures;
}

namespace report::bill {

void RegisterCompositionReport(ReportProcedures& procs);

}  // namespace report::bill
