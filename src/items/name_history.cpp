#include "items/name_history.h"

#include <utility>

#include "platform/textfile.h"
#include "platform/vb.h"

namespace items {

namespace {

constexpr const char* kHeaders[] = {"[编制人]", "[审核人]", "[编制单位]"};
constexpr std::size_t kRead = 19;
constexpr std::size_t kKept = 20;

int SectionOf(const std::string& trimmed) {
  for (int s = 0; s < 3; ++s)
    if (trimmed == kHeaders[s]) return s;
  return -1;
}

// Where reading stops: at the first mark after the unit section began. The
// file's own marks are never names: the merge copies such a line and all
// after it again, so a list holding one would grow at every OK.
std::size_t ReadEnd(const std::vector<std::string>& lines) {
  int current = -1;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string t = vb::Trim(lines[i]);
    if (const int s = SectionOf(t); s >= 0) {
      current = s;
    } else if (t.starts_with("{")) {
      if (current == 2) return i;
      current = -1;
    }
  }
  return lines.size();
}

}  // namespace

std::string StoredName(std::string_view name) {
  // The window offers the names joined by "|".
  std::string stored = vb::Replace(vb::Trim(name), "|", "｜");
  if (SectionOf(stored) >= 0)
    stored.replace(0, 1, "［");
  else if (stored.starts_with("{"))
    stored.replace(0, 1, "｛");
  return stored;
}

std::vector<std::string> EmptyNameHistory() {
  return {"{工程属性}", kHeaders[0], kHeaders[1], kHeaders[2], "{999 结束}"};
}

NameLists ReadNameHistory(const std::vector<std::string>& lines) {
  NameLists lists;
  int current = -1;
  const std::size_t end = ReadEnd(lines);
  for (std::size_t i = 0; i < end; ++i) {
    const std::string t = vb::Trim(lines[i]);
    if (const int s = SectionOf(t); s >= 0) {
      current = s;
      continue;
    }
    // A mark ends its section: the merge copies the lines after it as
    // they stand, so a name read there would come back twice.
    if (t.starts_with("{")) {
      current = -1;
      continue;
    }
    if (current >= 0 && lists[current].size() < kRead) lists[current].push_back(t);
  }
  return lists;
}

std::vector<std::string> MergeNameHistory(const std::vector<std::string>& lines,
                                          const std::array<std::string, 3>& newNames,
                                          const NameLists& loaded) {
  // A file that lacks a section (emptied or foreign), or has it only past
  // the end of reading, would never offer a name of it: it is rebuilt
  // whole, with the names it did hold.
  bool whole[3] = {};
  const std::size_t end = ReadEnd(lines);
  for (std::size_t i = 0; i < end; ++i)
    if (const int s = SectionOf(vb::Trim(lines[i])); s >= 0) whole[s] = true;
  if (!(whole[0] && whole[1] && whole[2]))
    return MergeNameHistory(EmptyNameHistory(), newNames, loaded);
  std::string text;
  bool skipping = false;
  // The names read go under the first header of their section; one met
  // again keeps none, or every rewrite would copy them once more.
  bool written[3] = {};
  for (const std::string& line : lines) {
    const std::string t = vb::Trim(line);
    if (const int s = SectionOf(t); s >= 0) {
      text += "\r\n" + t;
      skipping = true;
      if (std::exchange(written[s], true)) continue;
      const std::string fresh = StoredName(newNames[s]);
      std::size_t kept = 0;
      if (!fresh.empty()) {
        text += "\r\n" + fresh;
        ++kept;
      }
      for (const std::string& read : loaded[s]) {
        if (kept >= kKept) break;
        const std::string name = StoredName(read);
        if (name.empty() || name == fresh) continue;
        text += "\r\n" + name;
        ++kept;
      }
      continue;
    }
    if (skipping) {
      if (!t.starts_with("{")) continue;
      skipping = false;
    }
    if (vb::Trim(text).empty())
      text += line;
    else
      text += "\r\n" + line;
  }
  // The file ends its last line; without that an empty last line would be
  // lost at every rewrite.
  return textfile::SplitLines(text + "\r\n");
}

std::string NameList(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) {
    if (vb::Trim(name).empty()) break;
    list += "|" + vb::Trim(name);
  }
  return list;
}

}  // namespace items
