// The quota browser on small libraries of its own: navigation, the
// composition grid, the keyword search and inserting or replacing quotas.

#include "quota/frmgcxm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../sheet/sheet_edit_fixture.h"
#include "common/mainsheet.h"
#include "platform/grid.h"
#include "platform/vb.h"

namespace {

using namespace MainSheet;

std::vector<std::string> Items(const ui::ListControl& list) {
  std::vector<std::string> items;
  for (int i = 0; i < list.ListCount(); ++i) items.push_back(list.List(i));
  return items;
}

class QuotaBrowser : public SheetEditFixture {
 protected:
  void SetUp() override {
    SheetEditFixture::SetUp();
    Write("sysdata\\ysjzde\\ysjzmc.dpp",
          {"10000,第一章  土方工程", "一,土方工程", "1-1,人工挖土方",
           "11001,人工挖土方 Ⅰ～Ⅱ类土,100,m3", "11002,人工挖土方 Ⅲ类土,100,m3", "1-2,人工挖沟槽",
           "12001,人工挖沟槽 深1m以内,100,m3", "", "12002,人工挖沟槽 深2m以内,100,m3",
           "20000,第二章  石方工程", "二,石方工程", "2-1,人工开挖石方",
           "21001,人工开挖石方 坚石,100,m3"});
    Write("sysdata\\ysjzde\\ysjzsj.dpp",
          {"11001,1,.5,2,16.2,9998,3,-1", "11002,1,1.3,301,(1.03),-1", "12001,1,2,-1"});
    Write("sysdata\\ysjzde\\ysjzsm.dpp", {"1-1  挖土、修底。"});
    Write("sysdata\\bchde\\bcdemc.dpp",
          {"100001,人工清淤,100,m3", "110001,单价乘数量,1,元", "110002,橡胶止水带安装,100,m",
           "119999,边界补充,1,项", "120000,不属于第一章,1,项", "15001,补充土方,100,m3",
           "150001,泥结石路面修补,100,m2"});
    Write("sysdata\\bchde\\bcdesj.dpp", {"110002,3,(1.03),952,103,-1", "100001,3,12.5,-1"});
    Write("sysdata\\bchde\\bcdesm.dpp", {"110002  清理基面、安装止水带。"});
    auto& p = app().pub;
    p.ResourceName[1] = "甲类工";
    p.ResourceUnit[1] = "工日";
  }
  frmgcxm& Browser() {
    frmgcxm& b = app().Frmgcxm();
    host_.Load(b);
    return b;
  }
  // Chooses an entry of a list or box as the user's click does.
  static void Choose(ui::ListControl& list, const std::string& text) {
    for (int i = 0; i < list.ListCount(); ++i)
      if (list.List(i) == text) {
        if (list.ListIndex() == i)
          list.Click();
        else
          list.SetListIndex(i);
        return;
      }
    ADD_FAILURE() << "no entry " << text;
  }
  std::vector<std::string> GridRows(const ui::Grid& g) {
    std::vector<std::string> rows;
    for (int r = 1; r < g.Rows(); ++r)
      rows.push_back(g.TextMatrix(r, 0) + "|" + g.TextMatrix(r, 3));
    return rows;
  }
};

TEST_F(QuotaBrowser, LoadingListsTheFirstBudgetChapterWithoutNotes) {
  frmgcxm& b = Browser();
  EXPECT_EQ(b.Combo1.Text(), "建预定额");
  EXPECT_EQ(b.Combo2.Text(), "第一章  土方工程");
  EXPECT_EQ(Items(b.List1),
            (std::vector<std::string>{"一,土方工程", "1-1,人工挖土方", "1-2,人工挖沟槽"}));
  EXPECT_EQ(b.List2.ListCount(), 4);
  EXPECT_EQ(b.Text1.Text(), "");
  EXPECT_TRUE(b.Frame4.Visible());
  EXPECT_FALSE(b.Frame7.Visible());
}

TEST_F(QuotaBrowser, ChapterNotesStopAfterFiftyLines) {
  const struct {
    int lines;
    bool cut;
  } cases[] = {{3, false}, {49, false}, {60, true}};
  for (const auto& c : cases) {
    std::vector<std::string> notes = {"第1章  土方工程"};
    for (int i = 1; i <= c.lines; ++i) notes.push_back("  说明" + std::to_string(i));
    notes.push_back("第2章  石方工程");
    Write("sysdata\\ysjzde\\yszsm.dpp", notes);
    frmgcxm& b = Browser();
    Choose(b.Combo2, "第一章  土方工程");
    const std::string text = b.Text1.Text();
    const auto shown = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    if (c.cut) {
      EXPECT_EQ(shown, 52) << c.lines;
      EXPECT_TRUE(text.ends_with("  说明50\r\n  =====更多说明详见帮助文件=====")) << c.lines;
    } else {
      EXPECT_EQ(shown, c.lines + 1) << c.lines;
      EXPECT_EQ(text.find("=====更多"), std::string::npos) << c.lines;
    }
  }
}

TEST_F(QuotaBrowser, SupplementaryChaptersGoByNumberRanges) {
  frmgcxm& b = Browser();
  Choose(b.Combo1, "补充定额");
  EXPECT_EQ(Items(b.List2),
            (std::vector<std::string>{"110001,单价乘数量,1,元", "110002,橡胶止水带安装,100,m",
                                      "119999,边界补充,1,项"}));
  EXPECT_EQ(b.Combo2.Text(), "第一章  土方工程");
  const struct {
    const char* chapter;
    std::vector<std::string> quotas;
  } cases[] = {
      {"第一章  土方工程", {"15001,补充土方,100,m3"}},
      {"第十章  辅助工程",
       {"100001,人工清淤,100,m3", "110001,单价乘数量,1,元", "110002,橡胶止水带安装,100,m",
        "119999,边界补充,1,项"}},
  };
  for (const auto& c : cases) {
    Choose(b.Combo2, c.chapter);
    EXPECT_EQ(Items(b.List2), c.quotas) << c.chapter;
    EXPECT_EQ(b.List1.ListCount(), 0);
    EXPECT_TRUE(b.Text1.Text().starts_with("    补充定额细目可以按章号查找")) << c.chapter;
  }
}

TEST_F(QuotaBrowser, SectionListsItsQuotasUpToABlankLineAndShowsItsNote) {
  frmgcxm& b = Browser();
  Choose(b.List1, "1-1,人工挖土方");
  EXPECT_EQ(b.List2.ListCount(), 2);
  EXPECT_EQ(b.Text1.Text(), "适用范围和工作内容：\r\n    挖土、修底。");
  Choose(b.List1, "1-2,人工挖沟槽");
  EXPECT_EQ(Items(b.List2), (std::vector<std::string>{"12001,人工挖沟槽 深1m以内,100,m3"}));
  EXPECT_EQ(b.Text1.Text(), "");
}

TEST_F(QuotaBrowser, CompositionShowsQuantitiesAsTheLibraryWritesThem) {
  frmgcxm& b = Browser();
  const struct {
    const char* library;
    const char* line;
    std::vector<std::string> rows;
    const char* work;  // the supplementary work content; nullptr: hidden
  } cases[] = {
      {"建预定额", "11001,人工挖土方 Ⅰ～Ⅱ类土,100,m3", {"1|0.5", "2|16.2", "9998|3"}, nullptr},
      {"建预定额", "11002,人工挖土方 Ⅲ类土,100,m3", {"1|1.3", "301|(1.03)"}, nullptr},
      {"建预定额", "12002,人工挖沟槽 深2m以内,100,m3", {}, nullptr},
      {"补充定额",
       "110002,橡胶止水带安装,100,m",
       {"3|0", "952|103"},
       "工作内容为：\r\n  清理基面、安装止水带。"},
      {"补充定额", "100001,人工清淤,100,m3", {"3|12.5"}, nullptr},
  };
  for (const auto& c : cases) {
    b.Combo1.SetText(c.library);
    b.List2.Clear();
    b.List2.AddItem(c.line);
    b.List2.SetListIndex(0);
    EXPECT_TRUE(b.Frame7.Visible());
    EXPECT_FALSE(b.Frame4.Visible());
    EXPECT_EQ(b.Text3.Text(), c.line);
    EXPECT_EQ(GridRows(b.VSFlexGrid1.grid), c.rows) << c.line;
    EXPECT_EQ(b.Text2.Visible(), c.work != nullptr) << c.line;
    if (c.work) {
      EXPECT_EQ(b.Text2.Text(), c.work);
    }
    if (!c.rows.empty() && c.rows[0].starts_with("1|")) {
      EXPECT_EQ(b.VSFlexGrid1.grid.TextMatrix(1, 1), "甲类工");
    }
  }
  EXPECT_TRUE(Prompts().empty());
}

TEST_F(QuotaBrowser, WordSplitKeepsEmptyFieldsBetweenBlanks) {
  const struct {
    const char* text;
    std::vector<std::string> fields;
  } cases[] = {
      {"土方", {"土方", "", ""}},
      {"土方 开挖", {"土方", "开挖", ""}},
      {"a b c d", {"a", "b", "c"}},
      {"a  b", {"a", "", "b"}},
      {"土方　开挖", {"土方　开挖", "", ""}},
      {"", {"", "", ""}},
  };
  for (const auto& c : cases) {
    app().pub.CurrentLine = c.text;
    quota::fjwjkg(app());
    const auto& f = app().pub.LineFields;
    EXPECT_EQ((std::vector<std::string>{f[1], f[2], f[3]}), c.fields) << c.text;
  }
}

TEST_F(QuotaBrowser, SearchNarrowsOnlyByWordsThatAreFound) {
  const struct {
    const char* library;
    const char* keywords;
    std::vector<std::string> found;
  } cases[] = {
      // A heading with a small code other than 0 stays.
      {"建预定额",
       "人工挖土方",
       {"1-1,人工挖土方", "11001,人工挖土方 Ⅰ～Ⅱ类土,100,m3", "11002,人工挖土方 Ⅲ类土,100,m3"}},
      {"建预定额", "人工 Ⅲ类土", {"11002,人工挖土方 Ⅲ类土,100,m3"}},
      {"建预定额", "人工 没有 坚石", {"21001,人工开挖石方 坚石,100,m3"}},
      {"建预定额",
       "人工  沟槽",
       {"1-2,人工挖沟槽", "12001,人工挖沟槽 深1m以内,100,m3", "12002,人工挖沟槽 深2m以内,100,m3"}},
      // Found only in chapter and heading lines, which the last filter drops.
      {"建预定额", "工程", {}},
      // Found nowhere: the list shown before stays.
      {"建预定额", "没有的词", {"1-1,人工挖土方", "30001,之前的列表,100,m3"}},
      {"补充定额", "补充", {"119999,边界补充,1,项", "15001,补充土方,100,m3"}},
      {"补充定额", "150001", {"150001,泥结石路面修补,100,m2"}},
  };
  for (const auto& c : cases) {
    frmgcxm& b = Browser();
    b.Combo1.SetText(c.library);
    b.List2.Clear();
    b.List2.AddItem("1-1,人工挖土方");
    b.List2.AddItem("30001,之前的列表,100,m3");
    b.Text3.SetText(std::string(" ") + c.keywords + " ");
    b.Command4_Click();
    EXPECT_EQ(Items(b.List2), c.found) << c.keywords;
  }
  EXPECT_TRUE(Prompts().empty());
}

TEST_F(QuotaBrowser, FruitlessSearchSaysSoOnlyWithAnEmptySectionList) {
  frmgcxm& b = Browser();
  b.Text3.SetText("没有的词");
  b.Command4_Click();
  EXPECT_TRUE(Prompts().empty());
  b.List1.Clear();
  b.List2.Clear();
  b.Command4_Click();
  EXPECT_EQ(Prompts(), (std::vector<std::string>{"没有查到关于本信息的任何数据，请换数据试试。"}));
  host_.ClearRecords();
  std::filesystem::remove(PathOf("sysdata\\bchde\\bcdemc.dpp"));
  b.Combo1.SetText("补充定额");
  b.Text3.SetText("   ");
  b.Command4_Click();
  EXPECT_TRUE(Prompts().empty());
  b.Text3.SetText("补充");
  b.Command4_Click();
  ASSERT_FALSE(Prompts().empty());
  EXPECT_EQ(Prompts().front(), "文件：" + PathOf("sysdata\\bchde\\bcdemc.dpp").string() +
                                   "  不存在，请重新安装本软件。");
  EXPECT_EQ(host_.Messages().front().icon, ui::MsgIcon::Exclamation);
}

// ---- inserting and replacing ----

class QuotaBrowserAdding : public QuotaBrowser {
 protected:
  // A section row of 2500 kg under which quotas go; the current row.
  int Section(const std::string& quantity = "2500", const std::string& unit = "kg") {
    const int r = NewRow();
    Set(r, ItemNo, "1");
    Set(r, Name, "  止水");
    Set(r, Unit, unit);
    Set(r, Quantity, quantity);
    sheet().SetRowCol(r, Name);
    return r;
  }
  // Opens the browser through 添加定额, runs `user` in it and leaves it.
  void Add(const std::function<void(frmgcxm&)>& user) {
    host_.OnModal("frmgcxm", [user](ui::Form& f) { user(static_cast<frmgcxm&>(f)); });
    main().cdtjxm_Click();
  }
  void Pick(frmgcxm& b, const std::string& library, const std::string& line) {
    b.Combo1.SetText(library);
    b.List2.Clear();
    b.List2.AddItem(line);
    b.List2.SetListIndex(0);
    b.List2_DblClick();
  }
};

TEST_F(QuotaBrowserAdding, PicksGoInBelowTheSectionInPickOrder) {
  const int r = Section();
  main().StatusBar1.Panels("stazt6").SetText("相关");
  Add([&](frmgcxm& b) {
    EXPECT_TRUE(b.Command1.Visible());
    EXPECT_FALSE(b.Command1.Enabled());
    EXPECT_FALSE(b.Command2.Visible());
    Pick(b, "建预定额", "11001,人工挖土方 Ⅰ～Ⅱ类土,100,m3");
    EXPECT_TRUE(b.Command1.Enabled());
    Pick(b, "补充定额", "110002,橡胶止水带安装,100,t");
    Pick(b, "补充定额", "110002,橡胶止水带安装,100,t");
    EXPECT_EQ(b.List3.List(1), "110002,橡胶止水带安装,100,t,补充");
    b.Command1.UserClick();
    EXPECT_FALSE(b.IsShown());
    EXPECT_EQ(b.List3.ListCount(), 0);
  });
  const struct {
    int row;
    const char *quota, *source, *quantity, *unit;
  } rows[] = {{r + 1, "11001", "预算", "2500", "m3"},
              {r + 2, "110002", "补充", "2.5", "t"},
              {r + 3, "110002", "补充", "2.5", "t"}};
  for (const auto& w : rows) {
    EXPECT_EQ(Cell(w.row, QuotaNo), w.quota);
    EXPECT_EQ(Cell(w.row, QuotaSource), w.source);
    EXPECT_EQ(Cell(w.row, Quantity), w.quantity) << w.row;
    EXPECT_EQ(Cell(w.row, Unit), w.unit);
    EXPECT_EQ(Cell(w.row, QuotaQuantity), "100");
    EXPECT_EQ(Cell(w.row, Name).substr(0, 2), app().pub.QuotaNameIndent);
  }
  EXPECT_NE(Cell(r + 2, RowId), Cell(r + 3, RowId));
  EXPECT_EQ(sheet().Row(), r + 3);
  EXPECT_EQ(app().pub.ProjectModified, 1);
  EXPECT_EQ(app().pub.ResourcesScreened, 0);
}

TEST_F(QuotaBrowserAdding, RelatedQuantityNeedsThePanelAndAParentQuantity) {
  const struct {
    const char *panel, *quantity, *unit, *quotaUnit, *expected;
  } cases[] = {
      {"相关", "500", "kg", "t", "0.5"},   {"相关", "2500", "kg", "m3", "2500"},
      {"相关", "2500", "KG", "t", "2500"}, {"相关", "0", "kg", "t", ""},
      {"不相关", "2500", "kg", "t", ""},
  };
  for (const auto& c : cases) {
    const int r = Section(c.quantity, c.unit);
    main().StatusBar1.Panels("stazt6").SetText(c.panel);
    Add([&](frmgcxm& b) {
      Pick(b, "建预定额", std::string("11001,人工挖土方,100,") + c.quotaUnit);
      b.Command1_Click();
    });
    EXPECT_EQ(Cell(r + 1, Quantity), c.expected) << c.panel << c.quantity << c.unit;
  }
}

TEST_F(QuotaBrowserAdding, BrowseAndReplaceModesPickNothing) {
  const int r = Section();
  for (int mode : {1, 2}) {
    frmgcxm& b = Browser();
    app().pub.AddQuotaMode = static_cast<int16_t>(mode);
    b.Command1.SetEnabled(false);
    Pick(b, "建预定额", "11001,人工挖土方,100,m3");
    EXPECT_EQ(b.List3.ListCount(), 0);
    EXPECT_FALSE(b.Command1.Enabled());
  }
  app().pub.AddQuotaMode = 0;
  frmgcxm& b = Browser();
  b.List2.Clear();
  b.List2.AddItem("   ");
  b.List2.SetListIndex(0);
  b.List2_DblClick();
  EXPECT_EQ(b.List3.ListCount(), 0);
  (void)r;
}

TEST_F(QuotaBrowserAdding, RemovingTheLastPickDisablesOk) {
  Add([&](frmgcxm& b) {
    Pick(b, "建预定额", "11001,人工挖土方,100,m3");
    b.List3.SetListIndex(0);
    EXPECT_EQ(b.Text3.Text(), "11001,人工挖土方,100,m3,预算");
    b.List3.MouseUp(2, 0, 0, 0);
    EXPECT_EQ(b.List3.ListCount(), 0);
    EXPECT_FALSE(b.Command1.Enabled());
    b.Command3_Click();
  });
  EXPECT_EQ(app().pub.ProjectModified, 0);
}

TEST_F(QuotaBrowserAdding, OkStopsWhereNoRowCanGoInAndKeepsWhatIsLeft) {
  // Rows with identifiers up to 80 take no row below them.
  const int r = Section();
  const std::string id = Cell(r, RowId);
  Add([&](frmgcxm& b) {
    Pick(b, "建预定额", "11001,人工挖土方,100,m3");
    Pick(b, "建预定额", "11002,人工挖土方 Ⅲ类土,100,m3");
    // Made a preset row, the section takes no row below it.
    ui::Grid& g = sheet();
    const int rows = g.Rows();
    g.SetTextMatrix(r, RowId, "50");
    b.Command1_Click();
    EXPECT_EQ(g.Rows(), rows);
    EXPECT_EQ(Cell(r, QuotaNo), "");
    EXPECT_TRUE(b.IsShown());
    EXPECT_EQ(b.List3.ListCount(), 2);
    g.SetTextMatrix(r, RowId, id);
    b.Command1_Click();
  });
  EXPECT_EQ(Prompts(), (std::vector<std::string>{"在将选定的定额号添加到表格时出错"}));
  EXPECT_EQ(Cell(r + 1, QuotaNo), "11001");
  EXPECT_EQ(Cell(r + 2, QuotaNo), "11002");
  EXPECT_EQ(app().pub.TreeSyncEdit, 0);
}

TEST_F(QuotaBrowserAdding, AFailureAfterARowWentInStillMarksTheProject) {
  const int r = Section();
  double largest = 0;
  for (int row = 1; row < sheet().Rows(); ++row)
    largest = std::max(largest, vb::Val(Cell(row, RowId)));
  // The first row goes in, then its tree node clashes with a key already there.
  ui::TreeView& tree = main().TreeView4;
  tree.SetVisible(true);
  tree.SetSelectedItem(&tree.Add("s", "1 止水"));
  tree.Add(vb::CStr(largest + 1) + "_", "clash");
  Add([&](frmgcxm& b) {
    Pick(b, "建预定额", "11001,人工挖土方,100,m3");
    Pick(b, "建预定额", "11002,人工挖土方 Ⅲ类土,100,m3");
    b.Command1_Click();
    EXPECT_EQ(b.List3.ListCount(), 1);
    EXPECT_EQ(b.List3.List(0), "11002,人工挖土方 Ⅲ类土,100,m3,预算");
    b.Command3_Click();
  });
  EXPECT_EQ(Cell(r + 1, QuotaNo), "11001");
  EXPECT_EQ(app().pub.ProjectModified, 1);
  EXPECT_EQ(app().pub.TreeSyncEdit, 0);
  EXPECT_EQ(Prompts(), (std::vector<std::string>{"在将选定的定额号添加到表格时出错"}));
}

TEST_F(QuotaBrowserAdding, ReplacingKeepsQuantityAndDropsTheAdjustments) {
  const int r = QuotaRow("11001");
  Set(r, Quantity, "12");
  Set(r, FeeCategory, "1");
  for (int c : {AdjustState, AdjustNote, Substitution, Combination, QuotaData, BudgetPrice})
    Set(r, c, "x");
  sheet().SetRowCol(r, ItemNo);
  host_.OnModal("frmgcxm", [&](ui::Form& f) {
    auto& b = static_cast<frmgcxm&>(f);
    EXPECT_EQ(b.Caption(), "定额编号名称  11001  " + vb::Trim(Cell(r, Name)));
    EXPECT_FALSE(b.Command1.Visible());
    EXPECT_TRUE(b.Command2.Visible());
    b.Combo1.SetText("补充定额");
    b.List2.Clear();
    b.List2.AddItem("110002,橡胶止水带安装 ,100,m");
    b.List2.SetListIndex(0);
    b.Command2.UserClick();
  });
  sheet().DblClick();
  EXPECT_EQ(Cell(r, QuotaNo), "110002");
  EXPECT_EQ(Cell(r, Name), app().pub.QuotaNameIndent + "橡胶止水带安装");
  EXPECT_EQ(Cell(r, QuotaSource), "补充");
  EXPECT_EQ(Cell(r, Quantity), "12");
  EXPECT_EQ(Cell(r, FeeCategory), "1");
  for (int c : {AdjustState, AdjustNote, Substitution, Combination, QuotaData, BudgetPrice})
    EXPECT_EQ(Cell(r, c), "") << c;
  EXPECT_EQ(app().pub.ProjectModified, 1);
}

TEST_F(QuotaBrowserAdding, ReplacingWithAHeadingChangesNothing) {
  const int r = QuotaRow("11001");
  app().pub.AddQuotaMode = 2;
  app().pub.CurrentRow = static_cast<int16_t>(r);
  frmgcxm& b = Browser();
  b.List2.Clear();
  b.List2.AddItem("1-1,人工挖土方");
  b.List2.SetListIndex(0);
  b.Command2_Click();
  EXPECT_EQ(Cell(r, QuotaNo), "11001");
  EXPECT_EQ(app().pub.ProjectModified, 0);
}

TEST_F(QuotaBrowserAdding, EscapeLeavesAndTheWindowKeepsItsState) {
  Add([&](frmgcxm& b) {
    Choose(b.List1, "1-2,人工挖沟槽");
    Pick(b, "建预定额", "11001,人工挖土方,100,m3");
    b.RaiseKeyPress(27);
  });
  frmgcxm& b = app().Frmgcxm();
  EXPECT_FALSE(b.IsShown());
  EXPECT_EQ(b.List3.ListCount(), 0);
  EXPECT_EQ(b.List1.Text(), "1-2,人工挖沟槽");
  EXPECT_EQ(b.List2.ListCount(), 1);
  EXPECT_EQ(&app().Frmgcxm(), &b);
}

}  // namespace
