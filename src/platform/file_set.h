#pragma once
// A set of line files in one folder that is replaced as one (a library whose
// files name each other's entries): a kill or a power cut at any instant
// leaves the whole old set or the whole new set, never a mix.
//
// The new files are written beside their targets as "<name>.new"; a journal
// in the folder says which set is being replaced and, once every new file is
// on disk, that the new set holds. Whoever reads the set first finishes or
// undoes what an interrupted replacement left (RecoverFileSet). Writers and
// recoveries of one folder take turns through a lock on the folder.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/result.h"

namespace textfile {

// The journal's name in the set's folder.
inline constexpr const char* kFileSetJournal = ".qelmo-set-journal";

struct SetFile {
  std::filesystem::path path;
  std::vector<std::string> lines;
};

// The steps of a replacement, for tests that fail one of them (the callback
// returns true) or end the process at one (the callback throws).
enum class SetStep { Journal, Write, Sync, Rename, SyncFolder, Unlink };
using SetFault = std::function<bool(SetStep, const std::filesystem::path&)>;

// Replaces the files (all in one folder) together. On failure the old set
// stays, or, when the failure came after the new set was complete, the new
// set is finished by the next recovery; the message names the file.
platform::Result ReplaceFileSet(const std::vector<SetFile>& files, const SetFault& fault = {});

// Finishes or undoes a replacement that was interrupted in `folder`. Every
// reader of a set calls it before it reads; without a journal it costs one
// status call.
void RecoverFileSet(const std::filesystem::path& folder, const SetFault& fault = {});

}  // namespace textfile
