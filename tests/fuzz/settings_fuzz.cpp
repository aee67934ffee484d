// The settings files as their readers take them, in memory. The first byte
// chooses what the rest is:
//  0  a settings.ini: every section holds each key once (names compare
//     without regard to ASCII case), and what is written of it reads back
//     as the same sections;
//  1  a section, key and value (two length bytes, then the texts): written
//     after a setting of another section, both read back exactly, and the
//     text holds no zero byte;
//  2  a qelmo.ini: read at start, rewritten at exit, read again the same.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "qelmo_ini_round_trip.h"
#include "platform/settings.h"
#include "platform/textfile.h"
#include "shell/qelmo_ini.h"

namespace {

using Sections = std::vector<platform::SettingsSection>;

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

bool Same(const Sections& a, const Sections& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].name != b[i].name || a[i].entries != b[i].entries) return false;
  return true;
}

// What a write keeps: the sections with entries.
Sections Written(Sections sections) {
  std::erase_if(sections, [](const platform::SettingsSection& s) { return s.entries.empty(); });
  return sections;
}

void SettingsFile(std::string_view text) {
  const Sections read = platform::ParseSettings(text);
  for (const auto& section : read) {
    const auto& e = section.entries;
    for (size_t i = 0; i < e.size(); ++i)
      for (size_t j = 0; j < i; ++j)
        fuzz::Check(!SameName(e[i].first, e[j].first), "a key read twice", e[i].first);
  }
  const std::string written = platform::FormatSettings(read);
  fuzz::Check(written.find('\0') == std::string::npos, "a zero byte written");
  if (!Same(platform::ParseSettings(written), Written(read)))
    fuzz::Fail("written settings read back otherwise", written);
}

void SaveAndRead(std::string_view input) {
  if (input.size() < 2) return;
  const std::size_t sectionLength = static_cast<unsigned char>(input[0]);
  const std::size_t keyLength = static_cast<unsigned char>(input[1]);
  input.remove_prefix(2);
  if (sectionLength + keyLength > input.size()) return;
  platform::SettingsSection other{"Settings", {{"Other", "before"}}};
  platform::SettingsSection saved{std::string(input.substr(0, sectionLength)),
                                  {{std::string(input.substr(sectionLength, keyLength)),
                                    std::string(input.substr(sectionLength + keyLength))}}};
  if (SameName(saved.name, other.name)) other.name = "Other settings";
  const std::string written = platform::FormatSettings({other, saved});
  fuzz::Check(written.find('\0') == std::string::npos, "a zero byte written", written);
  if (!Same(platform::ParseSettings(written), {other, saved}))
    fuzz::Fail("a saved setting reads back otherwise", written);
}

void QelmoIni(std::string_view text) {
  const std::vector<std::string> lines = textfile::DecodeLines(text);
  shell::IniAtStart first;
  shell::ReadIniLines(lines, first);
  const std::vector<std::string> rewritten =
      shell::RewrittenIniLines(lines, fuzz::FavouriteEntries(first), first.runCount + 1);
  // Through the file's bytes, as the rewrite leaves them.
  shell::IniAtStart second;
  shell::ReadIniLines(textfile::DecodeLines(textfile::EncodeLines(rewritten)), second);
  fuzz::CheckReadAgain(first, second);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 3) {
    case 0:
      SettingsFile(rest);
      break;
    case 1:
      SaveAndRead(rest);
      break;
    default:
      QelmoIni(rest);
      break;
  }
  return 0;
}
