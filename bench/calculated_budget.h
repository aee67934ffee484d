#pragma once
// A realistic budget of 20 000 quota rows, opened in a program of the
// benchmark's own and calculated with F5 once, for the report builds.

#include <filesystem>
#include <memory>

#include "app/app.h"
#include "platform/scripted_host.h"
#include "platform/settings.h"
#include "program_home.h"
#include "project/resource_catalogue.h"
#include "quota/library_cache.h"
#include "realistic_budget.h"
#include "shell/frmzhuct.h"

struct CalculatedBudget {
  ui::ScriptedHost host;
  std::unique_ptr<App> app;
};

// Made in `folder` on the first call; with `catalogue` the resource
// catalogue is loaded first, as the program does at start.
inline CalculatedBudget& Calculated(const std::filesystem::path& folder, bool catalogue = false) {
  static CalculatedBudget b;
  if (b.app) return b;
  const std::filesystem::path home = ProgramHomeCopy(folder / "home");
  const std::filesystem::path path =
      realistic::Write(home / "示例文件夹" / "示例预算.qel", folder, 20000);
  b.app = std::make_unique<App>(b.host);
  App& app = *b.app;
  app.Libraries().SetFolder(home);
  ApplyStartupDefaults(app.pub);
  ResetProjectVariables(app.pub);
  if (catalogue) Drglj(app);
  frmzhuct& main = app.Frmzhuct();
  main.Settings = platform::SettingsStore(folder / "settings");
  b.host.QueueOpenFile(path.string());
  main.Subdkwj();
  main.gcjs.UserClick();
  return b;
}
