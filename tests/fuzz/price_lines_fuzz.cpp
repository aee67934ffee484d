// The price files 预算单价 opens, the input taken as each: a unit price file
// (*.gdj), a project file as a price file (*.qel), an information price list
// (*.txt) and the reference prices (参考价.ckj). Every row offered has a
// material code of 1 to 999; a damaged line is named once, in order, and
// passed over; the reference prices are read whole or not at all. Each
// input is read by one of them, chosen by its first byte, so that a long
// input costs one read, and every reader stays within the fuzzer's reach.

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
  const int reader = size == 0 ? 0 : data[0] % 6;
  if (reader < 4) {
    // A unit price file or a project file, with and without the records.
    const bool unitPriceFile = reader < 2, records = reader % 2 == 0;
    CheckRead(prices::ReadPriceFile(app, lines, unitPriceFile, records, records), lines.size());
  } else if (reader == 4) {
    CheckRead(prices::ReadInformationPrices(app, lines), lines.size());
  } else {
    try {
      const prices::ReferencePrices reference = prices::ReadReferencePrices(app, lines);
      fuzz::Check(reference.damaged == 0 || reference.prices.empty(),
                  "reference prices read in part");
      for (const auto& [code, price] : reference.prices)
        fuzz::Check(price != 0, "a reference price of 0 taken");
    } catch (const vb::RuntimeError&) {
    }
  }
  fuzz::Check(fuzz::SharedHost().Messages().empty(), "splitting a line failed",
              fuzz::SharedMessages());
  return 0;
}
