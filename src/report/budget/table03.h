#pragma once
// The columns of 03表's report table, for everything that reads them by
// place: the builder, the preview, 到Excel and the tests.

#include <array>
#include <vector>

#include "report/budget/cost_figures.h"

class frmdywj;

namespace report::table03 {

enum Column : int {
  kNumber,
  kName,
  kUnit,
  kQuantity,
  kQuotaBase,
  kLabour,
  kMaterial,
  kMachine,
  kDirectWorks,
  kMeasures,
  kSiteExpenses,
  kDirectTotal,
  kQuotaDirect,
  kIndirect,
  kProfit,
  kOther,
  kTax,
  kAddedFee,  // 施工技术装备费, where the row's total charges it
  kStage,     // 定额阶段系数: what the stage factor adds to the total
  kOwn,       // 其他项目: a row priced by an amount of its own
  kRest,      // 尾差: the row's amount less its printed parts
  kAmount,
  kUnitPrice,
  kMark,  // "18" on a quota row; always the last column
  kCols
};

static_assert(kAmount - kQuotaBase == kPartTotal, "a cost part a column");

// What one build leaves its preview and 到Excel, worked out with its
// figures: the columns each shows, in order (every column up to 税金, then
// each of 施工技术装备费, 定额阶段系数, 其他项目 and 尾差 that shows a
// figure, then 合计 and 单价), and the figures the pages print in whole
// yuan, each sum the sum of what is printed under and beside it.
struct Printed {
  int rows = -1;  // the report table's, when built
  std::vector<int> bookColumns, paperColumns;
  std::vector<std::array<double, kCostParts>> yuan;  // by report row
  // Whether the pages print 现场经费 and 其他费用, which stand among the
  // fixed columns.
  bool site = false, unpriced = false;
};
// The current build's, from the report window; empty before one.
const Printed& PrintedOf(frmdywj& w);
// The workbook's columns (the screen's cents).
std::vector<int> ShownColumns(frmdywj& w);

}  // namespace report::table03
