#include "platform/file_set.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/textfile.h"

namespace fs = std::filesystem;

namespace textfile {

namespace {

constexpr std::string_view kPrepare = "prepare";
constexpr std::string_view kCommit = "commit";

// Writers and recoveries of a folder take turns; the lock goes with the
// process, so one that was killed holds nobody up.
class FolderLock {
 public:
  explicit FolderLock(const fs::path& folder)
      : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ < 0) return;
    while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_;
};

// A fault a test injects fails its step with the error number it sets.
bool Injected(const SetFault& fault, SetStep step, const fs::path& path) {
  errno = 0;
  return fault && fault(step, path);
}

fs::path NewFileOf(const fs::path& target) {
  fs::path p = target;
  p += ".new";
  return p;
}

bool SyncFolder(const fs::path& folder, const SetFault& fault) {
  if (Injected(fault, SetStep::SyncFolder, folder)) return false;
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// The journal: its state on the first line, then the names of the set.
Result WriteJournal(const fs::path& folder, std::string_view state,
                    const std::vector<std::string>& names, const SetFault& fault) {
  const fs::path journal = folder / kFileSetJournal;
  std::string bytes(state);
  bytes += '\n';
  for (const std::string& name : names) bytes += name + '\n';
  const auto steps = [&](detail::WriteStep s) {
    switch (s) {
      case detail::WriteStep::Write:
        return Injected(fault, SetStep::Write, journal);
      case detail::WriteStep::Sync:
        return Injected(fault, SetStep::Sync, journal);
      case detail::WriteStep::Rename:
        return Injected(fault, SetStep::Rename, journal);
      default:
        return Injected(fault, SetStep::Journal, journal);
    }
  };
  return detail::WriteBytesAtomic(journal, bytes, steps);
}

// A name of the journal stands for a file of the folder itself, nothing else.
bool PlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && fs::path(name).filename() == name;
}

// Under the folder's lock: a commit is carried forward, anything else
// (a replacement still preparing, a journal that cannot be read) undone.
void RecoverLocked(const fs::path& folder, const SetFault& fault) {
  const fs::path journal = folder / kFileSetJournal;
  std::error_code ec;
  if (!fs::exists(journal, ec)) return;
  std::string bytes;
  if (!ReadBytes(journal, bytes)) return;
  std::vector<std::string> lines = SplitLines(bytes);
  const bool committed = !lines.empty() && lines.front() == kCommit;
  for (size_t i = 1; i < lines.size(); ++i) {
    if (!PlainName(lines[i])) continue;
    const fs::path target = folder / lines[i];
    const fs::path fresh = NewFileOf(target);
    if (!fs::exists(fresh, ec)) continue;  // placed already, or never written
    if (committed) {
      // A failed rename keeps the journal: the next reader tries again.
      if (Injected(fault, SetStep::Rename, target) || ::rename(fresh.c_str(), target.c_str()) != 0)
        return;
    } else if (Injected(fault, SetStep::Unlink, fresh) || ::unlink(fresh.c_str()) != 0) {
      return;
    }
  }
  if (!SyncFolder(folder, fault)) return;
  if (Injected(fault, SetStep::Unlink, journal) || ::unlink(journal.c_str()) != 0) return;
  SyncFolder(folder, fault);
}

// Writes one new file beside its target, its data on the disk.
bool WriteNewFile(const fs::path& target, const std::vector<std::string>& lines,
                  const SetFault& fault) {
  const fs::path fresh = NewFileOf(target);
  const std::string bytes = EncodeLines(lines);
  struct stat old {};
  const mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0666;
  struct File {
    int fd;
    ~File() {
      if (fd >= 0) ::close(fd);
    }
  } file{::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode)};
  if (file.fd < 0) return false;
  const bool injected = Injected(fault, SetStep::Write, fresh);
  std::string_view rest(bytes.data(), injected ? bytes.size() / 2 : bytes.size());
  while (!rest.empty()) {
    const ssize_t n = ::write(file.fd, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    rest.remove_prefix(static_cast<size_t>(n));
  }
  if (injected || Injected(fault, SetStep::Sync, fresh) || ::fsync(file.fd) != 0) return false;
  return ::close(std::exchange(file.fd, -1)) == 0;
}

// Takes back what a replacement that failed before its commit wrote; what
// cannot go yet stays named by the journal for the next recovery.
void Undo(const fs::path& folder, const std::vector<SetFile>& files) {
  bool gone = true;
  for (const SetFile& f : files)
    gone = (::unlink(NewFileOf(f.path).c_str()) == 0 || errno == ENOENT) && gone;
  if (gone) ::unlink((folder / kFileSetJournal).c_str());
}

// Whether every new file has taken its target's name.
bool AllPlaced(const std::vector<SetFile>& files) {
  std::error_code ec;
  for (const SetFile& f : files)
    if (fs::exists(NewFileOf(f.path), ec) || ec) return false;
  return true;
}

}  // namespace

Result ReplaceFileSet(const std::vector<SetFile>& files, const SetFault& fault) {
  if (files.empty()) return Result::Ok();
  const fs::path folder = files.front().path.parent_path();
  std::vector<std::string> names;
  for (const SetFile& f : files) {
    const std::string name = f.path.filename().string();
    if (f.path.parent_path() != folder || !PlainName(name))
      return Result::Fail(WriteErrorMessage(f.path.string()), f.path.string());
    names.push_back(name);
  }
  const FolderLock lock(folder);
  RecoverLocked(folder, fault);
  // The message says the cause of the step that failed, read before the
  // undoing steps can change it.
  const auto failed = [&](const fs::path& path, int error) {
    return Result::Fail(WriteErrorMessage(path.string(), error), path.string());
  };
  if (!WriteJournal(folder, kPrepare, names, fault)) return failed(files.front().path, errno);
  for (const SetFile& f : files) {
    if (!WriteNewFile(f.path, f.lines, fault)) {
      const int error = errno;
      Undo(folder, files);
      return failed(f.path, error);
    }
  }
  // From here on the new set holds: whatever stops the renames, the next
  // recovery finishes them.
  if (!WriteJournal(folder, kCommit, names, fault)) {
    const int error = errno;
    Undo(folder, files);
    return failed(files.front().path, error);
  }
  RecoverLocked(folder, fault);
  if (!AllPlaced(files)) return failed(files.front().path, 0);
  return Result::Ok();
}

void RecoverFileSet(const fs::path& folder, const SetFault& fault) {
  std::error_code ec;
  if (!fs::exists(folder / kFileSetJournal, ec)) return;
  const FolderLock lock(folder);
  RecoverLocked(folder, fault);
}

}  // namespace textfile
