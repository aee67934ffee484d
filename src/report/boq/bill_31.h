#pragma once
// 附11 综合费率计算表: the measure fees and indirect costs of every quota
// row in yuan, summed per item and in total, with its landscape layout.

namespace report {
class ReportProcedures;
}

namespace report::bill {

void RegisterFeeRateReport(ReportProcedures& procs);

}  // namespace report::bill
