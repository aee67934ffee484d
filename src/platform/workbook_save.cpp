#include "platform/workbook_save.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <system_error>

#include "platform/textfile.h"

namespace fs = std::filesystem;

namespace xls {

namespace {

// A title with what file names cannot hold taken out.
std::string FileNameOf(const std::string& title) {
  std::string s;
  for (char ch : title) {
    if (std::string_view("/\\:*?\"<>|\r\n\t").find(ch) == std::string_view::npos) s += ch;
  }
  while (!s.empty() && (s.front() == ' ' || s.front() == '.')) s.erase(0, 1);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s.empty() ? "Book1" : s;
}

// Removes the scratch file on every way out.
struct Scratch {
  fs::path path;
  ~Scratch() {
    std::error_code ec;
    fs::remove(path, ec);
  }
};

}  // namespace

platform::Result WriteXlsxAtomically(const Workbook& book, const std::string& path) {
  static std::atomic<unsigned> counter{0};
  std::error_code ec;
  fs::path folder = fs::temp_directory_path(ec);
  if (ec) folder = fs::path(path).parent_path();
  Scratch scratch{folder / ("qelmo-xlsx-" + std::to_string(::getpid()) + "-" +
                            std::to_string(counter++) + ".xlsx")};
  platform::Result r = WriteXlsx(book, scratch.path.string());
  if (!r) return platform::Result::Fail(r.message, path);
  std::string bytes;
  r = textfile::ReadBytes(scratch.path, bytes);
  if (!r) return r;
  return textfile::WriteBytes(path, bytes);
}

SaveOutcome SaveWorkbook(ui::Host& host, const Workbook& book, const SaveOptions& options) {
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
    host.MsgBox(options.failureMessage + "\r\n" + r.message, ui::MsgButtons::OK,
                ui::MsgIcon::Information, options.failureTitle);
    return SaveOutcome::Failed;
  }
  if (!host.OpenDocument(path)) {
    host.MsgBox("已经保存到文件：" + path, ui::MsgButtons::OK, ui::MsgIcon::Information,
                "信息提示");
  }
  return SaveOutcome::Saved;
}

}  // namespace xls
