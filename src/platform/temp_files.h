#pragma once
// Names of the temporary files that atomic writes leave beside their target
// while they work, and the clean-up of those that an ended process left.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace textfile {

// ".qelmo-<pid>-<n>.tmp" for the running process.
std::string TempFileName(long pid, unsigned n);
// The process that made a file of that name, if it is one.
std::optional<long> TempFileOwner(std::string_view fileName);

// Whether a process of that id runs (on this machine, for any user).
bool ProcessRunning(long pid);

// Removes the temporary files in `folder` whose process no longer runs and
// that nobody has written to for ten minutes: what a save that was
// interrupted (a crash, a power cut) left behind. Files of running
// processes, this one included, are left alone. Returns how many were
// removed; failures are passed over.
std::size_t RemoveStaleTempFiles(const std::filesystem::path& folder);

}  // namespace textfile
