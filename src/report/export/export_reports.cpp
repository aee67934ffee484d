#include "report/export/export_reports.h"

#include "platform/workbook.h"
#include "report/export/exporters.h"
#include "report/report_procedures.h"

namespace report {

namespace {

// A figure keeps in the workbook the places it prints with: left General,
// a narrow column would show fewer.
template <bool (*Export)(frmdywj&, xls::Workbook&)>
bool AsPrinted(frmdywj& w, xls::Workbook& book) {
  book.FiguresAsTyped();
  return Export(w, book);
}

}  // namespace

void RegisterExportReports(ReportProcedures& procs) {
  procs.SetExporter("dexcel20", AsPrinted<xl::Dexcel20>);
  procs.SetExporter("dexcel80", AsPrinted<xl::Dexcel80>);
  procs.SetExporter("dexcel12", AsPrinted<xl::Dexcel12>);
  procs.SetExporter("dexcel23", AsPrinted<xl::Dexcel23>);
  procs.SetExporter("dexcel27", AsPrinted<xl::Dexcel27>);
  procs.SetExporter("dexcel28", AsPrinted<xl::Dexcel28>);
  procs.SetExporter("dexcel52", AsPrinted<xl::Dexcel52>);
  procs.SetExporter("dexcel41", AsPrinted<xl::Dexcel41>);
  procs.SetExporter("dexcel42", AsPrinted<xl::Dexcel42>);
  procs.SetExporter("dexcel43", AsPrinted<xl::Dexcel43>);
}

}  // namespace report
