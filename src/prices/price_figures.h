#pragma once
// The fields the budget unit price window's messages name for its figure
// cells: where a typed figure is refused, and where 确定 refuses one that a
// stored composition brought in.

#include <string>

namespace prices {

// The field of a column of the material, machine and mix grids; empty for
// a column that holds no figure.
std::string MaterialFigure(int col);
std::string MachineFigure(int col);
std::string MixFigure(int col);

}  // namespace prices
