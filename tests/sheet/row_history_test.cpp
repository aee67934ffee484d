// Row deletion with its undo and redo, and the insertion above a row.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/textfile.h"
#include "project/frmsrkl.h"
#include "project/resource_catalogue.h"
#include "sheet_edit_fixture.h"

namespace {

namespace Sheet = MainSheet;

class RowHistory : public SheetEditFixture {
 protected:
  // n user rows named 行1, 行2, ... under the budget's first item (rows 3 on).
  void UserRows(int n) {
    for (int i = 0; i < n; ++i) {
      const int r = NewRow(2 + i);
      Set(r, Sheet::Name, "行" + std::to_string(i + 1));
    }
    app().pub.ProjectModified = 0;
  }
  std::vector<std::string> Row(int r) {
    std::vector<std::string> cells;
    for (int c = 0; c < sheet().Cols(); ++c) cells.push_back(Cell(r, c));
    return cells;
  }
  std::vector<std::string> Names(int from, int to) {
    std::vector<std::string> names;
    for (int r = from; r <= to && r < sheet().Rows(); ++r) names.push_back(Cell(r, Sheet::Name));
    return names;
  }
  void Delete(int r) {
    sheet().SetRowCol(r, Sheet::Name);
    main().scx.Click();
  }
  bool UndoOn() { return main().cdchex.Enabled() && main().Toolbar1.Buttons(32).Enabled(); }
  bool RedoOn() { return main().cdhuif.Enabled() && main().Toolbar1.Buttons(33).Enabled(); }
  bool UndoOff() { return !main().cdchex.Enabled() && !main().Toolbar1.Buttons(32).Enabled(); }
  bool RedoOff() { return !main().cdhuif.Enabled() && !main().Toolbar1.Buttons(33).Enabled(); }
};

TEST_F(RowHistory, UndoPutsBackEveryCellAtItsPlaceWithItsLevel) {
  const int quota = QuotaRow("12003");
  // A cell holding the old entry separator and an empty last cell.
  Set(quota, Sheet::Remark, "甲|乙");
  Set(quota, Sheet::ColumnCount - 1, "");
  const int rows = sheet().Rows();
  const std::vector<std::string> before = Row(quota);
  sheet().SetCellForeColor(quota, 0, quota, Sheet::ColumnCount - 1, 0);
  app().pub.LevelColour4 = 255;

  Delete(quota);
  ASSERT_EQ(sheet().Rows(), rows - 1);
  EXPECT_EQ(app().pub.ProjectModified, 1);
  EXPECT_TRUE(UndoOn());
  EXPECT_TRUE(RedoOff());

  app().pub.ProjectModified = 0;
  app().pub.ResourcesScreened = 1;
  main().cdchex.Click();
  ASSERT_EQ(sheet().Rows(), rows);
  EXPECT_EQ(Row(quota), before);  // its own identifier, serial number and name indent
  EXPECT_EQ(sheet().CellForeColor(quota, 0), app().pub.LevelColour4);
  EXPECT_EQ(sheet().CellAlignment(quota, Sheet::Name), app().pub.LevelAlign4);
  EXPECT_EQ(app().pub.ProjectModified, 1);
  EXPECT_EQ(app().pub.ResourcesScreened, 0);
  EXPECT_TRUE(UndoOff());
  EXPECT_TRUE(RedoOn());

  // Redo deletes it again; a second undo brings it back once more.
  main().cdhuif.Click();
  EXPECT_EQ(sheet().Rows(), rows - 1);
  EXPECT_TRUE(RedoOff());
  EXPECT_TRUE(UndoOn());
  main().cdchex.Click();
  EXPECT_EQ(Row(quota), before);
  EXPECT_TRUE(host_.Messages().empty());
}

TEST_F(RowHistory, ElevenDeletionsKeepTheTenNewest) {
  UserRows(11);
  for (int i = 0; i < 11; ++i) Delete(3);
  EXPECT_EQ(Cell(3, Sheet::RowId), "83");  // 第二项 follows the first item again
  for (int i = 0; i < 10; ++i) main().cdchex.Click();
  EXPECT_EQ(Names(3, 12), (std::vector<std::string>{"行2", "行3", "行4", "行5", "行6", "行7", "行8",
                                                    "行9", "行10", "行11"}));
  EXPECT_TRUE(UndoOff());
  // The eleventh undo finds nothing: it only disables, and changes nothing.
  app().pub.ProjectModified = 0;
  main().cdchex.SetEnabled(true);
  const int rows = sheet().Rows();
  main().cdchex.Click();
  EXPECT_EQ(sheet().Rows(), rows);
  EXPECT_TRUE(UndoOff());
  EXPECT_EQ(app().pub.ProjectModified, 0);
  // Ten redos take them again, newest undo first.
  for (int i = 0; i < 10; ++i) main().cdhuif.Click();
  EXPECT_EQ(Cell(3, Sheet::RowId), "83");
  EXPECT_TRUE(RedoOff());
  app().pub.ProjectModified = 0;
  main().cdhuif.Click();  // an empty redo changes nothing
  EXPECT_EQ(app().pub.ProjectModified, 0);
}

TEST_F(RowHistory, ADeletionAfterAnUndoEndsTheRedo) {
  UserRows(3);
  Delete(3);  // 行1
  Delete(3);  // 行2
  main().cdchex.Click();
  EXPECT_EQ(Names(3, 4), (std::vector<std::string>{"行2", "行3"}));
  EXPECT_TRUE(RedoOn());
  Delete(4);  // 行3
  EXPECT_TRUE(RedoOff());
  const int rows = sheet().Rows();
  main().cdhuif.Click();
  EXPECT_EQ(sheet().Rows(), rows);  // 行2 has moved: nothing is taken
  main().cdchex.Click();
  main().cdchex.Click();
  EXPECT_EQ(Names(3, 5), (std::vector<std::string>{"行1", "行2", "行3"}));
}

TEST_F(RowHistory, OnlyRowsTheProjectMayLoseAreDeleted) {
  struct Case {
    int kind;
    int row;
    const char* id;  // written into the row first; nullptr: as the project has it
    bool deleted;
  };
  const std::vector<Case> cases = {
      {1, 2, nullptr, false},                          // 第一项, 82
      {1, 17, nullptr, false},                         // 97
      {1, 1, nullptr, false},  {1, 3, "", true},       // a row without identifier
      {1, 3, "98", true},      {3, 1, nullptr, true},  // chapter 20
      {3, 5, nullptr, true},                           // chapter 24
      {3, 6, nullptr, false},                          // 8
      {3, 14, nullptr, false},                         // 16
      {3, 0, nullptr, false},                          // the header row
      {88, 1, nullptr, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.kind) + " row " + std::to_string(k.row));
    NewProject(k.kind);
    if (k.id) Set(k.row, Sheet::RowId, k.id);
    app().pub.ProjectModified = 0;
    const int rows = sheet().Rows();
    Delete(k.row);
    EXPECT_EQ(sheet().Rows(), k.deleted ? rows - 1 : rows);
    EXPECT_EQ(app().pub.ProjectModified, k.deleted ? 1 : 0);
    EXPECT_EQ(UndoOn(), k.deleted);
  }
  // A free table keeps its last data row.
  NewProject(88);
  while (sheet().Rows() > 2) Delete(1);
  Delete(1);
  EXPECT_EQ(sheet().Rows(), 2);
  EXPECT_TRUE(host_.Messages().empty());
}

TEST_F(RowHistory, SeveralRowsGoFromTheCurrentRowDownToAPresetRow) {
  UserRows(2);  // rows 3 and 4, then 第二项 (83)
  sheet().SetRowCol(3, Sheet::Name);
  host_.OnModal("frmsrkl", [](ui::Form& f) {
    auto& d = static_cast<frmsrkl&>(f);
    d.Text1.Type("3");
    d.Command1.UserClick();
  });
  main().cdshdh();
  EXPECT_EQ(Cell(3, Sheet::RowId), "83");
  EXPECT_EQ(sheet().Row(), 3);
  main().cdchex.Click();
  main().cdchex.Click();
  EXPECT_EQ(Names(3, 4), (std::vector<std::string>{"行1", "行2"}));

  // Rows at the end of the sheet: never a row above the current one.
  NewProject(88);
  const int rows = sheet().Rows();
  sheet().SetRowCol(rows - 2, Sheet::Name);
  main().cdshdh();
  EXPECT_EQ(sheet().Rows(), rows - 2);

  host_.ClearRecords();
  main().TreeView4.SetVisible(true);
  main().cdshdh();
  EXPECT_EQ(host_.Prompts(), std::vector<std::string>{"请转换到表格状态下删除多行。"});
  EXPECT_EQ(host_.Messages()[0].title, "信息提示");
}

TEST_F(RowHistory, TreeModeDeletesALeafWithItsNodeAndRefusesAParent) {
  UserRows(2);
  const std::string leafKey = Cell(4, Sheet::RowId) + "_";
  ui::TreeView& tree = main().TreeView4;
  ui::Node& parent = tree.Add("82_", "第一项");
  tree.Add("82_", ui::Relation::Child, leafKey, "行2");
  tree.SetVisible(true);
  sheet().SetRowCol(1, Sheet::Name);

  tree.SetSelectedItem(&parent);
  const int rows = sheet().Rows();
  main().Shchh();
  EXPECT_EQ(host_.Prompts(), std::vector<std::string>{"请选定本节点下的子节点后再定额。"});
  EXPECT_EQ(sheet().Rows(), rows);

  tree.SetSelectedItem(tree.FindNode(leafKey));
  main().Shchh();
  EXPECT_EQ(sheet().Rows(), rows - 1);
  EXPECT_EQ(Names(3, 3), std::vector<std::string>{"行1"});
  EXPECT_EQ(tree.FindNode(leafKey), nullptr);
  EXPECT_EQ(app().pub.TreeSyncEdit, 0);

  // A preset node: neither row nor node goes.
  tree.SetSelectedItem(&parent);
  main().Shchh();
  EXPECT_NE(tree.FindNode("82_"), nullptr);
  EXPECT_EQ(Cell(2, Sheet::RowId), "82");
  EXPECT_EQ(app().pub.TreeSyncEdit, 0);
}

TEST_F(RowHistory, AnUndoThatCannotInsertWaitsAndChangesNothing) {
  // A row without identifier right below the total of items one to four (6),
  // below which no row may be inserted.
  sheet().AddItem("", 7);
  Set(7, Sheet::Name, "孤行");
  Delete(7);
  ASSERT_NE(Cell(7, Sheet::Name), "孤行");
  app().pub.ProjectModified = 0;
  const int rows = sheet().Rows();
  main().cdchex.Click();
  EXPECT_EQ(sheet().Rows(), rows);
  EXPECT_EQ(main().UndoReinsert, 0);
  EXPECT_EQ(app().pub.ProjectModified, 0);
  EXPECT_TRUE(UndoOn());
  EXPECT_FALSE(app().pub.UndoStack[1].empty());
  EXPECT_TRUE(host_.Messages().empty());
}

TEST_F(RowHistory, InsertionAboveKeepsPresetBoundaries) {
  struct Case {
    int kind;
    int row;
    bool inserted;
    const char* id;
  };
  const std::vector<Case> cases = {
      {1, 2, false, ""},                       // 82, the first item of part one
      {1, 3, true, "98"},                      // 83: ends item one's block
      {1, 6, true, "98"},                      // the total of items one to four
      {1, 1, false, ""},  {1, 19, false, ""},  // 19
      {3, 1, true, "81"},                      // chapter 20
      {3, 6, true, "81"},                      // 8, the sum of the chapters
      {3, 7, false, ""},                       // 9
      {88, 7, false, ""},                      // the same rule in a free table
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.kind) + " row " + std::to_string(k.row));
    NewProject(k.kind);
    if (k.kind == 88) Set(k.row, Sheet::RowId, "9");
    app().pub.UndoStack[1] = {5, {"a"}, {}};
    app().pub.ProjectModified = 0;
    const std::vector<std::string> ids = RowIds();
    const std::string above = Cell(k.row, Sheet::RowId);
    sheet().SetRowCol(k.row, Sheet::Name);
    main().gljcrqh();
    if (!k.inserted) {
      EXPECT_EQ(RowIds(), ids);
      EXPECT_EQ(app().pub.ProjectModified, 0);
      continue;
    }
    EXPECT_EQ(Cell(k.row, Sheet::RowId), k.id);
    EXPECT_EQ(Cell(k.row + 1, Sheet::RowId), above);
    EXPECT_EQ(Cell(k.row, Sheet::Name), "");
    for (int r = 1; r < sheet().Rows(); ++r) EXPECT_EQ(Cell(r, Sheet::SerialNo), std::to_string(r));
    EXPECT_EQ(app().pub.ProjectModified, 1);
    EXPECT_TRUE(app().pub.UndoStack[1].empty());
    EXPECT_TRUE(UndoOff() && RedoOff());
  }
  EXPECT_TRUE(host_.Messages().empty());
  main().TreeView4.SetVisible(true);
  sheet().SetRowCol(3, Sheet::Name);
  main().gljcrqh();
  EXPECT_EQ(host_.Prompts(), std::vector<std::string>{"请转换到表格状态下插入前行。"});
}

// What the window shows and allows for the row under the cursor: whether it
// may be typed into, the commands on or off, the status bar, the row the
// commands take, the row data window.
std::vector<std::string> CursorState(frmzhuct& f, const ui::Grid& g) {
  std::vector<std::string> s;
  s.push_back("edit " + std::to_string(static_cast<int>(g.GetEditMode())));
  for (int i = 1; i <= 4; ++i) s.push_back("panel " + f.StatusBar1.Panels(i).Text());
  for (ui::Menu* m : {&f.cdtjx, &f.cdtjxm, &f.scx, &f.crx, &f.fzhih, &f.yjtzde})
    s.push_back(m->Name() + (m->Enabled() ? " on" : " off"));
  for (int b : {12, 13, 19}) s.push_back(f.Toolbar1.Buttons(b).Enabled() ? "on" : "off");
  s.push_back("rows " + std::to_string(f.ActiveRow) + " " + std::to_string(f.app.pub.CurrentRow));
  const ui::Grid& data = f.VSFlexGrid2.grid;
  for (int r = 0; r < data.Rows(); ++r)
    for (int c = 0; c < data.Cols(); ++c) s.push_back(data.TextMatrix(r, c));
  return s;
}

// After every command that adds, removes or moves rows, the window acts on
// the row now under the cursor: a row that took a deleted row's place, a
// row moved there, a count that changed. Each command runs with the cursor
// on a user quota row right above the protected total of items one to four.
TEST_F(RowHistory, EveryRowCommandLeavesTheWindowOnTheRowUnderTheCursor) {
  auto answer = [&](const char* count) {
    host_.OnModal("frmsrkl", [count](ui::Form& f) {
      auto& d = static_cast<frmsrkl&>(f);
      d.Text1.Type(count);
      d.Command1.UserClick();
    });
  };
  auto block = [&](int rows) {
    const int r = sheet().Row();
    sheet().Select(r, Sheet::Name, r + rows - 1, Sheet::Name);
  };
  struct Case {
    const char* what;
    std::function<void()> command;
  };
  const Case cases[] = {
      {"删除行", [&] { main().scx.Click(); }},
      {"删除行 from the toolbar", [&] { main().DeleteSelectedRows(); }},
      {"删除多行",
       [&] {
         answer("2");
         main().cdshdh();
       }},
      {"行块剪切",
       [&] {
         block(1);
         main().CutRowBlock();
       }},
      {"插入行", [&] { main().crx_Click(); }},
      {"插入多行",
       [&] {
         answer("2");
         main().chrdh_Click();
       }},
      {"复制行", [&] { main().fzhih_Click(); }},
      {"增加前行", [&] { main().gljcrqh(); }},
      {"定额上移", [&] { main().cddesy_Click(); }},
      {"定额下移 where it cannot", [&] { main().cddexy_Click(); }},
      {"撤消",
       [&] {
         main().scx.Click();
         main().TakeUpCursorRow();
         main().cdchex.Click();
       }},
      {"恢复",
       [&] {
         main().scx.Click();
         main().cdchex.Click();
         main().TakeUpCursorRow();
         main().cdhuif.Click();
       }},
      {"行块插入",
       [&] {
         host_.SetClipboardText("\r\n\t\t\t甲\t");
         main().Subhknt();
       }},
      {"清单行插入",
       [&] {
         host_.SetClipboardText("1\t乙\r\n2\t丙");
         main().Subqdhcr();
       }},
      {"a dragged row", [&] { sheet().DragRow(sheet().Row() - 1, sheet().Row()); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    NewProject(1);
    int total = 1;
    while (Cell(total, Sheet::RowId) != "6") ++total;
    // Enough rows for the status bar's count, and two quota rows above the total.
    for (int i = 0; i < 10; ++i) {
      sheet().SetRowCol(total - 1, Sheet::Name);
      ASSERT_TRUE(main().Chrh().inserted);
      ++total;
    }
    Set(total - 2, Sheet::QuotaNo, "12003");
    Set(total - 2, Sheet::Name, "  上一定额");
    Set(total - 1, Sheet::QuotaNo, "12004");
    Set(total - 1, Sheet::Name, "  本定额");
    sheet().SetRowCol(total - 1, Sheet::Name);
    main().TakeUpCursorRow();
    k.command();
    const std::vector<std::string> shown = CursorState(main(), sheet());
    main().TakeUpCursorRow();
    EXPECT_EQ(shown, CursorState(main(), sheet()));
  }
}

// The case the person met: the row under the cursor after 删除行 is the
// protected total, which takes no typing.
TEST_F(RowHistory, AfterADeletionTheProtectedRowBelowTakesNoTyping) {
  UserRows(1);
  int total = 1;
  while (Cell(total, Sheet::RowId) != "6") ++total;
  sheet().SetRowCol(total - 1, Sheet::Name);
  ASSERT_TRUE(main().Chrh().inserted);
  Set(total, Sheet::Name, "拉线制作安装");
  sheet().SetRowCol(total, Sheet::Name);
  ASSERT_EQ(sheet().GetEditMode(), ui::EditMode::Keyboard);
  main().scx.Click();
  ASSERT_EQ(Cell(total, Sheet::RowId), "6");
  EXPECT_EQ(sheet().GetEditMode(), ui::EditMode::None);
}

// The history holds ten rows: a deletion of more asks first, and a No
// leaves every row, and the clipboard, as they were.
TEST_F(RowHistory, ADeletionTheUndoCannotTakeBackWholeAsksFirst) {
  const std::string question =
      "本次要删除12行，撤消只能恢复最后删除的10行。\r\n\r\n按是继续删除、否则不删除。";
  struct Case {
    const char* what;
    int rows;
    bool yes;
    std::function<void()> command;
  };
  auto select = [&](int rows) { sheet().Select(3, Sheet::Name, 2 + rows, Sheet::Name); };
  auto count = [&](int rows) {
    host_.OnModal("frmsrkl", [rows](ui::Form& f) {
      auto& d = static_cast<frmsrkl&>(f);
      d.Text1.Type(std::to_string(rows));
      d.Command1.UserClick();
    });
  };
  const Case cases[] = {
      {"行块剪切, No", 12, false,
       [&] {
         select(12);
         main().CutRowBlock();
       }},
      {"行块剪切, Yes", 12, true,
       [&] {
         select(12);
         main().CutRowBlock();
       }},
      {"行块剪切 of ten", 10, true,
       [&] {
         select(10);
         main().CutRowBlock();
       }},
      {"删除行 of a selection, No", 12, false,
       [&] {
         select(12);
         main().DeleteSelectedRows();
       }},
      {"删除多行, No", 12, false,
       [&] {
         count(12);
         main().cdshdh();
       }},
      {"删除多行, Yes", 12, true,
       [&] {
         count(12);
         main().cdshdh();
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    NewProject(1);
    UserRows(12);
    host_.ClearRecords();
    host_.SetClipboardText("旧");
    const int rows = sheet().Rows();
    sheet().SetRowCol(3, Sheet::Name);
    if (k.rows > 10) host_.QueueAnswer(k.yes ? ui::MsgAnswer::Yes : ui::MsgAnswer::No);
    k.command();
    EXPECT_EQ(host_.Prompts(),
              k.rows > 10 ? std::vector<std::string>{question} : std::vector<std::string>{});
    if (!k.yes) {
      EXPECT_EQ(sheet().Rows(), rows);
      EXPECT_EQ(host_.ClipboardText(), "旧");
      EXPECT_TRUE(UndoOff());
      continue;
    }
    EXPECT_EQ(sheet().Rows(), rows - k.rows);
    for (int i = 0; i < k.rows; ++i) main().cdchex.Click();
    EXPECT_EQ(sheet().Rows(), rows - k.rows + std::min(k.rows, 10));
  }
}

// The shipped example budget with the whole library, opened, changed and
// calculated as the user does it.
class UndoThroughSave : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    std::filesystem::copy(std::filesystem::path(QELMO_BUILT_HOME) / "sysdata", home_ / "sysdata",
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(Drglj(app()));
  }
  void Open(const std::filesystem::path& file) {
    app().pub.ProjectModified = 0;
    app().pub.ProjectFilePath = file.string();
    ASSERT_TRUE(main().Qddkwj());
    main().Qdsbgsz();
  }
  void SaveAs(const std::string& name) {
    app().pub.ProjectFilePath = (home_ / "项目文件夹" / name).string();
    ASSERT_TRUE(main().bcdhk());
  }
  int RowOfQuota(const std::string& number) {
    for (int r = 1; r < sheet().Rows(); ++r)
      if (Cell(r, Sheet::QuotaNo) == number) return r;
    ADD_FAILURE() << "no quota " << number;
    return 1;
  }
  std::vector<std::vector<std::string>> Texts() {
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < sheet().Rows(); ++r) {
      rows.emplace_back();
      for (int c = 0; c < sheet().Cols(); ++c) rows.back().push_back(Cell(r, c));
    }
    return rows;
  }
  // A saved file without its sheet rows, the cursor's row and the trailer:
  // what a save keeps of the project besides the sheet's figures.
  std::vector<std::string> Tables(const std::string& name) {
    std::vector<std::string> lines = Read("项目文件夹\\" + name);
    std::vector<std::string> kept;
    bool sheetRows = false;
    for (const std::string& l : lines) {
      if (l == "[9999 文件结束]| ") break;
      if (l.starts_with("[2000 主表格]")) sheetRows = true;
      if (l.starts_with("[3000  属性]")) sheetRows = false;
      if (!sheetRows && !l.starts_with("[7100 单元格设置]")) kept.push_back(l);
    }
    return kept;
  }
};

// Whatever the deletion took (prices its resources held, notes, formats),
// the undo puts back, through a calculation in between and a save: the
// reopened project calculates to the figures it had.
TEST_F(UndoThroughSave, AnUndoneRowIsSavedAndPricedAsIfNeverDeleted) {
  struct Case {
    const char* what;
    int rows;    // deleted from the row of quota 50010 down
    bool looks;  // a note and bold on the row's quantity column first
  };
  const Case cases[] = {
      {"one row", 1, false},
      {"a block of rows", 3, false},
      {"a row with a note and a format", 1, true},
  };
  const auto example = std::filesystem::path(QELMO_BUILT_HOME) / "示例文件夹" / "示例预算.qel";
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Open(example);
    const int row = RowOfQuota("50010");
    const std::string r = std::to_string(row);
    if (k.looks) {
      sheet().SetRowCol(row, Sheet::Quantity);
      main().cdcrpzh_Click();
      sheet().SetCellData(row, Sheet::Quantity, "NOTE1");
      main().menudygzt_Click(0);
    }
    main().Gcxmjs();
    const auto figures = Texts();
    SaveAs("原样.qel");

    for (int i = 0; i < k.rows; ++i) {
      sheet().SetRowCol(row, Sheet::Name);
      main().scx.Click();
    }
    ASSERT_EQ(sheet().Rows(), static_cast<int>(figures.size()) - k.rows);
    main().Gcxmjs();
    for (int i = 0; i < k.rows; ++i) main().cdchex.Click();
    ASSERT_EQ(sheet().Rows(), static_cast<int>(figures.size()));
    // The count the user sees is the sheet's own at once.
    EXPECT_EQ(main().StatusBar1.Panels(4).Text(),
              " " + std::to_string(sheet().Row()) + "/" + std::to_string(sheet().Rows() - 1));
    SaveAs("撤消后.qel");
    EXPECT_EQ(Tables("撤消后.qel"), Tables("原样.qel"));
    if (k.looks) {
      const auto saved = Read("项目文件夹\\撤消后.qel");
      EXPECT_NE(std::find(saved.begin(), saved.end(), "批" + r + "行|" + r + ",6,NOTE1"),
                saved.end());
      EXPECT_NE(std::find(saved.begin(), saved.end(), "格" + r + "行|" + r + ",6,1,0,0,0"),
                saved.end());
    }

    Open(home_ / "项目文件夹" / "撤消后.qel");
    main().Gcxmjs();
    EXPECT_EQ(Texts(), figures);
    EXPECT_EQ(sheet().CellData(row, Sheet::Quantity), k.looks ? "NOTE1" : "");
    EXPECT_EQ(sheet().CellBold(row, Sheet::Quantity), k.looks);
    EXPECT_EQ(host_.Prompts(), std::vector<std::string>{});
    host_.ClearRecords();
  }
}

}  // namespace
