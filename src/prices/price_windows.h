#pragma once
// The budget unit price window, opened by the main window's requests.

class App;

namespace prices {

void RegisterPriceWindows(App& app);

}  // namespace prices
