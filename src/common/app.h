#pragma once
// One running program: its host, its shared state and its windows. Nothing
// is a mutable global, so each test builds a fresh App.

#include <memory>

#include "common/modpubvar.h"
#include "platform/host.h"

namespace ui {
class Grid;
}
namespace quota {
class QuotaLibraries;
}

class App {
 public:
  explicit App(ui::Host& host);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  ui::Host& host;
  ModPubVar pub;

  // The project sheet (the main window's grid); the main window adopts it.
  ui::Grid& MainSheet() { return *mainSheet_; }

  // The library files as read and indexed, made on first use.
  quota::QuotaLibraries& Libraries();

 private:
  std::unique_ptr<ui::Grid> mainSheet_;
  std::unique_ptr<quota::QuotaLibraries> libraries_;
};
