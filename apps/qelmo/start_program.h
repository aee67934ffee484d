#pragma once
// Starting qelmo as the person does: the splash first, which opens the main
// window on its first tick; unloading the main window ends the event loop.

#include <string>

class App;
class QApplication;

namespace gui {

class QtHost;

// Prepares the main window for `commandLine` (the whole argument text, one
// project path) and shows the splash. The caller then runs the event loop.
void StartProgram(QApplication& qapp, QtHost& host, App& app, const std::string& commandLine);

}  // namespace gui
