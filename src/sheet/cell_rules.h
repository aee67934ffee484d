#pragma once
// Which cells of the project sheet a person may change: the rule for typing,
// which the commands that write cells for the person follow too.

namespace ui {
class Grid;
}

namespace sheet {

// Whether the person may edit cell (r, c): computed and stored columns never,
// a level row only in its own level column, a quota row not in the level
// columns, the fee category only on a quota row, the preset rows' texts never.
bool CellEditable(const ui::Grid& g, int r, int c, int projectKind, int projectSubKind);

// Whether a command that writes for the person (paste, cut, clear, replace)
// may write cell (r, c): a data row, a visible column, and what typing allows.
bool CommandMayWrite(const ui::Grid& g, int r, int c, int projectKind, int projectSubKind);

}  // namespace sheet
