#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/textfile.h"
#include "project_fixture.h"
#include "quota/quota_module.h"

namespace fs = std::filesystem;

namespace {

using namespace MainSheet;

class QuotaModules : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    app().pub.QuotaNameIndent = "  ";
    NewProject(1);
  }
  // Three quotas below 第一项 (row 2), then a section row.
  void QuotasUnderTheFirstItem() {
    const std::vector<std::vector<std::string>> rows = {
        {"10001", "  人工挖土方", "100", "m3", "预算"},
        {"10002", "  推土机推土", "1000", "m3", "预算"},
        {"20101", "  浆砌石", "100", "m3", "补充"},
    };
    sheet().SetRowCol(2, Name);
    for (const auto& cells : rows) {
      const int r = main().Chrh().row;
      sheet().SetTextMatrix(r, QuotaNo, cells[0]);
      sheet().SetTextMatrix(r, Name, cells[1]);
      sheet().SetTextMatrix(r, QuotaQuantity, cells[2]);
      sheet().SetTextMatrix(r, Unit, cells[3]);
      sheet().SetTextMatrix(r, QuotaSource, cells[4]);
      sheet().SetRowCol(r, Name);
    }
    const int section = main().Chrh().row;
    sheet().SetTextMatrix(section, SectionNo, "1");
    sheet().SetTextMatrix(section, Name, "小节");
  }
  std::string ModuleFile(const char* name) { return (home_ / name).string(); }
  void WriteModule(const std::string& path, const std::vector<std::string>& lines) {
    ASSERT_TRUE(textfile::WriteFile(path, lines));
  }
};

TEST_F(QuotaModules, SavesTheQuotasUnderTheRowAsCrLfLinesWithoutIndent) {
  QuotasUnderTheFirstItem();
  sheet().SetRowCol(2, Name);
  const std::string path = ModuleFile("土方.txt");
  host_.QueueSaveFile(path);
  main().gjlswlsmk();
  ASSERT_EQ(host_.FileDialogs().size(), 1u);
  EXPECT_EQ(host_.FileDialogs()[0].options.fileName, "土地平整工程.txt");
  EXPECT_EQ(host_.FileDialogs()[0].options.filter, "定额模块(*.txt)|*.txt|all files(*.*)|*.*");
  std::string bytes;
  ASSERT_TRUE(textfile::ReadBytes(path, bytes));
  EXPECT_EQ(textfile::DecodeLines(bytes), (std::vector<std::string>{"10001,人工挖土方,100,m3,预算",
                                                                    "10002,推土机推土,1000,m3,预算",
                                                                    "20101,浆砌石,100,m3,补充"}));
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  ASSERT_EQ(host_.Prompts(), std::vector<std::string>{"已保存为定额模块，可以随时调用。"});
  EXPECT_EQ(host_.Messages()[0].title, "信息提示");
}

// A module saved under a name typed without its extension is a .txt file,
// which the module list offers; one already there is asked about first.
TEST_F(QuotaModules, ANameTypedWithoutExtensionIsSavedAsAModuleTheListOffers) {
  QuotasUnderTheFirstItem();
  const fs::path folder = home_ / "sysdata" / "定额模块";
  fs::create_directories(folder);
  const struct {
    const char* typed;
    const char* saved;
    bool existing;  // answered No
  } cases[] = {{"斗渠衬砌", "斗渠衬砌.txt", false},
               {"C20.5 衬砌.txt", "C20.5 衬砌.txt", false},
               {"斗渠衬砌", "斗渠衬砌.txt", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    host_.ClearRecords();
    sheet().SetRowCol(2, Name);
    host_.QueueSaveFile((folder / c.typed).string());
    if (c.existing) host_.QueueAnswer(ui::MsgAnswer::No);
    main().gjlswlsmk();
    EXPECT_FALSE(fs::exists(folder / "斗渠衬砌"));
    const std::vector<std::string> listed = quota::ListQuotaModules(folder);
    EXPECT_NE(std::find(listed.begin(), listed.end(), c.saved), listed.end());
    if (c.existing) {
      EXPECT_EQ(host_.Prompts(), std::vector<std::string>{"该文件已经存在，覆盖它？"});
    } else {
      EXPECT_EQ(host_.Prompts(), std::vector<std::string>{"已保存为定额模块，可以随时调用。"});
      std::vector<quota::ModuleQuota> quotas;
      ASSERT_TRUE(quota::ReadQuotaModule(folder / c.saved, quotas));
      EXPECT_EQ(quotas.size(), 3u);
    }
  }
}

TEST_F(QuotaModules, SaveRefusesBeforeAskingForAFile) {
  struct Case {
    const char* what;
    int row;  // 0: the first quota row
    const char* message;
  };
  const std::vector<Case> cases = {
      {"a quota row", 0, nullptr},
      {"an item followed by an item", 7, "下一行没有定额，不能设置为定额模块。"},
      {"the last row", 28, nullptr},
      {"a row without level numbers", 1, nullptr},
      {"a quota name with a comma", 2, "第3行的定额含有逗号，不能设置为定额模块。"},
  };
  QuotasUnderTheFirstItem();
  sheet().SetTextMatrix(28, PartNo, "末");  // the last row, with a level number
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    host_.ClearRecords();
    if (std::string(k.what) == "a quota name with a comma")
      sheet().SetTextMatrix(3, Name, "  挖土，装车");
    sheet().SetRowCol(k.row ? k.row : 3, Name);
    main().gjlswlsmk();
    EXPECT_TRUE(host_.FileDialogs().empty());
    if (k.message) {
      ASSERT_EQ(host_.Prompts(), std::vector<std::string>{k.message});
      EXPECT_EQ(host_.Messages()[0].title, "问题提示");
    } else {
      EXPECT_TRUE(host_.Messages().empty());
    }
  }
}

TEST_F(QuotaModules, AnExistingModuleIsReplacedOnlyAfterYes) {
  QuotasUnderTheFirstItem();
  const std::string path = ModuleFile("旧.txt");
  for (auto answer : {ui::MsgAnswer::No, ui::MsgAnswer::Yes}) {
    WriteModule(path, {"old"});
    host_.ClearRecords();
    sheet().SetRowCol(2, Name);
    host_.QueueSaveFile(path);
    host_.QueueAnswer(answer);
    main().gjlswlsmk();
    std::vector<std::string> lines;
    ASSERT_TRUE(textfile::ReadFile(path, lines));
    EXPECT_EQ(lines.size(), answer == ui::MsgAnswer::Yes ? 3u : 1u);
    EXPECT_EQ(host_.Prompts()[0], "该文件已经存在，覆盖它？");
  }
  // A cancelled dialog writes nothing and says nothing.
  host_.ClearRecords();
  host_.QueueSaveFile(std::nullopt);
  main().gjlswlsmk();
  EXPECT_TRUE(host_.Messages().empty());
}

TEST_F(QuotaModules, InsertPutsTheQuotasBelowTheRowInFileOrder) {
  const std::string path = ModuleFile("m.txt");
  WriteModule(path, {"10001,人工挖土方,100,m3,预算", "", "10002，推土机推土,1000,m3,概算",
                     "20101,浆|砌石,100,m|3,补充|"});  // no "|" may stay in a cell
  for (bool emptyRow : {false, true}) {
    SCOPED_TRACE(emptyRow);
    app().pub.ProjectModified = 0;
    NewProject(1);
    int at = 2;  // 第一项 土地平整工程
    if (emptyRow) {
      sheet().SetRowCol(2, Name);
      at = main().Chrh().row;
    }
    const int rows = sheet().Rows();
    sheet().SetRowCol(at, Name);
    app().pub.CurrentRow = static_cast<int16_t>(at);
    main().ModulePath = path;
    main().subdkdemk();
    const int first = emptyRow ? at : at + 1;
    EXPECT_EQ(sheet().Rows(), rows + (emptyRow ? 2 : 3));
    const std::vector<std::vector<std::string>> expected = {
        {"10001", "  人工挖土方", "100", "m3", "预算"},
        {"10002", "  推土机推土", "1000", "m3", "概算"},
        {"20101", "  浆砌石", "100", "m3", "补充"}};
    for (int i = 0; i < 3; ++i) {
      const int r = first + i;
      EXPECT_EQ((std::vector<std::string>{Cell(r, QuotaNo), Cell(r, Name), Cell(r, QuotaQuantity),
                                          Cell(r, Unit), Cell(r, QuotaSource)}),
                expected[i]);
      EXPECT_EQ(sheet().CellForeColor(r, Remark), app().pub.LevelColour4);
    }
    EXPECT_EQ(Cell(first + 3, Name), "农田水利工程");
    EXPECT_EQ(main().ModulePath, "");
    EXPECT_EQ(app().pub.ProjectModified, 1);
    EXPECT_TRUE(host_.FileDialogs().empty());
  }
}

TEST_F(QuotaModules, InsertRefusalsLeaveTheSheetAlone) {
  struct Case {
    int row;
    bool asks;  // the dialog comes before the row insertion refuses
  };
  // Row 6 (total, 6) is refused outright; below row 1 (part heading, 1) the
  // row insertion refuses and nothing may go into the rows already there.
  for (const Case& k : {Case{6, false}, Case{1, true}}) {
    SCOPED_TRACE(k.row);
    app().pub.ProjectModified = 0;
    NewProject(1);
    host_.ClearRecords();
    const std::vector<std::string> ids = RowIds();
    const std::string name2 = Cell(2, Name);
    sheet().SetRowCol(k.row, Name);
    app().pub.CurrentRow = static_cast<int16_t>(k.row);
    if (k.asks) host_.QueueOpenFile(ModuleFile("m.txt"));
    WriteModule(ModuleFile("m.txt"), {"10001,人工挖土方,100,m3,预算"});
    main().subdkdemk();
    EXPECT_EQ(RowIds(), ids);
    EXPECT_EQ(Cell(2, Name), name2);
    EXPECT_EQ(Cell(2, QuotaNo), "");
    EXPECT_EQ(host_.FileDialogs().size(), k.asks ? 1u : 0u);
    EXPECT_TRUE(host_.Messages().empty());
    EXPECT_EQ(app().pub.ProjectModified, 0);
    // A module that was chosen stays chosen for the next call.
    EXPECT_EQ(main().ModulePath, k.asks ? ModuleFile("m.txt") : "");
  }
}

TEST_F(QuotaModules, ARefusalMidwayKeepsTheFilledRowsAndTheModuleForTheNextCall) {
  const std::string path = ModuleFile("两条.txt");
  WriteModule(path, {"10001,人工挖土方,100,m3,预算", "10002,推土机推土,1000,m3,预算"});
  // An empty row whose identifier refuses the row insertion below it.
  sheet().SetRowCol(2, Name);
  const int empty = main().Chrh().row;
  sheet().SetTextMatrix(empty, RowId, "40");
  const std::string below = Cell(empty + 1, Name);
  app().pub.ProjectModified = 0;
  host_.ClearRecords();
  host_.QueueOpenFile(path);
  sheet().SetRowCol(empty, Name);
  app().pub.CurrentRow = static_cast<int16_t>(empty);
  main().subdkdemk();
  EXPECT_EQ(Cell(empty, QuotaNo), "10001");
  EXPECT_EQ(Cell(empty + 1, Name), below);
  EXPECT_EQ(main().ModulePath, path);
  EXPECT_EQ(app().pub.ProjectModified, 1);

  // The next call takes the same module without asking.
  sheet().SetRowCol(2, Name);
  const int user = main().Chrh().row;
  sheet().SetRowCol(user, Name);
  app().pub.CurrentRow = static_cast<int16_t>(user);
  main().subdkdemk();
  EXPECT_EQ(host_.FileDialogs().size(), 1u);
  EXPECT_EQ(Cell(user, QuotaNo), "10001");
  EXPECT_EQ(Cell(user + 1, QuotaNo), "10002");
  EXPECT_EQ(main().ModulePath, "");
}

}  // namespace
