#pragma once
// The rows a new project starts with. The rest of the program recognises
// them by their identifiers, so these tables are the one place that names
// them; the item rows of a budget are listed under the identifiers they are
// written with (2 to 5, 8 to 10, 13 to 17) and moved up by 80 afterwards.

#include <span>

namespace preset {

struct PresetRow {
  int rowId;           // as first written
  const char* partNo;  // column 0
  const char* itemNo;  // column 1
  const char* name;    // column 3
  bool otherCost;      // "111" in the budget-price column: set through the other-cost dialog
};

// The 24 data rows of a budget, top to bottom.
std::span<const PresetRow> BudgetRows();
// The 14 data rows of a bill of quantities, top to bottom.
std::span<const PresetRow> BillRows();

// The identifier a budget row keeps: the item rows leave the reserved range
// 1 to 80 so that rows can be inserted below them.
int MovedBudgetId(int rowId);

// The text that marks a row whose amount comes from the other-cost dialog.
inline constexpr const char* kOtherCostMark = "111";

// Rows of a new free table, the first identifier and the window caption of
// a project without a file.
inline constexpr int kFreeTableRows = 20;
inline constexpr int kFreeTableFirstId = 81;
inline constexpr const char* kNewFileCaption = "橡岭土地整理    [新文件]";

}  // namespace preset
