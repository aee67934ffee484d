#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../project/project_fixture.h"
#include "platform/vb.h"

namespace {

class Filters : public ProjectFixture {
 protected:
  // Rows by (part, item, section, quota, id) from row 1.
  struct R {
    const char* part;
    const char* item;
    const char* section;
    const char* quota;
    const char* id;
  };
  void Sheet(int kind, const std::vector<R>& rows) {
    app().pub.ProjectKind = static_cast<int16_t>(kind);
    ui::Grid& g = sheet();
    g.SetRows(static_cast<int>(rows.size()) + 1);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
      const R& r = rows[static_cast<size_t>(i)];
      for (auto [c, t] :
           {std::pair{0, r.part}, {1, r.item}, {2, r.section}, {4, r.quota}, {9, r.id}})
        g.SetTextMatrix(i + 1, c, t);
      g.SetRowHeight(i + 1, 345);
    }
  }
  // "1" for a shown row, "0" for a hidden one, rows 1 to last.
  std::string Shown() {
    std::string s;
    for (int r = 1; r < sheet().Rows(); ++r) s += sheet().RowHeight(r) == 0 ? '0' : '1';
    return s;
  }
  void At(int row) { sheet().SetRowCol(row, 3); }
};

// 隐藏显示行 on each level; its walks stop at the next preset row (97 or
// less in a budget, 80 or less in a bill); a blank counts as text.
TEST_F(Filters, HideRowsUnderTheCurrentRowAndShowThemAgain) {
  const std::vector<R> budget = {
      {"第一项", "", "", "", "82"},   // 1
      {"", "1", "", "", "98"},        // 2
      {"", "", "(1)", "", "99"},      // 3
      {"", "", "", "10001", "100"},   // 4
      {"", "", " ", "", "101"},       // 5: a blank is a level-3 number
      {"", "", "", "10002", "102"},   // 6
      {"", "2", "", "", "103"},       // 7
      {"", "", "", "10003", "104"},   // 8
      {"第二项", "", "", "", "105"},  // 9
      {"", "", "", "10004", "106"},   // 10
      {"", "", "", "", "97"},         // 11: a preset row
      {"", "", "", "10005", "107"},   // 12
  };
  Sheet(1, budget);
  At(1);
  main().cdych.Click();
  EXPECT_EQ(Shown(), "100000001111");
  EXPECT_EQ(app().pub.CurrentRow, 1);
  main().cdych.Click();  // again: the run shows
  EXPECT_EQ(Shown(), "111111111111");
  EXPECT_EQ(sheet().RowHeight(2), 300);
  At(2);
  main().cdych.Click();
  EXPECT_EQ(Shown(), "110000111111");
  main().cdxsh.Click();
  EXPECT_EQ(Shown(), "111111111111");
  At(3);
  main().cdych.Click();
  EXPECT_EQ(Shown(), "111011111111");  // stops at the blank section number
  main().cdxsh.Click();                // the next row is hidden: the run shows
  EXPECT_EQ(Shown(), "111111111111");
  At(4);
  main().cdych.Click();  // a content row whose next row shows: nothing
  EXPECT_EQ(Shown(), "111111111111");
  At(9);
  main().cdych.Click();
  EXPECT_EQ(Shown(), "111111111011");  // the preset row 97 stops the walk
  At(12);
  main().cdych.Click();
  EXPECT_EQ(Shown(), "111111111011");

  // In a bill the limit is 80: identifiers up to 97 stop nothing there.
  Sheet(3, {{"一", "", "", "", "20"},
            {"", "1", "", "", "81"},
            {"", "", "", "10001", "90"},
            {"", "", "", "", "16"},
            {"", "", "", "10002", "91"}});
  At(1);
  main().cdych.Click();
  EXPECT_EQ(Shown(), "10011");
}

TEST_F(Filters, LevelFiltersToggleWithTheirCaptions) {
  const std::vector<R> rows = {
      {"", "1", "", "", "21"},      // 1: budget preset 目 at or below 33
      {"", "1", "", "", "34"},      // 2
      {"", "", "1", "", "98"},      // 3
      {"", "", "", "10001", "99"},  // 4
      {"", "", "", "abc", "100"},   // 5: any text in column 4
      {"", " ", "", "", "101"},     // 6: a blank counts
  };
  struct Case {
    int kind;
    ui::Menu frmzhuct::*menu;
    const char* hidden;
    const char* hideCaption;
    const char* showCaption;
  } cases[] = {
      {1, &frmzhuct::cdycm, "101110", "隐藏目", "显示目"},
      {3, &frmzhuct::cdycm, "001110", "隐藏节", "显示节"},
      {1, &frmzhuct::cdycj, "110111", "隐藏节", "显示节"},
      {3, &frmzhuct::cdycj, "110111", "隐藏小节", "显示小节"},
      {1, &frmzhuct::cdycxm, "111001", "隐藏定额", "显示定额"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + c.hideCaption);
    Sheet(c.kind, rows);
    if (c.kind == 3) sheet().SetTextMatrix(1, 9, "17");  // above the bill's 16
    ui::Menu& m = main().*c.menu;
    m.SetChecked(true);
    m.Click();
    EXPECT_EQ(Shown(), c.hidden);
    EXPECT_FALSE(m.Checked());
    EXPECT_EQ(m.Caption(), c.showCaption);
    m.Click();
    EXPECT_EQ(Shown(), "111111");
    EXPECT_TRUE(m.Checked());
    EXPECT_EQ(m.Caption(), c.hideCaption);
  }
}

// 隐藏部分二 swaps the summary rows (5 to 32) and the detail rows (80 on),
// with RowHeightSetting; 全部显示 gives 300 and resets the captions.
TEST_F(Filters, PartTwoSwapsAndShowAllResets) {
  NewProject(1);
  app().pub.RowHeightSetting = 345;
  ui::Grid& g = sheet();
  auto idAt = [&](int r) { return vb::Val(g.TextMatrix(r, MainSheet::RowId)); };
  auto heights = [&](auto pick) {
    std::vector<int> h;
    for (int r = 1; r < g.Rows(); ++r)
      if (pick(idAt(r))) h.push_back(g.RowHeight(r));
    return h;
  };
  auto summary = [](double id) { return id >= 5 && id <= 32; };
  auto detail = [](double id) { return id >= 80; };
  auto all = [](const std::vector<int>& h, int v) {
    return std::all_of(h.begin(), h.end(), [v](int x) { return x == v; }) && !h.empty();
  };
  main().cdycbfe.Click();
  EXPECT_TRUE(all(heights(summary), 0));
  EXPECT_TRUE(all(heights(detail), 345));
  EXPECT_EQ(main().cdycbfe.Caption(), "显示部分二");
  EXPECT_FALSE(main().cdycbfe.Checked());
  main().cdycbfe.Click();
  EXPECT_TRUE(all(heights(summary), 345));
  EXPECT_TRUE(all(heights(detail), 0));
  EXPECT_EQ(main().cdycbfe.Caption(), "隐藏部分二");
  EXPECT_TRUE(main().cdycbfe.Checked());

  main().cdycm.Click();
  main().cdqbxs.Click();
  for (int r = 1; r < g.Rows(); ++r) EXPECT_NE(g.RowHeight(r), 0) << r;
  EXPECT_EQ(heights(detail).front(), 300);
  EXPECT_EQ(main().cdycm.Caption(), "隐藏目");
  EXPECT_EQ(main().cdycbfe.Caption(), "隐藏部分二");
  for (ui::Menu* m : {&main().cdycm, &main().cdycj, &main().cdycxm, &main().cdycbfe})
    EXPECT_TRUE(m->Checked());

  // A new project after any filter shows every row, menus reset.
  main().cdycbfe.Click();
  main().cdycxm.Click();
  NewProject(1);
  for (int r = 1; r < g.Rows(); ++r) EXPECT_EQ(g.RowHeight(r), app().pub.RowHeightSetting) << r;
  EXPECT_EQ(main().cdycbfe.Caption(), "隐藏部分二");
  EXPECT_EQ(main().cdycxm.Caption(), "隐藏定额");
  EXPECT_TRUE(main().cdycbfe.Checked() && main().cdycxm.Checked());

  // So does an opened one.
  main().cdycm.Click();
  main().cdych.Click();
  host_.QueueOpenFile(
      (std::filesystem::path(QELMO_BUILT_HOME) / "示例文件夹" / "示例预算.qel").string());
  main().Subdkwj();
  ASSERT_FALSE(app().pub.ProjectFilePath.empty());
  for (int r = 1; r < g.Rows(); ++r) EXPECT_NE(g.RowHeight(r), 0) << r;
  EXPECT_EQ(main().cdycm.Caption(), "隐藏目");
  EXPECT_TRUE(main().cdycm.Checked());
  EXPECT_TRUE(host_.Messages().empty());
}

}  // namespace
