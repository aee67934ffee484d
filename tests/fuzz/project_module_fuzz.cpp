// Another project file opened by 打开项目模块 over the example budget: each
// of its first level rows is copied (复制) below a sub-item of the budget,
// which must then save and reopen the same.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "program.h"
#include "project/frmdkxmmk.h"
#include "project/frmsrkl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::fs::path file = fuzz::ProgramFile("项目文件夹\\模块.qel");
  fuzz::WriteFile(file, std::string_view(reinterpret_cast<const char*>(data), size));
  fuzz::Program program;
  program.OpenExample("示例预算.qel");
  // A protected file: the user types nothing and confirms.
  program.host.OnModal("frmsrkl",
                       [](ui::Form& form) { static_cast<frmsrkl&>(form).Command1.UserClick(); });
  frmdkxmmk& f = program.app().Frmdkxmmk();
  program.host.Show(f);
  program.host.QueueOpenFile(fuzz::Utf8(file));
  fuzz::Do([&] { f.Command1.Click(); });
  ui::Grid& view = f.grid();
  ui::Grid& sheet = program.sheet();
  int copied = 0;
  for (int r = 1; r < view.Rows() && copied < 3; ++r) {
    if (view.TextMatrix(r, 0).empty() && view.TextMatrix(r, 1).empty() &&
        view.TextMatrix(r, 2).empty())
      continue;
    ++copied;
    // Below the budget's last sub-item row.
    int target = 0;
    for (int s = 1; s < sheet.Rows() - 1; ++s)
      if (fuzz::IsSubItemRow(sheet, s)) target = s;
    fuzz::Check(target > 0, "the example budget has no sub-item row");
    sheet.SetRowCol(target, MainSheet::Name);
    view.SetRowCol(r, 3);
    fuzz::Do([&] { f.Command2.Click(); });
  }
  program.host.Unload(f);
  program.CheckScriptHeld();
  fuzz::CheckReopens(program.app());
  return 0;
}
