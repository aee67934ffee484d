// The quota name and data files as the material price calculator's
// self-quarried tab reads them: the quotas listed under a chapter heading
// are lines after it, each above 20 and not a section; a quota's parts are
// named resources with codes 0 to 10010, or the pick fails as its error.
// The input is both files.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/textfile.h"
#include "platform/vb.h"
#include "prices/frmcldjjs.h"
#include "shared_app.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines =
      textfile::DecodeLines(std::string_view(reinterpret_cast<const char*>(data), size));
  App& app = fuzz::SharedApp();
  std::vector<std::string> chapters = {"1", "2"};
  for (size_t i = 0; i < lines.size() && i < 8; ++i) chapters.push_back(vb::Trim(lines[i]));
  std::vector<double> quotas = {10001, 0};
  for (const std::string& chapter : chapters) {
    const std::vector<std::string> listed = prices::QuarryQuotaLines(lines, chapter);
    for (const std::string& line : listed) {
      const double v = vb::Val(line);
      fuzz::Check(v > 20 && std::fmod(v, 10000) != 0, "a heading or section listed", line);
      if (quotas.size() < 16) quotas.push_back(v);
    }
  }
  // Each quota picked with one divisor, the next quota with the next: an
  // input costs one pick a quota, and every quota is within reach of each.
  constexpr double kDivisors[] = {1.0, 100.0, 1e-300};
  for (size_t k = 0; k < quotas.size(); ++k) {
    try {
      const auto parts = prices::QuarryQuotaParts(app, lines, quotas[k], kDivisors[k % 3]);
      if (!parts) continue;
      for (const prices::QuarryPart& part : *parts) {
        fuzz::Check(part.code >= 0 && part.code <= 10010, "a part code outside the tables");
        fuzz::Check(!app.pub.ResourceName[part.code].empty(), "a part without a name");
      }
    } catch (const vb::RuntimeError&) {
    }
  }
  fuzz::Check(fuzz::SharedHost().Messages().empty(), "splitting a line failed",
              fuzz::SharedMessages());
  return 0;
}
