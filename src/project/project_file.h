#pragma once
// The project file (*.qel): every section from "[1000 文件头]" to
// "[9999 文件结束]" and the trailer. The writer builds the whole file in
// memory and replaces the target atomically; the reader takes the lines into
// the App's sheet and shared state. The string forms serve the tests and the
// windows that read single sections of another project.
//
// No text can break its line: "|" in a field is written as "｜" and a line
// break as a blank; "┊" in a resource name or unit as "┆"; "," and "，" in a
// supplementary resource's name or unit, and "|", "," and "，" in a cell note,
// as "、"; and a text that begins its line with a section marker gets "［"
// for that "[". A line is a marker only in the exact form the writer gives it.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/app.h"
#include "platform/host.h"
#include "platform/result.h"
#include "platform/textfile.h"
#include "platform/vb.h"

namespace projectfile {

// Picture key of the note marker that a cell with a note shows at its top right.
inline constexpr const char* kNotePicture = "imgNote";

// The stored form of a password: each character's ANSI code plus 1, as
// decimal text, joined without separators ('abc' gives '9899100').
std::string PasswordCode(std::string_view password);

// Whether a file's first line marks a project file.
bool IsProjectFileHeader(std::string_view firstLine);

// vb::Val of a sheet cell. Row ids and quota numbers are plain digits, read
// here at once; any other text takes vb::Val's general reading.
inline double CellValue(std::string_view text) {
  if (text.empty() || text.size() > 9) return vb::Val(text);
  std::uint32_t value = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return vb::Val(text);
    value = value * 10 + static_cast<std::uint32_t>(ch - '0');
  }
  return value;
}

struct WriteOptions {
  // The program's version in the trailer.
  int versionMajor = 2;
  int versionMinor = 31;
  int versionRevision = 86;
  // Tests only: makes one step of the atomic replace fail.
  textfile::detail::WriteFault fault;
};

// Builds every line of the file from the App's sheet and shared state. A
// failure names the stage as the user is told it; `lines` is then partial.
platform::Result WriteLines(App& app, std::vector<std::string>& lines,
                            const WriteOptions& options = {});
// Builds the lines and replaces `path` with them; on any failure the old
// file stays as it was and the message says so.
platform::Result Write(App& app, const std::filesystem::path& path,
                       const WriteOptions& options = {});
// The message of a failed save, under "问题提示" with the information icon.
void ShowWriteFailure(ui::Host& host, const platform::Result& result);

// Asks for the password of a protected file: the typed text, empty when the
// user cancelled.
using PasswordPrompt = std::function<std::string()>;
// A fee category read with a name: the caller shows it in its category menu.
using CategoryShown = std::function<void(int category, const std::string& name)>;

struct ReadOptions {
  PasswordPrompt askPassword;
  CategoryShown showCategory;
};

// The height the reader gives every sheet row.
inline constexpr int kReadRowHeight = 300;

// The most sheet rows a file may hold (the reader's row counter was a 16-bit
// number): the sheet never grows past it, so every saved project opens.
inline constexpr int kMostSheetRows = 32765;

enum class ReadStatus {
  Ok,
  CannotRead,      // the file could not be read at all
  NotProjectFile,  // its first line is not the header
  NewerVersion,    // written by a later program
  UnknownVersion,  // sheet rows under a version mark this program cannot read
  WrongPassword,
  PasswordCancelled,  // no message
  Damaged,            // a line that cannot be taken in
  TooManyRows,        // more sheet rows than the sheet can hold
};

struct ReadResult {
  ReadStatus status = ReadStatus::Ok;
  // What the user is told; empty when nothing is shown. A read that went
  // through may still have something to say (a file without its end).
  std::string message;
  std::string title;
  ui::MsgIcon icon = ui::MsgIcon::Information;
  // The row to select after opening, when the file names one.
  std::optional<int16_t> savedCurrentRow;
  // The file ended before its end marker: what was read is all there is.
  bool incomplete = false;
  // The row id of every sheet row as read (CellValue of its text), by row
  // with row 0 unused; empty when the sheet had no row id column. The opener
  // checks the ids from here, without reading every row again.
  std::vector<double> rowIdValues;
  // Per sheet row (row 0 unused): whether the reader left it as the sheet's
  // layout leaves it, so that the layout after opening may pass it by: a
  // row without formats before, its serial number its row number, its name
  // aligned by its level with `levelAligns`, kReadRowHeight high.
  std::vector<bool> settledRows;
  std::array<int16_t, 4> levelAligns{};
  // After a refused or failed read: the kind the file's property section
  // names (1 budget or estimate, 3 bill, 88 free table), for the new empty
  // project left in its place; nothing when the file names none.
  std::optional<int16_t> declaredKind;

  bool ok() const { return status == ReadStatus::Ok; }
};

// Reads the lines into the App. The caller has reset the project and given
// the sheet its columns. After a failure the App holds a partly read project:
// the caller must make a new one (the message says so).
ReadResult ReadLines(App& app, const std::vector<std::string>& lines, const ReadOptions& options,
                     std::string_view pathForMessages = {});
ReadResult Read(App& app, const std::filesystem::path& path, const ReadOptions& options);
// Shows the result's message, if it has one.
void ShowReadResult(ui::Host& host, const ReadResult& result);

}  // namespace projectfile
