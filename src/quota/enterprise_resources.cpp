#include "quota/enterprise_resources.h"

#include <utility>

#include "common/app.h"
#include "common/splitters.h"
#include "platform/vb.h"
#include "quota/number_text.h"

namespace quota {

std::vector<EnterpriseResourceRow> ReadEnterpriseResources(App& app,
                                                           const std::vector<std::string>& lines,
                                                           const std::string& source) {
  auto& p = app.pub;
  std::vector<EnterpriseResourceRow> rows;
  for (std::string line : lines) {
    const double lead = vb::Val(line);
    if (lead == 0) {
      if (vb::Trim(line) == source) continue;
      break;
    }
    std::string composition;
    if (lead >= 1000) {
      const auto bar = line.find("┊");
      if (bar != std::string::npos) {
        composition = line.substr(bar + std::string("┊").size());
        line.resize(bar);
      }
    }
    p.CurrentLine = line;
    modpubvar::SplitQuotaLine(app);
    const double code = vb::Val(p.LineFields[1]);
    if (!(code > 0 && code < 10000)) continue;
    // The listed text is the code a take-over reads: 9999.999999999999 would
    // be listed as 10000, a quota's code.
    std::string shown = GridNumberText(code);
    if (vb::Val(shown) >= 10000) continue;
    rows.push_back({std::move(shown), vb::Trim(p.LineFields[2]), vb::Trim(p.LineFields[3]),
                    GridNumberText(vb::Val(p.LineFields[4])),
                    vb::Trim(composition).empty() ? std::string() : composition});
  }
  return rows;
}

}  // namespace quota
