#pragma once
// The settings line file beside the program: colour schemes, favourite
// folders and the run counter.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/result.h"

namespace shell {

inline constexpr const char* kFavouritesHeader = "10 收藏夹文件";
inline constexpr const char* kParametersHeader = "[20 其他参数]";

std::filesystem::path QelmoIniPath(const std::filesystem::path& programFolder);
const std::vector<std::string>& BuiltInSchemeLines();

// The folder of a favourite line ("3)D:\工程"): the rest after the number and
// ")", trimmed; empty when the number cannot be read.
std::string FavouriteFolder(const std::string& line);
// A parameter line split at its first "＝" or "=": both empty without one.
void SplitParameterLine(const std::string& line, std::string& key, std::string& value);

struct IniAtStart {
  bool created = false;
  std::vector<std::string> favouriteFolders;  // the ones that exist, in file order
  double runCount = 0;
};
// Creates the file with the built-in schemes when missing, else reads it. A
// line that cannot be read is passed over (the exit rewrite drops it); only
// a file that cannot be read or created fails.
platform::Result ReadAtStart(const std::filesystem::path& path, IniAtStart& out);
// The same over the file's lines.
void ReadIniLines(const std::vector<std::string>& lines, IniAtStart& out);

// Keeps the lines before the favourites header, then writes the favourites
// (list entries, trimmed) and the run counter. A missing file is a failure.
platform::Result RewriteAtExit(const std::filesystem::path& path,
                               const std::vector<std::string>& favouriteEntries, double runCount);
// The lines it writes over the file's old lines.
std::vector<std::string> RewrittenIniLines(const std::vector<std::string>& old,
                                           const std::vector<std::string>& favouriteEntries,
                                           double runCount);

}  // namespace shell
