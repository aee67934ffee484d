// The day-work reference list (jrgmc.dpp) as 其他费用 reads it: 参考 on a
// labour, material or machine row offers the lines of that group only, and
// a line picked puts a name and unit into the list's cells that hold no
// comma or bar, which would split the stored list or the project's line.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/textfile.h"
#include "project/other_cost.h"
#include "shared_app.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines =
      textfile::DecodeLines(std::string_view(reinterpret_cast<const char*>(data), size));
  App& app = fuzz::SharedApp();
  size_t offered = 0;
  for (const int group : {12, 13, 14}) {
    const std::vector<std::string> entries = othercost::DayWorkEntries(lines, group);
    offered += entries.size();
    for (const std::string& e : entries) {
      fuzz::Check(othercost::DayWorkGroup(e) == group, "a line of another group offered", e);
      for (const std::string& cell : othercost::DayWorkCells(app, e))
        fuzz::Check(
            cell.find_first_of(",|") == std::string::npos && cell.find("，") == std::string::npos,
            "a cell that would split the list", cell);
    }
  }
  fuzz::Check(offered <= lines.size(), "a line offered twice");
  fuzz::Check(fuzz::SharedHost().Messages().empty(), "splitting a line failed",
              fuzz::SharedMessages());
  return 0;
}
