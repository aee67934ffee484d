#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/frmzhuct.h"
#include "platform/gbk.h"
#include "shell/qelmo_ini.h"
#include "shell/registry_settings.h"
#include "shell_fixture.h"

namespace fs = std::filesystem;

namespace {

using LoadTest = ShellFixture;

TEST_F(LoadTest, FirstStartOfAUser) {
  LoadMain();
  frmzhuct& f = main();
  EXPECT_TRUE(host.Messages().empty()) << host.Messages().front().prompt;
  EXPECT_EQ(f.MainLoadDone, 1);
  EXPECT_EQ(f.FailedLoadStage, 0);
  auto& pub = app->pub;
  EXPECT_EQ(pub.LevelColour1, 0xC00000);
  EXPECT_EQ(pub.LevelColour2, 0x8000);
  EXPECT_EQ(pub.LevelColour3, 0x4080);
  EXPECT_EQ(pub.LevelColour4, 0x808000);
  EXPECT_EQ(pub.GridBackColour, -2147483643);
  EXPECT_EQ(pub.CellBackColour, 0xE0E0E0);
  EXPECT_EQ(pub.GridLineColour, 0xE0E0E0);
  EXPECT_EQ(pub.LevelAlign1 + pub.LevelAlign2 + pub.LevelAlign3 + pub.LevelAlign4, 4);
  EXPECT_EQ(pub.AutosaveMinutes, 0);
  EXPECT_EQ(pub.ShowFeeRatesOnPopup, 1);
  EXPECT_FALSE(f.asxbh.Checked());
  EXPECT_TRUE(f.Toolbar1.Buttons(35).Value());
  EXPECT_FALSE(f.Toolbar1.Buttons(10).Enabled());
  EXPECT_EQ(f.WindowState(), 2);
  EXPECT_EQ(pub.ProjectKind, 3);
  EXPECT_EQ(pub.ProjectSubKind, 88);
  EXPECT_EQ(pub.NewProjectKind, 88);
  EXPECT_EQ(f.Text1.Text(), "\r\n  本软件已启动 1 次\r\n\r\n  非常感谢您的使用！");
  EXPECT_EQ(f.PanelAnchor, 1);
  EXPECT_EQ(f.SplitterDragX, 2147483647);
  // qelmo.ini holds exactly the three built-in schemes, GBK with CR LF.
  std::string expected;
  for (const std::string& l : shell::BuiltInSchemeLines()) expected += gbk::FromUtf8(l) + "\r\n";
  EXPECT_EQ(Bytes(home / "qelmo.ini"), expected);
  // The recent-file list is made empty and the menu stays hidden.
  EXPECT_TRUE(fs::exists(home / "sysdata" / "dhsjz" / "wjlb.dtp"));
  EXPECT_FALSE(f.xl27.Visible());
  // Both folders are made, their branches empty.
  EXPECT_TRUE(fs::is_directory(home / "示例文件夹"));
  EXPECT_TRUE(fs::is_directory(home / "项目文件夹"));
}

struct StageCase {
  const char* name;
  std::function<void(ShellFixture&)> breakIt;
  int stage;
  std::string message;  // "" : the message of the stage's own procedure
};

class LoadStages : public ShellFixture {};

TEST_F(LoadStages, EachStageStopsTheLoadWithItsMessage) {
  // "{home}" stands for the case's program folder.
  const std::string wjlb = "{home}/sysdata/dhsjz/wjlb.dtp";
  const std::string ini = "{home}/qelmo.ini";
  const StageCase cases[] = {
      {"example folder blocked by a file",
       [](ShellFixture& t) { ASSERT_TRUE(textfile::WriteBytes(t.home / "示例文件夹", "x")); }, 11,
       "读取文件时出错，请检查示例文件夹是否存在或重新安装软件。"},
      {"project folder blocked by a file",
       [](ShellFixture& t) { ASSERT_TRUE(textfile::WriteBytes(t.home / "项目文件夹", "x")); }, 12,
       "读取文件时出错，请检查项目文件夹是否存在或重新安装软件。"},
      {"recent-file list unreadable",
       [](ShellFixture& t) {
         fs::remove(t.home / "sysdata" / "dhsjz" / "wjlb.dtp");
         fs::create_directories(t.home / "sysdata" / "dhsjz" / "wjlb.dtp");
       },
       18, "文件：" + wjlb + "  可能损坏或不存在，请重新启动或安装本软件。"},
      {"qelmo.ini unreadable",
       [](ShellFixture& t) { fs::create_directories(t.home / "qelmo.ini"); }, 19,
       "文件：" + ini + "  可能损坏或不存在，请重新启动本软件。"},
  };
  for (const StageCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.breakIt(*this);
    LoadMain();
    frmzhuct& f = main();
    EXPECT_EQ(f.FailedLoadStage, c.stage);
    EXPECT_EQ(f.MainLoadDone, 0);
    ASSERT_FALSE(host.Messages().empty());
    const auto& m = host.Messages().back();
    if (!c.message.empty()) {
      std::string expected = c.message;
      if (auto at = expected.find("{home}"); at != std::string::npos)
        expected.replace(at, 6, home.string());
      EXPECT_EQ(m.prompt, expected);
      EXPECT_EQ(m.title, "问题提示");
      EXPECT_EQ(m.icon, ui::MsgIcon::Information);
    }
    // Nothing of the later stages happened: no greeting (the box may
    // describe the row that the new project's cursor stands on).
    EXPECT_EQ(f.Text1.Text().find("本软件已启动"), std::string::npos);
    EXPECT_EQ(f.RunCount, 0);
    EXPECT_EQ(f.PanelAnchor == 1, c.stage > 15);
    EXPECT_EQ(app->pub.NewProjectKind != 0, c.stage > 17);
  }
}

TEST_F(LoadStages, AnEarlyStopWritesNothingBackAtExit) {
  Put("Environment", "Ibcshj", "5");
  ASSERT_TRUE(textfile::WriteFile(
      home / "qelmo.ini", {"10 收藏夹文件", "1)" + root.string(), "[20 其他参数]", "Rjyxcs=41"}));
  ASSERT_TRUE(textfile::WriteBytes(home / "项目文件夹", "x"));
  LoadMain();
  ASSERT_EQ(main().FailedLoadStage, 12);
  const std::string before = Bytes(home / "qelmo.ini");
  EXPECT_TRUE(host.Unload(main()));
  EXPECT_EQ(Bytes(home / "qelmo.ini"), before);
  EXPECT_EQ(Get("Environment", "Ibcshj"), "5");
}

// The catalogue reports its own failure; the load goes on without it.
TEST_F(LoadStages, AMissingCatalogueIsReportedAndTheLoadGoesOn) {
  fs::remove(home / "sysdata" / "dhsjz" / "dhmc.dpp");
  LoadMain();
  frmzhuct& f = main();
  EXPECT_EQ(f.FailedLoadStage, 0);
  EXPECT_EQ(f.MainLoadDone, 1);
  ASSERT_EQ(host.Prompts(),
            std::vector<std::string>{"在读取工料机代号、名称、单价及基价等数据时出错，请再试试。"});
  EXPECT_EQ(f.RunCount, 1);
  EXPECT_EQ(app->pub.NewProjectKind, 88);
}

TEST_F(LoadStages, SideGridsGetTheirLabelsWidthsAndAlignments) {
  LoadMain();
  const ui::Grid& rows = main().VSFlexGrid2.grid;
  const std::vector<std::string> labels = {"项目号", "项目名", "定额号", "单  位", "数  量",
                                           "费率号", "建安费", "单  价", "备  注"};
  ASSERT_EQ(rows.Rows(), 9);
  ASSERT_EQ(rows.Cols(), 2);
  for (int r = 0; r < 9; ++r) EXPECT_EQ(rows.TextMatrix(r, 0), labels[static_cast<size_t>(r)]);
  EXPECT_EQ(rows.FixedCols(), 1);
  EXPECT_EQ(rows.FixedRows(), 0);
  EXPECT_EQ(rows.ColWidth(0), 700);
  EXPECT_EQ(rows.ColAlignment(0), ui::kAlignCenterCenter);
  EXPECT_EQ(rows.ColAlignment(1), ui::kAlignLeftCenter);

  const ui::Grid& quota = main().VSFlexGrid3.grid;
  struct Column {
    const char* heading;
    int width, alignment;
  };
  const Column columns[] = {{"代号", 500, ui::kAlignCenterCenter},
                            {"规格名称", 1000, ui::kAlignLeftCenter},
                            {"单位", 500, ui::kAlignCenterCenter},
                            {"单价", 650, ui::kAlignRightCenter},
                            {"数量", 700, ui::kAlignRightCenter}};
  ASSERT_EQ(quota.Cols(), 5);
  EXPECT_EQ(quota.FixedRows(), 1);
  EXPECT_EQ(quota.FixedCols(), 0);
  for (int c = 0; c < 5; ++c) {
    SCOPED_TRACE(c);
    const Column& k = columns[c];
    EXPECT_EQ(quota.TextMatrix(0, c), k.heading);
    // Column 1 takes the panel's spare width at the layout.
    if (c != 1) {
      EXPECT_EQ(quota.ColWidth(c), k.width);
    }
    EXPECT_EQ(quota.ColAlignment(c), k.alignment);
    EXPECT_EQ(quota.CellAlignment(0, c), ui::kAlignCenterCenter);
  }
}

TEST_F(LoadStages, TheSheetTakesTheStoredColoursAndFixedCellStyle) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> stored;  // ColorSet, then Environment
    long back, bkg, lines;
    int fixedStyle;
  };
  const Case cases[] = {
      {"defaults", {}, -2147483643L, 0xE0E0E0, 0xE0E0E0, 1},
      {"stored",
       {{"bgystp", "255"}, {"bgdystp", "65280"}, {"bgwxystp", "16711680"}, {"Filegdxs", "3"}},
       255,
       65280,
       16711680,
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    for (const auto& [key, value] : c.stored)
      Put(std::string(key) == "Filegdxs" ? "Environment" : "ColorSet", key, value);
    LoadMain();
    const ui::Grid& sheet = main().VSFlexGrid1.grid;
    ASSERT_EQ(main().MainLoadDone, 1);
    EXPECT_EQ(sheet.BackColor(), c.back);
    EXPECT_EQ(sheet.BackColorBkg(), c.bkg);
    EXPECT_EQ(sheet.GridColor(), c.lines);
    EXPECT_EQ(sheet.GridLinesFixed(), c.fixedStyle);
    // And back at exit, unchanged.
    EXPECT_TRUE(host.Unload(main()));
    EXPECT_EQ(Get("Environment", "Filegdxs"), std::to_string(c.fixedStyle));
  }
}

TEST_F(LoadStages, FileTreeKeysNumberEachFolderInItsOwnRange) {
  fs::create_directories(home / "示例文件夹");
  for (const char* name : {"乙.qel", "甲.qel", "说明.txt"})
    ASSERT_TRUE(textfile::WriteFile(home / "示例文件夹" / name, {"x"}));
  LoadMain();
  frmzhuct& f = main();
  ui::TreeView& t = f.TreeView1;
  EXPECT_EQ(t.Nodes("sgxjwj").Children(), 4);
  EXPECT_TRUE(t.Nodes("sgxjwj").Expanded());
  EXPECT_EQ(t.Nodes("xjzjwj4").Text(), "新建自由表");
  EXPECT_EQ(t.Nodes("sgslwjj").Children(), 2);
  EXPECT_TRUE(t.Nodes("sgslwjj").Expanded());
  // In the code page's order: 甲 before 乙.
  EXPECT_EQ(t.Nodes("1_").Text(), "甲.qel");
  EXPECT_EQ(t.Nodes("2_").Text(), "乙.qel");
  EXPECT_EQ(f.ExampleFileKey, 2);
  // The project folder was missing: made, listed empty, keys from 101 on.
  EXPECT_EQ(t.Nodes("sgxmwjj").Children(), 0);
  EXPECT_FALSE(t.Nodes("sgxmwjj").Expanded());
  EXPECT_EQ(f.ProjectFolderFileKey, 100);
}

struct RecentCase {
  const char* name;
  std::vector<std::string> lines;
  std::vector<std::string> captions;  // of items 1..5 that show
};

TEST_F(LoadStages, RecentFilesFillTheMenuInFileOrder) {
  const RecentCase cases[] = {
      {"five with gaps",
       {"a.qel", "", "b.qel", "c.qel", "", "d.qel", "e.qel"},
       {"a.qel", "b.qel", "c.qel", "d.qel", "e.qel"}},
      {"two", {"甲.qel", "乙.qel"}, {"甲.qel", "乙.qel"}},
      {"more than five", {"1", "2", "3", "4", "5", "6"}, {"1", "2", "3", "4", "5"}},
      {"empty", {}, {}},
  };
  for (const RecentCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    ASSERT_TRUE(textfile::WriteFile(home / "sysdata" / "dhsjz" / "wjlb.dtp", c.lines));
    LoadMain();
    frmzhuct& f = main();
    for (int i = 1; i <= 5; ++i) {
      const bool shown = i <= static_cast<int>(c.captions.size());
      EXPECT_EQ(f.wjlbm[i].Visible(), shown) << i;
      if (shown) {
        EXPECT_EQ(f.wjlbm[i].Caption(), c.captions[static_cast<size_t>(i - 1)]);
      }
    }
    EXPECT_EQ(f.xl27.Visible(), !c.captions.empty());
  }
}

TEST_F(LoadStages, StoredSettingsAreApplied) {
  Put("Settings", "MainTop", "300");
  Put("Settings", "MainHeight", "6000");
  Put("Settings", "MainLeft", "450");
  Put("Settings", "MainWidth", "9000");
  Put("Environment", "Filesxbh", "True");
  Put("Environment", "Filesrf", "0");
  Put("Environment", "Ibcshj", "0.5");
  Put("Environment", "Filesstyle1", "2");
  Put("ColorSet", "xystp", "255");
  LoadMain();
  frmzhuct& f = main();
  ASSERT_EQ(f.MainLoadDone, 1);
  EXPECT_EQ(f.WindowState(), 0);
  EXPECT_EQ(f.Left(), 450);
  EXPECT_EQ(f.Top(), 300);
  EXPECT_EQ(f.Width(), 9000);
  EXPECT_EQ(f.Height(), 6000);
  EXPECT_TRUE(f.asxbh.Checked());
  EXPECT_FALSE(f.Toolbar1.Buttons(35).Value());
  EXPECT_EQ(app->pub.AutosaveMinutes, 0.5);
  EXPECT_EQ(app->pub.ProjectKind, 1);
  EXPECT_EQ(app->pub.NewProjectKind, 1);
  EXPECT_EQ(app->pub.LevelColour1, 255);
}

TEST_F(LoadStages, FavouritesAndRunCountFromTheIniFile) {
  fs::create_directories(root / "甲");
  fs::create_directories(root / "丙");
  ASSERT_TRUE(textfile::WriteFile(
      home / "qelmo.ini", {"我的方案, 1, 2", "10 收藏夹文件", "1)" + (root / "甲").string(),
                           "2)" + (root / "乙").string(), "", "3) " + (root / "丙").string(),
                           "[20 其他参数]", "Rjyxcs = 12", "Other=3"}));
  LoadMain();
  frmzhuct& f = main();
  ASSERT_EQ(f.MainLoadDone, 1);
  ASSERT_EQ(f.List3.ListCount(), 2);
  EXPECT_EQ(f.List3.List(0), "1)" + (root / "甲").string());
  EXPECT_EQ(f.List3.List(1), "2)" + (root / "丙").string());
  EXPECT_EQ(f.RunCount, 13);
  EXPECT_EQ(f.Text1.Text(), "\r\n  本软件已启动 13 次\r\n\r\n  非常感谢您的使用！");
}

// A settings value or a qelmo.ini line that cannot be read is passed over:
// the load completes, and the exit writes good values over the bad ones.
struct DamagedCase {
  const char* name;
  std::function<void(ShellFixture&)> damage;
  std::function<void(ShellFixture&)> check;  // after the load
};

TEST_F(LoadStages, DamagedSettingsAndIniLinesDoNotStopTheStart) {
  auto ini = [](ShellFixture& t, std::vector<std::string> lines) {
    ASSERT_TRUE(textfile::WriteFile(t.home / "qelmo.ini", lines));
  };
  const DamagedCase cases[] = {
      {"colour not a number", [](ShellFixture& t) { t.Put("ColorSet", "mystp", "绿"); },
       [](ShellFixture& t) { EXPECT_EQ(t.app->pub.LevelColour2, 0x8000); }},
      {"colour beyond a double", [](ShellFixture& t) { t.Put("ColorSet", "xystp", "1e999"); },
       [](ShellFixture& t) { EXPECT_EQ(t.app->pub.LevelColour1, 0xC00000); }},
      {"alignment beyond 16 bits", [](ShellFixture& t) { t.Put("ColorSet", "xdqsdp", "99999"); },
       [](ShellFixture& t) { EXPECT_EQ(t.app->pub.LevelAlign1, 1); }},
      {"stored kind not a number",
       [](ShellFixture& t) { t.Put("Environment", "Filesstyle1", "预算"); },
       [](ShellFixture& t) { EXPECT_EQ(t.app->pub.ProjectKind, 3); }},
      {"placement not a number", [](ShellFixture& t) { t.Put("Settings", "MainTop", "上"); },
       [](ShellFixture& t) { EXPECT_EQ(t.main().WindowState(), 2); }},
      {"placement beyond any screen",
       [](ShellFixture& t) {
         t.Put("Settings", "MainTop", "300");
         t.Put("Settings", "MainHeight", "6000");
         t.Put("Settings", "MainLeft", "1e300");
         t.Put("Settings", "MainWidth", "9000");
       },
       [](ShellFixture& t) { EXPECT_EQ(t.main().WindowState(), 2); }},
      {"more fixed columns than the sheet has",
       [](ShellFixture& t) { t.Put("Environment", "Filegdls", "999"); },
       [](ShellFixture& t) { EXPECT_EQ(t.main().VSFlexGrid1.grid.FixedCols(), 0); }},
      {"switch neither true nor false",
       [](ShellFixture& t) { t.Put("Environment", "Filesxbh", "也许"); },
       [](ShellFixture& t) { EXPECT_FALSE(t.main().asxbh.Checked()); }},
      {"autosave beyond a double", [](ShellFixture& t) { t.Put("Environment", "Ibcshj", "1e999"); },
       [](ShellFixture& t) { EXPECT_EQ(t.app->pub.AutosaveMinutes, 0); }},
      {"favourite number beyond a double",
       [&](ShellFixture& t) {
         fs::create_directories(t.root / "甲");
         ini(t, {"10 收藏夹文件", "1e999)/x", "1)" + (t.root / "甲").string(), "[20 其他参数]",
                 "Rjyxcs=4"});
       },
       [](ShellFixture& t) {
         ASSERT_EQ(t.main().List3.ListCount(), 1);
         EXPECT_EQ(t.main().List3.List(0), "1)" + (t.root / "甲").string());
         EXPECT_EQ(t.main().RunCount, 5);
       }},
      {"run count beyond a double",
       [&](ShellFixture& t) {
         ini(t, {"10 收藏夹文件", "[20 其他参数]", "Rjyxcs=1e999"});
       },
       [](ShellFixture& t) { EXPECT_EQ(t.main().RunCount, 1); }},
      {"bytes that are no text",
       [](ShellFixture& t) {
         std::string bytes = "10 \xCA\xD5\xB2\xD8\xBC\xD0\xCE\xC4\xBC\xFE\r\n";  // 收藏夹文件
         bytes += std::string("\xFF\xFE\x80\0)\x81\r\n", 8);
         bytes += "[20 \r\nRjyxcs=\xFF\r\n";
         ASSERT_TRUE(textfile::WriteBytes(t.home / "qelmo.ini", bytes));
       },
       [](ShellFixture& t) { EXPECT_EQ(t.main().List3.ListCount(), 0); }},
  };
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.damage(*this);
    LoadMain();
    frmzhuct& f = main();
    for (const auto& m : host.Messages()) ADD_FAILURE() << m.prompt;
    EXPECT_EQ(f.FailedLoadStage, 0);
    ASSERT_EQ(f.MainLoadDone, 1);
    c.check(*this);
    // The next start reads only what can be read.
    f.SaveProject = [] { return true; };
    f.EndProgram = [] {};
    ASSERT_TRUE(host.Unload(f));
    const std::string iniBytes = Bytes(home / "qelmo.ini");
    EXPECT_EQ(iniBytes.find("1e999"), std::string::npos);
    EXPECT_EQ(iniBytes.find('\xFF'), std::string::npos);
    for (const auto& [section, key] : {std::pair{"ColorSet", "mystp"},
                                       {"ColorSet", "xystp"},
                                       {"ColorSet", "xdqsdp"},
                                       {"Environment", "Filesstyle1"},
                                       {"Settings", "MainTop"},
                                       {"Settings", "MainLeft"},
                                       {"Environment", "Filegdls"},
                                       {"Environment", "Ibcshj"}}) {
      const std::string v = Get(section, key);
      EXPECT_NO_THROW(shell::SettingDouble(v)) << section << "/" << key << "=" << v;
    }
  }
}

}  // namespace
