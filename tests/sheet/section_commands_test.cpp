// Commands on a section row: unit price times quantity, the provisional-sum
// mark, the numbering of 目 and 节, and the right-click entries that forward.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheet_edit_fixture.h"

namespace {

namespace Sheet = MainSheet;

class SectionCommands : public SheetEditFixture {
 protected:
  // Rows below the budget's first item, each {col0, col1, col2, quota, id}.
  struct Line {
    const char *part, *item, *section, *quota, *id;
  };
  void Rows(const std::vector<Line>& lines) {
    int r = 2;
    for (const Line& l : lines) {
      r = NewRow(r);
      Set(r, 0, l.part);
      Set(r, 1, l.item);
      Set(r, 2, l.section);
      Set(r, Sheet::QuotaNo, l.quota);
      if (*l.id) Set(r, Sheet::RowId, l.id);
    }
    host_.ClearRecords();
    main().Windows.ClearLog();
    app().pub.ProjectModified = 0;
  }
  bool Opened() {
    for (const auto& w : main().Windows.Log())
      if (w.name == "frmdjcsl") return true;
    return false;
  }
};

constexpr const char* kLower =
    "在本项目节下，有更小一级的节或定额存在；\r\n \r\n不能设置为单价乘数量，或删除完小一级。";

TEST_F(SectionCommands, UnitPriceTimesQuantityOnlyOnARowWithNothingUnderIt) {
  struct Case {
    const char* what;
    std::vector<Line> rows;  // row 3 on; the command runs on row 3
    bool opens;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"节 then a user quota", {{"", "", "1", "", ""}, {"", "", "", "12003", ""}}, false, kLower},
      {"节 then the next 节", {{"", "", "1", "", ""}, {"", "", "2", "", ""}}, true, nullptr},
      {"目 then the next 目", {{"", "1", "", "", ""}, {"", "2", "", "", ""}}, true, nullptr},
      {"目 then its 节", {{"", "1", "", "", ""}, {"", "", "1", "", ""}}, false, kLower},
      {"目 above 第二项", {{"", "1", "", "", ""}}, true, nullptr},
      {"blank level cells",
       {{" ", "", " ", "", ""}},
       false,
       "本项目为空行，不能设置为单价乘数量。"},
      {"a 节 over a quota row that carries a 节 number",
       {{"", "", "1", "", ""}, {"", "", "2", "12003", ""}},
       true,
       nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    NewProject(1);
    Rows(k.rows);
    sheet().SetRowCol(3, Sheet::Name);
    main().gljslcdj();
    EXPECT_EQ(Opened(), k.opens);
    EXPECT_EQ(host_.Prompts(),
              k.message ? std::vector<std::string>{k.message} : std::vector<std::string>{});
  }
  // Check 7 stops quietly on an insurance row of a bill.
  NewProject(1);
  Rows({{"", "", "1", "", ""}, {"", "", "2", "12003", ""}});
  Set(3, Sheet::AdjustState, "8001");
  sheet().SetRowCol(3, Sheet::Name);
  main().gljslcdj();
  EXPECT_FALSE(Opened());
  EXPECT_TRUE(host_.Messages().empty());
  // A preset row of 35 or below does nothing (不可预见费, 21), nor does the last row.
  for (int r = 1; r < sheet().Rows(); ++r)
    if (Cell(r, Sheet::RowId) == "21") sheet().SetRowCol(r, Sheet::Name);
  ASSERT_EQ(Cell(sheet().Row(), Sheet::RowId), "21");
  main().gljslcdj();
  NewProject(88);
  const int last = sheet().Rows() - 1;
  Set(last, Sheet::SectionNo, "1");
  sheet().SetRowCol(last, Sheet::Name);
  main().gljslcdj();
  EXPECT_FALSE(Opened());
  EXPECT_EQ(host_.Prompts(), std::vector<std::string>{});
}

TEST_F(SectionCommands, NumberingRestartsUnderEveryItemAndEveryMu) {
  Rows({{"", "7", "", "", ""},
        {"", "", "5", "", ""},
        {"", "", "", "12003", ""},
        {"", "", "9", "", ""},
        {"", "3", "", "", ""},
        {"", "", "4", "", ""}});
  // Under 第二项 (83) the 目 numbers start again.
  int r = NewRow(9);
  Set(r, 1, "8");
  r = NewRow(r);
  Set(r, 2, "8");
  // After the row with identifier 21 nothing is numbered.
  int after = 0;
  for (int i = 1; i < sheet().Rows(); ++i)
    if (Cell(i, Sheet::RowId) == "21") after = i + 1;
  ASSERT_GT(after, 0);
  Set(after, 1, "6");
  app().pub.ProjectModified = 0;
  main().Subasxbh();
  EXPECT_EQ(Cell(3, 1), "1");
  EXPECT_EQ(Cell(4, 2), "1");
  EXPECT_EQ(Cell(6, 2), "2");
  EXPECT_EQ(Cell(7, 1), "2");
  EXPECT_EQ(Cell(8, 2), "1");
  EXPECT_EQ(Cell(10, 1), "1");
  EXPECT_EQ(Cell(11, 2), "1");
  EXPECT_EQ(Cell(after, 1), "6");
  EXPECT_EQ(Cell(2, 0), "第一项");  // item numbers stay
  EXPECT_EQ(app().pub.ProjectModified, 1);
  // Numbers already in order change nothing.
  app().pub.ProjectModified = 0;
  main().Subasxbh();
  EXPECT_EQ(app().pub.ProjectModified, 0);
  EXPECT_TRUE(host_.Messages().empty());
}

TEST_F(SectionCommands, TheFirstRowAUserAddedIsNumberedToo) {
  Rows({{"", "5", "", "", ""}, {"", "", "5", "", ""}});
  ASSERT_EQ(Cell(3, Sheet::RowId), "98");
  main().Subasxbh();
  EXPECT_EQ(Cell(3, 1), "1");
  EXPECT_EQ(Cell(4, 2), "1");
}

TEST_F(SectionCommands, ProvisionalSumMarkOnlyOnABillSectionThatIsPriced) {
  NewProject(3);
  ui::Grid& g = sheet();
  sheet().SetRowCol(1, Sheet::Name);
  const int sec = NewRow(1);
  Set(sec, 2, "1");
  const int quota = NewRow(sec);
  Set(quota, Sheet::QuotaNo, "12003");
  host_.ClearRecords();
  sheet().SetRowCol(sec, Sheet::Name);
  main().yjzxzdje.Click();
  EXPECT_EQ(g.CellChecked(sec, Sheet::SectionNo), ui::CellCheck::Checked);
  main().yjzxzdje.Click();
  EXPECT_EQ(g.CellChecked(sec, Sheet::SectionNo), ui::CellCheck::None);
  EXPECT_TRUE(host_.Messages().empty());

  // A unit-price section needs nothing under it; a section over a section does.
  Set(quota, Sheet::QuotaNo, "");
  main().yjzxzdje.Click();
  EXPECT_EQ(host_.Prompts(),
            std::vector<std::string>{
                "本节下一行没有定额号或本节不是单价乘数量，\r\n不能设为专项暂定金额。"});
  Set(sec, Sheet::AdjustState, " DJ");
  main().yjzxzdje.Click();
  EXPECT_EQ(g.CellChecked(sec, Sheet::SectionNo), ui::CellCheck::Checked);

  host_.ClearRecords();
  sheet().SetRowCol(quota, Sheet::Name);
  Set(quota, Sheet::QuotaNo, "12003");
  main().yjzxzdje.Click();
  EXPECT_EQ(host_.Prompts(),
            std::vector<std::string>{
                "本节是定额号或本项目文件不是工程量清单，\r\n不能设为专项暂定金额。"});
}

TEST_F(SectionCommands, RightClickEntriesRunTheirCommands) {
  const int quota = QuotaRow("12003");
  main().Windows.ClearLog();
  const int rows = sheet().Rows();
  sheet().SetRowCol(quota, Sheet::Name);
  main().yjtzde.Click();
  main().yjfxqi.Click();
  std::vector<std::string> names;
  for (const auto& w : main().Windows.Log()) names.push_back(w.name);
  EXPECT_EQ(names, (std::vector<std::string>{"frmdetz", "frmfenxq"}));
  EXPECT_EQ(app().pub.CurrentRow, quota);

  main().yjshch.Click();
  EXPECT_EQ(sheet().Rows(), rows - 1);
  main().cdchex.Click();
  EXPECT_EQ(sheet().Rows(), rows);

  // 插入行 marks the project only when a row went in.
  app().pub.ProjectModified = 0;
  sheet().SetRowCol(1, Sheet::Name);
  main().yjchrh.Click();
  EXPECT_EQ(sheet().Rows(), rows);
  EXPECT_EQ(app().pub.ProjectModified, 0);
  sheet().SetRowCol(quota, Sheet::Name);
  main().yjchrh.Click();
  EXPECT_EQ(sheet().Rows(), rows + 1);
  EXPECT_EQ(app().pub.ProjectModified, 1);
}

}  // namespace
