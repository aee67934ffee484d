// The road fee files as 养路费及车船使用税 reads them, the input taken as
// each: the standard (ysylccf.dpp), whose codes and rates the window lists,
// and a road fee file (*.mrtz), whose rows are machines with codes above
// 1000 within the tables; a damaged line is passed over whole and named
// once, in order. A file saved as 另存养路 writes it reads back as rows that
// save as the same file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/modpubvar.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "prices/frmylccsy.h"
#include "shared_app.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines =
      textfile::DecodeLines(std::string_view(reinterpret_cast<const char*>(data), size));
  App& app = fuzz::SharedApp();
  try {
    const std::vector<long> codes = prices::RoadFeeStandardCodes(lines);
    fuzz::Check(codes.size() == lines.size(), "not one code a line");
    for (size_t i = 0; i < codes.size() && i < 16; ++i)
      (void)prices::RoadFeeStandardRates(app, lines, static_cast<double>(codes[i]));
  } catch (const vb::RuntimeError&) {
  }
  const prices::RoadFeeFileRead read = prices::ReadRoadFeeFile(app, lines);
  long last = 0;
  for (const long d : read.damaged) {
    fuzz::Check(d > last && d <= static_cast<long>(lines.size()), "a damaged line out of order");
    last = d;
  }
  const auto save = [](const prices::RoadFeeFileRead& r) {
    std::vector<std::string> saved;
    for (const auto& row : r.rows) saved.push_back(prices::RoadFeeLine(row));
    return saved;
  };
  for (const auto& row : read.rows) {
    const double code = vb::Val(row[0]);
    fuzz::Check(code > 1000 && code <= ModPubVar::CodeHi, "a row outside the machine codes",
                row[0]);
  }
  // Saved texts have at most 15 digits: a saved file, saved again, is the same.
  const std::vector<std::string> saved = save(read);
  const prices::RoadFeeFileRead again = prices::ReadRoadFeeFile(app, saved);
  fuzz::Check(again.damaged.empty(), "a saved road fee file is damaged");
  const prices::RoadFeeFileRead third = prices::ReadRoadFeeFile(app, save(again));
  fuzz::Check(third.rows == again.rows, "a saved road fee file reads other rows");
  fuzz::Check(fuzz::SharedHost().Messages().empty(), "splitting a line failed",
              fuzz::SharedMessages());
  return 0;
}
