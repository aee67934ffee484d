// The names once typed (dwmcwj.dpp) in 工程属性 of a new budget. Again and
// again: the first name offered for compiler, reviewer and compiling unit is
// chosen and 确定 writes the history. The name chosen is offered first the
// next time, and the history settles: a further 确定 writes the same file.
// The budget must then save and reopen the same.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "items/frmgczy.h"
#include "items/name_history.h"
#include "program.h"

namespace {

constexpr int kRows[] = {7, 8, 10};  // compiler, reviewer, compiling unit
constexpr int kMostNames = 20;        // of each list

// The first entry of a "|a|b" list, as the person picks it.
std::string FirstOffered(const std::string& list) {
  if (list.size() < 2 || list[0] != '|') return {};
  const size_t bar = list.find('|', 1);
  return list.substr(1, bar == std::string::npos ? std::string::npos : bar - 1);
}

std::array<std::string, 3> ChooseAndConfirm(fuzz::Program& program) {
  std::array<std::string, 3> chosen;
  bool shown = false;
  program.host.OnModal("frmgczy", [&](ui::Form& form) {
    shown = true;
    auto& f = static_cast<frmgczy&>(form);
    ui::Grid& g = f.VSFlexGrid1.grid;
    for (int i = 0; i < 3; ++i) {
      fuzz::Do([&] { g.SetRowCol(kRows[i], 1); });
      chosen[i] = FirstOffered(g.ComboList());
      if (!chosen[i].empty()) g.SetTextMatrix(kRows[i], 1, chosen[i]);
    }
    fuzz::Do([&] { f.Command1_Click(); });
  });
  fuzz::Do([&] { program.main().cdgczy_Click(); });
  fuzz::Check(shown, "工程属性 did not open", program.Told());
  return chosen;
}

std::string History() {
  std::string bytes;
  textfile::ReadBytes(fuzz::ProgramFile(items::kNameHistoryFile), bytes);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteFile(fuzz::ProgramFile(items::kNameHistoryFile),
                  std::string_view(reinterpret_cast<const char*>(data), size));
  fuzz::Program program;
  const auto first = ChooseAndConfirm(program);
  const auto second = ChooseAndConfirm(program);
  for (int i = 0; i < 3; ++i) {
    if (!first[i].empty() && second[i] != first[i])
      fuzz::Fail("the name chosen is not offered first", first[i] + " / " + second[i]);
  }
  // A history the window wrote settles at once; lines of a damaged one that
  // fall into a list fill it a name per OK, up to its 20 names.
  std::string before = History();
  ChooseAndConfirm(program);
  std::string after = History();
  for (int ok = 0; ok < kMostNames && after != before; ++ok) {
    before = std::move(after);
    ChooseAndConfirm(program);
    after = History();
  }
  if (after != before) {
    fuzz::Fail("the name history grows at every OK",
               LineDiff(textfile::DecodeLines(before), textfile::DecodeLines(after)));
  }
  program.CheckScriptHeld();
  fuzz::CheckReopens(program.app());
  return 0;
}
