#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../project/project_fixture.h"
#include "platform/textfile.h"
#include "shell/qelmo_ini.h"
#include "shell_fixture.h"

namespace {

namespace fs = std::filesystem;
using ui::MsgAnswer;

const fs::path kExamples = fs::path(QELMO_BUILT_HOME) / "示例文件夹";

class FileTree : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    fs::copy_file(kExamples / "示例预算.qel", home_ / "示例文件夹" / "甲.qel");
    fs::copy_file(kExamples / "示例清单.qel", home_ / "项目文件夹" / "乙.qel");
    main().BuildNewFileBranch();
    main().BuildExampleBranch();
    main().BuildProjectFolderBranch();
    main().SSTab1.SetTab(0);
  }
  // On the panel's tab 0, where the tree takes clicks.
  void Click(const std::string& key) {
    main().SSTab1.SetTab(0);
    main().TreeView1.ClickNode(main().TreeView1.Nodes(key));
  }
};

TEST_F(FileTree, AFileOpensFromTheFolderOfItsBranch) {
  frmzhuct& f = main();
  EXPECT_EQ(f.ExampleFileKey, 1);
  EXPECT_EQ(f.ProjectFolderFileKey, 101);
  struct Case {
    const char* key;
    fs::path file;
    int kind;
  } cases[] = {{"1_", home_ / "示例文件夹" / "甲.qel", 1},
               {"101_", home_ / "项目文件夹" / "乙.qel", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    f.SSTab1.SetTab(0);
    Click(c.key);
    EXPECT_EQ(app().pub.ProjectFilePath, c.file.string());
    EXPECT_EQ(app().pub.ProjectKind, c.kind);
    EXPECT_EQ(f.SSTab1.Tab(), 2);
  }
  // A 101st example file keeps to its branch, whatever its key's number.
  f.ExampleFileKey = 100;
  f.ProjectFolderFileKey = 100;
  f.TreeView1.Remove("101_");
  NewProject(1);
  host_.QueueSaveFile((home_ / "示例文件夹" / "丙.qel").string());
  ASSERT_TRUE(f.bcdhk());
  ASSERT_EQ(f.TreeView1.Nodes("101_").Parent()->Key(), "sgslwjj");
  NewProject(3);
  Click("101_");
  EXPECT_EQ(app().pub.ProjectFilePath, (home_ / "示例文件夹" / "丙.qel").string());
  EXPECT_EQ(app().pub.ProjectKind, 1);
  // A 901st project file, beyond the range of its folder's keys.
  f.ProjectFolderFileKey = 1000;
  NewProject(3);
  host_.QueueSaveFile((home_ / "项目文件夹" / "丁.qel").string());
  ASSERT_TRUE(f.bcdhk());
  ASSERT_EQ(f.TreeView1.Nodes("1001_").Parent()->Key(), "sgxmwjj");
  NewProject(1);
  Click("1001_");
  EXPECT_EQ(app().pub.ProjectFilePath, (home_ / "项目文件夹" / "丁.qel").string());
  EXPECT_EQ(app().pub.ProjectKind, 3);
  for (const auto& m : host_.Messages()) ADD_FAILURE() << m.prompt;
  EXPECT_TRUE(host_.Messages().empty()) << host_.Messages().front().prompt;
}

TEST_F(FileTree, CancelOrAFailedSaveStopsTheOpen) {
  frmzhuct& f = main();
  NewProject(1);
  const std::string caption = f.Caption();
  app().pub.ProjectModified = 1;
  host_.QueueAnswer(MsgAnswer::Cancel);
  Click("101_");
  EXPECT_EQ(app().pub.ProjectKind, 1);
  EXPECT_EQ(f.SSTab1.Tab(), 0);
  EXPECT_EQ(app().pub.ProjectModified, 1);
  // Yes, then the save dialog cancelled: the project stays too.
  host_.QueueAnswer(MsgAnswer::Yes);
  host_.QueueSaveFile(std::nullopt);
  Click("101_");
  EXPECT_EQ(app().pub.ProjectKind, 1);
  EXPECT_EQ(f.Caption(), caption);
  EXPECT_EQ(host_.Prompts(), (std::vector<std::string>{"本项目已改变，是否保存文件？",
                                                       "本项目已改变，是否保存文件？"}));
}

// The pointer over a side-panel tree draws it with lines again.
TEST_F(FileTree, MovingOverATreeDrawsItsLines) {
  for (ui::TreeView* t : {&main().TreeView1, &main().TreeView5}) {
    t->SetStyle(3);
    t->MouseMove(0, 0, 0, 0);
    EXPECT_EQ(t->Style(), 7) << t->Name();
  }
}

TEST_F(FileTree, NewProjectNodesAndFromFile) {
  frmzhuct& f = main();
  Click("xjzjwj3");
  EXPECT_EQ(app().pub.ProjectKind, 3);
  EXPECT_EQ(f.SSTab1.Tab(), 2);
  f.SSTab1.SetTab(0);
  Click("sgxjwj");  // a branch folds and the tab stays
  EXPECT_FALSE(f.TreeView1.Nodes("sgxjwj").Expanded());
  EXPECT_EQ(f.SSTab1.Tab(), 0);

  // 从文件新建: the opened project has no path and a new file's caption.
  host_.QueueOpenFile((home_ / "项目文件夹" / "乙.qel").string());
  Click("xjzjwj7");
  EXPECT_EQ(app().pub.ProjectKind, 3);
  EXPECT_TRUE(app().pub.ProjectFilePath.empty());
  EXPECT_EQ(f.Caption(), "橡岭土地整理    [新文件]");

  // Cancel to its save question keeps the project under its own name.
  Click("1_");
  const std::string path = app().pub.ProjectFilePath;
  const std::string caption = f.Caption();
  app().pub.ProjectModified = 1;
  host_.QueueAnswer(MsgAnswer::Cancel);
  Click("xjzjwj7");
  EXPECT_EQ(app().pub.ProjectFilePath, path);
  EXPECT_EQ(f.Caption(), caption);
}

// ---- With the real load ----

class Favourites : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    for (const char* d : {"收藏甲", "收藏乙", "收藏丙", "收藏丁"}) {
      fs::create_directories(root / d);
      ASSERT_TRUE(textfile::WriteFile(root / d / (std::string(d) + "1.qel"), {"x"}));
    }
    fs::copy_file(kExamples / "示例清单.qel", root / "收藏丙" / "清单.qel");
    ASSERT_TRUE(textfile::WriteFile(
        shell::QelmoIniPath(home),
        {shell::kFavouritesHeader, "01)" + (root / "收藏甲").string(),
         " 2)" + (root / "收藏乙").string(), "3)" + (root / "不在").string(),
         "4)" + (root / "收藏丙").string(), shell::kParametersHeader, "Rjyxcs=1"}));
  }
  std::vector<std::string> List() {
    std::vector<std::string> l;
    for (int i = 0; i < main().List3.ListCount(); ++i) l.push_back(main().List3.List(i));
    return l;
  }
  std::string Entry(int n, const char* folder) {
    return std::to_string(n) + ")" + (root / folder).string();
  }
  ui::TreeView& tree() { return main().TreeView5; }
};

TEST_F(Favourites, NumberingAfterRemoveAddAndRefreshReachesTheIniFile) {
  LoadMain();
  ASSERT_EQ(main().MainLoadDone, 1);
  EXPECT_EQ(List(),
            (std::vector<std::string>{Entry(1, "收藏甲"), Entry(2, "收藏乙"), Entry(3, "收藏丙")}));
  EXPECT_EQ(tree().Nodes("1_").Text(), "1)收藏甲");
  EXPECT_EQ(tree().Nodes("1001_").Text(), "收藏甲1.qel");
  EXPECT_EQ(tree().Nodes("3_").Children(), 2);

  // Right-click: a folder node offers the menu, a file node nothing.
  tree().SetSelectedItem(&tree().Nodes("1001_"));
  main().TreeView5.MouseUp(2, 0, 0, 0);
  tree().SetSelectedItem(&tree().Nodes("2_"));
  host.QueuePopupChoice("menuscscj");
  main().TreeView5.MouseUp(2, 0, 0, 0);
  EXPECT_EQ(List(), (std::vector<std::string>{Entry(1, "收藏甲"), Entry(3, "收藏丙")}));
  EXPECT_EQ(tree().FindNode("2_"), nullptr);

  host.QueueFolder((root / "收藏丁").string());
  main().menutjscj.Click();
  EXPECT_EQ(host.FolderTitles().back(), "请您选择文件夹");
  EXPECT_EQ(List().back(), Entry(4, "收藏丁"));
  EXPECT_EQ(tree().Nodes("4_").Text(), "4)收藏丁");

  main().menusxscj.Click();
  EXPECT_EQ(List(),
            (std::vector<std::string>{Entry(1, "收藏甲"), Entry(2, "收藏丙"), Entry(3, "收藏丁")}));
  // A file under the renumbered favourite opens from its own folder.
  ui::Node* file = nullptr;
  for (ui::Node* n : tree().Nodes("2_").ChildNodes())
    if (n->Text() == "清单.qel") file = n;
  ASSERT_NE(file, nullptr);
  main().SSTab1.SetTab(1);
  tree().ClickNode(*file);
  EXPECT_EQ(app->pub.ProjectFilePath, (root / "收藏丙" / "清单.qel").string());
  EXPECT_EQ(app->pub.ProjectKind, 3);
  EXPECT_TRUE(host.Messages().empty()) << host.Messages().front().prompt;

  const std::vector<std::string> entries = List();
  ASSERT_TRUE(host.Unload(main()));
  std::vector<std::string> lines;
  ASSERT_TRUE(textfile::ReadFile(shell::QelmoIniPath(home), lines));
  // The favourites follow their header, as the list holds them.
  const auto header = std::find(lines.begin(), lines.end(), shell::kFavouritesHeader);
  ASSERT_NE(header, lines.end());
  ASSERT_GE(lines.end() - header - 1, static_cast<long>(entries.size()));
  const std::vector<std::string> written(header + 1,
                                         header + 1 + static_cast<long>(entries.size()));
  EXPECT_EQ(written, entries);
}

TEST_F(Favourites, RemovingWithoutASelectionSaysSoAndSaveAsAddsAFileNode) {
  fs::remove(shell::QelmoIniPath(home));
  LoadMain();
  main().menuscscj.Click();
  EXPECT_EQ(host.Prompts(), std::vector<std::string>{"在删除收藏夹中文件夹时出错，请再试试。"});
  host.ClearRecords();
  // An empty tree offers the menu for a first folder.
  host.QueuePopupChoice("");
  main().TreeView5.MouseUp(2, 0, 0, 0);

  host.QueueSaveFile((home / "项目文件夹" / "新.qel").string());
  main().lcw_Click();
  EXPECT_EQ(main().TreeView1.Nodes("101_").Text(), "新.qel");
  EXPECT_EQ(main().ProjectFolderFileKey, 101);
  EXPECT_TRUE(host.Messages().empty()) << host.Messages().front().prompt;
}

}  // namespace
