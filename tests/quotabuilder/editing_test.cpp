// The main window's editing layer: toolbar and menus by tab, grid events,
// resource views, the cell clipboard, rows, and closing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dorvek_fixture.h"

namespace {

using ui::MsgAnswer;

class MainWindowEditing : public DorvekFixture {
 protected:
  frmdorvek& StartWithEnterprise() {
    Write("sysdata\\qydesj\\qydeglj.dpp",
          {"12,企业材料,kg,.5,-1", "1001,企业挖掘机,台班,900,-1┊120,6,2,41,60",
           "5001,大型机械,台班,2000,-1┊300,41,100"});
    return Start();
  }
  void Press(frmdorvek& w, const std::string& key) {
    w.Toolbar1.PressButton(w.Toolbar1.Buttons(key));
  }
};

TEST_F(MainWindowEditing, ToolbarActsByTab) {
  frmdorvek& w = Start();
  for (int page = 0; page < 3; ++page) {
    ui::Grid& g = w.Grid(page);
    for (int r = 1; r < g.Rows(); ++r) g.SetTextMatrix(r, 3, "p" + std::to_string(r));
    for (int r = 1; r < g.Rows(); ++r) g.SetTextMatrix(r, 5, "企业");
    g.SetTextMatrix(2, 1, "20");
  }
  const struct {
    const char* key;
    int tab;
    int rowsAfter;          // of that tab's grid
    const char* cell23;     // row 2, column 3 afterwards
    const char* clipboard;  // afterwards
  } cases[] = {
      {"剪切", 0, 10, "", "p2"},    {"剪切", 1, 10, "", "p2"},    {"剪切", 2, 10, "p2", "x"},
      {"复制", 2, 10, "p2", "x"},   {"粘贴", 1, 10, "p2", "x"},   {"粘贴", 2, 10, "p2", "x"},
      {"插入行", 0, 10, "p2", "x"}, {"插入行", 1, 11, "p2", "x"}, {"插入行", 2, 11, "p2", "x"},
      {"删除行", 0, 10, "p2", "x"}, {"删除行", 1, 9, "p3", "x"},  {"删除行", 2, 9, "p3", "x"},
  };
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    frmdorvek& fresh = Start();
    for (int page = 0; page < 3; ++page) {
      ui::Grid& g = fresh.Grid(page);
      for (int r = 1; r < g.Rows(); ++r) g.SetTextMatrix(r, 3, "p" + std::to_string(r));
      g.SetTextMatrix(2, 1, "20");
      g.SetTextMatrix(2, 5, "企业");
      g.SetRowCol(2, 3);
    }
    host_.SetClipboardText("x");
    fresh.SSTab1.SetTab(c.tab);
    Press(fresh, c.key);
    const ui::Grid& g = fresh.Grid(c.tab);
    EXPECT_EQ(g.Rows(), c.rowsAfter) << c.key << c.tab;
    EXPECT_EQ(g.TextMatrix(2, 3), c.cell23) << c.key << c.tab;
    EXPECT_EQ(host_.ClipboardText(), c.clipboard) << c.key << c.tab;
    if (g.Rows() != 10) {
      for (int r = 1; r < g.Rows(); ++r) EXPECT_EQ(g.TextMatrix(r, 0), std::to_string(r));
    }
  }
  (void)w;
}

TEST_F(MainWindowEditing, StatusBarShowsTheCellUnderTheMouse) {
  frmdorvek& w = Start();
  ui::Grid& g = w.VSFlexGrid2.grid;
  g.SetRows(100);
  g.SetTextMatrix(15, 2, "人工挖土方");
  w.SSTab1.SetTab(1);
  g.SetMouseCell(15, 2);
  g.MouseMove(0, 0, 100, 100);
  EXPECT_EQ(w.StatusBar1.Panels(1).Text(), "2: 15/99");
  EXPECT_EQ(w.StatusBar1.Panels(2).Text(), "人工挖土方");
  w.SSTab1.SetTab(0);
  g.SetMouseCell(16, 3);
  g.MouseMove(0, 0, 100, 100);
  EXPECT_EQ(w.StatusBar1.Panels(1).Text(), "2: 15/99");
}

TEST_F(MainWindowEditing, ViewsListTheTablesWithEveryMachineComposition) {
  frmdorvek& w = StartWithEnterprise();
  const ui::Grid& g = w.VSFlexGrid1.grid;
  const struct {
    int view;
    int rows;  // with the header
    int row12;
    const char* kind12;
  } cases[] = {{0, 4501, 12, "企业"}, {1, 12, 0, ""}, {2, 9990, 0, ""}};
  for (const auto& c : cases) {
    w.ShowView(c.view);
    EXPECT_EQ(g.Rows(), c.rows) << c.view;
    if (c.row12) {
      EXPECT_EQ(g.TextMatrix(c.row12, 5), c.kind12);
    }
  }
  w.ShowView(1);
  EXPECT_EQ(g.TextMatrix(1, 1), "1");
  EXPECT_EQ(g.TextMatrix(11, 1), "401");  // 1001 is an enterprise machine now
  w.ShowView(0);
  EXPECT_EQ(g.TextMatrix(1001, 6), "120,6,2,41,60");
  EXPECT_EQ(g.TextMatrix(12, 4), "0.5");
  w.ShowView(2);
  bool found = false;
  for (int r = 1; r < g.Rows(); ++r)
    if (g.TextMatrix(r, 1) == "5001") {
      found = true;
      EXPECT_EQ(g.TextMatrix(r, 6), "300,41,100");
      EXPECT_EQ(g.TextMatrix(r, 5), "企业");
    }
  EXPECT_TRUE(found);
}

TEST_F(MainWindowEditing, BudgetResourcesAreNotEditedOrDeleted) {
  frmdorvek& w = StartWithEnterprise();
  w.SSTab1.SetTab(0);
  w.subdkwj();
  ui::Grid& g = w.VSFlexGrid1.grid;
  g.SetRowCol(101, 2);
  g.DblClick();
  EXPECT_EQ(host_.Prompts(), std::vector<std::string>{"本工料机为预算所有，不能进行修改。"});
  host_.ClearRecords();
  Press(w, "编辑");
  w.yjcdshc.UserClick();
  EXPECT_TRUE(host_.Messages().empty());
  EXPECT_TRUE(host_.FormLog().empty() || host_.FormLog().back().action != "ShowModal");
  // An enterprise row: No keeps it, Yes frees the code.
  g.SetRowCol(12, 2);
  host_.QueueAnswer(MsgAnswer::No);
  w.yjcdshc.UserClick();
  EXPECT_EQ(g.TextMatrix(12, 2), "企业材料");
  host_.QueueAnswer(MsgAnswer::Yes);
  w.yjcdshc.UserClick();
  EXPECT_EQ(host_.Prompts().back(), "删除本工料机后将不可恢复，确定吗?");
  for (int c : {2, 3, 4, 6}) EXPECT_EQ(g.TextMatrix(12, c), "");
  EXPECT_EQ(g.TextMatrix(12, 5), "企业");
}

TEST_F(MainWindowEditing, EditRulesHoldForTypingCutAndPaste) {
  frmdorvek& w = StartWithEnterprise();
  w.SSTab1.SetTab(0);
  w.subdkwj();
  ui::Grid& g = w.VSFlexGrid1.grid;
  const struct {
    int row, col;
    bool editable;
  } cells[] = {{12, 2, true}, {12, 1, false},   {12, 5, false}, {101, 2, false},
               {20, 6, true}, {4500, 2, false}, {1, 2, false},  {4499, 3, true}};
  for (const auto& c : cells) {
    g.SetRowCol(c.row, c.col);
    EXPECT_EQ(g.GetEditMode() != ui::EditMode::None, c.editable) << c.row << "," << c.col;
    host_.SetClipboardText("新");
    const std::string before = g.TextMatrix(c.row, c.col);
    Press(w, "粘贴");
    EXPECT_EQ(g.TextMatrix(c.row, c.col), c.editable ? "新" : before) << c.row << "," << c.col;
  }
}

TEST_F(MainWindowEditing, CommasAreRefusedInNamesAndUnits) {
  frmdorvek& w = StartWithEnterprise();
  w.SSTab1.SetTab(1);
  ui::Grid& g = w.VSFlexGrid2.grid;
  const struct {
    int col;
    const char* text;
    bool refused;
  } cases[] = {{2, "挖土,运土", true},  {4, "m3，", true},  {2, "挖土┊运土", true},
               {2, "挖土\n运土", true}, {2, "挖土", false}, {5, "1,2,-1", false}};
  for (const auto& c : cases) {
    host_.ClearRecords();
    g.SetRowCol(3, c.col);
    ASSERT_TRUE(g.BeginEdit());
    g.SetEditText(c.text);
    EXPECT_EQ(g.EndEdit(true), !c.refused) << c.text;
    if (c.refused) {
      EXPECT_EQ(host_.Prompts(), std::vector<std::string>{quotabuilder::kSeparatorMessage});
      g.EndEdit(false);
    }
    host_.SetClipboardText(c.text);
    g.SetTextMatrix(3, c.col, "旧");
    Press(w, "粘贴");
    EXPECT_EQ(g.TextMatrix(3, c.col), c.refused ? "旧" : c.text);
  }
}

TEST_F(MainWindowEditing, EditingTheLastQuotaRowAddsTwoRows) {
  frmdorvek& w = Start();
  w.SSTab1.SetTab(1);
  ui::Grid& g = w.VSFlexGrid2.grid;
  g.SetRowCol(5, 2);
  ASSERT_TRUE(g.BeginEdit());
  g.SetEditText("甲");
  ASSERT_TRUE(g.EndEdit(true));
  EXPECT_EQ(g.Rows(), 10);
  g.SetRowCol(9, 2);
  ASSERT_TRUE(g.BeginEdit());
  g.SetEditText("乙");
  ASSERT_TRUE(g.EndEdit(true));
  EXPECT_EQ(g.Rows(), 12);
  EXPECT_EQ(g.TextMatrix(11, 0), "11");
  EXPECT_EQ(w.m.CurrentRow, 9);
}

TEST_F(MainWindowEditing, PopupOnlyOverCells) {
  frmdorvek& w = Start();
  ui::Grid& g = w.VSFlexGrid2.grid;
  const struct {
    int row, col, button;
    bool popup;
  } cases[] = {{0, 3, 2, false}, {3, 0, 2, false}, {3, 3, 1, false}, {3, 3, 2, true}};
  for (const auto& c : cases) {
    host_.ClearRecords();
    if (c.popup) host_.QueuePopupChoice("");
    g.SetMouseCell(c.row, c.col);
    g.MouseDown(c.button, 0, 0, 0);
    EXPECT_EQ(!host_.FormLog().empty() && host_.FormLog().back().action == "Popup", c.popup);
  }
  EXPECT_EQ(g.Row(), 3);
  EXPECT_EQ(g.Col(), 3);
}

TEST_F(MainWindowEditing, CombiningNeedsQuotaDataOpen) {
  frmdorvek& w = Start();
  w.SSTab1.SetTab(2);
  SetRow(w.VSFlexGrid2.grid, 1, {"一", "土方"});
  Press(w, "编辑");
  EXPECT_EQ(host_.Prompts(), std::vector<std::string>{"请先打开定额数据后，再进行定额组合。"});
  SetRow(w.VSFlexGrid2.grid, 2, {"10001", "甲", "100", "m3"});
  w.VSFlexGrid3.grid.SetRowCol(1, 3);
  host_.OnModal("frmdezhc", [](ui::Form& f) { f.host()->Unload(f); });
  Press(w, "编辑");
  EXPECT_EQ(host_.Messages().size(), 1u);
  EXPECT_EQ(host_.FormLog().end()[-1].name, "frmdezhc");
}

TEST_F(MainWindowEditing, NoDialogOpensOnTheHeaderRow) {
  frmdorvek& w = Start();
  for (int tab = 0; tab < 3; ++tab) {
    w.SSTab1.SetTab(tab);
    w.Grid(tab).SetRows(1);  // only the header: no current row below it
    w.Grid(tab).DblClick();
    Press(w, "编辑");
  }
  w.yjcdbj.UserClick();
  for (const auto& e : host_.FormLog()) EXPECT_NE(e.action, "ShowModal") << e.name;
  EXPECT_EQ(w.Grid(1).TextMatrix(0, 2), "定额名称");
}

TEST_F(MainWindowEditing, ClosingAChangedGridAsksFirst) {
  frmdorvek& w = Start();
  EXPECT_TRUE(host_.Unload(w, ui::UnloadMode::ControlMenu)) << "nothing changed: no question";
  EXPECT_TRUE(host_.Messages().empty());
  frmdorvek& again = Start();
  again.VSFlexGrid3.grid.SetTextMatrix(1, 3, "10002");
  host_.QueueAnswer(MsgAnswer::No);
  EXPECT_FALSE(host_.Unload(again, ui::UnloadMode::ControlMenu));
  EXPECT_EQ(host_.Messages().back().buttons, ui::MsgButtons::YesNo);
  host_.QueueAnswer(MsgAnswer::Yes);
  Press(again, "退出");
  EXPECT_FALSE(again.IsLoaded());
}

}  // namespace
