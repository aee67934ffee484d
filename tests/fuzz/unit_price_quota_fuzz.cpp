// The supplementary quota names (bcdemc.dpp) as 单价乘数量 in the task pane
// scans them: the quota quantity of quota 110001 comes from the first line
// of that number, and only when the line also has a unit.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/textfile.h"
#include "platform/vb.h"
#include "quota/supplementary_files.h"
#include "shared_app.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines =
      textfile::DecodeLines(std::string_view(reinterpret_cast<const char*>(data), size));
  App& app = fuzz::SharedApp();
  const std::optional<std::string> quantity = quota::UnitPriceQuotaQuantity(app, lines);
  fuzz::Check(fuzz::SharedHost().Messages().empty(), "splitting a line failed",
              fuzz::SharedMessages());
  const std::string* first = nullptr;
  for (const std::string& line : lines) {
    if (vb::Val(line) != 110001) continue;
    first = &line;
    break;
  }
  if (!first) {
    fuzz::Check(!quantity, "a quantity without a line of quota 110001", *quantity);
    return 0;
  }
  if (quantity) {
    fuzz::Check(!quantity->empty(), "an empty quantity");
    fuzz::Check(first->find(*quantity) != std::string::npos,
                "a quantity that is not in the quota's line", *first);
  }
  return 0;
}
