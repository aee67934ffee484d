// The settings files through the store and the start-up readers, for the
// wiring: every call reads or writes the file. The first byte chooses what
// the rest is:
//  0  a settings.ini as it lies on disk: it is read, every section found is
//     saved into a new store, which must read back the same; the start-up
//     readers of the main program's settings run over it;
//  1  a section, key and value (two length bytes, then the texts): saved and
//     read back exactly, without disturbing a setting saved before;
//  2  a qelmo.ini: read at start, rewritten at exit, read again the same.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/modpubvar.h"
#include "fuzz_support.h"
#include "qelmo_ini_round_trip.h"
#include "platform/settings.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "shell/qelmo_ini.h"
#include "shell/registry_settings.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kApp = "qelmo";

platform::SettingsStore Store(std::string_view name) {
  const fs::path folder = fuzz::ScratchFolder() / name;
  fs::remove_all(folder);
  return platform::SettingsStore(folder);
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

// The names of the sections a file holds, taken as the reader would.
std::vector<std::string> SectionNames(std::string_view text) {
  std::vector<std::string> names = {"Settings", "Environment", "ColorSet", "SheetSet"};
  for (const std::string& line : textfile::SplitLines(text)) {
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']')
      names.push_back(line.substr(1, line.size() - 2));
  }
  return names;
}

// The main program's start-up readers. A value that is not a number fails
// with vb::RuntimeError, which the start-up catches.
void StartUpReaders(const platform::SettingsStore& store) {
  try {
    auto pub = std::make_unique<ModPubVar>();  // too large for the stack
    shell::ReadDisplaySettings(store, *pub);
  } catch (const vb::RuntimeError&) {
  }
  try {
    shell::ReadWindowPlacement(store);
  } catch (const vb::RuntimeError&) {
  }
  try {
    shell::ReadEnvironment(store);
  } catch (const vb::RuntimeError&) {
  }
  try {
    shell::ReadStartKind(store);
  } catch (const vb::RuntimeError&) {
  }
}

void SettingsFile(std::string_view text) {
  const platform::SettingsStore read = Store("read");
  fuzz::WriteFile(read.FileOf(kApp), text);
  const platform::SettingsStore copy = Store("copy");
  for (const std::string& section : SectionNames(text)) {
    const auto entries = read.GetAllSettings(kApp, section);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      for (std::size_t j = 0; j < i; ++j) {
        fuzz::Check(!SameName(entries[i].first, entries[j].first), "a key read twice",
                    entries[i].first);
      }
      fuzz::Check(read.GetSetting(kApp, section, entries[i].first) == entries[i].second,
                  "GetSetting differs from GetAllSettings", entries[i].first);
    }
    const auto before = copy.GetAllSettings(kApp, section);
    if (!before.empty()) continue;  // a name that reads as one seen before
    for (const auto& [key, value] : entries) {
      fuzz::Check(copy.SaveSetting(kApp, section, key, value).ok, "cannot save", key);
    }
    fuzz::Check(copy.GetAllSettings(kApp, section) == entries,
                "a section saved again reads back otherwise", section);
  }
  StartUpReaders(read);
}

void SaveAndRead(std::string_view input) {
  if (input.size() < 2) return;
  const std::size_t sectionLength = static_cast<unsigned char>(input[0]);
  const std::size_t keyLength = static_cast<unsigned char>(input[1]);
  input.remove_prefix(2);
  if (sectionLength + keyLength > input.size()) return;
  const std::string section(input.substr(0, sectionLength));
  const std::string key(input.substr(sectionLength, keyLength));
  const std::string value(input.substr(sectionLength + keyLength));
  const platform::SettingsStore store = Store("save");
  fuzz::Check(store.SaveSetting(kApp, "Settings", "Other", "before").ok, "cannot save");
  fuzz::Check(store.SaveSetting(kApp, section, key, value).ok, "cannot save");
  fuzz::Check(store.GetSetting(kApp, section, key, "<none>") == value,
              "a saved setting reads back otherwise", key);
  if (!SameName(section, "Settings") || !SameName(key, "Other")) {
    fuzz::Check(store.GetSetting(kApp, "Settings", "Other") == "before",
                "saving one setting changed another", key);
  }
  std::string file;
  textfile::ReadBytes(store.FileOf(kApp), file);
  fuzz::Check(file.find('\0') == std::string::npos, "a zero byte written", file);
}

void QelmoIni(std::string_view text) {
  const fs::path path = fuzz::ScratchFolder() / "qelmo.ini";
  fuzz::WriteFile(path, text);
  shell::IniAtStart first;
  if (!shell::ReadAtStart(path, first).ok) return;
  fuzz::Check(shell::RewriteAtExit(path, fuzz::FavouriteEntries(first), first.runCount + 1).ok,
              "cannot rewrite");
  shell::IniAtStart second;
  fuzz::Check(shell::ReadAtStart(path, second).ok, "a rewritten file does not read");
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
