// The search page: find, replace and the quota rows that use a resource.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheet_edit_fixture.h"

namespace {

using namespace MainSheet;

constexpr const char* kNothingFound = "没有找到您要求的数据，请再试试。";

class Search : public SheetEditFixture {
 protected:
  // Rows below the first item holding these names, top first.
  std::vector<int> Named(const std::vector<std::string>& names) {
    std::vector<int> rows;
    int at = 2;
    for (const std::string& n : names) {
      rows.push_back(at = NewRow(at));
      Set(at, Name, n);
    }
    return rows;
  }
  std::pair<int, int> Cursor() { return {sheet().Row(), sheet().Col()}; }
};

TEST_F(Search, FindScansRowByRowAndNextOnlyBelowAndRightOfTheCursor) {
  // Rows are searched in sheet order; the preset rows come first.
  const std::vector<int> rows = Named({"人工挖土方", "机械土方", "abc", "土方"});
  Set(rows[0], Unit, "土方");  // a second hit in the first row
  Set(rows[2], Name, "abc");
  sheet().SetRowHeight(rows[3], 0);  // hidden by a filter
  main().Text4.SetText(" 土方 ");
  main().Command3.Click();
  EXPECT_EQ(Cursor(), std::make_pair(rows[0], Name));
  EXPECT_EQ(sheet().TopRow(), rows[0]);
  main().Command4.Click();  // never the unit of the same row
  EXPECT_EQ(Cursor(), std::make_pair(rows[1], Name));
  main().Command4.Click();
  EXPECT_EQ(Cursor(), std::make_pair(rows[3], Name));  // hidden rows too
  // With the cursor right of every hit nothing is found, and the cursor stays.
  sheet().SetRowCol(rows[0], Quantity);
  main().Command4.Click();
  EXPECT_EQ(Cursor(), std::make_pair(rows[0], Quantity));
  EXPECT_EQ(Prompts(), std::vector<std::string>{kNothingFound});
  EXPECT_EQ(host_.Messages().front().title, "信息提示");

  host_.ClearRecords();
  struct Case {
    const char* key;
    bool found;
  } cases[] = {{"ABC", false}, {"ａｂｃ", false}, {"abc", true}, {"   ", true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.key);
    host_.ClearRecords();
    sheet().SetRowCol(1, 0);
    main().Text4.SetText(k.key);
    main().Command3.Click();
    // Blanks only: no search and no message.
    const bool blank = std::string(k.key) == "   ";
    EXPECT_EQ(Prompts().empty(), k.found);
    if (!blank && k.found) {
      EXPECT_EQ(Cursor(), std::make_pair(rows[2], Name));
    }
    if (blank) {
      EXPECT_EQ(Cursor(), std::make_pair(1, 0));
    }
  }
}

TEST_F(Search, NextFromTheRowAboveTheLastFindsTheLastRow) {
  ui::Grid& g = sheet();
  const int last = g.Rows() - 1;
  Set(last, Unit, "终点");
  main().Text4.SetText("终点");
  g.SetRowCol(last - 1, 0);
  main().Command4.Click();
  EXPECT_EQ(Cursor(), std::make_pair(last, Unit));
  main().Command4.Click();
  EXPECT_EQ(Prompts(), std::vector<std::string>{kNothingFound});
}

TEST_F(Search, ReplaceIsTypingOneOccurrenceAtATime) {
  auto& p = app().pub;
  const int quota = QuotaRow("12003");
  Set(quota, Name, p.QuotaNameIndent + "人工挖土方挖土");
  const int level = NewRow(quota);
  Set(level, ItemNo, "1");
  Set(level, Name, "  挖土工程 ");
  const int preset = 1;
  const std::string presetName = Cell(preset, Name);

  main().Text2.SetText("挖土");
  main().Text3.SetText("挖石");
  p.ProjectModified = 0;
  main().Command5.Click();
  EXPECT_EQ(Cell(quota, Name), p.QuotaNameIndent + "人工挖石方挖土");
  EXPECT_EQ(Cursor(), std::make_pair(quota, Name));
  EXPECT_EQ(p.ProjectModified, 1);
  main().Command6.Click();  // the rest of the row is not searched
  EXPECT_EQ(Cell(level, Name), "挖石工程");
  EXPECT_EQ(Cell(quota, Name), p.QuotaNameIndent + "人工挖石方挖土");

  // A quota's unit gets no indent; an empty replacement deletes.
  Set(quota, Unit, "m3 土");
  main().Text2.SetText("土");
  main().Text3.SetText("");
  sheet().SetRowCol(quota - 1, Unit);
  main().Command6.Click();
  EXPECT_EQ(Cell(quota, Unit), "m3");

  // A preset name is not replaced: typing could not change it either.
  host_.ClearRecords();
  main().Text2.SetText(vb::Mid(vb::Trim(presetName), 1, 2));
  main().Text3.SetText("X");
  main().Command5.Click();
  EXPECT_EQ(Cell(preset, Name), presetName);
}

TEST_F(Search, AReplacedQuotaNumberIsCommitted) {
  const int quota = QuotaRow("12003");
  main().Text2.SetText("2003");
  main().Text3.SetText("2004");
  sheet().SetRowCol(quota - 1, QuotaNo);
  main().Command6.Click();
  EXPECT_EQ(Cell(quota, QuotaNo), "12004");
  EXPECT_EQ(Cell(quota, QuotaSource), "预算");
  EXPECT_NE(vb::Trim(Cell(quota, Name)), "人工挖沟槽 上口宽1m以内 深2m以内 Ⅲ类土");
  EXPECT_TRUE(Prompts().empty());
}

TEST_F(Search, ResourceSearchListsTheQuotaRowsThatUseTheResource) {
  auto& p = app().pub;
  // Before a calculation the list holds only the empty entry.
  main().Command7.Click();
  EXPECT_TRUE(main().Combo1.Visible());
  ASSERT_EQ(main().Combo1.ListCount(), 1);
  main().Command7.Click();
  EXPECT_FALSE(main().Combo1.Visible());

  p.ResourceUsed[301] = 1;
  p.ResourceName[301] = " 水泥 ";
  p.ResourceUsed[5] = 1;
  p.ResourceName[5] = "人工";
  QuotaRow("12003");
  QuotaRow("12004");
  const int c = QuotaRow("12003");          // each new one above the others
  Set(c, QuotaData, "1,5,2,301,0.5");       // codes at the even fields
  Set(c + 1, QuotaData, "1,7,2,-1,3,301");  // stops at the negative field
  Set(c + 2, QuotaData, "301.4,1,5,2");     // 301 by rounding,
  Set(c + 2, AdjustState, "1");             // at an odd field of an adjusted quota
  main().Command7.Click();
  ASSERT_EQ(main().Combo1.ListCount(), 3);
  EXPECT_EQ(main().Combo1.List(1), "5,  人工");
  EXPECT_EQ(main().Combo1.List(2), "301,  水泥");
  main().Combo1.SetText("301,  水泥");
  main().Command7.Click();
  const std::string name = vb::Trim(Cell(c, Name));
  EXPECT_EQ(main().Text1.Text(), "\r\n12003  " + name + "  第" + std::to_string(c) + "行" +
                                     "\r\n12003  " + vb::Trim(Cell(c + 2, Name)) + "  第" +
                                     std::to_string(c + 2) + "行");
  main().Combo1.SetText("999");
  main().Command7.Click();
  EXPECT_EQ(main().Text1.Text(), "");
  EXPECT_TRUE(Prompts().empty());
}

}  // namespace
