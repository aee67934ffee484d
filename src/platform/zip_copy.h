// Copies a zip archive entry by entry, one entry's text edited on the way:
// the others go over as they were compressed.

#pragma once

#include <functional>
#include <string>

namespace platform {

// `edit` receives the named entry's text and may change it; an archive
// without that entry is copied as it is. False when either file could not be
// read or written.
bool CopyZipEditingEntry(const std::string& from, const std::string& to, const std::string& entry,
                         const std::function<void(std::string&)>& edit);

}  // namespace platform
