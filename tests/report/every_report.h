#pragma once
// The figure check over the report catalogue as registered: every report of
// the project's kind, every variant, every item of an item report and every
// option the report window offers for it, each set on its own beside the
// defaults. Each choice is built as the report window builds it, drawn sheet
// by sheet (an item report's every sub-page), exported to the workbook, and
// handed to the check registered for the report's id. A report whose figures
// no registered check covers is a finding by its name: a report cannot be
// left out by omission.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "report_rules.h"

namespace report {
struct ReportEntry;
}

namespace rules {

// One choice of a report as the walker built it, handed to its check.
struct Seen {
  App& app;
  ui::ScriptedHost& host;
  frmdywj& w;
  const SheetModel& s;
  Between& b;
  Ledger& l;
  const report::ReportEntry& entry;
  // What the ledger counts the checks under: the report's number, with its
  // variant and option ("12表 v3", "附08 Check11").
  std::string family;
  int variant = 0;     // the variant's place in its list; 0 for a report without
  std::string option;  // the option control set beside the defaults; empty: none
  std::string item;    // an item report's entry as its list shows it

  const ui::Grid& Table() const;
  // A figure the sheet of the table shown prints besides its table (an
  // item's price above it): it is among the sheet's printed figures.
  void OnPaper(const std::string& figure, const std::string& what) {
    if (onPaper && IsFigure(figure)) onPaper->push_back({figure, what});
  }
  std::vector<std::pair<std::string, std::string>>* onPaper = nullptr;
  void Expect(const std::string& rule, bool ok, const std::string& what) const {
    l.Expect(family, rule, ok, what);
  }
  void Near(const std::string& rule, double shown, double expected, double tolerance,
            const std::string& what) const {
    l.Near(family, rule, shown, expected, tolerance, what);
  }
};

// Where the walker's own paper and workbook rule looks: each row of the table
// from `firstRow` with a figure in `columns` (all columns when empty) is a row
// of a printed sheet and of the workbook with those figures, as the table
// shows them.
struct Mirror {
  int firstRow = 1;
  std::vector<int> columns;
  // The figures printed in whole yuan (the table keeps cents), each
  // heading's shared out over its lines: a row is found by its name in
  // column `nameColumn`, each figure within a yuan of the table's.
  bool wholeYuan = false;
  int nameColumn = 1;
  // Printed at most to the cent: a table figure of more places is compared
  // at the cent.
  bool cents = false;
};

struct Registration {
  // The report table as built; an item report's once for each item.
  std::function<void(Seen&)> table;
  // A report that prints no figure says why here instead; the walker still
  // builds, draws and exports it.
  std::string noFigures;
  // The printed sheets and the workbook, besides the walker's mirror.
  std::function<void(Seen&, const std::vector<Printed>&, const Book&)> output;
  Mirror mirror;
  // The table check prints and exports the report itself (in the choices
  // it says).
  std::function<bool(const Seen&)> printsItself;
  // Items shown together on one sheet (附03: two quotas).
  int itemsPerSheet = 1;
  // Options that hide or blank lines or figures: every row of the table
  // with one set holds figures of a row of the default table.
  std::set<std::string> keepsFigures;
};

using Registry = std::map<int, Registration>;
// The checks by the catalogue's id.
const Registry& Registered();

// Registration of each group of checks.
void RegisterSummaryRules(Registry& r);   // the sheet's summary tables and the bill
void RegisterAnalysisRules(Registry& r);  // the unit-price and analysis tables
void RegisterPriceRules(Registry& r);     // resource, price and rate tables
void RegisterBillRules(Registry& r);      // the bill's appendices

// Which reports a run walks.
enum class Reach {
  All,
  Summaries,  // the sheet's summary and bill tables
  Analyses,   // the unit-price, analysis, resource and price tables
};
bool InReach(Reach reach, const report::ReportEntry& e);

// On an opened project after F5: the sheet's own check, every report of the
// catalogue the project's kind lists, and the comparisons between them.
void CheckEveryReport(App& app, ui::ScriptedHost& host, Ledger& l);
void CheckReports(App& app, ui::ScriptedHost& host, Ledger& l, Reach reach);

// Findings whose mend is under way in another line of work, by the family
// and rule they are counted under: a run lists them apart and passes on
// them. An entry goes when its work lands; one no run finds any more is
// itself a finding of the run that looks for it (StaleOpenFindings).
struct OpenFinding {
  std::string family;  // a report's number, or "表间 split" and the like
  std::string rule;    // Down, Across, Between, Fee, Paper, Workbook
  std::string what;    // a text the finding holds; empty: any
  std::string whose;   // the work that mends it
  // Whether the shapes of project_shapes.h show it; one only projects built
  // through the windows show is not looked for among them.
  bool inShapes = true;
};
const std::vector<OpenFinding>& OpenFindings();
// The open finding `finding` is a case of; nullptr when none.
const OpenFinding* OpenElsewhere(const std::string& finding);
// The open findings none of `findings` is a case of.
std::vector<std::string> StaleOpenFindings(const std::vector<std::string>& findings);

// The whole check of one opened project, F5 already run: the findings
// of the sheet and of every report as text ("03表 Down: …"), those open
// elsewhere left out; empty when every figure agrees.
std::vector<std::string> EveryReportFindings(App& app, ui::ScriptedHost& host);

// A test failure listing `findings` besides those open elsewhere, which it
// prints apart; `what` names the project.
void ExpectNoFindings(const std::string& what, const std::vector<std::string>& findings);

}  // namespace rules
