#pragma once
// A program folder of its own for each test, with library files written as
// the program keeps them (GBK, CR LF), and an App whose libraries live there.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/app.h"
#include "platform/scripted_host.h"
#include "platform/textfile.h"
#include "quota/library_cache.h"

class LibraryFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    // The process id keeps tests of two builds running at once apart.
    home_ = std::filesystem::temp_directory_path() /
            ("qelmo_lib_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(home_);
    std::filesystem::create_directories(home_);
    app_ = std::make_unique<App>(host_);
    app_->Libraries().SetFolder(home_);
  }
  void TearDown() override {
    app_.reset();
    std::filesystem::remove_all(home_);
  }

  std::filesystem::path PathOf(std::string_view relative) const {
    return app_->Libraries().PathOf(relative);
  }
  void Write(std::string_view relative, const std::vector<std::string>& lines) {
    const auto path = PathOf(relative);
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(textfile::WriteFile(path, lines)) << path;
  }
  std::vector<std::string> Read(std::string_view relative) const {
    std::vector<std::string> lines;
    EXPECT_TRUE(textfile::ReadFile(PathOf(relative), lines));
    return lines;
  }
  std::string Bytes(std::string_view relative) const {
    std::string bytes;
    EXPECT_TRUE(textfile::ReadBytes(PathOf(relative), bytes));
    return bytes;
  }

  ui::ScriptedHost host_;
  std::unique_ptr<App> app_;
  std::filesystem::path home_;
};
