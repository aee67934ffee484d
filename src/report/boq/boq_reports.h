#pragma once
// The bill-of-quantities reports: the bill, the tender appendices and the
// unit-price analysis tables with their builders, and the bill's layouts.

namespace report {

class ReportProcedures;

// Registers the family's builders, layouts and exporters by their catalogue
// names. The composition root calls it once when it makes the registry.
void RegisterBoqReports(ReportProcedures& procs);

}  // namespace report
