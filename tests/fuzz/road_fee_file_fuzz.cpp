// A road fee file (*.mrtz) in 养路费及车船使用税, opened from 预算单价 over
// the example budget. The same bytes are the road fee standard that the
// window reads first. Chosen, the file shows its rows; saved (另存养路) and
// chosen again it shows the same rows, and saves as the same file; 采用 and
// 确定 hand its fees to the project, which must save and reopen the same.
// A standard the window cannot read ends its opening with a message before
// the saved files are listed: the file is then chosen over the shipped
// standard.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "prices/frmylccsy.h"
#include "prices/frmysdj.h"
#include "program.h"

namespace {

constexpr const char* kFile = "试.mrtz";

std::vector<std::string> Rows(ui::Grid& g) {
  std::vector<std::string> rows;
  for (int r = 1; r < g.Rows(); ++r) {
    std::string row;
    for (int c = 0; c < g.Cols(); ++c) row += g.TextMatrix(r, c) + "|";
    rows.push_back(row);
  }
  return rows;
}

bool Choose(frmylccsy& f, const std::string& name) {
  for (int i = 0; i < f.Combo1.ListCount(); ++i) {
    if (f.Combo1.List(i) != name) continue;
    fuzz::Do([&] {
      if (f.Combo1.ListIndex() == i)
        f.Combo1.Click();
      else
        f.Combo1.SetListIndex(i);
    });
    return true;
  }
  return false;
}

std::string SaveAs(fuzz::Program& program, frmylccsy& f, const char* name) {
  const fuzz::fs::path file = fuzz::ProgramFile(std::string("sysdata\\车船养路费\\") + name);
  std::error_code ec;
  fuzz::fs::remove(file, ec);
  program.host.QueueSaveFile(fuzz::Utf8(file));
  fuzz::Do([&] { f.Command2_Click(); });
  std::string bytes;
  fuzz::Check(textfile::ReadBytes(file, bytes).ok, "另存养路 wrote nothing", program.Told());
  return bytes;
}

constexpr const char* kOpeningFailed = "在显示设置养路费和车船使用税时出错，请再试试。";

void InRoadFeeWindow(fuzz::Program& program, frmylccsy& f) {
  fuzz::Do([&] {
    f.SSTab1.SetTab(1);
    f.SSTab1_Click();
  });
  const std::vector<std::string> shown = Rows(f.VSFlexGrid2.grid);
  const std::string first = SaveAs(program, f, "一.mrtz");
  fuzz::Check(Choose(f, "一.mrtz"), "a saved road fee file is not offered");
  const std::vector<std::string> again = Rows(f.VSFlexGrid2.grid);
  if (shown != again) fuzz::Fail("a saved road fee file opens otherwise", LineDiff(shown, again));
  const std::string second = SaveAs(program, f, "二.mrtz");
  if (first != second) {
    fuzz::Fail("a saved road fee file saves otherwise",
               LineDiff(textfile::DecodeLines(first), textfile::DecodeLines(second)));
  }
  fuzz::Do([&] { f.Command3_Click(); });  // 采用: Yes
  fuzz::Do([&] { f.Command1_Click(); });  // 确定
}

// The example budget's 预算单价 → 养路费及车船使用税, chosen on the
// file tab. False when the opening failed (its message was shown) before
// the file was offered.
bool ThroughRoadFeeWindow() {
  fuzz::Program program;
  program.OpenExample("示例预算.qel");
  bool shown = false, offered = false;
  program.host.OnModal("frmylccsy", [&](ui::Form& form) {
    shown = true;
    auto& f = static_cast<frmylccsy&>(form);
    if (!Choose(f, kFile)) {
      const auto& told = program.host.Messages();
      const bool failed = std::any_of(told.begin(), told.end(),
                                      [](const auto& m) { return m.prompt == kOpeningFailed; });
      fuzz::Check(failed, "the road fee file is not offered", program.Told());
      return;
    }
    offered = true;
    InRoadFeeWindow(program, f);
  });
  auto open = [&] { program.main().ysdjh.Click(); };
  fuzz::ThroughWindow(program, "frmysdj", "预算单价", open, [&](ui::Form& form) {
    auto& f = static_cast<frmysdj&>(form);
    fuzz::Do([&] { f.Command14.Click(); });
    fuzz::Do([&] { f.Command3.Click(); });  // 确定, keeping prices of zero
  });
  fuzz::Check(shown, "养路费及车船使用税 did not open", program.Told());
  return offered;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  fuzz::WriteFile(fuzz::ProgramFile(std::string("sysdata\\车船养路费\\") + kFile), bytes);
  fuzz::WriteFile(fuzz::ProgramFile(prices::kRoadFeeStandardFile), bytes);
  if (ThroughRoadFeeWindow()) return 0;
  fuzz::RestoreShipped(prices::kRoadFeeStandardFile);
  fuzz::Check(ThroughRoadFeeWindow(), "the road fee file is not offered over the shipped standard");
  return 0;
}
