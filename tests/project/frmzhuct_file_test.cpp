#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "line_diff.h"
#include "platform/textfile.h"
#include "project/project_file.h"
#include "project_fixture.h"

namespace {

namespace fs = std::filesystem;

class MainWindowFile : public ProjectFixture {
 protected:
  std::string PathIn(const std::string& name) { return (home_ / "项目文件夹" / name).string(); }
  void ExpectNewEmptyProject() {
    EXPECT_TRUE(app().pub.ProjectFilePath.empty());
    EXPECT_EQ(main().Caption(), "橡岭土地整理    [新文件]");
    EXPECT_EQ(Cell(2, MainSheet::Name), "土地平整工程");
  }
  std::vector<std::vector<std::string>> Texts() {
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < sheet().Rows(); ++r) {
      rows.emplace_back();
      for (int c = 0; c < sheet().Cols(); ++c) rows.back().push_back(Cell(r, c));
    }
    return rows;
  }
};

TEST_F(MainWindowFile, SaveSetsCaptionClearsModifiedAndRestartsTheAutosaveCount) {
  NewProject(1);
  auto& p = app().pub;
  p.ProjectFilePath = PathIn("甲.qel");
  p.ProjectModified = 1;
  main().AutosaveElapsed = 5000;
  main().NewFileSaved = 0;
  ASSERT_TRUE(main().Subbcwjsj());
  EXPECT_EQ(main().Caption(), "橡岭土地整理    " + p.ProjectFilePath);
  EXPECT_EQ(p.ProjectModified, 0);
  EXPECT_EQ(main().AutosaveElapsed, 0);
  EXPECT_EQ(Read("sysdata\\dhsjz\\wjlb.dtp"), std::vector<std::string>{p.ProjectFilePath});
  EXPECT_TRUE(host_.Messages().empty());
}

// A save into a folder that is not there says so, not "try again": trying
// again cannot help. The work stays, marked as not saved.
TEST_F(MainWindowFile, FailedSaveKeepsTheModifiedFlagAndSaysWhere) {
  NewProject(1);
  auto& p = app().pub;
  p.ProjectFilePath = (home_ / "没有的文件夹" / "乙.qel").string();
  p.ProjectModified = 1;
  main().AutosaveElapsed = 5000;
  EXPECT_FALSE(main().Subbcwjsj());
  ASSERT_EQ(host_.Messages().size(), 1u);
  EXPECT_EQ(host_.Messages()[0].prompt,
            "在保存文件时出错。\r\n写入文件：" + p.ProjectFilePath + "  时出错，文件夹：" +
                (home_ / "没有的文件夹").string() + "  不存在。请保存到其他文件夹。\r\n文件：" +
                p.ProjectFilePath + "  没有保存。");
  EXPECT_EQ(host_.Messages()[0].title, "问题提示");
  EXPECT_EQ(p.ProjectModified, 1);
  EXPECT_EQ(main().AutosaveElapsed, 5000);
}

// Whatever goes wrong, the user is told and an empty project without the
// file's path stands, so that no save can write over the file.
TEST_F(MainWindowFile, UnreadableFilesLeaveANewEmptyProject) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::string message;
  };
  const std::string file = PathIn("坏.qel");
  const std::vector<Case> cases = {
      {"newer version",
       {"[1000 文件头]| ", "设置密码||新版本3", "[2000 主表格]| ", "a"},
       "该文件是由高版本软件创建，本软件无法打开。"},
      {"damaged price line",
       {"[1000 文件头]| ", "设置密码||新版本2.0", "[2000 主表格]| ", "一|||甲", "[4000  工料机]| ",
        "99999┊x┊t┊1| 5"},
       "文件：" + file + "  第6行已损坏，无法打开本项目；现新建一项目。"},
      {"foreign text file",
       {"随便什么文字"},
       "文件：" + file + "  不是项目文件，无法打开；现新建一项目。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewProject(1);
    host_.ClearRecords();
    ASSERT_TRUE(textfile::WriteFile(file, c.lines));
    app().pub.ProjectFilePath = file;
    main().OpenedPath = file;
    EXPECT_FALSE(main().Subxwjgs());
    EXPECT_EQ(host_.Prompts(), std::vector<std::string>{c.message});
    ExpectNewEmptyProject();
  }
}

// Files cut short or too long, opened through the open command: the one
// message the user gets, and whether the file's project stands afterwards.
TEST_F(MainWindowFile, DamagedFilesSayWhatIsWrongWhenOpened) {
  NewProject(1);
  const std::string saved = PathIn("全.qel");
  app().pub.ProjectFilePath = saved;
  ASSERT_TRUE(main().Subbcwjsj());
  std::vector<std::string> whole;
  ASSERT_TRUE(textfile::ReadFile(saved, whole));
  const auto end = std::find(whole.begin(), whole.end(), "[9999 文件结束]| ");
  ASSERT_NE(end, whole.end());
  const long endLine = end - whole.begin() + 1;
  const long n = static_cast<long>(whole.size());
  auto cut = [&](long keep) {
    return std::vector<std::string>(whole.begin(), whole.begin() + keep);
  };
  auto incomplete = [](long line) {
    return "文件不完整：读到第" + std::to_string(line) +
           "行就结束了，没有文件结束标记。保存前请检查项目内容。";
  };
  std::vector<std::string> tooLong = {"[1000 文件头]| ", "设置密码||新版本2.0", "[2000 主表格]| "};
  tooLong.insert(tooLong.end(), 32766, "一|||甲");
  tooLong.push_back("[9999 文件结束]| ");

  const std::string file = PathIn("坏.qel");
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::string message;  // empty: none
    bool opens;
  };
  const std::vector<Case> cases = {
      {"complete", whole, "", true},
      {"trailer lost", cut(endLine), "", true},
      {"cut just before the end marker", cut(endLine - 1), incomplete(endLine - 1), true},
      {"cut at half", cut(n / 2), incomplete(n / 2), true},
      {"cut at a tenth, inside the sheet", cut(n / 10), incomplete(n / 10), true},
      {"header only", cut(2), incomplete(2), true},
      {"more rows than the sheet holds", tooLong,
       "文件：" + file +
           "  的表格超过32765行，超出了表格行数的上限，无法打开本项目；现新建一项目。",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewProject(1);
    ASSERT_TRUE(textfile::WriteFile(file, c.lines));
    host_.ClearRecords();
    host_.QueueOpenFile(file);
    main().Subdkwj();
    EXPECT_EQ(host_.Prompts(),
              c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    if (c.opens) {
      EXPECT_EQ(app().pub.ProjectFilePath, file);
      EXPECT_EQ(main().Caption(), "橡岭土地整理    " + file);
      EXPECT_EQ(app().pub.ProjectModified, 0);
    } else {
      ExpectNewEmptyProject();
    }
  }
}

// A file refused halfway leaves the project that 新建 makes, whatever the
// reader had taken in by then: nothing of the file in the sheet, its notes
// and formats or the shared tables, no undo history of the project before,
// and no path a save would write to. A file that lacks a section the
// program always writes opens as it stands, with a word, and no auto-save
// writes over it.
TEST_F(MainWindowFile, RefusedOrDamagedFilesLeaveNothingBehind) {
  std::vector<std::string> example;
  ASSERT_TRUE(
      textfile::ReadFile(fs::path(QELMO_BUILT_HOME) / "示例文件夹" / "示例预算.qel", example));
  auto at = [&](const std::string& line) {
    const auto it = std::find(example.begin(), example.end(), line);
    EXPECT_NE(it, example.end()) << line;
    return it - example.begin();
  };
  const long sheetAt = at("[2000 主表格]| "), properties = at("[3000  属性]| ");
  const long prices = at("[4000  工料机]| "), rates = at("[5000  费率]| ");
  auto without = [&](long from, long to) {
    std::vector<std::string> lines = example;
    lines.erase(lines.begin() + from, lines.begin() + to);
    return lines;
  };
  // A price no Double holds, on the first resource line after the settings.
  std::vector<std::string> damaged = example;
  const long priceLine = prices + 2;
  damaged[static_cast<size_t>(priceLine)] =
      damaged[static_cast<size_t>(priceLine)].substr(0, damaged[priceLine].find('|')) + "| 2D555";
  std::vector<std::string> tooLong = example;
  tooLong.insert(tooLong.begin() + properties, 40000 - (properties - sheetAt - 1),
                 example[static_cast<size_t>(properties - 1)]);

  const std::string file = PathIn("坏.qel");
  const std::string refused = "无法打开本项目；现新建一项目。";
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::string message;
    bool opens;
  };
  const std::vector<Case> cases = {
      {"a damaged price line", damaged,
       "文件：" + file + "  第" + std::to_string(priceLine + 1) + "行已损坏，" + refused, false},
      {"40000 rows", tooLong,
       "文件：" + file + "  的表格超过32765行，超出了表格行数的上限，" + refused, false},
      {"no sheet section", without(sheetAt, properties),
       "文件不完整：缺少[2000 主表格]部分。保存前请检查项目内容。", true},
      {"no price section", without(prices, rates),
       "文件不完整：缺少[4000  工料机]部分。保存前请检查项目内容。", true},
  };

  // What 新建 makes, as a save would write it.
  NewProject(1);
  const auto newSheet = Texts();
  std::vector<std::string> newProject;
  ASSERT_TRUE(projectfile::WriteLines(app(), newProject).ok);
  newProject.pop_back();  // the time of writing

  for (const Case& c : cases) {
    for (const bool commandLine : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (commandLine ? ", from the command line" : ""));
      NewProject(1);
      // A row deleted in the project before: its undo must not reach into the next.
      sheet().SetRowCol(2, MainSheet::Name);
      const frmzhuct::InsertedRow added = main().Chrh();
      ASSERT_TRUE(added.inserted);
      sheet().SetRowCol(added.row, MainSheet::Name);
      main().scx.Click();
      ASSERT_FALSE(app().pub.UndoStack[1].empty());
      app().pub.ProjectModified = 0;
      ASSERT_TRUE(textfile::WriteFile(file, c.lines));
      host_.ClearRecords();
      if (commandLine) {
        // As the program starts with a file: no project of any kind stands yet.
        app().pub.ProjectKind = 0;
        app().pub.ProjectFilePath = file;
        sheet().SetRows(35);
        sheet().Clear();
        main().Qddkwj();
        main().Qdsbgsz();
      } else {
        host_.QueueOpenFile(file);
        main().Subdkwj();
      }
      EXPECT_EQ(host_.Prompts(), std::vector<std::string>{c.message});
      EXPECT_TRUE(app().pub.UndoStack[1].empty());
      EXPECT_FALSE(main().cdchex.Enabled());
      EXPECT_EQ(app().pub.ProjectModified, 0);
      if (c.opens) {
        EXPECT_EQ(app().pub.ProjectFilePath, file);
        app().pub.AutosaveMinutes = 1;
        for (int i = 0; i < 180; ++i) main().Timer1_Timer();
        std::vector<std::string> now;
        ASSERT_TRUE(textfile::ReadFile(file, now));
        EXPECT_EQ(now, c.lines);
        continue;
      }
      ExpectNewEmptyProject();
      EXPECT_EQ(Texts(), newSheet);
      std::vector<std::string> written;
      ASSERT_TRUE(projectfile::WriteLines(app(), written).ok);
      written.pop_back();
      EXPECT_EQ(written, newProject) << LineDiff(newProject, written);
    }
  }
}

// The warning would be moot if the next auto-save wrote the shorter project
// over the file: only a save the user asks for may.
TEST_F(MainWindowFile, AutosaveWaitsForADeliberateSaveAfterAnIncompleteFile) {
  NewProject(1);
  const std::string file = PathIn("残.qel");
  app().pub.ProjectFilePath = file;
  ASSERT_TRUE(main().Subbcwjsj());
  std::vector<std::string> whole;
  ASSERT_TRUE(textfile::ReadFile(file, whole));
  const std::vector<std::string> cut(whole.begin(), whole.begin() + whole.size() / 2);
  ASSERT_TRUE(textfile::WriteFile(file, cut));

  host_.QueueOpenFile(file);
  main().Subdkwj();
  ASSERT_EQ(app().pub.ProjectFilePath, file);
  app().pub.AutosaveMinutes = 1;
  // Changed since, so that only the hold keeps the auto-save off.
  app().pub.ProjectModified = 1;
  for (int i = 0; i < 180; ++i) main().Timer1_Timer();
  std::vector<std::string> now;
  ASSERT_TRUE(textfile::ReadFile(file, now));
  EXPECT_EQ(now, cut);

  ASSERT_TRUE(main().Subbcwjsj());
  ASSERT_TRUE(textfile::WriteFile(file, cut));
  app().pub.ProjectModified = 1;
  for (int i = 0; i < 60; ++i) main().Timer1_Timer();
  ASSERT_TRUE(textfile::ReadFile(file, now));
  EXPECT_NE(now, cut);
}

TEST_F(MainWindowFile, ReadTakesTheSavedRowAndShowsTheCategories) {
  NewProject(1);
  auto& p = app().pub;
  p.FeeCategoryNames[3] = "3  新砌体";
  p.CurrentRow = 4;
  p.ProjectFilePath = PathIn("丙.qel");
  ASSERT_TRUE(main().Subbcwjsj());
  main().fl[3].SetCaption("旧");
  main().fl[3].SetVisible(false);
  main().SavedCurrentRow = 0;
  main().OpenedPath = p.ProjectFilePath;
  main().Cxcsh();
  ASSERT_TRUE(main().Subxwjgs());
  EXPECT_EQ(main().SavedCurrentRow, 4);
  EXPECT_EQ(main().fl[3].Caption(), "3  新砌体");
  EXPECT_TRUE(main().fl[3].Visible());
}

}  // namespace
