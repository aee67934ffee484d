#include "items/fee_rates.h"

#include "platform/grid.h"
#include "platform/vb.h"
#include "quota/number_text.h"

namespace items {

std::string ShortNumber(double v) {
  return vb::CStr(v);
}

std::string PlainNumber(double v) {
  return quota::GridNumberText(v);
}

std::string CellNumber(double v) {
  return v == 0 ? std::string() : PlainNumber(v);
}

std::string RateLine(const ui::Grid& g, int row) {
  std::string line;
  for (int c = 2; c <= 15; ++c) {
    if (c > 2) line += ",";
    line += ShortNumber(vb::Val(g.TextView(row, c)));
  }
  return line;
}

std::string CategoryLine(const ui::Grid& g, int row) {
  const std::string line = vb::Trim(g.TextMatrix(row, 1)) + "," + RateLine(g, row);
  // A name such as "{8001" would begin a scheme of its own; reading trims
  // the blank that keeps it a category.
  return IsSchemeHeader(line) ? " " + line : line;
}

std::string StoredCategoryName(int c, const std::string& name) {
  const std::string number = vb::CStr(c);
  // The project file keeps no blanks at the end of a name, nor does the name.
  const std::string shown = c <= 7 ? vb::Trim(name) : vb::RTrim(name);
  if (vb::Trim(shown).empty()) return number;
  std::string stored = number + (c >= 10 ? " " : "  ") + shown;
  // A name that begins with a number would join it ("1  2类" reads 12).
  if (vb::Val(stored) != c) stored = number + "] " + shown;
  return stored;
}

std::string ShownCategoryName(const std::string& stored) {
  if (vb::Val(stored) != 0) return vb::Trim(vb::Mid(stored, 4));
  return vb::Trim(stored);
}

bool NameBreaksLines(std::string_view name) {
  for (std::string_view bad : {",", "，", "|", "\r", "\n"})
    if (name.find(bad) != std::string_view::npos) return true;
  return false;
}

bool IsSchemeHeader(std::string_view line) {
  return line.starts_with("{") && vb::Val(vb::Mid(line, 2, 4)) > 8000;
}

std::vector<std::string> WithoutScheme(const std::vector<std::string>& lines,
                                       const std::string& header) {
  std::vector<std::string> kept;
  bool dropping = false;
  for (const std::string& line : lines) {
    if (dropping && IsSchemeHeader(line)) dropping = false;
    if (line == header) dropping = true;
    if (dropping) continue;
    if (kept.empty() && line.empty()) continue;
    kept.push_back(line);
  }
  return kept;
}

std::span<const std::string> SchemeSpan(const std::vector<std::string>& lines,
                                        const std::string& header) {
  std::size_t first = 0;
  while (first < lines.size() && lines[first] != header) ++first;
  if (first < lines.size()) ++first;
  std::size_t end = first;
  while (end < lines.size() && !IsSchemeHeader(lines[end])) ++end;
  return std::span<const std::string>(lines).subspan(first, end - first);
}

std::vector<std::string> SchemeLines(const std::vector<std::string>& lines,
                                     const std::string& header) {
  const std::span<const std::string> found = SchemeSpan(lines, header);
  return {found.begin(), found.end()};
}

double TimesCoefficient(double v, double k) {
  return vb::Int(v * k * 1000 + 0.5) / 1000;
}

}  // namespace items
