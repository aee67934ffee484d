#pragma once
// Where each kind of row may stand in the project sheet. Every command that
// puts rows into the sheet or moves them (typing or pasting a quota number,
// row and block pastes, copies, moves and drags, modules, the item and quota
// windows, imports, undo) tells this table the sheet it would leave and
// changes nothing when the table refuses it; F5 names the rows it finds
// standing where the table forbids them in a file written before.
//
// The calculation prices a 单价乘数量 row (“DJ”) as a whole and empties the
// rows of its block: the rows below it up to the next row of its own level
// or a higher one, in a budget also up to a preset row. A quota row there is
// costed at nothing, and a row priced on its own there is counted twice.
// Which preset rows a command may touch is protected_rows' table; this one
// reads it for the rows that take no quota.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {
class Grid;
}

namespace placement {

enum class Rule {
  None,
  // A quota row in the block of a 单价乘数量 row.
  QuotaUnderUnitPrice,
  // A quota row right below a row marked 单价乘数量 that is no level row
  // and so has no block: typing refuses it all the same.
  QuotaBelowUnitPriceMark,
  // A quota row on a preset row that takes no quota.
  QuotaInPresetRow,
  // A level row (项, 目, 节) that holds a quota number.
  QuotaInLevelRow,
  // A row priced on its own (单价乘数量, a bill's insurance, a budget's
  // other cost) in the block of a 单价乘数量 row.
  PricedUnderUnitPrice,
};

// The cells of a row that the table reads. A row about to be inserted has
// no identifier yet (`rowId` empty): the insertion gives it one above the
// preset rows.
struct RowCells {
  std::string part, item, section, quotaNo, adjust;
  std::optional<std::string> rowId;
  static RowCells Of(const ui::Grid& g, int row);
  // The cells of a whole row in column order (shorter vectors read as empty).
  static RowCells FromTexts(const std::vector<std::string>& cells);
  // A row that holds only a quota number.
  static RowCells Quota(std::string number);
};

// The sheet as a command would leave it, told as changes to the sheet as it
// stands. Rows are numbered as in the sheet after the changes told so far.
class Change {
 public:
  explicit Change(const ui::Grid& g);
  // Rows inserted before row `before` (Rows() of the sheet so far: at the end).
  Change& Insert(int before, std::vector<RowCells> rows);
  Change& Insert(int before, RowCells row) { return Insert(before, std::vector{std::move(row)}); }
  // Row `row` with other cells.
  Change& Replace(int row, RowCells cells);
  Change& Remove(int first, int last);
  // Row `row` moved to `position`, as the grid's RowPosition moves it.
  Change& Move(int row, int position);
  // The sheet's row count after the changes, header row included.
  int Rows() const { return static_cast<int>(rows_.size()) + 1; }
  // The cells of a row after the changes.
  RowCells At(int row) const;

 private:
  friend class Scanner;
  struct Entry {
    int source = 0;  // the row of the sheet as it stands, 0 for none
    int fresh = -1;  // index into fresh_ for a row given its cells
  };
  const ui::Grid& g_;
  std::vector<Entry> rows_;  // rows 1 and on
  std::vector<RowCells> fresh_;
};

struct Refusal {
  Rule rule = Rule::None;
  std::string message;  // as the table words it
  int row = 0;          // the row it is about, as numbered after the change
  explicit operator bool() const { return rule != Rule::None; }
};

// Whether the sheet the change leaves keeps the table: no row the change
// writes, inserts or moves stands where the table forbids, and no other row
// comes to stand so. Rows that stood so already (a file of an older version)
// do not stop it.
Refusal Check(const Change& change, int projectKind, int projectSubKind);

// Whether a row the change writes or inserts stands in the block of a
// 单价乘数量 row: the table lets level rows stand there, but the calculation
// gives them no amount of their own.
bool InUnitPriceBlock(const Change& change, int projectKind, int projectSubKind);

// A quota row at `row` in place of the row there (a number typed or pasted).
Refusal CheckQuotaAt(const ui::Grid& g, int projectKind, int projectSubKind, int row);

// Every row of the sheet that stands where the table forbids, top to bottom.
struct Finding {
  int row = 0;
  Rule rule = Rule::None;
};
std::vector<Finding> Findings(const ui::Grid& g, int projectKind, int projectSubKind);

// The messages, as the sheet's own commands word them.
inline constexpr const char* kQuotaUnderUnitPrice =
    "上一栏的项目设置为单价乘数量\r\n\r\n因此本栏不能为工程定额！";
inline constexpr const char* kUnitPriceOverRows =
    "在本项目节下，有更小一级的节或定额存在；\r\n \r\n不能设置为单价乘数量，或删除完小一级。";
inline constexpr const char* kQuotaInPresetRow = "本栏为软件保留项，不能改为定额";
inline constexpr const char* kQuotaInLevelRow = "本栏为项目节号或章节小节号，不能改为定额";
inline constexpr const char* kLevelUnderUnitPriceBudget =
    "选定行项目设置为单价乘数量，\r\n \r\n添加比它小的下一级将不参加计算。";
inline constexpr const char* kLevelUnderUnitPriceBill =
    "本项目设置为单价乘数量，\r\n \r\n添加比它小的下一级将不参加计算。";

}  // namespace placement
