#pragma once
// Naming the lines of a file that were not read.

#include <cstddef>
#include <string>
#include <vector>

namespace ui {

// "第3、7行" (the first ten, then how many in all).
inline std::string LineList(const std::vector<long>& lines) {
  std::string text = "第";
  for (std::size_t i = 0; i < lines.size() && i < 10; ++i)
    text += (i > 0 ? "、" : "") + std::to_string(lines[i]);
  text += "行";
  if (lines.size() > 10) text += "等" + std::to_string(lines.size()) + "行";
  return text;
}

}  // namespace ui
