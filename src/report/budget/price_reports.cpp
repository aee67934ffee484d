#include "report/budget/price_tables.h"
#include "report/report_procedures.h"

namespace report {

void RegisterPriceReports(ReportProcedures& procs) {
  procs.SetBuilder("xd11bg", xd11bg);
  procs.SetLayout("ylb11", ylb11);
  procs.SetBuilder("xd13bg", xd13bg);
  procs.SetLayout("ylb13", ylb13);
  procs.SetBuilder("xd16bg", xd16bg);
  procs.SetLayout("ylb16", ylb16);
}

}  // namespace report
