#pragma once
// 附02 工程项目总价表: one line per chapter of the bill, closed by a total
// or, in variant 3, by the summary that leads to the tender price.

class frmdywj;
namespace report {
class ReportProcedures;
}

namespace report::bill {

// xd22bg; false when it failed (it has said so and nothing was written).
bool BuildTotalPrice(frmdywj& w);
// b1ydbh for variant 3: the summary lines from the chapter lines as edited.
bool RecomputeTotalPrice(frmdywj& w);
// ylbg22.
void RegisterTotalPriceLayout(ReportProcedures& procs);

}  // namespace report::bill
