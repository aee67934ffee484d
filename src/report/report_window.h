#pragma once
// The main window's report, print and preview commands open the report window.

class App;

namespace report {

// Shows the report window modally; a project whose calculation did not
// finish its screening gets a message instead.
void OpenReportWindow(App& app);

}  // namespace report
