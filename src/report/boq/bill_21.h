#pragma once
// 附01 工程量清单: the bill as the report table holds it, its build from the
// calculated sheet and its recomputation after an edit of the table.

#include <array>
#include <string>
#include <vector>

class App;
class frmdywj;

namespace report::bill {

// Columns of the bill's report table.
enum BillColumn {
  kItemNo = 0,
  kName = 1,
  kUnit = 2,
  kQuantity = 3,
  kUnitPrice = 4,
  kAmount = 5,
  kRemark = 6,
  kPageNo = 7,
  kRowKind = 8,
  kBillColumns = 9,
};

using BillLine = std::array<std::string, kBillColumns>;

// The sheet rows that give the bill's lines, in order: every row of the
// walked range that is no quota row.
std::vector<int> BillSourceRows(const App& app);

// The bill's lines with their amounts, insurance and chapter totals, before
// they are cut into sheets; line 0 is the header. `total` is the sum of the
// chapter rows and of the items before the first chapter (a free table's),
// `sources` the sheet row of each line from line 1.
struct BillFigures {
  std::vector<BillLine> lines;
  std::vector<int> sources;
  double total = 0;
};
BillFigures ComputeBill(const App& app, bool cents);

bool IsChapterLine(const BillLine& l);
// A priced item or an insurance line: what a chapter total sums.
bool CountsInChapter(const BillLine& l);

// xd21bg: builds the bill into the report table; false when it failed (it
// has said so and nothing was written).
bool BuildBill(frmdywj& w);
// b1ydbh for 附01: line amounts, insurance, chapter totals and the bill
// total from the table as the user left it. Nothing is written on a failure.
bool RecomputeBill(frmdywj& w);

}  // namespace report::bill
