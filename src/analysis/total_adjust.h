#pragma once
// The whole-project price adjustment of a bill of quantities: resource prices
// and fee-rate lines scaled by two coefficients from the values they had
// before the first adjustment, and put back from them; and the section
// multipliers that an item or section row gives the quota rows below it.

#include <optional>
#include <string>

class App;

namespace analysis {

inline constexpr const char* kAdjustFailed = "在进行调价计算时出错，请再试试。";
inline constexpr const char* kCoefficientRefused = "系数必须是大于零的数字。";

// A coefficient typed by the user: a whole number text above 0, else none.
std::optional<double> ReadCoefficient(const std::string& text);

// Scales the prices of the codes 1 to 1000 and the categories' rate lines
// from the kept values, keeping the current ones first where nothing is kept
// yet. Returns whether anything of the project changed.
bool AdjustTotalPrice(App& app, double priceFactor, double rateFactor);

// Puts back what the adjustment kept and forgets it; both coefficients
// become 1. Returns whether anything of the project changed.
bool RestoreTotalPrice(App& app);

// The rate line with every field times `factor`; empty fields stay empty.
std::string ScaledRateLine(const std::string& line, double factor);

// The level row whose multipliers the costing gives row `row`: the row
// itself when it is one, else the nearest above; none before the first.
std::optional<int> SectionRowOf(const App& app, int row);

struct SectionMultipliers {
  double labour = 1, material = 1, machine = 1;
};
// The multipliers that level row `row` holds, as the costing reads them.
SectionMultipliers ReadSectionMultipliers(App& app, int row);
// The record that stores them: empty when all are 1, one number when the
// three agree, else "3322,l,m,n".
std::string SectionMultiplierText(const SectionMultipliers& m);
// Writes the record into level row `row`; true when the cell changed.
bool WriteSectionMultipliers(App& app, int row, const SectionMultipliers& m);

}  // namespace analysis
