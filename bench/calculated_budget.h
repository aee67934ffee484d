#pragma once
// A realistic budget of 20 000 quota rows, opened in a program of the
// benchmark's own and calculated with F5 once, for the report builds.

#include <filesystem>
#include <memory>

#include "app/app.h"
#include "platform/scripted_host.h"
#include "realistic_budget.h"

struct CalculatedBudget {
  ui::ScriptedHost host;
  std::unique_ptr<App> app;
};

// Made in `folder` on the first call; with `catalogue` the resource
// catalogue is loaded first, as the program does at start.
inline CalculatedBudget& Calculated(const std::filesystem::path& folder, bool catalogue = false) {
  static CalculatedBudget b;
  if (b.app) return b;
  b.app = std::make_unique<App>(b.host);
  realistic::OpenCalculated(*b.app, b.host, folder, 20000, catalogue);
  return b;
}
