#pragma once
// Replaces a set of library files together: each is written beside its
// target first, and the old files are replaced only when all are written; a
// failed replacement puts the old ones back.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/result.h"

namespace quotabuilder {

enum class WriteStep { Write, Replace };
// For tests: true fails that step of the file with that index.
using WriteFault = std::function<bool(WriteStep, int)>;

struct LibraryFile {
  std::filesystem::path path;
  std::vector<std::string> lines;
};

platform::Result WriteLibraryFiles(const std::vector<LibraryFile>& files, const WriteFault& fault);

}  // namespace quotabuilder
