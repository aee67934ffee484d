// The fee-rate files as 费率计算 reads them, the input taken as each: a
// fee-rate file (*.flv), a project file's fee section and the standard
// schemes (bzfl.dpp). A read fails whole, naming its damaged line, or gives
// at most 29 categories of 16 cells. A fee-rate file saved as 保存 writes
// it reads back the same, and so does a scheme saved under a name of its
// own; deleting a scheme leaves every other scheme as it was. Each input is
// read as one of them, chosen by its first byte, so that a long input costs
// one read, and every reader stays within the fuzzer's reach.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "items/fee_rates.h"
#include "platform/grid.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "shared_app.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

void CheckRows(const Rows& rows) {
  fuzz::Check(rows.size() <= items::kMostFeeCategories, "more than 29 categories");
  for (const auto& row : rows) fuzz::Check(row.size() == 16, "a category without its 16 cells");
}

bool NamesWritable(const Rows& rows) {
  for (const auto& row : rows)
    if (items::NameBreaksLines(row[1])) return false;
  return true;
}

// The rows as the window's grid shows them.
ui::Grid& Shown(const Rows& rows) {
  static ui::Grid g;
  g.SetCols(16);
  g.SetRows(1);
  g.SetRows(static_cast<int>(rows.size()) + 1);
  for (size_t r = 0; r < rows.size(); ++r) g.SetRowTexts(static_cast<int>(r) + 1, rows[r]);
  return g;
}

void FeeFile(App& app, const std::vector<std::string>& lines) {
  const items::ReadRates read = items::ReadFeeFile(app, lines);
  if (read.damaged > 0) {
    fuzz::Check(read.rows.empty() && !read.boxes, "a damaged file read in part");
    return;
  }
  CheckRows(read.rows);
  if (!NamesWritable(read.rows)) return;  // 保存 refuses such a name
  const ui::Grid& g = Shown(read.rows);
  std::vector<std::string> saved;
  for (int r = 1; r < g.Rows(); ++r) saved.push_back(items::CategoryLine(g, r));
  const auto boxes = read.boxes.value_or(std::array<std::string, 4>{"0", "0", "0", ""});
  saved.push_back(
      std::string(items::kFeeFileTrailer) + "," + items::ShortNumber(vb::Val(boxes[0])) + "," +
      items::ShortNumber(vb::Val(boxes[1])) + "," + items::ShortNumber(vb::Val(boxes[2])));
  const items::ReadRates again = items::ReadFeeFile(app, saved);
  fuzz::Check(again.damaged == 0, "a saved fee-rate file is damaged");
  fuzz::Check(again.rows == read.rows, "a saved fee-rate file reads other categories");
  fuzz::Check(again.boxes && (*again.boxes)[0] == items::ShortNumber(vb::Val(boxes[0])) &&
                  (*again.boxes)[1] == items::ShortNumber(vb::Val(boxes[1])) &&
                  (*again.boxes)[2] == items::ShortNumber(vb::Val(boxes[2])),
              "a saved fee-rate file reads other rates");
}

void ProjectRates(App& app, const std::vector<std::string>& lines) {
  static const ui::Grid& names = []() -> const ui::Grid& {
    static ui::Grid g;
    g.SetCols(16);
    g.SetRows(items::kMostFeeCategories + 1);
    for (int r = 1; r < g.Rows(); ++r) g.SetTextMatrix(r, 1, "类" + std::to_string(r));
    return g;
  }();
  const items::ReadRates read = items::ReadProjectRates(app, lines, names);
  if (read.damaged > 0) return;
  CheckRows(read.rows);
}

void Schemes(App& app, const std::vector<std::string>& lines) {
  std::vector<std::string> headers;
  for (const std::string& line : lines)
    if (items::IsSchemeHeader(line) && headers.size() < 4) headers.push_back(line);
  std::vector<items::SchemeRows> read;
  for (const std::string& header : headers) {
    read.push_back(items::ReadSchemeRows(app, lines, header));
    if (read.back().damaged == 0) CheckRows(read.back().rows);
  }
  // 保存 under a name no scheme has, as the window numbers it.
  const std::string own = "{" + items::ShortNumber(8001 + 50) + "}试存";
  if (std::find(lines.begin(), lines.end(), own) != lines.end()) return;
  // Deleting the saved scheme leaves the input's lines whichever scheme was
  // saved: the others are read once.
  bool deletionChecked = false;
  std::vector<std::string> saved = lines;  // and one scheme saved after them
  for (size_t i = 0; i < headers.size(); ++i) {
    if (read[i].damaged > 0 || !NamesWritable(read[i].rows)) continue;
    saved.resize(lines.size());
    saved.push_back(own);
    const ui::Grid& g = Shown(read[i].rows);
    for (int r = 1; r < g.Rows(); ++r) saved.push_back(items::CategoryLine(g, r));
    if (read[i].rows.empty()) continue;
    const items::SchemeRows again = items::ReadSchemeRows(app, saved, own);
    fuzz::Check(again.damaged == 0 && again.rows == read[i].rows,
                "a scheme saved under its own name reads otherwise", headers[i]);
    // 删除 of that scheme: the others read as before.
    if (deletionChecked) continue;
    deletionChecked = true;
    const std::vector<std::string> kept = items::WithoutScheme(saved, own);
    for (size_t j = 0; j < headers.size(); ++j) {
      const items::SchemeRows other = items::ReadSchemeRows(app, kept, headers[j]);
      fuzz::Check((other.damaged > 0) == (read[j].damaged > 0) && other.rows == read[j].rows,
                  "deleting a scheme changed another", headers[j]);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines =
      textfile::DecodeLines(std::string_view(reinterpret_cast<const char*>(data), size));
  App& app = fuzz::SharedApp();
  switch (size == 0 ? 0 : data[0] % 3) {
    case 0:
      FeeFile(app, lines);
      break;
    case 1:
      ProjectRates(app, lines);
      break;
    default:
      Schemes(app, lines);
  }
  fuzz::Check(fuzz::SharedHost().Messages().empty(), "splitting a line failed",
              fuzz::SharedMessages());
  return 0;
}
