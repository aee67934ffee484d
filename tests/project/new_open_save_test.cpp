#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/vb.h"
#include "project/frmsrkl.h"
#include "project/project_file.h"
#include "project_fixture.h"

namespace {

namespace fs = std::filesystem;
using MainSheet::Name;
using MainSheet::RowId;
using ui::MsgAnswer;

class NewOpenSave : public ProjectFixture {
 protected:
  std::string ProjectPath(const std::string& name) {
    return (home_ / "项目文件夹" / name).string();
  }
  // A budget with one user row, saved under `name` in the project folder.
  std::string SavedBudget(const std::string& name, const std::string& password = "") {
    NewProject(1);
    app().pub.ProjectPassword = password;
    sheet().SetRowCol(2, 3);
    main().Chrh();
    sheet().SetTextMatrix(3, Name, "  场地平整");
    app().pub.ProjectModified = 1;
    host_.QueueSaveFile(ProjectPath(name));
    EXPECT_TRUE(main().bcdhk());
    return ProjectPath(name);
  }
  void ExpectNewEmptyBudget() {
    EXPECT_EQ(sheet().Rows(), 25);
    EXPECT_EQ(Cell(2, Name), "土地平整工程");
    EXPECT_TRUE(app().pub.ProjectFilePath.empty());
    EXPECT_EQ(main().Caption(), "橡岭土地整理    [新文件]");
  }
};

TEST_F(NewOpenSave, SavePromptDecidesWhetherTheNewProjectReplacesTheOldOne) {
  struct Case {
    const char* what;
    std::vector<MsgAnswer> answers;
    std::optional<std::string> saveTo;  // the save dialog's answer
    bool replaced;
    bool fileWritten;
  };
  const std::vector<Case> cases = {
      {"No", {MsgAnswer::No}, std::nullopt, true, false},
      {"Cancel", {MsgAnswer::Cancel}, std::nullopt, false, false},
      {"Yes, saved", {MsgAnswer::Yes}, "a.qel", true, true},
      {"Yes, dialog cancelled", {MsgAnswer::Yes}, std::nullopt, false, false},
      {"Yes, write failed", {MsgAnswer::Yes}, "没有的文件夹/a.qel", false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    app().pub.ProjectModified = 0;
    NewProject(1);
    sheet().SetRowCol(2, 3);
    ASSERT_TRUE(main().Chrh().inserted);
    app().pub.ProjectModified = 1;
    host_.ClearRecords();
    for (MsgAnswer a : k.answers) host_.QueueAnswer(a);
    const bool dialog = k.answers[0] == MsgAnswer::Yes;
    const std::string target = k.saveTo ? ProjectPath(*k.saveTo) : "";
    if (dialog) host_.QueueSaveFile(k.saveTo ? std::optional(target) : std::nullopt);
    NewProject(3);

    ASSERT_FALSE(host_.Messages().empty());
    EXPECT_EQ(host_.Messages()[0].prompt, "本项目已改变，是否保存文件？");
    EXPECT_EQ(host_.Messages()[0].buttons, ui::MsgButtons::YesNoCancel);
    EXPECT_EQ(host_.Messages()[0].title, "信息提示");
    EXPECT_EQ(app().pub.ProjectKind, k.replaced ? 3 : 1);
    EXPECT_EQ(sheet().Rows(), k.replaced ? 15 : 26);
    EXPECT_EQ(app().pub.ProjectModified, k.replaced ? 0 : 1);
    if (!target.empty()) {
      EXPECT_EQ(fs::exists(target), k.fileWritten);
    }
    if (k.saveTo && !k.fileWritten) {
      ASSERT_EQ(host_.Messages().size(), 2u);  // the writer's own message
      EXPECT_EQ(host_.Messages()[1].title, "问题提示");
    }
    EXPECT_TRUE(host_.ScriptUsedUp());
  }
}

TEST_F(NewOpenSave, SavedProjectOpensAgainWithItsRowsTemporaryCopyAndRecentEntry) {
  const std::string path = SavedBudget("第一期.qel");
  auto& p = app().pub;
  EXPECT_EQ(p.ProjectFilePath, path);
  EXPECT_EQ(p.ProjectModified, 0);
  EXPECT_EQ(main().Caption(), "橡岭土地整理    " + path);
  EXPECT_EQ(Read("sysdata\\dhsjz\\wjlb.dtp"), std::vector<std::string>{path});
  EXPECT_TRUE(host_.Messages().empty());

  NewProject(3);
  host_.QueueOpenFile(path);
  main().Subdkwj();
  EXPECT_EQ(p.ProjectKind, 1);
  EXPECT_EQ(p.ProjectFilePath, path);
  EXPECT_EQ(main().OpenedPath, path);
  EXPECT_EQ(main().Caption(), "橡岭土地整理    " + path);
  ASSERT_EQ(sheet().Rows(), 26);
  EXPECT_EQ(Cell(3, RowId), "98");
  EXPECT_EQ(vb::Trim(Cell(3, Name)), "场地平整");
  EXPECT_EQ(p.InsuranceSet, 1);
  EXPECT_TRUE(fs::exists(home_ / "temp.qel"));
  ASSERT_FALSE(host_.FileDialogs().empty());
  EXPECT_EQ(host_.FileDialogs().back().options.filter,
            "橡岭土地整理(*.qel)|*.qel|all files(*.*)|*.*");
  EXPECT_EQ(host_.FileDialogs().back().options.initialDir, (home_ / "项目文件夹").string());
  EXPECT_TRUE(host_.Messages().empty());
}

// A supplementary resource that the supplementary library lacks and that the
// project uses at price 0, as the last calculation left it: opened in a fresh
// start of the program and saved again without a calculation, and opened
// once more, it is still there.
TEST_F(NewOpenSave, AnUnpricedSupplementaryResourceSurvivesASaveWithoutCalculation) {
  auto& p = app().pub;
  NewProject(1);
  p.ResourceExists[1600] = 1600;
  p.ResourceKindMark[1600] = -1;
  p.ResourceUsed[1600] = 1600;
  p.ResourceName[1600] = "自备料";
  p.ResourceUnit[1600] = "m3";
  p.ProjectModified = 1;
  const std::string path = ProjectPath("补充.qel");
  host_.QueueSaveFile(path);
  ASSERT_TRUE(main().bcdhk());
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    NewProject(1);
    ASSERT_EQ(p.ResourceName[1600], "");
    p.ResourceUsed.Fill(0);  // the program started afresh: no project has marked any
    host_.QueueOpenFile(path);
    main().Subdkwj();
    ASSERT_EQ(p.ProjectFilePath, path);
    EXPECT_EQ(p.ResourceName[1600], "自备料");
    EXPECT_EQ(p.ResourceUnit[1600], "m3");
    EXPECT_EQ(p.ResourceKindMark[1600], -1);
    p.ProjectModified = 1;
    ASSERT_TRUE(main().bcdhk());
  }
  const std::vector<std::string> saved = Read("项目文件夹\\补充.qel");
  EXPECT_NE(std::find(saved.begin(), saved.end(), "补充工料|1600,自备料,m3,0,0,-1"), saved.end());
  EXPECT_TRUE(host_.Messages().empty());
}

TEST_F(NewOpenSave, OpenedProjectStartsOnTheRowItWasSavedOnAndSavesItAgain) {
  struct Case {
    int16_t savedOn;
    int opensOn;
  };
  // Rows 1 to 25; a row outside them is saved as row 1.
  for (const Case k : {Case{3, 3}, Case{25, 25}, Case{0, 1}, Case{26, 1}}) {
    SCOPED_TRACE(k.savedOn);
    auto& p = app().pub;
    const std::string name = "行" + std::to_string(k.savedOn);
    const std::string path = SavedBudget(name + ".qel");
    p.CurrentRow = k.savedOn;
    p.ProjectModified = 1;
    ASSERT_TRUE(main().bcdhk());

    NewProject(3);
    host_.QueueOpenFile(path);
    main().Subdkwj();
    EXPECT_EQ(sheet().Row(), k.opensOn);
    EXPECT_EQ(p.CurrentRow, k.opensOn);
    p.ProjectFilePath = ProjectPath(name + "又.qel");
    p.ProjectModified = 1;
    ASSERT_TRUE(main().bcdhk());
    const std::vector<std::string> saved = Read("项目文件夹\\" + name + "又.qel");
    EXPECT_NE(std::find(saved.begin(), saved.end(),
                        "[7100 单元格设置]| " + std::to_string(k.opensOn) + "|2|2|0|0|0"),
              saved.end());
  }
}

TEST_F(NewOpenSave, FilesThatCannotBeOpenedLeaveANewEmptyProject) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    bool message;
  };
  const std::vector<Case> cases = {
      {"not a project file", {"随便什么文字", "第二行"}, true},
      {"a later version", {"[1000 文件头]| ", "设置密码||新版本3", "[9999 文件结束]| "}, true},
  };
  // The copy of the last project that did open is kept: it may be the one
  // good copy of a file that no longer reads.
  Write("temp.qel", {"上次打开的项目"});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    NewProject(1);
    const std::string path = ProjectPath("坏.qel");
    Write("项目文件夹\\坏.qel", k.lines);
    host_.ClearRecords();
    app().pub.ProjectFilePath = path;
    EXPECT_FALSE(main().Qddkwj());
    ExpectNewEmptyBudget();
    EXPECT_EQ(host_.Messages().empty(), !k.message);
    EXPECT_EQ(Read("temp.qel"), std::vector<std::string>{"上次打开的项目"});
  }
}

TEST_F(NewOpenSave, ATemporaryCopyThatCannotBeMadeDoesNotUndoTheOpen) {
  const std::string path = SavedBudget("戊.qel");
  fs::create_directories(home_ / "temp.qel");  // in the way of the copy
  NewProject(3);
  host_.ClearRecords();
  app().pub.ProjectFilePath = path;
  EXPECT_TRUE(main().Qddkwj());
  EXPECT_EQ(app().pub.ProjectKind, 1);
  EXPECT_EQ(app().pub.ProjectFilePath, path);
  EXPECT_EQ(vb::Trim(Cell(3, Name)), "场地平整");
  EXPECT_TRUE(host_.Messages().empty());
}

TEST_F(NewOpenSave, CancelledOpenDialogLeavesANewEmptyProjectOfTheCurrentKind) {
  NewProject(1);
  sheet().SetTextMatrix(2, Name, "改过");
  host_.QueueOpenFile(std::nullopt);
  main().Subdkwj();
  ExpectNewEmptyBudget();
  EXPECT_TRUE(host_.Messages().empty());
}

TEST_F(NewOpenSave, WrongPasswordLeavesANewEmptyProject) {
  const std::string path = SavedBudget("密.qel", "abc");
  host_.ClearRecords();
  NewProject(1);
  host_.OnModal("frmsrkl", [](ui::Form& f) {
    static_cast<frmsrkl&>(f).Text1.Type("abd");
    static_cast<frmsrkl&>(f).Command1.UserClick();
  });
  app().pub.ProjectFilePath = path;
  EXPECT_FALSE(main().Qddkwj());
  ExpectNewEmptyBudget();
  EXPECT_EQ(host_.Prompts(),
            std::vector<std::string>{"密码不正确，无法打开本项目；现新建一项目。"});
}

// A wrong password leaves a new empty project of the file's own kind, as
// 新建 makes it, whatever kind stood before: the project the user meant to
// open, not the one they left.
TEST_F(NewOpenSave, AWrongPasswordLeavesANewProjectOfTheFilesKind) {
  host_.OnModal("frmsrkl", [](ui::Form& f) {
    static_cast<frmsrkl&>(f).Text1.Type("abd");
    static_cast<frmsrkl&>(f).Command1.UserClick();
  });
  for (const int kind : {1, 3, 88}) {
    SCOPED_TRACE(kind);
    NewProject(kind);
    const int rows = sheet().Rows();
    const std::vector<std::string> ids = RowIds();
    app().pub.ProjectPassword = "abc";
    const std::string path = ProjectPath("密" + std::to_string(kind) + ".qel");
    ASSERT_TRUE(projectfile::Write(app(), path).ok);
    for (const int before : {1, 3, 88}) {
      SCOPED_TRACE(before);
      NewProject(before);
      host_.ClearRecords();
      app().pub.ProjectFilePath = path;
      EXPECT_FALSE(main().Qddkwj());
      main().Qdsbgsz();
      EXPECT_EQ(host_.Prompts(),
                std::vector<std::string>{"密码不正确，无法打开本项目；现新建一项目。"});
      EXPECT_EQ(app().pub.ProjectKind, kind == 1 ? 1 : 3);
      EXPECT_EQ(app().pub.ProjectSubKind, kind == 88 ? 88 : 0);
      EXPECT_EQ(sheet().Rows(), rows);
      EXPECT_EQ(RowIds(), ids);
      EXPECT_TRUE(app().pub.ProjectFilePath.empty());
      EXPECT_EQ(app().pub.ProjectPassword, "");
    }
  }
}

TEST_F(NewOpenSave, SaveGoesStraightToAQelPathAndAsksOtherwise) {
  struct Case {
    std::string path;
    bool dialog;
  };
  const std::string dir = (home_ / "项目文件夹").string();
  const std::vector<Case> cases = {
      {dir + "/a.b/plan", true},  // the three characters after the last dot are "b/p"
      {"", true},
      {dir + "/PLAN.QEL", false},
      {dir + "/plan.qelx", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.path);
    NewProject(1);
    host_.ClearRecords();
    app().pub.ProjectFilePath = k.path;
    if (k.dialog) host_.QueueSaveFile(std::nullopt);
    EXPECT_EQ(main().bcdhk(), !k.dialog);
    EXPECT_EQ(host_.FileDialogs().size(), k.dialog ? 1u : 0u);
    if (k.dialog) {
      EXPECT_EQ(host_.FileDialogs()[0].options.fileName, "新预算1.qel");
    } else {
      EXPECT_TRUE(fs::exists(k.path));
    }
  }
}

// A name typed without an extension in 保存 or 另存为 gets ".qel", as the
// dialog's own filter says: the open dialog lists the file, the next save
// writes to it without the dialog, and an existing project of that name is
// asked about. A name with an extension of its own keeps it.
TEST_F(NewOpenSave, ANameTypedWithoutAnExtensionIsSavedAsAProjectFile) {
  struct Case {
    const char* command;
    const char* typed;
    const char* saved;
    bool existing;  // the .qel file is there already; the question is answered No
  };
  const Case cases[] = {
      {"保存", "cs", "cs.qel", false},      {"另存为", "cs", "cs.qel", false},
      {"保存", "预算.", "预算.qel", false}, {"另存为", "北坡 整理", "北坡 整理.qel", false},
      {"保存", "cs.bak", "cs.bak", false},  {"另存为", "cs.bak", "cs.bak", false},
      {"保存", "old", "old.qel", true},     {"另存为", "old", "old.qel", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + c.typed);
    fs::remove_all(home_ / "项目文件夹");
    fs::create_directories(home_ / "项目文件夹");
    if (c.existing) Write("项目文件夹\\" + std::string(c.saved), {"别的项目"});
    app().pub.ProjectModified = 0;  // the last case's project goes unasked
    NewProject(1);
    app().pub.ProjectModified = 1;
    host_.ClearRecords();
    host_.QueueSaveFile(ProjectPath(c.typed));
    if (c.existing) host_.QueueAnswer(MsgAnswer::No);
    if (std::string(c.command) == "保存")
      main().bcdhk();
    else
      main().lcw.Click();
    EXPECT_EQ(host_.FileDialogs().at(0).options.defaultExt, "qel");
    if (c.existing) {
      EXPECT_EQ(host_.Prompts(), std::vector<std::string>{"该文件已经存在，覆盖它？"});
      EXPECT_EQ(Read("项目文件夹\\" + std::string(c.saved)), std::vector<std::string>{"别的项目"});
      EXPECT_TRUE(app().pub.ProjectFilePath.empty());
      continue;
    }
    EXPECT_TRUE(host_.Messages().empty());
    EXPECT_EQ(app().pub.ProjectFilePath, ProjectPath(c.saved));
    EXPECT_TRUE(fs::exists(ProjectPath(c.saved)));
    if (std::string(c.typed) != c.saved) {
      EXPECT_FALSE(fs::exists(ProjectPath(c.typed)));
    }
    // The next save goes to the file without the dialog, when it is a project file.
    const bool qel = fs::path(c.saved).extension() == ".qel";
    host_.ClearRecords();
    if (!qel) host_.QueueSaveFile(std::nullopt);
    main().bcdhk();
    EXPECT_EQ(host_.FileDialogs().size(), qel ? 0u : 1u);
  }
}

TEST_F(NewOpenSave, OverwritingAnExistingFileIsAskedAndAddsNoTreeNode) {
  frmzhuct& f = main();
  SavedBudget("甲.qel");
  EXPECT_EQ(f.TreeView1.Nodes("sgxmwjj").Children(), 1);
  EXPECT_EQ(f.TreeView1.Nodes("sgxmwjj").Child()->Text(), "甲.qel");

  struct Case {
    MsgAnswer answer;
    bool written;
  };
  for (const Case& k : {Case{MsgAnswer::No, false}, Case{MsgAnswer::Yes, true}}) {
    NewProject(1);
    host_.ClearRecords();
    Write("项目文件夹\\乙.txt", {"别的文件"});
    host_.QueueSaveFile(ProjectPath("乙.txt"));
    host_.QueueAnswer(k.answer);
    EXPECT_EQ(f.bcdhk(), k.written);
    EXPECT_EQ(host_.Prompts(), std::vector<std::string>{"该文件已经存在，覆盖它？"});
    EXPECT_EQ(Read("项目文件夹\\乙.txt").front() == "别的文件", !k.written);
  }
  EXPECT_EQ(f.TreeView1.Nodes("sgxmwjj").Children(), 1);

  NewProject(3);
  host_.QueueSaveFile((home_ / "示例文件夹" / "丙.qel").string());
  EXPECT_TRUE(f.bcdhk());
  EXPECT_EQ(f.TreeView1.Nodes("sgslwjj").Children(), 1);
  EXPECT_EQ(f.TreeView1.Nodes("101_").Text(), "甲.qel");
  EXPECT_EQ(f.ExampleFileKey, 1);
  EXPECT_EQ(f.TreeView1.Nodes("1_").Text(), "丙.qel");
}

// Each folder numbers its file keys from where the load step left off; a
// key that is taken all the same adds no node that a click would take for
// the other folder's file, and says so.
TEST_F(NewOpenSave, NewFilesGetTheNextKeyOfTheirFolderOrTheRefreshMessage) {
  Write("示例文件夹\\一.qel", {"x"});
  Write("示例文件夹\\二.qel", {"x"});
  Write("项目文件夹\\三.qel", {"x"});
  frmzhuct& f = main();
  f.BuildNewFileBranch();
  f.BuildExampleBranch();
  f.BuildProjectFolderBranch();
  EXPECT_EQ(f.ExampleFileKey, 2);
  EXPECT_EQ(f.ProjectFolderFileKey, 101);
  EXPECT_EQ(f.TreeView1.Nodes("101_").Text(), "三.qel");

  NewProject(1);
  host_.ClearRecords();
  host_.QueueSaveFile(ProjectPath("四.qel"));
  EXPECT_TRUE(f.bcdhk());
  EXPECT_EQ(f.TreeView1.Nodes("102_").Text(), "四.qel");
  EXPECT_EQ(f.TreeView1.Nodes("102_").Parent()->Key(), "sgxmwjj");

  f.ExampleFileKey = 100;  // the example keys are used up
  NewProject(1);
  host_.QueueSaveFile((home_ / "示例文件夹" / "五.qel").string());
  EXPECT_TRUE(f.bcdhk());
  EXPECT_EQ(f.TreeView1.Nodes("sgslwjj").Children(), 2);
  EXPECT_EQ(f.TreeView1.Nodes("101_").Text(), "三.qel");
  EXPECT_EQ(host_.Prompts(), std::vector<std::string>{"在刷新文件夹内容时出错，请再试试。"});
  EXPECT_TRUE(fs::exists(home_ / "示例文件夹" / "五.qel"));
}

TEST_F(NewOpenSave, OpeningTheTemporaryCopyRefreshesTheSecondOne) {
  const std::string path = SavedBudget("丁.qel");
  fs::copy_file(path, home_ / "temp.qel");
  app().pub.ProjectFilePath = (home_ / "temp.qel").string();
  EXPECT_TRUE(main().Qddkwj());
  EXPECT_TRUE(fs::exists(home_ / "tempbak.qel"));
}

TEST_F(NewOpenSave, RowIdRepairGivesEveryRowAUsableUniqueIdentifier) {
  struct Case {
    std::vector<std::string> before, after;
  };
  const std::vector<Case> cases = {
      {{"", "0", "abc"}, {"81", "82", "83"}},
      {{"1", "", "2", "", "120"}, {"1", "121", "2", "122", "120"}},
      {{"98", "98", "-4", "99"}, {"98", "100", "101", "99"}},
      {{"20", "9", ""}, {"20", "9", "81"}},
      // Beyond the 16-bit identifiers: replaced, and no reason to stop numbering.
      {{"1e300", "5", "40000", "-1e300"}, {"81", "5", "82", "83"}},
      {{"2.5", "90"}, {"91", "90"}},
  };
  main();
  const fs::path file = home_ / "项目文件夹" / "编号.qel";
  for (const Case& k : cases) {
    // On the sheet as it stands, and on opening, where the reader hands over
    // the ids it read.
    for (const bool opened : {false, true}) {
      sheet().SetRows(static_cast<int>(k.before.size()) + 1);
      for (size_t i = 0; i < k.before.size(); ++i)
        sheet().SetTextMatrix(static_cast<int>(i) + 1, RowId, k.before[i]);
      if (opened) {
        ASSERT_TRUE(projectfile::Write(app(), file));
        app().pub.ProjectFilePath = file.string();
        ASSERT_TRUE(main().Qddkwj());
      } else {
        main().RepairRowIds();
      }
      EXPECT_EQ(RowIds(), k.after) << (opened ? "opened" : "on the sheet");
    }
  }
}

// The layout after opening passes by the rows the reader left as it leaves
// them: it must leave every row as a full pass over the sheet does.
TEST_F(NewOpenSave, OpenedSheetIsLaidOutAsAFullPassLaysItOut) {
  auto& p = app().pub;
  const std::string path = SavedBudget("版式.qel");
  // Serial numbers out of step with the rows, as another program may leave them.
  sheet().SetTextMatrix(4, MainSheet::SerialNo, "40");
  sheet().SetTextMatrix(6, MainSheet::SerialNo, "");
  ASSERT_TRUE(main().bcdhk());
  const auto layout = [&] {
    std::vector<std::string> rows;
    for (int r = 1; r < sheet().Rows(); ++r) {
      rows.push_back(
          Cell(r, MainSheet::SerialNo) + " " + std::to_string(sheet().CellOwnAlignment(r, Name)) +
          " " + std::to_string(sheet().RowHeight(r)) + " " +
          std::to_string(static_cast<int>(sheet().CellChecked(r, MainSheet::SectionNo))));
    }
    return rows;
  };
  struct Case {
    const char* what;
    std::function<void()> beforeOpen, beforeLayout;
  };
  const Case cases[] = {
      {"as saved", [] {}, [] {}},
      {"checked cells in the sheet it opens into",
       [&] {
         for (int r = 1; r < sheet().Rows(); ++r)
           sheet().SetCellChecked(r, MainSheet::SectionNo, ui::CellCheck::Checked);
       },
       [] {}},
      {"a row height of the user's", [] {}, [&] { p.RowHeightSetting = 400; }},
      {"level alignments of the user's", [] {},
       [&] { p.LevelAlign1 = p.LevelAlign2 = p.LevelAlign3 = p.LevelAlign4 = ui::kAlignLeftTop; }},
  };
  const auto height = p.RowHeightSetting;
  const std::array<int16_t, 4> aligns = {p.LevelAlign1, p.LevelAlign2, p.LevelAlign3,
                                         p.LevelAlign4};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    main().EmptySheet();  // as the open command does
    k.beforeOpen();
    p.ProjectFilePath = path;
    ASSERT_TRUE(main().Qddkwj());
    k.beforeLayout();
    main().Qdsbgsz();
    const std::vector<std::string> opened = layout();
    main().Qdsbgsz();
    EXPECT_EQ(opened, layout());
    EXPECT_EQ(opened[3].substr(0, 2), "4 ");
    p.RowHeightSetting = height;
    p.LevelAlign1 = aligns[0];
    p.LevelAlign2 = aligns[1];
    p.LevelAlign3 = aligns[2];
    p.LevelAlign4 = aligns[3];
  }
}

TEST_F(NewOpenSave, RecentListKeepsTheLastFiveAndLeavesKnownFilesAlone) {
  auto& p = app().pub;
  frmzhuct& f = main();
  Write("sysdata\\dhsjz\\wjlb.dtp", {"/a.qel", "", "/b.qel"});
  for (const char* path : {"/c.qel", "/d.qel", "/e.qel", "/b.qel", "/f.qel"}) {
    p.ProjectFilePath = path;
    f.Xrwjlb();
  }
  EXPECT_EQ(Read("sysdata\\dhsjz\\wjlb.dtp"),
            (std::vector<std::string>{"/b.qel", "/c.qel", "/d.qel", "/e.qel", "/f.qel"}));
}

}  // namespace

namespace {

class ShippedExamples : public ProjectFixture {};

TEST_F(ShippedExamples, OpenAsTheKindTheyAre) {
  struct Case {
    const char* file;
    int kind;
    int rows;
  };
  for (const Case& k : {Case{"示例预算.qel", 1, 67}, Case{"示例清单.qel", 3, 52}}) {
    SCOPED_TRACE(k.file);
    const fs::path shipped = fs::path(QELMO_BUILT_HOME) / "示例文件夹" / k.file;
    ASSERT_TRUE(fs::exists(shipped));
    app().pub.ProjectFilePath = shipped.string();
    EXPECT_TRUE(main().Qddkwj());
    EXPECT_EQ(app().pub.ProjectKind, k.kind);
    EXPECT_EQ(sheet().Rows(), k.rows);
    EXPECT_TRUE(host_.Messages().empty());
  }
}

}  // namespace
