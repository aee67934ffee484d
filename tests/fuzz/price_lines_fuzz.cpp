// The price files 预算单价 opens, the input taken as each: a unit price file
// (*.gdj), a project file as a price file (*.qel), an information price list
// (*.txt) and the reference prices (参考价.ckj). Every row offered has a
// material code of 1 to 999; a damaged line is named once, in order, and
// passed over; the reference prices are read whole or not at all.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/textfile.h"
#include "platform/vb.h"
#include "prices/frmysdj.h"
#include "shared_app.h"

namespace {

void CheckRead(const prices::PriceFileRead& read, size_t lines) {
  for (const prices::PreviewRow& row : read.rows)
    fuzz::Check(row.code >= 1 && row.code <= 999, "a row outside the material codes",
                std::to_string(row.code));
  long last = 0;
  for (const long d : read.damaged) {
    fuzz::Check(d > last && d <= static_cast<long>(lines), "a damaged line named out of order",
                std::to_string(d));
    last = d;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines =
      textfile::DecodeLines(std::string_view(reinterpret_cast<const char*>(data), size));
  App& app = fuzz::SharedApp();
  for (const bool unitPriceFile : {true, false}) {
    CheckRead(prices::ReadPriceFile(app, lines, unitPriceFile, true, true), lines.size());
    CheckRead(prices::ReadPriceFile(app, lines, unitPriceFile, false, false), lines.size());
  }
  CheckRead(prices::ReadInformationPrices(app, lines), lines.size());
  try {
    const prices::ReferencePrices reference = prices::ReadReferencePrices(app, lines);
    fuzz::Check(reference.damaged == 0 || reference.prices.empty(),
                "reference prices read in part");
    for (const auto& [code, price] : reference.prices)
      fuzz::Check(price != 0, "a reference price of 0 taken");
  } catch (const vb::RuntimeError&) {
  }
  fuzz::Check(fuzz::SharedHost().Messages().empty(), "splitting a line failed",
              fuzz::SharedMessages());
  return 0;
}
