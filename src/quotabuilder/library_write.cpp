#include "quotabuilder/library_write.h"

#include <system_error>

#include "platform/textfile.h"

namespace quotabuilder {

namespace fs = std::filesystem;

namespace {

fs::path Beside(const fs::path& target, const char* suffix) {
  fs::path p = target;
  p += suffix;
  return p;
}

platform::Result Failed(const fs::path& path) {
  return platform::Result::Fail("在保存文件时出错，请再试试。", path.string());
}

}  // namespace

platform::Result WriteLibraryFiles(const std::vector<LibraryFile>& files, const WriteFault& fault) {
  std::error_code ec;
  const auto removeNew = [&] {
    for (const LibraryFile& f : files) fs::remove(Beside(f.path, ".new"), ec);
  };
  for (size_t i = 0; i < files.size(); ++i) {
    const bool injected = fault && fault(WriteStep::Write, static_cast<int>(i));
    if (injected || !textfile::WriteFile(Beside(files[i].path, ".new"), files[i].lines)) {
      removeNew();
      return Failed(files[i].path);
    }
  }
  // Old files step aside before the new ones take their names, so that a
  // failure half-way can put every old file back.
  std::vector<bool> hadOld(files.size(), false);
  size_t placed = 0;
  for (; placed < files.size(); ++placed) {
    const fs::path& target = files[placed].path;
    if (fault && fault(WriteStep::Replace, static_cast<int>(placed))) break;
    hadOld[placed] = fs::exists(target, ec);
    if (hadOld[placed]) {
      fs::rename(target, Beside(target, ".old"), ec);
      if (ec) {
        hadOld[placed] = false;
        break;
      }
    }
    fs::rename(Beside(target, ".new"), target, ec);
    if (ec) {
      if (hadOld[placed]) fs::rename(Beside(target, ".old"), target, ec);
      break;
    }
  }
  if (placed < files.size()) {
    for (size_t j = 0; j < placed; ++j) {
      const fs::path& target = files[j].path;
      if (hadOld[j]) {
        fs::rename(Beside(target, ".old"), target, ec);
      } else {
        fs::remove(target, ec);
      }
    }
    removeNew();
    return Failed(files[placed].path);
  }
  for (const LibraryFile& f : files) fs::remove(Beside(f.path, ".old"), ec);
  return platform::Result::Ok();
}

}  // namespace quotabuilder
