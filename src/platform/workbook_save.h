#pragma once
// Where the spreadsheet application would leave its workbook open and
// unsaved, we save it: the user names the file, a file of that name is
// replaced only when the user says so and only as a whole, and the saved
// workbook opens with the desktop's spreadsheet program.

#include <string>

#include "platform/host.h"
#include "platform/workbook.h"

namespace xls {

enum class SaveOutcome { Saved, Cancelled, Failed };

struct SaveOptions {
  std::string name;  // the workbook's title, offered as the file name
  // The caller's message, the cause following it; empty: the cause alone.
  std::string failureMessage;
  std::string failureTitle = "信息提示";
  std::string initialDir;
};

constexpr const char* kXlsxFilter = "Excel工作簿(*.xlsx)|*.xlsx";

// Asks for the file, writes it and opens it. Cancel writes nothing; a
// failure shows the caller's message and its cause and writes nothing.
// `savedPath`, when given, receives the file written.
SaveOutcome SaveWorkbook(ui::Host& host, const Workbook& book, const SaveOptions& options,
                         std::string* savedPath = nullptr);

// Declared before a workbook, hands the memory it held back to the system
// once it is gone: the allocator would keep the tens of megabytes of a large
// workbook for the process.
class MemoryReturnedAfter {
 public:
  MemoryReturnedAfter() = default;
  MemoryReturnedAfter(const MemoryReturnedAfter&) = delete;
  MemoryReturnedAfter& operator=(const MemoryReturnedAfter&) = delete;
  ~MemoryReturnedAfter();
};

// What a saving command says when the desktop cannot show the file it wrote.
std::string SavedMessage(const std::string& path);

// Writes the workbook to `path` so that the file is either the whole new
// workbook or left as it was.
platform::Result WriteXlsxAtomically(const Workbook& book, const std::string& path);

}  // namespace xls
