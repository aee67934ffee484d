// Item sections and row blocks through the clipboard, and bill rows made
// from lines of text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheet_edit_fixture.h"

namespace {

namespace Sheet = MainSheet;

class RowBlocks : public SheetEditFixture {
 protected:
  void SetUp() override {
    SheetEditFixture::SetUp();
    app().pub.LevelColour1 = 11;
    app().pub.LevelColour2 = 22;
    app().pub.LevelColour3 = 33;
    app().pub.LevelColour4 = 44;
  }
  // Under the budget's first item: 目 A (1) with a quota, 节 B (1.1) with a
  // quota, 目 C (2) with a quota. Returns the row of 目 A.
  int Outline() {
    const std::string in = app().pub.QuotaNameIndent;
    const std::vector<std::vector<std::string>> rows = {
        {"", "1", "", "目A"}, {"", "", "", in + "定额1", "12003"},
        {"", "", "1", "节B"}, {"", "", "", in + "定额2", "12004"},
        {"", "2", "", "目C"}, {"", "", "", in + "定额3", "12005"},
    };
    int r = 2;
    for (const auto& cells : rows) {
      r = NewRow(r);
      for (size_t c = 0; c < cells.size(); ++c) Set(r, static_cast<int>(c), cells[c]);
      Set(r, Sheet::QuotaData, "数据" + std::to_string(r));
    }
    app().pub.ProjectModified = 0;
    return 3;
  }
  std::string Line(int r) {
    std::string line = "\r\n";
    for (int c = 0; c < sheet().Cols(); ++c) line += Cell(r, c) + "\t";
    return line;
  }
  std::string Lines(int from, int to) {
    std::string text;
    for (int r = from; r <= to; ++r) text += Line(r);
    return text;
  }
  std::vector<std::string> Row(int r) {
    std::vector<std::string> cells;
    for (int c = 0; c < sheet().Cols(); ++c) cells.push_back(Cell(r, c));
    return cells;
  }
  void At(int r) { sheet().SetRowCol(r, Sheet::Name); }
};

TEST_F(RowBlocks, AnItemSectionEndsAtTheNextRowOfItsLevelOrAbove) {
  const int a = Outline();
  struct Case {
    int row;
    int last;  // the section's last row
  } cases[] = {
      {a, a + 3},      // 目 A: its quota, 节 B and B's quota
      {a + 2, a + 3},  // 节 B stops at 目 C
      {a + 1, a + 1},  // a quota row is its own section
      {a + 4, a + 5},  // 目 C runs to 第二项
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.row);
    At(k.row);
    main().CdxmjFuz();
    EXPECT_EQ(host_.ClipboardText(), Lines(k.row, k.last));
  }
  // A section row followed by an empty row copies alone.
  NewRow(a + 2);
  At(a + 2);
  main().CdxmjFuz();
  EXPECT_EQ(host_.ClipboardText(), Lines(a + 2, a + 2));
  // A preset item row is no section of the user's.
  host_.SetClipboardText("旧");
  At(2);
  main().CdxmjFuz();
  EXPECT_EQ(host_.Prompts(), std::vector<std::string>{"选定行不是项目节，不能进行项目节的复制。"});
  EXPECT_EQ(host_.Messages()[0].title, "问题提示");
  EXPECT_EQ(host_.ClipboardText(), "旧");
  EXPECT_EQ(app().pub.ProjectModified, 0);
}

TEST_F(RowBlocks, ABlockHoldsUserRowsOnly) {
  const int a = Outline();
  sheet().Select(a, 0, a + 2, 3);
  EXPECT_TRUE(main().SubHkfuz());
  EXPECT_EQ(host_.ClipboardText(), Lines(a, a + 2));
  EXPECT_EQ(app().pub.ProjectModified, 0);

  host_.SetClipboardText("旧");
  Set(a + 1, Sheet::RowId, "");  // a row without identifier
  sheet().Select(a, 0, a + 2, 3);
  EXPECT_FALSE(main().SubHkfuz());
  EXPECT_EQ(host_.ClipboardText(), "旧");
  EXPECT_EQ(host_.Prompts(), std::vector<std::string>{
                                 "选定的行中有本程序预设的行，不能进行块复制；\r\n请重新选定。"});
  // The preset item rows 82 to 97 copy; the part heading does not.
  sheet().Select(1, 0, 2, 3);
  EXPECT_FALSE(main().SubHkfuz());
  sheet().Select(8, 0, 10, 3);
  EXPECT_TRUE(main().SubHkfuz());
}

TEST_F(RowBlocks, APastedSectionKeepsEveryCellButItsIdentifierInAnotherProject) {
  const int a = Outline();
  Set(a + 1, Sheet::QuantityFormula, "[105,6]*2: 2");
  At(a);
  main().CdxmjFuz();
  std::vector<std::vector<std::string>> copied;
  for (int r = a; r <= a + 3; ++r) copied.push_back(Row(r));

  NewProject(1);
  const int target = NewRow(2);
  Set(target, Sheet::Name, "目标");
  app().pub.UndoStack[1] = {5, {"a"}, {}};
  app().pub.ProjectModified = 0;
  app().pub.ResourcesScreened = 1;
  At(target);
  main().cdxmjnt();
  EXPECT_EQ(Cell(target, Sheet::Name), "目标");
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const int r = target + 1 + i;
    std::vector<std::string> expected = copied[static_cast<size_t>(i)];
    expected[Sheet::RowId] = std::to_string(99 + i);
    expected[Sheet::SerialNo] = std::to_string(r);
    EXPECT_EQ(Row(r), expected);
  }
  EXPECT_EQ(Cell(target + 5, Sheet::RowId), "83");
  EXPECT_EQ(sheet().CellForeColor(target + 1, 0), 22);
  EXPECT_EQ(sheet().CellForeColor(target + 2, 0), 44);
  EXPECT_EQ(sheet().CellForeColor(target + 3, 0), 33);
  EXPECT_EQ(sheet().Row(), target + 4);
  EXPECT_EQ(app().pub.ProjectModified, 1);
  EXPECT_EQ(app().pub.ResourcesScreened, 0);
  EXPECT_TRUE(app().pub.UndoStack[1].empty());
  EXPECT_TRUE(host_.Messages().empty());
}

TEST_F(RowBlocks, LinesOfOtherProgramsFillOnlyTheColumnsTheUserSees) {
  const int empty = NewRow(2);
  app().pub.ProjectModified = 0;
  // Twelve cells, as a spreadsheet gives them, with LF line ends and a bar.
  host_.SetClipboardText("1\t\t\t土方|开挖\t\tm3\t5\t\t8\t9\t十\t十一\n\t\t1\t回填\n");
  At(empty);
  main().Subhknt();
  // The first line fills the empty current row; each line gets its own row.
  EXPECT_EQ(Cell(empty, Sheet::PartNo), "1");
  EXPECT_EQ(Cell(empty, Sheet::Name), "土方开挖");
  EXPECT_EQ(Cell(empty, Sheet::Unit), "m3");
  EXPECT_EQ(Cell(empty, Sheet::Quantity), "5");
  EXPECT_EQ(Cell(empty, Sheet::SerialNo), std::to_string(empty));
  EXPECT_EQ(Cell(empty, Sheet::RowId), "98");
  EXPECT_EQ(Cell(empty, Sheet::AdjustState), "");
  EXPECT_EQ(Cell(empty, Sheet::QuotaSource), "");
  EXPECT_EQ(Cell(empty + 1, Sheet::SectionNo), "1");
  EXPECT_EQ(Cell(empty + 1, Sheet::Name), "回填");
  EXPECT_EQ(sheet().CellForeColor(empty + 1, 0), 33);  // the last line is styled too
  EXPECT_EQ(Cell(empty + 2, Sheet::RowId), "83");
  EXPECT_EQ(app().pub.ProjectModified, 1);
}

TEST_F(RowBlocks, APasteThatCannotInsertWritesNoRow) {
  struct Case {
    const char* what;
    int kind;
    int row;
    bool section;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"section below a total", 1, 6, true, "选定行不是项目节，不能粘贴。"},
      {"section below part two", 1, 7, true, "选定行不是项目节，不能粘贴。"},
      {"block below the part heading", 1, 1, false, "选定行不是项目节，不能粘贴。"},
      {"block on a bill total", 3, 6, false, "选定行不是章节或小节，不能粘贴。"},
      {"block on a free table's 16", 88, 3, false, "选定行不是章节或小节，不能粘贴。"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    NewProject(k.kind);
    if (k.kind == 88) Set(k.row, Sheet::RowId, "16");
    host_.ClearRecords();
    host_.SetClipboardText("\r\n\t\t\t新行\t");
    app().pub.ProjectModified = 0;
    std::vector<std::vector<std::string>> before;
    for (int r = 1; r < sheet().Rows(); ++r) before.push_back(Row(r));
    At(k.row);
    k.section ? main().cdxmjnt() : main().Subhknt();
    std::vector<std::vector<std::string>> after;
    for (int r = 1; r < sheet().Rows(); ++r) after.push_back(Row(r));
    EXPECT_EQ(after, before);
    EXPECT_EQ(host_.Prompts(), std::vector<std::string>{k.message});
    EXPECT_EQ(app().pub.ProjectModified, 0);
  }
  // An empty clipboard pastes nothing and changes nothing.
  NewProject(1);
  host_.SetClipboardText("\r\n\r\n");
  app().pub.ProjectModified = 0;
  const int rows = sheet().Rows();
  At(2);
  main().Subhknt();
  EXPECT_EQ(sheet().Rows(), rows);
  EXPECT_EQ(app().pub.ProjectModified, 0);
  // The section paste refuses the tree view.
  host_.ClearRecords();
  main().TreeView4.SetVisible(true);
  main().cdxmjnt();
  EXPECT_EQ(host_.Prompts(), std::vector<std::string>{"请转换到表格状态下，再进行项目节粘贴。"});
}

TEST_F(RowBlocks, AFreeTableKeepsAnEmptyRowBelowRowsPastedAtItsEnd) {
  NewProject(88);
  const int last = sheet().Rows() - 1;
  Set(last, Sheet::Name, "末行");
  app().pub.UndoStack[1] = {5, {"a"}, {}};
  host_.SetClipboardText("\r\n\t\t\t甲\t\r\n\t\t\t乙\t");
  At(last);
  main().Subhknt();
  ASSERT_EQ(sheet().Rows(), last + 4);
  EXPECT_EQ(Cell(last + 1, Sheet::Name), "甲");
  EXPECT_EQ(Cell(last + 2, Sheet::Name), "乙");
  EXPECT_EQ(Cell(last + 3, Sheet::Name), "");
  EXPECT_TRUE(app().pub.UndoStack[1].empty());
}

// ---- bill lines ----

TEST_F(RowBlocks, BillLinesBecomeRowsBelowTheCurrentRow) {
  NewProject(3);
  Set(1, Sheet::RowId, "20");
  host_.SetClipboardText(
      "1\t土方工程\tm3\t12.50\r\n"
      "1.1,挖土,m3,3\r\n"
      "2，回填，m3，0\r\n"
      "3\t名,称\t项\tabc\r\n"
      "单个\r\n"
      "\r\n"
      "4\t空行之后\tm\t1");
  app().pub.UndoStack[1] = {5, {"a"}, {}};
  app().pub.ProjectModified = 0;
  const int rows = sheet().Rows();
  At(1);
  main().Subqdhcr();
  ASSERT_EQ(sheet().Rows(), rows + 5);
  struct Expect {
    const char *item, *section, *name, *unit, *quantity;
    long colour;
  } expect[] = {
      {"1", "", "土方工程", "m3", "12.5", 22},
      {"", "1.1", "挖土", "m3", "3", 33},
      {"2", "", "回填", "m3", "", 22},
      {"3", "", "名,称", "项", "", 22},
      {"", "", "", "", "", 0},
  };
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const int r = 2 + i;
    EXPECT_EQ(Cell(r, Sheet::ItemNo), expect[i].item);
    EXPECT_EQ(Cell(r, Sheet::SectionNo), expect[i].section);
    EXPECT_EQ(Cell(r, Sheet::Name), expect[i].name);
    EXPECT_EQ(Cell(r, Sheet::Unit), expect[i].unit);
    EXPECT_EQ(Cell(r, Sheet::Quantity), expect[i].quantity);
    EXPECT_EQ(Cell(r, Sheet::RowId), std::to_string(81 + i));
    if (expect[i].colour) {
      EXPECT_EQ(sheet().CellForeColor(r, 0), expect[i].colour);
    }
  }
  EXPECT_EQ(sheet().CellAlignment(6, Sheet::Name), 1);
  EXPECT_EQ(Cell(7, Sheet::RowId), "21");
  EXPECT_EQ(main().Text1.Text().substr(0, 14), "1\t土方工程");
  EXPECT_EQ(app().pub.ProjectModified, 1);
  EXPECT_TRUE(app().pub.UndoStack[1].empty());
  EXPECT_TRUE(host_.Messages().empty());
}

TEST_F(RowBlocks, BillLinesFillAnEmptyCurrentRowAndGiveEveryRowAnIdentifier) {
  NewProject(88);
  const int empty = 2;
  Set(empty, Sheet::Name, "");
  Set(5, Sheet::RowId, "");  // a row that lost its identifier
  sheet().SetRowHeight(9, 0);
  host_.SetClipboardText("1\t甲\r\n2\t乙\r\n");
  const int rows = sheet().Rows();
  At(empty);
  main().Subqdhcr();
  EXPECT_EQ(sheet().Rows(), rows + 1);
  EXPECT_EQ(Cell(empty, Sheet::Name), "甲");
  EXPECT_EQ(Cell(empty + 1, Sheet::Name), "乙");
  EXPECT_EQ(Cell(empty + 1, Sheet::RowId), "100");
  EXPECT_EQ(Cell(6, Sheet::RowId), "101");
  EXPECT_EQ(sheet().RowHeight(10), app().pub.RowHeightSetting);
}

TEST_F(RowBlocks, BillLinesRefusedWhereTheyDoNotBelong) {
  struct Case {
    int kind;
    int row;
    int projectKind;  // written over the project's kind
    const char* message;
  };
  const std::vector<Case> cases = {
      {1, 1, 1, "选定的行不能进行项目节的粘贴,请选项目行"},
      {1, 6, 1, "选定的行不能进行项目节的粘贴,请选项目行"},
      {3, 6, 3, "选定的行不能进行项目节的粘贴,请选章节行"},
      {3, 1, 4, "本造价文件不是工程量清单，清单行不能插入。"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.message);
    NewProject(k.kind);
    app().pub.ProjectKind = static_cast<int16_t>(k.projectKind);
    host_.ClearRecords();
    host_.SetClipboardText("1\t甲\t\t1");
    app().pub.ProjectModified = 0;
    const std::vector<std::string> ids = RowIds();
    At(k.row);
    main().Subqdhcr();
    EXPECT_EQ(RowIds(), ids);
    EXPECT_EQ(host_.Prompts(), std::vector<std::string>{k.message});
    EXPECT_EQ(app().pub.ProjectModified, 0);
  }
  // The preset item rows of a budget take bill lines.
  NewProject(1);
  host_.SetClipboardText("1\t甲");
  At(2);
  main().Subqdhcr();
  EXPECT_EQ(Cell(3, Sheet::Name), "甲");
  EXPECT_EQ(Cell(3, Sheet::RowId), "98");
  // A text that begins with a line break inserts nothing.
  host_.SetClipboardText("\r\n1\t乙");
  const int rows = sheet().Rows();
  main().Subqdhcr();
  EXPECT_EQ(sheet().Rows(), rows);
}

}  // namespace

namespace {

// The task pane's entries mark the project only through what they write.
TEST_F(RowBlocks, TaskPaneEntriesMarkTheProjectOnlyWhenARowWasWritten) {
  main().BuildTaskPane();
  main().SSTab1.SetTab(2);
  auto click = [&](const char* key) { main().TreeView3.ClickNode(main().TreeView3.Nodes(key)); };
  const int a = Outline();
  struct Case {
    const char* what;
    const char* key;
    const char* clipboard;
    bool modified;
  } cases[] = {
      {"行块复制", "gzgnj48", "", false},
      {"项目节复制", "gzgnj46", "", false},
      {"行块插入 of nothing", "gzgnj49", "\r\n", false},
      {"项目节插入 of nothing", "gzgnj47", "", false},
      {"清单行插入 of blanks", "gzgnj51", "  ", false},
      {"行块插入", "gzgnj49", "\r\n\t\t\t甲\t", true},
      {"清单行插入", "gzgnj51", "1\t乙", true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    host_.SetClipboardText(k.clipboard);
    app().pub.ProjectModified = 0;
    app().pub.ResourcesScreened = 1;
    At(a);
    click(k.key);
    EXPECT_EQ(app().pub.ProjectModified, k.modified ? 1 : 0);
    EXPECT_EQ(app().pub.ResourcesScreened, k.modified ? 0 : 1);
  }
  EXPECT_TRUE(host_.Messages().empty());
}

}  // namespace
