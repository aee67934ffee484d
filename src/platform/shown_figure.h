#pragma once
// Figures a window reads from the project's stored records. A damaged or
// hand-edited project may hold one that no Double holds (1e999, 2d555): the
// window shows it as stored and goes on loading, and names it at 确定,
// instead of stopping half-way and writing the half back.

#include <functional>
#include <string>
#include <string_view>

#include "platform/typed_number.h"

namespace ui {

class Grid;
class Host;

// `format` of the stored figure's value, or the stored text itself where no
// Double holds it.
std::string ShownFigure(std::string_view stored, const std::function<std::string(double)>& format);

// Before a window stores its grid: the first cell, rows `first` to `last`,
// whose field `field` names (an empty name: not a figure) and whose text
// does not read whole as a number gets the field's message and is made current. True when one
// was refused.
bool RefuseUnheldCells(Host& host, Grid& g, int first, int last,
                       const std::function<FigureField(int row, int col)>& field);

}  // namespace ui
