#pragma once
// A new, empty project as the program starts it, for the benchmarks.

#include <memory>

#include "common/app.h"
#include "platform/grid.h"
#include "platform/scripted_host.h"

inline std::unique_ptr<App> EmptyProject(ui::ScriptedHost& host) {
  auto app = std::make_unique<App>(host);
  ApplyStartupDefaults(app->pub);
  ResetProjectVariables(app->pub);
  app->MainSheet().SetRows(2);
  return app;
}
