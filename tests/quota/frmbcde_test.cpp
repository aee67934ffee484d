// The supplementary editor on a small library of its own: what it lists at
// opening, the checks of 生效, the files a scripted session leaves behind,
// and the buttons that must change nothing when they cannot finish.

#include "quota/frmbcde.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "library_fixture.h"
#include "platform/grid.h"
#include "platform/vb.h"

namespace {

std::vector<std::string> Column(const ui::Grid& g, int c) {
  std::vector<std::string> texts;
  for (int r = 1; r < g.Rows(); ++r) texts.push_back(g.TextMatrix(r, c));
  return texts;
}

class Editor : public LibraryFixture {
 protected:
  void SetUp() override {
    LibraryFixture::SetUp();
    Write("sysdata\\bchde\\bcdecl.dpp", {"950,土工布,m2,6.5,-1", "1960,小型平地机,台班,0,-1"});
    Write("sysdata\\bchde\\bcdejx.dpp", {"1960,96.5,6,1,165,9.6"});
    Write("sysdata\\bchde\\bcdemc.dpp",
          {"110002,橡胶止水带安装,100,m", "100001,人工清淤,100,m3", "", "110001,单价乘数量,1,元"});
    Write("sysdata\\bchde\\bcdesj.dpp",
          {"110002,3,3.6,952,103,-1", "100001,3,12.5,-1", "110001,390,1,-1,5.5"});
    Write("sysdata\\bchde\\bcdesm.dpp", {"110001  按单价乘数量计价。"});
    Write("sysdata\\dhsjz\\jxtb.dpp", {"1001,380,6,2,165,0"});
    auto& p = app_->pub;
    const struct {
      int code;
      const char *name, *unit;
      double price;
      int mark;
    } resources[] = {
        {3, "技工", "工日", 30.5, 0},        {6, "机上人工", "工日", 26.4, 0},
        {41, "电", "kW·h", 0.85, 0},         {165, "汽油", "kg", 6.5, 0},
        {390, "单价", "元", 1, 0},           {952, "橡胶止水带", "m", 42, 0},
        {999, "末号材料", "t", 12.5, 0},     {1000, "首号机械", "台班", 0, 0},
        {1001, "挖掘机", "台班", 720.8, 0},  {950, "土工布", "m2", 6.5, -1},
        {1960, "小型平地机", "台班", 0, -1},
    };
    for (const auto& r : resources) {
      p.ResourceExists[r.code] = static_cast<int16_t>(r.code);
      p.ResourceName[r.code] = r.name;
      p.ResourceUnit[r.code] = r.unit;
      p.ResourceBasePrice[r.code] = r.price;
      p.ResourceKindMark[r.code] = static_cast<int16_t>(r.mark);
      p.CatalogueName[r.code] = r.mark < 0 ? "" : r.name;
      p.CatalogueUnit[r.code] = r.unit;
      p.CataloguePrice[r.code] = r.price;
    }
    p.ResourceName[700] = "没有代号的名称";  // ResourceExists stays 0
  }
  frmbcde& Open() {
    frmbcde& e = app_->Frmbcde();
    host_.Load(e);
    return e;
  }
  std::vector<std::string> Prompts() const { return host_.Prompts(); }
  static void ClickRow(ui::GridControl& g, int row) {
    g->SetRow(row);
    g->Click();
  }
  // Types a code and a quantity into a composition row, as the grid's edit does.
  static void Compose(frmbcde& e, int row, const std::string& code, const std::string& quantity) {
    ui::Grid& g = e.VSFlexGrid7.grid;
    g.SetTextMatrix(row, 1, code);
    g.SetTextMatrix(row, 3, quantity);
    e.bg7yd(row);
  }
};

TEST_F(Editor, OpeningListsTheTablesByKindAndRange) {
  frmbcde& e = Open();
  EXPECT_EQ(Column(e.VSFlexGrid1.grid, 1),
            (std::vector<std::string>{"3", "6", "41", "165", "390", "952", "999"}));
  EXPECT_EQ(Column(e.VSFlexGrid2.grid, 1), (std::vector<std::string>{"950", ""}));
  EXPECT_EQ(Column(e.VSFlexGrid3.grid, 1), (std::vector<std::string>{"1000", "1001"}));
  EXPECT_EQ(Column(e.VSFlexGrid4.grid, 1), (std::vector<std::string>{"1960", ""}));
  EXPECT_EQ(Column(e.VSFlexGrid1.grid, 3)[6], "12.5");
  EXPECT_EQ(Column(e.VSFlexGrid3.grid, 2)[0], "");  // a price of 0
  // In number order, an empty line of the file as an empty row, one empty row after.
  EXPECT_EQ(Column(e.VSFlexGrid6.grid, 1),
            (std::vector<std::string>{"", "100001", "110001", "110002", ""}));
  EXPECT_EQ(Column(e.VSFlexGrid5.grid, 0),
            (std::vector<std::string>{"", "6", "165", "278", "41", "279", "186", "400", "401"}));
  EXPECT_EQ(e.VSFlexGrid5->TextMatrix(3, 1), "汽油");
  EXPECT_EQ(e.Caption(), "补充材料  代号必须在1～1000之间");
  EXPECT_FALSE(e.SSTab1.TabEnabled(5));
  EXPECT_FALSE(e.Command4.Enabled());
  EXPECT_TRUE(Prompts().empty());
}

TEST_F(Editor, AMissingQuotaListIsToldAndTheRestStillLoads) {
  std::filesystem::remove(PathOf("sysdata\\bchde\\bcdemc.dpp"));
  frmbcde& e = Open();
  EXPECT_EQ(Prompts(),
            (std::vector<std::string>{"文件：" + PathOf("sysdata\\bchde\\bcdemc.dpp").string() +
                                      "  不存在，请重新安装本软件。"}));
  EXPECT_EQ(e.VSFlexGrid6->Rows(), 2);
  EXPECT_EQ(e.VSFlexGrid11->Cols(), 6);
}

TEST_F(Editor, TabsSetCaptionAndButtons) {
  frmbcde& e = Open();
  const struct {
    int tab;
    const char* caption;
    bool apply, sort, pickerButton;
  } cases[] = {
      {1, "补充机械  代号必须在1000～9999之间", true, false, false},
      {2, "补充定额  代号必须大于500000～600000", true, true, true},
      {3, "补充定额", false, false, false},
      {4, "补充定额  工料代号1～1000、机械代号1001～9999", false, false, false},
      {0, "补充材料  代号必须在1～1000之间", true, false, false},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(e.SSTab1.ClickTab(c.tab));
    EXPECT_EQ(e.Caption(), c.caption);
    EXPECT_EQ(e.Command1.Visible(), c.apply) << c.tab;
    EXPECT_EQ(e.Command3.Visible(), c.sort) << c.tab;
    EXPECT_EQ(e.Command5.Visible(), c.pickerButton) << c.tab;
    EXPECT_FALSE(e.Command10.Visible());
  }
  EXPECT_FALSE(e.SSTab1.ClickTab(5));
}

TEST_F(Editor, ApplyChecksCodesBeforeWriting) {
  const struct {
    int tab;
    const char* code;
    const char* message;  // nullptr: stored
  } cases[] = {
      {0, "10", nullptr},
      {0, "998", nullptr},
      {0, "9", "该材料的代号不符合要求,请输入10～999的代号\r\n\r\n请重新输入材料代号"},
      {0, "1000", "该材料的代号不符合要求,请输入10～999的代号\r\n\r\n请重新输入材料代号"},
      {0, "12.5", "该材料的代号不符合要求,请输入10～999的代号\r\n\r\n请重新输入材料代号"},
      {0, "999", "该材料的代号已经存在,请输入10～999的代号\r\n\r\n请重新输入材料代号"},
      {0, "", "该材料未输入名称、代号、单位\r\n\r\n请输入以上提到的数据!"},
      {1, "1002", nullptr},
      {1, "9999", nullptr},
      {1, "1000", "该机械的代号不符合要求,请输入1001～9999代号\r\n\r\n请重新输入机械代号"},
      {1, "10000", "该机械的代号不符合要求,请输入1001～9999代号\r\n\r\n请重新输入机械代号"},
      {1, "1001", "该机械的代号已经存在,请输入1001～9999代号\r\n\r\n请重新输入机械代号"},
      {2, "100000", nullptr},
      {2, "600000", nullptr},
      {2, "99999", "该补充定额的代号不符合要求\r\n\r\n请重新输入补充定额代号"},
      {2, "600001", "该补充定额的代号不符合要求\r\n\r\n请重新输入补充定额代号"},
      {2, "100000.5", "该补充定额的代号不符合要求\r\n\r\n请重新输入补充定额代号"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.tab) + " " + c.code);
    host_.ClearRecords();
    frmbcde& e = Open();
    e.SSTab1.ClickTab(c.tab);
    const char* file = c.tab == 2 ? "sysdata\\bchde\\bcdemc.dpp" : "sysdata\\bchde\\bcdecl.dpp";
    const std::string before = Bytes(file);
    ui::TextBox& code = c.tab == 0 ? e.Text2 : c.tab == 1 ? e.Text5 : e.Text8;
    (c.tab == 0 ? e.Text1 : c.tab == 1 ? e.Text4 : e.Text7).SetText("新的");
    (c.tab == 0 ? e.Combo1 : c.tab == 1 ? e.Combo2 : e.Combo3).SetText(c.tab == 2 ? "10,m3" : "m");
    code.SetText(c.code);
    e.Command1.UserClick();
    if (c.message) {
      EXPECT_EQ(Prompts(), std::vector<std::string>{c.message});
      EXPECT_EQ(Bytes(file), before);
      // The refused entry is still there: closing asks about it.
      host_.QueueAnswer(ui::MsgAnswer::No);
    } else {
      EXPECT_TRUE(Prompts().empty());
      EXPECT_NE(Bytes(file), before);
      EXPECT_EQ(code.Text(), "");
    }
    e.Command2_Click();
  }
}

TEST_F(Editor, AQuotaUnitMustBeginWithItsQuantity) {
  frmbcde& e = Open();
  e.SSTab1.ClickTab(2);
  e.Text7.SetText("新定额");
  e.Text8.SetText("100004");
  e.Combo3.SetText("m3");
  e.Command1_Click();
  EXPECT_EQ(Prompts(),
            std::vector<std::string>{"该补充定额单位不符合要求，应为定额数量+单位（如“10,米”）"
                                     "\r\n\r\n请重新输入以上单位"});
  EXPECT_EQ(e.Text8.Text(), "100004");
}

TEST_F(Editor, SeparatorsInANameAreRefusedBeforeAnyWrite) {
  frmbcde& e = Open();
  const std::string before = Bytes("sysdata\\bchde\\bcdecl.dpp");
  e.Text1.SetText("土工布,加厚");
  e.Text2.SetText("960");
  e.Combo1.SetText("m2");
  e.Command1_Click();
  ASSERT_EQ(Prompts().size(), 1u);
  EXPECT_TRUE(Prompts()[0].starts_with("名称、单位和数量中不能有逗号"));
  EXPECT_EQ(Bytes("sysdata\\bchde\\bcdecl.dpp"), before);
  EXPECT_EQ(app_->pub.ResourceExists[960], 0);
}

TEST_F(Editor, SortPutsCodedRowsInOrderAndEmptiesTheOthers) {
  frmbcde& e = Open();
  ui::Grid& g = e.VSFlexGrid7.grid;
  Compose(e, 1, "165", "2");
  Compose(e, 3, "6", "1.5");
  Compose(e, 4, "41", "3");
  g.SetTextMatrix(2, 3, "9");  // a quantity without a code
  e.Command3_Click();
  EXPECT_EQ(Column(g, 1)[0], "6");
  EXPECT_EQ(Column(g, 1)[1], "41");
  EXPECT_EQ(Column(g, 1)[2], "165");
  EXPECT_EQ(Column(g, 3)[2], "2");
  for (int r = 4; r < g.Rows(); ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(g.TextMatrix(r, c), "") << r;
}

TEST_F(Editor, CompositionRowsTakeOnlyKnownCodesOnce) {
  frmbcde& e = Open();
  ui::Grid& g = e.VSFlexGrid7.grid;
  const struct {
    const char* code;
    const char* name;  // "" when the row is emptied
  } cases[] = {{"3", "技工"}, {"3", ""}, {"10001", ""}, {"700", ""}, {"165", "汽油"}};
  for (int i = 0; i < 5; ++i) Compose(e, i + 1, cases[i].code, "1");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(g.TextMatrix(i + 1, 0), cases[i].name) << cases[i].code;
  // A full composition takes no pick: the heading row stays the heading.
  for (int r = 1; r < g.Rows(); ++r) g.SetTextMatrix(r, 1, std::to_string(2000 + r));
  e.Command5_Click();
  ASSERT_TRUE(e.Frame10.Visible());
  e.VSFlexGrid10->SetRow(1);
  e.VSFlexGrid10_DblClick();
  EXPECT_EQ(g.TextMatrix(0, 1), "代号");
  EXPECT_EQ(Prompts(), std::vector<std::string>{"补充定额构成已满，不能再添加工料机。"});
}

TEST_F(Editor, AScriptedSessionLeavesTheGoldenFiles) {
  frmbcde& e = Open();
  // A material.
  e.Text1.SetText(" 土工格栅 ");
  e.Text2.SetText("960");
  e.Combo1.SetText("m2");
  e.Text3.SetText("8.5");
  e.Command1_Click();
  // A machine with its shift composition.
  e.SSTab1.ClickTab(1);
  e.Text4.SetText("小型压路机");
  e.Text5.SetText("1961");
  e.Combo2.SetText("台班");
  ui::Grid& shift = e.VSFlexGrid5.grid;
  shift.SetTextMatrix(1, 3, "85.5");
  shift.SetTextMatrix(2, 3, "1");   // 6
  shift.SetTextMatrix(3, 3, ".5");  // 165
  shift.SetTextMatrix(5, 3, "12");  // 41
  e.Command1_Click();
  // A new quota, picked and typed, with a note.
  e.SSTab1.ClickTab(2);
  e.Text7.SetText("土工格栅铺设");
  e.Text8.SetText("100004");
  e.Combo3.SetText("100,m2");
  e.Command5_Click();
  ui::Grid& picker = e.VSFlexGrid10.grid;
  for (int r = 1; r < picker.Rows(); ++r)
    if (picker.TextMatrix(r, 1) == "960") picker.SetRow(r);
  e.VSFlexGrid10_DblClick();
  e.VSFlexGrid7->SetTextMatrix(1, 3, "105");
  Compose(e, 2, "3", "2.4");
  e.Command1_Click();
  // Overwrite 110002 with a new composition.
  ui::Grid& list = e.VSFlexGrid6.grid;
  for (int r = 1; r < list.Rows(); ++r)
    if (list.TextMatrix(r, 1) == "110002") ClickRow(e.VSFlexGrid6, r);
  EXPECT_EQ(e.Combo3.Text(), "100,m");
  Compose(e, 2, "41", "2");
  host_.QueueAnswer(ui::MsgAnswer::Yes);
  e.Command1_Click();
  // Its note.
  e.Command9_Click();
  ASSERT_TRUE(e.Text10.Visible());
  e.Text10.SetText("清理基面、安装止水带。");
  e.Command10_Click();
  // Delete quota 100001 and the material 950.
  for (int r = 1; r < list.Rows(); ++r)
    if (list.TextMatrix(r, 1) == "100001") ClickRow(e.VSFlexGrid6, r);
  host_.QueueAnswer(ui::MsgAnswer::Yes);
  e.Command4_Click();
  e.SSTab1.ClickTab(0);
  ClickRow(e.VSFlexGrid2, 1);
  ASSERT_EQ(e.Text2.Text(), "950");
  host_.QueueAnswer(ui::MsgAnswer::Yes);
  e.Command4_Click();

  EXPECT_TRUE(host_.ScriptUsedUp());
  for (const char* name : {"bcdecl", "bcdejx", "bcdemc", "bcdesj", "bcdesm"}) {
    std::ifstream golden(std::string(QELMO_TEST_DATA) + "/quota/editor_session/" + name + ".dpp");
    ASSERT_TRUE(golden) << name;
    std::vector<std::string> expected;
    for (std::string line; std::getline(golden, line);) expected.push_back(line);
    EXPECT_EQ(Read(std::string("sysdata\\bchde\\") + name + ".dpp"), expected) << name;
  }
  auto& p = app_->pub;
  EXPECT_EQ(p.ResourceExists[960], 960);
  EXPECT_EQ(p.ResourceKindMark[1961], -1);
  EXPECT_EQ(p.ResourceExists[950], 0);
  EXPECT_EQ(Column(list, 1), (std::vector<std::string>{"", "100004", "110001", "110002", ""}));
  EXPECT_EQ(Column(e.VSFlexGrid2.grid, 1), (std::vector<std::string>{"960", ""}));
}

TEST_F(Editor, DeletingWithAMissingFileChangesNothing) {
  frmbcde& e = Open();
  e.SSTab1.ClickTab(1);
  ClickRow(e.VSFlexGrid4, 1);
  ASSERT_EQ(e.Text5.Text(), "1960");
  EXPECT_EQ(e.VSFlexGrid5->TextMatrix(1, 3), "96.5");
  EXPECT_EQ(e.VSFlexGrid5->TextMatrix(3, 3), "9.6");
  std::filesystem::remove(PathOf("sysdata\\bchde\\bcdejx.dpp"));
  const std::string resources = Bytes("sysdata\\bchde\\bcdecl.dpp");
  host_.QueueAnswer(ui::MsgAnswer::Yes);
  e.Command4_Click();
  ASSERT_EQ(Prompts().size(), 2u);
  EXPECT_TRUE(Prompts()[1].starts_with("在删除补充材料、机械或定额时出错"));
  EXPECT_EQ(Bytes("sysdata\\bchde\\bcdecl.dpp"), resources);
  EXPECT_EQ(app_->pub.ResourceExists[1960], 1960);
  EXPECT_EQ(Column(e.VSFlexGrid4.grid, 1), (std::vector<std::string>{"1960", ""}));
}

TEST_F(Editor, DefaultsNeedTheirFileBeforeAnythingIsEmptied) {
  frmbcde& e = Open();
  auto& p = app_->pub;
  p.MachineComposition[960] = "1960,1";
  std::filesystem::remove(PathOf("sysdata\\bchde\\bcdecl.dpp"));
  host_.QueueAnswer(ui::MsgAnswer::Yes);
  e.Command7_Click();
  ASSERT_EQ(Prompts().size(), 2u);
  EXPECT_TRUE(Prompts()[1].ends_with("  不存在，请重新安装本软件。"));
  EXPECT_EQ(host_.Messages()[1].icon, ui::MsgIcon::Exclamation);
  EXPECT_EQ(p.ResourceExists[950], 950);
  EXPECT_EQ(p.MachineComposition[960], "1960,1");

  host_.ClearRecords();
  Write("sysdata\\bchde\\bcdecl.dpp", {"950,土工布,m2,6.5,-1"});
  host_.QueueAnswer(ui::MsgAnswer::Yes);
  e.Command7_Click();
  EXPECT_EQ(p.ResourceExists[950], 950);
  EXPECT_EQ(p.ResourceExists[1960], 0);
  EXPECT_EQ(p.MachineComposition[960], "");
  EXPECT_EQ(p.ResourceExists[3], 3);
}

TEST_F(Editor, ANoteOnTheEmptyRowIsNotSaved) {
  frmbcde& e = Open();
  e.SSTab1.ClickTab(2);
  ui::Grid& list = e.VSFlexGrid6.grid;
  ClickRow(e.VSFlexGrid6, list.Rows() - 1);
  e.Command9_Click();
  e.Text10.SetText("无主说明");
  const std::string before = Bytes("sysdata\\bchde\\bcdesm.dpp");
  e.Command10_Click();
  EXPECT_EQ(Bytes("sysdata\\bchde\\bcdesm.dpp"), before);
  EXPECT_TRUE(Prompts().empty());
}

TEST_F(Editor, ClickingAQuotaShowsItsCompositionBasePriceAndNote) {
  frmbcde& e = Open();
  e.SSTab1.ClickTab(2);
  ClickRow(e.VSFlexGrid6, 3);  // 110001
  EXPECT_EQ(e.Text7.Text(), "单价乘数量");
  EXPECT_EQ(e.Text8.Text(), "110001");
  EXPECT_EQ(e.Combo3.Text(), "1,元");
  EXPECT_EQ(e.Text9.Text(), "5.5");
  EXPECT_EQ(e.VSFlexGrid7->TextMatrix(1, 0), "单价");
  EXPECT_EQ(e.Text10.Text(), "按单价乘数量计价。");
  EXPECT_TRUE(e.Command4.Enabled());
  ClickRow(e.VSFlexGrid6, 4);  // 110002: ends with -1
  EXPECT_EQ(e.Text9.Text(), "0");
  EXPECT_EQ(e.VSFlexGrid7->TextMatrix(2, 1), "952");
}

// A library line with a quantity no Double holds: the quota shows it as
// the line has it with every part after it, and 生效 names it before
// anything is written.
TEST_F(Editor, AQuantityNoDoubleHoldsIsShownAndNamed) {
  Write("sysdata\\bchde\\bcdesj.dpp",
        {"110002,3,2d555,952,103,-1", "100001,3,12.5,-1", "110001,390,1,-1,5.5"});
  frmbcde& e = Open();
  e.SSTab1.ClickTab(2);
  ClickRow(e.VSFlexGrid6, 4);  // 110002
  EXPECT_EQ(e.VSFlexGrid7->TextMatrix(1, 3), "2d555");
  EXPECT_EQ(e.VSFlexGrid7->TextMatrix(2, 1), "952");
  EXPECT_EQ(e.VSFlexGrid7->TextMatrix(2, 3), "103");
  EXPECT_TRUE(host_.Messages().empty()) << Prompts().front();
  const std::vector<std::string> data = Read("sysdata\\bchde\\bcdesj.dpp");
  e.Command1_Click();
  ASSERT_EQ(Prompts().size(), 1u);
  EXPECT_EQ(Prompts()[0], "数量的数值超出了允许的范围，请重新输入。");
  EXPECT_EQ(data, Read("sysdata\\bchde\\bcdesj.dpp"));
}

TEST_F(Editor, EnterpriseResourcesAreTakenOverUnlessTheCatalogueOwnsThem) {
  Write("sysdata\\qydesj\\qydeglj.dpp",
        {"2,企业人工,工日,32,-1", "951,企业砂浆,m3,.5,-1", "3,技工改,工日,40,-1",
         "1970,企业压路机,台班,500,-1┊120,6,2,165,10.5", "960,带┊的材料,m,1,-1",
         "1980,零成本机械,台班,1,-1┊0,6,1", "9999.999999999999,进位成定额代号,m,1,-1", "",
         "990,读不到,m,1,-1"});
  frmbcde& e = Open();
  e.SSTab1.ClickTab(3);
  e.Combo5.SetListIndex(0);
  ui::Grid& g = e.VSFlexGrid8.grid;
  EXPECT_EQ(Column(g, 0), (std::vector<std::string>{"2", "951", "3", "1970", "960", "1980", ""}));
  EXPECT_EQ(g.TextMatrix(2, 3), "0.5");
  EXPECT_EQ(g.TextMatrix(4, 4), "120,6,2,165,10.5");
  EXPECT_EQ(g.TextMatrix(5, 1), "带┊的材料");
  auto& p = app_->pub;
  p.ResourceUsed[951] = 951;  // a code the project uses: the project file changes
  e.Command6.UserClick();
  EXPECT_EQ(Prompts(),
            (std::vector<std::string>{
                "代号为 [3] 的工料机，为部颁概预算定额所有；\r\n\r\n不能采用本名称、单位和基价。",
                "完成赋值，可以在本文件中采用该工料机。"}));
  EXPECT_EQ(p.ResourceName[3], "技工");
  EXPECT_EQ(p.ResourceKindMark[2], -1);
  EXPECT_EQ(p.ResourceBasePrice[951], 0.5);
  EXPECT_EQ(p.MachineComposition[970], "1970,120,6,2,165,10.5");
  EXPECT_EQ(p.MachineComposition[980], "");
  EXPECT_EQ(p.ProjectModified, 1);
  e.Command8_Click();
  EXPECT_EQ(Column(e.VSFlexGrid9.grid, 0),
            (std::vector<std::string>{"2", "950", "951", "960", "1960", "1970", "1980", ""}));

  // Nothing taken over: no word of an assignment.
  host_.ClearRecords();
  Write("sysdata\\qydesj\\qydeglj.dpp", {"3,技工改,工日,40,-1"});
  e.Combo5.Click();
  e.Command6_Click();
  ASSERT_EQ(Prompts().size(), 1u);
  EXPECT_TRUE(Prompts()[0].starts_with("代号为 [3]"));
}

TEST_F(Editor, AMissingEnterpriseFileIsNamed) {
  frmbcde& e = Open();
  e.Combo5.SetListIndex(0);
  EXPECT_EQ(Prompts(),
            (std::vector<std::string>{"文件：" + PathOf("sysdata\\qydesj\\qydeglj.dpp").string() +
                                      "  不存在，请重新安装本软件。"}));
  EXPECT_EQ(e.VSFlexGrid8->Rows(), 2);
}

TEST_F(Editor, CodeListEditsGoIntoTheTablesAndMarkTheProjectWhenItKeepsThem) {
  frmbcde& e = Open();
  auto& p = app_->pub;
  ui::Grid& g = e.VSFlexGrid11.grid;
  const struct {
    int list;  // the button's number
    int code;
    bool used;      // the project uses the code before the edit
    bool modified;  // ProjectModified afterwards
    int mark;       // ResourceKindMark afterwards
  } cases[] = {
      {13, 8, false, true, -1},   // a free code becomes a used supplementary resource
      {15, 41, false, false, 0},  // a ministry name the project does not use
      {15, 165, true, true, 0},   // one it uses
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    p.ProjectModified = 0;
    p.ResourceUsed[c.code] = static_cast<int16_t>(c.used ? c.code : 0);
    e.ListCodes(c.list);
    int row = 0;
    for (int r = 1; r < g.Rows(); ++r)
      if (g.TextMatrix(r, 2) == std::to_string(c.code)) row = r;
    ASSERT_GT(row, 0);
    g.SetTextMatrix(row, 1, "改过的名称");
    g.SetTextMatrix(row, 3, "kg");
    e.VSFlexGrid11_AfterEdit(row);
    EXPECT_EQ(p.ResourceName[c.code], "改过的名称");
    EXPECT_EQ(p.ResourceExists[c.code], c.code);
    EXPECT_EQ(p.ResourceKindMark[c.code], c.mark);
    EXPECT_EQ(p.ProjectModified, c.modified ? 1 : 0);
  }
  // 还原名称 takes the catalogue's names back and closes the window.
  host_.QueueAnswer(ui::MsgAnswer::Yes);
  e.Command14_Click();
  EXPECT_EQ(p.ResourceName[41], "电");
  EXPECT_EQ(p.ResourceName[8], "改过的名称");
  EXPECT_TRUE(e.HasBeenUnloaded());
}

}  // namespace
