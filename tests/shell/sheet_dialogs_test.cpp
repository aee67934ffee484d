// 自定义计算式, 列属性, 单元格设置, the note popup, 特殊符号, 说明 and 关于.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../project/project_fixture.h"
#include "platform/vb.h"
#include "shell/frmAbout.h"
#include "shell/frmFlexNote.h"
#include "shell/frmbglsx.h"
#include "shell/frmcrtsfh.h"
#include "shell/frmdygsz.h"
#include "shell/frmqdct.h"
#include "shell/frmsuom.h"
#include "shell/frmzdyjss.h"

namespace {

namespace S = MainSheet;

class SheetDialogs : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    main().Settings = platform::SettingsStore(home_ / "config");
  }
  template <class F, class User>
  void Modal(const char* name, User user) {
    host_.OnModal(name, [user](ui::Form& f) { user(static_cast<F&>(f)); });
  }
};

// ---- 自定义计算式

TEST_F(SheetDialogs, CustomFormulaOpensFromTheProjectsChain) {
  NewProject(1);
  auto& p = app().pub;
  main().menuzdyjss.SetEnabled(true);  // greyed in the program; reached here to test it
  // The default chain: greyed default items, and 确定 stores them.
  p.FeeMethod = 0;
  p.ProjectModified = 0;
  std::vector<std::string> texts;
  bool enabled = true;
  Modal<frmzdyjss>("frmzdyjss", [&](frmzdyjss& f) {
    EXPECT_TRUE(f.Option1.Value());
    for (int n = 1; n <= 9; ++n) texts.push_back(f.Box(n).Text());
    enabled = f.Box(1).Enabled();
    f.Command1.UserClick();
  });
  main().menuzdyjss.Click();
  EXPECT_EQ(texts,
            (std::vector<std::string>{"2.(一)", "2.(一)", "4.(一)+(三)+(四)", "4.(二)+(三)+(四)",
                                      "2.(五)", "2.(五)+(七)", "2.(五)+(七)", "5.(六)+(七)+(九)",
                                      "4.(六)+(七)+(八)+(九)+(十)"}));
  EXPECT_FALSE(enabled);
  const int defaults[] = {2, 2, 4, 4, 2, 2, 2, 5, 4};
  for (int n = 1; n <= 9; ++n) EXPECT_EQ(p.CustomFeeBases[n + 2], defaults[n - 1]) << n;
  EXPECT_EQ(p.FeeMethod, 0);
  EXPECT_EQ(p.ProjectModified, 1);  // the bases were all 0 before

  // A custom chain shows its items.
  p.FeeMethod = 8;
  const int custom[] = {1, 3, 1, 2, 3, 1, 3, 7, 2};
  for (int n = 1; n <= 9; ++n) p.CustomFeeBases[n + 2] = static_cast<int16_t>(custom[n - 1]);
  texts.clear();
  Modal<frmzdyjss>("frmzdyjss", [&](frmzdyjss& f) {
    EXPECT_TRUE(f.Option2.Value());
    for (int n = 1; n <= 9; ++n) texts.push_back(f.Box(n).Text());
    enabled = f.Box(1).Enabled();
    // Esc after changing: nothing stored.
    f.Option1.UserClick();
    int esc = 27;
    f.KeyDown(esc, 0);
  });
  p.ProjectModified = 0;
  main().menuzdyjss.Click();
  EXPECT_EQ(texts, (std::vector<std::string>{"1.不计", "3.(二)", "1.不计", "2.(二)+(三)", "3.(六)",
                                             "1.不计", "3.(六)+(七)", "7.(六)+(七)+(八)+(九)",
                                             "2.(六)+(七)+(九)+(十)"}));
  EXPECT_TRUE(enabled);
  EXPECT_EQ(p.FeeMethod, 8);
  EXPECT_EQ(p.CustomFeeBases[10], 7);
  EXPECT_EQ(p.ProjectModified, 0);
}

TEST_F(SheetDialogs, CustomFormulaTakesListItemsOnly) {
  NewProject(1);
  auto& p = app().pub;
  p.FeeMethod = 8;
  for (int n = 3; n <= 11; ++n) p.CustomFeeBases[n] = 1;
  p.ProjectModified = 0;
  bool stayed = false;
  Modal<frmzdyjss>("frmzdyjss", [&](frmzdyjss& f) {
    f.Box(3).SetText("9");  // no ninth item: the costing could not build the line
    f.Command1.UserClick();
    stayed = f.IsLoaded();
    f.Box(3).SetText("2.(一)+(三)");
    f.Command1.UserClick();
  });
  main().menuzdyjss.Click();
  EXPECT_TRUE(stayed);
  ASSERT_EQ(host_.Messages().size(), 1u);
  EXPECT_EQ(p.CustomFeeBases[5], 2);
  EXPECT_EQ(p.ProjectModified, 1);
}

// ---- 列属性

TEST_F(SheetDialogs, ColumnAttributesListEighteenColumns) {
  for (int kind : {1, 3}) {
    SCOPED_TRACE(kind);
    NewProject(kind);
    std::vector<std::string> entries;
    std::vector<bool> checked;
    Modal<frmbglsx>("frmbglsx", [&](frmbglsx& f) {
      for (int i = 0; i < f.List1.ListCount(); ++i) {
        entries.push_back(f.List1.List(i));
        checked.push_back(f.List1.Selected(i));
      }
      f.Command3.UserClick();  // 全选
      f.Command1.UserClick();
    });
    main().cdlsx.Click();
    ASSERT_EQ(entries.size(), 18u);
    EXPECT_EQ(entries[kind == 3 ? 1 : 2], "节号");
    EXPECT_EQ(entries[17], "备注");
    EXPECT_FALSE(checked[17]);
    EXPECT_EQ(sheet().ColWidth(S::Remark), 800);
    EXPECT_EQ(sheet().ColWidth(S::Name), 3500);
    EXPECT_EQ(sheet().ColWidth(S::RowId), 0);  // never listed
    EXPECT_EQ(app().pub.ShowFeeRatesOnPopup, 1);
  }
  // 默认值 then 确定 gives the sheet's first look; a dragged name column is reset.
  sheet().SetColWidth(S::Name, 5000);
  Modal<frmbglsx>("frmbglsx", [&](frmbglsx& f) {
    f.Command2.UserClick();
    f.Command1.UserClick();
  });
  main().cdlsx.Click();
  EXPECT_EQ(sheet().ColWidth(S::Name), 3500);
  EXPECT_EQ(sheet().ColWidth(S::Remark), 0);
  EXPECT_EQ(sheet().ColWidth(S::UnitPrice), 1100);
  EXPECT_EQ(sheet().ColWidth(S::AdjustNote), 900);
  EXPECT_EQ(sheet().ColWidth(S::QuotaQuantity), 0);
  // Esc after 全选 leaves the sheet.
  Modal<frmbglsx>("frmbglsx", [&](frmbglsx& f) {
    f.Command3.UserClick();
    int esc = 27;
    f.KeyDown(esc, 0);
  });
  main().cdlsx.Click();
  EXPECT_EQ(sheet().ColWidth(S::Remark), 0);
}

// ---- 单元格设置

TEST_F(SheetDialogs, CellFormatCaptionDefaultsAndApply) {
  NewProject(1);
  ui::Grid& g = sheet();
  g.SetRows(13);
  g.SetTextMatrix(12, S::Name, "土方开挖");
  g.SetTextMatrix(12, S::QuotaNo, "10001");
  g.SetTextMatrix(12, S::PartNo, "");
  g.SetTextMatrix(12, S::ItemNo, "");
  g.SetTextMatrix(12, S::SectionNo, "");
  g.SetCellAlignment(12, S::Name, 2);
  g.SetRowCol(12, S::Name);
  app().pub.LevelColour4 = 8421376;
  app().pub.ProjectModified = 0;
  std::string caption;
  bool anyAlign = true;
  host_.QueueColour(0x00FFFF);
  Modal<frmdygsz>("frmdygsz", [&](frmdygsz& f) {
    caption = f.Caption();
    anyAlign = f.Option1.Value() || f.Option2.Value() || f.Option3.Value() || f.Option4.Value();
    f.Command4.UserClick();  // 默认
    EXPECT_TRUE(f.Option1.Value());
    EXPECT_EQ(f.Picture2.BackColor(), 8421376);
    EXPECT_EQ(f.Picture1.BackColor(), 0);
    f.Check1.UserClick();
    f.Command2.UserClick();  // a yellow fill
    f.Command1.UserClick();
  });
  main().cddygsx.Click();
  EXPECT_EQ(caption, "单元格设置  土方开挖  第12行  第3列");
  EXPECT_FALSE(anyAlign);
  EXPECT_TRUE(g.CellBold(12, S::Name));
  EXPECT_EQ(g.CellBackColor(12, S::Name), 0x00FFFF);
  EXPECT_EQ(g.CellAlignment(12, S::Name), 1);
  EXPECT_EQ(app().pub.ProjectModified, 1);
  // Reopened: bold and fill show; Esc changes nothing.
  bool bold = false;
  long fill = 0;
  app().pub.ProjectModified = 0;
  Modal<frmdygsz>("frmdygsz", [&](frmdygsz& f) {
    bold = f.Check1.Value() == 1;
    fill = f.Picture1.BackColor();
    f.Check1.UserClick();
    int esc = 27;
    f.KeyDown(esc, 0);
  });
  main().cddygsx.Click();
  EXPECT_TRUE(bold);
  EXPECT_EQ(fill, 0x00FFFF);
  EXPECT_TRUE(g.CellBold(12, S::Name));
  EXPECT_EQ(app().pub.ProjectModified, 0);
}

// ---- the note popup

TEST_F(SheetDialogs, NotePopupWritesBackOnDeactivation) {
  NewProject(1);
  ui::Grid& g = sheet();
  struct Case {
    const char* before;
    const char* typed;  // replaces the text
    bool esc;
    bool hasNote;
    const char* after;
    int modified;
  } cases[] = {
      {"旧", "长,宽|高", false, true, "长、宽、高", 1},
      {"旧", "", false, false, "", 1},
      {"旧", "新的", true, true, "旧", 0},
      {"旧", "旧", false, true, "旧", 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.typed);
    g.SetCellData(2, S::Name, k.before);
    g.SetCellPicture(2, S::Name, "note");
    app().pub.ProjectModified = 0;
    main().HoverRow = 2;
    main().HoverCol = S::Name;
    shell::WindowRequest r;
    r.name = "frmFlexNote";
    r.how = shell::WindowShow::Modeless;
    r.text = k.before;
    main().Windows.Request(r);
    frmFlexNote* note = app().OpenFrmFlexNote();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->txtNote.Text(), k.before);
    note->txtNote.SetText(k.typed);
    if (k.esc) {
      int esc = 27;
      note->txtNote.KeyPress(esc);
    } else {
      note->Deactivate();
    }
    EXPECT_EQ(app().OpenFrmFlexNote(), nullptr);
    EXPECT_EQ(g.HasCellData(2, S::Name), k.hasNote);
    EXPECT_EQ(g.CellData(2, S::Name), k.after);
    EXPECT_EQ(g.CellPicture(2, S::Name).empty(), !k.hasNote);
    EXPECT_EQ(app().pub.ProjectModified, k.modified);
  }
}

// ---- 特殊符号

TEST_F(SheetDialogs, SymbolsGoWhereTypingMay) {
  NewProject(1);
  ui::Grid& g = sheet();
  auto& p = app().pub;
  g.SetRows(4);
  // A quota row, a row whose column 4 holds 1000, a section row.
  const char* quota[] = {"", "10001", "1000", ""};
  for (int r = 1; r <= 3; ++r) {
    for (int c = 0; c < g.Cols(); ++c) g.SetTextMatrix(r, c, "");
    g.SetTextMatrix(r, S::QuotaNo, quota[r]);
  }
  g.SetTextMatrix(1, S::Name, p.QuotaNameIndent + "土方开挖");
  g.SetTextMatrix(1, S::Unit, "m");
  g.SetTextMatrix(2, S::Unit, "m");
  g.SetTextMatrix(3, S::Name, "说明 ");
  main().cdcrtsfh.Click();
  EXPECT_TRUE(main().cdcrtsfh.Checked());
  frmcrtsfh& f = app().Frmcrtsfh();
  ASSERT_TRUE(f.IsShown());
  struct Case {
    int row, col, button;
    std::string after;
    int modified;
  } cases[] = {
      {1, S::Name, 28, p.QuotaNameIndent + "土方开挖㎡", 1},
      {1, S::Unit, 28, "m㎡", 1},
      {2, S::Unit, 28, "m㎡", 1},
      {3, S::Name, 23, "说明Σ", 1},
      {1, S::QuotaNo, 0, "10001", 0},
      {1, S::AdjustNote, 0, "", 0},
      {1, S::PartNo, 0, "", 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.row) + "," + std::to_string(k.col));
    p.ProjectModified = 0;
    g.SetRowCol(k.row, k.col);
    f.Command2(k.button).UserClick();
    EXPECT_EQ(Cell(k.row, k.col), k.after);
    EXPECT_EQ(p.ProjectModified, k.modified);
  }
  // Each symbol that went in reopened the cell editor.
  const auto& keys = host_.SentKeys();
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "{ }"), 4);
  // Hidden and shown again by the menu; the close box clears the tick.
  main().cdcrtsfh.Click();
  EXPECT_FALSE(f.IsShown());
  EXPECT_TRUE(f.IsLoaded());
  main().cdcrtsfh.Click();
  EXPECT_TRUE(f.IsShown());
  host_.Unload(f, ui::UnloadMode::ControlMenu);
  EXPECT_FALSE(main().cdcrtsfh.Checked());
  main().cdcrtsfh.Click();
  EXPECT_TRUE(app().Frmcrtsfh().IsShown());
  EXPECT_EQ(std::string(frmcrtsfh::Symbol(34)), "cm");
}

// ---- 说明 and 关于

TEST_F(SheetDialogs, HelpTextsByOpener) {
  frmsuom& f = app().Frmsuom();
  host_.Load(f);
  f.ShowMachineHourNotes();
  f.ShowFeeRateNotes();
  EXPECT_EQ(f.Caption(), "土地整理基本建设工程有关说明");
  EXPECT_TRUE(f.Text2.Visible());
  EXPECT_FALSE(f.Text1.Visible());
  f.ShowMachineHourNotes();
  EXPECT_EQ(f.Caption(), "水电工程施工机械台时费定额说明");
  EXPECT_TRUE(f.Text1.Visible());
  EXPECT_FALSE(f.Text2.Visible());
  // Both texts begin with an empty line and end with a line break.
  for (const std::string& t : {f.Text1.Text(), f.Text2.Text()}) {
    EXPECT_EQ(t.substr(0, 2), "\r\n");
    EXPECT_EQ(t.substr(t.size() - 2), "\r\n");
  }
  EXPECT_NE(f.Text1.Text().find("    其他机械：7001 ～ 7027\r\n"), std::string::npos);
  EXPECT_NE(f.Text2.Text().find("税率标准：建设项目在市区或县城以外的：3.22%。\r\n"),
            std::string::npos);
}

TEST_F(SheetDialogs, AFormUnloadedInsideItsModalLoopOutlivesTheLoop) {
  frmsuom& first = app().Frmsuom();
  frmsuom* fresh = nullptr;
  host_.OnModal("frmsuom", [&](ui::Form& f) {
    host_.Unload(f);
    fresh = &app().Frmsuom();  // someone asks for the window again meanwhile
  });
  host_.ShowModal(first);
  // The loop returned through the first form, which must still be there.
  EXPECT_TRUE(first.HasBeenUnloaded());
  EXPECT_FALSE(first.IsLoaded());
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, &first);
  EXPECT_EQ(fresh, &app().Frmsuom());
}

TEST_F(SheetDialogs, HelpWindowResizeRule) {
  frmsuom& f = app().Frmsuom();
  host_.Load(f);
  struct Case {
    int w, h;
    int boxW, boxH, left, top;
  } cases[] = {
      {8000, 6000, 7800, 5025, 6825, 5150},
      {900, 700, 700, 5025, 6825, 5150},   // too low: button and heights stay
      {150, 6000, 700, 5025, 6825, 5150},  // too narrow: widths and left stay
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.w);
    f.Move(f.Left(), f.Top(), k.w, k.h);
    f.Resize();
    EXPECT_EQ(f.Text1.Width(), k.boxW);
    EXPECT_EQ(f.Text2.Height(), k.boxH);
    EXPECT_EQ(f.Command1.Left(), k.left);
    EXPECT_EQ(f.Command1.Top(), k.top);
  }
}

TEST_F(SheetDialogs, AboutShowsTheRunningVersion) {
  ASSERT_TRUE(main().Settings.SaveSetting("qelmo", "Links", "Feedback", "mail@lab.example"));
  // Without an address of its own the home page is the help book beside
  // the program, named short.
  frmqdct& splash = app().Frmqdct();
  host_.Load(splash);
  EXPECT_EQ(splash.Label6.Caption(), "主页：help/index.html");
  host_.Unload(splash);
  ASSERT_TRUE(main().Settings.SaveSetting("qelmo", "Links", "HomePage", "https://lab.example/"));
  // The splash names the same addresses.
  host_.Load(splash);
  EXPECT_EQ(splash.Label5.Caption(), "邮箱：mail@lab.example");
  EXPECT_EQ(splash.Label6.Caption(), "主页：https://lab.example/");
  host_.Unload(splash);
  Modal<frmAbout>("frmAbout", [&](frmAbout& f) {
    EXPECT_EQ(f.Label5.Caption(), "邮箱：mail@lab.example");
    EXPECT_EQ(f.Label2.Caption(), frmqdct::VersionText());
    EXPECT_EQ(f.Label4.Caption(), "橡岭工作室出品");
    EXPECT_EQ(f.Label10.Caption(), "感谢您对橡岭土地整理的支持！");
    EXPECT_EQ(f.Text1.Text().substr(0, 4), "\r\n  ");
    int enter = 13;
    f.KeyDown(enter, 0);
    EXPECT_FALSE(f.IsLoaded());
  });
  main().about.Click();
  EXPECT_EQ(frmAbout::DateTimeText(46004.5), "2025-12-13,12:00:00");
  EXPECT_EQ(frmAbout::DateTimeText(2.25), "1900-01-01,06:00:00");
}

}  // namespace
