// The recent-file list (wjlb.dtp) as the main window shows it at start. A
// project saved then puts its path in the list, and the next start shows the
// same entries with that path added. An entry whose file is gone, clicked,
// leaves the list, and the next start shows the others.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "program.h"

namespace {

// The menu entries a program shows after its start reads the list.
std::vector<std::string> Shown(fuzz::Program& program) {
  const platform::Result r = recent::ShowInMenu(program.main());
  fuzz::Check(r.ok, "the recent-file list does not read", r.message);
  std::vector<std::string> shown;
  for (int i = 1; i <= recent::kListLength; ++i)
    if (program.main().wjlbm[i].Visible()) shown.push_back(program.main().wjlbm[i].Caption());
  return shown;
}

std::string Joined(const std::vector<std::string>& entries) {
  std::string all;
  for (const std::string& e : entries) all += "[" + e + "]\n";
  return all;
}

void Expect(const std::vector<std::string>& want, const std::vector<std::string>& got,
            const char* what) {
  if (want != got) fuzz::Fail(what, "want:\n" + Joined(want) + "got:\n" + Joined(got));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  fuzz::WriteFile(fuzz::ProgramFile(recent::kListFile), bytes);
  const std::vector<std::string> lines = textfile::DecodeLines(bytes);
  std::vector<std::string> entries;
  for (const std::string& line : lines)
    if (!line.empty()) entries.push_back(line);

  std::vector<std::string> shown;
  {
    fuzz::Program program(1, true);
    shown = Shown(program);
    Expect(recent::Entries(lines), shown, "the menu does not show the list's first entries");
    const std::string path = fuzz::Utf8(fuzz::ProgramFile("项目文件夹\\最近.qel"));
    program.app().pub.ProjectFilePath = path;
    fuzz::Check(program.main().Subbcwjsj(), "a project does not save", program.Told());
    // A list longer than the program ever writes is left alone.
    if (entries.size() <= 10 && std::find(shown.begin(), shown.end(), path) == shown.end()) {
      if (shown.size() == static_cast<size_t>(recent::kListLength)) shown.erase(shown.begin());
      shown.push_back(path);
    }
  }
  fuzz::Program program(1, true);
  Expect(shown, Shown(program), "a saved project's path is not in the list");
  for (int i = 1; i <= recent::kListLength; ++i) {
    ui::Menu& entry = program.main().wjlbm[i];
    std::error_code ec;
    if (!entry.Visible() || fuzz::fs::exists(fuzz::fs::u8path(entry.Caption()), ec) || ec) continue;
    const std::string gone = entry.Caption();
    std::erase(shown, gone);
    fuzz::Do([&] { entry.Click(); });  // 没有找到该文件
    break;
  }
  fuzz::Program again(1, true);
  Expect(shown, Shown(again), "a missing file's entry stays in the list");
  program.CheckScriptHeld();
  return 0;
}
