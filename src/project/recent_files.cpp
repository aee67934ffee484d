// Opening a project from the recent-file list, and the caption with or
// without the file's path.

#include "project/recent_files.h"

#include <exception>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "platform/grid.h"
#include "platform/textfile.h"
#include "platform/trap.h"
#include "platform/vb.h"
#include "quota/library_cache.h"

namespace fs = std::filesystem;

namespace recent {
namespace {

constexpr const char* kProgramCaption = "橡岭土地整理";
constexpr const char* kCaptionGap = "    ";

}  // namespace

std::vector<std::string> Entries(const std::vector<std::string>& lines) {
  std::vector<std::string> entries;
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    if (static_cast<int>(entries.size()) == kListLength) break;
    entries.push_back(line);
  }
  return entries;
}

platform::Result ShowInMenu(frmzhuct& main) {
  const fs::path list = main.app.Libraries().PathOf(kListFile);
  std::error_code ec;
  if (!fs::exists(list, ec)) return textfile::WriteFile(list, {});
  std::vector<std::string> lines;
  if (platform::Result read = textfile::ReadFile(list, lines); !read) return read;
  for (auto& slot : main.RecentFileSlots) slot.clear();
  int n = 0;
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    if (n == 10) break;  // the program itself never writes more than five
    main.RecentFileSlots[++n] = line;
    if (n <= kListLength) {
      main.wjlbm[n].SetCaption(line);
      main.wjlbm[n].SetVisible(true);
      main.xl27.SetVisible(true);
    }
  }
  return platform::Result::Ok();
}

platform::Result Forget(const fs::path& list, const std::string& gone) {
  std::vector<std::string> lines;
  if (platform::Result read = textfile::ReadFile(list, lines); !read) return read;
  std::vector<std::string> kept;
  for (std::string& entry : Entries(lines))
    if (entry != gone) kept.push_back(std::move(entry));
  return textfile::WriteFile(list, kept);
}

std::string Caption(const std::string& projectPath, bool withPath) {
  const std::string head = std::string(kProgramCaption) + kCaptionGap;
  if (projectPath.empty()) return head + "[新文件]";
  if (withPath) return head + projectPath;
  // Paths written on Windows use "\", ours "/".
  const size_t slash = projectPath.find_last_of("\\/");
  const std::string name =
      vb::Trim(slash == std::string::npos ? projectPath : projectPath.substr(slash + 1));
  return head + "[" + name + "]";
}

}  // namespace recent

void frmzhuct::wjlbm_Click(int index) {
  auto& p = app.pub;
  ui::Trap(app.host, "没有找到该文件，请您确认后再试试。", "问题提示", ui::MsgIcon::Information,
           [&] {
             if (!AskToSave()) return;
             const std::string clicked = wjlbm[index].Caption();
             p.ResourcesScreened = 0;
             p.ProjectFilePath = clicked;
             p.ProjectModified = 0;
             SetCaption("橡岭土地整理");
             if (menuxsjdxs.Checked()) menuxsjdxs.Click();
             EmptySheet();
             Qddkwj();
             Qdsbgsz();
             if (!OpenedPath.empty() && fs::exists(fs::path(OpenedPath))) return;

             app.host.MsgBox("没有找到该文件，请您确认后再试试。", ui::MsgButtons::OK,
                             ui::MsgIcon::Information, "问题提示");
             p.ProjectFilePath.clear();
             (void)recent::Forget(app.Libraries().PathOf(recent::kListFile), clicked);
             wjlbm[index].SetVisible(false);
             Qdxjwj();
             Qdsbgsz();
           });
}

void frmzhuct::xswjlj_Click() {
  ui::Quietly([&] {
    const bool withPath = !xswjlj.Checked();
    xswjlj.SetChecked(withPath);
    SetCaption(recent::Caption(app.pub.ProjectFilePath, withPath));
  });
}
