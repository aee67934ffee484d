#pragma once
// The item catalogues: "code text" lines, the code seven digits whose pairs
// after the first digit name the item (项), sub-item (目), section (节) and
// sub-section, the text "name[,unit]". Both the picker and the item-adding
// window show a catalogue as a tree keyed by the code's groups.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/result.h"

namespace ui {
class TreeView;
}

namespace items {

enum class Catalogue { LandWorks, OtherCosts, Equipment };

struct CatalogueInfo {
  const char* file;           // under the program folder
  const char* pickerMessage;  // a load of the picker failed
  const char* toolMessage;    // a load of the item-adding window failed
  long firstPresetRow, lastPresetRow;  // the preset rows the catalogue belongs to
};
const CatalogueInfo& Info(Catalogue c);

// The code of the entry that stands for a preset row, 0 outside the range.
double AnchorCode(Catalogue c, long rowId);

struct CatalogueEntry {
  double code = 0;
  std::string digits;  // the code's plain decimal text
  int g1 = 0, g2 = 0, g3 = 0, g4 = 0;
  int level = 1;      // 1 项 … 4 a sub-entry of a 节
  std::string text;   // from the ninth character on: "name[,unit]"
  long line = 0;      // 1-based line of the file
};

// Blank lines are skipped; a shorter line than "code text" fails.
platform::Result ParseItemCatalogue(const std::vector<std::string>& lines,
                                    std::vector<CatalogueEntry>& out);
platform::Result ReadItemCatalogue(const std::filesystem::path& path,
                                   std::vector<CatalogueEntry>& out);

// Key numbers of the tree: level 1 g1, 2 30·g1+g2, 3 30·g1+100·g2+g3;
// level 4 has none (0).
long KeyNumber(const CatalogueEntry& e);
long ParentKeyNumber(const CatalogueEntry& e);  // 0 for a root
inline std::string KeyText(long number) { return std::to_string(number) + "_"; }

enum class NodeStyle {
  Picker,  // " 1010100 name,unit", no pictures
  Tool,    // "1010100,name,unit", pictures by level
};
std::string NodeText(const CatalogueEntry& e, NodeStyle style);

// Empties the tree and adds the entries in file order. A key met twice or a
// parent missing ends the fill there (false); the nodes added stay.
bool FillCatalogueTree(ui::TreeView& tree, const std::vector<CatalogueEntry>& entries,
                       NodeStyle style);

// The catalogue's groups of an entry's code text: characters 2-3, 4-5, 6-7.
struct CodeGroups {
  int g2 = 0, g3 = 0, g4 = 0;
};
CodeGroups GroupsOf(const std::string& codeText);

// "一" … "十五" for 1 to 15; "" otherwise.
std::string ChineseNumeral(int n);

}  // namespace items
