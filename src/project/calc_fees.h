#pragma once
// Automatic fee assignment (自动取费): the fee category of budget and
// estimate quota rows from their quota numbers, and the category's rates.

#include <optional>

class App;

namespace calc {

// The FeeCategoryNames entry of a quota number of the budget ("预算") or
// estimate ("概算") library; none outside the library's ranges.
std::optional<int> BudgetFeeCategory(double quotaNo);
std::optional<int> EstimateFeeCategory(double quotaNo);

// frmzhuct.subzdqf: asks which rows to assign and assigns them.
void subzdqf(App& app);

}  // namespace calc
