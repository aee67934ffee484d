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
// costs far more than the load itself, and so does comparing them all, so
// each table's storage has its pages watched and only the written ones are
// compared.
class Kept {
 public:
  explicit Kept(const qb::Modgzfj& start) : start_(start), m_(start) {}

  QELMO_FUZZ_UNTRACED qb::Modgzfj& Restored() {
    m_.CurrentLine = start_.CurrentLine;
    m_.LineFields = start_.LineFields;
    m_.CurrentRow = start_.CurrentRow;
    resourceExists_.Restore(m_.ResourceExists, start_.ResourceExists);
    resourceName_.Restore(m_.ResourceName, start_.ResourceName);
    resourceUnit_.Restore(m_.ResourceUnit, start_.ResourceUnit);
    resourcePrice_.Restore(m_.ResourcePrice, start_.ResourcePrice);
    resourceKindMark_.Restore(m_.ResourceKindMark, start_.ResourceKindMark);
    machineData_.Restore(m_.MachineData, start_.MachineData);
    m_.EvalResultText = start_.EvalResultText;
    return m_;
  }

 private:
  // One table's storage and the pages of it an input wrote. The tables are
  // made at their full size and never grow, so the storage stays where it is.
  template <class T>
  class Table {
   public:
    explicit Table(const std::vector<T>& table)
        : at_(table.data()), pages_(table.data(), table.size() * sizeof(T)) {}
    QELMO_FUZZ_UNTRACED void Restore(std::vector<T>& to, const std::vector<T>& from) {
      fuzz::Check(to.data() == at_ && to.size() == from.size(), "a table was made anew");
      fuzz::RestoreEntries(to, from, &pages_);
      pages_.Watch();
    }

   private:
    const T* at_;
    fuzz::WrittenPages pages_;
  };

  const qb::Modgzfj& start_;
  qb::Modgzfj m_;
  Table<int16_t> resourceExists_{m_.ResourceExists};
  Table<std::string> resourceName_{m_.ResourceName};
  Table<std::string> resourceUnit_{m_.ResourceUnit};
  Table<double> resourcePrice_{m_.ResourcePrice};
  Table<int16_t> resourceKindMark_{m_.ResourceKindMark};
  Table<std::string> machineData_{m_.MachineData};
};

// A member added to the tables is set back in Kept too.
static_assert(sizeof(qb::Modgzfj) == 6648, "set the new member of Modgzfj back in Kept");

// Each start has tables of its own: inputs alternate between the two, and
// tables set back from the other start would copy the whole catalogue.
qb::Modgzfj& Tables(const qb::Modgzfj& start) {
  static std::map<const qb::Modgzfj*, std::unique_ptr<Kept>> kept;
  std::unique_ptr<Kept>& tables = kept[&start];
  if (!tables) tables = std::make_unique<Kept>(start);
  return tables->Restored();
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
