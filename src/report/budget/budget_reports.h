#pragma once
// The budget reports: the budget tables 2表 to 3-2表 and 12表, the unit price
// table, with their layouts.

namespace report {

class ReportProcedures;

// Registers the family's builders, layouts and exporters by their catalogue
// names. The composition root calls it once when it makes the registry.
void RegisterBudgetReports(ReportProcedures& procs);

}  // namespace report
