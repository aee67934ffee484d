#pragma once
// The budget unit price window and the mix and machine composition dialog,
// opened by the requests of the windows below them.

class App;

namespace prices {

void RegisterPriceWindows(App& app);

}  // namespace prices
