#include "platform/textfile.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <functional>
#include <system_error>

#include "platform/gbk.h"
#include "platform/temp_files.h"

namespace fs = std::filesystem;

namespace textfile {

namespace {

std::string ReadErrorMessage(std::string_view path) {
  return "读取文件：" + std::string(path) + "  时出错。";
}

bool IsMissing(const fs::path& path) {
  std::error_code ec;
  return !fs::exists(path, ec) && !ec;
}

// Reads what is left of the stream; false on a read error.
bool ReadAll(std::istream& in, std::string& bytes) {
  std::array<char, 64 * 1024> buffer;
  while (in.read(buffer.data(), buffer.size()) || in.gcount() > 0) {
    bytes.append(buffer.data(), static_cast<std::size_t>(in.gcount()));
    if (in.eof()) break;
  }
  return !in.bad();
}

// Owns the temporary file of an atomic replace until it has been renamed
// over the target; removes it on every way out before that.
class TempFile {
 public:
  TempFile(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_) ::unlink(path_.c_str());
  }
  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  bool Close() {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }
  void Commit() { committed_ = true; }

 private:
  std::string path_;
  int fd_;
  bool committed_ = false;
};

bool WriteFully(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A short name that cannot collide with the program's own files and stays
// within the name length limit whatever the target's name.
std::string TempName() {
  static std::atomic<unsigned> counter{0};
  return TempFileName(static_cast<long>(::getpid()), counter++);
}

void SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // best effort: the rename has already happened
  ::close(fd);
}

}  // namespace

std::string WriteErrorMessage(std::string_view path, int error) {
  const std::string head = "写入文件：" + std::string(path) + "  时出错，";
  const std::string folder = fs::path(std::string(path)).parent_path().string();
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return head + "磁盘已满。请腾出磁盘空间，或保存到其他磁盘。";
    case EACCES:
    case EPERM:
    case EROFS:
      return head + "文件夹：" + folder + "  不能写入。请保存到其他文件夹。";
    case ENOENT:
    case ENOTDIR: {
      // The nearest part of the path that is there says which it is: a
      // file standing where a folder must, or a folder that is missing.
      std::error_code ec;
      for (fs::path at = fs::path(folder); !at.empty(); at = at.parent_path()) {
        if (!fs::exists(at, ec)) {
          if (at == at.parent_path()) break;
          continue;
        }
        if (!fs::is_directory(at, ec))
          return head + "“" + at.string() + "”是文件，不是文件夹。请保存到其他文件夹。";
        break;
      }
      return head + "文件夹：" + folder + "  不存在。请保存到其他文件夹。";
    }
    case EISDIR:
      return head + "“" + std::string(path) + "”是文件夹，不能用作文件名。请换一个文件名。";
    default:
      return head + "请检查磁盘空间和写入权限。";
  }
}

std::string MissingFileMessage(std::string_view path) {
  return "文件：" + std::string(path) + "  不存在，请重新安装本软件。";
}

namespace {

template <class Line>
std::vector<Line> SplitInto(std::string_view text) {
  std::vector<Line> lines;
  const char* const begin = text.data();
  const char* const stop = begin + text.size();
  const char* start = begin;
  while (start < stop) {
    // LF ends most lines; a CR before it, or a lone CR, is sought only in
    // the bytes up to that LF. Both searches run a word at a time.
    const auto* lf = static_cast<const char*>(std::memchr(start, '\n', stop - start));
    const char* scanEnd = lf ? lf : stop;
    const auto* cr = static_cast<const char*>(std::memchr(start, '\r', scanEnd - start));
    const char* end = cr ? cr : scanEnd;
    if (end == stop) {
      lines.emplace_back(std::string_view(start, stop - start));
      break;
    }
    lines.emplace_back(std::string_view(start, end - start));
    start = end + 1;
    if (*end == '\r' && start < stop && *start == '\n') ++start;
  }
  return lines;
}

}  // namespace

std::vector<std::string> SplitLines(std::string_view text) {
  return SplitInto<std::string>(text);
}

std::vector<std::string_view> SplitLineViews(std::string_view text) {
  return SplitInto<std::string_view>(text);
}

std::vector<std::string> DecodeLines(std::string_view gbkBytes) {
  // One conversion for the whole buffer is far faster than one per line.
  return SplitLines(gbk::ToUtf8(gbkBytes));
}

std::string EncodeLines(const std::vector<std::string>& lines) {
  std::size_t size = 0;
  for (const auto& line : lines) size += line.size() + 2;
  std::string text;
  text.reserve(size);
  for (const auto& line : lines) {
    text += line;
    text += "\r\n";
  }
  return gbk::FromUtf8(text);
}

Result ReadStream(std::istream& in, std::vector<std::string>& lines) {
  std::string bytes;
  if (!ReadAll(in, bytes)) return Result::Fail(ReadErrorMessage(""));
  lines = DecodeLines(bytes);
  return Result::Ok();
}

Result ReadBytes(const fs::path& path, std::string& bytes) {
  const std::string name = path.string();
  bytes.clear();
  if (IsMissing(path)) return Result::Fail(MissingFileMessage(name), name);
  std::error_code ec;
  if (fs::is_directory(path, ec)) return Result::Fail(ReadErrorMessage(name), name);
  std::ifstream in(path, std::ios::binary);
  if (!in) return Result::Fail(ReadErrorMessage(name), name);
  auto size = fs::file_size(path, ec);
  if (!ec) bytes.reserve(static_cast<std::size_t>(size));
  if (!ReadAll(in, bytes)) {
    bytes.clear();
    return Result::Fail(ReadErrorMessage(name), name);
  }
  return Result::Ok();
}

Result ReadFile(const fs::path& path, std::vector<std::string>& lines) {
  std::string bytes;
  Result r = ReadBytes(path, bytes);
  lines = r.ok ? DecodeLines(bytes) : std::vector<std::string>{};
  return r;
}

Result WriteStream(std::ostream& out, const std::vector<std::string>& lines) {
  const std::string bytes = EncodeLines(lines);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.flush();
  if (!out) return Result::Fail(WriteErrorMessage(""));
  return Result::Ok();
}

Result WriteFile(const fs::path& path, const std::vector<std::string>& lines) {
  return WriteBytes(path, EncodeLines(lines));
}

Result WriteBytes(const fs::path& path, std::string_view bytes) {
  return detail::WriteBytesAtomic(path, bytes, nullptr);
}

namespace {

// Copies the rest of `from` into `to` inside the kernel: a clone where the
// file system shares blocks, else a copy that never passes through the
// program's memory, else read and write.
bool CopyContents(int from, int to) {
#ifdef FICLONE
  if (::ioctl(to, FICLONE, from) == 0) return true;
#endif
  for (;;) {
    const ssize_t n = ::copy_file_range(from, nullptr, to, nullptr, 1 << 30, 0);
    if (n == 0) return true;
    if (n > 0) continue;
    if (errno == EINTR) continue;
    // Both offsets stand where the kernel stopped: the plain loop goes on from there.
    if (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL) break;
    return false;
  }
  std::array<char, 64 * 1024> buffer;
  for (;;) {
    const ssize_t n = ::read(from, buffer.data(), buffer.size());
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (!WriteFully(to, std::string_view(buffer.data(), static_cast<std::size_t>(n)))) return false;
  }
}

// Replaces `path` atomically with what `fill` writes to the descriptor it
// is given: either the new content is complete under `path`, or the old file
// is left exactly as it was. `fill` returns false with errno set.
Result ReplaceAtomically(const fs::path& path, const std::function<bool(int)>& fill,
                         const detail::WriteFault& fault) {
  const std::string name = path.string();
  // The cause is the error number of the step that failed; a test's fault
  // may set the one it plays.
  auto failed = [&](int error) { return Result::Fail(WriteErrorMessage(name, error), name); };
  auto injected = [&](detail::WriteStep step) {
    errno = 0;
    return fault && fault(step);
  };
  using detail::WriteStep;

  // Replace what a link points to, not the link itself.
  fs::path target = path;
  std::error_code ec;
  if (fs::is_symlink(target, ec)) {
    fs::path real = fs::weakly_canonical(target, ec);
    if (!ec) target = real;
  }
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";

  // What an interrupted save of an ended process left would stay for good.
  RemoveStaleTempFiles(folder);
  if (injected(WriteStep::CreateTemp)) return failed(errno);
  std::string tempPath;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    tempPath = (folder / TempName()).string();
    fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return failed(errno);
  MarkInUse(fd);
  TempFile temp(tempPath, fd);

  // The new file keeps the old one's permissions.
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0) ::fchmod(temp.fd(), old.st_mode & 07777);

  if (!fill(temp.fd())) return failed(errno);
  if (injected(WriteStep::Sync) || ::fsync(temp.fd()) != 0) return failed(errno);
  if (injected(WriteStep::Close) || !temp.Close()) return failed(errno);
  if (injected(WriteStep::Rename) || ::rename(temp.path().c_str(), target.c_str()) != 0) {
    return failed(errno);
  }
  temp.Commit();
  SyncFolder(folder);
  return Result::Ok();
}

}  // namespace

Result CopyBytes(const fs::path& from, const fs::path& to) {
  const std::string name = from.string();
  if (IsMissing(from)) return Result::Fail(MissingFileMessage(name), name);
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return Result::Fail(ReadErrorMessage(name), name);
  const Result copied = ReplaceAtomically(
      to, [&](int out) { return CopyContents(in, out); }, nullptr);
  ::close(in);
  return copied;
}

namespace detail {

Result WriteBytesAtomic(const fs::path& path, std::string_view bytes, const WriteFault& fault) {
  return ReplaceAtomically(
      path,
      [&](int fd) {
        if (fault && (errno = 0, fault(WriteStep::Write))) {
          const int played = errno;
          WriteFully(fd, bytes.substr(0, bytes.size() / 2));
          errno = played;
          return false;
        }
        return WriteFully(fd, bytes);
      },
      fault);
}

}  // namespace detail

Result LineReader::Open(const fs::path& path) {
  path_ = path.string();
  file_ = std::ifstream();
  in_ = nullptr;
  pending_.clear();
  lines_.clear();
  nextLine_ = 0;
  lineNumber_ = 0;
  eof_ = false;
  status_ = Result::Ok();
  if (IsMissing(path)) return status_ = Result::Fail(MissingFileMessage(path_), path_);
  std::error_code ec;
  if (!fs::is_directory(path, ec)) file_.open(path, std::ios::binary);
  if (!file_.is_open()) return status_ = Result::Fail(ReadErrorMessage(path_), path_);
  in_ = &file_;
  return status_;
}

bool LineReader::Next(std::string& line) {
  if (nextLine_ >= lines_.size() && !Fill()) return false;
  line = std::move(lines_[nextLine_++]);
  ++lineNumber_;
  return true;
}

// Decodes the next run of whole lines, one chunk at a time.
bool LineReader::Fill() {
  lines_.clear();
  nextLine_ = 0;
  if (!in_) return false;
  std::array<char, 64 * 1024> buffer;
  while (lines_.empty() && !eof_) {
    in_->read(buffer.data(), buffer.size());
    pending_.append(buffer.data(), static_cast<std::size_t>(in_->gcount()));
    if (in_->bad()) {
      status_ = Result::Fail(ReadErrorMessage(path_), path_, lineNumber_ + 1);
      eof_ = true;
      pending_.clear();
      return false;
    }
    if (in_->eof()) eof_ = true;
    std::size_t cut = pending_.size();
    if (!eof_) {
      std::size_t last = pending_.find_last_of("\r\n");
      // A CR at the very end may be the first half of a CR LF.
      if (last != std::string::npos && last + 1 == pending_.size() && pending_[last] == '\r') {
        last = last == 0 ? std::string::npos : pending_.find_last_of("\r\n", last - 1);
      }
      if (last == std::string::npos) continue;
      cut = last + 1;
    }
    lines_ = DecodeLines(std::string_view(pending_).substr(0, cut));
    pending_.erase(0, cut);
  }
  return !lines_.empty();
}

}  // namespace textfile
