#pragma once
// The list of the last five project files (sysdata\dhsjz\wjlb.dtp, one path
// a line, oldest first) and the main window's caption for a project file.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

class frmzhuct;

namespace recent {

inline constexpr std::string_view kListFile = "sysdata\\dhsjz\\wjlb.dtp";
inline constexpr int kListLength = 5;

// The list's entries: its non-empty lines, at most the first five.
std::vector<std::string> Entries(const std::vector<std::string>& lines);

// Shows the list's entries as the main window's recent-file menu entries at
// start (an empty list is made when there is none).
platform::Result ShowInMenu(frmzhuct& main);

// Rewrites the list without `gone`.
platform::Result Forget(const std::filesystem::path& list, const std::string& gone);

// "橡岭土地整理", four blanks, then the path, or the bare file name in
// brackets; "[新文件]" for a project without a file.
std::string Caption(const std::string& projectPath, bool withPath);

}  // namespace recent
