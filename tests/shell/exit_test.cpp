#include <gtest/gtest.h>

#include "common/frmzhuct.h"
#include "common/mainsheet.h"
#include "platform/gbk.h"
#include "platform/grid.h"
#include "shell/frmqdct.h"
#include "shell/qelmo_ini.h"
#include "shell_fixture.h"

namespace fs = std::filesystem;

namespace {

class ExitTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    LoadMain();
    ASSERT_EQ(main().MainLoadDone, 1);
    host.ClearRecords();
    saves = 0;
    saveWorks = true;
    ended = false;
    main().SaveProject = [this] {
      ++saves;
      return saveWorks;
    };
    main().EndProgram = [this] { ended = true; };
  }
  int saves = 0;
  bool saveWorks = true;
  bool ended = false;
};

struct ExitCase {
  const char* name;
  bool modified;
  std::optional<ui::MsgAnswer> answer;
  bool saveWorks;
  bool goesOn;  // window closed / program ended, settings written
  int saves;
};

const ExitCase kExitCases[] = {
    {"unchanged: no question", false, std::nullopt, true, true, 0},
    {"Yes saves", true, ui::MsgAnswer::Yes, true, true, 1},
    {"No discards", true, ui::MsgAnswer::No, true, true, 0},
    {"Cancel keeps the window", true, ui::MsgAnswer::Cancel, true, false, 0},
    {"a failed or cancelled save keeps the window", true, ui::MsgAnswer::Yes, false, false, 1},
};

TEST_F(ExitTest, CloseBox) {
  for (const ExitCase& c : kExitCases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    app->pub.ProjectModified = c.modified ? 1 : 0;
    saveWorks = c.saveWorks;
    if (c.answer) host.QueueAnswer(*c.answer);
    const bool closed = host.Unload(main(), ui::UnloadMode::ControlMenu);
    EXPECT_EQ(closed, c.goesOn);
    EXPECT_EQ(saves, c.saves);
    EXPECT_EQ(host.Messages().size(), c.answer ? 1u : 0u);
    if (c.answer) {
      EXPECT_EQ(host.Messages()[0].prompt, "本项目已改变，是否保存文件？");
      EXPECT_EQ(host.Messages()[0].buttons, ui::MsgButtons::YesNoCancel);
    }
    // The settings and qelmo.ini are written only when the program ends.
    EXPECT_EQ(Get("Environment", "Filesstyle2") == "88", c.goesOn);
    EXPECT_EQ(Bytes(home / "qelmo.ini").find("Rjyxcs=1\r\n") != std::string::npos, c.goesOn);
  }
}

TEST_F(ExitTest, ExitCommand) {
  for (const ExitCase& c : kExitCases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    app->pub.ProjectModified = c.modified ? 1 : 0;
    saveWorks = c.saveWorks;
    if (c.answer) host.QueueAnswer(*c.answer);
    main().tchu.UserClick();
    EXPECT_EQ(ended, c.goesOn);
    EXPECT_EQ(saves, c.saves);
    EXPECT_EQ(main().ExitConfirmed, c.goesOn ? 1 : 0);
    EXPECT_EQ(Get("Environment", "Filesstyle2") == "88", c.goesOn);
  }
}

TEST_F(ExitTest, ExitThenCloseAsksOnce) {
  app->pub.ProjectModified = 1;
  host.QueueAnswer(ui::MsgAnswer::No);
  main().tchu_Click();
  EXPECT_TRUE(host.Unload(main()));
  EXPECT_EQ(host.Messages().size(), 1u);
}

TEST_F(ExitTest, IniAndSettingsAfterTheFirstRun) {
  main().SetWindowState(2);
  ASSERT_TRUE(host.Unload(main()));
  std::string expected;
  for (const std::string& l : shell::BuiltInSchemeLines()) expected += gbk::FromUtf8(l) + "\r\n";
  expected += gbk::FromUtf8("10 收藏夹文件\r\n[20 其他参数]\r\nRjyxcs=1\r\n");
  EXPECT_EQ(Bytes(home / "qelmo.ini"), expected);
  for (const char* k : {"MainTop", "MainHeight", "MainLeft", "MainWidth"})
    EXPECT_EQ(Get("Settings", k), "0") << k;
  const std::pair<const char*, const char*> env[] = {
      {"Filesstyle1", "3"}, {"Filesstyle2", "88"}, {"Filestitle", ""}, {"Filetzym", "0"},
      {"Filechym", "0"},    {"Filegdls", "0"},     {"Filegdxs", "1"},  {"Filesxbh", "False"},
      {"Filesrf", "1"},     {"Ibcshj", "0"},       {"Pdde22", "0"}};
  for (const auto& [k, v] : env) EXPECT_EQ(Get("Environment", k), v) << k;
  EXPECT_EQ(Get("ColorSet", "bgystp"), "-2147483643");
  EXPECT_EQ(Get("ColorSet", "xystp"), "12582912");
  EXPECT_EQ(Get("SheetSet", "lflpd"), "1");
  EXPECT_EQ(Get("SheetSet", "Ijjpbh"), "0");
}

TEST_F(ExitTest, NormalWindowIsStoredAndComesBack) {
  main().SetWindowState(0);
  main().Move(500, 400, 9000, 7000);
  ASSERT_TRUE(host.Unload(main()));
  EXPECT_EQ(Get("Settings", "MainLeft"), "500");
  EXPECT_EQ(Get("Settings", "MainHeight"), "7000");
}

TEST_F(ExitTest, RewriteKeepsSchemesAndDropsOtherParameters) {
  const fs::path ini = home / "qelmo.ini";
  fs::create_directories(root / "收藏");
  ASSERT_TRUE(textfile::WriteFile(ini, {"新方案, 1", "默认方案, 2", "10 收藏夹文件", "9)old",
                                        "[20 其他参数]", "Rjyxcs=7", "Other=1"}));
  main().List3.Clear();
  main().List3.AddItem(" 1)" + (root / "收藏").string() + " ");
  main().RunCount = 8;
  ASSERT_TRUE(host.Unload(main()));
  EXPECT_EQ(Bytes(ini),
            gbk::FromUtf8("新方案, 1\r\n默认方案, 2\r\n10 收藏夹文件\r\n1)" +
                          (root / "收藏").string() + "\r\n[20 其他参数]\r\nRjyxcs=8\r\n"));
}

TEST_F(ExitTest, RewriteOfAFileWithoutSchemesStartsWithAnEmptyLine) {
  ASSERT_TRUE(textfile::WriteFile(home / "qelmo.ini", {"10 收藏夹文件"}));
  main().List3.Clear();
  main().RunCount = 2;
  ASSERT_TRUE(host.Unload(main()));
  EXPECT_EQ(Bytes(home / "qelmo.ini"),
            gbk::FromUtf8("\r\n10 收藏夹文件\r\n[20 其他参数]\r\nRjyxcs=2\r\n"));
}

TEST_F(ExitTest, IniDeletedDuringTheRunWritesNeitherIniNorSettings) {
  fs::remove(home / "qelmo.ini");
  EXPECT_TRUE(host.Unload(main()));
  EXPECT_FALSE(fs::exists(home / "qelmo.ini"));
  EXPECT_EQ(Get("Environment", "Filesstyle1"), "<none>");
}

struct TickCase {
  const char* name;
  double minutes;
  const char* path;
  bool modified;
  int ticks;
  int saves;
};

TEST_F(ExitTest, AutosaveTicks) {
  const TickCase cases[] = {
      {"off", 0, "a.qel", true, 600, 0},
      {"negative means off", -1, "a.qel", true, 600, 0},
      {"one minute: 59 ticks", 1, "a.qel", true, 59, 0},
      {"one minute: 60 ticks", 1, "a.qel", true, 60, 1},
      {"one minute: 180 ticks", 1, "a.qel", true, 180, 3},
      {"half a minute", 0.5, "a.qel", true, 30, 1},
      {"half a minute, twice", 0.5, "a.qel", true, 61, 2},
      {"a tenth", 0.1, "a.qel", true, 12, 2},
      {"unchanged: nothing to write", 1, "a.qel", false, 180, 0},
      {"untitled: no dialog every interval", 1, "", true, 120, 0},
      {"not a project file", 1, "a.txt", true, 120, 0},
  };
  for (const TickCase& c : cases) {
    SCOPED_TRACE(c.name);
    saves = 0;
    main().AutosaveElapsed = 0;
    app->pub.AutosaveMinutes = c.minutes;
    app->pub.ProjectFilePath = c.path;
    app->pub.ProjectModified = c.modified ? 1 : 0;
    for (int i = 0; i < c.ticks; ++i) main().Timer1_Timer();
    EXPECT_EQ(saves, c.saves);
  }
}

// A tick that comes while a command is under way (through its message box or
// dialog) only counts; the first tick between commands saves.
TEST_F(ExitTest, AutosaveWaitsUntilTheCommandEnds) {
  app->pub.AutosaveMinutes = 1;
  app->pub.ProjectFilePath = "a.qel";
  app->pub.ProjectModified = 1;
  {
    const ui::CommandScope command(host);
    host.AdvanceTime(70 * 1000);
    EXPECT_EQ(saves, 0);
  }
  host.AdvanceTime(1000);
  EXPECT_EQ(saves, 1);
}

TEST_F(ExitTest, AutosaveDoesNotStartASecondSaveFromInsideTheFirst) {
  app->pub.AutosaveMinutes = 0.5;
  app->pub.ProjectFilePath = "a.qel";
  app->pub.ProjectModified = 1;
  main().SaveProject = [this] {
    ++saves;
    // The save's dialog stays open past further intervals.
    host.AdvanceTime(90 * 1000);
    return true;
  };
  host.AdvanceTime(30 * 1000);
  EXPECT_EQ(saves, 1);
}

TEST_F(ExitTest, AutosaveOffKeepsTheCount) {
  app->pub.AutosaveMinutes = 1;
  app->pub.ProjectFilePath = "a.qel";
  app->pub.ProjectModified = 1;
  for (int i = 0; i < 40; ++i) main().Timer1_Timer();
  app->pub.AutosaveMinutes = 0;
  for (int i = 0; i < 40; ++i) main().Timer1_Timer();
  EXPECT_EQ(main().AutosaveElapsed, 40000);
  app->pub.AutosaveMinutes = 1;
  for (int i = 0; i < 20; ++i) main().Timer1_Timer();
  EXPECT_EQ(saves, 1);
}

TEST_F(ExitTest, TimerDrivesTheAutosave) {
  app->pub.AutosaveMinutes = 1;
  app->pub.ProjectFilePath = "a.qel";
  app->pub.ProjectModified = 1;
  host.AdvanceTime(60 * 1000);
  EXPECT_EQ(saves, 1);
}

// A cell left open in its editor: 退出 takes its text first, so that the
// project counts as changed and is asked about; the auto-save waits for the
// editor to close and then saves.
TEST_F(ExitTest, AnOpenCellIsTakenBeforeExitAndHoldsTheAutosave) {
  ui::Grid& g = app->MainSheet();
  ASSERT_GT(g.Rows(), 2);
  auto type = [&] {
    g.SetRowCol(g.Rows() - 1, MainSheet::Remark);
    ASSERT_TRUE(g.BeginEdit());
    g.SetEditText("改过");
  };
  app->pub.ProjectModified = 0;
  ASSERT_NO_FATAL_FAILURE(type());
  host.QueueAnswer(ui::MsgAnswer::Cancel);
  main().tchu.UserClick();
  EXPECT_FALSE(ended);
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_EQ(host.Messages()[0].prompt, "本项目已改变，是否保存文件？");
  EXPECT_EQ(g.TextMatrix(g.Rows() - 1, MainSheet::Remark), "改过");

  app->pub.AutosaveMinutes = 1;
  app->pub.ProjectFilePath = "a.qel";
  ASSERT_NO_FATAL_FAILURE(type());
  for (int i = 0; i < 70; ++i) main().Timer1_Timer();
  EXPECT_EQ(saves, 0);
  EXPECT_TRUE(g.Editing());
  ASSERT_TRUE(g.EndEdit(true));
  main().Timer1_Timer();
  EXPECT_EQ(saves, 1);
}

}  // namespace
