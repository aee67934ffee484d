#pragma once
// The quota module windows, opened by the main window's requests.

class App;

namespace quota {

void RegisterModuleWindows(App& app);

}  // namespace quota
