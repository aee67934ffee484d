// The names once typed (dwmcwj.dpp) as 工程属性 reads and rewrites them: at
// most 19 trimmed names a section; the file rebuilt with a new name offers
// that name first, and rebuilt again with nothing new it does not change.
// A section offers its names up to its first empty slot, so one that begins
// with an empty slot offers none and a new name is typed.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "../project/line_diff.h"
#include "fuzz_support.h"
#include "items/name_history.h"
#include "platform/textfile.h"
#include "platform/vb.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines =
      textfile::DecodeLines(std::string_view(reinterpret_cast<const char*>(data), size));
  const items::NameLists loaded = items::ReadNameHistory(lines);
  for (const auto& names : loaded) {
    fuzz::Check(names.size() <= 19, "more than 19 names in a section");
    for (const std::string& n : names) fuzz::Check(n == vb::Trim(n), "an untrimmed name", n);
  }
  // The first name offered of each section chosen again, as 确定 does.
  std::array<std::string, 3> chosen;
  for (size_t k = 0; k < 3; ++k) {
    // The list's items part at "|"; the name stored is the item trimmed.
    const std::string offered = items::NameList(loaded[k]);
    const std::string first =
        offered.empty() ? std::string() : vb::Trim(offered.substr(1, offered.find('|', 1) - 1));
    chosen[k] = first.empty() ? "新名" : first;
  }
  const std::vector<std::string> merged = items::MergeNameHistory(lines, chosen, loaded);
  const items::NameLists again = items::ReadNameHistory(merged);
  for (size_t k = 0; k < 3; ++k) {
    const std::string offered = items::NameList(again[k]) + "|";
    fuzz::Check(offered.starts_with("|" + items::StoredName(chosen[k]) + "|"),
                "the name chosen is not offered first", chosen[k]);
  }
  // Chosen again with nothing new, the history settles. The first rewrite
  // may keep twenty names of which nineteen are read, or a name whose item
  // was offered apart from it: the second then drops one, and no more.
  const std::vector<std::string> second = items::MergeNameHistory(merged, chosen, again);
  const std::vector<std::string> settled =
      items::MergeNameHistory(second, chosen, items::ReadNameHistory(second));
  if (settled != second) fuzz::Fail("the history does not settle", LineDiff(second, settled));
  return 0;
}
