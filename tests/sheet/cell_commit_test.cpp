// The steps every commit of a sheet cell runs: the look-up list guard, the
// level display, the level-row guard and the text clean-up.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheet_edit_fixture.h"

namespace {

using namespace MainSheet;

class CellCommit : public SheetEditFixture {};

TEST_F(CellCommit, TakesOutBarsAndTrimsEveryColumn) {
  struct Case {
    int col;
    bool quotaRow;
    const char* typed;
    const char* stored;
  };
  const std::vector<Case> cases = {
      {Remark, false, "A|B", "AB"},
      {Remark, false, "|x", "x"},
      {Unit, false, " a | b ", "a  b"},
      {Name, false, "  新名称 ", "新名称"},
      {Name, true, " 挖沟槽|改 ", "  挖沟槽改"},  // the quota indent, once
      {Name, true, "  已缩进", "  已缩进"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.typed);
    const int r = k.quotaRow ? QuotaRow() : NewRow();
    Type(r, k.col, k.typed);
    EXPECT_EQ(Cell(r, k.col), k.stored);
    EXPECT_EQ(app().pub.ProjectModified, 1);
  }
  EXPECT_TRUE(Prompts().empty());
}

TEST_F(CellCommit, ShowsTheRowAtItsLevel) {
  auto& p = app().pub;
  struct Case {
    const char* part;
    const char* item;
    const char* section;
    bool quota;
    int align;
    long colourOfFirst;  // column 0
    long colourOfName;   // column 3
  };
  // Distinct colours, so each level is seen.
  p.LevelColour1 = 11, p.LevelColour2 = 22, p.LevelColour3 = 33, p.LevelColour4 = 44;
  const std::vector<Case> cases = {
      {"一", "", "", false, p.LevelAlign1, 11, 11},
      {"", "1", "", false, p.LevelAlign2, 22, 22},
      {"", "", "1)", false, p.LevelAlign3, 33, 33},
      {"一", "1", "", false, p.LevelAlign2, 22, 22},  // the later test decides
      {"", "", "", true, p.LevelAlign4, 0, 44},       // a quota row keeps columns 0 to 2
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.part) + "/" + k.item + "/" + k.section);
    const int r = k.quota ? QuotaRow() : NewRow();
    Set(r, PartNo, k.part);
    Set(r, ItemNo, k.item);
    Set(r, SectionNo, k.section);
    Type(r, Remark, "备注");
    EXPECT_EQ(sheet().CellAlignment(r, Name), k.align);
    EXPECT_EQ(sheet().CellForeColor(r, PartNo), k.colourOfFirst);
    EXPECT_EQ(sheet().CellForeColor(r, Name), k.colourOfName);
    EXPECT_EQ(sheet().CellForeColor(r, sheet().Cols() - 1), k.colourOfName);
  }
}

TEST_F(CellCommit, LevelRowsLoseANonNegativeQuotaNumber) {
  struct Case {
    const char* quotaNo;
    const char* left;
    bool message;
  };
  const std::vector<Case> cases = {{"12003", "", true}, {"x", "", true}, {"-1", "-1", false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.quotaNo);
    const int r = NewRow();
    Set(r, QuotaNo, k.quotaNo);
    host_.ClearRecords();
    Type(r, PartNo, "一");
    EXPECT_EQ(Cell(r, QuotaNo), k.left);
    EXPECT_EQ(Prompts(), k.message
                             ? std::vector<std::string>{"本栏为项目节号或章节小节号，不能改为定额"}
                             : std::vector<std::string>{});
    for (const auto& m : host_.Messages()) EXPECT_EQ(m.title, "问题提示");
  }
}

// Typed or pasted into a level row's 定额号, a quota number is refused before
// it makes the row a quota row: the name keeps no quota indent.
TEST_F(CellCommit, ALevelRowRefusingAQuotaNumberKeepsItsName) {
  for (const bool pasted : {false, true}) {
    SCOPED_TRACE(pasted ? "pasted" : "typed");
    const int r = NewRow();
    Set(r, ItemNo, "1");
    Set(r, Name, "土地平整");
    host_.ClearRecords();
    if (pasted) {
      host_.SetClipboardText("12003");
      sheet().SetRowCol(r, QuotaNo);
      main().niant_Click();
    } else {
      Type(r, QuotaNo, "12003");
    }
    EXPECT_EQ(Prompts(), std::vector<std::string>{"本栏为项目节号或章节小节号，不能改为定额"});
    EXPECT_EQ(Cell(r, QuotaNo), "");
    EXPECT_EQ(Cell(r, Name), "土地平整");
  }
}

TEST_F(CellCommit, AQuotaRowTurnedIntoALevelRowShowsBothInThatCommit) {
  auto& p = app().pub;
  p.LevelColour1 = 11, p.LevelColour4 = 44;
  const int r = QuotaRow();
  Type(r, PartNo, "一");
  EXPECT_EQ(Prompts(), std::vector<std::string>{"本栏为项目节号或章节小节号，不能改为定额"});
  EXPECT_EQ(Cell(r, QuotaNo), "");
  EXPECT_EQ(sheet().CellForeColor(r, PartNo), 11);
  EXPECT_EQ(sheet().CellForeColor(r, Name), 44);
  EXPECT_EQ(sheet().CellAlignment(r, Name), p.LevelAlign4);
  Type(r, Remark, "x");
  EXPECT_EQ(sheet().CellForeColor(r, Name), 11);
  EXPECT_EQ(sheet().CellAlignment(r, Name), p.LevelAlign1);
}

TEST_F(CellCommit, WaitsForTheLookupListOfItsOwnCell) {
  const int r = NewRow();
  main().List5.SetVisible(true);
  main().LookupRow = r;
  app().pub.ProjectModified = 0;
  // Leaving the cell while the list is open for it commits nothing.
  sheet().SetRowCol(r, QuotaNo);
  ASSERT_TRUE(sheet().BeginEdit());
  sheet().SetEditText("12003");
  ASSERT_TRUE(sheet().EndEdit(true));
  EXPECT_EQ(Cell(r, Name), "");
  EXPECT_EQ(app().pub.ProjectModified, 0);
  EXPECT_TRUE(main().List5.Visible());
  // Another cell of that row hides the list and commits; the number the
  // editor left makes it a quota row, so the name is indented.
  Type(r, Name, " 名称 ");
  EXPECT_FALSE(main().List5.Visible());
  EXPECT_EQ(Cell(r, Name), "  名称");
  EXPECT_EQ(app().pub.ProjectModified, 1);
}

TEST_F(CellCommit, MarksTheProjectChangedOnlyWhenTheCommitRunsToItsEnd) {
  const int r = NewRow();
  Set(r, Remark, "same");
  Type(r, Remark, "same");
  EXPECT_EQ(app().pub.ProjectModified, 1);
  // A chapter that is not a number fails the commit silently.
  app().pub.ProjectModified = 0;
  Type(r, QuotaNo, "a-1-2");
  EXPECT_EQ(Cell(r, QuotaNo), "a-1-2");
  EXPECT_EQ(app().pub.ProjectModified, 0);
  EXPECT_TRUE(Prompts().empty());
  EXPECT_EQ(app().pub.CurrentRow, r);
}

}  // namespace
