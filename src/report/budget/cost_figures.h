#pragma once
// The figures of the cost tables (03表, 3表, 3-1表, 3-2表), worked out once
// for every sheet row down to the parts' total: each costed quota row's
// chain as the calculation costs it, in cents, with its subtotals the sums
// of the parts shown and its 合计 the sheet's amount; a row priced by an
// amount of its own (a "DJ" row, an insurance row, an other cost) in 其他项目;
// a level row and a preset total the sums of the rows under them, its 合计
// the sheet's. What a row's parts leave of its 合计 stands in 尾差, so every
// row adds up and every table that prints a figure prints the same one.

#include <array>
#include <string>
#include <vector>

#include "project/sheet_outline.h"

class App;

namespace report {

enum CostPart : int {
  kPartBase,         // 定额基价
  kPartLabour,       // 人工费
  kPartMaterial,     // 材料费
  kPartMachine,      // 机械使用费
  kPartWorks,        // 直接工程费: labour, material and machines
  kPartMeasures,     // 措施费
  kPartSite,         // 现场经费
  kPartDirect,       // 直接费合计: works, measures and site
  kPartQuotaDirect,  // 定额直接费
  kPartIndirect,     // 间接费
  kPartProfit,       // 利润
  kPartUnpriced,     // 其他费用: unpriced installation materials
  kPartTax,          // 税金
  kPartAdded,        // 施工技术装备费, where the row's total charges it
  kPartStage,        // 定额阶段系数: what the stage factor adds
  kPartOwn,          // 其他项目: rows priced by an amount of their own
  kPartRest,         // 尾差
  kPartTotal,        // 合计: the sheet's amount
  kCostParts
};

// How the costing charged a quota row's 措施费 and 间接费.
struct CostCharge {
  double measureRate = 0;  // percent of 直接工程费
  // An installation row of the default chain is charged part of its
  // measure rate on its 人工费: that part, and the part on 直接工程费.
  double labourMeasureRate = 0;
  double labourMeasures = 0, worksMeasures = 0;  // cents
  double labourBase = 0;  // the 人工费 charged: with its share of code 9998
  double indirectRate = 0;
  double indirectBase = 0;  // cents
  bool indirectOnLabour = false;
};

struct CostFigures {
  // By sheet row, rows 0 to lines − 1; row 0 is the heading.
  int lines = 0;
  std::vector<std::array<double, kCostParts>> rows;
  std::vector<unsigned char> costed;  // a quota row costed here
  std::vector<CostCharge> charges;    // of costed rows
  // Each row's children: the rows whose figures it sums.
  std::vector<std::vector<int>> children;
  // The level rows (their level numbers) and the quota rows, by row.
  std::vector<unsigned char> levels, quota;
  // Each row's place as the calculation rolls it up.
  std::vector<calc::OutlineRow> outline;
  // Whether some row shows a figure in that part.
  std::array<bool, kCostParts> any{};
};

// The figures of sheet rows 1 to `last`; the quota rows are costed again,
// as the calculation costs them, and nothing of the project changes.
CostFigures ComputeCostFigures(App& app, int last, int* at = nullptr);

// The last row of 03表: the one before the parts' total (a bill: before
// 已包含在清单合计中的专项暂定金额小计), else the sheet's last row.
int CostTableEnd(const App& app);

}  // namespace report
