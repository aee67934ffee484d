#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../project/project_fixture.h"
#include "../shell/adjustment_messages.h"
#include "platform/controls.h"

namespace {

using namespace MainSheet;
using shell::WindowShow;

class SheetEvents : public ProjectFixture {
 protected:
  // A user row inserted below `anchor`, with these cells.
  int UserRow(int anchor, std::vector<std::pair<int, std::string>> cells) {
    sheet().SetRowCol(anchor, 3);
    const frmzhuct::InsertedRow added = main().Chrh();
    EXPECT_TRUE(added.inserted);
    for (auto& [c, text] : cells) sheet().SetTextMatrix(added.row, c, text);
    return added.row;
  }
  void DoubleClick(int row, int col) {
    sheet().SetRowCol(row, col);
    main().Windows.ClearLog();
    sheet().DblClick();
  }
  std::string Opened() {
    const auto& log = main().Windows.Log();
    if (log.empty()) return "";
    std::string s = log.back().name;
    if (log.back().how == WindowShow::Modeless) s += " modeless";
    return s;
  }
};

TEST_F(SheetEvents, DoubleClickOpensTheToolForKindRowAndColumn) {
  enum Row {
    Preset,
    QuotaRow,
    QuotaNoName,
    UnderOtherCost,
    UnderItem,
    UnitPrice,
    Insurance,
    Section
  };
  struct Case {
    int kind;  // 1, 3 or 88
    Row row;
    int presetRow;  // the preset row itself, or the anchor of the user row
    int col;
    const char* opened;  // "" nothing
  };
  const std::vector<Case> cases = {
      // Budget preset rows.
      {1, Preset, 2, Name, "frmxmjm"},     // 第一项 (82)
      {1, Preset, 2, QuotaNo, "frmgcxm"},  // quotas under it
      {1, Preset, 2, Quantity, "frmjsq modeless"},
      {1, Preset, 1, Name, ""},                   // part heading (1)
      {1, Preset, 6, Name, ""},                   // total (6)
      {1, Preset, 13, Name, "frmxmjm"},           // 前期工作费 (93) itself
      {1, Preset, 21, Name, "frmqtfy modeless"},  // 不可预见费, marked 111
      {1, Preset, 21, Remark, "frmqtfy modeless"},
      {1, Preset, 21, Quantity, "frmjsq modeless"},
      // Budget user rows.
      {1, QuotaRow, 2, PartNo, "frmgcxm"},
      {1, QuotaRow, 2, QuotaNo, "frmgcxm"},
      {1, QuotaRow, 2, ItemNo, "frmgcxm"},
      {1, QuotaRow, 2, SectionNo, "frmdetz"},
      {1, QuotaRow, 2, Name, "frmdetz"},
      {1, QuotaRow, 2, Unit, "frmdetz"},
      {1, QuotaRow, 2, FeeCategory, "frmdetz"},
      {1, QuotaRow, 2, Quantity, "frmjsq modeless"},
      {1, QuotaNoName, 2, Name, "frmxmjm"},
      {1, UnderOtherCost, 15, Name, "frmqtfy modeless"},  // below 95
      {1, UnderOtherCost, 15, QuotaNo, "frmqtfy modeless"},
      {1, UnderItem, 3, Name, "frmxmjm"},  // below 83
      {1, UnderItem, 3, Remark, "frmxmjm"},
      {1, UnderItem, 3, QuotaNo, "frmgcxm"},
      {1, UnitPrice, 3, Name, "frmdjcsl modeless"},
      // Bill of quantities.
      {3, Preset, 1, PartNo, "frmgclqd"},  // chapter 一 (20)
      {3, Preset, 1, QuotaNo, "frmgcxm"},
      {3, Preset, 1, SectionNo, ""},
      {3, Preset, 7, Name, "frmqtfy"},   // 9, marked 111
      {3, Preset, 10, Name, "frmqtfy"},  // 12
      {3, Preset, 13, Name, "frmbxf"},   // 15
      {3, Preset, 6, Name, ""},          // 8
      {3, Insurance, 1, Name, "frmbxf"},
      {3, Insurance, 1, QuotaNo, "frmbxf"},
      {3, UnitPrice, 1, Name, "frmdjcsl modeless"},
      {3, Section, 1, Name, "frmgclqd"},
      {3, Section, 1, QuotaNo, "frmgcxm"},
      {3, QuotaRow, 1, Unit, "frmdetz"},
      {3, QuotaNoName, 1, Name, "frmgclqd"},
      // A free table opens no other-cost dialog.
      {88, Preset, 3, Name, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.kind) + " row kind " + std::to_string(k.row) + " at " +
                 std::to_string(k.presetRow) + " col " + std::to_string(k.col));
    NewProject(k.kind);
    int r = k.presetRow;
    switch (k.row) {
      case Preset:
        break;
      case QuotaRow:
        r = UserRow(r, {{QuotaNo, "10001"}, {Name, "  人工挖土方"}});
        break;
      case QuotaNoName:
        r = UserRow(r, {{QuotaNo, "10001"}});
        break;
      case UnderOtherCost:
      case UnderItem:
        r = UserRow(r, {{Name, "小项"}});
        break;
      case UnitPrice:
        r = UserRow(r, {{Name, "小项"}, {AdjustState, "DJ"}});
        break;
      case Insurance:
        r = UserRow(r, {{Name, "保险"}, {AdjustState, "8001"}});
        break;
      case Section:
        r = UserRow(r, {{SectionNo, "1"}, {Name, "小节"}});
        break;
    }
    if (k.kind == 88) {
      sheet().SetTextMatrix(r, Name, "小项");
      sheet().SetTextMatrix(r, BudgetPrice, "111");
    }
    DoubleClick(r, k.col);
    EXPECT_EQ(Opened(), k.opened);
    EXPECT_EQ(app().pub.CurrentRow, r);
  }
  EXPECT_EQ(MessagesButAdjustment(host_), std::vector<std::string>{});
}

TEST_F(SheetEvents, DoubleClickOnQuantityFramesTheCellInOrange) {
  NewProject(1);
  DoubleClick(4, Quantity);
  EXPECT_EQ(sheet().CellBorderColor(4, Quantity), 255 + 128 * 256);
  EXPECT_EQ(sheet().CellBorderEdges(4, Quantity),
            ui::kBorderLeft | ui::kBorderTop | ui::kBorderRight | ui::kBorderBottom);
  EXPECT_EQ(sheet().CellBorderEdges(4, Unit), 0);
}

TEST_F(SheetEvents, ReplacingAQuotaCaptionsTheBrowserWithNumberAndBareName) {
  NewProject(1);
  const int r = UserRow(2, {{QuotaNo, "10001"}, {Name, "  人工挖土方"}});
  DoubleClick(r, ItemNo);
  const shell::WindowRequest* browser = main().Windows.Last("frmgcxm");
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(app().pub.AddQuotaMode, 2);
  EXPECT_EQ(browser->caption, "定额编号名称  10001  人工挖土方");
  EXPECT_EQ(browser->controls.at("Command1.Visible"), false);
  EXPECT_EQ(browser->controls.at("Command2.Visible"), true);
}

TEST_F(SheetEvents, CursorMoveHighlightsTheNewRowAndColumnHeaders) {
  for (int fixed : {0, 1}) {
    SCOPED_TRACE(fixed);
    NewProject(1);
    sheet().SetFixedCols(fixed);
    sheet().SetRowCol(5, 3);
    sheet().SetCellBackColor(5, 0, 255);  // a colour of its own goes too
    sheet().SetRowCol(7, 6);
    EXPECT_EQ(sheet().CellBackColor(5, 0), 0);
    EXPECT_EQ(sheet().CellBackColor(0, 3), ui::kSysButtonFace);
    EXPECT_EQ(sheet().CellBackColor(0, 6), 8438015);
    EXPECT_EQ(sheet().CellBackColor(7, 0), fixed ? 8438015 : 0);
    EXPECT_EQ(app().pub.CurrentRow, 7);
    EXPECT_EQ(main().ActiveRow, 7);
    EXPECT_EQ(main().ActiveCol, 6);
  }
}

TEST_F(SheetEvents, EnterOnTheQuotaNumberColumnStartsAFreshRow) {
  struct Case {
    int row;
    bool inserted;
  };
  for (const Case& k : {Case{2, true}, Case{6, false}, Case{24, false}}) {
    SCOPED_TRACE(k.row);
    NewProject(1);
    const int rows = sheet().Rows();
    sheet().SetRowCol(k.row, QuotaNo);
    int key = 13;
    sheet().KeyPress(key);
    EXPECT_EQ(sheet().Rows(), rows + (k.inserted ? 1 : 0));
    // A refused insertion leaves the cursor where it was: never onto a preset row.
    EXPECT_EQ(sheet().Row(), k.inserted ? k.row + 1 : k.row);
    EXPECT_EQ(sheet().Col(), QuotaNo);
  }
}

TEST_F(SheetEvents, SpaceOrEnterOnQuantityOpensTheStoredFormula) {
  struct Case {
    int key;
    const char* formula;
    const char* cell;  // column 6 afterwards
    const char* digits;
  };
  const std::vector<Case> cases = {
      {32, "", "7", ""},
      {32, "   ", "7", ""},
      {32, "[83,6]*2.5: 2位", "=[83,6]*2.5", "2位"},
      {13, " 1+2 :任意 ", "=1+2 ", "任意"},
      {13, "2*3.5", "=2*3.5", ""},
      {13, "a:b:c", "=a", "b:c"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.formula);
    NewProject(1);
    sheet().SetRowCol(3, Quantity);
    sheet().SetTextMatrix(3, Quantity, "7");
    sheet().SetTextMatrix(3, QuantityFormula, k.formula);
    main().FormulaDigits = "stale";
    int key = k.key;
    sheet().KeyPress(key);
    EXPECT_EQ(Cell(3, Quantity), k.cell);
    EXPECT_EQ(main().FormulaDigits, k.digits);
  }
}

TEST_F(SheetEvents, KeyDownClearsFormulaDigits) {
  NewProject(1);
  sheet().SetRowCol(3, Name);
  main().FormulaDigits = "2位";
  int key = 40;
  sheet().KeyDown(key, 0);
  EXPECT_EQ(main().FormulaDigits, "");
}

TEST_F(SheetEvents, KeysInTheEditor) {
  struct Case {
    int row, col, key;
    int rowAfter;
    bool digitsCleared;
    bool listHidden;
  };
  const std::vector<Case> cases = {
      {3, Name, 13, 4, false, false},    // Enter moves down
      {24, Name, 13, 24, false, false},  // not below the last row
      {3, QuotaNo, 13, 3, false, true},  // the quota number stays for the commit
      {3, QuotaNo, 27, 3, false, true},  {3, Quantity, 27, 3, true, false},
      {3, Quantity, 13, 4, true, false}, {3, Name, 27, 3, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.row) + "," + std::to_string(k.col) + " key " +
                 std::to_string(k.key));
    NewProject(1);
    sheet().SetRowCol(k.row, k.col);
    main().FormulaDigits = "2位";
    main().List5.SetVisible(true);
    int key = k.key;
    sheet().KeyDownEdit(k.row, k.col, key, 0);
    EXPECT_EQ(sheet().Row(), k.rowAfter);
    EXPECT_EQ(main().FormulaDigits.empty(), k.digitsCleared);
    EXPECT_EQ(main().List5.Visible(), !k.listHidden);
  }
}

TEST_F(SheetEvents, BeforeEditSwitchesTheInputMethodOnTextColumns) {
  struct Case {
    int col;
    bool pressed;
    bool sent;
  };
  const std::vector<Case> cases = {{0, true, true},   {3, true, true},   {5, true, true},
                                   {25, true, true},  {6, true, false},  {7, true, false},
                                   {24, true, false}, {26, true, false}, {3, false, false},
                                   {25, false, false}};
  NewProject(1);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.col);
    main().Toolbar1.Buttons(35).SetValue(k.pressed);
    const size_t before = host_.SentKeys().size();
    bool cancel = false;
    sheet().BeforeEdit(3, k.col, cancel);
    ASSERT_EQ(host_.SentKeys().size(), before + (k.sent ? 1 : 0));
    if (k.sent) {
      EXPECT_EQ(host_.SentKeys().back(), "^{ }");
    }
  }
}

// The number the commit compares with, and goes back to, is the row's own
// quota: 5 stands for one left over from another row's edit.
TEST_F(SheetEvents, BeforeEditRemembersTheRowsOwnQuotaNumber) {
  struct Case {
    const char* quotaNo;
    int col;
    double remembered;
  };
  const std::vector<Case> cases = {
      {"12003", QuotaNo, 12003}, {" 20101 ", QuotaNo, 20101},  {"12003", Name, 5},
      {"9999", QuotaNo, 0},      {"12003abc", QuotaNo, 12003},
  };
  NewProject(1);
  const int r = UserRow(2, {});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.quotaNo);
    main().QuotaNoBeforeEdit = 5;
    sheet().SetTextMatrix(r, QuotaNo, k.quotaNo);
    sheet().SetRowCol(r, k.col);
    bool cancel = false;
    sheet().BeforeEdit(r, k.col, cancel);
    EXPECT_EQ(main().QuotaNoBeforeEdit, k.remembered);
  }
}

class RowDrag : public SheetEvents {
 protected:
  // A free table: rows 1 to 19 with identifiers 81 to 99.
  void Select(std::vector<int> rows) {
    sheet().SetSelectionMode(ui::SelectionMode::ListBox);
    sheet().SetRowCol(rows.front(), 3);
    for (int r : rows) sheet().SetSelected(r, true);
  }
  std::vector<std::string> Ids(int from, int to) {
    std::vector<std::string> ids;
    for (int r = from; r <= to; ++r) ids.push_back(Cell(r, RowId));
    return ids;
  }
};

TEST_F(RowDrag, SelectedRowsMoveTogetherInTheirOrder) {
  struct Case {
    std::vector<int> selected;
    int target;
    std::vector<std::string> ids;  // rows 4 to 14 afterwards
  };
  const std::vector<Case> cases = {
      {{10, 12, 13}, 5, {"84", "90", "92", "93", "85", "86", "87", "88", "89", "91", "94"}},
      {{5, 6}, 10, {"84", "87", "88", "89", "90", "85", "86", "91", "92", "93", "94"}},
  };
  for (const Case& k : cases) {
    app().pub.ProjectModified = 0;
    NewProject(88);
    main().ClearRowUndo();
    app().pub.UndoStack[1] = {3, {"a"}, {}};
    main().cdchex.SetEnabled(true);
    app().pub.ProjectModified = 0;
    Select(k.selected);
    sheet().DragRow(k.selected.front(), k.target);
    EXPECT_EQ(Ids(4, 14), k.ids);
    EXPECT_EQ(app().pub.ProjectModified, 1);
    // The undo entries held positions that no longer hold.
    EXPECT_TRUE(app().pub.UndoStack[1].empty());
    EXPECT_FALSE(main().cdchex.Enabled());
  }
}

TEST_F(RowDrag, PresetCurrentRowLeavesTheMoveToTheGrid) {
  struct Case {
    int kind;
    int row;  // current and dragged
    bool blockMove;
  };
  // Budget 1 to 32 and bill 1 to 16 are preset; the budget's shifted items are not.
  for (const Case& k : {Case{1, 6, false}, Case{1, 2, true}, Case{3, 7, false}, Case{3, 2, true}}) {
    SCOPED_TRACE(std::to_string(k.kind) + " row " + std::to_string(k.row));
    app().pub.ProjectModified = 0;
    NewProject(k.kind);
    const std::string moved = Cell(k.row, RowId);
    const std::string other = Cell(k.row + 2, RowId);
    Select({k.row, k.row + 2});
    sheet().DragRow(k.row, k.row + 5);
    if (k.blockMove) {
      EXPECT_EQ(Cell(k.row + 4, RowId), moved);
      EXPECT_EQ(Cell(k.row + 5, RowId), other);
    } else {
      // The grid moved the dragged row alone.
      EXPECT_EQ(Cell(k.row + 5, RowId), moved);
      EXPECT_EQ(Cell(k.row + 1, RowId), other);
    }
  }
}

TEST_F(RowDrag, ASingleRowDragMarksTheProjectModified) {
  NewProject(88);
  app().pub.ProjectModified = 0;
  sheet().SetRowCol(3, 3);
  sheet().DragRow(3, 6);
  EXPECT_EQ(Cell(6, RowId), "83");
  EXPECT_EQ(app().pub.ProjectModified, 1);
}

}  // namespace
