#pragma once
// The bill-of-quantities templates: chapter lines "第一章  建筑工程", section
// lines "101 土方开挖 m3" (number 100 or more) and sub-section lines
// "(1) 一般土方开挖 m3"; number, name and unit are separated by blanks.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/result.h"

namespace ui {
class TreeView;
}

namespace items {

inline constexpr const char* kTemplate2003 = "sysdata\\dhsjz\\gnbfb.dpp";
inline constexpr const char* kTemplate2005 = "sysdata\\dhsjz\\gnbfb3.dpp";
inline constexpr const char* kTemplate2003Root = "工程量清单（国内标2003）";
inline constexpr const char* kTemplate2005Root = "工程量清单（国内标2005）";
inline constexpr int kMostTemplateLines = 2000;

// The picker's chapter choices, four blanks after 章.
extern const std::array<const char*, 6> kTemplateChapters;

// The number value of the line as an integer (halves to the even one).
long EntryNumber(const std::string& line);

struct BillEntry {
  std::string number, name, unit;
};
// The number is the text before the first blank after a non-blank, the unit
// the text after the last blank, the name what lies between; a line with one
// such blank has no unit and the rest is the name. Each part trimmed.
BillEntry SplitBillEntry(const std::string& line);

// 8001 and 8002 for the two insurance entries, by their exact names; else 0.
int InsuranceCode(const std::string& name);

// Empties the tree and builds it from the template's lines: the root, the
// chapters, their sections and the sections' sub-sections. Blank lines are
// skipped. A section before any chapter or a sub-section before any section
// ends the build there (false); the nodes added stay.
bool FillTemplateTree(ui::TreeView& tree, const std::vector<std::string>& lines,
                      const std::string& rootText);

// The entries of the chapter whose line begins with the same five characters
// as `chapter` (both trimmed), up to the next chapter line; blank lines left
// out, the others untrimmed.
std::vector<std::string> ChapterEntries(const std::vector<std::string>& lines,
                                        const std::string& chapter);

// The chapter (1 to 6) a picker opened on a row with these level numbers
// shows first; 0 when the row names none of the six.
int ChapterOfRow(const std::string& partNo, const std::string& itemNo,
                 const std::string& sectionNo);

}  // namespace items
