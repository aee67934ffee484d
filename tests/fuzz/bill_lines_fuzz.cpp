// A bill-of-quantities file as both imports read it, before anything of the
// project changes. Format 2: one row a non-blank line and the summary rows,
// each of 31 cells that hold no cell separator, identified in order, its
// quotas completed from the budget library. Format 1, against a bill that
// the shipped format-2 example made: every line goes under a chapter row the
// sheet has, or below the last one, with the same guard on its texts. Either
// reading fails with its message instead.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "shared_app.h"
#include "sheet/bill_import.h"

namespace {

namespace S = MainSheet;

// The cell separator goes at the import; a line break that a lone CR left
// is the project writer's to replace.
bool Guarded(const std::string& text) {
  return text.find('|') == std::string::npos;
}

// The sheet of a bill that the shipped format-2 example made.
App& BillApp() {
  static App* const app = [] {
    App& a = fuzz::SharedApp();
    std::vector<std::string> lines;
    const auto read = textfile::ReadFile(
        std::filesystem::u8path(QELMO_FUZZ_DATA) / "示例文件夹" / "示例清单格式2.txt", lines);
    fuzz::Check(read.ok, "cannot read the shipped bill", read.message);
    std::vector<billimport::RowTexts> rows;
    bool quotas = false;
    const auto r = billimport::ReadFormat2Lines(a, lines, "示例清单格式2.txt", rows, quotas);
    fuzz::Check(r.ok, "the shipped bill does not read", r.message);
    billimport::WriteFormat2(a, rows);
    return &a;
  }();
  return *app;
}

void Format2(App& app, const std::vector<std::string>& lines) {
  std::vector<billimport::RowTexts> rows;
  bool quotas = false;
  if (!billimport::ReadFormat2Lines(app, lines, "清单.txt", rows, quotas)) return;
  size_t filled = 0;
  for (const std::string& line : lines) filled += vb::Trim(line).empty() ? 0 : 1;
  fuzz::Check(rows.size() == filled + 9, "not one row a line and the summaries");
  for (size_t n = 0; n < filled; ++n) {
    const billimport::RowTexts& row = rows[n];
    fuzz::Check(row.size() == S::ColumnCount, "a row without its 31 cells");
    for (const std::string& cell : row) fuzz::Check(Guarded(cell), "a cell unguarded", cell);
    fuzz::Check(row[S::RowId] == std::to_string(n + 81), "a row identified out of order",
                row[S::RowId]);
    if (!row[S::QuotaNo].empty())
      fuzz::Check(vb::Val(row[S::QuotaNo]) >= 10000, "a quota number below 10000", row[S::QuotaNo]);
  }
}

void Format1(App& app, const std::vector<std::string>& lines) {
  std::vector<billimport::Format1Line> plan;
  if (!billimport::PlanFormat1(app, "清单.txt", lines, plan)) return;
  const ui::Grid& g = app.MainSheet();
  for (const billimport::Format1Line& line : plan) {
    if (!line.chapter.empty()) {
      bool found = false;
      for (int r = 1; r < g.Rows() && !found; ++r) found = g.TextView(r, S::PartNo) == line.chapter;
      fuzz::Check(found, "a line planned under a chapter the sheet lacks", line.chapter);
    }
    for (const std::string* t :
         {&line.fields.f1, &line.fields.f2, &line.fields.f3, &line.fields.f4})
      fuzz::Check(Guarded(*t), "a field unguarded", *t);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines =
      textfile::DecodeLines(std::string_view(reinterpret_cast<const char*>(data), size));
  App& app = BillApp();
  Format2(app, lines);
  Format1(app, lines);
  fuzz::Check(fuzz::SharedHost().Messages().empty(), "a reading told something",
              fuzz::SharedMessages());
  return 0;
}
