#pragma once
// 附11 综合费率计算表: the measure fees and indirect costs of every quota
// row in yuan, summed per item and in total, with its landscape layout.

#include <array>

namespace report {
class ReportProcedures;
}

namespace report::bill {

void RegisterFeeRateReport(ReportProcedures& procs);

// The headings of the report table, the last over a working column.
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
