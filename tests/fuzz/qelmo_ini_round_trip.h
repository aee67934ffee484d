#pragma once
// The qelmo.ini round trip both settings targets check: the favourites read
// at start-up, written back at exit with the run count raised, read again.

#include <string>
#include <vector>

#include "fuzz_support.h"
#include "shell/qelmo_ini.h"

namespace fuzz {

// The favourites as the exit rewrite takes them: "1)folder", "2)folder"…
inline std::vector<std::string> FavouriteEntries(const shell::IniAtStart& read) {
  std::vector<std::string> entries;
  for (const std::string& folder : read.favouriteFolders)
    entries.push_back(std::to_string(entries.size() + 1) + ")" + folder);
  return entries;
}

// What the second start reads is what the first read, one run later.
inline void CheckReadAgain(const shell::IniAtStart& first, const shell::IniAtStart& second) {
  Check(second.favouriteFolders == first.favouriteFolders, "favourites changed");
  Check(second.runCount == first.runCount + 1, "run count changed");
}

}  // namespace fuzz
