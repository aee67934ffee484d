#pragma once
// The analysis, resource and cover reports: the layouts of the item and
// analysis tables, the resource, material and utility tables and the cover.

namespace report {

class ReportProcedures;

// Registers the family's builders, layouts and exporters by their catalogue
// names. The composition root calls it once when it makes the registry.
void RegisterAnalysisReports(ReportProcedures& procs);

}  // namespace report
