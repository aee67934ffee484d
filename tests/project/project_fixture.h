#pragma once
// A program folder of its own for each test and a main window on a
// scripted host, with the display defaults the program starts with.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/app.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/scripted_host.h"
#include "platform/textfile.h"
#include "quota/library_cache.h"
#include "shell/frmzhuct.h"

class ProjectFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    home_ = std::filesystem::temp_directory_path() / ("qelmo_project_" + name);
    std::filesystem::remove_all(home_);
    std::filesystem::create_directories(home_ / "项目文件夹");
    std::filesystem::create_directories(home_ / "示例文件夹");
    app_ = std::make_unique<App>(host_);
    app_->Libraries().SetFolder(home_);
    ApplyStartupDefaults(app_->pub);
    // Distinct values, so that a test sees which level a row was given.
    auto& p = app_->pub;
    p.LevelAlign1 = 7;
    p.LevelAlign2 = 4;
    p.LevelAlign3 = 1;
    p.LevelAlign4 = 0;
    p.RowHeightSetting = 300;
    Write("sysdata\\bchde\\bcdecl.dpp", {});
    Write("sysdata\\dhsjz\\wjlb.dtp", {});
    // The file tree's folder nodes, as the main window's load makes them.
    main().TreeView1.Add("sgxmwjj", "项目文件夹");
    main().TreeView1.Add("sgslwjj", "示例文件夹");
  }
  void TearDown() override {
    app_.reset();
    std::filesystem::remove_all(home_);
  }

  App& app() { return *app_; }
  frmzhuct& main() { return app_->Frmzhuct(); }
  ui::Grid& sheet() { return app_->MainSheet(); }
  const std::string& Cell(int r, int c) { return sheet().TextMatrix(r, c); }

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

  // A new project of the kind (1, 3 or 88) through the new-project command.
  void NewProject(int kind) {
    app_->pub.NewProjectKind = static_cast<int16_t>(kind);
    main().Xjzjxm();
  }
  std::vector<std::string> RowIds() {
    std::vector<std::string> ids;
    for (int r = 1; r < sheet().Rows(); ++r) ids.push_back(Cell(r, MainSheet::RowId));
    return ids;
  }

  ui::ScriptedHost host_;
  std::unique_ptr<App> app_;
  std::filesystem::path home_;
};
