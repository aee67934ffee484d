#include "report/boq/item_reports.h"

#include "report/frmdywj.h"
#include "report/report_procedures.h"

namespace report {

void RegisterItemReports(ReportProcedures& procs) {
  procs.SetBuilder("xd23bg", xd23bg);
  procs.SetBuilder("bg23sz", bg23sz);
  procs.SetBuilder("bg23sj", bg23sj);
  procs.SetBuilder("bg23hb", bg23hb);
  procs.SetBuilder("bg23px", bg23px);
  procs.SetBuilder("xd24bg", xd24bg);
  procs.SetBuilder("xd26bg", xd26bg);
  procs.SetBuilder("xd27bg", xd27bg);
  procs.SetBuilder("Combo8_Change", Combo8_Change);
  procs.SetBuilder("xd28bg", xd28bg);
  procs.SetBuilder("xd28bg81", xd28bg81);
  procs.SetBuilder("xd41bg", xd41bg);
  procs.SetBuilder("xd41bg1", xd41bg1);
  procs.SetBuilder("xd42bg", xd42bg);
  procs.SetBuilder("xd42bg1", xd42bg1);
  procs.SetBuilder("xd43bg", xd43bg);
  procs.SetBuilder("xd43bg1", xd43bg1);
}

}  // namespace report
