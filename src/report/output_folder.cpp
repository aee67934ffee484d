#include "report/output_folder.h"

#include <string_view>
#include <system_error>

#include "common/app.h"
#include "platform/paths.h"
#include "common/frmzhuct.h"

namespace fs = std::filesystem;

namespace report {

namespace {

constexpr const char* kSection = "Folders";
constexpr const char* kKey = "LastOutput";

bool Usable(const fs::path& folder) {
  return !folder.empty() && folder.is_absolute() && platform::IsWritableFolder(folder);
}

}  // namespace

fs::path PickOutputFolder(const std::string& lastFolder, const std::string& projectFile,
                          const fs::path& home) {
  if (Usable(fs::path(lastFolder))) return fs::path(lastFolder);
  if (!projectFile.empty()) {
    // A project named on the command line may be named from where the
    // program was started.
    std::error_code ec;
    const fs::path project = fs::absolute(fs::path(projectFile), ec).parent_path();
    if (!ec && Usable(project)) return project;
  }
  return home;
}

std::string OutputFolder(App& app) {
  const std::string last = app.Frmzhuct().Settings.GetSetting(shell::kAppName, kSection, kKey);
  return PickOutputFolder(last, app.pub.ProjectFilePath, fs::path(platform::UserHome())).string();
}

void RememberOutputFolder(App& app, const std::string& file) {
  const fs::path folder = fs::path(file).parent_path();
  if (folder.empty()) return;
  // A setting that cannot be written costs only the next proposal.
  app.Frmzhuct().Settings.SaveSetting(shell::kAppName, kSection, kKey, folder.string());
}

std::string FileNameOfTitle(const std::string& title) {
  constexpr std::string_view kBanned = "/\\:*?\"<>|\r\n\t";
  std::string name;
  for (char ch : title) {
    if (kBanned.find(ch) != std::string_view::npos) ch = ' ';
    if (ch == ' ' && (name.empty() || name.back() == ' ')) continue;
    name += ch;
  }
  while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
  while (!name.empty() && name.front() == '.') name.erase(0, 1);
  return name.empty() ? "报表" : name;
}

std::string ProposedPdf(App& app, const std::string& title) {
  return (fs::path(OutputFolder(app)) / (FileNameOfTitle(title) + ".pdf")).string();
}

}  // namespace report
