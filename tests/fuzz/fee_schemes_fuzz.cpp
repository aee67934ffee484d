// The standard fee schemes (bzfl.dpp) as 费率计算 reads them: each of the
// first schemes chosen, saved as a scheme of its own (保存) and chosen again
// shows the same rates; deleting that scheme (删除) leaves every other
// scheme as it was. 确定 then hands the last rates to the project, which
// must save and reopen the same.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "items/fee_rates.h"
#include "items/frmfljs.h"
#include "program.h"

namespace {

// Names and rates of the grid; the numbering is the window's own.
std::vector<std::string> Rates(frmfljs& f) {
  std::vector<std::string> lines;
  ui::Grid& g = f.grid();
  for (int r = 1; r < g.Rows(); ++r) {
    std::string line;
    for (int c = 1; c < 16; ++c) line += g.TextMatrix(r, c) + "|";
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> SchemeFile() {
  std::vector<std::string> lines;
  textfile::ReadFile(fuzz::ProgramFile(items::kFeeSchemeFile), lines);
  return lines;
}

// Every scheme of the file but `header`, by header, in order.
std::vector<std::vector<std::string>> OtherSchemes(const std::vector<std::string>& file,
                                                   const std::string& header) {
  std::vector<std::vector<std::string>> schemes;
  for (const std::string& line : file) {
    if (!items::IsSchemeHeader(line) || line == header) continue;
    schemes.push_back(items::SchemeLines(file, line));
    schemes.back().insert(schemes.back().begin(), line);
  }
  return schemes;
}

void SaveChooseDelete(frmfljs& f, int index) {
  fuzz::Do([&] { f.Combo2.SetListIndex(index); });
  const std::vector<std::string> chosen = Rates(f);
  const std::vector<std::string> before = SchemeFile();
  const int count = f.Combo2.ListCount();
  f.Text1.SetText("试存" + std::to_string(index));
  fuzz::Do([&] { f.Command3_Click(); });
  if (f.Combo2.ListCount() == count) return;  // refused, with its message
  const std::string header = f.Combo2.List(count);
  fuzz::Do([&] { f.Combo2.SetListIndex(count); });
  const std::vector<std::string> again = Rates(f);
  if (chosen != again) fuzz::Fail("a saved scheme reads back otherwise", LineDiff(chosen, again));
  fuzz::Do([&] { f.Command6_Click(); });  // Yes
  const auto kept = OtherSchemes(before, header), left = OtherSchemes(SchemeFile(), header);
  fuzz::Check(kept == left, "deleting a scheme changed another", header);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  fuzz::WriteFile(fuzz::ProgramFile(items::kFeeSchemeFile), bytes);
  fuzz::Program program;
  program.OpenExample("示例预算.qel");
  auto open = [&] { program.main().fljs_Click(); };
  fuzz::ThroughWindow(program, "frmfljs", "费率计算", open, [&](ui::Form& form) {
    auto& f = static_cast<frmfljs&>(form);
    const int schemes = f.Combo2.ListCount();
    for (int i = 0; i < schemes && i < 3; ++i) SaveChooseDelete(f, i);
    fuzz::Do([&] { f.Command1_Click(); });  // 确定
    if (f.IsLoaded() && f.Visible()) fuzz::Do([&] { f.Command2_Click(); });
  });
  return 0;
}
