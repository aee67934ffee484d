#pragma once
// Per-user settings by application, section and key, as the program kept
// them in the registry. Each application has one UTF-8 INI file,
// <folder>/<app>/settings.ini, rewritten atomically on every change, so that
// another running copy of the program sees the change at once.

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/result.h"

namespace platform {

class SettingsStore {
 public:
  using Entry = std::pair<std::string, std::string>;

  // `folder` holds one sub-folder per application (the user's
  // configuration folder in normal use).
  explicit SettingsStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // The store in $XDG_CONFIG_HOME, else ~/.config.
  static SettingsStore ForUser();

  // Section and key names compare without regard to ASCII case, as the
  // registry did. Values are kept exactly.
  std::string GetSetting(std::string_view app, std::string_view section, std::string_view key,
                         std::string_view defaultValue = {}) const;
  Result SaveSetting(std::string_view app, std::string_view section, std::string_view key,
                     std::string_view value) const;
  // Deletes a whole section, or one key of it. Deleting what is not there
  // succeeds.
  Result DeleteSetting(std::string_view app, std::string_view section) const;
  Result DeleteSetting(std::string_view app, std::string_view section, std::string_view key) const;
  // The keys of a section with their values, in the order they were first saved.
  std::vector<Entry> GetAllSettings(std::string_view app, std::string_view section) const;

  // The file that holds an application's settings.
  std::filesystem::path FileOf(std::string_view app) const;
  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

// The text of a settings file as its sections, in file order, and back: what
// the store reads and writes. A key met twice in a section keeps its last
// value; a file holding a zero byte reads as empty; sections without
// entries are not written.
struct SettingsSection {
  std::string name;
  std::vector<SettingsStore::Entry> entries;
};
std::vector<SettingsSection> ParseSettings(std::string_view text);
std::string FormatSettings(const std::vector<SettingsSection>& sections);

// The user's configuration folder from the environment values given:
// xdgConfigHome when it is an absolute path, else <home>/.config.
std::filesystem::path ConfigFolderFor(std::string_view xdgConfigHome, std::string_view home);

}  // namespace platform
