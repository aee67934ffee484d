#pragma once
// What each sheet row is in the project's outline, as the calculation rolls
// the amounts up: every report that walks the outline asks this, so that
// it reads a row as the sheet and F5 do however the row was built.
//
// A budget's preset items (第一项 …) hold every row down to the next preset
// row, whatever level numbers those rows carry: the item picker writes a
// 目's number into 项号 and a 节's into 目号 under them. Below the preset
// items a row with a number in 项号 holds the rows with deeper numbers down
// to the next row with a number in its column or a shallower one; the same
// with 目号 and 节号 (a row with numbers in two columns holds as its
// shallowest). A preset row without numbers (a part heading or a total)
// closes every block. A quota row belongs to the nearest open block, or to
// the "DJ" row straight above it, whose unit price prices it instead. A row
// priced by figures of its own (a "DJ" row, an insurance row) ends the
// blocks of its level and opens none; without a number it belongs to the
// nearest block above the 节 level, as F5 counts it. Other rows (a user's
// text) belong to none.

#include <vector>

namespace ui {
class Grid;
}

namespace calc {

struct OutlineRow {
  enum Kind : unsigned char { Text, Closing, Level, Leaf };
  Kind kind = Text;
  // Level rows: 0 a budget's preset item, 1 to 3 the shallowest of 项号,
  // 目号 and 节号 filled. Other rows: 4.
  unsigned char rank = 4;
  // Level rows: 1 to 3, the deepest of them filled, whose number the row
  // shows. Other rows: 0.
  unsigned char column = 0;
  // Level rows: 1 for a row under no other, its parent's + 1 below it.
  // Leaf rows: their parent's depth, 0 under none.
  unsigned char depth = 0;
  bool quota = false;  // a quota number of 10000 or more
  int parent = 0;      // the row whose block holds it; 0 none
  bool level() const { return kind == Level; }
  bool top() const { return kind == Level && parent == 0; }
};

// Rows 0 to `last` (row 0 is the heading and stands for nothing); a bill has
// no preset items and its preset rows are those up to RowId 19.
std::vector<OutlineRow> ReadOutline(const ui::Grid& sheet, bool bill, int last);
std::vector<OutlineRow> ReadOutline(const ui::Grid& sheet, bool bill);

// The children of every row of an outline, in sheet order.
std::vector<std::vector<int>> OutlineChildren(const std::vector<OutlineRow>& outline);

// The row after the last one that a level row's block holds (its
// descendants and nothing else); for any other row, the row after it.
std::vector<int> OutlineBlockEnds(const std::vector<OutlineRow>& outline);

// A level row's name in a budget's 序号: 0 项, 1 目, 2 节. The column its
// number stands in, or deeper where the row is nested deeper than that.
int OutlineLevelName(const OutlineRow& row);

}  // namespace calc
