// The machine shift table (jxtb.dpp) as 风水电计算 reads it for the
// generators, pumps and compressors chosen: the line of a code is a line of
// the table with that leading value, and its shift cost marks the parts it
// uses; a part code outside the tables fails as the refresh's error.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/textfile.h"
#include "platform/vb.h"
#include "prices/frmfsd.h"
#include "shared_app.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines =
      textfile::DecodeLines(std::string_view(reinterpret_cast<const char*>(data), size));
  App& app = fuzz::SharedApp();
  // The marks of the parts used are what a cost changes.
  static const auto used = app.pub.ResourceUsed;
  app.pub.ResourceUsed = used;
  std::vector<int> codes = {1001, 1010, 2001, 9999};
  for (size_t i = 0; i < lines.size() && i < 8; ++i) {
    const double v = vb::Val(lines[i]);
    if (v > 1000 && v < 10000) codes.push_back(static_cast<int>(v));
  }
  for (const int code : codes) {
    const std::string line = prices::MachineLineIn(lines, code);
    if (line.empty()) continue;
    fuzz::Check(vb::Val(line) == code, "the line of another code", line);
    bool newlyUsed = false;
    try {
      (void)prices::MachineShiftCost(app, line, newlyUsed);
    } catch (const vb::RuntimeError&) {
    }
  }
  fuzz::Check(fuzz::SharedHost().Messages().empty(), "splitting a line failed",
              fuzz::SharedMessages());
  return 0;
}
