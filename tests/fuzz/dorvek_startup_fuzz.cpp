// dorvek's start-up read of the resource catalogue (dhmc.dpp) and of the
// enterprise resources (qydeglj.dpp): the first byte chooses whether the
// rest is the catalogue without an enterprise file, or the enterprise file
// after the shipped catalogue (loaded once). A load fails with its one
// message or fills the tables so that every code holds its own entry and the
// composition of every machine the input names shows.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "pub_restore.h"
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

// The tables every input loads into, set back to `start` before each input.
// A load changes a few entries: a fresh copy of ten thousand of them a table
// costs far more than the load itself.
// A member added to the tables is set back here too.
static_assert(sizeof(qb::Modgzfj) == 6648, "set the new member of Modgzfj back in Tables");
// Each start has tables of its own: inputs alternate between the two, and
// tables set back from the other start would copy the whole catalogue.
QELMO_FUZZ_UNTRACED qb::Modgzfj& Tables(const qb::Modgzfj& start) {
  static std::map<const qb::Modgzfj*, std::unique_ptr<qb::Modgzfj>> kept;
  std::unique_ptr<qb::Modgzfj>& tables = kept[&start];
  if (!tables) tables = std::make_unique<qb::Modgzfj>(start);
  qb::Modgzfj& m = *tables;
  m.CurrentLine = start.CurrentLine;
  m.LineFields = start.LineFields;
  m.CurrentRow = start.CurrentRow;
  fuzz::RestoreEntries(m.ResourceExists, start.ResourceExists);
  fuzz::RestoreEntries(m.ResourceName, start.ResourceName);
  fuzz::RestoreEntries(m.ResourceUnit, start.ResourceUnit);
  fuzz::RestoreEntries(m.ResourcePrice, start.ResourcePrice);
  fuzz::RestoreEntries(m.ResourceKindMark, start.ResourceKindMark);
  fuzz::RestoreEntries(m.MachineData, start.MachineData);
  m.EvalResultText = start.EvalResultText;
  return m;
}

QELMO_FUZZ_UNTRACED void CheckEveryCodeHoldsItsOwn(const qb::Modgzfj& m) {
  for (int code = 0; code <= qb::kMaxCode; ++code) {
    const int16_t held = m.ResourceExists[static_cast<size_t>(code)];
    if (held != 0 && held != code)
      fuzz::Fail("a code holds another code's entry", std::to_string(code));
  }
}

void CheckLoaded(const qb::Modgzfj& m, const platform::Result& r,
                 const std::vector<std::string>& lines) {
  if (!r) {
    fuzz::Check(r.message == "在启动时出错，请再试试。", "a failed load says something else",
                r.message);
    return;
  }
  CheckEveryCodeHoldsItsOwn(m);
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
  if (data[0] % 2 == 0) {
    static const std::unique_ptr<qb::Modgzfj> empty = std::make_unique<qb::Modgzfj>();
    qb::Modgzfj& alone = Tables(*empty);
    CheckLoaded(alone, qb::StartupLoadLines(alone, lines, std::nullopt), lines);
  } else {
    qb::Modgzfj& after = Tables(ShippedCatalogue());
    CheckLoaded(after, qb::StartupLoadLines(after, {}, lines), lines);
  }
  return 0;
}
