#include "report/output_folder.h"

#include <system_error>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "platform/file_names.h"
#include "platform/paths.h"
#include "report/report_catalogue.h"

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
  return platform::FileNameOfTitle(title, "报表");
}

std::string ProposedRtf(int id, const std::string& sheet) {
  const ReportEntry* e = FindReport(id);
  const std::string title = e ? e->title : ReportNumber(id);
  return FileNameOfTitle(title + " " + sheet) + ".rtf";
}

std::string ProposedPdf(App& app, const std::string& title) {
  return (fs::path(OutputFolder(app)) / (FileNameOfTitle(title) + ".pdf")).string();
}

}  // namespace report
