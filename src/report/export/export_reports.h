#pragma once
// The spreadsheet exporters of the reports (到Excel).

namespace report {

class ReportProcedures;

// Registers the family's builders, layouts and exporters by their catalogue
// names. The composition root calls it once when it makes the registry.
void RegisterExportReports(ReportProcedures& procs);

}  // namespace report
