#pragma once
// A shipped example project opened from a copy of the built program folder,
// with the windows of the analysis commands scripted by each test. Named
// apart from the report tests' AnalysisFixture: both link into one program.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../project/project_fixture.h"
#include "common/mainsheet.h"
#include "platform/vb.h"
#include "project/resource_catalogue.h"

class ExampleProjectFixture : public ProjectFixture {
 protected:
  void OpenExample(const char* file) {
    namespace fs = std::filesystem;
    fs::copy(fs::path(QELMO_BUILT_HOME) / "sysdata", home_ / "sysdata",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    ASSERT_TRUE(Drglj(app()));
    const fs::path path = home_ / "项目文件夹" / file;
    fs::copy_file(fs::path(QELMO_BUILT_HOME) / "示例文件夹" / file, path,
                  fs::copy_options::overwrite_existing);
    app().pub.ProjectFilePath = path.string();
    ASSERT_TRUE(main().Qddkwj());
  }
  int RowNamed(const std::string& name) {
    for (int r = 1; r < sheet().Rows(); ++r)
      if (vb::Trim(Cell(r, MainSheet::Name)) == name) return r;
    ADD_FAILURE() << "no row " << name;
    return 0;
  }
  // The amounts and unit prices of every row, as the sheet shows them.
  std::vector<std::string> Figures() {
    std::vector<std::string> out;
    for (int r = 1; r < sheet().Rows(); ++r)
      out.push_back(Cell(r, MainSheet::Amount) + "|" + Cell(r, MainSheet::UnitPrice));
    return out;
  }
};
