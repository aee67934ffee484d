#include "platform/settings.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "platform/paths.h"
#include "platform/textfile.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

using Section = SettingsSection;
using Document = std::vector<Section>;

char AsciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return AsciiLower(x) == AsciiLower(y);
         });
}

// An application name becomes a folder name: keep it to one plain name.
bool ValidApp(std::string_view app) {
  return !app.empty() && app != "." && app != ".." &&
         app.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

// Length of the UTF-8 character at s[i], 0 when the bytes there are not one.
std::size_t Utf8Length(std::string_view s, std::size_t i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i);
  std::size_t n = c < 0x80           ? 1
                  : (c >> 5) == 0x6  ? 2
                  : (c >> 4) == 0xE  ? 3
                  : (c >> 3) == 0x1E ? 4
                                     : 0;
  if (n == 0 || i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  }
  return n;
}

void AppendHex(std::string& out, unsigned char c) {
  static const char digits[] = "0123456789ABCDEF";
  out += "\\x";
  out += digits[c >> 4];
  out += digits[c & 0xF];
}

// Escapes what would break a line of the file: the escape character, line
// ends and other control characters, and bytes that are not UTF-8. Names
// also escape the characters that mark sections, keys and comments.
std::string Escape(std::string_view text, bool name) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    std::size_t n = Utf8Length(text, i);
    if (n == 0) {
      AppendHex(out, c);
      ++i;
      continue;
    }
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c < 0x20 || c == 0x7F) {
      AppendHex(out, c);
    } else if (name && (c == '=' || c == '[' || c == ']' || c == ';' || c == '#')) {
      out += '\\';
      out += static_cast<char>(c);
    } else {
      out.append(text.substr(i, n));
    }
    i += n;
  }
  return out;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Reads escaped text from `pos` up to an unescaped `stop` (or the end);
// leaves `pos` on the stop character. A damaged escape reads as itself.
std::string Unescape(std::string_view line, std::size_t& pos, char stop) {
  std::string out;
  while (pos < line.size() && line[pos] != stop) {
    char c = line[pos];
    if (c != '\\' || pos + 1 == line.size()) {
      out += c;
      ++pos;
      continue;
    }
    char e = line[pos + 1];
    if (e == 'n') {
      out += '\n';
    } else if (e == 'r') {
      out += '\r';
    } else if (e == 'x' && pos + 3 < line.size() && HexValue(line[pos + 2]) >= 0 &&
               HexValue(line[pos + 3]) >= 0) {
      out += static_cast<char>(HexValue(line[pos + 2]) * 16 + HexValue(line[pos + 3]));
      pos += 2;
    } else {
      out += e;
    }
    pos += 2;
  }
  return out;
}

}  // namespace

std::vector<SettingsSection> ParseSettings(std::string_view text) {
  Document doc;
  // A file of zeros is what a crash during an old-style write leaves.
  if (text.find('\0') != std::string_view::npos) return doc;
  for (const std::string& line : textfile::SplitLines(text)) {
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    std::size_t pos = 0;
    if (line[0] == '[') {
      pos = 1;
      std::string name = Unescape(line, pos, ']');
      if (pos + 1 != line.size()) continue;  // not a section line
      doc.push_back(Section{std::move(name), {}});
      continue;
    }
    if (doc.empty()) continue;
    std::string key = Unescape(line, pos, '=');
    if (pos >= line.size()) continue;  // no "="
    ++pos;
    std::string value = Unescape(line, pos, '\n');
    auto& entries = doc.back().entries;
    auto same = [&](const SettingsStore::Entry& e) { return SameName(e.first, key); };
    auto it = std::find_if(entries.begin(), entries.end(), same);
    if (it != entries.end()) {
      it->second = std::move(value);  // the last one wins, as it would on rewrite
    } else {
      entries.emplace_back(std::move(key), std::move(value));
    }
  }
  return doc;
}

std::string FormatSettings(const std::vector<SettingsSection>& doc) {
  std::string text;
  for (const Section& section : doc) {
    if (section.entries.empty()) continue;
    text += '[' + Escape(section.name, true) + "]\n";
    for (const auto& [key, value] : section.entries) {
      text += Escape(key, true) + "=" + Escape(value, false) + "\n";
    }
    text += "\n";
  }
  return text;
}

namespace {

// A file that cannot be read reads as no settings, as a missing one does.
Document Load(const fs::path& file) {
  std::string text;
  if (!textfile::ReadBytes(file, text).ok) return {};
  return ParseSettings(text);
}

Result Store(const fs::path& file, const Document& doc) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  return textfile::WriteBytes(file, FormatSettings(doc));
}

Section* FindSection(Document& doc, std::string_view name) {
  auto it = std::find_if(doc.begin(), doc.end(),
                         [&](const Section& s) { return SameName(s.name, name); });
  return it == doc.end() ? nullptr : &*it;
}

Result BadApp(std::string_view app) {
  return Result::Fail("无效的应用程序名称：" + std::string(app));
}

}  // namespace

SettingsStore SettingsStore::ForUser() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  return SettingsStore(ConfigFolderFor(xdg ? xdg : "", UserHome()));
}

fs::path SettingsStore::FileOf(std::string_view app) const {
  return folder_ / fs::path(std::string(app)) / "settings.ini";
}

std::string SettingsStore::GetSetting(std::string_view app, std::string_view section,
                                      std::string_view key, std::string_view defaultValue) const {
  if (ValidApp(app)) {
    Document doc = Load(FileOf(app));
    if (Section* s = FindSection(doc, section)) {
      for (const auto& [k, v] : s->entries) {
        if (SameName(k, key)) return v;
      }
    }
  }
  return std::string(defaultValue);
}

Result SettingsStore::SaveSetting(std::string_view app, std::string_view section,
                                  std::string_view key, std::string_view value) const {
  if (!ValidApp(app)) return BadApp(app);
  const fs::path file = FileOf(app);
  Document doc = Load(file);
  Section* s = FindSection(doc, section);
  if (!s) s = &doc.emplace_back(Section{std::string(section), {}});
  for (auto& [k, v] : s->entries) {
    if (SameName(k, key)) {
      v = value;
      return Store(file, doc);
    }
  }
  s->entries.emplace_back(std::string(key), std::string(value));
  return Store(file, doc);
}

Result SettingsStore::DeleteSetting(std::string_view app, std::string_view section) const {
  if (!ValidApp(app)) return BadApp(app);
  const fs::path file = FileOf(app);
  Document doc = Load(file);
  auto removed = std::erase_if(doc, [&](const Section& s) { return SameName(s.name, section); });
  return removed ? Store(file, doc) : Result::Ok();
}

Result SettingsStore::DeleteSetting(std::string_view app, std::string_view section,
                                    std::string_view key) const {
  if (!ValidApp(app)) return BadApp(app);
  const fs::path file = FileOf(app);
  Document doc = Load(file);
  Section* s = FindSection(doc, section);
  if (!s) return Result::Ok();
  auto removed = std::erase_if(s->entries, [&](const Entry& e) { return SameName(e.first, key); });
  return removed ? Store(file, doc) : Result::Ok();
}

std::vector<SettingsStore::Entry> SettingsStore::GetAllSettings(std::string_view app,
                                                                std::string_view section) const {
  if (!ValidApp(app)) return {};
  Document doc = Load(FileOf(app));
  Section* s = FindSection(doc, section);
  return s ? std::move(s->entries) : std::vector<Entry>{};
}

fs::path ConfigFolderFor(std::string_view xdgConfigHome, std::string_view home) {
  fs::path xdg{std::string(xdgConfigHome)};
  if (!xdgConfigHome.empty() && xdg.is_absolute()) return xdg;
  return fs::path(std::string(home)) / ".config";
}

}  // namespace platform
