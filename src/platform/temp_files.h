#pragma once
// Names of the temporary files that atomic writes leave beside their target
// while they work, and the clean-up of those that an ended process left.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace textfile {

// ".qelmo-<pid>-<n>.tmp" for the running process.
std::string TempFileName(long pid, unsigned n);
// "qelmo-xlsx-<pid>-<n>.xlsx": a workbook written in the temporary folder
// before it is copied to where the user chose.
std::string ScratchWorkbookName(long pid, unsigned n);
// "qelmo-scratch-<pid>-<n>": a folder in the temporary folder where a
// library that writes for the process keeps its scratch files.
std::string ScratchFolderName(long pid, unsigned n);
// The process that made a file or folder of any of these names, if it is one.
std::optional<long> TempFileOwner(std::string_view fileName);

// Marks a file just made as in use by this process until `fd` is closed, so
// that no clean-up, here or on another machine sharing the folder, takes it.
void MarkInUse(int fd);

// Whether a process of that id runs (on this machine, for any user).
bool ProcessRunning(long pid);

// Removes the temporary files in `folder` that a save or an export which
// was interrupted (a crash, a kill, a power cut) left behind, and the
// scratch folders with what they hold: those whose
// process no longer runs here and that nobody holds in use. Where the file
// system cannot tell whether a file is in use, only a file nobody has
// written to for ten minutes goes. Files of running processes, this one
// included, are left alone. Returns how many were removed; failures are
// passed over.
std::size_t RemoveStaleTempFiles(const std::filesystem::path& folder);

// The same at a start, in every folder where the program's earlier runs
// write: the system's temporary folder, the program folder with its data
// and project folders, and the settings folder with its programs' folders.
std::size_t RemoveLeftoversAtStart(const std::filesystem::path& programFolder,
                                   const std::filesystem::path& settingsFolder);

// A scratch folder of this process's own, made new in `parent` and held in
// use until it goes, with whatever was left in it, when this is destroyed.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::filesystem::path& parent);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  bool Made() const { return fd_ >= 0; }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
  int fd_ = -1;
};

}  // namespace textfile
