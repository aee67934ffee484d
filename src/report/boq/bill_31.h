#pragma once
// 附11 综合费率计算表: the measure fees and indirect costs of every quota
// row in yuan, summed per item and in total, with its landscape layout.

#include <array>

namespace report {
class ReportProcedures;
}

namespace report::bill {

void RegisterFeeRateReport(ReportProcedures& procs);

// The heading of the column of a rate line's field: 1 to 5 the measure
// parts, 6 其他, 7 the measure total, 12 间接费, 13 各种费用, 14 the
// indirect total; empty for any other.
const char* FeeRateHeading(int field);

// The headings of the report table without 其他 and 各种费用, the last over
// a working column.
inline constexpr std::array<const char*, 11> kFeeRateHeadings = {"序号",
                                                                 "项  目",
                                                                 "临时设施费",
                                                                 "冬雨季施工增加费",
                                                                 "夜间施工增加费",
                                                                 "施工辅助费",
                                                                 "特殊地区施工增加费",
                                                                 "Σ措施费合计",
                                                                 "间接费",
                                                                 "Σ间接费合计",
                                                                 ""};

}  // namespace report::bill
