#pragma once
// What every program of random sequences shares: the person's hands on a Qt
// grid and keyboard, and the files and grids read for the checks.

#include <Qt>
#include <filesystem>
#include <string>
#include <vector>

class QWidget;
namespace ui {
class Grid;
}
namespace gui {
class GridView;
}

namespace sequences::detail {

namespace fs = std::filesystem;
using Cells = std::vector<std::vector<std::string>>;
using Lines = std::vector<std::string>;

std::string Trimmed(const std::string& s);
std::string FileBytes(const fs::path& path);
Lines FileLines(const fs::path& path);
// Every cell's text, the fixed ones too.
Cells Snapshot(const ui::Grid& g);

// A click on the cell, scrolled into view first.
void ClickGridCell(gui::GridView& grid, int r, int c, Qt::KeyboardModifiers mods = {});
void DoubleClickGridCell(gui::GridView& grid, int r, int c);
// Keys as a person types them; Chinese comes through the input method.
void TypeInto(QWidget* target, const std::string& text);
// Where the person's keys go in a grid: its editor once it is open.
QWidget* GridKeys(gui::GridView& grid);

}  // namespace sequences::detail
