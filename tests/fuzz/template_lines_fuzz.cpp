// A bill-of-quantities template (gnbfb3, gnbfb) as the template picker and
// the item-adding window read it: the tree holds the root and at most one
// node a non-blank line; each chapter the picker offers lists lines of the
// file after its chapter line, up to the next chapter; every line splits
// into a number, a name and a unit that are parts of the line once its "|"
// are dropped (they go into cells, where a bar may not stand).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/sheet_text.h"
#include "fuzz_support.h"
#include "items/boq_template.h"
#include "platform/forms.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "tree_holder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines =
      textfile::DecodeLines(std::string_view(reinterpret_cast<const char*>(data), size));
  if (lines.size() > items::kMostTemplateLines) return 0;  // the picker refuses it
  ui::TreeView& tree = fuzz::SharedTree();
  items::FillTemplateTree(tree, lines, items::kTemplate2005Root);
  size_t filled = 0;
  for (const std::string& line : lines) filled += vb::Trim(line).empty() ? 0 : 1;
  fuzz::Check(static_cast<size_t>(tree.Count()) <= filled + 1, "more nodes than lines");
  for (const char* chapter : items::kTemplateChapters) {
    const std::vector<std::string> entries = items::ChapterEntries(lines, chapter);
    fuzz::Check(entries.size() <= lines.size(), "more entries than lines");
    for (const std::string& e : entries) fuzz::Check(!vb::Trim(e).empty(), "a blank entry");
  }
  for (size_t i = 0; i < lines.size() && i < 64; ++i) {
    const items::BillEntry e = items::SplitBillEntry(lines[i]);
    const std::string plain = MainSheet::WithoutBars(lines[i]);
    for (const std::string* part : {&e.number, &e.name, &e.unit})
      fuzz::Check(plain.find(*part) != std::string::npos, "a part that is not in the line",
                  lines[i]);
    (void)items::EntryNumber(lines[i]);
    (void)items::InsuranceCode(e.name);
  }
  return 0;
}
