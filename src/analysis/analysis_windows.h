#pragma once
// Opens the analyser, the reverse look-up, the total-price adjustment and
// the row text editor for the requests of the main and price windows. Each
// opening makes its window afresh; the requests own them.

class App;

namespace analysis {

void RegisterAnalysisWindows(App& app);

}  // namespace analysis
