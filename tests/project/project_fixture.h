#pragma once
// A library fixture with a main window, the project and example folders and
// the display defaults the program starts with.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "../quota/library_fixture.h"
#include "common/app.h"
#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "platform/grid.h"

class ProjectFixture : public LibraryFixture {
 protected:
  void SetUp() override {
    LibraryFixture::SetUp();
    std::filesystem::create_directories(home_ / "项目文件夹");
    std::filesystem::create_directories(home_ / "示例文件夹");
    ApplyStartupDefaults(app_->pub);
    // Distinct values, so that a test sees which level a row was given.
    auto& p = app_->pub;
    p.LevelAlign1 = 7;
    p.LevelAlign2 = 4;
    p.LevelAlign3 = 1;
    p.LevelAlign4 = 0;
    p.RowHeightSetting = 300;
    Write("sysdata\\bchde\\bcdecl.dpp", {});
    Write("sysdata\\bchde\\bcdemc.dpp", {});
    Write("sysdata\\dhsjz\\wjlb.dtp", {});
    // The pickers that the add commands open read these.
    for (const char* catalogue : {"xmjtdzl", "xmjdlfy", "xmjsbaz"})
      Write(std::string("sysdata\\dhsjz\\") + catalogue + ".dpp", {"1000000 项", "1010000 目"});
    Write("sysdata\\dhsjz\\gnbfb3.dpp", {"第一章  建筑工程", "101 土方开挖 m3"});
    // Settings of its own: what a test's command remembers stays with it.
    main().Settings = platform::SettingsStore(home_ / "config");
    // The file tree, by the main window's own load stages.
    main().BuildNewFileBranch();
    main().BuildExampleBranch();
    main().BuildProjectFolderBranch();
    // The built windows open for the requests these tests read; nobody uses them here.
    host_.OnModal("frmgcxm", [](ui::Form&) {});
    host_.OnModal("frmbcde", [](ui::Form&) {});
    host_.OnModal("frmdetz", [](ui::Form&) {});
    for (const char* window : {"frmfljs", "frmgczy", "frmbxf"}) host_.OnModal(window, [](ui::Form&) {});
    host_.OnModal("frmqtfy", [](ui::Form&) {});
    for (const char* window : {"frmdkdemk", "frmbjdemk"}) host_.OnModal(window, [](ui::Form&) {});
    host_.OnModal("frmdywj", [](ui::Form&) {});
    for (const char* window : {"frmzjtz", "frmfenxq", "frmfcxm", "frmbjjd"})
      host_.OnModal(window, [](ui::Form&) {});
    for (const char* picker : {"frmxmjm", "frmgclqd"}) host_.OnModal(picker, [](ui::Form&) {});
  }

  App& app() { return *app_; }
  frmzhuct& main() { return app_->Frmzhuct(); }
  ui::Grid& sheet() { return app_->MainSheet(); }
  std::string Cell(int r, int c) { return sheet().TextMatrix(r, c); }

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
};
