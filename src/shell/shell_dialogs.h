#pragma once
// The settings and tool dialogs of the main window answer its requests.

class App;
class frmzhuct;

namespace shell {

// Registers the openers; called once by the main window as it is made.
void RegisterShellDialogs(App& app, frmzhuct& main);

}  // namespace shell
