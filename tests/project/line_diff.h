#pragma once
// The lines where two files differ, for a failure message.

#include <algorithm>
#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

inline std::string LineDiff(const std::vector<std::string>& want,
                            const std::vector<std::string>& got) {
  std::ostringstream out;
  const std::size_t n = std::max(want.size(), got.size());
  for (std::size_t i = 0; i < n; ++i) {
    const std::string* w = i < want.size() ? &want[i] : nullptr;
    const std::string* g = i < got.size() ? &got[i] : nullptr;
    if (w && g && *w == *g) continue;
    out << "line " << i + 1 << "\n  want: [" << (w ? *w : "<none>") << "]\n  got:  ["
        << (g ? *g : "<none>") << "]\n";
  }
  return out.str();
}
