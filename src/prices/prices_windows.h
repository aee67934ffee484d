#pragma once
// Opens the unit price window and the composition dialog for the requests of
// the windows below them (the calculation, the quota adjustment).

class App;

namespace prices {

void RegisterPriceWindows(App& app);

}  // namespace prices
