#include <gtest/gtest.h>
#include <unistd.h>

#include "common/frmzhuct.h"
#include "shell/frmqdct.h"
#include "shell/qelmo_ini.h"
#include "shell/registry_settings.h"
#include "shell_fixture.h"

namespace fs = std::filesystem;

namespace {

TEST(StartKind, FollowsTheLastProject) {
  struct Case {
    int16_t kind, sub, projectKind, projectSub, newKind;
  } cases[] = {
      {3, 88, 3, 88, 88}, {3, 0, 3, 0, 3},    {2, 0, 1, 0, 1},   {5, 7, 1, 7, 1},
      {6, 0, 1, 0, 1},    {1, 0, 1, 0, 1},    {0, 0, 3, 88, 88}, {4, 3, 3, 88, 88},
      {7, 0, 3, 88, 88},  {-1, 0, 3, 88, 88},
  };
  for (const Case& c : cases) {
    shell::StartKind k = shell::StartKindFrom(c.kind, c.sub);
    EXPECT_EQ(k.projectKind, c.projectKind) << c.kind << "/" << c.sub;
    EXPECT_EQ(k.projectSubKind, c.projectSub) << c.kind << "/" << c.sub;
    EXPECT_EQ(k.newProjectKind, c.newKind) << c.kind << "/" << c.sub;
  }
}

TEST(SettingConversions, NumbersAndTruth) {
  EXPECT_EQ(shell::SettingInt32("-2147483643"), -2147483643);
  EXPECT_TRUE(shell::SettingBool("True"));
  EXPECT_FALSE(shell::SettingBool("False"));
  EXPECT_TRUE(shell::SettingBool("-1"));
  EXPECT_FALSE(shell::SettingBool("0"));
  for (const char* bad : {"", "abc", "12x"}) {
    EXPECT_THROW(shell::SettingInt16(bad), vb::RuntimeError) << bad;
    EXPECT_THROW(shell::SettingBool(bad), vb::RuntimeError) << bad;
  }
  EXPECT_THROW(shell::SettingInt16("40000"), vb::RuntimeError);
}

TEST(WindowPlacement, MaximisedWhenStoredSoOrOffScreen) {
  struct Case {
    const char *top, *height, *left, *width;
    bool maximised;
  } cases[] = {
      {"0", "0", "0", "0", true},       {"100", "0", "100", "0", true},
      {"-10", "500", "0", "500", true}, {"0", "500", "-1", "500", true},
      {"0", "500", "0", "0", false},    {"10", "6000", "20", "9000", false},
  };
  fs::path dir = fs::temp_directory_path() / ("qelmo_place_" + std::to_string(::getpid()));
  platform::SettingsStore s(dir);
  for (const Case& c : cases) {
    s.SaveSetting("qelmo", "Settings", "MainTop", c.top);
    s.SaveSetting("qelmo", "Settings", "MainHeight", c.height);
    s.SaveSetting("qelmo", "Settings", "MainLeft", c.left);
    s.SaveSetting("qelmo", "Settings", "MainWidth", c.width);
    EXPECT_EQ(shell::ReadWindowPlacement(s).maximised, c.maximised)
        << c.top << " " << c.height << " " << c.left << " " << c.width;
  }
  fs::remove_all(dir);
}

TEST(QelmoIni, FavouriteAndParameterLines) {
  struct Case {
    const char* line;
    const char* folder;
  } favourites[] = {
      {"1)/home/a", "/home/a"},
      {"12)/x y/z ", "/x y/z"},
      {"3) /p", "/p"},
      {"01)/home/a", "/home/a"},
      {" 2)/home/b", "/home/b"},
      {"1e999)/q", ""},
      {"/no/number", ""},
      {"", ""},
  };
  for (const Case& c : favourites) EXPECT_EQ(shell::FavouriteFolder(c.line), c.folder) << c.line;
  struct Split {
    const char *line, *key, *value;
  } splits[] = {
      {"Rjyxcs=12", "Rjyxcs", "12"},
      {" Rjyxcs = 12", " Rjyxcs ", " 12"},
      {"a＝b=c", "a", "b=c"},
      {"a=b＝c", "a", "b＝c"},
      {"none", "", ""},
      {"a=b=c", "a", "b=c"},
      {"=rest", "", "rest"},
      {"k＝", "k", ""},
      {"k = v", "k ", " v"},
      {"", "", ""},
  };
  for (const Split& c : splits) {
    std::string k, v;
    shell::SplitParameterLine(c.line, k, v);
    EXPECT_EQ(k, c.key) << c.line;
    EXPECT_EQ(v, c.value) << c.line;
  }
}

// The run counter read at start, raised and written at exit: the written line
// reads back as the raised count, whatever the count; ordinary counts keep the
// text they have always had.
TEST(QelmoIniRunCount, ReadsBackRaisedAfterTheExitRewrite) {
  struct Case {
    const char *line, *written;
  } cases[] = {
      {"Rjyxcs=12", "Rjyxcs=13"},
      {"Rjyxcs = 1 2", "Rjyxcs=13"},
      {"Rjyxcs=-5", "Rjyxcs=-4"},
      {"Rjyxcs=2.5", "Rjyxcs=3.5"},
      {"Rjyxcs=1d3", "Rjyxcs=1001"},
      {"Rjyxcs=999999999999999", "Rjyxcs=1E+15"},
      {"Rjyxcs=1e999", "Rjyxcs=1"},
      {"Rjyxcs=none", "Rjyxcs=1"},
      // Past 15 significant digits.
      {"Rjyxcs=1000000000000001", "Rjyxcs=1000000000000002"},
      {"Rjyxcs=4122222222222222222222222222[20", "Rjyxcs=4.122222222222222E+27"},
      {"Rjyxcs=0.12345678901234567", "Rjyxcs=1.1234567890123457"},
      {"Rjyxcs=1.7976931348623157E+308", "Rjyxcs=1.7976931348623157E+308"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> lines{shell::kFavouritesHeader, shell::kParametersHeader,
                                         c.line};
    shell::IniAtStart first, second;
    shell::ReadIniLines(lines, first);
    const std::vector<std::string> rewritten =
        shell::RewrittenIniLines(lines, {}, first.runCount + 1);
    EXPECT_EQ(rewritten.back(), c.written) << c.line;
    shell::ReadIniLines(rewritten, second);
    EXPECT_EQ(second.runCount, first.runCount + 1) << c.line;
  }
}

TEST(FileAssociation, ExecLineIsQuoted) {
  struct Case {
    const char* program;
    const char* exec;
  } cases[] = {
      {"/opt/qelmo/qelmo", R"("/opt/qelmo/qelmo" %f)"},
      {"/home/u/my apps/qelmo", R"("/home/u/my apps/qelmo" %f)"},
      {"/a\"b$c`d/qelmo", R"("/a\\"b\\$c\\`d/qelmo" %f)"},
      {"/a\\b/qelmo", R"("/a\\\\b/qelmo" %f)"},
      {"/100%/qelmo", R"("/100%%/qelmo" %f)"},
  };
  for (const Case& c : cases) EXPECT_EQ(shell::DesktopExecValue(c.program), c.exec) << c.program;
}

TEST(FileAssociation, WrittenOncePerUser) {
  fs::path dir = fs::temp_directory_path() / ("qelmo_assoc_" + std::to_string(::getpid()));
  bool wrote = false;
  ASSERT_TRUE(shell::RegisterFileAssociation(dir, "/opt/qelmo/qelmo", wrote));
  EXPECT_TRUE(wrote);
  auto files = shell::AssociationPaths(dir);
  EXPECT_TRUE(fs::exists(files.mimeXml));
  EXPECT_TRUE(fs::exists(files.desktopEntry));
  ASSERT_TRUE(shell::RegisterFileAssociation(dir, "/opt/qelmo/qelmo", wrote));
  EXPECT_FALSE(wrote);
  // A moved program updates its entry.
  ASSERT_TRUE(shell::RegisterFileAssociation(dir, "/usr/bin/qelmo", wrote));
  EXPECT_TRUE(wrote);
  fs::remove_all(dir);
}

class LayoutTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    LoadMain();
    ASSERT_EQ(main().MainLoadDone, 1);
    main().SetWindowState(0);
  }
  void Size(int w, int h) {
    main().Move(0, 0, w, h);
    main().Form_Resize();
  }
};

TEST_F(LayoutTest, CoolBarWidthFollowsTheWindowFrom11850On) {
  struct Case {
    int w, bar;
  } cases[] = {{9000, 11700}, {11849, 11700}, {11850, 11710}, {15000, 14860}};
  for (const Case& c : cases) {
    Size(c.w, 9000);
    EXPECT_EQ(main().CoolBar1.Width(), c.bar) << c.w;
  }
}

TEST_F(LayoutTest, PanelFollowsTheRightEdgeUntilAnchored) {
  frmzhuct& f = main();
  Size(12000, 9000);
  const int sheetWidth = f.VSFlexGrid1.Width();
  Size(14000, 9000);
  EXPECT_EQ(f.SSTab1.Left(), 14000 - f.SSTab1.Width() - 100);
  EXPECT_EQ(f.VSFlexGrid1.Width(), sheetWidth + 2000);
  EXPECT_EQ(f.Pic1.Left(), f.VSFlexGrid1.Width() + 30);
  f.czxdao_Click();  // collapse
  EXPECT_EQ(f.SSTab1.Width(), 220);
  EXPECT_FALSE(f.czxdao.Checked());
  EXPECT_TRUE(f.Toolbar1.Buttons(37).Value());
  EXPECT_TRUE(f.Command2.Visible());
  EXPECT_FALSE(f.Command1.Visible());
  f.czxdao_Click();  // expand
  EXPECT_EQ(f.SSTab1.Width(), 3195);
  EXPECT_FALSE(f.Toolbar1.Buttons(37).Value());
  const int sheetAfter = f.VSFlexGrid1.Width();
  Size(16000, 9000);
  EXPECT_EQ(f.VSFlexGrid1.Width(), sheetAfter);
  EXPECT_EQ(f.SSTab1.Width(), 3195 + 2000);
}

TEST_F(LayoutTest, HeightsFollowTheBars) {
  frmzhuct& f = main();
  Size(12000, 9000);
  const int CH = f.CoolBar1.Height(), SH = f.StatusBar1.Height();
  EXPECT_EQ(f.VSFlexGrid1.Height(), 9000 - CH - SH - 700);
  const int top = f.VSFlexGrid1.Top();
  f.cdgjl_Click();
  EXPECT_FALSE(f.CoolBar1.Visible());
  EXPECT_EQ(f.VSFlexGrid1.Top(), top - CH);
  EXPECT_EQ(f.SSTab1.Top(), top - CH);
  EXPECT_EQ(f.TreeView4.Top(), top - CH);
  f.cdztl_Click();
  Size(12000, 9000);
  EXPECT_EQ(f.VSFlexGrid1.Height(), 9000 - 700);
  EXPECT_EQ(f.SplitterTop, 1);
  f.cdgjl_Click();
  EXPECT_EQ(f.VSFlexGrid1.Top(), top);
}

TEST_F(LayoutTest, SplitterDrag) {
  frmzhuct& f = main();
  Size(12000, 9000);
  f.Pic1_MouseMove(1, 0, 500, 10);  // no press first: nothing
  const int left = f.Pic1.Left();
  EXPECT_EQ(f.Pic1.Left(), left);
  f.Pic1_MouseDown(1, 0, 10, 10);
  EXPECT_EQ(f.PanelAnchor, 3);
  EXPECT_EQ(f.Pic1.BackColor(), 0x808080);
  f.Pic1_MouseMove(1, 0, -1000, 10);
  EXPECT_EQ(f.Pic1.Left(), left - 1000);
  f.Pic1_MouseUp(1, 0, -1000, 10);
  EXPECT_EQ(f.SplitterDragX, 2147483647);
  EXPECT_EQ(f.VSFlexGrid1.Width(), left - 1000 - 30);
  EXPECT_EQ(f.SSTab1.Left(), left - 1000 + 30);
  EXPECT_EQ(f.SSTab1.Width(), 12000 - f.SSTab1.Left() - 40);
}

TEST_F(LayoutTest, DataTabCyclesItsFrames) {
  frmzhuct& f = main();
  Size(12000, 9000);
  f.SSTab1_DblClick();  // not on tab 3: nothing
  EXPECT_TRUE(f.Frame1.Visible());
  f.SSTab1.SetTab(3);
  f.SSTab1_Click();
  EXPECT_EQ(f.SSTab1.ToolTipText(), "双击本页在行数据/查找/定额数据之间切换");
  const bool expected[][3] = {{false, true, false}, {false, false, true}, {true, false, false}};
  for (const auto& e : expected) {
    f.SSTab1_DblClick();
    EXPECT_EQ(f.Frame1.Visible(), e[0]);
    EXPECT_EQ(f.Frame3.Visible(), e[1]);
    EXPECT_EQ(f.Frame2.Visible(), e[1]);
    EXPECT_EQ(f.Frame4.Visible(), e[2]);
    EXPECT_EQ(f.Text1.Top(), f.Frame1.Top() + f.Frame1.Height() + 100);
  }
}

TEST_F(LayoutTest, ToolbarButtonFollowsThePanelMenu) {
  frmzhuct& f = main();
  for (bool pressed : {true, false, true}) {
    f.Toolbar1.PressButton(f.Toolbar1.Buttons(37));
    EXPECT_EQ(f.Toolbar1.Buttons(37).Value(), pressed);
    EXPECT_EQ(f.czxdao.Checked(), !pressed);
  }
}

class SplashTest : public ShellFixture {};

TEST_F(SplashTest, FirstTickShowsTheMainWindowAndLaterTicksDoNothing) {
  frmqdct& s = app->Frmqdct();
  host.Show(s);
  EXPECT_EQ(s.Label2.Caption(), frmqdct::VersionText());
  EXPECT_EQ(s.Image1.Picture(), "splash");  // no qdtp.jpg: the built-in one, no message
  EXPECT_TRUE(host.Messages().empty());
  s.Timer1_Timer();
  EXPECT_TRUE(main().IsShown());
  EXPECT_EQ(main().MainLoadDone, 1);
  EXPECT_FALSE(s.IsLoaded());
  s.Timer1_Timer();
  EXPECT_EQ(s.Ticks, 2);
}

TEST_F(SplashTest, StartPicture) {
  ASSERT_TRUE(textfile::WriteBytes(home / "qdtp.jpg", "jpg"));
  struct Case {
    const char* stored;
    std::string shown;
  } cases[] = {
      {"", (home / "qdtp.jpg").string()},
      {"   ", (home / "qdtp.jpg").string()},
      {"/nowhere/p.jpg", "splash"},
  };
  for (const Case& c : cases) {
    Put("ColorSet", "qdtplj", c.stored);
    frmqdct s(*app);
    s.Form_Load();
    EXPECT_EQ(s.Image1.Picture(), c.shown) << c.stored;
  }
}

}  // namespace
