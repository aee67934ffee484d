#pragma once
// The walk of the cost tables over part one (a bill: its chapters): where
// it ends, the level rows' labels and their subtotals over the outline.

#include <functional>
#include <string>
#include <vector>

#include "project/sheet_outline.h"

class App;
namespace ui {
class Grid;
}

namespace report {

// The last sheet row the walk takes: the one before 第一至四项合计 (a bill:
// before 第一至五部分清单合计; a free table: the sheet's last row).
int CostWalkEnd(const App& app);

// 序号 of a level row: the bill's numbers joined (trimmed when asked); a
// budget's "第一项" as it stands, else "项", "目" or "节" before the deepest
// number, by the level the row stands at in the outline `row`.
std::string LevelLabel(const App& app, const ui::Grid& s, int r, bool trimBill,
                       const calc::OutlineRow& row);
using Table = std::vector<std::vector<std::string>>;
// The level numbers sheet row `row` has, one bit per level from PartNo.
unsigned char LevelBits(const ui::Grid& s, int row);
// Level-row subtotals over figures held as numbers: `figures[k][line]` is
// column k of table line `line`, for `lines` lines; sheet row i stands on
// line i + offset, and `outline` holds sheet rows 0 to lines − offset − 1
// at least. Each level row sums the lines of the rows its block holds that
// are no level rows; a line `keep` names keeps its own figures and counts in
// its parents. `store` takes each subtotal as the table keeps it.
using StoreSubtotal = std::function<void(int line, int k, double sum)>;
void SumLevelFigures(const std::vector<calc::OutlineRow>& outline,
                     std::vector<std::vector<double>>& figures, int lines, int offset,
                     const std::function<bool(int)>& keep, const StoreSubtotal& store);

}  // namespace report
