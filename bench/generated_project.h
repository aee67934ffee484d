#pragma once
// Projects the benchmarks generate from the shipped demonstration library:
// a program of its own on a scripted host, and quota rows that cycle through
// the budget library's quotas with varied quantities.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "common/modpubvar.h"
#include "platform/grid.h"
#include "platform/scripted_host.h"
#include "platform/vb.h"
#include "project/resource_catalogue.h"
#include "quota/library_cache.h"
#include "quota/quota_library.h"

struct GeneratedProject {
  ui::ScriptedHost host;
  std::unique_ptr<App> app;
};

// An empty project on the libraries of the program folder `home`, with the
// program's start-up settings.
inline std::unique_ptr<GeneratedProject> NewProject(const std::filesystem::path& home) {
  auto project = std::make_unique<GeneratedProject>();
  project->app = std::make_unique<App>(project->host);
  App& app = *project->app;
  app.Libraries().SetFolder(home);
  Drglj(app);
  ResetProjectVariables(app.pub);
  ApplyStartupDefaults(app.pub);
  return project;
}

// The quota numbers of the budget library, in its order.
inline std::vector<std::string> BudgetQuotaNumbers(App& app) {
  std::vector<std::string> numbers;
  const quota::IndexedFile* data = nullptr;
  app.Libraries().Open(quota::Info(quota::Library::Budget).dataFile, data);
  for (const auto& line : data->Lines())
    if (vb::Val(line) > 10000) numbers.push_back(vb::CStr(vb::Val(line)));
  return numbers;
}

// Sheet row `r` as the `i`th generated quota row.
inline void WriteQuotaRow(ui::Grid& g, int r, const std::vector<std::string>& numbers, int i) {
  g.SetTextMatrix(r, MainSheet::Name, "  定额");
  g.SetTextMatrix(r, MainSheet::QuotaNo, numbers[static_cast<size_t>(i) % numbers.size()]);
  g.SetTextMatrix(r, MainSheet::Quantity, std::to_string(1 + i % 17) + ".5");
  g.SetTextMatrix(r, MainSheet::FeeCategory, "1  土方工程");
  g.SetTextMatrix(r, MainSheet::QuotaSource, "预算");
  g.SetTextMatrix(r, MainSheet::QuotaQuantity, "100");
}
