#pragma once
// The names once typed as compiler, reviewer and compiling unit of a project
// (sysdata\dhsjz\dwmcwj.dpp), offered again by the project properties.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace items {

inline constexpr std::string_view kNameHistoryFile = "sysdata\\dhsjz\\dwmcwj.dpp";

// Compiler, reviewer, compiling unit.
using NameLists = std::array<std::vector<std::string>, 3>;

// A name as the file keeps it: trimmed, "|" (which parts the names offered)
// full-width, and one that would read as a section header or a mark begins
// with the full-width bracket instead.
std::string StoredName(std::string_view name);
// The lines of a file that holds no name yet.
std::vector<std::string> EmptyNameHistory();
// At most 19 names of each section, trimmed, in file order.
NameLists ReadNameHistory(const std::vector<std::string>& lines);
// The file with each section rebuilt: its new name first (when not empty),
// then the names read at load without it.
std::vector<std::string> MergeNameHistory(const std::vector<std::string>& lines,
                                          const std::array<std::string, 3>& newNames,
                                          const NameLists& loaded);
// "|name1|name2" up to the first empty name; empty when there is none.
std::string NameList(const std::vector<std::string>& names);

}  // namespace items
