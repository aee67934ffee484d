#pragma once
// The cost build-up of one quota row as the project calculation prices it:
// labour, material and machine cost and the fee chain, for the row's
// quantity and for one unit, with the section multipliers the row takes.

#include <array>
#include <optional>
#include <string>

class App;

namespace analysis {

struct RowAnalysis {
  int row = 0;
  double quantity = 0;
  double labour = 0, material = 0, machine = 0;
  // lines[1] to lines[11]: 一 to 十一 of the fee chain; lines[0] unused.
  std::array<double, 12> lines{};
  // rates[1] to rates[6]: the row's rates in percent; rates[0] unused.
  std::array<double, 7> rates{};
  double labourMultiplier = 1, materialMultiplier = 1, machineMultiplier = 1;
  // 十一 as the sheet shows it in the amount and unit-price columns.
  std::string amountText, unitPriceText;
};

// Costs quota row `row` with its own section multipliers; none when the row
// is no costed quota row. The project's totals are left alone.
std::optional<RowAnalysis> AnalyseRow(App& app, int row);

// A figure of the row rendered with the project's amount decimals, and one
// unit's share with the unit-price decimals.
std::string RowFigureText(const App& app, double value);
std::string UnitFigureText(const App& app, double value, double quantity);

}  // namespace analysis
