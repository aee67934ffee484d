#pragma once
// 附05 工程量清单（01表格式）: the sheet in the columns of table 01, the unit
// price analysis summary and the total estimate table, with their layout.

namespace report {
class ReportProcedures;
}

namespace report::bill {

void RegisterTable01Reports(ReportProcedures& procs);

}  // namespace report::bill
