#pragma once
// Whole-sheet commands of the main window: the two checks, restoring the
// reserved names, the provisional-sum subtotal, the sub-section prefixes and
// the bulk clearing and quantity commands.

#include <string>

class App;
namespace ui {
class Grid;
}

namespace checks {

// The reports of the two checks, as shown.
std::string RowStructureReport(const ui::Grid& sheet, int projectKind, int projectSubKind);
std::string QuotaFeeReport(const ui::Grid& sheet);

// Shows a report in the information box and in 数据信息, leaving
// CalcInfoText as it was.
void ShowReport(App& app, const std::string& report);

// The menu commands.
void CheckRowStructure(App& app);        // 检查空行和错误行
void CheckQuotaQuantityAndFee(App& app);  // 检查定额数量取费
void RestoreReservedNames(App& app);      // 恢复项目名称
void AddProvisionalSums(App& app);        // 添加专项暂定金额
void ToggleSectionPrefix(App& app);       // 小节前加节号 / 小节前去节号
void ClearQuantities(App& app);           // 清除项目数量
void ClearFeeRates(App& app);             // 清除定额费率
void ClearAdjustments(App& app);          // 清除定额调整
void QuotaQuantityFromLevels(App& app);   // 定额数量＝目、节
void RefreshFormulas(App& app);           // 刷新计算式 (F7)

// The amount text of the subtotal: two decimals, short form, trimmed.
std::string ProvisionalAmountText(double total);

}  // namespace checks
