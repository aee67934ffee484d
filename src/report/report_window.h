#pragma once
// The main window's report, print and preview commands ask for the report
// window by name; the report subsystem says what opens it.

class App;

namespace report {

// Shows the report window modally; a project whose calculation did not
// finish its screening gets a message instead.
void OpenReportWindow(App& app);
// Makes the main window's requests for "frmdywj" open it.
void RegisterReportWindow(App& app);

}  // namespace report
