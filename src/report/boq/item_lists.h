#pragma once
// The preparers of the item analysis tables: the item list of the project,
// the titles and the sheet count, and the first item built through the
// list's own change handler.

#include <string>

class frmdywj;

namespace report {

struct ItemListSetup {
  bool combo8 = false;            // 附07's list instead of Combo9
  bool bodyFont9 = true;          // sets the body font size list to "9"
  bool skipUnitPriceRows = true;  // "DJ" item rows are no items
  std::string message;            // shown under "问题提示" on a failure
  bool withCostingRow = false;    // the message ends with a blank and CostingRow
};

// Fills the item list, clears the table, writes the titles, builds the
// current entry's item and the sheet captions; false after a failure
// (its message shown).
bool PrepareItemReport(frmdywj& w, const ItemListSetup& setup);

}  // namespace report
