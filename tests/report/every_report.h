#pragma once
// The figure check over the reports of the project `app` holds, calculated:
// every finding goes to the ledger by report and rule.

#include "report_rules.h"

class App;
namespace ui {
class ScriptedHost;
}

namespace rules {

void CheckEveryReport(App& app, ui::ScriptedHost& host, Ledger& l);

}  // namespace rules
