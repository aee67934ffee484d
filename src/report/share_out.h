#pragma once
// The one share-out of the pages printed in whole units (yuan, 万元): a
// heading prints its own figure and its lines share it out, so that the
// heading is the sum of what is printed under it and every line within a
// unit of its own figure.

#include <span>
#include <vector>

namespace report {

// `total` (already in whole `unit`s, a figure in yuan) shared over `exact`
// (yuan): each line its figure rounded down to the unit, the units left one
// each to the largest remainders, the remainders compared in whole cents
// (hundredths of a cent for a unit of a cent) and a tie to the earlier line. Lines that cannot make
// `total` that way (it lies below their floors or more units above than there are lines) are
// rounded each alone, halves up. `unit` is in yuan: 1, 0.01, or 10000 / 10^d for 万元 at d
// decimals.
std::vector<double> ShareOut(std::span<const double> exact, double total, double unit = 1);

// A figure in whole units, halves up, as ShareOut rounds a line alone.
double RoundToUnit(double exact, double unit = 1);

}  // namespace report
