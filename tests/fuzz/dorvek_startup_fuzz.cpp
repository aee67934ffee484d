// dorvek's start-up read of the resource catalogue (dhmc.dpp) and of the
// enterprise resources (qydeglj.dpp): the input is the catalogue without an
// enterprise file, then the enterprise file after the shipped catalogue. A
// load fails with its one message or fills the tables so that every code
// holds its own entry and every machine's composition shows.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "quotabuilder/modgzfj.h"

#ifndef QELMO_FUZZ_DATA
#error "QELMO_FUZZ_DATA names the build's converted data folder"
#endif

namespace {

namespace qb = quotabuilder;

const std::vector<std::string>& ShippedCatalogue() {
  static const std::vector<std::string> lines = [] {
    std::vector<std::string> l;
    const auto r = textfile::ReadFile(
        std::filesystem::u8path(QELMO_FUZZ_DATA) / "sysdata" / "dhsjz" / "dhmc.dpp", l);
    fuzz::Check(r.ok, "cannot read the shipped catalogue", r.message);
    return l;
  }();
  return lines;
}

void CheckLoaded(const qb::Modgzfj& m, const platform::Result& r) {
  if (!r) {
    fuzz::Check(r.message == "在启动时出错，请再试试。", "a failed load says something else",
                r.message);
    return;
  }
  for (int code = 0; code <= qb::kMaxCode; ++code) {
    const int16_t held = m.ResourceExists[static_cast<size_t>(code)];
    fuzz::Check(held == 0 || held == code, "a code holds another code's entry",
                std::to_string(code));
    (void)m.ShownMachineData(code);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines =
      textfile::DecodeLines(std::string_view(reinterpret_cast<const char*>(data), size));
  // Too large for the stack.
  auto alone = std::make_unique<qb::Modgzfj>();
  CheckLoaded(*alone, qb::StartupLoadLines(*alone, lines, std::nullopt));
  auto after = std::make_unique<qb::Modgzfj>();
  CheckLoaded(*after, qb::StartupLoadLines(*after, ShippedCatalogue(), lines));
  return 0;
}
