#pragma once
// Opens the fee-rate, fee-category and project-property windows for the main
// window's requests.

class App;

namespace items {

void RegisterItemWindows(App& app);

}  // namespace items
