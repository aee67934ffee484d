// The item-adding window: its load, its quota tab and its module tab.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../project/project_fixture.h"
#include "common/modpubvar.h"
#include "items/frmxmtj.h"
#include "items/frmxmtj_quotas.h"
#include "platform/grid.h"

namespace {

const std::vector<std::string> kBudgetNames = {
    "10000,第一章  土方工程", "一,土方工程",         "1-1,人工挖土方",
    "11001,人工挖土方 Ⅰ～Ⅱ类土,100,m3", "11002,人工挖土方 Ⅲ类土,100,m3", "",
    "1-2,人工挖沟槽",          "12001,人工挖沟槽 深1m,100,m3",
    "二,石方工程",             "2-1,石方开挖",       "21001,人工开挖石方,100,m3",
};

TEST(QuotaTabReading, ChapterHeads) {
  const struct {
    const char* line;
    int chapter;
  } cases[] = {{"一,土方工程", 1},  {"十,辅助工程", 10}, {"十一,其他", 11}, {"十九,x", 19},
               {"12,标题", 12},     {"1-1,人工挖土方", 1}, {"第一章", 0},     {"20,x", 0},
               {"0.5,x", 0}};
  for (const auto& c : cases) EXPECT_EQ(c.chapter, items::ChapterOfHead(c.line)) << c.line;
}

TEST(QuotaTabReading, ChapterListings) {
  // The first fill lists every line of the chapter below 10000; the chapter
  // box lists its headings only.
  const auto all = items::ListQuotaChapter(kBudgetNames, 1, false);
  EXPECT_EQ((std::vector<std::string>{"一,土方工程", "1-1,人工挖土方", "1-2,人工挖沟槽"}),
            all.sections);
  EXPECT_EQ(3u, all.quotas.size());
  const auto two = items::ListQuotaChapter(kBudgetNames, 2, true);
  EXPECT_EQ((std::vector<std::string>{"二,石方工程", "2-1,石方开挖"}), two.sections);
  EXPECT_EQ((std::vector<std::string>{"21001,人工开挖石方,100,m3"}), two.quotas);
  const std::vector<std::string> withTitle = {"1000,说明", "一,土方", "1500,附注", "11001,a,1,m"};
  EXPECT_EQ((std::vector<std::string>{"一,土方", "1500,附注"}),
            items::ListQuotaChapter(withTitle, 1, false).sections);
  EXPECT_EQ((std::vector<std::string>{"一,土方"}),
            items::ListQuotaChapter(withTitle, 1, true).sections);
}

TEST(QuotaTabReading, SearchTakesDigitsAsText) {
  const std::vector<std::string> lines = {"  11001,挖土,100,m3", "20000,第二章", "900,说明100",
                                          "12001,挖沟槽,10,m3", "100001,清淤,100,m3"};
  EXPECT_EQ((std::vector<std::string>{"11001,挖土,100,m3", "100001,清淤,100,m3"}),
            items::SearchQuotaLines(lines, "100"));
  EXPECT_TRUE(items::SearchQuotaLines(lines, "M3").empty());
  EXPECT_TRUE(items::SearchQuotaLines(lines, "挖土方工程的很长的搜索文字").empty());
}

TEST(QuotaTabReading, FeeCategoryByQuotaNumber) {
  const struct {
    const char* book;
    double quota;
    std::optional<int> category;
  } cases[] = {{"建预定额", 10001, 1},  {"建预定额", 19999, 1}, {"建预定额", 20000, 2},
               {"建预定额", 50000, 7},  {"建预定额", 50063, 7}, {"建预定额", 50064, 6},
               {"建预定额", 109999, 6}, {"建预定额", 110000, {}}, {"建概定额", 330000, 2},
               {"建概定额", 399999, 8}, {"建概定额", 400000, {}}, {"补充定额", 10001, {}}};
  for (const auto& c : cases)
    EXPECT_EQ(c.category, items::QuotaFeeCategory(c.book, c.quota)) << c.book << c.quota;
}

class ItemWindowTest : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    Write("sysdata\\ysjzde\\ysjzmc.dpp", kBudgetNames);
    Write("sysdata\\bchde\\bcdemc.dpp", {"100001,人工清理排水沟淤泥,100,m3", "100002,土工布,100,m2"});
    Write("sysdata\\定额模块\\沟渠.txt",
          {"11001,人工挖土方,100,m3,预算", "", "13002,挖掘机挖土,100,m3,预算",
           "12001,人工挖沟槽,0.5,m3,预算"});
    ResetProjectVariables(app().pub);
    auto& p = app().pub;
    p.FeeCategoryNames[1] = "1  土方工程";
    p.FeeCategoryNames[2] = "";
    p.FeeCategoryNames[3] = "3  砌体工程";
    p.FeeRateTable(1, 1) = 2.5;
    p.FeeRateTable(1, 2) = 0;
    p.FeeRateTable(1, 3) = 0.5;
  }
  // A sheet of one project kind whose rows carry the identifiers.
  void Sheet(int kind, int subKind, const std::vector<std::string>& ids) {
    app().pub.ProjectKind = static_cast<int16_t>(kind);
    app().pub.ProjectSubKind = static_cast<int16_t>(subKind);
    sheet().SetRows(static_cast<int>(ids.size()) + 1);
    for (int r = 1; r <= static_cast<int>(ids.size()); ++r) {
      for (int c = 0; c < sheet().Cols(); ++c) sheet().SetTextMatrix(r, c, "");
      sheet().SetTextMatrix(r, MainSheet::RowId, ids[r - 1]);
    }
  }
  frmxmtj& Open() {
    main().menutjxmj_Click();
    frmxmtj& f = app().Frmxmtj();
    EXPECT_TRUE(f.IsShown());
    return f;
  }
  // Chooses the quota line in the quota list and double-clicks it.
  void AddQuota(frmxmtj& f, const std::string& book, const std::string& line) {
    f.Combo3.SetText(book);
    f.List2.Clear();
    f.List2.AddItem(line);
    f.List2.SetListIndex(0);
    f.List2.DblClick();
  }
};

TEST_F(ItemWindowTest, LoadsByProjectKindAndKeepsItsContentWhileHidden) {
  Sheet(1, 0, {"81"});
  frmxmtj& f = Open();
  EXPECT_TRUE(main().menutjxmj.Checked());
  EXPECT_TRUE(f.TopMost());
  EXPECT_EQ(1, f.SSTab4.Tab());
  EXPECT_TRUE(f.Option1.Value());
  EXPECT_FALSE(f.Option4.Value());
  EXPECT_EQ("建预定额", f.Combo3.Text());
  EXPECT_EQ("第一章  土方工程", f.Combo4.Text());
  EXPECT_EQ(3, f.List1.ListCount());
  EXPECT_EQ(3, f.List2.ListCount());
  // Blank category names leave no gap; category 0 is never offered.
  ASSERT_GE(f.Combo1.ListCount(), 2);
  EXPECT_EQ("1  土方工程", f.Combo1.List(0));
  EXPECT_EQ("3  砌体工程", f.Combo1.List(1));
  EXPECT_EQ("1  土方工程", f.Combo1.Text());
  EXPECT_EQ(1, f.List3.ListCount());
  EXPECT_EQ("沟渠.txt", f.List3.List(0));
  EXPECT_EQ("选择", f.VSFlexGrid1->TextMatrix(0, 5));
  EXPECT_EQ(0, f.VSFlexGrid1->ColWidth(2));

  f.Text1.SetText("挖");
  f.RaiseKeyPress(27);
  EXPECT_FALSE(f.IsShown());
  EXPECT_TRUE(f.IsLoaded());
  EXPECT_FALSE(main().menutjxmj.Checked());
  // A bill opened meanwhile keeps what the window showed.
  app().pub.ProjectKind = 3;
  main().menutjxmj_Click();
  EXPECT_TRUE(f.IsShown());
  EXPECT_EQ(1, f.SSTab4.Tab());
  EXPECT_EQ("挖", f.Text1.Text());
  EXPECT_TRUE(host_.Messages().empty());
}

TEST_F(ItemWindowTest, ABillOpensOnTheTemplateTabAndClosingUnchecksTheMenu) {
  Sheet(3, 88, {"1"});
  frmxmtj& f = Open();
  EXPECT_EQ(0, f.SSTab4.Tab());
  EXPECT_TRUE(f.Option4.Value());
  EXPECT_FALSE(f.Option1.Value());
  f.SSTab4.SetTab(2);
  host_.Unload(f, ui::UnloadMode::ControlMenu);
  EXPECT_FALSE(main().menutjxmj.Checked());
  frmxmtj& again = Open();
  EXPECT_EQ(0, again.SSTab4.Tab());
}

TEST_F(ItemWindowTest, AMissingModuleFolderIsTheThirdStageMessage) {
  std::filesystem::remove_all(PathOf("sysdata\\定额模块"));
  Sheet(1, 0, {"81"});
  frmxmtj& f = Open();
  ASSERT_EQ(1u, host_.Messages().size());
  EXPECT_EQ("读取文件时出错，请检查定额模块文件夹是否存在或重新安装软件。",
            host_.Messages()[0].prompt);
  EXPECT_EQ("问题提示", host_.Messages()[0].title);
  EXPECT_EQ(3, f.List2.ListCount());
  EXPECT_EQ(0, f.List3.ListCount());
}

TEST_F(ItemWindowTest, QuotaRowsGoBelowTheCurrentRowWithTheirFeeCategory) {
  Sheet(1, 0, {"75", "81", "", "130"});
  frmxmtj& f = Open();
  sheet().SetRow(2);
  main().cdchex.SetEnabled(true);
  AddQuota(f, "建预定额", "11001,人工挖土方 Ⅰ～Ⅱ类土,100,m3");
  AddQuota(f, "补充定额", "100001,人工清理排水沟淤泥,100,m3");
  ASSERT_EQ(7, sheet().Rows());
  EXPECT_EQ("131", Cell(3, MainSheet::RowId));
  EXPECT_EQ("132", Cell(4, MainSheet::RowId));
  EXPECT_EQ(4, sheet().Row());
  EXPECT_EQ(app().pub.QuotaNameIndent + "人工挖土方 Ⅰ～Ⅱ类土", Cell(3, MainSheet::Name));
  EXPECT_EQ("11001", Cell(3, MainSheet::QuotaNo));
  EXPECT_EQ("m3", Cell(3, MainSheet::Unit));
  EXPECT_EQ("100", Cell(3, MainSheet::QuotaQuantity));
  EXPECT_EQ("预算", Cell(3, MainSheet::QuotaSource));
  EXPECT_EQ("1  土方工程", Cell(3, MainSheet::FeeCategory));
  EXPECT_EQ("2.5", Cell(3, MainSheet::MeasureRate));
  EXPECT_EQ("", Cell(3, MainSheet::SiteRate));
  EXPECT_EQ("0.5", Cell(3, MainSheet::IndirectRate));
  EXPECT_EQ("", Cell(3, MainSheet::Quantity));
  EXPECT_EQ("补充", Cell(4, MainSheet::QuotaSource));
  EXPECT_EQ("", Cell(4, MainSheet::FeeCategory));
  // A structural change: the deletion history is gone, the serials follow.
  EXPECT_FALSE(main().cdchex.Enabled());
  EXPECT_EQ("4", Cell(4, MainSheet::SerialNo));
  EXPECT_EQ(1, app().pub.ProjectModified);
}

TEST_F(ItemWindowTest, TheNewRowIdentifierFollowsTheLargest) {
  const struct {
    const char* largest;
    const char* next;
  } cases[] = {{"75", "81"}, {"130", "131"}, {"80.4", "81"}};
  for (const auto& c : cases) {
    Sheet(3, 0, {"7", c.largest});
    frmxmtj& f = app().Frmxmtj();
    if (!f.IsShown()) Open();
    sheet().SetRow(1);
    AddQuota(f, "补充定额", "100002,土工布,100,m2");
    EXPECT_EQ(c.next, Cell(2, MainSheet::RowId)) << c.largest;
  }
}

TEST_F(ItemWindowTest, GuardMatrixOfTheQuotaAndModulePaths) {
  struct Case {
    int kind, subKind;
    const char* rowId;
    bool quota, module;
  } cases[] = {
      {1, 0, "1", false, false},  {1, 0, "2", false, false},  {1, 0, "32", false, false},
      {1, 0, "33", false, false}, {1, 0, "80", false, false}, {1, 0, "81", true, true},
      {3, 0, "7", true, true},    {3, 0, "8", false, false},  {3, 0, "16", false, false},
      {3, 0, "17", true, true},   {3, 88, "8", false, true},  {3, 88, "17", true, true},
  };
  for (const Case& c : cases) {
    for (bool module : {false, true}) {
      Sheet(c.kind, c.subKind, {c.rowId, "120"});
      frmxmtj& f = app().Frmxmtj();
      if (!f.IsShown()) Open();
      sheet().SetRow(1);
      sheet().SetTextMatrix(1, MainSheet::Name, "保留");
      if (module) {
        f.List3.SetListIndex(0);
        f.Combo1.SetText("1  土方工程");
        f.Command1.Click();
      } else {
        AddQuota(f, "补充定额", "100001,人工清理排水沟淤泥,100,m3");
      }
      const bool expected = module ? c.module : c.quota;
      const int rows = 3 + (expected ? (module ? 3 : 1) : 0);
      EXPECT_EQ(rows, sheet().Rows()) << c.kind << "/" << c.subKind << " " << c.rowId << " "
                                      << (module ? "module" : "quota");
      // No path writes into an existing row.
      EXPECT_EQ("保留", Cell(1, MainSheet::Name));
      EXPECT_EQ("", Cell(1, MainSheet::QuotaNo));
      EXPECT_EQ("120", Cell(sheet().Rows() - 1, MainSheet::RowId));
    }
  }
  EXPECT_TRUE(host_.Messages().empty());
}

TEST_F(ItemWindowTest, RelatedModeTakesTheParentQuantity) {
  const struct {
    const char* panel;
    const char* parentQuantity;
    const char* parentUnit;
    const char* line;
    const char* quantity;
  } cases[] = {
      {"相关", "12.5", "kg", "100001,钢筋,1,t", "0.0125"},
      {"相关", "12.5", "m3", "100001,钢筋,1,t", "12.5"},
      {"相关", "12.5", "kg", "100001,钢筋,1,kg", "12.5"},
      {"相关", "0", "kg", "100001,钢筋,1,t", ""},
      {"", "12.5", "kg", "100001,钢筋,1,t", ""},
  };
  for (const auto& c : cases) {
    Sheet(1, 0, {"81", "82"});
    frmxmtj& f = app().Frmxmtj();
    if (!f.IsShown()) Open();
    sheet().SetTextMatrix(1, MainSheet::SectionNo, "1");
    sheet().SetTextMatrix(1, MainSheet::Quantity, c.parentQuantity);
    sheet().SetTextMatrix(1, MainSheet::Unit, c.parentUnit);
    main().StatusBar1.Panels(6).SetText(c.panel);
    sheet().SetRow(2);
    AddQuota(f, "补充定额", c.line);
    EXPECT_EQ(c.quantity, Cell(3, MainSheet::Quantity)) << c.panel << c.parentUnit << c.line;
  }
}

TEST_F(ItemWindowTest, BooksDecideTheLibraryText) {
  const struct {
    const char* book;
    const char* source;
  } cases[] = {{"建概定额", "概算"}, {"企业定额", "企业"}, {"补充定额", "补充"}, {"其他", nullptr}};
  for (const auto& c : cases) {
    Sheet(1, 0, {"81"});
    frmxmtj& f = app().Frmxmtj();
    if (!f.IsShown()) Open();
    sheet().SetRow(1);
    AddQuota(f, c.book, "399999,概算定额,1,m3");
    if (!c.source) {
      EXPECT_EQ(2, sheet().Rows());
      continue;
    }
    ASSERT_EQ(3, sheet().Rows()) << c.book;
    EXPECT_EQ(c.source, Cell(2, MainSheet::QuotaSource));
  }
}

TEST_F(ItemWindowTest, AFreeTableKeepsAnEmptyLastRow) {
  Sheet(3, 88, {"81", "82"});
  frmxmtj& f = Open();
  sheet().SetRow(2);
  AddQuota(f, "补充定额", "100001,清淤,100,m3");
  ASSERT_EQ(5, sheet().Rows());
  EXPECT_EQ("100001", Cell(3, MainSheet::QuotaNo));
  EXPECT_EQ("84", Cell(4, MainSheet::RowId));
  EXPECT_EQ("", Cell(4, MainSheet::QuotaNo));
  EXPECT_EQ(3, sheet().Row());
  sheet().SetRow(1);
  AddQuota(f, "补充定额", "100002,土工布,100,m2");
  EXPECT_EQ(6, sheet().Rows());
}

TEST_F(ItemWindowTest, QuotaTabChoices) {
  Sheet(1, 0, {"81"});
  frmxmtj& f = Open();
  f.Combo4.SetListIndex(1);
  EXPECT_EQ(2, f.List1.ListCount());
  EXPECT_EQ(1, f.List2.ListCount());
  f.List1.SetListIndex(1);
  EXPECT_EQ("21001,人工开挖石方,100,m3", f.List2.List(0));
  f.Combo3.SetListIndex(1);
  EXPECT_EQ(0, f.List1.ListCount());
  EXPECT_EQ(2, f.List2.ListCount());
  f.Combo3.SetListIndex(0);
  EXPECT_EQ(0, f.List2.ListCount());
  EXPECT_EQ((std::vector<std::string>{"一,土方工程", "1-1,人工挖土方", "", "1-2,人工挖沟槽"}),
            (std::vector<std::string>{f.List1.List(0), f.List1.List(1), f.List1.List(2),
                                      f.List1.List(3)}));
  EXPECT_EQ(4, f.List1.ListCount());
  f.Text1.SetText("沟槽");
  f.Command2.Click();
  EXPECT_EQ((std::vector<std::string>{"12001,人工挖沟槽 深1m,100,m3"}),
            (std::vector<std::string>{f.List2.List(0)}));
  EXPECT_EQ(1, f.List2.ListCount());
  f.Text1.SetText("没有的");
  f.Command2.Click();
  EXPECT_EQ("在本文件中找不到 没有的", main().StatusBar1.Panels(3).Text());
  f.Combo3.SetText("建概定额");
  f.Command2.Click();
  ASSERT_EQ(1u, host_.Messages().size());
  EXPECT_EQ(ui::MsgIcon::Exclamation, host_.Messages()[0].icon);
  EXPECT_NE(std::string::npos, host_.Messages()[0].prompt.find("  不存在，请重新安装本软件。"));
}

TEST_F(ItemWindowTest, ModulesAreListedAndAddedFromTheHighestQuotaDown) {
  Sheet(1, 0, {"81", "82"});
  frmxmtj& f = Open();
  f.List3.SetListIndex(0);
  const ui::Grid& g = f.VSFlexGrid1.grid;
  ASSERT_EQ(4, g.Rows());
  EXPECT_EQ("13002", g.TextMatrix(1, 0));
  EXPECT_EQ("12001", g.TextMatrix(2, 0));
  EXPECT_EQ("11001", g.TextMatrix(3, 0));
  f.VSFlexGrid1->SetRow(2);
  f.VSFlexGrid1->Click();
  EXPECT_EQ(".5m3  预算", f.Label2.Caption());
  f.VSFlexGrid1->SetCellChecked(2, 5, ui::CellCheck::Unchecked);
  sheet().SetRow(1);
  f.Combo1.SetText("1  土方工程");
  f.Command1.Click();
  ASSERT_EQ(5, sheet().Rows());
  EXPECT_EQ("13002", Cell(2, MainSheet::QuotaNo));
  EXPECT_EQ("11001", Cell(3, MainSheet::QuotaNo));
  EXPECT_EQ("82", Cell(4, MainSheet::RowId));
  EXPECT_EQ("1  土方工程", Cell(2, MainSheet::FeeCategory));
  EXPECT_EQ("0", Cell(2, MainSheet::SiteRate));
  EXPECT_EQ("预算", Cell(3, MainSheet::QuotaSource));
  EXPECT_EQ(3, sheet().Row());
  // A typed category beyond the rate table ends the command with its message.
  f.Combo1.SetText("40 其他");
  f.Command1.Click();
  ASSERT_EQ(1u, host_.Messages().size());
  EXPECT_EQ("在将定额模块添加到主表格时出错，请再试试。", host_.Messages()[0].prompt);
  EXPECT_EQ(5, sheet().Rows());
}

TEST_F(ItemWindowTest, AModuleWithoutLinesEmptiesTheGrid) {
  Write("sysdata\\定额模块\\空.txt", {});
  Sheet(1, 0, {"81"});
  frmxmtj& f = Open();
  ASSERT_EQ(2, f.List3.ListCount());
  f.List3.SetListIndex(0);
  EXPECT_EQ(4, f.VSFlexGrid1->Rows());
  f.List3.SetListIndex(1);
  EXPECT_EQ(1, f.VSFlexGrid1->Rows());
  f.Command1.Click();
  EXPECT_EQ(2, sheet().Rows());
}

}  // namespace
