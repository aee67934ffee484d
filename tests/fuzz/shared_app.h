#pragma once
// One program of this process for the readers that split their lines in the
// shared line fields or look at the resource tables: made at the first call
// over the shipped library, with the shipped catalogue loaded, and used by
// every input. A reader leaves only the line fields and what its target
// resets behind, so an input found replays alone.

#include <string>

#include "common/app.h"
#include "common/modpubvar.h"
#include "fuzz_support.h"
#include "platform/scripted_host.h"
#include "project/resource_catalogue.h"
#include "quota/library_cache.h"

#ifndef QELMO_FUZZ_DATA
#error "QELMO_FUZZ_DATA names the build's converted data folder"
#endif

namespace fuzz {

inline ui::ScriptedHost& SharedHost() {
  static ui::ScriptedHost host;
  return host;
}

inline App& SharedApp() {
  static App* const app = [] {
    static App a(SharedHost());
    ApplyStartupDefaults(a.pub);
    ResetProjectVariables(a.pub);
    a.Libraries().SetFolder(QELMO_FUZZ_DATA);
    Check(Drglj(a), "the shipped catalogue does not load");
    return &a;
  }();
  SharedHost().ClearRecords();
  return *app;
}

// The messages the shared program showed since the input began, one a line.
inline std::string SharedMessages() {
  std::string all;
  for (const auto& m : SharedHost().Messages()) all += m.title + ": " + m.prompt + "\n";
  return all;
}

}  // namespace fuzz
