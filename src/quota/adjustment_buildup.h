#pragma once
// How the adjusted quota of a row is priced, as the adjustment dialog shows
// it: the labour, material, machine and other sums with a line per
// resource, then the fee chain down to the adjusted unit price. The chain
// follows the calculation's own rules (calc_row), so the price shown is the
// one the next calculation gives the row.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "quota/adjusted_composition.h"

namespace quota::adjust {

struct BuildUpInput {
  double category = 0;  // the fee category's number; 7 is installation
  std::array<double, 6> rates{};  // 措施费 … 税费率 in per cent (0 when off)
  double installRate = 0;         // first rate of category 7
  int listKind = 0;               // 88 unpriced materials, 99 equipment price, 0 none
  double listTotal = 0;
  double labourFactor = 1, machineFactor = 1, stageFactor = 1;
  double quotaQuantity = 0;  // the row's; 0 counts 100
  double sheetQuantity = 0;  // the row's quantity; 0 leaves the list total unscaled
  bool chargeUncategorised = false;  // fees F, G, I also without a category
  std::function<double(int)> price;  // budget price in force for the row
  std::function<std::string(int)> name;
};

struct BuildUp {
  double labour = 0, material = 0, machine = 0, other = 0;
  double A = 0, B = 0, C = 0, D = 0, E = 0, F = 0, G = 0, H = 0, I = 0, J = 0, K = 0, M = 0;
  std::string text;
};

// Quantities of the result column: negatives become 0; four decimals for
// tonnes and codes 10 to 12, three for the rest.
void NormaliseQuantities(std::vector<CompositionRow>& rows);

// Prices the (normalised) rows.
BuildUp PriceBuildUp(const std::vector<CompositionRow>& rows, const BuildUpInput& in);

// Round2 of the adjusted unit price: the stage factor times K.
double AdjustedUnitPrice(double stageFactor, double k);

// The altitude note of the build-up box; empty when both factors are 1.
std::string AltitudeTip(double labourFactor, double machineFactor);

}  // namespace quota::adjust
