#pragma once
// Screening of the resources a project uses (frmzhuct.Ysdjsx): marks every
// used code in ResourceUsed, fills empty compositions from the libraries,
// copies the fee rates into the quota rows and prices the used mixes and
// machines from their compositions.

#include <string>
#include <vector>

class App;

namespace calc {

// The whole screening with its status-bar texts and messages. True when it
// ran to its end (ResourcesScreened is then 1). When it stopped at a quota
// row it cannot read, `unreadable` (if given) gets the message that named it.
bool Ysdjsx(App& app, std::string* unreadable = nullptr);

// The quota-row pass alone; throws on a failure (the caller reports it).
void ScreenQuotaRows(App& app);
// Mixes, utilities and machines of the marked resources; throws on a failure.
void ScreenCompositions(App& app);

// Every code the project's rows use, with what their mixes, machines,
// self-quarried materials and utility calculations consume, indexed by code
// (0 to 10000): what a save keeps a price for, however far the last
// screening got. Reads a composition the sheet has not loaded from its
// library; changes nothing of the project.
std::vector<bool> ResourcesInUse(App& app);

// Marks what the quota rows from `first` to `last` use, and what the mixes
// and machines they bring in consume, as the screening would, without
// pricing anything or clearing a mark: rows put into the sheet after a
// screening (an undo, a paste, a module) count as used in the price window
// and wherever else the marks are read, though no screening saw them.
void MarkRowsResources(App& app, int first, int last);

}  // namespace calc
