#pragma once
// A program folder of the benchmarks' own: commands that open projects
// write the recent-file list and temporary copies there, and the shipped
// data the tests read must stay as it was built.

#include <unistd.h>

#include <filesystem>
#include <string>

// Copies the built sysdata/ and example folder into `folder` (once) and
// returns it.
inline std::filesystem::path ProgramHomeCopy(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  if (!fs::exists(folder / "sysdata")) {
    fs::create_directories(folder);
    for (const char* part : {"sysdata", "示例文件夹"})
      fs::copy(fs::path(QELMO_BUILT_HOME) / part, folder / part, fs::copy_options::recursive);
  }
  return folder;
}

// A scratch folder of this run's own under the temporary folder.
inline std::filesystem::path RunFolder(const std::string& name) {
  return std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
}
