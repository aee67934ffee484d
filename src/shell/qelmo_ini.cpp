#include "shell/qelmo_ini.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/textfile.h"
#include "platform/vb.h"

namespace shell {

namespace {

// The counter as the program has always written it. Past 15 significant
// digits (a count beyond 10^15, a long fraction) that text reads back as
// another number, or as none near the largest double, and the count would
// change or start again at 0: such a count gets the digits it needs, its
// exponent written as VB writes one.
std::string CountText(double count) {
  std::string text = vb::CStr(count);
  if (vb::Val(text) == count) return text;
  std::array<char, 32> buf{};
  const auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), count);
  (void)ec;  // room for any double
  text.assign(buf.data(), end);
  for (char& c : text)
    if (c == 'e') c = 'E';
  return text;
}

}  // namespace

std::filesystem::path QelmoIniPath(const std::filesystem::path& programFolder) {
  return programFolder / "qelmo.ini";
}

const std::vector<std::string>& BuiltInSchemeLines() {
  static const std::vector<std::string> lines{
      "默认方案, 12582912, 32768, 16512, 8421376,-2147483643, 14737632, 14737632, 345, "
      "300,宋体, 9,False,False,宋体, 9,False,False,False,True,1,1,1,1",
      "灰色方案, 12582912, 32768, 16512, 13369446, 15987699, 15461355, 9145227, 345, "
      "300,宋体, 9,True,False,宋体, 9,False,False,True,False,1,1,1,7",
      "轻盈方案, 13238272, 27136, 94, 13369446, 16382457, 15461355, 12763842,360, "
      "300,新宋体, 9,True,False,宋体, 9,False,False,True,False,4,7,7,1",
  };
  return lines;
}

std::string FavouriteFolder(const std::string& line) {
  // Blanks, the number's digits and ")": "01)…" and " 2)…" keep their paths.
  size_t at = line.find_first_not_of(' ');
  if (at == std::string::npos) return {};
  const size_t digits = line.find_first_not_of("0123456789", at);
  if (digits == at || digits == std::string::npos || line[digits] != ')') return {};
  return vb::Trim(line.substr(digits + 1));
}

void SplitParameterLine(const std::string& line, std::string& key, std::string& value) {
  long wide = vb::InStr(line, "＝");
  long narrow = vb::InStr(line, "=");
  long at = wide == 0 ? narrow : (narrow == 0 ? wide : std::min(wide, narrow));
  if (at == 0) {
    key.clear();
    value.clear();
    return;
  }
  key = vb::Left(line, at - 1);
  value = vb::Mid(line, at + 1);
}

platform::Result ReadAtStart(const std::filesystem::path& path, IniAtStart& out) {
  out = IniAtStart{};
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    out.created = true;
    return textfile::WriteFile(path, BuiltInSchemeLines());
  }
  std::vector<std::string> lines;
  platform::Result r = textfile::ReadFile(path, lines);
  if (!r) return r;
  ReadIniLines(lines, out);
  return platform::Result::Ok();
}

void ReadIniLines(const std::vector<std::string>& lines, IniAtStart& out) {
  out = IniAtStart{};
  std::error_code ec;
  enum { Schemes, Favourites, Parameters } part = Schemes;
  for (const std::string& line : lines) {
    std::string trimmed = vb::Trim(line);
    if (trimmed == kFavouritesHeader) {
      part = Favourites;
      continue;
    }
    if (trimmed == kParametersHeader) {
      part = Parameters;
      continue;
    }
    if (part == Favourites) {
      std::string folder = FavouriteFolder(line);
      if (!folder.empty() && std::filesystem::is_directory(folder, ec))
        out.favouriteFolders.push_back(folder);
    } else if (part == Parameters) {
      std::string key, value;
      SplitParameterLine(line, key, value);
      // A count that cannot be raised and written back is passed over.
      const double count = vb::Val(value);
      if (vb::Trim(key) == "Rjyxcs" && std::isfinite(count)) out.runCount = count;
    }
  }
}

platform::Result RewriteAtExit(const std::filesystem::path& path,
                               const std::vector<std::string>& favouriteEntries, double runCount) {
  std::vector<std::string> old;
  platform::Result r = textfile::ReadFile(path, old);
  if (!r) return r;
  return textfile::WriteFile(path, RewrittenIniLines(old, favouriteEntries, runCount));
}

std::vector<std::string> RewrittenIniLines(const std::vector<std::string>& old,
                                           const std::vector<std::string>& favouriteEntries,
                                           double runCount) {
  std::vector<std::string> lines;
  for (const std::string& line : old) {
    // The header as the start-up reader finds it, blanks and all: else the
    // old favourites stay above the new ones and come back twice.
    if (vb::Trim(line) == kFavouritesHeader) break;
    lines.push_back(line);
  }
  if (lines.empty()) lines.emplace_back();
  lines.emplace_back(kFavouritesHeader);
  for (const std::string& e : favouriteEntries) lines.push_back(vb::Trim(e));
  lines.emplace_back(kParametersHeader);
  lines.push_back("Rjyxcs=" + CountText(runCount));
  return lines;
}

}  // namespace shell
