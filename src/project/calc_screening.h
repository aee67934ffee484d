#pragma once
// Screening of the resources a project uses (frmzhuct.Ysdjsx): marks every
// used code in ResourceUsed, fills empty compositions from the libraries,
// copies the fee rates into the quota rows and prices the used mixes and
// machines from their compositions.

#include <string>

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

// Marks what quota row r uses, and what the mixes and machines it brings in
// consume, as the screening would, without pricing anything or clearing a
// mark: a row put back by an undo keeps its prices in the next save, though
// the screening before it no longer saw the row. Throws on a failure.
void MarkRowResources(App& app, int r);

}  // namespace calc
