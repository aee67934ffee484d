#pragma once
// The project tree's model of the sheet: what class each row is, its node
// key, its parent and its node texts. Free of the window, so that tests and
// benchmarks build it from a bare grid.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ui {
class Grid;
}

namespace shell {

inline constexpr const char* kTreeRootKey = "jdjsxm";
inline constexpr const char* kTreeRootText = "建设项目";

enum class TreeRowClass { Text, Level1, Level2, Level3, Quota };

// A row filling more than one of columns 0 to 2 counts by its deepest level;
// a row with a number below 10000 in column 4 and no level counts as text.
TreeRowClass ClassOfTreeRow(const ui::Grid& sheet, int row);

// The numeric value of the row's identifier followed by "_".
std::string TreeNodeKey(const ui::Grid& sheet, int row);

// A number as the tree prints it: shortest form, no leading zero (.5).
std::string TreeNumber(const std::string& cell);

// The node text of a data row, plain or with all its data.
std::string TreeNodeText(const ui::Grid& sheet, int row, bool allData);

// Picture and selected picture of a row's node, as "n" in ImageList3.
std::pair<std::string, std::string> TreeNodePictures(TreeRowClass cls, bool bill);

// The parent key of every data row (index = row; entry 0 unused). A row the
// rules cannot place gets the root's key. `beforeRow`, when given, hears
// each row's index before its parent is computed (a progress bar).
std::vector<std::string> ComputeTreeParents(const ui::Grid& sheet, int projectKind,
                                            int projectSubKind,
                                            const std::function<void(int)>& beforeRow = {});

}  // namespace shell
