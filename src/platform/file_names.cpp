#include "platform/file_names.h"

#include <string_view>

namespace platform {

std::string WithDefaultExt(const std::string& path, const std::string& ext) {
  if (ext.empty() || path.empty()) return path;
  const size_t slash = path.find_last_of("/\\");
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  std::string result = path;
  while (result.size() > nameStart && result.back() == '.') result.pop_back();
  // A folder, or a name that was only dots, is no name to give a suffix.
  if (result.size() == nameStart) return path;
  const size_t dot = result.find('.', nameStart);
  if (dot != std::string::npos) return path;
  return result + "." + ext;
}

std::string FileNameOfTitle(const std::string& title, const std::string& fallback) {
  constexpr std::string_view kBanned = "/\\:*?\"<>|\r\n\t";
  std::string name;
  for (char ch : title) {
    if (kBanned.find(ch) != std::string_view::npos) ch = ' ';
    if (ch == ' ' && (name.empty() || name.back() == ' ')) continue;
    name += ch;
  }
  while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
  while (!name.empty() && (name.front() == '.' || name.front() == ' ')) name.erase(0, 1);
  return name.empty() ? fallback : name;
}

}  // namespace platform
