#pragma once
// The project calculation (frmzhuct.Gcxmjs): its set-up, its first pass over
// the rows and the order of its phases. The phases after the unit-price rows
// are RunProjectPasses (calc_rollup.h).

#include <string>
#include <vector>

class App;

// Steps 6 to 12 of a run, defined with the project-level passes; a failure
// throws and the driver reports it.
void RunProjectPasses(App& app);

namespace calc {

// The used resources that still have no budget price: materials (labour,
// materials and mixes) and machines.
struct UnpricedResources {
  std::vector<int> materials;
  std::vector<int> machines;
};
UnpricedResources FindUnpricedResources(const App& app);

// The question about resources without a price; empty when there are none.
std::string MissingPriceQuestion(const UnpricedResources& unpriced);

// Step 1: screens when the project needs it and asks about missing prices;
// No shows the price list (the 预算单价 command) and the run goes on.
void CheckScreeningAndPrices(App& app);

// The fee categories that quota rows carry with neither a 措施费, a 现场经费
// nor an 间接费 rate (a new project's categories until rates are entered), by
// number, each as the category list names it.
std::vector<std::string> ZeroRateCategories(const App& app);

// The question about those categories; empty when there are none.
std::string ZeroRateQuestion(const std::vector<std::string>& categories);

// Asks once about fee categories without rates, as about missing prices: No
// shows the fee-rate window (费率计算) and the run goes on with the rates
// entered there. Yes lets such categories be charged at zero without asking
// again in this project, until another category joins them.
void CheckFeeRates(App& app);

// Step 3: empties the amounts, prices the unit-price rows from their
// settings and clears stale quota quantities. With `leaveCostedAmounts`, the
// rows whose amounts CostingPass(app, true) writes keep theirs for it.
void FirstPass(App& app, bool leaveCostedAmounts = false);

// The whole run. A failure stops it with a message; the status bar then
// says that the calculation did not finish, and the result is false.
bool Gcxmjs(App& app);

// 预算单价 (frmzhuct.ysdjh.Click): screens, then shows the budget unit
// price window.
void ysdjh_Click(App& app);

}  // namespace calc
