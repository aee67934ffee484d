#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../project/project_fixture.h"
#include "platform/gbk.h"
#include "platform/textfile.h"
#include "platform/vb.h"
#include "shell/frmcolor.h"
#include "shell/qelmo_ini.h"

namespace {

namespace S = MainSheet;

class OptionsDialog : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    main().Settings = platform::SettingsStore(home_ / "config");
    Write("qelmo.ini", shell::BuiltInSchemeLines());
  }
  // Opens 属性设置 through the menu with `user` acting in it.
  void Open(std::function<void(frmcolor&)> user) {
    host_.OnModal("frmcolor", [user](ui::Form& f) { user(static_cast<frmcolor&>(f)); });
    main().bgyssz.Click();
  }
  struct Row {
    const char *part, *item, *section, *name, *quota;
  };
  void Rows(const std::vector<Row>& rows) {
    ui::Grid& g = sheet();
    g.SetRows(static_cast<int>(rows.size()) + 1);
    for (int r = 1; r <= static_cast<int>(rows.size()); ++r) {
      const Row& x = rows[static_cast<size_t>(r - 1)];
      g.SetTextMatrix(r, S::PartNo, x.part);
      g.SetTextMatrix(r, S::ItemNo, x.item);
      g.SetTextMatrix(r, S::SectionNo, x.section);
      g.SetTextMatrix(r, S::Name, x.name);
      g.SetTextMatrix(r, S::QuotaNo, x.quota);
      g.SetCellForeColor(r, 0, r, g.Cols() - 1, 77);
      g.SetCellAlignment(r, S::Name, 9);
    }
  }
};

TEST_F(OptionsDialog, OkBringsRowsIntoLineLastLevelWins) {
  NewProject(1);
  auto& p = app().pub;
  p.LevelColour1 = 11, p.LevelColour2 = 22, p.LevelColour3 = 33, p.LevelColour4 = 44;
  p.LevelAlign1 = 1, p.LevelAlign2 = 4, p.LevelAlign3 = 7, p.LevelAlign4 = 1;
  const std::string name20 = "一二三四五六七八九十一二三四五六七八九十";
  const std::string name21 = name20 + "长";
  Rows({{"一", "", "", "part", ""},
        {"一", "", "", "part and quota", "10001"},
        {"", "0", "", "item 0", ""},
        {"", "abc", "1", "item text, section", ""},
        {"", "2", "", "item 2", ""},
        {"", "", "", name21.c_str(), "9999"},
        {"", "", "", name20.c_str(), "10000"}});
  p.ProjectModified = 0;
  Open([](frmcolor& f) {
    f.Check1.SetValue(1);
    f.Text4.SetText("300");
    f.Command1.UserClick();
  });
  struct Want {
    long colour;
    int align, height;
  } want[] = {{11, 1, 300}, {44, 1, 300}, {77, 9, 300}, {33, 7, 300},
              {22, 4, 300}, {77, 9, 390}, {44, 1, 300}};
  for (int r = 1; r <= 7; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(sheet().CellForeColor(r, S::Remark), want[r - 1].colour);
    EXPECT_EQ(sheet().CellAlignment(r, S::Name), want[r - 1].align);
    EXPECT_EQ(sheet().RowHeight(r), want[r - 1].height);
  }
  // Nothing of the project itself changed.
  EXPECT_EQ(p.ProjectModified, 0);
  EXPECT_TRUE(host_.Messages().empty());
}

TEST_F(OptionsDialog, TypedValuesOnOk) {
  NewProject(1);
  struct Case {
    const char* fixedCols;
    const char* shownFixed;
    const char* unitDecimals;
    int unit;
    int modified;
  } cases[] = {{"7", "3", "9", 9, 1}, {"-2", "0", "abc", 0, 1}, {"1", "1", "2位", 2, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.fixedCols);
    auto& p = app().pub;
    p.UnitPriceDecimals = 2;
    p.AmountDecimals = 2;
    p.ProjectModified = 0;
    std::string shown;
    Open([&](frmcolor& f) {
      f.Text7.SetText(k.fixedCols);
      shown = f.Text7.Text();
      f.Combo7.SetText(k.unitDecimals);
      f.Command1.UserClick();
    });
    EXPECT_EQ(shown, k.shownFixed);
    EXPECT_EQ(p.UnitPriceDecimals, k.unit);
    EXPECT_EQ(p.ProjectModified, k.modified);
    EXPECT_EQ(sheet().FixedCols(), vb::Val(k.shownFixed));
  }
}

TEST_F(OptionsDialog, AutoSaveBoxAndSpinner) {
  NewProject(1);
  auto& p = app().pub;
  // Checked with 10, stepped down to 0: cleared and off.
  p.AutosaveMinutes = 10;
  Open([](frmcolor& f) {
    f.SSTab1.ClickTab(5);
    EXPECT_EQ(f.Check4.Value(), 1);
    EXPECT_EQ(f.Text9.Text(), "10");
    for (int i = 0; i < 9; ++i) f.UpDown3.Down();
    EXPECT_EQ(f.Text9.Text(), "1");
    EXPECT_EQ(f.Check4.Value(), 1);
    f.UpDown3.Down();
    EXPECT_EQ(f.Check4.Value(), 0);
    EXPECT_EQ(f.Text9.Text(), "");
    f.Command1.UserClick();
  });
  EXPECT_EQ(p.AutosaveMinutes, 0);
  // Clear, one step up: the minutes count, and the box shows it.
  Open([](frmcolor& f) {
    f.SSTab1.ClickTab(5);
    EXPECT_EQ(f.Check4.Value(), 0);
    f.UpDown3.Up();
    EXPECT_EQ(f.Check4.Value(), 1);
    EXPECT_EQ(f.Text9.Text(), "1");
    f.Command1.UserClick();
  });
  EXPECT_EQ(p.AutosaveMinutes, 1);
  // Ticking the box puts 10 minutes in.
  p.AutosaveMinutes = 0;
  Open([](frmcolor& f) {
    f.SSTab1.ClickTab(5);
    f.Check4.UserClick();
    EXPECT_EQ(f.Text9.Text(), "10");
    f.Command1.UserClick();
  });
  EXPECT_EQ(p.AutosaveMinutes, 10);
}

TEST_F(OptionsDialog, SchemeSavedAsTheFirstLineByteForByte) {
  NewProject(1);
  auto& p = app().pub;
  p.LevelAlign1 = 1, p.LevelAlign2 = 4, p.LevelAlign3 = 7, p.LevelAlign4 = 1;
  const std::vector<std::string> before = shell::BuiltInSchemeLines();
  Open([&](frmcolor& f) {
    ASSERT_EQ(f.Combo1.ListCount(), 3);
    f.Command13.UserClick();  // no name
    f.Text5.SetText("默认方案");
    f.Command13.UserClick();  // a name in the list
    f.Command3.UserClick();   // 默认值: known colours and fonts
    f.Text3.SetText("360");
    f.Text5.SetText("我的");
    f.Command13.UserClick();
    EXPECT_EQ(f.Combo1.List(3), "我的");
    EXPECT_EQ(f.Text5.Text(), "");
    f.Command9.UserClick();
  });
  ASSERT_EQ(host_.Messages().size(), 2u);
  EXPECT_EQ(host_.Messages()[0].prompt, "请在方案名称中输入必须的名称");
  EXPECT_EQ(host_.Messages()[1].prompt, "方案名称现存的方案名相同，请修改。");
  EXPECT_EQ(host_.Messages()[1].title, "问题提示");
  std::string expected =
      "我的, 12582912, 32768, 16512, 8421376,-2147483643, 14737632, 14737632,360,300,"
      "新宋体, 9,False,False,新宋体, 9,False,False,False,True, 1, 1, 1, 1\r\n";
  for (const std::string& l : before) expected += l + "\r\n";
  std::string bytes;
  ASSERT_TRUE(textfile::ReadBytes(home_ / "qelmo.ini", bytes));
  EXPECT_EQ(bytes, gbk::FromUtf8(expected));
}

TEST_F(OptionsDialog, PickingASchemeLastLineWinsAndSetsTheUser) {
  NewProject(1);
  std::vector<std::string> lines = shell::BuiltInSchemeLines();
  lines.push_back(
      "默认方案, 1, 2, 3, 4, 5, 6, 7, 400, 310,黑体, 12,True,True,宋体, 9,False,False,"
      "False,True,7,7,7,7");
  Write("qelmo.ini", lines);
  auto& p = app().pub;
  Open([&](frmcolor& f) {
    EXPECT_TRUE(f.Option2.Value());
    f.Combo1.SetListIndex(1);  // 灰色方案: the expert user
    EXPECT_TRUE(f.Option1.Value());
    EXPECT_TRUE(main().cdtddh.Visible());
    EXPECT_EQ(p.LevelColour4, 13369446);
    EXPECT_EQ(f.Combo5.Text(), "右对齐");
    f.Combo1.SetListIndex(0);  // 默认方案, the later line of the two
    EXPECT_TRUE(f.Option2.Value());
    EXPECT_FALSE(main().cdtddh.Visible());
    EXPECT_EQ(p.LevelColour1, 1);
    EXPECT_EQ(p.GridLineColour, 7);
    EXPECT_EQ(f.Picture7.BackColor(), 7);
    EXPECT_EQ(f.Text3.Text(), "400");
    EXPECT_EQ(f.Text1.GetFont().Name, "黑体");
    EXPECT_TRUE(f.Text1.GetFont().Bold);
    EXPECT_EQ(p.LevelAlign2, 7);
    f.Command1.UserClick();
  });
  EXPECT_EQ(sheet().RowHeight(0), 400);
  EXPECT_EQ(sheet().CellFontName(0, 3), "黑体");
  EXPECT_EQ(sheet().GridColor(), 7);
}

TEST_F(OptionsDialog, CancelAndEscPutBackWhatActedAtOnce) {
  NewProject(1);
  auto& p = app().pub;
  p.LevelColour1 = 11;
  p.LevelAlign1 = 7;
  p.GridPicturePath = "";
  const std::string picture = (home_ / "bg.jpg").string();
  for (int leave = 0; leave < 3; ++leave) {
    SCOPED_TRACE(leave);
    host_.QueueColour(255);
    host_.QueueOpenFile(picture);
    Open([&](frmcolor& f) {
      f.Option1.UserClick();
      f.SSTab1.ClickTab(1);
      f.Command4.UserClick();
      f.SSTab1.ClickTab(3);
      f.Command14.UserClick();
      f.Combo2.SetListIndex(1);
      EXPECT_EQ(p.LevelColour1, 255);
      EXPECT_EQ(p.LevelAlign1, 4);
      EXPECT_EQ(p.GridPicturePath, picture);
      EXPECT_TRUE(main().cdtddh.Visible());
      if (leave == 0) f.Command9.UserClick();
      if (leave == 1) {
        int esc = 27;
        f.KeyDown(esc, 0);
      }
      if (leave == 2) host_.Unload(f, ui::UnloadMode::ControlMenu);
    });
    EXPECT_EQ(p.LevelColour1, 11);
    EXPECT_EQ(p.LevelAlign1, 7);
    EXPECT_EQ(p.GridPicturePath, "");
    EXPECT_FALSE(main().cdtddh.Visible());
  }
}

TEST_F(OptionsDialog, FontsOnlyWhereChosen) {
  NewProject(1);
  sheet().SetCellFontName(1, 2, "楷体");
  ui::Font chosen;
  chosen.Name = "黑体";
  chosen.Size = 12;
  host_.QueueFont(chosen);
  Open([](frmcolor& f) {
    f.Command2.UserClick();  // the header font only, on the first tab
    f.Command1.UserClick();
  });
  EXPECT_EQ(sheet().CellFontName(0, 5), "黑体");
  EXPECT_EQ(sheet().CellFontSize(0, 5), 12);
  EXPECT_EQ(sheet().CellFontName(1, 2), "楷体");
}

}  // namespace
