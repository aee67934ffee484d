// The recent-file list (wjlb.dtp) as the main window reads it at start: at
// most five entries, each a non-empty line of the file, in file order.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "platform/textfile.h"
#include "project/recent_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines =
      textfile::DecodeLines(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::vector<std::string> entries = recent::Entries(lines);
  fuzz::Check(entries.size() <= recent::kListLength, "more than five entries");
  size_t from = 0;
  for (const std::string& e : entries) {
    fuzz::Check(!e.empty(), "an empty entry");
    while (from < lines.size() && lines[from].find(e) == std::string::npos) ++from;
    fuzz::Check(from < lines.size(), "an entry that is no line of the file, or out of order", e);
    ++from;
    (void)recent::Caption(e, true);
    (void)recent::Caption(e, false);
  }
  return 0;
}
