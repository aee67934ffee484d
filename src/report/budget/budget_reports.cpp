#include "report/budget/budget_reports.h"

#include "platform/grid.h"
#include "report/budget/budget_tables.h"
#include "report/report_procedures.h"

namespace report {

void SetColumns(ui::Grid& g, const std::vector<GridColumn>& cols) {
  for (size_t c = 0; c < cols.size(); ++c) {
    g.SetColWidth(static_cast<int>(c), cols[c].width);
    g.SetColAlignment(static_cast<int>(c), cols[c].align);
  }
}

void WriteRows(ui::Grid& g, int first, const std::vector<std::vector<std::string>>& rows) {
  for (size_t i = 0; i < rows.size(); ++i) g.SetRowTexts(first + static_cast<int>(i), rows[i]);
}

void RegisterBudgetReports(ReportProcedures& procs) {
  procs.SetBuilder("xd03bg", xd03bg);
  procs.SetLayout("ylb3", ylb3);
  procs.SetBuilder("xd01bg", xd01bg);
  procs.SetLayout("ylb1", ylb1);
  procs.SetBuilder("xd15bg", xd15bg);
  procs.SetLayout("ylb15", ylb15);
  procs.SetBuilder("xd09bg", xd09bg);
  procs.SetLayout("ylb9", ylb9);
  procs.SetBuilder("xd10bg", xd10bg);
  procs.SetLayout("ylb10", ylb10);
}

}  // namespace report
