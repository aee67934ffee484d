// The enterprise library as dorvek reads it: one input is every one of its
// files (resources, quota names, notes, data, combined quotas). dorvek
// starts over it, and each page is opened (打开) and saved (保存). A second
// dorvek started over what the first saved opens and saves each page the
// same: the files do not change again.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "program.h"
#include "quotabuilder/frmdorvek.h"
#include "quotabuilder/modgzfj.h"

namespace {

constexpr std::string_view kFiles[] = {
    quotabuilder::kEnterpriseResourceFile, quotabuilder::kQuotaNameFile,
    quotabuilder::kQuotaNoteFile, quotabuilder::kQuotaDataFile, quotabuilder::kCombinedQuotaFile};

std::vector<std::string> Library() {
  std::vector<std::string> files;
  for (std::string_view file : kFiles) {
    std::string bytes;
    if (!textfile::ReadBytes(fuzz::ProgramFile(file), bytes)) bytes = "<none>";
    files.push_back(std::move(bytes));
  }
  return files;
}

// dorvek started over the library, every page opened and saved.
std::vector<std::string> OpenAndSaveAll() {
  fuzz::GoAheadHost host;
  auto window = std::make_unique<frmdorvek>(host, fuzz::ProgramFolder());
  host.Load(*window);
  for (int page = 0; page < 3; ++page) {
    window->SSTab1.SetTab(page);
    fuzz::Do([&] { window->subdkwj(); });
    fuzz::Do([&] { window->subbcwj(); });
  }
  host.Unload(*window);
  host.CheckScriptHeld();
  return Library();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (std::string_view file : kFiles) fuzz::WriteFile(fuzz::ProgramFile(file), bytes);
  const std::vector<std::string> first = OpenAndSaveAll();
  const std::vector<std::string> second = OpenAndSaveAll();
  for (size_t i = 0; i < first.size(); ++i) {
    if (first[i] != second[i]) {
      fuzz::Fail("a saved library saves otherwise",
                 std::string(kFiles[i]) + "\n" +
                     LineDiff(textfile::DecodeLines(first[i]), textfile::DecodeLines(second[i])));
    }
  }
  return 0;
}
