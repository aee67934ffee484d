#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../project/project_fixture.h"

namespace {

using MainSheet::RowId;

class RowInsertion : public ProjectFixture {
 protected:
  frmzhuct::InsertedRow InsertBelow(int row) {
    sheet().SetRowCol(row, 3);
    return main().Chrh();
  }
};

TEST_F(RowInsertion, PresetRowsRefuseAndOtherRowsTakeTheNextIdentifier) {
  struct Case {
    int kind;  // 1, 3 or 88
    int anchor;
    bool inserted;
    const char* newId;
  };
  const std::vector<Case> cases = {
      {1, 2, true, "98"},    // below 第一项 土地平整工程 (82)
      {1, 1, false, ""},     // part heading, identifier 1
      {1, 6, false, ""},     // total, identifier 6
      {1, 24, false, ""},    // the last row, 总投资
      {3, 1, true, "81"},    // below a chapter
      {3, 6, false, ""},     // identifier 8
      {3, 14, false, ""},    // identifier 16, the last row
      {88, 3, true, "100"},  // a free table refuses nothing
      {88, 19, true, "100"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.kind) + " below row " + std::to_string(k.anchor));
    NewProject(k.kind);
    const int rows = sheet().Rows();
    const std::vector<std::string> before = RowIds();
    const frmzhuct::InsertedRow r = InsertBelow(k.anchor);
    EXPECT_EQ(r.inserted, k.inserted);
    EXPECT_EQ(app().pub.CurrentRow, k.anchor);
    EXPECT_EQ(sheet().Row(), k.anchor);
    if (!k.inserted) {
      EXPECT_EQ(sheet().Rows(), rows);
      EXPECT_EQ(RowIds(), before);
      continue;
    }
    ASSERT_EQ(sheet().Rows(), rows + 1);
    EXPECT_EQ(r.row, k.anchor + 1);
    EXPECT_EQ(sheet().TextMatrix(r.row, RowId), k.newId);
    EXPECT_EQ(sheet().RowHeight(r.row), app().pub.RowHeightSetting);
    for (int c = 0; c < MainSheet::ColumnCount; ++c) {
      if (c == RowId || c == MainSheet::SerialNo) continue;
      EXPECT_EQ(Cell(r.row, c), "") << c;
    }
    // The rows below moved down by one, unchanged.
    std::vector<std::string> expected = before;
    expected.insert(expected.begin() + k.anchor, k.newId);
    EXPECT_EQ(RowIds(), expected);
  }
  EXPECT_TRUE(host_.Messages().empty());
}

TEST_F(RowInsertion, RenumbersSerialsAndAcceptsRowsWithoutIdentifier) {
  NewProject(1);
  sheet().SetTextMatrix(1, RowId, "");
  for (int r = 1; r < sheet().Rows(); ++r) sheet().SetTextMatrix(r, MainSheet::SerialNo, "7");
  ASSERT_TRUE(InsertBelow(1).inserted);
  for (int r = 1; r < sheet().Rows(); ++r)
    EXPECT_EQ(Cell(r, MainSheet::SerialNo), std::to_string(r));
  EXPECT_EQ(Cell(2, RowId), "98");
}

TEST_F(RowInsertion, RefusesBeforeTheIdentifierLimitWithAMessage) {
  NewProject(88);
  sheet().SetTextMatrix(5, RowId, "32766");
  ASSERT_TRUE(InsertBelow(5).inserted);
  EXPECT_EQ(Cell(6, RowId), "32767");
  const int rows = sheet().Rows();
  const auto r = InsertBelow(2);
  EXPECT_FALSE(r.inserted);
  EXPECT_EQ(sheet().Rows(), rows);
  ASSERT_EQ(host_.Messages().size(), 1u);
  EXPECT_EQ(host_.Messages()[0].prompt, "表格的行数或标识号已达到上限，不能再插入行。");
  EXPECT_EQ(host_.Messages()[0].title, "问题提示");
}

// A sheet that a save could write but no open could read is never made.
TEST_F(RowInsertion, StopsAtTheRowsAProjectFileCanHold) {
  NewProject(1);
  sheet().SetTextMatrix(1, RowId, "");  // no preset row to refuse
  sheet().SetRows(32765);               // 32 764 rows below the heading
  ASSERT_TRUE(InsertBelow(1).inserted);
  EXPECT_EQ(sheet().Rows(), 32766);
  EXPECT_FALSE(InsertBelow(1).inserted);
  EXPECT_EQ(sheet().Rows(), 32766);
  ASSERT_EQ(host_.Messages().size(), 1u);
  EXPECT_EQ(host_.Messages()[0].prompt, "表格的行数或标识号已达到上限，不能再插入行。");
}

TEST_F(RowInsertion, OrdinaryInsertionsEndTheUndoHistoryTheUndoOwnDoesNot) {
  NewProject(1);
  frmzhuct& f = main();
  auto& p = app().pub;
  auto deletedRows = [&] {
    p.UndoStack[1] = {5, {"a"}, {}};
    p.RedoStack[1] = {6, {"b"}, {}};
    f.cdchex.SetEnabled(true);
    f.Toolbar1.Buttons(32).SetEnabled(true);
  };
  deletedRows();
  f.UndoReinsert = 1;
  ASSERT_TRUE(InsertBelow(2).inserted);
  EXPECT_EQ(p.UndoStack[1], (DeletionEntry{5, {"a"}, {}}));
  EXPECT_EQ(p.RedoStack[1], (DeletionEntry{6, {"b"}, {}}));
  EXPECT_TRUE(f.cdchex.Enabled());
  EXPECT_EQ(f.UndoReinsert, 0);

  // A refused insertion clears the flag too, so the next one is ordinary.
  f.UndoReinsert = 1;
  EXPECT_FALSE(InsertBelow(1).inserted);
  EXPECT_EQ(f.UndoReinsert, 0);
  EXPECT_EQ(p.UndoStack[1], (DeletionEntry{5, {"a"}, {}}));

  ASSERT_TRUE(InsertBelow(2).inserted);
  for (int i = 1; i <= 10; ++i) EXPECT_TRUE(p.UndoStack[i].empty() && p.RedoStack[i].empty());
  EXPECT_FALSE(f.cdchex.Enabled() || f.cdhuif.Enabled());
  EXPECT_FALSE(f.Toolbar1.Buttons(32).Enabled() || f.Toolbar1.Buttons(33).Enabled());
}

TEST_F(RowInsertion, TheProjectTreeMustBeKeptInStepByTheCaller) {
  NewProject(1);
  main().TreeView4.SetVisible(true);
  const int rows = sheet().Rows();
  EXPECT_FALSE(InsertBelow(2).inserted);
  EXPECT_EQ(sheet().Rows(), rows);
  ASSERT_EQ(host_.Prompts(), std::vector<std::string>{"请转换到表格状态下插入行。"});
  app().pub.TreeSyncEdit = 1;
  EXPECT_TRUE(InsertBelow(2).inserted);
}

}  // namespace
