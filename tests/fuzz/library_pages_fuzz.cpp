// dorvek's quota and combination pages against the enterprise library's
// files, the input taken as each of them (quota names, data, notes,
// combined quotas): a page opened from files, saved, opened from what was
// saved and saved again writes the same files, as 打开 and 保存 do. A file
// with a number no Double holds opens nothing.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "../project/line_diff.h"
#include "fuzz_support.h"
#include "platform/grid.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "quotabuilder/library_pages.h"
#include "quotabuilder/modgzfj.h"

namespace {

namespace qb = quotabuilder;
using Lines = std::vector<std::string>;

qb::Modgzfj& Shared() {
  static const auto m = std::make_unique<qb::Modgzfj>();
  return *m;
}

ui::Grid& Page() {
  static ui::Grid g;
  g.SetCols(10);
  return g;
}

// 保存 refuses a quota whose quantity is 0.
bool QuantitiesGiven(const ui::Grid& g) {
  for (int r = 1; r < g.Rows(); ++r) {
    const double code = qb::CellValue(g, r, 1);
    if (code / 1000 == std::floor(code / 1000) || !qb::SavedAsQuota(code)) continue;
    if (qb::CellValue(g, r, 3) == 0) return false;
  }
  return true;
}

// Whether the page's fill refused a damaged line (a number no Double holds),
// as 打开 says; the page is then left as it was.
template <class Fill>
bool Refused(Fill fill) {
  const ui::Grid& g = Page();
  const int rows = g.Rows();
  const auto first = [&] { return rows > 1 ? g.TextMatrix(1, 1) : std::string(); };
  const std::string before = first();
  try {
    fill();
    return false;
  } catch (const vb::RuntimeError&) {
    fuzz::Check(g.Rows() == rows && first() == before, "a refused fill changed the page");
    return true;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Lines lines =
      textfile::DecodeLines(std::string_view(reinterpret_cast<const char*>(data), size));
  ui::Grid& g = Page();
  qb::Modgzfj& m = Shared();

  // The quota page.
  const auto open = [&](const Lines& names, const Lines& data, const Lines& notes) {
    qb::FillQuotaNames(m, g, names);
    qb::AttachQuotaData(g, data);
    qb::AttachQuotaNotes(g, notes);
    return QuantitiesGiven(g);
  };
  bool saves = false;
  if (!Refused([&] { saves = open(lines, lines, lines); }) && saves) {
    const auto saved = qb::QuotaPageFiles(g);
    fuzz::Check(open(saved[0], saved[2], saved[1]), "a saved quota page refuses to save");
    const auto again = qb::QuotaPageFiles(g);
    for (size_t i = 0; i < 3; ++i)
      if (again[i] != saved[i])
        fuzz::Fail("a saved quota page saves otherwise", LineDiff(saved[i], again[i]));
  }

  // The combination page.
  if (Refused([&] { qb::FillCombinations(m, g, lines); })) return 0;
  qb::AttachCombinationNames(g, lines);
  const Lines saved = qb::CombinationPageLines(g);
  qb::FillCombinations(m, g, saved);
  qb::AttachCombinationNames(g, lines);
  const Lines again = qb::CombinationPageLines(g);
  if (again != saved)
    fuzz::Fail("a saved combination page saves otherwise", LineDiff(saved, again));
  return 0;
}
