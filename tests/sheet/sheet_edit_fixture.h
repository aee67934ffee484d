#pragma once
// A new budget project whose program folder holds the name files of the
// shipped demonstration library, and a user who types into the sheet.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../project/project_fixture.h"
#include "platform/vb.h"

class SheetEditFixture : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    const std::filesystem::path built = std::filesystem::path(QELMO_BUILT_HOME) / "sysdata";
    for (const char* file :
         {"ysjzde/ysjzmc.dpp", "gsjzde/gsjzmc.dpp", "bchde/bcdemc.dpp", "qydesj/qydemc.dpp"}) {
      const auto to = home_ / "sysdata" / file;
      std::filesystem::create_directories(to.parent_path());
      std::filesystem::copy_file(built / file, to,
                                 std::filesystem::copy_options::overwrite_existing);
    }
    NewProject(1);
  }

  // A new project without the save prompt of the one before.
  void NewProject(int kind) {
    app().pub.ProjectModified = 0;
    ProjectFixture::NewProject(kind);
  }

  // A new empty row below `row` (a user row of the budget's first item by default).
  int NewRow(int row = 2) {
    sheet().SetRowCol(row, MainSheet::Name);
    const frmzhuct::InsertedRow added = main().Chrh();
    EXPECT_TRUE(added.inserted);
    return added.row;
  }

  // The user types `text` into the cell and commits it: Enter in the
  // quota-number column (which closes the look-up list first), elsewhere by
  // leaving the cell.
  void Type(int r, int c, const std::string& text) {
    sheet().SetRowCol(r, c);
    ASSERT_TRUE(sheet().BeginEdit());
    sheet().SetEditText(text);
    if (c == MainSheet::QuotaNo) {
      sheet().EditKeyDown(13, 0);
    } else {
      sheet().EndEdit(true);
    }
    ASSERT_FALSE(sheet().Editing());
  }

  // A row holding a quota found in the budget library.
  int QuotaRow(const std::string& number = "12003") {
    const int r = NewRow();
    Type(r, MainSheet::QuotaNo, number);
    EXPECT_EQ(Cell(r, MainSheet::QuotaSource), "预算") << number;
    host_.ClearRecords();
    app().pub.ProjectModified = 0;
    return r;
  }

  void Set(int r, int c, const std::string& text) { sheet().SetTextMatrix(r, c, text); }

  std::vector<std::string> Prompts() const { return host_.Prompts(); }

  static constexpr const char* kNotFound =
      "请检查需替换的定额号码，定额库中无法找到该定额号\r\n\r\n现在更改为替换前的定额号。";
};
