// The budget quotas' work contents (ysdegz.dpp) as 读取定额工作内容 reads
// them: one range a line, and a quota number gets the text of the first
// range that holds it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/textfile.h"
#include "platform/vb.h"
#include "shared_app.h"
#include "sheet/work_contents.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines =
      textfile::DecodeLines(std::string_view(reinterpret_cast<const char*>(data), size));
  App& app = fuzz::SharedApp();
  const std::vector<sheet::WorkContent> table = sheet::ReadWorkContents(app, lines);
  fuzz::Check(fuzz::SharedHost().Messages().empty(), "splitting a line failed",
              fuzz::SharedMessages());
  fuzz::Check(table.size() == lines.size(), "not one range a line");
  for (size_t i = 0; i < table.size() && i < 64; ++i) {
    for (const double q : {table[i].first, table[i].last}) {
      const std::optional<std::string> text = sheet::WorkContentOf(table, q);
      if (table[i].first > table[i].last) continue;
      fuzz::Check(text.has_value(), "a range's own end finds no text", lines[i]);
      // The first range holding it: not a later one.
      size_t first = 0;
      while (!(q >= table[first].first && q <= table[first].last)) ++first;
      fuzz::Check(first <= i && *text == table[first].text, "not the first range's text", lines[i]);
    }
  }
  for (const double q : {0.0, -1.0, 10001.0, 1e300, -1e300}) (void)sheet::WorkContentOf(table, q);
  return 0;
}
