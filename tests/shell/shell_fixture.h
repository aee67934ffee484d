#pragma once
// A program folder, a settings store and a data folder of the test's own,
// with the shipped library copied in, and an App whose main window uses them.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "common/app.h"
#include "common/frmzhuct.h"
#include "platform/scripted_host.h"
#include "platform/textfile.h"
#include "quota/library_cache.h"

class ShellFixture : public ::testing::Test {
 public:
  void SetUp() override {
    root = std::filesystem::temp_directory_path() /
           ("qelmo_shell_" + std::to_string(std::random_device{}()));
    home = root / "home";
    std::filesystem::create_directories(home);
    std::filesystem::copy(std::filesystem::path(QELMO_BUILT_HOME) / "sysdata", home / "sysdata",
                          std::filesystem::copy_options::recursive);
    host.ClearRecords();
    app = std::make_unique<App>(host);
    app->Libraries().SetFolder(home);
    main().Settings = platform::SettingsStore(root / "config");
    // The built windows open for the requests these tests read; nobody uses them here.
    host.OnModal("frmgcxm", [](ui::Form&) {});
    host.OnModal("frmbcde", [](ui::Form&) {});
    host.OnModal("frmdetz", [](ui::Form&) {});
    host.OnModal("frmqtfy", [](ui::Form&) {});
    for (const char* window : {"frmdkdemk", "frmbjdemk"}) host.OnModal(window, [](ui::Form&) {});
  }
  void TearDown() override {
    app.reset();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  frmzhuct& main() { return app->Frmzhuct(); }
  std::string Get(const char* section, const char* key) {
    return main().Settings.GetSetting("qelmo", section, key, "<none>");
  }
  void Put(const char* section, const char* key, const char* value) {
    ASSERT_TRUE(main().Settings.SaveSetting("qelmo", section, key, value));
  }
  std::string Bytes(const std::filesystem::path& p) {
    std::string b;
    EXPECT_TRUE(textfile::ReadBytes(p, b));
    return b;
  }
  // Loads the main window as the splash does, through the host.
  void LoadMain() { host.Load(main()); }

  std::filesystem::path root, home;
  ui::ScriptedHost host;
  std::unique_ptr<App> app;
};
