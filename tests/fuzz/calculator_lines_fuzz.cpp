// The material price calculator's files, the input taken as each: its
// freight and original-price schemes (查找方案 lists them, a pick fills a
// row) and its material standard (ysclbzsh.dpp). A scheme listed is a
// trimmed non-blank line; a row picked and saved again as 保存方案 writes it
// is picked as the same row. 保存方案 saves only a material code of 1 to
// 10010 (the code of a listed line may be any number, even one no Double
// holds), so only such a code is saved again. A material standard line
// with a number no Double holds is damaged: the pick fails, nothing shown.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/textfile.h"
#include "platform/typed_number.h"
#include "platform/vb.h"
#include "prices/frmcldjjs.h"
#include "shared_app.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines =
      textfile::DecodeLines(std::string_view(reinterpret_cast<const char*>(data), size));
  App& app = fuzz::SharedApp();
  const std::vector<std::string> entries = prices::SchemeEntries(lines);
  fuzz::Check(entries.size() <= lines.size(), "more schemes than lines");
  for (size_t i = 0; i < entries.size() && i < 32; ++i) {
    const std::string& entry = entries[i];
    fuzz::Check(!entry.empty() && entry == vb::Trim(entry), "a blank or untrimmed scheme", entry);
    const double code = vb::Val(entry);
    if (!(code > 0 && code <= 10010)) continue;
    // A number of the line no Double holds fails the pick, and the window's
    // trap says so ("在选定…方案时出错"): no row is filled, nothing to save.
    try {
      (void)prices::FreightSchemeCells(app, entry);
      (void)prices::OriginalPriceSchemeCells(app, entry);
    } catch (const vb::RuntimeError&) {
      continue;
    }
    if (const auto cells = prices::FreightSchemeCells(app, entry)) {
      const auto again =
          prices::FreightSchemeCells(app, prices::FreightSchemeLine(code, "名称", *cells));
      fuzz::Check(again && *again == *cells, "a freight scheme saved picks another row", entry);
    }
    if (const auto cells = prices::OriginalPriceSchemeCells(app, entry)) {
      const auto again = prices::OriginalPriceSchemeCells(
          app, prices::OriginalPriceSchemeLine(code, "名称", *cells));
      fuzz::Check(again && *again == *cells, "an original-price scheme saved picks another row",
                  entry);
    }
  }
  std::vector<int> codes = {1, 285, 350, 1010};
  for (size_t i = 0; i < lines.size() && i < 8; ++i) {
    const double v = vb::Val(lines[i]);
    if (v >= 0 && v <= 1010) codes.push_back(static_cast<int>(v));
  }
  // A standard line with a number no Double holds is refused whole, and the
  // window's trap says so; what a pick does fill is a number that reads back.
  for (const int code : codes) {
    try {
      for (const std::string& cell : prices::MaterialStandard(app, lines, code))
        fuzz::Check(cell.empty() || !vb::UntypableNumber(cell), "a standard beyond a Double shown",
                    cell);
    } catch (const vb::RuntimeError&) {
    }
  }
  fuzz::Check(fuzz::SharedHost().Messages().empty(), "splitting a line failed",
              fuzz::SharedMessages());
  return 0;
}
