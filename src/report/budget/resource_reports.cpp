#include "report/budget/resource_tables.h"
#include "report/report_procedures.h"

namespace report {

void RegisterResourceReports(ReportProcedures& procs) {
  procs.SetBuilder("xd02bg", xd02bg);
  procs.SetLayout("ylb2", ylb2);
  procs.SetBuilder("xd07bg", xd07bg);
  procs.SetLayout("ylb7", ylb7);
}

}  // namespace report
