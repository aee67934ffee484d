#pragma once
// The walk of the cost tables over part one (a bill: its chapters): groups
// of sheet rows, each quota row costed as the calculation costs it, with
// the section multipliers of its nearest level row.

#include <functional>
#include <string>
#include <vector>

class App;
struct ModPubVar;
namespace ui {
class Grid;
}

namespace report {

// The last sheet row the walk takes: the one before 第一至四项合计 (a bill:
// before 第一至五部分清单合计; a free table: the sheet's last row).
int CostWalkEnd(const App& app);
// A unit-price-times-quantity or insurance row, whose stored amount counts.
bool IsStoredAmountRow(const ui::Grid& s, int r);
// A row with an item, sub-item or section number.
bool IsLevelRow(const ui::Grid& s, int r);

// 序号 of a level row: the bill's numbers joined (trimmed when asked); a
// budget's "第一项" as it stands, else "项", "目" or "节" before the deepest number.
std::string LevelLabel(const App& app, const ui::Grid& s, int r, bool trimBill);
using Table = std::vector<std::vector<std::string>>;
// Level-row subtotals of columns `from` to `to`: each item, sub-item and
// section row (sheet row i on table row i + offset) sums the table rows of
// its run, up to the next row of its level or a higher one. The item pass
// runs first, so each subtotal counts only the rows that are no level rows.
// A table row `keep` names keeps its own figures (and counts in its parents).
void SumLevelRows(const ui::Grid& s, Table& t, int offset, int from, int to,
                  const std::function<bool(int)>& keep = nullptr);
// The level numbers sheet row `row` has, one bit per level from PartNo.
unsigned char LevelBits(const ui::Grid& s, int row);
// LevelBits of sheet rows 0 to lines − offset − 1 (table lines offset to
// lines − 1), rows past the sheet's end as empty.
std::vector<unsigned char> SheetLevels(const ui::Grid& s, int lines, int offset);
// The same passes over figures held as numbers: `figures[k][line]` is
// column k of table line `line`, for `lines` lines; `levels` holds
// LevelBits of sheet rows 0 to lines − offset − 1. `store` takes each
// subtotal as the table keeps it and returns the number it then reads as.
using StoreSubtotal = std::function<double(int line, int k, double sum)>;
void SumLevelFigures(const std::vector<unsigned char>& levels,
                     std::vector<std::vector<double>>& figures, int lines, int offset,
                     const std::function<bool(int)>& keep, const StoreSubtotal& store);

struct CostGroup {
  std::string number;  // the row's level numbers joined
  std::string name;    // trimmed
  std::vector<double> values;
};
using OpensGroup = std::function<bool(const ui::Grid&, int)>;
using AddCosts = std::function<void(const ModPubVar&, std::vector<double>&)>;

// Walks rows 1 to CostWalkEnd: a row `opens` starts a group; every quota
// row with an amount is costed and `add`ed to the open group; a stored-amount
// row adds its amount to value `storedValue` (−1: none).
std::vector<CostGroup> WalkCostGroups(App& app, int values, const OpensGroup& opens,
                                      const AddCosts& add, int storedValue);

}  // namespace report
