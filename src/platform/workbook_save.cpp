#include "platform/workbook_save.h"

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/file_names.h"
#include "platform/temp_files.h"
#include "platform/textfile.h"

namespace fs = std::filesystem;

namespace xls {

namespace {

// The same rule as every other file the program proposes for a title.
std::string FileNameOf(const std::string& title) {
  return platform::FileNameOfTitle(title, "Book1");
}

// The workbook's scratch copy: made new, marked in use while it is written,
// removed on every way out. One that a killed process left is removed at
// the next start.
class Scratch {
 public:
  explicit Scratch(const fs::path& folder) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
      path_ = folder / textfile::ScratchWorkbookName(::getpid(), counter++);
      fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
      if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ >= 0) textfile::MarkInUse(fd_);
  }
  ~Scratch() {
    if (fd_ < 0) return;
    std::error_code ec;
    fs::remove(path_, ec);
    ::close(fd_);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  bool Made() const { return fd_ >= 0; }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
  int fd_ = -1;
};

}  // namespace

platform::Result WriteXlsxAtomically(const Workbook& book, const std::string& path) {
  std::error_code ec;
  fs::path folder = fs::temp_directory_path(ec);
  if (ec) folder = fs::path(path).parent_path();
  const Scratch scratch(folder);
  if (!scratch.Made()) return platform::Result::Fail(textfile::WriteErrorMessage(path), path);
  platform::Result r = WriteXlsx(book, scratch.Path().string());
  if (!r) return platform::Result::Fail(r.message, path);
  std::string bytes;
  r = textfile::ReadBytes(scratch.Path(), bytes);
  if (!r) return r;
  return textfile::WriteBytes(path, bytes);
}

MemoryReturnedAfter::~MemoryReturnedAfter() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

std::string SavedMessage(const std::string& path) {
  return "已经保存到文件：" + path;
}

SaveOutcome SaveWorkbook(ui::Host& host, const Workbook& book, const SaveOptions& options,
                         std::string* savedPath) {
  ui::FileDialogOptions dialog;
  dialog.title = "保存Excel工作簿";
  dialog.filter = kXlsxFilter;
  dialog.fileName = FileNameOf(options.name) + ".xlsx";
  dialog.defaultExt = "xlsx";
  dialog.initialDir = options.initialDir;
  std::optional<std::string> chosen = host.SaveFile(dialog);
  if (!chosen || chosen->empty()) return SaveOutcome::Cancelled;
  std::string path = *chosen;
  fs::path p = fs::path(path);
  if (p.extension() != ".xlsx" && p.extension() != ".XLSX") path += ".xlsx";

  std::error_code ec;
  if (fs::exists(fs::path(path), ec)) {
    ui::MsgAnswer a = host.MsgBox("文件：" + path + "  已经存在，要替换它吗？",
                                  ui::MsgButtons::YesNo, ui::MsgIcon::Question, "问题提示");
    if (a != ui::MsgAnswer::Yes) return SaveOutcome::Cancelled;
  }
  platform::Result r = WriteXlsxAtomically(book, path);
  if (!r) {
    const std::string message =
        options.failureMessage.empty() ? r.message : options.failureMessage + "\r\n" + r.message;
    host.MsgBox(message, ui::MsgButtons::OK, ui::MsgIcon::Information, options.failureTitle);
    return SaveOutcome::Failed;
  }
  if (savedPath) *savedPath = path;
  if (!host.OpenDocument(path)) {
    host.MsgBox(SavedMessage(path), ui::MsgButtons::OK, ui::MsgIcon::Information, "信息提示");
  }
  return SaveOutcome::Saved;
}

}  // namespace xls
