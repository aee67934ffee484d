// The report families register their procedures when the program makes its
// registry. The procedures of the catalogue that nobody registered yet are
// listed here for the report issues; the list never fails the test.

#include <gtest/gtest.h>

#include <iostream>

#include "common/app.h"
#include "platform/scripted_host.h"
#include "report/report_catalogue.h"
#include "report/report_procedures.h"

namespace {

TEST(ReportRegistration, ListsTheProceduresNobodyRegisteredYet) {
  ui::ScriptedHost host;
  App app(host);
  const report::ReportProcedures& procs = app.ReportProcs();
  std::vector<std::string> missing;
  for (const report::ProcedureName& p : report::CatalogueProcedures()) {
    using K = report::ProcedureName::Kind;
    const bool registered = p.kind == K::Builder  ? procs.FindBuilder(p.name) != nullptr
                            : p.kind == K::Layout ? procs.FindLayout(p.name) != nullptr
                                                  : procs.FindExporter(p.name) != nullptr;
    if (!registered) missing.push_back((p.kind == K::Layout ? "frmdyyl." : "frmdywj.") + p.name);
  }
  std::cout << missing.size() << " of " << report::CatalogueProcedures().size()
            << " report procedures not registered yet:";
  for (const std::string& m : missing) std::cout << ' ' << m;
  std::cout << '\n';
  // Asking for them again makes no second registry.
  EXPECT_EQ(&app.ReportProcs(), &procs);
}

}  // namespace
