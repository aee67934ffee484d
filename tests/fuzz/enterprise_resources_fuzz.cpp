// The enterprise library's resources (qydeglj.dpp) as the supplementary
// editor's tab 企业工料机 lists them: every row listed has a code of 1 to
// 9999 written as the list writes numbers, comes from a line of the file
// and splitting no line fails.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/textfile.h"
#include "platform/vb.h"
#include "quota/enterprise_resources.h"
#include "quota/number_text.h"
#include "shared_app.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines =
      textfile::DecodeLines(std::string_view(reinterpret_cast<const char*>(data), size));
  App& app = fuzz::SharedApp();
  std::vector<quota::EnterpriseResourceRow> rows;
  try {
    rows = quota::ReadEnterpriseResources(app, lines, "九九,企业定额工料机");
  } catch (const vb::RuntimeError&) {
    // A price no Double holds (1e3084) has no text: the tab's load fails
    // with its message before any row is shown.
    return 0;
  }
  fuzz::Check(fuzz::SharedHost().Messages().empty(), "splitting a line failed",
              fuzz::SharedMessages());
  fuzz::Check(rows.size() <= lines.size(), "more rows than lines");
  for (const quota::EnterpriseResourceRow& row : rows) {
    const double code = vb::Val(row[0]);
    fuzz::Check(code > 0 && code < 10000, "a code outside 1 to 9999 listed", row[0]);
    fuzz::Check(row[0] == quota::GridNumberText(code), "a code not written as the list writes it",
                row[0]);
    fuzz::Check(row[1] == vb::Trim(row[1]) && row[2] == vb::Trim(row[2]),
                "a name or unit listed with its blanks", row[1] + "|" + row[2]);
  }
  return 0;
}
