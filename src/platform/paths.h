#pragma once
// The program folder: the folder that holds sysdata/ and the files that lie
// "beside the program". It is QELMO_HOME when set, else the executable's
// folder when it is writable, else the user's data folder, seeded from the
// shipped files beside the executable on first start.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace platform {

// What the choice depends on; empty texts stand for unset variables.
struct ProgramFolderInputs {
  std::string qelmoHome;  // QELMO_HOME
  std::filesystem::path exeFolder;
  bool exeFolderWritable = false;
  std::string xdgDataHome;  // XDG_DATA_HOME
  std::string home;         // the user's home folder
};

struct ProgramFolderChoice {
  std::filesystem::path folder;
  Result seeded;  // failed when the user's data folder could not be filled
};

// Chooses the program folder and seeds the data folder when that is chosen.
ProgramFolderChoice ResolveProgramFolder(const ProgramFolderInputs& inputs);

// The program folder for this process. QELMO_HOME is read on every call;
// the rest is worked out once.
std::filesystem::path ProgramPath();

// A file or folder below the program folder, given as the program writes
// it ("sysdata\dhsjz\dhmc.dpp"): "\" and "/" both separate names.
std::filesystem::path ProgramFile(std::string_view relative);
std::filesystem::path JoinRelative(const std::filesystem::path& folder, std::string_view relative);

// The folder of the running executable.
std::filesystem::path ExecutableFolder();
// Whether files can be created in the folder (tried, not guessed from modes).
bool IsWritableFolder(const std::filesystem::path& folder);
// The user's home folder: $HOME, else the password database.
std::string UserHome();

}  // namespace platform
