#include "project/preset_rows.h"

#include <array>

namespace preset {
namespace {

constexpr std::array<PresetRow, 24> kBudget = {{
    {1, "", "", "第一部分 土地开发整理工程", false},
    {2, "第一项", "", "土地平整工程", false},
    {3, "第二项", "", "农田水利工程", false},
    {4, "第三项", "", "田间道路", false},
    {5, "第四项", "", "其他工程", false},
    {6, "", "", "第一至四项合计", false},
    {7, "", "", "第二部分 设备", false},
    {8, "第一项", "", "闸门及启闭设备", false},
    {9, "第二项", "", "排灌设备", false},
    {10, "第三项", "", "变配电及电气控制设备", false},
    {11, "", "", "第一至三项合计", false},
    {12, "", "", "第三部分 其他费用", false},
    {13, "第一项", "", "前期工作费", false},
    {14, "第二项", "", "工程监理费", false},
    {15, "第三项", "", "拆迁补偿费", false},
    {16, "第四项", "", "竣工验收费", false},
    {17, "第五项", "", "业主管理费", false},
    {18, "", "", "第一至五项合计", false},
    {19, "", "", "第一、二、三部分合计", false},
    {20, "", "", "第四部分 不可预见费预算", false},
    {21, "", "1", "不可预见费", true},
    {22, "", "2", "其他费用", true},
    {23, "", "", "建设期贷款利息", true},
    {24, "", "", "总投资", false},
}};

constexpr std::array<PresetRow, 14> kBill = {{
    {20, "一", "", "建筑工程", false},
    {21, "二", "", "机电设备及安装工程", false},
    {22, "三", "", "金属结构设备及安装工程", false},
    {23, "四", "", "施工临时工程", false},
    {24, "五", "", "其他费用", false},
    {8, "", "", "第一至五部分清单合计", false},
    {9, "", "", "已包含在清单合计中的专项暂定金额小计", true},
    {10, "", "", "清单合计减去专项暂定金额", false},
    {11, "", "", "计日工合计", false},
    {12, "", "1.", "计日工劳务", true},
    {13, "", "2.", "计日工材料", true},
    {14, "", "3.", "计日工机械", true},
    {15, "", "", "不可预见费（暂定金额）", true},
    {16, "", "", "投标价", false},
}};

}  // namespace

std::span<const PresetRow> BudgetRows() {
  return kBudget;
}
std::span<const PresetRow> BillRows() {
  return kBill;
}

int MovedBudgetId(int rowId) {
  const bool item =
      (rowId >= 2 && rowId <= 5) || (rowId >= 8 && rowId <= 10) || (rowId >= 13 && rowId <= 17);
  return item ? rowId + 80 : rowId;
}

}  // namespace preset
