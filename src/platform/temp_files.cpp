#include "platform/temp_files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <system_error>

namespace fs = std::filesystem;

namespace textfile {

namespace {

constexpr std::string_view kPrefix = ".qelmo-";
constexpr std::string_view kSuffix = ".tmp";
constexpr std::string_view kWorkbookPrefix = "qelmo-xlsx-";
constexpr std::string_view kWorkbookSuffix = ".xlsx";
constexpr std::string_view kScratchFolderPrefix = "qelmo-scratch-";
// A folder may be shared with other machines, whose process ids mean nothing
// here: where the file system keeps no marks of use, only a file nobody has
// written to for this long is taken as left over.
constexpr auto kQuietFor = std::chrono::minutes(10);

// A run of decimal digits that makes a number of the type.
template <class T>
bool ReadNumber(std::string_view digits, T& value) {
  if (digits.empty() || digits.size() > 18) return false;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
  }
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return ec == std::errc() && end == digits.data() + digits.size();
}

}  // namespace

std::string TempFileName(long pid, unsigned n) {
  return std::string(kPrefix) + std::to_string(pid) + "-" + std::to_string(n) +
         std::string(kSuffix);
}

std::string ScratchWorkbookName(long pid, unsigned n) {
  return std::string(kWorkbookPrefix) + std::to_string(pid) + "-" + std::to_string(n) +
         std::string(kWorkbookSuffix);
}

std::string ScratchFolderName(long pid, unsigned n) {
  return std::string(kScratchFolderPrefix) + std::to_string(pid) + "-" + std::to_string(n);
}

std::optional<long> TempFileOwner(std::string_view name) {
  if (name.starts_with(kScratchFolderPrefix)) {
    name.remove_prefix(kScratchFolderPrefix.size());
  } else if (name.starts_with(kPrefix) && name.ends_with(kSuffix)) {
    name.remove_prefix(kPrefix.size());
    name.remove_suffix(kSuffix.size());
  } else if (name.starts_with(kWorkbookPrefix) && name.ends_with(kWorkbookSuffix)) {
    name.remove_prefix(kWorkbookPrefix.size());
    name.remove_suffix(kWorkbookSuffix.size());
  } else {
    return {};
  }
  const std::size_t dash = name.find('-');
  if (dash == std::string_view::npos) return {};
  long pid = 0;
  unsigned long long n = 0;
  if (!ReadNumber(name.substr(0, dash), pid) || pid <= 0 || !ReadNumber(name.substr(dash + 1), n) ||
      n > 0xFFFFFFFFull)
    return {};
  return pid;
}

void MarkInUse(int fd) {
  ::flock(fd, LOCK_EX | LOCK_NB);  // a file just made: nobody else has it
}

namespace {

enum class Use { InUse, Free, Unknown };

// Whether someone holds the file under its mark. A process that ended, on
// this machine or another, holds nothing.
Use UseOf(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return Use::Unknown;
  Use use = Use::Free;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) use = errno == EWOULDBLOCK ? Use::InUse : Use::Unknown;
  ::close(fd);
  return use;
}

}  // namespace

bool ProcessRunning(long pid) {
  if (pid <= 0 || pid != static_cast<pid_t>(pid)) return false;
  // Signal 0 only asks: EPERM means it runs under another user.
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

std::size_t RemoveStaleTempFiles(const fs::path& folder) {
  std::size_t removed = 0;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return 0;
  const long self = static_cast<long>(::getpid());
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) break;
    const std::optional<long> owner = TempFileOwner(it->path().filename().string());
    if (!owner || *owner == self || ProcessRunning(*owner)) continue;
    // Never follow a link that merely has the name.
    std::error_code kind;
    if (it->is_symlink(kind)) continue;
    const bool folder = it->is_directory(kind);
    if (folder != it->path().filename().string().starts_with(kScratchFolderPrefix)) continue;
    if (!folder && !it->is_regular_file(kind)) continue;
    const Use use = UseOf(it->path());
    if (use == Use::InUse) continue;
    if (use == Use::Unknown) {
      const auto written = it->last_write_time(kind);
      if (kind || fs::file_time_type::clock::now() - written < kQuietFor) continue;
    }
    std::error_code gone;
    if (folder) {
      fs::remove_all(it->path(), gone);
      if (!gone) ++removed;
    } else if (fs::remove(it->path(), gone)) {
      ++removed;
    }
  }
  return removed;
}

namespace {

// The folder and the folders directly in it.
void AddWithSubfolders(const fs::path& folder, std::vector<fs::path>& folders) {
  folders.push_back(folder);
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
    std::error_code kind;
    if (it->is_directory(kind) && !it->is_symlink(kind)) folders.push_back(it->path());
  }
}

}  // namespace

std::size_t RemoveLeftoversAtStart(const fs::path& programFolder, const fs::path& settingsFolder) {
  std::vector<fs::path> folders;
  std::error_code ec;
  const fs::path temp = fs::temp_directory_path(ec);
  if (!ec) folders.push_back(temp);
  folders.push_back(programFolder);
  AddWithSubfolders(programFolder / "sysdata", folders);
  folders.push_back(programFolder / "项目文件夹");
  folders.push_back(programFolder / "示例文件夹");
  AddWithSubfolders(settingsFolder, folders);
  std::size_t removed = 0;
  for (const fs::path& folder : folders) removed += RemoveStaleTempFiles(folder);
  return removed;
}

ScratchFolder::ScratchFolder(const fs::path& parent) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    path_ = parent / ScratchFolderName(::getpid(), counter++);
    if (::mkdir(path_.c_str(), 0700) != 0) {
      if (errno == EEXIST) continue;
      break;
    }
    fd_ = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd_ < 0) {
      ::rmdir(path_.c_str());
      break;
    }
    MarkInUse(fd_);
  }
}

ScratchFolder::~ScratchFolder() {
  if (fd_ < 0) return;
  std::error_code ec;
  fs::remove_all(path_, ec);
  ::close(fd_);
}

}  // namespace textfile
