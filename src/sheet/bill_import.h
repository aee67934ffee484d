#pragma once
// Bills of quantities from comma-separated text files (GBK, "," or "，"):
// format 1 adds item rows below the sheet's chapter rows, format 2 rebuilds
// the whole sheet from chapter, item, section and quota lines.

#include <string>
#include <vector>

#include "platform/result.h"

class App;

namespace billimport {

inline constexpr const char* kFilter = "清单文件(*.txt;*.csv)|*.txt;*.csv|所有文件(*.*)|*.*";
inline constexpr const char* kFailed = "在导入工程量清单时出错，请检查文件格式";
// A file with more non-blank lines than this would need row identifiers
// beyond 32 767.
inline constexpr int kMostFormat2Lines = 32687;

// The menu commands 清单格式1 and 清单格式2.
void ImportFormat1(App& app);
void ImportFormat2(App& app);

// Fields 1 to 4 of a line, at "," or "，".
struct Fields {
  std::string f1, f2, f3, f4;
};
// A format-1 item line and the chapter row it goes under (empty: below the
// last one).
struct Format1Line {
  std::string chapter;
  Fields fields;
};
// The file's lines against the sheet's chapter rows. Fails when a matched
// chapter line has no line after it or a line is damaged; `path` names the
// file in the message.
platform::Result PlanFormat1(App& app, const std::string& path,
                             const std::vector<std::string>& lines, std::vector<Format1Line>& plan);

// One row of a format-2 sheet, before it is written: the 31 texts.
using RowTexts = std::vector<std::string>;

// Reads a format-2 file into the rows it makes (summary rows included) and
// completes its quotas from the budget library. Fails on an unreadable
// file, a missing name file, too many lines or no non-blank line; `quotas`
// tells whether a quota was completed.
platform::Result ReadFormat2(App& app, const std::string& path, std::vector<RowTexts>& rows,
                             bool& quotas);
// The same over the file's lines; `path` names the file in the message.
platform::Result ReadFormat2Lines(App& app, const std::vector<std::string>& lines,
                                  const std::string& path, std::vector<RowTexts>& rows,
                                  bool& quotas);
// Replaces the sheet by `rows` and colours them by level.
void WriteFormat2(App& app, const std::vector<RowTexts>& rows);

}  // namespace billimport
