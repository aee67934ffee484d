// An item catalogue (xmjtdzl, xmjdlfy, xmjsbaz) as the picker and the
// item-adding window read it: every entry is a line of the file at a level
// of 1 to 4; a tree of either style takes the entries in file order, all of
// them or those before the first whose key repeats or whose parent is
// missing, the same number in both styles.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "items/item_catalogue.h"
#include "platform/forms.h"
#include "platform/textfile.h"
#include "tree_holder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines =
      textfile::DecodeLines(std::string_view(reinterpret_cast<const char*>(data), size));
  std::vector<items::CatalogueEntry> entries;
  if (!items::ParseItemCatalogue(lines, entries)) return 0;
  for (const items::CatalogueEntry& e : entries) {
    fuzz::Check(e.line >= 1 && e.line <= static_cast<long>(lines.size()), "an entry of no line");
    fuzz::Check(e.level >= 1 && e.level <= 4, "a level outside 1 to 4", lines[e.line - 1]);
  }
  ui::TreeView& tree = fuzz::SharedTree();
  int taken = -1;
  for (const auto style : {items::NodeStyle::Picker, items::NodeStyle::Tool}) {
    const bool whole = items::FillCatalogueTree(tree, entries, style);
    fuzz::Check(whole == (static_cast<size_t>(tree.Count()) == entries.size()),
                "a tree that says it is whole and is not, or the other way round");
    fuzz::Check(taken < 0 || tree.Count() == taken, "the styles take other entries");
    taken = tree.Count();
  }
  return 0;
}
