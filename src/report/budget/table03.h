#pragma once
// The columns of 03表's report table, for everything that reads them by
// place: the builder, the preview, 到Excel and the tests.

#include <vector>

namespace ui {
class Grid;
}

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
  kRest,      // 尾差: the row's amount less its printed parts
  kAmount,
  kUnitPrice,
  kMark,  // "18" on a quota row; always the last column
  kCols
};

// The columns of the table that go onto paper or into a workbook, in
// order: every column up to 税金, then each of 施工技术装备费, 定额阶段系数
// and 尾差 that shows a figure on some row (in whole yuan when `wholeYuan`),
// then 合计 and 单价.
std::vector<int> ShownColumns(const ui::Grid& g, bool wholeYuan);

}  // namespace report::table03
