#pragma once
// A program folder of its own for each test: a small resource catalogue and
// an enterprise library folder, and dorvek's main window loaded over it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/paths.h"
#include "platform/scripted_host.h"
#include "platform/textfile.h"
#include "quotabuilder/frmdorvek.h"

inline const std::vector<std::string> kTestCatalogue = {
    "代号,名称及规格,单位,预算价格",
    "1,人工,工日,50",
    "6,汽油,kg,8.5",
    "41,电,度,0.8",
    "101,水泥,t,300",
    "165,柴油,kg,7.2",
    "186,重油,kg,4",
    "203,中砂,m3,60",
    "278,煤,t,600",
    "279,木柴,kg,0.5",
    "400,养路费,元,1",
    "401,车船税,元,1",
    "1001,挖掘机 1m3,台班,850",
};

class DorvekFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    home_ = std::filesystem::temp_directory_path() /
            ("dorvek_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(home_);
    std::filesystem::create_directories(home_ / "sysdata" / "qydesj");
    Write("sysdata\\dhsjz\\dhmc.dpp", kTestCatalogue);
  }
  void TearDown() override {
    main_.reset();
    std::filesystem::remove_all(home_);
  }

  // Makes and loads the main window over the folder as it stands.
  frmdorvek& Start() {
    main_ = std::make_unique<frmdorvek>(host_, home_);
    host_.Load(*main_);
    return *main_;
  }

  // 打开 on every page, over an empty library where it has no files: only
  // an opened page is saved.
  void OpenAll(frmdorvek& w) {
    for (const char* file :
         {"qydeglj.dpp", "qydemc.dpp", "qydesm.dpp", "qydesj.dpp", "qydezh.dpp"}) {
      const auto path = home_ / "sysdata" / "qydesj" / file;
      if (!std::filesystem::exists(path)) {
        ASSERT_TRUE(textfile::WriteFile(path, {}));
      }
    }
    for (int page = 0; page < 3; ++page) {
      w.SSTab1.SetTab(page);
      w.subdkwj();
      ASSERT_TRUE(w.PageOpened(page)) << page;
    }
  }

  std::filesystem::path PathOf(std::string_view relative) const {
    return platform::JoinRelative(home_, relative);
  }
  void Write(std::string_view relative, const std::vector<std::string>& lines) {
    const auto path = PathOf(relative);
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(textfile::WriteFile(path, lines)) << path;
  }
  std::vector<std::string> Read(std::string_view relative) const {
    std::vector<std::string> lines;
    EXPECT_TRUE(textfile::ReadFile(PathOf(relative), lines)) << relative;
    return lines;
  }
  std::string Bytes(std::string_view relative) const {
    std::string bytes;
    EXPECT_TRUE(textfile::ReadBytes(PathOf(relative), bytes)) << relative;
    return bytes;
  }
  // Fills a row of a grid from column 1 on.
  static void SetRow(ui::Grid& g, int r, const std::vector<std::string>& cells) {
    if (g.Rows() <= r) g.SetRows(r + 1);
    for (size_t c = 0; c < cells.size(); ++c) g.SetTextMatrix(r, static_cast<int>(c) + 1, cells[c]);
  }

  ui::ScriptedHost host_;
  std::unique_ptr<frmdorvek> main_;
  std::filesystem::path home_;
};
