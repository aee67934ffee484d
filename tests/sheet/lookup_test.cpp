// The look-up list while a quota number is typed: which lines it offers for
// each kind of typed text, where it opens, and what a choice does.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "sheet_edit_fixture.h"

namespace {

using namespace MainSheet;

const std::vector<std::string> kNames = {
    "10000,第一章  土方工程",
    "一,土方工程",
    "1-1,人工挖土方",
    "10101,人工挖土方 一类土,100,m3",
    "10102,人工挖土方 二类土,100,m3",
    "1-2,机械挖土方",
    "10201,挖掘机挖土方,100,m3",
    "10203,推土机推土方,100,m3",
    "10205,无单位的定额",
    "11000,整千的土方行,1,m3",
    "1-3,空节",
    "20000,第二章  石方工程",
    "二,石方工程",
    "2-1,人工石方",
    "20101,人工开挖石方 夹土方,100,m3",
    "1-2,机械挖土方",
    "10209,排在后面的土方,100,m3",
};

class QuotaLookup : public SheetEditFixture {
 protected:
  void SetUp() override {
    SheetEditFixture::SetUp();
    Write("sysdata\\ysjzde\\ysjzmc.dpp", kNames);
    Write("sysdata\\qydesj\\qydemc.dpp", {"1-1,企业节", "10101,企业挖土方,100,m3"});
  }
  // Starts editing column 4 of row r and types the texts one after another.
  void StartTyping(int r, const std::vector<std::string>& texts) {
    sheet().SetRowCol(r, QuotaNo);
    ASSERT_TRUE(sheet().BeginEdit());
    for (const std::string& t : texts) sheet().SetEditText(t);
  }
  std::vector<std::string> Listed() {
    std::vector<std::string> lines;
    for (int i = 0; i < main().List5.ListCount(); ++i) lines.push_back(main().List5.List(i));
    return lines;
  }
  ui::ListBox& list() { return main().List5; }
};

TEST_F(QuotaLookup, OffersLinesByWhatIsTyped) {
  struct Case {
    const char* typed;
    std::vector<std::string> listed;
    int selected;
  };
  const std::vector<Case> cases = {
      {"土方",
       {"10101,人工挖土方 一类土,100,m3", "10102,人工挖土方 二类土,100,m3",
        "10201,挖掘机挖土方,100,m3", "10203,推土机推土方,100,m3",
        "20101,人工开挖石方 夹土方,100,m3", "10209,排在后面的土方,100,m3"},
       -1},
      // Headings before their first quota, once each; 20000 is no quota.
      {"1", {"1-1,人工挖土方", "1-2,机械挖土方", "1-2,机械挖土方"}, -1},
      {"2", {"2-1,人工石方"}, -1},
      // Reading stops at the first line past the prefix.
      {"102", {"10201,挖掘机挖土方,100,m3", "10203,推土机推土方,100,m3", "10205,无单位的定额"}, -1},
      {"10203", {"10203,推土机推土方,100,m3"}, 0},
      {"11", {}, -1},  // 11000 is a whole thousand
      {"人工挖土方 一类土,10", {"10101,人工挖土方 一类土,100,m3"}, -1},  // only 7 characters count
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.typed);
    const int r = NewRow();
    StartTyping(r, {k.typed});
    EXPECT_TRUE(list().Visible());
    EXPECT_EQ(Listed(), k.listed);
    EXPECT_EQ(list().ListIndex(), k.selected);
    sheet().EndEdit(false);
    list().SetVisible(false);
  }
  EXPECT_TRUE(Prompts().empty());
}

TEST_F(QuotaLookup, SomeTextsLeaveTheLinesAsTheyAre) {
  for (const char* typed : {"-5", "0.5", "1234567", " "}) {
    SCOPED_TRACE(typed);
    const int r = NewRow();
    StartTyping(r, {"102", typed});
    EXPECT_EQ(Listed().size(), 3u);
    EXPECT_EQ(list().ListIndex(), -1);
    sheet().EndEdit(false);
    list().SetVisible(false);
  }
  // Within 999999 to 9999999 only the selection follows the number.
  const int r = NewRow();
  StartTyping(r, {"102", "10201", "1020100"});
  EXPECT_EQ(Listed(), std::vector<std::string>{"10201,挖掘机挖土方,100,m3"});
  EXPECT_EQ(list().ListIndex(), -1);
}

TEST_F(QuotaLookup, PreselectingCommitsNothing) {
  const int r = NewRow();
  StartTyping(r, {"10203"});
  EXPECT_EQ(list().ListIndex(), 0);
  EXPECT_TRUE(sheet().Editing());
  EXPECT_EQ(Cell(r, QuotaNo), "");
  EXPECT_TRUE(list().Visible());
}

TEST_F(QuotaLookup, OpensOnlyWhereItIsWanted) {
  const int r = NewRow();
  app().pub.HideQuotaSearch = 1;
  StartTyping(r, {"102"});
  EXPECT_FALSE(list().Visible());
  sheet().EndEdit(false);
  app().pub.HideQuotaSearch = 0;
  sheet().SetRowCol(r, Name);
  ASSERT_TRUE(sheet().BeginEdit());
  sheet().SetEditText("102");
  EXPECT_FALSE(list().Visible());
}

TEST_F(QuotaLookup, OpensBesideTheCellAndAboveItNearTheBottom) {
  ui::Grid& g = sheet();
  for (int c = 0; c < g.Cols(); ++c) g.SetColWidth(c, 100 * (c + 1));
  struct Case {
    int amountWidth;
    int sheetHeight;
    bool above;
  };
  const std::vector<Case> cases = {{1600, 20000, false}, {0, 20000, false}, {1600, 2000, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.sheetHeight);
    g.SetColWidth(Amount, k.amountWidth);
    main().VSFlexGrid1.Move(100, 700, 9000, k.sheetHeight);
    const int r = NewRow();
    g.SetRowCol(r, QuotaNo);
    ASSERT_TRUE(g.BeginEdit());
    g.SetEditText("1");
    const int tail = k.amountWidth > 0 ? k.amountWidth : g.ColWidth(AdjustNote);
    EXPECT_EQ(list().Width(), 500 + 600 + 700 + 800 + tail);
    EXPECT_EQ(list().Height(), 2500);
    EXPECT_EQ(list().Left(), 100 + g.CellLeft() + 20);
    EXPECT_EQ(list().Top(),
              k.above ? 700 + g.CellTop() - 2500 + 30 : 700 + g.CellTop() + g.CellHeight() + 20);
    EXPECT_EQ(main().LookupRow, r);
    g.EndEdit(false);
    list().SetVisible(false);
  }
}

TEST_F(QuotaLookup, UsesTheNameFileOfTheRowsLibrary) {
  NewProject(3);
  const int r = NewRow(1);
  Set(r, QuotaSource, "企业");
  StartTyping(r, {"101"});
  EXPECT_EQ(Listed(), std::vector<std::string>{"10101,企业挖土方,100,m3"});
  sheet().EndEdit(false);
  list().SetVisible(false);
  // A library without its file gives an empty list and no message.
  Set(r, QuotaSource, "概算");
  std::filesystem::remove(PathOf("sysdata\\gsjzde\\gsjzmc.dpp"));
  StartTyping(r, {"101"});
  EXPECT_TRUE(list().Visible());
  EXPECT_TRUE(Listed().empty());
  EXPECT_TRUE(Prompts().empty());
}

// A number that Enter finds among the supplementary quotas (above 110000)
// is offered from their file as it is typed, on a new row as on a budget
// row; an enterprise row keeps its own library.
TEST_F(QuotaLookup, OffersTheSupplementaryQuotasThatEnterFinds) {
  Write("sysdata\\bchde\\bcdemc.dpp",
        {"100001,人工清淤,100,m3", "500001,补充挖沟,100,m3", "500002,补充砌石,10,m3"});
  Write("sysdata\\qydesj\\qydemc.dpp", {"500001,企业挖沟,100,m3"});
  struct Case {
    const char* library;
    std::vector<std::string> listed;
  };
  const std::vector<Case> cases = {
      {"", {"500001,补充挖沟,100,m3"}},
      {"预算", {"500001,补充挖沟,100,m3"}},
      {"企业", {"500001,企业挖沟,100,m3"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.library);
    const int r = NewRow();
    Set(r, QuotaSource, k.library);
    StartTyping(r, {"5", "50000", "500001"});
    EXPECT_EQ(Listed(), k.listed);
    EXPECT_EQ(list().ListIndex(), 0);
    // Enter finds the quota the list offered.
    sheet().EditKeyDown(13, 0);
    EXPECT_FALSE(list().Visible());
    EXPECT_EQ(Cell(r, QuotaNo), "500001");
    EXPECT_EQ(vb::Trim(Cell(r, Name)), k.listed[0].substr(7, k.listed[0].find(",100") - 7));
  }
  EXPECT_TRUE(Prompts().empty());
}

TEST_F(QuotaLookup, ChoosingAQuotaCommitsTheRowTheListWasOpenedFor) {
  const int r = NewRow();
  const int other = NewRow(r);
  StartTyping(r, {"1020"});
  // The cursor has moved on meanwhile.
  sheet().EndEdit(false);
  sheet().SetRowCol(other, Name);
  ASSERT_EQ(Listed().size(), 3u);
  list().SetListIndex(1);
  EXPECT_FALSE(list().Visible());
  EXPECT_EQ(Cell(r, QuotaNo), "10203");
  EXPECT_EQ(Cell(r, Name), "  推土机推土方");
  EXPECT_EQ(Cell(r, QuotaSource), "预算");
  EXPECT_EQ(Cell(other, QuotaNo), "");
  EXPECT_EQ(sheet().Row(), r);
  EXPECT_EQ(sheet().Col(), QuotaNo);
  EXPECT_EQ(app().pub.ProjectModified, 1);
}

TEST_F(QuotaLookup, ARefusedChoiceBringsBackTheRowsOwnNumber) {
  const int r = QuotaRow("10101");
  StartTyping(r, {"1020"});
  main().QuotaNoBeforeEdit = 10102;  // as another row's edit would leave it
  ASSERT_EQ(list().List(2), "10205,无单位的定额");
  list().SetListIndex(2);
  EXPECT_EQ(Cell(r, QuotaNo), "10101");
  EXPECT_EQ(Prompts(), std::vector<std::string>{kNotFound});
  EXPECT_FALSE(sheet().Editing());
}

TEST_F(QuotaLookup, ChoosingAHeadingListsItsQuotasAndTypingGoesOn) {
  const int r = NewRow();
  StartTyping(r, {"1"});
  sheet().EndEdit(false);  // the list took the focus
  list().SetListIndex(1);  // "1-2,机械挖土方", which the file holds twice
  EXPECT_TRUE(list().Visible());
  EXPECT_EQ(Listed(),
            (std::vector<std::string>{"10201,挖掘机挖土方,100,m3", "10203,推土机推土方,100,m3",
                                      "10205,无单位的定额", "11000,整千的土方行,1,m3"}));
  EXPECT_TRUE(sheet().Editing());
  EXPECT_EQ(sheet().Row(), r);
  EXPECT_EQ(sheet().Col(), QuotaNo);
  EXPECT_EQ(Cell(r, QuotaNo), "");
}

}  // namespace
