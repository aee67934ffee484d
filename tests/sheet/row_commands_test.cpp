// Row commands: several rows inserted, a row duplicated, quota rows moved,
// and the drag modes.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "project/frmsrkl.h"
#include "sheet_edit_fixture.h"

namespace {

using namespace MainSheet;

class RowCommands : public SheetEditFixture {
 protected:
  // The row-count dialog answers `answer`, or is closed unanswered.
  void Answer(std::optional<std::string> answer) {
    host_.OnModal("frmsrkl", [answer](ui::Form& f) {
      auto& d = static_cast<frmsrkl&>(f);
      if (!answer) return;
      d.Text1.Type(*answer);
      d.Command1.UserClick();
    });
  }
  bool UndoEmpty() { return app().pub.UndoStack[1].empty() && app().pub.RedoStack[1].empty(); }
  void FillUndo() {
    app().pub.UndoStack[1] = {5, {"a"}, {}};
    app().pub.RedoStack[1] = {6, {"b"}, {}};
  }
};

TEST_F(RowCommands, InsertSeveralRowsBelowTheCursor) {
  struct Case {
    const char* what;
    int kind, subKind;
    const char* cursorId;  // RowId of the cursor row
    const char* belowId;   // RowId of the row below it
    std::optional<std::string> answer;
    int inserted;
  } cases[] = {
      {"three rows", 1, 0, "120", "121", "3", 3},
      {"one row", 1, 0, "120", "121", "1", 1},
      {"a half rounds to even", 1, 0, "120", "121", "2.5", 2},
      {"no answer", 1, 0, "120", "121", "", 0},
      {"a cancelled dialog", 1, 0, "120", "121", std::nullopt, 0},
      {"below a budget part heading", 1, 0, "1", "121", "3", 0},
      {"below a budget item", 1, 0, "82", "121", "3", 3},
      {"above a bill's preset row 9", 3, 0, "120", "9", "3", 0},
      {"above row 9 of a free table", 3, 88, "120", "9", "3", 3},
      {"past the identifiers' limit", 1, 0, "120", "32767", "2", 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    NewProject(1);
    auto& p = app().pub;
    p.ProjectKind = static_cast<int16_t>(k.kind);
    p.ProjectSubKind = static_cast<int16_t>(k.subKind);
    const int r = NewRow();
    const int below = NewRow(r);
    Set(r, RowId, k.cursorId);
    Set(below, RowId, k.belowId);
    Set(below, Name, "下一行");
    sheet().SetRowHeight(below, 0);  // hidden by a display filter
    sheet().SetRowCol(r, Name);
    FillUndo();
    p.ProjectModified = 0;
    host_.ClearRecords();
    const int rows = sheet().Rows();
    Answer(k.answer);
    main().chrdh.Click();
    EXPECT_EQ(sheet().Rows(), rows + k.inserted);
    EXPECT_EQ(Cell(below + k.inserted, Name), "下一行");
    EXPECT_EQ(p.ProjectModified, k.inserted > 0 ? 1 : 0);
    EXPECT_EQ(UndoEmpty(), k.inserted > 0);
    std::vector<std::string> ids;
    for (int i = 1; i <= k.inserted; ++i) {
      EXPECT_EQ(Cell(r + i, Name), "");
      const std::string id = Cell(r + i, RowId);
      EXPECT_GT(vb::Val(id), 120);
      for (const std::string& seen : ids) EXPECT_NE(id, seen);
      ids.push_back(id);
    }
    if (std::string(k.what) == "past the identifiers' limit") {
      EXPECT_EQ(Prompts(),
                std::vector<std::string>{"表格的行数或标识号已达到上限，不能再插入行。"});
    } else {
      EXPECT_TRUE(Prompts().empty());
    }
    if (k.inserted > 0) {
      EXPECT_EQ(sheet().RowHeight(below + k.inserted), p.RowHeightSetting);
    }
  }
}

TEST_F(RowCommands, DuplicateOfAQuotaRowCarriesEverythingButItsIdentity) {
  auto& p = app().pub;
  const int q = QuotaRow("12003");
  Set(q, Quantity, "7");
  Set(q, FeeCategory, " 2  土方 ");
  Set(q, MeasureRate, "2.5");
  Set(q, AdjustState, "1");
  Set(q, QuotaData, "1,2");
  Set(q, Remark, "备注");
  FillUndo();
  sheet().SetRowCol(q, Unit);
  main().fzhih.Click();
  const int d = q + 1;
  for (int c = 0; c < sheet().Cols(); ++c) {
    if (c == SerialNo || c == RowId || c == Name) continue;
    EXPECT_EQ(Cell(d, c), vb::Trim(Cell(q, c))) << c;
  }
  EXPECT_EQ(Cell(d, Name), p.QuotaNameIndent + vb::Trim(Cell(q, Name)));
  EXPECT_NE(Cell(d, RowId), Cell(q, RowId));
  EXPECT_EQ(sheet().CellForeColor(d, Unit), p.LevelColour4);
  EXPECT_TRUE(UndoEmpty());
  EXPECT_EQ(p.ProjectModified, 1);
  EXPECT_TRUE(Prompts().empty());
}

TEST_F(RowCommands, DuplicateLeavesPresetRowsAndRowsItCannotInsertBelow) {
  struct Case {
    int kind;
    const char* rowId;
  } cases[] = {{1, "20"}, {3, "16"}, {1, "50"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.rowId);
    NewProject(k.kind);
    const int r = NewRow(k.kind == 1 ? 2 : 1);
    Set(r, RowId, k.rowId);
    Set(r, Name, "源");
    Set(r + 1, Name, "下一行");
    const int rows = sheet().Rows();
    sheet().SetRowCol(r, Name);
    main().fzhih.Click();
    EXPECT_EQ(sheet().Rows(), rows);
    EXPECT_EQ(Cell(r + 1, Name), "下一行");
  }
  EXPECT_TRUE(Prompts().empty());
}

TEST_F(RowCommands, AMovedQuotaRowTakesItsNoteAndFormatsAlong) {
  QuotaRow("12004");
  const int upper = QuotaRow("12003");
  const int lower = upper + 1;  // the first one, moved down
  sheet().SetCellData(lower, Name, "批注");
  sheet().SetCellBold(lower, Quantity, true);
  const std::vector<std::string> upperTexts = [&] {
    std::vector<std::string> t;
    for (int c = 0; c < sheet().Cols(); ++c) t.push_back(Cell(upper, c));
    return t;
  }();
  FillUndo();
  sheet().SetRowCol(lower, Unit);
  main().cddesy.Click();
  for (int c = 0; c < sheet().Cols(); ++c) EXPECT_EQ(Cell(lower, c), upperTexts[c]) << c;
  EXPECT_EQ(Cell(upper, QuotaNo), "12004");
  EXPECT_EQ(sheet().CellData(upper, Name), "批注");
  EXPECT_TRUE(sheet().CellBold(upper, Quantity));
  EXPECT_FALSE(sheet().HasCellData(lower, Name));
  EXPECT_EQ(sheet().Row(), lower);  // the cursor stays on its row number
  EXPECT_TRUE(UndoEmpty());
  EXPECT_EQ(app().pub.ProjectModified, 1);

  // Down again; a level row is never exchanged with a quota row.
  sheet().SetRowCol(upper, Unit);
  main().cddexy.Click();
  EXPECT_EQ(Cell(upper, QuotaNo), "12003");
  const std::string level = Cell(2, Name);
  sheet().SetRowCol(upper, Unit);
  main().cddesy.Click();
  EXPECT_EQ(Cell(2, Name), level);
  EXPECT_EQ(Cell(upper, QuotaNo), "12003");
}

TEST_F(RowCommands, DragModesSetTheFixedColumnAndTheSelection) {
  main().cdtddoh.Click();
  EXPECT_EQ(sheet().FixedCols(), 1);
  EXPECT_EQ(sheet().GetSelectionMode(), ui::SelectionMode::ListBox);
  main().cdtddh.Click();
  EXPECT_EQ(sheet().FixedCols(), 1);
  EXPECT_EQ(sheet().GetSelectionMode(), ui::SelectionMode::Free);
  main().cdtddoh.Click();
  main().cdqxtd.Click();
  EXPECT_EQ(sheet().FixedCols(), 0);
  EXPECT_EQ(sheet().GetSelectionMode(), ui::SelectionMode::Free);
}

}  // namespace
