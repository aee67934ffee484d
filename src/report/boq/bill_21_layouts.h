#pragma once
// The layouts of 附01, one per variant of its list.

namespace report {
class ReportProcedures;
}

namespace report::bill {

void RegisterBillLayouts(ReportProcedures& procs);

}  // namespace report::bill
