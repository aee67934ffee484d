#pragma once
// Opens the quota browser and the supplementary editor for the main
// window's requests, with the caption and button states each carries.

class App;

namespace quota {

// Registers the openers with the main window's window requests.
void RegisterQuotaWindows(App& app);

}  // namespace quota
