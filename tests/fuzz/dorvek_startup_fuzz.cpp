// dorvek's start-up read of the resource catalogue (dhmc.dpp) and of the
// enterprise resources (qydeglj.dpp): the first byte chooses whether the
// rest is the catalogue without an enterprise file, or the enterprise file
// after the shipped catalogue (loaded once, copied for each input). A load
// fails with its one message or fills the tables so that every code holds
// its own entry and the composition of every machine the input names shows.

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

const qb::Modgzfj& ShippedCatalogue() {
  static const std::unique_ptr<qb::Modgzfj> loaded = [] {
    std::vector<std::string> l;
    const auto r = textfile::ReadFile(
        std::filesystem::u8path(QELMO_FUZZ_DATA) / "sysdata" / "dhsjz" / "dhmc.dpp", l);
    fuzz::Check(r.ok, "cannot read the shipped catalogue", r.message);
    auto m = std::make_unique<qb::Modgzfj>();
    fuzz::Check(qb::StartupLoadLines(*m, l, std::nullopt).ok, "the shipped catalogue fails");
    return m;
  }();
  return *loaded;
}

void CheckLoaded(const qb::Modgzfj& m, const platform::Result& r,
                 const std::vector<std::string>& lines) {
  if (!r) {
    fuzz::Check(r.message == "在启动时出错，请再试试。", "a failed load says something else",
                r.message);
    return;
  }
  for (int code = 0; code <= qb::kMaxCode; ++code) {
    const int16_t held = m.ResourceExists[static_cast<size_t>(code)];
    fuzz::Check(held == 0 || held == code, "a code holds another code's entry",
                std::to_string(code));
  }
  for (const std::string& line : lines) {
    const double code = vb::Val(line);
    if (code >= 0 && code <= qb::kMaxCode) (void)m.ShownMachineData(static_cast<int>(code));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::vector<std::string> lines =
      textfile::DecodeLines(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  // Too large for the stack.
  if (data[0] % 2 == 0) {
    auto alone = std::make_unique<qb::Modgzfj>();
    CheckLoaded(*alone, qb::StartupLoadLines(*alone, lines, std::nullopt), lines);
  } else {
    auto after = std::make_unique<qb::Modgzfj>(ShippedCatalogue());
    CheckLoaded(*after, qb::StartupLoadLines(*after, {}, lines), lines);
  }
  return 0;
}
