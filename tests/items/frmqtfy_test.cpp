#include "items/frmqtfy.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../project/project_fixture.h"
#include "platform/vb.h"

namespace {

namespace S = MainSheet;

class OtherCostDialog : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    NewProject(1);
  }
  int RowOf(int id) {
    for (int r = 1; r < sheet().Rows(); ++r)
      if (vb::Val(Cell(r, S::RowId)) == id) return r;
    ADD_FAILURE() << "no row " << id;
    return 0;
  }
  // Opens the dialog through the menu on the row with this ID (modeless in
  // a budget).
  frmqtfy& OpenOn(int id) {
    sheet().SetRowCol(RowOf(id), S::Name);
    main().cdqtfysz.Click();
    frmqtfy& f = app().Frmqtfy();
    EXPECT_TRUE(f.IsShown());
    return f;
  }
  // The setting cells of a row: marker, amount, note, recipe.
  std::vector<std::string> Setting(int id) {
    const int r = RowOf(id);
    return {Cell(r, S::AdjustState), Cell(r, S::Amount), Cell(r, S::AdjustNote),
            Cell(r, S::QuotaData)};
  }
  void SetRecipe(int id, const std::string& marker, const std::string& recipe,
                 const std::string& bands = "") {
    const int r = RowOf(id);
    sheet().SetTextMatrix(r, S::AdjustState, marker);
    sheet().SetTextMatrix(r, S::QuotaData, recipe);
    sheet().SetTextMatrix(r, S::Combination, bands);
  }
  void Edit(ui::Grid& g, int r, int c, const std::string& text) {
    g.SetRowCol(r, c);
    ASSERT_TRUE(g.BeginEdit());
    g.SetEditText(text);
    // A refused figure keeps the editor open on it: Esc gives the cell back.
    if (!g.EndEdit(true)) g.EndEdit(false);
  }
};

TEST_F(OtherCostDialog, OpensOnTheListWithTheRowsName) {
  frmqtfy& f = OpenOn(21);
  EXPECT_EQ(f.Caption(), Cell(RowOf(21), S::Name));
  EXPECT_EQ(f.SSTab1.Tab(), 1);
  EXPECT_TRUE(f.Option1.Value());
  EXPECT_FALSE(f.SSTab1.TabEnabled(3));
  EXPECT_FALSE(f.Option5.Enabled());
  EXPECT_FALSE(f.Combo1.Visible());
  EXPECT_FALSE(f.Text3.Visible());
  EXPECT_FALSE(f.Command5.Enabled());
  EXPECT_TRUE(f.Command6.Enabled());
  EXPECT_EQ(f.Label1.Caption(), Cell(RowOf(21), S::Name) + "＝[工程施工费]×[费率]");
  EXPECT_EQ(f.VSFlexGrid1->TextMatrix(0, 5), "金额(元)");
  EXPECT_EQ(f.VSFlexGrid1->TextMatrix(29, 0), "29");
  EXPECT_EQ(f.List2.ListCount(), 23);
  EXPECT_EQ(f.List2.List(4), "[08]    工程施工费(包括单价乘数量)");
  EXPECT_EQ(app().pub.CalculatorPickMode[1], 8);
  EXPECT_EQ(app().pub.ScratchItemId, 21);
}

// What 确定 writes for each page: marker, amount, note and recipe.
TEST_F(OtherCostDialog, ConfirmWritesThePageShown) {
  struct Case {
    const char* name;
    std::function<void(frmqtfy&)> fill;
    std::vector<std::string> expected;
  } cases[] = {
      {"rate range as typed",
       [](frmqtfy& f) {
         f.SSTab1.SetTab(0);
         f.Text1.SetText("0.30～0.50");
       },
       {"8", "", "按费率", "1,0.30～0.50"}},
      {"amount typed with grouping commas",
       [](frmqtfy& f) {
         f.SSTab1.SetTab(0);
         f.Option2.SetValue(true);
         f.Text2.SetText("1,200");
       },
       {"8", "1200", "按金额", "2,1200"}},
      {"list of two entries",
       [](frmqtfy& f) {
         ui::Grid& g = f.VSFlexGrid1.grid;
         g.SetTextMatrix(1, 1, "挖掘机");
         g.SetTextMatrix(1, 5, "100");
         g.SetTextMatrix(2, 1, "人工");
         g.SetTextMatrix(2, 5, "50.5");
       },
       {"9", "150.5", "按列表", "3,挖掘机,,,,100,人工,,,,50.5,合计,, 150.5"}},
      {"formula with full-width parentheses",
       [](frmqtfy& f) {
         f.SSTab1.SetTab(2);
         f.Text4.SetText("（[08]+[22]）*0.02");
       },
       {"8", "", "计算式", "6,([08]+[22])*0.02"}},
      {"contingency by the choice",
       [](frmqtfy& f) {
         f.SSTab1.SetTab(0);
         f.Combo1.SetVisible(true);
         f.Combo1.SetListIndex(0);
       },
       {"8", "", "按费率", "1, 2,8777"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetRecipe(22, "", "");
    sheet().SetTextMatrix(RowOf(22), S::UnitPrice, "9");
    app().pub.ProjectModified = 0;
    frmqtfy& f = OpenOn(22);
    k.fill(f);
    f.Command1.Click();
    EXPECT_FALSE(f.IsLoaded());
    EXPECT_EQ(Setting(22), k.expected);
    EXPECT_EQ(Cell(RowOf(22), S::UnitPrice), "");
    EXPECT_EQ(app().pub.ProjectModified, 1);
    EXPECT_EQ(app().pub.CalculatorPickMode[1], 0);
    EXPECT_EQ(sheet().Row(), RowOf(22));
  }
}

// A rate or amount of 0 and a blank formula store nothing; the row keeps its
// recipe and the mode it shows.
TEST_F(OtherCostDialog, NothingToStoreKeepsTheRow) {
  for (int tab : {0, 2}) {
    SCOPED_TRACE(tab);
    SetRecipe(23, "9", "3,甲,,,,100,合计,, 100");
    sheet().SetTextMatrix(RowOf(23), S::Amount, "100");
    sheet().SetTextMatrix(RowOf(23), S::AdjustNote, "按列表");
    frmqtfy& f = OpenOn(23);
    f.SSTab1.SetTab(tab);
    f.Text1.SetText("0");
    f.Text4.SetText("   ");
    f.Command1.Click();
    EXPECT_EQ(Setting(23),
              (std::vector<std::string>{"9", "100", "按列表", "3,甲,,,,100,合计,, 100"}));
  }
  // An empty list removes the setting.
  frmqtfy& f = OpenOn(23);
  for (int c = 1; c <= 5; ++c) f.VSFlexGrid1->SetTextMatrix(1, c, "");
  f.SSTab1.SetTab(1);
  f.Command1.Click();
  EXPECT_EQ(Setting(23), (std::vector<std::string>{"", "", "", ""}));
}

// Every recipe shows again as stored, and an immediate 确定 stores it unchanged.
TEST_F(OtherCostDialog, ReopenedRecipesStoreUnchanged) {
  std::string list = "3";
  for (int i = 1; i <= 29; ++i) list += ",项" + std::to_string(i) + ",个,1,2,2";
  list += ",合计,, 58";
  std::string bands = "建筑安装工程费, 0,500,1.67, 500,1000,1.31";
  for (int i = 3; i <= 12; ++i) bands += ", 0,0,0";
  struct Case {
    const char* name;
    std::string recipe, combination;
    int tab;
    std::string stored;  // empty: the recipe itself
  } cases[] = {
      {"contingency", "1, 2,8777", "", 0, ""},
      {"price difference", "1, 5, 3", "", 0, ""},
      {"years of 120 drop", "1, 5, 120", "", 0, "1,5"},
      {"amount", "2,1200", "", 0, ""},
      {"list of 29 entries", list, "", 1, ""},
      {"formula with a reference", "6,[93,15]*0.1", "", 2, ""},
      {"progressive", "1,888", bands, 3, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetRecipe(21, k.recipe.rfind("3", 0) == 0 ? "9" : "8", k.recipe, k.combination);
    frmqtfy& f = OpenOn(21);
    EXPECT_EQ(f.SSTab1.Tab(), k.tab);
    f.Command1.Click();
    EXPECT_EQ(Cell(RowOf(21), S::QuotaData), k.stored.empty() ? k.recipe : k.stored);
    EXPECT_EQ(Cell(RowOf(21), S::Combination), k.combination);
  }
}

TEST_F(OtherCostDialog, ReopenedControls) {
  SetRecipe(21, "8", "1, 2,8777");
  frmqtfy* f = &OpenOn(21);
  EXPECT_TRUE(f->Combo1.Visible());
  EXPECT_EQ(f->Combo1.Text(), "");
  EXPECT_EQ(f->Text1.Text(), "2");
  EXPECT_EQ(f->Label1.Caption(), Cell(RowOf(21), S::Name) + "＝[第一、二、三部分合计]×[费率]");
  int esc = 27;
  f->Form_KeyPress(esc);
  SetRecipe(22, "8", "1, 5, 3");
  f = &OpenOn(22);
  EXPECT_TRUE(f->Text3.Visible());
  EXPECT_EQ(f->Text3.Text(), "3");
  EXPECT_EQ(f->Label2.Caption(), "年物价指数P(%)");
  f->Command2.Click();
  SetRecipe(23, "8", "1,888", "交公路发[2005]230号, 0,500,3.48, 500,99999999,2.73");
  f = &OpenOn(23);
  EXPECT_TRUE(f->Option5.Value());
  EXPECT_EQ(f->Text1.Text(), "888");
  EXPECT_EQ(f->SSTab1.Tab(), 3);
  const ui::Grid& g = f->VSFlexGrid2.grid;
  EXPECT_EQ(g.TextMatrix(0, 2), "交公路发[2005]230号");
  EXPECT_EQ(g.TextMatrix(1, 1), "");
  EXPECT_EQ(g.TextMatrix(1, 2), "≤交公路发[2005]230号<");
  EXPECT_EQ(g.TextMatrix(1, 3), "500");
  EXPECT_EQ(g.TextMatrix(2, 3), "99999999");
  EXPECT_EQ(g.TextMatrix(2, 4), "2.73");
  EXPECT_EQ(g.TextMatrix(3, 2), "");
}

TEST_F(OtherCostDialog, EnterConfirmsEscLeaves) {
  frmqtfy* f = &OpenOn(21);
  f->SSTab1.SetTab(0);
  f->Text1.SetText("3");
  int esc = 27;
  f->Form_KeyPress(esc);
  EXPECT_FALSE(f->IsLoaded());
  EXPECT_EQ(Cell(RowOf(21), S::QuotaData), "");
  EXPECT_EQ(app().pub.CalculatorPickMode[1], 0);
  f = &OpenOn(21);
  f->SSTab1.SetTab(0);
  f->Text1.SetText("3");
  int enter = 13;
  f->Form_KeyPress(enter);
  EXPECT_EQ(enter, 0);
  EXPECT_EQ(Cell(RowOf(21), S::QuotaData), "1,3");
}

TEST_F(OtherCostDialog, ClearEmptiesSixCellsAndKeepsTheBands) {
  const int r = RowOf(21);
  SetRecipe(21, "8", "1,888", "建筑安装工程费, 0,500,1.67");
  for (int c : {S::Amount, S::UnitPrice, S::EstimateAmount, S::AdjustNote})
    sheet().SetTextMatrix(r, c, "x");
  app().pub.ProjectModified = 0;
  OpenOn(21).Command2.Click();
  for (int c :
       {S::QuotaData, S::AdjustState, S::Amount, S::UnitPrice, S::EstimateAmount, S::AdjustNote})
    EXPECT_EQ(Cell(r, c), "") << c;
  EXPECT_EQ(Cell(r, S::Combination), "建筑安装工程费, 0,500,1.67");
  EXPECT_EQ(app().pub.ProjectModified, 1);
  EXPECT_FALSE(app().Frmqtfy().IsLoaded());
}

// The dialog keeps to its row by ID while the sheet changes beside it.
TEST_F(OtherCostDialog, KeepsItsRowById) {
  frmqtfy& f = OpenOn(22);
  const int before = RowOf(22);
  sheet().AddItem("", 1);  // a row inserted above
  // Opening again for another row only brings the dialog to the front.
  sheet().SetRowCol(RowOf(23), S::Name);
  main().cdqtfysz.Click();
  EXPECT_EQ(f.SheetRow, before);
  f.SSTab1.SetTab(0);
  f.Text1.SetText("4");
  f.Command1.Click();
  EXPECT_EQ(RowOf(22), before + 1);
  EXPECT_EQ(Cell(before + 1, S::QuotaData), "1,4");
  EXPECT_EQ(Cell(before, S::QuotaData), "");
  EXPECT_EQ(sheet().Row(), before + 1);

  // A row deleted meanwhile is reported and nothing is written.
  frmqtfy& g = OpenOn(23);
  const std::vector<std::string> ids = RowIds();
  sheet().RemoveItem(RowOf(23));
  g.SSTab1.SetTab(0);
  g.Text1.SetText("5");
  g.Command1.Click();
  ASSERT_EQ(host_.Messages().size(), 1u);
  EXPECT_EQ(host_.Messages()[0].prompt, "设置其他费用的行已不在表中，设置没有保存。");
  for (int r = 1; r < sheet().Rows(); ++r) EXPECT_NE(Cell(r, S::QuotaData), "1,5") << r;
  EXPECT_FALSE(g.IsLoaded());
  EXPECT_EQ(RowIds().size(), ids.size() - 1);
}

// Entries of the regulation menu, chosen from 按编制细则.
TEST_F(OtherCostDialog, RegulationDefaults) {
  struct Case {
    int entry;
    int tab;
    const char* rate;
    const char* tip;
    bool contingency, years;
  } cases[] = {
      {1, 0, "0.50", "", false, false},
      {2, 0, "0.30～0.50", "不修改数据,将按第一个数据计算费用", false, false},
      {3, 0, "1.50", "", false, false},
      {4, 0, "1.60～2.40", "不修改数据,将按第一个数据计算费用", false, false},
      {5, 0, "0.30～0.50", "不修改数据,将按第一个数据计算费用", false, false},
      {6, 0, "0.60", "", false, false},
      {7, 0, "1.00～1.50", "不修改数据,将按第一个数据计算费用", false, false},
      {8, 0, "1.30", "", false, false},
      {9, 0, "0.90", "", false, false},
      {10, 0, "0.60", "", false, false},
      {11, 0, "0.20", "", false, false},
      {12, 2, "keep", "", false, false},
      {13, 0, "", "", true, false},
      {14, 0, "5.00", "", false, true},
  };
  frmqtfy& f = OpenOn(21);
  const std::string name = f.Caption();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.entry);
    f.SSTab1.SetTab(1);
    f.Text1.SetText("keep");
    host_.QueuePopupChoice("menuqtfy", k.entry);
    f.Command6.Click();
    EXPECT_EQ(f.SSTab1.Tab(), k.tab);
    EXPECT_EQ(f.Text1.Text(), k.rate);
    EXPECT_EQ(f.Text1.ToolTipText(), k.tip);
    EXPECT_EQ(f.Combo1.Visible(), k.contingency);
    EXPECT_EQ(f.Text3.Visible(), k.years);
    EXPECT_EQ(f.Label3.Visible(), k.years);
    if (k.entry != 12) {
      EXPECT_TRUE(f.Option1.Value());
    }
  }
  EXPECT_EQ(f.Label1.Caption(), name + "＝{F×[(1+P)^n-1]}  以静态投资为计算基数");
  EXPECT_EQ(f.Label2.Caption(), "年物价指数P(%)");
  host_.QueuePopupChoice("menuqtfy", 12);
  f.Command6.Click();
  EXPECT_EQ(f.Text4.Text(), "([08]+[22]+[23]+[25])*0.02");
  // The contingency entry on the contingency row, then its one choice.
  host_.QueuePopupChoice("menuqtfy", 13);
  f.Command6.Click();
  EXPECT_EQ(f.Label1.Caption(), name + "＝[第一、二、三部分合计]×[费率]");
  f.Combo1.SetListIndex(0);
  EXPECT_EQ(f.Text1.Text(), "2");
  f.Command1.Click();
  EXPECT_EQ(Cell(RowOf(21), S::QuotaData), "1, 2,8777");
}

TEST_F(OtherCostDialog, ContingencyEntryKeepsOtherRowsCaption) {
  frmqtfy& f = OpenOn(23);
  const std::string opened = f.Label1.Caption();
  host_.QueuePopupChoice("menuqtfy", 13);
  f.Command6.Click();
  EXPECT_EQ(f.Label1.Caption(), opened);
  // Entry 7's range counts by its first value once confirmed.
  host_.QueuePopupChoice("menuqtfy", 7);
  f.Command6.Click();
  f.Command1.Click();
  EXPECT_EQ(Cell(RowOf(23), S::QuotaData), "1,1.00～1.50");
}

// Tidying an edited list row, by layout.
TEST_F(OtherCostDialog, ListRowsAreTidied) {
  struct Case {
    int col;
    const char* typed;
    std::vector<std::string> row;  // columns 1 to 5 after the edit
  } cases[] = {
      {3, "2", {"", "", "2", "3.5", "7"}},
      {4, "3.50", {"", "", "2", "3.5", "7"}},
      {3, "abc", {"", "", "2", "3.5", "7"}},  // no figure: refused, the cell kept
      {3, "", {"", "", "", "3.5", ""}},
      {5, "99", {"", "", "", "3.5", ""}},
      {1, " 水泥,袋装， ", {"水泥袋装", "", "", "3.5", ""}},
  };
  frmqtfy& f = OpenOn(21);
  ui::Grid& g = f.VSFlexGrid1.grid;
  g.SetTextMatrix(1, 4, "3.50");
  for (const Case& k : cases) {
    SCOPED_TRACE(k.typed);
    Edit(g, 1, k.col, k.typed);
    std::vector<std::string> row;
    for (int c = 1; c <= 5; ++c) row.push_back(g.TextMatrix(1, c));
    EXPECT_EQ(row, k.row);
  }
}

// With the toolbar's input-method button down, each cell editor of the
// dialog switches the input method on first.
TEST_F(OtherCostDialog, InputMethodChordBeforeEditing) {
  frmqtfy& f = OpenOn(21);
  for (bool down : {false, true}) {
    SCOPED_TRACE(down);
    main().Toolbar1.Buttons(35).SetValue(down);
    const size_t before = host_.SentKeys().size();
    Edit(f.VSFlexGrid1.grid, 1, 1, "甲");
    ASSERT_EQ(host_.SentKeys().size(), before + (down ? 1 : 0));
    if (down) {
      EXPECT_EQ(host_.SentKeys().back(), "^{ }");
    }
  }
}

TEST_F(OtherCostDialog, ListRowCommands) {
  frmqtfy& f = OpenOn(21);
  ui::Grid& g = f.VSFlexGrid1.grid;
  auto names = [&] {
    std::string s;
    for (int r = 1; r <= 4; ++r) s += g.TextMatrix(r, 1) + "|";
    return s;
  };
  for (int r = 1; r <= 3; ++r)
    g.SetTextMatrix(r, 1, std::string(1, static_cast<char>('a' + r - 1)));
  g.SetRowCol(3, 1);
  f.Command3.Click();  // 上移, twice: the entry goes up two places
  f.Command3.Click();
  EXPECT_EQ(names(), "c|a|b||");
  f.Command3.Click();  // on row 1: nothing
  EXPECT_EQ(names(), "c|a|b||");
  f.Command4.Click();
  EXPECT_EQ(names(), "a|c|b||");
  g.SetRowCol(2, 1);
  f.menucrh.Click();
  EXPECT_EQ(names(), "a||c|b|");
  f.menusch.Click();
  EXPECT_EQ(names(), "a|c|b||");
  EXPECT_EQ(g.TextMatrix(29, 0), "29");
  // A full list refuses an insertion instead of losing its last entry.
  for (int r = 1; r <= 29; ++r) g.SetTextMatrix(r, 1, "项" + std::to_string(r));
  g.SetRowCol(1, 1);
  f.menucrh.Click();
  EXPECT_EQ(g.TextMatrix(29, 1), "项29");
  EXPECT_EQ(g.TextMatrix(1, 1), "项1");
  ASSERT_EQ(host_.Messages().size(), 1u);
  EXPECT_EQ(host_.Messages()[0].title, "信息提示");
  // The right button opens the row menu on the cell under the pointer.
  g.SetMouseCell(5, 2);
  host_.QueuePopupChoice("menusch");
  g.MouseUp(2, 0, 0, 0);
  EXPECT_EQ(g.Row(), 5);
  EXPECT_EQ(g.TextMatrix(5, 1), "项6");
  EXPECT_EQ(g.TextMatrix(29, 1), "");
}

TEST_F(OtherCostDialog, FeeCodesGoIntoTheFormula) {
  frmqtfy& f = OpenOn(21);
  f.SSTab1.SetTab(2);
  f.Text4.SetText("[02]*0.1");
  f.Text4.SetSelStart(0);
  f.Text4.SetSelLength(4);
  f.List2.SetListIndex(4);
  f.List2.DblClick();
  EXPECT_EQ(f.Text4.Text(), "[08]*0.1");
  EXPECT_EQ(f.Text4.SelStart(), 8);
  // A click on a sheet cell puts its reference in while the formula page shows.
  sheet().SetRowCol(RowOf(22), S::Amount);
  app().pub.CurrentRow = static_cast<int16_t>(RowOf(22));
  main().VSFlexGrid1_Click();
  EXPECT_EQ(f.Text4.Text(), "[08]*0.1[22,15]");
  f.SSTab1.SetTab(1);
  main().VSFlexGrid1_Click();
  EXPECT_EQ(f.Text4.Text(), "[08]*0.1[22,15]");
}

TEST_F(OtherCostDialog, ProgressiveTableChoosesItsBase) {
  SetRecipe(21, "8", "1,888", "建筑安装工程费");
  frmqtfy& f = OpenOn(21);
  ui::Grid& g = f.VSFlexGrid2.grid;
  g.SetRowCol(1, 2);
  EXPECT_TRUE(g.Editable());
  f.VSFlexGrid2_Click();
  EXPECT_EQ(g.ComboList(),
            "|定额建安费国内|定额建安费国际|建筑安装工程费|第一二三部分合计|交公路发[2005]230号|"
            "四川交函[2005]180号");
  Edit(g, 1, 2, "第一二三部分合计");
  EXPECT_EQ(g.TextMatrix(0, 2), "第一二三部分合计");
  EXPECT_EQ(g.TextMatrix(1, 2), "≤第一二三部分合计<");
  EXPECT_EQ(g.TextMatrix(12, 2), "≤第一二三部分合计<");
  EXPECT_EQ(g.TextMatrix(7, 1), "200000");
  EXPECT_EQ(g.TextMatrix(7, 3), "99999999");
  EXPECT_EQ(g.TextMatrix(7, 4), "0.10");
  EXPECT_EQ(g.TextMatrix(8, 4), "");
  // A band edited by hand stays when the base cell is left unchanged.
  Edit(g, 1, 4, "1.6");
  Edit(g, 1, 2, "≤第一二三部分合计<");
  EXPECT_EQ(g.TextMatrix(1, 4), "1.6");
  // A base of one's own empties the bands.
  Edit(g, 1, 2, "自定基数");
  EXPECT_EQ(g.TextMatrix(0, 2), "自定基数");
  EXPECT_EQ(g.TextMatrix(1, 4), "");
  EXPECT_EQ(g.TextMatrix(7, 1), "");
  Edit(g, 1, 1, "0");
  Edit(g, 1, 3, "100");
  Edit(g, 1, 4, "2");
  g.SetRowCol(2, 2);
  EXPECT_FALSE(g.Editable());
  f.Command1.Click();
  EXPECT_EQ(Cell(RowOf(21), S::QuotaData), "1,888");
  EXPECT_EQ(Cell(RowOf(21), S::AdjustNote), "累进制");
  std::string stored = "自定基数, 0,100,2";
  for (int i = 2; i <= 12; ++i) stored += ", 0,0,0";
  EXPECT_EQ(Cell(RowOf(21), S::Combination), stored);
}

// A row added under the items of part three is reached from the menu as
// from a double click on the sheet.
TEST_F(OtherCostDialog, MenuReachesRowsUnderPartThree) {
  const int item = RowOf(94);
  sheet().AddItem("", item + 1);
  sheet().SetTextMatrix(item + 1, S::RowId, "300");
  sheet().SetTextMatrix(item + 1, S::Name, "工程监理");
  frmqtfy& f = OpenOn(300);
  EXPECT_EQ(f.Caption(), "工程监理");
  f.SSTab1.SetTab(0);
  f.Text1.SetText("1.5");
  f.Command1.Click();
  EXPECT_EQ(Cell(item + 1, S::QuotaData), "1,1.5");
}

// In a bill the dialog is modal and offers the list and the formula only.
class BillOtherCostDialog : public OtherCostDialog {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    NewProject(3);
    Write("sysdata\\dhsjz\\jrgmc.dpp", {"101,普工,小时,2.25", "200,无组,个,1", "201,水泥,t,330",
                                        "300,无组,个,1", "301,挖掘机,小时,130"});
  }
  // Opens the dialog modally on the row and runs `user` inside it.
  void OpenBill(int id, std::function<void(frmqtfy&)> user) {
    host_.OnModal("frmqtfy", [user](ui::Form& form) { user(static_cast<frmqtfy&>(form)); });
    sheet().SetRowCol(RowOf(id), S::Name);
    main().cdqtfysz.Click();
  }
  // 参考, then each line of the reference list double-clicked in turn.
  static void PickEveryReferenceLine(frmqtfy& f) {
    f.Command5.Click();
    for (int i = 0; i < f.List1.ListCount(); ++i) {
      f.List1.SetListIndex(i);
      f.List1.DblClick();
    }
  }
};

TEST_F(BillOtherCostDialog, DayWorkReferenceLists) {
  struct Case {
    int id;
    std::vector<std::string> lines;
    const char* unitHead;
    std::vector<std::string> picked;  // columns 1 and 2 after a pick
  } cases[] = {
      {12, {"101,普工,小时,2.25"}, "单位", {"普工", ""}},
      {13, {"201,水泥,t,330"}, "单位", {"水泥", "t"}},
      {14, {"301,挖掘机,小时,130"}, "单位", {"挖掘机", ""}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.id);
    OpenBill(k.id, [&](frmqtfy& f) {
      EXPECT_EQ(f.SSTab1.Tab(), 1);
      EXPECT_FALSE(f.SSTab1.TabEnabled(0));
      EXPECT_FALSE(f.Command6.Enabled());
      EXPECT_EQ(f.ListLayout(), k.id);
      f.Command5.Click();
      EXPECT_TRUE(f.List1.Visible());
      std::vector<std::string> lines;
      for (int i = 0; i < f.List1.ListCount(); ++i) lines.push_back(f.List1.List(i));
      EXPECT_EQ(lines, k.lines);
      f.List1.SetListIndex(0);
      f.List1.DblClick();
      EXPECT_EQ(f.VSFlexGrid1->TextMatrix(1, 1), k.picked[0]);
      EXPECT_EQ(f.VSFlexGrid1->TextMatrix(1, 2), k.picked[1]);
      // Hours and price give the amount; 确定 stores the list.
      Edit(f.VSFlexGrid1.grid, 1, 3, "10");
      Edit(f.VSFlexGrid1.grid, 1, 4, "2.5");
      f.Command1.Click();
    });
    EXPECT_EQ(Cell(RowOf(k.id), S::AdjustState), "9");
    EXPECT_EQ(Cell(RowOf(k.id), S::Amount), "25");
  }
}

TEST_F(BillOtherCostDialog, APickedEntryKeepsNoSeparatorOfTheStoredList) {
  // The last field of a line keeps a comma that ends the line.
  Write("sysdata\\dhsjz\\jrgmc.dpp", {"201,水|泥,t,", "202,砂,"});
  OpenBill(13, [&](frmqtfy& f) {
    PickEveryReferenceLine(f);
    EXPECT_EQ(f.VSFlexGrid1->TextMatrix(1, 1), "水泥");
    EXPECT_EQ(f.VSFlexGrid1->TextMatrix(1, 2), "t");
    EXPECT_EQ(f.VSFlexGrid1->TextMatrix(2, 1), "砂");
    Edit(f.VSFlexGrid1.grid, 1, 2, "t|袋");
    EXPECT_EQ(f.VSFlexGrid1->TextMatrix(1, 2), "t袋");
    f.Command1.Click();
  });
}

TEST_F(BillOtherCostDialog, ANamelessReferenceLineIsNotPickedSoTheListIsStoredWhole) {
  Write("sysdata\\dhsjz\\jrgmc.dpp", {"202,砂,m3,", "201,,86.35"});
  OpenBill(13, [&](frmqtfy& f) {
    PickEveryReferenceLine(f);
    EXPECT_EQ(f.VSFlexGrid1->TextMatrix(1, 1), "砂");
    EXPECT_EQ(f.VSFlexGrid1->TextMatrix(1, 2), "m3");
    EXPECT_EQ(f.VSFlexGrid1->TextMatrix(2, 1), "");
    EXPECT_EQ(f.VSFlexGrid1->TextMatrix(2, 2), "");
    f.Command1.Click();
  });
  EXPECT_EQ(Cell(RowOf(13), S::AdjustState), "9");
  EXPECT_NE(Cell(RowOf(13), S::QuotaData).find("砂"), std::string::npos);
}

TEST_F(BillOtherCostDialog, ProvisionalSumsFromTheSheet) {
  OpenBill(9, [&](frmqtfy& f) {
    EXPECT_EQ(f.VSFlexGrid1->TextMatrix(0, 3), "名   称");
    EXPECT_EQ(f.VSFlexGrid1->ColWidth(4), 0);
    // No computing here: the estimate stays as typed, without grouping.
    Edit(f.VSFlexGrid1.grid, 1, 1, "100");
    Edit(f.VSFlexGrid1.grid, 1, 3, "暂定,工程");
    Edit(f.VSFlexGrid1.grid, 1, 5, "12,000");
    EXPECT_EQ(f.VSFlexGrid1->TextMatrix(1, 3), "暂定工程");
    EXPECT_EQ(f.VSFlexGrid1->TextMatrix(1, 5), "12000");
    f.Command1.Click();
  });
  EXPECT_EQ(Cell(RowOf(9), S::QuotaData), "3,100,,暂定工程,,12000,合计,, 12000");
  EXPECT_EQ(Cell(RowOf(9), S::Amount), "12000");
}

}  // namespace
