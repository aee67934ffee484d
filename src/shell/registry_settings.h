#pragma once
// The per-user settings of the main program (window placement, project kind,
// working options, display colours) and the desktop's file association.

#include <filesystem>
#include <string>

#include "platform/result.h"
#include "platform/settings.h"

struct ModPubVar;

namespace shell {

// Conversions as the settings are read: a text that is not a number fails
// with vb::RuntimeError.
int16_t SettingInt16(const std::string& text);
int32_t SettingInt32(const std::string& text);
double SettingDouble(const std::string& text);
bool SettingBool(const std::string& text);

// The readers below take a stored value that cannot be read as missing: its
// default stands.

// Colours, alignments and the compact mix codes.
void ReadDisplaySettings(const platform::SettingsStore& store, ModPubVar& pub);

struct WindowPlacement {
  double top = 0, height = 0, left = 0, width = 0;
  bool maximised = true;
};
WindowPlacement ReadWindowPlacement(const platform::SettingsStore& store);

struct Environment {
  int16_t adjustTab0 = 0, adjustTab1 = 0;
  int32_t fixedCols = 0;
  int32_t fixedGridLines = 1;
  bool sequentialNumbers = false;
  bool inputMethod = true;
  double autosaveMinutes = 0;
  int16_t hideQuotaSearch = 0;
};
Environment ReadEnvironment(const platform::SettingsStore& store);

struct StartKind {
  int16_t projectKind = 3, projectSubKind = 88, newProjectKind = 88;
};
// The kind of the new empty project that follows the last one used.
StartKind StartKindFrom(int16_t storedKind, int16_t storedSubKind);
StartKind ReadStartKind(const platform::SettingsStore& store);

// Everything the exit steps write, in their order.
struct SavedState {
  WindowPlacement placement;
  int16_t projectKind = 0, projectSubKind = 0;
  std::string projectFilePath;
  Environment environment;
};
platform::Result SaveAllSettings(const platform::SettingsStore& store, const SavedState& state,
                                 const ModPubVar& pub);

// The *.qel type and a desktop entry that opens it with this program,
// under `dataHome` (the user's data folder). Written only when missing or
// pointing at another program, so a start costs nothing when all is in place.
struct AssociationFiles {
  std::filesystem::path mimeXml;
  std::filesystem::path desktopEntry;
};
AssociationFiles AssociationPaths(const std::filesystem::path& dataHome);
// The desktop entry's Exec value for a program path, quoted as the
// desktop-entry rules require.
std::string DesktopExecValue(const std::filesystem::path& program);
std::string DesktopEntryText(const std::filesystem::path& program);
std::string MimeTypeXmlText();
// Returns whether files were written.
platform::Result RegisterFileAssociation(const std::filesystem::path& dataHome,
                                         const std::filesystem::path& program, bool& wrote);
// $XDG_DATA_HOME, else ~/.local/share.
std::filesystem::path UserDataHome();

}  // namespace shell
